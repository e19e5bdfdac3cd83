// The task grid's block drag, header clicks and context menu in the real
// main window under X: pointer events synthesised on the grid's own
// window, the drag frame read back from the display's pixels, the sheet
// tabs dragged on the notebook's input window, Ctrl+S through the window's
// key handler, the saved file read back by Python's json module.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "mainwindow/core/task_fixtures.h"
#include "model/current_sheet.h"
#include "project/task_json.h"
#include "window_fixture.h"

namespace korv::mainwindow {
namespace {

using test::Circuit;
using test::LineSheet;
using test::LineTask;
using test::OverheadRow;
using test::Segment;

// The drag frame's colour.
constexpr int kTeal[3] = {0, 128, 128};

class GridDragTest : public test::RealMainWindow {
protected:
    // Segments at columns 2 and 3 (row 2) and 4 (rows 2 and 3); column 5
    // is free.
    static model::struct_Task ThreeSegments() {
        model::struct_Task t =
            LineTask(model::kTabOverhead,
                     LineSheet({Segment(2, {OverheadRow(2, {Circuit("A", "B")})}, 0, 1, "S2"),
                                Segment(3, {OverheadRow(2, {Circuit("B", "C")})}, 0, 1, "S3"),
                                Segment(4, {OverheadRow(2, {Circuit("D", "E")}), OverheadRow(3, {Circuit("E", "F")})},
                                        0, 1, "S4")}));
        t.Line_Models[0].title = "Линия";
        return t;
    }
    std::string Bus1(int col, int row) const {
        const auto r = model::GetCurrentLCRow(task, col, row);
        return r.Line.Circuits.empty() ? "" : r.Line.Circuits[0].Bus1;
    }
    std::string TaskText() const { return project::TaskToJson(task).dump(); }
    void Select(const ui::GridRect& r) {
        ASSERT_TRUE(core().grid().SetSelection(r, {r.left, r.top}));
        korv::test::Pump();
    }
    // Presses on the cell and moves to the other one with the left button
    // held; the drag is then armed and has moved.
    void DragFromTo(int col, int row, int to_col, int to_row) {
        auto [x, y] = CellCenter(col, row);
        PressAt(x, y);
        ASSERT_TRUE(window->grid_mouse().armed());
        auto [tx, ty] = CellCenter(to_col, to_row);
        MoveTo(tx, ty);
    }
};

TEST_F(GridDragTest, ABlockDraggedOneColumnMovesWithItsFrameShownOnTheWay) {
    Open(ThreeSegments());
    Select({4, 2, 4, 3});
    task.General.TaskSaved = true;
    EXPECT_EQ(GridPixelsOf(Pixels(), kTeal[0], kTeal[1], kTeal[2]), 0) << "no frame before the drag";

    auto [x, y] = CellCenter(4, 2);
    PressAt(x, y);
    ASSERT_TRUE(window->grid_mouse().armed());
    // Less than the toolkit's threshold: no frame yet.
    MoveTo(x + 2, y + 1);
    EXPECT_EQ(GridPixelsOf(Pixels(), kTeal[0], kTeal[1], kTeal[2]), 0);

    auto [tx, ty] = CellCenter(5, 2);
    MoveTo(tx, ty);
    auto during = Pixels();
    korv::test::SavePixels(window->get_window(), "main_window_block_drag");
    // The dashed frame of 2 px around both target cells: well over a
    // hundred teal pixels, all of them inside column 5.
    const int teal = GridPixelsOf(during, kTeal[0], kTeal[1], kTeal[2]);
    EXPECT_GT(teal, 200);
    int gx = 0, gy = 0;
    window->grid_view().area().translate_coordinates(*window, 0, 0, gx, gy);
    const ui::PixelRect c5 = core().grid().CellRect(5, 2);
    const ui::PixelRect c5b = core().grid().CellRect(5, 3);
    int inside = 0;
    for (int py = c5.y; py < c5b.bottom(); ++py)
        for (int px = c5.x; px < c5.right(); ++px) {
            const guint8* p = during->get_pixels() + (gy + py) * during->get_rowstride() + (gx + px) * during->get_n_channels();
            if (p[0] == kTeal[0] && p[1] == kTeal[1] && p[2] == kTeal[2]) ++inside;
        }
    EXPECT_EQ(inside, teal) << "the frame marks the target only";
    EXPECT_EQ(Bus1(4, 2), "D") << "nothing moves before the release";

    ReleaseAt(tx, ty);
    EXPECT_FALSE(window->grid_mouse().armed());
    EXPECT_EQ(Bus1(5, 2), "D");
    EXPECT_EQ(Bus1(5, 3), "E");
    EXPECT_EQ(Bus1(4, 2), "");
    EXPECT_EQ(Bus1(4, 3), "");
    EXPECT_EQ(Bus1(2, 2), "A") << "the rest stays";
    EXPECT_EQ(core().grid().selection(), (ui::GridRect{5, 2, 5, 3}));
    EXPECT_EQ(core().grid().current(), (ui::GridCoord{5, 2}));
    EXPECT_FALSE(task.General.TaskSaved);
    EXPECT_TRUE(dialogs.calls().empty()) << "a free place needs no question";
    EXPECT_EQ(GridPixelsOf(Pixels(), kTeal[0], kTeal[1], kTeal[2]), 0) << "the frame goes with the drag";
    korv::test::SaveWindowShot(*window, "main_window_block_dropped");
}

TEST_F(GridDragTest, ADropOnDataAsksAndNoLeavesTheTaskAsItWas) {
    struct Case {
        const char* what;
        ui::MessageResult answer;
        bool moves;
    };
    for (const Case& c : {Case{"No", ui::MessageResult::No, false}, Case{"Yes", ui::MessageResult::Yes, true}}) {
        SCOPED_TRACE(c.what);
        Open(ThreeSegments());
        dialogs.Clear();
        Select({2, 2, 2, 2});
        const std::string before = TaskText();
        dialogs.AnswerQuestion(c.answer);
        DragFromTo(2, 2, 3, 2);
        auto [tx, ty] = CellCenter(3, 2);
        ReleaseAt(tx, ty);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].kind, ui::ScriptedDialogs::Call::Question);
        EXPECT_EQ(dialogs.calls()[0].text, "Удалить данные? Для удаления нажмите «Да».");
        if (c.moves) {
            EXPECT_EQ(Bus1(3, 2), "A");
            EXPECT_EQ(Bus1(2, 2), "");
            EXPECT_EQ(core().grid().selection(), (ui::GridRect{3, 2, 3, 2}));
        } else {
            EXPECT_EQ(TaskText(), before) << "a refused move changes nothing";
            EXPECT_EQ(core().grid().selection(), (ui::GridRect{2, 2, 2, 2}));
        }
        window.reset();
    }
}

// A grab broken as the display breaks it (another program took the pointer).
void BreakGrab(Gtk::Widget& w) {
    GdkEvent* e = gdk_event_new(GDK_GRAB_BROKEN);
    e->grab_broken.window = GDK_WINDOW(g_object_ref(w.get_window()->gobj()));
    e->grab_broken.send_event = TRUE;
    e->grab_broken.keyboard = FALSE;
    e->grab_broken.implicit = TRUE;
    gdk_event_set_device(e, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_main_do_event(e);
    gdk_event_free(e);
    korv::test::Pump();
}

TEST_F(GridDragTest, EveryWayOutOfTheDragLeavesTheTaskAsItWas) {
    Open(ThreeSegments());
    Gtk::Window other;
    other.set_default_size(100, 100);
    struct Case {
        const char* what;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"Escape", [&] { korv::test::SendKey(*window, GDK_KEY_Escape); }},
        {"the right button",
         [&] {
             auto [x, y] = CellCenter(5, 2);
             PressAt(x, y, 3, GDK_BUTTON1_MASK);
             window->grid_menu(GridPopup::popZad).popdown();
             korv::test::Pump();
         }},
        {"a broken grab", [&] { BreakGrab(window->grid_view().area()); }},
        {"a grab taken by another window",
         [&] {
             other.show();
             gtk_grab_add(GTK_WIDGET(other.gobj()));
             korv::test::Pump();
             gtk_grab_remove(GTK_WIDGET(other.gobj()));
             other.hide();
             korv::test::Pump();
         }},
        {"the button found up", [&] {
             auto [x, y] = CellCenter(5, 3);
             MoveTo(x, y, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select({4, 2, 4, 3});
        const std::string before = TaskText();
        DragFromTo(4, 2, 5, 2);
        ASSERT_GT(GridPixelsOf(Pixels(), kTeal[0], kTeal[1], kTeal[2]), 0);
        c.leave();
        EXPECT_FALSE(window->grid_mouse().armed());
        EXPECT_EQ(GridPixelsOf(Pixels(), kTeal[0], kTeal[1], kTeal[2]), 0) << "the frame is gone";
        auto [tx, ty] = CellCenter(5, 2);
        ReleaseAt(tx, ty);
        EXPECT_EQ(TaskText(), before);
        EXPECT_TRUE(dialogs.calls().empty());
    }
}

TEST_F(GridDragTest, TheToolkitsThresholdDecidesWhetherThePointerDragged) {
    Open(ThreeSegments());
    auto settings = Gtk::Settings::get_default();
    const int saved = settings->property_gtk_dnd_drag_threshold().get_value();
    const int width = core().grid().CellRect(5, 2).width;
    // With a threshold wider than a column the same pointer way is a click
    // on the selection, which collapses it to the grabbed cell.
    settings->property_gtk_dnd_drag_threshold().set_value(width * 3);
    Select({4, 2, 4, 3});
    const std::string before = TaskText();
    DragFromTo(4, 2, 5, 2);
    EXPECT_EQ(GridPixelsOf(Pixels(), kTeal[0], kTeal[1], kTeal[2]), 0);
    auto [tx, ty] = CellCenter(5, 2);
    ReleaseAt(tx, ty);
    EXPECT_EQ(TaskText(), before);
    EXPECT_EQ(core().grid().selection(), (ui::GridRect{4, 2, 4, 2}));
    settings->property_gtk_dnd_drag_threshold().set_value(saved);
}

TEST_F(GridDragTest, ARightClickOnAHeaderSelectsItsLineBeforeTheMenuOpens) {
    Open(ThreeSegments());
    Select({2, 2, 2, 2});
    const int last_row = core().grid().row_count() - 1;
    auto [x, y] = CellCenter(3, 1);
    PressAt(x, y, 3);
    EXPECT_EQ(core().grid().selection(), (ui::GridRect{3, 2, 3, last_row}));
    EXPECT_TRUE(window->grid_menu(GridPopup::popZad).get_visible());
    korv::test::WaitForFrame(*window);
    korv::test::SaveScreenShot("main_window_header_menu");
    window->grid_menu(GridPopup::popZad).popdown();
    korv::test::Pump();
    // A left click on a row header selects the row.
    const int last_col = core().grid().col_count() - 1;
    auto [rx, ry] = CellCenter(1, 3);
    PressAt(rx, ry);
    ReleaseAt(rx, ry);
    EXPECT_EQ(core().grid().selection(), (ui::GridRect{2, 3, last_col, 3}));
    // A data cell outside the selection becomes the one selected.
    auto [dx, dy] = CellCenter(4, 2);
    PressAt(dx, dy, 3);
    EXPECT_EQ(core().grid().selection(), (ui::GridRect{4, 2, 4, 2}));
    window->grid_menu(GridPopup::popZad).popdown();
    korv::test::Pump();
}

TEST_F(GridDragTest, TheMenuKeyOpensTheMenuAtTheCurrentCellAndKeepsTheSelection) {
    Open(ThreeSegments());
    Select({2, 2, 3, 2});
    window->grid_view().area().grab_focus();
    for (guint key : {GDK_KEY_Menu, GDK_KEY_F10}) {
        SCOPED_TRACE(key);
        Gtk::Menu& menu = window->grid_menu(GridPopup::popZad);
        ASSERT_FALSE(menu.get_visible());
        // Shift+F10, or the menu key alone.
        PressKey(key, key == GDK_KEY_F10 ? GDK_SHIFT_MASK : 0);
        // Still open once the display has answered its grab.
        korv::test::SyncWithDisplay();
        EXPECT_TRUE(menu.get_visible());
        EXPECT_EQ(core().grid().selection(), (ui::GridRect{2, 2, 3, 2}));
        // Below the current cell's left edge.
        int mx = 0, my = 0, ax = 0, ay = 0;
        menu.get_toplevel()->get_window()->get_origin(mx, my);
        window->grid_view().area().get_window()->get_origin(ax, ay);
        const ui::PixelRect cell = core().grid().CellRect(2, 2);
        EXPECT_NEAR(mx - ax, cell.x, 8);
        EXPECT_NEAR(my - ay, cell.bottom(), 8);
        if (key == GDK_KEY_Menu) {
            korv::test::WaitForFrame(*window);
            korv::test::SaveScreenShot("main_window_keyboard_menu");
        }
        menu.popdown();
        korv::test::SyncWithDisplay();
        window->grid_view().area().grab_focus();
    }
}


TEST_F(GridDragTest, OnATransformerSheetTheBlockMovesOnlyUpOrDown) {
    Open(test::TATTask(2));  // T1 and T2 in rows 2 and 3
    Select({2, 2, 2, 3});
    // A row down and a column right: the column stays 2, and T2's cell
    // moves away under T1 without a question.
    DragFromTo(2, 2, 3, 3);
    EXPECT_GT(GridPixelsOf(Pixels(), kTeal[0], kTeal[1], kTeal[2]), 0);
    korv::test::SaveWindowShot(*window, "main_window_tat_drag");
    auto [x, y] = CellCenter(3, 3);
    ReleaseAt(x, y);
    EXPECT_TRUE(dialogs.calls().empty());
    const auto segment = model::GetCurrentTATSegment(task, 2);
    ASSERT_EQ(segment.Lines.size(), 2u);
    EXPECT_EQ(segment.Lines[0].Name, "T1");
    EXPECT_EQ(segment.Lines[0].Row, 3);
    EXPECT_EQ(segment.Lines[1].Name, "T2");
    EXPECT_EQ(segment.Lines[1].Row, 4);
    EXPECT_EQ(core().grid().selection(), (ui::GridRect{2, 3, 2, 4}));
}

// Where the pointer grabs the line after a column (col_border) or a row.
std::pair<int, int> BorderPoint(const ui::GridViewCore& grid, int col, int row, bool col_border) {
    const ui::PixelRect r = grid.CellRect(col, row);
    for (int d = -4; d <= 4; ++d) {
        const int x = col_border ? r.right() + d : r.x + r.width / 2;
        const int y = col_border ? r.y + r.height / 2 : r.bottom() + d;
        const ui::GridHit hit = grid.HitTest(x, y);
        if (hit.part == (col_border ? ui::GridHitPart::ColumnBorder : ui::GridHitPart::RowBorder) &&
            (col_border ? hit.col == col : hit.row == row))
            return {x, y};
    }
    ADD_FAILURE() << "no border at " << col << "," << row;
    return {0, 0};
}

TEST_F(GridDragTest, ResizingByTheHeaderLinesKeepsTheDetailsInStep) {
    Open(ThreeSegments());
    const ui::GridViewCore& grid = core().grid();
    const int width = grid.ColWidth(3);
    ASSERT_EQ(core().object_details().DetailColumnWidths.at(3), width);
    // A wider column: the details are laid out again for its width.
    auto [cx, cy] = BorderPoint(grid, 3, 0, true);
    PressAt(cx, cy);
    MoveTo(cx + 60, cy);
    ReleaseAt(cx + 60, cy);
    EXPECT_EQ(grid.ColWidth(3), width + 60);
    EXPECT_EQ(core().object_details().DetailColumnWidths.at(3), width + 60);

    // A detail row made lower than its details need gets its height back.
    const TOverheadRowLayout layout = core().object_details().DetailRowLayouts.at(2);
    ASSERT_TRUE(layout.Used);
    ASSERT_EQ(grid.RowHeight(2), std::max(layout.TotalHeight, grid.RowHeight(2)));
    auto [rx, ry] = BorderPoint(grid, 0, 2, false);
    PressAt(rx, ry);
    MoveTo(rx, ry - grid.RowHeight(2) + 10);
    EXPECT_LT(grid.RowHeight(2), layout.TotalHeight) << "while the line is dragged";
    ReleaseAt(rx, ry - grid.RowHeight(2) + 10);
    EXPECT_EQ(grid.RowHeight(2), layout.TotalHeight);
    korv::test::SaveWindowShot(*window, "main_window_resized");
}

// The notebook's own input window over its tabs, where the display
// delivers pointer events on them.
GdkWindow* TabEventWindow(Gtk::Notebook& tabs) {
    GdkWindow* found = nullptr;
    for (GList* l = gdk_window_peek_children(tabs.get_window()->gobj()); l; l = l->next) {
        gpointer owner = nullptr;
        gdk_window_get_user_data(GDK_WINDOW(l->data), &owner);
        if (owner == tabs.gobj() && gdk_window_is_visible(GDK_WINDOW(l->data))) found = GDK_WINDOW(l->data);
    }
    return found;
}

// A pointer event on the tabs' input window at a point of the notebook's
// coordinates: the notebook has no window of its own, so its allocation is
// in its parent window's coordinates, as the input window's position is.
void SendTabPointer(GdkWindow* target, GdkEventType type, double nx, double ny, guint state) {
    int wx = 0, wy = 0;
    gdk_window_get_position(target, &wx, &wy);
    korv::test::SendPointerTo(target, type, static_cast<int>(nx) - wx, static_cast<int>(ny) - wy, state, 1);
}

// The left button pressed on one tab, moved in small steps past the other
// and released there.
void DragTab(Gtk::Notebook& tabs, int from, int to) {
    GdkWindow* target = TabEventWindow(tabs);
    ASSERT_NE(target, nullptr);
    const Gtk::Allocation a = tabs.get_tab_label(*tabs.get_nth_page(from))->get_allocation();
    const Gtk::Allocation b = tabs.get_tab_label(*tabs.get_nth_page(to))->get_allocation();
    const double x0 = a.get_x() + a.get_width() / 2.0, y = a.get_y() + a.get_height() / 2.0;
    const double x1 = b.get_x() + b.get_width() * (to > from ? 0.9 : 0.1);
    SendTabPointer(target, GDK_BUTTON_PRESS, x0, y, 0);
    const int steps = 12;
    for (int i = 1; i <= steps; ++i)
        SendTabPointer(target, GDK_MOTION_NOTIFY, x0 + (x1 - x0) * i / steps, y, GDK_BUTTON1_MASK);
    SendTabPointer(target, GDK_BUTTON_RELEASE, x1, y, GDK_BUTTON1_MASK);
    // Animations are off in the tests: the tab is in its place once the
    // display has answered the release.
    korv::test::SyncWithDisplay();
}

TEST_F(GridDragTest, DraggingASheetTabReordersTheSheets) {
    model::struct_Task t = ThreeSegments();
    model::struct_sheetLC second = LineSheet({Segment(2, {OverheadRow(2, {Circuit("X", "Y")})}, 0, 1, "O")});
    second.title = "Отпайка";
    t.Line_Models.push_back(second);
    Open(t);
    task.General.TaskSaved = true;
    Gtk::Notebook& tabs = window->sheet_tabs();
    ASSERT_EQ(tabs.get_n_pages(), 2);
    DragTab(tabs, 0, 1);
    korv::test::SaveWindowShot(*window, "main_window_tab_dragged");
    ASSERT_EQ(task.Line_Models.size(), 2u);
    EXPECT_EQ(task.Line_Models[0].title, "Отпайка");
    EXPECT_EQ(task.Line_Models[1].title, "Линия");
    EXPECT_EQ(task.General.Tab_SheetVL, 1) << "the dragged sheet stays current";
    EXPECT_FALSE(task.General.TaskSaved);
    EXPECT_EQ(tabs.get_tab_label_text(*tabs.get_nth_page(0)), "Отпайка");
    EXPECT_EQ(tabs.get_tab_label_text(*tabs.get_nth_page(1)), "Линия");
}

TEST_F(GridDragTest, CtrlSSavesThroughTheScriptedDialog) {
    Open(ThreeSegments());
    task.General.TaskSaved = false;
    const std::string saved = dir / "Tasks/dragged.pdj";
    dialogs.AnswerPath(saved);
    window->zoom_reset_button().grab_focus();  // Ctrl+S works from any control
    PressCtrl(GDK_KEY_s);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, ui::ScriptedDialogs::Call::Save);
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_TRUE(task.General.TaskSaved);
    EXPECT_EQ(core().task_file_name(), saved);
    // Read back by Python: the sheet's title and the start node of each
    // segment's first circuit, in column order.
    const std::string script = dir / "read.py";
    korv::test::WriteFile(script,
                          "import json, sys\n"
                          "t = json.load(open(sys.argv[1], encoding='utf-8'))\n"
                          "sheet = t['Line_Models'][0]\n"
                          "print(sheet['title'])\n"
                          "for s in sheet['Segments']:\n"
                          "    print(s['General']['Col'], s['Lines'][0]['Line']['Circuits'][0]['Bus1'])\n");
    const std::string out = dir / "read.txt";
    ASSERT_EQ(std::system(("PYTHONIOENCODING=utf-8 python3 " + script + " " + saved + " > " + out).c_str()), 0);
    EXPECT_EQ(korv::test::ReadFile(out), "Линия\n2 A\n3 B\n4 D\n");
}

}  // namespace
}  // namespace korv::mainwindow
