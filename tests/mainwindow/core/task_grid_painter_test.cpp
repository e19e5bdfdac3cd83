// The task grid's cells on the recording canvas with fixed text metrics (a
// character half the font height wide, rounded up; a line the font height
// high). Every expected coordinate is worked out by hand in the comments
// from the drawing rules of the cells.

#include "mainwindow/core/task_grid_painter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "drawing/recording_canvas.h"
#include "mainwindow/core/task_fixtures.h"
#include "model/current_sheet.h"

namespace korv::mainwindow {
namespace {

using namespace test;
using drawing::CanvasCall;
using drawing::Rect;
using drawing::RgbColor;

const drawing::FixedTextMetrics kMetrics;

struct Stroke {
    int x1, y1, x2, y2;
    drawing::TColor color;
    int width;
    drawing::PenStyle style;
    bool operator==(const Stroke&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Stroke& s) {
    return os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ") w" << s.width;
}

// Every LineTo as a stroke from the position before it.
std::vector<Stroke> Strokes(const drawing::RecordingCanvas& canvas) {
    std::vector<Stroke> out;
    int x = 0, y = 0;
    for (const CanvasCall& c : canvas.Calls()) {
        if (c.Op == "LineTo") out.push_back({x, y, c.Args[0], c.Args[1], c.pen.Color, c.pen.Width, c.pen.Style});
        if (c.Op == "MoveTo" || c.Op == "LineTo") {
            x = c.Args[0];
            y = c.Args[1];
        }
    }
    return out;
}

bool HasStroke(const drawing::RecordingCanvas& canvas, int x1, int y1, int x2, int y2) {
    for (const Stroke& s : Strokes(canvas))
        if (s.x1 == x1 && s.y1 == y1 && s.x2 == x2 && s.y2 == y2) return true;
    return false;
}

// The first text call (TextOut or TextRect) of that text.
const CanvasCall* TextCall(const drawing::RecordingCanvas& canvas, const std::string& text) {
    for (const CanvasCall& c : canvas.Calls())
        if ((c.Op == "TextRect" || c.Op == "TextOut") && c.Text == text) return &c;
    return nullptr;
}

std::vector<std::vector<int>> ArgsOf(const drawing::RecordingCanvas& canvas, const std::string& op) {
    std::vector<std::vector<int>> out;
    for (const CanvasCall& c : canvas.CallsOf(op)) out.push_back(c.Args);
    return out;
}

// The painter over a task whose details are measured for the given widths,
// as the window's refresh measures them.
struct Painted {
    model::struct_Task task;
    ObjectDetailsLayout details;
    TaskGridPainter painter;
    TaskGridScene scene;

    Painted(model::struct_Task t, std::vector<int> widths, int rows) : task(std::move(t)) {
        std::vector<int> heights(static_cast<std::size_t>(rows), 150);
        details = UpdateObjectDetails(task, widths, heights, 150, 100, 96, DetailTexts{}, kMetrics);
        scene.task = &task;
        scene.details = &details;
        scene.visible = {2, static_cast<int>(widths.size()) - 1};
    }
    drawing::RecordingCanvas Paint(int col, int row, const Rect& rect, ui::GridCellState state = {}) const {
        drawing::RecordingCanvas canvas(kMetrics);
        painter.Grid1DrawCell(canvas, scene, col, row, rect, state);
        return canvas;
    }
};

TEST(TaskGridPainter, BackgroundsAndTheFixedHeadersOfEquipmentSheets) {
    // Row 1 of transformer and reactor sheets is the same in every
    // language: the painter's texts are English here.
    Painted tat(TATTask(1), {42, 0, 400, 400, 400}, 5);
    struct Case {
        int kind, col;
        const char* text;
    } cases[] = {{model::kTabTAT, 2, "Т/АТ"},
                 {model::kTabTAT, 3, "Прямая последовательность"},
                 {model::kTabTAT, 4, "Нулевая последовательность"},
                 {model::kTabReac, 2, "Реакторы"},
                 {model::kTabReac, 4, "Нулевая последовательность"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        tat.task.General.Tab_El = c.kind;
        const Rect cell{100, 23, 500, 67};
        const auto canvas = tat.Paint(c.col, 1, cell, {.fixed = true});
        const CanvasCall* t = TextCall(canvas, c.text);
        ASSERT_NE(t, nullptr);
        // Shrunk by 3 px across and 2 px down, one centred line.
        EXPECT_EQ(t->Args, (std::vector<int>{103, 25, 497, 65}));
        EXPECT_EQ(t->Format.Align, drawing::TextAlign::Center);
        EXPECT_TRUE(t->Format.VCenter && t->Format.SingleLine && t->Format.EndEllipsis);
        EXPECT_EQ(t->brush.Style, drawing::BrushStyle::Clear);
        const auto fills = canvas.CallsOf("FillRect");
        ASSERT_FALSE(fills.empty());
        EXPECT_EQ(fills[0].Args, (std::vector<int>{100, 23, 500, 67}));
        EXPECT_EQ(fills[0].brush.Color, RgbColor(244, 243, 241));
    }
    // Data cells: white, or the selection's blue; both clipped to the cell.
    const auto plain = tat.Paint(3, 3, {0, 0, 50, 50});
    EXPECT_EQ(plain.CallsOf("FillRect")[0].brush.Color, drawing::clWhite);
    EXPECT_EQ(ArgsOf(plain, "IntersectClip"), (std::vector<std::vector<int>>{{0, 0, 50, 50}}));
    const auto selected = tat.Paint(3, 3, {0, 0, 50, 50}, {.selected = true});
    EXPECT_EQ(selected.CallsOf("FillRect")[0].brush.Color, RgbColor(36, 155, 196));
}

TEST(TaskGridPainter, HeadersAndRowLengthSumsOfLineSheets) {
    Painted p(LineTask(model::kTabOverhead,
                       LineSheet({Segment(2, {OverheadRow(2, {}), OverheadRow(3, {})}, 0, 12.5, "Уч1"),
                                  Segment(3, {OverheadRow(2, {})}, 0, 3, "Уч2")})),
              {42, 64, 300, 300}, 5);
    struct Case {
        int col, row;
        const char* text;
    } cases[] = {{1, 0, "L"}, {3, 0, "C2"}, {0, 3, "R2"}, {1, 2, "15.5"}, {1, 3, "12.5"}, {2, 1, "Уч1 · 12.5 km"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NE(TextCall(p.Paint(c.col, c.row, {0, 0, 64, 44}, {.fixed = true}), c.text), nullptr);
    }
    EXPECT_TRUE(p.Paint(0, 0, {0, 0, 42, 22}, {.fixed = true}).CallsOf("TextRect").empty());
}

// One shield (mode 1) and two circuits in a 300 x 150 cell at 100 %: font
// 11, margin m 4, line 11, side width (300 - 8) / 5 = 58. The row layout is
// the one worked out in the object-details tests: header, ground, lines
// and notes 11 each, the shield's note 12.
TEST(TaskGridPainter, OverheadObjectDrawnInTheBandsOfItsRowLayout) {
    model::struct_varLC object =
        OverheadRow(2, {Circuit("ПС А", "ПС Б"), Circuit("ПС А", "ПС В")}, {Shield(1)});
    Painted p(LineTask(model::kTabOverhead, LineSheet({Segment(2, {object})})), {42, 64, 300}, 4);
    const auto canvas = p.Paint(2, 2, {0, 0, 300, 150});
    auto expect_text = [&](const std::string& text, std::vector<int> box) {
        SCOPED_TRACE(text);
        const CanvasCall* t = TextCall(canvas, text);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Args, box);
        EXPECT_EQ(t->font.Height, -11);
        EXPECT_EQ(t->font.Color, drawing::clBlack);
    };
    // Header at m from the top; the shield band at 4 + 11 + 4 = 19.
    expect_text("П110-2", {4, 4, 296, 15});
    expect_text("ГТК20-0/50-11,0", {4, 19, 296, 30});
    // The shield's line a margin under its band: y 34 from 2m to the right
    // edge - 2m, one pixel wide; its earth mark (300 - 16) / 6 = 47 inside:
    // a stem of 2f = 4 and bars of half-widths 4, 3 and 1 at f = 2 apart.
    EXPECT_TRUE(HasStroke(canvas, 8, 34, 292, 34));
    EXPECT_TRUE(HasStroke(canvas, 55, 34, 55, 38));
    EXPECT_TRUE(HasStroke(canvas, 51, 38, 60, 38));
    EXPECT_TRUE(HasStroke(canvas, 52, 40, 59, 40));
    EXPECT_TRUE(HasStroke(canvas, 54, 42, 57, 42));
    EXPECT_FALSE(HasStroke(canvas, 245, 34, 245, 38)) << "mode 1 has no mark at its right end";
    // Circuits after the shield step 11 + 12 + 3m = 35: bands at 54 and
    // 54 + 34 = 88. Names in the side boxes, the wire between them.
    expect_text("ПС Б", {234, 54, 292, 65});
    expect_text("ПС В", {234, 88, 292, 99});
    const CanvasCall* first_start = TextCall(canvas, "ПС А");
    ASSERT_NE(first_start, nullptr);
    EXPECT_EQ(first_start->Args, (std::vector<int>{8, 54, 66, 65}));
    EXPECT_EQ(TextCall(canvas, "АС 240/32")->Args, (std::vector<int>{66, 54, 234, 65}));
    EXPECT_EQ(TextCall(canvas, "ПС70Е × 14")->Args, (std::vector<int>{4, 73, 296, 84}));
    // Lines at 54 + 11 + 4 = 69 and 103, pen max(m / 2, 2) = 2, from 2m to
    // the right edge - 2m; dots of radius m - 1 = 3 at both ends.
    bool found = false;
    for (const Stroke& s : Strokes(canvas))
        if (s == Stroke{8, 69, 292, 69, drawing::clBlack, 2, drawing::PenStyle::Solid}) found = true;
    EXPECT_TRUE(found);
    EXPECT_TRUE(HasStroke(canvas, 8, 103, 292, 103));
    const auto dots = ArgsOf(canvas, "Ellipse");
    EXPECT_EQ(dots, (std::vector<std::vector<int>>{{5, 66, 12, 73}, {288, 66, 295, 73}, {5, 100, 12, 107},
                                                   {288, 100, 295, 107}}));
    // The earthing text after both circuit steps: 54 + 2 * 34 = 122.
    expect_text("Rg 100 · Dg 931", {4, 122, 296, 133});
}

TEST(TaskGridPainter, IncompleteTowersAreRedAndShieldsFollowTheirMode) {
    model::struct_varLC object = OverheadRow(2, {}, {Shield(0), Shield(2), Shield(3, "Т1", "Т2"), Shield(4)});
    object.Line.General.flag = true;
    Painted p(LineTask(model::kTabOverhead, LineSheet({Segment(2, {object})})), {42, 64, 300}, 4);
    const auto canvas = p.Paint(2, 2, {0, 0, 300, 250});
    const CanvasCall* header = TextCall(canvas, "П110-2");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->font.Color, RgbColor(255, 0, 0));
    // Earth-mark bars of half-width 4: none for mode 0, two for mode 2.
    int wide_bars = 0;
    for (const Stroke& s : Strokes(canvas))
        if (s.y1 == s.y2 && s.x2 - s.x1 == 9) ++wide_bars;
    EXPECT_EQ(wide_bars, 2);
    // The shield used as a phase is drawn like a circuit, with its note:
    // the third drawn shield, so "3".
    EXPECT_NE(TextCall(canvas, "Т1"), nullptr);
    EXPECT_NE(TextCall(canvas, "Shield wire 3 used as a phase"), nullptr);
    EXPECT_EQ(canvas.CallsOf("Ellipse").size(), 2u) << "its two node dots";
}

TEST(TaskGridPainter, CircuitsRunOnIntoTheVisibleNeighbour) {
    Painted p(LineTask(model::kTabOverhead, LineSheet({Segment(2, {OverheadRow(2, {Circuit("A", "B")})}),
                                                       Segment(3, {OverheadRow(2, {Circuit("B", "C")})})})),
              {42, 64, 300, 300}, 4);
    // Column 2 runs on to the right: its line goes to the right edge - 1,
    // no end name and no end dot. Column 3 comes in from the left edge.
    const auto left = p.Paint(2, 2, {106, 66, 406, 216});
    EXPECT_EQ(TextCall(left, "B"), nullptr);
    EXPECT_EQ(left.CallsOf("Ellipse").size(), 1u);
    // Band at 66 + 4 + 11 + 4 = 85 (no shields), line at 85 + 11 + 4 = 100.
    EXPECT_TRUE(HasStroke(left, 114, 100, 406, 100));
    const auto right = p.Paint(3, 2, {407, 66, 707, 216});
    EXPECT_TRUE(HasStroke(right, 407, 100, 699, 100));
    ASSERT_NE(TextCall(right, "B"), nullptr);
    EXPECT_EQ(TextCall(right, "B")->Args[0], 409) << "the start name keeps 2 px from the edge";
    // Scrolled so that column 3 does not show: no run-on.
    p.scene.visible = {2, 2};
    EXPECT_NE(TextCall(p.Paint(2, 2, {106, 66, 406, 216}), "B"), nullptr);
}

// A cable with Mode 3 (screen earthed at both ends, transposed) in a
// 300 x 150 cell: inner box 4..296 x 4..146 (292 x 142), margin 4, font 11,
// names "A" and "B" 6 px wide, label width min(292 / 4, 8 + 6) = 14.
//   x1 = 4 + max(MulDiv(292, 8, 100) = 23, 7, 7) = 27, x2 = 296 - 23 = 273
//   yc = 4 + MulDiv(142, 41, 100) = 62; Y(14) = 24, Y(47) = 71, Y(77) = 113
TEST(TaskGridPainter, CableWithTransposedScreenShowsTwoCrossingsAndThreeEarthMarks) {
    model::struct_varLC cable = CableRow(2, "A", "B");
    cable.Cable.Cable.Title = "АПвП 1х240";
    cable.Cable.General.Mode = 3;
    cable.Cable.Cable.Core_Count = 0;
    Painted p(LineTask(model::kTabCable, LineSheet({Segment(2, {cable}, 1)})), {42, 64, 300}, 4);
    const auto canvas = p.Paint(2, 2, {0, 0, 300, 150});

    // Phases a quarter apart between the screen lines: 35, 47 and 59, two
    // pixels wide (min(47 / 7, 2)).
    const drawing::TColor phases[3] = {RgbColor(0, 0, 128), RgbColor(0, 128, 0), RgbColor(255, 0, 0)};
    const int phase_y[3] = {35, 47, 59};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        bool found = false;
        for (const Stroke& s : Strokes(canvas))
            if (s == Stroke{27, phase_y[i], 274, phase_y[i], phases[i], 2, drawing::PenStyle::Solid}) found = true;
        EXPECT_TRUE(found);
    }
    // Screen in three sections: g = (273 - 27) / 17 = 14 around the thirds
    // 109 and 191; the crossings dotted.
    std::vector<Stroke> dashed, dotted;
    for (const Stroke& s : Strokes(canvas)) {
        if (s.style == drawing::PenStyle::Dash) dashed.push_back(s);
        if (s.style == drawing::PenStyle::Dot) dotted.push_back(s);
    }
    auto plain = [](int x1, int y1, int x2, int y2, drawing::PenStyle st) {
        return Stroke{x1, y1, x2, y2, drawing::clBlack, 1, st};
    };
    const auto D = drawing::PenStyle::Dash;
    const auto P = drawing::PenStyle::Dot;
    EXPECT_EQ(dashed, (std::vector<Stroke>{plain(27, 24, 95, 24, D), plain(123, 24, 177, 24, D),
                                           plain(205, 24, 274, 24, D), plain(27, 71, 95, 71, D),
                                           plain(123, 71, 177, 71, D), plain(205, 71, 274, 71, D)}));
    EXPECT_EQ(dotted, (std::vector<Stroke>{plain(95, 24, 123, 71, P), plain(95, 71, 123, 24, P),
                                           plain(177, 24, 205, 71, P), plain(177, 71, 205, 24, P)}));
    // Earth marks at x1, x2 and the centre 150: a dot of radius 2 on the
    // lower screen line, a stem to 146 - 2f (f = (146 - 71) / 6 = 12), bars
    // of half-widths d = min(6, 292 / 30) = 6, 4 and 1.
    for (int x : {27, 273, 150}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(HasStroke(canvas, x, 71, x, 122));
        EXPECT_TRUE(HasStroke(canvas, x - 6, 122, x + 7, 122));
        EXPECT_TRUE(HasStroke(canvas, x - 4, 134, x + 5, 134));
        EXPECT_TRUE(HasStroke(canvas, x - 1, 146, x + 2, 146));
    }
    const auto ellipses = ArgsOf(canvas, "Ellipse");
    EXPECT_EQ(std::count(ellipses.begin(), ellipses.end(), std::vector<int>{25, 69, 30, 74}), 1);
    EXPECT_EQ(std::count(ellipses.begin(), ellipses.end(), std::vector<int>{148, 69, 153, 74}), 1);
    // The cable line with node dots of radius 3 and the marker: half-width
    // MulDiv(246, 22, 100) = 54, half-height 5, corners 2m.
    EXPECT_TRUE(HasStroke(canvas, 27, 62, 273, 62));
    EXPECT_EQ(std::count(ellipses.begin(), ellipses.end(), std::vector<int>{24, 59, 31, 66}), 1);
    EXPECT_EQ(std::count(ellipses.begin(), ellipses.end(), std::vector<int>{270, 59, 277, 66}), 1);
    const auto marker = canvas.CallsOf("RoundRect");
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_EQ(marker[0].Args, (std::vector<int>{96, 57, 205, 68, 16, 16}));
    EXPECT_EQ(marker[0].pen.Color, RgbColor(20, 91, 133));
    EXPECT_EQ(marker[0].brush.Color, RgbColor(233, 243, 250));
    for (int y : {60, 62, 64}) EXPECT_TRUE(HasStroke(canvas, 137, y, 164, y)) << y;
    // Texts: names over the line ends, title and name in the top lines,
    // earthing from Y(77) + 1.
    EXPECT_EQ(TextCall(canvas, "A")->Args, (std::vector<int>{20, 45, 34, 56}));
    EXPECT_EQ(TextCall(canvas, "B")->Args, (std::vector<int>{266, 45, 280, 56}));
    EXPECT_EQ(TextCall(canvas, "АПвП 1х240")->Args, (std::vector<int>{4, 4, 296, 15}));
    EXPECT_EQ(TextCall(canvas, "КЛ · PoT start:= 0")->Args, (std::vector<int>{4, 15, 296, 26}));
    EXPECT_EQ(TextCall(canvas, "Rg 100 · Dg 931")->Args, (std::vector<int>{4, 114, 296, 146}));
    EXPECT_EQ(TextCall(canvas, "Rg 100 · Dg 931")->brush.Style, drawing::BrushStyle::Clear)
        << "after the filled earth-mark dots";
}

TEST(TaskGridPainter, CableScreensAndEarthMarksByCoresAndMode) {
    struct Case {
        int cores, mode;
        size_t dashed, marks;
        bool middle_line;
    } cases[] = {
        {0, 0, 2, 0, false}, {2, 1, 2, 1, false}, {4, 2, 2, 2, true}, {5, 2, 0, 0, true}, {1, 3, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cores) + " cores, mode " + std::to_string(c.mode));
        model::struct_varLC cable = CableRow(2, "A", "");
        cable.Cable.Cable.Core_Count = c.cores;
        cable.Cable.General.Mode = c.mode;
        Painted p(LineTask(model::kTabCable, LineSheet({Segment(2, {cable}, 1)})), {42, 64, 300}, 4);
        const auto canvas = p.Paint(2, 2, {0, 0, 300, 150});
        size_t dashed = 0;
        for (const Stroke& s : Strokes(canvas))
            if (s.style == drawing::PenStyle::Dash) ++dashed;
        EXPECT_EQ(dashed, c.dashed);
        size_t marks = 0;
        for (const auto& e : ArgsOf(canvas, "Ellipse"))
            if (e[2] - e[0] == 5) ++marks;
        EXPECT_EQ(marks, c.marks);
        // Y(52) = 4 + MulDiv(142, 52, 100) = 78.
        EXPECT_EQ(HasStroke(canvas, 27, 78, 274, 78), c.middle_line);
        // The unnamed end: a hollow dot (the background colour).
        const auto dots = canvas.CallsOf("Ellipse");
        ASSERT_GE(dots.size(), 2u);
        EXPECT_EQ(dots[0].brush.Color, drawing::clBlack);
        EXPECT_EQ(dots[1].brush.Color, drawing::clWhite);
    }
    // Too small an inner box: nothing but the background.
    model::struct_varLC cable = CableRow(2, "A", "B");
    Painted p(LineTask(model::kTabCable, LineSheet({Segment(2, {cable}, 1)})), {42, 64, 300}, 4);
    const auto tiny = p.Paint(2, 2, {0, 0, 44, 47});
    EXPECT_TRUE(tiny.CallsOf("LineTo").empty());
}

// The texts of every text call, in order.
std::vector<std::string> TextsOf(const drawing::RecordingCanvas& canvas) {
    std::vector<std::string> out;
    for (const CanvasCall& c : canvas.Calls())
        if (c.Op == "TextRect" || c.Op == "TextOut") out.push_back(c.Text);
    return out;
}

bool AnyStartsWith(const std::vector<std::string>& texts, const std::string& prefix) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
}

TEST(TaskGridPainter, TransformerAndReactorRows) {
    // A three-phase two-winding transformer with a ratio on its branch.
    model::struct_Task task = TATTask(1);
    auto& row = task.TAT_Models[0].Segments[0].Lines[0];
    row.TAT.Title = "ТДН-40000/110";
    row.TAT.S = 40;
    row.TAT.N_Phase = 3;
    row.TAT.N_Windings = 2;
    row.YD_VN = 0;
    row.YD_NN = 2;
    row.Z_VN.Z1.R = 1.5;
    row.Z_VN.Z1.X = 35;
    row.Z_VN.Z1.K = 10.5;
    row.Z_VN.Z0.R = 1.2;
    row.Z_VN.Z0.X = 30;
    Painted p(task, {42, 0, 400, 400, 400}, 5);
    const auto title = p.Paint(2, 2, {43, 67, 443, 367});
    ASSERT_NE(TextCall(title, "T1 ТДН-40000/110"), nullptr);
    EXPECT_EQ(TextCall(title, "T1 ТДН-40000/110")->Args, (std::vector<int>{51, 75}));
    EXPECT_EQ(TextCall(title, "S=40.00 MVA")->Args, (std::vector<int>{51, 92}));
    // Under the texts, 45 px down, the winding symbol.
    bool below = false;
    for (const CanvasCall& c : title.Calls())
        if ((c.Op == "LineTo" || c.Op == "Ellipse") && c.Args[1] >= 67 + 45) below = true;
    EXPECT_TRUE(below);
    // Column 3 the positive sequence (Z1 only), column 4 the zero sequence.
    const auto positive = TextsOf(p.Paint(3, 2, {444, 67, 844, 367}));
    EXPECT_TRUE(AnyStartsWith(positive, "Z1="));
    EXPECT_FALSE(AnyStartsWith(positive, "Z0="));
    const auto zero = TextsOf(p.Paint(4, 2, {845, 67, 1245, 367}));
    EXPECT_FALSE(AnyStartsWith(zero, "Z1="));
    EXPECT_FALSE(zero.empty());
    // An empty row is blank.
    EXPECT_TRUE(TextsOf(p.Paint(2, 3, {43, 368, 443, 668})).empty());
    EXPECT_TRUE(TextsOf(p.Paint(3, 3, {444, 368, 844, 668})).empty());

    model::struct_Task reac = NewTask();
    reac.General.Tab_El = model::kTabReac;
    model::struct_varReac r{};
    r.Row = 2;
    r.Name = "LR1";
    r.Reac.Title = "РТСТ-10";
    model::PutCurrentReacRow(reac, 2, 2, r);
    Painted q(reac, {42, 0, 400, 400, 400}, 5);
    EXPECT_EQ(TextCall(q.Paint(2, 2, {43, 67, 443, 367}), "LR1 РТСТ-10")->Args, (std::vector<int>{51, 75}));
    // Columns 3 and 4 hold the reactor's network, here without values yet:
    // its pending note. An empty row shows none. The network's antialiasing
    // does not outlive the cell.
    const auto network = q.Paint(3, 2, {444, 67, 844, 367});
    EXPECT_EQ(network.CallsOf("TextOut").size(), 1u);
    EXPECT_FALSE(network.Antialias());
    EXPECT_TRUE(q.Paint(3, 3, {444, 368, 844, 668}).CallsOf("TextOut").empty());
}

TEST(TaskGridPainter, CalculatedLineTasksHandTheirCellsToTheResultSide) {
    model::struct_Task task = LineTask(model::kTabOverhead, LineSheet({Segment(2, {OverheadRow(2, {})})}));
    AddResults(task, 2, 1);
    Painted p(task, {42, 64, 300, 300}, 4);
    std::vector<std::tuple<int, int, bool>> cells;
    p.painter.draw_result_cell = [&](drawing::Canvas&, int col, int row, const Rect&, bool selected) {
        cells.push_back({col, row, selected});
    };
    p.Paint(2, 1, {0, 0, 300, 44}, {.fixed = true});
    p.Paint(3, 2, {0, 0, 300, 150}, {.selected = true});
    p.Paint(1, 2, {0, 0, 64, 150}, {.fixed = true});
    p.Paint(2, 0, {0, 0, 300, 22}, {.fixed = true});
    EXPECT_EQ(cells, (std::vector<std::tuple<int, int, bool>>{{2, 1, false}, {3, 2, true}}));
}

TEST(TaskGridPainter, DragTargetCellsGetTheDashedTealFrame) {
    Painted p(LineTask(model::kTabOverhead, LineSheet({Segment(2, {OverheadRow(2, {})})})), {42, 64, 300, 300}, 5);
    p.scene.drag_target = ui::GridRect{3, 2, 3, 3};
    for (int row : {2, 3}) {
        const auto canvas = p.Paint(3, row, {10, 20, 310, 170});
        const auto frames = canvas.CallsOf("Rectangle");
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].Args, (std::vector<int>{11, 21, 309, 169}));
        EXPECT_EQ(frames[0].pen, (drawing::Pen{RgbColor(0, 128, 128), 2, drawing::PenStyle::Dash}));
        EXPECT_EQ(frames[0].brush.Style, drawing::BrushStyle::Clear);
    }
    EXPECT_TRUE(p.Paint(2, 2, {10, 20, 310, 170}).CallsOf("Rectangle").empty());
    EXPECT_TRUE(p.Paint(3, 4, {10, 20, 310, 170}).CallsOf("Rectangle").empty());
}

}  // namespace
}  // namespace korv::mainwindow
