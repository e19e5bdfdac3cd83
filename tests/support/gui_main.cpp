// GUI tests: GTK on X11 (under Xvfb), the C locale for numbers.

#include <gtest/gtest.h>
#include <gtkmm.h>

#include <clocale>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest's discovery, also without a display) needs
    // no toolkit.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    gdk_set_allowed_backends("x11");
    gtk_disable_setlocale();
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    Gtk::Main kit(argc, argv, false);
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
    return RUN_ALL_TESTS();
}
