#pragma once
// What the main window does after the settings form closed: which changes
// make the shown results stale, switch the interface language or point the
// program at another catalog. Worked out here, carried out by the window.

#include <string>

#include "app/settings.h"

namespace korv::mainwindow {

struct SettingsReactions {
    // A setting the calculation uses changed: results no longer match.
    bool return_to_input = false;
    // LanguageFile changed (letter case ignored).
    bool switch_language = false;
    // The catalog folder or file changed: repoint the catalog connection and
    // reload the voltage classes.
    bool catalog_changed = false;
    bool operator==(const SettingsReactions&) const = default;
};

SettingsReactions ApplySettingsChanges(const app::struct_varConfig& previous, const app::struct_varConfig& current);

// Two folder names for the same folder: compared as the file system
// compares names (letter case counts), whichever separators and trailing
// slash they were written with.
bool SameFolderName(const std::string& a, const std::string& b);

// FileNameEdit1: the catalog file's name (as found on disk when it exists)
// and its full path as the hint.
struct CatalogPathDisplay {
    std::string text;
    std::string hint;
};
CatalogPathDisplay CatalogPathEditText(const app::struct_varConfig& config);

}  // namespace korv::mainwindow
