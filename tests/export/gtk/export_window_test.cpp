// The export window under Xvfb with its real widgets and scripted dialogs:
// the workbook view on the program's grid, the sheet tabs, the diagram view
// scrolled and panned with the pointer, the transformer and reactor tasks'
// two tabs, screenshots in both languages.

#include "export/gtk/export_window.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/gtk/gui_support.h"
#include "drawing/bitmap.h"
#include "export/diagram_fixtures.h"
#include "export/gtk/print_preview_window.h"
#include "export/zip_reader.h"
#include "forms/form_window_support.h"
#include "export/report_fixtures.h"
#include "model/task_sheets.h"
#include "project/task_files.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "support/test_support.h"

namespace korv::exportx {
namespace {

// Runs the form state and its window together on a temporary base folder, once for each language.
// SetUp prepares the settings only; a test calls Open with its task before it touches state or
// window, which are null until then.
class ExportWindowTest : public testing::TestWithParam<const char*> {
protected:
    // The default configuration is put back first, so that settings changed by an earlier test do
    // not carry over; the language is chosen on top of it.
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        app::SetDefaultConfig(app::Config());
        const std::string lang = GetParam();
        app::Config().LanguageFile = lang == "ru" ? "Russian.ini" : "English.ini";
        app::SetInterfaceLanguage(dir.path(), app::Config().LanguageFile);
    }
    // The window goes before the state it was built on. The interface language is shared by the
    // whole process, so it is set back to English for the tests that follow. A test that never
    // called Open passes through here with both pointers null.
    void TearDown() override {
        if (window) window->hide();
        window.reset();
        state.reset();
        app::SetInterfaceLanguage(dir.path(), "English.ini");
    }
    // The task is copied into the fixture, so a temporary may be passed. The form is filled before
    // the window is built on it. Assigning state destroys the previous one, so a test that opens a
    // second task must release the old window first.
    void Open(const model::struct_Task& t) {
        task = t;
        state = std::make_unique<TFExport2>(task, ExportServices{dialogs, launcher, clock, app::Config()},
                                            measure.canvas());
        state->FillExportForm();
        window = std::make_unique<ExportWindow>(*state, dialogs);
        window->ShowPlain();
        korv::test::WaitForFrame(*window);
    }
    bool Russian() const { return std::string(GetParam()) == "ru"; }
    // The language goes into the name, so the en and ru runs keep separate pictures.
    std::string Shot(const std::string& name) {
        korv::test::WaitForFrame(*window);
        return korv::test::SaveWindowShot(*window, name + "_" + GetParam());
    }
    // Takes the tab's position, which is not always the sheet's index: the two-tab tasks show
    // sheet 4 on tab 1. Events are pumped before the frame is awaited, so the tab's handlers have
    // run when the caller looks.
    void SelectTab(int page) {
        window->sheet_tabs().set_current_page(page);
        korv::test::Pump();
        korv::test::WaitForFrame(*window);
    }
    // Pixels of the diagram area that are not white.
    int InkedPixels() {
        korv::test::WaitForFrame(*window);
        Gtk::DrawingArea& area = window->diagram_area();
        auto gw = area.get_window();
        int x = 0, y = 0;
        // The pixels are read from the top-level window, so the area's origin is first translated
        // into that window's coordinates.
        area.translate_coordinates(*window, 0, 0, x, y);
        auto pixels = Gdk::Pixbuf::create(window->get_window(), x, y, area.get_allocated_width(),
                                          area.get_allocated_height());
        int inked = 0;
        // Rows are stepped by the stride, because a pixbuf may pad each row beyond width times
        // channels.
        const int n = pixels->get_n_channels(), stride = pixels->get_rowstride();
        const guint8* p = pixels->get_pixels();
        for (int r = 0; r < pixels->get_height(); ++r)
            for (int c = 0; c < pixels->get_width(); ++c) {
                const guint8* px = p + r * stride + c * n;
                // One channel under 200 is enough: pure red (255, 0, 0) counts as ink, while a
                // light grey of 210 in all three does not.
                if (px[0] < 200 || px[1] < 200 || px[2] < 200) ++inked;
            }
        return inked;
    }

    // Members are destroyed in reverse order, so window and state go before the task, dialogs,
    // clock and canvas they were built from. Keep the two pointers last.
    korv::test::TempDir dir;
    model::struct_Task task;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    ui::ManualClock clock;
    drawing::Bitmap measure{1, 1};
    std::unique_ptr<TFExport2> state;
    std::unique_ptr<ExportWindow> window;
};

TEST_P(ExportWindowTest, TheLineTaskShowsItsWorkbookAndItsDiagrams) {
    Open(diagramfix::DoubleCircuitTask());
    const ExportFormComponents& c = state->components();
    EXPECT_EQ(window->get_title(), Russian() ? "Экспорт результатов" : "Export results");
    ASSERT_EQ(window->sheet_tabs().get_n_pages(), 5);
    EXPECT_EQ(window->sheet_tabs().get_tab_label_text(*window->sheet_tabs().get_nth_page(0)),
              Russian() ? app::Local().sSheet1 : "Results Table");
    EXPECT_TRUE(window->grid_view().get_mapped());
    EXPECT_FALSE(window->diagram_area().get_mapped());
    EXPECT_TRUE(window->view().widget(c.btnTip0).get_mapped());
    EXPECT_TRUE(window->view().widget(c.AdvGlowButton2).get_mapped()) << "the fault-location button";
    EXPECT_FALSE(window->view().widget(c.AdvGlowButton444).get_visible()) << "invisible actions";
    EXPECT_EQ(state->grid().col_count(), 17);
    // The grid takes the space between the options and the tabs.
    const Gtk::Widget* wbgrid = window->view().Widget("WBGrid");
    // The grid may be up to 8 pixels lower than its placeholder.
    EXPECT_GE(window->grid_view().get_allocated_height(), wbgrid->get_allocated_height() - 8);
    Shot("export_workbook");

    // The results table's cells are painted: black frames on white.
    SelectTab(1);
    EXPECT_EQ(state->Workbook.ActiveSheetIndex, 1);
    EXPECT_TRUE(window->grid_view().get_mapped());
    Shot("export_input_data");

    // For a line task the tab position and the sheet index agree. The diagram tabs swap the grid
    // for the drawing area, and the list for the input diagram's view belongs to tab 3, so it is
    // unmapped here.
    SelectTab(4);
    EXPECT_EQ(state->Workbook.ActiveSheetIndex, 4);
    EXPECT_TRUE(window->diagram_area().get_mapped());
    EXPECT_FALSE(window->grid_view().get_mapped());
    EXPECT_FALSE(window->view().widget(c.btnTip0).get_mapped());
    EXPECT_FALSE(window->view().widget(c.TaskDiagramView).get_mapped());
    EXPECT_GT(InkedPixels(), 500) << "the result diagram is drawn";
    Shot("export_result_diagram");

    // At 150 % the diagram is wider than the view: the scroll bar shows, and
    // dragging with the left button pans it.
    window->view().widget(c.DiagramZoom).set_active(4);
    korv::test::Pump();
    EXPECT_EQ(state->CurrentZoom(), 150);
    korv::test::WaitForFrame(*window);
    // The pan below needs room to scroll, so the test stops here if the content fits the view.
    ASSERT_GT(state->viewport().content_width, state->viewport().view_width);
    EXPECT_TRUE(window->diagram_hbar().get_visible());
    EXPECT_LE(window->diagram_area().get_allocated_width(), 1300) << "the area is the size of the view";
    Gtk::DrawingArea& area = window->diagram_area();
    // Dragging from x = 300 to x = 200 pulls the content left by 100 pixels, so scroll_x goes from
    // 0 to 100. The motion event carries the button mask, as it would with the button held; the
    // release ends the panning.
    korv::test::SendPointer(area, GDK_BUTTON_PRESS, 300, 100, 0, 1);
    korv::test::SendPointer(area, GDK_MOTION_NOTIFY, 200, 100, GDK_BUTTON1_MASK, 0);
    korv::test::SendPointer(area, GDK_BUTTON_RELEASE, 200, 100, GDK_BUTTON1_MASK, 1);
    korv::test::Pump();
    EXPECT_EQ(state->viewport().scroll_x, 100);
    EXPECT_FALSE(state->Panning);
    EXPECT_NEAR(window->diagram_hbar().get_value(), 100, 0.5);
    EXPECT_GT(InkedPixels(), 500);
    Shot("export_result_diagram_panned");

    SelectTab(3);
    EXPECT_TRUE(window->view().widget(c.TaskDiagramView).get_mapped());
    window->view().widget(c.TaskDiagramView).set_active(0);  // the detailed diagram
    korv::test::Pump();
    EXPECT_TRUE(state->InputDiagram.TaskView);
    EXPECT_GT(InkedPixels(), 500);
    Shot("export_input_diagram");

    // Close.
    window->view().widget(c.btnCancel).clicked();
    korv::test::Pump();
}

// The section count of 500 makes the save long enough for the timer to tick while it runs, and it
// is also the number of pictures expected at the end.
TEST_P(ExportWindowTest, WhileALongLinesWorkbookIsSavedTheWindowPaintsAndShowsItIsBusy) {
    model::struct_Task t = diagramfix::DoubleCircuitTask();
    t.varResults = diagramfix::LongLineResults(500);
    Open(t);
    const ExportFormComponents& c = state->components();
    const std::string file = dir / "long line.xlsx";
    // Both answers are queued before the click, since the dialogs open from inside the handler.
    // The check on unused_answers then proves that both questions were asked.
    dialogs.AnswerPath(file);
    dialogs.AnswerChoice(1);  // do not open the folder
    // A timer of the GUI thread: it can only run while the save is under
    // way when the main loop keeps turning meanwhile.
    struct Seen {
        // The two flags start true and are and-ed on each tick, so a single bad tick turns them
        // false for good. With no ticks they would stay true, which is why turns has to be above
        // zero as well.
        int turns = 0;
        bool greyed = true;
        bool busy_cursor = true;
    } seen;
    // Ticks outside the save are skipped, and returning true keeps the timer alive. It is declared
    // after seen, which its callback writes to, so it is destroyed first.
    korv::gtk::ScopedConnection timer = Glib::signal_timeout().connect(
        [&] {
            if (!window->busy()) return true;
            ++seen.turns;
            seen.greyed = seen.greyed && !window->get_sensitive();
            seen.busy_cursor = seen.busy_cursor && window->get_window() && window->get_window()->get_cursor();
            return true;
        },
        2);
    window->view().widget(c.AdvGlowButton3).clicked();
    korv::test::Pump();
    EXPECT_GT(seen.turns, 0) << "the main loop stood still during the save";
    EXPECT_TRUE(seen.greyed);
    EXPECT_TRUE(seen.busy_cursor);
    EXPECT_FALSE(window->busy());
    EXPECT_TRUE(window->get_sensitive());
    EXPECT_FALSE(window->get_window()->get_cursor()) << "the cursor is given back";
    EXPECT_EQ(dialogs.unused_answers(), 0u);
    EXPECT_TRUE(dialogs.Messages().empty()) << "no error";
    // The workbook holds a picture of every section of the result graphics.
    int pictures = 0;
    // Picture names carry the sheet number counted from one, so sheet5_ stands for
    // Workbook.Sheets[4], the result diagram. rfind with position 0 tests for a prefix.
    for (const auto& [name, data] : korv::test::ReadZipEntries(korv::test::ReadFile(file)))
        if (name.rfind("xl/media/", 0) == 0 && name.find("sheet5_") != std::string::npos) ++pictures;
    EXPECT_EQ(pictures, 500);
}

TEST_P(ExportWindowTest, TransformerAndReactorTasksShowTwoTabs) {
    const model::struct_Task tasks[] = {
        reportfix::TatSheetTask({reportfix::TwoWindingUnit(), reportfix::AutoUnit()}),
        reportfix::ReactorSheetTask(),
    };
    const char* names[] = {"export_tat", "export_reactor"};
    // On the second pass the old window must be gone before Open replaces the state under it.
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(names[k]);
        if (window) window->hide();
        window.reset();
        Open(tasks[k]);
        const ExportFormComponents& c = state->components();
        ASSERT_EQ(window->sheet_tabs().get_n_pages(), 2);
        EXPECT_EQ(window->sheet_tabs().get_tab_label_text(*window->sheet_tabs().get_nth_page(1)),
                  app::Local().sSheet5);
        EXPECT_FALSE(window->view().widget(c.CheckBox1).get_visible());
        EXPECT_FALSE(window->view().widget(c.chkEngineeringMatrices).get_visible());
        EXPECT_FALSE(window->view().widget(c.btnTip0).get_mapped());
        // The button may be mapped or sensitive, but not both: what counts is that it cannot be
        // clicked.
        EXPECT_FALSE(window->view().widget(c.AdvGlowButton2).get_sensitive() &&
                     window->view().widget(c.AdvGlowButton2).get_mapped());
        Shot(std::string(names[k]) + "_table");
        SelectTab(1);
        // These tasks have no tabs for the sheets in between, so the second tab leads to sheet
        // index 4.
        EXPECT_EQ(state->Workbook.ActiveSheetIndex, 4);
        EXPECT_EQ(window->view().widget(c.DiagramSectionLabel).get_text(),
                  Russian() ? "Аппарат" : "Apparatus");
        EXPECT_GT(InkedPixels(), 500) << "the passports are drawn";
        Shot(std::string(names[k]) + "_passports");
    }
}

TEST_P(ExportWindowTest, ThePreviewButtonOpensThePrintPreviewOnTheSectionInSight) {
    Open(diagramfix::DoubleCircuitTask());
    const ExportFormComponents& c = state->components();
    SelectTab(4);
    // The third section (Span 2) chosen in the list.
    window->view().widget(c.DiagramSections).set_active(2);
    korv::test::Pump();
    // The form remembers the section by its Id, not by its place in the list; item 2 of the list
    // must match Sections[2].
    ASSERT_EQ(state->KeptSectionId, state->ResultDiagram.Sections[2]->Id);
    std::string sheet, file;
    int section = -1;
    // The click opens the preview, and the first callback runs while it is on screen. It copies
    // what the checks need into locals and then presses Close, so nothing is read from the preview
    // after it has closed.
    const bool ran = korv::test::RunWhenShown<PrintPreviewWindow>(
        Russian() ? "Предварительный просмотр" : "Print preview",
        [&](PrintPreviewWindow& w) {
            EXPECT_EQ(w.get_transient_for(), window.get());
            section = w.form().CurrentSection();
            sheet = w.form().SheetName();
            file = w.form().FileTitle();
            korv::test::SaveWindowShot(w, std::string("export_print_preview_") + GetParam());
            w.view().widget(w.form().components().CloseButton).clicked();
        },
        [&] { window->view().widget(c.btnPreview).clicked(); });
    EXPECT_TRUE(ran);
    EXPECT_EQ(section, 2);
    EXPECT_EQ(sheet, state->Workbook.Sheets[4]->Name);
    EXPECT_EQ(file, "double circuit.pdj");
    EXPECT_TRUE(window->get_visible()) << "the export window stays open";
}

// Texts the window shows in its own widgets: labels (button captions
// included), tooltips, tab labels and the items of its drop-down lists,
// except the list of sections, which holds the task's own names.
void CollectShownTexts(Gtk::Widget& w, const Gtk::Widget* skip, std::vector<std::string>& out) {
    // An invisible widget ends the walk for its whole subtree, so texts under hidden controls are
    // not collected.
    if (!w.get_visible() || &w == skip) return;
    if (auto* label = dynamic_cast<Gtk::Label*>(&w)) out.push_back(label->get_text());
    if (w.get_has_tooltip()) out.push_back(w.get_tooltip_text());
    if (auto* combo = dynamic_cast<Gtk::ComboBox*>(&w)) {
        // Reads column 0 of the list's model as text, so each visible drop-down except the skipped
        // one needs a model with a string in that column.
        for (const Gtk::TreeRow& row : combo->get_model()->children()) {
            Glib::ustring text;
            row.get_value(0, text);
            out.push_back(text);
        }
    }
    // A notebook's tab labels are not among the children that get_children returns, so the
    // recursion below would miss them.
    if (auto* book = dynamic_cast<Gtk::Notebook*>(&w))
        for (int i = 0; i < book->get_n_pages(); ++i) out.push_back(book->get_tab_label_text(*book->get_nth_page(i)));
    if (auto* box = dynamic_cast<Gtk::Container*>(&w))
        for (Gtk::Widget* child : box->get_children()) CollectShownTexts(*child, skip, out);
}

// Cyrillic letters are U+0400..U+04FF: UTF-8 lead bytes 0xD0..0xD3.
bool HasCyrillic(const std::string& text) {
    // The cast matters where char is signed: 0xD0 would compare as -48. Continuation bytes end at
    // 0xBF, so one byte in the range is proof enough: П is D0 9F and matches, Ω is CE A9 and does
    // not.
    return std::any_of(text.begin(), text.end(), [](char ch) {
        const auto b = static_cast<unsigned char>(ch);
        return b >= 0xD0 && b <= 0xD3;
    });
}

// The English tables only.
class EnglishExportWindowTest : public ExportWindowTest {};

TEST_P(EnglishExportWindowTest, TheWindowShowsNoRussianText) {
    const model::struct_Task tasks[] = {
        diagramfix::DoubleCircuitTask(),
        reportfix::TatSheetTask({reportfix::TwoWindingUnit()}),
    };
    for (const model::struct_Task& t : tasks) {
        if (window) window->hide();
        window.reset();
        Open(t);
        // Fetched anew after each Open, because the walk compares addresses and every task gets a
        // new window.
        const Gtk::Widget* sections = &window->view().widget(state->components().DiagramSections);
        for (int page = 0; page < window->sheet_tabs().get_n_pages(); ++page) {
            SCOPED_TRACE("kind " + std::to_string(t.General.Tab_El) + ", tab " + std::to_string(page));
            SelectTab(page);
            std::vector<std::string> texts;
            CollectShownTexts(*window, sections, texts);
            // Without a single text the loop below would pass having checked nothing.
            EXPECT_FALSE(texts.empty());
            for (const std::string& text : texts) EXPECT_FALSE(HasCyrillic(text)) << text;
        }
    }
}

// The tool's exit code.
int RunSnapshot(const std::string& args) {
    // The line goes through the shell, so callers quote their paths. The tool's error output
    // replaces the log of the previous run.
    const std::string cmd = std::string(KORV_BUILD_DIR) + "/tests/tools/window_snapshot " + args + " 2>" +
                            korv::test::ArtefactDir() + "snapshot_FExport2.log";
    const int status = std::system(cmd.c_str());
    // system() returns a wait status, not the exit code itself. A tool ended by a signal gives -1,
    // which a check for 0 also rejects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_P(ExportWindowTest, TheSnapshotToolPicturesTheWindowOnACalculatedTask) {
    const model::struct_Task fixture = diagramfix::DoubleCircuitTask();
    model::struct_Task t;
    // Starts from an initialised task and takes over only the models and results of the fixture.
    // The tool runs as a process of its own, so the task reaches it through a saved file.
    model::InitializeTask(t, "Line", "Sheet");
    t.Line_Models = fixture.Line_Models;
    t.varResults = fixture.varResults;
    t.General.Tab_El = model::kTabOverhead;
    t.General.fCalc = true;
    const std::string file = dir / "line.pdj";
    project::SaveTaskFile(file, t);
    const std::string out = korv::test::ArtefactDir() + "snapshot_FExport2_" + GetParam() + ".png";
    // A picture left by an earlier run would otherwise pass for a new one. Removing a file that
    // does not exist is no error.
    std::filesystem::remove(out);
    EXPECT_EQ(RunSnapshot("FExport2 --task '" + file + "' --lang " + GetParam() + " '" + out + "'"), 0);
    auto picture = Gdk::Pixbuf::create_from_file(out);
    EXPECT_GE(picture->get_width(), 1000);
    EXPECT_NE(RunSnapshot("FExport2 '" + out + ".none.png'"), 0) << "the window needs a task";
}

// Each TEST_P of the base fixture runs twice, with GetParam() giving en or ru.
INSTANTIATE_TEST_SUITE_P(Languages, ExportWindowTest, testing::Values("en", "ru"));
// Tests are registered under the fixture's name, so the derived fixture runs only its own test and
// does not repeat those of the base.
INSTANTIATE_TEST_SUITE_P(English, EnglishExportWindowTest, testing::Values("en"));

}  // namespace
}  // namespace korv::exportx
