#pragma once
// The size rules of the task grid and the zoom arithmetic of the status
// bar. The grid always has two fixed rows and columns and at least one data
// cell; the floors of the sizes apply to the grid only and are never
// written back into the sheet.

#include <cstdint>
#include <vector>

#include "app/ui/grid_view_core.h"
#include "model/task_records.h"

namespace korv::mainwindow {

inline constexpr int kZoomMin = 50;
inline constexpr int kZoomMax = 150;
inline constexpr int kZoomStep = 10;  // the Tag of the − and + buttons

struct TaskGridShape {
    int col_count = 3;
    int row_count = 3;
    std::vector<int> col_widths;   // pixels; 0 hides a column
    std::vector<int> row_heights;  // pixels
};

// Column and row counts, widths and heights of the task grid for the task's
// current sheet (the refresh's steps 4 and 5).
TaskGridShape ComputeTaskGridShape(const model::struct_Task& task);
// Puts the shape on the grid: fixed lines 2 and 2.
void ApplyTaskGridShape(ui::GridViewCore& grid, const TaskGridShape& shape);

// The zoom shown for a stored column width: width / 4 on transformer and
// reactor sheets, width / 3 otherwise, rounded half to even, kept in 50..150.
int ZoomFromColumnWidth(std::int32_t kind, std::int32_t col_width);

// The sheet sizes a zoom stores (quotients truncated).
struct SheetZoomSizes {
    std::int32_t row_height = 0;
    std::int32_t col_width = 0;
    bool operator==(const SheetZoomSizes&) const = default;
};
SheetZoomSizes SheetSizesForZoom(std::int32_t kind, int zoom_percent);

// The track bar's position after a step button: clamped to 50..150.
int SteppedZoom(int position, int step);

// The bounds of the centred title of the quick-access bar (LayoutToolbar).
struct ToolbarChild {
    int left = 0;
    int width = 0;
    bool right_aligned = false;
    bool is_title = false;
};
ui::PixelRect LayoutToolbarTitle(const std::vector<ToolbarChild>& children, int client_width);

}  // namespace korv::mainwindow
