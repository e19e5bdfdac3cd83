// Segment results of transformer and reactor sheets: one result per row,
// circuits in the order and direction the referral choices ask for.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "calc/equipment_results.h"
#include "model/equipment_test_util.h"
#include "model/reactor_model.h"
#include "model/result_records.h"
#include "model/result_tables.h"
#include "model/tat_model.h"
#include "model/tat_scheme.h"
#include "model/tat_records.h"

namespace korv::calc {
namespace {

using namespace korv::model;
using test::EquipmentTest;

// A row whose branch pairs tell themselves apart by R: Z_VN 1, Z_SN 2,
// Z_NN 3, Z_NN1 4, Z_NN2 5, Z_Center 6.
struct_varTAT MarkedRow(int type, int windings, int sections) {
    // Fields not set below keep the values of the shared two-winding row, whatever type, winding
    // count and section count the caller asks for.
    struct_varTAT row = test::TwoWindingRow();
    row.TAT.T_Type = type;
    row.TAT.N_Windings = windings;
    row.TAT.n_nn = sections;
    row.Bus_VN = "VN";
    row.Bus_SN = "SN";
    row.Bus_NN = "NN";
    row.Bus_NN1 = "NN1";
    row.Bus_NN2 = "NN2";
    row.Bus_F = "F";
    row.Bus_Center = "C";
    // The array order fixes the marks: index 0 is Z_VN with R 1, index 5 is Z_Center with R 6. The
    // digits in the expected strings rest on it, so reordering the array breaks them.
    struct_Z01* pairs[] = {&row.Z_VN, &row.Z_SN, &row.Z_NN, &row.Z_NN1, &row.Z_NN2, &row.Z_Center};
    for (int i = 0; i < 6; ++i) {
        // Index 2 (Z_NN), for example, gets 3 + j30. K stays 1 so that a test can set another
        // ratio and see Tip change, and Z0 starts equal to Z1 so that a recalculated Z0 shows.
        pairs[i]->Z1.R = i + 1;
        pairs[i]->Z1.X = 10 * (i + 1);
        pairs[i]->Z1.K = 1;
        pairs[i]->Z0 = pairs[i]->Z1;
    }
    return row;
}

// A result circuit cut down to what the orientation table compares: the two ends in their order,
// and the mark that tells which branch pair was used.
struct Circuit {
    std::string bus1, bus2;
    double pair;  // R of the pair used
};

// Runs CalcTATSegment on a segment holding a copy of the one row. The size check is an EXPECT
// because gtest's ASSERT macros return without a value and cannot stand in a function that returns
// a vector.
std::vector<Circuit> CircuitsOf(const struct_varTAT& row) {
    struct_varSegment_TAT segment;
    segment.Lines.push_back(row);
    struct_varSegmentResult results;
    CalcTATSegment(results, segment, test::kAt50Hz);
    EXPECT_EQ(results.Results.size(), 1u);
    std::vector<Circuit> out;
    // The EXPECT above does not stop the function, so an empty list has to leave here before
    // Results[0] is read.
    if (results.Results.empty()) return out;
    for (const struct_CircuitResult& c : results.Results[0].circuits)
        out.push_back({c.Bus1, c.Bus2, c.Z.Z1.R});
    return out;
}

// Puts order and direction into one string, so a single comparison covers both. The cast to int
// makes mark 1 print as "1"; std::to_string of a double would give "1.000000".
std::string Describe(const std::vector<Circuit>& cs) {
    std::string s;
    for (const Circuit& c : cs)
        s += "(" + c.bus1 + "," + c.bus2 + "," + std::to_string(static_cast<int>(c.pair)) + ")";
    return s;
}

using EquipmentResults = EquipmentTest;

TEST_F(EquipmentResults, TransformerOrientation) {
    // In the split type 2 cases the N choice reads differently with V: with V 0, N 1 points the
    // sections to the centre, while with V 1 it is N 0 that points VN to the centre. Both type 3
    // cases keep one order and direction although their choices differ.
    struct Case {
        const char* name;
        int type, windings, sections;
        // With three windings, v picks the branch that comes first, from its bus to C: 0 VN, 1 SN,
        // 2 NN; 3 gives no circuits. A choice of 1 points a remaining branch to C, 0 away from it.
        // For type 1 with V 2, VN follows s and SN follows n; for type 0 with V 2 both remaining
        // branches share one direction, to C with n 1 and away with n 0.
        int v, s, n;
        // Written as Describe prints it: (first bus, second bus, mark). "(C,SN,2)" is the Z_SN
        // branch running from the centre to SN.
        const char* expected;
    } cases[] = {
        {"T two windings, HV side", 0, 2, 0, 0, 0, 0, "(VN,NN,1)"},
        {"T two windings, LV side", 0, 2, 0, 1, 0, 0, "(NN,VN,1)"},
        {"T three windings, V0 S0 N0", 0, 3, 0, 0, 0, 0, "(VN,C,1)(C,SN,2)(C,NN,3)"},
        {"T three windings, V0 S1 N1", 0, 3, 0, 0, 1, 1, "(VN,C,1)(SN,C,2)(NN,C,3)"},
        {"T three windings, V1 S0 N1", 0, 3, 0, 1, 0, 1, "(SN,C,2)(C,VN,1)(NN,C,3)"},
        {"T three windings, V2 S0 N1", 0, 3, 0, 2, 0, 1, "(NN,C,3)(VN,C,1)(SN,C,2)"},
        {"T three windings, V2 S1 N0", 0, 3, 0, 2, 1, 0, "(NN,C,3)(C,VN,1)(C,SN,2)"},
        {"T three windings, V3", 0, 3, 0, 3, 0, 0, ""},
        {"AT, V0 S1 N0", 1, 3, 0, 0, 1, 0, "(VN,C,1)(SN,C,2)(C,NN,3)"},
        {"AT, V2 S1 N0", 1, 3, 0, 2, 1, 0, "(NN,C,3)(VN,C,1)(C,SN,2)"},
        {"AT, V2 S0 N1", 1, 3, 0, 2, 0, 1, "(NN,C,3)(C,VN,1)(SN,C,2)"},
        {"split T, V0 N1", 2, 2, 2, 0, 0, 1, "(VN,C,1)(NN1,C,4)(NN2,C,5)"},
        {"split T, V0 N0", 2, 2, 2, 0, 0, 0, "(VN,C,1)(C,NN1,4)(C,NN2,5)"},
        {"split T three sections, V0 N1", 2, 2, 3, 0, 0, 1, "(VN,C,1)(NN1,C,4)(NN2,C,5)(NN,C,3)"},
        {"split T, V1 N0", 2, 2, 2, 1, 0, 0, "(NN1,C,4)(NN2,C,5)(VN,C,1)"},
        {"split T three sections, V1 N1", 2, 2, 3, 1, 0, 1, "(NN1,C,4)(NN2,C,5)(NN,C,3)(C,VN,1)"},
        {"split AT", 3, 3, 2, 0, 0, 0, "(VN,C,1)(SN,C,2)(F,C,6)(NN1,F,4)(NN2,F,5)"},
        {"split AT three sections", 3, 3, 3, 2, 1, 1,
         "(VN,C,1)(SN,C,2)(F,C,6)(NN1,F,4)(NN,F,3)(NN2,F,5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct_varTAT row = MarkedRow(c.type, c.windings, c.sections);
        row.V_VSN = static_cast<std::uint8_t>(c.v);
        row.S_VSN = static_cast<std::uint8_t>(c.s);
        row.N_VSN = static_cast<std::uint8_t>(c.n);
        EXPECT_EQ(Describe(CircuitsOf(row)), c.expected);
    }
}

TEST_F(EquipmentResults, SegmentFieldsAndRows) {
    struct_varSegment_TAT segment;
    struct_varTAT a = MarkedRow(0, 2, 0);
    a.Name = "T1";
    a.Z_VN.Z1.K = 115.0 / 11;  // an ideal transformer in the branch: Tip 3
    a.calc_09Z1 = true;
    a.Kz0Override = 2;  // Z0 from the ratio, on a copy of the row
    // Copied after the row is fully set up, so apart from the name only idCurrent differs: the
    // value -1 alone must keep the row out of the results.
    struct_varTAT skipped = a;
    skipped.idCurrent = -1;
    skipped.Name = "gone";
    struct_varTAT b = MarkedRow(0, 3, 0);
    b.Name = "T2";
    b.TAT.Title = "TDTN";
    segment.Lines = {a, skipped, b};
    struct_varSegmentResult results;
    CalcTATSegment(results, segment, test::kAt50Hz);
    // This has to be an ASSERT, because both results are read by index below.
    ASSERT_EQ(results.Results.size(), 2u);
    const struct_SegmentResult& r0 = results.Results[0];
    EXPECT_EQ(r0.name, "T1");
    EXPECT_EQ(r0.title, "TDN-40000/110");
    EXPECT_EQ(r0.TypeSegment, 3);
    EXPECT_EQ(r0.Task_Col, 3);
    EXPECT_EQ(r0.len, 0);
    ASSERT_EQ(r0.circuits.size(), 1u);
    const struct_CircuitResult& c = r0.circuits[0];
    // Calc_Row is the circuit's position plus 2, so the first circuit has 2 and the third 4.
    // Task_Row is 2 here, and also for the third circuit of the reactor test.
    EXPECT_EQ(c.Task_Row, 2);
    EXPECT_EQ(c.Calc_Row, 2);
    EXPECT_EQ(c.Tip, 3);
    // Kz0Override multiplies Z1 = 1 + j10 by 2 and replaces the Z0 that MarkedRow had copied from
    // Z1.
    EXPECT_EQ(c.Z.Z0.R, 2);  // 2 × Z1.R
    EXPECT_EQ(c.Z.Z0.X, 20);
    EXPECT_NEAR(c.Z.Z1.Z, std::hypot(1.0, 10.0), 1e-12);
    EXPECT_EQ(segment.Lines[0].Z_VN.Z0.R, 1);  // the row itself is not changed
    // This row does not ask for the separate zero-sequence network, so the record must stay as
    // created. The rows that do ask set NeutralFormat to 1.
    EXPECT_FALSE(r0.TATZero.UsesSeparateTopology);
    EXPECT_EQ(r0.TATZero, TTATZeroNetworkResult{});

    const struct_SegmentResult& r1 = results.Results[1];
    EXPECT_EQ(r1.name, "T2");
    EXPECT_EQ(r1.title, "TDTN");
    ASSERT_EQ(r1.circuits.size(), 3u);
    EXPECT_EQ(r1.circuits[2].idCurrent, 2);
    EXPECT_EQ(r1.circuits[2].Calc_Row, 4);
    EXPECT_EQ(r1.circuits[0].Tip, 0);
    // Each result keeps the column of its row, row index + 3, the left-out
    // row included; idCurrent is the position.
    EXPECT_EQ(r0.Calc_Col, 3);
    // T2 is at index 2 of the segment, hence 2 + 3 = 5, although it is only the second result.
    EXPECT_EQ(r1.Calc_Col, 5);
    EXPECT_EQ(r0.idCurrent, 0);
    EXPECT_EQ(r1.idCurrent, 1);
}

TEST_F(EquipmentResults, ResultColumnsStartAtThreeSoTheBusCheckSeesTheFirstRow) {
    struct Case {
        const char* name;
        // Builds a two-row segment and calculates it; the flag takes one bus away from the first
        // row only.
        std::function<void(struct_varSegmentResult&, bool)> calc;
    };
    const Case cases[] = {
        {"transformers",
         [](struct_varSegmentResult& results, bool empty_bus) {
             struct_varSegment_TAT segment;
             segment.Lines = {MarkedRow(0, 2, 0), MarkedRow(0, 2, 0)};
             // A single space must count as no bus. The second row keeps its buses, so the check
             // can be true only if it looks at the first result.
             if (empty_bus) segment.Lines[0].Bus_NN = " ";
             CalcTATSegment(results, segment, test::kAt50Hz);
         }},
        {"reactors",
         [](struct_varSegmentResult& results, bool empty_bus) {
             struct_varReac row;
             row.Reac.Title = "RB-10-1000";
             row.Reac.ReacType = 1;
             row.Reac.Un = 10;
             row.Reac.Xr = 0.35;
             row.ZeroMode = 2;
             row.Bus_VN = "1";
             row.Bus_NN = empty_bus ? "" : "2";
             std::string msg;
             // The task must succeed with an empty bus too, since both variants pass here. A
             // failed ASSERT leaves only the lambda; the results then stay empty and the size
             // check in the loop ends the test.
             ASSERT_TRUE(CalcReactorTask(row, msg, test::kAt50Hz)) << msg;
             // Copied after CalcReactorTask, so the second row takes over the calculated values
             // and needs no run of its own.
             struct_varReac second = row;
             second.Bus_NN = "3";
             struct_varSegment_Reac segment;
             segment.Lines = {row, second};
             CalcReactorSegment(results, segment);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct_varSegmentResult results;
        c.calc(results, false);
        ASSERT_EQ(results.Results.size(), 2u);
        EXPECT_EQ(results.Results[0].Calc_Col, 3);
        EXPECT_EQ(results.Results[1].Calc_Col, 4);
        EXPECT_FALSE(AnyCircuitWithoutBuses(results));
        // A fresh record, so that the complete rows of the first run cannot mix with this one.
        struct_varSegmentResult flagged;
        c.calc(flagged, true);
        EXPECT_TRUE(AnyCircuitWithoutBuses(flagged));
    }
}

TEST_F(EquipmentResults, MagnetizingAdmittanceInMicroSiemens) {
    // 115 kV, 40 MVA, Pxx 30 kW, Ixx 0.5 %: G = Pxx / U² and
    // Y = Ixx·S / (100·U²), B = −√(Y² − G²), in S on the row, µS in the
    // result; with the Z0/Z1 ratio on, the zero-sequence half carries them too.
    struct_varTAT row = test::TwoWindingRow();
    row.TAT.pxx = 30;
    row.TAT.ixx = 0.5;
    row.calc_09Z1 = true;
    row.Bus_VN = "1";
    row.Bus_NN = "2";
    struct_TATCalcData data;
    // Must run before the segment calculation: it writes G and B to Z_VN of the row, and
    // CalcTATSegment carries them into the result.
    CalcTATModel(row, data, test::kAt50Hz);
    const double g = 30e3 / (115e3 * 115e3);
    const double y = 0.005 * 40e6 / (115e3 * 115e3);
    // In numbers: G = 2.268 µS and Y = 15.123 µS give B = −14.952 µS. The minus sign marks an
    // inductive branch.
    const double b = -std::sqrt(y * y - g * g);
    ASSERT_NEAR(row.Z_VN.Z1.G, g, 1e-17);  // the row keeps S
    struct_varSegment_TAT segment;
    segment.Lines = {row};
    struct_varSegmentResult results;
    CalcTATSegment(results, segment, test::kAt50Hz);
    ASSERT_EQ(results.Results.size(), 1u);
    const struct_CircuitResult& c = results.Results[0].circuits.at(0);
    for (const struct_Z* z : {&c.Z.Z1, &c.Z.Z0}) {
        EXPECT_NEAR(z->G, g * 1e6, 1e-9);
        EXPECT_NEAR(z->B, b * 1e6, 1e-9);
    }
    // The conversion must act on the result only; scaling the row itself would multiply by 1e6
    // again on the next calculation.
    EXPECT_NEAR(segment.Lines[0].Z_VN.Z1.B, b, 1e-17);
}

TEST_F(EquipmentResults, ZeroSequenceNetworkOfARow) {
    // Yg/D, 10 Ω neutral reactor: ground branch at the HV bus with
    // Z1 + 3Zn = 1.405156 + j64.687176 Ω (tests/model/ref/tat_reference.py).
    struct_varTAT row = test::TwoWindingRow();
    row.NeutralFormat = 1;
    row.NeutralLinks.VN = 1;
    // The neutral reactor counts three times in zero sequence: j30 of the expected j64.687176 Ω,
    // which leaves 1.405156 + j34.687176 Ω for Z1.
    row.Z_reac_VN = 10;
    row.NeutralMode_VN = 4;
    // The spaces are deliberate: the port and the ground branch below must both show the trimmed
    // "1101".
    row.Bus_VN = "  1101 ";
    row.Bus_NN = "1102";
    TTATZeroNetworkResult zero;
    // Works on a row that has not been through CalcTATModel. The function calculates the row
    // itself, which is why a bad input further down comes back as its error text.
    FillTATZeroResult(zero, row, test::kAt50Hz);
    EXPECT_TRUE(zero.UsesSeparateTopology);
    EXPECT_EQ(zero.PortBuses[PortSlot(znHV)], "1101");
    EXPECT_EQ(zero.PortBuses[PortSlot(znMV)], "");
    EXPECT_EQ(zero.PortBuses[PortSlot(znLV1)], "1102");
    EXPECT_EQ(zero.Model.Status, zmApproximate);
    EXPECT_EQ(zero.ErrorText, "");
    ASSERT_TRUE(zero.GroundBranch.Present);
    EXPECT_EQ(zero.GroundBranch.Bus1, "1101");
    EXPECT_EQ(zero.GroundBranch.Bus2, "0");
    EXPECT_NEAR(zero.GroundBranch.Z.R, 1.405156250, 1e-6);
    EXPECT_NEAR(zero.GroundBranch.Z.X, 64.687175657, 1e-6);
    EXPECT_EQ(zero.GroundBranch.Z.K, 1);

    // The same through the segment calculation, of the row as its form
    // stores it (calculated).
    struct_varSegment_TAT segment;
    segment.Lines.push_back(row);
    struct_TATCalcData data;
    // Calculates the copy in the segment; the local row stays as entered for the calls below.
    CalcTATModel(segment.Lines[0], data, test::kAt50Hz);
    struct_varSegmentResult results;
    CalcTATSegment(results, segment, test::kAt50Hz);
    ASSERT_EQ(results.Results.size(), 1u);
    EXPECT_EQ(results.Results[0].TATZero, zero);

    row.Bus_VN = " ";
    // Cleared before the next call, so that a branch or text left from the previous one cannot
    // satisfy the checks.
    zero = TTATZeroNetworkResult{};
    FillTATZeroResult(zero, row, test::kAt50Hz);
    EXPECT_FALSE(zero.GroundBranch.Present);
    EXPECT_EQ(zero.ErrorText, "TAT: Missing bus number for the grounded winding");

    // Bus_VN is still blank here, so this also shows that a failed calculation reports its own
    // message and not the missing bus.
    row.TAT.uk_vn = 0;  // the calculation fails: its message is kept
    zero = TTATZeroNetworkResult{};
    FillTATZeroResult(zero, row, test::kAt50Hz);
    EXPECT_TRUE(zero.UsesSeparateTopology);
    EXPECT_EQ(zero.ErrorText, "• Enter a positive short-circuit voltage for HV–LV, %.");
    EXPECT_EQ(zero.Model.Status, zmLegacy);

    // Split LV with three sections: LV2 is Bus_NN, LV3 Bus_NN2.
    struct_varTAT split = MarkedRow(2, 2, 3);
    split.NeutralFormat = 1;
    split.NeutralLinks.VN = 1;
    split.Z_reac_VN = 10;
    zero = TTATZeroNetworkResult{};
    FillTATZeroResult(zero, split, test::kAt50Hz);
    EXPECT_EQ(zero.PortBuses[PortSlot(znLV1)], "NN1");
    EXPECT_EQ(zero.PortBuses[PortSlot(znLV2)], "NN");
    EXPECT_EQ(zero.PortBuses[PortSlot(znLV3)], "NN2");
    EXPECT_FALSE(zero.GroundBranch.Present);  // only two-winding rows get one
}

TEST_F(EquipmentResults, ReactorSegment) {
    struct_varReac row;
    row.Name = "LR1";
    row.Reac.Title = "RBSG-10-2x1000";
    row.Reac.ReacType = 2;
    row.Reac.Un = 10;
    row.Reac.Xr = 10;
    // With Xr = 10 Ω the common leg becomes −0.5 · 10 = −5 Ω and a section branch (1 + 0.5) · 10 =
    // 15 Ω.
    row.Reac.ksv = 0.5;
    row.ZeroMode = 2;
    row.Bus_VN = "1";
    row.Bus_NN1 = "2";
    row.Bus_NN2 = "3";
    row.Bus_Center = "4";
    std::string msg;
    ASSERT_TRUE(CalcReactorTask(row, msg, test::kAt50Hz)) << msg;
    struct_varReac off = row;
    off.idCurrent = -1;
    struct_varSegment_Reac segment;
    segment.Lines = {row, off};
    struct_varSegmentResult results;
    CalcReactorSegment(results, segment);
    ASSERT_EQ(results.Results.size(), 1u);
    const struct_SegmentResult& r = results.Results[0];
    EXPECT_EQ(r.name, "LR1");
    EXPECT_EQ(r.title, "RBSG-10-2x1000");
    EXPECT_EQ(r.TypeSegment, 3);
    ASSERT_EQ(r.circuits.size(), 3u);
    EXPECT_EQ(r.circuits[0].Bus1, "1");
    // The common leg comes first, from Bus_VN to the centre bus; the third circuit starts at
    // Bus_NN2.
    EXPECT_EQ(r.circuits[0].Bus2, "4");
    EXPECT_EQ(r.circuits[2].Bus1, "3");
    EXPECT_EQ(r.circuits[2].Calc_Row, 4);
    EXPECT_EQ(r.circuits[2].Task_Row, 2);
    EXPECT_EQ(r.circuits[0].Tip, 0);
    // Common leg −j5 Ω: modulus 5, angle −90° (degrees and minutes).
    EXPECT_EQ(r.circuits[0].Z.Z1.X, -5);
    EXPECT_EQ(r.circuits[0].Z.Z1.Z, 5);
    // R is zero and X negative, so the angle is exactly −90°.
    EXPECT_EQ(r.circuits[0].Z.Z1.L, -90);
    EXPECT_EQ(r.circuits[1].Z.Z0.X, 15);
}

}  // namespace
}  // namespace korv::calc
