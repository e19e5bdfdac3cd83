// The overhead-line segment form with its real widgets under X, scripted
// dialogs and the tower catalog form's own selection on a fixture catalog:
// what it shows, the earth depth on leaving Rg, a tower choice filling the
// grids and pictures, Save and Cancel, the snapshot tool's picture. The
// rows come from tests/forms/core/overhead_fixtures.h; screenshots in both
// languages are kept as artefacts.

#include "forms/overhead_form_window.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/gtk/gui_support.h"
#include "app/ui/grid_painting.h"
#include "drawing/cairo_canvas.h"
#include "drawing/recording_canvas.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "calc/task_calc.h"
#include "catalog/catalog_check.h"
#include "catalog/catalog_db.h"
#include "catalog/tower_data.h"
#include "catalog/ui/tower_form.h"
#include "catalog/gtk/tower_form_window.h"
#include "forms/core/overhead_fixtures.h"
#include "forms/form_window_support.h"
#include "project/task_files.h"
#include "support/sqlite_fixture.h"
#include "support/test_support.h"

namespace korv::forms {
namespace {

// Runs the overhead-line form in its own modal loop, acts on its widgets from a timer callback and
// checks the row that comes back. SetUp gives a test its own base folder, a reset configuration
// and English texts. The tests that open the form go through Edit, which puts the script inside
// the modal loop and returns an empty optional when the form closes without saving. The scripted
// dialogs are shared by the Edit calls of one test, so answers are queued before the form opens
// and the recorded calls are checked after it has closed. Two tests nest the tower catalog window
// inside that loop, and the last one runs a separate program instead of opening the form.
class OverheadFormWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // The base folder is set first, since the language and the catalog are looked up by path
        // later on.
        app::SetAppBaseDirForTesting(dir.path());
        for (const char* sub : {"Data", "Tasks", "Library", "Results", "Export"}) test::MakeDirs(dir / sub);
        app::SetDefaultConfig(app::Config());
        // Comes after the configuration reset because SetLanguage stores the file name in that
        // same configuration object.
        SetLanguage("English.ini");
        model::FillDefaultVoltageClasses();
    }
    // The interface language belongs to the process, not to the fixture, so a test that ended in
    // Russian would hand it on to the next one. The temporary folder still exists here, as members
    // are destroyed after TearDown.
    void TearDown() override { SetLanguage("English.ini"); }
    void SetLanguage(const std::string& file) {
        // The configuration and the loaded texts are changed together so that code reading either
        // one sees the same language.
        app::Config().LanguageFile = file;
        app::SetInterfaceLanguage(dir.path(), file);
    }
    // A catalog with the fixture tower; the tower form's own selection
    // picks it as a user's double click and Select would.
    void PrepareTowerCatalog() {
        // The catalog file has to exist before it is opened for writing and before a form looks
        // for it, so tests call this ahead of Edit.
        catalog::CreateDefaultCatalog(app::Config());
        auto db = catalog::CreateCatalogDatabase(catalog::GetCatalogDatabasePath(), false);
        catalog::TTowerDraft tower = test::DoubleCircuitTower();
        tower.Tag = 0;
        catalog::SaveTower(*db, tower, "", "2024-01-02 03:04:05");
    }
    // Gives picks that replace the tower catalog window with a callback working directly on the
    // TFTower form. The callback keeps a pointer to the fixture, so it must not be used after the
    // test has ended.
    CatalogFormShows TowerChoice(const std::string& title) {
        CatalogFormShows shows;
        shows.tower = [this, title](catalog_ui::TFTower& form) {
            ++tower_forms;
            int column = -1;
            // The column is found by its field name, so the order of the list's columns does not
            // matter to the tests.
            for (std::size_t i = 0; i < form.list_columns().size(); ++i)
                if (form.list_columns()[i].field == "Title") column = static_cast<int>(i);
            // The loop does not stop at a match: with two towers of the same title, the later row
            // would be the one left selected.
            for (int r = 0; r < form.ListRowCount(); ++r)
                if (form.ListCellText(r, column) == title) form.ListSelectRow(r);
            form.aSelectExecute();
        };
        return shows;
    }
    // Runs the form on the task's cell; script acts once it is on screen.
    std::optional<model::struct_varLC> Edit(const model::struct_Task& task, int col, int row,
                                            std::function<void(OverheadFormWindow&)> script,
                                            OverheadCatalogPicks* picks = nullptr) {
        // Filled inside the modal run through a reference. It stays empty when the form is
        // cancelled or closed without saving, and tests read that as "no change".
        std::optional<model::struct_varLC> result;
        // The caption is read in the current language, so SetLanguage must run before Edit. A
        // window under another title would be found neither by the script's timer nor by the time
        // limit.
        EXPECT_TRUE(test::RunWhenShown<OverheadFormWindow>(app::LangMain("fdata_vl_caption", ""), script, [&] {
            result = EditOverheadRow(nullptr, task, col, row, dialogs, launcher, picks);
        }));
        return result;
    }

    // Declared first and therefore destroyed last, after the dialogs and the launcher.
    test::TempDir dir;
    // Calls add up over the Edit runs of a test until Clear, which matters in tests that loop over
    // languages.
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    ui::ManualClock clock;
    // Raised by the TowerChoice callback, so a test can tell that one press of the tower button
    // asked for one form.
    int tower_forms = 0;
};

// Short access to the form's component handles; w.view().widget() turns such a handle into the GTK
// widget that shows it.
const OverheadFormComponents& C(OverheadFormWindow& w) { return w.editor().components(); }

// The snapshot tool's exit code; what it wrote to standard error goes to
// errors.
int RunTool(const std::string& args, std::string* errors = nullptr) {
    // Lives just for this call, so the error text has to be read before returning.
    test::TempDir out;
    const std::string cmd =
        std::string(KORV_BUILD_DIR) + "/tests/tools/window_snapshot " + args + " 2>" + (out / "stderr.txt");
    const int status = std::system(cmd.c_str());
    if (errors) *errors = test::ReadFile(out / "stderr.txt");
    // std::system gives a wait status, not an exit code, and WEXITSTATUS has a meaning only after
    // WIFEXITED. Any other ending becomes -1, which cannot be mistaken for an exit code between 0
    // and 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Opens the same stored row once per language and closes it untouched: texts change with the
// language, numbers and row counts do not, and an unchanged form closes without asking.
TEST_F(OverheadFormWindowTest, ShowsTheRowInBothLanguagesAndClosesWithoutAQuestion) {
    const model::struct_Task task = test::TaskWithRow(model::kTabOverhead, 2, test::StoredOverheadRow(2));
    struct Case {
        const char* file;
        const char* lang;
        const char* title;
        const char* tower_label;
    };
    const Case cases[] = {{"English.ini", "en", "Overhead line segment", "Tower"},
                          {"Russian.ini", "ru", "Участок ВЛ", "Опора"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lang);
        SetLanguage(k.file);
        // Keeps the check after Edit to this language; calls recorded in the previous round would
        // otherwise count too.
        dialogs.Clear();
        const auto saved = Edit(task, 2, 2, [&](OverheadFormWindow& w) {
            EXPECT_EQ(w.get_title(), k.title);
            EXPECT_EQ(w.view().widget(C(w).lblTitle).get_text(), k.tower_label);
            EXPECT_EQ(w.view().widget(C(w).Title).get_text(), "P110-2");
            EXPECT_EQ(w.view().widget(C(w).Rg).get_text(), "100.00");
            EXPECT_EQ(w.view().widget(C(w).Dg).get_text(), "931.09");
            EXPECT_FALSE(w.view().widget(C(w).Step).get_visible());
            EXPECT_TRUE(w.grid_view(OverheadGrid::Circuits).get_sensitive());
            // Row 0 is the header, so two circuits give three rows and one shield wire gives two
            // in the grid below.
            EXPECT_EQ(w.grid_view(OverheadGrid::Circuits).core().row_count(), 3);
            EXPECT_EQ(w.grid_view(OverheadGrid::Shields).core().row_count(), 2);
            EXPECT_EQ(w.tower_view().view().Points().size(), 13u);
            EXPECT_EQ(w.span_view().view().Traces().size(), 3u);
            // Shows that the grid was really laid out on screen, which a mere row count would not
            // prove.
            EXPECT_GT(w.grid_view(OverheadGrid::Circuits).area().get_allocated_height(), 100);
            EXPECT_FALSE(w.view().widget(C(w).BitBtn5).get_sensitive()) << "nothing changed yet";
            test::SaveWindowShot(w, std::string("overhead_form_") + k.lang);
            // The coordinate columns.
            w.view().widget(C(w).ShowCoord).set_active(true);
            // The toggle's effects are given time to run before the column count is read.
            test::Pump();
            EXPECT_EQ(w.grid_view(OverheadGrid::Circuits).core().col_count(), kCircuitColumnsWithCoordinates);
            // A scroll far past the right end brings the added coordinate columns into the
            // picture.
            w.grid_view(OverheadGrid::Circuits).core().ScrollTo(10000, 0);
            test::SaveWindowShot(w, std::string("overhead_form_coordinates_") + k.lang);
            // A script has to end by closing the form, because the modal call inside Edit returns
            // only then; otherwise the 30-second limit of RunWhenShown fails the test.
            test::SendDelete(w);
        });
        EXPECT_FALSE(saved);
        EXPECT_TRUE(dialogs.calls().empty()) << "nothing asked";
    }
}

// Checks that leaving the Rg box is what computes the depth, and that cancelling afterwards keeps
// the result away from the caller.
TEST_F(OverheadFormWindowTest, TypingRgAndLeavingItShowsTheDepth) {
    model::struct_varLC row = test::StoredOverheadRow(2);
    // The stored row already holds the depth that belongs to Rg 100. Clearing it means that 931.09
    // in the box can come only from the calculation on leaving Rg.
    row.General.Dg = 0;
    const model::struct_Task task = test::TaskWithRow(model::kTabOverhead, 2, row);
    // A copy to compare with at the end, showing that the cancelled edit left the task as it was.
    const model::struct_Task before = task;
    const auto saved = Edit(task, 2, 2, [&](OverheadFormWindow& w) {
        Gtk::Entry& rg = w.view().widget(C(w).Rg);
        // The depth follows from leaving the box, so the box must hold the focus before Tab is
        // sent.
        rg.grab_focus();
        test::Pump();
        rg.set_text("100");
        test::SendKey(w, GDK_KEY_Tab);
        // 1.85 × √(100 / (8π² × 50 × 1e-7)) = 931.0904 m.
        EXPECT_EQ(w.view().widget(C(w).Dg).get_text(), "931.09");
        EXPECT_FALSE(rg.has_focus());
        // The updater decides whether Save is available. Poke and Pump let it act on the typed
        // value before the button is read.
        w.updater().Poke();
        test::Pump();
        EXPECT_TRUE(w.view().widget(C(w).BitBtn5).get_sensitive());
        test::SaveWindowShot(w, "overhead_form_depth_en");
        // Cancel: no question, nothing stored.
        w.view().widget(C(w).BitBtn6).clicked();
    });
    EXPECT_FALSE(saved);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(task, before);
}

// Zero-sequence impedance of circuit 1 of the row's segment as the
// calculation gives it, Ω.
model::struct_Z Z0Of(const model::struct_varLC& row) {
    // Works on a task of its own, since the calculation writes its results into the task it is
    // given.
    model::struct_Task task = test::TaskWithRow(model::kTabOverhead, 2, row);
    task.General.fCalc = true;  // as the Calculate action sets it
    calc::CalcLineTask(task);
    // The expectation alone does not stop the function; with too few results, at(1) below throws
    // and ends the test instead of reading past the end.
    EXPECT_GE(task.varResults.Results.size(), 2u);
    return task.varResults.Results.at(1).circuits.at(0).Z.Z0;
}

// Rg and Dg are one quantity: the box the user typed into gives the other
// its value, whatever that held, when the box is left with Tab, when Enter
// is typed in it, or when Save runs with the change still in it. The
// reference values are worked out in tests/model/ref/earth_return.py.
TEST_F(OverheadFormWindowTest, ATypedRgOrDgGivesTheOtherWhateverItHeld) {
    // The stored pair is consistent but differs from every typed value. A form that left the other
    // box alone would therefore give back 1000 m or 115.35 Ω·m and fail.
    model::struct_varLC stored = test::StoredOverheadRow(2);
    stored.General.Rg = 115.349650;  // Rg of Dg 1000 m
    stored.General.Dg = 1000;
    const model::struct_Task task = test::TaskWithRow(model::kTabOverhead, 2, stored);
    // The same segment stored with Rg 100 and no depth: the calculation
    // derives the depth itself.
    model::struct_varLC plain = stored;
    plain.General.Rg = 100;
    plain.General.Dg = 0;
    // Computed once from the row without a depth, as the reference for the cases that end with Rg
    // 100.
    const model::struct_Z want = Z0Of(plain);
    struct Case {
        const char* name;
        bool rg_box;     // typed into Rg, else into Dg
        const char* typed;
        guint leave;     // the key that leaves the box; 0: Save at once
        const char* other_shown;
        double rg, dg;   // Ω·m, m
    };
    // Rg grows with the square of Dg, which gives a quick check of the Dg cases: 500 m is half of
    // the stored 1000 m, so Rg is a quarter of 115.349650, or 28.837412. The Save cases have no
    // shown value, because the other box is not read before the form closes.
    const Case cases[] = {
        {"Rg, Tab", true, "100", GDK_KEY_Tab, "931.09", 100, 931.090424},
        {"Rg, Enter", true, "100", GDK_KEY_Return, "931.09", 100, 931.090424},
        {"Rg, Save", true, "100", 0, nullptr, 100, 931.090424},
        {"Dg, Tab", false, "500", GDK_KEY_Tab, "28.84", 28.837412, 500},
        {"Dg, Save", false, "500", 0, nullptr, 28.837412, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto saved = Edit(task, 2, 2, [&](OverheadFormWindow& w) {
            // The box rounds 115.349650 to two decimals, while the row keeps the full value.
            EXPECT_EQ(w.view().widget(C(w).Rg).get_text(), "115.35");
            Gtk::Entry& typed = w.view().widget(c.rg_box ? C(w).Rg : C(w).Dg);
            Gtk::Entry& other = w.view().widget(c.rg_box ? C(w).Dg : C(w).Rg);
            typed.grab_focus();
            test::Pump();
            // Selects the old text so that typing replaces it; without this, the digits would be
            // added to 115.35.
            test::SendKey(w, GDK_KEY_a, GDK_CONTROL_MASK);
            test::TypeText(w, c.typed);
            EXPECT_EQ(std::string(typed.get_text()), c.typed);
            // With no leaving key the focus stays in the typed box, and the other box is not
            // expected to have changed yet.
            if (c.leave) {
                test::SendKey(w, c.leave);
                EXPECT_EQ(std::string(other.get_text()), c.other_shown);
            }
            w.updater().Poke();
            test::Pump();
            // clicked() emits the signal without moving the focus, so in the Save cases no focus
            // change comes to the form's aid: saving itself has to take over the value still being
            // typed.
            w.view().widget(C(w).BitBtn5).clicked();
        });
        // An assertion rather than an expectation, because the optional is dereferenced right
        // below.
        ASSERT_TRUE(saved);
        // The tolerance tells the full value from the shown one: 931.09 read back from the box
        // would miss 931.090424 by 0.000424, over 400 times what is allowed.
        EXPECT_NEAR(saved->General.Rg, c.rg, 1e-6);
        EXPECT_NEAR(saved->General.Dg, c.dg, 1e-6) << "the full value, not the two decimals shown";
        // The reference impedance belongs to Rg 100. The Dg cases end with another resistivity, so
        // it says nothing about them.
        if (c.rg_box) {
            const model::struct_Z got = Z0Of(*saved);
            // The tolerance is relative to the expected value, so it holds whatever the size of
            // the impedance.
            EXPECT_NEAR(got.R, want.R, 1e-9 * std::abs(want.R));
            EXPECT_NEAR(got.X, want.X, 1e-9 * std::abs(want.X));
        }
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

// An Rg that is no number keeps Save off, and the form says why beside it.
TEST_F(OverheadFormWindowTest, AnRgThatIsNoNumberIsNamedBesideSave) {
    const model::struct_Task task = test::TaskWithRow(model::kTabOverhead, 2, test::StoredOverheadRow(2));
    struct Case {
        const char* file;
        const char* lang;
        const char* issue;
    };
    const Case cases[] = {{"English.ini", "en", "Rg, Ω·m: not a number"}, {"Russian.ini", "ru", "Rg, Ом·м: не число"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lang);
        SetLanguage(k.file);
        // The returned row is ignored, as the script ends with Cancel.
        Edit(task, 2, 2, [&](OverheadFormWindow& w) {
            Gtk::Entry& rg = w.view().widget(C(w).Rg);
            Gtk::Label& issues = w.view().widget(C(w).lblIssues);
            // Empty at the start, so the text found later was caused by the typing.
            EXPECT_EQ(std::string(issues.get_text()), "");
            rg.grab_focus();
            test::Pump();
            test::SendKey(w, GDK_KEY_a, GDK_CONTROL_MASK);
            // The text begins with a digit on purpose: a reader that stopped at the first bad
            // character would take it as 1, whereas the form must refuse the whole text.
            test::TypeText(w, "1x5");
            // The message and the red mark are expected straight after typing, while Save is read
            // only after the updater has been poked.
            EXPECT_EQ(std::string(issues.get_text()), k.issue);
            EXPECT_TRUE(rg.get_style_context()->has_class("error"));
            // Rg and Dg depend on each other, yet just the box with the bad text is marked.
            EXPECT_FALSE(w.view().widget(C(w).Dg).get_style_context()->has_class("error"));
            w.updater().Poke();
            test::Pump();
            EXPECT_FALSE(w.view().widget(C(w).BitBtn5).get_sensitive());
            test::SaveWindowShot(w, std::string("overhead_form_bad_rg_") + k.lang);
            w.view().widget(C(w).BitBtn6).clicked();
        });
    }
}

// Starts from an empty cell and follows one tower from the picks into the title, both grids, both
// pictures and the memo.
TEST_F(OverheadFormWindowTest, ATowerPickedFromTheCatalogFillsTheGridsAndThePictures) {
    PrepareTowerCatalog();
    // Handed to Edit in place of the default null, so the tower button runs the TowerChoice
    // callback and no catalog window appears.
    CatalogFormPicks picks(dialogs, launcher, clock, TowerChoice("P110-2"));
    // No row is stored in the cell, so the form opens blank.
    const model::struct_Task task = test::TaskWithRow(model::kTabOverhead, 2, std::nullopt);
    // Queued before the form opens, because the question comes up inside the modal loop when the
    // changed form is closed.
    dialogs.AnswerQuestion(ui::MessageResult::No);
    const auto saved = Edit(
        task, 2, 2,
        [&](OverheadFormWindow& w) {
            EXPECT_FALSE(w.grid_view(OverheadGrid::Circuits).get_sensitive()) << "no circuits yet";
            EXPECT_TRUE(w.tower_view().view().Points().empty());
            test::SaveWindowShot(w, "overhead_form_blank_en");
            // The tower button of the Title box.
            w.view().EditButton(*C(w).Title);
            test::Pump();
            // Checked before the contents: it shows that the values below came through the
            // callback, and that the button called it once.
            EXPECT_EQ(tower_forms, 1);
            EXPECT_EQ(w.view().widget(C(w).Title).get_text(), "P110-2");
            EXPECT_TRUE(w.grid_view(OverheadGrid::Circuits).get_sensitive());
            EXPECT_EQ(w.grid_view(OverheadGrid::Circuits).core().row_count(), 3);
            EXPECT_EQ(w.grid_view(OverheadGrid::Shields).core().row_count(), 2);
            EXPECT_EQ(w.tower_view().view().Points().size(), 13u);
            EXPECT_EQ(w.span_view().view().Traces().size(), 3u);
            const std::string memo = w.view().widget(C(w).Memo1).get_buffer()->get_text();
            EXPECT_NE(memo.find("Circuit 1: Ax=-3000 Ay=20000 Bx=-3500 By=24000"), std::string::npos) << memo;
            // Selecting a shield-wire row highlights it in both pictures.
            w.grid_view(OverheadGrid::Shields).core().SetCurrent(kShieldBus1, 1);
            // -1 means that no circuit is selected; a current row of the circuit grid gives its
            // circuit number instead.
            EXPECT_EQ(w.tower_view().view().SelectedCircuit(), -1);
            EXPECT_EQ(w.span_view().view().SelectedCircuit(), -1);
            test::SaveWindowShot(w, "overhead_form_tower_en");
            // The picked tower counts as a change, so this close asks the question answered above,
            // unlike the close of an untouched form.
            test::SendDelete(w);
        },
        &picks);
    EXPECT_FALSE(saved);
    // Stops the test when nothing was asked, since the first call is read next.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, "Save changes?");
}

// The program's own picks: the tower button opens the real tower catalog
// window in selection mode; a double click on the fixture tower takes it.
TEST_F(OverheadFormWindowTest, TheTowerButtonPicksThroughTheTowerCatalogWindow) {
    PrepareTowerCatalog();
    // Edit gets no picks below, so the form falls back on its own and the real window opens.
    const model::struct_Task task = test::TaskWithRow(model::kTabOverhead, 2, std::nullopt);
    dialogs.AnswerQuestion(ui::MessageResult::No);
    const auto saved = Edit(task, 2, 2, [&](OverheadFormWindow& w) {
        EXPECT_FALSE(w.grid_view(OverheadGrid::Circuits).get_sensitive()) << "no circuits yet";
        // A modal loop within a modal loop: pressing the tower button returns only when the
        // catalog window has closed. The inner script therefore runs during the press, and the
        // checks further down see the form after the choice.
        const bool shown = test::RunWhenShown<catalog_gtk::TowerFormWindow>(
            "Tower catalog",
            [&](catalog_gtk::TowerFormWindow& t) {
                EXPECT_TRUE(t.view().Widget("btnSelect")->get_visible());
                // The catalog window must belong to the form, not to some other window, to stay
                // above it.
                EXPECT_EQ(t.get_transient_for(), &w) << "over the form the user works in";
                int row = -1;
                // The list counts its rows from 0, while row 0 of the grid is the header, so list
                // row 0 is clicked as grid row 1.
                for (int r = 0; r < t.form().ListRowCount(); ++r)
                    if (t.form().ListCellText(r, 0) == "P110-2") row = r + 1;
                // Stops this script if the tower was not listed, as -1 would give no usable cell.
                ASSERT_GT(row, 0);
                const ui::PixelRect cell = t.list().core().CellRect(0, row);
                Gtk::DrawingArea& area = t.list().view().area();
                // GTK reports a double click as press, release, press, double press, release. The
                // whole series is sent so that the grid sees the same events as from a mouse.
                for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE, GDK_BUTTON_PRESS, GDK_2BUTTON_PRESS,
                                          GDK_BUTTON_RELEASE})
                    test::SendPointer(area, type, cell.x + 5, cell.y + 5, 0, 1);
            },
            [&] { w.view().EditButton(*C(w).Title); });
        EXPECT_TRUE(shown);
        test::Pump();
        EXPECT_EQ(w.view().widget(C(w).Title).get_text(), "P110-2");
        EXPECT_TRUE(w.grid_view(OverheadGrid::Circuits).get_sensitive());
        EXPECT_EQ(w.grid_view(OverheadGrid::Circuits).core().row_count(), 3);
        EXPECT_EQ(w.grid_view(OverheadGrid::Shields).core().row_count(), 2);
        EXPECT_EQ(w.tower_view().view().Points().size(), 13u);
        test::SendDelete(w);
    });
    EXPECT_FALSE(saved);
    // Messages leaves out questions, so the answered "Save changes?" does not count here; the list
    // would hold notices shown on the way.
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

// Whether lines are the header text broken between its words: every line
// holds whole words in the text's order, except a last line ending in "…",
// after which nothing follows.
::testing::AssertionResult BrokenBetweenWords(const std::string& header, const std::vector<std::string>& lines) {
    // Takes several bytes in UTF-8, which is why sizes are compared and cut by its length and not
    // by one character.
    const std::string ellipsis = "…";
    std::vector<std::string> words;
    // The bound includes the header's size, and a failed find is clamped to it, so the last word
    // is taken too; pos then becomes size + 1 and ends the loop. Empty pieces between two spaces
    // are skipped.
    for (std::size_t pos = 0; pos <= header.size();) {
        const std::size_t next = std::min(header.find(' ', pos), header.size());
        if (next > pos) words.push_back(header.substr(pos, next - pos));
        pos = next + 1;
    }
    // The next header word expected. It runs on from line to line, which is what enforces the
    // order and catches a word left out or repeated.
    std::size_t w = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        const bool cut = line.size() >= ellipsis.size() && line.ends_with(ellipsis);
        if (cut) {
            if (i + 1 != lines.size()) return ::testing::AssertionFailure() << "\"…\" before the last line";
            // The mark is removed before the words are compared, since it is no part of the
            // header.
            line.resize(line.size() - ellipsis.size());
        }
        for (std::size_t pos = 0; pos < line.size();) {
            const std::size_t next = std::min(line.find(' ', pos), line.size());
            const std::string word = line.substr(pos, next - pos);
            // The piece right before the mark may be a shortened word. For "Rated voltage", a last
            // line "Rated vol…" passes: "Rated" must match in full, and "vol" need only begin
            // "voltage".
            const bool last_piece = cut && next == line.size();
            if (w >= words.size() || (last_piece ? !words[w].starts_with(word) : words[w] != word))
                return ::testing::AssertionFailure() << "\"" << lines[i] << "\" is no run of whole words of \""
                                                     << header << "\"";
            ++w;
            pos = next + 1;
        }
        // Without the mark, the last line must have used up the header. "Rated" alone for "Rated
        // voltage" leaves w at 1 of 2 words and fails.
        if (!cut && i + 1 == lines.size() && w != words.size())
            return ::testing::AssertionFailure() << "words left out without \"…\"";
    }
    return ::testing::AssertionSuccess();
}

// The circuit grid's headers as the screen draws them (its own font
// metrics), in both languages, at 100 % (the window's painter) and at 50 %
// (half the width and height and half the font): words are never broken,
// every line fits its column, the lines fit the header row, and a header
// that does not fit ends in "…".
TEST_F(OverheadFormWindowTest, CircuitHeadersBreakBetweenWordsAndEndInAnEllipsis) {
    const model::struct_Task task = test::TaskWithRow(model::kTabOverhead, 2, test::StoredOverheadRow(2));
    // The same metrics serve the canvas and the width checks, so lines are measured exactly as
    // they were broken.
    const drawing::TextMetrics& screen = drawing::PangoTextMetrics::Shared();
    for (const char* file : {"English.ini", "Russian.ini"}) {
        SCOPED_TRACE(file);
        SetLanguage(file);
        Edit(task, 2, 2, [&](OverheadFormWindow& w) {
            korv::gtk::GridView& grid = w.grid_view(OverheadGrid::Circuits);
            const ui::GridViewCore& core = grid.core();
            for (int col = 0; col < core.col_count(); ++col) {
                const std::string header = OverheadColumnHeader(OverheadGrid::Circuits, col);
                SCOPED_TRACE(header);
                const ui::PixelRect cell = core.CellRect(col, 0);
                // Records the drawing calls instead of painting, so the lines and their rectangles
                // can be read back.
                drawing::RecordingCanvas canvas(screen);
                grid.painter(canvas, col, 0, ui::ToCanvasRect(cell), {.fixed = true});
                std::vector<std::string> lines;
                // Starts at the top of the cell, so a header that draws no text still passes the
                // height check.
                int bottom = cell.y;
                for (const drawing::CanvasCall& call : canvas.CallsOf("TextRect")) {
                    lines.push_back(call.Text);
                    // Args holds left, top, right and bottom; the text must be no wider than the
                    // rectangle it was given.
                    EXPECT_LE(screen.Measure(call.font, call.Text).Width, call.Args[2] - call.Args[0]) << call.Text;
                    EXPECT_GE(call.Args[0], cell.x);
                    EXPECT_LE(call.Args[2], cell.right());
                    // Overwritten by every line, so the bottom edge of the last line drawn
                    // remains.
                    bottom = call.Args[3];
                }
                EXPECT_LE(bottom, cell.bottom()) << "whole lines inside the header row";
                EXPECT_TRUE(BrokenBetweenWords(header, lines));
                // 50 %: the same header in half the room with half the font.
                drawing::Font half = canvas.CallsOf("TextRect").empty() ? drawing::Font{}
                                                                         : canvas.CallsOf("TextRect")[0].font;
                half.Height /= 2;
                // The 6 pixels come off before halving: a column 100 pixels wide leaves (100 - 6)
                // / 2 = 47 for the text.
                const int width = (cell.width - 6) / 2;
                const std::vector<std::string> small =
                    ui::GridWrappedLines(screen, half, header, width, (cell.height - 2) / 2);
                for (const std::string& line : small) EXPECT_LE(screen.Measure(half, line).Width, width) << line;
                // The number of lines times the height of one line must stay within the halved
                // room, so no line is cut at the bottom.
                EXPECT_LE(static_cast<int>(small.size()) * screen.Measure(half, "Ag").Height, (cell.height - 2) / 2);
                EXPECT_TRUE(BrokenBetweenWords(header, small)) << "at 50 %";
            }
            grid.core().ScrollTo(0, 0);
            test::SaveWindowShot(w, std::string("overhead_form_headers_") + (file[0] == 'E' ? "en" : "ru"));
            test::SendDelete(w);
        });
    }
}

// A catalog of the earlier generation names the horizontal coordinate of
// the conductor points X; the conversion keeps that name. In a catalog of
// either naming with one tower of one circuit, the tower catalog window
// opens the tower, moves a phase and adds a circuit (coordinates typed with
// the keyboard) and saves; the file is read back on a connection of the
// test's own, and the overhead-line form picks the tower from it.
TEST_F(OverheadFormWindowTest, ATowerIsEditedAndPickedInACatalogOfEitherCoordinateName) {
    for (const std::string column : {"X_Coord", "X"}) {
        SCOPED_TRACE(column);
        dialogs.Clear();
        const std::string folder = app::IncludeTrailingSlash(app::Config().Path_DB);
        // Both rounds use the same file name. The second must not meet the renamed column of the
        // first, and in the first round there may be nothing to remove, so the result is ignored.
        std::remove((folder + app::Config().SPR).c_str());
        catalog::CreateDefaultCatalog(app::Config());
        const std::string path = catalog::GetCatalogDatabasePath();
        // The new catalog has X_Coord; renaming it gives the other layout without keeping an old
        // file with the tests.
        if (column == "X") test::MakeDb(path, "ALTER TABLE Tower_Cond RENAME COLUMN X_Coord TO X");
        test::MakeDb(path,
                     "INSERT INTO Tower(Tag,\"Group\",Title,U,Tower_mm,CountCircuits,CountNeutrales) "
                     "VALUES(1,'P','P35-old',35,0,1,0);"
                     "INSERT INTO Tower_Cond(Tag,Phase,Position_Number," + column + ",Y_Coord,Tag_Tower) VALUES"
                     "(1,'A',1,-2000,12000,1),(2,'B',1,0,14000,1),(3,'C',1,2000,12000,1)");

        catalog_ui::CatalogFormServices services{
            dialogs, launcher, clock, [](const std::string& p) { return catalog::CreateCatalogDatabase(p, false); }};
        // Lives outside the window, so the window's script can ask it about the editing state.
        catalog_ui::TFTower tower_form(services);
        // Comes after the SQL above, so the tower is in the file when the form reads its list.
        tower_form.OpenTowerCatalog(path);
        const bool shown = test::RunWhenShown<catalog_gtk::TowerFormWindow>(
            "Tower catalog",
            [&](catalog_gtk::TowerFormWindow& t) {
                auto click = [&](catalog_gtk::CatalogGrid& g, int col, int row) {
                    // A pointer event needs a cell that is on screen, so the cell is scrolled into
                    // view before its rectangle is taken.
                    g.core().ScrollIntoView(col, row);
                    test::Pump();
                    const ui::PixelRect r = g.core().CellRect(col, row);
                    test::SendPointer(g.view().area(), GDK_BUTTON_PRESS, r.x + 5, r.y + 5, 0, 1);
                    test::SendPointer(g.view().area(), GDK_BUTTON_RELEASE, r.x + 5, r.y + 5, 0, 1);
                };
                auto press = [&](const char* name) {
                    // The cast to a reference throws when the name belongs to no button, so a
                    // wrong name fails the test.
                    dynamic_cast<Gtk::Button&>(*t.view().Widget(name)).clicked();
                    test::Pump();
                };
                // A click on a point cell, the digits (the first opens the
                // editor in place of the old text), Return.
                auto type_cell = [&](int col, int row, const std::string& text) {
                    catalog_gtk::CatalogGrid& g = t.points(false);
                    click(g, col, row);
                    // The characters go in as separate key presses, which suits the digits and the
                    // minus sign used here. The cast keeps a char from being taken as a negative
                    // number.
                    for (char ch : text) test::SendKey(t, gdk_unicode_to_keyval(static_cast<unsigned char>(ch)));
                    ASSERT_TRUE(g.view().editor_entry().get_visible()) << "the cell opened no editor";
                    EXPECT_EQ(g.view().editor_entry().get_text(), text);
                    test::SendKey(t, GDK_KEY_Return);
                };
                ASSERT_EQ(t.form().ListRowCount(), 1);
                // Row 1 is the first tower below the header; the click makes it the current tower,
                // whose points are checked next.
                click(t.list(), 0, 1);
                EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
                ASSERT_EQ(t.form().CurrentTower().CondPoints.size(), 3u);
                // Either column name must arrive in the same field of the tower.
                EXPECT_DOUBLE_EQ(t.form().CurrentTower().CondPoints[0].X_Coord, -2000);
                // Cells accept typing only while the tower is being edited, so this comes before
                // type_cell.
                press("btnEditTower");
                ASSERT_TRUE(tower_form.Editing());
                // Grid column 2 is the horizontal coordinate and row 1 is phase A of circuit 1,
                // moved here from -2000 to -2500.
                type_cell(2, 1, "-2500");
                press("btnAddCircuit");
                const char* xy[3][2] = {{"-2000", "16000"}, {"0", "18000"}, {"2000", "16000"}};
                for (int r = 0; r < 3; ++r) {
                    // Circuit 1 fills rows 1 to 3, so the three phases of the added circuit are in
                    // rows 4 to 6.
                    type_cell(2, r + 4, xy[r][0]);
                    type_cell(3, r + 4, xy[r][1]);
                }
                press("btnSave");
                EXPECT_FALSE(tower_form.Editing());
                EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
                test::SendDelete(t);
            },
            [&] { catalog_gtk::ShowTowerForm(tower_form, nullptr, dialogs); });
        // Without the window nothing was edited, and the queries below would only repeat that
        // failure.
        ASSERT_TRUE(shown);
        // Reads the column by the name this round gave it, so a save that went to the other name
        // would show. The explicit order makes the text independent of how the rows were stored.
        EXPECT_EQ(test::Query(path, "SELECT Position_Number, Phase, " + column +
                                        ", Y_Coord FROM Tower_Cond WHERE Tag_Tower=1 ORDER BY Position_Number, Phase"),
                  "1|A|-2500.0|12000.0\n1|B|0.0|14000.0\n1|C|2000.0|12000.0\n"
                  "2|A|-2000.0|16000.0\n2|B|0.0|18000.0\n2|C|2000.0|16000.0\n");
        // The tower was inserted with a count of 1, so the save must have raised it along with the
        // new points.
        EXPECT_EQ(test::Query(path, "SELECT CountCircuits FROM Tower WHERE Tag=1"), "2\n");

        // The overhead-line form's tower button, the real catalog window,
        // a double click on the tower.
        const model::struct_Task task = test::TaskWithRow(model::kTabOverhead, 2, std::nullopt);
        dialogs.AnswerQuestion(ui::MessageResult::No);
        const auto saved = Edit(task, 2, 2, [&](OverheadFormWindow& w) {
            const bool picked = test::RunWhenShown<catalog_gtk::TowerFormWindow>(
                "Tower catalog",
                [&](catalog_gtk::TowerFormWindow& t) {
                    ASSERT_EQ(t.form().ListRowCount(), 1);
                    const ui::PixelRect cell = t.list().core().CellRect(0, 1);
                    for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE, GDK_BUTTON_PRESS,
                                              GDK_2BUTTON_PRESS, GDK_BUTTON_RELEASE})
                        test::SendPointer(t.list().view().area(), type, cell.x + 5, cell.y + 5, 0, 1);
                },
                [&] { w.view().EditButton(*C(w).Title); });
            EXPECT_TRUE(picked);
            test::Pump();
            EXPECT_EQ(w.view().widget(C(w).Title).get_text(), "P35-old");
            const std::string memo = w.view().widget(C(w).Memo1).get_buffer()->get_text();
            // -2500 was typed in the catalog window, so finding it here shows that the pick read
            // the saved file; the inserted value was -2000.
            EXPECT_NE(memo.find("Circuit 1: Ax=-2500 Ay=12000 Bx=0 By=14000"), std::string::npos) << memo;
            EXPECT_NE(memo.find("Circuit 2: Ax=-2000 Ay=16000 Bx=0 By=18000"), std::string::npos) << memo;
            test::SendDelete(w);
        });
        EXPECT_FALSE(saved);
        EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
    }
}

// An offset of an overhead row (m) beyond 1000 km is refused like a
// letter: Save stays off, and the close box's Yes says which box holds it;
// mended, the row is saved.
TEST_F(OverheadFormWindowTest, AnOffsetBeyondTheCoordinateLimitKeepsSaveOffAndIsNamed) {
    const model::struct_Task task = test::TaskWithRow(model::kTabOverhead, 2, test::StoredOverheadRow(2));
    // Waiting for the close box: Yes there means save, which the form then has to refuse.
    dialogs.AnswerQuestion(ui::MessageResult::Yes);
    const auto saved = Edit(task, 2, 2, [&](OverheadFormWindow& w) {
        auto type = [&](const std::string& text) {
            Gtk::Entry& box = w.view().widget(C(w).PoTXbegin);
            box.grab_focus();
            test::Pump();
            test::SendKey(w, GDK_KEY_a, GDK_CONTROL_MASK);
            for (char ch : text) test::SendKey(w, gdk_unicode_to_keyval(static_cast<unsigned char>(ch)));
            EXPECT_EQ(box.get_text(), text);
            // Brings the Save button up to date with the typed text before the caller looks at it.
            w.updater().Poke();
            test::Pump();
        };
        // 1000 km and a metre, in metres.
        type("1000001");
        EXPECT_FALSE(w.view().widget(C(w).BitBtn5).get_sensitive());
        // Asks the question, gets Yes and tries to save. The refusal leaves the modal loop
        // running, so the script can go on in the same window.
        test::SendDelete(w);
        test::Pump();
        EXPECT_TRUE(w.get_mapped()) << "the refused save keeps the window";
        // The expected message is built from the label on screen and the language text, so the
        // test does not fix either wording.
        const std::string field = w.view().widget(C(w).lblPoTXbegin).get_text();
        EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{app::LangFormat("form.coordinate_limit", {field})});
        // The limit itself is taken.
        type("1000000");
        EXPECT_TRUE(w.view().widget(C(w).BitBtn5).get_sensitive());
        w.view().widget(C(w).BitBtn5).clicked();
    });
    ASSERT_TRUE(saved);
    // Compared exactly, as 1000000 has an exact value in a double.
    EXPECT_EQ(saved->General.PoTXbegin, 1e6);
}

// Changes one text cell and one check box by pointer and keyboard, then saves, so that the edits
// are seen both in the pictures and in the returned row.
TEST_F(OverheadFormWindowTest, TypedCellsAndSaveGiveTheRowBack) {
    const model::struct_Task task = test::TaskWithRow(model::kTabOverhead, 2, test::StoredOverheadRow(2));
    const auto saved = Edit(task, 2, 2, [&](OverheadFormWindow& w) {
        korv::gtk::GridView& grid = w.grid_view(OverheadGrid::Circuits);
        // A click on the From bus cell of circuit 2, then typing into it.
        const ui::PixelRect cell = grid.core().CellRect(kCircuitBus1, 2);
        test::SendPointer(grid.area(), GDK_BUTTON_PRESS, cell.x + 5, cell.y + 5, 0, 1);
        test::SendPointer(grid.area(), GDK_BUTTON_RELEASE, cell.x + 5, cell.y + 5, 0, 1);
        // One click has to move the current cell and carry the selection over to the tower
        // picture.
        EXPECT_EQ(grid.core().current(), (ui::GridCoord{kCircuitBus1, 2}));
        EXPECT_EQ(w.tower_view().view().SelectedCircuit(), 2);
        // The first key opens the cell's editor; the full text is then set in its entry, replacing
        // that letter.
        test::SendKey(w, GDK_KEY_p);
        ASSERT_TRUE(grid.editor_entry().get_visible());
        grid.editor_entry().set_text("ps south");
        test::SaveWindowShot(w, "overhead_form_editing_en");
        // Acts as Enter in the entry and commits the text; the editor must be closed afterwards.
        grid.editor_entry().activate();
        test::Pump();
        EXPECT_FALSE(grid.core().editor().active);
        // The space key on the check box of circuit 1.
        grid.core().SetCurrent(kCircuitCheck, 1);
        // Keys go to the widget with the focus, so the grid must have it before the space is sent.
        grid.area().grab_focus();
        test::SendKey(w, GDK_KEY_space);
        // The stored row shows 13 points; unchecking circuit 1 takes its six away and leaves 7.
        EXPECT_EQ(w.tower_view().view().Points().size(), 7u);
        w.view().widget(C(w).BitBtn5).clicked();
    });
    ASSERT_TRUE(saved);
    // Circuits counts from 0 and grid row 2 is circuit 2, hence index 1. The text typed in small
    // letters comes back in capitals.
    EXPECT_EQ(saved->Line.Circuits[1].Bus1, "PS SOUTH");
    EXPECT_FALSE(saved->Line.Circuits[0].Yes);
    EXPECT_TRUE(dialogs.calls().empty());
}

// The tool is a process of its own and cannot see this test's objects, so the row reaches it
// through a saved task file.
TEST_F(OverheadFormWindowTest, TheSnapshotToolPicturesTheFormOfAFixtureRowInBothLanguages) {
    const std::string file = dir / "Tasks/overhead.pdj";
    project::SaveTaskFile(file, test::TaskWithRow(model::kTabOverhead, 2, test::StoredOverheadRow(2)));
    for (const char* lang : {"en", "ru"}) {
        SCOPED_TRACE(lang);
        const std::string out = test::ArtefactDir() + "snapshot_FData_VL_" + lang + ".png";
        // The artefact folder may still hold a picture from an earlier run. Removing it means that
        // the file loaded below was written by this run.
        std::remove(out.c_str());
        std::string errors;
        ASSERT_EQ(RunTool(std::string("FData_VL --task ") + file + " --lang " + lang + " " + out, &errors), 0)
            << errors;
        auto pb = Gdk::Pixbuf::create_from_file(out);
        // Lower bounds instead of exact sizes, since the window's size depends on fonts and
        // language.
        EXPECT_GE(pb->get_width(), 900);
        EXPECT_GE(pb->get_height(), 600);
    }
    // The division is done before the additions, so the output path is complete when it joins the
    // arguments. Without --task the tool must report failure through its exit code.
    EXPECT_EQ(RunTool("FData_VL " + dir / "unused.png"), 1) << "the form needs a task";
}

}  // namespace
}  // namespace korv::forms
