/*
 * Drives a BlockDrag with synthetic mouse events sent through a real GridViewCore, so that the
 * drag and the grid's own selection handling are tested together. A typical test loads a task,
 * selects a block, presses inside it, moves and releases, then reads back the sheet, the
 * selection, the recorded dialogs and the hook counters. The drag works on the fixture's own task
 * and grid, so tests can change either in the middle of a gesture. A second fixture builds a whole
 * main window and checks how CheckGridResize answers row heights and column widths the user has
 * changed.
 */
#include "drawing/recording_canvas.h"
#include "mainwindow/core/block_drag.h"

#include <gtest/gtest.h>

#include "app/ui/fake_texts.h"
#include "mainwindow/core/main_window_core.h"
#include "mainwindow/core/task_fixtures.h"
#include "model/current_sheet.h"

namespace korv::mainwindow {
namespace {

using mainwindow::test::CableRow;
using mainwindow::test::Circuit;
using mainwindow::test::LineSheet;
using mainwindow::test::LineTask;
using mainwindow::test::OverheadRow;
using mainwindow::test::Segment;
using ui::GridMouseButton;
using ui::GridMouseKind;

// Below half the 24 pixel row height, so a move of exactly this length from the middle of a cell
// still ends inside that cell. The threshold test depends on that.
constexpr int kThreshold = 8;

class BlockDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The drop test compares the recorded question with this text word for word.
        texts.builtin["MESSAGES.sdeldates"] = "Delete data? Click Yes to delete.";
        // 12 columns and 12 rows of 64 x 24 pixels, two fixed of each.
        grid.SetSize(12, 12);
        // Data cells therefore run from 2 to 11 both ways; the expected header selections and the
        // drop past the last column rely on these limits.
        grid.SetFixed(2, 2);
        // The cells take about 768 x 288 pixels, so the whole grid fits in the view and no cell a
        // test aims at needs scrolling.
        grid.SetViewSize(2000, 1000);
    }

    // Can be called repeatedly within one test. The new drag is built before the assignment
    // destroys the previous one, and Install runs only after that. The grid, the dialogs and the
    // counters carry over, so a looping test resets those it compares.
    void Use(model::struct_Task t) {
        task = std::move(t);
        drag = std::make_unique<BlockDrag>(task, grid, dialogs, texts, Hooks());
        drag->drag_threshold = kThreshold;
        drag->Install();
    }

    BlockDragHooks Hooks() {
        BlockDragHooks h;
        h.mark_task_changed = [this] { ++marks; };
        h.refresh = [this] { ++refreshes; };
        h.update_action_states = [this] { ++updates; };
        h.edit_cell = [this](int c, int r) { edits.push_back({c, r}); };
        return h;
    }

    // The middle of a cell, from the grid's own geometry.
    std::pair<int, int> At(int col, int row) const {
        const ui::PixelRect r = grid.CellRect(col, row);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // The result is whether the mouse event was handled, not whether a drag began. The held flag
    // is what the event reports about the left button at that moment, separate from the button
    // that caused the event.
    bool Send(GridMouseKind kind, GridMouseButton button, int x, int y, ui::GridModifiers mods = {}, bool held = true) {
        ui::GridMouseEvent e;
        e.kind = kind;
        e.button = button;
        e.x = x;
        e.y = y;
        e.modifiers = mods;
        e.left_held = held;
        return grid.HandleMouse(e);
    }
    // Returns true for a plain selecting click as well, so arming has to be checked through
    // armed().
    bool Press(int col, int row, ui::GridModifiers mods = {}) {
        auto [x, y] = At(col, row);
        return Send(GridMouseKind::Down, GridMouseButton::Left, x, y, mods);
    }
    // Passing held as false imitates a release that the grid never saw: the next move arrives with
    // the button already up.
    bool MoveTo(int col, int row, bool held = true) {
        auto [x, y] = At(col, row);
        return Send(GridMouseKind::Move, GridMouseButton::None, x, y, {}, held);
    }
    bool Release(int col, int row) {
        auto [x, y] = At(col, row);
        return Send(GridMouseKind::Up, GridMouseButton::Left, x, y);
    }
    // The start node of the first circuit of the row at the cell, "" for none.
    std::string Bus1(int col, int row) const {
        // A cell with no row gives a row without circuits, so an emptied source cell reads as "".
        const auto r = model::GetCurrentLCRow(task, col, row);
        return r.Line.Circuits.empty() ? "" : r.Line.Circuits[0].Bus1;
    }
    // Refers to the live sheet inside the task. A test that compares before and after must store a
    // copy, or it would compare the sheet with itself. The pointer is not checked, so the current
    // sheet must be a line sheet.
    const model::struct_sheetLC& Sheet() const { return *model::CurrentLineSheet(task); }

    // Segments at columns 2 and 3 (row 2), and column 6 (rows 2 and 3).
    static model::struct_Task ThreeSegments(int kind = model::kTabOverhead) {
        return LineTask(kind, LineSheet({Segment(2, {OverheadRow(2, {Circuit("A", "B")})}, 0, 1, "S2"),
                                         Segment(3, {OverheadRow(2, {Circuit("B", "C")})}, 0, 1, "S3"),
                                         Segment(6, {OverheadRow(2, {Circuit("D", "E")}),
                                                     OverheadRow(3, {Circuit("E", "F")})}, 0, 1, "S6")}));
    }

    model::struct_Task task;
    ui::GridViewCore grid;
    ui::ScriptedDialogs dialogs;
    korv::test::FakeTexts texts;
    // Declared after the task, grid, dialogs and texts it was given, so it is destroyed before
    // them.
    std::unique_ptr<BlockDrag> drag;
    int marks = 0, refreshes = 0, updates = 0;
    std::vector<std::pair<int, int>> edits;
};

// A press arms a drag only without modifiers, inside the selection, with data somewhere in the
// block and the task not calculated. Otherwise the press is an ordinary grid click, and the
// expected selection is what that click leaves.
TEST_F(BlockDragTest, ArmingConditions) {
    struct Case {
        const char* what;
        ui::GridRect selection;
        int col, row;
        ui::GridModifiers mods;
        bool calculated;
        bool arms;
        ui::GridRect after;  // the selection after the press (the grid's own when not armed)
    };
    // Rectangles are left, top, right, bottom. With Shift, the selection runs from its start cell
    // (2, 2) to the pressed cell (3, 2), giving {2, 2, 3, 2}. In the last case the pressed cell
    // (3, 5) is empty, but row 2 of the block holds data, and that is enough to arm.
    const Case cases[] = {
        {"a selected block with data", {2, 2, 3, 3}, 3, 2, {}, false, true, {2, 2, 3, 3}},
        {"Shift extends the selection", {2, 2, 3, 3}, 3, 2, {.shift = true}, false, false, {2, 2, 3, 2}},
        {"Ctrl changes the selection", {2, 2, 3, 3}, 3, 2, {.ctrl = true}, false, false, {3, 2, 3, 2}},
        {"a cell outside the selection", {2, 2, 3, 3}, 6, 2, {}, false, false, {6, 2, 6, 2}},
        {"a selection without data", {4, 2, 5, 4}, 4, 3, {}, false, false, {4, 3, 4, 3}},
        {"a calculated task", {2, 2, 3, 3}, 2, 2, {}, true, false, {2, 2, 2, 2}},
        {"one empty cell of a block with data", {2, 2, 3, 5}, 3, 5, {}, false, true, {2, 2, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Use(ThreeSegments());
        // Set after Use, which replaces the whole task; the drag looks at the flag when the press
        // comes.
        task.General.fCalc = c.calculated;
        grid.SetSelection(c.selection, {c.selection.left, c.selection.top});
        EXPECT_TRUE(Press(c.col, c.row, c.mods));
        EXPECT_EQ(drag->armed(), c.arms);
        EXPECT_EQ(grid.selection(), c.after);
        if (c.arms) {
            EXPECT_TRUE(grid.captured());
            EXPECT_EQ(drag->source(), c.selection);
            EXPECT_EQ(drag->grabbed_cell(), (ui::GridCoord{c.col, c.row}));
        }
        drag->CancelBlockDrag();
        // Gives the grid the release that belongs to the press, so the next case does not start
        // with the button down.
        Send(GridMouseKind::Up, GridMouseButton::Left, 0, 0);
    }
}

TEST_F(BlockDragTest, ThresholdDecidesWhenTheBlockMoves) {
    Use(ThreeSegments());
    grid.SetSelection({2, 2, 3, 2}, {2, 2});
    ASSERT_TRUE(Press(2, 2));
    auto [x, y] = At(2, 2);
    // Moves of 1 and 7 pixels stay below the threshold of 8: they are handled, but the block does
    // not count as moved.
    for (int d : {1, kThreshold - 1}) {
        EXPECT_TRUE(Send(GridMouseKind::Move, GridMouseButton::None, x + d, y)) << d;
        EXPECT_FALSE(drag->moved()) << d;
    }
    // Distance along one axis is enough, and reaching the threshold exactly counts. The pointer is
    // 8 pixels below the middle of a 24 pixel row, so it is still over the grabbed cell and the
    // block would land on itself.
    EXPECT_TRUE(Send(GridMouseKind::Move, GridMouseButton::None, x, y + kThreshold));
    EXPECT_TRUE(drag->moved());
    EXPECT_FALSE(drag->target_valid()) << "still over the grabbed cell";
    EXPECT_TRUE(MoveTo(4, 4));
    EXPECT_TRUE(drag->target_valid());
    // The block shifts by the distance between the grabbed cell and the cell under the pointer:
    // two columns and two rows turn {2, 2, 3, 2} into {4, 4, 5, 4}.
    EXPECT_EQ(drag->target(), (ui::GridRect{4, 4, 5, 4}));
    EXPECT_TRUE(Release(4, 4));
    EXPECT_FALSE(drag->armed());
    EXPECT_FALSE(grid.captured());
    EXPECT_EQ(Bus1(4, 4), "A");
    EXPECT_EQ(Bus1(5, 4), "B");
    EXPECT_EQ(Bus1(2, 2), "");
}

// The question is asked only when the drop would overwrite data that does not belong to the moving
// block. A drop that does not fit in the grid is refused silently, and an accepted one marks the
// task changed exactly once.
TEST_F(BlockDragTest, DropsAndTheirQuestions) {
    struct Case {
        const char* what;
        ui::GridRect selection;
        int grab_col, drop_col;
        // Empty means that no dialog at all may appear.
        std::optional<ui::MessageResult> answer;  // the sdeldates question
        bool changes;
        std::string at3;  // the start node of the row at (3, 2) afterwards
        ui::GridRect selection_after;
    };
    // In the last case the shift is 9 columns, so columns 2 and 3 would become 11 and 12, and the
    // grid ends at 11. In the two cases with an answer only S2 moves, so the row starting at "B"
    // in column 3 is foreign data and would be lost.
    const Case cases[] = {
        // S2 and S3 move one column right: S3's cell moves away, so no question.
        {"overlap with the block itself", {2, 2, 3, 2}, 2, 3, std::nullopt, true, "A", {3, 2, 4, 2}},
        {"onto data, No", {2, 2, 2, 2}, 2, 3, ui::MessageResult::No, false, "B", {2, 2, 2, 2}},
        {"onto data, Yes forces the move", {2, 2, 2, 2}, 2, 3, ui::MessageResult::Yes, true, "A", {3, 2, 3, 2}},
        {"past the last column", {2, 2, 3, 2}, 2, 11, std::nullopt, false, "B", {2, 2, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Use(ThreeSegments());
        const model::struct_sheetLC before = Sheet();
        dialogs.Clear();
        marks = 0;
        if (c.answer) dialogs.AnswerQuestion(*c.answer);
        grid.SetSelection(c.selection, {c.selection.left, c.selection.top});
        ASSERT_TRUE(Press(c.grab_col, 2));
        MoveTo(c.drop_col, 2);
        EXPECT_TRUE(Release(c.drop_col, 2));
        if (c.answer) {
            ASSERT_EQ(dialogs.calls().size(), 1u);
            EXPECT_EQ(dialogs.calls()[0].text, "Delete data? Click Yes to delete.");
            EXPECT_EQ(dialogs.calls()[0].buttons, ui::MessageButtons::YesNo);
        } else {
            EXPECT_TRUE(dialogs.calls().empty());
        }
        EXPECT_EQ(dialogs.unused_answers(), 0u);
        if (c.changes) {
            EXPECT_EQ(marks, 1);
            // The current cell follows the block to its new top left corner.
            EXPECT_EQ(grid.current(), (ui::GridCoord{c.selection_after.left, c.selection_after.top}));
        } else {
            EXPECT_EQ(Sheet(), before) << "a refused move leaves the sheet as it was";
            EXPECT_EQ(marks, 0);
        }
        EXPECT_EQ(Bus1(3, 2), c.at3);
        EXPECT_EQ(grid.selection(), c.selection_after);
    }
}

TEST_F(BlockDragTest, RefusedMoveSaysSoWithoutAQuestion) {
    // A mixed sheet: an overhead row cannot land in a cable segment's column.
    Use(LineTask(model::kTabOverheadCable,
                 LineSheet({Segment(2, {OverheadRow(2, {Circuit("A", "B")})}, 0, 1, "O"),
                            Segment(4, {CableRow(3, "B", "C")}, 1, 1, "K")})));
    const model::struct_sheetLC before = Sheet();
    grid.SetSelection({2, 2, 2, 2}, {2, 2});
    ASSERT_TRUE(Press(2, 2));
    // The drop cell (4, 2) is itself empty, since the cable row lies in row 3. It is the segment
    // occupying column 4 that rules the move out, so the outcome is one message and no question.
    MoveTo(4, 2);
    Release(4, 2);
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Невозможно вставить данные"});
    ASSERT_EQ(dialogs.calls().size(), 1u) << "no question before the refusal";
    EXPECT_EQ(Sheet(), before);
}

// Each round first reaches a valid target, so a release would really move the block if the exit
// failed to end the drag.
TEST_F(BlockDragTest, EveryWayOutCancels) {
    enum Exit { Escape, RightButton, GrabBroken, ButtonFoundUp, Calculated };
    for (Exit exit : {Escape, RightButton, GrabBroken, ButtonFoundUp, Calculated}) {
        SCOPED_TRACE(static_cast<int>(exit));
        Use(ThreeSegments());
        const model::struct_sheetLC before = Sheet();
        grid.SetSelection({2, 2, 3, 2}, {2, 2});
        ASSERT_TRUE(Press(2, 2));
        MoveTo(4, 4);
        ASSERT_TRUE(drag->target_valid());
        auto [x, y] = At(4, 4);
        switch (exit) {
        case Escape: EXPECT_TRUE(drag->HandleEscape()); break;
        // Both go on to the grid's own handling after the drag ends.
        case RightButton: Send(GridMouseKind::Down, GridMouseButton::Right, x, y); break;
        case GrabBroken: Send(GridMouseKind::CancelMode, GridMouseButton::None, x, y); break;
        // The move itself is still reported as handled, although it ends the drag instead of
        // updating the target.
        case ButtonFoundUp: EXPECT_TRUE(MoveTo(5, 4, false)); break;
        case Calculated:
            // The flag changes in the middle of the drag and takes effect at the next move.
            task.General.fCalc = true;
            EXPECT_TRUE(MoveTo(5, 4));
            break;
        }
        EXPECT_FALSE(drag->armed());
        EXPECT_FALSE(drag->moved());
        EXPECT_FALSE(drag->target_valid());
        EXPECT_FALSE(drag->HandleEscape()) << "nothing left to cancel";
        // Cleared before the release, so that the unchanged sheet proves the drag was cancelled
        // and not merely that a calculated task refuses moves.
        task.General.fCalc = false;
        // The release that follows is the grid's again and moves nothing.
        Release(4, 4);
        EXPECT_EQ(Sheet(), before);
        EXPECT_EQ(marks, 0);
    }
}

// The press must keep the selection because it may begin a drag. Only a release without movement
// shows it was a click, and then the selection shrinks to the clicked cell and the action states
// are updated once.
TEST_F(BlockDragTest, ClickOnTheSelectionCollapsesIt) {
    Use(ThreeSegments());
    grid.SetSelection({2, 2, 6, 3}, {2, 2});
    ASSERT_TRUE(Press(3, 3));
    EXPECT_TRUE(Release(3, 3));
    EXPECT_EQ(grid.current(), (ui::GridCoord{3, 3}));
    EXPECT_EQ(grid.selection(), (ui::GridRect{3, 3, 3, 3}));
    EXPECT_EQ(updates, 1);
}

TEST_F(BlockDragTest, TransformerSheetMovesOnlyVertically) {
    Use(mainwindow::test::TATTask(2));  // rows 2 and 3 in column 2
    grid.SetSelection({2, 2, 2, 3}, {2, 2});
    ASSERT_TRUE(Press(2, 2));
    MoveTo(5, 5);  // three columns right and three rows down
    ASSERT_TRUE(drag->target_valid());
    // The horizontal part of the shift is dropped, not refused: the pointer is in column 5, yet
    // the block stays in column 2 while rows 2 and 3 become 5 and 6.
    EXPECT_EQ(drag->target(), (ui::GridRect{2, 5, 2, 6}));
    Release(5, 5);
    const auto seg = model::GetCurrentTATSegment(task, 2);
    ASSERT_EQ(seg.Lines.size(), 2u);
    EXPECT_EQ(seg.Lines[0].Row, 5);
    EXPECT_EQ(seg.Lines[0].Name, "T1");
    EXPECT_EQ(seg.Lines[1].Row, 6);
    EXPECT_EQ(grid.selection(), (ui::GridRect{2, 5, 2, 6}));
}

TEST_F(BlockDragTest, HeaderLinesAndTheContextMenu) {
    Use(ThreeSegments());
    grid.SetCurrent(4, 5);
    struct Case {
        int col, row;
        ui::GridRect selection;
    };
    const Case cases[] = {
        {3, 0, {3, 2, 3, 11}},
        {6, 1, {6, 2, 6, 11}},
        {0, 4, {2, 4, 11, 4}},
        {1, 7, {2, 7, 11, 7}},
    };
    // The cell (4, 5) lies in none of the expected columns or rows, and it is made current again
    // before each click, so a selection left over from the previous step cannot pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
        grid.SetCurrent(4, 5);
        EXPECT_TRUE(drag->Grid1ContextPopup({c.col, c.row}, false));  // a right click on the header
        EXPECT_EQ(grid.selection(), c.selection);
        grid.SetCurrent(4, 5);
        EXPECT_EQ(grid.selection(), (ui::GridRect{4, 5, 4, 5}));
        Press(c.col, c.row);  // a left click on it
        EXPECT_EQ(grid.selection(), c.selection);
    }
    // A data cell outside the selection becomes current; inside, it stays.
    grid.SetSelection({2, 2, 3, 3}, {2, 2});
    EXPECT_TRUE(drag->Grid1ContextPopup({3, 3}, false));
    EXPECT_EQ(grid.selection(), (ui::GridRect{2, 2, 3, 3}));
    EXPECT_TRUE(drag->Grid1ContextPopup({7, 7}, false));
    EXPECT_EQ(grid.selection(), (ui::GridRect{7, 7, 7, 7}));
    // A position outside the cells opens no menu and leaves (7, 7) selected, which the calculated
    // check below relies on.
    EXPECT_FALSE(drag->Grid1ContextPopup({-1, 3}, false));
    // Calculated: the menu opens, the selection stays.
    task.General.fCalc = true;
    EXPECT_TRUE(drag->Grid1ContextPopup({3, 0}, false));
    EXPECT_EQ(grid.selection(), (ui::GridRect{7, 7, 7, 7}));
}

TEST_F(BlockDragTest, DoubleClickEditsTheCell) {
    Use(ThreeSegments());
    auto [x, y] = At(4, 1);
    EXPECT_TRUE(Send(GridMouseKind::DoubleClick, GridMouseButton::Left, x, y));
    auto [x2, y2] = At(1, 4);
    EXPECT_TRUE(Send(GridMouseKind::DoubleClick, GridMouseButton::Left, x2, y2));
    // The title cell (4, 1) is editable even though column 4 has no segment. The double click at
    // (1, 4), in a fixed column, is handled but requests no edit.
    EXPECT_EQ(edits, (std::vector<std::pair<int, int>>{{4, 1}}));
}

}  // namespace
}  // namespace korv::mainwindow

namespace korv::mainwindow {
namespace {

class GridResizeTest : public ::testing::Test {
protected:
    GridResizeTest() : window(task, config, dialogs, launcher, texts, metrics, services) {}
    void SetUp() override {
        // The task is filled before FormCreate, so the window is created with the row whose
        // details the test measures.
        task = mainwindow::test::LineTask(
            model::kTabOverhead,
            mainwindow::test::LineSheet({mainwindow::test::Segment(
                2, {mainwindow::test::OverheadRow(2, {mainwindow::test::Circuit("A", "B"),
                                                      mainwindow::test::Circuit("C", "D")})})}));
        window.FormCreate();
    }

    // The window is declared last because its constructor receives the members above it; they
    // exist before it and outlive it.
    model::struct_Task task;
    app::struct_varConfig config;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    korv::test::FakeTexts texts;
    drawing::FixedTextMetrics metrics;
    MainWindowServices services;
    MainWindowCore window;
};

TEST_F(GridResizeTest, DetailRowsFollowTheUsersResizing) {
    const auto& details = window.object_details();
    ASSERT_EQ(details.DetailRowLayouts.size(), static_cast<std::size_t>(window.grid().row_count()));
    ASSERT_TRUE(details.DetailRowLayouts[2].Used);
    const int needed = details.DetailRowLayouts[2].TotalHeight;
    // Guards the next step: 20 pixels must really be too low for the details, or there would be
    // nothing to restore.
    ASSERT_GT(needed, 20);

    // A detail row dragged lower than its details gets its height back.
    window.grid().SetRowHeight(2, 20);
    // False even though the height was just corrected. The result is true only when a changed
    // column width caused a new measurement.
    EXPECT_FALSE(CheckGridResize(window));
    EXPECT_EQ(window.grid().RowHeight(2), needed);
    // A taller row stays as the user made it.
    window.grid().SetRowHeight(2, needed + 40);
    // The needed height is a minimum, not a fixed size, so 40 extra pixels are kept.
    EXPECT_FALSE(CheckGridResize(window));
    EXPECT_EQ(window.grid().RowHeight(2), needed + 40);

    // A data column of another width: the details are measured again.
    const int width = window.grid().ColWidth(2) + 57;
    window.grid().SetColWidth(2, width);
    EXPECT_TRUE(CheckGridResize(window));
    // The new width is stored with the layout, so the following call finds no difference and
    // returns false.
    EXPECT_EQ(window.object_details().DetailColumnWidths[2], width);
    EXPECT_FALSE(CheckGridResize(window)) << "nothing left to follow";

    // Nothing while the task is calculated.
    task.General.fCalc = true;
    // The same height that was corrected above now stays at 20, since a calculated task leaves the
    // rows alone.
    window.grid().SetRowHeight(2, 20);
    EXPECT_FALSE(CheckGridResize(window));
    EXPECT_EQ(window.grid().RowHeight(2), 20);
}

}  // namespace
}  // namespace korv::mainwindow
