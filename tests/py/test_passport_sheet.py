"""Reads the passport worksheet back with openpyxl and zipfile, independently
of the writer: 16 columns of 53 px per page, rows of 36 px, merged cell
spans, number cells with their patterns, the cell look, and every sketch
picture anchored in its block of cells with the documented insets
(pad-x = min(49, round(ColSpan x 53 x 0.07) + 6), pad-y 12)."""
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import zipfile
import xml.etree.ElementTree as ET

import openpyxl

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


def argb(bgr):
    r, g, b = bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF
    return "FF%02X%02X%02X" % (r, g, b)


def pad_x(colspan):
    # Python's round() rounds ties to even, as the rule does.
    return min(49, round(colspan * 53 * 0.07) + 6)


with tempfile.TemporaryDirectory() as tmp:
    subprocess.run([os.path.join(build, "tests/tools/make_passport_sheet"), tmp], check=True)
    path = os.path.join(tmp, "passport.xlsx")
    pages = json.load(open(os.path.join(tmp, "passport.json"), encoding="utf-8"))
    wb = openpyxl.load_workbook(path)
    with zipfile.ZipFile(path) as z:
        names = z.namelist()
        drawing = z.read("xl/drawings/drawing1.xml").decode("utf-8")
        rels = z.read("xl/drawings/_rels/drawing1.xml.rels").decode("utf-8")
        media = {n: z.read(n) for n in names if n.startswith("xl/media/")}
        styles_xml = z.read("xl/styles.xml")
        sheet_xml = z.read("xl/worksheets/sheet1.xml")

# The look of every cell straight from the package: openpyxl keeps only
# the first cell of a merged range.
NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
styles = ET.fromstring(styles_xml)
num_fmts = {int(n.get("numFmtId")): n.get("formatCode") for n in styles.findall("m:numFmts/m:numFmt", NS)}
fonts = styles.findall("m:fonts/m:font", NS)
fills = styles.findall("m:fills/m:fill", NS)
borders = styles.findall("m:borders/m:border", NS)
xfs = styles.findall("m:cellXfs/m:xf", NS)
cell_style = {c.get("r"): int(c.get("s", "0")) for c in ET.fromstring(sheet_xml).iter("{%s}c" % NS["m"])}


def style_of(ref):
    if ref not in cell_style:
        return None
    xf = xfs[cell_style[ref]]
    font = fonts[int(xf.get("fontId", "0"))]
    fill = fills[int(xf.get("fillId", "0"))].find("m:patternFill/m:fgColor", NS)
    border = borders[int(xf.get("borderId", "0"))]
    align = xf.find("m:alignment", NS)
    color = font.find("m:color", NS)

    def edge(name):
        e = border.find("m:" + name, NS)
        return e is not None and e.get("style") is not None

    return {
        "size": float(font.find("m:sz", NS).get("val")),
        "bold": font.find("m:b", NS) is not None,
        "color": color.get("rgb") if color is not None else None,
        "fill": fill.get("rgb") if fill is not None else None,
        "wrap": align is not None and align.get("wrapText") == "1",
        "horizontal": align.get("horizontal") if align is not None else None,
        "format": num_fmts.get(int(xf.get("numFmtId", "0"))),
        "left": edge("left"), "right": edge("right"), "top": edge("top"), "bottom": edge("bottom"),
    }


check(wb.sheetnames == ["Passport"], "sheets %r" % wb.sheetnames)
ws = wb["Passport"]
sketches = [(p, s) for p in pages for s in p["sketches"]]
check(len(sketches) == 9, "%d sketches in the fixture pages" % len(sketches))

# Columns and rows of both pages.
for p in pages:
    c0, r0 = p["first_col"], p["first_row"]
    for c in range(c0, c0 + 16):
        got = ws.column_dimensions[openpyxl.utils.get_column_letter(c)].width
        check(abs(got - width(53)) < 1e-9, "width of column %d is %r" % (c, got))
    for r in range(r0, r0 + p["rows"]):
        got = ws.row_dimensions[r].height
        check(got is not None and abs(got - 27) < 1e-9, "height of row %d is %r (36 px = 27 pt)" % (r, got))

# Merged spans: one row high, over the cell's half-columns.
want_merges = set()
for p in pages:
    for c in p["cells"]:
        if c["span"] > 1:
            col, row = p["first_col"] + c["col"], p["first_row"] + c["row"]
            want_merges.add("%s%d:%s%d" % (openpyxl.utils.get_column_letter(col), row,
                                           openpyxl.utils.get_column_letter(col + c["span"] - 1), row))
got_merges = set(str(r) for r in ws.merged_cells.ranges)
check(got_merges == want_merges, "merges differ: missing %r, extra %r" %
      (sorted(want_merges - got_merges)[:5], sorted(got_merges - want_merges)[:5]))

# Cells: value, pattern, look.
numbers = patterns = 0
for p in pages:
    for c in p["cells"]:
        col, row = p["first_col"] + c["col"], p["first_row"] + c["row"]
        cell = ws.cell(row=row, column=col)
        where = "%s (%r)" % (cell.coordinate, c["text"])
        if c["is_number"]:
            numbers += 1
            check(isinstance(cell.value, (int, float)) and abs(cell.value - c["value"]) <= 1e-12 * max(1, abs(c["value"])),
                  "%s holds %r, not the number %r" % (where, cell.value, c["value"]))
            check(cell.number_format == c["format"], "%s pattern %r, not %r" % (where, cell.number_format, c["format"]))
            check(cell.alignment.horizontal == "right", "%s not right-aligned" % where)
            patterns += c["format"] in ("0", "0.##", "0.0E+0")
        else:
            check(cell.value == (c["text"] or None), "%s holds %r" % (where, cell.value))
            check(cell.alignment.horizontal in (None, "general"), "%s aligned %r" % (where, cell.alignment.horizontal))
        fill = argb(c["color"]) if c["has_color"] else "FFE6EFF5" if c["header"] else "FFFFFFFF"
        span = max(c["span"], 1)
        for k in range(span):
            ref = "%s%d" % (openpyxl.utils.get_column_letter(col + k), row)
            w = "%s of %s" % (ref, where)
            st = style_of(ref)
            if st is None:
                check(False, "%s has no cell" % w)
                continue
            check(st["fill"] == fill, "%s fill %r, not %r" % (w, st["fill"], fill))
            check(st["size"] == (8 if c["span"] == 1 else 9), "%s font size %r" % (w, st["size"]))
            check(st["bold"] == (c["header"] and not c["has_color"]), "%s bold %r" % (w, st["bold"]))
            check(st["color"] == "FF122B3E", "%s font colour %r" % (w, st["color"]))
            check(st["wrap"], "%s does not wrap" % w)
            check(st["top"] and st["bottom"], "%s lacks top or bottom border" % w)
            check(st["left"] == (k == 0), "%s left border %r" % (w, st["left"]))
            check(st["right"] == (k == span - 1), "%s right border %r" % (w, st["right"]))
            if c["is_number"]:
                check(st["format"] == c["format"], "%s pattern %r" % (w, st["format"]))
                check(st["horizontal"] == "right", "%s aligned %r" % (w, st["horizontal"]))
check(numbers > 100, "only %d number cells" % numbers)
check(patterns >= 10, "the integer, short and exponent patterns appear %d times" % patterns)

# Pictures as openpyxl sees them (it keeps them only with PIL).
check(len(ws._images) == 9, "openpyxl sees %d pictures" % len(ws._images))
for img, (p, s) in zip(ws._images, sketches):
    a = img.anchor
    check(a._from.col == p["first_col"] + s["col"] - 1 and a._from.row == p["first_row"] + s["row"] - 1,
          "picture %r anchored at column %d, row %d" % (s["title"], a._from.col, a._from.row))

# The anchors in the drawing part, in the sketches' order.
rel_target = dict(re.findall(r'Id="([^"]+)"[^>]*Target="([^"]+)"', rels))
anchors = re.findall(r"<xdr:twoCellAnchor[^>]*>(.*?)</xdr:twoCellAnchor>", drawing, re.S)
check(len(anchors) == 9, "%d anchors in the drawing" % len(anchors))


def marker(xml, name):
    m = re.search(r"<xdr:%s><xdr:col>(\d+)</xdr:col><xdr:colOff>(\d+)</xdr:colOff><xdr:row>(\d+)</xdr:row>"
                  r"<xdr:rowOff>(\d+)</xdr:rowOff></xdr:%s>" % (name, name), xml)
    return tuple(int(v) for v in m.groups()) if m else None


for xml, (p, s) in zip(anchors, sketches):
    px = pad_x(s["colspan"])
    w, h = s["colspan"] * 53 - 2 * px, s["rowspan"] * 36 - 24
    col, row = p["first_col"] + s["col"], p["first_row"] + s["row"]
    what = "picture %r at %d/%d" % (s["title"], col, row)
    check(marker(xml, "from") == (col - 1, px * EMU, row - 1, 12 * EMU),
          "%s starts at %r" % (what, marker(xml, "from")))
    check(marker(xml, "to") == (col + s["colspan"] - 2, (53 - px) * EMU, row + s["rowspan"] - 2, 24 * EMU),
          "%s ends at %r" % (what, marker(xml, "to")))
    ext = re.search(r'<a:ext cx="(\d+)" cy="(\d+)"/>', xml)
    check(ext and (int(ext.group(1)), int(ext.group(2))) == (w * EMU, h * EMU), "%s size %r" % (what, ext and ext.groups()))
    name = re.search(r'<xdr:cNvPr id="\d+" name="([^"]*)"', xml)
    check(name and name.group(1) == s["title"], "%s named %r" % (what, name and name.group(1)))
    embed = re.search(r'r:embed="([^"]+)"', xml)
    target = rel_target.get(embed.group(1), "") if embed else ""
    png = media.get("xl/" + target.replace("../", ""), b"")
    check(png[:8] == b"\x89PNG\r\n\x1a\n", "%s has no PNG (%r)" % (what, target))
    if len(png) >= 24:
        pw, ph = struct.unpack(">II", png[16:24])
        check((pw, ph) == (3 * w, 3 * h), "%s drawn at %dx%d, not three times %dx%d" % (what, pw, ph, w, h))

if failures:
    print("\n".join(failures[:40]))
    print("%d failures" % len(failures))
    sys.exit(1)
print("passport sheet ok")
