// Speed of the main window's task commands without the GTK shell (the
// window's own refresh runs, with fixed text metrics; drawing is not
// measured here).
//   OpenTask/Load          reading the large task file alone
//   OpenTask/IntoWindow    the Open command's work: read into a fresh
//                          record, swap, refresh (target: 1.5 s)
//   EditCopy/SheetAdd      a structure command on that task: the whole
//                          task copied, changed and swapped
//   Calculate              Calculate on a line of 100 to 500 segments,
//                          refresh included (target for 500 with drawing:
//                          0.5 s)
//   Calculate/Engine       the engine's share of it (CalcLineTask alone)
//   CalculateAndShow       Calculate on 500 segments, then one 1920 x 1080
//                          view of the grid painted as the window paints it
//                          (the task grid painter with its result cells
//                          placed from the window's core; target 0.5 s)
//   ResultCells/Screen     every result cell of one 1920 x 1080 view of the
//                          calculated 500 segments laid out and drawn with
//                          cairo and pango into an image
// The large task: one overhead sheet of 950 segments x 4 rows, each row a
// double-circuit tower with an earthed shield wire, about 35 MB of JSON.
// The calculated lines chain their segments node to node (A-B, B-C, ...),
// so the equivalent of the whole line has a node at every segment end.
// Run by hand: build/release/bench/main_window_commands_bench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "settings/languages.h"
#include "settings/settings.h"
#include "app/ui/language_texts.h"
#include "base/files.h"
#include "calc/task_calc.h"
#include "drawing/cairo_canvas.h"
#include "drawing/recording_canvas.h"
#include "mainwindow/core/main_window_core.h"
#include "mainwindow/core/result_cells.h"
#include "mainwindow/core/task_grid_painter.h"
#include "model/task_sheets.h"
#include "project/task_files.h"
#include "support/line_task_fixture.h"

namespace {

using namespace korv;

class NoTexts : public ui::LanguageTexts {
public:
    std::string FileText(const std::string&, const std::string&) const override { return ""; }
    std::string Lookup(const std::string&, const std::string&, const std::string& def) const override { return def; }
};

using test::TowerLineTask;

// The big task file, written once per run.
const std::string& BigTaskFile() {
    static const std::string path = [] {
        const std::string p = std::filesystem::temp_directory_path() / "korv_commands_bench.pdj";
        project::SaveTaskFile(p, TowerLineTask(950, 4));
        std::fprintf(stderr, "task file: %s, %.1f MB\n", p.c_str(),
                     static_cast<double>(std::filesystem::file_size(p)) / 1e6);
        return p;
    }();
    return path;
}

// A window core on its own task, as the program holds it.
struct Window {
    model::struct_Task task;
    app::struct_varConfig config;
    ui::ScriptedDialogs dialogs;  // nothing is asked on these roads
    ui::RecordingLauncher launcher;
    NoTexts texts;
    drawing::FixedTextMetrics metrics;
    mainwindow::MainWindowServices services;
    mainwindow::MainWindowCore core{task, config, dialogs, launcher, texts, metrics, services};
    Window() {
        core.FormCreate();
        core.grid().SetViewSize(1920, 1080);
    }
};

void SetUpEngine() {
    app::SetFrequency(app::Config(), 50);
    app::Config().Method = 0;
}

void BM_Load(benchmark::State& state) {
    const std::string& path = BigTaskFile();
    for (auto _ : state) {
        model::struct_Task task;
        project::LoadTaskFile(path, task);
        benchmark::DoNotOptimize(task);
    }
}
BENCHMARK(BM_Load)->Name("OpenTask/Load")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenIntoWindow(benchmark::State& state) {
    const std::string& path = BigTaskFile();
    Window w;
    for (auto _ : state) w.core.OpenTaskIntoWindow(path);
    if (w.task.Line_Models[0].Segments.size() != 950) state.SkipWithError("the task was not opened");
}
BENCHMARK(BM_OpenIntoWindow)->Name("OpenTask/IntoWindow")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SheetAdd(benchmark::State& state) {
    Window w;
    w.core.OpenTaskIntoWindow(BigTaskFile());
    for (auto _ : state) {
        w.core.action("aSheetAdd").Execute();
        state.PauseTiming();
        // Back to the big sheet, so every round copies the same task.
        w.task.Line_Models.pop_back();
        w.task.General.Tab_SheetVL = 0;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SheetAdd)->Name("EditCopy/SheetAdd")->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Calculate(benchmark::State& state) {
    SetUpEngine();
    Window w;
    w.task = TowerLineTask(static_cast<int>(state.range(0)), 1);
    w.core.RefreshMainWindow();
    for (auto _ : state) {
        w.core.CalculateTask();
        state.PauseTiming();
        if (!w.task.General.fCalc) state.SkipWithError("not calculated");
        w.core.ReturnToInput();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Calculate)->Name("Calculate")->ArgName("segments")->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CalculateEngine(benchmark::State& state) {
    SetUpEngine();
    const model::struct_Task source = TowerLineTask(static_cast<int>(state.range(0)), 1);
    for (auto _ : state) {
        state.PauseTiming();
        model::struct_Task task = source;
        task.General.fCalc = true;
        state.ResumeTiming();
        calc::CalcLineTask(task);
        benchmark::DoNotOptimize(task);
    }
}
BENCHMARK(BM_CalculateEngine)->Name("Calculate/Engine")->ArgName("segments")->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CalculateAndShow(benchmark::State& state) {
    SetUpEngine();
    Window w;
    w.task = TowerLineTask(500, 1);
    w.core.RefreshMainWindow();
    mainwindow::TaskGridPainter painter;
    const mainwindow::ResultCellTexts texts;
    painter.draw_result_cell = [&](drawing::Canvas& c, int col, int row, const drawing::Rect& r, bool selected) {
        mainwindow::DrawResultCell(c, w.task, mainwindow::ResultCellPlaceOf(w.core, col, row, r, selected), texts);
    };
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1920, 1080);
    cairo_t* cr = cairo_create(surface);
    int cells = 0;
    for (auto _ : state) {
        w.core.CalculateTask();
        if (!w.task.General.fCalc) state.SkipWithError("not calculated");
        drawing::CairoCanvas canvas(cr);
        const mainwindow::TaskGridScene scene = mainwindow::TaskGridSceneOf(w.core);
        w.core.grid().ForEachVisibleCell([&](int col, int row, const ui::PixelRect& r, ui::GridCellState s) {
            painter.Grid1DrawCell(canvas, scene, col, row, {r.x, r.y, r.right(), r.bottom()}, s);
            ++cells;
        });
        state.PauseTiming();
        w.core.ReturnToInput();
        state.ResumeTiming();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    state.counters["cells"] = benchmark::Counter(cells, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CalculateAndShow)->Name("CalculateAndShow")->ArgName("segments")->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ResultCells(benchmark::State& state) {
    SetUpEngine();
    Window w;
    w.task = TowerLineTask(500, 1);
    w.core.CalculateTask();
    const mainwindow::ResultCellTexts texts;
    ui::GridViewCore& grid = w.core.grid();
    grid.ScrollTo(grid.MaxScrollX() / 2, 0);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1920, 1080);
    cairo_t* cr = cairo_create(surface);
    int cells = 0;
    for (auto _ : state) {
        drawing::CairoCanvas canvas(cr);
        grid.ForEachVisibleCell([&](int col, int row, const ui::PixelRect& r, ui::GridCellState) {
            if (col < 2 || row < 1) return;
            mainwindow::ResultCellPlace p;
            p.col = col;
            p.row = row;
            p.left = r.x;
            p.top = r.y;
            p.right = r.right();
            p.bottom = r.bottom();
            p.col_count = grid.col_count();
            p.left_col = col;
            p.visible_col_count = 8;
            mainwindow::DrawResultCell(canvas, w.task, p, texts);
            ++cells;
        });
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    state.counters["cells"] = benchmark::Counter(cells, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ResultCells)->Name("ResultCells/Screen")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
