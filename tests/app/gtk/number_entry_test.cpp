/*
 * Drives a NumberEntry in a mapped window with synthetic keys and focus moves while counting its
 * exit and user-changed signals. One test separates a value set by code from one typed by the
 * user; the other destroys the entry while it has the focus. Both pump the main loop until the
 * window is viewable before sending input.
 */
#include "app/gtk/number_entry.h"

#include <gtest/gtest.h>

#include "gui_support.h"

namespace korv::gtk {
namespace {

TEST(NumberEntry, SetValueIsNoEditTypingIsAndEnterRunsTheExitHandler) {
    Gtk::Window window;
    window.set_title("NumberEntry");
    Gtk::Box box(Gtk::ORIENTATION_VERTICAL, 6);
    box.set_border_width(12);
    NumberEntry entry;
    entry.core().DisplayFormat = "0.00";
    box.pack_start(entry, Gtk::PACK_SHRINK);
    window.add(box);
    window.show_all();
    test::PumpUntil([&] { return window.get_window() && window.get_window()->is_viewable(); });
    int exits = 0, edits = 0;
    entry.signal_exit().connect([&] { ++exits; });
    entry.signal_user_changed().connect([&] { ++edits; });

    entry.SetValue(1.23456);
    EXPECT_EQ(entry.get_text(), "1.23");
    EXPECT_FALSE(entry.Modified());
    EXPECT_EQ(edits, 0);
    // The format rounds only the text: 1.23 is shown, while the stored value keeps its full
    // precision.
    EXPECT_DOUBLE_EQ(entry.GetValue(), 1.23456);

    entry.grab_focus();
    // Position -1 is the end of the text, so the keys append to "1.23".
    entry.set_position(-1);
    test::SendKey(window, GDK_KEY_comma);  // "1.23," does not parse for a moment
    test::SendKey(window, GDK_KEY_BackSpace);
    test::SendKey(window, GDK_KEY_7);
    EXPECT_EQ(entry.get_text(), "1.237");
    EXPECT_TRUE(entry.Modified());
    EXPECT_GE(edits, 3);
    // After typing, the text is the source of the value, and its third decimal survives the "0.00"
    // format.
    EXPECT_DOUBLE_EQ(entry.GetValue(), 1.237);

    test::SendKey(window, GDK_KEY_Return);
    EXPECT_EQ(exits, 1);
    test::SaveWindowShot(window, "number_entry");

    entry.SetValue(5);
    EXPECT_FALSE(entry.Modified()) << "setting a value clears the user's mark";
}

// A form closed while a number box has the focus destroys the box first:
// its exit handler must not run on the half-destroyed entry (the form's
// handlers behind it are going too).
TEST(NumberEntry, DestroyingTheFocusedEntryRunsNoExitHandler) {
    Gtk::Window window;
    Gtk::Box box(Gtk::ORIENTATION_VERTICAL, 6);
    auto entry = std::make_unique<NumberEntry>();
    Gtk::Entry other;
    box.pack_start(*entry, Gtk::PACK_SHRINK);
    box.pack_start(other, Gtk::PACK_SHRINK);
    window.add(box);
    window.show_all();
    window.present();
    test::PumpUntil([&] { return window.get_window() && window.get_window()->is_viewable(); });
    test::PumpUntil([&] { return window.has_toplevel_focus(); }, 3000);
    int exits = 0;
    entry->signal_exit().connect([&] { ++exits; });
    entry->grab_focus();
    test::Pump();
    // This ordinary exit proves the handler is connected; without it, the unchanged count after
    // the destruction would prove nothing.
    other.grab_focus();
    test::Pump();
    EXPECT_EQ(exits, 1) << "leaving the box runs it";
    entry->grab_focus();
    test::Pump();
    entry.reset();
    test::Pump();
    EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace korv::gtk
