// The preview grid's cell painter on the recording canvas. The sheet under
// test is laid out by hand: a header column of 20 px and a header row of
// 22 px, then columns of 50 px and rows of 20 px, so column c (c ≥ 1)
// starts at x = 20 + 50 (c − 1) and row r (r ≥ 1) at y = 22 + 20 (r − 1);
// the expected coordinates below are worked out from that.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "app/ui/grid_painting.h"
#include "export/diagram_fixtures.h"
#include "export_window_fixture.h"

namespace korv::exportx {
namespace {

struct Segment {
    int x1, y1, x2, y2;
    auto operator<=>(const Segment&) const = default;
};

class CellPainterTest : public test::ExportStateTest {
protected:
    void SetUp() override {
        ExportStateTest::SetUp();
        Open(diagramfix::DoubleCircuitTask());
        UseSheet(1);
    }
    // Sheet `index` emptied and laid out as described above.
    TExportSheet& UseSheet(int index) {
        state->SheetTabsChange(index);
        TExportSheet& s = *state->Workbook.Sheets[static_cast<std::size_t>(index)];
        s.ClearSheet();
        s.ColCount = 10;
        s.RowCount = 10;
        s.SetFirstColumnWidth(20);
        for (int c = 1; c < 10; ++c) s.SetColumnWidth(c, 50);
        s.SetRowHeight(0, 22);
        for (int r = 1; r < 10; ++r) s.SetRowHeight(r, 20);
        return s;
    }
    TExportSheet& sheet() { return state->Workbook.GetActiveSheet(); }
    // Styles the cells, sizes the grid and paints one cell on a fresh canvas.
    void Show() {
        state->StyleWorkbookCells();
        state->ShowActiveSheet();
    }
    drawing::RecordingCanvas& Paint(int col, int row) {
        canvas = std::make_unique<drawing::RecordingCanvas>(metrics);
        PaintInto(*canvas, col, row);
        return *canvas;
    }
    void PaintInto(drawing::RecordingCanvas& cv, int col, int row) {
        const ui::PixelRect r = state->grid().CellRect(col, row);
        ui::GridCellState st;
        st.fixed = col < state->grid().fixed_cols() || row < state->grid().fixed_rows();
        state->WBGridDrawCell(cv, col, row, ui::ToCanvasRect(r), st);
    }
    // The black lines drawn (MoveTo then LineTo).
    static std::set<Segment> Lines(const drawing::RecordingCanvas& cv) {
        std::set<Segment> out;
        const auto& calls = cv.calls();
        for (std::size_t i = 0; i + 1 < calls.size(); ++i)
            if (calls[i].Op == "MoveTo" && calls[i + 1].Op == "LineTo")
                out.insert({calls[i].Args[0], calls[i].Args[1], calls[i + 1].Args[0], calls[i + 1].Args[1]});
        return out;
    }
    std::unique_ptr<drawing::RecordingCanvas> canvas;
};

TEST_F(CellPainterTest, AMergedRangeIsFramedOnceWithItsTextCentredOverTheWholeRange) {
    // Columns 2 to 4, rows 2 and 3: x 70..220, y 42..82.
    sheet().SetCellText(2, 2, "M");
    sheet().SetCellAlignment(2, 2, 2);
    sheet().MergeCells(2, 2, 3, 2);
    Show();
    ASSERT_EQ(sheet().FindCell(2, 2)->Borders, 15);
    drawing::RecordingCanvas all(metrics);
    for (int r = 2; r <= 3; ++r)
        for (int c = 2; c <= 4; ++c) PaintInto(all, c, r);
    const std::set<Segment> want = {
        // top, one piece per cell of the first row
        {70, 42, 120, 42}, {120, 42, 170, 42}, {170, 42, 220, 42},
        // bottom: the last pixel row, y = 82 - 1
        {70, 81, 120, 81}, {120, 81, 170, 81}, {170, 81, 220, 81},
        // left and right: the first pixel column of column 2 and the last of column 4
        {70, 42, 70, 62}, {70, 62, 70, 82}, {219, 42, 219, 62}, {219, 62, 219, 82},
    };
    EXPECT_EQ(Lines(all), want) << "one frame, no inner lines";
    // Each of the six cells writes the text into the whole range less 3 px
    // at the sides, clipped to its own rectangle.
    const auto texts = all.CallsOf("TextRect");
    ASSERT_EQ(texts.size(), 6u);
    for (const auto& t : texts) {
        EXPECT_EQ(t.Args, (std::vector<int>{73, 42, 217, 82}));
        EXPECT_EQ(t.Text, "M");
        EXPECT_EQ(t.Format.Align, drawing::TextAlign::Center);
        EXPECT_TRUE(t.Format.VCenter);
    }
    const auto clips = all.CallsOf("IntersectClip");
    ASSERT_EQ(clips.size(), 6u);
    EXPECT_EQ(clips[0].Args, (std::vector<int>{70, 42, 120, 62}));
    EXPECT_EQ(clips[5].Args, (std::vector<int>{170, 62, 220, 82}));
}

TEST_F(CellPainterTest, NeighbouringFramedCellsShareOneLineUnlessTheFirstIsScrolledAway) {
    sheet().SetCellText(2, 6, "a");
    sheet().SetCellText(3, 6, "b");
    sheet().SetCellText(2, 7, "c");
    Show();
    // Column 3: x 120..170, row 6: y 122..142. The left side belongs to
    // column 2's right line.
    EXPECT_EQ(Lines(Paint(3, 6)), (std::set<Segment>{{120, 122, 170, 122}, {120, 141, 170, 141}, {169, 122, 169, 142}}));
    // Row 7 below row 6: no top line of its own.
    EXPECT_EQ(Lines(Paint(2, 7)), (std::set<Segment>{{70, 161, 120, 161}, {70, 142, 70, 162}, {119, 142, 119, 162}}));
    // Scrolled by 100 px, columns 1 and 2 are out of view: column 3 is the
    // left column, at x 20..70, and draws its own left line.
    state->grid().SetViewSize(300, 300);
    state->grid().ScrollTo(100, 0);
    ASSERT_EQ(state->grid().LeftCol(), 3);
    EXPECT_EQ(Lines(Paint(3, 6)), (std::set<Segment>{{20, 122, 70, 122}, {20, 141, 70, 141}, {20, 122, 20, 142},
                                                      {69, 122, 69, 142}}));
}

TEST_F(CellPainterTest, TwoBlanksShowNoTextAndOnlyATopLine) {
    sheet().SetCellText(4, 2, "  ");
    Show();
    drawing::RecordingCanvas& cv = Paint(4, 2);
    EXPECT_EQ(Lines(cv), (std::set<Segment>{{170, 42, 220, 42}}));
    EXPECT_TRUE(cv.CallsOf("TextRect").empty());
    EXPECT_TRUE(cv.CallsOf("TextOut").empty());
}

TEST_F(CellPainterTest, TheCurrentCellIsOutlinedTwiceWhenLargeEnoughAndHeadersNever) {
    Show();
    ASSERT_TRUE(state->grid().SetCurrent(5, 5));
    // Column 5: x 220..270; row 5: y 102..122.
    auto frames = [](const drawing::RecordingCanvas& cv) {
        std::vector<std::vector<int>> out;
        for (const auto& call : cv.CallsOf("Rectangle")) {
            EXPECT_EQ(call.pen.Color, kHighlightColor);
            EXPECT_EQ(call.brush.Style, drawing::BrushStyle::Clear);
            out.push_back(call.Args);
        }
        return out;
    };
    EXPECT_EQ(frames(Paint(5, 5)), (std::vector<std::vector<int>>{{220, 102, 270, 122}, {221, 103, 269, 121}}));
    EXPECT_TRUE(frames(Paint(5, 4)).empty()) << "not the current cell";
    EXPECT_TRUE(frames(Paint(0, 5)).empty()) << "a header cell";
    // A column of 4 px: one frame only.
    state->grid().SetColWidth(5, 4);
    EXPECT_EQ(frames(Paint(5, 5)), (std::vector<std::vector<int>>{{220, 102, 224, 122}}));
}

TEST_F(CellPainterTest, FillsComeFromTheCellTheRangeOrTheKindOfCell) {
    sheet().SetCellText(2, 2, "x");
    sheet().SetCellFillColor(2, 2, 0x0000FFFF);
    sheet().MergeCells(2, 2, 2, 1);
    sheet().SetCellText(5, 5, "plain");
    Show();
    auto fill = [this](int col, int row) {
        const auto fills = Paint(col, row).CallsOf("FillRect");
        EXPECT_EQ(fills.size(), 1u);
        return fills.empty() ? 0u : fills[0].brush.Color;
    };
    EXPECT_EQ(fill(2, 2), 0x0000FFFFu);
    EXPECT_EQ(fill(3, 2), 0x0000FFFFu) << "inside the range: the top-left cell's fill";
    EXPECT_EQ(fill(5, 5), drawing::clWhite);
    EXPECT_EQ(fill(7, 7), drawing::clWhite) << "no cell at all";
    EXPECT_EQ(fill(0, 3), drawing::clBtnFace) << "a header cell";
    EXPECT_EQ(fill(3, 0), drawing::clBtnFace);
}

TEST_F(CellPainterTest, NumbersOnTheDetailsSheetFollowItsFormatElsewhereTheirStoredText) {
    for (int index : {2, 1}) {
        SCOPED_TRACE(index);
        TExportSheet& s = UseSheet(index);
        TExportCell& cell = s.GetOrCreateCell(3, 3);
        cell.Kind = ckNumber;
        cell.Value = 1.23456;
        cell.Text = "1.23456";
        Show();
        const auto texts = Paint(3, 3).CallsOf("TextRect");
        ASSERT_EQ(texts.size(), 1u);
        // printf "%.4f" of 1.23456 rounds the fifth decimal up: 1.2346.
        EXPECT_EQ(texts[0].Text, index == 2 ? "1.2346" : "1.23456");
    }
}

TEST_F(CellPainterTest, TextTakesTheCellsFontAndTurnedTextStandsInTheMiddle) {
    sheet().SetCellText(6, 2, "ab");
    sheet().SetCellRotation(6, 2, 90);
    sheet().SetCellText(6, 4, "bold");
    sheet().GetOrCreateCell(6, 4).FontStyle = kFontBold;
    sheet().GetOrCreateCell(6, 4).FontColor = 0x808080;
    sheet().SetCellAlignment(6, 4, 1);
    Show();
    // 9 pt at 96 pixels per inch: a font height of −12 px; with the fixed
    // metrics "ab" is 2 × 6 = 12 px wide and 12 px high. Column 6: x
    // 270..320, row 2: y 42..62, so x = (270 + 320 − 12) / 2 = 289 and
    // y = (42 + 62 + 12) / 2 = 58.
    const auto turned = Paint(6, 2).CallsOf("TextOut");
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0].Args, (std::vector<int>{289, 58}));
    EXPECT_EQ(turned[0].font.Orientation, 900);
    EXPECT_EQ(turned[0].font.Height, -12);
    const auto bold = Paint(6, 4).CallsOf("TextRect");
    ASSERT_EQ(bold.size(), 1u);
    EXPECT_TRUE(bold[0].font.Bold);
    EXPECT_EQ(bold[0].font.Color, 0x808080u);
    EXPECT_EQ(bold[0].font.Name, sheet().DefaultFont.Name);
    EXPECT_EQ(bold[0].Format.Align, drawing::TextAlign::Right);
    EXPECT_EQ(bold[0].brush.Style, drawing::BrushStyle::Clear);
    EXPECT_EQ(bold[0].Args, (std::vector<int>{273, 82, 317, 102}));
}

}  // namespace
}  // namespace korv::exportx
