#pragma once
// Transformer and reactor rows calculated from their own nameplate and
// study data as their data forms' Calculate does, for rows that never went
// through the form (a task written elsewhere, imported, pasted, or saved
// without calculating): the sheet calculation would otherwise give them
// zero impedance.

#include <string>

#include "model/task_records.h"
#include "settings/settings.h"

namespace korv::calc {

// The transformer form's Calculate without the form: empty calculation
// voltages take the rated ones, empty phase B and C test data of a bank of
// single-phase units take phase A's, then the scheme calculation. True with
// the calculated row stored back; false with the reason, the row unchanged.
bool CalcEquipmentRow(model::struct_varTAT& row, std::string& message, const app::struct_varConfig& settings);
bool CalcEquipmentRow(model::struct_varTAT& row, std::string& message);
// The reactor form's Calculate (CalcReactorTask).
bool CalcEquipmentRow(model::struct_varReac& row, std::string& message, const app::struct_varConfig& settings);
bool CalcEquipmentRow(model::struct_varReac& row, std::string& message);

// Before the sheet calculation of a transformer or reactor sheet: every
// row of the segment the calculation reads that RowNotCalculated calls not
// calculated is calculated and replaces the row; the task's saved mark is
// then cleared. Rows calculated before are left as they are. Returns true
// when a row was replaced. A row that cannot be calculated raises an
// invalid-operation error naming the sheet and the row, with the task
// unchanged. Line sheets are left alone.
bool CalcUncalculatedEquipmentRows(model::struct_Task& task, const app::struct_varConfig& settings);
bool CalcUncalculatedEquipmentRows(model::struct_Task& task);

}  // namespace korv::calc
