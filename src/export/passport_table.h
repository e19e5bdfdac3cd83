#pragma once
// The passport page of one segment of an overhead, cable or mixed line
// task: heading, length, frequency, subdivisions and method; per row its
// overhead data (suspension geometry with a tower sketch, conductor and
// earth-wire tables, span profiles) or cable data (cross-section with its
// legend, pipe, laying and phase layout); the route offsets of all rows with
// two plans and the distances between route axes; the equivalent distances
// of the calculation details; the screen-bonding modes used.

#include <cstdint>
#include <vector>

#include "calc/calc_details.h"
#include "export/passport_page.h"
#include "model/line_records.h"

namespace korv::exportx {

// segment_number: the segment's column in the task (the first segment is
// 2). details: those of the current sheet, possibly empty; the entry of the
// segment is found by number, id and kind.
void BuildPassportTable(TPassportPage& page, const model::struct_varSegment_LC& segment,
                        const std::vector<calc::TSegmentCalcDetails>& details, std::int32_t segment_number);

}  // namespace korv::exportx
