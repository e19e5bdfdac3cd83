#pragma once
// The line diagram of calculated results: one section per segment result,
// one branch per circuit labelled with its impedances and half
// susceptances, one brace per coupled pair of circuits, and the parameter
// tables under each section. The result graphics of the export window and
// the main window's diagram panel are built this way.

#include <cstdint>
#include <memory>
#include <string>

#include "export/line_diagram.h"
#include "model/task_records.h"

namespace korv::exportx {

// Appends the section of one segment result (the whole-line total, Calc_Col
// 2, as a separate section) with its branches, couplings and tables.
// all_results are the task's results, which the total's pair lengths are
// summed from.
void FillLineDiagramFromResults(TExportLineDiagram& diagram, const model::struct_SegmentResult& result,
                                const model::struct_varSegmentResult& all_results);

// The one-section diagram of the main window's panel: the result at that
// result column with its positive-sequence table only; nullptr when there
// is no such result or it has no circuits.
std::unique_ptr<TExportLineDiagram> CreateTaskLineDiagram(const model::struct_Task& task, std::int32_t column);

// "1.2500-j0.5000 Ω": R and |X| with four decimals, the sign of X as "-j"
// or "+j", the ohm unit after a blank.
std::string FormatImpedanceText(const model::struct_Z& z);

}  // namespace korv::exportx
