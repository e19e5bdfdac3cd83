#include "export/input_data_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/languages.h"
#include "app/paths.h"
#include "export/report_fixtures.h"

using namespace korv;
using namespace korv::exportx;

namespace {

class InputDataSheetTest : public ::testing::Test {
protected:
    void SetUp() override { app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini"); }
    TExportWorkbook wb_;
    TExportBuilder b_{wb_};
};

std::vector<std::string> RowTexts(const TExportSheet& s, int row, int last_col) {
    std::vector<std::string> out;
    for (int c = 1; c <= last_col; ++c) out.push_back(s.GetCellText(c, row));
    return out;
}

bool Merged(const TExportSheet& s, int col, int row, int right, int bottom) {
    TMergeRange r;
    return s.FindMergeSpan(col, row, r) && r == TMergeRange{col, row, right, bottom};
}

}  // namespace

TEST_F(InputDataSheetTest, OverheadAndCableSegmentsOfAMixedSheet) {
    const model::struct_Task task = reportfix::InputDataTask();
    TExportSheet& s = *wb_.Sheets[1];
    const int rows_before = s.RowCount;
    BuildInputDataSheet(b_, task);
    EXPECT_EQ(wb_.ActiveSheetIndex, 1);

    // Texts laid out by hand from the fixture: numbers in the shortest
    // form, empty names as one blank; column 3 holds no segment and gets no
    // caption.
    using Row = std::vector<std::string>;
    const std::string blanks = "  ";
    const std::vector<std::pair<int, Row>> expected = {
        {3, {"Section", "OHL part", "", "", "", "", "", "12.500"}},
        {4, {"Line:1", "Bus1", "Bus2", "X start:", "Tower", "Wire", "Bundle n", "Bundle d", "Insulator", "№ ",
             "Rg, Om*m", "Y start:", "X end:", "T °c", "Hmin", ""}},
        {5, {"Circuit: 1", "A1", "B1", "0", "P110-2", "AC-240/32", "1", "0", "PS-70", "8", "100", "1.25", "0.5", "25",
             "7", ""}},
        {6, {"Circuit: 2", " ", " ", "0", "P110-2", " ", "2", "400", " ", "9", "100", "1.25", "0.5", "25", "6.5", ""}},
        {7, {"Shield wire: 1", "A1", "B1", " ", " ", "TK-70", "1", "0", "Mode:", "3", " ", " ", " ",
             "3 — shield wire used as an OHL phase", " ", ""}},
        {8, {"Shield wire: 2", " ", " ", " ", " ", " ", "0", "0", "Mode:", "7", " ", " ", " ", " ", " ", ""}},
        // Row number 3 of the segment is missing: the block of row 4 follows
        // directly, over the rule that was prepared below row 2's block.
        {9, {"Line:2", "Bus1", "Bus2", "X start:", "Tower", "Wire", "Bundle n", "Bundle d", "Insulator", "№ ",
             "Rg, Om*m", "Y start:", "X end:", "T °c", "Hmin", ""}},
        {10, {"Circuit: 1", "C1", "D1", "40", "U110", "AC-120/19", "1", "0", "PS-70", "7", "30", "0", "40", "25", "6",
              ""}},
        {11, Row(15, blanks)},
        {12, {"Section", "Cable part", "", "", "", "", "", "1.000"}},
        {13, {"Cable", "Bus1", "Bus2", "X start:", "Cable", "", "Mode:", "", "", "", "Rg, Om*m", "T °c", "Y start:"}},
        {14, {"Circuit", "B1", " ", "250", "APvPu2g 1x630", "", "2 - Grounded on both sides (without shield transposition)",
              "", "", "", "50", "65", "-1500"}},
        {15, Row(13, blanks)},
    };
    for (const auto& [row, texts] : expected) {
        SCOPED_TRACE(row);
        EXPECT_EQ(RowTexts(s, row, static_cast<int>(texts.size())), texts);
    }
    EXPECT_EQ(RowTexts(s, 16, 16), Row(16, ""));
    EXPECT_EQ(s.GetCellText(14, 15), "");  // the cable closing rule stops at column 13
    // Three rows of title and gap, then one per row written (3 to 15).
    EXPECT_EQ(s.RowCount, rows_before + 2 + 13);

    // Captions bold, the segment name over columns 2 to 7.
    EXPECT_EQ(s.FindCell(1, 3)->FontStyle & kFontBold, kFontBold);
    EXPECT_TRUE(Merged(s, 2, 3, 8, 4));
    EXPECT_TRUE(Merged(s, 2, 12, 8, 13));
    // Heading rows bold, data rows plain, in the small font of the rows.
    for (int c = 1; c <= 15; ++c) {
        EXPECT_EQ(s.FindCell(c, 4)->FontStyle & kFontBold, kFontBold) << c;
        EXPECT_EQ(s.FindCell(c, 5)->FontStyle & kFontBold, 0) << c;
    }
    EXPECT_EQ(s.FindCell(1, 5)->FontSize, 7);
    // The shield-wire mode shows in the block of columns 10 to 15.
    EXPECT_TRUE(Merged(s, 10, 7, 16, 8));
    // The cable and its bonding text in blocks of columns 5-6 and 7-10, on
    // both cable rows.
    for (int row : {13, 14}) {
        EXPECT_TRUE(Merged(s, 5, row, 7, row + 1)) << row;
        EXPECT_TRUE(Merged(s, 7, row, 11, row + 1)) << row;
    }
    for (int c = 1; c <= 16; ++c) EXPECT_EQ(s.FindCell(c, 13)->FontStyle & kFontBold, kFontBold) << c;
    EXPECT_EQ(s.FindCell(1, 14)->FontStyle & kFontBold, 0);
}

TEST_F(InputDataSheetTest, BondingTextsAndEmptySheets) {
    struct Case {
        int mode;
        const char* text;
    };
    const Case cases[] = {{0, "0 - Not grounded"},
                          {1, "1 - Grounded on one side (transposition has no effect)"},
                          {3, "3 - Grounded on both sides (with shield transposition)"},
                          {4, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        model::struct_Task task = reportfix::InputDataTask();
        task.Line_Cable_Models[0].Segments[1].Lines[0].Cable.General.Mode = c.mode;
        TExportWorkbook wb;
        TExportBuilder b{wb};
        BuildInputDataSheet(b, task);
        EXPECT_EQ(wb.Sheets[1]->GetCellText(7, 14), c.text);
    }
    // A task without a line sheet writes nothing below the title rows.
    model::struct_Task none;
    none.General.Tab_El = model::kTabTAT;
    TExportWorkbook wb;
    TExportBuilder b{wb};
    BuildInputDataSheet(b, none);
    EXPECT_TRUE(wb.Sheets[1]->Cells.empty());
    EXPECT_EQ(b.ExportRow, 3);
}

TEST_F(InputDataSheetTest, CableRowWriter) {
    TExportSheet& s = *wb_.Sheets[1];
    wb_.ActiveSheetIndex = 1;
    s.SetCellText(16, 9, "old");
    s.SetCellText(6, 9, "old");
    WriteCableRow(b_, 4, 9, {"a", "b", "c", "d", "e", "f", "g", "h", "i"});
    const std::vector<std::string> texts = RowTexts(s, 9, 16);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c", "d", "e", "", "f", "", "", "", "g", "h", "i", "", "", ""}));
    EXPECT_EQ(s.FindCell(8, 9), nullptr);  // kind 4 creates no cells of its own
    EXPECT_EQ(s.FindCell(1, 9)->FontStyle, 0);
    WriteCableRow(b_, 0, 10, {"", "", "", "", "", "", "", "", ""});
    EXPECT_EQ(s.FindCell(16, 10)->FontStyle, kFontBold);  // heading kinds make all sixteen bold
    EXPECT_EQ(s.Merges.size(), 4u);
}
