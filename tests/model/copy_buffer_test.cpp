// Block copy, paste and move on a single sheet, with the copy buffer passed
// in explicitly.

#include "model/copy_buffer.h"

#include <gtest/gtest.h>

#include "model/sheet_fixtures.h"

namespace korv::model {
namespace {

using test::Cell;
using test::MakeLineSheet;
using test::Picture;
using test::SortedAndNumbered;

// Cells are printed in the order the buffer stores them, so comparing the text also checks that
// order. Each cell reads name@column offset,row offset, as in "d@1,0" for a cell one column right
// of the block's top left corner. An empty buffer gives an empty string, which is what the empty
// rectangle below expects.
std::string BufferPicture(const TLineCopyBuffer& buffer) {
    std::string out;
    for (const auto& cell : buffer.Cells) {
        if (!out.empty()) out += ' ';
        out += cell.RowData.Cable.Name + "@" + std::to_string(cell.ColOffset) + "," + std::to_string(cell.RowOffset);
    }
    return out;
}

// Offsets count from the smaller bound of each pair. For columns 2..4 and rows 4..5 the block is 3
// x 2: c at row 5 gets row offset 5 - 4 = 1, and e in column 4 gets column offset 4 - 2 = 2. Cells
// outside the bounds, here a, b and d, are left out.
TEST(CopyCells, RectangleOffsetsAndSize) {
    // Column 2 rows 2, 3, 5; cable column 3 row 2; column 4 row 4.
    const auto sheet = MakeLineSheet({{2, 2, "a"}, {2, 3, "b"}, {2, 5, "c"}, {3, 2, "d", 1}, {4, 4, "e"}});
    struct Case {
        int c1, c2, r1, r2;
        int width, height;
        const char* cells;
        bool empty;
    };
    const Case cases[] = {
        {2, 3, 2, 3, 2, 2, "a@0,0 b@0,1 d@1,0", false},
        {3, 2, 3, 2, 2, 2, "a@0,0 b@0,1 d@1,0", false},  // bounds in either order
        {2, 4, 4, 5, 3, 2, "c@0,1 e@2,0", false},        // sheet order, gaps give no cell
        {5, 6, 2, 9, 2, 8, "", true},                    // empty rectangle keeps its size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.c1 << ".." << c.c2 << " x " << c.r1 << ".." << c.r2);
        TLineCopyBuffer buffer;
        CopyCells(sheet, buffer, c.c1, c.c2, c.r1, c.r2);
        EXPECT_EQ(buffer.Width, c.width);
        EXPECT_EQ(buffer.Height, c.height);
        EXPECT_EQ(BufferPicture(buffer), c.cells);
        EXPECT_EQ(CopyBufferEmpty(buffer), c.empty);
        EXPECT_TRUE(buffer.HasSource);
        // The stored source bounds are put in order as well. The second case passes columns 3, 2
        // and rows 3, 2, and still must give FromCol 2 and ToRow 3.
        EXPECT_EQ(buffer.FromCol, std::min(c.c1, c.c2));
        EXPECT_EQ(buffer.ToRow, std::max(c.r1, c.r2));
    }
}

// The circuits are resized before the copy and cleared after it. A buffer that shared the nested
// vector with the sheet would then show 0 circuits instead of 2.
TEST(CopyCells, CopiedRowsAreIndependentOfTheSheet) {
    auto sheet = MakeLineSheet({{2, 2, "a"}});
    sheet.Segments[0].Lines[0].Line.Circuits.resize(2);
    TLineCopyBuffer buffer;
    CopyCells(sheet, buffer, 2, 2, 2, 2);
    sheet.Segments[0].Lines[0].Line.Circuits.clear();
    // A fatal check, because the next line indexes the first cell and would read past an empty
    // vector.
    ASSERT_EQ(buffer.Cells.size(), 1u);
    EXPECT_EQ(buffer.Cells[0].RowData.Line.Circuits.size(), 2u);
}

// The target of a paste is measured by the buffer's Width and Height, not by its cells. Pasted at
// column 2, row 2, the 2 x 8 block covers columns 2..3 and rows 2..9, so d in row 9 lies on the
// last row and still counts. At column 5 the same block covers columns 5..6, where nothing stands.
TEST(CopyBuffer, EmptyRectangleStillCountsTheTarget) {
    auto sheet = MakeLineSheet({{2, 2, "a"}, {2, 3, "b"}, {3, 9, "d"}, {4, 2, "e"}});
    TLineCopyBuffer buffer;
    CopyCells(sheet, buffer, 7, 8, 2, 9);  // nothing there, 2 x 8 cells
    EXPECT_TRUE(CopyBufferEmpty(buffer));
    EXPECT_EQ(CountPasteTarget(sheet, buffer, 2, 2), 3);  // a, b, d; e is in column 4
    EXPECT_FALSE(PasteTargetEmpty(sheet, buffer, 2, 2));
    EXPECT_TRUE(PasteTargetEmpty(sheet, buffer, 5, 2));
}

// After a clear the bounds hold old values while HasSource is false, so code that reads FromCol to
// ToRow has to look at HasSource first.
TEST(CopyBuffer, ClearKeepsTheSourceBounds) {
    const auto sheet = MakeLineSheet({{2, 2, "a"}});
    TLineCopyBuffer buffer;
    CopyCells(sheet, buffer, 2, 3, 4, 6);
    ClearCopyBuffer(buffer);
    EXPECT_TRUE(CopyBufferEmpty(buffer));
    EXPECT_EQ(buffer.Width, 0);
    EXPECT_EQ(buffer.Height, 0);
    EXPECT_FALSE(buffer.HasSource);
    EXPECT_EQ(buffer.FromCol, 2);
    EXPECT_EQ(buffer.ToCol, 3);
    EXPECT_EQ(buffer.FromRow, 4);
    EXPECT_EQ(buffer.ToRow, 6);
    auto target = MakeLineSheet({{2, 2, "a"}});
    // A 0 x 0 block covers no cell, so the count is 0 although a stands exactly at the paste
    // position.
    EXPECT_EQ(CountPasteTarget(target, buffer, 2, 2), 0);
}

// Expected pictures list each column with its rows, so "2:2a,3b" is column 2 with a in row 2 and b
// in row 3. Insertion opens room for the whole block: with a 1 x 2 block at column 3, row 2, rows
// from 2 on move down by two in every column, including column 2 on the left, and columns from 3
// on move right by one. That takes d from column 3, row 2 to column 4, row 4, and e from 4, 4 to
// 5, 6.
TEST(PasteCells, AtAnOffset) {
    // Column 2 rows 2 (a), 3 (b); column 3 row 2 (d); column 4 row 4 (e).
    const std::vector<Cell> start = {{2, 2, "a"}, {2, 3, "b"}, {3, 2, "d"}, {4, 4, "e"}};
    struct Case {
        const char* what;
        int c1, c2, r1, r2;
        int col, row;
        bool insert;
        const char* after;
    };
    const Case cases[] = {
        {"into a new column", 2, 2, 2, 3, 5, 6, false, "2:2a,3b 3:2d 4:4e 5:6a,7b"},
        {"over occupied cells", 2, 3, 2, 2, 3, 4, false, "2:2a,3b 3:2d,4a 4:4d"},
        {"onto itself", 2, 4, 2, 4, 2, 2, false, "2:2a,3b 3:2d 4:4e"},
        {"with insertion", 2, 2, 2, 3, 3, 2, true, "2:4a,5b 3:2a,3b 4:4d 5:6e"},
        {"empty rectangle", 6, 7, 2, 3, 2, 2, false, "2:2a,3b 3:2d 4:4e"},
    };
    // Cells missing from the block leave the target alone. The empty rectangle is pasted over a, b
    // and d without clearing them, and the paste still reports success.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto sheet = MakeLineSheet(start);
        TLineCopyBuffer buffer;
        CopyCells(sheet, buffer, c.c1, c.c2, c.r1, c.r2);
        EXPECT_TRUE(PasteCells(sheet, buffer, c.col, c.row, c.insert, true));
        EXPECT_EQ(Picture(sheet), c.after);
        EXPECT_TRUE(SortedAndNumbered(sheet));
    }
}

// The new segment takes its type from the pasted row: x is a cable row, so column 5 appears as
// "5c". Segments are kept in column order 2, 3, 5, which is why the new one is found at index 2.
TEST(PasteCells, NewColumnGetsSegmentNamedSegmentOfTheRowsType) {
    auto sheet = MakeLineSheet({{2, 2, "a"}, {3, 2, "x", 1}});
    TLineCopyBuffer buffer;
    CopyCells(sheet, buffer, 3, 3, 2, 2);
    // Stops the test on failure, since Segments[2] exists only once the paste has added column 5.
    ASSERT_TRUE(PasteCells(sheet, buffer, 5, 2, false, true));
    EXPECT_EQ(Picture(sheet), "2:2a 3c:2x 5c:2x");
    EXPECT_EQ(sheet.Segments[2].General.name, "Segment");
    // A new segment is calculated at 20 °C, as every other new segment.
    EXPECT_EQ(sheet.Segments[2].General.t, 20);
    // The pasted row is a copy; the buffer can be pasted again.
    ASSERT_TRUE(PasteCells(sheet, buffer, 6, 3, false, false));
    EXPECT_EQ(Picture(sheet), "2:2a 3c:2x 5c:2x 6c:3x");
}

// Two kinds of conflict are kept apart. A row whose type differs from that of the target segment
// is refused with or without validation. A differing row that merely occupies the target cell is
// refused under validation and replaced without it. In the pictures "c" after the column marks a
// cable segment, and the apostrophe marks a row whose type differs from its segment.
TEST(PasteCells, TypeConflicts) {
    // Column 2 is an overhead segment holding one cable row (q) at row 3;
    // column 3 is a cable segment.
    const std::vector<Cell> start = {{2, 2, "a"}, {2, 3, "q", 1}, {3, 2, "x", 1}};
    struct Case {
        const char* what;
        int col, row;
        bool insert, validate;
        bool ok;
        // A value of -1 stands for no conflict. ValidatePaste gets no validate flag, so it reports
        // the occupied cable row even in the case where the unvalidated paste goes through.
        int conflict_col, conflict_row;  // of ValidatePaste
        const char* after;
    };
    // The buffer holds the overhead row a.
    const Case cases[] = {
        {"onto a cable segment", 3, 3, false, false, false, 3, 3, "2:2a,3q' 3c:2x"},
        {"onto a cable segment, validated", 3, 3, false, true, false, 3, 3, "2:2a,3q' 3c:2x"},
        {"onto a cable row, validated", 2, 3, false, true, false, 2, 3, "2:2a,3q' 3c:2x"},
        {"onto a cable row, unvalidated", 2, 3, false, false, true, 2, 3, "2:2a,3a 3c:2x"},
        {"onto a cable row, inserting", 2, 3, true, true, true, -1, -1, "2:3a 3:2a,4q' 4c:2x"},
        {"into an empty column", 4, 2, false, true, true, -1, -1, "2:2a,3q' 3c:2x 4:2a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto sheet = MakeLineSheet(start);
        TLineCopyBuffer buffer;
        CopyCells(sheet, buffer, 2, 2, 2, 2);
        // Starting from 0 shows that ValidatePaste writes both outputs on success too, where -1 is
        // expected.
        int cc = 0;
        int cr = 0;
        // Called before the paste, while the sheet is still in its starting state. With insertion
        // there is no conflict: the old column 2 moves to column 3 and q to row 4, so a lands in a
        // new segment.
        EXPECT_EQ(ValidatePaste(sheet, buffer, c.col, c.row, c.insert, cc, cr), c.conflict_col < 0);
        EXPECT_EQ(cc, c.conflict_col);
        EXPECT_EQ(cr, c.conflict_row);
        EXPECT_EQ(PasteCells(sheet, buffer, c.col, c.row, c.insert, c.validate), c.ok);
        EXPECT_EQ(Picture(sheet), c.after);
    }
}

// A buffer whose second column mixes an overhead and a cable row: the paste
// stores its first cells and then meets the conflict.
TLineCopyBuffer MixedColumnBuffer() {
    // The size is filled in by hand to agree with the offsets 0..1 of the cells below. HasSource
    // keeps its default, as a plain paste does not depend on it.
    TLineCopyBuffer buffer;
    buffer.Width = 2;
    buffer.Height = 2;
    buffer.Cells = {{0, 0, test::LineRow(0, "p", 0)}, {1, 0, test::LineRow(0, "r", 0)},
                    {1, 1, test::LineRow(0, "s", 1)}};
    return buffer;
}

// Pasted at column 2, row 5, p takes the place of b and r opens an overhead segment in column 3.
// Then the cable row s meets that new segment at column 3, row 6. By that time the sheet has been
// changed, and with insertion also shifted, so a failed paste must restore it all. Whole sheets
// are compared, not just their pictures.
TEST(PasteCells, FailingHalfWayLeavesTheSheetAsItWas) {
    const auto before = MakeLineSheet({{2, 2, "a"}, {2, 5, "b"}, {4, 2, "e"}});
    for (const bool insert : {false, true}) {
        SCOPED_TRACE(insert ? "inserting" : "replacing");
        auto sheet = before;
        EXPECT_FALSE(PasteCells(sheet, MixedColumnBuffer(), 2, 5, insert, false));
        EXPECT_EQ(sheet, before);
        EXPECT_TRUE(SortedAndNumbered(sheet));
    }
    int cc = 0;
    int cr = 0;
    // Column 3 does not exist in the sheet, so the conflict lies within the buffer itself.
    // Validation must also track the types of segments that the paste would create.
    EXPECT_FALSE(ValidatePaste(before, MixedColumnBuffer(), 2, 5, false, cc, cr));
    EXPECT_EQ(cc, 3);  // the cable row s, the second in column 3
    EXPECT_EQ(cr, 6);
}

// Removing the source before pasting makes overlaps simple: in the first case a and b leave rows 2
// and 3, then land in rows 3 and 4, where b replaces c. Rows of the target that do not belong to
// the block are overwritten, as in a plain paste.
TEST(MoveCells, DeleteFirstOverlappingItsSource) {
    // Column 2 rows 2 (a), 3 (b), 4 (c); column 3 row 3 (d).
    const std::vector<Cell> start = {{2, 2, "a"}, {2, 3, "b"}, {2, 4, "c"}, {3, 3, "d"}};
    struct Case {
        const char* what;
        int c1, c2, r1, r2;
        int col, row;
        const char* after;
    };
    const Case cases[] = {
        {"one row down", 2, 2, 2, 3, 2, 3, "2:3a,4b 3:3d"},
        {"one column right", 2, 3, 3, 3, 3, 3, "2:2a,4c 3:3b 4:3d"},
        {"one row up over a", 2, 2, 3, 4, 2, 2, "2:2b,3c 3:3d"},
        {"emptied segment stays", 3, 3, 3, 3, 4, 2, "2:2a,3b,4c 3: 4:2d"},
        {"block three rows down", 2, 3, 2, 4, 2, 5, "2:5a,6b,7c 3:6d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto sheet = MakeLineSheet(start);
        TLineCopyBuffer buffer;
        CopyCells(sheet, buffer, c.c1, c.c2, c.r1, c.r2);
        // The move must leave the buffer unchanged, cells and source bounds alike, so it is
        // compared as a whole afterwards.
        const auto kept = buffer;
        EXPECT_TRUE(MoveCellsDeleteFirst(sheet, buffer, c.col, c.row, false, true));
        EXPECT_EQ(Picture(sheet), c.after);
        EXPECT_TRUE(SortedAndNumbered(sheet));
        EXPECT_EQ(buffer, kept);
    }
}

// Validation is off here, so the clash with the segment type shows up in the paste itself. The
// removed row a then has to come back.
TEST(MoveCells, DeleteFirstFailureLeavesTheSourceInPlace) {
    // Moving the overhead row a onto the cable segment in column 3 fails
    // after the source would have been emptied.
    const auto before = MakeLineSheet({{2, 2, "a"}, {3, 2, "x", 1}});
    auto sheet = before;
    TLineCopyBuffer buffer;
    CopyCells(sheet, buffer, 2, 2, 2, 2);
    EXPECT_FALSE(MoveCellsDeleteFirst(sheet, buffer, 3, 4, false, false));
    EXPECT_EQ(sheet, before);
}

// Here the source is cleared after the paste, so the clearing must tell pasted rows from leftover
// source rows. With insertion it must also follow the shift: the original a goes from column 2,
// row 2 to column 3, row 3 and is removed there, leaving column 3 as an empty segment.
TEST(MoveCells, PasteFirst) {
    struct Case {
        const char* what;
        std::vector<Cell> start;
        int c1, c2, r1, r2;
        int col, row;
        bool insert;
        const char* after;
    };
    const Case cases[] = {
        // The pasted rows in the overlap stay.
        {"one row down", {{2, 2, "a"}, {2, 3, "b"}}, 2, 2, 2, 3, 2, 3, false, "2:3a,4b"},
        {"apart", {{2, 2, "a"}, {3, 2, "d"}}, 2, 2, 2, 2, 4, 4, false, "2: 3:2d 4:4a"},
        // c sits in the target where the block has its gap: it moves on to
        // row 5 and does not stay behind at row 4 as well.
        {"down over a gap of the block", {{2, 2, "a"}, {2, 4, "c"}}, 2, 2, 2, 4, 2, 3, false, "2:3a,5c"},
        {"right over a gap of the block", {{2, 2, "a"}, {3, 3, "d"}}, 2, 3, 2, 3, 3, 2, false, "2: 3:2a 4:3d"},
        // The insertion moves the source one column right and one row down.
        {"with insertion", {{2, 2, "a"}, {3, 2, "d"}}, 2, 2, 2, 2, 2, 2, true, "2:2a 3: 4:3d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto sheet = MakeLineSheet(c.start);
        TLineCopyBuffer buffer;
        CopyCells(sheet, buffer, c.c1, c.c2, c.r1, c.r2);
        EXPECT_TRUE(MoveCellsPasteFirst(sheet, buffer, c.col, c.row, c.insert));
        EXPECT_EQ(Picture(sheet), c.after);
        EXPECT_TRUE(SortedAndNumbered(sheet));
    }
}

// With HasSource false neither kind of move deletes anything: a stays in row 2, and each call adds
// one more copy.
TEST(MoveCells, WithoutSourceIsAPaste) {
    auto sheet = MakeLineSheet({{2, 2, "a"}});
    TLineCopyBuffer buffer;
    CopyCells(sheet, buffer, 2, 2, 2, 2);
    buffer.HasSource = false;
    EXPECT_TRUE(MoveCellsDeleteFirst(sheet, buffer, 2, 4, false, true));
    EXPECT_EQ(Picture(sheet), "2:2a,4a");
    EXPECT_TRUE(MoveCellsPasteFirst(sheet, buffer, 2, 6, false));
    EXPECT_EQ(Picture(sheet), "2:2a,4a,6a");
}

// Insertion on an equipment sheet moves rows and leaves the column where it is. Inserting two rows
// at row 3 sends the old T2 to row 5, still in column 2, whereas a line sheet would also shift the
// columns.
TEST(EquipmentPaste, RowsOfTheOneSegment) {
    using test::EquipmentPicture;
    struct Case {
        const char* what;
        std::vector<Cell> start;
        int col, row;
        bool insert;
        const char* after;
    };
    // The buffer holds T1 (row 2) and T2 (row 3) of the sheet "2:2T1,3T2".
    const Case cases[] = {
        {"over its own rows", {{2, 2, "T1"}, {2, 3, "T2"}}, 2, 3, false, "2:2T1,3T1,4T2"},
        {"inserting", {{2, 2, "T1"}, {2, 3, "T2"}}, 2, 3, true, "2:2T1,3T1,4T2,5T2"},
        {"into an empty sheet", {}, 2, 5, false, "2:5T1,6T2"},
    };
    TTATCopyBuffer buffer;
    // Filled once for all cases from a separate sheet. This works because pasting leaves the
    // buffer usable.
    CopyCells(test::MakeEquipmentSheet<struct_sheetTATs>({{2, 2, "T1"}, {2, 3, "T2"}}), buffer, 2, 2, 2, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto sheet = test::MakeEquipmentSheet<struct_sheetTATs>(c.start);
        PasteCells(sheet, buffer, c.col, c.row, c.insert);
        EXPECT_EQ(EquipmentPicture(sheet), c.after);
        EXPECT_TRUE(SortedAndNumbered(sheet));
    }
    struct_sheetREACs reactors{};
    TReacCopyBuffer reac_buffer;
    CopyCells(test::MakeEquipmentSheet<struct_sheetREACs>({{2, 4, "R"}}), reac_buffer, 2, 2, 4, 4);
    // The target sheet is empty, so there is nothing to delete at the source position, column 2,
    // row 4. The move still pastes R and creates the segment.
    MoveCellsDeleteFirst(reactors, reac_buffer, 2, 2, false);
    EXPECT_EQ(EquipmentPicture(reactors), "2:2R");
    EXPECT_EQ(reactors.Segments[0].General.name, "Segment");
}

// The number used is the largest 32-bit int. The block is 2 x 2, so its second column or row would
// need 2147483648 and overflow. The refusal holds with validation off, as in the first call, and
// on, as in the second.
TEST(PasteCells, TargetsPastTheNumberRangeAreRefused) {
    auto sheet = MakeLineSheet({{2, 2, "a"}, {3, 3, "b"}});
    const auto before = sheet;
    TLineCopyBuffer buffer;
    CopyCells(sheet, buffer, 2, 3, 2, 3);
    EXPECT_FALSE(PasteCells(sheet, buffer, 2147483647, 2, false, false));
    EXPECT_FALSE(PasteCells(sheet, buffer, 2, 2147483647, false, true));
    EXPECT_EQ(sheet, before);
}

}  // namespace
}  // namespace korv::model
