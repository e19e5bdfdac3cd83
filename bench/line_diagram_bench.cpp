// Speed of the line diagram of results: the line layout of a 500-section
// diagram at zoom 100 (text measured with pango, as on the screen), one
// paint of the part of it a window shows, and the pictures of every
// section as the workbook's diagram sheet renders them, alone and with the
// sheet around them. The sections are those of the tests' long-line
// fixture: two circuits continuing from span to span, one coupling each.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include "settings/languages.h"
#include "drawing/bitmap.h"
#include "export/diagram_drawing.h"
#include "export/diagram_fixtures.h"
#include "export/diagram_sheets.h"
#include "export/result_diagram.h"

namespace {

using namespace korv;
using namespace korv::exportx;

void EnglishTexts() {
    static const bool done = [] {
        app::SetInterfaceLanguage(".", "English.ini");
        return true;
    }();
    (void)done;
}

TExportLineDiagram ResultDiagram(int sections) {
    EnglishTexts();
    const model::struct_varSegmentResult results = diagramfix::LongLineResults(sections);
    TExportLineDiagram d(true);
    for (const auto& r : results.Results) FillLineDiagramFromResults(d, r, results);
    return d;
}

void BM_LineLayout500(benchmark::State& state) {
    TExportLineDiagram d = ResultDiagram(500);
    drawing::Bitmap probe(1, 1);
    for (auto _ : state) {
        LayoutDiagram(d, probe.canvas(), 96, 100, true);
        benchmark::DoNotOptimize(d.DiagramWidth);
    }
    state.counters["sections"] = 500;
    state.counters["width_px"] = d.DiagramWidth;
}
BENCHMARK(BM_LineLayout500)->Unit(benchmark::kMillisecond);

// What a window of 1600 × 900 scrolled to the middle of the diagram shows.
void BM_PaintVisiblePart(benchmark::State& state) {
    TExportLineDiagram d = ResultDiagram(500);
    drawing::Bitmap view(1600, 900);
    LayoutDiagram(d, view.canvas(), 96, 100, true);
    const int left = d.DiagramWidth / 2;
    for (auto _ : state) {
        // The paint box holds the whole diagram; the clip is what shows.
        DrawDiagram(d, view.canvas(), drawing::Rect{left, 0, left + 1600, 900}, "none");
        cairo_surface_flush(view.Surface());
    }
}
BENCHMARK(BM_PaintVisiblePart)->Unit(benchmark::kMillisecond);

void BM_RenderEverySection(benchmark::State& state) {
    TExportLineDiagram d = ResultDiagram(500);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (std::int32_t i = 0; i < 500; ++i)
            bytes += static_cast<std::int64_t>(RenderDiagramPng(d, i, true, "none").Png.size());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderEverySection)->Unit(benchmark::kSecond)->Iterations(1);

// The sheet's time is also given as a multiple of one layout of the same
// diagram measured in the same run (the best of several), which machine
// load changes less than either time.
void BM_DiagramSheet500(benchmark::State& state) {
    TExportLineDiagram d = ResultDiagram(500);
    double layout_s = 1e9;
    {
        TExportLineDiagram probe_diagram = ResultDiagram(500);
        drawing::Bitmap probe(1, 1);
        for (int k = 0; k < 10; ++k) {
            const auto t0 = std::chrono::steady_clock::now();
            LayoutDiagram(probe_diagram, probe.canvas(), 96, 100, true);
            const auto t1 = std::chrono::steady_clock::now();
            layout_s = std::min(layout_s, std::chrono::duration<double>(t1 - t0).count());
        }
    }
    double sheet_s = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto sheet = BuildDiagramSheet(d, "Result Graphics", true, true, 0, SheetTitle{"/tmp/long line.pdj", 46022});
        sheet_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        bytes = 0;
        for (const auto& image : sheet->Images) bytes += static_cast<std::int64_t>(image.Data.size());
        benchmark::DoNotOptimize(sheet->Images.size());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
    state.counters["layout_ms"] = layout_s * 1e3;
    state.counters["ratio_to_layout"] = sheet_s / layout_s;
    state.counters["workers"] = std::min<double>(kDiagramPictureWorkers, std::thread::hardware_concurrency());
}
BENCHMARK(BM_DiagramSheet500)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
