// Speed of the drawings onto an image surface, per call: the tower picture
// of a double-circuit row (points built from the row, then drawn with
// antialiasing as the view's back buffer is) and one transformer symbol.

#include <benchmark/benchmark.h>

#include <vector>

#include "app/languages.h"
#include "drawing/bitmap.h"
#include "drawing/equipment_symbols.h"
#include "drawing/overhead_drawing.h"

namespace {

using namespace korv;
using namespace korv::drawing;

model::struct_PhaseCoord Phase(double x, double y, double y_new) {
    model::struct_PhaseCoord p;
    p.x = x;
    p.y = y;
    p.yNew = y_new;
    return p;
}

// A 110 kV double-circuit tower (mm) with one shield wire.
model::struct_varLC DoubleCircuitRow() {
    model::struct_varLC row;
    for (int side : {-1, 1}) {
        model::struct_CN cn;
        cn.Yes = true;
        cn.PhaseA = Phase(side * 4200, 19000, 17600);
        cn.PhaseB = Phase(side * 6200, 23000, 21600);
        cn.PhaseC = Phase(side * 4200, 27000, 25600);
        cn.Sag = 8000;
        cn.Hmin = 6;
        row.Line.Circuits.push_back(cn);
    }
    model::struct_CN sw;
    sw.Yes = true;
    sw.mode = 1;
    sw.PhaseA = Phase(0, 31000, 31000);
    sw.Sag = 6500;
    row.Line.Neutrales.push_back(sw);
    return row;
}

void EnglishTexts() {
    static const bool done = [] {
        app::SetInterfaceLanguage(".", "English.ini");
        return true;
    }();
    (void)done;
}

void BM_TowerPicture(benchmark::State& state) {
    EnglishTexts();
    const model::struct_varLC row = DoubleCircuitRow();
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
    model::struct_varTAT row;
    row.TAT.T_Type = 0;
    row.TAT.N_Phase = 3;
    row.TAT.N_Windings = 3;
    row.YD_VN = 0;
    row.YD_SN = 1;
    row.YD_NN = 2;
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
