#pragma once
// The copy buffers of the task grid and the block copy, paste and move of a
// sheet. One buffer serves the three line kinds, one the transformer sheets
// and one the reactor sheets; each lives for the whole run.
//
// Every paste and move here is all-or-nothing: it is carried out on a copy of
// the sheet's segments, and the sheet is replaced only when the whole
// operation succeeded, so a refusal or an exception half-way leaves the sheet
// exactly as it was.

#include <cstdint>
#include <vector>

#include "model/line_records.h"
#include "model/tat_records.h"

namespace korv::model {

template <class Row>
struct TCellCopy {
    std::int32_t ColOffset = 0;  // the cell's column minus FromCol
    std::int32_t RowOffset = 0;  // the cell's row number minus FromRow
    Row RowData{};
    bool operator==(const TCellCopy&) const = default;
};

template <class Row>
struct TCopyBuffer {
    std::int32_t Width = 0;   // columns of the copied rectangle
    std::int32_t Height = 0;  // rows of the copied rectangle
    std::vector<TCellCopy<Row>> Cells;
    std::int32_t FromCol = 0;
    std::int32_t ToCol = 0;
    std::int32_t FromRow = 0;
    std::int32_t ToRow = 0;
    bool HasSource = false;  // the source rectangle is known
    bool operator==(const TCopyBuffer&) const = default;
};

using TLineCopyBuffer = TCopyBuffer<struct_varLC>;
using TTATCopyBuffer = TCopyBuffer<struct_varTAT>;
using TReacCopyBuffer = TCopyBuffer<struct_varReac>;

// The program's three buffers, empty at start.
TLineCopyBuffer& LineCopyBuffer();
TTATCopyBuffer& TATCopyBuffer();
TReacCopyBuffer& ReacCopyBuffer();

// True when the buffer has no width, no height or no cell.
template <class Row>
bool CopyBufferEmpty(const TCopyBuffer<Row>& buffer) {
    return buffer.Width <= 0 || buffer.Height <= 0 || buffer.Cells.empty();
}

// Empties the buffer; the source rectangle keeps its bounds but is no longer
// marked as known.
template <class Row>
void ClearCopyBuffer(TCopyBuffer<Row>& buffer) {
    buffer.Width = 0;
    buffer.Height = 0;
    buffer.HasSource = false;
    buffer.Cells.clear();
}

// Fills the buffer with copies of the rows inside the rectangle (bounds in
// either order). Width and Height are the rectangle's even where it is empty.
void CopyCells(const struct_sheetLC& sheet, TLineCopyBuffer& buffer, std::int32_t c1, std::int32_t c2,
               std::int32_t r1, std::int32_t r2);
void CopyCells(const struct_sheetTATs& sheet, TTATCopyBuffer& buffer, std::int32_t c1, std::int32_t c2,
               std::int32_t r1, std::int32_t r2);
void CopyCells(const struct_sheetREACs& sheet, TReacCopyBuffer& buffer, std::int32_t c1, std::int32_t c2,
               std::int32_t r1, std::int32_t r2);

// Rows a paste with its top left cell at (column, row) would cover. The line
// form also refreshes the derived marks of the segments in the covered columns.
std::int32_t CountPasteTarget(struct_sheetLC& sheet, const TLineCopyBuffer& buffer, std::int32_t column,
                              std::int32_t row);
std::int32_t CountPasteTarget(const struct_sheetTATs& sheet, const TTATCopyBuffer& buffer, std::int32_t column,
                              std::int32_t row);
std::int32_t CountPasteTarget(const struct_sheetREACs& sheet, const TReacCopyBuffer& buffer, std::int32_t column,
                              std::int32_t row);

bool PasteTargetEmpty(struct_sheetLC& sheet, const TLineCopyBuffer& buffer, std::int32_t column, std::int32_t row);
bool PasteTargetEmpty(const struct_sheetTATs& sheet, const TTATCopyBuffer& buffer, std::int32_t column,
                      std::int32_t row);
bool PasteTargetEmpty(const struct_sheetREACs& sheet, const TReacCopyBuffer& buffer, std::int32_t column,
                      std::int32_t row);

// Checks a line paste for type conflicts without changing anything: the cells
// landing in one column must share one typeLC, an existing target segment
// must have the cells' TypeSegment and, without insertion, a row already at a
// target cell must have the cell's typeLC. On a conflict the first offending
// target cell is given back, else both are -1.
bool ValidatePaste(const struct_sheetLC& sheet, const TLineCopyBuffer& buffer, std::int32_t column,
                   std::int32_t row, bool insert, std::int32_t& conflict_col, std::int32_t& conflict_row);

// Pastes the buffer with its top left cell at (column, row); with insert the
// target rectangle is first freed by moving later columns right and later
// rows down. Target columns without a segment get a new segment "Segment"
// (line: of the first pasted row's typeLC). A line paste is refused (false,
// nothing changed) on a failed validation or when a cell's typeLC differs
// from its target segment's TypeSegment.
bool PasteCells(struct_sheetLC& sheet, const TLineCopyBuffer& buffer, std::int32_t column, std::int32_t row,
                bool insert, bool validate);
void PasteCells(struct_sheetTATs& sheet, const TTATCopyBuffer& buffer, std::int32_t column, std::int32_t row,
                bool insert);
void PasteCells(struct_sheetREACs& sheet, const TReacCopyBuffer& buffer, std::int32_t column, std::int32_t row,
                bool insert);

// Moves the copied cells: the recorded source rectangle is emptied, then the
// buffer is pasted, so the target may overlap the source. The line form
// validates (when asked) against the sheet as it stands before the move.
bool MoveCellsDeleteFirst(struct_sheetLC& sheet, const TLineCopyBuffer& buffer, std::int32_t column,
                          std::int32_t row, bool insert, bool validate);
void MoveCellsDeleteFirst(struct_sheetTATs& sheet, const TTATCopyBuffer& buffer, std::int32_t column,
                          std::int32_t row, bool insert);
void MoveCellsDeleteFirst(struct_sheetREACs& sheet, const TReacCopyBuffer& buffer, std::int32_t column,
                          std::int32_t row, bool insert);

// Moves the copied cells the other way round: pastes (line: validated), then
// empties the source rectangle where it lies after the paste (shifted by an
// insertion), sparing the cells just pasted.
bool MoveCellsPasteFirst(struct_sheetLC& sheet, const TLineCopyBuffer& buffer, std::int32_t column,
                         std::int32_t row, bool insert);
void MoveCellsPasteFirst(struct_sheetTATs& sheet, const TTATCopyBuffer& buffer, std::int32_t column,
                         std::int32_t row, bool insert);
void MoveCellsPasteFirst(struct_sheetREACs& sheet, const TReacCopyBuffer& buffer, std::int32_t column,
                         std::int32_t row, bool insert);

}  // namespace korv::model
