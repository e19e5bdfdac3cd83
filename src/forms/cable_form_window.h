#pragma once
// The cable-line segment form's window: the widgets of its components, the
// two drawings painted from the editor's state, its events forwarded to
// the editor.

#include <optional>

#include "app/gtk/draw_guard.h"
#include "app/gtk/form_window.h"
#include "app/gtk/window_registry.h"
#include "forms/core/cable_form.h"

namespace korv::forms {

class CableFormWindow : public gtk::FormWindow {
public:
    // editor must have been shown (CableRowEditor::Show) and outlive the
    // window.
    CableFormWindow(CableRowEditor& editor, ui::Dialogs& dialogs);
    ~CableFormWindow() override;

    Gtk::DrawingArea& chart() { return chart_; }
    Gtk::DrawingArea& screen_diagram() { return screen_; }

private:
    bool DrawChart(const Cairo::RefPtr<Cairo::Context>& cr);
    bool DrawScreen(const Cairo::RefPtr<Cairo::Context>& cr);

    CableRowEditor& editor_;
    Gtk::DrawingArea chart_;
    Gtk::DrawingArea screen_;
    korv::gtk::DrawGuard chart_guard_;
    korv::gtk::DrawGuard screen_guard_;
};

// Opens the form over parent on a copy of row and runs it until it closes:
// the edited row when the user saved it, nothing when the form was closed
// without saving. The main window's cell editing calls this for a cable
// cell and stores what it returns. A failure while filling the form
// passes on: the form does not open.
std::optional<model::struct_varLC> EditCableRow(Gtk::Window* parent, const model::struct_varLC& row,
                                                ui::Dialogs& dialogs, ui::DesktopLauncher& launcher,
                                                CablePicks& picks);

// The cable-line form for the snapshot tool and the window checks.
void RegisterCableFormWindows(gtk::WindowRegistry& registry);

}  // namespace korv::forms
