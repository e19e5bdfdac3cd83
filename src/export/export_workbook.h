#pragma once
// The in-memory spreadsheet every report is built in before it is shown in
// the export window's preview or saved as XLSX. It mirrors a preview grid:
// column 0 and row 0 are the grid's headers and never reach a file; column 1
// is spreadsheet column "A". Positions are always (column, row).

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace korv::exportx {

// 0x00BBGGRR (red in the low byte). kNoColor means no colour; values with
// the high byte 0x80 or 0xFF name a system colour by its index in the low
// byte (resolved when written).
using TExportColor = std::uint32_t;
inline constexpr TExportColor kNoColor = 0x1FFFFFFF;
inline constexpr TExportColor kSystemButtonFace = 0x8000000F;
inline constexpr TExportColor kBlack = 0x00000000;
inline constexpr TExportColor kBlue = 0x00FF0000;

enum TExportCellKind : std::uint8_t { ckText = 0, ckNumber = 1, ckDate = 2 };

inline constexpr std::int32_t kFontBold = 1;
inline constexpr std::int32_t kFontItalic = 2;

inline constexpr std::uint8_t kBorderTop = 1;
inline constexpr std::uint8_t kBorderLeft = 2;
inline constexpr std::uint8_t kBorderBottom = 4;
inline constexpr std::uint8_t kBorderRight = 8;

struct TExportFont {
    std::string Name = "Tahoma";
    std::int32_t Size = 9;  // points
};

struct TExportCell {
    std::string Text;               // content, or the display text of a number/date
    double Value = 0;               // number, or the day number since 30.12.1899
    std::uint8_t Kind = ckText;
    std::string NumberFormat;       // spreadsheet format code; empty for text
    std::int32_t FontSize = 9;      // points
    std::int32_t FontStyle = 0;     // kFontBold | kFontItalic
    TExportColor FontColor = 0;
    TExportColor FillColor = kNoColor;
    std::int32_t HorzAlign = 0;     // 0 general, 1 right, 2 centred
    std::int32_t TextRotation = 0;  // degrees
    bool WrapText = false;
    bool NoAutoFrame = false;       // left without borders by the automatic framing
    std::uint8_t Borders = 0;       // kBorderTop | kBorderLeft | kBorderBottom | kBorderRight
};

struct TExportImage {
    std::int32_t Col = 0, Row = 0;          // anchor cell, 1-based
    std::int32_t Width = 0, Height = 0;     // pixels
    std::int32_t ColSpan = 0, RowSpan = 0;  // both > 0: stretched over the block
    std::int32_t OffsetX = 0, OffsetY = 0;  // pixels, used only with spans
    std::string Name;
    std::string Data;                       // PNG bytes
};

struct TMutualBrace {
    std::int32_t Col = 0;       // column of the vertical label the brace belongs to
    std::int32_t FirstRow = 0;  // inclusive
    std::int32_t LastRow = 0;   // inclusive
    std::int32_t TipRow = 0;
};

// Right and Bottom are exclusive.
struct TMergeRange {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TMergeRange&) const = default;
};

// Row in the upper 32 bits, column in the lower: ascending keys order cells
// by row, then column.
std::int64_t ExportCellKey(std::int32_t col, std::int32_t row);
std::int32_t ExportKeyCol(std::int64_t key);
std::int32_t ExportKeyRow(std::int64_t key);

class TExportSheet {
public:
    TExportSheet();

    std::unordered_map<std::int64_t, std::unique_ptr<TExportCell>> Cells;
    std::map<std::int32_t, std::int32_t> ColumnWidths;  // pixels
    std::map<std::int32_t, std::int32_t> RowHeights;    // pixels
    std::set<std::int32_t> HiddenColumns;
    std::map<std::int32_t, std::vector<TMergeRange>> MergesByRow;
    TExportFont DefaultFont;
    std::string Name;
    std::string NumberFormat = "%.4f";  // printf pattern with one real conversion
    std::int32_t ColCount = 2;
    std::int32_t RowCount = 2;
    std::int32_t FixedCols = 1;
    std::int32_t FixedRows = 1;
    std::vector<TMergeRange> Merges;
    std::vector<TMutualBrace> Braces;
    std::vector<TExportImage> Images;
    std::vector<std::int32_t> ColumnBreaks;
    std::vector<std::int32_t> RowBreaks;
    std::int32_t PrintScale = 0;  // percent; 0 = no page set-up

    void ClearSheet();
    TExportCell* FindCell(std::int32_t col, std::int32_t row);
    const TExportCell* FindCell(std::int32_t col, std::int32_t row) const;
    TExportCell& GetOrCreateCell(std::int32_t col, std::int32_t row);
    std::vector<std::int64_t> GetCellKeys() const;
    std::string GetCellText(std::int32_t col, std::int32_t row) const;
    void SetCellText(std::int32_t col, std::int32_t row, const std::string& text);
    void SetCellFloat(std::int32_t col, std::int32_t row, double value);
    void SetCellInt(std::int32_t col, std::int32_t row, std::int64_t value);
    // day_number: days since 30 December 1899, fraction = time of day.
    void SetCellDate(std::int32_t col, std::int32_t row, double day_number);
    void SetCellFillColor(std::int32_t col, std::int32_t row, TExportColor color);
    void SetCellAlignment(std::int32_t col, std::int32_t row, std::int32_t align);
    void SetCellRotation(std::int32_t col, std::int32_t row, std::int32_t degrees);
    void SetCellWrapText(std::int32_t col, std::int32_t row, bool wrap);
    std::int32_t GetColumnWidth(std::int32_t col) const;  // 64 when not set
    void SetColumnWidth(std::int32_t col, std::int32_t px);
    void SetFirstColumnWidth(std::int32_t px) { SetColumnWidth(0, px); }
    std::int32_t GetRowHeight(std::int32_t row) const;  // 22 when not set
    void SetRowHeight(std::int32_t row, std::int32_t px);
    void HideColumns(std::int32_t first, std::int32_t last);
    bool IsColumnHidden(std::int32_t col) const;
    void MergeCells(std::int32_t col, std::int32_t row, std::int32_t col_span, std::int32_t row_span);
    bool FindMergeSpan(std::int32_t col, std::int32_t row, TMergeRange& range) const;
    void AddMutualBrace(std::int32_t col, std::int32_t first_row, std::int32_t last_row, std::int32_t tip_row);
    // Raises EArgumentException "Invalid XLSX image" for a bad anchor, size or
    // empty data.
    void AddSheetImage(std::int32_t col, std::int32_t row, std::int32_t width, std::int32_t height,
                       const std::string& name, const std::string& data, std::int32_t col_span = 0,
                       std::int32_t row_span = 0, std::int32_t offset_x = 0, std::int32_t offset_y = 0);
    // The fill the preview paints and the file gets; a brace's label column
    // takes black or blue from its neighbours.
    TExportColor GetCellFillColor(std::int32_t col, std::int32_t row, bool with_braces) const;
};

class TExportWorkbook {
public:
    static constexpr int kSheetCount = 5;
    TExportWorkbook();
    std::vector<std::unique_ptr<TExportSheet>> Sheets;
    std::int32_t ActiveSheetIndex = 0;
    // Raises ERangeError for an index outside the five sheets.
    TExportSheet& GetActiveSheet();
};

// "dd.mm.yyyy" of a day number.
std::string DayNumberToDateText(double day_number);

}  // namespace korv::exportx
