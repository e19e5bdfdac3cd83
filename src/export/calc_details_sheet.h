#pragma once
// Sheet 2 of the export workbook: how the parameters of the current line
// segment were obtained. The segment's input, the equivalent distances
// between its conductor groups at every cross-section and over the whole
// segment, and, on request, the matrices: the mutual-parameter matrices of
// every segment result, the cross-section matrices, the phase-domain matrix
// and the series, potential and final matrices.

#include "calc/calc_details.h"
#include "export/export_workbook.h"
#include "model/task_records.h"

namespace korv::exportx {

// Rebuilds sheet 2 from the details and the task's segment results. The
// workbook's active sheet is the same afterwards, also when a step raises.
void BuildCalculationDetails(TExportWorkbook& workbook, const model::struct_Task& task,
                             const calc::TCalcDetails& details, bool with_matrices);
// The same with the details the last calculation kept for the task
// (nothing when they no longer belong to it).
void BuildCalculationDetails(TExportWorkbook& workbook, const model::struct_Task& task, bool with_matrices);

}  // namespace korv::exportx
