// Cable segments: the sequence method (CalcCable) against hand values, the
// phase-domain method against it, the cable validation and the row check.

#include <gtest/gtest.h>

#include <string>

#include "settings/languages.h"
#include "base/errors.h"
#include "calc/cable_calc.h"
#include "calc/earth_matrices.h"
#include "calc/line_calc.h"
#include "calc_test_util.h"
#include "support/test_support.h"

namespace korv::calctest {
namespace {

using calc::CalcCableSegment;

// The row check, cable validation and type captions return texts in the interface language, so it
// is set to English before each test; the expected messages are English literals. dir_ is
// constructed before SetUp runs.
class CableTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::SetInterfaceLanguage(dir_.path(), "English.ini");
    }
    test::TempDir dir_;
};

// Single-core XLPE cable: copper core R1 18.9 mm, 0.0176 Ω/km at 20 °C,
// screen 37/38 mm of 0.19 Ω/km, outer radius 45 mm.
struct_Cable SingleCore() {
    struct_Cable c;
    c.Title = "XLPE 1x1000";
    c.U = 110;
    // An index of the cable type, not a number of cores: 0 is the single-core shielded cable, 2
    // the three-core cable with a common screen.
    c.Core_Count = 0;
    c.Conductor_Material = 0;
    c.Conductor_F = 1000;
    c.Conductor_Segment = 0;
    c.Conductor_Radius = 18.9;
    c.Conductor_Rpu = 0.0176;
    c.Insulator_Material = 0;
    c.Insulator_Thickness = 16;
    c.Shield_Material = 0;
    c.Shield_F = 95;
    c.Shield_Rpu = 0.19;
    c.Shield_RadiusIn = 37;
    c.Shield_RadiusOut = 38;
    c.Shield_Thickness = 1;
    // Holds the outer radius in mm, not a diameter: the row check accepts centres 90 mm apart as
    // just touching, which is twice this value.
    c.Cable_Full_Diametr = 45;
    return c;
}

// Three cables in flat formation 200 mm apart, 1.2 m deep, core at 90 °C.
struct_varLC CableRow(int mode, const struct_Cable& cable = SingleCore()) {
    struct_varLC row;
    row.Row = 2;
    row.typeLC = 1;
    row.General.Rg = 100;
    // Heights are in mm and negative below ground; the calculation details give the same depth as
    // -1.2 m.
    row.General.PoTYbegin = row.General.PoTYend = -1200;
    row.Cable.Cable = cable;
    row.Cable.General.T = 90;
    // Screen earthing: 0 floating, 1 earthed at one end, 2 at both ends, 3 cross-bonded. Any other
    // value, such as 4, fails the row check.
    row.Cable.General.Mode = mode;
    row.Cable.General.Ax = 0;
    row.Cable.General.Bx = 200;
    row.Cable.General.Cx = 400;
    return row;
}

struct_varSegment_LC CableSegment(int mode) {
    struct_varSegment_LC seg = MakeSegment(1);
    seg.Lines.push_back(CableRow(mode));
    return seg;
}

// Runs one segment through the calculation and returns the impedances of its first circuit. Method
// 0 is the sequence method, 1 the phase-domain method. The segment is taken by value because the
// calculation writes into its rows; the check inside confirms that the row and the result hold the
// same values.
struct_Z01 CalcCable(struct_varSegment_LC seg, std::uint8_t method) {
    struct_SegmentResult res = BlankResult(seg);
    CalcCableSegment(seg, res, nullptr, method, kAt50Hz);
    EXPECT_EQ(seg.Lines[0].Cable.Z, res.circuits.at(0).Z);
    return res.circuits.at(0).Z;
}

TEST_F(CableTest, SequenceMethodMatchesTheScreenReturnByHand) {
    // Reference values from ref/cable_screen_return.py.
    const struct_Z01 open = CalcCable(CableSegment(0), 0);
    const struct_Z01 bonded = CalcCable(CableSegment(2), 0);
    const struct_Z01 crossed = CalcCable(CableSegment(3), 0);
    EXPECT_NEAR(open.Z0.R, 0.170485826, 1e-8);
    EXPECT_NEAR(open.Z0.X, 1.726898375, 1e-8);
    EXPECT_NEAR(bonded.Z0.R, 0.208229282, 1e-8);
    EXPECT_NEAR(bonded.Z0.X, 0.079546325, 1e-8);
    EXPECT_NEAR(crossed.Z0.R, bonded.Z0.R, 1e-12);  // both ends earthed: same return
    // Cross-bonding leaves only the core resistance in Z1.R: 0.0176 × (1 + 0.00393 × 70) = 0.0176
    // × 1.2751 = 0.02244176 Ω/km.
    EXPECT_NEAR(crossed.Z1.R, 0.022441760, 1e-9);
    EXPECT_NEAR(crossed.Z1.X, 0.178455375, 1e-8);
    EXPECT_NEAR(bonded.Z1.R, 0.076423896, 1e-8);
    EXPECT_NEAR(bonded.Z1.X, 0.144447686, 1e-8);
    // An open screen adds nothing to the positive sequence either, so the two values must be
    // identical, not just close.
    EXPECT_EQ(open.Z1.R, crossed.Z1.R);
}

TEST_F(CableTest, MethodsAgreeOnCrossBondedScreens) {
    const struct_Z01 seq = CalcCable(CableSegment(3), 0);
    const struct_Z01 phase = CalcCable(CableSegment(3), 1);
    // The impedances may differ by up to one percent between the methods, while the susceptances
    // below must match to rounding error.
    EXPECT_LT(Rel(phase.Z1.R, seq.Z1.R), 0.01);
    EXPECT_LT(Rel(phase.Z1.X, seq.Z1.X), 0.01);
    EXPECT_LT(Rel(phase.Z0.R, seq.Z0.R), 0.01);
    EXPECT_LT(Rel(phase.Z0.X, seq.Z0.X), 0.01);
    EXPECT_DOUBLE_EQ(phase.Z1.B, seq.Z1.B);
    EXPECT_DOUBLE_EQ(phase.Z0.B, seq.Z0.B);
}

TEST_F(CableTest, BondingBothEndsRaisesR1AndLowersX1) {
    for (std::uint8_t method : {0, 1}) {
        SCOPED_TRACE("method " + std::to_string(method));
        const struct_Z01 crossed = CalcCable(CableSegment(3), method);
        const struct_Z01 bonded = CalcCable(CableSegment(2), method);
        // Current induced in screens closed at both ends adds losses and opposes the field of the
        // cores, so R1 rises and X1 falls. With the sequence method R1 grows about 3.4 times
        // (0.0764 against 0.0224) and X1 drops to about 0.81 of the cross-bonded value, so the
        // bounds leave room for both methods.
        EXPECT_GT(bonded.Z1.R, crossed.Z1.R * 1.5);
        EXPECT_LT(bonded.Z1.X, crossed.Z1.X * 0.95);
        // An open screen (one end or none) carries nothing.
        const struct_Z01 open = CalcCable(CableSegment(1), method);
        // The reference value comes from the sequence method, so the phase-domain method gets a
        // wider tolerance.
        EXPECT_NEAR(open.Z0.X, 1.726898375, method == 0 ? 1e-8 : 2e-3);
        EXPECT_LT(bonded.Z0.X, open.Z0.X * 0.2);
    }
}

TEST_F(CableTest, SusceptanceByScreenEarthing) {
    // XLPE ε 2.3 between the core (18.9 mm) and the screen (37 mm):
    // 4π²·50·0.0088541878·2.3 / ln(37/18.9) = 60.0 µS/km.
    const double coax = calc::CoaxSusceptance(0.0189, 0.037, 2.3, kAt50Hz);
    // The function takes radii in metres; the formula uses only their ratio, so millimetres serve
    // on this side.
    EXPECT_NEAR(coax, 4 * M_PI * M_PI * 50 * 0.0088541878 * 2.3 / std::log(37 / 18.9), 1e-9);
    const struct_Z01 earthed = CalcCable(CableSegment(1), 0);
    EXPECT_DOUBLE_EQ(earthed.Z1.B, coax);
    EXPECT_DOUBLE_EQ(earthed.Z0.B, coax);
    // A floating screen puts the sheath (38 to 45 mm, ε 3) in series.
    const double sheath = calc::CoaxSusceptance(0.038, 0.045, 3.0, kAt50Hz);
    const struct_Z01 floating = CalcCable(CableSegment(0), 0);
    // Two capacitances in series give less than either one: about 59.8 and 310 µS/km combine to
    // about 50.2.
    EXPECT_NEAR(floating.Z0.B, coax * sheath / (coax + sheath), 1e-9);
    EXPECT_NEAR(floating.Z1.B, floating.Z0.B, 1e-12);
}

TEST_F(CableTest, TwoCableLinesCoupleOnlyInTheZeroSequence) {
    struct_varSegment_LC seg = CableSegment(2);
    struct_varLC second = CableRow(2);
    second.Row = 3;
    second.General.PoTXbegin = second.General.PoTXend = 1000;
    seg.Lines.push_back(second);
    for (std::uint8_t method : {0, 1}) {
        SCOPED_TRACE("method " + std::to_string(method));
        // A fresh copy for each method, since the calculation stores its results in the rows it is
        // given.
        struct_varSegment_LC s = seg;
        struct_SegmentResult res = BlankResult(s);
        CalcCableSegment(s, res, nullptr, method, kAt50Hz);
        // Two circuits give three pairs, each circuit with itself included: index 0 is the first
        // circuit, 1 the coupling between them, 2 the second circuit.
        ASSERT_EQ(res.mutuals.size(), 3u);
        // Earthed screens confine the electric field, so no capacitive coupling remains between
        // the lines; the coupling through earth shows in the resistance.
        EXPECT_EQ(res.mutuals[1].Z0.B, 0);
        EXPECT_GT(res.mutuals[1].Z0.R, 0);
        EXPECT_EQ(res.mutuals[0].Z0, res.circuits[0].Z.Z0);
    }
}

// The driver makes one circuit result per row in array order; a row's values
// must land in its own result even when the rows' line numbers run the other
// way. Expected Z1.R: core resistance 0.0176 or 0.0352 Ω/km at 20 °C times
// 1 + 0.00393 × (90 − 20) for copper; screens earthed at one end carry no
// current, so nothing else enters Z1.R (both methods).
TEST_F(CableTest, EachRowKeepsItsOwnResultWhateverTheLineNumbers) {
    struct_varSegment_LC seg = CableSegment(1);
    struct_Cable thin = SingleCore();
    thin.Conductor_Rpu = 0.0352;
    struct_varLC second = CableRow(1, thin);
    second.Row = 3;
    second.General.PoTXbegin = second.General.PoTXend = 1000;
    // The line numbers run against the row order: the first row gets 1, the second 0. Code that
    // stored results by line number would swap the two circuits.
    seg.Lines[0].Line.idCurrent = 1;
    second.Line.idCurrent = 0;
    seg.Lines.push_back(second);
    const double heat = 1 + 0.00393 * (90 - 20);
    for (std::uint8_t method : {0, 1}) {
        SCOPED_TRACE("method " + std::to_string(method));
        struct_varSegment_LC s = seg;
        struct_SegmentResult res = BlankResult(s);
        CalcCableSegment(s, res, nullptr, method, kAt50Hz);
        ASSERT_EQ(res.circuits.size(), 2u);
        // Expected are 0.02244176 and 0.04488352 Ω/km. The factor of two between the rows makes a
        // swap impossible to miss at this tolerance.
        EXPECT_NEAR(res.circuits[0].Z.Z1.R, 0.0176 * heat, 1e-12);
        EXPECT_NEAR(res.circuits[1].Z.Z1.R, 0.0352 * heat, 1e-12);
        EXPECT_EQ(s.Lines[0].Cable.Z, res.circuits[0].Z);
        EXPECT_EQ(s.Lines[1].Cable.Z, res.circuits[1].Z);
        ASSERT_EQ(res.mutuals.size(), 3u);
        EXPECT_EQ(res.mutuals[0].Z0, res.circuits[0].Z.Z0);
        EXPECT_EQ(res.mutuals[2].Z0, res.circuits[1].Z.Z0);
    }
}

TEST_F(CableTest, DetailsRecordCoresScreensAndTheirDistance) {
    struct_varSegment_LC a = CableSegment(2);
    struct_varSegment_LC b = a;
    struct_SegmentResult ra = BlankResult(a);
    struct_SegmentResult rb = BlankResult(b);
    calc::TSegmentCalcDetails details;
    CalcCableSegment(a, ra, nullptr, 0, kAt50Hz);
    CalcCableSegment(b, rb, &details, 0, kAt50Hz);
    // One run records details and the other gets nullptr; equal results show that recording does
    // not disturb the calculation.
    EXPECT_EQ(ra, rb);
    ASSERT_EQ(details.Objects.size(), 2u);
    EXPECT_EQ(details.Objects[0].Kind, calc::cokCores);
    EXPECT_EQ(details.Objects[1].Kind, calc::cokScreens);
    bool found = false;
    for (const calc::TCalcDistanceSeries& s : details.DistanceSeries) {
        if (s.Kind != calc::cdkDsrCoreShield) continue;
        found = true;
        // The series links object 1, the cores, with object 2, the screens; these indexes count
        // from 1, while the Objects list is read from 0.
        EXPECT_EQ(s.Block, calc::cmbLT);
        EXPECT_EQ(s.I, 1);
        EXPECT_EQ(s.J, 2);
        EXPECT_DOUBLE_EQ(s.Value, 0.0375);  // mean screen radius (37 + 38) / 2 mm, in m
    }
    // Without this flag the loop would pass silently if no core-to-screen series had been
    // recorded.
    EXPECT_TRUE(found);
    EXPECT_NEAR(details.Lines[0].Start.y, -1.2, 1e-12);
}

// Three-core cable with a common screen: cores R1 8 mm in a triangle of
// 22 mm, screen 25/26 mm, outer radius 30 mm.
struct_varLC ThreeCoreRow(int mode) {
    // Starts from the single-core cable and overrides what differs, so materials and insulation
    // data are shared with the other tests.
    struct_Cable c = SingleCore();
    c.Core_Count = 2;
    c.Conductor_Radius = 8;
    c.Conductor_F = 185;
    c.Conductor_Rpu = 0.0991;
    c.D = 22;
    c.Shield_RadiusIn = 25;
    c.Shield_RadiusOut = 26;
    c.Shield_Rpu = 0.5;
    c.Cable_Full_Diametr = 30;
    struct_varLC row = CableRow(mode, c);
    row.Cable.General.Ax = 0;
    row.Cable.General.Bx = 22;
    row.Cable.General.Cx = 11;
    // The height 11·√3 = 19.05 mm puts the third core 22 mm from both others, since 11² + 19.05² =
    // 22². The positions must agree with the spacing D, because the sequence method and the
    // phase-domain method are compared closely on this row.
    row.Cable.General.Cy = 11 * std::sqrt(3.0);
    return row;
}

TEST_F(CableTest, ThreeCoreCableWithCommonScreen) {
    struct_varSegment_LC seg = MakeSegment(1);
    seg.Lines.push_back(ThreeCoreRow(2));
    EXPECT_EQ(calc::CheckCableRow(seg), "");
    const struct_Z01 seq = CalcCable(seg, 0);
    const struct_Z01 phase = CalcCable(seg, 1);
    // One common screen sees the three cores alike: both methods reduce it
    // the same way, and the positive sequence does not see it at all.
    EXPECT_LT(Rel(phase.Z1.R, seq.Z1.R), 1e-9);
    EXPECT_LT(Rel(phase.Z1.X, seq.Z1.X), 1e-9);
    EXPECT_LT(Rel(phase.Z0.R, seq.Z0.R), 1e-9);
    EXPECT_LT(Rel(phase.Z0.X, seq.Z0.X), 1e-9);
    // Z1 = R + jX′·ln(D / GMR) with R = 0.0991·(1 + 0.00393·70).
    EXPECT_NEAR(seq.Z1.R, 0.0991 * (1 + 0.00393 * 70), 1e-12);
    // 0.7788 is e^(-1/4), the factor from the radius of a solid round conductor to its geometric
    // mean radius: 0.7788 × 8 = 6.23 mm, so the logarithm is taken of 22 / 6.23 = 3.53.
    EXPECT_NEAR(seq.Z1.X, kAt50Hz.ReactanceFactor * std::log(22 / (0.7788 * 8)), 1e-9);
    // Susceptance of a belted cable under its screen: B1 and B0 differ.
    double b1 = 0, b0 = 0;
    // Lengths are in metres, and both results come back through b1 and b0.
    calc::BeltedCableSusceptance(0.008, 0.025, 0.022, 2.3, b1, b0, kAt50Hz);
    EXPECT_DOUBLE_EQ(seq.Z1.B, b1);
    EXPECT_DOUBLE_EQ(seq.Z0.B, b0);
    EXPECT_NEAR(phase.Z1.B, b1, 1e-9);
    EXPECT_NEAR(phase.Z0.B, b0, 1e-9);
    // A floating common screen: the positive sequence stays, the zero
    // sequence sees the sheath in series (per phase a third of it).
    struct_varSegment_LC floating = MakeSegment(1);
    floating.Lines.push_back(ThreeCoreRow(0));
    const struct_Z01 f = CalcCable(floating, 0);
    const double sheath = calc::CoaxSusceptance(0.026, 0.030, 3.0, kAt50Hz) / 3;
    // The floating screen changes only the zero sequence, because balanced phase charges cancel on
    // a screen that surrounds all three cores.
    EXPECT_DOUBLE_EQ(f.Z1.B, b1);
    EXPECT_NEAR(f.Z0.B, b0 * sheath / (b0 + sheath), 1e-9);
}

TEST_F(CableTest, SectorConductorUsesTheRadiusOfEqualArea) {
    struct_varSegment_LC seg = MakeSegment(1);
    seg.Lines.push_back(ThreeCoreRow(1));
    seg.Lines[0].Cable.Cable.Conductor_Segment = 1;
    const struct_Z01 z = CalcCable(seg, 0);
    // A sector has no single radius, so the circle of the same area stands in for it: √(185 / π) =
    // 7.67 mm. Conductor_Radius is still 8 mm in this row, and the tolerance tells the two apart.
    const double r = std::sqrt(185 / M_PI) / 1000;
    EXPECT_NEAR(z.Z1.X, kAt50Hz.ReactanceFactor * std::log(0.022 / (0.7788 * r)), 1e-9);
}

TEST_F(CableTest, RowCheckReportsWhatIsWrong) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*edit)(struct_varLC&);
        const char* expected;  // empty: the row passes
    };
    const Case cases[] = {
        {"flat", [](struct_varLC&) {}, ""},
        {"touching trefoil",
         [](struct_varLC& r) {
             // Centres exactly 2 × 45 mm apart, as a trefoil is laid.
             r.Cable.General.Ax = 0;
             r.Cable.General.Ay = 0;
             r.Cable.General.Bx = 90;
             r.Cable.General.By = 0;
             r.Cable.General.Cx = 45;
             // The third centre rests on a rounded √3, so its distances to the others may miss 90
             // mm by a rounding error; that must not count as an overlap.
             r.Cable.General.Cy = 90 * std::sqrt(3.0) / 2;
         },
         ""},
        {"overlap", [](struct_varLC& r) { r.Cable.General.Bx = 80; },
         "• Cable line 1: the cables of phases A and B overlap: the distance between their centres is less than two outer radii."},
        {"coincide", [](struct_varLC& r) { r.Cable.General.Cx = 200; },
         "• Cable line 1: phases B and C coincide."},
        {"mode", [](struct_varLC& r) { r.Cable.General.Mode = 4; },
         "• Cable line 1: invalid screen earthing mode (4)."},
        {"cable", [](struct_varLC& r) { r.Cable.Cable.Conductor_Rpu = 0; },
         "• Cable line 1: Enter a positive value for “Conductor resistance”."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new segment for each case keeps one edit from carrying over into the next.
        struct_varSegment_LC seg = MakeSegment(1);
        seg.Lines.push_back(CableRow(2));
        c.edit(seg.Lines[0]);
        // The comparison covers the whole text, so a row must raise its own message and no other.
        // Phases B and C on one spot are reported as coinciding, without an overlap message as
        // well.
        EXPECT_EQ(calc::CheckCableRow(seg), c.expected);
        if (*c.expected != 0) {
            struct_SegmentResult res = BlankResult(seg);
            // The calculation refuses the same rows as the check, so a caller that skips the check
            // gets an exception instead of numbers.
            EXPECT_THROW(CalcCableSegment(seg, res, nullptr, 0, kAt50Hz), base::EInvalidOp);
        }
    }
}

TEST_F(CableTest, ValidateCableRules) {
    struct Case {
        const char* name;
        void (*edit)(struct_Cable&);
        bool check_title;
        const char* expected;
    };
    const Case cases[] = {
        {"good", [](struct_Cable&) {}, true, ""},
        {"title and voltage",
         [](struct_Cable& c) {
             // A title made only of blanks counts as missing. Both faults are reported together,
             // one message a line, with no line break at the end.
             c.Title = "  ";
             c.U = 0;
         },
         true, "• The cable designation is required.\n• The rated voltage must be greater than zero."},
        {"title not asked", [](struct_Cable& c) { c.Title = ""; }, false, ""},
        {"type stops the rest",
         [](struct_Cable& c) {
             // The negative radius draws no message of its own, because validation ends at an
             // unknown type.
             c.Core_Count = 7;
             c.Conductor_Radius = -1;
         },
         false, "• Unknown cable type."},
        {"screen radii",
         [](struct_Cable& c) {
             // Breaks both radius rules at once: 10 is below the core radius 18.9, and 50 is above
             // the outer radius 45.
             c.Shield_RadiusIn = 10;
             c.Shield_RadiusOut = 50;
         },
         false,
         "• The inner screen radius R2 must be greater than the conductor radius R1.\n"
         "• The outer screen radius R3 must be less than the outer cable radius Rc."},
        {"three-core fit",
         [](struct_Cable& c) {
             // D/√3 is the distance from the centre of the triangle to each core centre. Here 10 +
             // 30/√3 = 27.3 mm, which exceeds the inner screen radius of 25 mm.
             c.Core_Count = 2;
             c.Conductor_Radius = 10;
             c.D = 30;
             c.Shield_RadiusIn = 25;
         },
         false, "• The cores do not fit inside the screen: R1 + D/√3 must be less than R2."},
        {"single-core spacing", [](struct_Cable& c) { c.D = -1; }, false,
         "• Core spacing D must not be negative."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct_Cable cable = SingleCore();
        c.edit(cable);
        // The text starts non-empty to show that validation replaces it: a good cable must leave
        // it empty, and messages must not be appended to old ones.
        std::string text = "stale";
        calc::ValidateCable(text, cable, c.check_title);
        EXPECT_EQ(text, c.expected);
    }
}

TEST_F(CableTest, CableTypeCaption) {
    EXPECT_EQ(calc::CableTypeCaption(0), "Single-core shielded cable");
    EXPECT_EQ(calc::CableTypeCaption(3), "Three-core unshielded cable");
    // A type outside the known range, negative ones included, gets a dash and its number instead
    // of an exception.
    EXPECT_EQ(calc::CableTypeCaption(7), "— (7)");
    EXPECT_EQ(calc::CableTypeCaption(-1), "— (-1)");
}

}  // namespace
}  // namespace korv::calctest
