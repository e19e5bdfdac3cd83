#pragma once
// The input of a line task as a diagram (the export window's input
// graphics): one section per segment of the current line sheet carrying its
// passport page, one task-view cell per row and one line-view branch per
// circuit, shield wire used as a phase, or cable.

#include <cstdint>
#include <string>
#include <vector>

#include "calc/calc_details.h"
#include "export/line_diagram.h"
#include "model/line_records.h"
#include "model/task_records.h"

namespace korv::exportx {

// Appends the sections of every segment of the current line sheet (columns
// 2 to the largest; a column without a segment is skipped). details: those
// of the current sheet, handed to every passport (possibly empty).
void FillInputDiagram(TExportLineDiagram& diagram, const model::struct_Task& task, const calc::TCalcDetails& details);

// The task-view cell of the row numbered row_number; temperature is the
// segment's (a cable row shows its own).
void AddTaskDiagramCell(TDiagramSection& section, std::int32_t row_number, const model::struct_varLC& row,
                        double temperature);

// One track of a circuit or shield wire: buses, wire with its bundle,
// insulator string, the earthing mode as the track's kind.
void AppendConductorTrack(const model::struct_CN& conductor, std::vector<TTaskDiagramTrack>& tracks);

}  // namespace korv::exportx
