// Every window of the program speaks both built-in languages: each caption,
// hint and list item the translation derives from a window's component
// table has its key in the English and the Russian table, and the English
// text is English. A window that forgets a key fails here instead of
// showing its Russian design text in the English interface.

#include <gtest/gtest.h>

#include <cstdio>

#include "app/ini_file.h"
#include "app/languages.h"
#include "app/ui/form_translation.h"
#include "support/program_windows.h"
#include "support/test_support.h"

namespace korv::test {
namespace {

using K = ui::ComponentKind;

bool HasCyrillic(const std::string& text) {
    // U+0400..U+04FF are the lead bytes 0xD0..0xD3 in UTF-8.
    for (unsigned char ch : text)
        if (ch >= 0xD0 && ch <= 0xD3) return true;
    return false;
}

// One line per problem: the form, the key and what is wrong.
std::vector<std::string> KeyProblems(const ui::FormModel& form, const app::IniDocument& en,
                                     const app::IniDocument& ru) {
    std::vector<std::string> problems;
    auto text_of = [](const app::IniDocument& t, const ui::TranslationKey& k) {
        std::string s = t.ReadString(k.section, k.key);
        if (s.empty() && !k.alternative.empty()) s = t.ReadString(k.section, k.alternative);
        return s;
    };
    for (const ui::TranslationKey& k : ui::TranslationKeys(form)) {
        const std::string where = form.name() + ": [" + k.section + "] " + k.key +
                                  (k.alternative.empty() ? "" : " (or " + k.alternative + ")");
        const std::string english = text_of(en, k);
        if (english.empty()) problems.push_back(where + " missing from english.ini");
        else if (HasCyrillic(english)) problems.push_back(where + " is not English in english.ini: " + english);
        if (text_of(ru, k).empty()) problems.push_back(where + " missing from russian.ini");
    }
    return problems;
}

TEST(WindowLanguageKeys, EveryRegisteredWindowHasItsKeysInBothTables) {
    const auto en = app::IniDocument::Parse(app::BuiltinTableText("KORV_LANG_EN"));
    const auto ru = app::IniDocument::Parse(app::BuiltinTableText("KORV_LANG_RU"));
    gtk::WindowRegistry registry;
    RegisterProgramWindows(registry);
    ASSERT_GE(registry.entries().size(), 3u);
    size_t keys = 0;
    for (const auto& entry : registry.entries()) {
        SCOPED_TRACE(entry.name);
        auto form = entry.components();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->name(), entry.name);
        keys += ui::TranslationKeys(*form).size();
        for (const std::string& p : KeyProblems(*form, en, ru)) ADD_FAILURE() << p;
    }
    EXPECT_GT(keys, 40u) << "the check saw the windows' texts";
}

// The check itself, on a window made up for it: one key of each kind of
// fault, and one that is fine.
TEST(WindowLanguageKeys, AWindowWithAMissingKeyFails) {
    const auto en = app::IniDocument::Parse(
        "[MAIN]\nffake_caption=Fake\nffake_lblok_caption=Fine\nffake_cyr_labelcaption=Плохо\n"
        "ffake_cmbkind_item_0=One\n[HINT]\n");
    const auto ru = app::IniDocument::Parse(
        "[MAIN]\nffake_caption=Пример\nffake_lblok_caption=Хорошо\nffake_cyr_labelcaption=Плохо\n"
        "ffake_cmbkind_item_0=Один\nffake_cmbkind_item_1=Два\n[HINT]\n");
    ui::FormModel fake("FFake");
    fake.SetCaption("Пример");
    fake.Build({{"lblOk", K::Label, "", "Хорошо"},
                {"lblCyr", K::Label, "", "Плохо"},
                {"btnGo", K::Button, "", "Пуск", "Запустить"},
                {"cmbKind", K::ComboBox, "", "", "", "", "Один\nДва"}});
    EXPECT_EQ(KeyProblems(fake, en, ru),
              (std::vector<std::string>{
                  "FFake: [MAIN] ffake_lblcyr_caption (or ffake_cyr_labelcaption) is not English in english.ini: Плохо",
                  "FFake: [MAIN] ffake_btngo_caption missing from english.ini",
                  "FFake: [MAIN] ffake_btngo_caption missing from russian.ini",
                  "FFake: [HINT] ffake_btngo missing from english.ini",
                  "FFake: [HINT] ffake_btngo missing from russian.ini",
                  "FFake: [MAIN] ffake_cmbkind_item_1 missing from english.ini",
              }));
}

// The snapshot tool lists the same windows, one a line.
TEST(WindowSnapshotTool, ListsEveryRegisteredWindow) {
    gtk::WindowRegistry registry;
    RegisterProgramWindows(registry);
    std::string expected;
    for (auto& e : registry.entries()) expected += e.name + "\n";
    std::string out;
    FILE* p = popen((std::string(KORV_BUILD_DIR) + "/tests/tools/window_snapshot --list").c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    EXPECT_EQ(pclose(p), 0);
    EXPECT_EQ(out, expected);
    EXPECT_NE(out.find("FConfig_New\n"), std::string::npos);
    EXPECT_NE(out.find("FAbout\n"), std::string::npos);
    EXPECT_NE(out.find("StartupWindow\n"), std::string::npos);
}

}  // namespace
}  // namespace korv::test
