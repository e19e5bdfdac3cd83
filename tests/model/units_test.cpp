// Unit factors, bundle radii, value texts, voltage classes and soils.
// Reference values are worked out by hand in the comments.

#include "model/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/errors.h"
#include "settings/settings.h"

namespace korv::model {
namespace {

TEST(Units, VoltageClassLookup) {
    struct_varU table;
    FillDefaultVoltageClasses(table);
    ASSERT_EQ(table.Items.size(), 11u);
    EXPECT_EQ(table.Items[4], (struct_U{4, 110, 6, 8, 115, 0x000000}));
    EXPECT_EQ(table.Items[5], (struct_U{5, 150, 6.5, 10, 154, 0x808000}));
    EXPECT_EQ(table.Items[10], (struct_U{10, 1150, 18, 73, 1150, 0}));
    struct Case { double u, expected; };
    const Case cases[] = {
        {115, 115},   // inside 103.5 .. 126.5
        {100, -1},    // below 103.5, above 11.55
        {6.0, 6.3},   // inside 5.67 .. 6.93
        {110, 115},
        {10, 10.5},   // 9.45 .. 11.55
        {2.7, -1},    // bound 0.9 * 3 is strict
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.u);
        EXPECT_EQ(FindVoltageClass(table, c.u), c.expected);
    }
    // The last matching class wins.
    struct_varU overlapping;
    overlapping.Items = {{0, 100, 0, 0, 100, 0}, {1, 105, 0, 0, 105, 0}};
    EXPECT_EQ(FindVoltageClass(overlapping, 102), 105);

    VoltageClasses().Items.clear();
    EXPECT_EQ(FindVoltageClass(115), -1);
    FillDefaultVoltageClasses();
    EXPECT_EQ(FindVoltageClass(115), 115);
    VoltageClasses().Items.clear();
}

TEST(Units, DefaultSoils) {
    const auto soils = FillDefaultSoils();
    ASSERT_EQ(soils.size(), 10u);
    for (std::size_t k = 0; k < soils.size(); ++k) EXPECT_EQ(soils[k].Tag, static_cast<int>(k));
    EXPECT_EQ(soils[0].Title, "Глинистый (влажный),10–50, Ом·м");
    EXPECT_EQ(soils[1].Title, "Глинистый (сухой),50–200, Ом·мк");  // spelling as given
    EXPECT_EQ(soils[1].R, 125);
    EXPECT_EQ(soils[6].R, 3000);
    EXPECT_EQ(soils[8].Title, "Подводный (морская вода),0.2–2, Ом·м");
    EXPECT_EQ(soils[8].R, 1.1);
    EXPECT_EQ(soils[9].R, 115);
}

TEST(Units, BundleRadius) {
    // One conductor: k * r.
    EXPECT_DOUBLE_EQ(BundleEquivalentRadius(1, 10, 400, 0.8).d, 8);
    EXPECT_DOUBLE_EQ(BundleEquivalentRadius(1, 10, 400, 0.8).inv_n, 1);
    // Two conductors without spacing: r.
    EXPECT_DOUBLE_EQ(BundleEquivalentRadius(2, 10, 0, 0.8).d, 10);
    // Two conductors 400 apart: sqrt(k r a) = sqrt(8 * 400).
    EXPECT_NEAR(BundleEquivalentRadius(2, 10, 400, 0.8).d, std::sqrt(3200.0), 1e-9);
    EXPECT_DOUBLE_EQ(BundleEquivalentRadius(2, 10, 400, 0.8).inv_n, 0.5);
    // Three on a triangle: every distance is a, so (k r a^2)^(1/3).
    EXPECT_NEAR(BundleMeanDistance(3, 400), 400, 1e-9);
    EXPECT_NEAR(BundleEquivalentRadius(3, 10, 400, 0.8).d, std::cbrt(8 * 400.0 * 400.0), 1e-9);
    // Four on a square: 4 sides a, 2 diagonals a*sqrt(2): (a^4 * 2 a^2)^(1/6).
    EXPECT_NEAR(BundleMeanDistance(4, 400), 400 * std::pow(2.0, 1.0 / 6.0), 1e-9);
}

TEST(Units, SmallHelpers) {
    EXPECT_EQ(SafePower(0, -1), 0);
    EXPECT_EQ(SafePower(2, 3), 8);
    EXPECT_EQ(ReactanceRadiusFactor(0), 0.9);
    EXPECT_EQ(ReactanceRadiusFactor(-1), 0.9);
    EXPECT_EQ(ReactanceRadiusFactor(std::numeric_limits<double>::quiet_NaN()), 0.9);
    EXPECT_NEAR(ReactanceRadiusFactor(0.145), 0.1, 1e-15);  // 1 / 10^1
    EXPECT_EQ(PointDistance(1, 1, 2, 2), 1e-6);
    EXPECT_EQ(PointDistance(0, 3, 0, 4), 5);
    EXPECT_EQ(Chop(1e-13, 1e-12), 0);
    EXPECT_EQ(Chop(-2e-12, 1e-12), -2e-12);

    const Polar p = PolarDegMin(-1, -1);
    EXPECT_NEAR(p.modulus, std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(p.angle, 45.0, 1e-12);
    EXPECT_EQ(PolarDegMin(0, 3).angle, 0);

    const auto s3 = AssignReferenceSide3(1, 7, 8);
    EXPECT_EQ(s3.codes, (std::array<std::int32_t, 3>{2, 1, 2}));
    EXPECT_EQ(s3.values, (std::array<double, 3>{7, 0, 8}));
    EXPECT_EQ(AssignReferenceSide3(5, 7, 8).codes, (std::array<std::int32_t, 3>{0, 0, 0}));
    const auto s2 = AssignReferenceSide2(0, 4);
    EXPECT_EQ(s2.codes, (std::array<std::int32_t, 2>{1, 2}));
    EXPECT_EQ(s2.values, (std::array<double, 2>{0, 4}));
}

TEST(Units, EarthDepthAndResistivity) {
    // Reference values: tests/model/ref/earth_return.py, at ωμ0 of 50 and
    // 60 Hz as the settings derive it.
    struct Case { double f, rg, dg; };
    const Case cases[] = {
        {50, 115, 998.483242}, {50, 100, 931.090424}, {50, 0.5, 65.838035}, {50, 115.349649684, 1000},
        {60, 115, 911.486325}, {60, 100, 849.965380}, {60, 0.5, 60.101628}, {60, 138.419579621, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << " Hz, Rg " << c.rg);
        const double wm = app::OmegaMu0At(c.f);
        EXPECT_NEAR(EarthDepthOfResistivity(c.rg, wm), c.dg, 1e-6);
        // Dg is given to 1e-6 m: about 1e-7 of Rg at the smallest depth.
        EXPECT_NEAR(ResistivityOfEarthDepth(c.dg, wm), c.rg, 1e-7 * c.rg);
    }
    // No checks here: the calculation's EarthDepth refuses what is not a
    // depth, the importers store what the relation gives.
    EXPECT_TRUE(std::isnan(EarthDepthOfResistivity(-1, app::OmegaMu0At(50))));
    EXPECT_EQ(ResistivityOfEarthDepth(0, app::OmegaMu0At(50)), 0);
}

TEST(Units, LengthFactors) {
    // The codes as the forms and the catalog label them: mm, inch, m, ft;
    // 1 in = 0.0254 m and 1 ft = 0.3048 m by definition.
    struct Case { std::int32_t code; double factor; };
    const Case cases[] = {{0, 0.001}, {1, 0.0254}, {2, 1}, {3, 0.3048}, {4, 0.3048}, {5, 0.3048}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(LengthUnitFactor(c.code), c.factor);
        EXPECT_TRUE(IsKnownLengthUnit(c.code));
    }
    // Another code is refused, never read as metres.
    for (std::int32_t code : {-1, 6, 9}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(IsKnownLengthUnit(code));
        EXPECT_THROW(LengthUnitFactor(code), base::EArgumentException);
    }
    // Coordinates are stored in mm whatever unit the form shows them in.
    for (std::int32_t display : {0, 1, 2, 3}) {
        SCOPED_TRACE(display);
        struct_PhaseCoord pc;
        pc.x = 2500;
        pc.y = 12000;
        pc.mm = display;
        EXPECT_DOUBLE_EQ(PointXInMetres(pc), 2.5);
        EXPECT_DOUBLE_EQ(PointYInMetres(pc), 12);
    }
    struct_Wire w;
    w.d = 21.6;
    EXPECT_DOUBLE_EQ(SizeInMetres(w), 0.0216);
    w.mm = 1;  // 0.85 in = 21.59 mm
    w.d = 0.85;
    EXPECT_DOUBLE_EQ(SizeInMetres(w), 0.02159);
    struct_Insulator ins;
    ins.mm = 3;  // 0.5 ft = 152.4 mm
    ins.l = 0.5;
    EXPECT_DOUBLE_EQ(SizeInMetres(ins), 0.1524);

    struct_Segment seg;
    seg.length = 10;
    EXPECT_EQ(SegmentLengthKm(seg), 10);
    seg.mm = 1;  // miles
    EXPECT_DOUBLE_EQ(SegmentLengthKm(seg), 16.09344);
    seg.mm = 2;
    EXPECT_THROW(SegmentLengthKm(seg), base::EArgumentException);
}

TEST(Units, ComplexText) {
    struct_Z z;
    z.R = 1;
    z.X = 2;
    // |1+2j| = 2.23607, atan2(2,1) = 63.435°
    EXPECT_EQ(FormatComplexZ(z), "1.0000+j2.0000 (2.2361<63.43)");
    z.X = -2;
    EXPECT_EQ(FormatComplexZ(z), "1.0000-j2.0000 (2.2361<-63.43)");
    z.R = 1e-13;  // chopped: the angle is that of 0 - j2
    EXPECT_EQ(FormatComplexZ(z), "0.0000-j2.0000 (2.0000<-90.00)");
}

}  // namespace
}  // namespace korv::model
