/*
 * Fills and reads the in-memory sheets that reports are built in. Cells sit in a hash map under
 * one 64-bit key packed from row and column, and the setters create a cell on demand, while the
 * readers leave the map alone and fall back to defaults. Number and date setters store the raw
 * value together with a ready display text and a spreadsheet format code, so the three must be
 * changed together. Merges are kept twice, as a flat list and indexed by row, and both are filled
 * by the same method.
 */
#include "export/export_workbook.h"

#include <cmath>

#include "base/errors.h"
#include "base/numbers.h"

namespace korv::exportx {

// Column 3, row 2 gives 2 * 2^32 + 3 = 8589934595. The column goes through an unsigned 32-bit cast
// so that the sign bits of a negative column cannot spill into the row half.
std::int64_t ExportCellKey(std::int32_t col, std::int32_t row) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(row)) << 32 |
                                     static_cast<std::uint32_t>(col));
}

std::int32_t ExportKeyCol(std::int64_t key) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(key & 0xFFFFFFFF));
}

// The shift keeps the sign, so a negative row comes back unchanged.
std::int32_t ExportKeyRow(std::int64_t key) { return static_cast<std::int32_t>(key >> 32); }

TExportSheet::TExportSheet() { ClearSheet(); }

// Puts back every default except Name, which survives a clear. The constructor runs this too, so a
// default changed only in the class declaration has no effect for the fields set here.
void TExportSheet::ClearSheet() {
    Cells.clear();
    ColumnWidths.clear();
    RowHeights.clear();
    MergesByRow.clear();
    Merges.clear();
    HiddenColumns.clear();
    Braces.clear();
    Images.clear();
    ColumnBreaks.clear();
    RowBreaks.clear();
    PrintScale = 0;
    ColCount = 2;
    RowCount = 2;
    FixedCols = 1;
    FixedRows = 1;
    NumberFormat = "%.4f";
    DefaultFont = ExportFont{};
}

TExportCell* TExportSheet::FindCell(std::int32_t col, std::int32_t row) {
    auto it = Cells.find(ExportCellKey(col, row));
    return it == Cells.end() ? nullptr : it->second.get();
}

const TExportCell* TExportSheet::FindCell(std::int32_t col, std::int32_t row) const {
    auto it = Cells.find(ExportCellKey(col, row));
    return it == Cells.end() ? nullptr : it->second.get();
}

// The map holds pointers, so a returned reference stays valid while other cells are added. A new
// cell takes only its font size from DefaultFont, and a later change of DefaultFont does not reach
// it.
TExportCell& TExportSheet::GetOrCreateCell(std::int32_t col, std::int32_t row) {
    auto& slot = Cells[ExportCellKey(col, row)];
    if (!slot) {
        slot = std::make_unique<TExportCell>();
        slot->FontSize = DefaultFont.Size;
    }
    return *slot;
}

// The keys come in hash order; sort them where row-by-row order matters.
std::vector<std::int64_t> TExportSheet::GetCellKeys() const {
    std::vector<std::int64_t> keys;
    keys.reserve(Cells.size());
    for (const auto& [k, c] : Cells) keys.push_back(k);
    return keys;
}

std::string TExportSheet::GetCellText(std::int32_t col, std::int32_t row) const {
    const TExportCell* c = FindCell(col, row);
    return c ? c->Text : std::string();
}

void TExportSheet::SetCellText(std::int32_t col, std::int32_t row, const std::string& text) {
    // Empty text creates no cell, but it does blank one that exists, leaving its fill and
    // alignment in place.
    if (text.empty() && !FindCell(col, row)) return;
    TExportCell& c = GetOrCreateCell(col, row);
    c.Kind = ckText;
    c.Text = text;
    c.NumberFormat.clear();
}

// Value keeps full precision; only Text is rounded by the sheet's NumberFormat. If that pattern
// cannot be applied, Text falls back to the general form.
void TExportSheet::SetCellFloat(std::int32_t col, std::int32_t row, double value) {
    TExportCell& c = GetOrCreateCell(col, row);
    c.Kind = ckNumber;
    c.Value = value;
    try {
        c.Text = base::Format(NumberFormat, {value});
    } catch (const base::EConvertError&) {
        c.Text = base::FormatGeneral(value);
    }
    c.NumberFormat = "0";
    auto dot = NumberFormat.find('.');
    // Takes the digits between the dot and the closing conversion letter: "%.4f" yields "4" and so
    // "0.0000", "%.10f" yields "10". With no dot, no readable digits, or a count of 0 or above 63,
    // the code stays "0".
    if (dot != std::string::npos && NumberFormat.size() >= 2 && dot + 1 < NumberFormat.size() - 1) {
        std::int64_t n = 0;
        if (base::TryParseInt(NumberFormat.substr(dot + 1, NumberFormat.size() - 1 - (dot + 1)), n) && n > 0 &&
            n < 64)
            c.NumberFormat = "0." + std::string(static_cast<std::size_t>(n), '0');
    }
}

void TExportSheet::SetCellInt(std::int32_t col, std::int32_t row, std::int64_t value) {
    TExportCell& c = GetOrCreateCell(col, row);
    c.Kind = ckNumber;
    c.Value = static_cast<double>(value);
    c.Text = std::to_string(value);
    c.NumberFormat = "0";
}

// Example: 45292 is day 19723 since 1970, which gives era 5, doe 8706, yoe 23, doy 306 and mp 10,
// hence "01.01.2024". The floor drops the time of day, also for negative numbers.
std::string DayNumberToDateText(double day_number) {
    // Days since 1899-12-30 to a civil date (proleptic Gregorian).
    long long days = static_cast<long long>(std::floor(day_number)) - 25569;  // to days since 1970-01-01
    // Counts from 1 March of year 0, so that a leap day falls at the end of a year. 146097 is the
    // number of days in 400 Gregorian years.
    long long z = days + 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months run from March = 0 to February = 11; each five months from March hold 153 days.
    long long mp = (5 * doy + 2) / 153;
    long long d = doy - (153 * mp + 2) / 5 + 1;
    long long m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before, so the civil year is one higher.
    if (m <= 2) ++y;
    return base::Format("%02d.%02d.%04d", {static_cast<long long>(d), static_cast<long long>(m), y});
}

void TExportSheet::SetCellDate(std::int32_t col, std::int32_t row, double day_number) {
    TExportCell& c = GetOrCreateCell(col, row);
    c.Kind = ckDate;
    c.Value = day_number;
    c.Text = DayNumberToDateText(day_number);
    c.NumberFormat = "dd.mm.yyyy";
}

// Like the other format setters below, this creates the cell if needed, so formatting alone is
// enough to make a cell exist.
void TExportSheet::SetCellFillColor(std::int32_t col, std::int32_t row, ExportColor color) {
    GetOrCreateCell(col, row).FillColor = color;
}

void TExportSheet::SetCellAlignment(std::int32_t col, std::int32_t row, std::int32_t align) {
    GetOrCreateCell(col, row).HorzAlign = align;
}

void TExportSheet::SetCellRotation(std::int32_t col, std::int32_t row, std::int32_t degrees) {
    GetOrCreateCell(col, row).TextRotation = degrees;
}

void TExportSheet::SetCellWrapText(std::int32_t col, std::int32_t row, bool wrap) {
    GetOrCreateCell(col, row).WrapText = wrap;
}

std::int32_t TExportSheet::GetColumnWidth(std::int32_t col) const {
    auto it = ColumnWidths.find(col);
    return it == ColumnWidths.end() ? 64 : it->second;
}

void TExportSheet::SetColumnWidth(std::int32_t col, std::int32_t px) { ColumnWidths[col] = px; }

std::int32_t TExportSheet::GetRowHeight(std::int32_t row) const {
    auto it = RowHeights.find(row);
    return it == RowHeights.end() ? 22 : it->second;
}

void TExportSheet::SetRowHeight(std::int32_t row, std::int32_t px) { RowHeights[row] = px; }

// Both ends are included; nothing happens when first is above last.
void TExportSheet::HideColumns(std::int32_t first, std::int32_t last) {
    for (std::int32_t c = first; c <= last; ++c) HiddenColumns.insert(c);
}

bool TExportSheet::IsColumnHidden(std::int32_t col) const { return HiddenColumns.count(col) != 0; }

void TExportSheet::MergeCells(std::int32_t col, std::int32_t row, std::int32_t col_span, std::int32_t row_span) {
    if (col_span <= 1 && row_span <= 1) return;
    // A span below 1 in one direction still covers its own row or column.
    MergeRange r{col, row, col + std::max(col_span, 1), row + std::max(row_span, 1)};
    // An equal range is always listed under its top row, so looking there is enough to drop an
    // exact duplicate. Ranges that merely overlap are both kept.
    auto it = MergesByRow.find(r.Top);
    if (it != MergesByRow.end())
        for (const auto& existing : it->second)
            if (existing == r) return;
    Merges.push_back(r);
    // Listed under each row it covers, so FindMergeSpan has to scan one row's list only. Columns 2
    // to 4 of rows 5 and 6 are stored as {2, 5, 5, 7} under rows 5 and 6.
    for (std::int32_t y = r.Top; y < r.Bottom; ++y) MergesByRow[y].push_back(r);
}

// Where ranges overlap, the one added first wins. On false, range is left as it was.
bool TExportSheet::FindMergeSpan(std::int32_t col, std::int32_t row, MergeRange& range) const {
    auto it = MergesByRow.find(row);
    if (it == MergesByRow.end()) return false;
    for (const auto& r : it->second) {
        if (r.Left <= col && col < r.Right && r.Top <= row && row < r.Bottom) {
            range = r;
            return true;
        }
    }
    return false;
}

void TExportSheet::AddMutualBrace(std::int32_t col, std::int32_t first_row, std::int32_t last_row,
                                  std::int32_t tip_row) {
    Braces.push_back({col, first_row, last_row, tip_row});
}

void TExportSheet::AddSheetImage(std::int32_t col, std::int32_t row, std::int32_t width, std::int32_t height,
                                 const std::string& name, const std::string& data, std::int32_t col_span,
                                 std::int32_t row_span, std::int32_t offset_x, std::int32_t offset_y) {
    if (col < 1 || row < 1 || width < 1 || height < 1 || data.empty())
        throw base::EArgumentException("Invalid XLSX image");
    Images.push_back({col, row, width, height, col_span, row_span, offset_x, offset_y, name, data});
}

// A missing cell has no fill, even inside a brace.
ExportColor TExportSheet::GetCellFillColor(std::int32_t col, std::int32_t row, bool with_braces) const {
    const TExportCell* c = FindCell(col, row);
    if (!c) return kNoColor;
    ExportColor result = c->FillColor;
    if (!with_braces) return result;
    for (const auto& b : Braces) {
        if (b.Col != col || row < b.FirstRow || row > b.LastRow) continue;
        // Inside a brace the cell's own fill is ignored. Black on either side wins at once, blue
        // counts only without black, and other colours give none: blue on the left and black on
        // the right give black.
        result = kNoColor;
        for (std::int32_t nc : {col - 1, col + 1}) {
            const TExportCell* n = FindCell(nc, row);
            if (!n) continue;
            if (n->FillColor == kBlack) return kBlack;
            if (n->FillColor == kBlue) result = kBlue;
        }
        break;
    }
    return result;
}

TExportWorkbook::TExportWorkbook() {
    for (int i = 0; i < kSheetCount; ++i) Sheets.push_back(std::make_unique<TExportSheet>());
}

TExportSheet& TExportWorkbook::GetActiveSheet() {
    // The negative test has to come before the cast to size_t below.
    if (ActiveSheetIndex < 0 || ActiveSheetIndex >= static_cast<std::int32_t>(Sheets.size()))
        throw base::ERangeError("List index out of bounds (" + std::to_string(ActiveSheetIndex) + ")");
    return *Sheets[static_cast<std::size_t>(ActiveSheetIndex)];
}

}  // namespace korv::exportx
