#include "app/ui/action.h"

#include <gtest/gtest.h>

namespace korv::ui {
namespace {

TEST(Action, ExecuteRunsTheUpdateFirstAndRespectsItsState) {
    ActionList list;
    Action& a = list.Add("aSave");
    int runs = 0;
    bool allowed = false;
    a.OnUpdate([&](Action& self) { self.SetEnabled(allowed); });
    a.OnExecute([&](Action&) { ++runs; });
    EXPECT_FALSE(a.Execute());
    allowed = true;
    EXPECT_TRUE(a.Execute());
    a.SetVisible(false);
    EXPECT_FALSE(a.Execute()) << "a hidden action does nothing";
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(list.Find("ASAVE"), &a);
    EXPECT_EQ(list.Find("aOpen"), nullptr);
}

TEST(Action, ObserversFollowChangesUntilTheirSubscriptionEnds) {
    Action a("aCalc");
    std::vector<std::string> seen;
    {
        auto sub = a.Observe([&](const Action& x) { seen.push_back(x.caption() + (x.enabled() ? "+" : "-")); });
        a.SetCaption("Calc");
        a.SetCaption("Calc");  // no change, no call
        a.SetEnabled(false);
    }
    a.SetCaption("gone");
    EXPECT_EQ(seen, (std::vector<std::string>{"Calc+", "Calc-"}));
}

}  // namespace
}  // namespace korv::ui
