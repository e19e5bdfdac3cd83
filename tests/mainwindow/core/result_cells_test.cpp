// The layout of the result cells with fixed text metrics (every character
// half the font height wide, rounded up: 6 px at 11 px). Positions are
// worked out by hand from the
// cell rectangle below: W 300, H 200, font 11 px, margin 3, Y(p) = 50 + 2p;
// moduli and angles of the complex texts with Python's math module
// (hypot, degrees(atan2)).

#include "mainwindow/core/result_cells.h"

#include <gtest/gtest.h>

#include "app/ui/fake_texts.h"
#include "drawing/cairo_canvas.h"
#include "drawing/recording_canvas.h"
#include "support/test_support.h"
#include "mainwindow/core/task_fixtures.h"

namespace korv::mainwindow {
namespace {

using K = CellStepKind;
constexpr CellColor kWhite = CellRgb(255, 255, 255);
constexpr CellColor kBlack = CellRgb(0, 0, 0);

// The values exercise the number texts: 1.23456 must round to 1.2346, and the negative Z1.X must
// give the "-j" form and a negative angle. The row is the same in the calculated grid and in the
// task.
model::struct_CircuitResult Circuit(int row, const std::string& bus1, const std::string& bus2) {
    model::struct_CircuitResult c{};
    c.Calc_Row = row;
    c.Task_Row = row;
    c.Bus1 = bus1;
    c.Bus2 = bus2;
    c.Z.Z1.R = 1.23456;
    c.Z.Z1.X = -2.5;
    c.Z.Z1.B = 3.33333;
    c.Z.Z0.R = 4.5;
    c.Z.Z0.X = 10.25;
    c.Z.Z0.B = 1.2;
    return c;
}

// The calculated grid has the whole line as an extra column 2, so the segments move one to the
// right: column 3 stands for task column 2, column 4 for 3. Column 2 itself keeps 2. idCurrent
// counts from 0 at the whole line.
model::struct_SegmentResult Result(int col, const std::string& name, double len_km, int type,
                                   std::vector<model::struct_CircuitResult> circuits) {
    model::struct_SegmentResult s{};
    s.idCurrent = col - 2;
    s.Calc_Col = col;
    s.Task_Col = col == 2 ? 2 : col - 1;
    s.name = name;
    s.len = len_km;
    s.TypeSegment = type;
    s.circuits = std::move(circuits);
    return s;
}

// The whole line at 2, "S3" (2.5 km) at 3, "S4" (4 km, cable) at 4; the
// circuit of row 2 runs A -> B -> C.
model::struct_Task CalculatedTask() {
    // The results stand in column order, so column c is Results[c - 2]. The blanks in " A " check
    // that node names are trimmed, and the circuit of row 3 exists only in S4, with an unnamed
    // start, which leaves the other columns blank in that row.
    model::struct_Task t = test::NewTask();
    t.General.fCalc = true;
    t.varResults.Results = {
        Result(2, "ALL", 6.5, 0, {Circuit(2, "A", "C")}),
        Result(3, "S3", 2.5, 0, {Circuit(2, " A ", "B")}),
        Result(4, "S4", 4, 1, {Circuit(2, "B", "C"), Circuit(3, "", "D")}),
    };
    return t;
}

// A cell of 300 x 200 px makes one percent of the height 2 px and one percent of the width 3 px.
// Zoom, density, selection and grid colour keep their defaults; tests change them afterwards. The
// captions are picked by the segment type: 0 gives the first, 1 the second.
ResultCellPlace Place(int col, int row) {
    ResultCellPlace p;
    p.col = col;
    p.row = row;
    p.left = 100;
    p.top = 50;
    p.right = 400;
    p.bottom = 250;
    p.col_count = 5;
    p.left_col = 2;
    p.visible_col_count = 3;  // columns 2, 3 and 4
    p.kind_tab_captions = {"ВЛ", "КЛ", "ВЛ + КЛ", "Т/АТ", "Реакторы"};
    return p;
}

// The helpers below build expected steps. Whole steps are compared, so a field that a helper does
// not set is expected to keep its default value.
CellStep Fill(int l, int t, int r, int b, CellColor brush) {
    CellStep s;
    s.kind = K::Fill;
    s.x1 = l, s.y1 = t, s.x2 = r, s.y2 = b;
    s.brush = brush;
    return s;
}
// x2 and y2 name the point where the stroke stops, one pixel past the last one wanted: a line
// meant to end at 391 is expected with 392.
CellStep Line(int x1, int y1, int x2, int y2, CellColor pen, int width = 1) {
    CellStep s;
    s.kind = K::Line;
    s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
    s.pen = pen;
    s.pen_width = width;
    return s;
}
CellStep Shape(K kind, int l, int t, int r, int b, CellColor pen, CellColor brush) {
    CellStep s;
    s.kind = kind;
    s.x1 = l, s.y1 = t, s.x2 = r, s.y2 = b;
    s.pen = pen;
    s.brush = brush;
    return s;
}
CellStep Text(const std::string& text, int l, int t, int r, int b, CellColor color,
              CellTextAlign align = CellTextAlign::Left) {
    CellStep s;
    s.kind = K::Text;
    s.x1 = l, s.y1 = t, s.x2 = r, s.y2 = b;
    s.color = color;
    s.align = align;
    s.text = text;
    return s;
}

class ResultCellsTest : public ::testing::Test {
protected:
    ResultCellLayout Draw(const model::struct_Task& t, const ResultCellPlace& p) {
        return LayoutResultCell(t, p, texts, metrics);
    }
    ResultCellTexts texts;  // English defaults
    drawing::FixedTextMetrics metrics;
};

// The pointer leads into the layout's own steps, so the layout must be kept in a variable while
// the result is used. It is null when no step has that kind.
const CellStep* FirstOf(const ResultCellLayout& l, K kind) {
    for (const auto& s : l.steps)
        if (s.kind == kind) return &s;
    return nullptr;
}

// The strings are copied, so this may be called on a temporary layout. Their order is the drawing
// order, and tests index into it: the polar text of Z₁, Z₁, the polar text of Z₀, Z₀, then node
// names and B texts.
std::vector<std::string> TextsOf(const ResultCellLayout& l) {
    std::vector<std::string> out;
    for (const auto& s : l.steps)
        if (s.kind == K::Text) out.push_back(s.text);
    return out;
}

TEST_F(ResultCellsTest, CircuitCellStepByStep) {
    // The line lies at Y(62) = 174. Its left end, 109, is the edge 100 plus the margin 3 plus half
    // the label width 6. The box spans 40 to 60 % of the width, 220 to 280, and the shunts stand
    // at one and three quarters, 175 and 325. The order of steps matters: the box is filled with
    // the background and hides the line behind it, so it must come after the line.
    const ResultCellLayout l = Draw(CalculatedTask(), Place(3, 2));
    ASSERT_FALSE(l.blank);
    EXPECT_EQ(l.font_height, 11);
    // Text column: "Z₀  4.5000+j10.2500" is 19 characters of 6 px, so
    // x = 100 + (300 - 114) / 2 = 193; the polar texts start after the
    // four characters of "Z₁  ", at 217. The circuit runs on into column 4
    // (its start is this end), so the line reaches the right edge and has
    // no end label; the label width is 4 m = 12.
    const std::vector<CellStep> expected = {
        Fill(100, 50, 400, 250, kWhite),
        Text("2.7882∠-63.72°", 217, 80, 397, 98, kUnitTextColor),
        Text("Z₁  1.2346-j2.5000", 193, 58, 397, 80, kPositiveTextColor),
        Text("11.1943∠66.30°", 217, 122, 397, 140, kUnitTextColor),
        Text("Z₀  4.5000+j10.2500", 193, 100, 397, 122, kZeroTextColor),
        Line(109, 174, 401, 174, kBlack, 2),
        Shape(K::Rectangle, 220, 170, 280, 178, kBlack, kWhite),
        Shape(K::Ellipse, 105, 170, 113, 178, kBlack, kBlack),
        Text("A", 103, 144, 115, 170, kBlack, CellTextAlign::Center),
        Shape(K::Ellipse, 171, 170, 179, 178, kBlack, kBlack),
        Line(175, 174, 175, 194, kBlack),
        Line(169, 194, 182, 194, kBlack),
        Line(169, 202, 182, 202, kBlack),
        Text("B₁ 3.3333/2", 103, 204, 247, 226, kPositiveTextColor, CellTextAlign::Center),
        Text("B₀ 1.2000/2", 103, 226, 247, 249, kBlack, CellTextAlign::Center),
        Shape(K::Ellipse, 321, 170, 329, 178, kBlack, kBlack),
        Line(325, 174, 325, 194, kBlack),
        Line(319, 194, 332, 194, kBlack),
        Line(319, 202, 332, 202, kBlack),
        Text("B₁ 3.3333/2", 253, 204, 397, 226, kPositiveTextColor, CellTextAlign::Center),
        Text("B₀ 1.2000/2", 253, 226, 397, 249, kBlack, CellTextAlign::Center),
    };
    // Stops the test on a different count, since the loop indexes both lists with the same k.
    ASSERT_EQ(l.steps.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(l.steps[k], expected[k]);
    }
}

TEST_F(ResultCellsTest, SmallCellsAndCellsWithoutResultsStayBlank) {
    struct Case {
        const char* name;
        int col, row, width, height;
        bool blank;
    };
    // The limits are 48 px of width and 22 px of height, each tested on both sides; the width
    // limit holds for header cells too. Column 5 has no segment result, and column 3 has a circuit
    // only in row 2. A blank layout must hold no steps at all, not even the background.
    const Case cases[] = {
        {"47 px wide", 3, 2, 47, 200, true},    {"48 px wide", 3, 2, 48, 200, false},
        {"21 px high", 3, 2, 300, 21, true},    {"22 px high", 3, 2, 300, 22, false},
        {"a header 47 px wide", 3, 1, 47, 44, true},
        {"no segment result", 5, 2, 300, 200, true}, {"no circuit in the row", 3, 3, 300, 200, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResultCellPlace p = Place(c.col, c.row);
        p.right = p.left + c.width;
        p.bottom = p.top + c.height;
        const ResultCellLayout l = Draw(CalculatedTask(), p);
        EXPECT_EQ(l.blank, c.blank);
        EXPECT_EQ(l.steps.empty(), c.blank);
    }
}

TEST_F(ResultCellsTest, ContinuityDrawsOneLineAcrossNeighbouringCells) {
    struct Case {
        const char* name;
        int col;
        int left_col, visible;
        int x1, x2;          // the circuit line (x2 is one past its end)
        int node_labels;     // dots with a name under them
    };
    // Column 3 starts at A, which column 2 (the first column) ends with:
    // the first column never joins. Column 4 starts at B where column 3
    // ends.
    const Case cases[] = {
        {"column 3: on to the right only", 3, 2, 3, 109, 401, 1},
        {"column 3 with column 4 scrolled out", 3, 2, 2, 109, 392, 2},
        {"column 4: from the left, nothing to its right", 4, 2, 3, 100, 392, 2},
        {"column 4 with column 3 scrolled out", 4, 4, 1, 109, 392, 2},
        {"the first column never continues", 2, 2, 3, 109, 392, 2},
    };
    // A shared node is named once, by the cell on its right. With columns 3 and 4 both visible,
    // column 3 runs to 401 without naming B, and column 4 starts at the edge 100 and names it.
    // When the neighbour is out of view, the line stops short of the edge, at 400 - 3 - 6 = 391,
    // and the cell names the node itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResultCellPlace p = Place(c.col, 2);
        p.left_col = c.left_col;
        p.visible_col_count = c.visible;
        const ResultCellLayout l = Draw(CalculatedTask(), p);
        const CellStep* line = FirstOf(l, K::Line);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->x1, c.x1);
        EXPECT_EQ(line->x2, c.x2);
        int labels = 0;
        // A node label is a dot directly followed by a centred text whose box ends at 170, where
        // the dot's box begins. The dots on the shunts are followed by a line, and the B texts end
        // lower, so neither is counted.
        for (std::size_t k = 0; k + 1 < l.steps.size(); ++k)
            if (l.steps[k].kind == K::Ellipse && l.steps[k + 1].kind == K::Text &&
                l.steps[k + 1].align == CellTextAlign::Center && l.steps[k + 1].y2 == 170)
                ++labels;
        EXPECT_EQ(labels, c.node_labels);
    }
}

TEST_F(ResultCellsTest, ANodeWithoutANameShowsNoneUnderAHollowDot) {
    const ResultCellLayout l = Draw(CalculatedTask(), Place(4, 3));  // "" -> "D"
    // With neither end joined to a neighbour, the steps are the fill, four Z texts, the line, the
    // box, and then a dot and a name for each end. The fixed indices below rely on this order.
    ASSERT_GE(l.steps.size(), 11u);
    // The labels are as wide as "none" (4 x 6 px), so the line runs from
    // 100 + 3 + 12 to 400 - 3 - 12.
    EXPECT_EQ(l.steps[5], Line(115, 174, 386, 174, kBlack, 2));
    // The start label: a dot filled with the background, "none" under it.
    EXPECT_EQ(l.steps[7], Shape(K::Ellipse, 111, 170, 119, 178, kBlack, kWhite));
    EXPECT_EQ(l.steps[8], Text("none", 103, 144, 127, 170, kBlack, CellTextAlign::Center));
    // The end label: a filled dot with the name, its box kept inside the
    // cell's margin.
    EXPECT_EQ(l.steps[9], Shape(K::Ellipse, 381, 170, 389, 178, kBlack, kBlack));
    // Both labels take the width of the longer name, 24 px. The end dot is centred at 400 - 3 - 12
    // = 385, so the box of "D" runs from 373 to 397 although the name is only 6 px wide.
    EXPECT_EQ(l.steps[10], Text("D", 373, 144, 397, 170, kBlack, CellTextAlign::Center));
}

TEST_F(ResultCellsTest, PerKilometreValuesOnlyForANonZeroLengthAndNotInTheFirstColumn) {
    struct Case {
        const char* name;
        int col;
        double length_km;
        bool per_km;
        const char* z1;
        const char* b1;
        const char* units;
    };
    // 1.23456 / 2.5 = 0.4938, -2.5 / 2.5 = -1, 3.33333 / 2.5 = 1.3333.
    const Case cases[] = {
        {"totals", 3, 2.5, false, "Z₁  1.2346-j2.5000", "B₁ 3.3333/2", "ВЛ · 2.5 km  |  Ω · µS"},
        {"per kilometre", 3, 2.5, true, "Z₁  0.4938-j1.0000", "B₁ 1.3333/2", "ВЛ · 2.5 km  |  Ω/km · µS/km"},
        {"a zero length is shown undivided", 3, 0, true, "Z₁  1.2346-j2.5000", "B₁ 3.3333/2",
         "ВЛ · 0 km  |  Ω/km · µS/km"},
        {"the first column keeps totals", 2, 6.5, true, "Z₁  1.2346-j2.5000", "B₁ 3.3333/2", "6.5 km  |  Ω · µS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model::struct_Task t = CalculatedTask();
        t.General.f_UdPoln = c.per_km;
        // The length is changed in the results because both the division and the header take it
        // from there. With 0 the values must stay undivided, while the units still say per
        // kilometre.
        t.varResults.Results[static_cast<std::size_t>(c.col - 2)].len = c.length_km;
        const std::vector<std::string> cell = TextsOf(Draw(t, Place(c.col, 2)));
        ASSERT_GE(cell.size(), 7u);
        EXPECT_EQ(cell[1], c.z1);
        // The place of the first B₁ text depends on how many node names come before it: one in
        // column 3, which joins column 4, but two in column 2. It is therefore searched by its
        // prefix.
        std::string b1;
        for (const auto& text : cell)
            if (text.rfind("B₁ ", 0) == 0 && b1.empty()) b1 = text;
        EXPECT_EQ(b1, c.b1);
        const std::vector<std::string> header = TextsOf(Draw(t, Place(c.col, 1)));
        ASSERT_EQ(header.size(), 2u);
        EXPECT_EQ(header[1], c.units);
    }
    // 1.8 + j4.1 per km: |Z| 4.4777, angle 66.30°.
    model::struct_Task t = CalculatedTask();
    // Dividing R and X by the same 2.5 km scales the modulus, 11.1943 / 2.5 = 4.4777, and leaves
    // the angle as it was. Column 3 names one node, so B₀ is the seventh text: 1.2 / 2.5 = 0.48.
    t.General.f_UdPoln = true;
    const std::vector<std::string> cell = TextsOf(Draw(t, Place(3, 2)));
    EXPECT_EQ(cell[2], "4.4777∠66.30°");
    EXPECT_EQ(cell[3], "Z₀  1.8000+j4.1000");
    EXPECT_EQ(cell[6], "B₀ 0.4800/2");
}

TEST_F(ResultCellsTest, HeaderCells) {
    // The first column: its own background, "ALL" titled Total, no kind.
    const ResultCellLayout first = Draw(CalculatedTask(), Place(2, 1));
    // The title takes the upper 52 % of the cell, down to 50 + 104 = 154, and the units line the
    // rest.
    const std::vector<CellStep> expected_first = {
        Fill(100, 50, 400, 250, kFirstHeaderColor),
        Text("Total", 103, 50, 397, 154, kBlack, CellTextAlign::Center),
        Text("6.5 km  |  Ω · µS", 103, 154, 397, 250, kUnitTextColor, CellTextAlign::Center),
    };
    EXPECT_EQ(first.steps, expected_first);
    // Another column keeps the background; its kind's tab caption comes
    // first.
    const ResultCellLayout cable = Draw(CalculatedTask(), Place(4, 1));
    // There is no fill step here, so whoever draws the grid must have painted the background
    // already.
    const std::vector<CellStep> expected_cable = {
        Text("S4", 103, 50, 397, 154, kBlack, CellTextAlign::Center),
        Text("КЛ · 4 km  |  Ω · µS", 103, 154, 397, 250, kUnitTextColor, CellTextAlign::Center),
    };
    EXPECT_EQ(cable.steps, expected_cable);

    // The language tables give the words.
    korv::test::FakeTexts lang;
    // Only three words are supplied. The header expected below still shows "Ω · µS", so the rest
    // of the line does not depend on these entries.
    lang.builtin = {{"TEXT.main.unit_km", "км"}, {"TEXT.main.total_column", "Итого"}, {"MESSAGES.snone", "нет"}};
    const ResultCellTexts ru = ResultCellTexts::From(lang, true);
    EXPECT_EQ(ru.unit_km, "км");
    EXPECT_EQ(ru.total_column, "Итого");
    EXPECT_EQ(ru.none, "нет");
    const std::vector<std::string> header = TextsOf(LayoutResultCell(CalculatedTask(), Place(2, 1), ru, metrics));
    EXPECT_EQ(header, (std::vector<std::string>{"Итого", "6.5 км  |  Ω · µS"}));
}

TEST_F(ResultCellsTest, SegmentTitles) {
    struct Case {
        const char* name;
        int col;
        const char* seg_name;
        const char* title;
    };
    // The name alone does not decide: "ALL" becomes the total title only for the whole line in
    // column 2. Task_Col cannot tell the two cases apart, because Result gives it the value 2 for
    // both columns.
    const Case cases[] = {
        {"the whole line", 2, "ALL", "Total"},
        {"a segment the user named ALL", 3, "ALL", "ALL"},
        {"an ordinary segment", 3, "Уч 1", "Уч 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SegmentResultTitle(Result(c.col, c.seg_name, 1, 0, {}), texts), c.title);
    }
}

TEST_F(ResultCellsTest, ColoursOfFirstSelectedAndOtherCells) {
    struct Case {
        const char* name;
        int col;
        bool selected;
        CellColor background, pen;
    };
    // Selection overrides the background of the first column but not its pen, so a selected first
    // column still differs from the others.
    const Case cases[] = {
        {"first column", 2, false, kFirstCircuitBackground, kFirstCircuitPen},
        {"first column, selected", 2, true, kSelectedCircuitBackground, kFirstCircuitPen},
        {"other column", 3, false, CellRgb(250, 250, 240), kBlack},
        {"other column, selected", 3, true, kSelectedCircuitBackground, kBlack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResultCellPlace p = Place(c.col, 2);
        p.selected = c.selected;
        // A grid colour other than white shows that an unselected ordinary cell takes its
        // background from the grid and not from a constant.
        p.grid_color = CellRgb(250, 250, 240);
        const ResultCellLayout l = Draw(CalculatedTask(), p);
        ASSERT_FALSE(l.steps.empty());
        EXPECT_EQ(l.steps[0], Fill(100, 50, 400, 250, c.background));
        EXPECT_EQ(FirstOf(l, K::Line)->pen, c.pen);
        // The box must have the cell's own background in each state; any other brush would show as
        // a patch on the line.
        EXPECT_EQ(FirstOf(l, K::Rectangle)->brush, c.background);
    }
    EXPECT_EQ(kFirstCircuitPen, 0x865D27u) << "0x00BBGGRR of 39, 93, 134";
}

TEST_F(ResultCellsTest, ZoomAndDensityScaleTheCell) {
    // 150 %: font 16 px, margin 5; the circuit pen is 2 px at 96 dpi and
    // 4 px at 192 dpi; a tiny zoom keeps the font at 8 px.
    struct Case {
        int zoom, ppi, font, pen;
    };
    // The font follows the zoom and the pen the density: 11 * 150 / 100 = 16.5 is cut to 16, and 2
    // * 192 / 96 = 4. At 192 dpi the font stays 11, so the 8 px floor is not scaled with the
    // density; scaled, it would be 16. At 50 % the 5.5 px fall below the floor.
    const Case cases[] = {{150, 96, 16, 2}, {100, 192, 11, 4}, {50, 96, 8, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        ResultCellPlace p = Place(3, 2);
        p.zoom_percent = c.zoom;
        p.pixels_per_inch = c.ppi;
        const ResultCellLayout l = Draw(CalculatedTask(), p);
        EXPECT_EQ(l.font_height, c.font);
        EXPECT_EQ(FirstOf(l, K::Line)->pen_width, c.pen);
    }
}

TEST_F(ResultCellsTest, TinyValuesAreWrittenAsZero) {
    model::struct_Task t = CalculatedTask();
    // Results[1] is column 3. Each value rounds to zero at four decimals, where plain formatting
    // would keep the sign and write "-0.0000". The sign must be chosen after rounding, so that R
    // and B lose their minus.
    auto& z1 = t.varResults.Results[1].circuits[0].Z.Z1;
    z1.R = -0.00004;
    z1.X = 0.00003;
    z1.B = -0.00004;
    const std::vector<std::string> cell = TextsOf(Draw(t, Place(3, 2)));
    EXPECT_EQ(cell[1], "Z₁  0.0000+j0.0000");
    EXPECT_EQ(cell[5], "B₁ 0.0000/2");
}

TEST_F(ResultCellsTest, ThePainterReplaysTheStepsOnTheCanvas) {
    drawing::RecordingCanvas canvas;
    PaintResultCell(canvas, Draw(CalculatedTask(), Place(2, 1)), "Tahoma");
    EXPECT_EQ(canvas.Lines(), (std::vector<std::string>{"FillRect 100 50 400 250", "TextRect 103 50 397 154 \"Total\"",
                                                        "TextRect 103 154 397 250 \"6.5 km  |  Ω · µS\""}));
    const auto& calls = canvas.Calls();
    EXPECT_EQ(calls[0].brush, (drawing::Brush{kFirstHeaderColor, drawing::BrushStyle::Solid}));
    // Calls 1 and 2 are the two texts. Their brush must be clear, or each would paint its box over
    // the fill of call 0. The font height is the layout's 11 px with a minus sign.
    for (std::size_t k : {1u, 2u}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(calls[k].brush.Style, drawing::BrushStyle::Clear) << "text leaves the background";
        EXPECT_EQ(calls[k].font.Name, "Tahoma");
        EXPECT_EQ(calls[k].font.Height, -11);
        EXPECT_FALSE(calls[k].font.Bold);
        EXPECT_EQ(calls[k].Format.Align, drawing::TextAlign::Center);
        EXPECT_TRUE(calls[k].Format.VCenter && calls[k].Format.SingleLine && calls[k].Format.EndEllipsis);
    }
    EXPECT_EQ(calls[1].font.Color, kBlack);
    EXPECT_EQ(calls[2].font.Color, kUnitTextColor);

    // The circuit line with its pen, and the hollow dot of an unnamed node.
    canvas.ClearCalls();
    // This call lays the cell out and paints it in one go. It is given no metrics, yet the line
    // must run from 115 to 386 as in the layout worked out with the fixed ones. The calls were
    // cleared first, so index 0 belongs to this cell.
    DrawResultCell(canvas, CalculatedTask(), Place(4, 3), texts);
    const auto moves = canvas.CallsOf("MoveTo");
    const auto lines = canvas.CallsOf("LineTo");
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves[0].Args, (std::vector<int>{115, 174}));
    EXPECT_EQ(lines[0].Args, (std::vector<int>{386, 174}));
    EXPECT_EQ(lines[0].pen, (drawing::Pen{kBlack, 2, drawing::PenStyle::Solid}));
    const auto dots = canvas.CallsOf("Ellipse");
    ASSERT_GE(dots.size(), 2u);
    EXPECT_EQ(dots[0].Args, (std::vector<int>{111, 170, 119, 178}));
    EXPECT_EQ(dots[0].brush.Color, kWhite);
    // The dots are outlined with 1 px although the line before them uses 2 px, so the pen has to
    // be set again between the steps.
    EXPECT_EQ(dots[0].pen.Width, 1);
    EXPECT_EQ(dots[1].brush.Color, kBlack);

    // A blank cell draws nothing.
    canvas.ClearCalls();
    PaintResultCell(canvas, Draw(CalculatedTask(), Place(5, 2)), "Tahoma");
    EXPECT_TRUE(canvas.Calls().empty());
}

TEST_F(ResultCellsTest, APictureOfTheCalculatedGrid) {
    // Three result columns, the header row and two circuit rows, drawn with
    // cairo and pango as on the screen; the picture is kept to be looked at.
    const model::struct_Task t = CalculatedTask();
    // The sizes add up to the 900 x 444 px of the surface. Index 0 is column 2 and row 1, hence
    // the offsets of 2 and 1 in the loops.
    const int widths[] = {300, 300, 300};
    const int heights[] = {44, 200, 200};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 900, 444);
    cairo_t* cr = cairo_create(surface);
    {
        // The canvas lives in a block of its own, so it is gone before the pixels are read and the
        // cairo context is destroyed.
        drawing::CairoCanvas canvas(cr);
        // A new image surface is all zero, which is black in this format. The white ground is
        // needed because header cells outside the first column paint no background.
        canvas.brush = {kWhite, drawing::BrushStyle::Solid};
        canvas.FillRect({0, 0, 900, 444});
        int y = 0;
        for (int row = 1; row <= 3; ++row) {
            int x = 0;
            for (int col = 2; col <= 4; ++col) {
                // Place supplies the visible columns, so columns 3 and 4 join as on the screen;
                // only its rectangle is replaced.
                ResultCellPlace p = Place(col, row);
                p.left = x;
                p.top = y;
                p.right = x + widths[col - 2] - 1;  // the grid line stays
                p.bottom = y + heights[row - 1] - 1;
                p.selected = col == 3 && row == 3;
                DrawResultCell(canvas, t, p, texts);
                x += widths[col - 2];
            }
            y += heights[row - 1];
        }
    }
    // Cairo requires a flush before the image data is read directly, as the pixel function does.
    cairo_surface_flush(surface);
    const std::string png = korv::test::ArtefactDir() + "result_cells.png";
    EXPECT_EQ(cairo_surface_write_to_png(surface, png.c_str()), CAIRO_STATUS_SUCCESS);
    // The stride is in bytes, so the row offset is added before the cast to 32-bit pixels. The top
    // byte of RGB24 is unused and is masked off. Red is the highest byte here, the reverse of
    // CellColor.
    auto pixel = [&](int x, int y) {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const auto* px = reinterpret_cast<const std::uint32_t*>(data + y * stride) + x;
        return *px & 0xFFFFFFu;  // 0xRRGGBB
    };
    EXPECT_EQ(pixel(2, 2), 0xDEEDF9u) << "the first column's header";
    EXPECT_EQ(pixel(302, 2), 0xFFFFFFu) << "other headers keep the background";
    // Row 2 starts at y = 44, so this point lies 2 px inside the cell, clear of its texts and
    // lines.
    EXPECT_EQ(pixel(2, 46), 0xEAF4FCu) << "the first column's circuit cell";
    // The circuit line of column 3, row 2 (y = 44 + Y(62) of a 199 px cell),
    // away from dots, box and shunts.
    const int line_y = 44 + 123;  // 199 x 62 / 100 = 123.38
    // The cell starts at x = 300. Its first shunt stands near 75 and the box begins near 120, so
    // 110 meets nothing but the line.
    EXPECT_EQ(pixel(300 + 110, line_y), 0x000000u);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace korv::mainwindow
