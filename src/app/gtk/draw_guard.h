#pragma once
// The paint of a draw handler inside the window's guard: what it draws goes
// into a group that reaches the area only when the paint finishes, so a
// failing paint leaves the area empty; its message is shown once through
// the guard, after the paint (a message box opened inside a paint would
// freeze the window's frame clock), and not again while every redraw fails
// the same way. Nothing of a failure reaches GLib, which would end the
// program.

#include <gtkmm.h>

#include <exception>
#include <functional>
#include <string>

#include "app/ui/action_guard.h"

namespace korv::gtk {

class DrawGuard {
public:
    DrawGuard() = default;
    DrawGuard(const DrawGuard&) = delete;
    DrawGuard& operator=(const DrawGuard&) = delete;
    ~DrawGuard();

    // Runs paint, which draws on cr, inside guard (null: the failure is
    // only logged). Returns true, the draw signal's "handled".
    bool Paint(ui::ActionGuard* guard, const Cairo::RefPtr<Cairo::Context>& cr, const std::function<void()>& paint);
    bool Paint(ui::ActionGuard& guard, const Cairo::RefPtr<Cairo::Context>& cr, const std::function<void()>& paint) {
        return Paint(&guard, cr, paint);
    }

    // The message of the last failed paint; empty after one that finished.
    const std::string& failure() const { return failure_; }

private:
    void Report(ui::ActionGuard* guard, std::exception_ptr error);

    std::string failure_;
    sigc::connection report_;
};

}  // namespace korv::gtk
