// The catalog-database import form without its widgets, driven as the view
// drives it. Source catalogs of earlier generations are written with plain
// SQL in their own schema; the local catalog is read back with a plain
// SQLite connection.

#include "catalog/ui/catalog_import_db_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "settings/languages.h"
#include "settings/paths.h"
#include "catalog/catalog_check.h"
#include "catalog/fixtures.h"
#include "support/test_support.h"

namespace korv::catalog_ui {
namespace {

using test::MakeDb;
using test::Query;
using test::TempDir;

class ImportDbForm : public ::testing::Test {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir_.path());
        app::SetInterfaceLanguage(dir_.path(), "English.ini");
        for (const std::string& path : {local_, source_}) {
            catalog::CreateEmptyCatalog(path);
            catalog::FinishV6Catalog(path);
        }
        form_ = std::make_unique<TFImportDBKORV>(dialogs_, launcher_);
        form_->SetLocalCatalogPath(local_);
        form_->close = [this] { ++closed_; };
    }
    void TearDown() override {
        form_.reset();
        app::ResetLanguageState();
    }

    const TFImportDBKORV::Components& c() { return form_->c(); }
    void TypeSource(const std::string& path) {
        c().File_Out->UserSetText(path);
        form_->File_OutChange();
    }
    void ChooseCatalog(int item) {
        c().RadioGroup1->UserSetItemIndex(item, c().RadioGroup1->Items()[static_cast<std::size_t>(item)]);
        form_->RadioGroup1Click();
    }
    std::vector<std::string> Row(int row) {
        std::vector<std::string> out;
        for (int col = 0; col < kImportGridColumns; ++col) out.push_back(form_->Cell(col, row));
        return out;
    }
    using Cells = std::vector<std::string>;

    TempDir dir_;
    std::string local_ = dir_ / "local.db";
    std::string source_ = dir_ / "received.db";
    ui::ScriptedDialogs dialogs_;
    ui::RecordingLauncher launcher_;
    std::unique_ptr<TFImportDBKORV> form_;
    int closed_ = 0;
};

TEST_F(ImportDbForm, EmptyStateBeforeAComparison) {
    EXPECT_EQ(form_->model().Caption(), "Import from another catalog database");
    EXPECT_EQ(c().RadioGroup1->Items().at(3), "Cables");
    EXPECT_EQ(c().aSelect->caption(), "Back");
    // The buttons show their actions' captions.
    EXPECT_EQ(c().btnClose->Caption(), "Back");
    EXPECT_EQ(c().BitBtn1->Caption(), "Compare");
    EXPECT_EQ(c().btnSave->Caption(), "Import");
    EXPECT_EQ(c().Button4->Caption(), "Close");
    EXPECT_EQ(c().File_In->Text(), local_);
    EXPECT_TRUE(c().File_In->read_only());
    EXPECT_EQ(c().RadioGroup1->ItemIndex(), 0);
    EXPECT_TRUE(c().lblEmptyComparison->visible);
    EXPECT_EQ(c().lblEmptyComparison->Caption(), "Select a source and catalog, then compare.");
    EXPECT_FALSE(c().GroupBox1->visible);
    EXPECT_FALSE(c().PBar2->visible);
    EXPECT_FALSE(c().aCompare->enabled());  // no source yet
    EXPECT_FALSE(c().aStart->enabled());
    EXPECT_FALSE(c().aSelect->enabled());
    EXPECT_EQ(form_->GridRowCount(), 2);
    EXPECT_EQ(Row(0), (Cells{kMarkOff, "Model / type", "Group", "U, kV", "Status", "Details", "Result"}));
    EXPECT_EQ(Row(1), Cells(7, ""));
    EXPECT_EQ(c().lblComparisonSummary->Caption(), "Found: 0   |   New: 0   |   Updates: 0");
    TypeSource("   ");
    EXPECT_FALSE(c().aCompare->enabled());
    TypeSource(source_);
    EXPECT_TRUE(c().aCompare->enabled());
}

TEST_F(ImportDbForm, TheLocalCatalogAsSourceIsRefused) {
    TypeSource(local_);
    c().aCompare->Execute();
    EXPECT_EQ(dialogs_.Messages(), (std::vector<std::string>{"Выберите другую базу данных"}));
    EXPECT_EQ(dialogs_.calls()[0].message_kind, ui::MessageKind::Error);
    EXPECT_FALSE(form_->HasComparison());
    EXPECT_TRUE(c().lblEmptyComparison->visible);
    EXPECT_FALSE(form_->busy());
    EXPECT_TRUE(c().aCancel->enabled());
    EXPECT_TRUE(c().RadioGroup1->enabled);
}

TEST_F(ImportDbForm, AnEarlierGenerationSourceIsListedMarkedAndImported) {
    // Generation 5 with Windows-1251 texts and no V6 columns.
    const std::string old = dir_ / "old.db";
    MakeDb(old, test::Gen5Schema() + test::LegacyRows() + "PRAGMA user_version=5;");
    MakeDb(local_, "INSERT INTO Isolator (\"Group\", Title, L) VALUES ('', 'PS-70', 127);");
    const test::FileState before = test::StateOf(old);
    TypeSource(old);
    ChooseCatalog(catalog::ckConductor);
    c().aCompare->Execute();
    ASSERT_TRUE(form_->HasComparison()) << (dialogs_.Messages().empty() ? "" : dialogs_.Messages()[0]);
    EXPECT_FALSE(c().lblEmptyComparison->visible);
    EXPECT_TRUE(c().GroupBox1->visible);
    EXPECT_EQ(form_->GridRowCount(), 4);
    EXPECT_EQ(Row(0)[0], kMarkOn);
    EXPECT_EQ(Row(1), (Cells{kMarkOn, "TK-50", "Тросы", "0", "New", "Not in the local catalog", ""}));
    EXPECT_EQ(Row(2), (Cells{kMarkOn, "AC-95", "Провода", "0", "New", "Not in the local catalog", ""}));
    EXPECT_EQ(Row(3), (Cells{kMarkOn, "AC-120", "провода", "0", "New", "Not in the local catalog", ""}));
    EXPECT_EQ(c().lblComparisonSummary->Caption(), "Found: 3   |   New: 3   |   Updates: 0");
    EXPECT_EQ(c().lblSelected->Caption(), "Selected: 3 of 3");
    EXPECT_TRUE(c().aStart->enabled());
    EXPECT_TRUE(c().aSelect->enabled());

    c().aStart->Execute();
    // Imported rows leave the list: only the empty row is left.
    EXPECT_EQ(form_->GridRowCount(), 2);
    EXPECT_EQ(Row(1), Cells(7, ""));
    EXPECT_EQ(Row(0)[0], kMarkOff);
    EXPECT_EQ(c().lblComparisonSummary->Caption(), "Found: 0   |   New: 0   |   Updates: 0");
    EXPECT_FALSE(c().aStart->enabled());
    EXPECT_EQ(Query(local_, "SELECT \"Group\", Title, Diametr FROM Conductor ORDER BY Tag"),
              "Тросы|TK-50|9.1\nПровода|AC-95|13.5\nпровода|AC-120|15.2\n");
    EXPECT_EQ(test::StateOf(old), before);

    // Another catalog of the same source: the comparison starts over.
    ChooseCatalog(catalog::ckIsolator);
    EXPECT_FALSE(form_->HasComparison());
    c().aCompare->Execute();
    EXPECT_EQ(Row(1)[1], "LK-70");  // PS-70 is there already, without a date on either side
    EXPECT_EQ(form_->GridRowCount(), 2);
    EXPECT_TRUE(dialogs_.calls().empty());
}

TEST_F(ImportDbForm, MarksToggleByRowAndByHeader) {
    MakeDb(source_, "INSERT INTO Reactor (Title, Un) VALUES ('a', 10), ('b', 10), ('c', 10);");
    MakeDb(local_, "INSERT INTO Reactor (Title, Un, Date) VALUES ('c', 10, '2020-01-01');");
    MakeDb(source_, "UPDATE Reactor SET Date = '2024-01-01' WHERE Title = 'c';");
    TypeSource(source_);
    ChooseCatalog(catalog::ckReactor);
    c().aCompare->Execute();
    ASSERT_EQ(form_->GridRowCount(), 4);
    EXPECT_EQ(Row(3), (Cells{kMarkOn, "c", "", "10", "Update", "Newer record", ""}));
    EXPECT_EQ(c().lblComparisonSummary->Caption(), "Found: 3   |   New: 2   |   Updates: 1");

    int redraws = 0;
    form_->grid_changed = [&] { ++redraws; };
    form_->Grid1MouseUp(1, 0, 2);  // row b off
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(Row(2)[0], kMarkOff);
    EXPECT_EQ(Row(0)[0], kMarkOff);  // not all marked
    EXPECT_EQ(c().lblSelected->Caption(), "Selected: 2 of 3");
    form_->Grid1MouseUp(3, 0, 1);  // right button: nothing
    form_->Grid1MouseUp(1, 1, 1);  // another column: nothing
    EXPECT_EQ(Row(1)[0], kMarkOn);
    form_->Grid1MouseUp(1, 0, 0);  // header with some marked: all on
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(Row(r)[0], kMarkOn);
    EXPECT_EQ(Row(0)[0], kMarkOn);
    form_->Grid1MouseUp(1, 0, 0);  // again: all off
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(Row(r)[0], kMarkOff);
    EXPECT_FALSE(c().aStart->enabled());
    EXPECT_EQ(c().lblSelected->Caption(), "Selected: 0 of 3");

    form_->Grid1MouseUp(1, 0, 3);  // only c
    c().aStart->Execute();
    EXPECT_EQ(Query(local_, "SELECT Title, Date FROM Reactor ORDER BY Tag"), "c|2024-01-01\n");
    EXPECT_EQ(c().lblComparisonSummary->Caption(), "Found: 2   |   New: 2   |   Updates: 0");
}

TEST_F(ImportDbForm, WhileBusyEveryCommandIsInertAndClosingIsRefused) {
    MakeDb(source_, "INSERT INTO Cable (\"Group\", Title, U) VALUES ('G', 'a', 10);");
    TypeSource(source_);
    ChooseCatalog(catalog::ckCable);
    int pumps = 0;
    form_->process_pending = [&] {
        ++pumps;
        EXPECT_TRUE(form_->busy());
        EXPECT_FALSE(form_->FormCloseQuery());
        EXPECT_TRUE(c().PBar2->visible);
        EXPECT_FALSE(c().RadioGroup1->enabled);
        EXPECT_FALSE(c().File_Out->enabled);
        for (ui::Action* a : {c().aCancel, c().aCompare, c().aStart, c().aSelect}) {
            EXPECT_FALSE(a->enabled()) << a->name();
            EXPECT_FALSE(a->Execute()) << a->name();
        }
        form_->File_OutChange();
        form_->RadioGroup1Click();
        form_->File_OutRightButtonClick();
        form_->Grid1MouseUp(1, 0, 0);
    };
    c().aCompare->Execute();
    EXPECT_GT(pumps, 0);
    ASSERT_TRUE(form_->HasComparison());
    EXPECT_EQ(form_->Differences()[0].Selected, true);  // the header click while busy did nothing
    const int after_compare = pumps;
    c().aStart->Execute();
    EXPECT_GT(pumps, after_compare);
    EXPECT_EQ(Query(local_, "SELECT Title FROM Cable"), "a\n");
    EXPECT_TRUE(form_->FormCloseQuery());
    EXPECT_FALSE(c().PBar2->visible);
    EXPECT_TRUE(dialogs_.calls().empty());  // no file dialog while busy
    EXPECT_EQ(closed_, 0);
}

TEST_F(ImportDbForm, FileDialogAndBackResetTheComparison) {
    TypeSource(source_);
    c().aCompare->Execute();
    ASSERT_TRUE(form_->HasComparison());
    c().aSelect->Execute();
    EXPECT_FALSE(form_->HasComparison());
    EXPECT_EQ(c().File_Out->Text(), source_);  // the choice stays

    c().aCompare->Execute();
    ASSERT_TRUE(form_->HasComparison());
    dialogs_.AnswerPath(dir_ / "other.db");
    form_->File_OutRightButtonClick();
    ASSERT_EQ(dialogs_.calls().size(), 1u);
    EXPECT_EQ(dialogs_.calls()[0].kind, ui::ScriptedDialogs::Call::Open);
    EXPECT_EQ(c().File_Out->Text(), dir_ / "other.db");
    EXPECT_FALSE(form_->HasComparison());

    c().aCompare->Execute();
    EXPECT_EQ(dialogs_.Messages(), (std::vector<std::string>{"Входная БД не найдена"}));
    c().aCancel->Execute();
    EXPECT_EQ(closed_, 1);
}

}  // namespace
}  // namespace korv::catalog_ui
