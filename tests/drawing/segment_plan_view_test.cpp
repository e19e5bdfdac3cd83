// The segment plan view: its data, its layout worked out by hand on the
// recording canvas (fixed metrics: a character of the 12-pixel Tahoma font
// is 6 pixels wide and 12 high), the click into the plan, the label
// placement, and the pictures of the fixture segments kept as artefacts.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "drawing/bitmap.h"
#include "drawing/recording_canvas.h"
#include "drawing/segment_plan_view.h"
#include "drawing_test_util.h"
#include "segment_fixtures.h"

namespace korv::drawing {
namespace {

using test::TextCall;
using test::TextsOf;

// The paint boxes: each repaint request counted.
struct CountingHost : TPlotHost {
    int repaints = 0;
    void Repaint() override { ++repaints; }
    void SetHint(const std::string&) override {}
};

model::struct_varSegment_LC RouteSegment(std::vector<std::pair<double, double>> offsets, double length = 10) {
    model::struct_varSegment_LC s;
    s.idCurrent = 0;
    s.General.TypeSegment = 1;
    s.General.length = length;
    int row = 1;
    for (auto [b, e] : offsets) {
        model::struct_varLC line;
        line.Row = row++;
        line.General.PoTXbegin = b;
        line.General.PoTXend = e;
        line.Cable.Cable.Cable_Full_Diametr = 20;
        s.Lines.push_back(line);
    }
    return s;
}

bool HasTextAt(const RecordingCanvas& canvas, const std::string& text, int x, int y) {
    for (const CanvasCall& c : canvas.CallsOf("TextOut"))
        if (c.Text == text && c.Args == std::vector<int>{x, y}) return true;
    return false;
}

// Pixels within 40 of the colour in every channel (antialiased lines).
int CountNear(const Bitmap& b, TColor color) {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            const TColor p = b.Pixel(x, y);
            bool near = true;
            for (int shift : {0, 8, 16})
                if (std::abs(int((p >> shift) & 0xFF) - int((color >> shift) & 0xFF)) > 40) near = false;
            if (near) ++n;
        }
    }
    return n;
}

std::vector<CanvasCall> TextsAtY(const RecordingCanvas& canvas, int y) {
    std::vector<CanvasCall> out;
    for (const CanvasCall& c : canvas.CallsOf("TextOut"))
        if (c.Args[1] == y) out.push_back(c);
    return out;
}

TEST(SegmentPlanHelpers, NiceGridStep) {
    // d = range / max(divisions, 1) (at least 1e-6), b = 10^floor(log10 d),
    // r = d / b: 10b above 5, 5b above 2, 2b above 1, else b.
    struct Case {
        double range;
        int divisions;
        double step;
    } cases[] = {
        {10, 5, 2},         // d 2, r 2: not above 2, so 2b
        {10, 4, 5},         // d 2.5, r 2.5
        {12.4, 3, 5},       // d 4.13
        {7, 1, 10},         // r 7 > 5
        {1, 0, 1},          // no divisions count as one; r 1 gives b
        {0.03, 4, 0.01},    // d 0.0075: b 0.001, r 7.5
        {150, 2, 100},      // d 75
        {0, 5, 1e-6},       // d raised to 1e-6
        {-5, 2, 1e-6},      // a negative range too
        {11, 10, 2},        // d 1.1: b 1, r 1.1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.range) + " / " + std::to_string(c.divisions));
        EXPECT_NEAR(NiceGridStep(c.range, c.divisions), c.step, c.step * 1e-9);
    }
}

TEST(SegmentPlanHelpers, FormatPlanValue) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {{4e-6, "0"}, {-4.9e-6, "0"}, {1.23456, "1.235"}, {2, "2"}, {-0.5, "-0.5"}, {1200, "1200"}};
    for (const Case& c : cases) EXPECT_EQ(FormatPlanValue(c.v), c.text) << c.v;
}

TEST(SegmentPlanData, OverheadCaptionsCarryTheRowNumber) {
    // One circuit in the row: row number + phase letter; more circuits or a
    // shield wire: row number, "/", the tower caption.
    struct Case {
        const char* name;
        model::struct_varSegment_LC segment;
        std::vector<std::string> captions;
    };
    model::struct_varSegment_LC single;
    single.idCurrent = 0;
    single.Lines.push_back(test::SingleCircuitRow());
    const Case cases[] = {
        {"single circuit", single, {"1A", "1A", "1B", "1B", "1C", "1C", "1/T1"}},
        {"double circuit, then single",
         test::OverheadSegment(),
         {"1/1A", "1/1A", "1/1B", "1/1B", "1/1C", "1/1C", "1/2A", "1/2A", "1/2B", "1/2B", "1/2C", "1/2C", "1/T1", "2A",
          "2A", "2B", "2B", "2C", "2C", "2/T1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TSegmentPlanData data = BuildPlanData(c.segment, 0.5);
        std::vector<std::string> captions;
        for (const TPlanPoint& p : data.Points) captions.push_back(p.Caption);
        EXPECT_EQ(captions, c.captions);
    }
}

TEST(SegmentPlanData, OverheadPointsSitAtTheOffsetAtTheMarker) {
    // Row 2 runs from 35 m to 20 m: at the middle its offset is 27.5 m; its
    // phase A hangs 4 m left of the axis at 18 m (attachment), 16.6 m
    // (conductor); the shield wire at 26 m.
    const TSegmentPlanData data = BuildPlanData(test::OverheadSegment(), 0.5);
    ASSERT_EQ(data.Routes.size(), 2u);
    EXPECT_EQ(data.Routes[1].Caption, "Line 2");
    EXPECT_EQ(data.Routes[1].Color, CircuitColor(1));
    EXPECT_EQ(data.Routes[1].RowNumber, 2);
    EXPECT_TRUE(data.Routes[1].Valid);
    EXPECT_EQ(data.UnitText, "m");
    EXPECT_EQ(data.Title, "Corridor");
    EXPECT_DOUBLE_EQ(data.Length, 12.5);
    struct Want {
        const char* caption;
        TPlanPointKind kind;
        double x, y;
    } want[] = {{"2A", pkAttachment, 23.5, 18}, {"2A", pkConductor, 23.5, 16.6}, {"2/T1", pkShield, 27.5, 26}};
    for (const Want& w : want) {
        SCOPED_TRACE(w.caption);
        bool found = false;
        for (const TPlanPoint& p : data.Points) {
            if (p.Caption != w.caption || p.Kind != w.kind) continue;
            found = true;
            EXPECT_NEAR(p.X, w.x, 1e-12);
            EXPECT_NEAR(p.Y, w.y, 1e-12);
            EXPECT_EQ(p.RouteIndex, 1);
            EXPECT_EQ(p.PhaseIndex, -1);
            EXPECT_EQ(p.Size, 0);
            EXPECT_EQ(p.Color, CircuitColor(1));
        }
        EXPECT_TRUE(found);
    }
}

TEST(SegmentPlanData, CablePointsAndSizes) {
    // Line 3 of the trench is a three-core cable: its sheath first, at the
    // mean of the phases ((0 - 13.5 + 13.5) / 3 - 900, (15.6 - 7.8 - 7.8) / 3
    // - 1000), sized by the outer radius 40; then the phases, sized by the
    // conductor radius 9. Line 1 is single-core: its phases take the outer
    // radius 45.
    const TSegmentPlanData data = BuildPlanData(test::CableTrenchSegment(), 0.25);
    EXPECT_TRUE(data.IsCable);
    EXPECT_EQ(data.UnitText, "mm");
    ASSERT_EQ(data.Points.size(), 10u);  // 3 + 3 + 1 + 3
    const TPlanPoint& sheath = data.Points[6];
    EXPECT_EQ(sheath.Kind, pkSheath);
    EXPECT_EQ(sheath.Caption, "");
    EXPECT_EQ(sheath.PhaseIndex, -1);
    EXPECT_NEAR(sheath.X, -900, 1e-9);
    EXPECT_NEAR(sheath.Y, -1000, 1e-9);
    EXPECT_EQ(sheath.Size, 40);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(data.Points[7 + k].Kind, pkCable);
        EXPECT_EQ(data.Points[7 + k].PhaseIndex, k);
        EXPECT_EQ(data.Points[7 + k].Size, 9);
        EXPECT_EQ(data.Points[k].Size, 45);
    }
    EXPECT_EQ(data.Points[8].Caption, "B");
    EXPECT_NEAR(data.Points[8].X, -913.5, 1e-9);
    // Line 2 at a quarter of its way from 1200 to 2000: 1400; phase C 50
    // to the right.
    EXPECT_NEAR(data.Points[5].X, 1450, 1e-9);
    EXPECT_NEAR(data.Points[5].Y, -1500, 1e-9);
}

TEST(SegmentPlanData, InvalidInputs) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    model::struct_varSegment_LC s = RouteSegment({{0, 0}, {5, 5}});
    s.Lines[0].General.PoTYend = inf;  // the whole route becomes invalid
    s.Lines[1].Cable.General.Bx = nan;  // only phase B is dropped
    s.Lines[1].Cable.Cable.Cable_Full_Diametr = -3;  // stored as size 0
    s.General.name = "";
    s.General.length = -2;
    TSegmentPlanData data = BuildPlanData(s, 0.5);
    EXPECT_TRUE(data.Valid);
    EXPECT_EQ(data.Title, "Section");
    EXPECT_EQ(data.Length, 0);
    ASSERT_EQ(data.Routes.size(), 2u);
    EXPECT_FALSE(data.Routes[0].Valid);
    EXPECT_EQ(data.Routes[0].Color, CircuitColor(0));
    ASSERT_EQ(data.Points.size(), 2u);
    EXPECT_EQ(data.Points[0].Caption, "A");
    EXPECT_EQ(data.Points[1].Caption, "C");
    EXPECT_EQ(data.Points[0].Size, 0);

    s.General.length = nan;
    EXPECT_EQ(BuildPlanData(s, 0.5).Length, 0);
    s.idCurrent = -1;
    data = BuildPlanData(s, 0.5);
    EXPECT_FALSE(data.Valid);
    EXPECT_TRUE(data.Routes.empty());
}

// The plan frame at 173 x 199: left = max(8 * 6 + 6, 47) = 54, right = 154,
// top = 37, bottom = 161; so 100 pixels of length and 124 of offset.
constexpr int kPlanW = 173, kPlanH = 199;

TEST(SegmentPlanView, MarkerIsClampedAndLabelled) {
    // The marker line sits at 54 + round(100 f); its percentage is centred
    // on the line kept 14 pixels inside the frame.
    struct Case {
        double fraction;
        double stored;
        const char* text;
        int line_x;
        int text_x;  // centre minus half the text's width
    } cases[] = {
        {-0.3, 0, "0%", 54, 68 - 6},
        {1.7, 1, "100%", 154, 140 - 12},
        {0.625, 0.625, "62%", 116, 116 - 9},  // round(62.5) to even
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TSegmentPlanView view(nullptr, nullptr);
        view.SetData(RouteSegment({{0, 10}}), 1);
        view.SetMarker(true, false, c.fraction);
        EXPECT_EQ(view.MarkerFraction(), c.stored);
        RecordingCanvas canvas;
        view.DrawPlan(canvas, kPlanW, kPlanH);
        const CanvasCall t = TextCall(canvas, c.text);
        EXPECT_EQ(t.Args, (std::vector<int>{c.text_x, 21}));
        EXPECT_EQ(t.font.Color, kPlanAccent);
        EXPECT_TRUE(test::HasSegment(canvas, {c.line_x, 37, c.line_x, 41, kPlanAccent, 1}));
    }
}

TEST(SegmentPlanView, PlanLayoutOfTwoRoutes) {
    // Offsets 0..10 and 5.5: range 0..10 padded by 1.2 on both sides, so
    // ValueToY(v) = 37 + round(10 (v + 1.2)).
    TSegmentPlanView view(nullptr, nullptr);
    view.SetData(RouteSegment({{0, 10}, {5.5, 5.5}}), 2);
    RecordingCanvas canvas;
    view.DrawPlan(canvas, kPlanW, kPlanH);
    EXPECT_EQ(view.PlotRect(), (Rect{54, 37, 154, 161}));
    EXPECT_DOUBLE_EQ(view.ValueMin(), -1.2);
    EXPECT_DOUBLE_EQ(view.ValueMax(), 11.2);
    // Route 1 from y 49 to 149, 2 pixels; route 2, selected, flat at 104,
    // 3 pixels.
    EXPECT_TRUE(test::HasSegment(canvas, {54, 49, 154, 149, CircuitColor(0), 2}));
    EXPECT_TRUE(test::HasSegment(canvas, {54, 104, 154, 104, CircuitColor(1), 3}));
    // Route labels: "Line 1 · 0" at 49 - 17 = 32, clamped to top + 1 = 38;
    // the end value "10" ends 5 pixels before right at 149 - 17 = 132.
    EXPECT_TRUE(HasTextAt(canvas, "Line 1 · 0", 61, 38));
    EXPECT_TRUE(HasTextAt(canvas, "10", 154 - 5 - 12, 132));
    EXPECT_TRUE(HasTextAt(canvas, "Line 2 · 5.5", 61, 87));
    // Offset grid step NiceGridStep(12.4, 3) = 5: values 0, 5, 10 at
    // ValueToY - 7, right-aligned 6 pixels before the axis.
    EXPECT_TRUE(HasTextAt(canvas, "5", 54 - 6 - 6, 99 - 7));
    EXPECT_TRUE(HasTextAt(canvas, "10", 54 - 12 - 6, 149 - 7));
    // Axis titles.
    EXPECT_TRUE(HasTextAt(canvas, "X, mm", 5, 22));
    EXPECT_TRUE(HasTextAt(canvas, "L, km", 154 - 30, kPlanH - 16));
}

TEST(SegmentPlanView, LengthAxisLabels) {
    // Length grid step NiceGridStep(A, 100 div 68 = 1); label row at 165.
    struct Case {
        double length;
        std::vector<std::string> labels;
        std::vector<int> xs;
    } cases[] = {
        // No length: an axis of 1 with only "0" written.
        {0, {"0"}, {54 - 3}},
        {-3, {"0"}, {54 - 3}},
        // 2.5: step 5, so only 0; 2.5 / 5 is no whole number: the length
        // itself at the right end.
        {2.5, {"0", "2.5"}, {54 - 3, 154 - 9}},
        // 10: step 10, both ends on the grid.
        {10, {"0", "10"}, {54 - 3, 154 - 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        TSegmentPlanView view(nullptr, nullptr);
        view.SetData(RouteSegment({{0, 0}}, c.length), 1);
        RecordingCanvas canvas;
        view.DrawPlan(canvas, kPlanW, kPlanH);
        std::vector<std::string> labels;
        std::vector<int> xs;
        for (const CanvasCall& t : TextsAtY(canvas, 165)) {
            labels.push_back(t.Text);
            xs.push_back(t.Args[0]);
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(xs, c.xs);
    }
}

TEST(SegmentPlanView, RowsAtZeroGiveTheSmallestRange) {
    TSegmentPlanView view(nullptr, nullptr);
    view.SetData(RouteSegment({{0, 0}, {0, 0}}), 1);
    RecordingCanvas canvas;
    view.DrawPlan(canvas, kPlanW, kPlanH);
    EXPECT_DOUBLE_EQ(view.ValueMin(), -0.5);
    EXPECT_DOUBLE_EQ(view.ValueMax(), 0.5);
    // Grid step NiceGridStep(1, 3) = 0.5: "-0.5" at 37 - 7, "0.5" at 161 - 7.
    EXPECT_EQ(TextCall(canvas, "-0.5").Args, (std::vector<int>{54 - 24 - 6, 30}));
    EXPECT_EQ(TextCall(canvas, "0.5").Args, (std::vector<int>{54 - 18 - 6, 154}));
}

TEST(SegmentPlanView, ClickSnapsTheMarkerAndPicksTheRouteWhereClicked) {
    // A click at 60 % of the length (x = 54 + 60) and at the offset 5.8
    // (y = 37 + 70, since 124 (5.8 + 1.2) / 12.4 = 70). At 60 % route 1 is
    // at 6 (0.2 away) and route 2 at 5.5 (0.3): route 1. At the snapped 50 %
    // route 1 would be at 5 (0.8 away) and route 2 would win.
    TSegmentPlanView view(nullptr, nullptr);
    int told = 0;
    view.OnMarkerChange = [&](TSegmentPlanView& v) {
        ++told;
        EXPECT_EQ(&v, &view);
    };
    view.SetData(RouteSegment({{0, 10}, {5.5, 5.5}}), 2);
    ASSERT_EQ(view.SelectedRoute(), 1);
    RecordingCanvas canvas;
    view.DrawPlan(canvas, kPlanW, kPlanH);
    view.PlanMouseDown(TMouseButton::Left, false, 114, 107);
    EXPECT_EQ(view.MarkerFraction(), 0.5);
    EXPECT_EQ(view.SelectedRoute(), 0);
    EXPECT_EQ(told, 1);
    canvas.ClearCalls();
    view.DrawPlan(canvas, kPlanW, kPlanH);
    EXPECT_EQ(TextsAtY(canvas, 21).at(0).Text, "50%");

    // Snapping: a quarter goes to the start (round(0.5) = 0, to even),
    // three quarters to the end (round(1.5) = 2).
    struct Case {
        int x;
        double fraction;
    } snaps[] = {{54, 0}, {54 + 25, 0}, {54 + 26, 0.5}, {54 + 74, 0.5}, {54 + 75, 1}, {153, 1}};
    for (const Case& c : snaps) {
        view.PlanMouseDown(TMouseButton::Left, false, c.x, 100);
        EXPECT_EQ(view.MarkerFraction(), c.fraction) << c.x;
    }

    // Outside the plot, with another button or after the data went: nothing.
    view.SetMarker(true, false, 0.5);
    told = 0;
    for (auto [x, y] : {std::pair{53, 100}, {154, 100}, {100, 36}, {100, 161}}) {
        view.PlanMouseDown(TMouseButton::Left, false, x, y);
        EXPECT_EQ(view.MarkerFraction(), 0.5);
    }
    view.PlanMouseDown(TMouseButton::Right, false, 54, 100);
    EXPECT_EQ(view.MarkerFraction(), 0.5);
    EXPECT_EQ(told, 0);
    view.ClearData();
    EXPECT_EQ(view.PlotRect(), Rect{});
    view.PlanMouseDown(TMouseButton::Left, false, 54, 100);
    EXPECT_EQ(told, 0);
}

TEST(SegmentPlanView, InvalidRoutesCannotBeChosen) {
    model::struct_varSegment_LC s = RouteSegment({{0, 0}, {5, 5}});
    s.Lines[1].General.PoTXend = std::numeric_limits<double>::quiet_NaN();
    TSegmentPlanView view(nullptr, nullptr);
    view.SetData(s, 99);
    EXPECT_EQ(view.SelectedRoute(), -1);
    RecordingCanvas canvas;
    view.DrawPlan(canvas, kPlanW, kPlanH);
    // A click right on the invalid row's offset still picks route 1.
    view.PlanMouseDown(TMouseButton::Left, false, 100, 140);
    EXPECT_EQ(view.SelectedRoute(), 0);
    // Its label and line are not drawn.
    for (const std::string& t : TextsOf(canvas)) EXPECT_EQ(t.find("Line 2"), std::string::npos) << t;
}

TEST(SegmentPlanView, RebuildRepaintsTheBoxesStillThere) {
    CountingHost plan, section;
    TSegmentPlanView view(&plan, &section);
    view.SetData(RouteSegment({{0, 1}}), 1);
    view.SetMarker(false, true, 0.25);
    view.Refresh();
    EXPECT_EQ(plan.repaints, 3);
    EXPECT_EQ(section.repaints, 3);
    EXPECT_FALSE(view.ShowGrid());
    EXPECT_TRUE(view.EqualScale());
    view.DetachSectionBox();
    view.ClearData();
    EXPECT_EQ(plan.repaints, 4);
    EXPECT_EQ(section.repaints, 3);
    EXPECT_EQ(view.Segment().idCurrent, -1);
    EXPECT_FALSE(view.Data().Valid);
}

TEST(SegmentPlanView, EmptyAndSmallPicturesShowTheFrameOnly) {
    struct Case {
        const char* name;
        bool data;
        int w, h;
        bool section;
    } cases[] = {
        {"no segment, plan", false, 400, 300, false}, {"no segment, section", false, 400, 300, true},
        {"plan 139 wide", true, 139, 300, false},     {"plan 94 high", true, 400, 94, false},
        {"section 99 high", true, 400, 99, true},     {"section 139 wide", true, 139, 300, true},
        // Big enough for the frame test but not for the plot: bottom - top
        // = h - 75 (plan) or h - 77 (section) below 30.
        {"plan plot too low", true, 400, 104, false}, {"section plot too low", true, 400, 106, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSegmentPlanView view(nullptr, nullptr);
        if (c.data) view.SetData(test::CableTrenchSegment(), 1);
        RecordingCanvas canvas;
        if (c.section)
            view.DrawSection(canvas, c.w, c.h);
        else
            view.DrawPlan(canvas, c.w, c.h);
        ASSERT_EQ(canvas.Calls().size(), 2u);
        EXPECT_EQ(canvas.Calls()[0].Op, "FillRect");
        EXPECT_EQ(canvas.Calls()[0].brush.Color, clBtnFace);
        EXPECT_EQ(canvas.Calls()[1].Op, "TextOut");
        EXPECT_TRUE(canvas.Calls()[1].font.Bold);
        EXPECT_EQ(canvas.Calls()[1].Args[1], 4);
    }
}

TEST(SegmentPlanLabels, SixPlacesThenLeftOut) {
    // "1/1A" is 24 pixels wide; around (100, 100) the places are tried
    // right and left above, below, and higher above.
    RecordingCanvas canvas;
    canvas.font.Name = "Tahoma";
    canvas.font.Height = -12;
    TPlanLabels labels;
    labels.Frame = {0, 0, 300, 300};
    const std::vector<std::vector<int>> places = {{107, 82}, {69, 82}, {108, 104}, {68, 104}, {108, 66}, {68, 66}};
    for (const auto& want : places) {
        EXPECT_TRUE(PlaceLabel(canvas, labels, "1/1A", 0x123456, 100, 100));
        EXPECT_EQ(canvas.CallsOf("TextOut").back().Args, want);
    }
    EXPECT_FALSE(PlaceLabel(canvas, labels, "1/1A", 0x123456, 100, 100));
    EXPECT_EQ(canvas.CallsOf("TextOut").size(), 6u);
    EXPECT_EQ(labels.Placed.size(), 6u);
    EXPECT_EQ(labels.Placed[0], (Rect{106, 81, 133, 97}));
    EXPECT_FALSE(PlaceLabel(canvas, labels, "", 0x123456, 10, 10));
}

TEST(SegmentPlanLabels, PlacesOutsideTheFrameAreSkipped) {
    RecordingCanvas canvas;
    canvas.font.Height = -12;
    struct Case {
        const char* name;
        Rect frame;
        int px, py;
        std::vector<int> want;  // empty: left out
    } cases[] = {
        {"right edge", {0, 0, 130, 300}, 100, 100, {69, 82}},   // 107 + 24 > 130
        {"left edge", {80, 0, 300, 300}, 100, 100, {107, 82}},
        {"top edge", {0, 90, 300, 300}, 100, 100, {108, 104}},  // 82 < 90
        {"bottom edge", {0, 0, 300, 116}, 100, 120, {107, 102}},
        {"nowhere", {90, 90, 130, 110}, 100, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.ClearCalls();
        TPlanLabels labels;
        labels.Frame = c.frame;
        const bool placed = PlaceLabel(canvas, labels, "1/1A", 0, c.px, c.py);
        EXPECT_EQ(placed, !c.want.empty());
        if (placed) {
            EXPECT_EQ(canvas.CallsOf("TextOut").at(0).Args, c.want);
        }
    }
}

TEST(SegmentPlanView, SectionDropsTheSeventhCrowdedLabel) {
    // Seven circuits hung at the same point: six captions fill the six
    // places around it, the seventh is left out.
    model::struct_varSegment_LC s;
    s.idCurrent = 0;
    model::struct_varLC row;
    for (int i = 0; i < 7; ++i) {
        model::struct_CN cn;
        cn.Yes = true;
        cn.PhaseA = test::Phase(0, 10000, 9000);
        row.Line.Circuits.push_back(cn);
    }
    model::struct_CN sw;
    sw.Yes = true;
    sw.PhaseA = test::Phase(0, 30000, 30000);
    row.Line.Neutrales.push_back(sw);
    s.Lines.push_back(row);
    TSegmentPlanView view(nullptr, nullptr);
    view.SetData(s, 0);
    RecordingCanvas canvas;
    view.DrawSection(canvas, 400, 400);
    // The attachment circles: Ellipse(px - 4, py - 4, px + 5, py + 5).
    const CanvasCall circle = canvas.CallsOf("Ellipse").at(0);
    const int px = circle.Args[0] + 4, py = circle.Args[1] + 4;
    const std::vector<std::vector<int>> places = {{px + 7, py - 18},  {px - 24 - 7, py - 18}, {px + 8, py + 4},
                                                  {px - 24 - 8, py + 4}, {px + 8, py - 34},   {px - 24 - 8, py - 34}};
    for (int i = 0; i < 6; ++i) {
        const std::string caption = "1/" + std::to_string(i + 1) + "A";
        EXPECT_EQ(TextCall(canvas, caption).Args, places[i]) << caption;
    }
    for (const std::string& t : TextsOf(canvas)) EXPECT_NE(t, "1/7A");
    EXPECT_NE(std::find(TextsOf(canvas).begin(), TextsOf(canvas).end(), "1/T1"), TextsOf(canvas).end());
}

TEST(SegmentPlanView, ThreeCoreCableDrawsItsSheathFirst) {
    model::struct_varSegment_LC s = test::CableTrenchSegment();
    s.Lines.erase(s.Lines.begin(), s.Lines.begin() + 2);
    TSegmentPlanView view(nullptr, nullptr);
    view.SetData(s, 3);
    view.SetMarker(true, true, 0.5);
    RecordingCanvas canvas;
    view.DrawSection(canvas, 400, 300);
    // The legend's three circles come last.
    const std::vector<CanvasCall> circles = canvas.CallsOf("Ellipse");
    ASSERT_EQ(circles.size(), 4u + 3u);
    EXPECT_EQ(circles[0].brush.Color, kPlanSheath);
    EXPECT_EQ(circles[0].pen.Width, 2);  // the selected row
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(circles[1 + k].brush.Color, kPhaseColors[k]);
        EXPECT_EQ(circles[1 + k].pen.Color, CircuitColor(0));
        // Every phase inside the sheath.
        EXPECT_GT(circles[1 + k].Args[0], circles[0].Args[0]);
        EXPECT_LT(circles[1 + k].Args[2], circles[0].Args[2]);
    }
}

TEST(SegmentPlanView, SmallPhaseLettersOnlyForTheSelectedRow) {
    // Phases 10 mm in radius spread over 1 m: drawn at the smallest radius
    // of 3 pixels, so their letters stand beside them, for the selected row
    // only.
    model::struct_varSegment_LC s = RouteSegment({{0, 0}});
    s.Lines[0].Cable.Cable.Cable_Full_Diametr = 10;
    s.Lines[0].Cable.General.Bx = 500;
    s.Lines[0].Cable.General.Cx = 1000;
    for (int row : {1, 7}) {
        SCOPED_TRACE(row);
        TSegmentPlanView view(nullptr, nullptr);
        view.SetData(s, row);
        RecordingCanvas canvas;
        view.DrawSection(canvas, 400, 300);
        const std::vector<CanvasCall> circles = canvas.CallsOf("Ellipse");
        ASSERT_GE(circles.size(), 3u);
        int letters = 0;
        for (const CanvasCall& t : canvas.CallsOf("TextOut")) {
            if (t.Args[1] == 300 - 16 || (t.Text != "A" && t.Text != "B" && t.Text != "C")) continue;
            ++letters;
            const int k = t.Text[0] - 'A';
            // Beside the circle: (px + r + 2, py - 12) with r = 3.
            EXPECT_EQ(t.Args[0], circles[k].Args[0] + 3 + 3 + 2);
            EXPECT_EQ(t.Args[1], circles[k].Args[1] + 3 - 12);
        }
        EXPECT_EQ(letters, row == 1 ? 3 : 0);
    }
}

TEST(SegmentPlanPictures, ArtefactsOfTheFixtureSegments) {
    struct Case {
        const char* name;
        model::struct_varSegment_LC segment;
        int row;
        double fraction;
        bool equal;
    } cases[] = {
        {"cable", test::CableTrenchSegment(), 2, 0.5, true},
        {"overhead", test::OverheadSegment(), 2, 0.75, false},
    };
    for (const Case& c : cases) {
        TSegmentPlanView view(nullptr, nullptr);
        view.SetData(c.segment, c.row);
        view.SetMarker(true, c.equal, c.fraction);
        Bitmap plan(520, 260), section(520, 320);
        view.PaintPlan(plan.canvas(), 520, 260);
        view.PaintSection(section.canvas(), 520, 320);
        test::SaveArtefact(plan, std::string("segment_plan_") + c.name);
        test::SaveArtefact(section, std::string("segment_section_") + c.name);
        // The back buffer reached the box: the button-face background and
        // the plot's drawing.
        EXPECT_EQ(plan.Pixel(2, 2), ResolveColor(clBtnFace));
        EXPECT_GT(CountNear(plan, CircuitColor(1)), 100);
        EXPECT_GT(CountNear(section, CircuitColor(0)), 10);
    }
}

}  // namespace
}  // namespace korv::drawing
