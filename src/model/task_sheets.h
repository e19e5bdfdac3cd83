#pragma once
// The sheets of a task: a new task, adding, copying, renaming, moving and
// deleting sheets, and clearing the task's content and results. Every sheet
// list keeps at least one sheet once the task is initialised and every
// current index stays inside its list.

#include <cstdint>
#include <string>

#include "model/task_records.h"

namespace korv::model {

// Makes the task new: one empty sheet of each kind, each titled
// default_sheet_name + " 1", kind 0 current, saved mark set.
void InitializeTask(struct_Task& task, const std::string& task_name, const std::string& default_sheet_name);

// Discards every sheet of every kind and the results.
void ClearTaskContent(struct_Task& task);
void ClearTaskResults(struct_Task& task);

// Append an empty sheet titled name + " " + its number and make it the kind's
// current sheet.
void AddVLSheet(struct_Task& task, const std::string& name);
void AddKLSheet(struct_Task& task, const std::string& name);
void AddVLKLSheet(struct_Task& task, const std::string& name);
void AddTATSheet(struct_Task& task, const std::string& name);
void AddReacSheet(struct_Task& task, const std::string& name);
void AddSheetOfCurrentKind(struct_Task& task);

// Append a copy of the sheet at the index and make it current; nothing for an
// index outside the list.
void CopyVLSheet(struct_Task& task, std::int32_t index);
void CopyKLSheet(struct_Task& task, std::int32_t index);
void CopyVLKLSheet(struct_Task& task, std::int32_t index);
void CopyTATSheet(struct_Task& task, std::int32_t index);
void CopyReacSheet(struct_Task& task, std::int32_t index);
void CopyCurrentSheet(struct_Task& task);

// Delete the sheet at the index (nothing outside the list); the last sheet of
// a kind is replaced by a fresh one; the kind's current index goes down one,
// not below 0.
void DeleteVLSheet(struct_Task& task, std::int32_t index);
void DeleteKLSheet(struct_Task& task, std::int32_t index);
void DeleteVLKLSheet(struct_Task& task, std::int32_t index);
void DeleteTATSheet(struct_Task& task, std::int32_t index);
void DeleteReacSheet(struct_Task& task, std::int32_t index);
void DeleteCurrentSheet(struct_Task& task, std::int32_t index);

// Titles the current sheet; a name of nothing but spaces and control
// characters gives the default sheet name. The name is stored untrimmed.
void SetCurrentSheetName(struct_Task& task, const std::string& name);

// Moves a sheet of the current kind from one place to another and makes it
// current; nothing for equal or out-of-range places.
void MoveSheet(struct_Task& task, std::int32_t from, std::int32_t to);

}  // namespace korv::model
