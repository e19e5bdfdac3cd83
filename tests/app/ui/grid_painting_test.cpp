#include "app/ui/grid_painting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/recording_canvas.h"

namespace korv::ui {
namespace {

// Four columns of 50 and four rows of 20 px, one fixed of each, 1 px lines:
// columns start at 0, 51, 102, 153 (204 wide), rows at 0, 21, 42, 63. A
// 120 x 60 view scrolled 30 px to the right shows columns 1 and 2 and rows
// 1 and 2 besides the fixed ones.
GridViewCore SmallGrid() {
    GridViewCore g;
    g.SetDefaultColWidth(50);
    g.SetDefaultRowHeight(20);
    g.SetSize(4, 4);
    g.SetFixed(1, 1);
    g.SetViewSize(120, 60);
    g.ScrollTo(30, 0);
    return g;
}

struct PaintedCell {
    int col, row;
    drawing::Rect rect;
    GridCellState state;
    drawing::Rect clip;
};

TEST(GridPainting, OnlyTheVisibleCellsEachClippedToWhereItShows) {
    GridViewCore grid = SmallGrid();
    grid.SetCurrent(2, 1);  // scrolls it fully into view, to 32
    grid.ScrollTo(30, 0);
    drawing::RecordingCanvas canvas;
    std::vector<PaintedCell> cells;
    PaintGridView(canvas, grid, {}, [&](drawing::Canvas& c, int col, int row, const drawing::Rect& r, GridCellState s) {
        auto& rec = static_cast<drawing::RecordingCanvas&>(c);
        cells.push_back({col, row, r, s, rec.ClipRect()});
    });
    ASSERT_EQ(cells.size(), 9u) << "3 rows of 3 columns";
    struct Expected {
        int col, row;
        drawing::Rect rect, clip;
        bool fixed, selected;
    } expected[] = {
        {0, 0, {0, 0, 50, 20}, {0, 0, 51, 21}, true, false},
        // Column 1 from 51 - 30 = 21, under the fixed column up to 51.
        {1, 0, {21, 0, 71, 20}, {51, 0, 72, 21}, true, false},
        {2, 0, {72, 0, 122, 20}, {72, 0, 120, 21}, true, false},
        {0, 1, {0, 21, 50, 41}, {0, 21, 51, 42}, true, false},
        {1, 1, {21, 21, 71, 41}, {51, 21, 72, 42}, false, false},
        {2, 1, {72, 21, 122, 41}, {72, 21, 120, 42}, false, true},
        {2, 2, {72, 42, 122, 62}, {72, 42, 120, 60}, false, false},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(std::to_string(e.col) + "," + std::to_string(e.row));
        auto it = std::find_if(cells.begin(), cells.end(), [&](auto& c) { return c.col == e.col && c.row == e.row; });
        ASSERT_NE(it, cells.end());
        EXPECT_EQ(it->rect, e.rect);
        EXPECT_EQ(it->clip, e.clip);
        EXPECT_EQ(it->state.fixed, e.fixed);
        EXPECT_EQ(it->state.selected, e.selected);
    }
    EXPECT_FALSE(canvas.Clipped()) << "every clip is undone";
}

TEST(GridPainting, BackgroundPlainCellsAndTheirLines) {
    GridViewCore grid = SmallGrid();
    GridColors colors;
    drawing::RecordingCanvas canvas;
    PaintGridView(canvas, grid, colors, nullptr);
    const auto fills = canvas.CallsOf("FillRect");
    ASSERT_GE(fills.size(), 4u);
    EXPECT_EQ(fills[0].Args, (std::vector<int>{0, 0, 120, 60}));
    EXPECT_EQ(fills[0].brush.Color, colors.background);
    // The fixed corner: its fill, then its right and bottom line in the
    // fixed lines' colour.
    EXPECT_EQ(fills[1].Args, (std::vector<int>{0, 0, 50, 20}));
    EXPECT_EQ(fills[1].brush.Color, drawing::RgbColor(244, 243, 241));
    EXPECT_EQ(fills[2].Args, (std::vector<int>{50, 0, 51, 21}));
    EXPECT_EQ(fills[3].Args, (std::vector<int>{0, 20, 51, 21}));
    EXPECT_EQ(fills[2].brush.Color, drawing::RgbColor(214, 214, 214));
    // A scrolling cell's lines in the lines' colour: cell (1, 1).
    bool found = false;
    for (const auto& f : fills)
        if (f.Args == std::vector<int>{71, 21, 72, 42}) {
            found = true;
            EXPECT_EQ(f.brush.Color, drawing::RgbColor(233, 233, 233));
        }
    EXPECT_TRUE(found);
    // Hidden lines take no cell.
    grid.SetColWidth(2, 0);
    drawing::RecordingCanvas again;
    int visits = 0;
    PaintGridView(again, grid, colors, [&](drawing::Canvas&, int col, int, const drawing::Rect&, GridCellState) {
        EXPECT_NE(col, 2);
        ++visits;
    });
    EXPECT_GT(visits, 0);
}

TEST(GridPainting, CellTextIsInsetCentredAndEllipsised) {
    drawing::RecordingCanvas canvas;
    DrawGridCellText(canvas, {10, 20, 110, 44}, "AC-95", true);
    const auto texts = canvas.CallsOf("TextRect");
    ASSERT_EQ(texts.size(), 1u);
    // 4 px in on the left, 2 px on the right, the cell's full height.
    EXPECT_EQ(texts[0].Args, (std::vector<int>{14, 20, 108, 44}));
    EXPECT_EQ(texts[0].Text, "AC-95");
    EXPECT_TRUE(texts[0].Format.VCenter);
    EXPECT_TRUE(texts[0].Format.EndEllipsis);
    EXPECT_TRUE(texts[0].font.Bold);
    EXPECT_EQ(texts[0].font.Height, -12);
    EXPECT_EQ(texts[0].brush.Style, drawing::BrushStyle::Clear);
    DrawGridCellText(canvas, {0, 0, 50, 24}, "x", false);
    EXPECT_FALSE(canvas.CallsOf("TextRect").back().font.Bold);
}

// Header texts break between words only; what does not fit ends in "…".
// The fixed metrics make every character ceil(|h| / 2) pixels wide and a
// line |h| high ("…" is one character), so the lines below are counted by
// hand: at 100 % (font -12) 6 px a character and 12 px a line, at 50 %
// (font -6, half the width and height) 3 px and 6 px.
TEST(GridPainting, WrappedHeadersBreakBetweenWordsAndEndInAnEllipsis) {
    const drawing::FixedTextMetrics metrics;
    drawing::Font font;
    struct Case {
        const char* text;
        int font_height;
        int width;
        int height;
        std::vector<std::string> lines;
    } cases[] = {
        // "Branch ID" is 54 wide: the words go on two lines, never "Branc-h".
        {"Branch ID", -12, 50, 60, {"Branch", "ID"}},
        {"Branch ID", -6, 25, 30, {"Branch", "ID"}},
        // "Branch" alone (36) is wider than 30: cut to "Bran…" (30), and the
        // text ends there.
        {"Branch ID", -12, 30, 60, {"Bran…"}},
        {"Branch ID", -6, 15, 30, {"Bran…"}},
        // Three lines where two fit: the second ends in the ellipsis.
        {"Line name of the branch", -12, 60, 24, {"Line name", "of the…"}},
        {"Line name of the branch", -6, 30, 12, {"Line name", "of the…"}},
        // Words put together while they fit (60 = 10 characters).
        {"No. of wires in phase", -12, 60, 60, {"No. of", "wires in", "phase"}},
        // Cyrillic: characters, not bytes; a line lower than the text still
        // shows one line.
        {"Название линии", -12, 60, 12, {"Название…"}},
        {"Изолятор", -12, 20, 5, {"Из…"}},
        {"a\nb", -12, 60, 60, {"a", "b"}},
        {"", -12, 60, 60, {}},
        {"Sag", -12, 0, 60, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.width << "x" << c.height);
        font.Height = c.font_height;
        EXPECT_EQ(GridWrappedLines(metrics, font, c.text, c.width, c.height), c.lines);
    }
}

TEST(GridPainting, WrappedHeaderLinesAreDrawnOneUnderAnother) {
    drawing::RecordingCanvas canvas;
    canvas.font.Height = -12;
    DrawGridWrappedText(canvas, {100, 2, 150, 60}, "Branch ID", drawing::TextAlign::Center);
    const auto texts = canvas.CallsOf("TextRect");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, "Branch");
    EXPECT_EQ(texts[0].Args, (std::vector<int>{100, 2, 150, 14}));
    EXPECT_EQ(texts[1].Text, "ID");
    EXPECT_EQ(texts[1].Args, (std::vector<int>{100, 14, 150, 26}));
    for (const auto& t : texts) {
        EXPECT_EQ(t.Format.Align, drawing::TextAlign::Center);
        EXPECT_TRUE(t.Format.SingleLine) << "each line is laid out by the grid, not by the canvas";
    }
}

}  // namespace
}  // namespace korv::ui
