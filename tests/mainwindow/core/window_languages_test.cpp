// The main window's captions against the program's own built-in language
// tables: every caption key exists in both, and a language switch changes
// the ribbon, the tabs and the hints without a restart.

#include <gtest/gtest.h>

#include "app/languages.h"
#include "app/paths.h"
#include "app/ui/language_texts.h"
#include "drawing/recording_canvas.h"
#include "mainwindow/core/main_actions.h"
#include "mainwindow/core/main_window_core.h"
#include "mainwindow/core/task_fixtures.h"
#include "support/test_support.h"

namespace korv::mainwindow {
namespace {

// Switches the program's tables as the settings form's change would.
struct SwitchingServices : MainWindowServices {
    // Directory passed on with each switch. SetUp fills it from the fixture's temporary directory,
    // so it has to be set before a window asks for a language.
    std::string base;
    void SwitchLanguage(const std::string& file) override { app::SetInterfaceLanguage(base, file); }
    // Read from the program's language state on each call, so the answer follows a switch without
    // a flag of its own.
    bool RussianInterface() const override { return app::GetLanguageFileName() == "Russian.ini"; }
};

class WindowLanguagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The language state is shared by the whole process: it is reset here and in TearDown so
        // that one test's choice can't reach the next.
        app::ResetLanguageState();
        services.base = dir.path();
    }
    void TearDown() override { app::ResetLanguageState(); }

    korv::test::TempDir dir;
    SwitchingServices services;
};

TEST_F(WindowLanguagesTest, EveryCaptionKeyIsInBothBuiltInTables) {
    std::vector<std::string> keys;
    for (const auto& row : MainActionTable()) keys.push_back(ActionCaptionKey(row.name));
    for (const auto& g : RibbonGroups()) keys.push_back(GroupCaptionKey(g.name));
    // The page and kind counts are literals, unlike the two table loops above: a new page or kind
    // tab is checked only once its bound is raised here.
    for (int p = 0; p < 2; ++p) keys.push_back(PageCaptionKey(p));
    for (int k = 0; k < 5; ++k) keys.push_back(KindTabCaptionKey(k));
    keys.push_back("form1_fastreport_caption");
    for (const char* file : {"Russian.ini", "English.ini"}) {
        app::SetInterfaceLanguage(dir.path(), file);
        for (const auto& key : keys) {
            SCOPED_TRACE(std::string(file) + " " + key);
            // The empty fallback makes a missing key come back as "" and fail; a real default text
            // would hide the gap. EXPECT lets the loop go on, so one run names every missing key
            // through the trace.
            EXPECT_NE(app::LangLookup("MAIN", key, ""), "");
        }
    }
}

TEST_F(WindowLanguagesTest, SwitchingTheLanguageTranslatesTheWindowAgain) {
    app::SetInterfaceLanguage(dir.path(), "Russian.ini");
    model::struct_Task task = test::NewTask();
    app::struct_varConfig config;
    // Agrees with the table chosen above, so the later change to English.ini is a real difference
    // between the old and new settings.
    config.LanguageFile = "Russian.ini";
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    drawing::FixedTextMetrics metrics;
    MainWindowCore window(task, config, dialogs, launcher, ui::CurrentLanguageTexts(), metrics, services);
    window.FormCreate();
    EXPECT_EQ(window.page_caption(0), "Задание");
    EXPECT_EQ(window.page_caption(1), "Справочники");
    EXPECT_EQ(window.kind_tab_caption(3), "Т/АТ");
    EXPECT_EQ(window.action("aTaskCalc").caption(), "Расчёт");
    EXPECT_EQ(window.action("aUdPoln").caption(), "Удельные параметры");
    EXPECT_EQ(window.action("aPaste").hint(), "Сначала скопируйте данные в таблице задания.");
    EXPECT_EQ(window.status_help_caption(), "F1 — Справка");

    window.action("aConfig").OnExecute([&](ui::Action&) {
        window.RunTaskAction("aConfig", [&] {
            // A copy, not a reference: config is changed in place on the next line, and the
            // reactions need the old values to compare with.
            const app::struct_varConfig previous = config;
            config.LanguageFile = "English.ini";
            window.ApplySettingsReactions(previous);
        });
    });
    window.action("aConfig").Execute();
    EXPECT_EQ(window.page_caption(0), "Task");
    EXPECT_EQ(window.page_caption(1), "Catalogs");
    EXPECT_EQ(window.kind_tab_caption(0), "OHL");
    EXPECT_EQ(window.group_caption("AdvToolBar9"), "Home");
    EXPECT_EQ(window.action("aTaskCalc").caption(), "Calculate");
    // This action's hint equals its caption, while aPaste below has a hint text of its own; both
    // kinds must change.
    EXPECT_EQ(window.action("aTaskCalc").hint(), "Calculate");
    EXPECT_EQ(window.action("aDbVacuum").caption(), "Compact DB");
    EXPECT_EQ(window.action("aUdPoln").caption(), "Per-kilometre parameters");
    EXPECT_EQ(window.action("aPaste").hint(), "Copy data from the study grid first.");
    EXPECT_EQ(window.status_help_caption(), "F1 — Help");
    // rfind with position 0 matches only at the start, so this checks the title's prefix and
    // leaves the rest open.
    EXPECT_EQ(window.title_text().rfind("KORV120LX · Version " + app::ProgramVersionText(), 0), 0u);
    EXPECT_TRUE(dialogs.calls().empty());
}

}  // namespace
}  // namespace korv::mainwindow
