/*
 * Turns mouse events on the study grid into block moves, header selections and cell edits. A left
 * press arms the drag and stores the source block with the grabbed cell, moves past the threshold
 * keep recomputing the target, and the release clears the drag state before dropping the block
 * through the task model. The model reports whether a move would overwrite data, and the question
 * to the user stands between a plain try and a forced one. CheckGridResize is separate from the
 * drag and restores the object details after a resize.
 */
#include "mainwindow/core/block_drag.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "mainwindow/core/main_window_core.h"
#include "model/sheet_editing.h"

namespace korv::mainwindow {

namespace {

// A hook left unset is skipped, so the owner may supply just some of them.
void Call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

BlockDrag::BlockDrag(model::struct_Task& task, ui::GridViewCore& grid, ui::Dialogs& dialogs,
                     const ui::LanguageTexts& texts, BlockDragHooks hooks)
    : task_(task), grid_(grid), dialogs_(dialogs), texts_(texts), hooks_(std::move(hooks)) {}

// Both callbacks capture this, so the object must stay alive for as long as the grid can call
// them.
void BlockDrag::Install() {
    grid_.mouse_hook = [this](const ui::GridMouseEvent& e) { return HandleMouse(e); };
    grid_.header_click = [this](ui::GridCoord cell, const ui::GridMouseEvent&) { GridMouseDown(cell); };
}

bool BlockDrag::SingleColumnKind() const {
    return task_.General.Tab_El == model::kTabTAT || task_.General.Tab_El == model::kTabReac;
}

std::string BlockDrag::CannotMoveText() const {
    return texts_.Lookup("TEXT", "main.cannot_paste", russian ? "Невозможно вставить данные" : "Could not paste the data.");
}

// Each axis is tested alone, not the distance: with a threshold of 8, a move of 7 by 7 does not
// pass, while 8 by 0 does.
bool BlockDrag::DragThresholdPassed(int x, int y) const {
    return std::abs(x - grab_x_) >= drag_threshold || std::abs(y - grab_y_) >= drag_threshold;
}

// The flags are cleared before the capture is released, so a CancelMode event arriving during the
// release finds nothing armed. source_ and target_ are kept, and LeftUp relies on that for the
// drop.
void BlockDrag::CancelBlockDrag() {
    armed_ = false;
    moved_ = false;
    target_valid_ = false;
    if (grid_.captured()) grid_.SetCapture(false);
    Call(hooks_.repaint);
}

bool BlockDrag::BlockDragTarget(int x, int y) {
    if (x < 0 || y < 0 || x >= grid_.view_width() || y >= grid_.view_height()) return false;
    ui::GridCoord cell = grid_.CellAt(x, y);
    if (cell.col <= 1 || cell.row <= 1) return false;
    // Any data column under the pointer counts as the single one, so on these sheets a block can
    // only move up or down.
    if (SingleColumnKind()) cell.col = 2;
    ui::GridRect t;
    // The block keeps its offset to the grabbed cell. With source columns 3 to 5 grabbed at 4 and
    // the pointer at 7, left is 3 + 7 - 4 = 6 and right is 5 + 3 = 8.
    t.left = source_.left + cell.col - grabbed_.col;
    t.top = source_.top + cell.row - grabbed_.row;
    t.right = source_.right + (t.left - source_.left);
    t.bottom = source_.bottom + (t.top - source_.top);
    // Stored even when the test below rejects it, so target_ means something only together with
    // the returned result.
    target_ = t;
    // The whole block must fit in the data area, and dropping it where it came from is no move.
    return t.left > 1 && t.top > 1 && t.right < grid_.col_count() && t.bottom < grid_.row_count() &&
           (t.left != source_.left || t.top != source_.top);
}

model::TBlockMoveResult BlockDrag::MoveBlock(const ui::GridRect& s, const ui::GridRect& t, bool force) {
    // The bounds and the equal sizes are tested again because this method is public and can be
    // called without BlockDragTarget.
    if (task_.General.fCalc || t.left < 2 || t.top < 2 || t.right >= grid_.col_count() ||
        t.bottom >= grid_.row_count() || s.right - s.left != t.right - t.left || s.bottom - s.top != t.bottom - t.top)
        return model::TBlockMoveResult::Failed;
    const auto result = model::MoveCurrentSheetBlock(task_, s.left, s.right, s.top, s.bottom, t.left, t.top, force);
    if (result == model::TBlockMoveResult::Moved) {
        Call(hooks_.mark_task_changed);
        Call(hooks_.refresh);
        grid_.SetSelection(t, {t.left, t.top});
    }
    return result;
}

bool BlockDrag::TryMoveBlock(const ui::GridRect& source, const ui::GridRect& target, bool force) {
    return MoveBlock(source, target, force) == model::TBlockMoveResult::Moved;
}

// Returning false leaves the press to the grid's own selection; that happens for Shift or Ctrl,
// for a press outside the selection and for a block without data.
bool BlockDrag::LeftDown(const ui::GridMouseEvent& e) {
    if (armed_) CancelBlockDrag();
    ui::GridCoord cell = grid_.CellAt(e.x, e.y);
    ui::GridRect source = grid_.selection();
    if (task_.General.fCalc || e.modifiers.shift || e.modifiers.ctrl) return false;
    if (cell.col <= 1 || cell.row <= 1 || !source.Contains(cell.col, cell.row)) return false;
    if (SingleColumnKind()) {
        source.left = source.right = 2;
        cell.col = 2;
    }
    if (model::CurrentSheetCellCount(task_, source.left, source.right, source.top, source.bottom) < 1) return false;
    source_ = source;
    grabbed_ = cell;
    grab_x_ = e.x;
    grab_y_ = e.y;
    armed_ = true;
    moved_ = false;
    target_valid_ = false;
    grid_.SetCapture(true);
    return true;
}

void BlockDrag::Drop() {
    // Copies keep the plain and the forced try on the same rectangles, whatever happens to the
    // members while the question is open.
    const ui::GridRect source = source_, target = target_;
    const auto outcome = MoveBlock(source, target, false);
    if (outcome == model::TBlockMoveResult::Moved) return;
    // Only a move that would overwrite other data gets the question; a
    // refused one says so at once.
    if (outcome == model::TBlockMoveResult::WouldOverwrite) {
        const std::string question = texts_.Lookup("MESSAGES", "sdeldates", "sDelDates");
        if (dialogs_.Ask(question, ui::MessageButtons::YesNo) != ui::MessageResult::Yes) return;
        // Answering anything but Yes ends quietly above; a forced move that still fails falls
        // through to the message.
        if (TryMoveBlock(source, target, true)) return;
    }
    dialogs_.ShowMessage(CannotMoveText());
}

void BlockDrag::LeftUp(const ui::GridMouseEvent& e) {
    // Read before CancelBlockDrag clears it. A pointer that passed the threshold and came back
    // still counts as a drag, not a click.
    const bool moved = moved_ || DragThresholdPassed(e.x, e.y);
    CancelBlockDrag();
    if (moved) {
        // The target is computed anew from the release point, so the last move event need not have
        // matched it.
        if (BlockDragTarget(e.x, e.y)) Drop();
    } else {
        // A click on the selection collapses it to the clicked cell.
        const ui::GridCoord clicked = grid_.CellAt(grab_x_, grab_y_);
        if (clicked.col > 1 && clicked.row > 1) grid_.SetCurrent(clicked.col, clicked.row);
    }
    Call(hooks_.update_action_states);
}

// The result tells whether the event was consumed. Cancelling by CancelMode or the right button
// still returns false, so the grid sees those events too.
bool BlockDrag::HandleMouse(const ui::GridMouseEvent& e) {
    using K = ui::GridMouseKind;
    using B = ui::GridMouseButton;
    switch (e.kind) {
    case K::CancelMode:
        if (armed_) CancelBlockDrag();
        return false;
    case K::Down:
        if (e.button == B::Right) {
            if (armed_) CancelBlockDrag();
            return false;
        }
        if (e.button == B::Left) return LeftDown(e);
        return false;
    case K::Move:
        if (!armed_) return false;
        // A move without the left button held means the release was missed, so the drag ends here
        // without dropping.
        if (!e.left_held || task_.General.fCalc) {
            CancelBlockDrag();
            return true;
        }
        if (moved_ || DragThresholdPassed(e.x, e.y)) {
            moved_ = true;
            target_valid_ = BlockDragTarget(e.x, e.y);
            Call(hooks_.repaint);
        }
        return true;
    case K::Up:
        if (e.button != B::Left || !armed_) return false;
        LeftUp(e);
        return true;
    case K::DoubleClick: {
        if (e.button != B::Left) return false;
        if (armed_) CancelBlockDrag();
        const ui::GridCoord cell = grid_.CellAt(e.x, e.y);
        // Rows 0 and 1 are let through, so a double click on a column's header cells reaches
        // edit_cell as well.
        if (cell.col > 1 && cell.row >= 0 && hooks_.edit_cell) hooks_.edit_cell(cell.col, cell.row);
        return true;
    }
    }
    return false;
}

bool BlockDrag::HandleEscape() {
    if (!armed_) return false;
    CancelBlockDrag();
    return true;
}

void BlockDrag::SelectHeaderLine(int col, int row) {
    if (task_.General.fCalc) return;
    const int last_row = grid_.row_count() - 1;
    const int last_col = grid_.col_count() - 1;
    const ui::GridCoord current = grid_.current();
    if (col >= 2 && (row == 0 || row == 1)) {
        // Without a data row there is nothing to select, and std::clamp needs its lower bound not
        // to exceed the upper one.
        if (last_row < 2) return;
        // The current cell stays in its row where possible: row 4 is kept, while row 1 becomes 2.
        const int r = std::clamp(current.row, 2, last_row);
        grid_.SetSelection({col, 2, col, last_row}, {col, r});
    } else if (row >= 2 && (col == 0 || col == 1)) {
        if (last_col < 2) return;
        const int c = std::clamp(current.col, 2, last_col);
        grid_.SetSelection({2, row, last_col, row}, {c, row});
    } else {
        return;
    }
    Call(hooks_.update_action_states);
}

void BlockDrag::GridMouseDown(ui::GridCoord cell) {
    if (task_.General.fCalc) return;
    if (cell.col <= 1 || cell.row <= 1) SelectHeaderLine(cell.col, cell.row);
}

// A right click inside the selection keeps it, so the menu can act on the whole block; elsewhere
// the selection moves first. A calculated task gets the menu with the selection untouched.
bool BlockDrag::Grid1ContextPopup(ui::GridCoord cell, bool by_keyboard) {
    if (by_keyboard) return true;
    if (cell.col < 0 || cell.row < 0) return false;
    if (task_.General.fCalc) return true;
    if (cell.col < 2 || cell.row < 2)
        SelectHeaderLine(cell.col, cell.row);
    else if (!grid_.IsSelected(cell.col, cell.row))
        grid_.SetCurrent(cell.col, cell.row);
    Call(hooks_.update_action_states);
    return true;
}

bool CheckGridResize(MainWindowCore& window) {
    const model::struct_Task& task = window.task();
    if (task.General.fCalc) return false;
    ui::GridViewCore& grid = window.grid();
    const ObjectDetailsLayout& details = window.object_details();
    const int cols = grid.col_count();
    const int rows = grid.row_count();
    // The layout is indexed by grid column and row below, so its sizes must match first.
    if (static_cast<int>(details.DetailColumnWidths.size()) != cols ||
        static_cast<int>(details.DetailRowLayouts.size()) != rows)
        return false;
    for (int c = kFirstDataCol; c < cols; ++c) {
        if (grid.ColWidth(c) != details.DetailColumnWidths[static_cast<std::size_t>(c)]) {
            // The first differing column is enough, since the layout is rebuilt as a whole, with a
            // row height of at least 90.
            window.UpdateObjectDetails(std::max(90, model::GetCurrentSheetRowHeight(task)));
            return true;
        }
    }
    for (int r = 0; r < rows; ++r) {
        const TOverheadRowLayout& l = details.DetailRowLayouts[static_cast<std::size_t>(r)];
        // Heights are only raised: a row of 40 that needs 60 becomes 60, and one of 80 stays.
        if (l.Used && grid.RowHeight(r) < l.TotalHeight) grid.SetRowHeight(r, l.TotalHeight);
    }
    return false;
}

}  // namespace korv::mainwindow
