// The settings form's editor without widgets: what it shows, what it gives
// back, and the rules of its Save.

#include "app/ui/settings_form.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/languages.h"
#include "app/paths.h"
#include "base/files.h"
#include "catalog/catalog_check.h"
#include "catalog/fixtures.h"
#include "support/test_support.h"

namespace korv::ui {
namespace {

// Gives each test its own directory with a default catalog and an open editor on the global
// Config. Dialog answers are scripted beforehand, and the store and close callbacks only record
// what they receive, so a test can tell what Save handed out from what Config still holds.
class SettingsEditorTest : public testing::Test {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        for (const char* sub : {"Data", "Tasks", "Library", "Results", "Export", "Other"}) test::MakeDirs(dir / sub);
        app::SetDefaultConfig(app::Config());
        app::Config().LanguageFile = "English.ini";
        app::Config().Language = "English";
        app::SetInterfaceLanguage(dir.path(), "English.ini");
        catalog::CreateDefaultCatalog(app::Config());
        // Copied once the default catalog exists and before the editor opens, so it is the record
        // the editor starts from.
        before = app::Config();
        Reopen();
    }
    // Starts over with a fresh editor on the current Config and clears the counters and scripted
    // dialogs. Loops call it so that one case's edits, answers and saves don't reach the next.
    void Reopen() {
        stores = 0;
        closed.clear();
        dialogs.Clear();
        editor = std::make_unique<SettingsEditor>(
            app::Config(), SettingsServices{dialogs, launcher, {}, [this](const app::struct_varConfig& c) {
                                                ++stores;
                                                stored = c;
                                            },
                                            {}});
        // Hooked up before Show; each close adds its saved flag, so the vector tells both how
        // often the form closed and how.
        editor->close = [this](bool saved) { closed.push_back(saved); };
        editor->Show();
    }
    const SettingsComponents& c() const { return editor->components(); }
    // The user's input as the view forwards it.
    void Type(Component& box, const std::string& text) {
        // Two steps are needed: the first changes the box as a user would, the second tells the
        // editor about it.
        box.UserSetText(text);
        editor->OnInput(box);
    }
    void Pick(Component& group, int index) {
        group.UserSetItemIndex(index, "");
        editor->OnInput(group);
    }
    bool SaveEnabled() {
        // The enabled flag is refreshed first, so the answer reflects the edits made up to this
        // call.
        editor->UpdateSaveAction();
        return c().aSave->action->enabled();
    }

    // Declared before the editor and therefore destroyed after it: the directory holds the
    // catalog, and the dialogs and launcher are handed to the editor.
    test::TempDir dir;
    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    std::unique_ptr<SettingsEditor> editor;
    app::struct_varConfig before, stored;
    int stores = 0;
    std::vector<bool> closed;
};

// Save gives the edited record to the store function; the editor itself
// changes neither Config nor any file.
TEST_F(SettingsEditorTest, SaveGivesTheEditedRecordBack) {
    // Queued before the folder button is pressed, as the dialog takes its answer from the script.
    // The first folder button belongs to Path_Tasks, checked below.
    dialogs.AnswerPath(dir / "Other");
    Pick(*c().Hz, 1);
    Pick(*c().Method, 1);
    Type(*c().Cu, "18,5");
    Type(*c().Step, " 12 ");
    Type(*c().API_URL, "https://api.example");
    editor->OnEditButton(*c().folders[0]);
    ASSERT_TRUE(SaveEnabled());
    c().aSave->action->Execute();
    ASSERT_EQ(stores, 1);
    EXPECT_EQ(closed, std::vector<bool>{true});
    EXPECT_TRUE(editor->saved());
    EXPECT_EQ(stored.F, 60);
    // The factors of 60 Hz, worked out by hand: 4·π·60·1e-4, π²·60·1e-4,
    // 8·π²·60·1e-4.
    EXPECT_NEAR(stored.ReactanceFactor, 0.0753982, 5e-8);
    // The tolerance is half a unit of the seventh decimal, the last digit written out in the
    // expected numbers.
    EXPECT_NEAR(stored.EarthReturnFactor, 0.0592176, 5e-8);
    EXPECT_NEAR(stored.OmegaMu0, 0.4737410, 5e-8);
    EXPECT_EQ(stored.Method, 1);
    EXPECT_EQ(stored.Cu, 18.5);
    EXPECT_EQ(stored.Step, 12);
    EXPECT_EQ(stored.API_URL, "https://api.example");
    // The answer had no trailing slash; the stored folder gets one.
    EXPECT_EQ(stored.Path_Tasks, dir / "Other/");
    // The catalog was not touched, so folder and file name together must still give the old path.
    EXPECT_EQ(stored.Path_DB + stored.SPR, before.Path_DB + before.SPR);
    EXPECT_EQ(stored.MethodKL, before.MethodKL);
    EXPECT_EQ(stored.LanguageFile, "English.ini");
    EXPECT_EQ(app::Config().F, 50) << "the caller stores it, not the editor";
    EXPECT_FALSE(base::FileExists(dir / app::kConfigFileName));
    EXPECT_FALSE(SaveEnabled()) << "saved: nothing changed any more";
}

// The state string follows the tracked fields in the form's order, with
// the chosen catalog after the character with code 1.
TEST_F(SettingsEditorTest, TheStateStringOfTheForm) {
    bool valid = false;
    const std::string s = editor->StateString(valid);
    EXPECT_TRUE(valid);
    // Each entry reads name, length, value: "1|English" is the chosen index and its text, 9
    // characters long. In the same way 17.241 has length 6.
    EXPECT_EQ(s.find("Language:9:1|English;"), 0u) << s;  // Russian, then English
    for (const std::string part : {"Hz:1:0;", "Step:2:10;", "Method:1:0;", "Cu:6:17.241;", "wGraph:1:0;",
                                   "Path_DB:16:MESDUN_DB_RUS.DB;", "API_KEY:0:;"})
        EXPECT_NE(s.find(part), std::string::npos) << part;
    EXPECT_NE(s.find("Path_Local:" + std::to_string(dir.path().size()) + ":" + dir.path() + ";"), std::string::npos);
    // The substring runs to the end, so this also proves that nothing follows the catalog path.
    EXPECT_EQ(s.substr(s.find('\x01')), "\x01" + before.Path_DB + before.SPR);
    EXPECT_EQ(s.find("chkShowKey"), std::string::npos) << "showing the key is not tracked";
}

TEST_F(SettingsEditorTest, TheChosenCatalogsStatus) {
    const std::string junk = dir / "Other/junk.db";
    test::WriteFile(junk, "not a database");
    // A byte copy of the connected catalog: equally valid, but another file, so choosing it counts
    // as a change.
    test::WriteFile(dir / "Other/v6.db", test::ReadFile(before.Path_DB + before.SPR));
    struct Case {
        std::string file;
        int status;
        std::string text;
        // With blue in the high byte, 0x000080 is dark red and 0x008000 is green.
        int color;  // 0x00BBGGRR, -1 the theme's
        bool save;
    };
    // Save is refused for two different reasons: the junk file is no catalog, while the last case
    // returns to the connected one and leaves nothing changed. The cases share one editor, so that
    // last step also shows that an earlier choice is undone. A file that doesn't exist yet has
    // status 0 and may be saved.
    const Case cases[] = {
        {junk, -1, app::LangText("config.catalog_invalid"), 0x000080, false},
        {dir / "Other/new.db", 0, app::LangText("config.catalog_new"), -1, true},
        {dir / "Other/v6.db", 6, app::LangText("config.catalog_pending"), -1, true},
        {before.Path_DB + before.SPR, 6, app::LangText("config.catalog_connected"), 0x008000, false},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.file);
        dialogs.AnswerPath(k.file);
        Component& choose = *c().btnChooseCatalog;
        editor->OnClicked(choose);
        EXPECT_EQ(editor->catalog_status(), k.status);
        EXPECT_EQ(c().Label10->Caption(), k.text);
        EXPECT_EQ(c().Label10->HintText(), k.text);
        EXPECT_EQ(c().Label10->style.color, k.color);
        EXPECT_EQ(c().Path_DB->Text(), base::FileNamePart(k.file));
        EXPECT_EQ(SaveEnabled(), k.save);
    }
}

TEST_F(SettingsEditorTest, StepAndNumberRulesOfSave) {
    struct Case {
        const char* field;
        const char* text;
        bool saves;
        std::string message;  // empty: none
    };
    // Built from the label's caption, so the expected message follows the interface language.
    const std::string step_message = c().lblStep->Caption() + " (1–50)";
    const Case cases[] = {
        {"Step", "10.0", false, step_message},  // the box reads 10, the step rule does not
        {"Step", "1", true, ""},
        {"Step", "50", true, ""},
        {"Cu", "1e1", true, ""},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(std::string(k.field) + " " + k.text);
        Reopen();
        // Makes the form count as changed whatever the tested text does; Step, for instance,
        // already starts at 10.
        Type(*c().Kep, "0.9");  // some other change
        Type(editor->model().Get(k.field), k.text);
        c().aSave->action->Execute();
        EXPECT_EQ(stores, k.saves ? 1 : 0);
        EXPECT_EQ(dialogs.Messages(), k.message.empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{k.message});
    }
}

// 0 and 51 lie just outside the range 1–50. SaveSettingsForm is called directly, past the disabled
// action, to show that it checks for itself, reports the value and returns false.
TEST_F(SettingsEditorTest, SaveIsRefusedWhileAValueIsOutOfRange) {
    for (const char* text : {"0", "51", "-1"}) {
        SCOPED_TRACE(text);
        Type(*c().Step, text);
        EXPECT_FALSE(SaveEnabled());
        // The editor is shared by all passes, so the messages of the previous one must go before
        // the next comparison.
        dialogs.Clear();
        EXPECT_FALSE(editor->SaveSettingsForm());
        EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{app::LangText("config.invalid_positive")});
    }
    EXPECT_EQ(stores, 0);
}

// A catalog of the previous generation with a converted copy beside it:
// Yes uses the copy, No makes another, Cancel saves nothing.
TEST_F(SettingsEditorTest, TheConflictQuestionDecidesWhichCopyIsUsed) {
    struct Case {
        const char* name;
        MessageResult answer;
        bool saved;
        const char* used;  // file name of the catalog stored
    };
    const Case cases[] = {{"yes", MessageResult::Yes, true, "old_V6.db"},
                          {"no", MessageResult::No, true, "old_V6_2.db"},
                          {"cancel", MessageResult::Cancel, false, ""}};
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        Reopen();
        // A folder per answer keeps the copies apart: the expected old_V6_2.db depends on just one
        // earlier copy lying beside old.db.
        const std::string folder = dir / (std::string("Conflict_") + k.name + "/");
        test::MakeDirs(folder);
        const std::string old = folder + "old.db";
        test::MakeDb(old, test::Gen5Schema() + test::LegacyRows());
        // Converting once up front creates the copy that Save later finds in its way.
        ASSERT_EQ(catalog::EnsureV6Catalog(old, false, {}), folder + "old_V6.db");
        // Both answers are queued now but used at different times: the path by the click on the
        // chooser, the question's answer by Save.
        dialogs.AnswerPath(old);
        dialogs.AnswerQuestion(k.answer);
        editor->OnClicked(*c().btnChooseCatalog);
        EXPECT_EQ(editor->catalog_status(), 5);
        c().aSave->action->Execute();
        // One call for the chooser and one for the question; the index below relies on this order.
        ASSERT_EQ(dialogs.calls().size(), 2u);
        EXPECT_EQ(dialogs.calls()[1].text, "V6: " + folder + "old_V6.db\n" + app::LangText("catalog.migration.conflict"));
        EXPECT_EQ(stores, k.saved ? 1 : 0);
        if (k.saved) {
            EXPECT_EQ(stored.Path_DB, folder);
            EXPECT_EQ(stored.SPR, k.used);
            EXPECT_EQ(catalog::IsV6Catalog(folder + k.used), 6);
        }
        // Cancel stores nothing and leaves the form open, so no close is recorded.
        EXPECT_EQ(closed.size(), k.saved ? 1u : 0u);
    }
}

}  // namespace
}  // namespace korv::ui
