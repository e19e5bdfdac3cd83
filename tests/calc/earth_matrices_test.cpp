// Pair values with earth return, mean distances, the reduction FormulaZ
// and the cable insulation formulas.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/errors.h"
#include "calc/calc_details.h"
#include "calc/conductor_list.h"
#include "calc/earth_matrices.h"
#include "calc_test_util.h"

namespace korv::calctest {
namespace {

using namespace korv::calc;

class EarthMatricesTest : public ::testing::Test {};

TEST_F(EarthMatricesTest, FrequencyConstantsAndEarthDepth) {
    // X′ = 4π·50·1e-4 = 0.06283185, Rg′ = π²·50·1e-4 = 0.04934802,
    // ωμ0 = 8π²·50·1e-4 = 0.39478418 Ω/km, worked out by hand; ωμ0 0.3947842
    // and Dg 931.09 m at 100 Ω·m are also the documented figures. Dg at
    // 100 and 115 Ω·m: 931.090424 and 998.483242 m from
    // tests/model/ref/earth_return.py. A record created empty is at 50 Hz.
    const app::struct_varConfig c;
    EXPECT_NEAR(c.ReactanceFactor, 0.0628319, 5e-8);
    EXPECT_NEAR(c.EarthReturnFactor, 0.0493480, 5e-8);
    EXPECT_NEAR(c.wm00(), 0.3947842, 5e-8);
    EXPECT_NEAR(EarthDepth(100, c.wm00()), 931.09, 0.005);
    EXPECT_NEAR(EarthDepth(115, c.wm00()), 998.48, 0.005);
    EXPECT_THROW(EarthDepth(0, c.wm00()), base::ERangeError);
    EXPECT_THROW(EarthDepth(100, std::nan("")), base::ERangeError);
}

TEST_F(EarthMatricesTest, SafeLnRatioNamesItsArguments) {
    EXPECT_NEAR(SafeLnRatio(std::exp(2.0), 1), 2, 1e-15);
    try {
        SafeLnRatio(-1, 2);
        ADD_FAILURE();
    } catch (const base::ERangeError& e) {
        EXPECT_STREQ(e.what(), "Invalid logarithm arguments: A=-1, B=2");
    }
}

struct_varSegment_LC TwoShieldWires() {
    struct_varSegment_LC seg = MakeSegment(0);
    struct_varLC row = MakeOverheadRow(100);
    row.Line.Neutrales.push_back(MakeShield(MakeWire(1, 11, 1.9, 0.75), 0, 20000, 2));
    row.Line.Neutrales.push_back(MakeShield(MakeWire(1, 11, 1.9, 0.75), 10000, 20000, 2));
    seg.Lines.push_back(row);
    return seg;
}

TEST_F(EarthMatricesTest, TwoShieldWiresTenMetresApart) {
    // 3·Rg′ = 0.148044; 3·X′·ln(931.09 / 10) = 0.854596 Ω/km.
    struct_varSegment_LC seg = TwoShieldWires();
    const struct_Z01 z = CalcZTT(seg, 0, 0, 0, 1, kAt50Hz);
    EXPECT_NEAR(z.Z0.R, 0.148044, 5e-7);
    EXPECT_NEAR(z.Z0.X, 0.854596, 5e-7);
    EXPECT_EQ(z.Z1, struct_Z{});
    // Potential: 17 980 020 · ln(√(10² + 40²) / 10).
    EXPECT_NEAR(z.Z0.B, 17980020 * std::log(std::hypot(10.0, 40.0) / 10), 1e-3);
}

TEST_F(EarthMatricesTest, PairFactorsOfCircuitsAndShieldWiresUsedAsPhases) {
    struct_varSegment_LC seg = MakeSegment(0);
    struct_varLC row = MakeOverheadRow(100);
    row.Line.Circuits.push_back(MakeCircuit(MakeWire(0, 17.1, 0.244, 0.81), -4000, 15000, 0, 15000, 4000, 15000));
    row.Line.Circuits.push_back(MakeCircuit(MakeWire(0, 17.1, 0.244, 0.81), -4000, 25000, 0, 25000, 4000, 25000));
    row.Line.Neutrales.push_back(MakeShield(MakeWire(1, 11, 1.9, 0.75), 0, 30000, 3));
    seg.Lines.push_back(row);
    const double rg = kAt50Hz.EarthReturnFactor;
    const struct_Z01 cc = CalcZLL(seg, 0, 0, 0, 1, false, false, kAt50Hz);
    const struct_Z01 cs = CalcZLL(seg, 0, 0, 0, 0, false, true, kAt50Hz);
    EXPECT_NEAR(cc.Z0.R, 3 * rg, 1e-15);
    // The shield wire used as a phase carries 3·I0 as a circuit does.
    EXPECT_NEAR(cs.Z0.R, 3 * rg, 1e-15);
    // Circuits 10 m above each other: D1 is the geometric mean of the nine
    // phase distances, 3 × 10 m, 4 × √(4² + 10²) and 2 × √(8² + 10²).
    const double d1 = std::exp((3 * std::log(10.0) + 4 * std::log(std::hypot(4.0, 10.0)) +
                                2 * std::log(std::hypot(8.0, 10.0))) / 9);
    // Dg at 100 Ω·m from tests/model/ref/earth_return.py.
    EXPECT_NEAR(cc.Z0.X, 3 * kAt50Hz.ReactanceFactor * std::log(931.090424 / d1), 2e-6);
    // A shield wire used as a phase conductor has no positive sequence.
    const struct_Z01 self = CalcZLL(seg, 0, 0, 0, 0, true, true, kAt50Hz);
    EXPECT_EQ(self.Z1, struct_Z{});
    EXPECT_GT(self.Z0.R, 0);
}

TEST_F(EarthMatricesTest, PairIndexErrors) {
    struct_varSegment_LC seg = TwoShieldWires();
    struct Case {
        const char* message;
        void (*call)(struct_varSegment_LC&);
    };
    const Case cases[] = {
        {"CalcZLL: Invalid line index", [](struct_varSegment_LC& s) { CalcZLL(s, 0, 0, 1, 0, true, true, kAt50Hz); }},
        {"CalcZLL: Invalid circuit index C1", [](struct_varSegment_LC& s) { CalcZLL(s, 0, 0, 0, 0, false, true, kAt50Hz); }},
        {"CalcZLL: Invalid neutral index C2", [](struct_varSegment_LC& s) { CalcZLL(s, 0, 0, 0, 5, true, true, kAt50Hz); }},
        {"CalcZLT: Invalid neutral index C2", [](struct_varSegment_LC& s) { CalcZLT(s, 0, 0, 0, 2, true, kAt50Hz); }},
        {"CalcZTT: Invalid line index", [](struct_varSegment_LC& s) { CalcZTT(s, -1, 0, 0, 0, kAt50Hz); }},
        {"CalcZTT: Invalid neutral index", [](struct_varSegment_LC& s) { CalcZTT(s, 0, 0, 0, 2, kAt50Hz); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.call(seg);
            ADD_FAILURE();
        } catch (const base::ERangeError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(EarthMatricesTest, MeanDistanceAlongAMovingRow) {
    struct_varSegment_LC seg = TwoShieldWires();
    struct_varLC moving = seg.Lines[0];
    moving.General.PoTXbegin = 10;
    moving.General.PoTXend = 20;
    const struct_CN& w = seg.Lines[0].Line.Neutrales[0];
    TSegmentCalcDetails details;
    TCalcMatrixTrace trace;
    const TCalcMatrixTrace* t = BeginMatrixTrace(trace, &details, {1}, {2}, cmbTT, false);
    TCalcDistanceSeries* series = AddDistanceSeries(TraceCell(t, 0, 0), cdkDsrForX0);
    ASSERT_NE(series, nullptr);
    const double d = MeanLogDistance(seg.Lines[0], moving, w, w, 0, 0, 4, true, true, false, series);
    // Sections at t = 0.125, 0.375, 0.625, 0.875: 11.25, 13.75, 16.25, 18.75 m.
    const double expected = std::pow(11.25 * 13.75 * 16.25 * 18.75, 0.25);
    EXPECT_NEAR(d, expected, 1e-12);
    ASSERT_EQ(details.DistanceSeries.size(), 1u);
    const TCalcDistanceSeries& s = details.DistanceSeries[0];
    ASSERT_EQ(s.Samples.size(), 4u);
    EXPECT_EQ(s.Samples[0].SectionNo, 1);
    EXPECT_EQ(s.Samples[3].SectionNo, 4);
    EXPECT_DOUBLE_EQ(s.Samples[1].Distance, 0.375);
    EXPECT_NEAR(s.Samples[2].Value, 16.25, 1e-12);
    EXPECT_DOUBLE_EQ(s.Value, d);
    EXPECT_EQ(s.I, 1);
    EXPECT_EQ(s.J, 2);
    // Fixed rows: one section whatever Step says; coinciding points 1e-6 mm.
    EXPECT_NEAR(MeanLogDistance(seg.Lines[0], seg.Lines[0], w, w, 0, 0, 4, true, true, false, nullptr),
                1e-9, 1e-21);
    // Potential kinds never go into an impedance trace.
    EXPECT_EQ(AddDistanceSeries(TraceCell(t, 0, 0), cdkSsrForB0), nullptr);
}

TEST_F(EarthMatricesTest, FormulaZFailures) {
    auto table = [](std::size_t n, double v) {
        TStruct_mutual t(n);
        for (auto& e : t) e.Z0.R = e.Z0.X = e.Z0.B = v;
        return t;
    };
    struct Case {
        const char* message;
        TStruct_mutual zll, ztt, zlt, ztl;
        double f;
    };
    const Case cases[] = {
        {"FormulaZ: invalid ZLL size", table(2, 1), {}, {}, {}, 50},
        {"FormulaZ: invalid frequency", table(1, 1), {}, {}, {}, 0},
        {"FormulaZ: ZLT/ZTL must be empty", table(1, 1), {}, table(1, 1), {}, 50},
        {"FormulaZ: invalid ZTT size", table(1, 1), table(3, 1), table(1, 1), table(1, 1), 50},
        {"FormulaZ: invalid ZLT/ZTL sizes", table(1, 1), table(1, 1), table(2, 1), table(1, 1), 50},
        {"FormulaZ: ZTT is zero but coupling is nonzero", table(1, 1), table(1, 0), table(1, 1), table(1, 1), 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TStruct_mutual zll = c.zll;
        try {
            FormulaZ(zll, c.ztt, c.zlt, c.ztl, true, true, SettingsAt(c.f));
            ADD_FAILURE();
        } catch (const base::Exception& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(zll, c.zll);
    }
    // An empty ZLL does nothing, not even the frequency check.
    TStruct_mutual empty;
    EXPECT_NO_THROW(FormulaZ(empty, {}, {}, {}, true, true, SettingsAt(0)));
}

TEST_F(EarthMatricesTest, FormulaZEliminatesByHand) {
    // One L and one T conductor: Z = 2+j4 − (1+j1)²/(1+j3) = 2+j4 − j2/(1+j3)
    // = 2+j4 − (0.6+j0.2) = 1.4+j3.8; P: 10 − 3·2²/8 = 8.5, B = 2π·50·1e6/8.5.
    auto one = [](double r, double x, double b) {
        TStruct_mutual t(1);
        t[0].Z0.R = r;
        t[0].Z0.X = x;
        t[0].Z0.B = b;
        return t;
    };
    TStruct_mutual zll = one(2, 4, 10);
    FormulaZ(zll, one(1, 3, 8), one(1, 1, 2), one(1, 1, 2), true, true, kAt50Hz);
    EXPECT_NEAR(zll[0].Z0.R, 1.4, 1e-12);
    EXPECT_NEAR(zll[0].Z0.X, 3.8, 1e-12);
    EXPECT_NEAR(zll[0].Z0.B, 2 * M_PI * 50 * 1e6 / 8.5, 1e-6);
    EXPECT_NEAR(zll[0].Z0.Z, std::hypot(1.4, 3.8), 1e-12);
}

TEST_F(EarthMatricesTest, CableInsulationFormulas) {
    // By hand: 4π²·50·0.0088541878·2.3 / ln(0.02 / 0.01) = 40.1983 / 0.693147
    // = 57.9937 µS/km.
    EXPECT_NEAR(CoaxSusceptance(0.01, 0.02, 2.3, kAt50Hz), 57.99, 0.005);
    EXPECT_EQ(CoaxSusceptance(0.01, 0.01, 2.3, kAt50Hz), 0);
    EXPECT_EQ(CoaxSusceptance(std::nan(""), 0.02, 2.3, kAt50Hz), 0);
    double b1 = -1, b0 = -1;
    BeltedCableSusceptance(0.005, 0.03, 0.01, 2.3, b1, b0, kAt50Hz);  // 2r = s
    EXPECT_EQ(b1, 0);
    EXPECT_EQ(b0, 0);
    // Belted cable: r 5 mm, spacing 15 mm, outer 20 mm. By hand:
    // k = 4π²·50·0.0088541878·2.3 = 40.198172, f = 15/√3 = 8.660254 mm,
    // a = ln((20² − f²)/(20·5)) = ln 3.25 = 1.178655,
    // c = ln(√(20⁴ + 20²f² + f⁴)/(20·15)) = 0.388195;
    // B1 = k/(a − c) = 50.854148, B0 = k/(a + 2c) = 20.561253 µS/km.
    BeltedCableSusceptance(0.005, 0.02, 0.015, 2.3, b1, b0, kAt50Hz);
    EXPECT_NEAR(b1, 50.8541477341, 1e-9);
    EXPECT_NEAR(b0, 20.5612528210, 1e-9);
    EXPECT_GT(b1, b0);
    const auto screened = CableSusceptances(0, 0.01, 0.02, 0.021, 0.025, 0, 2.3, kAt50Hz);
    EXPECT_NEAR(screened[0], 57.99, 0.005);  // the core-screen value worked out above
    EXPECT_EQ(screened[3], -screened[1]);
    EXPECT_NEAR(screened[2], screened[1] + CoaxSusceptance(0.021, 0.025, 3.0, kAt50Hz), 1e-12);
    EXPECT_EQ(CableSusceptances(9, 0.01, 0.02, 0.021, 0.025, 0, 2.3, kAt50Hz)[0], 0);
    EXPECT_EQ(InsulationPermittivity(0), 2.3);
    EXPECT_EQ(InsulationPermittivity(1), 4.0);
    EXPECT_EQ(InsulationPermittivity(7), 2.3);
}

TEST_F(EarthMatricesTest, ConductorListsFollowModes) {
    struct_varSegment_LC seg = MakeSegment(0);
    struct_varLC row = MakeOverheadRow(100);
    row.Line.Circuits.push_back(MakeCircuit(MakeWire(0, 17.1, 0.244, 0.81), 0, 15000, 4000, 15000, 8000, 15000));
    for (int mode : {0, 1, 2, 3, 4}) row.Line.Neutrales.push_back(MakeShield(MakeWire(1, 11, 1.9, 0.75), 1000 * mode, 20000, mode));
    seg.Lines.push_back(row);
    const TStruct_IJ l = BuildConductorPairs(seg);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[1], (struct_IJ{0, 3, 1}));
    EXPECT_EQ(BuildNeutralList(seg, 2), (TStruct_IJ{{0, 2, 0}}));
    EXPECT_EQ(BuildNeutralList(seg, 1), (TStruct_IJ{{0, 1, 0}, {0, 2, 0}}));
}

}  // namespace
}  // namespace korv::calctest
