#pragma once
// Sheet 0 of the export workbook of an equipment task: the branches of the
// equivalent circuits of every reactor, or of every transformer and
// autotransformer with its zero-sequence input impedances and neutral
// grounding. Both builders write the title row with the task's file name
// and the date, then their tables, from the segment at column 2 of the
// current sheet and the task's segment results.

#include <array>
#include <cstdint>
#include <string>

#include "export/export_workbook.h"
#include "model/task_records.h"

namespace korv::exportx {

// What the export window takes over from a branch sheet builder.
struct TBranchSheetResult {
    bool ShowSheetTabs = false;       // the window makes its sheet tabs visible and enabled
    std::int32_t TatZeroInputRow = 0;  // caption row of the zero-sequence input table (transformers)
    std::int32_t TatNeutralRow = 0;    // caption row of the neutral grounding table (transformers)
};

// The language text of "reactor.type.<kind>" for kinds 0 to 14, else
// "reactor.type.unknown" formatted with the kind.
std::string ReactorTypeText(std::int32_t kind);

// Both leave sheet 0 active; today is the day number of the date shown.
TBranchSheetResult BuildReactorBranchExportSheet(TExportWorkbook& workbook, const model::struct_Task& task,
                                                 double today);
TBranchSheetResult BuildTatBranchExportSheet(TExportWorkbook& workbook, const model::struct_Task& task,
                                             double today);

// Makes sheet 0 active and lays it out for a branch table: 13 columns with
// the given widths of columns 1 to 12, one header row and column, font
// size 9, and the title row (the file name without its folder over columns
// 2 to 5, the date cell over columns 7 and 8).
TExportSheet& BeginEquipmentSheet(TExportWorkbook& workbook, const model::struct_Task& task, double today,
                                  std::int32_t row_count, const std::array<std::int32_t, 12>& widths);

}  // namespace korv::exportx
