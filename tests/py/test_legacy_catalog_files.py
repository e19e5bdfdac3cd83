"""The sibling programs' catalog files, written here with struct from their
record layouts, imported by tests/tools/import_catalog_files and read back
with Python's sqlite3, independently of the program's own code."""
import os
import sqlite3
import struct
import subprocess
import sys
import tempfile

build = sys.argv[1]
tool = os.path.join(build, "tests/tools/import_catalog_files")
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def short_string(text, size, encoding="utf-8"):
    raw = text.encode(encoding)
    assert len(raw) < size
    return bytes([len(raw)]) + raw + b"\0" * (size - 1 - len(raw))


def tower(name, voltage, y, x=()):
    """136 bytes: name (31), Y of A1 B1 C1 A2 B2 C2 T1 T2 (8 int32), X of the
    same (8 int32), 2 bytes not read, voltage text (39)."""
    y = list(y) + [0] * (8 - len(y))
    x = list(x) + [0] * (8 - len(x))
    rec = short_string(name, 31) + struct.pack("<8i", *y) + struct.pack("<8i", *x) + b"\0\0" + short_string(voltage, 39)
    assert len(rec) == 136
    return rec


def wire(name, r, d):
    """86 bytes: name (31), resistance and diameter (doubles), 39 bytes not read."""
    rec = short_string(name, 31) + struct.pack("<2d", r, d) + b"\0" * 39
    assert len(rec) == 86
    return rec


def insulator(name, length, material, encoding="utf-8"):
    """78 bytes: name (31), length (double), material text (39)."""
    rec = short_string(name, 31) + struct.pack("<d", length) + short_string(material, 39, encoding)
    assert len(rec) == 78
    return rec


def cable(title, u, f1, d_core, d_out, spacing, r_core, cud, d_in, d_sout, rho, shape, f2, kind, group):
    """200 bytes, offsets 31.. doubles; 111 and 135..150 and 159..160 not read."""
    rec = short_string(title, 31)
    rec += struct.pack("<10d", u, f1, d_core, d_out, spacing, r_core, cud, d_in, d_sout, rho)
    rec += struct.pack("<d", 12345.0)  # 111: not read
    rec += struct.pack("<2d", shape, f2)
    rec += b"\0" * 16
    rec += struct.pack("<d", kind) + b"\0\0" + short_string(group, 39)
    assert len(rec) == 200
    return rec


def run(catalog, folder, source, mode, catalogs):
    return subprocess.run([tool, catalog, folder, str(source), str(mode), catalogs], capture_output=True, text=True)


def rows(catalog, sql):
    con = sqlite3.connect("file:%s?mode=ro" % catalog, uri=True)
    try:
        return con.execute(sql).fetchall()
    finally:
        con.close()


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


with tempfile.TemporaryDirectory() as tmp:
    folder = os.path.join(tmp, "zolmw")
    os.mkdir(folder)
    catalog = os.path.join(tmp, "catalog.db")

    write(folder, "oporazolmw.dat",
          tower("P110-1", "110", [20000, 22000, 24000], [-3000, 3000, -3500])
          + tower("P110-1A", "110", [20000, 22000, 24000, 18000], [-3000, 3000, -3500, 5000])
          + tower("skip", "", [1, 1, 1]))
    write(folder, "provzolmw.dat", wire("AC-240/32", 0.118, 21.6))
    write(folder, "troszolmw.dat", wire("TK-70\x031,18", 2.5, 11.0))
    # Windows-1251 material text "Стекло".
    write(folder, "izolzolmw.dat", insulator("PS-70", 399.0, "Стекло", "cp1251") + insulator("PF-70", 400.0, "фарфор"))
    r = run(catalog, folder, 0, 0, "twi")
    check(r.returncode == 0, "import failed: %s" % r.stderr)

    check(rows(catalog, 'SELECT "Group", Title, U, CountCircuits, CountNeutrales FROM Tower ORDER BY tag')
          == [("1 цепь", "P110-1", 110.0, 1, 0), ("1 цепь", "P110-1A", 110.0, 1, 0)],
          "towers %r" % rows(catalog, "SELECT * FROM Tower"))
    check(rows(catalog, "SELECT COUNT(*) FROM Tower_Cond GROUP BY Tag_Tower ORDER BY Tag_Tower") == [(3,), (4,)],
          "three points of circuit 1, four with A2")
    check(rows(catalog, "SELECT Phase, Position_Number, X_Coord, Y_Coord FROM Tower_Cond WHERE Tag_Tower = 2 "
                        "ORDER BY Tag DESC LIMIT 1") == [("A", 2, 5000.0, 18000.0)], "the A2 point")
    now = rows(catalog, "SELECT julianday('now', 'localtime')")[0][0]
    dates = rows(catalog, "SELECT julianday(Date) FROM Tower UNION ALL SELECT julianday(Date) FROM Conductor "
                          "UNION ALL SELECT julianday(Date) FROM Isolator")
    check(len(dates) == 6 and all(d is not None and abs(d - now) < 0.01 for (d,) in dates), "dates %r" % dates)
    check(rows(catalog, 'SELECT "Group", Title, RTemp1_50, XTemp1_50, Diametr, typewire FROM Conductor ORDER BY Tag')
          == [("Провода", "AC-240/32", 0.118, 0.0, 21.6, 0), ("Тросы", "TK-70", 2.5, 1.18, 11.0, 1)],
          "wires %r" % rows(catalog, "SELECT * FROM Conductor"))
    check(rows(catalog, 'SELECT "Group", Title, L, typeinsulator FROM Isolator ORDER BY Tag')
          == [("Стеклянные", "PS-70", 399.0, 0), ("Фарфоровые", "PF-70", 400.0, 1)],
          "insulators %r" % rows(catalog, "SELECT * FROM Isolator"))

    # Replace again with a 77-byte insulator file after good tower and wire
    # files: nothing changes, byte for byte.
    write(folder, "izolzolmw.dat", insulator("PS-70", 399.0, "")[:77])
    before = open(catalog, "rb").read()
    r = run(catalog, folder, 0, 0, "twi")
    check(r.returncode == 1, "the short file must fail")
    check(r.stderr.strip() == "Invalid legacy file size: " + os.path.join(folder, "izolzolmw.dat"),
          "message %r" % r.stderr)
    check(open(catalog, "rb").read() == before, "the catalog changed after a failed import")
    check(rows(catalog, "SELECT COUNT(*) FROM Tower") == [(2,)], "towers rolled back")

    # The cable program names its cable file like the tower file.
    cables = os.path.join(tmp, "devud")
    os.mkdir(cables)
    write(cables, "OPORAZOLMW.DAT",
          cable("АПвП 1x240", 110, 240, 18, 80, 90, 0.125, 0.2, 60, 62, 0.0175, 6.7, 50, 2, " 110 кВ "))
    r = run(catalog, cables, 1, 1, "-")
    check(r.returncode == 0, "cable import failed: %s" % r.stderr)
    got = rows(catalog, 'SELECT "Group", Title, U, D, Core_Count, Conductor_Material, Conductor_Radius, '
                        "Shield_Material, Shield_Rpu, Shield_RadiusIn, Shield_RadiusOut, Cable_Full_Diametr, "
                        "Insulator_Thickness, Shield_Thickness, Conductor_Segment FROM Cable")
    # 0.125 Ω/km × 240 mm² = 30: aluminium; 0.0175 Ω·mm²/m: a copper screen of
    # 17.241 Ω·mm²/km / 50 mm²; radii are halved diameters.
    check(len(got) == 1, "one cable %r" % got)
    if got:
        g = got[0]
        check(g[:8] == ("110 кВ ZOLM", "АПвП 1x240", 110.0, 90.0, 2, 1, 9.0, 0), "cable %r" % (g,))
        check(abs(g[8] - 17.241 / 50) < 1e-12, "screen resistance %r" % g[8])
        check(g[9:] == (30.0, 31.0, 40.0, 21.0, 1.0, 6), "cable radii %r" % (g,))

    write(cables, "OPORAZOLMW.DAT", tower("T", "110", [1, 1, 1]) * 3)  # 408 bytes
    r = run(catalog, cables, 1, 0, "-")
    check(r.returncode == 1 and "Invalid legacy file size: " in r.stderr, "cable size %r" % r.stderr)
    check(rows(catalog, "SELECT COUNT(*) FROM Cable") == [(1,)], "cables kept")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
