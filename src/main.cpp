// Program entry point: the start-up sequence, then the main window until it
// closes. The program reads no command-line arguments.

#include <gtkmm.h>

#include <clocale>

#include "app/gtk/form_window.h"
#include "app/gtk/gtk_dialogs.h"
#include "app/gtk/program.h"
#include "app/paths.h"
#include "app/settings.h"
#include "app/ui/program_startup.h"
#include "mainwindow/main_window.h"
#include "model/task_records.h"

int main(int argc, char* argv[]) {
    korv::app::InitAppBaseDir(argc > 0 ? argv[0] : nullptr);
    // X11 only; and GTK must never switch LC_NUMERIC for the process, so
    // that no file ever sees the user's decimal separator.
    gdk_set_allowed_backends("x11");
    gtk_disable_setlocale();
    setlocale(LC_ALL, "");
    setlocale(LC_NUMERIC, "C");
    auto app = Gtk::Application::create("ru.korv120.lxv6", Gio::APPLICATION_NON_UNIQUE);

    int exit_code = 0;
    std::unique_ptr<Gtk::Window> main_window;
    korv::gtk::GtkDialogs dialogs;
    // Behind the guard of every user action: an exception that escapes
    // some other signal handler is shown instead of ending the program.
    korv::gtk::InstallLastResortHandler(dialogs);
    korv::ui::ProgramStartupServices services;
    korv::ui::SystemClock clock;
    korv::ui::SystemDesktopLauncher launcher;
    app->signal_activate().connect([&] {
        if (main_window) {
            main_window->present();
            return;
        }
        // The application stays alive while the start-up runs; whatever
        // happens there, it is let go again, so a failure never leaves a
        // process without a window.
        struct Hold {
            Gtk::Application& a;
            explicit Hold(Gtk::Application& app_) : a(app_) { a.hold(); }
            ~Hold() { a.release(); }
        } hold(*app.get());
        try {
            auto make_main_window = [&]() -> std::unique_ptr<Gtk::Window> {
                auto w = std::make_unique<korv::mainwindow::MainWindow>(korv::model::CurrentTask(),
                                                                         korv::app::Config(), dialogs, launcher);
                // The start-up refreshes the window once more when it exists.
                w->core().RefreshMainWindow();
                return w;
            };
            korv::gtk::StartupEnvironment env{dialogs,          services, clock, korv::ui::ProgramStartupHooks(),
                                              make_main_window, {}};
            auto outcome = korv::gtk::RunStartupSequence(env);
            if (outcome.main_window) {
                main_window = std::move(outcome.main_window);
                app->add_window(*main_window);
                main_window->show();
            } else {
                exit_code = outcome.exit_code;
            }
        } catch (const std::exception& e) {
            dialogs.ShowMessage(std::string(e.what()), korv::ui::MessageKind::Error, "KORV120LXv6");
            exit_code = 1;
        } catch (const Glib::Error& e) {
            dialogs.ShowMessage(std::string(e.what()), korv::ui::MessageKind::Error, "KORV120LXv6");
            exit_code = 1;
        }
    });
    // Only the program's own name reaches the toolkit: arguments are not
    // read.
    char* args[] = {argv[0], nullptr};
    int status = app->run(1, args);
    return exit_code != 0 ? exit_code : status;
}
