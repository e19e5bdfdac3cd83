/*
 * Computes the equivalent circuit of one transformer or autotransformer row: series branches Z1
 * and Z0, the magnetizing branch, and the voltage each impedance is referred to. CalcTATModel
 * drives the chain: it checks the input, loads the working data, applies the tap, builds Z1 by
 * winding type, derives Z0, adds the magnetizing admittance and refers the branches. Until the
 * referring step the series branches stand at d.U_base, so the order of the steps is fixed. The
 * row receives the results, while struct_TATCalcData carries intermediate values between steps.
 * Faults in the data leave as exceptions with language text.
 */
#include "model/tat_scheme.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "app/settings.h"
#include "base/errors.h"
#include "app/languages.h"
#include "model/tat_model.h"
#include "model/tat_records.h"
#include "model/tat_zero_sequence.h"

namespace korv::model {

namespace {

using app::LangText;

[[noreturn]] void Raise(const std::string& text) { throw base::Exception(text); }

// The one list of branches in a row. Clearing, the Z0 ratio and the final normalizing all go
// through it, so a branch left out here would keep stale values from an earlier calculation.
template <class Row, class F>
void ForEachPair(Row& row, F&& f) {
    f(row.Z_VN);
    f(row.Z_SN);
    f(row.Z_NN);
    f(row.Z_NN1);
    f(row.Z_NN2);
    f(row.Z_F);
    f(row.Z_Center);
}

// The two-winding branch of the referring: a transformer or an
// autotransformer record with two windings.
bool IsTwoWindingType(const struct_TAT& tat) {
    return (tat.T_Type == 0 || tat.T_Type == 1) && tat.N_Windings == 2;
}

// Flags of the two sides other than the reference side v (0 HV, 1 MV, 2 LV),
// which take S_VSN and N_VSN in the order HV, MV, LV.
void OtherSideFlags(int v, bool s, bool n, bool& hv, bool& mv, bool& lv) {
    hv = mv = lv = false;
    // The first flag goes to the first remaining side and the second to the other. With v = 1 (MV
    // reference), s = true and n = false, HV is flagged and LV is not.
    switch (v) {
        case 0: mv = s; lv = n; break;
        case 1: hv = s; lv = n; break;
        case 2: hv = s; mv = n; break;
        default: break;
    }
}

// K = 1 is a neutral start value; the referring step sets the real ratio.
struct_Z BranchZ(double r, double x) {
    struct_Z z;
    z.R = r;
    z.X = x;
    z.Z = std::hypot(r, x);
    z.K = 1;
    return z;
}

void CalcTwoWindingBranches(struct_varTAT& row, const struct_TATCalcData& d) {
    // ShortCircuitZ accepts a zero uk, so a missing value has to be refused here.
    if (d.uk_vn <= 0) Raise(LangText("tat.error.uk"));
    row.Z_VN.Z1 = ShortCircuitZ(row.calc_R, d.uk_vn, d.pk_vn, d.U_base, d.S_base);
}

void CalcThreeWindingBranches(struct_varTAT& row, struct_TATCalcData& d) {
    if (d.uk_vs <= 0 || d.uk_vn <= 0 || d.uk_sn <= 0) Raise(LangText("tat.error.uk"));
    // The pair losses are rebuilt from winding losses, so a pair entered as zero still gets a
    // resistance that agrees with the other two.
    const TATSplitLosses p = SplitPairLosses(d.pk_vn, d.pk_vs, d.pk_sn);
    d.Zk_vs = ShortCircuitZ(row.calc_R, d.uk_vs, p.P_H + p.P_M, d.U_base, d.S_base);
    d.Zk_vn = ShortCircuitZ(row.calc_R, d.uk_vn, p.P_H + p.P_L, d.U_base, d.S_base);
    d.Zk_sn = ShortCircuitZ(row.calc_R, d.uk_sn, p.P_M + p.P_L, d.U_base, d.S_base);
    // Delta to star: each branch is half of the two pairs that contain its winding minus the pair
    // that does not. With pair reactances HM 10.5, HL 17 and ML 6 the branches are H 10.75, M
    // -0.25 and L 6.25; a small negative branch is a normal result.
    row.Z_VN.Z1 = ScaleTATZ(SubTATZ(AddTATZ(d.Zk_vs, d.Zk_vn), d.Zk_sn), 0.5);
    row.Z_SN.Z1 = ScaleTATZ(SubTATZ(AddTATZ(d.Zk_vs, d.Zk_sn), d.Zk_vn), 0.5);
    row.Z_NN.Z1 = ScaleTATZ(SubTATZ(AddTATZ(d.Zk_vn, d.Zk_sn), d.Zk_vs), 0.5);
}

void CalcSplitLVBranches(struct_varTAT& row, const struct_TATCalcData& d) {
    if (d.uk_vn <= 0) Raise(LangText("tat.error.uk"));
    const double n = d.n_nn;
    const struct_Z z_hl = ShortCircuitZ(row.calc_R, d.uk_vn, d.pk_vn, d.U_base, d.S_base);
    // Reactance between two LV sections: taken from uk_sn when given, else the splitting factor
    // times the HV–LV reactance.
    const double xs = d.uk_sn > 0
                          ? ShortCircuitZ(row.calc_R, d.uk_sn, d.pk_sn, d.U_base, d.S_base).X
                          : d.kr * z_hl.X;
    // The common branch a in series with n parallel sections b must give back z_hl. With n = 2, X
    // = 10 and kr = 3.5, xs is 35, b.X is 17.5 and a.X is 10 - 8.75 = 1.25; then 1.25 + 17.5 / 2 =
    // 10. Z stays unset here and is filled by the last step of CalcTATModel.
    struct_Z a;
    a.R = z_hl.R / 2;
    a.X = z_hl.X - (xs / 2) / n;
    a.K = 1;
    struct_Z b;
    b.R = n * z_hl.R / 2;
    b.X = xs / 2;
    b.K = 1;
    row.Z_VN.Z1 = a;
    row.Z_NN1.Z1 = b;
    row.Z_NN2.Z1 = b;
    if (d.n_nn == 3) row.Z_NN.Z1 = b;
}

void CalcSplitLVAutoBranches(struct_varTAT& row, struct_TATCalcData& d) {
    // Has to run first: it leaves the LV star branch in Z_NN, which is split below, and d.Zk_vn,
    // which the kr formula reads.
    CalcThreeWindingBranches(row, d);
    const double n = d.n_nn;
    const struct_Z zl = row.Z_NN.Z1;
    const int code = GetTATScheme(row);
    double q_r = 0, q_x = 0, a_r = 0, a_x = 0;
    // A negative uk_n1n2 also enters this branch and is then refused by ShortCircuitZ, instead of
    // silently falling back to kr.
    if ((code == 40 || code == 41) && !(row.TAT.uk_n1n2 == 0)) {
        const struct_Z zs =
            ShortCircuitZ(row.calc_R, row.TAT.uk_n1n2, row.TAT.pk_n1n2, d.U_base, d.Snn / n);
        q_r = zs.R / 2;
        q_x = zs.X / 2;
        // The share of n parallel sections is taken off the LV star branch, so centre plus
        // sections still equals zl. With zl.X = 12, q_x = 20 and n = 2 the centre gets 2.
        a_r = zl.R - q_r / n;
        a_x = zl.X - q_x / n;
    } else {
        q_x = d.kr * d.Zk_vn.X / 2;
        a_x = zl.X - q_x / n;
        a_r = zl.R / 2;
        q_r = n * zl.R / 2;
    }
    const struct_Z q = BranchZ(q_r, q_x);
    row.Z_Center.Z1 = BranchZ(a_r, a_x);
    row.Z_NN1.Z1 = q;
    row.Z_NN2.Z1 = q;
    // Z_NN held the unsplit LV branch, which would count twice beside the centre and sections. It
    // is cleared and reused for the third section only.
    row.Z_NN = struct_Z01{};
    if (d.n_nn == 3) row.Z_NN.Z1 = q;
}

void CalcTATBranches(struct_varTAT& row, struct_TATCalcData& d) {
    const int type = row.TAT.T_Type;
    if (type < 0 || type > 3) Raise(LangText("tat.error.type"));
    if (type == 0 || type == 1) {
        if (row.TAT.N_Windings == 2)
            CalcTwoWindingBranches(row, d);
        else if (row.TAT.N_Windings == 3)
            CalcThreeWindingBranches(row, d);
        else
            Raise(LangText("tat.error.winding_count"));
    } else if (type == 2) {
        CalcSplitLVBranches(row, d);
    } else {
        CalcSplitLVAutoBranches(row, d);
    }
}

void CalcTATZeroSequence(struct_varTAT& row, struct_TATCalcData& d) {
    // The ratio fills Z0 of the branches in either case; the zero model in d.Zero is built in
    // addition when the row needs a network.
    const double ratio = GetTATZ0Ratio(row);
    if (TATNeedsZeroNetwork(row))
        BuildTATZeroModel(row, d, ratio);
    else if (row.NeutralFormat == 0 && row.Z_reac != 0)
        d.Zero.Status = zmLegacyUnassigned;
    SetTATZ0FromRatio(row, ratio);
}

// Works at U_base, so it must come before ReferTATBranches, which converts G and B with the
// branch. Running after the Z0 step, it leaves the admittance in Z1 alone.
void CalcMagnetizingBranch(struct_varTAT& row, const struct_TATCalcData& d) {
    row.Z_VN.Z1.G = 0;
    row.Z_VN.Z1.B = 0;
    if (d.U_base <= 0 || d.S_base <= 0) return;
    const double u2 = d.U_base * d.U_base;
    const double p = d.pxx < 0 ? 0 : d.pxx;
    // The factor 1000 turns kW into MW, and MW / kV² is S. With 115 kV, 10 MVA, 14 kW and 0.7 %
    // no-load current, G is about 1.06e-6, y about 5.29e-6 and B about -5.19e-6.
    const double g = p / (1000 * u2);
    row.Z_VN.Z1.G = g;
    if (d.ixx <= 0) return;
    const double y = d.ixx * d.S_base / (100 * u2);
    // B is negative because the branch is inductive. When the losses account for the whole
    // current, B stays 0 and no root of a negative number is taken.
    if (y * y - g * g > 0) row.Z_VN.Z1.B = -std::sqrt(y * y - g * g);
}

void ReferZ01(struct_Z01& pair, double from, double to) {
    pair.Z1 = ReferZ(pair.Z1, from, to);
    pair.Z0 = ReferZ(pair.Z0, from, to);
}

// keep_own false: the pair is referred to the reference voltage; true: it
// stays at the winding's own voltage. K is the voltage the impedance is given
// at over the voltage beyond the branch's ideal transformer.
void ReferBranch(struct_Z01& pair, bool keep_own, double own_u, double ref_u, double u_base) {
    if (own_u <= 0) Raise(LangText("tat.error.winding_voltage"));
    const double target = keep_own ? own_u : ref_u;
    const double k = keep_own ? own_u / ref_u : ref_u / own_u;
    ReferZ01(pair, u_base, target);
    pair.Z1.K = k;
    pair.Z0.K = k;
}

// The conversion bytes of these schemes are strict choices: anything but 0
// or 1 is refused rather than read as one of them.
void CheckConversionByte(std::uint8_t byte) {
    if (byte > 1) Raise(LangText("tat.error.mode"));
}

void ReferTATBranches(struct_varTAT& row, const struct_TATCalcData& d) {
    const struct_TAT& tat = row.TAT;
    const int code = GetTATScheme(row);
    const int v = row.V_VSN;
    bool hv = false, mv = false, lv = false;
    GetTATNeutralFlags(row, hv, mv, lv);
    if (IsTwoWindingType(tat)) {
        if (v > 1) Raise(LangText("tat.error.voltage_side"));
        // The single branch is given at LV when its flag is set, else at HV.
        ReferZ01(row.Z_VN, d.U_base, hv ? d.U_n : d.U_v);
        // With 115 / 10.5 kV, K is about 10.95 for the impedance at HV and about 0.091 at LV.
        row.Z_VN.Z1.K = row.Z_VN.Z0.K = hv ? d.U_n / d.U_v : d.U_v / d.U_n;
        return;
    }
    if (code == 11 || code == 13 || code == 30 || code == 31) {
        const double ref_u = WindingVoltage(d, v);
        CheckConversionByte(row.S_VSN);
        CheckConversionByte(row.N_VSN);
        ReferBranch(row.Z_VN, hv, d.U_v, ref_u, d.U_base);
        ReferBranch(row.Z_SN, mv, d.U_s, ref_u, d.U_base);
        ReferBranch(row.Z_NN, lv, d.U_n, ref_u, d.U_base);
        return;
    }
    if (code >= 20 && code <= 23) {
        if (v > 1) Raise(LangText("tat.error.voltage_side"));
        // These schemes have no MV side, so V_VSN 1 means LV here and is mapped to side 2. S_VSN
        // does not enter their flags and is not checked.
        const double ref_u = WindingVoltage(d, v == 0 ? 0 : 2);
        CheckConversionByte(row.N_VSN);
        ReferBranch(row.Z_VN, hv, d.U_v, ref_u, d.U_base);
        ReferBranch(row.Z_NN1, lv, d.U_n, ref_u, d.U_base);
        ReferBranch(row.Z_NN2, lv, d.U_n, ref_u, d.U_base);
        if (tat.n_nn == 3) ReferBranch(row.Z_NN, lv, d.U_n, ref_u, d.U_base);
        return;
    }
    if (code >= 40 && code <= 43) {
        const double ref_u = WindingVoltage(d, v);
        ReferBranch(row.Z_VN, hv, d.U_v, ref_u, d.U_base);
        ReferBranch(row.Z_SN, mv, d.U_s, ref_u, d.U_base);
        ReferBranch(row.Z_Center, lv, d.U_n, ref_u, d.U_base);
        ReferBranch(row.Z_NN1, lv, d.U_n, ref_u, d.U_base);
        ReferBranch(row.Z_NN2, lv, d.U_n, ref_u, d.U_base);
        if (d.n_nn == 3) ReferBranch(row.Z_NN, lv, d.U_n, ref_u, d.U_base);
        // The ideal transformer sits on one side of the split point only.
        auto unit_k = [](struct_Z01& pair) { pair.Z1.K = pair.Z0.K = 1; };
        // Centre and sections were all referred to the same voltage above. At LV's own voltage the
        // ratio stays on the centre; at the reference voltage it stays on the sections. Leaving it
        // on both would apply the ratio twice.
        if (lv) {
            unit_k(row.Z_NN1);
            unit_k(row.Z_NN2);
            if (d.n_nn == 3) unit_k(row.Z_NN);
        } else {
            unit_k(row.Z_Center);
        }
    }
}

}  // namespace

// A set flag means that the side's branch stays at its own voltage; the reference side is never
// flagged. Two-winding types differ: there hv means that the single branch is given at LV.
void GetTATNeutralFlags(const struct_varTAT& row, bool& hv, bool& mv, bool& lv) {
    hv = mv = lv = false;
    const int code = GetTATScheme(row);
    const int v = row.V_VSN;
    const bool s = row.S_VSN == 1, n = row.N_VSN == 1;
    if (IsTwoWindingType(row.TAT)) {
        hv = v == 1;
    } else if (code == 11 || code == 13 || code == 30 || code == 31 || (code >= 40 && code <= 43)) {
        OtherSideFlags(v, s, n, hv, mv, lv);
    } else if (code >= 20 && code <= 23) {
        hv = v == 1 && n;
        lv = v == 0 && n;
    }
}

// Series impedance in Ω from uk in %, pk in kW, U in kV and S in MVA. With 115 kV, 10 MVA, 10.5 %
// and 60 kW, z is 138.86, r is 7.935 and X about 138.64. With use_r false only R is dropped; X is
// still the value reduced by r.
struct_Z ShortCircuitZ(bool use_r, double uk, double pk, double U, double S) {
    if (U <= 0 || S <= 0) Raise(LangText("tat.error.data"));
    if (uk < 0 || pk < 0) Raise(LangText("tat.error.uk_pk"));
    const long double u2 = static_cast<long double>(U) * U;
    const long double z = u2 * uk / (100.0L * S);
    const long double r = u2 * pk / (1000.0L * S * S);
    const long double d = z * z - r * r;
    // The small tolerance lets rounding pass when r equals z, and X becomes 0; a clearly larger r
    // is an error.
    if (d < -1e-10L) Raise(LangText("tat.error.r_over_z"));
    struct_Z out;
    out.X = static_cast<double>(std::sqrt(d > 0 ? d : 0.0L));
    out.R = use_r ? static_cast<double>(r) : 0;
    out.Z = std::hypot(out.X, out.R);
    out.K = 1;
    return out;
}

// Splits pair losses into winding losses. The arguments run HL, HM, ML, and callers must keep that
// order.
TATSplitLosses SplitPairLosses(double P_HL, double P_HM, double P_ML) {
    TATSplitLosses p;
    const bool hl = P_HL > 0, hm = P_HM > 0, ml = P_ML > 0;
    const int given = int(hl) + int(hm) + int(ml);
    auto min2 = [](double a, double b) { return (a >= b || std::isnan(a) || std::isnan(b)) ? b : a; };
    if (given == 0) return p;
    if (given == 1) {
        // A single known pair is shared equally by its two windings; the third winding gets none.
        if (hm) p.P_H = p.P_M = P_HM / 2;
        if (hl) p.P_H = p.P_L = P_HL / 2;
        if (ml) p.P_M = p.P_L = P_ML / 2;
        return p;
    }
    if (given == 3) {
        // Solves the three sums: HL 100, HM 120 and ML 80 give H 70, M 50 and L 30.
        p.P_H = (P_HM + P_HL - P_ML) / 2;
        p.P_M = (P_HM + P_ML - P_HL) / 2;
        p.P_L = (P_HL + P_ML - P_HM) / 2;
        return p;
    }
    // Two given: the third must be exactly zero, a negative or NaN one
    // leaves the losses unsplit.
    if (!hl) {
        if (P_HL != 0) return p;
        // The winding common to both given pairs takes half of the smaller one, so the other two
        // stay positive. HM 100 and ML 60 give M 30, H 70 and L 30.
        p.P_M = min2(P_HM, P_ML) / 2;
        p.P_H = P_HM - p.P_M;
        p.P_L = P_ML - p.P_M;
    } else if (!hm) {
        if (P_HM != 0) return p;
        p.P_L = min2(P_HL, P_ML) / 2;
        p.P_H = P_HL - p.P_L;
        p.P_M = P_ML - p.P_L;
    } else {
        if (P_ML != 0) return p;
        p.P_H = min2(P_HL, P_HM) / 2;
        p.P_M = P_HM - p.P_H;
        p.P_L = P_HL - p.P_H;
    }
    return p;
}

void ClearTATBranches(struct_varTAT& row) {
    ForEachPair(row, [](struct_Z01& pair) { pair = struct_Z01{}; });
    row.Z_reac_calc = 0;
}

// Works on the Z1 values already in the row, so it is meant for a calculated row; without
// calc_09Z1 Z0 is left as it is.
void ApplyTATZ0Ratio(struct_varTAT& row) {
    if (row.calc_09Z1) SetTATZ0FromRatio(row, GetTATZ0Ratio(row));
}

// The ratio scales R and X, with Z and L derived from them; B, G and K are taken over unscaled. At
// 0.9, 1 + j10 becomes 0.9 + j9.
void SetTATZ0FromRatio(struct_varTAT& row, double ratio) {
    ForEachPair(row, [ratio](struct_Z01& pair) {
        pair.Z0 = NormalizeTATZ(ScaleTATZ(pair.Z1, ratio));
        pair.Z0.B = pair.Z1.B;
        pair.Z0.G = pair.Z1.G;
        pair.Z0.K = pair.Z1.K;
    });
}

// The result carries only R, X and Z with K = 1; admittances of the operands are not taken over.
struct_Z AddTATZ(const struct_Z& a, const struct_Z& b) { return BranchZ(a.R + b.R, a.X + b.X); }

struct_Z SubTATZ(const struct_Z& a, const struct_Z& b) { return BranchZ(a.R - b.R, a.X - b.X); }

// L keeps its old value here; NormalizeTATZ brings it in line with X.
struct_Z ScaleTATZ(const struct_Z& z, double f) {
    struct_Z out = z;
    out.R = z.R * f;
    out.X = z.X * f;
    out.Z = std::hypot(out.R, out.X);
    return out;
}

struct_Z NormalizeTATZ(const struct_Z& z) {
    struct_Z out = z;
    out.Z = std::hypot(z.R, z.X);
    // X = 31.416 Ω at 50 Hz gives 0.1 H. The configured frequency must not be zero.
    out.L = z.X / (2 * std::numbers::pi * app::Config().F);
    return out;
}

struct_Z ReferZ(const struct_Z& z, double from, double to) {
    if (from <= 0 || to <= 0) Raise(LangText("tat.error.base"));
    // Impedances change with the square of the voltage ratio and admittances inversely. From 115
    // to 10.5 kV the factor is about 0.00834, so 138.64 Ω becomes about 1.156 Ω.
    const double k = (to / from) * (to / from);
    struct_Z out = z;
    out.R *= k;
    out.X *= k;
    out.Z *= k;
    out.L *= k;
    out.B /= k;
    out.G /= k;
    return out;
}

void CalcTATModel(struct_varTAT& row, struct_TATCalcData& data) {
    std::string text = ValidateTATInput(row.TAT);
    // The tap changer is checked only when the nameplate data pass, so its messages never mix with
    // theirs.
    if (text.empty()) text = ValidateTATTapChanger(row);
    if (!text.empty()) throw base::EArgumentException(text);
    // Comes after the checks, so refused input leaves the previous results in the row. A fault
    // raised in a later step leaves the branches cleared or partly filled.
    ClearTATBranches(row);
    LoadTATCalcData(row, data);
    ApplyTapPosition(row, data);
    CalcTATBranches(row, data);
    CalcTATZeroSequence(row, data);
    CalcMagnetizingBranch(row, data);
    ReferTATBranches(row, data);
    // Last, because some steps set only R and X; Z and L are derived here from the referred
    // values.
    ForEachPair(row, [](struct_Z01& pair) {
        pair.Z1 = NormalizeTATZ(pair.Z1);
        pair.Z0 = NormalizeTATZ(pair.Z0);
    });
}

}  // namespace korv::model
