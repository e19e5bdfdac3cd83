#pragma once
// Calculation of the current sheet of a task: the line sheets segment by
// segment with the total segment "ALL" and the equivalent of the whole line,
// the transformer and reactor sheets, and the cache of the last line
// calculation's details that the export window reads.
//
// The Calculate action sets fCalc before calling an entry; the line entry
// clears it itself where there is nothing to calculate and, with the
// phase-domain method, when a segment or the equivalent fails (the results
// are then cleared too). Errors pass on with their own messages.

#include <cstdint>
#include <string>
#include <vector>

#include "calc/calc_details.h"
#include "model/task_records.h"
#include "settings/settings.h"
namespace korv::calc {

// Every entry that reads the settings (frequency, its factors, the method,
// the resistivities) comes twice: with the settings as an argument, and in
// the form the windows and tools call, which reads Config() once and passes
// it on.
//
// Calculates the current line sheet. Returns the names of the segments that
// were left out (flagPoT set, or no rows), in sheet order, so that the
// caller can tell the user; empty when nothing was walked.
std::vector<std::string> CalcLineTask(model::struct_Task& task, const app::struct_varConfig& settings);
std::vector<std::string> CalcLineTask(model::struct_Task& task);
void CurrentTATSegmentCalc(model::struct_Task& task, const app::struct_varConfig& settings);
void CurrentTATSegmentCalc(model::struct_Task& task);
void CurrentReacSegmentCalc(model::struct_Task& task);

// The blank result of the segment at that position of its sheet, before
// NumberResultCircuits: one entry per circuit (overhead: the circuits, then
// the shield wires used as phases, row by row; cable: one per row) placed
// by the task rows, with placeholder impedances. Sorts the segment's rows.
model::struct_SegmentResult PrepareSegmentResult(model::struct_varSegment_LC& segment,
                                                 std::int32_t position);

// Tab_SheetVL, Tab_SheetKL or Tab_SheetVLKL for Tab_El 0, 1, 2; else -1.
std::int32_t CurrentLineSheetIndex(const model::struct_Task& task);

// The details of the last line calculation while they still belong to the
// task (same name, sheet kind and index, fCalc set, the method setting
// unchanged and the results neither cleared, rebuilt nor replaced since,
// though a result edited in place keeps them); else
// empty. The first form asks about the program's current task.
TCalcDetails GetCurrentCalcDetails();
TCalcDetails GetCurrentCalcDetails(const model::struct_Task& task);
TCalcDetails GetCurrentCalcDetails(const model::struct_Task& task, const app::struct_varConfig& settings);

}  // namespace korv::calc
