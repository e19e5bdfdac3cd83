// Speed of the line engine: one overhead segment with two circuits and two
// shield wires (one earthed at every tower, one at one point) whose rows
// move along the segment, at Step 10; and lines of up to 500 such segments.
// Items per second is segments per second; the line benchmark reports its
// complexity, which should come out as O(N).

#include <benchmark/benchmark.h>

#include <vector>

#include "settings/settings.h"
#include "calc/line_calc.h"
#include "model/result_records.h"
#include "model/task_records.h"

namespace {

using namespace korv;
using namespace korv::model;

// The three phases stand 4500 apart, the middle one 500 higher: x0 = -4500 and y = 20000 give
// (-4500, 20000), (0, 20500) and (4500, 20000). yNew starts equal to y for each phase.
struct_CN Circuit(double x0, double y) {
    struct_CN c;
    c.Yes = true;
    c.Nbaundle = 1;
    c.Wire.typewire = 0;
    c.Wire.d = 21.6;
    c.Wire.r50 = c.Wire.r60 = 0.12;
    c.Wire.k = 0.81;
    c.PhaseA.x = x0;
    c.PhaseB.x = x0 + 4500;
    c.PhaseC.x = x0 + 9000;
    c.PhaseA.y = c.PhaseA.yNew = y;
    c.PhaseB.y = c.PhaseB.yNew = y + 500;
    c.PhaseC.y = c.PhaseC.yNew = y;
    c.Sag = 3000;
    return c;
}

// One wire only, so its position goes into PhaseA and the other two phases keep their defaults.
// The caller picks the earthing through mode.
struct_CN Shield(double x, double y, int mode) {
    struct_CN s;
    s.Nbaundle = 1;
    s.Wire.typewire = 1;
    s.Wire.d = 11;
    s.Wire.r50 = s.Wire.r60 = 1.9;
    s.Wire.k = 0.75;
    s.PhaseA.x = x;
    s.PhaseA.y = s.PhaseA.yNew = y;
    s.mode = mode;
    s.Sag = 3000;
    return s;
}

// Both rows have the same conductors at the same tower coordinates; they differ in their offset
// along the segment, in idCurrent and in the shield's mode.
struct_varSegment_LC BenchSegment() {
    struct_varSegment_LC seg;
    seg.General.TypeSegment = 0;
    seg.General.name = "bench";
    seg.General.length = 10;
    seg.General.t = 20;
    seg.General.Step = 10;
    for (int r = 0; r < 2; ++r) {
        struct_varLC row;
        row.Row = 2 + r;
        row.General.Rg = 100;
        row.General.PoTXbegin = r * 40.0;
        // Row 0 stays at 0 while row 1 goes from 40 to 60, so the distance between the lines is
        // not constant.
        row.General.PoTXend = r * 60.0;  // the two lines part along the segment
        row.Line.idCurrent = r;
        row.Line.Circuits.push_back(Circuit(-4500, 20000));
        row.Line.Neutrales.push_back(Shield(0, 30000, r == 0 ? 2 : 1));
        seg.Lines.push_back(row);
    }
    return seg;
}

struct_SegmentResult BlankResult() {
    struct_SegmentResult r;
    // One slot for each circuit of BenchSegment: two rows with one circuit each, numbered 0 and 1
    // by idCurrent.
    r.circuits.resize(2);
    return r;
}

void BM_Segment(benchmark::State& state) {
    app::struct_varConfig settings;
    app::SetFrequency(settings, 50);
    const auto method = static_cast<std::uint8_t>(state.range(0));
    const struct_varSegment_LC source = BenchSegment();
    for (auto _ : state) {
        // The engine gets a mutable segment, so each round starts from a new copy of the source.
        // The copy and the blank result are part of the measured time.
        struct_varSegment_LC seg = source;
        struct_SegmentResult res = BlankResult();
        calc::CalcOverheadSegment(seg, res, nullptr, method, settings);
        benchmark::DoNotOptimize(res);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Segment)->Arg(0)->Arg(1)->ArgName("method");

void BM_Line(benchmark::State& state) {
    app::struct_varConfig settings;
    app::SetFrequency(settings, 50);
    const auto segments = static_cast<std::size_t>(state.range(0));
    const auto method = static_cast<std::uint8_t>(state.range(1));
    // All segments are identical, so the work should depend on their number alone.
    const std::vector<struct_varSegment_LC> line(segments, BenchSegment());
    for (auto _ : state) {
        std::vector<struct_varSegment_LC> work = line;
        for (struct_varSegment_LC& seg : work) {
            struct_SegmentResult res = BlankResult();
            calc::CalcOverheadSegment(seg, res, nullptr, method, settings);
            benchmark::DoNotOptimize(res);
        }
    }
    // Items are segments, not passes over the line: 3 iterations of 500 segments count as 1500.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(segments));
    state.SetComplexityN(static_cast<std::int64_t>(segments));
}
BENCHMARK(BM_Line)
    ->ArgsProduct({{50, 100, 200, 500}, {0}})
    ->ArgNames({"segments", "method"})
    ->Complexity(benchmark::oN);
// Method 1 is registered apart from method 0 because the complexity fit covers a whole
// registration; together, the two methods' times would be mixed in one curve.
BENCHMARK(BM_Line)
    ->ArgsProduct({{50, 100, 200, 500}, {1}})
    ->ArgNames({"segments", "method"})
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
