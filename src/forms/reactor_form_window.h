#pragma once
// The reactor data form's window: the widgets of its components, the
// symbol and the equivalent circuit painted from the editor's state with
// the node fields standing on the circuit, the branch table, and its
// events forwarded to the editor.

#include <array>
#include <optional>

#include "app/gtk/draw_guard.h"
#include "app/gtk/form_window.h"
#include "app/gtk/grid_view.h"
#include "app/gtk/window_registry.h"
#include "forms/core/reactor_form.h"

namespace korv::forms {

class ReactorFormWindow : public gtk::FormWindow {
public:
    // editor must have been shown (ReactorRowEditor::Show) and outlive the
    // window.
    ReactorFormWindow(ReactorRowEditor& editor, ui::Dialogs& dialogs);
    ~ReactorFormWindow() override;

    Gtk::DrawingArea& symbol() { return symbol_; }
    Gtk::DrawingArea& network() { return network_; }
    gtk::GridView& branch_table() { return table_; }
    const ui::GridViewCore& branch_grid() const { return table_core_; }
    // Where the node fields stand on the circuit now, in its pixels.
    ReactorNodeAnchors Anchors();

private:
    // A node field with its caption, standing on the circuit.
    struct NodePlace {
        ui::Component* edit = nullptr;
        ui::Component* label = nullptr;
        Gtk::Box box{Gtk::ORIENTATION_VERTICAL, 1};
    };
    enum Node { kBusSide, kStar, kOutput1, kOutput2, kSecond, kNodeCount };

    void PlaceNodes();
    void FollowNodes();
    bool PositionNode(Gtk::Widget* child, Gdk::Rectangle& where);
    void FillTable();
    void PaintCell(drawing::Canvas& canvas, int col, int row, const drawing::Rect& rect, ui::GridCellState state);
    bool DrawSymbol(const Cairo::RefPtr<Cairo::Context>& cr);
    bool DrawNetwork(const Cairo::RefPtr<Cairo::Context>& cr);
    Gtk::Entry& Entry(Node n);

    ReactorRowEditor& editor_;
    Gtk::DrawingArea symbol_;
    Gtk::Overlay overlay_;
    Gtk::DrawingArea network_;
    korv::gtk::DrawGuard symbol_guard_, network_guard_;
    std::array<NodePlace, kNodeCount> nodes_;
    ui::GridViewCore table_core_;
    gtk::GridView table_{table_core_};
};

// Opens the form over parent on a copy of row and runs it until it closes:
// the edited row when the user saved it, nothing otherwise. The main
// window's cell editing calls this for a reactor cell and stores what it
// returns. A failure while filling the form passes on: the form does not
// open.
std::optional<model::struct_varReac> EditReactorRow(Gtk::Window* parent, const model::struct_varReac& row,
                                                    ui::Dialogs& dialogs, ui::DesktopLauncher& launcher,
                                                    ReactorPicks& picks, const ui::Clock& clock);

// The reactor form for the snapshot tool and the window checks.
void RegisterReactorFormWindows(gtk::WindowRegistry& registry);

}  // namespace korv::forms
