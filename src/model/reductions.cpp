/*
 * Builds and reduces the matrices of a line segment in the phase domain. The two averaging
 * functions sample conductor positions at section midpoints and sum per-section matrices, both
 * taking their logarithms through CheckPhaseGeometry, which throws on bad distances. The
 * susceptance path also removes the earthed wires with EliminateNeutralWires before inverting. The
 * remaining functions shrink a finished matrix, to three phases or to one sequence value, and rely
 * on conductor order: phases first, in A, B, C sequence, with earthed wires last.
 */
#include "model/reductions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/errors.h"
#include "model/complex_math.h"

namespace korv::model {

using base::EInvalidOp;

namespace {

// Linear interpolation along the segment: t = 0 is the start and t = 1 the end.
TPhasePoint PositionAt(const TPhaseConductor& c, double t) {
    return {c.StartPoint.x + (c.EndPoint.x - c.StartPoint.x) * t,
            c.StartPoint.y + (c.EndPoint.y - c.StartPoint.y) * t};
}

TMatrixZ EmptyMatrix(std::size_t n) {
    TMatrixZ m;
    SetMatrixZSize(m, static_cast<std::int32_t>(n));
    return m;
}

}  // namespace

// A ratio below 1 is allowed and gives a negative logarithm; only non-finite, zero or negative
// inputs throw.
double CheckPhaseGeometry(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b) || a <= 0 || b <= 0)
        throw EInvalidOp("Invalid phase geometry: distance or radius");
    return std::log(a / b);
}

TMatrixZ AverageOverTransposition(const PhaseConductors& conductors, std::int32_t sections,
                                  double rg, double xr) {
    const std::size_t n = conductors.size();
    TMatrixZ result = EmptyMatrix(n);
    std::int32_t s_count = std::max(sections, 1);
    if (std::any_of(conductors.begin(), conductors.end(),
                    [](const TPhaseConductor& c) { return c.Transposed; }))
        s_count *= 3;

    std::vector<std::size_t> idx(n);
    std::vector<TPhasePoint> pos(n);
    for (std::int32_t s = 0; s < s_count; ++s) {
        // Midpoint of the section. With three sections t is 1/6, 1/2 and 5/6, which gives sectors
        // 0, 1 and 2.
        const double t = (s + 0.5) / s_count;
        const int sector = std::min(2, static_cast<int>(std::floor(3 * t)));
        for (std::size_t i = 0; i < n; ++i) {
            const TPhaseConductor& c = conductors[i];
            if (c.Transposed) {
                const long rel = static_cast<long>(i) - c.PhaseBase;
                // Position that conductor i occupies in this sector, rotated within its own
                // circuit. For PhaseBase 3, i = 5 and sector 1: (2 + 1) % 3 + 3 = 3. The second
                // modulo keeps the result non-negative when rel is negative.
                idx[i] = static_cast<std::size_t>(((rel + sector) % 3 + 3) % 3 + c.PhaseBase);
            } else {
                idx[i] = i;
            }
            // Indexed by position, not by phase, so the pair loop must look up pos through idx and
            // can start only when all positions are filled.
            pos[i] = PositionAt(c, t);
        }
        for (std::size_t i = 0; i < n; ++i) {
            // Only the upper triangle is calculated; each entry is mirrored, which keeps the
            // matrix symmetric.
            for (std::size_t j = i; j < n; ++j) {
                const std::size_t a = idx[i];
                const std::size_t b = idx[j];
                const TPhaseConductor& ca = conductors[a];
                const TPhaseConductor& cb = conductors[b];
                double r = rg;
                const double deq = std::sqrt(ca.EarthDepth * cb.EarthDepth);
                double d = 0;
                if (a == b) {
                    r += ca.Resistance;
                    d = ca.EquivalentRadius;
                } else if (cb.FixedDistance > 0 && cb.GroupStart <= static_cast<long>(a) &&
                           static_cast<long>(a) < cb.GroupStart + cb.GroupCount) {
                    // Within a group the given distance replaces the one from coordinates, even if
                    // its conductors share the same point.
                    d = cb.FixedDistance;
                } else {
                    d = std::hypot(pos[a].x - pos[b].x, pos[a].y - pos[b].y);
                }
                // Two conductors at the same point without a fixed distance give d = 0 and throw
                // here.
                const double x = CheckPhaseGeometry(deq, d) * xr;
                result[i][j].R += r / s_count;
                result[i][j].X += x / s_count;
                result[j][i] = result[i][j];
            }
        }
    }
    return result;
}

TMatrixZ AveragePhaseSusceptance(const PhaseConductors& conductors, std::int32_t nl,
                                 std::int32_t sections, double f) {
    const std::size_t n = conductors.size();
    // Keeps the phase count within 0..n, so the result never refers to a conductor that is not in
    // the list.
    const std::size_t nl_u = static_cast<std::size_t>(std::clamp<std::int32_t>(nl, 0, static_cast<std::int32_t>(n)));
    TMatrixZ result = EmptyMatrix(nl_u);
    const std::int32_t s_count = std::max(sections, 1);
    std::vector<double> x(n), y(n);
    for (std::int32_t s = 0; s < s_count; ++s) {
        const double t = (s + 0.5) / s_count;
        for (std::size_t k = 0; k < n; ++k) {
            const TPhasePoint p = PositionAt(conductors[k], t);
            x[k] = p.x;
            // Mean height of a parabolic span: 15 m with a sag of 6 m gives 11 m.
            y[k] = p.y - 2 * conductors[k].Sag / 3;
            // Written as a negation so that a NaN height fails too.
            if (!(y[k] > 0)) throw EInvalidOp("Invalid phase geometry: height with sag");
        }
        TMatrixZ p = EmptyMatrix(n);
        for (std::size_t i = 0; i < n; ++i) {
            // Method of images: the earth is replaced by a mirrored conductor at depth y, hence 2y
            // for the conductor itself and y[i] + y[j] for a pair.
            p[i][i].R = CheckPhaseGeometry(2 * y[i], conductors[i].GeometricRadius);
            for (std::size_t j = i + 1; j < n; ++j) {
                const double dx = x[i] - x[j];
                const double v = CheckPhaseGeometry(std::hypot(dx, y[i] + y[j]), std::hypot(dx, y[i] - y[j]));
                p[i][j].R = v;
                p[j][i].R = v;
            }
        }
        // Eliminating the wires from the potential coefficients before inverting holds them at
        // zero potential. Each section is inverted separately, so susceptances are averaged, not
        // coefficients.
        const TMatrixZ c = ObratimMatrixZ(EliminateNeutralWires(p, static_cast<std::int32_t>(nl_u)));
        for (std::size_t i = 0; i < nl_u; ++i)
            for (std::size_t j = 0; j < nl_u; ++j)
                result[i][j].B += f * 0.3495493240211306 * c[i][j].R / s_count;
    }
    return result;
}

// Computes Zpp - Zpt * inverse(Ztt) * Ztp, where t marks the wires to remove. With a self value of
// 5, a mutual of 2 and a wire value of 4, the result is 5 - 2 * 2 / 4 = 4. Nothing to remove
// returns the matrix unchanged.
TMatrixZ EliminateNeutralWires(const TMatrixZ& z, std::int32_t nl) {
    const std::int32_t n = static_cast<std::int32_t>(z.size());
    const std::int32_t nt = n - nl;
    if (nt <= 0) return z;
    TMatrixZ ztt = EmptyMatrix(static_cast<std::size_t>(nt));
    for (std::int32_t p = 0; p < nt; ++p)
        for (std::int32_t q = 0; q < nt; ++q) ztt[p][q] = z[nl + p][nl + q];
    const TMatrixZ y = ObratimMatrixZ(ztt);
    TMatrixZ r = EmptyMatrix(static_cast<std::size_t>(nl));
    for (std::int32_t p = 0; p < nl; ++p) {
        for (std::int32_t j = 0; j < nt; ++j) {
            // One element of Zpt * inverse(Ztt), formed once and then used for the whole row p.
            struct_Z acc;
            for (std::int32_t q = 0; q < nt; ++q) acc = AddZ(acc, MulZ(z[p][nl + q], y[q][j]));
            for (std::int32_t i = 0; i < nl; ++i) r[p][i] = AddZ(r[p][i], MulZ(acc, z[nl + j][i]));
        }
    }
    for (std::int32_t p = 0; p < nl; ++p) {
        for (std::int32_t i = 0; i < nl; ++i) {
            r[p][i].R = z[p][i].R - r[p][i].R;
            r[p][i].X = z[p][i].X - r[p][i].X;
        }
    }
    return r;
}

TMatrixZ FoldToPhaseMatrix(const TMatrixZ& m, bool admittance) {
    // Parallel conductors share a voltage, so admittances are added, not impedances. Two uncoupled
    // conductors of 0.4 Ω give 2.5 + 2.5 = 5 S and, inverted back, 0.2 Ω. Without the flag the
    // entries of m are added as they are.
    const TMatrixZ d = admittance ? ObratimMatrixZ(m) : m;
    TMatrixZ result = EmptyMatrix(3);
    for (std::size_t p = 0; p < d.size(); ++p)
        for (std::size_t i = 0; i < d[p].size(); ++i)
            result[p % 3][i % 3] = AddZ(result[p % 3][i % 3], d[p][i]);
    if (admittance) result = ObratimMatrixZ(result);
    return result;
}

struct_Z AverageMutualBlock(const TMatrixZ& m, std::int32_t r0, std::int32_t c0, std::int32_t n,
                            std::int32_t mcols, std::int32_t q) {
    struct_Z result;
    // A single conductor has no positive-sequence coupling, so the result is zero.
    if (q != 0 && (n == 1 || mcols == 1)) return result;
    // Self value of a single conductor: three times the impedance, because the conductor carries
    // three times the zero-sequence current.
    if (n == 1 && mcols == 1 && r0 == c0) {
        result = m[r0][c0];
        result.R *= 3;
        result.X *= 3;
        return result;
    }
    if (n <= 0 || mcols <= 0) return result;
    double w = 1.0 / (static_cast<double>(n) * mcols);
    // A full three-phase block is weighted by 1/3, not 1/9. With self 0.5 and mutual 0.2 that
    // gives 0.5 + 2 * 0.2 = 0.9 for q = 0 and 0.5 - 0.2 = 0.3 for q = 1.
    if (n == 3 && mcols == 3) w = 0.3333333333333333;
    for (std::int32_t i = 0; i < n; ++i) {
        for (std::int32_t j = 0; j < mcols; ++j) {
            const struct_Z& v = m[r0 + i][c0 + j];
            // Turns each entry by 120 degrees per step between row and column; for q = 0 the angle
            // is zero and this is a plain weighted sum.
            const double theta = 2 * std::numbers::pi * (i - j) * q / 3.0;
            const double c = std::cos(theta);
            const double s = std::sin(theta);
            result.R += (v.R * c - v.X * s) * w;
            result.X += (v.R * s + v.X * c) * w;
            // Only the cosine part is kept; in a symmetric block the sine parts of entries (i, j)
            // and (j, i) cancel.
            result.B += w * v.B * c;
        }
    }
    return result;
}

}  // namespace korv::model
