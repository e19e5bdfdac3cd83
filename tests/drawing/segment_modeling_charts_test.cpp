// The charts of the segment-modelling window: the view fitted and mapped,
// the hit test, the drag with its 10 mm snapping, the zoom steps, the
// dimensions and the overview staircase. Expected pixels are worked out by
// hand from the layout rules; on the recording canvas a character of the
// 12-pixel font is 6 pixels wide and 12 high. The pictures of the fixture
// trench are kept as artefacts.

#include <gtest/gtest.h>

#include <cmath>

#include "app/languages.h"
#include "drawing/bitmap.h"
#include "drawing/recording_canvas.h"
#include "drawing/segment_modeling_charts.h"
#include "drawing/segment_plan_view.h"
#include "drawing_test_util.h"
#include "segment_fixtures.h"
#include "support/test_support.h"

namespace korv::drawing {
namespace {

using test::HasSegment;
using test::SegmentsOf;
using test::TextCall;

// One single-core line (outer radius r, mm) at the offset with its phases.
model::struct_varSegment_LC OneLine(double pot_x, double pot_y, double r, double ax, double ay, double bx, double by,
                                    double cx, double cy, int core_count = 0, double conductor = 0) {
    model::struct_varSegment_LC s;
    s.idCurrent = 0;
    s.General.TypeSegment = 1;
    s.Lines.push_back(test::CableLine(1, pot_x, pot_x, pot_y, 1, core_count, r, conductor, ax, ay, bx, by, cx, cy));
    return s;
}

bool HasTextAt(const RecordingCanvas& canvas, const std::string& text, int x, int y) {
    for (const CanvasCall& c : canvas.CallsOf("TextOut"))
        if (c.Text == text && c.Args == std::vector<int>{x, y}) return true;
    return false;
}

// A chart of 400 x 300: plot (58, 37, 385, 243), centre pixel (221, 140),
// here at 1 pixel per mm around the world origin.
TSegmentModelingCharts UnitCharts() {
    TSegmentModelingCharts charts;
    charts.FitView(model::struct_varSegment_LC{}, 400, 300);
    charts.Scale = 1;
    charts.CenterX = charts.CenterY = 0;
    return charts;
}

TEST(SegmentModelingShared, PhasePositionsAndRadius) {
    model::struct_varSegment_LC s = OneLine(100, -700, 45, 0, 0, 250.5, 10, 500, -20);
    const model::struct_varLC& line = s.Lines[0];
    EXPECT_EQ(PhasePosition(line, 0), (TWorldPoint{100, -700}));
    EXPECT_EQ(PhasePosition(line, 1), (TWorldPoint{350.5, -690}));
    EXPECT_EQ(PhasePosition(line, 2), (TWorldPoint{600, -720}));
    EXPECT_EQ(PhasePosition(line, 3), (TWorldPoint{100, -700}));  // the offset itself
    EXPECT_EQ(PhasePosition(line, -1), (TWorldPoint{100, -700}));

    struct Case {
        const char* name;
        int core_count;
        double outer, conductor;
        double radius;
    } cases[] = {
        {"single-core: the outer radius", 0, 45, 15, 45},
        {"single-core unshielded", 1, 30, 15, 30},
        {"three-core: the conductor", 2, 40, 9, 9},
        {"three-core unshielded", 3, 40, 7, 7},
        {"zero outer radius", 0, 0, 15, 1},
        {"negative conductor", 2, 40, -3, 1},
        {"not a number", 0, std::nan(""), 15, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::struct_varLC l = line;
        l.Cable.Cable.Core_Count = c.core_count;
        l.Cable.Cable.Cable_Full_Diametr = c.outer;
        l.Cable.Cable.Conductor_Radius = c.conductor;
        EXPECT_EQ(PhaseRadius(l), c.radius);
    }
    EXPECT_EQ(LineColor(0), CircuitColor(0));
    EXPECT_EQ(LineColor(13), CircuitColor(1));
}

TEST(SegmentModelingShared, FormatChartValue) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {{9e-8, "0"}, {-9e-8, "0"}, {94.33981, "94.34"}, {100, "100"}, {-2.5, "-2.5"}, {0.126, "0.13"}};
    for (const Case& c : cases) EXPECT_EQ(FormatChartValue(c.v), c.text) << c.v;
}

TEST(SegmentModelingCharts, WithNoLinesTheShorterDirectionSpansTenMillimetres) {
    // Plot 327 x 206 pixels; the extent 0 counts as 10 mm in both
    // directions, so the scale is min(327, 206) / 10 = 20.6 px/mm.
    TSegmentModelingCharts charts;
    charts.FitView(model::struct_varSegment_LC{}, 400, 300);
    EXPECT_EQ(charts.PlotRect, (Rect{58, 37, 385, 243}));
    EXPECT_DOUBLE_EQ(charts.Scale, 20.6);
    EXPECT_EQ(charts.CenterX, 0);
    EXPECT_EQ(charts.CenterY, 0);
    EXPECT_FALSE(charts.FitPending);
    EXPECT_EQ(charts.WorldToScreen(0, 5), (Point{221, 37}));
    EXPECT_EQ(charts.WorldToScreen(0, -5), (Point{221, 243}));
    // Tiny charts keep a plot at least one pixel wide and high.
    charts.FitView(model::struct_varSegment_LC{}, 20, 20);
    EXPECT_EQ(charts.PlotRect, (Rect{58, 37, 59, 38}));
}

TEST(SegmentModelingCharts, FitViewTakesInEveryPhaseAndSheath) {
    // The trench: x from -940 (sheath of line 3: -900 - 40) to 1295 (line
    // 2's phase C: 1250 + 45); y from -1545 (-1500 - 45) to 0 (the
    // origin). Plot 527 x 306: sx = 527 / (1.25 * 2235), sy = 306 / (1.25 *
    // 1545), the smaller one wins.
    TSegmentModelingCharts charts;
    charts.FitView(test::CableTrenchSegment(), 600, 400);
    EXPECT_NEAR(charts.CenterX, (-940 + 1295) / 2.0, 1e-9);
    EXPECT_NEAR(charts.CenterY, -1545 / 2.0, 1e-9);
    EXPECT_NEAR(charts.Scale, 306 / (1.25 * 1545), 1e-12);
    charts.Zoom = 2;
    charts.FitView(test::CableTrenchSegment(), 600, 400);
    EXPECT_NEAR(charts.Scale, 2 * 306 / (1.25 * 1545), 1e-12);
}

TEST(SegmentModelingCharts, WorldToScreenIsClamped) {
    TSegmentModelingCharts charts = UnitCharts();
    struct Case {
        double scale, x, y;
        Point pixel;
    } cases[] = {
        {1, 10, 10, {231, 130}},
        {1, -10.5, 0.5, {211, 140}},  // rounds to even: -10 and 0
        {1, 11.5, -1.5, {233, 142}},
        {1e12, 1, -1, {221 + 1000000, 140 + 1000000}},
        {1e12, -1, 1, {221 - 1000000, 140 - 1000000}},
        {1, 5e6, 0, {221 + 1000000, 140}},
    };
    for (const Case& c : cases) {
        charts.Scale = c.scale;
        EXPECT_EQ(charts.WorldToScreen(c.x, c.y), c.pixel) << c.x << ", " << c.y;
    }
}

TEST(SegmentModelingCharts, HitTest) {
    // Line 1: single-core, outer radius 30, phases at x -50, 0, 50 on the
    // centre row (pixels 171, 221, 271 at y 140); a phase is hit within
    // max(30, 5) + 3 = 33 pixels. Line 2: a three-core cable centred at
    // (0, 60) (pixel (221, 80)), conductors of radius 5 (hit within 8),
    // sheath of 40 (hit within 43).
    model::struct_varSegment_LC s = OneLine(0, 0, 30, -50, 0, 0, 0, 50, 0);
    s.Lines.push_back(test::CableLine(2, 0, 0, 60, 1, 2, 40, 5, 0, 15, -13, -7.5, 13, -7.5));
    TSegmentModelingCharts charts = UnitCharts();
    struct Case {
        const char* name;
        int x, y;
        std::optional<TPhaseHit> hit;
    } cases[] = {
        {"on phase C", 271, 140, TPhaseHit{0, 2}},
        {"nearer to B", 240, 150, TPhaseHit{0, 1}},
        {"halfway between B and C: the earlier", 246, 140, TPhaseHit{0, 1}},
        {"just inside the reach", 271 + 33, 140, TPhaseHit{0, 2}},
        {"just outside the reach", 271 + 34, 140, std::nullopt},
        {"conductor B of the cable", 208, 88, TPhaseHit{1, 1}},
        {"between the conductors: the whole cable", 221, 80, TPhaseHit{1, 0}},
        {"inside the sheath's reach", 221 + 43, 80, TPhaseHit{1, 0}},
        {"outside the plot", 57, 140, std::nullopt},
        {"on the plot's right edge", 385, 140, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(charts.HitTest(s, c.x, c.y), c.hit);
    }
    charts.Scale = 0;
    EXPECT_EQ(charts.HitTest(s, 271, 140), std::nullopt);
}

TEST(SegmentModelingCharts, DragOffsetSnapsToTenMillimetres) {
    // At 1 px/mm a drag of n pixels is n mm; with snapping the offset from
    // the start goes to the nearest multiple of 10, halves to even (15 and
    // 25 are exact ties). Phase A starts at x = 3, y = 0 and is the only one
    // moving.
    struct Case {
        int dx_px, dy_px;  // pointer moves right and up
        bool snap;
        double ax, ay;     // phase A afterwards, absolute
    } cases[] = {
        {14, 0, true, 13, 0},   {16, 0, true, 23, 0},   {15, 0, true, 23, 0},  {25, 0, true, 23, 0},
        {-15, 0, true, -17, 0}, {-25, 0, true, -17, 0}, {4, 14, true, 3, 10},  {14, 0, false, 17, 0},
        {0, 7, false, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx_px) + "," + std::to_string(c.dy_px) + (c.snap ? " snapped" : ""));
        model::struct_varSegment_LC s = OneLine(0, 0, 10, 3, 0, 100, 0, 200, 0);
        TSegmentModelingCharts charts = UnitCharts();
        charts.BeginDrag(s, {0, 0}, 224, 140, false);
        EXPECT_TRUE(charts.Dragging);
        EXPECT_FALSE(charts.MoveAll);
        EXPECT_EQ(charts.DragScale, 1);
        EXPECT_TRUE(charts.DragTo(s, 0, 0, 224 + c.dx_px, 140 - c.dy_px, c.snap));
        const model::struct_Line_Cable& lay = s.Lines[0].Cable.General;
        EXPECT_DOUBLE_EQ(lay.Ax, c.ax);
        EXPECT_DOUBLE_EQ(lay.Ay, c.ay);
        EXPECT_EQ(lay.Bx, 100);  // the other phases stay
        EXPECT_EQ(lay.Cx, 200);
        // The same offset again changes nothing.
        EXPECT_FALSE(charts.DragTo(s, 0, 0, 224 + c.dx_px, 140 - c.dy_px, c.snap));
    }
}

TEST(SegmentModelingCharts, WhatMovesInADrag) {
    // The row's offset is 100, so a phase's stored value is its absolute
    // position less 100.
    struct Case {
        const char* name;
        int core_count;
        bool shift;
        int phase;
        std::array<double, 3> xs;  // relative Ax, Bx, Cx after a 20 mm drag
    } cases[] = {
        {"plain drag: the hit phase", 0, false, 1, {0, 120, 200}},
        {"shift: all three phases", 0, true, 1, {20, 120, 220}},
        {"a three-core cable always whole", 2, false, 2, {20, 120, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::struct_varSegment_LC s = OneLine(100, 0, 10, 0, 0, 100, 0, 200, 0, c.core_count, 4);
        TSegmentModelingCharts charts = UnitCharts();
        charts.BeginDrag(s, {0, c.phase}, 300, 140, c.shift);
        EXPECT_EQ(charts.MoveAll, c.shift || c.core_count == 2);
        EXPECT_EQ(charts.DragOrigX, (std::array<double, 3>{100, 200, 300}));
        EXPECT_TRUE(charts.DragTo(s, 0, c.phase, 320, 140, false));
        const model::struct_Line_Cable& lay = s.Lines[0].Cable.General;
        EXPECT_EQ((std::array<double, 3>{lay.Ax, lay.Bx, lay.Cx}), c.xs);
        EXPECT_EQ(s.Lines[0].General.PoTXbegin, 100);
    }
}

TEST(SegmentModelingCharts, DragNeedsADragAndALine) {
    model::struct_varSegment_LC s = OneLine(0, 0, 10, 0, 0, 100, 0, 200, 0);
    TSegmentModelingCharts charts = UnitCharts();
    EXPECT_FALSE(charts.DragTo(s, 0, 0, 250, 140, false));  // no drag begun
    charts.BeginDrag(s, {0, 0}, 221, 140, false);
    EXPECT_FALSE(charts.DragTo(s, 1, 0, 250, 140, false));  // no such line
    EXPECT_FALSE(charts.DragTo(s, 0, 0, 221, 140, false));  // no offset yet
    // The scale fixed when the drag began counts, not the current one.
    charts.Scale = 2;
    EXPECT_TRUE(charts.DragTo(s, 0, 0, 251, 140, false));
    EXPECT_EQ(s.Lines[0].Cable.General.Ax, 30);
    charts.Dirty = false;
    EXPECT_TRUE(charts.EndDrag());
    EXPECT_TRUE(charts.Dirty);
    EXPECT_FALSE(charts.EndDrag());
    EXPECT_FALSE(charts.DragTo(s, 0, 0, 260, 140, false));
}

TEST(SegmentModelingCharts, ZoomStopsAtItsLimits) {
    TSegmentModelingCharts charts;
    for (int i = 0; i < 30; ++i) charts.ZoomClick(TZoomButton::Plus);
    EXPECT_EQ(charts.Zoom, 50);  // 1.2^30 is far beyond 50
    charts.ZoomClick(TZoomButton::Minus);
    EXPECT_DOUBLE_EQ(charts.Zoom, 50 / 1.2);
    for (int i = 0; i < 40; ++i) charts.ZoomClick(TZoomButton::Minus);
    EXPECT_EQ(charts.Zoom, 0.1);
    charts.ZoomClick(TZoomButton::Plus);
    EXPECT_DOUBLE_EQ(charts.Zoom, 0.12);
    charts.Dragging = true;
    charts.FitPending = false;
    charts.Dirty = false;
    charts.ZoomClick(TZoomButton::Fit);
    EXPECT_EQ(charts.Zoom, 1);
    EXPECT_FALSE(charts.Dragging);
    EXPECT_TRUE(charts.FitPending);
    EXPECT_TRUE(charts.Dirty);
}

// The dimension lines (accent, 1 pixel) of a recording.
std::vector<test::Segment> DimensionLines(const RecordingCanvas& canvas) {
    std::vector<test::Segment> out;
    for (const test::Segment& s : SegmentsOf(canvas, kChartAccent))
        if (std::abs(s.x2 - s.x1) > 8 || std::abs(s.y2 - s.y1) > 8) out.push_back(s);
    return out;
}

TEST(SegmentModelingCharts, CollinearPhasesStackTheirDimensions) {
    // Phases at x -100, 0, 100 on the centre row (pixels 121, 221, 321 at y
    // 140), outer radius 10: rp = 10, base = max(10, 8) + 12 = 22. In one
    // row the third phase lies on the pair's line (side 0), so the
    // normal stays (0, 1), downwards, and BC and AC add 20 and 40.
    model::struct_varSegment_LC s = OneLine(0, 0, 10, -100, 0, 0, 0, 100, 0);
    TSegmentModelingCharts charts = UnitCharts();
    RecordingCanvas canvas;
    canvas.font.Height = -12;
    std::vector<Rect> labels;
    EXPECT_TRUE(charts.DrawDimension(canvas, s.Lines[0], 0, 1, labels));
    EXPECT_TRUE(charts.DrawDimension(canvas, s.Lines[0], 1, 2, labels));
    EXPECT_TRUE(charts.DrawDimension(canvas, s.Lines[0], 0, 2, labels));
    EXPECT_EQ(DimensionLines(canvas), (std::vector<test::Segment>{{121, 162, 221, 162, kChartAccent, 1},
                                                                  {221, 182, 321, 182, kChartAccent, 1},
                                                                  {121, 202, 321, 202, kChartAccent, 1}}));
    // Extension lines from rp + 3 beside the phase; ticks 4 pixels each
    // side of the ends.
    EXPECT_TRUE(HasSegment(canvas, {121, 153, 121, 162, kChartGrid, 1}));
    EXPECT_TRUE(HasSegment(canvas, {121, 158, 121, 166, kChartAccent, 1}));
    // Labels 12 pixels further out, in white boxes: "AB = 100" is 48 x 12.
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0], (Rect{171 - 24 - 3, 174 - 6 - 1, 171 + 24 + 4, 174 + 6 + 2}));
    EXPECT_EQ(TextCall(canvas, "AB = 100").Args, (std::vector<int>{171 - 24, 174 - 6}));
    EXPECT_EQ(TextCall(canvas, "AC = 200").Args, (std::vector<int>{221 - 24, 214 - 6}));
}

TEST(SegmentModelingCharts, DimensionGoesAwayFromTheThirdPhase) {
    // A (-50, 0), B (50, 0), C (0, 80): pixels (171, 140), (271, 140),
    // (221, 60). AC's normal (0.848, 0.530) points towards B, so it turns
    // to (-0.848, -0.530): the ends move by (-18.66, -11.66) to (152, 128)
    // and (202, 48).
    model::struct_varSegment_LC s = OneLine(0, 0, 10, -50, 0, 50, 0, 0, 80);
    TSegmentModelingCharts charts = UnitCharts();
    RecordingCanvas canvas;
    canvas.font.Height = -12;
    std::vector<Rect> labels;
    EXPECT_TRUE(charts.DrawDimension(canvas, s.Lines[0], 0, 2, labels));
    EXPECT_EQ(DimensionLines(canvas), (std::vector<test::Segment>{{152, 128, 202, 48, kChartAccent, 1}}));
    // |AC| = sqrt(50² + 80²) = 94.34; the label centre is the middle (177,
    // 88) moved 12 further out: (167, 82).
    EXPECT_EQ(TextCall(canvas, "AC = 94.34").Args, (std::vector<int>{167 - 30, 82 - 6}));
    // AB stays below, away from C above it.
    canvas.ClearCalls();
    EXPECT_TRUE(charts.DrawDimension(canvas, s.Lines[0], 0, 1, labels));
    EXPECT_EQ(DimensionLines(canvas), (std::vector<test::Segment>{{171, 162, 271, 162, kChartAccent, 1}}));
}

TEST(SegmentModelingCharts, DimensionTriesFurtherOutThenTheOtherSide) {
    model::struct_varSegment_LC s = OneLine(0, 0, 10, -100, 0, 0, 0, 100, 0);
    struct Case {
        const char* name;
        double center_y;            // moves the row up or down on the screen
        std::vector<Rect> earlier;  // labels already placed
        int line_y;                 // where AB's dimension line lands; 0: left out
    } cases[] = {
        {"first try", 0, {}, 162},
        // The first try's label box is taken; the second one (off 34)
        // still touches it; the third (off 46) is free.
        {"third try", 0, {{144, 167, 199, 182}}, 186},
        // Row at y 235: below there is no room (the plot ends at 243), so
        // the fourth try turns upwards, 22 above.
        {"other side", 95, {}, 213},
        {"nowhere", 0, {{58, 37, 385, 243}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSegmentModelingCharts charts = UnitCharts();
        charts.CenterY = c.center_y;
        RecordingCanvas canvas;
        canvas.font.Height = -12;
        std::vector<Rect> labels = c.earlier;
        const bool drawn = charts.DrawDimension(canvas, s.Lines[0], 0, 1, labels);
        EXPECT_EQ(drawn, c.line_y != 0);
        if (c.line_y) {
            EXPECT_EQ(DimensionLines(canvas), (std::vector<test::Segment>{{121, c.line_y, 221, c.line_y, kChartAccent, 1}}));
            EXPECT_EQ(labels.size(), c.earlier.size() + 1);
        } else {
            EXPECT_TRUE(canvas.Calls().empty());
        }
    }
    // Phases closer than 2 pixels get no dimension.
    TSegmentModelingCharts charts = UnitCharts();
    charts.Scale = 0.01;
    RecordingCanvas canvas;
    std::vector<Rect> labels;
    EXPECT_FALSE(charts.DrawDimension(canvas, s.Lines[0], 0, 1, labels));
}

TEST(SegmentModelingCharts, LinesRingsAndLetters) {
    // Outer radius 10 at 1 px/mm: r = 10, so the letters stand inside,
    // centred 7 above the centre. Phase B selected: a ring of r + 3 first.
    model::struct_varSegment_LC s = OneLine(0, 0, 10, -100, 0, 0, 0, 100, 0);
    TSegmentModelingCharts charts = UnitCharts();
    TChartInputs in{&s, 0, 1, true, false, false};
    RecordingCanvas canvas;
    canvas.font.Height = -12;
    charts.DrawCrossSectionLines(canvas, 400, 300, in);
    std::vector<std::vector<int>> boxes;
    for (const CanvasCall& e : canvas.CallsOf("Ellipse")) boxes.push_back(e.Args);
    EXPECT_EQ(boxes, (std::vector<std::vector<int>>{
                         {111, 130, 132, 151}, {208, 127, 235, 154}, {211, 130, 232, 151}, {311, 130, 332, 151}}));
    const std::vector<CanvasCall> circles = canvas.CallsOf("Ellipse");
    EXPECT_EQ(circles[1].brush.Color, clWhite);
    EXPECT_EQ(circles[1].pen.Color, kChartAccent);
    EXPECT_EQ(circles[1].pen.Width, 2);
    EXPECT_EQ(circles[2].brush.Color, kPhaseColors[1]);
    EXPECT_EQ(circles[2].pen.Color, LineColor(0));
    EXPECT_EQ(TextCall(canvas, "B").Args, (std::vector<int>{221 - 3, 140 - 7}));
    EXPECT_EQ(TextCall(canvas, "B").font.Color, clBlack);
    // The name centred max(2r + 14, 18) = 34 above the centre.
    EXPECT_EQ(TextCall(canvas, "Line 1").Args, (std::vector<int>{221 - 18, 140 - 34}));
    // Projection lines of the selected phases (dotted: the first dot).
    EXPECT_TRUE(HasSegment(canvas, {58, 140, 60, 140, kChartAccent, 1}));
    // The distance summary under the plot.
    EXPECT_EQ(TextCall(canvas, "AB = 100   BC = 100   AC = 200 mm").Args,
              (std::vector<int>{200 - 33 * 3, 300 - 15}));

    // While a shift-drag moves all three, all three get a ring; a small
    // radius puts the letters beside the circles in the line's colour.
    charts.Dragging = true;
    charts.MoveAll = true;
    charts.Scale = 0.2;  // r = max(round(2), 2) = 2
    canvas.ClearCalls();
    charts.DrawCrossSectionLines(canvas, 400, 300, in);
    EXPECT_EQ(canvas.CallsOf("Ellipse").size(), 6u);
    const CanvasCall a = TextCall(canvas, "A");
    EXPECT_EQ(a.Args, (std::vector<int>{201 + 2 + 2, 140 - 11}));
    EXPECT_EQ(a.font.Color, LineColor(0));
}

TEST(SegmentModelingCharts, ThreeCoreSheathBeforeItsConductors) {
    model::struct_varSegment_LC s = OneLine(0, 0, 40, 0, 15, -13, -7.5, 13, -7.5, 2, 5);
    TSegmentModelingCharts charts = UnitCharts();
    TChartInputs in{&s, -1, 0, true, false, true};
    RecordingCanvas canvas;
    canvas.font.Height = -12;
    charts.DrawCrossSectionLines(canvas, 400, 300, in);
    const std::vector<CanvasCall> circles = canvas.CallsOf("Ellipse");
    ASSERT_EQ(circles.size(), 4u);
    // Centre (0, 0): radius 40 around (221, 140).
    EXPECT_EQ(circles[0].Args, (std::vector<int>{181, 100, 262, 181}));
    EXPECT_EQ(circles[0].brush.Color, kChartSheath);
    // No selection: no summary, no dimensions.
    for (const std::string& t : test::TextsOf(canvas)) EXPECT_EQ(t.find(" = "), std::string::npos) << t;
}

TEST(SegmentModelingCharts, OverviewStaircase) {
    // 457 x 578: plot 57..437 by 44..540. Offsets 0..400 padded by 48:
    // OverviewY(v) = 44 + v + 48. Length 2 km: OverviewX(d) = 57 + 190 d.
    // Step 4 gives four parts at 0, 100, 200, 300, never at 400.
    model::struct_varSegment_LC s;
    s.idCurrent = 0;
    s.General.length = 2;
    s.Lines.push_back(test::CableLine(1, 0, 400, 0, 4, 0, 20, 5, 0, 0, 50, 0, 100, 0));
    for (int selected : {-1, 0}) {
        SCOPED_TRACE(selected);
        TSegmentModelingCharts charts;
        TChartInputs in{&s, selected, 0, true, false, true};
        RecordingCanvas canvas;
        charts.DrawOverview(canvas, 457, 578, in);
        const int w = selected == 0 ? 3 : 2;
        EXPECT_EQ(SegmentsOf(canvas, LineColor(0)),
                  (std::vector<test::Segment>{{57, 92, 152, 92, LineColor(0), w},
                                              {152, 192, 247, 192, LineColor(0), w},
                                              {247, 292, 342, 292, LineColor(0), w},
                                              {342, 392, 437, 392, LineColor(0), w}}));
        // The name above the start; the end value 3 before the right edge.
        EXPECT_EQ(TextCall(canvas, "Line 1").Args, (std::vector<int>{62, 76}));
        EXPECT_TRUE(HasTextAt(canvas, "400", 437 - 3 - 18, 492 - 15));
    }
}

TEST(SegmentModelingCharts, OverviewStepCounts) {
    struct Case {
        const char* name;
        double begin, end;
        int step;
        std::size_t parts;
    } cases[] = {
        {"no step", 0, 400, 0, 1},
        {"equal offsets", 100, 100, 8, 1},
        {"capped", 0, 400, 5000, 2000},
        {"at the cap", 0, 400, 2000, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::struct_varSegment_LC s;
        s.idCurrent = 0;
        s.General.length = 1;
        s.Lines.push_back(test::CableLine(1, c.begin, c.end, 0, c.step, 0, 20, 5, 0, 0, 50, 0, 100, 0));
        TSegmentModelingCharts charts;
        TChartInputs in{&s, -1, 0, false, false, true};
        RecordingCanvas canvas;
        charts.DrawOverview(canvas, 457, 578, in);
        EXPECT_EQ(SegmentsOf(canvas, LineColor(0)).size(), c.parts);
    }
}

TEST(SegmentModelingCharts, OverviewOfNoLinesSpansMinusTenToTen) {
    // Plot 44..262: the range -10..10 (pad 10), grid step
    // NiceGridStep(20, 218 div 27 = 8) = 5; -5 maps to 44 + round(54.5),
    // to even: 98.
    model::struct_varSegment_LC s;
    s.idCurrent = 0;
    TSegmentModelingCharts charts;
    TChartInputs in{&s, -1, 0, true, false, true};
    RecordingCanvas canvas;
    charts.DrawOverview(canvas, 400, 300, in);
    struct Want {
        const char* text;
        int x, y;
    } want[] = {{"-10", 57 - 18 - 4, 44 - 7}, {"-5", 57 - 12 - 4, 98 - 7}, {"0", 57 - 6 - 4, 153 - 7},
                {"10", 57 - 12 - 4, 262 - 7}};
    for (const Want& w : want) EXPECT_TRUE(HasTextAt(canvas, w.text, w.x, w.y)) << w.text;
}

TEST(SegmentModelingCharts, SmallChartsArePlainWhite) {
    struct Case {
        int w, h;
        bool overview;
        bool plain;
    } cases[] = {
        {139, 300, false, true}, {300, 129, false, true}, {140, 130, false, false},
        {119, 300, true, true},  {300, 99, true, true},   {120, 100, true, false},
    };
    const model::struct_varSegment_LC s = test::CableTrenchSegment();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.overview ? " overview" : ""));
        TSegmentModelingCharts charts;
        TChartInputs in{&s, 0, 0, true, false, true};
        RecordingCanvas target;
        if (c.overview)
            charts.PaintOverview(target, c.w, c.h, in);
        else
            charts.PaintCrossSection(target, c.w, c.h, in);
        ASSERT_EQ(target.Calls().size(), 1u);
        if (c.plain) {
            EXPECT_EQ(target.Calls()[0].Op, "FillRect");
            EXPECT_EQ(target.Calls()[0].Args, (std::vector<int>{0, 0, c.w, c.h}));
            EXPECT_EQ(target.Calls()[0].brush.Color, clWhite);
        } else {
            EXPECT_EQ(target.Calls()[0].Op, "Draw");  // the buffer copied in one go
        }
    }
}

TEST(SegmentModelingCharts, CachedLayers) {
    model::struct_varSegment_LC s = test::CableTrenchSegment();
    TSegmentModelingCharts charts;
    TChartInputs in{&s, 0, 0, true, false, true};
    RecordingCanvas target;
    auto paint = [&] {
        target.ClearCalls();
        charts.PaintCrossSection(target, 600, 400, in);
        EXPECT_EQ(target.Calls().size(), 1u);
    };
    paint();
    EXPECT_EQ(charts.BackgroundDraws(), 1);
    EXPECT_EQ(charts.FrameDraws(), 1);
    EXPECT_FALSE(charts.Dirty);

    paint();  // uncovered: the last frame is copied
    EXPECT_EQ(charts.FrameDraws(), 1);

    charts.RefreshCrossSection();  // a drag step: frame only
    paint();
    EXPECT_EQ(charts.BackgroundDraws(), 1);
    EXPECT_EQ(charts.FrameDraws(), 2);

    in.Grid = false;  // the grid check box
    charts.RefreshCrossSection();
    paint();
    EXPECT_EQ(charts.BackgroundDraws(), 2);

    s.General.name = "Trench 2";  // the subtitle
    charts.RefreshCrossSection();
    paint();
    EXPECT_EQ(charts.BackgroundDraws(), 3);

    charts.ZoomClick(TZoomButton::Plus);  // another scale
    paint();
    EXPECT_EQ(charts.BackgroundDraws(), 4);

    charts.RefreshCrossSection();
    charts.PaintCrossSection(target, 610, 400, in);  // resized: refitted
    EXPECT_EQ(charts.PlotRect.Right, 595);
    EXPECT_EQ(charts.BackgroundDraws(), 5);

    // Another interface language redraws the background too.
    test::TempDir dir;
    app::SetInterfaceLanguage(dir.path(), "Russian.ini");
    charts.RefreshCrossSection();
    charts.PaintCrossSection(target, 610, 400, in);
    EXPECT_EQ(charts.BackgroundDraws(), 6);
    app::SetInterfaceLanguage(dir.path(), "English.ini");
    charts.RefreshCrossSection();
    charts.PaintCrossSection(target, 610, 400, in);
    EXPECT_EQ(charts.BackgroundDraws(), 7);
}

TEST(SegmentModelingCharts, NoRefitDuringADrag) {
    model::struct_varSegment_LC s = test::CableTrenchSegment();
    TSegmentModelingCharts charts;
    TChartInputs in{&s, 0, 0, true, false, true};
    RecordingCanvas target;
    charts.PaintCrossSection(target, 600, 400, in);
    const double scale = charts.Scale;
    charts.BeginDrag(s, {0, 0}, 300, 300, false);
    charts.FitPending = true;
    // 400 pixels right: about 2.5 m, beyond the trench's extent.
    EXPECT_TRUE(charts.DragTo(s, 0, 0, 700, 300, false));
    charts.RefreshCrossSection();
    charts.PaintCrossSection(target, 600, 400, in);
    EXPECT_EQ(charts.Scale, scale);
    EXPECT_TRUE(charts.FitPending);
    charts.EndDrag();
    charts.PaintCrossSection(target, 600, 400, in);
    EXPECT_FALSE(charts.FitPending);
    EXPECT_NE(charts.Scale, scale);  // the moved phase widened the extent
}

TEST(SegmentModelingCharts, DragInfoText) {
    model::struct_varSegment_LC s = OneLine(100, -700, 45, 0, 0, 250.5, 10, 500, -20);
    TChartInputs in{&s, 0, 1, true, false, true};
    EXPECT_EQ(TSegmentModelingCharts::DragInfoText(in, "hint"), "Line 1 · B   X = 350.50   Y = -690.00 mm");
    in.SelectedPhase = 2;
    EXPECT_EQ(TSegmentModelingCharts::DragInfoText(in, "hint"), "Line 1 · C   X = 600.00   Y = -720.00 mm");
    in.SelectedRow = -1;
    EXPECT_EQ(TSegmentModelingCharts::DragInfoText(in, "hint"), "hint");
    in.SelectedRow = 1;
    EXPECT_EQ(TSegmentModelingCharts::DragInfoText(in, "hint"), "hint");
}

TEST(SegmentModelingPictures, ArtefactsOfTheTrench) {
    model::struct_varSegment_LC s = test::CableTrenchSegment();
    TSegmentModelingCharts charts;
    TChartInputs in{&s, 1, 1, true, false, true};
    Bitmap cross(700, 480), overview(520, 300);
    charts.PaintCrossSection(cross.canvas(), 700, 480, in);
    charts.PaintOverview(overview.canvas(), 520, 300, in);
    test::SaveArtefact(cross, "segment_modeling_chart1");
    test::SaveArtefact(overview, "segment_modeling_chart2");
    EXPECT_EQ(cross.Pixel(1, 1), clWhite);
    EXPECT_EQ(overview.Pixel(1, 1), clWhite);

    // Line 2 alone, moved near the origin, with its three dimensions
    // around the trefoil.
    model::struct_varSegment_LC trefoil = s;
    trefoil.Lines.erase(trefoil.Lines.begin());
    trefoil.Lines.pop_back();
    trefoil.Lines[0].General.PoTXbegin = 150;
    trefoil.Lines[0].General.PoTYbegin = -150;
    TSegmentModelingCharts zoomed;
    TChartInputs zin{&trefoil, 0, 0, true, false, true};
    Bitmap close(520, 420);
    zoomed.PaintCrossSection(close.canvas(), 520, 420, zin);
    test::SaveArtefact(close, "segment_modeling_chart1_trefoil");
}

}  // namespace
}  // namespace korv::drawing
