// Speed of the task grid's layout work on a long sheet: 500 overhead
// segments of 12 rows, each row with two circuits and a shield wire whose
// node names change from segment to segment, shown at 150 %.
//   ObjectDetails/Fixed   the measuring with fixed text metrics (our own
//                         arithmetic alone)
//   ObjectDetails/Pango   the same with every text measured by pango, as on
//                         the screen (target: 50 ms)
//   GridHitTest           cell under the pointer across the scrolled grid
//   GridVisibleRange      the visible range and the cells of one
//                         1920 x 1080 view, as a paint asks for them
//   TaskGridView/Paint    one 1920 x 1080 view of the grid painted with the
//                         task grid's cells onto an image surface through
//                         the cairo canvas, as the screen paints it, at a
//                         different scroll position each time (target:
//                         10 ms)

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/ui/grid_painting.h"
#include "app/ui/grid_view_core.h"
#include "drawing/cairo_canvas.h"
#include "drawing/recording_canvas.h"
#include "mainwindow/core/grid_layout.h"
#include "mainwindow/core/object_details.h"
#include "mainwindow/core/task_grid_painter.h"
#include "mainwindow/main_window_fixtures.h"
#include "model/sheet_store.h"
#include "model/task_sheets.h"

namespace {

using namespace korv;

// The long line of the window tests: 500 segments of 12 rows at 150 % (row
// height 225, column width 450).
model::struct_Task LongSheet() { return mainwindow::test::LongTask(500, 12, 225, 450); }

void Measure(benchmark::State& state, const drawing::TextMetrics& metrics) {
    const model::struct_Task task = LongSheet();
    const mainwindow::TaskGridShape shape = mainwindow::ComputeTaskGridShape(task);
    const mainwindow::DetailTexts texts;
    for (auto _ : state) {
        std::vector<int> heights = shape.row_heights;
        auto layout = mainwindow::UpdateObjectDetails(task, shape.col_widths, heights, 225, 150, 96, texts, metrics);
        benchmark::DoNotOptimize(layout);
        benchmark::DoNotOptimize(heights);
    }
    state.SetItemsProcessed(state.iterations() * 500 * 12);
}

void BM_ObjectDetailsFixed(benchmark::State& state) {
    const drawing::FixedTextMetrics metrics;
    Measure(state, metrics);
}
BENCHMARK(BM_ObjectDetailsFixed)->Name("ObjectDetails/Fixed")->Unit(benchmark::kMillisecond);

void BM_ObjectDetailsPango(benchmark::State& state) {
    Measure(state, drawing::PangoTextMetrics::Shared());
}
BENCHMARK(BM_ObjectDetailsPango)->Name("ObjectDetails/Pango")->Unit(benchmark::kMillisecond);

ui::GridViewCore LongGrid() {
    const model::struct_Task task = LongSheet();
    ui::GridViewCore grid;
    mainwindow::ApplyTaskGridShape(grid, mainwindow::ComputeTaskGridShape(task));
    grid.SetViewSize(1920, 1080);
    return grid;
}

void BM_GridHitTest(benchmark::State& state) {
    ui::GridViewCore grid = LongGrid();
    grid.ScrollTo(grid.MaxScrollX() / 2, 0);
    int x = 0;
    for (auto _ : state) {
        x = (x + 37) % 1920;
        benchmark::DoNotOptimize(grid.HitTest(x, (x * 7) % 1080));
    }
}
BENCHMARK(BM_GridHitTest);

void BM_GridVisibleRange(benchmark::State& state) {
    ui::GridViewCore grid = LongGrid();
    int step = 0;
    for (auto _ : state) {
        step = (step + 4517) % grid.MaxScrollX();
        grid.ScrollTo(step, 0);
        int cells = 0;
        grid.ForEachVisibleCell([&](int, int, const ui::PixelRect&, ui::GridCellState) { ++cells; });
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_GridVisibleRange);

void BM_TaskGridViewPaint(benchmark::State& state) {
    model::struct_Task task = LongSheet();
    ui::GridViewCore grid = LongGrid();
    // The rows as the refresh lays them out: measured by pango.
    std::vector<int> heights = grid.row_heights();
    const mainwindow::ObjectDetailsLayout details = mainwindow::UpdateObjectDetails(
        task, grid.col_widths(), heights, 225, 150, 96, mainwindow::DetailTexts{}, drawing::PangoTextMetrics::Shared());
    for (int r = 0; r < static_cast<int>(heights.size()); ++r) grid.SetRowHeight(r, heights[static_cast<std::size_t>(r)]);
    grid.SetCurrent(2, 2);
    mainwindow::TaskGridPainter painter;
    const ui::GridColors colors;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1920, 1080);
    int step = 0;
    int cells = 0;
    for (auto _ : state) {
        step = (step + 4517) % grid.MaxScrollX();
        grid.ScrollTo(step, (step / 7) % (grid.MaxScrollY() + 1));
        mainwindow::TaskGridScene scene;
        scene.task = &task;
        scene.details = &details;
        scene.zoom_percent = 150;
        const ui::GridVisibleRange v = grid.VisibleRange();
        scene.visible = {v.first_col, v.last_col};
        cairo_t* cr = cairo_create(surface);
        {
            drawing::CairoCanvas canvas(cr);
            cells = 0;
            ui::PaintGridView(canvas, grid, colors,
                              [&](drawing::Canvas& c, int col, int row, const drawing::Rect& r, ui::GridCellState s) {
                                  ++cells;
                                  painter.Grid1DrawCell(c, scene, col, row, r, s);
                              });
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    state.counters["cells"] = cells;
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_TaskGridViewPaint)->Name("TaskGridView/Paint")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
