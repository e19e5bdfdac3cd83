/*
 * Queues answers on a ScriptedDialogs, asks questions through the Dialogs interface it implements,
 * and then reads the recorded calls back to see what was asked and whether an answer met it.
 * Answers have to be queued before the question that needs them; they are used in order, and one
 * of the wrong kind stays in the queue. The remaining tests start a program through the desktop
 * launcher, check the clock's text form, and pin down how a saved file's name gets its extension,
 * first on the function itself and then through the scripted save dialog.
 */
#include "app/ui/dialogs.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace korv::ui {
namespace {

TEST(ScriptedDialogs, PlaysAnswersInOrderAndCancelsWhenNoneIsLeft) {
    ScriptedDialogs d;
    // Questions go through the interface, as a window would ask them; queuing answers and reading
    // the record need the concrete type.
    Dialogs& dialogs = d;
    d.AnswerQuestion(MessageResult::Yes);
    d.AnswerPath(std::string("/tmp/a.pdj"));
    d.AnswerPath(std::nullopt);  // the user cancels the second dialog
    EXPECT_EQ(dialogs.Ask("Save?", MessageButtons::YesNoCancel), MessageResult::Yes);
    EXPECT_EQ(dialogs.OpenFile({.title = "Open"}), std::optional<std::string>("/tmp/a.pdj"));
    EXPECT_EQ(dialogs.SaveFile({.title = "Save as"}), std::nullopt);
    dialogs.ShowMessage("Done");
    EXPECT_EQ(dialogs.Ask("Again?", MessageButtons::YesNo), MessageResult::Cancel) << "no answer left";
    EXPECT_EQ(dialogs.ChooseFolder("Folder", "/"), std::nullopt);
    // Messages are recorded along with the questions, which makes six entries. This has to be an
    // ASSERT, because the lines below index into the list.
    ASSERT_EQ(d.calls().size(), 6u);
    EXPECT_TRUE(d.calls()[0].answered);
    // Entries 4 and 5 are the second Ask and ChooseFolder, which found the queue empty.
    EXPECT_FALSE(d.calls()[4].answered);
    EXPECT_FALSE(d.calls()[5].answered);
    EXPECT_EQ(d.Messages(), (std::vector<std::string>{"Done"}));
    EXPECT_EQ(d.unused_answers(), 0u);
}

TEST(ScriptedDialogs, InputBoxTakesOnlyAnInputAnswer) {
    ScriptedDialogs d;
    Dialogs& dialogs = d;
    d.AnswerInput(std::string("North"));
    d.AnswerQuestion(MessageResult::No);
    EXPECT_EQ(dialogs.InputQuery("Лист", "Название", "Лист 1"), std::optional<std::string>("North"));
    // The next answer is a question's: the box counts as cancelled and the
    // answer stays for the question.
    EXPECT_EQ(dialogs.InputQuery("Лист", "Название", "North"), std::nullopt);
    EXPECT_EQ(dialogs.Ask("Delete?", MessageButtons::YesNo), MessageResult::No);
    // A queued nullopt is a cancel that the script asked for. The caller gets the same nullopt as
    // from the box that found no fitting answer, so only the flag tells them apart: answered is
    // true for call 3 and false for call 1.
    d.AnswerInput(std::nullopt);
    EXPECT_EQ(dialogs.InputQuery("Лист", "Название", "x"), std::nullopt);
    ASSERT_EQ(d.calls().size(), 4u);
    EXPECT_EQ(d.calls()[0].kind, ScriptedDialogs::Call::Input);
    EXPECT_EQ(d.calls()[0].caption, "Лист");
    EXPECT_EQ(d.calls()[0].text, "Название");
    // The value is the text the box was opened with, not the reply "North".
    EXPECT_EQ(d.calls()[0].value, "Лист 1");
    EXPECT_TRUE(d.calls()[0].answered);
    EXPECT_FALSE(d.calls()[1].answered);
    EXPECT_TRUE(d.calls()[3].answered);
    EXPECT_EQ(d.unused_answers(), 0u);
}

TEST(SystemDesktopLauncher, StartsProgramsFromAnArgumentVector) {
    test::TempDir dir;
    SystemDesktopLauncher launcher;
    // A shell would split this text at the semicolon and try to run "with" as a command. As one
    // element of the vector it is a single argument, which the program ignores.
    EXPECT_TRUE(launcher.Run({"true", "an argument; with $(shell) characters"}));
    // A program that does not exist and an empty vector, which names no program, are both reported
    // as false.
    EXPECT_FALSE(launcher.Run({dir.path() + "no-such-program"}));
    EXPECT_FALSE(launcher.Run({}));
}

TEST(Clock, DateTimeText) {
    // Fields below ten are padded to two digits, so month 3 gives "03" and the texts sort in time
    // order.
    EXPECT_EQ(FormatDateTime({2024, 3, 7, 9, 5, 1}), "2024-03-07 09:05:01");
    SystemClock c;
    EXPECT_LE(c.MonotonicMs(), c.MonotonicMs());
    EXPECT_GE(c.Now().year, 2024);
}

}  // namespace
}  // namespace korv::ui

namespace korv::ui {
namespace {

// The questions later windows ask: a box with its own buttons (a sheet's
// data replaced or added to, a four-button nameplate warning), an input
// box (a sheet's new name) and a colour (a catalog's colour column).
TEST(ScriptedDialogs, AnswersEveryKindOfQuestion) {
    ScriptedDialogs d;
    Dialogs& dialogs = d;
    d.AnswerChoice(1);
    d.AnswerChoice(3);
    d.AnswerInput(std::string("Line 2"));
    d.AnswerInput(std::nullopt);
    d.AnswerColor(0x0000FF);
    d.AnswerColor(std::nullopt);
    // The result is the zero-based position of the button, so "Cancel" has no fixed number: it is
    // 2 in this box and 3 in the next one.
    EXPECT_EQ(dialogs.Choose("The sheet has data.", {"Replace", "Add data", "Cancel"}), 1);
    EXPECT_EQ(dialogs.Choose("Check the nameplate.", {"Save", "Correct", "Ignore", "Cancel"}, MessageKind::Warning), 3);
    EXPECT_EQ(dialogs.InputQuery("Rename", "Sheet name:", "Line 1"), std::optional<std::string>("Line 2"));
    EXPECT_EQ(dialogs.InputQuery("Rename", "Sheet name:", "Line 1"), std::nullopt);
    EXPECT_EQ(dialogs.ChooseColor(0xFFFFFF), std::optional<StoredColor>(0x0000FF));
    EXPECT_EQ(dialogs.ChooseColor(0xFFFFFF), std::nullopt);
    ASSERT_EQ(d.calls().size(), 6u);
    EXPECT_EQ(d.calls()[0].kind, ScriptedDialogs::Call::Choice);
    EXPECT_EQ(d.calls()[0].choices, (std::vector<std::string>{"Replace", "Add data", "Cancel"}));
    EXPECT_EQ(d.calls()[1].message_kind, MessageKind::Warning);
    EXPECT_EQ(d.calls()[2].kind, ScriptedDialogs::Call::Input);
    EXPECT_EQ(d.calls()[2].caption, "Rename");
    EXPECT_EQ(d.calls()[2].text, "Sheet name:");
    EXPECT_EQ(d.calls()[2].value, "Line 1");
    EXPECT_EQ(d.calls()[4].kind, ScriptedDialogs::Call::Color);
    // The two nullopt answers count as well, since a scripted cancel is still an answer.
    for (auto& c : d.calls()) EXPECT_TRUE(c.answered);
    EXPECT_EQ(d.unused_answers(), 0u);
}

TEST(ScriptedDialogs, AnAnswerOfAnotherKindIsLeftForItsQuestion) {
    ScriptedDialogs d;
    Dialogs& dialogs = d;
    d.AnswerInput(std::string("kept"));
    // A question without a fitting answer gets its own cancelled result: -1 from Choose, Cancel
    // from Ask, nullopt from the others. If one of these four calls used up the input answer, the
    // InputQuery after them would come back empty.
    EXPECT_EQ(dialogs.Choose("?", {"A", "B"}), -1);
    EXPECT_EQ(dialogs.Ask("?", MessageButtons::YesNo), MessageResult::Cancel);
    EXPECT_EQ(dialogs.ChooseColor(0), std::nullopt);
    EXPECT_EQ(dialogs.OpenFile({.title = "Open"}), std::nullopt);
    EXPECT_EQ(dialogs.InputQuery("", "", ""), std::optional<std::string>("kept"));
    ASSERT_EQ(d.calls().size(), 5u);
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(d.calls()[i].answered) << i;
    EXPECT_TRUE(d.calls()[4].answered);
    // An index outside the buttons counts as the box closed.
    d.AnswerChoice(5);
    EXPECT_EQ(dialogs.Choose("?", {"A", "B"}), -1);
}

TEST(ScriptedDialogs, RecordsWhatTheFileDialogsWereGiven) {
    ScriptedDialogs d;
    d.AnswerPath(std::string("/data/new.db"));
    FileDialogOptions o;
    o.title = "Catalog";
    o.folder = "/data/";
    o.file_name = "MESDUN_DB_RUS.DB";
    o.confirm_overwrite = false;
    o.filters = {{"Catalogs", {"*.db"}}};
    // No default_extension is set here, and the queued path comes back unchanged.
    EXPECT_EQ(d.SaveFile(o), std::optional<std::string>("/data/new.db"));
    ASSERT_EQ(d.calls().size(), 1u);
    EXPECT_EQ(d.calls()[0].kind, ScriptedDialogs::Call::Save);
    EXPECT_FALSE(d.calls()[0].file.confirm_overwrite);
    EXPECT_EQ(d.calls()[0].file.folder, "/data/");
    // The suggested file name is what gets recorded, not the path the dialog returned.
    EXPECT_EQ(d.calls()[0].value, "MESDUN_DB_RUS.DB");
    ASSERT_EQ(d.calls()[0].file.filters.size(), 1u);
    EXPECT_EQ(d.calls()[0].file.filters[0].patterns, (std::vector<std::string>{"*.db"}));
}

}  // namespace
}  // namespace korv::ui

namespace korv::ui {
namespace {

TEST(ForceFileExtension, ReplacesOnlyTheProgramsOwnExtensions) {
    struct Case {
        const char* path;
        const char* extension;
        const char* want;
    };
    // What follows the last dot of the file name decides. In "/t/a.omp" it is a known extension,
    // so okr replaces it and gives "/t/a.okr"; in "/t/v1.2.3" it is the unknown "3", so ".omp" is
    // added behind it. A name that already has the wanted extension keeps its spelling, as "Y.PDJ"
    // does.
    const Case cases[] = {
        {"/t/КЛ-10 ф.1", "pdj", "/t/КЛ-10 ф.1.pdj"},                 // a feeder number, not an extension
        {"/t/КЛ-10 ф.1 и реактор", "pdj", "/t/КЛ-10 ф.1 и реактор.pdj"},
        {"/t/КЛ-10 ф.1 отчёт", "xlsx", "/t/КЛ-10 ф.1 отчёт.xlsx"},
        {"/t/a.omp", "okr", "/t/a.okr"},                             // the program's own: replaced
        {"/t/a.pdj", "xlsx", "/t/a.xlsx"},
        {"/t/a.LIB", "json", "/t/a.json"},
        {"/t/a.llj", "lcj", "/t/a.lcj"},
        {"/t/notes.txt", "pdj", "/t/notes.txt.pdj"},                 // not the program's: kept
        {"/t/v1.2.3", "omp", "/t/v1.2.3.omp"},
        {"/t/plain", "okr", "/t/plain.okr"},
        {"/t/Y.PDJ", "pdj", "/t/Y.PDJ"},                             // already there, in any case
        {"/t/y.pdj", "pdj", "/t/y.pdj"},
        {"/t/.hidden", "json", "/t/.hidden.json"},                   // a hidden file's name
        {"/t.d/name", "pdj", "/t.d/name.pdj"},                       // a dot in a folder
        {"name.okr", "omp", "name.omp"},
        {"/t/a.omp", "", "/t/a.omp"},                                // no extension asked for
    };
    for (const Case& c : cases) EXPECT_EQ(ForceFileExtension(c.path, c.extension), c.want) << c.path;
    // The leading dot is optional and case does not matter. If ".1" were accepted, a feeder number
    // would be cut off a name.
    EXPECT_TRUE(IsProgramFileExtension(".XLSX"));
    EXPECT_TRUE(IsProgramFileExtension("okr"));
    EXPECT_FALSE(IsProgramFileExtension(".1"));
    EXPECT_FALSE(IsProgramFileExtension(""));
}

TEST(ForceFileExtension, TheScriptedSaveDialogGivesTheNameAsTheDesktopsDoes) {
    ScriptedDialogs dialogs;
    dialogs.AnswerPath("/t/КЛ-10 ф.1");
    dialogs.AnswerPath("/t/a.omp");
    FileDialogOptions o;
    o.default_extension = "okr";
    // The extension rule is applied to the queued path, so a script can give the name as a user
    // would type it.
    EXPECT_EQ(dialogs.SaveFile(o), "/t/КЛ-10 ф.1.okr");
    EXPECT_EQ(dialogs.SaveFile(o), "/t/a.okr");
}

}  // namespace
}  // namespace korv::ui
