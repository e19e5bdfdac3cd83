"""The default catalog made by korv_make_catalog, read with Python's sqlite3.

The tool finds its folder from its own executable, so it is copied into a
fresh folder and run there."""

import hashlib
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

build = sys.argv[1]
tool = os.path.join(build, "korv_make_catalog")

EXPECTED_TABLES = ["Cable", "Conductor", "Isolator", "Reactor", "Soil", "Tower",
                   "Tower_Cond", "Tower_Neut", "Trans", "Voltage"]
# Voltage classes: U, Hmin, Nins, Usr, Color, in key order (the program's
# default table of voltage classes).
EXPECTED_CLASSES = [
    (3, 3, 3, 3, 0x0000FF), (6, 3, 3, 6.3, 0x0000FF), (10, 3, 3, 10.5, 0x0000FF),
    (35, 6, 3, 37, 0x800080), (110, 6, 8, 115, 0), (150, 6.5, 10, 154, 0x808000),
    (220, 7, 14, 230, 0xFF0000), (330, 7.5, 22, 340, 0x008080), (500, 8, 29, 515, 0x800000),
    (750, 12, 43, 750, 0xFF00FF), (1150, 18, 73, 1150, 0),
]


def run(folder):
    exe = os.path.join(folder, "korv_make_catalog")
    return subprocess.run([exe], capture_output=True, text=True, env={"LANG": "C", "PATH": "/usr/bin:/bin"})


def state(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest(), os.stat(path).st_mtime_ns


def main():
    failures = []

    def check(cond, what):
        if not cond:
            failures.append(what)

    with tempfile.TemporaryDirectory() as folder:
        shutil.copy2(tool, folder)
        r = run(folder)
        check(r.returncode == 0, "first run failed: " + r.stderr)
        path = os.path.join(folder, "Data", "MESDUN_DB_RUS.DB")
        check(os.path.isfile(path), "no catalog at Data/MESDUN_DB_RUS.DB")
        check(sorted(os.listdir(os.path.join(folder, "Data"))) == ["MESDUN_DB_RUS.DB"], "other files left in Data")
        con = sqlite3.connect("file:" + path + "?mode=ro", uri=True)
        tables = [r[0] for r in con.execute(
            "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name")]
        check(tables == EXPECTED_TABLES, "tables: %r" % tables)
        check(con.execute("PRAGMA user_version").fetchone()[0] == 6, "user_version is not 6")
        check(con.execute("PRAGMA quick_check").fetchone()[0] == "ok", "quick_check")
        check(con.execute("SELECT COUNT(*) FROM Soil").fetchone()[0] == 10, "soil count")
        check(con.execute("SELECT R FROM Soil WHERE Title LIKE 'Торфяной%'").fetchone() == (50.0,), "peat soil")
        classes = con.execute("SELECT U, Hmin, Nins, Usr, Color FROM Voltage ORDER BY Tag").fetchall()
        check(classes == EXPECTED_CLASSES, "voltage classes: %r" % classes)
        for table in ["Tower", "Conductor", "Isolator", "Cable", "Trans", "Reactor", "Tower_Cond", "Tower_Neut"]:
            check(con.execute("SELECT COUNT(*) FROM %s" % table).fetchone()[0] == 0, table + " not empty")
        check(con.execute("SELECT COUNT(*) FROM sqlite_master WHERE type='trigger'").fetchone()[0] == 0, "triggers")
        con.close()
        mode = os.stat(path).st_mode & 0o777
        check(mode & 0o600 == 0o600 and mode & 0o022 == 0, "mode %o" % mode)

        # A second run leaves the catalog as it is.
        before = state(path)
        r = run(folder)
        check(r.returncode == 0, "second run failed: " + r.stderr)
        check(state(path) == before, "second run changed the catalog")

    # A file already in place, whatever it holds, is never replaced.
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy2(tool, folder)
        os.mkdir(os.path.join(folder, "Data"))
        path = os.path.join(folder, "Data", "mesdun_db_rus.db")
        with open(path, "wb") as f:
            f.write(b"user data")
        before = state(path)
        r = run(folder)
        check(r.returncode == 0, "run with an existing file failed: " + r.stderr)
        check(state(path) == before, "existing file changed")
        check(os.listdir(os.path.join(folder, "Data")) == ["mesdun_db_rus.db"], "a second catalog was made")

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


sys.exit(main())
