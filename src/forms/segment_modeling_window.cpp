#include "forms/segment_modeling_window.h"

#include <cmath>
#include <memory>

#include "drawing/cairo_canvas.h"
#include "model/current_sheet.h"

namespace korv::forms {
namespace {

// The box a panel lines its children up in, beside its caption.
Gtk::Box& ChildBox(Gtk::Box& panel) {
    for (Gtk::Widget* w : panel.get_children())
        if (auto* box = dynamic_cast<Gtk::Box*>(w)) return *box;
    return panel;
}

// Takes the widget out of the container it was built into.
Gtk::Widget& Unparent(Gtk::Widget& w) {
    if (Gtk::Container* parent = w.get_parent()) parent->remove(w);
    return w;
}

drawing::MouseButton ButtonOf(guint button) {
    switch (button) {
    case 1: return drawing::MouseButton::Left;
    case 2: return drawing::MouseButton::Middle;
    default: return drawing::MouseButton::Right;
    }
}

int PixelOf(double v) { return static_cast<int>(std::floor(v)); }

// The character a key types, 0 for none (function, cursor and control
// keys, and keys held with Ctrl or Alt).
char32_t TypedChar(const GdkEventKey* e) {
    if (e->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) return 0;
    const gunichar ch = gdk_keyval_to_unicode(e->keyval);
    return ch >= 0x20 && ch != 0x7F ? static_cast<char32_t>(ch) : 0;
}

// The width the right panel opens with: the grid's first column, eight
// columns of 64 pixels with their lines, the scroll bar and the panel's
// border.
constexpr int kRightPanelWidth = kModelGridFirstColumnWidth + 8 * kModelGridMinColumnWidth + 60;

}  // namespace

SegmentModelingWindow::SegmentModelingWindow(SegmentModelingCore& core, ui::Dialogs& dialogs)
    : FormWindow(core.form(), dialogs), core_(core), grid_(core.grid()) {
    SetDesignSize(SegmentModelingLayout::Width, SegmentModelingLayout::Height);
    SetMinimumSize(SegmentModelingLayout::MinWidth, SegmentModelingLayout::MinHeight);
    set_resizable(true);
    PlaceWidgets();
    ConnectEvents();
    close_query = [this] { return core_.FormCloseQuery(); };
    core_.AttachView(this);
    // The grid's columns follow its width from the first allocation on.
    RepaintGrid();
}

SegmentModelingWindow::~SegmentModelingWindow() {
    connections_.clear();
    core_.AttachView(nullptr);
    // The splitters hold panels the form's view owns: they go back out
    // before the splitters go, so that each widget is destroyed by its
    // owner.
    for (Gtk::Paned* paned : {&splitter1_, &splitter2_})
        for (Gtk::Widget* child : paned->get_children()) paned->remove(*child);
    Unparent(splitter2_);
}

void SegmentModelingWindow::PlaceWidgets() {
    view().Widget("PanelTools")->set_size_request(-1, SegmentModelingLayout::ToolsHeight);
    // The tool bar's controls keep their own height, in its middle.
    for (const char* name :
         {"GridCheck", "SnapCheck", "ZoomMinus", "ZoomPlus", "ZoomFit", "DimensionsCheck", "QxABC", "DragInfo"})
        view().Widget(name)->set_valign(Gtk::ALIGN_CENTER);

    // The cross-section and the overview draw into their panels.
    chart1_.set_name("Chart1Area");
    chart2_.set_name("Chart2Area");
    chart1_.set_can_focus(true);
    chart1_.add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK);
    chart1_.set_app_paintable(true);
    chart2_.set_app_paintable(true);
    auto& chart1_panel = static_cast<Gtk::Box&>(*view().Widget("Chart1"));
    auto& chart2_panel = static_cast<Gtk::Box&>(*view().Widget("Chart2"));
    ChildBox(chart1_panel).pack_start(chart1_, Gtk::PACK_EXPAND_WIDGET);
    ChildBox(chart2_panel).pack_start(chart2_, Gtk::PACK_EXPAND_WIDGET);
    chart1_panel.set_size_request(SegmentModelingLayout::Splitter2Minimum, -1);
    chart2_panel.set_size_request(-1, SegmentModelingLayout::Splitter1Minimum);

    // The grid stands where its place is; the splitters take the panels.
    Gtk::Widget& grid_place = *view().Widget("Grid_POT");
    grid_place.hide();
    grid_place.set_no_show_all(true);
    grid_.set_name("Grid_POT");
    grid_.SetGuard(&guard());
    grid_.painter = [this](drawing::Canvas& canvas, int col, int row, const drawing::Rect& rect,
                           ui::GridCellState state) { core_.Grid_POTDrawCell(canvas, col, row, rect, state); };
    grid_.set_size_request(-1, SegmentModelingLayout::Splitter1Minimum);

    auto& main_panel = static_cast<Gtk::Box&>(*view().Widget("PanelMain"));
    auto& right_panel = static_cast<Gtk::Box&>(*view().Widget("PanelRight"));
    splitter1_.set_name("Splitter1");
    splitter2_.set_name("Splitter2");
    splitter1_.pack1(grid_, false, false);
    splitter1_.pack2(Unparent(chart2_panel), true, false);
    splitter1_.set_position(SegmentModelingLayout::GridHeight);
    ChildBox(right_panel).pack_start(splitter1_, Gtk::PACK_EXPAND_WIDGET);
    right_panel.set_size_request(SegmentModelingLayout::Splitter2Minimum, -1);
    splitter2_.pack1(Unparent(chart1_panel), true, false);
    splitter2_.pack2(Unparent(right_panel), false, false);
    splitter2_.set_position(SegmentModelingLayout::Width - kRightPanelWidth);
    ChildBox(main_panel).pack_start(splitter2_, Gtk::PACK_EXPAND_WIDGET);

    // The buttons at the bottom right, 120 × 24.
    auto& bottom = static_cast<Gtk::Box&>(*view().Widget("PanelBottom"));
    ChildBox(bottom).set_halign(Gtk::ALIGN_END);
    for (const char* name : {"btnSave", "btnCancel"})
        view().Widget(name)->set_size_request(SegmentModelingLayout::ButtonWidth, SegmentModelingLayout::ButtonHeight);
    // The information line takes what the tool bar leaves.
    auto& info = static_cast<Gtk::Label&>(*view().Widget("DragInfo"));
    info.set_xalign(0);
    info.set_ellipsize(Pango::ELLIPSIZE_END);
    info.set_hexpand(true);

    for (Gtk::Widget* w : std::initializer_list<Gtk::Widget*>{&splitter2_, &chart1_, &chart2_}) w->show_all();
    grid_.Refresh();
}

void SegmentModelingWindow::ConnectEvents() {
    view().signal_user_input().connect([this](ui::Component& c) {
        const std::string& name = c.name();
        if (name == "QxABC")
            core_.QxABCClick(c.ItemIndex());
        else if (name == "GridCheck" || name == "SnapCheck" || name == "DimensionsCheck")
            core_.DrawingOptionsClick(name);
    });
    view().signal_clicked().connect([this](ui::Component& c) {
        const std::string& name = c.name();
        if (name == "ZoomMinus") core_.ZoomClick(drawing::ZoomButton::Minus);
        if (name == "ZoomPlus") core_.ZoomClick(drawing::ZoomButton::Plus);
        if (name == "ZoomFit") core_.ZoomClick(drawing::ZoomButton::Fit);
    });

    connections_.emplace_back(chart1_.signal_draw().connect([this](const Cairo::RefPtr<Cairo::Context>& cr) {
        return chart1_guard_.Paint(guard(), cr, [&] {
            drawing::CairoCanvas canvas(cr->cobj());
            core_.Chart1Paint(canvas, chart1_.get_allocated_width(), chart1_.get_allocated_height());
        });
    }));
    connections_.emplace_back(chart2_.signal_draw().connect([this](const Cairo::RefPtr<Cairo::Context>& cr) {
        return chart2_guard_.Paint(guard(), cr, [&] {
            drawing::CairoCanvas canvas(cr->cobj());
            core_.Chart2Paint(canvas, chart2_.get_allocated_width(), chart2_.get_allocated_height());
        });
    }));
    connections_.emplace_back(
        chart1_.signal_button_press_event().connect(sigc::mem_fun(*this, &SegmentModelingWindow::OnChart1Button)));
    connections_.emplace_back(
        chart1_.signal_button_release_event().connect(sigc::mem_fun(*this, &SegmentModelingWindow::OnChart1Button)));
    connections_.emplace_back(
        chart1_.signal_motion_notify_event().connect(sigc::mem_fun(*this, &SegmentModelingWindow::OnChart1Motion)));
    // A lost pointer (a message box, another window) ends the drag where
    // it stands.
    connections_.emplace_back(chart1_.signal_grab_broken_event().connect([this](GdkEventGrabBroken*) {
        Forward([this] { core_.EndDrag(); });
        return false;
    }));

    // The grid's columns share its width.
    connections_.emplace_back(grid_.area().signal_size_allocate().connect([this](Gtk::Allocation& a) {
        // The scroll bars stand beside the area: its width is the client
        // width without them.
        Forward([&] { core_.Grid_POTResize(a.get_width(), a.get_height(), 0); });
    }));
    // What is typed into a cell is the pending edit, at every keystroke.
    connections_.emplace_back(grid_.editor_entry().signal_changed().connect([this] {
        if (!core_.grid().editor().active) return;
        const std::string text = grid_.editor_entry().get_text();
        Forward([&] { core_.EditorTextChanged(text); });
    }));
    connections_.emplace_back(grid_.area().signal_focus_out_event().connect([this](GdkEventFocus*) {
        if (!core_.grid().editor().active) Forward([this] { core_.CommitEdit(true); });
        return false;
    }));
    // Before the focused widget: the grid's keys.
    connections_.emplace_back(
        signal_key_press_event().connect(sigc::mem_fun(*this, &SegmentModelingWindow::OnKeyPress), false));
}

bool SegmentModelingWindow::OnKeyPress(GdkEventKey* e) {
    const bool in_entry = grid_.editor_entry().is_focus();
    const bool in_grid = grid_.area().is_focus();
    if (!in_entry && !in_grid) return false;
    bool used = false;
    if (in_entry && (e->keyval == GDK_KEY_Escape || e->keyval == GDK_KEY_Return || e->keyval == GDK_KEY_KP_Enter)) {
        const ui::GridKey key = e->keyval == GDK_KEY_Escape ? ui::GridKey::Escape : ui::GridKey::Enter;
        Forward([&] { used = core_.Grid_POTKeyDown(key, {}); });
        return used;
    }
    const char32_t ch = TypedChar(e);
    if (ch == 0) return false;
    Forward([&] { used = core_.Grid_POTKeyPress(ch); });
    return used;
}

bool SegmentModelingWindow::OnChart1Button(GdkEventButton* e) {
    if (e->type != GDK_BUTTON_PRESS && e->type != GDK_BUTTON_RELEASE) return false;
    const bool shift = (e->state & GDK_SHIFT_MASK) != 0;
    const int x = PixelOf(e->x), y = PixelOf(e->y);
    if (e->type == GDK_BUTTON_PRESS) {
        // The grid's open editor gives up its text first.
        chart1_.grab_focus();
        Forward([&] { core_.Chart1MouseDown(ButtonOf(e->button), shift, x, y); });
    } else {
        Forward([&] { core_.Chart1MouseUp(ButtonOf(e->button), x, y); });
    }
    return true;
}

bool SegmentModelingWindow::OnChart1Motion(GdkEventMotion* e) {
    const bool left = (e->state & GDK_BUTTON1_MASK) != 0;
    Forward([&] { core_.Chart1MouseMove(PixelOf(e->x), PixelOf(e->y), left); });
    return true;
}

void SegmentModelingWindow::RepaintGrid() { grid_.Refresh(); }

void SegmentModelingWindow::SetChart1Capture(bool) {
    // Nothing to do: the pressed button holds the pointer for the area (the
    // display's implicit grab), also outside the window, and a broken grab
    // ends the drag.
}

void SegmentModelingWindow::SetChart1HandCursor(bool hand) {
    if (hand == hand_cursor_) return;
    hand_cursor_ = hand;
    auto gw = chart1_.get_window();
    if (!gw) return;
    if (hand)
        gw->set_cursor(Gdk::Cursor::create(chart1_.get_display(), "pointer"));
    else
        gw->set_cursor();
}

void SegmentModelingWindow::CloseForm() {
    Close(core_.saved() ? korv::gtk::ModalResult::Ok : korv::gtk::ModalResult::Cancel);
}

// ---- Opening ----------------------------------------------------------------------

std::optional<model::struct_varSegment_LC> EditSegmentModelling(Gtk::Window* parent, const model::struct_Task& task,
                                                                int col, ui::Dialogs& dialogs,
                                                                ui::DesktopLauncher& launcher) {
    SegmentModelingView no_window;
    SegmentModelingCore core(task, dialogs, launcher, no_window);
    core.SegmentNumber = col;
    core.FormShow();
    {
        SegmentModelingWindow window(core, dialogs);
        window.ShowModal(parent);
    }
    if (!core.saved()) return std::nullopt;
    return core.result();
}

namespace {

// What the snapshot shows without a task: two single-core lines laid flat
// and a three-core cable in one trench (mm).
model::struct_Task ExampleTrenchTask() {
    auto line = [](int row, double x, double y, int core_count, double outer, double conductor) {
        model::struct_varLC l;
        l.idCurrent = row - 2;
        l.Row = row;
        l.typeLC = 1;
        l.General.PoTXbegin = x;
        l.General.PoTXend = x;
        l.General.PoTYbegin = y;
        l.General.PoTYend = y;
        l.General.Step = 1;
        l.Cable.Cable.Title = core_count >= 2 ? "3x240" : "1x630";
        l.Cable.Cable.Core_Count = core_count;
        l.Cable.Cable.Cable_Full_Diametr = outer;
        l.Cable.Cable.Conductor_Radius = conductor;
        return l;
    };
    model::struct_varSegment_LC s;
    s.idCurrent = 0;
    s.General.TypeSegment = 1;
    s.General.Col = 2;
    s.General.name = "КЛ 110 кВ";
    s.General.length = 2.4;
    s.General.t = 20;
    s.Lines.push_back(line(2, 0, -1500, 0, 45, 15));
    s.Lines.back().Cable.General.Bx = 250;
    s.Lines.back().Cable.General.Cx = 500;
    s.Lines.push_back(line(3, 1200, -1500, 0, 45, 15));
    s.Lines.back().Cable.General.Bx = 250;
    s.Lines.back().Cable.General.Cx = 500;
    s.Lines.push_back(line(4, -900, -1000, 2, 40, 9));
    s.Lines.back().Cable.General.Ay = 15.6;
    s.Lines.back().Cable.General.Bx = -13.5;
    s.Lines.back().Cable.General.By = -7.8;
    s.Lines.back().Cable.General.Cx = 13.5;
    s.Lines.back().Cable.General.Cy = -7.8;

    model::struct_Task task;
    task.General.Tab_El = model::kTabCable;
    model::struct_sheetLC sheet;
    sheet.title = "Sheet 1";
    sheet.Segments.push_back(s);
    task.Cable_Models.push_back(sheet);
    return task;
}

// The first segment of the task's current line sheet; 2 when there is none.
int FirstSegment(const model::struct_Task& task) {
    const model::struct_sheetLC* sheet = model::CurrentLineSheet(task);
    return sheet && !sheet->Segments.empty() ? sheet->Segments.front().General.Col : 2;
}

class OpenedSegmentModeling : public korv::gtk::OpenWindow {
public:
    explicit OpenedSegmentModeling(korv::gtk::WindowContext& ctx)
        : example(ExampleTrenchTask()),
          core(ctx.task ? *ctx.task : example, ctx.dialogs, ctx.launcher, no_window) {
        core.SegmentNumber = FirstSegment(ctx.task ? *ctx.task : example);
        core.FormShow();
        shown = std::make_unique<SegmentModelingWindow>(core, ctx.dialogs);
        shown->ShowPlain();
    }
    Gtk::Window& window() override { return *shown; }

    model::struct_Task example;
    SegmentModelingView no_window;
    SegmentModelingCore core;
    std::unique_ptr<SegmentModelingWindow> shown;
};

}  // namespace

void RegisterSegmentModelingWindows(korv::gtk::WindowRegistry& registry) {
    registry.Add({.name = kSegmentModelingFormName,
                  .takes_task = true,
                  .components =
                      [] {
                          auto m = std::make_unique<ui::FormModel>(kSegmentModelingFormName);
                          BuildSegmentModelingForm(*m);
                          return m;
                      },
                  .open = [](korv::gtk::WindowContext& ctx) -> std::unique_ptr<korv::gtk::OpenWindow> {
                      return std::make_unique<OpenedSegmentModeling>(ctx);
                  }});
}

}  // namespace korv::forms
