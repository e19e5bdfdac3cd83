// The line report driver: results table, result diagram, input data sheet
// and input diagram from one task, with English texts.

#include "export/line_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/languages.h"
#include "app/paths.h"
#include "export/diagram_fixtures.h"

using namespace korv;
using namespace korv::exportx;

namespace {

class LineReport : public ::testing::Test {
protected:
    void SetUp() override { app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini"); }
    TExportWorkbook wb_;
    TExportBuilder b_{wb_};
    TExportLineDiagram result_{true};
    TExportLineDiagram input_{false};
};

std::vector<std::string> Captions(const TExportLineDiagram& d) {
    std::vector<std::string> out;
    for (const auto& s : d.Sections) out.push_back(s->Caption + " " + std::to_string(s->Id));
    return out;
}

TEST_F(LineReport, FillsSheetsZeroAndOneAndBothDiagrams) {
    const model::struct_Task task = diagramfix::DoubleCircuitTask();
    SetupExportSheetColumns(b_, task, 46022);
    wb_.Sheets[1]->ColCount = 25;
    BuildLinePassportSheets(b_, task, result_, input_);
    EXPECT_EQ(wb_.ActiveSheetIndex, 1);
    // Three spans and the whole-line total with circuits: four sections,
    // the total first, by task column.
    EXPECT_EQ(Captions(result_), (std::vector<std::string>{"All Line 0", "Span 1 2", "Span 2 3", "Span 3 4"}));
    EXPECT_TRUE(result_.Sections[0]->Separate);
    EXPECT_EQ(result_.Sections[1]->Rows1.size(), 3u);
    // The input diagram: the three segments at columns 2 to 4, each with
    // its passport page and one task cell.
    EXPECT_EQ(Captions(input_), (std::vector<std::string>{"Span 1 2", "Span 2 3", "Span 3 4"}));
    for (const auto& s : input_.Sections) {
        EXPECT_GT(s->Passport.RowCount, 0);
        EXPECT_EQ(s->TaskCells.size(), 1u);
        EXPECT_EQ(s->Branches.size(), 2u);
    }
    // The results table got its rows below the title row; the input data
    // sheet its caption rows from row 3.
    EXPECT_GT(wb_.Sheets[0]->RowCount, 6);
    EXPECT_EQ(wb_.Sheets[1]->GetCellText(1, 3), "Section");
    EXPECT_EQ(wb_.Sheets[1]->GetCellText(2, 3), "Span 1");
}

TEST_F(LineReport, AResultWithoutCircuitsGetsNoSection) {
    model::struct_Task task = diagramfix::DoubleCircuitTask();
    task.varResults.Results[2].circuits.clear();
    FillResultDiagram(result_, task);
    EXPECT_EQ(Captions(result_), (std::vector<std::string>{"All Line 0", "Span 1 2", "Span 3 4"}));
}

}  // namespace
