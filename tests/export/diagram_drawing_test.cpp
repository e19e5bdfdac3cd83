// Painting the line diagram on the recording canvas with fixed text metrics
// (a character of height h is ceil(|h| / 2) wide, a line |h| high) at 96
// pixels per inch and zoom 100, where a unit is a pixel: every coordinate
// below is worked out by hand from the drawing rules, beside the test.
// Then the resolution of the PNG pictures and the pictures themselves.

#include "export/diagram_drawing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/languages.h"
#include "drawing/drawing_test_util.h"
#include "drawing/recording_canvas.h"
#include "drawing/rounding.h"
#include "export/diagram_fixtures.h"
#include "export/input_diagram.h"
#include "export/result_diagram.h"
#include "support/test_support.h"

using namespace korv;
using namespace korv::exportx;
using drawing::BrushStyle;
using drawing::CanvasCall;
using drawing::RecordingCanvas;
using drawing::Rect;
using drawing::TColor;
using test::Segment;

namespace {

constexpr TColor kSeparate = 0x935F26;
constexpr TColor kZ1 = 0x8D5D23;
constexpr TColor kShunt = 0x008000;
constexpr TColor kBrace = 0x6A4574;
constexpr TColor kHeaderFill = 0xF1EDE8;
constexpr TColor kEmphasisFill = 0xF8F2EA;
constexpr TColor kEmptyFirstFill = 0xF8F7F6;
constexpr TColor kGrid = 0xC2B9AE;
constexpr TColor kTableText = 0x332314;
constexpr TColor kSecondary = 0x6F522B;
constexpr TColor kButtonShadow = drawing::kSystemColorFlag | 16;
const Rect kAll{0, 0, 4000, 4000};

void Draw(TExportLineDiagram& d, RecordingCanvas& c, bool with_mutuals = true, const Rect& clip = kAll) {
    LayoutDiagram(d, c, 96, 100, with_mutuals);
    c.ClearCalls();
    DrawDiagram(d, c, clip, "none");
}

// The first call of that op with those arguments; fails when there is none.
CanvasCall Find(const RecordingCanvas& c, const std::string& op, const std::vector<int>& args) {
    for (const CanvasCall& k : c.Calls())
        if (k.Op == op && k.Args == args) return k;
    ADD_FAILURE() << "no " << op << " with those arguments";
    return {};
}

CanvasCall FindText(const RecordingCanvas& c, const std::string& op, const std::string& text, int nth = 0) {
    for (const CanvasCall& k : c.Calls())
        if (k.Op == op && k.Text == text && nth-- == 0) return k;
    ADD_FAILURE() << "no " << op << " \"" << text << "\"";
    CanvasCall none;
    none.Args = {-1, -1, -1, -1};
    return none;
}

int Count(const RecordingCanvas& c, const std::string& op) { return static_cast<int>(c.CallsOf(op).size()); }

TEST(DiagramDrawing, LineViewWithoutTables) {
    // One section "S" of 405 from 42 to 447; branch A → (no name) on lane 0
    // at y = 97; screen colours.
    TExportLineDiagram d(false);
    TDiagramSection& s = AddDiagramSection(d, 1, "S", "", false);
    AddDiagramBranch(s, 0, "A", "", "up", "down", "", "", "", "");
    RecordingCanvas c;
    Draw(d, c);
    const auto& calls = c.Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].ToString(), "FillRect 0 0 4000 4000");
    EXPECT_EQ(calls[0].brush.Color, drawing::clWindow);
    // The title with its separator although there is no subtitle, at
    // 42 + 23, 14, bold; its rule from 65 to 447 - 23 at 39.
    const CanvasCall title = test::TextCall(c, "S  ·  ");
    EXPECT_EQ(title.Args, (std::vector<int>{65, 14}));
    EXPECT_TRUE(title.font.Bold);
    EXPECT_EQ(title.font.Height, -14);
    EXPECT_EQ(title.font.Color, drawing::clWindowText);
    EXPECT_TRUE(test::HasSegment(c, Segment{65, 39, 424, 39, kButtonShadow, 1}));
    EXPECT_TRUE(test::HasSegment(c, Segment{42, 97, 447, 97, drawing::clWindowText, 2}));
    // Texts centred on xm = 244: "up" 14 wide at y 97 - 25, "down" 28 wide
    // at 97 + 11, regular.
    EXPECT_EQ(test::TextCall(c, "up").Args, (std::vector<int>{237, 72}));
    EXPECT_EQ(test::TextCall(c, "down").Args, (std::vector<int>{230, 108}));
    EXPECT_FALSE(test::TextCall(c, "down").font.Bold);
    // Nodes last: boxes 50 × 30 around (42, 97) and (447, 97), the label
    // 3 in from each side; the empty name shows the default label.
    const CanvasCall box = Find(c, "Rectangle", {17, 82, 67, 112});
    EXPECT_EQ(box.pen.Width, 2);
    EXPECT_EQ(box.brush, (drawing::Brush{drawing::clWindow, BrushStyle::Solid}));
    const CanvasCall label = FindText(c, "TextRect", "A");
    EXPECT_EQ(label.Args, (std::vector<int>{20, 82, 64, 112}));
    EXPECT_EQ(label.Format.Align, drawing::TextAlign::Center);
    EXPECT_TRUE(label.Format.VCenter && label.Format.SingleLine && label.Format.EndEllipsis);
    EXPECT_EQ(FindText(c, "TextRect", "none").Args, (std::vector<int>{425, 82, 469, 112}));
    EXPECT_EQ(calls.back().Text, "none");
    // Without tables: no impedance symbols, no shunts.
    EXPECT_EQ(Count(c, "Ellipse"), 0);
}

TEST(DiagramDrawing, SeparateSectionWithImpedancesShuntsAndTwoBraces) {
    // Three branches on lanes 0, 1, 2 (y 97, 222, 347), couplings 0-1 and
    // 0-2. Section width 405 + 38 × 2 + 36 = 517, from 42 to 559; middle
    // (42 + 559) div 2 = 300; braces at 300 - 19 and 300 + 19.
    TExportLineDiagram d(true);
    d.PrintColors = true;
    TDiagramSection& s = AddDiagramSection(d, 1, "", "", true);
    AddDiagramBranch(s, 0, "A", "B", "", "", "z1", "z0", "b1", "b0");
    AddDiagramBranch(s, 1, "C", "D", "", "", "z1", "z0", "b1", "b0");
    AddDiagramBranch(s, 2, "E", "F", "", "", "z1", "z0", "b1", "b0");
    AddDiagramMutual(s, 0, 1, "m1");
    AddDiagramMutual(s, 0, 2, "m2");
    RecordingCanvas c;
    Draw(d, c);
    ASSERT_EQ(s.XRight, 559);
    EXPECT_EQ(c.Calls()[0].brush.Color, drawing::clWhite);
    for (int y : {97, 222, 347}) EXPECT_TRUE(test::HasSegment(c, Segment{42, y, 559, y, kSeparate, 2})) << y;
    // The impedance symbol moves to the first quarter: xm = 42 + 517 div 4.
    const CanvasCall z = Find(c, "Rectangle", {152, 91, 190, 104});
    EXPECT_EQ(z.pen.Color, kSeparate);
    EXPECT_EQ(z.brush, (drawing::Brush{drawing::clWhite, BrushStyle::Solid}));
    // Z1 after the start node in its colour, Z0 before the end node in the
    // text colour (559 - 29 - 14).
    EXPECT_EQ(FindText(c, "TextOut", "z1").Args, (std::vector<int>{71, 72}));
    EXPECT_EQ(FindText(c, "TextOut", "z1").font.Color, kZ1);
    EXPECT_EQ(FindText(c, "TextOut", "z0").Args, (std::vector<int>{516, 72}));
    EXPECT_EQ(FindText(c, "TextOut", "z0").font.Color, drawing::clBlack);
    // The shunt at 42 + 70 = 112: a dot, the capacitor and the earth, in
    // the branch colour; its texts green, centred, at y + 43 and y + 61.
    const CanvasCall dot = Find(c, "Ellipse", {109, 94, 115, 100});
    EXPECT_EQ(dot.brush, (drawing::Brush{kSeparate, BrushStyle::Solid}));
    for (const Segment& seg : {Segment{112, 97, 112, 113, kSeparate, 2}, Segment{102, 113, 122, 113, kSeparate, 2},
                               Segment{102, 118, 122, 118, kSeparate, 2}, Segment{112, 118, 112, 131, kSeparate, 2},
                               Segment{105, 131, 119, 131, kSeparate, 2}, Segment{108, 135, 116, 135, kSeparate, 2}})
        EXPECT_TRUE(test::HasSegment(c, seg)) << seg;
    EXPECT_EQ(FindText(c, "TextOut", "b1").Args, (std::vector<int>{105, 140}));
    EXPECT_EQ(FindText(c, "TextOut", "b1").font.Color, kShunt);
    EXPECT_EQ(FindText(c, "TextOut", "b0").Args, (std::vector<int>{105, 158}));
    // The second shunt of the branch at 559 - 70.
    Find(c, "Ellipse", {486, 94, 492, 100});

    // Brace 0-1 at x = 281 from lane 0 to lane 1; its point half a pitch
    // (125 div 2 = 62) below lane 0 at 159, 9 left of x; d = 13.
    const auto curves = c.CallsOf("PolyBezier");
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0].Args, (std::vector<int>{289, 97,  281, 97,  281, 110, 281, 110, 281, 110, 281, 146, 281,
                                                146, 281, 154, 278, 159, 272, 159, 278, 159, 281, 164, 281, 172,
                                                281, 172, 281, 209, 281, 209, 281, 209, 281, 222, 289, 222}));
    EXPECT_EQ(curves[0].pen.Color, kBrace);
    EXPECT_EQ(curves[0].pen.Width, 1);
    // Brace 0-2 at 319 reaches lane 2 (347); its point is still at 159.
    EXPECT_EQ(curves[1].Args, (std::vector<int>{327, 97,  319, 97,  319, 110, 319, 110, 319, 110, 319, 146, 319,
                                                146, 319, 154, 316, 159, 310, 159, 316, 159, 319, 164, 319, 172,
                                                319, 172, 319, 334, 319, 334, 319, 334, 319, 347, 327, 347}));
    // Dots at both ends of the first brace, in purple.
    const CanvasCall end_dot = Find(c, "Ellipse", {287, 95, 292, 100});
    EXPECT_EQ(end_dot.brush, (drawing::Brush{kBrace, BrushStyle::Solid}));
    Find(c, "Ellipse", {287, 220, 292, 225});
    // The coupling text upright, 25 left of the brace, centred on its point
    // (14 wide): (256, 159 + 7); the font turns back afterwards.
    const CanvasCall m1 = FindText(c, "TextOut", "m1");
    EXPECT_EQ(m1.Args, (std::vector<int>{256, 166}));
    EXPECT_EQ(m1.font.Orientation, 900);
    EXPECT_EQ(m1.font.Color, kBrace);
    EXPECT_EQ(FindText(c, "TextOut", "m2").Args, (std::vector<int>{294, 166}));
    EXPECT_EQ(c.font.Orientation, 0);
    // Node boxes of a separate section in its colour, their labels too.
    const CanvasCall node = Find(c, "Rectangle", {17, 82, 67, 112});
    EXPECT_EQ(node.pen.Color, kSeparate);
    EXPECT_EQ(FindText(c, "TextRect", "A").font.Color, kSeparate);

    // Without the couplings shown: the symbol in the middle, no braces.
    RecordingCanvas plain;
    Draw(d, plain, false);
    EXPECT_EQ(Count(plain, "PolyBezier"), 0);
    ASSERT_EQ(s.XRight, 447);
    Find(plain, "Rectangle", {225, 91, 263, 104});
}

TEST(DiagramDrawing, CouplingsOnOneLaneOrWithAMissingBranchAreSkipped) {
    TExportLineDiagram d(true);
    TDiagramSection& s = AddDiagramSection(d, 1, "", "", false);
    AddDiagramBranch(s, 0, "A", "B", "", "", "", "", "", "");
    AddDiagramBranch(s, 1, "C", "D", "", "", "", "", "", "");
    AddDiagramMutual(s, 0, 9, "missing");
    AddDiagramMutual(s, 1, 1, "same lane");
    AddDiagramMutual(s, 1, 0, "drawn");
    RecordingCanvas c;
    Draw(d, c);
    // Only the third is drawn, at k = 2 of the 3 couplings, 38 × 2 - 19 × 2
    // = 38 right of the middle: the section is 405 + 38 × 3 + 36 = 555
    // wide (42..597), its middle (42 + 597) div 2 = 319.
    ASSERT_EQ(s.XRight, 597);
    const auto curves = c.CallsOf("PolyBezier");
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0].Args[2], 319 + 38);
    EXPECT_EQ(test::TextsOf(c).back(), "drawn");
}

// A section of one branch with both tables: table 2 of one row, table 1 of
// an emphasised row and a plain row whose first cell is empty.
TExportLineDiagram TablesDiagram() {
    TExportLineDiagram d(true);
    d.PrintColors = true;
    TDiagramSection& s = AddDiagramSection(d, 1, "", "", false);
    AddDiagramBranch(s, 0, "A", "B", "", "", "", "", "", "");
    s.Table2Title = "T2";
    s.Table1Title = "T1";
    s.Table1Subtitle = "sub";
    s.Header2 = {"Circuits\nNodes", "", "R", "X", "Z", "f", "B", "L"};
    s.Header1 = {"Main\nNodes", "Assoc\nNodes", "R0", "X0", "Z0", "f", "B0", "L"};
    TDiagramParameterRow r2;
    r2.Emphasis = true;
    r2.Cells = {"Circuit 1\nA–B", "", "1.0000", "1.0000", "1.0000", "1.00", "1.0000", "1.000"};
    s.Rows2 = {r2};
    TDiagramParameterRow self = r2;
    self.Cells[1] = "Circuit 1\nA–B";
    TDiagramParameterRow pair;
    pair.Cells = {"", "Circuit 2\nC–D", "3.0000", "3.0000", "3.0000", "3.00", "0.5000\nx", "3.000"};
    s.Rows1 = {self, pair};
    return d;
}

TEST(DiagramDrawing, ParameterTableCells) {
    // Every text fits its default column (bold 12: 6 a character + 12), so
    // the columns are 96, 96, 73, 73, 73, 55, 86, 72 (624). The section is
    // 624 + 24 wide from 42; the tables start at 42 + 12 = 54, at
    // 97 + 100 + 8 = 205. Rows: titles 22, subtitle 18, headings 38, data
    // 34; "0g" is 12 high.
    TExportLineDiagram d = TablesDiagram();
    RecordingCanvas c;
    Draw(d, c);
    const TDiagramSection& s = *d.Sections[0];
    ASSERT_EQ(s.TableWidth, 624);
    ASSERT_EQ(s.XLeft, 42);
    ASSERT_EQ(s.XRight, 690);
    ASSERT_EQ(s.TableTop, 205);

    const CanvasCall t2 = FindText(c, "TextRect", "T2");
    EXPECT_EQ(t2.Args, (std::vector<int>{54, 205, 678, 227}));
    EXPECT_TRUE(t2.font.Bold);
    EXPECT_EQ(t2.font.Height, -14);
    EXPECT_EQ(t2.Format.Align, drawing::TextAlign::Left);
    // Heading of table 2 at 227: its first cell over columns 0 and 1
    // (192), framed one pixel further, two lines centred from
    // 227 + (38 - 24) div 2.
    const CanvasCall head = Find(c, "Rectangle", {54, 227, 247, 266});
    EXPECT_EQ(head.brush, (drawing::Brush{kHeaderFill, BrushStyle::Solid}));
    EXPECT_EQ(head.pen, (drawing::Pen{kGrid, 1, drawing::PenStyle::Solid}));
    const CanvasCall circuits = FindText(c, "TextRect", "Circuits");
    EXPECT_EQ(circuits.Args, (std::vector<int>{59, 234, 241, 246}));
    EXPECT_EQ(circuits.Format.Align, drawing::TextAlign::Center);
    EXPECT_TRUE(circuits.font.Bold);
    EXPECT_EQ(circuits.font.Height, -12);
    EXPECT_EQ(circuits.font.Color, kTableText);
    EXPECT_EQ(FindText(c, "TextRect", "Nodes").Args, (std::vector<int>{59, 246, 241, 258}));
    EXPECT_TRUE(FindText(c, "TextRect", "Nodes").font.Bold);
    // Cell 2 of the heading: one line at 227 + (38 - 12) div 2.
    EXPECT_EQ(FindText(c, "TextRect", "R").Args, (std::vector<int>{251, 240, 314, 252}));
    // The row of table 2 at 265, always emphasised: first line bold in the
    // table colour, the second regular in the secondary colour.
    EXPECT_EQ(Find(c, "Rectangle", {54, 265, 247, 300}).brush.Color, kEmphasisFill);
    const CanvasCall c1 = FindText(c, "TextRect", "Circuit 1");
    EXPECT_EQ(c1.Args, (std::vector<int>{59, 270, 241, 282}));
    EXPECT_TRUE(c1.font.Bold);
    EXPECT_EQ(c1.font.Color, kTableText);
    const CanvasCall ab = FindText(c, "TextRect", "A–B");
    EXPECT_EQ(ab.Args, (std::vector<int>{59, 282, 241, 294}));
    EXPECT_FALSE(ab.font.Bold);
    EXPECT_EQ(ab.font.Color, kSecondary);
    const CanvasCall v = FindText(c, "TextRect", "1.0000");
    EXPECT_EQ(v.Args, (std::vector<int>{251, 276, 314, 288}));
    EXPECT_EQ(v.Format.Align, drawing::TextAlign::Right);

    // Table 1 from 265 + 34 + 12 = 311: title, subtitle (regular 11) at
    // 333, heading at 351, rows at 389 and 423.
    EXPECT_EQ(FindText(c, "TextRect", "T1").Args, (std::vector<int>{54, 311, 678, 333}));
    const CanvasCall sub = FindText(c, "TextRect", "sub");
    EXPECT_EQ(sub.Args, (std::vector<int>{54, 333, 678, 351}));
    EXPECT_EQ(sub.font.Height, -11);
    EXPECT_FALSE(sub.font.Bold);
    EXPECT_EQ(Find(c, "Rectangle", {54, 351, 151, 390}).brush.Color, kHeaderFill);
    EXPECT_EQ(FindText(c, "TextRect", "Main").Args, (std::vector<int>{59, 358, 145, 370}));
    EXPECT_EQ(Find(c, "Rectangle", {54, 389, 151, 424}).brush.Color, kEmphasisFill);
    EXPECT_EQ(Find(c, "Rectangle", {150, 389, 247, 424}).brush.Color, kEmphasisFill);
    // The plain row: an empty first cell gets its own fill, the second is
    // white; its lines regular, the second secondary; column 6 (from
    // 54 + 96 + 96 + 3 × 73 + 55 = 520) secondary on every line.
    EXPECT_EQ(Find(c, "Rectangle", {54, 423, 151, 458}).brush.Color, kEmptyFirstFill);
    EXPECT_EQ(Find(c, "Rectangle", {150, 423, 247, 458}).brush.Color, drawing::clWhite);
    const CanvasCall c2 = FindText(c, "TextRect", "Circuit 2");
    EXPECT_EQ(c2.Args, (std::vector<int>{155, 428, 241, 440}));
    EXPECT_FALSE(c2.font.Bold);
    EXPECT_EQ(c2.font.Color, kTableText);
    EXPECT_EQ(FindText(c, "TextRect", "C–D").font.Color, kSecondary);
    EXPECT_EQ(Find(c, "Rectangle", {520, 423, 607, 458}).brush.Color, drawing::clWhite);
    const CanvasCall half = FindText(c, "TextRect", "0.5000");
    EXPECT_EQ(half.Args, (std::vector<int>{525, 428, 601, 440}));
    EXPECT_EQ(half.font.Color, kSecondary);
    EXPECT_EQ(FindText(c, "TextRect", "x").Args, (std::vector<int>{525, 440, 601, 452}));
    EXPECT_EQ(FindText(c, "TextRect", "x").font.Color, kSecondary);
    // The emphasised row of table 1 draws its value cells bold.
    EXPECT_TRUE(FindText(c, "TextRect", "1.0000", 6).font.Bold);
    EXPECT_FALSE(FindText(c, "TextRect", "3.0000").font.Bold);
    // After table 1 the canvas is back at regular 14: the node labels.
    EXPECT_EQ(FindText(c, "TextRect", "A").font.Height, -14);
    EXPECT_FALSE(FindText(c, "TextRect", "A").font.Bold);
}

TEST(DiagramDrawing, RowsOutsideTheClipAreSkipped) {
    // Clip rows 0..300: table 2 (205..299) is drawn, table 1's heading at
    // 351 and rows are not; its titles are.
    TExportLineDiagram d = TablesDiagram();
    RecordingCanvas c;
    Draw(d, c, true, Rect{0, 0, 4000, 300});
    FindText(c, "TextRect", "Circuits");
    FindText(c, "TextRect", "T1");
    for (const CanvasCall& k : c.CallsOf("TextRect")) {
        EXPECT_NE(k.Text, "Main");
        EXPECT_NE(k.Text, "Circuit 2");
    }
    // Clip entirely above the tables: none of them.
    RecordingCanvas top;
    Draw(d, top, true, Rect{0, 0, 4000, 150});
    for (const CanvasCall& k : top.CallsOf("TextRect")) EXPECT_NE(k.Text, "T2");
}

TEST(DiagramDrawing, FontStateLeftByATableTwoOnlyIsKeptOnPurpose) {
    // The tables of a section with rows in table 2 only leave the canvas at
    // height 12 in the style of their last cell (an emphasised value,
    // bold): the next section's title is drawn bold at 12 and so are the
    // node labels of the whole paint, as the panel of the main window has
    // always shown them.
    TExportLineDiagram d = TablesDiagram();
    d.Sections[0]->Rows1.clear();
    AddDiagramBranch(AddDiagramSection(d, 2, "next", "", false), 0, "B", "C", "", "", "", "", "", "");
    RecordingCanvas c;
    Draw(d, c);
    const CanvasCall title = FindText(c, "TextOut", "next  ·  ");
    EXPECT_EQ(title.font.Height, -12);
    EXPECT_TRUE(title.font.Bold);
    // The second section sets regular after its title; the labels keep 12.
    const CanvasCall label = FindText(c, "TextRect", "A");
    EXPECT_EQ(label.font.Height, -12);
    EXPECT_FALSE(label.font.Bold);
    // One section alone (the panel's diagram): the labels bold at 12.
    TExportLineDiagram one = TablesDiagram();
    one.Sections[0]->Rows1.clear();
    RecordingCanvas c1;
    Draw(one, c1);
    EXPECT_EQ(FindText(c1, "TextRect", "A").font.Height, -12);
    EXPECT_TRUE(FindText(c1, "TextRect", "A").font.Bold);
}

TTaskDiagramTrack Track(const std::string& from, const std::string& to, int kind = 0) {
    TTaskDiagramTrack t;
    t.StartName = from;
    t.EndName = to;
    t.Kind = kind;
    return t;
}

TEST(DiagramDrawing, TaskViewTracksJoinAcrossAdjacentSegmentsOnly) {
    // Sections of 300 (captions " · " need 40): ids 4 and 5 at 8..308 and
    // 308..608; with ids 4 and 6 the second starts at 344. One row with one
    // lower track: top 45, middle 45 + 54 = 99. Tracks from XLeft + 24 to
    // XRight - 24.
    struct Case {
        int id2;
        bool joined;
    } cases[] = {{5, true}, {6, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id2);
        TExportLineDiagram d(false);
        d.TaskView = true;
        d.PrintColors = true;
        TTaskDiagramCell a;
        a.Row = 2;
        a.LowerTracks = {Track("A", "B")};
        TTaskDiagramCell b = a;
        b.LowerTracks = {Track("b", "C")};
        AddDiagramSection(d, 4, "", "", false).TaskCells = {a};
        AddDiagramSection(d, k.id2, "", "", false).TaskCells = {b};
        RecordingCanvas c;
        Draw(d, c);
        const int left2 = d.Sections[1]->XLeft;
        ASSERT_EQ(left2, k.joined ? 308 : 344);
        // The header band across the clip, 45 high, in the button face.
        const CanvasCall band = Find(c, "FillRect", {0, 0, 4000, 45});
        EXPECT_EQ(band.brush.Color, drawing::clBtnFace);
        // The title with its short separator although there is no subtitle,
        // centred in the band 6 in from the section's sides.
        const CanvasCall title = FindText(c, "TextRect", " · ");
        EXPECT_EQ(title.Args, (std::vector<int>{14, 0, 302, 26}));
        EXPECT_EQ(title.Format.Align, drawing::TextAlign::Center);
        EXPECT_EQ(title.font.Height, -12);
        if (k.joined) {
            // To the section's right edge, without an end dot or label; the
            // next one from its left edge, its dot 3 in.
            EXPECT_TRUE(test::HasSegment(c, Segment{32, 99, 309, 99, drawing::clBlack, 2}));
            EXPECT_TRUE(test::HasSegment(c, Segment{308, 99, 585, 99, drawing::clBlack, 2}));
            Find(c, "Ellipse", {308, 96, 315, 103});
            for (const CanvasCall& t : c.CallsOf("TextRect")) EXPECT_NE(t.Text, "B");
        } else {
            EXPECT_TRUE(test::HasSegment(c, Segment{32, 99, 285, 99, drawing::clBlack, 2}));
            EXPECT_TRUE(test::HasSegment(c, Segment{368, 99, 621, 99, drawing::clBlack, 2}));
            // The end label right-aligned in the 57 before the end.
            EXPECT_EQ(FindText(c, "TextRect", "B").Args, (std::vector<int>{227, 81, 284, 96}));
            EXPECT_EQ(FindText(c, "TextRect", "B").Format.Align, drawing::TextAlign::Right);
        }
        // The start label in the 57 after the start dot, 18 to 3 above.
        EXPECT_EQ(FindText(c, "TextRect", "A").Args, (std::vector<int>{32, 81, 89, 96}));
        const CanvasCall dot = Find(c, "Ellipse", {29, 96, 36, 103});
        EXPECT_EQ(dot.brush, (drawing::Brush{drawing::clBlack, BrushStyle::Solid}));
    }
}

TEST(DiagramDrawing, TaskViewEarthSymbolsOfShieldWires) {
    // One upper track: middle 45 + max(54, 34 + 42) = 121, the track 36
    // above at 85, from 32 to 284 + 1, pen 1. Earth symbols of kind 2 at
    // one sixth (32 + 252 div 6 = 74) and five sixths (284 - 42 = 242).
    struct Case {
        int kind;
        std::vector<int> earths;
    } cases[] = {{0, {}}, {1, {74}}, {2, {74, 242}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        TExportLineDiagram d(false);
        d.TaskView = true;
        TTaskDiagramCell cell;
        cell.Row = 2;
        cell.UpperTracks = {Track("", "", k.kind)};
        cell.UpperTracks[0].Caption = "TK-70";
        AddDiagramSection(d, 1, "", "", false).TaskCells = {cell};
        RecordingCanvas c;
        Draw(d, c);
        EXPECT_TRUE(test::HasSegment(c, Segment{32, 85, 285, 85, drawing::clWindowText, 1}));
        // Its caption centred over the whole cell, 18 above the track.
        EXPECT_EQ(FindText(c, "TextRect", "TK-70").Args, (std::vector<int>{16, 67, 300, 82}));
        std::vector<int> found;
        for (const CanvasCall& e : c.CallsOf("Ellipse")) found.push_back(e.Args[0] + 3);
        EXPECT_EQ(found, k.earths);
        for (int x : k.earths) {
            // The earth: a dot, a stem of 12 and three bars.
            EXPECT_TRUE(test::HasSegment(c, Segment{x, 85, x, 97, drawing::clWindowText, 1}));
            EXPECT_TRUE(test::HasSegment(c, Segment{x - 6, 97, x + 7, 97, drawing::clWindowText, 1}));
            EXPECT_TRUE(test::HasSegment(c, Segment{x - 4, 100, x + 5, 100, drawing::clWindowText, 1}));
            EXPECT_TRUE(test::HasSegment(c, Segment{x - 2, 103, x + 3, 103, drawing::clWindowText, 1}));
        }
    }
}

TEST(DiagramDrawing, CableCellScreensAndEarthing) {
    // A cable cell: row middle 99 (one lower track), inner width 32..284,
    // middle 158. Screens at 99 + 11 = 110 and 99 + 39 = 138; phases at
    // 117, 124, 131. With bonding 3 the screens cross at a third and two
    // thirds: s = 252 div 18 = 14, xc = 32 + 84 = 116 and 32 + 168 = 200.
    struct Case {
        int type, bonding;
        int dotted, dashed, earths;
    } cases[] = {{0, 3, 4, 6, 3}, {2, 2, 0, 2, 2}, {4, 1, 0, 2, 1}, {0, 0, 0, 2, 0}, {1, 3, 0, 0, 0}, {3, 2, 0, 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.type) + " " + std::to_string(k.bonding));
        TExportLineDiagram d(false);
        d.TaskView = true;
        d.PrintColors = true;
        TTaskDiagramCell cell;
        cell.Row = 2;
        cell.IsCable = true;
        cell.CableType = k.type;
        cell.Bonding = k.bonding;
        cell.LowerTracks = {Track("K1", "K2")};
        cell.Footer = "foot";
        AddDiagramSection(d, 1, "", "", false).TaskCells = {cell};
        RecordingCanvas c;
        Draw(d, c);
        int dotted = 0, dashed = 0;
        for (const CanvasCall& l : c.CallsOf("LineTo")) {
            if (l.pen.Style == drawing::PenStyle::Dot) ++dotted;
            if (l.pen.Style == drawing::PenStyle::Dash) ++dashed;
        }
        EXPECT_EQ(dotted, k.dotted);
        EXPECT_EQ(dashed, k.dashed);
        // Earth dots: one junction at each track end besides them.
        EXPECT_EQ(Count(c, "Ellipse"), 2 + k.earths);
        // The cable box and its phases.
        Find(c, "RoundRect", {108, 94, 208, 105, 6, 6});
        EXPECT_TRUE(test::HasSegment(c, Segment{32, 117, 285, 117, 0x800000, 1}));
        EXPECT_TRUE(test::HasSegment(c, Segment{32, 131, 285, 131, 0x0000FF, 1}));
        if (k.dotted) {
            EXPECT_TRUE(test::HasSegment(c, Segment{102, 110, 130, 138, drawing::clBlack, 1}));
            EXPECT_TRUE(test::HasSegment(c, Segment{186, 138, 214, 110, drawing::clBlack, 1}));
        }
        // Type 4 and 5 get the armour line at 99 + 44; the footer at 161.
        const bool armour = k.type == 4 || k.type == 5;
        EXPECT_EQ(test::HasSegment(c, Segment{32, 143, 285, 143, drawing::clBlack, 1}), armour);
        EXPECT_EQ(FindText(c, "TextRect", "foot").Args, (std::vector<int>{16, 161, 300, 176}));
    }
}

TEST(DiagramDrawing, PassportViewPaintsEachPageBelowTheMargin) {
    TExportLineDiagram d(false);
    d.PassportView = true;
    d.PrintColors = true;
    AddPassportTitle(AddDiagramSection(d, 1, "", "", false).Passport, "Page one");
    AddPassportTitle(AddDiagramSection(d, 2, "", "", false).Passport, "Page two");
    RecordingCanvas c;
    Draw(d, c);
    EXPECT_EQ(c.Calls()[0].ToString(), "FillRect 0 0 4000 4000");
    // Full-width headings of 16 half-columns of 53 at (12, 12) and
    // (878, 12), a row 36 high.
    Find(c, "FillRect", {12, 12, 860, 48});
    Find(c, "FillRect", {878, 12, 1726, 48});
    // A clip that ends before the second page skips it.
    RecordingCanvas left;
    Draw(d, left, true, Rect{0, 0, 870, 4000});
    for (const CanvasCall& t : left.CallsOf("TextRect")) EXPECT_NE(t.Text, "Page two");
}

TEST(DiagramPicture, ResolutionFollowsTheSize) {
    // scale = min(sqrt(48e6 / (w h)), 12000 / max(w, h), 3.125), ppi =
    // floor(96 scale): 1000 × 500 gives sqrt(96) = 9.8, 12, so 3.125: 300;
    // 20000 × 400: sqrt(6) = 2.45, 0.6: 57 (57.6); 8000 × 3000: sqrt(2) =
    // 1.414, 1.5: 135 (135.76); 6000 × 8000: 1, 1.5: 96; one pixel: 300.
    struct Case {
        int w, h, ppi;
    } cases[] = {{1000, 500, 300}, {20000, 400, 57}, {8000, 3000, 135}, {6000, 8000, 96}, {1, 1, 300},
                 {1200000, 1, 1}};
    for (const Case& k : cases) EXPECT_EQ(DiagramPictureResolution(k.w, k.h), k.ppi) << k.w << " × " << k.h;
}

// Width and height from the PNG's IHDR chunk.
std::pair<int, int> PngSize(const std::string& png) {
    EXPECT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    return {be32(16), be32(20)};
}

std::string SavePngArtefact(const std::string& png, const std::string& name) {
    const std::string dir = test::ArtefactDir() + "export/";
    std::filesystem::create_directories(dir);
    const std::string path = dir + name + ".png";
    std::ofstream(path, std::ios::binary) << png;
    return path;
}

TEST(DiagramPicture, PngOfASectionIsDrawnAtTheChosenResolution) {
    // The result diagram of the three-segment double-circuit line: the
    // total first (separate), then the spans.
    const model::struct_Task task = diagramfix::DoubleCircuitTask();
    TExportLineDiagram d(true);
    for (const auto& r : task.varResults.Results) FillLineDiagramFromResults(d, r, task.varResults);
    for (std::int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TDiagramPicture pic = RenderDiagramPng(d, i, true, "none");
        // The same section laid out alone at 96 ppi gives the logical size
        // and the resolution.
        auto copy = CloneDiagramSection(d, i);
        drawing::Bitmap probe(1, 1);
        LayoutDiagram(*copy, probe.canvas(), 96, 100, true);
        const int w96 = DiagramContentWidth(*copy), h96 = DiagramContentHeight(*copy);
        EXPECT_EQ(pic.PixelsPerInch, DiagramPictureResolution(w96, h96));
        EXPECT_EQ(pic.ColumnWidths, copy->Sections[0]->ColumnWidths);
        // The picture stops above the tables; the total shows no gap after
        // it: its width is its right edge + 42.
        EXPECT_EQ(h96, copy->Sections[0]->TableTop - 8);
        if (i == 0) {
            EXPECT_EQ(w96, copy->Sections[0]->XRight + 42);
        }
        const auto [pw, ph] = PngSize(pic.Png);
        EXPECT_EQ(pic.Width, drawing::RoundHalfEven(pw * 96.0 / pic.PixelsPerInch));
        EXPECT_EQ(pic.Height, drawing::RoundHalfEven(ph * 96.0 / pic.PixelsPerInch));
        // Scaling every unit on its own may round each side by a few pixels.
        EXPECT_NEAR(pic.Width, w96, 4);
        EXPECT_NEAR(pic.Height, h96, 4);
        if (i == 1) SavePngArtefact(pic.Png, "result_diagram_span1");
    }
}

TEST(DiagramPicture, PicturesOfTheDoubleCircuitLineInBothViews) {
    // Kept as artefacts to be looked at: the line view of the results with
    // braces and tables, and the task view of the input with its tracks.
    const model::struct_Task task = diagramfix::DoubleCircuitTask();
    TExportLineDiagram result(true);
    for (const auto& r : task.varResults.Results) FillLineDiagramFromResults(result, r, task.varResults);
    result.PrintColors = true;
    TExportLineDiagram input(false);
    input.TaskView = true;
    input.PrintColors = true;
    FillInputDiagram(input, task, {});
    TExportLineDiagram classic(false);
    classic.PrintColors = true;
    FillInputDiagram(classic, task, {});
    struct Case {
        TExportLineDiagram* d;
        const char* name;
    } cases[] = {{&result, "line_view_results"}, {&input, "task_view_input"}, {&classic, "line_view_input"}};
    for (const Case& k : cases) {
        drawing::Bitmap bitmap(1, 1);
        LayoutDiagram(*k.d, bitmap.canvas(), 96, 100, true);
        bitmap.SetSize(k.d->DiagramWidth, k.d->DiagramHeight);
        DrawDiagram(*k.d, bitmap.canvas(), Rect{0, 0, bitmap.Width(), bitmap.Height()}, "none");
        test::SaveArtefact(bitmap, std::string("export_") + k.name);
        // Something was drawn in black on the white page.
        EXPECT_GT(test::CountPixels(bitmap, drawing::clBlack), 100) << k.name;
    }
    // And the task view as the workbook takes it: the copy stays a task view.
    const TDiagramPicture pic = RenderDiagramPng(input, 1, false, "none");
    SavePngArtefact(pic.Png, "task_view_span2");
    auto copy = CloneDiagramSection(input, 1);
    drawing::Bitmap probe(1, 1);
    LayoutDiagram(*copy, probe.canvas(), 96, 100, false);
    EXPECT_NEAR(pic.Width, copy->DiagramWidth, 4);
    EXPECT_NEAR(pic.Height, copy->DiagramHeight, 4);
}

}  // namespace
