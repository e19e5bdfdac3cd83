/*
 * Builds the transformer form around a TatRowEditor, which holds the data and does the computing
 * while this code arranges widgets, paints and forwards events. User input goes to the editor
 * through handlers set in the constructor, and the editor answers through its on_repaint,
 * on_layout and close callbacks. A repaint runs Refresh, which pulls the tap state, results table
 * and bus placement afresh from the editor. The flags updating_ and filtering_ keep changes made
 * by the code from being taken for the user's. EditTatRow shows the needed order: load the editor,
 * build the window on it, run it modally, then read the result.
 */
#include "forms/tat_row_window.h"

#include <algorithm>

#include "app/gtk/about_window.h"
#include "app/gtk/component_views.h"
#include "app/gtk/keys.h"
#include "drawing/cairo_canvas.h"

namespace korv::forms::gtk {
namespace {

namespace kg = ::korv::gtk;
using K = ui::ComponentKind;

// 0x00BBGGRR as a GDK colour.
Gdk::RGBA Rgba(int stored) {
    // The red byte is the lowest one, and multiplying by 257 stretches 0..255 to GDK's 0..65535:
    // 0x000000FF gives red 255 * 257 = 65535 with green and blue 0.
    Gdk::RGBA c;
    c.set_rgba_u((stored & 0xFF) * 257, ((stored >> 8) & 0xFF) * 257, ((stored >> 16) & 0xFF) * 257);
    return c;
}

// The desktop's selection colours.
constexpr drawing::TColor kSelectionColor = drawing::kSystemColorFlag | 13;
constexpr drawing::TColor kSelectionTextColor = drawing::kSystemColorFlag | 14;

}  // namespace

// The base class gets the editor's model first, so the body can look up a widget for each
// component and move it into this window's own containers. The destructor has to undo those moves.
TatRowWindow::TatRowWindow(TatRowEditor& editor, ui::Dialogs& dialogs)
    : kg::FormWindow(editor.model(), dialogs), editor_(editor) {
    set_keep_above(true);
    set_position(Gtk::WIN_POS_CENTER);
    set_resizable(true);
    const TatRowComponents& c = editor_.components();
    view().signal_user_input().connect([this](ui::Component& comp) { editor_.OnInput(comp); });
    view().signal_edit_button().connect([this](ui::Component& comp) { editor_.OnEditButton(comp); });
    view().signal_clicked().connect([this](ui::Component& comp) { editor_.OnClicked(comp); });

    // Number boxes: narrow entries; leaving one, or Enter, is its exit.
    for (auto& cp : model().components()) {
        ui::Component* comp = cp.get();
        if (comp->kind() != K::NumberBox) continue;
        // The cast relies on the kind check just above. The exit handler keeps the raw component
        // pointer, which stays good because the model belongs to the editor and the editor
        // outlives the window.
        auto& entry = static_cast<kg::NumberBoxView&>(view().ViewFor(comp)).get();
        entry.set_width_chars(5);
        entry.signal_exit().connect([this, comp] { view().Guarded([this, comp] { editor_.OnExit(*comp); }); });
    }
    // The factor box: a typed separator becomes the form's one, and a paste
    // (typed, from the context menu or the middle button) goes in only when
    // the text stays a number.
    auto& kz0 = view().widget(c.TAT_Kz0);
    // The final false connects this handler ahead of the entry's own insertion, so the text can
    // still be changed or refused before it lands.
    kz0.signal_insert_text().connect(
        [this, &kz0](const Glib::ustring& text, int* position) {
            // The corrected text inserted below raises this same signal again. The flag lets that
            // nested insertion through to the entry unfiltered.
            if (filtering_) return;
            const Kz0Insert r = FilterKz0Insert(kz0.get_text(), *position, text.raw());
            if (r.accept && r.text == text.raw()) return;
            // Reached when the text is refused or was altered: the original insertion is
            // cancelled, and an altered text is then put in by hand. The call below takes -1 as
            // "up to the terminating zero" and moves position past the new text, so the cursor
            // follows as in ordinary typing.
            g_signal_stop_emission_by_name(kz0.gobj(), "insert-text");
            if (!r.accept) return;
            filtering_ = true;
            gtk_editable_insert_text(GTK_EDITABLE(kz0.gobj()), r.text.c_str(), -1, position);
            filtering_ = false;
        },
        false);

    // The data area in a scroll host that only scrolls vertically.
    Gtk::Widget& area = WidgetOf(c.GroupBox24.get());
    Gtk::Box& root = view().root();
    // The index is counted before the area is taken out, and the children ahead of it don't shift.
    // If the area is the third child, position is 2 and the scroll host goes back in as third.
    int position = 0;
    for (Gtk::Widget* w : root.get_children()) {
        if (w == &area) break;
        ++position;
    }
    root.remove(area);
    scroll_host_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    // Passes the full height of the data area on to the window's natural height, from which
    // FitToScreen works out how tall the window should be.
    scroll_host_.set_propagate_natural_height(true);
    scroll_host_.set_shadow_type(Gtk::SHADOW_NONE);
    scroll_host_.add(area);
    root.pack_start(scroll_host_, true, true);
    root.reorder_child(scroll_host_, position);
    scroll_host_.show_all();

    // The equivalent circuit with the bus fields over it, placed in a fixed
    // layer from the rectangles the editor computes.
    auto& image2 = view().widget(c.Image2);
    circuit_.set_size_request(380, 340);
    circuit_.signal_draw().connect([this](const Cairo::RefPtr<Cairo::Context>& cr) {
        drawing::CairoCanvas canvas(cr->cobj());
        view().Guarded([&] {
            editor_.PaintEquivalentCircuit(canvas, circuit_.get_allocated_width(), circuit_.get_allocated_height());
        });
        return true;
    });
    circuit_.signal_size_allocate().connect([this](Gtk::Allocation&) {
        // Placement waits for the idle loop because moving children during an allocation would ask
        // for a new layout in the middle of the current one. The connected check folds several
        // allocations into one placement, and returning false ends the idle source so that the
        // next allocation can schedule again.
        if (!place_idle_.connected())
            place_idle_ = Glib::signal_idle().connect([this] {
                PlaceBusFields();
                return false;
            });
    });
    overlay_.add(circuit_);
    overlay_.add_overlay(bus_layer_);
    // The layer covers the whole picture. Pass-through lets pointer events on its empty parts
    // reach the circuit below.
    overlay_.set_overlay_pass_through(bus_layer_, true);
    for (int b = 0; b < 7; ++b) {
        auto& field = view().widget(c.TAT_Bus[b]);
        field.set_width_chars(6);
        if (auto* parent = field.get_parent()) parent->remove(field);
        // The zero position is provisional. PlaceBusFields moves the field once the circuit has a
        // size.
        bus_layer_.put(field, 0, 0);
        auto& label = view().widget(c.lblTAT_Bus[b]);
        // One line: the places below are those of one-line labels.
        label.set_line_wrap(false);
        if (auto* parent = label.get_parent()) parent->remove(label);
        bus_layer_.put(label, 0, 0);
    }
    image2.pack_start(overlay_, true, true);
    overlay_.show_all();
    // Set after the show_all above, so that a later show_all can't bring the layer back while
    // Refresh keeps it hidden.
    bus_layer_.set_no_show_all(true);

    auto& image1 = view().widget(c.Image1);
    symbol_.set_size_request(240, 150);
    symbol_.signal_draw().connect([this](const Cairo::RefPtr<Cairo::Context>& cr) {
        drawing::CairoCanvas canvas(cr->cobj());
        view().Guarded([&] {
            editor_.PaintWindingSymbol(canvas, symbol_.get_allocated_width(), symbol_.get_allocated_height());
        });
        return true;
    });
    image1.pack_start(symbol_, true, true);
    symbol_.show();

    // The tap track and dial.
    auto& track_host = view().widget(c.I_RPN2);
    track_.set_draw_value(false);
    track_.set_digits(0);
    track_.set_increments(1, 1);
    track_.set_hexpand(true);
    korv::gtk::LeaveWheelToPanel(track_);
    track_.signal_value_changed().connect([this] {
        // ShowTrack sets this flag while it writes the editor's values into the track. Without the
        // check those writes would return to the editor as moves by the user.
        if (updating_) return;
        view().Guarded([this] { editor_.OnTrackMoved(static_cast<int>(std::lround(track_.get_value()))); });
    });
    track_host.pack_start(track_, true, true);
    track_.show();
    auto& dial_host = view().widget(c.I_RPN);
    dial_.set_size_request(85, 85);
    dial_.signal_draw().connect([this](const Cairo::RefPtr<Cairo::Context>& cr) {
        drawing::CairoCanvas canvas(cr->cobj());
        editor_.PaintTapDial(canvas, dial_.get_allocated_width(), dial_.get_allocated_height());
        return true;
    });
    dial_host.pack_start(dial_, false, false);
    dial_.show();

    // The results on the program's grid, in place of the grid component:
    // the header rows and the label column stay in place while the values
    // scroll, a range is selected with the mouse or Shift and copied with
    // Ctrl+C, and the columns are resized by their header lines.
    auto& grid_area = view().widget(c.TAT_GridZ);
    // The component's own grid widget stays in the root box, hidden, and marks the place where
    // results_view_ is inserted below.
    grid_area.set_no_show_all(true);
    grid_area.hide();
    results_core_.options.range_select = true;
    results_core_.options.col_sizing = true;
    results_view_.SetGuard(&guard());
    results_view_.painter = [this](drawing::Canvas& canvas, int col, int row, const drawing::Rect& r,
                                   ui::GridCellState s) { PaintResultCell(canvas, col, row, r, s); };
    results_view_.area().signal_key_press_event().connect(sigc::mem_fun(*this, &TatRowWindow::ResultsKeyPress),
                                                          false);
    // Its own parts show once; whether the table shows is the results' state.
    results_view_.show_all();
    results_view_.hide();
    results_view_.set_no_show_all(true);
    int grid_position = 0;
    for (Gtk::Widget* w : root.get_children()) {
        if (w == &grid_area) break;
        ++grid_position;
    }
    root.pack_start(results_view_, false, true);
    root.reorder_child(results_view_, grid_position);

    // These callbacks capture the window, but the editor lives longer, so the destructor clears
    // them.
    editor_.on_repaint = [this] { Refresh(); };
    editor_.on_layout = [this] {
        if (get_realized()) FitToScreen();
    };
    editor_.close = [this](bool saved) { Close(saved ? kg::ModalResult::Ok : kg::ModalResult::Cancel); };
    close_query = [this] { return editor_.CloseQuery(); };
    // First fill. The circuit has no real size yet, so the bus fields get their places later,
    // through the size-allocate handler.
    Refresh();
}

TatRowWindow::~TatRowWindow() {
    // A pending idle call would otherwise run PlaceBusFields on a destroyed window.
    place_idle_.disconnect();
    editor_.close = nullptr;
    editor_.on_repaint = nullptr;
    editor_.on_layout = nullptr;
    // The components' widgets that live in this window's own containers go
    // back to no parent first: their views destroy them.
    const TatRowComponents& c = editor_.components();
    auto detach = [](Gtk::Widget& w) {
        if (auto* parent = w.get_parent()) parent->remove(w);
    };
    detach(WidgetOf(c.GroupBox24.get()));
    for (int b = 0; b < 7; ++b) {
        detach(view().widget(c.TAT_Bus[b]));
        detach(view().widget(c.lblTAT_Bus[b]));
    }
}

Gtk::Widget& TatRowWindow::WidgetOf(const ui::Component* c) { return view().ViewFor(c).widget(); }

void TatRowWindow::on_map() {
    kg::FormWindow::on_map();
    FitToScreen();
    // The deferred nameplate question, once the form is on screen.
    Glib::signal_idle().connect_once([this] { view().Guarded([this] { editor_.OnShown(); }); });
}

void TatRowWindow::on_hide() {
    editor_.Closed();
    kg::FormWindow::on_hide();
}

// Brings every picture and control in line with the editor's present state. It runs once from the
// constructor and then on each on_repaint.
void TatRowWindow::Refresh() {
    circuit_.queue_draw();
    symbol_.queue_draw();
    dial_.queue_draw();
    ShowTrack();
    ShowResults();
    const TatRowComponents& c = editor_.components();
    for (int b = 0; b < 7; ++b) {
        const ui::Component& field = *c.TAT_Bus[b];
        // A negative colour is skipped, which leaves the widget with the colour it had before.
        if (field.style.color >= 0) view().widget(c.TAT_Bus[b]).override_color(Rgba(field.style.color));
    }
    // While the calculation is unavailable the picture tells why; the
    // fields would float over the text without a circuit to stand on.
    bus_layer_.set_visible(editor_.calc_unavailable().empty());
    placed_w_ = -1;
    PlaceBusFields();
}

// Measures the natural size of each field and label, hands the sizes to the editor and moves the
// widgets to the rectangles it returns. The sizes must go in first because the placement is asked
// for right after them.
void TatRowWindow::PlaceBusFields() {
    const int w = circuit_.get_allocated_width(), h = circuit_.get_allocated_height();
    // A widget that has not been laid out yet reports a size of 1 by 1, which is no basis for a
    // placement.
    if (w <= 1 || h <= 1) return;
    const TatRowComponents& c = editor_.components();
    std::array<TatSize, 7> fields{}, labels{};
    for (int b = 0; b < 7; ++b) {
        int min = 0, nat = 0, minh = 0, nath = 0;
        auto& field = view().widget(c.TAT_Bus[b]);
        field.get_preferred_width(min, nat);
        field.get_preferred_height(minh, nath);
        fields[b] = {nat, nath};
        auto& label = view().widget(c.lblTAT_Bus[b]);
        label.get_preferred_width(min, nat);
        label.get_preferred_height(minh, nath);
        labels[b] = {nat, nath};
    }
    editor_.SetBusSizes(fields, labels);
    const TatBusPlacement p = editor_.PlaceBusFields(w, h);
    for (int b = 0; b < 7; ++b) {
        auto& field = view().widget(c.TAT_Bus[b]);
        auto& label = view().widget(c.lblTAT_Bus[b]);
        // A move makes the layer ask for a new layout, which can lead back here through the
        // size-allocate handler. Skipping unchanged positions lets that settle.
        if (bus_layer_.child_property_x(field).get_value() != p.field[b].left ||
            bus_layer_.child_property_y(field).get_value() != p.field[b].top)
            bus_layer_.move(field, p.field[b].left, p.field[b].top);
        if (bus_layer_.child_property_x(label).get_value() != p.label[b].left ||
            bus_layer_.child_property_y(label).get_value() != p.label[b].top)
            bus_layer_.move(label, p.label[b].left, p.label[b].top);
    }
    placed_w_ = w;
    placed_h_ = h;
    circuit_.queue_draw();
}

// Copies the tap state into the track. The range goes in before the value, since the track clamps
// a value to its current range.
void TatRowWindow::ShowTrack() {
    const TatTapState& t = editor_.tap_state();
    updating_ = true;
    // Keeps the track at least one step long: a minimum and maximum of 5 become the range 5 to 6.
    track_.set_range(t.track_min, std::max(t.track_max, t.track_min + 1));
    track_.set_value(t.track_position);
    track_.clear_marks();
    for (int v = t.track_min; v <= t.track_max; v += t.tick_frequency) track_.add_mark(v, Gtk::POS_BOTTOM, "");
    track_.set_sensitive(t.track_enabled);
    updating_ = false;
}

// The grid's shape is rebuilt when the column or row kinds change. Otherwise the grid is just
// repainted, and the painter reads the new values from the editor.
void TatRowWindow::ShowResults() {
    const TatResultsTable& t = editor_.results();
    const int rows = static_cast<int>(t.cells.size());
    const int cols = rows > 0 ? static_cast<int>(t.cells[0].size()) : 0;
    if (t.columns != shown_columns_ || t.rows != shown_rows_) {
        // Report widths are given at 96 dpi.
        const double res = get_screen() ? get_screen()->get_resolution() : 96.0;
        // The screen reports a negative resolution when none is set, and the scale is then 1. At
        // 144 dpi it is 1.5, so a 22 pixel row becomes 33.
        const double scale = res > 0 ? res / 96.0 : 1.0;
        auto scaled = [scale](int px) { return static_cast<int>(std::lround(px * scale)); };
        results_core_.BeginUpdate();
        results_core_.SetDefaultRowHeight(scaled(22));
        results_core_.SetSize(0, 0);
        results_core_.SetSize(cols, rows);
        // The label column and two header rows are fixed, limited to what exists, so an empty
        // table asks for none.
        results_core_.SetFixed(std::min(cols, 1), std::min(rows, 2));
        // A column without a stated width gets 60 pixels before scaling.
        for (int col = 0; col < cols; ++col)
            results_core_.SetColWidth(col, scaled(col < static_cast<int>(t.widths.size()) ? t.widths[col] : 60));
        // Rows of kind 1 are taller because PaintResultCell wraps their text instead of cutting it
        // with an ellipsis.
        for (int r = 0; r < rows; ++r)
            if (t.rows[r] == 1) results_core_.SetRowHeight(r, scaled(40));
        results_core_.SetCurrent(std::min(cols - 1, 1), std::min(rows - 1, 2));
        results_core_.EndUpdate();
        shown_columns_ = t.columns;
        shown_rows_ = t.rows;
        // Tall enough for the whole table up to about ten rows; the
        // rest scrolls.
        const int height = std::min(results_core_.ContentHeight(), scaled(9 * 22 + 40)) +
                           results_view_.horizontal_scrollbar().get_allocated_height() + 2;
        // At scale 1 the content part is capped at 9 * 22 + 40 = 238 pixels, with the scroll bar's
        // height and 2 pixels added. The -1 leaves the width to the layout.
        results_view_.set_size_request(-1, height);
    }
    results_view_.Refresh();
    results_view_.set_visible(t.visible);
}

void TatRowWindow::PaintResultCell(drawing::Canvas& canvas, int col, int row, const drawing::Rect& r,
                                   ui::GridCellState s) {
    const TatResultsTable& t = editor_.results();
    const TatResultsCell* cell = nullptr;
    // The cell is looked up in the editor's table at paint time, and a position outside that table
    // is painted as plain background.
    if (row >= 0 && row < static_cast<int>(t.cells.size()) && col >= 0 &&
        col < static_cast<int>(t.cells[row].size()))
        cell = &t.cells[row][col];
    canvas.brush.Style = drawing::BrushStyle::Solid;
    // Selection wins over the header colour, but a fixed cell never shows as selected.
    canvas.brush.Color = s.selected && !s.fixed ? kSelectionColor
                         : (cell && cell->header) || s.fixed ? drawing::clBtnFace
                                                             : results_view_.colors.background;
    canvas.FillRect(r);
    // The background is already filled here, so empty cells still show their selection or header
    // colour.
    if (!cell || cell->text.empty()) return;
    const double res = get_screen() ? get_screen()->get_resolution() : 96.0;
    const int inset = static_cast<int>(std::lround(4 * (res > 0 ? res / 96.0 : 1.0)));
    canvas.font.Name = "Segoe UI";
    canvas.font.Height = -12;
    canvas.font.Bold = cell->bold;
    canvas.font.Color = s.selected && !s.fixed ? kSelectionTextColor : drawing::clWindowText;
    canvas.brush.Style = drawing::BrushStyle::Clear;
    drawing::TextFormat format;
    format.EndEllipsis = true;
    format.VCenter = true;
    format.Align = t.columns[col] == 0 ? drawing::TextAlign::Center
                   : cell->numeric     ? drawing::TextAlign::Right
                                       : drawing::TextAlign::Left;
    const drawing::Rect inner{r.Left + inset, r.Top, r.Right - inset, r.Bottom};
    if (t.rows[row] == 1)
        ui::DrawGridWrappedText(canvas, inner, cell->text, format.Align);
    else
        canvas.TextRect(inner, cell->text, format);
}

bool TatRowWindow::ResultsKeyPress(GdkEventKey* e) {
    // Returning false passes other keys on to the grid, which needs them for its own keyboard
    // handling.
    if (!kg::IsCtrlLetter(e, GDK_KEY_c)) return false;
    view().Guarded([this] {
        const ui::GridRect sel = results_core_.selection();
        const std::string text = TatResultsRangeText(editor_.results(), sel.left, sel.top, sel.right, sel.bottom);
        kg::SystemClipboard().SetText(text);
    });
    return true;
}

// Sizes the window to its content within the monitor's work area, then moves it up if its lower
// edge would hang out.
void TatRowWindow::FitToScreen() {
    auto gw = get_window();
    // Before the window is realized there is no GDK window, and so no monitor or frame to measure.
    if (!gw) return;
    Gdk::Rectangle work;
    auto monitor = get_display()->get_monitor_at_window(gw);
    if (!monitor) return;
    monitor->get_workarea(work);
    int min_h = 0, nat_h = 0, min_w = 0, nat_w = 0;
    get_preferred_height(min_h, nat_h);
    get_preferred_width(min_w, nat_w);
    // The title bar and borders take what the window manager adds.
    Gdk::Rectangle frame;
    gw->get_frame_extents(frame);
    const int decoration = std::max(0, frame.get_height() - gw->get_height());
    // With a natural height of 1200, a work area of 1040 and 37 pixels of decoration, the height
    // becomes 1003. The width below never shrinks, so a window the user widened stays wide.
    const int height = std::max(1, std::min(nat_h, work.get_height() - decoration));
    resize(std::max(nat_w, get_width()), height);
    int x = 0, y = 0;
    get_position(x, y);
    // With a work area from 0 to 1040, a height of 600 and a decoration of 37, a window at y = 500
    // would end at 1137, so it moves to 403. The outer max keeps the title bar from going above
    // the work area.
    if (y < work.get_y() || y + height + decoration > work.get_y() + work.get_height())
        move(x, std::max(work.get_y(), work.get_y() + work.get_height() - height - decoration));
}

std::optional<model::struct_varTAT> EditTatRow(Gtk::Window* parent, const model::struct_varTAT& row,
                                               TatRowServices services) {
    // The reference is taken before services is moved into the editor, because the window needs
    // the dialogs too.
    ui::Dialogs& dialogs = services.dialogs;
    TatRowEditor editor(row, std::move(services));
    editor.Show();
    // Declared after the editor, so it is destroyed first; its destructor still uses the editor.
    TatRowWindow window(editor, dialogs);
    window.ShowModal(parent);
    // What counts is whether the editor saved, not how the modal run ended.
    if (!editor.saved()) return std::nullopt;
    return editor.result();
}

}  // namespace korv::forms::gtk
