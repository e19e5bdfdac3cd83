"""Opens the fixture workbook with independent readers: zipfile and openpyxl."""
import os
import subprocess
import sys
import tempfile
import zipfile

import openpyxl

build = sys.argv[1]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


with tempfile.TemporaryDirectory() as tmp:
    path = os.path.join(tmp, "fixture.xlsx")
    subprocess.run([os.path.join(build, "tests/tools/make_fixture_workbook"), path], check=True)
    with zipfile.ZipFile(path) as z:
        check(z.testzip() is None, "zip CRCs")
        names = z.namelist()
        check(names[-1] == "[Content_Types].xml", "content types last")
        check("xl/media/sheet1_image2.png" in names, "second picture stored")

    wb = openpyxl.load_workbook(path)
    check(wb.sheetnames == ["Параметрыпараметрыпараметрыпара", "A-B"], "sheet names %r" % wb.sheetnames)
    ws = wb.worksheets[0]
    check(ws["A1"].value == "Line parameters & <results>", "A1 text")
    check(ws["A1"].font.b and ws["A1"].font.sz == 12, "A1 bold 12 pt")
    check(ws["A3"].value == 1234.5 and ws["A3"].number_format == "0.0000", "A3 number")
    check(ws["B3"].value == 3.14159 and ws["B3"].number_format == "0.00", "B3 number")
    check(ws["C3"].value == 42, "C3 integer")
    d = ws["D3"].value
    check(hasattr(d, "year") and (d.year, d.month, d.day) == (2025, 12, 31), "D3 date %r" % (d,))
    check(ws["D3"].number_format == "dd.mm.yyyy", "D3 format")
    check(ws["A4"].value == "Z1, Ом/км", "Cyrillic text")
    check(ws["A4"].border.left.style == "thin" and ws["A4"].border.bottom.style == "thin", "borders")
    check(ws["B4"].fill.fgColor.rgb == "FFFFFFCC", "fill %r" % ws["B4"].fill.fgColor.rgb)
    check(ws["B4"].alignment.horizontal == "right", "right aligned")
    check(ws["E5"].alignment.text_rotation == 90 and ws["E5"].alignment.wrap_text, "rotation and wrap")
    check(ws["E6"].fill.fgColor.rgb == "FF0000FF", "brace column takes blue from its neighbour")
    merges = sorted(str(r) for r in ws.merged_cells.ranges)
    check(merges == ["A1:D1", "B6:C7"], "merges %r" % merges)
    check(abs(ws.column_dimensions["A"].width - 14.28515625) < 1e-9, "width A")
    check(ws.column_dimensions["G"].hidden and ws.column_dimensions["H"].hidden, "hidden columns")
    check(not ws.column_dimensions["F"].hidden, "F visible")
    check(abs(ws.row_dimensions[1].height - 22.5) < 1e-9, "row 1 height")
    check(ws["I2"].value is None, "outside ColCount not written")
    check(ws.page_setup.scale == 100 and ws.page_setup.paperSize == 9, "page setup")
    check(abs(ws.page_margins.left - 0.4) < 1e-9, "margins")
    check([b.id for b in ws.row_breaks.brk] == [6], "row breaks")
    check([b.id for b in ws.col_breaks.brk] == [4], "column breaks")
    area = ws.print_area
    check(area is not None and "$A$1:$H$11" in str(area), "print area %r" % (area,))

print("\n".join(failures))
print("%d passed, %d failed" % (1 if not failures else 0, 1 if failures else 0))
sys.exit(1 if failures else 0)
