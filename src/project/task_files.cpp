#include "project/task_files.h"

#include <utility>

#include "base/errors.h"
#include "project/json_files.h"
#include "project/layout.h"
#include "project/task_json.h"

namespace korv::project {

using base::EConvertError;

namespace {

bool HasGeneralObject(const Json& value) {
    if (!value.is_object()) return false;
    auto it = value.find("General");
    return it != value.end() && it->is_object();
}

void RefuseFault(const char* message, const std::string& fault) {
    if (!fault.empty()) throw EConvertError(std::string(message) + ": " + fault);
}

}  // namespace

void LoadTaskFile(const std::string& name, model::struct_Task& task) {
    Json value = ReadJsonFile(name);
    model::struct_Task scratch;
    JsonToTask(value, scratch);
    if (!HasGeneralObject(value)) throw EConvertError("Task General missing");
    if (!ValidateTaskLayout(scratch)) throw EConvertError("Invalid task layout");
    RefuseFault("Invalid task layout", TaskStoreFault(scratch));
    task = std::move(scratch);
}

void SaveTaskFile(const std::string& name, const model::struct_Task& task) { SaveJsonAtomic(name, TaskToJson(task)); }

void LoadLibrarySegment(const std::string& name, model::struct_varSegment_LC& segment) {
    Json value = ReadJsonFile(name);
    model::struct_varSegment_LC scratch;
    JsonToSegmentLC(value, scratch);
    if (!HasGeneralObject(value)) throw EConvertError("Segment General missing");
    if (scratch.idCurrent < 0 || !IsSegmentLayoutValid(scratch)) throw EConvertError("Invalid library segment");
    RefuseFault("Invalid library segment", SegmentStoreFault(scratch, ""));
    segment = std::move(scratch);
}

void SaveLibrarySegment(const std::string& name, const model::struct_varSegment_LC& segment) {
    SaveJsonAtomic(name, SegmentLCToJson(segment));
}

std::string DefaultLibraryExtension(const model::struct_varSegment_LC& segment) {
    return segment.General.TypeSegment == 1 ? "lcj" : "llj";
}

void LoadResultsFile(const std::string& name, model::struct_varSegmentResult& results) {
    Json value = ReadJsonFile(name);
    model::struct_varSegmentResult scratch;
    JsonToResults(value, scratch);
    if (!IsResultLayoutValid(scratch)) throw EConvertError("Invalid result layout");
    RefuseFault("Invalid result layout", ResultsStoreFault(scratch, ""));
    results = std::move(scratch);
}

void SaveResultsFile(const std::string& name, const model::struct_varSegmentResult& results) {
    SaveJsonAtomic(name, ResultsToJson(results));
}

}  // namespace korv::project
