/*
 * Computes sizes and state for the work area around the grid and leaves applying them to the
 * caller. The width and header functions are plain arithmetic; WorkAreaLayout adds the remembered
 * width and a guard against nested layout. GeometryPanel maps the grid's cell to a task segment,
 * feeds the plan view and reports through its changed hook. Resizes, splitter moves and option
 * changes are ignored until SetCreated was called, while UpdateSegmentPlan works before it.
 */
#include "mainwindow/core/work_area.h"

#include <algorithm>
#include <cmath>

#include "app/ui/component.h"
#include "base/numbers.h"
#include "model/current_sheet.h"
#include "model/result_tables.h"

namespace korv::mainwindow {

MutualHeaderLayout ComputeMutualHeaderLayout(int w) {
    MutualHeaderLayout l;
    // A panel of 200 gives 184; from 306 on the button stays at 290, and a tiny panel still gets 1
    // pixel.
    l.export_button_width = std::min(std::max(w - 16, 1), 290);
    if (w >= kMutualWideLayoutWidth) {
        // The view choice to the right of the two titles.
        const int text = std::max(w - 284, 1);
        l.header_height = 70;
        l.title = {8, 4, text, 23};
        l.summary = {8, 27, text, 23};
        l.view_label = {w - 266, 3, 260, 16};
        l.view_choice = {w - 266, 19, 260, 40};
    } else {
        const int full = std::max(w - 16, 1);
        l.header_height = 99;
        l.title = {8, 4, full, 23};
        l.summary = {8, 27, full, 23};
        l.view_label = {8, 52, full, 16};
        l.view_choice = {8, 68, full, 28};
    }
    return l;
}

int FitMutualPanelWidth(int work_area_width, int remembered_width) {
    // The remembered width is applied last and so wins over the minimum: 1000 and 700 give 500,
    // 400 and 700 give 300, 1000 and 250 give 250.
    return std::min(std::max(work_area_width / 2, kMutualPanelMinWidth), remembered_width);
}

std::optional<int> WorkAreaLayout::WorkAreaResized(int work_area_width, int panel_width, bool panel_visible) const {
    if (!created_ || !panel_visible) return std::nullopt;
    const int w = FitMutualPanelWidth(work_area_width, remembered_);
    if (w == panel_width) return std::nullopt;
    return w;
}

void WorkAreaLayout::MutualSplitterMoved(int panel_width) {
    if (!created_) return;
    remembered_ = panel_width;
}

bool WorkAreaLayout::LayoutMutualPanel(int client_width, const std::function<void(const MutualHeaderLayout&)>& apply) {
    if (!created_ || laying_out_) return false;
    ui::ScopedFlag busy(laying_out_);
    apply(ComputeMutualHeaderLayout(client_width));
    return true;
}

// ---- Segment plan ----------------------------------------------------------------------------

SegmentPlanCell MapSegmentPlanCell(const model::struct_Task& task, bool panel_visible, int col, int row) {
    if (!panel_visible || col <= 1) return {};
    if (task.General.fCalc) {
        // The total column stands for the first segment.
        const int result_col = col == 2 ? 3 : col;
        // The result names the task column it was calculated from; without a result, or with a
        // column below 2, no segment is found.
        const model::struct_SegmentResult r = model::FindSegmentResult(task.varResults, result_col);
        if (r.idCurrent < 0 || r.Task_Col < 2) return {};
        col = r.Task_Col;
        for (const model::struct_CircuitResult& c : r.circuits) {
            if (c.Calc_Row == row) {
                // The row is translated only when its circuit names a task row above 1; otherwise
                // the given row is kept.
                if (c.Task_Row > 1) row = c.Task_Row;
                break;
            }
        }
    }
    const model::struct_varSegment_LC s = model::GetCurrentLCSegment(task, col);
    // Tested after the mapping, so that it covers task columns and result columns alike.
    if (s.idCurrent < 0) return {};
    return {true, col, row};
}

std::string SegmentPlanCaption(const model::struct_varSegment_LC& segment) {
    return segment.General.name + "  " + base::FormatGeneral(segment.General.length) + " km";
}

int SectionItemOfMarker(double fraction) {
    // NaN would pass through the clamp below, and casting it to int is undefined.
    if (!std::isfinite(fraction)) return 0;
    // The default rounding mode rounds halves to even: 0.625 × 4 = 2.5 → 2.
    const double item = std::nearbyint(fraction * 4);
    return static_cast<int>(std::clamp(item, 0.0, 4.0));
}

const char* SectionItemText(int item) {
    static constexpr const char* kItems[kSectionItemCount] = {"0%", "25%", "50%", "75%", "100%"};
    return kItems[std::clamp(item, 0, kSectionItemCount - 1)];
}

GeometryPanel::GeometryPanel(drawing::PlotHost* plan_box, drawing::PlotHost* section_box)
    : view_(plan_box, section_box) {
    // The view calls back through this pointer, so the panel must not be copied or moved while the
    // hook is set.
    view_.OnMarkerChange = [this](drawing::TSegmentPlanView&) { PlanMarkerMoved(); };
}

void GeometryPanel::Clear() {
    view_.ClearData();
    caption_.clear();
}

void GeometryPanel::Notify() {
    if (changed) changed();
}

void GeometryPanel::UpdateSegmentPlan(const model::struct_Task& task, bool panel_visible, int col, int row) {
    const SegmentPlanCell cell = MapSegmentPlanCell(task, panel_visible, col, row);
    if (!cell.found) {
        Clear();
    } else {
        // From here on the mapped column and row count; in the result view the arguments are
        // result positions.
        const model::struct_varSegment_LC s = model::GetCurrentLCSegment(task, cell.col);
        caption_ = SegmentPlanCaption(s);
        view_.SetData(s, cell.row);
    }
    Notify();
}

void GeometryPanel::GeometryOptionsChanged(bool equal_scale, bool show_grid, int section_item) {
    // updating_ holds while PlanMarkerMoved notifies the widgets. Without the test the list's
    // change would send the rounded item back: a marker at 0.6 shows item 2, which would pull it
    // to 0.5.
    if (!created_ || updating_) return;
    equal_scale_ = equal_scale;
    show_grid_ = show_grid;
    section_item_ = std::clamp(section_item, 0, kSectionItemCount - 1);
    view_.SetMarker(show_grid_, equal_scale_, section_item_ * 0.25);
}

void GeometryPanel::PlanMarkerMoved() {
    ui::ScopedFlag busy(updating_);
    section_item_ = SectionItemOfMarker(view_.MarkerFraction());
    // Shown while updating, so that the list's change does not come back.
    Notify();
}

void GeometryPanel::ApplyGeometryCaptions(const ui::LanguageTexts& texts) {
    equal_caption_ = texts.Lookup("TEXT", "plot.equal", "Equal X/Y scale");
    grid_caption_ = texts.Lookup("MAIN", "fsegmentmodeling_gridcheck_caption", "Grid");
    view_.Refresh();
    Notify();
}

}  // namespace korv::mainwindow
