#pragma once
// The two lookups the form translation uses, behind an interface so that a
// form can be translated against a fixed table in a test.

#include <string>

namespace korv::ui {

class LanguageTexts {
public:
    virtual ~LanguageTexts() = default;
    // A text of the chosen language's own file only; empty when none.
    virtual std::string FileText(const std::string& section, const std::string& key) const = 0;
    // File table, then the built-in tables, then def.
    virtual std::string Lookup(const std::string& section, const std::string& key,
                               const std::string& def) const = 0;
};

}  // namespace korv::ui

namespace korv::ui {

// The program's current language tables.
class AppLanguageTexts : public LanguageTexts {
public:
    std::string FileText(const std::string& section, const std::string& key) const override;
    std::string Lookup(const std::string& section, const std::string& key, const std::string& def) const override;
};
const LanguageTexts& CurrentLanguageTexts();

}  // namespace korv::ui
