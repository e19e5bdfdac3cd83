/*
 * Puts the mutual-parameter table and the segment drawing on screen as GTK widgets and passes what
 * the user does there back to the panel models. Each view reads its whole state from its model in
 * Render and sends events the other way through the guard, with rendering_ marking the time when
 * the widgets' own change signals must be ignored. ResultPanels owns both views with the shared
 * layout, which decides the header positions and the width of the panel beside the splitter.
 * Created has to hand over the resolution and load the stored view before the first Render.
 */
#include "mainwindow/result_panels.h"

#include <algorithm>
#include <cmath>

#include "app/gtk/component_views.h"
#include "drawing/cairo_canvas.h"
#include "export/diagram_drawing.h"
#include "settings/languages.h"

namespace korv::mainwindow {
namespace {

// The theme's selection colours for the grid's selected cells.
void TakeThemeSelection(Gtk::Widget& w, MutualGridColors& colors) {
    // The state is changed only between the save and the restore, so the widget's own style comes
    // out of this unaltered.
    auto ctx = w.get_style_context();
    ctx->context_save();
    ctx->set_state(Gtk::STATE_FLAG_SELECTED);
    Gdk::RGBA bg;
    // A theme that doesn't define the colour makes the lookup return false, and the value already
    // in colors stays.
    if (ctx->lookup_color("theme_selected_bg_color", bg)) {
        // GDK gives each channel as a fraction from 0 to 1. Rounding before the cast matters: 0.5
        // becomes 127.5 and then 128, where the cast alone would cut it to 127.
        colors.highlight = drawing::RgbColor(static_cast<std::uint8_t>(std::lround(bg.get_red() * 255)),
                                             static_cast<std::uint8_t>(std::lround(bg.get_green() * 255)),
                                             static_cast<std::uint8_t>(std::lround(bg.get_blue() * 255)));
    }
    Gdk::RGBA fg;
    if (ctx->lookup_color("theme_selected_fg_color", fg)) {
        colors.highlight_text = drawing::RgbColor(static_cast<std::uint8_t>(std::lround(fg.get_red() * 255)),
                                                  static_cast<std::uint8_t>(std::lround(fg.get_green() * 255)),
                                                  static_cast<std::uint8_t>(std::lround(fg.get_blue() * 255)));
    }
    ctx->context_restore();
}

// The widget must already have been put into the container, because move only repositions an
// existing child.
void Place(Gtk::Layout& fixed, Gtk::Widget& w, const ControlBounds& b) {
    fixed.move(w, b.left, b.top);
    w.set_size_request(b.width, b.height);
}

// The wheel's delta in the units of 120 a notch, positive away from the user.
double WheelDelta(const GdkEventScroll* e) {
    switch (e->direction) {
    case GDK_SCROLL_UP:
    case GDK_SCROLL_LEFT: return 120;
    case GDK_SCROLL_DOWN:
    case GDK_SCROLL_RIGHT: return -120;
    // GDK counts smooth deltas positive downwards, hence the minus sign: a delta_y of 1 gives
    // -120. The horizontal delta counts only when the vertical one is zero, so delta_y 0 with
    // delta_x -0.5 gives 60.
    case GDK_SCROLL_SMOOTH: return -(e->delta_y != 0 ? e->delta_y : e->delta_x) * 120;
    }
    return 0;
}

// The handle's window exists only once the splitter is realized; until then a width of 1 stands in
// for it.
int HandleWidth(Gtk::Paned& split) {
    auto handle = split.get_handle_window();
    return handle ? handle->get_width() : 1;
}

}  // namespace

// ---- PlanArea ----------------------------------------------------------------------------

PlanArea::PlanArea() { add_events(Gdk::BUTTON_PRESS_MASK); }

// An empty hint switches the tooltip off, so no text from an earlier call is left showing.
void PlanArea::SetHint(const std::string& hint) {
    if (hint.empty()) {
        set_has_tooltip(false);
    } else {
        set_tooltip_text(hint);
    }
}

// The callback gets the allocated size at each draw, so the drawing follows a resize without
// further notice. With no callback set the area stays blank.
bool PlanArea::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
    drawing::CairoCanvas canvas(cr->cobj());
    if (paint) paint(canvas, get_allocated_width(), get_allocated_height());
    return true;
}

bool PlanArea::on_button_press_event(GdkEventButton* e) {
    // GDK reports a double click as an extra event besides the two plain presses. Letting only
    // plain presses through gives the callback two calls for a double click and not three; other
    // events go on to GTK.
    if (e->type != GDK_BUTTON_PRESS || !button) return false;
    button(e);
    return true;
}

// ---- MutualPanelView --------------------------------------------------------------------

MutualPanelView::MutualPanelView(MutualPanel& panel, WorkAreaLayout& layout, ui::ActionGuard& guard)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL), panel_(panel), layout_(layout), guard_(guard), grid_view_(panel.grid()) {
    set_name("Panel8");
    header_.set_name("Panel10");
    title_.set_name("LabelMutuals");
    summary_.set_name("LabelMutualSummary");
    view_label_.set_name("LabelMutualView");
    view_choice_.set_name("rgMutualView");
    matrix_.set_name("rgMutualView_0");
    pairs_.set_name("rgMutualView_1");
    for (Gtk::Label* l : {&title_, &summary_, &view_label_}) {
        l->set_xalign(0);
        l->set_ellipsize(Pango::ELLIPSIZE_END);
    }
    {
        Pango::AttrList attrs;
        auto weight = Pango::Attribute::create_attr_weight(Pango::WEIGHT_BOLD);
        attrs.insert(weight);
        auto size = Pango::Attribute::create_attr_size_absolute(14 * PANGO_SCALE);
        attrs.insert(size);
        title_.set_attributes(attrs);
    }
    // One shared group makes the two buttons exclude each other. A switch therefore fires toggled
    // on both, which is why the handlers below look at get_active.
    Gtk::RadioButton::Group group = matrix_.get_group();
    pairs_.set_group(group);
    // Two columns: the items side by side.
    view_choice_.set_homogeneous(true);
    view_choice_.pack_start(matrix_, true, true);
    view_choice_.pack_start(pairs_, true, true);
    // These positions only make the widgets children of the header; LayoutHeader moves them once
    // the panel's width is known.
    header_.put(title_, 8, 4);
    header_.put(summary_, 8, 27);
    header_.put(view_label_, 8, 52);
    header_.put(view_choice_, 8, 68);
    pack_start(header_, false, false);

    export_strip_.set_name("PanelGrid2Export");
    export_strip_.set_size_request(-1, 36);
    export_.set_name("btnGrid2Xlsx");
    export_.set_halign(Gtk::ALIGN_START);
    export_.set_valign(Gtk::ALIGN_CENTER);
    export_strip_.pack_start(export_, false, false, 8);
    pack_start(export_strip_, false, false);

    scroll_.set_name("Grid2ReportScroll");
    scroll_.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    scroll_.get_hadjustment()->set_step_increment(MutualPanel::kScrollIncrement);
    scroll_.get_vadjustment()->set_step_increment(MutualPanel::kScrollIncrement);
    grid_view_.set_name("Grid2");
    grid_view_.SetGuard(&guard_);
    // The scroll box scrolls the table with its legend and diagram: the
    // grid shows whole, without scroll bars of its own.
    for (Gtk::Widget* bar : {static_cast<Gtk::Widget*>(&grid_view_.horizontal_scrollbar()),
                             static_cast<Gtk::Widget*>(&grid_view_.vertical_scrollbar())}) {
        // Without this a show_all on a parent would bring the hidden bars back.
        bar->set_no_show_all(true);
        bar->hide();
    }
    grid_view_.set_halign(Gtk::ALIGN_START);
    grid_view_.set_valign(Gtk::ALIGN_START);
    grid_view_.area().set_hexpand(false);
    grid_view_.area().set_vexpand(false);
    TakeThemeSelection(grid_view_, panel_.colors);
    // The focus is asked for at each paint, so a cell drawn after a focus change gets the current
    // state.
    grid_view_.painter = [this](drawing::Canvas& c, int col, int row, const drawing::Rect& r, ui::GridCellState s) {
        panel_.Grid2DrawCell(c, col, row, r, s, grid_view_.area().has_focus());
    };
    // The grid can't scroll by itself here, so after a key the outer scroll box has to bring the
    // current cell into view.
    grid_view_.key_released = [this] { ScrollToCurrentCell(); };
    legend_panel_.set_name("PanelMutualLegend");
    legend_panel_.set_border_width(5);
    legend_panel_.set_halign(Gtk::ALIGN_START);
    legend_.set_name("LabelMutualLegend");
    note_.set_name("LabelMutualNote");
    for (Gtk::Label* l : {&legend_, &note_}) {
        l->set_xalign(0);
        l->set_line_wrap(true);
        l->set_line_wrap_mode(Pango::WRAP_WORD);
        legend_panel_.pack_start(*l, false, false);
    }
    // Visibility belongs to Render alone. As show_all now skips this panel together with its
    // children, Render also has to show the two labels itself.
    legend_panel_.set_no_show_all(true);
    diagram_.set_name("Grid2DiagramPaint");
    diagram_.set_halign(Gtk::ALIGN_START);
    diagram_.set_no_show_all(true);
    content_.pack_start(grid_view_, false, false);
    content_.pack_start(legend_panel_, false, false);
    content_.pack_start(diagram_, false, false);
    scroll_.add(content_);
    pack_start(scroll_, true, true);

    connections_.emplace_back(diagram_.signal_draw().connect(sigc::mem_fun(*this, &MutualPanelView::DrawDiagram)));
    connections_.emplace_back(matrix_.signal_toggled().connect([this] {
        // Passes over changes made by Render and the signal of the button being switched off, so
        // one click reaches the panel once.
        if (rendering_ || !matrix_.get_active()) return;
        Forward([this] { panel_.rgMutualViewClick(mvMatrix); });
        Render();
    }));
    connections_.emplace_back(pairs_.signal_toggled().connect([this] {
        if (rendering_ || !pairs_.get_active()) return;
        Forward([this] { panel_.rgMutualViewClick(mvPairs); });
        Render();
    }));
    connections_.emplace_back(export_.signal_clicked().connect([this] { Forward([this] { panel_.aXLSXExecute(); }); }));
    // The table's own wheel handling would swallow the wheel: the grid's
    // events go to the scroll box first ("event" runs before "scroll-event").
    connections_.emplace_back(grid_view_.area().signal_event().connect([this](GdkEvent* e) {
        // Wheel returns true, which ends the handling of a scroll event here. For other event
        // types the result is false and the grid gets them as usual.
        return e->type == GDK_SCROLL && Wheel(&e->scroll);
    }));
    // The false connects this ahead of the scroll box's default handler; otherwise GTK's own
    // scrolling would come first.
    connections_.emplace_back(scroll_.signal_scroll_event().connect([this](GdkEventScroll* e) { return Wheel(e); },
                                                                    false));
    // Children moved inside an allocation would wait for the next one: the
    // header is laid out once the allocation is over.
    connections_.emplace_back(signal_size_allocate().connect([this](Gtk::Allocation& a) {
        // LayoutHeader's size requests cause another allocation. Its width is normally the one
        // just laid out, so the check ends the cycle; a change of height alone needs no new layout
        // either.
        if (shown_layout_ && laid_width_ == a.get_width()) return;
        layout_idle_ = Glib::signal_idle().connect([this] {
            LayoutHeader();
            return false;
        });
    }));
}

MutualPanelView::~MutualPanelView() {
    // The idle call captures this and must not run once the view is gone.
    layout_idle_.disconnect();
    connections_.clear();
}

// The layout works out the positions for the current width and hands them to the callback, which
// alone touches the widgets. The width is noted first, as the allocation handler compares against
// it.
void MutualPanelView::LayoutHeader() {
    laid_width_ = get_allocated_width();
    layout_.LayoutMutualPanel(laid_width_, [this](const MutualHeaderLayout& l) {
        // Sizes are requested only when they change, so that the resize
        // they cause settles at once.
        if (shown_layout_ && *shown_layout_ == l) return;
        shown_layout_ = l;
        // A Gtk::Layout doesn't derive its size from its children, so the height must be requested
        // explicitly; -1 leaves the width free.
        header_.set_size_request(-1, l.header_height);
        Place(header_, title_, l.title);
        Place(header_, summary_, l.summary);
        Place(header_, view_label_, l.view_label);
        Place(header_, view_choice_, l.view_choice);
        export_.set_size_request(l.export_button_width, 28);
    });
}

void MutualPanelView::Render() {
    // The old value is put back at the end rather than false, so a nested call can't lift the
    // protection while an outer Render is still writing.
    const bool was = rendering_;
    rendering_ = true;
    title_.set_text(panel_.title());
    title_.set_tooltip_text(panel_.title());
    summary_.set_text(panel_.summary());
    view_label_.set_text(panel_.view_label());
    matrix_.set_label(panel_.matrix_caption());
    pairs_.set_label(panel_.pairs_caption());
    (panel_.MutualView() == mvPairs ? pairs_ : matrix_).set_active(true);
    view_choice_.set_sensitive(panel_.view_choice_enabled());
    export_.set_label(panel_.xlsx_caption());
    export_.set_tooltip_text(panel_.xlsx_hint());
    export_.set_sensitive(panel_.xlsx_enabled());
    legend_.set_text(panel_.legend());
    note_.set_text(panel_.note());
    legend_panel_.set_visible(panel_.legend_visible());
    if (panel_.legend_visible()) {
        legend_.show();
        note_.show();
    }
    diagram_.set_visible(panel_.MutualDiagram() != nullptr);
    // Comes after the legend texts and the diagram's visibility are set, and before the redraw, so
    // that the grid is refreshed with its new size.
    LayoutMutualArea();
    grid_view_.Refresh();
    diagram_.queue_draw();
    rendering_ = was;
}

// Sizes the scrolled content to the table and the diagram and returns to the top left. Since
// Render calls this, every Render loses the scroll position.
void MutualPanelView::LayoutMutualArea() {
    scroll_.get_hadjustment()->set_value(0);
    scroll_.get_vadjustment()->set_value(0);
    const int gw = panel_.GridWidth();
    const int gh = panel_.GridHeight();
    // The grid's area gets the full size of the table, which leaves all scrolling to the outer
    // box.
    grid_view_.area().set_size_request(gw, gh);
    const exportx::TExportLineDiagram* d = panel_.MutualDiagram();
    int width = gw;
    if (d) {
        // The wider of the two sets the width for the legend: a table of 300 with a diagram of 500
        // gives 500, and the labels below then get 490, the border being 5 on each side. The floor
        // of 1 there matters for tiny widths, as 9 - 10 would give -1, which GTK reads as no
        // request.
        width = std::max(d->DiagramWidth, gw);
        diagram_.set_size_request(std::max(d->DiagramWidth, 1), std::max(d->DiagramHeight, 1));
    }
    // The labels wrap within the area's width less their border spacing.
    legend_panel_.set_size_request(width, -1);
    legend_.set_max_width_chars(-1);
    legend_.set_size_request(std::max(width - 10, 1), -1);
    note_.set_size_request(std::max(width - 10, 1), -1);
}

bool MutualPanelView::DrawDiagram(const Cairo::RefPtr<Cairo::Context>& cr) {
    // Fetched anew at each draw and not kept, because the panel may hold another diagram, or none,
    // after a rebuild.
    const exportx::TExportLineDiagram* d = panel_.MutualDiagram();
    if (!d) return true;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cr->get_clip_extents(x1, y1, x2, y2);
    drawing::CairoCanvas canvas(cr->cobj());
    // Rounded outwards so that partly covered pixels are drawn too: an extent from 10.4 to 50.2
    // becomes 10 to 51.
    const drawing::Rect clip{static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1)),
                             static_cast<int>(std::ceil(x2)), static_cast<int>(std::ceil(y2))};
    guard_.Run([&] { exportx::DrawDiagram(*d, canvas, clip, app::Local().sNone); });
    return true;
}

void MutualPanelView::ScrollToCurrentCell() {
    const ui::GridCoord cur = panel_.grid().current();
    if (!cur.valid()) return;
    // The grid stands at the content's top left and is never scrolled
    // itself: its cell rectangles are content coordinates.
    const ui::PixelRect r = panel_.grid().CellRect(cur.col, cur.row);
    auto h = scroll_.get_hadjustment();
    auto v = scroll_.get_vadjustment();
    // Each axis is handled by itself, from the present position, the visible length and the cell's
    // two edges.
    h->set_value(MutualPanel::ScrollToShow(static_cast<int>(h->get_value()), static_cast<int>(h->get_page_size()),
                                           r.x, r.right()));
    v->set_value(MutualPanel::ScrollToShow(static_cast<int>(v->get_value()), static_cast<int>(v->get_page_size()),
                                           r.y, r.bottom()));
}

bool MutualPanelView::Wheel(GdkEventScroll* e) {
    // Shift turns the wheel sideways.
    const bool sideways = (e->state & GDK_SHIFT_MASK) != 0 || e->direction == GDK_SCROLL_LEFT ||
                          e->direction == GDK_SCROLL_RIGHT;
    auto adj = sideways ? scroll_.get_hadjustment() : scroll_.get_vadjustment();
    const int pos = MutualPanel::WheelScroll(static_cast<int>(adj->get_value()), MutualPanel::kScrollIncrement,
                                             WheelDelta(e));
    // The last position is the upper end less one page: with 0 to 900 and a page of 300, values
    // stop at 600. If the content is shorter than the page the difference can fall below the lower
    // end; the inner max keeps the bounds in order, which std::clamp requires.
    adj->set_value(std::clamp<double>(pos, adj->get_lower(), std::max(adj->get_lower(), adj->get_upper() - adj->get_page_size())));
    // Returned even when the position didn't change, so a wheel turn at the end of the content
    // doesn't go on to an enclosing widget.
    return true;
}

// ---- GeometryPanelView ------------------------------------------------------------------

GeometryPanelView::GeometryPanelView(ui::ActionGuard& guard)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL), guard_(guard), panel_(&plan_, &section_area_) {
    set_name("Panel4");
    tools_.set_name("PanelGeometryTools");
    tools_.set_size_request(-1, 31);
    tools_.set_border_width(2);
    caption_.set_name("LabelGeometrySegment");
    caption_.set_xalign(0);
    caption_.set_size_request(500, -1);
    caption_.set_ellipsize(Pango::ELLIPSIZE_END);
    {
        Pango::AttrList attrs;
        auto weight = Pango::Attribute::create_attr_weight(Pango::WEIGHT_BOLD);
        attrs.insert(weight);
        caption_.set_attributes(attrs);
    }
    equal_.set_name("cbGeometryEqual");
    grid_.set_name("cbGeometryGrid");
    section_.set_name("cbGeometrySection");
    gtk::LeaveWheelToPanel(section_);
    // The items are added in index order, so the row number of the box is the item number that
    // OptionsChanged sends and Render compares.
    for (int i = 0; i < kSectionItemCount; ++i) section_.append(SectionItemText(i));
    tools_.pack_start(caption_, false, false);
    // pack_end fills from the right: the section choice ends up outermost, with the grid box and
    // then the equal-scale box to its left.
    tools_.pack_end(section_, false, false);
    tools_.pack_end(grid_, false, false);
    tools_.pack_end(equal_, false, false);
    pack_start(tools_, false, false);

    plan_.set_name("Chart2");
    section_area_.set_name("Chart1");
    plan_.set_size_request(120, -1);
    section_area_.set_size_request(120, -1);
    plan_.paint = [this](drawing::Canvas& c, int w, int h) {
        Forward([&] { panel_.view().PaintPlan(c, w, h); });
    };
    section_area_.paint = [this](drawing::Canvas& c, int w, int h) {
        Forward([&] { panel_.view().PaintSection(c, w, h); });
    };
    plan_.button = [this](GdkEventButton* e) {
        // Every button other than 2 and 3 is passed on as the left one.
        const drawing::MouseButton b = e->button == 3   ? drawing::MouseButton::Right
                                       : e->button == 2 ? drawing::MouseButton::Middle
                                                        : drawing::MouseButton::Left;
        Forward([&] {
            panel_.view().PlanMouseDown(b, (e->state & GDK_SHIFT_MASK) != 0, static_cast<int>(e->x),
                                        static_cast<int>(e->y));
        });
    };
    // The plan keeps its width when the panel is resized and the section takes up the difference.
    // Neither can be dragged below its requested 120.
    charts_.pack1(plan_, false, false);
    charts_.pack2(section_area_, true, false);
    charts_.set_position(420);
    pack_start(charts_, true, true);

    // The panel reports its own changes through this callback, so code that alters the panel needs
    // no Render call of its own.
    panel_.changed = [this] { Render(); };
    connections_.emplace_back(equal_.signal_toggled().connect([this] { OptionsChanged(); }));
    connections_.emplace_back(grid_.signal_toggled().connect([this] { OptionsChanged(); }));
    connections_.emplace_back(section_.signal_changed().connect([this] { OptionsChanged(); }));
    Render();
}

GeometryPanelView::~GeometryPanelView() {
    // Cleared first, so that nothing the panel does from here on can call Render on a view being
    // destroyed.
    panel_.changed = nullptr;
    // The panel was given pointers to both drawing areas at construction; it has to let go of them
    // before they are destroyed.
    panel_.view().DetachPlanBox();
    panel_.view().DetachSectionBox();
    connections_.clear();
}

// All three options are read and sent together, whichever of them changed. The early return keeps
// the values Render writes from coming back as user input.
void GeometryPanelView::OptionsChanged() {
    if (rendering_) return;
    Forward([this] {
        panel_.GeometryOptionsChanged(equal_.get_active(), grid_.get_active(), section_.get_active_row_number());
    });
}

void GeometryPanelView::Render() {
    const bool was = rendering_;
    // set_active below fires the same signals as a click; with the flag set OptionsChanged ignores
    // them.
    rendering_ = true;
    caption_.set_text(panel_.caption());
    equal_.set_label(panel_.equal_caption());
    grid_.set_label(panel_.grid_caption());
    equal_.set_active(panel_.equal_scale());
    grid_.set_active(panel_.show_grid());
    if (section_.get_active_row_number() != panel_.section_item()) section_.set_active(panel_.section_item());
    plan_.queue_draw();
    section_area_.queue_draw();
    rendering_ = was;
}

// ---- ResultPanels -----------------------------------------------------------------------

ResultPanels::ResultPanels(const model::struct_Task& task, MutualPanelServices services, ui::ActionGuard& guard)
    : texts_(services.texts),
      mutual_(task, std::move(services)),
      mutual_view_(mutual_, layout_, guard),
      geometry_view_(guard) {}

void ResultPanels::Created(int pixels_per_inch) {
    mutual_.SetPixelsPerInch(pixels_per_inch);
    mutual_.LoadMutualViewSetting();
    mutual_.SetCreated();
    layout_.SetCreated();
    geometry_view_.panel().SetCreated();
    mutual_view_.Render();
}

void ResultPanels::FitWorkArea(Gtk::Paned& split, Gtk::Widget& panel) {
    const int work = split.get_allocated_width();
    // GTK reports a width of 1 for a widget that hasn't been allocated yet, and fitting to that
    // would give a meaningless panel width.
    if (work <= 1) return;
    const int handle = HandleWidth(split);
    const int panel_width = work - split.get_position() - handle;
    // The panel gets what the splitter position and the handle leave over: 1200 - 800 - 5 gives
    // 395. If the layout answers with 400, the position becomes 795; with no answer the splitter
    // stays where it is.
    if (auto w = layout_.WorkAreaResized(work, panel_width, panel.get_visible())) {
        // Moving the splitter from code must not count as a drag; while this is set SplitterMoved
        // returns at once.
        placing_ = true;
        split.set_position(std::max(work - *w - handle, 0));
        placing_ = false;
    }
    mutual_view_.LayoutHeader();
}

void ResultPanels::QueueFit(Gtk::Paned& split, Gtk::Widget& panel) {
    // Both widgets are captured by reference and must still exist when the idle call comes.
    // Returning false makes it run just once.
    fit_idle_ = Glib::signal_idle().connect([this, &split, &panel] {
        FitWorkArea(split, panel);
        return false;
    });
}

void ResultPanels::SplitterMoved(Gtk::Paned& split) {
    if (placing_) return;
    const int work = split.get_allocated_width();
    if (work <= 1) return;
    // The width left by the drag is recorded no smaller than the minimum; the splitter itself
    // isn't moved here.
    layout_.MutualSplitterMoved(std::max(work - split.get_position() - HandleWidth(split), kMutualPanelMinWidth));
    mutual_view_.LayoutHeader();
}

void ResultPanels::BuildMutualPanel(int col) {
    mutual_.BuildMutualPanel(col, true);
    // The rebuilt table may differ in size, and Render measures it again and scrolls back to the
    // top left.
    mutual_view_.Render();
}

void ResultPanels::UpdateSegmentPlan(const model::struct_Task& task, bool visible, int col, int row) {
    // Unlike the mutual panel, no Render follows here: the geometry view draws itself again when
    // its panel calls changed.
    geometry_view_.panel().UpdateSegmentPlan(task, visible, col, row);
}

void ResultPanels::ApplyGeometryCaptions() { geometry_view_.panel().ApplyGeometryCaptions(texts_); }

void ResultPanels::ApplyResultCaptions() {
    mutual_.ApplyResultCaptions();
    // The panel only holds the new texts; the labels and buttons take them over in Render.
    mutual_view_.Render();
}

}  // namespace korv::mainwindow
