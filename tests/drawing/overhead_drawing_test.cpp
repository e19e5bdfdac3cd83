// The tower and span views: their geometry worked out by hand from the
// layout rules, checked on the recording canvas (fixed metrics: a character
// of the 11-pixel plot font is 6 pixels wide), and their pictures kept as
// artefacts.

#include <gtest/gtest.h>

#include <cmath>

#include "app/languages.h"
#include "drawing/bitmap.h"
#include "drawing/overhead_drawing.h"
#include "drawing/recording_canvas.h"
#include "drawing_fixtures.h"
#include "drawing_test_util.h"

namespace korv::drawing {
namespace {

using test::HasSegment;
using test::Segment;
using test::SegmentsOf;
using test::TextCall;
using test::TextsOf;

TEST(OverheadPictures, ArtefactsOfTheDoubleCircuitRow) {
    std::vector<TOverheadPoint> points;
    std::vector<TSpanTrace> traces;
    BuildOverheadGeometry(test::DoubleCircuitRow(), points, traces);
    for (auto mode : {ogCoordinates, ogRays, ogRegular, ogNone}) {
        Bitmap b;
        PrepareBackBuffer(b, 420, 360);
        std::vector<Point> screen;
        DrawTowerPicture(b.canvas(), 420, 360, points, mode, true, mode == ogRegular, mode == ogRays ? 3 : -1,
                         mode == ogCoordinates ? 2 : 0, screen);
        test::SaveArtefact(b, "tower_mode" + std::to_string(int(mode)));
    }
    for (int sel : {1, -1}) {
        Bitmap b;
        PrepareBackBuffer(b, 520, 300);
        DrawSpanPicture(b.canvas(), 520, 300, traces, sel);
        test::SaveArtefact(b, "span_selected" + std::to_string(sel));
    }
    Bitmap narrow;
    PrepareBackBuffer(narrow, 280, 200);
    DrawSpanPicture(narrow.canvas(), 280, 200, traces, 2);
    test::SaveArtefact(narrow, "span_narrow");
}

}  // namespace
}  // namespace korv::drawing

namespace korv::drawing {
namespace {

TEST(OverheadPrimitives, CircuitColourWraps) {
    struct Case {
        int index;
        TColor want;
    } cases[] = {
        {-3, 0x0000FF},   // negative counts as 0: red
        {0, 0x0000FF},    {1, 0xFF0000},  // blue
        {4, 0x800000},    // navy
        {11, 0x0080FF},   // orange
        {12, 0x0000FF},   // red again
        {25, 0xFF0000},
    };
    for (const Case& c : cases) EXPECT_EQ(CircuitColor(c.index), c.want) << c.index;
}

TEST(OverheadPrimitives, DashesAreDrawnOneByOne) {
    RecordingCanvas canvas;
    // Dashed: 7 on, 4 off; dotted: 1.5 on, 3 off, ends rounded to even.
    DrawPlotLine(canvas, 0, 0, 20, 0, 0x123456, kPlotDashed, 1);
    EXPECT_EQ(SegmentsOf(canvas), (std::vector<Segment>{{0, 0, 7, 0, 0x123456, 1}, {11, 0, 18, 0, 0x123456, 1}}));
    canvas.ClearCalls();
    DrawPlotLine(canvas, 5, 0, 5, 10, 0x123456, kPlotDotted, 1);
    EXPECT_EQ(SegmentsOf(canvas), (std::vector<Segment>{{5, 0, 5, 2, 0x123456, 1},    // 0 .. 1.5
                                                        {5, 4, 5, 6, 0x123456, 1},    // 4.5 .. 6
                                                        {5, 9, 5, 10, 0x123456, 1}}));  // 9 .. 10
    EXPECT_EQ(canvas.CallsOf("LineTo")[0].pen.Style, PenStyle::Solid);
    canvas.ClearCalls();
    DrawPlotLine(canvas, 3, 3, 3, 3, 0, kPlotDashed, 1);  // no length, no dash
    EXPECT_TRUE(canvas.Calls().empty());
    DrawPlotLine(canvas, 0, 0, 9, 0, 0, kPlotSolid, 2);
    EXPECT_EQ(SegmentsOf(canvas), (std::vector<Segment>{{0, 0, 9, 0, 0, 2}}));
    EXPECT_EQ(canvas.pen.Width, 1);  // back to 1 afterwards
}

TEST(OverheadPrimitives, NumbersUnitsAndSortedValues) {
    struct Case {
        double v;
        const char* want;
    } cases[] = {{0.0004, "0"}, {-0.0004, "0"}, {0.0006, "0.001"}, {12.3456, "12.346"}, {2, "2"},
                 {-4.2, "-4.2"}, {1234.5, "1234.5"}, {17.6, "17.6"}};
    for (const Case& c : cases) EXPECT_EQ(FormatPlotNumber(c.v), c.want) << c.v;
    EXPECT_EQ(HminUnitText(), "m");
    std::vector<double> list{0};
    for (double v : {3.0, 1.0, 2.0, 1.00000001, -1.0}) InsertSortedValue(list, v);
    EXPECT_EQ(list, (std::vector<double>{-1, 0, 1, 2, 3}));
}

TEST(OverheadGeometry, PointsAndTracesOfADoubleCircuitRow) {
    std::vector<TOverheadPoint> points;
    std::vector<TSpanTrace> traces;
    BuildOverheadGeometry(test::DoubleCircuitRow(), points, traces);
    ASSERT_EQ(points.size(), 13u);
    struct Want {
        int circuit;
        TOverheadPointKind kind;
        const char* caption;
        double x, y;
    } want[] = {
        {1, opAttachment, "1A", -4.2, 19}, {1, opConductor, "1A", -4.2, 17.6}, {1, opAttachment, "1B", -6.2, 23},
        {1, opConductor, "1B", -6.2, 21.6}, {1, opAttachment, "1C", -4.2, 27}, {1, opConductor, "1C", -4.2, 25.6},
        {2, opAttachment, "2A", 4.2, 19},   {2, opConductor, "2A", 4.2, 17.6}, {2, opAttachment, "2B", 6.2, 23},
        {2, opConductor, "2B", 6.2, 21.6},  {2, opAttachment, "2C", 4.2, 27},  {2, opConductor, "2C", 4.2, 25.6},
        {-1, opShield, "T1", 0, 31},
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[i].Circuit, want[i].circuit);
        EXPECT_EQ(points[i].Kind, want[i].kind);
        EXPECT_EQ(points[i].Caption, want[i].caption);
        EXPECT_DOUBLE_EQ(points[i].X, want[i].x);
        EXPECT_DOUBLE_EQ(points[i].Y, want[i].y);
    }
    EXPECT_EQ(points[0].Color, 0x0000FFu);
    EXPECT_EQ(points[6].Color, 0xFF0000u);
    EXPECT_EQ(points[12].Color, clBlack);
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[0].Caption, "Circuit 1");
    EXPECT_EQ(traces[0].Circuit, 1);
    EXPECT_DOUBLE_EQ(traces[0].Y, 19);  // the lowest phase, A
    EXPECT_DOUBLE_EQ(traces[0].Ynew, 17.6);
    EXPECT_DOUBLE_EQ(traces[0].Sag, 8);
    EXPECT_DOUBLE_EQ(traces[0].Hmin, 6);
    EXPECT_EQ(traces[2].Caption, "Shield wire 1");
    EXPECT_EQ(traces[2].Circuit, -1);
    EXPECT_EQ(traces[2].Color, clNavy);
    EXPECT_DOUBLE_EQ(traces[2].Y, 31);
    EXPECT_DOUBLE_EQ(traces[2].Ynew, 31);
    EXPECT_DOUBLE_EQ(traces[2].Sag, 6.5);
}

TEST(OverheadGeometry, LowestPhaseAndLeftOutElements) {
    model::struct_varLC row;
    model::struct_CN cn;
    cn.Yes = true;
    cn.Sag = 3000;
    // A and B equally low: A stays the lowest; a strictly lower C wins.
    cn.PhaseA = test::Phase(0, 6400, 5000);
    cn.PhaseB = test::Phase(0, 6500, 5000);
    cn.PhaseC = test::Phase(0, 7000, 5500);
    row.Line.Circuits.push_back(cn);
    cn.PhaseC = test::Phase(0, 4500, 4000);
    row.Line.Circuits.push_back(cn);
    // All heights zero: no points, and the trace is dropped (Y <= 0).
    model::struct_CN flat;
    flat.Yes = true;
    row.Line.Circuits.push_back(flat);
    // Not in use.
    model::struct_CN unused = cn;
    unused.Yes = false;
    row.Line.Circuits.push_back(unused);
    // Shield wires: mode 4 is not drawn; mode 3 (used as a phase) is.
    model::struct_CN sw;
    sw.Yes = true;
    sw.PhaseA = test::Phase(1000, 20000, 20000);
    sw.mode = 4;
    row.Line.Neutrales.push_back(sw);
    sw.mode = 3;
    row.Line.Neutrales.push_back(sw);
    std::vector<TOverheadPoint> points;
    std::vector<TSpanTrace> traces;
    BuildOverheadGeometry(row, points, traces);
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_DOUBLE_EQ(traces[0].Y, 6.4);
    EXPECT_DOUBLE_EQ(traces[1].Y, 4.5);
    EXPECT_DOUBLE_EQ(traces[1].Ynew, 4);
    EXPECT_EQ(traces[2].Circuit, -2);  // the mode-3 shield wire keeps its number
    EXPECT_EQ(points.size(), 13u);     // 6 + 6 + the mode-3 shield wire
    EXPECT_EQ(points.back().Caption, "T2");

    // Points and traces with values that are not finite or not positive.
    std::vector<TOverheadPoint> p;
    AddOverheadPoint(p, 1, opAttachment, "x", 0, std::nan(""), 1);
    AddOverheadPoint(p, 1, opAttachment, "x", 0, 1, INFINITY);
    EXPECT_TRUE(p.empty());
    std::vector<TSpanTrace> t;
    AddSpanTrace(t, 1, "x", 0, 1000, 900, -1, 0);  // negative sag
    AddSpanTrace(t, 1, "x", 0, 1000, std::nan(""), 100, 0);
    AddSpanTrace(t, 1, "x", 0, 0, 0, 100, 0);  // Y = 0
    EXPECT_TRUE(t.empty());
    AddSpanTrace(t, 1, "x", 0, 1000, 900, 0, 5);  // zero sag is a trace
    EXPECT_EQ(t.size(), 1u);
}

TEST(TowerPicture, SizeThresholds) {
    struct Case {
        int w, h;
        bool title, plot;
    } cases[] = {
        {99, 200, false, false}, {200, 79, false, false},  // white only
        {100, 80, true, false},                            // the title, no room for the plot
        // Plot frame: left 57 (8 characters of 6 px + 9), right w - 18,
        // top 30, bottom h - 44; drawn from 50 x 25 pixels on.
        {125, 99, true, true}, {124, 99, true, false}, {125, 98, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        RecordingCanvas canvas;
        std::vector<Point> screen{{1, 1}};
        DrawTowerPicture(canvas, c.w, c.h, {}, ogCoordinates, true, false, -1, 0, screen);
        EXPECT_TRUE(screen.empty());
        ASSERT_FALSE(canvas.Calls().empty());
        EXPECT_EQ(canvas.Calls()[0].ToString(), "FillRect 0 0 " + std::to_string(c.w) + " " + std::to_string(c.h));
        EXPECT_EQ(canvas.Calls()[0].brush.Color, kPlotWhite);
        const auto texts = TextsOf(canvas);
        EXPECT_EQ(!texts.empty() && texts[0] == "Suspension coordinates", c.title);
        EXPECT_EQ(HasSegment(canvas, {57, 30, 57, c.h - 44, kPlotInk, 1}), c.plot);  // the Y axis
    }
    // The bold title is centred, but never left of x = 2.
    RecordingCanvas canvas;
    std::vector<Point> screen;
    DrawTowerPicture(canvas, 100, 80, {}, ogCoordinates, true, false, -1, 0, screen);
    const CanvasCall title = TextCall(canvas, "Suspension coordinates");  // 22 characters, 132 px
    EXPECT_EQ(title.Args, (std::vector<int>{2, 2}));
    EXPECT_TRUE(title.font.Bold);
    EXPECT_EQ(title.font.Height, -11);
    EXPECT_EQ(title.font.Name, "Segoe UI");
    EXPECT_FALSE(canvas.font.Bold);  // regular again
}

TEST(TowerPicture, PointsAllOnTheAxisStillSpanTwoMetres) {
    // 300 x 200: plot (57, 30)-(282, 156). x from -1 to 1 m: 112.5 px/m, so x
    // = 0 maps to 57 + round(112.5) = 169 (ties to even). y up to 10 * 1.08
    // = 10.8 m: 126 / 10.8 px/m, y = 10 maps to 156 - round(116.67) = 39.
    std::vector<TOverheadPoint> points;
    AddOverheadPoint(points, 1, opAttachment, "1A", 0x0000FF, 0, 10000);
    RecordingCanvas canvas;
    std::vector<Point> screen;
    DrawTowerPicture(canvas, 300, 200, points, ogCoordinates, true, false, -1, 0, screen);
    EXPECT_EQ(screen, (std::vector<Point>{{169, 39}}));
    EXPECT_TRUE(HasSegment(canvas, {57, 156, 282, 156, kPlotInk, 1}));  // ground line
    EXPECT_TRUE(HasSegment(canvas, {169, 30, 169, 37, kPlotGuide, 1}));  // the dashed tower axis, first dash
    EXPECT_EQ(TextCall(canvas, "0").Args, (std::vector<int>{166, 158}));  // the one X label, centred on 169
    EXPECT_EQ(TextCall(canvas, "1A").Args, (std::vector<int>{176, 26}));  // max(39 - 16, top - 4)
    EXPECT_EQ(TextCall(canvas, "Y, m").Args, (std::vector<int>{57, 15}));
    EXPECT_EQ(TextCall(canvas, "X, m").Args, (std::vector<int>{258, 185}));  // ends at 282
    // The marker: a 9-pixel circle in the circuit's colour.
    const auto ellipses = canvas.CallsOf("Ellipse");
    ASSERT_FALSE(ellipses.empty());
    EXPECT_EQ(ellipses[0].Args, (std::vector<int>{165, 35, 174, 44}));
    EXPECT_EQ(ellipses[0].brush.Color, 0x0000FFu);
}

TEST(TowerPicture, RegularGridStepOfTwelveMetres) {
    // Points at x = -5 and 5 m: padded by 1 m each side, 12 m wide. raw
    // 12 / 5 = 2.4, step 10^0 = 1, 12 / 1 > 8 so 2: lines at -6 .. 6 m.
    std::vector<TOverheadPoint> points;
    AddOverheadPoint(points, 1, opAttachment, "1A", 0x0000FF, -5000, 10000);
    AddOverheadPoint(points, 1, opAttachment, "1B", 0x0000FF, 5000, 10000);
    RecordingCanvas canvas;
    std::vector<Point> screen;
    DrawTowerPicture(canvas, 420, 300, points, ogRegular, false, false, -1, 0, screen);
    std::vector<std::string> labels;
    for (const CanvasCall& c : canvas.CallsOf("TextOut"))
        if (c.Args[1] == 300 - 44 + 2) labels.push_back(c.Text);  // the first X label row
    EXPECT_EQ(labels, (std::vector<std::string>{"-6", "-4", "-2", "0", "2", "4", "6"}));
    // Vertical grid lines (dotted, grid colour) at every value but 0: plot
    // 57 .. 402, 345 / 12 = 28.75 px/m, x = -4 at 57 + round(57.5) = 115.
    EXPECT_TRUE(HasSegment(canvas, {115, 30, 115, 32, kPlotGrid, 1}));
    // y: 10.8 m, raw 2.16, step 1 doubled to 2; values 0 .. 10.
    std::vector<std::string> y_labels;
    for (const CanvasCall& c : canvas.CallsOf("TextOut"))
        if (c.Args[0] < 57 && c.Args[1] > 20 && c.Args[1] < 256) y_labels.push_back(c.Text);
    EXPECT_EQ(y_labels, (std::vector<std::string>{"10", "8", "6", "4", "2", "0"}));
}

TEST(TowerPicture, CrowdedXLabelsAlternateRows) {
    // 300 x 200, points at x = 1, 1.05, 1.1 m: x from -1 to 2.1 m, 225 / 3.1
    // px/m, so 0 -> 130, 1 -> 202, 1.05 -> 206, 1.1 -> 209.
    std::vector<TOverheadPoint> points;
    for (double x : {1000.0, 1050.0, 1100.0}) AddOverheadPoint(points, 1, opAttachment, "P", 0, x, 10000);
    RecordingCanvas canvas;
    std::vector<Point> screen;
    DrawTowerPicture(canvas, 300, 200, points, ogCoordinates, false, false, -1, 0, screen);
    EXPECT_EQ(TextCall(canvas, "0").Args, (std::vector<int>{127, 158}));     // row 0
    EXPECT_EQ(TextCall(canvas, "1").Args, (std::vector<int>{199, 158}));     // row 0: 133 + 3 < 199
    EXPECT_EQ(TextCall(canvas, "1.05").Args, (std::vector<int>{194, 170}));  // row 1: 205 + 3 >= 194
    const auto texts = TextsOf(canvas);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "1.1"), 0);  // neither row free
    for (int px : {130, 202, 206, 209}) EXPECT_TRUE(HasSegment(canvas, {px, 156, px, 159, kPlotInk, 1})) << px;
}

TEST(TowerPicture, HighlightAndLabels) {
    std::vector<TOverheadPoint> points;
    std::vector<TSpanTrace> traces;
    BuildOverheadGeometry(test::DoubleCircuitRow(), points, traces);
    RecordingCanvas canvas;
    std::vector<Point> screen;
    DrawTowerPicture(canvas, 420, 360, points, ogCoordinates, true, false, -1, 2, screen);
    // Circuit 2's six points get accent rings; conductor labels high above
    // the ground are left out, attachment labels are written.
    int rings = 0;
    for (const CanvasCall& c : canvas.CallsOf("Ellipse")) rings += c.pen.Color == kPlotAccent;
    EXPECT_EQ(rings, 6);
    const auto texts = TextsOf(canvas);
    for (const char* label : {"1A", "1B", "1C", "2A", "2B", "2C", "T1"})
        EXPECT_EQ(std::count(texts.begin(), texts.end(), label), 1) << label;
    // The hovered conductor point gets its label too.
    canvas.ClearCalls();
    DrawTowerPicture(canvas, 420, 360, points, ogNone, true, false, 1, 0, screen);
    const auto hovered = TextsOf(canvas);
    EXPECT_EQ(std::count(hovered.begin(), hovered.end(), "1A"), 2);
    // The legend: three markers and their texts at h - 15.
    EXPECT_EQ(TextCall(canvas, "Y").Args, (std::vector<int>{19, 345}));
    EXPECT_EQ(TextCall(canvas, "Ynew").Args, (std::vector<int>{49, 345}));
    EXPECT_EQ(TextCall(canvas, "T").Args, (std::vector<int>{97, 345}));
}

class PlotHost : public TPlotHost {
public:
    void Repaint() override { ++repaints; }
    void SetHint(const std::string& h) override { hint = h; }
    int repaints = 0;
    std::string hint = "(unset)";
};

TEST(TowerView, HoverClearsTheSelectionFromTheGrid) {
    PlotHost host;
    TOverheadTowerView view(host);
    EXPECT_EQ(view.GridMode(), ogCoordinates);
    EXPECT_TRUE(view.ShowLabels());
    EXPECT_FALSE(view.EqualScale());
    std::vector<TOverheadPoint> points;
    std::vector<TSpanTrace> traces;
    BuildOverheadGeometry(test::DoubleCircuitRow(), points, traces);
    view.SetPoints(points);
    EXPECT_EQ(host.hint, "");
    view.SetSelectedCircuit(2);
    EXPECT_EQ(host.repaints, 2);
    RecordingCanvas target;
    view.Paint(target, 420, 360);
    EXPECT_EQ(target.Lines(), (std::vector<std::string>{"Draw 0 0 420 360"}));  // the back buffer
    ASSERT_EQ(view.ScreenPoints().size(), points.size());
    EXPECT_TRUE(view.Buffer().Width() == 420 && view.Buffer().Height() == 360);

    const Point p6 = view.ScreenPoints()[6];  // 2A
    view.MouseMove(p6.X + 3, p6.Y + 4, true);  // a button held: ignored
    EXPECT_EQ(view.SelectedCircuit(), 2);
    view.MouseMove(p6.X + 3, p6.Y + 4, false);  // 25 < 144
    EXPECT_EQ(view.HoverIndex(), 6);
    EXPECT_EQ(view.SelectedCircuit(), 0);
    EXPECT_EQ(host.hint, "2A  X=4.2 m; Y=19 m");
    view.MouseMove(p6.X + 12, p6.Y, false);  // exactly 12 pixels away is too far
    EXPECT_EQ(view.HoverIndex(), -1);
    EXPECT_EQ(host.hint, "");
    EXPECT_EQ(host.repaints, 4);
    view.Paint(target, 0, 100);  // nothing to paint
    EXPECT_EQ(target.Calls().size(), 1u);
}

TEST(TowerView, EqualDistanceHoversTheEarlierPoint) {
    PlotHost host;
    TOverheadTowerView view(host);
    std::vector<TOverheadPoint> points;
    AddOverheadPoint(points, 1, opAttachment, "first", 0, 1000, 10000);
    AddOverheadPoint(points, 2, opAttachment, "second", 0, 1000, 10000);
    view.SetPoints(points);
    RecordingCanvas target;
    view.Paint(target, 300, 200);
    const Point p = view.ScreenPoints()[1];
    view.MouseMove(p.X, p.Y + 2, false);
    EXPECT_EQ(view.HoverIndex(), 0);
    EXPECT_EQ(host.hint.substr(0, 5), "first");
}

TEST(TowerView, PopupMenuItems) {
    PlotHost host;
    TOverheadTowerView view(host);
    auto items = view.PopupItems();
    ASSERT_EQ(items.size(), 6u);
    const char* captions[] = {"Attachment coordinate grid", "Guides to axes", "Regular grid", "No grid", "Labels",
                              "Equal X/Y scale"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(items[i].Tag, i);
        EXPECT_EQ(items[i].Caption, captions[i]);
        EXPECT_EQ(items[i].Radio, i < 4);
        EXPECT_EQ(items[i].Checked, i == 0 || i == 4);
    }
    view.MenuItemClick(2);
    view.MenuItemClick(4);
    view.MenuItemClick(5);
    EXPECT_EQ(host.repaints, 3);
    items = view.PopupItems();
    EXPECT_EQ(view.GridMode(), ogRegular);
    EXPECT_TRUE(items[2].Checked);
    EXPECT_FALSE(items[0].Checked);
    EXPECT_FALSE(items[4].Checked);
    EXPECT_TRUE(items[5].Checked);
    view.MenuItemClick(6);
    EXPECT_EQ(host.repaints, 3);
}

TEST(SpanPicture, NarrowViewWritesTheSagValue) {
    // 280 x 200: no panel; plot (56, 30)-(264, 163). y from 0 to 31 * 1.12 =
    // 34.72 m over 133 px. The chosen trace (circuit 2): Ynew 17.6 m -> 96,
    // clearance 9.6 m -> 126; mid-span x = 160.
    std::vector<TOverheadPoint> points;
    std::vector<TSpanTrace> traces;
    BuildOverheadGeometry(test::DoubleCircuitRow(), points, traces);
    RecordingCanvas canvas;
    DrawSpanPicture(canvas, 280, 200, traces, 2);
    const std::vector<Segment> sag = {
        {160, 96, 160, 126, kPlotAccent, 1}, {156, 96, 164, 96, kPlotAccent, 1},   {156, 126, 164, 126, kPlotAccent, 1},
        {160, 96, 157, 101, kPlotAccent, 1}, {160, 96, 163, 101, kPlotAccent, 1},  {160, 126, 157, 121, kPlotAccent, 1},
        {160, 126, 163, 121, kPlotAccent, 1},
    };
    for (const Segment& s : sag) EXPECT_TRUE(HasSegment(canvas, s)) << s;
    const CanvasCall f = TextCall(canvas, "f=8");
    EXPECT_EQ(f.Args, (std::vector<int>{167, 105}));  // (96 + 126) div 2 - 6
    EXPECT_EQ(f.font.Color, kPlotAccent);
    // The clearance beside its dimension, (126 + 163) div 2 - 6; the first
    // "9.6" is the Y label at 126 - 6, ending 7 px left of the plot: 56 - 18
    // - 7 = 31.
    std::vector<std::vector<int>> at;
    for (const CanvasCall& c : canvas.CallsOf("TextOut"))
        if (c.Text == "9.6") at.push_back(c.Args);
    EXPECT_EQ(at, (std::vector<std::vector<int>>{{31, 120}, {167, 138}}));
    const auto texts = TextsOf(canvas);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Ynew-f"), 0);  // no panel, no wide labels
    // The label box under "f=8": 3 characters of 6 px, 11 px high.
    bool box = false;
    for (const CanvasCall& c : canvas.CallsOf("FillRect")) box = box || c.ToString() == "FillRect 165 104 188 117";
    EXPECT_TRUE(box);
    // The chosen trace is drawn last, 3 pixels wide, through (left, 96) and
    // (264, 96) with control points 4/3 of the sag lower, at 17.6 - 10.667
    // = 6.933 m: 163 - round(26.56) = 136; a third of the span is 69 px.
    const auto curves = canvas.CallsOf("PolyBezier");
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves.back().ToString(), "PolyBezier 56 96 125 136 195 136 264 96");
    EXPECT_EQ(curves.back().pen.Width, 3);
    EXPECT_EQ(curves.back().pen.Color, 0xFF0000u);
    EXPECT_EQ(curves[0].pen.Width, 2);
    // Legend: three entries fit from x = 5 on.
    EXPECT_TRUE(HasSegment(canvas, {5, 192, 18, 192, 0x0000FF, 2}));
    EXPECT_TRUE(HasSegment(canvas, {173, 192, 186, 192, clNavy, 2}));
    EXPECT_EQ(TextCall(canvas, "Shield wire 1").Args, (std::vector<int>{190, 186}));
    // The third entry ends at 173 + 19 + 78 = 270, which must stay within
    // w - 5.
    for (int w : {275, 274}) {
        RecordingCanvas narrower;
        DrawSpanPicture(narrower, w, 200, traces, 2);
        const auto t2 = TextsOf(narrower);
        EXPECT_EQ(std::count(t2.begin(), t2.end(), "Shield wire 1"), w == 275 ? 1 : 0) << w;
    }
}

TEST(SpanPicture, WideViewHasThePanelAndTheChosenTrace) {
    std::vector<TSpanTrace> traces;
    AddSpanTrace(traces, -1, "Shield wire 1", clNavy, 31000, 31000, 6500, 0);
    AddSpanTrace(traces, 3, "Circuit 3", 0x008000, 19000, 17600, 8000, 6);
    struct Case {
        int selected;
        std::vector<TSpanTrace> traces;
        const char* title;
    } cases[] = {
        // The room for the title is 300 - 196 - 10 = 94 px: "Circuit 3 · m"
        // (78 px) fits, "Shield wire 1 · m" (102 px) loses its unit.
        {7, traces, "Circuit 3 · m"},        // no match: the first with a positive circuit
        {-1, traces, "Shield wire 1"},       // a shield wire chosen on purpose
        {7, {traces[0]}, "Shield wire 1"},   // no circuit at all: trace 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        RecordingCanvas canvas;
        DrawSpanPicture(canvas, 300, 140, c.traces, c.selected);
        const CanvasCall title = TextCall(canvas, c.title);
        // Panel 98 wide: right = 300 - 98 - 16 = 186, x0 = 196.
        EXPECT_EQ(title.Args, (std::vector<int>{203, 34}));
        EXPECT_TRUE(title.font.Bold);
        const auto texts = TextsOf(canvas);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Ynew-f"), 2);  // the dimension and the panel row
    }
    // Too long a caption for the panel: cut to (w - x0 - 10) div 7 characters.
    std::vector<TSpanTrace> one;
    AddSpanTrace(one, 1, "An overhead circuit with a long name", 0x008000, 19000, 17600, 8000, 6);
    RecordingCanvas canvas;
    DrawSpanPicture(canvas, 300, 140, one, 1);
    EXPECT_EQ(TextsOf(canvas).at(0), "Sag in the span");
    bool cut = false;
    for (const std::string& t : TextsOf(canvas)) cut = cut || t == "An overhead c…";  // 94 div 7 = 13
    EXPECT_TRUE(cut);
    // The frame rectangle of the panel.
    EXPECT_EQ(canvas.CallsOf("Rectangle").at(0).ToString(), "Rectangle 196 30 296 104");
    // Nothing but the title without traces.
    RecordingCanvas empty;
    DrawSpanPicture(empty, 300, 140, {}, 0);
    EXPECT_EQ(TextsOf(empty), (std::vector<std::string>{"Sag in the span"}));
}

}  // namespace
}  // namespace korv::drawing
