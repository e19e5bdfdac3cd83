// The test-only geometry report: with KORV_TEST_GEOMETRY set, every watched
// window writes where its named widgets, action buttons and visible grid
// cells are in root coordinates, which the end-to-end test aims its clicks
// with. Checked against the widgets' own positions, read independently
// through GDK.

#include "app/gtk/geometry_report.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/gtk/form_window.h"
#include "app/gtk/grid_view.h"
#include "gui_support.h"
#include "support/test_support.h"

// Last: the X headers define macros (None, Bool) that clash with names above.
#include <gdk/gdkx.h>

namespace korv::gtk {
namespace {

using K = ui::ComponentKind;
using nlohmann::json;

// Root coordinates of a widget's origin, through its own GDK window chain.
std::pair<int, int> RootOf(Gtk::Widget& w) {
    // Needs a realized toplevel, since its GDK window is asked for the origin. A widget at (10,
    // 20) in a window whose origin is (100, 50) gives (110, 70).
    int x = 0, y = 0;
    w.translate_coordinates(*w.get_toplevel(), 0, 0, x, y);
    int ox = 0, oy = 0;
    w.get_toplevel()->get_window()->get_origin(ox, oy);
    return {ox + x, oy + y};
}

// Gives the first entry whose key has this value, skipping entries without the key, or nullptr.
// The pointer leads into the list itself, so it is good only until that json is assigned anew or
// destroyed.
const json* FindBy(const json& list, const std::string& key, const std::string& value) {
    for (const auto& e : list)
        if (e.contains(key) && e[key] == value) return &e;
    return nullptr;
}

TEST(GeometryReport, WindowsReportTheirWidgetsActionsAndVisibleCellsInRootCoordinates) {
    test::TempDir dir;
    const std::string path = (std::filesystem::path(dir.path()) / "geometry.json").string();
    ::setenv("KORV_TEST_GEOMETRY", path.c_str(), 1);

    ui::FormModel model{"FProbe"};
    ui::Handle<K::Button> btnCount;
    ui::Handle<K::Edit> edName;
    model.Build({
        {.name = "aCount", .kind = K::Action, .text = "Count"},
        {.name = "btnCount", .kind = K::Button, .text = "Count", .action = "aCount", .bind = &btnCount},
        {.name = "edName", .kind = K::Edit, .bind = &edName},
    });
    model.SetCaption("Probe window");
    ui::ScriptedDialogs dialogs;
    FormWindow form(model, dialogs);
    form.ShowPlain();

    ui::GridViewCore core;
    core.SetDefaultColWidth(60);
    core.SetDefaultRowHeight(24);
    core.SetSize(10, 30);
    core.SetFixed(1, 1);
    GridView grid(core);
    // The report lists the grid under this widget name.
    grid.set_name("gridProbe");
    Gtk::Window plain;
    plain.set_title("Grid probe");
    plain.set_default_size(300, 200);
    plain.add(grid);
    // A bare Gtk::Window has to be registered by hand, while the FormWindow above gets into the
    // report without a call here.
    WatchWindowGeometry(plain);
    plain.show_all();

    json report;
    ASSERT_TRUE(test::PumpUntil([&] {
        if (!std::filesystem::exists(path)) return false;
        // json::parse throws on a cut-off text, so this polling relies on finding a complete file
        // whenever one exists.
        report = json::parse(test::ReadFile(path));
        return report["windows"].size() == 2;
    })) << "both windows reported";
    ::unsetenv("KORV_TEST_GEOMETRY");
    // The first report with both windows may still hold positions from before the layout settled.
    // One frame of each window is awaited and the file read again, so that its numbers can be
    // compared with the widgets' present ones.
    test::WaitForFrame(plain);
    test::WaitForFrame(form);
    report = json::parse(test::ReadFile(path));

    EXPECT_EQ(report["pid"], static_cast<long>(getpid()));
    const json* fw = FindBy(report["windows"], "name", "FProbe");
    ASSERT_NE(fw, nullptr);
    EXPECT_EQ((*fw)["title"], "Probe window");
    EXPECT_EQ((*fw)["xid"], gdk_x11_window_get_xid(form.get_window()->gobj()));

    Gtk::Widget& button = form.view().widget(btnCount);
    const json* b = FindBy((*fw)["widgets"], "action", "aCount");
    ASSERT_NE(b, nullptr) << "the button is found by its action";
    EXPECT_EQ((*b)["name"], "btnCount");
    auto [bx, by] = RootOf(button);
    // The order in rect is x, y, width, height, with x and y on the root window.
    EXPECT_EQ((*b)["rect"], json::array({bx, by, button.get_allocated_width(), button.get_allocated_height()}));
    ASSERT_NE(FindBy((*fw)["widgets"], "name", "edName"), nullptr);

    const json* gw = FindBy(report["windows"], "title", "Grid probe");
    ASSERT_NE(gw, nullptr);
    const json* g = FindBy((*gw)["grids"], "name", "gridProbe");
    ASSERT_NE(g, nullptr);
    auto [ax, ay] = RootOf(grid.area());
    bool found = false;
    for (const auto& cell : (*g)["cells"]) {
        // A cell is column, row, x, y, width, height. At the edge of the area the reported size is
        // cut to what shows, hence the bounds checked below.
        const int x = cell[2], y = cell[3], w = cell[4], h = cell[5];
        EXPECT_GE(x, ax);
        EXPECT_GE(y, ay);
        EXPECT_LE(x + w, ax + grid.area().get_allocated_width()) << "only the visible part";
        if (cell[0] == 2 && cell[1] == 3) {
            // CellRect is relative to the drawing area, so the area's root origin is added. With 1
            // px lines the cell begins at 2 * 61 = 122 and 3 * 25 = 75, and its 60 x 24 px fit
            // into the 300 x 200 window uncut.
            const ui::PixelRect r = core.CellRect(2, 3);
            EXPECT_EQ(json::array({x, y, w, h}), json::array({ax + r.x, ay + r.y, r.width, r.height}));
            found = true;
        }
    }
    EXPECT_TRUE(found) << "cell (2, 3) is on screen";

    // A hidden window leaves the report.
    plain.hide();
    // The environment variable is already cleared by now, so windows being watched must go on
    // reporting without it.
    ASSERT_TRUE(test::PumpUntil([&] { return json::parse(test::ReadFile(path))["windows"].size() == 1; }));
}

// A text or a sensitivity can change without any layout event; the report
// follows within its polling time, so a test can wait on what a user reads.
TEST(GeometryReport, LabelTextsAndInsensitiveWidgetsAreReportedWhenTheyChange) {
    test::TempDir dir;
    const std::string path = (std::filesystem::path(dir.path()) / "geometry.json").string();
    ::setenv("KORV_TEST_GEOMETRY", path.c_str(), 1);
    ui::FormModel model{"FStatusProbe"};
    ui::Handle<K::Button> btnGo;
    ui::Handle<K::Label> lblState;
    model.Build({
        {.name = "btnGo", .kind = K::Button, .text = "Go", .bind = &btnGo},
        {.name = "lblState", .kind = K::Label, .text = "waiting", .bind = &lblState},
    });
    ui::ScriptedDialogs dialogs;
    FormWindow form(model, dialogs);
    form.ShowPlain();
    // Reads the file anew at every call. A missing file, window or widget gives an empty object
    // and not null, because value() throws on null but returns its default on an object. The entry
    // is returned as a copy, since the report it came from ends with the call.
    auto entry = [&](const std::string& name) -> json {
        if (!std::filesystem::exists(path)) return json::object();
        const json report = json::parse(test::ReadFile(path));
        const json* w = report["windows"].empty() ? nullptr : FindBy(report["windows"], "name", "FStatusProbe");
        const json* e = w ? FindBy((*w)["widgets"], "name", name) : nullptr;
        return e ? *e : json::object();
    };
    ASSERT_TRUE(test::PumpUntil([&] { return entry("lblState").value("text", "") == "waiting"; }));
    EXPECT_FALSE(entry("btnGo").contains("sensitive")) << "only an insensitive widget says so";

    // Changed on the widgets themselves and not through the model, so the report has to read what
    // the widgets show.
    form.view().widget(btnGo).set_sensitive(false);
    form.view().widget(lblState).set_text("done!!!");
    EXPECT_TRUE(test::PumpUntil([&] {
        // With true as the default, a missing key counts as sensitive; the wait ends only when the
        // report says false outright.
        return entry("lblState").value("text", "") == "done!!!" && entry("btnGo").value("sensitive", true) == false;
    }));
    ::unsetenv("KORV_TEST_GEOMETRY");
}

}  // namespace
}  // namespace korv::gtk
