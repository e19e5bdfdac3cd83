/*
 * Checks the line parameter sheet cell by cell, and the results file by writing and reloading it.
 * The sheet tests build segment results with known electrical values, run the column set-up and
 * then the sheet builder on one workbook, and read the texts back from its first sheet. Expected
 * rows follow from the circuit count: each circuit takes a row, then each unordered pair of
 * circuits takes one in the zero sequence block.
 */
#include "export/line_parameters_sheet.h"

#include <gtest/gtest.h>

#include "settings/languages.h"
#include "settings/paths.h"
#include "export/result_fixtures.h"
#include "project/task_files.h"
#include "support/test_support.h"

using namespace korv;
using namespace korv::exportx;

namespace {

class LineSheetTest : public ::testing::Test {
protected:
    // The captions compared below are the English texts, so the language is chosen before a sheet
    // is built.
    void SetUp() override { app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini"); }

    // Three circuits; pair (0,1) has R = 0 so its angle is 0.
    static model::struct_SegmentResult Segment(int id, int type) {
        model::struct_SegmentResult s;
        s.idCurrent = id;
        s.Calc_Col = 3;
        s.TypeSegment = type;
        s.name = "Seg";
        s.len = 10;
        s.circuits = {test::Circuit(0, "", "B", 1, 2, 3, 4), test::Circuit(1, "C", "D", 1, 2, 3, 4),
                      test::Circuit(2, "E", "F", 1, 2, 3, 4)};
        // All nine ordered pairs are stored, though the sheet lists six. Only (0,1) has R = 0
        // while (1,0) keeps 2, so an angle of 0.00 also shows which of the two entries was read.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) s.mutuals.push_back(test::Mutual(i, j, "", "", i == 0 && j == 1 ? 0 : 2, 5));
        return s;
    }

    // Runs the set-up before the segments are written and returns the sheet both steps filled.
    // 46022 is the day serial that appears as 31.12.2025 in the heading.
    TExportSheet& Build(const model::struct_Task& task) {
        SetupExportSheetColumns(builder_, task, 46022);
        BuildLineParametersSheet(builder_, task);
        return *wb_.Sheets[0];
    }

    // Declared before the builder, which is constructed from it.
    TExportWorkbook wb_;
    ExportBuilder builder_{wb_};
};

}  // namespace

TEST_F(LineSheetTest, TitleAndLayoutOfOneSegment) {
    model::struct_Task t;
    t.General.Task_Name = "/home/user/Tasks/line.pdj";
    t.varResults.Results = {Segment(0, 0)};
    TExportSheet& s = Build(t);
    // Cells are addressed column first, then row.
    EXPECT_EQ(s.GetCellText(1, 1), "File :");
    EXPECT_EQ(s.GetCellText(2, 1), "line.pdj");
    EXPECT_EQ(s.GetCellText(7, 1), "31.12.2025");
    EXPECT_EQ(s.GetColumnWidth(1), 110);
    EXPECT_EQ(s.GetColumnWidth(0), 20);
    // Row 3 caption, 4 headings, 5 block caption, 6-8 circuits, 9 zero
    // block caption, 10-15 the six pairs.
    EXPECT_EQ(s.GetCellText(1, 3), "Section:0");
    EXPECT_EQ(s.GetCellText(2, 3), "Seg");
    EXPECT_EQ(s.GetCellText(8, 3), "10.000");
    EXPECT_EQ(s.GetCellText(1, 4), "Node");
    EXPECT_EQ(s.GetCellText(14, 4), "km");
    EXPECT_EQ(s.GetCellText(1, 5), "Positive Sequence Impedance");
    EXPECT_EQ(s.GetCellText(9, 5), "Positive Sequence Resist.");
    EXPECT_EQ(s.GetCellText(1, 6), "[ - B]");
    // An empty start name becomes a single space in its own column, but stays empty inside the
    // bracketed name.
    EXPECT_EQ(s.GetCellText(2, 6), " ");
    EXPECT_EQ(s.GetCellText(4, 6), "1.0000");
    // The value per km: 1.0000 over a length of 10.
    EXPECT_EQ(s.GetCellText(9, 6), "0.1000");
    EXPECT_EQ(s.FindCell(9, 6)->FillColor, kYellow);
    EXPECT_EQ(s.GetCellText(18, 6), "1");
    EXPECT_EQ(s.GetCellText(19, 6), "3.0000");
    EXPECT_EQ(s.GetCellText(1, 9), "Zero Sequence Impedance");
    const char* ordinals[][2] = {{"1", "1"}, {"1", "2"}, {"1", "3"}, {"2", "2"}, {"2", "3"}, {"3", "3"}};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s.GetCellText(2, 10 + k), ordinals[k][0]);
        EXPECT_EQ(s.GetCellText(3, 10 + k), ordinals[k][1]);
        bool self = ordinals[k][0] == std::string(ordinals[k][1]);
        // Column 1 is filled only where a circuit is paired with itself.
        EXPECT_EQ(s.GetCellText(1, 10 + k).empty(), !self);
        EXPECT_EQ(s.GetCellText(18, 10 + k), "0") << "three circuits give code 0";
    }
    EXPECT_EQ(s.GetCellText(24, 11), " ");
    EXPECT_EQ(s.GetCellText(25, 13), "D");
    // Pair (1,2) has R = 0: angle 0.00 although X is 5.
    EXPECT_EQ(s.GetCellText(7, 11), "0.00");
    EXPECT_EQ(s.GetCellText(6, 11), "5.0000");
    // The 14 advances are the 13 rows from 3 to 15 and the gap after the segment.
    EXPECT_EQ(s.RowCount, 6 + 1 + 14) << "the set-up rows, one more, and one per advance";
}

TEST_F(LineSheetTest, BlankTotalCableAndZeroLength) {
    model::struct_Task t;
    model::struct_SegmentResult blank = Segment(-1, 0);
    // Calc_Col stays 3 and the nine mutuals remain, yet one pair row results: the pair rows follow
    // the circuits left here.
    blank.circuits.resize(1);
    model::struct_SegmentResult total = Segment(0, 0);
    total.Calc_Col = 2;
    total.len = 0;
    total.circuits.resize(1);
    model::struct_SegmentResult cable = Segment(1, 1);
    t.varResults.Results = {blank, total, cable};
    TExportSheet& s = Build(t);
    // Blank: its circuit at row 3 directly, then its zero block caption.
    EXPECT_EQ(s.GetCellText(1, 3), "[ - B]");
    EXPECT_EQ(s.GetCellText(1, 4), "Zero Sequence Impedance");
    EXPECT_EQ(s.GetCellText(2, 5), "1");
    EXPECT_EQ(s.GetCellText(18, 5), "2") << "a single circuit gives code 2";
    // Total at position 1: "All Line", length shown as 1, codes 11 and 110.
    EXPECT_EQ(s.GetCellText(1, 7), "Section:1");
    // An id of 0 is not enough for this caption, as the same id keeps the name "Seg" in the test
    // above. The section number 1 is the position in the results, not the id.
    EXPECT_EQ(s.GetCellText(2, 7), "All Line");
    EXPECT_EQ(s.GetCellText(8, 7), "1.000");
    EXPECT_EQ(s.GetCellText(14, 10), "1.000");
    // With the zero length taken as 1, the value per km equals the total.
    EXPECT_EQ(s.GetCellText(9, 10), s.GetCellText(4, 10));
    EXPECT_EQ(s.GetCellText(18, 10), "11");
    EXPECT_EQ(s.GetCellText(18, 12), "110");
    // Cable segment: pair susceptance 0, self pairs the circuit's Z1.B.
    int zero_caption = 14 + 3 + 3;
    EXPECT_EQ(s.GetCellText(1, zero_caption), "Zero Sequence Impedance");
    EXPECT_EQ(s.GetCellText(8, zero_caption + 1), "2.5000");
    EXPECT_EQ(s.GetCellText(8, zero_caption + 2), "0.0000");
}

TEST_F(LineSheetTest, TransformerTaskGetsNoSheet) {
    model::struct_Task t;
    t.General.Tab_El = model::kTabTAT;
    // The set-up would put "File :" in this cell, so the surviving text shows that it left the
    // heading unwritten.
    wb_.Sheets[0]->SetCellText(1, 1, "untouched");
    SetupExportSheetColumns(builder_, t, 0);
    EXPECT_EQ(wb_.Sheets[0]->GetCellText(1, 1), "untouched");
}

TEST(ExportResultsJson, WritesTheResultsFileThatReadsBack) {
    korv::test::TempDir dir;
    model::struct_Task t = test::LineTask();
    ExportResultsJson(dir / "r.json", t);
    model::struct_varSegmentResult back;
    // Reading goes through the project's own loader, so a change of format on one side alone fails
    // here.
    project::LoadResultsFile(dir / "r.json", back);
    EXPECT_EQ(back.Results.size(), 2u);
    EXPECT_EQ(back.Results[1].circuits[2].Bus2, "12");
}
