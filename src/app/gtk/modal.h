#pragma once
// Modal forms: shown over their owner, closed with a modal result, asked
// before closing (the close query), run in a nested main loop.

#include <gtkmm.h>

#include <functional>

#include "app/ui/modal_result.h"

namespace korv::gtk {

using ui::ModalResult;

// While modal (a modal form or a message box) is open, the windows under it
// show no tooltips, and the one showing when it comes up (the tooltip of
// the button that opened it) goes. Call before it is shown; the connection
// ends with the window or when the caller disconnects it.
sigc::connection HideTooltipsUnder(Gtk::Window& modal);

class ModalRunner {
public:
    // Asked when the user closes the window; false keeps it open.
    std::function<bool()> close_query;

    // Shows window modally over owner and returns its result; closing the
    // window counts as Cancel.
    ModalResult Run(Gtk::Window& window, Gtk::Window* owner);
    // Ends the loop with result (a button's handler calls this).
    void EndModal(ModalResult result);
    bool running() const { return static_cast<bool>(loop_); }
    // EndModal was called in this run (the loop ends when control gets
    // back to it).
    bool ending() const { return loop_ && result_ != ModalResult::None; }

private:
    Glib::RefPtr<Glib::MainLoop> loop_;
    ModalResult result_ = ModalResult::None;
};

}  // namespace korv::gtk
