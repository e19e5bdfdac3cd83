/*
 * Chooses the interface language and serves its texts from one process-wide state.
 * SetInterfaceLanguage builds the catalog of languages, loads up to three tables and puts them in
 * place together; lookups then go through the chosen file, the primary built-in table and the
 * English one, and end at the caller's default. Until the first switch the tables are null, so
 * lookups return defaults and the Local() texts are empty. Each switch or reset raises the
 * revision, by which a holder of older texts can notice the change.
 */
#include "settings/languages.h"

#include <array>
#include <memory>
#include <string_view>

#include "settings/ini_file.h"
#include "settings/locale_language.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "base/errors.h"
#include "base/text.h"

// The two tables compiled in from resources/lang (generated sources).
namespace korv::app::builtin {
std::string_view KorvLangRu();
std::string_view KorvLangEn();
}  // namespace korv::app::builtin

namespace korv::app {

namespace {

using Table = std::shared_ptr<const IniDocument>;

// A null table is allowed and is skipped by lookups. The file table stays null when the language
// has no readable file, and primary and english may point to the same document.
struct LanguageState {
    Table file_table;  // the chosen language's file from "LanguagesV6"
    Table primary;     // built-in Russian or English
    Table english;     // built-in English
    std::string code = "ru";
    std::string file;
    std::int32_t revision = 0;
    struct_local local;
};

LanguageState& State() {
    static LanguageState state;
    return state;
}

BuiltinTableLoader& TestLoader() {
    static BuiltinTableLoader loader;
    return loader;
}

bool IsRussianFile(const std::string& f) { return base::AsciiEqualIgnoreCase(f, "Russian.ini"); }
bool IsEnglishFile(const std::string& f) { return base::AsciiEqualIgnoreCase(f, "English.ini"); }

// A loader set for testing takes precedence over the compiled-in text. The text is parsed anew on
// each call, and the result is const so that two slots of the state can share it.
Table LoadBuiltinTable(const std::string& name) {
    std::string text = TestLoader() ? TestLoader()(name) : BuiltinTableText(name);
    return std::make_shared<const IniDocument>(IniDocument::Parse(text));
}

// Consulted after the catalog file; each is used only when its file exists.
constexpr std::array<const char*, 16> kBuiltinCatalogLines = {
    "English=English.ini|en",      "Русский=Russian.ini|ru",     "Español=Spanish.ini|es",
    "Қазақша=Kazakh.ini|kk",       "Deutsch=Deutsch.ini|de",     "Français=French.ini|fr",
    "Italiano=Italian.ini|it",     "Беларуская=Belarusian.ini|be", "Кыргызча=Kyrgyz.ini|ky",
    "Oʻzbekcha=Uzbek.ini|uz",      "Հայերեն=Armenian.ini|hy",    "Azərbaycanca=Azerbaijani.ini|az",
    "ქართული=Georgian.ini|ka",     "Lietuvių=Lithuanian.ini|lt", "Latviešu=Latvian.ini|lv",
    "Eesti=Estonian.ini|et",
};

// Only EConvertError counts as a pattern that does not fit its arguments: ok becomes false and the
// raw pattern comes back. Other exceptions pass through.
std::string FormatOr(const std::string& pattern, std::initializer_list<base::FmtArg> args, bool& ok) {
    try {
        ok = true;
        return base::Format(pattern, args);
    } catch (const base::EConvertError&) {
        ok = false;
        return pattern;
    }
}

}  // namespace

// Separators and colons are refused because the name is appended to "LanguagesV6/" and has to stay
// a plain name in that folder. languages.ini is the catalog itself, so it cannot be a language.
bool IsAcceptableLanguageFileName(const std::string& file_name) {
    if (file_name.empty() || file_name.find_first_of("/\\:") != std::string::npos) return false;
    if (file_name.size() < 4 || !base::AsciiEqualIgnoreCase(file_name.substr(file_name.size() - 4), ".ini"))
        return false;
    return !base::AsciiEqualIgnoreCase(file_name, "languages.ini");
}

bool IsAcceptableLanguageCode(const std::string& code) {
    return code.size() == 2 && code[0] >= 'a' && code[0] <= 'z' && code[1] >= 'a' && code[1] <= 'z';
}

// Splits at the first '=' and then at the first '|', trimming each part: "Deutsch = Deutsch.ini |
// DE" gives the name "Deutsch", the file "Deutsch.ini" and the code "de". A second '|' ends up in
// the code and fails its two-letter check. The entry is written only on success.
bool ParseLanguageCatalogLine(const std::string& line, TLanguageEntry& entry) {
    if (!base::IsValidUTF8(line)) return false;
    std::size_t p = line.find('=');
    if (p == std::string::npos || p == 0) return false;
    std::string name = base::Trim(std::string_view(line).substr(0, p));
    if (name.empty() || name[0] == '#' || name[0] == ';' || name[0] == '[') return false;
    std::string rest = base::Trim(std::string_view(line).substr(p + 1));
    std::size_t q = rest.find('|');
    if (q == std::string::npos || q == 0) return false;
    std::string file = base::Trim(std::string_view(rest).substr(0, q));
    std::string code = base::AsciiLower(base::Trim(std::string_view(rest).substr(q + 1)));
    if (!IsAcceptableLanguageFileName(file) || !IsAcceptableLanguageCode(code)) return false;
    entry = TLanguageEntry{std::move(name), std::move(file), std::move(code)};
    return true;
}

// An entry is dropped when either its file or its code is already listed, so the earliest one wins
// and the order of calls sets the priority.
void AddLanguageEntry(TLanguageCatalog& catalog, const TLanguageEntry& entry) {
    for (const TLanguageEntry& e : catalog)
        if (base::SameTextIgnoreCase(e.FileName, entry.FileName) || base::SameTextIgnoreCase(e.Code, entry.Code))
            return;
    catalog.push_back(entry);
}

std::string FindLanguageFile(const std::string& base_dir, const std::string& file_name) {
    if (!IsAcceptableLanguageFileName(file_name)) return "";
    std::string path;
    if (ResolvePath("LanguagesV6/" + file_name, base_dir, rkFile, path) != rsFound) return "";
    return path;
}

TLanguageCatalog LoadLanguageCatalog(const std::string& base_dir) {
    TLanguageCatalog catalog;
    std::string catalog_path;
    if (ResolvePath("LanguagesV6/languages.ini", base_dir, rkFile, catalog_path) == rsFound) {
        std::vector<std::string> lines;
        try {
            lines = SplitLines(LoadUtf8Text(catalog_path));
        } catch (const std::exception&) {
            // An unreadable catalog file lists only the built-in languages.
        }
        for (const std::string& line : lines) {
            TLanguageEntry entry;
            if (!ParseLanguageCatalogLine(line, entry)) continue;
            // Russian and English stay listed without a file because their tables are compiled in;
            // any other language needs its file.
            if (FindLanguageFile(base_dir, entry.FileName).empty() && !IsRussianFile(entry.FileName) &&
                !IsEnglishFile(entry.FileName))
                continue;
            AddLanguageEntry(catalog, entry);
        }
    }
    for (const char* line : kBuiltinCatalogLines) {
        TLanguageEntry entry;
        if (ParseLanguageCatalogLine(line, entry) && !FindLanguageFile(base_dir, entry.FileName).empty())
            AddLanguageEntry(catalog, entry);
    }
    // Added last, these two give way to earlier entries: a catalog line that maps an existing
    // Other.ini to "ru" keeps Russian.ini out of the list.
    AddLanguageEntry(catalog, {"Русский", "Russian.ini", "ru"});
    AddLanguageEntry(catalog, {"English", "English.ini", "en"});
    return catalog;
}

// The request is matched by file name, not by code. Without a match the choice falls to
// PickLanguageFile, and the code is derived from that file.
void SetInterfaceLanguage(const std::string& base_dir, const std::string& requested) {
    TLanguageCatalog catalog = LoadLanguageCatalog(base_dir);
    std::string file = PickLanguageFile();
    std::string code;
    for (const TLanguageEntry& e : catalog) {
        if (base::SameTextIgnoreCase(e.FileName, requested)) {
            file = e.FileName;
            code = e.Code;
            break;
        }
    }
    if (code.empty()) code = IsRussianFile(file) ? "ru" : "en";
    // The built-in table that backs the chosen file. For a language other than Russian or English,
    // PickLanguageFile decides which one fills the gaps in its translation.
    std::string builtin = (IsRussianFile(file) || IsEnglishFile(file)) ? file : PickLanguageFile();

    // Everything is loaded before anything is replaced, so a failed switch
    // leaves the previous language in force.
    Table english = LoadBuiltinTable("KORV_LANG_EN");
    Table primary = IsRussianFile(builtin) ? LoadBuiltinTable("KORV_LANG_RU") : english;
    Table file_table;
    // This is done for Russian and English too, so a Russian.ini on disk overrides the compiled-in
    // texts key by key.
    std::string path = FindLanguageFile(base_dir, file);
    if (!path.empty()) {
        try {
            file_table = std::make_shared<const IniDocument>(IniDocument::LoadFile(path));
        } catch (const std::exception&) {
            file_table.reset();  // an unreadable file falls back to the built-in tables
        }
    }
    // Without its file such a language has no texts of its own, so the name and code must change
    // to those of the built-in table actually shown.
    if (!file_table && !IsRussianFile(file) && !IsEnglishFile(file)) {
        file = builtin;
        code = IsRussianFile(builtin) ? "ru" : "en";
    }

    LanguageState& s = State();
    s.file_table = std::move(file_table);
    s.primary = std::move(primary);
    s.english = std::move(english);
    s.code = code;
    s.file = file;
    ++s.revision;
    // Has to follow the replacement of the tables, since it reads the messages through LangLookup
    // from the state just set.
    LoadMessageTexts();
}

void SetupInterfaceLanguage() { SetInterfaceLanguage(GetAppBaseDir(), Config().LanguageFile); }

// Turns a failed setup into an exit code; the callback may be empty, and then the failure is
// reported by the code alone.
int RunLanguageSetupStep(const std::function<void(const std::string&)>& show_error) {
    try {
        SetupInterfaceLanguage();
        return 0;
    } catch (const std::exception& e) {
        if (show_error) show_error(e.what());
        return kLanguageSetupExitCode;
    }
}

std::string GetLanguageFileName() { return State().file; }
std::string GetLangCode() { return State().code; }
std::int32_t GetLanguageRevision() { return State().revision; }

// An empty value counts as missing: a key left blank in the chosen file takes its text from the
// primary table, then from English, then from def.
std::string LangLookup(const std::string& section, const std::string& key, const std::string& def) {
    const LanguageState& s = State();
    for (const Table* t : {&s.file_table, &s.primary, &s.english}) {
        if (!*t) continue;
        std::string v = (*t)->ReadString(section, key);
        if (!v.empty()) return v;
    }
    return def;
}

std::string LangText(const std::string& key) { return LangLookup("TEXT", key, key); }

std::string LangMain(const std::string& key, const std::string& def) { return LangLookup("MAIN", key, def); }

// LangText returns the key itself when nothing is found, so a text that equals its key is also
// treated as missing and gives def.
std::string LangTextDef(const std::string& key, const std::string& def) {
    std::string v = LangText(key);
    return v == key ? def : v;
}

// Looks only in the chosen language's file, with no fallback; empty when there is no file or no
// such key.
std::string LangFileText(const std::string& section, const std::string& key) {
    const LanguageState& s = State();
    return s.file_table ? s.file_table->ReadString(section, key) : std::string();
}

// A translated pattern may not fit the arguments. The English pattern, or def if English has none,
// is then tried, and if that fails too the translated pattern is returned unformatted.
std::string LangFormatIn(const std::string& section, const std::string& key, const std::string& def,
                         std::initializer_list<base::FmtArg> args) {
    std::string pattern = LangLookup(section, key, def);
    bool ok = false;
    std::string out = FormatOr(pattern, args, ok);
    if (ok) return out;
    const LanguageState& s = State();
    std::string english = s.english ? s.english->ReadString(section, key) : std::string();
    if (english.empty()) english = def;
    // An identical pattern would fail in the same way, so it is not tried again.
    if (english != pattern) {
        std::string fallback = FormatOr(english, args, ok);
        if (ok) return fallback;
    }
    return pattern;
}

std::string LangFormat(const std::string& key, std::initializer_list<base::FmtArg> args) {
    return LangFormatIn("TEXT", key, key, args);
}

// The reference stays valid across switches and resets, but the texts behind it change.
const struct_local& Local() { return State().local; }

void LoadMessageTexts() {
    struct_local& m = State().local;
// The member's name serves twice: in lower case as the key, and as written as the default. A
// member Foo reads the key "foo" and shows "Foo" when no table has it.
#define KORV_LOAD_MESSAGE(name) m.name = LangLookup("MESSAGES", base::AsciiLower(#name), #name);
    KORV_MESSAGE_TEXTS(KORV_LOAD_MESSAGE)
#undef KORV_LOAD_MESSAGE
}

// Only letters, digits and underscores are allowed in doc_name, which keeps separators and dots
// out of the path. For code "KK" and document "manual" it tries HelpV6/kk/manual.pdf, then
// HelpV6/ru/manual.pdf, and gives up with an empty string; English is not a third step there.
std::string FindHelpFile(const std::string& base_dir, const std::string& code, const std::string& doc_name) {
    if (doc_name.empty()) return "";
    for (char c : doc_name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return "";
    std::string lower = base::AsciiLower(code);
    std::string fallback = (lower == "kk" || lower == "uz" || lower == "be" || lower == "ky") ? "ru" : "en";
    for (const std::string& candidate : {lower, fallback}) {
        // A malformed code skips only its own candidate; the fallback is still tried.
        if (!IsAcceptableLanguageCode(candidate)) continue;
        std::string path;
        if (ResolvePath("HelpV6/" + candidate + "/" + doc_name + ".pdf", base_dir, rkFile, path) == rsFound)
            return path;
    }
    return "";
}

std::string HelpFileMissingText(const std::string& doc_name) {
    return LangFormat("help.file_missing", {doc_name + ".pdf"});
}

// Takes effect at the next SetInterfaceLanguage, as tables already loaded are kept. An empty
// loader brings the compiled-in tables back.
void SetBuiltinTableLoaderForTesting(BuiltinTableLoader loader) { TestLoader() = std::move(loader); }

std::string BuiltinTableText(const std::string& resource_name) {
    if (resource_name == "KORV_LANG_RU") return std::string(builtin::KorvLangRu());
    if (resource_name == "KORV_LANG_EN") return std::string(builtin::KorvLangEn());
    throw base::EFOpenError("Resource " + resource_name + " not found");
}

void ResetLanguageState() {
    // The revision only ever grows: a form that remembered one must see a change.
    std::int32_t revision = State().revision;
    // Drops tables and message texts alike and would also zero the revision, hence the copy taken
    // before: 3 becomes 4, not 1. The test loader is held elsewhere and survives.
    State() = LanguageState();
    State().revision = revision + 1;
}

}  // namespace korv::app
