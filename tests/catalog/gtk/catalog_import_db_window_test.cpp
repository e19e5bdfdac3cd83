// The import from another catalog database under Xvfb with its real
// widgets and scripted dialogs: the local catalog refused as source, an
// earlier-generation source with Windows-1251 texts compared, marked by the
// header's check mark and imported whole, and the window refusing to close
// while a comparison runs, in both languages. The local catalog is read back
// with a plain SQLite connection.

#include "catalog/gtk/catalog_import_db_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog/fixtures.h"
#include "import_window_fixture.h"

namespace korv::catalog_gtk {
namespace {

using catalog_ui::kMarkOff;
using catalog_ui::kMarkOn;
using catalog_ui::TFImportDBKORV;

class ImportDbWindow : public test::ImportWindowTest {
protected:
    void TearDown() override {
        window.reset();
        form.reset();
        ImportWindowTest::TearDown();
    }
    void Open() {
        form = std::make_unique<TFImportDBKORV>(dialogs, launcher);
        form->SetLocalCatalogPath(local);
        window = std::make_unique<CatalogImportDbWindow>(*form, dialogs);
        window->ShowPlain();
        test::WaitForFrame(*window);
    }
    const TFImportDBKORV::Components& c() const { return form->c(); }
    void TypeSource(const std::string& path) {
        Entry(*window, c().File_Out).set_text(path);
        test::Pump();
    }
    void Compare() {
        Button(*window, c().BitBtn1).clicked();
        test::WaitForFrame(*window);
    }
    // A click of the left button on the grid's cell, as the display sends it.
    static void ClickCell(CatalogImportDbWindow& w, int col, int row) {
        const ui::PixelRect r = w.grid_core().CellRect(col, row);
        Gtk::DrawingArea& area = w.grid().area();
        const int x = r.x + r.width / 2, y = r.y + r.height / 2;
        test::SendPointer(area, GDK_BUTTON_PRESS, x, y, 0, 1);
        test::SendPointer(area, GDK_BUTTON_RELEASE, x, y, GDK_BUTTON1_MASK, 1);
    }
    static std::vector<std::string> Marks(const TFImportDBKORV& f) {
        std::vector<std::string> out;
        for (int row = 0; row < f.GridRowCount(); ++row) out.push_back(f.Cell(0, row));
        return out;
    }
    std::vector<std::string> Marks() const { return Marks(*form); }
    bool ru() const { return std::string(GetParam()) == "ru"; }
    // The summary and selection lines as the language tables word them.
    std::string Summary(int found, int fresh, int newer) const {
        return (ru() ? "Найдено: " : "Found: ") + std::to_string(found) + (ru() ? "   |   Новых: " : "   |   New: ") +
               std::to_string(fresh) + (ru() ? "   |   Обновлений: " : "   |   Updates: ") + std::to_string(newer);
    }
    std::string Selected(int marked, int total) const {
        return (ru() ? "Выбрано: " : "Selected: ") + std::to_string(marked) + (ru() ? " из " : " of ") +
               std::to_string(total);
    }

    std::unique_ptr<TFImportDBKORV> form;
    std::unique_ptr<CatalogImportDbWindow> window;
};

TEST_P(ImportDbWindow, TheLocalCatalogAsSourceIsRefused) {
    Open();
    EXPECT_EQ(window->get_title(),
              ru() ? "Импорт из другой базы данных справочников" : "Import from another catalog database");
    EXPECT_EQ(Entry(*window, c().File_In).get_text(), local);
    EXPECT_FALSE(Entry(*window, c().File_In).get_editable());
    EXPECT_TRUE(Shown(*window, c().lblEmptyComparison));
    EXPECT_FALSE(Shown(*window, c().GroupBox1));
    EXPECT_FALSE(Button(*window, c().BitBtn1).get_sensitive()) << "no source yet";
    Shot(*window, "import_db_empty");

    TypeSource(local);
    EXPECT_TRUE(test::PumpUntil([&] { return Button(*window, c().BitBtn1).get_sensitive(); }, 3000));
    Compare();
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Выберите другую базу данных"}));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].message_kind, ui::MessageKind::Error);
    EXPECT_FALSE(form->HasComparison());
    EXPECT_TRUE(Shown(*window, c().lblEmptyComparison));
    EXPECT_FALSE(Shown(*window, c().GroupBox1));
    EXPECT_FALSE(Shown(*window, c().PBar2));
    EXPECT_TRUE(Entry(*window, c().File_Out).get_sensitive());
}

TEST_P(ImportDbWindow, AnEarlierGenerationSourceIsComparedMarkedAndImportedWhole) {
    // Generation 5, no V6 columns, group names stored in Windows-1251.
    const std::string old = dir / "old.db";
    test::MakeDb(old, test::Gen5Schema() + test::LegacyRows() + "PRAGMA user_version=5;");
    const test::FileState before = test::StateOf(old);
    Open();
    // Chosen through the edit's folder button and the file dialog.
    dialogs.AnswerPath(old);
    g_signal_emit_by_name(Entry(*window, c().File_Out).gobj(), "icon-release", GTK_ENTRY_ICON_SECONDARY, nullptr);
    test::Pump();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, ui::ScriptedDialogs::Call::Open);
    EXPECT_EQ(Entry(*window, c().File_Out).get_text(), old);
    dialogs.Clear();
    ChooseItem(*window, c().RadioGroup1, catalog::ckConductor);
    Compare();
    ASSERT_TRUE(form->HasComparison()) << (dialogs.Messages().empty() ? "" : dialogs.Messages()[0]);
    EXPECT_TRUE(Shown(*window, c().GroupBox1));
    EXPECT_FALSE(Shown(*window, c().lblEmptyComparison));
    EXPECT_TRUE(window->grid().get_mapped());
    // The three conductors of the fixture, all new, the 1251 bytes read as
    // the Cyrillic words they spell.
    ASSERT_EQ(window->grid_core().row_count(), 4);
    const std::vector<std::vector<std::string>> rows = {
        {"TK-50", "Тросы"}, {"AC-95", "Провода"}, {"AC-120", "провода"}};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(form->Cell(1, r), rows[r - 1][0]);
        EXPECT_EQ(form->Cell(2, r), rows[r - 1][1]);
        EXPECT_EQ(form->Cell(4, r), ru() ? "Новая" : "New");
    }
    EXPECT_EQ(Label(*window, c().lblComparisonSummary).get_text(), Summary(3, 3, 0));
    EXPECT_EQ(Marks(), (std::vector<std::string>{kMarkOn, kMarkOn, kMarkOn, kMarkOn}));
    Shot(*window, "import_db_compared");

    // The header's mark: all off, then all on again.
    ClickCell(*window, 0, 0);
    EXPECT_EQ(Marks(), (std::vector<std::string>{kMarkOff, kMarkOff, kMarkOff, kMarkOff}));
    EXPECT_EQ(Label(*window, c().lblSelected).get_text(), Selected(0, 3));
    EXPECT_TRUE(test::PumpUntil([&] { return !Button(*window, c().btnSave).get_sensitive(); }, 3000));
    ClickCell(*window, 0, 0);
    EXPECT_EQ(Marks(), (std::vector<std::string>{kMarkOn, kMarkOn, kMarkOn, kMarkOn}));
    // One row off takes the header's mark off; the header then marks all.
    ClickCell(*window, 0, 2);
    EXPECT_EQ(Marks(), (std::vector<std::string>{kMarkOff, kMarkOn, kMarkOff, kMarkOn}));
    EXPECT_EQ(Label(*window, c().lblSelected).get_text(), Selected(2, 3));
    Shot(*window, "import_db_one_unmarked");
    ClickCell(*window, 1, 2);  // not the mark's column: nothing
    EXPECT_EQ(form->Cell(0, 2), kMarkOff);
    ClickCell(*window, 0, 0);
    EXPECT_EQ(Marks(), (std::vector<std::string>{kMarkOn, kMarkOn, kMarkOn, kMarkOn}));

    // Importing all of them leaves nothing to list.
    EXPECT_TRUE(test::PumpUntil([&] { return Button(*window, c().btnSave).get_sensitive(); }, 3000));
    Button(*window, c().btnSave).clicked();
    test::WaitForFrame(*window);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(Label(*window, c().lblComparisonSummary).get_text(), Summary(0, 0, 0));
    EXPECT_EQ(window->grid_core().row_count(), 2) << "the header and one empty row";
    EXPECT_EQ(Marks(), (std::vector<std::string>{kMarkOff, ""}));
    EXPECT_EQ(form->Cell(1, 1), "");
    Shot(*window, "import_db_imported");
    EXPECT_EQ(test::Query(local, "SELECT \"Group\", Title, Diametr FROM Conductor ORDER BY Title"),
              "провода|AC-120|15.2\nПровода|AC-95|13.5\nТросы|TK-50|9.1\n");
    EXPECT_EQ(test::StateOf(old), before) << "the source's bytes and time stay";
}

// The comparison and the import run on the GUI thread; their pending events
// reach the window, which must then ignore them.
TEST_P(ImportDbWindow, WhileBusyTheWindowRefusesToCloseAndIgnoresInput) {
    test::MakeDb(local, "INSERT INTO Cable (\"Group\", Title, U) VALUES ('G', 'local', 10);");
    const std::string source = dir / "received.db";
    catalog::CreateEmptyCatalog(source);
    catalog::FinishV6Catalog(source);
    test::MakeDb(source, "INSERT INTO Cable (\"Group\", Title, U) VALUES ('G', 'a', 10), ('G', 'b', 6);");
    bool busy_seen = false;
    int pumps = 0;
    auto script = [&](CatalogImportDbWindow& w) {
        TFImportDBKORV& f = w.form();
        Entry(w, f.c().File_Out).set_text(source);
        ChooseItem(w, f.c().RadioGroup1, catalog::ckCable);
        test::PumpUntil([&] { return Button(w, f.c().BitBtn1).get_sensitive(); }, 3000);
        auto busy = WhileBusy([&f] { return f.busy(); },
                              [&] {
                                  // The title bar's close, the Close and Compare buttons.
                                  test::SendDelete(w);
                                  test::Pump();
                                  EXPECT_TRUE(w.running());
                                  EXPECT_FALSE(w.closing());
                                  EXPECT_TRUE(Shown(w, f.c().PBar2));
                                  EXPECT_FALSE(Button(w, f.c().Button4).get_sensitive());
                                  EXPECT_FALSE(Entry(w, f.c().File_Out).get_sensitive());
                                  Button(w, f.c().Button4).clicked();
                                  Button(w, f.c().BitBtn1).clicked();
                                  EXPECT_TRUE(w.running());
                                  Shot(w, "import_db_busy");
                              },
                              busy_seen);
        Button(w, f.c().BitBtn1).clicked();
        busy.disconnect();
        pumps = w.pumps();
        EXPECT_TRUE(w.running()) << "still open after the comparison";
        EXPECT_EQ(f.Differences().size(), 2u);
        EXPECT_EQ(Marks(f), (std::vector<std::string>{kMarkOn, kMarkOn, kMarkOn}));
        EXPECT_FALSE(Shown(w, f.c().PBar2));
        // While the import runs the list shows: its header mark is inert.
        bool importing_seen = false;
        auto importing = WhileBusy([&f] { return f.busy(); },
                                   [&] {
                                       ClickCell(w, 0, 0);
                                       EXPECT_EQ(Marks(f), (std::vector<std::string>{kMarkOn, kMarkOn, kMarkOn}));
                                       test::SendDelete(w);
                                       test::Pump();
                                       EXPECT_TRUE(w.running());
                                       EXPECT_FALSE(w.closing());
                                   },
                                   importing_seen);
        Button(w, f.c().btnSave).clicked();
        importing.disconnect();
        EXPECT_TRUE(importing_seen) << "the import ran pending events";
        EXPECT_EQ(f.Differences().size(), 0u);
        // Once idle, the title bar's close closes it.
        test::SendDelete(w);
    };
    ASSERT_TRUE(test::RunModalForm<CatalogImportDbWindow>(catalog_ui::kImportDbFormName, script, [&] {
        ImportFromCatalogDatabase(nullptr, local, dialogs, launcher);
    }));
    EXPECT_TRUE(busy_seen) << "the comparison ran pending events";
    EXPECT_GT(pumps, 0);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(test::Query(local, "SELECT Title, U FROM Cable ORDER BY Title"), "a|10.0\nb|6.0\nlocal|10.0\n");
}

INSTANTIATE_TEST_SUITE_P(Languages, ImportDbWindow, testing::Values("en", "ru"));

}  // namespace
}  // namespace korv::catalog_gtk
