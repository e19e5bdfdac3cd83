// Editing the current sheet of a task: rows, columns, cells, block copy,
// paste and move, counts and grid sizes.

#include "model/sheet_editing.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/languages.h"
#include "model/sheet_fixtures.h"
#include "model/task_sheets.h"
#include "support/test_support.h"

namespace korv::model {
namespace {

using test::Cell;
using test::EquipmentPicture;
using test::MakeEquipmentSheet;
using test::MakeLineSheet;
using test::Picture;
using test::SortedAndNumbered;

// The largest 32-bit signed integer. It serves as an open upper bound in counts and as a target
// row beyond which a block cannot extend.
constexpr std::int32_t kMax = 2147483647;

// The kinds are the values of Tab_El: 0 overhead, 1 cable, and here any other number gives the
// mixed sheet. It returns the first sheet of the list, whichever one is current.
struct_sheetLC& LineSheetOfKind(struct_Task& task, int kind) {
    return kind == 0 ? task.Line_Models[0] : kind == 1 ? task.Cable_Models[0] : task.Line_Cable_Models[0];
}

// A new task whose first sheet of the kind holds the cells, that sheet
// current and the task saved.
struct_Task TaskWithLineSheet(int kind, const std::vector<Cell>& cells) {
    struct_Task task;
    InitializeTask(task, "task.pdj", "Sheet");
    task.General.Tab_El = kind;
    // Takes over the segments alone, so the sheet keeps the grid size that InitializeTask gave it;
    // the tests of editing rely on that size of 20 by 20.
    LineSheetOfKind(task, kind).Segments = MakeLineSheet(cells).Segments;
    return task;
}

// The transformer counterpart, with Tab_El 3. The segments are sorted before the task is returned,
// so an edit starts from an ordered sheet.
struct_Task TaskWithTATSheet(const std::vector<Cell>& cells) {
    struct_Task task;
    InitializeTask(task, "task.pdj", "Sheet");
    task.General.Tab_El = 3;
    task.TAT_Models[0].Segments = MakeEquipmentSheet<struct_sheetTATs>(cells).Segments;
    SortSegments(task.TAT_Models[0]);
    return task;
}

class SheetEditing : public testing::Test {
protected:
    // The copy buffers belong to no task and outlive a test. Without this reset, a copy made in
    // one test would decide whether the next one finds its buffer empty.
    void SetUp() override {
        LineCopyBuffer() = {};
        TATCopyBuffer() = {};
        ReacCopyBuffer() = {};
    }
};

using Edit = std::function<void(struct_Task&)>;

TEST_F(SheetEditing, RowsColumnsAndCellsOfALineSheet) {
    // Column 2 rows 2 (a), 3 (b), 5 (c); column 4 row 3 (d).
    const std::vector<Cell> start = {{2, 2, "a"}, {2, 3, "b"}, {2, 5, "c"}, {4, 3, "d"}};
    struct Case {
        const char* what;
        Edit edit;
        const char* after;
    };
    // In the expected text "2:2a,4c 4:" column 2 holds a at row 2 and c at row 4, and column 4 is
    // still there without rows. Deleting a row or column closes the gap, while deleting cells
    // moves nothing. The reversed bounds 4, 2, 5, 3 mean columns 2 to 4 and rows 3 to 5, so b, c
    // and d go.
    const Case cases[] = {
        {"delete row 3", [](auto& t) { DeleteCurrentSheetRow(t, 3); }, "2:2a,4c 4:"},
        {"delete empty row 4", [](auto& t) { DeleteCurrentSheetRow(t, 4); }, "2:2a,3b,4c 4:3d"},
        {"delete empty column 3", [](auto& t) { DeleteCurrentSheetColumn(t, 3); }, "2:2a,3b,5c 3:3d"},
        {"delete column 2", [](auto& t) { DeleteCurrentSheetColumn(t, 2); }, "3:3d"},
        {"insert column left of 2", [](auto& t) { InsertCurrentSheetColumnLeft(t, 2); }, "3:2a,3b,5c 5:3d"},
        {"insert column right of 2", [](auto& t) { InsertCurrentSheetColumnRight(t, 2); }, "2:2a,3b,5c 5:3d"},
        {"insert row above 3", [](auto& t) { InsertCurrentSheetRowAbove(t, 3); }, "2:2a,4b,6c 4:4d"},
        {"insert row below 3", [](auto& t) { InsertCurrentSheetRowBelow(t, 3); }, "2:2a,3b,6c 4:3d"},
        {"delete cells, bounds reversed", [](auto& t) { DeleteCurrentSheetCells(t, 4, 2, 5, 3); }, "2:2a 4:"},
        {"delete cells outside", [](auto& t) { DeleteCurrentSheetCells(t, 5, 9, 2, 9); }, "2:2a,3b,5c 4:3d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new task, because the edits change the sheet in place.
        auto task = TaskWithLineSheet(0, start);
        task.General.fCalc = true;  // editing leaves the calculated mark to the window
        c.edit(task);
        EXPECT_EQ(Picture(task.Line_Models[0]), c.after);
        EXPECT_TRUE(SortedAndNumbered(task.Line_Models[0]));
        // The saved mark is cleared even when the edit found nothing to delete, as in the last
        // case.
        EXPECT_FALSE(task.General.TaskSaved);
        EXPECT_TRUE(task.General.fCalc);
        // Editing never resizes the grid; the window's refresh does.
        EXPECT_EQ(task.Line_Models[0].ColCount, 20);
        EXPECT_EQ(task.Line_Models[0].RowCount, 20);
    }
}

TEST_F(SheetEditing, TransformerSheetKeepsItsOneColumn) {
    const std::vector<Cell> start = {{2, 2, "T1"}, {2, 3, "T2"}, {2, 4, "T3"}};
    struct Case {
        const char* what;
        Edit edit;
        const char* after;
    };
    // Column operations do nothing here, and cell deletion replaces the columns asked for by
    // column 2: columns 3 to 4, row 3 removes T2 and leaves T3 at row 4. Row operations shift as
    // on a line sheet, so inserting below the last row 4 changes nothing.
    const Case cases[] = {
        {"delete cells asked in columns 3..4", [](auto& t) { DeleteCurrentSheetCells(t, 3, 4, 3, 3); },
         "2:2T1,4T3"},
        {"delete column", [](auto& t) { DeleteCurrentSheetColumn(t, 2); }, "2:2T1,3T2,4T3"},
        {"insert column left", [](auto& t) { InsertCurrentSheetColumnLeft(t, 2); }, "2:2T1,3T2,4T3"},
        {"insert column right", [](auto& t) { InsertCurrentSheetColumnRight(t, 1); }, "2:2T1,3T2,4T3"},
        {"delete row 3", [](auto& t) { DeleteCurrentSheetRow(t, 3); }, "2:2T1,3T3"},
        {"insert row above 2", [](auto& t) { InsertCurrentSheetRowAbove(t, 2); }, "2:3T1,4T2,5T3"},
        {"insert row below 4", [](auto& t) { InsertCurrentSheetRowBelow(t, 4); }, "2:2T1,3T2,4T3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto task = TaskWithTATSheet(start);
        c.edit(task);
        EXPECT_EQ(EquipmentPicture(task.TAT_Models[0]), c.after);
        // Holds for the column operations too, although they leave the sheet as it was.
        EXPECT_FALSE(task.General.TaskSaved);
    }
}

TEST_F(SheetEditing, ReactorSheetIsTheCurrentReactorEntry) {
    struct_Task task;
    InitializeTask(task, "", "Sheet");
    AddReacSheet(task, "Sheet");  // index 1 becomes current
    // Entry 0 is not given these rows, so an edit that went to the first sheet instead of the
    // current one would leave R1 in place.
    task.Reac_Models[1].Segments = MakeEquipmentSheet<struct_sheetREACs>({{2, 2, "R1"}, {2, 3, "R2"}}).Segments;
    task.General.Tab_El = 4;
    DeleteCurrentSheetRow(task, 2);
    EXPECT_EQ(EquipmentPicture(task.Reac_Models[1]), "2:2R2");
    EXPECT_EQ(CurrentSheetCellCount(task, 2, 2, 2, kMax), 1);
}

TEST_F(SheetEditing, UnknownKindAnswersAndChangesNothing) {
    auto task = TaskWithLineSheet(0, {{2, 2, "a"}});
    // Fills the line buffer while the kind is still valid. The check after ClearCurrentCopyBuffer
    // then shows that an unknown kind does not empty the buffer of another kind.
    CopyCurrentSheetBlock(task, 2, 2, 2, 2);
    task.General.Tab_El = 7;
    const auto before = task;
    // With no sheet to look at, both questions about emptiness answer false, so false does not
    // prove that there is something to paste or overwrite.
    EXPECT_FALSE(CurrentSheetCopyBufferEmpty(task));
    EXPECT_FALSE(CurrentSheetPasteTargetEmpty(task, 2, 2));
    EXPECT_EQ(CurrentSheetCellCount(task, 2, kMax, 2, kMax), 0);
    EXPECT_EQ(MoveCurrentSheetBlock(task, 2, 2, 2, 2, 2, 5, true), TBlockMoveResult::Failed);
    EXPECT_FALSE(PasteIntoCurrentSheetAt(task, 2, 5, true));
    EXPECT_EQ(UpdateCurrentSheetRowCount(task), 0);
    EXPECT_EQ(UpdateCurrentSheetColCount(task), 0);
    EXPECT_EQ(CurrentSheetLastColumn(task), 0);
    EXPECT_EQ(GetCurrentSheetRowHeight(task), 0);
    EXPECT_EQ(GetCurrentSheetColWidth(task), 0);
    // The setters must ignore an unknown kind; the comparison with the earlier task below would
    // reveal a stored 99.
    SetCurrentSheetRowHeight(task, 99);
    SetCurrentSheetColWidth(task, 99);
    ClearCurrentCopyBuffer(task);
    EXPECT_EQ(task, before);
    EXPECT_FALSE(CopyBufferEmpty(LineCopyBuffer()));

    // The editing operations still clear the saved mark.
    EXPECT_TRUE(PasteIntoCurrentSheet(task, 2, 5, false, true));
    // The paste just above reported true although no sheet took the rows, while
    // PasteIntoCurrentSheetAt answered false for the same kind.
    EXPECT_FALSE(task.General.TaskSaved);
    // Set again so that the next three edits have to clear the mark themselves.
    task.General.TaskSaved = true;
    DeleteCurrentSheetRow(task, 2);
    InsertCurrentSheetColumnLeft(task, 2);
    DeleteCurrentSheetCells(task, 2, 2, 2, 2);
    EXPECT_FALSE(task.General.TaskSaved);
    // With the mark put back, equality shows that the mark was the one thing the edits had
    // changed.
    task.General.TaskSaved = true;
    EXPECT_EQ(task, before);
}

TEST_F(SheetEditing, CopyBufferOfTheCurrentKind) {
    auto task = TaskWithLineSheet(1, {{2, 2, "x", 1}});
    task.TAT_Models[0].Segments = MakeEquipmentSheet<struct_sheetTATs>({{2, 2, "T1"}}).Segments;
    EXPECT_TRUE(CurrentSheetCopyBufferEmpty(task));
    CopyCurrentSheetBlock(task, 2, 2, 2, 2);
    EXPECT_FALSE(CurrentSheetCopyBufferEmpty(task));
    // The three line kinds share one buffer; transformer sheets have their own.
    task.General.Tab_El = 2;
    EXPECT_FALSE(CurrentSheetCopyBufferEmpty(task));
    task.General.Tab_El = 3;
    EXPECT_TRUE(CurrentSheetCopyBufferEmpty(task));
    CopyCurrentSheetBlock(task, 2, 4, 2, 2);  // columns as given
    // The width comes from the columns asked for, 2 to 4, although the transformer sheet has one
    // column.
    EXPECT_EQ(TATCopyBuffer().Width, 3);
    EXPECT_FALSE(CurrentSheetCopyBufferEmpty(task));
    // The paste target of a transformer sheet is column 2 whatever is asked.
    EXPECT_FALSE(CurrentSheetPasteTargetEmpty(task, 7, 2));
    // Column 7 is read as column 2, where row 2 holds T1 and row 3 is free.
    EXPECT_TRUE(CurrentSheetPasteTargetEmpty(task, 7, 3));
    // Clears the buffer of the current kind, here the transformer one; back on kind 0 the line
    // buffer must still be filled.
    ClearCurrentCopyBuffer(task);
    EXPECT_TRUE(CurrentSheetCopyBufferEmpty(task));
    task.General.Tab_El = 0;
    EXPECT_FALSE(CurrentSheetCopyBufferEmpty(task));
    EXPECT_TRUE(task.General.TaskSaved);  // copying is no edit
}

TEST_F(SheetEditing, PasteValidatesOnMixedSheetsOnly) {
    // Column 2 is an overhead segment holding a cable row q at row 3, so a
    // validated paste of an overhead row onto (2, 3) is refused.
    const std::vector<Cell> start = {{2, 2, "a"}, {2, 3, "q", 1}};
    struct Case {
        int kind;
        bool ok;
        TPasteRefusal refusal;
        const char* after;
    };
    // The same cells and the same paste on two kinds: the overhead sheet replaces the cable row q
    // by a, while the mixed sheet refuses and keeps q.
    const Case cases[] = {
        {0, true, TPasteRefusal::None, "2:2a,3a"},
        {2, false, TPasteRefusal::SegmentTypeConflict, "2:2a,3q'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto task = TaskWithLineSheet(c.kind, start);
        CopyCurrentSheetBlock(task, 2, 2, 2, 2);
        // Starts with a value that neither case expects, so the paste has to write the reason,
        // including None on success.
        TPasteRefusal refusal = TPasteRefusal::RowKindOfOtherSheet;
        EXPECT_EQ(PasteIntoCurrentSheet(task, 2, 3, false, true, &refusal), c.ok);
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(Picture(LineSheetOfKind(task, c.kind)), c.after);
        EXPECT_FALSE(task.General.TaskSaved);  // also when refused
    }
}

TEST_F(SheetEditing, PastedRowsMustFitTheSheetKind) {
    // Rows copied from an overhead sheet (a) and from a cable sheet (x),
    // pasted into an empty column of each line kind.
    struct Case {
        int from_kind;
        int to_kind;
        bool ok;
        const char* after;
    };
    // The two refused cases are overhead to cable and cable to overhead; the mixed sheet accepts
    // both. The new column takes the type of the pasted row, which is why "5c" appears for cable
    // rows, also on a mixed sheet whose other column could be of another type.
    const Case cases[] = {
        {0, 0, true, "2:2a 5:2a"},  {1, 0, false, "2:2a"},      {0, 1, false, "2c:2x"},
        {1, 1, true, "2c:2x 5c:2x"}, {0, 2, true, "2c:2x 5:2a"}, {1, 2, true, "2c:2x 5c:2x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from_kind << " -> " << c.to_kind);
        struct_Task task;
        InitializeTask(task, "", "Sheet");
        task.Line_Models[0].Segments = MakeLineSheet({{2, 2, "a"}}).Segments;
        task.Cable_Models[0].Segments = MakeLineSheet({{2, 2, "x", 1}}).Segments;
        task.Line_Cable_Models[0].Segments = MakeLineSheet({{2, 2, "x", 1}}).Segments;
        task.General.Tab_El = c.from_kind;
        CopyCurrentSheetBlock(task, 2, 2, 2, 2);
        task.General.Tab_El = c.to_kind;
        // Starts as None, so in the refused cases the reason can come only from the paste itself.
        TPasteRefusal refusal = TPasteRefusal::None;
        EXPECT_EQ(PasteIntoCurrentSheet(task, 5, 2, false, true, &refusal), c.ok);
        EXPECT_EQ(refusal, c.ok ? TPasteRefusal::None : TPasteRefusal::RowKindOfOtherSheet);
        EXPECT_EQ(Picture(LineSheetOfKind(task, c.to_kind)), c.after);
        // The block move refuses such rows as well.
        if (!c.ok) {
            // The buffer still holds the row copied above. This runs for refused cases only, where
            // column 5 is still empty.
            EXPECT_FALSE(PasteIntoCurrentSheetAt(task, 5, 2, false));
        }
    }
    // No refusal means no text, so the key is empty and not null.
    EXPECT_STREQ(PasteRefusalKey(TPasteRefusal::None), "");
}

// The refusals are shown in the interface language, from the built-in tables.
TEST(PasteRefusal, TextsInBothLanguages) {
    korv::test::TempDir base;  // no LanguagesV6 folder: the built-in tables alone
    struct Case {
        TPasteRefusal refusal;
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {TPasteRefusal::SegmentTypeConflict, "English.ini",
         "The copied line type differs from the destination column type."},
        {TPasteRefusal::SegmentTypeConflict, "Russian.ini",
         "Тип скопированной линии не совпадает с типом колонки назначения."},
        {TPasteRefusal::RowKindOfOtherSheet, "English.ini",
         "Overhead-line rows can be pasted only into overhead-line or mixed sheets, "
         "cable-line rows only into cable-line or mixed sheets."},
        {TPasteRefusal::RowKindOfOtherSheet, "Russian.ini",
         "Строки ВЛ можно вставить только на лист ВЛ или смешанный лист, "
         "строки КЛ — только на лист КЛ или смешанный лист."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        app::SetInterfaceLanguage(base.path(), c.language);
        EXPECT_EQ(app::LangText(PasteRefusalKey(c.refusal)), c.text);
    }
    // The language is set for the whole process, so English is restored for whatever test runs
    // next.
    app::SetInterfaceLanguage(base.path(), "English.ini");
}

TEST_F(SheetEditing, PasteFailingHalfWayLeavesTheTaskAsItWas) {
    auto task = TaskWithLineSheet(2, {{2, 2, "a"}, {2, 5, "b"}, {4, 2, "e", 1}});
    // Column offset 1 mixes an overhead row r and a cable row s: the paste
    // stores p and r and then meets s.
    auto& buffer = LineCopyBuffer();
    // Cells are given as column offset, row offset and row, counted from the target (2, 5). So p
    // lands on b, r opens column 3 at row 5, and s is meant for row 6 of that column, which r has
    // just made an overhead segment.
    buffer.Width = 2;
    buffer.Height = 2;
    buffer.Cells = {{0, 0, test::LineRow(0, "p", 0)}, {1, 0, test::LineRow(0, "r", 0)},
                    {1, 1, test::LineRow(0, "s", 1)}};
    auto before = task;
    EXPECT_FALSE(PasteIntoCurrentSheet(task, 2, 5, false, false));
    EXPECT_FALSE(task.General.TaskSaved);
    // The failed paste still clears the saved mark. With that one difference put into the copy,
    // equality proves that b is back and the new column 3 is gone.
    before.General.TaskSaved = false;
    EXPECT_EQ(task, before);
    EXPECT_TRUE(SortedAndNumbered(task.Line_Cable_Models[0]));
}

TEST_F(SheetEditing, BlockMoves) {
    // Column 2 rows 2 (a), 3 (b), 4 (c); column 3 row 2 (d).
    const std::vector<Cell> start = {{2, 2, "a"}, {2, 3, "b"}, {2, 4, "c"}, {3, 2, "d"}};
    const char* unchanged = "2:2a,3b,4c 3:2d";
    struct Case {
        const char* what;
        // The source columns and rows, both ends included, then the top left cell of the target.
        int c1, c2, r1, r2, to_col, to_row;
        bool overwrite;
        bool calculated;
        TBlockMoveResult result;
        const char* after;
    };
    using R = TBlockMoveResult;
    // Cells that the block itself leaves do not count as overwritten: rows 2 to 4 moved down by
    // one need no permission. Rows 2 to 3 moved down by one do, since c at row 4 is outside the
    // block. In the last case the first row would still fit at kMax, but the second would be kMax
    // + 1.
    const Case cases[] = {
        {"onto its own place", 2, 3, 2, 4, 2, 2, true, false, R::Failed, unchanged},
        {"one cell three rows down", 2, 2, 2, 2, 2, 5, false, false, R::Moved, "2:3b,4c,5a 3:2d"},
        {"while calculated", 2, 2, 2, 2, 2, 5, true, true, R::Failed, unchanged},
        {"from column 1", 1, 2, 2, 2, 2, 5, true, false, R::Failed, unchanged},
        {"from row 1", 2, 2, 1, 2, 2, 5, true, false, R::Failed, unchanged},
        {"to row 1", 2, 2, 2, 2, 2, 1, true, false, R::Failed, unchanged},
        {"to column 1", 2, 2, 2, 2, 1, 5, true, false, R::Failed, unchanged},
        {"columns reversed", 3, 2, 2, 2, 2, 5, true, false, R::Failed, unchanged},
        {"rows reversed", 2, 2, 3, 2, 2, 5, true, false, R::Failed, unchanged},
        {"down over c", 2, 2, 2, 3, 2, 3, false, false, R::WouldOverwrite, unchanged},
        {"down over c, overwriting", 2, 2, 2, 3, 2, 3, true, false, R::Moved, "2:3a,4b 3:2d"},
        {"down over its own cells", 2, 2, 2, 4, 2, 3, false, false, R::Moved, "2:3a,4b,5c 3:2d"},
        {"right over d", 2, 2, 2, 2, 3, 2, false, false, R::WouldOverwrite, unchanged},
        {"to a new column", 2, 2, 2, 3, 5, 2, false, false, R::Moved, "2:4c 3:2d 5:2a,3b"},
        {"block right and down", 2, 3, 2, 3, 3, 3, false, false, R::Moved, "2:4c 3:3a,4b 4:3d"},
        {"past the number range", 2, 2, 2, 3, 2, kMax, true, false, R::Failed, unchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto task = TaskWithLineSheet(0, start);
        task.General.fCalc = c.calculated;
        // The user's last copies survive every move.
        CopyCurrentSheetBlock(task, 3, 3, 2, 2);
        // A width without cells is enough to make any change to the transformer buffer show up in
        // the comparison.
        TATCopyBuffer().Width = 1;
        const auto line_kept = LineCopyBuffer();
        const auto tat_kept = TATCopyBuffer();
        EXPECT_EQ(MoveCurrentSheetBlock(task, c.c1, c.c2, c.r1, c.r2, c.to_col, c.to_row, c.overwrite), c.result);
        EXPECT_EQ(Picture(task.Line_Models[0]), c.after);
        EXPECT_TRUE(SortedAndNumbered(task.Line_Models[0]));
        // A refused move leaves the saved mark alone, unlike a refused PasteIntoCurrentSheet,
        // which clears it.
        EXPECT_EQ(task.General.TaskSaved, c.result != R::Moved);
        EXPECT_EQ(LineCopyBuffer(), line_kept);
        EXPECT_EQ(TATCopyBuffer(), tat_kept);
    }
}

TEST_F(SheetEditing, FailedMoveOnAMixedSheetChangesNothing) {
    // The overhead row a cannot go into the cable segment of column 3.
    auto task = TaskWithLineSheet(2, {{2, 2, "a"}, {3, 2, "x", 1}, {3, 3, "y", 1}});
    const auto before = task;
    for (const bool overwrite : {true, false}) {
        // Onto y: the move would fail, so it is no question of overwriting.
        EXPECT_EQ(MoveCurrentSheetBlock(task, 2, 2, 2, 2, 3, 3, overwrite), TBlockMoveResult::Failed);
        // Row 4 of column 3 is free, so here the row type alone makes the move fail.
        EXPECT_EQ(MoveCurrentSheetBlock(task, 2, 2, 2, 2, 3, 4, overwrite), TBlockMoveResult::Failed);
        EXPECT_EQ(task, before);
    }
    // Removes y, so that column 3 holds x alone and the next move empties the column.
    task.Line_Cable_Models[0].Segments[1].Lines.pop_back();
    // Into an empty column it goes, with the segment taking the row's type.
    EXPECT_EQ(MoveCurrentSheetBlock(task, 3, 3, 2, 2, 4, 2, false), TBlockMoveResult::Moved);
    // Column 3 stays as an empty segment and keeps its cable type; moving out the last row does
    // not delete it.
    EXPECT_EQ(Picture(task.Line_Cable_Models[0]), "2:2a 3c: 4c:2x");
}

TEST_F(SheetEditing, TransformerBlockMoveUsesColumnTwo) {
    auto task = TaskWithTATSheet({{2, 2, "T1"}, {2, 3, "T2"}});
    // Source columns 3 to 5 and target column 4 are all taken as column 2, so T1 goes from row 2
    // to row 4 of the same column.
    EXPECT_EQ(MoveCurrentSheetBlock(task, 3, 5, 2, 2, 4, 4, false), TBlockMoveResult::Moved);
    EXPECT_EQ(EquipmentPicture(task.TAT_Models[0]), "2:3T2,4T1");
    // T1 now stands at row 4, and row 3 holds T2, so without permission the move is stopped.
    EXPECT_EQ(MoveCurrentSheetBlock(task, 2, 2, 4, 4, 6, 3, false), TBlockMoveResult::WouldOverwrite);
    // Column 6 becomes column 2, which makes the target the block's own place, and that fails as
    // on a line sheet.
    EXPECT_EQ(MoveCurrentSheetBlock(task, 2, 2, 4, 4, 6, 4, false), TBlockMoveResult::Failed);
}

TEST_F(SheetEditing, CountsAndGridSizes) {
    auto task = TaskWithLineSheet(0, {});
    EXPECT_EQ(CurrentSheetCellCount(task, 2, kMax, 2, kMax), 0);
    // A sheet without columns gives -1, while an unknown kind gives 0.
    EXPECT_EQ(CurrentSheetLastColumn(task), -1);
    EXPECT_EQ(UpdateCurrentSheetRowCount(task), 10);
    // The update returns the new count and also stores it in the sheet.
    EXPECT_EQ(task.Line_Models[0].RowCount, 10);
    // The count is the last column plus 10, so the -1 of an empty sheet gives 9. With column 4 in
    // use it becomes 14 further down.
    EXPECT_EQ(UpdateCurrentSheetColCount(task), 9);

    LineSheetOfKind(task, 0).Segments = MakeLineSheet({{2, 2, "a"}, {2, 5, "b"}, {4, 3, "d"}}).Segments;
    EXPECT_EQ(CurrentSheetCellCount(task, 2, kMax, 2, kMax), 3);
    // The reversed bounds mean columns 2 to 4 and rows 2 to 4, which takes in a and d but not b at
    // row 5.
    EXPECT_EQ(CurrentSheetCellCount(task, 4, 2, 4, 2), 2);
    EXPECT_EQ(CurrentSheetLastColumn(task), 4);
    // Ten rows beyond the last used row 5.
    EXPECT_EQ(UpdateCurrentSheetRowCount(task), 15);
    EXPECT_EQ(UpdateCurrentSheetColCount(task), 14);
    EXPECT_EQ(task.Line_Models[0].ColCount, 14);

    SetCurrentSheetRowHeight(task, 77);
    SetCurrentSheetColWidth(task, 88);
    EXPECT_EQ(GetCurrentSheetRowHeight(task), 77);
    EXPECT_EQ(GetCurrentSheetColWidth(task), 88);
    EXPECT_TRUE(task.General.TaskSaved);  // sizes are no edit

    task.General.Tab_El = 3;
    // Zeroed to show that the question on the next line also writes: CurrentSheetLastColumn sets
    // ColCount to 5 on a transformer sheet.
    task.TAT_Models[0].ColCount = 0;
    EXPECT_EQ(CurrentSheetLastColumn(task), 5);
    EXPECT_EQ(task.TAT_Models[0].ColCount, 5);
    EXPECT_EQ(UpdateCurrentSheetColCount(task), 5);
    EXPECT_EQ(UpdateCurrentSheetRowCount(task), 10);
    // The height of 77 was stored in the line sheet; the transformer sheet has its own.
    EXPECT_EQ(GetCurrentSheetRowHeight(task), 300);
}

TEST_F(SheetEditing, CurrentIndexOutsideItsListIsNoSheet) {
    auto task = TaskWithLineSheet(0, {{2, 2, "a"}});
    // The index points past the end of the line sheets, so counting must give 0 and deleting must
    // not fall back to the first sheet.
    task.General.Tab_SheetVL = 3;
    EXPECT_EQ(CurrentSheetCellCount(task, 2, kMax, 2, kMax), 0);
    DeleteCurrentSheetRow(task, 2);
    task.General.Tab_SheetVL = 0;
    EXPECT_EQ(Picture(task.Line_Models[0]), "2:2a");
}

}  // namespace
}  // namespace korv::model
