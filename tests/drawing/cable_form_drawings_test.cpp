// The phase layout and the screen earthing diagram of the cable-line form
// on the recording canvas. The fixed metrics make a 12-pixel character 6
// pixels wide; every coordinate below is worked out by hand from the
// drawing rules (scale, centring, the div truncations) and written beside
// the case.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "drawing/bitmap.h"
#include "drawing/cable_form_drawings.h"
#include "drawing/recording_canvas.h"
#include "drawing_test_util.h"

namespace korv::drawing {
namespace {

using test::HasSegment;
using test::Segment;
using test::TextCall;
using test::TextsOf;

model::struct_Cable SingleCore(double rc) {
    model::struct_Cable c;
    c.Title = "1x240";
    c.Core_Count = 0;
    c.Conductor_Radius = 9;
    c.Shield_RadiusIn = 15;
    c.Shield_RadiusOut = 16;
    c.Cable_Full_Diametr = rc;
    return c;
}

model::struct_Cable ThreeCoreScreened() {
    model::struct_Cable c;
    c.Title = "3x95";
    c.Core_Count = 2;
    c.Conductor_Radius = 9;
    c.Shield_RadiusIn = 33;
    c.Shield_RadiusOut = 35;
    c.Cable_Full_Diametr = 40;
    c.D = 27;
    return c;
}

TCablePhaseLayoutData Layout(std::array<double, 3> x, std::array<double, 3> y, int position,
                             const model::struct_Cable& cable) {
    TCablePhaseLayoutData d;
    d.X = x;
    d.Y = y;
    d.PositionABC = position;
    d.Cable = cable;
    return d;
}

std::vector<CanvasCall> EllipsesOf(const RecordingCanvas& canvas) { return canvas.CallsOf("Ellipse"); }

std::vector<std::string> TextsIn(const RecordingCanvas& canvas, TColor color) {
    std::vector<std::string> out;
    for (const CanvasCall& c : canvas.CallsOf("TextOut"))
        if (c.font.Color == color) out.push_back(c.Text);
    return out;
}

TEST(CablePhaseLayout, HorizontalSingleCoreWithItsDimensionLines) {
    // Spacing 40, Rc 20 in a 420 x 380 box. Bounds -20..100 by -20..20;
    // scale = 0.89 * min(317 / 120, 282 / 40) = 2.351083; px = 213 +
    // round((x - 40) * scale): 119, 213, 307; py = 189; discs of radius
    // round(20 * scale) = 47.
    RecordingCanvas canvas;
    ASSERT_TRUE(DrawCablePhaseLayout(canvas, 420, 380, Layout({0, 40, 80}, {0, 0, 0}, 0, SingleCore(20))));

    const auto discs = EllipsesOf(canvas);
    ASSERT_EQ(discs.size(), 3u);
    const int px[3] = {119, 213, 307};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(discs[i].Args, (std::vector<int>{px[i] - 47, 142, px[i] + 48, 237}));
        EXPECT_EQ(discs[i].brush.Color, kCablePhaseFill[i]);
        EXPECT_EQ(discs[i].pen.Color, kCableOutlineColor);
    }
    EXPECT_EQ(kCablePhaseFill[0], 0x55CCE9u) << "#E9CC55 as 0x00BBGGRR";

    // y = 189 - 47 - 9 = 133, ticks of 4 either side, labels 15 above the
    // line centred between the discs ("40" is 12 wide).
    const TColor dim = kCableDimensionColor;
    for (const Segment& s : {Segment{119, 133, 213, 133, dim, 1}, Segment{119, 129, 119, 137, dim, 1},
                             Segment{213, 129, 213, 137, dim, 1}, Segment{213, 133, 307, 133, dim, 1},
                             Segment{307, 129, 307, 137, dim, 1}})
        EXPECT_TRUE(HasSegment(canvas, s)) << s;
    EXPECT_EQ(test::SegmentsOf(canvas, dim).size(), 6u) << "two lines with two ticks each";
    EXPECT_EQ(TextsIn(canvas, dim),
              (std::vector<std::string>{"40", "40", "AB = 40   BC = 40   AC = 80 mm"}));
    const auto dims = canvas.CallsOf("TextOut");
    std::vector<std::vector<int>> dim_places;
    for (const CanvasCall& c : dims)
        if (c.font.Color == dim) dim_places.push_back(c.Args);
    // (119 + 213) div 2 - 6 = 160, (213 + 307) div 2 - 6 = 254; the line of
    // distances is 30 characters (180 px) centred at 210.
    EXPECT_EQ(dim_places, (std::vector<std::vector<int>>{{160, 118}, {254, 118}, {120, 366}}));

    // Axes and their captions; the title in bold at the top.
    const TColor axis = kCableAxisColor;
    EXPECT_TRUE(HasSegment(canvas, {55, 28, 55, 349, axis, 1}));
    EXPECT_TRUE(HasSegment(canvas, {55, 349, 412, 349, axis, 1}));
    EXPECT_EQ(TextCall(canvas, "Y, mm").Args, (std::vector<int>{5, 28}));
    EXPECT_EQ(TextCall(canvas, "X, mm").Args, (std::vector<int>{385, 351}));
    const CanvasCall title = TextCall(canvas, "Phase layout");
    EXPECT_EQ(title.Args, (std::vector<int>{174, 3}));
    EXPECT_TRUE(title.font.Bold);

    // X labels 0, 40, 80 centred under the discs at H - 29; one Y label 0
    // (the other two equal it) at max(55 - 6 - 4, 1) = 45, py - 7.
    EXPECT_EQ(TextsIn(canvas, axis), (std::vector<std::string>{"0", "0", "40", "80"}));
    std::vector<std::vector<int>> axis_places;
    for (const CanvasCall& c : dims)
        if (c.font.Color == axis) axis_places.push_back(c.Args);
    EXPECT_EQ(axis_places, (std::vector<std::vector<int>>{{116, 351}, {45, 182}, {207, 351}, {301, 351}}));
}

TEST(CablePhaseLayout, VerticalSingleCoreHasItsDimensionLinesOnTheRight) {
    // Spacing 40, Rc 20, 420 x 380: bounds -20..20 by -20..100; scale =
    // 0.89 * min(317 / 40, 282 / 120) = 2.0915; px = 213; py = 189 -
    // round((y - 40) * scale): 273, 189, 105; discs round(41.83) = 42.
    // x = 213 + 42 + 10 = 265.
    RecordingCanvas canvas;
    ASSERT_TRUE(DrawCablePhaseLayout(canvas, 420, 380, Layout({0, 0, 0}, {0, 40, 80}, 1, SingleCore(20))));
    const TColor dim = kCableDimensionColor;
    for (const Segment& s : {Segment{265, 273, 265, 189, dim, 1}, Segment{261, 273, 269, 273, dim, 1},
                             Segment{261, 189, 269, 189, dim, 1}, Segment{265, 189, 265, 105, dim, 1},
                             Segment{261, 105, 269, 105, dim, 1}})
        EXPECT_TRUE(HasSegment(canvas, s)) << s;
    // Labels at (x + 5, (py_i + py_j) div 2 - 6).
    std::vector<std::vector<int>> places;
    for (const CanvasCall& c : canvas.CallsOf("TextOut"))
        if (c.font.Color == dim && c.Text == "40") places.push_back(c.Args);
    EXPECT_EQ(places, (std::vector<std::vector<int>>{{270, 225}, {270, 141}}));
}

TEST(CablePhaseLayout, TrefoilAndCustomLayoutsHaveNoDimensionLines) {
    for (int position : {2, 3}) {
        SCOPED_TRACE(position);
        RecordingCanvas canvas;
        ASSERT_TRUE(DrawCablePhaseLayout(canvas, 420, 380,
                                         Layout({0, 40, 20}, {0, 0, 34.641}, position, SingleCore(20))));
        EXPECT_EQ(TextsIn(canvas, kCableDimensionColor),
                  (std::vector<std::string>{"AB = 40   BC = 40   AC = 40 mm"}))
            << "only the distances: |BC| = sqrt(20² + 34.641²) = 40.0000";
    }
}

TEST(CablePhaseLayout, ThreeCoreScreenedCableShowsSheathScreenRingAndCores) {
    // Trefoil of D 27: A (0, 0), B (27, 0), C (13.5, 23.383); centre
    // (13.5, 7.794). Bounds with the sheath of 40 around the centre:
    // -26.5..53.5 by -32.206..47.794; scale = 0.89 * min(317 / 80, 282 / 80)
    // = 3.137250. The centre is at (213, 189); radii round(40 s) = 125,
    // round(35 s) = 110, round(33 s) = 104, cores round(9 s) = 28. A at
    // px = 213 + round(-13.5 s) = 171, py = 189 - round(-7.794 s) = 213.
    RecordingCanvas canvas;
    ASSERT_TRUE(DrawCablePhaseLayout(canvas, 420, 380,
                                     Layout({0, 27, 13.5}, {0, 0, 27 * std::sqrt(3.0) / 2}, 2, ThreeCoreScreened())));
    const auto discs = EllipsesOf(canvas);
    ASSERT_EQ(discs.size(), 6u);
    EXPECT_EQ(discs[0].Args, (std::vector<int>{88, 64, 339, 315}));
    EXPECT_EQ(discs[0].brush.Color, kCableSheathColor);
    EXPECT_EQ(discs[1].Args, (std::vector<int>{103, 79, 324, 300}));
    EXPECT_EQ(discs[1].brush.Color, kCableScreenRingColor);
    EXPECT_EQ(discs[2].Args, (std::vector<int>{109, 85, 318, 294}));
    EXPECT_EQ(discs[2].brush.Color, kCableSheathColor);
    EXPECT_EQ(discs[3].Args, (std::vector<int>{143, 185, 200, 242}));
    EXPECT_EQ(discs[3].brush.Color, kCablePhaseFill[0]);
    EXPECT_TRUE(test::SegmentsOf(canvas, kCableDimensionColor).empty()) << "no dimension lines for three cores";

    // Unscreened: the sheath and the cores only.
    model::struct_Cable unscreened = ThreeCoreScreened();
    unscreened.Core_Count = 3;
    RecordingCanvas plain;
    DrawCablePhaseLayout(plain, 420, 380, Layout({0, 27, 13.5}, {0, 0, 23.383}, 2, unscreened));
    EXPECT_EQ(EllipsesOf(plain).size(), 4u);
}

TEST(CablePhaseLayout, EqualCoordinatesAreLabelledOnce) {
    // 0.00005 is within 0.0001 of 0: its X label is left out; all three Y
    // are 0 and labelled once.
    RecordingCanvas canvas;
    ASSERT_TRUE(DrawCablePhaseLayout(canvas, 420, 380, Layout({0, 0.00005, 50}, {0, 0, 0}, 3, SingleCore(10))));
    EXPECT_EQ(TextsIn(canvas, kCableAxisColor), (std::vector<std::string>{"0", "0", "50"}));
}

TEST(CablePhaseLayout, NoCableShowsTheTitleAndSmallBoxesNothing) {
    model::struct_Cable none = SingleCore(20);
    none.Title = "  ";
    RecordingCanvas canvas;
    ASSERT_TRUE(DrawCablePhaseLayout(canvas, 420, 380, Layout({0, 40, 80}, {0, 0, 0}, 0, none)));
    EXPECT_EQ(TextsOf(canvas), (std::vector<std::string>{"Phase layout"}));
    EXPECT_EQ(canvas.CallsOf("FillRect").size(), 1u) << "white background";
    EXPECT_EQ(canvas.CallsOf("FillRect")[0].brush.Color, clWhite);

    struct Case {
        int w, h;
        bool drawn;
    } cases[] = {{150, 380, false}, {159, 120, false}, {160, 119, false}, {160, 120, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        RecordingCanvas small;
        EXPECT_EQ(DrawCablePhaseLayout(small, c.w, c.h, Layout({0, 40, 80}, {0, 0, 0}, 0, SingleCore(20))), c.drawn);
        EXPECT_EQ(small.Calls().empty(), !c.drawn);
    }
}

// ---- screen diagram -------------------------------------------------------

TCableScreenDiagramData Screen(int mode, int core_count, bool shown = true) {
    TCableScreenDiagramData d;
    d.ModeShown = shown;
    d.Mode = mode;
    d.ModeText = "Mode " + std::to_string(mode);
    d.CoreCount = core_count;
    return d;
}

// A piece of a dashed line lies on the line when both its ends do (within
// a pixel of rounding).
bool OnLine(const Segment& piece, const Segment& line) {
    auto near = [&](int x, int y) {
        const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((x - line.x1) * dx + (y - line.y1) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(line.x1 + t * dx - x, line.y1 + t * dy - y) <= 1.0;
    };
    return near(piece.x1, piece.y1) && near(piece.x2, piece.y2);
}

// Every dashed piece of the screen colour lies on one of the lines, and
// every line has a piece starting at its first point.
void ExpectDashedLines(const RecordingCanvas& canvas, const std::vector<Segment>& lines) {
    std::vector<Segment> pieces;
    for (const Segment& s : test::SegmentsOf(canvas, kCableScreenColor))
        if (s.width == 1) pieces.push_back(s);
    for (const Segment& line : lines) {
        bool starts = false;
        for (const Segment& p : pieces) starts = starts || (p.x1 == line.x1 && p.y1 == line.y1 && OnLine(p, line));
        EXPECT_TRUE(starts) << "no dash starts the line " << line;
    }
    for (const Segment& p : pieces) {
        bool on = false;
        for (const Segment& line : lines) on = on || OnLine(p, line);
        EXPECT_TRUE(on) << "a stray piece " << p;
    }
}

// The earthing lines at x (solid, the screen colour) as the rules give
// them for a box 170 high: from y down to H - 29 = 141 and three bars.
std::vector<Segment> EarthAt(int x, int from_y, bool bus) {
    const TColor c = kCableScreenColor;
    std::vector<Segment> out;
    if (bus) out.push_back({x, 38, x, 74, c, 1});
    out.push_back({x, from_y, x, 141, c, 1});
    out.push_back({x - 10, 141, x + 10, 141, c, 1});
    out.push_back({x - 7, 145, x + 7, 145, c, 1});
    out.push_back({x - 3, 149, x + 3, 149, c, 1});
    return out;
}

TEST(CableScreenDiagram, TranspositionWithSingleCoreCables) {
    // 420 x 170: x0 60, x1 360, xa = 300 div 3 + 60 = 160, xb = 600 div 3 +
    // 60 = 260; cores at 31, 49, 67; screens 7 below them at 38, 56, 74.
    RecordingCanvas canvas;
    ASSERT_TRUE(DrawCableScreenDiagram(canvas, 420, 170, Screen(3, 0)));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(HasSegment(canvas, {60, 31 + 18 * i, 360, 31 + 18 * i, kCableCoreColor[i], 2}));
    EXPECT_EQ(kCableCoreColor[0], 0x319EBBu) << "#BB9E31";
    const int s[3] = {38, 56, 74};
    std::vector<Segment> screens;
    const TColor c = kCableScreenColor;
    for (int i = 0; i < 3; ++i) {
        const int s0 = s[i], s1 = s[(i + 1) % 3], s2 = s[(i + 2) % 3];
        screens.push_back({60, s0, 148, s0, c, 1});
        screens.push_back({148, s0, 172, s1, c, 1});
        screens.push_back({172, s1, 248, s1, c, 1});
        screens.push_back({248, s1, 272, s2, c, 1});
        screens.push_back({272, s2, 360, s2, c, 1});
    }
    for (int x : {60, 360})
        for (const Segment& e : EarthAt(x, 74, true)) {
            EXPECT_TRUE(HasSegment(canvas, e)) << e;
            screens.push_back(e);  // solid lines are single pieces on themselves
        }
    ExpectDashedLines(canvas, screens);
    const auto dots = canvas.CallsOf("Ellipse");
    ASSERT_EQ(dots.size(), 6u) << "three dots on each end bus";
    EXPECT_EQ(dots[0].Args, (std::vector<int>{57, 35, 64, 42}));
    EXPECT_EQ(dots[5].Args, (std::vector<int>{357, 71, 364, 78}));
    EXPECT_EQ(dots[0].brush.Color, c);
    // "1" and "2" over the transposition points, 6 px wide.
    EXPECT_EQ(TextCall(canvas, "1").Args, (std::vector<int>{157, 16}));
    EXPECT_EQ(TextCall(canvas, "2").Args, (std::vector<int>{257, 16}));
    // "Start" 30 px centred at 60, "End" 18 px at 360, the legend of 20
    // characters centred at 210, all at H - 16.
    EXPECT_EQ(TextCall(canvas, "Start").Args, (std::vector<int>{45, 154}));
    EXPECT_EQ(TextCall(canvas, "End").Args, (std::vector<int>{351, 154}));
    EXPECT_EQ(TextCall(canvas, "Conductor  /  Screen").Args, (std::vector<int>{150, 154}));
    EXPECT_EQ(TextCall(canvas, "A").Args, (std::vector<int>{36, 24}));
    EXPECT_TRUE(TextCall(canvas, "Mode 3").font.Bold);
}

TEST(CableScreenDiagram, UnearthedScreensRunStraightWithoutEarth) {
    RecordingCanvas canvas;
    ASSERT_TRUE(DrawCableScreenDiagram(canvas, 420, 170, Screen(0, 0)));
    const TColor c = kCableScreenColor;
    ExpectDashedLines(canvas, {{60, 38, 360, 38, c, 1}, {60, 56, 360, 56, c, 1}, {60, 74, 360, 74, c, 1}});
    EXPECT_TRUE(canvas.CallsOf("Ellipse").empty());
    EXPECT_EQ(TextsIn(canvas, c), (std::vector<std::string>{"Conductor  /  Screen"})) << "no transposition marks";
}

TEST(CableScreenDiagram, EarthedAtOneOrBothEnds) {
    struct Case {
        int mode;
        bool start, end;
    } cases[] = {{1, true, false}, {2, true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        RecordingCanvas canvas;
        ASSERT_TRUE(DrawCableScreenDiagram(canvas, 420, 170, Screen(k.mode, 0)));
        EXPECT_EQ(HasSegment(canvas, EarthAt(60, 74, true)[1]), k.start);
        EXPECT_EQ(HasSegment(canvas, EarthAt(360, 74, true)[1]), k.end);
        EXPECT_EQ(canvas.CallsOf("Ellipse").size(), (k.start ? 3u : 0u) + (k.end ? 3u : 0u));
    }
}

TEST(CableScreenDiagram, ThreeCoreScreenedCableHasOneCommonScreen) {
    for (int mode : {0, 3}) {
        SCOPED_TRACE(mode);
        RecordingCanvas canvas;
        ASSERT_TRUE(DrawCableScreenDiagram(canvas, 420, 170, Screen(mode, 2)));
        const TColor c = kCableScreenColor;
        std::vector<Segment> lines = {{60, 77, 360, 77, c, 1}};
        if (mode == 3)
            for (int x : {60, 360})
                for (const Segment& e : EarthAt(x, 77, false)) {
                    EXPECT_TRUE(HasSegment(canvas, e)) << e;
                    lines.push_back(e);
                }
        ExpectDashedLines(canvas, lines);
        EXPECT_TRUE(canvas.CallsOf("Ellipse").empty()) << "no bus dots on a common screen";
        EXPECT_EQ(TextsIn(canvas, c), (std::vector<std::string>{"Conductor  /  Screen"}))
            << "no transposition marks even in mode 3";
    }
}

TEST(CableScreenDiagram, NothingWhenHiddenTooSmallOrNoMode) {
    struct Case {
        const char* name;
        int w, h;
        TCableScreenDiagramData d;
        bool drawn;
    } cases[] = {
        {"shown", 180, 115, Screen(2, 0), true},   {"narrow", 179, 115, Screen(2, 0), false},
        {"low", 180, 114, Screen(2, 0), false},    {"hidden", 420, 170, Screen(2, 0, false), false},
        {"no item", 420, 170, Screen(-1, 0), false}, {"item 4", 420, 170, Screen(4, 0), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RecordingCanvas canvas;
        EXPECT_EQ(DrawCableScreenDiagram(canvas, k.w, k.h, k.d), k.drawn);
        EXPECT_EQ(canvas.Calls().empty(), !k.drawn);
    }
}

TEST(CableFormDrawings, Artefacts) {
    const std::pair<const char*, TCablePhaseLayoutData> layouts[] = {
        {"horizontal", Layout({0, 40, 80}, {0, 0, 0}, 0, SingleCore(20))},
        {"vertical", Layout({0, 0, 0}, {0, 40, 80}, 1, SingleCore(20))},
        {"trefoil", Layout({0, 40, 20}, {0, 0, 34.641}, 2, SingleCore(20))},
        {"three_core", Layout({0, 27, 13.5}, {0, 0, 23.383}, 2, ThreeCoreScreened())},
    };
    for (const auto& [name, data] : layouts) {
        Bitmap b(420, 380);
        b.canvas().SetAntialias(true);
        ASSERT_TRUE(DrawCablePhaseLayout(b.canvas(), 420, 380, data));
        test::SaveArtefact(b, std::string("cable_layout_") + name);
    }
    const std::pair<const char*, TCableScreenDiagramData> screens[] = {
        {"mode0", Screen(0, 0)}, {"mode1", Screen(1, 0)}, {"mode3", Screen(3, 0)}, {"mode3_shared", Screen(3, 2)}};
    for (const auto& [name, data] : screens) {
        Bitmap b(420, 170);
        b.canvas().SetAntialias(true);
        ASSERT_TRUE(DrawCableScreenDiagram(b.canvas(), 420, 170, data));
        test::SaveArtefact(b, std::string("cable_screen_") + name);
    }
}

}  // namespace
}  // namespace korv::drawing
