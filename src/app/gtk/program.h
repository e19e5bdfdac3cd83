#pragma once
// The start-up sequence of the program between the GUI toolkit's start and
// the main window: data modules, settings, language, start-up window.

#include <gtkmm.h>

#include <functional>
#include <memory>

#include "app/gtk/images.h"
#include "app/ui/data_modules.h"
#include "app/ui/dialogs.h"
#include "app/ui/startup_sequence.h"
#include "app/ui/startup_work.h"

namespace korv::gtk {

struct StartupEnvironment {
    ui::Dialogs& dialogs;
    ui::StartupServices& services;
    const ui::Clock& clock;
    ui::StartupSequenceHooks hooks;
    // Creates the main window; empty: the plain window.
    std::function<std::unique_ptr<Gtk::Window>()> make_main_window;
    // Told when the start-up window is about to run (tests).
    std::function<void()> on_startup_window;
};

struct StartupOutcome {
    int exit_code = 0;  // used when main_window is null
    std::unique_ptr<Gtk::Window> main_window;
};

// The program's modules; they live until the process ends.
struct DataModules {
    std::unique_ptr<TDM3> dm3;
    std::unique_ptr<ui::TDM2> dm2;
};
DataModules& Modules();

// Steps 3 to 11: DM3, the application icon, the settings, DM2 and its
// catalog path, the language (exit code 2 when it fails), the start-up
// window, the catalog path again, the main window.
StartupOutcome RunStartupSequence(StartupEnvironment& env);

// The main window until the real one exists: a plain window with the
// program's title.
std::unique_ptr<Gtk::Window> MakePlainMainWindow();

}  // namespace korv::gtk
