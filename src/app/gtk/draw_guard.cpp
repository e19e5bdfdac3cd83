#include "app/gtk/draw_guard.h"

#include <glib.h>

#include "app/gtk/form_window.h"

namespace korv::gtk {

DrawGuard::~DrawGuard() { report_.disconnect(); }

bool DrawGuard::Paint(ui::ActionGuard* guard, const Cairo::RefPtr<Cairo::Context>& cr,
                      const std::function<void()>& paint) {
    cairo_t* c = cr->cobj();
    cairo_save(c);
    cairo_push_group(c);
    try {
        paint();
    } catch (...) {
        // The group holds whatever the paint got to draw; it is dropped.
        cairo_pattern_destroy(cairo_pop_group(c));
        cairo_restore(c);
        Report(guard, std::current_exception());
        return true;
    }
    cairo_pop_group_to_source(c);
    cairo_paint(c);
    cairo_restore(c);
    failure_.clear();
    return true;
}

void DrawGuard::Report(ui::ActionGuard* guard, std::exception_ptr error) {
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = guard ? guard->CurrentMessage() : e.what();
    } catch (...) {
        message = guard ? guard->CurrentMessage() : DescribeToolkitException();
    }
    // Every redraw of a broken picture fails the same way: one message.
    if (message == failure_) return;
    failure_ = message;
    if (!guard) {
        g_warning("paint failed: %s", message.c_str());
        return;
    }
    report_.disconnect();
    report_ = Glib::signal_idle().connect([guard, message] {
        try {
            guard->ShowFailure(message);
        } catch (...) {
            // Nothing is left to show it with; the window goes on.
        }
        return false;
    });
}

}  // namespace korv::gtk
