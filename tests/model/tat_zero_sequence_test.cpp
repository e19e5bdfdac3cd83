// Zero-sequence network of transformer rows. The input impedances are
// checked against tests/model/ref/tat_reference.py, which adds up the
// branches a zero-sequence current meets by hand (series and parallel
// combinations, no nodal solver).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/errors.h"
#include "equipment_test_util.h"
#include "model/tat_model.h"
#include "model/tat_scheme.h"
#include "model/tat_zero_sequence.h"

namespace korv::model {
namespace {

using test::EquipmentTest;

// For ziBlocked, ziNoReturn and ziAbsent the r and x arguments are not compared, so callers pass
// 0, 0 as fillers.
void ExpectInput(const TTATZeroModel& m, TTATZeroPort port, TTATZeroInputStatus status, double r,
                 double x) {
    const TTATZeroInput& in = ZeroInput(m, port);
    EXPECT_EQ(in.Status, status) << "port " << int(port);
    if (status != ziFinite) return;
    EXPECT_NEAR(in.Z.R, r, 1e-6) << "port " << int(port);
    EXPECT_NEAR(in.Z.X, x, 1e-6) << "port " << int(port);
    EXPECT_NEAR(in.Z.Z, std::hypot(r, x), 1e-6);
}

// The nodes are compared by position, so a branch with swapped ends fails. The expected ratio is
// the winding's voltage over the HV voltage, such as 38.5 / 115 for an MV winding, and 0 for
// grounding and internal branches.
void ExpectBranch(const TTATZeroModel& m, int k, TTATZeroBranchKind kind, TTATZeroNode from,
                  TTATZeroNode to, TTATZeroNode reference, double ratio) {
    SCOPED_TRACE(testing::Message() << "branch " << k);
    // A failed ASSERT leaves this helper only, not the test that called it. It guards the index
    // below; a test that indexes m.Branches itself has to assert BranchCount on its own.
    ASSERT_LT(k, m.BranchCount);
    const TTATZeroBranch& b = m.Branches[static_cast<std::size_t>(k)];
    EXPECT_EQ(b.Kind, kind);
    EXPECT_EQ(b.FromNode, from);
    EXPECT_EQ(b.ToNode, to);
    EXPECT_EQ(b.ReferenceNode, reference);
    EXPECT_NEAR(b.Ratio, ratio, 1e-15);
}

// The fixed text at the end matches no expected message, so a call that wrongly succeeds fails the
// comparison. The exception type is lost here, which is why NeutralDataFaults checks it in a
// second call.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no exception)";
}

// Neutral data of a row: format 1 and a neutral group on the HV winding.
struct_varTAT WithHVNeutral(struct_varTAT row, double zn, std::uint8_t mode = 4) {
    // The default mode 4 is a reactor, so zn ends up in X of the grounding branch; mode 3 is a
    // resistor and ends up in R.
    row.NeutralFormat = 1;
    row.NeutralLinks.VN = 1;
    row.Z_reac_VN = zn;
    row.NeutralMode_VN = mode;
    return row;
}

using TATZeroNetwork = EquipmentTest;

TEST_F(TATZeroNetwork, StarDeltaWithNeutralReactor) {
    // 115 kV, 40 MVA, uk 10.5 %, Pk 170 kW, Zn 10 Ω reactor, ratio 1:
    // HV input = Z1 + 3Zn = 1.405156 + j64.687176 Ω.
    const struct_varTAT row = WithHVNeutral(test::TwoWindingRow(), 10);
    ASSERT_TRUE(TATNeedsZeroNetwork(row));
    const TTATZeroModel m = BuildTATZeroNetwork(row, test::kAt50Hz);
    EXPECT_EQ(m.Status, zmApproximate);
    EXPECT_EQ(m.LeakageFactor, 1);
    // 115² / 40 = 330.625 Ω. From it 10.5 % gives |Z| = 34.715625, the losses give R = 0.17 · 115²
    // / 40² = 1.405156, and X = √(|Z|² − R²) = 34.687176.
    EXPECT_DOUBLE_EQ(m.ImpedanceBase, 115.0 * 115 / 40);
    ASSERT_EQ(m.BranchCount, 3);
    ExpectBranch(m, 0, zbGrounding, znNeutral1, znGround, znGround, 0);
    // Three equal phase currents meet in the neutral, so Zn enters the per-phase network tripled:
    // 3 · 10 = 30 Ω.
    EXPECT_EQ(m.Branches[0].Z.X, 30);
    EXPECT_EQ(m.Branches[0].Z.R, 0);
    ExpectBranch(m, 1, zbWinding, znHV, znNeutral1, znCore, 1);
    EXPECT_NEAR(m.Branches[1].Z.X, 34.687175657 / 2, 1e-8);  // half of the HV-LV branch
    // The delta starts and ends at ground: its closed loop lets the balancing current circulate
    // without reaching the LV line. It completes the HV path while the LV1 port itself stays
    // blocked.
    ExpectBranch(m, 2, zbDelta, znGround, znGround, znCore, 1);
    EXPECT_NEAR(m.Branches[2].Z.X, 34.687175657 / 2, 1e-8);
    ExpectInput(m, znHV, ziFinite, 1.405156250, 64.687175657);
    ExpectInput(m, znLV1, ziBlocked, 0, 0);
    ExpectInput(m, znMV, ziAbsent, 0, 0);

    const TATZeroInputResult in = GetTATZeroInput(row, m, test::kAt50Hz);
    ASSERT_TRUE(in.found);
    EXPECT_EQ(in.port, znHV);
    EXPECT_EQ(in.Z.K, 1);
    // Reactance to inductance with ω = 100π: 64.687176 / 314.159265 = 0.205906 H.
    EXPECT_NEAR(in.Z.L, 64.687175657 / (100 * std::numbers::pi), 1e-9);
}

TEST_F(TATZeroNetwork, DeltaStarSeenFromLV) {
    // D/Yg, 2 Ω resistor in the LV neutral, ratio 0.9 (S = 40 MVA):
    // LV input = 3·2 + (11/115)²·0.9·Z1 = 6.011571 + j0.285628 Ω.
    struct_varTAT row = test::TwoWindingRow();
    // Connection codes in these rows: 0 is a star with earthed neutral, 1 a star without, 2 a
    // delta, 3 a grounded delta.
    row.YD_VN = 2;
    row.YD_NN = 0;
    // The 0.9 applies to the leakage impedance only. The neutral's 3 · 2 = 6 Ω stay whole, and
    // they are not referred by (11/115)² either, since the resistor already sits on the LV side.
    row.calc_09Z1 = true;
    row.NeutralFormat = 1;
    row.NeutralLinks.NN = 1;
    row.Z_reac_NN1 = 2;
    row.NeutralMode_NN1 = 3;
    const TTATZeroModel m = BuildTATZeroNetwork(row, test::kAt50Hz);
    EXPECT_EQ(m.LeakageFactor, 0.9);
    ExpectInput(m, znHV, ziBlocked, 0, 0);
    ExpectInput(m, znLV1, ziFinite, 6.011570625, 0.285628237);
    const TATZeroInputResult in = GetTATZeroInput(row, m, test::kAt50Hz);
    ASSERT_TRUE(in.found);
    EXPECT_EQ(in.port, znLV1);
}

TEST_F(TATZeroNetwork, RowsWithoutModel) {
    struct Case {
        const char* name;
        struct_varTAT row;
    };
    std::vector<Case> cases;
    struct_varTAT row = test::TwoWindingRow();
    cases.push_back({"no neutral data", row});
    row = WithHVNeutral(test::TwoWindingRow(), 10);
    row.NeutralLinks.VN = 0;
    cases.push_back({"star side without neutral group", row});
    // A row whose only neutral impedance is 0 Ω asks for no network. SplitLV shows that a 0 Ω
    // group is still built next to one of 5 Ω.
    row = WithHVNeutral(test::TwoWindingRow(), 0);
    cases.push_back({"solid earthing", row});
    row = WithHVNeutral(test::TwoWindingRow(), 10);
    row.YD_VN = 1;
    cases.push_back({"ungrounded star", row});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(TATNeedsZeroNetwork(c.row));
        const TTATZeroModel m = BuildTATZeroNetwork(c.row, test::kAt50Hz);
        // Building without asking TATNeedsZeroNetwork first is allowed: such a row gives a default
        // model, from which GetTATZeroInput reports nothing.
        EXPECT_EQ(m, TTATZeroModel{});
        EXPECT_FALSE(GetTATZeroInput(c.row, m, test::kAt50Hz).found);
    }
}

TEST_F(TATZeroNetwork, StarStarHasNoReturn) {
    struct_varTAT row = WithHVNeutral(test::TwoWindingRow(), 10);
    row.YD_NN = 1;  // Y on the LV side: nothing balances the core
    const TTATZeroModel m = BuildTATZeroNetwork(row, test::kAt50Hz);
    // The status tells only that the network was built. Whether current can flow is told per port:
    // HV has an earthed neutral, but no other winding offers a closed path.
    EXPECT_EQ(m.Status, zmApproximate);
    ExpectInput(m, znHV, ziNoReturn, 0, 0);
    ExpectInput(m, znLV1, ziBlocked, 0, 0);
    EXPECT_FALSE(GetTATZeroInput(row, m, test::kAt50Hz).found);
}

TEST_F(TATZeroNetwork, ThreeWinding) {
    // Yg (group 1, reactor 10 Ω) / Yg (group 2, resistor 5 Ω) / D, k = 0.8.
    struct_varTAT row = WithHVNeutral(test::ThreeWindingRow(), 10);
    row.calc_09Z1 = true;
    // The override wins over the 0.9 that calc_09Z1 asks for.
    row.Kz0Override = 0.8;
    row.NeutralLinks.SN = 2;
    row.Z_reac_SN = 5;
    row.NeutralMode_SN = 3;
    const TTATZeroModel m = BuildTATZeroNetwork(row, test::kAt50Hz);
    ASSERT_EQ(m.BranchCount, 5);
    // A neutral's grounding branch comes right before the first winding that uses it, and groups 1
    // and 2 land on znNeutral1 and znNeutral2. The checks go by index, so they depend on this
    // order.
    ExpectBranch(m, 0, zbGrounding, znNeutral1, znGround, znGround, 0);
    ExpectBranch(m, 1, zbWinding, znHV, znNeutral1, znCore, 1);
    ExpectBranch(m, 2, zbGrounding, znNeutral2, znGround, znGround, 0);
    ExpectBranch(m, 3, zbWinding, znMV, znNeutral2, znCore, 38.5 / 115);
    ExpectBranch(m, 4, zbDelta, znGround, znGround, znCore, 1);
    ExpectInput(m, znHV, ziFinite, 1.322500000, 76.268603286);
    // The MV resistor gives 3 · 5 = 15 of the 15.074 Ω. The HV reactor does not show in X, because
    // the HV port is open while MV is fed.
    ExpectInput(m, znMV, ziFinite, 15.074112500, 1.925499232);
    ExpectInput(m, znLV1, ziBlocked, 0, 0);
    EXPECT_FALSE(GetTATZeroInput(row, m, test::kAt50Hz).found);  // only two-winding rows give a ground branch
}

TEST_F(TATZeroNetwork, Autotransformer) {
    // Common neutral with a 4 Ω reactor, LV delta, ratio 1.
    struct_varTAT row = WithHVNeutral(test::AutoRow(), 4);
    row.NeutralLinks.SN = 1;
    const TTATZeroModel m = BuildTATZeroNetwork(row, test::kAt50Hz);
    // Both windings share group 1, so one grounding branch serves them; the three-winding row with
    // two groups has five branches.
    ASSERT_EQ(m.BranchCount, 4);
    ExpectBranch(m, 0, zbGrounding, znNeutral1, znGround, znGround, 0);
    ExpectBranch(m, 1, zbWinding, znHV, znNeutral1, znCore, 1);
    ExpectBranch(m, 2, zbWinding, znMV, znNeutral1, znCore, 121.0 / 230);
    ExpectBranch(m, 3, zbDelta, znGround, znGround, znCore, 1);
    ExpectInput(m, znHV, ziFinite, 0.490912000, 202.439367268);
    // The reactor's 3 · 4 = 12 Ω is part of X at either port. R has no neutral part and follows
    // the ratio alone: 0.490912 · (121/230)² = 0.135868.
    ExpectInput(m, znMV, ziFinite, 0.135868480, 44.795558557);
}

TEST_F(TATZeroNetwork, SplitLV) {
    // HV Yg with a 10 Ω neutral (mode 0 counts as a reactor), sections in delta.
    struct_varTAT row = WithHVNeutral(test::SplitRow(), 10, 0);
    TTATZeroModel m = BuildTATZeroNetwork(row, test::kAt50Hz);
    ASSERT_EQ(m.BranchCount, 4);
    ExpectBranch(m, 2, zbDelta, znGround, znGround, znCore, 1);
    ExpectBranch(m, 3, zbDelta, znGround, znGround, znCore, 1);
    ExpectInput(m, znHV, ziFinite, 1.285625000, 61.736470733);
    ExpectInput(m, znLV1, ziBlocked, 0, 0);
    ExpectInput(m, znLV2, ziBlocked, 0, 0);

    // HV delta, sections Yg in groups 2 (reactor 5 Ω) and 3 (0 Ω reactor).
    row = test::SplitRow();
    row.YD_VN = 2;
    row.YD_NN = 0;
    row.NeutralFormat = 1;
    row.NeutralLinks.NN1 = 2;
    row.NeutralLinks.NN2 = 3;
    row.Z_reac_NN1 = 5;
    row.NeutralMode_NN1 = 4;
    row.Z_reac_NN2 = 0;
    row.NeutralMode_NN2 = 4;
    ASSERT_TRUE(TATNeedsZeroNetwork(row));
    m = BuildTATZeroNetwork(row, test::kAt50Hz);
    ASSERT_EQ(m.BranchCount, 5);
    ExpectBranch(m, 3, zbGrounding, znNeutral3, znGround, znGround, 0);
    // The branch has to exist even at 0 Ω: it is what ties znNeutral3 to ground, and without it
    // LV2 would have no finite input.
    EXPECT_EQ(m.Branches[3].Z, struct_Z{});  // a 0 Ω earthing branch
    ExpectInput(m, znLV1, ziFinite, 0.017571094, 15.542192030);
    // The two ports differ by the neutral alone: 15.542192 − 0.542192 = 15 = 3 · 5 Ω.
    ExpectInput(m, znLV2, ziFinite, 0.017571094, 0.542192030);
}

TEST_F(TATZeroNetwork, SplitLVAutotransformer) {
    struct_varTAT row = WithHVNeutral(test::SplitAutoRow(), 4);
    row.NeutralLinks.SN = 1;
    const TTATZeroModel m = BuildTATZeroNetwork(row, test::kAt50Hz);
    ASSERT_EQ(m.BranchCount, 6);
    // The LV arm is a common part from znCore to znSplit, followed by the two sections side by
    // side. The common part is A = Z_NN − Q/2. It is negative here because Q/2 exceeds Z_NN, and
    // clamping it to zero would change the inputs below.
    ExpectBranch(m, 3, zbInternal, znCore, znSplit, znGround, 0);
    EXPECT_NEAR(m.Branches[3].Z.X, -35.438093706, 1e-8);
    ExpectBranch(m, 4, zbDelta, znGround, znGround, znSplit, 1);
    ExpectBranch(m, 5, zbDelta, znGround, znGround, znSplit, 1);
    // The split model keeps the HV-LV impedance: A + Q/2 = Z_NN of the star.
    ExpectInput(m, znHV, ziFinite, 0.490912000, 202.439367268);
    ExpectInput(m, znMV, ziFinite, 0.135868480, 44.795558557);
}

TEST_F(TATZeroNetwork, UnsupportedConnections) {
    // Grounded delta on HV, earthed LV star with a neutral reactor.
    struct_varTAT row = test::TwoWindingRow();
    row.YD_VN = 3;
    row.YD_NN = 0;
    row.NeutralFormat = 1;
    row.NeutralLinks.NN = 1;
    row.Z_reac_NN1 = 10;
    // Needing a network and being able to build one are separate questions, so callers must look
    // at Status as well. An unsupported connection comes back as a status without branches,
    // whereas the faulty data in NeutralDataFaults throws.
    ASSERT_TRUE(TATNeedsZeroNetwork(row));
    TTATZeroModel m = BuildTATZeroNetwork(row, test::kAt50Hz);
    EXPECT_EQ(m.Status, zmUnsupported);
    EXPECT_EQ(m.BranchCount, 0);
    for (const TTATZeroInput& in : m.Inputs) EXPECT_EQ(in.Status, ziAbsent);

    row = test::TwoWindingRow();
    row.NeutralFormat = 2;  // unknown format: a model is asked for, none can be built
    EXPECT_TRUE(TATNeedsZeroNetwork(row));
    EXPECT_EQ(BuildTATZeroNetwork(row, test::kAt50Hz).Status, zmUnsupported);

    row = WithHVNeutral(test::AutoRow(), 4);
    row.NeutralLinks.SN = 1;
    row.YD_SN = 2;  // an autotransformer winding cannot be a delta
    EXPECT_EQ(BuildTATZeroNetwork(row, test::kAt50Hz).Status, zmUnsupported);
}

TEST_F(TATZeroNetwork, NeutralDataFaults) {
    struct Case {
        const char* name;
        struct_varTAT row;
        const char* message;
    };
    std::vector<Case> cases;
    struct_varTAT row = WithHVNeutral(test::AutoRow(), 4);
    row.NeutralLinks.SN = 2;
    cases.push_back({"AT with two neutrals", row,
                     "The HV and MV windings of an autotransformer must share a neutral."});
    // Continues from the row above, where SN is already 2. Both windings now share a group, yet
    // the row is refused: the common neutral has to be group 1.
    row.NeutralLinks.VN = 2;
    cases.push_back({"AT neutral in group 2", row,
                     "The HV and MV windings of an autotransformer must share a neutral."});
    for (std::uint8_t mode : {1, 2}) {
        row = WithHVNeutral(test::TwoWindingRow(), 10, mode);
        cases.push_back({"earthing mode 1 or 2", row, "Check the neutral earthing mode."});
    }
    row = WithHVNeutral(test::TwoWindingRow(), -1);
    cases.push_back({"negative Zn", row, "Check the neutral impedance."});
    row = WithHVNeutral(test::TwoWindingRow(), 10);
    row.NeutralLinks.VN = 5;
    cases.push_back({"group 5", row, "Check the neutral group number."});
    row = WithHVNeutral(test::SplitRow(), 10);
    // Makes the sections earthed stars, the connection for which SplitLV uses groups 2 and 3. The
    // row is used twice, first with a group too high and then with group 1.
    row.YD_NN = 0;
    row.NeutralLinks.NN1 = 4;  // two sections: groups 2 and 3 only
    cases.push_back({"group 4 with two sections", row,
                     "The neutral group number exceeds the number of LV sections."});
    row.NeutralLinks.NN1 = 1;
    cases.push_back({"LV section in group 1", row, "Check the LV section's neutral connection."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MessageOf([&] { BuildTATZeroNetwork(c.row, test::kAt50Hz); }), c.message);
        EXPECT_THROW(BuildTATZeroNetwork(c.row, test::kAt50Hz), base::EArgumentException);
    }
}

TEST(TATZeroBranches, LimitOfTwelve) {
    TTATZeroModel m;
    // Fills the model to its limit. The thirteenth call must throw before it counts its branch, so
    // BranchCount stays 12.
    for (int k = 0; k < 12; ++k) AddTATZeroBranch(m, zbWinding, znHV, znCore, znGround, {}, 1);
    EXPECT_EQ(m.BranchCount, 12);
    try {
        AddTATZeroBranch(m, zbWinding, znHV, znCore, znGround, {}, 1);
        ADD_FAILURE() << "no exception";
    } catch (const base::ERangeError& e) {
        EXPECT_STREQ(e.what(), "TAT: zero-sequence branch limit exceeded");
    }
    EXPECT_EQ(m.BranchCount, 12);
}

TEST(TATZeroBranches, SolverNeedsABuiltModel) {
    TTATZeroModel m;  // zmLegacy
    AddTATZeroBranch(m, zbGrounding, znHV, znGround, znGround, {}, 0);
    TTATZeroCurrents currents{};
    currents[znHV].R = 1;
    TTATZeroSolution s;
    // A refused call still writes s: ground is finite as the reference and HV is ziNoReturn. That
    // looks like a solved network without a path, so callers must go by the return value.
    EXPECT_FALSE(SolveTATZeroModel(m, currents, s));
    EXPECT_EQ(s[znGround].Status, ziFinite);
    EXPECT_EQ(s[znHV].Status, ziNoReturn);
    m.Status = zmApproximate;
    // The status is valid now, so the zero base alone causes the refusal.
    m.ImpedanceBase = 0;
    EXPECT_FALSE(SolveTATZeroModel(m, currents, s));
    // 5 + j2 Ω straight to ground: V = Z·I.
    m.ImpedanceBase = 100;
    m.Branches[0].Z.R = 5;
    m.Branches[0].Z.X = 2;
    ASSERT_TRUE(SolveTATZeroModel(m, currents, s));
    EXPECT_EQ(s[znHV].Status, ziFinite);
    // (5 + j2) · (1 + j0) = 5 + j2. The result is in plain units, so the base of 100 must cancel
    // out.
    EXPECT_NEAR(s[znHV].Re, 5, 1e-12);
    EXPECT_NEAR(s[znHV].Im, 2, 1e-12);
    EXPECT_EQ(s[znCore].Status, ziNoReturn);  // a node nothing connects
}

}  // namespace
}  // namespace korv::model
