#pragma once
// Every window of the program, by name: its component table (GTK-free,
// for the checks that run over all windows) and a way to open it with
// scripted dialogs for a picture of it (tests/tools/window_snapshot) and
// for the window tests. A library with windows has a Register...Windows
// function; tests/support/program_windows.cpp calls all of them.

#include <gtkmm.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/component.h"
#include "app/ui/dialogs.h"
#include "model/task_records.h"

namespace korv::gtk {

// What an opened window is given.
struct WindowContext {
    ui::Dialogs& dialogs;
    ui::DesktopLauncher& launcher;
    ui::Clipboard& clipboard;
    const ui::Clock& clock;
    // The task, for windows that edit or show one.
    model::struct_Task* task = nullptr;
};

// An opened window with whatever keeps it working (its editor).
class OpenWindow {
public:
    virtual ~OpenWindow() = default;
    virtual Gtk::Window& window() = 0;
};

struct WindowEntry {
    std::string name;        // the form's name ("FConfig_New")
    // Other names it is found by ("main" for the main window).
    std::vector<std::string> aliases = {};
    bool needs_task = false;     // opened on a task
    bool takes_task = false;     // opened on a task when one is given, else on a new one
    bool needs_catalog = false;  // shows catalog data: opened with a fixture catalog in place
    // The window's components as its table builds them.
    std::function<std::unique_ptr<ui::FormModel>()> components;
    // Builds the window and shows it (not modally).
    std::function<std::unique_ptr<OpenWindow>(WindowContext&)> open;
};

class WindowRegistry {
public:
    // Raises EArgumentException for a name registered twice.
    void Add(WindowEntry entry);
    const std::vector<WindowEntry>& entries() const { return entries_; }
    // By its name or an alias, case-insensitive.
    const WindowEntry* Find(const std::string& name) const;

private:
    std::vector<WindowEntry> entries_;
};

// The components of a window whose table is built by build into a model
// of the form's name.
template <class Components>
std::function<std::unique_ptr<ui::FormModel>()> ComponentsOf(const char* name,
                                                             void (*build)(ui::FormModel&, Components&)) {
    return [name, build] {
        auto m = std::make_unique<ui::FormModel>(name);
        Components c;
        build(*m, c);
        return m;
    };
}

// The windows of the application services: the start-up window, the
// settings form and the about box.
void RegisterAppWindows(WindowRegistry& registry);

}  // namespace korv::gtk
