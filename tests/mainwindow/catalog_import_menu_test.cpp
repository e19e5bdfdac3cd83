// The catalog page's three import commands pressed on the real main
// window's ribbon: each opens its import window modally over the main
// window on the configured catalog; a comparison and an import done there
// reach the catalog file, read back through SQLite itself.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "catalog/catalog_check.h"
#include "catalog/catalog_db.h"
#include "catalog/gtk/catalog_import_db_window.h"
#include "catalog/gtk/catalog_import_legacy_window.h"
#include "catalog/gtk/import_window_fixture.h"
#include "mainwindow/core/task_fixtures.h"
#include "support/sqlite_fixture.h"
#include "window_fixture.h"

namespace korv::mainwindow {
namespace {

// Fixture with two catalogs of one cable each: 'local' with U 10 in the configured file and
// 'received' with U 6 in the source. The title alone tells which file a row came from, so the
// tests can prove a transfer by reading the configured file.
class CatalogImportMenuTest : public test::RealMainWindow {
protected:
    void SetUp() override {
        RealMainWindow::SetUp();
        // The flag is global and outlives a test, so it is cleared before any import command is
        // clicked; while it is set, the catalog commands refuse to run.
        catalog::CatalogNotPrepared = false;
        path = dir / "Data/Catalog.db";
        for (const std::string& p : {path, source}) {
            catalog::CreateEmptyCatalog(p);
            catalog::FinishV6Catalog(p);
        }
        korv::test::MakeDb(path, "INSERT INTO Cable (\"Group\", Title, U) VALUES ('G', 'local', 10);");
        korv::test::MakeDb(source, "INSERT INTO Cable (\"Group\", Title, U) VALUES ('G', 'received', 6);");
        // Folder and file name are configured separately and joined give path, so the folder keeps
        // its trailing slash. Both are set before Open, so the window starts on this catalog.
        app::Config().Path_DB = dir / "Data/";
        app::Config().SPR = "Catalog.db";
        Open(test::NewTask());
    }
    // Presses the ribbon's button; script acts on the form's window once it
    // is on screen (inside its modal loop) and must close it.
    template <class Window>
    bool ClickAndRun(const std::string& action, const std::string& form_name, std::function<void(Window&)> script) {
        return korv::test::RunModalForm<Window>(
            form_name,
            [&](Window& w) {
                EXPECT_EQ(w.get_transient_for(), window.get()) << "modal over the main window";
                script(w);
            },
            [&] { Click(action); });
    }
    template <class View>
    static auto& Widget(gtk::FormWindow& w, ui::Component* c) {
        // The cast is unchecked: the caller must name the view type that really belongs to the
        // component.
        return static_cast<View&>(w.view().ViewFor(c)).get();
    }

    std::string path;
    // Initialised from dir of the base class, which is constructed before this member; path is
    // only filled in SetUp.
    std::string source = dir / "received.db";
};

TEST_F(CatalogImportMenuTest, ImportFromAnotherDatabaseTakesTheMarkedRows) {
    using catalog_gtk::CatalogImportDbWindow;
    const bool ran = ClickAndRun<CatalogImportDbWindow>("aDbKORV120", "FImportDBKORV", [&](CatalogImportDbWindow& w) {
        const auto& c = w.form().c();
        // Rows travel from File_Out to File_In: File_In is the configured catalog that receives,
        // File_Out the file they are taken from.
        EXPECT_EQ(Widget<gtk::EditView>(w, c.File_In).get_text(), path) << "the configured catalog";
        Widget<gtk::EditView>(w, c.File_Out).set_text(source);
        static_cast<gtk::RadioGroupView&>(w.view().ViewFor(c.RadioGroup1)).buttons().at(catalog::ckCable)
            ->set_active(true);
        // Pumping lets the form handle the new path and kind before the comparison starts.
        korv::test::Pump();
        Widget<gtk::ButtonView>(w, c.BitBtn1).clicked();
        korv::test::Pump();
        EXPECT_EQ(w.form().GridRowCount(), 2);
        EXPECT_EQ(w.form().Cell(1, 1), "received");
        // Save may turn sensitive only after further events, so the loop is pumped for up to 3000
        // ms before the click.
        korv::test::PumpUntil([&] { return Widget<gtk::ButtonView>(w, c.btnSave).get_sensitive(); }, 3000);
        Widget<gtk::ButtonView>(w, c.btnSave).clicked();
        korv::test::Pump();
        // Closes the window; until then the modal loop keeps ClickAndRun from returning.
        Widget<gtk::ButtonView>(w, c.Button4).clicked();
    });
    ASSERT_TRUE(ran);
    EXPECT_TRUE(dialogs.calls().empty());
    // The 10 and 6 inserted as integers print as 10.0 and 6.0 because the column stores reals.
    EXPECT_EQ(korv::test::Query(path, "SELECT Title, U FROM Cable ORDER BY Title"), "local|10.0\nreceived|6.0\n");
    EXPECT_EQ(OtherWindowsShown(), 0);
}

TEST_F(CatalogImportMenuTest, TheSiblingImportsOpenForTheirProgram) {
    using catalog_gtk::CatalogImportLegacyWindow;
    struct Case {
        const char* action;
        const char* title;  // the Russian interface of the fixture
        bool boxes;
    } cases[] = {{"aDbZOLMW", "Импорт справочников из ZOLMW+", true},
                 {"aDbDEVUD", "Импорт справочников из DEVUD+", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.action);
        const bool ran =
            ClickAndRun<CatalogImportLegacyWindow>(k.action, "FImportDBZOVR", [&](CatalogImportLegacyWindow& w) {
                EXPECT_EQ(w.get_title(), k.title);
                EXPECT_EQ(w.form().catalog_path(), path);
                // A widget is mapped only if its parents are shown too, so this also notices boxes
                // hidden through their container.
                EXPECT_EQ(w.view().ViewFor(w.form().c().Yes_Tower).widget().get_mapped(), k.boxes);
                Widget<gtk::ButtonView>(w, w.form().c().AdvGlowButton2).clicked();
            });
        EXPECT_TRUE(ran);
        // Checked per case, so a window left by the first import can't be mistaken for the second
        // one.
        EXPECT_EQ(OtherWindowsShown(), 0);
    }
    EXPECT_TRUE(dialogs.calls().empty());
    // Both windows were closed without importing, so the one original row must remain.
    EXPECT_EQ(korv::test::Query(path, "SELECT Title FROM Cable"), "local\n");
}

}  // namespace
}  // namespace korv::mainwindow
