// The conductor catalog window with 10 000 rows on the screen: building the
// window over an opened form, showing it and painting its first frame; and
// one change of the search text typed into the window's search edit, with
// the grid painted anew. The targets of the form (at most 300 ms to show,
// 50 ms a search change) hold for the window too. Needs a display; run by
// hand: xvfb-run build/release/bench/catalog_window_bench
#include <benchmark/benchmark.h>
#include <gtkmm.h>

#include <memory>
#include <string>

#include "app/ui/dialogs.h"
#include "catalog/gtk/simple_form_windows.h"
#include "conductor_catalog.h"

namespace {

using namespace korv;
using bench::Catalog;
using Services = bench::BenchServices;

void Pump() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// Paints what is queued at once (the frame clock would wait for its next
// tick).
void PaintNow(Gtk::Window& w) {
    Pump();
    if (auto gw = w.get_window()) gw->process_updates(true);
    Pump();
}

// Opening the catalog, building the window, showing it, the first paint.
void BM_ShowConductorWindow(benchmark::State& state) {
    Services s;
    int rows = 0;
    for (auto _ : state) {
        catalog_ui::TFCond form(s.Get());
        form.OpenCatalogTable(Catalog().path());
        auto window = catalog_gtk::NewSimpleCatalogWindow(form, s.dialogs);
        window->ShowPlain();
        PaintNow(*window);
        rows = window->grid().core().row_count() - 1;
        state.PauseTiming();
        window.reset();
        Pump();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ShowConductorWindow)->Unit(benchmark::kMillisecond);

// A search text typed into the window's edit: the rows narrowed and the
// grid painted.
void BM_SearchTextInWindow(benchmark::State& state) {
    Services s;
    catalog_ui::TFCond form(s.Get());
    form.OpenCatalogTable(Catalog().path());
    auto window = catalog_gtk::NewSimpleCatalogWindow(form, s.dialogs);
    window->ShowPlain();
    PaintNow(*window);
    auto& search = dynamic_cast<Gtk::Entry&>(window->WidgetOf("AdvEdit1"));
    const char* texts[] = {"п", "пр", "про", "ас-1", "acsr 9", ""};
    std::size_t i = 0;
    int rows = 0;
    for (auto _ : state) {
        search.set_text(texts[i++ % 6]);
        PaintNow(*window);
        rows += window->grid().core().row_count() - 1;
    }
    state.counters["rows_shown"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SearchTextInWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    auto app = Gtk::Application::create("org.korv.catalog-window-bench");
    gtk_init(&argc, &argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
