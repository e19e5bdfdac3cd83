/*
 * Checks how actions reach GTK widgets: bindings copy an action's state to a button or menu item
 * and pass clicks back, ShortcutKeys turns key presses into actions, and ActionUpdater runs the
 * update handlers after input.
 */
#include "app/gtk/action_binding.h"

#include <gtest/gtest.h>

#include "app/ui/icons.h"
#include "gui_support.h"

namespace korv::gtk {
namespace {

TEST(ActionBinding, ButtonAndMenuItemFollowTheActionAndRunIt) {
    ui::ActionList list;
    ui::Action& calc = list.Add("aTaskCalc");
    calc.SetCaption("Calculate");
    calc.SetHint("Calculate the task");
    int runs = 0;
    calc.OnExecute([&](ui::Action&) { ++runs; });
    Gtk::Button button;
    Gtk::MenuItem item;
    {
        // The inner scope ends the bindings before the widgets and the action, so the last check
        // can change the action with no binding alive.
        ButtonBinding b(button, calc);
        MenuItemBinding m(item, calc);
        EXPECT_EQ(button.get_label(), "Calculate");
        EXPECT_EQ(button.get_tooltip_text(), "Calculate the task");
        EXPECT_EQ(item.get_label(), "Calculate");
        // The icon is set after binding, so the button has to pick up the change and not just the
        // state it started with.
        ui::SetActionIcon(calc, "calc");
        EXPECT_TRUE(button.get_image() != nullptr);
        calc.SetEnabled(false);
        EXPECT_FALSE(button.get_sensitive());
        EXPECT_FALSE(item.get_sensitive());
        // In GTK 3 clicked() emits the signal even on an insensitive button, so greying out the
        // widget alone would not keep the count at 0.
        button.clicked();
        EXPECT_EQ(runs, 0) << "a disabled action does not run";
        calc.SetEnabled(true);
        calc.SetVisible(false);
        EXPECT_FALSE(button.get_visible());
        calc.SetVisible(true);
        button.clicked();
        item.activate();
        // One run from the button and one from the menu item; the click while disabled added none.
        EXPECT_EQ(runs, 2);
    }
    calc.SetCaption("after the bindings");  // nothing is told any more
    EXPECT_EQ(button.get_label(), "Calculate");
}

TEST(ActionBinding, ShortcutsRunTheirAction) {
    ui::ActionList list;
    ui::Action& help = list.Add("Action1");
    help.SetShortcut("F1");
    ui::Action& save = list.Add("aSave");
    save.SetShortcut("<Control>s");
    int helps = 0;
    help.OnExecute([&](ui::Action&) { ++helps; });
    Gtk::Window window;
    Gtk::Entry entry;  // a focused edit does not swallow the key
    window.add(entry);
    window.show_all();
    // Focus and key events need a window that is really on screen, so the test waits for that
    // first.
    test::PumpUntil([&] { return window.get_window() && window.get_window()->is_viewable(); });
    entry.grab_focus();
    ShortcutKeys keys(window, list);
    EXPECT_EQ(keys.Match(GDK_KEY_s, GDK_CONTROL_MASK), &save);
    // Caps Lock makes the same key arrive as a capital S, which must still match.
    EXPECT_EQ(keys.Match(GDK_KEY_S, GDK_CONTROL_MASK), &save);
    EXPECT_EQ(keys.Match(GDK_KEY_s, GdkModifierType(0)), nullptr);
    EXPECT_EQ(keys.Match(GDK_KEY_F1, GDK_MOD2_MASK), &help) << "Num Lock does not count";
    test::SendKey(window, GDK_KEY_F1);
    EXPECT_EQ(helps, 1);
}

TEST(ActionBinding, UpdatePassAfterInputOnly) {
    ui::ActionList list;
    int updates = 0;
    list.Add("aSave").OnUpdate([&](ui::Action&) { ++updates; });
    // With the timer out of the way, only Poke can cause a pass.
    ActionUpdater updater(list, 100000);  // the timer never fires here
    test::Pump();
    EXPECT_EQ(updates, 0) << "no idle source keeps running";
    updater.Poke();
    updater.Poke();
    test::Pump();
    EXPECT_EQ(updates, 1) << "one pass for input that came together";
    // A further pump without a new Poke must leave the count at 1, so a pass does not schedule the
    // next one.
    test::Pump();
    EXPECT_EQ(updates, 1);
}

}  // namespace
}  // namespace korv::gtk
