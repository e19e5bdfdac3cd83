/*
 * Derives the default language file from the locale: an environment variable yields a country
 * code, and the country picks the Russian or the English table.
 */
#include "settings/locale_language.h"

#include <cstdlib>

#include "base/text.h"

namespace korv::app {

std::string LocaleCountryFrom(std::initializer_list<const char*> variables) {
    std::string value;
    for (const char* n : variables) {
        const char* v = std::getenv(n);
        if (v && *v) {
            value = v;
            break;
        }
    }
    // The first non-empty variable decides alone: with LC_ALL "C" and LANG "ru_RU" the result is
    // empty, hence English.
    auto us = value.find('_');
    if (us == std::string::npos) return "";
    return base::AsciiUpper(value.substr(us + 1, 2));
}

std::string GetLocaleCountry() { return LocaleCountryFrom({"LC_ALL", "LC_ADDRESS", "LANG"}); }

bool IsRussianLocaleCountry(const std::string& country) {
    std::string c = base::AsciiUpper(base::Trim(country));
    if (c.size() != 2) return false;
    // The length check above keeps "RU|BY" from matching across two entries.
    return std::string("|RU|BY|KZ|AM|AZ|KG|UZ|TJ|TM|MD|").find("|" + c + "|") != std::string::npos;
}

std::string PickLanguageFile() { return IsRussianLocaleCountry(GetLocaleCountry()) ? "Russian.ini" : "English.ini"; }

}  // namespace korv::app
