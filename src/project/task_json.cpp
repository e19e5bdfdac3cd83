#include "project/task_json.h"

#include "base/json_reader.h"
#include "project/record_json.h"

namespace korv::project {

namespace {

// Reads the record and notes whether its "General" member is an object (an
// object with a duplicate key keeps the last one, as a tree does).
template <class R>
void ReadWithGeneral(base::JsonValue& value, R& record, bool& has_general) {
    has_general = false;
    ReadJsonRecord(value, record, [&](std::string_view key, base::JsonKind kind) {
        if (key == "General") has_general = kind == base::JsonKind::kObject;
    });
}

}  // namespace

Json TaskToJson(const model::struct_Task& task) { return RecordToJson(task); }
void JsonToTask(const Json& value, model::struct_Task& task) { RecordFromJson(value, task); }

Json SegmentLCToJson(const model::struct_varSegment_LC& segment) { return RecordToJson(segment); }
void JsonToSegmentLC(const Json& value, model::struct_varSegment_LC& segment) { RecordFromJson(value, segment); }

Json ResultsToJson(const model::struct_varSegmentResult& results) { return RecordToJson(results); }
void JsonToResults(const Json& value, model::struct_varSegmentResult& results) { RecordFromJson(value, results); }

void ReadTask(base::JsonValue& value, model::struct_Task& task, bool& has_general) {
    ReadWithGeneral(value, task, has_general);
}

void ReadSegmentLC(base::JsonValue& value, model::struct_varSegment_LC& segment, bool& has_general) {
    ReadWithGeneral(value, segment, has_general);
}

void ReadResults(base::JsonValue& value, model::struct_varSegmentResult& results) { ReadJsonRecord(value, results); }

}  // namespace korv::project
