#include "app/ui/grid_view_core.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace korv::ui {
namespace {

// The task grid's shape: row and column headers 42/64 wide and 22/44 high,
// data columns 300 wide and rows 150 high, one-pixel grid lines. Every line
// starts one pixel after the previous one's last pixel, so by hand:
// columns start at 0, 43, 108, 409, 710, ... (108 + (c - 2) * 301) and
// rows at 0, 23, 68, 219, 370, 521, ... (68 + (r - 2) * 151).
GridViewCore TaskGrid(int cols = 12, int rows = 12, int width = 300, int height = 150, int view_height = 600) {
    GridViewCore g;
    g.SetDefaultColWidth(width);
    g.SetDefaultRowHeight(height);
    g.SetSize(cols, rows);
    g.SetFixed(2, 2);
    g.SetColWidth(0, 42);
    g.SetColWidth(1, 64);
    g.SetRowHeight(0, 22);
    g.SetRowHeight(1, 44);
    g.SetViewSize(1000, view_height);
    return g;
}

GridMouseEvent Mouse(GridMouseKind kind, int x, int y, GridMouseButton b = GridMouseButton::Left) {
    GridMouseEvent e;
    e.kind = kind;
    e.button = b;
    e.x = x;
    e.y = y;
    e.left_held = kind == GridMouseKind::Move;
    return e;
}

TEST(GridViewCore, GeometryFollowsWidthsHeightsAndGridLines) {
    GridViewCore g = TaskGrid();
    EXPECT_EQ(g.ColumnStart(2), 108);
    EXPECT_EQ(g.ColumnStart(4), 710);
    EXPECT_EQ(g.RowStart(3), 219);
    EXPECT_EQ(g.ContentWidth(), 108 + 10 * 301);
    EXPECT_EQ(g.ContentHeight(), 68 + 10 * 151);
    EXPECT_EQ(g.FixedWidth(), 108);
    EXPECT_EQ(g.FixedHeight(), 68);
    EXPECT_EQ(g.CellRect(3, 2), (PixelRect{409, 68, 300, 150}));
    // Scrollable width 3010 shown in 1000 - 108 pixels.
    EXPECT_EQ(g.MaxScrollX(), 3010 - 892);
    EXPECT_EQ(g.MaxScrollY(), 1510 - 532);
}

TEST(GridViewCore, CellAtGivesTheLineToTheCellBeforeIt) {
    GridViewCore g = TaskGrid();
    struct Case {
        int x, y;
        GridCoord expected;
    } cases[] = {
        {0, 0, {0, 0}},     {42, 0, {0, 0}},   {43, 0, {1, 0}},      {108, 68, {2, 2}},
        {408, 68, {2, 2}},  {409, 68, {3, 2}}, {999, 599, {4, 5}},   {1000, 10, {}},
        {-1, 10, {}},       {10, 600, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(g.CellAt(c.x, c.y), c.expected);
    }
    // Scrolled by 350: the fixed columns stay, content x = view x + 350.
    g.ScrollTo(350, 0);
    EXPECT_EQ(g.CellAt(107, 70), (GridCoord{1, 2}));
    EXPECT_EQ(g.CellAt(108, 70), (GridCoord{3, 2}));  // content 458
    EXPECT_EQ(g.CellRect(3, 2).x, 409 - 350);
    EXPECT_EQ(g.CellRect(1, 2).x, 43);
}

TEST(GridViewCore, HiddenColumnsTakeNoPixelsAndAreNeverHit) {
    GridViewCore g = TaskGrid();
    g.SetColWidth(1, 0);
    EXPECT_EQ(g.ColumnStart(2), 43);
    EXPECT_EQ(g.CellAt(43, 70), (GridCoord{2, 2}));
    EXPECT_EQ(g.CellAt(42, 70), (GridCoord{0, 2}));
    std::vector<int> cols;
    g.ForEachVisibleCell([&](int c, int r, const PixelRect&, GridCellState) {
        if (r == 0) cols.push_back(c);
    });
    // Scrolling part from 43: 2 at 43, 3 at 344, 4 at 645, 5 at 946.
    EXPECT_EQ(cols, (std::vector<int>{0, 2, 3, 4, 5}));
}

TEST(GridViewCore, VisibleRangeCountsPartlyShownLines) {
    GridViewCore g = TaskGrid();
    GridVisibleRange v = g.VisibleRange();
    EXPECT_EQ(v.first_col, 2);
    EXPECT_EQ(v.last_col, 4);  // 710..1010 shows up to 999
    EXPECT_EQ(v.first_row, 2);
    EXPECT_EQ(v.last_row, 5);  // 521..671 shows up to 599
    g.ScrollTo(301, 151);
    v = g.VisibleRange();
    EXPECT_EQ(v.first_col, 3);
    EXPECT_EQ(v.last_col, 5);  // content 409..1300: 5 starts at 1011
    EXPECT_EQ(v.first_row, 3);
    EXPECT_EQ(g.LeftCol(), 3);
    EXPECT_EQ(g.VisibleColCount(), 3);
}

TEST(GridViewCore, WideSheetKeepsItsScrollPositionBeyondWidgetLimits) {
    // 500 segments at 150 %: 510 columns of 450 pixels, far past the
    // 32767 pixels a GTK widget can have.
    GridViewCore g = TaskGrid(510, 22, 450, 225, 800);
    EXPECT_EQ(g.ContentWidth(), 108 + 508 * 451);
    ASSERT_TRUE(g.ScrollTo(200000, 0));
    // Leftmost content pixel 200108 lies in data column 200000 / 451 = 443
    // (remainder 207), the rightmost 200999 in 200891 / 451 = 445.
    const GridVisibleRange v = g.VisibleRange();
    EXPECT_EQ(v.first_col, 445);
    EXPECT_EQ(v.last_col, 447);
    EXPECT_EQ(g.CellAt(108, 100), (GridCoord{445, 2}));
    g.ScrollTo(1 << 30, 0);
    EXPECT_EQ(g.scroll_x(), g.MaxScrollX());
    EXPECT_EQ(g.VisibleRange().last_col, 509);
}

TEST(GridViewCore, HeaderLinesAreGrabbedForResizingOnlyWhenAllowed) {
    GridViewCore g = TaskGrid();
    EXPECT_EQ(g.HitTest(408, 10).part, GridHitPart::Cell);
    g.options.col_sizing = true;
    g.options.row_sizing = true;
    struct Case {
        int x, y;
        GridHit expected;
    } cases[] = {
        {408, 10, {GridHitPart::ColumnBorder, 2, 0}},  // on the line after column 2
        {406, 10, {GridHitPart::ColumnBorder, 2, 0}},
        {411, 10, {GridHitPart::ColumnBorder, 2, 0}},  // just inside column 3
        {404, 10, {GridHitPart::Cell, 2, 0}},
        {109, 10, {GridHitPart::ColumnBorder, 1, 0}},  // the last fixed column's line
        {408, 100, {GridHitPart::Cell, 2, 2}},         // data rows do not resize
        {10, 22, {GridHitPart::RowBorder, 0, 0}},
        {10, 218, {GridHitPart::RowBorder, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(g.HitTest(c.x, c.y), c.expected);
    }
}

TEST(GridViewCore, DraggingALineResizesItAndCancelRestoresIt) {
    GridViewCore g = TaskGrid();
    g.options.col_sizing = true;
    std::vector<std::pair<int, int>> resized;
    g.col_resized = [&](int c, int w) { resized.push_back({c, w}); };
    EXPECT_TRUE(g.HandleMouse(Mouse(GridMouseKind::Down, 408, 10)));
    EXPECT_TRUE(g.captured());
    g.HandleMouse(Mouse(GridMouseKind::Move, 458, 10));
    EXPECT_EQ(g.ColWidth(2), 350);
    g.HandleMouse(Mouse(GridMouseKind::Move, 0, 10));
    EXPECT_EQ(g.ColWidth(2), g.min_line_size);
    g.HandleMouse(Mouse(GridMouseKind::Move, 508, 10));
    g.HandleMouse(Mouse(GridMouseKind::Up, 508, 10));
    EXPECT_EQ(resized, (std::vector<std::pair<int, int>>{{2, 400}}));
    EXPECT_FALSE(g.captured());

    g.HandleMouse(Mouse(GridMouseKind::Down, 508, 10));
    g.HandleMouse(Mouse(GridMouseKind::Move, 600, 10));
    g.HandleMouse(Mouse(GridMouseKind::CancelMode, 600, 10, GridMouseButton::None));
    EXPECT_EQ(g.ColWidth(2), 400);
    EXPECT_EQ(resized.size(), 1u);
}

TEST(GridViewCore, ClickDragAndShiftClickSelectRectangles) {
    GridViewCore g = TaskGrid();
    int notified = 0;
    g.selection_changed = [&] { ++notified; };
    g.HandleMouse(Mouse(GridMouseKind::Down, 500, 300));
    EXPECT_EQ(g.current(), (GridCoord{3, 3}));
    g.HandleMouse(Mouse(GridMouseKind::Move, 900, 450));
    EXPECT_EQ(g.selection(), (GridRect{3, 3, 4, 4}));
    EXPECT_EQ(g.current(), (GridCoord{4, 4}));
    g.HandleMouse(Mouse(GridMouseKind::Up, 900, 450));
    GridMouseEvent shift = Mouse(GridMouseKind::Down, 200, 100);
    shift.modifiers.shift = true;
    g.HandleMouse(shift);
    EXPECT_EQ(g.selection(), (GridRect{2, 2, 3, 3})) << "from the anchor (3,3) to (2,2)";
    EXPECT_EQ(g.current(), (GridCoord{2, 2}));
    EXPECT_GE(notified, 3);
    // A click on a header cell leaves the selection alone.
    g.HandleMouse(Mouse(GridMouseKind::Up, 200, 100));
    g.HandleMouse(Mouse(GridMouseKind::Down, 500, 10));
    EXPECT_EQ(g.selection(), (GridRect{2, 2, 3, 3}));
}

TEST(GridViewCore, MouseHookTakesEventsBeforeTheGrid) {
    GridViewCore g = TaskGrid();
    int after = 0;
    std::vector<GridMouseKind> seen;
    g.mouse_hook = [&](const GridMouseEvent& e) {
        seen.push_back(e.kind);
        return e.kind == GridMouseKind::Down;
    };
    g.after_mouse = [&](const GridMouseEvent&, GridCoord) { ++after; };
    EXPECT_TRUE(g.HandleMouse(Mouse(GridMouseKind::Down, 500, 300)));
    EXPECT_EQ(g.current(), (GridCoord{2, 2})) << "the hook consumed the press";
    EXPECT_EQ(after, 0);
    g.HandleMouse(Mouse(GridMouseKind::Up, 500, 300));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(seen, (std::vector<GridMouseKind>{GridMouseKind::Down, GridMouseKind::Up}));
    g.SetCapture(true);
    EXPECT_TRUE(g.captured());
    g.SetCapture(false);
    EXPECT_FALSE(g.captured());
}

TEST(GridViewCore, RightClickAndDoubleClickReportTheCell) {
    GridViewCore g = TaskGrid();
    GridCoord menu_cell, dbl;
    g.context_menu = [&](GridCoord c, int, int) { menu_cell = c; };
    g.double_click = [&](int c, int r) { dbl = {c, r}; };
    g.HandleMouse(Mouse(GridMouseKind::Down, 50, 30, GridMouseButton::Right));
    EXPECT_EQ(menu_cell, (GridCoord{1, 1}));
    EXPECT_EQ(g.current(), (GridCoord{2, 2})) << "a right click does not move the selection";
    g.HandleMouse(Mouse(GridMouseKind::DoubleClick, 420, 70));
    EXPECT_EQ(dbl, (GridCoord{3, 2}));
}

TEST(GridViewCore, HeaderClicksReportTheFixedCell) {
    GridViewCore g = TaskGrid();
    g.options.col_sizing = true;
    std::vector<GridCoord> clicks;
    g.header_click = [&](GridCoord c, const GridMouseEvent&) { clicks.push_back(c); };
    g.HandleMouse(Mouse(GridMouseKind::Down, 500, 30));  // segment header of column 3
    g.HandleMouse(Mouse(GridMouseKind::Up, 500, 30));
    g.HandleMouse(Mouse(GridMouseKind::Down, 20, 300));  // row header of row 3
    g.HandleMouse(Mouse(GridMouseKind::Up, 20, 300));
    g.HandleMouse(Mouse(GridMouseKind::Down, 408, 10));  // a line being grabbed
    g.HandleMouse(Mouse(GridMouseKind::Up, 408, 10));
    EXPECT_EQ(clicks, (std::vector<GridCoord>{{3, 1}, {0, 3}}));
    EXPECT_EQ(g.current(), (GridCoord{2, 2}));
}

TEST(GridViewCore, KeysMoveAndExtendInsideTheDataArea) {
    GridViewCore g = TaskGrid();
    g.SetColWidth(5, 0);  // a hidden data column is stepped over
    struct Step {
        GridKey key;
        GridModifiers mods;
        GridCoord current;
        GridRect selection;
    } steps[] = {
        {GridKey::Left, {}, {2, 2}, {2, 2, 2, 2}},
        {GridKey::Right, {}, {3, 2}, {3, 2, 3, 2}},
        {GridKey::Down, {true, false, false}, {3, 3}, {3, 2, 3, 3}},
        {GridKey::Right, {}, {4, 3}, {4, 3, 4, 3}},
        {GridKey::Right, {}, {6, 3}, {6, 3, 6, 3}},
        {GridKey::Home, {}, {2, 3}, {2, 3, 2, 3}},
        {GridKey::End, {}, {11, 3}, {11, 3, 11, 3}},
        {GridKey::Home, {false, true, false}, {2, 2}, {2, 2, 2, 2}},
        {GridKey::End, {false, true, false}, {11, 11}, {11, 11, 11, 11}},
        {GridKey::Up, {}, {11, 10}, {11, 10, 11, 10}},
        // Ctrl+End scrolled row 11 (1427..1576) to the bottom: 977 pixels
        // down, rows 8 to 11 show at least partly, a page is three rows.
        {GridKey::PageUp, {}, {11, 7}, {11, 7, 11, 7}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(static_cast<int>(s.key));
        g.HandleKey(s.key, s.mods);
        EXPECT_EQ(g.current(), s.current);
        EXPECT_EQ(g.selection(), s.selection);
    }
    // The current cell is scrolled into the view: with column 5 hidden,
    // column 11 starts at 1011 + 5 * 301 = 2516 and its 300 pixels end at
    // the view's right edge.
    EXPECT_EQ(g.scroll_x(), 2516 + 300 - 1000);
}

TEST(GridViewCore, SelectCellMayRefuseAMove) {
    GridViewCore g = TaskGrid();
    g.select_cell = [](int c, int) { return c != 3; };
    EXPECT_FALSE(g.SetCurrent(3, 2));
    g.HandleKey(GridKey::Right, {});
    EXPECT_EQ(g.current(), (GridCoord{2, 2}));
    EXPECT_FALSE(g.SetCurrent(1, 2)) << "fixed cells are never current";
    EXPECT_TRUE(g.SetSelection({2, 2, 4, 5}, {2, 2}));
    EXPECT_EQ(g.selection(), (GridRect{2, 2, 4, 5}));
    EXPECT_FALSE(g.SetSelection({2, 2, 4, 5}, {6, 6})) << "the current cell lies outside";
}

TEST(GridViewCore, ShapeChangesKeepTheCurrentCellInsideTheData) {
    GridViewCore g = TaskGrid();
    g.SetCurrent(11, 9);
    g.SetSize(5, 5);
    EXPECT_EQ(g.current(), (GridCoord{4, 4}));
    EXPECT_EQ(g.selection(), (GridRect{4, 4, 4, 4}));
    EXPECT_EQ(g.ColWidth(0), 42) << "lines that stay keep their size";
    g.SetSize(2, 5);
    EXPECT_FALSE(g.current().valid()) << "no data column left";
    g.SetSize(3, 3);
    EXPECT_EQ(g.current(), (GridCoord{2, 2}));
}

TEST(GridViewCore, EditorCommitsOnEnterScrollAndFocusLossAndCancelsOnEscape) {
    GridViewCore g = TaskGrid();
    g.options.editing = true;
    g.edit_text = [](int c, int r) { return "v" + std::to_string(c) + std::to_string(r); };
    std::vector<std::string> commits;
    bool accept = true;
    g.commit_edit = [&](int c, int r, const std::string& t) {
        commits.push_back(std::to_string(c) + std::to_string(r) + "=" + t);
        return accept;
    };
    ASSERT_TRUE(g.BeginEdit());
    EXPECT_EQ(g.editor().text, "v22");
    EXPECT_EQ(g.EditorRect(), g.CellRect(2, 2));
    g.SetEditorText("1.5");
    EXPECT_TRUE(g.HandleKey(GridKey::Enter, {}));
    EXPECT_FALSE(g.editor().active);

    g.BeginEdit(std::string("7"));
    EXPECT_EQ(g.editor().text, "7") << "a typed character replaces the text";
    g.HandleKey(GridKey::Escape, {});
    EXPECT_FALSE(g.editor().active);

    g.BeginEdit();
    g.ScrollTo(100, 0);
    EXPECT_FALSE(g.editor().active);
    g.BeginEdit();
    g.SetEditorText("x");
    g.FocusLost();
    EXPECT_EQ(commits, (std::vector<std::string>{"22=1.5", "22=v22", "22=x"}));

    accept = false;
    g.BeginEdit();
    g.HandleKey(GridKey::Enter, {});
    EXPECT_TRUE(g.editor().active) << "a refused value stays in the editor";
    EXPECT_FALSE(g.SetCurrent(3, 3));
    g.CancelEdit();
    g.can_edit = [](int, int) { return false; };
    EXPECT_FALSE(g.BeginEdit());
}

// Tab and Shift+Tab step through the cells that take an edit in reading
// order, on to the next (previous) row past the end of one; the editor
// commits first. A 6 x 5 grid (data columns 2..5, rows 2..4) whose column 3
// is read-only and column 4 hidden, so the tab stops of a row are 2 and 5.
TEST(GridViewCore, TabStepsThroughTheEditableCellsAndWrapsToTheNextRow) {
    GridViewCore g = TaskGrid(6, 5);
    g.options.editing = true;
    g.SetColWidth(4, 0);
    g.can_edit = [](int c, int) { return c != 3; };
    std::vector<std::string> commits;
    g.commit_edit = [&](int c, int r, const std::string& t) {
        commits.push_back(std::to_string(c) + std::to_string(r) + "=" + t);
        return true;
    };
    const GridModifiers plain{}, shift{true, false, false};
    struct Step {
        const char* typed;  // opens the editor with it first; null: none
        GridModifiers mods;
        bool used;
        GridCoord current;
    } steps[] = {
        {nullptr, plain, true, {5, 2}},   // over read-only 3 and hidden 4
        {"a", plain, true, {2, 3}},       // past the row's end: the next row
        {nullptr, shift, true, {5, 2}},   // back over the row's start
        {nullptr, plain, true, {2, 3}},
        {nullptr, plain, true, {5, 3}},
        {nullptr, plain, true, {2, 4}},
        {nullptr, plain, true, {5, 4}},
        {nullptr, plain, false, {5, 4}},  // the last cell: the keys may leave
        {"b", plain, true, {5, 4}},       // but not while editing
    };
    ASSERT_TRUE(g.SetCurrent(2, 2));
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.current.col << "," << s.current.row);
        if (s.typed) ASSERT_TRUE(g.BeginEdit(std::string(s.typed)));
        EXPECT_EQ(g.HandleKey(GridKey::Tab, s.mods), s.used);
        EXPECT_EQ(g.current(), s.current);
        EXPECT_FALSE(g.editor().active);
    }
    EXPECT_EQ(commits, (std::vector<std::string>{"52=a", "54=b"}));
    // Shift+Tab at the first cell has nowhere to go.
    ASSERT_TRUE(g.SetCurrent(2, 2));
    EXPECT_FALSE(g.HandleKey(GridKey::Tab, shift));
    EXPECT_EQ(g.current(), (GridCoord{2, 2}));

    // A row that may not be left keeps the cell (the question's Cancel).
    g.select_cell = [](int, int r) { return r == 2; };
    ASSERT_TRUE(g.SetCurrent(5, 2));
    EXPECT_FALSE(g.HandleKey(GridKey::Tab, plain));
    EXPECT_EQ(g.current(), (GridCoord{5, 2}));
    // Without editing every shown cell is a stop.
    g.select_cell = nullptr;
    g.options.editing = false;
    ASSERT_TRUE(g.SetCurrent(2, 2));
    g.HandleKey(GridKey::Tab, plain);
    EXPECT_EQ(g.current(), (GridCoord{3, 2}));
}

// A value the commit handler rejects with an exception stays in the open
// editor, and the exception passes on to the window's guard.
TEST(GridViewCore, ARejectedValueStaysInTheOpenEditor) {
    GridViewCore g = TaskGrid();
    g.options.editing = true;
    g.edit_text = [](int, int) { return std::string("21.6"); };
    g.commit_edit = [](int, int, const std::string& t) -> bool {
        if (t == "21,6a") throw std::runtime_error("'21,6a' is not a valid floating point value");
        return true;
    };
    int changes = 0;
    g.changed = [&] { ++changes; };
    ASSERT_TRUE(g.BeginEdit(std::string("21,6a")));
    for (GridKey key : {GridKey::Enter, GridKey::Tab}) {
        changes = 0;
        EXPECT_THROW(g.HandleKey(key, {}), std::runtime_error);
        EXPECT_TRUE(g.editor().active);
        EXPECT_EQ(g.editor().text, "21,6a");
        EXPECT_EQ(g.current(), (GridCoord{2, 2})) << "Tab does not move on";
        EXPECT_GT(changes, 0) << "the view hears of the open editor";
    }
    EXPECT_THROW(g.SetCurrent(3, 2), std::runtime_error);
    EXPECT_EQ(g.current(), (GridCoord{2, 2}));
    EXPECT_TRUE(g.HandleKey(GridKey::Escape, {}));
    EXPECT_FALSE(g.editor().active);
}

TEST(GridViewCore, UpdatesAreReportedOnceAfterEndUpdate) {
    GridViewCore g = TaskGrid();
    int changes = 0, selections = 0;
    g.changed = [&] { ++changes; };
    g.selection_changed = [&] { ++selections; };
    g.BeginUpdate();
    g.SetSize(20, 20);
    g.SetColWidth(2, 140);
    g.SetCurrent(5, 5);
    EXPECT_EQ(changes, 0);
    g.EndUpdate();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(selections, 1);
}

}  // namespace
}  // namespace korv::ui
