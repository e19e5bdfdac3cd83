#!/usr/bin/python3
"""Runs tests/tools/write_tower_task from a folder of its own with relative
output names and reads the task files back with Python's json module: each
lands where the name says, seen from the current directory, and nothing is
written beside the tool."""
import json
import os
import subprocess
import sys
import tempfile

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.environ["KORV_BUILD_DIR"])
TOOL_DIR = os.path.join(BUILD, "tests", "tools")
TOOL = os.path.join(TOOL_DIR, "write_tower_task")

failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


# (name given, folder made first, segments, rows)
CASES = [
    ("plain.pdj", None, 2, 1),
    ("sub/nested.pdj", "sub", 3, 2),
    ("./dot.pdj", None, 1, 1),
]

with tempfile.TemporaryDirectory() as work:
    beside_before = set(os.listdir(TOOL_DIR))
    for name, folder, segments, rows in CASES:
        if folder:
            os.makedirs(os.path.join(work, folder), exist_ok=True)
        p = subprocess.run([TOOL, name, str(segments), str(rows)], cwd=work, capture_output=True, text=True)
        check(p.returncode == 0, f"{name}: exit {p.returncode}: {p.stderr}")
        target = os.path.join(work, name)
        check(os.path.isfile(target), f"{name}: no file at {target}")
        if os.path.isfile(target):
            with open(target, encoding="utf-8") as f:
                task = json.load(f)
            got = task["Line_Models"][0]["Segments"]
            check(len(got) == segments, f"{name}: {len(got)} segments, wanted {segments}")
            check(all(len(s["Lines"]) == rows for s in got), f"{name}: not {rows} rows in every segment")
    stray = set(os.listdir(TOOL_DIR)) - beside_before
    check(not stray, f"written beside the tool: {sorted(stray)}")
    for name, folder, _, _ in CASES:
        leaked = os.path.join(TOOL_DIR, name)
        if os.path.exists(leaked):
            os.unlink(leaked)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
