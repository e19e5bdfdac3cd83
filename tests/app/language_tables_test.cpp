// Keeps the two built-in tables honest: every key the code asks for is in
// both, Russian has every English key, and a text used as a pattern has the
// same placeholders in both languages.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/ini_file.h"
#include "app/languages.h"
#include "base/numbers.h"
#include "base/text.h"
#include "support/test_support.h"

using namespace korv::app;

namespace {

// One lookup found in the sources. "where" is the file's path under the source folder and serves
// only the failure messages.
struct UsedKey {
    std::string section;
    std::string key;
    std::string where;
};

// Keys passed as literals to the lookup functions anywhere under src/.
std::vector<UsedKey> KeysUsedInCode() {
    // name -> section, for the calls whose first argument is the key
    const std::map<std::string, std::string> keyed = {
        {"LangText", "TEXT"}, {"LangTextDef", "TEXT"}, {"LangFormat", "TEXT"}, {"LangMain", "MAIN"}};
    // Group 1 is the function and group 2 the key. Inside the quotes the pattern takes plain
    // characters or a backslash with its follower, so an escaped quote does not end the key.
    // Blanks may include line breaks, so a wrapped call is found too. A key held in a variable
    // does not match and stays unchecked.
    const std::regex keyed_call(R"(\b(LangText|LangTextDef|LangFormat|LangMain)\s*\(\s*"((?:[^"\\]|\\.)*)\")");
    // These functions name the section first, and both arguments must be literals to match.
    const std::regex section_call(
        R"(\b(?:LangLookup|LangFileText|LangFormatIn)\s*\(\s*"([A-Za-z]+)\"\s*,\s*"((?:[^"\\]|\\.)*)\")");
    std::vector<UsedKey> used;
    namespace fs = std::filesystem;
    // The folder is fixed when the tests are built. If it is missing, the iterator throws and the
    // test fails instead of finding no keys.
    for (const auto& entry : fs::recursive_directory_iterator(std::string(KORV_SOURCE_DIR) + "/src")) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::string text = korv::test::ReadFile(entry.path().string());
        std::string where = fs::relative(entry.path(), KORV_SOURCE_DIR).string();
        // The pattern admits exactly the four names in the map, so at() finds each of them. A
        // function added to one must be added to the other, or at() throws.
        for (std::sregex_iterator it(text.begin(), text.end(), keyed_call), end; it != end; ++it)
            used.push_back({keyed.at((*it)[1]), (*it)[2], where});
        for (std::sregex_iterator it(text.begin(), text.end(), section_call), end; it != end; ++it)
            used.push_back({(*it)[1], (*it)[2], where});
    }
    return used;
}

// Holds each table both as raw text and parsed. The raw text is needed for the encoding check and
// for duplicates, which are no longer visible once Parse has dropped them.
class BuiltinTables : public ::testing::Test {
protected:
    void SetUp() override {
        en_text_ = BuiltinTableText("KORV_LANG_EN");
        ru_text_ = BuiltinTableText("KORV_LANG_RU");
        en_ = IniDocument::Parse(en_text_);
        ru_ = IniDocument::Parse(ru_text_);
    }
    std::string en_text_, ru_text_;
    IniDocument en_, ru_;
};

TEST_F(BuiltinTables, AreUtf8WithTheFourSections) {
    EXPECT_TRUE(korv::base::IsValidUTF8(en_text_));
    EXPECT_TRUE(korv::base::IsValidUTF8(ru_text_));
    for (const char* section : {"MESSAGES", "HINT", "MAIN", "TEXT"}) {
        EXPECT_TRUE(en_.HasSection(section)) << section;
        EXPECT_TRUE(ru_.HasSection(section)) << section;
    }
}

// The reader keeps the first of two equal keys, so a second entry (easily
// left behind when two changes add the same text) would be dead and could
// hold another wording than the one shown.
TEST_F(BuiltinTables, DefineEveryKeyOnce) {
    for (const std::string* text : {&en_text_, &ru_text_}) {
        // Each language starts with an empty set, as both tables are meant to define the same
        // keys.
        std::set<std::string> seen;
        std::string section;
        std::istringstream lines(*text);
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == ';') continue;
            // This scan is simpler than the reader: a line that starts with "[" is taken as a
            // header even if it does not end in "]", so a key of that form would be misread here.
            if (line[0] == '[') {
                section = korv::base::CaseFold(line);
                continue;
            }
            const auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            // The section is part of the entry, so the same key may stand in two sections. The
            // header keeps its brackets, which separates the parts: Help under [TEXT] gives
            // "[text]help". A section opened twice gives the same prefix, so repeats across its
            // parts are caught too.
            const std::string key = section + korv::base::CaseFold(korv::base::Trim(line.substr(0, eq)));
            EXPECT_TRUE(seen.insert(key).second) << "defined twice: " << key;
        }
    }
}

TEST_F(BuiltinTables, HaveEveryKeyTheCodeUses) {
    std::vector<UsedKey> used = KeysUsedInCode();
    // The lookup has no default, so an absent key and an empty text both come back empty and fail
    // alike.
    for (const UsedKey& u : used) {
        EXPECT_FALSE(en_.ReadString(u.section, u.key).empty())
            << "[" << u.section << "] " << u.key << " (" << u.where << ") missing from resources/lang/english.ini";
        EXPECT_FALSE(ru_.ReadString(u.section, u.key).empty())
            << "[" << u.section << "] " << u.key << " (" << u.where << ") missing from resources/lang/russian.ini";
    }
}

TEST_F(BuiltinTables, HaveEveryMessageText) {
// KORV_MESSAGE_TEXTS applies this macro to the message names, so the list is not repeated here.
// #name turns the name into a string, and sSaveQuestion is looked up as "ssavequestion".
#define KORV_CHECK_MESSAGE(name)                                                               \
    EXPECT_FALSE(en_.ReadString("MESSAGES", korv::base::AsciiLower(#name)).empty()) << #name; \
    EXPECT_FALSE(ru_.ReadString("MESSAGES", korv::base::AsciiLower(#name)).empty()) << #name;
    KORV_MESSAGE_TEXTS(KORV_CHECK_MESSAGE)
#undef KORV_CHECK_MESSAGE
}

TEST_F(BuiltinTables, RussianHasEveryEnglishKeyWithTheSamePlaceholders) {
    for (const std::string& section : en_.SectionNames()) {
        std::set<std::string> seen;
        for (const std::string& key : en_.KeyNames(section)) {
            SCOPED_TRACE("[" + section + "] " + key);
            EXPECT_TRUE(seen.insert(korv::base::CaseFold(key)).second) << "duplicate key in english.ini";
            std::string en = en_.ReadString(section, key);
            std::string ru = ru_.ReadString(section, key);
            EXPECT_FALSE(en.empty()) << "empty text in english.ini";
            EXPECT_FALSE(ru.empty()) << "missing or empty in russian.ini";
            // Code passes the same arguments whichever language is active. A %d in one table
            // against a %s in the other, or a placeholder left out, would make the pattern
            // unusable in one language.
            EXPECT_EQ(korv::base::FormatPlaceholderKinds(en), korv::base::FormatPlaceholderKinds(ru))
                << "placeholders differ: \"" << en << "\" / \"" << ru << "\"";
        }
    }
    // Keys that only the Russian table has are accepted; this loop looks just for repeats within a
    // section.
    for (const std::string& section : ru_.SectionNames()) {
        std::set<std::string> seen;
        for (const std::string& key : ru_.KeyNames(section))
            EXPECT_TRUE(seen.insert(korv::base::CaseFold(key)).second) << "duplicate [" << section << "] " << key;
    }
}

// Without this the coverage test above could pass by finding nothing.
TEST(KeyScanner, SeesAKnownLookup) {
    // One known key is enough to show that the folder was walked and that a pattern matched.
    bool help = false;
    for (const UsedKey& u : KeysUsedInCode()) help = help || (u.section == "TEXT" && u.key == "help.file_missing");
    EXPECT_TRUE(help);
}

}  // namespace
