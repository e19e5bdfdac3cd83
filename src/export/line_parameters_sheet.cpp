/*
 * Lays out the results of a line task as rows of sheet 0. SetupExportSheetColumns clears the sheet
 * and writes the title row, and it has to run before BuildLineParametersSheet, which appends one
 * block per segment result below it. The row writers fill the row they are given and leave the
 * cursor alone; the builder moves it with Advance. Number format and default font are state of the
 * sheet, so a writer's settings last until the next change.
 */
#include "export/line_parameters_sheet.h"

#include <cmath>

#include "settings/languages.h"
#include "model/result_tables.h"
#include "model/units.h"
#include "project/task_files.h"

namespace korv::exportx {

using app::Local;

namespace {

void Bold(TExportSheet& s, std::int32_t col, std::int32_t row, const std::string& text) {
    s.SetCellText(col, row, text);
    s.GetOrCreateCell(col, row).FontStyle |= kFontBold;
}

// Splits at the last slash of either kind, so "tasks/north/line1" gives "line1". A path that ends
// in a slash gives an empty string, and one without a slash comes back whole.
std::string WithoutFolder(const std::string& path) {
    auto pos = path.find_last_of("/\\");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string Joined(const std::string& a, const std::string& b) { return a + " " + b; }

}  // namespace

void ExportResultsJson(const std::string& file_name, const model::struct_Task& task) {
    project::SaveResultsFile(file_name, task.varResults);
}

void SetupExportSheetColumns(ExportBuilder& b, const model::struct_Task& task, double today) {
    if (task.General.Tab_El >= model::kTabTAT) return;
    b.Workbook.ActiveSheetIndex = 0;
    TExportSheet& s = b.Sheet();
    s.ClearSheet();
    s.ColCount = 40;
    // The height runs ahead of the cursor, and the builder below grows both in step, so the sheet
    // stays five rows longer than ExportRow: 6 and 1 here, then 7 and 2, then 8 and 3.
    s.RowCount = 6;
    s.FixedCols = 1;
    s.FixedRows = 1;
    s.SetFirstColumnWidth(20);
    s.DefaultFont.Size = 9;
    const std::pair<int, int> widths[] = {{1, 110}, {2, 65}, {3, 65}, {4, 65}, {5, 65}, {6, 65},  {7, 55},  {8, 75},
                                          {9, 65},  {10, 65}, {11, 65}, {12, 55}, {13, 65}, {14, 75}, {15, 45}, {16, 45}};
    for (auto [col, px] : widths) s.SetColumnWidth(col, px);
    b.ExportRow = 1;
    Bold(s, 1, 1, Local().ukorvS4 + ":");
    s.SetCellText(2, 1, WithoutFolder(task.General.Task_Name));
    s.MergeCells(2, 1, 4, 1);
    Bold(s, 6, 1, Local().s2023_Date);
    s.SetCellText(7, 1, DayNumberToDateText(today));
    s.MergeCells(7, 1, 2, 1);
    for (int col : {2, 3, 4, 5, 7, 8}) s.SetCellText(col, 2, "  ");
}

void WriteSectionCaptionRow(ExportBuilder& b, std::int32_t row, std::int32_t col, const std::string& caption,
                            const std::string& name, double length) {
    TExportSheet& s = b.Sheet();
    s.DefaultFont.Size = 7;
    // The format is set before the length is written and changed back right after, so three
    // decimals apply to this cell alone. The font size of 7 stays in force for the rows that
    // follow.
    s.NumberFormat = "%.3F";
    Bold(s, col, row, caption);
    s.MergeCells(col + 1, row, 6, 1);
    s.SetCellText(col + 1, row, name);
    s.SetCellFloat(col + 7, row, length);
    s.NumberFormat = "%.4F";
}

// Kind 0 styles 17 columns, the others 15; kinds below 2 are bold, kind 0 alone colours the
// per-kilometre block 9 to 13, and kind 4 merges columns 10 to 15. texts[0] goes to column 1 and
// texts[15] to column 16, so column 17 stays empty.
void WriteColumnHeadingRow(ExportBuilder& b, std::int32_t kind, std::int32_t row,
                           const std::array<std::string, 16>& texts) {
    TExportSheet& s = b.Sheet();
    for (std::int32_t c = 1; c <= 17; ++c) s.SetCellText(c, row, "");
    std::int32_t n = kind != 0 ? 15 : 17;
    for (std::int32_t c = 1; c <= n; ++c) {
        if (kind < 2) s.GetOrCreateCell(c, row).FontStyle |= kFontBold;
        if (kind == 0 && c >= 9 && c <= 13) s.SetCellFillColor(c, row, kYellow);
    }
    if (kind == 4) s.MergeCells(10, row, 6, 1);
    for (std::int32_t c = 1; c <= 16; ++c) s.SetCellText(c, row, texts[static_cast<std::size_t>(c - 1)]);
}

void WriteBlockCaptionRow(ExportBuilder& b, std::int32_t row, const std::string& left, const std::string& right) {
    TExportSheet& s = b.Sheet();
    s.MergeCells(1, row, 8, 1);
    Bold(s, 1, row, left);
    s.MergeCells(9, row, 5, 1);
    Bold(s, 9, row, right);
    s.SetCellFillColor(9, row, kYellow);
}

// numbers[i] lands in column i + 4, so totals fill 4 to 8 and per-kilometre values 9 to 13. The
// angles, numbers[3] and numbers[8], are written apart because they have two decimals while the
// rest have four.
void WriteLineParameterRow(ExportBuilder& b, std::int32_t row, const std::array<std::string, 3>& texts,
                           const std::array<double, 10>& numbers, double element, double length, double branch_type) {
    TExportSheet& s = b.Sheet();
    for (std::int32_t c = 9; c <= 13; ++c) s.SetCellFillColor(c, row, kYellow);
    s.NumberFormat = "%.2F";
    s.SetCellFloat(7, row, numbers[3]);
    s.SetCellFloat(12, row, numbers[8]);
    s.NumberFormat = "%.4F";
    for (std::int32_t c = 1; c <= 3; ++c) s.SetCellText(c, row, texts[static_cast<std::size_t>(c - 1)]);
    s.SetCellFloat(4, row, numbers[0]);
    s.SetCellFloat(5, row, numbers[1]);
    s.SetCellFloat(6, row, numbers[2]);
    s.SetCellFloat(8, row, numbers[4]);
    s.SetCellFloat(9, row, numbers[5]);
    s.SetCellFloat(10, row, numbers[6]);
    s.SetCellFloat(11, row, numbers[7]);
    s.SetCellFloat(13, row, numbers[9]);
    // Element and branch type are cut toward zero, not rounded: 2.9 is written as 2.
    s.SetCellInt(15, row, static_cast<std::int64_t>(std::trunc(element)));
    s.SetCellInt(16, row, static_cast<std::int64_t>(std::trunc(branch_type)));
    s.NumberFormat = "%.3F";
    s.SetCellFloat(14, row, length);
    s.NumberFormat = "%.4F";
}

void BuildLineParametersSheet(ExportBuilder& b, const model::struct_Task& task) {
    b.Workbook.ActiveSheetIndex = 0;
    TExportSheet& s = b.Sheet();
    s.DefaultFont.Size = 9;
    b.ExportRow = 2;
    ++s.RowCount;
    const auto& L10n = Local();
    const std::array<std::string, 16> headings = {L10n.sNode, L10n.sBus1, L10n.sBus2, "R", "X", "Z", "L°", "B×10⁻⁶",
                                                  "R", "X", "Z", "L°", "B×10⁻⁶", "km", L10n.sNel, L10n.sTip};
    const auto& results = task.varResults.Results;
    for (std::size_t p = 0; p < results.size(); ++p) {
        const model::struct_SegmentResult& seg = results[p];
        // A length of zero or less is replaced by 1, which keeps the divisions defined and makes
        // the per-kilometre values equal the totals; the length cells show the replacement too.
        // With R = 5, a length of 10 gives 0.5 and a length of 0 gives 5.
        double L = seg.len > 0 ? seg.len : 1;
        // After a finished block the cursor already stands on a free row, so this step leaves one
        // blank row between blocks.
        b.Advance();
        if (seg.idCurrent >= 0) {
            std::string name = seg.Calc_Col == 2 ? L10n.sAllLine : seg.name;
            WriteSectionCaptionRow(b, b.ExportRow, 1, L10n.sSegment + ":" + std::to_string(p), name, L);
            b.Advance();
            WriteColumnHeadingRow(b, 0, b.ExportRow, headings);
            b.Advance();
            WriteBlockCaptionRow(b, b.ExportRow, Joined(L10n.sPosl1, L10n.sUdPoln_Caption2),
                                 Joined(L10n.sPosl1, L10n.sUdPoln_Caption));
            b.Advance();
        }
        int c = 0;
        for (const auto& cir : seg.circuits) {
            if (cir.idCurrent < 0) continue;
            const model::struct_Z& z1 = cir.Z.Z1;
            std::int32_t row = b.ExportRow;
            WriteLineParameterRow(b, row,
                                  {"[" + cir.Bus1 + " - " + cir.Bus2 + "]", cir.Bus1.empty() ? " " : cir.Bus1,
                                   cir.Bus2.empty() ? " " : cir.Bus2},
                                  {z1.R, z1.X, z1.Z, z1.L, z1.B, z1.R / L, z1.X / L, z1.Z / L, z1.L, z1.B / L}, cir.Nel,
                                  L, cir.Tip);
            s.SetCellInt(18, row, p == 1 ? 11 : 1);
            s.SetCellFloat(19, row, cir.Z.Z0.R);
            s.SetCellFloat(20, row, cir.Z.Z0.X);
            s.SetCellFloat(21, row, cir.Z.Z0.B);
            s.SetCellFloat(22, row, cir.Nel);
            b.Advance();
            ++c;
        }
        WriteBlockCaptionRow(b, b.ExportRow, Joined(L10n.sPosl0, L10n.sUdPoln_Caption2),
                             Joined(L10n.sPosl0, L10n.sUdPoln_Caption));
        b.Advance();
        // l numbers the circuits shown and m the partner, both from 1: three circuits give 1-1,
        // 1-2, 1-3, 2-2, 2-3, 3-3. Skipped circuits take no number, yet k and n remain positions
        // in the full list, which is what GetMutual is given.
        int l = 1, m = 1;
        for (std::size_t k = 0; k < seg.circuits.size(); ++k) {
            const auto& ck = seg.circuits[k];
            if (ck.idCurrent < 0) continue;
            for (std::size_t n = k; n < seg.circuits.size(); ++n) {
                if (seg.circuits[n].idCurrent < 0) continue;
                model::struct_mutual pair =
                    model::GetMutual(seg, static_cast<std::int32_t>(k), static_cast<std::int32_t>(n));
                std::int32_t row = b.ExportRow;
                bool self = n == k;
                std::string first;
                if (self) {
                    m = l;
                    first = "[" + ck.Bus1 + " - " + ck.Bus2 + "]";
                    s.SetCellText(24, row, ck.Bus1);
                    s.SetCellText(25, row, ck.Bus2);
                } else {
                    s.SetCellText(24, row, " ");
                    s.SetCellText(25, row, " ");
                }
                model::Polar polar = model::PolarDegMin(pair.Z0.R, pair.Z0.X);
                double susceptance = pair.Z0.B;
                // For this segment type the self row takes the circuit's positive-sequence B in
                // place of the pair's own, and a mutual row gets 0.
                if (seg.TypeSegment == 1) susceptance = self ? ck.Z.Z1.B : 0;
                const model::struct_Z& z0 = pair.Z0;
                WriteLineParameterRow(b, row, {first, std::to_string(l), std::to_string(m)},
                                      {z0.R, z0.X, polar.modulus, polar.angle, susceptance, z0.R / L, z0.X / L,
                                       polar.modulus / L, polar.angle, susceptance / L},
                                      0, L, pair.Tip);
                s.SetCellInt(18, row, p == 1 ? 110 : (c < 2 ? 2 : 0));
                b.Advance();
                ++m;
            }
            ++l;
        }
    }
}

}  // namespace korv::exportx
