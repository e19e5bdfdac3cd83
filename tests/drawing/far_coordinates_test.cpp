// Every chart and view of the drawing layer, and the segment-modelling
// charts, drawn with coordinates far from the origin (1e33 mm, the PoTy a
// user can type as a 1 and 32 zeros) and with two coordinates 1e-300 apart.
// The value ranges then collapse below the spacing of doubles; the drawings
// must simply finish with a bounded number of calls (a loop that never
// ends is caught by the test runner's time limit). Both the recording
// canvas and the cairo back buffers of the paint events are used.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/cable_form_drawings.h"
#include "drawing/cable_section_drawing.h"
#include "drawing/overhead_drawing.h"
#include "drawing/recording_canvas.h"
#include "drawing/segment_modeling_charts.h"
#include "drawing/segment_plan_view.h"
#include "drawing_test_util.h"
#include "segment_fixtures.h"

namespace korv::drawing {
namespace {

// Far more calls than any of these pictures makes of sane values (a few
// thousand), far fewer than a runaway loop.
constexpr std::size_t kCallLimit = 200000;

struct Case {
    const char* name;
    double a, b;  // the two coordinates, mm (m for the plan's offsets)
};

const Case kCases[] = {
    {"1e33 on both sides of the origin", 1e33, -1e33},
    {"1e33 for both", 1e33, 1e33},
    {"-1e33 and 1e33 beside it", -1e33, -1e33 + 1e17},
    {"1e-300 apart at the origin", 1e-300, 2e-300},
    {"1e-300 apart at 1e33", 1e33, 1e33 + 1e-300},
    {"1e-300 apart at 1", 1, 1 + 1e-300},
};

class NullHost : public PlotHost {
public:
    void Repaint() override {}
    void SetHint(const std::string&) override {}
};

// The trench with its first two lines put at the case's coordinates: the
// offsets, their runs and the phases.
model::struct_varSegment_LC Trench(const Case& c) {
    model::struct_varSegment_LC s = test::CableTrenchSegment();
    for (model::struct_varLC* line : {&s.Lines[0], &s.Lines[1]}) {
        line->General.PoTXbegin = c.a;
        line->General.PoTXend = c.b;
        line->General.PoTYbegin = line->General.PoTYend = c.b;
        line->Cable.General.Ax = c.a;
        line->Cable.General.Bx = c.b;
        line->Cable.General.Cy = c.a;
    }
    s.Lines[1].General.Step = 2000;
    return s;
}

// The single-circuit row with its phases and shield wire at the coordinates.
model::struct_varLC OverheadRow(const Case& c) {
    model::struct_varLC row = test::SingleCircuitRow();
    model::struct_CN& cn = row.Line.Circuits[0];
    cn.PhaseA = test::Phase(c.a, c.a, c.a);
    cn.PhaseB = test::Phase(c.b, c.b, c.b);
    cn.PhaseC = test::Phase(c.a, c.b, c.b);
    row.Line.Neutrales[0].PhaseA = test::Phase(c.b, c.a, c.a);
    return row;
}

// The overhead segment with its rows' offsets (m) at the coordinates.
model::struct_varSegment_LC Corridor(const Case& c) {
    model::struct_varSegment_LC s = test::OverheadSegment();
    s.Lines[0] = OverheadRow(c);
    s.Lines[0].Row = 1;
    s.Lines[0].General.PoTXbegin = c.a;
    s.Lines[0].General.PoTXend = c.b;
    s.Lines[1].General.PoTXbegin = c.b;
    s.Lines[1].General.PoTXend = c.a;
    s.General.length = c.a;
    return s;
}

void ExpectBounded(const RecordingCanvas& canvas, const std::string& what) {
    EXPECT_LT(canvas.calls().size(), kCallLimit) << what;
}

TEST(FarCoordinates, TheTowerAndSpanPicturesFinish) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<TOverheadPoint> points;
        std::vector<TSpanTrace> traces;
        BuildOverheadGeometry(OverheadRow(c), points, traces);
        for (TOverheadGridMode mode : {ogCoordinates, ogRays, ogRegular, ogNone})
            for (bool equal_scale : {false, true}) {
                RecordingCanvas canvas;
                std::vector<Point> screen;
                DrawTowerPicture(canvas, 420, 360, points, mode, true, equal_scale, 0, 1, screen);
                ExpectBounded(canvas, "tower, grid mode " + std::to_string(mode));
            }
        RecordingCanvas span;
        DrawSpanPicture(span, 420, 360, traces, 1);
        ExpectBounded(span, "span");

        NullHost host;
        Bitmap target(420, 360);
        TOverheadTowerView tower(host);
        tower.SetPoints(points);
        tower.Paint(target.canvas(), 420, 360);
        TOverheadSpanView span_view(host);
        span_view.SetTraces(traces);
        span_view.Paint(target.canvas(), 420, 360);
    }
}

TEST(FarCoordinates, ThePlanAndSectionOfBothSegmentKindsFinish) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        for (const model::struct_varSegment_LC& segment : {Trench(c), Corridor(c)})
            for (bool equal_scale : {false, true}) {
                TSegmentPlanView view(nullptr, nullptr);
                view.SetData(segment, 1);
                view.SetMarker(true, equal_scale, 0.5);
                RecordingCanvas plan, section;
                view.DrawPlan(plan, 520, 300);
                view.DrawSection(section, 360, 300);
                ExpectBounded(plan, "plan");
                ExpectBounded(section, "section");
                Bitmap target(520, 300);
                view.PaintPlan(target.canvas(), 520, 300);
                view.PaintSection(target.canvas(), 520, 300);
                // A click maps through the range the plan remembered.
                view.PlanMouseDown(MouseButton::Left, false, 200, 150);
            }
    }
}

TEST(FarCoordinates, TheSegmentModellingChartsFinish) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const model::struct_varSegment_LC segment = Trench(c);
        for (double zoom : {1.0, 0.1, 50.0}) {
            SegmentChartInputs in;
            in.Model = &segment;
            in.SelectedRow = 0;
            SegmentModelingCharts charts;
            charts.Zoom = zoom;
            charts.FitView(segment, 640, 420);
            RecordingCanvas background, lines, overview;
            charts.DrawCrossSectionBackground(background, 640, 420, in);
            charts.DrawCrossSectionLines(lines, 640, 420, in);
            charts.DrawOverview(overview, 640, 300, in);
            ExpectBounded(background, "cross-section background");
            ExpectBounded(lines, "cross-section lines");
            ExpectBounded(overview, "overview");

            Bitmap target(640, 420);
            charts.PaintCrossSection(target.canvas(), 640, 420, in);
            charts.PaintOverview(target.canvas(), 640, 300, in);
            // A drag across the chart moves the far phase by pixels' worth.
            charts.BeginDrag(segment, PhaseHit{0, 0}, 300, 200, false);
            model::struct_varSegment_LC dragged = segment;
            charts.DragTo(dragged, 0, 0, 340, 180, true);
            charts.EndDrag();
            charts.PaintCrossSection(target.canvas(), 640, 420, in);
        }
    }
}

TEST(FarCoordinates, TheCableFormDrawingsFinish) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const model::struct_varSegment_LC trench = Trench(c);
        CablePhaseLayoutData layout;
        layout.X = {c.a, c.b, c.a};
        layout.Y = {c.b, c.a, c.b};
        layout.Cable = trench.Lines[0].Cable.Cable;
        for (int position : {0, 1, 2, 3}) {
            layout.PositionABC = position;
            RecordingCanvas canvas;
            DrawCablePhaseLayout(canvas, 400, 300, layout);
            ExpectBounded(canvas, "phase layout " + std::to_string(position));
        }
        model::struct_Cable cable = trench.Lines[2].Cable.Cable;
        cable.Conductor_Radius = c.a;
        cable.Shield_RadiusIn = c.b;
        cable.Shield_RadiusOut = c.b;
        cable.Cable_Full_Diametr = c.a;
        RecordingCanvas section;
        DrawCableSection(section, {0, 0, 620, 323}, cable);
        ExpectBounded(section, "cable section");
    }
}

TEST(FarCoordinates, GridValuesAreFewAndRising) {
    EXPECT_EQ(GridValues(-1, 3, 1), (std::vector<double>{-1, 0, 1, 2, 3}));
    struct GridCase {
        const char* name;
        double lo, hi, step;
        std::size_t most;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const GridCase cases[] = {
        {"collapsed far out", 1e33, 1e33, 1e-6, 1},
        {"a step below the spacing of doubles", 1e33, 1e33 + 3e17, 1e-6, 3},
        {"reversed", 2, 1, 1, 0},
        {"not finite", 0, inf, 1, 0},
        {"not a number", std::nan(""), 1, 1, 0},
        {"a step of zero", 0, 10, 0, kMaxGridValues + 1},
        {"a negative step", 0, 10, -1, kMaxGridValues + 1},
        {"a step of one in a range of 1e9", 0, 1e9, 1, kMaxGridValues + 1},
        {"1e-300 apart", 1e-300, 2e-300, 1e-6, 0},
    };
    for (const GridCase& g : cases) {
        SCOPED_TRACE(g.name);
        const std::vector<double> v = GridValues(g.lo, g.hi, g.step);
        EXPECT_LE(v.size(), g.most);
        for (std::size_t i = 1; i < v.size(); ++i) EXPECT_LT(v[i - 1], v[i]);
        for (double x : v) {
            EXPECT_GE(x, g.lo);
            EXPECT_LE(x, g.hi);
        }
    }
}

}  // namespace
}  // namespace korv::drawing
