#pragma once
// Buttons and menu items that follow an action (caption, hint, icon,
// enabled, visible) and run it when used, and the update pass that
// refreshes the action states after user input and on a throttled timer.

#include <gtkmm.h>

#include "app/ui/action.h"

namespace korv::gtk {

// A sigc++ connection cut when its owner goes away.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(sigc::connection c) : c_(c) {}
    ScopedConnection(ScopedConnection&& o) noexcept : c_(o.c_) { o.c_ = {}; }
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.disconnect();
            c_ = o.c_;
            o.c_ = {};
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { c_.disconnect(); }
    bool connected() const { return c_.connected(); }
    void disconnect() { c_.disconnect(); }

private:
    sigc::connection c_;
};

// What of its action a bound button shows besides the enabled and visible
// states.
struct ButtonLook {
    bool caption = true;  // the action's caption as the label
    bool hint = true;     // its hint as the tooltip
    int image_size = 0;   // its icon at this size; 0: the size of its list; -1: no icon
};

// Binds button to action for the binding's lifetime. With keep_caption the
// button's caption and hint are left to its owner (a form's component, which
// links them to the action itself).
class ButtonBinding {
public:
    ButtonBinding(Gtk::Button& button, ui::Action& action, bool keep_caption = false);
    ButtonBinding(Gtk::Button& button, ui::Action& action, const ButtonLook& look);
    ButtonBinding(const ButtonBinding&) = delete;
    ButtonBinding& operator=(const ButtonBinding&) = delete;
    void Refresh();

private:
    Gtk::Button& button_;
    ui::Action& action_;
    ButtonLook look_;
    int shown_image_ = -1;
    ui::Action::Subscription sub_;
    ScopedConnection clicked_;
};

class MenuItemBinding {
public:
    MenuItemBinding(Gtk::MenuItem& item, ui::Action& action);
    MenuItemBinding(const MenuItemBinding&) = delete;
    MenuItemBinding& operator=(const MenuItemBinding&) = delete;
    void Refresh();

private:
    Gtk::MenuItem& item_;
    ui::Action& action_;
    ui::Action::Subscription sub_;
    ScopedConnection activated_;
};

// Runs the action whose shortcut the user pressed in window. The keys are
// seen before the focused widget's own handling, as an action's shortcut
// takes precedence.
class ShortcutKeys {
public:
    ShortcutKeys(Gtk::Window& window, ui::ActionList& list);
    ShortcutKeys(const ShortcutKeys&) = delete;
    ShortcutKeys& operator=(const ShortcutKeys&) = delete;
    // The action of a key; null when none. Exposed for tests.
    ui::Action* Match(guint keyval, GdkModifierType state) const;

private:
    ui::ActionList& list_;
    ScopedConnection key_;
};

// Runs ActionList::UpdateAll once shortly after Poke() (user input) and
// every period_ms while the window lives; never a permanently re-armed idle
// source.
class ActionUpdater {
public:
    explicit ActionUpdater(ui::ActionList& list, unsigned period_ms = 250);
    ~ActionUpdater();
    ActionUpdater(const ActionUpdater&) = delete;
    ActionUpdater& operator=(const ActionUpdater&) = delete;
    // Asks for one update pass as soon as the loop is idle.
    void Poke();
    // Connects the window's input events to Poke().
    void Watch(Gtk::Window& window);
    int passes() const { return passes_; }

private:
    void Run();
    ui::ActionList& list_;
    ScopedConnection timer_;
    ScopedConnection idle_;
    std::vector<ScopedConnection> watched_;
    int passes_ = 0;
};

}  // namespace korv::gtk
