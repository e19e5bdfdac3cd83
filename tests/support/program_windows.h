#pragma once
// Every window of the program, for the snapshot tool and the checks over
// all windows.

#include "app/gtk/window_registry.h"

namespace korv::test {

// Calls the window registration of every library that has windows. A
// library's first window adds its Register...Windows call here.
void RegisterProgramWindows(gtk::WindowRegistry& registry);

}  // namespace korv::test
