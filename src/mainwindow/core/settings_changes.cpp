/*
 * Compares two settings records and works out which reactions they call for, and builds the
 * catalog file's display name and hint. The functions only return values; the caller acts on them.
 */
#include "mainwindow/core/settings_changes.h"

#include "app/paths.h"
#include "base/text.h"

namespace korv::mainwindow {

SettingsReactions ApplySettingsChanges(const app::struct_varConfig& p, const app::struct_varConfig& c) {
    SettingsReactions r;
    // Exact comparison of the stored numbers. MethodKL, the material field F
    // and the folders do not touch a result on screen.
    r.return_to_input = p.Method != c.Method || p.F != c.F || p.Step != c.Step || p.Kep != c.Kep ||
                        p.Ket != c.Ket || p.Cu != c.Cu || p.Al != c.Al || p.Fe != c.Fe || p.Pb != c.Pb;
    r.switch_language = !base::SameTextIgnoreCase(p.LanguageFile, c.LanguageFile);
    r.catalog_changed = !SameFolderName(p.Path_DB, c.Path_DB) || !base::SameTextIgnoreCase(p.SPR, c.SPR);
    return r;
}

bool SameFolderName(const std::string& a, const std::string& b) {
    auto norm = [](const std::string& s) {
        std::string t = app::ToUnixPathSeparators(s);
        std::string out;
        // Runs of slashes shrink to one before the trailing slash is added, so "db//x" and "db/x/"
        // both become "db/x/". An empty name stays empty and therefore does not match the root
        // "/".
        for (char ch : t)
            if (!(ch == '/' && !out.empty() && out.back() == '/')) out.push_back(ch);
        return out.empty() ? out : app::IncludeTrailingSlash(out);
    };
    return norm(a) == norm(b);
}

CatalogPathDisplay CatalogPathEditText(const app::struct_varConfig& config) {
    std::string full = config.Path_DB + config.SPR;
    std::string resolved;
    if (app::ResolvePath(config.SPR, config.Path_DB, app::rkFile, resolved) == app::rsFound) full = resolved;
    // Without a slash the whole string serves as both name and hint.
    const std::size_t slash = full.find_last_of('/');
    return {slash == std::string::npos ? full : full.substr(slash + 1), full};
}

}  // namespace korv::mainwindow
