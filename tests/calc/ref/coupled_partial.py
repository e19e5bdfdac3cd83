#!/usr/bin/env python3
"""Reference values for a line of three segments whose circuit sets differ:

  segment 1, 10 km: circuits 2 and 3, coupled (mutual 0.1 + 0.5j, b -0.3)
  segment 2,  7 km: circuit 3 only
  segment 3,  5 km: circuits 2 and 3, coupled (mutual 0.12 + 0.45j,
                    b -0.25, g 0.002)
  circuit 2: z0 0.3 + 1.2j ohm/km, b0 1.8, g0 0.01 uS/km
  circuit 3: z0 0.25 + 1.1j ohm/km, b0 1.7, g0 0 uS/km

Worked out by chaining two-circuit nominal Pi sections as 4-port chain
matrices (no nodal assembly, no Kron reduction); in segment 2 circuit 2 is a
plain through connection (A = D = 1, B = C = 0).  With [V1; I1] =
[A B; C D] [V2; I2], I2 leaving the end, the nodal admittance blocks are
  Y(start, start) = D B^-1,   Y(start, end) = C - D B^-1 A,
  Y(end, start)   = -B^-1,    Y(end, end)   = B^-1 A.
For chained coupled sections B is not symmetric, so Y(start, end) is the
transpose of Y(end, start), not equal to it.

The total series impedance is Zse = (-Y(start, end))^-1 and the total shunt
Ysh = Y11 + Y22 + Y12 + Y21.  The check rebuilds one Pi section from the
total's own values, which keep only the (0, 1) mutual entry for both orders,
and compares it with Y0 block by block.

Run: python3 coupled_partial.py  (prints every value the test uses)
"""


def mul(a, b):
    return [[sum(a[i][p] * b[p][j] for p in range(len(b))) for j in range(len(b[0]))]
            for i in range(len(a))]


def add(a, b):
    return [[x + y for x, y in zip(ra, rb)] for ra, rb in zip(a, b)]


def scale(a, f):
    return [[x * f for x in row] for row in a]


def inv(a):
    n = len(a)
    w = [list(a[i]) + [1.0 + 0j if i == j else 0j for j in range(n)] for i in range(n)]
    for k in range(n):
        p = max(range(k, n), key=lambda r: abs(w[r][k]))
        w[k], w[p] = w[p], w[k]
        pv = w[k][k]
        w[k] = [x / pv for x in w[k]]
        for r in range(n):
            if r != k:
                f = w[r][k]
                w[r] = [x - f * y for x, y in zip(w[r], w[k])]
    return [row[n:] for row in w]


def eye(n):
    return [[1.0 + 0j if i == j else 0j for j in range(n)] for i in range(n)]


def pi(z, y):
    n = len(z)
    return (add(eye(n), scale(mul(z, y), 0.5)), z,
            add(y, scale(mul(y, mul(z, y)), 0.25)), add(eye(n), scale(mul(y, z), 0.5)))


def chain(m1, m2):
    a1, b1, c1, d1 = m1
    a2, b2, c2, d2 = m2
    return (add(mul(a1, a2), mul(b1, c2)), add(mul(a1, b2), mul(b1, d2)),
            add(mul(c1, a2), mul(d1, c2)), add(mul(c1, b2), mul(d1, d2)))


def shunt(g, b, km):
    return complex(g, b) * 1e-6 * km


z2, b2, g2 = 0.3 + 1.2j, 1.8, 0.01
z3, b3, g3 = 0.25 + 1.1j, 1.7, 0.0


def both(km, zm, bm, gm):
    z = [[z2 * km, zm * km], [zm * km, z3 * km]]
    y = [[shunt(g2, b2, km), shunt(gm, bm, km)], [shunt(gm, bm, km), shunt(g3, b3, km)]]
    return pi(z, y)


def only3(km):
    a, b, c, d = pi([[z3 * km]], [[shunt(g3, b3, km)]])
    return ([[1, 0], [0, a[0][0]]], [[0, 0], [0, b[0][0]]],
            [[0, 0], [0, c[0][0]]], [[1, 0], [0, d[0][0]]])


a, b, c, d = chain(chain(both(10, 0.1 + 0.5j, -0.3, 0.0), only3(7)),
                   both(5, 0.12 + 0.45j, -0.25, 0.002))
binv = inv(b)
y11 = mul(d, binv)
y12 = add(c, scale(mul(mul(d, binv), a), -1))
y21 = scale(binv, -1)
y22 = mul(binv, a)

# Node order of the equivalent: start 2, end 2, start 3, end 3.
s, e = [0, 2], [1, 3]
y0 = [[0j] * 4 for _ in range(4)]
for i in range(2):
    for j in range(2):
        y0[s[i]][s[j]] = y11[i][j]
        y0[s[i]][e[j]] = y12[i][j]
        y0[e[i]][s[j]] = y21[i][j]
        y0[e[i]][e[j]] = y22[i][j]
for r in range(4):
    for q in range(4):
        print(f"Y0[{r}][{q}] S: {y0[r][q].real!r} {y0[r][q].imag!r}")

zse = inv([[-y12[i][j] for j in range(2)] for i in range(2)])
ysh = add(add(y11, y22), add(y12, y21))
for i, j in ((0, 0), (0, 1), (1, 1)):
    print(f"total Z0({i},{j}) ohm: {zse[i][j].real!r} {zse[i][j].imag!r}"
          f"  G, B uS: {ysh[i][j].real * 1e6!r} {ysh[i][j].imag * 1e6!r}")

# The check: one Pi of the total's values, the (0, 1) entry used both ways.
zs = [[zse[0][0], zse[0][1]], [zse[0][1], zse[1][1]]]
ys = [[ysh[0][0], ysh[0][1]], [ysh[0][1], ysh[1][1]]]
zinv = inv(zs)
yr = [[0j] * 4 for _ in range(4)]
for i in range(2):
    for j in range(2):
        v = zinv[i][j] + ys[i][j] * 0.5
        yr[s[i]][s[j]] = yr[e[i]][e[j]] = v
        yr[s[i]][e[j]] = yr[e[i]][s[j]] = -zinv[i][j]
pct, max_d, max_a = [], 0.0, 0.0
for rows, cols in ((s, s), (s, e), (e, s), (e, e)):
    bd = max(abs(yr[rows[i]][cols[j]] - y0[rows[i]][cols[j]]) for i in range(2) for j in range(2))
    ba = max(abs(y0[rows[i]][cols[j]]) for i in range(2) for j in range(2))
    pct.append(100 * bd / ba if ba > 0 else 0.0)
    max_d, max_a = max(max_d, bd), max(max_a, ba)
asym = max(abs(y0[s[i]][s[j]] - y0[e[i]][e[j]]) for i in range(2) for j in range(2))
ref = max(max(abs(y0[e[i]][e[j]]), abs(y0[s[i]][s[j]])) for i in range(2) for j in range(2))
print(f"check total %: {100 * max_d / max_a!r}  absolute S: {max_d!r}")
print(f"check Y11 Y12 Y21 Y22 %: {pct!r}")
print(f"check asymmetry %: {100 * asym / ref!r}  absolute S: {asym!r}")
