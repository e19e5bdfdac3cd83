#pragma once
// The real main window under X on a task of the test, with scripted dialogs,
// a recording launcher and the default folders in a fresh program folder;
// the Russian interface (the program's own language) while it is open.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/gtk/gui_support.h"
#include "mainwindow/main_window.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "support/test_support.h"

namespace korv::mainwindow::test {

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
