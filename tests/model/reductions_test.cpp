// Phase-domain matrix routines: transposition sections, Kron elimination,
// folding and sequence values of blocks.

#include <gtest/gtest.h>

#include <cmath>

#include "base/errors.h"
#include "model/reductions.h"

namespace korv::model {
namespace {

TPhaseConductor At(double x, double y, double radius = 0.01) {
    TPhaseConductor c;
    c.StartPoint = c.EndPoint = {x, y};
    c.EquivalentRadius = c.GeometricRadius = radius;
    c.Resistance = 0.1;
    c.EarthDepth = 1000;
    return c;
}

TEST(Reductions, CheckPhaseGeometry) {
    EXPECT_NEAR(CheckPhaseGeometry(std::exp(1.0), 1), 1, 1e-15);
    for (double bad : {0.0, -1.0, std::nan(""), static_cast<double>(INFINITY)}) {
        try {
            CheckPhaseGeometry(bad, 1);
            ADD_FAILURE();
        } catch (const base::EInvalidOp& e) {
            EXPECT_STREQ(e.what(), "Invalid phase geometry: distance or radius");
        }
    }
}

TEST(Reductions, SingleSectionEntriesByHand) {
    // Two conductors 2 m apart, Rg′ 0.05, X′ 0.06, depth 1000 m:
    // self 0.1 + 0.05 + j0.06·ln(1000/0.01), mutual 0.05 + j0.06·ln(1000/2).
    const TMatrixZ z = AverageOverTransposition({At(0, 10), At(2, 10)}, 1, 0.05, 0.06);
    EXPECT_NEAR(z[0][0].R, 0.15, 1e-15);
    EXPECT_NEAR(z[0][0].X, 0.06 * std::log(1e5), 1e-12);
    EXPECT_NEAR(z[0][1].R, 0.05, 1e-15);
    EXPECT_NEAR(z[0][1].X, 0.06 * std::log(500.0), 1e-12);
    EXPECT_EQ(z[1][0], z[0][1]);
}

TEST(Reductions, MovingConductorUsesSectionMidpoints) {
    // Without transposition, 1 section: t = 0.5 only. Conductor 2 moves from
    // 2 m to 6 m away: the single section sees 4 m.
    TPhaseConductor moving = At(2, 10);
    moving.EndPoint = {6, 10};
    const TMatrixZ one = AverageOverTransposition({At(0, 10), moving}, 1, 0, 1);
    EXPECT_NEAR(one[0][1].X, std::log(1000 / 4.0), 1e-12);
    // Two sections: t 0.25 and 0.75, distances 3 m and 5 m.
    const TMatrixZ two = AverageOverTransposition({At(0, 10), moving}, 2, 0, 1);
    EXPECT_NEAR(two[0][1].X, (std::log(1000 / 3.0) + std::log(1000 / 5.0)) / 2, 1e-12);
}

TEST(Reductions, TranspositionAveragesTheThreeSectors) {
    // A transposed circuit with 2 requested sections runs 6 sections,
    // sectors 0, 0, 1, 1, 2, 2: every mutual entry becomes the mean of the
    // three phase distances 1, 2 and 3 m.
    PhaseConductors c = {At(0, 10), At(1, 10), At(3, 10)};
    for (auto& p : c) p.Transposed = true;
    const TMatrixZ z = AverageOverTransposition(c, 2, 0, 1);
    const double expected = (std::log(1000 / 1.0) + std::log(1000 / 2.0) + std::log(1000 / 3.0)) / 3;
    EXPECT_NEAR(z[0][1].X, expected, 1e-12);
    EXPECT_NEAR(z[0][2].X, expected, 1e-12);
    EXPECT_NEAR(z[1][2].X, expected, 1e-12);
}

TEST(Reductions, FixedDistanceWithinAGroup) {
    // A screen around its core: the distance between them is the screen
    // radius, not the (zero) distance of their centres.
    TPhaseConductor core = At(0, -1);
    TPhaseConductor screen = At(0, -1, 0.04);
    screen.FixedDistance = 0.04;
    screen.GroupStart = 0;
    screen.GroupCount = 1;
    const TMatrixZ z = AverageOverTransposition({core, screen}, 1, 0, 1);
    EXPECT_NEAR(z[0][1].X, std::log(1000 / 0.04), 1e-12);
}

TEST(Reductions, EliminateNeutralWires) {
    TMatrixZ z(2, std::vector<struct_Z>(2));
    z[0][0].R = 2;
    z[0][0].X = 4;
    z[0][1].R = z[1][0].R = 1;
    z[0][1].X = z[1][0].X = 1;
    z[1][1].R = 1;
    z[1][1].X = 3;
    // 2+j4 − (1+j1)²/(1+j3) = 1.4 + j3.8
    const TMatrixZ r = EliminateNeutralWires(z, 1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NEAR(r[0][0].R, 1.4, 1e-12);
    EXPECT_NEAR(r[0][0].X, 3.8, 1e-12);
    EXPECT_EQ(EliminateNeutralWires(z, 2), z);
}

TEST(Reductions, AverageMutualBlockOfASymmetricBlock) {
    TMatrixZ m(3, std::vector<struct_Z>(3));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            m[i][j].R = i == j ? 0.5 : 0.1;
            m[i][j].X = i == j ? 2.0 : 0.7;
            m[i][j].B = i == j ? 3.0 : -0.5;
        }
    const struct_Z z0 = AverageMutualBlock(m, 0, 0, 3, 3, 0);
    const struct_Z z1 = AverageMutualBlock(m, 0, 0, 3, 3, 1);
    EXPECT_NEAR(z0.R, 0.7, 1e-12);  // Zs + 2Zm
    EXPECT_NEAR(z0.X, 3.4, 1e-12);
    EXPECT_NEAR(z0.B, 2.0, 1e-12);
    EXPECT_NEAR(z1.R, 0.4, 1e-12);  // Zs − Zm
    EXPECT_NEAR(z1.X, 1.3, 1e-12);
    EXPECT_NEAR(z1.B, 3.5, 1e-12);
    // A single conductor: three times its value in the zero sequence, none
    // in the positive sequence.
    const struct_Z one = AverageMutualBlock(m, 1, 1, 1, 1, 0);
    EXPECT_NEAR(one.R, 1.5, 1e-12);
    EXPECT_NEAR(one.B, 3.0, 1e-12);
    EXPECT_EQ(AverageMutualBlock(m, 1, 1, 1, 1, 1), struct_Z{});
    // A 3 × 1 block: the mean of its entries.
    EXPECT_NEAR(AverageMutualBlock(m, 0, 2, 3, 1, 0).X, (0.7 + 0.7 + 2.0) / 3, 1e-12);
}

TEST(Reductions, FoldToPhaseMatrix) {
    // Two parallel conductors per phase (6 × 6, A B C A B C) fold by index
    // mod 3; a diagonal impedance matrix folds into sums.
    TMatrixZ m(6, std::vector<struct_Z>(6));
    for (int i = 0; i < 6; ++i) m[i][i].R = i + 1;
    const TMatrixZ f = FoldToPhaseMatrix(m, false);
    EXPECT_NEAR(f[0][0].R, 1 + 4, 1e-12);
    EXPECT_NEAR(f[2][2].R, 3 + 6, 1e-12);
    // As admittances: the parallel of 1 Ω and 4 Ω is 0.8 Ω.
    const TMatrixZ p = FoldToPhaseMatrix(m, true);
    EXPECT_NEAR(p[0][0].R, 0.8, 1e-12);
    EXPECT_NEAR(p[0][1].R, 0, 1e-12);
}

TEST(Reductions, SusceptanceOfASingleWire) {
    // One wire 10 m high, radius 1 cm: B = F·4π²ε0 / ln(2h/r) in µS/km.
    const TMatrixZ y = AveragePhaseSusceptance({At(0, 10)}, 1, 1, 50);
    EXPECT_NEAR(y[0][0].B, 50 * 4 * M_PI * M_PI * 8.8541878128e-12 * 1e9 / std::log(2000.0), 1e-6);
    TPhaseConductor low = At(0, 1);
    low.Sag = 1.5;
    try {
        AveragePhaseSusceptance({low}, 1, 1, 50);
        ADD_FAILURE();
    } catch (const base::EInvalidOp& e) {
        EXPECT_STREQ(e.what(), "Invalid phase geometry: height with sag");
    }
}

}  // namespace
}  // namespace korv::model
