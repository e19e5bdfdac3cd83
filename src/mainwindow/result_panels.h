#pragma once
// The two panels of the main window's work area on GTK: the mutual-
// parameter panel on the right (header strip, export button, and a scroll
// box holding the Grid2 table, its legend and the segment's line diagram)
// and the segment geometry panel at the bottom (caption and options over
// the plan and the cross-section). The state lives in the GTK-free
// MutualPanel, GeometryPanel and WorkAreaLayout; the widgets forward their
// events to them inside the window's guard and show what they hold.

#include <gtkmm.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gtk/action_binding.h"
#include "app/gtk/draw_guard.h"
#include "app/gtk/grid_view.h"
#include "app/ui/action_guard.h"
#include "mainwindow/core/mutual_panel.h"
#include "mainwindow/core/work_area.h"

namespace korv::mainwindow {

// A drawing area that forwards its paint and button events.
class PlanArea : public Gtk::DrawingArea, public drawing::PlotHost {
public:
    std::function<void(drawing::Canvas&, int w, int h)> paint;
    std::function<void(GdkEventButton*)> button;
    // The window's guard, which the paint runs in.
    ui::ActionGuard* guard = nullptr;

    PlanArea();
    void Repaint() override { queue_draw(); }
    void SetHint(const std::string& hint) override;

protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
    bool on_button_press_event(GdkEventButton* e) override;

private:
    gtk::DrawGuard draw_guard_;
};

class MutualPanelView : public Gtk::Box {
public:
    MutualPanelView(MutualPanel& panel, WorkAreaLayout& layout, ui::ActionGuard& guard);
    ~MutualPanelView() override;

    MutualPanel& panel() { return panel_; }
    gtk::GridView& grid_view() { return grid_view_; }
    Gtk::Label& title_label() { return title_; }
    Gtk::Label& summary_label() { return summary_; }
    Gtk::Label& view_label() { return view_label_; }
    Gtk::RadioButton& matrix_button() { return matrix_; }
    Gtk::RadioButton& pairs_button() { return pairs_; }
    Gtk::Button& export_button() { return export_; }
    Gtk::Label& legend_label() { return legend_; }
    Gtk::Label& note_label() { return note_; }
    Gtk::Widget& legend_panel() { return legend_panel_; }
    Gtk::DrawingArea& diagram_area() { return diagram_; }
    Gtk::ScrolledWindow& report_scroll() { return scroll_; }

    // Shows the panel's state in every widget.
    void Render();
    // The header for the panel's width (LayoutMutualPanel).
    void LayoutHeader();
    // Grid2KeyUp: the current cell scrolled into view.
    void ScrollToCurrentCell();
    // Grid2ReportMouseWheel for a wheel event.
    bool Wheel(GdkEventScroll* e);

private:
    void Forward(const std::function<void()>& f) { guard_.Run(f); }
    void LayoutMutualArea();
    bool DrawDiagram(const Cairo::RefPtr<Cairo::Context>& cr);

    MutualPanel& panel_;
    WorkAreaLayout& layout_;
    ui::ActionGuard& guard_;
    std::optional<MutualHeaderLayout> shown_layout_;
    int laid_width_ = -1;
    sigc::connection layout_idle_;

    // Panel10; a layout rather than a fixed box, so that the places of its
    // children never keep the panel from getting narrower.
    Gtk::Layout header_;
    Gtk::Label title_;
    Gtk::Label summary_;
    Gtk::Label view_label_;
    Gtk::Box view_choice_{Gtk::ORIENTATION_HORIZONTAL, 8};  // rgMutualView
    Gtk::RadioButton matrix_;
    Gtk::RadioButton pairs_;
    Gtk::Box export_strip_{Gtk::ORIENTATION_HORIZONTAL};  // PanelGrid2Export
    Gtk::Button export_;
    Gtk::ScrolledWindow scroll_;  // Grid2ReportScroll
    Gtk::Box content_{Gtk::ORIENTATION_VERTICAL};
    gtk::GridView grid_view_;
    Gtk::Box legend_panel_{Gtk::ORIENTATION_VERTICAL};  // PanelMutualLegend
    Gtk::Label legend_;
    Gtk::Label note_;
    Gtk::DrawingArea diagram_;  // Grid2DiagramPaint
    gtk::DrawGuard diagram_guard_;
    std::vector<gtk::ScopedConnection> connections_;
    bool rendering_ = false;
};

class GeometryPanelView : public Gtk::Box {
public:
    explicit GeometryPanelView(ui::ActionGuard& guard);
    ~GeometryPanelView() override;

    GeometryPanel& panel() { return panel_; }
    Gtk::Label& caption_label() { return caption_; }
    Gtk::CheckButton& equal_check() { return equal_; }
    Gtk::CheckButton& grid_check() { return grid_; }
    Gtk::ComboBoxText& section_list() { return section_; }
    PlanArea& plan_area() { return plan_; }
    PlanArea& section_area() { return section_area_; }

    void Render();

private:
    void Forward(const std::function<void()>& f) { guard_.Run(f); }
    void OptionsChanged();

    ui::ActionGuard& guard_;
    PlanArea plan_;          // Chart2
    PlanArea section_area_;  // Chart1
    GeometryPanel panel_;
    Gtk::Box tools_{Gtk::ORIENTATION_HORIZONTAL, 8};  // PanelGeometryTools
    Gtk::Label caption_;
    Gtk::CheckButton equal_;
    Gtk::CheckButton grid_;
    Gtk::ComboBoxText section_;
    Gtk::Paned charts_{Gtk::ORIENTATION_HORIZONTAL};
    std::vector<gtk::ScopedConnection> connections_;
    bool rendering_ = false;
};

// Both panels and the work-area rules, as the main window holds them.
class ResultPanels {
public:
    ResultPanels(const model::struct_Task& task, MutualPanelServices services, ui::ActionGuard& guard);

    MutualPanel& mutual() { return mutual_; }
    MutualPanelView& mutual_view() { return mutual_view_; }
    GeometryPanelView& geometry_view() { return geometry_view_; }
    WorkAreaLayout& layout() { return layout_; }

    // The window is created: the view setting is read and the handlers
    // start to act.
    void Created(int pixels_per_inch);
    // WorkAreaResized: the splitter placed so that the panel gets its
    // fitted width; then the header.
    void FitWorkArea(Gtk::Paned& split, Gtk::Widget& panel);
    // The same once the allocation in progress is over.
    void QueueFit(Gtk::Paned& split, Gtk::Widget& panel);
    // The splitter moved (a move this class makes itself is no choice of
    // the user's).
    void SplitterMoved(Gtk::Paned& split);
    void BuildMutualPanel(int col);
    void UpdateSegmentPlan(const model::struct_Task& task, bool visible, int col, int row);
    void ApplyGeometryCaptions();
    void ApplyResultCaptions();

private:
    const ui::LanguageTexts& texts_;
    WorkAreaLayout layout_;
    MutualPanel mutual_;
    MutualPanelView mutual_view_;
    GeometryPanelView geometry_view_;
    bool placing_ = false;
    gtk::ScopedConnection fit_idle_;
};

}  // namespace korv::mainwindow
