/*
 * Supplies the line model's conversions, geometry, default tables and value texts. Apart from the
 * table behind VoltageClasses(), which starts empty, the functions keep no state. The overloads of
 * FindVoltageClass and FillDefaultVoltageClasses that take no table work on that shared one, so a
 * lookup before it is filled gives -1. Lengths go through two separate unit switches, one giving
 * metres and one giving kilometres, and both throw on an unknown code.
 */
#include "model/units.h"

#include <cmath>
#include <numbers>

#include "base/errors.h"
#include "base/numbers.h"
#include "model/complex_math.h"

namespace korv::model {

// Built on the first call and returned by reference, so a change made through one caller is seen
// by the others.
struct_varU& VoltageClasses() {
    static struct_varU table;
    return table;
}

double SafePower(double a, double b) {
    if (a == 0) return 0;
    return std::pow(a, b);
}

double ReactanceRadiusFactor(double x) {
    // Written as a negated test because NaN fails every comparison: x <= 0 would let it through to
    // pow.
    if (!(x > 0)) return 0.9;
    return 1.0 / std::pow(10.0, x / 0.145);
}

double BundleMeanDistance(std::int32_t n, double a) {
    if (n < 2) return 1;  // a single conductor has no pairs
    const double pi = std::numbers::pi;
    // Radius of the circle on which neighbours lie a apart. For n = 4 and a = 0.4 it is 0.2 / sin
    // 45° = 0.283.
    const double radius = a * 0.5 / std::sin(pi / n);
    double product = 1;
    for (std::int32_t i = 2; i <= n; ++i) {
        const double chord = radius * std::sqrt(2.0 * (1.0 - std::cos((i - 1) * 2.0 * pi / n)));
        // Conductors numbered i - 1 apart form n - i + 1 pairs. For n = 4 and a = 0.4 that is 0.4
        // three times, 0.566 twice and 0.4 once (first to last), six pairs with the mean 0.449.
        product *= std::pow(chord, n - i + 1);
    }
    const double pairs = n * (n - 1) / 2.0;
    return std::pow(product, 1.0 / pairs);
}

BundleRadius BundleEquivalentRadius(std::int32_t n, double r, double a, double k) {
    BundleRadius out;
    out.d = k * r;
    if (n > 1) {
        // With n = 2, r = 12, k = 0.75 and a = 400 the result is sqrt(9 * 400) = 60. A spacing of
        // 0 gives plain r, with k left out.
        if (a != 0)
            out.d = std::pow(out.d * std::pow(BundleMeanDistance(n, a), n - 1), 1.0 / n);
        else
            out.d = r;
    }
    out.inv_n = n != 0 ? 1.0 / n : 0;
    return out;
}

double PointDistance(double x1, double x2, double y1, double y2) {
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    // Only exact coincidence is replaced; points 1e-9 apart still return 1e-9.
    if (dx == 0 && dy == 0) return 1e-6;
    return std::sqrt(dx * dx + dy * dy);
}

// For rg = 100 and omega_mu0 = 0.4 this is 1.85 * sqrt(250000) = 925; ResistivityOfEarthDepth
// turns 925 back into 100.
double EarthDepthOfResistivity(double rg, double omega_mu0) {
    return 1.85 * std::sqrt(rg / (omega_mu0 / 1000));
}

double ResistivityOfEarthDepth(double dg, double omega_mu0) {
    const double ratio = dg / 1.85;
    return ratio * ratio * (omega_mu0 / 1000);
}

double LengthUnitFactor(std::int32_t code) {
    switch (code) {
        case 0: return 0.001;
        case 1: return 0.0254;
        case 2: return 1;
        case 3:
        case 4:
        case 5: return 0.3048;
        default:
            throw base::EArgumentException(base::Format("Unknown length unit code %d", {code}));
    }
}

// Must accept the same codes as the switch in LengthUnitFactor, or a code that passed this test
// would still throw there.
bool IsKnownLengthUnit(std::int32_t code) { return code >= 0 && code <= 5; }

double PointXInMetres(const struct_PhaseCoord& p) { return p.x / 1000; }
double PointYInMetres(const struct_PhaseCoord& p) { return p.y / 1000; }
double SizeInMetres(const struct_Wire& w) { return w.d * LengthUnitFactor(w.mm); }
double SizeInMetres(const struct_Insulator& ins) { return ins.l * LengthUnitFactor(ins.mm); }

double SegmentUnitToKm(std::int32_t mm) {
    switch (mm) {
        case 0: return 1;
        case 1: return 1.609344;  // international mile
        default:
            throw base::EArgumentException(base::Format("Unknown length unit code %d", {mm}));
    }
}

bool IsKnownSegmentUnit(std::int32_t mm) { return mm == 0 || mm == 1; }

double SegmentLengthKm(const struct_Segment& seg) { return seg.length * SegmentUnitToKm(seg.mm); }

// a and b fill the sides that were not chosen, in ascending order: sel = 1, a = 5, b = 7 gives
// values {5, 0, 7}.
ReferenceSides3 AssignReferenceSide3(std::int32_t sel, double a, double b) {
    ReferenceSides3 out;
    switch (sel) {
        case 0:
            out.codes = {1, 2, 2};
            out.values = {0, a, b};
            break;
        case 1:
            out.codes = {2, 1, 2};
            out.values = {a, 0, b};
            break;
        case 2:
            out.codes = {2, 2, 1};
            out.values = {a, b, 0};
            break;
        default:
            break;
    }
    return out;
}

ReferenceSides2 AssignReferenceSide2(std::int32_t sel, double a) {
    ReferenceSides2 out;
    if (sel == 0) {
        out.codes = {1, 2};
        out.values = {0, a};
    } else if (sel == 1) {
        out.codes = {2, 1};
        out.values = {a, 0};
    }
    return out;
}

Polar PolarDegMin(double r, double x) {
    return Polar{std::sqrt(r * r + x * x), PrincipalAngleDegMin(r, x)};
}

double Chop(double v, double eps) { return std::fabs(v) < eps ? 0 : v; }

std::string FormatComplexZ(const struct_Z& z) {
    const double r = Chop(z.R, 1e-12);
    // Chopped before the sign is taken, so that -1e-15 prints as +j0.0000 and not as -j0.0000.
    double x = Chop(z.X, 1e-12);
    char sign = '+';
    if (x < 0) {
        sign = '-';
        x = -x;
    }
    const double modulus = std::sqrt(r * r + z.X * z.X);
    // Takes z.X because x has lost its sign by now: 1 - j2 must give -63.43, not 63.43.
    const double angle = std::atan2(z.X, r) * 180.0 / std::numbers::pi;
    return base::FormatFixed(r, 4) + sign + "j" + base::FormatFixed(x, 4) + " (" +
           base::FormatFixed(modulus, 4) + "<" + base::FormatFixed(angle, 2) + ")";
}

double FindVoltageClass(const struct_varU& table, double u) {
    double found = -1;
    for (const auto& c : table.Items)
        if (u > c.Usr - 0.1 * c.Usr && u < c.Usr + 0.1 * c.Usr) found = c.Usr;
    // The result is the class's Usr, not its nominal U: with the default table u = 220 lies
    // between 207 and 253 and gives 230.
    return found;
}

double FindVoltageClass(double u) { return FindVoltageClass(VoltageClasses(), u); }

void FillDefaultVoltageClasses(struct_varU& table) {
    // The assignment replaces the whole list, so classes already in the table are lost.
    table.Items = {
        {0, 3, 3, 3, 3, 0x0000FF},          {1, 6, 3, 3, 6.3, 0x0000FF},
        {2, 10, 3, 3, 10.5, 0x0000FF},      {3, 35, 6, 3, 37, 0x800080},
        {4, 110, 6, 8, 115, 0x000000},      {5, 150, 6.5, 10, 154, 0x808000},
        {6, 220, 7, 14, 230, 0xFF0000},     {7, 330, 7.5, 22, 340, 0x008080},
        {8, 500, 8, 29, 515, 0x800000},     {9, 750, 12, 43, 750, 0xFF00FF},
        {10, 1150, 18, 73, 1150, 0x000000},
    };
}

void FillDefaultVoltageClasses() { FillDefaultVoltageClasses(VoltageClasses()); }

std::vector<struct_Soil> FillDefaultSoils() {
    // Titles are the program's own texts, spelling included.
    return {
        {0, "Глинистый (влажный),10–50, Ом·м", 30},
        {1, "Глинистый (сухой),50–200, Ом·мк", 125},
        {2, "Суглинок,30–100, Ом·м", 65},
        {3, "Песчаный (влажный),50–200, Ом·м", 175},
        {4, "Песчаный (сухой),200–1000, Ом·м", 600},
        {5, "Чернозем,30–100, Ом·м", 65},
        {6, "Каменистый или скалистый,1000–5000, Ом·м", 3000},
        {7, "Торфяной,20–80, Ом·м", 50},
        {8, "Подводный (морская вода),0.2–2, Ом·м", 1.1},
        {9, "Подводный (пресная вода),30–200, Ом·м", 115},
    };
}

// Returns a copy in both cases: changing it does not touch the shared table, which stays empty if
// it was empty.
struct_varU VoltageClassesOrDefaults() {
    if (!VoltageClasses().Items.empty()) return VoltageClasses();
    struct_varU defaults;
    FillDefaultVoltageClasses(defaults);
    return defaults;
}

}  // namespace korv::model
