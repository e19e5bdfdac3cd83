// Program entry point.

#include <gtkmm.h>

#include "app/paths.h"

int main(int argc, char* argv[]) {
    korv::app::InitAppBaseDir(argc > 0 ? argv[0] : nullptr);
    // X11 only; and GTK must never switch LC_NUMERIC for the process, so
    // that no file ever sees the user's decimal separator.
    gdk_set_allowed_backends("x11");
    gtk_disable_setlocale();
    setlocale(LC_ALL, "");
    setlocale(LC_NUMERIC, "C");
    auto app = Gtk::Application::create("ru.korv120.lxv6", Gio::APPLICATION_NON_UNIQUE);
    Gtk::Window window;
    window.set_title("KORV120LXv6");
    window.set_default_size(800, 600);
    return app->run(window, 1, argv);
}
