/*
 * Turns an export workbook held in memory into the bytes of an XLSX package, a zip of XML parts
 * written by hand, and saves them. The saving call builds the package, which writes the sheets one
 * by one and collects their relationships, content types and print areas on the way. One style
 * table is shared by the sheets: a cell is reduced to an index into it while its sheet is written,
 * so the styles part has to come after the last sheet. Rows and columns are 1-based here, and the
 * sheets' ColCount and RowCount are one past the last one used. Braces and pictures go into a
 * separate drawing part per sheet, whose positions are computed from the same row heights as the
 * sheet part.
 */
#include "export/xlsx_writer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/ooxml.h"
#include "base/text.h"
#include "base/zip_archive.h"
#include "drawing/colors.h"

namespace korv::exportx {

using base::Format;

namespace {

using base::ooxml::kNsMain;
using base::ooxml::kNsRel;
using base::ooxml::kNsTypes;
using base::ooxml::kXmlHead;
using base::ooxml::Relationship;
using base::ooxml::RelationshipsPart;
constexpr const char* kNsXdr = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
constexpr const char* kNsA = "http://schemas.openxmlformats.org/drawingml/2006/main";
// Drawing parts measure in EMU, 914400 to the inch: 9525 per pixel at 96 pixels to the inch and
// 12700 per point at 72.
constexpr std::int64_t kEmuPerPixel = 9525;
constexpr double kEmuPerPoint = 12700;

std::int64_t RoundI(double v) { return static_cast<std::int64_t>(std::llround(v)); }

// Anchor cells count from 0 while the sheet model counts from 1, hence the subtraction: column 3
// is written as 2. The offsets are already in EMU and pass through unchanged.
std::string Marker(const char* name, std::int64_t col, std::int64_t col_off, std::int64_t row, std::int64_t row_off) {
    return Format("<xdr:%s><xdr:col>%d</xdr:col><xdr:colOff>%d</xdr:colOff><xdr:row>%d</xdr:row><xdr:rowOff>%d</"
                  "xdr:rowOff></xdr:%s>",
                  {name, col - 1, col_off, row - 1, row_off, name});
}

// Decides both whether a sheet part refers to a drawing and whether the drawing part is put into
// the package. The two must agree, or the reference rId1 would point at nothing.
bool SheetHasDrawing(const TExportSheet& s, bool draw_braces) {
    return (draw_braces && !s.Braces.empty()) || !s.Images.empty();
}

}  // namespace

// Goes through FindOrAppend so that the index map knows the initial fragments too. Their order
// fixes their ids, starting at 0.
TXlsxFragmentList::TXlsxFragmentList(std::initializer_list<std::string> initial) {
    for (const auto& f : initial) FindOrAppend(f);
}

// The candidate index is the size before appending, which is the position a new fragment will
// take. A known fragment keeps its first index and the list stays as it is. Callers write the
// result into the XML as an id, so entries must not be reordered or removed.
int TXlsxFragmentList::FindOrAppend(const std::string& fragment) {
    auto [it, added] = index_.try_emplace(fragment, static_cast<int>(items_.size()));
    if (added) items_.push_back(fragment);
    return it->second;
}

// Entry 0 of each list is the default that other parts of the file rely on: fill id 0 stands for
// no fill, and cell format 0 applies to cells without a style. Spreadsheet programs reserve fills
// 0 and 1 for "none" and "gray125", so the first solid fill must get id 2.
TXlsxStyles::TXlsxStyles()
    : fonts{"<font><sz val=\"9\"/><color rgb=\"FF000000\"/><name val=\"Tahoma\"/></font>"},
      fills{"<fill><patternFill patternType=\"none\"/></fill>", "<fill><patternFill patternType=\"gray125\"/></fill>"},
      borders{"<border><left/><right/><top/><bottom/><diagonal/></border>"},
      cell_formats{"<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"} {}

// Makes text fit for element content and for attributes in double quotes; apostrophes are left
// alone, so the result must not go into an attribute in single quotes.
std::string XmlEscape(const std::string& text) {
    // Invalid UTF-8 would make the whole part unreadable; such text comes
    // from legacy data and is decoded as the legacy code page.
    std::string valid = base::LegacyTextToUTF8(text);
    std::string out;
    out.reserve(valid.size() + 16);
    for (std::size_t i = 0; i < valid.size(); ++i) {
        char ch = valid[i];
        auto b = static_cast<unsigned char>(ch);
        // XML 1.0 has no way to write these control characters, not even as escapes, so they are
        // dropped. Tab (9), line feed (10) and carriage return (13) stay.
        if (b <= 8 || b == 11 || b == 12 || (b >= 14 && b <= 31)) continue;
        // U+FFFE and U+FFFF are valid UTF-8 but not XML characters: a part
        // holding them is refused by spreadsheet programs.
        if (b == 0xEF && i + 2 < valid.size() && static_cast<unsigned char>(valid[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(valid[i + 2]) == 0xBE || static_cast<unsigned char>(valid[i + 2]) == 0xBF)) {
            // Together with the loop's own increment this passes all three bytes of the character.
            i += 2;
            continue;
        }
        switch (ch) {
            case '"': out += "&quot;"; break;
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += ch;
        }
    }
    return out;
}

// Counts in base 26 without a zero digit, which is why n is lowered before each division. For 28:
// n becomes 27, 27 % 26 = 1 gives B, then 27 / 26 = 1 becomes 0 and gives A in front, so the
// result is AB. Zero or a negative column gives an empty string.
std::string ColumnLetters(std::int32_t column) {
    std::string out;
    std::int64_t n = column;
    while (n > 0) {
        --n;
        out.insert(out.begin(), static_cast<char>('A' + n % 26));
        n /= 26;
    }
    return out;
}

std::string CellRef(std::int32_t column, std::int32_t row) { return ColumnLetters(column) + std::to_string(row); }

// The leading FF is the alpha byte, fully opaque. A resolved colour of 0x1A2B3C becomes FF1A2B3C.
std::string XlsxArgbColor(TExportColor color) {
    // The other system form (high byte 0x80) names the same table index.
    if ((color & 0xFF000000u) == 0x80000000u) color = drawing::kSystemColorFlag | (color & 0xFF);
    std::uint32_t rgb = drawing::ColorToRgb(color);  // system colours resolved
    return Format("FF%02X%02X%02X", {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                                     static_cast<int>(rgb & 0xFF)});
}

// Fifteen significant digits and a point as decimal sign, since the file format knows no decimal
// comma.
std::string XlsxFloatText(double value) { return base::FormatGeneral(value, 15, '.'); }

// The usual ratio is 0.75 points per pixel, so 20 pixels give 15 points. The listed heights
// deviate slightly: 22 pixels give 16.3 instead of 16.5, the same value as the default row height
// in WriteSheetXml. Brace positions use this function as well, so a changed height moves rows and
// braces together.
double RowHeightPoints(std::int32_t px) {
    switch (px) {
        case 3: return 2.2;
        case 15: return 11.05;
        case 22: return 16.3;
        case 100: return 74.15;
        default: return px * 0.75;
    }
}

// Column widths are in characters, here of 7 pixels, rounded to 1/256 of a character. For 64
// pixels: 64 * 256 / 7 = 2340.57, rounded to 2341, and 2341 / 256 = 9.14453125. Widths below one
// pixel count as one.
double PixelsToExcelWidth(std::int32_t px) {
    return static_cast<double>(RoundI(std::max(px, 1) * 256.0 / 7)) / 256;
}

// Gives a name that spreadsheet programs accept: forbidden characters become hyphens, the length
// is held to 31 characters, and a name already in taken gets a number. The caller has to add each
// result to taken, otherwise later duplicates go unnoticed.
std::string XlsxSheetName(const std::string& name, int n, const std::vector<std::string>& taken) {
    std::string s = base::LegacyTextToUTF8(name);
    for (char& c : s)
        if (c == '/' || c == '\\' || c == ':' || c == '?' || c == '*' || c == '[' || c == ']') c = '-';
    // A name may not begin or end with an apostrophe.
    if (!s.empty() && s.front() == '\'') s.front() = '-';
    if (!s.empty() && s.back() == '\'') s.back() = '-';
    // Cuts by characters, not bytes: each step takes one lead byte and the continuation bytes
    // (10xxxxxx) after it, so a UTF-8 sequence is not split. Text shorter than the limit comes
    // back whole.
    auto cut = [](const std::string& t, std::size_t chars) {
        std::size_t i = 0, count = 0;
        while (i < t.size() && count < chars) {
            ++i;
            while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) ++i;
            ++count;
        }
        return t.substr(0, i);
    };
    s = cut(s, 31);
    // Here n is the sheet's 1-based number in the workbook.
    if (s.empty()) s = "Sheet" + std::to_string(n);
    // Spreadsheet programs treat names that differ only in case as the same name.
    auto used = [&](const std::string& candidate) {
        for (const auto& t : taken)
            if (base::SameTextIgnoreCase(t, candidate)) return true;
        return false;
    };
    if (!used(s)) return s;
    // The suffix must fit into the 31 characters too: " (2)" takes 4 and leaves 27 for the name, "
    // (10)" leaves 26. Each try cuts from s again, so suffixes do not pile up. The loop ends
    // because taken is finite and every k gives a different suffix.
    for (int k = 2;; ++k) {
        std::string suffix = " (" + std::to_string(k) + ")";
        std::string candidate = cut(s, 31 - suffix.size()) + suffix;
        if (!used(candidate)) return candidate;
    }
}

// Returns the index of the cell's format in cellXfs, adding what is missing. The fill is passed
// separately because the caller resolves it for the cell's position. The property key is looked up
// first, so XML is built once per distinct combination and not once per cell.
std::int32_t AddXlsxStyle(TXlsxStyles& styles, const TExportCell& cell, TExportColor fill) {
    std::string key;
    key.reserve(48 + cell.NumberFormat.size());
    for (std::int64_t v : {static_cast<std::int64_t>(cell.FontStyle), static_cast<std::int64_t>(cell.FontSize),
                           static_cast<std::int64_t>(cell.FontColor), static_cast<std::int64_t>(fill),
                           static_cast<std::int64_t>(cell.Borders), static_cast<std::int64_t>(cell.HorzAlign),
                           static_cast<std::int64_t>(cell.TextRotation), static_cast<std::int64_t>(cell.WrapText)}) {
        // Each value takes exactly 8 bytes, so the fields cannot run into each other, and the
        // number format, the one part of varying length, comes last. A new cell property that
        // affects the format has to join this key, or cells differing only in it would share a
        // style.
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    key += cell.NumberFormat;
    auto cached = styles.by_properties.find(key);
    if (cached != styles.by_properties.end()) return cached->second;
    std::string font = "<font>";
    if (cell.FontStyle & kFontBold) font += "<b/>";
    if (cell.FontStyle & kFontItalic) font += "<i/>";
    font += Format("<sz val=\"%d\"/><color rgb=\"%s\"/><name val=\"Tahoma\"/></font>",
                   {cell.FontSize, XlsxArgbColor(cell.FontColor)});
    int font_id = styles.fonts.FindOrAppend(font);
    // Without a colour the cell keeps fill 0, the "none" pattern.
    int fill_id = 0;
    if (fill != kNoColor)
        fill_id = styles.fills.FindOrAppend(
            "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" + XlsxArgbColor(fill) +
                              "\"/><bgColor indexed=\"64\"/></patternFill></fill>");
    // The schema fixes the order left, right, top, bottom, diagonal. Absent sides are written as
    // empty elements, so equal borders give equal text and share one entry.
    std::string border = "<border>";
    auto side = [&](const char* n, std::uint8_t bit) {
        if (cell.Borders & bit)
            border += std::string("<") + n + " style=\"thin\"><color rgb=\"FF000000\"/></" + n + ">";
        else
            border += std::string("<") + n + "/>";
    };
    side("left", kBorderLeft);
    side("right", kBorderRight);
    side("top", kBorderTop);
    side("bottom", kBorderBottom);
    border += "<diagonal/></border>";
    int border_id = styles.borders.FindOrAppend(border);
    // Ids below 164 belong to the built-in number formats, and 0 is General. The first custom
    // format gets 164, the next 165; WriteStylesXml must add the same base.
    int num_id = cell.NumberFormat.empty() ? 0 : 164 + styles.number_formats.FindOrAppend(cell.NumberFormat);
    // With "general" the program aligns by content: numbers to the right, text to the left.
    // Rotated text is centred whatever the cell asks for.
    const char* horz = cell.HorzAlign == 1 ? "right" : cell.HorzAlign == 2 ? "center" : "general";
    if (cell.TextRotation != 0) horz = "center";
    std::string xf = Format(
        "<xf numFmtId=\"%d\" fontId=\"%d\" fillId=\"%d\" borderId=\"%d\" xfId=\"0\" applyNumberFormat=\"1\" "
        "applyFont=\"1\" applyFill=\"1\" applyBorder=\"1\" applyAlignment=\"1\"><alignment horizontal=\"%s\" "
        "vertical=\"center\" textRotation=\"%d\" wrapText=\"%s\"/></xf>",
        {num_id, font_id, fill_id, border_id, horz, cell.TextRotation, cell.WrapText ? "1" : "0"});
    // Different keys can end in the same format: two rotated cells that differ only in HorzAlign
    // yield identical XML and so one index.
    std::int32_t index = styles.cell_formats.FindOrAppend(xf);
    styles.by_properties.emplace(std::move(key), index);
    return index;
}

// Writes the collected tables in list order, because an entry's position is the id the formats
// refer to. Formats added after this call would be missing from the part.
std::string WriteStylesXml(const TXlsxStyles& styles) {
    std::string out = std::string("<styleSheet xmlns=\"") + kNsMain + "\">";
    std::string nf;
    for (std::size_t i = 0; i < styles.number_formats.size(); ++i)
        nf += Format("<numFmt numFmtId=\"%d\" formatCode=\"%s\"/>",
                     {static_cast<int>(164 + i), XmlEscape(styles.number_formats.items()[i])});
    auto joined = [](const TXlsxFragmentList& list) {
        std::string s;
        for (const auto& f : list.items()) s += f + "\n";
        return s;
    };
    out += Format("<numFmts count=\"%d\">%s</numFmts><fonts count=\"%d\">%s</fonts><fills count=\"%d\">%s</fills>"
                  "<borders count=\"%d\">%s</borders>",
                  {styles.number_formats.size(), nf, styles.fonts.size(), joined(styles.fonts), styles.fills.size(),
                   joined(styles.fills), styles.borders.size(), joined(styles.borders)});
    // The single base format that xfId="0" in every cell format points to, and which the Normal
    // style names.
    out += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
    out += Format("<cellXfs count=\"%d\">%s</cellXfs>", {styles.cell_formats.size(), joined(styles.cell_formats)});
    out += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles></styleSheet>";
    return out;
}

// Writes one worksheet part and adds its cell styles to the shared table. The schema prescribes
// the order of the blocks: columns, data, merges, margins, page setup, breaks, drawing. A program
// may refuse the file if they are moved.
std::string WriteSheetXml(const TExportSheet& sheet, TXlsxStyles& styles, bool draw_braces) {
    std::string out;
    out.reserve(64 * sheet.Cells.size() + 1024);
    out += std::string("<worksheet xmlns=\"") + kNsMain + "\" xmlns:r=\"" + kNsRel + "\">";
    out += "<sheetViews><sheetView showGridLines=\"0\" workbookViewId=\"0\"/></sheetViews>";
    out += "<sheetFormatPr defaultRowHeight=\"16.3\"/>";
    // An empty cols element is not allowed; a sheet without content
    // columns has none.
    if (sheet.ColCount > 1) {
        out += "<cols>";
        for (std::int32_t c = 1; c < sheet.ColCount; ++c)
            out += Format("<col min=\"%d\" max=\"%d\" width=\"%s\" customWidth=\"1\"%s/>",
                          {c, c, XlsxFloatText(PixelsToExcelWidth(sheet.GetColumnWidth(c))),
                           sheet.IsColumnHidden(c) ? " hidden=\"1\"" : ""});
        out += "</cols>";
    }
    out += "<sheetData>";
    // Sorting groups the keys by row, which lets the single cursor k walk them once alongside the
    // row loop.
    std::vector<std::int64_t> keys = sheet.GetCellKeys();
    std::sort(keys.begin(), keys.end());
    std::size_t k = 0;
    // Every row gets an element even without cells, so that its height is kept. Keys of rows
    // before 1 are skipped, and those at or past RowCount are not reached.
    for (std::int32_t r = 1; r < sheet.RowCount; ++r) {
        while (k < keys.size() && ExportKeyRow(keys[k]) < r) ++k;
        out += Format("<row r=\"%d\" ht=\"%s\" customHeight=\"1\">", {r, XlsxFloatText(RowHeightPoints(sheet.GetRowHeight(r)))});
        for (; k < keys.size() && ExportKeyRow(keys[k]) == r; ++k) {
            std::int32_t c = ExportKeyCol(keys[k]);
            // Cells outside the column range are dropped; the loop still moves k on.
            if (c < 1 || c >= sheet.ColCount) continue;
            const TExportCell& cell = *sheet.Cells.at(keys[k]);
            out += Format("<c r=\"%s\" s=\"%d\"", {CellRef(c, r), AddXlsxStyle(styles, cell, sheet.GetCellFillColor(c, r, draw_braces))});
            TMergeRange range;
            // A cell covered by a merge is written without content unless it is the top left one.
            // It still carries its style, so the borders along the merged area remain.
            if (sheet.FindMergeSpan(c, r, range) && !(range.Left == c && range.Top == r)) {
                out += "/>";
            } else if ((cell.Kind == ckNumber || cell.Kind == ckDate) && std::isfinite(cell.Value)) {
                // Dates are stored as plain numbers as well; the number format in the style makes
                // them look like dates. NaN and infinities have no valid form here and fall
                // through to the cell's text.
                out += "><v>" + XlsxFloatText(cell.Value) + "</v></c>";
            } else if (!cell.Text.empty()) {
                // The text stands in the cell itself, so the package needs no shared string table.
                // xml:space keeps leading and trailing blanks.
                out += " t=\"inlineStr\"><is><t xml:space=\"preserve\">" + XmlEscape(cell.Text) + "</t></is></c>";
            } else {
                out += "/>";
            }
        }
        out += "</row>";
    }
    out += "</sheetData>";
    if (!sheet.Merges.empty()) {
        out += Format("<mergeCells count=\"%d\">", {sheet.Merges.size()});
        // Right and Bottom are exclusive: Left 2, Top 3, Right 5, Bottom 4 gives B3:D3.
        for (const auto& m : sheet.Merges)
            out += "<mergeCell ref=\"" + CellRef(m.Left, m.Top) + ":" + CellRef(m.Right - 1, m.Bottom - 1) + "\"/>";
        out += "</mergeCells>";
    }
    // A scale of 0 or less means the sheet has no print setup, and its page breaks are left out
    // with it. Paper size 9 is A4. The scale is held between 10 and 100 percent, so 5 is written
    // as 10.
    if (sheet.PrintScale > 0) {
        out += "<pageMargins left=\"0.4\" right=\"0.4\" top=\"0.5\" bottom=\"0.5\" header=\"0.2\" footer=\"0.2\"/>";
        out += Format("<pageSetup paperSize=\"9\" orientation=\"portrait\" scale=\"%d\"/>",
                      {std::clamp(sheet.PrintScale, 10, 100)});
        if (!sheet.RowBreaks.empty()) {
            // A break lies after the row named by its id: id 10 makes row 11 start a new page. The
            // max value is the last column counted from 0; for column breaks below it is the last
            // row.
            out += Format("<rowBreaks count=\"%d\" manualBreakCount=\"%d\">", {sheet.RowBreaks.size(), sheet.RowBreaks.size()});
            for (std::int32_t b : sheet.RowBreaks) out += Format("<brk id=\"%d\" min=\"0\" max=\"16383\" man=\"1\"/>", {b});
            out += "</rowBreaks>";
        }
        if (!sheet.ColumnBreaks.empty()) {
            out += Format("<colBreaks count=\"%d\" manualBreakCount=\"%d\">",
                          {sheet.ColumnBreaks.size(), sheet.ColumnBreaks.size()});
            for (std::int32_t b : sheet.ColumnBreaks)
                out += Format("<brk id=\"%d\" min=\"0\" max=\"1048575\" man=\"1\"/>", {b});
            out += "</colBreaks>";
        }
    }
    if (SheetHasDrawing(sheet, draw_braces)) out += "<drawing r:id=\"rId1\"/>";
    out += "</worksheet>";
    return out;
}

// Writes the braces as shapes and the pictures as references to media files. Picture i uses the
// relationship rIdImage followed by i + 1, which BuildWorkbookXlsx has to define under the same
// number.
std::string WriteDrawingXml(const TExportSheet& sheet, bool draw_braces) {
    std::string out = std::string("<xdr:wsDr xmlns:xdr=\"") + kNsXdr + "\" xmlns:a=\"" + kNsA + "\" xmlns:r=\"" + kNsRel + "\">";
    auto h = [&](std::int32_t row) { return RowHeightPoints(sheet.GetRowHeight(row)); };
    if (draw_braces) {
        for (std::size_t i = 0; i < sheet.Braces.size(); ++i) {
            const TMutualBrace& b = sheet.Braces[i];
            // H is the height of all the brace's rows and A that of the rows above its tip, both
            // in points. A stays 0 if the tip row lies outside the brace.
            double H = 0, A = 0;
            for (std::int32_t r = b.FirstRow; r <= b.LastRow; ++r) H += h(r);
            if (b.TipRow >= b.FirstRow && b.TipRow <= b.LastRow)
                for (std::int32_t r = b.FirstRow; r < b.TipRow; ++r) A += h(r);
            // The tip's position as a share of the shape's height, in 1/100000. With three rows of
            // 15 points and the tip in the second, H = 45 and A = 15: (15 * 0.335 + 15) * 100000 /
            // 45 = 44500, a little above the middle. The lower bound of 1 avoids dividing by zero
            // for a brace without rows.
            std::int64_t adj = RoundI((h(b.TipRow) * 0.335 + A) * 100000 / std::max(H, 1.0));
            adj = std::clamp<std::int64_t>(adj, 0, 100000);
            // The brace fills column Col + 1 and reaches a little into Col + 2: with 64 pixels
            // there, 64 * 0.13671875 = 8.75, rounded to 9. At least one pixel keeps the end offset
            // above zero.
            std::int64_t w = std::max<std::int64_t>(RoundI(sheet.GetColumnWidth(b.Col + 2) * 0.13671875), 1);
            std::int64_t to_col_off = w * kEmuPerPixel;
            std::int64_t to_row_off = static_cast<std::int64_t>(sheet.GetRowHeight(b.LastRow)) * kEmuPerPixel;
            // The shape's own frame repeats in absolute EMU what the anchor says in cells: x is
            // the left edge of column Col + 1, with hidden columns adding nothing, and y the top
            // of FirstRow.
            std::int64_t x = 0, y = 0;
            for (std::int32_t c = 1; c <= b.Col; ++c)
                if (!sheet.IsColumnHidden(c)) x += sheet.GetColumnWidth(c) * kEmuPerPixel;
            for (std::int32_t r = 1; r < b.FirstRow; ++r) y += RoundI(h(r) * kEmuPerPoint);
            std::int64_t cx = sheet.GetColumnWidth(b.Col + 1) * kEmuPerPixel + to_col_off;
            // The last row is taken out in points and put back as to_row_off, so the height ends
            // where the "to" marker does.
            std::int64_t cy = RoundI((H - h(b.LastRow)) * kEmuPerPoint) + to_row_off;
            out += "<xdr:twoCellAnchor>";
            out += Marker("from", b.Col + 1, 0, b.FirstRow, 0);
            out += Marker("to", b.Col + 2, to_col_off, b.LastRow, to_row_off);
            out += Format(
                "<xdr:sp><xdr:nvSpPr><xdr:cNvPr id=\"%d\" name=\"LeftBrace_%d_%d_col%d\"/><xdr:cNvSpPr/></xdr:nvSpPr>"
                "<xdr:spPr><a:xfrm><a:off x=\"%d\" y=\"%d\"/><a:ext cx=\"%d\" cy=\"%d\"/></a:xfrm><a:prstGeom "
                "prst=\"leftBrace\"><a:avLst><a:gd name=\"adj1\" fmla=\"val 138889\"/><a:gd name=\"adj2\" fmla=\"val "
                "%d\"/></a:avLst></a:prstGeom><a:noFill/><a:ln w=\"9525\" cap=\"flat\" cmpd=\"sng\" "
                "algn=\"ctr\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln></xdr:spPr></xdr:sp>"
                "<xdr:clientData/></xdr:twoCellAnchor>",
                {static_cast<long long>(i + 1), b.FirstRow, b.LastRow, b.Col, x, y, cx, cy, adj});
        }
    }
    for (std::size_t i = 0; i < sheet.Images.size(); ++i) {
        const TExportImage& img = sheet.Images[i];
        std::int64_t cx = img.Width * kEmuPerPixel, cy = img.Height * kEmuPerPixel;
        // A picture with both spans is fitted into its cells; any other sits at the corner of its
        // cell in its own pixel size.
        bool two = img.ColSpan > 0 && img.RowSpan > 0;
        if (two) {
            std::int32_t last_col = img.Col + img.ColSpan - 1, last_row = img.Row + img.RowSpan - 1;
            out += "<xdr:twoCellAnchor editAs=\"twoCell\">";
            out += Marker("from", img.Col, img.OffsetX * kEmuPerPixel, img.Row, img.OffsetY * kEmuPerPixel);
            // The offset serves as a margin on both sides: a last column of 80 pixels with OffsetX
            // 5 ends the picture at 75. At least one pixel remains if the offset exceeds the cell.
            out += Marker("to", last_col, std::max(sheet.GetColumnWidth(last_col) - img.OffsetX, 1) * kEmuPerPixel,
                          last_row, std::max(sheet.GetRowHeight(last_row) - img.OffsetY, 1) * kEmuPerPixel);
        } else {
            out += "<xdr:oneCellAnchor>";
            out += Marker("from", img.Col, 0, img.Row, 0);
            out += Format("<xdr:ext cx=\"%d\" cy=\"%d\"/>", {cx, cy});
        }
        // Shape ids must be unique within a drawing, so pictures are numbered after the braces:
        // with 2 braces the first picture gets id 3. Braces that are not drawn still count, which
        // merely leaves a gap.
        out += Format(
            "<xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"%d\" name=\"%s\"/><xdr:cNvPicPr><a:picLocks "
            "noChangeAspect=\"1\"/></xdr:cNvPicPr></xdr:nvPicPr><xdr:blipFill><a:blip r:embed=\"rIdImage%d\"/>"
            "<a:stretch><a:fillRect/></a:stretch></xdr:blipFill><xdr:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext "
            "cx=\"%d\" cy=\"%d\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></xdr:spPr></xdr:pic>",
            {static_cast<long long>(sheet.Braces.size() + i + 1), XmlEscape(img.Name), static_cast<long long>(i + 1), cx, cy});
        out += "<xdr:clientData/>";
        out += two ? "</xdr:twoCellAnchor>" : "</xdr:oneCellAnchor>";
    }
    out += "</xdr:wsDr>";
    return out;
}

// Assembles the package in memory and returns its bytes. The replacement sheets are borrowed for
// the call and stand in for workbook sheets at fixed places; a null pointer keeps the workbook's
// own sheet.
std::string BuildWorkbookXlsx(const TExportWorkbook& workbook, int sheet_count, bool draw_braces,
                              const TExportSheet* replacement3, const TExportSheet* replacement_last) {
    sheet_count = std::clamp(sheet_count, 0, static_cast<int>(workbook.Sheets.size()));
    TXlsxStyles styles;
    base::ZipBuilder zip("XLSX");
    std::string sheets_xml, workbook_rels = Relationship("rIdStyles", "styles", "styles.xml");
    std::string overrides, defined_names;
    std::vector<std::string> names;
    bool any_picture = false;
    for (int n = 1; n <= sheet_count; ++n) {
        int idx = n - 1;
        const TExportSheet* sheet = workbook.Sheets[static_cast<std::size_t>(idx)].get();
        // The places count from 0: replacement3 takes the fourth sheet; replacement_last takes the
        // second of exactly two sheets, otherwise the fifth. With three sheets neither is used.
        if (idx == 3 && replacement3) sheet = replacement3;
        if (replacement_last && ((sheet_count == 2 && idx == 1) || (sheet_count != 2 && idx == 4))) sheet = replacement_last;
        // The format allows 16384 columns and 1048576 rows. The counts are one past the last, so
        // the limits are one higher and the message subtracts 1.
        if (sheet->ColCount > 16385 || sheet->RowCount > 1048577)
            throw base::ERangeError(Format("XLSX: %s (%d × %d)", {sheet->Name, sheet->ColCount - 1, sheet->RowCount - 1}));
        std::string name = XlsxSheetName(sheet->Name, n, names);
        names.push_back(name);
        std::string ns = std::to_string(n);
        sheets_xml += "<sheet name=\"" + XmlEscape(name) + "\" sheetId=\"" + ns + "\" r:id=\"rId" + ns + "\"/>";
        workbook_rels += Relationship("rId" + ns, "worksheet", "worksheets/sheet" + ns + ".xml");
        overrides += "<Override PartName=\"/xl/worksheets/sheet" + ns +
                     ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        if (sheet->PrintScale > 0) {
            // Inside a quoted sheet name an apostrophe is doubled. With ColCount 6 and RowCount
            // 41, a sheet named Plan gets the area 'Plan'!$A$1:$E$40.
            std::string quoted;
            for (char c : name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
            std::string area = "'" + quoted + "'!$A$1:$" + ColumnLetters(sheet->ColCount - 1) + "$" +
                               std::to_string(sheet->RowCount - 1);
            // localSheetId is the sheet's position counted from 0, hence idx and not the 1-based n
            // used in part names.
            defined_names += Format("<definedName name=\"_xlnm.Print_Area\" localSheetId=\"%d\">%s</definedName>",
                                    {idx, XmlEscape(area)});
        }
        zip.Add("xl/worksheets/sheet" + ns + ".xml", kXmlHead + WriteSheetXml(*sheet, styles, draw_braces));
        if (SheetHasDrawing(*sheet, draw_braces)) {
            overrides += "<Override PartName=\"/xl/drawings/drawing" + ns +
                         ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\"/>";
            zip.Add("xl/drawings/drawing" + ns + ".xml", kXmlHead + WriteDrawingXml(*sheet, draw_braces));
            std::string drawing_rels;
            for (std::size_t j = 1; j <= sheet->Images.size(); ++j) {
                // The sheet number in the name keeps pictures of different sheets apart. Data is
                // stored as it is under a .png name, so it has to hold PNG bytes.
                std::string media = "sheet" + ns + "_image" + std::to_string(j) + ".png";
                zip.Add("xl/media/" + media, sheet->Images[j - 1].Data);
                drawing_rels += Relationship("rIdImage" + std::to_string(j), "image", "../media/" + media);
                any_picture = true;
            }
            // A drawing made of braces alone refers to no other part and needs no relationships.
            if (!sheet->Images.empty())
                zip.Add("xl/drawings/_rels/drawing" + ns + ".xml.rels", kXmlHead + RelationshipsPart(drawing_rels));
            zip.Add("xl/worksheets/_rels/sheet" + ns + ".xml.rels",
                    kXmlHead + RelationshipsPart(Relationship("rId1", "drawing", "../drawings/drawing" + ns + ".xml")));
        }
    }
    zip.Add("xl/styles.xml", kXmlHead + WriteStylesXml(styles));
    std::string wb = std::string("<workbook xmlns=\"") + kNsMain + "\" xmlns:r=\"" + kNsRel +
                     "\"><bookViews><workbookView/></bookViews><sheets>" + sheets_xml + "</sheets>";
    // Left out when no sheet has a print area, because an empty element is not allowed.
    if (!defined_names.empty()) wb += "<definedNames>" + defined_names + "</definedNames>";
    wb += "</workbook>";
    zip.Add("xl/workbook.xml", kXmlHead + wb);
    zip.Add("xl/_rels/workbook.xml.rels", kXmlHead + RelationshipsPart(workbook_rels));
    zip.Add("_rels/.rels", kXmlHead + RelationshipsPart(Relationship("rId1", "officeDocument", "xl/workbook.xml")));
    std::string types = std::string("<Types xmlns=\"") + kNsTypes +
                        "\"><Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                        "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>" +
                        overrides;
    if (any_picture) types += "<Default Extension=\"png\" ContentType=\"image/png\"/>";
    types += "</Types>";
    // Can be written only now that the overrides of all sheets and drawings are collected and it
    // is known whether a picture was stored.
    zip.Add("[Content_Types].xml", kXmlHead + types);
    return zip.Finish();
}

// The package is complete before the file is touched, so an exception while building, such as the
// range error for an oversized sheet, leaves an existing file as it was.
void SaveWorkbookXlsx(const std::string& file_name, const TExportWorkbook& workbook, int sheet_count,
                      bool draw_braces, const TExportSheet* replacement3, const TExportSheet* replacement_last) {
    std::string bytes = BuildWorkbookXlsx(workbook, sheet_count, draw_braces, replacement3, replacement_last);
    base::WriteFileAtomic(file_name, bytes);
}

}  // namespace korv::exportx
