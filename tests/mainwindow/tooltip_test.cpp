// A ribbon button's tooltip does not stay over the modal window the button
// opened, neither when the window opens under a shown tooltip nor when the
// pointer moves on over the button while the window is open. The pointer
// is the display's own, moved with xdotool.

#include <gtest/gtest.h>

#include <string>

#include "mainwindow/core/task_fixtures.h"
#include "support/passport_records.h"
#include "window_fixture.h"

namespace korv::mainwindow::test {
namespace {

using MainWindowTooltips = RealMainWindow;
using korv::test::MovePointer;
using korv::test::TooltipShown;

TEST_F(MainWindowTooltips, ARibbonButtonsTooltipGoesWhenItsModalWindowOpens) {
    korv::test::MakeSnapshotCatalog();
    Open(NewTask());
    struct Road {
        const char* action;
        const char* window;
    };
    for (const Road& road : {Road{"aConfig", "FConfig_New"}, Road{"aDbTowers", "FTower"},
                             Road{"aDbConductors", "FCond"}}) {
        SCOPED_TRACE(road.action);
        Gtk::Button* b = window->ribbon().button(road.action);
        ASSERT_NE(b, nullptr);
        ASSERT_FALSE(b->get_tooltip_text().empty());
        // The ribbon page that holds it in front.
        RibbonView& ribbon = window->ribbon();
        for (int i = 0; i < ribbon.get_n_pages(); ++i)
            if (b->is_ancestor(*ribbon.get_nth_page(i))) ribbon.set_current_page(i);
        korv::test::WaitForFrame(*window);
        const auto [x, y] = korv::test::RootCentre(*b);
        // Away and back, so that the toolkit sees the pointer come over it.
        ASSERT_TRUE(MovePointer(x, y + 200));
        ASSERT_TRUE(MovePointer(x, y));
        ASSERT_TRUE(korv::test::PumpUntil(TooltipShown, 5000)) << "the button shows its tooltip";
        bool seen = false, shown_at_open = true, shown_on_move = true;
        auto watch = Glib::signal_timeout().connect(
            [&] {
                Gtk::Window* modal = nullptr;
                for (Gtk::Window* w : Gtk::Window::list_toplevels())
                    if (w->get_mapped() && w->get_name() == road.window) modal = w;
                if (!modal) return true;
                seen = true;
                korv::test::WaitForFrame(*modal);
                shown_at_open = TooltipShown();
                // The window aside, so that the pointer moves over the
                // button, not over the window.
                modal->move(x + 400, 300);
                korv::test::WaitForFrame(*modal);
                MovePointer(x + 3, y + 1);
                MovePointer(x - 3, y);
                shown_on_move = korv::test::PumpUntil(TooltipShown, 1500);
                korv::test::SendDelete(*modal);
                return false;
            },
            50);
        // The button activated while its tooltip shows (as Enter or a
        // click does).
        b->clicked();
        watch.disconnect();
        korv::test::Pump();
        ASSERT_TRUE(seen) << road.window << " did not open";
        EXPECT_FALSE(shown_at_open) << "the tooltip stayed when the window opened";
        EXPECT_FALSE(shown_on_move) << "the tooltip came back over the open window";
    }
    EXPECT_TRUE(dialogs.Messages().empty());
}

}  // namespace
}  // namespace korv::mainwindow::test
