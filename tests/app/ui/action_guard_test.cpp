#include "app/ui/action_guard.h"

#include <gtest/gtest.h>

#include "app/ui/action.h"
#include "base/errors.h"
#include "fake_texts.h"

namespace korv::ui {
namespace {

TEST(ActionGuard, AFailingActionShowsItsMessageOnceAndTheNextActionRuns) {
    ScriptedDialogs dialogs;
    ActionGuard guard(dialogs);
    ActionList list;
    list.SetGuard(&guard);
    int saved = 0;
    list.Add("aCalc").OnExecute([](Action&) { throw base::EZeroDivide("DelZ: Division by zero"); });
    list.Add("aSave").OnExecute([&](Action&) { ++saved; });
    EXPECT_TRUE(list.Find("aCalc")->Execute()) << "it ran, and failed";
    EXPECT_TRUE(list.Find("aSave")->Execute());
    EXPECT_EQ(saved, 1);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, "DelZ: Division by zero");
    EXPECT_EQ(dialogs.calls()[0].message_kind, MessageKind::Error);
}

TEST(ActionGuard, AnActionRunByAnotherFailsOnceThroughTheOuterGuard) {
    ScriptedDialogs dialogs;
    ActionGuard guard(dialogs);
    ActionList list;
    list.SetGuard(&guard);
    bool after_inner = false;
    list.Add("aInner").OnExecute([](Action&) { throw base::EInOutError("Disk full"); });
    list.Add("aOuter").OnExecute([&](Action&) {
        list.Find("aInner")->Execute();
        after_inner = true;  // never reached: the failure ends the outer action
    });
    list.Find("aOuter")->Execute();
    EXPECT_FALSE(after_inner);
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Disk full"}));
}

TEST(ActionGuard, MessagesThatAreLanguageKeysShowTheirText) {
    ScriptedDialogs dialogs;
    test::FakeTexts texts;
    texts.builtin = {{"TEXT.tat.error.uk", "Enter the short-circuit voltage."}};
    ActionGuard guard(dialogs, &texts);
    struct Case {
        std::function<void()> fail;
        std::string shown;
    };
    const Case cases[] = {
        {[] { throw base::EArgumentException("tat.error.uk"); }, "Enter the short-circuit voltage."},
        {[] { throw base::EConvertError("Invalid frequency"); }, "Invalid frequency"},
        {[] { throw 42; }, "Unknown error"},
    };
    for (auto& c : cases) {
        dialogs.Clear();
        EXPECT_FALSE(guard.Run(c.fail));
        EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{c.shown}));
    }
    guard.describe_other = [] { return std::string("toolkit error"); };
    dialogs.Clear();
    guard.Run([] { throw 42; });
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"toolkit error"}));
}

// The update pass runs on a timer: a handler that keeps failing must not
// stack one message box on another.
TEST(ActionGuard, AFailingUpdatePassIsShownOnceUntilItSucceeds) {
    ScriptedDialogs dialogs;
    ActionGuard guard(dialogs);
    ActionList list;
    list.SetGuard(&guard);
    bool fail = true;
    int updates = 0;
    list.Add("aSave").OnUpdate([&](Action&) {
        ++updates;
        if (fail) throw base::EDatabaseError("Catalog locked");
    });
    for (int i = 0; i < 3; ++i) list.UpdateAll();
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    fail = false;
    list.UpdateAll();
    fail = true;
    list.UpdateAll();
    EXPECT_EQ(dialogs.Messages().size(), 2u) << "a new failure after a good pass shows again";
}

// A message box runs its own loop, in which the update timer fires.
class ReenteringDialogs : public ScriptedDialogs {
public:
    std::function<void()> while_shown;
    void ShowMessage(const std::string& text, MessageKind kind, const std::string& caption) override {
        ScriptedDialogs::ShowMessage(text, kind, caption);
        if (while_shown) while_shown();
    }
};

TEST(ActionGuard, NoUpdatePassWhileItsMessageIsShown) {
    ReenteringDialogs dialogs;
    ActionGuard guard(dialogs);
    ActionList list;
    list.SetGuard(&guard);
    int updates = 0;
    list.Add("aSave").OnUpdate([&](Action&) { ++updates; });
    list.Add("aFail").OnExecute([](Action&) { throw base::Exception("Failed"); });
    dialogs.while_shown = [&] {
        EXPECT_TRUE(guard.showing());
        list.UpdateAll();
    };
    const int before = updates;
    list.Find("aFail")->Execute();
    EXPECT_EQ(updates, before) << "no pass from the box's loop";
    EXPECT_FALSE(guard.showing());
}

TEST(ActionGuard, WithoutAGuardExceptionsReachTheCaller) {
    ActionList list;
    list.Add("aFail").OnExecute([](Action&) { throw base::Exception("Failed"); });
    EXPECT_THROW(list.Find("aFail")->Execute(), base::Exception);
}

}  // namespace
}  // namespace korv::ui
