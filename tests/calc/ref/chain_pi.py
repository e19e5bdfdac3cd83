#!/usr/bin/python3
"""Reference values for the equivalent-circuit tests, worked out with plain
complex arithmetic and two-port chaining (no nodal assembly, no Kron
reduction), so they are independent of the code under test.

A nominal Pi section of series Z (ohm) and total shunt Y (S):
    A = D = 1 + ZY/2,  B = Z,  C = Y (1 + ZY/4)
Sections in series multiply as chain matrices. For a coupled set of
circuits the same holds with matrices (Z, Y square, I the identity):
    A = I + Z Y/2,  B = Z,  C = Y + Y Z Y/4,  D = I + Y Z/2
The two-port's admittance blocks are Y11 = D B^-1, Y12 = Y21 = -B^-1,
Y22 = B^-1 A; the equivalent series impedance is B and the total shunt
admittance is Y11 + Y22 + Y12 + Y21.

Run: python3 chain_pi.py  (prints every value the tests use)
"""

# ---- 2x2 and scalar complex helpers ---------------------------------------

def mat_mul(a, b):
    n, k, m = len(a), len(b), len(b[0])
    return [[sum(a[i][p] * b[p][j] for p in range(k)) for j in range(m)] for i in range(n)]

def mat_add(a, b):
    return [[a[i][j] + b[i][j] for j in range(len(a[0]))] for i in range(len(a))]

def mat_scale(a, f):
    return [[a[i][j] * f for j in range(len(a[0]))] for i in range(len(a))]

def mat_inv(a):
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

def pi_section(z, y):
    n = len(z)
    zy = mat_mul(z, y)
    yz = mat_mul(y, z)
    a = mat_add(eye(n), mat_scale(zy, 0.5))
    d = mat_add(eye(n), mat_scale(yz, 0.5))
    c = mat_add(y, mat_scale(mat_mul(y, zy), 0.25))
    return (a, z, c, d)

def chain(m1, m2):
    a1, b1, c1, d1 = m1
    a2, b2, c2, d2 = m2
    return (mat_add(mat_mul(a1, a2), mat_mul(b1, c2)),
            mat_add(mat_mul(a1, b2), mat_mul(b1, d2)),
            mat_add(mat_mul(c1, a2), mat_mul(d1, c2)),
            mat_add(mat_mul(c1, b2), mat_mul(d1, d2)))

def blocks(m):
    a, b, c, d = m
    binv = mat_inv(b)
    y11 = mat_mul(d, binv)
    y12 = mat_scale(binv, -1)
    y22 = mat_mul(binv, a)
    return y11, y12, y22

def totals(m):
    """Series impedance (ohm) and total shunt admittance (S) of a chain."""
    y11, y12, y22 = blocks(m)
    ysh = mat_add(mat_add(y11, y22), mat_scale(y12, 2))
    return m[1], ysh

def section(z_per_km, b_per_km_uS, g_per_km_uS, km):
    """One circuit's per-km values as 1x1 matrices for a piece of km."""
    return pi_section([[z_per_km * km]], [[complex(g_per_km_uS, b_per_km_uS) * 1e-6 * km]])

def show(label, v):
    if isinstance(v, complex):
        print(f"{label}: {v.real!r} {v.imag!r}")
    else:
        print(f"{label}: {v!r}")

# ---- positive sequence: one circuit in 10 + 20 km and in 30 km -----------

z1 = 0.121 + 0.399376j   # ohm/km
b1 = 2.864637            # uS/km
for name, pieces in (("chain_10_20", (10, 20)), ("single_30", (30,))):
    m = section(z1, b1, 0, pieces[0])
    for km in pieces[1:]:
        m = chain(m, section(z1, b1, 0, km))
    zt, yt = totals(m)
    show(f"{name} Z1 ohm", zt[0][0])
    show(f"{name} Y1 uS", yt[0][0] * 1e6)

# ---- zero sequence: two coupled circuits, one 10 km segment --------------
# Circuit 1: z0 = 0.3 + 1.2j ohm/km, b0 = 1.8 uS/km, g0 = 0.01 uS/km
# Circuit 2: z0 = 0.25 + 1.1j,        b0 = 1.7,       g0 = 0
# Mutual:    z0 = 0.1 + 0.5j,         b0 = -0.3,      g0 = 0
zc1, bc1, gc1 = 0.3 + 1.2j, 1.8, 0.01
zc2, bc2, gc2 = 0.25 + 1.1j, 1.7, 0.0
zm, bm, gm = 0.1 + 0.5j, -0.3, 0.0

def coupled(km):
    z = [[zc1 * km, zm * km], [zm * km, zc2 * km]]
    y = [[complex(gc1, bc1) * 1e-6 * km, complex(gm, bm) * 1e-6 * km],
         [complex(gm, bm) * 1e-6 * km, complex(gc2, bc2) * 1e-6 * km]]
    return pi_section(z, y)

m = coupled(10)
y11, y12, y22 = blocks(m)
# Node order of the equivalent: start 1, end 1, start 2, end 2.
order = [(0, "s"), (0, "e"), (1, "s"), (1, "e")]
def y_entry(r, c):
    (i, si), (j, sj) = order[r], order[c]
    if si == "s" and sj == "s": return y11[i][j]
    if si == "e" and sj == "e": return y22[i][j]
    return y12[i][j]
for r in range(4):
    for c in range(4):
        show(f"two_circuits Y0[{r}][{c}] S", y_entry(r, c))

# ---- the same pair in 10 + 20 km: totals from the chained 2-circuit ports -
m = chain(coupled(10), coupled(20))
zt, yt = totals(m)
for i in range(2):
    for j in range(2):
        show(f"two_circuits_10_20 Zse[{i}][{j}] ohm", zt[i][j])
        show(f"two_circuits_10_20 Ysh[{i}][{j}] uS", yt[i][j] * 1e6)

# ---- one circuit in segments 3 (10 km) and 5 (5 km) only -----------------
# Segment 4 (7 km) holds another circuit; the first circuit's two pieces are
# in series directly. Circuit: z0 = 0.3 + 1.2j, b0 = 1.8, g0 = 0.01.
m = chain(section(zc1, bc1, gc1, 10), section(zc1, bc1, gc1, 5))
y11, y12, y22 = blocks(m)
show("gap Y0 start-start S", y11[0][0])
show("gap Y0 start-end S", y12[0][0])
show("gap Y0 end-end S", y22[0][0])
zt, yt = totals(m)
show("gap Z0 total ohm", zt[0][0])
show("gap Y0 total uS", yt[0][0] * 1e6)
