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

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/ui/grid_view_core.h"
#include "drawing/cairo_canvas.h"
#include "drawing/recording_canvas.h"
#include "mainwindow/core/grid_layout.h"
#include "mainwindow/core/object_details.h"
#include "model/sheet_store.h"
#include "model/task_sheets.h"

namespace {

using namespace korv;

model::struct_CN Item(const std::string& bus1, const std::string& bus2, bool shield) {
    model::struct_CN c{};
    c.Yes = true;
    c.mode = shield ? 1 : 0;
    c.Bus1 = bus1;
    c.Bus2 = bus2;
    c.Wire.Title = shield ? "ГТК20-0/50-11,0" : "АС 240/32";
    c.Nbaundle = shield ? 1 : 2;
    c.Lbaundle = 400;
    c.Insulator.Title = shield ? "" : "ПС70Е";
    c.CountInsulators = 14;
    return c;
}

model::struct_Task LongSheet() {
    model::struct_Task task;
    model::InitializeTask(task, "", "Лист");
    auto& sheet = task.Line_Models[0];
    sheet.RowHight = 225;
    sheet.ColWidth = 450;
    for (int s = 0; s < 500; ++s) {
        model::struct_varSegment_LC seg{};
        seg.General.Col = 2 + s;
        seg.General.name = "Уч" + std::to_string(s + 1);
        seg.General.length = 1.5;
        const std::string a = "ПС " + std::to_string(s);
        const std::string b = "ПС " + std::to_string(s + 1);
        for (int r = 0; r < 12; ++r) {
            model::struct_varLC row{};
            row.Row = 2 + r;
            row.General.Rg = 100;
            row.General.Dg = 931;
            row.General.PoTXbegin = 0;
            row.General.PoTXend = s % 3 == 0 ? 12.5 : 0;
            row.Line.General.Tower = "П110-2";
            row.Line.Circuits = {Item(a + "-1", b + "-1", false), Item(a + "-2", b + "-2", false)};
            row.Line.Neutrales = {Item("", "", true)};
            seg.Lines.push_back(row);
        }
        sheet.Segments.push_back(seg);
    }
    return task;
}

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

}  // namespace

BENCHMARK_MAIN();
