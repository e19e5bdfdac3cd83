/*
 * Runs the main window's logic without a real window and checks its actions, sheet tabs, zoom,
 * keys, captions and closing. The window works on the fixture's task and config, so tests edit
 * those directly and then call a window method or RefreshMainWindow to make it notice. Create must
 * come first, because commands do not run before FormCreate. Actions pass through a guard that
 * turns an exception into one error message; successful task commands also request a refresh,
 * which RecordingServices counts. Creation itself refreshes, so tests remember the count before
 * acting.
 */
#include "mainwindow/core/main_window_core.h"

#include <gtest/gtest.h>

#include "app/ui/fake_texts.h"
#include "base/errors.h"
#include "drawing/recording_canvas.h"
#include "mainwindow/core/task_fixtures.h"
#include "model/copy_buffer.h"
#include "support/test_support.h"

namespace korv::mainwindow {
namespace {

using namespace test;

// Records what the window asks of the rest of the program.
struct RecordingServices : MainWindowServices {
    int refreshed = 0;
    int settings_forms = 0;
    int about_boxes = 0;
    int close_requests = 0;
    int repoints = 0;
    int cancelled_drags = 0;
    bool block_drag_armed = false;
    std::vector<std::string> languages;
    std::vector<std::pair<int, int>> edited_cells;
    // These hooks let a test act at the moment the window calls out: edit the config while the
    // settings form is "open", answer a close request, or throw. They are empty by default and are
    // tested before the call, since calling an empty std::function throws.
    std::function<void()> on_settings_form;
    std::function<void()> on_close;
    std::function<void()> on_repoint;
    // No help document exists under this folder, so help stays quiet unless a test supplies a
    // folder with one.
    std::string base_dir = "/nonexistent/";
    std::string code = "ru";

    void Refreshed() override { ++refreshed; }
    void ShowSettingsForm() override {
        ++settings_forms;
        if (on_settings_form) on_settings_form();
    }
    void ShowAboutBox() override { ++about_boxes; }
    void RequestClose() override {
        ++close_requests;
        if (on_close) on_close();
    }
    // Notes which cell was to be edited, column first and then row, and returns no new row, so the
    // task stays as it was.
    std::optional<model::struct_varLC> EditOverheadRow(const model::struct_Task&, int col, int row) override {
        edited_cells.push_back({col, row});
        return std::nullopt;
    }
    bool BlockDragArmed() const override { return block_drag_armed; }
    void CancelBlockDrag() override { ++cancelled_drags; }
    void SwitchLanguage(const std::string& file) override { languages.push_back(file); }
    std::string LanguageCode() const override { return code; }
    std::string BaseDir() const override { return base_dir; }
    void RepointCatalog() override {
        ++repoints;
        if (on_repoint) on_repoint();
    }
};

class MainWindowCoreTest : public ::testing::Test {
protected:
    // The window is handed the other members, so later changes to task, config or services are
    // visible to it without passing them again.
    MainWindowCoreTest() : window(task, config, dialogs, launcher, texts, metrics, services) {}
    // The line copy buffer lives outside the fixture, so a segment copied in one test could enable
    // Paste in the next. It is emptied both before and after each test.
    void SetUp() override {
        model::ClearCopyBuffer(model::LineCopyBuffer());
        task = NewTask();
    }
    void TearDown() override { model::ClearCopyBuffer(model::LineCopyBuffer()); }
    // The new task is moved into the existing member, because the window was built around that
    // object. Only then is the window created, so that creation sees the final task.
    void Create(model::struct_Task t) {
        task = std::move(t);
        window.FormCreate();
    }

    model::struct_Task task;
    app::struct_varConfig config;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    korv::test::FakeTexts texts;
    drawing::FixedTextMetrics metrics;
    RecordingServices services;
    // Declared last on purpose: members are constructed in the order of declaration and destroyed
    // in reverse, so everything the window was given exists for its whole life.
    MainWindowCore window;
};

// Segments in columns 2 and 3, both starting at row 2. With ten spare columns the grid has 3 + 10
// = 13, which the tests that move the current cell rely on.
model::struct_Task TwoSegmentTask() {
    return LineTask(model::kTabOverhead, LineSheet({Segment(2, {OverheadRow(2, {Circuit("A", "B")})}),
                                                    Segment(3, {OverheadRow(2, {Circuit("B", "C")})})}));
}

// Binding is allowed before FormCreate, but the bound body must not run and no refresh may follow.
TEST_F(MainWindowCoreTest, NothingHappensBeforeTheWindowIsCreated) {
    int runs = 0;
    window.BindTaskCommand("aTaskSaveAs", [&] { ++runs; });
    EXPECT_FALSE(window.action("aTaskSaveAs").Execute() && runs > 0);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(services.refreshed, 0);
}

// A default task has no overhead sheet to show, so creation must supply one. The result counts as
// saved, which is why Save starts disabled.
TEST_F(MainWindowCoreTest, CreationResetsATaskWithoutOverheadSheetsAndRefreshes) {
    model::struct_Task empty;
    Create(empty);
    ASSERT_EQ(task.Line_Models.size(), 1u);
    EXPECT_TRUE(task.General.TaskSaved);
    EXPECT_EQ(task.General.DefaultSheetName, "Лист1");
    EXPECT_TRUE(window.created());
    EXPECT_FALSE(window.updating());
    EXPECT_EQ(services.refreshed, 1);
    // Cell (2, 2) is the starting cell; the key test later expects Enter to edit it.
    EXPECT_EQ(window.grid().current(), (ui::GridCoord{2, 2}));
    EXPECT_EQ(window.zoom_percent(), 100);
    EXPECT_EQ(window.zoom_caption(), "100%");
    EXPECT_FALSE(window.action("aTaskSave").enabled()) << "a new task is saved";
    EXPECT_EQ(window.status_hint(), "F1 — Справка");
}

TEST_F(MainWindowCoreTest, GuardRefusesADisabledActionSilently) {
    Create(NewTask());
    int runs = 0;
    // Calculation has nothing to work on here, so the command may be bound but must not run,
    // either through the action or through RunTaskAction. The refusal shows no message and is
    // reported only by the false result.
    window.BindTaskCommand("aTaskCalc", [&] { ++runs; });  // an empty sheet
    const int refreshes = services.refreshed;
    window.action("aTaskCalc").Execute();
    EXPECT_FALSE(window.RunTaskAction("aTaskCalc", [&] { ++runs; }));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(services.refreshed, refreshes);
    // A stale enabled state does not help either: the guard asks again.
    window.action("aTaskCalc").SetEnabled(true);
    window.RunTaskAction("aTaskCalc", [&] { ++runs; });
    EXPECT_EQ(runs, 0);
}

// A command that throws has already done part of its work, and the guard does not undo that. It
// only shows the message and skips the refresh.
TEST_F(MainWindowCoreTest, GuardShowsOneMessageAndDoesNotRefreshAfterAFailure) {
    Create(NewTask());
    bool half_done = false;
    window.BindTaskCommand("aTaskSaveAs", [&] {
        half_done = true;
        throw base::EInOutError("Disk full writing /tmp/x.pdj");
    });
    const int refreshes = services.refreshed;
    window.action("aTaskSaveAs").Execute();
    EXPECT_TRUE(half_done);
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Disk full writing /tmp/x.pdj"}));
    EXPECT_EQ(services.refreshed, refreshes);

    int ok_runs = 0;
    // After a failure the guard must work as before: the next command runs, refreshes once and
    // adds no message.
    window.BindTaskCommand("aTaskNew", [&] { ++ok_runs; });
    window.action("aTaskNew").Execute();
    EXPECT_EQ(ok_runs, 1);
    EXPECT_EQ(services.refreshed, refreshes + 1) << "a successful command refreshes once";
    EXPECT_EQ(dialogs.Messages().size(), 1u);

    window.BindCatalogCommand("aDbTowers", [] { throw base::EDatabaseError("Catalog database not found in /x/"); });
    window.action("aDbTowers").Execute();
    // The message list keeps growing, so the newest entry is at the end.
    EXPECT_EQ(dialogs.Messages().back(), "Catalog database not found in /x/");
    EXPECT_EQ(services.refreshed, refreshes + 1) << "catalog commands do not refresh";
}

TEST_F(MainWindowCoreTest, OneGuardForEveryAction) {
    Create(NewTask());
    // The exception text "tat.error.uk" is looked up with "TEXT." in front. Text that is no such
    // key, like "Disk full" below, is shown unchanged.
    texts.builtin["TEXT.tat.error.uk"] = "Напряжение КЗ задано неверно";
    EXPECT_EQ(window.actions().guard(), &window.guard()) << "the action list runs in the window's guard";

    // A task action started by another one: the inner failure reaches the
    // outer guard and is shown once; neither refreshes.
    int refreshes = services.refreshed;
    window.BindTaskCommand("aTaskSaveAs", [] { throw base::EArgumentException("tat.error.uk"); });
    // If the inner action swallowed the failure, the outer one would count as successful and
    // refresh. If both reported it, the message would appear twice.
    window.BindTaskCommand("aTaskNew", [&] { window.action("aTaskSaveAs").Execute(); });
    window.action("aTaskNew").Execute();
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Напряжение КЗ задано неверно"}))
        << "a message that is a language key is shown as its text";
    EXPECT_EQ(services.refreshed, refreshes);

    // Called on its own, the guard of the window catches as well.
    dialogs.Clear();
    EXPECT_FALSE(window.RunTaskAction("aTaskSaveAs", [] { throw base::EInOutError("Disk full"); }));
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Disk full"}));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].message_kind, ui::MessageKind::Error);

    // About and Exit are not task commands, but their failures go the same
    // way.
    dialogs.Clear();
    // The hook throws inside RequestClose, so the exception passes through the Exit action just as
    // a task command's would.
    services.on_close = [] { throw base::EInOutError("Cannot close"); };
    window.action("AExit").Execute();
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Cannot close"}));
}

TEST_F(MainWindowCoreTest, RefreshShowsTheCurrentSheetAndKeepsTheCellInside) {
    Create(TwoSegmentTask());
    // Column 11 is valid in the 13-column grid and is also the last column once it shrinks to 12,
    // so the first refresh below must leave the cell alone.
    ASSERT_TRUE(window.grid().SetCurrent(11, 10));
    task.Line_Models[0].Segments.pop_back();  // largest column 2: 12 columns
    task.Line_Models[0].ColWidth = 120;
    window.RefreshMainWindow();
    EXPECT_EQ(window.grid().col_count(), 2 + 10);
    EXPECT_EQ(window.grid().current(), (ui::GridCoord{11, 10}));
    task.Line_Models[0].Segments.clear();
    window.RefreshMainWindow();
    // With no segments the grid falls back to 9 columns, whose last index is 8. Row 10 is likewise
    // pulled back to 9.
    EXPECT_EQ(window.grid().col_count(), 9);
    EXPECT_EQ(window.grid().current(), (ui::GridCoord{8, 9})) << "clamped to the last column and row";
    // The grid draws the column 140 wide although the sheet stores 120. The stored width must stay
    // as it is, since merely showing a sheet may not edit the task.
    EXPECT_EQ(window.grid().ColWidth(2), 140);
    EXPECT_EQ(task.Line_Models[0].ColWidth, 120);
    EXPECT_EQ(window.zoom_percent(), 50) << "120 / 3 = 40, clamped";
    EXPECT_TRUE(window.geometry_panel_visible());
    EXPECT_FALSE(window.mutual_panel_visible());
    EXPECT_EQ(window.sheet_tabs(), (std::vector<std::string>{"Лист 1"}));
    EXPECT_EQ(window.sheet_tab_index(), 0);

    window.SetTaskFileName("/tasks/a.pdj");
    window.RefreshMainWindow();
    EXPECT_EQ(window.status_text(), "/tasks/a.pdj");
    // The file name replaces the "F1" hint that an unnamed task shows.
    EXPECT_EQ(window.status_hint(), "/tasks/a.pdj");
}

// Results belong to the input they were computed from, so changing the task kind or the sheet is
// refused until ReturnToInput drops them.
TEST_F(MainWindowCoreTest, CalculatedTaskShowsTheMutualPanelAndRefusesTabSwitches) {
    model::struct_Task t = TwoSegmentTask();
    AddResults(t, 3, 2);
    Create(t);
    EXPECT_TRUE(window.mutual_panel_visible());
    EXPECT_EQ(window.grid_popup(), GridPopup::popCalc);
    EXPECT_FALSE(window.kind_tabs_enabled());
    // The control has already moved to the clicked tab by the time this is called; false tells the
    // view to move it back.
    EXPECT_FALSE(window.TaskKindTabChanged(3)) << "refused: the view restores the tab";
    EXPECT_EQ(task.General.Tab_El, model::kTabOverhead);
    EXPECT_EQ(window.kind_tab_index(), 0);
    EXPECT_FALSE(window.SheetTabChanged(0));
    EXPECT_TRUE(task.General.fCalc);
    EXPECT_FALSE(window.SheetTabContextPopup(0, false)) << "no sheet menu while calculated";

    // Clears both the flag and the results. Leaving either behind would keep old results attached
    // to input that can now change.
    window.ReturnToInput();
    EXPECT_FALSE(task.General.fCalc);
    EXPECT_TRUE(task.varResults.Results.empty());
    EXPECT_TRUE(window.TaskKindTabChanged(3));
    EXPECT_EQ(task.General.Tab_El, model::kTabTAT);
    EXPECT_FALSE(window.geometry_panel_visible()) << "no segment plan for transformers";
    // Width 0 hides column 1 for this kind of sheet, and row 2 gets at least 185 to fit its
    // contents.
    EXPECT_EQ(window.grid().ColWidth(1), 0);
    EXPECT_GE(window.grid().RowHeight(2), 185);
    window.SelectTaskKind(7);
    EXPECT_EQ(task.General.Tab_El, model::kTabTAT) << "out of range: nothing";
}

TEST_F(MainWindowCoreTest, SheetSelectionAndTheTabMenu) {
    model::struct_Task t = NewTask();
    model::AddVLSheet(t, "Лист");
    model::AddVLSheet(t, "Лист");
    // Adding sheets may leave another one current, so the start is set explicitly.
    t.General.Tab_SheetVL = 0;
    Create(t);
    ASSERT_EQ(window.sheet_tabs().size(), 3u);
    // With three sheets the valid indexes are 0 to 2; 3 and -1 lie just outside.
    window.SelectSheet(3);
    window.SelectSheet(-1);
    EXPECT_EQ(task.General.Tab_SheetVL, 0) << "out-of-range tabs are ignored";
    EXPECT_TRUE(window.SheetTabChanged(2));
    EXPECT_EQ(task.General.Tab_SheetVL, 2);
    EXPECT_EQ(window.sheet_tab_index(), 2);
    // A right click on another tab switches to it before the menu opens.
    EXPECT_TRUE(window.SheetTabContextPopup(1, false));
    EXPECT_EQ(task.General.Tab_SheetVL, 1);
    // The index is -1 because no mouse position is involved. The second argument is what tells
    // this apart from a click beside the tabs, which opens no menu.
    EXPECT_TRUE(window.SheetTabContextPopup(-1, true)) << "by keyboard: the selected tab";
    EXPECT_EQ(task.General.Tab_SheetVL, 1);
    EXPECT_FALSE(window.SheetTabContextPopup(-1, false)) << "not over a tab";
}

// Follows one drag through its stages: pressing arms it, moving far enough starts it, DragOver
// says whether a tab is a valid target, and DragDrop moves the sheet.
TEST_F(MainWindowCoreTest, TabDragMovesTheSheetPastTheThreshold) {
    model::struct_Task t = NewTask();
    model::AddVLSheet(t, "B");
    model::AddVLSheet(t, "C");
    // This title is set directly, so it has no number, unlike the added sheets, which become "B 2"
    // and "C 3".
    t.Line_Models[0].title = "A";
    t.General.Tab_SheetVL = 0;
    Create(t);
    const int threshold = 8;
    // Pressed at x = 100 on tab 1. A move to 107 covers 7 and does nothing; a move to 108 covers
    // exactly the threshold of 8 and starts the drag.
    window.SheetTabMouseDown(ui::GridMouseButton::Left, 100, 10, 1);
    EXPECT_TRUE(window.drag_armed());
    EXPECT_FALSE(window.SheetTabMouseMove(true, 107, 10, threshold)) << "below the threshold";
    EXPECT_TRUE(window.SheetTabMouseMove(true, 108, 10, threshold));
    EXPECT_FALSE(window.drag_armed()) << "the drag has started";
    EXPECT_FALSE(window.SheetTabDragOver(true, 1)) << "onto itself";
    EXPECT_FALSE(window.SheetTabDragOver(true, -1)) << "outside any tab";
    EXPECT_FALSE(window.SheetTabDragOver(false, 2)) << "from another control";
    EXPECT_TRUE(window.SheetTabDragOver(true, 2));
    window.SheetTabDragDrop(true, 2);
    window.SheetTabEndDrag();
    // B and C have changed places. The numbers travel with the titles, so they do not follow the
    // new positions.
    EXPECT_EQ(window.sheet_tabs(), (std::vector<std::string>{"A", "C 3", "B 2"}));
    EXPECT_EQ(task.General.Tab_SheetVL, 2) << "the moved sheet is current";
    EXPECT_EQ(window.sheet_tab_index(), 2);
    EXPECT_FALSE(task.General.TaskSaved);
    // -1 means no tab is being dragged; a stale index could let a later drop move the wrong sheet.
    EXPECT_EQ(window.drag_tab_index(), -1);

    // Dropping on itself or outside changes nothing.
    task.General.TaskSaved = true;
    window.SheetTabMouseDown(ui::GridMouseButton::Left, 10, 10, 0);
    window.SheetTabDragDrop(true, 0);
    window.SheetTabDragDrop(true, -1);
    EXPECT_TRUE(task.General.TaskSaved);
    EXPECT_EQ(window.sheet_tabs().front(), "A");
    // Releasing or leaving disarms; the right button never arms.
    window.SheetTabMouseUp(ui::GridMouseButton::Left);
    // A move of 190 would be far past the threshold, so only the disarming by the button release
    // keeps the drag from starting.
    EXPECT_FALSE(window.SheetTabMouseMove(true, 200, 10, threshold));
    window.SheetTabEndDrag();
    window.SheetTabMouseDown(ui::GridMouseButton::Right, 10, 10, 0);
    EXPECT_FALSE(window.drag_armed());
    window.SheetTabMouseDown(ui::GridMouseButton::Left, 10, 10, 0);
    // The first argument says whether the left button is still down. A release outside the control
    // sends no MouseUp here, so the next move has to notice it.
    EXPECT_FALSE(window.SheetTabMouseMove(false, 100, 10, threshold)) << "the button was let go elsewhere";
    window.SheetTabMouseDown(ui::GridMouseButton::Left, 10, 10, 0);
    window.SheetTabMouseLeave();
    EXPECT_FALSE(window.drag_armed());

    EXPECT_FALSE(window.MoveSheetTab(0, 0));
    // With three sheets the last valid target is 2, so 3 is refused, as is moving a sheet onto
    // itself.
    EXPECT_FALSE(window.MoveSheetTab(0, 3));
    task.General.fCalc = true;
    EXPECT_FALSE(window.MoveSheetTab(0, 1)) << "refused while calculated";
    window.SheetTabMouseDown(ui::GridMouseButton::Left, 10, 10, 0);
    EXPECT_FALSE(window.drag_armed());
}

// A line sheet at 100 % has rows of 150 and columns of 300, so 50 % gives 75 and 150, 60 % gives
// 90 for the rows, and 150 % gives 225 and 450. Zoom is stored in the sheet but does not count as
// a change that needs saving.
TEST_F(MainWindowCoreTest, ZoomChangesTheSheetWithoutTouchingTheSavedMark) {
    Create(TwoSegmentTask());
    task.General.TaskSaved = true;
    window.ZoomChanged(50);
    EXPECT_EQ(task.Line_Models[0].RowHight, 75);
    EXPECT_EQ(task.Line_Models[0].ColWidth, 150);
    EXPECT_EQ(window.zoom_caption(), "50%");
    EXPECT_EQ(window.grid().ColWidth(2), 150);
    EXPECT_TRUE(task.General.TaskSaved);
    window.ZoomStepClick(-10);
    EXPECT_EQ(task.Line_Models[0].ColWidth, 150) << "already at the minimum";
    window.ZoomStepClick(10);
    EXPECT_EQ(window.zoom_percent(), 60);
    EXPECT_EQ(task.Line_Models[0].RowHight, 90);
    window.ZoomChanged(150);
    EXPECT_EQ(task.Line_Models[0].RowHight, 225);
    EXPECT_EQ(task.Line_Models[0].ColWidth, 450);
    // A sheet stored with 301 shows 100 %; the "100%" button gives it the
    // exact 100 % sizes again.
    task.Line_Models[0].ColWidth = 301;
    task.Line_Models[0].RowHight = 151;
    window.RefreshMainWindow();
    EXPECT_EQ(window.zoom_percent(), 100);
    // The zoom already reads 100, because 301 / 3 is shown as a whole percent. The reset must
    // write the sizes anyway; skipping it when the percentage looks unchanged would leave 301 and
    // 151.
    window.ZoomResetClick();
    EXPECT_EQ(task.Line_Models[0].ColWidth, 300);
    EXPECT_EQ(task.Line_Models[0].RowHight, 150);

    window.SelectTaskKind(model::kTabTAT);
    window.ZoomChanged(100);
    // This kind of sheet has its own 100 % sizes, 300 by 400, so the base must be chosen by the
    // current task kind.
    EXPECT_EQ(task.TAT_Models[0].RowHight, 300);
    EXPECT_EQ(task.TAT_Models[0].ColWidth, 400);
}

TEST_F(MainWindowCoreTest, RibbonCollapsesToTheQuickAccessBar) {
    Create(NewTask());
    EXPECT_EQ(window.ribbon_height(), 115);
    EXPECT_EQ(window.ribbon_toggle_caption(), "⌃");
    window.ToggleRibbon();
    EXPECT_FALSE(window.ribbon_pages_visible());
    // Collapsing hides only the pages. The quick access bar stays, so the window keeps a way to
    // expand the ribbon again.
    EXPECT_EQ(window.ribbon_height(), MainWindowCore::kQuickAccessHeight);
    EXPECT_EQ(window.ribbon_toggle_caption(), "⌄");
    window.ToggleRibbon();
    EXPECT_EQ(window.ribbon_height(), 115);
}

// The result of FormKeyDown says whether the window took the key. When it is false, the focused
// control must still receive it, or copying text in an edit field would stop working.
TEST_F(MainWindowCoreTest, KeysThatTheWindowSeesFirst) {
    Create(TwoSegmentTask());
    int copies = 0, pastes = 0, saves = 0;
    window.BindTaskCommand("aCopy", [&] { ++copies; });
    window.BindTaskCommand("aPaste", [&] { ++pastes; });
    window.BindTaskCommand("aTaskSave", [&] { ++saves; });
    // A key can be taken without anything running: Ctrl+V with an empty buffer and Ctrl+S on a
    // saved task are both consumed, but their guards refuse the command.
    struct Case {
        const char* name;
        MainKey key;
        bool ctrl, grid_focused, consumed;
    } cases[] = {
        {"Ctrl+C in the grid", MainKey::C, true, true, true},
        {"Ctrl+C elsewhere is the control's", MainKey::C, true, false, false},
        {"C alone", MainKey::C, false, true, false},
        {"Ctrl+V in the grid with nothing copied", MainKey::V, true, true, true},
        {"Ctrl+S with the task saved", MainKey::S, true, false, true},
        {"Enter in the grid", MainKey::Enter, false, true, true},
        {"Enter elsewhere", MainKey::Enter, false, false, false},
        {"Escape without a drag", MainKey::Escape, false, true, false},
        {"another key", MainKey::Other, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(window.FormKeyDown(c.key, c.ctrl, c.grid_focused), c.consumed);
    }
    // The loop uses one window, so these are totals over all the cases: one copy, from Ctrl+C in
    // the grid, and one edit of the starting cell, from Enter in the grid.
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(pastes, 0) << "Paste is disabled: its guard saves nothing";
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(services.edited_cells, (std::vector<std::pair<int, int>>{{2, 2}}));
    // No refresh follows this change, so Save works only because its guard looks at the task again
    // when the key arrives.
    task.General.TaskSaved = false;
    EXPECT_TRUE(window.FormKeyDown(MainKey::S, true, false));
    EXPECT_EQ(saves, 1);
    // Escape belongs to the window only while a block drag is armed; the table above shows it
    // passed on otherwise.
    services.block_drag_armed = true;
    EXPECT_TRUE(window.FormKeyDown(MainKey::Escape, false, true));
    EXPECT_EQ(services.cancelled_drags, 1);
}

// The document is looked up as HelpV6/<language code>/Form1.pdf under the base folder, with the
// English one as the fallback.
TEST_F(MainWindowCoreTest, HelpOpensTheWindowsDocumentThroughTheLauncher) {
    korv::test::TempDir base;
    korv::test::MakeDirs(base / "HelpV6/en");
    korv::test::WriteFile(base / "HelpV6/en/Form1.pdf", "%PDF-1.4");
    services.base_dir = base.path();
    services.code = "de";  // no German document: the English one
    Create(NewTask());
    EXPECT_TRUE(window.FormKeyDown(MainKey::F1, false, false));
    ASSERT_EQ(launcher.runs.size(), 1u);
    EXPECT_EQ(launcher.runs[0], (std::vector<std::string>{"xdg-open", base / "HelpV6/en/Form1.pdf"}));
    window.OpenHelp();
    EXPECT_EQ(launcher.runs.size(), 2u);

    // Changing the folder after creation takes effect at once, so the path has to be worked out at
    // each opening.
    services.base_dir = base / "elsewhere/";
    window.action("Action1").Execute();
    EXPECT_EQ(launcher.runs.size(), 2u) << "a missing document is silent";
    EXPECT_TRUE(dialogs.calls().empty());
}

// A true entry in closes means the window may close, a false one that it must stay open.
TEST_F(MainWindowCoreTest, ExitAsksTheSaveQuestionOnlyForAnUnsavedTask) {
    texts.builtin["MESSAGES.ssavequestion"] = "Save changes?";
    Create(NewTask());
    std::vector<bool> closes;
    // Asks the close question from inside the close request, as a real window would, and keeps the
    // answer.
    services.on_close = [&] { closes.push_back(window.FormCloseQuery()); };
    window.action("AExit").Execute();
    EXPECT_EQ(closes, (std::vector<bool>{true}));
    EXPECT_TRUE(dialogs.calls().empty()) << "a saved task asks nothing";

    korv::test::TempDir dir;
    window.SetTaskFileName(dir / "task.pdj");
    // Cancel gives false and leaves the task unsaved. No gives true but does not save either, so
    // the third exit asks again. Yes then saves to task.pdj and gives true.
    task.General.TaskSaved = false;
    dialogs.AnswerQuestion(ui::MessageResult::Cancel);
    dialogs.AnswerQuestion(ui::MessageResult::No);
    dialogs.AnswerQuestion(ui::MessageResult::Yes);  // saved under its name
    window.AExitExecute();
    window.AExitExecute();
    window.AExitExecute();
    EXPECT_TRUE(task.General.TaskSaved);
    task.General.TaskSaved = false;
    // Without a file name, Yes has to open the save dialog. No answer is queued for it, which
    // counts as cancelling, and the window must then stay open or the changes would be lost.
    window.SetTaskFileName("");
    dialogs.AnswerQuestion(ui::MessageResult::Yes);  // then the save dialog is cancelled
    window.AExitExecute();
    EXPECT_EQ(closes, (std::vector<bool>{true, false, true, true, false}));
    EXPECT_TRUE(korv::test::ReadFile(dir / "task.pdj").find("\"TaskSaved\"") != std::string::npos);
    // Three questions for the named task, one for the unnamed task, and the save dialog as the
    // fifth call.
    ASSERT_EQ(dialogs.calls().size(), 5u);
    EXPECT_EQ(dialogs.calls()[0].text, "Save changes?");
    EXPECT_EQ(dialogs.calls()[0].buttons, ui::MessageButtons::YesNoCancel);
    EXPECT_EQ(dialogs.calls()[4].kind, ui::ScriptedDialogs::Call::Save);
    EXPECT_FALSE(dialogs.calls()[4].answered);
}

TEST_F(MainWindowCoreTest, AboutShowsTheBoxWithoutRefreshing) {
    Create(NewTask());
    const int refreshes = services.refreshed;
    window.action("aAbout").Execute();
    EXPECT_EQ(services.about_boxes, 1);
    EXPECT_EQ(services.refreshed, refreshes);
}

// Compares settings from before and after the form. A changed export folder cannot affect computed
// values, but a changed F can, so only the second run drops the results.
TEST_F(MainWindowCoreTest, SettingsThatTheResultsDependOnReturnToInput) {
    model::struct_Task t = TwoSegmentTask();
    AddResults(t, 3, 1);
    Create(t);
    services.on_settings_form = [&] { config.Path_Export1 = "/elsewhere/"; };
    window.action("aConfig").Execute();
    EXPECT_TRUE(task.General.fCalc) << "export folders keep the results";
    EXPECT_EQ(services.settings_forms, 1);
    services.on_settings_form = [&] { config.F = 60; };
    window.action("aConfig").Execute();
    EXPECT_FALSE(task.General.fCalc);
    EXPECT_TRUE(task.varResults.Results.empty());
    EXPECT_FALSE(window.mutual_panel_visible());
    // Neither run touched the language file or the catalog, so neither service may be called.
    EXPECT_TRUE(services.languages.empty());
    EXPECT_EQ(services.repoints, 0);
}

TEST_F(MainWindowCoreTest, LanguageAndCatalogChangesAreCarriedOut) {
    Create(NewTask());
    texts.builtin["MAIN.form1_atasknew_caption"] = "New";
    // Both settings change in one visit to the form, and both must be acted on: the language is
    // switched, the captions are read again and the catalog is pointed at the new file.
    services.on_settings_form = [&] {
        config.LanguageFile = "English.ini";
        config.SPR = "OTHER.DB";
    };
    window.aConfigExecute();
    EXPECT_EQ(services.languages, (std::vector<std::string>{"English.ini"}));
    EXPECT_EQ(window.action("aTaskNew").caption(), "New") << "the captions follow the new language";
    EXPECT_EQ(services.repoints, 1);
    EXPECT_EQ(window.catalog_path_edit().text, "OTHER.DB");

    // A catalog that cannot be opened: one message, the settings stay.
    services.on_repoint = [] { throw base::EFOpenError("Catalog not found or ambiguous: /x/NEW.DB"); };
    // Only the catalog differs this time. The exception comes from RepointCatalog, after the
    // config was edited, and the new name is kept instead of being rolled back.
    services.on_settings_form = [&] { config.SPR = "NEW.DB"; };
    window.aConfigExecute();
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Catalog not found or ambiguous: /x/NEW.DB"}));
    EXPECT_EQ(config.SPR, "NEW.DB");
}

// An action's keys use its name in lower case: aTaskCalc becomes form1_ataskcalc in both the MAIN
// and HINT tables. The texts are set before Create because creation reads them.
TEST_F(MainWindowCoreTest, CaptionsComeFromTheLanguageTables) {
    texts.builtin["MAIN.form1_advtoolbarpager11_caption"] = "Task";
    texts.builtin["MAIN.form1_tab_el_tabset_caption_3"] = "T/AT";
    texts.builtin["MAIN.form1_advtoolbar9_caption"] = "Home";
    texts.builtin["MAIN.form1_ataskcalc_caption"] = "Calculate";
    texts.builtin["HINT.form1_ataskcalc"] = "Calculate the sheet";
    texts.builtin["TEXT.main.version"] = "Version";
    texts.builtin["TEXT.main.help_index"] = "F1 — Help";
    Create(NewTask());
    EXPECT_EQ(window.page_caption(0), "Task");
    EXPECT_EQ(window.page_caption(1), "Справочники") << "a missing key keeps the design caption";
    EXPECT_EQ(window.kind_tab_caption(3), "T/AT");
    EXPECT_EQ(window.kind_tab_caption(0), "ВЛ");
    EXPECT_EQ(window.group_caption("AdvToolBar9"), "Home");
    EXPECT_EQ(window.action("aTaskCalc").caption(), "Calculate");
    EXPECT_EQ(window.action("aTaskCalc").hint(), "Calculate the sheet");
    EXPECT_EQ(window.action("aTaskOpen").hint(), "Открыть") << "the hint defaults to the caption";
    EXPECT_EQ(window.quick_save_caption(), "");
    EXPECT_EQ(window.add_sheet_caption(), "+");
    EXPECT_EQ(window.ribbon_help_caption(), "?");
    EXPECT_EQ(window.status_help_caption(), "F1 — Help");
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test. The build date that follows varies and is checked only by its label.
    EXPECT_EQ(window.title_text().rfind("KORV120LX · Version ", 0), 0u) << window.title_text();
    EXPECT_NE(window.title_text().find("Дата сборки"), std::string::npos);
    // aUdPoln takes its caption from the display choice, not the design key.
    EXPECT_EQ(window.action("aUdPoln").caption(), "Удельные параметры");
}

TEST_F(MainWindowCoreTest, GridEventsUpdateTheStates) {
    Create(TwoSegmentTask());
    EXPECT_TRUE(window.action("aCopy").enabled());
    // Only the grid is told to move. Copy turns off because the window listens to the selection
    // change, with no RefreshMainWindow in between.
    window.grid().SetCurrent(5, 5);  // an empty cell
    EXPECT_FALSE(window.action("aCopy").enabled()) << "the selection changed the states";
    // The view needs a size before cell rectangles and mouse positions mean anything.
    window.grid().SetViewSize(1200, 800);
    ui::GridMouseEvent dbl;
    dbl.kind = ui::GridMouseKind::DoubleClick;
    dbl.button = ui::GridMouseButton::Left;
    // Five pixels in from the corner lies inside the cell at column 3, row 2, which is the second
    // segment. The window must turn the point back into that cell and record it column first.
    dbl.x = window.grid().CellRect(3, 2).x + 5;
    dbl.y = window.grid().CellRect(3, 2).y + 5;
    window.grid().HandleMouse(dbl);
    EXPECT_EQ(services.edited_cells, (std::vector<std::pair<int, int>>{{3, 2}}));
}

}  // namespace
}  // namespace korv::mainwindow
