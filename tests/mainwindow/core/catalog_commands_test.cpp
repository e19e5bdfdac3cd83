/*
 * Runs the catalog menu actions by name through a real main window core, against a small SQLite
 * catalog built in a temporary folder for each test. The bound CatalogCommands answer each action
 * by calling a hook, which appends a line to a shared list, or by working on the file, which the
 * tests then query directly. Scripted dialogs supply the answers and keep the messages. The
 * catalog flag, the configuration and the voltage classes are process-wide, so set-up saves or
 * resets them and tear-down puts them back.
 */
#include "drawing/recording_canvas.h"
#include "mainwindow/core/catalog_commands.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/settings.h"
#include "app/ui/fake_texts.h"
#include "base/errors.h"
#include "catalog/catalog_check.h"
#include "mainwindow/core/main_window_core.h"
#include "mainwindow/core/task_fixtures.h"
#include "model/units.h"
#include "support/sqlite_fixture.h"
#include "support/test_support.h"

namespace korv::mainwindow {
namespace {

const char* kNotPrepared = "The selected catalog was not prepared. Select a valid V6 catalog.";

class CatalogCommandsTest : public ::testing::Test {
protected:
    // The window is built from the members declared above it, so they have to stay declared before
    // it.
    CatalogCommandsTest() : window(task, config, dialogs, launcher, texts, metrics, services) {}

    // The two globals are saved before anything changes them. The catalog file, the configured
    // path and the task all have to be in place before FormCreate, and the commands are bound to
    // the window after that.
    void SetUp() override {
        saved_config_ = app::Config();
        saved_classes_ = model::VoltageClasses();
        catalog::CatalogNotPrepared = false;
        path = dir / "Catalog.db";
        catalog::CreateEmptyCatalog(path);
        catalog::FinishV6Catalog(path);
        // Two conductors and one shield wire (typewire 0 and 1), one cable, one voltage class.
        korv::test::MakeDb(path,
                           "INSERT INTO Conductor (Title, typewire) VALUES ('AC 240/32', 0), ('AC 70/11', 0), "
                           "('GTK20', 1);"
                           "INSERT INTO Cable (Title) VALUES ('APvPu 1x240');"
                           "DELETE FROM Voltage; INSERT INTO Voltage (Tag, U, Hmin) VALUES (1, 110, 6), (2, 220, 7);");
        app::Config().Path_DB = dir.path();
        app::Config().SPR = "catalog.DB";  // found whatever the letter case
        texts.builtin["MESSAGES.sattention"] = "Attention";
        texts.builtin["MESSAGES.sdelall"] = "Delete ALL data? Click Yes.";
        texts.builtin["MESSAGES.s2022_6"] = "Database file compaction completed.";
        task = mainwindow::test::NewTask();
        window.FormCreate();
        commands = std::make_unique<CatalogCommands>(dialogs, texts, Hooks());
        commands->Bind(window);
    }
    void TearDown() override {
        catalog::CatalogNotPrepared = false;
        app::Config() = saved_config_;
        model::VoltageClasses() = saved_classes_;
    }

    // Each hook writes one line: a word for its kind, the enum value where there is one, and the
    // path it received. The voltage form also changes Hmin of the 220 class from 7 to 8, so a test
    // can tell whether the classes were read before or after the form ran.
    CatalogFormHooks Hooks() {
        CatalogFormHooks h;
        h.catalog_form = [this](CatalogFormKind kind, const std::string& p) {
            opened.push_back("form " + std::to_string(static_cast<int>(kind)) + " " + p);
            if (kind == CatalogFormKind::Voltages)
                korv::test::MakeDb(path, "UPDATE Voltage SET Hmin = 8 WHERE U = 220;");  // the user's edit
        };
        h.import_database = [this](const std::string& p) { opened.push_back("korv " + p); };
        h.import_sibling = [this](SiblingCatalogSource s, const std::string& p) {
            opened.push_back("sibling " + std::to_string(static_cast<int>(s)) + " " + p);
        };
        return h;
    }

    // The condition is pasted into the SQL as it stands, so "1" counts the whole table. The result
    // is query text ending in a newline: the seeded table gives "3\n".
    std::string Count(const std::string& where) {
        return korv::test::Query(path, "SELECT count(*) FROM Conductor WHERE " + where);
    }

    korv::test::TempDir dir;
    std::string path;
    model::struct_Task task;
    app::struct_varConfig config;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    korv::test::FakeTexts texts;
    drawing::FixedTextMetrics metrics;
    MainWindowServices services;
    MainWindowCore window;
    std::unique_ptr<CatalogCommands> commands;
    std::vector<std::string> opened;

private:
    app::struct_varConfig saved_config_;
    model::struct_varU saved_classes_;
};

// The digits are the enum values cast to int, so this table also pins the order of CatalogFormKind
// and SiblingCatalogSource; inserting a value in the middle shifts the expected numbers.
TEST_F(CatalogCommandsTest, ActionsOpenTheirFormsOnTheConfiguredCatalog) {
    const std::pair<const char*, std::string> cases[] = {
        {"aDbTowers", "form 0"}, {"aDbConductors", "form 1"}, {"aDbShield", "form 2"},
        {"aDbInsulators", "form 3"}, {"aDbCables", "form 4"}, {"aDbTAT", "form 5"},
        {"aDBReactors", "form 6"}, {"aDbSoils", "form 7"}, {"aDbVoltages", "form 8"},
        {"aDbZOLMW", "sibling 0"}, {"aDbDEVUD", "sibling 1"}, {"aDbKORV120", "korv"},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        opened.clear();
        window.action(name).Execute();
        ASSERT_EQ(opened.size(), 1u);
        // The configuration says "catalog.DB" while the file is "Catalog.db", so equality here
        // also shows that the hook gets the name as it is spelled on disk.
        EXPECT_EQ(opened[0], expected + " " + path);
        EXPECT_TRUE(dialogs.calls().empty());
    }
}

TEST_F(CatalogCommandsTest, UnpreparedCatalogOpensNothing) {
    catalog::CatalogNotPrepared = true;
    for (const char* name : {"aDbTowers", "aDbCables", "aDbVoltages", "aDbZOLMW", "aDbKORV120", "aDbVacuum"}) {
        SCOPED_TRACE(name);
        // Without this the messages of earlier actions would pile up and the one-message
        // comparison would fail from the second name on.
        dialogs.Clear();
        window.action(name).Execute();
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{kNotPrepared});
    }
    // Erasing asks first; Yes then meets the same refusal and nothing is deleted.
    dialogs.Clear();
    dialogs.AnswerQuestion(ui::MessageResult::Yes);
    window.action("aDbEraseConductors").Execute();
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{kNotPrepared});
    EXPECT_EQ(Count("1"), "3\n");
}

// Conductors and shield wires share one table and differ only in typewire, so each erase must
// filter on it. From two conductors and one shield, erasing shields leaves 2 and 0, erasing
// conductors leaves 0 and 1.
TEST_F(CatalogCommandsTest, ErasingOneWireKindKeepsTheOther) {
    struct Case {
        const char* action;
        std::string conductors, shields;
    };
    const Case cases[] = {{"aDbEraseShields", "2\n", "0\n"}, {"aDbEraseConductors", "0\n", "1\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // The previous case has deleted rows, so every case starts from the same three.
        korv::test::MakeDb(path, "DELETE FROM Conductor; INSERT INTO Conductor (Title, typewire) VALUES "
                                 "('AC 240/32', 0), ('AC 70/11', 0), ('GTK20', 1);");
        dialogs.Clear();
        dialogs.AnswerQuestion(ui::MessageResult::Yes);
        window.action(c.action).Execute();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, "Delete ALL data? Click Yes.");
        EXPECT_EQ(dialogs.calls()[0].caption, "Attention");
        EXPECT_EQ(dialogs.calls()[0].buttons, ui::MessageButtons::YesNo);
        EXPECT_EQ(Count("typewire = 0"), c.conductors);
        EXPECT_EQ(Count("typewire = 1"), c.shields);
        EXPECT_EQ(korv::test::Query(path, "SELECT count(*) FROM Cable"), "1\n");
    }
}

TEST_F(CatalogCommandsTest, NoToTheEraseQuestionOpensNoDatabase) {
    // A path function that would fail shows whether the catalog was asked for.
    int asked = 0;
    // This second instance has no hooks and takes its path from the lambda, not from the
    // configuration, which lets the test count how often the path is requested.
    CatalogCommands probe(dialogs, texts, {}, [&]() -> std::string {
        ++asked;
        return path;
    });
    for (auto answer : {ui::MessageResult::No, ui::MessageResult::Cancel}) {
        dialogs.Clear();
        dialogs.AnswerQuestion(answer);
        probe.EraseCatalogTable(ErasableCatalog::Cables);
        // The question comes before the path lookup, and Cancel is treated like No.
        EXPECT_EQ(asked, 0);
    }
    EXPECT_EQ(korv::test::Query(path, "SELECT count(*) FROM Cable"), "1\n");
}

TEST_F(CatalogCommandsTest, VacuumShowsItsCompletionOrAClearBusyMessage) {
    window.action("aDbVacuum").Execute();
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Database file compaction completed."});
    EXPECT_EQ(korv::test::Query(path, "PRAGMA integrity_check"), "ok\n");
    EXPECT_EQ(Count("1"), "3\n");

    // Another program reading the file keeps VACUUM from taking it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // In SQLite a plain BEGIN takes no lock; the SELECT starts the read, and the open transaction
    // then holds it until COMMIT.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN; SELECT count(*) FROM Conductor;", nullptr, nullptr, nullptr), SQLITE_OK);
    dialogs.Clear();
    window.action("aDbVacuum").Execute();
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{kCatalogBusyMessage});
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(CatalogCommandsTest, VoltageClassesAreReloadedAfterTheVoltageForm) {
    // Emptied first, so that whatever is found afterwards was loaded by the action itself.
    model::VoltageClasses().Items.clear();
    window.action("aDbVoltages").Execute();
    const auto& items = model::VoltageClasses().Items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].U, 110);
    EXPECT_EQ(items[1].U, 220);
    // The seed value is 7, and 8 is written while the form hook runs, so a reload done before the
    // form would fail here.
    EXPECT_EQ(items[1].Hmin, 8) << "the edit made in the form";
}

}  // namespace
}  // namespace korv::mainwindow
