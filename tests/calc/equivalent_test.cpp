// The equivalent Pi-circuit of a multi-segment line and its check.
//
// Reference values come from two places:
//  - std::complex arithmetic written out in the test (single sections);
//  - tests/calc/ref/chain_pi.py, which chains nominal Pi sections as
//    two-ports (scalar and 2 x 2 matrix ABCD) with Python complex numbers,
//    without nodal assembly or Kron reduction. The values below are its
//    printed output;
//  - tests/calc/ref/coupled_partial.py, the same chaining with 4-port chain
//    matrices for a line whose circuit sets differ from segment to segment.

#include "calc/equivalent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/errors.h"
#include "model/result_tables.h"

namespace korv::calc {
namespace {

using model::struct_CircuitResult;
using model::struct_mutual;
using model::struct_SegmentResult;
using cplx = std::complex<double>;

// Per-km values: series R + jX in Ω/km, shunt G + jB in µS/km.
struct PerKm {
    cplx z;
    // b stands before g, so the initializer {{0.3, 1.2}, 1.8, 0.01} means B = 1.8 and G = 0.01
    // µS/km.
    double b = 0;
    double g = 0;
};

// Copies the four parts and leaves the modulus Z at its default. OneSegmentIsOnePiSection expects
// the build to fill the modulus in.
struct_Z ZOf(const PerKm& v) {
    struct_Z z;
    z.R = v.z.real();
    z.X = v.z.imag();
    z.B = v.b;
    z.G = v.g;
    return z;
}

// Calc_Row is what identifies a circuit along the line: segments that use the same number here are
// chained as one circuit. The buses are derived from it merely to have distinct names.
struct_CircuitResult Circuit(std::int32_t calc_row, const PerKm& z1, const PerKm& z0) {
    struct_CircuitResult c;
    c.Calc_Row = calc_row;
    c.Task_Row = calc_row;
    c.Bus1 = "A" + std::to_string(calc_row);
    c.Bus2 = "B" + std::to_string(calc_row);
    c.Z.Z1 = ZOf(z1);
    c.Z.Z0 = ZOf(z0);
    return c;
}

// A source segment as the segment calculation leaves it: circuits and the
// packed table of zero-sequence couplings with its keys filled.
struct_SegmentResult Segment(double len, std::vector<struct_CircuitResult> circuits,
                             std::vector<std::pair<std::pair<int, int>, PerKm>> mutual = {}) {
    struct_SegmentResult s;
    s.len = len;
    s.circuits = std::move(circuits);
    const auto n = static_cast<std::int32_t>(s.circuits.size());
    // The upper triangle with its diagonal, n(n + 1)/2 entries: 3 for two circuits, in the order
    // (0,0), (0,1), (1,1). Later tests spoil entry 1 because it is the coupling (0,1).
    s.mutuals.resize(static_cast<std::size_t>(n * (n + 1) / 2));
    // Needs the circuits and the resized table in place. The loop after it then fills the diagonal
    // with the circuits' own Z0, and couplings that are not given keep their default.
    model::FillMutualKeys(s);
    for (std::int32_t i = 0; i < n; ++i)
        s.mutuals[model::PackedMutualIndex(i, i, n)].Z0 = s.circuits[i].Z.Z0;
    for (const auto& [pair, v] : mutual)
        s.mutuals[model::PackedMutualIndex(pair.first, pair.second, n)].Z0 = ZOf(v);
    return s;
}

// Segments stored as the task calculation stores them, then the total.
struct_varSegmentResult Line(std::vector<struct_SegmentResult> segments) {
    // The segments are stored from column 2 on, but once the total is built it holds column 2 and
    // stands first in Results. The first source segment is then column 3 and Results[1], which is
    // why the error test expects Calc_Col=3 for it.
    struct_varSegmentResult r;
    std::int32_t col = 2;
    for (auto& s : segments) {
        s.Calc_Col = col;
        s.Task_Col = col;
        model::StoreSegmentResult(r, col, s);
        ++col;
    }
    model::CompactCalcRows(r);
    // Comes last because the total is made from the segments already stored.
    model::BuildAllResultTable(r);
    return r;
}

// Turns the outcome into text, so that one comparison covers both the failure and its message.
// Exceptions outside base::Exception pass through and fail the test. CheckEquivalent hands over
// its report as such an exception even for a good line, so this is also how the reports are read.
std::string ErrorOf(auto&& f) {
    try {
        f();
    } catch (const base::Exception& e) {
        return e.what();
    }
    return "(no error)";
}

// Compares R with the real part and X with the imaginary part. Y0 keeps its admittances in the
// same struct_Z, so there R and X mean conductance and susceptance in siemens.
void ExpectNear(const struct_Z& z, cplx want, double tol, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(z.R, want.real(), tol);
    EXPECT_NEAR(z.X, want.imag(), tol);
}

// The tolerance shrinks with the expected value, so an expected 0 would demand an exact 0. Zeros
// are therefore checked with EXPECT_NEAR.
void ExpectRel(double got, double want, double rel, const char* what) {
    EXPECT_NEAR(got, want, std::fabs(want) * rel) << what;
}

const PerKm kZ1{{0.121, 0.399376}, 2.864637, 0};
const PerKm kZ0{{0.3, 1.2}, 1.8, 0.01};

TEST(Equivalent, OneSegmentIsOnePiSection) {
    auto r = Line({Segment(10, {Circuit(2, kZ1, kZ0)})});
    BuildEquivalentResult(r, smEquivalent);

    // For 10 km this is 3 + j12 Ω, and the shunt is 0.1 + j18 µS, brought to siemens by the factor
    // 1e-6.
    const cplx z = kZ0.z * 10.0;
    const cplx y = cplx(kZ0.g, kZ0.b) * 1e-6 * 10.0;
    const auto& eq = r.Equivalent;
    ASSERT_EQ(eq.Y0.size(), 2u);
    ASSERT_EQ(eq.Nodes.size(), 2u);
    EXPECT_TRUE(eq.Nodes[0].IsStart);
    EXPECT_FALSE(eq.Nodes[1].IsStart);
    // Scaled to the series admittance: |1/Z| = 1 / 12.37 = 0.081 S, so about 8e-14 S is allowed.
    const double tol = std::abs(1.0 / z) * 1e-12;
    // Half of the shunt sits at either end of a Pi section, so a diagonal entry is 1/Z + Y/2,
    // while the entry between the ends is −1/Z with no shunt part.
    ExpectNear(eq.Y0[0][0], 1.0 / z + y / 2.0, tol, "Y0[0][0]");
    ExpectNear(eq.Y0[1][1], 1.0 / z + y / 2.0, tol, "Y0[1][1]");
    ExpectNear(eq.Y0[0][1], -1.0 / z, tol, "Y0[0][1]");
    ExpectNear(eq.Y0[1][0], -1.0 / z, tol, "Y0[1][0]");

    // The total and the segment both hold 10 × the per-km values. The
    // total's shunt comes from Y0 entries of size |1/Z| that nearly cancel,
    // so its error is absolute, of order 1e-16 × |1/Z| S.
    const auto& total = r.Results[0];
    const auto& seg = r.Results[1];
    ASSERT_EQ(total.name, "ALL");
    // The build also rewrites the source segment, from per-km values to values for its length.
    // That is why one set of numbers fits both records, and why the per-km input can no longer be
    // read from r afterwards.
    for (const auto* rec : {&total.circuits[0], &seg.circuits[0]}) {
        const auto& z0 = rec->Z.Z0;
        ExpectRel(z0.R, 3.0, 1e-12, "R0");
        ExpectRel(z0.X, 12.0, 1e-12, "X0");
        EXPECT_NEAR(z0.B, 18.0, 1e-10);
        EXPECT_NEAR(z0.G, 0.1, 1e-10);
        const auto& z1 = rec->Z.Z1;
        ExpectRel(z1.R, 1.21, 1e-12, "R1");
        ExpectRel(z1.X, 3.99376, 1e-12, "X1");
        EXPECT_NEAR(z1.B, 28.64637, 1e-10);
        EXPECT_NEAR(z1.G, 0, 1e-10);
        // The inputs never set this modulus; it has to be worked out from the scaled R and X.
        EXPECT_NEAR(z1.Z, std::hypot(1.21, 3.99376), 1e-12);
    }
    EXPECT_DOUBLE_EQ(total.len, 10);
    // The total's diagonal mutual entry repeats the circuit's own Z0.
    ASSERT_EQ(total.mutuals.size(), 1u);
    ExpectRel(total.mutuals[0].Z0.X, 12.0, 1e-12, "mutual X0");
}

TEST(Equivalent, PositiveSequenceChainsPiSections) {
    // chain_pi.py: chain_10_20 and single_30.
    struct Case {
        std::vector<double> lengths;
        double r, x, b;
    };
    // Two sections in series are not quite one of 30 km. The half shunts at the joint, 2.864637 ·
    // 15 = 42.97 µS, add Z₁ · Z₂ · jB to the series impedance: for X that is (1.21 · 2.42 −
    // 3.99376 · 7.98752) · 42.97e-6 = −0.00124 Ω, which takes 11.98128 down to 11.98004.
    const Case cases[] = {
        {{10, 20}, 3.629169407164512, 11.98003508442506, 85.94402651698752},
        {{30}, 3.63, 11.98128, 85.93910999998843},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lengths.size());
        std::vector<struct_SegmentResult> segs;
        // The same Calc_Row in both segments makes the two pieces one circuit.
        for (double len : c.lengths) segs.push_back(Segment(len, {Circuit(2, kZ1, kZ0)}));
        auto r = Line(segs);
        BuildEquivalentResult(r, smEquivalent);
        const auto& z1 = r.Results[0].circuits[0].Z.Z1;
        ExpectRel(z1.R, c.r, 1e-10, "R1");
        ExpectRel(z1.X, c.x, 1e-10, "X1");
        ExpectRel(z1.B, c.b, 1e-10, "B1");
        // The middle node is reduced away: two boundary nodes remain.
        EXPECT_EQ(r.Equivalent.Y0.size(), 2u);
        EXPECT_DOUBLE_EQ(r.Results[0].len, 30);
    }
}

const PerKm kC1{{0.3, 1.2}, 1.8, 0.01};
const PerKm kC2{{0.25, 1.1}, 1.7, 0};
// The coupling susceptance is negative, the usual sign of an off-diagonal term in a nodal shunt
// matrix.
const PerKm kM{{0.1, 0.5}, -0.3, 0};

// Circuits 2 and 3 sit at positions 0 and 1. The coupling is keyed by position, not by Calc_Row.
struct_SegmentResult TwoCircuits(double len) {
    return Segment(len, {Circuit(2, kZ1, kC1), Circuit(3, kZ1, kC2)}, {{{0, 1}, kM}});
}

TEST(Equivalent, TwoCoupledCircuitsGiveFourByFourY0) {
    auto r = Line({TwoCircuits(10)});
    BuildEquivalentResult(r, smEquivalent);
    const auto& eq = r.Equivalent;
    ASSERT_EQ(eq.Y0.size(), 4u);
    // Nodes go circuit by circuit, start before end: 0 is the start of circuit 2, 1 its end, 2 the
    // start of circuit 3 and 3 its end. The indices of Y0 below and in the later tests follow this
    // order.
    const std::vector<std::pair<int, bool>> nodes = {{2, true}, {2, false}, {3, true}, {3, false}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(eq.Nodes[k].Calc_Row, nodes[k].first);
        EXPECT_EQ(eq.Nodes[k].IsStart, nodes[k].second);
    }
    // chain_pi.py: two_circuits Y0 (a representative row and the cross terms).
    const double tol = 1e-13;
    ExpectNear(eq.Y0[0][0], {0.025698676953541066, -0.09589122658171466}, tol, "00");
    ExpectNear(eq.Y0[0][1], {-0.025698626953541064, 0.09590022658171465}, tol, "01");
    ExpectNear(eq.Y0[0][2], {-0.01274280070492089, 0.043029659827255644}, tol, "02");
    ExpectNear(eq.Y0[0][3], {0.012742800704920888, -0.043031159827255645}, tol, "03");
    ExpectNear(eq.Y0[2][2], {0.025911652497240346, -0.10572963350891801}, tol, "22");
    ExpectNear(eq.Y0[2][3], {-0.02591165249724035, 0.10573813350891802}, tol, "23");
    // The end-to-end coupling equals the start-to-start one in [0][2], because a single Pi section
    // looks the same from both ends.
    ExpectNear(eq.Y0[3][1], {-0.012742800704920891, 0.043029659827255644}, tol, "31");

    // One segment: the total's mutual (0, 1) is 10 × the per-km coupling.
    const auto& total = r.Results[0];
    // Takes positions in the circuit list: 0 and 1 here stand for Calc_Row 2 and 3.
    const auto m = model::GetMutual(total, 0, 1);
    ExpectRel(m.Z0.R, 1.0, 1e-12, "Rm");
    ExpectRel(m.Z0.X, 5.0, 1e-12, "Xm");
    EXPECT_NEAR(m.Z0.B, -3.0, 1e-10);
}

TEST(Equivalent, TwoCoupledCircuitsInSeries) {
    auto r = Line({TwoCircuits(10), TwoCircuits(20)});
    BuildEquivalentResult(r, smEquivalent);
    const auto& total = r.Results[0];
    ASSERT_EQ(total.circuits.size(), 2u);
    ASSERT_EQ(r.Equivalent.Y0.size(), 4u);
    // chain_pi.py: two_circuits_10_20 Zse, Ysh.
    struct Case {
        int i, j;
        cplx z;
        cplx y_uS;
    };
    // Close to the plain sums but not equal to them: for the first circuit 0.3 · 30 = 9 Ω against
    // 8.99605 Ω, and 1.2 · 30 = 36 Ω against 35.99253 Ω. The gap comes from the shunts at the
    // joint and is far above the tolerance, so simple adding up would fail here.
    const Case cases[] = {
        {0, 0, {8.9960475, 35.9925336}, {0.30139056186526125, 54.00515601289291}},
        {0, 1, {2.9979834, 14.9955891}, {4.573890224901511e-05, -8.999451866005536}},
        {1, 1, {7.4970708, 32.99379975}, {0.0009715883063365904, 51.00416620469617}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.i) + "," + std::to_string(c.j));
        // Own values are read from the circuit and couplings from the packed table, the two places
        // where the total keeps its zero sequence.
        const struct_Z z = c.i == c.j ? total.circuits[c.i].Z.Z0
                                      : model::GetMutual(total, c.i, c.j).Z0;
        ExpectNear(z, c.z, 1e-9, "series");
        EXPECT_NEAR(z.G, c.y_uS.real(), 1e-8);
        EXPECT_NEAR(z.B, c.y_uS.imag(), 1e-8);
    }
}

TEST(Equivalent, CircuitMissingFromMiddleSegmentIsChainedDirectly) {
    const PerKm other{{0.2, 0.9}, 2.0, 0};
    // Circuit 2 has no piece in the 7 km segment, so the end of its 10 km piece must meet the
    // start of its 5 km piece directly. Circuit 3 begins and ends inside the line and still gets a
    // start and an end node of its own.
    auto r = Line({Segment(10, {Circuit(2, kZ1, kC1)}), Segment(7, {Circuit(3, kZ1, other)}),
                   Segment(5, {Circuit(2, kZ1, kC1)})});
    BuildEquivalentResult(r, smEquivalent);
    const auto& eq = r.Equivalent;
    ASSERT_EQ(eq.Y0.size(), 4u);
    EXPECT_EQ(eq.Nodes[0].Calc_Row, 2);
    EXPECT_EQ(eq.Nodes[2].Calc_Row, 3);
    // chain_pi.py: gap (10 km and 5 km pieces in series).
    const double tol = 1e-13;
    ExpectNear(eq.Y0[0][0], {0.013071953779321568, -0.05227708161856985}, tol, "ss");
    ExpectNear(eq.Y0[0][1], {-0.013071878715866677, 0.05229058186089954}, tol, "se");
    // Differs slightly from [0][0]: pieces of 10 and 5 km put the joint off centre, so the two
    // ends do not see the same circuit.
    ExpectNear(eq.Y0[1][1], {0.013071953842776459, -0.05227708137624015}, tol, "ee");
    // The two circuits share no segment: no coupling between them.
    EXPECT_NEAR(AbsZ(eq.Y0[0][2]), 0, 1e-18);
    EXPECT_NEAR(AbsZ(eq.Y0[1][3]), 0, 1e-18);
    // The other circuit is one 7 km Pi.
    const cplx z = other.z * 7.0;
    ExpectNear(eq.Y0[2][3], -1.0 / z, 1e-13, "other se");
    // chain_pi.py: gap Z0 total, gap Y0 total.
    const auto& z0 = r.Results[0].circuits[0].Z.Z0;
    // The gap adds no length to the circuit: 15 km give about 0.3 · 15 = 4.5 Ω and 1.2 · 15 = 18
    // Ω, less the small effect of the shunts at the joint.
    ExpectNear(z0, {4.4995089375, 17.999091449999998}, 1e-10, "total Z0");
    EXPECT_NEAR(z0.G, 0.15019036467278646, 1e-8);
    EXPECT_NEAR(z0.B, 27.000726989079293, 1e-8);
}

TEST(Equivalent, ZeroLengthSegmentCountsAsOne) {
    auto r = Line({Segment(0, {Circuit(2, kZ1, kZ0)}), Segment(4, {Circuit(2, kZ1, kZ0)})});
    BuildEquivalentResult(r, smEquivalent);
    EXPECT_DOUBLE_EQ(r.Results[0].len, 4);  // summed before the replacement
    // The replacement is written back into the segment, so its values are those for 1 km: X0 = 1.2
    // · 1.
    EXPECT_DOUBLE_EQ(r.Results[1].len, 1);
    ExpectRel(r.Results[1].circuits[0].Z.Z0.X, 1.2, 1e-12, "X0 of the 0 km segment");
    // The totals are those of a line of 1 + 4 km.
    auto same = Line({Segment(1, {Circuit(2, kZ1, kZ0)}), Segment(4, {Circuit(2, kZ1, kZ0)})});
    BuildEquivalentResult(same, smEquivalent);
    // Compares the circuits alone, since the total lengths differ: 4 km here against 5 km there.
    EXPECT_EQ(r.Results[0].circuits, same.Results[0].circuits);
}

TEST(Equivalent, ZeroSeriesChainKeepsShunt) {
    // A chain with B = 0 and A = D = 1: Z1 zero, the shunt taken from C.
    const PerKm shunt_only{{0, 0}, 3.0, 0};
    auto r = Line({Segment(2, {Circuit(2, shunt_only, kZ0)})});
    BuildEquivalentResult(r, smEquivalent);
    const auto& z1 = r.Results[0].circuits[0].Z.Z1;
    EXPECT_EQ(z1.R, 0);
    EXPECT_EQ(z1.X, 0);
    EXPECT_NEAR(z1.B, 6.0, 1e-12);
}

TEST(Equivalent, ParametersModeSumsByLength) {
    auto r = Line({TwoCircuits(10), TwoCircuits(20)});
    // This mode adds the lengths' contributions without chaining, so R0 is exactly 0.3 · 30 = 9 Ω
    // where the equivalent mode gives 8.99605 Ω. No nodal matrix is built, and Y0 stays empty.
    BuildEquivalentResult(r, smParameters);
    const auto& total = r.Results[0];
    EXPECT_TRUE(r.Equivalent.Y0.empty());
    ExpectRel(total.circuits[0].Z.Z0.R, 0.3 * 30, 1e-12, "R0");
    ExpectRel(total.circuits[1].Z.Z1.B, 2.864637 * 30, 1e-12, "B1");
    ExpectRel(model::GetMutual(total, 0, 1).Z0.X, 0.5 * 30, 1e-12, "Xm");
    // Results[2] is the second source segment. Its own values are multiplied by its 20 km in this
    // mode too.
    ExpectRel(r.Results[2].circuits[0].Z.Z0.R, 0.3 * 20, 1e-12, "segment scaled");
}

TEST(Equivalent, Errors) {
    // It has a shunt but no series impedance, so its zero-sequence series matrix cannot be
    // inverted.
    const PerKm zero{{0, 0}, 1.0, 0};
    // Most cases take a sound line from the helpers and break one thing in it, so the message can
    // be pinned to that fault. Messages are compared whole, including the column or row they
    // quote.
    struct Case {
        const char* name;
        std::function<void(struct_varSegmentResult&)> make;
        std::string message;
    };
    const Case cases[] = {
        {"missing mutual",
         [](struct_varSegmentResult& r) {
             auto s = Segment(1, {Circuit(2, kZ1, kC1), Circuit(3, kZ1, kC2),
                                  Circuit(4, kZ1, kC1)});
             // Packed table of 3 circuits without its (0, 2) entry.
             s.mutuals.erase(s.mutuals.begin() + model::PackedMutualIndex(0, 2, 3));
             r = Line({s, TwoCircuits(1)});
         },
         "Missing mutual: Calc_Col=3, i=0, j=2"},
        {"zero series impedance",
         [&](struct_varSegmentResult& r) { r = Line({Segment(1, {Circuit(2, kZ1, zero)})}); },
         "Singular matrix, column 0"},
        {"no total",
         [](struct_varSegmentResult& r) { r.Results.resize(1); r.Results[0].Calc_Col = 3; },
         "Total segment Calc_Col=2 not found"},
        {"two totals",
         [](struct_varSegmentResult& r) {
             r = Line({TwoCircuits(1)});
             // Gives the source segment the total's column number, so two records claim to be the
             // total.
             r.Results[1].Calc_Col = 2;
         },
         "Multiple total segments found"},
        {"no sources",
         [](struct_varSegmentResult& r) {
             r = Line({TwoCircuits(1)});
             // Removes the single source segment and leaves the total alone.
             r.Results.pop_back();
         },
         "No source segments"},
        {"duplicate row",
         [](struct_varSegmentResult& r) {
             r = Line({TwoCircuits(1)});
             // Renumbers the total's second circuit from 3 to 2, so two of its circuits share a
             // key.
             r.Results[0].circuits[1].Calc_Row = 2;
         },
         "Duplicate Calc_Row 2"},
        {"unknown row",
         [](struct_varSegmentResult& r) {
             r = Line({TwoCircuits(1)});
             // The fault is in the source segment this time: its circuit 9 has no counterpart
             // among the total's circuits 2 and 3.
             r.Results[1].circuits[1].Calc_Row = 9;
         },
         "Unknown Calc_Row 9"},
        {"bad total mutual",
         [](struct_varSegmentResult& r) {
             r = Line({TwoCircuits(1)});
             // Entry 1 is the coupling (0,1); with two circuits an index of 5 is out of range.
             r.Results[0].mutuals[1].j = 5;
         },
         "Invalid mutual indices: 0, 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        struct_varSegmentResult r;
        c.make(r);
        EXPECT_EQ(ErrorOf([&] { BuildEquivalentResult(r, smEquivalent); }), c.message);
    }
}

TEST(Equivalent, InvertMatrixZ) {
    // The diagonal is zero, so elimination cannot start without exchanging rows. The matrix is its
    // own inverse, and the tolerance of 0 demands the exact result.
    const TMatrixZ swap = {{MakeZ(0, 0), MakeZ(1, 0)}, {MakeZ(1, 0), MakeZ(0, 0)}};
    const TMatrixZ inv = InvertMatrixZ(swap);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) ExpectNear(inv[i][j], {i == j ? 0.0 : 1.0, 0}, 0, "swap");

    // A 2 × 2 complex matrix against the closed form 1/det [[d, -b], [-c, a]].
    const cplx a{1, 2}, b{0.5, -1}, c{3, 0.25}, d{-2, 1};
    // Works out to −5.75 − j0.125, well away from zero, so the tolerance of 1e-14 has to cover no
    // more than rounding.
    const cplx det = a * d - b * c;
    const TMatrixZ m = {{MakeZ(a.real(), a.imag()), MakeZ(b.real(), b.imag())},
                        {MakeZ(c.real(), c.imag()), MakeZ(d.real(), d.imag())}};
    const TMatrixZ mi = InvertMatrixZ(m);
    ExpectNear(mi[0][0], d / det, 1e-14, "00");
    ExpectNear(mi[0][1], -b / det, 1e-14, "01");
    ExpectNear(mi[1][0], -c / det, 1e-14, "10");
    ExpectNear(mi[1][1], a / det, 1e-14, "11");

    // A pivot counts as zero below a threshold, not just when it is exactly 0: 1e-13 is already
    // refused.
    EXPECT_EQ(ErrorOf([] { InvertMatrixZ({{MakeZ(1e-13, 0)}}); }), "Singular matrix, column 0");
    EXPECT_EQ(ErrorOf([] { InvertMatrixZ({}); }), "Empty matrix");
    EXPECT_EQ(ErrorOf([] { InvertMatrixZ({{MakeZ(1, 0), MakeZ(0, 0)}}); }), "Matrix is not square");
}


// Dense Kron reduction written out with the public inverse: the reference
// the banded elimination must meet to rounding.
TMatrixZ DenseReduction(const TMatrixZ& y, const std::vector<std::int32_t>& b,
                        const std::vector<std::int32_t>& in) {
    // The block of internal nodes, picked in the order of in. That order also decides which column
    // a singularity is reported for.
    TMatrixZ yii(in.size(), std::vector<struct_Z>(in.size()));
    for (std::size_t p = 0; p < in.size(); ++p)
        for (std::size_t q = 0; q < in.size(); ++q) yii[p][q] = y[in[p]][in[q]];
    // Throws on a singular block, which the failure test relies on, and on an empty one, so there
    // must be at least one internal node.
    const TMatrixZ inv = InvertMatrixZ(yii);
    auto c = [](const struct_Z& z) { return cplx(z.R, z.X); };
    TMatrixZ out(b.size(), std::vector<struct_Z>(b.size()));
    for (std::size_t i = 0; i < b.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) {
            cplx sum = 0;
            for (std::size_t p = 0; p < in.size(); ++p)
                for (std::size_t q = 0; q < in.size(); ++q)
                    sum += c(y[b[i]][in[p]]) * c(inv[p][q]) * c(y[in[q]][b[j]]);
            // Y_bb − Y_bi · Y_ii⁻¹ · Y_ib: what the boundary nodes see once no current is injected
            // at the internal ones. Rows and columns follow the order of b.
            const cplx v = c(y[b[i]][b[j]]) - sum;
            out[i][j] = MakeZ(v.real(), v.imag());
        }
    return out;
}

// A random chain of m coupled circuits over s segments, assembled as nodal
// admittances: node (segment k, circuit c) = k * m + c, k = 0 .. s.
TMatrixZ RandomChain(std::mt19937& gen, int m, int s) {
    std::uniform_real_distribution<double> u(0.1, 1.0);
    const int nodes = (s + 1) * m;
    TMatrixZ y(nodes, std::vector<struct_Z>(nodes, MakeZ(0, 0)));
    // Accumulates rather than assigns, because a joint node receives contributions from the
    // segments on both sides of it.
    auto add = [&](int i, int j, cplx v) {
        y[i][j].R += v.real();
        y[i][j].X += v.imag();
    };
    for (int k = 0; k < s; ++k) {
        // Series admittances: strong self terms, weaker couplings.
        for (int q = 0; q < m; ++q)
            for (int r = 0; r < m; ++r) {
                // Drawn anew for (q, r) and for (r, q), so the matrix is not symmetric, and a
                // reduction that relied on symmetry would differ from the dense one.
                const cplx v = q == r ? cplx(4 * u(gen), -12 * u(gen)) : cplx(0.3 * u(gen), -0.5 * u(gen));
                const int aq = k * m + q, ar = k * m + r, bq = aq + m, br = ar + m;
                // The usual stamp of a series branch: +v within each end, −v between the ends.
                // With m = 2, k = 1 and q = r = 0 it joins nodes 2 and 4.
                add(aq, ar, v), add(bq, br, v), add(aq, br, -v), add(bq, ar, -v);
                // Small shunts at the circuit's own two nodes, far weaker than the series terms,
                // as on a real line.
                if (q == r) add(aq, aq, cplx(0, 1e-4 * u(gen))), add(bq, bq, cplx(0, 1e-4 * u(gen)));
            }
    }
    return y;
}

TEST(Equivalent, BandedReductionMatchesDenseOnRandomChains) {
    // A fixed seed, so a failing chain comes up again on the next run.
    std::mt19937 gen(7041);
    // These give (s − 1) · m internal nodes: 1, 29, 28 and 21. The first is the smallest block
    // that can be reduced, the others are long and narrow.
    for (const auto& [m, s] : {std::pair{1, 2}, std::pair{1, 30}, std::pair{2, 15}, std::pair{3, 8}}) {
        SCOPED_TRACE(testing::Message() << m << " circuits, " << s << " segments");
        const TMatrixZ y = RandomChain(gen, m, s);
        std::vector<std::int32_t> b, in;
        // Start and end of a circuit side by side, as in the nodes of the equivalent; for m = 2
        // and s = 15 that is 0, 30, 1, 31.
        for (int c = 0; c < m; ++c) b.push_back(c), b.push_back(s * m + c);
        // The layers between the ends, in order along the chain. Connected nodes are then at most
        // 2m − 1 places apart, which is what makes the internal block banded.
        for (int v = m; v < s * m; ++v) in.push_back(v);
        const TMatrixZ got = ReduceToBoundary(y, b, in);
        const TMatrixZ want = DenseReduction(y, b, in);
        // The largest modulus in the reference sets the tolerance for the whole matrix, so entries
        // that are small through cancellation are not held to their own size.
        double scale = 0;
        for (const auto& row : want)
            for (const auto& e : row) scale = std::max(scale, AbsZ(e));
        for (std::size_t i = 0; i < b.size(); ++i)
            for (std::size_t j = 0; j < b.size(); ++j) {
                EXPECT_NEAR(got[i][j].R, want[i][j].R, 1e-9 * scale);
                EXPECT_NEAR(got[i][j].X, want[i][j].X, 1e-9 * scale);
                // The modulus must be filled in as well, consistent with the R and X beside it.
                EXPECT_NEAR(got[i][j].Z, AbsZ(got[i][j]), 1e-12 * scale);
            }
    }
}

TEST(Equivalent, BandedReductionFailsInTheColumnTheInverseFails) {
    // Internal nodes 1, 2, 3 of a four-node chain; node 2 is tied to the rest
    // by admittances of size t only, so its pivot is about 2t: below 1e-12
    // the inverse of the internal block gives up at its column (1).
    for (const double t : {1e-9, 4e-13, 1e-14}) {
        SCOPED_TRACE(t);
        TMatrixZ y(5, std::vector<struct_Z>(5, MakeZ(0, 0)));
        auto branch = [&](int i, int j, double g) {
            // Stamps a conductance between two nodes: added on both diagonals and subtracted in
            // the two cross entries.
            y[i][i].R += g, y[j][j].R += g, y[i][j].R -= g, y[j][i].R -= g;
        };
        branch(0, 1, 1), branch(1, 2, t), branch(2, 3, t), branch(3, 4, 1);
        const std::vector<std::int32_t> b{0, 4}, in{1, 2, 3};
        const std::string got = ErrorOf([&] { ReduceToBoundary(y, b, in); });
        const std::string want = ErrorOf([&] { DenseReduction(y, b, in); });
        // The reduction has to fail like the dense inverse, text and column included. The column
        // counts from 0 within in, so column 1 is node 2.
        EXPECT_EQ(got, want);
        EXPECT_EQ(got, t < 5e-13 ? "Singular matrix, column 1" : "(no error)");
        if (got == "(no error)") {
            // Series of 1, t, t, 1: the two ends see 1 / (2 + 2 / t) between them.
            const TMatrixZ r = ReduceToBoundary(y, b, in);
            EXPECT_NEAR(r[0][1].R, -1 / (2 + 2 / t), 1e-6 * t);
        }
    }
}

// Splits at CR LF and keeps empty lines, since the tests address report lines by number. Text
// without a break comes back as one line, and a break at the very end would add an empty one, so
// the checks for 13 lines also notice a missing or longer report.
std::vector<std::string> ReportLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const auto at = text.find("\r\n", from);
        lines.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 2;
    }
    return lines;
}

// The number between a line's label and its unit.
double ReportValue(const std::string& line, const std::string& label) {
    EXPECT_EQ(line.rfind(label, 0), 0u) << line;
    // Conversion stops at the first character that cannot belong to a number, so the unit after it
    // needs no cutting. The label's size is in bytes, which suits the Cyrillic text because the
    // line holds the same bytes.
    return std::stod(line.substr(label.size()));
}

TEST(CheckEquivalent, OneSegmentLineMatchesItself) {
    for (bool two : {false, true}) {
        SCOPED_TRACE(two);
        auto r = Line({two ? TwoCircuits(10) : Segment(10, {Circuit(2, kZ1, kZ0)})});
        BuildEquivalentResult(r, smEquivalent);
        // The report arrives as the text of an exception. With one segment the line is itself a
        // single Pi section, so the equivalent must reproduce it and the percentages print as
        // plain zeros.
        const auto lines = ReportLines(ErrorOf([&] { CheckEquivalent(r, 0); }));
        ASSERT_EQ(lines.size(), 13u);
        EXPECT_EQ(lines[0], "Проверка эквивалентной П-схемы");
        EXPECT_EQ(lines[1], "");
        EXPECT_EQ(lines[4], "");
        EXPECT_EQ(lines[5], "Ошибки по блокам:");
        EXPECT_EQ(lines[10], "");
        EXPECT_EQ(lines[2], "Общая ошибка: 0.000000 %");
        // The absolute figures are bounded rather than matched as text, since rounding may leave a
        // tiny remainder in them.
        EXPECT_LT(ReportValue(lines[3], "Максимальная абсолютная: "), 1e-12);
        EXPECT_EQ(lines[6], "Y11 (начало): 0.000000 %");
        EXPECT_EQ(lines[7], "Y12 (передача): 0.000000 %");
        EXPECT_EQ(lines[8], "Y21 (обратная): 0.000000 %");
        EXPECT_EQ(lines[9], "Y22 (конец): 0.000000 %");
        EXPECT_EQ(lines[11], "Несимметрия Y11/Y22: 0.000000 %");
        EXPECT_LT(ReportValue(lines[12], "Абсолютная несимметрия: "), 1e-12);
        EXPECT_NE(lines[12].find(" См"), std::string::npos);
    }
}

TEST(CheckEquivalent, SeriesSegmentsShowAsymmetry) {
    // 10 + 20 km of one line: Y11 = D/B and Y22 = A/B differ because the
    // chain's A and D differ.
    auto r = Line({Segment(10, {Circuit(2, kZ1, kZ0)}), Segment(20, {Circuit(2, kZ1, kZ0)})});
    BuildEquivalentResult(r, smEquivalent);
    const auto lines = ReportLines(ErrorOf([&] { CheckEquivalent(r, 0); }));
    ASSERT_EQ(lines.size(), 13u);
    // Tests the sign alone; exact report figures are compared in the next test.
    EXPECT_GT(ReportValue(lines[11], "Несимметрия Y11/Y22: "), 0);
    EXPECT_GT(ReportValue(lines[12], "Абсолютная несимметрия: "), 0);
}

TEST(CheckEquivalent, CircuitSetsDifferAlongTheLine) {
    // Circuit 2 in segments 1 and 3, circuit 3 in all three; the two
    // segments that hold both couple them differently. Reference values:
    // tests/calc/ref/coupled_partial.py (4-port chain matrices).
    const PerKm m1{{0.1, 0.5}, -0.3, 0};
    const PerKm m3{{0.12, 0.45}, -0.25, 0.002};
    // Circuit 2 skips the 7 km segment, so its joint spans the place where circuit 3 has two
    // joints. The changing coupling makes the order of the segments matter.
    auto r = Line({Segment(10, {Circuit(2, kZ1, kC1), Circuit(3, kZ1, kC2)}, {{{0, 1}, m1}}),
                   Segment(7, {Circuit(3, kZ1, kC2)}),
                   Segment(5, {Circuit(2, kZ1, kC1), Circuit(3, kZ1, kC2)}, {{{0, 1}, m3}})});
    BuildEquivalentResult(r, smEquivalent);
    const auto& y0 = r.Equivalent.Y0;
    ASSERT_EQ(y0.size(), 4u);
    struct Entry {
        int i, j;
        cplx y;
    };
    // Start-to-end couplings of different circuits are not symmetric pairs:
    // (s2, e3) and (e2, s3) differ, (s2, e3) and (e3, s2) agree.
    const Entry entries[] = {
        {0, 0, {0.015122952566166465, -0.05931286362127312}},
        {0, 1, {-0.015122920959372602, 0.05932653295649898}},
        {1, 1, {0.015123039526192589, -0.05931320163581088}},
        {0, 3, {0.00463551524396886, -0.01771961242134362}},
        {1, 2, {0.004635390068052958, -0.01771886988051729}},
        {3, 0, {0.00463551524396886, -0.01771961242134362}},
        {2, 3, {-0.010350137239859248, 0.04459009755864759}},
        {3, 3, {0.01035020613110484, -0.044571745295290364}},
    };
    for (const auto& c : entries)
        ExpectNear(y0[c.i][c.j], c.y, 1e-13, "Y0 " + std::to_string(c.i) + std::to_string(c.j));

    // The plain sums show the scale to expect. The coupling is about 0.1 · 10 + 0.12 · 5 = 1.6 Ω
    // and 0.5 · 10 + 0.45 · 5 = 7.25 Ω over the 15 shared km; circuit 3 has 0.25 · 22 = 5.5 Ω over
    // its full 22 km.
    const auto& total = r.Results[0];
    struct Total {
        int i, j;
        cplx z, y_uS;
    };
    const Total totals[] = {
        {0, 0, {4.499437593129148, 17.998943184038772}, {0.15017361385330497, 27.000655913933524}},
        {0, 1, {1.5995182883414811, 7.249059604322446}, {0.010049701603884187, -4.249800911057533}},
        {1, 1, {5.4985784604577175, 24.19704267216687}, {0.000520538435272444, 37.402264554675654}},
    };
    for (const auto& c : totals) {
        SCOPED_TRACE(std::to_string(c.i) + "," + std::to_string(c.j));
        const struct_Z z = c.i == c.j ? total.circuits[c.i].Z.Z0 : model::GetMutual(total, c.i, c.j).Z0;
        ExpectNear(z, c.z, 1e-9, "series");
        EXPECT_NEAR(z.G, c.y_uS.real(), 1e-8);
        EXPECT_NEAR(z.B, c.y_uS.imag(), 1e-8);
    }

    const auto lines = ReportLines(ErrorOf([&] { CheckEquivalent(r, 0); }));
    ASSERT_EQ(lines.size(), 13u);
    struct ReportItem {
        std::size_t at;
        const char* label;
        double value;
    };
    // The errors are small but not zero: the total has one set of values per circuit and pair, so
    // it looks the same from both ends, while the chain it stands for does not.
    const ReportItem report[] = {
        {2, "Общая ошибка: ", 0.0021658934886296948},
        {3, "Максимальная абсолютная: ", 1.3260399211814622e-06},
        {6, "Y11 (начало): ", 0.0021663619019114608},
        {7, "Y12 (передача): ", 0.0013970677922097254},
        {8, "Y21 (обратная): ", 0.0013970677922272026},
        {9, "Y22 (конец): ", 0.0006025112953491871},
        {11, "Несимметрия Y11/Y22: ", 0.0027684625264143797},
        {12, "Абсолютная несимметрия: ", 1.6945980999558278e-06},
    };
    for (const auto& c : report) {
        SCOPED_TRACE(c.label);
        // Printed with six decimals (percentages) or ten digits (siemens).
        const double tol = c.at == 3 || c.at == 12 ? std::fabs(c.value) * 1e-6 : 6e-7;
        EXPECT_NEAR(ReportValue(lines[c.at], c.label), c.value, tol);
    }
}

TEST(CheckEquivalent, FaultsAndEmptyTotal) {
    struct_varSegmentResult empty;
    // A total without circuits has nothing to compare: the check returns quietly, with no report.
    empty.Results.resize(1);
    EXPECT_EQ(ErrorOf([&] { CheckEquivalent(empty, 0); }), "(no error)");

    auto r = Line({TwoCircuits(10)});
    BuildEquivalentResult(r, smEquivalent);
    struct Case {
        const char* name;
        std::function<void(struct_varSegmentResult&)> spoil;
        const char* message;
    };
    // Entry 3 of Nodes is the end of the second circuit, so renumbering it leaves position 1
    // without that node; the message counts circuits from 0. The message for bad mutual indices
    // has no space after the comma, unlike the one from BuildEquivalentResult, so the two texts
    // are not interchangeable.
    const Case cases[] = {
        {"y0 size", [](auto& x) { x.Equivalent.Y0.pop_back(); }, "CheckEquivalent: Invalid Y0 size"},
        {"nodes", [](auto& x) { x.Equivalent.Nodes[3].Calc_Row = 7; }, "Missing nodes for circuit 1"},
        {"mutual", [](auto& x) { x.Results[0].mutuals[1].i = -1; }, "Invalid mutual indices: -1,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one fault from carrying over into the next.
        auto spoiled = r;
        c.spoil(spoiled);
        EXPECT_EQ(ErrorOf([&] { CheckEquivalent(spoiled, 0); }), c.message);
    }
}

}  // namespace
}  // namespace korv::calc
