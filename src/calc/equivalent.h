#pragma once
// The equivalent Pi-circuit of a line made of several segments, and its
// check. Segment results hold per-unit-length values as the segment
// calculations write them; the build combines them into values for the
// whole line and leaves every segment scaled to its own length.
//
// Circuits are identified along the line by Calc_Row. The zero sequence is
// assembled as one nodal admittance matrix of mutually coupled nominal Pi
// sections and reduced to the two ends of every circuit (Y0); the positive
// sequence is chained per circuit as two-ports (ABCD). R, X in Ω, B, G in
// µS in struct_Z; every admittance matrix is in S.
//
// Every fault raises base::Exception with a fixed text; the results are
// then left partly changed and the caller clears them.

#include <cstdint>
#include <vector>

#include "model/core_types.h"
#include "model/result_records.h"

namespace korv::calc {

using model::struct_varSegmentResult;
using model::struct_Z;
using model::TABCD;
using model::TMatrixZ;

// How the total segment is built.
enum TSumMode : std::uint8_t {
    smParameters = 0,  // length-weighted sum of the segments' values
    smEquivalent = 1,  // the assembled equivalent (what the task calculation uses)
};

// Node numbers of the pieces of one source segment, one per circuit result.
struct TSegmentNodeMap {
    std::vector<std::int32_t> StartNodes;
    std::vector<std::int32_t> EndNodes;
};

// Small complex and two-port operations.
struct_Z MakeZ(double re, double im);  // every other field 0, Z and L not computed
struct_Z ScaleZ(const struct_Z& z, double f);  // R, X, B, G times f; K kept
struct_Z ScaleRX(const struct_Z& z, double f);
struct_Z NegateZ(const struct_Z& z);
// G + jB in µS as an admittance in S: MakeZ(G·1e-6, B·1e-6).
struct_Z ShuntAdmittanceOf(const struct_Z& z);
double AbsSqrZ(const struct_Z& z);
double AbsZ(const struct_Z& z);
void ResizeMatrixZ(TMatrixZ& m, std::int32_t n, std::int32_t cols);
void AddToMatrixEntry(TMatrixZ& m, std::int32_t i, std::int32_t j, const struct_Z& z);
TABCD IdentityABCD();
// Chain product: m1 followed by m2.
TABCD MultiplyABCD(const TABCD& m1, const TABCD& m2);
// Nominal Pi of series R + jX and total shunt G + jB (µS) of z.
TABCD PiSectionABCD(const struct_Z& z);

// Gauss-Jordan inverse of R + jX with partial pivoting; raises "Empty
// matrix", "Matrix is not square" or "Singular matrix, column %d".
TMatrixZ InvertMatrixZ(const TMatrixZ& m);

// The nodal matrix y reduced to its boundary nodes (Kron reduction):
// y[b][b'] - y[b][I] · y[I][I]^-1 · y[I][b'] over the internal nodes I, in the
// order given. Raises "Singular matrix, column %d" (counted in the internal
// block) exactly where InvertMatrixZ of the internal block would.
TMatrixZ ReduceToBoundary(const TMatrixZ& y, const std::vector<std::int32_t>& boundary,
                          const std::vector<std::int32_t>& internal);

// Positions of the segment results with Calc_Col above 2, ascending Calc_Col.
std::vector<std::int32_t> ListSourceSegments(const struct_varSegmentResult& results);

// The entry: finds the total segment (Calc_Col 2), builds the total by the
// mode and scales every source segment by its length.
void BuildEquivalentResult(struct_varSegmentResult& results, TSumMode mode);
void SumSegmentParameters(struct_varSegmentResult& results, std::int32_t total);
void AssembleEquivalent(struct_varSegmentResult& results, std::int32_t total);
void DeriveTotalsFromEquivalent(struct_varSegmentResult& results, std::int32_t total);
void ScaleSegmentsByLength(struct_varSegmentResult& results);

// Compares Y0 with the one a single Pi section of the total segment's own
// values gives. Returns silently when the total segment has no circuits;
// otherwise always raises: the report (CR LF lines) on success, or the
// fault's text.
void CheckEquivalent(const struct_varSegmentResult& results, std::int32_t total);

}  // namespace korv::calc
