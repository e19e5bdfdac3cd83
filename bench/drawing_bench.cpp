// Speed of the drawings onto an image surface, per call: the tower picture
// of a double-circuit row (points built from the row, then drawn with
// antialiasing as the view's back buffer is) and one transformer symbol.
// The rows are those of the drawing tests (tests/drawing).

#include <benchmark/benchmark.h>

#include <vector>

#include "app/languages.h"
#include "drawing/bitmap.h"
#include "drawing/drawing_fixtures.h"
#include "drawing/equipment_symbols.h"
#include "drawing/overhead_drawing.h"

namespace {

using namespace korv;
using namespace korv::drawing;

void EnglishTexts() {
    static const bool done = [] {
        app::SetInterfaceLanguage(".", "English.ini");
        return true;
    }();
    (void)done;
}

void BM_TowerPicture(benchmark::State& state) {
    EnglishTexts();
    const model::struct_varLC row = test::DoubleCircuitRow();
    Bitmap buffer;
    std::vector<TOverheadPoint> points;
    std::vector<TSpanTrace> traces;
    std::vector<Point> screen;
    for (auto _ : state) {
        BuildOverheadGeometry(row, points, traces);
        PrepareBackBuffer(buffer, 480, 360);
        DrawTowerPicture(buffer.canvas(), 480, 360, points, ogCoordinates, true, false, -1, 2, screen);
        cairo_surface_flush(buffer.Surface());
        benchmark::DoNotOptimize(screen.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TowerPicture)->Unit(benchmark::kMicrosecond);

void BM_TatSymbol(benchmark::State& state) {
    EnglishTexts();
    const model::struct_varTAT row = test::TatRowOfCode(11);  // three windings, Yg / Y / D
    Bitmap image(240, 208);
    for (auto _ : state) {
        image.canvas().brush = {clWhite, BrushStyle::Solid};
        image.canvas().FillRect({0, 0, 240, 208});
        DrawTatSymbol(image.canvas(), {0, 0, 240, 208}, row, "HV", "MV", "LV");
        cairo_surface_flush(image.Surface());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TatSymbol)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
