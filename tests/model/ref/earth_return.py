#!/usr/bin/env python3
"""Reference values for the earth-return relation at 50 and 60 Hz.

k = omega * mu0 = 8 * pi^2 * F * 1e-7 (ohm/m); Dg = 1.85 * sqrt(Rg / k);
a positive Dg gives Rg = (Dg / 1.85)^2 * k.
"""
import math

for F in (50.0, 60.0):
    k = 8 * math.pi ** 2 * F * 1e-7
    print(f"{F:.0f} Hz:")
    for rg in (115.0, 100.0, 0.5):
        print(f"  Rg {rg}: Dg = {1.85 * math.sqrt(rg / k):.6f}")
    for dg in (1000.0, 500.0):
        print(f"  Dg {dg}: Rg = {(dg / 1.85) ** 2 * k:.9f}")
