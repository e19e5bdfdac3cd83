// The tower and span views in real widgets under X: painting, the hover
// from synthesised pointer moves, the popup menu. Screenshots are kept as
// artefacts.

#include <gtest/gtest.h>
#include <gtkmm.h>

#include "app/gtk/gui_support.h"
#include "app/languages.h"
#include "drawing/gtk/plot_areas.h"
#include "drawing/drawing_fixtures.h"
#include "support/test_support.h"

namespace korv::drawing {
namespace {

// Gives each test a fresh temporary directory and sets the interface language before it runs,
// because the tests compare menu captions as English text.
class PlotAreas : public ::testing::Test {
protected:
    void SetUp() override { app::SetInterfaceLanguage(dir_.path(), "English.ini"); }

private:
    test::TempDir dir_;
};

// The button argument is 0 because a motion event carries none; a held modifier or button travels
// in state.
void SendMotion(Gtk::Widget& w, int x, int y, guint state) { test::SendPointer(w, GDK_MOTION_NOTIFY, x, y, state, 0); }

void SendRightClick(Gtk::Widget& w, int x, int y) { test::SendPointer(w, GDK_BUTTON_PRESS, x, y, 0, 3); }

TEST_F(PlotAreas, TowerViewPaintsHoversAndOffersItsMenu) {
    Gtk::Window window;
    window.set_default_size(420, 360);
    gtk::TowerViewArea area;
    window.add(area);
    std::vector<TOverheadPoint> points;
    std::vector<TSpanTrace> traces;
    BuildOverheadGeometry(test::DoubleCircuitRow(), points, traces);
    // Set before the window is shown, so the first paint already has points. Painting fills
    // ScreenPoints(), from which the test takes its pointer positions.
    area.view().SetPoints(points);
    window.show_all();
    test::SaveWindowShot(window, "drawing_tower_view");
    ASSERT_EQ(area.view().ScreenPoints().size(), points.size());  // painted
    // Each circuit adds six points, attachment then conductor for phases A, B and C, so 2B's
    // attachment is 6 + 2 = 8.
    const Point p = area.view().ScreenPoints()[8];               // 2B
    // Inside the marker: the blue of circuit 2, as the screen shows it.
    auto shot = Gdk::Pixbuf::create(area.get_window(), 0, 0, area.get_allocated_width(), area.get_allocated_height());
    ASSERT_TRUE(shot);
    // Rows are stepped by the rowstride, since a pixbuf may pad them. Three pixels above the
    // centre is still inside the 9-pixel marker.
    const guint8* px = shot->get_pixels() + (p.Y - 3) * shot->get_rowstride() + p.X * shot->get_n_channels();
    // Pixbuf bytes run red, green, blue, while a TColor keeps blue in its high byte: 0xFF0000
    // gives 0 here and 255 in px[2].
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[2], 255);

    // A selection to lose: the ignored move must leave it at 1, the real hover resets it to 0.
    area.view().SetSelectedCircuit(1);
    SendMotion(area, p.X + 2, p.Y + 2, GDK_SHIFT_MASK);  // a modifier held: no hover
    EXPECT_EQ(area.view().SelectedCircuit(), 1);
    // The offset gives a squared distance of 4 + 4 = 8, well under the hover limit of 144.
    SendMotion(area, p.X + 2, p.Y + 2, 0);
    EXPECT_EQ(area.view().HoverIndex(), 8);
    EXPECT_EQ(area.view().SelectedCircuit(), 0);
    EXPECT_EQ(area.get_tooltip_text(), "2B  X=6.2 m; Y=23 m");
    test::SaveWindowShot(window, "drawing_tower_view_hover");
    // The plot's left and top margins keep every marker more than 12 pixels from this corner, so
    // the hover ends.
    SendMotion(area, 5, 5, 0);
    EXPECT_EQ(area.view().HoverIndex(), -1);
    EXPECT_FALSE(area.get_has_tooltip());

    SendRightClick(area, 100, 100);
    ASSERT_NE(area.popup(), nullptr);
    std::vector<Gtk::Widget*> items = area.popup()->get_children();
    ASSERT_EQ(items.size(), 6u);
    auto* regular = dynamic_cast<Gtk::RadioMenuItem*>(items[2]);
    auto* labels = dynamic_cast<Gtk::CheckMenuItem*>(items[4]);
    ASSERT_TRUE(regular && labels);
    EXPECT_EQ(regular->get_label(), "Regular grid");
    EXPECT_TRUE(dynamic_cast<Gtk::CheckMenuItem*>(items[0])->get_active());
    EXPECT_TRUE(labels->get_active());
    regular->activate();
    labels->activate();
    test::Pump();
    EXPECT_EQ(area.view().GridMode(), ogRegular);
    EXPECT_FALSE(area.view().ShowLabels());
    area.popup()->popdown();
    test::SaveWindowShot(window, "drawing_tower_view_regular");
    // Opened again, the menu shows the new state.
    SendRightClick(area, 100, 100);
    // Fetched again, so the checks read the menu as now opened, not the items of the first
    // opening.
    items = area.popup()->get_children();
    EXPECT_TRUE(dynamic_cast<Gtk::CheckMenuItem*>(items[2])->get_active());
    EXPECT_FALSE(dynamic_cast<Gtk::CheckMenuItem*>(items[0])->get_active());
    EXPECT_FALSE(dynamic_cast<Gtk::CheckMenuItem*>(items[4])->get_active());
    area.popup()->popdown();
}

TEST_F(PlotAreas, SpanViewPaints) {
    Gtk::Window window;
    window.set_default_size(520, 300);
    gtk::SpanViewArea area;
    window.add(area);
    std::vector<TOverheadPoint> points;
    std::vector<TSpanTrace> traces;
    BuildOverheadGeometry(test::DoubleCircuitRow(), points, traces);
    area.view().SetTraces(traces);
    // Shield wires carry negative circuit numbers, so -1 picks the trace of shield wire 1.
    area.view().SetSelectedCircuit(-1);
    window.show_all();
    test::SaveWindowShot(window, "drawing_span_view");
    EXPECT_EQ(area.view().Buffer().Width(), area.get_allocated_width());
    // The panel's background at its middle.
    auto shot = Gdk::Pixbuf::create(area.get_window(), 0, 0, area.get_allocated_width(), area.get_allocated_height());
    ASSERT_TRUE(shot);
    // At 520 x 300 this is (480, 190), inside the side panel, which takes a quarter of the width
    // at the right.
    const int x = area.get_allocated_width() - 40, y = area.get_allocated_height() / 2 + 40;
    const guint8* px = shot->get_pixels() + y * shot->get_rowstride() + x * shot->get_n_channels();
    // The panel fill 0xF6F3EF, read from its low byte up as red, green, blue.
    EXPECT_EQ(px[0], 0xEF);
    EXPECT_EQ(px[1], 0xF3);
    EXPECT_EQ(px[2], 0xF6);
}

}  // namespace
}  // namespace korv::drawing
