#pragma once
// A language table for tests: a "file" table and a "built-in" table, keys
// written "SECTION.key" and matched without regard to case.

#include <map>
#include <string>

#include "app/ui/language_texts.h"
#include "base/text.h"

namespace korv::test {

class FakeTexts : public ui::LanguageTexts {
public:
    std::map<std::string, std::string> file, builtin;

    std::string FileText(const std::string& section, const std::string& key) const override {
        return Get(file, section, key);
    }
    std::string Lookup(const std::string& section, const std::string& key, const std::string& def) const override {
        std::string t = Get(file, section, key);
        if (t.empty()) t = Get(builtin, section, key);
        return t.empty() ? def : t;
    }

private:
    static std::string Get(const std::map<std::string, std::string>& m, const std::string& section,
                           const std::string& key) {
        for (auto& [k, v] : m)
            if (base::SameTextIgnoreCase(k, section + "." + key)) return v;
        return "";
    }
};

}  // namespace korv::test
