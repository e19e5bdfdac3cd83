#include "app/gtk/form_window.h"

#include <algorithm>

#include "app/gtk/geometry_report.h"
#include "app/ui/language_texts.h"

namespace korv::gtk {
namespace {

ui::PixelRect RectOf(const Gdk::Rectangle& r) { return {r.get_x(), r.get_y(), r.get_width(), r.get_height()}; }

int PositionInBox(Gtk::Box& box, Gtk::Widget& child) {
    int position = 0;
    for (Gtk::Widget* w : box.get_children()) {
        if (w == &child) return position;
        ++position;
    }
    return position;
}

// Puts wrapper where widget stands (same box slot and packing, grid cell or
// paned side) and widget into it.
void WrapWhereItStands(Gtk::Widget& widget, Gtk::Container& wrapper) {
    Gtk::Container* parent = widget.get_parent();
    if (auto* box = dynamic_cast<Gtk::Box*>(parent)) {
        gboolean expand = FALSE, fill = FALSE;
        guint padding = 0;
        GtkPackType pack = GTK_PACK_START;
        gtk_box_query_child_packing(box->gobj(), widget.gobj(), &expand, &fill, &padding, &pack);
        const int position = PositionInBox(*box, widget);
        box->remove(widget);
        wrapper.add(widget);
        if (pack == GTK_PACK_START)
            box->pack_start(wrapper, expand, fill, padding);
        else
            box->pack_end(wrapper, expand, fill, padding);
        box->reorder_child(wrapper, position);
    } else if (auto* grid = dynamic_cast<Gtk::Grid*>(parent)) {
        const int left = grid->child_property_left_attach(widget), top = grid->child_property_top_attach(widget);
        const int width = grid->child_property_width(widget), height = grid->child_property_height(widget);
        grid->remove(widget);
        wrapper.add(widget);
        grid->attach(wrapper, left, top, width, height);
    } else if (auto* paned = dynamic_cast<Gtk::Paned*>(parent)) {
        const bool first = paned->get_child1() == &widget;
        const bool resize = paned->child_property_resize(widget);
        const bool shrink = paned->child_property_shrink(widget);
        paned->remove(widget);
        wrapper.add(widget);
        if (first)
            paned->pack1(wrapper, resize, shrink);
        else
            paned->pack2(wrapper, resize, shrink);
    } else {
        if (parent) parent->remove(widget);
        wrapper.add(widget);
        if (parent) parent->add(wrapper);
    }
    wrapper.set_hexpand(widget.get_hexpand());
    wrapper.set_vexpand(widget.get_vexpand());
    wrapper.show();
}

Glib::RefPtr<Gdk::Monitor> MonitorOf(Gtk::Window& window) {
    auto display = window.get_display();
    if (!display) return {};
    Glib::RefPtr<Gdk::Monitor> monitor;
    Gtk::Window* owner = window.get_transient_for();
    if (window.get_window() && window.get_mapped())
        monitor = display->get_monitor_at_window(window.get_window());
    else if (owner && owner->get_window())
        monitor = display->get_monitor_at_window(owner->get_window());
    if (!monitor) monitor = display->get_primary_monitor();
    if (!monitor) monitor = display->get_monitor(0);
    return monitor;
}

}  // namespace

ui::PixelRect WorkAreaOf(Gtk::Window& window) {
    auto monitor = MonitorOf(window);
    if (!monitor) return {0, 0, 1024, 768};
    Gdk::Rectangle area;
    monitor->get_workarea(area);
    return RectOf(area);
}

void FitWindowToScreen(Gtk::Window& window, ui::PixelSize design, ui::PixelSize minimum, bool on_owner) {
    ui::WindowFitRequest r;
    r.design = design;
    r.minimum = minimum;
    r.work_area = WorkAreaOf(window);
    // What the window manager adds is known from the owner's frame; the
    // new window gets the same.
    if (Gtk::Window* owner = window.get_transient_for(); owner && owner->get_window() && owner->get_mapped()) {
        Gdk::Rectangle frame;
        auto gw = owner->get_window();
        gw->get_frame_extents(frame);
        if (on_owner) r.owner = RectOf(frame);
        r.frame = {std::max(0, frame.get_width() - gw->get_width()), std::max(0, frame.get_height() - gw->get_height())};
    }
    // The content's natural size without a size asked for before.
    window.set_size_request(-1, -1);
    Gtk::Requisition smallest, natural;
    window.get_preferred_size(smallest, natural);
    r.natural = {natural.width, natural.height};
    r.smallest = {smallest.width, 0};
    ui::WindowFit fit = ui::FitWindow(r);
    // Texts that wrap need more height the narrower the window: the
    // heights are those at the width it gets.
    int min_h = 0, nat_h = 0;
    window.get_preferred_height_for_width(fit.rect.width, min_h, nat_h);
    r.natural.height = nat_h;
    r.smallest.height = min_h;
    fit = ui::FitWindow(r);
    window.set_size_request(fit.minimum.width > 0 ? fit.minimum.width : -1,
                            fit.minimum.height > 0 ? fit.minimum.height : -1);
    window.set_default_size(fit.rect.width, fit.rect.height);
    window.resize(fit.rect.width, fit.rect.height);
    window.set_position(Gtk::WIN_POS_NONE);
    window.move(fit.rect.x, fit.rect.y);
}

FormWindow::FormWindow(std::unique_ptr<ui::FormModel> model, ui::Dialogs& dialogs)
    : FormWindow(*model, dialogs) {
    owned_model_ = std::move(model);
}

FormWindow::FormWindow(ui::FormModel& model, ui::Dialogs& dialogs)
    : model_(model),
      guard_(dialogs, &ui::CurrentLanguageTexts()),
      view_(model),
      keys_(*this, model.actions()),
      updater_(model.actions()) {
    guard_.describe_other = &DescribeToolkitException;
    model_.actions().SetGuard(&guard_);
    set_name(model.name());
    set_title(model.Caption());
    model_.on_caption_changed = [this](const std::string& s) { set_title(s); };
    set_type_hint(Gdk::WINDOW_TYPE_HINT_DIALOG);
    set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
    view_.root().set_border_width(8);
    add(view_.root());
    updater_.Watch(*this);
    WatchWindowGeometry(*this);
    runner_.close_query = [this] {
        if (!close_query) return true;
        bool allowed = false;
        guard_.Run([&] { allowed = close_query(); });
        return allowed;
    };
    // Escape in a dialog is its Cancel: the close box's road (the close
    // query, then Cancel). Only a key no widget took (an open cell editor
    // or list keeps its own Escape), and not in a splash window.
    signal_key_press_event().connect(
        [this](GdkEventKey* e) {
            if (e->keyval != GDK_KEY_Escape || (e->state & gtk_accelerator_get_default_mod_mask()) != 0 ||
                get_type_hint() != Gdk::WINDOW_TYPE_HINT_DIALOG)
                return false;
            if (runner_.close_query()) Close(ModalResult::Cancel);
            return true;
        },
        true);
}

FormWindow::~FormWindow() {
    // The panel is the view's widget: it leaves the scroller before the
    // scroller goes.
    if (scroller_ && scrolling_panel_)
        if (Gtk::Container* parent = scrolling_panel_->get_parent()) parent->remove(*scrolling_panel_);
    for (Gtk::Widget* w : gathered_)
        if (Gtk::Container* parent = w->get_parent()) parent->remove(*w);
    model_.on_caption_changed = nullptr;
    if (model_.actions().guard() == &guard_) model_.actions().SetGuard(nullptr);
}

void FormWindow::SetDesignSize(int width, int height) { design_ = {width, height}; }

void FormWindow::SetMinimumSize(int width, int height) { minimum_ = {width, height}; }

void FormWindow::SetScrollingPanel(Gtk::Widget& panel) {
    if (scrolling_panel_ == &panel) return;
    if (scroller_) {
        if (Gtk::Container* viewport = scrolling_panel_->get_parent()) viewport->remove(*scrolling_panel_);
        if (Gtk::Container* parent = scroller_->get_parent()) parent->remove(*scroller_);
    }
    scroller_ = std::make_unique<Gtk::ScrolledWindow>();
    scroller_->set_name("ScrollHost");
    scroller_->set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    // As large as the content where the window has room: it only scrolls
    // when the window is smaller.
    scroller_->set_propagate_natural_width(true);
    scroller_->set_propagate_natural_height(true);
    scroller_->set_shadow_type(Gtk::SHADOW_NONE);
    // Bars that stay in view: an overlay bar shows only under the moving
    // pointer, and a data area cut at the window's edge then looks whole.
    scroller_->set_overlay_scrolling(false);
    scrolling_panel_ = &panel;
    WrapWhereItStands(panel, *scroller_);
    if (auto* viewport = dynamic_cast<Gtk::Viewport*>(scroller_->get_child())) {
        viewport->set_shadow_type(Gtk::SHADOW_NONE);
        viewport->show();
    }
}

void FormWindow::ScrollAllPanelsBut(const std::vector<Gtk::Widget*>& staying) {
    Gtk::Box& root = view_.root();
    scrolling_box_ = std::make_unique<Gtk::Box>(root.get_orientation());
    scrolling_box_->set_name("ScrollingPanels");
    scrolling_box_->set_spacing(root.get_spacing());
    int first = -1, position = 0;
    bool expands = false;
    for (Gtk::Widget* w : root.get_children()) {
        if (std::find(staying.begin(), staying.end(), w) != staying.end()) {
            ++position;
            continue;
        }
        if (first < 0) first = position;
        gboolean expand = FALSE, fill = FALSE;
        guint padding = 0;
        GtkPackType pack = GTK_PACK_START;
        gtk_box_query_child_packing(root.gobj(), w->gobj(), &expand, &fill, &padding, &pack);
        expands = expands || expand;
        root.remove(*w);
        scrolling_box_->pack_start(*w, expand, fill, padding);
        gathered_.push_back(w);
    }
    if (first < 0) return;
    root.pack_start(*scrolling_box_, expands, true);
    root.reorder_child(*scrolling_box_, first);
    scrolling_box_->show();
    SetScrollingPanel(*scrolling_box_);
}

void FormWindow::on_show() {
    if (!get_mapped()) FitOnShow();
    Gtk::Window::on_show();
}

void FormWindow::FitOnShow() {
    if (design_.width < 0) {
        int w = 0, h = 0;
        get_default_size(w, h);
        design_ = {std::max(w, 0), std::max(h, 0)};
    }
    if (minimum_.width < 0) {
        int w = 0, h = 0;
        get_size_request(w, h);
        minimum_ = {std::max(w, 0), std::max(h, 0)};
    }
    const ui::PixelRect work = WorkAreaOf(*this);
    if (!scroller_) {
        // A window that names no data area: when its content cannot fit,
        // all of it scrolls rather than the window leaving the screen.
        set_size_request(-1, -1);
        Gtk::Requisition smallest, natural;
        get_preferred_size(smallest, natural);
        if (smallest.width > work.width || smallest.height > work.height) SetScrollingPanel(view_.root());
    }
    // Where the screen has the room, the window is no smaller than its
    // content needs without scrolling (a longer translation, a wider font).
    ui::PixelSize design = design_;
    if (scroller_) {
        set_size_request(-1, -1);
        scroller_->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_NEVER);
        int min_w = 0, nat_w = 0, min_h = 0, nat_h = 0;
        get_preferred_width(min_w, nat_w);
        get_preferred_height_for_width(std::max(min_w, design.width), min_h, nat_h);
        scroller_->set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
        if (design.width > 0) design.width = std::max(design.width, min_w);
        if (design.height > 0) design.height = std::max(design.height, min_h);
    }
    if (placement_ < 0) placement_ = property_window_position().get_value() == Gtk::WIN_POS_CENTER_ON_PARENT ? 1 : 0;
    FitWindowToScreen(*this, design, minimum_, placement_ == 1);
}

void FormWindow::FitShown(ui::PixelSize wanted) {
    auto gw = get_window();
    if (!gw || !get_mapped()) return;
    const ui::PixelRect work = WorkAreaOf(*this);
    Gdk::Rectangle frame;
    gw->get_frame_extents(frame);
    const int extra_w = std::max(0, frame.get_width() - gw->get_width());
    const int extra_h = std::max(0, frame.get_height() - gw->get_height());
    const int width = std::max(1, std::min(wanted.width, work.width - extra_w));
    const int height = std::max(1, std::min(wanted.height, work.height - extra_h));
    if (width != get_width() || height != get_height()) resize(width, height);
    const ui::PixelRect inside =
        ui::KeepInsideWorkArea({frame.get_x(), frame.get_y(), width + extra_w, height + extra_h}, work);
    if (inside.x != frame.get_x() || inside.y != frame.get_y()) move(inside.x, inside.y);
}

ModalResult FormWindow::ShowModal(Gtk::Window* owner) {
    updater_.Poke();
    return runner_.Run(*this, owner);
}

void FormWindow::ShowPlain() {
    updater_.Poke();
    show();
}

void FormWindow::Close(ModalResult result) {
    if (runner_.running())
        runner_.EndModal(result);
    else
        hide();
}

std::string DescribeToolkitException() {
    try {
        throw;
    } catch (const Glib::Exception& e) {
        return e.what();
    } catch (...) {
        return "";
    }
}

void InstallLastResortHandler(ui::Dialogs& dialogs) {
    Glib::add_exception_handler([&dialogs] {
        std::string message;
        try {
            throw;
        } catch (const std::exception& e) {
            message = e.what();
        } catch (const Glib::Exception& e) {
            message = e.what();
        } catch (...) {
            message = "Unknown error";
        }
        try {
            dialogs.ShowMessage(message, ui::MessageKind::Error);
        } catch (...) {
            // Nothing is left to show it with; the program goes on.
        }
    });
}

}  // namespace korv::gtk
