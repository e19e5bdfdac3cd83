#pragma once
// Driving a modal data-entry form in the GUI tests: the form is found on
// screen by its translated title, and the test's script acts on it inside
// the form's own modal loop.

#include <gtest/gtest.h>
#include <gtkmm.h>

#include <functional>
#include <string>

#include "app/gtk/form_window.h"
#include "app/gtk/gui_support.h"

namespace korv::test {

// The toplevel window on screen with this title, or null.
inline Gtk::Window* FindShownWindow(const std::string& title) {
    for (Gtk::Window* w : Gtk::Window::list_toplevels())
        if (w->get_mapped() && w->get_title() == title) return w;
    return nullptr;
}

// Runs open, which shows a modal form and returns when it has closed;
// script acts on the form once it is drawn and has the focus. A form still
// open long after is closed and fails the test. False when the form never
// showed.
template <class Form>
bool RunWhenShown(const std::string& title, const std::function<void(Form&)>& script,
                  const std::function<void()>& open) {
    bool ran = false;
    auto start = Glib::signal_timeout().connect(
        [&] {
            Gtk::Window* w = FindShownWindow(title);
            if (!w) return true;
            WaitForFrame(*w);
            FocusWindow(*w);
            ran = true;
            script(dynamic_cast<Form&>(*w));
            return false;
        },
        20);
    auto limit = Glib::signal_timeout().connect(
        [&] {
            ADD_FAILURE() << "the form " << title << " did not close";
            if (auto* w = dynamic_cast<gtk::FormWindow*>(FindShownWindow(title))) w->Close(gtk::ModalResult::None);
            return false;
        },
        30000);
    open();
    start.disconnect();
    limit.disconnect();
    return ran;
}

}  // namespace korv::test
