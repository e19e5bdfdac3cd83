/*
 * Works out the size of the task grid and the zoom values, and puts the result on the grid.
 * ComputeTaskGridShape derives counts and pixel sizes from the sheet, or from the results once a
 * line task is calculated, and ApplyTaskGridShape then transfers that shape. The zoom functions
 * convert between a percentage and the stored sheet sizes. Apart from ApplyTaskGridShape, the
 * functions only compute values.
 */
#include "mainwindow/core/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "model/current_sheet.h"
#include "model/sheet_editing.h"
#include "model/sheet_store.h"

namespace korv::mainwindow {
namespace {

bool IsEquipmentKind(std::int32_t kind) { return kind == model::kTabTAT || kind == model::kTabReac; }

// Largest segment column and largest row number of the current sheet, as
// the sheet's own counts give them, without touching the sheet.
void SheetExtent(const model::struct_Task& task, std::int32_t& last_col, std::int32_t& last_row) {
    // These starting values stay when there is no sheet; transformer and reactor sheets keep
    // last_col at -1 because they have no segments.
    last_col = -1;
    last_row = 0;
    if (const auto* s = model::CurrentLineSheet(task)) {
        last_col = model::GetMaxSegmentCol(*s);
        last_row = model::MaxSheetRow(*s);
    } else if (task.General.Tab_El == model::kTabTAT) {
        if (const auto* t = model::CurrentTATSheet(task)) last_row = model::MaxSheetRow(*t);
    } else if (task.General.Tab_El == model::kTabReac) {
        if (const auto* r = model::CurrentReacSheet(task)) last_row = model::MaxSheetRow(*r);
    }
}

}  // namespace

TaskGridShape ComputeTaskGridShape(const model::struct_Task& task) {
    TaskGridShape shape;
    const std::int32_t kind = task.General.Tab_El;
    const bool equipment = IsEquipmentKind(kind);
    const bool calculated_line = task.General.fCalc && !equipment;
    std::int32_t last_col = -1, last_row = 0;
    SheetExtent(task, last_col, last_row);
    if (equipment) {
        shape.col_count = 5;
    } else if (calculated_line) {
        std::int32_t n = 0;
        for (const auto& s : task.varResults.Results) n = std::max(n, s.Calc_Col);
        // n is the highest column index, so the count is one more: results up to column 4 need 5
        // columns. With n at 0 or 1 the floor of 3 keeps one data column beside the two fixed
        // ones.
        shape.col_count = n > 1 ? n + 1 : 3;
    } else {
        const std::int32_t cols = last_col + 10;
        // Leaves spare columns to the right for input: a last segment in column 6 gives 16, and a
        // missing sheet gives -1 + 10 = 9.
        shape.col_count = cols > 2 ? cols : 3;
    }
    if (calculated_line) {
        std::int32_t n = 0;
        for (const auto& s : task.varResults.Results)
            for (const auto& c : s.circuits) n = std::max(n, c.Calc_Row);
        shape.row_count = n > 1 ? n + 1 : 3;
    } else {
        const std::int32_t rows = last_row + 10;
        shape.row_count = rows > 2 ? rows : 3;
    }

    const std::int32_t stored_width = model::GetCurrentSheetColWidth(task);
    const std::int32_t stored_height = model::GetCurrentSheetRowHeight(task);
    const int data_width = stored_width > 139 ? stored_width : 140;
    int data_height = stored_height > 89 ? stored_height : 90;
    // Raises the general floor of 90 for transformer and reactor rows: a stored height of 100
    // becomes 185, while 200 stays.
    if (equipment) data_height = std::max(data_height, 185);
    shape.col_widths.assign(static_cast<std::size_t>(shape.col_count), data_width);
    shape.col_widths[0] = 42;
    // Width 0 hides the second fixed column on transformer and reactor sheets. The column still
    // counts, so the data column keeps index 2.
    shape.col_widths[1] = equipment ? 0 : 64;
    shape.row_heights.assign(static_cast<std::size_t>(shape.row_count), data_height);
    shape.row_heights[0] = 22;
    shape.row_heights[1] = 44;
    return shape;
}

void ApplyTaskGridShape(ui::GridViewCore& grid, const TaskGridShape& shape) {
    // The fixed lines are lifted before the size changes and set again last, when the new size
    // with its minimum of 3 by 3 is in place.
    grid.SetFixed(0, 0);
    grid.SetSize(shape.col_count, shape.row_count);
    for (int c = 0; c < shape.col_count; ++c) grid.SetColWidth(c, shape.col_widths[static_cast<std::size_t>(c)]);
    for (int r = 0; r < shape.row_count; ++r) grid.SetRowHeight(r, shape.row_heights[static_cast<std::size_t>(r)]);
    grid.SetFixed(2, 2);
}

int ZoomFromColumnWidth(std::int32_t kind, std::int32_t col_width) {
    // The divisors match SheetSizesForZoom, where 100 percent stores a width of 400 or 300. On a
    // transformer sheet 402 / 4 = 100.5 rounds to 100, and 406 / 4 = 101.5 rounds to 102.
    const double z = static_cast<double>(col_width) / (IsEquipmentKind(kind) ? 4.0 : 3.0);
    // nearbyint rounds half to even in the default rounding mode.
    const double r = std::nearbyint(z);
    if (!(r >= kZoomMin)) return kZoomMin;
    if (r > kZoomMax) return kZoomMax;
    return static_cast<int>(r);
}

// The row height comes first, then the column width. Zoom 55 on a line sheet gives a height of
// 8250 / 100 = 82 and a width of 165. Multiplying before dividing matters, since 55 / 100 alone
// would be 0.
SheetZoomSizes SheetSizesForZoom(std::int32_t kind, int zoom_percent) {
    if (IsEquipmentKind(kind)) return {zoom_percent * 300 / 100, zoom_percent * 400 / 100};
    return {zoom_percent * 150 / 100, zoom_percent * 300 / 100};
}

int SteppedZoom(int position, int step) { return std::clamp(position + step, kZoomMin, kZoomMax); }

// Centres the title by keeping the same margin a on both sides: the right edge of the furthest
// left-aligned child plus 4, but at least 64. A child at 100 with width 60 gives 164, and a client
// width of 800 leaves 800 - 328 = 472 for the title. In a bar narrower than both margins the width
// becomes 0, not negative.
ui::PixelRect LayoutToolbarTitle(const std::vector<ToolbarChild>& children, int client_width) {
    int a = 0;
    for (const auto& c : children)
        if (!c.is_title && !c.right_aligned) a = std::max(a, c.left + c.width + 4);
    a = std::max(a, 64);
    return {a, 4, std::max(client_width - 2 * a, 0), 20};
}

}  // namespace korv::mainwindow
