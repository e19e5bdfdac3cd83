// The main window's cell editing with the real forms under X: a double
// click on a data cell of an overhead sheet opens the overhead-line form,
// on a header cell the segment header form; Save stores through the
// window and the task grid shows it, Cancel leaves the task as it was.

#include <gtest/gtest.h>

#include <functional>

#include "app/gtk/gui_support.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "drawing/recording_canvas.h"
#include "forms/core/overhead_fixtures.h"
#include "forms/form_window_support.h"
#include "forms/overhead_form_window.h"
#include "forms/segment_header_form_window.h"
#include "mainwindow/main_window.h"
#include "model/current_sheet.h"
#include "support/test_support.h"

namespace korv::mainwindow {
namespace {

// Fixture around one task with a single overhead row at column 2, row 2. The window works on the
// fixture's own task object, so after a form has closed the tests read the outcome straight from
// task. SetUp prepares folders and language; Open must be called before any click.
class CellFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the program at the temporary folder before anything else, so that the test's
        // files stay inside it.
        app::SetAppBaseDirForTesting(dir.path());
        for (const char* sub : {"Data", "Tasks", "Library", "Results", "Export"}) korv::test::MakeDirs(dir / sub);
        app::SetDefaultConfig(app::Config());
        app::Config().LanguageFile = "Russian.ini";
        // The language is global and DoubleClick finds forms by their Russian captions; TearDown
        // switches back to English for other tests.
        app::SetInterfaceLanguage(dir.path(), "Russian.ini");
    }
    void TearDown() override {
        // The window goes first, while the task, dialogs and launcher it was given still exist.
        window.reset();
        app::Config().LanguageFile = "English.ini";
        app::SetInterfaceLanguage(dir.path(), "English.ini");
    }
    void Open() {
        task = korv::test::TaskWithRow(model::kTabOverhead, 2, korv::test::StoredOverheadRow(2));
        task.General.Task_Name = dir / "Tasks/line.pdj";
        window = std::make_unique<MainWindow>(task, app::Config(), dialogs, launcher);
        window->show();
        // The click position comes from the grid's layout, so a frame must have been drawn before
        // a cell's rectangle is asked for.
        korv::test::WaitForFrame(*window);
        korv::test::FocusWindow(*window);
    }
    // A double click on the task grid's cell; script acts on the form whose
    // title is given once it is on screen, and the click returns when the
    // form has closed.
    template <class Form>
    bool DoubleClick(int col, int row, const std::string& title, std::function<void(Form&)> script) {
        return korv::test::RunWhenShown<Form>(title, script, [&] {
            Gtk::Widget& area = window->grid_view().area();
            // Ten pixels in from the corner puts the pointer inside the cell and off its border.
            const ui::PixelRect r = window->core().grid().CellRect(col, row);
            // GDK reports a double click as an extra event after an ordinary press, so the single
            // press is sent first.
            korv::test::SendPointer(area, GDK_BUTTON_PRESS, r.x + 10, r.y + 10, 0, 1);
            korv::test::SendPointer(area, GDK_2BUTTON_PRESS, r.x + 10, r.y + 10, 0, 1);
            korv::test::SendPointer(area, GDK_BUTTON_RELEASE, r.x + 10, r.y + 10, 0, 1);
        });
    }
    // Whether the task grid's cell draws text.
    bool CellShows(int col, int row, const std::string& text) {
        // The painter draws into a recorder instead of the screen, so the test looks at the text
        // of the drawing calls and needs no pixels.
        drawing::RecordingCanvas canvas;
        window->painter().Grid1DrawCell(canvas, TaskGridSceneOf(window->core()), col, row, {0, 0, 300, 150}, {});
        // Either text call counts and a partial match is enough, but a text split over two calls
        // would not be found.
        for (const drawing::CanvasCall& c : canvas.calls())
            if ((c.Op == "TextRect" || c.Op == "TextOut") && c.Text.find(text) != std::string::npos) return true;
        return false;
    }

    korv::test::TempDir dir;
    model::struct_Task task;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    std::unique_ptr<MainWindow> window;
};

TEST_F(CellFormsTest, ADoubleClickOnADataCellOpensTheOverheadFormAndSaveStoresTheRow) {
    Open();
    // Set to true so that the false expected after saving can only come from the edit.
    task.General.TaskSaved = true;
    EXPECT_FALSE(CellShows(2, 2, "ПС НОВАЯ"));
    const bool ran = DoubleClick<forms::OverheadFormWindow>(2, 2, "Участок ВЛ", [&](forms::OverheadFormWindow& w) {
        EXPECT_EQ(w.view().widget(w.editor().components().Title).get_text(), "P110-2");
        EXPECT_EQ(w.get_transient_for(), window.get());
        gtk::GridView& grid = w.grid_view(forms::OverheadGrid::Circuits);
        grid.core().SetCurrent(forms::kCircuitBus1, 1);
        // Starts the editor as typing a letter would; the pump lets the entry appear before its
        // text is replaced, and activate commits it.
        grid.core().BeginEdit("п");
        korv::test::Pump();
        // Typed in lower case on purpose: the bus name is expected in capitals in the stored row
        // and in the grid.
        grid.editor_entry().set_text("пс новая");
        grid.editor_entry().activate();
        korv::test::SaveWindowShot(w, "cell_forms_overhead_ru");
        // Stores the row and closes the form, which lets DoubleClick return.
        w.view().widget(w.editor().components().BitBtn5).clicked();
    });
    ASSERT_TRUE(ran);
    EXPECT_TRUE(dialogs.calls().empty());
    const model::struct_varLC row = model::GetCurrentLCRow(task, 2, 2);
    EXPECT_EQ(row.Line.Circuits[0].Bus1, "ПС НОВАЯ");
    EXPECT_FALSE(task.General.TaskSaved);
    EXPECT_TRUE(CellShows(2, 2, "ПС НОВАЯ"));
    korv::test::SaveWindowShot(*window, "cell_forms_main_after_save_ru");
}

TEST_F(CellFormsTest, CancelLeavesTheTaskAsItWas) {
    Open();
    // A full copy, so a change anywhere that the task's comparison covers would be noticed.
    const model::struct_Task before = task;
    const bool ran = DoubleClick<forms::OverheadFormWindow>(2, 2, "Участок ВЛ", [&](forms::OverheadFormWindow& w) {
        // Gives Cancel a real edit to discard; without it the test would pass even if Cancel
        // stored the form.
        w.view().widget(w.editor().components().Rg).set_text("250");
        w.view().widget(w.editor().components().BitBtn6).clicked();
    });
    ASSERT_TRUE(ran);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(task, before);
}

// Row 0 is the header of column 2, so the same double click reaches the segment instead of a line
// in it.
TEST_F(CellFormsTest, ADoubleClickOnAHeaderCellOpensTheSegmentHeaderForm) {
    Open();
    const bool ran =
        DoubleClick<forms::SegmentHeaderFormWindow>(2, 0, "Участок", [&](forms::SegmentHeaderFormWindow& w) {
            EXPECT_EQ(w.view().widget(w.editor().components().SegmentName).get_text(), "S1");
            w.view().widget(w.editor().components().SegmentName).set_text("Уч. 7");
            w.view().widget(w.editor().components().btnSave).clicked();
        });
    ASSERT_TRUE(ran);
    // Read back from the task to show that the new name was stored and not merely displayed.
    const model::struct_varSegment_LC seg = model::GetCurrentLCSegment(task, 2);
    EXPECT_EQ(seg.General.name, "Уч. 7");
    EXPECT_EQ(seg.Lines.size(), 1u) << "its rows stay";
}

}  // namespace
}  // namespace korv::mainwindow
