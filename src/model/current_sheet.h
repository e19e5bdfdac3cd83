#pragma once
// Access to the current sheet of a task: the forms, the task grid, the
// calculation and the exports read and write segments and rows through it.
// Every write clears TaskSaved; none touches fCalc or the results (the main
// window clears those after an edit). Nothing here throws: missing segments
// and rows come back blank.

#include <cstdint>

#include "model/task_records.h"

namespace korv::model {

// The sheet of the current kind when Tab_El is 0, 1 or 2; nullptr otherwise
// (or when the current index lies outside its list).
struct_sheetLC* CurrentLineSheet(struct_Task& task);
const struct_sheetLC* CurrentLineSheet(const struct_Task& task);
// TAT_Models[Tab_SheetTAT] and Reac_Models[Tab_SheetReac] whatever Tab_El
// holds; nullptr when the index lies outside the list.
struct_sheetTATs* CurrentTATSheet(struct_Task& task);
const struct_sheetTATs* CurrentTATSheet(const struct_Task& task);
struct_sheetREACs* CurrentReacSheet(struct_Task& task);
const struct_sheetREACs* CurrentReacSheet(const struct_Task& task);

// The segment at the column; a blank one (idCurrent -1, Col, t 20,
// TypeSegment 1 on a cable sheet, else 0) when there is none.
struct_varSegment_LC GetCurrentLCSegment(const struct_Task& task, std::int32_t col);
// The segment at the column; a blank one with Col and idCurrent 1 (not -1)
// and no rows when there is none.
struct_varSegment_TAT GetCurrentTATSegment(const struct_Task& task, std::int32_t col);
struct_varSegment_Reac GetCurrentReacSegment(const struct_Task& task, std::int32_t col);

void PutCurrentLCSegment(struct_Task& task, std::int32_t col, const struct_varSegment_LC& segment);
void PutCurrentTATSegment(struct_Task& task, std::int32_t col, const struct_varSegment_TAT& segment);
void PutCurrentReacSegment(struct_Task& task, std::int32_t col,
                           const struct_varSegment_Reac& segment);

// The row, typeLC set to its segment's TypeSegment; blank rows carry the
// default earth data.
struct_varLC GetCurrentLCRow(const struct_Task& task, std::int32_t col, std::int32_t row_number);
struct_varTAT GetCurrentTATRow(const struct_Task& task, std::int32_t col, std::int32_t row_number);
struct_varReac GetCurrentReacRow(const struct_Task& task, std::int32_t col, std::int32_t row_number);

void PutCurrentLCRow(struct_Task& task, std::int32_t col, std::int32_t row_number,
                     const struct_varLC& row);
void PutCurrentTATRow(struct_Task& task, std::int32_t col, std::int32_t row_number,
                      const struct_varTAT& row);
void PutCurrentReacRow(struct_Task& task, std::int32_t col, std::int32_t row_number,
                       const struct_varReac& row);

// The largest segment column (Col) of the current sheet of the current kind;
// -1 when that sheet has no segments; 0 when the kind is none of the five or
// the sheet index lies outside its list.
std::int32_t CurrentSheetMaxColumn(const struct_Task& task);

// Summed length in km of the segments of the current line sheet that hold a
// row with that number (the loader has refused unknown length units).
double SumRowOverSegments(const struct_Task& task, std::int32_t row_number);

}  // namespace korv::model
