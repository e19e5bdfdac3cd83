/*
 * Runs the fillers for one line task: the two sheet builders take the same export builder, while
 * the diagram fillers work on objects the caller passes in.
 */
#include "export/line_report.h"

#include "calc/task_calc.h"
#include "export/input_data_sheet.h"
#include "export/input_diagram.h"
#include "export/result_diagram.h"

namespace korv::exportx {

void FillResultDiagram(TExportLineDiagram& result_diagram, const model::struct_Task& task) {
    // A result without circuits adds nothing here, though it still takes up rows in the results
    // table.
    for (const model::struct_SegmentResult& r : task.varResults.Results)
        if (!r.circuits.empty()) FillLineDiagramFromResults(result_diagram, r, task.varResults);
}

void BuildLinePassportSheets(TExportBuilder& b, const model::struct_Task& task, TExportLineDiagram& result_diagram,
                             TExportLineDiagram& input_diagram) {
    BuildLineParametersSheet(b, task);
    FillResultDiagram(result_diagram, task);
    BuildInputDataSheet(b, task);
    FillInputDiagram(input_diagram, task, calc::GetCurrentCalcDetails(task));
}

}  // namespace korv::exportx
