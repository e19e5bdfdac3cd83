#include "app/gtk/program.h"

#include "app/gtk/startup_window.h"
#include "app/languages.h"
#include "app/ui/language_texts.h"
#include "base/text.h"

namespace korv::gtk {

DataModules& Modules() {
    static DataModules modules;
    return modules;
}

std::unique_ptr<Gtk::Window> MakePlainMainWindow() {
    auto w = std::make_unique<Gtk::Window>();
    w->set_title("KORV120LXv6");
    w->set_default_size(1000, 700);
    return w;
}

StartupOutcome RunStartupSequence(StartupEnvironment& env) {
    StartupOutcome out;
    auto& m = Modules();
    if (!m.dm3) m.dm3 = std::make_unique<TDM3>();
    LoadAppIcon();
    ui::PrepareConfig(env.dialogs, env.hooks);
    if (!m.dm2) m.dm2 = std::make_unique<ui::TDM2>();
    ui::ApplyCatalogDatabasePath(*m.dm2);
    if (!ui::PrepareLanguage(env.dialogs, env.hooks)) {
        out.exit_code = app::kLanguageSetupExitCode;
        return out;
    }
    if (env.on_startup_window) env.on_startup_window();
    RunStartupWindow(env.dialogs, env.services, ui::CurrentLanguageTexts(), env.clock, base::AsciiEqualIgnoreCase(app::GetLanguageFileName(), "Russian.ini"));
    ui::ApplyCatalogDatabasePath(*m.dm2);
    out.main_window = env.make_main_window ? env.make_main_window() : MakePlainMainWindow();
    return out;
}

}  // namespace korv::gtk
