#pragma once
// The export window on GTK: the widgets of its components, the preview
// grid on the program's grid widget painted by the window's cell painter,
// the sheet tabs, and the diagram view: a drawing area the size of the view
// with its own scroll bars that paints the part of the laid-out diagram at
// the scroll position (a long line's diagram is far wider than any window
// or picture GTK and cairo can hold). Every event goes to the GTK-free
// state, inside the window's guard.

#include <gtkmm.h>

#include <memory>
#include <string>
#include <vector>

#include "app/gtk/action_binding.h"
#include "app/gtk/draw_guard.h"
#include "app/gtk/form_window.h"
#include "app/gtk/grid_view.h"
#include "app/gtk/window_registry.h"
#include "export/ui/export_window.h"

namespace korv::exportx {

class ExportWindow : public korv::gtk::FormWindow {
public:
    // state must have been filled (FillExportForm) and outlive the window;
    // the window runs FormShow.
    ExportWindow(TFExport2& state, ui::Dialogs& dialogs);
    ~ExportWindow() override;

    TFExport2& state() { return state_; }
    korv::gtk::GridView& grid_view() { return grid_view_; }
    Gtk::Notebook& sheet_tabs() { return tabs_; }
    Gtk::DrawingArea& diagram_area() { return diagram_area_; }
    Gtk::Scrollbar& diagram_hbar() { return hbar_; }
    Gtk::Scrollbar& diagram_vbar() { return vbar_; }

    // Shows the state in the widgets that are not components.
    void Render();
    // Whether a save's work is running; the window is greyed under the busy
    // cursor meanwhile.
    bool busy() const { return busy_; }

private:
    bool DrawDiagram(const Cairo::RefPtr<Cairo::Context>& cr);
    bool OnDiagramButton(GdkEventButton* e);
    bool OnDiagramMotion(GdkEventMotion* e);
    bool OnDiagramScroll(GdkEventScroll* e);
    void Forward(const std::function<void()>& f) { guard().Run(f); }
    // The state's long work of a save, off the GUI thread (run_busy).
    void RunBusy(const std::function<void()>& work);

    TFExport2& state_;
    korv::gtk::GridView grid_view_;
    Gtk::Notebook tabs_;
    std::vector<std::unique_ptr<Gtk::Box>> tab_pages_;
    std::vector<std::string> shown_tabs_;
    Gtk::Grid diagram_box_;
    Gtk::DrawingArea diagram_area_;
    korv::gtk::DrawGuard diagram_guard_;
    Glib::RefPtr<Gtk::Adjustment> hadj_;
    Glib::RefPtr<Gtk::Adjustment> vadj_;
    Gtk::Scrollbar hbar_;
    Gtk::Scrollbar vbar_;
    std::vector<korv::gtk::ScopedConnection> connections_;
    bool rendering_ = false;
    bool panning_cursor_ = false;
    bool busy_ = false;  // a save's work is running
};

// Creates the window over parent for one use: filled from task (its
// builders' exceptions pass on and the window does not open), shown
// modally, closed and freed. The branch-type switch changes task's results.
void ShowExportWindow(Gtk::Window* parent, model::struct_Task& task, ui::Dialogs& dialogs,
                      ui::DesktopLauncher& launcher);

// The export window for the snapshot tool and the window checks, opened
// on a task (calculated first when it is not).
void RegisterExportWindows(korv::gtk::WindowRegistry& registry);

}  // namespace korv::exportx
