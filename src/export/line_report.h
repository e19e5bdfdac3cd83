#pragma once
// Everything the export window shows of a line task besides the
// calculation details: the results table (sheet 0), the input data table
// (sheet 1), the result diagram (sheet 4) and the input diagram (sheet 3).

#include "export/line_diagram.h"
#include "export/line_parameters_sheet.h"
#include "model/task_records.h"

namespace korv::exportx {

// The window has cleared the sheets and both diagrams and laid out the
// sheets with their title rows. Runs the results table, the result diagram,
// the input data sheet and the input diagram (with the calculation details
// kept for the task) in that order; sheet 1 is left active.
void BuildLinePassportSheets(TExportBuilder& b, const model::struct_Task& task, TExportLineDiagram& result_diagram,
                             TExportLineDiagram& input_diagram);

// One section per segment result that has circuits, in list order.
void FillResultDiagram(TExportLineDiagram& result_diagram, const model::struct_Task& task);

}  // namespace korv::exportx
