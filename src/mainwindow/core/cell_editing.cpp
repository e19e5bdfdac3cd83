/*
 * Decides which data-entry form belongs to a grid cell, without opening it or changing the task.
 * CellFormFor looks at the calculated state, the position and the sheet kind, and returns the form
 * with the column and row it should receive. CellFormName turns that form into its name.
 */
#include "mainwindow/core/cell_editing.h"

#include "model/current_sheet.h"
#include "model/sheet_store.h"

namespace korv::mainwindow {

const char* CellFormName(CellForm form) {
    switch (form) {
    case CellForm::SegmentHeader: return "TFDataLC_Head";
    case CellForm::OverheadRow: return "TFData_VL";
    case CellForm::CableRow: return "TFDataKL_New";
    case CellForm::TATRow: return "TFDataTAT";
    case CellForm::ReacRow: return "TFDataReac";
    case CellForm::None:
    case CellForm::RefreshOnly: break;
    }
    return "";
}

CellEditTarget CellFormFor(const model::struct_Task& task, int col, int row) {
    const std::int32_t kind = task.General.Tab_El;
    const bool equipment = kind == model::kTabTAT || kind == model::kTabReac;
    // This test comes first, so later code can rely on an input-state task, a column of at least 2
    // and a row of at least 0.
    if (task.General.fCalc || col < 2 || row < 0) return {CellForm::None, col, row};
    if (row <= 1) {
        if (equipment) return {CellForm::RefreshOnly, col, row};
        if (kind >= model::kTabOverhead && kind <= model::kTabOverheadCable)
            return {CellForm::SegmentHeader, col, row};
        return {CellForm::None, col, row};
    }
    switch (kind) {
    case model::kTabOverhead: return {CellForm::OverheadRow, col, row};
    case model::kTabCable: return {CellForm::CableRow, col, row};
    case model::kTabOverheadCable: {
        const model::struct_sheetLC* sheet = model::CurrentLineSheet(task);
        // A missing sheet and a column without a segment both give -1, which makes cable false and
        // leads to the overhead form.
        const std::int32_t k = sheet ? model::IndexOfSegment(*sheet, col) : -1;
        const bool cable = k >= 0 && sheet->Segments[static_cast<std::size_t>(k)].General.TypeSegment == 1;
        return {cable ? CellForm::CableRow : CellForm::OverheadRow, col, row};
    }
    // The column is replaced, not passed on: a click at column 4, row 6 gives column 2, row 6.
    case model::kTabTAT: return {CellForm::TATRow, 2, row};
    case model::kTabReac: return {CellForm::ReacRow, 2, row};
    default: return {CellForm::None, col, row};
    }
}

}  // namespace korv::mainwindow
