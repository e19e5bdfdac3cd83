"""Modulus and angle (degrees.minutes, both parts truncated toward zero) of
the R + jX pairs of the transformer sheet fixtures, worked out with the
standard library only. Run: python3 polar_deg_min.py"""
import math

pairs = [(3, 4), (5, 12), (8, 15), (7, 24), (9, 40), (28, 45), (20, 21), (12, 35), (11, 60),
         (33, 56), (13, 84), (36, 77), (48, 55)]
for r, x in pairs:
    modulus = math.hypot(r, x)
    deg = math.degrees(math.atan(x / r))
    whole = math.trunc(deg)
    minutes = math.trunc((deg - whole) * 60)
    print("(%g, %g): |Z| = %.15g, angle %.6f deg = %d deg %d min -> %.2f" %
          (r, x, modulus, deg, whole, minutes, whole + minutes / 100))
