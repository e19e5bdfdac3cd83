#pragma once
// The real main window under X on a task of the test, with scripted dialogs,
// a recording launcher and the default folders in a fresh program folder;
// the Russian interface (the program's own language) while it is open.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>

#include "app/gtk/gui_support.h"
#include "mainwindow/main_window.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "support/test_support.h"

namespace korv::mainwindow::test {

// The widget of that name in w's tree (w itself included); nullptr if none.
inline Gtk::Widget* FindNamed(Gtk::Widget& w, const std::string& name) {
    if (w.get_name() == name) return &w;
    auto* c = dynamic_cast<Gtk::Container*>(&w);
    if (!c) return nullptr;
    for (Gtk::Widget* child : c->get_children())
        if (Gtk::Widget* f = FindNamed(*child, name)) return f;
    return nullptr;
}

class RealMainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        for (const char* sub : {"Data", "Tasks", "Library", "Results", "Export"}) korv::test::MakeDirs(dir / sub);
        app::SetDefaultConfig(app::Config());
        SetLanguage("Russian.ini");
    }
    void TearDown() override {
        window.reset();
        korv::test::Pump();
        SetLanguage("English.ini");
    }
    void SetLanguage(const std::string& file) {
        app::Config().LanguageFile = file;
        app::SetInterfaceLanguage(dir.path(), file);
    }
    void Open(model::struct_Task t) {
        task = std::move(t);
        window = std::make_unique<MainWindow>(task, app::Config(), dialogs, launcher);
        window->show();
        korv::test::WaitForFrame(*window);
        korv::test::FocusWindow(*window);
    }
    MainWindowCore& core() { return window->core(); }
    // A ribbon button pressed as the user presses it.
    void Click(const std::string& action) {
        Gtk::Button* b = window->ribbon().button(action);
        ASSERT_NE(b, nullptr) << action;
        ASSERT_TRUE(b->is_sensitive()) << action;
        b->clicked();
        korv::test::Pump();
    }
    // The middle of a task-grid cell in the grid area's coordinates.
    std::pair<int, int> CellCenter(int col, int row) {
        const ui::PixelRect r = core().grid().CellRect(col, row);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Pointer events on the task grid as the display delivers them; the
    // left button held for moves and the release.
    void PressAt(int x, int y, guint button = 1, guint state = 0) {
        korv::test::SendPointer(window->grid_view().area(), GDK_BUTTON_PRESS, x, y, state, button);
    }
    void MoveTo(int x, int y, guint state = GDK_BUTTON1_MASK) {
        korv::test::SendPointer(window->grid_view().area(), GDK_MOTION_NOTIFY, x, y, state, 0);
    }
    void ReleaseAt(int x, int y, guint button = 1) {
        korv::test::SendPointer(window->grid_view().area(), GDK_BUTTON_RELEASE, x, y,
                                button == 1 ? GDK_BUTTON1_MASK : GDK_BUTTON3_MASK, button);
    }
    // Ctrl with a letter, pressed in the window.
    void PressCtrl(guint keyval) { PressKey(keyval, GDK_CONTROL_MASK); }
    // A key with modifiers, pressed in the window with the key's own keycode.
    void PressKey(guint keyval, guint state) {
        GdkKeymapKey* keys = nullptr;
        gint n = 0;
        guint16 hw = 0;
        if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &keys,
                                              &n)) {
            hw = static_cast<guint16>(keys[0].keycode);
            g_free(keys);
        }
        GdkEvent* e = gdk_event_new(GDK_KEY_PRESS);
        e->key.window = GDK_WINDOW(g_object_ref(window->get_window()->gobj()));
        e->key.send_event = TRUE;
        e->key.time = GDK_CURRENT_TIME;
        e->key.keyval = keyval;
        e->key.hardware_keycode = hw;
        e->key.state = state;
        gdk_event_set_device(e, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
        gtk_main_do_event(e);
        gdk_event_free(e);
        korv::test::Pump();
    }
    // The window's pixels as the display shows them now.
    Glib::RefPtr<Gdk::Pixbuf> Pixels() {
        korv::test::WaitForFrame(*window);
        auto gw = window->get_window();
        return Gdk::Pixbuf::create(gw, 0, 0, gw->get_width(), gw->get_height());
    }
    // Pixels of exactly that colour inside the task grid's area.
    int GridPixelsOf(const Glib::RefPtr<Gdk::Pixbuf>& px, int r, int g, int b) {
        int gx = 0, gy = 0;
        window->grid_view().area().translate_coordinates(*window, 0, 0, gx, gy);
        const ui::GridViewCore& grid = core().grid();
        int n = 0;
        for (int y = 0; y < grid.view_height() && gy + y < px->get_height(); ++y)
            for (int x = 0; x < grid.view_width() && gx + x < px->get_width(); ++x) {
                const guint8* p =
                    px->get_pixels() + (gy + y) * px->get_rowstride() + (gx + x) * px->get_n_channels();
                if (p[0] == r && p[1] == g && p[2] == b) ++n;
            }
        return n;
    }
    // The program's windows on screen besides the main window.
    int OtherWindowsShown() {
        int n = 0;
        for (Gtk::Window* w : Gtk::Window::list_toplevels())
            if (w != window.get() && w->get_visible() && w->get_type_hint() != Gdk::WINDOW_TYPE_HINT_TOOLTIP) ++n;
        return n;
    }

    korv::test::TempDir dir;
    model::struct_Task task;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    std::unique_ptr<MainWindow> window;
};

}  // namespace korv::mainwindow::test
