/*
 * Puts a ReactorRowEditor on screen and runs it for one row. Input travels from the widgets to the
 * editor; the editor answers through callbacks that queue redraws, refill the branch table, show
 * or hide the node fields, or close the window. The paint handlers then read the editor's state
 * afresh, so the window holds no reactor data of its own. The node fields lie on an overlay above
 * the circuit, and their allocated places go back into the circuit's layout. The editor must be
 * shown before the window is built and must outlive it.
 */
#include "forms/reactor_form_window.h"

#include <algorithm>

#include "drawing/bitmap.h"
#include "drawing/cairo_canvas.h"
#include "drawing/overhead_drawing.h"

namespace korv::forms {
namespace {

using K = ui::ComponentKind;

// Paints into a back buffer of the area's size filled with the form's
// colour, then copies it onto the area in one step.
template <class Draw>
void PaintBuffered(Gtk::DrawingArea& area, const Cairo::RefPtr<Cairo::Context>& cr, Draw draw) {
    const int w = area.get_allocated_width(), h = area.get_allocated_height();
    drawing::Bitmap buffer;
    drawing::PrepareBackBuffer(buffer, w, h);
    drawing::Canvas& canvas = buffer.canvas();
    canvas.brush.Style = drawing::BrushStyle::Solid;
    canvas.brush.Color = drawing::clBtnFace;
    // The draw callback may paint little or nothing, as DrawSymbol does while Chosen() is false,
    // so the whole buffer gets a colour first.
    canvas.FillRect({0, 0, w, h});
    draw(canvas, drawing::Rect{0, 0, w, h});
    drawing::CairoCanvas target(cr->cobj());
    drawing::PaintBackBuffer(buffer, target, w, h);
}

}  // namespace

ReactorFormWindow::ReactorFormWindow(ReactorRowEditor& editor, ui::Dialogs& dialogs)
    : FormWindow(editor.model(), dialogs), editor_(editor) {
    const ReactorFormComponents& c = editor_.components();
    set_default_size(1000, 693);

    symbol_.set_size_request(c.PaintSymbol->min_size.width, c.PaintSymbol->min_size.height);
    view().widget(c.PaintSymbol).pack_start(symbol_, Gtk::PACK_EXPAND_WIDGET);
    symbol_.signal_draw().connect(sigc::mem_fun(*this, &ReactorFormWindow::DrawSymbol));
    symbol_.show();

    // The node fields stand on the circuit: they leave the panel's box for
    // an overlay over the picture.
    network_.set_size_request(c.PaintNetwork->min_size.width, c.PaintNetwork->min_size.height);
    // The picture is the overlay's main child and alone sets its size; the node boxes added later
    // only float above it.
    overlay_.add(network_);
    view().widget(c.PaintNetwork).pack_start(overlay_, Gtk::PACK_EXPAND_WIDGET);
    network_.signal_draw().connect(sigc::mem_fun(*this, &ReactorFormWindow::DrawNetwork));
    // The order must match enum Node, because the index here becomes the index into nodes_: bus
    // side, star, output 1, output 2, second.
    const std::pair<ui::Component*, ui::Component*> fields[kNodeCount] = {
        {c.Reac_Bus_VN.get(), c.L_BusVN.get()},   {c.Reac_Bus_Center.get(), c.L_Center.get()},
        {c.Reac_Bus_NN1.get(), c.L_BusNN1.get()}, {c.Reac_Bus_NN2.get(), c.L_BusNN2.get()},
        {c.Reac_Bus_NN.get(), c.L_BusNN.get()}};
    for (int n = 0; n < kNodeCount; ++n) {
        NodePlace& p = nodes_[n];
        p.edit = fields[n].first;
        p.label = fields[n].second;
        Gtk::Widget& entry = view().ViewFor(p.edit).widget();
        static_cast<Gtk::Entry&>(entry).set_width_chars(8);
        Gtk::Widget& label = view().ViewFor(p.label).widget();
        // A GTK widget can have only one parent, so both leave the boxes they were built into
        // before they are packed again.
        for (Gtk::Widget* w : {&entry, &label})
            if (w->get_parent()) w->get_parent()->remove(*w);
        // Fields above the circuit carry their caption above, the others
        // below, so that no caption covers a line.
        const bool above = n == kBusSide || n == kStar;
        p.box.pack_start(above ? label : entry, Gtk::PACK_SHRINK);
        p.box.pack_start(above ? entry : label, Gtk::PACK_SHRINK);
        overlay_.add_overlay(p.box);
    }
    // Connected to run before the overlay's default handler, which would otherwise place the boxes
    // by their alignment.
    overlay_.signal_get_child_position().connect(sigc::mem_fun(*this, &ReactorFormWindow::PositionNode), false);
    // The circuit is drawn to the fields' allocations, so it is painted again whenever these may
    // have moved.
    overlay_.signal_size_allocate().connect([this](Gtk::Allocation&) { network_.queue_draw(); });
    overlay_.show_all();
    // Must come after show_all, which has just made every node box visible, also those whose field
    // the editor hides.
    FollowNodes();

    // The branch table, on the program's grid: one header row, whole rows
    // selected, nothing edited.
    table_core_.SetDefaultRowHeight(24);
    table_core_.options.range_select = false;
    table_core_.options.col_sizing = true;
    // A header and one row for a start; FillTable below sets the real row count.
    table_core_.SetSize(kBranchGridColumns, 2);
    table_core_.SetFixed(0, 1);
    const int widths[kBranchGridColumns] = {150, 55, 55, 70, 70, 70, 70, 110};
    for (int i = 0; i < kBranchGridColumns; ++i) table_core_.SetColWidth(i, widths[i]);
    table_.SetGuard(&guard());
    table_.painter = [this](drawing::Canvas& canvas, int col, int row, const drawing::Rect& r, ui::GridCellState s) {
        PaintCell(canvas, col, row, r, s);
    };
    table_.set_size_request(-1, c.gridBranches->min_size.height);
    // The grid stands where the grid's place is, in the same group.
    Gtk::Widget& grid_place = view().ViewFor(c.gridBranches.get()).widget();
    grid_place.hide();
    // Keeps a later show_all on a parent from bringing the hidden place back beside the table.
    grid_place.set_no_show_all(true);
    if (auto* area = dynamic_cast<Gtk::Box*>(view().widget(c.G_Branches).get_child()))
        area->pack_start(table_, Gtk::PACK_EXPAND_WIDGET);
    table_.show_all();
    // The editor was filled before its repaint callbacks are set below, so the first contents have
    // to be fetched here.
    FillTable();

    view().widget(c.L_Status).set_line_wrap(true);
    view().widget(c.L_Status).set_xalign(0);
    view().widget(c.L_Status).set_max_width_chars(60);

    view().signal_user_input().connect([this](ui::Component& comp) { editor_.OnInput(comp); });
    view().signal_edit_button().connect([this](ui::Component& comp) { editor_.OnEditButton(comp); });
    // GTK's lists have no drop-down event: an opened list refills itself
    // when its popup is shown.
    for (auto* list : {&c.cmbZeroMode, &c.cmbSwitch, &c.cmbNeutral, &c.cmbStepParameter, &c.cmbLC}) {
        ui::Component* comp = list->get();
        Gtk::ComboBoxText& combo = view().widget(*list);
        combo.property_popup_shown().signal_changed().connect([this, comp, &combo] {
            // The property changes on opening and on closing alike; only the opening refills the
            // list.
            if (combo.property_popup_shown().get_value())
                view().Guarded([this, comp] { editor_.OnDropDown(*comp); });
        });
    }
    editor_.repaint_symbol = [this] { symbol_.queue_draw(); };
    editor_.repaint_network = [this] {
        // The branch table comes from the same editor state as the circuit, so both are renewed
        // together.
        FillTable();
        network_.queue_draw();
    };
    editor_.layout_changed = [this] { FollowNodes(); };
    editor_.close = [this](bool saved) { Close(saved ? gtk::ModalResult::Ok : gtk::ModalResult::Cancel); };
    // The editor has the say on whether the window may close.
    close_query = [this] { return editor_.CloseQuery(); };
}

// The callbacks capture this and the editor lives longer, so none may stay behind pointing at a
// destroyed window.
ReactorFormWindow::~ReactorFormWindow() {
    editor_.close = nullptr;
    editor_.repaint_symbol = nullptr;
    editor_.repaint_network = nullptr;
    editor_.layout_changed = nullptr;
}

Gtk::Entry& ReactorFormWindow::Entry(Node n) {
    return static_cast<gtk::EditView&>(view().ViewFor(nodes_[n].edit)).get();
}

// Shows or hides each field together with its caption by the field component's visible flag; the
// caption's own flag is not read. The resize request makes the overlay ask PositionNode again, and
// the redraw lets the circuit take up the new anchors.
void ReactorFormWindow::FollowNodes() {
    for (int n = 0; n < kNodeCount; ++n) {
        NodePlace& p = nodes_[n];
        p.box.set_visible(p.edit->visible);
    }
    overlay_.queue_resize();
    network_.queue_draw();
}

// Gives a node box its place on the overlay at its natural size. A child that is not one of the
// boxes gets false, which leaves it to the overlay's default placing.
bool ReactorFormWindow::PositionNode(Gtk::Widget* child, Gdk::Rectangle& where) {
    int n = 0;
    while (n < kNodeCount && &nodes_[n].box != child) ++n;
    if (n == kNodeCount) return false;
    Gtk::Requisition min, natural;
    child->get_preferred_size(min, natural);
    const int W = overlay_.get_allocated_width(), H = overlay_.get_allocated_height();
    const int w = natural.width, h = natural.height;
    // Centres a box on cx and keeps it inside the overlay: with W 600 and w 80, cx 180 gives 140.
    // The inner max keeps clamp's upper bound from falling below 0 when the box is wider than the
    // overlay; the box then starts at 0.
    auto centred = [&](int cx) { return std::clamp(cx - w / 2, 0, std::max(W - w, 0)); };
    switch (n) {
        case kBusSide:
            where = Gdk::Rectangle(centred(W / 2), 2, w, h);
            break;
        // Right of the middle and a little below half height: in 600 by 400 an 80 by 40 box stands
        // at x 328, y 200.
        case kStar:
            where = Gdk::Rectangle(std::min(W / 2 + 28, std::max(W - w, 0)), std::max(H * 11 / 20 - h / 2, 0), w, h);
            break;
        case kOutput1:
            where = Gdk::Rectangle(centred(W * 3 / 10), std::max(H - h - 2, 0), w, h);
            break;
        case kOutput2:
            where = Gdk::Rectangle(centred(W * 7 / 10), std::max(H - h - 2, 0), w, h);
            break;
        // kSecond, at the bottom in the middle, between the two outputs.
        default:
            where = Gdk::Rectangle(centred(W / 2), std::max(H - h - 2, 0), w, h);
            break;
    }
    return true;
}

ReactorNodeAnchors ReactorFormWindow::Anchors() {
    // Each field's allocation in the picture's coordinates.
    auto place = [this](Node n, double fx, double fy) {
        Gtk::Entry& e = Entry(n);
        int x = 0, y = 0;
        // A hidden field has no place on the picture and yields a default Point.
        if (!e.get_mapped() || !e.translate_coordinates(network_, 0, 0, x, y))
            return drawing::Point{};
        // fx and fy are fractions of the field's size: a field 80 wide at x 140 with fx 0.5 gives
        // x 180.
        return drawing::Point{x + static_cast<int>(e.get_allocated_width() * fx),
                              y + static_cast<int>(e.get_allocated_height() * fy)};
    };
    ReactorNodeAnchors a;
    // Each anchor lies on the edge facing the circuit: the bottom for the field above it, the top
    // for those below, the left for the star field, which stands right of the middle.
    a.BusSide = place(kBusSide, 0.5, 1.0);
    a.Second = place(kSecond, 0.5, 0.0);
    a.Output1 = place(kOutput1, 0.5, 0.0);
    a.Output2 = place(kOutput2, 0.5, 0.0);
    a.Star = place(kStar, 0.0, 0.5);
    return a;
}

void ReactorFormWindow::FillTable() {
    table_core_.SetSize(kBranchGridColumns, static_cast<int>(editor_.grid().size()));
    table_core_.SetFixed(0, 1);
    // Row 0 is the header, so the selection is moved to the first row beneath it.
    if (table_core_.current().row < 1) table_core_.SetCurrent(0, 1);
    table_.Refresh();
}

void ReactorFormWindow::PaintCell(drawing::Canvas& canvas, int col, int row, const drawing::Rect& r,
                                  ui::GridCellState state) {
    const auto& grid = editor_.grid();
    // Only the row is compared, so the highlight runs across all columns.
    const bool current_row = !state.fixed && row == table_core_.current().row;
    canvas.brush.Style = drawing::BrushStyle::Solid;
    canvas.brush.Color = state.fixed ? table_.colors.fixed : current_row ? drawing::RgbColor(204, 224, 247)
                                                                          : table_.colors.background;
    canvas.FillRect(r);
    // The table's size follows the editor's grid only at FillTable; a cell outside the grid keeps
    // its background and gets no text.
    if (row < 0 || row >= static_cast<int>(grid.size()) || col < 0 || col >= kBranchGridColumns) return;
    ui::DrawGridCellText(canvas, r, grid[row][col], state.fixed);
}

bool ReactorFormWindow::DrawSymbol(const Cairo::RefPtr<Cairo::Context>& cr) {
    PaintBuffered(symbol_, cr, [this](drawing::Canvas& canvas, const drawing::Rect& r) {
        if (editor_.Chosen()) drawing::DrawReactorSymbol(canvas, r, editor_.Kind(), drawing::clWindowText);
    });
    return true;
}

bool ReactorFormWindow::DrawNetwork(const Cairo::RefPtr<Cairo::Context>& cr) {
    // Taken at every paint, so the circuit follows the fields' present places.
    const ReactorNodeAnchors anchors = Anchors();
    PaintBuffered(network_, cr, [this, &anchors](drawing::Canvas& canvas, const drawing::Rect& r) {
        drawing::DrawReactorNetworkLayout(canvas, r, editor_.edited(), editor_.branches(),
                                          editor_.NetworkLayout(anchors), drawing::rdsBoth, editor_.calculated(),
                                          drawing::clWindowText);
    });
    return true;
}

std::optional<model::struct_varReac> EditReactorRow(Gtk::Window* parent, const model::struct_varReac& row,
                                                    ui::Dialogs& dialogs, ui::DesktopLauncher& launcher,
                                                    ReactorPicks& picks, const ui::Clock& clock) {
    ReactorRowEditor editor(row, {dialogs, launcher, picks, clock});
    // Comes before the window, whose constructor reads the filled components; if it throws, no
    // window has been built.
    editor.Show();
    ReactorFormWindow window(editor, dialogs);
    window.ShowModal(parent);
    // The editor's saved state decides, not the modal result.
    if (!editor.saved()) return std::nullopt;
    return editor.result();
}

namespace {

// What the snapshot shows: a duplex current-limiting reactor on its four
// nodes, calculated.
model::struct_varReac ExampleReactorRow() {
    model::struct_varReac row;
    row.Row = 2;
    row.Name = "LR-1";
    row.Reac.Title = "РБС-10-2х1600-0,35";
    row.Reac.ReacType = 2;
    row.Reac.Un = 10;
    row.Reac.I = 1600;
    row.Reac.Xr = 0.35;
    row.Reac.dp = 10;
    row.Reac.ksv = 0.5;
    row.Reac.LossBasis = 1;
    row.Bus_VN = "5";
    row.Bus_Center = "6";
    row.Bus_NN1 = "7";
    row.Bus_NN2 = "8";
    return row;
}

// Answers every pick with nothing, so the example form needs no catalogue.
class NoReactorPicks : public ReactorPicks {
public:
    std::optional<model::struct_Reac> PickReactor() override { return std::nullopt; }
};

class OpenedReactorForm : public gtk::OpenWindow {
public:
    // Members are destroyed in reverse order: the window first, then the editor it refers to, then
    // the picks.
    NoReactorPicks picks;
    std::unique_ptr<ReactorRowEditor> editor;
    std::unique_ptr<ReactorFormWindow> shown;
    Gtk::Window& window() override { return *shown; }
};

}  // namespace

void RegisterReactorFormWindows(gtk::WindowRegistry& registry) {
    registry.Add({.name = kReactorFormName,
                  .components = korv::gtk::ComponentsOf(kReactorFormName, &BuildReactorForm),
                  .open = [](gtk::WindowContext& ctx) -> std::unique_ptr<gtk::OpenWindow> {
                      // Created first, so that the picks handed to the editor already stand at
                      // their final address on the heap.
                      auto w = std::make_unique<OpenedReactorForm>();
                      w->editor = std::make_unique<ReactorRowEditor>(
                          ExampleReactorRow(), ReactorFormServices{ctx.dialogs, ctx.launcher, w->picks, ctx.clock});
                      w->editor->Show();
                      w->shown = std::make_unique<ReactorFormWindow>(*w->editor, ctx.dialogs);
                      w->shown->ShowPlain();
                      return w;
                  }});
}

}  // namespace korv::forms
