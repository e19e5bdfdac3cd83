// The main window's column-edit command with the real segment-modelling
// window under X, in both languages: the ribbon button opens the window on
// the segment of the current column, a drag in the cross-section moves a
// phase and Save stores the segment in the task; Cancel leaves the task
// as it was. Positions are worked out by hand from the fixture (mm).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/gtk/gui_support.h"
#include "drawing/segment_fixtures.h"
#include "forms/form_window_support.h"
#include "forms/segment_modeling_window.h"
#include "mainwindow/main_window.h"
#include "model/current_sheet.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "support/test_support.h"

namespace korv::mainwindow {
namespace {

class SegmentModelingCommand : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        for (const char* sub : {"Data", "Tasks", "Library", "Results", "Export"}) korv::test::MakeDirs(dir / sub);
        app::SetDefaultConfig(app::Config());
        SetLanguage(GetParam());
    }
    void TearDown() override {
        window.reset();
        SetLanguage("en");
    }
    void SetLanguage(const std::string& lang) {
        app::Config().LanguageFile = lang == "ru" ? "Russian.ini" : "English.ini";
        app::SetInterfaceLanguage(dir.path(), app::Config().LanguageFile);
    }
    // The fixture trench as the segment of column 2 of a cable sheet, its
    // lines in rows 2 to 4; the task saved.
    void Open() {
        model::struct_varSegment_LC trench = korv::test::CableTrenchSegment();
        trench.General.Col = 2;
        for (std::size_t i = 0; i < trench.Lines.size(); ++i) trench.Lines[i].Row = static_cast<int>(i) + 2;
        task.General.Tab_El = model::kTabCable;
        task.General.Task_Name = dir / "Tasks/trench.pdj";
        for (auto* sheets : {&task.Line_Models, &task.Cable_Models, &task.Line_Cable_Models}) {
            sheets->emplace_back();
            sheets->back().title = "Sheet 1";
        }
        task.Cable_Models[0].Segments.push_back(trench);
        task.TAT_Models.emplace_back();
        task.TAT_Models.back().title = "Sheet 1";
        task.Reac_Models.emplace_back();
        task.Reac_Models.back().title = "Sheet 1";
        window = std::make_unique<MainWindow>(task, app::Config(), dialogs, launcher);
        window->show();
        korv::test::WaitForFrame(*window);
        korv::test::FocusWindow(*window);
        task.General.TaskSaved = true;
    }
    // Clicks the ribbon's column-edit button on the column's cell; script
    // acts on the modelling window once it is on screen.
    bool ColumnEdit(int col, const std::function<void(forms::SegmentModelingWindow&)>& script) {
        window->core().grid().SetCurrent(col, 2);
        korv::test::Pump();
        Gtk::Button* button = window->ribbon().button("aColEdit");
        EXPECT_NE(button, nullptr);
        if (!button) return false;
        EXPECT_TRUE(button->get_sensitive()) << "a cable segment with rows";
        return korv::test::RunWhenShown<forms::SegmentModelingWindow>(app::LangMain("fsegmentmodeling_caption", ""),
                                                                      script, [&] { button->clicked(); });
    }
    std::string Suffix() const { return std::string("_") + GetParam(); }

    korv::test::TempDir dir;
    model::struct_Task task;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    std::unique_ptr<MainWindow> window;
};

TEST_P(SegmentModelingCommand, ADragMovesAPhaseAndSaveStoresTheSegment) {
    Open();
    const model::struct_Task before = task;
    double moved_by = 0;
    const bool ran = ColumnEdit(2, [&](forms::SegmentModelingWindow& w) {
        EXPECT_EQ(w.get_transient_for(), window.get());
        EXPECT_EQ(w.core().SegmentNumber, 2);
        EXPECT_EQ(w.core().Cell(3, 1), "0.00");
        EXPECT_EQ(w.core().Cell(5, 1), "250.00");
        korv::test::SaveWindowShot(w, "segment_modeling_from_main" + Suffix());
        // Phase C of line 1 at (500, -1500) dragged 40 pixels to the left.
        const double scale = w.core().charts().Scale;
        ASSERT_GT(scale, 0);
        const drawing::Point c = w.core().charts().WorldToScreen(500, -1500);
        Gtk::DrawingArea& chart = w.cross_section();
        korv::test::SendPointer(chart, GDK_MOTION_NOTIFY, c.X, c.Y, 0, 0);
        korv::test::SendPointer(chart, GDK_BUTTON_PRESS, c.X, c.Y, 0, 1);
        korv::test::SendPointer(chart, GDK_MOTION_NOTIFY, c.X - 20, c.Y, GDK_BUTTON1_MASK, 0);
        korv::test::SendPointer(chart, GDK_MOTION_NOTIFY, c.X - 40, c.Y, GDK_BUTTON1_MASK, 0);
        korv::test::SendPointer(chart, GDK_BUTTON_RELEASE, c.X - 40, c.Y, GDK_BUTTON1_MASK, 1);
        // 40 pixels at the scale the drag began with, in mm.
        moved_by = 40 / scale;
        EXPECT_NEAR(w.core().Model().Lines[0].Cable.General.Cx, 500 - moved_by, 1e-9);
        korv::test::SaveWindowShot(w, "segment_modeling_after_drag" + Suffix());
        EXPECT_TRUE(task.General.TaskSaved) << "nothing reaches the task before Save";
        static_cast<Gtk::Button&>(*w.view().Widget("btnSave")).clicked();
    });
    ASSERT_TRUE(ran);
    EXPECT_TRUE(dialogs.calls().empty());
    const model::struct_varSegment_LC stored = model::GetCurrentLCSegment(task, 2);
    ASSERT_EQ(stored.Lines.size(), 3u);
    EXPECT_GT(moved_by, 1);
    EXPECT_NEAR(stored.Lines[0].Cable.General.Cx, 500 - moved_by, 1e-9);
    EXPECT_EQ(stored.Lines[0].Cable.General.Bx, 250) << "only the dragged phase moved";
    const model::struct_varSegment_LC& old = before.Cable_Models[0].Segments[0];
    for (int i : {1, 2}) EXPECT_TRUE(stored.Lines[i].Cable.General == old.Lines[i].Cable.General) << "line " << i + 1;
    EXPECT_FALSE(task.General.TaskSaved);
    korv::test::SaveWindowShot(*window, "segment_modeling_main_after_save" + Suffix());
}

TEST_P(SegmentModelingCommand, CancelLeavesTheTaskAsItWas) {
    Open();
    const model::struct_Task before = task;
    const bool ran = ColumnEdit(2, [&](forms::SegmentModelingWindow& w) {
        static_cast<Gtk::Button&>(*w.view().Widget("ZoomPlus")).clicked();
        // PoTx of line 1 typed as 7.
        w.grid_view().area().grab_focus();
        w.core().grid().SetCurrent(1, 1);
        korv::test::SendKey(w, GDK_KEY_7);
        korv::test::SendKey(w, GDK_KEY_Return);
        EXPECT_EQ(w.core().Model().Lines[0].General.PoTXbegin, 7);
        EXPECT_TRUE(w.core().HasChanges());
        static_cast<Gtk::Button&>(*w.view().Widget("btnCancel")).clicked();
    });
    ASSERT_TRUE(ran);
    EXPECT_TRUE(dialogs.calls().empty()) << "Cancel asks nothing";
    EXPECT_EQ(task, before);
}

INSTANTIATE_TEST_SUITE_P(Languages, SegmentModelingCommand, testing::Values("en", "ru"));

}  // namespace
}  // namespace korv::mainwindow
