#pragma once
// Unit factors, bundle radii, point distance, the voltage-class table with
// its defaults, the default soils, and value texts.

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/core_types.h"
#include "model/line_records.h"

namespace korv::model {

// The largest magnitude of a coordinate or offset the forms and grids take,
// mm (1000 km): no line reaches farther, and beyond it the drawings can no
// longer tell a line's points apart. Stored files keep whatever they hold.
inline constexpr double kMaxCoordinateMm = 1e9;
// Whether a typed coordinate or offset lies within that limit; mm_per_unit
// is 1 for a value in mm, 1000 for one in m (the offsets of overhead rows).
inline bool CoordinateWithinLimit(double value, double mm_per_unit = 1) {
    return std::fabs(value * mm_per_unit) <= kMaxCoordinateMm;
}

// One voltage class (also the columns of the catalog table Voltage).
struct struct_U {
    std::int32_t Tag = 0;
    double U = 0;          // nominal kV
    double Hmin = 0;       // minimum conductor height, m
    std::uint8_t Nins = 0; // insulators per string
    double Usr = 0;        // average operating voltage, kV
    std::int32_t Color = 0;  // blue-green-red
    bool operator==(const struct_U&) const = default;
};

// The program's voltage-class table.
struct struct_varU {
    std::vector<struct_U> Items;
};

struct struct_Soil {
    std::int32_t Tag = 0;
    std::string Title;
    double R = 0;  // Ω·m
    bool operator==(const struct_Soil&) const = default;
};

// The program's one voltage-class table, empty at start.
struct_varU& VoltageClasses();

// 0 when a is 0, else a^b.
double SafePower(double a, double b);
// Ratio of the equivalent radius to the conductor radius from an internal
// reactance x (Ω/km); 0.9 when x <= 0 or not a number.
double ReactanceRadiusFactor(double x);
// Geometric mean of all pairwise distances of n sub-conductors on a circle
// with neighbour spacing a.
double BundleMeanDistance(std::int32_t n, double a);

struct BundleRadius {
    double d = 0;      // equivalent radius
    double inv_n = 0;  // 1 / n
};
BundleRadius BundleEquivalentRadius(std::int32_t n, double r, double a, double k);

// Distance of two points; 1e-6 when they coincide exactly.
double PointDistance(double x1, double x2, double y1, double y2);

// Soil resistivity and the equivalent earth-return depth, the one relation
// every reader, writer and calculation uses: Dg = 1.85·√(Rg / (ωμ0 / 1000))
// with Rg in Ω·m, ωμ0 in Ω/km (the settings' wm00(), app::OmegaMu0At) and Dg
// in m. No checks: arguments that are not above 0 give what the formula gives.
double EarthDepthOfResistivity(double rg, double omega_mu0);
double ResistivityOfEarthDepth(double dg, double omega_mu0);

// Metres per unit of the length-unit code of a wire diameter, an insulator
// length and the coordinate display, as the forms and the catalog label them:
// 0 mm, 1 inch, 2 m, 3 ft (4 and 5, which no form offers, ft as well).
// Raises EArgumentException for any other code, so that no size is ever
// taken as metres by accident.
double LengthUnitFactor(std::int32_t code);
bool IsKnownLengthUnit(std::int32_t code);
// Coordinates are stored in mm whatever their code: the code only chooses
// the unit a form shows them in.
double PointXInMetres(const struct_PhaseCoord& p);
double PointYInMetres(const struct_PhaseCoord& p);
double SizeInMetres(const struct_Wire& w);
double SizeInMetres(const struct_Insulator& ins);

// Kilometres per unit of a segment length (struct_Segment::mm: 0 km,
// 1 mile), a table of its own. Raises EArgumentException for any other code,
// so that no length is ever taken as km by accident.
double SegmentUnitToKm(std::int32_t mm);
bool IsKnownSegmentUnit(std::int32_t mm);
// The segment's length in km.
double SegmentLengthKm(const struct_Segment& seg);

// Reference-side choice of the transformer results: three values (all 0
// except the two that are given) and three codes (1 the chosen side, 2 the
// others; all 0 when sel is out of range).
struct ReferenceSides3 {
    std::array<double, 3> values{};
    std::array<std::int32_t, 3> codes{};
};
ReferenceSides3 AssignReferenceSide3(std::int32_t sel, double a, double b);
struct ReferenceSides2 {
    std::array<double, 2> values{};
    std::array<std::int32_t, 2> codes{};
};
ReferenceSides2 AssignReferenceSide2(std::int32_t sel, double a);

// Modulus and principal angle (degrees and minutes; 0 when R = 0).
struct Polar {
    double modulus = 0;
    double angle = 0;
};
Polar PolarDegMin(double r, double x);

// 0 when |v| < eps, else v.
double Chop(double v, double eps);
// "1.0000+j2.0000 (2.2361<63.43)".
std::string FormatComplexZ(const struct_Z& z);

// Usr of the last class with 0.9 Usr < u < 1.1 Usr; -1 when none.
double FindVoltageClass(const struct_varU& table, double u);
double FindVoltageClass(double u);
void FillDefaultVoltageClasses(struct_varU& table);
// The program's voltage classes, or the built-in ones when it has none yet.
struct_varU VoltageClassesOrDefaults();
void FillDefaultVoltageClasses();
std::vector<struct_Soil> FillDefaultSoils();

}  // namespace korv::model
