/*
 * Row snapshots copy just the part to be compared into an otherwise default record and dump it
 * through the project's JSON writers, so fields left out cannot make two texts differ.
 */
#include "app/ui/snapshots.h"

#include "project/task_json.h"

namespace korv::ui {
namespace {

// Comparison texts only: invalid UTF-8 must not make a form fail.
std::string Compact(const project::Json& j) { return j.dump(-1, ' ', false, project::Json::error_handler_t::replace); }

}  // namespace

std::string SegmentLCSnapshot(const model::struct_varSegment_LC& segment) {
    return Compact(project::SegmentLCToJson(segment));
}

std::string LCRowSnapshot(const model::struct_varLC& row, bool is_cable) {
    model::struct_varSegment_LC segment;
    model::struct_varLC only;
    // Takes the inner Cable alone; whatever else the row's outer Cable holds stays at its default
    // and does not count as an edit.
    if (is_cable)
        only.Cable.Cable = row.Cable.Cable;
    else
        only.Line = row.Line;
    segment.Lines.push_back(only);
    return SegmentLCSnapshot(segment);
}

std::string ReacRowSnapshot(const model::struct_varReac& row) {
    model::struct_Task task;
    task.Reac_Models.emplace_back();
    task.Reac_Models.back().Segments.emplace_back();
    model::struct_varReac only;
    only.Reac = row.Reac;
    task.Reac_Models.back().Segments.back().Lines.push_back(only);
    return Compact(project::TaskToJson(task));
}

}  // namespace korv::ui
