// Language tables: an edited table file is switched to and every text of
// it is looked up and used as a format pattern (which must never raise);
// its lines also go through the language catalog's line reader.
#include <exception>
#include <string>
#include <string_view>

#include "app/ini_file.h"
#include "app/languages.h"
#include "fuzz/fuzz_support.h"

using namespace korv;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::filesystem::create_directories(fuzz::Folder() + "LanguagesV6");
    fuzz::WriteFile("LanguagesV6/languages.ini", std::string("[Languages]\nFuzz=Fuzz.ini|fz\n"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFile("LanguagesV6/Fuzz.ini", data, size);
    try {
        app::SetInterfaceLanguage(fuzz::Folder(), "Fuzz.ini");
    } catch (const std::exception& e) {
        fuzz::Fail("a language file that cannot be used falls back to the built-in tables", e.what());
    }
    const app::IniDocument table = app::IniDocument::Parse(text);
    for (const std::string& section : table.SectionNames())
        for (const std::string& key : table.KeyNames(section)) {
            try {
                app::LangLookup(section, key, "default");
                app::LangFormatIn(section, key, "default", {7, 2.5, "text"});
                app::LangFormatIn(section, key, "default", {});
            } catch (const std::exception& e) {
                fuzz::Fail("a language text used as a pattern never raises", e.what());
            }
        }
    for (const std::string& line : app::SplitLines(text)) {
        app::TLanguageEntry entry;
        if (app::ParseLanguageCatalogLine(line, entry)) {
            KORV_FUZZ_CHECK(app::IsAcceptableLanguageFileName(entry.FileName), line);
            KORV_FUZZ_CHECK(app::IsAcceptableLanguageCode(entry.Code), line);
        }
    }
    return 0;
}
