#pragma once
// The work area beside and below the task grid, without its widgets: the
// width of the mutual-parameter panel on the right (fitted to the work
// area, never wider than the user last dragged it), the header layout of
// that panel for wide and narrow panels, and the segment geometry panel at
// the bottom, which draws the plan and cross-section of the segment under
// the grid's current cell.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/ui/language_texts.h"
#include "drawing/segment_plan_view.h"
#include "model/task_records.h"

namespace korv::mainwindow {

// ---- The mutual panel's width and header -------------------------------------------

inline constexpr int kMutualPanelMinWidth = 300;
inline constexpr int kMutualPanelInitialWidth = 700;
// From this client width on the view choice stands beside the titles.
inline constexpr int kMutualWideLayoutWidth = 550;

struct ControlBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ControlBounds&) const = default;
};

// Bounds of the header controls for a panel of that client width.
struct MutualHeaderLayout {
    int header_height = 0;        // the strip with the titles and the view choice
    int export_button_width = 0;  // "Export XLSX and open"
    ControlBounds title;
    ControlBounds summary;
    ControlBounds view_label;
    ControlBounds view_choice;
    bool operator==(const MutualHeaderLayout&) const = default;
};
MutualHeaderLayout ComputeMutualHeaderLayout(int client_width);

// Half the work area, at least the panel's minimum, at most the width the
// user last chose.
int FitMutualPanelWidth(int work_area_width, int remembered_width);

class WorkAreaLayout {
public:
    void SetCreated() { created_ = true; }
    int remembered_width() const { return remembered_; }
    // The panel's new width when it must change (nothing when the window is
    // not created, the panel is hidden or the width is right already).
    std::optional<int> WorkAreaResized(int work_area_width, int panel_width, bool panel_visible) const;
    // The user dragged the splitter: the panel's width is the one to keep.
    void MutualSplitterMoved(int panel_width);
    // Computes the header for that width and hands it to apply; a call from
    // inside apply (a resize the layout itself causes) does nothing.
    bool LayoutMutualPanel(int client_width, const std::function<void(const MutualHeaderLayout&)>& apply);

private:
    bool created_ = false;
    bool laying_out_ = false;
    int remembered_ = kMutualPanelInitialWidth;
};

// ---- The segment plan -----------------------------------------------------------------

// The task-grid cell whose segment the plan shows. In the result view the
// grid's cell is a result cell and is mapped back to its task column and
// row; the total column stands for the first segment.
struct SegmentPlanCell {
    bool found = false;
    int col = -1;
    int row = -1;
    bool operator==(const SegmentPlanCell&) const = default;
};
SegmentPlanCell MapSegmentPlanCell(const model::struct_Task& task, bool panel_visible, int col, int row);

// The segment's name, two blanks, its length and " km".
std::string SegmentPlanCaption(const model::struct_varSegment_LC& segment);

// The item of the section list ("0%" .. "100%") that shows a marker
// fraction: round(fraction × 4) half to even, within 0..4.
int SectionItemOfMarker(double fraction);
inline constexpr int kSectionItemCount = 5;
const char* SectionItemText(int item);

// The geometry panel's state: the caption over the pictures, the three
// options and the plan view that draws into the two paint boxes.
class GeometryPanel {
public:
    // Either host may be missing (a test without widgets).
    GeometryPanel(drawing::PlotHost* plan_box, drawing::PlotHost* section_box);

    drawing::TSegmentPlanView& view() { return view_; }
    const drawing::TSegmentPlanView& view() const { return view_; }

    void SetCreated() { created_ = true; }
    // Feeds the plan with the segment of the cell, or clears it.
    void UpdateSegmentPlan(const model::struct_Task& task, bool panel_visible, int col, int row);
    // The widgets' options changed (ignored while the panel writes them).
    void GeometryOptionsChanged(bool equal_scale, bool show_grid, int section_item);
    void ApplyGeometryCaptions(const ui::LanguageTexts& texts);

    const std::string& caption() const { return caption_; }
    const std::string& equal_caption() const { return equal_caption_; }
    const std::string& grid_caption() const { return grid_caption_; }
    bool equal_scale() const { return equal_scale_; }
    bool show_grid() const { return show_grid_; }
    int section_item() const { return section_item_; }
    bool updating() const { return updating_; }

    // The state changed; the widgets show it (the section list's change
    // event is then ignored).
    std::function<void()> changed;

private:
    void PlanMarkerMoved();
    void Clear();
    void Notify();

    drawing::TSegmentPlanView view_;
    bool created_ = false;
    bool updating_ = false;
    std::string caption_;
    std::string equal_caption_ = "Равный масштаб X/Y";
    std::string grid_caption_ = "Сетка";
    bool equal_scale_ = false;
    bool show_grid_ = true;
    int section_item_ = 2;
};

}  // namespace korv::mainwindow
