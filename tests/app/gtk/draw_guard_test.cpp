// A failing paint under X: the draw handler's paint runs in the window's
// guard, the failure is shown once however often the area is redrawn, what
// the paint drew before it failed never reaches the screen, and the process
// goes on (a failure that reached GLib would end it). Shown on a bare
// drawing area and on the one grid widget, whose cell painter fails.

#include "app/gtk/draw_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/gtk/grid_view.h"
#include "app/ui/dialogs.h"
#include "gui_support.h"

namespace korv::gtk {
namespace {

constexpr guint32 kRed = 0xFF0000, kBlue = 0x0000FF;

// The colour (0xRRGGBB) the display shows at the middle of the widget.
guint32 MiddlePixel(Gtk::Widget& w) {
    const int x = w.get_allocated_width() / 2, y = w.get_allocated_height() / 2;
    auto pb = Gdk::Pixbuf::create(w.get_window(), w.get_allocation().get_x() + x, w.get_allocation().get_y() + y, 1,
                                  1);
    if (!pb) return 0xFFFFFFFF;
    const guint8* p = pb->get_pixels();
    return (guint32{p[0]} << 16) | (guint32{p[1]} << 8) | p[2];
}

void Redraw(Gtk::Window& window, int times) {
    for (int i = 0; i < times; ++i) test::WaitForFrame(window);
    test::Pump();
}

TEST(DrawGuard, AFailingPaintIsShownOnceAndLeavesTheAreaEmpty) {
    ui::ScriptedDialogs dialogs;
    ui::ActionGuard guard(dialogs);
    DrawGuard draw_guard;
    enum class Paint { Fails, Works } mode = Paint::Fails;
    int paints = 0;
    Gtk::Window window;
    Gtk::DrawingArea area;
    area.set_size_request(200, 120);
    area.signal_draw().connect([&](const Cairo::RefPtr<Cairo::Context>& cr) {
        return draw_guard.Paint(guard, cr, [&] {
            ++paints;
            cr->set_source_rgb(mode == Paint::Fails ? 1 : 0, 0, mode == Paint::Fails ? 0 : 1);
            cr->paint();
            if (mode == Paint::Fails) throw std::runtime_error("The picture cannot be drawn");
        });
    });
    window.add(area);
    window.show_all();
    ASSERT_TRUE(test::PumpUntil([&] { return area.get_mapped(); }, "the area to map"));
    Redraw(window, 4);
    ASSERT_GE(paints, 2) << "the area was painted again and again";
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"The picture cannot be drawn"});
    EXPECT_EQ(draw_guard.failure(), "The picture cannot be drawn");
    EXPECT_NE(MiddlePixel(area), kRed) << "what the failed paint drew stays off the screen";
    test::SaveWindowShot(window, "draw_guard_failed");

    // Mended: the picture shows; failing again is a new failure, shown.
    mode = Paint::Works;
    Redraw(window, 2);
    EXPECT_EQ(MiddlePixel(area), kBlue);
    EXPECT_EQ(draw_guard.failure(), "");
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    mode = Paint::Fails;
    Redraw(window, 3);
    EXPECT_EQ(dialogs.Messages().size(), 2u);
}

TEST(DrawGuard, TheGridWidgetsFailingCellPainterIsShownOnceInItsGuard) {
    ui::ScriptedDialogs dialogs;
    ui::ActionGuard guard(dialogs);
    ui::GridViewCore core;
    core.SetDefaultColWidth(60);
    core.SetDefaultRowHeight(24);
    core.SetSize(4, 6);
    GridView view(core);
    view.SetGuard(&guard);
    view.painter = [](drawing::Canvas& c, int col, int row, const drawing::Rect& r, ui::GridCellState) {
        c.brush = {drawing::RgbColor(255, 0, 0), drawing::BrushStyle::Solid};
        c.FillRect(r);
        if (col == 2 && row == 3) throw std::bad_alloc();
    };
    Gtk::Window window;
    window.add(view);
    window.set_default_size(300, 200);
    window.show_all();
    ASSERT_TRUE(test::PumpUntil([&] { return view.area().get_mapped(); }, "the grid to map"));
    Redraw(window, 4);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0], std::bad_alloc().what());
    EXPECT_NE(MiddlePixel(view.area()), kRed);
    // The window goes on taking input.
    core.SetCurrent(1, 1);
    test::Pump();
    EXPECT_TRUE(window.get_mapped());
}

}  // namespace
}  // namespace korv::gtk
