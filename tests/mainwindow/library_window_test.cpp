// The library and sibling-task commands pressed on the real ribbon under X
// with scripted file dialogs: a segment saved to the library (the file
// read back by Python's json module) and read into another column, the
// replace question, a damaged file, and the overhead-line program's task
// import (its records built byte by byte at their offsets).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "mainwindow/core/task_fixtures.h"
#include "model/current_sheet.h"
#include "project/lep_import.h"
#include "project/task_files.h"
#include "project/task_json.h"
#include "support/lep_record_writer.h"
#include "window_fixture.h"

namespace korv::mainwindow {
namespace {

using test::Circuit;
using test::LineSheet;
using test::LineTask;
using test::OverheadRow;
using test::Segment;

// Every test starts with one overhead sheet open: a one-row segment in column 2 (A-B) and a
// two-row segment in column 4 (D-E, E-F). Column 6 is free, so the tests read into it when no
// replace question should come up, and into column 2 when one should.
class LibraryWindowTest : public test::RealMainWindow {
protected:
    void SetUp() override {
        RealMainWindow::SetUp();
        // Both folders lie under the test's own folder. The tests compare the folder a file dialog
        // was given with these settings.
        app::Config().Path_Library = dir / "Library/";
        app::Config().Path_Tasks = dir / "Tasks/";
        // The last three arguments of Segment are type, length and name; the library test reads
        // them back as 0, 2.5 and the name. The slash in the second name is deliberate, as it
        // cannot stand in a file name.
        model::struct_Task t = LineTask(
            model::kTabOverhead,
            LineSheet({Segment(2, {OverheadRow(2, {Circuit("A", "B")})}, 0, 1, "S2"),
                       Segment(4, {OverheadRow(2, {Circuit("D", "E")}), OverheadRow(3, {Circuit("E", "F")})}, 0, 2.5,
                               "ВЛ 110/10")}));
        t.Line_Models[0].title = "Линия";
        Open(t);
    }
    // Looks at the current sheet only. A row without circuits gives an empty string, so a free
    // cell and a circuit with an empty start node look the same.
    std::string Bus1(int col, int row) const {
        const auto r = model::GetCurrentLCRow(task, col, row);
        return r.Line.Circuits.empty() ? "" : r.Line.Circuits[0].Bus1;
    }
    // The whole task as JSON text, so that one comparison covers every sheet and segment at once.
    std::string TaskText() const { return project::TaskToJson(task).dump(); }
    // Refreshes the action states for the new cell before a command is pressed. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    void SelectCell(int col, int row) {
        ASSERT_TRUE(core().grid().SetCurrent(col, row));
        core().UpdateActionStates();
        korv::test::Pump();
    }
    // Runs a short Python script on a file and gives back what it printed.
    std::string Python(const std::string& code, const std::string& file) {
        // Both names are fixed, so each call overwrites the script and output of the one before.
        const std::string script = dir / "read.py", out = dir / "read.txt";
        korv::test::WriteFile(script, code);
        // The file name is quoted because library names contain spaces, and the encoding is set
        // because Cyrillic text goes to a redirected output.
        EXPECT_EQ(std::system(("PYTHONIOENCODING=utf-8 python3 " + script + " '" + file + "' > " + out).c_str()), 0);
        return korv::test::ReadFile(out);
    }
};

TEST_F(LibraryWindowTest, ASegmentSavedToTheLibraryReadsBackIntoAnotherColumn) {
    // The current cell is the segment's second row, yet both rows are expected in the file: the
    // command saves the whole segment, not the selected row.
    SelectCell(4, 3);
    const std::string file = dir / "Library/ВЛ 110_10.llj";
    // Answers are queued before the click, since the dialog asks for them while the command runs.
    dialogs.AnswerPath(file);
    task.General.TaskSaved = true;
    Click("aLibrarySave");
    ASSERT_EQ(dialogs.calls().size(), 1u);
    // Refers to a recorded call, so it is used only before dialogs.Clear() below.
    const auto& save = dialogs.calls()[0];
    EXPECT_EQ(save.kind, ui::ScriptedDialogs::Call::Save);
    EXPECT_EQ(save.file.folder, app::Config().Path_Library);
    EXPECT_EQ(save.file.file_name, "ВЛ 110_10.llj") << "the name without its slash";
    ASSERT_EQ(save.file.filters.size(), 1u);
    EXPECT_EQ(save.file.filters[0].name, "Библиотека линий KORV120 v6");
    EXPECT_EQ(save.file.filters[0].patterns, (std::vector<std::string>{"*.llj"}));
    EXPECT_TRUE(task.General.TaskSaved) << "saving a segment is no edit";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(Python("import json, sys\n"
                     "s = json.load(open(sys.argv[1], encoding='utf-8'))\n"
                     "print(s['General']['name'], s['General']['TypeSegment'], s['General']['length'])\n"
                     "for r in s['Lines']:\n"
                     "    print(r['Row'], r['Line']['Circuits'][0]['Bus1'], r['Line']['Circuits'][0]['Bus2'])\n",
                     file),
              "ВЛ 110/10 0 2.5\n2 D E\n3 E F\n");

    // Read into the free column 6.
    SelectCell(6, 2);
    // Drops the save dialog's record, so that the count below is of the read alone.
    dialogs.Clear();
    dialogs.AnswerPath(file);
    Click("aLibraryRead");
    ASSERT_EQ(dialogs.calls().size(), 1u) << "a free column needs no question";
    EXPECT_EQ(dialogs.calls()[0].kind, ui::ScriptedDialogs::Call::Open);
    EXPECT_EQ(Bus1(6, 2), "D");
    EXPECT_EQ(Bus1(6, 3), "E");
    EXPECT_EQ(Bus1(4, 2), "D") << "the saved segment stays where it was";
    // The flag was still true after the save, so it is the read that cleared it.
    EXPECT_FALSE(task.General.TaskSaved);
    const auto* sheet = model::CurrentLineSheet(task);
    ASSERT_EQ(sheet->Segments.size(), 3u);
    // The segment was saved from column 4; its column now comes from the current cell.
    EXPECT_EQ(sheet->Segments[2].General.Col, 6);
    EXPECT_EQ(sheet->Segments[2].General.name, "ВЛ 110/10");
    korv::test::SaveWindowShot(*window, "main_window_library_read");
}

TEST_F(LibraryWindowTest, AnOccupiedColumnAsksAndNoKeepsTheTask) {
    const std::string file = dir / "Library/seg.llj";
    SelectCell(4, 2);
    dialogs.AnswerPath(file);
    Click("aLibrarySave");
    ASSERT_TRUE(std::filesystem::exists(file));

    SelectCell(2, 2);
    const std::string before = TaskText();
    dialogs.Clear();
    dialogs.AnswerPath(file);
    dialogs.AnswerQuestion(ui::MessageResult::No);
    Click("aLibraryRead");
    // The file is chosen first and the question comes second, so a refusal comes after the open
    // dialog has been answered.
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].kind, ui::ScriptedDialogs::Call::Question);
    EXPECT_EQ(dialogs.calls()[1].text, "Заменить сегмент?");
    EXPECT_EQ(TaskText(), before);

    dialogs.Clear();
    dialogs.AnswerPath(file);
    dialogs.AnswerQuestion(ui::MessageResult::Yes);
    Click("aLibraryRead");
    EXPECT_EQ(Bus1(2, 2), "D") << "Yes replaces the segment";
    // Row 3 of column 2 was empty before, so E here shows that the whole two-row segment came in,
    // not just the selected row.
    EXPECT_EQ(Bus1(2, 3), "E");
}

TEST_F(LibraryWindowTest, AnEnglishWindowAsksInEnglishBeforeReplacing) {
    // The window from SetUp is closed first; the language is switched while none is open, and Open
    // then shows the same task in a new one.
    window.reset();
    korv::test::Pump();
    SetLanguage("English.ini");
    Open(task);
    const std::string file = dir / "Library/seg.llj";
    SelectCell(4, 2);
    dialogs.AnswerPath(file);
    Click("aLibrarySave");
    SelectCell(2, 2);
    const std::string before = TaskText();
    dialogs.Clear();
    dialogs.AnswerPath(file);
    dialogs.AnswerQuestion(ui::MessageResult::No);
    Click("aLibraryRead");
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].kind, ui::ScriptedDialogs::Call::Question);
    EXPECT_EQ(dialogs.calls()[1].text, "Replace the segment?");
    EXPECT_EQ(TaskText(), before);
}

TEST_F(LibraryWindowTest, AFileThatCannotBeReadLeavesTheTaskAndSaysWhy) {
    struct Case {
        const char* name;
        std::string content;
        bool cable_segment;
    };
    // The first file is JSON cut off after a colon. The second is a valid library file of the
    // wrong segment type; its content is empty here because SaveLibrarySegment writes it.
    const Case cases[] = {
        {"broken.llj", "{\"General\": ", false},
        {"cable.lcj", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir / (std::string("Library/") + c.name);
        if (c.cable_segment) {
            // Type 1 here, against 0 for the overhead segments of the open sheet.
            model::struct_varSegment_LC cable = Segment(2, {test::CableRow(2, "K", "L")}, 1, 1, "KL");
            project::SaveLibrarySegment(file, cable);
        } else {
            korv::test::WriteFile(file, c.content);
        }
        // A free column, so no replace question can come between the file and the message.
        SelectCell(6, 2);
        const std::string before = TaskText();
        dialogs.Clear();
        dialogs.AnswerPath(file);
        Click("aLibraryRead");
        ASSERT_EQ(dialogs.Messages().size(), 1u);
        // The type mismatch has a fixed text; for the damaged file only its name is looked for in
        // the message.
        if (c.cable_segment)
            EXPECT_EQ(dialogs.Messages()[0], "Library segment type does not match the study");
        else
            EXPECT_NE(dialogs.Messages()[0].find("broken.llj"), std::string::npos) << dialogs.Messages()[0];
        EXPECT_EQ(TaskText(), before);
    }
}

// The overhead-line program's task file: a segment header record and one
// line record with a circuit at 20, 22 and 24 m (offsets of its record
// table; sizes in mm).
std::string ZolmTask() {
    korv::test::RecordWriter header(project::kZolmRecordSize);
    // The first argument of each call is the byte offset in the record. The integer at offset 0 is
    // 0 in the header and 1 in the line record.
    header.Int(0, 0).Int(4, 1).Text(144, "Span A").Real(175, 12.5);
    korv::test::RecordWriter line(project::kZolmRecordSize);
    line.Int(0, 1).Int(4, 1).Text(8, "P110-2").Text(105, "110 ");
    // Heights of 20000, 22000 and 24000 mm are the 20, 22 and 24 m above.
    line.Int(39, 20000).Int(43, 22000).Int(47, 24000).Int(71, -3000).Int(75, 3000).Int(79, -3000);
    line.Text(144, "AC-240/32").Real(175, 0.118).Real(183, 21.6);
    // A1 is the start node that the import test looks for in cell (2, 2).
    line.Text(600, "A1").Text(606, "B1");
    return header.bytes() + line.bytes();
}

TEST_F(LibraryWindowTest, TheOverheadProgramsTaskImportsAsANewSheet) {
    const std::string file = dir / "Tasks/line.lep";
    korv::test::WriteFile(file, ZolmTask());
    SelectCell(2, 2);
    task.General.TaskSaved = true;
    ASSERT_TRUE(core().action("aZOLMWLoad").visible());
    dialogs.AnswerPath(file);
    core().action("aZOLMWLoad").Execute();
    korv::test::Pump();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].file.folder, app::Config().Path_Tasks);
    ASSERT_EQ(dialogs.calls()[0].file.filters.size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].file.filters[0].name, "Задачи ZOLMW+");
    // The streamed message is evaluated only when the check fails, that is when the list has a
    // first element.
    EXPECT_TRUE(dialogs.Messages().empty()) << dialogs.Messages()[0];
    ASSERT_EQ(task.Line_Models.size(), 2u);
    EXPECT_EQ(task.Line_Models[1].title, "line") << "named after the file";
    EXPECT_EQ(task.General.Tab_SheetVL, 1) << "and shown";
    // Read from the current sheet: the first sheet has A in this cell, so A1 also proves that the
    // new one is shown.
    EXPECT_EQ(Bus1(2, 2), "A1");
    EXPECT_FALSE(task.General.TaskSaved);
    EXPECT_EQ(window->sheet_tabs().get_n_pages(), 2);
    korv::test::SaveWindowShot(*window, "main_window_zolm_import");

    // A file that is no whole number of records: the number, and the task
    // as it was.
    const std::string bad = dir / "Tasks/bad.lep";
    korv::test::WriteFile(bad, std::string(731, '\x01'));
    // Taken after the good import, so the refused file must leave the imported sheet in place and
    // add no third.
    const std::string before = TaskText();
    dialogs.Clear();
    dialogs.AnswerPath(bad);
    core().action("aZOLMWLoad").Execute();
    korv::test::Pump();
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Legacy import error 2"});
    EXPECT_EQ(TaskText(), before);
}

}  // namespace
}  // namespace korv::mainwindow
