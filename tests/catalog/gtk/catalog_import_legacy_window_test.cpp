// The sibling programs' catalog import under Xvfb with its real widgets and
// scripted dialogs: the catalog boxes kept in step, No to the replace
// question importing nothing, the import refusing to close while it runs and
// closing with its message once done, the cable program's source, in both
// languages. The sibling files are built by the offset writer; the catalog
// is read back with a plain SQLite connection.

#include "catalog/gtk/catalog_import_legacy_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog/catalog_import_legacy.h"
#include "catalog/fixtures.h"
#include "import_window_fixture.h"
#include "support/lep_record_writer.h"

namespace korv::catalog_gtk {
namespace {

using catalog_ui::TFImportDBZOVR;
using test::RecordWriter;

// Drives the legacy import window through its widgets and then checks the catalog database in
// local. Tests either build form and window themselves with Open, or let ImportLegacyCatalogs open
// the window modally and act on it from a script, which is why the static helpers take the window
// as an argument. The scripted dialogs are shared by both ways, so an answer has to be queued
// before the click that asks for it. A single seeded tower shows afterwards whether existing rows
// were kept or replaced.
class ImportLegacyWindow : public test::ImportWindowTest {
protected:
    void SetUp() override {
        ImportWindowTest::SetUp();
        test::MakeDirs(folder);
        test::MakeDb(local, "INSERT INTO Tower (\"Group\", Title, U) VALUES ('old', 'old tower', 35);");
    }
    // The window is built on *form, so it is released before the form, and both go before the base
    // fixture is torn down.
    void TearDown() override {
        window.reset();
        form.reset();
        ImportWindowTest::TearDown();
    }
    // The source and the catalog path are set on the form before the window is built over it; the
    // source decides the title and whether the catalog boxes show.
    void Open(catalog::LegacySourceKind source) {
        form = std::make_unique<TFImportDBZOVR>(dialogs, launcher);
        form->SetLegacySource(source);
        form->SetCatalogPath(local);
        window = std::make_unique<CatalogImportLegacyWindow>(*form, dialogs);
        window->ShowPlain();
        test::WaitForFrame(*window);
    }
    static void TypeFolder(CatalogImportLegacyWindow& w, const std::string& path) {
        Entry(w, w.form().c().AdvDirectoryEdit1).set_text(path);
        test::Pump();
    }
    // The start button as the update pass leaves it once the input settled.
    static bool StartSettlesAt(CatalogImportLegacyWindow& w, bool wanted) {
        // Sensitivity is polled with a limit of 3000 instead of read once, since the button may
        // still show its earlier state right after an input changes.
        return test::PumpUntil([&] { return Button(w, w.form().c().AdvGlowButton1).get_sensitive() == wanted; }, 3000);
    }
    bool ru() const { return std::string(GetParam()) == "ru"; }
    // Ordered by Tag, one title per line, so the result also shows the order of the rows' keys.
    std::string Towers() const { return test::Query(local, "SELECT Title FROM Tower ORDER BY Tag"); }
    const TFImportDBZOVR::Components& c() const { return form->c(); }
    // The order is all, tower, wire, insulator; the expected vectors in the tests rely on it.
    std::vector<bool> Boxes() {
        std::vector<bool> out;
        for (ui::Component* box : {c().Yes_All, c().Yes_Tower, c().Yes_Wire, c().Yes_Insulator})
            out.push_back(Check(*window, box).get_active());
        return out;
    }

    // Only the path is formed here; SetUp creates the directory. The cable test uses the same
    // folder.
    std::string folder = dir / "zolmw";
    std::unique_ptr<TFImportDBZOVR> form;
    std::unique_ptr<CatalogImportLegacyWindow> window;
};

TEST_P(ImportLegacyWindow, TheAllBoxFollowsTheCatalogBoxes) {
    Open(catalog::lsOverheadLine);
    EXPECT_EQ(window->get_title(), ru() ? "Импорт справочников из ZOLMW+" : "Import catalogs from ZOLMW+");
    EXPECT_EQ(Boxes(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(Label(*window, c().lblCatalogs).get_text(), ru() ? "Импортируемые справочники" : "Catalogs to import");
    EXPECT_EQ(Widget<gtk::RadioGroupView>(*window, c().ARG).get_label(), ru() ? "Режим импорта" : "Import mode");
    EXPECT_FALSE(Shown(*window, c().lblReplaceWarning)) << "add mode at start";
    EXPECT_FALSE(Shown(*window, c().pnlImportProgress));
    EXPECT_FALSE(Button(*window, c().AdvGlowButton1).get_sensitive()) << "no folder yet";
    Shot(*window, "import_legacy_zolmw");

    // Clearing one catalog also clears the all box, but that must not cascade the way a direct
    // clearing of the all box does below: wire and insulator stay checked, giving false, false,
    // true, true.
    Check(*window, c().Yes_Tower).set_active(false);
    test::Pump();
    EXPECT_EQ(Boxes(), (std::vector<bool>{false, false, true, true}));
    Check(*window, c().Yes_Tower).set_active(true);
    test::Pump();
    EXPECT_EQ(Boxes(), (std::vector<bool>{true, true, true, true})) << "all three checked again";
    Check(*window, c().Yes_All).set_active(false);
    test::Pump();
    EXPECT_EQ(Boxes(), (std::vector<bool>{false, false, false, false}));
    // One catalog checked out of three is not enough to set the all box again.
    Check(*window, c().Yes_Insulator).set_active(true);
    test::Pump();
    EXPECT_EQ(Boxes(), (std::vector<bool>{false, false, false, true}));
    Check(*window, c().Yes_All).set_active(true);
    test::Pump();
    EXPECT_EQ(Boxes(), (std::vector<bool>{true, true, true, true}));

    // Only an insulator file, the folder chosen with the folder button:
    // start follows the insulator box.
    test::WriteFile(folder + "/IzolZolmw.DAT", "");
    // The answer is queued first because the click opens the folder dialog, which takes it from
    // the script.
    dialogs.AnswerPath(folder);
    Button(*window, c().btnCatalogFolder).clicked();
    test::Pump();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, ui::ScriptedDialogs::Call::Folder);
    EXPECT_EQ(Entry(*window, c().AdvDirectoryEdit1).get_text(), folder);
    // The insulator file is empty, so its presence in the folder is enough to enable start; its
    // contents play no part yet.
    EXPECT_TRUE(StartSettlesAt(*window, true));
    Check(*window, c().Yes_Insulator).set_active(false);
    test::Pump();
    EXPECT_TRUE(StartSettlesAt(*window, false)) << "no file of a checked catalog";
    EXPECT_EQ(dialogs.calls().size(), 1u);
}

TEST_P(ImportLegacyWindow, NoToReplaceImportsNothingYesImportsAndCloses) {
    // Three tower records, which gives both the 33 % step and the three titles expected at the
    // end.
    test::WriteFile(folder + "/oporazolmw.dat", test::LegacyTowerFile(3));
    bool busy_seen = false;
    std::string progress;
    double fraction = 0;
    // Runs inside the modal window opened further down. What it notes in busy_seen, progress and
    // fraction is checked after that window has gone.
    auto script = [&](CatalogImportLegacyWindow& w) {
        const TFImportDBZOVR::Components& k = w.form().c();
        TypeFolder(w, folder);
        ChooseItem(w, k.ARG, catalog::imReplace);
        EXPECT_TRUE(Shown(w, k.lblReplaceWarning));
        EXPECT_EQ(Label(w, k.lblReplaceWarning).get_text(),
                  ru() ? "Внимание: существующие записи выбранных справочников будут удалены."
                       : "Warning: existing records in the selected catalogs will be deleted.");
        EXPECT_TRUE(StartSettlesAt(w, true));
        Shot(w, "import_legacy_replace");

        // Taken before the question is answered, so that a No which still wrote to the catalog
        // would show as a difference.
        const test::FileState before = test::StateOf(local);
        dialogs.AnswerQuestion(ui::MessageResult::No);
        Button(w, k.AdvGlowButton1).clicked();
        test::Pump();
        EXPECT_EQ(dialogs.calls().size(), 1u);
        // A fatal assertion would leave the script with the modal window still open, so the count
        // is only expected and the index is guarded here.
        if (!dialogs.calls().empty()) {
            EXPECT_EQ(dialogs.calls()[0].text, "Заменить выбранные справочники?");
            EXPECT_EQ(dialogs.calls()[0].buttons, ui::MessageButtons::YesNo);
        }
        EXPECT_EQ(test::StateOf(local), before) << "No imports nothing";
        EXPECT_TRUE(w.running());
        EXPECT_FALSE(Shown(w, k.pnlImportProgress));

        dialogs.AnswerQuestion(ui::MessageResult::Yes);
        // Connected before the click because the import runs within it: the callback gets its turn
        // only when the import lets pending events through, and it is disconnected once the click
        // returns.
        auto busy = WhileBusy([&w] { return w.form().busy(); },
                              [&] {
                                  test::SendDelete(w);
                                  test::Pump();
                                  EXPECT_TRUE(w.running());
                                  EXPECT_FALSE(w.closing());
                                  EXPECT_TRUE(Shown(w, k.pnlImportProgress));
                                  for (ui::Component* off : {k.AdvGlowButton1, k.AdvGlowButton2})
                                      EXPECT_FALSE(Button(w, off).get_sensitive()) << off->name();
                                  EXPECT_FALSE(Entry(w, k.AdvDirectoryEdit1).get_sensitive());
                                  EXPECT_FALSE(w.view().ViewFor(k.pnlOptions).widget().get_sensitive());
                                  // clicked() emits the signal even on an insensitive button, so
                                  // this reaches the handler itself and not just the greyed state
                                  // checked above.
                                  Button(w, k.AdvGlowButton2).clicked();
                                  EXPECT_TRUE(w.running()) << "Close is inert while busy";
                                  // Copied out now, since the window's widgets can't be read once
                                  // the modal call has returned.
                                  progress = Label(w, k.lblImportProgress).get_text();
                                  fraction = Widget<gtk::ProgressBarView>(w, k.AdvSmoothProgressBar1)
                                                 .get_fraction();
                                  Shot(w, "import_legacy_busy");
                              },
                              busy_seen);
        Button(w, k.AdvGlowButton1).clicked();
        busy.disconnect();
        EXPECT_TRUE(w.closing()) << "closed after the message";
    };
    ASSERT_TRUE(test::RunModalForm<CatalogImportLegacyWindow>(catalog_ui::kImportLegacyFormName, script, [&] {
        ImportLegacyCatalogs(nullptr, catalog::lsOverheadLine, local, dialogs, launcher);
    }));
    EXPECT_TRUE(busy_seen) << "the import ran pending events";
    // The first of three towers: 1 of 3 is 33 %.
    EXPECT_EQ(progress, (ru() ? "Импорт опор  33%" : "Importing towers  33%"));
    // The bar follows the whole percentage: 1 of 3 becomes 33 and then 0.33, so an unrounded third
    // would fail here.
    EXPECT_DOUBLE_EQ(fraction, 0.33);
    // Two questions were answered as well, but Messages() is expected to hold only the closing
    // message.
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{ru() ? "Справочники импортированы." : "Catalogs imported."}));
    EXPECT_EQ(Towers(), "P110-0\nP110-1\nP110-2\n") << "replaced";
    // Conductors are counted through the middle tower's own Tag, so rows linked to a neighbouring
    // tower would change the count.
    EXPECT_EQ(test::Query(local, "SELECT COUNT(*) FROM Tower_Cond WHERE Tag_Tower = "
                                 "(SELECT Tag FROM Tower WHERE Title = 'P110-1')"),
              "3\n");
}

TEST_P(ImportLegacyWindow, TheCableProgramHasNoCatalogBoxes) {
    Open(catalog::lsCableLine);
    EXPECT_EQ(window->get_title(), ru() ? "Импорт справочников из DEVUD+" : "Import catalogs from DEVUD+");
    for (ui::Component* hidden : {c().lblCatalogs, c().Yes_All, c().Yes_Tower, c().Yes_Wire, c().Yes_Insulator})
        EXPECT_FALSE(Shown(*window, hidden)) << hidden->name();
    EXPECT_TRUE(Shown(*window, c().ARG));
    TypeFolder(*window, folder);
    // The folder exists but holds no file yet, so start has to stay off.
    EXPECT_TRUE(StartSettlesAt(*window, false));
    // One cable record (title at 0, voltage at 31, group at 161).
    RecordWriter cable(catalog::kLegacyCableRecordSize);
    cable.Text(0, "APvP 1x240").Real(31, 110).Text(161, "XLPE");
    test::WriteFile(folder + "/" + catalog::kLegacyCableFile, cable.bytes());
    // Setting an entry to the text it already holds changes nothing in GTK; the trailing slash
    // makes the text differ, so the form looks at the folder again and finds the new file.
    TypeFolder(*window, folder + "/");  // the same folder, typed again
    EXPECT_TRUE(StartSettlesAt(*window, true));
    Shot(*window, "import_legacy_devud");
    Button(*window, c().AdvGlowButton1).clicked();
    test::Pump();
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{ru() ? "Справочники импортированы." : "Catalogs imported."}));
    // Added (the mode at start): the group carries the sibling's " ZOLM".
    EXPECT_EQ(test::Query(local, "SELECT \"Group\", Title, U FROM Cable"), "XLPE ZOLM|APvP 1x240|110.0\n");
    // The seeded tower survives, as a cable import leaves the towers alone.
    EXPECT_EQ(Towers(), "old tower\n");
}

// Each test runs once per language; ru() reads this value to choose the expected wording.
INSTANTIATE_TEST_SUITE_P(Languages, ImportLegacyWindow, testing::Values("en", "ru"));

}  // namespace
}  // namespace korv::catalog_gtk
