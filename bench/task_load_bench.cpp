// Loading a large calculated task (about 35 MB of JSON: an overhead sheet of
// many segments and the results of every one of them), as the program saves
// it and written without white space.
//
// Targets: the peak memory of a process that loads the task once stays
// within 4 x the file size (counter peak_per_size), and the load time
// within half of what the whole-document reader took.
//
// The peak is measured in a fresh process (this program started again with
// --load-once, reporting its own VmHWM), so memory the benchmark itself
// holds does not count; the footprint of a run that loads nothing is
// reported beside it (baseline_MB) and is included in the peak.
//
// Run by hand: build/release/bench/task_load_bench
// Load once under /usr/bin/time -v:
//   build/release/bench/task_load_bench --write-task /tmp/big.pdj
//   (or --write-compact-task)
//   /usr/bin/time -v build/release/bench/task_load_bench --load-once /tmp/big.pdj
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/paths.h"
#include "base/files.h"
#include "model/task_records.h"
#include "project/task_files.h"
#include "project/task_json.h"

namespace {

using namespace korv;
using namespace korv::model;

constexpr double kTargetBytes = 35.0 * 1024 * 1024;

struct_CN Conductor(int row, int k) {
    struct_CN c;
    c.idCurrent = k;
    c.Row = row;
    c.Calc_Row = 2 + k;
    c.Yes = true;
    c.Name = "Цепь " + std::to_string(k + 1);
    c.Wire.Title = "АС 240/32";
    c.Wire.typewire = 1;
    c.Wire.d = 21.6;
    c.Wire.r50 = 0.1182;
    c.Wire.x50 = 0.405;
    c.Wire.k = 0.95;
    c.Wire.gmd = 8.42;
    c.Lbaundle = 400;
    c.Nbaundle = 2;
    c.Insulator.Title = "ПС-70Е";
    c.Insulator.l = 0.146;
    c.CountInsulators = 14;
    c.Hmin = 7.5;
    c.Sag = 12000.75;
    c.PhaseA = {0, -4200.5 - 1000 * k, 22000, 19800.25, 0};
    c.PhaseB = {1, -1000.0 * k, 26000, 23800.25, 0};
    c.PhaseC = {2, 4200.5 - 1000 * k, 22000, 19800.25, 0};
    c.Bus1 = "ПС Северная";
    c.Bus2 = "ПС Южная";
    c.Par = 1;
    c.Nel = k + 1;
    return c;
}

struct_Z Complex(double r, double x) {
    struct_Z z;
    z.R = r;
    z.X = x;
    z.Z = r * r + x * x;
    z.L = 72.3512;
    z.B = 2.7183e-3 * r;
    z.G = 0;
    z.K = 1;
    return z;
}

struct_varSegment_LC Segment(int s) {
    struct_varSegment_LC seg;
    seg.idCurrent = s;
    seg.General.Col = 2 + s;
    seg.General.name = "Участок " + std::to_string(s + 1);
    seg.General.length = 1.25 + 0.001 * s;
    seg.General.t = 20;
    seg.General.Step = 1;
    for (int r = 0; r < 2; ++r) {
        struct_varLC row;
        row.idCurrent = r;
        row.Row = 2 + r;
        row.General.Rg = 115.5;
        row.General.Dg = 1000;
        row.Line.Row = row.Row;
        row.Line.General.Tower = "П220-3";
        row.Line.General.UTower = 220;
        row.Line.General.Hmin = 7.5;
        row.Line.Circuits = {Conductor(row.Row, 0), Conductor(row.Row, 1)};
        row.Line.Neutrales = {Conductor(row.Row, 2)};
        row.Cable.General.T = 90;
        seg.Lines.push_back(row);
    }
    return seg;
}

struct_SegmentResult Result(int s) {
    struct_SegmentResult res;
    res.idCurrent = s;
    res.Task_Col = 2 + s;
    res.Calc_Col = 3 + s;
    res.name = "Участок " + std::to_string(s + 1);
    res.title = "L" + std::to_string(s + 1);
    res.len = 1.25 + 0.001 * s;
    for (int c = 0; c < 2; ++c) {
        struct_CircuitResult circuit;
        circuit.idCurrent = c;
        circuit.Task_Row = 2;
        circuit.Calc_Row = 2 + c;
        circuit.name = "Цепь " + std::to_string(c + 1);
        circuit.Bus1 = "ПС Северная";
        circuit.Bus2 = "ПС Южная";
        circuit.Par = 1;
        circuit.Nel = c + 1;
        circuit.Z.Z1 = Complex(0.0921 + 1e-6 * s, 0.4153);
        circuit.Z.Z0 = Complex(0.2541 + 1e-6 * s, 1.3187);
        res.circuits.push_back(circuit);
    }
    struct_mutual m;
    m.i = 0;
    m.j = 1;
    m.Z0 = Complex(0.1622, 0.7319);
    res.mutuals.push_back(m);
    return res;
}

// A task of `segments` segments, calculated.
struct_Task LargeTask(int segments) {
    struct_Task task;
    task.General.Task_Name = "/tmp/large.pdj";
    task.General.TaskSaved = true;
    task.General.fCalc = true;
    task.Line_Models.resize(1);
    task.Cable_Models.resize(1);
    task.Line_Cable_Models.resize(1);
    task.TAT_Models.resize(1);
    task.Reac_Models.resize(1);
    task.Line_Models[0].title = "Лист 1";
    for (int s = 0; s < segments; ++s) {
        task.Line_Models[0].Segments.push_back(Segment(s));
        task.varResults.Results.push_back(Result(s));
    }
    return task;
}

// Writes a task of about kTargetBytes to path as the program saves it
// (indented), or without any white space, as other tools may write it (many
// more values to the megabyte); returns its size.
std::uint64_t WriteLargeTask(const std::string& path, bool compact) {
    auto save = [&](const std::string& name, const struct_Task& task) {
        if (compact) {
            base::WriteFileAtomic(name, project::TaskToJson(task).dump());
        } else {
            project::SaveTaskFile(name, task);
        }
    };
    const std::string probe = path + ".probe";
    save(probe, LargeTask(100));
    const double per_segment = static_cast<double>(std::filesystem::file_size(probe)) / 100;
    std::filesystem::remove(probe);
    save(path, LargeTask(static_cast<int>(kTargetBytes / per_segment)));
    return std::filesystem::file_size(path);
}

void LoadOnce(const std::string& path) {
    struct_Task task;
    project::LoadTaskFile(path, task);
    benchmark::DoNotOptimize(task);
}

// The peak resident size of this process so far, in bytes (VmHWM).
double PeakResidentBytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return -1;
    char line[256];
    double kib = -1;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "VmHWM: %lf kB", &kib) == 1) break;
    std::fclose(status);
    return kib * 1024;
}

// The peak resident size of a fresh run of this program in the given mode,
// as the run reports it. (The child's own rusage would not do: a process
// started from this one carries this one's peak across exec.)
double ChildPeakBytes(const char* mode, const std::string& path) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command = "'" + self + "' " + mode + " '" + path + "'";
    std::FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr) return -1;
    double bytes = -1;
    if (std::fscanf(child, "peak %lf", &bytes) != 1) bytes = -1;
    if (::pclose(child) != 0) return -1;
    return bytes;
}

struct Fixture {
    explicit Fixture(bool compact) {
        folder = std::filesystem::temp_directory_path() /
                 ("korv-load-bench-" + std::to_string(::getpid()) + (compact ? "-compact" : ""));
        std::filesystem::create_directories(folder);
        app::SetAppBaseDirForTesting(folder);
        path = folder + "/large.pdj";
        bytes = WriteLargeTask(path, compact);
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
    std::string folder;
    std::string path;
    std::uint64_t bytes = 0;
};

void LoadLargeTask(benchmark::State& state, const Fixture& f) {
    for (auto _ : state) LoadOnce(f.path);
    const double size = static_cast<double>(f.bytes);
    const double peak = ChildPeakBytes("--load-once", f.path);
    const double baseline = ChildPeakBytes("--start-only", f.path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
    state.counters["file_MB"] = size / 1e6;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["baseline_MB"] = baseline / 1e6;
    state.counters["peak_per_size"] = peak / size;
}

void BM_LoadLargeTask(benchmark::State& state) {
    static Fixture f(false);
    LoadLargeTask(state, f);
}

void BM_LoadLargeCompactTask(benchmark::State& state) {
    static Fixture f(true);
    LoadLargeTask(state, f);
}

BENCHMARK(BM_LoadLargeTask)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadLargeCompactTask)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && (std::strcmp(argv[1], "--load-once") == 0 || std::strcmp(argv[1], "--start-only") == 0 ||
                      std::strcmp(argv[1], "--write-task") == 0 || std::strcmp(argv[1], "--write-compact-task") == 0)) {
        std::string path = std::filesystem::absolute(argv[2]);
        app::SetAppBaseDirForTesting(std::filesystem::path(path).parent_path().string());
        try {
            if (std::strncmp(argv[1], "--write-", 8) == 0) {
                const bool compact = std::strcmp(argv[1], "--write-compact-task") == 0;
                std::printf("%llu bytes\n", static_cast<unsigned long long>(WriteLargeTask(path, compact)));
            } else {
                if (std::strcmp(argv[1], "--load-once") == 0) LoadOnce(path);
                std::printf("peak %.0f\n", PeakResidentBytes());
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
