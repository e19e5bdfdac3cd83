#include "export/passport_sketches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "base/text.h"
#include "drawing/drawing_test_util.h"
#include "drawing/equipment_symbols.h"
#include "drawing/recording_canvas.h"
#include "drawing/tat_zero_diagram.h"
#include "export/passport_test.h"

using namespace korv;
using namespace korv::exportx;
using namespace korv::model;
using drawing::CanvasCall;
using drawing::RecordingCanvas;
using drawing::Rect;
using korv::test::HasSegment;
using korv::test::Segment;
using korv::test::SegmentsOf;
using korv::test::TextCall;
using korv::test::TextsOf;
using korv::test::ZeroBranch;

// Expected pixels are worked out by hand from the sketch rules: the line
// sketches map design units x to round(s·x + left) (ties to even) with
// s = width / 320; pen widths are round(s·width), at least 1; the fixed test
// metrics make every character ceil(h / 2) pixels wide for a font h pixels
// high (regular 12 → 6, bold 13 → 7).

namespace {

constexpr drawing::TColor kInk = 0x3C2C18;
constexpr drawing::TColor kSteel = 0x77674C;
constexpr drawing::TColor kGuide = 0xC4B194;
constexpr drawing::TColor kAccent = 0x9F6718;
constexpr drawing::TColor kRed = 0x0000FF;

class PassportSketches : public korv::test::PassportTest {};

std::vector<CanvasCall> Calls(const RecordingCanvas& c, const std::string& op) { return c.CallsOf(op); }

// The calls that put something on the canvas (not the antialiasing switch).
std::vector<std::string> Drawn(const RecordingCanvas& c) {
    std::vector<std::string> out;
    for (const std::string& l : c.Lines())
        if (l.rfind("SetAntialias", 0) != 0) out.push_back(l);
    return out;
}

bool HasCall(const RecordingCanvas& c, const std::string& line) {
    const auto lines = c.Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TPassportPoint Pt(double x, double y, double ynew, const std::string& label, drawing::TColor color, bool earth) {
    TPassportPoint p;
    p.X = x;
    p.Y = y;
    p.Ynew = ynew;
    p.Label = label;
    p.Color = color;
    p.IsEarthWire = earth;
    return p;
}

// Two conductors and an earth wire. In a 320 × 200 rectangle (s = 1):
// top 37, bottom 173, left 25, right 295; X spans -4..6 and Y 0..30, so
// sx = (295 - 25 - 76) / 10 = 19.4 and sy = (173 - 37 - 15) / 30 = 121/30.
// X(x) = (x - 1)·19.4 + 160: X(0) = 140.6, X(6) = 257, X(-4) = 63.
// Y(y) = 173 - y·121/30: Y(24) = 76.2, Y(22) = 84.267, Y(20) = 92.333,
// Y(30) = 52; the tower top t = max(37, 52 - 9) = 43.
TPassportSketch TowerSketch() {
    TPassportSketch s;
    s.Kind = psTower;
    s.Title = "Tower";
    s.UnitText = "m";
    s.Points = {Pt(-4, 20, 18, "1A", kRed, false), Pt(6, 24, 22, "1B", kRed, false), Pt(0, 30, 30, "T1", 0, true)};
    return s;
}

TEST_F(PassportSketches, TowerSection) {
    RecordingCanvas c;
    DrawPassportSketch(c, TowerSketch(), Rect{0, 0, 320, 200});
    ASSERT_FALSE(c.calls().empty());
    EXPECT_EQ(c.calls()[0].ToString(), "FillRect 0 0 320 200");
    EXPECT_EQ(c.calls()[0].brush.Color, drawing::clWhite);
    // Title: bold 13, accent, at (5, 4).
    const CanvasCall title = TextCall(c, "Tower");
    EXPECT_EQ(title.Args, (std::vector<int>{5, 4}));
    EXPECT_TRUE(title.font.Bold);
    EXPECT_EQ(title.font.Height, -13);
    EXPECT_EQ(title.font.Color, kAccent);
    // Ground at g = Y(0) = 173; legs from x0 ∓ 24 = 116.6 / 164.6 to x0 ∓ 5.
    EXPECT_TRUE(HasSegment(c, {8, 173, 312, 173, kInk, 1}));
    EXPECT_TRUE(HasSegment(c, {117, 173, 136, 43, kSteel, 2}));
    EXPECT_TRUE(HasSegment(c, {165, 173, 146, 43, kSteel, 2}));
    EXPECT_TRUE(HasSegment(c, {136, 43, 146, 43, kSteel, 2}));
    // Point 1B: px 257, ya 76.2; body half-width w(76.2) = 5 + 19·33.2/130
    // = 9.852, so the arm starts at x0 + w = 150.45 and is 1.7 wide.
    EXPECT_TRUE(HasSegment(c, {150, 76, 257, 76, kSteel, 2}));
    // Its string to yc = 84.267 (1.45 wide → 1) and the first disc at
    // 76.2 + 8.067/5 = 77.81.
    EXPECT_TRUE(HasSegment(c, {257, 76, 257, 84, kSteel, 1}));
    EXPECT_TRUE(HasSegment(c, {253, 78, 261, 78, kSteel, 1}));
    // Point 1A: px 63, ya 92.33, w = 5 + 19·49.33/130 = 12.21 → arm from 128.39.
    EXPECT_TRUE(HasSegment(c, {128, 92, 63, 92, kSteel, 2}));
    // The earth wire at the axis: an arm of 1.5 (→ 2) from x0 to itself, no
    // string, and a black square of side 9 around (140.6, 52).
    EXPECT_TRUE(HasSegment(c, {141, 52, 141, 52, kSteel, 2}));
    EXPECT_FALSE(HasSegment(c, {141, 52, 141, 52, kSteel, 1}));
    bool square = false;
    for (const CanvasCall& f : Calls(c, "FillRect"))
        if (f.Args == std::vector<int>{136, 48, 145, 56} && f.brush.Color == drawing::clBlack) square = true;
    EXPECT_TRUE(square);
    // Conductor marks: circles of diameter 10 in the point colour.
    bool mark = false;
    for (const CanvasCall& e : Calls(c, "Ellipse"))
        if (e.Args == std::vector<int>{252, 79, 262, 89} && e.brush.Color == kRed) mark = true;
    EXPECT_TRUE(mark);
    // Labels right of their marks (px <= 265) at (px + 7, yc - 8).
    EXPECT_EQ(TextCall(c, "1B").Args, (std::vector<int>{264, 76}));
    EXPECT_EQ(TextCall(c, "T1").Args, (std::vector<int>{148, 44}));
    // Axis captions: "0" centred on x0 in 32 units: 125 + (157 - 125 - 6) / 2.
    EXPECT_EQ(TextCall(c, "Y, m").Args, (std::vector<int>{7, 35}));
    EXPECT_EQ(TextCall(c, "0").Args, (std::vector<int>{138, 176}));
    EXPECT_EQ(TextCall(c, "X, m").Args, (std::vector<int>{314 - 24, 176}));
    // 4 discs for each conductor, none for the earth wire.
    int discs = 0;
    for (const Segment& s : SegmentsOf(c, kSteel))
        if (s.y1 == s.y2 && s.x2 - s.x1 == 8) ++discs;
    EXPECT_EQ(discs, 8);
}

TEST_F(PassportSketches, TowerOnTheAxis) {
    // All points at X = 0: the span is taken as 1 (sx = 194) and the axis
    // is centred at (25 + 295) / 2 = 160. No title: top 20;
    // Y(10) = 173 - 10·(173 - 20 - 15)/10 = 35 and the top t = 35 - 9 = 26.
    TPassportSketch s;
    s.Kind = psTower;
    s.Points = {Pt(0, 10, 9, "1A", kRed, false)};
    RecordingCanvas c;
    DrawPassportSketch(c, s, Rect{0, 0, 320, 200});
    EXPECT_TRUE(HasSegment(c, {136, 173, 155, 26, kSteel, 2}));
    EXPECT_TRUE(HasSegment(c, {165, 26, 155, 26, kSteel, 2}) || HasSegment(c, {155, 26, 165, 26, kSteel, 2}));
    // The string hangs at the axis, inside the body: its arm starts at x0.
    EXPECT_TRUE(HasSegment(c, {160, 35, 160, 35, kSteel, 2}));
    // X spans from the axis: points at -10 and 10 give sx = 194 / 20, so the
    // outermost conductor stands at 10·9.7 + 160 = 257, and its label right
    // of the mark at 257 + 7.
    s.Points = {Pt(-10, 10, 9, "L", kRed, false), Pt(10, 10, 9, "R", kRed, false)};
    RecordingCanvas c2;
    DrawPassportSketch(c2, s, Rect{0, 0, 320, 200});
    EXPECT_EQ(TextCall(c2, "R").Args, (std::vector<int>{264, 41}));  // Y(9) - 8 = 48.8 - 8
    EXPECT_EQ(TextCall(c2, "L").Args, (std::vector<int>{70, 41}));
}

TEST_F(PassportSketches, LineSketchFrames) {
    // Half size: the same picture at s = 0.5 (ground at 173·0.5 = 86.5 → 86).
    RecordingCanvas half;
    DrawPassportSketch(half, TowerSketch(), Rect{0, 0, 160, 100});
    EXPECT_TRUE(HasSegment(half, {4, 86, 156, 86, kInk, 1}));
    EXPECT_EQ(TextCall(half, "Tower").font.Height, -7);  // round(6.5) = 6 is below the layer's 7
    // Offset rectangles translate everything.
    RecordingCanvas moved;
    DrawPassportSketch(moved, TowerSketch(), Rect{100, 50, 420, 250});
    EXPECT_TRUE(HasSegment(moved, {108, 223, 412, 223, kInk, 1}));
    // 320 × 50: design height 50 < 55, only the white background.
    RecordingCanvas low;
    DrawPassportSketch(low, TowerSketch(), Rect{0, 0, 320, 50});
    EXPECT_EQ(low.Lines(), (std::vector<std::string>{"FillRect 0 0 320 50"}));
    // No area: nothing at all.
    RecordingCanvas none;
    DrawPassportSketch(none, TowerSketch(), Rect{0, 0, 0, 200});
    EXPECT_TRUE(none.calls().empty());
    // No points, or every height at the ground: background and title only.
    TPassportSketch empty = TowerSketch();
    empty.Points.clear();
    RecordingCanvas e;
    DrawPassportSketch(e, empty, Rect{0, 0, 320, 200});
    EXPECT_EQ(TextsOf(e), (std::vector<std::string>{"Tower"}));
    EXPECT_TRUE(SegmentsOf(e).empty());
    // Heights all at the ground (the range always holds Y = 0, so only
    // zero heights leave it empty).
    empty.Points = {Pt(1, 0, 0, "x", kRed, false)};
    RecordingCanvas g;
    DrawPassportSketch(g, empty, Rect{0, 0, 320, 200});
    EXPECT_EQ(TextsOf(g), (std::vector<std::string>{"Tower"}));
}

TPassportRoute Route(double x1, double x2, double y1, double y2, const std::string& caption, drawing::TColor color) {
    TPassportRoute r;
    r.X1 = x1;
    r.X2 = x2;
    r.Y1 = y1;
    r.Y2 = y2;
    r.Caption = caption;
    r.Color = color;
    return r;
}

TEST_F(PassportSketches, PlanXJoinsEqualRoutes) {
    // Routes 0 → 10 twice and -5 → -5. Range -5..10 widened by 1.5 on each
    // side: V(v) = 37 + (v + 6.5)/18·136 (title: top 37; bottom 173).
    // V(-5) = 48.33, V(0) = 86.11, V(10) = 161.67.
    TPassportSketch s;
    s.Kind = psPlanX;
    s.Title = "Plan X";
    s.UnitText = "m";
    s.EndLabel = "2.5 km";
    s.Routes = {Route(0, 10, 0, 0, "OHL 1", kRed), Route(0, 10, 0, 0, "OHL 2", 0xFF0000),
                Route(-5, -5, 0, 0, "OHL 3", 0x008000)};
    RecordingCanvas c;
    DrawPassportSketch(c, s, Rect{0, 0, 320, 200});
    // Axes and the dashed zero line.
    EXPECT_TRUE(HasSegment(c, {55, 37, 55, 173, kInk, 1}));
    EXPECT_TRUE(HasSegment(c, {55, 173, 306, 173, kInk, 1}));
    bool zero_line = false;
    for (const CanvasCall& l : Calls(c, "LineTo"))
        if (l.Args == std::vector<int>{306, 86} && l.pen.Color == kGuide && l.pen.Style == drawing::PenStyle::Dash)
            zero_line = true;
    EXPECT_TRUE(zero_line);
    // The first route is drawn once with both captions, 1.8 wide (→ 2).
    EXPECT_TRUE(HasSegment(c, {55, 86, 306, 162, kRed, 2}));
    EXPECT_TRUE(SegmentsOf(c, 0xFF0000).empty());
    EXPECT_TRUE(HasSegment(c, {55, 48, 306, 48, 0x008000, 2}));
    // Caption centred in (57, 107.89, 247): 57 + (304 - 57 - 72) / 2 = 144.
    EXPECT_EQ(TextCall(c, "OHL 1, OHL 2").Args, (std::vector<int>{144, 108}));
    EXPECT_EQ(TextCall(c, "OHL 3").Args, (std::vector<int>{57 + (304 - 57 - 30) / 2, 32}));  // 48.33 - 16
    // Ticks from the top: -5, 0, +10, far-aligned to 48.
    EXPECT_EQ(TextCall(c, "-5").Args, (std::vector<int>{36, 40}));
    EXPECT_EQ(TextCall(c, "0").Args[0], 42);
    EXPECT_EQ(TextCall(c, "+10").Args, (std::vector<int>{30, 154}));
    EXPECT_TRUE(HasSegment(c, {52, 48, 55, 48, kInk, 1}));
    // Caption of the axis and the footer.
    EXPECT_EQ(TextCall(c, "X, m").Args, (std::vector<int>{4, 17}));
    EXPECT_EQ(TextCall(c, "2.5 km").Args, (std::vector<int>{306 - 36, 177}));
    EXPECT_EQ(TextCall(c, "0").Args[1], 78);  // the tick label, found before the footer "0"
}

TEST_F(PassportSketches, PlanYAllAtZeroAndCrowdedTicks) {
    TPassportSketch s;
    s.Kind = psPlanY;
    s.Routes = {Route(5, 5, 0, 0, "A", kRed)};
    RecordingCanvas c;
    DrawPassportSketch(c, s, Rect{0, 0, 320, 200});
    // No title: top 20, bottom 173; every Y is 0, so the range is -1..1 and
    // zero lies in the middle: V(0) = 173 - 153/2 = 96.5 → 96.
    EXPECT_TRUE(HasSegment(c, {55, 96, 306, 96, kRed, 2}));
    EXPECT_EQ(TextsOf(c), (std::vector<std::string>{"Y, ", "0", "A", "0", "L"}));
    // Y offsets 0, 0.5 and 20: range -2..22, V(0.5) is 3.2 units from V(0)
    // and so left out, but zero itself is always labelled; ticks run from
    // the top (the largest Y first).
    s.Routes = {Route(0, 0, 0.5, 20, "B", kRed)};
    s.EndLabel = "";
    RecordingCanvas d;
    DrawPassportSketch(d, s, Rect{0, 0, 320, 200});
    const auto texts = TextsOf(d);
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.begin() + 3),
              (std::vector<std::string>{"+20", "0"}));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "+0.5"), 0);
    EXPECT_EQ(texts.back(), "L");
}

TEST_F(PassportSketches, ProfileWithAndWithoutSag) {
    // No title: top 20, bottom 173; k = (173 - 20 - 9) / 20 = 7.2:
    // Y at 173 - 144 = 29, Ynew at 173 - 18·7.2 = 43.4.
    TPassportSketch s;
    s.Kind = psProfile;
    s.ProfileY = 20;
    s.ProfileYnew = 18;
    s.ProfileSag = 0;
    RecordingCanvas flat;
    DrawPassportSketch(flat, s, Rect{0, 0, 320, 200});
    const auto curve = SegmentsOf(flat, kAccent);
    ASSERT_EQ(curve.size(), 32u);  // the vector layer's 32 pieces per curve
    for (const Segment& p : curve) {
        EXPECT_EQ(p.y1, 43);
        EXPECT_EQ(p.y2, 43);
        EXPECT_EQ(p.width, 2);
    }
    EXPECT_EQ(curve.front().x1, 18);
    EXPECT_EQ(curve.back().x2, 302);
    EXPECT_TRUE(HasSegment(flat, {18, 173, 18, 29, kInk, 2}));
    EXPECT_TRUE(HasSegment(flat, {5, 173, 315, 173, kInk, 2}));
    // Sag 3: the lowest point lies 3·7.2 = 21.6 below Ynew at mid-span
    // (t = 0.5 of the curve): 43.4 + 21.6 = 65.
    s.ProfileSag = 3;
    RecordingCanvas sag;
    DrawPassportSketch(sag, s, Rect{0, 0, 320, 200});
    const auto curve2 = SegmentsOf(sag, kAccent);
    ASSERT_EQ(curve2.size(), 32u);
    EXPECT_EQ(curve2[15].x2, 160);
    EXPECT_EQ(curve2[15].y2, 65);
    // The sag point: a circle of diameter 7 at (160, 65).
    bool dot = false;
    for (const CanvasCall& e : Calls(sag, "Ellipse"))
        if (e.Args == std::vector<int>{156, 62, 164, 68} && e.brush.Color == kAccent) dot = true;
    EXPECT_TRUE(dot);
    EXPECT_EQ(TextCall(sag, "Ynew − f").Args, (std::vector<int>{168, 112}));  // (65 + 173)/2 - 7
    // A profile height not above zero draws nothing but the background.
    s.ProfileY = 0;
    RecordingCanvas none;
    DrawPassportSketch(none, s, Rect{0, 0, 320, 200});
    EXPECT_EQ(Drawn(none), (std::vector<std::string>{"FillRect 0 0 320 200"}));
}

// ---- Cable sketches -----------------------------------------------------
// A 500 × 400 rectangle: fh = 500 div 25 = 20, mx = 500 div 12 = 41; the
// drawing area is (41, 40)-(459, 360), 418 × 320. Pens are
// max(1, 20 div 13 = 1) × weight pixels.

constexpr drawing::TColor kOutline = 0x625546;
constexpr drawing::TColor kSheath = 0xAFA08B;
constexpr drawing::TColor kFiller = 0xF7EEE1;
constexpr drawing::TColor kScreen = 0x4FB2DC;
constexpr drawing::TColor kInsulation = 0xFBF6EF;
constexpr drawing::TColor kConductor = 0x5394DA;
constexpr drawing::TColor kGrey = 0x808080;

TPassportSketch CableSketch(int type, double rc, double r1, double t2, double r2, double r3, double dab) {
    TPassportSketch s;
    s.Kind = psCable;
    s.Title = "Section";
    s.Cable.Core_Count = type;
    s.Cable.Cable_Full_Diametr = rc;
    s.Cable.Conductor_Radius = r1;
    s.Cable.Insulator_Thickness = t2;
    s.Cable.Shield_RadiusIn = r2;
    s.Cable.Shield_RadiusOut = r3;
    s.Cable.D = dab;
    return s;
}

// The circles as "x1 y1 x2 y2 fill".
std::vector<std::string> Circles(const RecordingCanvas& c) {
    std::vector<std::string> out;
    for (const CanvasCall& e : c.CallsOf("Ellipse")) {
        EXPECT_EQ(e.pen.Color, kOutline);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%d %d %d %d %06X", e.Args[0], e.Args[1], e.Args[2], e.Args[3],
                      e.brush.Color);
        out.push_back(buf);
    }
    return out;
}

TEST_F(PassportSketches, SingleCoreCables) {
    // Rc 20: k = 320·0.43/20 = 6.88, centre (250, 200); sheath round(137.6) =
    // 138, conductor round(8·6.88 = 55.04) = 55, filler to R1 + T2 = 13:
    // round(89.44) = 89.
    RecordingCanvas c;
    DrawPassportSketch(c, CableSketch(1, 20, 8, 5, 0, 0, 0), Rect{0, 0, 500, 400});
    EXPECT_EQ(c.calls()[0].ToString(), "FillRect 0 0 500 400");
    const CanvasCall title = TextCall(c, "Section");
    EXPECT_EQ(title.Args, (std::vector<int>{5, 5}));
    EXPECT_TRUE(title.font.Bold);
    EXPECT_EQ(title.font.Height, -20);
    EXPECT_EQ(Circles(c), (std::vector<std::string>{"112 62 388 338 AFA08B", "161 111 339 289 F7EEE1",
                                                   "195 145 305 255 5394DA"}));
    EXPECT_TRUE(HasSegment(c, {250, 200, 305, 200, kGrey, 1}));
    EXPECT_TRUE(HasSegment(c, {305, 200, 339, 200, kGrey, 1}));
    EXPECT_TRUE(HasSegment(c, {250, 200, 250, 62, kGrey, 1}));
    EXPECT_EQ(TextsOf(c), (std::vector<std::string>{"Section", "R1", "F1", "T2", "Rc", "mm"}));
    EXPECT_EQ(TextCall(c, "R1").Args, (std::vector<int>{253, 180}));
    EXPECT_EQ(TextCall(c, "F1").Args, (std::vector<int>{230, 210}));
    EXPECT_EQ(TextCall(c, "T2").Args, (std::vector<int>{307, 180}));
    EXPECT_EQ(TextCall(c, "Rc").Args, (std::vector<int>{253, 65}));
    EXPECT_EQ(TextCall(c, "mm").Args, (std::vector<int>{41, 362}));
    EXPECT_FALSE(TextCall(c, "R1").font.Bold);

    // Screened (type 0) with R2 12 < R3 14: screen round(96.32) = 96, filler
    // inside it round(82.56) = 83; the screen dimensions follow.
    RecordingCanvas s;
    DrawPassportSketch(s, CableSketch(0, 20, 8, 5, 12, 14, 0), Rect{0, 0, 500, 400});
    EXPECT_EQ(Circles(s), (std::vector<std::string>{"112 62 388 338 AFA08B", "154 104 346 296 4FB2DC",
                                                   "167 117 333 283 F7EEE1", "195 145 305 255 5394DA"}));
    EXPECT_EQ(TextsOf(s), (std::vector<std::string>{"Section", "R1", "F1", "T2", "Rc", "R3", "R2", "T1", "F2", "mm"}));
    // R3 at 45° (0.707·96.32 = 68.1 → 68); labels at (250 + 43, 200 - 58).
    EXPECT_TRUE(HasSegment(s, {250, 200, 318, 132, kGrey, 1}));
    EXPECT_EQ(TextCall(s, "R3").Args, (std::vector<int>{293, 142}));
    EXPECT_TRUE(HasSegment(s, {250, 200, 167, 200, kGrey, 1}));
    EXPECT_TRUE(HasSegment(s, {154, 200, 167, 200, kGrey, 2}));  // T1, weight 2
    EXPECT_EQ(TextCall(s, "T1").Args, (std::vector<int>{154, 220}));
    EXPECT_EQ(TextCall(s, "F2").Args, (std::vector<int>{210, 269}));  // 200 + round(89.44) - 20

    // A screen with R2 0, or with R3 not above R2, is no screen.
    for (auto [r2, r3] : {std::pair{0.0, 14.0}, std::pair{12.0, 12.0}}) {
        RecordingCanvas u;
        DrawPassportSketch(u, CableSketch(0, 20, 8, 5, r2, r3, 0), Rect{0, 0, 500, 400});
        EXPECT_EQ(Circles(u), Circles(c));
        EXPECT_EQ(TextsOf(u), TextsOf(c));
    }
    // Rc not above 0: background and title only.
    RecordingCanvas none;
    DrawPassportSketch(none, CableSketch(0, 0, 8, 5, 12, 14, 0), Rect{0, 0, 500, 400});
    EXPECT_EQ(TextsOf(none), (std::vector<std::string>{"Section"}));
    EXPECT_TRUE(Circles(none).empty());
}

TEST_F(PassportSketches, ThreeCoreCables) {
    // Type 2, Rc 20, R1 4, T2 2, R2 16 < R3 18, Dab 10√3: d = 10, d·k = 68.8.
    // Cores at 90°, 210°, 330°: (250, 200 - 69), (250 - 60, 200 + 34),
    // (250 + 60, 200 + 34); insulation round(6·6.88) = 41, conductor 28.
    RecordingCanvas c;
    DrawPassportSketch(c, CableSketch(2, 20, 4, 2, 16, 18, 17.320508075688775), Rect{0, 0, 500, 400});
    EXPECT_EQ(Circles(c), (std::vector<std::string>{
                              "112 62 388 338 AFA08B", "126 76 374 324 4FB2DC", "140 90 360 310 F7EEE1",
                              "209 90 291 172 FBF6EF", "222 103 278 159 5394DA", "149 193 231 275 FBF6EF",
                              "162 206 218 262 5394DA", "269 193 351 275 FBF6EF", "282 206 338 262 5394DA"}));
    EXPECT_EQ(TextCall(c, "A").Args, (std::vector<int>{240, 121}));
    EXPECT_EQ(TextCall(c, "B").Args, (std::vector<int>{180, 224}));
    EXPECT_EQ(TextCall(c, "C").Args, (std::vector<int>{300, 224}));
    EXPECT_TRUE(HasSegment(c, {250, 131, 278, 131, kGrey, 1}));  // R1 on core A
    EXPECT_TRUE(HasSegment(c, {278, 131, 291, 131, kGrey, 1}));  // T2
    EXPECT_TRUE(HasSegment(c, {250, 131, 190, 234, kGrey, 1}));  // Dab, A to B
    EXPECT_EQ(TextCall(c, "Dab").Args, (std::vector<int>{220, 182}));
    EXPECT_EQ(TextCall(c, "T2").Args, (std::vector<int>{278, 111}));

    // Unscreened three-core (type 3): the filler at 0.94·Rc = round(129.34).
    RecordingCanvas u;
    DrawPassportSketch(u, CableSketch(3, 20, 4, 2, 16, 18, 17.320508075688775), Rect{0, 0, 500, 400});
    EXPECT_EQ(Circles(u)[1], "121 71 379 329 F7EEE1");
    const auto unscreened = TextsOf(u);
    EXPECT_EQ(std::count(unscreened.begin(), unscreened.end(), "R3"), 0);

    // Dab 0: three cores on top of each other at the centre, no Dab line.
    RecordingCanvas z;
    DrawPassportSketch(z, CableSketch(2, 20, 4, 2, 16, 18, 0), Rect{0, 0, 500, 400});
    const auto circles = Circles(z);
    EXPECT_EQ(circles[3], "209 159 291 241 FBF6EF");
    EXPECT_EQ(circles[5], circles[3]);
    EXPECT_EQ(circles[7], circles[3]);
    const auto texts = TextsOf(z);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Dab"), 0);
}

TPassportSketch Layout(int type, double diameter, double rc, std::vector<TPassportPoint> points) {
    TPassportSketch s;
    s.Kind = psCableLayout;
    s.Title = "Layout";
    s.Cable.Core_Count = type;
    s.Cable.Cable_Full_Diametr = rc;
    s.CableDiameter = diameter;
    s.Points = std::move(points);
    return s;
}

TEST_F(PassportSketches, CableLayout) {
    // Three single-core cables in a row at x 0, 100, 200: spanX 200, so
    // k = 418 / (200 + 46) = 1.6992 (the vertical span is 0 and does not
    // limit). X(x) = round((x - 100)·k + 250): 80, 250, 420. The radius
    // round(60·k/2 = 50.98) is capped by the side margin mx = 41.
    const std::vector<TPassportPoint> flat = {Pt(0, 0, 0, "A", kRed, false), Pt(100, 0, 0, "B", 0x008000, false),
                                              Pt(200, 0, 0, "C", 0xFF0000, false)};
    RecordingCanvas c;
    DrawPassportSketch(c, Layout(0, 60, 30, flat), Rect{0, 0, 500, 400});
    EXPECT_EQ(Circles(c), (std::vector<std::string>{"39 159 121 241 0000FF", "209 159 291 241 008000",
                                                   "379 159 461 241 FF0000"}));
    EXPECT_EQ(TextCall(c, "A").Args, (std::vector<int>{84, 205}));
    EXPECT_EQ(TextCall(c, "X / Y").Args, (std::vector<int>{41, 363}));
    // A tiny cable is still drawn 3 pixels in radius.
    RecordingCanvas tiny;
    DrawPassportSketch(tiny, Layout(0, 0.01, 30, flat), Rect{0, 0, 500, 400});
    EXPECT_EQ(Circles(tiny)[0], "77 197 83 203 0000FF");

    // A three-core cable (cores at x 0, 20, 10): its common sheath of Rc 30
    // limits k to 320·0.42/30 = 4.48, so the sheath is round(134.4) = 134 in
    // radius — 268 pixels across, within 0.84 of the 320-pixel side — around
    // the mean position (250, 200); the filler is round(126.34) = 126.
    // Cores at round(250 ∓ 10·4.48) = 205, 295 and 250, radius round(35.84).
    const std::vector<TPassportPoint> cores = {Pt(0, 0, 0, "A", kRed, false), Pt(20, 0, 0, "B", 0x008000, false),
                                               Pt(10, 0, 0, "C", 0xFF0000, false)};
    RecordingCanvas t;
    DrawPassportSketch(t, Layout(2, 16, 30, cores), Rect{0, 0, 500, 400});
    EXPECT_EQ(Circles(t), (std::vector<std::string>{"116 66 384 334 AFA08B", "124 74 376 326 F7EEE1",
                                                   "169 164 241 236 0000FF", "259 164 331 236 008000",
                                                   "214 164 286 236 FF0000"}));
    EXPECT_LE(2 * 134, 0.84 * 320);
    // No points: title only.
    RecordingCanvas none;
    DrawPassportSketch(none, Layout(0, 60, 30, {}), Rect{0, 0, 500, 400});
    EXPECT_EQ(TextsOf(none), (std::vector<std::string>{"Layout"}));
}

// ---- Equipment sketch ---------------------------------------------------
// A 318 × 288 rectangle (6 half-columns of 53 px, 8 rows of 36 px: zoom 1):
// pad = max(3, 318 div 40) = 7, so the symbol rectangle is (7, 7)-(311, 281).

TPassportSketch Equipment(bool transformer, int mode, bool calculated) {
    TPassportSketch s;
    s.Kind = psEquipment;
    s.ColSpan = 6;
    s.RowSpan = 8;
    s.IsTransformer = transformer;
    s.Mode = mode;
    s.Calculated = calculated;
    s.TAT = korv::test::TatRow(0, 3, 2, 0);
    s.Reac = korv::test::ReacRow(1);
    return s;
}

std::vector<std::string> WithoutBackground(const RecordingCanvas& c) {
    auto lines = c.Lines();
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
}

TEST_F(PassportSketches, EquipmentDelegatesToTheSymbols) {
    const Rect inner{7, 7, 311, 281};
    {
        RecordingCanvas c, want;
        DrawPassportSketch(c, Equipment(true, 0, true), Rect{0, 0, 318, 288});
        EXPECT_EQ(c.calls()[0].ToString(), "FillRect 0 0 318 288");
        drawing::DrawTatSymbol(want, inner, Equipment(true, 0, true).TAT, "HV", "MV", "LV");
        EXPECT_FALSE(want.calls().empty());
        EXPECT_EQ(WithoutBackground(c), want.Lines());
    }
    {
        RecordingCanvas c, want;
        DrawPassportSketch(c, Equipment(false, 0, false), Rect{0, 0, 318, 288});
        drawing::DrawReactorSymbol(want, inner, 1, drawing::clBlack);
        EXPECT_FALSE(want.calls().empty());
        EXPECT_EQ(WithoutBackground(c), want.Lines());
    }
    // The transformer's sequence schemes: view 1, and view 2 unless the zero
    // sequence is a valid network of its own (modelled apart, no error).
    struct SchemeCase {
        int mode;
        bool separate;
        const char* error;
        int view;
    };
    for (const SchemeCase& k : {SchemeCase{1, false, "", 1}, SchemeCase{2, false, "", 2},
                                SchemeCase{2, true, "TAT: Missing bus number for the grounded winding", 2}}) {
        RecordingCanvas c, want;
        TPassportSketch s = Equipment(true, k.mode, true);
        s.TAT = korv::test::TatRow(1, 3, 3, 0);
        s.TATZero.UsesSeparateTopology = k.separate;
        s.TATZero.ErrorText = k.error;
        DrawPassportSketch(c, s, Rect{0, 0, 318, 288});
        drawing::DrawTATZeroDetail(want, inner, s.TAT, k.view, false, 1.0);
        EXPECT_FALSE(want.calls().empty());
        EXPECT_EQ(WithoutBackground(c), want.Lines());
    }
    // Networks get the zoom: 636 pixels for 6 half-columns is zoom 2; the pad
    // is then 636 div 40 = 15.
    for (int mode : {1, 2}) {
        RecordingCanvas c, want;
        TPassportSketch s = Equipment(false, mode, true);
        DrawPassportSketch(c, s, Rect{0, 0, 636, 288});
        drawing::DrawReactorNetwork(want, Rect{15, 15, 621, 273}, s.Reac,
                                    mode == 1 ? drawing::rdsPositive : drawing::rdsZero, drawing::clBlack, 2.0);
        EXPECT_FALSE(want.calls().empty());
        EXPECT_EQ(WithoutBackground(c), want.Lines());
    }
}

TEST_F(PassportSketches, EquipmentNotCalculatedOrTooSmall) {
    for (bool transformer : {true, false}) {
        for (int mode : {1, 2}) {
            RecordingCanvas c;
            DrawPassportSketch(c, Equipment(transformer, mode, false), Rect{0, 0, 318, 288});
            ASSERT_EQ(c.calls().size(), 2u);
            const CanvasCall& t = c.calls()[1];
            EXPECT_EQ(t.ToString(), "TextRect 7 7 311 281 \"Not calculated\"");
            EXPECT_EQ(t.font.Height, -12);  // max(9, 304 div 25)
            EXPECT_EQ(t.font.Color, drawing::clBlack);
            EXPECT_EQ(t.Format.Align, drawing::TextAlign::Center);
            EXPECT_TRUE(t.Format.VCenter);
            EXPECT_TRUE(t.Format.SingleLine);
        }
    }
    // The symbol needs no calculation.
    RecordingCanvas symbol;
    DrawPassportSketch(symbol, Equipment(false, 0, false), Rect{0, 0, 318, 288});
    EXPECT_GT(symbol.calls().size(), 2u);
    // Less than 48 pixels left inside the pad: the background only.
    RecordingCanvas small;
    DrawPassportSketch(small, Equipment(false, 0, true), Rect{0, 0, 318, 61});
    EXPECT_EQ(small.Lines(), (std::vector<std::string>{"FillRect 0 0 318 61"}));
    RecordingCanvas fits;
    DrawPassportSketch(fits, Equipment(false, 0, true), Rect{0, 0, 318, 62});
    EXPECT_GT(fits.calls().size(), 1u);
}


model::TTATZeroNetworkResult FourBranches() {
    model::TTATZeroNetworkResult n;
    n.UsesSeparateTopology = true;
    n.PortBuses = {"110", "", "10", "", ""};
    n.Model.BranchCount = 4;
    n.Model.Branches[0] = ZeroBranch(zbWinding, znHV, znCore, znGround, 1.05, 1.5, -2);
    n.Model.Branches[1] = ZeroBranch(zbDelta, znLV1, znCore, znHV, 0.5, 0, 3.25);
    n.Model.Branches[2] = ZeroBranch(zbInternal, znCore, znNeutral1, znGround, 0, 0.1, 0);
    n.Model.Branches[3] = ZeroBranch(zbGrounding, znNeutral1, znGround, znGround, 0, 9, 0);
    return n;
}

struct PixelBox {
    int left, top, right, bottom;  // right and bottom excluded
};

bool Overlap(const PixelBox& a, const PixelBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(PassportSketches, ZeroBranchTextsKeepClearOfTheirElements) {
    // Every impedance text ("Z₀=...") and reference text lies clear of every
    // element box and of the delta loop, at the smallest font (fh = 9: a
    // 160-pixel sketch shrinks by 4 to 152, 152 div 25 = 6) and at fh = 12.
    // Text boxes come from the fixed metrics: ceil(h / 2) per character, h
    // high; element boxes and loops from their recorded corners, the pen's
    // width added to the loop's lower and right sides.
    const std::pair<int, int> sizes[] = {{160, 140}, {318, 214}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(w);
        TPassportSketch s = Equipment(true, 2, true);
        s.TATZero = FourBranches();
        RecordingCanvas c;
        DrawPassportSketch(c, s, Rect{0, 0, w, h});
        std::vector<PixelBox> elements;
        for (const CanvasCall& r : c.CallsOf("Rectangle")) elements.push_back({r.Args[0], r.Args[1], r.Args[2], r.Args[3]});
        const auto loops = c.CallsOf("Polyline");
        ASSERT_EQ(loops.size(), 1u);
        const std::vector<int>& a = loops[0].Args;  // top-left, bottom-left, bottom-right, top-right, top-left
        elements.push_back({a[0], a[1], a[4] + loops[0].pen.Width, a[3] + loops[0].pen.Width});
        ASSERT_EQ(elements.size(), 5u);
        int checked = 0;
        for (const CanvasCall& t : c.CallsOf("TextOut")) {
            if (t.Text.rfind("Z₀=", 0) != 0 && t.Text.rfind("ref ", 0) != 0) continue;
            const int fh = std::abs(t.font.Height), cw = (fh + 1) / 2;
            const int chars = static_cast<int>(base::Utf8Length(t.Text));
            const PixelBox box{t.Args[0], t.Args[1], t.Args[0] + chars * cw, t.Args[1] + fh};
            for (const PixelBox& e : elements)
                EXPECT_FALSE(Overlap(box, e)) << t.Text << " at " << box.left << "," << box.top << " crosses "
                                              << e.left << "," << e.top << "-" << e.right << "," << e.bottom;
            ++checked;
        }
        EXPECT_EQ(checked, 6) << "four impedances and two references";
    }
}

TEST_F(PassportSketches, ZeroNodeLabels) {
    const model::TTATZeroNetworkResult n = FourBranches();
    const std::pair<model::TTATZeroNode, const char*> cases[] = {
        {znGround, "0"}, {znHV, "110"},      {znMV, "?"},        {znLV1, "10"},
        {znLV3, "?"},    {znCore, "C"},      {znSplit, "M"},     {znNeutral1, "N1"},
        {znNeutral4, "N4"},
    };
    for (auto [node, label] : cases) EXPECT_EQ(ZeroNodeLabel(n, node), label);
}

TEST_F(PassportSketches, ZeroSequenceBranchList) {
    // The symbol rectangle (7, 7)-(311, 207) is 200 pixels high: four branches
    // get 50 pixels each, their lines 25, 75, 125 and 175 below its top.
    // fh = max(9, 304 div 25) = 12; the lines run from 7 + 24 = 31 to
    // 311 - 24 = 287, the element boxes around m = 159.
    TPassportSketch s = Equipment(true, 2, true);
    s.TATZero = FourBranches();
    RecordingCanvas c;
    DrawPassportSketch(c, s, Rect{0, 0, 318, 214});
    EXPECT_TRUE(HasSegment(c, {31, 32, 287, 32, drawing::clBlack, 1}));
    EXPECT_TRUE(HasSegment(c, {31, 132, 287, 132, drawing::clBlack, 1}));
    EXPECT_TRUE(HasSegment(c, {31, 182, 287, 182, drawing::clBlack, 1}));
    // The delta loop hangs below its line at 82: 159 ∓ 36, down 12.
    EXPECT_TRUE(HasCall(c, "Polyline 123 82 123 94 195 94 195 82 123 82"));
    EXPECT_FALSE(HasSegment(c, {31, 82, 287, 82, drawing::clBlack, 1}));
    // Element boxes: 159 ∓ 24, y ∓ 4 (+1 at the bottom), filled white.
    const auto boxes = c.CallsOf("Rectangle");
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].Args, (std::vector<int>{135, 28, 183, 37}));
    EXPECT_EQ(boxes[3].Args, (std::vector<int>{135, 178, 183, 187}));
    EXPECT_EQ(boxes[0].brush.Color, drawing::clWhite);
    // Names centred on the line ends with their tops fh above the line, the
    // impedance under the box: "1.5−j2" takes the minus sign and |X|.
    EXPECT_EQ(TextCall(c, "110").Args, (std::vector<int>{31 - 9, 20}));
    EXPECT_EQ(TextCall(c, "C").Args, (std::vector<int>{287 - 3, 20}));
    EXPECT_EQ(TextCall(c, "Z₀=1.5−j2").Args, (std::vector<int>{159 - 27, 38}));
    // The delta loop's impedance goes under the loop's lower side (94, pen 1):
    // 82 + 12 + 1 + 1 = 96.
    EXPECT_EQ(TextCall(c, "Z₀=0+j3.25").Args[1], 96);
    const auto texts = TextsOf(c);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Δ"), 2);
    // Reference and ratio under the winding and the delta branches only.
    EXPECT_EQ(TextCall(c, "ref 0 · k=1.05").Args[1], 32 + 24);
    // Under a loop the reference follows its impedance text: 96 + 12.
    EXPECT_EQ(TextCall(c, "ref 110 · k=0.5").Args[1], 96 + 12);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("ref ", 0) == 0; }),
              2);

    // A ground branch in use is drawn alone, at the middle (7 + 207) / 2.
    s.TATZero.GroundBranch.Present = true;
    s.TATZero.GroundBranch.Bus1 = "110";
    s.TATZero.GroundBranch.Bus2 = "0";
    s.TATZero.GroundBranch.Z.R = 1.5;
    s.TATZero.GroundBranch.Z.X = -2;
    RecordingCanvas g;
    DrawPassportSketch(g, s, Rect{0, 0, 318, 214});
    EXPECT_EQ(g.CallsOf("Rectangle").size(), 1u);
    EXPECT_TRUE(HasSegment(g, {31, 107, 287, 107, drawing::clBlack, 1}));
    EXPECT_EQ(TextsOf(g), (std::vector<std::string>{"110", "0", "Z₀=1.5−j2"}));

    // A valid network without branches says so, centred.
    s.TATZero.GroundBranch.Present = false;
    s.TATZero.Model.BranchCount = 0;
    RecordingCanvas e;
    DrawPassportSketch(e, s, Rect{0, 0, 318, 214});
    const std::string none = "No fault branches";
    EXPECT_EQ(TextCall(e, none).Args, (std::vector<int>{159 - 6 * 17 / 2, 107}));
}

}  // namespace
