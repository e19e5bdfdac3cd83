// The conductor catalog with 10 000 rows: opening the form (the group list
// and every row read into memory, ready to show) should take at most
// 300 ms, and each change of the search text or of the group filter at most
// 50 ms. Run by hand: build/release/bench/catalog_form_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "settings/languages.h"
#include "app/ui/dialogs.h"
#include "catalog/ui/simple_forms.h"
#include "conductor_catalog.h"

namespace {

using namespace korv;
using bench::Catalog;
using Services = bench::BenchServices;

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
        form.Query()->SetFilter(catalog::CatalogRecordSet::TextFilter("Title", texts[i++ % 6]));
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
