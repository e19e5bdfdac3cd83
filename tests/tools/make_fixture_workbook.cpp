// Writes the fixture workbook of the export tests to the path given.
#include <iostream>

#include "export/fixture_workbook.h"
#include "export/xlsx_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_fixture_workbook OUT.xlsx\n";
        return 2;
    }
    try {
        korv::exportx::TExportWorkbook wb;
        korv::test::FillFixtureWorkbook(wb);
        korv::exportx::SaveWorkbookXlsx(argv[1], wb, 2, true);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
