#pragma once
// The catalog windows under X: a fresh base folder with the program's
// default catalog plus fixture rows put in with plain SQL, scripted dialogs,
// and the few steps a user takes on a grid (clicks, typing into a cell).

#include <gtest/gtest.h>
#include <gtkmm.h>

#include <functional>
#include <string>
#include <vector>

#include "app/gtk/gui_support.h"
#include "app/ui/grid_painting.h"
#include "catalog/catalog_check.h"
#include "catalog/catalog_db.h"
#include "catalog/gtk/catalog_grid.h"
#include "catalog/ui/catalog_form.h"
#include "drawing/recording_canvas.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "support/sqlite_fixture.h"
#include "support/test_settings.h"
#include "support/test_support.h"

namespace korv::test {

class CatalogWindowTest : public testing::Test {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        for (const char* sub : {"Data", "Tasks", "Library", "Results", "Export"}) MakeDirs(dir / sub);
        app::SetDefaultConfig(app::Config());
        SetLanguage("en");
        path = catalog::CreateDefaultCatalog(app::Config());
        // Conductors and shield wires; the group of row 5 holds quotes and SQL.
        MakeDb(path,
               "DELETE FROM Conductor;"
               "INSERT INTO Conductor(Tag,\"Group\",Title,RTemp1_50,XTemp1_50,RTemp1_60,XTemp1_60,Diametr,GMD,typewire) "
               "VALUES(1,'AC','AC-70/11',0.422,0.444,0.5,0.533,11.4,4.4,0),"
               "(2,'AC','AC-95/16',0.301,0.434,0.36,0.521,13.5,5.3,0),"
               "(3,'TK','TK-50',3.5,0.8,4.2,0.96,9.1,3.5,1),"
               "(4,'Медь','М-70',0.268,0.4,0.32,0.48,10.7,4.2,0),"
               "(5,'x'' OR ''1''=''1','Odd',1,1,1,1,10,4,0);"
               "DELETE FROM Isolator;"
               "INSERT INTO Isolator(Tag,\"Group\",Title,L,Isol_mm,typeinsulator) VALUES"
               "(1,'ПС','PS-70E',127,0,0),(2,'ПС','PS-120B',146,0,0),(3,'ЛК','LK-70/110',1200,1,1);"
               "DELETE FROM Tower;"
               "INSERT INTO Tower(tag,\"Group\",Title,U,Tower_mm,CountCircuits,CountNeutrales) VALUES"
               "(1,'P','P110-1',110,0,1,1),(2,'U','P220-3',220,0,3,0);"
               "INSERT INTO Tower_Cond(Tag,Phase,Position_Number,X_Coord,Y_Coord,Tag_Tower) VALUES"
               "(1,'A',1,-3000,20000,1),(2,'B',1,0,22000,1),(3,'C',1,3000,20000,1),"
               "(4,'A',1,-4000,20000,2),(5,'B',1,-4000,24000,2),(6,'C',1,-4000,28000,2),"
               "(7,'A',2,4000,20000,2),(8,'B',2,4000,24000,2),(9,'C',2,4000,28000,2),"
               "(10,'A',3,0,32000,2),(11,'B',3,0,36000,2),(12,'C',3,0,40000,2);"
               "INSERT INTO Tower_Neut(Tag,Phase,Position_Number,X_Coord,Y_Coord,Tag_Tower) "
               "VALUES(1,'T',1,0,26000,1)");
    }
    void TearDown() override { SetLanguage("en"); }
    void SetLanguage(const std::string& lang) {
        app::Config().LanguageFile = lang == "ru" ? "Russian.ini" : "English.ini";
        app::SetInterfaceLanguage(dir.path(), app::Config().LanguageFile);
    }
    catalog_ui::CatalogFormServices Services() {
        return {dialogs, launcher, clock, [](const std::string& p) { return catalog::CreateCatalogDatabase(p, false); }};
    }
    // The window on screen, drawn and with the focus.
    static void Shown(Gtk::Window& w) {
        PumpUntil([&] { return w.get_mapped(); });
        WaitForFrame(w);
        FocusWindow(w);
    }
    // A click (or a double click) on a cell of the grid, given in the
    // grid's own rows (0 the title row).
    static void Click(catalog_gtk::CatalogGrid& g, int col, int row, bool twice = false) {
        g.core().ScrollIntoView(col, row);
        Pump();
        const ui::PixelRect r = g.core().CellRect(col, row);
        Gtk::DrawingArea& area = g.view().area();
        SendPointer(area, GDK_BUTTON_PRESS, r.x + 5, r.y + 5, 0, 1);
        SendPointer(area, GDK_BUTTON_RELEASE, r.x + 5, r.y + 5, 0, 1);
        if (twice) {
            SendPointer(area, GDK_BUTTON_PRESS, r.x + 5, r.y + 5, 0, 1);
            SendPointer(area, GDK_2BUTTON_PRESS, r.x + 5, r.y + 5, 0, 1);
            SendPointer(area, GDK_BUTTON_RELEASE, r.x + 5, r.y + 5, 0, 1);
        }
    }
    // Clicks the cell, opens its editor with F2 and puts text into it as
    // typing would; Enter commits it when commit.
    static void TypeIntoCell(Gtk::Window& w, catalog_gtk::CatalogGrid& g, int col, int row, const std::string& text,
                             bool commit = true) {
        Click(g, col, row);
        SendKey(w, GDK_KEY_F2);
        ASSERT_TRUE(g.view().editor_entry().get_visible()) << "the cell opened no editor";
        g.view().editor_entry().set_text(text);
        Pump();
        if (commit) SendKey(w, GDK_KEY_Return);
    }
    // Every text the grid paints, through the window's own painter.
    static std::vector<std::string> PaintedTexts(catalog_gtk::CatalogGrid& g) {
        drawing::RecordingCanvas canvas;
        ui::PaintGridView(canvas, g.core(), g.view().colors, g.view().painter);
        std::vector<std::string> out;
        for (const drawing::CanvasCall& c : canvas.CallsOf("TextRect")) out.push_back(c.Text);
        return out;
    }
    // The texts the grid paints in column col, top to bottom (title row
    // first; rows scrolled out of view paint nothing). A hidden column's
    // place is its right neighbour's.
    static std::vector<std::string> PaintedColumn(catalog_gtk::CatalogGrid& g, int col) {
        std::vector<std::string> out;
        drawing::RecordingCanvas canvas;
        ui::PaintGridView(canvas, g.core(), g.view().colors, g.view().painter);
        const ui::PixelRect cell = g.core().CellRect(col, 0);
        for (const drawing::CanvasCall& c : canvas.CallsOf("TextRect"))
            if (!c.Args.empty() && c.Args[0] == cell.x + 4) out.push_back(c.Text);
        return out;
    }
    std::vector<std::string> Questions() const {
        std::vector<std::string> out;
        for (const auto& c : dialogs.calls())
            if (c.kind == ui::ScriptedDialogs::Call::Question) out.push_back(c.text);
        return out;
    }
    template <class W>
    static W& Widget(Gtk::Widget& w) {
        return dynamic_cast<W&>(w);
    }

    TempDir dir;
    std::string path;
    ScopedConfig keep_config;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    ui::ManualClock clock;
};

// Every text a person reads in the window: its title, labels, button
// captions, check box captions and the chosen items of its lists, for the
// checks of the interface language.
inline std::vector<std::string> VisibleTexts(Gtk::Widget& root) {
    std::vector<std::string> out;
    std::function<void(Gtk::Widget&)> walk = [&](Gtk::Widget& w) {
        if (!w.get_visible()) return;
        if (auto* label = dynamic_cast<Gtk::Label*>(&w)) out.push_back(label->get_text());
        if (auto* list = dynamic_cast<Gtk::ComboBoxText*>(&w)) out.push_back(list->get_active_text());
        if (auto* container = dynamic_cast<Gtk::Container*>(&w))
            for (Gtk::Widget* child : container->get_children()) walk(*child);
    };
    walk(root);
    if (auto* window = dynamic_cast<Gtk::Window*>(&root)) out.push_back(window->get_title());
    return out;
}

inline bool HasCyrillic(const std::string& text) {
    for (unsigned char ch : text)
        if (ch >= 0xD0 && ch <= 0xD3) return true;
    return false;
}

}  // namespace korv::test
