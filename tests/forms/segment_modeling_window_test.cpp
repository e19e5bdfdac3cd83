// The segment-modelling window under Xvfb with its real widgets and
// scripted dialogs: typing into the value grid with the keyboard, Escape,
// the zoom buttons and check boxes, dragging a phase with snapping, the
// close question and the window's one guard, in both languages. Expected
// positions are worked out by hand from the fixture trench (mm; a phase's
// absolute position is its line's offset plus its stored relative value).

#include "forms/segment_modeling_window.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/gtk/gui_support.h"
#include "base/errors.h"
#include "drawing/segment_fixtures.h"
#include "form_run.h"
#include "settings/languages.h"

namespace korv::forms {
namespace {

using gtk::ModalResult;

// The trench of the drawing fixtures on a cable sheet, saved.
model::struct_Task TrenchTask() {
    model::struct_Task task;
    task.General.Tab_El = model::kTabCable;
    task.General.TaskSaved = true;
    model::struct_sheetLC sheet;
    sheet.title = "Sheet 1";
    sheet.Segments.push_back(test::CableTrenchSegment());
    task.Cable_Models.push_back(sheet);
    return task;
}

class SegmentModelingWindowTest : public test::FormWindowTest {
protected:
    void TearDown() override {
        window.reset();
        core.reset();
        FormWindowTest::TearDown();
    }
    void Open() {
        core = std::make_unique<SegmentModelingCore>(task, dialogs, launcher, no_window);
        core->SegmentNumber = 1;
        core->FormShow();
        window = std::make_unique<SegmentModelingWindow>(*core, dialogs);
    }
    ModalResult Run(const std::function<void()>& script) { return test::RunForm(*window, script); }
    gtk::FormView& view() { return window->view(); }
    template <class W>
    W& Widget(const char* name) {
        auto* w = dynamic_cast<W*>(view().Widget(name));
        EXPECT_NE(w, nullptr) << name;
        return *w;
    }
    bool SaveEnabled() {
        window->updater().Poke();
        test::Pump();
        return Widget<Gtk::Button>("btnSave").get_sensitive();
    }
    void Keys(const std::string& text) {
        for (char ch : text) test::SendKey(*window, gdk_unicode_to_keyval(static_cast<unsigned char>(ch)));
    }
    // The grid's cell gets the keyboard focus.
    void FocusCell(int col, int row) {
        window->grid_view().area().grab_focus();
        ASSERT_TRUE(core->grid().SetCurrent(col, row));
        test::Pump();
    }
    std::string Shot(const std::string& name) { return FormWindowTest::Shot(*window, name); }

    model::struct_Task task = TrenchTask();
    SegmentModelingView no_window;
    std::unique_ptr<SegmentModelingCore> core;
    std::unique_ptr<SegmentModelingWindow> window;
};

TEST_P(SegmentModelingWindowTest, TypedValuesGoIntoTheWorkingCopyAndSaveHandsItBack) {
    Open();
    const ModalResult r = Run([this] {
        EXPECT_EQ(window->get_title(), app::LangMain("fsegmentmodeling_caption", ""));
        EXPECT_TRUE(window->cross_section().get_mapped());
        EXPECT_TRUE(window->overview().get_mapped());
        EXPECT_TRUE(window->grid_view().get_mapped());
        EXPECT_FALSE(Widget<Gtk::Widget>("QxABC").get_sensitive()) << "line 3 is a three-core cable";
        EXPECT_FALSE(SaveEnabled());
        EXPECT_EQ(core->Cell(0, 2), app::Local().sLine + " 2");
        Shot("segment_modeling_shown");

        // Ax of line 2 typed as 1300 with the keyboard: its offset is 1200,
        // so the stored relative value is 100; a letter is swallowed.
        FocusCell(3, 2);
        Keys("13x00");
        EXPECT_TRUE(window->grid_view().editor_entry().get_visible());
        EXPECT_EQ(window->grid_view().editor_entry().get_text(), "1300");
        EXPECT_TRUE(SaveEnabled()) << "a pending valid text enables Save";
        test::SendKey(*window, GDK_KEY_Return);
        EXPECT_FALSE(window->grid_view().editor_entry().get_visible());
        EXPECT_EQ(core->Model().Lines[1].Cable.General.Ax, 100);
        EXPECT_EQ(core->Cell(3, 2), "1300.00");

        // "2,5" into PoTy of line 1 and Escape: the stored -1500 stays.
        FocusCell(2, 1);
        Keys("2,5");
        EXPECT_EQ(core->EditText(), "2,5");
        test::SendKey(*window, GDK_KEY_Escape);
        EXPECT_FALSE(window->grid_view().editor_entry().get_visible());
        EXPECT_EQ(core->Model().Lines[0].General.PoTYbegin, -1500);
        EXPECT_EQ(core->Cell(2, 1), "-1500.00");
        EXPECT_EQ(core->EditRow(), 0);

        // The comma separator: 1,5 into Bx of line 1 stores 1.5 (offset 0).
        FocusCell(5, 1);
        Keys("1,5");
        test::SendKey(*window, GDK_KEY_Return);
        EXPECT_EQ(core->Model().Lines[0].Cable.General.Bx, 1.5);
        Shot("segment_modeling_typed");
        EXPECT_TRUE(SaveEnabled());
        Widget<Gtk::Button>("btnSave").clicked();
    });
    EXPECT_EQ(r, ModalResult::Ok);
    ASSERT_TRUE(core->saved());
    EXPECT_EQ(core->result().Lines[1].Cable.General.Ax, 100);
    EXPECT_EQ(core->result().Lines[0].Cable.General.Bx, 1.5);
    EXPECT_EQ(core->result().Lines[0].General.PoTYbegin, -1500);
    EXPECT_TRUE(task.General.TaskSaved) << "the caller stores the segment";
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_P(SegmentModelingWindowTest, ASnappedDragMovesAPhaseByTenMillimetreSteps) {
    Open();
    Run([this] {
        Gtk::DrawingArea& chart = window->cross_section();
        Widget<Gtk::CheckButton>("SnapCheck").set_active(true);
        test::Pump();
        EXPECT_TRUE(core->ChartInputs().Snap);
        const double scale = core->charts().Scale;
        ASSERT_GT(scale, 0) << "the paint fitted the view";
        // Phase B of line 1 at (250, -1500) dragged by whole pixels of
        // about 10 mm to the right and 30 mm up: the offsets snap to
        // exactly 10 and 30 mm, so B ends at (260, -1470), its relative
        // value (260, 30).
        const drawing::Point b = core->charts().WorldToScreen(250, -1500);
        const int dx = static_cast<int>(std::lround(10 * scale));
        const int dy = static_cast<int>(std::lround(30 * scale));
        ASSERT_LT(std::abs(dx / scale - 10), 5) << "a pixel is less than 10 mm";
        ASSERT_LT(std::abs(dy / scale - 30), 5);
        // The hand over a phase, the plain pointer beside it.
        test::SendPointer(chart, GDK_MOTION_NOTIFY, b.X, b.Y, 0, 0);
        EXPECT_TRUE(chart.get_window()->get_cursor());
        test::SendPointer(chart, GDK_MOTION_NOTIFY, 2, 2, 0, 0);
        EXPECT_FALSE(chart.get_window()->get_cursor());
        test::SendPointer(chart, GDK_BUTTON_PRESS, b.X, b.Y, 0, 1);
        EXPECT_TRUE(core->charts().Dragging);
        EXPECT_EQ(core->SelectedRow(), 0);
        EXPECT_EQ(core->SelectedPhase(), 1);
        EXPECT_EQ(core->grid().current(), (ui::GridCoord{5, 1}));
        test::SendPointer(chart, GDK_MOTION_NOTIFY, b.X + dx, b.Y - dy, GDK_BUTTON1_MASK, 0);
        EXPECT_EQ(core->Cell(5, 1), "260.00");
        EXPECT_EQ(core->Cell(6, 1), "-1470.00");
        Shot("segment_modeling_dragging");
        test::SendPointer(chart, GDK_BUTTON_RELEASE, b.X + dx, b.Y - dy, GDK_BUTTON1_MASK, 1);
        EXPECT_FALSE(core->charts().Dragging);
        EXPECT_EQ(core->Model().Lines[0].Cable.General.Bx, 260);
        EXPECT_EQ(core->Model().Lines[0].Cable.General.By, 30);
        EXPECT_EQ(core->Model().Lines[0].Cable.General.Ax, 0) << "a plain drag moves one phase";
        EXPECT_EQ(Widget<Gtk::Label>("DragInfo").get_text(),
                  app::Local().sLine + " 1 · B   X = 260.00   Y = -1470.00 " + app::LangText("cable.unit.mm"));

        // Shift held: phase A at (0, -1500) takes B and C along, each by
        // the same snapped 10 mm.
        const drawing::Point a = core->charts().WorldToScreen(0, -1500);
        test::SendPointer(chart, GDK_BUTTON_PRESS, a.X, a.Y, GDK_SHIFT_MASK, 1);
        EXPECT_TRUE(core->charts().MoveAll);
        test::SendPointer(chart, GDK_MOTION_NOTIFY, a.X + dx, a.Y, GDK_SHIFT_MASK | GDK_BUTTON1_MASK, 0);
        test::SendPointer(chart, GDK_BUTTON_RELEASE, a.X + dx, a.Y, GDK_SHIFT_MASK | GDK_BUTTON1_MASK, 1);
        const model::struct_Line_Cable& moved = core->Model().Lines[0].Cable.General;
        EXPECT_EQ(moved.Ax, 10);
        EXPECT_EQ(moved.Bx, 270);
        EXPECT_EQ(moved.Cx, 510);
        EXPECT_EQ(moved.By, 30) << "the vertical offset snapped to 0";

        // The zoom buttons: + twice is 1.44, - once 1.2, Fit back to 1.
        Widget<Gtk::Button>("ZoomPlus").clicked();
        Widget<Gtk::Button>("ZoomPlus").clicked();
        Widget<Gtk::Button>("ZoomMinus").clicked();
        EXPECT_NEAR(core->charts().Zoom, 1.2, 1e-12);
        test::WaitForFrame(*window);
        EXPECT_NEAR(core->charts().Scale, 1.2 * scale, 1e-9 * scale) << "refitted at the paint";
        Widget<Gtk::Button>("ZoomFit").clicked();
        EXPECT_EQ(core->charts().Zoom, 1);
        Widget<Gtk::CheckButton>("DimensionsCheck").set_active(false);
        test::Pump();
        EXPECT_FALSE(core->ChartInputs().Dimensions);
        Shot("segment_modeling_dragged");
        Widget<Gtk::Button>("btnSave").clicked();
    });
    ASSERT_TRUE(core->saved());
    EXPECT_EQ(core->result().Lines[0].Cable.General.Bx, 270);
}

TEST_P(SegmentModelingWindowTest, TheCloseBoxAsksAfterAChangeAndTheGuardShowsFailures) {
    Open();
    dialogs.AnswerQuestion(ui::MessageResult::Cancel);
    dialogs.AnswerQuestion(ui::MessageResult::No);
    const ModalResult r = Run([this] {
        // A failure inside an event is shown once and the window goes on.
        window->Forward([] { throw base::Exception("Bad value in the grid"); });
        EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Bad value in the grid"}));
        EXPECT_TRUE(window->get_mapped());

        FocusCell(1, 3);
        Keys("-500");
        test::SendKey(*window, GDK_KEY_Return);
        EXPECT_EQ(core->Model().Lines[2].General.PoTXbegin, -500);
        // The three-core cable's phases moved with its offset.
        EXPECT_EQ(core->Cell(5, 3), "-513.50");
        EXPECT_TRUE(core->HasChanges()) << core->Tracking();
        test::SendDelete(*window);
        test::Pump();
        EXPECT_TRUE(window->get_mapped()) << "Cancel in the question keeps the window";
        test::SendDelete(*window);
    });
    EXPECT_EQ(r, ModalResult::Cancel);
    std::vector<std::string> questions;
    for (const ui::ScriptedDialogs::Call& c : dialogs.calls())
        if (c.kind == ui::ScriptedDialogs::Call::Question) questions.push_back(c.text);
    EXPECT_EQ(questions, (std::vector<std::string>(2, app::Local().sSaveQuestion)));
    EXPECT_EQ(app::Local().sSaveQuestion, GetParam() == std::string("ru") ? "Сохранить изменения?" : "Save changes?");
    EXPECT_FALSE(core->saved());
}

// A task file may hold a line far from the origin (PoTy 1e33 mm, a 1 and
// 32 zeros): the window opens, paints both charts and closes like any
// other, with no message.
TEST_P(SegmentModelingWindowTest, ALineFarFromTheOriginIsPaintedLikeAnyOther) {
    task.Cable_Models[0].Segments[0].Lines[0].General.PoTYbegin = 1e33;
    task.Cable_Models[0].Segments[0].Lines[0].General.PoTYend = 1e33;
    Open();
    const ModalResult r = Run([this] {
        test::WaitForFrame(*window);
        EXPECT_GT(core->charts().Scale, 0) << "the paint fitted the view";
        EXPECT_NE(core->charts().FrameBuffer(), nullptr) << "the cross-section was composed";
        EXPECT_NE(core->charts().OverviewBuffer(), nullptr) << "the overview was drawn";
        Shot("segment_modeling_far_line");
        test::SendDelete(*window);
    });
    EXPECT_EQ(r, ModalResult::Cancel);
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

// A coordinate or offset beyond 1000 km (1e9 mm) typed into the grid is
// refused with a message naming the cell, and the stored value stays; the
// limit itself is taken.
TEST_P(SegmentModelingWindowTest, AValueBeyondTheCoordinateLimitIsRefusedNamingItsCell) {
    Open();
    Run([this] {
        struct Case {
            const char* name;
            int col, row;
            std::string typed;
            bool refused;
            std::string shown;  // the cell afterwards
        };
        const Case cases[] = {
            {"PoTy a 1 and 32 zeros", 2, 1, "1" + std::string(32, '0'), true, "-1500.00"},
            {"Ax of line 2 just beyond", 3, 2, "-1000000001", true, "1200.00"},
            {"PoTx of line 3 at the limit", 1, 3, "1000000000", false, "1000000000.00"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            dialogs.Clear();
            FocusCell(c.col, c.row);
            Keys(c.typed);
            EXPECT_EQ(window->grid_view().editor_entry().get_text(), c.typed);
            test::SendKey(*window, GDK_KEY_Return);
            const std::string field = core->Cell(0, c.row) + " · " + core->Cell(c.col, 0);
            EXPECT_EQ(dialogs.Messages(), c.refused ? std::vector<std::string>{app::LangFormat(
                                                          "form.coordinate_limit", {field})}
                                                    : std::vector<std::string>{});
            EXPECT_EQ(core->Cell(c.col, c.row), c.shown);
        }
        EXPECT_EQ(core->Model().Lines[0].General.PoTYbegin, -1500);
        EXPECT_EQ(core->Model().Lines[2].General.PoTXbegin, 1e9);
        Shot("segment_modeling_far_refused");
        Widget<Gtk::Button>("btnSave").clicked();
    });
    ASSERT_TRUE(core->saved());
    EXPECT_EQ(core->result().Lines[0].General.PoTYbegin, -1500);
}

INSTANTIATE_TEST_SUITE_P(Languages, SegmentModelingWindowTest, testing::Values("en", "ru"));

}  // namespace
}  // namespace korv::forms
