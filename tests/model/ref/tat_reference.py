#!/usr/bin/env python3
"""Reference values for the transformer tests, worked out by hand.

Each case follows the textbook reading of the transformer's equivalent star
scheme: short-circuit impedances from the test data, star branches from the
pair impedances, and the zero-sequence input impedance of a terminal as the
series/parallel combination of the branches a zero-sequence current meets
(the other terminals open).  No nodal solver is used here, so the values are
independent of the program's network solver.

Run: python3 tat_reference.py   (prints every value the tests use)
"""
import math

def scz(uk, pk, u, s, use_r=True):
    """Short-circuit impedance of a winding pair, ohms at voltage u."""
    z = u * u * uk / (100.0 * s)
    r = u * u * pk / (1000.0 * s * s)
    x = math.sqrt(max(z * z - r * r, 0.0))
    return complex(r if use_r else 0.0, x)

def star(zk_vs, zk_vn, zk_sn):
    zh = (zk_vs + zk_vn - zk_sn) / 2
    zm = (zk_vs + zk_sn - zk_vn) / 2
    zl = (zk_vn + zk_sn - zk_vs) / 2
    return zh, zm, zl

def par(a, b):
    return a * b / (a + b)

def show(name, z):
    print(f"{name}: {z.real:.9f} {z.imag:+.9f}j")

# --- Two-winding, 115 kV, 40 MVA, uk 10.5 %, Pk 170 kW -------------------
z1 = scz(10.5, 170, 115, 40)
show("two-winding Z1", z1)                      # 1.405156 + j34.687176
# Yg/D, neutral reactor 10 ohm, ratio 1: winding halves H + L in series
# with 3Zn (LV delta closes the path at the core).
show("YgD HV input", z1 * 1.0 + 3 * 10j)         # 1.405156 + j64.687176
# D/Yg, LV 11 kV, neutral resistor 2 ohm, ratio 0.9 (S >= 10 MVA):
# seen from LV, referred by (11/115)^2.
eL = 11 / 115
show("DYg LV input", 3 * 2 + eL ** 2 * 0.9 * z1)

# --- Three-winding 115/38.5/11 kV, 40 MVA ---------------------------------
# uk HV-MV 10.5, HV-LV 17.5, MV-LV 6.5; only Pk HV-LV 200 kW given, so the
# losses split half to HV and half to LV: P_H = P_L = 100, P_M = 0.
PH, PM, PL = 100, 0, 100
zk_vs = scz(10.5, PH + PM, 115, 40)
zk_vn = scz(17.5, PH + PL, 115, 40)
zk_sn = scz(6.5, PM + PL, 115, 40)
zh, zm, zl = star(zk_vs, zk_vn, zk_sn)
show("3w Zk_vs", zk_vs); show("3w Zk_vn", zk_vn); show("3w Zk_sn", zk_sn)
show("3w Z_VN", zh); show("3w Z_SN", zm); show("3w Z_NN", zl)
# Yg (group 1, reactor 10 ohm) / Yg (group 2, resistor 5 ohm) / D, k = 0.8.
k = 0.8
eM = 38.5 / 115
show("3w HV input", 3 * 10j + k * (zh + zl))
show("3w MV input", 3 * 5 + eM ** 2 * k * (zm + zl))

# --- Autotransformer 230/121/11 kV, 125 MVA -------------------------------
# uk HV-MV 11, HV-LV 45, MV-LV 28; only Pk HV-MV 290 kW: P_H = P_M = 145.
PH, PM, PL = 145, 145, 0
a_vs = scz(11, PH + PM, 230, 125)
a_vn = scz(45, PH + PL, 230, 125)
a_sn = scz(28, PM + PL, 230, 125)
ah, am, al = star(a_vs, a_vn, a_sn)
show("AT Z_VN", ah); show("AT Z_SN", am); show("AT Z_NN", al)
# Common neutral, reactor 4 ohm, LV delta, ratio 1.  The series and common
# windings share the earthing branch; with the other terminal open the
# current returns through 3Zn and is balanced by the delta at the core.
eM = 121 / 230
show("AT HV input", 3 * 4j + (ah + al))
show("AT MV input", 3 * 4j + eM ** 2 * (am + al))

# --- Split-LV transformer 110/10.5/10.5 kV, 40 MVA, two sections ----------
# uk HV-LV 10.5, Pk 170, no uk LV1-LV2 and kr 0 -> kr 3.5.
zhl = scz(10.5, 170, 110, 40)
n = 2
xs = 3.5 * zhl.imag
A = complex(zhl.real / 2, zhl.imag - (xs / 2) / n)
B = complex(n * zhl.real / 2, xs / 2)
show("split Z_HL", zhl); show("split A", A); show("split B", B)
# Yg HV with neutral reactor 10 ohm (mode 0 counts as reactor), LV sections
# in delta: the two section deltas in parallel at the core, ratio 1.
show("split HV input", 3 * 10j + A + par(B, B))

# --- Split-LV autotransformer 230/121/11 kV, 125 MVA, two sections --------
# Same pair data as the autotransformer; uk LV1-LV2 0 -> kr 3.5:
# Q.X = kr * Zk_vn.X / 2, A.X = ZL.X - Q.X / n, A.R = ZL.R / 2, Q.R = n ZL.R / 2.
qx = 3.5 * a_vn.imag / 2
Q = complex(n * al.real / 2, qx)
Ac = complex(al.real / 2, al.imag - qx / n)
show("split AT Q", Q); show("split AT A", Ac)
# Common neutral 4 ohm reactor; LV sections in delta behind the split point.
show("split AT HV input", 3 * 4j + ah + Ac + par(Q, Q))
show("split AT MV input", 3 * 4j + eM ** 2 * (am + Ac + par(Q, Q)))

# --- Magnetizing branch: 115 kV, 40 MVA, Pxx 30 kW, Ixx 0.5 % -------------
G = 30 / (1000 * 115 ** 2)
Y = 0.5 * 40 / (100 * 115 ** 2)
print(f"G: {G:.12e}  B: {-math.sqrt(Y * Y - G * G):.12e}")

# --- Two-winding referred to LV (115/11 kV): k = (11/115)^2, K = 11/115 ---
zr = z1 * (11 / 115) ** 2
show("two-winding referred to LV", zr)
print(f"L at 50 Hz: {zr.imag / (2 * math.pi * 50):.12e}  at 60 Hz: {zr.imag / (2 * math.pi * 60):.12e}")

# --- Tap changer, 115 kV +-10 x 1.5 %, uk 10.5 (first 10.0, last 11.2) ----
print("tap -10:", 115 * (1 - 0.015 * 10), " tap +4:", 115 * (1 + 0.015 * 4))
print("uk at -5:", 10.5 + 5 * (10.0 - 10.5) / 10, " uk at +10:", 11.2)
show("Z1 at tap -10 (97.75 kV, uk 10.0)", scz(10.0, 170, 97.75, 40))

# --- Split-LV transformer seen from the LV sections ----------------------
# HV in delta, LV sections Yg: section 1 in neutral group 2 (reactor 5 ohm),
# section 2 in group 3 (0 ohm: a solid earth).  Seen from a section, at the
# LV voltage: 3Zn + (10.5/110)^2 (B + A), the HV delta closing the loop.
eL = 10.5 / 110
show("split LV1 input", 3 * 5j + eL ** 2 * (B + A))
show("split LV2 input", 0 + eL ** 2 * (B + A))

# --- Split-LV autotransformer, three sections, LV1-LV2 test data given ----
# Same pair data as the autotransformer; uk LV1-LV2 20 %, Pk 50 kW at the
# section power Snn / n = 63 / 3 MVA, all at 230 kV:
# Q = Zs / 2, A = Z_NN - Q / n.  LV kept at 11 kV (N_VSN 1): x (11/230)^2.
n3 = 3
zs = scz(20, 50, 230, 63 / n3)
Q3 = zs / 2
A3 = al - Q3 / n3
kLV = (11 / 230) ** 2
show("split AT 3 sections Q at 11 kV", Q3 * kLV)
show("split AT 3 sections A at 11 kV", A3 * kLV)

# --- Bank of single-phase units at a tap ----------------------------------
# 288.675 kV (500/sqrt 3) / 15.75 kV, 133 MVA per unit, HV tap +-8 x 1.5 %,
# position 5 = offset -4.  uk HV-LV of A/B/C 13 / 13.2 / 12.8, first-tap uk
# A 12, B 12.2, C not given; Pk 280 + 290 + 270 kW; Pxx 100 + 110 + 90 kW;
# Ixx 0.3 / 0.4 / 0.2 %.
Ub = 500 / math.sqrt(3) * (1 - 0.015 * 4)
uk_t = ((13 + 4 * (12 - 13) / 8) + (13.2 + 4 * (12.2 - 13.2) / 8) + 12.8) / 3
Sb = 3 * 133
zb = scz(uk_t, 280 + 290 + 270, Ub, Sb)
print(f"bank: U {Ub:.9f} kV, uk {uk_t:.9f} %")
show("bank Z1 at the HV tap voltage", zb)
Gb = (100 + 110 + 90) / (1000 * Ub ** 2)
Yb = ((0.3 + 0.4 + 0.2) / 3) * Sb / (100 * Ub ** 2)
print(f"bank G: {Gb:.12e}  B: {-math.sqrt(Yb * Yb - Gb * Gb):.12e}  K: {Ub / 15.75:.9f}")
