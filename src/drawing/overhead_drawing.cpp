/*
 * Turns an overhead line row into points and span curves and paints them as two pictures, the
 * tower seen along the line and the sagging span seen from the side. BuildOverheadGeometry
 * converts the row to metres and numbers circuits from 1 upwards and shield wires from -1
 * downwards, so that 0 can mean that nothing is selected. The two view classes keep this data with
 * the display state, draw into a back buffer and ask their host to repaint after a change.
 * Painting the tower also records where each point landed, and pointer moves are matched against
 * these positions.
 */
#include "drawing/overhead_drawing.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "settings/languages.h"
#include "base/numbers.h"
#include "base/text.h"
#include "drawing/rounding.h"
#include "drawing/segment_plan_view.h"
#include "drawing/vector_canvas.h"

namespace korv::drawing {

namespace {

// The values have red in the low byte: the first colour is red and the second blue.
constexpr TColor kCircuitColors[] = {0x0000FF, 0xFF0000, 0x008000, 0xFF00FF, 0x800000, 0x008080,
                                     0x808000, 0x800080, 0x000080, 0xFFFF00, 0x808080, 0x0080FF};

// Measured in the current font to reserve room for the numbers left of the axis, so the plot does
// not shift sideways when the values change.
constexpr const char* kWidestPlotNumber = "-000.000";

// Pixels from the origin beyond which no picture reaches (cairo's surfaces
// end at 32767).
constexpr double kDashReach = 65536;

}  // namespace

TColor CircuitColor(std::int32_t index) {
    // Negative indexes take the first colour and the palette repeats after twelve, so index 12 has
    // the colour of index 0.
    return kCircuitColors[std::max(index, 0) % static_cast<std::int32_t>(std::size(kCircuitColors))];
}

bool IsFiniteValue(double v) { return std::isfinite(v); }

void AddOverheadPoint(std::vector<TOverheadPoint>& points, std::int32_t circuit, TOverheadPointKind kind,
                      const std::string& caption, TColor color, double x, double y) {
    // One infinite or NaN coordinate would spoil the range and with it the scale of the whole
    // picture, so such a point is dropped here.
    if (!IsFiniteValue(x) || !IsFiniteValue(y)) return;
    TOverheadPoint p;
    p.X = x / 1000;  // mm to m
    p.Y = y / 1000;
    p.Circuit = circuit;
    p.Kind = kind;
    p.Caption = caption;
    p.Color = color;
    points.push_back(std::move(p));
}

// Heights and sag come in millimetres but hmin in metres. Only the first three decide whether the
// trace is kept; Hmin does not enter the curve's geometry and is just printed in the panel. For y
// = 20000, ynew = 18000 and sag = 5000 the curve hangs from 18 m down to 13 m.
void AddSpanTrace(std::vector<TSpanTrace>& traces, std::int32_t circuit, const std::string& caption, TColor color,
                  double y, double ynew, double sag, double hmin) {
    if (!IsFiniteValue(y) || !IsFiniteValue(ynew) || !IsFiniteValue(sag)) return;
    if (y <= 0 || sag < 0) return;
    TSpanTrace t;
    t.Y = y / 1000;  // mm to m
    t.Ynew = ynew / 1000;
    t.Sag = sag / 1000;
    t.Hmin = hmin;  // already m
    t.Circuit = circuit;
    t.Color = color;
    t.Caption = caption;
    traces.push_back(std::move(t));
}

void BuildOverheadGeometry(const model::struct_varLC& row, std::vector<TOverheadPoint>& points,
                           std::vector<TSpanTrace>& traces) {
    points.clear();
    traces.clear();
    const auto& circuits = row.Line.Circuits;
    for (std::size_t i = 0; i < circuits.size(); ++i) {
        const model::struct_CN& cn = circuits[i];
        if (!cn.Yes) continue;
        const std::int32_t number = static_cast<std::int32_t>(i) + 1;
        const TColor color = CircuitColor(static_cast<std::int32_t>(i));
        const model::struct_PhaseCoord* phases[] = {&cn.PhaseA, &cn.PhaseB, &cn.PhaseC};
        const char* letters[] = {"A", "B", "C"};
        const model::struct_PhaseCoord* lowest = phases[0];
        for (int k = 0; k < 3; ++k) {
            const model::struct_PhaseCoord& ph = *phases[k];
            const std::string caption = std::to_string(number) + letters[k];
            // The attachment and the conductor of a phase get the same caption and circuit number,
            // by which DrawTowerPicture later finds the pair.
            if (ph.y > 0) {
                AddOverheadPoint(points, number, opAttachment, caption, color, ph.x, ph.y);
                AddOverheadPoint(points, number, opConductor, caption, color, ph.x, ph.yNew);
            }
            // A circuit gets one span curve, that of the phase with the smallest yNew; on a tie
            // the earlier phase stays. All phases share the circuit's sag, so this is the one that
            // comes closest to the ground.
            if (ph.yNew < lowest->yNew) lowest = &ph;
        }
        AddSpanTrace(traces, number, app::Local().sCircuit + " " + std::to_string(number), color, lowest->y,
                     lowest->yNew, cn.Sag, cn.Hmin);
    }
    const auto& shields = row.Line.Neutrales;
    for (std::size_t i = 0; i < shields.size(); ++i) {
        const model::struct_CN& sw = shields[i];
        // Shield wires have one height here, which is passed as both Y and Ynew, so their two
        // levels coincide in the span picture.
        if (!sw.Yes || sw.mode == 4 || !(sw.PhaseA.y > 0)) continue;
        const std::int32_t number = static_cast<std::int32_t>(i) + 1;
        AddOverheadPoint(points, -number, opShield, "T" + std::to_string(number), clBlack, sw.PhaseA.x, sw.PhaseA.y);
        AddSpanTrace(traces, -number, app::Local().sShield + " " + std::to_string(number), clNavy, sw.PhaseA.y,
                     sw.PhaseA.y, sw.Sag, sw.Hmin);
    }
}

void PrepareBackBuffer(Bitmap& bitmap, int width, int height) {
    bitmap.SetSize(width, height);
    bitmap.canvas().SetAntialias(true);
}

void PaintBackBuffer(const Bitmap& bitmap, Canvas& target, int, int) { target.Draw(0, 0, bitmap); }

// Sets every pen, brush and font property the pictures rely on. The buffer's canvas is used again
// for the next paint, so without this a bold font or a wide pen could carry over.
void ClearPlotCanvas(Canvas& canvas, int w, int h) {
    canvas.brush.Style = BrushStyle::Solid;
    canvas.brush.Color = kPlotWhite;
    canvas.FillRect({0, 0, w, h});
    canvas.font.Name = "Segoe UI";
    canvas.font.Height = -11;
    canvas.font.Color = kPlotInk;
    canvas.font.Bold = false;
    canvas.font.Italic = false;
    canvas.pen.Style = PenStyle::Solid;
    canvas.pen.Width = 1;
    canvas.pen.Color = kPlotInk;
}

void DrawPlotLine(Canvas& canvas, int x1, int y1, int x2, int y2, TColor color, int style, int width) {
    canvas.pen.Color = color;
    canvas.pen.Width = width;
    canvas.pen.Style = PenStyle::Solid;
    if (style == kPlotDashed || style == kPlotDotted) {
        if (style == kPlotDashed)
            DrawDashes(canvas, x1, y1, x2, y2, 7, 4);
        else
            DrawDashes(canvas, x1, y1, x2, y2, 1.5, 3);
    } else {
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    }
    // The width goes back to 1, but the colour stays as set; later shapes have to choose their
    // own.
    canvas.pen.Width = 1;
}

void DrawDashes(Canvas& canvas, int x1, int y1, int x2, int y2, double on, double off) {
    // Dashes are drawn one by one with a solid pen, so every toolkit gives
    // the same dash pattern.
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::hypot(dx, dy);
    // A line of no length has no direction to divide by.
    if (!(len > 0)) return;
    const double ux = dx / len, uy = dy / len;
    // Only the part within reach of any picture gets dashes: a line to a
    // far-away point would otherwise ask for billions of them.
    double from = 0, to = len;
    // For each axis, a and b are the distances along the line at which it enters and leaves the
    // reachable band, and from and to keep the part common to both axes. A horizontal line from 0
    // to 1000000 is cut at 65536, which leaves about 6000 dashes of period 11 where it would have
    // had some 91000.
    for (const auto& [p, d] : {std::pair{double(x1), dx}, std::pair{double(y1), dy}}) {
        // Along this axis the coordinate never changes, so the line lies wholly inside or wholly
        // outside the band, and the division below is avoided.
        if (d == 0) {
            if (std::fabs(p) > kDashReach) return;
            continue;
        }
        double a = (-kDashReach - p) / d * len, b = (kDashReach - p) / d * len;
        // On a line that runs towards smaller coordinates the far limit comes out first.
        if (a > b) std::swap(a, b);
        from = std::max(from, a);
        to = std::min(to, b);
    }
    if (!(from < to)) return;
    // The pattern keeps its phase from the line's start.
    const double period = on + off;
    // Starts at the last whole period before the visible part and trims the dash that straddles
    // the edge. With from = 100 and dashes of 7 and 4 the walk starts at 99 and the first dash
    // runs from 100 to 106.
    for (double d = std::floor(from / period) * period; d < to; d += period) {
        const double e = std::min(d + on, to);
        const double s = std::max(d, from);
        if (!(s < e)) continue;
        // Both ends are computed from the line's start and not from the previous dash, so rounding
        // errors do not add up.
        canvas.MoveTo(x1 + RoundHalfEven(ux * s), y1 + RoundHalfEven(uy * s));
        canvas.LineTo(x1 + RoundHalfEven(ux * e), y1 + RoundHalfEven(uy * e));
    }
}

void DrawPlotText(Canvas& canvas, int x, int y, const std::string& text, TColor color) {
    // A clear brush lets the drawing show behind the letters. Solid is restored at once because
    // the filled shapes of the pictures expect it.
    canvas.brush.Style = BrushStyle::Clear;
    canvas.font.Color = color;
    canvas.TextOut(x, y, text);
    canvas.brush.Style = BrushStyle::Solid;
}

// Circles and squares are filled with the colour, while a conductor's triangle is white inside.
// Pen and brush keep the marker's colours afterwards.
void DrawPointMarker(Canvas& canvas, int x, int y, TOverheadPointKind kind, TColor color) {
    canvas.pen.Color = color;
    canvas.pen.Style = PenStyle::Solid;
    canvas.pen.Width = 1;
    canvas.brush.Style = BrushStyle::Solid;
    canvas.brush.Color = color;
    switch (kind) {
        case opAttachment:
            canvas.Ellipse(x - 4, y - 4, x + 5, y + 5);
            break;
        case opConductor: {
            canvas.brush.Color = kPlotWhite;
            const Point triangle[] = {{x, y - 5}, {x - 5, y + 4}, {x + 5, y + 4}};
            canvas.Polygon(triangle);
            break;
        }
        case opShield:
            canvas.Rectangle(x - 4, y - 4, x + 5, y + 5);
            break;
    }
}

std::string FormatPlotNumber(double v) {
    // Values that would round to zero are written without a sign, so -0.0004 gives "0".
    if (std::fabs(v) < 0.0005) return "0";
    return base::FormatPattern(v, "0.###");
}

std::string HminUnitText() {
    // The unit is whatever follows the first comma of the translated Hmin caption, so "Hmin, m"
    // gives "m" and the axes follow the language.
    const std::string text = app::LangText("passport.hmin");
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return "m";
    return base::Trim(text.substr(comma + 1));
}

// Keeps the list ascending and free of near-equal values, which both label loops need. The new
// value is appended and moved down past the larger ones: 3 put into {0, 5} gives {0, 3, 5}.
void InsertSortedValue(std::vector<double>& list, double v) {
    for (double e : list)
        if (std::fabs(e - v) < 1e-7) return;
    list.push_back(v);
    for (std::size_t i = list.size() - 1; i > 0 && list[i - 1] > list[i]; --i) std::swap(list[i - 1], list[i]);
}

// The drawing order is also the stacking order: grid, axes and labels first, then the points with
// their markers on top. On return screen_points is either empty or holds one entry for each point
// in the same order, which lets MouseMove use one index for both lists.
void DrawTowerPicture(Canvas& canvas, int w, int h, const std::vector<TOverheadPoint>& points,
                      TOverheadGridMode grid_mode, bool show_labels, bool equal_scale, int hover_index,
                      int selected_circuit, std::vector<Point>& screen_points) {
    ClearPlotCanvas(canvas, w, h);
    // Emptied before the size checks, so a picture too small to draw leaves no points to hover
    // over.
    screen_points.clear();
    if (w < 100 || h < 80) return;

    canvas.font.Bold = true;
    const std::string title = app::LangText("passport.coordinates");
    DrawPlotText(canvas, std::max(2, DivTrunc(w - canvas.TextWidth(title), 2)), 2, title, kPlotInk);
    canvas.font.Bold = false;

    const int left = std::max(45, canvas.TextWidth(kWidestPlotNumber) + 9);
    const int right = w - 18, top = 30, bottom = h - 44;
    // The scales below divide this frame by the value range, so a frame without usable size ends
    // the drawing here.
    if (right - left < 50 || bottom - top < 25) return;

    // The origin is always inside the plot.
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    bool has_conductor = false, has_shield = false;
    for (const TOverheadPoint& p : points) {
        min_x = std::min(min_x, p.X);
        max_x = std::max(max_x, p.X);
        min_y = std::min(min_y, p.Y);
        max_y = std::max(max_y, p.Y);
        has_conductor = has_conductor || p.Kind == opConductor;
        has_shield = has_shield || p.Kind == opShield;
    }
    // At least one metre is added on each side, so the x range is never zero even for a single
    // point at the origin. Points from -4 to 4 would get 0.72 and therefore get 1, a range of -5
    // to 5.
    const double dx = std::max(1.0, (max_x - min_x) * 0.09);
    min_x -= dx;
    max_x += dx;
    max_y = std::max(1.0, max_y * 1.08);
    if (min_y < 0) min_y *= 1.08;

    double sx = (right - left) / (max_x - min_x);
    double sy = (bottom - top) / (max_y - min_y);
    if (equal_scale) {
        // The smaller scale serves both axes. The x range widens about its centre, while the y
        // range grows only upwards, so the ground keeps its place at the bottom. A 400 x 300 frame
        // with x from -5 to 5 and y from 0 to 30 has scales 40 and 10; both become 10 and x then
        // runs from -20 to 20.
        const double s = std::min(sx, sy);
        const double c = (min_x + max_x) / 2;
        min_x = c - (right - left) / (2 * s);
        max_x = c + (right - left) / (2 * s);
        max_y = min_y + (bottom - top) / s;
        sx = sy = s;
    }
    auto map_x = [&](double x) { return left + RoundHalfEven((x - min_x) * sx); };
    auto map_y = [&](double y) { return bottom - RoundHalfEven((y - min_y) * sy); };
    const int ground_y = map_y(0);

    // Zero is in both lists from the start, so the origin is labelled in every grid mode.
    std::vector<double> xs{0}, ys{0};
    if (grid_mode == ogRegular) {
        auto fill = [](std::vector<double>& list, double lo, double hi) {
            if (!std::isfinite(hi - lo) || !(lo <= hi)) return;
            // The step starts as the power of ten at or below a fifth of the range and doubles
            // until at most eight steps fit. For 0 to 32.4 the fifth is 6.48, so the step goes 1,
            // 2, 4, 8 and the values are 0, 8, 16, 24 and 32.
            const double raw = std::max(0.001, (hi - lo) / 5);
            double step = std::pow(10.0, std::floor(std::log10(raw)));
            while ((hi - lo) / step > 8) step *= 2;
            // Far from the origin a 1 mm step adds nothing to a coordinate:
            // the count and a value that stays put end the walk.
            int count = 0;
            for (double v = std::ceil(lo / step) * step; v <= hi && count < kMaxGridValues; v += step, ++count) {
                InsertSortedValue(list, v);
                if (!(v + step > v)) break;
            }
        };
        fill(xs, min_x, max_x);
        fill(ys, min_y, max_y);
    } else {
        // In the other modes the coordinates of the points themselves become the axis labels, even
        // when no grid is drawn.
        for (const TOverheadPoint& p : points) {
            InsertSortedValue(xs, p.X);
            InsertSortedValue(ys, p.Y);
        }
    }
    auto in_x = [&](double x) { return x >= min_x && x <= max_x; };
    auto in_y = [&](double y) { return y >= min_y && y <= max_y; };

    if (grid_mode == ogCoordinates || grid_mode == ogRegular) {
        // The lines through zero are left out here because the ground line and the dashed centre
        // line are drawn there afterwards.
        for (double x : xs)
            if (in_x(x) && std::fabs(x) > 1e-6) DrawPlotLine(canvas, map_x(x), top, map_x(x), bottom, kPlotGrid, kPlotDotted, 1);
        for (double y : ys)
            if (in_y(y) && std::fabs(y) > 1e-6) DrawPlotLine(canvas, left, map_y(y), right, map_y(y), kPlotGrid, kPlotDotted, 1);
    }
    if (grid_mode == ogRays) {
        for (const TOverheadPoint& p : points) {
            const int px = map_x(p.X), py = map_y(p.Y);
            DrawPlotLine(canvas, px, ground_y, px, py, kPlotGuide, kPlotDotted, 1);
            DrawPlotLine(canvas, left, py, px, py, kPlotGuide, kPlotDotted, 1);
        }
    }

    DrawPlotLine(canvas, left, top, left, bottom, kPlotInk, kPlotSolid, 1);
    DrawPlotLine(canvas, left, ground_y, right, ground_y, kPlotInk, kPlotSolid, 1);
    DrawPlotLine(canvas, map_x(0), top, map_x(0), bottom, kPlotGuide, kPlotDashed, 1);

    const std::string unit = HminUnitText();
    DrawPlotText(canvas, left, top - 15, "Y, " + unit, kPlotInk);
    const std::string x_title = "X, " + unit;
    DrawPlotText(canvas, right - canvas.TextWidth(x_title), h - 15, x_title, kPlotInk);

    // X labels take the first of two rows where they do not run into the
    // previous label; a third crowded label is left out.
    int last_right[2] = {-10000, -10000};
    for (double x : xs) {
        if (!in_x(x)) continue;
        const int px = map_x(x);
        // The tick comes before the search for a free row, so a value whose label is dropped still
        // has its mark.
        DrawPlotLine(canvas, px, ground_y, px, ground_y + 3, kPlotInk, kPlotSolid, 1);
        const std::string t = FormatPlotNumber(x);
        const int tw = canvas.TextWidth(t);
        int row = -1;
        for (int r = 0; r < 2 && row < 0; ++r)
            if (last_right[r] + 3 < px - DivTrunc(tw, 2)) row = r;
        if (row < 0) continue;
        last_right[row] = px + DivTrunc(tw, 2);
        DrawPlotText(canvas, std::min(std::max(0, px - DivTrunc(tw, 2)), std::max(0, w - tw)), bottom + 2 + 12 * row,
                     t, kPlotInk);
    }
    int last_y = -10000;
    // Walks from the largest value down, which is from the top of the picture, so py grows and one
    // comparison with the last label is enough to keep them 12 pixels apart.
    for (auto it = ys.rbegin(); it != ys.rend(); ++it) {
        if (!in_y(*it)) continue;
        const int py = map_y(*it);
        DrawPlotLine(canvas, left - 3, py, left, py, kPlotInk, kPlotSolid, 1);
        if (py - last_y >= 12) {
            last_y = py;
            const std::string t = FormatPlotNumber(*it);
            DrawPlotText(canvas, std::max(0, left - canvas.TextWidth(t) - 5), py - 6, t, kPlotInk);
        }
    }

    // Marks the lowest twentieth of the y range; with 0 to 32.4 that is up to 1.62 m.
    const double label_limit = min_y + 0.05 * (max_y - min_y);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TOverheadPoint& p = points[i];
        const int px = map_x(p.X), py = map_y(p.Y);
        screen_points.push_back({px, py});
        if (p.Kind == opConductor) {
            // Joins a conductor to its attachment point with a vertical line, using the
            // conductor's px for both ends since the pair shares its x. A short cross tick marks
            // the middle when they are more than 12 pixels apart.
            for (const TOverheadPoint& a : points) {
                if (a.Kind != opAttachment || a.Circuit != p.Circuit || a.Caption != p.Caption) continue;
                const int ay = map_y(a.Y);
                DrawPlotLine(canvas, px, ay, px, py, kPlotGuide, kPlotSolid, 1);
                if (std::abs(ay - py) > 12) {
                    const int m = DivTrunc(ay + py, 2);
                    DrawPlotLine(canvas, px - 3, m, px + 3, m, kPlotGuide, kPlotSolid, 1);
                }
                break;
            }
        }
        const bool hovered = static_cast<int>(i) == hover_index;
        // Circuit 0 stands for no selection and must not match anything. Shield wires can be
        // selected too, by their negative numbers.
        const bool highlighted = hovered || (selected_circuit != 0 && selected_circuit == p.Circuit);
        if (highlighted && (grid_mode == ogCoordinates || grid_mode == ogRays)) {
            DrawPlotLine(canvas, px, ground_y, px, py, kPlotAccent, kPlotDashed, 1);
            DrawPlotLine(canvas, left, py, px, py, kPlotAccent, kPlotDashed, 1);
        }
        DrawPointMarker(canvas, px, py, p.Kind, p.Color);
        if (highlighted) {
            // The ring is drawn with a clear brush, otherwise its filling would cover the marker
            // just drawn.
            canvas.brush.Style = BrushStyle::Clear;
            canvas.pen.Color = kPlotAccent;
            canvas.pen.Width = 1;
            canvas.Ellipse(px - 6, py - 6, px + 7, py + 7);
            canvas.brush.Style = BrushStyle::Solid;
        }
        // Conductor points high above ground would repeat the label of
        // their attachment point.
        if (show_labels && (p.Kind != opConductor || p.Y <= label_limit || hovered)) {
            // The label moves left when it would leave the picture and stays near the top of the
            // frame when the point is high.
            DrawPlotText(canvas, std::min(px + 7, w - canvas.TextWidth(p.Caption) - 2), std::max(py - 16, top - 4),
                         p.Caption, p.Color);
        }
    }

    if (h >= 125) {
        const int base_y = h - 8, text_y = h - 15;
        int x = 10;
        DrawPointMarker(canvas, x, base_y, opAttachment, kPlotInk);
        DrawPlotText(canvas, x + 9, text_y, "Y", kPlotInk);
        x += 30;
        // The conductor entry needs a conductor in the data and enough width. x advances only past
        // entries that were drawn, so the next one closes the gap.
        if (has_conductor && w >= 180) {
            DrawPointMarker(canvas, x, base_y, opConductor, kPlotInk);
            DrawPlotText(canvas, x + 9, text_y, "Ynew", kPlotInk);
            x += 48;
        }
        if (has_shield) {
            DrawPointMarker(canvas, x, base_y, opShield, kPlotInk);
            DrawPlotText(canvas, x + 9, text_y, "T", kPlotInk);
        }
    }
}

namespace {

// The plot frame of the span picture while it is drawn.
struct SpanFrame {
    // Held by reference, so a frame is valid only while the canvas it was made for is.
    Canvas& canvas;
    int w, h, left, right, top, bottom, mid_x;
    double min_y, max_y;
    // Divides by the y range, so max_y must exceed min_y; DrawSpanPicture ensures it with max_y at
    // least 1 and min_y at most 0. In a frame from 30 to 263 with a range of 0 to 22.4, a height
    // of 13 lands at pixel 128.
    int MapSpanY(double y) const { return bottom - RoundHalfEven((y - min_y) * (bottom - top) / (max_y - min_y)); }
};

// The first n characters (code points) of UTF-8 text.
std::string FirstChars(const std::string& text, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t chars = 0; i < text.size() && chars < n; ++chars) {
        // Bytes of the form 10xxxxxx continue the character before them and are taken along, so
        // the cut never splits one.
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

void DrawLabelBox(Canvas& canvas, int x, int y, const std::string& text, TColor color) {
    // The white box behind the text keeps curves and level lines from crossing the letters. It is
    // solid white, so the box must come after the lines it is to cover.
    const TextSize size = canvas.TextExtent(text);
    canvas.brush.Style = BrushStyle::Solid;
    canvas.brush.Color = kPlotWhite;
    canvas.FillRect({x - 2, y - 1, x + size.Width + 3, y + size.Height + 1});
    DrawPlotText(canvas, x, y, text, color);
}

void DrawDimension(const SpanFrame& f, int x, int y1, int y2, const std::string& text, TColor color) {
    // The ends may come in either order. Under 3 pixels nothing is drawn, under 12 only the bar
    // with its end ticks, since arrows and text would not fit.
    const int lo = std::min(y1, y2), hi = std::max(y1, y2);
    if (hi - lo < 3) return;
    Canvas& c = f.canvas;
    DrawPlotLine(c, x, lo, x, hi, color, kPlotSolid, 1);
    DrawPlotLine(c, x - 4, lo, x + 4, lo, color, kPlotSolid, 1);
    DrawPlotLine(c, x - 4, hi, x + 4, hi, color, kPlotSolid, 1);
    if (hi - lo < 12) return;
    DrawPlotLine(c, x, lo, x - 3, lo + 5, color, kPlotSolid, 1);
    DrawPlotLine(c, x, lo, x + 3, lo + 5, color, kPlotSolid, 1);
    DrawPlotLine(c, x, hi, x - 3, hi - 5, color, kPlotSolid, 1);
    DrawPlotLine(c, x, hi, x + 3, hi - 5, color, kPlotSolid, 1);
    const int tw = c.TextWidth(text);
    const int ty = std::max(DivTrunc(lo + hi, 2) - 6, f.top);
    int tx = x + 7;
    // The text stands right of the bar and changes sides when it would pass the frame's right
    // edge.
    if (tx + tw > f.right - 1) tx = std::max(x - tw - 7, f.left + 1);
    DrawLabelBox(c, tx, std::min(ty, f.bottom - 13), text, color);
}

void DrawSpanTrace(const SpanFrame& f, const TSpanTrace& t, bool selected) {
    Canvas& c = f.canvas;
    const int yn = f.MapSpanY(t.Ynew);
    const int yl = f.MapSpanY(t.Ynew - t.Sag);
    // Control points 4/3 of the sag below the supports put the curve's
    // lowest point exactly the sag below them.
    const int yc = f.MapSpanY(t.Ynew - 4.0 / 3.0 * t.Sag);
    c.pen.Style = PenStyle::Solid;
    c.pen.Color = t.Color;
    c.pen.Width = selected ? 3 : 2;
    const int third = DivTrunc(f.right - f.left, 3);
    // With control points at the thirds, x runs evenly along the curve and the result is a true
    // parabola. At the middle the two inner points weigh 3/4 together: for a sag of 6 they lie 8
    // below the supports, and 3/4 of 8 is 6.
    const Point curve[] = {{f.left, yn}, {f.left + third, yc}, {f.right - third, yc}, {f.right, yn}};
    CanvasPolyBezier(c, curve);
    c.pen.Width = 1;
    DrawPointMarker(c, f.left, yn, opAttachment, t.Color);
    DrawPointMarker(c, f.right, yn, opAttachment, t.Color);
    if (selected) DrawPointMarker(c, f.mid_x, yl, opAttachment, t.Color);
}

}  // namespace

// One trace is chosen and gets the level lines, the dimensions and the value panel; the others
// appear only as curves and in the legend. The title is drawn before the check for traces, so an
// empty picture still has its heading.
void DrawSpanPicture(Canvas& canvas, int w, int h, const std::vector<TSpanTrace>& traces, int selected_circuit) {
    ClearPlotCanvas(canvas, w, h);
    if (w < 100 || h < 80) return;
    const std::string unit = HminUnitText();
    canvas.font.Bold = true;
    const std::string title = app::LangText("passport.profile");
    DrawPlotText(canvas, std::max(0, DivTrunc(w - canvas.TextWidth(title), 2)), 3, title, kPlotInk);
    canvas.font.Bold = false;
    if (traces.empty()) return;

    double min_y = 0, max_y = 0;
    std::vector<double> values{0};
    int chosen = -1;
    for (std::size_t i = 0; i < traces.size(); ++i) {
        const TSpanTrace& t = traces[i];
        if (t.Circuit == selected_circuit) chosen = static_cast<int>(i);
        min_y = std::min(min_y, t.Ynew - t.Sag);
        max_y = std::max({max_y, t.Y, t.Ynew});
        InsertSortedValue(values, t.Y);
        InsertSortedValue(values, t.Ynew);
        InsertSortedValue(values, t.Ynew - t.Sag);
    }
    // When nothing matches the selection, the first circuit is taken before any shield wire, and
    // the first trace if there are only shield wires.
    if (chosen < 0) {
        chosen = 0;
        for (std::size_t i = 0; i < traces.size(); ++i) {
            if (traces[i].Circuit > 0) {
                chosen = static_cast<int>(i);
                break;
            }
        }
    }
    const TSpanTrace& T = traces[chosen];
    const double clearance = T.Ynew - T.Sag;

    const bool wide = w >= 300 && h >= 140;
    // The panel takes a quarter of the width within 98 to 132 pixels: 120 at a width of 480, 132
    // at 600. Without it the values are written at the dimensions instead.
    const int panel = wide ? std::max(98, std::min(132, DivTrunc(w, 4))) : 0;
    const int left = std::max(45, canvas.TextWidth(kWidestPlotNumber) + 8);
    const int right = w - panel - 16, top = 30, bottom = h - 37;
    if (right - left < 45 || bottom - top < 25) return;
    max_y = std::max(1.0, max_y * 1.12);
    // A conductor sagging below ground level makes min_y negative, and the ground line then moves
    // up from the frame's bottom.
    if (min_y < 0) min_y *= 1.06;
    SpanFrame f{canvas, w, h, left, right, top, bottom, DivTrunc(left + right, 2), min_y, max_y};
    const int ground_y = f.MapSpanY(0);

    DrawPlotLine(canvas, left, ground_y, right, ground_y, kPlotInk, kPlotSolid, 2);
    DrawPlotLine(canvas, left, top, left, ground_y, kPlotInk, kPlotSolid, 1);
    DrawPlotLine(canvas, right, top, right, ground_y, kPlotInk, kPlotSolid, 1);
    DrawPlotText(canvas, 2, top - 15, "Y, " + unit, kPlotInk);
    DrawPlotText(canvas, left, ground_y + 4, "0", kPlotInk);
    DrawPlotText(canvas, right - canvas.TextWidth("L"), ground_y + 4, "L", kPlotInk);

    int last = -10000;
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        // Every value gets its tick, but a number only when it is 13 pixels or more below the last
        // one written.
        const int py = f.MapSpanY(*it);
        DrawPlotLine(canvas, left - 4, py, left, py, kPlotGuide, kPlotSolid, 1);
        if (py - last >= 13) {
            last = py;
            const std::string t = FormatPlotNumber(*it);
            DrawPlotText(canvas, std::max(1, left - canvas.TextWidth(t) - 7), py - 6, t, kPlotInk);
        }
    }

    const int ya = f.MapSpanY(T.Y), yn = f.MapSpanY(T.Ynew), yl = f.MapSpanY(clearance);
    const int gap = std::abs(ya - yn);
    DrawPlotLine(canvas, left, ya, right, ya, kPlotGuide, kPlotDashed, 1);
    if (gap > 2) DrawPlotLine(canvas, left, yn, right, yn, kPlotGuide, kPlotDashed, 1);
    if (gap > 7) {
        DrawPlotLine(canvas, left, ya, left, yn, T.Color, kPlotSolid, 2);
        DrawPlotLine(canvas, right, ya, right, yn, T.Color, kPlotSolid, 2);
    }
    DrawLabelBox(canvas, left + 7, std::max(ya - 14, top), "Y", kPlotInk);
    // With 14 pixels between the levels "Ynew" fits above its own line like "Y"; between 3 and 13
    // it goes below the line, and closer than that the levels count as one and the label is
    // dropped.
    if (gap >= 14) {
        DrawLabelBox(canvas, left + 7, std::max(yn - 14, top), "Ynew", kPlotInk);
    } else if (gap >= 3) {
        DrawLabelBox(canvas, left + 7, std::min(yn + 3, bottom - 13), "Ynew", kPlotInk);
    }

    for (std::size_t i = 0; i < traces.size(); ++i)
        if (static_cast<int>(i) != chosen) DrawSpanTrace(f, traces[i], false);
    // Drawn last, so the chosen curve lies on top of the others.
    DrawSpanTrace(f, T, true);

    if (wide) {
        // The panel beside the plot gives the numbers, so the dimensions carry only the symbols.
        DrawDimension(f, f.mid_x, yn, yl, "f", kPlotAccent);
        DrawDimension(f, f.mid_x, yl, ground_y, "Ynew-f", kPlotAccent);
    } else {
        DrawDimension(f, f.mid_x, yn, yl, "f=" + FormatPlotNumber(T.Sag), kPlotAccent);
        DrawDimension(f, f.mid_x, yl, ground_y, FormatPlotNumber(clearance), kPlotAccent);
    }

    if (wide) {
        const int x0 = right + 10;
        canvas.brush.Style = BrushStyle::Solid;
        canvas.brush.Color = kPlotPanel;
        canvas.pen.Style = PenStyle::Solid;
        canvas.pen.Color = kPlotGrid;
        canvas.pen.Width = 1;
        canvas.Rectangle(x0, top, w - 4, bottom + 1);
        const int row_h = h < 190 ? 12 : 16;
        int y = top + 4;
        const int room = w - x0 - 10;
        canvas.font.Bold = true;
        std::string caption = T.Caption + " · " + unit;
        // The caption is shortened in steps: first the unit goes, then the text is cut to about
        // one character for every 7 pixels of room, at least one, and gets an ellipsis.
        if (canvas.TextWidth(caption) > room) caption = T.Caption;
        if (canvas.TextWidth(caption) > room)
            caption = FirstChars(caption, static_cast<std::size_t>(std::max(1, DivTrunc(room, 7)))) + "…";
        DrawPlotText(canvas, x0 + 7, y, caption, T.Color);
        canvas.font.Bold = false;
        y += row_h + 3;
        // Each call moves the shared y down, so the order of the calls is the order of the rows. A
        // value that would touch its label moves 12 pixels lower, and whatever would pass the
        // panel's bottom is left out.
        auto panel_row = [&](const std::string& label, double value, TColor color) {
            if (y + 11 > bottom) return;
            DrawPlotText(canvas, x0 + 7, y, label, kPlotInk);
            const std::string v = FormatPlotNumber(value);
            const int vx = w - 9 - canvas.TextWidth(v);
            if (vx < x0 + 7 + canvas.TextWidth(label) + 3) y += 12;
            if (y + 11 <= bottom) DrawPlotText(canvas, vx, y, v, color);
            y += row_h;
        };
        panel_row("Y", T.Y, kPlotInk);
        panel_row("Ynew", T.Ynew, kPlotInk);
        panel_row("f", T.Sag, T.Color);
        panel_row("Ynew-f", clearance, kPlotAccent);
        panel_row("Hmin", T.Hmin, kPlotInk);
    }

    int x = 5;
    const int y = h - 14;
    for (const TSpanTrace& t : traces) {
        const int tw = canvas.TextWidth(t.Caption);
        // The first caption that does not fit ends the legend, so the entries shown are always the
        // first ones in the order of the traces.
        if (x + 19 + tw > w - 5) break;
        DrawPlotLine(canvas, x, y + 6, x + 13, y + 6, t.Color, kPlotSolid, 2);
        DrawPlotText(canvas, x + 17, y, t.Caption, kPlotInk);
        x += tw + 30;
    }
}

TOverheadTowerView::TOverheadTowerView(PlotHost& host) : host_(host) {}

void TOverheadTowerView::SetPoints(const std::vector<TOverheadPoint>& points) {
    Points_ = points;
    // The hover index points into the old list and could name a different point, or none, in the
    // new one.
    HoverIndex_ = -1;
    host_.SetHint("");
    host_.Repaint();
}

void TOverheadTowerView::SetSelectedCircuit(std::int32_t circuit) {
    SelectedCircuit_ = circuit;
    // Drops the hover so that only the chosen circuit is highlighted after this call.
    HoverIndex_ = -1;
    host_.Repaint();
}

void TOverheadTowerView::Paint(Canvas& target, int width, int height) {
    if (width <= 0 || height <= 0) return;
    PrepareBackBuffer(Buffer_, width, height);
    ScreenPoints_.clear();
    // The picture fills the buffer from its corner and the buffer is copied to (0, 0), so the
    // recorded positions can be compared directly with pointer coordinates.
    DrawTowerPicture(Buffer_.canvas(), width, height, Points_, GridMode_, ShowLabels_, EqualScale_, HoverIndex_,
                     SelectedCircuit_, ScreenPoints_);
    PaintBackBuffer(Buffer_, target, width, height);
}

void TOverheadTowerView::MouseMove(int x, int y, bool held) {
    if (held) return;
    HoverIndex_ = -1;
    // A plain move over the picture also gives up the selected circuit, and the highlight follows
    // the pointer from then on.
    SelectedCircuit_ = 0;
    int best = 144;  // 12 pixels, squared
    // Both sizes are checked because SetPoints can change the points before the next paint has
    // renewed their positions.
    for (std::size_t i = 0; i < ScreenPoints_.size() && i < Points_.size(); ++i) {
        const int dx = ScreenPoints_[i].X - x, dy = ScreenPoints_[i].Y - y;
        const int d2 = dx * dx + dy * dy;
        // The nearest point wins, and on a tie the earlier one. An offset of (8, 8) gives 128 and
        // counts, while exactly 12 pixels to the side gives 144 and does not.
        if (d2 < best) {
            best = d2;
            HoverIndex_ = static_cast<int>(i);
        }
    }
    if (HoverIndex_ >= 0) {
        const TOverheadPoint& p = Points_[HoverIndex_];
        const std::string unit = HminUnitText();
        host_.SetHint(p.Caption + "  X=" + FormatPlotNumber(p.X) + " " + unit + "; Y=" + FormatPlotNumber(p.Y) + " " +
                      unit);
    } else {
        host_.SetHint("");
    }
    host_.Repaint();
}

std::vector<PlotMenuItem> TOverheadTowerView::PopupItems() const {
    // Tags 0 to 3 are cast straight to TOverheadGridMode in MenuItemClick, so each must equal the
    // value of the mode it is checked against here.
    return {
        {0, app::LangText("plot.grid.coordinates"), true, GridMode_ == ogCoordinates},
        {1, app::LangText("plot.grid.rays"), true, GridMode_ == ogRays},
        {2, app::LangText("plot.grid.regular"), true, GridMode_ == ogRegular},
        {3, app::LangText("plot.grid.none"), true, GridMode_ == ogNone},
        {4, app::LangText("plot.labels"), false, ShowLabels_},
        {5, app::LangText("plot.equal"), false, EqualScale_},
    };
}

void TOverheadTowerView::MenuItemClick(int tag) {
    if (tag >= 0 && tag <= 3) {
        GridMode_ = static_cast<TOverheadGridMode>(tag);
    } else if (tag == 4) {
        ShowLabels_ = !ShowLabels_;
    } else if (tag == 5) {
        EqualScale_ = !EqualScale_;
    } else {
        // An unknown tag changes nothing, so it causes no repaint either.
        return;
    }
    host_.Repaint();
}

TOverheadSpanView::TOverheadSpanView(PlotHost& host) : host_(host) {}

void TOverheadSpanView::SetTraces(const std::vector<TSpanTrace>& traces) {
    Traces_ = traces;
    host_.Repaint();
}

void TOverheadSpanView::SetSelectedCircuit(std::int32_t circuit) {
    SelectedCircuit_ = circuit;
    host_.Repaint();
}

// Unlike the tower view, this one records no positions, since the span picture does not react to
// the pointer.
void TOverheadSpanView::Paint(Canvas& target, int width, int height) {
    if (width <= 0 || height <= 0) return;
    PrepareBackBuffer(Buffer_, width, height);
    DrawSpanPicture(Buffer_.canvas(), width, height, Traces_, SelectedCircuit_);
    PaintBackBuffer(Buffer_, target, width, height);
}

}  // namespace korv::drawing
