#pragma once
// A fresh base folder whose default catalog holds a few cables,
// transformer nameplates and reactors, the language of the test's
// parameter ("en" or "ru"), scripted dialogs, and the steps a user takes
// on a catalog window's real widgets.

#include <gtest/gtest.h>
#include <gtkmm.h>

#include <string>

#include "app/gtk/gui_support.h"
#include "catalog/catalog_check.h"
#include "catalog/catalog_db.h"
#include "catalog/gtk/passport_catalogs.h"
#include "catalog/gtk/passport_form_window.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "support/passport_records.h"
#include "support/sqlite_fixture.h"
#include "support/test_settings.h"

namespace korv::test {

// How many rows a table of the catalog file holds, read with SQLite itself.
inline int CatalogRows(const std::string& path, const std::string& table) {
    return std::stoi(Query(path, "SELECT count(*) FROM " + table));
}

class PassportWindowTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        for (const char* sub : {"Data", "Tasks", "Library", "Results", "Export"}) MakeDirs(dir / sub);
        app::SetDefaultConfig(app::Config());
        SetLanguage(GetParam());
        path = catalog::CreateDefaultCatalog(app::Config());
        AddPassportRecords(path);
    }
    void TearDown() override { SetLanguage("en"); }
    void SetLanguage(const std::string& lang) {
        app::Config().LanguageFile = lang == "ru" ? "Russian.ini" : "English.ini";
        app::Config().Language = lang == "ru" ? "Русский" : "English";
        app::SetInterfaceLanguage(dir.path(), app::Config().LanguageFile);
    }
    catalog_ui::CatalogFormServices FormServices() { return {dialogs, launcher, clock}; }
    catalog_gtk::PassportCatalogServices Services() { return {nullptr, dialogs, launcher, clock, path}; }
    std::string Shot(Gtk::Window& window, const std::string& name) {
        return SaveWindowShot(window, name + "_" + GetParam());
    }

    // The pixels of the widget as the screen shows it that differ from its
    // top left pixel (the background).
    static int DrawnPixels(Gtk::Window& window, Gtk::Widget& area) {
        int x = 0, y = 0;
        area.translate_coordinates(window, 0, 0, x, y);
        auto pb = Gdk::Pixbuf::create(window.get_window(), x, y, area.get_allocated_width(),
                                      area.get_allocated_height());
        if (!pb) return -1;
        const guint8* base = pb->get_pixels();
        int n = 0;
        for (int j = 0; j < pb->get_height(); ++j)
            for (int i = 0; i < pb->get_width(); ++i) {
                const guint8* p = base + j * pb->get_rowstride() + i * pb->get_n_channels();
                n += p[0] != base[0] || p[1] != base[1] || p[2] != base[2];
            }
        return n;
    }
    // A click on a data cell of the window's grid (row counted without the
    // title row), with the real pointer events.
    static void ClickRow(catalog_gtk::CatalogFormWindow& w, int row, int col = 0) {
        const ui::PixelRect r = w.grid().core().CellRect(col, row + 1);
        Gtk::DrawingArea& area = w.grid().view().area();
        SendPointer(area, GDK_BUTTON_PRESS, r.x + r.width / 2, r.y + r.height / 2, 0, 1);
        SendPointer(area, GDK_BUTTON_RELEASE, r.x + r.width / 2, r.y + r.height / 2, GDK_BUTTON1_MASK, 1);
    }
    template <class W>
    static W& Widget(catalog_gtk::CatalogFormWindow& w, const std::string& name) {
        return dynamic_cast<W&>(w.WidgetOf(name));
    }

    TempDir dir;
    ScopedConfig keep_config;
    std::string path;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    ui::ManualClock clock;
};

}  // namespace korv::test
