/*
 * Combines the source segments of a line (Calc_Col above 2) into its total segment (Calc_Col 2).
 * BuildEquivalentResult either adds up the length-scaled parameters or builds an electrical
 * equivalent. For the equivalent, zero sequence goes through a nodal admittance matrix that is
 * reduced to the circuit ends, while positive sequence is a chain of ABCD matrices per circuit;
 * the totals are then derived from both. Circuits are matched between segments by Calc_Row, not by
 * position. The source segments are scaled in place as the last step, so everything before it must
 * see per-length values.
 */
#include "calc/equivalent.h"

#include <cmath>
#include <algorithm>
#include <cstddef>
#include <utility>

#include "base/errors.h"
#include "base/numbers.h"
#include "model/complex_math.h"
#include "model/result_tables.h"

namespace korv::calc {

using base::Exception;
using base::Format;
using model::AddZ;
using model::DelZ;
using model::MulZ;
using model::NormalizeZ;
using model::struct_CircuitResult;
using model::struct_SegmentResult;
using model::SubZ;
using model::TEquivalentCircuit;
using model::TEquivalentNode;

namespace {

std::int32_t Size(const auto& v) { return static_cast<std::int32_t>(v.size()); }

// A source segment's length, with a non-positive one replaced by 1 in the
// stored record so that every later use sees the same value.
double SourceLength(struct_SegmentResult& segment) {
    if (segment.len <= 0) segment.len = 1;
    return segment.len;
}

std::int32_t FindTotalSegment(const struct_varSegmentResult& results) {
    // Returns an index into Results, not a column. Exactly one total is required, since a second
    // one would make it unclear where the sums belong.
    std::int32_t found = -1;
    for (std::int32_t k = 0; k < Size(results.Results); ++k) {
        if (results.Results[k].Calc_Col != 2) continue;
        if (found >= 0) throw Exception("Multiple total segments found");
        found = k;
    }
    if (found < 0) throw Exception("Total segment Calc_Col=2 not found");
    return found;
}

// The complex number of an admittance in S stored back into a struct_Z as
// µS, with Z and L recomputed from R + jX.
void SetSeriesAndShunt(struct_Z& target, const struct_Z& series, const struct_Z& shunt) {
    // The reverse of ShuntAdmittanceOf: a shunt of 0 + j3e-6 S is stored as B = 3 µS. NormalizeZ
    // comes last because it works from the R and X just set.
    target.R = series.R;
    target.X = series.X;
    target.G = shunt.R * 1e6;
    target.B = shunt.X * 1e6;
    target = NormalizeZ(target);
}

}  // namespace

// Builds a plain complex number. The other fields keep their defaults and nothing is normalized,
// so only R and X of the result should be relied on.
struct_Z MakeZ(double re, double im) {
    struct_Z z;
    z.R = re;
    z.X = im;
    return z;
}

// Scales all four line parameters, which is what turning per-length values into those of a segment
// needs. ScaleRX below is for plain complex numbers and drops B and G.
struct_Z ScaleZ(const struct_Z& z, double f) {
    struct_Z out = z;
    out.R = z.R * f;
    out.X = z.X * f;
    out.B = z.B * f;
    out.G = z.G * f;
    return NormalizeZ(out);
}

struct_Z ScaleRX(const struct_Z& z, double f) { return MakeZ(z.R * f, z.X * f); }

struct_Z NegateZ(const struct_Z& z) { return MakeZ(-z.R, -z.X); }

// Moves G + jB from µS into R + jX in S, so that the complex helpers can work on it: B = 2.8 gives
// X = 2.8e-6.
struct_Z ShuntAdmittanceOf(const struct_Z& z) { return MakeZ(z.G * 1e-6, z.B * 1e-6); }

// Callers compare this square with squared limits, so a limit of 1e-24 stands for a modulus of
// 1e-12.
double AbsSqrZ(const struct_Z& z) { return z.R * z.R + z.X * z.X; }

double AbsZ(const struct_Z& z) { return std::sqrt(AbsSqrZ(z)); }

void ResizeMatrixZ(TMatrixZ& m, std::int32_t n, std::int32_t cols) {
    m.assign(static_cast<std::size_t>(n), std::vector<struct_Z>(static_cast<std::size_t>(cols)));
}

void AddToMatrixEntry(TMatrixZ& m, std::int32_t i, std::int32_t j, const struct_Z& z) {
    m[i][j] = AddZ(m[i][j], z);
}

// The neutral start of a chain. A circuit without any piece keeps this matrix.
TABCD IdentityABCD() {
    TABCD t;
    t.A = MakeZ(1, 0);
    t.B = MakeZ(0, 0);
    t.C = MakeZ(0, 0);
    t.D = MakeZ(1, 0);
    return t;
}

// The order of the factors matters: m1 is the part nearer the start of the circuit, m2 the part
// that follows it.
TABCD MultiplyABCD(const TABCD& m1, const TABCD& m2) {
    TABCD t;
    t.A = AddZ(MulZ(m1.A, m2.A), MulZ(m1.B, m2.C));
    t.B = AddZ(MulZ(m1.A, m2.B), MulZ(m1.B, m2.D));
    t.C = AddZ(MulZ(m1.C, m2.A), MulZ(m1.D, m2.C));
    t.D = AddZ(MulZ(m1.C, m2.B), MulZ(m1.D, m2.D));
    return t;
}

// A pi section with half of the shunt at each end: A = D = 1 + ZY/2, B = Z, C = Y(1 + ZY/4), which
// makes AD − BC = 1. The argument must already be scaled to the segment's length.
// DeriveTotalsFromEquivalent undoes this form, so a circuit of one piece gets its own Z and Y
// back.
TABCD PiSectionABCD(const struct_Z& z) {
    const struct_Z series = MakeZ(z.R, z.X);
    const struct_Z shunt = ShuntAdmittanceOf(z);
    const struct_Z zy = MulZ(series, shunt);
    TABCD t;
    t.A = AddZ(MakeZ(1, 0), ScaleRX(zy, 0.5));
    t.B = series;
    t.C = MulZ(shunt, AddZ(MakeZ(1, 0), ScaleRX(zy, 0.25)));
    t.D = t.A;
    return t;
}

namespace {

// R + jX as two plain numbers. The operations repeat DelZ, MulZ and SubZ
// operation for operation, without the modulus and angle those recompute on
// every call, so a result is the same to the last bit.
struct Cx {
    double r = 0;
    double x = 0;
};

double Norm2(const Cx& a) { return a.r * a.r + a.x * a.x; }

// a / b with d = |b|^2 as DelZ works it out.
Cx Divide(const Cx& a, const Cx& b) {
    // Multiplies by the conjugate of b: 1 / j2 has d = 4 and gives 0 − j0.5.
    const double d = b.r * b.r + b.x * b.x;
    if (d == 0) throw base::EZeroDivide("DelZ: Division by zero");
    return {(a.x * b.x + a.r * b.r) / d, (a.x * b.r - a.r * b.x) / d};
}

// a - f·v.
Cx SubtractProduct(const Cx& a, const Cx& f, const Cx& v) {
    const double pr = f.r * v.r - f.x * v.x;
    const double px = f.x * v.r + f.r * v.x;
    return {a.r - pr, a.x - px};
}

Cx Product(const Cx& a, const Cx& b) { return {a.r * b.r - a.x * b.x, a.x * b.r + a.r * b.x}; }

Cx CxOf(const struct_Z& z) { return {z.R, z.X}; }

// The fields derived from R and X are worked out here once, at the end, instead of at each
// elimination step.
struct_Z ZOf(const Cx& c) { return NormalizeZ(MakeZ(c.r, c.x)); }

// Smallest squared pivot the inversions accept (|pivot| of 1e-12).
constexpr double kMinPivot2 = 1e-24;

}  // namespace

// Gauss-Jordan elimination with partial pivoting on the matrix extended by the identity. Only R
// and X of the entries take part; G and B are ignored, which lets AssembleEquivalent pass in
// entries that still carry them.
TMatrixZ InvertMatrixZ(const TMatrixZ& m) {
    const std::int32_t n = Size(m);
    if (n == 0) throw Exception("Empty matrix");
    for (const auto& row : m)
        if (Size(row) != n) throw Exception("Matrix is not square");

    // Row-major n x 2n: M on the left, the identity on the right.
    const std::size_t un = static_cast<std::size_t>(n);
    const std::size_t width = 2 * un;
    std::vector<Cx> w(un * width);
    for (std::size_t i = 0; i < un; ++i) {
        for (std::size_t j = 0; j < un; ++j) w[i * width + j] = CxOf(m[i][j]);
        w[i * width + un + i] = {1, 0};
    }

    for (std::size_t k = 0; k < un; ++k) {
        std::size_t p = k;
        double best = Norm2(w[k * width + k]);
        for (std::size_t r = k + 1; r < un; ++r) {
            const double v = Norm2(w[r * width + k]);
            // Strictly larger, so on equal pivots the upper row stays. ReduceSparseToBoundary
            // follows the same rule to pick the same pivots.
            if (v > best) {
                best = v;
                p = r;
            }
        }
        // The limit is absolute and not relative to the size of the entries. The column in the
        // message is counted from 0.
        if (best < kMinPivot2)
            throw Exception(Format("Singular matrix, column %d", {static_cast<std::int32_t>(k)}));
        Cx* wk = &w[k * width];
        // The swap covers both halves of the row, so the right half ends as the inverse itself and
        // needs no reordering afterwards.
        if (p != k) std::swap_ranges(wk, wk + width, &w[p * width]);
        // Copied by value, because the loop below overwrites wk[k] itself with 1 while later
        // entries still need the old pivot. The factor f further down is copied for the same
        // reason.
        const Cx pivot = wk[k];
        for (std::size_t j = 0; j < width; ++j) wk[j] = Divide(wk[j], pivot);
        for (std::size_t r = 0; r < un; ++r) {
            if (r == k) continue;
            Cx* wr = &w[r * width];
            const Cx f = wr[k];
            for (std::size_t j = 0; j < width; ++j) wr[j] = SubtractProduct(wr[j], f, wk[j]);
        }
    }

    TMatrixZ inv;
    ResizeMatrixZ(inv, n, n);
    for (std::size_t i = 0; i < un; ++i)
        for (std::size_t j = 0; j < un; ++j) inv[i][j] = ZOf(w[i * width + un + j]);
    return inv;
}

namespace {

// A nodal matrix by its stored entries: each row lists (column, value), a
// column at most once, in the order the entries were first added. The
// matrix of a whole line couples each node with the few nodes of its own
// segments only; kept dense, 950 segments of 8 circuits would take 3 GB.
using SparseRowZ = std::vector<std::pair<std::int32_t, struct_Z>>;
using SparseMatrixZ = std::vector<SparseRowZ>;

// m[i][j] += z, as AddToMatrixEntry does it on a matrix of MakeZ(0, 0).
void AddToSparseEntry(SparseMatrixZ& m, std::int32_t i, std::int32_t j, const struct_Z& z) {
    // A linear search suffices because a node's row has few entries. Keeping each column once
    // matters: the reduction assigns entries to their place instead of adding them, so a second
    // entry would replace the first.
    SparseRowZ& row = m[static_cast<std::size_t>(i)];
    for (auto& [c, v] : row)
        if (c == j) {
            v = AddZ(v, z);
            return;
        }
    row.emplace_back(j, AddZ(MakeZ(0, 0), z));
}

// Computes Y0 = Ybb − Ybi · Yii⁻¹ · Yib, where b are the boundary and i the internal nodes. Rows
// and columns of the result follow the order of the boundary list, which callers rely on to find
// their nodes again.
TMatrixZ ReduceSparseToBoundary(const SparseMatrixZ& y, const std::vector<std::int32_t>& boundary,
                                const std::vector<std::int32_t>& internal) {
    const std::size_t nb = boundary.size();
    const std::size_t ni = internal.size();
    // Position of every node among the boundary and the internal nodes.
    std::vector<std::int32_t> bpos(y.size(), -1), ipos(y.size(), -1);
    // A position of -1 marks a node that is not in that group, so each stored entry can be sorted
    // into its block by two lookups.
    for (std::size_t j = 0; j < nb; ++j) bpos[static_cast<std::size_t>(boundary[j])] = static_cast<std::int32_t>(j);
    for (std::size_t q = 0; q < ni; ++q) ipos[static_cast<std::size_t>(internal[q])] = static_cast<std::int32_t>(q);
    auto row_of = [&](std::int32_t node) -> const SparseRowZ& { return y[static_cast<std::size_t>(node)]; };

    TMatrixZ y0;
    ResizeMatrixZ(y0, Size(boundary), Size(boundary));
    if (ni == 0) {
        // With no internal nodes the result is just the boundary entries in boundary order; pairs
        // without a stored entry stay zero.
        for (std::size_t i = 0; i < nb; ++i)
            for (const auto& [c, v] : row_of(boundary[i]))
                if (bpos[static_cast<std::size_t>(c)] >= 0) y0[i][static_cast<std::size_t>(bpos[c])] = v;
        return y0;
    }
    // Gaussian elimination of the internal block with partial pivoting,
    // carried along with the internal-to-boundary columns, then back
    // substitution: the same Y0 as inverting the internal block and summing,
    // without forming the inverse. The internal block of a chain of segments
    // is banded, so each row is kept from its first to its last nonzero
    // column and only the rows that reach the pivot column are updated. The
    // rows skipped hold exact zeros in that column, and the pivot search
    // sees the very values the full Gauss-Jordan inversion sees, so the
    // singular-matrix fault names the same column.
    struct Row {
        std::size_t lo = 0;      // first stored column
        std::vector<Cx> a;       // columns lo .. lo + a.size() - 1
        std::vector<Cx> rhs;     // the boundary columns
        Cx At(std::size_t c) const {
            // Columns outside the stored range read as exact zero, so the pivot search can ask for
            // any column.
            return c >= lo && c < lo + a.size() ? a[c - lo] : Cx{};
        }
        std::size_t End() const { return lo + a.size(); }
    };
    auto nonzero = [](const struct_Z& z) { return z.R != 0 || z.X != 0; };
    std::vector<Row> rows(ni);
    std::vector<std::vector<std::size_t>> starting(ni);  // rows by first stored column
    for (std::size_t p = 0; p < ni; ++p) {
        const SparseRowZ& src = row_of(internal[p]);
        // lo = ni means no nonzero entry found yet. Nonzeros in internal columns 3 and 6 give lo =
        // 3 and four stored entries, with any gap between them filled by zeros.
        std::size_t lo = ni, hi = 0;
        for (const auto& [c, v] : src)
            if (const std::int32_t q = ipos[static_cast<std::size_t>(c)]; q >= 0 && nonzero(v)) {
                lo = std::min(lo, static_cast<std::size_t>(q));
                hi = std::max(hi, static_cast<std::size_t>(q));
            }
        Row& row = rows[p];
        if (lo < ni) {
            row.lo = lo;
            row.a.resize(hi - lo + 1);
            for (const auto& [c, v] : src)
                if (const std::int32_t q = ipos[static_cast<std::size_t>(c)];
                    q >= 0 && static_cast<std::size_t>(q) >= lo && static_cast<std::size_t>(q) <= hi)
                    row.a[static_cast<std::size_t>(q) - lo] = CxOf(v);
            // A row is put on the list of its first column, so it enters the elimination only when
            // the pivot reaches that column.
            starting[lo].push_back(p);
        } else {
            // A row without internal entries is on no starting list and is never updated, so it
            // ends in the singular-matrix fault when no other row can serve as pivot.
            row.lo = p;
        }
        row.rhs.resize(nb);
        for (const auto& [c, v] : src)
            if (const std::int32_t j = bpos[static_cast<std::size_t>(c)]; j >= 0) row.rhs[static_cast<std::size_t>(j)] = CxOf(v);
    }

    // Rows are exchanged by changing these two index lists, not by moving data. They are inverse
    // to each other, so at[pos[r]] == r must hold after every swap.
    std::vector<std::size_t> at(ni), pos(ni);  // row at each position and back
    for (std::size_t p = 0; p < ni; ++p) at[p] = pos[p] = p;
    std::vector<std::size_t> active;  // unpivoted rows that may reach the pivot column
    std::vector<std::pair<std::size_t, double>> candidates;
    for (std::size_t k = 0; k < ni; ++k) {
        active.insert(active.end(), starting[k].begin(), starting[k].end());
        // Later rows in ascending position, the first strictly larger wins.
        candidates.clear();
        for (const std::size_t id : active)
            if (pos[id] > k) candidates.emplace_back(pos[id], Norm2(rows[id].At(k)));
        // The active list is in order of entry, not of position. Sorting by position makes the
        // earliest row win when pivots are equal, as in InvertMatrixZ.
        std::sort(candidates.begin(), candidates.end());
        std::size_t p = k;
        // The row now at position k is the starting candidate even if it is not active; its entry
        // then reads as zero and any nonzero candidate beats it.
        double best = Norm2(rows[at[k]].At(k));
        for (const auto& [r, v] : candidates)
            if (v > best) {
                best = v;
                p = r;
            }
        if (best < kMinPivot2)
            throw Exception(Format("Singular matrix, column %d", {static_cast<std::int32_t>(k)}));
        if (p != k) {
            std::swap(at[k], at[p]);
            pos[at[k]] = k;
            pos[at[p]] = p;
        }
        const std::size_t pid = at[k];
        // The pivot row is finished. A row it displaced stays active if it was active before,
        // since its entries still have to be eliminated.
        std::erase(active, pid);
        Row& piv = rows[pid];
        // A copy, because the first pass of the next loop overwrites the pivot entry. Columns
        // before k are not touched, as no later step reads them.
        const Cx pivot = piv.At(k);
        for (std::size_t c = k; c < piv.End(); ++c) piv.a[c - piv.lo] = Divide(piv.a[c - piv.lo], pivot);
        for (auto& e : piv.rhs) e = Divide(e, pivot);
        for (const std::size_t id : active) {
            Row& row = rows[id];
            const Cx f = row.At(k);
            if (f.r == 0 && f.x == 0) continue;
            // Subtracting a longer pivot row fills columns the row did not have. A row holding
            // columns 2 to 4 under a pivot row that ends at 6 grows to five entries, the new ones
            // starting at zero.
            if (row.End() < piv.End()) row.a.resize(piv.End() - row.lo);
            // Starts after column k, so the eliminated entry keeps its old value in storage. That
            // is harmless to the result because later steps and the back substitution read only
            // columns beyond the pivot's.
            for (std::size_t c = k + 1; c < piv.End(); ++c)
                row.a[c - row.lo] = SubtractProduct(row.a[c - row.lo], f, piv.a[c - piv.lo]);
            for (std::size_t j = 0; j < nb; ++j)
                row.rhs[j] = SubtractProduct(row.rhs[j], f, piv.rhs[j]);
        }
    }

    // x = (internal block)^-1 · (internal-to-boundary columns), row k for
    // internal column k.
    std::vector<std::vector<Cx>> x(ni);
    // Runs from the last column to the first, since row k needs the solutions of all later
    // columns. The decrement in the condition lets the unsigned counter stop after 0.
    for (std::size_t k = ni; k-- > 0;) {
        // The row must be fetched through at[], because the pivot for column k may have come from
        // another original row.
        const Row& row = rows[at[k]];
        std::vector<Cx> v = row.rhs;
        for (std::size_t c = k + 1; c < row.End(); ++c) {
            const Cx a = row.a[c - row.lo];
            if (a.r == 0 && a.x == 0) continue;
            for (std::size_t j = 0; j < nb; ++j) v[j] = SubtractProduct(v[j], a, x[c][j]);
        }
        x[k] = std::move(v);
    }

    std::vector<std::pair<std::size_t, Cx>> couplings;  // a boundary row's internal entries
    for (std::size_t i = 0; i < nb; ++i) {
        const SparseRowZ& src = row_of(boundary[i]);
        // The direct boundary-to-boundary entries; the part that flows through internal nodes is
        // summed separately and subtracted at the end.
        std::vector<Cx> own(nb);
        couplings.clear();
        for (const auto& [c, v] : src) {
            if (const std::int32_t q = ipos[static_cast<std::size_t>(c)]; q >= 0 && nonzero(v))
                couplings.emplace_back(static_cast<std::size_t>(q), CxOf(v));
            if (const std::int32_t j = bpos[static_cast<std::size_t>(c)]; j >= 0) own[static_cast<std::size_t>(j)] = CxOf(v);
        }
        // Summed in the order of the internal nodes, whatever order the
        // entries were added in.
        std::sort(couplings.begin(), couplings.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Cx> sum(nb);
        for (const auto& [p, f] : couplings)
            for (std::size_t j = 0; j < nb; ++j) {
                const Cx t = Product(f, x[p][j]);
                sum[j] = {sum[j].r + t.r, sum[j].x + t.x};
            }
        for (std::size_t j = 0; j < nb; ++j) y0[i][j] = ZOf({own[j].r - sum[j].r, own[j].x - sum[j].x});
    }
    return y0;
}

}  // namespace

// Dense front to the same elimination. Entries equal to a default struct_Z are left out, which
// changes nothing because a missing entry counts as zero. Columns index tables sized by the row
// count, so no row may be longer than the matrix is high.
TMatrixZ ReduceToBoundary(const TMatrixZ& y, const std::vector<std::int32_t>& boundary,
                          const std::vector<std::int32_t>& internal) {
    SparseMatrixZ sparse(y.size());
    for (std::size_t r = 0; r < y.size(); ++r)
        for (std::size_t c = 0; c < y[r].size(); ++c)
            if (!(y[r][c] == struct_Z{})) sparse[r].emplace_back(static_cast<std::int32_t>(c), y[r][c]);
    return ReduceSparseToBoundary(sparse, boundary, internal);
}


// Returns indices into Results in ascending Calc_Col. This order is the order of the pieces along
// the line, on which both the node numbering and the ABCD chain depend. Columns 2, 5, 3, 4 at
// indices 0 to 3 give 2, 3, 1.
std::vector<std::int32_t> ListSourceSegments(const struct_varSegmentResult& results) {
    std::vector<std::int32_t> list;
    for (std::int32_t k = 0; k < Size(results.Results); ++k)
        if (results.Results[k].Calc_Col > 2) list.push_back(k);
    for (std::size_t a = 0; a < list.size(); ++a)
        for (std::size_t b = a + 1; b < list.size(); ++b)
            if (results.Results[list[b]].Calc_Col < results.Results[list[a]].Calc_Col)
                std::swap(list[a], list[b]);
    return list;
}

void BuildEquivalentResult(struct_varSegmentResult& results, TSumMode mode) {
    const std::int32_t total = FindTotalSegment(results);
    // Cleared in every mode, so a plain sum does not leave the equivalent of an earlier
    // calculation behind.
    results.Equivalent = {};
    if (mode == smParameters) {
        SumSegmentParameters(results, total);
    } else if (mode == smEquivalent) {
        AssembleEquivalent(results, total);
        DeriveTotalsFromEquivalent(results, total);
    }
    // Must stay last: both modes multiply by the length themselves, and scaling the sources first
    // would count it twice. For the same reason a second build needs fresh per-length values.
    ScaleSegmentsByLength(results);
}

void ScaleSegmentsByLength(struct_varSegmentResult& results) {
    for (const std::int32_t s : ListSourceSegments(results)) {
        auto& seg = results.Results[s];
        const double len = SourceLength(seg);
        for (auto& c : seg.circuits) {
            // Writes the scaled values over the per-length ones. The total is not in the source
            // list and so is not scaled again.
            c.Z.Z1 = ScaleZ(c.Z.Z1, len);
            c.Z.Z0 = ScaleZ(c.Z.Z0, len);
        }
        for (auto& e : seg.mutuals) e.Z0 = ScaleZ(e.Z0, len);
    }
}

void SumSegmentParameters(struct_varSegmentResult& results, std::int32_t total) {
    auto& t = results.Results[total];
    // The total's circuits and mutual pairs must already exist; only their values are rebuilt.
    // Clearing them first keeps old sums out.
    for (auto& c : t.circuits) {
        c.Z.Z1 = {};
        c.Z.Z0 = {};
    }
    for (auto& e : t.mutuals) e.Z0 = {};
    const std::int32_t last = Size(t.circuits) - 1;

    for (const std::int32_t s : ListSourceSegments(results)) {
        auto& seg = results.Results[s];
        const double len = SourceLength(seg);
        for (auto& c : t.circuits) {
            const std::int32_t q = model::IndexOfCircuitResult(seg, c.Calc_Row);
            // A circuit that does not run through this segment adds nothing. For one that does, 2
            // km at 0.1 Ω/km and 3 km at 0.2 Ω/km sum to 0.2 + 0.6 = 0.8 Ω.
            if (q < 0) continue;
            c.Z.Z0 = AddZ(c.Z.Z0, ScaleZ(seg.circuits[q].Z.Z0, len));
            c.Z.Z1 = AddZ(c.Z.Z1, ScaleZ(seg.circuits[q].Z.Z1, len));
        }
        for (auto& e : t.mutuals) {
            // The pair's indices address the total's circuits, so they are checked before they are
            // used. The pair is then looked up again in each segment, where the same circuits may
            // stand at other positions.
            if (e.i < 0 || e.j < 0 || e.i > last || e.j > last)
                throw Exception("Invalid mutual indices");
            const std::int32_t qi = model::IndexOfCircuitResult(seg, t.circuits[e.i].Calc_Row);
            const std::int32_t qj = model::IndexOfCircuitResult(seg, t.circuits[e.j].Calc_Row);
            if (qi < 0 || qj < 0) continue;
            const std::int32_t m = model::IndexOfMutual(seg, qi, qj);
            // A missing pair counts as no coupling here, whereas AssembleEquivalent treats it as
            // an error.
            if (m < 0) continue;
            e.Z0 = AddZ(e.Z0, ScaleZ(seg.mutuals[m].Z0, len));
        }
    }
}

// Fills results.Equivalent in three stages: numbers the nodes of all circuits, stamps each
// segment's zero-sequence admittances into one matrix and reduces it to the circuit ends, then
// chains the positive-sequence sections of each circuit.
void AssembleEquivalent(struct_varSegmentResult& results, std::int32_t total) {
    const std::vector<std::int32_t> sources = ListSourceSegments(results);
    if (sources.empty()) throw Exception("No source segments");

    const auto& t = results.Results[total];
    const std::int32_t n = Size(t.circuits);
    std::vector<std::int32_t> row(n), count(n, 0), start(n, -1), end(n, -1);
    for (std::int32_t k = 0; k < n; ++k) {
        row[k] = t.circuits[k].Calc_Row;
        // Calc_Row is the key that ties pieces to circuits, so two circuits with the same row
        // could not be told apart.
        for (std::int32_t e = 0; e < k; ++e)
            if (row[e] == row[k]) throw Exception(Format("Duplicate Calc_Row %d", {row[k]}));
    }
    auto circuit_of = [&](std::int32_t calc_row) {
        for (std::int32_t k = 0; k < n; ++k)
            if (row[k] == calc_row) return k;
        throw Exception(Format("Unknown Calc_Row %d", {calc_row}));
    };

    // Consecutive pieces of a circuit share a node, so a circuit of p pieces
    // has p + 1 nodes, whichever segments lie between its pieces.
    std::int32_t nodes = 0;
    std::vector<TSegmentNodeMap> maps(sources.size());
    for (std::size_t si = 0; si < sources.size(); ++si) {
        const auto& seg = results.Results[sources[si]];
        for (const auto& c : seg.circuits) {
            const std::int32_t k = circuit_of(c.Calc_Row);
            // The first piece creates the start node, and each piece then adds one end node.
            // Circuits A and B, both in two segments, get A: 0-1 and B: 2-3 in the first, then A:
            // 1-4 and B: 3-5 in the second.
            if (count[k] == 0) {
                start[k] = end[k] = nodes++;
            }
            // The old end node must be recorded as this piece's start before end[k] moves on. The
            // maps run parallel to the segment's circuits.
            maps[si].StartNodes.push_back(end[k]);
            maps[si].EndNodes.push_back(nodes);
            end[k] = nodes++;
            ++count[k];
        }
    }

    SparseMatrixZ y(static_cast<std::size_t>(nodes));
    for (std::size_t si = 0; si < sources.size(); ++si) {
        auto& seg = results.Results[sources[si]];
        const std::int32_t m = Size(seg.circuits);
        // A segment without circuits has no nodes to connect, and InvertMatrixZ refuses an empty
        // matrix.
        if (m == 0) continue;
        const double len = SourceLength(seg);
        TMatrixZ zs, ysh;
        ResizeMatrixZ(zs, m, m);
        ResizeMatrixZ(ysh, m, m);
        for (std::int32_t q = 0; q < m; ++q) {
            // The scaled entry carries series and shunt values together; the shunt part is taken
            // out into ysh, and the inversion reads only the series part.
            zs[q][q] = ScaleZ(seg.circuits[q].Z.Z0, len);
            ysh[q][q] = ShuntAdmittanceOf(zs[q][q]);
        }
        for (std::int32_t q = 0; q < m; ++q)
            for (std::int32_t r = q + 1; r < m; ++r) {
                const std::int32_t e = model::IndexOfMutual(seg, q, r);
                // Every pair of circuits in a segment needs its mutual record; a gap stops the
                // assembly instead of passing as zero coupling.
                if (e < 0)
                    throw Exception(Format("Missing mutual: Calc_Col=%d, i=%d, j=%d",
                                           {seg.Calc_Col, q, r}));
                zs[q][r] = zs[r][q] = ScaleZ(seg.mutuals[e].Z0, len);
                ysh[q][r] = ysh[r][q] = ShuntAdmittanceOf(zs[q][r]);
            }
        const TMatrixZ zinv = InvertMatrixZ(zs);
        const auto& map = maps[si];
        for (std::int32_t q = 0; q < m; ++q)
            for (std::int32_t r = 0; r < m; ++r) {
                const std::int32_t aq = map.StartNodes[q], ar = map.StartNodes[r];
                const std::int32_t bq = map.EndNodes[q], br = map.EndNodes[r];
                // The series admittance between q and r enters with plus at start-start and
                // end-end and with minus across. The loops visit both (q, r) and (r, q), so each
                // visit stamps one direction.
                AddToSparseEntry(y, aq, ar, zinv[q][r]);
                AddToSparseEntry(y, bq, br, zinv[q][r]);
                AddToSparseEntry(y, aq, br, NegateZ(zinv[q][r]));
                AddToSparseEntry(y, bq, ar, NegateZ(zinv[q][r]));
                // Half of the shunt goes to each end of the piece, the same pi form that
                // PiSectionABCD uses for positive sequence.
                const struct_Z h = ScaleRX(ysh[q][r], 0.5);
                AddToSparseEntry(y, aq, ar, h);
                AddToSparseEntry(y, bq, br, h);
            }
    }

    auto& eq = results.Equivalent;
    std::vector<std::int32_t> boundary;
    std::vector<bool> is_boundary(nodes, false);
    for (std::int32_t k = 0; k < n; ++k) {
        // A circuit with no piece still has -1 as its nodes and must not reach the lists. Nodes
        // and boundary grow in step, start before end, so position p in eq.Nodes is row and column
        // p of Y0.
        if (count[k] == 0) continue;
        boundary.push_back(start[k]);
        boundary.push_back(end[k]);
        is_boundary[start[k]] = is_boundary[end[k]] = true;
        eq.Nodes.push_back(TEquivalentNode{row[k], true});
        eq.Nodes.push_back(TEquivalentNode{row[k], false});
    }
    std::vector<std::int32_t> internal;
    // What remains are the joints between consecutive pieces.
    for (std::int32_t v = 0; v < nodes; ++v)
        if (!is_boundary[v]) internal.push_back(v);

    eq.Y0 = ReduceSparseToBoundary(y, boundary, internal);

    for (std::int32_t k = 0; k < n; ++k) {
        TEquivalentCircuit c;
        c.Calc_Row = row[k];
        c.HasZ1 = count[k] > 0;
        c.Z1_ABCD = IdentityABCD();
        for (const std::int32_t s : sources) {
            auto& seg = results.Results[s];
            const std::int32_t q = model::IndexOfCircuitResult(seg, row[k]);
            if (q < 0) continue;
            // New sections are multiplied on the right, following the line from start to end. No
            // mutual enters here: each circuit's positive sequence is taken on its own.
            c.Z1_ABCD = MultiplyABCD(
                c.Z1_ABCD, PiSectionABCD(ScaleZ(seg.circuits[q].Z.Z1, SourceLength(seg))));
        }
        eq.Circuits.push_back(c);
    }
}

// Reads the reduced matrix as one pi section per circuit, coupled in zero sequence, and writes
// series and shunt values into the total. It needs AssembleEquivalent to have run before; with no
// equivalent circuits it leaves the total alone.
void DeriveTotalsFromEquivalent(struct_varSegmentResult& results, std::int32_t total) {
    const auto& eq = results.Equivalent;
    if (eq.Circuits.empty()) return;
    auto& t = results.Results[total];

    std::vector<std::int32_t> rows, s_pos, e_pos;
    for (const auto& c : eq.Circuits) {
        if (!c.HasZ1) continue;
        std::int32_t s = -1, e = -1;
        // Finds where the circuit's two ends stand in eq.Nodes, which are also their positions in
        // Y0. The three lists built here share one index.
        for (std::int32_t p = 0; p < Size(eq.Nodes); ++p) {
            if (eq.Nodes[p].Calc_Row != c.Calc_Row) continue;
            (eq.Nodes[p].IsStart ? s : e) = p;
        }
        if (s < 0 || e < 0)
            throw Exception(Format("Missing equivalent nodes for Calc_Row=%d", {c.Calc_Row}));
        rows.push_back(c.Calc_Row);
        s_pos.push_back(s);
        e_pos.push_back(e);
    }
    const std::int32_t n = Size(rows);
    auto position_in_rows = [&](std::int32_t calc_row) {
        std::int32_t found = -1;
        for (std::int32_t k = 0; k < n; ++k)
            if (rows[k] == calc_row) found = k;
        return found;
    };

    TMatrixZ zse, ysh;
    if (n > 0) {
        // Each circuit kept above contributes two nodes, so any other size means that nodes and
        // matrix do not belong together.
        if (Size(eq.Y0) != 2 * n) throw Exception("Invalid equivalent Y0 matrix size");
        TMatrixZ yse;
        ResizeMatrixZ(yse, n, n);
        ResizeMatrixZ(ysh, n, n);
        const auto& y0 = eq.Y0;
        for (std::int32_t i = 0; i < n; ++i)
            for (std::int32_t j = 0; j < n; ++j) {
                const std::int32_t si = s_pos[i], ei = e_pos[i], sj = s_pos[j], ej = e_pos[j];
                // The start-to-end entry of a pi is minus its series admittance. Adding all four
                // blocks cancels the series parts and leaves the shunt. For Z = j0.5 and Y =
                // j0.004 the ends hold -j1.998 and the cross terms j2, so yse is -j2, its inverse
                // j0.5, and ysh is j0.004.
                yse[i][j] = NegateZ(y0[si][ej]);
                ysh[i][j] = AddZ(AddZ(y0[si][sj], y0[ei][ej]), AddZ(y0[si][ej], y0[ei][sj]));
            }
        zse = InvertMatrixZ(yse);
    }

    for (auto& c : t.circuits) {
        const std::int32_t k = position_in_rows(c.Calc_Row);
        // A total circuit without pieces in any source segment keeps the values it has.
        if (k < 0) continue;
        SetSeriesAndShunt(c.Z.Z0, zse[k][k], ysh[k][k]);

        const TEquivalentCircuit* ec = nullptr;
        for (const auto& e : eq.Circuits)
            if (e.Calc_Row == c.Calc_Row) ec = &e;
        if (ec == nullptr) throw Exception(Format("Missing ABCD for Calc_Row=%d", {c.Calc_Row}));
        const TABCD& m = ec->Z1_ABCD;
        struct_Z z1, y1;
        // Reverses PiSectionABCD: B is the series impedance and (A + D − 2) / B the shunt. Using A
        // + D takes the mean of both ends, since a chain of unlike pieces has A different from D.
        if (AbsSqrZ(m.B) >= 1e-24) {
            z1 = m.B;
            y1 = DelZ(SubZ(AddZ(m.A, m.D), MakeZ(2, 0)), m.B);
        } else if (AbsSqrZ(SubZ(m.A, m.D)) < 1e-12 &&
                   AbsSqrZ(SubZ(AddZ(m.A, m.D), MakeZ(2, 0))) < 1e-12) {
            // With no series impedance and A = D = 1 the chain is a pure shunt, and C is its
            // admittance. The limits of 1e-12 are squared, so A and D may be off by about 1e-6.
            z1 = MakeZ(0, 0);
            y1 = m.C;
        } else {
            // With B near zero and A or D away from 1 there is no pi section to store, so this
            // ends in an error.
            throw Exception(Format("Zero ABCD.B for Calc_Row=%d", {c.Calc_Row}));
        }
        SetSeriesAndShunt(c.Z.Z1, z1, y1);
    }

    const std::int32_t last = Size(t.circuits) - 1;
    for (std::int32_t k = 0; k < Size(t.mutuals); ++k) {
        auto& e = t.mutuals[k];
        if (e.i < 0 || e.j < 0 || e.i > last || e.j > last)
            throw Exception(Format("Invalid mutual indices: %d, %d", {e.i, e.j}));
        const std::int32_t a = position_in_rows(t.circuits[e.i].Calc_Row);
        const std::int32_t b = position_in_rows(t.circuits[e.j].Calc_Row);
        // Unlike the circuit loop, which skips circuits without pieces, a pair that names one is
        // an error, because it has no row in zse and ysh.
        if (a < 0 || b < 0)
            throw Exception(Format("Mutual not found: K=%d, i=%d, j=%d, A=%d, B=%d",
                                   {k, e.i, e.j, a, b}));
        SetSeriesAndShunt(e.Z0, zse[a][b], ysh[a][b]);
    }
}

}  // namespace korv::calc
