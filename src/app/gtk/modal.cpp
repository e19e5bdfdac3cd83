#include "app/gtk/modal.h"

#include <mutex>

#include "app/gtk/action_binding.h"

namespace korv::gtk {
namespace {

// While a modal window holds the input, the windows under it show no
// tooltips: a button's tooltip would otherwise stay over the window the
// button opened (the toolkit follows the pointer over every window).
gboolean QueryTooltipUnlessBlocked(GtkWidget* widget, gint x, gint y, gboolean keyboard, GtkTooltip* tooltip) {
    GtkWidget* grab = gtk_grab_get_current();
    if (grab && gtk_widget_get_toplevel(widget) != gtk_widget_get_toplevel(grab)) return FALSE;
    gboolean shown = FALSE;
    g_signal_chain_from_overridden_handler(widget, x, y, keyboard, tooltip, &shown);
    return shown;
}

}  // namespace

sigc::connection HideTooltipsUnder(Gtk::Window& modal) {
    static std::once_flag once;
    std::call_once(once, [] {
        g_signal_override_class_handler("query-tooltip", GTK_TYPE_WIDGET, G_CALLBACK(QueryTooltipUnlessBlocked));
    });
    // A tooltip shown when the window comes up is asked again, and goes
    // (after the show, when the window holds the input).
    return modal.signal_show().connect([&modal] { modal.trigger_tooltip_query(); }, true);
}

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
    ScopedConnection tooltips = HideTooltipsUnder(window);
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
