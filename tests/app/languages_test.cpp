/*
 * Checks how the interface language is chosen and how texts are then found. SetInterfaceLanguage
 * takes the requested file or, without one, the locale; lookups then ask the language file, the
 * primary built-in table and the English table in turn. The current language and its message texts
 * are shared by the whole process, so the fixture gives each test its own base folder, a fixed
 * locale and a reset state. Tests write their files or replace the table loader first and switch
 * the language afterwards, because the checks concern what the switch picks up.
 */
#include "app/languages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "app/paths.h"
#include "app/settings.h"
#include "base/errors.h"
#include "support/test_support.h"

using namespace korv::app;
using korv::test::ErrorOf;
using korv::test::MakeDirs;
using korv::test::TempDir;
using korv::test::WriteFile;

namespace {

// Sets the three locale variables for one test and puts them back after.
class LocaleEnv {
public:
    LocaleEnv() {
        for (int i = 0; i < 3; ++i) {
            const char* v = std::getenv(kNames[i]);
            // The text is copied, because the pointer from getenv may not survive the later setenv
            // calls. An empty optional keeps "not set" apart from "set to an empty text".
            saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
        }
    }
    ~LocaleEnv() {
        for (int i = 0; i < 3; ++i) {
            // A variable that did not exist before is removed again, since setting it to "" would
            // leave a different environment.
            if (saved_[i]) setenv(kNames[i], saved_[i]->c_str(), 1);
            else unsetenv(kNames[i]);
        }
    }
    // The arguments follow the order of kNames. An empty string counts as no choice, so the next
    // variable gets its turn.
    void Set(const char* lc_all, const char* lc_address, const char* lang) {
        const char* values[3] = {lc_all, lc_address, lang};
        for (int i = 0; i < 3; ++i) setenv(kNames[i], values[i], 1);
    }

private:
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_ADDRESS", "LANG"};
    std::optional<std::string> saved_[3];
};

class LanguageTest : public ::testing::Test {
protected:
    // The language folder exists but is empty, so a test that writes no files runs on the built-in
    // tables alone. With the German locale, English is the fall-back unless a test sets another
    // one.
    void SetUp() override {
        SetAppBaseDirForTesting(dir_.path());
        MakeDirs(dir_ / "LanguagesV6");
        env_.Set("", "", "de_DE.UTF-8");
        ResetLanguageState();
    }
    void TearDown() override {
        // The loader and the language outlive the fixture, so both are undone here, or the next
        // test would start with this one's tables.
        SetBuiltinTableLoaderForTesting(nullptr);
        ResetLanguageState();
    }
    void Lang(const std::string& name, const std::string& text) { WriteFile(dir_ / ("LanguagesV6/" + name), text); }
    // Small built-in tables, so that the fall-back order can be told apart.
    void UseSmallBuiltinTables() {
        // Each key shows one step of the search: "both" is in the two tables, "ru_only" and
        // "en_only" in one each, and "fmt" and "form1_caption" only in the English one. Other
        // names throw EFOpenError, as the real tables do for an unknown name.
        SetBuiltinTableLoaderForTesting([](const std::string& name) -> std::string {
            if (name == "KORV_LANG_RU")
                return "[TEXT]\nboth=ru both\nru_only=ru only\nempty_in_file=ru text\n"
                       "[MESSAGES]\nssavequestion=Сохранить изменения?\n";
            if (name == "KORV_LANG_EN")
                return "[TEXT]\nboth=en both\nen_only=en only\nempty_in_file=en text\n"
                       "fmt=Help file not found: %s\n[MAIN]\nform1_caption=Main window\n"
                       "[MESSAGES]\nssavequestion=Save changes?\n";
            throw korv::base::EFOpenError("Resource " + name + " not found");
        });
    }
    TempDir dir_;
    // Saves the variables while the fixture is being built, before SetUp changes them.
    LocaleEnv env_;
};

TEST(LanguageCatalogLine, AcceptsOnlyWellFormedLines) {
    // The defaults let a refused line be given by its text and "false" alone.
    struct Case {
        const char* line;
        bool valid;
        const char* name = "";
        const char* file = "";
        const char* code = "";
    };
    // The name ends at the first "=", so "Name=a=b.ini|xx" gives the file "a=b.ini". The file must
    // end in .ini in any letter case and hold no slash, backslash or colon, which keeps an entry
    // inside the language folder. The catalogue cannot list itself. The code must be exactly two
    // letters.
    const Case cases[] = {
        {"Deutsch=Deutsch.ini|de", true, "Deutsch", "Deutsch.ini", "de"},
        {"Deutsch=Deutsch.ini|DE", true, "Deutsch", "Deutsch.ini", "de"},  // code stored in lower case
        {"  Русский = Russian.INI | ru  ", true, "Русский", "Russian.INI", "ru"},
        {"Name=a=b.ini|xx", true, "Name", "a=b.ini", "xx"},
        {"Deutsch=Deutsch.txt|de", false},
        {"Deutsch=Deutsch|de", false},
        {"Deutsch=sub/Deutsch.ini|de", false},
        {"Deutsch=sub\\Deutsch.ini|de", false},
        {"Deutsch=C:Deutsch.ini|de", false},
        {"Catalog=languages.ini|de", false},
        {"Catalog=Languages.INI|de", false},
        {"#Deutsch=Deutsch.ini|de", false},
        {";Deutsch=Deutsch.ini|de", false},
        {"[Deutsch]=Deutsch.ini|de", false},
        {"=Deutsch.ini|de", false},
        {"   =Deutsch.ini|de", false},
        {"Deutsch=Deutsch.ini", false},
        {"Deutsch=|de", false},
        {"Deutsch= |de", false},
        {"Deutsch=Deutsch.ini|deu", false},
        {"Deutsch=Deutsch.ini|d", false},
        {"Deutsch=Deutsch.ini|d1", false},
        {"Deutsch=Deutsch.ini|", false},
        {"Deutsch Deutsch.ini de", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TLanguageEntry e;
        ASSERT_EQ(ParseLanguageCatalogLine(c.line, e), c.valid);
        // What a refused line leaves in the entry is not laid down, so its fields are not
        // compared.
        if (!c.valid) continue;
        EXPECT_EQ(e.Name, c.name);
        EXPECT_EQ(e.FileName, c.file);
        EXPECT_EQ(e.Code, c.code);
    }
}

// Joins the entries in catalogue order, so one comparison covers order, names, files and codes,
// and a failure shows the whole list.
std::string Describe(const TLanguageCatalog& catalog) {
    std::string out;
    for (const auto& e : catalog) out += e.Name + "=" + e.FileName + "|" + e.Code + ";";
    return out;
}

TEST_F(LanguageTest, CatalogKeepsFirstOfDuplicatesAndOnlyExistingFiles) {
    Lang("deutsch.ini", "[TEXT]\n");
    Lang("Deutsch2.ini", "[TEXT]\n");
    Lang("Kazakh.ini", "[TEXT]\n");
    Lang("Spare.ini", "[TEXT]\n");
    // The byte order mark is a literal of its own, because the "D" of Deutsch would otherwise be
    // read as one more hex digit of \xBF.
    Lang("languages.ini",
         "\xEF\xBB\xBF"
         "Deutsch=Deutsch.ini|de\r\n"        // found although spelled otherwise on disk
         "Noch einmal=Deutsch2.ini|DE\r\n"   // same code
         "Again=DEUTSCH.INI|xx\r\n"          // same file
         "Missing=Missing.ini|mi\r\n"        // no such file: left out
         "# Spare=Spare.ini|sp\r\n"          // comment
         "Ру=Russian.ini|ru\r\n");           // kept though LanguagesV6 has no Russian.ini
    // The catalogue's own entries come first, in file order. Kazakh.ini is not listed there but is
    // a language known by its file name, so it follows with its own name. English comes last and
    // needs no file. Spare.ini and Deutsch2.ini lie in the folder, yet nothing accepted names
    // them.
    EXPECT_EQ(Describe(LoadLanguageCatalog(dir_.path())),
              "Deutsch=Deutsch.ini|de;Ру=Russian.ini|ru;Қазақша=Kazakh.ini|kk;English=English.ini|en;");
}

TEST_F(LanguageTest, CatalogWithoutCatalogFile) {
    // With an empty folder just the two languages with built-in tables remain.
    EXPECT_EQ(Describe(LoadLanguageCatalog(dir_.path())), "Русский=Russian.ini|ru;English=English.ini|en;");
    Lang("French.ini", "[TEXT]\n");
    Lang("English.ini", "[TEXT]\n");
    // Languages whose files are found come first, and a built-in one without a file is added after
    // them. That is why English moves ahead of Russian once English.ini exists.
    EXPECT_EQ(Describe(LoadLanguageCatalog(dir_.path())),
              "English=English.ini|en;Français=French.ini|fr;Русский=Russian.ini|ru;");
}

TEST_F(LanguageTest, LocaleChoosesTheLanguageWhenTheSettingsNameNone) {
    struct Case {
        const char* lc_all;
        const char* lc_address;
        const char* lang;
        const char* file;
        const char* code;
    };
    // The first variable that is not empty decides, in the order LC_ALL, LC_ADDRESS, LANG: ru_BY
    // in LC_ADDRESS wins over de_DE in LANG. kk_KZ, ru_BY and uz_UZ give Russian, while de_DE, C
    // and no locale at all give English.
    const Case cases[] = {
        {"kk_KZ.UTF-8", "", "", "Russian.ini", "ru"},
        {"de_DE.UTF-8", "", "", "English.ini", "en"},
        {"", "", "", "English.ini", "en"},
        {"C", "", "", "English.ini", "en"},
        {"", "ru_BY.UTF-8", "de_DE.UTF-8", "Russian.ini", "ru"},
        {"", "", "uz_UZ", "Russian.ini", "ru"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lc_all) + "|" + c.lc_address + "|" + c.lang);
        env_.Set(c.lc_all, c.lc_address, c.lang);
        SetInterfaceLanguage(dir_.path(), "");
        EXPECT_EQ(GetLanguageFileName(), c.file);
        EXPECT_EQ(GetLangCode(), c.code);
    }
}

TEST_F(LanguageTest, MissingOrUnreadableLanguageFileFallsBackToTheLocalesBuiltinTable) {
    // Deutsch.ini is listed but never written, so it stands for the missing file, and French.ini
    // for the unreadable one.
    Lang("languages.ini", "Deutsch=Deutsch.ini|de\nFrançais=French.ini|fr\n");
    Lang("French.ini", "[TEXT]\nbroken=\xE9t\xE9\n");  // not UTF-8: cannot be loaded
    struct Case {
        const char* locale;
        const char* requested;
        const char* file;
        const char* code;
    };
    // The locale decides the fall-back, not the language asked for: the missing Deutsch.ini gives
    // Russian under ru_RU and English under de_DE. English and Russian need no file when
    // requested, as their tables are built in.
    const Case cases[] = {
        {"ru_RU.UTF-8", "Deutsch.ini", "Russian.ini", "ru"},
        {"de_DE.UTF-8", "Deutsch.ini", "English.ini", "en"},
        {"kk_KZ.UTF-8", "French.ini", "Russian.ini", "ru"},
        {"ru_RU.UTF-8", "english.ini", "English.ini", "en"},  // the settings' choice beats the locale
        {"de_DE.UTF-8", "Russian.ini", "Russian.ini", "ru"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.requested);
        env_.Set(c.locale, "", "");
        SetInterfaceLanguage(dir_.path(), c.requested);
        // The name reported is that of the language in use, in its catalogue spelling, and not the
        // name that was requested.
        EXPECT_EQ(GetLanguageFileName(), c.file);
        EXPECT_EQ(GetLangCode(), c.code);
    }
}

TEST_F(LanguageTest, LookupAsksFileThenPrimaryThenEnglish) {
    UseSmallBuiltinTables();
    Lang("languages.ini", "Deutsch=Deutsch.ini|de\n");
    // The section and key are spelled in another case than the lookups use, so the file has to be
    // searched without regard to case as well.
    Lang("Deutsch.ini", "[text]\nBOTH=de both\nempty_in_file=\nde_only=nur deutsch\n[MAIN]\nform1_caption=Hauptfenster\n");
    env_.Set("ru_RU.UTF-8", "", "");
    SetInterfaceLanguage(dir_.path(), "deutsch.ini");
    EXPECT_EQ(GetLanguageFileName(), "Deutsch.ini");
    EXPECT_EQ(GetLangCode(), "de");

    struct Case {
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"both", "de both"},
        {"Both", "de both"},
        {"empty_in_file", "ru text"},  // an empty text counts as missing
        {"ru_only", "ru only"},        // primary built-in table: Russian by locale
        {"en_only", "en only"},
        {"unknown.key", "unknown.key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(LangText(c.key), c.expected);
    }
    // The caller's default is used only after the file and both tables have failed, which is why
    // "en_only" ignores it.
    EXPECT_EQ(LangTextDef("unknown.key", "default"), "default");
    EXPECT_EQ(LangTextDef("en_only", "default"), "en only");
    // The file's text wins although the English table has this caption too. For form2_caption no
    // table has a text, so the default stays.
    EXPECT_EQ(LangMain("form1_caption", "Form1"), "Hauptfenster");
    EXPECT_EQ(LangMain("form2_caption", "Form2"), "Form2");
    EXPECT_EQ(LangFileText("TEXT", "de_only"), "nur deutsch");
    // LangFileText asks the language file alone. The Russian table has this key, but the result is
    // empty, so a caller can tell what the file itself provides.
    EXPECT_EQ(LangFileText("TEXT", "ru_only"), "");
    EXPECT_EQ(LangLookup("HINT", "nothing", "fallback"), "fallback");
}

TEST_F(LanguageTest, RussianFileInLanguageFolderOverridesTheBuiltinTableKeyByKey) {
    UseSmallBuiltinTables();
    Lang("Russian.ini", "[TEXT]\nboth=файл\n");
    SetInterfaceLanguage(dir_.path(), "Russian.ini");
    EXPECT_EQ(LangText("both"), "файл");
    // The locale is de_DE here, so this text shows that choosing Russian makes the Russian table
    // the primary one whatever the locale says.
    EXPECT_EQ(LangText("ru_only"), "ru only");
    EXPECT_EQ(LangFileText("text", "both"), "файл");

    // The same language is set again after its file is gone. The switch has to look at the folder
    // anew and not keep the texts it read before.
    std::remove((dir_ / "LanguagesV6/Russian.ini").c_str());
    SetInterfaceLanguage(dir_.path(), "Russian.ini");
    EXPECT_EQ(LangText("both"), "ru both");
    EXPECT_EQ(LangFileText("TEXT", "both"), "");
}

TEST_F(LanguageTest, BeforeTheFirstSwitchLookupsGiveTheirDefaults) {
    // A reset leaves "ru" as the code but no file name and no texts. Lookups must still work in
    // this state and give back the key or the default, while message fields are empty.
    EXPECT_EQ(GetLangCode(), "ru");
    EXPECT_EQ(GetLanguageFileName(), "");
    EXPECT_EQ(LangText("main.title"), "main.title");
    EXPECT_EQ(LangMain("form1_caption", "KORV"), "KORV");
    EXPECT_EQ(Local().sSaveQuestion, "");
}

TEST_F(LanguageTest, EverySwitchRefreshesMessagesAndRevision) {
    // Only the steps are checked, since the counter's starting value depends on the switches made
    // before.
    std::int32_t before = GetLanguageRevision();
    SetInterfaceLanguage(dir_.path(), "English.ini");
    EXPECT_EQ(GetLanguageRevision(), before + 1);
    EXPECT_EQ(Local().sSaveQuestion, "Save changes?");
    EXPECT_EQ(ssheetnew(), "Sheet New");
    // The blank at the end is part of the text and must come through from the table to the message
    // field.
    EXPECT_EQ(Local().ukorvS4, "File ");
    SetInterfaceLanguage(dir_.path(), "Russian.ini");
    EXPECT_EQ(GetLanguageRevision(), before + 2);
    EXPECT_EQ(Local().sSaveQuestion, "Сохранить изменения?");
    EXPECT_EQ(ssheetnew(), "Лист Новый");

    // A message the tables lack shows its own name.
    UseSmallBuiltinTables();
    // The switch is needed after the change of loader, so that the messages are filled from the
    // small tables.
    SetInterfaceLanguage(dir_.path(), "English.ini");
    EXPECT_EQ(Local().sSaveQuestion, "Save changes?");
    // The name appears in the spelling the code uses, although tables store message keys in lower
    // case.
    EXPECT_EQ(Local().sSheetNew, "sSheetNew");
    EXPECT_EQ(Local().sSaveDialog1_Filter1, "sSaveDialog1_Filter1");
}

TEST_F(LanguageTest, BuiltinTableThatFailsToLoadRaisesAndKeepsTheLanguage) {
    SetInterfaceLanguage(dir_.path(), "English.ini");
    std::int32_t revision = GetLanguageRevision();
    // Only the Russian table fails. Other names go to BuiltinTableText, which must not call this
    // loader itself, or the call would never end.
    SetBuiltinTableLoaderForTesting([](const std::string& name) -> std::string {
        if (name == "KORV_LANG_RU") throw korv::base::EFOpenError("Resource KORV_LANG_RU not found");
        return BuiltinTableText(name);
    });
    EXPECT_EQ(ErrorOf<korv::base::Exception>([&] { SetInterfaceLanguage(dir_.path(), "Russian.ini"); }),
              "Resource KORV_LANG_RU not found");
    // A failed switch changes nothing: file name, revision and messages still belong to English.
    // The tables therefore have to be loaded before any of the shared state is replaced.
    EXPECT_EQ(GetLanguageFileName(), "English.ini");
    EXPECT_EQ(GetLanguageRevision(), revision);
    EXPECT_EQ(Local().sSaveQuestion, "Save changes?");
    EXPECT_THROW(BuiltinTableText("KORV_LANG_DE"), korv::base::EFOpenError);
}

TEST_F(LanguageTest, StartUpStepShowsTheErrorAndGivesExitCodeTwo) {
    // The start-up step takes the requested language from the settings, so the test sets it there.
    Config().LanguageFile = "Russian.ini";
    std::vector<std::string> shown;
    auto show = [&](const std::string& text) { shown.push_back(text); };
    EXPECT_EQ(RunLanguageSetupStep(show), 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(GetLanguageFileName(), "Russian.ini");

    SetBuiltinTableLoaderForTesting([](const std::string& name) -> std::string {
        throw korv::base::EFOpenError("Resource " + name + " not found");
    });
    // Now every table fails. The single message names the English table although Russian was
    // requested, so the English one is the first to be loaded.
    EXPECT_EQ(RunLanguageSetupStep(show), 2);
    EXPECT_EQ(shown, (std::vector<std::string>{"Resource KORV_LANG_EN not found"}));
    // SetupInterfaceLanguage lets the error through; RunLanguageSetupStep is what turns it into a
    // shown text and exit code 2.
    EXPECT_THROW(SetupInterfaceLanguage(), korv::base::EFOpenError);
    // The settings are shared by all tests, so the language file set above must not stay in them.
    SetDefaultConfig(Config());
}

TEST_F(LanguageTest, FormatPatternFromAnEditedFileFallsBackToEnglish) {
    UseSmallBuiltinTables();
    Lang("languages.ini", "Deutsch=Deutsch.ini|de\n");
    struct Case {
        const char* file_text;  // the language file's pattern for "fmt"
        const char* expected;
    };
    // The file's pattern is used only if its placeholders fit the arguments, here one text. A %d,
    // a second %s, no placeholder or an unknown %q each lead to the English pattern, which gives
    // "Help file not found: a.pdf". A %% is no placeholder and prints as a single percent sign.
    const Case cases[] = {
        {"Hilfedatei fehlt: %s", "Hilfedatei fehlt: a.pdf"},
        {"Hilfedatei fehlt: %d", "Help file not found: a.pdf"},
        {"Hilfedatei %s fehlt: %s", "Help file not found: a.pdf"},
        {"Hilfedatei fehlt", "Help file not found: a.pdf"},
        {"Hilfedatei fehlt: %q", "Help file not found: a.pdf"},
        // Widths and precisions too long for any integer.
        {"Hilfedatei fehlt: %3333333232s", "Help file not found: a.pdf"},
        {"Hilfedatei fehlt: %.3333333232s", "Help file not found: a.pdf"},
        {"Hilfedatei fehlt: %.9999999999s", "Help file not found: a.pdf"},
        {"100%% fehlt: %s", "100% fehlt: a.pdf"},  // last: the checks below use it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file_text);
        // The file is rewritten for each row, and the switch after it makes the new pattern
        // current.
        Lang("Deutsch.ini", std::string("[TEXT]\nfmt=") + c.file_text + "\n");
        SetInterfaceLanguage(dir_.path(), "Deutsch.ini");
        EXPECT_EQ(LangFormat("fmt", {"a.pdf"}), c.expected);
    }
    // No text that fits: the text unformatted, never garbage or a crash.
    EXPECT_EQ(LangFormat("fmt", {1, 2}), "100%% fehlt: %s");
    // An unknown key stands for its own text. It has no placeholder for the argument, so it comes
    // back unchanged.
    EXPECT_EQ(LangFormat("no.such.key", {1}), "no.such.key");
    // Here the default is a pattern that fits, so it is formatted like a text from a table.
    EXPECT_EQ(LangFormatIn("MESSAGES", "sx", "Value %d of %d", {1, 2}), "Value 1 of 2");
}

TEST_F(LanguageTest, HelpDocumentInTheLanguageOrItsFallback) {
    MakeDirs(dir_ / "HelpV6/ru");
    // The folder and the file in it differ in letter case from what is asked for, so a search by
    // exact name would miss them.
    MakeDirs(dir_ / "HelpV6/EN");
    MakeDirs(dir_ / "HelpV6/de");
    // The files are empty, as the search depends on their names and not on what they hold.
    WriteFile(dir_ / "HelpV6/ru/TFConfig.pdf", "");
    WriteFile(dir_ / "HelpV6/EN/tfconfig.PDF", "");
    WriteFile(dir_ / "HelpV6/de/Form1.pdf", "");
    WriteFile(dir_ / "HelpV6/EN/Form1.pdf", "");
    WriteFile(dir_ / "HelpV6/ru/Only_RU.pdf", "");
    struct Case {
        const char* code;
        const char* doc;
        const char* expected;  // under the base folder; "" for none
    };
    // The language's own folder is tried first, then "ru" for kk, ky and uz, or "en" for the
    // others. French never reaches "ru", so Only_RU is not found for it. A code must be two
    // letters, so "../ru" is not used as a folder. A document name that is empty or holds a slash,
    // dot or blank gives no result, even where a fall-back folder exists.
    const Case cases[] = {
        {"kk", "TFConfig", "HelpV6/ru/TFConfig.pdf"},
        {"ky", "TFConfig", "HelpV6/ru/TFConfig.pdf"},
        {"ru", "TFConfig", "HelpV6/ru/TFConfig.pdf"},
        {"de", "Form1", "HelpV6/de/Form1.pdf"},
        {"DE", "Form1", "HelpV6/de/Form1.pdf"},
        {"de", "TFConfig", "HelpV6/EN/tfconfig.PDF"},  // "de" tried, then "en"
        {"fr", "Only_RU", ""},
        {"uz", "Only_RU", "HelpV6/ru/Only_RU.pdf"},
        {"d", "TFConfig", "HelpV6/EN/tfconfig.PDF"},  // unusable code: the fallback only
        {"../ru", "TFConfig", "HelpV6/EN/tfconfig.PDF"},
        {"en", "", ""},
        {"en", "../ru/TFConfig", ""},
        {"en", "TFConfig.pdf", ""},
        {"en", "TF Config", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.doc);
        // An empty expectation stays empty; joined to the base folder it would name the folder and
        // not "nothing found".
        std::string expected = *c.expected ? dir_ / c.expected : "";
        EXPECT_EQ(FindHelpFile(dir_.path(), c.code, c.doc), expected);
    }
}

}  // namespace

namespace {

// The document is named without its suffix, and the text adds ".pdf". Both sentences come from the
// real built-in tables, so a new wording there has to be repeated here.
TEST_F(LanguageTest, HelpMissingTextNamesTheDocument) {
    SetInterfaceLanguage(dir_.path(), "English.ini");
    EXPECT_EQ(HelpFileMissingText("TFConfig"), "Help file not found: TFConfig.pdf");
    SetInterfaceLanguage(dir_.path(), "Russian.ini");
    EXPECT_EQ(HelpFileMissingText("TFConfig"), "Файл справки не найден: TFConfig.pdf");
}

}  // namespace
