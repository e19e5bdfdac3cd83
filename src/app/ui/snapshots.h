#pragma once
// Compact JSON texts of task records, as the task-file writer writes them,
// which the data-entry forms add to their state strings to tell an edited
// record from the one they were given.

#include <string>

#include "model/task_records.h"

namespace korv::ui {

std::string SegmentLCSnapshot(const model::struct_varSegment_LC& segment);
// A blank segment with one row holding only the row's cable data
// (is_cable) or only its overhead-line part.
std::string LCRowSnapshot(const model::struct_varLC& row, bool is_cable);
// A blank task with one reactor sheet, segment and row holding only the
// row's reactor catalog data.
std::string ReacRowSnapshot(const model::struct_varReac& row);

}  // namespace korv::ui
