#!/usr/bin/python3
"""Builds the golden task file from the file format's own key tables, with
Python's json module, and checks it against tests/data/project/golden_task.pdj
byte for byte. The C++ tests load that file and save it again; since the bytes
here come from an independent writer, a wrong key, key order, number form or
indentation on the C++ side shows up there.

Run with --write to (re)create the golden file.
"""
import json
import os
import sys

SRC = os.environ.get("KORV_SOURCE_DIR") or os.path.join(os.path.dirname(__file__), "..", "..")
GOLDEN = os.path.join(SRC, "tests", "data", "project", "golden_task.pdj")

# Field tables: (key, type). Types: i int, b byte, r real, o bool, t text,
# or a nested table name, "[name]" for an array of records.
Z = [(k, "r") for k in ("R", "X", "Z", "L", "B", "G", "K")]
Z01 = [("Z1", "Z"), ("Z0", "Z")]
WIRE = [("Title", "t"), ("typewire", "i"), ("mm", "i")] + [(k, "r") for k in ("d", "r50", "x50", "r60", "x60", "k", "gmd")]
INSULATOR = [("Title", "t"), ("typeinsulator", "i"), ("mm", "i"), ("l", "r")]
PHASE = [("idCurrent", "i"), ("x", "r"), ("y", "r"), ("yNew", "r"), ("mm", "i")]
CN = [("idCurrent", "i"), ("Row", "i"), ("Calc_Row", "i"), ("Yes", "o"), ("Name", "t"), ("Wire", "WIRE"),
      ("Lbaundle", "r"), ("Nbaundle", "i"), ("Insulator", "INSULATOR"), ("CountInsulators", "i"), ("Hmin", "r"),
      ("Sag", "r"), ("PhaseA", "PHASE"), ("PhaseB", "PHASE"), ("PhaseC", "PHASE"), ("mode", "i"), ("Bus1", "t"),
      ("Bus2", "t"), ("Par", "i"), ("Nel", "i"), ("flag", "o"), ("Errorflag", "i")]
LINE = [("Tower", "t"), ("UTower", "r"), ("Hmin", "r"), ("Sag", "r"), ("flag", "o"), ("Errorflag", "i")]
VARLINE = [("idCurrent", "i"), ("Row", "i"), ("RowHight", "i"), ("Calc_Row", "i"), ("General", "LINE"),
           ("Circuits", "[CN]"), ("Neutrales", "[CN]")]
LAYING = [("U", "r"), ("PositionABC", "i")] + [(k, "r") for k in ("Ax", "Ay", "Bx", "By", "Cx", "Cy")] + \
    [("Mode", "i"), ("T", "r")]
CABLE = [("Title", "t"), ("Group", "t"), ("U", "r"), ("Dv", "r"), ("Cud", "r"), ("D", "r"), ("D12", "r"),
         ("D13", "r"), ("D23", "r"), ("Core_Count", "i"), ("Core_ABC", "i"), ("Conductor_Material", "i"),
         ("Conductor_F", "r"), ("Conductor_Segment", "i"), ("Conductor_Radius", "r"), ("Conductor_Rpu", "r"),
         ("Insulator_Material", "i"), ("Insulator_Thickness", "r"), ("Shield_Material", "i"), ("Shield_F", "r"),
         ("Shield_Rpu", "r"), ("Shield_RadiusIn", "r"), ("Shield_RadiusOut", "r"), ("Shield_Thickness", "r"),
         ("Cable_Full_Diametr", "r"), ("Pipe_Yes", "o"), ("Pipe_DistanceToCore", "r"), ("Pipe_Angle", "r"),
         ("Pipe_RadiusIn", "r"), ("Pipe_RadiusOut", "r"), ("Pipe_Thickness", "r"), ("Pipe_I", "r"), ("Pipe_Mr", "r")]
assert len(CABLE) == 33
VARCABLE = [("idCurrent", "i"), ("Row", "i"), ("Calc_Row", "i"), ("Name", "t"), ("Bus1", "t"), ("Bus2", "t"),
            ("Nel", "i"), ("Par", "i"), ("Z", "Z01"), ("General", "LAYING"), ("Cable", "CABLE")]
GENERALLC = [(k, "r") for k in ("Rg", "Dg", "PoTXbegin", "PoTXend", "PoTYbegin", "PoTYend")] + \
    [("Step", "i"), ("flagPOT", "o")]
VARLC = [("idCurrent", "i"), ("Row", "i"), ("typeLC", "i"), ("General", "GENERALLC"), ("Line", "VARLINE"),
         ("Cable", "VARCABLE")]
SEGMENT = [("TypeSegment", "i"), ("Col", "i"), ("ColWidth", "i"), ("RowCount", "i"), ("name", "t"),
           ("length", "r"), ("mm", "i"), ("t", "r"), ("flag", "o"), ("flagPoT", "o"), ("QxABC", "i"), ("Step", "i")]
SEGMENT_LC = [("idCurrent", "i"), ("General", "SEGMENT"), ("Lines", "[VARLC]")]
SHEET_LC = [("idcurrent", "i"), ("Mode", "i"), ("title", "t"), ("ColCount", "i"), ("RowCount", "i"),
            ("RowHight", "i"), ("ColWidth", "i"), ("Segments", "[SEGMENT_LC]")]

TAT = [("Title", "t")] + [(k, "r") for k in ("U_v", "U_s", "U_n", "S", "Ssn", "Snn", "Ivn", "Isn", "Inn")] + \
    [("T_Type", "i"), ("T_Type2", "t"), ("N_Windings", "i"), ("N_Phase", "i"), ("rpn", "i")] + \
    [(k, "r") for k in ("RPN_U", "RPN_N_Plus", "RPN_N_Minus", "RPN_Step_Plus", "RPN_Step_Minus")] + \
    [("RPN_Side", "i"), ("n_nn", "i")] + \
    [(k, "r") for k in ("kr", "uk_vn", "uk_vs", "uk_sn", "uk_vn_Last", "uk_vs_Last", "uk_sn_Last", "uk_vn_First",
                        "uk_vs_First", "uk_sn_First", "pk_vn", "pk_vs", "pk_sn", "pxx", "ixx")] + \
    [("Y_VN", "b"), ("Y_SN", "b"), ("Y_NN", "b")] + \
    [(k, "r") for k in ("uk_n1n2", "uk_n1n2_First", "uk_n1n2_Last", "pk_n1n2", "add1", "add2", "add3", "add4")]
assert len(TAT) == 48
LINKS = [(k, "b") for k in ("VN", "SN", "NN", "NN1", "NN2", "NN3")]
_uk = ["Uk_vn_b", "Uk_vn_c", "Uk_sn_b", "Uk_sn_c", "Uk_vs_b", "Uk_vs_c"]
VARTAT = [("idCurrent", "i"), ("Row", "i"), ("TAT", "TAT")] + \
    [(k, "t") for k in ("Name", "Name_B", "Name_C", "Bus_VN", "Bus_SN", "Bus_NN1", "Bus_NN2", "Bus_NN", "Bus_F",
                        "Bus_Center")] + \
    [("W_Main", "b"), ("W_Main_U", "r"), ("YD_VN", "i"), ("YD_SN", "i"), ("YD_NN", "i"), ("RPN", "b"), ("Nel", "i")] + \
    [(k, "Z01") for k in ("Z_VN", "Z_SN", "Z_NN1", "Z_NN2", "Z_NN", "Z_F", "Z_Center")] + \
    [(k, "t") for k in ("NZav", "NZav_B", "NZav_C")] + \
    [(k, "r") for k in _uk] + [(k + "_Last", "r") for k in _uk] + [(k + "_First", "r") for k in _uk] + \
    [(k, "r") for k in ("Pk_vn_b", "Pk_vn_c", "Pk_sn_b", "Pk_sn_c", "Pk_vs_b", "Pk_vs_c", "Ixx_B", "Pxx_B", "Ixx_c",
                        "Pxx_c")] + \
    [("RPN_i", "i")] + [(k, "r") for k in ("U_V_R", "U_S_R", "U_N_R", "Z_reac", "Z_reac_calc")] + \
    [(k, "b") for k in ("V_VSN", "S_VSN", "N_VSN")] + [(k, "o") for k in ("calc_R", "calc_N", "calc_Z", "calc_09Z1")] + \
    [(k, "r") for k in ("Urpn_min", "Urpn_max", "uk_n1n2_b", "uk_n1n2_b_First", "uk_n1n2_b_Last", "pk_n1n2_b",
                        "uk_n1n2_c", "uk_n1n2_c_First", "uk_n1n2_c_Last", "pk_n1n2_c")] + \
    [("NeutralFormat", "b"), ("NeutralLinks", "LINKS")] + \
    [("Z_reac_" + s, "r") for s in ("VN", "SN", "NN1", "NN2", "NN3")] + \
    [("NeutralGrounded_" + s, "o") for s in ("VN", "SN", "NN1", "NN2", "NN3")] + \
    [("NeutralMode_" + s, "b") for s in ("VN", "SN", "NN1", "NN2", "NN3")] + [("Kz0Override", "r")]
assert len(VARTAT) == 99, len(VARTAT)
SEGMENT2 = [("Col", "i"), ("ColWidth", "i"), ("RowCount", "i"), ("name", "t")]
SEGMENT_TAT = [("idCurrent", "i"), ("General", "SEGMENT2"), ("Lines", "[VARTAT]")]
SHEET_TAT = [("idcurrent", "i"), ("title", "t"), ("ColCount", "i"), ("RowCount", "i"), ("RowHight", "i"),
             ("ColWidth", "i"), ("Segments", "[SEGMENT_TAT]")]
REAC = [("Tag", "i"), ("Title", "t"), ("ReacType", "b")] + [(k, "r") for k in ("Un", "I", "Xr", "dp", "ksv")] + \
    [("LossBasis", "b")] + [(k, "r") for k in ("Qnom", "Lnom", "UnNeutral")]
VARREAC = [("idCurrent", "i"), ("Row", "i"), ("Name", "t"), ("Reac", "REAC")] + \
    [(k, "t") for k in ("Bus_VN", "Bus_NN1", "Bus_NN", "Bus_NN2", "Bus_Center")] + \
    [(k, "b") for k in ("ReacKind", "SwitchState", "NeutralMode")] + [("R_N", "r"), ("X_N", "r"), ("ZeroMode", "b"),
                                                                      ("HasRX0", "o"), ("R0", "r"), ("X0", "r"),
                                                                      ("StepNo", "i")] + \
    [(k, "r") for k in ("StepQ", "StepIcomp", "StepX", "Capacitance")] + [("CircuitMode", "b"),
                                                                          ("SeriesResistance", "r"),
                                                                          ("ModelCalculated", "o")] + \
    [(k, "Z01") for k in ("Z_VN", "Z_NN1", "Z_NN2", "Z_NN", "Z_Center")]
SEGMENT_REAC = [("idCurrent", "i"), ("General", "SEGMENT2"), ("Lines", "[VARREAC]")]
SHEET_REAC = [("idcurrent", "i"), ("title", "t"), ("ColCount", "i"), ("RowCount", "i"), ("RowHight", "i"),
              ("ColWidth", "i"), ("Segments", "[SEGMENT_REAC]")]

# Results.
MUTUAL = [("i", "i"), ("j", "i"), ("Z0", "Z"), ("Bus1", "t"), ("Bus2", "t"), ("Tip", "i"), ("Par", "i")]
CIRCUIT = [("idCurrent", "i"), ("Task_Row", "i"), ("Calc_Row", "i"), ("name", "t"), ("Title", "t"), ("Bus1", "t"),
           ("Bus2", "t"), ("Par", "i"), ("Nel", "i"), ("Tip", "i"), ("Z", "Z01"), ("flag", "i"), ("NAL", "o")]
BRANCH = [("Kind", "e3"), ("FromNode", "e11"), ("ToNode", "e11"), ("ReferenceNode", "e11"), ("Ratio", "r"),
          ("Z", "Z")]
INPUT = [("Status", "e3"), ("Z", "Z")]
MODEL = [("Status", "e3"), ("LeakageFactor", "r"), ("ImpedanceBase", "r"), ("BranchCount", "i"),
         ("Branches", "12xBRANCH"), ("Inputs", "5xINPUT")]
GROUND = [("Present", "o"), ("Bus1", "t"), ("Bus2", "t"), ("Z", "Z")]
TATZERO = [("UsesSeparateTopology", "o"), ("Model", "MODEL"), ("PortBuses", "5xt"), ("GroundBranch", "GROUND"),
           ("ErrorText", "t")]
SEGRESULT = [("idCurrent", "i"), ("TypeSegment", "i"), ("Task_Col", "i"), ("Calc_Col", "i"), ("name", "t"),
             ("title", "t"), ("len", "r"), ("circuits", "[CIRCUIT]"), ("mutuals", "[MUTUAL]"),
             ("TATZero", "TATZERO")]
NODE = [("Calc_Row", "i"), ("IsStart", "o")]
ABCD = [(k, "Z") for k in ("A", "B", "C", "D")]
EQCIRCUIT = [("Calc_Row", "i"), ("HasZ1", "o"), ("Z1_ABCD", "ABCD")]
EQUIVALENT = [("Y0", "Y0"), ("Nodes", "[NODE]"), ("Circuits", "[EQCIRCUIT]")]
RESULTS = [("Results", "[SEGRESULT]"), ("Equivalent", "EQUIVALENT")]

GENERAL = [(k, "i") for k in ("Tab_El", "Tab_SheetVL", "Tab_SheetKL", "Tab_SheetVLKL", "Tab_SheetTAT",
                              "Tab_SheetReac")] + \
    [("Task_Name", "t"), ("DefaultSheetName", "t"), ("TaskSaved", "o"), ("fCalc", "o"), ("f_UdPoln", "o")]
TASK = [("General", "GENERAL"), ("Line_Models", "[SHEET_LC]"), ("Cable_Models", "[SHEET_LC]"),
        ("Line_Cable_Models", "[SHEET_LC]"), ("TAT_Models", "[SHEET_TAT]"), ("Reac_Models", "[SHEET_REAC]"),
        ("varResults", "RESULTS")]

TABLES = {k: v for k, v in globals().items() if k.isupper() and isinstance(v, list)}

# Reals chosen so that every writer prints them alike (shortest round trip,
# no exponent switch between 1e15 and 1e16).
REALS = [0.5, -3.75, 12.25, 0.1, 1e-06, 2.0, 1.5e+300, -0.0, 115.0, 1000.0, 0.0001, 6.02214076e+23, 20.0, 90.0]
counter = [0]


def nxt():
    counter[0] += 1
    return counter[0]


def scalar(kind, key):
    n = nxt()
    if kind == "i":
        if key == "BranchCount":
            return n % 13
        if key == "mm":
            # Unit codes: the loader refuses a segment length unit other
            # than km (0) and mile (1).
            return n % 2
        return [n, -n, 2147483647, -2147483648][n % 4] if key in ("Errorflag", "Tag", "flag") else n % 97
    if kind == "b":
        return [0, 1, 7, 255][n % 4]
    if kind == "r":
        return REALS[n % len(REALS)]
    if kind == "o":
        return n % 2 == 0
    if kind == "t":
        return ["", "Линия " + str(n), key + " " + str(n), "A\"B\\c\n"][n % 4]
    if kind.startswith("e"):
        return n % (int(kind[1:]) + 1)
    raise ValueError(kind)


def build(table, fixed=None, **children):
    """A record of the table; fixed sets chosen fields; children builds arrays."""
    fixed = fixed or {}
    out = {}
    for key, kind in TABLES[table]:
        if key in fixed:
            out[key] = fixed[key]
        elif key in children:
            out[key] = children[key]
        elif kind.startswith("["):
            out[key] = []
        elif kind[0].isdigit():
            count, elem = kind.split("x")
            out[key] = [scalar(elem, key) if elem == "t" else build(elem) for _ in range(int(count))]
        elif kind == "Y0":
            out[key] = []
        elif kind in TABLES:
            out[key] = build(kind)
        else:
            out[key] = scalar(kind, key)
    return out


def conductor(row, bundle):
    return build("CN", {"Row": row, "Nbaundle": bundle})


def line_row(row, type_lc):
    return build("VARLC", {"Row": row, "typeLC": type_lc,
                           "General": build("GENERALLC", {"Step": 3}),
                           "Line": build("VARLINE", {"Row": row},
                                         Circuits=[conductor(row, 2), conductor(row, 20)],
                                         Neutrales=[conductor(row, 1)])})


def segment(col, type_seg, rows):
    return build("SEGMENT_LC", {"idCurrent": col - 2,
                                "General": build("SEGMENT", {"TypeSegment": type_seg, "Col": col, "Step": 1000}),
                                "Lines": [line_row(r, type_seg) for r in rows]})


def sheet_lc(segments):
    return build("SHEET_LC", {"Segments": segments})


def results():
    circuit = lambda row: build("CIRCUIT", {"Calc_Row": row, "Task_Row": row})
    tat_zero = build("TATZERO", {"Model": build("MODEL", {"BranchCount": 12})})
    seg_all = build("SEGRESULT", {"Calc_Col": 2, "circuits": [circuit(2), circuit(3)],
                                  "mutuals": [build("MUTUAL") for _ in range(3)]})
    seg_tat = build("SEGRESULT", {"Calc_Col": 3, "circuits": [circuit(2)], "TATZero": tat_zero})
    y0 = [[build("Z"), build("Z")], [build("Z"), build("Z")]]
    equivalent = build("EQUIVALENT", {"Y0": y0, "Nodes": [build("NODE"), build("NODE")],
                                      "Circuits": [build("EQCIRCUIT")]})
    return build("RESULTS", {"Results": [seg_all, seg_tat], "Equivalent": equivalent})


def golden_task():
    counter[0] = 0
    general = build("GENERAL", {"Tab_El": 3, "Tab_SheetVL": 0, "Tab_SheetKL": 0, "Tab_SheetVLKL": 0,
                                "Tab_SheetTAT": 0, "Tab_SheetReac": 0, "TaskSaved": True, "fCalc": True})
    tat_seg = build("SEGMENT_TAT", {"General": build("SEGMENT2", {"Col": 2}),
                                    "Lines": [build("VARTAT", {"Row": 2}), build("VARTAT", {"Row": 5})]})
    reac_seg = build("SEGMENT_REAC", {"General": build("SEGMENT2", {"Col": 2}),
                                      "Lines": [build("VARREAC", {"Row": 3})]})
    return build("TASK", {
        "General": general,
        "Line_Models": [sheet_lc([segment(2, 0, [2, 3]), segment(3, 0, [2])])],
        "Cable_Models": [sheet_lc([segment(2, 1, [2])])],
        "Line_Cable_Models": [sheet_lc([segment(2, 0, [2]), segment(4, 1, [2, 7])]), sheet_lc([])],
        "TAT_Models": [build("SHEET_TAT", {"Segments": [tat_seg]})],
        "Reac_Models": [build("SHEET_REAC", {"Segments": [reac_seg]})],
        "varResults": results(),
    })


def text():
    return json.dumps(golden_task(), indent=2, ensure_ascii=False)


def main():
    expected = text()
    if "--write" in sys.argv:
        with open(GOLDEN, "w", encoding="utf-8", newline="") as f:
            f.write(expected)
        return 0
    with open(GOLDEN, encoding="utf-8", newline="") as f:
        actual = f.read()
    if actual != expected:
        print("golden task file differs from the key tables; rerun with --write after checking why")
        return 1
    # The file reads back with an independent reader and keeps what the
    # format fixes: five port buses, twelve branches, five inputs.
    data = json.loads(actual)
    zero = data["varResults"]["Results"][1]["TATZero"]
    assert len(zero["PortBuses"]) == 5 and len(zero["Model"]["Branches"]) == 12 and len(zero["Model"]["Inputs"]) == 5
    assert list(data.keys()) == [k for k, _ in TASK]
    return 0


if __name__ == "__main__":
    sys.exit(main())
