/*
 * Checks the XLSX export from small to large: helpers, then the XML of one sheet or drawing, then
 * packages built in memory, and last saving to disk. The XML tests search for exact fragments, so
 * a changed attribute order fails them just as a wrong value does. Package tests unpack the bytes
 * with ReadZipEntries, directly where archive order counts and through Parts where a part is
 * looked up by name. Cells are addressed as column, then row, and index 0 is a header that is not
 * exported.
 */
#include "export/xlsx_writer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <map>

#include "base/errors.h"
#include "base/text.h"
#include "export/fixture_workbook.h"
#include "export/zip_reader.h"
#include "support/test_support.h"

using namespace korv::exportx;
using korv::test::ListFolder;
using korv::test::ReadFile;
using korv::test::TempDir;

namespace {
std::map<std::string, std::string> Parts(const std::string& bytes) {
    std::map<std::string, std::string> m;
    for (auto& [name, data] : korv::test::ReadZipEntries(bytes)) m[name] = data;
    return m;
}
}  // namespace

TEST(XlsxHelpers, Table) {
    EXPECT_EQ(ColumnLetters(1), "A");
    // Column letters have no zero digit: after Z comes AA, and XFD is 24·676 + 6·26 + 4 = 16384.
    // Column 0 does not exist and gives an empty string.
    EXPECT_EQ(ColumnLetters(26), "Z");
    EXPECT_EQ(ColumnLetters(27), "AA");
    EXPECT_EQ(ColumnLetters(16384), "XFD");
    EXPECT_EQ(ColumnLetters(0), "");
    EXPECT_EQ(CellRef(2, 3), "B3");
    // The colour holds red in its lowest byte, while the result runs alpha, red, green, blue:
    // 0x00CCFFFF has red FF, green FF and blue CC.
    EXPECT_EQ(XlsxArgbColor(0x00CCFFFF), "FFFFFFCC");
    EXPECT_EQ(XlsxArgbColor(0x00FF0000), "FF0000FF");
    EXPECT_EQ(XlsxArgbColor(0xFF00000F), "FFF0F0F0");  // the button-face system colour
    EXPECT_EQ(XlsxArgbColor(kSystemButtonFace), "FFF0F0F0");  // the same index in the other system form
    EXPECT_EQ(XlsxArgbColor(0x80000005), "FFFFFFFF");         // window background
    // Widths by hand: round(64·256/7) = 2341 → 2341/256 = 9.14453125 and
    // round(100·256/7) = 3657 → 14.28515625, also the documented examples of
    // the width rule. The row heights are the documented table (3, 15, 22 and
    // 100 px); any other height is px × 0.75 (30 px → 22.5 pt).
    EXPECT_DOUBLE_EQ(PixelsToExcelWidth(64), 9.14453125);
    EXPECT_DOUBLE_EQ(PixelsToExcelWidth(100), 14.28515625);
    EXPECT_DOUBLE_EQ(PixelsToExcelWidth(0), PixelsToExcelWidth(1));
    EXPECT_DOUBLE_EQ(RowHeightPoints(3), 2.2);
    EXPECT_DOUBLE_EQ(RowHeightPoints(15), 11.05);
    EXPECT_DOUBLE_EQ(RowHeightPoints(22), 16.3);
    EXPECT_DOUBLE_EQ(RowHeightPoints(100), 74.15);
    EXPECT_DOUBLE_EQ(RowHeightPoints(30), 22.5);
    EXPECT_EQ(XmlEscape("a\"&<>'\tb\x01\n"), "a&quot;&amp;&lt;&gt;'\tb\n");
    EXPECT_EQ(XmlEscape("\xCF\xF0"), "Пр") << "legacy bytes never reach the XML as invalid UTF-8";
    // The literals are split because b and c are hex digits and would otherwise be read as part of
    // the escape before them.
    EXPECT_EQ(XmlEscape("a\xEF\xBF\xBE" "b\xEF\xBF\xBF" "c\xEF\xBF\xBD"), "abc\xEF\xBF\xBD") << "U+FFFE/U+FFFF are no XML characters";
}

TEST(XlsxHelpers, SheetNames) {
    EXPECT_EQ(XlsxSheetName("A/B", 1, {}), "A-B");
    EXPECT_EQ(XlsxSheetName("", 3, {}), "Sheet3");
    EXPECT_EQ(XlsxSheetName("a:b?c*d[e]f\\g", 1, {}), "a-b-c-d-e-f-g");
    std::string forty;
    // Each Ж takes two bytes in UTF-8, so the limit of 31 counts characters; a cut by bytes could
    // split a letter, which IsValidUTF8 would show.
    for (int i = 0; i < 40; ++i) forty += "Ж";
    std::string cut = XlsxSheetName(forty, 1, {});
    EXPECT_EQ(korv::base::Utf8Length(cut), 31u);
    EXPECT_TRUE(korv::base::IsValidUTF8(cut));
    EXPECT_EQ(XlsxSheetName("Results", 2, {"results"}), "Results (2)");
    // The suffix has to fit inside the limit: cut is already taken, so the name is shortened
    // further to make room for it.
    EXPECT_EQ(korv::base::Utf8Length(XlsxSheetName(forty, 2, {cut})), 31u);
}

// A new sheet has ColCount and RowCount 2, header included, which leaves the single cell A1. Texts
// at index 0 or 2 lie outside it and must not reach the XML.
TEST(XlsxSheet, EmptySheetAndCellsOutside) {
    TExportSheet s;
    s.SetCellText(0, 1, "header");
    s.SetCellText(1, 0, "header");
    s.SetCellText(2, 1, "beyond ColCount");
    s.SetCellText(1, 2, "beyond RowCount");
    TXlsxStyles styles;
    std::string xml = WriteSheetXml(s, styles, false);
    EXPECT_NE(xml.find("<cols><col min=\"1\" max=\"1\" width=\"9.14453125\" customWidth=\"1\"/></cols>"),
              std::string::npos);
    EXPECT_NE(xml.find("<sheetData><row r=\"1\" ht=\"16.3\" customHeight=\"1\"></row></sheetData>"), std::string::npos);
    EXPECT_EQ(xml.find("header"), std::string::npos);
    TExportSheet narrow;
    narrow.ColCount = 1;
    TXlsxStyles narrow_styles;
    EXPECT_EQ(WriteSheetXml(narrow, narrow_styles, false).find("<cols>"), std::string::npos);
    EXPECT_EQ(xml.find("beyond"), std::string::npos);
}

TEST(XlsxSheet, StylesAreShared) {
    TExportSheet s;
    s.ColCount = 5;
    s.RowCount = 3;
    s.SetCellText(1, 1, "a");
    s.SetCellText(2, 1, "b");
    s.SetCellText(3, 1, "c");
    // Cells of equal format share one entry in styles. Index 0 is the default, A1 and B1 share 1,
    // and bold gives C1 the new index 2. The plain format reuses the default font, hence two fonts
    // for three formats.
    s.GetOrCreateCell(3, 1).FontStyle = kFontBold;
    TXlsxStyles styles;
    std::string xml = WriteSheetXml(s, styles, false);
    EXPECT_EQ(styles.cell_formats.size(), 3u);  // the default, plain, bold
    EXPECT_EQ(styles.fonts.size(), 2u);
    EXPECT_NE(xml.find("<c r=\"A1\" s=\"1\""), std::string::npos);
    EXPECT_NE(xml.find("<c r=\"B1\" s=\"1\""), std::string::npos);
    EXPECT_NE(xml.find("<c r=\"C1\" s=\"2\""), std::string::npos);
}

TEST(XlsxSheet, MergedCellsAndLocaleFreeNumbers) {
    std::string saved = std::setlocale(LC_ALL, nullptr);
    // German writes a decimal comma, so a writer that follows the C locale would give 1234,5.
    // Where this locale is not installed, the call changes nothing.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    TExportSheet s;
    s.ColCount = 6;
    s.RowCount = 6;
    for (int c = 2; c <= 4; ++c)
        for (int r = 3; r <= 4; ++r) s.SetCellText(c, r, "x");
    s.MergeCells(2, 3, 3, 2);
    s.SetCellFloat(5, 5, 1234.5);
    // NaN cannot be written as a number, so the cell falls back to its Text. SetCellFloat has
    // created the cell, which lets FindCell be dereferenced.
    s.SetCellFloat(1, 5, std::numeric_limits<double>::quiet_NaN());
    s.FindCell(1, 5)->Text = "NaN text";
    TXlsxStyles styles;
    std::string xml = WriteSheetXml(s, styles, false);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_NE(xml.find("<mergeCell ref=\"B3:D4\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<c r=\"B3\" s=\"1\" t=\"inlineStr\">"), std::string::npos);
    // Covered cells keep their style but not their text, though each was given an x; only the top
    // left cell carries it.
    for (const char* inner : {"C3", "D3", "B4", "C4", "D4"})
        EXPECT_NE(xml.find(std::string("<c r=\"") + inner + "\" s=\"1\"/>"), std::string::npos) << inner;
    EXPECT_NE(xml.find("<v>1234.5</v>"), std::string::npos);
    EXPECT_NE(xml.find("<c r=\"A5\" s=\"2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">NaN text</t>"),
              std::string::npos);
}

TEST(XlsxDrawing, BraceGeometry) {
    // Worked out by hand from the default widths (64 px) and heights (22 px,
    // 16.3 pt): H = 65.2 pt, A = 16.3 pt, adj = (16.3·0.335 + 16.3)/65.2 →
    // 33375; w = round(64·0.13671875) = 9 px → 85725 EMU; x = 5·64·9525;
    // y = 2·round(16.3·12700); cx = 64·9525 + 85725; cy = round(48.9·12700) + 22·9525.
    TExportSheet s;
    // The brace covers rows 3 to 6. Anchors count from 0, so these appear as 2 and 5, and the end
    // offset is the last row's full height.
    s.AddMutualBrace(5, 3, 6, 4);
    std::string xml = WriteDrawingXml(s, true);
    EXPECT_NE(xml.find("<xdr:from><xdr:col>5</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>2</xdr:row>"),
              std::string::npos);
    EXPECT_NE(xml.find("<xdr:to><xdr:col>6</xdr:col><xdr:colOff>85725</xdr:colOff><xdr:row>5</xdr:row><xdr:rowOff>"
                       "209550</xdr:rowOff>"),
              std::string::npos);
    EXPECT_NE(xml.find("<a:off x=\"3048000\" y=\"414020\"/><a:ext cx=\"695325\" cy=\"830580\"/>"), std::string::npos);
    EXPECT_NE(xml.find("fmla=\"val 33375\""), std::string::npos);
    EXPECT_NE(xml.find("name=\"LeftBrace_3_6_col5\""), std::string::npos);
    EXPECT_EQ(WriteDrawingXml(s, false).find("LeftBrace"), std::string::npos);
}

TEST(XlsxDrawing, PictureAnchors) {
    TExportSheet s;
    s.SetColumnWidth(4, 80);
    s.SetRowHeight(5, 30);
    // Without a span the picture keeps its pixel size at 9525 EMU each: 10 gives 95250. With a
    // span of 3 by 4 the last two arguments are insets on both sides: the start moves in by 2·9525
    // = 19050, and the end stops at (80 − 2)·9525 = 742950 across and (30 − 5)·9525 = 238125 down.
    s.AddSheetImage(2, 2, 10, 20, "own size", "png");
    s.AddSheetImage(2, 2, 10, 20, "stretched", "png", 3, 4, 2, 5);
    std::string xml = WriteDrawingXml(s, false);
    EXPECT_NE(xml.find("<xdr:oneCellAnchor><xdr:from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1</xdr:row>"
                       "<xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:ext cx=\"95250\" cy=\"190500\"/>"),
              std::string::npos);
    // Last column 2 + 3 − 1 = 4 (80 px), last row 2 + 4 − 1 = 5 (30 px).
    EXPECT_NE(xml.find("<xdr:to><xdr:col>3</xdr:col><xdr:colOff>742950</xdr:colOff><xdr:row>4</xdr:row><xdr:rowOff>"
                       "238125</xdr:rowOff></xdr:to>"),
              std::string::npos);
    EXPECT_NE(xml.find("<xdr:from><xdr:col>1</xdr:col><xdr:colOff>19050</xdr:colOff><xdr:row>1</xdr:row><xdr:rowOff>"
                       "47625</xdr:rowOff>"),
              std::string::npos);
}

TEST(XlsxPackage, PrintScaleIsHeld) {
    for (auto [scale, written] : {std::pair{150, 100}, std::pair{5, 10}, std::pair{75, 75}}) {
        TExportSheet s;
        s.PrintScale = scale;
        TXlsxStyles styles;
        EXPECT_NE(WriteSheetXml(s, styles, false).find("scale=\"" + std::to_string(written) + "\""), std::string::npos);
    }
}

TEST(XlsxPackage, FixtureMatchesGoldenParts) {
    TExportWorkbook wb;
    korv::test::FillFixtureWorkbook(wb);
    auto parts = Parts(BuildWorkbookXlsx(wb, 2, true));
    const char* golden[] = {"[Content_Types].xml", "_rels/.rels", "xl/_rels/workbook.xml.rels",
                            "xl/drawings/_rels/drawing1.xml.rels", "xl/drawings/drawing1.xml", "xl/styles.xml",
                            "xl/workbook.xml", "xl/worksheets/_rels/sheet1.xml.rels", "xl/worksheets/sheet1.xml",
                            "xl/worksheets/sheet2.xml"};
    for (const char* name : golden) {
        SCOPED_TRACE(name);
        // operator[] adds a missing name with empty data, so the count is asserted before the part
        // is read and before the total is checked.
        ASSERT_EQ(parts.count(name), 1u);
        EXPECT_EQ(parts[name], ReadFile(korv::test::DataPath(std::string("export/fixture/") + name)));
    }
    EXPECT_EQ(parts.size(), std::size(golden) + 2) << "plus the two pictures";
    EXPECT_EQ(parts["xl/media/sheet1_image1.png"].substr(1, 3), "PNG");
}

TEST(XlsxPackage, PartOrderAndReplacementSheets) {
    TExportWorkbook wb;
    for (int i = 0; i < 5; ++i) wb.Sheets[static_cast<std::size_t>(i)]->Name = "S" + std::to_string(i);
    TExportSheet r3, rlast;
    r3.Name = "R3";
    rlast.Name = "RL";
    // The first replacement takes the place of sheet index 3, the second that of the last exported
    // sheet: S3 becomes R3 and S4 becomes RL. With two sheets exported, RL is therefore number 2.
    auto entries = korv::test::ReadZipEntries(BuildWorkbookXlsx(wb, 5, false, &r3, &rlast));
    std::vector<std::string> names;
    for (auto& e : entries) names.push_back(e.first);
    // Styles come after the sheets because writing a sheet is what adds its formats to the styles.
    std::vector<std::string> expected = {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml",
                                         "xl/worksheets/sheet3.xml", "xl/worksheets/sheet4.xml",
                                         "xl/worksheets/sheet5.xml", "xl/styles.xml",
                                         "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                         "_rels/.rels", "[Content_Types].xml"};
    EXPECT_EQ(names, expected);
    std::string workbook = Parts(BuildWorkbookXlsx(wb, 5, false, &r3, &rlast))["xl/workbook.xml"];
    EXPECT_NE(workbook.find("name=\"S2\" sheetId=\"3\""), std::string::npos);
    EXPECT_NE(workbook.find("name=\"R3\" sheetId=\"4\""), std::string::npos);
    EXPECT_NE(workbook.find("name=\"RL\" sheetId=\"5\""), std::string::npos);
    workbook = Parts(BuildWorkbookXlsx(wb, 2, false, nullptr, &rlast))["xl/workbook.xml"];
    EXPECT_NE(workbook.find("name=\"RL\" sheetId=\"2\""), std::string::npos);
}

TEST(XlsxPackage, FailuresLeaveTheTarget) {
    TempDir dir;
    std::string target = dir / "out.xlsx";
    korv::test::WriteFile(target, "previous");
    TExportWorkbook wb;
    wb.Sheets[0]->Name = "Big";
    // The header column leaves 16385 columns to export, one more than XFD.
    wb.Sheets[0]->ColCount = 16386;
    try {
        SaveWorkbookXlsx(target, wb, 1, false);
        FAIL();
    } catch (const korv::base::ERangeError& e) {
        EXPECT_STREQ(e.what(), "XLSX: Big (16385 × 1)");
    }
    EXPECT_EQ(ReadFile(target), "previous");
    // A temporary file left behind by the failed save would show in this list.
    EXPECT_EQ(ListFolder(dir.path()), "out.xlsx");
    wb.Sheets[0]->ColCount = 3;
    SaveWorkbookXlsx(target, wb, 1, false);
    EXPECT_EQ(ReadFile(target).substr(0, 2), "PK");
    EXPECT_EQ(ListFolder(dir.path()), "out.xlsx");
}
