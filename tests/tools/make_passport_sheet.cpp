// Writes a passport worksheet into a folder: passport.xlsx holds the
// overhead-line passport of the test fixtures from column 1 and a reactor
// passport 17 columns to its right (as the export window places the pages of
// its sections), both from row 3; passport.json lists the two pages' cells
// and sketches, so that the Python check can read the workbook back with
// openpyxl and zipfile against the page it was written from.
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/languages.h"
#include "app/paths.h"
#include "export/equipment_passport.h"
#include "export/passport_fixtures.h"
#include "export/passport_output.h"
#include "export/passport_table.h"
#include "export/xlsx_writer.h"

namespace {

using namespace korv;
using namespace korv::exportx;

nlohmann::ordered_json Describe(const TPassportPage& page, int first_col, int first_row) {
    nlohmann::ordered_json j;
    j["first_col"] = first_col;
    j["first_row"] = first_row;
    j["rows"] = page.RowCount;
    j["cells"] = nlohmann::ordered_json::array();
    for (const TPassportCell& c : page.Cells)
        j["cells"].push_back({{"col", c.Col},
                              {"row", c.Row},
                              {"span", c.Span},
                              {"text", c.Text},
                              {"is_number", c.IsNumber},
                              {"value", c.Value},
                              {"format", c.Format},
                              {"header", c.Header},
                              {"has_color", c.HasColor},
                              {"color", c.Color}});
    j["sketches"] = nlohmann::ordered_json::array();
    for (const TPassportSketch& s : page.Sketches)
        j["sketches"].push_back(
            {{"col", s.Col}, {"row", s.Row}, {"colspan", s.ColSpan}, {"rowspan", s.RowSpan}, {"title", s.Title}});
    return j;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_passport_sheet FOLDER\n";
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    try {
        app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini");
        TPassportPage line;
        BuildPassportTable(line, test::OverheadSegment(), {test::OverheadDetails()}, 2);
        model::struct_varReac reac = test::ReacRow(6);
        reac.NeutralMode = 2;
        model::struct_SegmentResult result;
        result.idCurrent = 0;
        TPassportPage reactor;
        BuildReactorPassport(reactor, reac, result);

        TExportWorkbook wb;
        TExportSheet& sheet = *wb.Sheets[0];
        sheet.Name = "Passport";
        WritePassportToSheet(line, sheet, 1, 3, 0);
        WritePassportToSheet(reactor, sheet, 18, 3, 0);
        SaveWorkbookXlsx(dir + "passport.xlsx", wb, 1, false);

        nlohmann::ordered_json pages = nlohmann::ordered_json::array();
        pages.push_back(Describe(line, 1, 3));
        pages.push_back(Describe(reactor, 18, 3));
        std::ofstream(dir + "passport.json") << pages.dump(1);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
