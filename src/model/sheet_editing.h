#pragma once
// Structural editing of the current sheet of a task: block copy, paste and
// move, deleting and inserting cells, rows and columns, counting data cells,
// and the grid size kept in the sheet. The sheet is picked by Tab_El and the
// kind's current index; transformer and reactor sheets keep their one segment
// in column 2. Editing clears the task's saved mark and never touches fCalc or
// the results (the main window clears those after an edit).

#include <cstdint>

#include "model/copy_buffer.h"
#include "model/task_records.h"

namespace korv::model {

// Why a paste was refused.
enum class TPasteRefusal {
    None,
    // A copied row's typeLC differs from its target segment's TypeSegment, or
    // the cells of one target column differ in typeLC.
    SegmentTypeConflict,
    // An overhead-line sheet takes only overhead rows, a cable-line sheet
    // only cable rows.
    RowKindOfOtherSheet,
};

// The language key (section TEXT) of the refusal's text, empty for None.
const char* PasteRefusalKey(TPasteRefusal refusal);

// The outcome of a block move.
enum class TBlockMoveResult {
    Moved,
    // Not moved: the target holds data that are not part of the block.
    WouldOverwrite,
    // Not moved: refused (calculated task, bad bounds, unchanged place) or
    // the move failed (type conflict).
    Failed,
};

bool CurrentSheetCopyBufferEmpty(const struct_Task& task);
void ClearCurrentCopyBuffer(const struct_Task& task);
void CopyCurrentSheetBlock(const struct_Task& task, std::int32_t c1, std::int32_t c2, std::int32_t r1,
                           std::int32_t r2);
bool CurrentSheetPasteTargetEmpty(struct_Task& task, std::int32_t column, std::int32_t row);

// Pastes the copy buffer of the current kind with its top left cell at
// (column, row); all or nothing. On overhead-line and cable-line sheets the
// type pre-check is not run, but every copied row must be of the sheet's own
// kind. Clears the saved mark also when the paste is refused.
bool PasteIntoCurrentSheet(struct_Task& task, std::int32_t column, std::int32_t row, bool insert, bool validate,
                           TPasteRefusal* refusal = nullptr);

std::int32_t CurrentSheetCellCount(const struct_Task& task, std::int32_t c1, std::int32_t c2, std::int32_t r1,
                                   std::int32_t r2);
void DeleteCurrentSheetCells(struct_Task& task, std::int32_t c1, std::int32_t c2, std::int32_t r1,
                             std::int32_t r2);
void DeleteCurrentSheetRow(struct_Task& task, std::int32_t row);
void DeleteCurrentSheetColumn(struct_Task& task, std::int32_t column);
void InsertCurrentSheetRowAbove(struct_Task& task, std::int32_t row);
void InsertCurrentSheetRowBelow(struct_Task& task, std::int32_t row);
void InsertCurrentSheetColumnLeft(struct_Task& task, std::int32_t column);
void InsertCurrentSheetColumnRight(struct_Task& task, std::int32_t column);

// Moves the block of columns c1..c2 and rows r1..r2 so that its top left
// cell lands at (to_column, to_row). The target may overlap the block. Without
// overwrite the move is refused with WouldOverwrite when the target holds
// data outside the block. The three copy buffers are left as they were.
TBlockMoveResult MoveCurrentSheetBlock(struct_Task& task, std::int32_t c1, std::int32_t c2, std::int32_t r1,
                                       std::int32_t r2, std::int32_t to_column, std::int32_t to_row,
                                       bool overwrite);

// The move step: empties the source rectangle recorded in the current kind's
// buffer and pastes the buffer at (column, row), on a copy of the sheet that
// replaces it only on success.
bool PasteIntoCurrentSheetAt(struct_Task& task, std::int32_t column, std::int32_t row, bool validate);

std::int32_t UpdateCurrentSheetRowCount(struct_Task& task);
std::int32_t UpdateCurrentSheetColCount(struct_Task& task);
std::int32_t CurrentSheetLastColumn(struct_Task& task);
std::int32_t GetCurrentSheetRowHeight(const struct_Task& task);
void SetCurrentSheetRowHeight(struct_Task& task, std::int32_t height);
std::int32_t GetCurrentSheetColWidth(const struct_Task& task);
void SetCurrentSheetColWidth(struct_Task& task, std::int32_t width);

}  // namespace korv::model
