#pragma once
// Helpers of the GUI tests: running pending events, synthesised keys,
// screenshots kept as test artefacts.

#include <gtkmm.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "support/test_support.h"

namespace korv::test {

inline void Pump() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// Waits until the display has carried out every request sent so far (a
// grab given up, a window mapped) and handles the events it sent back. A
// menu reopened before the display answered the previous ungrab is closed
// again when that late answer comes: the toolkit takes it for the end of
// the new grab.
inline void SyncWithDisplay() {
    gdk_display_sync(gdk_display_get_default());
    Pump();
}

// Runs the main loop until done() holds or limit_ms passed (a guard
// against a hang, not a measurement).
template <class F>
bool PumpUntil(F done, int limit_ms = 20000) {
    bool expired = false;
    auto c = Glib::signal_timeout().connect([&] {
        expired = true;
        return false;
    }, limit_ms);
    while (!done() && !expired) gtk_main_iteration_do(TRUE);
    c.disconnect();
    return done();
}

// A key press and release delivered to the window's focus widget, with the
// modifiers in state; keycode 0 takes the keyval's own key (another one
// stands for a key of another layout).
inline void SendKey(Gtk::Window& window, guint keyval, guint state = 0, guint16 keycode = 0) {
    if (keycode == 0) {
        GdkKeymapKey* keys = nullptr;
        gint n = 0;
        if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &keys,
                                              &n) &&
            n > 0)
            keycode = static_cast<guint16>(keys[0].keycode);
        g_free(keys);
    }
    for (auto type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* e = gdk_event_new(type);
        e->key.window = GDK_WINDOW(g_object_ref(window.get_window()->gobj()));
        e->key.send_event = TRUE;
        e->key.time = GDK_CURRENT_TIME;
        e->key.keyval = keyval;
        e->key.state = state;
        e->key.hardware_keycode = keycode;
        GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
        gdk_event_set_device(e, gdk_seat_get_keyboard(seat));
        gtk_main_do_event(e);
        gdk_event_free(e);
    }
    Pump();
}

// Text typed key by key into the window's focus widget, as a user types
// it (each character its own key press and release).
inline void TypeText(Gtk::Window& window, const std::string& utf8) {
    const Glib::ustring text(utf8);
    for (gunichar ch : text) SendKey(window, gdk_unicode_to_keyval(ch));
}

// Gives w the focus, selects what it holds (Ctrl+A) and types text over
// it key by key, as the user types.
inline void TypeText(Gtk::Window& window, Gtk::Widget& w, const std::string& text) {
    w.grab_focus();
    Pump();
    SendKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    TypeText(window, text);
}

// A tooltip is on the screen.
inline bool TooltipShown() {
    for (Gtk::Window* w : Gtk::Window::list_toplevels())
        if (w->get_type_hint() == Gdk::WINDOW_TYPE_HINT_TOOLTIP && w->get_mapped()) return true;
    return false;
}

// Moves the display's pointer to (x, y) in root coordinates, as the mouse
// does, and waits until the toolkit saw it.
inline bool MovePointer(int x, int y) {
    const std::string cmd = "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y);
    const bool moved = std::system(cmd.c_str()) == 0;
    SyncWithDisplay();
    return moved;
}

// One wheel notch (down, or up) with the display's pointer at (x, y), as a
// mouse gives it.
inline bool WheelAt(int x, int y, bool down = true) {
    const std::string cmd =
        "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click " + (down ? "5" : "4");
    const bool turned = std::system(cmd.c_str()) == 0;
    SyncWithDisplay();
    return turned;
}

// The middle of a widget in root coordinates.
inline std::pair<int, int> RootCentre(Gtk::Widget& w) {
    const Gtk::Allocation a = w.get_allocation();
    int x = 0, y = 0;
    w.get_window()->get_root_coords(a.get_x() + a.get_width() / 2, a.get_y() + a.get_height() / 2, x, y);
    return {x, y};
}

// A pointer event on a display window (coordinates relative to it, the
// root coordinates worked out from them), delivered as the display would:
// GDK_MOTION_NOTIFY, GDK_BUTTON_PRESS, GDK_2BUTTON_PRESS or
// GDK_BUTTON_RELEASE.
inline void SendPointerTo(GdkWindow* target, GdkEventType type, int x, int y, guint state, guint button) {
    GdkEvent* e = gdk_event_new(type);
    GdkWindow* window = GDK_WINDOW(g_object_ref(target));
    int rx = 0, ry = 0;
    gdk_window_get_root_coords(target, x, y, &rx, &ry);
    if (type == GDK_MOTION_NOTIFY) {
        e->motion.window = window;
        e->motion.send_event = TRUE;
        e->motion.time = GDK_CURRENT_TIME;
        e->motion.x = x;
        e->motion.y = y;
        e->motion.x_root = rx;
        e->motion.y_root = ry;
        e->motion.state = state;
    } else {
        e->button.window = window;
        e->button.send_event = TRUE;
        e->button.time = GDK_CURRENT_TIME;
        e->button.x = x;
        e->button.y = y;
        e->button.x_root = rx;
        e->button.y_root = ry;
        e->button.state = state;
        e->button.button = button;
    }
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    gdk_event_set_device(e, gdk_seat_get_pointer(seat));
    gtk_main_do_event(e);
    gdk_event_free(e);
    Pump();
}

// The same on the widget's own window.
inline void SendPointer(Gtk::Widget& w, GdkEventType type, int x, int y, guint state, guint button) {
    SendPointerTo(w.get_window()->gobj(), type, x, y, state, button);
}

// The window gets the keyboard focus as a window manager would give it (the
// test display has none): from then on focus moves inside it send their
// focus-in and focus-out events.
inline void FocusWindow(Gtk::Window& window) {
    GdkEvent* e = gdk_event_new(GDK_FOCUS_CHANGE);
    e->focus_change.window = GDK_WINDOW(g_object_ref(window.get_window()->gobj()));
    e->focus_change.send_event = TRUE;
    e->focus_change.in = TRUE;
    gdk_event_set_device(e, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_main_do_event(e);
    gdk_event_free(e);
    Pump();
}

// The window manager's close request (the title bar's close button).
inline void SendDelete(Gtk::Window& window) {
    GdkEvent* e = gdk_event_new(GDK_DELETE);
    e->any.window = GDK_WINDOW(g_object_ref(window.get_window()->gobj()));
    gtk_main_do_event(e);
    gdk_event_free(e);
}

// Waits until the window has painted a fresh frame.
inline void WaitForFrame(Gtk::Window& window) {
    window.queue_draw();
    int frames = 0;
    guint id = window.add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>&) {
        ++frames;
        return true;
    });
    PumpUntil([&] { return frames >= 3; }, 5000);
    window.remove_tick_callback(id);
    Pump();
}

// The pixels of a display window, saved as artefact name.png.
inline std::string SavePixels(const Glib::RefPtr<Gdk::Window>& gw, const std::string& name) {
    std::string path = ArtefactDir() + name + ".png";
    auto pb = Gdk::Pixbuf::create(gw, 0, 0, gw->get_width(), gw->get_height());
    if (pb) pb->save(path, "png");
    return path;
}

// The window's pixels as the display shows them, saved as artefact
// name.png.
inline std::string SaveWindowShot(Gtk::Window& window, const std::string& name) {
    WaitForFrame(window);
    auto gw = window.get_window();
    return gw ? SavePixels(gw, name) : "";
}

inline std::string SaveScreenShot(const std::string& name) {
    return SavePixels(Gdk::Screen::get_default()->get_root_window(), name);
}

}  // namespace korv::test
