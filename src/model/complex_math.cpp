/*
 * Works out sums, products, quotients and inverses of complex values and of matrices kept as flat
 * row-major tables, with the real quantity B handled beside the complex part. The functions on
 * single values (AddZ to DelZ) finish in NormalizeZ, which refreshes the modulus Z and the full
 * angle L. The Mode functions leave Z and L alone until ModeStore writes a finished result, and
 * that one uses the principal angle. Obratim checks its arguments and hands the selected part to
 * one elimination template; ObratimMatrixZ flattens its nested rows and takes the same path. Wrong
 * sizes, zero divisors and singular matrices end in exceptions.
 */
#include "model/complex_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/errors.h"
#include "base/numbers.h"

namespace korv::model {

using base::EArgumentException;
using base::EInvalidOp;
using base::EZeroDivide;

double DegreesToDegMin(double degrees) {
    // Whole degrees stay a double: a value that is not a number passes
    // through as NaN instead of meeting an integer conversion.
    const double d = std::trunc(degrees);
    // Minutes are cut off, not rounded, and take the sign of the angle: -63.4349 gives d = -63 and
    // m = -26, so the result is -63.26.
    const double m = std::trunc((degrees - d) * 60.0);
    return d + m / 100.0;
}

double HypotZ(double r, double x) {
    double a = std::fabs(r);
    double b = std::fabs(x);
    if (a < b) std::swap(a, b);
    // Both parts are zero here; without this return the quotient below would be 0 / 0 and the
    // result NaN.
    if (a == 0) return 0;
    // The larger part is factored out, so q is at most 1 and its square cannot overflow. For 3 and
    // 4: a = 4, q = 0.75, and 4 * sqrt(1.5625) = 5.
    const double q = b / a;
    return a * std::sqrt(1.0 + q * q);
}

// Covers all four quadrants, from -180 to 180 degrees: r = -1, x = 1 gives 135, where
// PrincipalAngleDegMin gives -45.
double FullAngleDegMin(double r, double x) {
    if (r == 0 && x == 0) return 0;
    return DegreesToDegMin(std::atan2(x, r) * 180.0 / std::numbers::pi);
}

double PrincipalAngleDegMin(double r, double x) {
    // Keeps the division below from a zero divisor; a purely imaginary value therefore gets angle
    // 0, not 90.
    if (r == 0) return 0;
    return DegreesToDegMin(std::atan(x / r) * 180.0 / std::numbers::pi);
}

struct_Z NormalizeZ(const struct_Z& z) {
    struct_Z out = z;
    out.Z = HypotZ(z.R, z.X);
    out.L = FullAngleDegMin(z.R, z.X);
    return out;
}

// B and G are summed as plain numbers next to the complex part; Z and L of the inputs are ignored
// and worked out again from the new R and X.
struct_Z AddZ(const struct_Z& a, const struct_Z& b) {
    struct_Z out;
    out.R = a.R + b.R;
    out.X = a.X + b.X;
    out.B = a.B + b.B;
    out.G = a.G + b.G;
    return NormalizeZ(out);
}

struct_Z SubZ(const struct_Z& a, const struct_Z& b) {
    struct_Z out;
    out.R = a.R - b.R;
    out.X = a.X - b.X;
    out.B = a.B - b.B;
    out.G = a.G - b.G;
    return NormalizeZ(out);
}

// Only R and X are multiplied; B and G of the inputs do not reach the result. Example: (1 + j2)(3
// + j4) gives R = 3 - 8 = -5 and X = 6 + 4 = 10.
struct_Z MulZ(const struct_Z& a, const struct_Z& b) {
    struct_Z out;
    out.R = a.R * b.R - a.X * b.X;
    out.X = a.X * b.R + a.R * b.X;
    return NormalizeZ(out);
}

struct_Z DelZ(const struct_Z& a, const struct_Z& b) {
    // Dividing multiplies by the conjugate of b and divides by |b|^2. For (-5 + j10) / (3 + j4), d
    // = 25, R = (40 - 15) / 25 = 1 and X = (30 + 20) / 25 = 2.
    const double d = b.R * b.R + b.X * b.X;
    if (d == 0) throw EZeroDivide("DelZ: Division by zero");
    struct_Z out;
    out.R = (a.X * b.X + a.R * b.R) / d;
    out.X = (a.X * b.R - a.R * b.X) / d;
    return NormalizeZ(out);
}

struct_Z ModePart(const struct_Z& z, std::uint8_t s) {
    struct_Z out;
    if (s == 0) {
        out.R = z.R;
        out.X = z.X;
    } else if (s == 1) {
        out.B = z.B;
    }
    return out;
}

// The neutral factor for ModeMul in the chosen part: 1 + j0, or B = 1.
struct_Z ModeUnit(std::uint8_t s) {
    struct_Z out;
    if (s == 0) out.R = 1;
    else if (s == 1) out.B = 1;
    return out;
}

// The squared magnitude is enough for comparing sizes and saves the square root.
double ModeNorm2(const struct_Z& z, std::uint8_t s) {
    if (s == 0) return z.R * z.R + z.X * z.X;
    if (s == 1) return z.B * z.B;
    return 0;
}

// Z and L are not worked out here, which keeps long sums such as the one in UmnMatrica cheap;
// ModeStore derives them once from the final value.
struct_Z ModeAdd(const struct_Z& a, const struct_Z& b, std::uint8_t s) {
    struct_Z out;
    if (s == 0) {
        out.R = a.R + b.R;
        out.X = a.X + b.X;
    } else if (s == 1) {
        out.B = a.B + b.B;
    }
    return out;
}

struct_Z ModeSub(const struct_Z& a, const struct_Z& b, std::uint8_t s) {
    struct_Z out;
    if (s == 0) {
        out.R = a.R - b.R;
        out.X = a.X - b.X;
    } else if (s == 1) {
        out.B = a.B - b.B;
    }
    return out;
}

struct_Z ModeMul(const struct_Z& a, const struct_Z& b, std::uint8_t s) {
    struct_Z out;
    if (s == 0) {
        out.R = a.R * b.R - a.X * b.X;
        out.X = a.X * b.R + a.R * b.X;
    } else if (s == 1) {
        out.B = a.B * b.B;
    }
    return out;
}

// Same formula as DelZ for s = 0, but without Z and L. A selector other than 0 and 1 gives the
// empty value and does not throw, whatever the divisor.
struct_Z MatrixDiv(const struct_Z& a, const struct_Z& b, std::uint8_t s) {
    struct_Z out;
    if (s == 0) {
        const double d = b.R * b.R + b.X * b.X;
        if (d == 0) throw EZeroDivide("MatrixDiv: zero complex divisor");
        out.R = (a.X * b.X + a.R * b.R) / d;
        out.X = (a.X * b.R - a.R * b.X) / d;
    } else if (s == 1) {
        if (b.B == 0) throw EZeroDivide("MatrixDiv: zero potential divisor");
        out.B = a.B / b.B;
    }
    return out;
}

void ModeStore(struct_Z& z, const struct_Z& v, std::uint8_t s) {
    if (s == 0) {
        z.R = v.R;
        z.X = v.X;
        z.Z = HypotZ(v.R, v.X);
        // The principal angle lies between -90 and 90 degrees, so a stored -1 + j1 reads -45 here,
        // whereas NormalizeZ would write 135.
        z.L = PrincipalAngleDegMin(v.R, v.X);
    } else if (s == 1) {
        z.B = v.B;
    }
}

namespace {

// The selected part of a value as plain numbers, so that the elimination
// below runs on doubles and the modulus and angle are worked out once per
// result entry rather than on every step. The arithmetic is written exactly
// as ModeNorm2, MatrixDiv, ModeSub and ModeMul do it, so the inverse is the
// same to the last bit.
struct ComplexPart {
    double r = 0;
    double x = 0;
    static ComplexPart From(const struct_Z& z) { return {z.R, z.X}; }
    static ComplexPart Unit() { return {1, 0}; }
    double Norm2() const { return r * r + x * x; }
    // The temporary is filled by position, so R and X must stay the first two members of struct_Z.
    void Store(struct_Z& z) const { ModeStore(z, struct_Z{r, x, 0, 0, 0, 0, 0}, 0); }
    void DivideBy(const ComplexPart& b) {
        const double d = b.r * b.r + b.x * b.x;
        if (d == 0) throw EZeroDivide("MatrixDiv: zero complex divisor");
        // Both new parts need the old r and x, so they are computed before either is overwritten.
        const double nr = (x * b.x + r * b.r) / d;
        const double nx = (x * b.r - r * b.x) / d;
        r = nr;
        x = nx;
    }
    void SubtractProduct(const ComplexPart& f, const ComplexPart& v) {
        const double pr = f.r * v.r - f.x * v.x;
        const double px = f.x * v.r + f.r * v.x;
        r = r - pr;
        x = x - px;
    }
};

// Offers the same operations as ComplexPart, which lets InvertPart serve both selectors; a new
// operation used there must be added to both types.
struct RealPart {
    double b = 0;
    static RealPart From(const struct_Z& z) { return {z.B}; }
    static RealPart Unit() { return {1}; }
    double Norm2() const { return b * b; }
    void Store(struct_Z& z) const { z.B = b; }
    void DivideBy(const RealPart& d) {
        if (d.b == 0) throw EZeroDivide("MatrixDiv: zero potential divisor");
        b = b / d.b;
    }
    void SubtractProduct(const RealPart& f, const RealPart& v) { b = b - f.b * v.b; }
};

// Applies each row step to w, a copy of the input, and to v, which starts as the unit matrix. Once
// w has been reduced to the unit matrix, v holds the inverse. The caller must have made sure that
// un is at least 1 and that a has un * un entries, since nothing here checks it.
template <class T>
TStruct_mutual InvertPart(const TStruct_mutual& a, std::size_t un) {
    // Row-major n x n work matrices; a row exchange swaps two ranges.
    std::vector<T> w(un * un);
    std::vector<T> v(un * un);
    double scale = 0;
    for (std::size_t e = 0; e < un * un; ++e) {
        w[e] = T::From(a[e].Z0);
        const double m2 = w[e].Norm2();
        if (m2 > scale) scale = m2;
    }
    if (scale == 0) throw EInvalidOp("Obratim: zero matrix");
    for (std::size_t p = 0; p < un; ++p) v[p * un + p] = T::Unit();

    // The threshold compares squared magnitudes against the input's largest:
    // a pivot must exceed 1e-7 of the largest entry.
    const double threshold = scale * 1e-14;
    for (std::size_t j = 0; j < un; ++j) {
        // Starting below zero lets the first real candidate win even when it is 0. A NaN never
        // compares greater, so a column with nothing but NaN left keeps -1 and ends in the
        // exception below.
        double best = -1;
        std::size_t r = j;
        for (std::size_t p = j; p < un; ++p) {
            const double m2 = w[p * un + j].Norm2();
            if (m2 > best) {
                best = m2;
                r = p;
            }
        }
        if (!(best > threshold))
            throw EInvalidOp(base::Format("Obratim: singular or ill-conditioned matrix, pivot %d",
                                          {static_cast<int>(j)}));
        T* wj = &w[j * un];
        T* vj = &v[j * un];
        // The row with the largest candidate becomes the pivot row, which limits rounding errors.
        // Both matrices must be exchanged alike, or v would no longer belong to w.
        if (r != j) {
            std::swap_ranges(wj, wj + un, &w[r * un]);
            std::swap_ranges(vj, vj + un, &v[r * un]);
        }
        // A copy is needed: the loop turns wj[j] into 1 at q == j, and the columns after it would
        // otherwise be divided by 1.
        const T c = wj[j];
        for (std::size_t q = 0; q < un; ++q) {
            wj[q].DivideBy(c);
            vj[q].DivideBy(c);
        }
        // Clears column j above the diagonal as well as below it, so no back substitution follows.
        for (std::size_t p = 0; p < un; ++p) {
            if (p == j) continue;
            T* wp = &w[p * un];
            T* vp = &v[p * un];
            // Copied for the same reason as the pivot: wp[j] itself becomes zero during the loop.
            const T f = wp[j];
            for (std::size_t q = 0; q < un; ++q) {
                wp[q].SubtractProduct(f, wj[q]);
                vp[q].SubtractProduct(f, vj[q]);
            }
        }
    }

    TStruct_mutual result(un * un);
    for (std::size_t p = 0; p < un; ++p)
        for (std::size_t q = 0; q < un; ++q) {
            struct_mutual& e = result[p * un + q];
            // Row and column numbers are written from 0. Fields of the entry other than i, j and
            // the selected part of Z0 keep their default values.
            e.i = static_cast<std::int32_t>(p);
            e.j = static_cast<std::int32_t>(q);
            v[p * un + q].Store(e.Z0);
        }
    return result;
}

}  // namespace

// A size of 0 or less gives an empty table before the size of a is looked at. The exact size check
// keeps the elimination inside the table.
TStruct_mutual Obratim(const TStruct_mutual& a, std::int32_t n, std::uint8_t s) {
    if (n <= 0) return {};
    const std::size_t un = static_cast<std::size_t>(n);
    if (a.size() != un * un) throw EArgumentException("Obratim: invalid matrix size");
    if (s == 0) return InvertPart<ComplexPart>(a, un);
    if (s == 1) return InvertPart<RealPart>(a, un);
    // Any other selector sees nothing but zeros.
    throw EInvalidOp("Obratim: zero matrix");
}

TStruct_mutual UmnMatrica(const TStruct_mutual& a, const TStruct_mutual& b, std::int32_t m,
                          std::int32_t k, std::int32_t n, std::uint8_t s) {
    TStruct_mutual result;
    // Negative sizes must be refused before the casts, which would turn them into huge unsigned
    // numbers.
    if (m < 0 || k < 0 || n < 0) throw EArgumentException("UmnMatrica: invalid dimensions");
    const std::size_t um = static_cast<std::size_t>(m);
    const std::size_t uk = static_cast<std::size_t>(k);
    const std::size_t un = static_cast<std::size_t>(n);
    if (a.size() != um * uk || b.size() != uk * un)
        throw EArgumentException("UmnMatrica: matrix size mismatch");
    result.resize(um * un);
    for (std::size_t p = 0; p < um; ++p)
        for (std::size_t q = 0; q < un; ++q) {
            struct_Z sum;
            // With k = 0 this loop does not run and every entry of the m x n result is stored as
            // zero.
            for (std::size_t t = 0; t < uk; ++t)
                sum = ModeAdd(sum, ModeMul(a[p * uk + t].Z0, b[t * un + q].Z0, s), s);
            struct_mutual& e = result[p * un + q];
            e.i = static_cast<std::int32_t>(p);
            e.j = static_cast<std::int32_t>(q);
            ModeStore(e.Z0, sum, s);
        }
    return result;
}

TStruct_mutual MinusMatrica(const TStruct_mutual& a, const TStruct_mutual& b, std::int32_t n,
                            std::uint8_t s) {
    if (n < 0) throw EArgumentException("MinusMatrica: matrix size mismatch");
    const std::size_t un = static_cast<std::size_t>(n);
    if (a.size() != un * un || b.size() != un * un)
        throw EArgumentException("MinusMatrica: matrix size mismatch");
    // Starting from a copy of A is what keeps its i, j and unselected fields; for s = 0, Z and L
    // are then rewritten to fit the difference.
    TStruct_mutual result = a;
    for (std::size_t e = 0; e < result.size(); ++e)
        ModeStore(result[e].Z0, ModeSub(a[e].Z0, b[e].Z0, s), s);
    return result;
}

TStruct_mutual TransposeMutual(const TStruct_mutual& a, std::int32_t r, std::int32_t c) {
    if (r < 0 || c < 0) throw EArgumentException("TransposeMutual: invalid matrix size");
    const std::size_t ur = static_cast<std::size_t>(r);
    const std::size_t uc = static_cast<std::size_t>(c);
    if (a.size() != ur * uc) throw EArgumentException("TransposeMutual: invalid matrix size");
    TStruct_mutual result(ur * uc);
    for (std::size_t p = 0; p < ur; ++p)
        for (std::size_t q = 0; q < uc; ++q) {
            struct_mutual e = a[p * uc + q];
            e.i = static_cast<std::int32_t>(q);
            e.j = static_cast<std::int32_t>(p);
            // The result has c rows of r entries. In a 2 x 3 table the entry at p = 0, q = 2 moves
            // from index 2 to 2 * 2 + 0 = 4 and gets i = 2, j = 0.
            result[q * ur + p] = std::move(e);
        }
    return result;
}

void SetMatrixZSize(TMatrixZ& m, std::int32_t n) {
    // The old content goes even when n is 0 or negative, which then leaves an empty matrix.
    m.clear();
    if (n <= 0) return;
    m.assign(static_cast<std::size_t>(n), std::vector<struct_Z>(static_cast<std::size_t>(n)));
}

TMatrixZ ObratimMatrixZ(const TMatrixZ& m) {
    const auto n = static_cast<std::int32_t>(m.size());
    TMatrixZ result;
    SetMatrixZSize(result, n);
    if (n <= 0) return result;
    const std::size_t un = m.size();
    TStruct_mutual flat(un * un);
    for (std::size_t p = 0; p < un; ++p) {
        // Longer rows are accepted and their extra entries ignored; a shorter one would be read
        // past its end.
        if (m[p].size() < un) throw EArgumentException("Obratim: invalid matrix size");
        for (std::size_t q = 0; q < un; ++q) flat[p * un + q].Z0 = m[p][q];
    }
    const TStruct_mutual inv = Obratim(flat, n, 0);
    for (std::size_t p = 0; p < un; ++p)
        for (std::size_t q = 0; q < un; ++q) result[p][q] = inv[p * un + q].Z0;
    // Values of the result come from ModeStore, so L is the principal angle, and B and G of the
    // input are not carried over.
    return result;
}

}  // namespace korv::model
