/*
 * Moves tasks, library segments and results between their records and JSON files. A load streams
 * the text into a local record through the readers of task_json.h, then runs the layout check and
 * after it the store check, and hands the record over by move as its last step. A save turns the
 * record into a complete JSON tree first and gives that to SaveJsonAtomic.
 */
#include "project/task_files.h"

#include <utility>

#include "base/errors.h"
#include "project/json_files.h"
#include "project/layout.h"
#include "project/task_json.h"

namespace korv::project {

namespace {

// An empty fault text means the check passed; any other text refuses the file under the given
// message.
void RefuseFault(const std::string& name, const char* message, const std::string& fault) {
    if (!fault.empty()) RefuseJsonFile(name, message, fault);
}

}  // namespace

void LoadTaskFile(const std::string& name, model::struct_Task& task) {
    model::struct_Task scratch;
    bool has_general = false;
    ReadJsonFileWith(name, [&](base::JsonValue& top) { ReadTask(top, scratch, has_general); });
    if (!has_general) RefuseJsonFile(name, "Task General missing");
    // Results of a task that is not calculated are never shown, and nothing
    // in them is checked: they are dropped, whatever their shape.
    if (!scratch.General.fCalc) scratch.varResults = {};
    RefuseFault(name, "Invalid task layout", TaskLayoutFault(scratch));
    RefuseFault(name, "Invalid task layout", TaskStoreFault(scratch));
    task = std::move(scratch);
}

void SaveTaskFile(const std::string& name, const model::struct_Task& task) { SaveJsonAtomic(name, TaskToJson(task)); }

void LoadLibrarySegment(const std::string& name, model::struct_varSegment_LC& segment) {
    model::struct_varSegment_LC scratch;
    bool has_general = false;
    ReadJsonFileWith(name, [&](base::JsonValue& top) { ReadSegmentLC(top, scratch, has_general); });
    if (!has_general) RefuseJsonFile(name, "Segment General missing");
    // Zero is accepted; -1 is refused with "idCurrent -1 is negative".
    if (scratch.idCurrent < 0)
        RefuseJsonFile(name, "Invalid library segment", "idCurrent " + std::to_string(scratch.idCurrent) + " is negative");
    RefuseFault(name, "Invalid library segment", SegmentLayoutFault(scratch, ""));
    RefuseFault(name, "Invalid library segment", SegmentStoreFault(scratch, ""));
    segment = std::move(scratch);
}

void SaveLibrarySegment(const std::string& name, const model::struct_varSegment_LC& segment) {
    SaveJsonAtomic(name, SegmentLCToJson(segment));
}

// The extension comes without a dot, and any TypeSegment other than 1 gives "llj".
std::string DefaultLibraryExtension(const model::struct_varSegment_LC& segment) {
    return segment.General.TypeSegment == 1 ? "lcj" : "llj";
}

// Unlike the other two loaders this one asks for no "General" member, so the two fault checks
// alone decide whether an object that was read is accepted.
void LoadResultsFile(const std::string& name, model::struct_varSegmentResult& results) {
    model::struct_varSegmentResult scratch;
    ReadJsonFileWith(name, [&](base::JsonValue& top) { ReadResults(top, scratch); });
    RefuseFault(name, "Invalid result layout", ResultLayoutFault(scratch, ""));
    RefuseFault(name, "Invalid result layout", ResultsStoreFault(scratch, ""));
    results = std::move(scratch);
}

void SaveResultsFile(const std::string& name, const model::struct_varSegmentResult& results) {
    SaveJsonAtomic(name, ResultsToJson(results));
}

}  // namespace korv::project
