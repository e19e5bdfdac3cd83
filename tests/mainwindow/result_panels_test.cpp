// The result side of the main window with its real widgets under X: a
// calculated line task shows the mutual-parameter grid and the segment's
// line diagram on the right, the view switch refills the grid and writes
// the interface-state file, the export writes Export/Grid2.xlsx (read back
// by openpyxl) and hands it to the launcher, and the bottom panel draws the
// plan of the segment under the selected cell. Screenshots of a small and a
// large task in both languages are kept as artefacts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/gtk/gui_support.h"
#include "base/numbers.h"
#include "export/section_parameter_tables.h"
#include "main_window_fixtures.h"
#include "window_fixture.h"

namespace korv::mainwindow {
namespace {

using namespace test;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Segments of `circuits` rows, one flat circuit each on routes 40 m apart,
// whose nodes run on from one segment into the next.
model::struct_Task ManyCircuitLine(int segments, int circuits) {
    std::vector<model::struct_varSegment_LC> list;
    for (int s = 0; s < segments; ++s) {
        model::struct_varSegment_LC seg = calctest::MakeSegment(0);
        seg.General.Col = 2 + s;
        seg.General.name = "Уч" + std::to_string(s + 1);
        seg.General.length = 4 + s;
        for (int c = 0; c < circuits; ++c) {
            model::struct_varLC row = CalculableRow(2 + c, "N" + std::to_string(c) + "-" + std::to_string(s),
                                                    "N" + std::to_string(c) + "-" + std::to_string(s + 1),
                                                    15000 + 2000 * c);
            row.General.PoTXbegin = row.General.PoTXend = 40.0 * c;
            seg.Lines.push_back(row);
        }
        list.push_back(seg);
    }
    model::struct_Task t = LineTask(model::kTabOverhead, LineSheet(list));
    t.Line_Models[0].title = "Линия";
    return t;
}

// Pixels of a widget (as shown in the window, inside the part of clip that
// shows) that are not near white.
int InkPixels(const Glib::RefPtr<Gdk::Pixbuf>& px, Gtk::Window& window, Gtk::Widget& w, Gtk::Widget* clip = nullptr) {
    int x0 = 0, y0 = 0;
    if (!w.translate_coordinates(window, 0, 0, x0, y0)) return 0;
    int x1 = x0 + w.get_allocated_width(), y1 = y0 + w.get_allocated_height();
    if (clip) {
        int cx = 0, cy = 0;
        if (!clip->translate_coordinates(window, 0, 0, cx, cy)) return 0;
        x0 = std::max(x0, cx);
        y0 = std::max(y0, cy);
        x1 = std::min(x1, cx + clip->get_allocated_width());
        y1 = std::min(y1, cy + clip->get_allocated_height());
    }
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, px->get_height()); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, px->get_width()); ++x) {
            const guint8* p = px->get_pixels() + y * px->get_rowstride() + x * px->get_n_channels();
            if (p[0] < 200 || p[1] < 200 || p[2] < 200) ++n;
        }
    return n;
}

void ClickCell(MainWindow& w, int col, int row) {
    w.core().grid().ScrollIntoView(col, row);
    korv::test::Pump();
    const ui::PixelRect cell = w.core().grid().CellRect(col, row);
    const int x = cell.x + cell.width / 2, y = cell.y + cell.height / 2;
    Gtk::Widget& area = w.grid_view().area();
    area.grab_focus();
    korv::test::SendPointer(area, GDK_BUTTON_PRESS, x, y, 0, 1);
    korv::test::SendPointer(area, GDK_BUTTON_RELEASE, x, y, GDK_BUTTON1_MASK, 1);
}

void SendWheel(Gtk::Widget& w, GdkScrollDirection direction, guint state) {
    GdkEvent* e = gdk_event_new(GDK_SCROLL);
    e->scroll.window = GDK_WINDOW(g_object_ref(w.get_window()->gobj()));
    e->scroll.send_event = TRUE;
    e->scroll.time = GDK_CURRENT_TIME;
    e->scroll.direction = direction;
    e->scroll.state = state;
    e->scroll.x = 10;
    e->scroll.y = 10;
    gdk_event_set_device(e, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_main_do_event(e);
    gdk_event_free(e);
    korv::test::Pump();
}

class ResultPanelsTest : public RealMainWindow {
protected:
    void SetUp() override {
        RealMainWindow::SetUp();
        app::SetFrequency(app::Config(), 50);
    }
    // Opens the task and calculates it with the ribbon's button.
    void OpenCalculated(model::struct_Task t) {
        task = std::move(t);
        window = std::make_unique<MainWindow>(task, app::Config(), dialogs, launcher);
        // As large as the test display allows (no window manager maximises it).
        window->set_default_size(1900, 1040);
        window->show();
        korv::test::WaitForFrame(*window);
        korv::test::FocusWindow(*window);
        EXPECT_FALSE(window->right_panel().get_visible()) << "no results yet";
        EXPECT_TRUE(window->bottom_panel().get_visible());
        Click("aTaskCalc");
        ASSERT_TRUE(task.General.fCalc) << (dialogs.Messages().empty() ? "" : dialogs.Messages()[0]);
        korv::test::WaitForFrame(*window);
    }
    // What the settings form's language change does.
    void SwitchLanguage(const std::string& file) {
        const app::struct_varConfig previous = app::Config();
        app::Config().LanguageFile = file;
        core().ApplySettingsReactions(previous);
        korv::test::WaitForFrame(*window);
    }
    MutualPanelView& view() { return window->result_panels().mutual_view(); }
    MutualPanel& mutual() { return window->result_panels().mutual(); }
    GeometryPanelView& geometry() { return window->result_panels().geometry_view(); }
    Glib::RefPtr<Gdk::Pixbuf> Pixels() {
        korv::test::WaitForFrame(*window);
        auto gw = window->get_window();
        return Gdk::Pixbuf::create(gw, 0, 0, gw->get_width(), gw->get_height());
    }
};

TEST_F(ResultPanelsTest, MutualGridDiagramViewSwitchAndExport) {
    OpenCalculated(CalculableLine());
    ASSERT_TRUE(window->right_panel().get_visible());
    ASSERT_TRUE(window->right_panel().get_mapped());
    // After the calculation the total column is current: two circuits,
    // the matrix view (no interface-state file yet).
    EXPECT_EQ(mutual().MutualSegment(), 2);
    EXPECT_EQ(mutual().MutualView(), mvMatrix);
    EXPECT_EQ(view().title_label().get_text(), "Взаимные параметры — Итого");
    EXPECT_EQ(view().summary_label().get_text(), "Комплексная матрица Z₀ и B₀/2 · Цепей: 2");
    EXPECT_EQ(mutual().grid().col_count(), 3);
    EXPECT_EQ(mutual().grid().row_count(), 3);
    EXPECT_TRUE(view().grid_view().get_mapped());
    EXPECT_GE(view().grid_view().area().get_allocated_width(), mutual().GridWidth());
    EXPECT_TRUE(view().diagram_area().get_mapped());
    EXPECT_TRUE(view().legend_panel().get_mapped());
    EXPECT_TRUE(view().export_button().get_sensitive());
    EXPECT_EQ(view().export_button().get_label(), "Экспорт XLSX и открыть");
    EXPECT_EQ(view().matrix_button().get_label(), "Матрица");
    EXPECT_EQ(view().pairs_button().get_label(), "Пары цепей");
    ASSERT_NE(mutual().MutualDiagram(), nullptr);
    EXPECT_GT(mutual().MutualDiagram()->DiagramWidth, 50);
    // The self cell of circuit 1 in the self colour (234, 242, 248), the
    // diagram with its ink.
    auto px = Pixels();
    EXPECT_GT(InkPixels(px, *window, view().diagram_area(), &view().report_scroll()), 200);
    EXPECT_GT(InkPixels(px, *window, view().grid_view().area(), &view().report_scroll()), 200);
    // A wide panel: the view choice to the right of the titles.
    const int panel_width = view().get_allocated_width();
    ASSERT_GE(panel_width, kMutualWideLayoutWidth);
    int vx = 0, vy = 0;
    view().pairs_button().translate_coordinates(view(), 0, 0, vx, vy);
    EXPECT_GE(vx, panel_width - 266);
    EXPECT_LT(vy, 70);
    korv::test::SaveWindowShot(*window, "result_panels_small_ru_matrix");

    // "Circuit pairs": n(n + 1)/2 + 1 = 4 rows; the file says View=1.
    view().pairs_button().set_active(true);
    korv::test::Pump();
    EXPECT_EQ(mutual().MutualView(), mvPairs);
    EXPECT_EQ(mutual().grid().row_count(), 2 * 3 / 2 + 1);
    EXPECT_EQ(mutual().grid().col_count(), 7);
    EXPECT_EQ(ReadText(dir / "korv120lxv6ui.ini"), "[Mutuals]\nView=1\n");
    EXPECT_EQ(view().summary_label().get_text(), "Цепей: 2 · Пар: 3 (включая собственные параметры)");
    EXPECT_TRUE(dialogs.Messages().empty());
    // The self row's B₀/2 is half the circuit's whole B₀ (the value the task
    // grid shows as "B₀ …/2" and the diagram under the table as "B₀/2=").
    const double b0 = task.varResults.Results[0].circuits[0].Z.Z0.B;
    ASSERT_GT(b0, 1);
    EXPECT_EQ(mutual().Cell(6, 1), exportx::FormatDecimals(b0 / 2, 4));
    korv::test::SaveWindowShot(*window, "result_panels_small_ru_pairs");

    // The first segment's column: the plan shows its two routes.
    ClickCell(*window, 3, 2);
    EXPECT_EQ(window->core().grid().current(), (ui::GridCoord{3, 2}));
    EXPECT_EQ(mutual().MutualSegment(), 3);
    EXPECT_EQ(view().title_label().get_text(), "Взаимные параметры — Уч1");
    EXPECT_EQ(geometry().caption_label().get_text(), "Уч1  10 km");
    ASSERT_TRUE(geometry().panel().view().Data().Valid);
    EXPECT_EQ(geometry().panel().view().Data().Routes.size(), 2u);
    EXPECT_EQ(geometry().panel().view().SelectedRoute(), 0);
    px = Pixels();
    EXPECT_GT(InkPixels(px, *window, geometry().plan_area()), 300);
    EXPECT_GT(InkPixels(px, *window, geometry().section_area()), 100);
    // Result row 3 is the circuit of the second route.
    ClickCell(*window, 4, 3);
    EXPECT_EQ(geometry().caption_label().get_text(), "Уч2  5 km");
    EXPECT_EQ(geometry().panel().view().SelectedRoute(), 1);
    korv::test::SaveWindowShot(*window, "result_panels_small_ru_segment2");

    // The export: Grid2.xlsx under Export (made on the way), then opened.
    std::filesystem::remove(dir / "Export");
    view().export_button().clicked();
    korv::test::Pump();
    EXPECT_TRUE(dialogs.Messages().empty()) << (dialogs.Messages().empty() ? "" : dialogs.Messages()[0]);
    const std::string xlsx = dir / "Export/Grid2.xlsx";
    ASSERT_TRUE(std::filesystem::is_regular_file(xlsx));
    ASSERT_EQ(launcher.runs.size(), 1u);
    EXPECT_EQ(launcher.runs[0], (std::vector<std::string>{"xdg-open", xlsx}));

    // openpyxl reads the grid back: the header row and the three pairs,
    // the values as numbers equal to the grid's texts.
    const std::string script = dir / "read_grid2.py";
    const std::string out = dir / "grid2.txt";
    std::ofstream(script) << "import sys, openpyxl\n"
                             "wb = openpyxl.load_workbook(sys.argv[1])\n"
                             "ws = wb.worksheets[0]\n"
                             "with open(sys.argv[2], 'w', encoding='utf-8') as f:\n"
                             "    for r in range(1, 5):\n"
                             "        vals = [ws.cell(row=r, column=c).value for c in range(1, 8)]\n"
                             "        f.write('|'.join('' if v is None else (('%.4f' % v) if isinstance(v, (int, float))\n"
                             "                else str(v)).replace('\\n', '/') for v in vals) + '\\n')\n";
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + xlsx + "' '" + out + "'").c_str()), 0);
    std::istringstream lines(ReadText(out));
    std::string line;
    std::vector<std::string> rows;
    while (std::getline(lines, line)) rows.push_back(line);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].rfind("Основная цепь/Узлы|Связанная цепь/Узлы|R₀, Ом|X₀, Ом|", 0), 0u) << rows[0];
    for (int r = 1; r <= 3; ++r) {
        std::string expected;
        for (int c = 0; c < 7; ++c) {
            std::string cell = mutual().Cell(c, r);
            for (char& ch : cell)
                if (ch == '\n') ch = '/';
            // The values are numbers in the file, written back here with
            // four decimals.
            expected += c >= 2 ? base::FormatFixed(std::stod(cell), 4) : cell;
            if (c < 6) expected += "|";
        }
        EXPECT_EQ(rows[static_cast<std::size_t>(r)], expected) << r;
    }

    // The settings form's language change: the panels follow at once.
    SwitchLanguage("English.ini");
    EXPECT_EQ(view().title_label().get_text(), "Mutual parameters — Уч2");
    EXPECT_EQ(view().pairs_button().get_label(), "Circuit pairs");
    EXPECT_EQ(view().export_button().get_label(), "Export XLSX and open");
    EXPECT_EQ(mutual().Cell(0, 0), "Main circuit\nNodes");
    EXPECT_EQ(geometry().equal_check().get_label(), "Equal X/Y scale");
    EXPECT_EQ(geometry().grid_check().get_label(), "Grid");
    korv::test::SaveWindowShot(*window, "result_panels_small_en_pairs");
}

TEST_F(ResultPanelsTest, PairsFromTheSettingFileInALargeTaskWithNarrowPanelAndSidewaysWheel) {
    std::ofstream(dir / "korv120lxv6ui.ini") << "[Mutuals]\nView=1\n";
    SetLanguage("English.ini");
    OpenCalculated(ManyCircuitLine(3, 4));
    EXPECT_EQ(mutual().MutualView(), mvPairs);
    EXPECT_EQ(mutual().grid().row_count(), 4 * 5 / 2 + 1);
    EXPECT_EQ(view().title_label().get_text(), "Mutual parameters — Total");
    EXPECT_EQ(view().summary_label().get_text(), "Circuits: 4 · Pairs: 10 (including self parameters)");
    EXPECT_EQ(view().pairs_button().get_label(), "Circuit pairs");
    EXPECT_TRUE(view().pairs_button().get_active());
    korv::test::SaveWindowShot(*window, "result_panels_large_en_pairs");

    // The user drags the splitter to the narrowest panel: the header takes
    // the narrow layout (the choice under the titles).
    auto* split = dynamic_cast<Gtk::Paned*>(window->right_panel().get_parent());
    ASSERT_NE(split, nullptr);
    split->set_position(split->get_allocated_width() - 320);
    korv::test::WaitForFrame(*window);
    korv::test::Pump();
    EXPECT_LT(window->result_panels().layout().remembered_width(), 400);
    EXPECT_LT(view().get_allocated_width(), kMutualWideLayoutWidth);
    int vx = 0, vy = 0;
    view().view_label().translate_coordinates(view(), 0, 0, vx, vy);
    EXPECT_EQ(vx, 8);
    EXPECT_GE(vy, 52);

    // Shift and the wheel scroll the table sideways; the wheel alone down.
    auto h = view().report_scroll().get_hadjustment();
    auto v = view().report_scroll().get_vadjustment();
    ASSERT_GT(h->get_upper() - h->get_page_size(), 48) << "the table is wider than the narrow panel";
    ASSERT_EQ(h->get_value(), 0);
    SendWheel(view().grid_view().area(), GDK_SCROLL_DOWN, GDK_SHIFT_MASK);
    EXPECT_EQ(h->get_value(), 48);
    EXPECT_EQ(v->get_value(), 0);
    SendWheel(view().grid_view().area(), GDK_SCROLL_DOWN, 0);
    EXPECT_EQ(v->get_value(), 48);
    EXPECT_EQ(h->get_value(), 48);
    SendWheel(view().grid_view().area(), GDK_SCROLL_UP, GDK_SHIFT_MASK);
    EXPECT_EQ(h->get_value(), 0);
    korv::test::SaveWindowShot(*window, "result_panels_large_en_narrow");

    // Keys move through the table; each release scrolls the current cell
    // into view (the window made low so that the table does not fit; the
    // panel takes the window's height beside the geometry panel).
    window->resize(window->get_width(), 540);
    korv::test::WaitForFrame(*window);
    korv::test::Pump();
    ASSERT_LT(v->get_page_size(), mutual().GridHeight());
    v->set_value(0);
    view().grid_view().area().grab_focus();
    for (int i = 0; i < 9; ++i) korv::test::SendKey(*window, GDK_KEY_Down);
    ASSERT_EQ(mutual().grid().current().row, 10);
    const ui::PixelRect last = mutual().grid().CellRect(0, 10);
    EXPECT_GT(v->get_value(), 0);
    EXPECT_EQ(v->get_value(), last.bottom() - v->get_page_size()) << "just enough to show the row";
    for (int i = 0; i < 9; ++i) korv::test::SendKey(*window, GDK_KEY_Up);
    EXPECT_EQ(mutual().grid().current().row, 1);
    EXPECT_LE(v->get_value(), mutual().grid().CellRect(0, 1).y);
    window->resize(window->get_width(), 1040);
    korv::test::WaitForFrame(*window);
    korv::test::Pump();

    // The matrix of four circuits, the last segment selected.
    view().matrix_button().set_active(true);
    korv::test::Pump();
    EXPECT_EQ(ReadText(dir / "korv120lxv6ui.ini"), "[Mutuals]\nView=0\n");
    EXPECT_EQ(mutual().grid().col_count(), 5);
    ClickCell(*window, 5, 4);
    EXPECT_EQ(mutual().MutualSegment(), 5);
    EXPECT_EQ(geometry().caption_label().get_text(), "Уч3  6 km");
    EXPECT_EQ(geometry().panel().view().Data().Routes.size(), 4u);
    split->set_position(split->get_allocated_width() - 900);
    korv::test::WaitForFrame(*window);
    korv::test::SaveWindowShot(*window, "result_panels_large_en_matrix");

    SwitchLanguage("Russian.ini");
    EXPECT_EQ(view().title_label().get_text(), "Взаимные параметры — Уч3");
    EXPECT_EQ(view().summary_label().get_text(), "Комплексная матрица Z₀ и B₀/2 · Цепей: 4");
    EXPECT_EQ(mutual().Cell(0, 0), "Цепи");
    EXPECT_EQ(geometry().grid_check().get_label(), "Сетка");
    korv::test::SaveWindowShot(*window, "result_panels_large_ru_matrix");
}

TEST_F(ResultPanelsTest, BottomPanelShowsLineSheetsOnlyAndAFailedSettingWriteWarns) {
    // A folder where the interface-state file should be: its write fails.
    std::filesystem::create_directory(dir / "korv120lxv6ui.ini");
    OpenCalculated(CalculableLine());
    view().pairs_button().set_active(true);
    korv::test::Pump();
    EXPECT_EQ(mutual().MutualView(), mvPairs) << "kept until the program ends";
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].rfind("Не удалось сохранить вид взаимных параметров.\n", 0), 0u)
        << dialogs.Messages()[0];

    // Back to the input, then a transformer sheet: the bottom panel goes;
    // back on the line sheet it returns with the plan of the cell.
    Click("aTaskBack");
    EXPECT_FALSE(window->right_panel().get_visible());
    ASSERT_TRUE(window->bottom_panel().get_visible());
    ClickCell(*window, 3, 3);
    EXPECT_EQ(geometry().caption_label().get_text(), "Уч2  5 km");
    EXPECT_EQ(geometry().panel().view().SelectedRoute(), 1);
    window->kind_tabs().set_current_page(model::kTabTAT);
    korv::test::Pump();
    EXPECT_FALSE(window->bottom_panel().get_visible());
    EXPECT_EQ(geometry().caption_label().get_text(), "");
    EXPECT_FALSE(geometry().panel().view().Data().Valid);
    window->kind_tabs().set_current_page(model::kTabOverhead);
    korv::test::Pump();
    EXPECT_TRUE(window->bottom_panel().get_visible());
    EXPECT_NE(geometry().caption_label().get_text(), "");

    // The options reach the plan view; the section list follows a click
    // into the plan.
    geometry().grid_check().set_active(false);
    geometry().equal_check().set_active(true);
    geometry().section_list().set_active(4);
    korv::test::WaitForFrame(*window);
    EXPECT_FALSE(geometry().panel().view().ShowGrid());
    EXPECT_TRUE(geometry().panel().view().EqualScale());
    EXPECT_EQ(geometry().panel().view().MarkerFraction(), 1);
    const drawing::Rect plot = geometry().panel().view().PlotRect();
    ASSERT_GT(plot.Width(), 0);
    korv::test::SendPointer(geometry().plan_area(), GDK_BUTTON_PRESS, plot.Left + plot.Width() * 6 / 10,
                            (plot.Top + plot.Bottom) / 2, 0, 1);
    EXPECT_EQ(geometry().panel().view().MarkerFraction(), 0.5);
    EXPECT_EQ(geometry().section_list().get_active_text(), "50%");
    EXPECT_EQ(geometry().equal_check().get_label(), "Одинаковый масштаб X/Y");
    korv::test::SaveWindowShot(*window, "result_panels_input_ru_plan");
}

}  // namespace
}  // namespace korv::mainwindow

namespace korv::mainwindow {
namespace {

// Where a widget is in the window.
Gdk::Rectangle RectIn(Gtk::Window& window, Gtk::Widget& w) {
    int x = 0, y = 0;
    w.translate_coordinates(window, 0, 0, x, y);
    return Gdk::Rectangle(x, y, w.get_allocated_width(), w.get_allocated_height());
}

// A line task with results at the window's design size (it fits the test
// display): the task-kind tabs and the sheet tabs show disabled, and the
// mutual panel's line diagram stands whole in view with its caption, beside
// the geometry panel rather than under it.
TEST_F(ResultPanelsTest, WhileResultsShowTheTabsAreDisabledAndTheDiagramCaptionIsInView) {
    SetLanguage("English.ini");
    task = CalculableLine();
    window = std::make_unique<MainWindow>(task, app::Config(), dialogs, launcher);
    window->show();
    korv::test::WaitForFrame(*window);
    korv::test::FocusWindow(*window);
    EXPECT_TRUE(window->kind_tabs().is_sensitive());
    EXPECT_TRUE(window->sheet_tabs().is_sensitive());
    Click("aTaskCalc");
    ASSERT_TRUE(task.General.fCalc);
    korv::test::WaitForFrame(*window);
    EXPECT_FALSE(window->kind_tabs().is_sensitive()) << "the task-kind tabs look active while results show";
    EXPECT_FALSE(window->sheet_tabs().is_sensitive()) << "the sheet tabs look active while results show";

    for (int col : {2, 3}) {
        SCOPED_TRACE("column " + std::to_string(col));
        ClickCell(*window, col, 2);
        korv::test::WaitForFrame(*window);
        ASSERT_TRUE(view().diagram_area().get_mapped());
        const Gdk::Rectangle mutual = RectIn(*window, window->right_panel());
        const Gdk::Rectangle geometry = RectIn(*window, window->bottom_panel());
        const Gdk::Rectangle scroll = RectIn(*window, view().report_scroll());
        const Gdk::Rectangle diagram = RectIn(*window, view().diagram_area());
        Gdk::Rectangle overlap = mutual;
        EXPECT_FALSE(overlap.intersects(geometry)) << "the geometry panel covers part of the mutual panel";
        // The caption band: the diagram's top 40 pixels, inside the part of
        // the report the panel shows, with ink in it.
        EXPECT_GE(diagram.get_y(), scroll.get_y());
        EXPECT_LE(diagram.get_y() + 40, scroll.get_y() + scroll.get_height())
            << "the diagram's caption is below the visible part of the panel";
        EXPECT_LE(scroll.get_y() + scroll.get_height(), mutual.get_y() + mutual.get_height());
        auto px = Pixels();
        int ink = 0;
        for (int y = diagram.get_y(); y < std::min(diagram.get_y() + 40, scroll.get_y() + scroll.get_height()); ++y)
            for (int x = diagram.get_x(); x < std::min(diagram.get_x() + diagram.get_width(), px->get_width()); ++x) {
                const guint8* p = px->get_pixels() + y * px->get_rowstride() + x * px->get_n_channels();
                if (p[0] < 200 || p[1] < 200 || p[2] < 200) ++ink;
            }
        EXPECT_GT(ink, 100) << "the caption is drawn";
        korv::test::SaveWindowShot(*window, "result_panels_default_size_en_col" + std::to_string(col));
    }

    Click("aTaskBack");
    korv::test::WaitForFrame(*window);
    EXPECT_TRUE(window->kind_tabs().is_sensitive()) << "back to input, the tabs work again";
    EXPECT_TRUE(window->sheet_tabs().is_sensitive());
}

}  // namespace
}  // namespace korv::mainwindow
