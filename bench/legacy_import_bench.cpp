// Import of long lines from the sibling program's task files (*.lep) and
// from legacy studies (*.pd): the time should grow with the number of
// segments, not with its square. A ZOLM file of 16 000 segments should
// import in about a second, as fast as the same records in one segment.
// Run by hand: build/release/bench/legacy_import_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "app/paths.h"
#include "app/settings.h"
#include "base/files.h"
#include "model/task_records.h"
#include "project/legacy_fixture.h"
#include "project/legacy_study.h"
#include "project/lep_import.h"
#include "support/lep_record_writer.h"

namespace {

using namespace korv;
using test::RecordWriter;

std::string Folder() {
    static const std::string folder = [] {
        const auto f = std::filesystem::temp_directory_path() / ("korv-bench-legacy-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        app::SetAppBaseDirForTesting(f.string() + "/");
        // The study import copies into $TEMP.
        ::setenv("TEMP", f.c_str(), 1);
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return f.string() + "/";
    }();
    return folder;
}

// A two-circuit row with a shield wire, as the overhead program writes it.
std::string ZolmLine(std::int32_t n, std::int32_t s) {
    RecordWriter r(project::kZolmRecordSize);
    r.Int(0, n).Int(4, s).Text(8, "P110-2").Text(105, "110");
    r.Int(39, 20000).Int(43, 22000).Int(47, 24000).Int(51, 18000).Int(55, 19000).Int(59, 20000);
    r.Int(63, 30000);
    r.Int(71, -3000).Int(75, 3000).Int(79, -3000).Int(83, 5000).Int(87, 6000).Int(91, 7000).Int(95, 100);
    r.Text(144, "AC-240/32").Real(175, 0.118).Real(183, 21.6);
    r.Text(230, "AC-300/39").Real(261, 0.096).Real(269, 24.0);
    r.Text(316, "C-70").Real(347, 2.5).Real(355, 11.0);
    r.Text(488, "PS-70").Real(519, 127.0).Real(566, 15.0);
    r.Byte(574, 2).Int(575, 400).Byte(579, 1).Byte(584, 1).Byte(594, 2).Byte(595, 8).Int(596, 1000);
    r.Text(600, "A1").Text(606, "B1").Text(612, "A2").Text(618, "B2");
    r.Real(706, 0.81).Real(714, 0.5);
    return r.bytes();
}

std::string ZolmHeader(std::int32_t s) {
    RecordWriter r(project::kZolmRecordSize);
    r.Int(0, 0).Int(4, s).Text(144, "Span " + std::to_string(s)).Real(175, 1.5);
    return r.bytes();
}

// count records: one segment each (a header and a row), or all rows of one
// segment.
const std::string& ZolmFile(std::int64_t count, bool one_segment) {
    static std::map<std::pair<std::int64_t, bool>, std::string> files;
    auto& path = files[{count, one_segment}];
    if (path.empty()) {
        std::string bytes;
        for (std::int32_t k = 1; k <= count; ++k) {
            if (one_segment) {
                bytes += ZolmLine(k, 1);
            } else {
                bytes += ZolmHeader(k);
                bytes += ZolmLine(1, k);
            }
        }
        path = Folder() + "zolm-" + std::to_string(count) + (one_segment ? "-one" : "-many") + ".lep";
        base::WriteFileAtomic(path, bytes);
    }
    return path;
}

// One overhead sheet of count segments, each one row with one circuit.
const std::string& Study(std::int64_t count) {
    static std::map<std::int64_t, std::string> files;
    auto& path = files[count];
    if (path.empty()) {
        const std::string n = std::to_string(count);
        const std::string series = "WITH RECURSIVE s(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM s WHERE k + 1 < " + n + ") ";
        std::string sql = test::StudySchemaSQL();
        sql += "INSERT INTO Line_Sheet (Tag, Caption, RowCount, ColCount, CAPE) VALUES (1, 'Line', 12, " + n + " + 12, 0);\n";
        sql += series + "INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, L, Trab) "
                        "SELECT 1 + 2 * k, 1, 0, 1, 2 + k, 'Span ' || k, 1.5, 20 FROM s;\n";
        sql += series + "INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Dg, POT_Step, Tower_Title, Tower_U, HLimit) "
                        "SELECT 2 + 2 * k, 1, 0, 2, 2 + k, 100, 1, 'P110', 110, 6 FROM s;\n";
        sql += series + "INSERT INTO Line_ListConductor (Tag, Tag_Task, Cond_Tip, Cond_Yes, Cond_Title, Cond_N, "
                        "Cond_Diametr, Cond_RT1_50, Cond_Hmin, Isol_L15, Isol_L, Isol_N) "
                        "SELECT 1 + k, 2 + 2 * k, 0, 1, 'AC-240', 1, 21.6, 0.12, 6, 1, 127, 8 FROM s;\n";
        sql += series + "INSERT INTO Line_ListCondPhase (tag, tag_task, Position_Number, X_Coord, Y_Coord) "
                        "SELECT 1 + 3 * k + p, 2 + 2 * k, 1, -3000 + 3000 * p, 20000 + 2000 * p FROM s, "
                        "(SELECT 0 AS p UNION ALL SELECT 1 UNION ALL SELECT 2) ORDER BY 1;\n";
        sql += "PRAGMA user_version = 6;";
        path = Folder() + "study-" + n + ".pd";
        test::MakeStudy(path, sql);
    }
    return path;
}

// range(0) records, in as many segments or (range(1) = 1) in one.
void BM_ZolmImport(benchmark::State& state) {
    const std::string& path = ZolmFile(state.range(0), state.range(1) == 1);
    for (auto _ : state) {
        model::struct_Task task;
        task.General.DefaultSheetName = "Sheet";
        if (project::ImportLepTaskFile(task, path, false) != 0) state.SkipWithError("import failed");
        benchmark::DoNotOptimize(task);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LegacyStudySegments(benchmark::State& state) {
    const std::string& path = Study(state.range(0));
    for (auto _ : state) {
        model::struct_Task task;
        std::string message;
        if (!project::ImportLegacyStudy(path, task, message)) state.SkipWithError(message.c_str());
        benchmark::DoNotOptimize(task);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ZolmImport)
    ->ArgNames({"records", "one_segment"})
    ->Args({1000, 0})
    ->Args({4000, 0})
    ->Args({16000, 0})
    ->Args({16000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_LegacyStudySegments)->Arg(500)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
