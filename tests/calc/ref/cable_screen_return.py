#!/usr/bin/env python3
"""Hand check of a single-core cable line with screens: three cables in flat
formation 200 mm apart, copper core R1 18.9 mm, 0.0176 ohm/km at 20 C, core at
90 C, screen 37/38 mm with 0.19 ohm/km, soil 100 ohm*m, 50 Hz.

Classical single-circuit formulas (earth return after Carson with the depth
De = 1.85 * sqrt(rho / (omega*mu0)), per phase, per km):
  core group zero sequence        Zc0 = Rc + 3Rg' + j3X' ln(De / (GMR Dm^2)^(1/3))
  screen group zero sequence      Zs0 = Rs + 3Rg' + j3X' ln(De / (rs Dm^2)^(1/3))
  core-screen zero sequence       Zm0 = 3Rg' + j3X' ln(De / (rs Dm^2)^(1/3))
  screens open at one end (mode 0): Z0 = Zc0
  screens bonded at both ends:      Z0 = Zc0 - Zm0^2 / Zs0
  positive sequence, no screen current: Z1 = Rc + jX' ln(Dm / GMR)
  screens bonded without transposition (circulating current):
      Z1 = Z1 - (jX' ln(Dm/rs))^2 / (Rs + jX' ln(Dm/rs))
Prints the reference values the cable tests use."""
import cmath
import math

f = 50.0
xr = 4 * math.pi * f * 1e-4          # X', ohm/km
rg = math.pi ** 2 * f * 1e-4         # Rg', ohm/km
wm = 8 * math.pi ** 2 * f * 1e-4     # omega*mu0, ohm/km
de = 1.85 * math.sqrt(100.0 / (wm / 1000))

rc = 0.0176 * (1 + 0.00393 * (90 - 20))
gmr = 0.7788 * 0.0189
rs_res = 0.19
rs = (0.037 + 0.038) / 2
dm = (0.2 * 0.2 * 0.4) ** (1 / 3)

zc0 = complex(rc + 3 * rg, 3 * xr * math.log(de / (gmr * dm * dm) ** (1 / 3)))
zm0 = complex(3 * rg, 3 * xr * math.log(de / (rs * dm * dm) ** (1 / 3)))
zs0 = zm0 + rs_res
z0_open = zc0
z0_bonded = zc0 - zm0 * zm0 / zs0

z1 = complex(rc, xr * math.log(dm / gmr))
lx = xr * math.log(dm / rs)
z1_bonded = z1 - (1j * lx) ** 2 / complex(rs_res, lx)

for name, z in [("Z0 mode 0", z0_open), ("Z0 mode 2", z0_bonded),
                ("Z1 mode 3", z1), ("Z1 mode 2", z1_bonded)]:
    print(f"{name}: {z.real:.9f} {z.imag:.9f}")
