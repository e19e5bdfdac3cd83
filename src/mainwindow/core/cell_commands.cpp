// Cell editing through the data-entry forms, the commands that change the
// structure of the shown sheet, and copy and paste of cell blocks. Every
// command that changes the task changes a copy and puts it in place only
// when it went through, so a refused or failed command leaves the task's
// content as it was.

#include <algorithm>
#include <utility>

#include "mainwindow/core/main_window_core.h"
#include "model/copy_buffer.h"
#include "model/current_sheet.h"
#include "model/sheet_editing.h"
#include "model/sheet_store.h"
#include "model/task_sheets.h"

namespace korv::mainwindow {
namespace {

// A range test: it relies on the line kinds lying next to each other, from kTabOverhead to
// kTabOverheadCable.
bool IsLineKind(std::int32_t kind) { return kind >= model::kTabOverhead && kind <= model::kTabOverheadCable; }

}  // namespace

// Runs edit on a full copy of the task. An exception from edit skips both the move and the changed
// mark, so task_ keeps its old content and state. Since edit is called before this method returns,
// callers may capture their locals by reference.
template <class F>
void MainWindowCore::EditTaskCopy(F&& edit) {
    model::struct_Task copy = task_;
    edit(copy);
    task_ = std::move(copy);
    MarkTaskChanged();
}

// The cell that menu and toolbar commands act on. Sheets other than line sheets have a single data
// column, so the column becomes 2 there: a cursor at column 4, row 7 gives column 2, row 7.
ui::GridCoord MainWindowCore::CommandCell() const {
    ui::GridCoord c = grid_.current();
    if (!IsLineKind(task_.General.Tab_El)) c.col = 2;
    return c;
}

// ---- Cell editing ------------------------------------------------------------------

void MainWindowCore::EditCurrentCell(int col, int row) {
    // CellFormFor chooses the form, and the matching service shows it on the unchanged task_ and
    // returns the new data, or an empty value when there is nothing to store. Every path except
    // None ends in the refresh, even when no data came back. Storing uses the column and row of
    // target, not the arguments, because the two can differ on transformer and reactor sheets.
    const CellEditTarget target = CellFormFor(task_, col, row);
    switch (target.form) {
    case CellForm::None: return;
    case CellForm::RefreshOnly: break;
    case CellForm::SegmentHeader:
        if (auto segment = services_.EditSegmentHeader(task_, target.col))
            EditTaskCopy([&](model::struct_Task& t) { model::PutCurrentLCSegment(t, target.col, *segment); });
        break;
    case CellForm::OverheadRow:
    // Both line forms return the same kind of row, so one store call serves them.
    case CellForm::CableRow: {
        auto row_data = target.form == CellForm::OverheadRow ? services_.EditOverheadRow(task_, target.col, target.row)
                                                             : services_.EditCableRow(task_, target.col, target.row);
        if (row_data)
            EditTaskCopy([&](model::struct_Task& t) { model::PutCurrentLCRow(t, target.col, target.row, *row_data); });
        break;
    }
    case CellForm::TATRow:
        if (auto row_data = services_.EditTATRow(task_, target.col, target.row))
            EditTaskCopy([&](model::struct_Task& t) { model::PutCurrentTATRow(t, target.col, target.row, *row_data); });
        break;
    case CellForm::ReacRow:
        if (auto row_data = services_.EditReacRow(task_, target.col, target.row))
            EditTaskCopy([&](model::struct_Task& t) { model::PutCurrentReacRow(t, target.col, target.row, *row_data); });
        break;
    }
    RefreshMainWindow();
}

void MainWindowCore::Guarded(const std::function<void()>& work) { guard_.Run(work); }

// Entry for an edit at a given cell instead of the cursor's. It does not pass through
// RunTaskAction, so it tests created_, takes the guard and updates the action states itself.
void MainWindowCore::GuardedEdit(int col, int row) {
    if (!created_) return;
    Guarded([&] {
        EditCurrentCell(col, row);
        UpdateActionStates();
    });
}

void MainWindowCore::aCellEditExecute() {
    RunTaskAction("aCellEdit", [this] {
        const ui::GridCoord c = CommandCell();
        EditCurrentCell(c.col, c.row);
    });
}

void MainWindowCore::aColEditExecute() {
    RunTaskAction("aColEdit", [this] {
        const int col = CommandCell().col;
        const std::int32_t kind = task_.General.Tab_El;
        if (kind != model::kTabCable && kind != model::kTabOverheadCable) return;
        const model::struct_sheetLC* sheet = model::CurrentLineSheet(task_);
        // Here -1 stands both for a missing line sheet and for a column without a segment; either
        // way no form opens. The test of k below is therefore also what protects the use of sheet.
        const std::int32_t k = sheet ? model::IndexOfSegment(*sheet, col) : -1;
        if (k < 0) return;
        // A mixed sheet models its cable segments only.
        if (kind == model::kTabOverheadCable && sheet->Segments[static_cast<std::size_t>(k)].General.TypeSegment != 1)
            return;
        if (auto segment = services_.EditSegmentModelling(task_, col))
            EditTaskCopy([&](model::struct_Task& t) { model::PutCurrentLCSegment(t, col, *segment); });
    });
}

// ---- Sheets ----------------------------------------------------------------------------

void MainWindowCore::aSheetAddExecute() {
    RunTaskAction("aSheetAdd", [this] { EditTaskCopy([](model::struct_Task& t) { model::AddSheetOfCurrentKind(t); }); });
}

void MainWindowCore::aSheetRenameExecute() {
    RunTaskAction("aSheetRename", [this] {
        // Without a selected tab the index is negative and must not be used as a subscript; the
        // box then starts empty.
        const std::string current =
            sheet_tab_index_ >= 0 ? sheet_tabs_[static_cast<std::size_t>(sheet_tab_index_)] : std::string();
        // The box's caption and prompt are the same in every language.
        const std::optional<std::string> name = dialogs_.InputQuery("Лист", "Название", current);
        // No value means the box was cancelled. An empty text is a value and goes on to
        // SetCurrentSheetName.
        if (!name) return;
        EditTaskCopy([&](model::struct_Task& t) { model::SetCurrentSheetName(t, *name); });
    });
}

void MainWindowCore::aSheetCopyExecute() {
    RunTaskAction("aSheetCopy", [this] {
        // A negative index means no tab is selected, so the task is neither copied nor marked as
        // changed.
        if (sheet_tab_index_ < 0) return;
        EditTaskCopy([](model::struct_Task& t) { model::CopyCurrentSheet(t); });
    });
}

void MainWindowCore::aSheetDeleteExecute() {
    RunTaskAction("aSheetDelete", [this] {
        if (!Confirm("Удалить лист?")) return;
        const int index = sheet_tab_index_;
        EditTaskCopy([&](model::struct_Task& t) { model::DeleteCurrentSheet(t, index); });
    });
}

// ---- Columns, rows and cells ------------------------------------------------------------

void MainWindowCore::aColInsertLeftExecute() {
    RunTaskAction("aColInsertLeft", [this] {
        // Read once before the edit, so the insertion refers to the column where the cursor stood
        // when the command started.
        const int col = CommandCell().col;
        EditTaskCopy([&](model::struct_Task& t) { model::InsertCurrentSheetColumnLeft(t, col); });
    });
}

void MainWindowCore::aColInsertRightExecute() {
    RunTaskAction("aColInsertRight", [this] {
        const int col = CommandCell().col;
        EditTaskCopy([&](model::struct_Task& t) { model::InsertCurrentSheetColumnRight(t, col); });
    });
}

void MainWindowCore::aRowInsertUpExecute() {
    RunTaskAction("aRowInsertUp", [this] {
        const int row = CommandCell().row;
        EditTaskCopy([&](model::struct_Task& t) { model::InsertCurrentSheetRowAbove(t, row); });
    });
}

void MainWindowCore::aRowInsertDownExecute() {
    RunTaskAction("aRowInsertDown", [this] {
        const int row = CommandCell().row;
        EditTaskCopy([&](model::struct_Task& t) { model::InsertCurrentSheetRowBelow(t, row); });
    });
}

void MainWindowCore::aCellDeleteExecute() {
    RunTaskAction("aCellDelete", [this] {
        if (!Confirm("Удалить выбранные ячейки?")) return;
        const ui::GridRect s = GetStudySelection(task_, grid_.selection());
        // Only data cells: the fixed columns and rows hold no rows.
        const int left = std::max(s.left, 2), top = std::max(s.top, 2);
        // A selection of columns 0..3 and rows 1..5 has been cut to columns 2..3 and rows 2..5.
        // One of columns 0..1 gives left 2 and right 1, an empty range, and the command ends
        // without marking the task as changed.
        if (s.right < left || s.bottom < top) return;
        // The bounds go in as left, right, top, bottom: both columns first, then both rows.
        // Swapping the middle two compiles without complaint, since all are integers.
        EditTaskCopy([&](model::struct_Task& t) { model::DeleteCurrentSheetCells(t, left, s.right, top, s.bottom); });
    });
}

void MainWindowCore::aColDeleteExecute() {
    RunTaskAction("aColDelete", [this] {
        if (!Confirm("Удалить сегмент?")) return;
        // The cursor is read after the question was answered; on transformer and reactor sheets
        // the column is 2 wherever the cursor stands.
        const int col = CommandCell().col;
        EditTaskCopy([&](model::struct_Task& t) { model::DeleteCurrentSheetColumn(t, col); });
    });
}

void MainWindowCore::aRowDeleteExecute() {
    RunTaskAction("aRowDelete", [this] {
        if (!Confirm("Удалить строку?")) return;
        const int row = CommandCell().row;
        EditTaskCopy([&](model::struct_Task& t) { model::DeleteCurrentSheetRow(t, row); });
    });
}

// ---- Copy and paste ---------------------------------------------------------------------

void MainWindowCore::aCopyExecute() {
    // The task does not change: the states follow, no refresh.
    RunTaskAction(
        "aCopy",
        [this] {
            // Takes the same GetStudySelection range as deleting cells does, but without cutting
            // it to the data cells here.
            const ui::GridRect s = GetStudySelection(task_, grid_.selection());
            model::CopyCurrentSheetBlock(task_, s.left, s.right, s.top, s.bottom);
            // Run after the copy so that the states of the actions are worked out with the new
            // buffer content.
            UpdateActionStates();
        },
        false);
}

// The namespace has to be written out: inside the class the plain name finds this member, which
// hides the free function of the same name.
PasteCheck MainWindowCore::CheckPasteTarget() const {
    return mainwindow::CheckPasteTarget(task_, grid_.selection(), grid_.col_count(), grid_.row_count(), texts_,
                                        services_.RussianInterface());
}

// Pasting handles its own guard, refresh and action states because its exits differ: a refused
// target only updates the states, a declined question changes nothing, and an attempted paste
// refreshes the window whether it succeeded or not.
void MainWindowCore::aPasteExecute() {
    if (!created_) return;
    Guarded([this] {
        const PasteCheck check = CheckPasteTarget();
        // A non-empty message means that the target does not qualify; the command stops before
        // copying the task.
        if (!check.message.empty()) {
            UpdateActionStates();
            return;
        }
        // The emptiness check refreshes derived marks of the segments it
        // looks at: it too runs on the copy.
        model::struct_Task copy = task_;
        // The question comes up only when the target holds data, because the left side of the
        // condition is tested first. No, Cancel and closing the box all count as refusal, and the
        // copy is dropped.
        if (!model::CurrentSheetPasteTargetEmpty(copy, check.col, check.row) &&
            dialogs_.Ask(Message("sdeldates", "sDelDates"), ui::MessageButtons::YesNoCancel) != ui::MessageResult::Yes)
            return;
        // Filled by the paste with the reason for a refusal, which selects the second line of the
        // warning.
        model::TPasteRefusal refusal = model::TPasteRefusal::None;
        if (model::PasteIntoCurrentSheet(copy, check.col, check.row, false, true, &refusal)) {
            // The changed copy is put in place only after the paste reported success; on failure
            // it is discarded with whatever the attempt did to it.
            task_ = std::move(copy);
            MarkTaskChanged();
            grid_.SetCurrent(check.col, check.row);
        } else {
            // The content stays; the refused paste still counts as an edit
            // attempt, as the model's own paste marks it.
            task_.General.TaskSaved = false;
            std::string text =
                TextByLanguage("main.cannot_paste", "Невозможно вставить данные", "Could not paste the data.");
            // A null or empty key adds no second line. The key is also its own fallback text, so a
            // reason missing from the language file shows up as its key.
            if (const char* key = model::PasteRefusalKey(refusal); key && *key)
                text += "\n" + texts_.Lookup("TEXT", key, key);
            dialogs_.ShowMessage(text, ui::MessageKind::Warning);
        }
        RefreshMainWindow();
        UpdateActionStates();
    });
}

}  // namespace korv::mainwindow
