#pragma once
// Entry of the calculation of one line segment and the sequence-method
// calculation of an overhead segment. Every method fills Z1 and Z0 of each
// circuit result and the packed table of zero-sequence couplings, per km
// (R, X in Ω/km, B in µS/km).

#include <cstdint>
#include <string>
#include <vector>

#include "calc/calc_details.h"
#include "calc/conductor_list.h"
#include "model/core_types.h"
#include "model/result_records.h"
#include "model/task_records.h"
#include "settings/settings.h"
namespace korv::calc {

using model::struct_SegmentResult;
using model::struct_varSegment_LC;

// Method byte: 1 phase domain, anything else the sequence method; 255 takes
// the settings value. The settings give the frequency, its factors and the
// material resistivities.
inline constexpr std::uint8_t kMethodFromSettings = 255;
void CalcOverheadSegment(struct_varSegment_LC& segment, struct_SegmentResult& result,
                         TSegmentCalcDetails* details, std::uint8_t method,
                         const app::struct_varConfig& settings);
void CalcCableSegment(struct_varSegment_LC& segment, struct_SegmentResult& result,
                      TSegmentCalcDetails* details, std::uint8_t method,
                      const app::struct_varConfig& settings);
void CalcSegmentByMethod(struct_varSegment_LC& segment, struct_SegmentResult& result,
                         TSegmentCalcDetails* details, bool cable, std::uint8_t method,
                         const app::struct_varConfig& settings);
void CalcLine(struct_varSegment_LC& segment, struct_SegmentResult& result,
              TSegmentCalcDetails* details, const app::struct_varConfig& settings);
model::TStruct_mutual BuildZLL(struct_varSegment_LC& segment, const app::struct_varConfig& settings,
                               const TCalcMatrixTrace* trace);

// A conductor position accepted by CheckConductorPositions, mm.
struct TCalculatedPoint {
    double X = 0;
    double Y = 0;
    double YSag = 0;
    std::string Label;
};

// Checks every conductor position; raises EArgumentException on the first
// fault with a message naming the line, the circuit or shield wire and the
// phase.
void CheckConductorPositions(struct_varSegment_LC& segment, const app::struct_varConfig& settings);
void AddCheckedPoint(const model::struct_PhaseCoord& phase, const std::string& label, double h,
                     double sag, const model::struct_varLC& row,
                     std::vector<TCalculatedPoint>& points);

// The packed mutual table of n circuits from an n × n matrix: entries (i, j)
// for j ≥ i; the diagonal carries the circuit's buses, type and parallel
// number.
model::TStruct_mutual PackedMutuals(const model::TStruct_mutual& m, std::size_t n,
                                    const struct_SegmentResult& result);

// The driver creates the circuit results row by row in the rows' array order
// (overhead: the circuits, then the shield wires used as phase conductors;
// cable: one per row), while the conductor list orders rows and conductors by
// idCurrent. ResultSlots gives the result position of every list entry;
// CableResultSlots that of every row of a cable row order.
std::vector<std::size_t> ResultSlots(const struct_varSegment_LC& segment,
                                     const std::vector<struct_IJ>& list);
std::vector<std::size_t> CableResultSlots(const std::vector<std::int32_t>& row_order);
// An n × n matrix in list order put into result order.
model::TStruct_mutual InResultOrder(const model::TStruct_mutual& m,
                                    const std::vector<std::size_t>& slots);

}  // namespace korv::calc
