/*
 * Builds a fixed-layout report table, fills in its labels and decides which rows and columns each
 * output target shows. Labelling starts by resetting the table, so it has to come before the
 * values are set; the setters then reach cells through CellRef, which checks the indices.
 * BuildTATReportView turns the target and the options into hidden flags, and the visible-row and
 * visible-column lists read those flags back. The row numbers in the view builders are positions
 * in the 105-row layout, so moving a row means changing them as well.
 */
#include "forms/core/tat_report.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "app/paths.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/text.h"

namespace korv::forms {

namespace {

// The row limit is the current row count, not 105, so appended rows can be addressed too. Negative
// indices are refused here, before the casts to an unsigned size could turn them into huge ones.
TTATReportCell& CellRef(TTATReport& report, int column, int row) {
    if (column < 0 || column >= kTATReportColumns || row < 0 || row >= TATReportRowCount(report))
        throw base::ERangeError(base::Format("Transformer report: no cell in column %d, row %d (%d rows)",
                                             {column, row, TATReportRowCount(report)}));
    return report.Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

const TTATReportCell& CellRef(const TTATReport& report, int column, int row) {
    // Casting const away is sound because the other overload modifies nothing, and its result goes
    // out as a const reference again.
    return CellRef(const_cast<TTATReport&>(report), column, row);
}

// Lines at LF, CR LF or CR; a line break at the very end opens no line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    // The views point into the caller's buffer, which has to outlive them.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF counts as one break: "a\r\nb\n" gives "a" and "b", with no empty line between
        // them.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Comma-separated fields; blanks belong to the field; a field may be
// enclosed in double quotes, inside which a doubled quote stands for one.
std::vector<std::string> SplitCsvFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    const std::size_t n = line.size();
    // Runs once per field and stops when no comma is left, so "a," gives "a" and an empty field,
    // and an empty line gives one empty field.
    for (;;) {
        std::string field;
        if (i < n && line[i] == '"') {
            ++i;
            while (i < n) {
                if (line[i] != '"') {
                    // A quote that is never closed takes the rest of the line, commas included.
                    // Lines are split beforehand, so a quoted field cannot span two of them.
                    field += line[i++];
                } else if (i + 1 < n && line[i + 1] == '"') {
                    field += '"';
                    i += 2;
                } else {
                    ++i;
                    break;
                }
            }
        }
        // Unquoted text, or what follows a closing quote, up to the comma.
        while (i < n && line[i] != ',') field += line[i++];
        fields.push_back(std::move(field));
        if (i >= n) break;
        ++i;
    }
    return fields;
}

// "English" from "English", "English.ini" or "dir/English.ini".
std::string LanguageBaseName(const std::string& language_name) {
    std::string name = base::FileNamePart(language_name);
    // The last dot counts, so "a.b.ini" gives "a.b".
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

// Sets the hidden flags of one view, which must outlive the builder. Ranges include both ends, and
// the last call for a row wins; the Build functions rely on this when they hide a wide range and
// then show parts of it again.
class ViewBuilder {
public:
    explicit ViewBuilder(TTATReportView& view) : view_(view) {}
    void HideRows(int a, int b) { SetRows(a, b, true); }
    void ShowRows(int a, int b) { SetRows(a, b, false); }
    void HideRow(int r) { SetRows(r, r, true); }
    void ShowRow(int r) { SetRows(r, r, false); }
    void HideRows(std::initializer_list<int> rows) {
        for (int r : rows) HideRow(r);
    }
    void HideColumns(int a, int b) {
        // Columns are not range-checked, unlike rows: callers must stay within 0..12.
        for (int c = a; c <= b; ++c) view_.HiddenColumns[static_cast<std::size_t>(c)] = true;
    }

private:
    void SetRows(int a, int b, bool hidden) {
        for (int r = a; r <= b; ++r)
            if (r >= 0 && r < static_cast<int>(view_.HiddenRows.size()))
                view_.HiddenRows[static_cast<std::size_t>(r)] = hidden;
    }
    TTATReportView& view_;
};

// The columns the RTF and XLSX targets leave out.
void ApplyValueColumns(ViewBuilder& v, const TTATReportOptions& o) {
    // With per-phase units and choice 0 no column is hidden. With choice 1, one column of each
    // group of three stays: 4, 7 and 10.
    if (o.PerPhaseUnits) {
        if (o.TapChangerChoice == 1) {
            v.HideColumns(5, 6);
            v.HideColumns(8, 9);
            v.HideColumns(11, 12);
        }
    } else if (o.TapChangerChoice == 0) {
        // Leaves the value column 3 and the further columns 4..6.
        v.HideColumns(7, 12);
    } else {
        v.HideColumns(4, 12);
    }
}

// The calculation results of the grid and the workbook.
void ApplyResultBlock(ViewBuilder& v, const TTATReportOptions& o) {
    // Shows the whole block first, undoing earlier hides in it, so it has to run after the general
    // layout.
    v.ShowRows(76, 94);
    if (o.SchemeCode == 40) v.HideRows({82, 88, 94});
}

// The MV nameplate rows of the document and the workbook.
void HideMiddleVoltageData(ViewBuilder& v) {
    v.HideRows({13, 16, 19, 24, 26, 28, 30, 49, 51});
    v.HideRows(39, 40);
    v.HideRows(42, 43);
}

// With a split LV winding the MV-LV pair rows hold LV1-LV2.
void ShowSectionPairData(ViewBuilder& v) {
    // Takes back part of what HideMiddleVoltageData hid, so it must be called after it; rows such
    // as 13, 16 and 19 stay hidden.
    v.ShowRow(26);
    v.ShowRow(30);
    v.ShowRows(39, 40);
    v.ShowRows(42, 43);
}

bool IsSplitAutotransformer(const TTATReportOptions& o) { return o.SchemeCode == 40 || o.SchemeCode == 41; }

// Rows 0 and 1 stay visible, and the choice among rows 76..92 depends on the winding layout. A
// plain two-winding row, for example, keeps 76, 77, 82 and 87.
void BuildShortView(ViewBuilder& v, const TTATReportOptions& o, int row_count) {
    v.HideColumns(4, 12);
    v.HideRows(2, 75);
    if (o.SplitTransformer) {
        // Of rows 76..92 this branch leaves 77, 80..82, 85..87 and 90..92; three LV sections add
        // 79, 84 and 89.
        v.HideRows(76, 79);
        v.HideRows(82, 84);
        v.HideRows(87, 89);
        v.ShowRow(77);
        v.ShowRows(80, 81);
        v.ShowRow(82);
        v.ShowRows(85, 86);
        v.ShowRow(87);
        v.ShowRows(90, 91);
        if (o.LvSectionCount == 3) {
            v.ShowRow(79);
            v.ShowRow(84);
            v.ShowRow(89);
        }
    } else if (o.HasMiddleVoltage) {
        v.HideRows(80, 81);
        v.HideRows(85, 86);
        v.HideRows(90, 92);
    } else {
        v.HideRows(78, 81);
        v.HideRows(83, 86);
        v.HideRows(88, 92);
    }
    v.HideRows(93, 99);
    // Runs after the winding branches because it replaces their choice: rows 76..94 come back,
    // including 93 and 94 hidden just above, and code 40 then drops 82, 88 and 94.
    if (IsSplitAutotransformer(o)) {
        v.HideRows(95, 101);
        ApplyResultBlock(v, o);
    }
    // Appended rows start at 105 and are never hidden here. Hiding 95..104 makes them follow
    // directly after the results.
    if (row_count > kTATReportRows) v.HideRows(95, 104);
}

void BuildWordView(ViewBuilder& v, const TTATReportOptions& o) {
    v.HideRow(34);
    // Of the rows from 58 on, 100..104 stay, less 100 and 101 for codes 40 and 41.
    v.HideRows(58, 99);
    if (IsSplitAutotransformer(o)) v.HideRows(100, 101);
    ApplyValueColumns(v, o);
    if (o.TapChangerChoice == 1) v.HideRows(52, 58);
    // The order matters: a split transformer without MV first loses the MV rows and then gets back
    // the ones that hold its section pairs.
    if (!o.HasMiddleVoltage) HideMiddleVoltageData(v);
    if (o.SplitTransformer) ShowSectionPairData(v);
}

// Goes from the general layout to the special cases, each step overriding the ones before it, so
// the steps cannot be reordered freely.
void BuildExcelView(ViewBuilder& v, const TTATReportOptions& o) {
    v.HideRows(5, 6);
    v.HideRows(8, 9);
    v.HideRows(18, 21);
    v.HideRows(31, 36);
    // Rows 39, 40, 42 and 43 in this range return later for a split transformer.
    v.HideRows(37, 47);
    v.HideRows(80, 81);
    v.HideRows(85, 86);
    v.HideRows(90, 91);
    v.HideRows(97, 98);
    ApplyValueColumns(v, o);
    if (o.TapChangerChoice == 1) v.HideRows(52, 58);
    if (!o.HasMiddleVoltage) {
        HideMiddleVoltageData(v);
        v.HideRows({59, 62, 64, 66, 67, 69, 95});
        v.HideRows(71, 72);
        v.HideRows(74, 75);
        v.HideRows(78, 81);
        v.HideRows(83, 86);
        v.HideRows(88, 91);
        v.HideRows(97, 99);
    }
    if (o.SplitTransformer) {
        ShowSectionPairData(v);
        v.HideRow(62);
        // Shows rows hidden both by the general layout and by the branch without MV.
        v.ShowRows(80, 81);
        v.ShowRows(85, 86);
        v.HideRow(96);
        v.ShowRows(97, 99);
    }
    // Comes last so that the full result block and rows 95..101 win over the hides above; code 40
    // then leaves out row 99.
    if (IsSplitAutotransformer(o)) {
        ApplyResultBlock(v, o);
        v.ShowRows(95, 101);
        if (o.SchemeCode == 40) v.HideRow(99);
    }
}

}  // namespace

int TATReportRowCount(const TTATReport& report) { return static_cast<int>(report.Rows.size()); }

// Returns a copy, so changing it does not change the report.
TTATReportCell TATReportCellAt(const TTATReport& report, int column, int row) {
    return CellRef(report, column, row);
}

std::string TATReportGetText(const TTATReport& report, int column, int row) {
    return CellRef(report, column, row).Text;
}

void TATReportSetText(TTATReport& report, int column, int row, const std::string& text) {
    TTATReportCell& c = CellRef(report, column, row);
    // Kind decides which field is read. The numbers of an earlier value stay in the cell but are
    // not shown.
    c.Kind = trcText;
    c.Text = text;
}

void TATReportSetInteger(TTATReport& report, int column, int row, std::int32_t value) {
    TTATReportCell& c = CellRef(report, column, row);
    c.Kind = trcInteger;
    c.Text.clear();
    c.IntValue = value;
}

void TATReportSetReal(TTATReport& report, int column, int row, double value) {
    TTATReportCell& c = CellRef(report, column, row);
    c.Kind = trcFloat;
    c.Text.clear();
    c.Re = value;
}

void TATReportSetComplex(TTATReport& report, int column, int row, double re, double im) {
    TTATReportCell& c = CellRef(report, column, row);
    c.Kind = trcImpedance;
    c.Text.clear();
    c.Re = re;
    c.Im = im;
}

int TATReportAppendRow(TTATReport& report) {
    report.Rows.emplace_back();
    return TATReportRowCount(report) - 1;
}

void TATReportLimitRows(TTATReport& report) {
    // Drops only appended rows; a shorter report is not filled up.
    if (TATReportRowCount(report) > kTATReportRows) report.Rows.resize(kTATReportRows);
}

void TATReportCopy(const TTATReport& source, TTATReport& copy) { copy = source; }

void TATReportReset(TTATReport& report) {
    // Clearing first is needed because resize alone would keep the contents of the existing rows.
    report.Rows.clear();
    report.Rows.resize(kTATReportRows);
}

int TATReportColumnWidth(int column) {
    switch (column) {
        case 0: return 30;
        case 1: return 330;
        case 2: return 50;
        case 3: return 100;
        default: return 60;
    }
}

std::string FormatComplexText(double re, double im) {
    // A NaN imaginary part counts as not negative.
    if (!(im < 0)) return base::Format("%.5g+j%.5g", {re, im});
    // The sign is already in the format, hence the absolute value: 1.2 and -3.5 give "1.2-j3.5".
    return base::Format("%.5g-j%.5g", {re, std::fabs(im)});
}

std::string TATReportCellText(const TTATReportCell& cell) {
    switch (cell.Kind) {
        case trcInteger: return std::to_string(cell.IntValue);
        case trcFloat: return base::Format("%.4f", {cell.Re});
        case trcImpedance: return FormatComplexText(cell.Re, cell.Im);
        default: return cell.Text;
    }
}

bool TATReportCellIsNumeric(const TTATReportCell& cell) { return cell.Kind == trcInteger || cell.Kind == trcFloat; }

bool TATReportCellIsBold(int column, int row) {
    // The title row 0, the number column 0 and appended rows are never bold.
    if (row < 1 || row > 104 || column < 1) return false;
    return column == 1 || column == 2 || row == 1 || row == 22 || row == 23 || row == 27;
}

std::string FindTATReportLabelFile(const std::string& folder, const std::string& language_name, bool split) {
    const std::string prefix =
        (folder.empty() ? std::string() : app::IncludeTrailingSlash(folder)) + "TAT" + (split ? "2" : "1") + "_";
    // Tries the requested language first, then the two fall-backs; the first file found wins. For
    // language "English.ini" without split LV the first name is TAT1_English.cvs, below the folder
    // if one is given.
    for (const std::string& name : {LanguageBaseName(language_name), std::string("English"), std::string("Русский")}) {
        std::string resolved;
        if (app::ResolvePath(prefix + name + ".cvs", app::GetAppBaseDir(), app::rkFile, resolved) == app::rsFound)
            return resolved;
    }
    return {};
}

void LoadTATReportLabelFile(TTATReport& report, const std::string& path) {
    const std::string bytes = base::ReadFileBytes(path);
    // This string has to live as long as the lines, which are views into it.
    const std::string text = base::LegacyTextToUTF8(base::DropUtf8Bom(bytes));
    const std::vector<std::string_view> lines = SplitLines(text);
    const int used = std::min(static_cast<int>(lines.size()), TATReportRowCount(report));
    for (int n = 0; n < used; ++n) {
        std::vector<std::string> fields = SplitCsvFields(lines[static_cast<std::size_t>(n)]);
        // Surplus fields are cut off here because TATReportSetText would raise an error for column
        // 13.
        if (fields.size() > kTATReportColumns) fields.resize(kTATReportColumns);
        for (int f = 0; f < static_cast<int>(fields.size()); ++f) {
            // The title and header lines fill every column; the parameter
            // lines only the label and the unit.
            if (n >= 2 && f != 1 && f != 2) continue;
            TATReportSetText(report, f, n, fields[static_cast<std::size_t>(f)]);
        }
    }
}

void LoadTATReportLabels(TTATReport& report, const std::string& folder, const std::string& language_name,
                         bool split, const TTATReportTranslate& lookup) {
    // The order gives the precedence: empty table, then file labels, then translations over them.
    // Values set before this call are lost.
    TATReportReset(report);
    const std::string set = split ? "2" : "1";
    const std::string file = FindTATReportLabelFile(folder, language_name, split);
    if (!file.empty()) LoadTATReportLabelFile(report, file);
    // Starts at 1, so row 0 keeps just what the label file put there. From row 1 on the row number
    // replaces the file's text in column 0.
    for (int i = 1; i < kTATReportRows; ++i) {
        TATReportSetInteger(report, 0, i, i);
        const std::string stem = "tat.report." + set + "." + std::to_string(i);
        for (auto [column, suffix] : {std::pair{1, ".label"}, std::pair{2, ".unit"}}) {
            const std::string key = stem + suffix;
            std::string text = lookup(key);
            // Getting the key back means there is no translation, so the label from the file
            // stays. A key looks like "tat.report.1.22.label".
            if (text != key) TATReportSetText(report, column, i, text);
        }
    }
    TATReportSetText(report, 3, 1, lookup("tat.report.value"));
}

void BuildTATReportView(const TTATReport& report, TTATReportView& view, TTATReportMode target,
                        const TTATReportOptions& options) {
    // Starting from a fresh view keeps flags of an earlier target from leaking into this one.
    view = TTATReportView{};
    view.HiddenRows.assign(report.Rows.size(), false);
    const int rows = TATReportRowCount(report);
    // The builders' row numbers fit only the full layout, so a shorter report is shown whole.
    if (rows < kTATReportRows) return;
    ViewBuilder v(view);
    switch (target) {
        case trvShort: BuildShortView(v, options, rows); break;
        case trvWord: BuildWordView(v, options); break;
        case trvExcel: BuildExcelView(v, options); break;
        default: break;
    }
}

std::vector<int> TATReportVisibleRows(const TTATReportView& view, int start) {
    std::vector<int> out;
    // A negative start counts as 0, and a start past the end gives an empty list.
    for (int r = std::max(start, 0); r < static_cast<int>(view.HiddenRows.size()); ++r)
        if (!view.HiddenRows[static_cast<std::size_t>(r)]) out.push_back(r);
    return out;
}

std::vector<int> TATReportVisibleColumns(const TTATReportView& view, int start) {
    std::vector<int> out;
    for (int c = std::max(start, 0); c < kTATReportColumns; ++c)
        if (!view.HiddenColumns[static_cast<std::size_t>(c)]) out.push_back(c);
    return out;
}

}  // namespace korv::forms
