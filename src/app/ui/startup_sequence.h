#pragma once
// The steps of the start-up sequence that decide something, without a
// display: the settings (defaults, the file, the first-start takeover) and
// the interface language. main() runs them in order around the windows.

#include <functional>
#include <string>

#include "settings/settings.h"
#include "app/ui/dialogs.h"

namespace korv::ui {

// False once the settings file failed to load; then nothing writes the
// settings file for the rest of the run.
bool& ConfigSaveAllowed();

struct StartupSequenceHooks {
    // The first-start takeover of the previous generation's settings.
    std::function<void(app::struct_varConfig&)> migrate_legacy_catalog;
    // Switches the interface language; raises when no table can be loaded.
    std::function<void(const std::string& base_dir, const std::string& language_file)> set_interface_language;
};

// Fills Config with defaults, reads the settings file and, when no file
// exists under its exact name, runs the takeover. A failure shows
// "Configuration: " + message + line feed + "Default settings will be used."
// and clears ConfigSaveAllowed; the start goes on.
void PrepareConfig(Dialogs& dialogs, const StartupSequenceHooks& hooks);

// Sets the interface language from the settings. False (after showing the
// message) when that failed: the program then ends with
// app::kLanguageSetupExitCode.
bool PrepareLanguage(Dialogs& dialogs, const StartupSequenceHooks& hooks);

}  // namespace korv::ui
