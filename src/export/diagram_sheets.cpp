/*
 * Lays out line diagrams, passport pages and a grid of mutual parameters as worksheets, with
 * sections side by side in blocks of columns. The diagram sheet takes two passes: the first sets
 * pictures and column widths and gathers the tallest picture and longest tables, the second writes
 * the tables at rows derived from those maxima. The mutual grid sheet starts as a diagram sheet
 * with rows reserved at the top, then fills them with the grid and two notes. Rows and columns are
 * written from 1. The builders return a sheet in memory, and BuildMutualParameterSheet saves one
 * to a file.
 */
#include "export/diagram_sheets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "settings/languages.h"
#include "settings/paths.h"
#include "base/files.h"
#include "base/numbers.h"
#include "drawing/rounding.h"
#include "export/diagram_drawing.h"
#include "export/passport_output.h"
#include "export/xlsx_writer.h"

namespace korv::exportx {

namespace {

constexpr ExportColor kHeadingFill = 0xF1EDE8;
// Used for emphasised rows in both tables, and for the label pair of every row in the second table
// whether emphasised or not.
constexpr ExportColor kEmphasisFill = 0xF8F2EA;
constexpr ExportColor kFirstColumnFill = 0xF8F7F6;
constexpr ExportColor kPlainFill = 0xFFFFFF;
constexpr ExportColor kTableText = 0x332314;

constexpr std::int32_t kAlignGeneral = 0;
constexpr std::int32_t kAlignRight = 1;
constexpr std::int32_t kAlignCentre = 2;
constexpr std::uint8_t kAllBorders = kBorderTop | kBorderLeft | kBorderBottom | kBorderRight;


// Ceilings of W × 0.125 and W × 1.12 in whole numbers: the products in
// floating point land a hair above a whole value (625 × 1.12) and would
// round up by one.
std::int32_t CeilEighth(std::int32_t w) { return (w + 7) / 8; }
// Adding 99 before dividing by 100 rounds up: 625 gives 70099 / 100 = 700 exactly, 626 gives 70211
// / 100 = 702 for 701.12. The product is taken in 64 bits because w × 112 leaves the 32-bit range
// above about 19 million.
std::int32_t CeilTimes112(std::int32_t w) {
    return static_cast<std::int32_t>((static_cast<std::int64_t>(w) * 112 + 99) / 100);
}

// A heading cell of a table: bold, centred and wrapped on the heading fill.
void PutHeadingCell(TExportSheet& s, std::int32_t col, std::int32_t row, const std::string& text) {
    s.SetCellText(col, row, text);
    StyleTableCell(s, col, row, kHeadingFill, true, kAlignCentre, true);
}

// Adds bold to whatever style the cell already has, unlike PutSheetText and StyleTableCell, which
// replace the font style.
void BoldText(TExportSheet& s, std::int32_t col, std::int32_t row, const std::string& text) {
    s.SetCellText(col, row, text);
    s.GetOrCreateCell(col, row).FontStyle |= kFontBold;
}

}  // namespace

// Changes only the size at which the picture is shown, not its PNG bytes. A width within the limit
// leaves both values alone; past it, height shrinks in the same ratio, rounded to nearest and
// never below 1, so at twice the limit a height of 301 becomes 151.
void FitDiagramPicture(std::int32_t& width, std::int32_t& height) {
    if (width <= kMaxPictureWidth) return;
    height = std::max<std::int32_t>(
        1, static_cast<std::int32_t>(std::llround(static_cast<double>(height) * kMaxPictureWidth / width)));
    width = kMaxPictureWidth;
}

// Widths of the eight columns under one section. Example without tables for a picture 800 wide:
// each column starts at 100, the target is 896 + 12 = 908, and the missing 108 is shared as 13
// each with 4 left over, giving four columns of 114 and four of 113.
std::array<std::int32_t, 8> DiagramBlockColumns(std::int32_t picture_width,
                                                const std::array<std::int32_t, 8>& table_widths, bool from_tables) {
    std::array<std::int32_t, 8> w{};
    for (std::size_t c = 0; c < 8; ++c)
        w[c] = from_tables ? std::max(64, table_widths[c] + 5) : std::max(50, CeilEighth(picture_width));
    // These two columns hold the date label and the date in the title row of BuildDiagramSheet, so
    // they have larger minimums than the others.
    w[5] = std::max(w[5], 70);
    w[6] = std::max(w[6], 100);
    std::int32_t sum = 0;
    for (std::int32_t x : w) sum += x;
    // The block holds the picture with a margin; what is missing is shared
    // out, the first columns taking one pixel more.
    const std::int32_t extra = std::max(0, CeilTimes112(picture_width) + 12 - sum);
    // The remainder goes one pixel at a time to the leftmost columns, so the sum meets the target
    // exactly. When the columns are already wide enough extra is 0 and nothing changes.
    for (std::int32_t c = 0; c < 8; ++c) w[static_cast<std::size_t>(c)] += extra / 8 + (c < extra % 8 ? 1 : 0);
    return w;
}

// Empty text still merges the span and sets the cell, but leaves its style untouched.
void PutSheetText(TExportSheet& sheet, std::int32_t col, std::int32_t row, std::int32_t span, const std::string& text,
                  bool bold, std::int32_t size) {
    if (span > 1) sheet.MergeCells(col, row, span, 1);
    sheet.SetCellText(col, row, text);
    if (text.empty()) return;
    TExportCell& c = sheet.GetOrCreateCell(col, row);
    c.FontSize = size;
    c.FontColor = kTableText;
    c.WrapText = true;
    c.HorzAlign = kAlignGeneral;
    c.FontStyle = bold ? kFontBold : 0;
}

// Replaces fill, alignment, wrapping, font and borders in one go. A caller that wants different
// borders must set them after this call, or they are overwritten.
void StyleTableCell(TExportSheet& sheet, std::int32_t col, std::int32_t row, ExportColor fill, bool bold,
                    std::int32_t align, bool wrap) {
    TExportCell& c = sheet.GetOrCreateCell(col, row);
    c.FillColor = fill;
    c.HorzAlign = align;
    c.WrapText = wrap;
    c.FontSize = 9;
    c.FontColor = kTableText;
    c.FontStyle = bold ? kFontBold : 0;
    c.Borders = kAllBorders;
}

// One label across two merged columns. Both cells are styled because the frame of a merged area is
// drawn from the borders of its edge cells.
void PutLabelPair(TExportSheet& sheet, std::int32_t col, std::int32_t row, const std::string& text, ExportColor fill,
                  std::int32_t align) {
    sheet.MergeCells(col, row, 2, 1);
    sheet.SetCellText(col, row, text);
    StyleTableCell(sheet, col, row, fill, true, align, true);
    StyleTableCell(sheet, col + 1, row, fill, true, align, true);
    // Framed as one box.
    sheet.GetOrCreateCell(col, row).Borders = kBorderTop | kBorderLeft | kBorderBottom;
    // The border between the two halves is left out on both sides; this has to follow
    // StyleTableCell, which sets all four.
    sheet.GetOrCreateCell(col + 1, row).Borders = kBorderTop | kBorderBottom | kBorderRight;
}

// Here c is the table column, 2 to 7, because columns 0 and 1 hold labels; it maps to Values 0 to
// 5. The checked at() throws if the row has too few values.
void PutParameterValue(TExportSheet& sheet, std::int32_t col, std::int32_t row, std::int32_t c,
                       const TDiagramParameterRow& parameter_row) {
    sheet.SetCellFloat(col, row, parameter_row.Values.at(static_cast<std::size_t>(c - 2)));
    const bool e = parameter_row.Emphasis;
    StyleTableCell(sheet, col, row, e ? kEmphasisFill : kPlainFill, e, kAlignRight, false);
    // Column 5 shows two decimals, column 7 three and the rest four. The cell keeps the full
    // number, as only its format is limited.
    sheet.GetOrCreateCell(col, row).NumberFormat = c == 5 ? "0.00" : c == 7 ? "0.000" : "0.0000";
}

// Each section owns nine columns: eight for content and one gap, so section 0 uses columns 1 to 8
// with gap 9 and section 1 starts at column 10. The first extra_rows rows are left free for the
// caller.
std::unique_ptr<TExportSheet> BuildDiagramSheet(const TExportLineDiagram& diagram, const std::string& name,
                                                bool with_mutuals, bool with_tables, std::int32_t extra_rows,
                                                const SheetTitle& title) {
    auto sheet = std::make_unique<TExportSheet>();
    TExportSheet& s = *sheet;
    s.Name = name;
    s.FixedCols = 1;
    s.FixedRows = 1;
    s.DefaultFont.Size = 9;
    const auto n = static_cast<std::int32_t>(diagram.Sections.size());
    // One more than the highest content column: two sections end at column 17 and give 18. An
    // empty diagram still gets 9.
    s.ColCount = std::max(9, 9 * n);

    const auto& texts = app::Local();
    const std::string file = base::FileNamePart(title.TaskName);
    const std::int32_t h = extra_rows + 1;  // the title row
    const std::int32_t p = extra_rows + 3;  // the picture row
    std::int32_t tallest = 0, most_rows1 = 0, most_rows2 = 0, widest_block = 0;
    // All pictures are drawn before any cell is written, and an error from a section passes on to
    // the caller. Mutuals are asked for only when the tables are written too.
    std::vector<DiagramPicture> pictures = RenderDiagramPngs(diagram, with_mutuals && with_tables, texts.sNone);
    for (std::int32_t i = 0; i < n; ++i) {
        const TDiagramSection& section = *diagram.Sections[static_cast<std::size_t>(i)];
        DiagramPicture& pic = pictures[static_cast<std::size_t>(i)];
        // Must come before the tallest height and the column widths are taken, since both depend
        // on the size shown on the sheet.
        FitDiagramPicture(pic.Width, pic.Height);
        tallest = std::max(tallest, pic.Height);
        if (with_tables) {
            most_rows1 = std::max(most_rows1, static_cast<std::int32_t>(section.Rows1.size()));
            most_rows2 = std::max(most_rows2, static_cast<std::int32_t>(section.Rows2.size()));
        }
        const bool has_rows = !section.Rows1.empty() || !section.Rows2.empty();
        // Table widths count only if this section really gets a table; otherwise the columns
        // follow the picture width alone.
        const std::array<std::int32_t, 8> w = DiagramBlockColumns(pic.Width, pic.ColumnWidths, with_tables && has_rows);
        const std::int32_t b = 9 * i + 1;
        std::int32_t block = 0;
        for (std::int32_t c = 0; c < 8; ++c) {
            s.SetColumnWidth(b + c, w[static_cast<std::size_t>(c)]);
            block += w[static_cast<std::size_t>(c)];
        }
        widest_block = std::max(widest_block, block);
        if (i + 1 < n) {
            s.SetColumnWidth(9 * i + 9, 18);
            // A break at each gap column starts the next section on a new page; the last section
            // has no gap width and no break.
            s.ColumnBreaks.push_back(9 * i + 9);
        }
        BoldText(s, b, h, texts.ukorvS4 + ":");
        PutSheetText(s, b + 1, h, 4, file, false, 9);
        s.SetCellText(b + 5, h, texts.s2023_Date);
        s.SetCellDate(b + 6, h, title.Today);
        // The picture keeps its own size.
        s.AddSheetImage(b, p, pic.Width, pic.Height, "Section_" + std::to_string(i + 1) + "_" + section.Caption,
                        pic.Png);
    }

    s.SetRowHeight(h, 25);
    s.SetRowHeight(h + 1, 12);
    // Number of rows 24 high needed for the tallest picture, rounded up. The loop below sets one
    // more as spacing: a height of 500 gives k = 21, so rows p to p + 21 are set and the tables
    // start at p + 22.
    const std::int32_t k = (tallest + 23) / 24;
    for (std::int32_t r = p; r <= p + k; ++r) s.SetRowHeight(r, 24);
    const std::int32_t t2 = p + k + 1;
    // The second table stands above the first. Its title, heading, longest set of rows and one
    // blank row come before t1: with t2 = 25 and 4 rows, the rows are 27 to 30, row 31 is blank
    // and t1 = 32. If no section has such rows, the first table moves up to t2.
    const std::int32_t t1 = most_rows2 > 0 ? t2 + most_rows2 + 3 : t2;
    std::int32_t last = t2 - 1;

    // A separate pass, because t1 and t2 are shared by all sections and known only once every
    // section has been measured. Sections therefore set the same heights on shared rows, and their
    // tables line up.
    for (std::int32_t i = 0; with_tables && i < n; ++i) {
        const TDiagramSection& section = *diagram.Sections[static_cast<std::size_t>(i)];
        const std::int32_t b = 9 * i + 1;
        if (!section.Rows2.empty()) {
            s.SetRowHeight(t2, 25);
            s.SetRowHeight(t2 + 1, 38);
            PutSheetText(s, b, t2, 8, section.Table2Title, true, 11);
            // The first heading covers columns 0 and 1, so the single headings start at index 2.
            PutLabelPair(s, b, t2 + 1, section.Header2[0], kHeadingFill, kAlignCentre);
            for (std::int32_t c = 2; c < 8; ++c)
                PutHeadingCell(s, b + c, t2 + 1, section.Header2[static_cast<std::size_t>(c)]);
            for (std::size_t r = 0; r < section.Rows2.size(); ++r) {
                const TDiagramParameterRow& row = section.Rows2[r];
                const std::int32_t y = t2 + 2 + static_cast<std::int32_t>(r);
                s.SetRowHeight(y, 34);
                PutLabelPair(s, b, y, row.Cells[0], kEmphasisFill, kAlignGeneral);
                for (std::int32_t c = 2; c < 8; ++c) PutParameterValue(s, b + c, y, c, row);
            }
            last = std::max(last, t2 + 1 + static_cast<std::int32_t>(section.Rows2.size()));
        }
        if (!section.Rows1.empty()) {
            s.SetRowHeight(t1, 25);
            s.SetRowHeight(t1 + 1, 24);
            s.SetRowHeight(t1 + 2, 38);
            PutSheetText(s, b, t1, 8, section.Table1Title, true, 11);
            PutSheetText(s, b, t1 + 1, 8, section.Table1Subtitle, false, 9);
            for (std::int32_t c = 0; c < 8; ++c)
                PutHeadingCell(s, b + c, t1 + 2, section.Header1[static_cast<std::size_t>(c)]);
            for (std::size_t r = 0; r < section.Rows1.size(); ++r) {
                const TDiagramParameterRow& row = section.Rows1[r];
                const std::int32_t y = t1 + 3 + static_cast<std::int32_t>(r);
                s.SetRowHeight(y, 34);
                s.SetCellText(b, y, row.Cells[0]);
                s.SetCellText(b + 1, y, row.Cells[1]);
                if (row.Emphasis) {
                    StyleTableCell(s, b, y, kEmphasisFill, true, kAlignGeneral, true);
                    StyleTableCell(s, b + 1, y, kEmphasisFill, true, kAlignGeneral, true);
                } else {
                    StyleTableCell(s, b, y, kFirstColumnFill, false, kAlignGeneral, true);
                    StyleTableCell(s, b + 1, y, kPlainFill, false, kAlignGeneral, true);
                }
                for (std::int32_t c = 2; c < 8; ++c) PutParameterValue(s, b + c, y, c, row);
            }
            // One footnote row for all sections, under the longest table.
            const std::int32_t f = t1 + 3 + most_rows1;
            s.SetRowHeight(f, 78);
            PutSheetText(s, b, f, 8, section.Table1Footnote, false, 9);
            last = std::max(last, f);
        }
    }
    s.RowCount = std::max(last + 1, 2);
    // Percentage that brings the widest block plus its gap to at most 700 units, rounded down: 908
    // + 18 gives 70000 / 926 = 75. Blocks up to 682 wide stay at 100, and the scale never drops
    // below 10.
    if (n > 0) s.PrintScale = std::clamp(70000 / std::max(1, widest_block + 18), 10, 100);
    return sheet;
}

// Each section takes 17 columns: ten merged for the file name, six for the date and one gap.
// Section 0 has its gap at column 17 and section 1 starts at 18.
std::unique_ptr<TExportSheet> BuildPassportSheet(const TExportLineDiagram& diagram, const std::string& name,
                                                 const SheetTitle& title) {
    auto sheet = std::make_unique<TExportSheet>();
    TExportSheet& s = *sheet;
    s.Name = name;
    s.FixedCols = 1;
    s.FixedRows = 1;
    const auto n = static_cast<std::int32_t>(diagram.Sections.size());
    s.ColCount = std::max(17, 17 * n);
    s.DefaultFont.Size = 9;
    s.SetRowHeight(1, 30);
    std::int32_t last = 2;
    const std::string file = base::FileNamePart(title.TaskName);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t b = 17 * i + 1;
        s.MergeCells(b, 1, 10, 1);
        BoldText(s, b, 1, file);
        s.MergeCells(b + 10, 1, 6, 1);
        s.SetCellDate(b + 10, 1, title.Today);
        const TPassportPage& page = diagram.Sections[static_cast<std::size_t>(i)]->Passport;
        // The sheet's row count follows the largest value returned for any section, and is at
        // least 2.
        last = std::max(last, WritePassportToSheet(page, s, b, 3, 0));
        if (i + 1 < n) {
            s.SetColumnWidth(b + 16, 18);
            s.ColumnBreaks.push_back(b + 16);
        }
    }
    s.RowCount = last;
    s.PrintScale = 70000 / 872;  // 80
    return sheet;
}

// A position outside the grid, negative included, reads as empty text, so rows may be shorter than
// the column count. The result is a reference, valid only while the grid's cells stay unchanged.
const std::string& MutualGridCopy::Text(std::int32_t col, std::int32_t row) const {
    static const std::string empty;
    if (row < 0 || row >= static_cast<std::int32_t>(Cells.size())) return empty;
    const auto& r = Cells[static_cast<std::size_t>(row)];
    if (col < 0 || col >= static_cast<std::int32_t>(r.size())) return empty;
    return r[static_cast<std::size_t>(col)];
}

std::string MutualParameterWorkbookPath() { return app::PathBase("Export/Grid2.xlsx"); }

// With 10 grid rows the grid fills rows 1 to 10, the notes rows 11 and 12, row 13 stays blank, and
// the diagram's title lands on row 14 with its pictures from row 16. ColumnWidths and RowHeights
// are indexed unchecked, so they need an entry for every grid column and row.
std::unique_ptr<TExportSheet> BuildMutualGridSheet(const MutualGridCopy& grid, const TExportLineDiagram& diagram,
                                                   bool pairs_view, const std::string& note1, const std::string& note2,
                                                   const SheetTitle& title) {
    const std::int32_t n = grid.RowCount();
    const std::int32_t q = n + 1;  // the first note row
    auto sheet = BuildDiagramSheet(diagram, app::LangTextDef("main.mutuals", "Mutual parameters"), true, true, q + 2,
                                   title);
    TExportSheet& s = *sheet;
    s.FixedRows = 1;
    s.FixedCols = grid.FixedCols;
    s.ColCount = std::max(s.ColCount, grid.ColCount() + 1);
    const std::int32_t ppi = grid.PixelsPerInch;
    for (std::int32_t c = 0; c < grid.ColCount(); ++c) {
        std::int32_t width = drawing::MulDiv(grid.ColumnWidths[static_cast<std::size_t>(c)], 96, ppi) + 10;
        // The grid shares its columns with the diagram below, so a width already set there may
        // grow but never shrink; otherwise the picture and tables would lose room.
        if (auto it = s.ColumnWidths.find(c + 1); it != s.ColumnWidths.end()) width = std::max(width, it->second);
        s.SetColumnWidth(c + 1, width);
    }
    for (std::int32_t r = 0; r < n; ++r) {
        s.SetRowHeight(r + 1, std::max(22, drawing::MulDiv(grid.RowHeights[static_cast<std::size_t>(r)], 96, ppi)));
        // In the pairs view, text in the first column marks the row where a circuit begins; that
        // whole row is styled as a heading.
        const bool circuit_row = pairs_view && !grid.Text(0, r).empty();
        for (std::int32_t c = 0; c < grid.ColCount(); ++c) {
            const std::string& text = grid.Text(c, r);
            double value = 0;
            // Only the pairs view stores numbers, and only past the heading row and the first two
            // columns. Text that does not parse is kept as text, so nothing is lost.
            const bool number = pairs_view && r >= 1 && c >= 2 && base::TryParseDoubleLenient(text, value);
            if (number)
                s.SetCellFloat(c + 1, r + 1, value);
            else
                s.SetCellText(c + 1, r + 1, text);
            TExportCell& cell = s.GetOrCreateCell(c + 1, r + 1);
            cell.WrapText = true;
            if (number) cell.NumberFormat = c == 5 ? "0.00" : "0.0000";
            // Headings: the first row and column, the first row of a circuit
            // in the pairs view, the diagonal of the matrix.
            if (r == 0 || c == 0 || circuit_row || (!pairs_view && r == c)) {
                cell.FillColor = kHeadingFill;
                cell.FontStyle |= kFontBold;
            }
        }
    }
    // ColCount is one more than the last column, so this span reaches exactly from column 1 to the
    // last one. It must use the count already raised for a wide grid.
    s.MergeCells(1, q, s.ColCount - 1, 1);
    s.SetCellText(1, q, note1);
    s.SetCellWrapText(1, q, true);
    s.SetRowHeight(q, 58);
    s.MergeCells(1, q + 1, s.ColCount - 1, 1);
    s.SetCellText(1, q + 1, note2);
    s.SetCellWrapText(1, q + 1, true);
    s.SetRowHeight(q + 1, 38);
    return sheet;
}

void BuildMutualParameterSheet(const std::string& file_name, const MutualGridCopy& grid,
                               const TExportLineDiagram& diagram, bool pairs_view, const std::string& note1,
                               const std::string& note2, const SheetTitle& title) {
    TExportWorkbook workbook;
    // The sheet is complete before saving starts, so an error while building it leaves the target
    // file untouched by this call.
    workbook.Sheets[0] = BuildMutualGridSheet(grid, diagram, pairs_view, note1, note2, title);
    SaveWorkbookXlsx(file_name, workbook, 1, true);
}

}  // namespace korv::exportx
