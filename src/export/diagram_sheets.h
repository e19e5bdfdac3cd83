#pragma once
// The worksheets that stand for the two graphic sheets of the export
// window when a workbook is written: a diagram sheet (every section as a
// picture, side by side in blocks of 9 columns, above its parameter tables
// written as real cells) and a passport sheet (every section's passport
// page in blocks of 17 columns). Also the main window's workbook of its
// mutual-parameter grid, the grid copied above the diagram sheet of its
// line diagram.
//
// The sheets built here belong to the caller, which hands them to the
// workbook writer for their positions in the file.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "export/export_workbook.h"
#include "export/line_diagram.h"

namespace korv::exportx {

// What the title row of a sheet shows: the task's file (its folder is left
// out) and the day number of the date.
struct TSheetTitle {
    std::string TaskName;
    double Today = 0;
};

// extra_rows: rows left free above the title row (for the grid copy).
std::unique_ptr<TExportSheet> BuildDiagramSheet(const TExportLineDiagram& diagram, const std::string& name,
                                                bool with_mutuals, bool with_tables, std::int32_t extra_rows,
                                                const TSheetTitle& title);
std::unique_ptr<TExportSheet> BuildPassportSheet(const TExportLineDiagram& diagram, const std::string& name,
                                                 const TSheetTitle& title);

// The main window's mutual-parameter grid as plain values: texts by row
// and column, column widths and row heights in the grid's pixels.
struct TMutualGridCopy {
    std::vector<std::vector<std::string>> Cells;  // [row][column]
    std::vector<std::int32_t> ColumnWidths;       // one per column
    std::vector<std::int32_t> RowHeights;         // one per row
    std::int32_t FixedCols = 1;
    std::int32_t PixelsPerInch = 96;
    std::int32_t RowCount() const { return static_cast<std::int32_t>(RowHeights.size()); }
    std::int32_t ColCount() const { return static_cast<std::int32_t>(ColumnWidths.size()); }
    // Empty outside the texts given.
    const std::string& Text(std::int32_t col, std::int32_t row) const;
};

// "Export/Grid2.xlsx" in the program's base folder.
std::string MutualParameterWorkbookPath();

// The one sheet of that workbook: the grid in rows 1 to n (circuit pairs
// when pairs_view, else the matrix; values of the pairs as numbers), the
// two notes, then the diagram sheet of the diagram with couplings and
// tables.
std::unique_ptr<TExportSheet> BuildMutualGridSheet(const TMutualGridCopy& grid, const TExportLineDiagram& diagram,
                                                   bool pairs_view, const std::string& note1, const std::string& note2,
                                                   const TSheetTitle& title);
// Writes that sheet as a one-sheet workbook through the atomic writer;
// errors pass to the caller.
void BuildMutualParameterSheet(const std::string& file_name, const TMutualGridCopy& grid,
                               const TExportLineDiagram& diagram, bool pairs_view, const std::string& note1,
                               const std::string& note2, const TSheetTitle& title);

// The size a section's picture is shown at: a picture wider than 1600 px
// becomes 1600 px wide, its height scaled to match (at least 1).
inline constexpr std::int32_t kMaxPictureWidth = 1600;
void FitDiagramPicture(std::int32_t& width, std::int32_t& height);
// The eight column widths of a section's block, pixels: from the widths of
// its table columns (from_tables, at least 64 each) or from the picture
// width (an eighth, at least 50); column 5 at least 70, column 6 at least
// 100; then widened together until they hold 1.12 × the picture + 12.
std::array<std::int32_t, 8> DiagramBlockColumns(std::int32_t picture_width,
                                                const std::array<std::int32_t, 8>& table_widths, bool from_tables);

// Cell writers of the diagram sheet.
// Merged over span columns when span > 1; a text gets size, the table
// text colour, wrapping, general alignment and bold or plain.
void PutSheetText(TExportSheet& sheet, std::int32_t col, std::int32_t row, std::int32_t span, const std::string& text,
                  bool bold, std::int32_t size);
// Fill, alignment, wrapping, size 9, the table text colour, bold or plain
// and all four borders.
void StyleTableCell(TExportSheet& sheet, std::int32_t col, std::int32_t row, TExportColor fill, bool bold,
                    std::int32_t align, bool wrap);
// Two cells merged and framed as one box, bold.
void PutLabelPair(TExportSheet& sheet, std::int32_t col, std::int32_t row, const std::string& text, TExportColor fill,
                  std::int32_t align);
// Value c - 2 of the row (c = 2..7) as a number with its pattern.
void PutParameterValue(TExportSheet& sheet, std::int32_t col, std::int32_t row, std::int32_t c,
                       const TDiagramParameterRow& parameter_row);

}  // namespace korv::exportx
