#include "project/task_json.h"

#include "project/record_json.h"

namespace korv::project {

Json TaskToJson(const model::struct_Task& task) { return RecordToJson(task); }
void JsonToTask(const Json& value, model::struct_Task& task) { RecordFromJson(value, task); }

Json SegmentLCToJson(const model::struct_varSegment_LC& segment) { return RecordToJson(segment); }
void JsonToSegmentLC(const Json& value, model::struct_varSegment_LC& segment) { RecordFromJson(value, segment); }

Json ResultsToJson(const model::struct_varSegmentResult& results) { return RecordToJson(results); }
void JsonToResults(const Json& value, model::struct_varSegmentResult& results) { RecordFromJson(value, results); }

}  // namespace korv::project
