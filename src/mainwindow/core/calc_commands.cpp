// Calculate and back: the line calculation of the shown sheet, the switch
// between per-kilometre and total values, and the export window with the
// transformer and reactor calculations it needs (rows never calculated are
// calculated first).

#include <limits>
#include <utility>

#include "calc/equipment_rows.h"
#include "calc/task_calc.h"
#include "mainwindow/core/main_window_core.h"
#include "model/sheet_editing.h"
#include "model/task_sheets.h"

namespace korv::mainwindow {
namespace {

constexpr std::int32_t kLastCell = std::numeric_limits<std::int32_t>::max();

bool SheetHasData(const model::struct_Task& task) {
    return model::CurrentSheetCellCount(task, 2, kLastCell, 2, kLastCell) > 0;
}

bool IsLineKind(std::int32_t kind) { return kind >= model::kTabOverhead && kind <= model::kTabOverheadCable; }

}  // namespace

void MainWindowCore::CalculateTask() {
    if (!SheetHasData(task_)) return;
    // The calculation sorts and renumbers the rows it walks: it works on a
    // copy, so that a failure leaves the input exactly as it was.
    model::struct_Task calculated = task_;
    calculated.General.fCalc = true;
    try {
        calc::CalcLineTask(calculated);
    } catch (...) {
        task_.General.fCalc = false;
        model::ClearTaskResults(task_);
        RefreshMainWindow();
        throw;
    }
    if (calculated.varResults.Results.empty()) calculated.General.fCalc = false;
    task_ = std::move(calculated);
    RefreshMainWindow();
    if (task_.General.fCalc) grid_.SetCurrent(2, 2);
}

void MainWindowCore::aTaskCalcExecute() {
    RunTaskAction("aTaskCalc", [this] {
        CalculateTask();
        if (fast_report_checked_ && task_.General.fCalc) services_.ShowExportWindow(task_);
    });
}

void MainWindowCore::aTaskBackExecute() {
    RunTaskAction("aTaskBack", [this] { ReturnToInput(); });
}

void MainWindowCore::aUdPolnExecute() {
    RunTaskAction("aUdPoln", [this] {
        if (task_.General.fCalc && IsLineKind(task_.General.Tab_El)) task_.General.f_UdPoln = !task_.General.f_UdPoln;
    });
}

bool MainWindowCore::PrepareExportResults() {
    if (!SheetHasData(task_)) return false;
    const std::int32_t kind = task_.General.Tab_El;
    if (kind == model::kTabTAT || kind == model::kTabReac) {
        model::struct_Task calculated = task_;
        try {
            // A row that never went through its form would be exported as
            // 0 Ω: it is calculated from its own data first, or refused by
            // name, and then nothing is shown.
            calc::CalcUncalculatedEquipmentRows(calculated);
            if (kind == model::kTabTAT)
                calc::CurrentTATSegmentCalc(calculated);
            else
                calc::CurrentReacSegmentCalc(calculated);
        } catch (...) {
            // Results of an earlier run no longer stand for the sheet.
            model::ClearTaskResults(task_);
            throw;
        }
        task_ = std::move(calculated);
    }
    return !task_.varResults.Results.empty();
}

void MainWindowCore::aExportExecute() {
    RunTaskAction("aExport", [this] {
        if (PrepareExportResults()) services_.ShowExportWindow(task_);
    });
}

}  // namespace korv::mainwindow
