// New, open and save of the window's task with scripted dialogs in a
// temporary tasks folder. Saved files are read back with the JSON library
// alone, not with the program's task reader.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "settings/paths.h"
#include "base/errors.h"
#include "base/files.h"
#include "mainwindow/core/command_fixture.h"
#include "project/legacy_fixture.h"
#include "project/task_files.h"

namespace korv::mainwindow::test {
namespace {

using korv::test::ReadFile;
using korv::test::WriteFile;
using ui::MessageResult;

// One overhead segment of one row, as the legacy format stores it.
const char* kStudyRows = R"SQL(
INSERT INTO Line_Sheet (Tag, Caption, RowCount, ColCount, CAPE) VALUES (1, 'S', 20, 20, 0);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, L, Trab) VALUES (1, 1, 0, 1, 2, 'Span', 5, 20);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Dg, POT_Step, Tower_U, HLimit) VALUES (2, 1, 0, 2, 2, 100, 1, 110, 6);
)SQL";

std::string MakeStudy(const std::string& path) {
    korv::test::MakeStudy(path, korv::test::StudySchemaSQL() + kStudyRows + "PRAGMA user_version = 6;");
    return path;
}

// Builds a task with one overhead segment "Span" at column 2. LineTask starts from a new task,
// which counts as saved, so the mark has to be cleared after the build; without that the save
// question would not appear.
model::struct_Task EditedTask() {
    model::struct_Task t = LineTask(model::kTabOverhead,
                                    LineSheet({Segment(2, {OverheadRow(2, {Circuit("A", "B")})}, 0, 5, "Span")}));
    t.General.TaskSaved = false;
    return t;
}

// A file cut short or holding other text makes parse throw, so the calling test fails here and not
// at some later field.
nlohmann::json ReadJson(const std::string& path) { return nlohmann::json::parse(ReadFile(path)); }

class TaskFileCommandsTest : public CommandTest {};

// Runs the close query once per row with its answers scripted beforehand, then compares the return
// value, the saved mark, the dialogs shown and the file on disk. Together these show that closing
// goes on only if the user gave up the changes or they really reached the disk.
TEST_F(TaskFileCommandsTest, SaveQuestionDecidesWhetherClosingGoesOn) {
    // None scripts no path at all, Cancelled scripts an empty one, and the two accepted kinds
    // script a real path, the failing one in a folder that does not exist.
    enum class Dialog { None, Cancelled, Accepted, AcceptedFailing };
    struct Case {
        const char* name;
        bool saved;
        std::optional<MessageResult> answer;  // nullopt: the box is closed
        bool has_name;                        // the task has a file name already
        bool name_writable;
        Dialog dialog;
        bool go_on;
        bool saved_after;
        // One letter per dialog: Q a question, S the save dialog, M a message. "QSM" is a Yes to
        // the question, a file chosen in the save dialog, a failed write and its message.
        const char* kinds;  // the dialogs shown, in order
    };
    const Case cases[] = {
        {"a saved task asks nothing", true, std::nullopt, false, true, Dialog::None, true, true, ""},
        {"No goes on and saves nothing", false, MessageResult::No, false, true, Dialog::None, true, false, "Q"},
        {"Cancel stops", false, MessageResult::Cancel, true, true, Dialog::None, false, false, "Q"},
        {"closing the box is Cancel", false, std::nullopt, true, true, Dialog::None, false, false, "Q"},
        {"Yes saves under the task's own name", false, MessageResult::Yes, true, true, Dialog::None, true, true,
         "Q"},
        {"Yes for a task with a name whose write fails", false, MessageResult::Yes, true, false, Dialog::None, false,
         false, "QM"},
        {"Yes without a name, dialog cancelled", false, MessageResult::Yes, false, true, Dialog::Cancelled, false,
         false, "QS"},
        {"Yes without a name, dialog accepted", false, MessageResult::Yes, false, true, Dialog::Accepted, true, true,
         "QS"},
        {"Yes without a name, the chosen file cannot be written", false, MessageResult::Yes, false, true,
         Dialog::AcceptedFailing, false, false, "QSM"},
    };
    // One window serves the whole table. It works on the fixture's own task object, so assigning
    // to that object in the loop changes what the window sees.
    Create(EditedTask());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each row keeps a file written by an earlier row from satisfying the
        // existence check below.
        korv::test::TempDir dir;
        task = EditedTask();
        // Has to follow the assignment above, which brings in a cleared mark.
        task.General.TaskSaved = c.saved;
        // The folder "gone" is never created, so a write there fails without any change to
        // permissions.
        const std::string own = c.name_writable ? dir / "own.pdj" : dir / "gone/own.pdj";
        window.SetTaskFileName(c.has_name ? own : "");
        // Drops the calls recorded by the previous row; otherwise Kinds and calls()[0] would still
        // describe that row.
        dialogs.Clear();
        // A row without an answer leaves the question unscripted, which acts as closing the box.
        // For the saved task the empty list of kinds shows that the question never came up.
        if (c.answer) dialogs.AnswerQuestion(*c.answer);
        const std::string chosen = c.dialog == Dialog::AcceptedFailing ? dir / "gone/chosen.pdj" : dir / "chosen.pdj";
        if (c.dialog == Dialog::Cancelled) dialogs.AnswerPath(std::nullopt);
        if (c.dialog == Dialog::Accepted || c.dialog == Dialog::AcceptedFailing) dialogs.AnswerPath(chosen);

        EXPECT_EQ(window.FormCloseQuery(), c.go_on);
        EXPECT_EQ(task.General.TaskSaved, c.saved_after);
        EXPECT_EQ(dialogs.Kinds(), c.kinds);
        // A leftover answer means that a dialog the row counts on was never opened.
        EXPECT_EQ(dialogs.unused_answers(), 0u);
        // The saved task records no call, so the first call may be read only in rows that expect a
        // question. In those rows the question comes before the other dialogs.
        if (std::string(c.kinds).find('Q') != std::string::npos) {
            EXPECT_EQ(dialogs.calls()[0].text, "Save changes?");
            EXPECT_EQ(dialogs.calls()[0].buttons, ui::MessageButtons::YesNoCancel);
        }
        // Picks the path a save would use: the chosen one if a path dialog was scripted, else the
        // task's own. For the No row, which has no name, it is simply a path that must stay
        // absent.
        const std::string written = c.dialog == Dialog::None ? own : chosen;
        // A file may appear only if an unsaved task became saved. The first row is saved before
        // and after, so true && !true gives false and nothing may be written.
        EXPECT_EQ(base::FileExists(written), c.saved_after && !c.saved);
        if (std::string(c.kinds).back() == 'M') {
            // The message names the file and why it failed.
            EXPECT_NE(Messages().at(0).find(written), std::string::npos) << Messages().at(0);
            EXPECT_EQ(window.task_file_name(), c.has_name ? own : "") << "a failed save changes no name";
        }
    }
}

TEST_F(TaskFileCommandsTest, NewOpenAndExitStopWhenTheQuestionIsCancelled) {
    Create(EditedTask());
    // The whole task as text, so a change in a field that no single check names is still noticed.
    // Comparing inside EXPECT_TRUE keeps two long texts out of a failure report.
    const std::string before = TaskText(task);
    // The hook runs the close query itself and expects a refusal, so Cancel is also tested on the
    // way through the exit action.
    services.on_close = [&] { EXPECT_FALSE(window.FormCloseQuery()); };
    dialogs.AnswerQuestion(MessageResult::Cancel);
    window.action("aTaskNew").Execute();
    dialogs.AnswerQuestion(MessageResult::Cancel);
    window.action("aTaskOpen").Execute();
    dialogs.AnswerQuestion(MessageResult::Cancel);
    window.action("AExit").Execute();
    EXPECT_EQ(dialogs.Kinds(), "QQQ") << "no open dialog after Cancel";
    EXPECT_TRUE(TaskText(task) == before);

    // No: New goes on and resets the task.
    dialogs.AnswerQuestion(MessageResult::No);
    window.action("aTaskNew").Execute();
    EXPECT_TRUE(task.General.TaskSaved);
    EXPECT_EQ(task.General.DefaultSheetName, "Sheet New");
    EXPECT_EQ(task.Line_Models.size(), 1u);
    EXPECT_TRUE(task.Line_Models[0].Segments.empty());
    EXPECT_EQ(window.task_file_name(), "");
    EXPECT_EQ(window.status_text(), "");
    // A new task asks nothing until it is edited.
    dialogs.Clear();
    // No answer is scripted here, so a question raised by New or by closing would show up as a Q
    // in the kinds.
    window.action("aTaskNew").Execute();
    EXPECT_TRUE(window.FormCloseQuery());
    EXPECT_EQ(dialogs.Kinds(), "");
}

// The program's own overwrite question is needed only if completing the extension leads to another
// name than the one typed. A row types a name, saves, and checks which file was written and
// whether that question followed the dialog.
TEST_F(TaskFileCommandsTest, SaveAsGivesTheTaskExtensionAndAsksBeforeReplacing) {
    struct Case {
        const char* name;
        const char* typed;     // what the dialog returns
        const char* written;   // the file that is written
        bool exists;           // the written file is there before
        // Without a value no second dialog is expected, and the kinds must be just "S".
        std::optional<MessageResult> answer;  // to the overwrite question
        bool saved;
    };
    // In the row that types "x.okr", the extension is one of the program's and gives way to .pdj.
    // The result "x.pdj" exists and is not the typed name, so the question comes, and Yes replaces
    // the file. "x.txt" keeps its ending and becomes "x.txt.pdj".
    const Case cases[] = {
        {"another extension of the program's becomes .pdj", "x.json", "x.pdj", false, std::nullopt, true},
        {"no extension gets .pdj", "plain", "plain.pdj", false, std::nullopt, true},
        // A dot that starts no extension of the program's is part of the
        // name: feeders "ф.1" and "ф.2" stay two files.
        {"a dot in the name is kept", "КЛ-10 ф.1", "КЛ-10 ф.1.pdj", false, std::nullopt, true},
        {"a dot and more words are kept", "КЛ-10 ф.1 и реактор", "КЛ-10 ф.1 и реактор.pdj", false, std::nullopt,
         true},
        {"an unknown extension is kept as part of the name", "x.txt", "x.txt.pdj", false, std::nullopt, true},
        {"the .pdj exists: No keeps it", "x.xlsx", "x.pdj", true, MessageResult::No, false},
        {"the .pdj exists: Yes replaces it", "x.okr", "x.pdj", true, MessageResult::Yes, true},
        {"a task extension in capitals is kept", "Y.PDJ", "Y.PDJ", false, std::nullopt, true},
        // The dialog asked about this very name itself.
        {"an existing .pdj typed as such", "z.pdj", "z.pdj", true, std::nullopt, true},
    };
    Create(EditedTask());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        korv::test::TempDir dir;
        task = EditedTask();
        // The loop keeps one window, so the name left by the previous save has to be removed
        // first.
        window.SetTaskFileName("");
        if (c.exists) WriteFile(dir / c.written, "old content");
        dialogs.Clear();
        dialogs.AnswerPath(dir / c.typed);
        if (c.answer) dialogs.AnswerQuestion(*c.answer);

        EXPECT_EQ(window.SaveWindowTask(true), c.saved);
        EXPECT_EQ(dialogs.unused_answers(), 0u);
        EXPECT_EQ(dialogs.Kinds(), c.answer ? "SQ" : "S");
        if (c.answer) {
            EXPECT_EQ(dialogs.calls()[1].text, "The file already exists. Overwrite it?\n" + (dir / c.written));
        }
        // Applies only where the two names differ; for "z.pdj" or "Y.PDJ" the file under the typed
        // name is the one that should be written.
        EXPECT_FALSE(std::string(c.typed) != c.written && base::FileExists(dir / c.typed))
            << "nothing is written under the typed name";
        // After No the file still holds plain text, which ReadJson could not parse, so the row
        // ends here once the old content, the unsaved mark and the empty name are confirmed.
        if (!c.saved) {
            EXPECT_EQ(ReadFile(dir / c.written), "old content");
            EXPECT_FALSE(task.General.TaskSaved);
            EXPECT_EQ(window.task_file_name(), "");
            continue;
        }
        // The file holds the saved mark and its own full path.
        const nlohmann::json j = ReadJson(dir / c.written);
        // The task was unsaved when the save began, so true in the file shows that the mark goes
        // into the written text and is not just set in memory afterwards.
        EXPECT_EQ(j["General"]["TaskSaved"], true);
        EXPECT_EQ(j["General"]["Task_Name"], dir / c.written);
        EXPECT_TRUE(task.General.TaskSaved);
        EXPECT_EQ(task.General.Task_Name, dir / c.written);
        EXPECT_EQ(window.task_file_name(), dir / c.written);
        EXPECT_EQ(window.status_text(), dir / c.written);
    }
}

TEST_F(TaskFileCommandsTest, SaveDialogStartsInTheTasksFolderOrTheTasksOwnFolder) {
    Create(EditedTask());
    // Cancelling leaves the task unsaved and without a name, the state in which the first half
    // inspects the dialog's options.
    dialogs.AnswerPath(std::nullopt);
    window.action("aTaskSave").Execute();  // no name yet: the dialog
    ASSERT_EQ(dialogs.FileOptions(ui::ScriptedDialogs::Call::Save).size(), 1u);
    const ui::FileDialogOptions o = dialogs.FileOptions(ui::ScriptedDialogs::Call::Save)[0];
    EXPECT_EQ(o.folder, tasks.path());
    EXPECT_EQ(o.file_name, "");
    // The dialog itself asks about the exact name typed, which is why the program need not ask
    // again for a name that already ends in .pdj.
    EXPECT_TRUE(o.confirm_overwrite);
    ASSERT_EQ(o.filters.size(), 1u);
    EXPECT_EQ(o.filters[0].name, "KORV120 V6 (*.pdj)");
    EXPECT_EQ(o.filters[0].patterns, std::vector<std::string>{"*.pdj"});

    korv::test::TempDir elsewhere;
    window.SetTaskFileName(elsewhere / "line.pdj");
    dialogs.AnswerPath(std::nullopt);
    window.action("aTaskSaveAs").Execute();
    ASSERT_EQ(dialogs.FileOptions(ui::ScriptedDialogs::Call::Save).size(), 2u);
    // The folder taken from the task's file name has no slash at its end while the temporary
    // folder's path has one, so it is added for the comparison.
    EXPECT_EQ(dialogs.FileOptions(ui::ScriptedDialogs::Call::Save)[1].folder + "/", elsewhere.path());
    EXPECT_EQ(dialogs.FileOptions(ui::ScriptedDialogs::Call::Save)[1].file_name, "line.pdj");
    EXPECT_FALSE(task.General.TaskSaved) << "a cancelled dialog changes nothing";

    // Save with a name asks nothing and writes there.
    window.action("aTaskSave").Execute();
    EXPECT_EQ(dialogs.FileOptions(ui::ScriptedDialogs::Call::Save).size(), 2u);
    EXPECT_TRUE(task.General.TaskSaved);
    EXPECT_FALSE(window.action("aTaskSave").enabled()) << "nothing left to save";
    EXPECT_EQ(ReadJson(elsewhere / "line.pdj")["General"]["Task_Name"], elsewhere / "line.pdj");
}

// Starts from an existing file and makes the write break off partway. Unchanged old bytes together
// with a folder that holds nothing else show that a failed save neither damages the target nor
// leaves remains.
TEST_F(TaskFileCommandsTest, AFailedWriteKeepsTheOldFileAndTheUnsavedMark) {
    const std::string path = tasks / "line.pdj";
    WriteFile(path, "the file as it was");
    Create(EditedTask());
    window.SetTaskFileName(path);
    {
        // A full disk: no file may grow past a few bytes.
        korv::test::ScopedFileSizeLimit limit(8);
        // The save must run inside this block, since the limit of 8 bytes lasts only as long as
        // its object. A task's text is longer than that, so the write cannot finish.
        window.action("aTaskSave").Execute();
    }
    EXPECT_EQ(ReadFile(path), "the file as it was");
    EXPECT_FALSE(task.General.TaskSaved);
    EXPECT_TRUE(window.action("aTaskSave").enabled());
    ASSERT_EQ(Messages().size(), 1u);
    // EFBIG is the error the system gives for writing past the file size limit, so the message has
    // to carry the real cause of the failure.
    EXPECT_EQ(Messages()[0], "Cannot save the task to " + path + ": " + base::SystemErrorText(EFBIG));
    EXPECT_EQ(korv::test::ListFolder(tasks.path()), "line.pdj") << "no temporary file is left";
}

TEST_F(TaskFileCommandsTest, OpenReadsATaskFileWhateverItsMarks) {
    // A file that says it is unsaved and calculated, with results.
    model::struct_Task stored = EditedTask();
    stored.General.fCalc = true;
    // Gives the stored task one whole-line result and one segment result, so the check for empty
    // results after opening has something to catch.
    AddResults(stored, 2, 1);
    // A path the file does not have: after opening, the task must carry the path it was read from,
    // as it would after a file was moved.
    stored.General.Task_Name = "/somewhere/else.pdj";
    // Capitals check that the extension is recognised without regard to letter case.
    const std::string path = tasks / "LINE.PDJ";
    project::SaveTaskFile(path, stored);

    // The new task is saved and has no segments, so no save question comes first and the name
    // "Span" found later can only come from the file.
    Create(NewTask());
    dialogs.AnswerPath(path);
    window.action("aTaskOpen").Execute();
    EXPECT_EQ(dialogs.Kinds(), "O") << "a saved task asks nothing; a task file needs no conversion";
    ASSERT_EQ(dialogs.FileOptions(ui::ScriptedDialogs::Call::Open).size(), 1u);
    const ui::FileDialogOptions o = dialogs.FileOptions(ui::ScriptedDialogs::Call::Open)[0];
    EXPECT_EQ(o.folder, tasks.path());
    ASSERT_EQ(o.filters.size(), 2u);
    EXPECT_EQ(o.filters[0].name, "KORV120 v6");
    EXPECT_EQ(o.filters[0].patterns, std::vector<std::string>{"*.pdj"});
    EXPECT_EQ(o.filters[1].name, "KORV120 v5");
    EXPECT_EQ(o.filters[1].patterns, std::vector<std::string>{"*.pd"});

    ASSERT_EQ(task.Line_Models.size(), 1u);
    EXPECT_EQ(task.Line_Models[0].Segments.at(0).General.name, "Span");
    EXPECT_TRUE(task.General.TaskSaved);
    EXPECT_FALSE(task.General.fCalc) << "results are never shown straight after opening";
    EXPECT_TRUE(task.varResults.Results.empty());
    EXPECT_EQ(task.General.Task_Name, path);
    EXPECT_EQ(window.task_file_name(), path);
    EXPECT_EQ(window.status_text(), path);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TaskFileCommandsTest, AFailedOpenLeavesTheTaskAsItWas) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
        // An empty part is found in any text, so for those rows only the path in the message is
        // checked.
        const char* message_part;
    };
    // Each message names the file and, where the reader can tell, the place
    // of the fault in it.
    const Case cases[] = {
        {"no such file", nullptr, ""},
        {"not JSON", "{ \"General\": ", ""},
        {"no General object", "{\"Line_Models\": []}", "Task General missing"},
        {"a text where a number belongs", "{\"General\": {\"Tab_El\": \"one\"}}", "General.Tab_El"},
    };
    // Created once for all rows. The save question returns in each pass only because the failed
    // open before it left the task unsaved.
    Create(EditedTask());
    window.SetTaskFileName(tasks / "current.pdj");
    const std::string before = TaskText(task);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = tasks / (c.content ? std::string(c.name) + ".pdj" : "missing.pdj");
        if (c.content) WriteFile(path, c.content);
        dialogs.Clear();
        dialogs.AnswerQuestion(MessageResult::No);  // the task is unsaved
        dialogs.AnswerPath(path);
        window.action("aTaskOpen").Execute();
        // No gives up the changes before the file is even chosen, yet the read fails afterwards.
        // The old task must therefore survive until the new one has been read completely.
        EXPECT_EQ(dialogs.Kinds(), "QOM");
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find(c.message_part), std::string::npos) << Messages()[0];
        EXPECT_NE(Messages()[0].find(path), std::string::npos) << Messages()[0];
        EXPECT_TRUE(TaskText(task) == before);
        EXPECT_EQ(window.task_file_name(), tasks / "current.pdj");
    }
}

TEST_F(TaskFileCommandsTest, ALegacyStudyInCapitalsIsConvertedBesideItAndOpened) {
    // The stem keeps its capitals and only the extension is replaced, so "OLD.PD" leads to
    // "OLD.pdj".
    const std::string study = MakeStudy(tasks / "OLD.PD");
    const std::string study_bytes = ReadFile(study);
    Create(NewTask());
    dialogs.AnswerPath(study);
    dialogs.AnswerQuestion(MessageResult::Yes);
    window.action("aTaskOpen").Execute();
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
    EXPECT_EQ(dialogs.Kinds(), "OQ");
    EXPECT_EQ(dialogs.calls()[1].text, "Convert the old study to .pdj? The source .pd file will be kept.");
    const std::string converted = tasks / "OLD.pdj";
    EXPECT_EQ(window.task_file_name(), converted);
    EXPECT_EQ(task.General.Task_Name, converted);
    EXPECT_TRUE(task.General.TaskSaved);
    ASSERT_FALSE(task.Line_Models.empty());
    ASSERT_FALSE(task.Line_Models[0].Segments.empty());
    EXPECT_EQ(task.Line_Models[0].Segments[0].General.name, "Span");
    EXPECT_EQ(ReadFile(study), study_bytes) << "the study is never changed";
    EXPECT_EQ(ReadJson(converted)["General"]["TaskSaved"], true);

    // Declining the conversion changes nothing and refreshes nothing.
    const std::string before = TaskText(task);
    // Taken after the successful conversion, so the comparison covers only the declined one.
    const int refreshes = services.refreshed;
    dialogs.AnswerPath(study);
    dialogs.AnswerQuestion(MessageResult::No);
    window.action("aTaskOpen").Execute();
    EXPECT_TRUE(TaskText(task) == before);
    EXPECT_EQ(services.refreshed, refreshes);
}

// Answers Yes to the conversion in all rows and varies the answer to the overwrite question that
// follows. The existing file must be matched without regard to letter case and, if replaced, keep
// its spelling on disk.
TEST_F(TaskFileCommandsTest, AnExistingTaskBesideTheStudyIsReplacedOnlyOnYes) {
    struct Case {
        const char* name;
        const char* existing;  // the task file beside the study, as spelled on disk
        MessageResult answer;
        bool replaced;
    };
    const Case cases[] = {
        {"No keeps everything", "a.pdj", MessageResult::No, false},
        {"Yes replaces it with a fresh import", "a.pdj", MessageResult::Yes, true},
        {"a name in other letters is the same file", "A.PDJ", MessageResult::Yes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        korv::test::TempDir dir;
        const std::string study = MakeStudy(dir / "a.pd");
        const std::string existing = dir / c.existing;
        // Valid JSON but no task, so it is easy to tell whether the file was kept or written anew.
        WriteFile(existing, "{\"old\": true}");
        Create(EditedTask());
        // With the mark set no save question comes first, and the kinds start with the open
        // dialog.
        task.General.TaskSaved = true;
        const std::string before = TaskText(task);
        dialogs.Clear();
        dialogs.AnswerPath(study);
        dialogs.AnswerQuestion(MessageResult::Yes);  // convert
        dialogs.AnswerQuestion(c.answer);           // replace
        window.action("aTaskOpen").Execute();
        EXPECT_EQ(dialogs.Kinds(), "OQQ");
        // The question names the full path of the file that would go.
        EXPECT_EQ(dialogs.calls()[2].text, "The file already exists. Overwrite it?\n" + existing);
        // The listing is in byte order. "A.PDJ" comes before "a.pd" because capitals sort first,
        // while "a.pdj" comes after it as the longer of two names with the same start.
        const std::string listed = std::string(c.existing) < "a.pd" ? std::string(c.existing) + ",a.pd"
                                                                    : std::string("a.pd,") + c.existing;
        EXPECT_EQ(korv::test::ListFolder(dir.path()), listed) << "no second task file";
        if (!c.replaced) {
            EXPECT_EQ(ReadFile(existing), "{\"old\": true}");
            EXPECT_TRUE(TaskText(task) == before);
            continue;
        }
        EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
        const nlohmann::json j = ReadJson(existing);
        EXPECT_EQ(j["General"]["TaskSaved"], true);
        // In the third row this is the path ending in "A.PDJ", the spelling found on disk, not the
        // "a.pdj" derived from the study.
        EXPECT_EQ(j["General"]["Task_Name"], existing);
        EXPECT_EQ(window.task_file_name(), existing);
        EXPECT_EQ(task.Line_Models.at(0).Segments.at(0).General.name, "Span");
    }
}

// Puts files of the destination's name in the program folder and its Tasks folder. A lookup in
// either would raise an overwrite question or change a decoy.
TEST_F(TaskFileCommandsTest, TheDestinationIsLookedUpBesideTheStudyNotInTheProgramFolder) {
    korv::test::TempDir base;
    const std::string saved_base = app::GetAppBaseDir();
    app::SetAppBaseDirForTesting(base.path());
    WriteFile(base / "b.pdj", "decoy");
    korv::test::MakeDirs(base / "Tasks");
    WriteFile(base / "Tasks/b.pdj", "decoy");
    const std::string study = MakeStudy(tasks / "b.pd");
    Create(NewTask());
    dialogs.AnswerPath(study);
    dialogs.AnswerQuestion(MessageResult::Yes);
    window.action("aTaskOpen").Execute();
    // The base folder is a global setting, so it is put back before the checks for the tests that
    // run later.
    app::SetAppBaseDirForTesting(saved_base);
    EXPECT_EQ(dialogs.Kinds(), "OQ") << "no question about a file elsewhere";
    EXPECT_EQ(ReadFile(base / "b.pdj"), "decoy");
    EXPECT_EQ(ReadFile(base / "Tasks/b.pdj"), "decoy");
    EXPECT_TRUE(base::FileExists(tasks / "b.pdj"));
    EXPECT_EQ(window.task_file_name(), tasks / "b.pdj");
}

// Calls OpenTaskFile directly for the first two refusals, where the error reaches the caller as an
// exception, and goes through the open action for the third, where it is shown as a message.
TEST_F(TaskFileCommandsTest, ConversionRefusals) {
    Create(EditedTask());
    const std::string before = TaskText(task);
    MakeStudy(tasks / "c.pd");
    WriteFile(tasks / "c.pdj", "{}");
    struct Case {
        const char* name;
        std::string path;
        bool overwrite;
        std::string message;
    };
    const Case cases[] = {
        {"not a study", tasks / "c.pdj", true, "Expected a legacy .pd study"},
        {"the task exists and may not be replaced", tasks / "c.pd", false, "The file already exists: c.pdj"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(korv::test::ErrorOf<base::EConvertError>([&] { window.OpenTaskFile(c.path, c.overwrite); }),
                  c.message);
        EXPECT_TRUE(TaskText(task) == before);
        EXPECT_EQ(ReadFile(tasks / "c.pdj"), "{}");
    }
    // Two task files that differ from the study's name only in letter case:
    // which one is meant cannot be told.
    korv::test::TempDir two;
    // Both files match "d.pdj" if case is ignored, and neither matches it exactly. The setup needs
    // a file system that tells letter case apart, or the two names would be one file.
    MakeStudy(two / "d.pd");
    WriteFile(two / "D.pdj", "{}");
    WriteFile(two / "d.PDJ", "{}");
    dialogs.AnswerQuestion(MessageResult::No);  // the unsaved task
    dialogs.AnswerPath(two / "d.pd");
    dialogs.AnswerQuestion(MessageResult::Yes);
    window.action("aTaskOpen").Execute();
    // The message takes the place of an overwrite question: with two candidates there is no single
    // file to ask about.
    EXPECT_EQ(dialogs.Kinds(), "QOQM");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Ambiguous destination: " + (two / "d.pdj"));
    EXPECT_TRUE(TaskText(task) == before);
    EXPECT_EQ(korv::test::ListFolder(two.path()), "D.pdj,d.PDJ,d.pd");
}

}  // namespace
}  // namespace korv::mainwindow::test
