// The conductor catalog with 10 000 rows: opening the form (the group list
// and every row read into memory, ready to show) should take at most
// 300 ms, and each change of the search text or of the group filter at most
// 50 ms. Run by hand: build/release/bench/catalog_form_bench
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/languages.h"
#include "app/ui/dialogs.h"
#include "catalog/catalog_check.h"
#include "catalog/ui/simple_forms.h"

namespace {

using namespace korv;

// A catalog in a fresh temporary folder, filled once for all benchmarks.
class BenchCatalog {
public:
    BenchCatalog() {
        char pattern[] = "/tmp/korv-catalog-bench-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        path_ = folder_ + "/catalog.db";
        app::SetInterfaceLanguage(folder_, "English.ini");
        catalog::CreateEmptyCatalog(path_);
        catalog::FinishV6Catalog(path_);
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO Conductor(\"Group\",Title,RTemp1_50,XTemp1_50,RTemp1_60,XTemp1_60,Diametr,GMD,"
                           "Cond_mm,typewire,k) VALUES(?,?,?,?,?,?,?,?,0,?,0.95)",
                           -1, &st, nullptr);
        for (int i = 0; i < 10000; ++i) {
            const std::string group = (i % 2 ? "Провода АС " : "ACSR ") + std::to_string(i % 40);
            const std::string title = (i % 2 ? "Провод АС-" : "ACSR ") + std::to_string(35 + i) + "/" + std::to_string(i % 97);
            sqlite3_bind_text(st, 1, group.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, title.c_str(), -1, SQLITE_TRANSIENT);
            for (int c = 3; c <= 8; ++c) sqlite3_bind_double(st, c, 0.01 * c + 0.0001 * i);
            sqlite3_bind_int(st, 9, i % 10 == 0 ? 1 : 0);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ~BenchCatalog() { std::filesystem::remove_all(folder_); }
    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

BenchCatalog& Catalog() {
    static BenchCatalog catalog;
    return catalog;
}

struct Services {
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    ui::ManualClock clock;
    catalog_ui::TCatalogFormServices Get() { return {dialogs, launcher, clock}; }
};

// Creating the form and opening the catalog: the rows the grid shows, the
// group list.
void BM_OpenConductorCatalog(benchmark::State& state) {
    const std::string& path = Catalog().path();
    Services s;
    int rows = 0;
    for (auto _ : state) {
        catalog_ui::TFCond form(s.Get());
        form.WireKind = static_cast<int>(state.range(0));
        form.OpenCatalogTable(path);
        rows = form.GridRowCount();
        benchmark::DoNotOptimize(form.GridCellText(rows - 1, 0));
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenConductorCatalog)->Arg(-1)->Arg(0)->Unit(benchmark::kMillisecond);

// One change of the search text: the table is read again and every row is
// matched with Unicode case folding.
void BM_SearchTextChange(benchmark::State& state) {
    Services s;
    catalog_ui::TFCond form(s.Get());
    form.OpenCatalogTable(Catalog().path());
    const char* texts[] = {"п", "пр", "про", "ас-1", "acsr 9", ""};
    std::size_t i = 0;
    int rows = 0;
    for (auto _ : state) {
        form.Form().Get("AdvEdit1").UserSetText(texts[i++ % 6]);
        form.SearchChanged();
        rows += form.GridRowCount();
    }
    state.counters["rows_shown"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SearchTextChange)->Unit(benchmark::kMillisecond);

// The record filter alone over the rows in memory, without reading the
// table again: the share of a search change that is the matching.
void BM_RefilterOnly(benchmark::State& state) {
    Services s;
    catalog_ui::TFCond form(s.Get());
    form.OpenCatalogTable(Catalog().path());
    const char* texts[] = {"п", "пр", "про", "ас-1", "acsr 9", ""};
    std::size_t i = 0;
    form.Query()->SetFiltered(true);
    for (auto _ : state) {
        form.Query()->SetFilter(catalog::TCatalogRecordSet::TextFilter("Title", texts[i++ % 6]));
        benchmark::DoNotOptimize(form.GridRowCount());
    }
}
BENCHMARK(BM_RefilterOnly)->Unit(benchmark::kMillisecond);

// One change of the group list.
void BM_GroupFilterChange(benchmark::State& state) {
    Services s;
    catalog_ui::TFCond form(s.Get());
    form.OpenCatalogTable(Catalog().path());
    ui::Component& groups = form.Form().Get("AdvComboBox2");
    int i = 0;
    for (auto _ : state) {
        const int index = i++ % 3;
        groups.UserSetItemIndex(index, groups.Items()[static_cast<std::size_t>(index)]);
        form.AdvComboBox2Change();
        benchmark::DoNotOptimize(form.GridRowCount());
    }
}
BENCHMARK(BM_GroupFilterChange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
