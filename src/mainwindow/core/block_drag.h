#pragma once
// The study grid's own mouse behaviour on top of the grid widget's: moving
// a block of data cells by dragging it with the left button, selecting a
// whole segment column or row from its header cell, the context menu that
// first moves the selection, and the double click that edits a cell.
//
// The drag is a small state machine driven by the grid's mouse hook:
// idle -> armed (left button down on a selected block with data) -> moved
// (the pointer travelled the toolkit's drag threshold) -> dropped or
// cancelled (release, Escape, right button, a lost pointer grab, the left
// button found up, a calculated task). Every exit goes through
// CancelBlockDrag. The events the drag owns never reach the grid's own
// selection logic.

#include <functional>

#include "app/ui/dialogs.h"
#include "app/ui/grid_view_core.h"
#include "app/ui/language_texts.h"
#include "model/sheet_editing.h"
#include "model/task_records.h"

namespace korv::mainwindow {

class MainWindowCore;

// What the drag needs of the window.
struct BlockDragHooks {
    std::function<void()> mark_task_changed;     // MarkTaskChanged
    std::function<void()> refresh;               // RefreshMainWindow
    std::function<void()> update_action_states;  // UpdateActionStates
    std::function<void(int col, int row)> edit_cell;  // EditCurrentCell
    std::function<void()> repaint;               // the grid shows the target frame
};

class BlockDrag {
public:
    BlockDrag(model::struct_Task& task, ui::GridViewCore& grid, ui::Dialogs& dialogs,
              const ui::LanguageTexts& texts, BlockDragHooks hooks);
    BlockDrag(const BlockDrag&) = delete;
    BlockDrag& operator=(const BlockDrag&) = delete;

    // The desktop's drag threshold in pixels, set by the GTK shell.
    int drag_threshold = 8;
    // The interface language (the built-in default of a text).
    bool russian = true;

    // Puts the hook on the grid and takes its header clicks.
    void Install();

    // ---- Events ----
    // The grid's mouse hook: true when the drag consumed the event.
    bool HandleMouse(const ui::GridMouseEvent& e);
    // Escape while armed cancels and is consumed.
    bool HandleEscape();
    // Left button on a header cell (the grid's own selection does nothing
    // there).
    void GridMouseDown(ui::GridCoord cell);
    // A context menu asked for at a cell (by_keyboard: the default
    // behaviour); false when no menu is to be shown.
    bool Grid1ContextPopup(ui::GridCoord cell, bool by_keyboard);

    // ---- Operations ----
    bool BlockDragTarget(int x, int y);
    bool DragThresholdPassed(int x, int y) const;
    void CancelBlockDrag();
    // Moves the block through the task model; false when nothing moved.
    bool TryMoveBlock(const ui::GridRect& source, const ui::GridRect& target, bool force);
    // The model's outcome of the same move (Failed for a refused one).
    model::TBlockMoveResult MoveBlock(const ui::GridRect& source, const ui::GridRect& target, bool force);
    void SelectHeaderLine(int col, int row);

    // ---- State ----
    bool armed() const { return armed_; }
    bool moved() const { return moved_; }
    bool target_valid() const { return target_valid_; }
    const ui::GridRect& source() const { return source_; }
    const ui::GridRect& target() const { return target_; }
    ui::GridCoord grabbed_cell() const { return grabbed_; }

private:
    bool SingleColumnKind() const;
    bool LeftDown(const ui::GridMouseEvent& e);
    void LeftUp(const ui::GridMouseEvent& e);
    void Drop();
    std::string CannotMoveText() const;

    model::struct_Task& task_;
    ui::GridViewCore& grid_;
    ui::Dialogs& dialogs_;
    const ui::LanguageTexts& texts_;
    BlockDragHooks hooks_;

    bool armed_ = false;
    bool moved_ = false;
    bool target_valid_ = false;
    ui::GridRect source_{};
    ui::GridRect target_{};
    int grab_x_ = 0;
    int grab_y_ = 0;
    ui::GridCoord grabbed_{};
};

// After the grid handled a left-button release: when the user widened or
// narrowed a data column, the object details are laid out again; otherwise
// a detail row made lower than its details needs gets its height back.
// Nothing while the task is calculated, or when the kept layout does not
// match the grid's shape. True when the grid is to be repainted.
bool CheckGridResize(MainWindowCore& window);

}  // namespace korv::mainwindow
