#pragma once
// Transformer rows of the form tests: one nameplate per scheme the tests
// open, with plausible catalog data (powers in MVA, voltages in kV, Usc and
// I0 in %, losses in kW) and study data. The rows have no calculated
// branches; the calculation voltages are given where a test wants the
// stored results shown without a calculation.

#include <string>

#include "model/tat_records.h"

namespace korv::test {

// Scheme 10: a three-phase two-winding 16 MVA 115/11 kV transformer with a
// ±9 × 1.78 % tap changer on HV, Yg/D.
inline model::struct_varTAT TatRow10() {
    model::struct_varTAT r;
    r.Name = "T1";
    r.NZav = "10-1";
    r.Bus_VN = "101";
    r.Bus_NN = "102";
    r.YD_VN = 0;
    r.YD_NN = 2;
    r.RPN = 0;
    r.calc_N = true;
    r.RPN_i = 10;
    r.calc_R = true;
    auto& t = r.TAT;
    t.Title = "TDN-16000/110";
    t.T_Type = 0;
    t.T_Type2 = "Трансформатор";
    t.N_Windings = 2;
    t.N_Phase = 3;
    t.S = 16;
    t.Snn = 16;
    t.U_v = 115;
    t.U_n = 11;
    t.Ivn = 80.3;
    t.Inn = 839.8;
    t.uk_vn = 10.5;
    t.uk_vn_First = 10.8;
    t.uk_vn_Last = 10.2;
    t.pk_vn = 85;
    t.pxx = 19;
    t.ixx = 0.7;
    t.rpn = 0;
    t.RPN_U = 115;
    t.RPN_N_Plus = 9;
    t.RPN_N_Minus = 9;
    t.RPN_Step_Plus = 1.78;
    t.RPN_Step_Minus = 1.78;
    t.RPN_Side = 0;
    return r;
}

// Scheme 13: a bank of three single-phase three-winding units, 40 MVA per
// phase, 230/121/11 kV, no tap changer, Yg/Yg/D.
inline model::struct_varTAT TatRow13() {
    model::struct_varTAT r;
    r.Name = "T2 A";
    r.Name_B = "T2 B";
    r.Name_C = "T2 C";
    r.Bus_VN = "201";
    r.Bus_SN = "202";
    r.Bus_NN = "203";
    r.Bus_Center = "2000";
    r.YD_VN = 0;
    r.YD_SN = 0;
    r.YD_NN = 2;
    r.RPN = 1;
    r.calc_R = true;
    r.Uk_vs_b = r.Uk_vs_c = 11;
    r.Uk_vn_b = r.Uk_vn_c = 22;
    r.Uk_sn_b = r.Uk_sn_c = 9.5;
    r.Pk_vs_b = r.Pk_vs_c = 100;
    r.Pk_vn_b = r.Pk_vn_c = 110;
    r.Pk_sn_b = r.Pk_sn_c = 90;
    r.Pxx_B = r.Pxx_c = 30;
    r.Ixx_B = r.Ixx_c = 0.4;
    auto& t = r.TAT;
    t.Title = "ODTN-40000/220";
    t.T_Type = 0;
    t.N_Windings = 3;
    t.N_Phase = 1;
    t.S = 40;
    t.Ssn = 40;
    t.Snn = 20;
    t.U_v = 230;
    t.U_s = 121;
    t.U_n = 11;
    t.uk_vs = 11;
    t.uk_vn = 22;
    t.uk_sn = 9.5;
    t.pk_vs = 100;
    t.pk_vn = 110;
    t.pk_sn = 90;
    t.pxx = 30;
    t.ixx = 0.4;
    t.rpn = 1;
    return r;
}

// Schemes 40 and 41: a three-phase autotransformer 200 MVA 230/121/10.5 kV
// with an LV winding split into 2 or 3 sections, a tap changer on MV.
inline model::struct_varTAT TatRow4x(int sections) {
    model::struct_varTAT r;
    r.Name = sections == 3 ? "AT4" : "AT3";
    r.Bus_VN = "301";
    r.Bus_SN = "302";
    r.Bus_NN = "303";
    r.Bus_NN1 = "304";
    r.Bus_NN2 = "305";
    r.Bus_Center = "3000";
    r.Bus_F = "3001";
    r.YD_VN = 0;
    r.YD_SN = 0;
    r.YD_NN = 2;
    r.RPN = 0;
    r.calc_N = true;
    r.RPN_i = 9;
    r.calc_R = true;
    auto& t = r.TAT;
    t.Title = sections == 3 ? "ATDTsTN-200000/220 (3)" : "ATDTsTN-200000/220";
    t.T_Type = 3;
    t.N_Windings = 3;
    t.N_Phase = 3;
    t.n_nn = sections;
    t.S = 200;
    t.Ssn = 200;
    t.Snn = 100;
    t.U_v = 230;
    t.U_s = 121;
    t.U_n = 10.5;
    t.uk_vs = 11;
    t.uk_vn = 32;
    t.uk_sn = 20;
    t.uk_vs_First = 11.5;
    t.uk_vs_Last = 10.6;
    t.uk_sn_First = 20.5;
    t.uk_sn_Last = 19.6;
    t.pk_vs = 430;
    t.pk_vn = 400;
    t.pk_sn = 380;
    t.uk_n1n2 = 28;
    t.pk_n1n2 = 150;
    t.pxx = 105;
    t.ixx = 0.5;
    t.rpn = 0;
    t.RPN_U = 121;
    t.RPN_N_Plus = 8;
    t.RPN_N_Minus = 8;
    t.RPN_Step_Plus = 1.5;
    t.RPN_Step_Minus = 1.5;
    t.RPN_Side = 1;
    return r;
}

// A nameplate the checks refuse: scheme 10 without its short-circuit
// voltage.
inline model::struct_varTAT TatRowInvalid() {
    model::struct_varTAT r = TatRow10();
    r.TAT.Title = "TDN-16000/110 (no Usc)";
    r.TAT.uk_vn = 0;
    return r;
}

}  // namespace korv::test
