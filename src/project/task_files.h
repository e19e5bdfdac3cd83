#pragma once
// Task files (*.pdj), library segment files (*.llj, *.lcj) and results
// files. Every loader reads into a scratch record, checks it and only then
// replaces the caller's record: after a failure nothing in memory has
// changed. Every save goes through SaveJsonAtomic and changes nothing in
// the record it writes (marking a task saved is the caller's business).

#include <string>

#include "model/task_records.h"

namespace korv::project {

// Every refusal of a file's content names the fault, its place and the file
// (ReadJsonFileWith): "Invalid task layout: General.Tab_El 5 is outside 0 to
// 4 (Tasks/a.pdj)".
//
// "Task General missing", "Invalid task layout" (with what does not fit the
// grid or the stores), the getter messages, and the errors of
// ReadJsonFileWith. The results of a task whose fCalc is false are dropped
// unchecked.
void LoadTaskFile(const std::string& name, model::struct_Task& task);
void SaveTaskFile(const std::string& name, const model::struct_Task& task);

// "Segment General missing", "Invalid library segment" (with the fault).
void LoadLibrarySegment(const std::string& name, model::struct_varSegment_LC& segment);
void SaveLibrarySegment(const std::string& name, const model::struct_varSegment_LC& segment);
// The extension proposed when a segment is saved to the library: "lcj" for a
// cable segment, "llj" for every other one.
std::string DefaultLibraryExtension(const model::struct_varSegment_LC& segment);

// "Invalid result layout" (with the fault).
void LoadResultsFile(const std::string& name, model::struct_varSegmentResult& results);
void SaveResultsFile(const std::string& name, const model::struct_varSegmentResult& results);

}  // namespace korv::project
