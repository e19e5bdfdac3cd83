#!/usr/bin/python3
"""Runs tests/tools/calc_task_file on task files written here with Python's
json module and reads the results files back with it.

The total segment "ALL" is checked against the segments' own stored values:
each segment's Z1 and Z0 (whole-segment values, R + jX in ohm, G + jB in uS)
is read as one nominal Pi section, and the sections are chained here as
two-ports with Python complex numbers. The equivalent Y0 of the file is
compared with the admittance form of the same chain.
"""
import json
import math
import os
import subprocess
import sys
import tempfile

BUILD = sys.argv[1] if len(sys.argv) > 1 else os.environ["KORV_BUILD_DIR"]
TOOL = os.path.join(BUILD, "tests", "tools", "calc_task_file")

failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def close(a, b, tol, what):
    check(abs(a - b) <= tol * max(1.0, abs(b)), f"{what}: {a!r} != {b!r}")


def phase(x, y):
    return {"x": x, "y": y, "yNew": y}


def circuit(bus1, bus2):
    # 110 kV single circuit, flat at 15 m, 4 m phase spacing; AC 17.1 mm wire.
    return {"Yes": True, "Wire": {"typewire": 0, "d": 17.1, "r50": 0.244, "r60": 0.244, "k": 0.81},
            "Nbaundle": 1, "PhaseA": phase(-4000, 15000), "PhaseB": phase(0, 15000),
            "PhaseC": phase(4000, 15000), "Bus1": bus1, "Bus2": bus2}


def segment(col, name, length, flag_pot=False):
    return {"idCurrent": col - 2,
            "General": {"TypeSegment": 0, "Col": col, "name": name, "length": length, "t": 20,
                        "Step": 1, "flagPoT": flag_pot},
            "Lines": [{"idCurrent": 0, "Row": 2, "typeLC": 0, "General": {"Rg": 100},
                       "Line": {"Row": 2, "Circuits": [circuit("1", "2")]}}]}


def task(segments):
    return {"General": {"Tab_El": 0, "Task_Name": "Line"},
            "Line_Models": [{"Segments": segments}],
            "Cable_Models": [{}], "Line_Cable_Models": [{}], "TAT_Models": [{}], "Reac_Models": [{}]}


SETTINGS = {"Material": {"F": 20, "Cu": 0.0175, "Al": 0.028, "Fe": 0.13, "Pb": 0.21},
            "F": 50, "Method": 1, "Step": 10, "Path_DB": "Mesdun.db", "SPR": "Spr"}


def run(folder, segments, settings=None):
    src = os.path.join(folder, "task.pdj")
    out = os.path.join(folder, "out.json")
    if os.path.exists(out):
        os.unlink(out)
    with open(src, "w", encoding="utf-8") as f:
        json.dump(task(segments), f, ensure_ascii=False)
    args = [TOOL]
    if settings is not None:
        cfg = os.path.join(folder, "cfg.json")
        with open(cfg, "w", encoding="utf-8") as f:
            json.dump(settings, f)
        args += ["--settings", cfg]
    p = subprocess.run(args + [src, out], capture_output=True, text=True)
    results = None
    if os.path.exists(out):
        with open(out, encoding="utf-8") as f:
            results = json.load(f)
    return p, results


def pi(z):
    """ABCD of one nominal Pi: series R + jX (ohm), total shunt G + jB (uS)."""
    s = complex(z["R"], z["X"])
    y = complex(z["G"], z["B"]) * 1e-6
    a = 1 + s * y / 2
    return (a, s, y * (1 + s * y / 4), a)


def chain(m1, m2):
    a1, b1, c1, d1 = m1
    a2, b2, c2, d2 = m2
    return (a1 * a2 + b1 * c2, a1 * b2 + b1 * d2, c1 * a2 + d1 * c2, c1 * b2 + d1 * d2)


def check_totals(results, label):
    res = results["Results"]
    total = res[0]
    check(total["name"] == "ALL" and total["Calc_Col"] == 2, f"{label}: total first")
    segs = res[1:]
    check([s["Calc_Col"] for s in segs] == list(range(3, 3 + len(segs))), f"{label}: Calc_Col")
    for key in ("Z1", "Z0"):
        m = (1, 0, 0, 1)
        for s in segs:
            m = chain(m, pi(s["circuits"][0]["Z"][key]))
        a, b, c, d = m
        z = total["circuits"][0]["Z"][key]
        close(z["R"], b.real, 1e-9, f"{label} {key} R")
        close(z["X"], b.imag, 1e-9, f"{label} {key} X")
        close(z["B"], ((a + d - 2) / b).imag * 1e6, 1e-7, f"{label} {key} B")
        if key == "Z0":
            # Admittance form of the chain: Y11 = D/B, Y12 = -1/B, Y22 = A/B.
            y0 = results["Equivalent"]["Y0"]
            check(len(y0) == 2, f"{label}: Y0 size")
            for (r, col), want in (((0, 0), d / b), ((0, 1), -1 / b), ((1, 1), a / b)):
                got = complex(y0[r][col]["R"], y0[r][col]["X"])
                check(abs(got - want) <= 1e-12 * abs(want), f"{label} Y0[{r}][{col}]")


with tempfile.TemporaryDirectory() as folder:
    for label, settings in (("default settings", None), ("phase method", SETTINGS)):
        p, results = run(folder, [segment(2, "S1", 10), segment(3, "S2", 20)], settings)
        check(p.returncode == 0, f"{label}: exit {p.returncode}: {p.stderr}")
        if results is not None:
            check(len(results["Results"]) == 3, f"{label}: three results")
            check(results["Results"][0]["len"] == 30, f"{label}: total length")
            check_totals(results, label)

    # A segment switched off is listed and leaves no result.
    p, results = run(folder, [segment(2, "S1", 10), segment(3, "Off", 5, True), segment(4, "S3", 20)])
    check(p.returncode == 0, f"skipped: exit {p.returncode}: {p.stderr}")
    check(p.stdout == "skipped: Off\n", f"skipped: stdout {p.stdout!r}")
    if results is not None:
        check([r["name"] for r in results["Results"]] == ["ALL", "S1", "S3"], "skipped: names")
        check_totals(results, "skipped")

    # Failures: a message on standard error, no results file.
    for label, segments, settings in (
            ("zero length", [segment(2, "S1", 10), segment(3, "S2", 0)], None),
            ("bad settings", [segment(2, "S1", 10)], {"F": 50})):
        p, results = run(folder, segments, settings)
        check(p.returncode == 1, f"{label}: exit {p.returncode}")
        check(p.stderr.strip() != "", f"{label}: no message")
        check(results is None, f"{label}: results written")

    # A wire K factor read from the file as the subnormal 1.39e-309 is
    # positive, yet no radius: refused naming the segment and the
    # conductor, with either method, instead of a NaN further on; in the
    # interface language (without a settings file, the locale's).
    russian = ("Сегмент «S2».\nЛиния 1, цепь 1 — радиус провода по диаметру и коэффициенту K "
               "слишком мал для расчёта.\n")
    english = ("Segment “S2”.\nLine 1, circuit 1 — the wire radius from the diameter and the K factor "
               "is too small to calculate with.\n")
    for label, settings, expected in (
            ("default settings", None, (russian, english)),
            ("phase method, Russian", dict(SETTINGS, LanguageFile="Russian.ini"), (russian,)),
            ("phase method, English", dict(SETTINGS, LanguageFile="English.ini"), (english,))):
        tiny = segment(3, "S2", 20)
        tiny["Lines"][0]["Line"]["Circuits"][0]["Wire"]["k"] = 1.39e-309
        p, results = run(folder, [segment(2, "S1", 10), tiny], settings)
        check(p.returncode == 1, f"subnormal K, {label}: exit {p.returncode}")
        check(any(p.stderr.endswith(": " + e) for e in expected),
              f"subnormal K, {label}: message {p.stderr!r}")
        check(results is None, f"subnormal K, {label}: results written")

    missing = os.path.join(folder, "nowhere.json")
    p = subprocess.run([TOOL, "--settings", missing, os.path.join(folder, "task.pdj"),
                        os.path.join(folder, "o.json")], capture_output=True, text=True)
    check(p.returncode == 1 and missing in p.stderr, f"missing settings: {p.returncode} {p.stderr!r}")
    p = subprocess.run([TOOL, "only-one"], capture_output=True, text=True)
    check(p.returncode == 2 and "usage" in p.stderr, "usage")

    # Every failure says what went wrong with which file.
    src = os.path.join(folder, "task.pdj")
    with open(src, "w", encoding="utf-8") as f:
        json.dump(task([segment(2, "S1", 10)]), f)
    bad_json = os.path.join(folder, "bad.pdj")
    with open(bad_json, "w", encoding="utf-8") as f:
        f.write("{\"General\": ")
    zero = os.path.join(folder, "zero.pdj")
    with open(zero, "w", encoding="utf-8") as f:
        json.dump(task([segment(2, "S1", 10), segment(3, "S2", 0)]), f)
    incomplete = os.path.join(folder, "incomplete.json")
    with open(incomplete, "w", encoding="utf-8") as f:
        json.dump({"F": 50}, f)
    out = os.path.join(folder, "o.json")
    nowhere = os.path.join(folder, "nowhere")
    for label, args, starts in (
            ("missing task", [os.path.join(nowhere, "t.pdj"), out],
             f"cannot open task file {os.path.join(nowhere, 't.pdj')}: No such file or directory"),
            ("folder as task", [folder, out], f"cannot open task file {folder}: Is a directory"),
            ("not JSON", [bad_json, out], f"cannot read task file {bad_json}: "),
            ("missing settings", ["--settings", missing, src, out],
             f"cannot open settings file {missing}: No such file or directory"),
            ("incomplete settings", ["--settings", incomplete, src, out],
             f"cannot read settings file {incomplete}: Incomplete configuration"),
            ("calculation", [zero, out], f"cannot calculate {zero}: "),
            ("output folder missing", [src, os.path.join(nowhere, "o.json")],
             f"cannot write results file {os.path.join(nowhere, 'o.json')}: No such file or directory"),
            ("output is a folder", [src, folder], f"cannot write results file {folder}: Is a directory")):
        p = subprocess.run([TOOL] + args, capture_output=True, text=True)
        check(p.returncode == 1, f"{label}: exit {p.returncode}")
        check(p.stderr.startswith(starts), f"{label}: {p.stderr!r}")
        check(not os.path.exists(out), f"{label}: results written")

    # The results never replace an input: the same name, another spelling
    # of it, a second link to it, or the settings file.
    with open(src, "rb") as f:
        before = f.read()
    link = os.path.join(folder, "link.pdj")
    os.link(src, link)
    cfg = os.path.join(folder, "cfg.json")
    with open(cfg, "w", encoding="utf-8") as f:
        json.dump(SETTINGS, f)
    with open(cfg, "rb") as f:
        cfg_before = f.read()
    for label, args in (("same name", [src, src]),
                        ("another spelling", [src, os.path.join(folder, ".", "..", os.path.basename(folder),
                                                                "task.pdj")]),
                        ("hard link", [src, link]),
                        ("settings file", ["--settings", cfg, src, cfg])):
        p = subprocess.run([TOOL] + args, capture_output=True, text=True)
        check(p.returncode == 2, f"{label}: exit {p.returncode}")
        check(args[-1] in p.stderr, f"{label}: {p.stderr!r}")
        with open(src, "rb") as f:
            check(f.read() == before, f"{label}: the task file was changed")
        with open(cfg, "rb") as f:
            check(f.read() == cfg_before, f"{label}: the settings file was changed")


def deg_min(z):
    """The angle of R + jX in the degrees.minutes form, both parts truncated."""
    a = math.degrees(math.atan2(z.imag, z.real))
    d = int(a)
    return d + int((a - d) * 60) / 100


def scz(uk, pk, u, s):
    """Short-circuit impedance of a winding pair at u kV, s MVA: |Z| from the
    short-circuit voltage in %, R from the losses in kW."""
    zm = u * u * uk / (100.0 * s)
    r = u * u * pk / (1000.0 * s * s)
    return complex(r, math.sqrt(zm * zm - r * r))


def equipment_task(kind, rows):
    models = {3: "TAT_Models", 4: "Reac_Models"}
    t = {"General": {"Tab_El": kind, "Task_Name": "Equipment"},
         "Line_Models": [{}], "Cable_Models": [{}], "Line_Cable_Models": [{}], "TAT_Models": [{}],
         "Reac_Models": [{}]}
    t[models[kind]] = [{"Segments": [{"idCurrent": 0, "General": {"Col": 2}, "Lines": rows}]}]
    return t


def transformer(row_no, name, uk, pk):
    # Two windings, 115/11 kV, 40 MVA, Yg/D, no tap changer.
    return {"idCurrent": row_no - 2, "Row": row_no, "Name": name,
            "TAT": {"Title": "TDN-40000/110", "T_Type": 0, "N_Phase": 3, "N_Windings": 2, "U_v": 115,
                    "U_n": 11, "S": 40, "uk_vn": uk, "pk_vn": pk},
            "Bus_VN": "1", "Bus_NN": "2", "YD_VN": 0, "YD_NN": 2, "RPN": 1, "calc_R": True}


def reactor(row_no, name, reac, **study):
    r = {"idCurrent": row_no - 2, "Row": row_no, "Name": name, "Reac": reac, "Bus_VN": "5", "Bus_NN": "6",
         "Bus_NN1": "7", "Bus_NN2": "8", "Bus_Center": "9", "ZeroMode": 2}
    r.update(study)
    return r


def run_equipment(folder, t, extra):
    src = os.path.join(folder, "eq.pdj")
    out = os.path.join(folder, "eq.json")
    if os.path.exists(out):
        os.unlink(out)
    with open(src, "w", encoding="utf-8") as f:
        json.dump(t, f, ensure_ascii=False)
    p = subprocess.run([TOOL] + extra + [src, out], capture_output=True, text=True)
    results = None
    if os.path.exists(out):
        with open(out, encoding="utf-8") as f:
            results = json.load(f)
    return src, p, results


def z_of(circuit, key):
    z = circuit["Z"][key]
    return complex(z["R"], z["X"]), z["L"]


with tempfile.TemporaryDirectory() as folder:
    # --row-calc: the branches come from the nameplate alone. Without it,
    # rows never calculated (no stored branch values) are calculated just
    # the same before the sheet calculation: the two results files agree.
    t = equipment_task(3, [transformer(2, "T1", 10.5, 170), transformer(3, "T2", 17.5, 0)])
    src, p, plain = run_equipment(folder, t, [])
    check(p.returncode == 0, f"transformer without row calculation: {p.stderr}")
    src, p, results = run_equipment(folder, t, ["--row-calc"])
    check(plain is not None and plain == results, "rows never calculated: the results of --row-calc")
    check(p.returncode == 0, f"transformer row calculation: {p.stderr}")
    if results is not None:
        for k, (uk, pk) in enumerate(((10.5, 170), (17.5, 0))):
            want = scz(uk, pk, 115, 40)  # referred to HV; Z0 = Z1 (Yg/D, ratio 1)
            c = results["Results"][k]["circuits"][0]
            check((c["Bus1"], c["Bus2"]) == ("1", "2"), f"T{k + 1}: buses")
            for key in ("Z1", "Z0"):
                got, angle = z_of(c, key)
                close(got.real, want.real, 1e-9, f"T{k + 1} {key} R")
                close(got.imag, want.imag, 1e-9, f"T{k + 1} {key} X")
                close(angle, deg_min(want), 1e-12, f"T{k + 1} {key} L")
    # A row the form would not calculate stops the run, naming it.
    src, p, results = run_equipment(folder, equipment_task(3, [transformer(2, "T1", 0, 170)]), ["--row-calc"])
    check(p.returncode == 1 and results is None, f"bad transformer: exit {p.returncode}")
    check(p.stderr.startswith(f"cannot calculate transformer row 2 (T1) of {src}: "), f"bad transformer: {p.stderr!r}")

    # Reactors: a single reactor with losses of one winding (R = 1000·dp/I²)
    # and a duplex reactor with k = 0.5, X = 10 Ω (common leg −k·X, legs
    # (1 + k)·X).
    single = {"Title": "RBA-10-1000-0.35", "ReacType": 1, "Un": 10, "I": 1000, "Xr": 0.35, "dp": 10,
              "LossBasis": 1}
    duplex = {"Title": "RBSD-10-2x1000-10", "ReacType": 2, "Un": 10, "I": 1000, "Xr": 10, "ksv": 0.5}
    t = equipment_task(4, [reactor(2, "R1", single), reactor(3, "R2", duplex)])
    src, p, plain = run_equipment(folder, t, [])
    check(p.returncode == 0, f"reactors without row calculation: {p.stderr}")
    src, p, results = run_equipment(folder, t, ["--row-calc"])
    check(p.returncode == 0, f"reactor row calculation: {p.stderr}")
    check(plain is not None and plain == results, "reactors never calculated: the results of --row-calc")
    if results is not None:
        expected = [[("5", "6", complex(1000 * 10 / 1000 ** 2, 0.35))],
                    [("5", "9", complex(0, -5)), ("7", "9", complex(0, 15)), ("8", "9", complex(0, 15))]]
        for k, branches in enumerate(expected):
            circuits = results["Results"][k]["circuits"]
            check(len(circuits) == len(branches), f"R{k + 1}: {len(circuits)} branches")
            for c, (bus1, bus2, want) in zip(circuits, branches):
                check((c["Bus1"], c["Bus2"]) == (bus1, bus2), f"R{k + 1}: buses {c['Bus1']}-{c['Bus2']}")
                for key in ("Z1", "Z0"):
                    got, _ = z_of(c, key)
                    close(got.real, want.real, 1e-12, f"R{k + 1} {bus1}-{bus2} {key} R")
                    close(got.imag, want.imag, 1e-12, f"R{k + 1} {bus1}-{bus2} {key} X")
    src, p, results = run_equipment(folder, equipment_task(4, [reactor(2, "R1", {"Title": ""})]), ["--row-calc"])
    check(p.returncode == 1 and results is None, f"reactor without nameplate: exit {p.returncode}")
    check(p.stderr.startswith(f"cannot calculate reactor row 2 (R1) of {src}: "), f"bad reactor: {p.stderr!r}")

    # A row calculated before is used as stored, even against its nameplate.
    stored = transformer(2, "T1", 10.5, 170)
    stored["Z_VN"] = {"Z1": {"R": 2, "X": 50, "K": 1}, "Z0": {"R": 2, "X": 50, "K": 1}}
    src, p, results = run_equipment(folder, equipment_task(3, [stored]), [])
    check(p.returncode == 0, f"stored transformer: {p.stderr}")
    if results is not None:
        z, _ = z_of(results["Results"][0]["circuits"][0], "Z1")
        check(z == complex(2, 50), f"stored branch used as stored: {z}")

    # A row never calculated that cannot be is refused naming the sheet and
    # the row (English: the tool's settings file names the language).
    cfg = os.path.join(folder, "en.json")
    with open(cfg, "w", encoding="utf-8") as f:
        json.dump(dict(SETTINGS, LanguageFile="English.ini"), f)
    bad = equipment_task(3, [transformer(2, "T1", 10.5, 170), transformer(3, "T2", 0, 170)])
    bad["TAT_Models"][0]["title"] = "PS-1"
    src, p, results = run_equipment(folder, bad, ["--settings", cfg])
    check(p.returncode == 1 and results is None, f"transformer that cannot be calculated: exit {p.returncode}")
    check(p.stderr.startswith(f"cannot calculate {src}: Sheet “PS-1”, row 3 “T2”.\n"),
          f"transformer refused by name: {p.stderr!r}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
