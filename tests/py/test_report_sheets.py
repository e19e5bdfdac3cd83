"""Reads the report-sheet workbooks with openpyxl, independently of the writer:
sheet names, column widths, merges, fills, number and date cells."""
import datetime
import os
import subprocess
import sys
import tempfile

import openpyxl

build = sys.argv[1]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def width(px):
    # The documented column-width rule: whole 256ths of a character of
    # 7 pixels.
    return int(px * 256 / 7 + 0.5) / 256


def argb(bgr):
    # 0x00BBGGRR to the file's FFRRGGBB.
    r, g, b = bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF
    return "FF%02X%02X%02X" % (r, g, b)


def check_widths(ws, widths, what):
    for col, px in widths.items():
        got = ws.column_dimensions[openpyxl.utils.get_column_letter(col)].width
        check(abs(got - width(px)) < 1e-9, "%s: width of column %d is %r, not %r" % (what, col, got, width(px)))


def merges(ws):
    return sorted(str(r) for r in ws.merged_cells.ranges)


with tempfile.TemporaryDirectory() as tmp:
    subprocess.run([os.path.join(build, "tests/tools/make_report_sheets"), tmp], check=True)
    line = openpyxl.load_workbook(os.path.join(tmp, "line.xlsx"))
    equipment = openpyxl.load_workbook(os.path.join(tmp, "equipment.xlsx"))

check(line.sheetnames == ["Results Table", "Input Data Table", "Calculation Details"],
      "line sheets %r" % line.sheetnames)
check(equipment.sheetnames == ["T-AT", "Reactors"], "equipment sheets %r" % equipment.sheetnames)

# Calculation details: the mutual blocks of the results first, then the
# segments. Widths 320, 175, 175, 160 and 104 px.
ws = line["Calculation Details"]
check_widths(ws, {1: 320, 2: 175, 3: 175, 4: 160, 5: 104, 9: 104}, "details")
check(ws.max_column == 9, "details columns %d" % ws.max_column)
check(ws["A1"].value == "Line and cable calculation details" and ws["A1"].font.b, "details title")
check(ws["A1"].fill.fgColor.rgb == argb(0xF5EEE4), "title fill %r" % ws["A1"].fill.fgColor.rgb)
check(ws["A3"].value == "Matrix · Mutual parameters — Total", "first mutual block %r" % ws["A3"].value)
check(abs(ws.row_dimensions[5].height - 22.5) < 1e-9, "heading row of 30 px is 22.5 pt")
check(ws["B5"].value == "Circuit 1 · A–—" and ws["B5"].alignment.wrap_text and ws["B5"].font.b, "column label")
# Matrix row j, column i holds R = 1 + 10 j + i of the fixture's table.
for j in range(3):
    for i in range(3):
        c = ws.cell(6 + j, 2 + i)
        check(c.value == 1 + 10 * j + i, "R at %s is %r" % (c.coordinate, c.value))
        check(c.number_format == "0.0000", "format at %s is %r" % (c.coordinate, c.number_format))
        check(bool(c.font.b) == (i == j), "bold diagonal at %s" % c.coordinate)
check(ws["A23"].value == "Matrix · Mutual parameters — Section 2 · Alpha", "second block %r" % ws["A23"].value)
check(ws["C27"].value == 23, "packed entry (2, 2) %r" % ws["C27"].value)
check(ws["A40"].value == "Segment 2 · OHL · Alpha", "segment title %r" % ws["A40"].value)
check(ws["A42"].value == 2.5 and ws["A42"].number_format == "General", "length %r %r" %
      (ws["A42"].value, ws["A42"].number_format))
check(ws["A46"].value == "Cross-section 1 of 3, 0.0000 km from the start", "cross-section %r" % ws["A46"].value)
check(ws["F49"].value == 4, "Dsr for X0 at the first cross-section %r" % ws["F49"].value)
titles = [ws.cell(r, 1).value for r in range(1, ws.max_row + 1)]
check("Segment 3 · Cable · Beta" in titles, "cable segment")
cable = titles.index("Segment 3 · Cable · Beta") + 1
check(ws.cell(cable + 3, 5).value == "Start X, mm", "cable heading %r" % ws.cell(cable + 3, 5).value)
check(ws.cell(cable + 4, 5).value == 150 and ws.cell(cable + 4, 6).value == -1200, "cable positions in mm")
check(ws.cell(cable + 5, 1).value == "Cross-section 1 of 1, 1.0000 km from the start", "one cross-section")
check(ws.cell(cable + 7, 4).value == "Core to screen", "core to screen %r" % ws.cell(cable + 7, 4).value)
check(merges(ws) == [], "details merges %r" % merges(ws))

# Input data: the caption names over B:G, the shield-wire mode over J:O,
# the cable and its bonding text over E:F and G:J.
ws = line["Input Data Table"]
check(merges(ws) == ["B12:G12", "B3:G3", "E13:F13", "E14:F14", "E15:F15", "G13:J13", "G14:J14", "G15:J15",
                     "J7:O7", "J8:O8"], "input merges %r" % merges(ws))
check(ws["A3"].value == "Section" and ws["B3"].value == "OHL part" and ws["H3"].value == 12.5, "caption row")
check(ws["J7"].value == "3" and ws["I7"].value == "Mode:", "shield mode 3")
check(ws["A12"].value == "Section" and ws["B12"].value == "Cable part" and ws["H12"].value == 1,
      "cable caption after the missing column")
check(ws["E14"].value == "APvPu2g 1x630", "cable name %r" % ws["E14"].value)
check(ws["G14"].value == "2 - Grounded on both sides (without shield transposition)", "bonding %r" % ws["G14"].value)
check(ws["A13"].font.b and not ws["A14"].font.b, "cable heading bold")
check(ws["A5"].font.sz == 7, "row font size %r" % ws["A5"].font.sz)

# Transformer branch sheet: three tables; headings on the button-face
# colour, written as its classic value F0F0F0.
ws = equipment["T-AT"]
check_widths(ws, dict(zip(range(1, 13), [65, 120, 145, 225, 100, 100, 96, 96, 100, 96, 75, 75])), "T-AT")
check(ws.max_column == 12, "T-AT columns %d" % ws.max_column)
check(merges(ws) == ["A11:L11", "A20:L20", "A24:L24", "A28:H28", "A38:I38", "A3:L3", "A5:L5", "B1:E1", "G1:H1"],
      "T-AT merges %r" % merges(ws))
check(ws["A1"].value == "File " and ws["B1"].value == "substation.pdj" and ws["F1"].value == "Date:", "title row")
check(ws["G1"].value == datetime.datetime(2025, 12, 31), "date %r" % ws["G1"].value)
check(ws["A4"].fill.fgColor.rgb == "FFF0F0F0" and ws["A4"].font.b, "heading fill %r" % ws["A4"].fill.fgColor.rgb)
check(ws["A3"].fill.fgColor.rgb == argb(0xF5F1E8) and ws["A5"].fill.fgColor.rgb == argb(0xF5F1E8), "caption fill")
check(ws["A28"].value == "Input zero-sequence impedance" and ws["A38"].value == "Neutral grounding", "table captions")
check(ws["C10"].value == "Neutral to ground" and ws["D10"].value == "Solid grounding" and ws["L10"].value == 1,
      "solid neutral-to-ground branch")
check([ws.cell(r, 3).value for r in (30, 31)] == ["HV", "LV"] and ws["A32"].value == "T-03", "ports 1 and 3 only")
check(ws["D44"].value == "HV, MV", "shared neutral group %r" % ws["D44"].value)
check(ws["D26"].value == "No bus number for the grounded winding", "error text %r" % ws["D26"].value)
# The numbers stay texts here; the export window turns them into numbers.
check(ws["G6"].value == "3" and ws["K6"].value == "53.07", "branch texts %r %r" % (ws["G6"].value, ws["K6"].value))
check(ws.max_row == 45, "T-AT rows %d" % ws.max_row)

ws = equipment["Reactors"]
check_widths(ws, dict(zip(range(1, 13), [150, 135, 300, 165, 70, 70, 75, 75, 75, 75, 85, 210])), "reactors")
check(merges(ws) == ["A3:L3", "B1:E1", "G1:H1"], "reactor merges %r" % merges(ws))
check(ws["A3"].fill.fgColor.rgb == argb(0xF4F0E6), "reactor caption fill %r" % ws["A3"].fill.fgColor.rgb)
check(ws["L4"].fill.fgColor.rgb == "FFF0F0F0", "reactor heading fill")
check(ws["L6"].value == "Bus 2 missing" and ws["G6"].value == "0.03", "bus 2 missing with R written")
check(ws["K7"].value == 5, "branch type is a number %r" % ws["K7"].value)
check(ws["L9"].value == "DC circuit. No fault branches", "DC reactor %r" % ws["L9"].value)
check(ws["C11"].value == "Type 15" and ws["L11"].value == "Unsupported type", "unknown kind")
check(ws.max_row == 15, "reactor rows %d" % ws.max_row)

print("\n".join(failures))
print("%d passed, %d failed" % (1 if not failures else 0, 1 if failures else 0))
sys.exit(1 if failures else 0)
