/*
 * Applies edits to the sheet a task currently shows, whichever of the three sheet types it is.
 * OnCurrentSheet reads Tab_El, pairs the sheet with its kind's copy buffer and hands both to a
 * lambda, so most functions here are one store or buffer operation plus a start value that is
 * returned when no sheet is found. The copy buffers are shared state: a copy fills one, and later
 * pastes or move steps read it. A block move borrows them, works on a copy of the sheet and puts
 * it in place only on success. Structural edits end by clearing TaskSaved; changes of grid size
 * leave it alone.
 */
#include "model/sheet_editing.h"

#include <algorithm>
#include <limits>
#include <type_traits>
#include <utility>

#include "model/current_sheet.h"
#include "model/sheet_store.h"

namespace korv::model {

namespace {

// True for the line sheet type, const or not. It does not strip references, so lambdas that take
// auto& must pass the type through remove_reference_t first; otherwise the test is false even for
// a line sheet.
template <class Sheet>
constexpr bool kLineSheet = std::is_same_v<std::remove_const_t<Sheet>, struct_sheetLC>;

// Calls f(sheet, buffer) for the current sheet of the task and its kind's
// copy buffer; false when the kind is unknown or its index lies outside its
// list (then f is not called).
template <class TaskT, class F>
bool OnCurrentSheet(TaskT& task, F&& f) {
    // Kinds 0 to 2 share one sheet type and one buffer, so f is compiled for three sheet and
    // buffer pairs. A lambda passed here must be valid for each pair, which is why type-specific
    // calls sit inside if constexpr.
    switch (task.General.Tab_El) {
        case 0:
        case 1:
        case 2:
            if (auto* sheet = CurrentLineSheet(task)) {
                f(*sheet, LineCopyBuffer());
                return true;
            }
            return false;
        case 3:
            if (auto* sheet = CurrentTATSheet(task)) {
                f(*sheet, TATCopyBuffer());
                return true;
            }
            return false;
        case 4:
            if (auto* sheet = CurrentReacSheet(task)) {
                f(*sheet, ReacCopyBuffer());
                return true;
            }
            return false;
        default: return false;
    }
}

// Overhead-line (0) and cable-line (1) sheets hold rows of their own kind
// only; a mixed sheet (2) takes both.
bool RowsFitSheetKind(const struct_Task& task, const TLineCopyBuffer& buffer) {
    const std::int32_t kind = task.General.Tab_El;
    // Returning early for a kind other than 0 or 1 skips the row check. An empty buffer also fits,
    // because all_of is true for an empty range.
    if (kind != 0 && kind != 1) return true;
    return std::all_of(buffer.Cells.begin(), buffer.Cells.end(),
                       [kind](const auto& cell) { return cell.RowData.typeLC == kind; });
}

void MarkChanged(struct_Task& task) { task.General.TaskSaved = false; }

// The move step on the given sheet: empties the buffer's source rectangle and
// pastes the buffer at (column, row); all or nothing.
template <class Sheet, class Buffer>
bool MoveStep(const struct_Task& task, Sheet& sheet, const Buffer& buffer, std::int32_t column, std::int32_t row,
              bool validate) {
    // An empty buffer ends the step before the source rectangle is touched, so moving a block
    // without data counts as a failure and deletes nothing.
    if (CopyBufferEmpty(buffer)) return false;
    if constexpr (kLineSheet<Sheet>) {
        // The kind check must come first: && then skips the move, and a row of the wrong kind
        // leaves the sheet unchanged. The transformer and reactor overload gives no verdict, so
        // that branch reports true.
        return RowsFitSheetKind(task, buffer) && MoveCellsDeleteFirst(sheet, buffer, column, row, false, validate);
    } else {
        MoveCellsDeleteFirst(sheet, buffer, column, row, false);
        return true;
    }
}

// Puts the three copy buffers back as they were when it was made, also when
// the move ends in an exception.
class CopyBuffersKept {
public:
    CopyBuffersKept() : line_(LineCopyBuffer()), tat_(TATCopyBuffer()), reac_(ReacCopyBuffer()) {}
    // Runs on every way out of the owner's scope, early returns included. The saved buffers are
    // moved back, as this object is done with them, and whatever the move put into the buffers is
    // dropped.
    ~CopyBuffersKept() {
        LineCopyBuffer() = std::move(line_);
        TATCopyBuffer() = std::move(tat_);
        ReacCopyBuffer() = std::move(reac_);
    }
    // A second holder of the same saved buffers would write them back twice, at different times,
    // so copying is ruled out.
    CopyBuffersKept(const CopyBuffersKept&) = delete;
    CopyBuffersKept& operator=(const CopyBuffersKept&) = delete;

private:
    TLineCopyBuffer line_;
    TTATCopyBuffer tat_;
    TReacCopyBuffer reac_;
};

}  // namespace

const char* PasteRefusalKey(TPasteRefusal refusal) {
    switch (refusal) {
        case TPasteRefusal::SegmentTypeConflict: return "main.paste_segment_type";
        case TPasteRefusal::RowKindOfOtherSheet: return "main.paste_sheet_kind";
        case TPasteRefusal::None: break;
    }
    // Reached for None and for a value outside the enumerators, so the result is never a null
    // pointer.
    return "";
}

bool CurrentSheetCopyBufferEmpty(const struct_Task& task) {
    // Stays false when there is no current sheet, so false does not prove that there is something
    // to paste.
    bool empty = false;
    OnCurrentSheet(task, [&](const auto&, const auto& buffer) { empty = CopyBufferEmpty(buffer); });
    return empty;
}

void ClearCurrentCopyBuffer(const struct_Task& task) {
    OnCurrentSheet(task, [](const auto&, auto& buffer) { ClearCopyBuffer(buffer); });
}

void CopyCurrentSheetBlock(const struct_Task& task, std::int32_t c1, std::int32_t c2, std::int32_t r1,
                           std::int32_t r2) {
    OnCurrentSheet(task, [&](const auto& sheet, auto& buffer) { CopyCells(sheet, buffer, c1, c2, r1, r2); });
}

bool CurrentSheetPasteTargetEmpty(struct_Task& task, std::int32_t column, std::int32_t row) {
    bool empty = false;
    OnCurrentSheet(task, [&](auto& sheet, const auto& buffer) {
        // Transformer and reactor sheets ignore the caller's column: a click in column 4 is tested
        // at column 2, the same place where PasteIntoCurrentSheet puts the data.
        const std::int32_t col = kLineSheet<std::remove_reference_t<decltype(sheet)>> ? column : 2;
        empty = PasteTargetEmpty(sheet, buffer, col, row);
    });
    return empty;
}

bool PasteIntoCurrentSheet(struct_Task& task, std::int32_t column, std::int32_t row, bool insert, bool validate,
                           TPasteRefusal* refusal) {
    TPasteRefusal why = TPasteRefusal::None;
    // Starts as true and changes only on a refusal, so a call without a current sheet returns true
    // with the reason None.
    bool ok = true;
    OnCurrentSheet(task, [&](auto& sheet, const auto& buffer) {
        if constexpr (kLineSheet<std::remove_reference_t<decltype(sheet)>>) {
            // Tested before PasteCells so that a foreign row kind gets its own reason and the
            // sheet is not touched.
            if (!RowsFitSheetKind(task, buffer)) {
                ok = false;
                why = TPasteRefusal::RowKindOfOtherSheet;
                return;
            }
            // The caller's validate counts only on a mixed sheet. On kinds 0 and 1
            // RowsFitSheetKind has already tied each row to the sheet's kind, so checked is false
            // there even when validate is true.
            const bool checked = validate && task.General.Tab_El == 2;
            ok = PasteCells(sheet, buffer, column, row, insert, checked);
            if (!ok) why = TPasteRefusal::SegmentTypeConflict;
        } else {
            PasteCells(sheet, buffer, 2, row, insert);
        }
    });
    if (refusal) *refusal = why;
    MarkChanged(task);
    return ok;
}

std::int32_t CurrentSheetCellCount(const struct_Task& task, std::int32_t c1, std::int32_t c2, std::int32_t r1,
                                   std::int32_t r2) {
    std::int32_t count = 0;
    OnCurrentSheet(task, [&](const auto& sheet, const auto&) { count = CountCells(sheet, c1, c2, r1, r2); });
    return count;
}

void DeleteCurrentSheetCells(struct_Task& task, std::int32_t c1, std::int32_t c2, std::int32_t r1,
                             std::int32_t r2) {
    OnCurrentSheet(task, [&](auto& sheet, const auto&) {
        // For transformer and reactor sheets the column range is replaced by 2..2, so only the
        // rows limit what is deleted, whatever columns the caller selected.
        if constexpr (kLineSheet<std::remove_reference_t<decltype(sheet)>>)
            DeleteCells(sheet, c1, c2, r1, r2);
        else
            DeleteCells(sheet, 2, 2, r1, r2);
    });
    MarkChanged(task);
}

void DeleteCurrentSheetRow(struct_Task& task, std::int32_t row) {
    // Closes the gap in each segment of the sheet, so rows below move up one in all columns
    // together, not just in the selected one.
    OnCurrentSheet(task, [&](auto& sheet, const auto&) { DeleteRowNumber(sheet, row); });
    MarkChanged(task);
}

void DeleteCurrentSheetColumn(struct_Task& task, std::int32_t column) {
    // Column edits go straight to the line sheet and do nothing when the pointer is null.
    // DeleteSegment also pulls later columns left when the given column held no segment.
    if (auto* sheet = CurrentLineSheet(task)) DeleteSegment(*sheet, column);
    MarkChanged(task);
}

void InsertCurrentSheetRowAbove(struct_Task& task, std::int32_t row) {
    // With rows 2, 3 and 5 and row 3 given, this yields 2, 4 and 6, while
    // InsertCurrentSheetRowBelow yields 2, 3 and 6. No row record is created; a free number is
    // opened.
    OnCurrentSheet(task, [&](auto& sheet, const auto&) { InsertRowAt(sheet, row); });
    MarkChanged(task);
}

void InsertCurrentSheetRowBelow(struct_Task& task, std::int32_t row) {
    OnCurrentSheet(task, [&](auto& sheet, const auto&) { InsertRowAfter(sheet, row); });
    MarkChanged(task);
}

void InsertCurrentSheetColumnLeft(struct_Task& task, std::int32_t column) {
    if (auto* sheet = CurrentLineSheet(task)) InsertColumnAt(*sheet, column);
    MarkChanged(task);
}

void InsertCurrentSheetColumnRight(struct_Task& task, std::int32_t column) {
    if (auto* sheet = CurrentLineSheet(task)) InsertColumnAfter(*sheet, column);
    MarkChanged(task);
}

TBlockMoveResult MoveCurrentSheetBlock(struct_Task& task, std::int32_t c1, std::int32_t c2, std::int32_t r1,
                                       std::int32_t r2, std::int32_t to_column, std::int32_t to_row,
                                       bool overwrite) {
    const std::int32_t kind = task.General.Tab_El;
    // Checks run before any buffer or sheet is touched, so a refusal here has no side effects. A
    // calculated task is refused outright.
    if (task.General.fCalc || kind < 0 || kind > 4) return TBlockMoveResult::Failed;
    if (c1 < 2 || r1 < 2 || to_column < 2 || to_row < 2 || c2 < c1 || r2 < r1) return TBlockMoveResult::Failed;
    // Must precede the test for an unchanged place: on a reactor sheet a move from column 3 to
    // column 7 in the same row becomes 2 to 2 and is refused as no move.
    if (kind >= 3) {
        c1 = 2;
        c2 = 2;
        to_column = 2;
    }
    if (to_column == c1 && to_row == r1) return TBlockMoveResult::Failed;

    // The target rectangle, in 64 bits: a block moved past the end of the
    // number range cannot be placed.
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // The target keeps the block's size. Columns 2..3 and rows 2..4 moved to (3, 3) give to_c2 = 3
    // + 1 = 4 and to_r2 = 3 + 2 = 5. After the range check the casts back to 32 bits keep the
    // values.
    const std::int64_t to_c2 = static_cast<std::int64_t>(to_column) + (static_cast<std::int64_t>(c2) - c1);
    const std::int64_t to_r2 = static_cast<std::int64_t>(to_row) + (static_cast<std::int64_t>(r2) - r1);
    if (to_c2 > kMax || to_r2 > kMax) return TBlockMoveResult::Failed;

    // Cells of the block itself move away, so only the target's other data
    // would be lost.
    const std::int32_t in_target = CurrentSheetCellCount(task, to_column, static_cast<std::int32_t>(to_c2), to_row,
                                                         static_cast<std::int32_t>(to_r2));
    std::int32_t in_overlap = 0;
    // The overlap runs from the larger start to the smaller end on each axis. For columns 2..3,
    // rows 2..4 moved to (3, 3) it is column 3, rows 3..4. Disjoint rectangles give a start above
    // the end, and in_overlap stays 0.
    const std::int64_t oc1 = std::max<std::int64_t>(c1, to_column);
    const std::int64_t oc2 = std::min<std::int64_t>(c2, to_c2);
    const std::int64_t or1 = std::max<std::int64_t>(r1, to_row);
    const std::int64_t or2 = std::min<std::int64_t>(r2, to_r2);
    if (oc1 <= oc2 && or1 <= or2)
        in_overlap = CurrentSheetCellCount(task, static_cast<std::int32_t>(oc1), static_cast<std::int32_t>(oc2),
                                           static_cast<std::int32_t>(or1), static_cast<std::int32_t>(or2));
    const bool would_overwrite = in_target - in_overlap > 0;

    // Must be created before the copy below, which overwrites the current kind's buffer.
    const CopyBuffersKept kept;
    CopyCurrentSheetBlock(task, c1, c2, r1, r2);
    // The move is carried out on a copy first, so that a move that would
    // fail anyway is reported as failed and never as overwriting.
    TBlockMoveResult result = TBlockMoveResult::Failed;
    OnCurrentSheet(task, [&](auto& sheet, const auto& buffer) {
        // MoveStep changes only this copy, so both early returns leave the real sheet as it was.
        // The overwrite question is asked after the step has succeeded, hence a caller that
        // repeats the call with overwrite set is not asked in vain.
        auto work = sheet;
        if (!MoveStep(task, work, buffer, to_column, to_row, true)) return;
        if (would_overwrite && !overwrite) {
            result = TBlockMoveResult::WouldOverwrite;
            return;
        }
        sheet = std::move(work);
        result = TBlockMoveResult::Moved;
    });
    if (result == TBlockMoveResult::Moved) MarkChanged(task);
    return result;
}

bool PasteIntoCurrentSheetAt(struct_Task& task, std::int32_t column, std::int32_t row, bool validate) {
    bool moved = false;
    OnCurrentSheet(task, [&](auto& sheet, const auto& buffer) {
        // Uses what the buffer holds now, so the block must have been copied beforehand. Unlike
        // MoveCurrentSheetBlock it checks neither fCalc nor bounds nor overwriting; those
        // decisions are left to the caller.
        moved = MoveStep(task, sheet, buffer, column, row, validate);
    });
    if (moved) MarkChanged(task);
    return moved;
}

std::int32_t UpdateCurrentSheetRowCount(struct_Task& task) {
    std::int32_t count = 0;
    // Writes the new count into the sheet and also returns it; 0 means that there was no current
    // sheet, as an empty sheet already gives 10.
    OnCurrentSheet(task, [&](auto& sheet, const auto&) { count = UpdateRowCount(sheet); });
    return count;
}

std::int32_t UpdateCurrentSheetColCount(struct_Task& task) {
    std::int32_t count = 0;
    OnCurrentSheet(task, [&](auto& sheet, const auto&) { count = UpdateColCount(sheet); });
    return count;
}

std::int32_t CurrentSheetLastColumn(struct_Task& task) {
    std::int32_t column = 0;
    OnCurrentSheet(task, [&](auto& sheet, const auto&) {
        if constexpr (kLineSheet<std::remove_reference_t<decltype(sheet)>>) {
            // Gives -1 for a line sheet without segments, which differs from the 0 returned when
            // there is no current sheet.
            column = GetMaxSegmentCol(sheet);
        } else {
            // The fixed width is also written to the sheet, so this query changes ColCount on
            // transformer and reactor sheets.
            sheet.ColCount = 5;
            column = 5;
        }
    });
    return column;
}

std::int32_t GetCurrentSheetRowHeight(const struct_Task& task) {
    std::int32_t height = 0;
    OnCurrentSheet(task, [&](const auto& sheet, const auto&) { height = sheet.RowHight; });
    return height;
}

void SetCurrentSheetRowHeight(struct_Task& task, std::int32_t height) {
    // The value is stored as given, without a range check, and TaskSaved keeps its state.
    OnCurrentSheet(task, [&](auto& sheet, const auto&) { sheet.RowHight = height; });
}

std::int32_t GetCurrentSheetColWidth(const struct_Task& task) {
    std::int32_t width = 0;
    OnCurrentSheet(task, [&](const auto& sheet, const auto&) { width = sheet.ColWidth; });
    return width;
}

void SetCurrentSheetColWidth(struct_Task& task, std::int32_t width) {
    OnCurrentSheet(task, [&](auto& sheet, const auto&) { sheet.ColWidth = width; });
}

}  // namespace korv::model
