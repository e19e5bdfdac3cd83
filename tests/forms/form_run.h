#pragma once
// Runs a data-entry form's window modally for a test: the script acts once
// the window is on screen; a form still open long after is closed and
// fails the test.

#include <gtest/gtest.h>

#include <functional>

#include "app/gtk/form_window.h"
#include "app/gtk/gui_support.h"
#include "app/languages.h"
#include "app/paths.h"
#include "app/settings.h"
#include "catalog_picks_fixture.h"

namespace korv::test {

inline gtk::ModalResult RunForm(gtk::FormWindow& window, const std::function<void()>& script) {
    auto start = Glib::signal_timeout().connect(
        [&window, script] {
            if (!window.get_mapped()) return true;
            WaitForFrame(window);
            script();
            return false;
        },
        20);
    auto limit = Glib::signal_timeout().connect(
        [&window] {
            ADD_FAILURE() << "the form did not close";
            window.Close(gtk::ModalResult::None);
            return false;
        },
        20000);
    const gtk::ModalResult r = window.ShowModal(nullptr);
    start.disconnect();
    limit.disconnect();
    return r;
}

// A fresh base folder with the fixture catalog, the language of the
// parameter ("en" or "ru"), scripted dialogs and picks from the catalog.
class FormWindowTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        for (const char* sub : {"Data", "Tasks", "Library", "Results", "Export"}) MakeDirs(dir / sub);
        app::SetDefaultConfig(app::Config());
        SetLanguage(GetParam());
        picks = std::make_unique<CatalogFilePicks>(MakeFixtureCatalog(), 7, 4);
    }
    void TearDown() override { SetLanguage("en"); }
    void SetLanguage(const std::string& lang) {
        app::Config().LanguageFile = lang == "ru" ? "Russian.ini" : "English.ini";
        app::SetInterfaceLanguage(dir.path(), app::Config().LanguageFile);
    }
    // A screenshot kept as artefact name_<language>.png.
    std::string Shot(Gtk::Window& window, const std::string& name) {
        return SaveWindowShot(window, name + "_" + GetParam());
    }

    TempDir dir;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    std::unique_ptr<CatalogFilePicks> picks;
};

}  // namespace korv::test
