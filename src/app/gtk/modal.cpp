#include "app/gtk/modal.h"

#include "app/gtk/action_binding.h"

namespace korv::gtk {

ModalResult ModalRunner::Run(Gtk::Window& window, Gtk::Window* owner) {
    if (owner) window.set_transient_for(*owner);
    window.set_modal(true);
    result_ = ModalResult::None;
    loop_ = Glib::MainLoop::create();
    ScopedConnection closing = window.signal_delete_event().connect(
        [this](GdkEventAny*) {
            if (close_query && !close_query()) return true;
            EndModal(ModalResult::Cancel);
            return true;
        },
        false);
    window.show();
    loop_->run();
    loop_.reset();
    window.hide();
    return result_;
}

void ModalRunner::EndModal(ModalResult result) {
    result_ = result;
    if (loop_) loop_->quit();
}

}  // namespace korv::gtk
