#pragma once
// Phase layout of cable rows and the coincidence marks of a line segment.
// Cable phase positions (Ax .. Cy) are offsets from the row's route point
// (PoTXbegin, PoTYbegin).

#include <cstdint>

#include "model/line_records.h"

namespace korv::model {

// 2 * Cable_Full_Diametr of the row's cable; 1 when that is not above 0.
double CableLayoutWidth(const struct_varLC& row);
// QxABC 0: A, B, C side by side with the given gap (negative counts as 0).
void LayPhasesSideBySide(struct_varSegment_LC& segment, double gap);
// QxABC 1: the phases of all rows grouped, A of every row first, then B,
// then C; needs at least two rows.
void ArrangePhasesGrouped(struct_varSegment_LC& segment);
// type 1 PoTXbegin, 2 PoTYbegin, 3/5/7 Ax/Bx/Cx, 4/6/8 Ay/By/Cy as absolute
// values; row_number counts the segment's rows from 1.
void SetSegmentModelValue(struct_varSegment_LC& segment, std::int32_t type,
                          std::int32_t row_number, double value);
// flagPOT on both rows of every pair of the segment's type whose four route
// offsets each differ by less than tolerance; flagPoT of the segment when
// any pair was found.
void MarkCoincidentRows(struct_varSegment_LC& segment, double tolerance);

}  // namespace korv::model
