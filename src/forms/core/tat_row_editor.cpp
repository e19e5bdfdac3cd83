/*
 * Runs the edit form for one transformer row: fills the controls from the row, watches them for
 * changes, calculates the impedances and builds the results table and report. The form keeps its
 * own copy, row_; a calculation works on a second copy and replaces row_ once it has succeeded.
 * Control goes from Show to OnShown, then through OnInput, OnExit and OnClicked to Calculate, and
 * ends with Save or Cancel and Closed. The flag loading_ is raised while code writes to controls,
 * so that the event handlers and Calculate return at once instead of calling each other in
 * circles.
 */
#include "forms/core/tat_row_editor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "forms/core/form_closing.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "app/ui/form_translation.h"
#include "app/ui/language_texts.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "drawing/vector_canvas.h"
#include "model/tat_scheme.h"
#include "model/tat_zero_sequence.h"
#include "model/units.h"

namespace korv::forms {

// Names, separated by semicolons, of the inputs whose values make up the state string. An input
// missing here does not count as a change by itself: the automatic recalculation box and the box
// where the Z0 factor is typed are left out, and BuildStateString adds the kind, the phase count
// and the accepted factor separately.
const char* const kTatTrackedFields =
    "Kz0Override;TAT_Bus_Center;TAT_Bus_F;TAT_Bus_NN;TAT_Bus_NN1;TAT_Bus_NN2;TAT_Bus_SN;TAT_Bus_VN;TAT_calc_09Z1;"
    "TAT_calc_R;TAT_calc_Z;TAT_Inn;TAT_Isn;TAT_Ivn;TAT_Ixx;TAT_Ixx_b;TAT_Ixx_c;TAT_N_nn;TAT_N_VSN;TAT_N_W;TAT_Name;"
    "TAT_Name_B;TAT_Name_C;TAT_NeutralLinkNN1;TAT_NeutralLinkNN2;TAT_NeutralLinkNN3;TAT_NeutralMode_NN1;"
    "TAT_NeutralMode_NN2;TAT_NeutralMode_NN3;TAT_NeutralMode_SN;TAT_NeutralMode_VN;TAT_Nzav;TAT_Nzav_B;TAT_Nzav_C;"
    "TAT_Pk_n1n2;TAT_Pk_n1n2_b;TAT_Pk_n1n2_c;TAT_pk_sn;TAT_Pk_sn_b;TAT_Pk_sn_c;TAT_pk_vn;TAT_Pk_vn_b;TAT_Pk_vn_c;"
    "TAT_pk_vs;TAT_Pk_vs_b;TAT_Pk_vs_c;TAT_pxx;TAT_pxx_b;TAT_pxx_c;TAT_RPN;TAT_RPN_i;TAT_RPN_N_Plus;TAT_RPN_Side;"
    "TAT_RPN_Step_Plus;TAT_RPN_u;TAT_S;TAT_S_VSN;TAT_Snn;TAT_Ssn;TAT_Title;TAT_U_n;TAT_U_N_R;TAT_U_s;TAT_U_S_R;"
    "TAT_U_v;TAT_U_V_R;TAT_Uk_n1n2;TAT_Uk_n1n2_b;TAT_Uk_n1n2_c;TAT_Uk_n1n2_First;TAT_Uk_n1n2_First_b;"
    "TAT_Uk_n1n2_First_c;TAT_Uk_n1n2_Last;TAT_Uk_n1n2_Last_b;TAT_Uk_n1n2_Last_c;TAT_uk_sn;TAT_Uk_sn_b;TAT_Uk_sn_c;"
    "TAT_uk_sn_First;TAT_Uk_sn_First_b;TAT_Uk_sn_First_c;TAT_uk_sn_Last;TAT_Uk_sn_Last_b;TAT_Uk_sn_Last_c;TAT_uk_vn;"
    "TAT_Uk_vn_b;TAT_Uk_vn_c;TAT_uk_vn_First;TAT_Uk_vn_First_b;TAT_Uk_vn_First_c;TAT_uk_vn_Last;TAT_Uk_vn_Last_b;"
    "TAT_Uk_vn_Last_c;TAT_uk_vs;TAT_Uk_vs_b;TAT_Uk_vs_c;TAT_uk_vs_First;TAT_Uk_vs_First_b;TAT_Uk_vs_First_c;"
    "TAT_uk_vs_Last;TAT_Uk_vs_Last_b;TAT_Uk_vs_Last_c;TAT_Urpn_max;TAT_Urpn_min;TAT_V_VSN;TAT_YD_NN;TAT_YD_SN;"
    "TAT_YD_VN;TAT_Z_reac_NN1;TAT_Z_reac_NN2;TAT_Z_reac_NN3;TAT_Z_reac_SN;TAT_Z_reac_VN";

namespace {

using K = ui::ComponentKind;
using model::struct_TAT;
using model::struct_varTAT;

std::string Txt(const std::string& key) { return app::LangText(key); }

// Decided by the name of the configured language file, ignoring ASCII case. It selects the decimal
// comma on the default factor button and the number format of the Z0 estimate.
bool Russian() { return base::AsciiEqualIgnoreCase(app::Config().LanguageFile, "Russian.ini"); }

double Value(const ui::Handle<K::NumberBox>& h) { return h->number()->GetValue(); }

// An integer box read back: range-checked before the cast.
std::int32_t IntValue(const ui::Handle<K::NumberBox>& h) { return h->number()->GetValueInt(); }

void SetValue(const ui::Handle<K::NumberBox>& h, double v) { h->SetValue(v); }

// An index field from a list: kept as it was when nothing is selected.
template <class T>
void ReadIndex(const ui::Component& c, T& field) {
    if (c.ItemIndex() >= 0) field = static_cast<T>(c.ItemIndex());
}

// A bus field "0" (blanks around it too) means no bus.
std::string BusText(const std::string& text) { return base::Trim(text) == "0" ? std::string() : text; }

// Phase A (nameplate) or phase B/C (row) fields of a winding pair: Usc,
// Usc at the first and the last tap, losses. pair 0 HV-MV, 1 HV-LV, 2
// MV-LV, 3 LV1-LV2.
std::array<double*, 4> PairFields(struct_varTAT& r, int pair, int phase) {
    // The pointers lead into the row passed in, so they are valid as long as that row lives.
    // Loading and storing both go through this table, which keeps a box and its field paired the
    // same way in both directions.
    struct_TAT& t = r.TAT;
    // Pair and phase give one case number: HV-LV (1) in phase C (2) is 1 * 3 + 2 = 5. The default
    // takes 11, phase C of LV1-LV2, and would also take a number out of range.
    switch (pair * 3 + phase) {
        case 0: return {&t.uk_vs, &t.uk_vs_First, &t.uk_vs_Last, &t.pk_vs};
        case 1: return {&r.Uk_vs_b, &r.Uk_vs_b_First, &r.Uk_vs_b_Last, &r.Pk_vs_b};
        case 2: return {&r.Uk_vs_c, &r.Uk_vs_c_First, &r.Uk_vs_c_Last, &r.Pk_vs_c};
        case 3: return {&t.uk_vn, &t.uk_vn_First, &t.uk_vn_Last, &t.pk_vn};
        case 4: return {&r.Uk_vn_b, &r.Uk_vn_b_First, &r.Uk_vn_b_Last, &r.Pk_vn_b};
        case 5: return {&r.Uk_vn_c, &r.Uk_vn_c_First, &r.Uk_vn_c_Last, &r.Pk_vn_c};
        case 6: return {&t.uk_sn, &t.uk_sn_First, &t.uk_sn_Last, &t.pk_sn};
        case 7: return {&r.Uk_sn_b, &r.Uk_sn_b_First, &r.Uk_sn_b_Last, &r.Pk_sn_b};
        case 8: return {&r.Uk_sn_c, &r.Uk_sn_c_First, &r.Uk_sn_c_Last, &r.Pk_sn_c};
        case 9: return {&t.uk_n1n2, &t.uk_n1n2_First, &t.uk_n1n2_Last, &t.pk_n1n2};
        case 10: return {&r.uk_n1n2_b, &r.uk_n1n2_b_First, &r.uk_n1n2_b_Last, &r.pk_n1n2_b};
        default: return {&r.uk_n1n2_c, &r.uk_n1n2_c_First, &r.uk_n1n2_c_Last, &r.pk_n1n2_c};
    }
}

// True for schemes with a full MV winding. FillCalcVoltages uses it to decide whether the MV
// voltage is filled, and the result texts use it to choose the pairs and branches they show.
bool HasMiddleScheme(int scheme) {
    return IsThreeWindingScheme(scheme) || IsAutoScheme(scheme);
}

// Colours 0x00BBGGRR.
constexpr int kBlack = 0x000000, kBlue = 0xFF0000, kRed = 0x0000FF;

}  // namespace

// Takes a copy of the row, so the caller's row stays untouched while the form is open. Controls
// are built first because the action handlers are attached to them right after.
TatRowEditor::TatRowEditor(const struct_varTAT& row, TatRowServices services)
    : model_(kTatRowFormName), services_(std::move(services)), row_(row) {
    BuildTatRowForm(model_, c_);
    c_.aSave->action->OnExecute([this](ui::Action&) { Save(); });
    c_.aCancel->action->OnExecute([this](ui::Action&) { Cancel(); });
    c_.Action1->action->OnExecute([this](ui::Action&) { Help(); });
    c_.aCalc->action->OnExecute([this](ui::Action&) { Calculate(false, true); });
    // ExportTarget gives kind 3 the .xlsx extension and other kinds .rtf.
    c_.aXLSX->action->OnExecute([this](ui::Action&) { ExportReport(3); });
    c_.aDOCX->action->OnExecute([this](ui::Action&) { ExportReport(2); });
    // Puts the rated voltages into the calculation voltages even where positive values were
    // entered. Calculate passes true to the same method instead and so keeps what the user typed.
    c_.aUnom->action->OnExecute([this](ui::Action&) {
        if (loading_) return;
        FillCalcVoltages(false);
        UpdateBusFields();
        EnableSave();
        if (AutoRecalc()) Calculate(false, false);
    });
}

// Side 0 is black, 1 is blue and the rest red. The constants hold blue in the high byte, so
// 0xFF0000 is blue and 0x0000FF is red.
int TatRowEditor::SideColour(int side) { return side == 0 ? kBlack : side == 1 ? kBlue : kRed; }

// ---- Showing, loading, storing ------------------------------------------

void TatRowEditor::Show() {
    // Calculate does nothing until this is set, so events that arrive before the first showing
    // cannot start a calculation.
    showing_ = true;
    // The controls are about to be filled by code, which is no change by the user; the baseline is
    // taken at the end of this method.
    tracker_.Pause();
    ui::TranslateFormCaptions(model_, ui::CurrentLanguageTexts());
    c_.P_VN->SetCaption(Txt("tat.hv"));
    c_.P_SN->SetCaption(Txt("tat.mv"));
    c_.P_NN->SetCaption(Txt("tat.lv"));
    const char* const phase[3] = {"A", "B", "C"};
    for (int i = 0; i < 4; ++i)
        for (int ph = 0; ph < 3; ++ph) c_.lblUk[i][ph]->SetCaption(phase[ph]);
    for (int ph = 0; ph < 3; ++ph) c_.lblPxx[ph]->SetCaption(phase[ph]);
    c_.P_UK[0]->SetCaption(Txt("tat.pair.hv_mv"));
    c_.P_UK[1]->SetCaption(Txt("tat.pair.hv_lv"));
    c_.P_UK[2]->SetCaption(Txt("tat.pair.mv_lv"));
    c_.P_UK[3]->SetCaption(Txt("tat.pair.lv12"));
    c_.L_Kz0Prefix->SetCaption("Z₀ =");
    c_.L_Kz0Suffix->SetCaption("x Z₁");
    // Empty brackets stand here until SetTapPosition puts the tap numbers after the prefix.
    c_.Label11->SetCaption(Txt("tat.sc.prefix") + "()");
    // Clears what an earlier showing may have left: the message, the hidden grid and the disabled
    // export actions.
    SetCalcUnavailable("");
    prompt_pending_ = false;
    show_failure_.clear();

    // A failure up to here passes on: the form must not open showing
    // defaults in place of the row.
    model::ApplyTATZ0Ratio(row_);
    LoadRowToControls();

    // The controls now hold the row, so the form may open even if the layout or the first
    // calculation fails. The message is kept, and OnShown throws it once the form is up.
    try {
        ShowLayoutAndResults();
    } catch (const std::exception& e) {
        show_failure_ = e.what();
        if (show_failure_.empty()) show_failure_ = "Error";
    }
    // Taken last, and after a failure too, so that values which the layout or the first
    // calculation wrote into the controls belong to the starting state and not to the user's
    // changes.
    CaptureBaseline();
}

// Brings the layout in line with the loaded row, then either calculates or shows the results
// stored in the row. The layout has to come first because the scheme it settles decides which rows
// and pictures are shown.
void TatRowEditor::ShowLayoutAndResults() {
    // Automatic recalculation starts switched off at each showing; the user turns it on for the
    // session.
    c_.i_check->SetCheckState(0);
    ConfigureForScheme(phase_count_, IntValue(c_.TAT_N_w), IntValue(c_.TAT_N_nn), c_.TAT_V_VSN->ItemIndex(),
                       c_.TAT_S_VSN->ItemIndex(), c_.TAT_N_VSN->ItemIndex());
    // True when a calculation voltage was empty or not positive and had to be written. The stored
    // results then do not match the voltages, which is why the branch below calculates anew.
    const bool filled = FillCalcVoltages(true);
    RepaintPictures();
    UpdateBusFields();
    // The steps above may have enabled saving, though the user has changed nothing yet.
    c_.aSave->action->SetEnabled(false);
    // A row without a title and without a recognised scheme is a blank one: there is nothing to
    // check or calculate, and the nameplate prompt is not raised.
    if (base::Trim(row_.TAT.Title).empty() && scheme_ < 0) return;
    const std::string messages = model::ValidateTATInput(row_.TAT);
    if (!messages.empty()) {
        SetCalcUnavailable(messages);
        // The dialog needs a visible form, so the request waits for OnShown.
        prompt_pending_ = true;
    } else if (filled) {
        Calculate(false, false);
    } else {
        // Results stored in the row are shown as they are; the zero-sequence model is rebuilt
        // first because RebuildResults appends its rows from it.
        BuildZeroModelFromRow();
        RebuildResults();
    }
}

// Second half of Show, for what needs the form on screen: a held failure is thrown, or the
// nameplate prompt is opened.
void TatRowEditor::OnShown() {
    // The exchange empties the stored text while throwing, so the same failure is reported once.
    if (!show_failure_.empty()) throw base::Exception(std::exchange(show_failure_, {}));
    if (!prompt_pending_) return;
    prompt_pending_ = false;
    // The reason may have been cleared since Show by a successful calculation; then there is
    // nothing left to ask.
    if (!calc_unavailable_.empty()) ShowNameplateDialog(calc_unavailable_);
}

// Copies the row into the controls and into the fields that have no control of their own, such as
// the kind and the phase count. The order matters in places: the rated power has to be in its box
// before ShowKz0 and UpdateEstimateControls derive the default factor from it.
void TatRowEditor::LoadRowToControls() {
    {
        // Keeps the handlers quiet while the boxes are filled one after another; otherwise a
        // handler would see half of the old and half of the new row.
        ui::ScopedFlag guard(loading_);
        const struct_TAT& t = row_.TAT;
        c_.lblRpnUk->SetCaption("");
        c_.TAT_Title->SetText(t.Title);
        // The kind is kept as a number next to its caption, because the caption is text for
        // display and StoreControlsToRow writes the number back.
        tat_kind_ = t.T_Type;
        c_.TAT_T_Type2->SetText(model::TATTypeCaption(t.T_Type));
        SetValue(c_.TAT_N_w, t.N_Windings);
        phase_count_ = t.N_Phase;
        SetValue(c_.TAT_Phase, t.N_Phase);
        SetValue(c_.TAT_N_nn, t.n_nn);
        c_.TAT_Name->SetText(row_.Name);
        c_.TAT_Name_B->SetText(row_.Name_B);
        c_.TAT_Name_C->SetText(row_.Name_C);
        c_.TAT_Nzav->SetText(row_.NZav);
        c_.TAT_Nzav_B->SetText(row_.NZav_B);
        c_.TAT_Nzav_C->SetText(row_.NZav_C);
        c_.TAT_YD_VN->SetItemIndex(row_.YD_VN);
        c_.TAT_YD_SN->SetItemIndex(row_.YD_SN);
        c_.TAT_YD_NN->SetItemIndex(row_.YD_NN);
        c_.TAT_RPN->SetItemIndex(row_.RPN);
        c_.TAT_RPN_Side->SetItemIndex(t.RPN_Side);
        SetValue(c_.TAT_U_v, t.U_v);
        SetValue(c_.TAT_U_s, t.U_s);
        SetValue(c_.TAT_U_n, t.U_n);
        SetValue(c_.TAT_S, t.S);
        SetValue(c_.TAT_Ssn, t.Ssn);
        SetValue(c_.TAT_Snn, t.Snn);
        for (int i = 0; i < 4; ++i)
            for (int ph = 0; ph < 3; ++ph) {
                auto f = PairFields(row_, i, ph);
                SetValue(c_.Uk[i][ph], *f[0]);
                SetValue(c_.UkFirst[i][ph], *f[1]);
                SetValue(c_.UkLast[i][ph], *f[2]);
                SetValue(c_.Pk[i][ph], *f[3]);
            }
        // The order is the index order of TAT_Bus. StoreControlsToRow lists the same fields in the
        // same order; changing one list alone would move buses between sides.
        const std::array<const std::string*, 7> buses = {&row_.Bus_VN,  &row_.Bus_SN,     &row_.Bus_NN, &row_.Bus_NN1,
                                                         &row_.Bus_NN2, &row_.Bus_Center, &row_.Bus_F};
        for (int b = 0; b < 7; ++b) c_.TAT_Bus[b]->SetText(*buses[b]);
        SetValue(c_.TAT_Pxx, t.pxx);
        SetValue(c_.TAT_Ixx, t.ixx);
        SetValue(c_.TAT_Pxx_b, row_.Pxx_B);
        SetValue(c_.TAT_Ixx_b, row_.Ixx_B);
        SetValue(c_.TAT_Pxx_c, row_.Pxx_c);
        SetValue(c_.TAT_Ixx_c, row_.Ixx_c);
        SetValue(c_.TAT_U_V_R, row_.U_V_R);
        SetValue(c_.TAT_U_S_R, row_.U_S_R);
        SetValue(c_.TAT_U_N_R, row_.U_N_R);
        LoadNeutralControls(row_);
        z_reac_calc_ = row_.Z_reac_calc;
        // The reference groups as designed (all three sides), so that an
        // index beyond them selects nothing.
        const std::vector<std::string> sides = {Txt("tat.hv"), Txt("tat.mv"), Txt("tat.lv")};
        c_.TAT_V_VSN->SetItems(sides);
        c_.TAT_S_VSN->SetItems(sides);
        c_.TAT_N_VSN->SetItems(sides);
        c_.TAT_V_VSN->SetItemIndex(row_.V_VSN);
        c_.TAT_S_VSN->SetItemIndex(row_.S_VSN);
        c_.TAT_N_VSN->SetItemIndex(row_.N_VSN);
        SetValue(c_.TAT_Ivn, t.Ivn);
        SetValue(c_.TAT_Isn, t.Isn);
        SetValue(c_.TAT_Inn, t.Inn);
        SetValue(c_.TAT_RPN_i, row_.RPN_i);
        SetValue(c_.TAT_RPN_u, t.RPN_U);
        SetValue(c_.TAT_RPN_N_Plus, t.RPN_N_Plus);
        SetValue(c_.TAT_RPN_Step_Plus, t.RPN_Step_Plus);
        c_.TAT_calc_R->SetCheckState(row_.calc_R ? 1 : 0);
        c_.TAT_calc_09Z1->SetCheckState(row_.calc_09Z1 ? 1 : 0);
        // Zero means no manual factor, in which case ShowKz0 shows the default for the rated
        // power.
        kz0_override_ = model::GetTATManualZ0Ratio(row_);
        ShowKz0();
        UpdateEstimateControls();
        // HV, MV, LV, LV1, LV2. BuildReport and the rows for split windings address this array by
        // position.
        winding_results_ = {row_.Z_VN, row_.Z_SN, row_.Z_NN, row_.Z_NN1, row_.Z_NN2};
    }
    SetValue(c_.TAT_Urpn_min, row_.Urpn_min);
    SetValue(c_.TAT_Urpn_max, row_.Urpn_max);
    // The tap voltage for the limits. The tap itself is placed by the
    // layout, once n is final: a row with a tap changer and no count gets
    // its count there, and its tap 0 (the middle) must not become tap 1 of
    // a single-tap range first.
    tap_ = TapPositionState(CurrentTapCount(), TapRequest());
    ShowTapVoltage();
}

// Writes the controls into the row it is given and leaves the editor itself unchanged. That lets
// UpdateSaveAction, SaveRow and Calculate check the input on a copy before row_ is touched.
void TatRowEditor::StoreControlsToRow(struct_varTAT& row) const {
    struct_TAT& t = row.TAT;
    t.Title = c_.TAT_Title->Text();
    t.T_Type = tat_kind_;
    // A kind name already in the row is kept; a blank one is filled from the kind number.
    if (base::Trim(t.T_Type2).empty()) t.T_Type2 = model::TATKindName(t.T_Type);
    t.N_Windings = IntValue(c_.TAT_N_w);
    t.N_Phase = phase_count_;
    t.n_nn = IntValue(c_.TAT_N_nn);
    t.S = Value(c_.TAT_S);
    t.Ssn = Value(c_.TAT_Ssn);
    t.Snn = Value(c_.TAT_Snn);
    t.U_v = Value(c_.TAT_U_v);
    t.U_s = Value(c_.TAT_U_s);
    t.U_n = Value(c_.TAT_U_n);
    t.Ivn = Value(c_.TAT_Ivn);
    t.Isn = Value(c_.TAT_Isn);
    t.Inn = Value(c_.TAT_Inn);
    for (int i = 0; i < 4; ++i)
        for (int ph = 0; ph < 3; ++ph) {
            // The row passed in is addressed here, not row_, so the pointers write into the
            // caller's copy.
            auto f = PairFields(row, i, ph);
            *f[0] = Value(c_.Uk[i][ph]);
            *f[1] = Value(c_.UkFirst[i][ph]);
            *f[2] = Value(c_.UkLast[i][ph]);
            *f[3] = Value(c_.Pk[i][ph]);
        }
    t.pxx = Value(c_.TAT_Pxx);
    t.ixx = Value(c_.TAT_Ixx);
    // With no selection the old value stays. Writing the index -1 through a cast could turn it
    // into a large number in a narrow unsigned field.
    ReadIndex(*c_.TAT_RPN_Side, t.RPN_Side);
    t.RPN_U = Value(c_.TAT_RPN_u);
    // The count as a whole number, without a cast that a huge value would
    // overflow: the tap-changer check then names the range.
    const double n = std::fabs(std::nearbyint(Value(c_.TAT_RPN_N_Plus)));
    // The tap range is symmetrical, so one box serves both directions and the sign is dropped:
    // -8.4 becomes 8 steps up and 8 steps down.
    t.RPN_N_Plus = t.RPN_N_Minus = n;
    const double step = std::fabs(Value(c_.TAT_RPN_Step_Plus));
    t.RPN_Step_Plus = t.RPN_Step_Minus = step;

    row.Name = c_.TAT_Name->Text();
    row.Name_B = c_.TAT_Name_B->Text();
    row.Name_C = c_.TAT_Name_C->Text();
    row.NZav = c_.TAT_Nzav->Text();
    row.NZav_B = c_.TAT_Nzav_B->Text();
    row.NZav_C = c_.TAT_Nzav_C->Text();
    const std::array<std::string*, 7> buses = {&row.Bus_VN,  &row.Bus_SN,     &row.Bus_NN, &row.Bus_NN1,
                                               &row.Bus_NN2, &row.Bus_Center, &row.Bus_F};
    // A typed "0" is stored as an empty name, so "no bus" has one form in the row.
    for (int b = 0; b < 7; ++b) *buses[b] = BusText(c_.TAT_Bus[b]->Text());
    ReadIndex(*c_.TAT_YD_VN, row.YD_VN);
    ReadIndex(*c_.TAT_YD_SN, row.YD_SN);
    ReadIndex(*c_.TAT_YD_NN, row.YD_NN);
    ReadIndex(*c_.TAT_RPN, row.RPN);
    // Derived from the tap changer choice, so it has to follow the line that reads RPN. RpnUkText
    // relies on the two agreeing.
    row.calc_N = row.RPN == 0;
    row.RPN_i = IntValue(c_.TAT_RPN_i);
    row.U_V_R = Value(c_.TAT_U_V_R);
    row.U_S_R = Value(c_.TAT_U_S_R);
    row.U_N_R = Value(c_.TAT_U_N_R);
    ReadIndex(*c_.TAT_V_VSN, row.V_VSN);
    ReadIndex(*c_.TAT_S_VSN, row.S_VSN);
    ReadIndex(*c_.TAT_N_VSN, row.N_VSN);
    row.Pxx_B = Value(c_.TAT_Pxx_b);
    row.Ixx_B = Value(c_.TAT_Ixx_b);
    row.Pxx_c = Value(c_.TAT_Pxx_c);
    row.Ixx_c = Value(c_.TAT_Ixx_c);
    row.calc_R = c_.TAT_calc_R->CheckState() == 1;
    row.calc_09Z1 = c_.TAT_calc_09Z1->CheckState() == 1;
    row.Urpn_min = Value(c_.TAT_Urpn_min);
    row.Urpn_max = Value(c_.TAT_Urpn_max);
    row.Kz0Override = kz0_override_;
    row.Z_reac_calc = z_reac_calc_;
    TatNeutralInputs in = NeutralInputs();
    // The scheme is worked out from the row just filled instead of taken from the layout, which
    // may lag behind. The kind, the winding counts and the connections must therefore be stored
    // before this point.
    in.scheme = model::GetTATScheme(row);
    StoreNeutralFields(row, in, neutral_edited_);
}

// ---- Change tracking and saving -----------------------------------------

std::string TatRowEditor::BuildStateString(bool& valid) const {
    // One text that stands for the whole input, so that two states can be compared as strings.
    // After the listed controls come the kind, the phase count and the factor, for example "2|3|"
    // followed by the factor; these can change without a listed box changing.
    return ui::CollectInputValues(model_, kTatTrackedFields, valid) + std::to_string(tat_kind_) + "|" +
           std::to_string(phase_count_) + "|" + base::FormatGeneral(kz0_override_);
}

// Fixes the current state as "unchanged". The validity result is ignored here because a row with
// faulty values must open as well and be compared with itself.
void TatRowEditor::CaptureBaseline() {
    bool valid = true;
    tracker_.SetBaseline(BuildStateString(valid));
    // From now on the enabled state is worked out anew at each action update. Attached earlier, it
    // would compare half-loaded controls with an old baseline.
    c_.aSave->action->OnUpdate([this](ui::Action&) { UpdateSaveAction(); });
    UpdateSaveAction();
}

// Compares the accepted state. A factor that is typed but not yet committed is not part of it,
// which is why SaveRow calls CommitKz0 before asking.
bool TatRowEditor::IsChanged() const {
    bool valid = true;
    return tracker_.Changed(BuildStateString(valid));
}

// Saving is allowed when something differs from the baseline, the fields can be read, and the row
// passes both the nameplate and the tap changer checks. The cheap comparison comes first, so that
// an untouched form does not copy and check the row at each update.
void TatRowEditor::UpdateSaveAction() {
    bool valid = true;
    const std::string state = BuildStateString(valid);
    bool enabled = tracker_.Changed(state) && valid;
    if (enabled) {
        try {
            // Checked on a copy: an update must not alter row_, which holds the last calculated
            // state.
            struct_varTAT copy = row_;
            StoreControlsToRow(copy);
            enabled = model::ValidateTATInput(copy.TAT).empty() && model::ValidateTATTapChanger(copy).empty();
        } catch (const std::exception&) {
            // Input that cannot be stored counts as not savable. An exception here would otherwise
            // leave an update handler that runs again and again.
            enabled = false;
        }
    }
    c_.aSave->action->SetEnabled(enabled);
}

// Gives an immediate response to an edit. The next UpdateSaveAction decides from the real state
// and may switch the action off again.
void TatRowEditor::EnableSave() { c_.aSave->action->SetEnabled(true); }

// Callers test this before recalculating on their own; the calculate action and saving go ahead
// without it.
bool TatRowEditor::AutoRecalc() const { return c_.i_check->CheckState() == 1; }

// Returns true when the form may close, either because nothing changed or because the row was
// calculated and stored. On false the form stays open and the user has been told why where a
// message exists.
bool TatRowEditor::SaveRow() {
    // First, because an accepted factor becomes part of the state that IsChanged compares.
    if (!CommitKz0()) return false;
    if (!IsChanged()) return true;
    // The action's state may be stale or set by EnableSave, so it is worked out again before being
    // relied on.
    UpdateSaveAction();
    if (!c_.aSave->action->enabled()) {
        std::string text = Txt("save.invalid_fields");
        // Name what is wrong where the row's checks can say it.
        try {
            // Repeats the checks of UpdateSaveAction, which keeps just a yes or no, to obtain
            // their texts. The tap changer is examined once the nameplate is in order.
            struct_varTAT copy = row_;
            StoreControlsToRow(copy);
            std::string messages = model::ValidateTATInput(copy.TAT);
            if (messages.empty()) messages = model::ValidateTATTapChanger(copy);
            if (!messages.empty()) text += "\n" + messages;
        } catch (const std::exception& e) {
            text += "\n" + std::string(e.what());
        }
        services_.dialogs.ShowMessage(text, ui::MessageKind::Warning);
        return false;
    }
    // The row is stored together with its results, so these are brought up to date with the input
    // first, even with automatic recalculation off.
    Calculate(false, true);
    // The reason is left behind by a calculation that refused the input. row_ still holds the
    // previous state then, and nothing is marked as saved.
    if (!calc_unavailable_.empty()) return false;
    // Calculate has already put its result into row_. This pass writes the inputs once more,
    // together with the factor and the calculated reactance that are kept outside the controls.
    StoreControlsToRow(row_);
    // Save hands this flag to the close callback; it stays as it was on the path where nothing had
    // changed.
    saved_ = true;
    tracker_.Pause();
    c_.aSave->action->SetEnabled(false);
    return true;
}

void TatRowEditor::Save() {
    // An unchanged form closes without giving a row back.
    if (SaveRow() && close) close(saved_);
}

// Tracking stops before closing so that the closing form does not take the abandoned input for a
// change to ask about. The callback gets false, so no row is announced.
void TatRowEditor::Cancel() {
    tracker_.Pause();
    if (close) close(false);
}

// Asks before input is lost. It passes on whether there are changes, the way to save them, and the
// pausing of the tracker; saving here runs through the same checks as the Save action.
bool TatRowEditor::CloseQuery() {
    return MayCloseForm(IsChanged(), services_.dialogs, [this] { return SaveRow(); }, [this] { tracker_.Pause(); });
}

// Releases what belongs to one showing. Emptying the labels matters most: LoadReportLabels keeps a
// filled set, so the next showing would otherwise keep the old language and kind.
void TatRowEditor::Closed() {
    prompt_pending_ = false;
    results_ = {};
    labels_.Rows.clear();
    report_.Rows.clear();
    const std::vector<std::string> sides = {Txt("tat.hv"), Txt("tat.mv"), Txt("tat.lv")};
    c_.TAT_V_VSN->SetItems(sides);
    c_.TAT_S_VSN->SetItems(sides);
    c_.TAT_N_VSN->SetItems(sides);
}

void TatRowEditor::Help() {
    OpenFormHelp(services_.launcher, kTatRowFormName);
}

// ---- Events -------------------------------------------------------------

void TatRowEditor::OnInput(ui::Component& c) {
    // Values written by code arrive here too; they are not edits by the user.
    if (loading_) return;
    ui::Component* p = &c;
    auto is = [p](const auto& h) { return p == h.get(); };
    for (int b = 0; b < 7; ++b)
        if (is(c_.TAT_Bus[b])) {
            // A bus name appears in the pictures but does not enter the calculation, so redrawing
            // is enough.
            RepaintPictures();
            EnableSave();
            return;
        }
    for (int i = 0; i < 4; ++i)
        for (int ph = 0; ph < 3; ++ph)
            if (is(c_.Pk[i][ph])) {
                // The resistance option makes sense only with losses given, so its visibility
                // follows each edit of a loss.
                UpdateLossOption();
                EnableSave();
                return;
            }
    if (is(c_.TAT_YD_VN) || is(c_.TAT_YD_SN) || is(c_.TAT_YD_NN)) return ConnectionChanged();
    if (is(c_.TAT_RPN) || is(c_.TAT_RPN_Side)) return OnTapChoiceClicked();
    if (is(c_.TAT_RPN_Step_Plus)) {
        EnableSave();
        // The limits come first, because SetTapPosition shows a voltage that is worked out from
        // them.
        ChangeUminUmax();
        SetTapPosition(TapRequest(), true);
        return;
    }
    if (is(c_.TAT_RPN_u)) {
        ChangeUminUmax();
        SetTapPosition(TapRequest(), true);
        EnableSave();
        return;
    }
    if (is(c_.TAT_Urpn_min) || is(c_.TAT_Urpn_max)) {
        EnableSave();
        // Here the limits are the user's own. ChangeUminUmax is left out because it would replace
        // what was just typed.
        SetTapPosition(TapRequest(), true);
        return;
    }
    if (is(c_.TAT_V_VSN) || is(c_.TAT_S_VSN) || is(c_.TAT_N_VSN)) {
        EnableSave();
        // Runs even with automatic recalculation off: changing a reference group also changes
        // captions, which Calculate refreshes when its first argument is true.
        Calculate(true, false);
        UpdateBusFields();
        return;
    }
    for (int i = 0; i < 5; ++i) {
        if (is(c_.TAT_NeutralMode[i])) return NeutralChanged(false, false);
        // A typed resistance or reactance waits for the box to be left before it is calculated,
        // whereas a changed mode or link can be calculated straight away.
        if (is(c_.TAT_Z_reac[i])) return NeutralChanged(false, true);
    }
    for (int k = 0; k < 3; ++k)
        if (is(c_.TAT_NeutralLinkNN[k])) return NeutralChanged(true, false);
    if (is(c_.TAT_calc_09Z1)) {
        UpdateEstimateControls();
        EnableSave();
        if (AutoRecalc()) Calculate(false, false);
        return;
    }
    if (is(c_.TAT_calc_R)) {
        EnableSave();
        if (AutoRecalc()) Calculate(false, false);
        return;
    }
    if (is(c_.TAT_Kz0)) {
        // Half-typed text such as "0," is not judged yet. CommitKz0 parses it when the box is
        // left, before a calculation or before saving.
        kz0_edited_ = true;
        return;
    }
    // A preference for this session and no part of the row, so it does not enable saving.
    if (is(c_.i_check)) return;
    // Names, serial numbers, currents, calculation voltages, short-circuit
    // and no-load data.
    EnableSave();
}

// Calculates once the user has finished with a box instead of at each keystroke.
void TatRowEditor::OnExit(ui::Component& c) {
    if (loading_) return;
    ui::Component* p = &c;
    auto is = [p](const auto& h) { return p == h.get(); };
    if (is(c_.TAT_RPN_i)) return OnTapExit();
    if (is(c_.TAT_RPN_N_Plus)) return OnTapCountExit();
    if (is(c_.TAT_Kz0)) {
        // CommitKz0 returns true for an untouched box as well, so the edited flag is tested first
        // to avoid a calculation on merely passing through.
        if (kz0_edited_ && CommitKz0() && AutoRecalc()) Calculate(false, false);
        return;
    }
    for (int i = 0; i < 5; ++i)
        if (is(c_.TAT_Z_reac[i])) {
            // Set by typing and cleared by a successful calculation; leaving the box again without
            // typing does nothing.
            if (neutral_value_pending_ && AutoRecalc()) Calculate(false, false);
            return;
        }
    bool calculated_box = is(c_.TAT_U_V_R);
    for (int i = 0; i < 4; ++i)
        for (int ph = 0; ph < 3; ++ph)
            calculated_box = calculated_box || is(c_.Uk[i][ph]) || is(c_.UkFirst[i][ph]) || is(c_.UkLast[i][ph]) ||
                             is(c_.Pk[i][ph]);
    if (!calculated_box || !c.number() || !c.number()->Modified()) return;
    // Without this reset, each later visit to the box would calculate again for the same edit.
    c.number()->SetModified(false);
    if (AutoRecalc()) Calculate(false, false);
}

void TatRowEditor::OnClicked(ui::Component& c) {
    if (loading_) return;
    ui::Component* p = &c;
    auto is = [p](const auto& h) { return p == h.get(); };
    if (is(c_.btnTAT_U_V_R)) return OnAverageVoltage(0);
    if (is(c_.btnTAT_U_S_R)) return OnAverageVoltage(1);
    if (is(c_.btnTAT_U_N_R)) return OnAverageVoltage(2);
    if (is(c_.AdvGlowButton2)) {
        // Brings back the limits that follow from step, count and voltage, in place of limits
        // typed by hand.
        ChangeUminUmax();
        SetTapPosition(TapRequest(), true);
        return;
    }
    // A step beyond either end is harmless to request, since OnTrackMoved limits the position.
    if (is(c_.btnRpnPrevious)) return OnTrackMoved(tap_.track_position - 1);
    if (is(c_.btnRpnNext)) return OnTrackMoved(tap_.track_position + 1);
    if (is(c_.BtnKz0Default)) {
        // Zero stands for "use the default", so the factor follows the rated power again instead
        // of being frozen at today's default.
        kz0_override_ = 0;
        ShowKz0();
        EnableSave();
        if (AutoRecalc()) Calculate(false, false);
    }
}

void TatRowEditor::OnEditButton(ui::Component& c) {
    if (&c == c_.TAT_Title.get()) PickFromCatalog();
}

// ---- Tap changer --------------------------------------------------------

int TatRowEditor::CurrentTapCount() const { return TapCountOf(Value(c_.TAT_RPN_N_Plus)); }

// The tap number typed in its box, as a whole number. It is a request: TapPositionState decides
// which tap it becomes for the current count.
std::int64_t TatRowEditor::TapRequest() const {
    const double v = Value(c_.TAT_RPN_i);
    // Written as a negation so that a value that is not a number also ends here, as zero and
    // negative values do.
    if (!(v > 0)) return 0;
    // The cap comes before rounding, because converting a huge double to an integer is undefined.
    // Ordinary values are rounded: 3.6 asks for tap 4.
    return v > 1e9 ? static_cast<std::int64_t>(1e9) : std::llround(v);
}

void TatRowEditor::ChangeUminUmax() {
    // The namespace is needed: inside the class the plain name would find this method itself
    // instead of the free function.
    const TatTapRange r = forms::ChangeUminUmax(Value(c_.TAT_RPN_Step_Plus), CurrentTapCount(), Value(c_.TAT_RPN_u));
    SetValue(c_.TAT_Urpn_min, r.umin);
    SetValue(c_.TAT_Urpn_max, r.umax);
}

// The single place where a new tap is taken over. It brings the tap box, the buttons, the voltage
// text, the header and the dial in line with one tap_ state.
void TatRowEditor::SetTapPosition(std::int64_t tap, bool by_user) {
    if (loading_) return;
    {
        // The flag is confined to this block. Calculate returns while it is set, so the
        // recalculation below must come after the block has ended.
        ui::ScopedFlag guard(loading_);
        tap_ = TapPositionState(CurrentTapCount(), tap);
        // Written back only if the accepted tap differs from the box, for example when the request
        // was outside the range.
        if (Value(c_.TAT_RPN_i) != tap_.tap) SetValue(c_.TAT_RPN_i, tap_.tap);
        c_.I_RPN2->SetEnabled(tap_.track_enabled);
        c_.btnRpnPrevious->SetEnabled(tap_.previous_enabled);
        c_.btnRpnNext->SetEnabled(tap_.next_enabled);
        ShowTapVoltage();
        c_.Label11->SetCaption(Txt("tat.sc.prefix") + tap_.header_count);
    }
    if (on_repaint) on_repaint();
    // The layout passes false: placing the tap is then no edit, and its caller decides about
    // calculating.
    if (by_user) {
        EnableSave();
        if (AutoRecalc()) Calculate(false, false);
    }
}

// Reads step, voltage and limits from their boxes but the position from tap_, so tap_ has to be
// current before the call.
void TatRowEditor::ShowTapVoltage() {
    const double u = TapTrackVoltage(tap_.track_position, tap_.n, Value(c_.TAT_RPN_Step_Plus), Value(c_.TAT_RPN_u),
                                     Value(c_.TAT_Urpn_min), Value(c_.TAT_Urpn_max));
    c_.lblRpnTrackVoltage->SetCaption("U = " + base::FormatGeneral(u) + " " + Txt("tat.unit.kv"));
}

void TatRowEditor::OnTapExit() {
    ui::NumberBoxCore& box = *c_.TAT_RPN_i->number();
    if (!box.Modified()) return;
    box.SetModified(false);
    std::int64_t tap = 0;
    // Text that is not a whole number changes nothing: tap_ keeps the last accepted tap.
    if (base::TryParseInt(base::Trim(box.Text()), tap)) SetTapPosition(tap, true);
}

void TatRowEditor::OnTapCountExit() {
    ui::NumberBoxCore& box = *c_.TAT_RPN_N_Plus->number();
    if (!box.Modified()) return;
    box.SetModified(false);
    // Starts outside the accepted range, so that text which cannot be parsed is refused by the
    // same condition as a negative count.
    std::int64_t m = -1;
    if (base::TryParseInt(base::Trim(box.Text()), m) && m >= 0 && m <= kTapCountLimit) {
        ApplyTapCount(static_cast<int>(m));
    } else {
        // Refused: the previous count comes back.
        SetValue(c_.TAT_RPN_N_Plus, tap_.track_max);
    }
}

void TatRowEditor::ApplyTapCount(int m) {
    // Worked out from the old track position, so it must precede SetTapPosition, which replaces
    // tap_. The count box already holds the new number, and ChangeUminUmax reads it from there.
    const int tap = TapForNewCount(tap_.track_position, m);
    ChangeUminUmax();
    SetTapPosition(tap, true);
    EnableSave();
}

// Moves by track position, which is zero at the middle tap and negative below it.
void TatRowEditor::OnTrackMoved(int position) {
    if (loading_) return;
    position = std::clamp(position, tap_.track_min, tap_.track_max);
    // Turns the position into a tap number counted from 1. With n = 8 the position -8 is tap 1, 0
    // is tap 9 and 8 is tap 17.
    SetTapPosition(static_cast<std::int64_t>(tap_.n) + position + 1, true);
}

void TatRowEditor::OnTapChoiceClicked() {
    // The layout depends on whether there is a tap changer and on which side, so it is redone
    // before the limits and the tap are placed in it.
    ConfigureForScheme(phase_count_, IntValue(c_.TAT_N_w), IntValue(c_.TAT_N_nn), c_.TAT_V_VSN->ItemIndex(),
                       c_.TAT_S_VSN->ItemIndex(), c_.TAT_N_VSN->ItemIndex());
    RepaintPictures();
    ChangeUminUmax();
    // Passed as not by the user, so that the recalculation happens once, in the next line, and not
    // twice.
    SetTapPosition(TapRequest(), false);
    if (AutoRecalc()) Calculate(false, false);
    EnableSave();
    c_.lblRpnUk->SetVisible(c_.P_RPN->visible);
}

// Draws a knob-like dial on a design square of 85 by 85 units, scaled to the smaller side and
// centred: for 170 by 100 pixels the scale is 100 / 85, about 1.18.
void DrawTapDial(drawing::Canvas& canvas, int w, int h, int track_min, int track_max, int position) {
    using namespace drawing;
    const float s = std::min(w, h) / 85.0f;
    // An area without size has nothing to draw, and the transformation would collapse to zero.
    if (s <= 0) return;
    // Adds full opacity to a colour that carries none.
    auto argb = [](TColor c) { return 0xFF000000u | ColorToRgb(c); };
    const TColor grey_text = kSystemColorFlag | 17, highlight = kSystemColorFlag | 13;
    TGPGraphics g(canvas);
    g.TranslateTransform((w - 85 * s) / 2, (h - 85 * s) / 2);
    g.ScaleTransform(s, s);
    g.SetSmoothingMode(4);
    // Number of gaps between ticks. At most 12 keeps a long range readable, and at least 1 keeps
    // the division below valid for a range with a single tap.
    const int k = std::clamp(track_max - track_min, 1, 12);
    auto at = [](double f, double r) {
        // The dial sweeps 270 degrees from lower left to lower right, with y growing downwards.
        // Half way, f = 0.5 gives 135 + 135 = 270 degrees, which is straight up.
        const double a = (135 + 270 * f) * M_PI / 180;
        return TGPPointF{static_cast<float>(42.5 + r * std::cos(a)), static_cast<float>(42.5 + r * std::sin(a))};
    };
    g.DrawArc(TGPPen(argb(grey_text), 2.7f), MakeRect(8, 8, 69, 69), 135, 270);
    TGPPen tick(argb(grey_text), 1.3f);
    for (int i = 0; i <= k; ++i) {
        const double f = static_cast<double>(i) / k;
        // Longer ticks mark both ends and the middle; the middle one exists when the number of
        // gaps is even.
        const double len = (i == 0 || i == k || 2 * i == k) ? 7 : 4.5;
        const TGPPointF a = at(f, 34.5), b = at(f, 34.5 - len);
        g.DrawLine(tick, a.X, a.Y, b.X, b.Y);
    }
    const double fraction =
        track_max == track_min ? 0.5 : static_cast<double>(position - track_min) / (track_max - track_min);
    const TGPPointF tip = at(fraction, 25.5);
    g.DrawLine(TGPPen(argb(highlight), 2.6f), 42.5f, 42.5f, tip.X, tip.Y);
    TGPStringFormat centred;
    centred.SetAlignment(StringAlignmentCenter);
    // Shown as a tap number from 1, not as a track position: 0 on a track from -8 to 8 reads 9.
    // The wider type keeps the subtraction from overflowing.
    g.DrawString(std::to_string(static_cast<long long>(position) - track_min + 1), -1, TGPFont("Tahoma", 16, 1),
                 MakeRect(0, 65, 85, 19), &centred, TGPSolidBrush(argb(clWindowText)));
}

void TatRowEditor::PaintTapDial(drawing::Canvas& canvas, int w, int h) const {
    DrawTapDial(canvas, w, h, tap_.track_min, tap_.track_max, tap_.track_position);
}

// ---- Neutral earthing and the factor ------------------------------------

void TatRowEditor::LoadNeutralControls(const struct_varTAT& row) {
    // The calculated model belongs to the earlier row, so it and its message go before new inputs
    // are shown.
    zero_model_ = {};
    zero_message_.clear();
    neutral_edited_ = false;
    neutral_value_pending_ = false;
    const std::array<std::uint8_t, 5> modes = {row.NeutralMode_VN, row.NeutralMode_SN, row.NeutralMode_NN1,
                                               row.NeutralMode_NN2, row.NeutralMode_NN3};
    const std::array<double, 5> z = {row.Z_reac_VN, row.Z_reac_SN, row.Z_reac_NN1, row.Z_reac_NN2, row.Z_reac_NN3};
    for (int i = 0; i < 5; ++i) {
        c_.TAT_NeutralMode[i]->SetItems({Txt("tat.neutral.resistor"), Txt("tat.neutral.reactor")});
        // Mode 3 is the resistor, the first item; other stored modes are shown as a reactor.
        c_.TAT_NeutralMode[i]->SetItemIndex(modes[i] == 3 ? 0 : 1);
        SetValue(c_.TAT_Z_reac[i], z[i]);
    }
    UpdateNeutralValueLabels();
    // Taken from the row, because scheme_ is settled by the layout, which runs after loading.
    const int sections = SplitSectionCount(model::GetTATScheme(row));
    const std::array<std::uint8_t, 3> links = {row.NeutralLinks.NN1, row.NeutralLinks.NN2, row.NeutralLinks.NN3};
    for (int k = 1; k <= 3; ++k) {
        // Item 0 means no link and item j means group j, so the number of items depends on the
        // number of LV sections. Items must be set before the index is chosen from them.
        std::vector<std::string> items = {Txt("tat.neutral.none")};
        for (int j = 1; j <= sections; ++j) items.push_back(app::LangFormat("tat.neutral.group", {j}));
        c_.TAT_NeutralLinkNN[k - 1]->SetItems(items);
        c_.TAT_NeutralLinkNN[k - 1]->SetItemIndex(NeutralLinkItem(k, sections, row.NeutralFormat, links[k - 1]));
    }
}

// Collects the raw list positions and values of the neutral panel without judging them; a negative
// index means nothing is selected. The scheme is that of the layout, and StoreControlsToRow
// replaces it with the row's.
TatNeutralInputs TatRowEditor::NeutralInputs() const {
    TatNeutralInputs in;
    in.scheme = scheme_;
    in.yd_vn = c_.TAT_YD_VN->ItemIndex();
    in.yd_sn = c_.TAT_YD_SN->ItemIndex();
    in.yd_nn = c_.TAT_YD_NN->ItemIndex();
    for (int i = 0; i < 5; ++i) {
        in.mode_index[i] = c_.TAT_NeutralMode[i]->ItemIndex();
        in.z[i] = Value(c_.TAT_Z_reac[i]);
    }
    for (int k = 0; k < 3; ++k) in.link_index[k] = c_.TAT_NeutralLinkNN[k]->ItemIndex();
    return in;
}

// The first mode is the resistor, so its box is labelled R and the others X; this has to be
// repeated whenever a mode changes.
void TatRowEditor::UpdateNeutralValueLabels() {
    for (int i = 0; i < 5; ++i)
        c_.L_NeutralValue[i]->SetCaption(std::string(c_.TAT_NeutralMode[i]->ItemIndex() == 0 ? "Rₙ" : "Xₙ") + ", " +
                                         Txt("tat.unit.ohm"));
}

// Shows the neutral rows that fit the scheme, the connections and the links. ArrangeNeutralPanel
// makes the choice, and this method carries it over to the controls.
void TatRowEditor::ArrangeNeutral() {
    std::array<int, 3> links{};
    for (int k = 0; k < 3; ++k) links[k] = c_.TAT_NeutralLinkNN[k]->ItemIndex();
    const TatNeutralPanel p = ArrangeNeutralPanel(scheme_, c_.TAT_YD_VN->ItemIndex(), c_.TAT_YD_SN->ItemIndex(),
                                                  c_.TAT_YD_NN->ItemIndex(), links);
    c_.Label6->SetCaption(Txt("tat.neutral.title"));
    c_.L_NeutralCommon->SetCaption(Txt("tat.pair.hv_mv"));
    c_.L_NeutralNNLinks->SetCaption(Txt("tat.neutral.links"));
    c_.L_NeutralVN->SetCaption(Txt("tat.hv"));
    c_.L_NeutralSN->SetCaption(Txt("tat.mv"));
    c_.P_NeutralVN->SetVisible(p.hv_row);
    c_.L_NeutralCommon->SetVisible(p.hv_common);
    c_.P_NeutralSN->SetVisible(p.mv_row);
    bool any = false;
    for (int j = 0; j < 3; ++j) {
        c_.P_NeutralReactorNN[j]->SetVisible(p.reactor_group[j]);
        // An unsplit LV winding's group is named "LV" too, so that every
        // neutral row says whose it is.
        c_.L_NeutralReactorNN[j]->SetCaption(Txt("tat.lv") + p.sections[j]);
        c_.L_NeutralReactorNN[j]->SetVisible(p.reactor_group[j]);
        // The frame around the groups is shown if at least one group is, and the outer LV panel if
        // there are groups or links; otherwise an empty frame would remain.
        any = any || p.reactor_group[j];
        c_.P_NeutralLinkNN[j]->SetVisible(p.link_row[j]);
        c_.L_NeutralLinkNN[j]->SetCaption(Txt("tat.lv") + std::to_string(j + 1));
    }
    c_.P_NeutralNNReactors->SetVisible(any);
    c_.P_NeutralNNLinks->SetVisible(p.links);
    c_.P_NeutralNN->SetVisible(any || p.links);
    c_.Panel2->SetVisible(p.panel);
    // The visible rows have changed, so the window is told to lay itself out again where it has
    // asked to be.
    if (on_layout) on_layout();
}

void TatRowEditor::UpdateEstimateControls() {
    c_.TAT_calc_09Z1->SetCaption(Txt("tat.zero.estimate"));
    // The button carries the factor it would restore, derived from the rated power and written
    // with two decimals.
    c_.BtnKz0Default->SetCaption(base::FormatFixed(model::DefaultZ0Ratio(Value(c_.TAT_S)), 2, Russian() ? ',' : '.'));
    const bool on = c_.TAT_calc_09Z1->CheckState() == 1;
    c_.L_Kz0Prefix->SetEnabled(on);
    c_.TAT_Kz0->SetEnabled(on);
    c_.L_Kz0Suffix->SetEnabled(on);
    c_.BtnKz0Default->SetEnabled(on);
}

// Shows the manual factor, or the default for the rated power when the stored one is zero.
void TatRowEditor::ShowKz0() {
    const double k = kz0_override_ != 0 ? kz0_override_ : model::DefaultZ0Ratio(Value(c_.TAT_S));
    {
        // Without the flag, this write would look like typing and mark the box as edited.
        ui::ScopedFlag updating(loading_);
        SetValue(c_.TAT_Kz0, k);
    }
    kz0_edited_ = false;
}

// Accepts the typed factor or refuses it with a message. False tells the caller to stop, since
// Calculate and SaveRow would otherwise go on with a factor the user did not enter.
bool TatRowEditor::CommitKz0() {
    if (!kz0_edited_) return true;
    if (const std::optional<double> v = ParseKz0(c_.TAT_Kz0->Text())) {
        kz0_override_ = *v;
        ShowKz0();
        EnableSave();
        return true;
    }
    // The last accepted factor is restored before the message opens. That also clears the edited
    // flag, so leaving the box because of the dialog does not complain a second time.
    ShowKz0();
    services_.dialogs.ShowMessage(Txt("tat.calc.factor"), ui::MessageKind::Warning);
    return false;
}

// Takes note of an edit in the neutral panel. The first argument asks for a new arrangement,
// needed after a link change; the second says that a value is still being typed.
void TatRowEditor::NeutralChanged(bool rearrange, bool value) {
    neutral_edited_ = true;
    if (value) neutral_value_pending_ = true;
    // The model was calculated for the earlier earthing and no longer describes the panel.
    zero_model_ = {};
    zero_message_.clear();
    if (rearrange) ArrangeNeutral();
    else if (!value) UpdateNeutralValueLabels();
    EnableSave();
    if (!value && AutoRecalc()) Calculate(false, false);
    else DropZeroSequenceRows();
}

// A winding connection decides which neutrals exist, so the panel and the pictures change with it
// as well as the calculation.
void TatRowEditor::ConnectionChanged() {
    neutral_edited_ = true;
    zero_model_ = {};
    zero_message_.clear();
    ArrangeNeutral();
    RepaintPictures();
    EnableSave();
    if (AutoRecalc()) Calculate(false, false);
    else DropZeroSequenceRows();
}

// ---- Calculation and results --------------------------------------------

bool TatRowEditor::FillCalcVoltages(bool keep_positive) {
    // Derives the calculation voltages from the rated ones and reports whether a box was written.
    // With keep_positive, 110 in the box stays although the rated voltage is 115; an empty or zero
    // box becomes 115.
    bool changed = false;
    {
        ui::ScopedFlag guard(loading_);
        // The MV box is left alone when the row's scheme has no MV winding.
        const bool mv = HasMiddleScheme(model::GetTATScheme(row_));
        auto fill = [&](const ui::Handle<K::NumberBox>& box, const ui::Handle<K::NumberBox>& rated) {
            if (keep_positive && Value(box) > 0) return;
            const double u = Value(rated) > 0 ? Value(rated) : 0;
            // An empty box may read as zero and so equal the target; it is written all the same,
            // so that a visible number stands there.
            if (Value(box) != u || box->Text().empty()) {
                SetValue(box, u);
                changed = true;
            }
        };
        fill(c_.TAT_U_V_R, c_.TAT_U_v);
        if (mv) fill(c_.TAT_U_S_R, c_.TAT_U_s);
        fill(c_.TAT_U_N_R, c_.TAT_U_n);
    }
    // The copies are refreshed even when nothing was written, because the boxes may have been
    // edited since.
    RefreshCalcVoltages();
    return changed;
}

// The report prints these copies, so they have to be taken again after each change of the three
// boxes.
void TatRowEditor::RefreshCalcVoltages() {
    calc_u_hv_ = Value(c_.TAT_U_V_R);
    calc_u_mv_ = Value(c_.TAT_U_S_R);
    calc_u_lv_ = Value(c_.TAT_U_N_R);
}

void TatRowEditor::OnAverageVoltage(int side) {
    const auto& box = side == 0 ? c_.TAT_U_V_R : side == 1 ? c_.TAT_U_S_R : c_.TAT_U_N_R;
    const double x = model::FindVoltageClass(Value(box));
    // A result of -1 means that no voltage class fits; the entered value then stays.
    if (x != -1) SetValue(box, x);
    RefreshCalcVoltages();
    UpdateBusFields();
    EnableSave();
    if (AutoRecalc()) Calculate(false, false);
}

// For single-phase units, takes phase A's short-circuit data over to phases B and C where these
// are blank. It writes to the controls, so Calculate has to store them into its row again
// afterwards.
void TatRowEditor::CopyPhaseAToEmptyPhases(struct_varTAT&) const {
    if (phase_count_ != 1) return;
    const int windings = static_cast<int>(Value(c_.TAT_N_w));
    // HV-MV, HV-LV and MV-LV. A pair takes part if the number of windings or the kind provides for
    // it; HV-LV takes part in every case.
    const bool pairs[3] = {windings == 3 || tat_kind_ == 3, true, windings == 3 || tat_kind_ == 2 || tat_kind_ == 3};
    for (int i = 0; i < 3; ++i) {
        if (!pairs[i]) continue;
        auto boxes = [&](int ph) {
            return std::array<const ui::Handle<K::NumberBox>*, 4>{&c_.Uk[i][ph], &c_.Pk[i][ph], &c_.UkFirst[i][ph],
                                                                  &c_.UkLast[i][ph]};
        };
        const auto a = boxes(0);
        bool a_given = false;
        for (auto* b : a) a_given = a_given || Value(*b) != 0;
        // With phase A blank as well there is nothing to copy.
        if (!a_given) continue;
        for (int ph = 1; ph <= 2; ++ph) {
            const auto x = boxes(ph);
            bool empty = true;
            for (auto* b : x) empty = empty && Value(*b) == 0;
            // A phase counts as blank when its four values are zero together. If phase B has none,
            // it receives 10.5 from phase A; if phase C has just a loss of 60, it was entered by
            // hand and stays as it is.
            if (!empty) continue;
            for (int j = 0; j < 4; ++j) SetValue(*x[j], Value(*a[j]));
        }
    }
}

// An empty text means that results are available; other text is the reason why not. The grid, the
// export actions and the hint of the calculate button follow from it.
void TatRowEditor::SetCalcUnavailable(const std::string& text) {
    calc_unavailable_ = text;
    c_.TAT_GridZ->SetVisible(text.empty());
    results_.visible = text.empty();
    c_.btnCalc->SetHint(text.empty() ? c_.aCalc->action->hint() : text);
    c_.aXLSX->action->SetEnabled(text.empty());
    c_.aDOCX->action->SetEnabled(text.empty());
    // The handlers read the reason at the time of each update, so the export actions stay in step
    // with later calculations.
    c_.aXLSX->action->OnUpdate([this](ui::Action& a) { a.SetEnabled(calc_unavailable_.empty()); });
    c_.aDOCX->action->OnUpdate([this](ui::Action& a) { a.SetEnabled(calc_unavailable_.empty()); });
    zero_message_ = text;
    if (!text.empty()) {
        // Results of an earlier input must not stay on the pictures and in the bus fields next to
        // the reason.
        zero_model_ = {};
        if (on_repaint) on_repaint();
        UpdateBusFields();
    }
}

// Checks the input, calculates on a copy and takes the copy over into row_ on success. With
// interactive set, refused input opens a dialog; otherwise it just leaves its reason in
// calc_unavailable_.
void TatRowEditor::Calculate(bool refresh_reference_captions, bool interactive) {
    if (loading_ || !showing_) return;
    // Missing calculation voltages are supplied before the controls are stored, since the copy
    // below takes them from the boxes.
    FillCalcVoltages(true);
    if (!CommitKz0()) return;
    struct_varTAT work = row_;
    StoreControlsToRow(work);
    std::string messages = model::ValidateTATInput(work.TAT);
    if (!messages.empty()) {
        SetCalcUnavailable(messages);
        if (interactive) {
            // The nameplate dialog can cause a calculation itself. A second dialog on top of it is
            // avoided by keeping the message for later.
            if (in_nameplate_dialog_) deferred_nameplate_ = messages;
            else ShowNameplateDialog(messages);
        }
        return;
    }
    if (!c_.GroupBox24->enabled) return;
    model::struct_TATCalcData data;
    {
        // The steps below write to controls; with the flag set, their events cannot start a nested
        // calculation.
        ui::ScopedFlag guard(loading_);
        if (refresh_reference_captions) ApplyReferenceLabels();
        CopyPhaseAToEmptyPhases(work);
        // CopyPhaseAToEmptyPhases may have filled boxes for phases B and C, so the copy is built
        // again from the controls.
        work = row_;
        StoreControlsToRow(work);
        messages = model::ValidateTATTapChanger(work);
        if (messages.empty()) {
            try {
                model::CalcTATModel(work, data);
            } catch (const base::EArgumentException& e) {
                messages = e.what();
            } catch (const std::exception& e) {
                // Input errors of the model are recognised by this prefix at the start of their
                // text and shown as reasons. Other exceptions are passed on.
                if (std::string(e.what()).rfind("TAT:", 0) != 0) throw;
                messages = e.what();
            }
        }
        // Called with an empty text too: that is what makes the grid and the exports available
        // again after an earlier refusal.
        SetCalcUnavailable(messages);
        if (!messages.empty()) {
            if (interactive)
                services_.dialogs.ShowMessage(Txt("tat.calc.check_input") + "\n" + messages,
                                              ui::MessageKind::Warning);
            return;
        }
        zero_model_ = data.Zero;
        zero_message_.clear();
        neutral_value_pending_ = false;
        // The one point in this method where row_ changes; up to here a refusal leaves the last
        // good state in place.
        row_ = work;
        usc_hv_lv_ = data.uk_vn;
        usc_hv_mv_ = data.uk_vs;
        usc_mv_lv_ = data.uk_sn;
        c_.lblRpnUk->SetCaption(RpnUkText());
        winding_results_ = {row_.Z_VN, row_.Z_SN, row_.Z_NN, row_.Z_NN1, row_.Z_NN2};
        z_reac_calc_ = row_.Z_reac_calc;
        // The calculation has written results into the row, and the comparison with the baseline
        // decides later whether there is something to save.
        EnableSave();
        RebuildResults();
        if (on_repaint) on_repaint();
    }
    // After the block, so that the flag is down again when the bus fields are updated.
    UpdateBusFields();
}

// Text with the short-circuit voltages that apply without a tap changer. With one, or for schemes
// that are neither two-winding nor with a full MV winding, it is empty.
std::string TatRowEditor::RpnUkText() const {
    if (!(row_.calc_N && row_.RPN == 0)) return {};
    const std::string prefix = Txt("tat.sc.prefix");
    const int s = scheme_;
    if (IsTwoWindingScheme(s))
        return base::Format("%s %s %.3g%%", {prefix, Txt("tat.pair.hv_lv"), usc_hv_lv_});
    if (HasMiddleScheme(s)) {
        // HV-MV is shown in both cases. The second pair is MV-LV when the tap side is 1 and HV-LV
        // otherwise.
        const bool mv_side = row_.TAT.RPN_Side == 1;
        return base::Format("%s %s %.4g%%, %s %.4g%%",
                            {prefix, Txt("tat.pair.hv_mv"), usc_hv_mv_, Txt(mv_side ? "tat.pair.mv_lv" : "tat.pair.hv_lv"),
                             mv_side ? usc_mv_lv_ : usc_hv_lv_});
    }
    return {};
}

// Supplies the zero-sequence model for a row shown from its stored results, which do not include
// the model.
void TatRowEditor::BuildZeroModelFromRow() {
    if (scheme_ <= 9) return;
    if (row_.NeutralFormat != 0) {
        try {
            // Calculated on a copy, so that opening a row does not replace its stored results. A
            // failure becomes a message row in the table and does not stop the form.
            struct_varTAT copy = row_;
            model::struct_TATCalcData data;
            model::CalcTATModel(copy, data);
            zero_model_ = data.Zero;
        } catch (const std::exception& e) {
            zero_message_ = e.what();
        }
    } else if (row_.Z_reac != 0) {
        // An older row has one neutral impedance that is not tied to a winding. It is reported as
        // such instead of being assigned to one by guesswork.
        zero_model_.Status = model::zmLegacyUnassigned;
    }
}

// The order is fixed: the zero-sequence rows are appended to a fresh report, so repeated calls do
// not pile them up.
void TatRowEditor::RebuildResults() {
    report_ = BuildReport();
    AppendZeroSequenceRows(report_);
    RefreshResultsGrid();
}

void TatRowEditor::LoadReportLabels() const {
    // Loaded once per showing; Closed empties the set, which makes the next call load it again.
    if (!labels_.Rows.empty()) return;
    LoadTATReportLabels(labels_, app::GetAppBaseDir(), app::Config().Language, tat_kind_ == 2,
                        [](const std::string& key) { return app::LangText(key); });
}

// Fills a copy of the label table with the present inputs and results. Row numbers are fixed
// places in that table, so they must match the labels loaded for it.
TTATReport TatRowEditor::BuildReport() const {
    LoadReportLabels();
    TTATReport r;
    TATReportCopy(labels_, r);
    // The helpers take row before column, while the report functions expect the column first.
    auto text = [&](int row, int col, const std::string& s) { TATReportSetText(r, col, row, s); };
    auto real = [&](int row, int col, double v) { TATReportSetReal(r, col, row, v); };
    auto integer = [&](int row, int col, std::int32_t v) { TATReportSetInteger(r, col, row, v); };
    text(2, 3, c_.TAT_Title->Text());
    text(3, 3, c_.TAT_T_Type2->Text());
    text(4, 3, c_.TAT_Name->Text());
    text(4, 4, c_.TAT_Name_B->Text());
    text(4, 5, c_.TAT_Name_C->Text());
    text(7, 3, c_.TAT_Nzav->Text());
    text(7, 4, c_.TAT_Nzav_B->Text());
    text(7, 5, c_.TAT_Nzav_C->Text());
    real(11, 3, Value(c_.TAT_S));
    // A plain two-winding transformer has no MV ratio, so this row repeats the HV one.
    real(12, 3, Value(c_.TAT_S));
    real(13, 3, Value(c_.TAT_Ssn));
    real(14, 3, Value(c_.TAT_Snn));
    real(15, 3, Value(c_.TAT_U_v));
    real(16, 3, Value(c_.TAT_U_s));
    real(17, 3, Value(c_.TAT_U_n));
    real(18, 3, Value(c_.TAT_Ivn));
    real(19, 3, Value(c_.TAT_Isn));
    real(20, 3, Value(c_.TAT_Inn));
    const std::string phases = phase_count_ == 3 ? "ABC" : "A";
    text(22, 4, phases);
    text(27, 4, phases);
    for (int i = 0; i < 3; ++i) {
        const int row = 24 + i;
        real(row, 3, Value(c_.Uk[i][0]));
        real(row, 4, Value(c_.Uk[i][0]));
        real(row, 5, Value(c_.UkFirst[i][0]));
        real(row, 6, Value(c_.UkLast[i][0]));
        real(row, 7, Value(c_.Uk[i][1]));
        real(row, 8, Value(c_.UkLast[i][1]));
        real(row, 9, Value(c_.UkFirst[i][1]));
        real(row, 10, Value(c_.Uk[i][2]));
        real(row, 11, Value(c_.UkLast[i][2]));
        real(row, 12, Value(c_.UkFirst[i][2]));
        const int loss = 28 + i;
        real(loss, 3, Value(c_.Pk[i][0]));
        real(loss, 4, Value(c_.Pk[i][0]));
        real(loss, 7, Value(c_.Pk[i][1]));
        real(loss, 10, Value(c_.Pk[i][2]));
    }
    real(31, 3, Value(c_.TAT_Pxx));
    real(31, 4, Value(c_.TAT_Pxx));
    real(31, 7, Value(c_.TAT_Pxx_b));
    real(31, 10, Value(c_.TAT_Pxx_c));
    real(32, 3, Value(c_.TAT_Ixx));
    real(32, 4, Value(c_.TAT_Ixx));
    real(32, 7, Value(c_.TAT_Ixx_b));
    real(32, 10, Value(c_.TAT_Ixx_c));
    integer(33, 3, phase_count_);
    std::string yd = base::Trim(c_.TAT_YD_VN->Text());
    if (c_.P_SN->visible) yd += "/" + base::Trim(c_.TAT_YD_SN->Text());
    yd += "/" + base::Trim(c_.TAT_YD_NN->Text());
    text(36, 3, yd);
    const auto& w = winding_results_;
    // HV, MV, LV; a split transformer's two LV rows are its sections.
    std::array<const model::struct_Z*, 3> rx = {&w[0].Z1, &w[1].Z1, &w[2].Z1};
    // A split transformer shows its sections LV1 and LV2 in the places of MV and LV.
    if (tat_kind_ == 2) rx = {&w[0].Z1, &w[3].Z1, &w[4].Z1};
    for (int i = 0; i < 3; ++i) {
        real(38 + i, 3, rx[i]->R);
        real(41 + i, 3, rx[i]->X);
        real(44 + i, 3, 0);
    }
    auto item = [](const ui::Component& c) {
        const int i = c.ItemIndex();
        // An index outside the list gives an empty text instead of reading past its end.
        return i >= 0 && i < static_cast<int>(c.Items().size()) ? c.Items()[i] : std::string();
    };
    text(48, 3, item(*c_.TAT_RPN));
    real(49, 3, w[0].Z1.K);
    real(50, 3, (!c_.P_SN->visible && tat_kind_ == 0) ? w[0].Z1.K : w[1].Z1.K);
    real(51, 3, w[2].Z1.K);
    text(52, 3, item(*c_.TAT_RPN_Side));
    const int n = CurrentTapCount();
    const double step = std::fabs(Value(c_.TAT_RPN_Step_Plus));
    // Steps on both sides and the middle tap: n = 8 gives 17 positions.
    integer(53, 3, 2 * n + 1);
    integer(54, 3, n);
    real(55, 3, step);
    integer(56, 3, n);
    real(57, 3, step);
    for (int row = 58; row <= 60; ++row) {
        real(row, 3, 0);
        text(row, 4, phase_count_ == 1 ? "x 3" : "");
    }
    real(61, 3, calc_u_hv_);
    real(62, 3, calc_u_mv_);
    real(63, 3, calc_u_lv_);
    real(64, 3, usc_hv_mv_);
    real(65, 3, usc_hv_lv_);
    real(66, 3, usc_mv_lv_);
    for (int i = 0; i < 5; ++i) {
        real(77 + i, 3, w[i].Z1.Z);
        real(82 + i, 3, w[i].Z1.X);
        real(87 + i, 3, w[i].Z1.R);
    }
    const std::array<int, 6> bus_rows = {busVN, busSN, busNN, busNN1, busNN2, busCenter};
    for (int i = 0; i < 6; ++i) text(94 + i, 3, c_.TAT_Bus[bus_rows[i]]->Text());
    // A clock passed in by the caller takes precedence, which allows a fixed report date.
    const ui::LocalDateTime now = services_.clock ? services_.clock->Now() : ui::SystemClock().Now();
    text(103, 3, base::Format("%02d.%02d.%04d", {now.day, now.month, now.year}));

    // With three LV sections the rows for LV, LV1 and LV2 become LV1, LV2 and LV3. For Z these are
    // rows 79 to 81: the third already holds the last section, so just the first two values are
    // replaced below.
    if (tat_kind_ == 2 && IntValue(c_.TAT_N_nn) == 3) {
        const char* const keys[3] = {"tat.result.z", "tat.result.x", "tat.result.r"};
        const int first[3] = {79, 84, 89};
        for (int q = 0; q < 3; ++q) {
            for (int k = 0; k < 3; ++k)
                text(first[q] + k, 1, app::LangFormat(keys[q], {Txt("tat.lv") + std::to_string(k + 1)}));
            // The row that served the whole LV winding may have another unit text, so it takes
            // that of the third section.
            text(first[q], 2, TATReportGetText(r, 2, first[q] + 2));
        }
        const model::struct_Z* sections[2] = {&w[3].Z1, &w[2].Z1};  // section 1, the middle one
        for (int k = 0; k < 2; ++k) {
            real(79 + k, 3, sections[k]->Z);
            real(84 + k, 3, sections[k]->X);
            real(89 + k, 3, sections[k]->R);
        }
    }
    // These schemes have a second inner node where the LV sections part, so the fixed rows are
    // replaced by a list of branches and nodes.
    if (scheme_ == 40 || scheme_ == 41) {
        const std::string hv = Txt("tat.hv"), mv = Txt("tat.mv"), cn = Txt("tat.center"), f = Txt("tat.split"),
                          lv = Txt("tat.lv"), ohm = Txt("tat.unit.ohm");
        auto join = [](const std::string& a, const std::string& b) { return a + " – " + b; };
        std::vector<std::pair<std::string, const model::struct_Z*>> branches = {
            {join(hv, cn), &row_.Z_VN.Z1}, {join(mv, cn), &row_.Z_SN.Z1}, {join(cn, f), &row_.Z_Center.Z1},
            {join(f, lv + "1"), &row_.Z_NN1.Z1}};
        if (scheme_ == 41) {
            // With three sections the middle one is kept in Z_NN. With two, the second section is
            // in Z_NN2, as the other branch shows.
            branches.push_back({join(f, lv + "2"), &row_.Z_NN.Z1});
            branches.push_back({join(f, lv + "3"), &row_.Z_NN2.Z1});
        } else {
            branches.push_back({join(f, lv + "2"), &row_.Z_NN2.Z1});
        }
        for (size_t i = 0; i < branches.size(); ++i) {
            const int b = static_cast<int>(i);
            const auto& [name, z] = branches[i];
            // Z, X and R have blocks of six rows, as many as scheme 41 has branches: 77 to 82, 83
            // to 88 and 89 to 94.
            text(77 + b, 1, "|Z1| " + name);
            text(83 + b, 1, "X1 " + name);
            text(89 + b, 1, "R1 " + name);
            for (int row : {77 + b, 83 + b, 89 + b}) text(row, 2, ohm);
            real(77 + b, 3, z->Z);
            real(83 + b, 3, z->X);
            real(89 + b, 3, z->R);
        }
        std::vector<std::pair<std::string, int>> nodes = {{hv, busVN}, {mv, busSN}, {lv + "1", busNN1}};
        if (scheme_ == 41) {
            nodes.push_back({lv + "2", busNN});
            nodes.push_back({lv + "3", busNN2});
        } else {
            nodes.push_back({lv + "2", busNN2});
        }
        for (size_t i = 0; i < nodes.size(); ++i) {
            // Nodes begin below the last R row. Scheme 41 has five here, rows 95 to 99, which
            // leaves 100 and 101 for the two inner nodes.
            const int row = 95 + static_cast<int>(i);
            text(row, 1, app::LangFormat("tat.node", {nodes[i].first}));
            text(row, 2, "");
            text(row, 3, c_.TAT_Bus[nodes[i].second]->Text());
        }
        text(100, 1, app::LangFormat("tat.node", {cn}));
        text(100, 2, "");
        text(100, 3, c_.TAT_Bus[busCenter]->Text());
        text(101, 1, app::LangFormat("tat.node", {f}));
        text(101, 2, "");
        text(101, 3, c_.TAT_Bus[busF]->Text());
    }
    return r;
}

// Adds the zero-sequence part below the fixed rows. Exactly one form is used: an error message, a
// status note, the calculated network, or the estimated branches of older rows.
void TatRowEditor::AppendZeroSequenceRows(TTATReport& report) const {
    const std::string ohm = Txt("tat.unit.ohm");
    auto add = [&](const std::string& label, const std::string& unit) {
        const int row = TATReportAppendRow(report);
        TATReportSetText(report, 1, row, label);
        TATReportSetText(report, 2, row, unit);
        return row;
    };
    const bool split = SplitSectionCount(scheme_) > 0;
    auto side = [&](int n) {
        if (n == 1) return Txt("tat.hv");
        if (n == 2) return Txt("tat.mv");
        // Ports from 3 on are LV; in a split winding port 4 is section 4 - 2 = 2, hence "LV2".
        return Txt("tat.lv") + (split ? std::to_string(n - 2) : std::string());
    };
    const bool russian = Russian();
    std::string estimate = model::FormatZ0Ratio(russian, model::GetTATZ0Ratio(row_));
    if (row_.calc_09Z1) {
        // A factor of one is written without a number by the formatter; here the number is wanted
        // next to the note on where the factor comes from.
        if (estimate == "Z₁") estimate = "1·Z₁";
        estimate += " " + Txt(model::GetTATManualZ0Ratio(row_) != 0 ? "tat.zero.manual" : "tat.zero.rated");
    }
    if (!zero_message_.empty()) {
        add("Z0: " + zero_message_, "");
        // With an error there are no valid values, so the message stands alone.
        return;
    }
    const model::TTATZeroModel& m = zero_model_;
    if (m.Status != model::zmLegacy) {
        if (m.Status == model::zmLegacyUnassigned) {
            add(Txt("tat.zero.legacy"), "");
            return;
        }
        if (m.Status == model::zmUnsupported) {
            add(Txt("tat.zero.unsupported"), "");
            return;
        }
        const int head = add(Txt("tat.zero.open_terminals"), "");
        TATReportSetText(report, 3, head, app::LangFormat("tat.zero.estimate_text", {estimate}));
        for (int t = 1; t <= model::kTATZeroPortCount; ++t) {
            const model::TTATZeroInput& in = m.Inputs[t - 1];
            const std::string name = "Z0 " + side(t);
            // A port may be blocked, lack a return path or have a finite impedance. The first two
            // are told in words, since they have no number to print.
            if (in.Status == model::ziBlocked) {
                add(name + ": " + Txt("tat.zero.blocked"), "");
            } else if (in.Status == model::ziNoReturn) {
                add(name + ": " + Txt("tat.zero.no_loop"), "");
            } else if (in.Status == model::ziFinite) {
                const int row = add(name, ohm);
                TATReportSetComplex(report, 3, row, in.Z.R, in.Z.X);
            }
        }
        // Limited by the size of the array as well as by the count, so that a wrong count cannot
        // read past the end.
        for (int b = 0; b < m.BranchCount && b < model::kTATZeroMaxBranches; ++b) {
            const model::TTATZeroBranch& g = m.Branches[b];
            if (g.Kind != model::zbGrounding) continue;
            std::string sides;
            for (int w = 0; w < m.BranchCount && w < model::kTATZeroMaxBranches; ++w) {
                const model::TTATZeroBranch& wb = m.Branches[w];
                // A winding belongs to this earthing if it ends at the node where the earthing
                // starts. Two windings that meet there, from HV and MV, give the name "HV+MV".
                if (wb.Kind != model::zbWinding || wb.ToNode != g.FromNode) continue;
                sides += (sides.empty() ? "" : "+") + side(static_cast<int>(wb.FromNode));
            }
            const int row = add(app::LangFormat("tat.zero.ground", {sides}), ohm);
            TATReportSetComplex(report, 3, row, g.Z.R, g.Z.X);
        }
        return;
    }
    // Estimated branches are not shown where the earthing needs a real network calculation, as
    // they would pass for its result.
    if (model::TATNeedsZeroNetwork(row_) || scheme_ <= 9) return;
    const model::struct_Z01* all[6] = {&row_.Z_VN, &row_.Z_SN, &row_.Z_NN, &row_.Z_NN1, &row_.Z_NN2, &row_.Z_Center};
    bool any = false;
    for (auto* z : all) any = any || z->Z1.Z != 0;
    // Branches that are zero throughout mean that nothing has been calculated yet.
    if (!any) return;
    const int head = add(Txt("tat.zero.estimated_branch"), "");
    TATReportSetText(report, 3, head, estimate);
    const std::string hv = Txt("tat.hv"), mv = Txt("tat.mv"), lv = Txt("tat.lv"), cn = Txt("tat.center"),
                      f = Txt("tat.split");
    auto branch = [&](const std::string& name, const model::struct_Z01& z) {
        const int row = add("Z0 " + name, ohm);
        TATReportSetComplex(report, 3, row, z.Z0.R, z.Z0.X);
    };
    const int s = scheme_;
    // These schemes are a single branch straight from HV to LV, without a centre node.
    if (s == 10 || s == 12) {
        branch(hv + "–" + lv, row_.Z_VN);
        return;
    }
    branch(hv + "–" + cn, row_.Z_VN);
    if (HasMiddleScheme(s)) branch(mv + "–" + cn, row_.Z_SN);
    if (s == 11 || s == 13 || s == 30 || s == 31) branch(cn + "–" + lv, row_.Z_NN);
    const int sections = SplitSectionCount(s);
    if (sections > 0) {
        std::string centre = cn;
        if (s >= 40) {
            branch(cn + "–" + f, row_.Z_Center);
            // From scheme 40 on the sections start at the split node behind the centre, so their
            // names begin there.
            centre = f;
        }
        branch(centre + "–" + lv + "1", row_.Z_NN1);
        // As in BuildReport, Z_NN is the middle of three sections and Z_NN2 the last one, named 3
        // or 2 accordingly.
        if (sections == 3) branch(centre + "–" + lv + "2", row_.Z_NN);
        branch(centre + "–" + lv + (sections == 3 ? "3" : "2"), row_.Z_NN2);
    }
}

TTATReportOptions TatRowEditor::ReportOptions() const {
    TTATReportOptions o;
    o.SchemeCode = scheme_;
    o.LvSectionCount = static_cast<std::int32_t>(TapCountOf(Value(c_.TAT_N_nn)));
    o.SplitTransformer = tat_kind_ == 2;
    o.HasMiddleVoltage = c_.P_SN->visible;
    o.PerPhaseUnits = c_.P_Name_BC->enabled;
    o.TapChangerChoice = c_.TAT_RPN->ItemIndex();
    return o;
}

// Turns the report into the table on screen. The view picks the visible rows and columns, and the
// cells are then read by their report numbers, so hidden rows leave no gaps.
void TatRowEditor::RefreshResultsGrid() {
    TTATReportView view;
    BuildTATReportView(report_, view, trvShort, ReportOptions());
    TatResultsTable t;
    t.rows = TATReportVisibleRows(view, 0);
    t.columns = TATReportVisibleColumns(view, 0);
    if (t.rows.size() > 1) {
        for (int col : t.columns) t.widths.push_back(TATReportColumnWidth(col));
        for (size_t gr = 0; gr < t.rows.size(); ++gr) {
            std::vector<TatResultsCell> line;
            for (int col : t.columns) {
                const TTATReportCell cell = TATReportCellAt(report_, col, t.rows[gr]);
                // The last flag marks heading cells: the first column and the top two rows.
                line.push_back({TATReportCellText(cell), TATReportCellIsBold(col, t.rows[gr]),
                                TATReportCellIsNumeric(cell), col == 0 || gr < 2});
            }
            t.cells.push_back(std::move(line));
        }
    } else {
        // With nothing beyond a single row, an empty grid of two rows and four columns is shown.
        // The index -1 marks places without a report row or column behind them.
        t.rows.assign(2, -1);
        t.columns.assign(4, -1);
        t.widths.assign(4, TATReportColumnWidth(4));
        t.cells.assign(2, std::vector<TatResultsCell>(4));
    }
    t.visible = calc_unavailable_.empty();
    // Replaced in one go after the table is complete, and before the repaint that reads it.
    results_ = std::move(t);
    if (on_repaint) on_repaint();
}

drawing::Font TatResultsFont(bool bold) {
    drawing::Font f;
    f.Name = "Segoe UI";
    f.Height = -12;
    f.Bold = bold;
    return f;
}

int TatResultsInset(double scale) { return static_cast<int>(std::lround(4 * scale)); }

// A column is as wide as the report asks or as its widest text needs, whichever is more. At scale
// 1.5 a report width of 60 gives 90; a text of 100 pixels needs 100 + 2 * 6 + 1 = 113 and wins.
std::vector<int> TatResultsColumnWidths(const TatResultsTable& t, const drawing::TextMetrics& metrics, double scale) {
    const size_t cols = t.cells.empty() ? t.widths.size() : t.cells[0].size();
    std::vector<int> widths(cols);
    // Both insets and the grid line between columns.
    const int room = 2 * TatResultsInset(scale) + 1;
    for (size_t c = 0; c < cols; ++c) {
        // Columns without a width of their own start from 60.
        const int report = c < t.widths.size() ? t.widths[c] : 60;
        widths[c] = static_cast<int>(std::lround(report * scale));
    }
    for (size_t r = 0; r < t.cells.size(); ++r) {
        // Report row 1 does not take part in the measuring, so its text cannot widen a column.
        if (r < t.rows.size() && t.rows[r] == 1) continue;
        for (size_t c = 0; c < cols && c < t.cells[r].size(); ++c) {
            const TatResultsCell& cell = t.cells[r][c];
            if (cell.text.empty()) continue;
            widths[c] = std::max(widths[c], metrics.Measure(TatResultsFont(cell.bold), cell.text).Width + room);
        }
    }
    return widths;
}

// Text of a block of cells, with tabs between columns and line feeds between rows, as spreadsheets
// accept it when pasted. Both ends are included and limited to the table; a block outside it gives
// an empty text.
std::string TatResultsRangeText(const TatResultsTable& t, int left, int top, int right, int bottom) {
    top = std::max(top, 0);
    bottom = std::min(bottom, static_cast<int>(t.cells.size()) - 1);
    std::string text;
    for (int r = top; r <= bottom; ++r) {
        const auto& line = t.cells[static_cast<size_t>(r)];
        const int last = std::min(right, static_cast<int>(line.size()) - 1);
        for (int c = std::max(left, 0); c <= last; ++c) {
            // Put before each cell but the first, so a line does not end in a tab; the line feed
            // below is likewise left out after the last row.
            if (c > std::max(left, 0)) text += '\t';
            text += line[static_cast<size_t>(c)].text;
        }
        if (r < bottom) text += '\n';
    }
    return text;
}

void TatRowEditor::DropZeroSequenceRows() {
    // No rows beyond the fixed ones means nothing was appended, and the grid need not be built
    // again.
    if (TATReportRowCount(report_) < kTATReportRows + 1) return;
    TATReportLimitRows(report_);
    RefreshResultsGrid();
}

// Offers the resistance option while a loss is given. The LV1-LV2 loss counts for schemes 40 and
// 41, and phases B and C count for single-phase units.
void TatRowEditor::UpdateLossOption() {
    bool losses = Value(c_.Pk[0][0]) != 0 || Value(c_.Pk[1][0]) != 0 || Value(c_.Pk[2][0]) != 0;
    if ((scheme_ == 40 || scheme_ == 41) && Value(c_.Pk[3][0]) > 0) losses = true;
    if (phase_count_ == 1)
        for (int i = 0; i < 3; ++i)
            for (int ph = 1; ph <= 2; ++ph) losses = losses || Value(c_.Pk[i][ph]) != 0;
    // Cleared before it is hidden, so that an option the user can no longer see does not go on
    // affecting the calculation.
    if (!losses) c_.TAT_calc_R->SetCheckState(0);
    c_.TAT_calc_R->SetVisible(losses);
}

std::string TatRowEditor::ExportTarget(int kind) const {
    // The export folder belongs to the base folder, never to the working
    // folder the program was started from.
    const std::string& configured = app::Config().Path_Export1;
    std::string folder;
    // No configured folder gives "Export" under the base folder. A path that begins with "/" is
    // taken as it is, and a relative one is placed under the base folder.
    if (configured.empty()) folder = app::PathBase("Export");
    else if (configured[0] == '/') folder = configured;
    else folder = app::PathBase(configured);
    return app::IncludeTrailingSlash(folder) + "Transformers" + (kind == 3 ? ".xlsx" : ".rtf");
}

}  // namespace korv::forms
