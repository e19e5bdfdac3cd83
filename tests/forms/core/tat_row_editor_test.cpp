// The transformer data form's editor without widgets: the map between its
// components and the row, the state string and saving, the tap changer,
// the neutral earthing and the Z0 factor, calculation and exports, the
// catalog pick and the nameplate dialog. Rows come from
// tests/forms/tat_row_fixtures.h; reference numbers are worked out by hand
// beside each check.

#include "forms/core/tat_row_editor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "base/files.h"
#include "drawing/recording_canvas.h"
#include "forms/tat_row_fixtures.h"
#include "model/units.h"
#include "support/test_support.h"

namespace korv::forms {
namespace {

using model::struct_TAT;
using model::struct_varTAT;

// The catalog form double: plays back records, says when it lives and dies.
struct CatalogLog {
    std::vector<std::string> events;
    int alive = 0;
    int created = 0;
    std::vector<std::optional<struct_TAT>> records;  // what Select returns, in turn
    bool found = true;                               // OpenRecord finds the title
};

class CatalogDouble : public TatCatalogForm {
public:
    explicit CatalogDouble(CatalogLog& log) : log_(log) {
        ++log_.alive;
        ++log_.created;
        log_.events.push_back("open");
    }
    ~CatalogDouble() override {
        --log_.alive;
        log_.events.push_back("free");
    }
    std::optional<struct_TAT> Select() override {
        log_.events.push_back("select");
        if (log_.records.empty()) return std::nullopt;
        auto r = log_.records.front();
        log_.records.erase(log_.records.begin());
        return r;
    }
    void PutRecord(const struct_TAT& tat) override { log_.events.push_back("put " + tat.Title); }
    bool OpenRecord(const std::string& title) override {
        log_.events.push_back("locate " + title);
        return log_.found;
    }

private:
    CatalogLog& log_;
};

// Scripted dialogs that also note how many catalog forms exist when a
// question is asked.
class NotingDialogs : public ui::ScriptedDialogs {
public:
    explicit NotingDialogs(CatalogLog& log) : log_(log) {}
    int Choose(const std::string& text, const std::vector<std::string>& buttons, ui::MessageKind kind,
               const std::string& caption) override {
        log_.events.push_back("choose (catalog forms open: " + std::to_string(log_.alive) + ")");
        return ScriptedDialogs::Choose(text, buttons, kind, caption);
    }

private:
    CatalogLog& log_;
};

class TatEditor : public testing::Test {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        app::SetDefaultConfig(app::Config());
        SetLanguage("English.ini", "English");
        model::FillDefaultVoltageClasses();
        clock.SetNow({2024, 3, 5, 10, 0, 0});
    }
    void TearDown() override {
        editor.reset();
        SetLanguage("English.ini", "English");
    }
    void SetLanguage(const std::string& file, const std::string& name) {
        app::Config().LanguageFile = file;
        app::Config().Language = name;
        app::SetInterfaceLanguage(dir.path(), file);
    }
    TatRowEditor& Open(const struct_varTAT& row) {
        editor = std::make_unique<TatRowEditor>(
            row, TatRowServices{dialogs, launcher, [this] { return std::make_unique<CatalogDouble>(log); }, &clock});
        editor->close = [this](bool saved) { closed.push_back(saved); };
        editor->Show();
        return *editor;
    }
    const TatRowComponents& c() const { return editor->components(); }
    // The user types text into a component (and leaves a number box).
    void Type(ui::Component* comp, const std::string& text) {
        comp->UserSetText(text);
        editor->OnInput(*comp);
        if (comp->kind() == ui::ComponentKind::NumberBox) editor->OnExit(*comp);
    }
    void Choose(ui::Component* comp, int index) {
        comp->UserSetItemIndex(index, index >= 0 && index < static_cast<int>(comp->Items().size())
                                          ? comp->Items()[index]
                                          : std::string());
        editor->OnInput(*comp);
    }
    void Check(ui::Component* comp, bool on) {
        comp->UserSetCheckState(on ? 1 : 0);
        editor->OnInput(*comp);
    }
    bool SaveEnabled() {
        c().aSave->action->Update();
        return c().aSave->action->enabled();
    }
    struct_varTAT Stored() {
        struct_varTAT r = editor->edited_row();
        editor->StoreControlsToRow(r);
        return r;
    }

    test::TempDir dir;
    CatalogLog log;
    NotingDialogs dialogs{log};
    ui::RecordingLauncher launcher;
    ui::ManualClock clock;
    std::unique_ptr<TatRowEditor> editor;
    std::vector<bool> closed;
};

TEST_F(TatEditor, ControlsToFields) {
    struct_varTAT row = test::TatRow10();
    row.TAT.T_Type2 = "  ";
    row.TAT.RPN_N_Plus = -4;
    row.TAT.RPN_N_Minus = 7;
    Open(row);
    Type(c().TAT_Bus[busVN].get(), " 0 ");
    Type(c().TAT_Bus[busNN].get(), "0");
    Type(c().TAT_Bus[busCenter].get(), "10");
    Type(c().TAT_RPN_Step_Plus.get(), "-1.5");
    const struct_varTAT s = Stored();
    struct Case {
        const char* name;
        std::string got, expected;
    };
    const Case texts[] = {
        {"a bus \" 0 \" is emptied", s.Bus_VN, ""},
        {"a bus \"0\" is emptied", s.Bus_NN, ""},
        {"another bus stays", s.Bus_Center, "10"},
        {"blank T_Type2 gets the kind name", s.TAT.T_Type2, "Трансформатор"},
    };
    for (const Case& t : texts) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.got, t.expected);
    }
    EXPECT_EQ(s.TAT.RPN_N_Plus, 4);
    EXPECT_EQ(s.TAT.RPN_N_Minus, 4);
    EXPECT_EQ(s.TAT.RPN_Step_Plus, 1.5);
    EXPECT_EQ(s.TAT.RPN_Step_Minus, 1.5);
    EXPECT_TRUE(s.calc_N);  // RPN 0
    Choose(c().TAT_RPN.get(), 1);
    EXPECT_FALSE(Stored().calc_N);
    // Fields the form never writes keep what the row had.
    EXPECT_EQ(s.TAT.kr, row.TAT.kr);
    EXPECT_EQ(s.W_Main, row.W_Main);
}

TEST_F(TatEditor, IndicesOutsideTheListsSelectNothing) {
    struct_varTAT row = test::TatRow10();
    row.YD_VN = 7;
    row.V_VSN = 5;
    row.NeutralMode_VN = 9;  // anything but a resistor (3) is a reactor
    Open(row);
    EXPECT_EQ(c().TAT_YD_VN->ItemIndex(), -1);
    EXPECT_EQ(c().TAT_V_VSN->ItemIndex(), -1);
    EXPECT_EQ(c().TAT_NeutralMode[0]->ItemIndex(), 1);
    // Nothing selected writes nothing over the stored index.
    EXPECT_EQ(Stored().YD_VN, 7);
}

TEST_F(TatEditor, StateStringAndBaseline) {
    Open(test::TatRow10());
    bool valid = false;
    const std::string state = editor->BuildStateString(valid);
    EXPECT_TRUE(valid);
    // Kind 0, three phases, no manual factor.
    EXPECT_EQ(state.substr(state.size() - 6), ";0|3|0");
    // The list's "TAT_N_W" and "TAT_pk_vn" find TAT_N_w and TAT_Pk_vn.
    EXPECT_NE(state.find("TAT_N_w:1:2;"), std::string::npos);
    EXPECT_NE(state.find("TAT_Pk_vn:2:85;"), std::string::npos);
    EXPECT_NE(state.find("TAT_Title:13:TDN-16000/110;"), std::string::npos);
    // Entries naming no component, and untracked components, add nothing.
    EXPECT_EQ(state.find("Kz0Override:"), std::string::npos);
    EXPECT_EQ(state.find("TAT_calc_Z"), std::string::npos);
    EXPECT_EQ(state.find("i_check"), std::string::npos);
    EXPECT_FALSE(editor->IsChanged());
    EXPECT_FALSE(SaveEnabled());
    // Toggling a control and back leaves Save disabled.
    Choose(c().TAT_YD_NN.get(), 1);
    EXPECT_TRUE(editor->IsChanged());
    Choose(c().TAT_YD_NN.get(), 2);
    EXPECT_FALSE(editor->IsChanged());
    EXPECT_FALSE(SaveEnabled());
    Type(c().TAT_Name.get(), "T1 new");
    EXPECT_TRUE(SaveEnabled());
    // A number box holding no number makes the state invalid.
    Type(c().TAT_Ivn.get(), "x");
    editor->BuildStateString(valid);
    EXPECT_FALSE(valid);
    EXPECT_FALSE(SaveEnabled());
}

TEST_F(TatEditor, UnchangedSaveClosesWithoutStoring) {
    Open(test::TatRow10());
    // Save is disabled while nothing changed; the save routine itself lets
    // the form close without giving a row back.
    EXPECT_FALSE(SaveEnabled());
    EXPECT_TRUE(editor->SaveRow());
    EXPECT_FALSE(editor->saved());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(TatEditor, SaveCalculatesAndGivesTheRowBack) {
    Open(test::TatRow10());
    Type(c().TAT_Name.get(), "T1 new");
    ASSERT_TRUE(c().aSave->action->Execute());
    EXPECT_EQ(closed, (std::vector<bool>{true}));
    ASSERT_TRUE(editor->saved());
    const struct_varTAT& r = editor->result();
    EXPECT_EQ(r.Name, "T1 new");
    // 16 MVA, 115 kV, Usc 10.5 %, Psc 85 kW, middle tap: Z = 115² · 10.5 /
    // (100 · 16) = 86.789 Ω, R = 115² · 85 / (1000 · 16²) = 4.3911 Ω, at HV.
    EXPECT_NEAR(r.Z_VN.Z1.Z, 86.7891, 1e-3);
    EXPECT_NEAR(r.Z_VN.Z1.R, 4.39111, 1e-4);
    // K = 115 / 11.
    EXPECT_NEAR(r.Z_VN.Z1.K, 10.4545, 1e-4);
    EXPECT_EQ(r.U_V_R, 115);  // filled from the rated voltage
}

TEST_F(TatEditor, CancelNeverAsksClosingWithEditsDoes) {
    Open(test::TatRow10());
    Type(c().TAT_Name.get(), "changed");
    struct Case {
        const char* name;
        ui::MessageResult answer;
        bool closes, saved;
    };
    const Case cases[] = {
        {"Cancel keeps the form open", ui::MessageResult::Cancel, false, false},
        {"No discards the edits", ui::MessageResult::No, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Open(test::TatRow10());
        Type(c().TAT_Name.get(), "changed");
        dialogs.Clear();
        dialogs.AnswerQuestion(k.answer);
        EXPECT_EQ(editor->CloseQuery(), k.closes);
        EXPECT_EQ(editor->saved(), k.saved);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, "Save changes?");
    }
    dialogs.Clear();
    dialogs.AnswerQuestion(ui::MessageResult::Yes);
    Open(test::TatRow10());
    Type(c().TAT_Name.get(), "changed");
    EXPECT_TRUE(editor->CloseQuery());
    EXPECT_TRUE(editor->saved());
    EXPECT_EQ(editor->result().Name, "changed");

    Open(test::TatRow10());
    Type(c().TAT_Name.get(), "changed");
    dialogs.Clear();
    ASSERT_TRUE(c().aCancel->action->Execute());
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_FALSE(editor->saved());
    EXPECT_TRUE(editor->CloseQuery());  // nothing to ask after Cancel
}

TEST_F(TatEditor, TapChanger) {
    // A row with a tap changer and n 0 is shown with n 6 after the layout.
    struct_varTAT row = test::TatRow10();
    row.TAT.RPN_N_Plus = row.TAT.RPN_N_Minus = 0;
    row.RPN_i = 0;
    Open(row);
    EXPECT_EQ(c().TAT_RPN_N_Plus->Text(), "6");
    EXPECT_EQ(editor->tap_state().total, 13);
    EXPECT_EQ(editor->tap_state().tap, 7);

    // Without a tap changer: n stays 0, one tap, track and buttons off.
    row.RPN = 1;
    Open(row);
    EXPECT_EQ(c().TAT_RPN_N_Plus->Text(), "0");
    EXPECT_FALSE(c().P_RPN->visible);
    EXPECT_FALSE(c().I_RPN->visible);
    EXPECT_EQ(editor->tap_state().total, 1);
    EXPECT_FALSE(c().I_RPN2->enabled);
    EXPECT_FALSE(c().btnRpnPrevious->enabled);
    EXPECT_FALSE(c().btnRpnNext->enabled);
    EXPECT_EQ(c().Label11->Caption(), "Usc()");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(c().UkFirst[1][i]->visible);

    // n 9: 19 taps; tap 0 typed goes to the middle tap 10.
    Open(test::TatRow10());
    EXPECT_EQ(c().Label11->Caption(), "Usc(19)");
    EXPECT_EQ(editor->tap_state().tick_frequency, 2);
    Type(c().TAT_RPN_i.get(), "0");
    EXPECT_EQ(c().TAT_RPN_i->Text(), "10");
    // 9 -> 5 with the track at +7 (tap 17): +5, tap 11.
    editor->OnTrackMoved(7);
    EXPECT_EQ(c().TAT_RPN_i->Text(), "17");
    Type(c().TAT_RPN_N_Plus.get(), "5");
    EXPECT_EQ(c().TAT_RPN_i->Text(), "11");
    EXPECT_EQ(editor->tap_state().track_position, 5);
    // The limits followed n: x = 1.78 · 5 / 100 = 0.089: 104.765 and 125.235.
    EXPECT_EQ(c().TAT_Urpn_min->Text(), "104.765");
    EXPECT_EQ(c().TAT_Urpn_max->Text(), "125.235");
    // Tap 11 is +5: linear to Umax gives Umax itself.
    EXPECT_EQ(c().lblRpnTrackVoltage->Caption(), "U = 125.235 kV");
    // Umax off: by the step, (5 · 1.78 / 100 + 1) · 115 = 125.235 as well;
    // Umax 120: 5 · (120 - 115) / 5 + 115 = 120.
    Type(c().TAT_Urpn_max.get(), "120");
    EXPECT_EQ(c().lblRpnTrackVoltage->Caption(), "U = 120 kV");
    Type(c().TAT_Urpn_max.get(), "0");
    EXPECT_EQ(c().lblRpnTrackVoltage->Caption(), "U = 125.235 kV");
    // A count outside 0 .. 1000 is refused and the previous one comes back.
    for (const char* bad : {"1001", "-1", "x", "-2147483648"}) {
        SCOPED_TRACE(bad);
        Type(c().TAT_RPN_N_Plus.get(), bad);
        EXPECT_EQ(c().TAT_RPN_N_Plus->Text(), "5");
    }
    // The buttons step the track.
    editor->OnClicked(*c().btnRpnPrevious);
    EXPECT_EQ(c().TAT_RPN_i->Text(), "10");
}

TEST_F(TatEditor, HugeStoredTapCountLoadsAndIsReported) {
    struct_varTAT row = test::TatRow10();
    row.TAT.RPN_N_Plus = row.TAT.RPN_N_Minus = -2147483648.0;
    Open(row);
    EXPECT_EQ(editor->tap_state().n, 1000);
    EXPECT_NE(editor->calc_unavailable().find("Check the tap changer range."), std::string::npos);
    dialogs.Clear();
    ASSERT_TRUE(c().aCalc->action->Execute());
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_NE(dialogs.Messages()[0].find("Check the tap changer range."), std::string::npos);
    Type(c().TAT_Name.get(), "T1 new");
    dialogs.Clear();
    EXPECT_FALSE(editor->SaveRow());
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0], "Check required fields and valid values.\n• Check the tap changer range.");
    EXPECT_FALSE(editor->saved());
}

TEST_F(TatEditor, LegacyNeutralDataKeptUntilTouched) {
    struct_varTAT row = test::TatRow10();
    row.NeutralFormat = 0;
    row.Z_reac = 12;
    row.NeutralLinks = {0, 0, 0, 0, 0, 0};
    row.Z_reac_VN = 5;
    Open(row);
    Type(c().TAT_Name.get(), "T1 new");
    ASSERT_TRUE(editor->SaveRow());
    EXPECT_EQ(editor->result().NeutralFormat, 0);
    EXPECT_EQ(editor->result().NeutralLinks, row.NeutralLinks);
    EXPECT_EQ(editor->result().NeutralGrounded_VN, false);

    Open(row);
    Choose(c().TAT_YD_NN.get(), 0);  // a change of connection converts the row
    const struct_varTAT s = Stored();
    EXPECT_EQ(s.NeutralFormat, 1);
    EXPECT_EQ(s.NeutralLinks, (model::TTATNeutralLinks{1, 0, 2, 0, 0, 0}));
    EXPECT_TRUE(s.NeutralGrounded_VN);
    EXPECT_TRUE(s.NeutralGrounded_NN1);
}

TEST_F(TatEditor, NeutralPanels) {
    // Autotransformer with HV earthed: MV stores the HV neutral, 1, and the
    // HV row shows the common-neutral label.
    Open(test::TatRow4x(2));
    EXPECT_TRUE(c().P_NeutralVN->visible);
    EXPECT_TRUE(c().L_NeutralCommon->visible);
    EXPECT_EQ(c().L_NeutralCommon->Caption(), "HV–MV");
    Choose(c().TAT_NeutralMode[0].get(), 0);
    EXPECT_EQ(c().L_NeutralValue[0]->Caption(), "Rₙ, Ω");
    const struct_varTAT s = Stored();
    EXPECT_EQ(s.NeutralLinks.VN, 1);
    EXPECT_EQ(s.NeutralLinks.SN, 1);
    EXPECT_EQ(s.NeutralMode_VN, 3);

    // Three sections all on neutral 1: one reactor group labelled LV1+2+3.
    struct_varTAT row = test::TatRow4x(3);
    row.YD_NN = 0;
    Open(row);
    EXPECT_EQ(c().TAT_NeutralLinkNN[0]->Items(),
              (std::vector<std::string>{"None", "Neutral 1", "Neutral 2", "Neutral 3"}));
    for (int k = 0; k < 3; ++k) Choose(c().TAT_NeutralLinkNN[k].get(), 1);
    EXPECT_TRUE(c().P_NeutralReactorNN[0]->visible);
    EXPECT_FALSE(c().P_NeutralReactorNN[1]->visible);
    EXPECT_FALSE(c().P_NeutralReactorNN[2]->visible);
    EXPECT_EQ(c().L_NeutralReactorNN[0]->Caption(), "LV1+2+3");
    EXPECT_EQ(Stored().NeutralLinks, (model::TTATNeutralLinks{1, 1, 0, 2, 2, 2}));
}

TEST_F(TatEditor, DefaultFactorCaption) {
    struct Case {
        double s;
        const char* file;
        const char* name;
        const char* caption;
    };
    // DefaultZ0Ratio: 0.86 for 0 < S < 10 MVA, else 0.9.
    const Case cases[] = {{6.3, "English.ini", "English", "0.86"},
                          {6.3, "Russian.ini", "Русский", "0,86"},
                          {10, "English.ini", "English", "0.90"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.caption);
        SetLanguage(k.file, k.name);
        struct_varTAT row = test::TatRow10();
        row.TAT.S = k.s;
        Open(row);
        EXPECT_EQ(c().BtnKz0Default->Caption(), k.caption);
        EXPECT_FALSE(c().TAT_Kz0->enabled);
        Check(c().TAT_calc_09Z1.get(), true);
        EXPECT_TRUE(c().TAT_Kz0->enabled);
    }
}

TEST_F(TatEditor, CommitFactor) {
    Open(test::TatRow10());
    Check(c().TAT_calc_09Z1.get(), true);
    EXPECT_EQ(c().TAT_Kz0->Text(), "0.9");  // 16 MVA
    struct Case {
        const char* typed;
        bool accepted;
        double factor;
        const char* shown;
    };
    const Case cases[] = {{"0", false, 0, "0.9"},       {"-1", false, 0, "0.9"},     {"abc", false, 0, "0.9"},
                          {"0,95", true, 0.95, "0.95"}, {" 1.1 ", true, 1.1, "1.1"}, {"0", false, 1.1, "1.1"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        dialogs.Clear();
        Type(c().TAT_Kz0.get(), k.typed);
        EXPECT_EQ(dialogs.Messages().size(), k.accepted ? 0u : 1u);
        if (!k.accepted) {
            EXPECT_EQ(dialogs.Messages()[0], "Enter a positive Z₀ estimation factor.");
        }
        EXPECT_EQ(editor->kz0_override(), k.factor);
        EXPECT_EQ(c().TAT_Kz0->Text(), k.shown);
    }
    editor->OnClicked(*c().BtnKz0Default);
    EXPECT_EQ(editor->kz0_override(), 0);
    EXPECT_EQ(c().TAT_Kz0->Text(), "0.9");
    // The factor goes to the row; its state string carries it too.
    Type(c().TAT_Kz0.get(), "0,8");
    EXPECT_EQ(Stored().Kz0Override, 0.8);
    bool valid = true;
    const std::string state = editor->BuildStateString(valid);
    EXPECT_EQ(state.substr(state.size() - 4), "|0.8");
}

TEST_F(TatEditor, FailedCalculationHidesTheTableAndTheExports) {
    // A bank whose phase B has losses but no Usc of HV-LV cannot be
    // calculated (phase A is not copied over a phase with data).
    Open(test::TatRow13());
    struct Step {
        const char* name;
        const char* uk;
        bool available;
    };
    const Step steps[] = {{"a good row", "22", true},
                          {"phase B without its Usc", "0", false},
                          {"the Usc mended", "22", true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Type(c().Uk[1][1].get(), s.uk);
        dialogs.Clear();
        ASSERT_TRUE(c().aCalc->action->Execute());
        c().aXLSX->action->Update();
        c().aDOCX->action->Update();
        EXPECT_EQ(editor->calc_unavailable().empty(), s.available);
        EXPECT_EQ(c().TAT_GridZ->visible, s.available);
        EXPECT_EQ(editor->results().visible, s.available);
        EXPECT_EQ(c().aXLSX->action->enabled(), s.available);
        EXPECT_EQ(c().aDOCX->action->enabled(), s.available);
        if (s.available) {
            EXPECT_TRUE(dialogs.calls().empty());
        } else {
            ASSERT_EQ(dialogs.Messages().size(), 1u);
            EXPECT_EQ(dialogs.Messages()[0].rfind("Check the data in the transformer form:\n• ", 0), 0u);
        }
    }
}

TEST_F(TatEditor, ResultsAndZeroSequenceRows) {
    struct_varTAT row = test::TatRow10();
    Open(row);
    const TTATReport& r = editor->report();
    // Hand values as in SaveCalculatesAndGivesTheRowBack; X = √(Z² − R²) =
    // √(7532.35 − 19.28) = 86.678 Ω.
    EXPECT_NEAR(TATReportCellAt(r, 3, 77).Re, 86.7891, 1e-3);
    EXPECT_NEAR(TATReportCellAt(r, 3, 82).Re, 86.678, 1e-3);
    EXPECT_NEAR(TATReportCellAt(r, 3, 87).Re, 4.3911, 1e-3);
    EXPECT_EQ(TATReportGetText(r, 3, 94), "101");
    EXPECT_EQ(TATReportGetText(r, 3, 103), "05.03.2024");
    EXPECT_EQ(TATReportCellAt(r, 3, 53).IntValue, 19);
    // A row without neutral data: the estimated branch rows after row 104.
    ASSERT_EQ(TATReportRowCount(r), 107);
    EXPECT_EQ(TATReportGetText(r, 1, 105), "Z0 of the branches, estimated");
    EXPECT_EQ(TATReportGetText(r, 3, 105), "Z₁");
    EXPECT_EQ(TATReportGetText(r, 1, 106), "Z0 HV–LV");
    // The results table shows the short view with the appended rows.
    const TatResultsTable& t = editor->results();
    EXPECT_TRUE(t.visible);
    EXPECT_GT(t.rows.size(), 4u);
    EXPECT_EQ(t.rows.back(), 106);
    // A change of a neutral without auto recalculation drops them.
    Choose(c().TAT_NeutralMode[0].get(), 0);
    EXPECT_EQ(TATReportRowCount(editor->report()), 105);
}

TEST_F(TatEditor, ExportsGoToTheBaseFolder) {
    struct Case {
        const char* folder;
        std::string expected;
    };
    const Case cases[] = {{"", dir / "Export/Transformers.xlsx"},
                          {"Reports", dir / "Reports/Transformers.xlsx"},
                          {"/tmp/elsewhere", "/tmp/elsewhere/Transformers.xlsx"}};
    Open(test::TatRow10());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.folder);
        app::Config().Path_Export1 = k.folder;
        EXPECT_EQ(editor->ExportTarget(3), k.expected);
    }
    test::TempDir out;
    app::Config().Path_Export1 = out.path();
    ASSERT_TRUE(c().aXLSX->action->Execute());
    const std::string path = out / "Transformers.xlsx";
    EXPECT_TRUE(base::FileExists(path));
    ASSERT_EQ(launcher.runs.size(), 1u);
    EXPECT_EQ(launcher.runs[0], (std::vector<std::string>{"xdg-open", path}));
    // Over an existing file the user is asked; No writes and opens nothing.
    const std::string before = test::ReadFile(path);
    test::WriteFile(path, "old");
    dialogs.AnswerQuestion(ui::MessageResult::No);
    ASSERT_TRUE(c().aXLSX->action->Execute());
    EXPECT_EQ(test::ReadFile(path), "old");
    EXPECT_EQ(launcher.runs.size(), 1u);
    EXPECT_NE(dialogs.calls().back().text.find("The file already exists. Overwrite it?"), std::string::npos);
    ASSERT_TRUE(c().aDOCX->action->Execute());
    EXPECT_TRUE(base::FileExists(out / "Transformers.rtf"));
    EXPECT_EQ(before.substr(0, 2), "PK");  // a ZIP package
}

TEST_F(TatEditor, CatalogRecordKeptOrReset) {
    struct_varTAT row = test::TatRow10();
    Open(row);
    Type(c().TAT_Bus[busVN].get(), "555");
    Type(c().TAT_U_V_R.get(), "112");
    Check(c().TAT_calc_09Z1.get(), true);
    Type(c().TAT_Kz0.get(), "0.8");
    Type(c().TAT_RPN_i.get(), "12");
    // The same scheme, another rating: the study data stay.
    struct_TAT same = test::TatRow10().TAT;
    same.Title = "TDN-25000/110";
    same.S = 25;
    same.U_v = 110;
    editor->ApplyCatalogRecord(same, true);
    struct_varTAT s = Stored();
    EXPECT_EQ(s.TAT.Title, "TDN-25000/110");
    EXPECT_EQ(s.Bus_VN, "555");
    EXPECT_EQ(s.U_V_R, 112);
    EXPECT_EQ(s.Kz0Override, 0.8);
    EXPECT_EQ(s.RPN_i, 12);

    // Another scheme (three windings, catalog coding 0 for three) resets
    // the reference sides, the factor, Umin/Umax and the tap; each
    // calculation voltage is its rated voltage's class: 115 for 110, 115
    // for 121 (the 110 kV class), 10.5 for 11.
    struct_TAT other = test::TatRow13().TAT;
    other.Title = "TDTN-40000/110";
    other.N_Windings = 0;
    other.N_Phase = 0;
    other.U_v = 110;
    other.U_s = 121;
    other.rpn = 0;
    other.RPN_N_Plus = other.RPN_N_Minus = 8;
    other.RPN_Step_Plus = other.RPN_Step_Minus = 1.5;
    other.RPN_U = 110;
    editor->ApplyCatalogRecord(other, true);
    s = Stored();
    EXPECT_EQ(editor->scheme(), 11);
    EXPECT_EQ(s.TAT.N_Windings, 3);
    EXPECT_EQ(s.TAT.N_Phase, 3);
    EXPECT_EQ(s.Bus_VN, "555");  // names and buses are the study's in any case
    EXPECT_EQ(s.Kz0Override, 0);
    EXPECT_EQ(s.V_VSN, 0);
    EXPECT_EQ(s.RPN_i, 9);  // middle of 2 · 8 + 1
    EXPECT_EQ(s.U_V_R, 115);
    EXPECT_EQ(s.U_S_R, 115);
    EXPECT_EQ(s.U_N_R, 10.5);
    // Umin and Umax are those of the new range: (1 ∓ 0.12) · 110 with U
    // the HV rated voltage of the tap side.
    EXPECT_NEAR(s.Urpn_min, 96.8, 1e-9);
    EXPECT_NEAR(s.Urpn_max, 123.2, 1e-9);

    // A record without a tap changer switches the row to "No"; one with
    // three sections in its coding (1) yields three LV sections.
    struct_TAT split = test::TatRow4x(2).TAT;
    split.n_nn = 1;
    split.rpn = 1;
    editor->ApplyCatalogRecord(split, false);
    s = Stored();
    EXPECT_EQ(s.TAT.n_nn, 3);
    EXPECT_EQ(editor->scheme(), 41);
    EXPECT_EQ(s.RPN, 1);
    EXPECT_FALSE(s.calc_N);
}

TEST_F(TatEditor, InvalidNameplateAskedOnceShownAndNeverNested) {
    Open(test::TatRowInvalid());
    // Nothing is asked while the form is being shown.
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_TRUE(editor->passport_prompt_pending());
    EXPECT_FALSE(c().TAT_GridZ->visible);
    // Select twice an invalid record, then close the question.
    log.records = {test::TatRowInvalid().TAT, test::TatRowInvalid().TAT};
    dialogs.AnswerChoice(2);
    dialogs.AnswerChoice(2);
    dialogs.AnswerChoice(3);
    editor->OnShown();
    EXPECT_EQ(log.events, (std::vector<std::string>{"choose (catalog forms open: 0)", "open", "select", "free",
                                                    "choose (catalog forms open: 0)", "open", "select", "free",
                                                    "choose (catalog forms open: 0)"}));
    EXPECT_EQ(log.alive, 0);
    EXPECT_EQ(log.created, 2);
    ASSERT_EQ(dialogs.calls().size(), 3u);
    const auto& q = dialogs.calls()[0];
    EXPECT_EQ(q.caption, "Transformer nameplate validation");
    EXPECT_EQ(q.choices, (std::vector<std::string>{"Open the catalog record", "Create a catalog record from this study",
                                                   "Select a catalog record", "Close"}));
    EXPECT_NE(q.text.find("\nCorrect the nameplate record in the local catalog."), std::string::npos);
    // Closed: the table stays hidden and the exports off.
    EXPECT_FALSE(c().TAT_GridZ->visible);
    c().aXLSX->action->Update();
    EXPECT_FALSE(c().aXLSX->action->enabled());
    EXPECT_FALSE(editor->passport_prompt_pending());
}

TEST_F(TatEditor, NameplateDialogFlows) {
    struct Case {
        const char* name;
        int answer;
        bool found;
        std::vector<std::string> events;
        size_t messages;
    };
    const std::string title = test::TatRowInvalid().TAT.Title;
    const Case cases[] = {
        {"create from the study", 1, true, {"open", "put " + title, "select", "free"}, 0},
        {"open the record", 0, true, {"open", "locate " + title, "select", "free"}, 0},
        {"open a record not in the catalog", 0, false, {"open", "locate " + title, "select", "free"}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Open(test::TatRowInvalid());
        log = {};
        log.found = k.found;
        log.records = {test::TatRow10().TAT};
        dialogs.Clear();
        dialogs.AnswerChoice(k.answer);
        editor->OnShown();
        std::vector<std::string> events = log.events;
        events.erase(events.begin());  // the question itself
        EXPECT_EQ(events, k.events);
        EXPECT_EQ(dialogs.Messages().size(), k.messages);
        if (k.messages) {
            EXPECT_EQ(dialogs.Messages()[0],
                      "The local catalog record was not found. Select a nameplate record again.");
        }
        // A valid record was applied and calculated.
        EXPECT_TRUE(editor->calc_unavailable().empty());
        EXPECT_TRUE(c().TAT_GridZ->visible);
    }
}

TEST_F(TatEditor, TitleButtonPicksWithoutKeeping) {
    Open(test::TatRow10());
    Type(c().TAT_Bus[busVN].get(), "555");
    log.records = {test::TatRow4x(3).TAT};
    editor->OnEditButton(*c().TAT_Title);
    EXPECT_EQ(log.events, (std::vector<std::string>{"open", "select", "free"}));
    EXPECT_EQ(editor->scheme(), 41);
    // Split autotransformer with three sections: all seven bus fields.
    for (int b = 0; b < 7; ++b) EXPECT_TRUE(c().TAT_Bus[b]->visible) << b;
    EXPECT_TRUE(c().P_UK[3]->visible);
    EXPECT_FALSE(c().TAT_N_nn->enabled);
    EXPECT_TRUE(c().TAT_N_nn->visible);
    // Closing the catalog without a choice changes nothing.
    log = {};
    editor->OnEditButton(*c().TAT_Title);
    EXPECT_EQ(editor->scheme(), 41);
}

TEST_F(TatEditor, SingleBankCopiesPhaseA) {
    struct_varTAT row = test::TatRow13();
    row.Uk_vn_b = row.Pk_vn_b = row.Uk_vn_b_First = row.Uk_vn_b_Last = 0;  // phase B of HV-LV empty
    row.Uk_vn_c = 0;
    row.Pk_vn_c = 7;  // phase C has one box given: left alone
    Open(row);
    EXPECT_TRUE(c().P_Name_BC->visible && c().P_Name_BC->enabled);
    EXPECT_TRUE(c().TAT_N_nn->visible);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(c().P_BC[i]->visible) << i;
    ASSERT_TRUE(c().aCalc->action->Execute());
    EXPECT_EQ(c().Uk[1][1]->Text(), "22");
    EXPECT_EQ(c().Pk[1][1]->Text(), "110");
    EXPECT_EQ(c().Uk[1][2]->Text(), "0");
    EXPECT_EQ(c().Pk[1][2]->Text(), "7");
}

}  // namespace
}  // namespace korv::forms

namespace korv::forms {
namespace {

// The dial on the recording canvas: the pointer in the highlight colour
// from the centre (42.5, 42.5) to radius 25.5 at 135° + 270° × fraction,
// and the tap number below it.
TEST(TatTapDial, PointerAndNumber) {
    struct Case {
        const char* name;
        int min, max, position;
        double x, y;  // pointer tip, worked out from the angle
        const char* number;
    };
    const Case cases[] = {
        // fraction 0.5: 270°, straight up: (42.5, 42.5 - 25.5) = (42.5, 17)
        {"middle of -9 .. 9", -9, 9, 0, 42.5, 17, "10"},
        // one tap: fraction 0.5 as well
        {"a single tap", 0, 0, 0, 42.5, 17, "1"},
        // fraction 1: 405° = 45°: 42.5 + 25.5 / √2 = 60.53 on both axes
        {"last tap", -9, 9, 9, 60.53, 60.53, "19"},
        // fraction 0: 135°: (42.5 - 18.03, 42.5 + 18.03)
        {"first tap", -9, 9, -9, 24.47, 60.53, "1"},
    };
    const drawing::TColor highlight = drawing::ResolveColor(drawing::kSystemColorFlag | 13);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        drawing::RecordingCanvas canvas;
        DrawTapDial(canvas, 85, 85, k.min, k.max, k.position);
        std::vector<drawing::CanvasCall> pointer;
        for (const auto& call : canvas.CallsOf("LineTo"))
            if (drawing::ResolveColor(call.pen.Color) == highlight) pointer.push_back(call);
        ASSERT_FALSE(pointer.empty());
        EXPECT_NEAR(pointer.back().Args[0], k.x, 1.0);
        EXPECT_NEAR(pointer.back().Args[1], k.y, 1.0);
        bool number = false;
        for (const auto& call : canvas.calls()) number = number || call.Text == k.number;
        EXPECT_TRUE(number) << k.number;
    }
    // Nothing in an empty box.
    drawing::RecordingCanvas empty;
    DrawTapDial(empty, 0, 85, -1, 1, 0);
    EXPECT_TRUE(empty.calls().empty());
}

// The clipboard text of a range of the results table: tabs between the
// cells, a line break between rows, nothing after the last one; a range
// reaching past the table is cut to it.
TEST(TatResultsText, RangesAsTabSeparatedLines) {
    TatResultsTable t;
    t.cells = {{{"a"}, {"b"}, {"c"}}, {{"d"}, {"1,5"}, {""}}, {{"g"}, {"h"}, {"i"}}};
    struct Case {
        int left, top, right, bottom;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 0, 0, "a"},
        {1, 0, 2, 1, "b\tc\n1,5\t"},
        {0, 1, 2, 2, "d\t1,5\t\ng\th\ti"},
        {1, 1, 9, 9, "1,5\t\nh\ti"},
        {-3, -3, 0, 0, "a"},
        {2, 2, 1, 1, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(TatResultsRangeText(t, k.left, k.top, k.right, k.bottom), k.text);
    }
}

// The results grid's columns follow their texts. Fixed metrics: a 12-pixel
// character is 6 wide. Report widths 30 and 100 at 96 dpi.
TEST(TatResultsColumns, WidenToTheWidestTextBetweenTheInsets) {
    TatResultsTable t;
    t.columns = {0, 3};
    t.rows = {0, 1, 104};
    t.widths = {30, 100};
    t.cells = {
        {{"1", true, false, true}, {"Value", true, false, true}},
        // Report row 1: the headings wrap and keep the report width.
        {{"", false, false, true}, {"A heading far wider than its column", true, false, true}},
        {{"104", true, false, true}, {"0.2976+j30.41517", false, true, false}},
    };
    const drawing::FixedTextMetrics metrics;
    struct Case {
        double scale;
        std::vector<int> widths;
    };
    const Case cases[] = {
        // "104": 18 + 2·4 + 1 = 27, the report's 30 holds it; 16 characters
        // of the value: 96 + 9 = 105 > 100.
        {1.0, {30, 105}},
        // At 150 %: 45 and 150 from the report; insets of 6: 96 + 13 = 109.
        {1.5, {45, 150}},
        // At 75 %: 23 (22.5 rounded) < 18 + 2·3 + 1 = 25; 75 < 96 + 7 = 103.
        {0.75, {25, 103}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(TatResultsColumnWidths(t, metrics, c.scale), c.widths);
    }
}

}  // namespace
}  // namespace korv::forms
