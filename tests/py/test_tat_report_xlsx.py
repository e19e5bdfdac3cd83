"""Reads the transformer report files with independent readers: zipfile and
openpyxl for the workbook, plain text for the RTF table. Which rows each file
shows comes from tests/forms/core/ref/tat_report_view.py."""
import os
import re
import subprocess
import sys
import tempfile
import zipfile
from fractions import Fraction

import openpyxl

build = sys.argv[1]
source = os.environ.get("KORV_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(source, "tests", "forms", "core", "ref"))
import tat_report_view  # noqa: E402

failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def shown(ranges_text):
    out = []
    for part in ranges_text.split():
        a, _, b = part.partition("-")
        out.extend(range(int(a), int(b or a) + 1))
    return out


# The fixture: two-winding transformer, tap changer fitted.
OPTIONS = (10, 0, False, False, False, 0)

with tempfile.TemporaryDirectory() as tmp:
    subprocess.run([os.path.join(build, "tests/tools/make_tat_report"), tmp], check=True)
    xlsx = os.path.join(tmp, "Transformers.xlsx")
    check(sorted(os.listdir(tmp)) == ["Transformers.rtf", "Transformers.xlsx"], "files %r" % os.listdir(tmp))

    with zipfile.ZipFile(xlsx) as z:
        check(z.testzip() is None, "zip CRCs")
        names = z.namelist()
        check(names == ["[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                        "xl/styles.xml", "xl/worksheets/sheet1.xml"], "parts %r" % names)
        for info in z.infolist():
            check(info.compress_type == zipfile.ZIP_DEFLATED, "%s deflated" % info.filename)
            head = z.read(info.filename).decode("utf-8")[:56]
            check(head == '<?xml version="1.0" encoding="UTF-8" standalone="yes"?><', "%s head" % info.filename)
        styles = z.read("xl/styles.xml").decode("utf-8")
        check('<cellXfs count="6">' in styles and "Tahoma" in styles, "six cell styles, Tahoma")

    wb = openpyxl.load_workbook(xlsx)
    check(wb.sheetnames == ["TAT"], "sheet names %r" % wb.sheetnames)
    ws = wb["TAT"]
    check(ws.freeze_panes == "A2", "frozen pane %r" % ws.freeze_panes)
    widths = {c: ws.column_dimensions[c].width for c in "ABCDEF"}
    expect_w = {"A": 46.4285714285714, "B": 6.42857142857143, "C": 13.5714285714286,
                "D": 7.85714285714286, "E": 7.85714285714286, "F": 7.85714285714286}
    for c, w in expect_w.items():
        check(widths[c] == w, "width %s %r" % (c, widths[c]))
    rows_text, cols_text = tat_report_view.view(3, *OPTIONS)
    rows = shown(rows_text)
    check(ws.max_row == len(rows), "rows %d != %d" % (ws.max_row, len(rows)))
    check(ws.max_column == len(shown(cols_text)) == 6, "columns %d" % ws.max_column)
    check(ws.row_dimensions[1].height == 30, "header height %r" % ws.row_dimensions[1].height)

    header = [ws.cell(1, c).value for c in range(1, 4)]
    check(header == ["Parameter", "Unit", "Value"], "header %r" % header)
    a1 = ws["A1"]
    check(a1.font.b and a1.font.name == "Tahoma" and a1.font.sz == 10, "header font")
    check(a1.fill.fill_type == "solid" and a1.fill.fgColor.rgb == "FFE6F0F4", "header fill %r" % a1.fill.fgColor.rgb)
    check(a1.alignment.wrap_text and a1.alignment.vertical == "center", "header alignment")
    check(a1.border.left.style == "thin" and a1.border.bottom.color.rgb == "FFD4D9DC", "borders")

    by_label = {ws.cell(r, 1).value: r for r in range(2, ws.max_row + 1)}
    r = by_label["Voltage HV, nominal"]
    check(r == rows.index(15) + 1, "row 15 at position %d" % r)
    check(ws.cell(r, 2).value == "kV", "kV")
    v = ws.cell(r, 3)
    check(v.value == 115 and v.data_type == "n" and v.number_format == "0.0000", "115 %r" % (v.value,))
    check(not v.font.b and ws.cell(r, 1).font.b, "bold labels only")
    check(ws.cell(r, 4).value == 0.1, "0.1 reads back exactly")
    nan = ws.cell(by_label["Short circuit loss HV-LV"], 3)
    check(nan.value == "nan" and nan.data_type == "s", "NaN as a string %r" % (nan.value,))
    steps = ws.cell(by_label["Number of control steps"], 3)
    check(steps.value == 19 and steps.number_format == "General", "integer %r" % (steps.value,))
    check("Number of phases" not in by_label, "the workbook leaves out the number of phases")
    check(ws.cell(by_label["Impedance HV, Z"], 3).value == "1.4052+j34.687", "complex")
    check(ws.cell(by_label["Brand"], 3).value == "TDN-40000/110 & <T1>", "escaped text")
    check(ws.cell(by_label["Bus HV"], 3).value == "Ω-bus", "Cyrillic and Greek")
    sections = [ws.cell(rows.index(n) + 1, 1).value for n in (22, 23)]
    check(sections == [None, None] or sections == ["", ""], "rows 22, 23 without labels %r" % sections)

    rtf = open(os.path.join(tmp, "Transformers.rtf"), "rb").read().decode("ascii")
    check(rtf.startswith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0 Tahoma;}}\\landscape"), "RTF head")
    check(rtf.endswith("\\pard\\par}"), "RTF end")
    check("\\b 340 \\u183? T1 \\{test\\}\\b0\\par" in rtf, "title")
    check("\\ql\\b0 \\u1058?1 \\{\\u937?\\}\\cell" in rtf, "Cyrillic, Greek and braces")
    check(rtf.count("\\trhdr") == 1, "one header row")
    rows_text, cols_text = tat_report_view.view(2, *OPTIONS)
    check(rtf.count("\\row\n") == len(shown(rows_text)), "RTF rows %d" % rtf.count("\\row\n"))
    widths_px = {0: 30, 1: 330, 2: 50, 3: 100}
    running, edges = 0, []
    cols = shown(cols_text)
    total = sum(widths_px.get(c, 60) for c in cols)
    for c in cols:
        running += widths_px.get(c, 60)
        edges.append(round(Fraction(running * 15120, total)))  # halves to even
    first_row = rtf[rtf.index("\\trowd"):rtf.index("\\row\n")]
    check([int(x) for x in re.findall(r"\\cellx(\d+)", first_row)] == edges, "cellx %r" % edges)

print("\n".join(failures))
print("%d passed, %d failed" % (1 if not failures else 0, 1 if failures else 0))
sys.exit(1 if failures else 0)
