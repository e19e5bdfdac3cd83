// The catalog commands of the main window's second ribbon page pressed on
// the real ribbon under X, with scripted dialogs, on a fixture catalog read
// back through SQLite itself.

#include <gtest/gtest.h>

#include "catalog/catalog_check.h"
#include "catalog/catalog_db.h"
#include "catalog/gtk/passport_form_window.h"
#include "catalog/gtk/catalog_form_window.h"
#include "forms/form_window_support.h"
#include "mainwindow/core/task_fixtures.h"
#include "model/units.h"
#include "support/sqlite_fixture.h"
#include "window_fixture.h"

namespace korv::mainwindow {
namespace {

// Fixture for the catalog page: a prepared catalog with two conductors, one shield wire and one
// cable, opened in the real main window. Its global state, the not-prepared flag and the voltage
// classes, is put back after each test.
class CatalogMenuTest : public test::RealMainWindow {
protected:
    void SetUp() override {
        RealMainWindow::SetUp();
        catalog::CatalogNotPrepared = false;
        // The voltage class table is shared by the whole process, and the page has a command that
        // opens its catalog. The copy keeps one test's table from reaching the next.
        saved_classes = model::VoltageClasses();
        path = dir / "Data/Catalog.db";
        catalog::CreateEmptyCatalog(path);
        catalog::FinishV6Catalog(path);
        // Two conductors and a shield wire (typewire 0 and 1) and a cable.
        korv::test::MakeDb(path,
                           "INSERT INTO Conductor (Title, typewire) VALUES ('AC 240/32', 0), ('AC 70/11', 0), "
                           "('GTK20', 1);"
                           "INSERT INTO Cable (Title) VALUES ('APvPu 1x240');");
        app::Config().Path_DB = dir / "Data/";
        app::Config().SPR = "Catalog.db";
        Open(test::NewTask());
    }
    void TearDown() override {
        // One test sets this flag; left on, it would make catalog commands refuse in later tests.
        catalog::CatalogNotPrepared = false;
        RealMainWindow::TearDown();
        // Restored last, so that anything the base's teardown does to the table is undone as well.
        model::VoltageClasses() = saved_classes;
    }
    // One value read by SQLite itself, without the line end it prints.
    std::string Value(const std::string& sql) {
        // A count of two arrives as "2" plus a line end and leaves as "2", so the tests can
        // compare plain text.
        std::string v = korv::test::Query(path, sql);
        while (!v.empty() && (v.back() == '\n' || v.back() == '\r')) v.pop_back();
        return v;
    }
    // Conductors and shield wires share one table and differ only in typewire: on the fresh
    // fixture Wires(0) is "2" and Wires(1) is "1".
    std::string Wires(int typewire) {
        return Value("SELECT count(*) FROM Conductor WHERE typewire = " + std::to_string(typewire));
    }

    std::string path;
    model::struct_varU saved_classes;
};

// Every command of the page, as the ribbon shows it.
const char* const kCatalogActions[] = {
    "aDbTowers",        "aDbConductors",      "aDbShield",       "aDbInsulators",      "aDbCables",
    "aDbTAT",           "aDBReactors",        "aDbSoils",        "aDbVoltages",        "aDbZOLMW",
    "aDbDEVUD",         "aDbKORV120",         "aDbEraseTowers",  "aDbEraseConductors", "aDbEraseShields",
    "aDbEraseInsulators", "aDbEraseCables",   "aDbEraseTAT",     "aDbEraseReactors",   "aDbVacuum",
};

TEST_F(CatalogMenuTest, AnUnpreparedCatalogShowsWhyAndOpensNothing) {
    catalog::CatalogNotPrepared = true;
    // Starts as saved, so a command that marked the task as changed would show in the last check.
    task.General.TaskSaved = true;
    // The whole file is compared byte for byte, which also catches a write that leaves every row
    // the same.
    const std::string before = korv::test::ReadFile(path);
    for (const char* action : kCatalogActions) {
        dialogs.Clear();
        // The erase commands ask first; the path is refused after a Yes.
        dialogs.AnswerQuestion(ui::MessageResult::Yes);
        Click(action);
        ASSERT_FALSE(dialogs.Messages().empty()) << action;
        // The last message is the one compared, so an earlier message from the same command would
        // not fail the test.
        EXPECT_EQ(dialogs.Messages().back(), "The selected catalog was not prepared. Select a valid V6 catalog.")
            << action;
        EXPECT_EQ(OtherWindowsShown(), 0) << action;
    }
    EXPECT_EQ(korv::test::ReadFile(path), before);
    EXPECT_TRUE(task.General.TaskSaved) << "catalog commands leave the task alone";
}

// The cable, transformer and reactor commands open their catalog windows
// over the main window, in browse mode, on the configured catalog.
TEST_F(CatalogMenuTest, PassportCatalogsOpenOverTheMainWindow) {
    // rows is the number of data rows expected: the fixture stores one cable and no transformer or
    // reactor.
    struct Case {
        const char* action;
        const char* form;
        int rows;
    };
    const Case cases[] = {{"aDbCables", "FCable_new", 1}, {"aDbTAT", "FTAT", 0}, {"aDBReactors", "FReac_New", 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.action);
        dialogs.Clear();
        bool seen = false;
        // Click stays inside the catalog's modal loop until the window closes, so the checks have
        // to run from a timer in that loop. It polls every 50 ms and keeps going until
        // disconnected.
        auto watch = Glib::signal_timeout().connect(
            [&] {
                for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
                    auto* catalog = dynamic_cast<catalog_gtk::PassportFormWindow*>(w);
                    // The main window is a toplevel too, and the timer can fire again while a
                    // catalog is closing. Skipping these keeps the checks to a catalog that is
                    // really on screen.
                    if (!catalog || !catalog->get_mapped() || catalog->closing()) continue;
                    seen = true;
                    EXPECT_EQ(catalog->form().Name(), k.form);
                    EXPECT_EQ(catalog->get_transient_for(), window.get());
                    EXPECT_EQ(catalog->form().GridRowCount(), k.rows);
                    EXPECT_FALSE(catalog->WidgetOf("btnSelect").get_visible()) << "browse mode";
                    if (k.rows > 0) {
                        // Row 0 is the first data row here, as GridRowCount leaves the header out:
                        // one cable gives a count of 1.
                        EXPECT_EQ(catalog->form().GridCellText(0, 1), "APvPu 1x240");
                    }
                    dynamic_cast<Gtk::Button&>(catalog->WidgetOf("btnClose")).clicked();
                }
                return true;
            },
            50);
        // A way out if the watcher never closes the window: after 20 seconds the test fails and
        // the catalogs are cancelled, so that Click can return instead of hanging. Returning false
        // makes it fire once.
        auto limit = Glib::signal_timeout().connect(
            [&] {
                ADD_FAILURE() << "no catalog window closed";
                for (Gtk::Window* w : Gtk::Window::list_toplevels())
                    if (auto* catalog = dynamic_cast<catalog_gtk::PassportFormWindow*>(w))
                        catalog->Close(gtk::ModalResult::Cancel);
                return false;
            },
            20000);
        Click(k.action);
        // Both timers go before the iteration ends, because the watcher holds references to seen
        // and k, which die with it.
        watch.disconnect();
        limit.disconnect();
        // Without this, a command that opened nothing would pass, since the checks in the watcher
        // would never have run.
        EXPECT_TRUE(seen);
        EXPECT_TRUE(dialogs.calls().empty());
        EXPECT_EQ(OtherWindowsShown(), 0);
    }
}

// The catalogs edited in the grid and the tower catalog open their windows
// on the configured catalog, modally over the main window.
TEST_F(CatalogMenuTest, TheGridCatalogsAndTheTowerCatalogOpenTheirWindows) {
    struct Case {
        const char* action;
        const char* title;
        int rows;  // the fixture's rows of that catalog; -1: not counted
    };
    // The window captions of russian.ini, the main window's language here.
    const Case cases[] = {{"aDbConductors", "Справочник проводов", 2},
                          {"aDbShield", "Справочник грозотросов", 1},
                          {"aDbInsulators", "Справочник изоляторов", 0},
                          {"aDbSoils", "Справочник грунтов", -1},
                          {"aDbVoltages", "Справочник классов напряжения", -1},
                          {"aDbTowers", "Справочник опор", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        dialogs.Clear();
        // The window is found by its caption, so the titles must match the interface language
        // exactly.
        const bool shown = korv::test::RunWhenShown<gtk::FormWindow>(
            c.title,
            [&](gtk::FormWindow& w) {
                EXPECT_TRUE(w.get_modal());
                EXPECT_EQ(w.get_transient_for(), window.get());
                if (c.rows >= 0) {
                    // Only counted cases are cast; a window of another type would throw here and
                    // fail the test.
                    auto& catalog = dynamic_cast<catalog_gtk::CatalogFormWindow&>(w);
                    // The core's row count includes the header row, so two conductors give 3 and
                    // the empty insulator catalog gives 1.
                    EXPECT_EQ(catalog.grid().core().row_count(), c.rows + 1);
                }
                // Closes the window the way its title bar button would, which ends the modal loop.
                korv::test::SendDelete(w);
            },
            [&] { Click(c.action); });
        EXPECT_TRUE(shown);
        EXPECT_TRUE(dialogs.calls().empty());
        EXPECT_EQ(OtherWindowsShown(), 0);
    }
}

// The steps build on one another: No must leave the shield wire in place for the Yes that follows,
// and the cable erased last must have survived the erasing of the shields.
TEST_F(CatalogMenuTest, ErasingAsksFirstAndEmptiesOnlyThatWireKind) {
    dialogs.AnswerQuestion(ui::MessageResult::No);
    Click("aDbEraseShields");
    // Stops the test here if nothing was asked, since the next lines index the first call.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, ui::ScriptedDialogs::Call::Question);
    EXPECT_EQ(dialogs.calls()[0].text, "Удалить ВСЕ данные? Нажмите «Да».");
    EXPECT_EQ(dialogs.calls()[0].caption, "Внимание");
    EXPECT_EQ(Wires(1), "1") << "No keeps everything";

    dialogs.Clear();
    dialogs.AnswerQuestion(ui::MessageResult::Yes);
    Click("aDbEraseShields");
    EXPECT_EQ(Wires(1), "0");
    EXPECT_EQ(Wires(0), "2") << "conductors stay";
    EXPECT_EQ(Value("SELECT count(*) FROM Cable"), "1");
    // Messages() does not count the question itself, so empty means the erasure ended without a
    // further message.
    EXPECT_TRUE(dialogs.Messages().empty());

    dialogs.Clear();
    dialogs.AnswerQuestion(ui::MessageResult::Yes);
    Click("aDbEraseCables");
    EXPECT_EQ(Value("SELECT count(*) FROM Cable"), "0");
    EXPECT_EQ(Wires(0), "2");
}

TEST_F(CatalogMenuTest, CompactingShowsItsCompletion) {
    Click("aDbVacuum");
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0], "Сжатие файла базы данных завершено.");
    EXPECT_EQ(Value("PRAGMA integrity_check"), "ok");
    // Compacting rewrites the file, so the rows are counted again to show that none were lost.
    EXPECT_EQ(Wires(0), "2");
}

}  // namespace
}  // namespace korv::mainwindow
