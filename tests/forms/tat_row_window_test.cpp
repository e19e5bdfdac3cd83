// The transformer data form under X with its real widgets and scripted
// dialogs: the four scheme fixtures in both languages (screenshots kept as
// artefacts), the nameplate question after the form is on screen, the
// factor's paste filter, the XLSX export through the launcher and the
// snapshot tool's pictures.

#include "forms/tat_row_window.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

#include "app/gtk/component_views.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "app/gtk/gui_support.h"
#include "base/files.h"
#include "forms/tat_row_fixtures.h"
#include "catalog/catalog_db.h"
#include "catalog/gtk/passport_form_window.h"
#include "catalog_picks_fixture.h"
#include "forms/catalog_picks.h"
#include "support/sqlite_fixture.h"
#include "model/current_sheet.h"
#include "model/task_sheets.h"
#include "model/units.h"
#include "project/task_files.h"

namespace korv::forms::gtk {
namespace {

namespace kg = ::korv::gtk;

// Notes whether the form was on screen when a question was asked.
class WatchingDialogs : public ui::ScriptedDialogs {
public:
    std::function<bool()> on_screen;
    std::vector<bool> asked_on_screen;
    int Choose(const std::string& text, const std::vector<std::string>& buttons, ui::MessageKind kind,
               const std::string& caption) override {
        asked_on_screen.push_back(on_screen && on_screen());
        return ScriptedDialogs::Choose(text, buttons, kind, caption);
    }
};

class TatWindow : public testing::Test {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        for (const char* sub : {"Data", "Tasks", "Export"}) test::MakeDirs(dir / sub);
        app::SetDefaultConfig(app::Config());
        SetLanguage("en");
        model::FillDefaultVoltageClasses();
    }
    void TearDown() override {
        window.reset();
        editor.reset();
        SetLanguage("en");
    }
    void SetLanguage(const std::string& lang) {
        const bool ru = lang == "ru";
        app::Config().LanguageFile = ru ? "Russian.ini" : "English.ini";
        app::Config().Language = ru ? "Русский" : "English";
        app::SetInterfaceLanguage(dir.path(), app::Config().LanguageFile);
    }
    void Open(const model::struct_varTAT& row) {
        window.reset();
        editor = std::make_unique<TatRowEditor>(row, TatRowServices{dialogs, launcher, {}, &clock});
        editor->Show();
        window = std::make_unique<TatRowWindow>(*editor, dialogs);
        dialogs.on_screen = [this] { return window && window->get_mapped(); };
    }
    // Runs the form modally; script acts once it is on screen.
    kg::ModalResult Run(std::function<void()> script) {
        auto start = Glib::signal_timeout().connect(
            [this, script] {
                if (!window->get_mapped()) return true;
                test::WaitForFrame(*window);
                script();
                return false;
            },
            20);
        auto limit = Glib::signal_timeout().connect(
            [this] {
                ADD_FAILURE() << "the form did not close";
                window->Close(kg::ModalResult::None);
                return false;
            },
            30000);
        const kg::ModalResult r = window->ShowModal(nullptr);
        start.disconnect();
        limit.disconnect();
        return r;
    }
    const TatRowComponents& c() const { return editor->components(); }

    test::TempDir dir;
    WatchingDialogs dialogs;
    ui::RecordingLauncher launcher;
    ui::ManualClock clock;
    std::unique_ptr<TatRowEditor> editor;
    std::unique_ptr<TatRowWindow> window;
};

TEST_F(TatWindow, SchemeFixturesInBothLanguages) {
    struct Case {
        const char* name;
        model::struct_varTAT row;
        const char* bus;  // VN SN NN NN1 NN2 Center F shown
        bool mv, bc, n1n2;
    };
    const Case cases[] = {
        {"10", test::TatRow10(), "1010000", false, false, false},
        {"13", test::TatRow13(), "1110010", true, true, false},
        {"40", test::TatRow4x(2), "1101111", true, false, true},
        {"41", test::TatRow4x(3), "1111111", true, false, true},
    };
    for (const char* lang : {"en", "ru"}) {
        SetLanguage(lang);
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + " " + lang);
            Open(k.row);
            window->ShowPlain();
            test::WaitForFrame(*window);
            test::SaveWindowShot(*window, std::string("tat_row_") + k.name + "_" + lang);
            // Stays on top, within the screen's work area.
            Gdk::Rectangle work;
            window->get_display()->get_monitor_at_window(window->get_window())->get_workarea(work);
            EXPECT_LE(window->get_height(), work.get_height());
            std::string bus;
            for (int b = 0; b < 7; ++b) bus += window->view().widget(c().TAT_Bus[b]).get_visible() ? '1' : '0';
            EXPECT_EQ(bus, k.bus);
            // Each shown field lies inside the picture.
            const int w = window->circuit().get_allocated_width(), h = window->circuit().get_allocated_height();
            for (int b = 0; b < 7; ++b) {
                if (bus[b] != '1') continue;
                auto& field = window->view().widget(c().TAT_Bus[b]);
                int x = 0, y = 0;
                ASSERT_TRUE(field.translate_coordinates(window->circuit(), 0, 0, x, y));
                EXPECT_GE(x, 0) << b;
                EXPECT_GE(y, 0) << b;
                EXPECT_LE(x + field.get_allocated_width(), w) << b;
                EXPECT_LE(y + field.get_allocated_height(), h) << b;
            }
            EXPECT_EQ(window->view().widget(c().P_SN).get_visible(), k.mv);
            EXPECT_EQ(window->view().widget(c().P_BC[1]).get_visible(), k.bc);
            EXPECT_EQ(window->view().widget(c().P_UK[3]).get_visible(), k.n1n2);
            EXPECT_TRUE(window->results().get_visible());
            EXPECT_GT(window->results_grid().row_count() * window->results_grid().col_count(), 8);
            window->hide();
        }
    }
}

TEST_F(TatWindow, InvalidNameplateAskedOnlyOnceShown) {
    Open(test::TatRowInvalid());
    dialogs.AnswerChoice(3);  // Close
    bool asked = false;
    Run([&] {
        test::PumpUntil([&] { return !dialogs.calls().empty(); }, 5000);
        asked = !dialogs.calls().empty();
        test::SaveWindowShot(*window, "tat_row_invalid_nameplate");
        window->Close(kg::ModalResult::Cancel);
    });
    ASSERT_TRUE(asked);
    EXPECT_EQ(dialogs.asked_on_screen, (std::vector<bool>{true}));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, ui::ScriptedDialogs::Call::Choice);
    EXPECT_FALSE(window->results().get_visible());
    c().aXLSX->action->Update();
    EXPECT_FALSE(window->view().widget(c().btnExcel).get_sensitive());
    EXPECT_FALSE(window->view().widget(c().btnWord).get_sensitive());
}

// The results sit on the program's grid: a range dragged with the mouse is
// copied by Ctrl+C (also with a Cyrillic layout) as tab-separated lines,
// the header rows and the label column stay put while the values scroll,
// and a column is resized by dragging its header line.
TEST_F(TatWindow, ResultsRangeCopyAndColumnResize) {
    Open(test::TatRow10());
    window->ShowPlain();
    test::WaitForFrame(*window);
    test::FocusWindow(*window);
    ASSERT_TRUE(window->results().get_visible());
    const ui::GridViewCore& grid = window->results_grid();
    const TatResultsTable& t = editor->results();
    ASSERT_GE(grid.row_count(), 6);
    ASSERT_GE(grid.col_count(), 3);
    EXPECT_EQ(grid.fixed_cols(), 1);
    EXPECT_EQ(grid.fixed_rows(), 2);
    test::SaveWindowShot(*window, "tat_row_results_grid");

    // Drag from cell (1, 2) to cell (2, 4).
    Gtk::DrawingArea& area = window->results().area();
    auto centre = [&](int col, int row) {
        const ui::PixelRect r = grid.CellRect(col, row);
        return std::pair{r.x + r.width / 2, r.y + r.height / 2};
    };
    const auto [x0, y0] = centre(1, 2);
    const auto [x1, y1] = centre(2, 4);
    test::SendPointer(area, GDK_BUTTON_PRESS, x0, y0, 0, 1);
    test::SendPointer(area, GDK_MOTION_NOTIFY, x1, y1, GDK_BUTTON1_MASK, 0);
    test::SendPointer(area, GDK_BUTTON_RELEASE, x1, y1, GDK_BUTTON1_MASK, 1);
    EXPECT_EQ(grid.selection(), (ui::GridRect{1, 2, 2, 4}));
    ASSERT_TRUE(area.has_focus());

    // The expected text is put together here from the cells the table
    // shows, not by the function the window calls.
    std::string expected;
    for (int r = 2; r <= 4; ++r)
        expected += t.cells[r][1].text + "\t" + t.cells[r][2].text + (r < 4 ? "\n" : "");
    ASSERT_FALSE(t.cells[2][1].text.empty());
    auto clipboard = Gtk::Clipboard::get();
    for (bool cyrillic : {false, true}) {
        SCOPED_TRACE(cyrillic ? "Cyrillic layout" : "Latin layout");
        clipboard->set_text("-");
        test::Pump();
        if (cyrillic) {
            // The key of C giving a Cyrillic letter.
            GdkKeymapKey* keys = nullptr;
            gint n = 0;
            ASSERT_TRUE(gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()),
                                                          GDK_KEY_c, &keys, &n));
            const guint16 keycode = static_cast<guint16>(keys[0].keycode);
            g_free(keys);
            test::SendKey(*window, GDK_KEY_Cyrillic_es, GDK_CONTROL_MASK, keycode);
        } else {
            test::SendKey(*window, GDK_KEY_c, GDK_CONTROL_MASK);
        }
        EXPECT_EQ(clipboard->wait_for_text(), expected);
    }

    // Dragging the line right of column 1 in the header row widens it.
    const int before = grid.ColWidth(1);
    const ui::PixelRect head = grid.CellRect(1, 0);
    const int line = head.right();  // the grid line after the cell
    test::SendPointer(area, GDK_MOTION_NOTIFY, line, head.y + head.height / 2, 0, 0);
    test::SendPointer(area, GDK_BUTTON_PRESS, line, head.y + head.height / 2, 0, 1);
    test::SendPointer(area, GDK_MOTION_NOTIFY, line + 30, head.y + head.height / 2, GDK_BUTTON1_MASK, 0);
    test::SendPointer(area, GDK_BUTTON_RELEASE, line + 30, head.y + head.height / 2, GDK_BUTTON1_MASK, 1);
    EXPECT_EQ(grid.ColWidth(1), before + 30);
    test::SaveWindowShot(*window, "tat_row_results_grid_resized");
    // A new calculation with the same columns keeps the width.
    c().aCalc->action->Execute();
    test::Pump();
    EXPECT_EQ(grid.ColWidth(1), before + 30);
}

// The catalog windows on screen.
int CatalogWindowsShown() {
    int n = 0;
    for (Gtk::Window* w : Gtk::Window::list_toplevels())
        n += w->get_mapped() && dynamic_cast<catalog_gtk::PassportFormWindow*>(w) != nullptr;
    return n;
}

// Acts on each transformer catalog window once it shows (index counts the
// windows from 0) and notes how many were on screen at once.
class CatalogWindowWatch {
public:
    explicit CatalogWindowWatch(std::function<void(catalog_gtk::PassportFormWindow&, int index)> act)
        : act_(std::move(act)) {
        timer_ = Glib::signal_timeout().connect(
            [this] {
                for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
                    auto* catalog = dynamic_cast<catalog_gtk::PassportFormWindow*>(w);
                    if (!catalog || !catalog->get_mapped() || catalog->closing() || catalog == last_) continue;
                    last_ = catalog;
                    most_at_once = std::max(most_at_once, CatalogWindowsShown());
                    test::WaitForFrame(*catalog);
                    test::FocusWindow(*catalog);
                    act_(*catalog, shown++);
                }
                return true;
            },
            50);
    }
    ~CatalogWindowWatch() { timer_.disconnect(); }
    int shown = 0;
    int most_at_once = 0;

private:
    std::function<void(catalog_gtk::PassportFormWindow&, int)> act_;
    catalog_gtk::PassportFormWindow* last_ = nullptr;
    sigc::connection timer_;
};

// The row of the catalog window's grid with the title; -1: none.
int RowTitled(catalog_ui::TCatalogForm& f, const std::string& title) {
    for (int r = 0; r < f.GridRowCount(); ++r)
        if (f.GridCellText(r, 0) == title) return r;
    return -1;
}

class TatNameplateWindow : public TatWindow {
protected:
    void SetUp() override {
        TatWindow::SetUp();
        path = test::MakeFixtureCatalog();
    }
    void OpenWithCatalog(const model::struct_varTAT& row) {
        window.reset();
        editor = std::make_unique<TatRowEditor>(
            row, TatRowServices{dialogs, launcher, TatCatalogWindowOpener(nullptr, dialogs, launcher, clock), &clock});
        editor->Show();
        window = std::make_unique<TatRowWindow>(*editor, dialogs);
        // On screen, and no catalog window open.
        dialogs.on_screen = [this] { return window->get_mapped() && CatalogWindowsShown() == 0; };
    }
    // Runs the form until the question was answered and the catalog
    // windows have closed, then closes it.
    void RunUntilCatalogsClosed(const CatalogWindowWatch& watch, int windows) {
        Run([&] {
            test::PumpUntil(
                [&] { return !dialogs.calls().empty() && watch.shown == windows && CatalogWindowsShown() == 0; },
                10000);
            test::WaitForFrame(*window);
            test::SaveWindowShot(*window, "tat_row_nameplate_chosen");
            window->Close(kg::ModalResult::Cancel);
        });
    }
    std::string path;
};

// "Select": one catalog window; the nameplate chosen there replaces the
// invalid one. The question comes once the form is on screen, never while
// a catalog window is open, and no catalog window is left afterwards.
TEST_F(TatNameplateWindow, ANameplateSelectedInTheCatalogWindow) {
    {
        catalog::TCatalogDatabase db(path, false);
        // A two-winding 16 MVA 115/11 kV nameplate (uk % and losses kW).
        catalog::ExecCatalogSQL(
            db,
            "INSERT INTO Trans(Tag,Title,Type,Type2,N_Phase,N_Windings,N_nn,S,Ssn,Snn,U_V,U_S,U_N,Ivn,Inn,"
            "Uk_VS,Uk_VN,Uk_SN,Pk_VS,Pk_VN,Pk_SN,Pxx,Ixx,Y_VN,Y_SN,Y_NN,RPN,RPN_Side,RPN_U,RPN_N_Plus,RPN_N_Minus,"
            "RPN_Step_Plus,RPN_Step_Minus) VALUES"
            "(9,'ТДН-16000/110',0,'Трансформатор',3,2,0,16,0,16,115,0,11,80.3,839.8,0,10.5,0,0,85,0,18,0.7,0,1,2,"
            "0,0,115,9,9,1.78,1.78)");
        catalog::CatalogCommit(db);
    }
    OpenWithCatalog(test::TatRowInvalid());
    dialogs.AnswerChoice(2);  // Select from the catalog
    CatalogWindowWatch watch([](catalog_gtk::PassportFormWindow& w, int) {
        catalog_ui::TCatalogForm& f = w.form();
        const int row = RowTitled(f, "ТДН-16000/110");
        ASSERT_GE(row, 0);
        f.GridSelectRow(row);
        test::Pump();
        test::SaveWindowShot(w, "tat_row_nameplate_catalog");
        dynamic_cast<Gtk::Button&>(w.WidgetOf("btnSelect")).clicked();
    });
    RunUntilCatalogsClosed(watch, 1);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.asked_on_screen, (std::vector<bool>{true})) << "asked on screen, no catalog open";
    EXPECT_EQ(watch.shown, 1);
    EXPECT_EQ(watch.most_at_once, 1);
    EXPECT_EQ(CatalogWindowsShown(), 0);
    EXPECT_EQ(window->view().widget(c().TAT_Title).get_text(), "ТДН-16000/110");
    EXPECT_TRUE(editor->calc_unavailable().empty());
}

// "Create": the study's nameplate goes into the catalog window as a new,
// unsaved row; the user gives the missing short-circuit voltage and saves
// it, and then selects it in a second window, never two at once. The
// catalog file then holds the one new row (read with SQLite itself).
TEST_F(TatNameplateWindow, ANameplateStoredIntoTheCatalogAndThenSelected) {
    OpenWithCatalog(test::TatRowInvalid());
    const std::string title = test::TatRowInvalid().TAT.Title;
    dialogs.AnswerChoice(1);  // Create in the catalog
    CatalogWindowWatch watch([&](catalog_gtk::PassportFormWindow& w, int index) {
        catalog_ui::TCatalogForm& f = w.form();
        if (index == 0) {
            EXPECT_TRUE(f.Editing());
            EXPECT_FALSE(w.WidgetOf("btnSelect").get_visible());
            auto& uk = dynamic_cast<Gtk::Entry&>(w.WidgetOf("TAT_Uk_VN"));
            EXPECT_EQ(dynamic_cast<Gtk::Entry&>(w.WidgetOf("TAT_Title")).get_text(), title);
            uk.grab_focus();
            uk.set_text("10.5");
            test::Pump();
            test::SaveWindowShot(w, "tat_row_nameplate_create");
            dynamic_cast<Gtk::Button&>(w.WidgetOf("btnSave")).clicked();
            test::Pump();
            EXPECT_FALSE(f.Editing());
            dynamic_cast<Gtk::Button&>(w.WidgetOf("btnClose")).clicked();
        } else {
            EXPECT_TRUE(w.WidgetOf("btnSelect").get_visible());
            const int row = RowTitled(f, title);
            ASSERT_GE(row, 0);
            f.GridSelectRow(row);
            test::Pump();
            dynamic_cast<Gtk::Button&>(w.WidgetOf("btnSelect")).clicked();
        }
    });
    RunUntilCatalogsClosed(watch, 2);
    EXPECT_EQ(watch.shown, 2);
    EXPECT_EQ(watch.most_at_once, 1);
    EXPECT_EQ(CatalogWindowsShown(), 0);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.asked_on_screen, (std::vector<bool>{true}));
    EXPECT_EQ(test::Query(path, "SELECT count(*), max(Uk_VN) FROM Trans"), "1|10.5\n");
    EXPECT_EQ(window->view().widget(c().TAT_Title).get_text(), title);
    EXPECT_TRUE(editor->calc_unavailable().empty());
}

// The tap track moves with the wheel only while it has the focus; a turn
// over it while the user scrolls the form leaves the tap alone.
TEST_F(TatWindow, TheWheelMovesTheTapTrackOnlyWithTheFocus) {
    Open(test::TatRow10());
    const kg::ModalResult r = Run([this] {
        Gtk::Scale& track = window->track();
        ASSERT_TRUE(track.get_mapped() && track.is_sensitive()) << "the fixture has a tap changer";
        const auto [x, y] = test::RootCentre(track);
        window->unset_focus();
        test::Pump();
        const double tap = track.get_value();
        ASSERT_TRUE(test::WheelAt(x, y, tap <= track.get_adjustment()->get_lower()));
        EXPECT_EQ(track.get_value(), tap) << "the wheel moved the tap without the focus";
        track.grab_focus();
        test::Pump();
        ASSERT_TRUE(test::WheelAt(x, y, tap <= track.get_adjustment()->get_lower()));
        EXPECT_NE(track.get_value(), tap) << "with the focus the track takes the wheel";
        window->Close(kg::ModalResult::Cancel);
    });
    EXPECT_EQ(r, kg::ModalResult::Cancel);
}

TEST_F(TatWindow, FactorPasteFilter) {
    Open(test::TatRow10());
    window->ShowPlain();
    test::WaitForFrame(*window);
    window->view().widget(c().TAT_calc_09Z1).set_active(true);
    test::Pump();
    auto& kz0 = window->view().widget(c().TAT_Kz0);
    ASSERT_TRUE(kz0.get_sensitive());
    struct Case {
        const char* before;
        const char* inserted;
        const char* after;
    };
    // What a paste, a middle click or a typed key inserts all goes through
    // the entry's insert-text.
    const Case cases[] = {{"", "abc", ""}, {"", "0,95", "0.95"}, {"0", ",", "0."}, {"1", " 2,5 ", "12.5"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.inserted);
        kz0.set_text(k.before);
        int position = kz0.get_text_length();
        gtk_editable_insert_text(GTK_EDITABLE(kz0.gobj()), k.inserted, -1, &position);
        EXPECT_EQ(kz0.get_text(), k.after);
    }
}

TEST_F(TatWindow, XlsxExportOpensThroughTheLauncher) {
    test::TempDir out;
    app::Config().Path_Export1 = out.path() + "reports";
    Open(test::TatRow10());
    window->ShowPlain();
    test::WaitForFrame(*window);
    auto& button = window->view().widget(c().btnExcel);
    ASSERT_TRUE(button.get_sensitive());
    button.clicked();
    test::Pump();
    const std::string path = out / "reports/Transformers.xlsx";
    ASSERT_EQ(launcher.runs.size(), 1u);
    EXPECT_EQ(launcher.runs[0], (std::vector<std::string>{"xdg-open", path}));
    EXPECT_EQ(path[0], '/');
    // An independent reader opens the package.
    const std::string cmd = "/usr/bin/python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                            "sys.exit(0 if z.testzip() is None and 'xl/worksheets/sheet1.xml' in z.namelist() "
                            "else 1)\" '" + path + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

// The tool's exit code; what it said on standard error goes to errors.
int RunSnapshot(const std::string& args, std::string* errors = nullptr) {
    const std::string log = test::ArtefactDir() + "snapshot_FDataTAT.log";
    const std::string cmd = std::string(KORV_BUILD_DIR) + "/tests/tools/window_snapshot " + args + " 2>" + log;
    const int status = std::system(cmd.c_str());
    if (errors) *errors = test::ReadFile(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(TatWindow, SnapshotToolPicturesInBothLanguages) {
    model::struct_Task task;
    model::InitializeTask(task, "Transformers", "Sheet");
    model::struct_varTAT row = test::TatRow4x(3);
    row.Row = 2;  // the first data row of the grid
    model::PutCurrentTATRow(task, 2, 2, row);
    const std::string file = dir / "Tasks/tat41.pdj";
    project::SaveTaskFile(file, task);
    std::map<std::string, Glib::RefPtr<Gdk::Pixbuf>> shots;
    for (const char* lang : {"en", "ru"}) {
        SCOPED_TRACE(lang);
        const std::string picture = test::ArtefactDir() + "snapshot_FDataTAT_" + lang + ".png";
        std::remove(picture.c_str());
        std::string errors;
        ASSERT_EQ(RunSnapshot(std::string("FDataTAT --task ") + file + " --lang " + lang + " " + picture, &errors), 0)
            << errors;
        shots[lang] = Gdk::Pixbuf::create_from_file(picture);
        EXPECT_GE(shots[lang]->get_width(), 800);
        EXPECT_GE(shots[lang]->get_height(), 500);
    }
    auto en = shots["en"], ru = shots["ru"];
    bool differ = en->get_width() != ru->get_width() || en->get_height() != ru->get_height();
    for (int y = 0; !differ && y < en->get_height(); ++y)
        differ = memcmp(en->get_pixels() + y * en->get_rowstride(), ru->get_pixels() + y * ru->get_rowstride(),
                        en->get_width() * en->get_n_channels()) != 0;
    EXPECT_TRUE(differ);
    // Without a task the window cannot open.
    std::string errors;
    EXPECT_EQ(RunSnapshot("FDataTAT " + test::ArtefactDir() + "snapshot_unused.png", &errors), 1);
    EXPECT_NE(errors.find("needs a task file"), std::string::npos) << errors;
}

}  // namespace
}  // namespace korv::forms::gtk
