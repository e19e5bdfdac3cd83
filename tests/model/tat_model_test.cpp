// Transformer row model: scheme codes, captions, the Z0/Z1 ratio, the two
// input checks and the working data with the tap position applied. Expected
// texts are the English texts of the language table; expected numbers are
// worked out by hand in the comments.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/errors.h"
#include "equipment_test_util.h"
#include "model/tat_model.h"

namespace korv::model {
namespace {

using test::EquipmentTest;
using test::TwoWindingRow;

// Pins how a transformer row is classified, captioned, checked and turned into working data. The
// larger tests loop over case tables under SCOPED_TRACE, so that a failure names its case, while
// the rows come from fixture helpers and are altered field by field. The two input checks return
// message text, empty when the data pass, whereas loading the working data reports a fault by
// throwing base::Exception. In the tap tests LoadTATCalcData has to run first, because
// ApplyTapPosition then adjusts the voltage and uk held in the same struct_TATCalcData.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// For types 0, 2 and 3 the last digit is built up: one phase adds 2, a third winding or third
// section adds 1, so type 2 with one phase and three sections gives 20 + 2 + 1 = 23. Type 1 varies
// with the phase count alone. A combination without a scheme gives -1.
TEST(TATWindingCode, Table) {
    struct Case {
        int type, phase, windings, sections, code;
    } cases[] = {
        {0, 3, 2, 0, 10}, {0, 3, 3, 0, 11}, {0, 1, 2, 0, 12}, {0, 1, 3, 0, 13},
        {0, 3, 4, 0, -1}, {0, 3, 1, 0, -1},
        {1, 3, 2, 7, 30},  // windings and sections not looked at
        {1, 1, 3, 0, 31},
        {2, 3, 2, 2, 20}, {2, 3, 2, 3, 21}, {2, 1, 2, 2, 22}, {2, 1, 2, 3, 23}, {2, 3, 2, 4, -1},
        {3, 3, 3, 2, 40}, {3, 3, 3, 3, 41}, {3, 1, 3, 2, 42}, {3, 1, 3, 3, 43}, {3, 3, 3, 1, -1},
        {4, 3, 2, 2, -1}, {-1, 3, 2, 2, -1}, {0, 2, 2, 0, -1}, {1, 0, 3, 0, -1},
    };
    for (const Case& c : cases) {
        // The table has no name column, so the four inputs label the case, for instance 2/1/2/3
        // for code 23.
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.phase << "/" << c.windings << "/"
                                        << c.sections);
        EXPECT_EQ(TATWindingCode(c.type, c.phase, c.windings, c.sections), c.code);
    }
}

using TATCaptions = EquipmentTest;

// Types 4 and -1 lie just outside the valid range 0 to 3. The caption then falls back to a text,
// the kind name to an empty string. Kind names are Russian even where the captions are English.
TEST_F(TATCaptions, TypeAndKindNames) {
    EXPECT_EQ(TATTypeCaption(0), "T");
    EXPECT_EQ(TATTypeCaption(2), "T, split LV");
    EXPECT_EQ(TATTypeCaption(3), "AT, split LV");
    EXPECT_EQ(TATTypeCaption(4), "Type unspecified");
    EXPECT_EQ(TATTypeCaption(-1), "Type unspecified");
    EXPECT_EQ(TATKindName(1), "Автотрансформатор");
    EXPECT_EQ(TATKindName(3), "АТ с расщ. обм. НН");
    EXPECT_EQ(TATKindName(4), "");
    EXPECT_EQ(TATKindName(-1), "");
}

TEST_F(TATCaptions, Z0Ratio) {
    EXPECT_EQ(DefaultZ0Ratio(9.99), 0.86);
    EXPECT_EQ(DefaultZ0Ratio(10), 0.9);
    // A bare S < 10 test would return 0.86 for a zero rating, so zero has to be sorted out
    // separately. NaN fails every ordered comparison and must end at 0.9 as well.
    EXPECT_EQ(DefaultZ0Ratio(0), 0.9);
    EXPECT_EQ(DefaultZ0Ratio(kNaN), 0.9);

    // The flag selects the decimal comma. A ratio of 1 is written without any factor.
    EXPECT_EQ(FormatZ0Ratio(false, 1), "Z₁");
    EXPECT_EQ(FormatZ0Ratio(true, 0.86), "0,86·Z₁");
    EXPECT_EQ(FormatZ0Ratio(false, 0.86), "0.86·Z₁");

    struct_varTAT row = TwoWindingRow();  // S = 40 MVA
    EXPECT_EQ(GetTATZ0Ratio(row), 1);     // option off
    EXPECT_EQ(TATZ0RatioCaption(row, false), "Z₁");
    row.Kz0Override = 0.7;
    EXPECT_EQ(GetTATZ0Ratio(row), 1);  // the manual ratio needs the option too
    row.calc_09Z1 = true;
    EXPECT_EQ(GetTATZ0Ratio(row), 0.7);
    EXPECT_EQ(TATZ0RatioCaption(row, true), "0,7·Z₁ (вручную)");
    row.Kz0Override = 1;
    // A manual 1 keeps its factor, unlike the bare Z₁ above, which leaves it distinguishable from
    // the option being off.
    EXPECT_EQ(TATZ0RatioCaption(row, false), "1·Z₁ (manual)");
    // Each of these counts as no manual ratio: the getter answers 0 and the ratio falls back to
    // the one for 40 MVA. Testing only for > 0 would let infinity through.
    for (double bad : {0.0, -2.0, kNaN, std::numeric_limits<double>::infinity()}) {
        row.Kz0Override = bad;
        EXPECT_EQ(GetTATManualZ0Ratio(row), 0);
        EXPECT_EQ(GetTATZ0Ratio(row), 0.9);
    }
    // The override still holds infinity from the loop, so the caption must name the rating as the
    // source.
    EXPECT_EQ(TATZ0RatioCaption(row, false), "0.9·Z₁ (by rating)");
    EXPECT_EQ(TATZ0RatioCaption(row, true), "0,9·Z₁ (по мощности)");
}

using TATValidation = EquipmentTest;

// The text is compared exactly: one bulleted line per fault, joined by a newline with none at the
// end, and an empty string when the record passes.
TEST_F(TATValidation, CatalogTable) {
    const std::string type = "• Check the equipment type and the numbers of phases, windings and LV sections.";
    struct Case {
        const char* name;
        // Held by value, so a block may go on changing its local t after push_back without
        // disturbing the cases already stored.
        struct_TAT tat;
        std::string expected;
    };
    std::vector<Case> cases;
    cases.push_back({"usable two-winding", TwoWindingRow().TAT, ""});
    cases.push_back({"usable three-winding", test::ThreeWindingRow().TAT, ""});
    cases.push_back({"usable autotransformer", test::AutoRow().TAT, ""});
    {
        struct_TAT t;  // an empty record: every line, in order, with bullets
        cases.push_back({"empty record", t,
                         type + "\n• Enter a positive value for “Rated HV power, MVA”."
                                "\n• Enter a positive value for “Rated HV voltage, kV”."
                                "\n• Enter a positive value for “Rated LV voltage, kV”."
                                "\n• Enter a positive short-circuit voltage for HV–LV, %."});
    }
    {
        struct_TAT t = test::AutoRow().TAT;  // code 30, but an AT needs three windings
        t.N_Windings = 2;
        cases.push_back({"AT with two windings", t, type});
    }
    {
        // LV sections are counted in n_nn, not in N_Windings, so three windings are refused
        // although the rest of the record is usable.
        struct_TAT t = test::SplitRow().TAT;
        t.N_Windings = 3;
        cases.push_back({"split T with three windings", t, type});
    }
    {
        // The order of lines is fixed by the check, not by the fields: the voltage comes first,
        // then the pairs from HV–MV to MV–LV.
        struct_TAT t = test::ThreeWindingRow().TAT;
        t.U_s = 0;
        t.uk_sn = kNaN;
        t.pk_vs = -1;
        cases.push_back({"three-winding MV faults", t,
                         "• Enter a positive value for “Rated MV voltage, kV”."
                         "\n• Short-circuit losses for HV–MV must be nonnegative."
                         "\n• Enter a positive short-circuit voltage for MV–LV, %."});
    }
    {
        struct_TAT t = TwoWindingRow().TAT;
        // The limit is where R from the losses equals Z from uk: U²·pk/(1000·S²) = U²·uk/(100·S)
        // gives pk = 10·uk·S, here 10 · 10 · 40 = 4000. Beyond it X = √(Z² − R²) has no real
        // value.
        t.uk_vn = 10;
        t.S = 40;
        t.pk_vn = 4000;  // 10·uk·S exactly
        cases.push_back({"pk at the limit", t, ""});
        t.pk_vn = 4000 + 1e-8;  // within the 1e-8 tolerance
        cases.push_back({"pk above by 1e-8", t, ""});
        // Doubles near 4000 are about 4.5e-13 apart, so an excess this small survives the
        // addition.
        t.pk_vn = 4000 + 2e-8;
        cases.push_back({"pk above by 2e-8", t,
                         "• Short-circuit losses for HV–LV are too high for the specified voltage "
                         "and rated power."});
        t.pk_vn = -1;
        cases.push_back({"pk negative", t, "• Short-circuit losses for HV–LV must be nonnegative."});
        t.pk_vn = 5000;
        t.uk_vn = -1;  // no losses check against a negative uk
        cases.push_back({"uk negative", t, "• Enter a positive short-circuit voltage for HV–LV, %."});
    }
    {
        struct_TAT t = test::SplitRow().TAT;
        t.uk_sn = 0;  // LV1-LV2 uk is optional for a split transformer
        cases.push_back({"split T without uk LV1-LV2", t, ""});
        // Optional means that 0 stands for not given; a negative value is still a fault. The same
        // field is reported as MV–LV for a three-winding record and as LV1–LV2 here.
        t.uk_sn = -1;
        cases.push_back({"split T negative uk LV1-LV2", t,
                         "• Enter a positive short-circuit voltage for LV1–LV2, %."});
    }
    {
        struct_TAT t = test::SplitAutoRow().TAT;  // code 40, Snn 63, two sections
        t.uk_n1n2 = 0;
        // Without uk there is no limit to compare with, so even losses this large pass.
        t.pk_n1n2 = 1e9;
        cases.push_back({"split AT without uk LV1-LV2", t, ""});
        t.uk_n1n2 = 5;
        t.pk_n1n2 = 1575;  // 10 · 5 · 63/2
        cases.push_back({"split AT at the limit of Snn/n", t, ""});
        t.pk_n1n2 = 1576;
        cases.push_back({"split AT above the limit of Snn/n", t,
                         "• Short-circuit losses for LV1–LV2 are too high for the specified "
                         "voltage and rated power."});
        // pk_n1n2 is still 1576, but only the power is reported, because no losses limit can be
        // formed without Snn.
        t.Snn = 0;
        cases.push_back({"split AT without LV power", t,
                         "• Enter a positive value for “Rated LV power, MVA”."});
        t.N_Phase = 1;  // code 42: never checked
        cases.push_back({"single-phase split AT", t, ""});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValidateTATInput(c.tat), c.expected);
    }
}

// Besides the tap data this check covers the operating voltages and, for a single-phase group, the
// uk of phases B and C. Phase A uses the values in the TAT record itself.
TEST_F(TATValidation, OperatingVoltagesAndPhaseData) {
    struct_varTAT row = TwoWindingRow();
    EXPECT_EQ(ValidateTATTapChanger(row), "");  // 0 means the rated voltage
    row.U_V_R = -1;
    row.U_S_R = -1;  // no MV winding: not looked at
    row.U_N_R = kNaN;
    EXPECT_EQ(ValidateTATTapChanger(row),
              "• Enter a positive operating voltage for HV, or leave 0 to use the rated voltage."
              "\n• Enter a positive operating voltage for LV, or leave 0 to use the rated voltage.");

    struct_varTAT three = test::ThreeWindingRow();
    three.U_S_R = -1;
    three.TAT.N_Phase = 1;  // code 13: phase data of all three pairs
    three.Uk_vn_b = 17.5;
    three.Uk_vn_c = 17.5;
    three.Uk_vs_b = 10.5;
    // Zero is a valid default for an operating voltage but a fault for a phase uk, since the
    // working data average the three units.
    three.Uk_vs_c = 0;
    three.Uk_sn_b = kNaN;
    three.Uk_sn_c = 6.5;
    EXPECT_EQ(ValidateTATTapChanger(three),
              "• Enter a positive operating voltage for MV, or leave 0 to use the rated voltage."
              "\n• Enter the short-circuit voltage for HV–MV in phase C."
              "\n• Enter the short-circuit voltage for MV–LV in phase B.");
}

// 115 kV ± 10 × 1.5 % on the HV side.
struct_varTAT TapRow() {
    struct_varTAT row = TwoWindingRow();
    // 0 means that a tap changer is fitted; the tests below set 1 for none.
    row.RPN = 0;
    row.calc_N = true;
    row.TAT.RPN_N_Minus = 10;
    row.TAT.RPN_N_Plus = 10;
    row.TAT.RPN_Step_Minus = 1.5;
    row.TAT.RPN_Step_Plus = 1.5;
    row.TAT.RPN_Side = 0;
    return row;
}

// Positions run from 1 to N_Minus + N_Plus + 1, here 21 with 11 as the nominal tap, and 0 also
// selects the nominal tap. A wrong side does not stop the position check, so both lines can appear
// together.
TEST_F(TATValidation, TapChanger) {
    const std::string position = "• Tap position is outside the allowed range.";
    const std::string range = "• Check the tap changer range.";
    struct Case {
        const char* name;
        int position;
        // A double, because the field may hold fractions or NaN. Rounded half to even, 32767.5
        // would become 32768, one more than the largest accepted count.
        double n_plus;
        int side;
        double step_minus;
        std::string expected;
    } cases[] = {
        {"nominal tap 0", 0, 10, 0, 1.5, ""},
        {"lowest tap", 1, 10, 0, 1.5, ""},
        {"highest tap", 21, 10, 0, 1.5, ""},
        {"above the range", 22, 10, 0, 1.5, position},
        {"negative position", -1, 10, 0, 1.5, position},
        {"32767 steps", 1, 32767, 0, 1.5, ""},
        {"32767.5 steps", 1, 32767.5, 0, 1.5, range},
        {"NaN steps", 1, kNaN, 0, 1.5, range},
        {"side 2", 1, 10, 2, 1.5, "• Select the winding side of the tap changer."},
        {"side -1 and bad position", 40, 10, -1, 1.5,
         "• Select the winding side of the tap changer.\n" + position},
        // 10 steps of 12 % below: (1 - 1.2) · 115 kV < 0.
        {"negative tap voltage", 1, 10, 0, 12, "• Check the voltage at the selected tap position."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct_varTAT row = TapRow();
        row.RPN_i = c.position;
        row.TAT.RPN_N_Plus = c.n_plus;
        row.TAT.RPN_Side = c.side;
        row.TAT.RPN_Step_Minus = c.step_minus;
        EXPECT_EQ(ValidateTATTapChanger(row), c.expected);
        // Without the option, or without a tap changer, the tap data are not looked at.
        row.calc_N = false;
        EXPECT_EQ(ValidateTATTapChanger(row), "");
        // The option goes back on so that the next result rests on RPN alone.
        row.calc_N = true;
        row.RPN = 1;
        EXPECT_EQ(ValidateTATTapChanger(row), "");
    }
}

// Rounding halves away from zero would turn 10.5 into 11 and accept position 22. In the second
// part the sign is dropped, and truncating to 11 would refuse position 23, since 12 + 10 + 1 = 23.
TEST_F(TATValidation, TapCountsRoundHalvesToEven) {
    struct_varTAT row = TapRow();
    row.TAT.RPN_N_Minus = 10.5;  // 10 steps: positions up to 21
    row.RPN_i = 22;
    EXPECT_EQ(ValidateTATTapChanger(row), "• Tap position is outside the allowed range.");
    row.TAT.RPN_N_Minus = -11.5;  // |−11.5| → 12 steps: positions up to 23
    row.RPN_i = 23;
    EXPECT_EQ(ValidateTATTapChanger(row), "");
}

using TATWorkingData = EquipmentTest;

TEST_F(TATWorkingData, TapPositions) {
    // 115 kV ± 10 × 1.5 %: position 1 is offset -10 (115 · 0.85 = 97.75 kV),
    // 11 the nominal tap, 21 offset +10 (115 · 1.15 = 132.25 kV).
    struct Case {
        // The offset is the position minus (N_Minus + 1): 15 gives +4, and 1 + 4 · 0.015 = 1.06.
        int position;
        double u_v;
    } cases[] = {{0, 115}, {1, 97.75}, {11, 115}, {15, 115 * 1.06}, {21, 132.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        struct_varTAT row = TapRow();
        row.RPN_i = c.position;
        struct_TATCalcData d;
        LoadTATCalcData(row, d);
        ApplyTapPosition(row, d);
        EXPECT_NEAR(d.U_v, c.u_v, 1e-12);
        // The base voltage follows the tapped HV winding, while the LV voltage stays as loaded.
        EXPECT_EQ(d.U_base, d.U_v);
        EXPECT_EQ(d.U_n, 11);
    }
    struct_varTAT row = TapRow();
    row.RPN_i = 22;
    struct_TATCalcData d;
    LoadTATCalcData(row, d);
    // ApplyTapPosition tests the range itself, so a row that never went through the validation
    // still cannot select a tap beyond the last one.
    EXPECT_THROW(ApplyTapPosition(row, d), base::Exception);
}

TEST_F(TATWorkingData, EndVoltagesAndTappedUk) {
    struct_varTAT row = TapRow();
    row.Urpn_min = 100;          // lowest tap given: linear between 115 and 100
    row.TAT.uk_vn_First = 10.0;  // uk at the first and last tap
    row.TAT.uk_vn_Last = 11.2;
    // The 1.5 % step would give 115 · 0.925 = 106.375 kV, so the expected 107.5 shows that a given
    // end voltage takes precedence over the step.
    row.RPN_i = 6;  // offset -5
    struct_TATCalcData d;
    LoadTATCalcData(row, d);
    ApplyTapPosition(row, d);
    EXPECT_NEAR(d.U_v, 115 - 5 * 15.0 / 10, 1e-12);  // 107.5
    EXPECT_NEAR(d.uk_vn, 10.5 + 5 * (10.0 - 10.5) / 10, 1e-12);  // 10.25
    row.RPN_i = 21;  // offset +10: no highest voltage, step 1.5 %; uk the last-tap value
    // Load and apply are repeated together, as d still holds the 107.5 kV and 10.25 % of the
    // previous tap.
    LoadTATCalcData(row, d);
    ApplyTapPosition(row, d);
    EXPECT_NEAR(d.U_v, 132.25, 1e-12);
    EXPECT_NEAR(d.uk_vn, 11.2, 1e-12);

    // The same tap changer on the LV side of a two-winding transformer.
    row = TapRow();
    row.TAT.RPN_Side = 1;
    row.TAT.RPN_U = 0;  // nominal: the LV operating voltage, 11 kV
    row.RPN_i = 1;
    LoadTATCalcData(row, d);
    ApplyTapPosition(row, d);
    // Only the winding named by RPN_Side moves: HV stays put while LV falls to 11 · 0.85 = 9.35
    // kV.
    EXPECT_EQ(d.U_v, 115);
    EXPECT_NEAR(d.U_n, 11 * 0.85, 1e-12);

    // With no lower steps, interpolating towards the 100 kV end would divide by zero, so the
    // percentage step is used instead: 110 · 0.94 = 103.4.
    EXPECT_EQ(TapVoltage(-3, 0, 5, 110, 100, 0, 2, 2), 110 * (1 - 0.06));  // no lower steps
    EXPECT_EQ(TapVoltage(2, 5, 5, 110, 0, kNaN, 2, -2), 110 * 1.04);       // NaN end, |step|
    // uk has no step to fall back on, so it stays at the nominal 10.5 when there are no lower
    // steps or, in the next line, when the end value is 0.
    EXPECT_EQ(TapUk(-2, 0, 5, 10.5, 9, 12), 10.5);
    EXPECT_EQ(TapUk(2, 5, 5, 10.5, 9, 0), 10.5);
}

// Ratings and losses of the three units add up, while uk and ixx, being percentages, are averaged.
// For pk_vn the expected sum is 200 + 210 + 190 = 600.
TEST_F(TATWorkingData, SinglePhaseGroup) {
    struct_varTAT row = test::ThreeWindingRow();
    row.TAT.N_Phase = 1;
    row.TAT.S = 40;  // per unit
    row.Uk_vn_b = 17.8;
    row.Uk_vn_c = 17.2;
    row.Uk_vs_b = 10.5;
    row.Uk_vs_c = 10.5;
    row.Uk_sn_b = 6.6;
    row.Uk_sn_c = 6.7;
    row.Pk_vn_b = 210;
    row.Pk_vn_c = 190;
    row.TAT.pxx = 30;
    row.Pxx_B = 31;
    row.Pxx_c = 29;
    row.TAT.ixx = 0.3;
    row.Ixx_B = 0.4;
    row.Ixx_c = 0.5;
    row.U_V_R = 121;  // operating voltage replaces the rated one
    struct_TATCalcData d;
    LoadTATCalcData(row, d);
    EXPECT_EQ(d.S, 120);
    EXPECT_EQ(d.S_base, 120);
    EXPECT_EQ(d.U_v, 121);
    EXPECT_EQ(d.U_base, 121);
    EXPECT_EQ(d.U_s, 38.5);
    EXPECT_NEAR(d.uk_vn, (17.5 + 17.8 + 17.2) / 3, 1e-12);
    EXPECT_NEAR(d.uk_sn, (6.5 + 6.6 + 6.7) / 3, 1e-12);
    EXPECT_EQ(d.pk_vn, 600);
    EXPECT_EQ(d.pxx, 90);
    EXPECT_NEAR(d.ixx, 0.4, 1e-12);
    EXPECT_EQ(d.n_nn, 0);
}

TEST_F(TATWorkingData, SplitDefaultsAndFaults) {
    struct_varTAT row = test::SplitRow();
    struct_TATCalcData d;
    LoadTATCalcData(row, d);
    EXPECT_EQ(d.n_nn, 2);
    // A kr of 0 counts as not given, and the default depends on the number of sections: 3.5 for
    // two, 6 for three. A given value wins over both.
    EXPECT_EQ(d.kr, 3.5);
    row.TAT.n_nn = 3;
    LoadTATCalcData(row, d);
    EXPECT_EQ(d.kr, 6);
    row.TAT.kr = 4;
    LoadTATCalcData(row, d);
    EXPECT_EQ(d.kr, 4);

    struct Case {
        const char* name;
        struct_varTAT row;
        const char* message;
    };
    // Unlike the validation, loading stops with a single message and no bullet.
    std::vector<Case> cases;
    row = test::SplitRow();
    row.TAT.n_nn = 4;
    cases.push_back({"four sections", row, "Check the number of split-winding sections."});
    row = TwoWindingRow();
    row.TAT.N_Windings = 5;
    cases.push_back({"five windings", row, "Invalid transformer type."});
    row = TwoWindingRow();
    row.TAT.S = 0;
    cases.push_back({"no power", row, "Check the transformer voltage and rated power."});
    row = test::ThreeWindingRow();
    row.TAT.U_s = -5;
    cases.push_back({"no MV voltage", row, "Check the rated MV voltage."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            LoadTATCalcData(c.row, d);
            // Without this line a call that does not throw would pass unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const base::Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    struct_TATCalcData wd;
    // Index 3 lies past the three windings. Index 0 is valid, but a freshly built struct holds no
    // voltage there.
    EXPECT_THROW(WindingVoltage(wd, 3), base::Exception);
    EXPECT_THROW(WindingVoltage(wd, 0), base::Exception);  // 0 kV
}

}  // namespace
}  // namespace korv::model
