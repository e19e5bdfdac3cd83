/*
 * Checks that ModalRunner asks its close query before a window manager close ends the loop, and
 * that it can run again. Events are queued as idle callbacks because Run blocks.
 */
#include "app/gtk/modal.h"

#include <gtest/gtest.h>

#include "gui_support.h"

namespace korv::gtk {
namespace {

TEST(Modal, CloseQueryDecidesAndClosingIsCancel) {
    Gtk::Window owner, form;
    owner.show();
    ModalRunner runner;
    int asked = 0;
    // The first call compares 1 > 1 and refuses, the second 2 > 1 and allows.
    runner.close_query = [&] { return ++asked > 1; };  // refuse once, then allow
    // Two close attempts from the window manager, then nothing else.
    Glib::signal_idle().connect_once([&] {
        GdkEvent* e = gdk_event_new(GDK_DELETE);
        // Freeing the event drops a window reference, so it needs its own.
        e->any.window = GDK_WINDOW(g_object_ref(form.get_window()->gobj()));
        gtk_main_do_event(e);
        EXPECT_TRUE(runner.running()) << "the close query refused";
        gtk_main_do_event(e);
        gdk_event_free(e);
    });
    EXPECT_EQ(runner.Run(form, &owner), ModalResult::Cancel);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(form.get_transient_for(), &owner);
    EXPECT_FALSE(form.get_visible());

    Glib::signal_idle().connect_once([&] { runner.EndModal(ModalResult::Ok); });
    EXPECT_EQ(runner.Run(form, &owner), ModalResult::Ok);
}

}  // namespace
}  // namespace korv::gtk
