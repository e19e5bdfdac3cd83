/*
 * Checks the in-memory sheet and workbook model through its fields and setters, without writing a
 * file. Cells are addressed column first, then row. Sheet-wide settings such as NumberFormat and
 * DefaultFont take part when a cell is made or filled, so the tests set them before that call.
 */
#include "export/export_workbook.h"

#include <gtest/gtest.h>

#include "base/errors.h"

using namespace korv::exportx;

TEST(ExportSheet, DefaultsAndTextCells) {
    TExportSheet s;
    EXPECT_EQ(s.GetColumnWidth(5), 64);
    EXPECT_EQ(s.GetRowHeight(5), 22);
    EXPECT_EQ(s.ColCount, 2);
    EXPECT_EQ(s.RowCount, 2);
    EXPECT_EQ(s.NumberFormat, "%.4f");
    s.SetCellText(3, 4, "");
    EXPECT_EQ(s.FindCell(3, 4), nullptr);
    // An empty text makes no cell, yet it overwrites one that exists: the number cell stays, turns
    // into text and loses its number format.
    s.SetCellFloat(3, 4, 2.5);
    s.SetCellText(3, 4, "");
    ASSERT_NE(s.FindCell(3, 4), nullptr);
    EXPECT_EQ(s.FindCell(3, 4)->Kind, ckText);
    EXPECT_EQ(s.FindCell(3, 4)->NumberFormat, "");
    EXPECT_EQ(s.FindCell(3, 4)->Text, "");
    s.DefaultFont.Size = 11;
    EXPECT_EQ(s.GetOrCreateCell(9, 9).FontSize, 11);
    EXPECT_EQ(s.GetOrCreateCell(9, 9).FillColor, kNoColor);
}

TEST(ExportSheet, NumberCellsFollowTheSheetPattern) {
    struct Case {
        const char* pattern;
        double value;
        const char* text;
        const char* format;
    };
    // The pattern's precision sets the zeros of the cell format: %.2F gives 0.00. %g names none,
    // so the format is 0 while the text still reads 0.5.
    const Case cases[] = {
        {"%.2F", 3.14159, "3.14", "0.00"},
        {"%.4f", 3.14159, "3.1416", "0.0000"},
        {"%.0f", 2.6, "3", "0"},
        {"%g", 0.5, "0.5", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        TExportSheet s;
        s.NumberFormat = c.pattern;
        s.SetCellFloat(1, 1, c.value);
        EXPECT_EQ(s.FindCell(1, 1)->Text, c.text);
        EXPECT_EQ(s.FindCell(1, 1)->NumberFormat, c.format);
        EXPECT_EQ(s.FindCell(1, 1)->Kind, ckNumber);
    }
    TExportSheet s;
    s.SetCellInt(1, 1, -17);
    EXPECT_EQ(s.FindCell(1, 1)->Text, "-17");
    // The fraction .75 is dropped. Day 2 is 01.01.1900, and day 60 lies 58 days later, on
    // 28.02.1900.
    s.SetCellDate(2, 1, 46022.75);
    EXPECT_EQ(s.FindCell(2, 1)->Text, "31.12.2025");
    EXPECT_EQ(DayNumberToDateText(2), "01.01.1900");
    EXPECT_EQ(DayNumberToDateText(60), "28.02.1900");
}

TEST(ExportSheet, Merges) {
    TExportSheet s;
    s.MergeCells(2, 3, 1, 1);
    EXPECT_TRUE(s.Merges.empty());
    // Three columns and two rows from 2, 3 give exclusive ends: 2 + 3 = 5 and 3 + 2 = 5. Rows 3
    // and 4 are therefore indexed, row 5 is not.
    s.MergeCells(2, 3, 3, 2);
    ASSERT_EQ(s.Merges.size(), 1u);
    EXPECT_EQ(s.Merges[0], (MergeRange{2, 3, 5, 5}));
    EXPECT_EQ(s.MergesByRow.at(3).size(), 1u);
    EXPECT_EQ(s.MergesByRow.at(4).size(), 1u);
    EXPECT_EQ(s.MergesByRow.count(5), 0u);
    s.MergeCells(2, 3, 3, 2);
    EXPECT_EQ(s.Merges.size(), 1u);
    MergeRange r;
    EXPECT_TRUE(s.FindMergeSpan(4, 4, r));
    EXPECT_EQ(r, (MergeRange{2, 3, 5, 5}));
    EXPECT_FALSE(s.FindMergeSpan(5, 4, r));
    // A zero span in one direction still covers its own column.
    s.MergeCells(7, 1, 0, 3);
    EXPECT_TRUE(s.FindMergeSpan(7, 2, r));
    EXPECT_EQ(r, (MergeRange{7, 1, 8, 4}));
}

TEST(ExportSheet, BraceFill) {
    struct Case {
        const char* name;
        ExportColor left, right;
        ExportColor expected;
    };
    // The brace cell takes black or blue from columns 6 and 8 and ignores its own fill. 0x00123456
    // is neither of the two, so it does not count.
    const Case cases[] = {
        {"no neighbours coloured", 0x00123456, kNoColor, kNoColor},
        {"blue on the right", kNoColor, kBlue, kBlue},
        {"black on the left", kBlack, kNoColor, kBlack},
        {"black wins over blue", kBlue, kBlack, kBlack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TExportSheet s;
        s.AddMutualBrace(7, 10, 20, 15);
        s.SetCellFillColor(7, 12, 0x00ABCDEF);
        if (c.left != kNoColor) s.SetCellFillColor(6, 12, c.left);
        if (c.right != kNoColor) s.SetCellFillColor(8, 12, c.right);
        EXPECT_EQ(s.GetCellFillColor(7, 12, true), c.expected);
        EXPECT_EQ(s.GetCellFillColor(7, 12, false), 0x00ABCDEFu);
    }
    TExportSheet s;
    EXPECT_EQ(s.GetCellFillColor(1, 1, true), kNoColor);
}

TEST(ExportSheet, KeysImagesAndClear) {
    // The row outweighs the column, so keys sort row by row; a negative row survives the round
    // trip.
    EXPECT_GT(ExportCellKey(1, 2), ExportCellKey(500, 1));
    EXPECT_EQ(ExportKeyCol(ExportCellKey(7, -3)), 7);
    EXPECT_EQ(ExportKeyRow(ExportCellKey(7, -3)), -3);
    TExportSheet s;
    EXPECT_THROW(s.AddSheetImage(0, 1, 10, 10, "x", "png"), korv::base::EArgumentException);
    EXPECT_THROW(s.AddSheetImage(1, 1, 10, 0, "x", "png"), korv::base::EArgumentException);
    EXPECT_THROW(s.AddSheetImage(1, 1, 10, 10, "x", ""), korv::base::EArgumentException);
    EXPECT_TRUE(s.Images.empty());
    s.AddSheetImage(1, 1, 10, 10, "x", "png");
    s.Name = "kept";
    s.HideColumns(3, 2);
    EXPECT_TRUE(s.HiddenColumns.empty());
    s.HideColumns(2, 4);
    EXPECT_TRUE(s.IsColumnHidden(3));
    s.ClearSheet();
    EXPECT_TRUE(s.Images.empty());
    EXPECT_FALSE(s.IsColumnHidden(3));
    EXPECT_EQ(s.Name, "kept");

    TExportWorkbook wb;
    EXPECT_EQ(wb.Sheets.size(), 5u);
    // Five sheets have indexes 0 to 4. Assigning 5 is accepted; the range is checked when the
    // active sheet is asked for.
    wb.ActiveSheetIndex = 5;
    EXPECT_THROW(wb.GetActiveSheet(), korv::base::ERangeError);
}
