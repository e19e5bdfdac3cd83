#pragma once
// Legacy library files: one line segment of the previous generation in the
// format of a legacy study, *.ll for an overhead-line segment and *.lc for
// a cable segment.

#include <string>

#include "model/line_records.h"

namespace korv::project {

// Fills segment with the library's one segment. ELegacyTaskFormat "Invalid
// legacy library extension" before the file is opened, the study import's
// failures, or "Incomplete or ambiguous legacy library segment: " + path;
// the segment must not be used after a failure.
void ImportLegacyLibrary(const std::string& path, model::struct_varSegment_LC& segment);

}  // namespace korv::project
