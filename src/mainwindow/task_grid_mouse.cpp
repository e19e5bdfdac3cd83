/*
 * Joins the task grid's mouse, menu and keyboard events to the block drag held in drag_. Mouse
 * events pass through a hook on the core's grid, while lost grabs and the menu key arrive as GTK
 * signals and run inside the window's guard. The hooks capture this object, so the destructor
 * takes them off, and the core and the view must outlive it.
 */
#include "mainwindow/task_grid_mouse.h"

#include <algorithm>
#include <utility>

namespace korv::mainwindow {

TaskGridMouse::TaskGridMouse(MainWindowCore& core, model::struct_Task& task, gtk::GridView& view,
                             ui::Dialogs& dialogs, std::function<bool()> russian)
    : core_(core),
      view_(view),
      russian_(std::move(russian)),
      drag_(task, core.grid(), dialogs, ui::CurrentLanguageTexts(),
            BlockDragHooks{
                .mark_task_changed = [&core] { core.MarkTaskChanged(); },
                .refresh = [&core] { core.RefreshMainWindow(); },
                .update_action_states = [&core] { core.UpdateActionStates(); },
                .edit_cell =
                    [&core](int col, int row) {
                        core.EditCurrentCell(col, row);
                        core.UpdateActionStates();
                    },
                .repaint = [&view] { view.Refresh(); },
            }) {
    ui::GridViewCore& grid = core_.grid();
    drag_.Install();
    // The threshold and the language as they are when the event comes.
    grid.mouse_hook = [this](const ui::GridMouseEvent& e) {
        // Both are read afresh for each event, so a changed setting applies without reinstalling
        // the hook. With no language callback, Russian is assumed.
        drag_.drag_threshold = DragThreshold();
        drag_.russian = russian_ ? russian_() : true;
        return drag_.HandleMouse(e);
    };
    // The window's menu opens after the selection moved to the cell.
    menu_ = grid.context_menu;
    // The handler in place until now was saved in menu_ first, or this wrapper would replace the
    // only copy. It runs only if Grid1ContextPopup accepts the cell; false here and true below
    // tell a mouse request from a keyboard one.
    grid.context_menu = [this](ui::GridCoord cell, int x, int y) {
        if (drag_.Grid1ContextPopup(cell, false) && menu_) menu_(cell, x, y);
    };
    // Another widget taking the grab (a menu, a modal window) ends the
    // drag as a broken grab does.
    grab_notify_ = view_.area().signal_grab_notify().connect([this](bool was_grabbed) {
        // GTK passes false when another grab starts to shadow the widget and true when that ends,
        // so only the start matters, and only during a drag.
        if (was_grabbed || !drag_.armed()) return;
        core_.guard().Run([this] {
            ui::GridMouseEvent e;
            e.kind = ui::GridMouseKind::CancelMode;
            core_.grid().HandleMouse(e);
        });
    });
    // Shift+F10 and the menu key.
    popup_menu_ = view_.area().signal_popup_menu().connect([this] {
        bool shown = false;
        core_.guard().Run([&] {
            const ui::GridCoord cell = core_.grid().current();
            if (!keyboard_menu || !drag_.Grid1ContextPopup(cell, true)) return;
            const ui::PixelRect r = core_.grid().CellRect(cell.col, cell.row);
            // The part of the cell in view, at least a pixel.
            const int x = std::clamp(r.x, 0, std::max(core_.grid().view_width() - 1, 0));
            // The inner max keeps the upper bound from falling below 0 in an empty view, since
            // std::clamp needs ordered bounds.
            const int y = std::clamp(r.y, 0, std::max(core_.grid().view_height() - 1, 0));
            // In a view 300 wide, a cell from -20 to 30 gives x 0 and width 30; one from 400 to
            // 450 gives x 299 and width 1.
            const int w = std::max(std::min(r.right(), core_.grid().view_width()) - x, 1);
            const int h = std::max(std::min(r.bottom(), core_.grid().view_height()) - y, 1);
            keyboard_menu(Gdk::Rectangle(x, y, w, h));
            shown = true;
        });
        // False tells GTK that the key was not handled here.
        return shown;
    });
}

TaskGridMouse::~TaskGridMouse() {
    popup_menu_.disconnect();
    grab_notify_.disconnect();
    ui::GridViewCore& grid = core_.grid();
    grid.mouse_hook = nullptr;
    grid.header_click = nullptr;
    grid.context_menu = nullptr;
}

std::optional<ui::GridRect> TaskGridMouse::drag_target() const {
    // A press that has not yet moved, or a drag over an invalid place, yields no target.
    if (drag_.armed() && drag_.moved() && drag_.target_valid()) return drag_.target();
    return std::nullopt;
}

void TaskGridMouse::CheckResize() {
    if (CheckGridResize(core_)) view_.Refresh();
}

int TaskGridMouse::DragThreshold() const {
    auto settings = Gtk::Settings::get_for_screen(view_.get_screen());
    // Falls back to 8 pixels without settings; a value of 0 or less becomes 1.
    const int threshold = settings ? settings->property_gtk_dnd_drag_threshold().get_value() : 8;
    return threshold > 0 ? threshold : 1;
}

}  // namespace korv::mainwindow
