/*
 * Computes the zero-sequence matrices of a line segment with earth return and reduces them to the
 * conductors that stay. BuildZLT and BuildZTT walk the index lists and fill row-major tables from
 * the pair functions, which take diagonal terms from CalcConductorZSelf and the others from mean
 * logarithmic distances. FormulaZ then eliminates the earthed wires and turns potential
 * coefficients into susceptances, so Z0.B changes its meaning there. The tables have to come from
 * the same segment and the same selection, or their indexes no longer match. The cable functions
 * at the end are independent of this path and work from radii alone.
 */
#include "calc/earth_matrices.h"

#include <cmath>
#include <numbers>

#include "settings/settings.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "calc/conductor.h"
#include "model/complex_math.h"
#include "model/sheet_store.h"
#include "model/units.h"

namespace korv::calc {

using base::EArgumentException;
using base::EInvalidOp;
using base::ERangeError;
using model::struct_CN;
using model::struct_Z;

namespace {

constexpr double kEps0MicroFPerKm = 0.0088541878;

bool ValidIndex(std::int32_t i, std::size_t n) { return i >= 0 && static_cast<std::size_t>(i) < n; }

// Indexes Lines[row] without a test of its own, so the row must have been checked before the call.
void CheckConductor(const struct_varSegment_LC& seg, std::int32_t row, std::int32_t c, bool shield,
                    const char* routine, const char* which) {
    const model::struct_varLine& line = seg.Lines[row].Line;
    const std::size_t n = shield ? line.Neutrales.size() : line.Circuits.size();
    if (!ValidIndex(c, n))
        throw ERangeError(std::string(routine) + (shield ? ": Invalid neutral index " : ": Invalid circuit index ") + which);
}

// Pair value of two different conductors: mutual impedance factor k, the
// potential factor p, single-position flags.
struct_Z01 MutualPair(const struct_varSegment_LC& seg, std::int32_t row1, std::int32_t row2,
                      const struct_CN& c1, const struct_CN& c2, bool single1, bool single2,
                      double k, double p, const app::struct_varConfig& cfg, const CalcTraceCell& cell) {
    const model::struct_varLC& r1 = seg.Lines[row1];
    const model::struct_varLC& r2 = seg.Lines[row2];
    const std::int32_t steps = seg.General.Step;
    const double dg = EarthDepth(r1.General.Rg, cfg.wm00());
    struct_Z01 out;
    // The impedance term uses the attachment heights without sag, whereas the two potential terms
    // below use the mean heights with sag.
    const double d1 = MeanLogDistance(r1, r2, c1, c2, 0, 0, steps, single1, single2, false,
                                      AddDistanceSeries(cell, cdkDsrForX0));
    out.Z0.R = k * cfg.EarthReturnFactor;
    out.Z0.X = SafeLnRatio(dg, d1) * k * cfg.ReactanceFactor;
    const double d2 = MeanLogDistance(r1, r2, c1, c2, c1.Sag, c2.Sag, steps, single1, single2,
                                      false, AddDistanceSeries(cell, cdkDsrForB0));
    // The image distance d3 goes over the direct distance d2: 20 m against 5 m gives ln 4 = 1.386
    // times p.
    const double d3 = MeanLogDistance(r1, r2, c1, c2, c1.Sag, c2.Sag, steps, single1, single2,
                                      true, AddDistanceSeries(cell, cdkSsrForB0));
    out.Z0.B = SafeLnRatio(d3, d2) * p;
    return out;
}

}  // namespace

// Fills the coordinates of the wires that take part and returns their number, 1 or 3; with 1, the
// remaining array elements keep the caller's values. A single wire is placed at y, a circuit at
// yNew below its insulators, so the result depends on ApplyInsulatorString having run for
// circuits.
int CircuitPhaseCoords(const struct_CN& conductor, double sag, bool single,
                       std::array<double, 3>& x, std::array<double, 3>& y) {
    const double s = sag * 2 / 3;
    if (single || conductor.mode == 3) {
        x[0] = conductor.PhaseA.x;
        y[0] = conductor.PhaseA.y - s;
        return 1;
    }
    x = {conductor.PhaseA.x, conductor.PhaseB.x, conductor.PhaseC.x};
    y = {conductor.PhaseA.yNew - s, conductor.PhaseB.yNew - s, conductor.PhaseC.yNew - s};
    return 3;
}

// Geometric mean distance in m between two conductor sets, over all wire pairs and all sections of
// the segment. It averages logarithms and takes the exponential at the end, which avoids
// multiplying up to nine distances per section into one huge product. The same routine serves
// direct and image distances.
double MeanLogDistance(const model::struct_varLC& row1, const model::struct_varLC& row2,
                       const struct_CN& c1, const struct_CN& c2, double sag1, double sag2,
                       std::int32_t steps, bool single1, bool single2, bool image,
                       TCalcDistanceSeries* series) {
    std::array<double, 3> x1{}, y1{}, x2{}, y2{};
    const int m1 = CircuitPhaseCoords(c1, sag1, single1, x1, y1);
    const int m2 = CircuitPhaseCoords(c2, sag2, single2, x2, y2);
    // The sign turns the height difference into a sum for images: wires at 10000 and 12000 mm are
    // 2000 apart vertically, and 22000 from wire to image. It applies to the row offsets as well,
    // which is why it also appears in dy0 and ddy.
    const double sigma = image ? 1.0 : -1.0;
    const model::struct_GeneralLC& g1 = row1.General;
    const model::struct_GeneralLC& g2 = row2.General;
    const double dx0 = g1.PoTXbegin - g2.PoTXbegin;
    const double dy0 = sigma * g2.PoTYbegin + g1.PoTYbegin;
    const double ddx = (g1.PoTXend - g2.PoTXend) - dx0;
    const double ddy = (sigma * g2.PoTYend + g1.PoTYend) - dy0;
    // Rows whose relative offset does not change need one section, as further ones would repeat
    // the same distances. For an image both offsets add, so two rows rising together still vary
    // here although their direct distance does not.
    if (std::fabs(ddx) <= 1e-9 && std::fabs(ddy) <= 1e-9)
        steps = 1;
    else if (steps < 1)
        steps = 1;
    if (series != nullptr) series->Samples.assign(static_cast<std::size_t>(steps), {});
    double acc = 0;
    for (std::int32_t k = 0; k < steps; ++k) {
        const double t = (k + 0.5) / steps;
        // Remembers the running sum, so that the trace sample of this section can be taken as a
        // difference without a second accumulator.
        const double before = acc;
        // The row offsets are in m and the wire coordinates in mm, so the interpolated offset is
        // scaled before the two are added.
        const double ox = (t * ddx + dx0) * 1000;
        const double oy = (t * ddy + dy0) * 1000;
        for (int a = 0; a < m1; ++a) {
            for (int b = 0; b < m2; ++b) {
                const double dx = x1[a] - x2[b] + ox;
                const double dy = y1[a] + sigma * y2[b] + oy;
                acc += std::log(model::PointDistance(dx, 0, dy, 0));
            }
        }
        if (series != nullptr) {
            TCalcDistanceSample& s = series->Samples[static_cast<std::size_t>(k)];
            s.SectionNo = k + 1;
            s.Distance = t;
            // Mean of this section alone, over its m1 * m2 pairs; the result after the loop also
            // divides by the number of sections.
            s.Value = std::exp((acc - before) / (m1 * m2)) / 1000;
        }
    }
    const double result = std::exp(acc / (static_cast<double>(m2) * m1 * steps)) / 1000;
    if (series != nullptr) series->Value = result;
    return result;
}

double EarthDepth(double rg, double wm00) {
    // NaN would pass the two comparisons with zero, so finiteness is tested separately.
    if (!std::isfinite(rg) || !std::isfinite(wm00) || rg <= 0 || wm00 <= 0)
        throw ERangeError("Invalid Rg or wm00");
    const double dg = model::EarthDepthOfResistivity(rg, wm00);
    if (!std::isfinite(dg) || dg <= 0) throw ERangeError("Invalid Dg");
    return dg;
}

// Raises instead of letting an infinite or NaN logarithm spread through the matrix: a distance of
// 0 stops here with both arguments in the message.
double SafeLnRatio(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b) || a <= 0 || b <= 0)
        throw ERangeError(base::Format("Invalid logarithm arguments: A=%g, B=%g", {a, b}));
    const double r = std::log(a / b);
    if (!std::isfinite(r)) throw ERangeError("Invalid logarithm result");
    return r;
}

// Element of the matrix between two conductors that stay. The indexes are checked before anything
// is read, rows ahead of conductors, because CheckConductor relies on a valid row.
struct_Z01 CalcZLL(struct_varSegment_LC& segment, std::int32_t row1, std::int32_t c1,
                   std::int32_t row2, std::int32_t c2, bool shield1, bool shield2,
                   const app::struct_varConfig& settings, const CalcTraceCell& cell) {
    if (!ValidIndex(row1, segment.Lines.size()) || !ValidIndex(row2, segment.Lines.size()))
        throw ERangeError("CalcZLL: Invalid line index");
    CheckConductor(segment, row1, c1, shield1, "CalcZLL", "C1");
    CheckConductor(segment, row2, c2, shield2, "CalcZLL", "C2");
    // The shield flag belongs to the comparison: circuit 0 and shield wire 0 of one row share both
    // indexes yet are different conductors.
    if (row1 == row2 && c1 == c2 && shield1 == shield2) {
        struct_CN& own = ListElement(segment, {row1, c1, shield1});
        // The own heights take the row's vertical offset, as the distances
        // to the other conductors and their images do.
        const HeightOffset offset = RowHeightOffset(segment.Lines[row1], segment.General.Step);
        // Records for the trace the same means that the self terms use. Mode 3 is left out, since
        // these functions read the B and C phases, which a single wire does not use.
        if (cell && own.mode != 3) {
            if (cell.Potential) {
                const double h = CircuitHeightGMD(own, offset);
                const double s = CircuitImageGMD(own, offset);
                RecordDistanceValue(cell, cdkOwnSsr, std::pow(h * s * s, 0.3333333333333333));
            } else {
                RecordDistanceValue(cell, cdkOwnDsr, CircuitPhaseGMD(own));
                RecordDistanceValue(cell, cdkRsr, CircuitGroupGMR(own));
            }
        }
        // The result is also stored in the conductor's ZSelf, so this call changes the segment.
        // The reference temperature of 20 leaves General.t unshifted.
        CalcConductorZSelf(own, false, 20, segment.General.t, segment.Lines[row1].General.Rg, settings,
                           offset);
        return own.ZSelf;
    }
    const struct_CN& a = ListElement(segment, {row1, c1, shield1});
    const struct_CN& b = ListElement(segment, {row2, c2, shield2});
    // Every conductor of the L list carries 3·I0: a circuit as its three
    // phases, a single conductor used as a phase (mode 3) on its own. So
    // every coupling is three times the single-pair value; the potential
    // coefficient of a pair with a single conductor is three times the
    // single-wire one, as FormulaZ takes it for an earthed wire.
    const bool single = a.mode == 3 || b.mode == 3;
    return MutualPair(segment, row1, row2, a, b, false, false, 3,
                      single ? 3 * kPotentialSingle : kPotentialCircuit, settings, cell);
}

// Mind the order of the arguments: shield2 is an index into Neutrales, while shield1 is a flag
// saying which list c1 refers to. The second conductor is always taken as a single wire, whatever
// its mode.
struct_Z01 CalcZLT(struct_varSegment_LC& segment, std::int32_t row1, std::int32_t c1,
                   std::int32_t row2, std::int32_t shield2, bool shield1,
                   const app::struct_varConfig& settings, const CalcTraceCell& cell) {
    if (!ValidIndex(row1, segment.Lines.size()) || !ValidIndex(row2, segment.Lines.size()))
        throw ERangeError("CalcZLT: Invalid line index");
    CheckConductor(segment, row1, c1, shield1, "CalcZLT", "C1");
    CheckConductor(segment, row2, shield2, true, "CalcZLT", "C2");
    const struct_CN& a = ListElement(segment, {row1, c1, shield1});
    const struct_CN& b = ListElement(segment, {row2, shield2, true});
    // The impedance factor is 3 but the potential coefficient is the single-wire one; FormulaZ
    // supplies the missing 3 during the elimination.
    return MutualPair(segment, row1, row2, a, b, false, true, 3, kPotentialSingle, settings, cell);
}

struct_Z01 CalcZTT(struct_varSegment_LC& segment, std::int32_t row1, std::int32_t s1,
                   std::int32_t row2, std::int32_t s2, const app::struct_varConfig& settings,
                   const CalcTraceCell& cell) {
    if (!ValidIndex(row1, segment.Lines.size()) || !ValidIndex(row2, segment.Lines.size()))
        throw ERangeError("CalcZTT: Invalid line index");
    if (!ValidIndex(s1, segment.Lines[row1].Line.Neutrales.size()) ||
        !ValidIndex(s2, segment.Lines[row2].Line.Neutrales.size()))
        throw ERangeError("CalcZTT: Invalid neutral index");
    // The diagonal passes single = true, which keeps the potential coefficient at the single-wire
    // value, in line with the off-diagonal terms below.
    if (row1 == row2 && s1 == s2) {
        struct_CN& own = segment.Lines[row1].Line.Neutrales[s1];
        CalcConductorZSelf(own, true, 20, segment.General.t, segment.Lines[row1].General.Rg, settings,
                           RowHeightOffset(segment.Lines[row1], segment.General.Step));
        return own.ZSelf;
    }
    const struct_CN& a = segment.Lines[row1].Line.Neutrales[s1];
    const struct_CN& b = segment.Lines[row2].Line.Neutrales[s2];
    return MutualPair(segment, row1, row2, a, b, true, true, 3, kPotentialSingle, settings, cell);
}

TStruct_mutual BuildZLT(struct_varSegment_LC& segment, std::int32_t selection,
                        const app::struct_varConfig& settings, const TCalcMatrixTrace* trace) {
    const TStruct_IJ l = BuildConductorPairs(segment);
    const TStruct_IJ t = BuildNeutralList(segment, selection);
    TStruct_mutual table;
    // An empty table means there is nothing to eliminate, and FormulaZ accepts it only together
    // with an empty ZTT.
    if (l.empty() || t.empty()) return table;
    table.resize(l.size() * t.size());
    for (std::size_t p = 0; p < l.size(); ++p) {
        for (std::size_t q = 0; q < t.size(); ++q) {
            // Row-major, with L along the rows and T along the columns: for three T wires, p = 1
            // and q = 2 land at index 5. FormulaZ reads the table with this layout.
            model::struct_mutual& e = table[p * t.size() + q];
            e.i = static_cast<std::int32_t>(p);
            e.j = static_cast<std::int32_t>(q);
            e.Z0 = CalcZLT(segment, l[p].RowIndex, l[p].ConductorIndex, t[q].RowIndex,
                           t[q].ConductorIndex, l[p].IsShieldWire != 0, settings,
                           TraceCell(trace, p, q))
                       .Z0;
        }
    }
    return table;
}

TStruct_mutual BuildZTT(struct_varSegment_LC& segment, std::int32_t selection,
                        const app::struct_varConfig& settings, const TCalcMatrixTrace* trace) {
    const TStruct_IJ t = BuildNeutralList(segment, selection);
    TStruct_mutual table;
    if (t.empty()) return table;
    table.resize(t.size() * t.size());
    for (std::size_t p = 0; p < t.size(); ++p) {
        // Both triangles are computed in full rather than mirrored, so a trace receives a cell for
        // each position.
        for (std::size_t q = 0; q < t.size(); ++q) {
            model::struct_mutual& e = table[p * t.size() + q];
            e.i = static_cast<std::int32_t>(p);
            e.j = static_cast<std::int32_t>(q);
            e.Z0 = CalcZTT(segment, t[p].RowIndex, t[p].ConductorIndex, t[q].RowIndex,
                           t[q].ConductorIndex, settings, TraceCell(trace, p, q))
                       .Z0;
        }
    }
    return table;
}

bool IsZeroTable(const TStruct_mutual& table, std::uint8_t s) {
    for (const model::struct_mutual& e : table)
        if (model::ModeNorm2(e.Z0, s) != 0) return false;
    return true;
}

// Reduces ZLL in place to ZLL - ZLT * ZTT^-1 * ZTL, once for the impedance (s = 0) and once for
// the potential coefficient (s = 1). With single elements 9, 3, 6 and 3 the impedance pass leaves
// 9 - 3 * 3 / 6 = 7.5. ZTL is nt by nl, the transposed shape of ZLT.
void FormulaZ(TStruct_mutual& zll, const TStruct_mutual& ztt, const TStruct_mutual& zlt,
              const TStruct_mutual& ztl, bool do_b, bool do_z, const app::struct_varConfig& settings) {
    const auto nl = static_cast<std::int32_t>(std::sqrt(static_cast<double>(zll.size())));
    const auto nt = static_cast<std::int32_t>(std::sqrt(static_cast<double>(ztt.size())));
    // The root is cut to an integer and squared again to prove the table square: 8 entries give nl
    // = 2, and 4 differs from 8.
    if (static_cast<std::size_t>(nl) * nl != zll.size()) throw EArgumentException("FormulaZ: invalid ZLL size");
    if (nl == 0) return;
    const double f = settings.F;
    if (!(f > 0)) throw EArgumentException("FormulaZ: invalid frequency");
    if (ztt.empty()) {
        if (!zlt.empty() || !ztl.empty()) throw EArgumentException("FormulaZ: ZLT/ZTL must be empty");
    } else {
        if (static_cast<std::size_t>(nt) * nt != ztt.size()) throw EArgumentException("FormulaZ: invalid ZTT size");
        const std::size_t cross = static_cast<std::size_t>(nl) * static_cast<std::size_t>(nt);
        if (zlt.size() != cross || ztl.size() != cross)
            throw EArgumentException("FormulaZ: invalid ZLT/ZTL sizes");
        for (std::uint8_t s = 0; s <= 1; ++s) {
            if (s == 0 && !do_z) continue;
            if (s == 1 && !do_b) continue;
            // Without coupling the correction would be zero, so the pass is skipped and ZTT need
            // not be invertible.
            if (IsZeroTable(zlt, s) || IsZeroTable(ztl, s)) continue;
            if (IsZeroTable(ztt, s)) throw EInvalidOp("FormulaZ: ZTT is zero but coupling is nonzero");
            const TStruct_mutual y = model::Obratim(ztt, nt, s);
            const TStruct_mutual t1 = model::UmnMatrica(zlt, y, nl, nt, nt, s);
            TStruct_mutual t2 = model::UmnMatrica(t1, ztl, nl, nt, nl, s);
            // The potential coefficients of ZLT and ZTT are those of single wires, while ZLL is
            // expressed for 3·q0. The product therefore takes a factor of 3 before the
            // subtraction.
            if (s == 1)
                for (model::struct_mutual& e : t2) e.Z0.B *= 3;
            const TStruct_mutual d = model::MinusMatrica(zll, t2, nl, s);
            for (std::size_t e = 0; e < zll.size(); ++e) {
                // Copies just the fields of the current pass, so that the potential pass does not
                // disturb the reduced impedance and the other way round.
                if (s == 0) {
                    zll[e].Z0.R = d[e].Z0.R;
                    zll[e].Z0.X = d[e].Z0.X;
                    zll[e].Z0.Z = d[e].Z0.Z;
                    zll[e].Z0.L = d[e].Z0.L;
                } else {
                    zll[e].Z0.B = d[e].Z0.B;
                }
            }
        }
    }
    // Has to follow the elimination, since inverting first would lose the effect of the earthed
    // wires. The inverse in F/km times 2πf and 1e6 gives µS/km. Z0.B is no longer a potential
    // coefficient afterwards, so a second call on the same table would be wrong.
    if (do_b) {
        const TStruct_mutual y = model::Obratim(zll, nl, 1);
        for (std::size_t e = 0; e < zll.size(); ++e)
            zll[e].Z0.B = 2 * y[e].Z0.B * std::numbers::pi * f * 1e6;
    }
    if (do_z)
        for (model::struct_mutual& e : zll) e.Z0 = model::NormalizeZ(e.Z0);
}

void SyncRowEarthData(struct_varSegment_LC& segment, const app::struct_varConfig& settings) {
    for (model::struct_varLC& row : segment.Lines) model::NormalizeEarthReturn(row, settings);
}

// Susceptance of a cylindrical layer between radii a and b, in µS/km. The two radii need only
// share a unit: 10 and 20 with eps = 2.3 at 50 Hz give about 58. The test b > a keeps the
// logarithm above zero; a missing layer yields 0.
double CoaxSusceptance(double a, double b, double eps, const app::struct_varConfig& settings) {
    if (!(a > 0) || !(b > a) || !(eps > 0)) return 0;
    return 4 * std::numbers::pi * std::numbers::pi * settings.F * kEps0MicroFPerKm * eps /
           std::log(b / a);
}

// Three cores of radius r inside one common sheath of radius big_r, with spacing s between core
// centres. Both outputs are cleared first, so impossible dimensions leave zeros.
void BeltedCableSusceptance(double r, double big_r, double s, double eps, double& b1, double& b0,
                            const app::struct_varConfig& settings) {
    b1 = 0;
    b0 = 0;
    if (!(r > 0) || !(big_r > 0) || !(s > 0) || !(eps > 0)) return;
    // Distance from the cable axis to a core centre, for centres on an equilateral triangle of
    // side s. The test below demands that a core stays inside the sheath and that neighbouring
    // cores do not touch.
    const double f = s / std::sqrt(3.0);
    if (!(f + r < big_r) || !(2 * r < s)) return;
    const double k = 4 * std::numbers::pi * std::numbers::pi * settings.F * kEps0MicroFPerKm * eps;
    // Own term a and mutual term c of the potential coefficients, with the images in the sheath
    // included. In positive sequence the other two phases sum to minus one, giving a - c; in zero
    // sequence they add, giving a + 2c.
    const double a = std::log((big_r * big_r - f * f) / (big_r * r));
    const double c = std::log(std::sqrt(std::pow(big_r, 4) + big_r * big_r * f * f + std::pow(f, 4)) /
                              (big_r * s));
    if (a - c > 0) b1 = k / (a - c);
    if (a + 2 * c > 0) b0 = k / (a + 2 * c);
}

// The first two results are the positive- and zero-sequence values; codes 0 and 2 also fill the
// last two for an outer layer between a2 and a3. An unknown code returns four zeros.
std::array<double, 4> CableSusceptances(std::int32_t code, double a0, double a1, double a2,
                                        double a3, double s, double eps, const app::struct_varConfig& settings) {
    std::array<double, 4> v{0, 0, 0, 0};
    switch (code) {
        case 0:
            v[0] = v[1] = CoaxSusceptance(a0, a1, eps, settings);
            // The outer layer has a fixed permittivity of 3.0, independent of eps, and its value
            // adds to that of the main insulation.
            v[2] = v[1] + CoaxSusceptance(a2, a3, 3.0, settings);
            v[3] = -v[1];
            break;
        case 1:
            v[0] = v[1] = CoaxSusceptance(a0, a3, eps, settings);
            break;
        case 2:
            BeltedCableSusceptance(a0, a1, s, eps, v[0], v[1], settings);
            // The single outer layer is shared by three phases, hence the third: 90 outside and 30
            // inside give 30 + 30 = 60.
            v[2] = CoaxSusceptance(a2, a3, 3.0, settings) / 3 + v[1];
            v[3] = -v[1];
            break;
        case 3:
            BeltedCableSusceptance(a0, a3, s, eps, v[0], v[1], settings);
            break;
        default:
            break;
    }
    return v;
}

// Relative permittivity by material code; codes outside 1 to 4, zero included, fall back to 2.3.
double InsulationPermittivity(std::int32_t material) {
    switch (material) {
        case 1: return 4.0;
        case 2: return 2.2;
        case 3: return 3.6;
        case 4: return 3.0;
        default: return 2.3;
    }
}

}  // namespace korv::calc
