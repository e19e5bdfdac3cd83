// Conductor geometry and own impedances of one conductor set.

#include <gtest/gtest.h>

#include <cmath>

#include "base/errors.h"
#include "calc/conductor.h"
#include "calc_test_util.h"

namespace korv::calctest {
namespace {

using namespace korv::calc;

class ConductorTest : public ::testing::Test {};

struct_CN Insulated(int count, int type, int wire_type = 0) {
    struct_CN c = MakeCircuit(MakeWire(wire_type, 17.1, 0.244, 0.81), 0, 20000, 4000, 21000, 8000, 20500);
    c.CountInsulators = count;
    c.Insulator.typeinsulator = type;
    c.Insulator.l = 170;
    c.Hmin = 6;
    return c;
}

TEST_F(ConductorTest, InsulatorStringAndSag) {
    struct Case {
        const char* name;
        struct_CN c;
        double drop;  // mm
    };
    struct_CN inch = Insulated(8, 0);
    inch.Insulator.mm = 1;
    inch.Insulator.l = 10;  // 254 mm
    struct_CN metre = Insulated(8, 0);
    metre.Insulator.mm = 2;
    metre.Insulator.l = 0.17;  // 170 mm
    struct_CN foot = Insulated(8, 0);
    foot.Insulator.mm = 3;
    foot.Insulator.l = 0.5;  // 152.4 mm
    const Case cases[] = {
        {"glass: (8 + 1.5) × 170", Insulated(8, 0), 9.5 * 170},
        {"polymer: 1 × 170", Insulated(1, 1), 170},
        {"no insulators", Insulated(0, 0), 0},
        {"ground wire", Insulated(8, 0, 1), 0},
        {"length in inches", inch, 9.5 * 254},
        {"length in metres", metre, 9.5 * 170},
        {"length in feet", foot, 9.5 * 152.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct_CN cn = c.c;
        ApplyInsulatorString(cn);
        EXPECT_DOUBLE_EQ(cn.PhaseA.yNew, 20000 - c.drop);
        EXPECT_DOUBLE_EQ(cn.PhaseB.yNew, 21000 - c.drop);
        UpdateConductorSag(cn);
        EXPECT_DOUBLE_EQ(cn.Sag, std::max(0.0, 20000 - c.drop - 6000));
    }
}

TEST_F(ConductorTest, WireDiameterInEveryUnitCode) {
    // One inch entered in each unit the forms offer (mm, inch, m, ft): the
    // radius is 12.7 mm every time; an unknown code is refused.
    struct Case {
        std::int32_t code;
        double d;
    };
    const Case cases[] = {{0, 25.4}, {1, 1}, {2, 0.0254}, {3, 1.0 / 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        struct_CN cn = Insulated(0, 0);
        cn.Wire.mm = c.code;
        cn.Wire.d = c.d;
        EXPECT_NEAR(WireDiameterMm(cn.Wire), 25.4, 1e-12);
        EXPECT_NEAR(ConductorGeometricRadius(cn), 0.0127, 1e-15);
    }
    struct_CN bad = Insulated(0, 0);
    bad.Wire.mm = 7;
    EXPECT_THROW(WireDiameterMm(bad.Wire), base::EArgumentException);
}

TEST_F(ConductorTest, CommonMinimumSag) {
    struct_varLine line;
    line.Circuits = {Insulated(0, 0), Insulated(0, 0)};
    line.Circuits[1].Hmin = 10;  // sag 10 000 mm instead of 14 000
    line.Neutrales.push_back(MakeShield(MakeWire(1, 11, 1.9, 0.75), 0, 30000, 2));
    ApplyCommonMinimum(line);
    EXPECT_EQ(line.Circuits[0].Sag, 10000);
    EXPECT_EQ(line.Neutrales[0].Sag, 10000);
    struct_varLine no_circuits;
    no_circuits.Neutrales.push_back(MakeShield(MakeWire(1, 11, 1.9, 0.75), 0, 30000, 2));
    no_circuits.Neutrales[0].Sag = 500;
    ApplyCommonMinimum(no_circuits);
    EXPECT_EQ(no_circuits.Neutrales[0].Sag, 0);
}

TEST_F(ConductorTest, BundleRadius) {
    struct_CN c = Insulated(0, 0);
    EXPECT_DOUBLE_EQ(ConductorEquivalentRadius(c), 0.00855 * 0.81);
    EXPECT_DOUBLE_EQ(ConductorGeometricRadius(c), 0.00855);
    // Two sub-conductors 400 mm apart: √(k·r·2·0.2) (circle radius 0.2 m).
    c.Nbaundle = 2;
    c.Lbaundle = 400;
    EXPECT_NEAR(ConductorEquivalentRadius(c), std::sqrt(0.81 * 0.00855 * 2 * 0.2), 1e-15);
    // Three in a triangle of 400 mm: circle radius 0.4/√3.
    c.Nbaundle = 3;
    EXPECT_NEAR(ConductorEquivalentRadius(c), std::cbrt(0.81 * 0.00855 * 3 * std::pow(0.4 / std::sqrt(3.0), 2)), 1e-15);
    c.Lbaundle = 0;
    EXPECT_DOUBLE_EQ(ConductorEquivalentRadius(c), 0.00855);
    // A ground wire with an internal reactance: g = 10^(−x50 / 0.145).
    struct_CN g = MakeShield(MakeWire(1, 11, 1.9, 0.75), 0, 30000, 2);
    g.Wire.x50 = 0.0145;
    EXPECT_NEAR(ConductorOwnGMR(g), 0.0055 * std::pow(10.0, -0.1), 1e-15);
}

TEST_F(ConductorTest, ResistanceByFrequencyAndTemperature) {
    struct_CN c = Insulated(0, 0);
    c.Wire.r50 = 0.2;
    c.Wire.r60 = 0;
    c.Nbaundle = 2;
    EXPECT_NEAR(ConductorResistance(c, 20, kAt50Hz), 0.1, 1e-15);
    EXPECT_NEAR(ConductorResistance(c, 70, kAt50Hz), 0.1 * (1 + 0.00403 * 50), 1e-15);
    const app::struct_varConfig at60 = SettingsAt(60);
    EXPECT_NEAR(ConductorResistance(c, 20, at60), 0.1, 1e-15);  // r60 0: r50
    c.Wire.r60 = 0.3;
    EXPECT_NEAR(ConductorResistance(c, 20, at60), 0.15, 1e-15);
}

TEST_F(ConductorTest, OwnImpedances) {
    struct_CN c = MakeCircuit(MakeWire(0, 17.1, 0.244, 0.81), -4000, 15000, 0, 15000, 4000, 15000);
    CalcConductorZSelf(c, false, 20, 20, 0, kAt50Hz);
    EXPECT_EQ(c.ZSelf, struct_Z01{});  // Rg 0: nothing, no error
    CalcConductorZSelf(c, false, 20, 20, 100, kAt50Hz);
    // Reference values from ref/single_circuit.py.
    EXPECT_NEAR(c.ZSelf.Z1.X, 0.414054903, 1e-8);
    EXPECT_NEAR(c.ZSelf.Z0.X, 1.397815672, 1e-8);
    // Positive-sequence susceptance with the earth's images:
    // 2π·50·1e6 / (17 980 020 · ln(Dm·H / (r·S))); 17 980 020 = 4.14·10⁷ × 0.4343,
    // the documented single-conductor potential coefficient.
    const double dm = std::cbrt(4.0 * 4 * 8), h = 30, r = 0.00855;
    const double s = std::cbrt(std::hypot(4.0, 30) * std::hypot(8.0, 30) * std::hypot(4.0, 30));
    EXPECT_NEAR(c.ZSelf.Z1.B, 2 * M_PI * 50 * 1e6 / (17980020 * std::log(dm * h / (r * s))), 1e-9);
    EXPECT_EQ(c.ZSelf.Z1.Z, 0);

    // A shield wire used as a phase conductor: no positive sequence, and its
    // radius is its own GMR even when its type says phase conductor. Its
    // current and its charge count as 3·I0 and 3·q0: Z0 = 3·Z_loop and the
    // potential coefficient 3 × 17 980 020 · ln(2h / r).
    struct_CN p = c;
    p.mode = 3;
    CalcConductorZSelf(p, false, 20, 20, 100, kAt50Hz);
    EXPECT_EQ(p.ZSelf.Z1, struct_Z{});
    const double de = 931.090424;  // Dg at 100 Ω·m, tests/model/ref/earth_return.py
    EXPECT_NEAR(p.ZSelf.Z0.X, 3 * kAt50Hz.ReactanceFactor * std::log(de / (0.00855 * 0.81)), 2e-6);
    EXPECT_NEAR(p.ZSelf.Z0.R, 3 * (0.244 + kAt50Hz.EarthReturnFactor), 1e-12);
    EXPECT_NEAR(p.ZSelf.Z0.B, 3 * 17980020 * std::log(30 / 0.00855), 1e-3);
    // Taken on its own (an earthed wire eliminated by FormulaZ, which applies
    // the factor 3 itself), the single-wire coefficient.
    struct_CN t = c;
    t.mode = 2;
    CalcConductorZSelf(t, true, 20, 20, 100, kAt50Hz);
    EXPECT_NEAR(t.ZSelf.Z0.B, 17980020 * std::log(30 / 0.00855), 1e-3);
    EXPECT_EQ(t.ZSelf.Z0.R, p.ZSelf.Z0.R);
}

}  // namespace
}  // namespace korv::calctest
