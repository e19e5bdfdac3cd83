// Reading and writing the current sheet of a task.

#include "model/current_sheet.h"

#include <gtest/gtest.h>

#include "app/settings.h"
#include "model/sheet_store.h"

namespace korv::model {
namespace {

// Tab_El picks the kind of sheet and Tab_SheetKL the cable sheet within its list. Index 1 of two
// cable sheets is selected so that code using the first sheet by mistake is noticed. TaskSaved
// starts as true, because the tests watch for a write to reset it.
struct_Task NewTask(std::int32_t tab) {
    struct_Task task;
    task.Line_Models.resize(1);
    task.Cable_Models.resize(2);
    task.Line_Cable_Models.resize(1);
    task.TAT_Models.resize(1);
    task.Reac_Models.resize(1);
    task.General.Tab_El = tab;
    task.General.Tab_SheetKL = 1;
    task.General.TaskSaved = true;
    return task;
}

// Asking for a column without a segment returns a filled-in blank and stores nothing, as the const
// task shows. For line sheets idCurrent -1 marks the blank. Transformer and reactor blanks carry
// 1, so idCurrent cannot tell there whether the segment exists.
TEST(CurrentSheet, BlankSegmentsByKind) {
    struct Case { std::int32_t tab; std::int32_t type; };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{3, 0}, Case{4, 0}}) {
        SCOPED_TRACE(c.tab);
        const struct_Task task = NewTask(c.tab);
        const auto seg = GetCurrentLCSegment(task, 5);
        EXPECT_EQ(seg.idCurrent, -1);
        EXPECT_EQ(seg.General.Col, 5);
        EXPECT_EQ(seg.General.t, 20.0);
        EXPECT_EQ(seg.General.TypeSegment, c.type);
    }
    const struct_Task task = NewTask(0);
    const auto tat = GetCurrentTATSegment(task, 2);
    EXPECT_EQ(tat.idCurrent, 1);
    EXPECT_EQ(tat.General.Col, 2);
    EXPECT_TRUE(tat.Lines.empty());
    EXPECT_EQ(GetCurrentReacSegment(task, 2).idCurrent, 1);
}

// Neither the segment nor the row exists, yet the row gets typeLC 1, the type of the blank segment
// of a cable sheet.
TEST(CurrentSheet, BlankRowTakesSegmentType) {
    struct_Task task = NewTask(1);
    const auto row = GetCurrentLCRow(task, 2, 4);
    EXPECT_EQ(row.idCurrent, -1);
    EXPECT_EQ(row.Row, 4);
    EXPECT_EQ(row.General.Rg, 115.0);
    EXPECT_EQ(row.General.Dg, 1000.0);
    EXPECT_EQ(row.Cable.General.T, 90.0);
    EXPECT_EQ(row.typeLC, 1);
}

// Column 5 is written before column 2, so the ascending order and the numbers 0 and 1 come from
// the write itself. Writing marks the task unsaved but leaves fCalc as it was. Segments made this
// way have an empty name, while those made by a paste are called "Segment".
TEST(CurrentSheet, PutLineRowCreatesSortedSegments) {
    struct_Task task = NewTask(1);
    task.General.fCalc = true;
    struct_varLC row;
    row.Cable.Name = "K1";
    PutCurrentLCRow(task, 5, 3, row);
    PutCurrentLCRow(task, 2, 2, row);
    EXPECT_FALSE(task.General.TaskSaved);
    EXPECT_TRUE(task.General.fCalc);
    const auto& sheet = task.Cable_Models[1];
    // Must stop the test on failure, as both segments are indexed below.
    ASSERT_EQ(sheet.Segments.size(), 2u);
    EXPECT_TRUE(task.Cable_Models[0].Segments.empty());
    EXPECT_EQ(sheet.Segments[0].General.Col, 2);
    EXPECT_EQ(sheet.Segments[0].idCurrent, 0);
    EXPECT_EQ(sheet.Segments[1].idCurrent, 1);
    EXPECT_EQ(sheet.Segments[1].General.TypeSegment, 1);
    EXPECT_EQ(sheet.Segments[1].General.t, 20.0);
    EXPECT_EQ(sheet.Segments[1].General.name, "");
    const auto fetched = GetCurrentLCRow(task, 5, 3);
    EXPECT_EQ(fetched.idCurrent, 0);
    EXPECT_EQ(fetched.Cable.Name, "K1");
    EXPECT_EQ(fetched.typeLC, 1);
}

// A segment step of 0 or 1 is replaced by the step from the settings, here 10, while 6 is kept.
// The result must reach both the stored row and its segment.
TEST(CurrentSheet, PutLineRowStep) {
    // The settings are shared by the whole process, so the old step is put back at the end. The
    // checks in between are EXPECTs, which do not leave the function, so a failed one does not
    // skip the restore.
    const std::int32_t saved = app::Config().Step;
    app::Config().Step = 10;
    struct Case { std::int32_t segment_step; std::int32_t expected; };
    for (const Case c : {Case{0, 10}, Case{1, 10}, Case{6, 6}}) {
        SCOPED_TRACE(c.segment_step);
        struct_Task task = NewTask(0);
        struct_varSegment_LC seg;
        seg.General.Step = c.segment_step;
        seg.Lines.resize(1);
        seg.Lines[0].Row = 2;
        task.Line_Models[0].Segments.push_back(seg);
        task.Line_Models[0].Segments[0].General.Col = 2;
        struct_varLC row;
        row.General.PoTXbegin = 0;
        row.General.PoTXend = 50;
        PutCurrentLCRow(task, 2, 3, row);
        EXPECT_EQ(GetCurrentLCRow(task, 2, 3).General.Step, c.expected);
        EXPECT_EQ(GetCurrentLCSegment(task, 2).General.Step, c.expected);
    }
    app::Config().Step = saved;
}

TEST(CurrentSheet, TransformerAndReactorRows) {
    struct_Task task = NewTask(0);  // the transformer sheet is used whatever Tab_El holds
    struct_varTAT t;
    t.Name = "T1";
    PutCurrentTATRow(task, 2, 2, t);
    EXPECT_FALSE(task.General.TaskSaved);
    ASSERT_EQ(task.TAT_Models[0].Segments.size(), 1u);
    const auto& seg = task.TAT_Models[0].Segments[0];
    EXPECT_EQ(seg.General.Col, 2);
    EXPECT_EQ(seg.idCurrent, 1);  // storing a transformer segment does not renumber
    EXPECT_EQ(seg.General.name, "");
    EXPECT_EQ(GetCurrentTATRow(task, 2, 2).Name, "T1");
    // For a stored row idCurrent is its index within the segment, 0 for the first. The missing row
    // 3 gives -1.
    EXPECT_EQ(GetCurrentTATRow(task, 2, 2).idCurrent, 0);
    EXPECT_EQ(GetCurrentTATRow(task, 2, 3).idCurrent, -1);

    struct_varReac r;
    r.Name = "R1";
    // Set again because the transformer write above has already cleared it. Without this the next
    // check would pass whatever the reactor write does.
    task.General.TaskSaved = true;
    PutCurrentReacRow(task, 2, 4, r);
    EXPECT_FALSE(task.General.TaskSaved);
    EXPECT_EQ(GetCurrentReacRow(task, 2, 4).Name, "R1");
    EXPECT_EQ(GetCurrentReacRow(task, 2, 4).Row, 4);

    // No line sheet on a transformer kind: nothing stored, still marked changed.
    struct_Task tat_task = NewTask(3);
    PutCurrentLCRow(tat_task, 2, 2, struct_varLC{});
    EXPECT_FALSE(tat_task.General.TaskSaved);
    EXPECT_TRUE(tat_task.Line_Models[0].Segments.empty());
    EXPECT_EQ(GetCurrentLCSegment(tat_task, 2).idCurrent, -1);
}

// A segment's length counts towards a row if that segment holds the row. Lengths are 20, 30 and 40
// for columns 2, 3 and 4, so row 2, present in column 3 alone, gives 30. A row found nowhere, or a
// kind without a line sheet, gives 0.
TEST(CurrentSheet, SumRowOverSegments) {
    struct_Task task = NewTask(0);
    for (int col : {2, 3, 4}) {
        struct_varSegment_LC seg;
        seg.General.length = col * 10;
        seg.General.mm = col == 4 ? 1 : 0;  // column 4 in miles
        PutCurrentLCSegment(task, col, seg);
    }
    PutCurrentLCRow(task, 2, 5, struct_varLC{});
    PutCurrentLCRow(task, 4, 5, struct_varLC{});
    PutCurrentLCRow(task, 3, 2, struct_varLC{});
    // Columns 2 and 4: 20 km + 40 mi, the international mile 1.609344 km.
    EXPECT_DOUBLE_EQ(SumRowOverSegments(task, 5), 20 + 40 * 1.609344);
    EXPECT_EQ(SumRowOverSegments(task, 2), 30);
    EXPECT_EQ(SumRowOverSegments(task, 6), 0);
    task.General.Tab_El = 3;
    EXPECT_EQ(SumRowOverSegments(task, 5), 0);
}

TEST(CurrentSheet, SumRowOverSegmentsCountsTheSegmentEachColumnShows) {
    // Segments out of column order, a second one in column 3 (the grid shows
    // the first) and one left of the segment columns.
    struct_Task task = NewTask(0);
    auto segment = [](int col, double km, int row) {
        struct_varSegment_LC seg;
        seg.General.Col = col;
        seg.General.length = km;
        struct_varLC r{};
        r.Row = row;
        seg.Lines.push_back(r);
        return seg;
    };
    // Assigned directly, because writing through PutCurrentLCRow would sort the segments. Row 2
    // adds 4 from column 4 and 3 from the first segment of column 3; the 300 and the 100 are left
    // out. Row 7 stands in column 2 alone and gives 2.
    task.Line_Models[0].Segments = {segment(4, 4, 2), segment(3, 3, 2), segment(3, 300, 2), segment(1, 100, 2),
                                    segment(2, 2, 7)};
    EXPECT_EQ(SumRowOverSegments(task, 2), 4 + 3);
    EXPECT_EQ(SumRowOverSegments(task, 7), 2);
}

// Each list holds one sheet, so 4 is past the end and -1 before the start. The sheet lookup
// returns null, reads fall back to a blank, and writes store nothing but still mark the task as
// changed.
TEST(CurrentSheet, IndexOutsideListsIsHarmless) {
    struct_Task task = NewTask(0);
    task.General.Tab_SheetVL = 4;
    task.General.Tab_SheetTAT = -1;
    EXPECT_EQ(CurrentLineSheet(task), nullptr);
    EXPECT_EQ(CurrentTATSheet(task), nullptr);
    PutCurrentLCRow(task, 2, 2, struct_varLC{});
    PutCurrentTATRow(task, 2, 2, struct_varTAT{});
    EXPECT_EQ(GetCurrentTATSegment(task, 2).idCurrent, 1);
    EXPECT_FALSE(task.General.TaskSaved);
}

// Two results without a column must not be mixed up: -1 means the sheet exists but has no
// segments, 0 means there is no such sheet. The columns 2, 7, 4 are out of order, so taking the
// last segment would give 4 instead of 7.
TEST(CurrentSheet, MaxColumnOfTheCurrentKind) {
    struct_Task task = NewTask(0);
    task.Line_Models[0].Segments.resize(3);
    task.Line_Models[0].Segments[0].General.Col = 2;
    task.Line_Models[0].Segments[1].General.Col = 7;
    task.Line_Models[0].Segments[2].General.Col = 4;
    task.Reac_Models[0].Segments.resize(1);
    task.Reac_Models[0].Segments[0].General.Col = 3;
    struct Case { std::int32_t tab; std::int32_t sheet_kl; std::int32_t expected; };
    // Kind 1 points at the second cable sheet, which has no segments; kind 9
    // is no kind at all, and a cable index past the list is no sheet.
    for (const Case c : {Case{0, 1, 7}, Case{1, 1, -1}, Case{2, 1, -1}, Case{3, 1, -1}, Case{4, 1, 3},
                         Case{9, 1, 0}, Case{1, 5, 0}}) {
        SCOPED_TRACE(c.tab);
        task.General.Tab_El = c.tab;
        task.General.Tab_SheetKL = c.sheet_kl;
        EXPECT_EQ(CurrentSheetMaxColumn(task), c.expected);
    }
}

}  // namespace
}  // namespace korv::model
