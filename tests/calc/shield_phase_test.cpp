// A shield wire used as a phase conductor (mode 3): its current counts as
// 3·I0 and its charge as 3·q0, as a circuit's do, in both methods. Checked
// by invariance (earthing the wire by hand must give what the engine gives
// for an earthed wire) and by the hand formulas of a wire on its own.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "calc/line_calc.h"
#include "calc_test_util.h"
#include "model/result_tables.h"

namespace korv::calctest {
namespace {

using calc::CalcOverheadSegment;
using cplx = std::complex<double>;

class ShieldPhaseTest : public ::testing::Test {};

const struct_Wire kPhaseWire = MakeWire(0, 17.1, 0.244, 0.81);
const struct_Wire kShieldWire = MakeWire(1, 11, 1.9, 0.75);

// Two 110 kV circuits, flat at 15 m and 22 m, and one shield wire at 27 m
// in the given mode; results in the order circuit 1, circuit 2, wire.
struct_varSegment_LC TwoCircuitsAndWire(int mode) {
    struct_varSegment_LC seg = MakeSegment(0);
    struct_varLC row = MakeOverheadRow(100);
    row.Line.Circuits.push_back(MakeCircuit(kPhaseWire, -4000, 15000, 0, 15000, 4000, 15000));
    row.Line.Circuits.push_back(MakeCircuit(kPhaseWire, -3000, 22000, 1000, 22000, 5000, 22000));
    row.Line.Circuits[1].idCurrent = 1;
    row.Line.Neutrales.push_back(MakeShield(kShieldWire, 1000, 27000, mode));
    seg.Lines.push_back(row);
    return seg;
}

struct_SegmentResult Calc(struct_varSegment_LC seg, std::uint8_t method) {
    struct_SegmentResult res = BlankResult(seg);
    CalcOverheadSegment(seg, res, nullptr, method, kAt50Hz);
    return res;
}

cplx Z0(const struct_SegmentResult& r, int i, int j) {
    const struct_Z z = model::GetMutual(r, i, j).Z0;
    return {z.R, z.X};
}

double B0(const struct_SegmentResult& r, int i, int j) { return model::GetMutual(r, i, j).Z0.B; }

TEST_F(ShieldPhaseTest, EarthingTheWireByHandGivesTheEarthedWire) {
    for (std::uint8_t method : {0, 1}) {
        SCOPED_TRACE("method " + std::to_string(method));
        const struct_SegmentResult phase = Calc(TwoCircuitsAndWire(3), method);
        const struct_SegmentResult earthed = Calc(TwoCircuitsAndWire(2), method);
        const struct_SegmentResult one_point = Calc(TwoCircuitsAndWire(1), method);
        ASSERT_EQ(phase.circuits.size(), 3u);
        ASSERT_EQ(earthed.circuits.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            for (int j = i; j < 2; ++j) {
                SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
                // Kron reduction of the reported Z0 table: the wire earthed at
                // both ends carries whatever current keeps it at zero.
                const cplx kron = Z0(phase, i, j) - Z0(phase, i, 2) * Z0(phase, 2, j) / Z0(phase, 2, 2);
                const cplx want = Z0(earthed, i, j);
                EXPECT_LT(std::abs(kron - want), 1e-9 * std::abs(want));
                // The susceptance of a circuit is its charge with every other
                // conductor at zero potential: the same as with the wire earthed.
                EXPECT_LT(Rel(B0(phase, i, j), B0(one_point, i, j)), 1e-9);
            }
        }
    }
}

TEST_F(ShieldPhaseTest, MethodsAgreeOnTheWire) {
    const struct_SegmentResult seq = Calc(TwoCircuitsAndWire(3), 0);
    const struct_SegmentResult ph = Calc(TwoCircuitsAndWire(3), 1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The impedances are the same formulas averaged alike.
        EXPECT_LT(std::abs(Z0(seq, i, 2) - Z0(ph, i, 2)), 1e-9 * std::abs(Z0(seq, i, 2)));
    }
    // The susceptances: the phase method inverts the untransposed matrix of
    // every conductor, the sequence method the matrix of the circuits taken
    // as transposed, with a rounded ε0.
    EXPECT_LT(Rel(B0(seq, 2, 2), B0(ph, 2, 2)), 0.02);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(Rel(B0(seq, i, 2), B0(ph, i, 2)), 0.02);
        EXPECT_LT(Rel(B0(seq, i, i), B0(ph, i, i)), 0.01);
    }
}

TEST_F(ShieldPhaseTest, WireOnItsOwnByHand) {
    // One wire 11 mm, k 0.75, 1.9 Ω/km at 20 m, 100 Ω·m, 50 Hz:
    //   Z0 = 3·(R + Rg′ + jX′·ln(De / (k·r))), De = 1.85·√(ρ / (ω·μ0)),
    //   B0 = ω·2π·ε0 / (3·ln(2h / r)).
    const double f = 50;
    const double xr = 4 * std::numbers::pi * f * 1e-4;
    const double rgp = std::numbers::pi * std::numbers::pi * f * 1e-4;
    const double wm = 8 * std::numbers::pi * std::numbers::pi * f * 1e-4;
    const double de = 1.85 * std::sqrt(100 / (wm / 1000));
    const double r = 0.0055;
    const double eps0 = 8.8541878128e-12 * 1000;  // F/km
    const cplx z0(3 * (1.9 + rgp), 3 * xr * std::log(de / (0.75 * r)));
    const double b0 = 2 * std::numbers::pi * f * 2 * std::numbers::pi * eps0 * 1e6 / (3 * std::log(2 * 20 / r));
    for (std::uint8_t method : {0, 1}) {
        SCOPED_TRACE("method " + std::to_string(method));
        struct_varSegment_LC seg = MakeSegment(0);
        struct_varLC row = MakeOverheadRow(100);
        row.Line.Neutrales.push_back(MakeShield(kShieldWire, 0, 20000, 3));
        seg.Lines.push_back(row);
        const struct_SegmentResult res = Calc(seg, method);
        ASSERT_EQ(res.circuits.size(), 1u);
        const struct_Z& z = res.circuits[0].Z.Z0;
        EXPECT_LT(std::abs(cplx(z.R, z.X) - z0), 1e-9 * std::abs(z0));
        // The sequence method's potential factor 17 980 020 km/F rounds
        // 1 / (2π·ε0) by 0.03 %.
        EXPECT_LT(Rel(z.B, b0), method == 0 ? 5e-4 : 1e-6);
        EXPECT_EQ(res.circuits[0].Z.Z1, struct_Z{});
    }
}

}  // namespace
}  // namespace korv::calctest
