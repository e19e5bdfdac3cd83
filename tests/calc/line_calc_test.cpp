// Overhead segments: the sequence method (CalcLine) and the phase-domain
// method against the IEEE 13-node test feeder, shield-wire modes, the
// position checks and the dispatcher.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>
#include <string>

#include "base/errors.h"
#include "calc/line_calc.h"
#include "calc_test_util.h"

namespace korv::calctest {
namespace {

using calc::CalcOverheadSegment;
using calc::TSegmentCalcDetails;

constexpr double kMile = 1.609344;  // km
constexpr double kFoot = 304.8;     // mm

class OverheadTest : public ::testing::Test {};

// IEEE 13-node feeder, configurations 601 and 602 (spacing 500), from
// /work/shared/reference/ieee13-601-602.md: phases at 28 ft, x 0 / 2.5 / 7 ft,
// neutral at x 4 ft, 24 ft, earthed at every pole; 60 Hz, 100 Ω·m, 20 °C.
// Wire data in inches (unit code 1), r in Ω/mile converted to Ω/km,
// k = GMR / radius.
struct IeeeConfig {
    const char* name;
    double phase_d_in, phase_r_mile, phase_gmr_ft;
    // x positions (ft) of phases A, B, C
    double xa, xb, xc;
    // Transposed-line values worked out from the published phase impedance
    // matrices, Ω/mile: Z1 = mean diagonal − mean off-diagonal, Z0 = sum / 3.
    double z1r, z1x, z0r, z0x;
    // From the published susceptance matrices, µS/mile, averaged as for a
    // transposed line: B1 = mean diagonal − mean off-diagonal, B0 = sum / 3.
    double b1, b0;
};

struct_Wire InchWire(int typewire, double d_in, double r_mile, double gmr_ft) {
    struct_Wire w;
    w.typewire = typewire;
    w.mm = 1;
    w.d = d_in;
    w.r50 = w.r60 = r_mile / kMile;
    w.k = (gmr_ft * 12) / (d_in / 2);
    return w;
}

struct_varSegment_LC IeeeSegment(const IeeeConfig& c) {
    struct_varSegment_LC seg = MakeSegment(0);
    struct_varLC row = MakeOverheadRow(100);
    const double h = 28 * kFoot;
    row.Line.Circuits.push_back(MakeCircuit(InchWire(0, c.phase_d_in, c.phase_r_mile, c.phase_gmr_ft),
                                            c.xa * kFoot, h, c.xb * kFoot, h, c.xc * kFoot, h));
    row.Line.Neutrales.push_back(
        MakeShield(InchWire(1, 0.563, 0.592, 0.00814), 4 * kFoot, 24 * kFoot, 2));
    seg.Lines.push_back(row);
    return seg;
}

TEST_F(OverheadTest, IeeeFeederConfigurationsBothMethods) {
    const IeeeConfig configs[] = {
        {"601", 0.927, 0.1859, 0.0313, 2.5, 0, 7, 0.18597, 0.59677, 0.65347, 1.90697, 7.29837, 3.30137},
        {"602", 0.563, 0.592, 0.00814, 2.5, 7, 0, 0.59207, 0.76023, 1.05957, 2.07043, 6.57803, 3.14703},
    };
    const app::struct_varConfig at60 = SettingsAt(60);
    for (const IeeeConfig& c : configs) {
        for (std::uint8_t method : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + " method " + std::to_string(method));
            struct_varSegment_LC seg = IeeeSegment(c);
            struct_SegmentResult res = BlankResult(seg);
            CalcOverheadSegment(seg, res, nullptr, method, at60);
            ASSERT_EQ(res.circuits.size(), 1u);
            const struct_Z01& z = res.circuits[0].Z;
            // Published figures rounded to four decimals, Carson's constants
            // rounded by the report: 0.2 %.
            EXPECT_LT(Rel(z.Z1.R, c.z1r / kMile), 0.002);
            EXPECT_LT(Rel(z.Z1.X, c.z1x / kMile), 0.002);
            EXPECT_LT(Rel(z.Z0.R, c.z0r / kMile), 0.002);
            EXPECT_LT(Rel(z.Z0.X, c.z0x / kMile), 0.002);
            EXPECT_LT(Rel(z.Z0.B, c.b0 / kMile), 0.002);
            // The sequence method takes B1 from the circuit alone, without
            // the earthed neutral (about 1.7 % here); the phase route keeps it.
            EXPECT_LT(Rel(z.Z1.B, c.b1 / kMile), method == 1 ? 0.002 : 0.02);
        }
    }
}

// A 110 kV single circuit, horizontal, with one shield wire above it.
struct_varSegment_LC CircuitWithShield(int shield_mode) {
    struct_varSegment_LC seg = MakeSegment(0);
    struct_varLC row = MakeOverheadRow(100);
    row.Line.Circuits.push_back(
        MakeCircuit(MakeWire(0, 17.1, 0.244, 0.81), -4000, 15000, 0, 15000, 4000, 15000));
    if (shield_mode >= 0)
        row.Line.Neutrales.push_back(MakeShield(MakeWire(1, 11, 1.9, 0.75), 0, 20000, shield_mode));
    seg.Lines.push_back(row);
    return seg;
}

struct_Z01 Calc(struct_varSegment_LC seg, std::uint8_t method) {
    struct_SegmentResult res = BlankResult(seg);
    CalcOverheadSegment(seg, res, nullptr, method, kAt50Hz);
    return res.circuits.at(0).Z;
}

TEST_F(OverheadTest, ShieldWireModesChangeOnlyWhatTheyCarry) {
    for (std::uint8_t method : {0, 1}) {
        SCOPED_TRACE("method " + std::to_string(method));
        const struct_Z01 base = Calc(CircuitWithShield(-1), method);
        // Modes 0 (isolated) and 4 (no shield wire): nothing changes.
        for (int mode : {0, 4}) {
            SCOPED_TRACE("mode " + std::to_string(mode));
            const struct_Z01 z = Calc(CircuitWithShield(mode), method);
            EXPECT_DOUBLE_EQ(z.Z1.R, base.Z1.R);
            EXPECT_DOUBLE_EQ(z.Z1.X, base.Z1.X);
            EXPECT_DOUBLE_EQ(z.Z1.B, base.Z1.B);
            EXPECT_DOUBLE_EQ(z.Z0.R, base.Z0.R);
            EXPECT_DOUBLE_EQ(z.Z0.X, base.Z0.X);
            EXPECT_DOUBLE_EQ(z.Z0.B, base.Z0.B);
        }
        // Mode 1 (earthed at one point): no current, only the earth's
        // potential: B0 rises, the impedances stay.
        const struct_Z01 m1 = Calc(CircuitWithShield(1), method);
        EXPECT_DOUBLE_EQ(m1.Z1.R, base.Z1.R);
        EXPECT_DOUBLE_EQ(m1.Z1.X, base.Z1.X);
        EXPECT_DOUBLE_EQ(m1.Z0.R, base.Z0.R);
        EXPECT_DOUBLE_EQ(m1.Z0.X, base.Z0.X);
        EXPECT_GT(m1.Z0.B, base.Z0.B * 1.01);
        EXPECT_NEAR(m1.Z1.B, base.Z1.B, base.Z1.B * 0.005);
        // Mode 2 (earthed at several points): the return current lowers X0
        // and the potential raises B0; the positive sequence stays.
        const struct_Z01 m2 = Calc(CircuitWithShield(2), method);
        EXPECT_NEAR(m2.Z1.R, base.Z1.R, 1e-12);
        EXPECT_NEAR(m2.Z1.X, base.Z1.X, 1e-12);
        EXPECT_LT(m2.Z0.X, base.Z0.X * 0.99);
        EXPECT_NE(m2.Z0.R, base.Z0.R);
        EXPECT_DOUBLE_EQ(m2.Z0.B, m1.Z0.B);
    }
}

TEST_F(OverheadTest, MethodsAgreeOnATransposedCircuitWithoutShieldWires) {
    // A triangular 110 kV arrangement. (On the flat line of CircuitWithShield
    // the susceptances differ by 0.6 %: the average of the sections'
    // inverses is not the inverse of the averaged potential coefficients.)
    struct_varSegment_LC seg = MakeSegment(0);
    struct_varLC row = MakeOverheadRow(100);
    row.Line.Circuits.push_back(
        MakeCircuit(MakeWire(0, 17.1, 0.244, 0.81), -3000, 15000, 3000, 15000, 0, 19000));
    seg.Lines.push_back(row);
    const struct_Z01 seq = Calc(seg, 0);
    const struct_Z01 phase = Calc(seg, 1);
    EXPECT_LT(Rel(phase.Z1.R, seq.Z1.R), 1e-9);
    EXPECT_LT(Rel(phase.Z1.X, seq.Z1.X), 1e-9);
    EXPECT_LT(Rel(phase.Z0.R, seq.Z0.R), 1e-9);
    EXPECT_LT(Rel(phase.Z0.X, seq.Z0.X), 1e-9);
    // The phase route inverts before averaging and uses the exact ε0.
    EXPECT_LT(Rel(phase.Z1.B, seq.Z1.B), 0.005);
    EXPECT_LT(Rel(phase.Z0.B, seq.Z0.B), 0.005);
}

TEST_F(OverheadTest, HandValuesOfASingleCircuit) {
    // Reference values from ref/single_circuit.py (classical formulas).
    for (std::uint8_t method : {0, 1}) {
        SCOPED_TRACE("method " + std::to_string(method));
        const struct_Z01 z = Calc(CircuitWithShield(-1), method);
        EXPECT_NEAR(z.Z1.R, 0.244000000, 1e-9);
        EXPECT_NEAR(z.Z1.X, 0.414054903, 1e-8);
        EXPECT_NEAR(z.Z0.R, 0.392044066, 1e-8);
        EXPECT_NEAR(z.Z0.X, 1.397815672, 1e-8);
        const struct_Z01 s = Calc(CircuitWithShield(2), method);
        EXPECT_NEAR(s.Z0.R, 0.506685373, 1e-8);
        EXPECT_NEAR(s.Z0.X, 1.303955629, 1e-8);
    }
}

TEST_F(OverheadTest, ResultsAreTheSameWithAndWithoutDetails) {
    for (std::uint8_t method : {0, 1}) {
        SCOPED_TRACE("method " + std::to_string(method));
        struct_varSegment_LC a = CircuitWithShield(2);
        a.Lines[0].Line.Neutrales.push_back(MakeShield(MakeWire(1, 11, 1.9, 0.75), 3000, 19000, 1));
        a.Lines[0].General.PoTXend = 5;  // the row moves along the segment
        a.General.Step = 4;
        struct_varSegment_LC b = a;
        struct_SegmentResult ra = BlankResult(a);
        struct_SegmentResult rb = BlankResult(b);
        TSegmentCalcDetails details;
        CalcOverheadSegment(a, ra, nullptr, method, kAt50Hz);
        CalcOverheadSegment(b, rb, &details, method, kAt50Hz);
        EXPECT_EQ(ra, rb);
        EXPECT_EQ(details.Method, method);
        EXPECT_FALSE(details.Objects.empty());
        EXPECT_EQ(details.Lines.size(), 1u);
        if (method == 0) {
            EXPECT_FALSE(details.DistanceSeries.empty());
            EXPECT_FALSE(details.MatrixItems.empty());
        } else {
            EXPECT_EQ(details.HasPhaseDomain, 1);
            EXPECT_EQ(details.PhaseZ.size(), 3u);
            EXPECT_EQ(details.PhaseLabels.size(), 3u);
        }
    }
}

TEST_F(OverheadTest, MethodByteTwoIsTheSequenceMethod) {
    const struct_Z01 two = Calc(CircuitWithShield(2), 2);
    const struct_Z01 zero = Calc(CircuitWithShield(2), 0);
    EXPECT_EQ(two, zero);
}

TEST_F(OverheadTest, SegmentWithoutCircuitsGivesNothing) {
    struct_varSegment_LC seg = MakeSegment(0);
    struct_varLC row = MakeOverheadRow(100);
    row.Line.Neutrales.push_back(MakeShield(MakeWire(1, 11, 1.9, 0.75), 0, 20000, 2));
    seg.Lines.push_back(row);
    for (std::uint8_t method : {0, 1}) {
        struct_SegmentResult res;
        CalcOverheadSegment(seg, res, nullptr, method, kAt50Hz);
        EXPECT_TRUE(res.circuits.empty());
        EXPECT_TRUE(res.mutuals.empty());
    }
}

TEST_F(OverheadTest, TwoCircuitsGiveAPackedMutualTable) {
    struct_varSegment_LC seg = CircuitWithShield(2);
    struct_varLC row2 = MakeOverheadRow(100);
    row2.Row = 3;
    row2.Line.idCurrent = 1;
    row2.General.PoTXbegin = row2.General.PoTXend = 30;
    row2.Line.Circuits.push_back(
        MakeCircuit(MakeWire(0, 17.1, 0.244, 0.81), -4000, 15000, 0, 15000, 4000, 15000));
    row2.Line.Circuits[0].Bus1 = "N1";
    seg.Lines.push_back(row2);
    for (std::uint8_t method : {0, 1}) {
        SCOPED_TRACE("method " + std::to_string(method));
        struct_varSegment_LC s = seg;
        struct_SegmentResult res = BlankResult(s);
        res.circuits[1].Bus1 = "N1";
        CalcOverheadSegment(s, res, nullptr, method, kAt50Hz);
        ASSERT_EQ(res.mutuals.size(), 3u);
        EXPECT_EQ(res.mutuals[1].i, 0);
        EXPECT_EQ(res.mutuals[1].j, 1);
        EXPECT_EQ(res.mutuals[2].Bus1, "N1");
        EXPECT_EQ(res.mutuals[0].Z0, res.circuits[0].Z.Z0);
        // Two equal circuits 30 m apart: mutual X0 well below their own.
        EXPECT_GT(res.mutuals[1].Z0.X, 0);
        EXPECT_LT(res.mutuals[1].Z0.X, res.circuits[0].Z.Z0.X);
    }
}

// The driver creates the circuit results row by row in array order (circuits,
// then shield wires used as phases), while the conductor list is ordered by
// idCurrent; every result must still get its own conductor's values.
// Expected values: Z1.R of a circuit is its wire's r at 20 °C (input); a
// shield wire used as a phase has Z1 = 0; zero-sequence mutual R is 3·Rg′
// between two circuits and between a circuit and a single wire (its current
// counts as 3·I0, as in its own Z0 = 3·Z_loop), with
// Rg′ = π²·50·1e-4 = 0.0493480 Ω/km.
TEST_F(OverheadTest, ResultsFollowTheDriverOrderWhateverTheIdCurrent) {
    const double rg1 = std::numbers::pi * std::numbers::pi * 50 * 1e-4;
    struct Case {
        const char* name;
        bool two_rows;  // else one row with two circuits and a shield wire as phase
        std::vector<double> z1r;
        // packed mutual R: (0,1), (0,2), (1,2)
        std::vector<double> mutual_r;
    };
    const Case cases[] = {
        {"shield wire as phase listed before the second circuit", false, {0.2, 0.1, 0},
         {3 * rg1, 3 * rg1, 3 * rg1}},
        {"rows whose lines number against the row order", true, {0.2, 0.1}, {3 * rg1}},
    };
    for (const Case& c : cases) {
        struct_varSegment_LC seg = MakeSegment(0);
        struct_varLC row = MakeOverheadRow(100);
        row.Line.Circuits.push_back(
            MakeCircuit(MakeWire(0, 17.1, 0.2, 0.81), -4000, 15000, 0, 15000, 4000, 15000));
        struct_CN second =
            MakeCircuit(MakeWire(0, 17.1, 0.1, 0.81), -4000, 22000, 0, 22000, 4000, 22000);
        if (c.two_rows) {
            struct_varLC row2 = MakeOverheadRow(100);
            row2.Row = 3;
            row2.General.PoTXbegin = row2.General.PoTXend = 30;
            row.Line.idCurrent = 1;
            row2.Line.idCurrent = 0;
            row2.Line.Circuits.push_back(second);
            seg.Lines.push_back(row);
            seg.Lines.push_back(row2);
        } else {
            second.idCurrent = 1;
            row.Line.Circuits.push_back(second);
            struct_CN phase = MakeShield(MakeWire(1, 11, 1.9, 0.75), 0, 27000, 3);
            phase.idCurrent = 0;
            row.Line.Neutrales.push_back(phase);
            seg.Lines.push_back(row);
        }
        for (std::uint8_t method : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + ", method " + std::to_string(method));
            struct_varSegment_LC s = seg;
            struct_SegmentResult res = BlankResult(s);
            CalcOverheadSegment(s, res, nullptr, method, kAt50Hz);
            ASSERT_EQ(res.circuits.size(), c.z1r.size());
            for (std::size_t k = 0; k < c.z1r.size(); ++k) {
                EXPECT_NEAR(res.circuits[k].Z.Z1.R, c.z1r[k], 1e-9) << "circuit " << k;
                EXPECT_EQ(res.circuits[k].Z.Z1.X == 0, c.z1r[k] == 0) << "circuit " << k;
            }
            const std::size_t n = c.z1r.size();
            ASSERT_EQ(res.mutuals.size(), n * (n + 1) / 2);
            std::size_t m = 0;
            for (std::size_t i = 0; i < n; ++i) {
                for (std::size_t j = i; j < n; ++j, ++m) {
                    if (i == j) {
                        EXPECT_EQ(res.mutuals[m].Z0, res.circuits[i].Z.Z0);
                        continue;
                    }
                    const double expected = c.mutual_r[i == 0 ? j - 1 : 2];
                    EXPECT_NEAR(res.mutuals[m].Z0.R, expected, 1e-9) << i << "," << j;
                }
            }
        }
    }
}

TEST_F(OverheadTest, PositionChecksNameTheConductor) {
    struct Case {
        const char* name;
        void (*edit)(struct_varSegment_LC&);
        const char* message;
    };
    const Case cases[] = {
        {"attachment", [](struct_varSegment_LC& s) { s.Lines[0].Line.Circuits[0].PhaseB.y = 0; },
         "Линия 1, цепь 1, фаза B — проверьте координаты точки подвеса."},
        {"sag", [](struct_varSegment_LC& s) { s.Lines[0].Line.Circuits[0].Sag = 30000; },
         "Линия 1, цепь 1, фаза A — высота с учётом изоляторов и провеса должна быть больше нуля."},
        {"offset",
         [](struct_varSegment_LC& s) {
             s.Lines[0].General.PoTXbegin = std::numeric_limits<double>::infinity();
         },
         "Линия 1, цепь 1, фаза A — проверьте смещение линии."},
        {"coincide",
         [](struct_varSegment_LC& s) {
             struct_varLC second = s.Lines[0];
             second.Line.Neutrales.clear();
             s.Lines.push_back(second);
         },
         "Линия 2, цепь 1, фаза A и Линия 1, цепь 1, фаза A — расчётные координаты совпадают."},
        {"shield",
         [](struct_varSegment_LC& s) { s.Lines[0].Line.Neutrales[0].PhaseA.y = -1; },
         "Линия 1, трос 1 — проверьте координаты точки подвеса."},
        {"wire without diameter", [](struct_varSegment_LC& s) { s.Lines[0].Line.Circuits[0].Wire.d = 0; },
         "Линия 1, цепь 1 — диаметр провода и коэффициент K должны быть больше нуля."},
    };
    for (const Case& c : cases) {
        for (std::uint8_t method : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + " method " + std::to_string(method));
            struct_varSegment_LC seg = CircuitWithShield(2);
            c.edit(seg);
            struct_SegmentResult res = BlankResult(seg);
            try {
                CalcOverheadSegment(seg, res, nullptr, method, kAt50Hz);
                ADD_FAILURE() << "no error";
            } catch (const base::EArgumentException& e) {
                EXPECT_EQ(std::string(e.what()), c.message);
            }
        }
    }
}

TEST_F(OverheadTest, UnusedShieldWireIsNotCheckedButItsPointsAreCleared) {
    struct_varSegment_LC seg = CircuitWithShield(0);
    seg.Lines[0].Line.Neutrales[0].PhaseA.y = 0;  // would fail if tested
    seg.Lines[0].Line.Neutrales[0].PhaseB = Point(5, 5);
    struct_SegmentResult res = BlankResult(seg);
    CalcOverheadSegment(seg, res, nullptr, 0, kAt50Hz);
    EXPECT_EQ(seg.Lines[0].Line.Neutrales[0].PhaseB.y, 0);
    EXPECT_EQ(seg.Lines[0].Line.Neutrales[0].PhaseB.yNew, 0);
}

TEST_F(OverheadTest, SingleConductorCircuitIsCheckedAtItsAttachmentPoint) {
    struct_varSegment_LC seg = CircuitWithShield(2);
    struct_CN& c = seg.Lines[0].Line.Circuits[0];
    c.mode = 3;
    c.PhaseA.yNew = 0;  // only y of phase A counts
    c.PhaseB.y = 0;     // phases B and C are not tested
    c.PhaseC.y = 0;
    struct_SegmentResult res = BlankResult(seg);
    EXPECT_NO_THROW(CalcOverheadSegment(seg, res, nullptr, 0, kAt50Hz));
    // A single conductor has no positive sequence of its own.
    EXPECT_EQ(res.circuits[0].Z.Z1, struct_Z{});
    EXPECT_GT(res.circuits[0].Z.Z0.X, 0);
}

TEST_F(OverheadTest, SegmentLengthMustBePositive) {
    for (double length : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        struct_varSegment_LC seg = CircuitWithShield(2);
        seg.General.length = length;
        seg.General.name = "Участок 3";
        struct_SegmentResult res = BlankResult(seg);
        try {
            CalcOverheadSegment(seg, res, nullptr, 0, kAt50Hz);
            ADD_FAILURE() << "no error for " << length;
        } catch (const base::EArgumentException& e) {
            EXPECT_NE(std::string(e.what()).find("«Участок 3»"), std::string::npos);
        }
    }
}

TEST_F(OverheadTest, SegmentTemperatureMustBeANumber) {
    for (std::uint8_t method : {0, 1}) {
        struct_varSegment_LC seg = CircuitWithShield(2);
        seg.General.t = std::numeric_limits<double>::quiet_NaN();
        seg.General.name = "Участок 4";
        struct_SegmentResult res = BlankResult(seg);
        try {
            CalcOverheadSegment(seg, res, nullptr, method, kAt50Hz);
            ADD_FAILURE() << "no error with method " << int(method);
        } catch (const base::EArgumentException& e) {
            EXPECT_NE(std::string(e.what()).find("«Участок 4»"), std::string::npos);
        }
    }
}

TEST_F(OverheadTest, CircuitCountMismatchIsAnError) {
    struct_varSegment_LC seg = CircuitWithShield(2);
    struct_SegmentResult res;  // no circuit results prepared
    EXPECT_THROW(CalcOverheadSegment(seg, res, nullptr, 0, kAt50Hz), base::EInvalidOp);
}

}  // namespace
}  // namespace korv::calctest

namespace korv::calctest {
namespace {

TEST(OverheadDetails, CrossSectionValuesOfARowThatMoves) {
struct_varSegment_LC seg = MakeSegment(0);
    seg.General.Step = 4;
    for (int r = 0; r < 2; ++r) {
        struct_varLC row = MakeOverheadRow(100);
        row.Row = 2 + r;
        row.Line.idCurrent = r;
        row.General.PoTXbegin = r * 30.0;
        row.General.PoTXend = r * 70.0;
        row.Line.Circuits.push_back(
            MakeCircuit(MakeWire(0, 17.1, 0.244, 0.81), -4000, 15000, 0, 15000, 4000, 15000));
        seg.Lines.push_back(row);
    }
    struct_SegmentResult res = BlankResult(seg);
    calc::TSegmentCalcDetails d;
    calc::CalcOverheadSegment(seg, res, &d, 0, kAt50Hz);
    ASSERT_EQ(d.Objects.size(), 2u);
    EXPECT_EQ(d.Objects[1].Line, 2);
    EXPECT_EQ(d.Objects[1].Kind, calc::cokCircuit);
    const calc::TCalcDistanceSeries* x0 = nullptr;
    for (const auto& s : d.DistanceSeries)
        if (s.Kind == calc::cdkDsrForX0 && s.I == 1 && s.J == 2) x0 = &s;
    ASSERT_NE(x0, nullptr);
    ASSERT_EQ(x0->Samples.size(), 4u);
    // The second line moves from 30 m to 70 m: at t = 0.125 it is 35 m away;
    // the nine phase distances are 3 × 35, 2 × 31, 2 × 39, 27 and 43 m.
    EXPECT_NEAR(x0->Samples[0].Value, std::exp((3 * std::log(35.0) + 2 * std::log(31.0) + 2 * std::log(39.0) +
                                                 std::log(27.0) + std::log(43.0)) / 9),
                1e-9);
    int local = 0;
    for (const auto& it : d.MatrixItems) {
        if (it.Stage != calc::cmsSectionLocal) continue;
        ++local;
        EXPECT_NE(it.I, it.J);  // (1, 2) and (2, 1)
        const double dk = x0->Samples[it.SectionNo - 1].Value;
        EXPECT_NEAR(it.X0, 3 * kAt50Hz.ReactanceFactor * std::log(seg.Lines[0].General.Dg / dk), 1e-9);
        EXPECT_DOUBLE_EQ(it.Distance, x0->Samples[it.SectionNo - 1].Distance);
    }
    EXPECT_EQ(local, 8);
    int finals = 0;
    for (const auto& it : d.MatrixItems)
        if (it.Stage == calc::cmsFinalCircuits) {
            ++finals;
            EXPECT_TRUE(it.ValueKinds.Has(calc::cvB0));
        }
    EXPECT_EQ(finals, 4);
}

}  // namespace
}  // namespace korv::calctest
