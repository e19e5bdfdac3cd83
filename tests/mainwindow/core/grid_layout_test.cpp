/*
 * Checks how a task becomes the dimensions of the main grid, and the arithmetic around it.
 * ComputeTaskGridShape turns the task into counts, widths and heights, and ApplyTaskGridShape puts
 * such a shape on a grid. The zoom functions convert between a percentage and stored sheet sizes
 * in both directions. The toolbar title is laid out from the positions of its neighbours alone.
 * Most tests are tables of inputs with expected numbers, chosen around floors, clamps and
 * rounding.
 */
#include "mainwindow/core/grid_layout.h"

#include <gtest/gtest.h>

#include "mainwindow/core/task_fixtures.h"

namespace korv::mainwindow {
namespace {

using namespace test;

TEST(GridLayout, LineSheetSizesWithTheirFloors) {
    struct Case {
        const char* name;
        int stored_width, stored_height;
        int width, height;
    } cases[] = {
        {"at 100 %", 300, 150, 300, 150},
        {"below the floors", 100, 50, 140, 90},
        {"just below", 139, 89, 140, 90},
        {"exactly on the floors", 140, 90, 140, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // LineSheet takes the height before the width, the reverse of the table's order.
        const model::struct_Task task =
            LineTask(model::kTabOverhead,
                     LineSheet({Segment(3, {OverheadRow(4, {})})}, c.stored_height, c.stored_width));
        // Width and height have separate floors, 140 and 90, applied to the computed shape only.
        const TaskGridShape s = ComputeTaskGridShape(task);
        // Largest column 3 and row 4, each + 10.
        EXPECT_EQ(s.col_count, 13);
        EXPECT_EQ(s.row_count, 14);
        EXPECT_EQ(s.col_widths[0], 42);
        EXPECT_EQ(s.col_widths[1], 64);
        EXPECT_EQ(s.col_widths[2], c.width);
        EXPECT_EQ(s.col_widths[12], c.width);
        EXPECT_EQ(s.row_heights[0], 22);
        EXPECT_EQ(s.row_heights[1], 44);
        EXPECT_EQ(s.row_heights[13], c.height);
        EXPECT_EQ(task.Line_Models[0].ColWidth, c.stored_width) << "the floor is never written back";
    }
}

TEST(GridLayout, EmptySheetStillHasDataCells) {
    const TaskGridShape s = ComputeTaskGridShape(NewTask());
    EXPECT_EQ(s.col_count, 9);  // no segment: -1 + 10
    EXPECT_EQ(s.row_count, 10);
}

TEST(GridLayout, TransformerSheetsHideTheTotalsColumnAndKeepRowsHigh) {
    struct Case {
        int kind, stored_height, height;
    } cases[] = {
        {model::kTabTAT, 300, 300}, {model::kTabTAT, 150, 185}, {model::kTabTAT, 50, 185}, {model::kTabReac, 186, 186},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored_height);
        // The stored width of 120 is below the floor, so column 2 is expected at 140 in every
        // case. Row heights have a higher floor here than on line sheets: 150 becomes 185, while
        // 186 stays.
        model::struct_Task task = TATTask(3, c.stored_height, 120);
        task.General.Tab_El = c.kind;
        // A reactor sheet takes its sizes from its own model, so they have to be set there too.
        if (c.kind == model::kTabReac) {
            task.Reac_Models[0].RowHight = c.stored_height;
            task.Reac_Models[0].ColWidth = 120;
        }
        const TaskGridShape s = ComputeTaskGridShape(task);
        EXPECT_EQ(s.col_count, 5);
        EXPECT_EQ(s.col_widths[1], 0) << "column 1 hidden";
        EXPECT_EQ(s.col_widths[2], 140);
        EXPECT_EQ(s.row_heights[2], c.height);
        EXPECT_EQ(s.row_heights[1], 44);
    }
    // Three transformer rows 2..4: 4 + 10 rows.
    EXPECT_EQ(ComputeTaskGridShape(TATTask(3)).row_count, 14);
}

TEST(GridLayout, CalculatedLineTaskIsSizedByItsResults) {
    model::struct_Task task = LineTask(model::kTabOverhead, LineSheet({Segment(2, {OverheadRow(2, {})})}));
    AddResults(task, 3, 2);  // result columns 2..4, rows 2..3
    TaskGridShape s = ComputeTaskGridShape(task);
    // Last result column 4 plus one, and last row 3 plus one: a calculated grid gets no ten spare
    // columns or rows.
    EXPECT_EQ(s.col_count, 5);
    EXPECT_EQ(s.row_count, 4);
    task.varResults.Results.clear();
    s = ComputeTaskGridShape(task);
    EXPECT_EQ(s.col_count, 3) << "no result: the smallest grid";
    EXPECT_EQ(s.row_count, 3);

    ui::GridViewCore grid;
    ApplyTaskGridShape(grid, s);
    EXPECT_EQ(grid.fixed_cols(), 2);
    EXPECT_EQ(grid.fixed_rows(), 2);
    EXPECT_EQ(grid.current(), (ui::GridCoord{2, 2})) << "one empty data cell to select";
}

TEST(GridLayout, ZoomStoresTruncatedSizes) {
    struct Case {
        int kind, zoom;
        // Height first, then width. At 100 % a line sheet is 150 by 300 and a transformer or
        // reactor sheet 300 by 400.
        SheetZoomSizes expected;
    } cases[] = {
        {model::kTabOverhead, 50, {75, 150}},
        {model::kTabOverhead, 150, {225, 450}},
        {model::kTabOverheadCable, 55, {82, 165}},  // 82.5 truncated
        {model::kTabTAT, 100, {300, 400}},
        {model::kTabReac, 55, {165, 220}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        EXPECT_EQ(SheetSizesForZoom(c.kind, c.zoom), c.expected);
    }
}

TEST(GridLayout, ZoomIsReadBackFromTheStoredWidth) {
    struct Case {
        int kind, width, zoom;
    } cases[] = {
        {model::kTabOverhead, 300, 100}, {model::kTabOverhead, 450, 150}, {model::kTabOverhead, 150, 50},
        {model::kTabOverhead, 301, 100}, {model::kTabOverhead, 302, 101},  // 100.67
        {model::kTabOverhead, 100, 50},  {model::kTabOverhead, 1000, 150},  // clamped
        {model::kTabTAT, 400, 100},      {model::kTabTAT, 402, 100},        // 100.5: to even
        {model::kTabTAT, 406, 102},      {model::kTabReac, 230, 58},        // 101.5: to even; 57.5
        {model::kTabOverhead, 0, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.width));
        // The zoom is the width as a percentage of 300 or 400, rounded with halves going to the
        // even number and then held within 50 to 150. So 402 of 400 is 100.5 and gives 100, while
        // 230 of 400 is 57.5 and gives 58.
        EXPECT_EQ(ZoomFromColumnWidth(c.kind, c.width), c.zoom);
    }
    // Steps stop at the same limits: 145 + 10 would be 155 and becomes 150.
    EXPECT_EQ(SteppedZoom(145, 10), 150);
    EXPECT_EQ(SteppedZoom(50, -10), 50);
    EXPECT_EQ(SteppedZoom(100, -10), 90);
}

TEST(GridLayout, ToolbarTitleIsCentredBetweenEqualMargins) {
    // Three quick-access buttons of 26 px from 2 and the right-aligned ones.
    const std::vector<ToolbarChild> children = {
        {2, 26}, {30, 26}, {58, 26}, {1200, 26, true}, {1228, 26, true}, {500, 300, false, true}};
    // The left buttons end at 58 + 26 = 84, and 4 more makes 88. The right ones need only 1260 -
    // 1200 + 4 = 64, so the larger margin is used on both sides. The child at 500 is left out; its
    // right edge at 800 would otherwise set the margin.
    EXPECT_EQ(LayoutToolbarTitle(children, 1260), (ui::PixelRect{88, 4, 1260 - 176, 20}));
    EXPECT_EQ(LayoutToolbarTitle({{2, 20}}, 1000), (ui::PixelRect{64, 4, 872, 20})) << "at least 64";
    // Two margins of 64 exceed the width of 100, and the title's width stops at 0 instead of going
    // negative.
    EXPECT_EQ(LayoutToolbarTitle({}, 100), (ui::PixelRect{64, 4, 0, 20}));
}

}  // namespace
}  // namespace korv::mainwindow
