// The overhead-line form's editor without widgets: loading a row, the
// derivations (voltage-class defaults, the earth values, offsets, heights
// and the common sag), the two grids with their commits, check boxes,
// modes, picks and keys, change tracking and saving. Heights and sags are
// worked out by hand from the fixture's numbers (tests/forms/core/
// overhead_fixtures.h): a string drop is (n + 1.5) × l for glass and
// porcelain, n × l for a polymer insulator, and a circuit's sag is its
// lowest conductor less Hmin.

#include "forms/core/overhead_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "settings/languages.h"
#include "settings/settings.h"
#include "drawing/recording_canvas.h"
#include "forms/core/overhead_fixtures.h"
#include "model/current_sheet.h"
#include "project/task_files.h"
#include "support/test_support.h"

namespace korv::forms {
namespace {

using test::ScriptedPicks;

class OverheadEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app::SetInterfaceLanguage(dir_.path(), "English.ini"); }

private:
    test::TempDir dir_;
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new OverheadEnvironment);

// ω·μ0 at 50 Hz, Ω/km: 8π² × 50 × 1e-4.
const double kOmegaMu0At50 = 8 * std::numbers::pi * std::numbers::pi * 50 * 1e-4;

// Text sizes that fail, as a font system might while the form is filled.
class FailingMetrics : public drawing::TextMetrics {
public:
    drawing::TextSize Measure(const drawing::Font&, std::string_view) const override {
        throw std::runtime_error("no fonts");
    }
    int WrappedHeight(const drawing::Font&, std::string_view, int) const override {
        throw std::runtime_error("no fonts");
    }
};

class OverheadFormTest : public testing::Test {
protected:
    void SetUp() override {
        app::SetDefaultConfig(app::Config());
        classes.Items = {{.Tag = 1, .U = 35, .Hmin = 6.5, .Nins = 4},
                         {.Tag = 2, .U = 110, .Hmin = 7, .Nins = 8},
                         {.Tag = 3, .U = 220, .Hmin = 8, .Nins = 14}};
    }
    OverheadFormServices Services() {
        return {dialogs, launcher, clipboard, picks, metrics, kOmegaMu0At50, &classes};
    }
    OverheadRowEditor& Open(const model::struct_varLC& row) {
        editor = std::make_unique<OverheadRowEditor>(row, model::struct_Segment{}, Services());
        editor->close = [this](bool saved) { closed.push_back(saved); };
        editor->Show();
        return *editor;
    }
    const OverheadFormComponents& c() const { return editor->components(); }
    void Type(ui::Component& box, const std::string& text) {
        box.UserSetText(text);
        editor->OnInput(box);
    }
    void Leave(ui::Component& box) { editor->OnExit(box); }
    // The in-place editor opened on the cell with the text typed, then left.
    void TypeCell(OverheadGrid g, int col, int row, const std::string& text) {
        ui::GridViewCore& grid = editor->grid(g);
        ASSERT_TRUE(grid.SetCurrent(col, row)) << col << "," << row;
        ASSERT_TRUE(grid.BeginEdit(text));
        grid.CommitEdit();
    }
    bool SaveEnabled() {
        editor->UpdateSaveAction();
        return c().aSave->action->enabled();
    }
    model::struct_CN& Circuit(int i) { return const_cast<model::struct_CN&>(editor->edited_row().Line.Circuits[i]); }
    const model::struct_CN& Shield(int i) const { return editor->edited_row().Line.Neutrales[i]; }

    model::struct_varU classes;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    ui::RecordingClipboard clipboard;
    ScriptedPicks picks;
    drawing::FixedTextMetrics metrics;
    std::unique_ptr<OverheadRowEditor> editor;
    std::vector<bool> closed;
};

// ---- Opening, saving, closing ---------------------------------------------------------

TEST_F(OverheadFormTest, ABlankMixedSheetColumnCreatesTheSegmentAndTheRowOnSave) {
    model::struct_Task task = test::TaskWithRow(model::kTabOverheadCable, 3, std::nullopt);
    picks.tower = test::DoubleCircuitTower();
    bool shown = false;
    const auto saved = RunOverheadRowForm(task, 4, 5, Services(), [&](OverheadRowEditor& e) {
        shown = true;
        // A blank cell: no tower yet, the default earth data of a new row.
        EXPECT_EQ(e.edited_row().Row, 5);
        EXPECT_TRUE(e.edited_row().Line.Circuits.empty());
        EXPECT_EQ(e.components().Rg->Text(), "115.00");
        EXPECT_FALSE(e.components().aSave->action->enabled());
        e.OnEditButton(*e.components().Title);
        // The tower's wires have no diameter yet: the geometry check keeps
        // Save disabled until conductors and shield wires are chosen.
        e.UpdateSaveAction();
        EXPECT_FALSE(e.components().aSave->action->enabled());
        picks.wire = model::struct_Wire{.Title = "AC 240/32", .d = 21.6, .r50 = 0.1182, .k = 0.95};
        e.PickCatalog(OverheadGrid::Circuits, kCircuitWire, 1);
        e.PickCatalog(OverheadGrid::Shields, kShieldWire, 1);
        e.UpdateSaveAction();
        EXPECT_TRUE(e.components().aSave->action->enabled());
        e.components().aSave->action->Execute();
    });
    ASSERT_TRUE(shown);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(dialogs.calls().empty());
    // The caller stores the row; the segment appears with it.
    EXPECT_TRUE(model::GetCurrentLCSegment(task, 4).idCurrent < 0) << "the form itself stored nothing";
    model::PutCurrentLCRow(task, 4, 5, *saved);
    const model::struct_varSegment_LC seg = model::GetCurrentLCSegment(task, 4);
    EXPECT_GE(seg.idCurrent, 0);
    EXPECT_EQ(seg.General.TypeSegment, 0);
    ASSERT_EQ(seg.Lines.size(), 1u);
    EXPECT_EQ(seg.Lines[0].Row, 5);
    EXPECT_EQ(seg.Lines[0].Line.General.Tower, "P110-2");
    EXPECT_EQ(seg.Lines[0].Line.Circuits.size(), 2u);
    EXPECT_EQ(seg.Lines[0].General.Rg, 115);
    EXPECT_FALSE(task.General.TaskSaved);
}

TEST_F(OverheadFormTest, OpeningAndClosingWithoutChangesStoresAndAsksNothing) {
    const model::struct_Task task = test::TaskWithRow(model::kTabOverhead, 2, test::StoredOverheadRow(3));
    const model::struct_Task before = task;
    const auto saved = RunOverheadRowForm(task, 2, 3, Services(), [&](OverheadRowEditor& e) {
        EXPECT_FALSE(e.IsChanged());
        e.UpdateSaveAction();
        EXPECT_FALSE(e.components().aSave->action->enabled());
        EXPECT_TRUE(e.CloseQuery());
    });
    EXPECT_FALSE(saved);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(task, before);
}

TEST_F(OverheadFormTest, AFailureWhileLoadingOpensNoFormAndLeavesTheTaskAsItWas) {
    test::TempDir dir;
    const model::struct_Task task = test::TaskWithRow(model::kTabOverhead, 2, test::StoredOverheadRow(3));
    project::SaveTaskFile(dir / "before.pdj", task);
    FailingMetrics failing;
    OverheadFormServices services{dialogs, launcher, clipboard, picks, failing, kOmegaMu0At50, &classes};
    bool shown = false;
    const std::string error = test::ErrorOf<std::runtime_error>(
        [&] { RunOverheadRowForm(task, 2, 3, services, [&](OverheadRowEditor&) { shown = true; }); });
    EXPECT_EQ(error, "no fonts");
    EXPECT_FALSE(shown);
    project::SaveTaskFile(dir / "after.pdj", task);
    EXPECT_EQ(test::ReadFile(dir / "after.pdj"), test::ReadFile(dir / "before.pdj"));
}

TEST_F(OverheadFormTest, TheRowIsShownInTheBoxesGridsMemoAndPictures) {
    Open(test::StoredOverheadRow());
    EXPECT_EQ(c().Title->Text(), "P110-2");
    EXPECT_EQ(c().Rg->Text(), "100.00");
    EXPECT_EQ(c().Dg->Text(), "931.09");
    EXPECT_EQ(c().Step->Text(), "1");
    EXPECT_EQ(c().mm_VL->ItemIndex(), 2);
    // Two circuits and one shield wire under the header row.
    EXPECT_EQ(editor->grid(OverheadGrid::Circuits).row_count(), 3);
    EXPECT_EQ(editor->grid(OverheadGrid::Circuits).col_count(), kCircuitColumns);
    EXPECT_EQ(editor->grid(OverheadGrid::Shields).row_count(), 2);
    EXPECT_EQ(editor->grid(OverheadGrid::Shields).col_count(), kShieldColumns);
    EXPECT_EQ(editor->grid(OverheadGrid::Circuits).RowHeight(0), 60);
    // Fixed metrics: no mode text wraps in 280 - 24 pixels, so a line is
    // the smallest 21 pixels and a shield row five of them.
    EXPECT_EQ(editor->radio_line_height(), 21);
    EXPECT_EQ(editor->grid(OverheadGrid::Shields).RowHeight(1), 105);
    // 6 phases × (attachment + conductor) + 1 shield wire; a trace each.
    EXPECT_EQ(editor->points().size(), 13u);
    EXPECT_EQ(editor->traces().size(), 3u);
    EXPECT_EQ(c().Memo1->Text(),
              "P110-2\n"
              "Circuit 1: Ax=-3000 Ay=20000 Bx=-3500 By=24000 Cx=-3000 Cy=28000 AC 240/32 D=21.600 R=0.1182  ; PS70E "
              "L=127 \n"
              "Circuit 2: Ax=3000 Ay=20000 Bx=3500 By=24000 Cx=3000 Cy=28000 AC 240/32 D=21.600 R=0.1182  ; PS70E "
              "L=127 \n"
              "Shield wire 1: x=0 y=32000 S 70 D=11.000 R=2.5000 X=0.8000 ");
    c().ShowCoord->UserSetCheckState(1);
    editor->OnInput(*c().ShowCoord);
    EXPECT_EQ(editor->grid(OverheadGrid::Circuits).col_count(), kCircuitColumnsWithCoordinates);
    EXPECT_EQ(editor->grid(OverheadGrid::Shields).col_count(), kShieldColumnsWithCoordinates);
}

// The tower, its voltage class and the defaults it brings.
TEST_F(OverheadFormTest, ATowerChoiceAppliesTheVoltageClassDefaults) {
    struct Case {
        double kv;
        double hmin;
        int insulators;
    };
    // 110 kV: the class (7 m, 8 insulators); 150 kV has none: 6.0 m and 7.
    const Case cases[] = {{110, 7, 8}, {150, 6.0, 7}, {220, 8, 14}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kv);
        model::struct_varLC blank;
        blank.Row = 2;
        blank.General = {.Rg = 100, .Dg = 931.09, .Step = 1};
        Open(blank);
        picks.tower = test::DoubleCircuitTower(k.kv);
        editor->OnEditButton(*c().Title);
        EXPECT_EQ(editor->default_hmin(), k.hmin);
        EXPECT_EQ(editor->default_insulator_count(), k.insulators);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(Circuit(i).Hmin, k.hmin);
            EXPECT_EQ(Circuit(i).CountInsulators, k.insulators);
        }
        EXPECT_EQ(Shield(0).Hmin, k.hmin);
        EXPECT_EQ(Shield(0).CountInsulators, 0);
        EXPECT_EQ(Shield(0).Wire.typewire, 1);
        // No insulator length yet: the conductors hang at the attachment
        // points, the lowest at 20 m, so the common sag is 20000 - Hmin.
        EXPECT_DOUBLE_EQ(Circuit(0).Sag, 20000 - k.hmin * 1000);
        EXPECT_DOUBLE_EQ(Shield(0).Sag, 20000 - k.hmin * 1000);
        EXPECT_EQ(c().Title->Text(), "P110-2");
        EXPECT_FALSE(SaveEnabled()) << "no wires yet";
        picks.wire = model::struct_Wire{.Title = "AC 240/32", .d = 21.6};
        editor->PickCatalog(OverheadGrid::Circuits, kCircuitWire, 1);
        editor->PickCatalog(OverheadGrid::Shields, kShieldWire, 1);
        EXPECT_TRUE(SaveEnabled());
    }
}

TEST_F(OverheadFormTest, ATowerChoiceKeepsWhatWasTypedAndDropsTheOldCircuitData) {
    Open(test::StoredOverheadRow());
    Type(*c().Rg, "250");
    Type(*c().PoTXbegin, "12,5");
    picks.tower = test::DoubleCircuitTower(110, "P110-2T");
    editor->OnEditButton(*c().Title);
    EXPECT_EQ(c().Rg->Text(), "250.00");
    EXPECT_EQ(c().PoTXend->Text(), "12.5000");
    EXPECT_EQ(Circuit(0).Wire.Title, "");
    EXPECT_EQ(Circuit(0).Insulator.Title, "");
    EXPECT_EQ(c().Title->Text(), "P110-2T");
    // Cancelled, and a tower without circuits: nothing changes.
    picks.tower.reset();
    editor->OnEditButton(*c().Title);
    EXPECT_EQ(c().Title->Text(), "P110-2T");
    EXPECT_EQ(editor->edited_row().Line.Circuits.size(), 2u);
}

TEST_F(OverheadFormTest, ATowerWithoutCircuitsChangesNothing) {
    class NoCircuits : public ScriptedPicks {
        std::optional<model::struct_varLC> PickTower(const model::struct_varLC& row) override {
            model::struct_varLC r = row;
            r.Line.Circuits.clear();
            r.Line.General.Tower = "Empty";
            return r;
        }
    } empty;
    OverheadFormServices s{dialogs, launcher, clipboard, empty, metrics, kOmegaMu0At50, &classes};
    OverheadRowEditor e(test::StoredOverheadRow(), {}, s);
    e.Show();
    e.ChooseTower();
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"The selected tower has no circuit data."});
    EXPECT_EQ(e.components().Title->Text(), "P110-2");
    EXPECT_FALSE(e.IsChanged());
}

// ---- Earth values and offsets -----------------------------------------------------------

// The depth in metres, as the row readers and the calculation take it:
// Dg = 1.85 × √(Rg / (ωμ0 per metre)); with 8π² × 50 × 1e-7 Ω/m,
// Rg 100 gives 931.0904 m, Rg 30 509.9792 m, and Dg 500 gives Rg 28.8374
// (python3: 1.85*math.sqrt(100/(8*math.pi**2*50e-7)) and the inverse).
TEST_F(OverheadFormTest, LeavingRgOrDgDerivesTheOtherWhateverItHeld) {
    struct Case {
        const char* name;
        const char* rg;
        const char* dg;
        bool leave_rg;
        double expect_rg, expect_dg;
    };
    const Case cases[] = {
        {"Rg 100, Dg 0", "100", "0", true, 100, 931.0904239},
        {"Rg 30, Dg 0", "30", "0", true, 30, 509.9792283},
        {"Rg 100, Dg given", "100", "45", true, 100, 931.0904239},
        {"Dg 500, Rg 0", "0", "500", false, 28.8374124, 500},
        {"Dg 500, Rg given", "12", "500", false, 28.8374124, 500},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Open(test::StoredOverheadRow());
        Type(*c().Rg, k.rg);
        Type(*c().Dg, k.dg);
        Leave(k.leave_rg ? *c().Rg : *c().Dg);
        EXPECT_NEAR(c().Rg->number()->GetValue(), k.expect_rg, 1e-6);
        EXPECT_NEAR(c().Dg->number()->GetValue(), k.expect_dg, 1e-6);
    }
    // Leaving a box the user did not touch since it was last left does
    // nothing: the mark is spent.
    Open(test::StoredOverheadRow());
    Type(*c().Dg, "0");
    Type(*c().Rg, "100");
    Leave(*c().Rg);
    Type(*c().Dg, "0");
    Leave(*c().Rg);
    EXPECT_EQ(c().Dg->Text(), "0");
}

TEST_F(OverheadFormTest, ASoilChoiceSetsRgAndItsDepth) {
    Open(test::StoredOverheadRow());
    picks.soil = 30;
    editor->OnClicked(*c().btnSoil);
    EXPECT_EQ(c().Rg->Text(), "30.00");
    EXPECT_NEAR(c().Dg->number()->GetValue(), 509.9792283, 1e-6);
    EXPECT_TRUE(SaveEnabled());
    picks.soil.reset();
    editor->OnClicked(*c().btnSoil);
    EXPECT_EQ(c().Rg->Text(), "30.00");
}

TEST_F(OverheadFormTest, TheStartOffsetsAreCopiedToTheEndOnly) {
    Open(test::StoredOverheadRow());
    Type(*c().PoTXbegin, "15,25");
    Type(*c().PoTYbegin, "-3");
    EXPECT_EQ(c().PoTXend->Text(), "15.2500");
    EXPECT_EQ(c().PoTYend->Text(), "-3.0000");
    Type(*c().PoTXend, "20");
    EXPECT_EQ(c().PoTXbegin->Text(), "15,25");
}

// ---- The Save rule -----------------------------------------------------------------

TEST_F(OverheadFormTest, SaveStaysDisabledForEveryIncompleteOrFaultyRow) {
    struct Case {
        const char* name;
        std::function<void(model::struct_varLC&)> row;
        const char* box;  // a box typed into after opening
        const char* text;
    };
    const Case cases[] = {
        {"step 0", nullptr, "Step", "0"},
        {"step 1.5", nullptr, "Step", "1.5"},
        {"Rg 0", nullptr, "Rg", "0"},
        {"Dg 0", nullptr, "Dg", "0"},
        {"Rg not a number", nullptr, "Rg", "1..0"},
        {"no tower name", [](model::struct_varLC& r) { r.Line.General.Tower = " "; }, "Rg", "120"},
        {"coinciding phases",
         [](model::struct_varLC& r) { r.Line.Circuits[1].PhaseA = r.Line.Circuits[0].PhaseA; }, "Rg", "120"},
        {"no circuits", [](model::struct_varLC& r) { r.Line.Circuits.clear(); }, "Rg", "120"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        model::struct_varLC row = test::StoredOverheadRow();
        if (k.row) k.row(row);
        Open(row);
        Type(*editor->model().Find(k.box), k.text);
        EXPECT_TRUE(editor->IsChanged());
        EXPECT_FALSE(SaveEnabled());
        // Yes to the close question tries to save and tells why it cannot.
        dialogs.Clear();
        dialogs.AnswerQuestion(ui::MessageResult::Yes);
        EXPECT_FALSE(editor->CloseQuery());
        EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Check required fields and valid values."});
        EXPECT_FALSE(editor->saved());
    }
    // The same change on a sound row may be saved.
    Open(test::StoredOverheadRow());
    Type(*c().Rg, "120");
    EXPECT_TRUE(SaveEnabled());
}

TEST_F(OverheadFormTest, SaveGivesTheRowBackWithTheBoxesAndTheGeometryMarks) {
    Open(test::StoredOverheadRow());
    Type(*c().Rg, "120,5");
    Type(*c().PoTXbegin, "4");
    TypeCell(OverheadGrid::Circuits, kCircuitName, 1, "Line North");
    c().aSave->action->Execute();
    ASSERT_EQ(closed, std::vector<bool>{true});
    ASSERT_TRUE(editor->saved());
    const model::struct_varLC& r = editor->result();
    EXPECT_EQ(r.General.Rg, 120.5);
    EXPECT_EQ(r.General.PoTXbegin, 4);
    EXPECT_EQ(r.General.PoTXend, 4);
    EXPECT_EQ(r.Line.Circuits[0].Name, "Line North");
    EXPECT_FALSE(r.Line.General.flag);
    EXPECT_EQ(r.Line.General.Errorflag, 0);
    EXPECT_FALSE(editor->tracking());
}

TEST_F(OverheadFormTest, CloseQuestionAndCancel) {
    struct Case {
        ui::MessageResult answer;
        bool closes;
        bool saved;
    };
    const Case cases[] = {{ui::MessageResult::Yes, true, true},
                          {ui::MessageResult::No, true, false},
                          {ui::MessageResult::Cancel, false, false}};
    for (const Case& k : cases) {
        Open(test::StoredOverheadRow());
        Type(*c().Rg, "150");
        dialogs.Clear();
        dialogs.AnswerQuestion(k.answer);
        EXPECT_EQ(editor->CloseQuery(), k.closes);
        EXPECT_EQ(editor->saved(), k.saved);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, "Save changes?");
    }
    // Cancel closes without a question.
    Open(test::StoredOverheadRow());
    Type(*c().Rg, "150");
    dialogs.Clear();
    closed.clear();
    c().aCancel->action->Execute();
    EXPECT_EQ(closed, std::vector<bool>{false});
    EXPECT_TRUE(editor->CloseQuery());
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_FALSE(editor->saved());
}

// ---- Grids: committing typed cells ----------------------------------------------------

TEST_F(OverheadFormTest, CommittedCellsAreReadCheckedAndStored) {
    struct Case {
        OverheadGrid grid;
        int col;
        const char* typed;
        const char* shown;    // the cell afterwards
        const char* message;  // "" for none
        bool changes;
    };
    const OverheadGrid C = OverheadGrid::Circuits, S = OverheadGrid::Shields;
    // The fixture's first circuit: L w. 400, N w. 1, N ins. 8, branch 0;
    // its shield wire: N w. 0.
    const Case cases[] = {
        {C, kCircuitBundleSpacing, "3,5", "3.50", "", true},
        {C, kCircuitBundleSpacing, "3.5", "3.50", "", true},
        {C, kCircuitBundleSpacing, "-", "400.00", "", false},
        {C, kCircuitBundleSpacing, "", "400.00", "", false},
        {C, kCircuitBundleSpacing, "-,", "400.00", "", false},
        {C, kCircuitBundleSpacing, "2000", "2000.00", "", true},
        {C, kCircuitBundleSpacing, "2000.5", "400.00", "Wire L (0–2000)", false},
        {C, kCircuitBundleSpacing, "-1", "400.00", "Некорректное число: -1", false},
        {C, kCircuitBundleSpacing, "1,5.3", "400.00", "Некорректное число: 1,5.3", false},
        {C, kCircuitBundleCount, "0", "1", "No. wires (1–20)", false},
        {C, kCircuitBundleCount, "21", "1", "No. wires (1–20)", false},
        {C, kCircuitBundleCount, "20", "20", "", true},
        {C, kCircuitBundleCount, " 3 ", "3", "", true},
        {C, kCircuitBundleCount, "2.5", "1", "Некорректное целое число: 2.5", false},
        {C, kCircuitInsulatorCount, "101", "8", "No. insul. (0–100)", false},
        {C, kCircuitBus1, "ab", "AB", "", true},
        {C, kCircuitBus2, "пс-1", "ПС-1", "", true},
        {C, kCircuitName, "ab", "ab", "", true},
        {C, kCircuitBranch, "-1", "0", "Некорректное целое число: -1", false},
        {C, kCircuitBranch, "17", "17", "", true},
        {C, kCircuitGmd, "-0,5", "-0.50", "", true},
        {C, kCircuitSag, "2.5", "2.5000", "", true},
        {S, kShieldBundleCount, "21", "0", "No. wires (1–20)", false},
        {S, kShieldBundleCount, "2", "2", "", true},
        {S, kShieldBus1, "t1", "T1", "", true},
        {S, kShieldBranch, "4", "4", "", true},
        {S, kShieldGmd, "0.8", "0.80", "", true},
        {S, kShieldSag, "3", "3.0000", "", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.grid == C ? "circuits " : "shields ") + std::to_string(k.col) + " \"" + k.typed +
                     "\"");
        Open(test::StoredOverheadRow());
        dialogs.Clear();
        TypeCell(k.grid, k.col, 1, k.typed);
        const auto& records =
            k.grid == C ? editor->edited_row().Line.Circuits : editor->edited_row().Line.Neutrales;
        EXPECT_EQ(OverheadCellText(k.grid, records, k.col, 1), k.shown);
        EXPECT_FALSE(editor->grid(k.grid).editor().active);
        if (*k.message)
            EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{k.message});
        else
            EXPECT_TRUE(dialogs.calls().empty());
        EXPECT_EQ(editor->IsChanged(), k.changes);
    }
}

TEST_F(OverheadFormTest, ASagIsKeptInMillimetresForItsRowAlone) {
    Open(test::StoredOverheadRow());
    TypeCell(OverheadGrid::Circuits, kCircuitSag, 2, "2.5");
    EXPECT_EQ(Circuit(1).Sag, 2500);
    EXPECT_EQ(Circuit(0).Sag, 11793.5);
    EXPECT_EQ(Shield(0).Sag, 11793.5);
    // The span picture follows: circuit 2's trace has the new sag, in m.
    EXPECT_DOUBLE_EQ(editor->traces()[1].Sag, 2.5);
}

// A polymer insulator is one piece. Circuit 1: polymer, l = 1200 mm,
// count 0; circuit 2: glass, l = 170 mm, count 2, a drop of
// (2 + 1.5) × 170 = 595 mm. Hmin 7 m everywhere.
TEST_F(OverheadFormTest, TheInsulatorCountOfAPolymerInsulatorIsAtMostOneAndRecomputesTheSags) {
    model::struct_varLC row = test::StoredOverheadRow();
    row.Line.Circuits[0].Insulator = {.Title = "LK 70/110", .typeinsulator = 1, .mm = 0, .l = 1200};
    row.Line.Circuits[0].CountInsulators = 0;
    row.Line.Circuits[1].Insulator = {.Title = "PS70E", .typeinsulator = 0, .mm = 0, .l = 170};
    row.Line.Circuits[1].CountInsulators = 2;
    Open(row);
    dialogs.Clear();
    TypeCell(OverheadGrid::Circuits, kCircuitInsulatorCount, 1, "2");
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"This insulator type allows a count of 0 or 1 only."});
    EXPECT_EQ(Circuit(0).CountInsulators, 0);
    // Also a count the range refuses: the insulator rule is the message.
    dialogs.Clear();
    TypeCell(OverheadGrid::Circuits, kCircuitInsulatorCount, 1, "150");
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"This insulator type allows a count of 0 or 1 only."});
    // 1: circuit 1 drops 1200 mm, its lowest conductor 18800 mm, sag
    // 18800 - 7000 = 11800; circuit 2 at 20000 - 595 = 19405, sag 12405.
    // The common sag is the smaller, for every circuit and shield wire.
    dialogs.Clear();
    TypeCell(OverheadGrid::Circuits, kCircuitInsulatorCount, 1, "1");
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(Circuit(0).CountInsulators, 1);
    EXPECT_DOUBLE_EQ(Circuit(0).PhaseA.yNew, 18800);
    EXPECT_DOUBLE_EQ(Circuit(0).PhaseC.yNew, 26800);
    EXPECT_DOUBLE_EQ(Circuit(1).PhaseB.yNew, 23405);
    EXPECT_DOUBLE_EQ(Circuit(0).Sag, 11800);
    EXPECT_DOUBLE_EQ(Circuit(1).Sag, 11800);
    EXPECT_DOUBLE_EQ(Shield(0).Sag, 11800);
    EXPECT_EQ(OverheadCellText(OverheadGrid::Shields, editor->edited_row().Line.Neutrales, kShieldSag, 1), "11.8000");
}

TEST_F(OverheadFormTest, APendingCellCountsForTheStateAndTheSaveRule) {
    Open(test::StoredOverheadRow());
    ui::GridViewCore& grid = editor->grid(OverheadGrid::Circuits);
    ASSERT_TRUE(grid.SetCurrent(kCircuitBundleCount, 1));
    ASSERT_TRUE(grid.BeginEdit());
    // Opened on the stored text: nothing is pending yet.
    EXPECT_FALSE(editor->IsChanged());
    EXPECT_TRUE(editor->IsPendingEditValid());
    grid.SetEditorText("-");
    EXPECT_TRUE(editor->IsChanged());
    EXPECT_FALSE(editor->IsPendingEditValid());
    EXPECT_FALSE(SaveEnabled());
    dialogs.Clear();
    EXPECT_FALSE(editor->SaveRow());
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Check required fields and valid values."});
    grid.SetEditorText("4");
    EXPECT_TRUE(editor->IsPendingEditValid());
    EXPECT_TRUE(SaveEnabled());
    EXPECT_TRUE(editor->SaveRow());
    EXPECT_EQ(editor->result().Line.Circuits[0].Nbaundle, 4);
}

// ---- Grids: check boxes, modes, picks, keys ---------------------------------------------

// A click at the middle of a cell, or at a point inside it.
ui::GridMouseEvent Click(const ui::GridViewCore& grid, int col, int row, int dy = -1) {
    const ui::PixelRect r = grid.CellRect(col, row);
    ui::GridMouseEvent e;
    e.kind = ui::GridMouseKind::Down;
    e.button = ui::GridMouseButton::Left;
    e.x = r.x + r.width / 2;
    e.y = dy < 0 ? r.y + r.height / 2 : r.y + dy;
    e.left_held = true;
    return e;
}

TEST_F(OverheadFormTest, CheckBoxesAndTheFiveModesOfAShieldWire) {
    Open(test::StoredOverheadRow());
    ui::GridViewCore& circuits = editor->grid(OverheadGrid::Circuits);
    ui::GridViewCore& shields = editor->grid(OverheadGrid::Shields);
    circuits.SetViewSize(1200, 300);
    shields.SetViewSize(1200, 300);
    circuits.HandleMouse(Click(circuits, kCircuitCheck, 2));
    EXPECT_FALSE(Circuit(1).Yes);
    // The circuit is gone from the pictures: 13 - 6 points.
    EXPECT_EQ(editor->points().size(), 7u);
    EXPECT_TRUE(SaveEnabled());
    EXPECT_TRUE(editor->GridKeyDown(OverheadGrid::Circuits, OverheadKey::Space));
    EXPECT_TRUE(Circuit(1).Yes);

    // The mode lines, 21 pixels each: line 3 is mode 3, the wire in use.
    shields.HandleMouse(Click(shields, kShieldMode, 1, 3 * 21 + 5));
    EXPECT_EQ(Shield(0).mode, 3);
    EXPECT_TRUE(Shield(0).flag);
    ASSERT_TRUE(shields.SetCurrent(kShieldMode, 1));
    struct Key {
        OverheadKey key;
        int digit;
        int mode;
        bool flag;
    };
    // 4: no shield wire; space steps on (4 + 1) mod 5 = 0; 5 is no mode.
    const Key keys[] = {{OverheadKey::Digit, 4, 4, false}, {OverheadKey::Space, -1, 0, true},
                        {OverheadKey::Digit, 2, 2, true}, {OverheadKey::Digit, 1, 1, true}};
    for (const Key& k : keys) {
        EXPECT_TRUE(editor->GridKeyDown(OverheadGrid::Shields, k.key, k.digit));
        EXPECT_EQ(Shield(0).mode, k.mode);
        EXPECT_EQ(Shield(0).flag, k.flag);
    }
    EXPECT_FALSE(editor->GridKeyDown(OverheadGrid::Shields, OverheadKey::Digit, 5));
    EXPECT_EQ(Shield(0).mode, 1);
    // Mode 4 takes the wire out of the pictures.
    editor->GridKeyDown(OverheadGrid::Shields, OverheadKey::Digit, 4);
    EXPECT_EQ(editor->points().size(), 12u);
    // The check box shows and toggles whether the wire is there.
    shields.HandleMouse(Click(shields, kShieldCheck, 1));
    EXPECT_EQ(Shield(0).mode, 2);
    EXPECT_TRUE(Shield(0).flag);
    shields.HandleMouse(Click(shields, kShieldCheck, 1));
    EXPECT_EQ(Shield(0).mode, 4);
    EXPECT_FALSE(Shield(0).flag);
}

model::struct_varLC FourCircuits() {
    model::struct_varLC row = test::StoredOverheadRow();
    for (int i = 0; i < 2; ++i) {
        model::struct_CN c = row.Line.Circuits[i];
        for (auto* p : {&c.PhaseA, &c.PhaseB, &c.PhaseC}) p->y += 10000;
        row.Line.Circuits.push_back(c);
    }
    for (int i = 0; i < 4; ++i) row.Line.Circuits[i].Wire.Title = "W" + std::to_string(i + 1);
    return row;
}

TEST_F(OverheadFormTest, ACatalogPickLandsInTheClickedRowAndEveryLaterOne) {
    Open(FourCircuits());
    ui::GridViewCore& circuits = editor->grid(OverheadGrid::Circuits);
    circuits.SetViewSize(1200, 400);
    picks.wire = model::struct_Wire{.Title = "AC 300/39", .d = 24, .r50 = 0.098, .k = 0.95};
    // A click beside the button picks nothing.
    ui::GridMouseEvent beside = Click(circuits, kCircuitWire, 2);
    beside.x = circuits.CellRect(kCircuitWire, 2).x + 5;
    circuits.HandleMouse(beside);
    EXPECT_TRUE(picks.asked.empty());
    // The button: 19 pixels square, 2 pixels inside the cell's right edge.
    const drawing::Rect cell{circuits.CellRect(kCircuitWire, 2).x, circuits.CellRect(kCircuitWire, 2).y,
                             circuits.CellRect(kCircuitWire, 2).right(), circuits.CellRect(kCircuitWire, 2).bottom()};
    const drawing::Rect button = CellButtonRect(cell, kCellButtonSize);
    EXPECT_EQ(button.Right, cell.Right - 2);
    EXPECT_EQ(button.Width(), 19);
    ui::GridMouseEvent on = Click(circuits, kCircuitWire, 2);
    on.x = button.Left + 9;
    circuits.HandleMouse(on);
    EXPECT_EQ(picks.asked, std::vector<std::string>{"wire"});
    EXPECT_EQ(picks.last_wire_kind, kPhaseConductors);
    EXPECT_EQ(Circuit(0).Wire.Title, "W1");
    for (int i = 1; i < 4; ++i) EXPECT_EQ(Circuit(i).Wire.Title, "AC 300/39");
    EXPECT_TRUE(SaveEnabled());

    // Shield wires: the kind, and every chosen wire is a shield wire.
    picks.asked.clear();
    ASSERT_TRUE(editor->grid(OverheadGrid::Shields).SetCurrent(kShieldWire, 1));
    EXPECT_TRUE(editor->GridKeyDown(OverheadGrid::Shields, OverheadKey::F4));
    EXPECT_EQ(picks.last_wire_kind, kShieldWires);
    EXPECT_EQ(Shield(0).Wire.Title, "AC 300/39");
    EXPECT_EQ(Shield(0).Wire.typewire, 1);
}

TEST_F(OverheadFormTest, APickedInsulatorGoesDownTheRowsAndRecomputesHeights) {
    Open(FourCircuits());
    picks.insulator = model::struct_Insulator{.Title = "LK 70/110", .typeinsulator = 1, .mm = 0, .l = 1200};
    ASSERT_TRUE(editor->grid(OverheadGrid::Circuits).SetCurrent(kCircuitInsulator, 3));
    EXPECT_TRUE(editor->GridKeyDown(OverheadGrid::Circuits, OverheadKey::Enter));
    EXPECT_EQ(Circuit(1).Insulator.Title, "PS70E");
    EXPECT_EQ(Circuit(1).CountInsulators, 8);
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(Circuit(i).Insulator.Title, "LK 70/110");
        EXPECT_EQ(Circuit(i).CountInsulators, 1);
    }
    // Circuits 3 and 4 (30 m and up) drop 1200 mm; circuits 1 and 2 keep
    // (8 + 1.5) × 127 = 1206.5 mm: the lowest is still 20000 - 1206.5, so
    // the common sag stays 11793.5.
    EXPECT_DOUBLE_EQ(Circuit(2).PhaseA.yNew, 28800);
    EXPECT_DOUBLE_EQ(Circuit(3).Sag, 11793.5);
    // Cancelled: nothing changes.
    picks.insulator.reset();
    ASSERT_TRUE(editor->grid(OverheadGrid::Circuits).SetCurrent(kCircuitInsulator, 1));
    EXPECT_TRUE(editor->GridKeyDown(OverheadGrid::Circuits, OverheadKey::Space));
    EXPECT_EQ(Circuit(0).Insulator.Title, "PS70E");
}

TEST_F(OverheadFormTest, KeysCopyCellsAndCommitTheEditor) {
    Open(test::StoredOverheadRow());
    ui::GridViewCore& grid = editor->grid(OverheadGrid::Circuits);
    ASSERT_TRUE(grid.SetCurrent(kCircuitBundleSpacing, 2));
    EXPECT_TRUE(editor->GridKeyDown(OverheadGrid::Circuits, OverheadKey::CopyCell));
    EXPECT_EQ(clipboard.texts, std::vector<std::string>{"400.00"});
    // With the editor open Ctrl+C is the editor's.
    ASSERT_TRUE(grid.BeginEdit("7"));
    EXPECT_FALSE(editor->GridKeyDown(OverheadGrid::Circuits, OverheadKey::CopyCell));
    EXPECT_TRUE(editor->GridKeyDown(OverheadGrid::Circuits, OverheadKey::Enter));
    EXPECT_FALSE(grid.editor().active);
    EXPECT_EQ(Circuit(1).Lbaundle, 7);
    // Cells that take no text open no editor; an empty grid takes no keys.
    ASSERT_TRUE(grid.SetCurrent(kCircuitHmin, 1));
    EXPECT_FALSE(grid.BeginEdit("1"));
    model::struct_varLC none = test::StoredOverheadRow();
    none.Line.Circuits.clear();
    Open(none);
    EXPECT_FALSE(editor->grid_enabled(OverheadGrid::Circuits));
    EXPECT_EQ(editor->grid(OverheadGrid::Circuits).row_count(), 2);
    EXPECT_FALSE(editor->GridKeyDown(OverheadGrid::Circuits, OverheadKey::CopyCell));
}

TEST_F(OverheadFormTest, SelectingARowHighlightsItsCircuitOrShieldWire) {
    Open(test::StoredOverheadRow());
    int notified = 0;
    editor->drawings_changed = [&] { ++notified; };
    ASSERT_TRUE(editor->grid(OverheadGrid::Circuits).SetCurrent(kCircuitName, 2));
    EXPECT_EQ(editor->selected_circuit(), 2);
    ASSERT_TRUE(editor->grid(OverheadGrid::Shields).SetCurrent(kShieldBus1, 1));
    EXPECT_EQ(editor->selected_circuit(), -1);
    EXPECT_EQ(notified, 2);
    // A hidden column cannot be selected.
    editor->grid(OverheadGrid::Circuits).SetColWidth(kCircuitBus1, 0);
    EXPECT_FALSE(editor->grid(OverheadGrid::Circuits).SetCurrent(kCircuitBus1, 1));
}

// ---- Painting -----------------------------------------------------------------------

TEST_F(OverheadFormTest, CellsPaintTheirLooksTextsAndHeaderPictures) {
    Open(test::StoredOverheadRow());
    std::vector<std::string> looks_called;
    OverheadCellLooks looks;
    looks.check = [&](drawing::Canvas&, const drawing::Rect& r, bool on) {
        looks_called.push_back("check " + std::to_string(r.Width()) + (on ? " on" : " off"));
    };
    looks.radio = [&](drawing::Canvas&, const drawing::Rect& r, bool on) {
        looks_called.push_back("radio " + std::to_string(r.Top) + (on ? " on" : ""));
    };
    looks.button = [&](drawing::Canvas&, const drawing::Rect& r, const std::string& caption) {
        looks_called.push_back("button " + std::to_string(r.Left) + " " + caption);
    };
    looks.icon = [&](drawing::Canvas&, int index, int x, int bottom) {
        looks_called.push_back("icon " + std::to_string(index) + " " + std::to_string(x) + " " +
                               std::to_string(bottom));
    };
    drawing::RecordingCanvas canvas;
    // The mode cell of a wire in mode 2, 105 pixels high from y 100: five
    // lines of 21, each radio 13 high centred: tops 104, 125, 146, ...
    editor->PaintCell(OverheadGrid::Shields, canvas, kShieldMode, 1, {0, 100, 280, 205}, {}, looks);
    EXPECT_EQ(looks_called,
              (std::vector<std::string>{"radio 104", "radio 125", "radio 146 on", "radio 167", "radio 188"}));
    looks_called.clear();
    editor->PaintCell(OverheadGrid::Circuits, canvas, kCircuitCheck, 1, {20, 60, 40, 84}, {}, looks);
    editor->PaintCell(OverheadGrid::Circuits, canvas, kCircuitWire, 1, {40, 60, 130, 84}, {}, looks);
    // Header of "Hmin": picture 5 centred at (64 + 128) / 2, 2 pixels up.
    editor->PaintCell(OverheadGrid::Circuits, canvas, kCircuitHmin, 0, {64, 0, 128, 60}, {.fixed = true}, looks);
    EXPECT_EQ(looks_called, (std::vector<std::string>{"check 13 on", "button 109 ...", "icon 5 96 58"}));
    // The wire's title ends left of its button.
    bool title_drawn = false;
    for (const auto& call : canvas.calls())
        if (call.Op == "TextRect" && call.Text == "AC 240/32") {
            title_drawn = true;
            EXPECT_EQ(call.Args[2], 107);  // right: button left 109 - 2
        }
    EXPECT_TRUE(title_drawn);
}

TEST_F(OverheadFormTest, SideLabelsReadUpwardsCentredInTheirBox) {
    Open(test::StoredOverheadRow());
    drawing::RecordingCanvas canvas;
    editor->SectionLabelPaint(OverheadGrid::Shields, canvas, 24, 200);
    // "Shield wires": 12 characters of 6 pixels, 12 high (fixed metrics):
    // x = (24 - 12) / 2, y = (200 + 72) / 2.
    bool drawn = false;
    for (const auto& call : canvas.calls())
        if (call.Op == "TextOut") {
            drawn = true;
            EXPECT_EQ(call.Text, "Shield wires");
            EXPECT_EQ(call.Args, (std::vector<int>{6, 136}));
            EXPECT_EQ(call.font.Orientation, 900);
        }
    EXPECT_TRUE(drawn);
}

TEST_F(OverheadFormTest, HelpOpensTheFormsDocumentWhenThereIsOne) {
    Open(test::StoredOverheadRow());
    c().Action1->action->Execute();
    EXPECT_TRUE(launcher.runs.empty());
    EXPECT_TRUE(dialogs.calls().empty());
}

}  // namespace
}  // namespace korv::forms
