#include "support/program_windows.h"

#include "mainwindow/main_window.h"

namespace korv::test {

void RegisterProgramWindows(gtk::WindowRegistry& registry) {
    gtk::RegisterAppWindows(registry);
    mainwindow::RegisterMainWindows(registry);
}

}  // namespace korv::test
