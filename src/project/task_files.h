#pragma once
// Task files (*.pdj), library segment files (*.llj, *.lcj) and results
// files. Every loader reads into a scratch record, checks it and only then
// replaces the caller's record: after a failure nothing in memory has
// changed. Every save goes through SaveJsonAtomic and changes nothing in
// the record it writes (marking a task saved is the caller's business).

#include <string>

#include "model/task_records.h"

namespace korv::project {

// "Task General missing", "Invalid task layout" (optionally followed by ": "
// and what the stores cannot hold, with its place in the file), the getter
// messages, and the errors of ReadJsonFile.
void LoadTaskFile(const std::string& name, model::struct_Task& task);
void SaveTaskFile(const std::string& name, const model::struct_Task& task);

// "Segment General missing", "Invalid library segment" (optionally followed
// by ": " and the fault).
void LoadLibrarySegment(const std::string& name, model::struct_varSegment_LC& segment);
void SaveLibrarySegment(const std::string& name, const model::struct_varSegment_LC& segment);
// The extension proposed when a segment is saved to the library: "lcj" for a
// cable segment, "llj" for every other one.
std::string DefaultLibraryExtension(const model::struct_varSegment_LC& segment);

// "Invalid result layout" (optionally followed by ": " and the fault).
void LoadResultsFile(const std::string& name, model::struct_varSegmentResult& results);
void SaveResultsFile(const std::string& name, const model::struct_varSegmentResult& results);

}  // namespace korv::project
