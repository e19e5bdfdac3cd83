#pragma once
// The task grid's own mouse behaviour on the GTK grid widget: the block
// drag (BlockDrag) sees every pointer event of the grid first, with the
// desktop's drag threshold; a header click selects its whole line; the
// context menu first moves the selection; a double click edits the cell;
// a grab taken by another widget (a menu, a modal window) ends the drag as
// a broken pointer grab does. The pointer stays with the grid while the
// button that armed the drag is held (the press's implicit grab), so moves
// and the release outside the grid still arrive here.
//
// Cell selection itself goes through the core's select_cell hook
// (Grid1SelectCell), which asks the window's services to update the
// segment plan and the mutual panel; the drag's selection of its target
// passes the same way.

#include <functional>
#include <optional>

#include "app/gtk/action_binding.h"
#include "app/gtk/grid_view.h"
#include "mainwindow/core/block_drag.h"
#include "mainwindow/core/main_window_core.h"

namespace korv::mainwindow {

class TaskGridMouse {
public:
    // core, view and dialogs must outlive this object; russian tells the
    // interface language at the moment of an event.
    TaskGridMouse(MainWindowCore& core, model::struct_Task& task, gtk::GridView& view, ui::Dialogs& dialogs,
                  std::function<bool()> russian);
    ~TaskGridMouse();
    TaskGridMouse(const TaskGridMouse&) = delete;
    TaskGridMouse& operator=(const TaskGridMouse&) = delete;

    // Shows the grid's menu at a rectangle of the grid area (the current
    // cell) for a menu asked for by keyboard; set by the window.
    std::function<void(const Gdk::Rectangle& cell)> keyboard_menu;

    BlockDrag& drag() { return drag_; }
    bool armed() const { return drag_.armed(); }
    void Cancel() { drag_.CancelBlockDrag(); }
    // The cells that get the drag frame: the target while a drag that has
    // moved points at a valid place.
    std::optional<ui::GridRect> drag_target() const;
    // After a left-button release the grid handled itself.
    void CheckResize();
    // The desktop's drag threshold in pixels.
    int DragThreshold() const;

private:
    MainWindowCore& core_;
    gtk::GridView& view_;
    std::function<bool()> russian_;
    BlockDrag drag_;
    std::function<void(ui::GridCoord, int, int)> menu_;
    gtk::ScopedConnection grab_notify_;
    gtk::ScopedConnection popup_menu_;
};

}  // namespace korv::mainwindow
