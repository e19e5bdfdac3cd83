/*
 * Forwards both form translation lookups to the settings' language functions and keeps no texts
 * itself.
 */
#include "app/ui/language_texts.h"

#include "settings/languages.h"

namespace korv::ui {

std::string AppLanguageTexts::FileText(const std::string& section, const std::string& key) const {
    return app::LangFileText(section, key);
}

std::string AppLanguageTexts::Lookup(const std::string& section, const std::string& key,
                                     const std::string& def) const {
    return app::LangLookup(section, key, def);
}

const LanguageTexts& CurrentLanguageTexts() {
    // Built on the first call and shared by later ones.
    static const AppLanguageTexts texts;
    return texts;
}

}  // namespace korv::ui
