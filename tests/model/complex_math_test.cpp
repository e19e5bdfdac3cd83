// Complex values and flat-table matrix operations. Reference values are
// worked out by hand in the comments next to them.

#include "model/complex_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>
#include <limits>

#include "base/errors.h"
#include "support/test_support.h"

using korv::test::ErrorOf;

namespace korv::model {
namespace {

// Sets R and X alone. Z and L are not worked out here, so a test that needs a modulus or angle
// must get it from the function it checks.
struct_Z C(double r, double x) {
    struct_Z z;
    z.R = r;
    z.X = x;
    return z;
}

// Builds the flat table the matrix functions take, with the values listed row by row: {1, 2, 3, 4}
// reads as [1 2; 3 4] once a call gives the size 2. Only Z0 is filled, so i, j and the bus names
// in a result come from the function under test.
TStruct_mutual Table(std::initializer_list<struct_Z> values) {
    TStruct_mutual t;
    for (const auto& v : values) {
        struct_mutual e;
        e.Z0 = v;
        t.push_back(e);
    }
    return t;
}

TEST(NormalizeZ, ModulusAndFullAngle) {
    // atan2(2,1) = 63.4349° -> 63°26' ; atan2(-1,2) = -26.5651° -> -26°33'
    struct Case { double r, x, z, l; };
    // L is written as degrees.minutes, not decimal degrees: 63.26 stands for 63°26'. Minutes are
    // cut, not rounded, as 26.5651° has 33.9 minutes and gives 33. The rows also cover the
    // negative real axis, the origin, where the angle is 0, and the third quadrant, where a plain
    // arctan(X/R) would lose the half turn.
    const Case cases[] = {
        {1, 2, std::sqrt(5.0), 63.26},
        {2, -1, std::sqrt(5.0), -26.33},
        {-1, 0, 1, 180.0},
        {0, -1, 1, -90.0},
        {0, 0, 0, 0},
        {-1, -1, std::sqrt(2.0), -135.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << " + j" << c.x);
        struct_Z z = C(c.r, c.x);
        // Nonzero values, so that the checks below can tell fields passed through from fields
        // cleared.
        z.B = 3;
        z.G = 4;
        z.K = 5;
        const struct_Z n = NormalizeZ(z);
        EXPECT_NEAR(n.Z, c.z, 1e-12);
        EXPECT_NEAR(n.L, c.l, 1e-12);
        EXPECT_EQ(n.R, c.r);
        EXPECT_EQ(n.X, c.x);
        EXPECT_EQ(n.B, 3);
        EXPECT_EQ(n.G, 4);
        EXPECT_EQ(n.K, 5);
    }
    EXPECT_NEAR(NormalizeZ(C(1, 2)).Z, 2.2360679, 1e-7);
}

TEST(NormalizeZ, ModulusDoesNotOverflow) {
    // Squaring 1e200 gives 1e400, past the largest double (about 1.8e308), so a plain sqrt(R*R +
    // X*X) would return infinity. The result is divided by the same number to compare it near 1.
    const double big = 1e200;
    EXPECT_NEAR(NormalizeZ(C(big, big)).Z / big, std::sqrt(2.0), 1e-12);
}

// The calls build on one another: z keeps what the earlier ones stored, so their order matters.
// Selector 0 writes R and X with the derived Z and L and leaves B and K; selector 1 writes B and
// leaves R.
TEST(ModeStore, PrincipalAngle) {
    struct_Z z;
    z.B = 7;
    z.K = 9;
    ModeStore(z, C(0, 5), 0);
    EXPECT_EQ(z.Z, 5);
    EXPECT_EQ(z.L, 0);  // R exactly 0: the principal angle is 0
    EXPECT_EQ(z.B, 7);
    EXPECT_EQ(z.K, 9);
    ModeStore(z, C(-1, -1), 0);
    EXPECT_NEAR(z.L, 45.0, 1e-12);  // arctan(1) = 45°, unlike the full angle -135°
    struct_Z b;
    b.B = 2.5;
    // b has no R of its own, so R still being -1 afterwards, from the store before, shows that
    // only B was taken.
    ModeStore(z, b, 1);
    EXPECT_EQ(z.B, 2.5);
    EXPECT_EQ(z.R, -1);
    struct_Z before = z;
    ModeStore(z, C(100, 100), 2);  // unknown selector: nothing changes
    EXPECT_EQ(z, before);
}

TEST(SingleValueArithmetic, DerivedFieldsAndClearedParts) {
    struct_Z a = C(1, 2);
    a.B = 10;
    a.G = 20;
    // K is 1 in both operands, so a sum that added it would give 2 and one that copied it 1; the 0
    // expected below can only come from clearing.
    a.K = 1;
    struct_Z b = C(3, -1);
    b.B = 1;
    b.G = 2;
    b.K = 1;
    // B and G are added like R and X (10 + 1, 20 + 2), while the product and the quotient further
    // down clear B.
    const struct_Z sum = AddZ(a, b);
    EXPECT_EQ(sum.R, 4);
    EXPECT_EQ(sum.X, 1);
    EXPECT_EQ(sum.B, 11);
    EXPECT_EQ(sum.G, 22);
    EXPECT_EQ(sum.K, 0);
    EXPECT_NEAR(sum.Z, std::sqrt(17.0), 1e-12);
    const struct_Z diff = SubZ(a, b);
    EXPECT_EQ(diff.R, -2);
    EXPECT_EQ(diff.X, 3);
    EXPECT_EQ(diff.B, 9);
    EXPECT_EQ(diff.K, 0);
    // (1+2j)(3-j) = 3 - j + 6j + 2 = 5 + 5j
    const struct_Z prod = MulZ(a, b);
    EXPECT_EQ(prod.R, 5);
    EXPECT_EQ(prod.X, 5);
    EXPECT_EQ(prod.B, 0);
    EXPECT_EQ(prod.G, 0);
    EXPECT_NEAR(prod.L, 45.0, 1e-12);
    // (5+5j)/(3-j) = (5+5j)(3+j)/10 = (15+5j+15j-5)/10 = 1 + 2j
    const struct_Z q = DelZ(prod, b);
    EXPECT_NEAR(q.R, 1, 1e-15);
    EXPECT_NEAR(q.X, 2, 1e-15);
    EXPECT_EQ(q.B, 0);
}

TEST(DelZ, ZeroDivisorIsExact) {
    EXPECT_THROW(DelZ(C(1, 1), C(0, 0)), base::EZeroDivide);
    EXPECT_EQ(ErrorOf([] { DelZ(C(1, 1), C(0, 0)); }), "DelZ: Division by zero");
    // 1e-100 squared is 1e-200, not 0: no failure. 1/(j1e-100) = -j1e100.
    const struct_Z q = DelZ(C(1, 0), C(0, 1e-100));
    // Compared as a ratio, since an absolute tolerance of 1e-12 means nothing at a size of 1e100.
    EXPECT_NEAR(q.X / -1e100, 1, 1e-12);
}

// Selector 0 works on R and X as one complex number, selector 1 on B as a real number, and other
// selectors give zero. The inversion relies on this split, because the same elimination then
// serves both parts.
TEST(ModeOps, SelectorsKeepPartsApart) {
    struct_Z a = C(1, 2);
    a.B = 4;
    struct_Z b = C(3, 4);
    b.B = 2;
    EXPECT_EQ(ModePart(a, 0), C(1, 2));
    struct_Z onlyB;
    onlyB.B = 4;
    EXPECT_EQ(ModePart(a, 1), onlyB);
    // The squared modulus, without a root: 1 + 4 = 5 for selector 0 and 4 * 4 = 16 for selector 1.
    // Pivot limits are therefore limits on squares.
    EXPECT_EQ(ModeNorm2(a, 0), 5);
    EXPECT_EQ(ModeNorm2(a, 1), 16);
    EXPECT_EQ(ModeNorm2(a, 7), 0);
    EXPECT_EQ(ModeUnit(0), C(1, 0));
    EXPECT_EQ(ModeUnit(1).B, 1);
    EXPECT_EQ(ModeUnit(1).R, 0);
    EXPECT_EQ(ModeMul(a, b, 1).B, 8);
    EXPECT_EQ(ModeMul(a, b, 1).R, 0);
    // (1+2j)(3+4j) = 3 + 4j + 6j - 8 = -5 + 10j
    EXPECT_EQ(ModeMul(a, b, 0), C(-5, 10));
    EXPECT_EQ(MatrixDiv(a, b, 1).B, 2);
    EXPECT_EQ(ModeAdd(a, b, 9), struct_Z{});
    EXPECT_EQ(MatrixDiv(a, C(0, 0), 9), struct_Z{});

    EXPECT_EQ(ErrorOf([] { MatrixDiv(C(1, 0), C(0, 0), 0); }), "MatrixDiv: zero complex divisor");
    // The divisor has R and X of 5 but no B, and with selector 1 only B counts, so it is a zero
    // divisor. With the unknown selector 9 above, even a zero divisor raises nothing.
    EXPECT_EQ(ErrorOf([] { MatrixDiv(C(1, 0), C(5, 5), 1); }), "MatrixDiv: zero potential divisor");
}

TEST(Obratim, SmallCasesAndFailures) {
    EXPECT_TRUE(Obratim(Table({C(1, 1)}), 0, 0).empty());  // n = 0 ignores A

    // The smallest real inverse, 1/2. The keys i and j are checked as well, since they are the
    // element's zero-based row and column.
    const auto inv = Obratim(Table({C(2, 0)}), 1, 0);
    ASSERT_EQ(inv.size(), 1u);
    EXPECT_EQ(inv[0].Z0.R, 0.5);
    EXPECT_EQ(inv[0].Z0.X, 0);
    EXPECT_EQ(inv[0].i, 0);
    EXPECT_EQ(inv[0].j, 0);

    TStruct_mutual b4(1);
    b4[0].Z0.B = 4;
    b4[0].Z0.R = 99;  // ignored with s = 1
    const auto invb = Obratim(b4, 1, 1);
    EXPECT_EQ(invb[0].Z0.B, 0.25);
    EXPECT_EQ(invb[0].Z0.R, 0);

    struct Case { const char* name; TStruct_mutual a; std::string error; };
    // An empty error means that the inversion must succeed. Pivots are numbered from 0, so "pivot
    // 1" is the second column: the all-ones table leaves 1 - 1 = 0 there. For n = 2 the table
    // needs four values, and the last row has three. The checks after the loop pick rows 0 and 4
    // by index, so a new row belongs at the end.
    const Case cases[] = {
        {"all ones", Table({C(1, 0), C(1, 0), C(1, 0), C(1, 0)}),
         "Obratim: singular or ill-conditioned matrix, pivot 1"},
        {"pivot 1e-8", Table({C(1, 0), C(0, 0), C(0, 0), C(1e-8, 0)}),
         "Obratim: singular or ill-conditioned matrix, pivot 1"},
        {"pivot 1e-6", Table({C(1, 0), C(0, 0), C(0, 0), C(1e-6, 0)}), ""},
        {"zero", Table({C(0, 0), C(0, 0), C(0, 0), C(0, 0)}), "Obratim: zero matrix"},
        {"wrong size", Table({C(1, 0), C(0, 0), C(0, 0)}), "Obratim: invalid matrix size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf([&] { Obratim(c.a, 2, 0); }), c.error);
    }
    EXPECT_THROW(Obratim(cases[0].a, 2, 0), base::EInvalidOp);
    EXPECT_THROW(Obratim(cases[4].a, 2, 0), base::EArgumentException);
    // An unknown selector sees only zeros.
    EXPECT_EQ(ErrorOf([] { Obratim(Table({C(1, 0)}), 1, 5); }), "Obratim: zero matrix");
}

TEST(Obratim, RowExchangeAndComplexInverse) {
    // The first diagonal value is 0, so elimination works only after a row exchange. This matrix
    // is its own inverse, which makes a lost or doubled exchange visible in the result.
    const auto swap = Obratim(Table({C(0, 0), C(1, 0), C(1, 0), C(0, 0)}), 2, 0);
    ASSERT_EQ(swap.size(), 4u);
    EXPECT_EQ(swap[0].Z0.R, 0);
    EXPECT_EQ(swap[1].Z0.R, 1);
    EXPECT_EQ(swap[2].Z0.R, 1);
    EXPECT_EQ(swap[3].Z0.R, 0);
    EXPECT_EQ(swap[2].i, 1);
    EXPECT_EQ(swap[2].j, 0);

    // [[2, j], [j, 2]]: det = 4 - j^2 = 5; inverse = [[2, -j], [-j, 2]] / 5.
    const auto inv = Obratim(Table({C(2, 0), C(0, 1), C(0, 1), C(2, 0)}), 2, 0);
    EXPECT_NEAR(inv[0].Z0.R, 0.4, 1e-15);
    EXPECT_NEAR(inv[0].Z0.X, 0, 1e-15);
    EXPECT_NEAR(inv[1].Z0.R, 0, 1e-15);
    EXPECT_NEAR(inv[1].Z0.X, -0.2, 1e-15);
    EXPECT_NEAR(inv[3].Z0.R, 0.4, 1e-15);
    EXPECT_NEAR(inv[1].Z0.Z, 0.2, 1e-15);
    // R exactly 0 there, so the principal angle is 0.
    EXPECT_EQ(inv[1].Z0.L, 0);
}

TEST(UmnMatrica, ProductAndChecks) {
    // [1 2; 3 4] * [5; 6] = [17; 39]
    const auto p = UmnMatrica(Table({C(1, 0), C(2, 0), C(3, 0), C(4, 0)}), Table({C(5, 0), C(6, 0)}),
                              2, 2, 1, 0);
    ASSERT_EQ(p.size(), 2u);
    // 1*5 + 2*6 = 17 and 3*5 + 4*6 = 39. The sizes in the call are the rows of the first table,
    // the shared dimension and the columns of the second.
    EXPECT_EQ(p[0].Z0.R, 17);
    EXPECT_EQ(p[1].Z0.R, 39);
    EXPECT_EQ(p[1].i, 1);
    EXPECT_EQ(p[1].j, 0);

    // With a shared dimension of 0 the sums are empty, yet the 2 by 3 result still exists: six
    // zero values with their keys set, the last at row 1, column 2.
    const auto empty_k = UmnMatrica({}, {}, 2, 0, 3, 0);
    ASSERT_EQ(empty_k.size(), 6u);
    EXPECT_EQ(empty_k[5].i, 1);
    EXPECT_EQ(empty_k[5].j, 2);
    EXPECT_EQ(empty_k[5].Z0, struct_Z{});

    EXPECT_EQ(ErrorOf([] { UmnMatrica({}, {}, -1, 0, 0, 0); }), "UmnMatrica: invalid dimensions");
    EXPECT_EQ(ErrorOf([] { UmnMatrica(Table({C(1, 0)}), {}, 1, 1, 1, 0); }),
              "UmnMatrica: matrix size mismatch");
}

TEST(MinusMatrica, KeepsOtherPartAndKeys) {
    TStruct_mutual a(1), b(1);
    a[0].Z0 = C(5, 6);
    a[0].Z0.B = 10;
    a[0].Bus1 = "A";
    a[0].Bus2 = "B";
    a[0].Tip = 3;
    a[0].Par = 4;
    // A key that does not match the element's position, so the check for 7 shows that i is copied
    // from a and not numbered anew.
    a[0].i = 7;
    b[0].Z0 = C(1, 1);
    b[0].Z0.B = 4;
    // Selector 1 subtracts B alone, 10 - 4 = 6, and takes R and X from a as they are. Selector 0
    // below does the reverse: 5 - 1 and 6 - 1, with B still 10.
    const auto d1 = MinusMatrica(a, b, 1, 1);
    EXPECT_EQ(d1[0].Z0.B, 6);
    EXPECT_EQ(d1[0].Z0.R, 5);
    EXPECT_EQ(d1[0].Z0.X, 6);
    EXPECT_EQ(d1[0].Bus1, "A");
    EXPECT_EQ(d1[0].Bus2, "B");
    EXPECT_EQ(d1[0].Tip, 3);
    EXPECT_EQ(d1[0].Par, 4);
    EXPECT_EQ(d1[0].i, 7);
    const auto d0 = MinusMatrica(a, b, 1, 0);
    EXPECT_EQ(d0[0].Z0.R, 4);
    EXPECT_EQ(d0[0].Z0.X, 5);
    EXPECT_EQ(d0[0].Z0.B, 10);
    EXPECT_EQ(ErrorOf([&] { MinusMatrica(a, b, 2, 0); }), "MinusMatrica: matrix size mismatch");
    EXPECT_EQ(ErrorOf([&] { MinusMatrica(a, b, -1, 0); }), "MinusMatrica: matrix size mismatch");
}

TEST(TransposeMutual, TwoByThree) {
    TStruct_mutual a(6);
    for (int p = 0; p < 2; ++p)
        for (int q = 0; q < 3; ++q) {
            // Each value spells its old position, so a misplaced element shows where it came from:
            // row 1, column 2 holds 12 and the name "12".
            a[p * 3 + q].Z0.R = 10 * p + q;
            a[p * 3 + q].Bus1 = std::to_string(p) + std::to_string(q);
        }
    const auto t = TransposeMutual(a, 2, 3);
    ASSERT_EQ(t.size(), 6u);
    for (int p = 0; p < 2; ++p)
        for (int q = 0; q < 3; ++q) {
            // The element at p, q moves from index p * 3 + q to q * 2 + p; row 0, column 1 goes
            // from index 1 to index 2. Value and name travel with it, while i and j are set to the
            // new place.
            const auto& e = t[q * 2 + p];
            EXPECT_EQ(e.Z0.R, 10 * p + q);
            EXPECT_EQ(e.Bus1, std::to_string(p) + std::to_string(q));
            EXPECT_EQ(e.i, q);
            EXPECT_EQ(e.j, p);
        }
    EXPECT_EQ(ErrorOf([&] { TransposeMutual(a, 3, 3); }), "TransposeMutual: invalid matrix size");
    // -2 times -3 is 6, the table's real size, so a check of the product alone would let this
    // through; negative dimensions have to be refused on their own.
    EXPECT_EQ(ErrorOf([&] { TransposeMutual(a, -2, -3); }), "TransposeMutual: invalid matrix size");
}

TEST(MatrixZ, SizeAndInverse) {
    TMatrixZ m;
    SetMatrixZSize(m, 3);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[2].size(), 3u);
    EXPECT_TRUE(ObratimMatrixZ(TMatrixZ{}).empty());
    // Inverse of diag(2, j4): diag(0.5, -0.25j).
    SetMatrixZSize(m, 2);
    m[0][0] = C(2, 0);
    // B is set to show that this inversion works on R and X only: the result has B of 0, not 5 or
    // 0.2.
    m[0][0].B = 5;
    m[1][1] = C(0, 4);
    const TMatrixZ inv = ObratimMatrixZ(m);
    EXPECT_EQ(inv[0][0].R, 0.5);
    EXPECT_EQ(inv[0][0].B, 0);
    EXPECT_EQ(inv[1][1].X, -0.25);
    EXPECT_EQ(inv[0][1], struct_Z{});
}


// The inversion written value by value with the single-value operations, as
// the elimination reads step by step: the reference the table inversion must
// meet to rounding, faults included.
TStruct_mutual StepwiseInverse(const TStruct_mutual& a, std::size_t n, std::uint8_t s) {
    // Gauss-Jordan elimination on the pair w and v: w starts as the selected part of the table and
    // is reduced to the unit matrix, while v starts as the unit matrix and takes the same row
    // steps, which turns it into the inverse.
    std::vector<std::vector<struct_Z>> w(n, std::vector<struct_Z>(n)), v = w;
    double scale = 0;
    for (std::size_t p = 0; p < n; ++p)
        for (std::size_t q = 0; q < n; ++q) {
            w[p][q] = ModePart(a[p * n + q].Z0, s);
            scale = std::max(scale, ModeNorm2(w[p][q], s));
        }
    // With n = 0 the scale stays 0 too and this throws, where Obratim returns an empty table;
    // compare the two for n of 1 or more.
    if (scale == 0) throw base::EInvalidOp("Obratim: zero matrix");
    for (std::size_t p = 0; p < n; ++p) v[p][p] = ModeUnit(s);
    for (std::size_t j = 0; j < n; ++j) {
        // Below any squared modulus, so that a column of zeros still picks a row and is then
        // turned down by the limit. On a tie the upper row stays.
        double best = -1;
        std::size_t r = j;
        for (std::size_t p = j; p < n; ++p)
            if (ModeNorm2(w[p][j], s) > best) best = ModeNorm2(w[p][j], s), r = p;
        // Both sides are squares, so 1e-14 means a pivot of 1e-7 of the largest entry. A pivot
        // exactly at the limit fails.
        if (!(best > scale * 1e-14))
            throw base::EInvalidOp("Obratim: singular or ill-conditioned matrix, pivot " +
                                   std::to_string(j));
        std::swap(w[j], w[r]);
        std::swap(v[j], v[r]);
        // A copy, because the loop overwrites w[j][j] with 1 on its way and the later columns
        // still need the old divisor.
        const struct_Z c = w[j][j];
        for (std::size_t q = 0; q < n; ++q) {
            w[j][q] = MatrixDiv(w[j][q], c, s);
            v[j][q] = MatrixDiv(v[j][q], c, s);
        }
        for (std::size_t p = 0; p < n; ++p) {
            if (p == j) continue;
            // Also a copy: at q == j the entry becomes f - f * 1 = 0, and the rest of the row
            // still needs f.
            const struct_Z f = w[p][j];
            for (std::size_t q = 0; q < n; ++q) {
                w[p][q] = ModeSub(w[p][q], ModeMul(f, w[j][q], s), s);
                v[p][q] = ModeSub(v[p][q], ModeMul(f, v[j][q], s), s);
            }
        }
    }
    TStruct_mutual out(n * n);
    // Stored through ModeStore so that Z and L are derived as well with selector 0. The keys i and
    // j stay unset here, so the caller checks those of Obratim against e / n and e % n itself.
    for (std::size_t e = 0; e < n * n; ++e) ModeStore(out[e].Z0, v[e / n][e % n], s);
    return out;
}

TEST(Obratim, MatchesStepwiseEliminationOnRandomTables) {
    // A fixed seed, so a failure comes back with the same tables on the next run.
    std::mt19937 gen(20240611);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (const std::size_t n : {3u, 7u, 12u}) {
        for (const std::uint8_t s : {std::uint8_t{0}, std::uint8_t{1}}) {
            TStruct_mutual a(n * n);
            // Diagonally heavy, so well conditioned.
            for (std::size_t e = 0; e < n * n; ++e) {
                a[e].Z0 = C(u(gen), u(gen));
                a[e].Z0.B = u(gen);
                // Both parts get the heavier diagonal, since selector 1 inverts B alone and would
                // gain nothing from a larger R.
                if (e / n == e % n) a[e].Z0.R += 4, a[e].Z0.B += 4;
            }
            const auto got = Obratim(a, static_cast<std::int32_t>(n), s);
            const auto want = StepwiseInverse(a, n, s);
            for (std::size_t e = 0; e < n * n; ++e) {
                SCOPED_TRACE(testing::Message() << "n " << n << " s " << int(s) << " e " << e);
                EXPECT_EQ(got[e].i, static_cast<std::int32_t>(e / n));
                EXPECT_EQ(got[e].j, static_cast<std::int32_t>(e % n));
                for (auto f : {&struct_Z::R, &struct_Z::X, &struct_Z::Z, &struct_Z::B})
                    EXPECT_NEAR(got[e].Z0.*f, want[e].Z0.*f, 1e-13 * (1 + std::fabs(want[e].Z0.*f)));
                // Minutes are the second decimal, so a difference in the last bits of R or X can
                // tip the angle over a minute and change L by 0.01.
                EXPECT_NEAR(got[e].Z0.L, want[e].Z0.L, 0.011);  // a minute either way at most
            }
        }
    }
}

TEST(Obratim, ThresholdDecidesAsStepwiseElimination) {
    // The second pivot of [[1, 1], [1, 1 + d]] is d: 1e-6 passes (1e-12 above
    // 1e-14), 1e-8 fails (1e-16 is not).
    for (const double d : {1e-6, 1e-8, 2e-7}) {
        SCOPED_TRACE(d);
        const auto a = Table({C(1, 0), C(1, 0), C(1, 0), C(1 + d, 0)});
        std::string got, want;
        TStruct_mutual gi, wi;
        try { gi = Obratim(a, 2, 0); } catch (const base::Exception& e) { got = e.what(); }
        try { wi = StepwiseInverse(a, 2, 0); } catch (const base::Exception& e) { want = e.what(); }
        EXPECT_EQ(got, want);
        EXPECT_EQ(got.empty(), d != 1e-8);
        // When the inversion throws, gi stays empty and nothing is compared. The tolerance is
        // purely relative because the inverse, [1 + d, -1; -1, 1] / d, has entries of about 1e6
        // for d = 1e-6.
        for (std::size_t e = 0; e < gi.size(); ++e)
            EXPECT_NEAR(gi[e].Z0.R, wi[e].Z0.R, 1e-13 * std::fabs(wi[e].Z0.R));
    }
}

}  // namespace
}  // namespace korv::model
