// Load and save of a task of 1000 segments x 4 rows, against parsing the same
// text into a tree. Loading reads the records straight from the text, so it
// should stay well below the tree parse. Run by hand:
// build/release/bench/project_files_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/paths.h"
#include "base/files.h"
#include "base/json_util.h"
#include "model/task_records.h"
#include "project/task_files.h"

namespace {

using namespace korv;
using namespace korv::model;

// Builds one large synthetic task, saves it to a temporary folder, and times three operations on
// it: parsing its text, loading it from disk and saving it. Conductor and BigTask make the data,
// Fixture writes it out and reads the bytes back, and F hands the same Fixture to the benchmarks,
// so they share one file, one text and one task.
struct_CN Conductor(int row, int k) {
    struct_CN c;
    c.idCurrent = k;
    c.Row = row;
    c.Yes = true;
    c.Name = "Circuit " + std::to_string(k);
    c.Wire.Title = "AC 240/32";
    c.Wire.d = 21.6;
    c.Wire.r50 = 0.1182;
    c.Nbaundle = 2;
    c.Lbaundle = 400;
    c.PhaseA = {0, -4200.5, 22000, 19800.25, 0};
    c.PhaseB = {1, 0, 26000, 23800.25, 0};
    c.PhaseC = {2, 4200.5, 22000, 19800.25, 0};
    c.Bus1 = "Bus A";
    c.Bus2 = "Bus B";
    return c;
}

// Each row holds two circuits and one neutral, so 1000 segments x 4 rows give 12000 Conductor
// records.
struct_Task BigTask() {
    struct_Task task;
    task.General.Task_Name = "/tmp/bench.pdj";
    task.General.TaskSaved = true;
    task.Line_Models.resize(1);
    task.Cable_Models.resize(1);
    task.Line_Cable_Models.resize(1);
    task.TAT_Models.resize(1);
    task.Reac_Models.resize(1);
    auto& sheet = task.Line_Models[0];
    sheet.title = "Лист 1";
    for (int s = 0; s < 1000; ++s) {
        struct_varSegment_LC seg;
        seg.idCurrent = s;
        seg.General.Col = 2 + s;
        seg.General.name = "Участок " + std::to_string(s);
        seg.General.length = 1.25 + s;
        seg.General.t = 20;
        seg.General.Step = 1;
        for (int r = 0; r < 4; ++r) {
            struct_varLC row;
            row.idCurrent = r;
            row.Row = 2 + r;
            row.General.Rg = 115;
            row.General.Dg = 1000;
            row.Line.Row = row.Row;
            row.Line.General.Tower = "P220-3";
            row.Line.General.UTower = 220;
            row.Line.Circuits = {Conductor(row.Row, 0), Conductor(row.Row, 1)};
            row.Line.Neutrales = {Conductor(row.Row, 0)};
            row.Cable.General.T = 90;
            seg.Lines.push_back(row);
        }
        sheet.Segments.push_back(seg);
    }
    return task;
}

struct Fixture {
    Fixture() {
        // The process id keeps overlapping runs out of each other's folder, which the destructor
        // deletes whole.
        folder = std::filesystem::temp_directory_path() / ("korv-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        app::SetAppBaseDirForTesting(folder);
        task = BigTask();
        project::SaveTaskFile(folder + "/big.pdj", task);
        // Taken from the saved file, so the parse benchmark works on the same bytes that the load
        // benchmark reads.
        text = base::ReadFileBytes(folder + "/big.pdj");
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
    std::string folder;
    struct_Task task;
    std::string text;
};

// Built at the first call and destroyed at normal program exit, which removes the folder.
Fixture& F() {
    static Fixture f;
    return f;
}

void BM_ParseOnly(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(base::ParseJsonText(F().text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * F().text.size()));
}

void BM_LoadTask(benchmark::State& state) {
    for (auto _ : state) {
        // A new record per pass keeps one load from building on the last; making and destroying it
        // counts in the time.
        struct_Task t;
        project::LoadTaskFile(F().folder + "/big.pdj", t);
        benchmark::DoNotOptimize(t);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * F().text.size()));
}

void BM_SaveTask(benchmark::State& state) {
    // Writes beside big.pdj rather than over it, so the load input stays as the fixture left it.
    // The byte rate is reckoned from the fixture's text, not from saved.pdj.
    for (auto _ : state) project::SaveTaskFile(F().folder + "/saved.pdj", F().task);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * F().text.size()));
}

BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTask)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTask)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
