// Heights of overhead conductors with the row's vertical offset, in both
// methods: a raised row must calculate as the same conductors raised in
// their coordinates; conductors brought to the ground are refused; wires
// whose radius cannot enter the logarithms are refused naming them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/errors.h"
#include "calc/line_calc.h"
#include "calc_test_util.h"
#include "model/complex_math.h"

namespace korv::calctest {
namespace {

using calc::CalcOverheadSegment;

class OverheadGeometryTest : public ::testing::Test {};

const struct_Wire kPhaseWire = MakeWire(0, 17.1, 0.244, 0.81);
const struct_Wire kShieldWire = MakeWire(1, 11, 1.9, 0.75);

// A 110 kV circuit flat at 15 m with a shield wire at 20 m in the given mode
// (-1: none), everything raised by `lift` mm in its coordinates, the row's
// vertical offset begin and end in m.
struct_varSegment_LC RaisedLine(int shield_mode, double lift, double begin, double end) {
    struct_varSegment_LC seg = MakeSegment(0);
    seg.General.Step = 4;
    struct_varLC row = MakeOverheadRow(100);
    row.General.PoTYbegin = begin;
    row.General.PoTYend = end;
    row.Line.Circuits.push_back(
        MakeCircuit(kPhaseWire, -4000, 15000 + lift, 0, 15000 + lift, 4000, 15000 + lift));
    if (shield_mode >= 0) row.Line.Neutrales.push_back(MakeShield(kShieldWire, 0, 20000 + lift, shield_mode));
    seg.Lines.push_back(row);
    return seg;
}

struct_SegmentResult Calc(struct_varSegment_LC seg, std::uint8_t method, calc::TSegmentCalcDetails* d = nullptr) {
    struct_SegmentResult res = BlankResult(seg);
    CalcOverheadSegment(seg, res, d, method, kAt50Hz);
    return res;
}

void ExpectSameZ(const struct_Z& a, const struct_Z& b) {
    EXPECT_NEAR(a.R, b.R, 1e-12 * std::max(1.0, std::fabs(b.R)));
    EXPECT_NEAR(a.X, b.X, 1e-12 * std::max(1.0, std::fabs(b.X)));
    EXPECT_NEAR(a.B, b.B, 1e-9 * std::max(1.0, std::fabs(b.B)));
}

using Edit = void (*)(struct_varSegment_LC&);

// The edited line is refused by both methods with exactly that message.
void ExpectRefused(const std::string& name, Edit edit, const std::string& message) {
    for (std::uint8_t method : {0, 1}) {
        SCOPED_TRACE(name + ", method " + std::to_string(method));
        struct_varSegment_LC seg = RaisedLine(2, 0, 0, 0);
        edit(seg);
        struct_SegmentResult res = BlankResult(seg);
        try {
            CalcOverheadSegment(seg, res, nullptr, method, kAt50Hz);
            ADD_FAILURE() << "no error; Z1.X " << res.circuits[0].Z.Z1.X;
        } catch (const base::EArgumentException& e) {
            EXPECT_EQ(std::string(e.what()), message);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "other error: " << e.what();
        }
    }
}

double OwnSsr(const calc::TSegmentCalcDetails& d) {
    for (const auto& s : d.DistanceSeries)
        if (s.Kind == calc::cdkOwnSsr && s.I == 1 && s.J == 1) return s.Value;
    ADD_FAILURE() << "no own SSR recorded";
    return 0;
}

TEST_F(OverheadGeometryTest, RowOffsetCalculatesAsRaisedCoordinates) {
    for (int mode : {-1, 1, 2, 3}) {
        for (double h : {3.0, 10.0}) {
            SCOPED_TRACE("shield mode " + std::to_string(mode) + ", offset " + std::to_string(h) + " m");
            const struct_varSegment_LC offset = RaisedLine(mode, 0, h, h);
            const struct_varSegment_LC raised = RaisedLine(mode, h * 1000, 0, 0);
            struct_SegmentResult by_method[2];
            for (std::uint8_t method : {0, 1}) {
                SCOPED_TRACE("method " + std::to_string(method));
                const struct_SegmentResult a = Calc(offset, method);
                const struct_SegmentResult b = Calc(raised, method);
                ASSERT_EQ(a.circuits.size(), b.circuits.size());
                for (std::size_t k = 0; k < a.circuits.size(); ++k) {
                    ExpectSameZ(a.circuits[k].Z.Z1, b.circuits[k].Z.Z1);
                    ExpectSameZ(a.circuits[k].Z.Z0, b.circuits[k].Z.Z0);
                }
                ASSERT_EQ(a.mutuals.size(), b.mutuals.size());
                for (std::size_t m = 0; m < a.mutuals.size(); ++m) ExpectSameZ(a.mutuals[m].Z0, b.mutuals[m].Z0);
                by_method[method] = a;
            }
            // The methods then differ by what they always differ by: the
            // sequence B1 leaves the earthed wire out and averages before
            // inverting (0.6 % on this flat line), B0 by less than 0.1 %.
            const struct_Z01& seq = by_method[0].circuits[0].Z;
            const struct_Z01& ph = by_method[1].circuits[0].Z;
            EXPECT_LT(Rel(seq.Z1.B, ph.Z1.B), 0.01);
            EXPECT_LT(Rel(seq.Z0.B, ph.Z0.B), 0.002);
        }
    }
}

TEST_F(OverheadGeometryTest, DetailsRecordTheOwnDistanceWithTheOffset) {
    calc::TSegmentCalcDetails a, b;
    Calc(RaisedLine(2, 0, 3, 3), 0, &a);
    Calc(RaisedLine(2, 3000, 0, 0), 0, &b);
    // (H·S²)^(1/3): H = 2·18 m, S = √(4² + 36²), √(4² + 36²), √(8² + 36²).
    const double s = std::cbrt(std::hypot(4.0, 36.0) * std::hypot(4.0, 36.0) * std::hypot(8.0, 36.0));
    EXPECT_NEAR(OwnSsr(a), std::cbrt(36 * s * s), 1e-9);
    EXPECT_NEAR(OwnSsr(a), OwnSsr(b), 1e-12);
}

TEST_F(OverheadGeometryTest, SlopingRowAveragesItsOwnHeightsOverTheSections) {
    // From 2 m to 6 m over four sections: B0 lies between the values of the
    // row held at 2 m and at 6 m, and the two methods agree as for a level row.
    for (int mode : {-1, 2}) {
        SCOPED_TRACE("shield mode " + std::to_string(mode));
        double b0[2] = {0, 0};
        for (std::uint8_t method : {0, 1}) {
            SCOPED_TRACE("method " + std::to_string(method));
            const double low = Calc(RaisedLine(mode, 0, 2, 2), method).circuits[0].Z.Z0.B;
            const double high = Calc(RaisedLine(mode, 0, 6, 6), method).circuits[0].Z.Z0.B;
            b0[method] = Calc(RaisedLine(mode, 0, 2, 6), method).circuits[0].Z.Z0.B;
            EXPECT_LT(b0[method], low);
            EXPECT_GT(b0[method], high);
        }
        EXPECT_LT(Rel(b0[0], b0[1]), 0.002);
    }
}

TEST_F(OverheadGeometryTest, ConductorBroughtToTheGroundIsRefused) {
    struct Case {
        const char* name;
        Edit edit;
        const char* message;
    };
    const char* kGround = " — провод с учётом провеса и смещения линии находится на уровне земли или ниже.";
    const Case cases[] = {
        {"below at the end",
         [](struct_varSegment_LC& s) { s.Lines[0].General.PoTYend = -16; },
         "Линия 1, цепь 1, фаза A"},
        {"at the ground at the start",
         [](struct_varSegment_LC& s) {
             s.Lines[0].General.PoTYbegin = -15;
             s.Lines[0].General.PoTYend = 0;
         },
         "Линия 1, цепь 1, фаза A"},
        {"phase C with the sag",
         [](struct_varSegment_LC& s) {
             s.Lines[0].Line.Circuits[0].PhaseC.y = s.Lines[0].Line.Circuits[0].PhaseC.yNew = 9000;
             s.Lines[0].Line.Circuits[0].Sag = 3000;  // 9 − 2 = 7 m at the lowest
             s.Lines[0].General.PoTYbegin = s.Lines[0].General.PoTYend = -7;
         },
         "Линия 1, цепь 1, фаза C"},
        {"low shield wire",
         [](struct_varSegment_LC& s) {
             s.Lines[0].Line.Neutrales[0].PhaseA = Point(9000, 5000);
             s.Lines[0].General.PoTYbegin = s.Lines[0].General.PoTYend = -6;
         },
         "Линия 1, трос 1"},
        {"single conductor",
         [](struct_varSegment_LC& s) {
             s.Lines[0].Line.Circuits[0].mode = 3;
             s.Lines[0].General.PoTYend = -15.5;
         },
         "Линия 1, цепь 1"},
    };
    for (const Case& c : cases) ExpectRefused(c.name, c.edit, std::string(c.message) + kGround);
}

TEST_F(OverheadGeometryTest, WireWhoseRadiusCannotEnterTheLogarithmsIsRefused) {
    // A subnormal K factor passes "greater than zero" but the own reactance
    // ln(Dm / (k·r)) overflows to infinity; an unknown diameter unit is never
    // read as millimetres.
    struct Case {
        const char* name;
        Edit edit;
        const char* message;
    };
    const Case cases[] = {
        {"subnormal K of a circuit", [](struct_varSegment_LC& s) { s.Lines[0].Line.Circuits[0].Wire.k = 1.39e-309; },
         "Линия 1, цепь 1 — радиус провода по диаметру и коэффициенту K слишком мал для расчёта."},
        {"subnormal K of a shield wire",
         [](struct_varSegment_LC& s) { s.Lines[0].Line.Neutrales[0].Wire.k = 4e-310; },
         "Линия 1, трос 1 — радиус провода по диаметру и коэффициенту K слишком мал для расчёта."},
        {"K so small that De / r overflows",
         [](struct_varSegment_LC& s) { s.Lines[0].Line.Circuits[0].Wire.k = 1e-304; },
         "Линия 1, цепь 1 — радиус провода по диаметру и коэффициенту K слишком мал для расчёта."},
        {"unknown diameter unit", [](struct_varSegment_LC& s) { s.Lines[0].Line.Circuits[0].Wire.mm = 7; },
         "Линия 1, цепь 1 — неизвестный код единицы диаметра провода (7)."},
    };
    for (const Case& c : cases) ExpectRefused(c.name, c.edit, c.message);
}

TEST(DegreesAndMinutes, ValuesThatAreNotNumbersStayNotNumbers) {
    // 63.4349° = 63° 26′; −90°; −0.5° = −0° 30′; no integer conversion of a
    // value that is not a number.
    EXPECT_DOUBLE_EQ(model::DegreesToDegMin(63.4349), 63.26);
    EXPECT_DOUBLE_EQ(model::DegreesToDegMin(-90), -90);
    EXPECT_DOUBLE_EQ(model::DegreesToDegMin(-0.5), -0.3);
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_TRUE(std::isnan(model::DegreesToDegMin(v)));
    struct_Z z;
    z.R = std::numeric_limits<double>::quiet_NaN();
    z.X = 1;
    EXPECT_TRUE(std::isnan(model::NormalizeZ(z).L));
}

}  // namespace
}  // namespace korv::calctest
