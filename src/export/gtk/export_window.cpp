/*
 * Shows the export form's state object in a GTK window: a preview grid, a scrolled diagram area
 * and sheet tabs, placed in the panels of the form's view. Input travels from the widgets to the
 * state, and the state answers through its view_changed hook, which runs Render to copy the state
 * back into the widgets. The rendering_ flag breaks the loop this would make, since widget changes
 * made by Render raise the same signals as the user. The window can be run modally over a caller's
 * task or opened through the registry on a task of its own.
 */
#include "export/gtk/export_window.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <system_error>
#include <thread>

#include "calc/task_calc.h"
#include "drawing/bitmap.h"
#include "drawing/cairo_canvas.h"
#include "export/gtk/print_preview_window.h"
#include "settings/settings.h"

namespace korv::exportx {

namespace {

// The window's resolution: the screen's, 96 where it has none.
int ScreenPixelsPerInch() {
    auto screen = Gdk::Screen::get_default();
    const double dpi = screen ? screen->get_resolution() : -1;
    return dpi > 0 ? static_cast<int>(std::lround(dpi)) : 96;
}

// Puts w into a panel's box as the one child that takes its space (the
// panel's own, empty area of children shrinks).
void FillPanel(Gtk::Box& panel, Gtk::Widget& w) {
    for (Gtk::Widget* child : panel.get_children()) {
        // GTK gives a child extra space when either its expand property or its packing asks for
        // it, so both are switched off.
        child->property_expand() = false;
        gtk_box_set_child_packing(panel.gobj(), child->gobj(), FALSE, FALSE, 0, GTK_PACK_START);
    }
    panel.pack_start(w, Gtk::PACK_EXPAND_WIDGET);
}

}  // namespace

// The state and the dialogs are kept by reference and must outlive the window. The hooks are set
// before FormShow, so that whatever it triggers already reaches the window, and the closing Render
// brings the widgets in line with the state.
ExportWindow::ExportWindow(TFExport2& state, ui::Dialogs& dialogs)
    : FormWindow(state.model(), dialogs),
      state_(state),
      grid_view_(state.grid()),
      hadj_(Gtk::Adjustment::create(0, 0, 1, 48, 400, 1)),
      vadj_(Gtk::Adjustment::create(0, 0, 1, 48, 400, 1)),
      hbar_(hadj_, Gtk::ORIENTATION_HORIZONTAL),
      vbar_(vadj_, Gtk::ORIENTATION_VERTICAL) {
    const ExportFormComponents& c = state_.components();
    set_default_size(1216, 601);
    set_position(Gtk::WIN_POS_CENTER);

    // The preview grid.
    grid_view_.SetGuard(&guard());
    grid_view_.painter = [this](drawing::Canvas& canvas, int col, int row, const drawing::Rect& r,
                                ui::GridCellState s) { state_.WBGridDrawCell(canvas, col, row, r, s); };
    grid_view_.set_hexpand(true);
    grid_view_.set_vexpand(true);
    FillPanel(view().widget(c.WBGrid), grid_view_);
    grid_view_.show_all();

    // The diagram view: an area the size of the view and its scroll bars.
    diagram_area_.set_hexpand(true);
    diagram_area_.set_vexpand(true);
    // A drawing area takes no focus by default; OnDiagramButton needs this for its grab_focus.
    diagram_area_.set_can_focus(true);
    // GDK delivers only the events asked for here. With the smooth mask, a wheel or touchpad may
    // report fractional deltas instead of a direction.
    diagram_area_.add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK |
                             Gdk::SCROLL_MASK | Gdk::SMOOTH_SCROLL_MASK);
    diagram_box_.set_hexpand(true);
    diagram_box_.set_vexpand(true);
    diagram_box_.attach(diagram_area_, 0, 0);
    diagram_box_.attach(vbar_, 1, 0);
    diagram_box_.attach(hbar_, 0, 1);
    FillPanel(view().widget(c.DiagramScroll), diagram_box_);
    diagram_box_.show_all();
    connections_.emplace_back(diagram_area_.signal_draw().connect(sigc::mem_fun(*this, &ExportWindow::DrawDiagram)));
    // The state must know the new size before Render, which works out the scroll ranges and the
    // bars' visibility from it.
    connections_.emplace_back(diagram_area_.signal_size_allocate().connect([this](Gtk::Allocation& a) {
        state_.SetDiagramViewSize(a.get_width(), a.get_height());
        Render();
    }));
    // The false connects the handler ahead of GTK's default one, so that its true result ends the
    // event there. The same holds for the three connections below.
    connections_.emplace_back(
        diagram_area_.signal_button_press_event().connect(sigc::mem_fun(*this, &ExportWindow::OnDiagramButton), false));
    connections_.emplace_back(diagram_area_.signal_button_release_event().connect(
        sigc::mem_fun(*this, &ExportWindow::OnDiagramButton), false));
    connections_.emplace_back(
        diagram_area_.signal_motion_notify_event().connect(sigc::mem_fun(*this, &ExportWindow::OnDiagramMotion), false));
    connections_.emplace_back(
        diagram_area_.signal_scroll_event().connect(sigc::mem_fun(*this, &ExportWindow::OnDiagramScroll), false));
    auto scrolled = [this] {
        // Render configures the adjustments, which can raise value_changed; without this test the
        // state's own position would come back to it as a scroll by the user.
        if (rendering_) return;
        Forward([this] {
            state_.ScrollDiagram(static_cast<int>(std::lround(hadj_->get_value())),
                                 static_cast<int>(std::lround(vadj_->get_value())));
            diagram_area_.queue_draw();
        });
    };
    connections_.emplace_back(hadj_->signal_value_changed().connect(scrolled));
    connections_.emplace_back(vadj_->signal_value_changed().connect(scrolled));

    // The sheet tabs: tabs only, the sheet shows above them.
    tabs_.set_show_border(false);
    tabs_.set_scrollable(true);
    FillPanel(view().widget(c.SheetTabs), tabs_);
    tabs_.show();
    connections_.emplace_back(tabs_.signal_switch_page().connect([this](Gtk::Widget*, guint page) {
        // Rebuilding or selecting tabs in Render also raises switch_page, and that must not count
        // as a choice of the user.
        if (rendering_) return;
        Forward([this, page] { state_.SheetTabsChange(static_cast<int>(page)); });
    }));

    view().signal_user_input().connect([this](ui::Component& comp) { state_.OnInput(comp); });
    state_.view_changed = [this] { Render(); };
    state_.close = [this] { Close(korv::gtk::ModalResult::Ok); };
    state_.open_print_preview = [this, &dialogs](const PrintPreviewRequest& r) {
        ShowPrintPreview(this, *r.diagram, r.start_section, r.task_name, r.sheet_name, r.with_mutuals, dialogs);
    };
    state_.run_busy = [this](const std::function<void()>& work) { RunBusy(work); };
    // Not closed while a save runs on the window's state.
    close_query = [this] { return !busy_; };
    state_.PixelsPerInch = ScreenPixelsPerInch();
    // Ends a drag still under way when the window goes, as its button release may not arrive here
    // any more.
    signal_hide().connect([this] { Forward([this] { state_.StopPanning(); }); });
    // The preview grid takes the focus when the window opens on it.
    signal_show().connect([this] {
        if (state_.components().WBGrid->visible) grid_view_.area().grab_focus();
    });
    state_.FormShow();
    Render();
}

// The hooks capture this window, while the state lives longer; cleared, they cannot be called on a
// destroyed window.
ExportWindow::~ExportWindow() {
    state_.view_changed = nullptr;
    state_.close = nullptr;
    state_.open_print_preview = nullptr;
    state_.run_busy = nullptr;
}

// Returns only once the work is finished, and an exception from it reaches the caller as if it had
// been called directly. The work runs off the main thread, so it must not touch widgets. Timers
// and other main loop sources still run in the meantime, and busy_ holds off closing.
void ExportWindow::RunBusy(const std::function<void()>& work) {
    // Greyed and under the busy cursor the window takes no input, but it
    // keeps painting while the work runs on a thread of its own; nothing
    // the painting reads is changed meanwhile.
    ui::ScopedFlag busy(busy_);
    set_sensitive(false);
    if (auto w = get_window()) w->set_cursor(Gdk::Cursor::create(get_display(), "wait"));
    const auto restore = [this] {
        // An empty reference removes the window's own cursor, so it shows the inherited one again.
        if (auto w = get_window()) w->set_cursor(Glib::RefPtr<Gdk::Cursor>());
        set_sensitive(true);
    };
    std::atomic<bool> done{false};
    std::exception_ptr error;
    std::thread worker;
    try {
        worker = std::thread([&] {
            try {
                work();
            } catch (...) {
                // An exception leaving a thread function would end the program, so it is carried
                // over to the waiting thread.
                error = std::current_exception();
            }
            done.store(true);
            // The loop below sleeps until something happens; without this wake-up it could sleep
            // on after the work is done. A wake-up sent before the loop goes to sleep is not lost.
            g_main_context_wakeup(nullptr);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the work runs here, the window waiting.
        restore();
        // The window is restored beforehand, because an exception from the work leaves straight
        // from here.
        work();
        return;
    }
    while (!done.load()) gtk_main_iteration_do(TRUE);
    // The thread uses locals of this function by reference, so it must have ended before they go.
    // The join also makes error readable without a lock.
    worker.join();
    restore();
    // Thrown last, so that the caller handles the failure with the window usable again.
    if (error) std::rethrow_exception(error);
}

// The one place where the state is copied into the tabs, bars and cursor. It may run at any time
// and as often as needed, because it changes tabs and cursor only where they differ from what is
// shown.
void ExportWindow::Render() {
    ui::ScopedFlag rendering(rendering_);

    const std::vector<std::string>& tabs = state_.sheet_tabs();
    if (tabs != shown_tabs_ || static_cast<int>(tab_pages_.size()) != tabs_.get_n_pages()) {
        while (tabs_.get_n_pages() > 0) tabs_.remove_page(-1);
        // The boxes belong to tab_pages_, so they are destroyed only after the notebook has let go
        // of them.
        tab_pages_.clear();
        for (const std::string& text : tabs) {
            auto page = std::make_unique<Gtk::Box>();
            // A notebook refuses to switch to a page whose child is hidden, so the box is shown
            // even though it is empty.
            page->show();
            tabs_.append_page(*page, text);
            tab_pages_.push_back(std::move(page));
        }
        shown_tabs_ = tabs;
    }
    if (state_.tab_index() < tabs_.get_n_pages() && tabs_.get_current_page() != state_.tab_index())
        tabs_.set_current_page(state_.tab_index());
    tabs_.set_visible(state_.sheet_tabs_visible());

    grid_view_.Refresh();

    const DiagramViewport& v = state_.viewport();
    // The arguments are value, lower, upper, step, page step and page size. Content 2000 wide in a
    // view of 800 gives a page step of 720 and positions from 0 to 1200. The lower limit of 1
    // keeps the ranges valid while a size is still 0.
    hadj_->configure(v.scroll_x, 0, std::max(v.content_width, 1), 48, std::max(v.view_width * 9 / 10, 1),
                     std::max(v.view_width, 1));
    vadj_->configure(v.scroll_y, 0, std::max(v.content_height, 1), 48, std::max(v.view_height * 9 / 10, 1),
                     std::max(v.view_height, 1));
    hbar_.set_visible(v.content_width > v.view_width);
    vbar_.set_visible(v.content_height > v.view_height);
    // Before the area has a GDK window no cursor can be set; panning_cursor_ then stays unchanged,
    // so a later Render tries again.
    if (state_.Panning != panning_cursor_ && diagram_area_.get_window()) {
        panning_cursor_ = state_.Panning;
        diagram_area_.get_window()->set_cursor(
            panning_cursor_ ? Gdk::Cursor::create(diagram_area_.get_display(), "move") : Glib::RefPtr<Gdk::Cursor>());
    }
    diagram_area_.queue_draw();
}

bool ExportWindow::DrawDiagram(const Cairo::RefPtr<Cairo::Context>& cr) {
    const DiagramViewport& v = state_.viewport();
    const int w = diagram_area_.get_allocated_width(), h = diagram_area_.get_allocated_height();
    return diagram_guard_.Paint(guard(), cr, [&] {
        cr->set_source_rgb(1, 1, 1);
        cr->paint();
        // The area shows the paint box from the scroll position on: the
        // diagram is drawn at its own coordinates, moved by the scroll
        // offset and clipped to the part that shows.
        cr->save();
        cr->translate(-v.scroll_x, -v.scroll_y);
        {
            // The canvas draws on this same context; its scope ends before the restore that takes
            // back the shift and the clip.
            drawing::CairoCanvas canvas(cr->cobj());
            // In diagram coordinates: scrolled to 300 in an area 800 wide, this runs from 300 to
            // 1100, and pixel 10 of the area shows diagram position 310.
            const drawing::Rect clip{v.scroll_x, v.scroll_y, v.scroll_x + w, v.scroll_y + h};
            canvas.IntersectClip(clip);
            state_.DiagramPaintPaint(canvas, clip);
            canvas.Flush();
        }
        cr->restore();
    });
}

bool ExportWindow::OnDiagramButton(GdkEventButton* e) {
    const bool left = e->button == 1;
    // The area stays in place while the diagram scrolls under it, so its
    // own coordinates serve as the screen's.
    const drawing::Point p{static_cast<int>(std::lround(e->x)), static_cast<int>(std::lround(e->y))};
    // Double and triple clicks are swallowed without action, as GDK sends an ordinary press for
    // the same click as well. Other buttons are passed on with left false.
    if (e->type == GDK_BUTTON_PRESS) {
        diagram_area_.grab_focus();
        Forward([&] { state_.DiagramPaintMouseDown(left, p); });
    } else if (e->type == GDK_BUTTON_RELEASE) {
        Forward([&] { state_.DiagramPaintMouseUp(left); });
    }
    return true;
}

bool ExportWindow::OnDiagramMotion(GdkEventMotion* e) {
    const drawing::Point p{static_cast<int>(std::lround(e->x)), static_cast<int>(std::lround(e->y))};
    // Read from the event itself, so the state learns on the next move that the button is up, even
    // if the release went elsewhere.
    const bool held = (e->state & GDK_BUTTON1_MASK) != 0;
    Forward([&] { state_.DiagramPaintMouseMove(held, p); });
    return true;
}

bool ExportWindow::OnDiagramScroll(GdkEventScroll* e) {
    int dx = 0, dy = 0;
    switch (e->direction) {
        case GDK_SCROLL_UP: dy = -48; break;
        case GDK_SCROLL_DOWN: dy = 48; break;
        case GDK_SCROLL_LEFT: dx = -48; break;
        case GDK_SCROLL_RIGHT: dx = 48; break;
        case GDK_SCROLL_SMOOTH:
            // One full notch is 48 pixels, as for the plain directions and the bars' step; a delta
            // of 0.5 moves by 24.
            dx = static_cast<int>(std::lround(e->delta_x * 48));
            dy = static_cast<int>(std::lround(e->delta_y * 48));
            break;
    }
    // Shift turns the wheel sideways: one notch down gives dx 48 and dy 0.
    if ((e->state & GDK_SHIFT_MASK) != 0) std::swap(dx, dy);
    Forward([&] {
        const DiagramViewport& v = state_.viewport();
        state_.ScrollDiagram(v.scroll_x + dx, v.scroll_y + dy);
        // The bars do not know the new position yet, unlike when they started the scroll
        // themselves.
        Render();
    });
    return true;
}

// Blocks until the window is closed. Declaration order matters: the window is destroyed before the
// state it refers to, and the state before the bitmap whose canvas it was given.
void ShowExportWindow(Gtk::Window* parent, model::struct_Task& task, ui::Dialogs& dialogs,
                      ui::DesktopLauncher& launcher) {
    static const ui::SystemClock clock;
    drawing::Bitmap measure(1, 1);
    TFExport2 state(task, ExportServices{dialogs, launcher, clock, app::Config()}, measure.canvas());
    state.PixelsPerInch = ScreenPixelsPerInch();
    state.FillExportForm();
    ExportWindow window(state, dialogs);
    window.ShowModal(parent);
    // Runs while the window object still exists, so the state's hooks are still in place.
    state.FormClose();
}

namespace {

// Keeps everything a registry window depends on alive for as long as it is open. Members are
// destroyed from last to first, so shown has to stay below state, and state below task and
// measure; otherwise the window's destructor would write to a state that is gone.
class OpenedExportWindow : public korv::gtk::OpenWindow {
public:
    model::struct_Task task;
    drawing::Bitmap measure{1, 1};
    std::unique_ptr<TFExport2> state;
    std::unique_ptr<ExportWindow> shown;
    Gtk::Window& window() override { return *shown; }
};

}  // namespace

void RegisterExportWindows(korv::gtk::WindowRegistry& registry) {
    registry.Add({.name = kExportFormName,
                  .needs_task = true,
                  .components = gtk::ComponentsOf(kExportFormName, &BuildExportForm),
                  .open = [](korv::gtk::WindowContext& ctx) -> std::unique_ptr<korv::gtk::OpenWindow> {
                      auto w = std::make_unique<OpenedExportWindow>();
                      // The window works on a copy, so the fCalc flag set below is not set in the
                      // context's task. The context must hold a task here.
                      w->task = *ctx.task;
                      const std::int32_t kind = w->task.General.Tab_El;
                      // Transformer and reactor rows are calculated afresh on each opening; for
                      // other tabs the line calculation runs only if fCalc is not yet set.
                      if (kind == model::kTabTAT)
                          calc::CurrentTATSegmentCalc(w->task);
                      else if (kind == model::kTabReac)
                          calc::CurrentReacSegmentCalc(w->task);
                      else if (!w->task.General.fCalc) {
                          w->task.General.fCalc = true;
                          calc::CalcLineTask(w->task);
                      }
                      // Built on the members of w, not on locals: the heap object keeps its
                      // address when w is returned, so the references stay valid.
                      w->state = std::make_unique<TFExport2>(
                          w->task, ExportServices{ctx.dialogs, ctx.launcher, ctx.clock, app::Config()},
                          w->measure.canvas());
                      w->state->FillExportForm();
                      w->shown = std::make_unique<ExportWindow>(*w->state, ctx.dialogs);
                      w->shown->ShowPlain();
                      return w;
                  }});
}

}  // namespace korv::exportx
