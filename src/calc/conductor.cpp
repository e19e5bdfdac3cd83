/*
 * Turns one conductor set of an overhead line into its own impedance, susceptance and potential
 * coefficient. The insulator string lowers the attachment heights y to yNew, the lowest yNew and
 * Hmin give the sag, and one common sag is then written across the line. CalcConductorZSelf reads
 * yNew and Sag through the radius and mean-distance helpers, so ApplyCommonMinimum, or its two
 * steps, has to run again before it whenever heights, insulators or Hmin change. Heights stay in
 * mm until a helper divides by 1000 on return.
 */
#include "calc/conductor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "settings/settings.h"
#include "model/units.h"

namespace korv::calc {

double WireDiameterMm(const model::struct_Wire& wire) {
    // The factor first, so that a size in mm stays exactly as entered.
    return wire.d * (model::LengthUnitFactor(wire.mm) * 1000);
}

double InsulatorLengthMm(const model::struct_Insulator& insulator) {
    return insulator.l * (model::LengthUnitFactor(insulator.mm) * 1000);
}

// Takes r50 when F is exactly 50 and r60 otherwise; a zero entry falls back to the other one, and
// two zeros give 0. The stored value counts as that at 20 °C. With r50 = 0.12, two sub-conductors
// and t = 70 the result is 0.06 * (1 + 0.00403 * 50) = 0.0721.
double ConductorResistance(const struct_CN& conductor, double t, const app::struct_varConfig& settings) {
    const model::struct_Wire& w = conductor.Wire;
    double r = 0;
    if (settings.F == 50)
        r = w.r50 != 0 ? w.r50 : w.r60;
    else
        r = w.r60 != 0 ? w.r60 : w.r50;
    // A bundle count of zero or less means one wire, which also keeps the division below defined.
    const int n = std::max<int>(conductor.Nbaundle, 1);
    return (r / n) * (1 + 0.00403 * (t - 20));
}

// Starts from y, so repeated calls do not lower the phases twice. With typewire 1 or no insulators
// yNew equals y. Insulator type 0 adds one and a half lengths to the string: 10 pieces of 127 mm
// lower the phases by 11.5 * 127 = 1460.5 mm.
void ApplyInsulatorString(struct_CN& conductor) {
    double s = 0;
    if (conductor.Wire.typewire != 1 && conductor.CountInsulators != 0) {
        const double l = InsulatorLengthMm(conductor.Insulator);
        s = conductor.Insulator.typeinsulator == 0 ? (1.5 + conductor.CountInsulators) * l
                                                   : conductor.CountInsulators * l;
    }
    conductor.PhaseA.yNew = conductor.PhaseA.y - s;
    conductor.PhaseB.yNew = conductor.PhaseB.y - s;
    conductor.PhaseC.yNew = conductor.PhaseC.y - s;
}

void UpdateConductorSag(struct_CN& conductor) {
    const double low =
        std::min({conductor.PhaseA.yNew, conductor.PhaseB.yNew, conductor.PhaseC.yNew});
    // Hmin is in m and the heights in mm: a lowest phase at 15000 with Hmin = 7 gives a sag of
    // 8000.
    const double sag = low - conductor.Hmin * 1000;
    conductor.Sag = sag < 0 ? 0 : sag;
}

// Gives the line the smallest circuit sag, shield wires included: circuits with 8000 and 6500 both
// end at 6500. Without circuits the shield wires get 0.
void ApplyCommonMinimum(struct_varLine& line) {
    double m = 0;
    bool first = true;
    for (struct_CN& c : line.Circuits) {
        ApplyInsulatorString(c);
        UpdateConductorSag(c);
        if (first || c.Sag < m) m = c.Sag;
        first = false;
    }
    if (line.Circuits.empty() || m < 0) m = 0;
    for (struct_CN& c : line.Circuits) c.Sag = m;
    for (struct_CN& c : line.Neutrales) c.Sag = m;
}

struct_varLine GetLineCircuits(const struct_varLine& line) {
    // The record owns its lists by value: a copy shares nothing.
    return line;
}

void ClearLineCircuits(struct_varLine& line) {
    line.Circuits.clear();
    line.Neutrales.clear();
}

struct_varLine_Cable GetLineCableInput(const struct_varLine_Cable& cable) { return cable; }

// Treats the n wires as evenly spaced on a circle with neighbours Lbaundle apart. Two wires at 400
// mm give circle = 0.2 m and a result of sqrt(g * r * 0.4), the usual twin-bundle form.
double BundleRadius(const struct_CN& conductor, double g) {
    const double r = WireDiameterMm(conductor.Wire) / 2 / 1000;
    const double a = conductor.Lbaundle / 1000;
    const int n = conductor.Nbaundle;
    if (n < 2) return r * g;
    if (a == 0) return r;
    const double circle = a / (2 * std::sin(std::numbers::pi / n));
    return std::pow(g * r * n * std::pow(circle, n - 1), 1.0 / n);
}

double ConductorEquivalentRadius(const struct_CN& conductor) {
    double g = conductor.Wire.k;
    // A positive x50 replaces k as the factor on the radius when typewire is above 0: x50 = 0.145
    // gives 10^-1 = 0.1.
    if (conductor.Wire.typewire > 0 && conductor.Wire.x50 > 0)
        g = std::pow(10.0, -conductor.Wire.x50 / 0.145);
    return BundleRadius(conductor, g);
}

double ConductorGeometricRadius(const struct_CN& conductor) { return BundleRadius(conductor, 1); }

double CircuitPhaseGMD(const struct_CN& c) {
    const double ab = model::PointDistance(c.PhaseA.x, c.PhaseB.x, c.PhaseA.yNew, c.PhaseB.yNew);
    const double ac = model::PointDistance(c.PhaseA.x, c.PhaseC.x, c.PhaseA.yNew, c.PhaseC.yNew);
    const double bc = model::PointDistance(c.PhaseB.x, c.PhaseC.x, c.PhaseB.yNew, c.PhaseC.yNew);
    return std::cbrt(ab * ac * bc) / 1000;
}

// With typewire 0 the three phases act as one conductor: re = 0.01 and d = 5 give cbrt(0.25) =
// 0.63 m. Other types return the radius of a single phase.
double CircuitGroupGMR(const struct_CN& conductor) {
    const double re = ConductorEquivalentRadius(conductor);
    if (conductor.Wire.typewire != 0) return re;
    const double d = CircuitPhaseGMD(conductor);
    return std::cbrt(re * d * d);
}

double ConductorOwnGMR(const struct_CN& conductor) { return ConductorEquivalentRadius(conductor); }

HeightOffset RowHeightOffset(const model::struct_varLC& row, std::int32_t steps) {
    HeightOffset o;
    o.Begin = row.General.PoTYbegin;
    o.End = row.General.PoTYend;
    // As the mutual distances to the images: one section when the row's
    // offset does not vary along the segment.
    o.Steps = std::fabs(2 * (o.End - o.Begin)) <= 1e-9 ? 1 : std::max<std::int32_t>(steps, 1);
    return o;
}

namespace {

// Geometric mean over the offset's sections of a height f(offset in mm), m.
template <class F>
double OverSections(const HeightOffset& o, F f) {
    if (o.Steps <= 1) return f((o.Begin + o.End) / 2 * 1000);
    double acc = 0;
    for (std::int32_t k = 0; k < o.Steps; ++k) {
        // Sections are sampled at their midpoints: four sections give t = 0.125, 0.375, 0.625 and
        // 0.875. A height of zero or below turns the mean into 0 or NaN, which the h > 0 tests in
        // CalcConductorZSelf turn down.
        const double t = (k + 0.5) / o.Steps;
        acc += std::log(f((o.Begin + (o.End - o.Begin) * t) * 1000));
    }
    return std::exp(acc / o.Steps);
}

}  // namespace

double CircuitHeightGMD(const struct_CN& c, const HeightOffset& offset) {
    return OverSections(offset, [&c](double off) {
        // Two thirds of the sag takes the attachment height down to the mean height of a parabolic
        // span.
        const double s = 2 * c.Sag / 3;
        const double ha = 2 * (c.PhaseA.yNew + off - s);
        if (c.Wire.typewire != 0) return ha / 1000;
        const double hb = 2 * (c.PhaseB.yNew + off - s);
        const double hc = 2 * (c.PhaseC.yNew + off - s);
        return std::cbrt(ha * hb * hc) / 1000;
    });
}

double CircuitImageGMD(const struct_CN& c, const HeightOffset& offset) {
    return OverSections(offset, [&c](double off) {
        const double s = 2 * c.Sag / 3;
        const double ya = c.PhaseA.yNew + off - s;
        const double yb = c.PhaseB.yNew + off - s;
        const double yc = c.PhaseC.yNew + off - s;
        const double ab = std::hypot(c.PhaseA.x - c.PhaseB.x, ya + yb);
        const double ac = std::hypot(c.PhaseA.x - c.PhaseC.x, ya + yc);
        const double bc = std::hypot(c.PhaseB.x - c.PhaseC.x, yb + yc);
        return std::cbrt(ab * ac * bc) / 1000;
    });
}

// Reads y rather than yNew, as ApplyCommonMinimum applies the insulator string to circuits and not
// to shield wires.
double SingleWireHeight(const struct_CN& c, const HeightOffset& offset) {
    return OverSections(offset, [&c](double off) { return 2 * (c.PhaseA.y + off - 2 * c.Sag / 3) / 1000; });
}

void CalcConductorZSelf(struct_CN& conductor, bool single, double ref_t, double t, double rg,
                        const app::struct_varConfig& settings, const HeightOffset& offset) {
    // Cleared first, so that the early returns and skipped terms below leave zeros and not an
    // earlier result. The negated comparisons also turn down NaN.
    conductor.ZSelf = model::struct_Z01{};
    const double wm = settings.wm00();
    if (!(settings.F > 0) || !(wm > 0) || !(rg > 0)) return;
    const double de = model::EarthDepthOfResistivity(rg, wm);
    if (!(de > 0)) return;
    const double xr = settings.ReactanceFactor;
    const double rgp = settings.EarthReturnFactor;
    // ConductorResistance counts from 20 °C, so the shift makes ref_t the reference temperature;
    // ref_t = 20 passes t through unchanged.
    const double r = ConductorResistance(conductor, t - ref_t + 20, settings);
    model::struct_Z& z1 = conductor.ZSelf.Z1;
    model::struct_Z& z0 = conductor.ZSelf.Z0;

    if (conductor.mode == 3 || single) {
        // A single wire: a shield wire used as a phase conductor, or a shield
        // wire taken on its own. Its radius is the wire's own GMR whatever
        // its type, so the unused B and C points never enter. Taken on its
        // own, FormulaZ applies the factor 3 of its potential coefficient.
        z0.R = (r + rgp) * 3;
        const double g = ConductorOwnGMR(conductor);
        if (g > 0) z0.X = 3 * xr * std::log(de / g);
        const double h = SingleWireHeight(conductor, offset);
        const double rgeo = ConductorGeometricRadius(conductor);
        const double p = single ? kPotentialSingle : 3 * kPotentialSingle;
        if (h > 0 && rgeo > 0) z0.B = p * std::log(h / rgeo);
        return;
    }

    const double re = ConductorEquivalentRadius(conductor);
    const double dm = CircuitPhaseGMD(conductor);
    const double g = CircuitGroupGMR(conductor);
    const double h = CircuitHeightGMD(conductor, offset);
    const double s = CircuitImageGMD(conductor, offset);
    const double rgeo = ConductorGeometricRadius(conductor);
    z1.R = r;
    if (re > 0 && dm > 0) z1.X = xr * std::log(dm / re);
    z0.R = 3 * rgp + r;
    if (g > 0) z0.X = 3 * xr * std::log(de / g);
    if (rgeo > 0 && dm > 0 && h > 0 && s > 0) {
        // With dm = 5, h = 20, rgeo = 0.1 and s = 20.6, q is 48.5 and at 50 Hz z1.B comes to about
        // 4.5 µS/km. At q = 1 the logarithm is zero and would end up as a divisor, so z1.B stays
        // 0.
        const double q = (dm * h) / (rgeo * s);
        if (q > 0 && q != 1) {
            const double p = kPotentialSingle * std::log(q);
            if (p != 0) z1.B = (1000000 * settings.F * 2 * std::numbers::pi) / p;
        }
        // In a three-phase group a phase has one own term and two mutual terms, hence the squares
        // of s and dm under the cube roots.
        const double g0 = std::cbrt(h * s * s);
        const double g1 = std::cbrt(rgeo * dm * dm);
        if (g0 > 0 && g1 > 0) z0.B = kPotentialCircuit * std::log(g0 / g1);
    }
}

}  // namespace korv::calc
