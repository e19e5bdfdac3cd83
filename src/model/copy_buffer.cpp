/*
 * Copies a rectangle of grid cells into a buffer and pastes or moves it elsewhere, for line,
 * transformer and reactor sheets. A cell is a row of a segment, found by the segment's column
 * number and its own row number, and the buffer keeps it with its offset from the rectangle's top
 * left corner. The public overloads pass to shared templates, in which kLineSheet switches on what
 * line sheets need besides: column shifts, type checks and a refresh of changed segments. Pastes
 * and moves first test that the targets fit the number range, then edit a copy of the sheet that
 * replaces the original only on success.
 */
#include "model/copy_buffer.h"

#include <algorithm>
#include <limits>
#include <set>
#include <type_traits>
#include <utility>

#include "model/sheet_store.h"

namespace korv::model {

// One buffer for the whole process, created at the first call. The functions below take their
// buffer as an argument and do not reach for this one themselves.
TLineCopyBuffer& LineCopyBuffer() {
    static TLineCopyBuffer buffer;
    return buffer;
}

TTATCopyBuffer& TATCopyBuffer() {
    static TTATCopyBuffer buffer;
    return buffer;
}

TReacCopyBuffer& ReacCopyBuffer() {
    static TReacCopyBuffer buffer;
    return buffer;
}

namespace {

// Held in 64 bits so that -kMaxInt32 - 1, the lower end of the range, is also computed there.
constexpr std::int64_t kMaxInt32 = std::numeric_limits<std::int32_t>::max();

// Const is stripped because the counting template is also instantiated with const sheets.
template <class Sheet>
constexpr bool kLineSheet = std::is_same_v<std::remove_const_t<Sheet>, struct_sheetLC>;

// A closed range of grid columns or row numbers, kept in 64 bits so that
// bounds near the ends of the 32-bit range cannot overflow.
struct Span {
    std::int64_t lo;
    std::int64_t hi;
    bool Has(std::int64_t v) const { return v >= lo && v <= hi; }
};

// Takes the bounds in either order and includes both: 7 and 3 give 3..7.
Span Between(std::int32_t a, std::int32_t b) { return {std::min(a, b), std::max(a, b)}; }

// First 5 and count 3 give 5..7; a count of 0 puts hi below lo, so the span holds nothing.
Span FromSize(std::int32_t first, std::int32_t count) {
    return {first, static_cast<std::int64_t>(first) + count - 1};
}

// A rectangle over the full 32-bit range is 2^32 wide; its size is cut to 2147483647 instead of
// wrapping.
std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -kMaxInt32 - 1, kMaxInt32));
}

// These overloads give the three sort functions one name, so the templates can call it for any
// segment type.
void SortRowsOf(struct_varSegment_LC& segment) { SortLCRows(segment); }
void SortRowsOf(struct_varSegment_TAT& segment) { SortTATRows(segment); }
void SortRowsOf(struct_varSegment_Reac& segment) { SortReacRows(segment); }

// Returns the index of the first segment with this column number, or -1. The index holds only
// until segments are added, removed or sorted.
template <class Sheet>
int FindColumn(const Sheet& sheet, std::int64_t column) {
    for (std::size_t i = 0; i < sheet.Segments.size(); ++i)
        if (sheet.Segments[i].General.Col == column) return static_cast<int>(i);
    return -1;
}

template <class Segment>
int FindRowNumber(const Segment& segment, std::int64_t row) {
    for (std::size_t i = 0; i < segment.Lines.size(); ++i)
        if (segment.Lines[i].Row == row) return static_cast<int>(i);
    return -1;
}

template <class Sheet, class Buffer>
void CopyCellsImpl(const Sheet& sheet, Buffer& buffer, std::int32_t c1, std::int32_t c2, std::int32_t r1,
                   std::int32_t r2) {
    buffer.FromCol = std::min(c1, c2);
    buffer.ToCol = std::max(c1, c2);
    buffer.FromRow = std::min(r1, r2);
    buffer.ToRow = std::max(r1, r2);
    ClearCopyBuffer(buffer);
    const Span cols = Between(c1, c2);
    const Span rows = Between(r1, r2);
    // The size is that of the marked rectangle, not of the occupied cells. A rectangle without
    // rows still has a width and height, so inserting it opens a gap.
    buffer.Width = Clamp32(cols.hi - cols.lo + 1);
    buffer.Height = Clamp32(rows.hi - rows.lo + 1);
    buffer.HasSource = true;
    for (const auto& segment : sheet.Segments) {
        if (!cols.Has(segment.General.Col)) continue;
        for (const auto& row : segment.Lines) {
            if (!rows.Has(row.Row)) continue;
            // Empty places get no entry. For a copy of columns 3..5 and rows 10..12, a row at
            // column 4, row 12 is kept with offsets 1 and 2.
            auto& cell = buffer.Cells.emplace_back();
            cell.ColOffset = Clamp32(static_cast<std::int64_t>(segment.General.Col) - cols.lo);
            cell.RowOffset = Clamp32(static_cast<std::int64_t>(row.Row) - rows.lo);
            cell.RowData = row;
        }
    }
}

// Counts existing rows anywhere in the target rectangle, including places where the block itself
// has a gap and would overwrite nothing.
template <class Sheet, class Buffer>
std::int32_t CountPasteTargetImpl(Sheet& sheet, const Buffer& buffer, std::int32_t column, std::int32_t row) {
    if (buffer.Width <= 0 || buffer.Height <= 0) return 0;
    const Span cols = FromSize(column, buffer.Width);
    const Span rows = FromSize(row, buffer.Height);
    std::int32_t count = 0;
    for (auto& segment : sheet.Segments) {
        if (!cols.Has(segment.General.Col)) continue;
        // Done before the rows are counted, and the reason why a line sheet cannot be passed as
        // const.
        if constexpr (kLineSheet<Sheet>) RefreshLineSegment(segment);
        for (const auto& r : segment.Lines)
            if (rows.Has(r.Row)) ++count;
    }
    return count;
}

// The place a cell lands at; false when it lies beyond the grid's number range.
template <class Cell>
bool TargetOf(const Cell& cell, std::int32_t column, std::int32_t row, std::int32_t& target_col,
              std::int32_t& target_row) {
    const std::int64_t c = static_cast<std::int64_t>(column) + cell.ColOffset;
    const std::int64_t r = static_cast<std::int64_t>(row) + cell.RowOffset;
    // The sums are made in 64 bits: column 2147483647 with offset 1 gives 2147483648 and is
    // refused. The output arguments are then left as they were.
    if (c > kMaxInt32 || r > kMaxInt32 || c < -kMaxInt32 - 1 || r < -kMaxInt32 - 1) return false;
    target_col = static_cast<std::int32_t>(c);
    target_row = static_cast<std::int32_t>(r);
    return true;
}

// Tests the stored cells, not the corners of the rectangle. The loops below that ignore the result
// of TargetOf depend on a check like this having passed.
template <class Buffer>
bool TargetsInRange(const Buffer& buffer, std::int32_t column, std::int32_t row) {
    std::int32_t c = 0;
    std::int32_t r = 0;
    for (const auto& cell : buffer.Cells)
        if (!TargetOf(cell, column, row, c, r)) return false;
    return true;
}

// The paste proper, on the sheet it is given (the callers hand it a copy).
// False when a line cell meets a segment of another type.
template <class Sheet, class Buffer>
bool PasteInto(Sheet& sheet, const Buffer& buffer, std::int32_t column, std::int32_t row, bool insert) {
    if (insert) {
        // A transformer or reactor sheet keeps its one segment in column 2,
        // so an insertion there opens rows only; moving the segment to
        // another column would make the task unreadable.
        if constexpr (kLineSheet<Sheet>) ShiftColumns(sheet, column, buffer.Width);
        // Rows are opened before any cell is written; shifting afterwards could move the pasted
        // cells as well.
        ShiftRows(sheet, row, buffer.Height);
    }
    for (const auto& cell : buffer.Cells) {
        std::int32_t target_col = 0;
        std::int32_t target_row = 0;
        TargetOf(cell, column, row, target_col, target_row);
        // Must be asked before EnsureSegment, after which the column is found in any case and a
        // new segment could not be told from an old one.
        const bool existed = FindColumn(sheet, target_col) >= 0;
        auto& segment = sheet.Segments[EnsureSegment(sheet, target_col)];
        if constexpr (kLineSheet<Sheet>) {
            // A new segment takes the type of the first cell that lands in it; later cells of the
            // same column must agree. Returning false halfway is harmless to the caller's sheet,
            // because OnCopy drops the copy.
            if (!existed) segment.General.TypeSegment = cell.RowData.typeLC;
            if (segment.General.TypeSegment != cell.RowData.typeLC) return false;
        }
        auto copy = cell.RowData;
        // Only the copy gets the new row number, so the buffer can be pasted again elsewhere.
        copy.Row = target_row;
        // A row already at the target is replaced, which keeps row numbers unique within the
        // segment.
        const int at = FindRowNumber(segment, target_row);
        if (at >= 0)
            segment.Lines[at] = std::move(copy);
        else
            segment.Lines.push_back(std::move(copy));
        SortRowsOf(segment);
        if constexpr (kLineSheet<Sheet>) RefreshLineSegment(segment);
    }
    SortSegments(sheet);
    return true;
}

// Line pre-check: a cell onto an existing segment of another type.
bool SegmentTypesMatch(const struct_sheetLC& sheet, const TLineCopyBuffer& buffer, std::int32_t column,
                       std::int32_t row) {
    // Looks at the sheet as it stands before PasteInto shifts anything, for an insertion too.
    // Columns without a segment pass here; PasteInto settles their type.
    for (const auto& cell : buffer.Cells) {
        std::int32_t target_col = 0;
        std::int32_t target_row = 0;
        TargetOf(cell, column, row, target_col, target_row);
        const int at = FindColumn(sheet, target_col);
        if (at >= 0 && sheet.Segments[at].General.TypeSegment != cell.RowData.typeLC) return false;
    }
    return true;
}

// Runs an edit on a copy of the sheet and keeps the copy only when the edit
// reports success; an exception leaves the sheet untouched as well.
template <class Sheet, class Edit>
bool OnCopy(Sheet& sheet, Edit&& edit) {
    // The edit must work on the copy it is handed and not on the captured sheet. After success the
    // sheet's content is replaced as a whole, so references a caller holds to its segments or rows
    // must not be used any more.
    Sheet work = sheet;
    if (!edit(work)) return false;
    sheet = std::move(work);
    return true;
}

template <class Sheet, class Buffer>
bool PasteCellsImpl(Sheet& sheet, const Buffer& buffer, std::int32_t column, std::int32_t row, bool insert) {
    // A buffer without size counts as success and changes nothing, even with insert set. The
    // checks that follow come before the copy, so a refused paste does not pay for copying the
    // sheet.
    if (buffer.Width <= 0 || buffer.Height <= 0) return true;
    if (!TargetsInRange(buffer, column, row)) return false;
    if constexpr (kLineSheet<Sheet>)
        if (!SegmentTypesMatch(sheet, buffer, column, row)) return false;
    return OnCopy(sheet, [&](Sheet& work) { return PasteInto(work, buffer, column, row, insert); });
}

// Removes the rows of a rectangle, sparing those at the given places, and
// restores the order of the touched segments.
template <class Sheet>
void DeleteCellsSparing(Sheet& sheet, Span cols, Span rows,
                        const std::set<std::pair<std::int32_t, std::int32_t>>& keep) {
    // Works by column and row number, not by index, since a paste may have reordered segments
    // before. Only rows are erased here; a segment that loses all of them is not removed by this
    // loop.
    for (auto& segment : sheet.Segments) {
        if (!cols.Has(segment.General.Col)) continue;
        const std::int32_t col = segment.General.Col;
        auto& lines = segment.Lines;
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [&](const auto& r) { return rows.Has(r.Row) && !keep.contains({col, r.Row}); }),
                    lines.end());
        SortRowsOf(segment);
        if constexpr (kLineSheet<Sheet>) RefreshLineSegment(segment);
    }
    SortSegments(sheet);
}

// The rows come from the buffer, so the source can be deleted before the paste even where source
// and target overlap. If a later step fails, the deletion is lost with the copy and the sheet
// keeps its source.
template <class Sheet, class Buffer>
bool MoveDeleteFirstImpl(Sheet& sheet, const Buffer& buffer, std::int32_t column, std::int32_t row, bool insert) {
    if (buffer.Width > 0 && buffer.Height > 0 && !TargetsInRange(buffer, column, row)) return false;
    return OnCopy(sheet, [&](Sheet& work) {
        if (buffer.HasSource) DeleteCells(work, buffer.FromCol, buffer.ToCol, buffer.FromRow, buffer.ToRow);
        if (buffer.Width <= 0 || buffer.Height <= 0) return true;
        if constexpr (kLineSheet<Sheet>)
            if (!SegmentTypesMatch(work, buffer, column, row)) return false;
        return PasteInto(work, buffer, column, row, insert);
    });
}

template <class Sheet, class Buffer>
bool MovePasteFirstImpl(Sheet& sheet, const Buffer& buffer, std::int32_t column, std::int32_t row, bool insert) {
    // Without a size nothing is pasted, but the source recorded in the buffer is still deleted.
    const bool has_size = buffer.Width > 0 && buffer.Height > 0;
    if (has_size && !TargetsInRange(buffer, column, row)) return false;
    if constexpr (kLineSheet<Sheet>)
        if (has_size && !SegmentTypesMatch(sheet, buffer, column, row)) return false;
    return OnCopy(sheet, [&](Sheet& work) {
        if (has_size && !PasteInto(work, buffer, column, row, insert)) return false;
        Span cols = Between(buffer.FromCol, buffer.ToCol);
        Span rows = Between(buffer.FromRow, buffer.ToRow);
        // An insertion at or before the source pushes it along, so the deletion has to follow. A
        // source in columns 3..4 with Width 2, inserted at column 2, is looked for in columns
        // 5..6. Other sheets skip this because PasteInto shifts no columns there.
        if (kLineSheet<Sheet> && insert && column <= buffer.ToCol)
            cols = {cols.lo + buffer.Width, cols.hi + buffer.Width};
        // The same for rows, on every kind of sheet: source rows 10..12 with Height 3, inserted at
        // row 8, are deleted at 13..15.
        if (insert && row <= buffer.ToRow) rows = {rows.lo + buffer.Height, rows.hi + buffer.Height};
        // The cells just pasted stay, also where the target overlaps the
        // source; deleting them would lose the moved data. Only those: a
        // source row that lies in the target rectangle where the block has
        // a gap has moved away like the rest and must not stay behind twice.
        std::set<std::pair<std::int32_t, std::int32_t>> pasted;
        // Example without insert: rows 1 and 3 of a column, with a gap at 2, move to row 2 and
        // land at 2 and 4. Rows 1 and 3 are deleted, although 3 lies inside the target rectangle;
        // 2 and 4 stay.
        if (has_size)
            for (const auto& cell : buffer.Cells) {
                std::int32_t target_col = 0;
                std::int32_t target_row = 0;
                TargetOf(cell, column, row, target_col, target_row);
                pasted.insert({target_col, target_row});
            }
        DeleteCellsSparing(work, cols, rows, pasted);
        return true;
    });
}

}  // namespace

void CopyCells(const struct_sheetLC& sheet, TLineCopyBuffer& buffer, std::int32_t c1, std::int32_t c2,
               std::int32_t r1, std::int32_t r2) {
    CopyCellsImpl(sheet, buffer, c1, c2, r1, r2);
}
void CopyCells(const struct_sheetTATs& sheet, TTATCopyBuffer& buffer, std::int32_t c1, std::int32_t c2,
               std::int32_t r1, std::int32_t r2) {
    CopyCellsImpl(sheet, buffer, c1, c2, r1, r2);
}
void CopyCells(const struct_sheetREACs& sheet, TReacCopyBuffer& buffer, std::int32_t c1, std::int32_t c2,
               std::int32_t r1, std::int32_t r2) {
    CopyCellsImpl(sheet, buffer, c1, c2, r1, r2);
}

std::int32_t CountPasteTarget(struct_sheetLC& sheet, const TLineCopyBuffer& buffer, std::int32_t column,
                              std::int32_t row) {
    return CountPasteTargetImpl(sheet, buffer, column, row);
}
std::int32_t CountPasteTarget(const struct_sheetTATs& sheet, const TTATCopyBuffer& buffer, std::int32_t column,
                              std::int32_t row) {
    return CountPasteTargetImpl(sheet, buffer, column, row);
}
std::int32_t CountPasteTarget(const struct_sheetREACs& sheet, const TReacCopyBuffer& buffer, std::int32_t column,
                              std::int32_t row) {
    return CountPasteTargetImpl(sheet, buffer, column, row);
}

// An empty buffer counts no rows and so reports an empty target.
bool PasteTargetEmpty(struct_sheetLC& sheet, const TLineCopyBuffer& buffer, std::int32_t column, std::int32_t row) {
    return CountPasteTarget(sheet, buffer, column, row) == 0;
}
bool PasteTargetEmpty(const struct_sheetTATs& sheet, const TTATCopyBuffer& buffer, std::int32_t column,
                      std::int32_t row) {
    return CountPasteTarget(sheet, buffer, column, row) == 0;
}
bool PasteTargetEmpty(const struct_sheetREACs& sheet, const TReacCopyBuffer& buffer, std::int32_t column,
                      std::int32_t row) {
    return CountPasteTarget(sheet, buffer, column, row) == 0;
}

// On success both conflict values are -1. Otherwise they name the first conflict found, and
// clashes inside the block are looked for before clashes with the sheet.
bool ValidatePaste(const struct_sheetLC& sheet, const TLineCopyBuffer& buffer, std::int32_t column,
                   std::int32_t row, bool insert, std::int32_t& conflict_col, std::int32_t& conflict_row) {
    conflict_col = -1;
    conflict_row = -1;
    if (buffer.Width <= 0 || buffer.Height <= 0) return true;
    const auto& cells = buffer.Cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::int32_t c = 0;
        std::int32_t r = 0;
        if (!TargetOf(cells[i], column, row, c, r)) {
            // The real target does not fit 32 bits, so the place of the paste itself is reported.
            conflict_col = column;
            conflict_row = row;
            return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            // Cells with the same column offset land in one segment, which has a single type, so a
            // block mixing types in a column cannot be pasted. Each cell is compared with all
            // before it, so the work grows with the square of the cell count.
            if (cells[j].ColOffset == cells[i].ColOffset && cells[j].RowData.typeLC != cells[i].RowData.typeLC) {
                conflict_col = c;
                conflict_row = r;
                return false;
            }
        }
    }
    for (const auto& cell : cells) {
        std::int32_t c = 0;
        std::int32_t r = 0;
        TargetOf(cell, column, row, c, r);
        const int at = FindColumn(sheet, c);
        if (at < 0) continue;
        const auto& segment = sheet.Segments[at];
        bool conflict = segment.General.TypeSegment != cell.RowData.typeLC;
        // Without insert, a row about to be replaced must also match in its own type. An insertion
        // skips this, as it shifts rows before writing.
        if (!conflict && !insert) {
            const int existing = FindRowNumber(segment, r);
            conflict = existing >= 0 && segment.Lines[existing].typeLC != cell.RowData.typeLC;
        }
        if (conflict) {
            conflict_col = c;
            conflict_row = r;
            return false;
        }
    }
    return true;
}

bool PasteCells(struct_sheetLC& sheet, const TLineCopyBuffer& buffer, std::int32_t column, std::int32_t row,
                bool insert, bool validate) {
    std::int32_t conflict_col = 0;
    std::int32_t conflict_row = 0;
    // With validate off, PasteCellsImpl still refuses targets out of range and wrong segment
    // types; what falls away is the comparison with the type of the replaced row. The place of a
    // conflict is not passed on: call ValidatePaste directly to get it.
    if (validate && !ValidatePaste(sheet, buffer, column, row, insert, conflict_col, conflict_row)) return false;
    return PasteCellsImpl(sheet, buffer, column, row, insert);
}
// Gives no result: a block that would leave the number range leaves the sheet unchanged.
void PasteCells(struct_sheetTATs& sheet, const TTATCopyBuffer& buffer, std::int32_t column, std::int32_t row,
                bool insert) {
    PasteCellsImpl(sheet, buffer, column, row, insert);
}
void PasteCells(struct_sheetREACs& sheet, const TReacCopyBuffer& buffer, std::int32_t column, std::int32_t row,
                bool insert) {
    PasteCellsImpl(sheet, buffer, column, row, insert);
}

bool MoveCellsDeleteFirst(struct_sheetLC& sheet, const TLineCopyBuffer& buffer, std::int32_t column,
                          std::int32_t row, bool insert, bool validate) {
    std::int32_t conflict_col = 0;
    std::int32_t conflict_row = 0;
    // This check sees the source still in place, so its rows can cause a conflict that the test
    // after the deletion would not find. Passing validate as false leaves the decision to that
    // later test.
    if (validate && !ValidatePaste(sheet, buffer, column, row, insert, conflict_col, conflict_row)) return false;
    return MoveDeleteFirstImpl(sheet, buffer, column, row, insert);
}
void MoveCellsDeleteFirst(struct_sheetTATs& sheet, const TTATCopyBuffer& buffer, std::int32_t column,
                          std::int32_t row, bool insert) {
    MoveDeleteFirstImpl(sheet, buffer, column, row, insert);
}
void MoveCellsDeleteFirst(struct_sheetREACs& sheet, const TReacCopyBuffer& buffer, std::int32_t column,
                          std::int32_t row, bool insert) {
    MoveDeleteFirstImpl(sheet, buffer, column, row, insert);
}

bool MoveCellsPasteFirst(struct_sheetLC& sheet, const TLineCopyBuffer& buffer, std::int32_t column,
                         std::int32_t row, bool insert) {
    std::int32_t conflict_col = 0;
    std::int32_t conflict_row = 0;
    // This order has no switch for the check: the source is still present while pasting, so the
    // target is compared with the full sheet.
    if (!ValidatePaste(sheet, buffer, column, row, insert, conflict_col, conflict_row)) return false;
    // Without a recorded source there is nothing to delete, and the move becomes a plain paste.
    if (!buffer.HasSource) return PasteCellsImpl(sheet, buffer, column, row, insert);
    return MovePasteFirstImpl(sheet, buffer, column, row, insert);
}
void MoveCellsPasteFirst(struct_sheetTATs& sheet, const TTATCopyBuffer& buffer, std::int32_t column,
                         std::int32_t row, bool insert) {
    // The same fallback as for line sheets; it also keeps the source bounds in the buffer from
    // being read when none were recorded.
    if (!buffer.HasSource) return PasteCells(sheet, buffer, column, row, insert);
    MovePasteFirstImpl(sheet, buffer, column, row, insert);
}
void MoveCellsPasteFirst(struct_sheetREACs& sheet, const TReacCopyBuffer& buffer, std::int32_t column,
                         std::int32_t row, bool insert) {
    if (!buffer.HasSource) return PasteCells(sheet, buffer, column, row, insert);
    MovePasteFirstImpl(sheet, buffer, column, row, insert);
}

}  // namespace korv::model
