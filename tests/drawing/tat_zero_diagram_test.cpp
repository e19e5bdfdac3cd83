// The transformer zero-sequence diagram on the recording canvas: layouts
// worked out by hand from the cell and the branch rules (fixed metrics: a
// text line is as high as the font), impedances of the computed fixture
// rows from tests/model/ref/tat_reference.py, and pictures of whole
// transformer sheets kept as artefacts.

#include "drawing/tat_zero_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "drawing/bitmap.h"
#include "drawing/equipment_symbols.h"
#include "drawing/recording_canvas.h"
#include "drawing_fixtures.h"
#include "drawing_test_util.h"
#include "model/equipment_test_util.h"
#include "model/tat_model.h"
#include "model/tat_scheme.h"

namespace korv::drawing {
namespace {

using test::HasSegment;
using test::Segment;

constexpr TColor kBlue = 0xFF0000;
constexpr TColor kRed = 0x0000FF;

std::vector<CanvasCall> CallsWithText(const RecordingCanvas& c, const std::string& text) {
    std::vector<CanvasCall> out;
    for (const CanvasCall& call : c.Calls())
        if (call.Text == text) out.push_back(call);
    return out;
}

std::vector<std::string> TextRects(const RecordingCanvas& c) {
    std::vector<std::string> out;
    for (const CanvasCall& call : c.CallsOf("TextRect")) out.push_back(call.Text);
    return out;
}

bool HasText(const RecordingCanvas& c, const std::string& text) { return !CallsWithText(c, text).empty(); }

int Boxes(const RecordingCanvas& c) { return static_cast<int>(c.CallsOf("Rectangle").size()); }

// Node dots are filled; the circles of a ratio mark are not.
int Dots(const RecordingCanvas& c) {
    int n = 0;
    for (const CanvasCall& e : c.CallsOf("Ellipse")) n += e.brush.Style == BrushStyle::Solid;
    return n;
}
int MarkCircles(const RecordingCanvas& c) {
    int n = 0;
    for (const CanvasCall& e : c.CallsOf("Ellipse")) n += e.brush.Style == BrushStyle::Clear;
    return n;
}

model::struct_varTAT Calculated(model::struct_varTAT row) {
    model::struct_TATCalcData d;
    model::CalcTATModel(row, d);
    return row;
}

// A two-winding row with only its branch set.
model::struct_varTAT TwoWindingBranch(double k) {
    model::struct_varTAT row = test::TwoWindingRow();
    row.Z_VN.Z1.R = 1.25;
    row.Z_VN.Z1.X = 2;
    row.Z_VN.Z1.K = k;
    row.Z_VN.Z0 = row.Z_VN.Z1;
    return row;
}

// The cell layout of a 400 x 300 cell at (0, 0): text height 12, g 4,
// b 10, w 2; terminals HV (172, 16), MV (340, 108), centre label (166,
// 108), split (166, 165), LV1 (68, 255), LV (172, 255), LV2 (276, 255).
const Rect kCell{0, 0, 400, 300};

TEST(TATZeroDiagram, FormatComplexShort) {
    struct Case {
        double re, im;
        const char* text;
    } cases[] = {
        {0, 0, "0"},           {0, -2.5, "-j2.5"},        {1.25, 0, "1.25"},
        {1.25, 2, "1.25+j2"},  {0, 2, "j2"},              {-1.5, -0.25, "-1.5-j0.25"},
        {1.23456, 7.89012, "1.2346+j7.8901"},             {0.00004, -0.00004, "0"},
        {-0.00004, 3, "j3"},   {2, 0.00004, "2"},         {1e6, -1, "1000000-j1"},
        {-0.5, 0.00005, "-0.5+j0.0001"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatComplexShort(c.re, c.im), c.text) << c.re << " " << c.im;
}

TEST(TATZeroDiagram, RatioMarkAndKLine) {
    // Scheme 10 in the cell, positive sequence: the branch from HV (172,
    // 16) to LV (172, 255), l = 239. No mark: box of half-length 10 at 119.
    // Mark: box at 59, mark at 179 with r 6: circles at 173 and 182.
    struct Case {
        double k;
        bool mark;
        const char* k_text;  // "" = no K line
    } cases[] = {
        {1, false, "K=1.0000"},          {1 + 0.5e-9, false, "K=1.0000"}, {1 - 0.5e-9, false, "K=1.0000"},
        {1 + 2e-9, true, "K=1.0000"},    {0, false, ""},                  {-2, false, ""},
        {115.0 / 11, true, "K=10.4545"},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        DrawTATZeroDetail(canvas, kCell, TwoWindingBranch(c.k), 1, false, 1);
        SCOPED_TRACE(c.k);
        EXPECT_EQ(MarkCircles(canvas), c.mark ? 2 : 0);
        EXPECT_EQ(Boxes(canvas), 1);
        EXPECT_EQ(Dots(canvas), 0);
        std::vector<std::string> expected_texts = {"Z1=1.25+j2"};
        if (*c.k_text) expected_texts.push_back(c.k_text);
        EXPECT_EQ(TextRects(canvas), expected_texts);
        const auto rect = canvas.CallsOf("Rectangle").at(0).Args;
        if (c.mark) {
            EXPECT_EQ(rect, (std::vector<int>{168, 65, 176, 85}));
            EXPECT_EQ(canvas.CallsOf("Ellipse")[0].Args, (std::vector<int>{166, 183, 178, 195}));
            EXPECT_EQ(canvas.CallsOf("Ellipse")[1].Args, (std::vector<int>{166, 192, 178, 204}));
            EXPECT_TRUE(HasSegment(canvas, {172, 85, 172, 183, clBlack, 1}));
            EXPECT_TRUE(HasSegment(canvas, {172, 204, 172, 255, clBlack, 1}));
        } else {
            EXPECT_EQ(rect, (std::vector<int>{168, 125, 176, 145}));
            EXPECT_TRUE(HasSegment(canvas, {172, 16, 172, 125, clBlack, 1}));
            EXPECT_TRUE(HasSegment(canvas, {172, 145, 172, 255, clBlack, 1}));
        }
    }
}

TEST(TATZeroDiagram, TwoWindingSingleBranch) {
    // Referred to LV (V_VSN 1): red, the mark first (at 59, box at 179);
    // texts right-aligned left of the branch, top (16 + 255) / 2 - 12 = 123;
    // bus names centred on the terminals (H >= 96).
    model::struct_varTAT row = TwoWindingBranch(11.0 / 115);
    row.V_VSN = 1;
    row.Bus_VN = "101";
    row.Bus_NN = "102";
    RecordingCanvas canvas;
    DrawTATZeroDetail(canvas, kCell, row, 1, false, 1);
    const std::vector<Segment> expected = {{172, 16, 172, 63, kRed, 1},
                                           {172, 84, 172, 185, kRed, 1},
                                           {172, 205, 172, 255, kRed, 1}};
    EXPECT_EQ(test::SegmentsOf(canvas), expected);
    EXPECT_EQ(canvas.CallsOf("Ellipse")[0].Args, (std::vector<int>{166, 63, 178, 75}));
    EXPECT_EQ(canvas.CallsOf("Ellipse")[1].Args, (std::vector<int>{166, 72, 178, 84}));
    EXPECT_EQ(canvas.CallsOf("Rectangle")[0].Args, (std::vector<int>{168, 185, 176, 205}));
    EXPECT_EQ(canvas.CallsOf("Rectangle")[0].brush, (Brush{clWhite, BrushStyle::Solid}));
    const CanvasCall z1 = CallsWithText(canvas, "Z1=1.25+j2").at(0);
    EXPECT_EQ(z1.Args, (std::vector<int>{3, 123, 163, 135}));
    EXPECT_EQ(z1.Format.Align, TextAlign::Right);
    EXPECT_TRUE(z1.Format.EndEllipsis && z1.Format.SingleLine);
    EXPECT_EQ(z1.font.Color, kRed);
    EXPECT_EQ(z1.font.Name, "Tahoma");
    EXPECT_EQ(z1.font.Height, 12);
    EXPECT_EQ(CallsWithText(canvas, "K=0.0957").at(0).Args, (std::vector<int>{3, 135, 163, 147}));
    EXPECT_EQ(CallsWithText(canvas, "101").at(0).Args, (std::vector<int>{142, 3, 202, 15}));
    EXPECT_EQ(CallsWithText(canvas, "101").at(0).font.Color, clWindowText);
    EXPECT_EQ(CallsWithText(canvas, "102").at(0).Args, (std::vector<int>{142, 257, 202, 269}));

    // The zero sequence shows Z0 and the ratio; below 96 px no bus names.
    canvas.ClearCalls();
    row.Z_VN.Z0.X = 3;
    DrawTATZeroDetail(canvas, {0, 0, 400, 95}, row, 2, false, 1);
    EXPECT_EQ(TextRects(canvas), (std::vector<std::string>{"Z0=1.25+j3", "K=0.0957"}));
}

TEST(TATZeroDiagram, ThreeWindingCell) {
    // The computed 115/38.5/11 kV row (HV the reference side): HV without a
    // mark, MV and LV with their marks after the boxes.
    model::struct_varTAT row = Calculated(test::ThreeWindingRow());
    row.Bus_VN = "101";
    row.Bus_SN = "102";
    row.Bus_NN = "103";
    row.Bus_Center = "100";
    RecordingCanvas canvas;
    DrawTATZeroDetail(canvas, kCell, row, 1, false, 1);
    // HV: C (172, 108) to (172, 16), l 92, box half 10 at 46.
    EXPECT_TRUE(HasSegment(canvas, {172, 108, 172, 72, clBlack, 1}));
    EXPECT_TRUE(HasSegment(canvas, {172, 52, 172, 16, clBlack, 1}));
    // MV: to (340, 108), l 168: box at 42, mark at 126 (r 6).
    EXPECT_TRUE(HasSegment(canvas, {172, 108, 204, 108, kBlue, 1}));
    EXPECT_TRUE(HasSegment(canvas, {224, 108, 286, 108, kBlue, 1}));
    EXPECT_TRUE(HasSegment(canvas, {307, 108, 340, 108, kBlue, 1}));
    // LV: to (172, 255), l 147: box at 36, mark at 110.
    EXPECT_TRUE(HasSegment(canvas, {172, 108, 172, 134, kRed, 1}));
    EXPECT_TRUE(HasSegment(canvas, {172, 154, 172, 206, kRed, 1}));
    EXPECT_TRUE(HasSegment(canvas, {172, 227, 172, 255, kRed, 1}));
    std::vector<std::vector<int>> boxes, circles;
    for (const CanvasCall& c : canvas.CallsOf("Rectangle")) boxes.push_back(c.Args);
    for (const CanvasCall& c : canvas.CallsOf("Ellipse")) circles.push_back(c.Args);
    EXPECT_EQ(boxes, (std::vector<std::vector<int>>{{168, 52, 176, 72}, {204, 104, 224, 112}, {168, 134, 176, 154}}));
    EXPECT_EQ(circles, (std::vector<std::vector<int>>{
                           {286, 102, 298, 114}, {295, 102, 307, 114},  // MV mark
                           {166, 206, 178, 218}, {166, 215, 178, 227},  // LV mark
                           {170, 106, 174, 110},                        // the star point
                       }));
    EXPECT_EQ(Dots(canvas), 1);
    struct Text {
        const char* text;
        std::vector<int> box;
        TextAlign align;
        TColor color;
    } texts[] = {
        {"Z1=0.8266+j35.5334", {3, 50, 163, 62}, TextAlign::Right, clBlack},
        {"K=1.0000", {3, 62, 163, 74}, TextAlign::Right, clBlack},
        {"Z1=-j0.8276", {177, 77, 340, 89}, TextAlign::Center, kBlue},
        {"K=2.9870", {177, 89, 340, 101}, TextAlign::Center, kBlue},
        {"Z1=0.8266+j22.3023", {181, 169, 396, 181}, TextAlign::Left, kRed},
        {"K=10.4545", {181, 181, 396, 193}, TextAlign::Left, kRed},
        {"101", {142, 3, 202, 15}, TextAlign::Center, clWindowText},
        {"100", {0, 102, 164, 114}, TextAlign::Right, clWindowText},
        {"102", {343, 102, 400, 114}, TextAlign::Left, clWindowText},
        {"103", {142, 257, 202, 269}, TextAlign::Center, clWindowText},
    };
    for (const Text& t : texts) {
        const std::vector<CanvasCall> calls = CallsWithText(canvas, t.text);
        ASSERT_EQ(calls.size(), 1u) << t.text;
        EXPECT_EQ(calls[0].Args, t.box) << t.text;
        EXPECT_EQ(calls[0].Format.Align, t.align) << t.text;
        EXPECT_EQ(calls[0].font.Color, t.color) << t.text;
    }
    EXPECT_EQ(TextRects(canvas).size(), std::size(texts));
}

TEST(TATZeroDiagram, SplitWindingBranchesAndDots) {
    // Boxes: one per branch. Dots: the star point unless a split
    // transformer in a cell; the fork of two sections; the middle section's
    // foot of three (in a cell the split node stands over it, so no more).
    struct Case {
        int code;
        int boxes, dots;
    } cases[] = {
        {11, 3, 1}, {20, 3, 1}, {21, 4, 1}, {30, 3, 1}, {40, 5, 2}, {41, 6, 2}, {42, 5, 2}, {43, 6, 2},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        DrawTATZeroDetail(canvas, kCell, test::TatRowOfCode(c.code), 0, false, 1);
        EXPECT_EQ(Boxes(canvas), c.boxes) << c.code;
        EXPECT_EQ(Dots(canvas), c.dots) << c.code;
        EXPECT_EQ(MarkCircles(canvas), 0) << c.code;  // no ratios
    }

    // Scheme 40 in a cell: the centre branch from C (172, 108) down to the
    // split point (172, 165), the fork at E = (3 * 165 + 255) / 4 = 187 from
    // LV1 to LV2, its dot at (172, 187); sections from E to their terminals.
    RecordingCanvas canvas;
    DrawTATZeroDetail(canvas, kCell, test::TatRowOfCode(40), 1, false, 1);
    EXPECT_TRUE(HasSegment(canvas, {172, 165, 172, 187, kRed, 1}));
    EXPECT_TRUE(HasSegment(canvas, {68, 187, 276, 187, kRed, 1}));
    EXPECT_EQ(canvas.CallsOf("Ellipse").back().Args, (std::vector<int>{170, 185, 174, 189}));
    // LV1's box: l = 68, half min(10, 22) = 10 at 34.
    EXPECT_EQ(canvas.CallsOf("Rectangle")[3].Args, (std::vector<int>{64, 211, 72, 231}));

    // In the form, with the LV terminal apart from the split node: the
    // three-section fork gets its own dot, the split node one too.
    TTATDiagramTerminals points = {Point{200, 30}, Point{360, 120}, Point{150, 120}, Point{150, 180},
                                   Point{80, 300},  Point{240, 300}, Point{320, 300}};
    canvas.ClearCalls();
    DrawTATZeroFormEmpty(canvas, {0, 0, 400, 364}, points, test::TatRowOfCode(41), clBlack, kBlue, kRed);
    EXPECT_EQ(Boxes(canvas), 6);
    EXPECT_EQ(Dots(canvas), 3 + 1);  // star point, LV foot, fork, split node
    canvas.ClearCalls();
    DrawTATZeroFormEmpty(canvas, {0, 0, 400, 364}, points, test::TatRowOfCode(40), clBlack, kBlue, kRed);
    EXPECT_EQ(Boxes(canvas), 5);
    EXPECT_EQ(Dots(canvas), 3);  // star point, fork, split node
}

TEST(TATZeroDiagram, ZeroSequenceInputsInTheForm) {
    // An approximate model: HV blocked, LV finite. Two windings: the texts
    // beside the branch, from p0.x + g + 5 (g = 5 at 364 px).
    model::TTATZeroModel zero;
    zero.Status = model::zmApproximate;
    zero.Inputs[0].Status = model::ziBlocked;
    zero.Inputs[2].Status = model::ziFinite;
    zero.Inputs[2].Z.R = 1.5;
    zero.Inputs[2].Z.X = 20;
    zero.Inputs[1].Status = model::ziNoReturn;
    TTATDiagramTerminals points = {Point{200, 30}, Point{360, 120}, Point{150, 120}, Point{150, 180},
                                   Point{80, 300},  Point{200, 300}, Point{320, 300}};
    RecordingCanvas canvas;
    DrawTATZeroDiagram(canvas, {0, 0, 400, 364}, points, TwoWindingBranch(1), clBlack, 1, kBlue, kRed, tdsPositive,
                       false, zero);
    // Font 10 px: top = (30 + 300) / 2 - 10 = 155.
    EXPECT_EQ(CallsWithText(canvas, "Z0 HV: no path").at(0).Args, (std::vector<int>{210, 155, 396, 165}));
    EXPECT_EQ(CallsWithText(canvas, "Z0 LV=1.5+j20").at(0).Args, (std::vector<int>{210, 165, 396, 175}));
    EXPECT_EQ(CallsWithText(canvas, "Z0 LV=1.5+j20").at(0).font.Color, kRed);

    // Star schemes: the branch's second line is its terminal's input.
    canvas.ClearCalls();
    DrawTATZeroDiagram(canvas, {0, 0, 400, 364}, points, Calculated(test::ThreeWindingRow()), clBlack, 1, kBlue,
                       kRed, tdsPositive, false, zero);
    for (const char* t : {"Z0 input: no path", "Z0 input: no loop", "Z0 input=1.5+j20"})
        EXPECT_TRUE(HasText(canvas, t)) << t;
    // Without an approximate model nothing of the inputs shows.
    canvas.ClearCalls();
    zero.Status = model::zmLegacy;
    DrawTATZeroDiagram(canvas, {0, 0, 400, 364}, points, TwoWindingBranch(1), clBlack, 1, kBlue, kRed, tdsPositive,
                       false, zero);
    EXPECT_EQ(TextRects(canvas), (std::vector<std::string>{"Z1=1.25+j2", "K=1.0000"}));
}

TEST(TATZeroDiagram, DetailCellRules) {
    // 47 px or less either way, or no scheme: nothing at all.
    for (const Rect& r : {Rect{0, 0, 47, 300}, Rect{0, 0, 300, 47}, Rect{10, 10, 57, 57}}) {
        RecordingCanvas canvas;
        DrawTATZeroDetail(canvas, r, test::TatRowOfCode(11), 1, false, 1);
        EXPECT_TRUE(canvas.Calls().empty()) << r.Width() << "x" << r.Height();
    }
    RecordingCanvas canvas;
    DrawTATZeroDetail(canvas, kCell, test::TatRowOfCode(-1), 1, false, 1);
    EXPECT_TRUE(canvas.Calls().empty());
    DrawTATZeroDetail(canvas, {0, 0, 48, 48}, test::TatRowOfCode(11), 1, false, 1);
    EXPECT_FALSE(canvas.Calls().empty());
    EXPECT_FALSE(canvas.Clipped());  // the clip is given back

    // A row with neutral data: its zero sequence only points to the form.
    model::struct_varTAT row = test::TatRowOfCode(11);
    row.NeutralFormat = 2;
    canvas.ClearCalls();
    canvas.font.Name = "Grid";
    DrawTATZeroDetail(canvas, {10, 20, 410, 320}, row, 2, false, 1);
    std::vector<std::string> calls = canvas.Lines();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1], "IntersectClip 10 20 410 320");
    EXPECT_EQ(calls[2], "TextOut 14 24 \"Z₀: see transformer calculation\"");
    EXPECT_EQ(canvas.Calls()[2].font.Color, clWindowText);
    EXPECT_EQ(canvas.font.Name, "Grid");  // the canvas's font is given back
    canvas.ClearCalls();
    DrawTATZeroDetail(canvas, {10, 20, 410, 320}, row, 1, false, 1);
    EXPECT_EQ(Boxes(canvas), 3);

    // Print colours: navy and dark red.
    canvas.ClearCalls();
    DrawTATZeroDetail(canvas, kCell, Calculated(test::ThreeWindingRow()), 1, true, 1);
    EXPECT_TRUE(HasSegment(canvas, {172, 108, 204, 108, clNavy, 1}));
    EXPECT_TRUE(HasSegment(canvas, {172, 108, 172, 134, 0x000060, 1}));

    // A small cell at scale 2: font min(max(100 / 13, 16), 24) = 16.
    canvas.ClearCalls();
    DrawTATZeroDetail(canvas, {0, 0, 200, 100}, Calculated(test::ThreeWindingRow()), 1, false, 2);
    EXPECT_EQ(canvas.CallsOf("TextRect").at(0).font.Height, 16);
}

// Columns 2 to 4 of a transformer sheet: the symbol and the two sequences
// of each computed row, cells 400 x 300 as a new sheet has them.
Bitmap SheetPicture(const std::vector<model::struct_varTAT>& rows, bool print_colors) {
    constexpr int kW = 400, kH = 300, kHead = 24;
    Bitmap b(3 * kW + 1, kHead + static_cast<int>(rows.size()) * kH + 1);
    Canvas& c = b.canvas();
    c.pen = Pen{0xC0C0C0, 1, PenStyle::Solid};
    const char* heads[] = {"Т/АТ", "Прямая последовательность", "Нулевая последовательность"};
    for (int col = 0; col < 3; ++col) {
        c.brush = Brush{0xF1F3F4, BrushStyle::Solid};
        c.FillRect({col * kW, 0, (col + 1) * kW, kHead});
        c.brush.Style = BrushStyle::Clear;
        c.font = Font{};
        c.TextOut(col * kW + 6, 4, heads[col]);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int top = kHead + static_cast<int>(i) * kH;
        const model::struct_varTAT& row = rows[i];
        c.font = Font{};
        c.TextOut(8, top + 8, row.Name + " " + row.TAT.Title);
        DrawTatSymbol(c, {0, top + 45, kW, top + kH}, row, "HV", "MV", "LV");
        DrawTATZeroDetail(c, {kW, top, 2 * kW, top + kH}, row, 1, print_colors, 1);
        DrawTATZeroDetail(c, {2 * kW, top, 3 * kW, top + kH}, row, 2, print_colors, 1);
    }
    c.pen = Pen{0xC0C0C0, 1, PenStyle::Solid};
    for (int col = 0; col <= 3; ++col) {
        c.MoveTo(col * kW, 0);
        c.LineTo(col * kW, b.Height());
    }
    for (std::size_t i = 0; i <= rows.size(); ++i) {
        const int y = kHead + static_cast<int>(i) * kH;
        c.MoveTo(0, y);
        c.LineTo(b.Width(), y);
    }
    return b;
}

model::struct_varTAT Named(model::struct_varTAT row, const char* name) {
    row.Name = name;
    row.Bus_VN = "101";
    row.Bus_SN = "201";
    row.Bus_NN = "301";
    row.Bus_NN1 = "311";
    row.Bus_NN2 = "312";
    row.Bus_Center = "100";
    row.Bus_F = "310";
    return row;
}

TEST(TATZeroDiagram, TransformerSheetArtefacts) {
    model::struct_varTAT split3 = test::SplitRow();
    split3.TAT.n_nn = 3;
    model::struct_varTAT auto41 = test::SplitAutoRow();
    auto41.TAT.n_nn = 3;
    auto41.N_VSN = 1;
    model::struct_varTAT two_lv = test::TwoWindingRow();
    two_lv.V_VSN = 1;
    two_lv.calc_09Z1 = true;
    const std::vector<model::struct_varTAT> rows = {
        Named(Calculated(test::TwoWindingRow()), "T1"), Named(Calculated(two_lv), "T2"),
        Named(Calculated(test::ThreeWindingRow()), "T3"), Named(Calculated(split3), "T4"),
        Named(Calculated(test::AutoRow()), "AT1"),        Named(Calculated(test::SplitAutoRow()), "AT2"),
        Named(Calculated(auto41), "AT3"),
    };
    const Bitmap sheet = SheetPicture(rows, false);
    test::SaveArtefact(sheet, "tat_zero_sheet");
    // Every row draws its branches in both sequence cells.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int top = 24 + static_cast<int>(i) * 300;
        for (int col : {1, 2}) {
            const Rect cell{col * 400 + 1, top + 1, (col + 1) * 400, top + 300};
            EXPECT_GT(test::CountPixels(sheet, kRed, cell) + test::CountPixels(sheet, clBlack, cell), 100)
                << i << " " << col;
        }
    }
    test::SaveArtefact(SheetPicture(rows, true), "tat_zero_sheet_print");

    // The form's picture of two schemes, both sequences (the LV terminal
    // under the star point, as the form's bus boxes stand).
    TTATDiagramTerminals points = {Point{200, 40}, Point{360, 130}, Point{150, 130}, Point{150, 190},
                                   Point{80, 300},  Point{200, 300}, Point{320, 300}};
    for (auto [name, row] : {std::pair{"tat_zero_form_11", Named(Calculated(test::ThreeWindingRow()), "T3")},
                             std::pair{"tat_zero_form_41", Named(Calculated(auto41), "AT3")}}) {
        Bitmap b(420, 364);
        DrawTATZeroFormEmpty(b.canvas(), {0, 0, 420, 364}, points, row, clBlack, kBlue, kRed);
        test::SaveArtefact(b, name);
    }
    // Single cells at full size.
    for (auto [name, row, sequence] : {std::tuple{"tat_zero_cell_11_positive", rows[2], 1},
                                       std::tuple{"tat_zero_cell_41_zero", rows[6], 2}}) {
        Bitmap b(400, 300);
        DrawTATZeroDetail(b.canvas(), {0, 0, 400, 300}, row, sequence, false, 1);
        test::SaveArtefact(b, name);
    }
}

}  // namespace
}  // namespace korv::drawing
