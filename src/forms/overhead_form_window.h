#pragma once
// The overhead-line segment form on screen: the widgets of its components,
// the program's grid widget on the two grids, the tower and span views, the
// rotated side labels; every event forwarded to the editor, which decides.

#include <gtkmm.h>

#include <array>
#include <optional>
#include <vector>

#include "app/gtk/action_binding.h"
#include "app/gtk/draw_guard.h"
#include "app/gtk/form_window.h"
#include "app/gtk/grid_view.h"
#include "app/gtk/window_registry.h"
#include "drawing/gtk/plot_areas.h"
#include "forms/core/overhead_form.h"

namespace korv::forms {

class OverheadFormWindow : public korv::gtk::FormWindow {
public:
    // editor must have been shown (OverheadRowEditor::Show) and outlive the
    // window.
    OverheadFormWindow(OverheadRowEditor& editor, ui::Dialogs& dialogs);
    ~OverheadFormWindow() override;

    OverheadRowEditor& editor() { return editor_; }
    korv::gtk::GridView& grid_view(OverheadGrid g) { return g == OverheadGrid::Circuits ? circuits_ : shields_; }
    drawing::gtk::TowerViewArea& tower_view() { return tower_; }
    drawing::gtk::SpanViewArea& span_view() { return span_; }

private:
    void SetUpGrid(OverheadGrid g, Gtk::Box& host, Gtk::DrawingArea& label);
    bool OnGridKey(OverheadGrid g, GdkEventKey* e);
    void ShowDrawings();
    void ShowGridStates();
    void DrawIcon(drawing::Canvas& canvas, int index, int centre_x, int bottom);

    OverheadRowEditor& editor_;
    korv::gtk::GridView circuits_;
    korv::gtk::GridView shields_;
    Gtk::DrawingArea circuits_label_;
    Gtk::DrawingArea shields_label_;
    // The side labels' paints: circuits, shield wires.
    std::array<korv::gtk::DrawGuard, 2> label_guards_;
    drawing::gtk::TowerViewArea tower_;
    drawing::gtk::SpanViewArea span_;
    OverheadCellLooks circuit_looks_;
    OverheadCellLooks shield_looks_;
    std::vector<korv::gtk::ScopedConnection> connections_;
};

// Opens the form over parent on the row (col, row) of the task's current
// line sheet, modally, until it closes: the saved row for the caller to
// store, or nothing. A failure while loading passes on and no window
// opens. picks: null for the program's.
std::optional<model::struct_varLC> EditOverheadRow(Gtk::Window* parent, const model::struct_Task& task, int col,
                                                   int row, ui::Dialogs& dialogs, ui::DesktopLauncher& launcher,
                                                   OverheadCatalogPicks* picks = nullptr);

// The form for the snapshot tool and the window checks, opened on the
// first row of the first segment of the task's current line sheet.
void RegisterOverheadFormWindows(korv::gtk::WindowRegistry& registry);

}  // namespace korv::forms
