/*
 * Checks which commands of the main window are enabled, visible and captioned for a given task,
 * without opening a window. A test builds a task, passes it with a current cell and tab count
 * through States to ComputeActionStates, and looks up the resulting flags by action name. Further
 * tests copy such a result onto a real action list, follow the refusals of CheckPasteTarget and
 * compare the action, ribbon and menu tables with each other. The line copy buffer is global and
 * affects pasting, so the fixture empties it before and after each of its tests.
 */
#include "mainwindow/core/action_states.h"

#include <gtest/gtest.h>

#include "app/ui/fake_texts.h"
#include "app/ui/icons.h"
#include "mainwindow/core/main_actions.h"
#include "mainwindow/core/task_fixtures.h"
#include "model/copy_buffer.h"
#include "model/sheet_editing.h"

namespace korv::mainwindow {
namespace {

using namespace test;

// Supplies no texts at all, so the expected hints are the wording built into the code. The last
// argument of ComputeActionStates chooses its language: States passes true and gets Russian.
const korv::test::FakeTexts kNoTexts;

// The actions that change the task: refused while results are shown.
const char* const kEditing[] = {
    "aCopy",        "aPaste",         "aCellEdit",       "aColEdit",     "aSheetAdd",      "aSheetRename",
    "aSheetCopy",   "aSheetDelete",   "aColInsertLeft",  "aColInsertRight", "aRowInsertUp", "aRowInsertDown",
    "aCellDelete",  "aColDelete",     "aRowDelete",      "aLibrarySave", "aLibraryRead",   "aZOLMWLoad",
    "aDEVUDLoad",
};

// The defaults stand for cell (2, 2) with one sheet tab. Shorter lists keep the rest: {4, 2} still
// has one tab, while {2, 2, 0} has none.
struct Inputs {
    int col = 2, row = 2;
    int tabs = 1;
};

// Selects just the current cell in a 12 by 12 grid, large enough that no cell used with it lies
// outside. A tab counts as selected as soon as there is one.
ActionStates States(const model::struct_Task& task, Inputs i = {}) {
    ActionStateInputs in;
    in.current = {i.col, i.row};
    in.selection = {i.col, i.row, i.col, i.row};
    in.grid_cols = 12;
    in.grid_rows = 12;
    in.sheet_tab_count = i.tabs;
    in.sheet_tab_selected = i.tabs > 0;
    in.paste_caption = "Вставить";
    return ComputeActionStates(task, in, kNoTexts, true);
}

// at() throws for an unknown name, so a misspelt action fails the test instead of passing for a
// disabled one.
bool Enabled(const ActionStates& s, const char* name) { return s.actions.at(name).enabled; }
bool Visible(const ActionStates& s, const char* name) { return s.actions.at(name).visible; }

// Two segments in columns 2 and 3, each with one line in row 2; column 4 is therefore the first
// one past the data.
model::struct_Task OverheadTaskWithData() {
    return LineTask(model::kTabOverhead, LineSheet({Segment(2, {OverheadRow(2, {Circuit("A", "B")})}),
                                                    Segment(3, {OverheadRow(2, {Circuit("B", "C")})})}));
}

class ActionStatesTest : public ::testing::Test {
protected:
    void SetUp() override { model::ClearCopyBuffer(model::LineCopyBuffer()); }
    void TearDown() override { model::ClearCopyBuffer(model::LineCopyBuffer()); }
};

TEST_F(ActionStatesTest, CalculatedLineTaskRefusesEveryEdit) {
    model::struct_Task task = OverheadTaskWithData();
    // Adding results puts the task into its calculated state, where only leaving it, the
    // per-kilometre switch and export stay available among the actions checked here.
    AddResults(task, 3, 1);
    const ActionStates s = States(task);
    for (const char* name : kEditing) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Enabled(s, name));
    }
    EXPECT_FALSE(Enabled(s, "aTaskCalc"));
    EXPECT_TRUE(Enabled(s, "aTaskBack"));
    EXPECT_TRUE(Enabled(s, "aUdPoln"));
    EXPECT_TRUE(Enabled(s, "aExport"));
    EXPECT_FALSE(s.kind_tabs_enabled);
    EXPECT_FALSE(s.sheet_bar_enabled);
    EXPECT_FALSE(s.fast_report_enabled);
    EXPECT_EQ(s.popup, GridPopup::popCalc);
    EXPECT_EQ(s.paste_hint, "Перейдите к исходным данным.") << "the refusal is Paste's hint";
    EXPECT_FALSE(Visible(s, "aZOLMWLoad")) << "hidden while calculated";

    // Calculated without a result: nothing to show per kilometre or export.
    task.varResults.Results.clear();
    // Only the result list was emptied and the task still counts as calculated, so the way back to
    // the input data must stay open.
    const ActionStates empty = States(task);
    EXPECT_FALSE(Enabled(empty, "aUdPoln"));
    EXPECT_FALSE(Enabled(empty, "aExport"));
    EXPECT_TRUE(Enabled(empty, "aTaskBack"));
}

TEST_F(ActionStatesTest, InputStateOfALineTaskWithData) {
    const ActionStates s = States(OverheadTaskWithData());
    EXPECT_TRUE(Enabled(s, "aTaskCalc"));
    EXPECT_TRUE(s.fast_report_enabled) << "FastReport follows aTaskCalc";
    EXPECT_FALSE(Enabled(s, "aTaskBack"));
    EXPECT_FALSE(Enabled(s, "aExport"));
    EXPECT_TRUE(Enabled(s, "aCopy"));
    EXPECT_TRUE(Enabled(s, "aLibrarySave"));
    EXPECT_FALSE(Enabled(s, "aColEdit")) << "an overhead segment is not modelled";
    EXPECT_TRUE(Enabled(s, "aColDelete"));
    EXPECT_TRUE(s.kind_tabs_enabled);
    EXPECT_EQ(s.popup, GridPopup::popZad);
    // The two loads depend on the sheet kind: an overhead sheet shows aZOLMWLoad and hides
    // aDEVUDLoad, and a cable sheet does the reverse.
    EXPECT_TRUE(Visible(s, "aZOLMWLoad"));
    EXPECT_TRUE(Enabled(s, "aZOLMWLoad"));
    EXPECT_FALSE(Visible(s, "aDEVUDLoad"));
    // The fixture has emptied the copy buffer, so Paste explains that something must be copied
    // first.
    EXPECT_EQ(s.paste_hint, "Сначала скопируйте данные в таблице задания.");
    // Beyond the last segment: a column is inserted, none deleted.
    const ActionStates past = States(OverheadTaskWithData(), {4, 2});
    EXPECT_TRUE(Enabled(past, "aColInsertLeft"));
    EXPECT_FALSE(Enabled(past, "aColDelete"));
    // Saving to the library needs a segment under the current cell, while reading from it can fill
    // the empty column 4.
    EXPECT_FALSE(Enabled(past, "aLibrarySave"));
    EXPECT_TRUE(Enabled(past, "aLibraryRead"));
}

TEST_F(ActionStatesTest, TransformerSheetWithDataExportsWithoutCalculation) {
    const model::struct_Task task = TATTask(2);
    // Whatever column the grid shows, a transformer sheet works on column 2.
    const ActionStates s = States(task, {4, 2});
    EXPECT_FALSE(Enabled(s, "aTaskCalc"));
    // A line task has to be calculated before it can be exported; here the data on the sheet is
    // enough, and there is no calculation to run.
    EXPECT_TRUE(Enabled(s, "aExport"));
    EXPECT_FALSE(Enabled(s, "aUdPoln"));
    EXPECT_TRUE(Enabled(s, "aCellEdit"));
    EXPECT_TRUE(Enabled(s, "aCopy")) << "column 2 holds the data";
    for (const char* name : {"aColEdit", "aColInsertLeft", "aColInsertRight", "aColDelete", "aLibrarySave",
                             "aLibraryRead", "aZOLMWLoad", "aDEVUDLoad"}) {
        SCOPED_TRACE(name);
        // These are hidden because of the sheet kind. A cell in the wrong place only disables such
        // commands and leaves them visible.
        EXPECT_FALSE(Visible(s, name)) << "line commands are hidden";
    }
    EXPECT_EQ(s.values.M, 5);
    // Column 4 was passed in and 2 comes out: the function itself replaces the column, so callers
    // need not correct it.
    EXPECT_EQ(s.values.col, 2);
    EXPECT_TRUE(Enabled(s, "aSheetDelete"));
}

TEST_F(ActionStatesTest, NewTaskCannotBeSavedUntilEdited) {
    model::struct_Task task = NewTask();
    const ActionStates s = States(task);
    EXPECT_FALSE(Enabled(s, "aTaskSave"));
    // Saving under a new name does not depend on unsaved changes, unlike aTaskSave.
    EXPECT_TRUE(Enabled(s, "aTaskSaveAs"));
    EXPECT_FALSE(Enabled(s, "aTaskCalc")) << "an empty sheet";
    EXPECT_FALSE(Enabled(s, "aSheetDelete")) << "one empty sheet";
    EXPECT_FALSE(Enabled(s, "aCopy"));
    EXPECT_FALSE(Enabled(s, "aRowDelete"));
    task.General.TaskSaved = false;
    // States are a snapshot of the task, so they have to be computed again after the flag changes.
    EXPECT_TRUE(Enabled(States(task), "aTaskSave"));
}

TEST_F(ActionStatesTest, RowDeleteSeesDataInRowsBelow) {
    const model::struct_Task task =
        LineTask(model::kTabOverhead, LineSheet({Segment(3, {OverheadRow(5, {Circuit("A", "B")})})}));
    // The only line is in column 3, row 5, while the current column is 2, so data in any column
    // counts. Deleting row 2 would move that line up and row 5 holds it, so both allow it; below
    // row 6 there is nothing left to move. Row 1 lies above the data rows and refuses inserting as
    // well.
    struct Case {
        int row;
        bool row_delete, row_insert;
    } cases[] = {{2, true, true}, {5, true, true}, {6, false, true}, {1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const ActionStates s = States(task, {2, c.row});
        EXPECT_EQ(Enabled(s, "aRowDelete"), c.row_delete);
        EXPECT_EQ(Enabled(s, "aRowInsertUp"), c.row_insert);
        EXPECT_EQ(Enabled(s, "aRowInsertDown"), c.row_insert);
    }
}

// Column 1 lies before the first segment column, so commands on a segment or cell have no target.
// Row 3 is still a data row, which is why inserting a row stays possible.
TEST_F(ActionStatesTest, CurrentCellInColumnOneDisablesColumnCommands) {
    const ActionStates s = States(OverheadTaskWithData(), {1, 3});
    for (const char* name : {"aColInsertLeft", "aColInsertRight", "aColDelete", "aLibraryRead", "aCellEdit"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Enabled(s, name));
        EXPECT_TRUE(Visible(s, name));
    }
    EXPECT_TRUE(Enabled(s, "aRowInsertUp"));
}

TEST_F(ActionStatesTest, CableSegmentsAndSheetTabs) {
    // The trailing 1 makes this a cable segment; the overhead segments leave that argument out.
    const model::struct_Task cable =
        LineTask(model::kTabCable, LineSheet({Segment(2, {CableRow(2, "A", "B")}, 1)}));
    ActionStates s = States(cable, {2, 2, 0});
    EXPECT_TRUE(Enabled(s, "aColEdit")) << "a cable segment with rows";
    EXPECT_TRUE(Visible(s, "aDEVUDLoad"));
    EXPECT_FALSE(Visible(s, "aZOLMWLoad"));
    EXPECT_FALSE(Enabled(s, "aSheetRename")) << "no tab selected";
    EXPECT_TRUE(Enabled(s, "aSheetDelete")) << "the sheet has data";
    model::struct_Task two = NewTask();
    // The tab count is taken from the inputs, not from the task: the new task has one empty sheet,
    // yet two tabs are enough to allow deleting.
    s = States(two, {2, 2, 2});
    EXPECT_TRUE(Enabled(s, "aSheetDelete")) << "two tabs";
    EXPECT_TRUE(Enabled(s, "aSheetCopy"));
}

TEST_F(ActionStatesTest, PerKilometreCaptionAndIconFollowTheDisplayChoice) {
    korv::test::FakeTexts texts;
    texts.builtin["TEXT.main.total_parameters"] = "Total parameters";
    texts.builtin["TEXT.main.per_km_parameters"] = "Per-kilometre parameters";
    model::struct_Task task = OverheadTaskWithData();
    AddResults(task, 2, 1);
    ActionStateInputs in;
    in.grid_cols = in.grid_rows = 5;
    // With f_UdPoln false the button offers the per-kilometre values; with true it offers the
    // totals. Caption and icon have to change together.
    ActionStates s = ComputeActionStates(task, in, texts, false);
    EXPECT_EQ(s.udpoln_caption, "Per-kilometre parameters");
    EXPECT_EQ(s.udpoln_image, ui::IconIndexOf("Zudel2"));
    task.General.f_UdPoln = true;
    s = ComputeActionStates(task, in, texts, false);
    EXPECT_EQ(s.udpoln_caption, "Total parameters");
    EXPECT_EQ(s.udpoln_image, 69);

    ui::ActionList list;
    BuildMainActions(list);
    // The list must be filled first, since the states are applied to actions that already exist.
    // The one caption computed for aUdPoln goes to both its caption and its hint.
    ApplyActionStates(list, s);
    EXPECT_EQ(list.Find("aUdPoln")->caption(), "Total parameters");
    EXPECT_EQ(list.Find("aUdPoln")->hint(), "Total parameters");
    EXPECT_FALSE(list.Find("aTaskCalc")->enabled());
    EXPECT_TRUE(list.Find("aDbTowers")->enabled()) << "catalog actions are left alone";
}

// The steps share one copy buffer and depend on their order: the empty buffer is checked first,
// then a copied overhead row serves all the checks after it.
TEST_F(ActionStatesTest, PasteCheckRefusalsInOrder) {
    korv::test::FakeTexts texts;
    model::struct_Task mixed = LineTask(
        model::kTabOverheadCable,
        LineSheet({Segment(2, {OverheadRow(2, {Circuit("A", "B")})}), Segment(4, {CableRow(2, "C", "D")}, 1)}));
    const ui::GridRect at2{2, 2, 2, 2};
    EXPECT_EQ(CheckPasteTarget(mixed, at2, 10, 10, texts, false).message, "Copy data from the study grid first.");
    model::CopyCurrentSheetBlock(mixed, 2, 2, 2, 2);  // one overhead row
    EXPECT_EQ(CheckPasteTarget(mixed, at2, 10, 10, texts, false).message, "");
    // Column 3 lies between the overhead segment in 2 and the cable segment in 4 and has no type
    // yet, so the overhead row fits.
    EXPECT_EQ(CheckPasteTarget(mixed, {3, 3, 3, 3}, 10, 10, texts, false).message, "") << "an empty column";
    EXPECT_EQ(CheckPasteTarget(mixed, {4, 2, 4, 2}, 10, 10, texts, false).message,
              "The copied line type differs from the destination column type.");
    // With 9 columns the last index is 8, so column 9 is outside the grid.
    EXPECT_EQ(CheckPasteTarget(mixed, {9, 2, 9, 2}, 9, 10, texts, false).message,
              "Select a data cell to paste into.");
    EXPECT_EQ(CheckPasteTarget(mixed, {4, 2, 4, 2}, 10, 10, texts, true).message,
              "Тип скопированной линии не совпадает с типом колонки назначения.");
    // A text from the language file takes precedence over the built-in wording, as the next check
    // shows.
    texts.file["TEXT.main.paste_select_cell"] = "Pick a cell";
    // The selection covers columns 5 to 6 and rows 1 to 3; the target is its top left cell (5, 1),
    // returned even on refusal. Row 1 is above the data rows, so the paste is refused.
    const PasteCheck p = CheckPasteTarget(mixed, {5, 1, 6, 3}, 10, 10, texts, true);
    EXPECT_EQ(p.message, "Pick a cell");
    EXPECT_EQ(p.col, 5);
    EXPECT_EQ(p.row, 1);
    mixed.General.fCalc = true;
    // The same target was accepted above, so this refusal comes from the calculated state alone.
    EXPECT_EQ(CheckPasteTarget(mixed, at2, 10, 10, texts, false).message, "Return to the input data.");
    // On an overhead sheet a cable row is not refused beforehand (the paste
    // itself fails).
    model::struct_Task overhead = OverheadTaskWithData();
    EXPECT_EQ(CheckPasteTarget(overhead, {3, 2, 3, 2}, 10, 10, texts, false).message, "");
}

TEST(MainActions, TablesAgreeWithTheIconSetAndTheKeyScheme) {
    ui::ActionList list;
    BuildMainActions(list);
    // Equal sizes show that each row of the table became one action and none was dropped.
    EXPECT_EQ(list.actions().size(), MainActionTable().size());
    for (const auto& row : RibbonTable()) {
        SCOPED_TRACE(row.name);
        // Other kinds of ribbon item stand for no action, so there is nothing to look up.
        if (row.kind != RibbonItemKind::Action) continue;
        const ui::Action* a = list.Find(row.name);
        // Must stop the test on a missing action, because the pointer is used in the next line.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(ui::IconIndexOf(row.icon), a->image_index()) << "the ribbon's icon is the action's";
    }
    for (const char* name : PopZadItems()) {
        // A dash in the menu list is a separator, not the name of an action.
        if (std::string(name) == "-") continue;
        EXPECT_NE(list.Find(name), nullptr) << name;
    }
    // Keys are built from the lower-cased name: aTaskNew becomes form1_atasknew_caption. A hint
    // key is the same without the suffix, and a kind tab appends its index instead.
    EXPECT_EQ(ActionCaptionKey("aTaskNew"), "form1_atasknew_caption");
    EXPECT_EQ(ActionHintKey("aPaste"), "form1_apaste");
    EXPECT_EQ(GroupCaptionKey("AdvToolBar9"), "form1_advtoolbar9_caption");
    EXPECT_EQ(PageCaptionKey(kCatalogPage), "form1_advtoolbarpager12_caption");
    EXPECT_EQ(KindTabCaptionKey(4), "form1_tab_el_tabset_caption_4");
    EXPECT_EQ(list.Find("aUdPoln")->image_index(), 70);
    EXPECT_EQ(list.Find("Action1")->shortcut(), "F1");
}

}  // namespace
}  // namespace korv::mainwindow
