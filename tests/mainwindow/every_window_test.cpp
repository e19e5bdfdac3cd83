// Every window of the program reached through the real main window under X
// the way a user reaches it (ribbon buttons pressed, double clicks at the
// cells the task grid works out), on a fixture task and a fixture catalog,
// in both languages. Each window is kept as a screenshot, and in the
// English interface none of its widgets may show a Russian design text of
// the window's own component table. A window that lands later is one more
// line of kRoads; a line whose road opens nothing fails.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/gtk/form_window.h"
#include "app/gtk/startup_window.h"
#include "app/ui/form_translation.h"
#include "settings/languages.h"
#include "catalog/catalog_check.h"
#include "catalog/catalog_db.h"
#include "catalog/gtk/passport_catalog_fixture.h"
#include "export/gtk/export_window.h"
#include "forms/form_window_support.h"
#include "main_window_fixtures.h"
#include "support/program_windows.h"
#include "support/sqlite_fixture.h"
#include "window_fixture.h"

namespace korv::mainwindow {
namespace {

using namespace test;

// One thing the user does on the window in front: it either opens the
// next window (the road goes on in it) or only prepares the next step.
struct Step {
    std::string what;
    std::function<void(Gtk::Window& host, MainWindow& main)> act;
    bool opens = true;
};

struct Road {
    const char* window;  // the form name of the window at the road's end
    std::vector<Step> steps;
    const char* as = "";  // which of the window's uses, when it has several
};

// ---- The user's steps ------------------------------------------------------------------------

// A button of the ribbon or of the quick-access bar above it.
Step Ribbon(const std::string& action, bool opens = true) {
    return {"the ribbon button " + action,
            [action](Gtk::Window&, MainWindow& main) {
                Gtk::Button* b = main.ribbon().button(action);
                if (!b) b = main.quick_button(action);
                ASSERT_NE(b, nullptr) << "no ribbon button for " << action;
                ASSERT_TRUE(b->is_sensitive()) << action << " is disabled";
                b->clicked();
            },
            opens};
}

// The task-kind tab clicked (0 overhead, 1 cable, 2 overhead with cable,
// 3 transformers, 4 reactors).
Step KindTab(int kind) {
    return {"the task-kind tab " + std::to_string(kind),
            [kind](Gtk::Window&, MainWindow& main) {
                main.kind_tabs().set_current_page(kind);
                korv::test::Pump();
                ASSERT_EQ(main.core().kind_tab_index(), kind);
                korv::test::WaitForFrame(main);
            },
            false};
}

// A double click in the middle of a task-grid cell, where the grid itself
// says the cell is.
Step CellDoubleClick(int col, int row) {
    return {"a double click on cell (" + std::to_string(col) + ", " + std::to_string(row) + ")",
            [col, row](Gtk::Window&, MainWindow& main) {
                Gtk::Widget& area = main.grid_view().area();
                const ui::PixelRect r = main.core().grid().CellRect(col, row);
                ASSERT_GT(r.width, 0);
                const int x = r.x + r.width / 2, y = r.y + r.height / 2;
                korv::test::SendPointer(area, GDK_BUTTON_PRESS, x, y, 0, 1);
                korv::test::SendPointer(area, GDK_2BUTTON_PRESS, x, y, 0, 1);
                korv::test::SendPointer(area, GDK_BUTTON_RELEASE, x, y, 0, 1);
            }};
}

// A column selected with a click on its data cell.
Step CellClick(int col, int row) {
    return {"a click on cell (" + std::to_string(col) + ", " + std::to_string(row) + ")",
            [col, row](Gtk::Window&, MainWindow& main) {
                Gtk::Widget& area = main.grid_view().area();
                const ui::PixelRect r = main.core().grid().CellRect(col, row);
                ASSERT_GT(r.width, 0);
                const int x = r.x + r.width / 2, y = r.y + r.height / 2;
                korv::test::SendPointer(area, GDK_BUTTON_PRESS, x, y, 0, 1);
                korv::test::SendPointer(area, GDK_BUTTON_RELEASE, x, y, 0, 1);
            },
            false};
}

// A button of the window in front, by its component name, pressed once
// the window's periodic update has enabled it.
Step Button(const std::string& name) {
    return {"the button " + name, [name](Gtk::Window& host, MainWindow&) {
                auto* b = dynamic_cast<Gtk::Button*>(FindNamed(host, name));
                ASSERT_NE(b, nullptr) << "no button " << name << " in " << host.get_name();
                korv::test::PumpUntil([&] { return b->is_sensitive(); }, 3000);
                ASSERT_TRUE(b->is_sensitive()) << name << " is disabled";
                b->clicked();
            }};
}

// A sheet tab of the export window clicked.
Step ExportSheet(int page) {
    return {"the export sheet tab " + std::to_string(page),
            [page](Gtk::Window& host, MainWindow&) {
                auto* w = dynamic_cast<exportx::ExportWindow*>(&host);
                ASSERT_NE(w, nullptr);
                w->sheet_tabs().set_current_page(page);
                korv::test::Pump();
                korv::test::WaitForFrame(host);
            },
            false};
}

// Every window and how a user reaches it from the main window.
const std::vector<Road>& Roads() {
    static const std::vector<Road> roads = {
        {kMainFormName, {}},
        {"FConfig_New", {Ribbon("aConfig")}},
        {"FAbout", {Ribbon("aAbout")}},
        {"FData_VL", {KindTab(model::kTabOverhead), CellDoubleClick(2, 2)}},
        {"FDataLC_Head", {KindTab(model::kTabOverhead), CellDoubleClick(2, 0)}},
        {"FDataKL_New", {KindTab(model::kTabCable), CellDoubleClick(2, 2)}},
        {"FDataTAT", {KindTab(model::kTabTAT), CellDoubleClick(2, 2)}},
        {"FDataReac", {KindTab(model::kTabReac), CellDoubleClick(2, 2)}},
        {"FSegmentModeling", {KindTab(model::kTabCable), CellClick(2, 2), Ribbon("aColEdit")}},
        {"FExport2", {Ribbon("aTaskCalc", false), Ribbon("aExport")}},
        {"FExport2PrintPreview", {Ribbon("aTaskCalc", false), Ribbon("aExport"), ExportSheet(4), Button("btnPreview")}},
        {"FCable_new", {Ribbon("aDbCables")}},
        {"FTAT", {Ribbon("aDbTAT")}},
        {"FReac_New", {Ribbon("aDBReactors")}},
        {"FTower", {Ribbon("aDbTowers")}},
        {"FCond", {Ribbon("aDbConductors")}},
        {"FCond", {Ribbon("aDbShield")}, "shield_wires"},
        {"FIsolator", {Ribbon("aDbInsulators")}},
        {"FSoil", {Ribbon("aDbSoils")}},
        {"FVoltage", {Ribbon("aDbVoltages")}},
        {"FImportDBKORV", {Ribbon("aDbKORV120")}},
        {"FImportDBZOVR", {Ribbon("aDbZOLMW")}},
        {"FImportDBZOVR", {Ribbon("aDbDEVUD")}, "cable_line"},
    };
    return roads;
}

std::string RoadName(const Road& r) { return std::string(r.window) + (*r.as ? std::string("_") + r.as : ""); }

// ---- What a window shows -----------------------------------------------------------------------

bool HasCyrillic(const std::string& text) {
    for (unsigned char ch : text)
        if (ch >= 0xD0 && ch <= 0xD3) return true;
    return false;
}

// Without mnemonic marks and the spaces around.
std::string Plain(std::string s) {
    std::string out;
    for (char ch : s)
        if (ch != '_' && ch != '&') out += ch;
    const auto b = out.find_first_not_of(" \t\r\n");
    const auto e = out.find_last_not_of(" \t\r\n:");
    return b == std::string::npos ? "" : out.substr(b, e - b + 1);
}

// Texts that stay Russian in every language.
bool Exempt(const std::string& text) {
    static const std::set<std::string> kept = {"Заменить выбранные справочники?", "Заменить сегмент?"};
    return kept.count(text) > 0;
}

struct ShownText {
    std::string widget;  // its name or type
    std::string text;
};

// Entries are left out: they show the task's and the catalog's data.
void CollectTexts(GtkWidget* w, std::vector<ShownText>& out) {
    if (GTK_IS_ENTRY(w)) return;
    if (!gtk_widget_get_visible(w)) return;
    // Named after the nearest component around it.
    GtkWidget* named = w;
    while (named && std::string(gtk_widget_get_name(named)) == G_OBJECT_TYPE_NAME(named))
        named = gtk_widget_get_parent(named);
    const std::string who =
        std::string(G_OBJECT_TYPE_NAME(w)) + (named ? std::string(" in ") + gtk_widget_get_name(named) : "");
    auto add = [&](const char* s) {
        if (s && *s) out.push_back({who, s});
    };
    if (GTK_IS_LABEL(w)) add(gtk_label_get_text(GTK_LABEL(w)));
    if (gchar* tip = gtk_widget_get_tooltip_text(w)) {
        add(tip);
        g_free(tip);
    }
    if (GTK_IS_WINDOW(w)) add(gtk_window_get_title(GTK_WINDOW(w)));
    if (GTK_IS_COMBO_BOX(w)) {
        GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(w));
        GtkTreeIter it;
        if (model && gtk_tree_model_get_n_columns(model) > 0 &&
            gtk_tree_model_get_column_type(model, 0) == G_TYPE_STRING && gtk_tree_model_get_iter_first(model, &it))
            do {
                gchar* s = nullptr;
                gtk_tree_model_get(model, &it, 0, &s, -1);
                add(s);
                g_free(s);
            } while (gtk_tree_model_iter_next(model, &it));
    }
    if (GTK_IS_CONTAINER(w)) {
        // Internal children too: notebook tab labels, frame labels.
        std::vector<GtkWidget*> children;
        gtk_container_forall(
            GTK_CONTAINER(w), [](GtkWidget* c, gpointer data) { static_cast<std::vector<GtkWidget*>*>(data)->push_back(c); },
            &children);
        for (GtkWidget* c : children) CollectTexts(c, out);
    }
}

std::vector<ShownText> CollectTexts(Gtk::Window& w) {
    std::vector<ShownText> out;
    CollectTexts(GTK_WIDGET(w.gobj()), out);
    return out;
}

// The Russian texts the window's table gives by design; the English
// interface must show a translation in their place.
std::set<std::string> DesignTexts(const std::string& form_name) {
    static gtk::WindowRegistry registry = [] {
        gtk::WindowRegistry r;
        korv::test::RegisterProgramWindows(r);
        return r;
    }();
    std::set<std::string> texts;
    const gtk::WindowEntry* entry = registry.Find(form_name);
    if (!entry) return texts;
    auto form = entry->components();
    for (const ui::TranslationKey& k : ui::TranslationKeys(*form)) {
        // A table that is translated as it is built shows the current
        // language; the translation kept the design text of each caption
        // and hint (list items are not kept).
        const bool item = k.key.find("_item_") != std::string::npos;
        const std::string text = item ? k.design_text : ui::RememberDefaultText(k.section + "." + k.key, k.design_text);
        if (HasCyrillic(text)) texts.insert(Plain(text));
    }
    return texts;
}

bool IsRegistered(const std::string& form_name) {
    gtk::WindowRegistry r;
    korv::test::RegisterProgramWindows(r);
    return r.Find(form_name) != nullptr;
}

// ---- The test ------------------------------------------------------------------------------------

using Param = std::tuple<std::size_t, const char*>;

class EveryWindow : public RealMainWindow, public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override {
        RealMainWindow::SetUp();
        catalog::CatalogNotPrepared = false;
        saved_classes = model::VoltageClasses();
        app::SetFrequency(app::Config(), 50);
        SetLanguage(lang() == std::string("ru") ? "Russian.ini" : "English.ini");
        app::Config().Language = lang() == std::string("ru") ? "Русский" : "English";
        const std::string path = catalog::CreateDefaultCatalog(app::Config());
        korv::test::AddPassportRecords(path);
        // A tower with one circuit and a shield wire, two conductors, a
        // shield wire and an insulator string; soils and voltage classes
        // are the new catalog's own.
        korv::test::MakeDb(path,
                           "INSERT INTO Conductor(\"Group\",Title,RTemp1_50,XTemp1_50,Diametr,GMD,typewire) VALUES"
                           "('AC','AC-70/11',0.422,0.444,11.4,4.4,0),('AC','AC-240/32',0.118,0.405,21.6,8.4,0),"
                           "('TK','TK-50',3.5,0.8,9.1,3.5,1);"
                           "INSERT INTO Isolator(\"Group\",Title,L,Isol_mm,typeinsulator) VALUES('PS','PS-70E',127,0,0);"
                           "INSERT INTO Tower(tag,\"Group\",Title,U,Tower_mm,CountCircuits,CountNeutrales) VALUES"
                           "(1,'P','P110-1',110,0,1,1);"
                           "INSERT INTO Tower_Cond(Phase,Position_Number,X_Coord,Y_Coord,Tag_Tower) VALUES"
                           "('A',1,-3000,20000,1),('B',1,0,22000,1),('C',1,3000,20000,1);"
                           "INSERT INTO Tower_Neut(Phase,Position_Number,X_Coord,Y_Coord,Tag_Tower) "
                           "VALUES('T',1,0,26000,1)");
    }
    void TearDown() override {
        catalog::CatalogNotPrepared = false;
        app::SetBuiltinTableLoaderForTesting({});
        RealMainWindow::TearDown();
        model::VoltageClasses() = saved_classes;
    }
    const Road& road() const { return Roads()[std::get<0>(GetParam())]; }
    const char* lang() const { return std::get<1>(GetParam()); }

    // Every task-grid cell kind: SmallTask's sheets, with an overhead line
    // the engine calculates.
    static model::struct_Task FixtureTask() {
        model::struct_Task t = SmallTask();
        t.Line_Models[0] = CalculableLine().Line_Models[0];
        t.General.Tab_El = model::kTabOverhead;
        return t;
    }

    // Takes the step on host; the window it opens is followed to the end
    // of the road. Modal windows run their loop inside the step, so the
    // new window is looked for from a timer.
    void Follow(Gtk::Window& host, std::size_t i) {
        if (::testing::Test::HasFatalFailure()) return;
        if (i == road().steps.size()) {
            Check(host);
            return;
        }
        const Step& step = road().steps[i];
        SCOPED_TRACE(step.what);
        if (!step.opens) {
            step.act(host, *window);
            korv::test::Pump();
            Follow(host, i + 1);
            return;
        }
        std::set<Gtk::Window*> before;
        for (Gtk::Window* w : Gtk::Window::list_toplevels())
            if (w->get_mapped()) before.insert(w);
        Gtk::Window* opened = nullptr;
        bool done = false;
        auto watch = Glib::signal_timeout().connect(
            [&] {
                for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
                    if (!w->get_mapped() || before.count(w) || w->get_window_type() == Gtk::WINDOW_POPUP) continue;
                    opened = w;
                    korv::test::WaitForFrame(*w);
                    korv::test::FocusWindow(*w);
                    Follow(*w, i + 1);
                    if (auto* f = dynamic_cast<gtk::FormWindow*>(w)) f->Close(gtk::ModalResult::Cancel);
                    else korv::test::SendDelete(*w);
                    done = true;
                    return false;
                }
                return true;
            },
            30);
        step.act(host, *window);
        // A window shown without a modal loop maps after the step returns.
        korv::test::PumpUntil([&] { return done; }, 5000);
        watch.disconnect();
        EXPECT_TRUE(opened) << road().window << ": " << step.what << " opened no window";
        // A modal window is gone with its loop; a plain one only hides.
        auto gone = [&] {
            for (Gtk::Window* w : Gtk::Window::list_toplevels())
                if (w == opened) return !w->get_mapped();
            return true;
        };
        if (opened) {
            EXPECT_TRUE(korv::test::PumpUntil(gone, 5000)) << road().window << " stayed open";
        }
    }

    // Shown when the road has reached its window.
    void Check(Gtk::Window& w) {
        EXPECT_EQ(w.get_name(), road().window) << "a different window at the end of the road";
        if (design_pass) {
            for (const ShownText& s : CollectTexts(w))
                if (HasCyrillic(s.text)) design.insert(Plain(s.text));
            return;
        }
        EXPECT_FALSE(w.get_title().empty());
        // Whatever the screen, the window lies wholly inside the work area
        // of its monitor.
        const ui::PixelRect work = gtk::WorkAreaOf(w);
        Gdk::Rectangle frame;
        w.get_window()->get_frame_extents(frame);
        EXPECT_GE(frame.get_x(), work.x) << w.get_name();
        EXPECT_GE(frame.get_y(), work.y) << w.get_name();
        EXPECT_LE(frame.get_x() + frame.get_width(), work.right()) << w.get_name();
        EXPECT_LE(frame.get_y() + frame.get_height(), work.bottom()) << w.get_name();
        korv::test::SaveWindowShot(w, "every_window_" + RoadName(road()) + "_" + lang());
        checked = true;
        if (lang() != std::string("en")) return;
        for (const ShownText& s : CollectTexts(w))
            if (design.count(Plain(s.text)) && !Exempt(s.text))
                ADD_FAILURE() << w.get_name() << ": " << s.widget << " shows its design text \"" << s.text << "\"";
    }

    // The road taken on a fresh main window over the fixture task.
    void Travel() {
        window.reset();
        korv::test::Pump();
        Open(FixtureTask());
        task.General.TaskSaved = true;
        Follow(*window, 0);
    }

    // The window's design texts: the Russian texts of its component
    // table. A catalog window registers its table without texts (it keeps
    // them in its own code): for it they are the Russian texts it shows
    // when no language table gives one. A window designed in English has
    // none to look for.
    void LearnDesignTexts() {
        design = DesignTexts(road().window);
        if (!design.empty()) return;
        app::SetBuiltinTableLoaderForTesting([](const std::string&) { return std::string(); });
        SetLanguage("English.ini");
        design_pass = true;
        Travel();
        design_pass = false;
        app::SetBuiltinTableLoaderForTesting({});
        SetLanguage("English.ini");
    }

    bool design_pass = false;
    std::set<std::string> design;
    bool checked = false;
    model::struct_varU saved_classes;
};

TEST_P(EveryWindow, IsReachedFromTheMainWindowAndSpeaksTheLanguage) {
    ASSERT_TRUE(IsRegistered(road().window)) << road().window << " is not a registered window";
    if (lang() == std::string("en")) {
        LearnDesignTexts();
        if (HasFailure()) return;
        dialogs.Clear();
    }
    Travel();
    EXPECT_TRUE(checked) << road().window << " was not reached";
    EXPECT_TRUE(dialogs.Messages().empty()) << dialogs.Messages().front();
}

// A window registered for the snapshot tool but on no road is one the user
// cannot reach; the start-up window comes before the main window.
TEST(EveryWindowRoads, EveryRegisteredWindowHasARoad) {
    gtk::WindowRegistry registry;
    korv::test::RegisterProgramWindows(registry);
    std::set<std::string> on_roads;
    for (const Road& r : Roads()) on_roads.insert(r.window);
    for (const gtk::WindowEntry& e : registry.entries())
        if (e.name != gtk::kStartupFormName && !on_roads.count(e.name))
            ADD_FAILURE() << e.name << " cannot be reached from the main window";
}

std::string ParamName(const ::testing::TestParamInfo<Param>& info) {
    return RoadName(Roads()[std::get<0>(info.param)]) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(Roads, EveryWindow,
                         ::testing::Combine(::testing::Range<std::size_t>(0, Roads().size()),
                                            ::testing::Values("en", "ru")),
                         ParamName);

}  // namespace
}  // namespace korv::mainwindow
