/*
 * Fills the first sheet of an export workbook with a table of reactor branches: one row per
 * calculated branch, or a single row with the reason when a reactor has none. BeginEquipmentSheet
 * resets the sheet and writes its top line, after which the builder adds caption, headings and
 * rows. Results and reactors come from separate lists and are paired by their order among the
 * entries that are not blank. A single running row number drives the table, and the sheet's row
 * count is cut to it at the end.
 */
#include "export/branch_sheets.h"

#include <cstddef>

#include "settings/languages.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/text.h"
#include "calc/equipment_results.h"
#include "model/current_sheet.h"
#include "model/reactor_model.h"

namespace korv::exportx {

using app::LangText;

namespace {

constexpr ExportColor kCaptionFill = 0x00F4F0E6;
constexpr std::int32_t kFirstTableRow = 5;

// Makes room in the preview grid before a row is written; the builder trims
// RowCount at the end.
void Reserve(TExportSheet& sheet, std::int32_t row) {
    // Rows count from 0, so row must stay below RowCount. Growth is in blocks: row 5 on a sheet of
    // 5 rows raises the count to 37.
    if (row >= sheet.RowCount) sheet.RowCount = row + 32;
}

// The first match wins: a missing bus hides what is said about the sequences, and a bus name of
// blanks counts as missing. A branch with neither sequence reads as zero only, because HasZ1 is
// tested first.
std::string StatusKey(const model::struct_CircuitResult& c, const model::TReactorTaskBranch& b) {
    const bool no1 = base::Trim(c.Bus1).empty();
    const bool no2 = base::Trim(c.Bus2).empty();
    if (no1 && no2) return "export.buses_missing";
    if (no1) return "export.bus_1_missing";
    if (no2) return "export.bus_2_missing";
    if (!b.HasZ1) return "export.zero_only";
    if (!b.HasZ0) return "export.positive_only";
    return "export.calculated";
}

// A reactor that yields no branch says why; "not calculated" by the same
// test as the sheet calculation and the passports.
std::string NoBranchKey(std::int32_t kind, bool calculated) {
    // Tested ahead of the validity check, so kind 14 gets its own text whatever that check says of
    // it.
    if (kind == 14) return "export.dc";
    if (model::IsValidReactorKind(kind)) return calculated ? "export.no_branches" : "export.not_calculated";
    return "export.unsupported_type";
}

}  // namespace

std::string ReactorTypeText(std::int32_t kind) {
    if (kind >= 0 && kind <= 14) {
        const std::string key = "reactor.type." + std::to_string(kind);
        return LangText(key);
    }
    return app::LangFormat("reactor.type.unknown", {kind});
}

// Empties sheet 0 and makes it active, so earlier content there is lost. Column 0 is the narrow
// fixed one; widths[0] belongs to column 1. The returned reference points into the workbook and
// must not outlive it.
TExportSheet& BeginEquipmentSheet(TExportWorkbook& workbook, const model::struct_Task& task, double today,
                                  std::int32_t row_count, const std::array<std::int32_t, 12>& widths) {
    workbook.ActiveSheetIndex = 0;
    TExportSheet& sheet = workbook.GetActiveSheet();
    sheet.ClearSheet();
    sheet.ColCount = 13;
    sheet.RowCount = row_count;
    sheet.FixedCols = 1;
    sheet.FixedRows = 1;
    sheet.SetFirstColumnWidth(20);
    sheet.DefaultFont.Size = 9;
    for (std::int32_t c = 1; c <= 12; ++c) sheet.SetColumnWidth(c, widths[static_cast<std::size_t>(c - 1)]);
    const auto& texts = app::Local();
    sheet.SetCellText(1, 1, texts.ukorvS4);
    sheet.SetCellText(2, 1, base::FileNamePart(task.General.Task_Name));
    // Column, row, width, height: the file name spans columns 2 to 5, which leaves column 6 free
    // for the date label.
    sheet.MergeCells(2, 1, 4, 1);
    sheet.SetCellText(6, 1, texts.s2023_Date);
    sheet.SetCellDate(7, 1, today);
    sheet.MergeCells(7, 1, 2, 1);
    return sheet;
}

BranchSheetResult BuildReactorBranchExportSheet(TExportWorkbook& workbook, const model::struct_Task& task,
                                                 double today) {
    const model::struct_varSegment_Reac segment = model::GetCurrentReacSegment(task, 2);
    TExportSheet& sheet =
        BeginEquipmentSheet(workbook, task, today, 5, {150, 135, 300, 165, 70, 70, 75, 75, 75, 75, 85, 210});
    BranchSheetResult result;
    result.ShowSheetTabs = true;

    sheet.SetCellText(1, 3, LangText("export.branches"));
    for (std::int32_t c = 1; c <= 12; ++c) {
        TExportCell& cell = sheet.GetOrCreateCell(c, 3);
        cell.FontStyle |= kFontBold;
        cell.FillColor = kCaptionFill;
    }
    sheet.MergeCells(1, 3, 12, 1);
    // The order must match the widths above and the column numbers written per row below;
    // headings[0] goes to column 1.
    const std::string headings[] = {LangText("export.dispatch"), LangText("export.model"),
                                    LangText("export.passport_type"), LangText("export.branch"),
                                    app::Local().sBus1, app::Local().sBus2, LangText("export.r1"),
                                    LangText("export.x1"), LangText("export.r0"), LangText("export.x0"),
                                    LangText("export.branch_type"), LangText("export.status")};
    for (std::int32_t c = 1; c <= 12; ++c) {
        sheet.SetCellText(c, 4, headings[c - 1]);
        TExportCell& cell = sheet.GetOrCreateCell(c, 4);
        cell.FontStyle |= kFontBold;
        cell.FillColor = kSystemButtonFace;
    }

    // Always the next row to write. Two branches of a first reactor take rows 5 and 6, row 7 stays
    // blank, and the next reactor starts at 8.
    std::int32_t row = kFirstTableRow;
    std::size_t next_reactor = 0;
    for (const model::struct_SegmentResult& res : task.varResults.Results) {
        // Blank entries are skipped in both lists, so the n-th filled result meets the n-th filled
        // reactor. Skipping in one list only would put results beside the wrong reactor.
        if (res.idCurrent < 0) continue;
        while (next_reactor < segment.Lines.size() && segment.Lines[next_reactor].idCurrent < 0) ++next_reactor;
        // Results left over once the reactors run out get no rows.
        if (next_reactor >= segment.Lines.size()) break;
        const model::struct_varReac& reactor = segment.Lines[next_reactor++];
        const std::int32_t kind = model::GetReactorKind(reactor.Reac);
        model::TReactorTaskBranches branches;
        model::BuildReactorBranches(branches, reactor);
        if (row > kFirstTableRow) ++row;

        // Captures row by reference, so each call writes at the row current at that moment and
        // makes room for it first.
        auto write_reactor_columns = [&] {
            Reserve(sheet, row);
            sheet.SetCellText(1, row, res.name);
            sheet.SetCellText(2, row, res.title);
            sheet.SetCellText(3, row, ReactorTypeText(kind));
        };
        bool any = false;
        for (const model::struct_CircuitResult& c : res.circuits) {
            // idCurrent is the index into the branches built from the reactor; a circuit that
            // matches none of them is passed over and does not set any.
            if (c.idCurrent < 0 || static_cast<std::size_t>(c.idCurrent) >= branches.size()) continue;
            const model::TReactorTaskBranch& b = branches[static_cast<std::size_t>(c.idCurrent)];
            write_reactor_columns();
            sheet.SetCellText(4, row, LangText(b.CaptionKey));
            sheet.SetCellText(5, row, c.Bus1);
            sheet.SetCellText(6, row, c.Bus2);
            // A sequence the branch lacks leaves its cells empty, so it can't be mistaken for a
            // computed zero.
            if (b.HasZ1) {
                sheet.SetCellText(7, row, base::FormatGeneral(c.Z.Z1.R));
                sheet.SetCellText(8, row, base::FormatGeneral(c.Z.Z1.X));
            }
            if (b.HasZ0) {
                sheet.SetCellText(9, row, base::FormatGeneral(c.Z.Z0.R));
                sheet.SetCellText(10, row, base::FormatGeneral(c.Z.Z0.X));
            }
            sheet.SetCellInt(11, row, c.Tip);
            sheet.SetCellText(12, row, LangText(StatusKey(c, b)));
            ++row;
            any = true;
        }
        // Reached when the result has no circuits or all were passed over, so that each paired
        // reactor shows at least one row.
        if (!any) {
            write_reactor_columns();
            sheet.SetCellText(12, row, LangText(NoBranchKey(kind, !calc::RowNotCalculated(reactor))));
            ++row;
        }
    }
    // row is one past the last row written, which makes it the exact count and drops the reserve.
    // With no reactors it is 5, keeping the headings.
    sheet.RowCount = row;
    return result;
}

}  // namespace korv::exportx
