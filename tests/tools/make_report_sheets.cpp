// Writes the report-sheet fixtures into a folder: line.xlsx (results table,
// input data, calculation details with matrices) and equipment.xlsx (the
// transformer branch sheet and the reactor branch sheet). The Python check
// reads them with openpyxl.
#include <iostream>
#include <utility>

#include "app/languages.h"
#include "app/paths.h"
#include "export/branch_sheets.h"
#include "export/calc_details_sheet.h"
#include "export/input_data_sheet.h"
#include "export/line_parameters_sheet.h"
#include "export/report_fixtures.h"
#include "export/xlsx_writer.h"

int main(int argc, char** argv) {
    using namespace korv;
    using namespace korv::exportx;
    if (argc != 2) {
        std::cerr << "usage: make_report_sheets FOLDER\n";
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    const double today = 46022;  // 31.12.2025
    try {
        app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini");
        const auto& texts = app::Local();

        model::struct_Task line = reportfix::InputDataTask();
        line.varResults = reportfix::MutualResultsTask().varResults;
        TExportWorkbook wb;
        TExportBuilder b{wb};
        SetupExportSheetColumns(b, line, today);
        BuildLineParametersSheet(b, line);
        // The export window gives the input data sheet its columns first.
        wb.Sheets[1]->ColCount = 25;
        BuildInputDataSheet(b, line);
        calc::TCalcDetails details;
        details.Segments = {reportfix::OverheadDetails(), reportfix::CableDetails()};
        BuildCalculationDetails(wb, line, details, true);
        wb.Sheets[0]->Name = texts.sSheet1;
        wb.Sheets[1]->Name = texts.sSheet2;
        wb.Sheets[2]->Name = texts.sSheet3;
        SaveWorkbookXlsx(dir + "line.xlsx", wb, 3, false);

        using namespace reportfix;
        TExportWorkbook equipment;
        BuildTatBranchExportSheet(equipment,
                                  TatSheetTask({TwoWindingUnit(), SplitUnit(), AutoUnit(), FailedNetworkUnit()}),
                                  today);
        equipment.Sheets[0]->Name = "T-AT";
        TExportWorkbook reactors;
        BuildReactorBranchExportSheet(reactors, ReactorSheetTask(), today);
        equipment.Sheets[1] = std::move(reactors.Sheets[0]);
        equipment.Sheets[1]->Name = app::LangText("export.reactor_sheet");
        SaveWorkbookXlsx(dir + "equipment.xlsx", equipment, 2, false);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
