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
    # conductor, with either method, instead of a NaN further on.
    for label, settings in (("default settings", None), ("phase method", SETTINGS)):
        tiny = segment(3, "S2", 20)
        tiny["Lines"][0]["Line"]["Circuits"][0]["Wire"]["k"] = 1.39e-309
        p, results = run(folder, [segment(2, "S1", 10), tiny], settings)
        check(p.returncode == 1, f"subnormal K, {label}: exit {p.returncode}")
        check("Сегмент «S2»." in p.stderr and "Линия 1, цепь 1 — радиус провода" in p.stderr,
              f"subnormal K, {label}: message {p.stderr!r}")
        check(results is None, f"subnormal K, {label}: results written")

    missing = os.path.join(folder, "nowhere.json")
    p = subprocess.run([TOOL, "--settings", missing, os.path.join(folder, "task.pdj"),
                        os.path.join(folder, "o.json")], capture_output=True, text=True)
    check(p.returncode == 1 and missing in p.stderr, f"missing settings: {p.returncode} {p.stderr!r}")
    p = subprocess.run([TOOL, "only-one"], capture_output=True, text=True)
    check(p.returncode == 2 and "usage" in p.stderr, "usage")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
