// Writes the transformer report fixture into a folder: Transformers.xlsx and
// Transformers.rtf of a labelled two-winding report (English built-in
// labels, no label file) with a few values, as the workbook target shows
// it. The Python check reads them with zipfile and openpyxl.
#include <iostream>
#include <limits>

#include "app/languages.h"
#include "app/paths.h"
#include "forms/core/tat_report.h"
#include "forms/core/tat_report_export.h"

int main(int argc, char** argv) {
    using namespace korv;
    using namespace korv::forms;
    if (argc != 2) {
        std::cerr << "usage: make_tat_report FOLDER\n";
        return 2;
    }
    const std::string dir = app::IncludeTrailingSlash(argv[1]);
    try {
        app::SetAppBaseDirForTesting(dir);
        app::SetInterfaceLanguage(dir, "English.ini");
        TTATReport r;
        LoadTATReportLabels(r, dir, "English", false, app::LangText);
        TATReportSetText(r, 3, 2, "TDN-40000/110 & <T1>");
        TATReportSetReal(r, 3, 15, 115);
        TATReportSetReal(r, 4, 15, 0.1);
        TATReportSetReal(r, 3, 25, 10.5);
        TATReportSetReal(r, 3, 29, std::numeric_limits<double>::quiet_NaN());
        TATReportSetInteger(r, 3, 53, 19);
        TATReportSetComplex(r, 3, 77, 1.405156, 34.687176);
        TATReportSetText(r, 3, 94, "Ω-bus");
        TATReportSetText(r, 3, 4, "Т1 {Ω}");
        // Two-winding transformer with an on-load tap changer.
        TTATReportView v;
        BuildTATReportView(r, v, trvExcel, {10, 0, false, false, false, 0});
        SaveTATReportXlsx(dir + "Transformers.xlsx", r, v, false);
        BuildTATReportView(r, v, trvWord, {10, 0, false, false, false, 0});
        SaveTATReportRtf(dir + "Transformers.rtf", "340 · T1 {test}", r, v, false);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
