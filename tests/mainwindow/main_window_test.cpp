// The main window with its real widgets under X, scripted dialogs and a
// recording launcher: the frame and its captions in both languages, the
// tabs, the zoom, the keys, help, settings, about and exit, the task grid
// of a fixture task. Screenshots are kept as artefacts.

#include "mainwindow/main_window.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/gtk/gui_support.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "main_window_fixtures.h"
#include "project/task_files.h"
#include "project/task_json.h"
#include "support/test_support.h"

namespace korv::mainwindow {
namespace {

using namespace test;

// Each test works on the fixture's own task, dialogs and launcher. The window is built over them,
// so a test can change the task field directly or read back what the window wrote into it. Answers
// for dialogs are queued before the action that asks, because the question is put and answered
// inside that action.
class MainWindowTest : public ::testing::Test {
protected:
    // The configuration and the interface language belong to the process, not to a window, so they
    // are set again before each test. The base directory is moved to the temporary folder first,
    // so that the files a test writes and looks up lie under it.
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        for (const char* sub : {"Data", "Tasks", "Library", "Results", "Export"}) korv::test::MakeDirs(dir / sub);
        app::SetDefaultConfig(app::Config());
        // Tests start in Russian, which is why their captions are compared with Russian text and
        // the help document is looked for under "ru".
        SetLanguage("Russian.ini");
    }
    // The window goes while the task, dialogs and launcher it was given still exist. The language
    // is put back afterwards because it would outlive this test.
    void TearDown() override {
        window.reset();
        SetLanguage("English.ini");
    }
    // Keeps the configured file name and the loaded language in step. The language test changes
    // the name alone on purpose and leaves the loading to ApplySettingsReactions.
    void SetLanguage(const std::string& file) {
        app::Config().LanguageFile = file;
        app::SetInterfaceLanguage(dir.path(), file);
    }
    // The task is moved into the member before the window is built, so the window works on the
    // object that the tests inspect. Showing, waiting for a frame and focusing follow in that
    // order: sizes and the GDK window are there only once the window is on screen.
    void Open(model::struct_Task t) {
        task = std::move(t);
        window = std::make_unique<MainWindow>(task, app::Config(), dialogs, launcher);
        window->show();
        korv::test::WaitForFrame(*window);
        korv::test::FocusWindow(*window);
    }
    MainWindowCore& core() { return window->core(); }
    // The window's pixels as they are on the display.
    Glib::RefPtr<Gdk::Pixbuf> Pixels() {
        // Waits for a frame first, so that the picture holds the changes just made and not the
        // state before them.
        korv::test::WaitForFrame(*window);
        auto gw = window->get_window();
        return Gdk::Pixbuf::create(gw, 0, 0, gw->get_width(), gw->get_height());
    }

    korv::test::TempDir dir;
    model::struct_Task task;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    // Declared after the objects it uses: members are destroyed in reverse order, so the window
    // would go first even without TearDown.
    std::unique_ptr<MainWindow> window;
};

// The labels of the first page's buttons and group captions.
std::set<std::string> GroupCaptions(MainWindow& w) {
    std::set<std::string> out;
    // Goes over the groups of both ribbon pages. A group for which the ribbon gives no caption
    // widget is passed over, so a test sees a missing caption as a count of 0.
    for (const RibbonGroup& g : RibbonGroups())
        if (auto* l = w.ribbon().group_caption(g.name)) out.insert(l->get_text());
    return out;
}

// Checks one window in both languages without building it again, so the second half shows that
// existing widgets are given new captions.
TEST_F(MainWindowTest, OpensMaximisedWithBothRibbonPagesTranslatedAndFollowsTheLanguage) {
    Open(NewTask());
    // Asked for before it was first shown: the window manager gets the
    // maximised state with the window.
    GdkAtom type = nullptr;
    gint format = 0, length = 0;
    guchar* data = nullptr;
    // The property is read from the X server, so this is the state the window manager keeps and
    // not what the window asked for. The limit of 64 counts 32-bit units, far more than the few
    // states a window has.
    ASSERT_TRUE(gdk_property_get(window->get_window()->gobj(), gdk_atom_intern_static_string("_NET_WM_STATE"),
                                 gdk_atom_intern_static_string("ATOM"), 0, 64, FALSE, &type, &format, &length,
                                 &data));
    std::set<std::string> states;
    // GDK turns the X atoms into GdkAtom values and gives the length in bytes. With 8-byte atoms,
    // two states come back as length 16, and 16 / 8 gives 2 turns of the loop.
    for (gint i = 0; i < length / static_cast<gint>(sizeof(GdkAtom)); ++i) {
        gchar* name = gdk_atom_name(reinterpret_cast<GdkAtom*>(data)[i]);
        states.insert(name);
        // gdk_atom_name returns a new string for the caller to free; the set has its own copy by
        // now.
        g_free(name);
    }
    g_free(data);
    EXPECT_TRUE(states.count("_NET_WM_STATE_MAXIMIZED_HORZ") && states.count("_NET_WM_STATE_MAXIMIZED_VERT"));

    RibbonView& r = window->ribbon();
    EXPECT_EQ(r.get_n_pages(), 2);
    EXPECT_EQ(r.page_label(kTaskPage).get_text(), "Задание");
    EXPECT_EQ(r.page_label(kCatalogPage).get_text(), "Справочники");
    EXPECT_TRUE(GroupCaptions(*window).count("Главная"));
    EXPECT_TRUE(GroupCaptions(*window).count("Очистка справочников"));
    ASSERT_NE(r.button("aTaskNew"), nullptr);
    EXPECT_EQ(r.button("aTaskNew")->get_tooltip_text(), "Новое");
    EXPECT_TRUE(r.button("aTaskNew")->get_always_show_image());
    EXPECT_NE(r.button("aTaskNew")->get_image(), nullptr);
    EXPECT_EQ(r.button("aTaskCalc")->get_label(), "Расчёт") << "the calculation group shows its captions";
    EXPECT_EQ(r.button("aDbKORV120")->get_label(), "KORV120");
    EXPECT_EQ(window->kind_tabs().get_n_pages(), 5);
    EXPECT_EQ(window->kind_tabs().get_tab_label_text(*window->kind_tabs().get_nth_page(0)), "ВЛ");
    EXPECT_EQ(window->help_link().get_label(), "F1 — Справка");
    EXPECT_EQ(window->zoom_reset_button().get_label(), "100%");
    EXPECT_EQ(window->ribbon_help().get_label(), "?");
    // rfind with position 0 can match only at the start, so this tests the beginning of the title
    // and leaves the version number after it open.
    EXPECT_EQ(window->title_label().get_text().rfind("KORV120LX · Версия ", 0), 0u);
    korv::test::SaveWindowShot(*window, "main_window_ru");

    // What the settings form's language change does: the captions follow
    // without a restart.
    const app::struct_varConfig previous = app::Config();
    // The configuration is changed in place, so the copy in previous is the only record of the old
    // language that ApplySettingsReactions can be given.
    app::Config().LanguageFile = "English.ini";
    core().ApplySettingsReactions(previous);
    korv::test::Pump();
    EXPECT_EQ(r.page_label(kTaskPage).get_text(), "Task");
    EXPECT_EQ(r.page_label(kCatalogPage).get_text(), "Catalogs");
    EXPECT_TRUE(GroupCaptions(*window).count("Home"));
    EXPECT_TRUE(GroupCaptions(*window).count("Clear catalogs"));
    EXPECT_EQ(r.button("aTaskNew")->get_tooltip_text(), "New");
    EXPECT_EQ(r.button("aTaskCalc")->get_label(), "Calculate");
    EXPECT_EQ(window->kind_tabs().get_tab_label_text(*window->kind_tabs().get_nth_page(0)), "OHL");
    EXPECT_EQ(window->help_link().get_label(), "F1 — Help");
    EXPECT_EQ(window->title_label().get_text().rfind("KORV120LX · Version ", 0), 0u);
    EXPECT_TRUE(dialogs.calls().empty());
    korv::test::SaveWindowShot(*window, "main_window_en");
    // The catalog page: its buttons and the catalog file's name.
    r.set_current_page(kCatalogPage);
    // The field shows the bare file name and its tooltip the full path. The catalog file is still
    // the RUS one although the interface is English by now.
    EXPECT_EQ(r.file_name_edit().get_text(), "MESDUN_DB_RUS.DB");
    EXPECT_EQ(r.file_name_edit().get_tooltip_text(), dir / "Data/MESDUN_DB_RUS.DB");
    EXPECT_EQ(r.button("aDbTowers")->get_tooltip_text(), "Towers");
    korv::test::SaveWindowShot(*window, "main_window_catalogs_en");
}

TEST_F(MainWindowTest, F1AndTheStatusLinkOpenTheHelpDocument) {
    korv::test::MakeDirs(dir / "HelpV6/ru");
    // The launcher only records the command and starts no viewer, so a header line is enough for a
    // document.
    korv::test::WriteFile(dir / "HelpV6/ru/Form1.pdf", "%PDF-1.4\n");
    Open(NewTask());
    // With the focus in the grid, the key has to get past the grid's own key handling to open the
    // help.
    window->grid_view().area().grab_focus();
    korv::test::SendKey(*window, GDK_KEY_F1);
    ASSERT_EQ(launcher.runs.size(), 1u);
    EXPECT_EQ(launcher.runs[0], (std::vector<std::string>{"xdg-open", dir / "HelpV6/ru/Form1.pdf"}));
    window->help_link().clicked();
    korv::test::Pump();
    EXPECT_EQ(launcher.runs.size(), 2u);
    // Without a document nothing happens, and nothing is said.
    std::remove((dir / "HelpV6/ru/Form1.pdf").c_str());
    korv::test::SendKey(*window, GDK_KEY_F1);
    // Still 2, the count from before the document was removed: the key started no further command.
    EXPECT_EQ(launcher.runs.size(), 2u);
    EXPECT_TRUE(dialogs.calls().empty());
}

// The zoom is checked in four places that must agree: the slider, the sheet's stored sizes, the
// grid's column width and the pixels drawn. After that each other kind of sheet is shown once.
TEST_F(MainWindowTest, AFixtureTaskShowsItsGridAtThreeZooms) {
    Open(SmallTask());
    ui::GridViewCore& grid = core().grid();
    // Largest segment column 4: 14 columns; largest row 3: 13 rows.
    EXPECT_EQ(grid.col_count(), 14);
    EXPECT_EQ(grid.row_count(), 13);
    EXPECT_EQ(grid.ColWidth(2), 300);
    EXPECT_EQ(window->sheet_tabs().get_n_pages(), 2);
    EXPECT_TRUE(window->bottom_panel().get_visible()) << "line sheets have the geometry panel";
    EXPECT_FALSE(window->right_panel().get_visible());

    struct Case {
        int zoom, col_width;
    } cases[] = {{50, 150}, {100, 300}, {150, 450}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        window->zoom_slider().set_value(c.zoom);
        korv::test::Pump();
        EXPECT_EQ(core().zoom_percent(), c.zoom);
        // The zoom is written into the sheet's own sizes: 300 at 100% becomes 150 at 50% and 450
        // at 150%. These are fields of the task, which is why the test checks below that the task
        // still counts as saved.
        EXPECT_EQ(task.Line_Models[0].ColWidth, c.col_width);
        EXPECT_EQ(grid.ColWidth(2), c.col_width);
        EXPECT_EQ(window->zoom_reset_button().get_label(), std::to_string(c.zoom) + "%");
        auto px = Pixels();
        ASSERT_TRUE(px);
        // The header of the first segment column is drawn in the grid.
        int dark = 0;
        int gx = 0, gy = 0;
        // CellRect counts from the corner of the drawing area, while the picture covers the whole
        // window. Translating the point (0, 0) gives the offset to add to each cell coordinate.
        window->grid_view().area().translate_coordinates(*window, 0, 0, gx, gy);
        const ui::PixelRect cell = grid.CellRect(2, 2);
        // Cut off at the visible part of the grid, because at a large zoom the cell may reach past
        // it and the pixels there belong to other widgets or lie outside the picture.
        for (int y = cell.y; y < std::min(cell.bottom(), grid.view_height()); ++y)
            for (int x = cell.x; x < std::min(cell.right(), grid.view_width()); ++x) {
                // Rows are stepped by the rowstride, since a row may be padded, and pixels by the
                // channel count, which is 3 or 4 depending on an alpha channel.
                const guint8* p = px->get_pixels() + (gy + y) * px->get_rowstride() + (gx + x) * px->get_n_channels();
                if (p[0] < 100 && p[1] < 100 && p[2] < 100) ++dark;
            }
        EXPECT_GT(dark, 40) << "the overhead object's lines and texts";
        korv::test::SaveWindowShot(*window, "main_window_zoom_" + std::to_string(c.zoom));
    }
    EXPECT_TRUE(task.General.TaskSaved) << "the zoom is no edit";

    // The other kinds of sheets.
    for (int kind : {model::kTabCable, model::kTabOverheadCable, model::kTabTAT, model::kTabReac}) {
        SCOPED_TRACE(kind);
        // The same number serves as the page index in the notebook and as the task's Tab_El, so
        // the order of the pages and the values of the kind constants must stay in step.
        window->kind_tabs().set_current_page(kind);
        korv::test::Pump();
        EXPECT_EQ(task.General.Tab_El, kind);
        EXPECT_EQ(window->bottom_panel().get_visible(), kind <= model::kTabOverheadCable);
        korv::test::SaveWindowShot(*window, "main_window_kind_" + std::to_string(kind));
    }
    EXPECT_EQ(grid.ColWidth(1), 0) << "no length column on reactor sheets";
    EXPECT_GE(grid.RowHeight(2), 185);
}

// The results are put into the task before the window opens, so the window has to come up in its
// calculated state. Both notebooks are then tried, and both the task and the visible page must
// stay where they were.
TEST_F(MainWindowTest, ACalculatedTaskRefusesTabSwitchesByPuttingTheTabBack) {
    model::struct_Task t = SmallTask();
    AddResults(t, 2, 1);
    Open(t);
    EXPECT_TRUE(window->right_panel().get_visible()) << "the mutual panel of a calculated line task";
    // Insensitive tabs only keep the user out; a call from the program still switches the page.
    // The refusal is therefore really exercised: the notebook moves first and is then set back to
    // page 0.
    window->kind_tabs().set_current_page(3);
    korv::test::Pump();
    EXPECT_EQ(task.General.Tab_El, model::kTabOverhead);
    EXPECT_EQ(window->kind_tabs().get_current_page(), 0);
    EXPECT_FALSE(window->kind_tabs().is_sensitive()) << "refused, and shown disabled while results show";
    EXPECT_FALSE(window->sheet_tabs().is_sensitive());
    window->sheet_tabs().set_current_page(1);
    korv::test::Pump();
    EXPECT_EQ(task.General.Tab_SheetVL, 0);
    EXPECT_EQ(window->sheet_tabs().get_current_page(), 0);
    EXPECT_FALSE(window->sheet_tabs().get_tab_reorderable(*window->sheet_tabs().get_nth_page(0)));
    korv::test::SaveWindowShot(*window, "main_window_calculated");

    // Back to input: the switch goes through.
    core().ReturnToInput();
    korv::test::Pump();
    EXPECT_FALSE(window->right_panel().get_visible());
    EXPECT_TRUE(window->kind_tabs().is_sensitive());
    EXPECT_TRUE(window->sheet_tabs().is_sensitive());
    window->sheet_tabs().set_current_page(1);
    korv::test::Pump();
    EXPECT_EQ(task.General.Tab_SheetVL, 1);
}

TEST_F(MainWindowTest, SheetTabsReorderThroughTheTask) {
    Open(SmallTask());
    Gtk::Notebook& tabs = window->sheet_tabs();
    ASSERT_EQ(tabs.get_n_pages(), 2);
    // Sends the same signal as dragging a tab. Moving page 0 to place 1 swaps the two sheets, and
    // the task's list has to follow the notebook.
    tabs.reorder_child(*tabs.get_nth_page(0), 1);
    korv::test::Pump();
    EXPECT_EQ(task.Line_Models[0].title, "Отпайка");
    EXPECT_EQ(task.Line_Models[1].title, "Линия 110 кВ");
    EXPECT_EQ(task.General.Tab_SheetVL, 1) << "the moved sheet is current";
    EXPECT_FALSE(task.General.TaskSaved);
    EXPECT_EQ(tabs.get_tab_label_text(*tabs.get_nth_page(0)), "Отпайка");
    EXPECT_EQ(tabs.get_current_page(), 1);

    // A move the task refuses (it shows results) puts the tabs back.
    AddResults(task, 2, 1);
    core().RefreshMainWindow();
    korv::test::Pump();
    tabs.reorder_child(*tabs.get_nth_page(1), 0);
    korv::test::Pump();
    // The notebook had already moved the tab when the task refused, so the task's order and the
    // tab labels are checked separately.
    EXPECT_EQ(task.Line_Models[0].title, "Отпайка");
    EXPECT_EQ(tabs.get_tab_label_text(*tabs.get_nth_page(0)), "Отпайка");
    EXPECT_EQ(tabs.get_tab_label_text(*tabs.get_nth_page(1)), "Линия 110 кВ");
}

// A right click delivered where the display delivers it: the notebook's
// own input window over its tabs.
void RightClickTab(Gtk::Notebook& tabs, int index) {
    // A notebook draws in its parent's window and takes clicks through an input window of its own.
    // That one is found among the parent's children by its user data, which GTK sets to the owning
    // widget.
    GdkWindow* event_window = nullptr;
    for (GList* l = gdk_window_peek_children(tabs.get_window()->gobj()); l; l = l->next) {
        gpointer owner = nullptr;
        gdk_window_get_user_data(GDK_WINDOW(l->data), &owner);
        if (owner == tabs.gobj() && gdk_window_is_visible(GDK_WINDOW(l->data))) event_window = GDK_WINDOW(l->data);
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(event_window, nullptr);
    int wx = 0, wy = 0;
    gdk_window_get_position(event_window, &wx, &wy);
    const Gtk::Allocation a = tabs.get_tab_label(*tabs.get_nth_page(index))->get_allocation();
    GdkEvent* e = gdk_event_new(GDK_BUTTON_PRESS);
    // gdk_event_free drops a reference on the window, so the event needs one of its own.
    e->button.window = GDK_WINDOW(g_object_ref(event_window));
    e->button.send_event = TRUE;
    e->button.time = GDK_CURRENT_TIME;
    // The label's place is counted from the parent window, the event's from the input window, so
    // the latter's position is taken off. With a label at 60, 40 wide, and the input window at 10,
    // the click lands at 60 + 20 - 10 = 70.
    e->button.x = a.get_x() + a.get_width() / 2 - wx;
    e->button.y = a.get_y() + a.get_height() / 2 - wy;
    e->button.button = 3;
    // An event made by hand carries no device, and GTK asks the event for its pointer while
    // handling it.
    gdk_event_set_device(e, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_main_do_event(e);
    gdk_event_free(e);
    korv::test::Pump();
}

TEST_F(MainWindowTest, TheSheetTabMenuActsOnTheTabClicked) {
    Open(SmallTask());
    Gtk::Notebook& tabs = window->sheet_tabs();
    ASSERT_EQ(tabs.get_current_page(), 0);
    RightClickTab(tabs, 1);
    EXPECT_EQ(task.General.Tab_SheetVL, 1) << "the sheet clicked is selected first";
    EXPECT_EQ(tabs.get_current_page(), 1);
    EXPECT_TRUE(window->sheet_tab_menu().get_visible());
    // Closed before the second half, so that a menu seen there could only come from the second
    // click.
    window->sheet_tab_menu().popdown();
    korv::test::Pump();
    // While calculated there is no menu and no switch.
    AddResults(task, 2, 1);
    core().RefreshMainWindow();
    korv::test::Pump();
    RightClickTab(tabs, 0);
    EXPECT_EQ(task.General.Tab_SheetVL, 1);
    EXPECT_FALSE(window->sheet_tab_menu().get_visible());
}

TEST_F(MainWindowTest, TheGridsMenuIsThatOfInputOrOfResults) {
    Open(SmallTask());
    auto right_click = [&] {
        // Looked up at each click and not once, because the layout of the grid changes when the
        // results replace the input.
        const ui::PixelRect r = core().grid().CellRect(3, 2);
        korv::test::SendPointer(window->grid_view().area(), GDK_BUTTON_PRESS, r.x + 10, r.y + 10, 0, 3);
    };
    right_click();
    Gtk::Menu& input = window->grid_menu(GridPopup::popZad);
    EXPECT_TRUE(input.get_visible());
    // Its items follow their actions: the import of the other sibling
    // program is hidden on an overhead sheet.
    bool zolmw = false, devud = false;
    // The menu items carry the names of their actions, so they are found by name and not by their
    // place in the menu. An item that is absent counts as hidden.
    for (Gtk::Widget* w : input.get_children()) {
        if (w->get_name() == "aZOLMWLoad") zolmw = w->get_visible();
        if (w->get_name() == "aDEVUDLoad") devud = w->get_visible();
    }
    EXPECT_TRUE(zolmw);
    EXPECT_FALSE(devud);
    input.popdown();
    AddResults(task, 2, 1);
    core().RefreshMainWindow();
    right_click();
    EXPECT_TRUE(window->grid_menu(GridPopup::popCalc).get_visible());
    EXPECT_FALSE(input.get_visible());
    window->grid_menu(GridPopup::popCalc).popdown();
    korv::test::Pump();
}

// Actions decide both whether a button is visible and whether it can be pressed, and the two are
// checked apart. Collapsing hides the ribbon as a whole, while the quick buttons and the help
// button have to stay within reach.
TEST_F(MainWindowTest, ButtonsFollowTheirActionsAndTheRibbonCollapses) {
    Open(SmallTask());
    RibbonView& r = window->ribbon();
    EXPECT_TRUE(r.button("aColInsertLeft")->get_visible());
    EXPECT_FALSE(r.button("aTaskSave")->get_sensitive()) << "a task just opened is saved";
    EXPECT_TRUE(r.button("aTaskCalc")->get_sensitive());
    window->kind_tabs().set_current_page(model::kTabTAT);
    korv::test::Pump();
    EXPECT_FALSE(r.button("aColInsertLeft")->get_visible()) << "hidden, not only disabled, on transformer sheets";
    EXPECT_FALSE(r.button("aTaskCalc")->get_sensitive());
    EXPECT_TRUE(r.button("aExport")->get_sensitive()) << "a transformer sheet with data";

    window->ribbon_toggle().clicked();
    korv::test::Pump();
    EXPECT_FALSE(r.get_visible());
    EXPECT_EQ(window->ribbon_toggle().get_label(), "⌄");
    for (const char* a : {"aTaskSave", "aAbout", "AExit"}) EXPECT_TRUE(window->quick_button(a)->get_visible()) << a;
    EXPECT_TRUE(window->ribbon_help().get_visible());
    korv::test::SaveWindowShot(*window, "main_window_collapsed");
    window->ribbon_toggle().clicked();
    korv::test::Pump();
    EXPECT_TRUE(r.get_visible());
    EXPECT_EQ(window->ribbon_toggle().get_label(), "⌃");
}

TEST_F(MainWindowTest, ZoomButtonsStepAndTheHundredButtonResets) {
    Open(SmallTask());
    window->zoom_in_button().clicked();
    korv::test::Pump();
    EXPECT_EQ(window->zoom_slider().get_value(), 110);
    EXPECT_EQ(window->zoom_reset_button().get_label(), "110%");
    // Both sizes follow the zoom: 150 × 1.1 = 165 for the rows and 300 × 1.1 = 330 for the
    // columns.
    EXPECT_EQ(task.Line_Models[0].RowHight, 165);
    EXPECT_EQ(task.Line_Models[0].ColWidth, 330);
    // Eight more steps of 10 from 110 would give 190, so the value has to stop at 150.
    for (int i = 0; i < 8; ++i) window->zoom_in_button().clicked();
    korv::test::Pump();
    EXPECT_EQ(window->zoom_slider().get_value(), 150) << "kept at the slider's end";
    window->zoom_reset_button().clicked();
    korv::test::Pump();
    EXPECT_EQ(core().zoom_percent(), 100);
    EXPECT_EQ(task.Line_Models[0].ColWidth, 300);
}

TEST_F(MainWindowTest, KeysAreSeenBeforeTheFocusedControl) {
    Open(SmallTask());
    int copies = 0, saves = 0;
    // The commands are replaced by counters, so the test sees which action a key reaches without
    // touching the clipboard or a file.
    core().BindTaskCommand("aCopy", [&] { ++copies; });
    core().BindTaskCommand("aTaskSaveAs", [&] { ++saves; });
    core().action("aTaskSave").OnExecute([&](ui::Action&) { core().RunTaskAction("aTaskSave", [&] { ++saves; }); });
    // Saving is disabled for a task that is already saved, so without this Ctrl+S would have
    // nothing to run.
    task.General.TaskSaved = false;

    // Ctrl+C reaches the window only while the grid has the focus.
    window->grid_view().area().grab_focus();
    GdkKeymapKey* keys = nullptr;
    gint n = 0;
    // The hardware code of a key depends on the display's keymap, so it is looked up. The array
    // returned is the caller's to free.
    ASSERT_TRUE(gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), GDK_KEY_c,
                                                  &keys, &n));
    const guint16 c_key = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    ASSERT_TRUE(gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), GDK_KEY_s,
                                                  &keys, &n));
    const guint16 s_key = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    // Takes the key value and the hardware code separately, so that a press can carry a Cyrillic
    // letter on the key that gives a Latin one in another layout.
    auto press = [&](guint keyval, guint16 hw, guint state) {
        GdkEvent* e = gdk_event_new(GDK_KEY_PRESS);
        e->key.window = GDK_WINDOW(g_object_ref(window->get_window()->gobj()));
        e->key.send_event = TRUE;
        e->key.time = GDK_CURRENT_TIME;
        e->key.keyval = keyval;
        e->key.hardware_keycode = hw;
        e->key.state = state;
        gdk_event_set_device(e, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
        gtk_main_do_event(e);
        gdk_event_free(e);
        korv::test::Pump();
    };
    press(GDK_KEY_c, c_key, GDK_CONTROL_MASK);
    EXPECT_EQ(copies, 1);
    // A Russian layout gives "с" on the same key.
    press(GDK_KEY_Cyrillic_es, c_key, GDK_CONTROL_MASK);
    // The key value is now a Cyrillic letter, so only the hardware code can still tell that this
    // is the C key.
    EXPECT_EQ(copies, 2);
    window->zoom_reset_button().grab_focus();
    press(GDK_KEY_c, c_key, GDK_CONTROL_MASK);
    EXPECT_EQ(copies, 2) << "left to the focused control";
    // Ctrl+S from anywhere, in either layout ("ы" on the S key).
    press(GDK_KEY_Cyrillic_yeru, s_key, GDK_CONTROL_MASK);
    EXPECT_EQ(saves, 1);
    // With a Cyrillic letter the hardware code decides. The lines after this pass 0 as the code,
    // so there the key value alone has to be enough.
    EXPECT_EQ(MainKeyOf(GDK_KEY_Cyrillic_yeru, s_key), MainKey::S);
    EXPECT_EQ(MainKeyOf(GDK_KEY_F1, 0), MainKey::F1);
    EXPECT_EQ(MainKeyOf(GDK_KEY_KP_Enter, 0), MainKey::Enter);
    EXPECT_EQ(MainKeyOf(GDK_KEY_x, 0), MainKey::Other);
}

TEST_F(MainWindowTest, SettingsAndAboutOpenOverTheWindowAndExitCloses) {
    Open(NewTask());
    // Each modal form, once on screen, is closed by the window manager's
    // close button; the test records which forms came up.
    std::vector<std::string> shown;
    // A modal form runs its own main loop, and Execute comes back only when the form has closed.
    // The timer keeps firing inside that loop, so it can close the form from there; it has to be
    // connected before the first Execute.
    auto closer = Glib::signal_timeout().connect(
        [&] {
            for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
                // The main window must not be closed here, and a form not yet mapped is left for a
                // later tick.
                if (w == window.get() || !w->get_mapped()) continue;
                const std::string name = w->get_name();
                if (name == "FConfig_New" || name == "FAbout") {
                    shown.push_back(name);
                    korv::test::SendDelete(*w);
                }
            }
            return true;
        },
        100);
    core().action("aConfig").Execute();
    core().action("aAbout").Execute();
    // The timer refers to local variables of this test, so it has to stop before they go.
    closer.disconnect();
    EXPECT_EQ(shown, (std::vector<std::string>{"FConfig_New", "FAbout"}));
    EXPECT_TRUE(dialogs.Messages().empty());

    // A saved task closes without a question; the window goes.
    core().action("AExit").Execute();
    // Waits for the window to go and gives up after 5 seconds, as closing may take several turns
    // of the main loop.
    EXPECT_TRUE(korv::test::PumpUntil([&] { return !window->get_visible(); }, 5000));
    EXPECT_TRUE(dialogs.calls().empty());
}

// The same close request is sent twice and only the answer differs: Cancel keeps the window, No
// lets it close without saving.
TEST_F(MainWindowTest, TheWindowClosesOnlyWhenTheCloseQueryAllows) {
    Open(NewTask());
    task.General.TaskSaved = false;
    dialogs.AnswerQuestion(ui::MessageResult::Cancel);
    korv::test::SendDelete(*window);
    korv::test::Pump();
    EXPECT_TRUE(window->get_visible());
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].buttons, ui::MessageButtons::YesNoCancel);
    dialogs.AnswerQuestion(ui::MessageResult::No);
    korv::test::SendDelete(*window);
    korv::test::Pump();
    EXPECT_FALSE(window->get_visible());
}

// Pixels of a grid cell within 10 of the colour, in the window's pixels.
int CellPixels(const Glib::RefPtr<Gdk::Pixbuf>& px, MainWindow& w, int col, int row, int r, int g, int b) {
    // Turns cell coordinates into those of the window picture, as the grid's rectangles start at
    // the corner of the drawing area.
    int gx = 0, gy = 0;
    w.grid_view().area().translate_coordinates(w, 0, 0, gx, gy);
    const ui::GridViewCore& grid = w.core().grid();
    const ui::PixelRect cell = grid.CellRect(col, row);
    int n = 0;
    // Only the visible part is counted, since a cell may start above or end below the view and the
    // pixels there are not its own.
    for (int y = std::max(cell.y, 0); y < std::min(cell.bottom(), grid.view_height()); ++y)
        for (int x = std::max(cell.x, 0); x < std::min(cell.right(), grid.view_width()); ++x) {
            const guint8* p = px->get_pixels() + (gy + y) * px->get_rowstride() + (gx + x) * px->get_n_channels();
            // All three channels must fit. Within 10, the header's blue (222,237,249) and the
            // selection's beige (240,232,217) stay apart, as they differ by 18 in red and 32 in
            // blue; white differs from the header blue by 33 in red.
            if (std::abs(p[0] - r) <= 10 && std::abs(p[1] - g) <= 10 && std::abs(p[2] - b) <= 10) ++n;
        }
    return n;
}

// A left click in the middle of a grid cell.
void ClickCell(MainWindow& w, int col, int row) {
    const ui::PixelRect cell = w.core().grid().CellRect(col, row);
    const int x = cell.x + cell.width / 2, y = cell.y + cell.height / 2;
    Gtk::Widget& area = w.grid_view().area();
    // The focus is set here because Ctrl+C and Ctrl+V are taken for the grid only while it has the
    // focus.
    area.grab_focus();
    korv::test::SendPointer(area, GDK_BUTTON_PRESS, x, y, 0, 1);
    // The state of an event is that just before it, so the release still has button 1 held and the
    // press has none.
    korv::test::SendPointer(area, GDK_BUTTON_RELEASE, x, y, GDK_BUTTON1_MASK, 1);
}

// Ctrl with a letter key, pressed in the window.
void PressCtrl(MainWindow& w, guint keyval) {
    GdkKeymapKey* keys = nullptr;
    gint n = 0;
    guint16 hw = 0;
    // If no key gives this value, the code stays 0 and the press is sent with the key value alone.
    // The array is there to be freed only when the lookup succeeds.
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &keys, &n)) {
        hw = static_cast<guint16>(keys[0].keycode);
        g_free(keys);
    }
    GdkEvent* e = gdk_event_new(GDK_KEY_PRESS);
    e->key.window = GDK_WINDOW(g_object_ref(w.get_window()->gobj()));
    e->key.send_event = TRUE;
    e->key.time = GDK_CURRENT_TIME;
    e->key.keyval = keyval;
    e->key.hardware_keycode = hw;
    e->key.state = GDK_CONTROL_MASK;
    gdk_event_set_device(e, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_main_do_event(e);
    gdk_event_free(e);
    korv::test::Pump();
}

TEST_F(MainWindowTest, TheMainRoadOpensCalculatesGoesBackPastesSavesAndReopens) {
    app::SetFrequency(app::Config(), 50);
    const std::string fixture = dir / "Tasks/line.pdj";
    // Written by the program's own file code, so that opening it later goes through the real
    // reader and not through a task handed to the window.
    project::SaveTaskFile(fixture, CalculableLine());
    Open(NewTask());
    auto click = [&](const char* action) {
        Gtk::Button* b = window->ribbon().button(action);
        ASSERT_NE(b, nullptr) << action;
        // clicked() sends its signal even for a disabled button, so the check has to be made here.
        // A failed check leaves only this lambda.
        ASSERT_TRUE(b->get_sensitive()) << action;
        b->clicked();
        korv::test::Pump();
    };

    // Open through the file dialog.
    dialogs.AnswerPath(fixture);
    click("aTaskOpen");
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, ui::ScriptedDialogs::Call::Open);
    EXPECT_EQ(dialogs.calls()[0].file.folder, app::Config().Path_Tasks);
    ASSERT_EQ(task.Line_Models[0].Segments.size(), 2u);
    EXPECT_EQ(task.Line_Models[0].title, "Линия");
    EXPECT_EQ(core().task_file_name(), fixture);
    EXPECT_EQ(window->status_label().get_text(), fixture);
    EXPECT_TRUE(task.General.TaskSaved);
    EXPECT_EQ(window->sheet_tabs().get_n_pages(), 1);

    // Calculate: the whole line in column 2, the two segments in 3 and 4.
    click("aTaskCalc");
    EXPECT_TRUE(dialogs.Messages().empty()) << (dialogs.Messages().empty() ? "" : dialogs.Messages()[0]);
    ASSERT_TRUE(task.General.fCalc);
    // One result for the line as a whole and one for each of the two segments, in that order; the
    // table below relies on these places.
    ASSERT_EQ(task.varResults.Results.size(), 3u);
    // The circuit of row 2: 0.244 Ω/km of wire resistance over 10 km and
    // 5 km; the whole line's equivalent is their series sum but for the
    // shunt between them, a relative change of the order of |Z·Y| (about
    // 6 Ω × 40 µS = 2.5e-4), so within 1e-3 Ω.
    struct Expected {
        std::size_t result;
        const char* name;
        double r1_ohm;
        double tolerance;
    } expected_r[] = {{0, "ALL", 3.66, 1e-3}, {1, "Уч1", 2.44, 1e-4}, {2, "Уч2", 1.22, 1e-4}};
    for (const Expected& e : expected_r) {
        const model::struct_SegmentResult& seg = task.varResults.Results[e.result];
        EXPECT_EQ(seg.name, e.name);
        ASSERT_FALSE(seg.circuits.empty());
        EXPECT_NEAR(seg.circuits[0].Z.Z1.R, e.r1_ohm, e.tolerance) << e.name;
    }
    EXPECT_EQ(core().grid().current(), (ui::GridCoord{2, 2}));
    EXPECT_TRUE(window->right_panel().get_visible());
    auto px = Pixels();
    ASSERT_TRUE(px);
    // The total column's header in its light blue (222,237,249), the
    // selected circuit cell in beige (240,232,217), the next column's
    // circuit on white with its black line and the green Z1 text
    // (23,99,75).
    const ui::PixelRect header = core().grid().CellRect(2, 1);
    // More than half of the cell is asked for, not the whole, because texts and lines cover part
    // of the background.
    EXPECT_GT(CellPixels(px, *window, 2, 1, 222, 237, 249), header.width * header.height / 2);
    const ui::PixelRect circuit = core().grid().CellRect(2, 2);
    EXPECT_GT(CellPixels(px, *window, 2, 2, 240, 232, 217), circuit.width * circuit.height / 2);
    EXPECT_GT(CellPixels(px, *window, 3, 2, 0, 0, 0), 50) << "the circuit line and the Z0 text";
    EXPECT_GT(CellPixels(px, *window, 3, 2, 23, 99, 75), 5) << "the Z1 and B1 texts";
    EXPECT_EQ(CellPixels(px, *window, 3, 2, 222, 237, 249), 0) << "only the first column is blue";
    korv::test::SaveWindowShot(*window, "main_window_results");

    // Back to the input.
    click("aTaskBack");
    EXPECT_FALSE(task.General.fCalc);
    EXPECT_TRUE(task.varResults.Results.empty());
    EXPECT_FALSE(window->right_panel().get_visible());

    // Row 2 of the first segment copied over its row 3: the question of
    // replacing the data, answered Yes.
    ClickCell(*window, 2, 2);
    EXPECT_EQ(core().grid().current(), (ui::GridCoord{2, 2}));
    PressCtrl(*window, GDK_KEY_c);
    EXPECT_TRUE(task.General.TaskSaved) << "copying is no edit";
    ClickCell(*window, 2, 3);
    dialogs.AnswerQuestion(ui::MessageResult::Yes);
    // The count is taken after both clicks, so the one call added must come from the paste.
    const std::size_t before = dialogs.calls().size();
    PressCtrl(*window, GDK_KEY_v);
    ASSERT_EQ(dialogs.calls().size(), before + 1);
    EXPECT_EQ(dialogs.calls().back().kind, ui::ScriptedDialogs::Call::Question);
    const model::struct_varSegment_LC& first = task.Line_Models[0].Segments[0];
    ASSERT_EQ(first.Lines.size(), 2u);
    // The paste replaces the data but not the place: the row keeps number 3, while its nodes
    // change from D-E to A-B and its height from 25000 to 15000.
    EXPECT_EQ(first.Lines[1].Row, 3);
    ASSERT_EQ(first.Lines[1].Line.Circuits.size(), 1u);
    EXPECT_EQ(first.Lines[1].Line.Circuits[0].Bus1, "A");
    EXPECT_EQ(first.Lines[1].Line.Circuits[0].Bus2, "B");
    EXPECT_EQ(first.Lines[1].Line.Circuits[0].PhaseA.y, 15000) << "the copied row's height";
    EXPECT_FALSE(task.General.TaskSaved);
    korv::test::SaveWindowShot(*window, "main_window_pasted");

    // Saved under a name without extension: the file gets ".pdj".
    const std::string saved = dir / "Results/copy";
    // The scripted dialog hands back the path as given, so the extension has to be added by the
    // window's own save code.
    dialogs.AnswerPath(saved);
    click("aTaskSaveAs");
    EXPECT_EQ(dialogs.calls().back().kind, ui::ScriptedDialogs::Call::Save);
    EXPECT_TRUE(std::filesystem::exists(saved + ".pdj"));
    EXPECT_FALSE(std::filesystem::exists(saved));
    EXPECT_EQ(core().task_file_name(), saved + ".pdj");
    EXPECT_EQ(window->status_label().get_text(), saved + ".pdj");
    EXPECT_TRUE(task.General.TaskSaved);
    // A copy and not a reference, because opening the file below fills the same task object again.
    const model::struct_Task expected = task;

    // Reopened: the same task, without a question (it was saved).
    dialogs.AnswerPath(saved + ".pdj");
    const std::size_t calls = dialogs.calls().size();
    click("aTaskOpen");
    ASSERT_EQ(dialogs.calls().size(), calls + 1) << "only the file dialog";
    // Everything the file holds (the calculation's own per-conductor values
    // are not stored, and a reopened task has none).
    EXPECT_EQ(project::TaskToJson(task).dump(), project::TaskToJson(expected).dump());
    EXPECT_EQ(task.Line_Models[0].Segments[0].Lines[1].Line.Circuits[0].Bus1, "A");
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(MainWindowTest, ExitWithAnUnsavedTaskAsksAndCancelKeepsTheWindow) {
    Open(SmallTask());
    const std::string path = dir / "Tasks/small.pdj";
    // Only gives the window a name; no file is written yet, which the checks in the loop depend
    // on.
    core().SetTaskFileName(path);
    task.General.TaskSaved = false;
    Gtk::Button* exit = window->quick_button("AExit");
    ASSERT_NE(exit, nullptr);

    // Cancel, and the box closed without an answer: the window stays, the
    // task is not written.
    for (std::optional<ui::MessageResult> answer : {std::optional(ui::MessageResult::Cancel), std::optional<ui::MessageResult>()}) {
        // Drops the calls of the previous round, so that one question is expected each time.
        dialogs.Clear();
        // The empty answer stands for a box closed without a choice and has to count as Cancel.
        if (answer) dialogs.AnswerQuestion(*answer);
        exit->clicked();
        korv::test::Pump();
        EXPECT_TRUE(window->get_visible());
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].kind, ui::ScriptedDialogs::Call::Question);
        EXPECT_EQ(dialogs.calls()[0].buttons, ui::MessageButtons::YesNoCancel);
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_FALSE(task.General.TaskSaved);
    }

    // Yes saves under the window's file name and closes.
    dialogs.Clear();
    dialogs.AnswerQuestion(ui::MessageResult::Yes);
    exit->clicked();
    EXPECT_TRUE(korv::test::PumpUntil([&] { return !window->get_visible(); }, 5000));
    EXPECT_EQ(dialogs.calls().size(), 1u) << "no file dialog: the task has its name";
    ASSERT_TRUE(std::filesystem::exists(path));
    model::struct_Task stored;
    // Read into a fresh task, so the checks see what is on disk and not what is still in memory.
    project::LoadTaskFile(path, stored);
    EXPECT_TRUE(stored.General.TaskSaved);
    EXPECT_EQ(stored.Line_Models[0].title, "Линия 110 кВ");
}

// tests/tools/window_snapshot pictures the main window as "main", with a
// task file and without, in both languages.
int RunSnapshot(const std::string& args) {
    // The shell splits args at its spaces, so the callers join options and paths with spaces
    // themselves.
    const std::string cmd = std::string(KORV_BUILD_DIR) + "/tests/tools/window_snapshot " + args + " 2>/dev/null";
    const int status = std::system(cmd.c_str());
    // system() returns a wait status and not the exit code. A tool ended by a signal gives -1,
    // which no expected exit code can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MainWindowSnapshot, RendersTheWindowWithATask) {
    korv::test::TempDir tmp;
    const std::string small = tmp / "small.pdj";
    const std::string large = tmp / "large.pdj";
    project::SaveTaskFile(small, SmallTask());
    // 60 segments of 12 rows with two circuits each make 1440 circuits, a sheet far larger than
    // the window can show at once.
    project::SaveTaskFile(large, LongTask(60, 12));
    struct Case {
        std::string args, name;
    } cases[] = {
        {"--task " + small + " --lang ru", "snapshot_main_small_ru"},
        {"--task " + small + " --lang en", "snapshot_main_small_en"},
        {"--task " + large + " --lang ru", "snapshot_main_large_ru"},
        {"--task " + large + " --lang en", "snapshot_main_large_en"},
        {"--lang en", "snapshot_main_new_en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = korv::test::ArtefactDir() + c.name + ".png";
        // A picture left by an earlier run would pass the size checks even if the tool wrote
        // nothing.
        std::remove(out.c_str());
        ASSERT_EQ(RunSnapshot("main " + c.args + " " + out), 0);
        auto pb = Gdk::Pixbuf::create_from_file(out);
        EXPECT_GE(pb->get_width(), 800);
        EXPECT_GE(pb->get_height(), 500);
    }
    // The space inside the first file name is the separator between the two paths on the command
    // line.
    EXPECT_EQ(RunSnapshot("main --task " + tmp / "missing.pdj " + tmp / "x.png"), 1) << "a task that cannot be read";
}

}  // namespace
}  // namespace korv::mainwindow
