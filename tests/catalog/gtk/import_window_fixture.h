#pragma once
// The catalog import windows under Xvfb: a fresh base folder with an empty
// local catalog, the language of the parameter ("en" or "ru"), scripted
// dialogs, and ways to reach the real widgets of a form's components.

#include <gtest/gtest.h>
#include <gtkmm.h>

#include <functional>
#include <string>

#include "app/gtk/form_window.h"
#include "app/gtk/gui_support.h"
#include "app/ui/dialogs.h"
#include "catalog/catalog_check.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "support/test_support.h"

namespace korv::test {

// The form's window on screen (windows are named after their forms), or null.
inline Gtk::Window* FindShown(const std::string& form_name) {
    for (Gtk::Window* w : Gtk::Window::list_toplevels())
        if (w->get_mapped() && w->get_name() == form_name) return w;
    return nullptr;
}

// Runs open, which shows the form's window modally and returns once it has
// closed; script acts on the window once it is on screen and drawn (inside
// its modal loop) and must close it. False when the window never showed.
template <class Window>
bool RunModalForm(const std::string& form_name, const std::function<void(Window&)>& script,
                  const std::function<void()>& open) {
    bool ran = false;
    auto timer = Glib::signal_timeout().connect(
        [&] {
            Gtk::Window* shown = FindShown(form_name);
            if (!shown) return true;
            WaitForFrame(*shown);
            ran = true;
            script(dynamic_cast<Window&>(*shown));
            return false;
        },
        20);
    open();
    timer.disconnect();
    return ran;
}

class ImportWindowTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        app::SetDefaultConfig(app::Config());
        app::Config().LanguageFile = std::string(GetParam()) == "ru" ? "Russian.ini" : "English.ini";
        app::SetInterfaceLanguage(dir.path(), app::Config().LanguageFile);
        catalog::CreateEmptyCatalog(local);
        catalog::FinishV6Catalog(local);
    }
    void TearDown() override { app::ResetLanguageState(); }

    // A screenshot kept as artefact name_<language>.png.
    std::string Shot(Gtk::Window& window, const std::string& name) {
        return SaveWindowShot(window, name + "_" + GetParam());
    }
    template <class View>
    static auto& Widget(gtk::FormWindow& w, ui::Component* c) {
        return static_cast<View&>(w.view().ViewFor(c)).get();
    }
    static Gtk::Entry& Entry(gtk::FormWindow& w, ui::Component* c) { return Widget<gtk::EditView>(w, c); }
    static Gtk::Button& Button(gtk::FormWindow& w, ui::Component* c) { return Widget<gtk::ButtonView>(w, c); }
    static Gtk::CheckButton& Check(gtk::FormWindow& w, ui::Component* c) { return Widget<gtk::CheckBoxView>(w, c); }
    static Gtk::Label& Label(gtk::FormWindow& w, ui::Component* c) { return Widget<gtk::LabelView>(w, c); }
    // Item `item` of a radio group, chosen as the user chooses it.
    static void ChooseItem(gtk::FormWindow& w, ui::Component* group, int item) {
        static_cast<gtk::RadioGroupView&>(w.view().ViewFor(group)).buttons().at(static_cast<std::size_t>(item))
            ->set_active(true);
        Pump();
    }
    static bool Shown(gtk::FormWindow& w, ui::Component* c) { return w.view().ViewFor(c).widget().get_mapped(); }

    // Runs f once from the main loop's next turn, which must come inside
    // the pending events of the form's long command (connect it just before
    // the command starts); ran stays false when the form was not busy then.
    template <class Busy>
    static sigc::connection WhileBusy(Busy busy, std::function<void()> f, bool& ran) {
        return Glib::signal_idle().connect([busy, f, &ran] {
            if (busy()) {
                ran = true;
                f();
            }
            return false;
        });
    }

    TempDir dir;
    std::string local = dir / "local.db";
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
};

}  // namespace korv::test
