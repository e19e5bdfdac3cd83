// Writing the results workbook of a 500-segment line task, against
// libxlsxwriter writing the same cells (numbers, texts, fills, merges).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <string>

#include "settings/languages.h"
#include "settings/paths.h"
#include "export/line_parameters_sheet.h"
#include "export/xlsx_writer.h"

namespace {

using namespace korv;

// Compares two writers on the same results sheet. FiveHundredSegments makes the records, Fixture
// turns them into an in-memory workbook, and Data keeps that workbook for both benchmarks, which
// only read it. Each calls Data before its timed loop, so building the sheet is not measured, and
// each writes its own temporary file, deleted after the loop.
model::struct_Task FiveHundredSegments() {
    model::struct_Task t;
    for (int s = 0; s < 500; ++s) {
        model::struct_SegmentResult seg;
        seg.idCurrent = s;
        seg.Calc_Col = s + 3;
        seg.name = "Segment " + std::to_string(s);
        // Lengths cycle through seven values, 1.5 to 7.5, and the impedances below scale with
        // them: s = 8 gives 2.5, so the first two values of Z1 are 0.3 and 1.
        seg.len = 1.5 + s % 7;
        for (int c = 0; c < 2; ++c) {
            model::struct_CircuitResult cir;
            cir.idCurrent = c;
            cir.Bus1 = std::to_string(100 + c);
            cir.Bus2 = std::to_string(200 + c);
            cir.Tip = 1;
            cir.Z.Z1 = {0.12 * seg.len, 0.4 * seg.len, 0.42 * seg.len, 73.1, 2.8 * seg.len, 0, 0};
            cir.Z.Z0 = {0.3 * seg.len, 1.2 * seg.len, 1.24 * seg.len, 75.4, 1.9 * seg.len, 0, 0};
            seg.circuits.push_back(cir);
        }
        // All four ordered pairs are stored, i equal to j included, so 500 segments carry 2000
        // mutual records.
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                model::struct_mutual m;
                m.i = i;
                m.j = j;
                m.Z0 = {0.2, 0.7, 0, 0, 1.1, 0, 0};
                seg.mutuals.push_back(m);
            }
        t.varResults.Results.push_back(seg);
    }
    return t;
}

struct Fixture {
    exportx::TExportWorkbook wb;
    Fixture() {
        app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini");
        exportx::ExportBuilder b{wb};
        model::struct_Task t = FiveHundredSegments();
        exportx::SetupExportSheetColumns(b, t, 46022);
        exportx::BuildLineParametersSheet(b, t);
    }
};

const Fixture& Data() {
    static Fixture f;
    return f;
}

std::string TempPath(const char* name) { return std::string("/tmp/korv_bench_") + std::to_string(getpid()) + name; }

void BM_KorvXlsx(benchmark::State& state) {
    const auto& wb = Data().wb;
    std::string path = TempPath(".xlsx");
    for (auto _ : state) exportx::SaveWorkbookXlsx(path, wb, 1, false);
    state.counters["cells"] = static_cast<double>(wb.Sheets[0]->Cells.size());
    unlink(path.c_str());
}
BENCHMARK(BM_KorvXlsx)->Unit(benchmark::kMillisecond);

void BM_LibXlsxWriter(benchmark::State& state) {
    const exportx::TExportSheet& s = *Data().wb.Sheets[0];
    std::string path = TempPath("_peer.xlsx");
    for (auto _ : state) {
        // workbook_close frees the workbook with its sheets and formats, so each pass has to
        // create them again.
        lxw_workbook* wb = workbook_new(path.c_str());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Results");
        lxw_format* yellow = workbook_add_format(wb);
        format_set_bg_color(yellow, 0xFFFF00);
        format_set_num_format(yellow, "0.0000");
        lxw_format* plain = workbook_add_format(wb);
        format_set_num_format(plain, "0.0000");
        for (const auto& [key, cell] : s.Cells) {
            // Keys count from 1 and libxlsxwriter from 0, so key row 5, column 3 goes to 4, 2. A
            // key of 0 would wrap to a huge unsigned index; the check below skips it before row
            // and col are used.
            auto row = static_cast<lxw_row_t>(exportx::ExportKeyRow(key) - 1);
            auto col = static_cast<lxw_col_t>(exportx::ExportKeyCol(key) - 1);
            if (exportx::ExportKeyRow(key) < 1 || exportx::ExportKeyCol(key) < 1) continue;
            lxw_format* f = cell->FillColor == exportx::kYellow ? yellow : plain;
            if (cell->Kind == exportx::ckNumber)
                worksheet_write_number(ws, row, col, cell->Value, f);
            else
                worksheet_write_string(ws, row, col, cell->Text.c_str(), f);
        }
        // Bottom and Right lie one past the merged area, hence minus 2: Top 3 and Bottom 5 become
        // rows 2 to 3 counted from 0.
        for (const auto& m : s.Merges)
            worksheet_merge_range(ws, static_cast<lxw_row_t>(m.Top - 1), static_cast<lxw_col_t>(m.Left - 1),
                                  static_cast<lxw_row_t>(m.Bottom - 2), static_cast<lxw_col_t>(m.Right - 2), "", plain);
        // libxlsxwriter assembles the file in this call, so it has to stay inside the timed loop.
        workbook_close(wb);
    }
    unlink(path.c_str());
}
BENCHMARK(BM_LibXlsxWriter)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
