// The sibling-program import dialog without its widgets, driven as the view
// drives it: user input written into the components, then the handler; the
// questions and messages answered by the scripted dialogs. The catalog is
// read back with a plain SQLite connection.

#include "catalog/ui/catalog_import_legacy_form.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "settings/languages.h"
#include "settings/paths.h"
#include "catalog/catalog_check.h"
#include "catalog/catalog_import_legacy.h"
#include "catalog/fixtures.h"
#include "support/test_support.h"

namespace korv::catalog_ui {
namespace {

using test::Query;
using test::TempDir;
using ui::MessageResult;

class ImportLegacyForm : public ::testing::Test {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir_.path());
        app::SetInterfaceLanguage(dir_.path(), "English.ini");
        test::MakeDirs(folder_);
        catalog::CreateEmptyCatalog(catalog_);
        catalog::FinishV6Catalog(catalog_);
        test::MakeDb(catalog_, "INSERT INTO Tower (\"Group\", Title, U) VALUES ('old', 'old tower', 35);");
        // Made once the language is there: the form translates itself.
        form_ = std::make_unique<TFImportDBZOVR>(dialogs_, launcher_);
        form_->SetCatalogPath(catalog_);
        form_->close = [this] { ++closed_; };
    }
    void TearDown() override { app::ResetLanguageState(); }

    // What the view does when the user types a folder.
    void TypeFolder(const std::string& text) {
        c().AdvDirectoryEdit1->UserSetText(text);
        form_->DirectoryChange();
    }
    void Click(ui::Component* box) {
        box->UserSetCheckState(box->CheckState() == 1 ? 0 : 1);
        if (box == c().Yes_All) form_->Yes_AllClick();
        else form_->Yes_TowerClick(*box);
    }
    void ChooseMode(int item) {
        c().ARG->UserSetItemIndex(item, c().ARG->Items()[static_cast<std::size_t>(item)]);
        form_->ARGClick();
    }
    const TFImportDBZOVR::Components& c() { return form_->c(); }
    std::string Towers() const { return Query(catalog_, "SELECT Title FROM Tower ORDER BY tag"); }

    TempDir dir_;
    std::string folder_ = dir_ / "zolmw";
    std::string catalog_ = dir_ / "catalog.db";
    ui::ScriptedDialogs dialogs_;
    ui::RecordingLauncher launcher_;
    std::unique_ptr<TFImportDBZOVR> form_;
    int closed_ = 0;
};

TEST_F(ImportLegacyForm, StartsWithEverythingCheckedAndAddMode) {
    EXPECT_EQ(form_->model().Caption(), "Import catalogs from ZOLMW+");
    for (auto* box : {c().Yes_All, c().Yes_Tower, c().Yes_Wire, c().Yes_Insulator}) {
        EXPECT_EQ(box->CheckState(), 1) << box->name();
        EXPECT_TRUE(box->visible) << box->name();
    }
    EXPECT_EQ(c().ARG->ItemIndex(), catalog::imAppend);
    EXPECT_EQ(c().ARG->Caption(), "Import mode");
    EXPECT_EQ(c().lblCatalogs->Caption(), "Catalogs to import");
    EXPECT_FALSE(c().lblReplaceWarning->visible);
    EXPECT_FALSE(c().pnlImportProgress->visible);
    EXPECT_FALSE(c().aStart->enabled());  // no folder yet
    EXPECT_TRUE(c().aCancel->enabled());
    EXPECT_EQ(form_->layout().client_height, 410);
    // Captions from the language table.
    EXPECT_EQ(c().Yes_Wire->Caption(), "Conductors and shield wires");
    EXPECT_EQ(c().ARG->Items(), (std::vector<std::string>{"Replace existing data (delete old entries)",
                                                           "Add to existing data"}));
    EXPECT_EQ(c().aStart->caption(), "Import");
    EXPECT_EQ(c().aCancel->caption(), "Close");
    EXPECT_EQ(c().AdvGlowButton1->Caption(), "Import");
    EXPECT_EQ(c().AdvGlowButton2->Caption(), "Close");
}

TEST_F(ImportLegacyForm, CableSourceHidesTheCatalogBoxes) {
    form_->SetLegacySource(1);
    EXPECT_EQ(form_->model().Caption(), "Import catalogs from DEVUD+");
    for (auto* c : {c().lblCatalogs, c().bevelMode, c().Yes_All, c().Yes_Tower, c().Yes_Wire, c().Yes_Insulator})
        EXPECT_FALSE(c->visible) << c->name();
    const ImportLegacyLayout l = form_->layout();
    EXPECT_EQ((std::array{l.arg_top, l.warning_top, l.options_height, l.client_height}), (std::array{6, 107, 152, 316}));
    TypeFolder(folder_);
    EXPECT_FALSE(c().aStart->enabled());
    test::WriteFile(folder_ + "/OPORAZOLMW.dat", "");
    TypeFolder(folder_);  // the view reports every edit
    EXPECT_TRUE(c().aStart->enabled());
    EXPECT_EQ(c().AdvDirectoryEdit1->HintText(), folder_);
    form_->SetLegacySource(7);  // ignored
    EXPECT_EQ(form_->legacy_source(), 1);
}

TEST_F(ImportLegacyForm, TheAllBoxFollowsTheOthers) {
    Click(c().Yes_Tower);
    EXPECT_EQ(c().Yes_All->CheckState(), 0);
    EXPECT_EQ(c().Yes_Wire->CheckState(), 1);
    Click(c().Yes_Tower);
    EXPECT_EQ(c().Yes_All->CheckState(), 1);
    Click(c().Yes_All);
    for (auto* box : {c().Yes_Tower, c().Yes_Wire, c().Yes_Insulator}) EXPECT_EQ(box->CheckState(), 0) << box->name();
    Click(c().Yes_Insulator);
    EXPECT_EQ(c().Yes_All->CheckState(), 0);
    Click(c().Yes_All);
    for (auto* box : {c().Yes_Tower, c().Yes_Wire, c().Yes_Insulator}) EXPECT_EQ(box->CheckState(), 1) << box->name();
}

TEST_F(ImportLegacyForm, StartNeedsAFileOfACheckedCatalog) {
    test::WriteFile(folder_ + "/izolzolmw.dat", "");
    struct Case {
        const char* name;
        std::string folder;
        ui::Component* uncheck;
        bool enabled;
    } cases[] = {
        {"no such folder", folder_ + "/missing", nullptr, false},
        {"insulators checked", folder_, nullptr, true},
        {"insulators unchecked", folder_, c().Yes_Insulator, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.uncheck) Click(k.uncheck);
        TypeFolder(k.folder);
        EXPECT_EQ(c().aStart->enabled(), k.enabled);
        EXPECT_EQ(form_->CanStartLegacyImport(), k.enabled);
    }
    test::WriteFile(folder_ + "/TrosZolmw.DAT", "");
    TypeFolder(folder_);
    EXPECT_TRUE(c().aStart->enabled());  // shield wires count for the wire catalog
}

TEST_F(ImportLegacyForm, ReplaceAsksFirstAndNoImportsNothing) {
    test::WriteFile(folder_ + "/oporazolmw.dat", test::LegacyTowerFile(2));
    TypeFolder(folder_);
    ChooseMode(catalog::imReplace);
    EXPECT_TRUE(c().lblReplaceWarning->visible);
    EXPECT_EQ(c().lblReplaceWarning->Caption(), "Warning: existing records in the selected catalogs will be deleted.");

    dialogs_.AnswerQuestion(MessageResult::No);
    EXPECT_TRUE(c().aStart->Execute());
    ASSERT_EQ(dialogs_.calls().size(), 1u);
    EXPECT_EQ(dialogs_.calls()[0].text, "Заменить выбранные справочники?");
    EXPECT_EQ(dialogs_.calls()[0].buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(Towers(), "old tower\n");
    EXPECT_EQ(closed_, 0);
    EXPECT_FALSE(c().pnlImportProgress->visible);

    dialogs_.AnswerQuestion(MessageResult::Yes);
    c().aStart->Execute();
    EXPECT_EQ(Towers(), "P110-0\nP110-1\n");
    EXPECT_EQ(dialogs_.Messages(), (std::vector<std::string>{"Catalogs imported."}));
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(c().lblImportProgress->Caption(), "Import finished  100%");
    EXPECT_EQ(form_->progress_percent(), 100);
}

TEST_F(ImportLegacyForm, AddModeAsksNothing) {
    test::WriteFile(folder_ + "/oporazolmw.dat", test::LegacyTowerFile(1));
    TypeFolder(folder_);
    c().aStart->Execute();
    EXPECT_EQ(Towers(), "old tower\nP110-0\n");
    ASSERT_EQ(dialogs_.calls().size(), 1u);
    EXPECT_EQ(dialogs_.calls()[0].kind, ui::ScriptedDialogs::Call::Message);
}

TEST_F(ImportLegacyForm, AFaultKeepsTheDialogOpenAndTheCatalogAsItWas) {
    test::WriteFile(folder_ + "/oporazolmw.dat", test::LegacyTowerFile(1).substr(0, 135));
    TypeFolder(folder_);
    ChooseMode(catalog::imReplace);
    dialogs_.AnswerQuestion(MessageResult::Yes);
    const test::FileState before = test::StateOf(catalog_);
    c().aStart->Execute();
    ASSERT_EQ(dialogs_.calls().size(), 2u);
    EXPECT_EQ(dialogs_.calls()[1].text, "Invalid legacy file size: " + folder_ + "/oporazolmw.dat");
    EXPECT_EQ(dialogs_.calls()[1].message_kind, ui::MessageKind::Error);
    EXPECT_EQ(closed_, 0);
    EXPECT_EQ(test::StateOf(catalog_), before);
    EXPECT_FALSE(form_->busy());
    EXPECT_TRUE(c().aCancel->enabled());
    EXPECT_TRUE(c().aStart->enabled());
    EXPECT_TRUE(c().pnlOptions->enabled);
}

TEST_F(ImportLegacyForm, WhileBusyNothingStartsOrCloses) {
    test::WriteFile(folder_ + "/oporazolmw.dat", test::LegacyTowerFile(4));
    TypeFolder(folder_);
    int pumps = 0;
    std::vector<std::string> progress;
    form_->process_pending = [&] {
        // What the user could do while the view runs pending events.
        ++pumps;
        progress.push_back(c().lblImportProgress->Caption());
        EXPECT_TRUE(form_->busy());
        EXPECT_FALSE(form_->FormCloseQuery());
        EXPECT_TRUE(c().pnlImportProgress->visible);
        EXPECT_FALSE(c().aStart->enabled());
        EXPECT_FALSE(c().aCancel->enabled());
        EXPECT_FALSE(c().AdvDirectoryEdit1->enabled);
        EXPECT_FALSE(c().btnCatalogFolder->enabled);
        EXPECT_FALSE(c().pnlOptions->enabled);
        EXPECT_FALSE(c().aStart->Execute());
        EXPECT_FALSE(c().aCancel->Execute());
        form_->btnCatalogFolderClick();
    };
    c().aStart->Execute();
    EXPECT_EQ(pumps, 5);
    EXPECT_EQ(progress, (std::vector<std::string>{"Importing towers  25%", "Importing towers  50%",
                                                   "Importing towers  75%", "Importing towers  100%",
                                                   "Import finished  100%"}));
    EXPECT_EQ(Towers(), "old tower\nP110-0\nP110-1\nP110-2\nP110-3\n");
    EXPECT_EQ(closed_, 1);  // closed once, after the import
    EXPECT_TRUE(form_->FormCloseQuery());
    EXPECT_EQ(dialogs_.calls().size(), 1u);  // no folder dialog while busy
}

TEST_F(ImportLegacyForm, FolderDialogStartsInTheFolderTyped) {
    TypeFolder(folder_);
    test::MakeDirs(dir_ / "other");
    test::WriteFile(dir_ / "other/provzolmw.dat", "");
    dialogs_.AnswerPath(dir_ / "other");
    form_->btnCatalogFolderClick();
    ASSERT_EQ(dialogs_.calls().size(), 1u);
    EXPECT_EQ(dialogs_.calls()[0].kind, ui::ScriptedDialogs::Call::Folder);
    EXPECT_EQ(c().AdvDirectoryEdit1->Text(), dir_ / "other");
    EXPECT_EQ(c().AdvDirectoryEdit1->HintText(), dir_ / "other");
    EXPECT_TRUE(c().aStart->enabled());
    form_->btnCatalogFolderClick();  // cancelled: the folder stays
    EXPECT_EQ(c().AdvDirectoryEdit1->Text(), dir_ / "other");
}

TEST_F(ImportLegacyForm, CancelClosesAndHelpOpensTheDocument) {
    c().aCancel->Execute();
    EXPECT_EQ(closed_, 1);
    c().Action1->Execute();
    EXPECT_TRUE(launcher_.runs.empty());  // no document: nothing
    test::MakeDirs(dir_ / "HelpV6/en");
    test::WriteFile(dir_ / "HelpV6/en/FImportDBZOVR.pdf", "%PDF");
    c().Action1->Execute();
    ASSERT_EQ(launcher_.runs.size(), 1u);
    EXPECT_EQ(launcher_.runs[0], (std::vector<std::string>{"xdg-open", dir_ / "HelpV6/en/FImportDBZOVR.pdf"}));
}

}  // namespace
}  // namespace korv::catalog_ui
