#!/usr/bin/env python3
"""Hand check of one transposed 110 kV circuit, horizontal: phases at x -4, 0,
4 m, 15 m high, wire 17.1 mm with k 0.81 and 0.244 ohm/km; shield wire at x 0,
20 m, 11 mm, k 0.75, 1.9 ohm/km; 50 Hz, 100 ohm*m, 20 C. Classical formulas
with the earth depth De = 1.85 sqrt(rho/(omega mu0)):
  Z1 = R + jX' ln(Dm / re)
  Z0 = R + 3Rg' + j3X' ln(De / (re Dm^2)^(1/3))
  with the shield wire earthed at several points:
  Z0 - 3 Zan^2 / Znn, Zan = Rg' + jX' ln(De / Dan), Znn = Rn + Rg' + jX' ln(De / rn)
  (Dan the geometric mean distance of the phases to the shield wire)."""
import math

f = 50.0
xr = 4 * math.pi * f * 1e-4
rg = math.pi ** 2 * f * 1e-4
wm = 8 * math.pi ** 2 * f * 1e-4
de = 1.85 * math.sqrt(100.0 / (wm / 1000))

re = 0.0171 / 2 * 0.81
dm = (4 * 4 * 8) ** (1 / 3)
z1 = complex(0.244, xr * math.log(dm / re))
z0 = complex(0.244 + 3 * rg, 3 * xr * math.log(de / (re * dm * dm) ** (1 / 3)))

rn = 0.011 / 2 * 0.75
dan = (math.hypot(4, 5) * 5 * math.hypot(4, 5)) ** (1 / 3)
zan = complex(rg, xr * math.log(de / dan))
znn = complex(1.9 + rg, xr * math.log(de / rn))
z0s = z0 - 3 * zan * zan / znn
for name, z in [("Z1", z1), ("Z0", z0), ("Z0 with shield", z0s)]:
    print(f"{name}: {z.real:.9f} {z.imag:.9f}")
