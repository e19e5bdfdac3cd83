// The waits of the GUI tests: one whose time runs out fails the test and
// says what it waited for, so that no test goes on with a window that never
// appeared; one that is met passes quietly.

#include "app/gtk/gui_support.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace korv {
namespace {

TEST(GuiWaits, AWaitThatRunsOutFailsTheTestNamingWhatItWaitedFor) {
    Gtk::Window hidden;
    hidden.set_title("Never shown");
    struct Case {
        const char* name;
        std::function<void()> wait;
        std::string said;
    };
    const Case cases[] = {
        {"named condition", [] { test::PumpUntil([] { return false; }, "the tower list to fill", 50); },
         "waited 50 ms for the tower list to fill"},
        {"unnamed condition", [] { test::PumpUntil([] { return false; }, 50); }, "gui_support_test.cpp:"},
        {"window never painting", [&] { test::WaitForFrame(hidden, 50); },
         "waited 50 ms for window \"Never shown\" to paint a frame"},
        {"shot of a window never painting", [&] { test::SaveWindowShot(hidden, "gui_wait_never_shown"); },
         "window \"Never shown\" to paint a frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NONFATAL_FAILURE(c.wait(), c.said);
    }
}

TEST(GuiWaits, AWaitThatIsMetPassesQuietly) {
    Gtk::Window shown;
    shown.set_title("Shown");
    shown.set_default_size(200, 100);
    shown.show();
    EXPECT_TRUE(test::PumpUntil([&] { return shown.get_mapped(); }, "the window to map"));
    test::WaitForFrame(shown);
    bool once = false;
    EXPECT_TRUE(test::PumpUntil([&] { return std::exchange(once, true); }, 50));
}

}  // namespace
}  // namespace korv
