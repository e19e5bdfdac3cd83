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
#include "support/sqlite_fixture.h"
#include "support/test_settings.h"

namespace korv::test {

// Lengths in mm, areas in mm², Ω/km; powers MVA, voltages kV, uk %, losses
// kW, currents A, Xr Ω, Lnom mH, Qnom Mvar.
inline void AddPassportRecords(const std::string& path) {
    catalog::TCatalogDatabase db(path, false);
    catalog::ExecCatalogSQL(
        db,
        "INSERT INTO Cable(Tag,\"Group\",Title,U,Core_Count,Conductor_Material,Conductor_Segment,Conductor_F,"
        "Conductor_Radius,Conductor_Rpu,Insulator_Material,Insulator_Thickness,Shield_Material,Shield_F,"
        "Shield_RadiusIn,Shield_RadiusOut,Shield_Thickness,Shield_Rpu,Cable_Full_Diametr,D,Cud,Pipe_Yes) VALUES"
        "(1,'10 kV','APvP 1x240/35',10,0,1,0,240,9.2,0.125,0,4.5,0,35,14.7,15.2,0.5,0.524,19.2,0,0,0),"
        "(2,'6 kV','AAB 3x95',6,3,1,1,95,5.5,0.32,3,2.0,NULL,NULL,NULL,NULL,NULL,NULL,22,16,0,0),"
        "(3,'20 kV','N2XSY 1x150',20,0,0,0,150,7.3,0.124,0,5.5,0,25,13.4,13.9,0.5,0.727,17.5,0,0,0)");
    catalog::ExecCatalogSQL(
        db,
        "INSERT INTO Trans(Tag,Title,Type,Type2,N_Phase,N_Windings,N_nn,S,Ssn,Snn,U_V,U_S,U_N,"
        "Uk_VS,Uk_VN,Uk_SN,Pk_VS,Pk_VN,Pk_SN,Pxx,Ixx,Y_VN,Y_SN,Y_NN,RPN,RPN_Side,RPN_U,RPN_N_Plus,RPN_N_Minus,"
        "RPN_Step_Plus,RPN_Step_Minus) VALUES"
        "(1,'ТДН-16000/110',0,'Трансформатор',3,2,0,16,0,16,115,0,11,0,10.5,0,0,85,0,18,0.7,0,1,2,0,0,115,9,9,"
        "1.78,1.78),"
        "(2,'ТДТН-40000/110',0,'Трансформатор',3,3,0,40,40,40,115,38.5,11,10.5,17.5,6.5,200,200,200,39,0.6,0,0,2,"
        "0,0,115,9,9,1.78,1.78)");
    catalog::ExecCatalogSQL(
        db,
        "INSERT INTO Reactor(Tag,Title,Un,\"In\",Xr,dP,Ksv,ReacType,LossBasis,Qnom,Lnom,UnNeutral) VALUES"
        "(1,'РБ-10-1000-0,56',10,1000,0.56,8.3,0,1,1,0,0,0),"
        "(2,'РБС-10-2x1600-0,35',10,1600,0.35,0,0.5,2,0,0,0,0),"
        "(3,'РОМ-110-33',110,0,0,0,0,6,0,33,0,0)");
    catalog::CatalogCommit(db);
}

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
