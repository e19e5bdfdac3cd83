// The cable-line form's editor without widgets: the phase layouts, the
// cable and soil picks, the derived earth values, the input checks, the
// Save rule, the nameplate summary and the close question. Reference
// values are worked out by hand (noted beside each case); the earth values
// 1.85·√(Rg / (k / 1000)) and (Dg / 1.85)²·k / 1000 with ω·μ0 k =
// 8π²·50·1e-4 = 0.39478417604 Ω/km, the relation the calculation uses, were
// evaluated separately with a short Python line (math.sqrt, as in
// tests/model/ref/earth_return.py), not by the code under test.

#include "forms/core/cable_form.h"

#include <gtest/gtest.h>

#include <cmath>

#include "settings/languages.h"
#include "settings/paths.h"
#include "base/errors.h"
#include "forms/core/cable_reactor_fixtures.h"
#include "model/sheet_store.h"
#include "support/test_settings.h"
#include "support/test_support.h"

namespace korv::forms {
namespace {

using test::kEarthK50;
using ui::Component;

// Drives CableRowEditor without a window. The helpers send edits and focus changes to the editor
// in the order a view would, the scripted dialogs and picks supply the answers, and the two
// counters record repaint requests. A test normally calls Open once with a prepared row; calling
// it again replaces the editor but keeps the dialogs, picks and counters, so state in those
// carries over.
class CableForm : public ::testing::Test {
protected:
    // The base folder and language must be set before an editor opens: the help test expects its
    // document under this temporary folder, and the expected texts are the English ones.
    void SetUp() override {
        app::SetAppBaseDirForTesting(base_.path());
        app::SetInterfaceLanguage(base_.path(), "English.ini");
    }
    // The repaint hooks are attached before Show, so paints requested while the row is being shown
    // are counted too. Tests therefore compare against a count taken just before the step they
    // examine, not against zero.
    void Open(const model::struct_varLC& row = test::CableRow()) {
        // Picks and dialogs are held by the fixture, and tests queue answers in them after the
        // editor exists. A repeated Open destroys the previous editor, so component references
        // taken earlier must be fetched again.
        editor = std::make_unique<CableRowEditor>(row, CableFormServices{dialogs, launcher, picks, kEarthK50});
        editor->repaint_chart = [this] { ++chart_paints; };
        editor->repaint_screen = [this] { ++screen_paints; };
        editor->Show();
    }
    const CableFormComponents& c() const { return editor->components(); }
    // As the view forwards a user's edit.
    void Type(Component& box, const std::string& text) {
        // The text has to be in the box before OnInput runs, because the handler reacts to the new
        // content. Nothing here leaves the box, so steps that belong to leaving, such as deriving
        // Dg from Rg, do not happen until Leave is called.
        box.UserSetText(text);
        editor->OnInput(box);
    }
    // Stands for the focus moving away from the box. The editor recomputes on this event only if
    // the box was edited since, so Leave without a preceding Type is the way to test that nothing
    // happens.
    void Leave(Component& box) { editor->OnExit(box); }
    void Choose(Component& group, int item) {
        group.UserSetItemIndex(item, "");
        editor->OnInput(group);
    }
    // Queues one answer and then presses the edit button of the Title box. Pressing that button
    // with an empty queue is how a cancelled pick is played.
    void PickCable(const model::struct_Cable& cable) {
        picks.cables.push_back(cable);
        editor->OnEditButton(*c().Title);
    }
    double Value(Component& box) { return box.number()->GetValue(); }
    // Flat order xA, yA, xB, yB, xC, yC, the same order as the array CablePhaseCentres returns, so
    // expected values can be written identically in both kinds of test.
    std::array<double, 6> Centres() {
        return {Value(*c().Ax), Value(*c().Ay), Value(*c().Bx), Value(*c().By), Value(*c().Cx), Value(*c().Cy)};
    }
    // The enabled flag is a stored state that UpdateSaveAction refreshes, so it has to run first;
    // reading the flag directly after an edit could return the value from before that edit.
    bool SaveEnabled() {
        editor->UpdateSaveAction();
        return c().aSave->action->enabled();
    }

    // Members are destroyed in reverse order, so the editor, declared after the folder, dialogs,
    // launcher and picks, goes before the objects it works with. Keep it below them.
    test::TempDir base_;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    test::ScriptedCablePicks picks;
    std::unique_ptr<CableRowEditor> editor;
    int chart_paints = 0, screen_paints = 0;
};

// Horizontal puts the centres at 0, d and 2d on the x axis, vertical does the same on the y axis,
// and trefoil forms an equilateral triangle of side d. Types 2 and 3 give the trefoil whatever the
// position says, even custom.
TEST(CablePhaseLayouts, CentresOfEachLayout) {
    // d = 40: trefoil C = (d/2, d·√3/2) = (20, 34.6410161514).
    const double h40 = 34.6410161514, h27 = 23.3826859022;
    struct Case {
        const char* name;
        int type, position;
        double d;
        // No value means there is nothing to lay out: a custom or unset arrangement of a
        // single-core cable, or a type outside 0 to 3. That differs from a layout with all centres
        // at zero.
        std::optional<std::array<double, 6>> centres;
    } cases[] = {
        {"single-core horizontal", 0, 0, 40, std::array<double, 6>{0, 0, 40, 0, 80, 0}},
        {"single-core vertical", 1, 1, 40, std::array<double, 6>{0, 0, 0, 40, 0, 80}},
        {"single-core trefoil", 0, 2, 40, std::array<double, 6>{0, 0, 40, 0, 20, h40}},
        {"single-core custom", 1, 3, 40, std::nullopt},
        {"single-core no arrangement", 0, -1, 40, std::nullopt},
        {"three-core, any arrangement", 2, 0, 27, std::array<double, 6>{0, 0, 27, 0, 13.5, h27}},
        {"three-core custom", 3, 3, 27, std::array<double, 6>{0, 0, 27, 0, 13.5, h27}},
        {"type not set", -1, 0, 40, std::nullopt},
        {"type out of range", 4, 0, 40, std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto got = CablePhaseCentres(k.type, k.position, k.d);
        // Stopping here on a mismatch also protects the loop below: once both sides agree, a
        // present result guarantees that the expected centres can be dereferenced.
        ASSERT_EQ(got.has_value(), k.centres.has_value());
        if (!got) continue;
        for (int i = 0; i < 6; ++i) EXPECT_NEAR((*got)[i], (*k.centres)[i], 1e-9) << i;
    }
}

// The row starts without a cable, so this covers everything the first pick has to set up: spacing,
// arrangement, coordinates, and an earthing mode that moves from 0 to 2 because the cable has a
// screen.
TEST_F(CableForm, PickingASingleCoreScreenedCableLaysThePhasesSideBySide) {
    Open();
    EXPECT_EQ(c().Mode->ItemIndex(), 0) << "the blank row's mode";
    PickCable(test::ScreenedSingleCore());
    // Rc 20 and D 0: the cables touch, Dab = 2 · 20 = 40.
    EXPECT_EQ(c().Dab->Text(), "40");
    EXPECT_EQ(c().PositionABC->ItemIndex(), 0);
    // Exact comparison works here because the values are 0, 40 and 2 · 40. The trefoil below
    // contains √3 and needs a tolerance.
    EXPECT_EQ(Centres(), (std::array<double, 6>{0, 0, 40, 0, 80, 0}));
    EXPECT_TRUE(c().Mode->visible);
    EXPECT_TRUE(c().Mode->enabled);
    EXPECT_EQ(c().Mode->ItemIndex(), 2);
    EXPECT_TRUE(c().ScreenDiagram->visible);
    EXPECT_EQ(c().Title->Text(), "АПвП 1x240/50");
    EXPECT_TRUE(c().PositionABC->enabled);
    EXPECT_FALSE(c().Ax->enabled) << "coordinates follow the arrangement";
    EXPECT_TRUE(SaveEnabled());
    // The pick started from the row's cable, with what was typed kept.
    ASSERT_EQ(picks.cable_starts.size(), 1u);
    EXPECT_EQ(picks.cable_starts[0].Title, "");

    // Trefoil: C = (20, 40·√3/2 = 34.6410).
    Choose(*c().PositionABC, 2);
    EXPECT_NEAR(Value(*c().Cx), 20, 1e-9);
    EXPECT_NEAR(Value(*c().Cy), 34.6410161514, 1e-9);
    EXPECT_EQ(Value(*c().Bx), 40);
}

// A three-core cable has its cores fixed in one sheath, so the arrangement, the spacing and the
// phase panel are locked, and without a screen there is no earthing mode to choose.
TEST_F(CableForm, PickingAThreeCoreUnscreenedCableFixesTrefoilAndHidesTheEarthing) {
    Open();
    PickCable(test::UnscreenedThreeCore());
    EXPECT_EQ(c().PositionABC->ItemIndex(), 2);
    EXPECT_FALSE(c().PositionABC->enabled);
    EXPECT_FALSE(c().Dab->enabled);
    EXPECT_FALSE(c().KLabcPanel->enabled);
    // A catalog spacing above zero takes precedence over the touching rule, which would have given
    // 2 · 25 = 50 for this cable's Rc.
    EXPECT_EQ(c().Dab->Text(), "15") << "the catalog spacing";
    // D 15: B (15, 0), C (7.5, 15·√3/2 = 12.9904).
    EXPECT_NEAR(Value(*c().Cy), 12.9903810568, 1e-9);
    EXPECT_FALSE(c().Mode->visible);
    EXPECT_FALSE(c().Mode->enabled);
    EXPECT_FALSE(c().ScreenDiagram->visible);
    EXPECT_FALSE(c().AdvPanel4->visible);
    EXPECT_FALSE(editor->ScreenDiagramData().ModeShown);

    // This call also refreshes the action. Execute on a disabled action does nothing, so a failure
    // must stop the test here rather than surface as a missing result.
    ASSERT_TRUE(SaveEnabled());
    c().aSave->action->Execute();
    ASSERT_TRUE(editor->saved());
    EXPECT_EQ(editor->result().Cable.General.Mode, 0) << "an unscreened cable stores mode 0";
    EXPECT_EQ(editor->result().Cable.General.PositionABC, 2);
    EXPECT_EQ(editor->result().Cable.Cable, test::UnscreenedThreeCore());
}

// The row is consistent and already has a cable and mode 3, so a pick that wrongly applied an
// empty record or reset the mode to its default of 2 would show.
TEST_F(CableForm, ACancelledPickChangesNothing) {
    model::struct_varLC row = test::CableRow();
    row.Cable.Cable = test::ScreenedSingleCore();
    row.Cable.Cable.D = 40;
    row.Cable.General.Bx = 40;
    row.Cable.General.Cx = 80;
    row.Cable.General.Mode = 3;
    Open(row);
    // The state string captures the edited content as one text, which lets the test detect a
    // change in fields it does not name.
    const std::string before = [&] {
        bool valid;
        return editor->BuildStateString(valid);
    }();
    editor->OnEditButton(*c().Title);  // no answer: cancelled
    bool valid;
    EXPECT_EQ(editor->BuildStateString(valid), before);
    EXPECT_EQ(c().Mode->ItemIndex(), 3);
    EXPECT_FALSE(SaveEnabled());
}

TEST_F(CableForm, ShowingAThreeCoreRowFixesTrefoilButKeepsTheStoredCoordinates) {
    model::struct_varLC row = test::CableRow();
    row.Cable.Cable = test::UnscreenedThreeCore();
    row.Cable.General.PositionABC = 0;
    // Laying the phases out from the catalog spacing would put B at 15, so 99 proves that showing
    // a row leaves its coordinates alone even though the arrangement is corrected to trefoil.
    row.Cable.General.Bx = 99;  // not recomputed on showing
    Open(row);
    EXPECT_EQ(c().PositionABC->ItemIndex(), 2);
    EXPECT_EQ(c().Bx->Text(), "99");
    EXPECT_FALSE(c().Mode->visible);
}

TEST_F(CableForm, CustomArrangementFreesTheCoordinates) {
    model::struct_varLC row = test::CableRow();
    row.Cable.Cable = test::ScreenedSingleCore();
    row.Cable.Cable.D = 40;
    row.Cable.General.Bx = 40;
    row.Cable.General.Cx = 80;
    Open(row);
    Choose(*c().PositionABC, 3);
    // In the other arrangements these boxes are disabled because their values follow from Dab;
    // under custom they become the user's own input.
    for (auto* box : {&c().Ax, &c().Ay, &c().Bx, &c().By, &c().Cx, &c().Cy}) EXPECT_TRUE((*box)->enabled);
    // Dab no longer moves the phases.
    Type(*c().Dab, "60");
    // Leaving a changed Dab normally triggers the layout, but position 3 has no computed centres,
    // so B stays at 40 instead of moving to 60.
    Leave(*c().Dab);
    EXPECT_EQ(Value(*c().Bx), 40);
    // A coordinate repaints the layout at once, not only on leaving.
    const int paints = chart_paints;
    Type(*c().Cy, "25");
    EXPECT_EQ(chart_paints, paints + 1);
    // Index 2 is phase C. The drawing data already holds the typed number although the box was
    // never left.
    EXPECT_EQ(editor->PhaseLayoutData().Y[2], 25);
    // Back to horizontal: the spacing of 60 lays them out again.
    Choose(*c().PositionABC, 0);
    // The 60 typed under custom was kept in Dab, so the centres become 0, 60 and 2 · 60 = 120, and
    // the custom y of 25 for phase C is overwritten.
    EXPECT_EQ(Centres(), (std::array<double, 6>{0, 0, 60, 0, 120, 0}));
}

TEST_F(CableForm, LeavingDabAppliesTheLayoutOnlyWhenItWasChanged) {
    model::struct_varLC row = test::CableRow();
    row.Cable.Cable = test::ScreenedSingleCore();
    row.Cable.Cable.D = 40;
    // Deliberately off the 40 that the spacing would give, so that any recalculation becomes
    // visible.
    row.Cable.General.Bx = 41;  // as stored
    Open(row);
    Leave(*c().Dab);
    EXPECT_EQ(Value(*c().Bx), 41) << "not touched: nothing is recomputed";
    Type(*c().Dab, "50");
    EXPECT_EQ(Value(*c().Bx), 41) << "typing alone lays out nothing";
    Leave(*c().Dab);
    EXPECT_EQ(Centres(), (std::array<double, 6>{0, 0, 50, 0, 100, 0}));
}

// Rg and Dg describe the same soil, and the box edited last wins: its partner is recalculated even
// when it already held a value. A negative entry derives nothing, so Dg stays at 0 in the last
// case and the error is left to the input check.
TEST_F(CableForm, EarthValuesDeriveFromEachOtherOnLeaving) {
    struct Case {
        const char* name;
        double rg0, dg0;
        const char* box;  // typed into and left
        const char* text;
        double rg, dg;  // expected
    } cases[] = {
        // 1.85·√(100 / 0.000394784176) = 931.0904239330
        {"Rg with Dg 0", 0, 0, "Rg", "100", 100, 931.0904239330},
        {"Rg with Dg set", 0, 12, "Rg", "100", 100, 931.0904239330},
        // (10 / 1.85)²·0.000394784176 = 0.0115349649684
        {"Dg with Rg 0", 0, 0, "Dg", "10", 0.0115349649684, 10},
        {"Dg with Rg set", 30, 0, "Dg", "10", 0.0115349649684, 10},
        {"Rg negative", 0, 0, "Rg", "-5", -5, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        model::struct_varLC row = test::CableRow();
        row.General.Rg = k.rg0;
        row.General.Dg = k.dg0;
        Open(row);
        // The box is looked up by name after Open, because every case has an editor of its own.
        Component& box = *editor->model().Find(k.box);
        Type(box, k.text);
        Leave(box);
        EXPECT_NEAR(Value(*c().Rg), k.rg, 1e-9);
        EXPECT_NEAR(Value(*c().Dg), k.dg, 1e-9);
        // Leaving again without a change derives nothing more.
        c().Dg->SetValue(0);
        Leave(*c().Rg);
        EXPECT_EQ(Value(*c().Dg), 0);
    }
    // Typing without leaving derives nothing.
    model::struct_varLC row = test::CableRow();
    row.General.Dg = 0;
    Open(row);
    Type(*c().Rg, "200");
    // Had typing been enough, Dg would now be 1.85·√(200 / 0.000394784176), about 1316.76.
    EXPECT_EQ(Value(*c().Dg), 0);
}

// The way back is (931.0904 / 1.85)²·0.000394784 = 100. If the form used k without the division by
// 1000, it would derive a depth of about 29.44, and the calculation would turn that into a
// resistivity of 0.1.
TEST_F(CableForm, TheDerivedDepthIsTheOneTheCalculationKeeps) {
    // The calculation brings Rg and Dg of every row into agreement before it
    // starts (a positive Dg gives Rg): a depth the form derived must give
    // the typed resistivity back, not a soil a thousand times better.
    model::struct_varLC row = test::CableRow();
    row.General.Rg = 0;
    row.General.Dg = 0;
    Open(row);
    Type(*c().Rg, "100");
    Leave(*c().Rg);
    // The row is put together from the box values instead of being saved, which keeps the test
    // independent of the Save rule; this row has no cable.
    model::struct_varLC stored = row;
    stored.General.Rg = Value(*c().Rg);
    stored.General.Dg = Value(*c().Dg);
    model::NormalizeEarthReturn(stored, test::kAt50Hz);
    EXPECT_NEAR(stored.General.Rg, 100, 1e-9);
    EXPECT_NEAR(stored.General.Dg, 931.0904239330, 1e-9);
}

// A pick applies both values at once, without the box having to be left, and the edited row
// follows immediately. The list receives the current Rg, here the fixture's 100, as its starting
// point.
TEST_F(CableForm, ASoilPickSetsRgAndItsDepth) {
    Open();
    picks.soils.push_back(65.0);
    editor->OnClicked(*c().btnSoil);
    ASSERT_EQ(picks.soil_starts, (std::vector<double>{100}));
    // 1.85·√(65 / 0.000394784176) = 750.6690984720
    EXPECT_EQ(Value(*c().Rg), 65);
    EXPECT_NEAR(Value(*c().Dg), 750.6690984720, 1e-9);
    EXPECT_EQ(editor->edited().General.Rg, 65);
    // Cancelled: nothing changes.
    editor->OnClicked(*c().btnSoil);
    EXPECT_EQ(Value(*c().Rg), 65);
}

// The copy goes one way and happens while typing. Editing the begin again would overwrite an end
// that was entered separately, so the order of input matters.
TEST_F(CableForm, TheStartOffsetIsCopiedToTheEnd) {
    Open();
    Type(*c().PoTXbegin, "500");
    EXPECT_EQ(c().PoTXend->Text(), "500");
    Type(*c().PoTYbegin, "-300");
    EXPECT_EQ(c().PoTYend->Text(), "-300");
    Type(*c().PoTXend, "650");  // the end typed afterwards stays
    EXPECT_EQ(c().PoTXbegin->Text(), "500");
    EXPECT_EQ(c().PoTXend->Text(), "650");
}

// Unreadable text in any checked box is reported before the ranges are looked at, which is why Rg
// -1 together with a letter in Nel gives the bad-number message. After that come negative earth
// and spacing values, and the limits on Nel and Par.
TEST_F(CableForm, InputChecksInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> texts;
        const char* message;  // empty: passes
    } cases[] = {
        {"all sound", {}, ""},
        {"a letter in a coordinate box that is disabled", {{"Ax", "1a"}}, kCableBadNumber},
        {"a letter before a negative value", {{"Rg", "-1"}, {"Nel", "x"}}, kCableBadNumber},
        {"Rg negative", {{"Rg", "-1"}}, kCableNegativeEarth},
        {"Dg negative", {{"Dg", "-0.5"}}, kCableNegativeEarth},
        {"Dab negative", {{"Dab", "-40"}}, kCableNegativeEarth},
        {"Nel not whole", {{"Nel", "1.5"}}, kCableBadNumbers},
        {"Par negative", {{"Par", "-1"}}, kCableBadNumbers},
        {"Par beyond 32 bits", {{"Par", "2147483648"}}, kCableBadNumbers},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        model::struct_varLC row = test::CableRow();
        row.Cable.Cable = test::ScreenedSingleCore();
        Open(row);
        // Text is set without OnInput, so the form's own reactions to typing stay out and
        // ValidateInputs alone decides the result.
        for (auto& [box, text] : k.texts) editor->model().Find(box)->UserSetText(text);
        // Stays empty when nothing is thrown, which matches the empty expectation of the sound
        // case. An exception of another type is not caught and fails the test.
        std::string message;
        try {
            editor->ValidateInputs();
        } catch (const base::EConvertError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, k.message);
    }
}

// Save needs two things together: a difference from the row as opened, and data that passes the
// checks. The table breaks one of them at a time.
TEST_F(CableForm, SaveStaysDisabledForMissingOrBadData) {
    // Each case starts from a row that could be saved once changed.
    struct Case {
        const char* name;
        const char* box;
        const char* text;
        // Applied before the form opens, so it becomes part of the starting state and does not
        // count as a user's change; those cases therefore also type a new name.
        std::function<void(model::struct_varLC&)> row_change;
        bool enabled;
    } cases[] = {
        {"a new name", "Name", "КЛ-2", nullptr, true},
        {"unchanged", nullptr, nullptr, nullptr, false},
        {"no cable", "Name", "КЛ-2", [](model::struct_varLC& r) { r.Cable.Cable = {}; }, false},
        {"Rg 0", "Rg", "0", nullptr, false},
        {"Dg 0", "Dg", "0", nullptr, false},
        {"Dab negative", "Dab", "-1", nullptr, false},
        {"Nel 1.5", "Nel", "1.5", nullptr, false},
        {"Par negative", "Par", "-2", nullptr, false},
        {"Rg not a number", "Rg", "1,2,3", nullptr, false},
        {"a cable that fails its check (Rc below R1)", "Name", "КЛ-2",
         [](model::struct_varLC& r) { r.Cable.Cable.Cable_Full_Diametr = 5; }, false},
        {"a cable without designation passes its check", "Name", "КЛ-2", nullptr, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        model::struct_varLC row = test::CableRow();
        row.Cable.Cable = test::ScreenedSingleCore();
        row.Cable.Cable.D = 40;
        if (k.row_change) k.row_change(row);
        Open(row);
        EXPECT_FALSE(SaveEnabled()) << "nothing changed yet";
        // The box is not left, so a zero typed into Rg or Dg is judged as it stands and is not
        // refilled from its partner.
        if (k.box) Type(*editor->model().Find(k.box), k.text);
        EXPECT_EQ(SaveEnabled(), k.enabled);
    }
}

// Yes means save and close. When saving is impossible the form has to stay open, since closing
// would lose the edits; the question is followed by a message, which makes two dialog calls.
TEST_F(CableForm, YesToTheCloseQuestionWithBadDataKeepsTheFormOpen) {
    model::struct_varLC row = test::CableRow();
    row.Cable.Cable = test::ScreenedSingleCore();
    Open(row);
    Type(*c().Nel, "1.5");
    dialogs.AnswerQuestion(ui::MessageResult::Yes);
    EXPECT_FALSE(editor->CloseQuery());
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].kind, ui::ScriptedDialogs::Call::Question);
    EXPECT_EQ(dialogs.calls()[0].buttons, ui::MessageButtons::YesNoCancel);
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Check required fields and valid values."}));
    EXPECT_FALSE(editor->saved());
    // No: closes without storing.
    dialogs.AnswerQuestion(ui::MessageResult::No);
    EXPECT_TRUE(editor->CloseQuery());
    EXPECT_FALSE(editor->saved());
}

TEST_F(CableForm, CloseQuestionAnswers) {
    struct Case {
        ui::MessageResult answer;
        bool closes, saved;
    } cases[] = {{ui::MessageResult::Yes, true, true},
                 {ui::MessageResult::No, true, false},
                 {ui::MessageResult::Cancel, false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.answer));
        // The dialogs outlive the editor of one case, so their calls and answers are cleared
        // before the next.
        dialogs.Clear();
        model::struct_varLC row = test::CableRow();
        row.Cable.Cable = test::ScreenedSingleCore();
        Open(row);
        // The Uzel2 box feeds Cable.Bus2, which the fixture row holds as 2, so 3 is a valid
        // change.
        Type(*c().Uzel2, "3");
        dialogs.AnswerQuestion(k.answer);
        EXPECT_EQ(editor->CloseQuery(), k.closes);
        EXPECT_EQ(editor->saved(), k.saved);
        // A result exists only after a save, so it is not read for No or Cancel.
        if (k.saved) {
            EXPECT_EQ(editor->result().Cable.Bus2, "3");
        }
    }
}

// Filling the boxes from the row must not register as an edit; otherwise merely looking at a row
// would raise the question.
TEST_F(CableForm, OpeningAndClosingWithoutAChangeAsksAndStoresNothing) {
    model::struct_varLC row = test::CableRow();
    row.Cable.Cable = test::ScreenedSingleCore();
    Open(row);
    EXPECT_TRUE(editor->CloseQuery());
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_FALSE(editor->saved());
    c().aSave->action->Execute();  // disabled: does nothing
    EXPECT_FALSE(editor->saved());
}

TEST_F(CableForm, SavedRowHoldsTheFieldsAsTyped) {
    model::struct_varLC row = test::CableRow();
    row.Cable.Cable = test::ScreenedSingleCore();
    row.Cable.Cable.D = 40;
    // The saved row has to carry over what the form has no box for. A result built from a blank
    // row would lose this 7 and the row number 2 checked below.
    row.General.Step = 7;  // a field the form does not touch
    Open(row);
    Type(*c().Name, " КЛ 110 ");
    Type(*c().Nel, "12");
    Type(*c().Par, "2");
    Type(*c().t, "65");
    Type(*c().PoTXbegin, "1500");
    // Typed after the begin, because the begin is copied into the end; in reverse order 1500 would
    // replace the 1800.
    Type(*c().PoTXend, "1800");
    Choose(*c().Mode, 3);
    ASSERT_TRUE(SaveEnabled());
    c().aSave->action->Execute();
    ASSERT_TRUE(editor->saved());
    const model::struct_varLC& r = editor->result();
    EXPECT_EQ(r.Cable.Name, " КЛ 110 ") << "texts as typed, not trimmed";
    EXPECT_EQ(r.Cable.Nel, 12);
    EXPECT_EQ(r.Cable.Par, 2);
    EXPECT_EQ(r.Cable.General.T, 65);
    EXPECT_EQ(r.General.PoTXbegin, 1500);
    EXPECT_EQ(r.General.PoTXend, 1800);
    EXPECT_EQ(r.Cable.General.Mode, 3);
    EXPECT_EQ(r.General.Step, 7);
    EXPECT_EQ(r.Row, 2);
    EXPECT_FALSE(editor->tracking());
    // Read directly, without the SaveEnabled helper, to show that saving itself switches the
    // action off with no further update.
    EXPECT_FALSE(c().aSave->action->enabled());
}

// The memo functions need no form, so this test does not use the fixture and must set the language
// itself before comparing texts.
TEST(CableMemo, ScreenedAndUnscreenedCables) {
    test::TempDir dir;
    app::SetInterfaceLanguage(dir.path(), "English.ini");
    model::struct_Cable screened = test::ScreenedSingleCore();
    // The fixture record has no spacing; 40 is set here so that the spacing line has a number to
    // show.
    screened.D = 40;
    EXPECT_EQ(CableMemoLines(screened), (std::vector<std::string>{
                                            "АПвП 1x240/50",
                                            "Cable type: Single-core shielded cable",
                                            "Conductor cross-section F1: 240 mm²",
                                            "Conductor material: Al",
                                            "Conductor resistance: 0.125 Ω/km",
                                            "Conductor radius R1: 9.1 mm",
                                            "Screen cross-section F2: 50 mm²",
                                            "Screen material: Cu",
                                            "Screen resistance: 0.37 Ω/km",
                                            "Inner screen radius R2: 16.2 mm",
                                            "Outer screen radius R3: 16.6 mm",
                                            "Outer cable radius Rc: 20 mm",
                                            "Core spacing D: 40 mm",
                                            "Capacitance: 0.3",
                                        }));
    // Nine lines instead of fourteen: the three screen values and both screen radii are left out
    // for a cable without a screen.
    EXPECT_EQ(CableMemoLines(test::UnscreenedThreeCore()), (std::vector<std::string>{
                                                                "ААБл 3x70",
                                                                "Cable type: Three-core unshielded cable",
                                                                "Conductor cross-section F1: 70 mm²",
                                                                "Conductor material: Al",
                                                                "Conductor resistance: 0.443 Ω/km",
                                                                "Conductor radius R1: 6 mm",
                                                                "Outer cable radius Rc: 25 mm",
                                                                "Core spacing D: 15 mm",
                                                                "Capacitance: 0.25",
                                                            }));
    model::struct_Cable blank = screened;
    // Spaces alone count as no title, and without a title the memo is empty even though the rest
    // of the record is filled in.
    blank.Title = "   ";
    EXPECT_TRUE(CableMemoLines(blank).empty());
    model::struct_Cable unknown = screened;
    unknown.Core_Count = -1;
    EXPECT_EQ(CableMemoLines(unknown)[1], "Cable type: — (-1)");
}

// Codes 0 to 3 have a name; others, below or above the range, fall back to a dash with the code in
// brackets.
TEST(CableMemo, MaterialTextsFollowTheCatalogCodes) {
    struct Case {
        int code;
        const char* text;
    } cases[] = {{0, "Cu"}, {1, "Al"}, {2, "Pb"}, {3, "Fe"}, {-1, "— (-1)"}, {7, "— (7)"}};
    for (const Case& k : cases) EXPECT_EQ(CableMaterialText(k.code), k.text) << k.code;
}

TEST_F(CableForm, TheMemoAndTheDrawingsFollowAPick) {
    Open();
    EXPECT_EQ(c().AdvMemo1->Text(), "");
    const int screens = screen_paints;
    PickCable(test::ScreenedSingleCore());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the memo begins with this text.
    EXPECT_EQ(c().AdvMemo1->Text().rfind("АПвП 1x240/50\nCable type: ", 0), 0u);
    // A pick may repaint more than once, so any increase is enough here, whereas the single mode
    // click below must cause exactly one repaint.
    EXPECT_GT(screen_paints, screens);
    const auto layout = editor->PhaseLayoutData();
    EXPECT_EQ(layout.X, (std::array<double, 3>{0, 40, 80}));
    EXPECT_EQ(layout.Cable.Title, "АПвП 1x240/50");
    const auto screen = editor->ScreenDiagramData();
    EXPECT_TRUE(screen.ModeShown);
    EXPECT_EQ(screen.Mode, 2);
    EXPECT_EQ(screen.ModeText, "2 — Both ends, without transposition");
    // A mode click repaints the diagram.
    const int before = screen_paints;
    Choose(*c().Mode, 1);
    EXPECT_EQ(screen_paints, before + 1);
}

// The document is looked up on each press, not once when the form opens: the same editor finds the
// file that the test creates after the first attempt.
TEST_F(CableForm, HelpOpensTheFormsDocumentWhenThereIsOne) {
    Open();
    c().Action1->action->Execute();
    EXPECT_TRUE(launcher.runs.empty()) << "no help document: nothing happens";
    EXPECT_TRUE(dialogs.calls().empty());
    // The en subfolder goes with the English interface language chosen in SetUp.
    test::MakeDirs(base_ / "HelpV6/en");
    test::WriteFile(base_ / "HelpV6/en/FDataKL_New.pdf", "%PDF-1.4");
    c().Action1->action->Execute();
    ASSERT_EQ(launcher.runs.size(), 1u);
    // The temporary folder differs from run to run, so only the file name is looked for in the
    // last argument of the launched command.
    EXPECT_NE(launcher.runs[0].back().find("FDataKL_New.pdf"), std::string::npos);
}

}  // namespace
}  // namespace korv::forms
