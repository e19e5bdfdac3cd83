#pragma once
// Matrix routines of the phase-domain method: the series impedance matrix
// with earth return and the shunt susceptance matrix of a list of phase
// conductors, averaged over the sections of a segment and over the
// transposition cycle; Kron elimination of earthed wires; folding of
// parallel conductors into a 3 x 3 phase matrix; sequence value of a block.
//
// Entries carry only R and X (impedance), R (potential coefficients) or B
// (susceptance); Z and L are not maintained (apply NormalizeZ where needed).

#include <cstdint>
#include <vector>

#include "model/core_types.h"

namespace korv::model {

struct TPhasePoint {
    double x = 0;  // m
    double y = 0;  // m
};

// One conductor position of the phase-domain model.
struct TPhaseConductor {
    TPhasePoint StartPoint;          // m, at the start of the segment
    TPhasePoint EndPoint;            // m, at the end of the segment
    double Sag = 0;                  // m
    double EquivalentRadius = 0;     // m, self inductance
    double GeometricRadius = 0;      // m, potential coefficient
    double Resistance = 0;           // Ω/km
    double EarthDepth = 0;           // m, equivalent earth-return depth of its row
    double FixedDistance = 0;        // m; > 0: the distance to every conductor of its group
    std::int32_t GroupStart = 0;
    std::int32_t GroupCount = 0;
    std::int32_t PhaseBase = 0;      // list position of phase A of its transposed circuit
    bool Transposed = false;
};

using PhaseConductors = std::vector<TPhaseConductor>;

// ln(a / b); EInvalidOp "Invalid phase geometry: distance or radius" unless
// both are finite and > 0.
double CheckPhaseGeometry(double a, double b);

// n x n series impedance matrix (Ω/km) with earth return; rg and xr are the
// settings' Rg′ and X′.
TMatrixZ AverageOverTransposition(const PhaseConductors& conductors, std::int32_t sections,
                                  double rg, double xr);

// nL x nL susceptance matrix (µS/km, in B) of the first nL conductors; the
// rest are earthed wires at earth potential.
TMatrixZ AveragePhaseSusceptance(const PhaseConductors& conductors, std::int32_t nl,
                                 std::int32_t sections, double f);

// Kron reduction: eliminates the last n − nL conductors.
TMatrixZ EliminateNeutralWires(const TMatrixZ& z, std::int32_t nl);

// Folds conductors numbered A, B, C, A, B, C, ... into a 3 x 3 phase matrix;
// with the admittance flag the folding runs on the inverse.
TMatrixZ FoldToPhaseMatrix(const TMatrixZ& m, bool admittance);

// Sequence value (q 0 zero, 1 positive) of the n x m block of M at (r0, c0).
struct_Z AverageMutualBlock(const TMatrixZ& m, std::int32_t r0, std::int32_t c0, std::int32_t n,
                            std::int32_t mcols, std::int32_t q);

}  // namespace korv::model
