/*
 * Keeps the list of windows by name and registers the start-up window, the settings form and the
 * about box in it. Each entry can build its component model alone, or open the real window without
 * a modal loop. An opened window comes back in an object that also owns its editor or services, so
 * the caller keeps everything alive by holding that one object.
 */
#include "app/gtk/window_registry.h"

#include "app/gtk/about_window.h"
#include "app/gtk/settings_window.h"
#include "app/gtk/startup_window.h"
#include "settings/settings.h"
#include "app/ui/language_texts.h"
#include "app/ui/program_startup.h"
#include "base/errors.h"
#include "base/text.h"

namespace korv::gtk {

// Name and aliases are checked against the earlier entries, ignoring case, before anything is
// stored: a throw leaves the registry as it was.
void WindowRegistry::Add(WindowEntry entry) {
    if (Find(entry.name)) throw base::EArgumentException("Window registered twice: " + entry.name);
    for (const auto& alias : entry.aliases)
        if (Find(alias)) throw base::EArgumentException("Window registered twice: " + alias);
    entries_.push_back(std::move(entry));
}

// Null when nothing matches. The pointer leads into entries_, so a later Add can invalidate it.
const WindowEntry* WindowRegistry::Find(const std::string& name) const {
    for (auto& e : entries_) {
        if (base::SameTextIgnoreCase(e.name, name)) return &e;
        for (const auto& alias : e.aliases)
            if (base::SameTextIgnoreCase(alias, name)) return &e;
    }
    return nullptr;
}

namespace {

template <class Editor, class Window>
class Opened : public OpenWindow {
public:
    // Members are destroyed in reverse order: the window goes first, while the editor it refers to
    // still exists. Keep editor declared above shown.
    std::unique_ptr<Editor> editor;
    std::unique_ptr<Window> shown;
    Gtk::Window& window() override { return *shown; }
};

bool RussianLanguage() { return base::AsciiEqualIgnoreCase(app::GetLanguageFileName(), "Russian.ini"); }

class OpenedStartup : public OpenWindow {
public:
    // Declared before shown for the same reason: the window is built on a reference to it.
    ui::ProgramStartupServices services;
    std::unique_ptr<StartupWindow> shown;
    Gtk::Window& window() override { return *shown; }
};

}  // namespace

void RegisterAppWindows(WindowRegistry& registry) {
    registry.Add({.name = kStartupFormName,
                  .components = [] { return BuildStartupForm(RussianLanguage()).model; },
                  .open = [](WindowContext& ctx) -> std::unique_ptr<OpenWindow> {
                      // As it first shows, before its first step.
                      auto w = std::make_unique<OpenedStartup>();
                      w->shown = std::make_unique<StartupWindow>(ctx.dialogs, w->services, ui::CurrentLanguageTexts(),
                                                                 ctx.clock, RussianLanguage());
                      // Start is not called, so no timer runs and the picture stays the same.
                      w->shown->ShowPlain();
                      return w;
                  }});
    registry.Add({.name = ui::kSettingsFormName,
                  .needs_catalog = true,
                  .components = ComponentsOf(ui::kSettingsFormName, &ui::BuildSettingsForm),
                  .open = [](WindowContext& ctx) -> std::unique_ptr<OpenWindow> {
                      auto w = std::make_unique<Opened<ui::SettingsEditor, SettingsWindow>>();
                      // The last service, the callback for a switched language, stays empty here;
                      // ShowSettingsForm passes a real one.
                      w->editor = std::make_unique<ui::SettingsEditor>(
                          app::Config(), ui::SettingsServices{ctx.dialogs, ctx.launcher, {}, {}, {}});
                      // Has to precede the window, whose constructor expects an editor already
                      // shown.
                      w->editor->Show();
                      w->shown = std::make_unique<SettingsWindow>(*w->editor, ctx.dialogs);
                      w->shown->ShowPlain();
                      return w;
                  }});
    registry.Add({.name = ui::kAboutFormName,
                  .components = ComponentsOf(ui::kAboutFormName, &ui::BuildAboutForm),
                  .open = [](WindowContext& ctx) -> std::unique_ptr<OpenWindow> {
                      auto w = std::make_unique<Opened<ui::AboutEditor, AboutWindow>>();
                      w->editor = std::make_unique<ui::AboutEditor>(ctx.launcher, ctx.clipboard);
                      w->shown = std::make_unique<AboutWindow>(*w->editor, ctx.dialogs);
                      w->shown->ShowPlain();
                      return w;
                  }});
}

}  // namespace korv::gtk
