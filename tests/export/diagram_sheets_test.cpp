// The worksheets of the graphic sheets and the mutual-parameter workbook,
// with English texts. The block arithmetic is checked with sizes worked
// out by hand; the sheets built from the double-circuit fixture are
// checked for where everything lands.

#include "export/diagram_sheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/paths.h"
#include "base/errors.h"
#include "export/diagram_fixtures.h"
#include "export/input_diagram.h"
#include "export/result_diagram.h"
#include "export/zip_reader.h"
#include "support/test_support.h"

using namespace korv;
using namespace korv::exportx;

namespace {

class DiagramSheets : public ::testing::Test {
protected:
    void SetUp() override { app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini"); }
};

const TSheetTitle kTitle{"/home/user/Tasks/double circuit.pdj", 46022};  // 31.12.2025

TExportLineDiagram ResultDiagram() {
    const model::struct_Task task = diagramfix::DoubleCircuitTask();
    TExportLineDiagram d(true);
    for (const auto& r : task.varResults.Results) FillLineDiagramFromResults(d, r, task.varResults);
    return d;
}

bool Merged(const TExportSheet& s, int col, int row, int cols) {
    TMergeRange r;
    return s.FindMergeSpan(col, row, r) && r == TMergeRange{col, row, col + cols, row + 1};
}

TEST(DiagramBlock, WidePicturesAreShownAt1600Pixels) {
    struct Case {
        int w, h, fw, fh;
    } cases[] = {{2000, 500, 1600, 400}, {1600, 300, 1600, 300}, {1601, 100, 1600, 100},
                 {4000, 3, 1600, 1},     {3200, 1, 1600, 1},     {640, 200, 640, 200}};
    for (const Case& k : cases) {
        int w = k.w, h = k.h;
        FitDiagramPicture(w, h);
        EXPECT_EQ(w, k.fw) << k.w << " × " << k.h;
        EXPECT_EQ(h, k.fh) << k.w << " × " << k.h;
    }
}

TEST(DiagramBlock, ColumnsOfABlock) {
    using W = std::array<std::int32_t, 8>;
    const W tables = {100, 90, 60, 60, 60, 40, 80, 60};
    struct Case {
        int width;
        bool from_tables;
        W columns;
    } cases[] = {
        // 640 without tables: 80 each, column 6 at 100 (660); the block must
        // hold ceil(716.8) + 12 = 729: 69 more, 8 each and 1 more for the
        // first five.
        {640, false, {89, 89, 89, 89, 89, 88, 108, 88}},
        // From the tables + 5, at least 64: 105, 95, 65, 65, 65, 70 (column
        // 5 at least 70), 100 (column 6 at least 100), 65 = 630; 99 more:
        // 12 each, 1 more for the first three.
        {640, true, {118, 108, 78, 77, 77, 82, 112, 77}},
        // 300 without tables: at least 50: 50 × 6 + 70 + 100 = 470, more
        // than 336 + 12: nothing added.
        {300, false, {50, 50, 50, 50, 50, 70, 100, 50}},
        // 625: 625 / 8 = 78.125, so 79; 7 × 79 + 100 = 653; 625 × 1.12 is
        // exactly 700: 712 - 653 = 59, 7 each and 1 more for the first three.
        {625, false, {87, 87, 87, 86, 86, 86, 107, 86}},
    };
    for (const Case& k : cases) EXPECT_EQ(DiagramBlockColumns(k.width, tables, k.from_tables), k.columns) << k.width;
}

TEST_F(DiagramSheets, ResultDiagramSheet) {
    const TExportLineDiagram d = ResultDiagram();
    const auto sheet = BuildDiagramSheet(d, "Result Graphics", true, true, 0, kTitle);
    const TExportSheet& s = *sheet;
    EXPECT_EQ(s.Name, "Result Graphics");
    EXPECT_EQ(s.FixedCols, 1);
    EXPECT_EQ(s.FixedRows, 1);
    EXPECT_EQ(s.DefaultFont.Size, 9);
    // Four sections: columns 1-8, 10-17, 19-26, 28-35, gaps of 18 px with
    // a page break after 9, 18 and 27.
    EXPECT_EQ(s.ColCount, 36);
    EXPECT_EQ(s.ColumnBreaks, (std::vector<std::int32_t>{9, 18, 27}));
    for (int gap : {9, 18, 27}) EXPECT_EQ(s.GetColumnWidth(gap), 18);
    EXPECT_EQ(s.ColumnWidths.count(36), 0u);
    // The pictures side by side on row 3 at their own size, named after
    // their sections.
    ASSERT_EQ(s.Images.size(), 4u);
    const char* names[] = {"Section_1_All Line", "Section_2_Span 1", "Section_3_Span 2", "Section_4_Span 3"};
    int tallest = 0, widest = 0;
    for (int i = 0; i < 4; ++i) {
        const TExportImage& im = s.Images[static_cast<std::size_t>(i)];
        EXPECT_EQ(im.Col, 9 * i + 1);
        EXPECT_EQ(im.Row, 3);
        EXPECT_EQ(im.ColSpan, 0);
        EXPECT_EQ(im.Name, names[i]);
        EXPECT_LE(im.Width, 1600);
        EXPECT_EQ(im.Data.substr(1, 3), "PNG");
        tallest = std::max(tallest, im.Height);
        // With tables every column is at least 64, 70 and 100, and the
        // block holds 1.12 × the picture + 12.
        int block = 0;
        for (int c = 0; c < 8; ++c) {
            const int w = s.GetColumnWidth(9 * i + 1 + c);
            EXPECT_GE(w, c == 5 ? 70 : c == 6 ? 100 : 64);
            block += w;
        }
        EXPECT_GE(block, static_cast<int>(std::ceil(im.Width * 1.12)) + 12 - 1);
        widest = std::max(widest, block);
    }
    EXPECT_EQ(s.PrintScale, std::clamp(70000 / (widest + 18), 10, 100));
    // Title row 1 and the rows of the picture.
    EXPECT_EQ(s.GetCellText(1, 1), "File :");
    EXPECT_TRUE(s.FindCell(1, 1)->FontStyle & kFontBold);
    EXPECT_EQ(s.GetCellText(2, 1), "double circuit.pdj");
    EXPECT_TRUE(Merged(s, 2, 1, 4));
    EXPECT_EQ(s.GetCellText(6, 1), "Date:");
    EXPECT_EQ(s.FindCell(7, 1)->Kind, ckDate);
    EXPECT_EQ(s.FindCell(7, 1)->Value, 46022);
    EXPECT_EQ(s.GetCellText(11, 1), "double circuit.pdj");
    EXPECT_EQ(s.GetRowHeight(1), 25);
    EXPECT_EQ(s.GetRowHeight(2), 12);
    const int k = (tallest + 23) / 24;
    for (int r = 3; r <= 3 + k; ++r) EXPECT_EQ(s.GetRowHeight(r), 24) << r;
    // Table 2 of span 1 (block from column 10) below the pictures.
    const int t2 = 3 + k + 1;
    EXPECT_EQ(s.GetRowHeight(t2), 25);
    EXPECT_EQ(s.GetRowHeight(t2 + 1), 38);
    EXPECT_EQ(s.GetCellText(10, t2), "Positive Sequence");
    EXPECT_TRUE(Merged(s, 10, t2, 8));
    EXPECT_EQ(s.FindCell(10, t2)->FontSize, 11);
    EXPECT_EQ(s.FindCell(10, t2)->FontColor, 0x332314u);
    EXPECT_TRUE(Merged(s, 10, t2 + 1, 2));
    EXPECT_EQ(s.GetCellText(10, t2 + 1), "Circuits\nNodes");
    EXPECT_EQ(s.FindCell(10, t2 + 1)->Borders, kBorderTop | kBorderLeft | kBorderBottom);
    EXPECT_EQ(s.FindCell(11, t2 + 1)->Borders, kBorderTop | kBorderBottom | kBorderRight);
    EXPECT_EQ(s.FindCell(11, t2 + 1)->FillColor, 0xF1EDE8u);
    EXPECT_EQ(s.GetCellText(12, t2 + 1), "R₁, Ω");
    EXPECT_EQ(s.FindCell(12, t2 + 1)->HorzAlign, 2);
    EXPECT_TRUE(s.FindCell(12, t2 + 1)->WrapText);
    // Circuit 1 of span 1: 1.2 + j4.2 Ω, |Z| = sqrt(19.08), 27 μS, 10 km.
    const int row = t2 + 2;
    EXPECT_EQ(s.GetRowHeight(row), 34);
    EXPECT_EQ(s.GetCellText(10, row), "Circuit 1\nA1–B1");
    EXPECT_EQ(s.FindCell(10, row)->FillColor, 0xF8F2EAu);
    const TExportCell* r1 = s.FindCell(12, row);
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->Kind, ckNumber);
    EXPECT_NEAR(r1->Value, 1.2, 1e-12);
    EXPECT_EQ(r1->NumberFormat, "0.0000");
    EXPECT_EQ(r1->HorzAlign, 1);
    EXPECT_TRUE(r1->FontStyle & kFontBold);
    EXPECT_EQ(r1->Borders, 15);
    EXPECT_NEAR(s.FindCell(14, row)->Value, std::sqrt(19.08), 1e-12);
    EXPECT_NEAR(s.FindCell(15, row)->Value, std::atan2(4.2, 1.2) * 180 / M_PI, 1e-9);
    EXPECT_EQ(s.FindCell(15, row)->NumberFormat, "0.00");
    EXPECT_EQ(s.FindCell(16, row)->Value, 27);
    EXPECT_EQ(s.FindCell(17, row)->Value, 10);
    EXPECT_EQ(s.FindCell(17, row)->NumberFormat, "0.000");
    // Table 1 three rows below table 2's two: title, subtitle, heading,
    // the pairs; the pair row plain: its first cell tinted, the second white.
    const int t1 = t2 + 2 + 3;
    EXPECT_EQ(s.GetCellText(10, t1), "Zero Sequence — Mutual parameters");
    EXPECT_EQ(s.GetCellText(10, t1 + 1), "Circuits: 2 · Pairs: 3 (including self parameters)");
    EXPECT_FALSE(s.FindCell(10, t1 + 1)->FontStyle & kFontBold);
    EXPECT_EQ(s.GetRowHeight(t1 + 1), 24);
    EXPECT_EQ(s.GetCellText(11, t1 + 2), "Associated circuit\nNodes");
    EXPECT_EQ(s.GetCellText(10, t1 + 4), "");
    EXPECT_EQ(s.FindCell(10, t1 + 4)->FillColor, 0xF8F7F6u);
    EXPECT_EQ(s.FindCell(11, t1 + 4)->FillColor, 0xFFFFFFu);
    EXPECT_EQ(s.GetCellText(11, t1 + 4), "Circuit 2\nA2–B2");
    EXPECT_NEAR(s.FindCell(12, t1 + 4)->Value, 1.8, 1e-12);
    EXPECT_FALSE(s.FindCell(12, t1 + 4)->FontStyle & kFontBold);
    EXPECT_EQ(s.FindCell(12, t1 + 4)->FillColor, 0xFFFFFFu);
    // The footnote under the longest table 1 (three rows), 78 px high.
    const int f = t1 + 3 + 3;
    EXPECT_EQ(s.GetRowHeight(f), 78);
    EXPECT_TRUE(Merged(s, 10, f, 8));
    EXPECT_EQ(s.GetCellText(10, f).substr(0, 17), "Highlighted rows:");
    EXPECT_EQ(s.RowCount, f + 1);
}

TEST_F(DiagramSheets, InputDiagramSheetWithoutTablesAndExtraRows) {
    const model::struct_Task task = diagramfix::DoubleCircuitTask();
    TExportLineDiagram d(false);
    d.TaskView = true;
    FillInputDiagram(d, task, {});
    // Five rows left free above: the title row is 6, the pictures at 8.
    const auto sheet = BuildDiagramSheet(d, "Input Graphics", false, false, 5, kTitle);
    const TExportSheet& s = *sheet;
    EXPECT_EQ(s.ColCount, 27);
    EXPECT_EQ(s.GetCellText(1, 6), "File :");
    EXPECT_EQ(s.GetRowHeight(6), 25);
    EXPECT_EQ(s.GetRowHeight(7), 12);
    ASSERT_EQ(s.Images.size(), 3u);
    int tallest = 0;
    for (int i = 0; i < 3; ++i) {
        const TExportImage& im = s.Images[static_cast<std::size_t>(i)];
        EXPECT_EQ(im.Row, 8);
        tallest = std::max(tallest, im.Height);
        // Without tables the columns follow the picture alone.
        const auto w = DiagramBlockColumns(im.Width, {}, false);
        for (int c = 0; c < 8; ++c) EXPECT_EQ(s.GetColumnWidth(9 * i + 1 + c), w[static_cast<std::size_t>(c)]);
    }
    // No table cells: the sheet ends with the picture rows.
    const int k = (tallest + 23) / 24;
    EXPECT_EQ(s.RowCount, 8 + k + 1);
    for (const auto& [key, cell] : s.Cells) EXPECT_LE(ExportKeyRow(key), 6);
}

TEST_F(DiagramSheets, ADiagramWithoutSections) {
    TExportLineDiagram d(true);
    const auto sheet = BuildDiagramSheet(d, "Empty", true, true, 0, kTitle);
    EXPECT_EQ(sheet->ColCount, 9);
    EXPECT_TRUE(sheet->Images.empty());
    EXPECT_EQ(sheet->PrintScale, 0);
    EXPECT_TRUE(sheet->ColumnBreaks.empty());
    // Row 3 for the (missing) pictures, then nothing.
    EXPECT_EQ(sheet->RowCount, 4);
    const auto passports = BuildPassportSheet(d, "Empty", kTitle);
    EXPECT_EQ(passports->ColCount, 17);
    EXPECT_EQ(passports->RowCount, 2);
}

TEST_F(DiagramSheets, PassportSheetOfThreeSections) {
    const model::struct_Task task = diagramfix::DoubleCircuitTask();
    TExportLineDiagram d(false);
    d.PassportView = true;
    FillInputDiagram(d, task, {});
    ASSERT_EQ(d.Sections.size(), 3u);
    const auto sheet = BuildPassportSheet(d, "Input Graphics", kTitle);
    const TExportSheet& s = *sheet;
    EXPECT_EQ(s.ColCount, 51);
    EXPECT_EQ(s.ColumnBreaks, (std::vector<std::int32_t>{17, 34}));
    EXPECT_EQ(s.GetColumnWidth(17), 18);
    EXPECT_EQ(s.GetColumnWidth(34), 18);
    EXPECT_EQ(s.PrintScale, 80);  // 70000 div 872
    EXPECT_EQ(s.GetRowHeight(1), 30);
    for (int b : {1, 18, 35}) {
        EXPECT_EQ(s.GetCellText(b, 1), "double circuit.pdj");
        EXPECT_TRUE(s.FindCell(b, 1)->FontStyle & kFontBold);
        EXPECT_TRUE(Merged(s, b, 1, 10));
        EXPECT_TRUE(Merged(s, b + 10, 1, 6));
        EXPECT_EQ(s.FindCell(b + 10, 1)->Kind, ckDate);
        // The pages start on row 3 in columns of 53 px.
        EXPECT_EQ(s.GetColumnWidth(b), 53);
        EXPECT_EQ(s.GetColumnWidth(b + 15), 53);
        EXPECT_EQ(s.GetRowHeight(3), 36);
    }
    // Three identical pages: the sheet ends after the page's rows.
    EXPECT_EQ(s.RowCount, 3 + d.Sections[0]->Passport.RowCount);
}

TMutualGridCopy PairsGrid() {
    TMutualGridCopy g;
    g.Cells = {{"", "Pair", "", "R0", "X0", "φ"},
               {"Circuit 1", "1-1", "", "3.0000", "12.5000", "76.50"},
               {"", "1-2", "", "1.8000", "6.0000", "73.30"},
               {"Circuit 2", "2-2", "", "3,0000", "n/a", ""}};
    g.ColumnWidths = {40, 120, 60, 120, 120, 80};
    g.RowHeights = {30, 25, 25, 25};
    g.FixedCols = 2;
    g.PixelsPerInch = 120;
    return g;
}

TEST_F(DiagramSheets, MutualGridAboveTheDiagram) {
    auto panel = CreateTaskLineDiagram(diagramfix::DoubleCircuitTask(), 3);
    ASSERT_NE(panel, nullptr);
    const TMutualGridCopy grid = PairsGrid();
    const auto sheet = BuildMutualGridSheet(grid, *panel, true, "note one", "note two", kTitle);
    const TExportSheet& s = *sheet;
    EXPECT_EQ(s.Name, "Mutual parameters");
    EXPECT_EQ(s.FixedCols, 2);
    EXPECT_EQ(s.FixedRows, 1);
    // The diagram below: n + 3 = 7 rows left free, its title row 8 and
    // its picture at row 10.
    EXPECT_EQ(s.GetCellText(1, 8), "File :");
    ASSERT_EQ(s.Images.size(), 1u);
    EXPECT_EQ(s.Images[0].Row, 10);
    // Widths at 96 ppi + 10 (40 -> 32 + 10, 120 -> 96 + 10), or the
    // diagram's where that is wider.
    const auto plain = BuildDiagramSheet(*panel, "x", true, true, 7, kTitle);
    for (int c = 0; c < 6; ++c) {
        const int own = grid.ColumnWidths[static_cast<std::size_t>(c)] * 96 / 120 + 10;
        EXPECT_EQ(s.GetColumnWidth(c + 1), std::max(own, plain->GetColumnWidth(c + 1))) << c;
    }
    // Heights at 96 ppi, at least 22: 30 -> 24, 25 -> 20 -> 22.
    EXPECT_EQ(s.GetRowHeight(1), 24);
    EXPECT_EQ(s.GetRowHeight(2), 22);
    // Values of the pairs from column 2 on as numbers ("3,0000" too), with
    // "0.00" in grid column 5; other texts stay texts.
    const TExportCell* r0 = s.FindCell(4, 2);
    ASSERT_NE(r0, nullptr);
    EXPECT_EQ(r0->Kind, ckNumber);
    EXPECT_EQ(r0->Value, 3);
    EXPECT_EQ(r0->NumberFormat, "0.0000");
    EXPECT_EQ(s.FindCell(6, 2)->NumberFormat, "0.00");
    EXPECT_NEAR(s.FindCell(6, 2)->Value, 76.5, 1e-12);
    EXPECT_EQ(s.FindCell(4, 4)->Kind, ckNumber);
    EXPECT_EQ(s.FindCell(4, 4)->Value, 3);
    EXPECT_EQ(s.FindCell(5, 4)->Kind, ckText);
    EXPECT_EQ(s.GetCellText(5, 4), "n/a");
    EXPECT_EQ(s.FindCell(2, 2)->Kind, ckText);  // column 1: texts always
    EXPECT_TRUE(s.FindCell(2, 2)->WrapText);
    // Headings: row 0, column 0 and the rows that name a circuit.
    auto heading = [&](int col, int row) {
        const TExportCell* c = s.FindCell(col, row);
        return c && c->FillColor == 0xF1EDE8u && (c->FontStyle & kFontBold);
    };
    EXPECT_TRUE(heading(3, 1));
    EXPECT_TRUE(heading(1, 3));
    EXPECT_TRUE(heading(4, 2));
    EXPECT_FALSE(heading(4, 3));
    EXPECT_TRUE(heading(4, 4));
    // The notes on rows 5 and 6 over all columns but the header column.
    EXPECT_EQ(s.ColCount, 9);
    EXPECT_TRUE(Merged(s, 1, 5, 8));
    EXPECT_EQ(s.GetCellText(1, 5), "note one");
    EXPECT_EQ(s.GetRowHeight(5), 58);
    EXPECT_TRUE(Merged(s, 1, 6, 8));
    EXPECT_EQ(s.GetRowHeight(6), 38);
    EXPECT_TRUE(s.FindCell(1, 6)->WrapText);

    // The matrix view: texts only, the diagonal as headings.
    const auto matrix = BuildMutualGridSheet(grid, *panel, false, "", "", kTitle);
    EXPECT_EQ(matrix->FindCell(4, 2)->Kind, ckText);
    EXPECT_EQ(matrix->GetCellText(4, 2), "3.0000");
    auto mheading = [&](int col, int row) {
        const TExportCell* c = matrix->FindCell(col, row);
        return c && c->FillColor == 0xF1EDE8u;
    };
    EXPECT_TRUE(mheading(3, 3));   // grid (2, 2)
    EXPECT_TRUE(mheading(4, 4));   // grid (3, 3)
    EXPECT_FALSE(mheading(4, 2));  // grid (3, 1)
    EXPECT_FALSE(mheading(2, 4));  // a circuit's row is no heading here
}

TEST_F(DiagramSheets, MutualParameterWorkbookIsWrittenWithOneSheet) {
    test::TempDir dir;
    const std::string file = dir / "Grid2.xlsx";
    auto panel = CreateTaskLineDiagram(diagramfix::DoubleCircuitTask(), 3);
    ASSERT_NE(panel, nullptr);
    BuildMutualParameterSheet(file, PairsGrid(), *panel, true, "note one", "note two", kTitle);
    const auto entries = test::ReadZipEntries(test::ReadFile(file));
    int sheets = 0, pictures = 0;
    std::string sheet_xml;
    for (const auto& [name, data] : entries) {
        if (name.rfind("xl/worksheets/sheet", 0) == 0) {
            ++sheets;
            sheet_xml = data;
        }
        if (name.rfind("xl/media/", 0) == 0) ++pictures;
    }
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(pictures, 1);
    // Four grid rows: the notes on rows 5 and 6 merged over the sheet's
    // columns but the header column (ColCount 9: A to H).
    EXPECT_NE(sheet_xml.find("<mergeCell ref=\"A5:H5\"/>"), std::string::npos);
    EXPECT_NE(sheet_xml.find("<mergeCell ref=\"A6:H6\"/>"), std::string::npos);
    // A folder that does not exist: the writer's error reaches the caller
    // and nothing is left behind.
    const std::string missing = dir / "no such folder/Grid2.xlsx";
    EXPECT_THROW(BuildMutualParameterSheet(missing, PairsGrid(), *panel, true, "", "", kTitle), base::Exception);
    EXPECT_EQ(test::ListFolder(dir.path()), "Grid2.xlsx");
    EXPECT_EQ(MutualParameterWorkbookPath(), app::GetAppBaseDir() + "Export/Grid2.xlsx");
}

}  // namespace
