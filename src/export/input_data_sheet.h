#pragma once
// Sheet 1 of the export workbook of a line task: segment by segment and row
// by row, what was entered for every row of the current line sheet (the
// circuits and shield wires of an overhead row, the cable of a cable row).
// The window lays out the sheet and its title rows first.

#include <array>
#include <cstdint>
#include <string>

#include "export/line_parameters_sheet.h"
#include "model/task_records.h"

namespace korv::exportx {

// Fills sheet 1 from row 3 on and leaves it active. A column number that
// holds no segment writes nothing.
void BuildInputDataSheet(TExportBuilder& b, const model::struct_Task& task);

// The row writer of cable rows: texts go to columns 1 to 4, 5 (merged with
// 6), 7 (merged over 7 to 10), 11, 12 and 13; kind < 2 makes the row bold.
void WriteCableRow(TExportBuilder& b, std::int32_t kind, std::int32_t row, const std::array<std::string, 9>& texts);

}  // namespace korv::exportx
