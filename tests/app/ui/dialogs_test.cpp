#include "app/ui/dialogs.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace korv::ui {
namespace {

TEST(ScriptedDialogs, PlaysAnswersInOrderAndCancelsWhenNoneIsLeft) {
    ScriptedDialogs d;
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
    ASSERT_EQ(d.calls().size(), 6u);
    EXPECT_TRUE(d.calls()[0].answered);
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
    d.AnswerInput(std::nullopt);
    EXPECT_EQ(dialogs.InputQuery("Лист", "Название", "x"), std::nullopt);
    ASSERT_EQ(d.calls().size(), 4u);
    EXPECT_EQ(d.calls()[0].kind, ScriptedDialogs::Call::Input);
    EXPECT_EQ(d.calls()[0].caption, "Лист");
    EXPECT_EQ(d.calls()[0].text, "Название");
    EXPECT_EQ(d.calls()[0].value, "Лист 1");
    EXPECT_TRUE(d.calls()[0].answered);
    EXPECT_FALSE(d.calls()[1].answered);
    EXPECT_TRUE(d.calls()[3].answered);
    EXPECT_EQ(d.unused_answers(), 0u);
}

TEST(SystemDesktopLauncher, StartsProgramsFromAnArgumentVector) {
    test::TempDir dir;
    SystemDesktopLauncher launcher;
    EXPECT_TRUE(launcher.Run({"true", "an argument; with $(shell) characters"}));
    EXPECT_FALSE(launcher.Run({dir.path() + "no-such-program"}));
    EXPECT_FALSE(launcher.Run({}));
}

TEST(Clock, DateTimeText) {
    EXPECT_EQ(FormatDateTime({2024, 3, 7, 9, 5, 1}), "2024-03-07 09:05:01");
    SystemClock c;
    EXPECT_LE(c.MonotonicMs(), c.MonotonicMs());
    EXPECT_GE(c.Now().year, 2024);
}

}  // namespace
}  // namespace korv::ui
