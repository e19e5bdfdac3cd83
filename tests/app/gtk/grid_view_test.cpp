// The one grid widget with real widgets under X: the drawing area follows
// the core's view size and scroll position, pointer and keys reach the
// core, the in-place editor's entry stands over its cell, and check, radio
// and button looks come from the theme.

#include "app/gtk/grid_view.h"

#include <gtest/gtest.h>

#include "drawing/recording_canvas.h"
#include "gui_support.h"

namespace korv::gtk {
namespace {

// 20 columns of 60 and 40 rows of 24 px (lines 1 px), one fixed of each,
// in a 400 x 300 window.
class GridViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        core.SetDefaultColWidth(60);
        core.SetDefaultRowHeight(24);
        core.SetSize(20, 40);
        core.SetFixed(1, 1);
        core.options.editing = true;
        core.options.col_sizing = true;
        core.options.row_sizing = true;
        view = std::make_unique<GridView>(core);
        view->painter = [this](drawing::Canvas& c, int col, int row, const drawing::Rect& r, ui::GridCellState s) {
            ++painted;
            c.brush = {s.fixed ? drawing::RgbColor(230, 230, 230) : s.selected ? drawing::RgbColor(255, 220, 0)
                                                                                 : drawing::clWhite,
                       drawing::BrushStyle::Solid};
            c.FillRect(r);
            if (look) look(c, col, row, r);
        };
        box.pack_start(*view, true, true);
        box.pack_start(other, false, false);
        window.add(box);
        window.set_default_size(400, 300);
        window.show_all();
        test::WaitForFrame(window);
        test::FocusWindow(window);
    }
    // The middle of a cell in the drawing area's coordinates.
    std::pair<int, int> Middle(int col, int row) const {
        const ui::PixelRect r = core.CellRect(col, row);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void Click(int col, int row, guint state = 0) {
        auto [x, y] = Middle(col, row);
        test::SendPointer(view->area(), GDK_BUTTON_PRESS, x, y, state, 1);
        test::SendPointer(view->area(), GDK_BUTTON_RELEASE, x, y, state | GDK_BUTTON1_MASK, 1);
    }

    ui::GridViewCore core;
    std::unique_ptr<GridView> view;
    Gtk::Window window;
    Gtk::Box box{Gtk::ORIENTATION_VERTICAL};
    Gtk::Button other{"Other"};
    int painted = 0;
    std::function<void(drawing::Canvas&, int, int, const drawing::Rect&)> look;
};

TEST_F(GridViewTest, TheAreaIsTheViewAndTheScrollBarsFollowTheCore) {
    EXPECT_EQ(core.view_width(), view->area().get_allocated_width());
    EXPECT_EQ(core.view_height(), view->area().get_allocated_height());
    EXPECT_GT(core.view_width(), 200);
    // 20 columns of 61 px are far wider than the area.
    auto h = view->horizontal_scrollbar().get_adjustment();
    EXPECT_EQ(h->get_upper() - h->get_page_size(), core.MaxScrollX());
    EXPECT_EQ(h->get_page_size(), core.view_width() - 61);
    h->set_value(100);
    test::Pump();
    EXPECT_EQ(core.scroll_x(), 100);
    core.ScrollTo(200, 48);
    test::Pump();
    EXPECT_EQ(h->get_value(), 200);
    EXPECT_EQ(view->vertical_scrollbar().get_adjustment()->get_value(), 48);

    // One paint visits only the cells the view shows.
    int expected = 0;
    core.ForEachVisibleCell([&](int, int, const ui::PixelRect&, ui::GridCellState) { ++expected; });
    painted = 0;
    test::WaitForFrame(window);
    EXPECT_GT(painted, 0);
    EXPECT_EQ(painted % expected, 0) << "whole paints of the visible cells";
    EXPECT_LT(expected, 20 * 40 / 4);
    test::SaveWindowShot(window, "grid_view_scrolled");
}

TEST_F(GridViewTest, PointerSelectsResizesAndDoubleClicks) {
    std::vector<std::pair<int, int>> doubles;
    core.double_click = [&](int c, int r) { doubles.push_back({c, r}); };
    std::vector<std::pair<int, int>> resized;
    core.col_resized = [&](int c, int w) { resized.push_back({c, w}); };

    Click(3, 4);
    EXPECT_EQ(core.current(), (ui::GridCoord{3, 4}));
    Click(5, 6, GDK_SHIFT_MASK);
    EXPECT_EQ(core.selection(), (ui::GridRect{3, 4, 5, 6}));
    EXPECT_TRUE(view->area().is_focus());

    auto [x, y] = Middle(2, 2);
    test::SendPointer(view->area(), GDK_BUTTON_PRESS, x, y, 0, 1);
    test::SendPointer(view->area(), GDK_2BUTTON_PRESS, x, y, GDK_BUTTON1_MASK, 1);
    test::SendPointer(view->area(), GDK_BUTTON_RELEASE, x, y, GDK_BUTTON1_MASK, 1);
    EXPECT_EQ(doubles, (std::vector<std::pair<int, int>>{{2, 2}}));

    // The right edge of column 2 in the fixed row: the resize cursor, and a
    // drag of 30 px makes it 90 wide.
    const int border = core.CellRect(2, 0).right();
    test::SendPointer(view->area(), GDK_MOTION_NOTIFY, border, 10, 0, 0);
    auto cursor = view->area().get_window()->get_cursor();
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->get_cursor_type(), Gdk::CursorType::CURSOR_IS_PIXMAP) << "a named theme cursor";
    test::SendPointer(view->area(), GDK_BUTTON_PRESS, border, 10, 0, 1);
    test::SendPointer(view->area(), GDK_MOTION_NOTIFY, border + 30, 10, GDK_BUTTON1_MASK, 0);
    test::SendPointer(view->area(), GDK_BUTTON_RELEASE, border + 30, 10, GDK_BUTTON1_MASK, 1);
    EXPECT_EQ(core.ColWidth(2), 90);
    EXPECT_EQ(resized, (std::vector<std::pair<int, int>>{{2, 90}}));

    // A lost grab ends a resize where it began.
    const int border3 = core.CellRect(3, 0).right();
    test::SendPointer(view->area(), GDK_BUTTON_PRESS, border3, 10, 0, 1);
    test::SendPointer(view->area(), GDK_MOTION_NOTIFY, border3 + 40, 10, GDK_BUTTON1_MASK, 0);
    EXPECT_EQ(core.ColWidth(3), 100);
    GdkEvent* e = gdk_event_new(GDK_GRAB_BROKEN);
    e->grab_broken.window = GDK_WINDOW(g_object_ref(view->area().get_window()->gobj()));
    e->grab_broken.send_event = TRUE;
    gdk_event_set_device(e, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_main_do_event(e);
    gdk_event_free(e);
    test::Pump();
    EXPECT_EQ(core.ColWidth(3), 60);
    EXPECT_FALSE(core.resizing());

    // The wheel scrolls by the core's step.
    GdkEvent* w = gdk_event_new(GDK_SCROLL);
    w->scroll.window = GDK_WINDOW(g_object_ref(view->area().get_window()->gobj()));
    w->scroll.direction = GDK_SCROLL_DOWN;
    w->scroll.x = 100;
    w->scroll.y = 100;
    gdk_event_set_device(w, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_main_do_event(w);
    gdk_event_free(w);
    test::Pump();
    EXPECT_EQ(core.scroll_y(), core.scroll_step);
}

TEST_F(GridViewTest, TheEditorStandsOverItsCellAndCommitsOrCancels) {
    std::vector<std::string> commits;
    core.edit_text = [](int, int) { return std::string("old"); };
    core.commit_edit = [&](int c, int r, const std::string& t) {
        commits.push_back(std::to_string(c) + "," + std::to_string(r) + "=" + t);
        return true;
    };
    Click(2, 3);
    // A typed character opens the editor with it, at the cell.
    test::SendKey(window, GDK_KEY_x);
    ASSERT_TRUE(core.editor().active);
    EXPECT_EQ(core.editor().text, "x");
    ASSERT_TRUE(view->editor_entry().get_visible());
    EXPECT_TRUE(view->editor_entry().is_focus());
    EXPECT_EQ(view->editor_entry().get_text(), "x");
    test::WaitForFrame(window);
    const ui::PixelRect r = core.CellRect(2, 3);
    int ex = 0, ey = 0;
    view->editor_entry().translate_coordinates(view->area(), 0, 0, ex, ey);
    EXPECT_EQ(ex, r.x);
    EXPECT_EQ(ey, r.y);
    EXPECT_EQ(view->editor_entry().get_allocated_width(), r.width);
    EXPECT_EQ(view->editor_entry().get_allocated_height(), r.height);
    test::SaveWindowShot(window, "grid_view_editor");
    // Enter commits what the entry holds.
    view->editor_entry().set_text("12.5");
    test::SendKey(window, GDK_KEY_Return);
    EXPECT_FALSE(core.editor().active);
    EXPECT_FALSE(view->editor_entry().get_visible());
    EXPECT_TRUE(view->area().is_focus()) << "the grid has the keys again";
    EXPECT_EQ(commits, (std::vector<std::string>{"2,3=12.5"}));

    // F2 opens with the cell's text; Escape cancels.
    test::SendKey(window, GDK_KEY_F2);
    ASSERT_TRUE(core.editor().active);
    EXPECT_EQ(view->editor_entry().get_text(), "old");
    test::SendKey(window, GDK_KEY_Escape);
    EXPECT_FALSE(core.editor().active);
    EXPECT_EQ(commits.size(), 1u);

    // Scrolling commits.
    test::SendKey(window, GDK_KEY_F2);
    view->editor_entry().set_text("scrolled");
    core.ScrollBy(0, 24);
    test::Pump();
    EXPECT_EQ(commits.back(), "2,3=scrolled");
    EXPECT_FALSE(view->editor_entry().get_visible());

    // So does the focus going elsewhere.
    core.ScrollTo(0, 0);
    Click(2, 3);
    test::SendKey(window, GDK_KEY_F2);
    view->editor_entry().set_text("left");
    other.grab_focus();
    test::Pump();
    EXPECT_EQ(commits.back(), "2,3=left");
    EXPECT_FALSE(core.editor().active);
}

// The window losing the keys (a message box over it, another window
// taking them) leaves the edit open; Tab in the editor commits and moves on
// inside the grid.
TEST_F(GridViewTest, TheEditorOutlivesTheWindowLosingTheKeysAndTabMovesOn) {
    std::vector<std::string> commits;
    core.commit_edit = [&](int c, int r, const std::string& t) {
        commits.push_back(std::to_string(c) + "," + std::to_string(r) + "=" + t);
        return true;
    };
    Click(2, 3);
    test::TypeText(window, "7,5");
    ASSERT_TRUE(core.editor().active);
    GdkEvent* e = gdk_event_new(GDK_FOCUS_CHANGE);
    e->focus_change.window = GDK_WINDOW(g_object_ref(window.get_window()->gobj()));
    e->focus_change.send_event = TRUE;
    e->focus_change.in = FALSE;
    gdk_event_set_device(e, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_main_do_event(e);
    gdk_event_free(e);
    test::Pump();
    EXPECT_TRUE(core.editor().active);
    EXPECT_TRUE(commits.empty());
    test::FocusWindow(window);
    ASSERT_TRUE(view->editor_entry().is_focus());
    test::TypeText(window, "1");
    test::SendKey(window, GDK_KEY_Tab);
    EXPECT_EQ(commits, (std::vector<std::string>{"2,3=7,51"}));
    EXPECT_EQ(core.current(), (ui::GridCoord{3, 3}));
    EXPECT_TRUE(view->area().is_focus()) << "the keys stay in the grid";
    test::SendKey(window, GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK);
    EXPECT_EQ(core.current(), (ui::GridCoord{2, 3}));
}

TEST_F(GridViewTest, CheckRadioAndButtonLooksComeFromTheTheme) {
    look = [this](drawing::Canvas& c, int col, int row, const drawing::Rect& r) {
        if (row != 1) return;
        if (col == 1) view->DrawCheckLook(c, r, true);
        if (col == 2) view->DrawCheckLook(c, r, false);
        if (col == 3) view->DrawRadioLook(c, r, true);
        if (col == 4) view->DrawButtonLook(c, r, "…", false);
    };
    view->area().queue_draw();
    test::WaitForFrame(window);
    auto shot = Gdk::Pixbuf::create(view->area().get_window(), 0, 0, view->area().get_allocated_width(),
                                    view->area().get_allocated_height());
    ASSERT_TRUE(shot);
    auto pixel = [&](int x, int y) {
        const guint8* p = shot->get_pixels() + y * shot->get_rowstride() + x * shot->get_n_channels();
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    auto [bx, by] = Middle(4, 1);
    // Adwaita fills a checked box with its blue; an unchecked one stays
    // light; the button is grey, not the cell's white.
    auto bluish = [&](int col, int row) {
        const ui::PixelRect r = core.CellRect(col, row);
        int n = 0;
        for (int y = r.y; y < r.bottom(); ++y)
            for (int x = r.x; x < r.right(); ++x) {
                const auto p = pixel(x, y);
                if (p[2] > p[0] + 60) ++n;
            }
        return n;
    };
    EXPECT_GT(bluish(1, 1), 40) << "the checked box";
    EXPECT_EQ(bluish(2, 1), 0) << "the unchecked one";
    EXPECT_GT(bluish(3, 1), 10) << "the chosen radio";
    const auto button = pixel(core.CellRect(4, 1).x + 4, by);
    EXPECT_LT(button[0], 250);
    EXPECT_NEAR(button[0], button[2], 12) << "grey";
    test::SaveWindowShot(window, "grid_view_looks");

    // On another canvas a plain drawing stands in.
    drawing::RecordingCanvas canvas;
    view->DrawCheckLook(canvas, {0, 0, 20, 20}, true);
    EXPECT_EQ(canvas.CallsOf("Rectangle").size(), 1u);
    EXPECT_EQ(canvas.CallsOf("LineTo").size(), 2u) << "the tick";
    (void)bx;
}

}  // namespace
}  // namespace korv::gtk
