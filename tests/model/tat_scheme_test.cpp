// Equivalent star scheme of transformer rows. Reference impedances come from
// tests/model/ref/tat_reference.py (run it to see every value used here).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "base/errors.h"
#include "equipment_test_util.h"
#include "model/tat_model.h"
#include "model/tat_scheme.h"

namespace korv::model {
namespace {

using test::EquipmentTest;
using test::TwoWindingRow;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void ExpectZ(const struct_Z& z, double r, double x, double tol = 1e-6) {
    EXPECT_NEAR(z.R, r, tol);
    EXPECT_NEAR(z.X, x, tol);
}

std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no exception)";
}

using TATShortCircuit = EquipmentTest;

TEST_F(TATShortCircuit, ImpedanceFromTestData) {
    // Z = 115²·10.5/(100·40) = 34.715625 Ω, R = 115²·170/(1000·40²) = 1.405156 Ω,
    // X = √(Z² − R²) = 34.687176 Ω.
    struct_Z z = ShortCircuitZ(true, 10.5, 170, 115, 40);
    ExpectZ(z, 1.405156, 34.687176);
    EXPECT_NEAR(z.Z, 34.715625, 1e-6);
    EXPECT_EQ(z.K, 1);
    z = ShortCircuitZ(false, 10.5, 170, 115, 40);  // R left out, X still from the test data
    ExpectZ(z, 0, 34.687176);
    EXPECT_NEAR(z.Z, 34.687176, 1e-6);
    // pk = 10·uk·S makes R = Z = 100 Ω at 100 kV, 10 MVA: X = 0.
    z = ShortCircuitZ(true, 10, 1000, 100, 10);
    ExpectZ(z, 100, 0, 1e-9);

    EXPECT_EQ(MessageOf([] { ShortCircuitZ(true, 0.1, 170, 115, 40); }),
              "Resistance R exceeds the magnitude of Z.");
    EXPECT_EQ(MessageOf([] { ShortCircuitZ(true, 10.5, 170, 0, 40); }),
              "Check the transformer voltage and rated power.");
    EXPECT_EQ(MessageOf([] { ShortCircuitZ(true, 10.5, 170, 115, -1); }),
              "Check the transformer voltage and rated power.");
    EXPECT_EQ(MessageOf([] { ShortCircuitZ(true, -1, 170, 115, 40); }),
              "Check the short-circuit test voltage and losses.");
    EXPECT_EQ(MessageOf([] { ShortCircuitZ(true, 10.5, -1, 115, 40); }),
              "Check the short-circuit test voltage and losses.");
}

TEST(TATSplitLosses, Table) {
    struct Case {
        double hl, hm, ml, h, m, l;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},
        {0, 100, 0, 50, 50, 0},        // only HV-MV
        {200, 0, 0, 100, 0, 100},      // only HV-LV
        {0, 0, 80, 0, 40, 40},         // only MV-LV
        {0, 100, 60, 70, 30, 30},      // P_HL = 0: P_M = min/2
        {200, 0, 60, 170, 30, 30},     // P_HM = 0: P_L = min/2
        {200, 100, 0, 50, 50, 150},    // P_ML = 0: P_H = min/2
        {-5, 100, 60, 0, 0, 0},        // two given, the third negative
        {kNaN, 100, 60, 0, 0, 0},      // or NaN
        {200, 100, 60, 120, -20, 80},  // all three
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hl << " " << c.hm << " " << c.ml);
        TATSplitLosses p = SplitPairLosses(c.hl, c.hm, c.ml);
        EXPECT_DOUBLE_EQ(p.P_H, c.h);
        EXPECT_DOUBLE_EQ(p.P_M, c.m);
        EXPECT_DOUBLE_EQ(p.P_L, c.l);
    }
}

using TATScheme = EquipmentTest;

void ExpectNormalized(const struct_varTAT& row, double f) {
    const double w = 2 * std::numbers::pi * f;
    for (const struct_Z01* p : {&row.Z_VN, &row.Z_SN, &row.Z_NN, &row.Z_NN1, &row.Z_NN2, &row.Z_F,
                                &row.Z_Center}) {
        for (const struct_Z* z : {&p->Z1, &p->Z0}) {
            EXPECT_NEAR(z->Z, std::hypot(z->R, z->X), 1e-9);
            EXPECT_NEAR(z->L, z->X / w, 1e-12);
        }
    }
}

TEST_F(TATScheme, TwoWinding) {
    struct_varTAT row = TwoWindingRow();
    row.TAT.pxx = 30;
    row.TAT.ixx = 0.5;
    row.Z_reac_calc = 7;
    row.Z_F.Z1.R = 3;  // not computed: cleared
    struct_TATCalcData d;
    CalcTATModel(row, d);
    ExpectZ(row.Z_VN.Z1, 1.405156, 34.687176);
    ExpectZ(row.Z_VN.Z0, 1.405156, 34.687176);  // ratio 1
    EXPECT_DOUBLE_EQ(row.Z_VN.Z1.K, 115.0 / 11);
    EXPECT_DOUBLE_EQ(row.Z_VN.Z0.K, 115.0 / 11);
    // G = 30/(1000·115²), B = −√(Y² − G²) with Y = 0.5·40/(100·115²).
    EXPECT_NEAR(row.Z_VN.Z1.G, 2.268431001890e-06, 1e-17);
    EXPECT_NEAR(row.Z_VN.Z1.B, -1.495177310645e-05, 1e-16);
    EXPECT_EQ(row.Z_F, struct_Z01{});
    EXPECT_EQ(row.Z_reac_calc, 0);
    EXPECT_EQ(d.U_base, 115);
    EXPECT_EQ(d.Zero.Status, zmLegacy);
    ExpectNormalized(row, 50);
    EXPECT_NEAR(row.Z_VN.Z1.L, 34.687175657 / (100 * std::numbers::pi), 1e-9);

    // Referred to LV: × (11/115)², K = 11/115; the admittances ÷ (11/115)².
    row = TwoWindingRow();
    row.TAT.pxx = 30;
    row.V_VSN = 1;
    CalcTATModel(row, d);
    ExpectZ(row.Z_VN.Z1, 0.012856250, 0.317364707, 1e-9);
    EXPECT_DOUBLE_EQ(row.Z_VN.Z1.K, 11.0 / 115);
    EXPECT_NEAR(row.Z_VN.Z1.G, 2.268431001890e-06 * (115.0 / 11) * (115.0 / 11), 1e-15);
    EXPECT_NEAR(row.Z_VN.Z1.L, 1.010203238701e-03, 1e-12);

    row.V_VSN = 2;
    EXPECT_EQ(MessageOf([&] { CalcTATModel(row, d); }), "Check the voltage reference side.");
}

TEST_F(TATScheme, TapPositionSetsTheBase) {
    // 115 kV − 10 × 1.5 % = 97.75 kV with uk 10.0 % at the first tap:
    // Z1 = 1.015225391 + j23.866072960 Ω at 97.75 kV, K = 97.75/11.
    struct_varTAT row = TwoWindingRow();
    row.RPN = 0;
    row.calc_N = true;
    row.TAT.RPN_N_Minus = 10;
    row.TAT.RPN_N_Plus = 10;
    row.TAT.RPN_Step_Minus = 1.5;
    row.TAT.uk_vn_First = 10.0;
    row.RPN_i = 1;
    struct_TATCalcData d;
    CalcTATModel(row, d);
    EXPECT_DOUBLE_EQ(d.U_base, 97.75);
    ExpectZ(row.Z_VN.Z1, 1.015225391, 23.866072960);
    EXPECT_DOUBLE_EQ(row.Z_VN.Z1.K, 97.75 / 11);
}

TEST_F(TATScheme, InductanceUsesTheSettingsFrequency) {
    app::SetFrequency(app::Config(), 60);
    struct_varTAT row = TwoWindingRow();
    row.V_VSN = 1;
    struct_TATCalcData d;
    CalcTATModel(row, d);
    EXPECT_NEAR(row.Z_VN.Z1.L, 8.418360322509e-04, 1e-12);  // X / (2π·60)
    ExpectNormalized(row, 60);
}

TEST_F(TATScheme, MagnetizingEdges) {
    struct_varTAT row = TwoWindingRow();
    row.TAT.pxx = -3;     // counts as 0
    row.TAT.ixx = 1e-12;  // Y below G: no susceptance
    struct_TATCalcData d;
    CalcTATModel(row, d);
    EXPECT_EQ(row.Z_VN.Z1.G, 0);
    EXPECT_LT(row.Z_VN.Z1.B, 0);  // G = 0, so any Y > 0 gives B = −Y
    row.TAT.pxx = 30;
    CalcTATModel(row, d);
    EXPECT_GT(row.Z_VN.Z1.G, 0);
    EXPECT_EQ(row.Z_VN.Z1.B, 0);
}

TEST_F(TATScheme, ThreeWinding) {
    struct_varTAT row = test::ThreeWindingRow();
    row.calc_09Z1 = true;  // S = 40 MVA: ratio 0.9
    struct_TATCalcData d;
    CalcTATModel(row, d);
    ExpectZ(d.Zk_vs, 0.826562500, 34.705783575);
    ExpectZ(d.Zk_vn, 1.653125000, 57.835754107);
    ExpectZ(d.Zk_sn, 0.826562500, 21.474723684);
    ExpectZ(row.Z_VN.Z1, 0.826562500, 35.533406999);
    ExpectZ(row.Z_SN.Z1, 0.000000000, -0.827623424);  // a star branch may be negative
    ExpectZ(row.Z_NN.Z1, 0.826562500, 22.302347108);
    ExpectZ(row.Z_NN.Z0, 0.9 * 0.826562500, 0.9 * 22.302347108);
    // All at 115 kV; K = reference voltage / own voltage.
    EXPECT_DOUBLE_EQ(row.Z_VN.Z1.K, 1);
    EXPECT_DOUBLE_EQ(row.Z_SN.Z1.K, 115 / 38.5);
    EXPECT_DOUBLE_EQ(row.Z_NN.Z0.K, 115.0 / 11);
    ExpectNormalized(row, 50);

    row = test::ThreeWindingRow();
    row.S_VSN = 1;  // MV branch kept at 38.5 kV
    CalcTATModel(row, d);
    const double k = (38.5 / 115) * (38.5 / 115);
    ExpectZ(row.Z_SN.Z1, 0, -0.827623424 * k);
    EXPECT_DOUBLE_EQ(row.Z_SN.Z1.K, 38.5 / 115);
    ExpectZ(row.Z_VN.Z1, 0.826562500, 35.533406999);

    row.V_VSN = 2;  // reference LV: HV takes S_VSN, MV takes N_VSN
    row.S_VSN = 0;
    row.N_VSN = 1;
    CalcTATModel(row, d);
    const double kh = (11 / 115.0) * (11 / 115.0);
    ExpectZ(row.Z_VN.Z1, 0.826562500 * kh, 35.533406999 * kh);
    EXPECT_DOUBLE_EQ(row.Z_VN.Z1.K, 11 / 115.0);
    ExpectZ(row.Z_SN.Z1, 0, -0.827623424 * k);
    EXPECT_DOUBLE_EQ(row.Z_SN.Z1.K, 38.5 / 11);
    ExpectZ(row.Z_NN.Z1, 0.826562500 * kh, 22.302347108 * kh);
    EXPECT_DOUBLE_EQ(row.Z_NN.Z1.K, 1);

    row.S_VSN = 2;
    EXPECT_EQ(MessageOf([&] { CalcTATModel(row, d); }), "Invalid parameter conversion mode.");
}

TEST_F(TATScheme, SplitLV) {
    struct_varTAT row = test::SplitRow();  // kr 0 -> 3.5
    struct_TATCalcData d;
    CalcTATModel(row, d);
    ExpectZ(row.Z_VN.Z1, 0.642812500, 3.967058842);
    ExpectZ(row.Z_NN1.Z1, 1.285625000, 55.538823783);
    ExpectZ(row.Z_NN2.Z1, 1.285625000, 55.538823783);
    EXPECT_EQ(row.Z_NN, struct_Z01{});  // two sections
    EXPECT_DOUBLE_EQ(row.Z_NN1.Z1.K, 110 / 10.5);
    ExpectNormalized(row, 50);

    row.TAT.n_nn = 3;  // kr 6: Xs = 6·31.736470733, A.X = Z_HL.X − Xs/6
    CalcTATModel(row, d);
    ExpectZ(row.Z_VN.Z1, 1.285625 / 2, 31.736470733 - 6 * 31.736470733 / 2 / 3);
    ExpectZ(row.Z_NN.Z1, 3 * 1.285625 / 2, 3 * 31.736470733);
}

TEST_F(TATScheme, SplitLVAutotransformer) {
    struct_varTAT row = test::SplitAutoRow();
    struct_TATCalcData d;
    CalcTATModel(row, d);
    ExpectZ(row.Z_VN.Z1, 0.490912000, 59.243014615);
    ExpectZ(row.Z_SN.Z1, 0.490912000, -12.701369547);
    ExpectZ(row.Z_Center.Z1, 0, -35.438093706);
    ExpectZ(row.Z_NN1.Z1, 0, 333.268892719);
    ExpectZ(row.Z_NN2.Z1, 0, 333.268892719);
    EXPECT_EQ(row.Z_NN, struct_Z01{});
    // LV branches referred to HV (flag 0): the centre branch carries the ratio 1.
    EXPECT_DOUBLE_EQ(row.Z_Center.Z1.K, 1);
    EXPECT_DOUBLE_EQ(row.Z_NN1.Z1.K, 230.0 / 11);

    row.N_VSN = 1;  // LV kept at 11 kV: the sections carry 1 instead
    row.S_VSN = 2;  // treated as 0 for these schemes
    CalcTATModel(row, d);
    EXPECT_DOUBLE_EQ(row.Z_NN1.Z1.K, 1);
    EXPECT_DOUBLE_EQ(row.Z_Center.Z1.K, 11.0 / 230);
    EXPECT_DOUBLE_EQ(row.Z_SN.Z1.K, 230.0 / 121);
}

TEST_F(TATScheme, SplitLVAutotransformerWithSectionTestData) {
    // Three sections with uk LV1-LV2 20 %, Pk 50 kW at Snn/3; LV kept at
    // 11 kV. Q and A from tests/model/ref/tat_reference.py.
    struct_varTAT row = test::SplitAutoRow();
    row.TAT.n_nn = 3;
    row.TAT.uk_n1n2 = 20;
    row.TAT.pk_n1n2 = 50;
    row.N_VSN = 1;
    struct_TATCalcData d;
    CalcTATModel(row, d);
    for (const struct_Z01* section : {&row.Z_NN1, &row.Z_NN2, &row.Z_NN}) {
        ExpectZ(section->Z1, 0.006859410, 0.576149645, 1e-9);
        EXPECT_EQ(section->Z1.K, 1);
    }
    ExpectZ(row.Z_Center.Z1, -0.002286470, 0.108040074, 1e-9);
    EXPECT_DOUBLE_EQ(row.Z_Center.Z1.K, 11.0 / 230);
}

TEST_F(TATScheme, SinglePhaseBankAtATap) {
    // Three single-phase units 500/√3 / 15.75 kV, 133 MVA each, at position 5
    // of ±8 × 1.5 % on HV (offset −4); three-unit uk mean of the tapped
    // values, Pk, Pxx summed, Ixx averaged (tests/model/ref/tat_reference.py).
    struct_varTAT row = TwoWindingRow();
    row.TAT.N_Phase = 1;
    row.TAT.U_v = 500 / std::sqrt(3.0);
    row.TAT.U_n = 15.75;
    row.TAT.S = 133;
    row.TAT.uk_vn = 13;
    row.TAT.uk_vn_First = 12;
    row.TAT.uk_vn_Last = 14;
    row.TAT.pk_vn = 280;
    row.TAT.pxx = 100;
    row.TAT.ixx = 0.3;
    row.TAT.RPN_N_Minus = 8;
    row.TAT.RPN_N_Plus = 8;
    row.TAT.RPN_Step_Minus = 1.5;
    row.TAT.RPN_Step_Plus = 1.5;
    row.Uk_vn_b = 13.2;
    row.Uk_vn_b_First = 12.2;
    row.Uk_vn_c = 12.8;
    row.Uk_vn_c_Last = 13.6;  // last tap: not used below the nominal tap
    row.Pk_vn_b = 290;
    row.Pk_vn_c = 270;
    row.Pxx_B = 110;
    row.Pxx_c = 90;
    row.Ixx_B = 0.4;
    row.Ixx_c = 0.2;
    row.RPN = 0;
    row.calc_N = true;
    row.RPN_i = 5;
    struct_TATCalcData d;
    CalcTATModel(row, d);
    EXPECT_NEAR(d.U_base, 271.354626519, 1e-9);
    EXPECT_NEAR(d.uk_vn, 12.666666667, 1e-9);
    ExpectZ(row.Z_VN.Z1, 0.388515148, 23.372432495, 1e-9);
    EXPECT_NEAR(row.Z_VN.Z1.K, 17.228865176, 1e-9);
    EXPECT_NEAR(row.Z_VN.Z1.G, 4.074241738343e-06, 1e-17);
    EXPECT_NEAR(row.Z_VN.Z1.B, -1.573738829736e-05, 1e-17);
}

TEST_F(TATScheme, ValidationFailureLeavesTheRow) {
    struct_varTAT row = TwoWindingRow();
    row.TAT.uk_vn = 0;
    row.U_V_R = -1;
    row.Z_VN.Z1.R = 42;
    const struct_varTAT before = row;
    struct_TATCalcData d;
    try {
        CalcTATModel(row, d);
        ADD_FAILURE() << "no exception";
    } catch (const base::EArgumentException& e) {
        // The catalog check fails, so the tap-changer check is not run.
        EXPECT_EQ(std::string(e.what()), "• Enter a positive short-circuit voltage for HV–LV, %.");
    }
    EXPECT_EQ(row, before);
}

TEST_F(TATScheme, LegacyNeutralAndRatioHelpers) {
    struct_varTAT row = TwoWindingRow();
    row.NeutralFormat = 0;
    row.Z_reac = 5;
    struct_TATCalcData d;
    CalcTATModel(row, d);
    EXPECT_EQ(d.Zero.Status, zmLegacyUnassigned);

    row.calc_09Z1 = true;
    row.Kz0Override = 3;
    ApplyTATZ0Ratio(row);
    ExpectZ(row.Z_VN.Z0, 3 * row.Z_VN.Z1.R, 3 * row.Z_VN.Z1.X, 1e-9);
    EXPECT_EQ(row.Z_VN.Z0.K, row.Z_VN.Z1.K);
    EXPECT_EQ(row.Z_VN.Z0.B, row.Z_VN.Z1.B);
}

// Rows of the referring table: the fixture rows of tests/model/ref and
// their single-phase and three-section forms.
struct_varTAT RowOfScheme(int code) {
    struct_varTAT row;
    switch (code / 10) {
        case 1: row = code % 2 ? test::ThreeWindingRow() : TwoWindingRow(); break;
        case 2: row = test::SplitRow(); break;
        case 3: row = test::AutoRow(); break;
        case 4: row = test::SplitAutoRow(); break;
        default: row = TwoWindingRow(); row.TAT.T_Type = 9; break;
    }
    if (code == 12 || code == 13 || code == 22 || code == 23 || code == 31 || code == 42 || code == 43)
        row.TAT.N_Phase = 1;
    if (code == 21 || code == 23 || code == 41 || code == 43) row.TAT.n_nn = 3;
    return row;
}

TEST(TATNeutralFlags, BySchemeAndConversionBytes) {
    // Worked out from the referring rules: the reference side V_VSN is
    // never set; the other two sides take S_VSN, N_VSN in the order HV, MV,
    // LV; split LV uses N_VSN alone; only a byte equal to 1 sets a flag.
    struct Case {
        int code, v, s, n;
        bool hv, mv, lv;
    } cases[] = {
        {10, 0, 1, 1, false, false, false}, {10, 1, 0, 0, true, false, false},
        {10, 2, 1, 1, false, false, false}, {12, 1, 0, 0, true, false, false},
        {11, 0, 0, 0, false, false, false}, {11, 0, 1, 0, false, true, false},
        {11, 0, 0, 1, false, false, true},  {11, 1, 1, 1, true, false, true},
        {11, 2, 1, 0, true, false, false},  {11, 2, 0, 1, false, true, false},
        {11, 0, 2, 1, false, false, true},  {11, 3, 1, 1, false, false, false},
        {13, 1, 0, 1, false, false, true},  {30, 1, 1, 0, true, false, false},
        {31, 2, 1, 1, true, true, false},   {20, 0, 0, 1, false, false, true},
        {20, 1, 0, 1, true, false, false},  {20, 0, 0, 0, false, false, false},
        {20, 1, 1, 0, false, false, false}, {20, 0, 0, 2, false, false, false},
        {20, 2, 0, 1, false, false, false}, {21, 0, 1, 1, false, false, true},
        {23, 1, 0, 1, true, false, false},  {40, 0, 1, 1, false, true, true},
        {40, 1, 1, 1, true, false, true},   {40, 2, 1, 1, true, true, false},
        {40, 0, 2, 1, false, false, true},  {40, 0, 1, 7, false, true, false},
        {41, 1, 0, 1, false, false, true},  {43, 2, 1, 0, true, false, false},
        {-1, 1, 1, 1, false, false, false},
    };
    for (const Case& c : cases) {
        struct_varTAT row = RowOfScheme(c.code);
        ASSERT_EQ(GetTATScheme(row), c.code);
        row.V_VSN = static_cast<std::uint8_t>(c.v);
        row.S_VSN = static_cast<std::uint8_t>(c.s);
        row.N_VSN = static_cast<std::uint8_t>(c.n);
        bool hv = !c.hv, mv = !c.mv, lv = !c.lv;
        GetTATNeutralFlags(row, hv, mv, lv);
        EXPECT_EQ(hv, c.hv) << c.code << " " << c.v << c.s << c.n;
        EXPECT_EQ(mv, c.mv) << c.code << " " << c.v << c.s << c.n;
        EXPECT_EQ(lv, c.lv) << c.code << " " << c.v << c.s << c.n;
    }
}

TEST_F(TATScheme, ReferringFollowsTheNeutralFlags) {
    // K of a branch: own voltage / reference voltage when its flag is set,
    // reference / own when clear. Voltages from the fixture nameplates:
    // 115/38.5/11 (11), 110/10.5 (20, 21), 230/121/11 (40).
    struct Case {
        int code, v, s, n;
        double k_hv, k_mv, k_lv;  // 0: branch not checked
    } cases[] = {
        {11, 0, 1, 1, 1, 38.5 / 115, 11 / 115.0},
        {11, 1, 1, 0, 115 / 38.5, 1, 38.5 / 11},
        {11, 2, 0, 0, 11 / 115.0, 11 / 38.5, 1},
        {20, 0, 0, 1, 1, 0, 10.5 / 110},
        {20, 1, 0, 1, 110 / 10.5, 0, 1},
        {20, 1, 0, 0, 10.5 / 110, 0, 1},
        {21, 0, 0, 0, 1, 0, 110 / 10.5},
        {40, 0, 1, 0, 1, 121 / 230.0, 230 / 11.0},
        {40, 1, 2, 1, 121 / 230.0, 1, 1},
    };
    for (const Case& c : cases) {
        struct_varTAT row = RowOfScheme(c.code);
        row.V_VSN = static_cast<std::uint8_t>(c.v);
        row.S_VSN = static_cast<std::uint8_t>(c.s);
        row.N_VSN = static_cast<std::uint8_t>(c.n);
        struct_TATCalcData d;
        CalcTATModel(row, d);
        const std::string what = std::to_string(c.code) + " " + std::to_string(c.v) + std::to_string(c.s) +
                                 std::to_string(c.n);
        EXPECT_DOUBLE_EQ(row.Z_VN.Z1.K, c.k_hv) << what;
        if (c.k_mv > 0) {
            EXPECT_DOUBLE_EQ(row.Z_SN.Z1.K, c.k_mv) << what;
        }
        // The LV side: the sections of a split winding (for 40 the side
        // beyond the split point carries 1 when LV keeps its own voltage).
        const struct_Z01& lv = c.code == 11 ? row.Z_NN : row.Z_NN1;
        EXPECT_DOUBLE_EQ(lv.Z1.K, c.k_lv) << what;
        EXPECT_DOUBLE_EQ(lv.Z0.K, c.k_lv) << what;
    }

    // Bytes other than 0 and 1 are refused where they choose a side, and
    // read as 0 by the split-LV autotransformer (case 40 above).
    for (int code : {11, 30, 20}) {
        struct_varTAT row = RowOfScheme(code);
        row.N_VSN = 2;
        struct_TATCalcData d;
        EXPECT_EQ(MessageOf([&] { CalcTATModel(row, d); }), "Invalid parameter conversion mode.") << code;
    }
}

}  // namespace
}  // namespace korv::model
