#include "app/ui/startup_sequence.h"

#include "settings/paths.h"
#include "base/files.h"

namespace korv::ui {

bool& ConfigSaveAllowed() {
    static bool allowed = true;
    return allowed;
}

void PrepareConfig(Dialogs& dialogs, const StartupSequenceHooks& hooks) {
    auto& cfg = app::Config();
    app::SetDefaultConfig(cfg);
    try {
        app::LoadConfigJson(app::kConfigFileName, cfg);
        // The takeover looks for the exact name: a file spelled in another
        // case is read above but does not count as the first start's file.
        if (!base::FileExists(app::PathBase(app::kConfigFileName)) && hooks.migrate_legacy_catalog)
            hooks.migrate_legacy_catalog(cfg);
    } catch (const std::exception& e) {
        ConfigSaveAllowed() = false;
        dialogs.ShowMessage(std::string("Configuration: ") + e.what() + "\nDefault settings will be used.",
                            MessageKind::Warning);
    }
}

bool PrepareLanguage(Dialogs& dialogs, const StartupSequenceHooks& hooks) {
    if (!hooks.set_interface_language) return true;
    try {
        hooks.set_interface_language(app::GetAppBaseDir(), app::Config().LanguageFile);
        return true;
    } catch (const std::exception& e) {
        dialogs.ShowMessage(e.what(), MessageKind::Error);
        return false;
    }
}

}  // namespace korv::ui
