/*
 * Draws a sketch record into a rectangle of a canvas, choosing among three families by the
 * record's kind. Line sketches go through a painter that scales a 320-unit design space, while
 * cable sketches work in rounded pixels and equipment sketches mostly hand over to the drawing
 * library. Each entry point paints the background white first and then may stop early when the
 * rectangle is too small or the record has no usable data. The painters share the canvas's pen,
 * brush and font, so their helpers set the drawing state they need before each shape, and cable
 * labels rely on the font that the entry point has set.
 */
#include "export/passport_sketches.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "settings/languages.h"
#include "base/numbers.h"
#include "drawing/equipment_symbols.h"
#include "drawing/rounding.h"
#include "drawing/tat_zero_diagram.h"
#include "drawing/vector_canvas.h"
#include "model/reactor_model.h"

namespace korv::exportx {

using drawing::Canvas;
using drawing::DivTrunc;
using drawing::Rect;
using drawing::RoundHalfEven;
using drawing::TColor;

namespace {

// ---------------------------------------------------------------------------
// Line sketches: a design space 320 units wide, drawn with the vector layer.

constexpr double kDesignWidth = 320;
// Lowest usable sketch height in design units, not pixels. A rectangle 640 pixels wide has a scale
// of 2, so it needs at least 110 pixels of height before anything beyond the white background is
// drawn.
constexpr double kMinDesignHeight = 55;

constexpr TColor kInk = 0x3C2C18;
constexpr TColor kSteel = 0x77674C;
constexpr TColor kGuide = 0xC4B194;
constexpr TColor kAccent = 0x9F6718;

// Resolves the colour before splitting it into channels, and gives full opacity. The vector
// layer's pen and brush take this form, while the canvas's own pen and brush take a TColor
// directly.
drawing::ArgbColor Argb(TColor c) {
    const TColor r = drawing::ResolveColor(c);
    return drawing::MakeColor(255, drawing::GetRed(r), drawing::GetGreen(r), drawing::GetBlue(r));
}

float F(double v) { return static_cast<float>(v); }

// The tools of one line sketch: one pen and one brush whose colour, width
// and dash change between shapes, two fonts and one string format.
class LinePainter {
public:
    // The translation is in pixels and the scale applies to design coordinates, so the order
    // matters. With rect.Left at 100 and a scale of 2, design x = 10 lands on pixel 120; scaling
    // first would multiply the offset as well. After this the drawing functions never deal with
    // pixels.
    LinePainter(Canvas& canvas, const Rect& rect, double scale)
        : g_(canvas),
          pen_(Argb(kSteel), 1),
          brush_(Argb(kInk)),
          regular_("Segoe UI", 12, 0),
          bold_("Segoe UI", 13, 1) {
        g_.SetSmoothingMode(4);
        g_.SetTextRenderingHint(0);
        g_.TranslateTransform(F(rect.Left), F(rect.Top));
        g_.ScaleTransform(F(scale), F(scale));
    }

    void Line(TColor color, bool dashed, double x1, double y1, double x2, double y2, double width) {
        SetPen(color, dashed, width);
        g_.DrawLine(pen_, F(x1), F(y1), F(x2), F(y2));
    }

    void Bezier(TColor color, double width, double x1, double y1, double x2, double y2, double x3, double y3,
                double x4, double y4) {
        SetPen(color, false, width);
        g_.DrawBezier(pen_, F(x1), F(y1), F(x2), F(y2), F(x3), F(y3), F(x4), F(y4));
    }

    // A filled square or circle of side 2 × radius.
    void Dot(TColor color, bool square, double cx, double cy, double radius) {
        brush_.SetColor(Argb(color));
        if (square)
            g_.FillRectangle(brush_, F(cx - radius), F(cy - radius), F(2 * radius), F(2 * radius));
        else
            g_.FillEllipse(brush_, F(cx - radius), F(cy - radius), F(2 * radius), F(2 * radius));
    }

    // The layout box is 20 units high and starts at y, so y is the top of the text, not its
    // baseline. Alignment works inside width: for far alignment the right edge of the text is at x
    // + width.
    void Text(const std::string& text, drawing::TStringAlignment align, bool bold, TColor color, double x, double y,
              double width) {
        brush_.SetColor(Argb(color));
        format_.SetAlignment(align);
        g_.DrawString(text, -1, bold ? bold_ : regular_, drawing::MakeRect(F(x), F(y), F(width), 20), &format_,
                      brush_);
    }

private:
    // Sets all three pen properties on every call because one pen serves every line and curve.
    // Leaving one out would let a dashed guide or a thick curve leak into the next shape.
    void SetPen(TColor color, bool dashed, double width) {
        pen_.SetColor(Argb(color));
        pen_.SetWidth(F(width));
        pen_.SetDashStyle(dashed ? 1 : 0);
    }

    // Works on the canvas passed to the constructor, with the transform set there, so a painter
    // must not outlive that canvas.
    drawing::TGPGraphics g_;
    drawing::TGPPen pen_;
    drawing::TGPSolidBrush brush_;
    drawing::TGPFont regular_;
    drawing::TGPFont bold_;
    drawing::TGPStringFormat format_;
};

using drawing::StringAlignmentCenter;
using drawing::StringAlignmentFar;
using drawing::StringAlignmentNear;

// The plotting area in design units, with y growing downwards, so bottom is the larger value.
// DrawLineSketch fills it, and the axis captions are placed just outside it.
struct PlotBox {
    double top = 0, bottom = 0, left = 0, right = 0;
};

// Draws the tower body first, then arms and insulator strings, then the points and their labels.
// The body is schematic: its height and the position of its axis follow the points, but its width
// is fixed at 48 units at the ground and 10 at the top.
void DrawTowerSketch(LinePainter& p, const TPassportSketch& s, const PlotBox& box) {
    if (s.Points.empty()) return;
    // The ranges start from zero and not from the first point, so the tower axis at X = 0 and the
    // ground at Y = 0 are inside the picture even if all points lie on one side.
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    for (const TPassportPoint& pt : s.Points) {
        min_x = std::min(min_x, pt.X);
        max_x = std::max(max_x, pt.X);
        min_y = std::min({min_y, pt.Y, pt.Ynew});
        max_y = std::max({max_y, pt.Y, pt.Ynew});
    }
    // A zero height range would make the vertical scale a division by zero, for example when all
    // heights are 0.
    if (max_y <= min_y) return;
    const double left = box.left, right = box.right, top = box.top, bottom = box.bottom;
    // Keeps 76 units free for labels at the sides. With the box from 25 to 295, 194 units remain:
    // offsets from -3 to 3 give about 32.3 units each, and X(3) is 257. The lower bound of 1 on
    // the span stops a nearly vertical row of points from being stretched over the full width.
    const double sx = (right - left - 76) / std::max(max_x - min_x, 1.0);
    // The 15 units left out put the highest point at top + 15. The tower top t is then 9 units
    // above that point, at top + 6.
    const double sy = (bottom - top - 15) / (max_y - min_y);
    auto X = [&](double x) { return (x - (min_x + max_x) / 2) * sx + (left + right) / 2; };
    auto Y = [&](double y) { return bottom - (y - min_y) * sy; };
    const double x0 = X(0), g = Y(0), t = std::max(top, Y(max_y) - 9);
    // Half the body width at height y: 5 at the top and 24 at the bottom of the box. When no
    // height is negative, the ground line is at the bottom and these values follow the two sloping
    // legs, so the braces and arms meet them.
    auto w = [&](double y) { return 5 + 19 * std::clamp((y - t) / std::max(bottom - t, 1.0), 0.0, 1.0); };

    p.Line(kInk, false, 8, g, 312, g, 1.4);
    p.Line(kSteel, false, x0 - 24, g, x0 - 5, t, 1.7);
    p.Line(kSteel, false, x0 + 24, g, x0 + 5, t, 1.7);
    p.Line(kSteel, false, x0 - 5, t, x0 + 5, t, 1.5);
    // Five panels of crossed braces. Each diagonal starts at the width of its upper level and ends
    // at that of its lower level. The horizontal is left out for the first panel because the tower
    // top is already drawn.
    for (int i = 0; i < 5; ++i) {
        const double ya = t + i * (g - t) / 5, yb = t + (i + 1) * (g - t) / 5;
        p.Line(kSteel, false, x0 - w(ya), ya, x0 + w(yb), yb, 1.2);
        p.Line(kSteel, false, x0 + w(ya), ya, x0 - w(yb), yb, 1.2);
        if (i > 0) p.Line(kSteel, false, x0 - w(ya), ya, x0 + w(ya), ya, 0.8);
    }
    for (const TPassportPoint& pt : s.Points) {
        const double px = X(pt.X), ya = Y(pt.Y), yc = Y(pt.Ynew);
        // An arm normally starts at the body's edge on the side of its point. A point inside the
        // body gets a short line from the axis instead, since an arm from the edge would run back
        // inwards.
        if (std::fabs(px - x0) > w(ya))
            p.Line(kSteel, false, px < x0 ? x0 - w(ya) : x0 + w(ya), ya, px, ya, 1.7);
        else
            p.Line(kSteel, false, x0, ya, px, ya, 1.5);
        // Earth wires have no insulator string, so only their arm is drawn. For phases the string
        // runs from Y down to Ynew, with four cross marks at 1/5 to 4/5 of its length.
        if (pt.IsEarthWire) continue;
        p.Line(kSteel, false, px, ya, px, yc, 1.45);
        for (int k = 1; k <= 4; ++k) {
            const double yk = ya + k * (yc - ya) / 5;
            p.Line(kSteel, false, px - 4, yk, px + 4, yk, 1.1);
        }
    }
    // A second pass over the points, so that the markers and labels lie over all arms and strings,
    // including those of later points.
    for (const TPassportPoint& pt : s.Points) {
        const double px = X(pt.X), yc = Y(pt.Ynew);
        if (pt.IsEarthWire)
            p.Dot(drawing::clBlack, true, px, yc, 4.5);
        else
            p.Dot(pt.Color, false, px, yc, 5);
        if (px > 265)
            p.Text(pt.Label, StringAlignmentFar, false, kInk, px - 48, yc - 8, 40);
        else
            p.Text(pt.Label, StringAlignmentNear, false, kInk, px + 7, yc - 8, 46);
    }
    p.Text("Y, " + s.UnitText, StringAlignmentNear, false, kInk, 7, top - 2, 65);
    p.Text("0", StringAlignmentCenter, false, kInk, x0 - 16, g + 3, 32);
    p.Text("X, " + s.UnitText, StringAlignmentFar, false, kInk, 248, g + 3, 66);
}

// Absolute comparison with the bound included. The tolerance is in the unit of the compared
// values, not relative to their size.
bool Near(double a, double b, double eps) { return std::fabs(a - b) <= eps; }

// Draws one offset coordinate of every route against the length of the segment: the left edge is
// the start and the right edge the end. The same code serves both plans; P and Q pick the X or the
// Y coordinate of the two ends.
void DrawPlanSketch(LinePainter& p, const TPassportSketch& s, const PlotBox& box) {
    if (s.Routes.empty()) return;
    const bool plan_x = s.Kind == psPlanX;
    const double left = box.left, right = box.right, top = box.top, bottom = box.bottom;
    auto P = [&](const TPassportRoute& r) { return plan_x ? r.X1 : r.Y1; };
    auto Q = [&](const TPassportRoute& r) { return plan_x ? r.X2 : r.Y2; };
    // Starting at zero keeps the zero guide line in range. If every route lies at 0, the range
    // becomes -1 to 1 so that V does not divide by zero. Otherwise a tenth is added on both sides:
    // offsets 0 and 5 give -0.5 to 5.5.
    double lo = 0, hi = 0;
    for (const TPassportRoute& r : s.Routes) {
        lo = std::min({lo, P(r), Q(r)});
        hi = std::max({hi, P(r), Q(r)});
    }
    if (std::fabs(hi - lo) <= 1e-9) {
        lo = -1;
        hi = 1;
    } else {
        const double d = hi - lo;
        lo -= 0.1 * d;
        hi += 0.1 * d;
    }
    // The two plans have opposite directions: positive X goes down the sheet, as in a view from
    // above, and positive Y goes up.
    auto V = [&](double v) {
        const double share = (v - lo) / (hi - lo) * (bottom - top);
        return plan_x ? top + share : bottom - share;
    };
    std::vector<double> ticks;
    // Keeps the tick values distinct, so routes that share an offset get one tick. Zero goes in
    // first, therefore a value within 1e-8 of it is dropped and the exact 0 stays.
    auto add_tick = [&ticks](double v) {
        for (double t : ticks)
            if (Near(t, v, 1e-8)) return;
        ticks.push_back(v);
    };
    add_tick(0);
    for (const TPassportRoute& r : s.Routes) {
        add_tick(P(r));
        add_tick(Q(r));
    }
    std::sort(ticks.begin(), ticks.end());
    // Both plans list their ticks from the top of the axis downwards.
    if (!plan_x) std::reverse(ticks.begin(), ticks.end());

    p.Line(kInk, false, left, top, left, bottom, 1.3);
    p.Line(kInk, false, left, bottom, right, bottom, 1.3);
    p.Line(kGuide, true, left, V(0), right, V(0), 1);
    p.Text((plan_x ? "X, " : "Y, ") + s.UnitText, StringAlignmentNear, false, kInk, 4, top - 20, 55);

    double last = -10000;
    const double zero_y = V(0);
    for (double v : ticks) {
        const double y = V(v);
        const bool is_zero = std::fabs(v) <= 1e-9;
        // Labels closer than 15 units would overlap. A tick near zero gives way to the zero tick
        // even if it comes earlier, so zero is never crowded out. With zero at y = 100, ticks at
        // 90 and 108 are skipped, while one at 80 is drawn.
        if (!((is_zero || std::fabs(y - zero_y) >= 15) && std::fabs(y - last) >= 15)) continue;
        p.Line(kInk, false, left - 3, y, left, y, 1);
        const std::string text = (v > 0 ? "+" : "") + base::FormatPattern(v, "0.##");
        p.Text(text, StringAlignmentFar, false, kInk, 1, y - 8, left - 8);
        last = y;
    }

    const std::size_t n = s.Routes.size();
    // Compares only the coordinate shown in this plan. Two routes with equal X but different Y
    // share a line in the X plan and have two lines in the Y plan.
    auto same = [&](std::size_t a, std::size_t b) {
        return Near(P(s.Routes[a]), P(s.Routes[b]), 1e-9) && Near(Q(s.Routes[a]), Q(s.Routes[b]), 1e-9);
    };
    // Routes that would cover each other are drawn once, by the first of them and in its colour.
    // Its caption collects those of the later ones, separated by commas; the later ones are
    // skipped when their turn comes.
    for (std::size_t j = 0; j < n; ++j) {
        bool drawn_before = false;
        for (std::size_t i = 0; i < j && !drawn_before; ++i) drawn_before = same(i, j);
        if (drawn_before) continue;
        const TPassportRoute& r = s.Routes[j];
        std::string caption = r.Caption;
        for (std::size_t k = j + 1; k < n; ++k)
            if (same(j, k)) caption += ", " + s.Routes[k].Caption;
        const double yp = V(P(r)), yq = V(Q(r));
        p.Line(r.Color, false, left, yp, right, yq, 1.8);
        p.Text(caption, StringAlignmentCenter, false, kInk, left + 2, (yp + yq) / 2 - 16, right - left - 4);
    }
    p.Text("0", StringAlignmentNear, false, kInk, left - 8, bottom + 4, 25);
    p.Text(s.EndLabel.empty() ? "L" : s.EndLabel, StringAlignmentFar, false, kInk, right - 105, bottom + 4, 105);
}

// Draws a span between two supports at fixed x. The supports reach Y, the conductor hangs from
// Ynew, and its lowest point is the sag below that. The horizontal direction has no scale.
void DrawProfileSketch(LinePainter& p, const TPassportSketch& s, const PlotBox& box) {
    if (s.ProfileY <= 0) return;
    const double xa = 18, xb = 302, base = box.bottom, xm = (xa + xb) / 2;
    // One scale serves all heights, so the higher of Y and Ynew ends 9 units below the top of the
    // box. With 149 units between top and bottom and a larger height of 14 m, k is 10 units per
    // metre. The check above keeps the divisor positive.
    const double k = (box.bottom - box.top - 9) / std::max(s.ProfileY, s.ProfileYnew + 1e-9);
    const double y_y = base - s.ProfileY * k;
    const double y_n = base - s.ProfileYnew * k;
    const double y_s = y_n + s.ProfileSag * k;

    p.Line(kInk, false, 5, base, 315, base, 1.5);
    p.Line(kInk, false, xa, base, xa, y_y, 1.5);
    p.Line(kInk, false, xb, base, xb, y_y, 1.5);
    p.Line(kGuide, true, xa, y_y, xb, y_y, 1);
    p.Line(kGuide, true, xa, y_n, xb, y_n, 1);
    // Control points at 4/3 of the sag make the curve the parabola whose
    // lowest point lies exactly the sag below the supports at mid-span.
    const double cy = y_n + 4 * s.ProfileSag * k / 3;
    // The control points stand at thirds of the span, which makes x advance evenly along the
    // curve. At the middle they weigh 3/4 together: with a sag of 30 units they lie 40 below the
    // supports, and 3/4 of 40 gives 30 again, where the dot is set.
    p.Bezier(kAccent, 2, xa, y_n, xa + (xb - xa) / 3, cy, xa + 2 * (xb - xa) / 3, cy, xb, y_n);
    p.Line(kGuide, true, xm, y_n, xm, base, 1.1);
    p.Dot(kAccent, false, xm, y_s, 3.5);

    p.Text("Y", StringAlignmentNear, false, kInk, xa + 7, y_y - 15, 50);
    // The label normally sits above its guide line. If Y and Ynew nearly coincide, the lower limit
    // moves it just below the Y line, so that it does not cover the label Y.
    p.Text("Ynew", StringAlignmentNear, false, kInk, xa + 7, std::max(y_y + 1, y_n - 16), 78);
    p.Text("f", StringAlignmentNear, false, kInk, xm + 8, (y_n + y_s) / 2 - 7, 48);
    p.Text("Ynew − f", StringAlignmentNear, false, kInk, xm + 8, (y_s + base) / 2 - 7, 100);
    p.Text("0", StringAlignmentNear, false, kInk, xa - 4, base + 3, 30);
    p.Text("L", StringAlignmentFar, false, kInk, xb - 20, base + 3, 23);
}

// ---------------------------------------------------------------------------
// Cable sketches: integer pixels on the canvas itself.

constexpr TColor kOutline = 0x625546;
// The fill colours from here to kConductor are repeated as literals in the cable legend of
// passport_table.cpp. Change both places together, or the legend will no longer match the section.
constexpr TColor kSheath = 0xAFA08B;
constexpr TColor kFiller = 0xF7EEE1;
constexpr TColor kScreen = 0x4FB2DC;
constexpr TColor kInsulation = 0xFBF6EF;
constexpr TColor kConductor = 0x5394DA;
constexpr TColor kDimension = 0x808080;

// Thin helpers over the canvas for the two cable sketches. The canvas is borrowed, and pen and
// brush are set again on each call because Text leaves the brush clear.
class CablePainter {
public:
    CablePainter(Canvas& canvas, int fh) : c_(canvas), fh_(fh) {}

    // Radii that round to zero are dropped, so a missing layer leaves no dot. The circles are
    // filled, therefore callers must draw from the outside inwards.
    void Circle(int x, int y, int r, TColor fill) {
        if (r < 1) return;
        c_.pen = {kOutline, 1, drawing::PenStyle::Solid};
        c_.brush = {fill, drawing::BrushStyle::Solid};
        c_.Ellipse(x - r, y - r, x + r, y + r);
    }

    // The line thickness grows with the font height: 26 gives 2 pixels for weight 1 and 4 pixels
    // for weight 2. It never falls below one pixel.
    void Line(int x1, int y1, int x2, int y2, TColor color, int weight) {
        c_.pen = {color, std::max(1, std::max(1, fh_ / 13) * weight), drawing::PenStyle::Solid};
        c_.MoveTo(x1, y1);
        c_.LineTo(x2, y2);
    }

    void Text(int x, int y, const std::string& text) {
        c_.brush.Style = drawing::BrushStyle::Clear;
        c_.font.Color = drawing::clBlack;
        c_.TextOut(x, y, text);
    }

private:
    Canvas& c_;
    int fh_;
};

bool IsThreeCore(std::int32_t type) { return type == 2 || type == 3; }

// Shows where the phases lie relative to each other, centred in the area and with one scale for
// both directions. For a three-core cable the points are cores, and a common sheath is drawn
// behind them.
void DrawCableLayout(CablePainter& p, const TPassportSketch& s, const Rect& a, int mx) {
    if (s.Points.empty()) return;
    const double L = a.Left, T = a.Top, R = a.Right, B = a.Bottom;
    double min_x = s.Points[0].X, max_x = min_x, low = s.Points[0].Ynew, high = s.Points[0].Y;
    for (const TPassportPoint& pt : s.Points) {
        min_x = std::min(min_x, pt.X);
        max_x = std::max(max_x, pt.X);
        low = std::min(low, pt.Ynew);
        high = std::max(high, pt.Y);
    }
    const double span_y = high - low;
    // Adds 16 percent to the height and, below, 23 percent to the width as margin. The tiny
    // minimum only avoids a division by zero when all points share a coordinate; the scale is then
    // limited by the cable's diameter.
    const double dy = std::max(span_y + std::max(0.16 * span_y, 1e-9), 1e-9);
    const double span_x = max_x - min_x;
    const double dx = std::max(span_x + std::max(0.23 * span_x, 1e-9), 1e-9);
    double k = std::min((R - L) / dx, (B - T) / dy);
    const double side = std::min(R - L, B - T);
    // Limits a cable to a third of the shorter side. With a side of 250 pixels and a diameter of
    // 40, k is at most 250 / 120, about 2.08.
    k = std::min(k, side / std::max(1.0, 3 * s.CableDiameter));
    // Both functions capture k by reference. The reduction for a three-core sheath below therefore
    // also moves the cores, which keeps them in proportion to the sheath.
    auto X = [&](double x) { return RoundHalfEven((x - (min_x + max_x) / 2) * k + (L + R) / 2); };
    auto Y = [&](double y) { return RoundHalfEven((T + B) / 2 - (y - (low + high) / 2) * k); };
    if (IsThreeCore(s.Cable.Core_Count)) {
        // One sheath around all cores, never wider than 0.84 of the shorter side.
        const double rc = s.Cable.Cable_Full_Diametr;
        k = std::min(k, side * 0.42 / std::max(1.0, rc));
        double sum_x = 0, sum_y = 0;
        for (const TPassportPoint& pt : s.Points) {
            sum_x += pt.X;
            sum_y += pt.Y;
        }
        const double n = static_cast<double>(s.Points.size());
        const int cx = X(sum_x / n), cy = Y(sum_y / n);
        p.Circle(cx, cy, RoundHalfEven(rc * k), kSheath);
        p.Circle(cx, cy, RoundHalfEven(rc * k * 0.94), kFiller);
    }
    for (const TPassportPoint& pt : s.Points) {
        const int x = X(pt.X), y = Y(pt.Ynew);
        // Keeps each marker between 3 pixels and mx. In the example of a 250-pixel side and a
        // diameter of 40, the computed radius is 42 and an mx of 25 reduces it to 25.
        const int r = std::max(3, std::min(mx, RoundHalfEven(s.CableDiameter * k * 0.5)));
        p.Circle(x, y, r, pt.Color);
        p.Text(x + 4, y + 5, pt.Label);
    }
    p.Text(a.Left, a.Bottom + 3, "X / Y");
}

// Draws the cross-section to scale from the outside inwards, each filled circle covering the
// middle of the one before. The dimension lines and their labels come last, over the fills.
void DrawCableSection(CablePainter& p, const TPassportSketch& s, const Rect& a, int fh) {
    const model::struct_Cable& c = s.Cable;
    const double rc_mm = c.Cable_Full_Diametr, r1 = c.Conductor_Radius, t2 = c.Insulator_Thickness;
    const double r2 = c.Shield_RadiusIn, r3 = c.Shield_RadiusOut, dab = c.D;
    // The outer radius is the divisor of the scale, so without it there is nothing to draw. With
    // it, the cable takes 86 percent of the shorter side: a side of 200 pixels and a radius of 20
    // give 4.3 pixels per unit.
    if (rc_mm <= 0) return;
    const std::int32_t type = c.Core_Count;
    const double k = std::min(a.Width(), a.Height()) * 0.43 / rc_mm;
    const int x0 = RoundHalfEven((a.Left + a.Right) / 2.0), y0 = RoundHalfEven((a.Top + a.Bottom) / 2.0);
    const int rc = RoundHalfEven(std::max(0.0, r1) * k);
    auto px = [k](double v) { return RoundHalfEven(v * k); };

    p.Circle(x0, y0, px(rc_mm), kSheath);
    // The screen is drawn only for types 0 and 2, and only if its radii form a real ring.
    // Otherwise a type 2 cable falls back to the plain three-core filling.
    const bool screen = (type == 0 || type == 2) && r3 > r2 && r2 > 0;
    if (screen) {
        // The ring is made of two discs: the screen colour out to r3, then the filler colour out
        // to r2. Limiting both to the cable's radius keeps the ring inside the sheath.
        p.Circle(x0, y0, px(std::min(rc_mm, r3)), kScreen);
        p.Circle(x0, y0, px(std::min(rc_mm, r2)), kFiller);
    } else if (IsThreeCore(type)) {
        p.Circle(x0, y0, RoundHalfEven(rc_mm * 0.94 * k), kFiller);
    } else {
        p.Circle(x0, y0, px(std::min(rc_mm, r1 + t2)), kFiller);
    }
    if (IsThreeCore(type)) {
        // Centres at this distance from the middle form an equilateral triangle with side dab. For
        // dab = 20 the distance is about 11.55.
        const double d = dab / std::sqrt(3.0);
        const char* letters[] = {"A", "B", "C"};
        int cx[3] = {}, cy[3] = {};
        for (int i = 0; i < 3; ++i) {
            // The angles are 90, 210 and 330 degrees, so A is on top, B at the lower left and C at
            // the lower right. The sine is subtracted because pixel y grows downwards.
            const double angle = 2 * std::numbers::pi * i / 3 + std::numbers::pi / 2;
            cx[i] = x0 + RoundHalfEven(std::cos(angle) * d * k);
            cy[i] = y0 - RoundHalfEven(std::sin(angle) * d * k);
            p.Circle(cx[i], cy[i], px(r1 + t2), kInsulation);
            p.Circle(cx[i], cy[i], rc, kConductor);
            p.Text(cx[i] - fh / 2, cy[i] - fh / 2, letters[i]);
            // All three cores have the same size, so only A carries the dimension lines.
            if (i == 0) {
                p.Line(cx[i], cy[i], cx[i] + rc, cy[i], kDimension, 1);
                p.Text(cx[i] + 2, cy[i] + 2, "R1");
                p.Line(cx[i] + rc, cy[i], cx[i] + px(r1 + t2), cy[i], kDimension, 1);
                p.Text(cx[i] + rc, cy[i] - fh, "T2");
            }
        }
        if (d > 0) {
            p.Line(cx[0], cy[0], cx[1], cy[1], kDimension, 1);
            p.Text(DivTrunc(cx[0] + cx[1], 2), DivTrunc(cy[0] + cy[1], 2), "Dab");
        }
    } else {
        p.Circle(x0, y0, rc, kConductor);
        p.Line(x0, y0, x0 + rc, y0, kDimension, 1);
        p.Text(x0 + 3, y0 - fh, "R1");
        p.Text(x0 - fh, y0 + fh / 2, "F1");
        p.Line(x0 + rc, y0, x0 + px(std::min(rc_mm, r1 + t2)), y0, kDimension, 1);
        p.Text(x0 + rc + 2, y0 - fh, "T2");
    }
    p.Line(x0, y0, x0, y0 - px(rc_mm), kDimension, 1);
    p.Text(x0 + 3, y0 - px(rc_mm) + 3, "Rc");
    if (screen) {
        // The same offset in x and y gives a line at 45 degrees whose length is very close to r3,
        // so it ends on the outer edge of the screen and stays clear of the vertical Rc line.
        const int d = RoundHalfEven(r3 * k * 0.707);
        p.Line(x0, y0, x0 + d, y0 - d, kDimension, 1);
        p.Text(x0 + RoundHalfEven(r3 * k * 0.45), y0 - RoundHalfEven(r3 * k * 0.6), "R3");
        p.Line(x0, y0, x0 - px(r2), y0, kDimension, 1);
        p.Text(x0 - px(r2), y0 - fh, "R2");
        p.Line(x0 - px(r3), y0, x0 - px(r2), y0, kDimension, 2);
        p.Text(x0 - px(r3), y0 + fh, "T1");
        p.Text(x0 - 2 * fh, y0 + RoundHalfEven((r2 + r3) * k * 0.5) - fh, "F2");
    }
    p.Text(a.Left, a.Bottom + 2, app::LangText("detail.unit_mm"));
}

// ---------------------------------------------------------------------------
// Equipment sketch.

std::string ImpedanceText(const model::struct_Z& z) {
    // The sign goes before the j and the number after it is absolute. R = 0.5 with X = -0.3 gives
    // "Z₀=0.5−j0.3".
    std::string out = "Z₀=" + base::FormatPattern(z.R, "0.####");
    if (z.X >= 0)
        out += "+j" + base::FormatPattern(z.X, "0.####");
    else
        out += "−j" + base::FormatPattern(std::fabs(z.X), "0.####");
    return out;
}

// The zero-sequence branches of a transformer's own network, one per line.
class ZeroBranchList {
public:
    // Derives all sizes from the width: 500 pixels give a font height of 20 and a pen width of 1.
    // The font is set here because Centered measures text on the same canvas, so construct the
    // list before drawing or measuring.
    ZeroBranchList(Canvas& canvas, const Rect& r)
        : c_(canvas),
          fh_(std::max(9, DivTrunc(r.Width(), 25))),
          xc_(DivTrunc(r.Left + r.Right, 2)),
          xl_(r.Left + 2 * fh_),
          xr_(r.Right - 2 * fh_),
          pen_width_(std::max(1, DivTrunc(r.Width(), 260))) {
        c_.font.Name = "Segoe UI";
        c_.font.Height = -fh_;
        c_.font.Bold = false;
        c_.font.Italic = false;
        c_.font.Orientation = 0;
        c_.font.Color = drawing::clBlack;
    }

    int font_height() const { return fh_; }

    void Centered(int centre, int top, const std::string& text) {
        c_.brush.Style = drawing::BrushStyle::Clear;
        c_.TextOut(centre - DivTrunc(c_.TextWidth(text), 2), top, text);
    }

    // Returns the row under the impedance text, where a caption may go.
    int Branch(const std::string& left, const std::string& right, const model::struct_Z& z, int y, bool loop) {
        const int m = DivTrunc(xl_ + xr_, 2), fh = fh_;
        c_.pen = {drawing::clBlack, pen_width_, drawing::PenStyle::Solid};
        if (loop) {
            const drawing::Point path[] = {
                {m - 3 * fh, y}, {m - 3 * fh, y + fh}, {m + 3 * fh, y + fh}, {m + 3 * fh, y}, {m - 3 * fh, y}};
            c_.Polyline(path);
        } else {
            c_.MoveTo(xl_, y);
            c_.LineTo(xr_, y);
        }
        // The white box is drawn after the line and covers its middle, which turns the line into
        // an impedance symbol 4 font heights wide. A loop is 6 font heights wide, so its sides
        // remain visible.
        c_.brush = {drawing::clWhite, drawing::BrushStyle::Solid};
        c_.Rectangle(m - 2 * fh, y - DivTrunc(fh, 3), m + 2 * fh, y + DivTrunc(fh, 3) + 1);
        Centered(xl_, y - fh, left);
        Centered(xr_, y - fh, right);
        // A loop's lower side runs fh under the line, through the place the
        // text takes under a plain branch: the text goes under the loop.
        const int top = loop ? y + fh + pen_width_ + 1 : y + DivTrunc(fh, 2);
        const std::string text = ImpedanceText(z);
        Centered(m, top, text);
        return top + c_.TextHeight(text);
    }

    int Center() const { return xc_; }

private:
    Canvas& c_;
    int fh_;
    int xc_, xl_, xr_;
    int pen_width_;
};

// Draws either the single ground branch, which takes precedence over the model's branches, or one
// row for each branch of the model. The clamp keeps the loop inside the fixed branch array; a
// count of 0 gives a message and avoids dividing by it.
void DrawZeroBranchList(Canvas& canvas, const model::TTATZeroNetworkResult& net, const Rect& r) {
    ZeroBranchList list(canvas, r);
    const int fh = list.font_height();
    const int middle = DivTrunc(r.Top + r.Bottom, 2);
    if (net.GroundBranch.Present) {
        list.Branch(net.GroundBranch.Bus1, net.GroundBranch.Bus2, net.GroundBranch.Z, middle, false);
        return;
    }
    const int count = std::clamp<int>(net.Model.BranchCount, 0, model::kTATZeroMaxBranches);
    if (count == 0) {
        list.Centered(list.Center(), middle, app::LangText("export.no_branches"));
        return;
    }
    const int h = DivTrunc(r.Height(), count);
    for (int i = 0; i < count; ++i) {
        const model::TTATZeroBranch& b = net.Model.Branches[static_cast<std::size_t>(i)];
        // The middle of the branch's row. With a height of 300 and three branches, the rows are
        // 100 high and the lines lie 50, 150 and 250 below the top.
        const int y = r.Top + i * h + DivTrunc(h, 2);
        // A delta branch is drawn as a loop with Δ at both ends instead of its node labels. Its
        // reference node still appears in the caption.
        const bool delta = b.Kind == model::zbDelta;
        const std::string from = delta ? "Δ" : ZeroNodeLabel(net, b.FromNode);
        const std::string to = delta ? "Δ" : ZeroNodeLabel(net, b.ToNode);
        const int below = list.Branch(from, to, b.Z, y, delta);
        if (b.Kind == model::zbWinding || delta)
            list.Centered(list.Center(), std::max(y + 2 * fh, below),
                          "ref " + ZeroNodeLabel(net, b.ReferenceNode) + " · k=" +
                              base::FormatPattern(b.Ratio, "0.####"));
    }
}

}  // namespace

void DrawPassportSketch(Canvas& canvas, const TPassportSketch& sketch, const Rect& rect) {
    switch (sketch.Kind) {
        case psEquipment: DrawEquipmentSketch(canvas, sketch, rect); break;
        case psTower:
        case psPlanX:
        case psPlanY:
        case psProfile: DrawLineSketch(canvas, sketch, rect); break;
        case psCable:
        case psCableLayout: DrawCableSketch(canvas, sketch, rect); break;
    }
}

void DrawLineSketch(Canvas& canvas, const TPassportSketch& sketch, const Rect& rect) {
    if (rect.IsEmpty()) return;
    canvas.brush = {drawing::clWhite, drawing::BrushStyle::Solid};
    canvas.FillRect(rect);
    // One scale for both directions, taken from the width alone, so shapes are not distorted. A
    // rectangle of 640 by 400 pixels gives a scale of 2 and a design height of 200; with a title
    // the plot then runs from 37 to 173.
    const double s = rect.Width() / kDesignWidth;
    const double height = rect.Height() / s;
    if (height < kMinDesignHeight) return;
    LinePainter p(canvas, rect, s);
    if (!sketch.Title.empty()) p.Text(sketch.Title, StringAlignmentNear, true, kAccent, 5, 4, 310);
    PlotBox box;
    box.top = sketch.Title.empty() ? 20 : 37;
    // The 27 units below the plot hold the axis labels, whose boxes start at most 4 units under it
    // and are 20 high.
    box.bottom = height - 27;
    box.left = 25;
    box.right = 295;
    switch (sketch.Kind) {
        case psTower: DrawTowerSketch(p, sketch, box); break;
        case psPlanX:
        case psPlanY:
            // The plans need a wider left margin than the other sketches, for the tick values
            // beside the axis.
            box.left = 55;
            box.right = 306;
            DrawPlanSketch(p, sketch, box);
            break;
        case psProfile: DrawProfileSketch(p, sketch, box); break;
        default: break;
    }
}

void DrawCableSketch(Canvas& canvas, const TPassportSketch& sketch, const Rect& rect) {
    if (rect.IsEmpty()) return;
    canvas.brush = {drawing::clWhite, drawing::BrushStyle::Solid};
    canvas.FillRect(rect);
    const int fh = std::max(9, DivTrunc(rect.Width(), 25));
    canvas.font.Name = "Segoe UI";
    canvas.font.Height = -fh;
    canvas.font.Bold = true;
    canvas.font.Italic = false;
    canvas.font.Orientation = 0;
    CablePainter p(canvas, fh);
    // The title uses the bold font set above. Bold is switched off right after it, since the
    // labels in the diagram go through the same canvas font.
    p.Text(rect.Left + 5, rect.Top + 5, sketch.Title);
    canvas.font.Bold = false;
    const int mx = std::max(12, DivTrunc(rect.Width(), 12));
    const Rect area{rect.Left + mx, rect.Top + 2 * fh, rect.Right - mx, rect.Bottom - 2 * fh};
    // A small rectangle can have no room left after the margins. The title then stays as the only
    // content.
    if (area.IsEmpty()) return;
    if (sketch.Kind == psCableLayout)
        DrawCableLayout(p, sketch, area, mx);
    else
        DrawCableSection(p, sketch, area, fh);
}

void DrawEquipmentSketch(Canvas& canvas, const TPassportSketch& sketch, const Rect& rect) {
    canvas.brush = {drawing::clWhite, drawing::BrushStyle::Solid};
    canvas.FillRect(rect);
    const int pad = std::max(3, DivTrunc(rect.Width(), 40));
    Rect r{rect.Left + pad, rect.Top + pad, rect.Right - pad, rect.Bottom - pad};
    // On a very small rectangle the padding would turn the edges around. Both edges then meet in
    // the middle, the size becomes 0, and the check below ends the drawing.
    if (r.Left > r.Right) r.Left = r.Right = DivTrunc(rect.Left + rect.Right, 2);
    if (r.Top > r.Bottom) r.Top = r.Bottom = DivTrunc(rect.Top + rect.Bottom, 2);
    if (r.Width() < 48 || r.Height() < 48) return;
    // Font sizes and pen widths of the networks follow the page's zoom: the
    // half-column width against the workbook's 53 pixels.
    const double zoom =
        sketch.ColSpan > 0 ? static_cast<double>(rect.Width()) / (sketch.ColSpan * kPassportHalfColumnWidth) : 1.0;

    // Mode 0 shows the symbol and needs no results. The other modes show a sequence network, so
    // without a calculation a message takes its place.
    if (sketch.Mode != 0 && !sketch.Calculated) {
        canvas.font.Name = "Segoe UI";
        canvas.font.Height = -std::max(9, DivTrunc(r.Width(), 25));
        canvas.font.Bold = false;
        canvas.font.Italic = false;
        canvas.font.Orientation = 0;
        canvas.font.Color = drawing::clBlack;
        canvas.brush.Style = drawing::BrushStyle::Clear;
        drawing::TextFormat format;
        format.Align = drawing::TextAlign::Center;
        format.VCenter = true;
        format.SingleLine = true;
        canvas.TextRect(r, app::LangText("export.not_calculated"), format);
        return;
    }
    if (sketch.IsTransformer) {
        if (sketch.Mode == 0) {
            drawing::DrawTatSymbol(canvas, r, sketch.TAT, app::LangText("tat.hv"), app::LangText("tat.mv"),
                                   app::LangText("tat.lv"));
        } else if (sketch.Mode == 1) {
            // The list of branches is used only for a separate topology without an error text.
            // Every other transformer case beyond mode 1 uses the standard zero-sequence detail.
            drawing::DrawTATZeroDetail(canvas, r, sketch.TAT, 1, false, zoom);
        } else if (sketch.TATZero.UsesSeparateTopology && sketch.TATZero.ErrorText.empty()) {
            DrawZeroBranchList(canvas, sketch.TATZero, r);
        } else {
            drawing::DrawTATZeroDetail(canvas, r, sketch.TAT, 2, false, zoom);
        }
        return;
    }
    if (sketch.Mode == 0)
        drawing::DrawReactorSymbol(canvas, r, model::GetReactorKind(sketch.Reac.Reac), drawing::clBlack);
    else
        drawing::DrawReactorNetwork(canvas, r, sketch.Reac,
                                    sketch.Mode == 1 ? drawing::rdsPositive : drawing::rdsZero, drawing::clBlack,
                                    zoom);
}

std::string ZeroNodeLabel(const model::TTATZeroNetworkResult& network, model::TTATZeroNode node) {
    if (node == model::znGround) return "0";
    // The range test relies on the port nodes being consecutive between znHV and znLV3. PortSlot
    // then turns the node into the index of its bus.
    if (node >= model::znHV && node <= model::znLV3) {
        const std::string& bus = network.PortBuses[static_cast<std::size_t>(model::PortSlot(node))];
        return bus.empty() ? "?" : bus;
    }
    if (node == model::znCore) return "C";
    if (node == model::znSplit) return "M";
    // Node values after the named ones are numbered from 1: value 8 gives "N1" and value 11 gives
    // "N4". A change to the order of the node enumeration must be matched here.
    return "N" + std::to_string(static_cast<int>(node) - 7);
}

}  // namespace korv::exportx
