"""Reads the workbooks with diagram and passport sheets back with openpyxl
and zipfile, independently of the writer: the five sheets of a line task,
the two of a transformer task and the main window's mutual-parameter
workbook. Sheet names, column widths, merges, page breaks and print scale,
the parameter tables as cells, and every picture: anchored at its block,
shown at its own size, its PNG drawn at a whole resolution of at most 300
pixels per inch. The block widths follow the documented rule, worked out
here from the picture's width alone:
  w = max(50, ceil(W / 8)) for each of the 8 columns (without tables),
  column 6 at least 70, column 7 at least 100, then the block widened to
  ceil(1.12 W) + 12, spreading what is missing evenly, the first columns
  one pixel more.
The fixture values (double-circuit line, per km Z1 = 0.12 + j0.42 Ω,
B1 = 2.7 μS, coupling Z0m = 0.18 + j0.60 Ω; span 1 is 10 km, the whole
line 30 km) are multiplied out by hand below. Converted by LibreOffice
headless when it is installed."""
import datetime
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

import openpyxl
from openpyxl.utils import get_column_letter as L

build = sys.argv[1]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


try:
    import PIL  # noqa: F401  (openpyxl drops every picture without it)
except ImportError:
    print("python3-pil is missing: openpyxl would drop the pictures")
    sys.exit(1)

EMU = 9525  # per pixel


def width(px):
    # The documented column-width rule: whole 256ths of a character of 7 pixels.
    return int(px * 256 / 7 + 0.5) / 256


def px_of(ws, col):
    w = ws.column_dimensions[L(col)].width
    return round(w * 7)


def points(px):
    return px * 0.75


def argb(bgr):
    r, g, b = bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF
    return "FF%02X%02X%02X" % (r, g, b)


def block_columns(w):
    cols = [max(50, -(-w // 8))] * 8
    cols[5] = max(cols[5], 70)
    cols[6] = max(cols[6], 100)
    extra = max(0, -(-w * 112 // 100) + 12 - sum(cols))
    return [c + extra // 8 + (1 if k < extra % 8 else 0) for k, c in enumerate(cols)]


def hidden(ws, col):
    for d in ws.column_dimensions.values():
        if d.min is not None and d.min <= col <= d.max and d.hidden:
            return True
    return False


def merges(ws):
    return set(str(r) for r in ws.merged_cells.ranges)


def pictures(path, sheet_no):
    """(col, row, width, height, name, png width, png height) of every
    picture of a sheet, 0-based anchors, from the drawing part."""
    with zipfile.ZipFile(path) as z:
        names = z.namelist()
        rels_name = "xl/worksheets/_rels/sheet%d.xml.rels" % sheet_no
        if rels_name not in names:
            return []
        drawing = re.search(r'Target="\.\./drawings/([^"]+)"', z.read(rels_name).decode()).group(1)
        xml = z.read("xl/drawings/" + drawing).decode()
        rels = z.read("xl/drawings/_rels/%s.rels" % drawing).decode()
        target = dict(re.findall(r'Id="([^"]+)"[^>]*Target="([^"]+)"', rels))
        out = []
        for kind, body in re.findall(r"<xdr:(oneCellAnchor|twoCellAnchor)[^>]*>(.*?)</xdr:\1>", xml, re.S):
            f = re.search(r"<xdr:from><xdr:col>(\d+)</xdr:col><xdr:colOff>\d+</xdr:colOff><xdr:row>(\d+)</xdr:row>", body)
            ext = re.search(r'<a:ext cx="(\d+)" cy="(\d+)"/>', body)
            name = re.search(r'<xdr:cNvPr id="\d+" name="([^"]*)"', body).group(1)
            embed = re.search(r'r:embed="([^"]+)"', body).group(1)
            png = z.read("xl/" + target[embed].replace("../", ""))
            check(png[:8] == b"\x89PNG\r\n\x1a\n", "%s: %s is no PNG" % (path, name))
            pw, ph = struct.unpack(">II", png[16:24])
            out.append((kind, int(f.group(1)), int(f.group(2)), int(ext.group(1)) // EMU, int(ext.group(2)) // EMU,
                        name, pw, ph))
        return out


def check_resolution(pics, what):
    # Drawn at a whole resolution of at most 300 ppi and shown at 96: the
    # logical size is the pixel size × 96 / ppi, rounded (halves to even).
    for kind, col, row, w, h, name, pw, ph in pics:
        fits = [p for p in range(1, 301) if round(pw * 96 / p) == w and round(ph * 96 / p) == h]
        check(fits, "%s: %s of %dx%d px shown as %dx%d: no resolution fits" % (what, name, pw, ph, w, h))
        check(pw * ph <= 48_500_000 and max(pw, ph) <= 12_000, "%s: %s too large (%dx%d)" % (what, name, pw, ph))


def title_row(ws, b, row, what):
    check(ws.cell(row=row, column=b).value == "File :" and ws.cell(row=row, column=b).font.b,
          "%s: file label %r" % (what, ws.cell(row=row, column=b).value))
    check(ws.cell(row=row, column=b + 1).value == "double circuit.pdj", "%s: file name" % what)
    check("%s%d:%s%d" % (L(b + 1), row, L(b + 4), row) in merges(ws), "%s: file name not merged" % what)
    check(ws.cell(row=row, column=b + 5).value == "Date:", "%s: date label" % what)
    check(ws.cell(row=row, column=b + 6).value == datetime.datetime(2025, 12, 31), "%s: date %r" %
          (what, ws.cell(row=row, column=b + 6).value))


with tempfile.TemporaryDirectory() as tmp:
    subprocess.run([os.path.join(build, "tests/tools/make_diagram_sheets"), tmp], check=True)
    paths = {n: os.path.join(tmp, n + ".xlsx") for n in ("line", "line_passports", "tat", "grid2")}
    books = {n: openpyxl.load_workbook(p) for n, p in paths.items()}

    # ---- The line task: five sheets --------------------------------------
    five = ["Results Table", "Input Data Table", "Calculation Details", "Input Graphics", "Result Graphics"]
    for n in ("line", "line_passports"):
        check(books[n].sheetnames == five, "%s sheets %r" % (n, books[n].sheetnames))
        ws = books[n]["Results Table"]
        check(all(hidden(ws, c) for c in range(17, 31)), "%s: columns 17 to 30 not all hidden" % n)
        check(not hidden(ws, 16) and not hidden(ws, 31), "%s: columns 16 or 31 hidden" % n)

    # Input graphics in the task view: three pictures without tables.
    ws = books["line"]["Input Graphics"]
    pics = pictures(paths["line"], 4)
    check(len(pics) == 3 and len(ws._images) == 3, "input pictures %d / %d" % (len(pics), len(ws._images)))
    check_resolution(pics, "input")
    check([b.id for b in ws.col_breaks.brk] == [9, 18], "input breaks %r" % [b.id for b in ws.col_breaks.brk])
    check(merges(ws) == {"B1:E1", "K1:N1", "T1:W1"}, "input merges %r" % sorted(merges(ws)))
    widest = 0
    for i, (kind, col, row, w, h, name, pw, ph) in enumerate(pics):
        check(kind == "oneCellAnchor" and (col, row) == (9 * i, 2), "input picture %d at %r" % (i, (kind, col, row)))
        check(name == "Section_%d_Span %d" % (i + 1, i + 1), "input picture named %r" % name)
        want = block_columns(w)
        got = [px_of(ws, 9 * i + 1 + c) for c in range(8)]
        check(got == want, "input block %d: columns %r, not %r (picture %d px)" % (i, got, want, w))
        widest = max(widest, sum(want))
        title_row(ws, 9 * i + 1, 1, "input block %d" % i)
    for gap in (9, 18):
        check(px_of(ws, gap) == 18, "input gap column %d is %d px" % (gap, px_of(ws, gap)))
    tallest = max(p[4] for p in pics)
    for r in range(3, 3 + math.ceil(tallest / 24) + 1):
        check(ws.row_dimensions[r].height == points(24), "input picture row %d height %r" % (r, ws.row_dimensions[r].height))
    check(ws.row_dimensions[1].height == points(25) and ws.row_dimensions[2].height == points(12), "input title rows")
    check(ws.page_setup.scale == min(100, max(10, 70000 // (widest + 18))), "input scale %r" % ws.page_setup.scale)

    # Result graphics: four pictures above their parameter tables.
    ws = books["line"]["Result Graphics"]
    pics = pictures(paths["line"], 5)
    check(len(pics) == 4 and len(ws._images) == 4, "result pictures %d / %d" % (len(pics), len(ws._images)))
    check_resolution(pics, "result")
    check([b.id for b in ws.col_breaks.brk] == [9, 18, 27], "result breaks %r" % [b.id for b in ws.col_breaks.brk])
    names = ["Section_1_All Line", "Section_2_Span 1", "Section_3_Span 2", "Section_4_Span 3"]
    widest = 0
    for i, (kind, col, row, w, h, name, pw, ph) in enumerate(pics):
        check((col, row, name) == (9 * i, 2, names[i]), "result picture %d %r" % (i, (col, row, name)))
        check(w <= 1600, "result picture %d is %d wide" % (i, w))
        cols = [px_of(ws, 9 * i + 1 + c) for c in range(8)]
        check(all(c >= 64 for c in cols) and cols[5] >= 70 and cols[6] >= 100, "result block %d %r" % (i, cols))
        check(sum(cols) >= -(-w * 112 // 100) + 12, "result block %d of %d for a picture of %d" % (i, sum(cols), w))
        widest = max(widest, sum(cols))
        title_row(ws, 9 * i + 1, 1, "result block %d" % i)
    check(ws.page_setup.scale == min(100, max(10, 70000 // (widest + 18))), "result scale %r" % ws.page_setup.scale)
    t2 = 3 + math.ceil(max(p[4] for p in pics) / 24) + 1
    check(ws.cell(row=t2, column=1).value == "Positive Sequence", "table 2 title at row %d: %r" %
          (t2, ws.cell(row=t2, column=1).value))
    t1 = t2 + 2 + 3  # two circuits, then three rows down
    f = t1 + 3 + 3
    m = merges(ws)
    for b in (1, 10, 19, 28):
        lb, le = L(b), L(b + 7)
        for r in (t2, t1, t1 + 1, f):
            check("%s%d:%s%d" % (lb, r, le, r) in m, "result: %s%d not merged over 8 columns" % (lb, r))
        for r in (t2 + 1, t2 + 2, t2 + 3):
            check("%s%d:%s%d" % (lb, r, L(b + 1), r) in m, "result: label pair %s%d not merged" % (lb, r))
    for r, px in ((t2, 25), (t2 + 1, 38), (t2 + 2, 34), (t1, 25), (t1 + 1, 24), (t1 + 2, 38), (t1 + 3, 34), (f, 78)):
        check(ws.row_dimensions[r].height == points(px), "result row %d height %r, not %d px" %
              (r, ws.row_dimensions[r].height, px))
    check(ws.max_row == f, "result sheet ends at row %d, not %d" % (ws.max_row, f))

    def value(col, row, want, fmt):
        c = ws.cell(row=row, column=col)
        check(isinstance(c.value, (int, float)) and abs(c.value - want) < 1e-9, "%s is %r, not %r" % (c.coordinate, c.value, want))
        check(c.number_format == fmt, "%s format %r, not %r" % (c.coordinate, c.number_format, fmt))
        return c

    # Span 1 (block from J): circuit 1 has R1 = 1.2, X1 = 4.2, |Z1| =
    # sqrt(19.08), φ = atan(3.5), B1 = 27, L = 10.
    r = t2 + 2
    check(ws.cell(row=r, column=10).value == "Circuit 1\nA1–B1", "span 1 caption %r" % ws.cell(row=r, column=10).value)
    c = value(12, r, 1.2, "0.0000")
    check(c.font.b and c.fill.fgColor.rgb == argb(0xF8F2EA) and c.alignment.horizontal == "right", "span 1 R1 look")
    check(c.border.left.style and c.border.right.style and c.border.top.style and c.border.bottom.style, "R1 framed")
    value(13, r, 4.2, "0.0000")
    value(14, r, math.sqrt(19.08), "0.0000")
    value(15, r, math.degrees(math.atan2(4.2, 1.2)), "0.00")
    value(16, r, 27, "0.0000")
    value(17, r, 10, "0.000")
    # The whole line (block from A): 30 km, R1 = 3.6.
    value(3, r, 3.6, "0.0000")
    value(8, r, 30, "0.000")
    # Zero-sequence pairs of span 1: (1, 1) 3 + j12.5, (1, 2) the coupling
    # 1.8 + j6 on a plain row: first cell tinted, second white.
    check(ws.cell(row=t1, column=10).value == "Zero Sequence — Mutual parameters", "table 1 title")
    check(ws.cell(row=t1 + 1, column=10).value == "Circuits: 2 · Pairs: 3 (including self parameters)", "subtitle")
    check(ws.cell(row=t1 + 2, column=10).value == "Main circuit\nNodes", "table 1 heading")
    check(ws.cell(row=t1 + 2, column=10).fill.fgColor.rgb == argb(0xF1EDE8), "heading fill")
    value(12, t1 + 3, 3.0, "0.0000")
    value(12, t1 + 4, 1.8, "0.0000")
    value(13, t1 + 4, 6.0, "0.0000")
    value(15, t1 + 4, math.degrees(math.atan2(6, 1.8)), "0.00")
    check(ws.cell(row=t1 + 4, column=10).value is None, "pair row first cell %r" % ws.cell(row=t1 + 4, column=10).value)
    check(ws.cell(row=t1 + 4, column=10).fill.fgColor.rgb == argb(0xF8F7F6), "pair row first fill")
    check(ws.cell(row=t1 + 4, column=11).fill.fgColor.rgb == argb(0xFFFFFF), "pair row second fill")
    check(not ws.cell(row=t1 + 4, column=12).font.b, "pair values plain")
    value(3, t1 + 4, 5.4, "0.0000")  # the whole line: 0.18 × 30
    check(ws.cell(row=f, column=1).value.startswith("Highlighted rows:"), "footnote %r" % ws.cell(row=f, column=1).value)

    # Input graphics as segment passports: three pages of 16 columns.
    ws = books["line_passports"]["Input Graphics"]
    check(ws.max_column == 50, "passport columns up to %d" % ws.max_column)
    check([b.id for b in ws.col_breaks.brk] == [17, 34], "passport breaks %r" % [b.id for b in ws.col_breaks.brk])
    check(ws.page_setup.scale == 80, "passport scale %r" % ws.page_setup.scale)
    m = merges(ws)
    for b in (1, 18, 35):
        check("%s1:%s1" % (L(b), L(b + 9)) in m and "%s1:%s1" % (L(b + 10), L(b + 15)) in m, "page %d title merges" % b)
        check(ws.cell(row=1, column=b).value == "double circuit.pdj" and ws.cell(row=1, column=b).font.b, "page title")
        check(ws.cell(row=1, column=b + 10).value == datetime.datetime(2025, 12, 31), "page date")
        check(all(px_of(ws, b + c) == 53 for c in range(16)), "page %d columns not 53 px" % b)
    check(px_of(ws, 17) == 18 and px_of(ws, 34) == 18, "passport gap columns")
    check(ws.row_dimensions[1].height == points(30) and ws.row_dimensions[3].height == points(36), "passport rows")
    pics = pictures(paths["line_passports"], 4)
    per_page = [sum(1 for p in pics if 17 * k <= p[1] < 17 * k + 16) for k in range(3)]
    check(len(ws._images) == len(pics) and per_page[0] > 0 and per_page == [per_page[0]] * 3,
          "passport pictures per page %r" % per_page)

    # ---- The transformer task: two sheets ---------------------------------
    check(books["tat"].sheetnames == ["T-AT", "Result Graphics"], "tat sheets %r" % books["tat"].sheetnames)
    ws = books["tat"]["Result Graphics"]
    check([b.id for b in ws.col_breaks.brk] == [17, 34], "tat breaks %r" % [b.id for b in ws.col_breaks.brk])
    check(ws.page_setup.scale == 80, "tat scale %r" % ws.page_setup.scale)
    check(px_of(ws, 17) == 18 and px_of(ws, 34) == 18, "tat gap columns")
    m = merges(ws)
    for b in (1, 18, 35):
        check("%s1:%s1" % (L(b), L(b + 9)) in m and "%s1:%s1" % (L(b + 10), L(b + 15)) in m, "tat page %d merges" % b)
        check(ws.cell(row=1, column=b).value == "substation.pdj", "tat page %d title %r" % (b, ws.cell(row=1, column=b).value))
    pics = pictures(paths["tat"], 2)
    # Three sketches per equipment passport: symbol, positive and zero sequence.
    check(len(pics) == 9 and len(ws._images) == 9, "tat pictures %d / %d" % (len(pics), len(ws._images)))
    check(sorted(p[1] // 17 for p in pics) == [0, 0, 0, 1, 1, 1, 2, 2, 2], "tat pictures by page")

    # ---- The mutual-parameter grid ----------------------------------------
    check(books["grid2"].sheetnames == ["Mutual parameters"], "grid sheets %r" % books["grid2"].sheetnames)
    ws = books["grid2"]["Mutual parameters"]
    heading = argb(0xF1EDE8)
    c = ws["C2"]
    check(c.value == 3.0 and c.number_format == "0.0000" and c.alignment.wrap_text, "C2 %r %r" % (c.value, c.number_format))
    check(ws["F2"].value == 76.5 and ws["F2"].number_format == "0.00", "F2 %r %r" % (ws["F2"].value, ws["F2"].number_format))
    check(ws["B2"].value == "1-1", "B2 stays text")
    check(ws["A1"].value is None and ws["B1"].value == "Pair", "header row")
    for ref in ("B1", "C1", "A3", "C2", "F4"):
        check(ws[ref].fill.fgColor.rgb == heading and ws[ref].font.b, "%s is no heading" % ref)
    for ref in ("C3", "F3"):
        check(ws[ref].fill.fgColor.rgb != heading and not ws[ref].font.b, "%s is a heading" % ref)
    # Heights at 96 of the grid's 120 ppi, at least 22 px: 36 -> 29, 30 -> 24.
    check(ws.row_dimensions[1].height == points(29), "grid row 1 height %r" % ws.row_dimensions[1].height)
    check(ws.row_dimensions[2].height == points(24), "grid row 2 height %r" % ws.row_dimensions[2].height)
    # Widths: 150 -> 120 + 10, 100 -> 80 + 10, or the diagram's when wider.
    check(px_of(ws, 2) >= 130 and px_of(ws, 3) >= 90, "grid widths %d %d" % (px_of(ws, 2), px_of(ws, 3)))
    m = merges(ws)
    check("A5:H5" in m and "A6:H6" in m, "note merges %r" % sorted(m))
    check(ws["A5"].value == "First note" and ws["A5"].alignment.wrap_text, "note 1")
    check(ws["A6"].value == "Second note", "note 2")
    check(ws.row_dimensions[5].height == points(58) and ws.row_dimensions[6].height == points(38), "note heights")
    # The diagram from n + 3 = 7 rows down: title row 8, picture row 10.
    title_row(ws, 1, 8, "grid diagram")
    pics = pictures(paths["grid2"], 1)
    check(len(pics) == 1 and (pics[0][1], pics[0][2]) == (0, 9), "grid picture %r" % [p[:3] for p in pics])
    check_resolution(pics, "grid")
    t2 = 10 + math.ceil(pics[0][4] / 24) + 1
    check(ws.cell(row=t2, column=1).value == "Positive Sequence", "grid table at %d: %r" % (t2, ws.cell(row=t2, column=1).value))
    check(ws.cell(row=t2 + 2, column=3).value == 1.2, "grid table R1 %r" % ws.cell(row=t2 + 2, column=3).value)
    check(ws.max_row == t2 + 3, "the panel's diagram has no zero-sequence table: ends at %d" % ws.max_row)

    # ---- LibreOffice ------------------------------------------------------
    office = shutil.which("soffice") or shutil.which("libreoffice")
    if office:
        for n, p in paths.items():
            out = os.path.join(tmp, "pdf")
            r = subprocess.run([office, "--headless", "--convert-to", "pdf", "--outdir", out, p],
                               capture_output=True, text=True, timeout=240)
            check(r.returncode == 0 and os.path.exists(os.path.join(out, n + ".pdf")),
                  "LibreOffice could not convert %s: %s %s" % (n, r.stdout, r.stderr))
    else:
        print("LibreOffice is not installed: the conversion check is skipped")

if failures:
    print("\n".join(failures[:40]))
    print("%d failures" % len(failures))
    sys.exit(1)
print("diagram sheets ok")
