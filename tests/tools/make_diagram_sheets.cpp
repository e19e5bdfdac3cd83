// Writes the workbooks with diagram and passport sheets into a folder, each
// put together the way the export window and the main window do it, so
// that the Python check reads them back with openpyxl and zipfile:
// - line.xlsx: the five sheets of the double-circuit line task of the
//   tests (results table with the code columns 17 to 30 hidden, input
//   data, calculation details, the input diagram in the task view, the
//   result diagram with couplings and tables);
// - line_passports.xlsx: the same with the input diagram in the segment
//   passport view;
// - tat.xlsx: the two sheets of a transformer task (the branch table and
//   one passport per transformer);
// - grid2.xlsx: the main window's mutual-parameter workbook of span 1.
#include <iostream>

#include "app/languages.h"
#include "app/paths.h"
#include "base/text.h"
#include "export/branch_sheets.h"
#include "export/calc_details_sheet.h"
#include "export/diagram_fixtures.h"
#include "export/diagram_sheets.h"
#include "export/equipment_passport.h"
#include "export/line_report.h"
#include "export/report_fixtures.h"
#include "export/result_diagram.h"
#include "export/xlsx_writer.h"
#include "model/current_sheet.h"
#include "model/result_tables.h"

namespace {

using namespace korv;
using namespace korv::exportx;

constexpr double kToday = 46022;  // 31.12.2025

void NameSheets(TExportWorkbook& wb) {
    const auto& t = app::Local();
    const std::string names[] = {t.sSheet1, t.sSheet2, t.sSheet3, t.sSheet4, t.sSheet5};
    for (int i = 0; i < 5; ++i) wb.Sheets[static_cast<std::size_t>(i)]->Name = names[i];
}

void WriteLineWorkbook(const std::string& file, bool passports) {
    const model::struct_Task task = diagramfix::DoubleCircuitTask();
    TExportWorkbook wb;
    TExportBuilder b{wb};
    TExportLineDiagram input(false), result(true);
    input.TaskView = !passports;
    input.PassportView = passports;
    SetupExportSheetColumns(b, task, kToday);
    wb.Sheets[1]->ColCount = 25;
    BuildLinePassportSheets(b, task, result, input);
    BuildCalculationDetails(wb, task, calc::TCalcDetails{}, false);
    wb.ActiveSheetIndex = 0;
    NameSheets(wb);
    wb.Sheets[0]->HideColumns(17, 30);
    const TSheetTitle title{task.General.Task_Name, kToday};
    auto sheet3 = passports ? BuildPassportSheet(input, wb.Sheets[3]->Name, title)
                            : BuildDiagramSheet(input, wb.Sheets[3]->Name, false, false, 0, title);
    auto sheet4 = BuildDiagramSheet(result, wb.Sheets[4]->Name, true, true, 0, title);
    SaveWorkbookXlsx(file, wb, 5, true, sheet3.get(), sheet4.get());
}

void WriteTatWorkbook(const std::string& file) {
    using namespace reportfix;
    model::struct_Task task = TatSheetTask({TwoWindingUnit(), SplitUnit(), AutoUnit()});
    // One row per unit, rows k = 0, 1, 2 of the segment with their results
    // at result columns k + 3.
    auto& lines = task.TAT_Models[0].Segments[0].Lines;
    std::erase_if(lines, [](const model::struct_varTAT& r) { return r.idCurrent < 0; });
    TExportWorkbook wb;
    BuildTatBranchExportSheet(wb, task, kToday);
    wb.Sheets[0]->Name = "T-AT";
    TExportLineDiagram result(true);
    result.PassportView = true;
    const model::struct_varSegment_TAT seg = model::GetCurrentTATSegment(task, 2);
    for (std::size_t k = 0; k < seg.Lines.size(); ++k) {
        const model::struct_varTAT& row = seg.Lines[k];
        if (row.idCurrent < 0) continue;
        model::struct_SegmentResult r = model::FindSegmentResult(task.varResults, static_cast<std::int32_t>(k) + 3);
        if (r.idCurrent < 0) {
            r = model::struct_SegmentResult{};
            r.idCurrent = -1;
        }
        TDiagramSection& s = AddDiagramSection(result, static_cast<std::int32_t>(k) + 1,
                                               base::Trim(row.Name + " " + row.TAT.Title), "", false);
        BuildTATPassport(s.Passport, row, r);
    }
    auto passports = BuildPassportSheet(result, app::Local().sSheet5, TSheetTitle{task.General.Task_Name, kToday});
    SaveWorkbookXlsx(file, wb, 2, false, nullptr, passports.get());
}

void WriteGridWorkbook(const std::string& file) {
    const model::struct_Task task = diagramfix::DoubleCircuitTask();
    auto panel = CreateTaskLineDiagram(task, 3);
    TMutualGridCopy grid;
    grid.Cells = {{"", "Pair", "R0, Ω", "X0, Ω", "|Z0|, Ω", "φ, °"},
                  {"Circuit 1", "1-1", "3.0000", "12.5000", "12.8550", "76.50"},
                  {"", "1-2", "1.8000", "6.0000", "6.2642", "73.30"},
                  {"Circuit 2", "2-2", "3.0000", "12.5000", "12.8550", "76.50"}};
    grid.ColumnWidths = {30, 150, 100, 100, 100, 100};
    grid.RowHeights = {36, 30, 30, 30};
    grid.FixedCols = 1;
    grid.PixelsPerInch = 120;
    BuildMutualParameterSheet(file, grid, *panel, true, "First note", "Second note",
                              TSheetTitle{task.General.Task_Name, kToday});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_diagram_sheets FOLDER\n";
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    try {
        app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini");
        WriteLineWorkbook(dir + "line.xlsx", false);
        WriteLineWorkbook(dir + "line_passports.xlsx", true);
        WriteTatWorkbook(dir + "tat.xlsx");
        WriteGridWorkbook(dir + "grid2.xlsx");
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
