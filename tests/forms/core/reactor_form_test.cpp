// The reactor form's editor without widgets: which task settings each kind
// shows, how they are read back with their messages, the node checks, a
// kind change resetting the settings, the calculation shown in the branch
// grid, and the Save rule with its settled check. Branch values of the
// duplex fixture by hand: Rloss = 1000 · 10 kW / (1600² A² · 1) =
// 0.00390625 Ω; k = 0.5, X = 0.35 Ω: common leg j(−0.5 · 0.35) = −j0.175 Ω,
// each leg 0.00390625 + j(1.5 · 0.35) = 0.0039 + j0.525 Ω; Z₀ = Z₁.

#include "forms/core/reactor_form.h"

#include <gtest/gtest.h>

#include "settings/languages.h"
#include "settings/paths.h"
#include "forms/core/cable_reactor_fixtures.h"
#include "support/test_support.h"

namespace korv::forms {
namespace {

using ui::Component;

class ReactorForm : public ::testing::Test {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(base_.path());
        app::SetInterfaceLanguage(base_.path(), "English.ini");
    }
    void Open(const model::struct_varReac& row) {
        editor = std::make_unique<ReactorRowEditor>(row, ReactorFormServices{dialogs, launcher, picks, clock});
        editor->Show();
    }
    void OpenKind(int kind) {
        model::struct_varReac row;
        row.Reac = test::Reactor(kind);
        row.Bus_VN = "1";
        Open(row);
    }
    const ReactorFormComponents& c() const { return editor->components(); }
    void Type(Component& box, const std::string& text) {
        box.UserSetText(text);
        editor->OnInput(box);
    }
    void Choose(Component& list, int item) {
        list.UserSetItemIndex(item, item >= 0 && item < static_cast<int>(list.Items().size()) ? list.Items()[item] : "");
        editor->OnInput(list);
    }
    std::string Read(bool* ok = nullptr) {
        model::struct_varReac row = editor->edited();
        std::string message;
        const bool r = editor->ControlsToRow(row, message);
        if (ok) *ok = r;
        last_read = row;
        return message;
    }
    bool SaveEnabled() {
        clock.Advance(kReactorSaveCheckMs);
        editor->UpdateSaveAction();
        return c().aSave->action->enabled();
    }

    test::TempDir base_;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    ui::ManualClock clock;
    test::ScriptedReactorPicks picks;
    std::unique_ptr<ReactorRowEditor> editor;
    model::struct_varReac last_read;
};

// The components whose showing the kind decides, in this order.
std::string Shown(const ReactorFormComponents& c) {
    const Component* list[] = {c.Reac_Bus_VN.get(),  c.Reac_Bus_NN.get(),  c.Reac_Bus_NN1.get(), c.Reac_Bus_NN2.get(),
                               c.Reac_Ksv.get(),     c.Reac_Qnom.get(),    c.Reac_UnNeutral.get(), c.G_Task.get(),
                               c.cmbZeroMode.get(),  c.edtR0.get(),        c.cmbSwitch.get(),   c.cmbNeutral.get(),
                               c.Reac_Bus_Center.get(), c.edtRN.get(),     c.edtStepNo.get(),   c.edtStepQ.get(),
                               c.edtStepI.get(),     c.edtStepX.get(),     c.cmbLC.get(),       c.edtCap.get()};
    std::string s;
    for (const Component* x : list) s += x->visible ? '1' : '.';
    return s;
}

TEST_F(ReactorForm, WhatEachKindShowsWithItsDefaultChoices) {
    // Columns: VN NN NN1 NN2 Ksv Qnom UnN Task Zero R0 Switch Neutral
    // Center RN StepNo StepQ StepI StepX LC Cap, by the rules of the
    // layout table for a row with every choice at its default.
    struct Case {
        int kind;
        const char* shown;
    } cases[] = {
        {1, "11.....11..........."},  {2, "1.111..11...1......."},  {3, "11.....11..........."},
        {4, "11.....11.1........."},  {5, "11.....11..........."},  {6, "11...1.11.11........"},
        {7, "11...1.11.11..1....."},  {8, "11...1.11.11........"},  {9, "11....1............."},
        {10, "11....11......1....."}, {11, "11.....11.........1."}, {12, "11.....11.........1."},
        {13, "11.....11.1........1"}, {14, "11.................."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        OpenKind(k.kind);
        EXPECT_EQ(Shown(c()), k.shown);
    }
}

TEST_F(ReactorForm, WhatTheChoicesShow) {
    struct Case {
        const char* name;
        int kind;
        std::vector<std::pair<const char*, int>> choices;
        const char* shown;
    } cases[] = {
        {"fixed shunt isolated: no zero sequence", 6, {{"cmbNeutral", 1}}, "11...1.1..11........"},
        {"fixed shunt through impedance", 6, {{"cmbNeutral", 3}}, "11...1.11.11.1......"},
        {"fixed shunt, winding R0 and X0", 6, {{"cmbNeutral", 2}, {"cmbZeroMode", 2}}, "11...1.11111........"},
        {"reclosing shunt through impedance", 8, {{"cmbNeutral", 3}}, "11...1.11.1111......"},
        {"... with the breaker open", 8, {{"cmbNeutral", 3}, {"cmbSwitch", 1}}, "11...1.11.11.1......"},
        {"... with no Z0 branch", 8, {{"cmbNeutral", 3}, {"cmbZeroMode", 3}}, "11...1.11.11.1......"},
        {"single, R0 and X0 entered", 1, {{"cmbZeroMode", 1}}, "11.....111.........."},
        {"variable shunt, step power", 7, {{"cmbStepParameter", 1}}, "11...1.11.11..11...."},
        {"variable shunt, step reactance", 7, {{"cmbStepParameter", 2}}, "11...1.11.11..1..1.."},
        {"arc suppression, step current", 10, {{"cmbStepParameter", 1}}, "11....11......1.1..."},
        {"filter, series LC", 11, {{"cmbLC", 1}}, "11.....11.........11"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OpenKind(k.kind);
        for (auto& [name, item] : k.choices) Choose(*editor->model().Find(name), item);
        EXPECT_EQ(Shown(c()), k.shown);
    }
}

// A kind without a text (a task of another version) shows its number in
// the type line, never the language key.
TEST_F(ReactorForm, AKindWithoutATextShowsItsNumber) {
    OpenKind(21);
    EXPECT_EQ(c().L_Type->Caption().find("reactor.type."), std::string::npos) << c().L_Type->Caption();
    EXPECT_NE(c().L_Type->Caption().find("21"), std::string::npos) << c().L_Type->Caption();
}

TEST_F(ReactorForm, ListsAndLabelsOfTheKinds) {
    OpenKind(2);
    EXPECT_EQ(c().cmbZeroMode->Items(), (std::vector<std::string>{"Z₀ = Z₁", "No Z₀ branch"}));
    EXPECT_EQ(c().L_BusVN->Caption(), "Common terminal");
    EXPECT_EQ(c().L_Center->Caption(), "Star point");

    OpenKind(6);
    EXPECT_EQ(c().Reac_Bus_NN->Text(), "0");
    EXPECT_TRUE(c().Reac_Bus_NN->read_only());
    EXPECT_EQ(c().L_BusNN->Caption(), "Ground");
    EXPECT_EQ(c().cmbZeroMode->Items().size(), 4u);
    EXPECT_EQ(c().L_Switch->Caption(), "Breaker");

    OpenKind(4);
    EXPECT_EQ(c().cmbSwitch->Items(), (std::vector<std::string>{"Open", "Closed"}));
    EXPECT_EQ(c().L_Switch->Caption(), "Bypass switch");
    EXPECT_EQ(c().L_BusNN->Caption(), "Feeder");
    EXPECT_FALSE(c().Reac_Bus_NN->read_only());

    OpenKind(13);
    EXPECT_EQ(c().L_Switch->Caption(), "Discharge contact");
    EXPECT_TRUE(c().edtCap->visible);

    OpenKind(14);
    EXPECT_FALSE(c().G_Task->visible);
    EXPECT_EQ(c().L_BusVN->Caption(), "DC input");
    EXPECT_EQ(c().L_BusNN->Caption(), "DC output");

    OpenKind(10);
    EXPECT_EQ(c().cmbStepParameter->Items(),
              (std::vector<std::string>{"From nameplate data", "Step current, A", "Step reactance, Ω"}));
    EXPECT_EQ(c().L_BusVN->Caption(), "Neutral node");
    OpenKind(8);
    EXPECT_EQ(c().L_Center->Caption(), "Neutral node");
}

TEST_F(ReactorForm, OpeningAListWithUnchangedTextsKeepsItAndItsSelection) {
    OpenKind(6);
    Choose(*c().cmbNeutral, 2);
    int items_changed = 0;
    c().cmbNeutral->on_changed = [&](Component&, ui::ComponentProperty p) {
        if (p == ui::ComponentProperty::Items) ++items_changed;
    };
    editor->OnDropDown(*c().cmbNeutral);
    editor->OnDropDown(*c().cmbZeroMode);
    EXPECT_EQ(items_changed, 0);
    EXPECT_EQ(c().cmbNeutral->ItemIndex(), 2);
    // After a language switch the list is refilled and keeps its index.
    app::SetInterfaceLanguage(base_.path(), "Russian.ini");
    editor->OnDropDown(*c().cmbNeutral);
    EXPECT_EQ(items_changed, 1);
    EXPECT_EQ(c().cmbNeutral->ItemIndex(), 2);
    EXPECT_EQ(c().cmbNeutral->Text(), "Глухо заземлена");
    const int zero = editor->ZeroValue();
    editor->OnDropDown(*c().cmbZeroMode);
    EXPECT_EQ(c().cmbZeroMode->Items()[0], "По модели реактора");
    EXPECT_EQ(editor->ZeroValue(), zero);
}

TEST_F(ReactorForm, StepSettingsOfAVariableShunt) {
    struct Case {
        const char* name;
        const char* step;
        int parameter;
        const char* value;  // typed into the shown value box
        const char* message;
        double step_q;
    } cases[] = {
        {"step 0 from the nameplate", "0", 0, nullptr, "", 0},
        {"empty step from the nameplate", "", 0, nullptr, "", 0},
        {"step 3 from the nameplate", "3", 0, nullptr, "Enter the power, current or reactance of the step.", 0},
        {"step 3, power box empty", "3", 1, "", "Enter the power, current or reactance of the step.", 0},
        {"step 0, power chosen but 0", "0", 1, "0", "Enter the power, current or reactance of the step.", 0},
        {"step 3 of 12.5 Mvar", "3", 1, "12.5", "", 12.5},
        {"step -1", "-1", 0, nullptr, "The step number must be a whole number of 0 or more.", 0},
        {"step 2.5", "2.5", 0, nullptr, "The step number must be a whole number of 0 or more.", 0},
        {"a negative power", "3", 1, "-4", "Check the value of “Step reactive power, Mvar”.", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OpenKind(7);
        c().edtStepNo->UserSetText(k.step);
        Choose(*c().cmbStepParameter, k.parameter);
        if (k.value) Type(*c().edtStepQ, k.value);
        bool ok = false;
        EXPECT_EQ(Read(&ok), k.message);
        EXPECT_EQ(ok, std::string(k.message).empty());
        if (ok) {
            EXPECT_EQ(last_read.StepQ, k.step_q);
            EXPECT_EQ(last_read.StepX, 0);
        }
    }
}

TEST_F(ReactorForm, ReadingTheOtherSettings) {
    struct Case {
        const char* name;
        int kind;
        std::vector<std::pair<const char*, int>> choices;
        std::vector<std::pair<const char*, const char*>> texts;
        const char* message;
    } cases[] = {
        {"manual zero sequence, R0 empty", 1, {{"cmbZeroMode", 1}}, {{"edtR0", " "}, {"edtX0", "2"}},
         "Enter both R₀ and X₀."},
        {"manual zero sequence, R0 not a number", 1, {{"cmbZeroMode", 1}}, {{"edtR0", "abc"}, {"edtX0", "2"}},
         "Check the value of “R₀”."},
        {"manual zero sequence accepted", 1, {{"cmbZeroMode", 1}}, {{"edtR0", "0,5"}, {"edtX0", "2"}}, ""},
        {"negative neutral resistance", 6, {{"cmbNeutral", 3}}, {{"edtRN", "-1"}},
         "Check the value of “Neutral resistance Rn, Ω”."},
        {"neutral reactance not finite", 6, {{"cmbNeutral", 3}}, {{"edtXN", "1e999"}},
         "Check the value of “Neutral reactance Xn, Ω”."},
        {"negative series resistance", 11, {}, {{"edtSeriesR", "-0.1"}}, "Check the value of “Series resistance,”."},
        {"capacitance first", 11, {{"cmbLC", 1}}, {{"edtCap", "x"}, {"edtSeriesR", "-0.1"}},
         "Check the value of “Capacitance, µF”."},
        {"a hidden box is not read", 1, {}, {{"edtRN", "-1"}}, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OpenKind(k.kind);
        for (auto& [name, item] : k.choices) Choose(*editor->model().Find(name), item);
        for (auto& [name, text] : k.texts) editor->model().Find(name)->UserSetText(text);
        EXPECT_EQ(Read(), k.message);
    }
    // What an accepted read puts into the row.
    OpenKind(1);
    Choose(*c().cmbZeroMode, 1);
    c().edtR0->UserSetText("0,5");
    c().edtX0->UserSetText("2");
    c().Reac_Name->UserSetText("  LR 7 ");
    ASSERT_EQ(Read(), "");
    EXPECT_EQ(last_read.ZeroMode, 3);
    EXPECT_TRUE(last_read.HasRX0);
    EXPECT_EQ(last_read.R0, 0.5);
    EXPECT_EQ(last_read.X0, 2);
    EXPECT_EQ(last_read.Name, "LR 7");
}

TEST_F(ReactorForm, SwitchStatesOfAMotorStartingReactor) {
    OpenKind(4);
    struct Case {
        int index;
        int state;
    } cases[] = {{0, 1}, {1, 2}};
    for (const Case& k : cases) {
        Choose(*c().cmbSwitch, k.index);
        ASSERT_EQ(Read(), "");
        EXPECT_EQ(last_read.SwitchState, k.state) << k.index;
    }
    EXPECT_EQ(ReactorSwitchIndex(4, 2), 1);
    EXPECT_EQ(ReactorSwitchIndex(4, 1), 0);
    EXPECT_EQ(ReactorSwitchIndex(6, 1), 1);
    EXPECT_EQ(ReactorSwitchIndex(6, 7), 2);
}

TEST(ReactorNodes, TheChecksInTheirOrder) {
    test::TempDir dir;
    app::SetInterfaceLanguage(dir.path(), "English.ini");
    auto row = [](int kind, const char* vn, const char* center, const char* nn1, const char* nn2, const char* nn) {
        model::struct_varReac r;
        r.Reac = test::Reactor(kind);
        r.Bus_VN = vn;
        r.Bus_Center = center;
        r.Bus_NN1 = nn1;
        r.Bus_NN2 = nn2;
        r.Bus_NN = nn;
        return r;
    };
    const std::string same = "A branch connects a node to itself.";
    const std::string ground = "The reactor terminals must not be ground (node 0) or the same node.";
    const std::string duplex_ground = "The nodes of a duplex reactor must not be ground (node 0).";
    const std::string duplex_nodes = "The nodes of a duplex reactor must all differ.";
    model::TReactorTaskBranch loop;
    loop.Bus1 = "Q7";
    loop.Bus2 = "q7";
    struct Case {
        const char* name;
        model::struct_varReac r;
        model::TReactorTaskBranches branches;
        std::string message;
    } cases[] = {
        {"duplex 5, 6, 7, 8", row(2, "5", "6", "7", "8", ""), {}, ""},
        {"duplex 5, 6, 7, 5", row(2, "5", "6", "7", "5", ""), {}, duplex_nodes},
        {"duplex output named like the star in other case", row(2, "5", "b", "B", "8", ""), {}, duplex_nodes},
        {"duplex output 0", row(2, "5", "6", "0", "8", ""), {}, duplex_ground},
        {"duplex star 0", row(2, "5", "0", "7", "8", ""), {}, duplex_ground},
        {"duplex bus side 0", row(2, "0", "6", "7", "8", ""), {}, ground},
        {"duplex without its star yet", row(2, "5", "", "7", "8", ""), {}, ""},
        {"single 1 to 2", row(1, "1", "", "", "", "2"), {}, ""},
        {"single bus side 0", row(1, "0", "", "", "", "2"), {}, ground},
        {"single to ground", row(1, "1", "", "", "", "0"), {}, ground},
        {"single from and to one node", row(1, "X", "", "", "", "x"), {}, ground},
        {"single with both nodes empty", row(1, "", "", "", "", ""), {}, ""},
        {"shunt to ground", row(6, "1", "", "", "", "0"), {}, ""},
        {"shunt bus side 0", row(6, "0", "", "", "", "0"), {}, ground},
        {"a branch from a node to itself first", row(1, "0", "", "", "", "2"), {loop}, same},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(CheckReactorNodes(k.r, k.branches), k.message);
    }
}

TEST_F(ReactorForm, DuplexFixtureIsCalculatedOnShowing) {
    Open(test::DuplexRow());
    EXPECT_TRUE(editor->calculated());
    EXPECT_EQ(c().L_Type->Caption(), "Reactor type: Duplex current-limiting reactor");
    EXPECT_EQ(c().L_Status->Caption(), "Calculation complete.");
    EXPECT_EQ(c().Reac_LossBasis->Caption(), "One phase winding or section");
    const auto& g = editor->grid();
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0][0], "Branch");
    EXPECT_EQ(g[0][7], "Status");
    using Row = std::array<std::string, kBranchGridColumns>;
    EXPECT_EQ(g[1], (Row{"Common leg", "5", "6", "0.0000", "-0.1750", "0.0000", "-0.1750", "Calculated"}));
    EXPECT_EQ(g[2], (Row{"Leg 1", "7", "6", "0.0039", "0.5250", "0.0039", "0.5250", "Calculated"}));
    EXPECT_EQ(g[3], (Row{"Leg 2", "8", "6", "0.0039", "0.5250", "0.0039", "0.5250", "Calculated"}));
    EXPECT_EQ(editor->ZeroValue(), 2) << "a duplex row without its mode: the first item, Z0 = Z1";
    EXPECT_FALSE(c().aSave->action->enabled()) << "nothing changed";
}

TEST_F(ReactorForm, TypingDuplexNodes5675DisablesSaveAndSaveRefusesThem) {
    Open(test::DuplexRow());
    Type(*c().Reac_Name, "LR-2");
    EXPECT_TRUE(SaveEnabled());
    Type(*c().Reac_Bus_NN2, "5");
    EXPECT_FALSE(SaveEnabled());
    // Save itself says why.
    editor->SaveRow();
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"The nodes of a duplex reactor must all differ."}));
    EXPECT_EQ(dialogs.calls().back().message_kind, ui::MessageKind::Warning);
    EXPECT_FALSE(editor->saved());
    Type(*c().Reac_Bus_NN2, "9");
    EXPECT_TRUE(SaveEnabled());
    c().aSave->action->Execute();
    ASSERT_TRUE(editor->saved());
    EXPECT_EQ(editor->result().Bus_NN2, "9");
    EXPECT_EQ(editor->result().Name, "LR-2");
    EXPECT_TRUE(editor->result().ModelCalculated);
    EXPECT_NEAR(editor->result().Z_NN2.Z1.X, 0.525, 1e-12);
}

TEST_F(ReactorForm, TheSaveCheckWaitsUntilTheInputSettles) {
    Open(test::DuplexRow());
    EXPECT_EQ(editor->save_checks(), 0) << "an unchanged form calculates nothing for the rule";
    // Keystrokes within the interval: no calculation for the save rule.
    for (const char* text : {"L", "LR", "LR-", "LR-9"}) {
        Type(*c().Reac_Name, text);
        clock.Advance(40);
        editor->UpdateSaveAction();
    }
    EXPECT_EQ(editor->save_checks(), 0);
    // Once settled, one check; idle passes without a change run none.
    clock.Advance(kReactorSaveCheckMs);
    editor->UpdateSaveAction();
    EXPECT_EQ(editor->save_checks(), 1);
    EXPECT_TRUE(c().aSave->action->enabled());
    for (int i = 0; i < 5; ++i) {
        clock.Advance(kReactorSaveCheckMs);
        editor->UpdateSaveAction();
    }
    EXPECT_EQ(editor->save_checks(), 1);
}

TEST_F(ReactorForm, ANewRowWithoutAReactor) {
    model::struct_varReac row;
    row.Row = 2;
    Open(row);
    EXPECT_EQ(c().L_Type->Caption(), "Reactor type: —");
    EXPECT_EQ(Shown(c()), "....................");
    EXPECT_EQ(c().L_Status->Caption(), "Select a reactor from the catalog.");
    EXPECT_FALSE(c().aCalc->action->enabled());
    EXPECT_FALSE(c().chkAuto->enabled);
    EXPECT_FALSE(editor->calculated());
    EXPECT_EQ(editor->grid().size(), 2u);
    EXPECT_TRUE(editor->CloseQuery()) << "unchanged: no question";
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(ReactorForm, AutoRecalculationOrAStaleGrid) {
    Open(test::DuplexRow());
    Type(*c().Reac_Bus_NN1, "17");
    EXPECT_FALSE(editor->calculated());
    EXPECT_EQ(c().L_Status->Caption(), "Data changed. Run the calculation.");
    EXPECT_EQ(editor->grid().size(), 2u);
    EXPECT_TRUE(editor->branches().empty());
    c().chkAuto->UserSetCheckState(1);
    editor->OnInput(*c().chkAuto);
    EXPECT_TRUE(editor->calculated()) << "checking the box calculates";
    EXPECT_EQ(editor->grid()[2][1], "17");
    Type(*c().Reac_Bus_NN1, "18");
    EXPECT_TRUE(editor->calculated());
    EXPECT_EQ(editor->grid()[2][1], "18");
    EXPECT_EQ(editor->grid().size(), 4u);
}

TEST_F(ReactorForm, AFailedCalculationKeepsTheRowAndEmptiesTheGrid) {
    model::struct_varReac row = test::DuplexRow();
    row.Reac.ksv = 1.5;  // |k| >= 1
    Open(row);
    EXPECT_FALSE(editor->calculated());
    EXPECT_EQ(c().L_Status->Caption(), "For a duplex reactor enter a coupling coefficient with 0 < |k| < 1.");
    EXPECT_EQ(editor->grid().size(), 2u);
    EXPECT_EQ(editor->edited().Z_NN1.Z1.X, 0);
    Type(*c().Reac_Name, "x");
    EXPECT_FALSE(SaveEnabled());
    EXPECT_FALSE(editor->SaveRow());
    EXPECT_EQ(dialogs.Messages(),
              (std::vector<std::string>{"For a duplex reactor enter a coupling coefficient with 0 < |k| < 1."}));
}

TEST_F(ReactorForm, AKindChangeResetsTheSettings) {
    model::struct_varReac row;
    row.Reac = test::Reactor(7, "ШР-1");
    row.Reac.Qnom = 100;
    row.Reac.Un = 110;
    row.Bus_VN = "1";
    row.Bus_NN = "0";
    row.Bus_Center = "9";
    row.NeutralMode = 3;
    row.SwitchState = 2;
    row.StepNo = 3;
    row.StepQ = 12.5;
    row.R_N = 5;
    row.X_N = 50;
    row.R0 = 1;
    row.X0 = 20;
    row.ZeroMode = 3;
    row.HasRX0 = true;
    Open(row);

    // Another variable shunt reactor: the settings stay.
    model::struct_Reac same_kind = test::Reactor(7, "ШР-2");
    same_kind.Qnom = 60;
    same_kind.Un = 110;
    picks.reactors.push_back(same_kind);
    editor->OnEditButton(*c().Reac_Title);
    EXPECT_EQ(editor->edited().Reac.Title, "ШР-2");
    EXPECT_EQ(editor->edited().NeutralMode, 3);
    EXPECT_EQ(editor->edited().StepQ, 12.5);
    EXPECT_EQ(editor->edited().R_N, 5);
    EXPECT_EQ(c().cmbNeutral->ItemIndex(), 3);
    EXPECT_FALSE(editor->edited().ModelCalculated);

    // A single reactor: every setting is reset, the ground node emptied;
    // R0, X0 and the other nodes stay.
    picks.reactors.push_back(test::Reactor(1, "РБ-10"));
    editor->OnEditButton(*c().Reac_Title);
    const model::struct_varReac& r = editor->edited();
    EXPECT_EQ(r.Reac.Title, "РБ-10");
    EXPECT_EQ(r.ZeroMode, 0);
    EXPECT_FALSE(r.HasRX0);
    EXPECT_EQ(r.SwitchState, 0);
    EXPECT_EQ(r.NeutralMode, 0);
    EXPECT_EQ(r.CircuitMode, 0);
    EXPECT_EQ(r.StepNo, 0);
    EXPECT_EQ(r.StepQ, 0);
    EXPECT_EQ(r.StepIcomp, 0);
    EXPECT_EQ(r.StepX, 0);
    EXPECT_EQ(r.Capacitance, 0);
    EXPECT_EQ(r.SeriesResistance, 0);
    EXPECT_EQ(r.R_N, 0);
    EXPECT_EQ(r.X_N, 0);
    EXPECT_EQ(r.Bus_NN, "");
    EXPECT_EQ(c().Reac_Bus_NN->Text(), "");
    EXPECT_EQ(r.R0, 1);
    EXPECT_EQ(r.X0, 20);
    EXPECT_EQ(r.Bus_VN, "1");
    EXPECT_EQ(r.Bus_Center, "9");
    EXPECT_EQ(c().L_Type->Caption(), "Reactor type: Single current-limiting reactor");

    // A cancelled pick changes nothing.
    const std::string before = [&] {
        bool v;
        return editor->BuildStateString(v);
    }();
    editor->OnEditButton(*c().Reac_Title);
    bool v;
    EXPECT_EQ(editor->BuildStateString(v), before);
}

TEST_F(ReactorForm, APickKeepsWhatWasTyped) {
    Open(test::DuplexRow());
    Type(*c().Reac_Name, "LR-new");
    Type(*c().Reac_Bus_NN1, "71");
    model::struct_Reac other = test::DuplexReactor();
    other.Title = "РБС-10-2х2500-0,2";
    picks.reactors.push_back(other);
    editor->OnEditButton(*c().Reac_Title);
    EXPECT_EQ(c().Reac_Name->Text(), "LR-new");
    EXPECT_EQ(c().Reac_Bus_NN1->Text(), "71");
}

TEST_F(ReactorForm, TheNetworkLayoutTakesTheFieldsAnchors) {
    OpenKind(8);
    Choose(*c().cmbNeutral, 3);
    ReactorNodeAnchors a{{200, 40}, {200, 300}, {120, 300}, {280, 300}, {260, 150}};
    const auto layout = editor->NetworkLayout(a);
    EXPECT_EQ(layout.Top, (drawing::Point{200, 40}));
    EXPECT_EQ(layout.Bottom, (drawing::Point{200, 300}));
    EXPECT_EQ(layout.LeftLeg, (drawing::Point{120, 300}));
    EXPECT_EQ(layout.RightLeg, (drawing::Point{280, 300}));
    EXPECT_EQ(layout.CenterLabel, (drawing::Point{260, 150}));
    EXPECT_EQ(layout.Unit, 1.0f);
    EXPECT_FALSE(layout.ShowLabels);
    EXPECT_TRUE(layout.NeutralReactor) << "kind 8 with its neutral field shown";
    Choose(*c().cmbNeutral, 2);
    EXPECT_FALSE(editor->NetworkLayout(a).NeutralReactor);
}

}  // namespace
}  // namespace korv::forms
