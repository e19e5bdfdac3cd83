#pragma once
// TFDataTAT, the transformer and autotransformer data form, without its
// widgets: the component table and the typed handles of its components.
// The editor (tat_row_editor.h) holds the form's state.

#include <array>

#include "app/ui/component.h"

namespace korv::forms {

inline constexpr const char* kTatRowFormName = "FDataTAT";

struct TatRowComponents {
    using K = ui::ComponentKind;
    template <K k>
    using H = ui::Handle<k>;

    H<K::Action> aSave, aCancel, Action1, aCalc, aXLSX, aDOCX, aUnom;

    // Identification and nameplate.
    H<K::Panel> P_Name_A, P_Name_BC;
    H<K::ButtonEdit> TAT_Title;
    H<K::Edit> TAT_T_Type2, TAT_Name, TAT_Nzav, TAT_Name_B, TAT_Nzav_B, TAT_Name_C, TAT_Nzav_C;
    H<K::NumberBox> TAT_N_w, TAT_Phase, TAT_N_nn;
    H<K::Label> lblTAT_N_nn;

    // The data area and its columns.
    H<K::Panel> GroupBox24, Panel73, Panel3, Panel1, P_RPN, GridPanel2, AdvPanel75, P_WindingSymbol;
    H<K::GroupBox> P_VN, P_SN, P_NN;
    H<K::NumberBox> TAT_S, TAT_Ssn, TAT_Snn, TAT_U_v, TAT_U_s, TAT_U_n, TAT_Ivn, TAT_Isn, TAT_Inn;
    H<K::NumberBox> TAT_U_V_R, TAT_U_S_R, TAT_U_N_R;
    H<K::Button> btnTAT_U_V_R, btnTAT_U_S_R, btnTAT_U_N_R, TAT_Unom;
    H<K::RadioGroup> TAT_V_VSN, TAT_S_VSN, TAT_N_VSN;
    H<K::ComboBox> TAT_YD_VN, TAT_YD_SN, TAT_YD_NN;

    // Neutral earthing.
    H<K::Panel> Panel2, P_NeutralVN, P_NeutralSN, P_NeutralNN, P_NeutralNNReactors, P_NeutralNNLinks;
    std::array<H<K::Panel>, 3> P_NeutralReactorNN, P_NeutralLinkNN;
    H<K::Label> Label6, L_NeutralVN, L_NeutralSN, L_NeutralCommon, L_NeutralNNLinks;
    // VN, SN, NN1, NN2, NN3.
    std::array<H<K::ComboBox>, 5> TAT_NeutralMode;
    std::array<H<K::Label>, 5> L_NeutralValue;
    std::array<H<K::NumberBox>, 5> TAT_Z_reac;
    std::array<H<K::Label>, 3> L_NeutralReactorNN, L_NeutralLinkNN;
    std::array<H<K::ComboBox>, 3> TAT_NeutralLinkNN;

    // Tap changer.
    H<K::RadioGroup> TAT_RPN, TAT_RPN_Side;
    H<K::Label> lblRpnUk, lblRpnTrackVoltage, Label10, Label11;
    H<K::NumberBox> TAT_RPN_N_Plus, TAT_RPN_Step_Plus, TAT_RPN_u, TAT_Urpn_min, TAT_Urpn_max, TAT_RPN_i;
    H<K::Button> AdvGlowButton2, btnRpnPrevious, btnRpnNext;
    H<K::Panel> I_RPN2, I_RPN;  // the track bar and the dial, widgets of the view

    // Short-circuit groups: HV-MV, HV-LV, MV-LV, LV1-LV2.
    H<K::Panel> GroupBox4;
    std::array<H<K::GroupBox>, 4> P_UK;
    std::array<H<K::Panel>, 4> P_A, P_BC;
    // [pair][phase A, B, C]
    std::array<std::array<H<K::Label>, 3>, 4> lblUk;
    std::array<std::array<H<K::NumberBox>, 3>, 4> Uk, UkFirst, UkLast, Pk;
    // No load.
    H<K::GroupBox> Panel4;
    H<K::Panel> P_PIxx_bc1, P_PIxx_bc2;
    std::array<H<K::Label>, 3> lblPxx;
    H<K::NumberBox> TAT_Pxx, TAT_Ixx, TAT_Pxx_b, TAT_Ixx_b, TAT_Pxx_c, TAT_Ixx_c;

    // Pictures and bus fields: VN, SN, NN, NN1, NN2, Center, F.
    H<K::Panel> Image1, Image2;
    std::array<H<K::Edit>, 7> TAT_Bus;
    std::array<H<K::Label>, 7> lblTAT_Bus;

    // Calculation commands and options.
    H<K::Panel> AdvPanel76, P_ZeroEstimate, AdvPanel3;
    H<K::Button> btnCalc, btnExcel, btnWord, BtnKz0Default, btnSave, btnCancel;
    H<K::CheckBox> i_check, TAT_calc_R, TAT_calc_09Z1;
    H<K::Label> L_Kz0Prefix, L_Kz0Suffix;
    H<K::NumberBox> TAT_Kz0;
    H<K::Grid> TAT_GridZ;
};

void BuildTatRowForm(ui::FormModel& form, TatRowComponents& c);

}  // namespace korv::forms
