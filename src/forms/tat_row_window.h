#pragma once
// The transformer data form's window: the widgets of its components, the
// data area in a scroll host, the bus fields laid over the equivalent
// circuit, the pictures, the tap track and dial, and the results on the
// program's grid (read-only; ranges selected and copied with Ctrl+C,
// columns resized by their header lines); its events go to the editor
// (forms/core/tat_row_editor.h).

#include <gtkmm.h>

#include <optional>

#include "app/gtk/draw_guard.h"
#include "app/gtk/form_window.h"
#include "app/gtk/grid_view.h"
#include "forms/core/tat_row_editor.h"

namespace korv::forms::gtk {

class TatRowWindow : public korv::gtk::FormWindow {
public:
    // editor must have been shown (TatRowEditor::Show) and outlive the
    // window.
    TatRowWindow(TatRowEditor& editor, ui::Dialogs& dialogs);
    ~TatRowWindow() override;

    // The widgets the view adds to the components' own (tests).
    Gtk::DrawingArea& circuit() { return circuit_; }
    Gtk::DrawingArea& symbol() { return symbol_; }
    Gtk::DrawingArea& dial() { return dial_; }
    Gtk::Scale& track() { return track_; }
    Gtk::Fixed& bus_layer() { return bus_layer_; }
    korv::gtk::GridView& results() { return results_view_; }
    const ui::GridViewCore& results_grid() const { return results_core_; }
    Gtk::ScrolledWindow& scroll_host() { return *scroller(); }

    // The window follows its content (its height, and its width where the
    // content grew) within the work area of its monitor; the data area
    // scrolls both ways when the screen is too small.
    void FitToScreen();

protected:
    void on_show() override;
    void on_map() override;
    void on_hide() override;

private:
    Gtk::Widget& WidgetOf(const ui::Component* c);
    void Refresh();
    void PlaceBusFields();
    void ShowResults();
    void PaintResultCell(drawing::Canvas& canvas, int col, int row, const drawing::Rect& r, ui::GridCellState s);
    bool ResultsKeyPress(GdkEventKey* e);
    void ShowTrack();
    // What six result rows need beyond the grid's minimum of three (pixels);
    // 0 while the results are hidden.
    int MoreResultRows();

    TatRowEditor& editor_;
    Gtk::Overlay overlay_;
    Gtk::DrawingArea circuit_, symbol_, dial_;
    korv::gtk::DrawGuard circuit_guard_, symbol_guard_, dial_guard_;
    Gtk::Fixed bus_layer_;
    Gtk::Scale track_{Gtk::ORIENTATION_HORIZONTAL};
    ui::GridViewCore results_core_;
    korv::gtk::GridView results_view_{results_core_};
    bool updating_ = false;
    bool filtering_ = false;
    int placed_w_ = -1, placed_h_ = -1;
    // The shape last given to the grid: a new calculation keeps the widths
    // the user dragged while the columns stay the same.
    std::vector<int> shown_columns_, shown_rows_;
    std::vector<std::vector<TatResultsCell>> shown_cells_;
    sigc::connection place_idle_;
};

// Opens the transformer data form over parent for a copy of row and runs
// it until it closes: the edited row when the user saved it, nullopt
// otherwise. The main window's cell editing calls this and stores the
// row it gets back. A failure while loading the row passes on (to the
// caller's guard) and the form does not open.
std::optional<model::struct_varTAT> EditTatRow(Gtk::Window* parent, const model::struct_varTAT& row,
                                               TatRowServices services);

}  // namespace korv::forms::gtk
