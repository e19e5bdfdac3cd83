#pragma once
// The transformer report: a table of one transformer or autotransformer row
// (nameplate, calculated parameters, regulation data, results and the node
// parameters for the relay-protection workstation), its labels from a label
// file and the language table, and the view that picks the rows and columns
// each target shows. Plain routines without state; the writers are in
// tat_report_export.h.
//
// Rows: 0 a title line (label file only), 1 the header row, 2..104 the
// parameters; the transformer form may append rows after 104. Columns: 0 the
// row number, 1 the label, 2 the unit, 3 the value, 4..12 further values.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korv::forms {

inline constexpr int kTATReportColumns = 13;
inline constexpr int kTATReportRows = 105;

enum TTATReportCellKind : std::uint8_t {
    trcText = 0,
    trcInteger = 1,
    trcFloat = 2,
    trcImpedance = 3,  // complex: Re + jIm
};

struct TTATReportCell {
    TTATReportCellKind Kind = trcText;
    std::string Text;  // UTF-8; cleared when the cell is set to a number
    std::int32_t IntValue = 0;
    double Re = 0;
    double Im = 0;
    bool operator==(const TTATReportCell&) const = default;
};

using TTATReportRow = std::array<TTATReportCell, kTATReportColumns>;

struct TTATReport {
    std::vector<TTATReportRow> Rows;
    bool operator==(const TTATReport&) const = default;
};

// What one target shows: true = hidden.
struct TTATReportView {
    std::vector<bool> HiddenRows;  // one flag per report row
    std::array<bool, kTATReportColumns> HiddenColumns{};
};

// What the transformer form tells the view about the row.
struct TTATReportOptions {
    std::int32_t SchemeCode = -1;       // TATWindingCode of the row
    std::int32_t LvSectionCount = 0;    // LV winding sections
    bool SplitTransformer = false;      // type "T, split LV"
    bool HasMiddleVoltage = false;      // the form shows its MV group
    bool PerPhaseUnits = false;         // phase B and C units are named
    std::int32_t TapChangerChoice = 0;  // 0 on-load tap changer fitted, 1 none
};

enum TTATReportMode : std::uint8_t {
    trvComplete = 0,  // everything
    trvShort = 1,     // the transformer form's grid
    trvWord = 2,      // the RTF document
    trvExcel = 3,     // the XLSX workbook
};

// Text lookup by key that returns the key itself when it has no text.
using TTATReportTranslate = std::function<std::string(const std::string& key)>;

// Cell access; column and row are 0-based. An index outside the table
// raises ERangeError naming the cell.
int TATReportRowCount(const TTATReport& report);
TTATReportCell TATReportCellAt(const TTATReport& report, int column, int row);
std::string TATReportGetText(const TTATReport& report, int column, int row);
void TATReportSetText(TTATReport& report, int column, int row, const std::string& text);
void TATReportSetInteger(TTATReport& report, int column, int row, std::int32_t value);
void TATReportSetReal(TTATReport& report, int column, int row, double value);
void TATReportSetComplex(TTATReport& report, int column, int row, double re, double im);
// Appends an empty row; returns its index.
int TATReportAppendRow(TTATReport& report);
// Back to 105 rows when the report has 106 or more.
void TATReportLimitRows(TTATReport& report);
void TATReportCopy(const TTATReport& source, TTATReport& copy);
// 105 empty rows.
void TATReportReset(TTATReport& report);

// Pixels at 96 dpi: 30, 330, 50, 100 for columns 0..3, 60 for any other.
int TATReportColumnWidth(int column);

// Integer: decimal; real: four decimals; complex: FormatComplexText; text:
// the text.
std::string TATReportCellText(const TTATReportCell& cell);
// "%.5g+j%.5g", or "%.5g-j%.5g" with |Im| for a negative imaginary part.
std::string FormatComplexText(double re, double im);
bool TATReportCellIsNumeric(const TTATReportCell& cell);
// Labels, units, the header row and the section rows 22, 23 and 27.
bool TATReportCellIsBold(int column, int row);

// The empty, labelled report: the label file of the set (2 for a
// transformer with split LV, else 1) and language in the folder, with the
// English and Russian files as fall-backs, then the language table's
// labels and units over it. A file that exists but cannot be read raises
// its read error; no file at all is no error.
void LoadTATReportLabels(TTATReport& report, const std::string& folder, const std::string& language_name,
                         bool split, const TTATReportTranslate& lookup);
// Reads one label file into the report's rows (as many lines as it has
// rows): BOM dropped, Windows-1251 converted when not UTF-8, quoted CSV.
void LoadTATReportLabelFile(TTATReport& report, const std::string& path);
// The label file LoadTATReportLabels reads, as found on disk; empty when
// there is none.
std::string FindTATReportLabelFile(const std::string& folder, const std::string& language_name, bool split);

void BuildTATReportView(const TTATReport& report, TTATReportView& view, TTATReportMode target,
                        const TTATReportOptions& options);
// Ascending indices of the shown rows (up to the last row) and columns (up
// to 12) from start on.
std::vector<int> TATReportVisibleRows(const TTATReportView& view, int start);
std::vector<int> TATReportVisibleColumns(const TTATReportView& view, int start);

}  // namespace korv::forms
