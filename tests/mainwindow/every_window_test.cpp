// Every window of the program reached through the real main window as a
// user reaches it (ribbon commands pressed, double clicks at the task grid's
// cells), in both languages: each is pictured as
// every_window_<name>_<lang>.png, and in the English interface none of its
// widgets shows a Russian design text of its own component table. A window
// that lands later is one line of the table.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <set>

#include "app/gtk/form_window.h"
#include "app/gtk/window_registry.h"
#include "catalog/catalog_check.h"
#include "drawing/segment_fixtures.h"
#include "forms/core/overhead_fixtures.h"
#include "model/task_sheets.h"
#include "support/program_windows.h"
#include "window_fixture.h"

namespace korv::mainwindow {
namespace {

bool HasCyrillic(const std::string& text) {
    for (unsigned char ch : text)
        if (ch >= 0xD0 && ch <= 0xD3) return true;
    return false;
}

// Texts that stay Russian in every language, and the catalog's own data.
const std::set<std::string>& ExemptTexts() {
    static const std::set<std::string> texts = {"Заменить выбранные справочники?", "Заменить сегмент?"};
    return texts;
}

// The Russian design texts of a form's component table (captions, texts
// and hints as the table gives them, before any translation).
std::set<std::string> DesignTexts(const std::string& form_name) {
    static gtk::WindowRegistry registry = [] {
        gtk::WindowRegistry r;
        korv::test::RegisterProgramWindows(r);
        return r;
    }();
    std::set<std::string> texts;
    const gtk::WindowEntry* entry = registry.Find(form_name);
    if (!entry) return texts;
    const std::unique_ptr<ui::FormModel> form = entry->components();
    auto add = [&](const std::string& t) {
        if (HasCyrillic(t) && !ExemptTexts().count(t)) texts.insert(t);
    };
    add(form->Caption());
    for (const auto& c : form->components()) {
        add(c->Caption());
        add(c->HintText());
        add(c->Text());
    }
    return texts;
}

// What the window's widgets show: labels, buttons, frames and its title.
void ShownTexts(Gtk::Widget& w, std::vector<std::string>& out) {
    if (!w.get_visible()) return;
    if (auto* l = dynamic_cast<Gtk::Label*>(&w)) out.push_back(l->get_text());
    if (auto* b = dynamic_cast<Gtk::Button*>(&w)) out.push_back(b->get_label());
    if (auto* f = dynamic_cast<Gtk::Frame*>(&w)) out.push_back(f->get_label());
    if (w.get_has_tooltip()) out.push_back(w.get_tooltip_text());
    if (auto* c = dynamic_cast<Gtk::Container*>(&w))
        for (Gtk::Widget* child : c->get_children()) ShownTexts(*child, out);
}

// One window of the program and how a user opens it from the main window.
struct Road {
    const char* shot;
    int kind;                 // the task-kind tab it is reached on
    const char* action = "";  // a ribbon command (on this cell, when given), or
    int col = -1, row = -1;   // a double click at this cell
    const char* before = "";  // a ribbon command pressed first
};

class EveryWindow : public test::RealMainWindow, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        RealMainWindow::SetUp();
        SetLanguage(english() ? "English.ini" : "Russian.ini");
        // The catalog windows open on a prepared default catalog.
        catalog::CatalogNotPrepared = false;
        catalog::CreateDefaultCatalog(app::Config());
        model::struct_Task t = korv::test::TaskWithRow(model::kTabOverhead, 2, korv::test::StoredOverheadRow(2));
        t.General.Task_Name = dir / "Tasks/line.pdj";
        // A cable trench on the cable sheet: its rows open the cable form
        // and its column the segment modelling.
        model::struct_varSegment_LC trench = korv::test::CableTrenchSegment();
        trench.General.Col = 2;
        for (std::size_t i = 0; i < trench.Lines.size(); ++i) trench.Lines[i].Row = static_cast<int>(i) + 2;
        t.Cable_Models[0].Segments.push_back(trench);
        Open(std::move(t));
    }
    void TearDown() override {
        catalog::CatalogNotPrepared = false;
        RealMainWindow::TearDown();
    }
    bool english() const { return std::string(GetParam()) == "en"; }
    void DoubleClickCell(int col, int row) {
        const auto [x, y] = CellCenter(col, row);
        PressAt(x, y);
        korv::test::SendPointer(window->grid_view().area(), GDK_2BUTTON_PRESS, x, y, 0, 1);
        ReleaseAt(x, y);
    }
    // Opens the window of the road; the first window mapped over the main
    // window is pictured, checked and closed. Returns the form's name
    // ("" for a window that is not built from a component table).
    std::optional<std::string> Visit(const Road& road) {
        std::set<Gtk::Window*> before;
        for (Gtk::Window* w : Gtk::Window::list_toplevels()) before.insert(w);
        std::optional<std::string> seen;
        const std::string shot = std::string("every_window_") + road.shot + "_" + GetParam();
        auto watch = Glib::signal_timeout().connect(
            [&] {
                for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
                    if (before.count(w) || w == window.get() || !w->get_mapped()) continue;
                    korv::test::WaitForFrame(*w);
                    korv::test::SaveWindowShot(*w, shot);
                    auto* form = dynamic_cast<gtk::FormWindow*>(w);
                    seen = form ? form->model().name() : "";
                    if (english() && form) CheckNoDesignTexts(*form);
                    if (form) form->Close(ui::ModalResult::Cancel);
                    else w->hide();
                    return false;
                }
                return true;
            },
            50);
        auto limit = Glib::signal_timeout().connect(
            [&] {
                for (Gtk::Window* w : Gtk::Window::list_toplevels())
                    if (!before.count(w) && w != window.get()) w->hide();
                return false;
            },
            20000);
        core().SelectTaskKind(road.kind);
        korv::test::Pump();
        if (*road.before) Click(road.before);
        if (!*road.action) {
            DoubleClickCell(road.col, road.row);
        } else if (Gtk::Button* quick = window->quick_button(road.action)) {
            quick->clicked();  // the quick-access bar over the ribbon
        } else if (road.col >= 0) {
            const auto [x, y] = CellCenter(road.col, road.row);
            PressAt(x, y);
            ReleaseAt(x, y);
            korv::test::Pump();
            Click(road.action);
        } else {
            Click(road.action);
        }
        korv::test::PumpUntil([&] { return seen.has_value(); }, 10000);
        watch.disconnect();
        limit.disconnect();
        korv::test::Pump();
        return seen;
    }
    void CheckNoDesignTexts(gtk::FormWindow& form) {
        const std::set<std::string> design = DesignTexts(form.model().name());
        std::vector<std::string> shown{form.get_title()};
        ShownTexts(form, shown);
        for (const std::string& t : shown)
            EXPECT_FALSE(design.count(t)) << form.model().name() << " shows its design text \"" << t << "\"";
    }
};

// The table: every window, how it is reached, the form it must be.
const struct {
    Road road;
    const char* form;
} kRoads[] = {
    {{"settings", model::kTabOverhead, "aConfig"}, "FConfig_New"},
    {{"about", model::kTabOverhead, "aAbout"}, "FAbout"},
    {{"overhead_row", model::kTabOverhead, "", 2, 2}, "FData_VL"},
    {{"segment_header", model::kTabOverhead, "", 2, 0}, "FDataLC_Head"},
    {{"catalog_towers", model::kTabOverhead, "aDbTowers"}, nullptr},
    {{"catalog_conductors", model::kTabOverhead, "aDbConductors"}, nullptr},
    {{"catalog_shield_wires", model::kTabOverhead, "aDbShield"}, nullptr},
    {{"catalog_insulators", model::kTabOverhead, "aDbInsulators"}, nullptr},
    {{"catalog_cables", model::kTabOverhead, "aDbCables"}, "FCable_new"},
    {{"catalog_transformers", model::kTabOverhead, "aDbTAT"}, "FTAT"},
    {{"catalog_reactors", model::kTabOverhead, "aDBReactors"}, "FReac_New"},
    {{"catalog_soils", model::kTabOverhead, "aDbSoils"}, nullptr},
    {{"catalog_voltages", model::kTabOverhead, "aDbVoltages"}, nullptr},
    {{"catalog_import_zolmw", model::kTabOverhead, "aDbZOLMW"}, "FImportDBZOVR"},
    {{"catalog_import_devud", model::kTabOverhead, "aDbDEVUD"}, "FImportDBZOVR"},
    {{"catalog_import_database", model::kTabOverhead, "aDbKORV120"}, "FImportDBKORV"},
    {{"cable_row", model::kTabCable, "", 2, 2}, nullptr},
    {{"transformer_row", model::kTabTAT, "", 2, 2}, nullptr},
    {{"reactor_row", model::kTabReac, "", 2, 2}, nullptr},
    {{"segment_modelling", model::kTabCable, "aColEdit", 2, 2}, nullptr},
    // Last: it leaves the task calculated.
    {{"export", model::kTabOverhead, "aExport", -1, -1, "aTaskCalc"}, "FExport2"},
};

TEST_P(EveryWindow, OpensFromTheMainWindowAndSpeaksTheInterfaceLanguage) {
    for (const auto& [road, form] : kRoads) {
        SCOPED_TRACE(road.shot);
        dialogs.Clear();
        const std::optional<std::string> seen = Visit(road);
        EXPECT_TRUE(seen.has_value()) << road.shot << " opened no window";
        if (seen && form) EXPECT_EQ(*seen, form);
        if (seen) std::printf("%s: %s\n", road.shot, seen->c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryWindow, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace korv::mainwindow
