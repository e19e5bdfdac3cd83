#pragma once
// The segment-modelling window on screen: the widgets of its components,
// the program's grid widget on the value grid, the cross-section and the
// overview as drawing areas painted through the drawing layer's canvas,
// the two splitters; every event forwarded to the controller inside the
// window's one guard.

#include <gtkmm.h>

#include <functional>
#include <optional>
#include <vector>

#include "app/gtk/action_binding.h"
#include "app/gtk/draw_guard.h"
#include "app/gtk/form_window.h"
#include "app/gtk/grid_view.h"
#include "app/gtk/window_registry.h"
#include "forms/core/segment_modeling_core.h"

namespace korv::forms {

class SegmentModelingWindow : public korv::gtk::FormWindow, private SegmentModelingView {
public:
    // core must have been shown (SegmentModelingCore::FormShow) and outlive
    // the window; the window attaches itself to it while it lives.
    SegmentModelingWindow(SegmentModelingCore& core, ui::Dialogs& dialogs);
    ~SegmentModelingWindow() override;

    SegmentModelingCore& core() { return core_; }
    korv::gtk::GridView& grid_view() { return grid_; }
    Gtk::DrawingArea& cross_section() { return chart1_; }
    Gtk::DrawingArea& overview() { return chart2_; }
    Gtk::Paned& left_right_splitter() { return splitter2_; }
    Gtk::Paned& grid_overview_splitter() { return splitter1_; }

    // Runs f as every event of the window runs: inside its guard.
    void Forward(const std::function<void()>& f) { view().Guarded(f); }

private:
    // ---- What the controller asks of its window ----
    void RepaintGrid() override;
    void RepaintChart1() override { chart1_.queue_draw(); }
    void RepaintChart2() override { chart2_.queue_draw(); }
    void SetChart1Capture(bool on) override;
    void SetChart1HandCursor(bool hand) override;
    void CloseForm() override;

    void PlaceWidgets();
    void ConnectEvents();
    bool OnKeyPress(GdkEventKey* e);
    bool OnChart1Button(GdkEventButton* e);
    bool OnChart1Motion(GdkEventMotion* e);

    SegmentModelingCore& core_;
    korv::gtk::GridView grid_;
    Gtk::DrawingArea chart1_;
    Gtk::DrawingArea chart2_;
    korv::gtk::DrawGuard chart1_guard_;
    korv::gtk::DrawGuard chart2_guard_;
    // Splitter2: cross-section | right panel; Splitter1: grid / overview.
    Gtk::Paned splitter2_{Gtk::ORIENTATION_HORIZONTAL};
    Gtk::Paned splitter1_{Gtk::ORIENTATION_VERTICAL};
    bool hand_cursor_ = false;
    std::vector<korv::gtk::ScopedConnection> connections_;
};

// Opens the window over parent on the segment col of the task's current
// line sheet, modally, until it closes: the edited segment when the user
// saved changes, for the caller to store; nothing otherwise. A failure
// while loading passes on and no window opens.
std::optional<model::struct_varSegment_LC> EditSegmentModelling(Gtk::Window* parent, const model::struct_Task& task,
                                                                int col, ui::Dialogs& dialogs,
                                                                ui::DesktopLauncher& launcher);

// The window for the snapshot tool and the window checks, opened on the
// first segment of the task's current line sheet (a cable trench of three
// lines when no task is given).
void RegisterSegmentModelingWindows(korv::gtk::WindowRegistry& registry);

}  // namespace korv::forms
