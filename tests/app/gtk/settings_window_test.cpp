/*
 * Runs the settings form modally against a temporary base folder and checks what reaches the
 * screen, the configuration in memory and the settings file. Open builds the editor over the
 * global configuration and then the window over the editor; Run plays a script from inside the
 * modal loop, which must end by closing the form. File dialogs and questions get their answers
 * from a queue filled beforehand, and the web request is answered by a lambda. Most checks come in
 * pairs: what the form shows while open, and what is left in memory and on disk after it closes.
 */
#include "app/gtk/settings_window.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "app/languages.h"
#include "app/paths.h"
#include "app/settings.h"
#include "base/errors.h"
#include "base/files.h"
#include "catalog/catalog_check.h"
#include "catalog/fixtures.h"
#include "gui_support.h"

namespace korv::gtk {
namespace {

// The settings form over a fresh base folder with a V6 catalog in
// Data/, in Russian, with scripted dialogs and a stand-in for the web
// service.
class SettingsForm : public testing::Test {
protected:
    // The base folder comes first because the default folders lie under it: the Tasks edit is
    // later expected to show dir/Tasks/. The snapshot in before is taken last, so it includes the
    // Russian language and the state after the catalog was created.
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        for (const char* sub : {"Data", "Tasks", "Library", "Results", "Export", "Other"}) test::MakeDirs(dir / sub);
        app::SetDefaultConfig(app::Config());
        app::Config().LanguageFile = "Russian.ini";
        app::Config().Language = "Русский";
        app::SetInterfaceLanguage(dir.path(), "Russian.ini");
        catalog::CreateDefaultCatalog(app::Config());
        before = app::ConfigJsonText(app::Config());
    }
    // The window was built on a reference to the editor, so it must go first. The interface
    // language is global to the process and would otherwise carry over into the next test.
    void TearDown() override {
        window.reset();
        editor.reset();
        app::SetInterfaceLanguage(dir.path(), "English.ini");
    }
    std::string ConfigPath() const { return dir / app::kConfigFileName; }

    void Open() {
        // The web lambda reads api_reply and api_ok at the moment of the call, so a test can
        // change the answer between two clicks. The last callback counts language switches
        // reported to the outside.
        ui::SettingsServices services{dialogs, launcher,
                                      [this](const std::string& url, std::string& reply) {
                                          api_urls.push_back(url);
                                          reply = api_reply;
                                          return api_ok;
                                      },
                                      {}, [this] { ++switches; }};
        // Assigning here destroys the editor of an earlier Open. A test that opens the form twice
        // must therefore reset window first, or the old window would be left with a dangling
        // reference.
        editor = std::make_unique<ui::SettingsEditor>(app::Config(), services);
        editor->Show();
        window = std::make_unique<SettingsWindow>(*editor, dialogs);
    }
    // Runs the form modally; script acts once it is on screen. A form still
    // open long after is closed and fails the test.
    ModalResult Run(std::function<void()> script) {
        // ShowModal blocks, so the script has to start from a timer inside its loop. Returning
        // true polls again after 20 ms while the window is not mapped; returning false removes the
        // timer, so the script runs once.
        auto start = Glib::signal_timeout().connect(
            [this, script] {
                if (!window->get_mapped()) return true;
                test::WaitForFrame(*window);
                script();
                return false;
            },
            20);
        // A script that forgets to close the form, or a close that is refused, would hang the
        // whole test run; after 20 seconds this records a failure and forces the close.
        auto limit = Glib::signal_timeout().connect(
            [this] {
                ADD_FAILURE() << "the form did not close";
                window->Close(ModalResult::None);
                return false;
            },
            20000);
        ModalResult r = window->ShowModal(nullptr);
        // Whichever timer has not fired yet must go: it captures this and would act on the window
        // of a later Run, or on none at all.
        start.disconnect();
        limit.disconnect();
        return r;
    }
    const ui::SettingsComponents& c() const { return editor->components(); }
    FormView& view() { return window->view(); }
    // The button state is recomputed by the updater, not by the edit itself, so it is poked and
    // the loop pumped before the state is read.
    bool SaveEnabled() {
        window->updater().Poke();
        test::Pump();
        return view().widget(c().BitBtn1).get_sensitive();
    }
    // Replaces the whole text in one step instead of sending keys, so no half-typed value such as
    // "17." is seen on the way.
    void Type(const ui::Handle<ui::ComponentKind::NumberBox>& box, const std::string& text) {
        view().widget(box).set_text(text);
        test::Pump();
    }
    void Click(const ui::Handle<ui::ComponentKind::BitBtn>& b) { view().widget(b).clicked(); }

    test::TempDir dir;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    std::unique_ptr<ui::SettingsEditor> editor;
    std::unique_ptr<SettingsWindow> window;
    // JSON text of the configuration as SetUp left it; comparing against it detects a change in
    // any setting that the text contains.
    std::string before;
    std::vector<std::string> api_urls;
    std::string api_reply = "{\n  \"status\": \"ok\"\n}";
    bool api_ok = true;
    int switches = 0;
};

TEST_F(SettingsForm, OpenAndCloseWithoutAChangeWritesNothing) {
    struct Case {
        const char* name;
        bool file;
    };
    // Both cases share one fixture, and the one without a file has to come first, because the
    // second case leaves its file in the folder.
    for (const Case& k : {Case{"no settings file", false}, Case{"a settings file", true}}) {
        SCOPED_TRACE(k.name);
        std::string text;
        if (k.file) {
            app::SaveConfigJson(ConfigPath(), app::Config());
            text = test::ReadFile(ConfigPath());
        }
        Open();
        // Closing through the window manager must give the same result as the Cancel button when
        // nothing was changed.
        EXPECT_EQ(Run([this] { test::SendDelete(*window); }), ModalResult::Cancel);
        EXPECT_TRUE(dialogs.calls().empty()) << "nothing asked";
        EXPECT_FALSE(editor->saved());
        EXPECT_EQ(app::ConfigJsonText(app::Config()), before);
        EXPECT_EQ(base::FileExists(ConfigPath()), k.file);
        if (k.file) {
            EXPECT_EQ(test::ReadFile(ConfigPath()), text);
        }
        // Needed before the next Open, which replaces the editor this window refers to.
        window.reset();
    }
}

TEST_F(SettingsForm, ShowsTheSettingsAndTheCatalog) {
    Open();
    Run([this] {
        EXPECT_EQ(view().widget(c().Cu).get_text(), "17.241");
        EXPECT_EQ(view().widget(c().Step).get_text(), "10");
        EXPECT_EQ(view().widget(c().Language).get_active_text(), "Русский");
        EXPECT_EQ(view().widget(c().Path_DB).get_text(), "MESDUN_DB_RUS.DB");
        EXPECT_EQ(view().widget(c().Label10).get_text(), app::LangText("config.catalog_connected"));
        EXPECT_EQ(view().widget(c().lblCatalogVersion).get_text(), app::LangText("config.catalog_version") + ": V6");
        EXPECT_EQ(view().widget(c().folders[0]).get_text(), dir / "Tasks/");
        EXPECT_EQ(view().widget(c().lblCu).get_text(), "Медь");
        EXPECT_FALSE(SaveEnabled()) << "nothing changed yet";
        EXPECT_TRUE(view().widget(c().btnAdvanced).get_sensitive()) << "the API group can be reached";
        test::SaveWindowShot(*window, "settings_form_ru");
        Click(c().BitBtn2);
    });
}

TEST_F(SettingsForm, ALetterInCopperDisablesSave) {
    Open();
    Run([this] {
        struct Case {
            const char* text;
            bool save;
        };
        // The texts go into the same box one after another, so the cases also show that Save
        // recovers after a bad entry. "1a" does not parse, 0 and -3 parse but are not positive,
        // and in "17,25" the comma is taken as a decimal sign.
        const Case cases[] = {{"17.5", true}, {"1a", false}, {"0", false}, {"-3", false}, {"17,25", true},
                              {"17.241", false}};  // back to the value shown: nothing changed
        for (const Case& k : cases) {
            SCOPED_TRACE(k.text);
            Type(c().Cu, k.text);
            EXPECT_EQ(SaveEnabled(), k.save);
        }
        Click(c().BitBtn2);
    });
    EXPECT_TRUE(dialogs.calls().empty()) << "Cancel drops the changes without a question";
    EXPECT_EQ(app::ConfigJsonText(app::Config()), before);
}

TEST_F(SettingsForm, ALanguageSwitchShowsAtOnceAndCancelSwitchesBack) {
    Open();
    Run([this] {
        const auto& items = c().Language->Items();
        // The position is looked up by name, so the test does not depend on the order of the
        // languages in the list.
        const auto english = std::find(items.begin(), items.end(), "English") - items.begin();
        view().widget(c().Language).set_active(static_cast<int>(english));
        test::Pump();
        EXPECT_EQ(app::GetLanguageFileName(), "English.ini");
        EXPECT_EQ(switches, 1) << "the main window was told";
        EXPECT_EQ(view().widget(c().lblCu).get_text(), "Copper");
        EXPECT_EQ(window->get_title(), "Settings");
        EXPECT_EQ(view().widget(c().btnAdvanced).get_label(), "Advanced settings");
        EXPECT_EQ(view().widget(c().Language).get_active_text(), "English") << "the language list is not translated";
        EXPECT_TRUE(SaveEnabled());
        test::SaveWindowShot(*window, "settings_form_switched_to_en");
        Click(c().BitBtn2);
    });
    EXPECT_EQ(app::GetLanguageFileName(), "Russian.ini");
    // Cancel is reported as a second switch; otherwise the main window would stay in English after
    // the language went back to Russian.
    EXPECT_EQ(switches, 2);
    // The window is closed but the editor still exists, so this checks that the captions behind
    // the widgets were switched back too.
    EXPECT_EQ(c().lblCu->Caption(), "Медь");
    EXPECT_FALSE(base::FileExists(ConfigPath()));
}

TEST_F(SettingsForm, SavingKeepsTheChosenLanguage) {
    Open();
    EXPECT_EQ(Run([this] {
                  const auto& items = c().Language->Items();
                  view().widget(c().Language).set_active(
                      static_cast<int>(std::find(items.begin(), items.end(), "English") - items.begin()));
                  test::Pump();
                  Click(c().BitBtn1);
              }),
              ModalResult::Ok);
    EXPECT_EQ(app::GetLanguageFileName(), "English.ini");
    EXPECT_EQ(app::Config().LanguageFile, "English.ini");
    EXPECT_EQ(app::Config().Language, "English");
    // Reading the file into a separate structure shows that the choice reached the disk and not
    // just the global configuration.
    app::struct_varConfig reread;
    app::LoadConfigJson(ConfigPath(), reread);
    EXPECT_EQ(reread.LanguageFile, "English.ini");
}

TEST_F(SettingsForm, AMissingCatalogIsCreatedOnSaveAndTheFileKeepsModeSixHundred) {
    const std::string chosen = dir / "Data/new_catalog";  // the extension is added
    // Answers are queued before the form opens; the file dialog takes this one when the button is
    // clicked.
    dialogs.AnswerPath(chosen);
    Open();
    EXPECT_EQ(Run([this] {
                  view().widget(c().btnChooseCatalog).clicked();
                  test::Pump();
                  EXPECT_EQ(view().widget(c().Label10).get_text(), app::LangText("config.catalog_new"));
                  EXPECT_EQ(view().widget(c().Path_DB).get_text(), "new_catalog.db");
                  EXPECT_TRUE(SaveEnabled());
                  Click(c().BitBtn1);
              }),
              ModalResult::Ok);
    ASSERT_FALSE(dialogs.calls().empty());
    const auto& call = dialogs.calls()[0];
    EXPECT_EQ(call.kind, ui::ScriptedDialogs::Call::Save) << "a name that does not exist yet can be given";
    // No overwrite question, since pointing at an existing catalog selects it rather than
    // replacing it.
    EXPECT_FALSE(call.file.confirm_overwrite);
    EXPECT_EQ(call.text, app::LangText("main.catalog_title"));
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
    const std::string created = dir / "Data/new_catalog.db";
    ASSERT_TRUE(base::FileExists(created));
    // The function returns a generation number, not a yes or no, hence the comparison with 6.
    EXPECT_EQ(catalog::IsV6Catalog(created), 6);
    EXPECT_EQ(app::Config().Path_DB + app::Config().SPR, created);
    app::struct_varConfig reread;
    app::LoadConfigJson(ConfigPath(), reread);
    EXPECT_EQ(reread.SPR, "new_catalog.db");
    struct stat st{};
    ASSERT_EQ(stat(ConfigPath().c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: 0600 lets only the owner read
    // and write.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the file holds the API key";
}

TEST_F(SettingsForm, TheConflictsCancelSavesNothing) {
    const std::string old = dir / "Other/old.db";
    test::MakeDb(old, test::Gen5Schema() + test::LegacyRows());
    // An earlier conversion left its copy beside it.
    const std::string copy = catalog::EnsureV6Catalog(old, false, {});
    // The conversion must have produced a separate file, or the save below would meet no conflict
    // and ask no question.
    ASSERT_NE(copy, old);
    dialogs.AnswerPath(old);
    dialogs.AnswerQuestion(ui::MessageResult::Cancel);
    Open();
    Run([&] {
        view().widget(c().btnChooseCatalog).clicked();
        test::Pump();
        EXPECT_EQ(view().widget(c().Label10).get_text(), app::LangText("config.catalog_migrate"));
        EXPECT_EQ(view().widget(c().lblCatalogVersion).get_text(), app::LangText("config.catalog_version") + ": V5");
        Click(c().BitBtn1);
        test::Pump();
        EXPECT_FALSE(window->closing()) << "nothing saved, the form stays open";
        Click(c().BitBtn2);
    });
    // Call 0 is the file dialog and call 1 the conflict question; the final Cancel button adds
    // none.
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].kind, ui::ScriptedDialogs::Call::Question);
    EXPECT_EQ(dialogs.calls()[1].buttons, ui::MessageButtons::YesNoCancel);
    EXPECT_EQ(dialogs.calls()[1].text, "V6: " + copy + "\n" + app::LangText("catalog.migration.conflict"));
    EXPECT_FALSE(base::FileExists(ConfigPath()));
    // The form already displayed the other catalog, yet the choice stays in the editor until a
    // save succeeds.
    EXPECT_EQ(app::ConfigJsonText(app::Config()), before);
    EXPECT_FALSE(editor->saved());
}

TEST_F(SettingsForm, AStepWrittenAsADecimalIsRefusedOnSave) {
    Open();
    Run([this] {
        Type(c().Kep, "0.9");
        // The refusal concerns the way the number is written: "10.0" reads as 10, which lies
        // within 1–50, so the button is enabled, and only the check during the save rejects it.
        Type(c().Step, "10.0");
        EXPECT_TRUE(SaveEnabled()) << "the box reads the value 10";
        Click(c().BitBtn1);
        test::Pump();
        EXPECT_FALSE(window->closing());
        // The focus goes to the box at fault, so the user lands where the correction is needed.
        EXPECT_TRUE(view().widget(c().Step).has_focus());
        Click(c().BitBtn2);
    });
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{c().lblStep->Caption() + " (1–50)"}));
    EXPECT_FALSE(base::FileExists(ConfigPath()));
}

TEST_F(SettingsForm, CloseWithChangesAsksAndOnlyYesSaves) {
    struct Case {
        ui::MessageResult answer;
        bool closes;
        bool saved;
    };
    // The order matters: Yes writes the file and stores 0.85, so it must be last for the other two
    // to find no file and Ket still at 0.9.
    for (const Case& k : {Case{ui::MessageResult::Cancel, false, false}, Case{ui::MessageResult::No, true, false},
                          Case{ui::MessageResult::Yes, true, true}}) {
        SCOPED_TRACE(static_cast<int>(k.answer));
        // Calls recorded by the previous case would otherwise be mistaken for the question of this
        // one.
        dialogs.Clear();
        dialogs.AnswerQuestion(k.answer);
        Open();
        Run([&] {
            Type(c().Ket, "0.85");
            test::SendDelete(*window);
            test::Pump();
            EXPECT_EQ(window->closing(), k.closes);
            // After the answer Cancel the form is still open, and Run returns only when it closes;
            // the button drops the change without asking again.
            if (!window->closing()) Click(c().BitBtn2);
        });
        ASSERT_GE(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, app::Local().sSaveQuestion);
        EXPECT_EQ(base::FileExists(ConfigPath()), k.saved);
        EXPECT_EQ(app::Config().Ket, k.saved ? 0.85 : 0.9);
        window.reset();
    }
}

TEST_F(SettingsForm, FolderButtonsAndDefaultFolders) {
    dialogs.AnswerPath(dir / "Other");
    Open();
    Run([this] {
        auto& tasks = view().widget(c().folders[0]);
        // The click on the icon inside the edit is simulated on the underlying GTK object. The
        // event argument is null, so the handler can rely only on the icon position.
        g_signal_emit_by_name(tasks.gobj(), "icon-release", GTK_ENTRY_ICON_SECONDARY, nullptr);
        test::Pump();
        // The answer had no trailing slash; the form adds it, and the folder settings depend on
        // that form because file names are appended directly to them.
        EXPECT_EQ(tasks.get_text(), dir / "Other/");
        EXPECT_EQ(tasks.get_tooltip_text(), dir / "Other/");
        EXPECT_TRUE(SaveEnabled());
        Click(c().BitBtn4);  // default folders
        test::Pump();
        EXPECT_EQ(tasks.get_text(), dir / "Tasks/");
        EXPECT_EQ(view().widget(c().Path_DB).get_text(), "MESDUN_DB_RUS.DB") << "the catalog stays";
        EXPECT_FALSE(SaveEnabled()) << "everything as it was";
        Click(c().BitBtn2);
    });
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, ui::ScriptedDialogs::Call::Folder);
    EXPECT_EQ(dialogs.calls()[0].file.folder, dir / "Tasks/") << "the dialog starts in the edit's folder";
}

TEST_F(SettingsForm, TheAccessKeyStaysHiddenAndIsNeverSentOrShown) {
    // Set before Open, so that the form loads these values, and after the snapshot in SetUp, so
    // before does not match the configuration in this test.
    app::Config().API_URL = "https://api.example/v1";
    app::Config().API_KEY = "secret-key-123";
    Open();
    Run([this] {
        EXPECT_FALSE(view().widget(c().GroupBox2).get_visible());
        view().widget(c().btnAdvanced).clicked();
        test::Pump();
        EXPECT_TRUE(view().widget(c().GroupBox2).get_visible());
        auto& key = view().widget(c().API_KEY);
        EXPECT_EQ(key.get_text(), "secret-key-123");
        EXPECT_FALSE(key.get_visibility()) << "masked";
        test::SaveWindowShot(*window, "settings_form_advanced_ru");
        view().widget(c().chkShowKey).set_active(true);
        test::Pump();
        EXPECT_TRUE(key.get_visibility());
        view().widget(c().chkShowKey).set_active(false);
        test::Pump();
        EXPECT_FALSE(key.get_visibility());
        EXPECT_FALSE(SaveEnabled()) << "showing the key is no change";
        // Three requests with three outcomes: a short reply, a failure, and a reply of 10013
        // characters (10 before the run of letters, 10000 letters, 3 after).
        view().widget(c().BitBtn3).clicked();
        api_ok = false;
        api_reply = "HTTP 404";
        view().widget(c().BitBtn3).clicked();
        api_ok = true;
        api_reply = "{\n  \"x\": \"" + std::string(10000, 'a') + "\"\n}";
        view().widget(c().BitBtn3).clicked();
        Click(c().BitBtn2);
    });
    EXPECT_EQ(api_urls, (std::vector<std::string>(3, "https://api.example/v1")));
    const auto messages = dialogs.Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "{\n  \"status\": \"ok\"\n}");
    EXPECT_EQ(messages[1], app::LangText("config.api_failed") + "\nHTTP 404");
    // The cut leaves 4000 characters of the reply plus a notice naming both sizes, 4000 and 10013,
    // so the message stays under 4200 bytes.
    EXPECT_LT(messages[2].size(), 4200u) << "a long reply is cut to a readable size";
    EXPECT_NE(messages[2].find(app::LangFormat("config.api_reply_cut", {4000, static_cast<int>(api_reply.size())})),
              std::string::npos)
        << messages[2].substr(4000);
    for (auto& m : messages) EXPECT_EQ(m.find("secret-key-123"), std::string::npos);
}

// The file cannot be written (a folder holds its name): the action's guard
// shows why, the settings in memory stay as they were and the form stays
// open.
TEST_F(SettingsForm, AFailedWriteLeavesTheSettingsAsTheyWere) {
    // A folder in the place of the file makes the write fail even for root, whom permission bits
    // would not stop.
    test::MakeDirs(ConfigPath());
    Open();
    Run([this] {
        Type(c().Pb, "210");
        Click(c().BitBtn1);
        test::Pump();
        EXPECT_FALSE(window->closing());
        Click(c().BitBtn2);
    });
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_FALSE(dialogs.Messages()[0].empty());
    // The typed 210 must not remain in the configuration when the file could not be written, or
    // memory and disk would disagree.
    EXPECT_EQ(app::ConfigJsonText(app::Config()), before);
}

}  // namespace
}  // namespace korv::gtk
