// The work area beside and below the task grid: the mutual panel's width
// and header layout (bounds worked out by hand from the layout rules: the
// wide layout keeps 284 px for the view choice at the right, the narrow one
// puts it under the titles), the result cell mapped back to its segment,
// and the geometry panel following the plan view's marker.

#include "mainwindow/core/work_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/ui/fake_texts.h"
#include "drawing/recording_canvas.h"
#include "mainwindow/core/task_fixtures.h"

namespace korv::mainwindow {
namespace {

using test::AddResults;
using test::Circuit;
using test::LineSheet;
using test::LineTask;
using test::OverheadRow;
using test::Segment;

TEST(WorkArea, HeaderLayoutIsWideFrom550Pixels) {
    struct Case {
        int w;
        MutualHeaderLayout expected;
    } cases[] = {
        // 549 - 16 = 533 for every control under the titles; the button
        // stops at 290.
        {549, {99, 290, {8, 4, 533, 23}, {8, 27, 533, 23}, {8, 52, 533, 16}, {8, 68, 533, 28}}},
        // 550 - 284 = 266 for the titles, the choice at 550 - 266 = 284.
        {550, {70, 290, {8, 4, 266, 23}, {8, 27, 266, 23}, {284, 3, 260, 16}, {284, 19, 260, 40}}},
        {900, {70, 290, {8, 4, 616, 23}, {8, 27, 616, 23}, {634, 3, 260, 16}, {634, 19, 260, 40}}},
        // A narrow panel: the button is w - 16; never below 1 px.
        {200, {99, 184, {8, 4, 184, 23}, {8, 27, 184, 23}, {8, 52, 184, 16}, {8, 68, 184, 28}}},
        {10, {99, 1, {8, 4, 1, 23}, {8, 27, 1, 23}, {8, 52, 1, 16}, {8, 68, 1, 28}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ComputeMutualHeaderLayout(c.w), c.expected) << c.w;
}

TEST(WorkArea, PanelWidthStaysBetween300HalfTheAreaAndTheRememberedWidth) {
    struct Case {
        int area, remembered, expected;
    } cases[] = {
        {1000, 700, 500},  // half the area
        {2000, 700, 700},  // no wider than remembered
        {500, 700, 300},   // half is 250: the minimum holds
        {599, 700, 300},   // 299 → 300
        {2000, 450, 450},  // a width the user dragged to
        {1201, 700, 600},  // half rounded down
    };
    for (const Case& c : cases) EXPECT_EQ(FitMutualPanelWidth(c.area, c.remembered), c.expected) << c.area;

    WorkAreaLayout layout;
    EXPECT_EQ(layout.WorkAreaResized(1000, 700, true), std::nullopt) << "before the window is created";
    layout.MutualSplitterMoved(400);
    EXPECT_EQ(layout.remembered_width(), kMutualPanelInitialWidth) << "not remembered before creation";
    layout.SetCreated();
    EXPECT_EQ(layout.WorkAreaResized(1000, 700, false), std::nullopt) << "hidden panel";
    EXPECT_EQ(layout.WorkAreaResized(1000, 500, true), std::nullopt) << "already right";
    EXPECT_EQ(layout.WorkAreaResized(1000, 700, true), 500);
    EXPECT_EQ(layout.WorkAreaResized(3000, 500, true), 700);
    layout.MutualSplitterMoved(420);
    EXPECT_EQ(layout.remembered_width(), 420);
    EXPECT_EQ(layout.WorkAreaResized(3000, 700, true), 420);
    EXPECT_EQ(layout.WorkAreaResized(400, 420, true), 300);
}

TEST(WorkArea, LayoutRunsOnceWhileItsOwnResizeComesBack) {
    WorkAreaLayout layout;
    int applied = 0;
    EXPECT_FALSE(layout.LayoutMutualPanel(600, [&](const MutualHeaderLayout&) { ++applied; }));
    layout.SetCreated();
    bool inner = true;
    EXPECT_TRUE(layout.LayoutMutualPanel(600, [&](const MutualHeaderLayout& l) {
        ++applied;
        EXPECT_EQ(l.header_height, 70);
        inner = layout.LayoutMutualPanel(400, [&](const MutualHeaderLayout&) { ++applied; });
    }));
    EXPECT_FALSE(inner);
    EXPECT_EQ(applied, 1);
    // The flag is down again afterwards, also after an exception.
    EXPECT_THROW(layout.LayoutMutualPanel(600, [](const MutualHeaderLayout&) { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_TRUE(layout.LayoutMutualPanel(400, [&](const MutualHeaderLayout& l) { EXPECT_EQ(l.header_height, 99); }));
}

// Two segments at task columns 2 and 3 (rows 2 and 3 in the first).
model::struct_Task TwoSegmentTask() {
    return LineTask(model::kTabOverhead,
                    LineSheet({Segment(2, {OverheadRow(2, {Circuit("A", "B")}), OverheadRow(3, {Circuit("C", "D")})}, 0,
                                       12.5, "Уч1"),
                               Segment(3, {OverheadRow(2, {Circuit("B", "E")})}, 0, 3, "Уч2")}));
}

TEST(WorkArea, ResultCellsAreMappedBackToTheirSegmentAndRow) {
    model::struct_Task input = TwoSegmentTask();
    model::struct_Task calc = TwoSegmentTask();
    // Result columns 2 (the whole line), 3 (segment of column 2), 4 (of
    // column 3), 5 (a result that belongs to no segment column).
    AddResults(calc, 4, 2);
    auto& r = calc.varResults.Results;
    r[3].Task_Col = 1;
    // In the first segment the circuit of result row 2 is task row 3; the
    // one of result row 3 has no task row (1) and keeps the grid's row.
    r[1].circuits[0].Task_Row = 3;
    r[1].circuits[1].Task_Row = 1;
    r[2].circuits[0].Task_Row = 2;

    struct Case {
        const model::struct_Task* task;
        bool visible;
        int col, row;
        SegmentPlanCell expected;
        const char* why;
    } cases[] = {
        {&input, true, 2, 3, {true, 2, 3}, "input view: the cell itself"},
        {&input, true, 3, 7, {true, 3, 7}, "a row below the rows: the segment all the same"},
        {&input, true, 4, 2, {}, "a column without a segment"},
        {&input, true, 1, 2, {}, "the header column"},
        {&input, false, 2, 2, {}, "panel hidden (transformer and reactor sheets)"},
        {&calc, true, 2, 2, {true, 2, 3}, "the total column shows the first segment"},
        {&calc, true, 3, 2, {true, 2, 3}, "result row 2 is task row 3"},
        {&calc, true, 3, 3, {true, 2, 3}, "no task row: the grid's row stays"},
        {&calc, true, 4, 2, {true, 3, 2}, "the second segment"},
        {&calc, true, 5, 2, {}, "a result whose task column is below 2"},
        {&calc, true, 6, 2, {}, "no result at that column"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapSegmentPlanCell(*c.task, c.visible, c.col, c.row), c.expected) << c.why;
}

TEST(WorkArea, SectionItemOfTheMarker) {
    struct Case {
        double fraction;
        int item;
    } cases[] = {
        {0, 0},     {0.25, 1}, {0.5, 2}, {0.6, 2} /* 2.4 */, {0.9, 4} /* 3.6 */,
        {0.625, 2} /* 2.5, half to even */, {0.875, 4} /* 3.5 */, {0.375, 2} /* 1.5 */, {0.125, 0} /* 0.5 */,
        {-0.3, 0},  {1.7, 4},  {1, 4},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SectionItemOfMarker(c.fraction), c.item) << c.fraction;
    EXPECT_STREQ(SectionItemText(0), "0%");
    EXPECT_STREQ(SectionItemText(2), "50%");
    EXPECT_STREQ(SectionItemText(4), "100%");
}

TEST(WorkArea, CaptionIsNameTwoBlanksAndLength) {
    model::struct_Task t = TwoSegmentTask();
    EXPECT_EQ(SegmentPlanCaption(t.Line_Models[0].Segments[0]), "Уч1  12.5 km");
    EXPECT_EQ(SegmentPlanCaption(t.Line_Models[0].Segments[1]), "Уч2  3 km");
}

TEST(WorkArea, GeometryPanelFollowsTheCellAndTheMarker) {
    model::struct_Task t = TwoSegmentTask();
    GeometryPanel panel(nullptr, nullptr);
    int shown = 0;
    bool updating_when_shown = false;
    panel.changed = [&] {
        ++shown;
        updating_when_shown = panel.updating();
        // The section list shows the item: its change comes back while the
        // panel writes it and is ignored.
        panel.GeometryOptionsChanged(true, false, 0);
    };
    panel.SetCreated();
    EXPECT_EQ(panel.section_item(), 2);
    EXPECT_TRUE(panel.show_grid());
    EXPECT_FALSE(panel.equal_scale());

    panel.changed = nullptr;
    panel.UpdateSegmentPlan(t, true, 2, 3);
    EXPECT_EQ(panel.caption(), "Уч1  12.5 km");
    ASSERT_TRUE(panel.view().Data().Valid);
    EXPECT_EQ(panel.view().Data().Routes.size(), 2u);
    EXPECT_EQ(panel.view().SelectedRoute(), 1) << "row 3 is the second route";

    panel.GeometryOptionsChanged(true, false, 3);
    EXPECT_TRUE(panel.view().EqualScale());
    EXPECT_FALSE(panel.view().ShowGrid());
    EXPECT_EQ(panel.view().MarkerFraction(), 0.75);
    panel.GeometryOptionsChanged(false, true, 2);

    // A click at 60 % of the plot snaps the marker to the middle; the list
    // then shows "50%".
    drawing::FixedTextMetrics metrics;
    drawing::RecordingCanvas canvas(metrics);
    panel.view().DrawPlan(canvas, 420, 200);
    const drawing::Rect plot = panel.view().PlotRect();
    ASSERT_GT(plot.Width(), 0);
    panel.GeometryOptionsChanged(false, true, 0);
    ASSERT_EQ(panel.view().MarkerFraction(), 0);
    panel.changed = [&] {
        ++shown;
        updating_when_shown = panel.updating();
        panel.GeometryOptionsChanged(true, false, 0);
    };
    panel.view().PlanMouseDown(drawing::MouseButton::Left, false, plot.Left + plot.Width() * 6 / 10,
                               (plot.Top + plot.Bottom) / 2);
    EXPECT_EQ(panel.view().MarkerFraction(), 0.5);
    EXPECT_EQ(panel.section_item(), 2);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(updating_when_shown);
    EXPECT_FALSE(panel.updating());
    EXPECT_FALSE(panel.equal_scale()) << "the list's own change was not sent back";
    EXPECT_EQ(panel.view().MarkerFraction(), 0.5);

    // A column without a segment clears the plan and the caption.
    panel.changed = nullptr;
    panel.UpdateSegmentPlan(t, true, 5, 2);
    EXPECT_EQ(panel.caption(), "");
    EXPECT_FALSE(panel.view().Data().Valid);
    panel.UpdateSegmentPlan(t, true, 3, 2);
    EXPECT_EQ(panel.caption(), "Уч2  3 km");
    panel.UpdateSegmentPlan(t, false, 3, 2);
    EXPECT_EQ(panel.caption(), "");
}

TEST(WorkArea, GeometryCaptionsFollowTheLanguage) {
    GeometryPanel panel(nullptr, nullptr);
    EXPECT_EQ(panel.equal_caption(), "Равный масштаб X/Y");
    EXPECT_EQ(panel.grid_caption(), "Сетка");
    korv::test::FakeTexts texts;
    panel.ApplyGeometryCaptions(texts);
    EXPECT_EQ(panel.equal_caption(), "Equal X/Y scale") << "the default";
    EXPECT_EQ(panel.grid_caption(), "Grid");
    texts.builtin["TEXT.plot.equal"] = "Равный масштаб";
    texts.builtin["MAIN.fsegmentmodeling_gridcheck_caption"] = "Сетка";
    panel.ApplyGeometryCaptions(texts);
    EXPECT_EQ(panel.equal_caption(), "Равный масштаб");
    EXPECT_EQ(panel.grid_caption(), "Сетка");
}

}  // namespace
}  // namespace korv::mainwindow
