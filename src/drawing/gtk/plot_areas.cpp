#include "drawing/gtk/plot_areas.h"

#include "drawing/cairo_canvas.h"

namespace korv::drawing::gtk {

namespace {

// A move with a mouse button or a modifier key held is not a hover.
constexpr guint kHeldMask = GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK | GDK_SHIFT_MASK |
                            GDK_CONTROL_MASK | GDK_MOD1_MASK;

// The view's hint as the widget's tooltip; none for an empty hint.
void ShowHint(Gtk::Widget& widget, const std::string& hint) {
    if (hint.empty()) {
        widget.set_has_tooltip(false);
    } else {
        widget.set_tooltip_text(hint);
    }
}

}  // namespace

TowerViewArea::TowerViewArea() : view_(*this) {
    add_events(Gdk::POINTER_MOTION_MASK | Gdk::BUTTON_PRESS_MASK);
}

bool TowerViewArea::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
    return draw_guard_.Paint(guard_, cr, [&] {
        CairoCanvas canvas(cr->cobj());
        view_.Paint(canvas, get_allocated_width(), get_allocated_height());
    });
}

bool TowerViewArea::on_motion_notify_event(GdkEventMotion* event) {
    view_.MouseMove(static_cast<int>(event->x), static_cast<int>(event->y), (event->state & kHeldMask) != 0);
    return true;
}

bool TowerViewArea::on_button_press_event(GdkEventButton* event) {
    if (event->type == GDK_BUTTON_PRESS && event->button == 3) {
        OpenPopup(reinterpret_cast<const GdkEvent*>(event));
        return true;
    }
    return false;
}

void TowerViewArea::OpenPopup(const GdkEvent* event) {
    // Built anew each time, so captions follow the language and the checks
    // the view's state.
    menu_ = std::make_unique<Gtk::Menu>();
    menu_->attach_to_widget(*this);
    Gtk::RadioMenuItem::Group group;
    for (const PlotMenuItem& item : view_.PopupItems()) {
        Gtk::CheckMenuItem* mi;
        if (item.Radio) {
            mi = Gtk::make_managed<Gtk::RadioMenuItem>(group, item.Caption);
        } else {
            mi = Gtk::make_managed<Gtk::CheckMenuItem>(item.Caption);
        }
        // Checked before the handler is connected: setting it activates.
        mi->set_active(item.Checked);
        const int tag = item.Tag;
        const bool radio = item.Radio;
        mi->signal_activate().connect([this, mi, tag, radio] {
            // A radio group also reports the item it switches off.
            if (radio && !mi->get_active()) return;
            view_.MenuItemClick(tag);
        });
        menu_->append(*mi);
    }
    menu_->show_all();
    menu_->popup_at_pointer(event);
}

void TowerViewArea::Repaint() { queue_draw(); }

void TowerViewArea::SetHint(const std::string& hint) { ShowHint(*this, hint); }

SpanViewArea::SpanViewArea() : view_(*this) {}

bool SpanViewArea::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
    return draw_guard_.Paint(guard_, cr, [&] {
        CairoCanvas canvas(cr->cobj());
        view_.Paint(canvas, get_allocated_width(), get_allocated_height());
    });
}

void SpanViewArea::Repaint() { queue_draw(); }

void SpanViewArea::SetHint(const std::string& hint) { ShowHint(*this, hint); }

}  // namespace korv::drawing::gtk
