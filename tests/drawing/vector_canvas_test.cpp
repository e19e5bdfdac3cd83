// The vector layer on the recording canvas: the integer coordinates, widths,
// heights and styles it hands over, worked out by hand from the mapping
// round(scale * x + offset), ties to even.

#include <gtest/gtest.h>

#include <cmath>

#include "drawing/recording_canvas.h"
#include "drawing/vector_canvas.h"
#include "drawing_test_util.h"

namespace korv::drawing {
namespace {

using test::Segment;
using test::SegmentsOf;

TEST(VectorLayer, PenWidthsUnderScalesAndMirroring) {
    struct Case {
        float sx, sy, width;
        int want;
    } cases[] = {
        {1, 1, 0.5f, 1},     // round(0.5) = 0, at least 1
        {2, 2, 1.9f, 4},     // round(3.8)
        {3, 1, 2, 2},        // the smaller scale counts
        {-2, 2, 1.9f, 4},    // a mirrored axis gives the same width
        {2, -2, 1.9f, 4},
        {2, 2, 1.25f, 2},    // round(2.5) = 2, to even
        {1, 1, 1.5f, 2},
        {1, 1, 3, 3},
        {0.5f, 0.5f, 1.05f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << " " << c.sy << " " << c.width);
        RecordingCanvas canvas;
        TGPGraphics g(canvas);
        g.ScaleTransform(c.sx, c.sy);
        TGPPen pen(0xFF000000, c.width);
        g.DrawLine(pen, 0, 0, 10, 0);
        ASSERT_EQ(canvas.CallsOf("LineTo").size(), 1u);
        EXPECT_EQ(canvas.CallsOf("LineTo")[0].pen.Width, c.want);
        EXPECT_EQ(canvas.CallsOf("LineTo")[0].brush.Style, BrushStyle::Clear);
    }
}

TEST(VectorLayer, FontHeightsUnderScalesAndMirroring) {
    struct Case {
        float sy, size;
        int want;  // pixels of character height; the canvas gets -want
    } cases[] = {
        {1, 5, 7},      // below 7 is 7
        {2, 5, 10},
        {-2, 5, 10},    // mirrored
        {1, 7.5f, 8},   // round(7.5) = 8, to even
        {1, 8.5f, 8},   // round(8.5) = 8, to even
        {1, 13, 13},
        {0.5f, 13, 7},  // round(6.5) = 6, then 7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sy << " " << c.size);
        RecordingCanvas canvas;
        TGPGraphics g(canvas);
        g.ScaleTransform(1, c.sy);
        TGPFont font("Tahoma", c.size, 1);
        TGPSolidBrush brush(0xFF123456);
        g.DrawString("Ab", -1, font, MakeRect(0, 0, 50, 10), nullptr, brush);
        const CanvasCall t = canvas.CallsOf("TextOut").at(0);
        EXPECT_EQ(t.font.Height, -c.want);
        EXPECT_EQ(t.font.Name, "Tahoma");
        EXPECT_TRUE(t.font.Bold);
        EXPECT_EQ(t.font.Color, 0x563412u);
        EXPECT_EQ(t.brush.Style, BrushStyle::Clear);  // transparent text background
    }
    // Style values other than 1 are regular, italic included.
    RecordingCanvas canvas;
    TGPGraphics g(canvas);
    g.DrawString("x", -1, TGPFont("Segoe UI", 10, 2), MakeRect(0, 0, 10, 10), nullptr, TGPSolidBrush(0xFF000000));
    EXPECT_FALSE(canvas.CallsOf("TextOut").at(0).font.Bold);
    EXPECT_FALSE(canvas.CallsOf("TextOut").at(0).font.Italic);
}

TEST(VectorLayer, MappingRoundsTiesToEvenAndMirrors) {
    RecordingCanvas canvas;
    TGPGraphics g(canvas);
    g.TranslateTransform(0.5f, 1.5f);  // scale still 1: device pixels
    TGPPen pen(0xFF000000, 1);
    g.DrawLine(pen, 0, 0, 1, 1);  // (0.5, 1.5) -> (0, 2); (1.5, 2.5) -> (2, 2)
    g.DrawLine(pen, 2, 1, 3, 2);  // (2.5, 2.5) -> (2, 2); (3.5, 3.5) -> (4, 4)
    EXPECT_EQ(SegmentsOf(canvas), (std::vector<Segment>{{0, 2, 2, 2, 0, 1}, {2, 2, 4, 4, 0, 1}}));

    RecordingCanvas mirrored;
    TGPGraphics m(mirrored);
    m.TranslateTransform(100, 20);
    m.ScaleTransform(-2, 1);  // x mirrored about 100; the pen width follows |scale y| = 1
    m.DrawLine(pen, 10, 5, 20.25f, 5);  // 100 - 20 = 80; 100 - 40.5 = 59.5 -> 60
    EXPECT_EQ(SegmentsOf(mirrored), (std::vector<Segment>{{80, 25, 60, 25, 0, 1}}));
    // The translation after a scale is in world units.
    m.TranslateTransform(5, 0);  // offset 100 + 5 * -2 = 90
    m.DrawLine(pen, 0, 0, 1, 0);
    EXPECT_EQ(SegmentsOf(mirrored).back(), (Segment{90, 20, 88, 20, 0, 1}));
}

TEST(VectorLayer, RectangleCornersAreSummedInSinglePrecision) {
    RecordingCanvas canvas;
    TGPGraphics g(canvas);
    g.ScaleTransform(2, 2);
    TGPPen pen(0xFF000000, 1);
    g.DrawRectangle(pen, 1.25f, 1.75f, 2.5f, 3);  // (2.5, 3.5) -> (2, 4); (7.5, 9.5) -> (8, 10)
    g.DrawEllipse(pen, 0, 0, 0.75f, 0.25f);       // (0, 0) -> (0, 0); (1.5, 0.5) -> (2, 0)
    EXPECT_EQ(canvas.Lines(), (std::vector<std::string>{"Rectangle 2 4 8 10", "Ellipse 0 0 2 0"}));
    EXPECT_EQ(canvas.Calls()[0].brush.Style, BrushStyle::Clear);  // outlines only
}

TEST(VectorLayer, ArcSegmentCounts) {
    struct Case {
        float start, sweep;
        int segments;
        Point first, last;
    } cases[] = {
        // Box (0, 0, 200, 200): centre (100, 100), radius 100.
        {0, 0, 1, {200, 100}, {200, 100}},    // one segment between two equal points
        {0, 90, 30, {200, 100}, {100, 200}},  // clockwise on the screen
        {0, 10, 4, {200, 100}, {198, 117}},   // ceil(3.33); cos 10° = 0.985, sin 10° = 0.174
        {0, -90, 30, {200, 100}, {100, 0}},   // counter-clockwise
        {180, 1, 1, {0, 100}, {0, 98}},       // at least one segment; sin 181° = -0.0175
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.sweep);
        RecordingCanvas canvas;
        TGPGraphics g(canvas);
        g.DrawArc(TGPPen(0xFF000000, 1), MakeRect(0, 0, 200, 200), c.start, c.sweep);
        ASSERT_EQ(canvas.CallsOf("MoveTo").size(), 1u);
        const auto lines = canvas.CallsOf("LineTo");
        ASSERT_EQ(static_cast<int>(lines.size()), c.segments);
        EXPECT_EQ(canvas.CallsOf("MoveTo")[0].Args, (std::vector<int>{c.first.X, c.first.Y}));
        EXPECT_EQ(lines.back().Args, (std::vector<int>{c.last.X, c.last.Y}));
    }
    // The second point of the counter-clockwise arc is above the first:
    // angle -3°, y = 100 - 100 sin 3° = 94.77.
    RecordingCanvas canvas;
    TGPGraphics g(canvas);
    g.DrawArc(TGPPen(0xFF000000, 1), MakeRect(0, 0, 200, 200), 0, -90);
    EXPECT_EQ(canvas.CallsOf("LineTo")[0].Args, (std::vector<int>{200, 95}));
}

TEST(VectorLayer, BezierIsThirtyTwoSegments) {
    // Evenly spaced control points on a line give x = 96 t, so the 32 points
    // are exactly 3 apart.
    RecordingCanvas canvas;
    TGPGraphics g(canvas);
    g.DrawBezier(TGPPen(0xFF000000, 1), 0, 7, 32, 7, 64, 7, 96, 7);
    const auto lines = canvas.CallsOf("LineTo");
    ASSERT_EQ(lines.size(), 32u);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(lines[i].Args, (std::vector<int>{3 * (i + 1), 7})) << i;
    // An arch P1 (0, 0), P2 (0, 80), P3 (80, 80), P4 (80, 0): at t = 1/2 the
    // weights are 1/8, 3/8, 3/8, 1/8, so B = (40, 60), the 16th point.
    RecordingCanvas arch;
    TGPGraphics a(arch);
    a.DrawBezier(TGPPen(0xFF000000, 1), 0, 0, 0, 80, 80, 80, 80, 0);
    EXPECT_EQ(arch.CallsOf("LineTo")[15].Args, (std::vector<int>{40, 60}));
}

TEST(VectorLayer, BezierChainsOfSixAndSevenPoints) {
    const TGPPointF pts[] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}};
    struct Case {
        int count;
        int curves;
    } cases[] = {{7, 2}, {6, 1}, {4, 1}, {3, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        RecordingCanvas canvas;
        TGPGraphics g(canvas);
        g.DrawBeziers(TGPPen(0xFF000000, 1), pts, c.count);
        const auto moves = canvas.CallsOf("MoveTo");
        ASSERT_EQ(static_cast<int>(moves.size()), c.curves);
        EXPECT_EQ(static_cast<int>(canvas.CallsOf("LineTo").size()), 32 * c.curves);
        if (c.curves >= 1) {
            EXPECT_EQ(canvas.CallsOf("LineTo")[31].Args, (std::vector<int>{30, 0}));
        }
        // The second curve starts at point 3; points 4 and 5 of a chain of 6
        // are ignored.
        if (c.curves == 2) {
            EXPECT_EQ(moves[1].Args, (std::vector<int>{30, 0}));
            EXPECT_EQ(canvas.CallsOf("LineTo").back().Args, (std::vector<int>{60, 0}));
        }
    }
}

TEST(VectorLayer, PolylinesAndTooFewPoints) {
    const TGPPointF pts[] = {{1, 1}, {5, 1}, {5, 9}};
    RecordingCanvas canvas;
    TGPGraphics g(canvas);
    TGPPen pen(0xFF000000, 1);
    g.DrawLines(pen, pts, 0);
    EXPECT_TRUE(canvas.Calls().empty());
    g.DrawLines(pen, pts, 1);
    EXPECT_EQ(canvas.Lines(), (std::vector<std::string>{"MoveTo 1 1"}));
    canvas.ClearCalls();
    g.DrawLines(pen, pts, 3);
    EXPECT_EQ(canvas.Lines(), (std::vector<std::string>{"MoveTo 1 1", "LineTo 5 1", "LineTo 5 9"}));

    const Point four[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    RecordingCanvas plain;
    CanvasPolyBezier(plain, std::span(four, 3));
    EXPECT_TRUE(plain.Calls().empty());
    CanvasPolyBezier(plain, four);
    CanvasEllipse(plain, 1, 2, 3, 4);
    EXPECT_EQ(plain.Lines(), (std::vector<std::string>{"PolyBezier 0 0 1 1 2 2 3 3", "Ellipse 1 2 3 4"}));
}

TEST(VectorLayer, DashStylesAndFills) {
    RecordingCanvas canvas;
    TGPGraphics g(canvas);
    TGPPen pen(0xFF000000, 1);
    struct Case {
        int style;
        PenStyle want;
    } cases[] = {{1, PenStyle::Dash}, {2, PenStyle::Dot}, {0, PenStyle::Solid}, {3, PenStyle::Solid}, {-1, PenStyle::Solid}};
    for (const Case& c : cases) {
        pen.SetDashStyle(c.style);
        g.DrawLine(pen, 0, 0, 1, 0);
        EXPECT_EQ(canvas.CallsOf("LineTo").back().pen.Style, c.want) << c.style;
    }
    canvas.ClearCalls();
    g.FillEllipse(TGPSolidBrush(0xFF00FF00), 1, 2, 3, 4);
    g.FillRectangle(TGPSolidBrush(0xFF0000FF), 1, 2, 3, 4);
    ASSERT_EQ(canvas.Lines(), (std::vector<std::string>{"Ellipse 1 2 4 6", "FillRect 1 2 4 6"}));
    EXPECT_EQ(canvas.Calls()[0].pen.Style, PenStyle::Clear);  // no outline
    EXPECT_EQ(canvas.Calls()[0].brush.Style, BrushStyle::Solid);
    EXPECT_EQ(canvas.Calls()[0].brush.Color, 0x00FF00u);
    EXPECT_EQ(canvas.pen.Style, PenStyle::Solid);  // the pen comes back afterwards
    EXPECT_EQ(canvas.Calls()[1].brush.Color, 0xFF0000u);
}

TEST(VectorLayer, TranslucentColoursDrawOpaque) {
    RecordingCanvas canvas;
    TGPGraphics g(canvas);
    g.DrawLine(TGPPen(0x80FF0000, 1), 0, 0, 5, 0);
    g.FillRectangle(TGPSolidBrush(0x200000FF), 0, 0, 5, 5);
    EXPECT_EQ(canvas.Calls()[1].pen.Color, 0x0000FFu);  // red, the alpha dropped
    EXPECT_EQ(canvas.Calls()[2].brush.Color, 0xFF0000u);  // blue
}

TEST(VectorLayer, TextAlignmentInItsRectangle) {
    // Fixed metrics: a 10-pixel font has characters 5 pixels wide, so
    // "ABCDEFGHIJ" is 50 pixels.
    struct Case {
        TStringAlignment align;
        float x, width;
        int want_x;
    } cases[] = {
        {StringAlignmentNear, 20, 30, 20},
        {StringAlignmentCenter, 20, 30, 10},   // 20 + (50 - 20 - 50) div 2: 10 out on each side
        {StringAlignmentCenter, 20, 29, 10},   // (49 - 20 - 50) div 2 = -10, truncated toward zero
        {StringAlignmentCenter, 20, 100, 45},  // 20 + (120 - 20 - 50) div 2
        {StringAlignmentFar, 20, 30, 0},       // ends exactly at the mapped right edge, 50
        {StringAlignmentFar, 20, 29, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.align) << " " << c.width);
        RecordingCanvas canvas;
        TGPGraphics g(canvas);
        TGPStringFormat format;
        format.SetAlignment(c.align);
        format.SetLineAlignment(1);  // ignored: the text stays at the top
        g.DrawString("ABCDEFGHIJ", 3, TGPFont("Segoe UI", 10, 0), MakeRect(c.x, 7, c.width, 40), &format,
                     TGPSolidBrush(0xFF000000));
        const auto texts = canvas.CallsOf("TextOut");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Args, (std::vector<int>{c.want_x, 7}));
        EXPECT_EQ(texts[0].Text, "ABCDEFGHIJ");  // whole, whatever the length says
    }
}

TEST(VectorLayer, MeasureStringInWorldUnits) {
    RecordingCanvas canvas;
    TGPGraphics g(canvas);
    g.ScaleTransform(2, -4);
    TGPRectF box;
    // Font 5 at |scale y| 4: 20 pixels, characters 10 wide: 3 of them 30 px.
    g.MeasureString("abc", -1, TGPFont("Segoe UI", 5, 0), MakePoint(1.5f, 2.5f), box);
    EXPECT_FLOAT_EQ(box.X, 1.5f);
    EXPECT_FLOAT_EQ(box.Y, 2.5f);
    EXPECT_FLOAT_EQ(box.Width, 15);  // 30 / 2
    EXPECT_FLOAT_EQ(box.Height, 5);  // 20 / 4
}

TEST(VectorLayer, NestedClipsAndTheirEnd) {
    RecordingCanvas canvas;
    {
        TGPGraphics g(canvas);
        g.TranslateTransform(10, 0);
        g.IntersectClip(MakeRect(0, 0, 100, 50));
        g.IntersectClip(MakeRect(40, 20, 100, 100));
        EXPECT_EQ(g.SavedState, 1);
        EXPECT_TRUE(canvas.Clipped());
        EXPECT_EQ(canvas.ClipRect(), (Rect{50, 20, 110, 50}));  // the intersection of both
        g.SetSmoothingMode(0);
    }
    EXPECT_FALSE(canvas.Clipped());  // unclipped again once the graphics object is gone
    EXPECT_TRUE(canvas.Antialias());  // smoothing stays on
    EXPECT_EQ(canvas.Lines(), (std::vector<std::string>{"SaveState 1", "IntersectClip 10 0 110 50",
                                                        "IntersectClip 50 20 150 120", "SetAntialias 1",
                                                        "RestoreState 1"}));
    // Without a clip nothing is saved or restored.
    RecordingCanvas plain;
    { TGPGraphics g(plain); }
    EXPECT_TRUE(plain.Calls().empty());
}

}  // namespace
}  // namespace korv::drawing
