/*
 * Checks how a passport page is built and cut into blocks. Adders append cells and sketches to a
 * plain page value, taking positions in whole columns and storing them in half-columns, 16 to a
 * row. Some adders take an explicit row and leave the row cursor alone, while the title and
 * text-row adders write at RowCount and then advance it. Copying and clearing, the text lookups
 * and the page-break rule are checked on the same structure, mostly by reading back the stored
 * cells.
 */
#include "export/passport_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "export/branch_sheets.h"
#include "export/passport_test.h"

using namespace korv;
using namespace korv::exportx;
using korv::test::RowCells;

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class PassportPage : public korv::test::PassportTest {};

TEST_F(PassportPage, AddersPlaceCellsInHalfColumns) {
    TPassportPage p;
    AddPassportText(p, 1, 3, 2, "label", true);
    AddPassportNumber(p, 2, 3, 3, 1.23456);
    // The Half variant takes its position as stored: column 13 and span 3 stay as they are, where
    // the call above turns column 2, span 3 into 4 and 6.
    AddPassportNumberHalf(p, 13, 3, 3, "0.##", 2.5);
    AddPassportColorCell(p, 3, 4, 0x123456);
    AddPassportCell(p, 5, 4, 1, "x", true, 7, false);
    // Must be an ASSERT, because the lines below index Cells directly and would read past the end
    // if an adder had stored nothing.
    ASSERT_EQ(p.Cells.size(), 5u);
    // RowCells writes each cell as column:span:text, with * marking a header and # a number. The
    // number is shown through its format, so 1.23456 reads 1.2346 here while Value below keeps
    // full precision.
    EXPECT_EQ(RowCells(p, 3), (std::vector<std::string>{"2:4:*label", "4:6:#1.2346", "13:3:#2.5"}));
    EXPECT_EQ(p.Cells[1].Format, "0.0000");
    EXPECT_EQ(p.Cells[1].Value, 1.23456);
    EXPECT_EQ(p.Cells[2].Format, "0.##");
    const TPassportCell& swatch = p.Cells[3];
    EXPECT_TRUE(swatch.HasColor);
    EXPECT_EQ(swatch.Color, 0x123456u);
    EXPECT_EQ(swatch.Col, 6);
    EXPECT_EQ(swatch.Span, 2);
    EXPECT_EQ(swatch.Text, "");
    // A raw cell keeps exactly what it is given, without a pattern.
    EXPECT_TRUE(p.Cells[4].IsNumber);
    EXPECT_EQ(p.Cells[4].Format, "");
    EXPECT_EQ(p.RowCount, 0);  // none of these moves the cursor
}

TEST_F(PassportPage, NumbersThatAreNotFiniteBecomeADash) {
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
        TPassportPage p;
        AddPassportNumber(p, 1, 0, 2, v);
        ASSERT_EQ(p.Cells.size(), 1u);
        const TPassportCell& c = p.Cells[0];
        EXPECT_FALSE(c.IsNumber);
        EXPECT_EQ(c.Text, "—");
        EXPECT_EQ(c.Format, "");
        // The value that is not finite must not stay in the cell; the dash is ordinary text with
        // Value left at 0.
        EXPECT_EQ(c.Value, 0);
        EXPECT_EQ(c.Col, 2);
        EXPECT_EQ(c.Span, 4);
        EXPECT_FALSE(c.Header);
    }
    EXPECT_EQ(FormatPassportNumber(std::nan("")), "—");
    // A tiny negative that rounds to zero must lose its sign, so the result is not "-0.0000".
    EXPECT_EQ(FormatPassportNumber(-0.00001), "0.0000");
    EXPECT_EQ(FormatPassportNumber(2.71828), "2.7183");
}

TEST_F(PassportPage, RowAddersMoveTheCursor) {
    TPassportPage p;
    AdvancePassportRow(p, 2);
    AddPassportTitle(p, "Heading");
    EXPECT_EQ(RowCells(p, 2), (std::vector<std::string>{"0:16:*Heading"}));
    EXPECT_EQ(p.RowCount, 3);
    std::vector<std::string> ten;
    // Ten texts are more than a row holds: eight cells of two half-columns fill all 16, so t8 and
    // t9 are dropped rather than wrapped to the next row.
    for (int i = 0; i < 10; ++i) ten.push_back("t" + std::to_string(i));
    AddPassportTextRow(p, ten, false);
    EXPECT_EQ(RowCells(p, 3), (std::vector<std::string>{"0:2:t0", "2:2:t1", "4:2:t2", "6:2:t3", "8:2:t4",
                                                        "10:2:t5", "12:2:t6", "14:2:t7"}));
    EXPECT_EQ(p.RowCount, 4);
    // An empty list adds no cell but still uses up a row, which makes it a way to leave a blank
    // line.
    AddPassportTextRow(p, {}, true);
    EXPECT_EQ(p.RowCount, 5);
    EXPECT_EQ(p.Cells.size(), 9u);
}

TEST_F(PassportPage, SketchesAreGivenInWholeColumns) {
    TPassportPage p;
    TPassportSketch s;
    s.Kind = psPlanY;
    s.Col = 4;
    s.ColSpan = 4;
    s.Row = 5;
    s.RowSpan = 7;
    s.Title = "Plan";
    AddPassportSketch(p, s);
    ASSERT_EQ(p.Sketches.size(), 1u);
    // Only the horizontal values double, 4 to 8 for both column and span; rows have no half unit
    // and pass through unchanged.
    EXPECT_EQ(p.Sketches[0].Col, 8);
    EXPECT_EQ(p.Sketches[0].ColSpan, 8);
    EXPECT_EQ(p.Sketches[0].Row, 5);
    EXPECT_EQ(p.Sketches[0].RowSpan, 7);
    EXPECT_EQ(p.Sketches[0].Title, "Plan");
}

TEST_F(PassportPage, ClearAndAssign) {
    TPassportPage a, b;
    AddPassportTitle(a, "A");
    TPassportSketch s;
    s.ColSpan = 1;
    AddPassportSketch(a, s);
    AddPassportTitle(b, "old");
    AddPassportTitle(b, "old 2");
    AssignPassportPage(b, a);
    EXPECT_EQ(b.RowCount, 1);
    ASSERT_EQ(b.Cells.size(), 1u);
    EXPECT_EQ(b.Cells[0].Text, "A");
    ASSERT_EQ(b.Sketches.size(), 1u);
    EXPECT_EQ(b.Sketches[0].ColSpan, 2);  // copied, not doubled again
    // Self-assignment must keep the content; clearing the target before copying would empty the
    // source too.
    AssignPassportPage(b, b);
    EXPECT_EQ(b.Cells.size(), 1u);
    ClearPassportPage(b);
    EXPECT_EQ(b.RowCount, 0);
    EXPECT_TRUE(b.Cells.empty());
    EXPECT_TRUE(b.Sketches.empty());
    // Clearing b left a untouched, so the assigned page holds its own cells.
    EXPECT_EQ(a.Cells.size(), 1u);
}

TEST_F(PassportPage, TextHelpers) {
    // Texts of the English built-in table.
    EXPECT_EQ(ReactorTypeText(15), "Type 15");
    EXPECT_EQ(ReactorTypeText(-1), "Type -1");
    EXPECT_EQ(ReactorTypeText(14), "DC smoothing reactor");
    EXPECT_EQ(ReactorTypeText(0), "Type unspecified");
    EXPECT_EQ(ReactorLossText(7), "Unspecified");
    EXPECT_EQ(ReactorLossText(-2), "Unspecified");
    EXPECT_EQ(ReactorLossText(3), "Entire three-phase reactor");
    EXPECT_EQ(PassportText("mode.2"), "Grounded at two or more points");
    struct Case {
        bool cable;
        int mode;
        const char* expected;
    };
    const Case cases[] = {
        {true, 0, "0 — Screen unearthed"},
        {true, 3, "3 — Both ends, with transposition"},
        {true, 4, "4"},
        {true, -1, "-1"},
        {false, 0, "0 — Ungrounded"},
        {false, 3, "3 — Used as an overhead line phase"},
        {false, 4, "4 — Earth wire absent"},
        {false, 5, "5"},
        {false, -2, "-2"},
    };
    // Mode 4 has a name for lines but not for cables, so the cable flag has to select the table
    // before the range is checked; a mode outside its table comes out as the bare number.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode));
        EXPECT_EQ(GroundingModeText(c.cable, c.mode), c.expected);
    }
}

// A page of `rows` rows with sketches and full-width headings where given.
TPassportPage PageOf(int rows, std::vector<std::pair<int, int>> sketches, std::vector<int> headings = {}) {
    TPassportPage p;
    // Set by hand because AddPassportText does not move the cursor, and the page length must not
    // depend on the headings.
    p.RowCount = rows;
    for (auto [row, span] : sketches) {
        TPassportSketch s;
        s.Row = row;
        s.RowSpan = span;
        p.Sketches.push_back(s);
    }
    for (int h : headings) AddPassportText(p, 0, h, 8, "heading", true);
    return p;
}

TEST_F(PassportPage, PageBreaks) {
    struct Case {
        const char* what;
        TPassportPage page;
        // A block starts at row first and should take at most max rows; expected is the number of
        // rows it gets, not the row where it ends.
        int first, max, expected;
    };
    // Both pages differ from a real heading in one property: this one is a header only 4 columns
    // wide, the next is 8 wide but no header. Neither may be pushed to the next block.
    TPassportPage half_heading = PageOf(10, {});
    AddPassportText(half_heading, 0, 4, 4, "narrow", true);
    TPassportPage plain_wide = PageOf(10, {});
    AddPassportText(plain_wide, 0, 4, 8, "plain", false);
    const Case cases[] = {
        // Rows 0..29 would cut the sketch over rows 28..35: it moves on whole.
        {"sketch moves", PageOf(40, {{28, 8}}), 0, 30, 28},
        // A block starting with the sketch grows to hold all of it.
        {"block stretched to the sketch", PageOf(40, {{28, 8}}), 28, 5, 8},
        {"last block", PageOf(40, {{28, 8}}), 36, 30, 4},
        {"sketch ends at the block end", PageOf(40, {{20, 10}}), 0, 30, 30},
        // The first sketch moves the end to 5, which then cuts the second.
        {"later sketches see the new end", PageOf(20, {{5, 8}, {2, 5}}), 0, 10, 2},
        {"stretch stops at the page end", PageOf(30, {{25, 10}}), 25, 2, 5},
        {"heading alone at the bottom", PageOf(10, {}, {4}), 0, 5, 4},
        {"heading of a two-row block", PageOf(10, {}, {4}), 3, 2, 1},
        {"one-row block keeps its heading", PageOf(10, {}, {4}), 4, 1, 1},
        {"heading on the last page row stays", PageOf(5, {}, {4}), 0, 5, 5},
        {"heading one step only", PageOf(10, {}, {3, 4}), 0, 5, 4},
        {"narrow heading stays", half_heading, 0, 5, 5},
        {"plain wide cell stays", plain_wide, 0, 5, 5},
        {"empty page", PageOf(0, {}), 0, 10, 1},
        {"first row past the end", PageOf(3, {}), 5, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The result is a row count of at least 1, even for an empty page or a start past the end.
        // For "later sketches see the new end" the end goes 10, then 5 for the sketch on rows
        // 5..12, then 2 for the one on rows 2..6.
        EXPECT_EQ(PassportPageBreak(c.page, c.first, c.max), c.expected);
    }
}

}  // namespace
