/*
 * Turns a report and its view into an XLSX workbook or an RTF document and writes it to disk. Both
 * writers list the visible rows and columns from index 1 on, which leaves out the title row 0 and
 * the number column 0, and escape the cell text for their format. The sheet refers to cell styles
 * by index, so WriteXlsxSheetXml and WriteXlsxStylesXml have to change together. The save routines
 * build the whole content in memory before WriteReportFile runs, so a failure while building
 * leaves an existing file as it was.
 */
#include "forms/core/tat_report_export.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/ooxml.h"
#include "base/text.h"
#include "base/zip_archive.h"

namespace korv::forms {

namespace {

using base::ooxml::kNsMain;
using base::ooxml::kNsRel;
using base::ooxml::kNsTypes;
using base::ooxml::kXmlHead;
using base::ooxml::Relationship;
using base::ooxml::RelationshipsPart;

// Width of the RTF table in twips (10.5 inches), inside the A4 landscape
// page less its margins.
constexpr std::int64_t kRtfTableWidth = 15120;

// The code points of valid UTF-8 text.
std::vector<char32_t> CodePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length and its low bits start the value. For the bytes D1 8F the
        // length is 2, and (0x11 << 6) | 0x0F gives U+044F.
        int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        // The size check keeps a sequence cut off at the end from reading past the string.
        for (int k = 1; k < len && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// XML 1.0 does not allow these two code points, and the RTF writer drops them as well.
bool IsNonCharacter(char32_t cp) { return cp == 0xFFFE || cp == 0xFFFF; }

std::string ColumnWidthText(int column) {
    // Converts pixels to the character units of a column's width attribute: 100 px gives (100 - 5)
    // / 7, about 13.57. The decimal sign must be a point in the XML.
    return base::FormatGeneral((TATReportColumnWidth(column) - 5) / 7.0, 15, '.');
}

// S * 15120 / W to the nearest integer, halves to the even neighbour.
std::int64_t CellRight(std::int64_t running_px, std::int64_t total_px) {
    // Integer arithmetic keeps the result exact. With all twelve columns the total is 1020 px, and
    // the edge after 330 px is 4989600 / 1020 = 4891 rest 780; twice the rest exceeds 1020, so it
    // becomes 4892. The total must not be zero, which holds because the caller asks only while
    // going through visible columns.
    const std::int64_t num = running_px * kRtfTableWidth;
    std::int64_t q = num / total_px;
    const std::int64_t twice_rest = 2 * (num % total_px);
    if (twice_rest > total_px || (twice_rest == total_px && q % 2 != 0)) ++q;
    return q;
}

// The finished bytes under the target's name: over the old file in one
// rename when the target existed, else published so that a file which
// appeared meanwhile is never replaced.
void WriteReportFile(const std::string& path, const std::string& bytes, bool target_existed) {
    if (target_existed) {
        base::WriteFileAtomic(path, bytes);
        return;
    }
    base::TempFile temp = base::TempFile::Beside(path);
    // Gives the new file the mode an ordinary creation would: with umask 022 that is 0644.
    if (::fchmod(temp.fd(), 0666 & ~base::CurrentUmask()) != 0) {
        // errno is saved first because building the message may change it.
        const int err = errno;
        throw base::EInOutError("Cannot write " + temp.path() + ": " + base::OSErrorMessage(err), err);
    }
    temp.Write(bytes);
    temp.Close();
    // A false result means that the name has been taken in the meantime, which is reported as
    // EEXIST.
    if (!base::PublishNoReplace(temp.path(), path)) base::RaiseLastOSError(EEXIST);
    // Reached only once the file has its final name; on an error before this, the temporary object
    // still owns the file.
    temp.Release();
}

}  // namespace

std::string ReportXmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Conversion comes first because CodePoints expects valid UTF-8. Quotes are not escaped, so
    // the result suits element content but not attribute values.
    for (char32_t cp : CodePoints(base::LegacyTextToUTF8(text))) {
        switch (cp) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\t':
            case '\n':
            // Tab, LF and CR are the only control characters below 0x20 that XML 1.0 permits; the
            // default branch drops the others.
            case '\r': out += static_cast<char>(cp); break;
            default:
                if (cp < 0x20 || IsNonCharacter(cp)) break;
                base::AppendUtf8(out, cp);
        }
    }
    return out;
}

std::string RtfEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    auto unit = [&out](std::uint32_t u) {
        if (u == '\t') {
            // The blank ends the control word and is swallowed by the reader, so it does not show
            // up in the text.
            out += "\\tab ";
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u > 126) {
            out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(u))) + "?";
        } else if (u >= 32) {
            out += static_cast<char>(u);
        }
    };
    for (char32_t cp : CodePoints(base::LegacyTextToUTF8(text))) {
        if (IsNonCharacter(cp)) continue;
        // Code points above the 16-bit range become a surrogate pair: U+1F600 leaves 0xF600, which
        // gives D83D and DE00.
        if (cp >= 0x10000) {
            const std::uint32_t v = static_cast<std::uint32_t>(cp) - 0x10000;
            unit(0xD800 + (v >> 10));
            unit(0xDC00 + (v & 0x3FF));
        } else {
            unit(static_cast<std::uint32_t>(cp));
        }
    }
    return out;
}

// Writes sheetViews, cols and sheetData in the order the schema demands. Visible rows and columns
// are renumbered without gaps, so a cell's address in the sheet differs from its place in the
// report.
std::string WriteXlsxSheetXml(const TTATReport& report, const TTATReportView& view) {
    const std::vector<int> rows = TATReportVisibleRows(view, 1);
    const std::vector<int> columns = TATReportVisibleColumns(view, 1);
    std::string out;
    out.reserve(256 + rows.size() * columns.size() * 64);
    out += std::string("<worksheet xmlns=\"") + kNsMain + "\">";
    // Freezes the first sheet row. That is the header row 1, which none of the view builders
    // hides.
    out += "<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" "
           "activePane=\"bottomLeft\" state=\"frozen\"/></sheetView></sheetViews>";
    // A cols element needs at least one col, so it is left out when no column is visible.
    if (!columns.empty()) {
        out += "<cols>";
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            out += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"" + ColumnWidthText(columns[i]) +
                   "\" customWidth=\"1\"/>";
        }
        out += "</cols>";
    }
    out += "<sheetData>";
    for (std::size_t ri = 0; ri < rows.size(); ++ri) {
        const int row = rows[ri];
        const std::string r = std::to_string(ri + 1);
        out += "<row r=\"" + r + "\"";
        if (row == 1) out += " ht=\"30\" customHeight=\"1\"";
        out += ">";
        for (std::size_t ci = 0; ci < columns.size(); ++ci) {
            const int column = columns[ci];
            const TTATReportCell cell = TATReportCellAt(report, column, row);
            // Indices into cellXfs of WriteXlsxStylesXml: 1 is plain, 2 has four decimals, and
            // adding 2 gives the bold form of either. A bold real is thus 4, and the header row
            // takes 5 whatever its cells hold.
            int style = cell.Kind == trcFloat ? 2 : 1;
            if (TATReportCellIsBold(column, row)) style += 2;
            if (row == 1) style = 5;
            out += "<c r=\"";
            // One letter is enough: columns 1..12 give at most A..L.
            out += static_cast<char>('A' + ci);
            out += r + "\" s=\"" + std::to_string(style) + "\"";
            if (cell.Kind == trcInteger) {
                out += "><v>" + std::to_string(cell.IntValue) + "</v></c>";
            } else if (cell.Kind == trcFloat && std::isfinite(cell.Re)) {
                // 17 significant digits keep the double exactly; the cell style does the rounding
                // to four decimals on display.
                out += "><v>" + base::FormatGeneral(cell.Re, 17, '.') + "</v></c>";
            } else {
                out += " t=\"inlineStr\"><is><t xml:space=\"preserve\">" + ReportXmlEscape(TATReportCellText(cell)) +
                       "</t></is></c>";
            }
        }
        out += "</row>";
    }
    out += "</sheetData></worksheet>";
    return out;
}

std::string WriteXlsxStylesXml() {
    const std::string border = "<border><left style=\"thin\"><color rgb=\"FFD4D9DC\"/></left>"
                               "<right style=\"thin\"><color rgb=\"FFD4D9DC\"/></right>"
                               "<top style=\"thin\"><color rgb=\"FFD4D9DC\"/></top>"
                               "<bottom style=\"thin\"><color rgb=\"FFD4D9DC\"/></bottom><diagonal/></border>";
    // The position of each xf in cellXfs is the style number the sheet uses, so new ones belong at
    // the end and the count must follow. The first two fills are the ones Excel reserves, which is
    // why the header fill has index 2. Number format 164 is the first identifier free for custom
    // formats.
    return std::string("<styleSheet xmlns=\"") + kNsMain + "\">" +
           "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"0.0000\"/></numFmts>"
           "<fonts count=\"2\"><font><sz val=\"10\"/><name val=\"Tahoma\"/></font>"
           "<font><b/><sz val=\"10\"/><name val=\"Tahoma\"/></font></fonts>"
           "<fills count=\"3\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill>"
           "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFE6F0F4\"/><bgColor indexed=\"64\"/>"
           "</patternFill></fill></fills>"
           "<borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>" +
           border +
           "</borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"6\">"
           "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
           "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyBorder=\"1\"/>"
           "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyNumberFormat=\"1\" "
           "applyBorder=\"1\"/>"
           "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyFont=\"1\" applyBorder=\"1\"/>"
           "<xf numFmtId=\"164\" fontId=\"1\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyNumberFormat=\"1\" "
           "applyFont=\"1\" applyBorder=\"1\"/>"
           "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"2\" borderId=\"1\" xfId=\"0\" applyFont=\"1\" applyFill=\"1\" "
           "applyBorder=\"1\" applyAlignment=\"1\"><alignment vertical=\"center\" wrapText=\"1\"/></xf>"
           "</cellXfs>"
           "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
           "</styleSheet>";
}

std::string BuildTATReportXlsx(const TTATReport& report, const TTATReportView& view) {
    base::ZipBuilder zip("XLSX");
    zip.Add("[Content_Types].xml",
            kXmlHead + std::string("<Types xmlns=\"") + kNsTypes +
                "\"><Default Extension=\"rels\" "
                "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                "<Override PartName=\"/xl/workbook.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                "<Override PartName=\"/xl/styles.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>");
    zip.Add("_rels/.rels", kXmlHead + RelationshipsPart(Relationship("rId1", "officeDocument", "xl/workbook.xml")));
    // The sheet's rId1 is looked up in xl/_rels/workbook.xml.rels, not in the package's own
    // relationships, which use the same identifier for the workbook. Both ends have to match.
    zip.Add("xl/workbook.xml", kXmlHead + std::string("<workbook xmlns=\"") + kNsMain + "\" xmlns:r=\"" + kNsRel +
                                   "\"><bookViews><workbookView/></bookViews><sheets><sheet name=\"TAT\" "
                                   "sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    zip.Add("xl/_rels/workbook.xml.rels",
            kXmlHead + RelationshipsPart(Relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                                         Relationship("rId2", "styles", "styles.xml")));
    zip.Add("xl/styles.xml", kXmlHead + WriteXlsxStylesXml());
    // The sheet and styles functions return their root element without the XML head, so it is
    // added here.
    zip.Add("xl/worksheets/sheet1.xml", kXmlHead + WriteXlsxSheetXml(report, view));
    return zip.Finish();
}

std::string WriteRtfTable(const std::string& title, const TTATReport& report, const TTATReportView& view) {
    const std::vector<int> rows = TATReportVisibleRows(view, 1);
    const std::vector<int> columns = TATReportVisibleColumns(view, 1);
    // The sum covers visible columns only, so the table fills its full width however many are
    // hidden.
    std::int64_t total_px = 0;
    for (int c : columns) total_px += TATReportColumnWidth(c);
    // The margins leave 16838 - 2 * 720 = 15398 twips, enough for the 15120 of the table.
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0 Tahoma;}}"
                      "\\landscape\\paperw16838\\paperh11906\\margl720\\margr720\\margt720\\margb720";
    out += "\\pard\\qc\\f0\\fs22\\b " + RtfEscape(title) + "\\b0\\par";
    for (int row : rows) {
        out += "\\trowd\\trgaph75\\trleft0";
        // Marks the header row so that it is repeated at the top of each page.
        if (row == 1) out += "\\trhdr";
        std::int64_t running = 0;
        for (int c : columns) {
            // \cellx takes the right edge from the table's left, not a width. Rounding the running
            // sum keeps errors from adding up, and the last edge is exactly 15120.
            running += TATReportColumnWidth(c);
            out += "\\clbrdrl\\brdrs\\brdrw8\\clbrdrt\\brdrs\\brdrw8\\clbrdrr\\brdrs\\brdrw8\\clbrdrb\\brdrs\\brdrw8"
                   "\\cellx" +
                   std::to_string(CellRight(running, total_px));
        }
        // The contents follow after all cell definitions of the row and must match them in number
        // and order.
        for (int c : columns) {
            const TTATReportCell cell = TATReportCellAt(report, c, row);
            out += "\\pard\\intbl\\f0\\fs17";
            // Complex values do not count as numeric here and stay left-aligned with the text.
            out += TATReportCellIsNumeric(cell) ? "\\qr" : "\\ql";
            // \b0 is written out because \pard resets paragraph settings but not bold, which would
            // carry over from the cell before.
            out += TATReportCellIsBold(c, row) ? "\\b " : "\\b0 ";
            out += RtfEscape(TATReportCellText(cell));
            out += "\\cell";
        }
        out += "\\row\n";
    }
    out += "\\pard\\par}";
    return out;
}

// The caller says whether the target existed; this decides between replacing the file and refusing
// to overwrite one that has just appeared.
void SaveTATReportXlsx(const std::string& path, const TTATReport& report, const TTATReportView& view,
                       bool target_existed) {
    WriteReportFile(path, BuildTATReportXlsx(report, view), target_existed);
}

void SaveTATReportRtf(const std::string& path, const std::string& title, const TTATReport& report,
                      const TTATReportView& view, bool target_existed) {
    WriteReportFile(path, WriteRtfTable(title, report, view), target_existed);
}

}  // namespace korv::forms
