// Which form a cell opens, storing what the form gives back, the commands
// that change the sheet's structure with their questions, and copy and
// paste.

#include <gtest/gtest.h>

#include <functional>

#include "mainwindow/core/command_fixture.h"
#include "model/current_sheet.h"
#include "model/sheet_store.h"

namespace korv::mainwindow::test {
namespace {

using ui::MessageResult;

// Segment 2 with rows 2 and 3, segment 3 with row 2.
model::struct_Task TwoSegments(int kind = model::kTabOverhead) {
    // One value picks both the row builder and the segment's type, so rows and segment always
    // agree: 1 for a cable sheet, 0 for any other kind.
    const int type = kind == model::kTabCable ? 1 : 0;
    auto row = [&](int r, const std::string& a, const std::string& b) {
        return type == 1 ? CableRow(r, a, b) : OverheadRow(r, {Circuit(a, b)});
    };
    return LineTask(kind, LineSheet({Segment(2, {row(2, "A", "B"), row(3, "C", "D")}, type),
                                     Segment(3, {row(2, "B", "E")}, type)}));
}

// A mixed sheet: an overhead segment at 2, a cable segment at 3.
model::struct_Task MixedTask() {
    return LineTask(model::kTabOverheadCable, LineSheet({Segment(2, {OverheadRow(2, {Circuit("A", "B")})}, 0),
                                                        Segment(3, {CableRow(2, "B", "C")}, 1)}));
}

// One reactor segment in column 2 with its rows numbered from 2, so ReacTask(1) holds just "R1" at
// row 2.
model::struct_Task ReacTask(int rows) {
    model::struct_Task t = NewTask();
    t.General.Tab_El = model::kTabReac;
    model::struct_varSegment_Reac seg{};
    seg.General.Col = 2;
    for (int r = 0; r < rows; ++r) {
        model::struct_varReac row{};
        row.Row = 2 + r;
        row.Name = "R" + std::to_string(r + 1);
        seg.Lines.push_back(row);
    }
    t.Reac_Models[0].Segments = {seg};
    return t;
}

// Rows of the current line sheet as "col:row" in sheet order.
std::string Cells(const model::struct_Task& t) {
    // TwoSegments gives "2:2 2:3 3:2". The text is empty when the task has no current line sheet
    // as well as when the sheet has no rows.
    std::string out;
    const model::struct_sheetLC* sheet = model::CurrentLineSheet(t);
    if (!sheet) return out;
    for (const auto& s : sheet->Segments)
        for (const auto& r : s.Lines) out += (out.empty() ? "" : " ") + std::to_string(s.General.Col) + ":" + std::to_string(r.Row);
    return out;
}

// The base fixture empties the copy buffers before and after each test, but Create leaves them
// alone. A test can therefore copy from one task, create another and paste there.
class CellCommandsTest : public CommandTest {};

TEST_F(CellCommandsTest, TheCellDecidesTheForm) {
    struct Case {
        const char* name;
        model::struct_Task task;
        int col, row;
        // The target can differ from the cell asked for: on a transformer sheet column 4, row 3
        // leads to column 2, row 3, because the transformers sit in column 2.
        CellEditTarget expected;
        const char* form_name;
    };
    model::struct_Task calculated = TwoSegments();
    // The results are what make this task count as calculated. Its cell 2,2 holds an overhead row
    // that would otherwise open a form.
    AddResults(calculated, 2, 1);
    const Case cases[] = {
        {"a calculated task opens nothing", calculated, 2, 2, {CellForm::None, 2, 2}, ""},
        {"a fixed column", TwoSegments(), 1, 2, {CellForm::None, 1, 2}, ""},
        {"a negative row", TwoSegments(), 2, -1, {CellForm::None, 2, -1}, ""},
        {"header row of a transformer sheet", TATTask(1), 2, 1, {CellForm::RefreshOnly, 2, 1}, ""},
        {"top row of a reactor sheet", ReacTask(1), 3, 0, {CellForm::RefreshOnly, 3, 0}, ""},
        {"segment header of an overhead sheet", TwoSegments(), 3, 1, {CellForm::SegmentHeader, 3, 1}, "TFDataLC_Head"},
        {"top row of a mixed sheet", MixedTask(), 5, 0, {CellForm::SegmentHeader, 5, 0}, "TFDataLC_Head"},
        {"overhead row", TwoSegments(), 2, 3, {CellForm::OverheadRow, 2, 3}, "TFData_VL"},
        {"cable row", TwoSegments(model::kTabCable), 3, 7, {CellForm::CableRow, 3, 7}, "TFDataKL_New"},
        {"mixed sheet, cable segment", MixedTask(), 3, 2, {CellForm::CableRow, 3, 2}, "TFDataKL_New"},
        {"mixed sheet, overhead segment", MixedTask(), 2, 2, {CellForm::OverheadRow, 2, 2}, "TFData_VL"},
        {"mixed sheet, a column without a segment", MixedTask(), 4, 2, {CellForm::OverheadRow, 4, 2}, "TFData_VL"},
        {"transformer row, any column", TATTask(2), 4, 3, {CellForm::TATRow, 2, 3}, "TFDataTAT"},
        {"reactor row", ReacTask(1), 2, 2, {CellForm::ReacRow, 2, 2}, "TFDataReac"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The decision is checked first as a plain function of task and cell, then once more
        // through the window, which has to act on the same target.
        EXPECT_EQ(CellFormFor(c.task, c.col, c.row), c.expected);
        EXPECT_STREQ(CellFormName(c.expected.form), c.form_name);

        // The window opens exactly that form and refreshes unless nothing
        // happens at all.
        Create(c.task);
        services.opened.clear();
        // Read after Create, so that refreshes made while the window is set up do not count.
        const int refreshes = services.refreshed;
        window.EditCurrentCell(c.col, c.row);
        if (*c.form_name) {
            ASSERT_EQ(services.opened.size(), 1u);
            EXPECT_EQ(services.opened[0].form, c.form_name);
            // Only the column is compared, since the segment header form is opened without a row
            // and is recorded with -1.
            EXPECT_EQ(services.opened[0].col, c.expected.col);
        } else {
            EXPECT_TRUE(services.opened.empty());
        }
        // RefreshOnly lands on the 1 side too: no form opens, yet the window refreshes once. Only
        // None leaves the count unchanged.
        EXPECT_EQ(services.refreshed - refreshes, c.expected.form == CellForm::None ? 0 : 1);
    }
}

TEST_F(CellCommandsTest, DoubleClickEnterAndTheCellActionReachTheSameForms) {
    Create(MixedTask());
    // The grid needs a view large enough to show column 4, as the click below is given in pixels.
    window.grid().SetViewSize(1600, 900);
    ui::GridMouseEvent dbl;
    dbl.kind = ui::GridMouseKind::DoubleClick;
    dbl.button = ui::GridMouseButton::Left;
    const ui::PixelRect r = window.grid().CellRect(4, 2);  // no segment there yet
    // Five pixels in from the corner keeps the click inside the cell and away from its edge.
    dbl.x = r.x + 5;
    dbl.y = r.y + 5;
    window.grid().HandleMouse(dbl);
    // The double click has edited the cell under the pointer, 4,2. Enter and the action go by the
    // current cell, so it is moved to the cable segment and both should report 3,2.
    window.grid().SetCurrent(3, 2);
    EXPECT_TRUE(window.FormKeyDown(MainKey::Enter, false, true));
    window.action("aCellEdit").Execute();
    EXPECT_EQ(services.opened, (std::vector<FormServices::Opened>{
                                   {"TFData_VL", 4, 2}, {"TFDataKL_New", 3, 2}, {"TFDataKL_New", 3, 2}}));

    // On a transformer sheet the action edits column 2 whatever column is
    // current.
    Create(TATTask(2));
    services.opened.clear();
    window.grid().SetCurrent(2, 3);
    window.action("aCellEdit").Execute();
    EXPECT_EQ(services.opened, (std::vector<FormServices::Opened>{{"TFDataTAT", 2, 3}}));
}

TEST_F(CellCommandsTest, WhatAFormGivesBackIsStoredAndCancelChangesNothing) {
    Create(TwoSegments());
    const std::string before = TaskText(task);
    // None of the prepared results is set yet, so the form returns nullopt, which stands for a
    // cancelled form.
    window.EditCurrentCell(2, 2);  // the form was cancelled
    // Comparing inside EXPECT_TRUE keeps two whole JSON texts out of the output when the check
    // fails.
    EXPECT_TRUE(TaskText(task) == before);
    EXPECT_TRUE(task.General.TaskSaved);

    model::struct_varLC edited = OverheadRow(2, {Circuit("X", "Y")});
    services.overhead_result = edited;
    window.EditCurrentCell(2, 2);
    EXPECT_EQ(model::GetCurrentLCRow(task, 2, 2).Line.Circuits.at(0).Bus1, "X");
    EXPECT_EQ(model::GetCurrentLCRow(task, 2, 3).Line.Circuits.at(0).Bus1, "C") << "the other row stays";
    EXPECT_FALSE(task.General.TaskSaved);

    // A new row in a column without a segment makes the segment.
    services.overhead_result = OverheadRow(4, {Circuit("P", "Q")});
    // Column 5 is beyond the last segment. Storing the row adds a segment there holding only row
    // 4, and column 4 stays without one.
    window.EditCurrentCell(5, 4);
    EXPECT_EQ(Cells(task), "2:2 2:3 3:2 5:4");

    // The record starts as a copy of the stored segment, so fields the test does not touch go back
    // unchanged.
    model::struct_varSegment_LC header = model::GetCurrentLCSegment(task, 3);
    header.General.name = "Renamed";
    header.General.length = 7.5;
    services.header_result = header;
    window.EditCurrentCell(3, 1);
    EXPECT_EQ(model::GetCurrentLCSegment(task, 3).General.name, "Renamed");
    // The header form returns a whole segment record, rows included. One row afterwards means that
    // storing it neither dropped nor doubled them.
    EXPECT_EQ(model::GetCurrentLCSegment(task, 3).Lines.size(), 1u);

    Create(TATTask(2));
    model::struct_varTAT tat = model::GetCurrentTATRow(task, 2, 3);
    tat.Name = "T-new";
    services.tat_result = tat;
    // Transformers start at row 2, so row 3 is the second one; the first, T1, must keep its name.
    window.grid().SetCurrent(2, 3);
    window.action("aCellEdit").Execute();
    EXPECT_EQ(model::GetCurrentTATRow(task, 2, 3).Name, "T-new");
    EXPECT_EQ(model::GetCurrentTATRow(task, 2, 2).Name, "T1");
    EXPECT_FALSE(task.General.TaskSaved);

    Create(ReacTask(1));
    model::struct_varReac reac = model::GetCurrentReacRow(task, 2, 2);
    reac.Name = "R-new";
    services.reac_result = reac;
    window.EditCurrentCell(2, 2);
    EXPECT_EQ(model::GetCurrentReacRow(task, 2, 2).Name, "R-new");
}

// All cases start from "2:2 2:3 3:2". Inserting a column left of 3 or right of 2 moves segment 3
// to column 4. Inserting a row above 3 or below 2 moves row 3 to row 4. Deleting column 2 moves
// segment 3 into its place. Deleting row 2 takes it from both segments and the old row 3 moves up,
// which leaves "2:2". Deleting the single cell 2,3 shifts nothing.
TEST_F(CellCommandsTest, StructureCommandsAskWhereTheyDeleteAndNoChangesNothing) {
    struct Case {
        const char* action;
        int col, row;
        const char* question;  // "" for none
        const char* cells_after;
    };
    const Case cases[] = {
        {"aColInsertLeft", 3, 2, "", "2:2 2:3 4:2"},
        {"aColInsertRight", 2, 2, "", "2:2 2:3 4:2"},
        {"aRowInsertUp", 2, 3, "", "2:2 2:4 3:2"},
        {"aRowInsertDown", 2, 2, "", "2:2 2:4 3:2"},
        {"aColDelete", 2, 2, "Удалить сегмент?", "2:2"},
        {"aRowDelete", 3, 2, "Удалить строку?", "2:2"},
        {"aCellDelete", 2, 3, "Удалить выбранные ячейки?", "2:2 3:2"},
    };
    for (const auto& c : cases) {
        for (MessageResult answer : {MessageResult::No, MessageResult::Yes}) {
            // Commands without a question have nothing to refuse, so they run only once.
            if (!*c.question && answer == MessageResult::No) continue;
            SCOPED_TRACE(std::string(c.action) + (answer == MessageResult::Yes ? " Yes" : " No"));
            // A fresh task for every answer, since the Yes round changes the structure the next
            // round starts from.
            Create(TwoSegments());
            const std::string before = TaskText(task);
            window.grid().SetCurrent(c.col, c.row);
            dialogs.Clear();
            if (*c.question) dialogs.AnswerQuestion(answer);
            const int refreshes = services.refreshed;
            window.action(c.action).Execute();
            // This holds for No as well, so a refresh is no sign that the task has changed.
            EXPECT_GT(services.refreshed, refreshes) << "the guard refreshes in every case";
            if (*c.question) {
                ASSERT_EQ(dialogs.calls().size(), 1u);
                EXPECT_EQ(dialogs.calls()[0].text, c.question);
                EXPECT_EQ(dialogs.calls()[0].buttons, ui::MessageButtons::YesNo);
            } else {
                EXPECT_TRUE(dialogs.calls().empty());
            }
            if (answer == MessageResult::No) {
                // The compared text includes the saved mark, so a refused command must not set the
                // task to unsaved either.
                EXPECT_TRUE(TaskText(task) == before);
                continue;
            }
            EXPECT_EQ(Cells(task), c.cells_after);
            EXPECT_FALSE(task.General.TaskSaved);
        }
    }
}

TEST_F(CellCommandsTest, CellDeleteOnATransformerSheetTakesColumnTwoOnly) {
    Create(TATTask(3));
    // The rectangle is left, top, right, bottom, then the current cell: columns 3 to 4, rows 3 to
    // 4. No transformer is stored in those columns, so the delete applies the selected rows to
    // column 2. Of rows 2 to 4 only row 2, T1, is left.
    window.grid().SetSelection({3, 3, 4, 4}, {3, 3});
    dialogs.AnswerQuestion(MessageResult::Yes);
    window.action("aCellDelete").Execute();
    const auto& rows = task.TAT_Models[0].Segments.at(0).Lines;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Name, "T1");
}

TEST_F(CellCommandsTest, SheetCommands) {
    Create(TwoSegments());
    window.action("aSheetAdd").Execute();
    ASSERT_EQ(task.Line_Models.size(), 2u);
    EXPECT_EQ(task.Line_Models[1].title, "Лист 2");
    // The sheet index counts from 0, so 1 is the new second sheet: adding a sheet also selects it.
    EXPECT_EQ(task.General.Tab_SheetVL, 1);
    EXPECT_EQ(window.sheet_tabs(), (std::vector<std::string>{"Лист 1", "Лист 2"}));
    EXPECT_FALSE(task.General.TaskSaved);

    // Rename: the box shows the tab's text; blanks give the default name.
    struct Rename {
        // An empty optional is a cancelled box, while a string of blanks is a confirmed one. The
        // cases run on the same sheet and build on each other: the cancelled one expects the title
        // that the first has just set.
        std::optional<std::string> answer;
        const char* title;
    } renames[] = {{"Участок Север", "Участок Север"}, {std::nullopt, "Участок Север"}, {"   ", "Лист"}};
    for (const auto& r : renames) {
        SCOPED_TRACE(r.answer.value_or("cancelled"));
        // Read before the action runs, because a successful rename changes the tab's text.
        const std::string shown = window.sheet_tabs()[1];
        dialogs.Clear();
        dialogs.AnswerInput(r.answer);
        window.action("aSheetRename").Execute();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].kind, ui::ScriptedDialogs::Call::Input);
        EXPECT_EQ(dialogs.calls()[0].caption, "Лист");
        EXPECT_EQ(dialogs.calls()[0].text, "Название");
        EXPECT_EQ(dialogs.calls()[0].value, shown);
        EXPECT_EQ(task.Line_Models[1].title, r.title);
    }

    // The copy is made from the first sheet but goes to the end, at index 2, and becomes the
    // current one, so the delete below applies to it.
    window.SelectSheet(0);
    window.action("aSheetCopy").Execute();
    ASSERT_EQ(task.Line_Models.size(), 3u);
    EXPECT_EQ(task.Line_Models[2].title, "Лист 1...");
    EXPECT_EQ(task.Line_Models[2].Segments.size(), 2u);
    EXPECT_EQ(task.General.Tab_SheetVL, 2);

    dialogs.Clear();
    dialogs.AnswerQuestion(MessageResult::No);
    window.action("aSheetDelete").Execute();
    EXPECT_EQ(task.Line_Models.size(), 3u);
    dialogs.AnswerQuestion(MessageResult::Yes);
    window.action("aSheetDelete").Execute();
    EXPECT_EQ(task.Line_Models.size(), 2u);
    // The dialogs were not cleared between the two answers, so this is the question that was
    // answered No.
    EXPECT_EQ(dialogs.calls()[0].text, "Удалить лист?");
}

TEST_F(CellCommandsTest, CopyKeepsTheSavedMarkAndPasteAsksBeforeReplacingData) {
    Create(TwoSegments());
    // One column and two rows, 2 and 3, which makes the two cells expected in the buffer.
    window.grid().SetSelection({2, 2, 2, 3}, {2, 2});
    window.action("aCopy").Execute();
    EXPECT_TRUE(task.General.TaskSaved) << "copying is no edit";
    EXPECT_EQ(model::LineCopyBuffer().Cells.size(), 2u);
    EXPECT_TRUE(dialogs.calls().empty());

    // Onto empty cells: no question.
    window.grid().SetCurrent(4, 5);
    ASSERT_TRUE(window.action("aPaste").enabled()) << window.action("aPaste").hint();
    window.action("aPaste").Execute();
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(Cells(task), "2:2 2:3 3:2 4:5 4:6");
    EXPECT_FALSE(task.General.TaskSaved);
    EXPECT_EQ(window.grid().current(), (ui::GridCoord{4, 5}));

    // Onto data: the question; No and Cancel change nothing and refresh
    // nothing, Yes pastes.
    for (MessageResult answer : {MessageResult::Cancel, MessageResult::No}) {
        // The first paste has cleared the mark. With it set again, a refused paste that marked the
        // task as changed would show up in the text comparison.
        task.General.TaskSaved = true;
        window.grid().SetCurrent(3, 2);
        const std::string before = TaskText(task);
        const int refreshes = services.refreshed;
        dialogs.Clear();
        dialogs.AnswerQuestion(answer);
        window.action("aPaste").Execute();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, "Delete data? Click Yes to delete.");
        EXPECT_EQ(dialogs.calls()[0].buttons, ui::MessageButtons::YesNoCancel);
        EXPECT_TRUE(TaskText(task) == before);
        // Unlike the delete commands, a refused paste does not refresh the window.
        EXPECT_EQ(services.refreshed, refreshes);
    }
    dialogs.AnswerQuestion(MessageResult::Yes);
    window.action("aPaste").Execute();
    // Still at 3,2, the two-row block replaces row 2 and adds row 3 to that segment.
    EXPECT_EQ(Cells(task), "2:2 2:3 3:2 3:3 4:5 4:6");
    EXPECT_EQ(model::GetCurrentLCRow(task, 3, 2).Line.Circuits.at(0).Bus1, "A") << "the copied row replaced it";
    EXPECT_FALSE(task.General.TaskSaved);
}

TEST_F(CellCommandsTest, AnOverheadBlockIsRefusedOverACableColumnOfAMixedSheet) {
    Create(MixedTask());
    window.grid().SetCurrent(2, 2);
    window.action("aCopy").Execute();

    window.grid().SetCurrent(3, 2);  // the cable segment
    window.UpdateActionStates();
    EXPECT_FALSE(window.action("aPaste").enabled());
    EXPECT_EQ(window.action("aPaste").hint(), "The copied line type differs from the destination column type.");
    EXPECT_EQ(window.CheckPasteTarget().message, window.action("aPaste").hint());
    const std::string before = TaskText(task);
    // Calling the handler directly goes past the disabled action, so this checks that the handler
    // refuses by itself.
    window.aPasteExecute();
    EXPECT_TRUE(TaskText(task) == before);
    EXPECT_TRUE(dialogs.calls().empty()) << "a refusal is the hint, never a message";

    window.grid().SetCurrent(5, 2);  // an empty column
    EXPECT_TRUE(window.action("aPaste").enabled());
    window.action("aPaste").Execute();
    // The segment created by the paste takes its type from the copied rows, here 0 for overhead.
    EXPECT_EQ(model::GetCurrentLCSegment(task, 5).General.TypeSegment, 0);
    EXPECT_EQ(Cells(task), "2:2 3:2 5:2");
}

TEST_F(CellCommandsTest, AFailedPasteShowsWhyAndKeepsTheContent) {
    texts.builtin["TEXT.main.paste_sheet_kind"] = "Overhead-line rows only.";
    // Cable rows copied from a cable sheet, pasted onto an overhead sheet.
    Create(TwoSegments(model::kTabCable));
    window.grid().SetCurrent(2, 2);
    window.action("aCopy").Execute();
    model::struct_Task overhead = TwoSegments();
    // The cable rows are still in the copy buffer after the task is replaced, which is what makes
    // this paste possible.
    Create(overhead);
    window.grid().SetCurrent(5, 2);
    // The kind conflict is not caught by the check that sets the action's state, as it was for the
    // mixed sheet; it comes up only during the paste, and so reaches the user as a message.
    EXPECT_TRUE(window.action("aPaste").enabled()) << "not refused beforehand";
    const std::string before = TaskText(task);
    window.action("aPaste").Execute();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].substr(0, 25), "Could not paste the data.");
    // The fixed first sentence is followed by the reason on its own line, taken from the text set
    // at the top of the test.
    EXPECT_EQ(dialogs.Messages()[0], "Could not paste the data.\nOverhead-line rows only.");
    EXPECT_EQ(Cells(task), "2:2 2:3 3:2");
    // Only the saved mark went, as the model's own paste clears it.
    task.General.TaskSaved = true;
    EXPECT_TRUE(TaskText(task) == before);
}

TEST_F(CellCommandsTest, SegmentModellingOpensOnlyForCableSegments) {
    Create(TwoSegments(model::kTabCable));
    window.grid().SetCurrent(3, 2);
    model::struct_varSegment_LC modelled = model::GetCurrentLCSegment(task, 3);
    // Only the length is changed, so finding 42 afterwards shows that the returned record was
    // stored.
    modelled.General.length = 42;
    services.modelling_result = modelled;
    window.action("aColEdit").Execute();
    // Modelling belongs to a whole segment, so it is opened with a column only and the record
    // holds -1 for the row.
    EXPECT_EQ(services.opened, (std::vector<FormServices::Opened>{{"TFSegmentModeling", 3, -1}}));
    EXPECT_EQ(model::GetCurrentLCSegment(task, 3).General.length, 42);
    EXPECT_FALSE(task.General.TaskSaved);

    // The overhead segment of a mixed sheet has no modelling.
    Create(MixedTask());
    services.opened.clear();
    window.grid().SetCurrent(2, 2);
    window.action("aColEdit").Execute();
    // The action and its handler are both tried, so the refusal does not depend on the action
    // being disabled.
    window.aColEditExecute();
    EXPECT_TRUE(services.opened.empty());
    window.grid().SetCurrent(3, 2);
    window.action("aColEdit").Execute();
    EXPECT_EQ(services.opened.size(), 1u);
}

}  // namespace
}  // namespace korv::mainwindow::test
