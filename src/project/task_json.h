#pragma once
// Writers and readers of the task object (*.pdj), the line segment object
// (also the whole of a library file *.llj / *.lcj) and the results object.
// Readers fill the record they are given; after an error it holds what was
// read before it, so callers that must keep their data read into a scratch
// record (task_files.h).

#include "model/task_records.h"
#include "project/json_values.h"

namespace korv::base {
class JsonValue;
}

namespace korv::project {

Json TaskToJson(const model::struct_Task& task);
// Demands of the value only that it is an object: a missing "General" reads
// as empty general data (the loader refuses such a file).
void JsonToTask(const Json& value, model::struct_Task& task);

Json SegmentLCToJson(const model::struct_varSegment_LC& segment);
void JsonToSegmentLC(const Json& value, model::struct_varSegment_LC& segment);

Json ResultsToJson(const model::struct_varSegmentResult& results);
void JsonToResults(const Json& value, model::struct_varSegmentResult& results);

// The same readers straight from a text being read, so a file is never held
// as a tree. has_general tells whether the object's "General" member is an
// object. Faults raise base::EJsonReadError naming the place.
void ReadTask(base::JsonValue& value, model::struct_Task& task, bool& has_general);
void ReadSegmentLC(base::JsonValue& value, model::struct_varSegment_LC& segment, bool& has_general);
void ReadResults(base::JsonValue& value, model::struct_varSegmentResult& results);

}  // namespace korv::project
