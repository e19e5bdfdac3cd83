#pragma once
// Transformer and autotransformer sheets (kind 3) and reactor sheets
// (kind 4): sheets, their single segment in column 2, and one row per unit
// with a copy of its catalog record, the study data and the branches the
// models compute. A record created empty is all zero. Field order is the
// task file's key order; see core_types.h for the visitor protocol.
//
// Codes used below: YD_* 0 "Yg", 1 "Y", 2 "D", 3 "Do"; RPN / rpn 0 tap
// changer fitted, 1 not fitted; V_VSN, S_VSN, N_VSN 0 HV, 1 MV, 2 LV;
// T_Type 0 "T", 1 "AT", 2 "T, split LV", 3 "AT, split LV".

#include <cstdint>
#include <string>
#include <vector>

#include "model/core_types.h"

namespace korv::model {

// A transformer or autotransformer catalog (nameplate) record.
struct struct_TAT {
    std::string Title;
    double U_v = 0;             // kV, rated voltage of HV
    double U_s = 0;             // kV, of MV
    double U_n = 0;             // kV, of LV
    double S = 0;               // MVA, rated power of HV
    double Ssn = 0;             // MVA, of MV
    double Snn = 0;             // MVA, of LV
    double Ivn = 0;             // A, rated current of HV
    double Isn = 0;             // A, of MV
    double Inn = 0;             // A, of LV
    std::int32_t T_Type = 0;
    std::string T_Type2;
    std::int32_t N_Windings = 0;
    std::int32_t N_Phase = 0;
    std::int32_t rpn = 0;
    double RPN_U = 0;           // kV, base voltage of the tap range
    double RPN_N_Plus = 0;      // number of raise taps (a whole number)
    double RPN_N_Minus = 0;     // number of lower taps
    double RPN_Step_Plus = 0;   // %, voltage change per raise tap
    double RPN_Step_Minus = 0;  // %, per lower tap
    std::int32_t RPN_Side = 0;
    std::int32_t n_nn = 0;
    double kr = 0;              // splitting factor of a split LV winding (no unit; 0 or less: default)
    double uk_vn = 0;           // %, short-circuit voltage HV–LV
    double uk_vs = 0;           // %, HV–MV
    double uk_sn = 0;           // %, MV–LV
    double uk_vn_Last = 0;      // %, at the last tap
    double uk_vs_Last = 0;      // %
    double uk_sn_Last = 0;      // %
    double uk_vn_First = 0;     // %, at the first tap
    double uk_vs_First = 0;     // %
    double uk_sn_First = 0;     // %
    double pk_vn = 0;           // kW, short-circuit losses HV–LV
    double pk_vs = 0;           // kW, HV–MV
    double pk_sn = 0;           // kW, MV–LV
    double pxx = 0;             // kW, no-load losses
    double ixx = 0;             // %, no-load current of the rated current
    std::uint8_t Y_VN = 0;
    std::uint8_t Y_SN = 0;
    std::uint8_t Y_NN = 0;
    double uk_n1n2 = 0;         // %, short-circuit voltage LV1–LV2
    double uk_n1n2_First = 0;   // %
    double uk_n1n2_Last = 0;    // %
    double pk_n1n2 = 0;         // kW, short-circuit losses LV1–LV2
    // add1 to add4: kept, copied and saved unchanged; no unit is known.
    double add1 = 0;
    double add2 = 0;
    double add3 = 0;
    double add4 = 0;
    bool operator==(const struct_TAT&) const = default;
};

template <RecordOf<struct_TAT> R, class V>
void VisitFields(R& r, V&& v) {
    v("Title", r.Title);
    v("U_v", r.U_v);
    v("U_s", r.U_s);
    v("U_n", r.U_n);
    v("S", r.S);
    v("Ssn", r.Ssn);
    v("Snn", r.Snn);
    v("Ivn", r.Ivn);
    v("Isn", r.Isn);
    v("Inn", r.Inn);
    v("T_Type", r.T_Type);
    v("T_Type2", r.T_Type2);
    v("N_Windings", r.N_Windings);
    v("N_Phase", r.N_Phase);
    v("rpn", r.rpn);
    v("RPN_U", r.RPN_U);
    v("RPN_N_Plus", r.RPN_N_Plus);
    v("RPN_N_Minus", r.RPN_N_Minus);
    v("RPN_Step_Plus", r.RPN_Step_Plus);
    v("RPN_Step_Minus", r.RPN_Step_Minus);
    v("RPN_Side", r.RPN_Side);
    v("n_nn", r.n_nn);
    v("kr", r.kr);
    v("uk_vn", r.uk_vn);
    v("uk_vs", r.uk_vs);
    v("uk_sn", r.uk_sn);
    v("uk_vn_Last", r.uk_vn_Last);
    v("uk_vs_Last", r.uk_vs_Last);
    v("uk_sn_Last", r.uk_sn_Last);
    v("uk_vn_First", r.uk_vn_First);
    v("uk_vs_First", r.uk_vs_First);
    v("uk_sn_First", r.uk_sn_First);
    v("pk_vn", r.pk_vn);
    v("pk_vs", r.pk_vs);
    v("pk_sn", r.pk_sn);
    v("pxx", r.pxx);
    v("ixx", r.ixx);
    v("Y_VN", r.Y_VN);
    v("Y_SN", r.Y_SN);
    v("Y_NN", r.Y_NN);
    v("uk_n1n2", r.uk_n1n2);
    v("uk_n1n2_First", r.uk_n1n2_First);
    v("uk_n1n2_Last", r.uk_n1n2_Last);
    v("pk_n1n2", r.pk_n1n2);
    v("add1", r.add1);
    v("add2", r.add2);
    v("add3", r.add3);
    v("add4", r.add4);
}

// Neutral group (0 none) of the HV, MV, LV windings and LV sections 1 to 3.
struct TTATNeutralLinks {
    std::uint8_t VN = 0;
    std::uint8_t SN = 0;
    std::uint8_t NN = 0;
    std::uint8_t NN1 = 0;
    std::uint8_t NN2 = 0;
    std::uint8_t NN3 = 0;
    bool operator==(const TTATNeutralLinks&) const = default;
};

template <RecordOf<TTATNeutralLinks> R, class V>
void VisitFields(R& r, V&& v) {
    v("VN", r.VN);
    v("SN", r.SN);
    v("NN", r.NN);
    v("NN1", r.NN1);
    v("NN2", r.NN2);
    v("NN3", r.NN3);
}

// One transformer or autotransformer row. Suffixes _B/_b and _C/_c belong to
// the phase B and C units of a bank of single-phase units.
struct struct_varTAT {
    std::int32_t idCurrent = 0;
    std::int32_t Row = 0;
    struct_TAT TAT;
    std::string Name;
    std::string Name_B;
    std::string Name_C;
    std::string Bus_VN;
    std::string Bus_SN;
    std::string Bus_NN1;
    std::string Bus_NN2;
    std::string Bus_NN;
    std::string Bus_F;
    std::string Bus_Center;
    std::uint8_t W_Main = 0;
    double W_Main_U = 0;         // kV
    std::int32_t YD_VN = 0;
    std::int32_t YD_SN = 0;
    std::int32_t YD_NN = 0;
    std::uint8_t RPN = 0;
    std::int32_t Nel = 0;
    // The branches the transformer model computes: R, X, Z in Ω at the
    // voltage they are referred to, L the inductance X / (2π·F) in H, B and G
    // of the magnetizing branch in S.
    struct_Z01 Z_VN;
    struct_Z01 Z_SN;
    struct_Z01 Z_NN1;
    struct_Z01 Z_NN2;
    struct_Z01 Z_NN;
    struct_Z01 Z_F;
    struct_Z01 Z_Center;
    std::string NZav;
    std::string NZav_B;
    std::string NZav_C;
    double Uk_vn_b = 0;          // % (phase B and C units: HV–LV, MV–LV, HV–MV)
    double Uk_vn_c = 0;          // %
    double Uk_sn_b = 0;          // %
    double Uk_sn_c = 0;          // %
    double Uk_vs_b = 0;          // %
    double Uk_vs_c = 0;          // %
    double Uk_vn_b_Last = 0;     // %, at the last tap
    double Uk_vn_c_Last = 0;     // %
    double Uk_sn_b_Last = 0;     // %
    double Uk_sn_c_Last = 0;     // %
    double Uk_vs_b_Last = 0;     // %
    double Uk_vs_c_Last = 0;     // %
    double Uk_vn_b_First = 0;    // %, at the first tap
    double Uk_vn_c_First = 0;    // %
    double Uk_sn_b_First = 0;    // %
    double Uk_sn_c_First = 0;    // %
    double Uk_vs_b_First = 0;    // %
    double Uk_vs_c_First = 0;    // %
    double Pk_vn_b = 0;          // kW
    double Pk_vn_c = 0;          // kW
    double Pk_sn_b = 0;          // kW
    double Pk_sn_c = 0;          // kW
    double Pk_vs_b = 0;          // kW
    double Pk_vs_c = 0;          // kW
    double Ixx_B = 0;            // %, no-load current
    double Pxx_B = 0;            // kW, no-load losses
    double Ixx_c = 0;            // %
    double Pxx_c = 0;            // kW
    std::int32_t RPN_i = 0;
    double U_V_R = 0;            // kV, HV voltage of the calculation (0 or less: rated)
    double U_S_R = 0;            // kV, MV
    double U_N_R = 0;            // kV, LV
    double Z_reac = 0;           // Ω, neutral reactance of the single-value data
    double Z_reac_calc = 0;      // reset to 0 by the model
    std::uint8_t V_VSN = 0;
    std::uint8_t S_VSN = 0;
    std::uint8_t N_VSN = 0;
    bool calc_R = false;
    bool calc_N = false;
    bool calc_Z = false;
    bool calc_09Z1 = false;
    double Urpn_min = 0;         // kV, lower limit of the tap range
    double Urpn_max = 0;         // kV, upper limit
    double uk_n1n2_b = 0;        // %, LV1–LV2 of the phase B unit
    double uk_n1n2_b_First = 0;  // %
    double uk_n1n2_b_Last = 0;   // %
    double pk_n1n2_b = 0;        // kW
    double uk_n1n2_c = 0;        // %, of the phase C unit
    double uk_n1n2_c_First = 0;  // %
    double uk_n1n2_c_Last = 0;   // %
    double pk_n1n2_c = 0;        // kW
    std::uint8_t NeutralFormat = 0;
    TTATNeutralLinks NeutralLinks;
    double Z_reac_VN = 0;        // Ω, device in the HV neutral (Rn or Xn)
    double Z_reac_SN = 0;        // Ω, MV
    double Z_reac_NN1 = 0;       // Ω, LV 1
    double Z_reac_NN2 = 0;       // Ω, LV 2
    double Z_reac_NN3 = 0;       // Ω, LV 3
    bool NeutralGrounded_VN = false;
    bool NeutralGrounded_SN = false;
    bool NeutralGrounded_NN1 = false;
    bool NeutralGrounded_NN2 = false;
    bool NeutralGrounded_NN3 = false;
    std::uint8_t NeutralMode_VN = 0;
    std::uint8_t NeutralMode_SN = 0;
    std::uint8_t NeutralMode_NN1 = 0;
    std::uint8_t NeutralMode_NN2 = 0;
    std::uint8_t NeutralMode_NN3 = 0;
    double Kz0Override = 0;      // k of Z0 = k·Z1 (no unit); used when finite and > 0
    bool operator==(const struct_varTAT&) const = default;
};

template <RecordOf<struct_varTAT> R, class V>
void VisitFields(R& r, V&& v) {
    v("idCurrent", r.idCurrent);
    v("Row", r.Row);
    v("TAT", r.TAT);
    v("Name", r.Name);
    v("Name_B", r.Name_B);
    v("Name_C", r.Name_C);
    v("Bus_VN", r.Bus_VN);
    v("Bus_SN", r.Bus_SN);
    v("Bus_NN1", r.Bus_NN1);
    v("Bus_NN2", r.Bus_NN2);
    v("Bus_NN", r.Bus_NN);
    v("Bus_F", r.Bus_F);
    v("Bus_Center", r.Bus_Center);
    v("W_Main", r.W_Main);
    v("W_Main_U", r.W_Main_U);
    v("YD_VN", r.YD_VN);
    v("YD_SN", r.YD_SN);
    v("YD_NN", r.YD_NN);
    v("RPN", r.RPN);
    v("Nel", r.Nel);
    v("Z_VN", r.Z_VN);
    v("Z_SN", r.Z_SN);
    v("Z_NN1", r.Z_NN1);
    v("Z_NN2", r.Z_NN2);
    v("Z_NN", r.Z_NN);
    v("Z_F", r.Z_F);
    v("Z_Center", r.Z_Center);
    v("NZav", r.NZav);
    v("NZav_B", r.NZav_B);
    v("NZav_C", r.NZav_C);
    v("Uk_vn_b", r.Uk_vn_b);
    v("Uk_vn_c", r.Uk_vn_c);
    v("Uk_sn_b", r.Uk_sn_b);
    v("Uk_sn_c", r.Uk_sn_c);
    v("Uk_vs_b", r.Uk_vs_b);
    v("Uk_vs_c", r.Uk_vs_c);
    v("Uk_vn_b_Last", r.Uk_vn_b_Last);
    v("Uk_vn_c_Last", r.Uk_vn_c_Last);
    v("Uk_sn_b_Last", r.Uk_sn_b_Last);
    v("Uk_sn_c_Last", r.Uk_sn_c_Last);
    v("Uk_vs_b_Last", r.Uk_vs_b_Last);
    v("Uk_vs_c_Last", r.Uk_vs_c_Last);
    v("Uk_vn_b_First", r.Uk_vn_b_First);
    v("Uk_vn_c_First", r.Uk_vn_c_First);
    v("Uk_sn_b_First", r.Uk_sn_b_First);
    v("Uk_sn_c_First", r.Uk_sn_c_First);
    v("Uk_vs_b_First", r.Uk_vs_b_First);
    v("Uk_vs_c_First", r.Uk_vs_c_First);
    v("Pk_vn_b", r.Pk_vn_b);
    v("Pk_vn_c", r.Pk_vn_c);
    v("Pk_sn_b", r.Pk_sn_b);
    v("Pk_sn_c", r.Pk_sn_c);
    v("Pk_vs_b", r.Pk_vs_b);
    v("Pk_vs_c", r.Pk_vs_c);
    v("Ixx_B", r.Ixx_B);
    v("Pxx_B", r.Pxx_B);
    v("Ixx_c", r.Ixx_c);
    v("Pxx_c", r.Pxx_c);
    v("RPN_i", r.RPN_i);
    v("U_V_R", r.U_V_R);
    v("U_S_R", r.U_S_R);
    v("U_N_R", r.U_N_R);
    v("Z_reac", r.Z_reac);
    v("Z_reac_calc", r.Z_reac_calc);
    v("V_VSN", r.V_VSN);
    v("S_VSN", r.S_VSN);
    v("N_VSN", r.N_VSN);
    v("calc_R", r.calc_R);
    v("calc_N", r.calc_N);
    v("calc_Z", r.calc_Z);
    v("calc_09Z1", r.calc_09Z1);
    v("Urpn_min", r.Urpn_min);
    v("Urpn_max", r.Urpn_max);
    v("uk_n1n2_b", r.uk_n1n2_b);
    v("uk_n1n2_b_First", r.uk_n1n2_b_First);
    v("uk_n1n2_b_Last", r.uk_n1n2_b_Last);
    v("pk_n1n2_b", r.pk_n1n2_b);
    v("uk_n1n2_c", r.uk_n1n2_c);
    v("uk_n1n2_c_First", r.uk_n1n2_c_First);
    v("uk_n1n2_c_Last", r.uk_n1n2_c_Last);
    v("pk_n1n2_c", r.pk_n1n2_c);
    v("NeutralFormat", r.NeutralFormat);
    v("NeutralLinks", r.NeutralLinks);
    v("Z_reac_VN", r.Z_reac_VN);
    v("Z_reac_SN", r.Z_reac_SN);
    v("Z_reac_NN1", r.Z_reac_NN1);
    v("Z_reac_NN2", r.Z_reac_NN2);
    v("Z_reac_NN3", r.Z_reac_NN3);
    v("NeutralGrounded_VN", r.NeutralGrounded_VN);
    v("NeutralGrounded_SN", r.NeutralGrounded_SN);
    v("NeutralGrounded_NN1", r.NeutralGrounded_NN1);
    v("NeutralGrounded_NN2", r.NeutralGrounded_NN2);
    v("NeutralGrounded_NN3", r.NeutralGrounded_NN3);
    v("NeutralMode_VN", r.NeutralMode_VN);
    v("NeutralMode_SN", r.NeutralMode_SN);
    v("NeutralMode_NN1", r.NeutralMode_NN1);
    v("NeutralMode_NN2", r.NeutralMode_NN2);
    v("NeutralMode_NN3", r.NeutralMode_NN3);
    v("Kz0Override", r.Kz0Override);
}

// A reactor catalog (nameplate) record.
struct struct_Reac {
    std::int32_t Tag = 0;
    std::string Title;
    std::uint8_t ReacType = 0;
    double Un = 0;         // kV, voltage class
    double I = 0;          // A, nameplate current
    double Xr = 0;         // Ω, nameplate reactance
    double dp = 0;         // kW, nameplate losses
    double ksv = 0;        // coupling coefficient of a duplex reactor (no unit)
    std::uint8_t LossBasis = 0;
    double Qnom = 0;       // Mvar, rated power of a shunt reactor
    double Lnom = 0;       // mH, nameplate inductance
    double UnNeutral = 0;  // kV, across the neutral reactor
    bool operator==(const struct_Reac&) const = default;
};

template <RecordOf<struct_Reac> R, class V>
void VisitFields(R& r, V&& v) {
    v("Tag", r.Tag);
    v("Title", r.Title);
    v("ReacType", r.ReacType);
    v("Un", r.Un);
    v("I", r.I);
    v("Xr", r.Xr);
    v("dp", r.dp);
    v("ksv", r.ksv);
    v("LossBasis", r.LossBasis);
    v("Qnom", r.Qnom);
    v("Lnom", r.Lnom);
    v("UnNeutral", r.UnNeutral);
}

// One reactor row. Bus_NN comes before Bus_NN2 in the task file, and so here.
struct struct_varReac {
    std::int32_t idCurrent = 0;
    std::int32_t Row = 0;
    std::string Name;
    struct_Reac Reac;
    std::string Bus_VN;
    std::string Bus_NN1;
    std::string Bus_NN;
    std::string Bus_NN2;
    std::string Bus_Center;
    std::uint8_t ReacKind = 0;
    std::uint8_t SwitchState = 0;
    std::uint8_t NeutralMode = 0;
    double R_N = 0;               // Ω, neutral resistance (the Z0 branch takes 3·R_N)
    double X_N = 0;               // Ω, neutral reactance
    std::uint8_t ZeroMode = 0;
    bool HasRX0 = false;
    double R0 = 0;                // Ω, entered by hand
    double X0 = 0;                // Ω
    std::int32_t StepNo = 0;
    double StepQ = 0;             // Mvar, at the selected step
    double StepIcomp = 0;         // A, compensation current at the step
    double StepX = 0;             // Ω, at the step
    double Capacitance = 0;       // µF per phase of a series LC branch
    std::uint8_t CircuitMode = 0;
    double SeriesResistance = 0;  // Ω, additional series resistance
    bool ModelCalculated = false;
    // The branches the reactor model computes, Ω.
    struct_Z01 Z_VN;
    struct_Z01 Z_NN1;
    struct_Z01 Z_NN2;
    struct_Z01 Z_NN;
    struct_Z01 Z_Center;
    bool operator==(const struct_varReac&) const = default;
};

template <RecordOf<struct_varReac> R, class V>
void VisitFields(R& r, V&& v) {
    v("idCurrent", r.idCurrent);
    v("Row", r.Row);
    v("Name", r.Name);
    v("Reac", r.Reac);
    v("Bus_VN", r.Bus_VN);
    v("Bus_NN1", r.Bus_NN1);
    v("Bus_NN", r.Bus_NN);
    v("Bus_NN2", r.Bus_NN2);
    v("Bus_Center", r.Bus_Center);
    v("ReacKind", r.ReacKind);
    v("SwitchState", r.SwitchState);
    v("NeutralMode", r.NeutralMode);
    v("R_N", r.R_N);
    v("X_N", r.X_N);
    v("ZeroMode", r.ZeroMode);
    v("HasRX0", r.HasRX0);
    v("R0", r.R0);
    v("X0", r.X0);
    v("StepNo", r.StepNo);
    v("StepQ", r.StepQ);
    v("StepIcomp", r.StepIcomp);
    v("StepX", r.StepX);
    v("Capacitance", r.Capacitance);
    v("CircuitMode", r.CircuitMode);
    v("SeriesResistance", r.SeriesResistance);
    v("ModelCalculated", r.ModelCalculated);
    v("Z_VN", r.Z_VN);
    v("Z_NN1", r.Z_NN1);
    v("Z_NN2", r.Z_NN2);
    v("Z_NN", r.Z_NN);
    v("Z_Center", r.Z_Center);
}

// Header of a transformer or reactor segment (always column 2).
struct struct_Segment2 {
    std::int32_t Col = 0;
    std::int32_t ColWidth = 0;
    std::int32_t RowCount = 0;
    std::string name;
    bool operator==(const struct_Segment2&) const = default;
};

template <RecordOf<struct_Segment2> R, class V>
void VisitFields(R& r, V&& v) {
    v("Col", r.Col);
    v("ColWidth", r.ColWidth);
    v("RowCount", r.RowCount);
    v("name", r.name);
}

struct struct_varSegment_TAT {
    std::int32_t idCurrent = 0;
    struct_Segment2 General;
    std::vector<struct_varTAT> Lines;
    bool operator==(const struct_varSegment_TAT&) const = default;
};

template <RecordOf<struct_varSegment_TAT> R, class V>
void VisitFields(R& r, V&& v) {
    v("idCurrent", r.idCurrent);
    v("General", r.General);
    v("Lines", r.Lines);
}

struct struct_varSegment_Reac {
    std::int32_t idCurrent = 0;
    struct_Segment2 General;
    std::vector<struct_varReac> Lines;
    bool operator==(const struct_varSegment_Reac&) const = default;
};

template <RecordOf<struct_varSegment_Reac> R, class V>
void VisitFields(R& r, V&& v) {
    v("idCurrent", r.idCurrent);
    v("General", r.General);
    v("Lines", r.Lines);
}

struct struct_sheetTATs {
    std::int32_t idcurrent = 0;
    std::string title;
    std::int32_t ColCount = 0;
    std::int32_t RowCount = 0;
    std::int32_t RowHight = 0;
    std::int32_t ColWidth = 0;
    std::vector<struct_varSegment_TAT> Segments;
    bool operator==(const struct_sheetTATs&) const = default;
};

template <RecordOf<struct_sheetTATs> R, class V>
void VisitFields(R& r, V&& v) {
    v("idcurrent", r.idcurrent);
    v("title", r.title);
    v("ColCount", r.ColCount);
    v("RowCount", r.RowCount);
    v("RowHight", r.RowHight);
    v("ColWidth", r.ColWidth);
    v("Segments", r.Segments);
}

struct struct_sheetREACs {
    std::int32_t idcurrent = 0;
    std::string title;
    std::int32_t ColCount = 0;
    std::int32_t RowCount = 0;
    std::int32_t RowHight = 0;
    std::int32_t ColWidth = 0;
    std::vector<struct_varSegment_Reac> Segments;
    bool operator==(const struct_sheetREACs&) const = default;
};

template <RecordOf<struct_sheetREACs> R, class V>
void VisitFields(R& r, V&& v) {
    v("idcurrent", r.idcurrent);
    v("title", r.title);
    v("ColCount", r.ColCount);
    v("RowCount", r.RowCount);
    v("RowHight", r.RowHight);
    v("ColWidth", r.ColWidth);
    v("Segments", r.Segments);
}

}  // namespace korv::model
