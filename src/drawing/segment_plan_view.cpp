/*
 * Turns one line segment into drawable routes and points and paints them as two pictures, a plan
 * along the length and a cross-section at the marker. Every change of segment, marker or option
 * ends in Rebuild, which has BuildPlanData derive Data_ afresh and then asks the attached boxes to
 * repaint. Painting reads only Data_ and the view's settings, and section points already carry
 * their row's offset at the marker, so Data_ must be rebuilt whenever the marker moves. DrawPlan
 * also stores its plot rectangle and offset range, through which PlanMouseDown turns a click back
 * into a position and an offset.
 */
#include "drawing/segment_plan_view.h"

#include <algorithm>
#include <cmath>

#include "settings/languages.h"
#include "base/numbers.h"
#include "drawing/rounding.h"

namespace korv::drawing {

namespace {

// Its measured width sets the left margin of both pictures, so the plot area stays put when the
// axis values change.
constexpr const char* kWidestPlanNumber = "-0000.00";

bool IsFinite(double v) { return std::isfinite(v); }

// a equals b within the relative tolerance tol, never tighter than tol.
bool NearlyEqual(double a, double b, double tol) {
    // Below a magnitude of 1 the tolerance is absolute, above it grows with the values: with tol
    // 1e-12, numbers around 2000 may differ by 2e-9. A NaN on either side gives false.
    return std::fabs(a - b) <= std::max(tol, tol * std::max(std::fabs(a), std::fabs(b)));
}

double Clamp01(double v) {
    // NaN needs its own test, because the comparisons inside std::max and std::min are false for
    // it and would hand it through unchanged.
    if (std::isnan(v)) return 0;
    return std::min(std::max(v, 0.0), 1.0);
}

void UsePlanFont(Canvas& canvas, bool bold) {
    canvas.font.Name = "Tahoma";
    canvas.font.Height = -12;
    canvas.font.Bold = bold;
    canvas.font.Italic = false;
}

// Rectangles that merely share an edge do not intersect, so labels may sit directly side by side.
bool Intersects(const Rect& a, const Rect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The route's offset at the marker (fraction f along the segment).
double OriginX(const TPlanRoute& r, double f) { return r.XBegin + (r.XEnd - r.XBegin) * f; }
// Linear between the ends: YBegin 2 and YEnd 6 give 3 at fraction 0.25.
double OriginY(const TPlanRoute& r, double f) { return r.YBegin + (r.YEnd - r.YBegin) * f; }

}  // namespace

// ---- Building the data -------------------------------------------------------

void AddPlanPoint(std::vector<TPlanPoint>& points, TPlanPoint point) {
    // An infinite coordinate would stretch the extents that DrawSection derives from the points
    // until no usable scale is left, so such a point is dropped here.
    if (!IsFinite(point.X) || !IsFinite(point.Y) || !IsFinite(point.Size)) return;
    point.Size = std::max(point.Size, 0.0);
    points.push_back(std::move(point));
}

// A negative idCurrent stands for no segment and yields empty data with Valid false, on which both
// pictures draw just their frame. Titles, units and captions are fetched here as well, which is
// why a language switch needs a rebuild.
TSegmentPlanData BuildPlanData(const model::struct_varSegment_LC& segment, double fraction) {
    TSegmentPlanData data;
    data.Valid = segment.idCurrent >= 0;
    if (!data.Valid) return data;
    const double f = Clamp01(fraction);
    data.MarkerFraction = f;
    // Type 1 reads each row's cable record; any other type is treated as overhead.
    data.IsCable = segment.General.TypeSegment == 1;
    data.Title = segment.General.name.empty() ? app::Local().sSegment : segment.General.name;
    data.UnitText = data.IsCable ? app::LangText("cable.unit.mm") : HminUnitText();
    const double length = segment.General.length;
    data.Length = IsFinite(length) ? std::max(length, 0.0) : 0.0;

    for (std::size_t i = 0; i < segment.Lines.size(); ++i) {
        const model::struct_varLC& row = segment.Lines[i];
        const std::int32_t index = static_cast<std::int32_t>(i);
        TPlanRoute route;
        route.XBegin = row.General.PoTXbegin;
        route.XEnd = row.General.PoTXend;
        route.YBegin = row.General.PoTYbegin;
        route.YEnd = row.General.PoTYend;
        route.RowNumber = row.Row;
        route.Color = CircuitColor(index);
        route.Caption = app::Local().sLine + " " + std::to_string(index + 1);
        route.Valid = IsFinite(route.XBegin) && IsFinite(route.XEnd) && IsFinite(route.YBegin) && IsFinite(route.YEnd);
        // A row with a non-finite offset is still stored, only without points. Route indices
        // therefore equal the indices in segment.Lines, and SelectedRoute_ and RouteIndex depend
        // on that match.
        data.Routes.push_back(route);
        if (!route.Valid) continue;

        const double ox = OriginX(route, f), oy = OriginY(route, f);
        // Takes coordinates relative to the row and shifts them by the row's offset at the marker.
        // The point may still be dropped by AddPlanPoint.
        auto point = [&](double x, double y, double size, std::int32_t phase, TPlanPointKind kind,
                         std::string caption) {
            TPlanPoint p;
            p.X = ox + x;
            p.Y = oy + y;
            p.Size = size;
            p.RouteIndex = index;
            p.PhaseIndex = phase;
            p.Kind = kind;
            p.Caption = std::move(caption);
            p.Color = route.Color;
            AddPlanPoint(data.Points, std::move(p));
        };

        if (data.IsCable) {
            const model::struct_Line_Cable& lay = row.Cable.General;
            const model::struct_Cable& cable = row.Cable.Cable;
            // With two or three cores the phases are drawn at the conductor radius inside one
            // common sheath, centred on the mean of the three positions. The sheath is added
            // before the phases because DrawSection paints in list order and its fill would
            // otherwise cover them.
            const bool multi_core = cable.Core_Count == 2 || cable.Core_Count == 3;
            // The stored "diameter" is the cable's outer radius.
            double size = cable.Cable_Full_Diametr;
            if (multi_core) {
                size = cable.Conductor_Radius;
                point((lay.Ax + lay.Bx + lay.Cx) / 3, (lay.Ay + lay.By + lay.Cy) / 3, cable.Cable_Full_Diametr, -1,
                      pkSheath, "");
            }
            point(lay.Ax, lay.Ay, size, 0, pkCable, "A");
            point(lay.Bx, lay.By, size, 1, pkCable, "B");
            point(lay.Cx, lay.Cy, size, 2, pkCable, "C");
        } else {
            std::vector<TOverheadPoint> tower;
            std::vector<TSpanTrace> traces;
            BuildOverheadGeometry(row, tower, traces);
            // With a single circuit the row number and the last character of the caption are
            // enough: a caption ending in A becomes 3A in the third row. Several circuits, and
            // shield wires in either case, keep the full caption after a slash. Attachments and
            // conductors must follow the same rule, since DrawSection pairs them by equal
            // captions.
            const bool one_circuit = row.Line.Circuits.size() == 1;
            const std::string number = std::to_string(index + 1);
            for (const TOverheadPoint& p : tower) {
                const TPlanPointKind kind = p.Kind == opAttachment  ? pkAttachment
                                            : p.Kind == opConductor ? pkConductor
                                                                    : pkShield;
                std::string caption;
                if (one_circuit && kind != pkShield && !p.Caption.empty())
                    caption = number + p.Caption.substr(p.Caption.size() - 1);
                else
                    caption = number + "/" + p.Caption;
                point(p.X, p.Y, 0, -1, kind, caption);
            }
        }
    }
    return data;
}

// ---- Shared helpers ------------------------------------------------------------

std::string FormatPlanValue(double v) {
    // Grid values can be a rounding residue or a negative zero, as from ceil(-0.6); both are
    // written as a plain 0 without a sign.
    if (std::fabs(v) < 5e-6) return "0";
    return base::FormatPattern(v, "0.###");
}

// Rounds the ideal step up, so the range is cut into no more than the wanted number of parts:
// range 13 in 5 divisions gives 2.6, which becomes 5.
double NiceGridStep(double range, int divisions) {
    double d = range / std::max(divisions, 1);
    // The negated comparison also catches NaN, and the floor keeps zero and negative values away
    // from log10.
    if (!(d >= 1e-6)) d = 1e-6;
    const double b = std::pow(10.0, std::floor(std::log10(d)));
    const double r = d / b;
    if (r > 5) return 10 * b;
    if (r > 2) return 5 * b;
    if (r > 1) return 2 * b;
    return b;
}

// For lo -1.3, hi 4.2 and step 1 the result is -1, 0, 1, 2, 3, 4. Both ends count as inside, so lo
// equal to hi can still give one value.
std::vector<double> GridValues(double lo, double hi, double step) {
    std::vector<double> values;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(lo <= hi)) return values;
    // Far from the origin a view can be narrower than the gaps between
    // doubles; the step of its scale then adds nothing to a coordinate.
    step = std::max(step, (hi - lo) / kMaxGridValues);
    // Rejects a zero or NaN step, and also an infinite one that arises when hi - lo overflows.
    if (!std::isfinite(step) || !(step > 0)) return values;
    const double start = std::ceil(lo / step) * step;
    // Multiplied, not summed, so that no rounding error piles up.
    for (int i = 0; i <= kMaxGridValues; ++i) {
        const double v = start + i * step;
        // The second test ends the list once adding a step no longer changes the rounded value,
        // which would otherwise repeat the same line.
        if (!(v <= hi) || (!values.empty() && !(v > values.back()))) break;
        values.push_back(v);
    }
    return values;
}

std::vector<double> LengthGridValues(double length, double step) {
    // A whisker of tolerance keeps the last multiple that floating point
    // puts just beyond the end.
    return GridValues(0, length + step * 1e-9, step);
}

// Has to run before anything else is drawn or measured: it fills the whole area and leaves the
// plan font in its regular weight, on which the later TextWidth results depend.
void DrawPanelFrame(Canvas& canvas, int w, int h, const std::string& title) {
    canvas.brush.Style = BrushStyle::Solid;
    canvas.brush.Color = clBtnFace;
    canvas.FillRect({0, 0, w, h});
    UsePlanFont(canvas, true);
    DrawPlanText(canvas, DivTrunc(w, 2), 4, title, kPlanInk, true);
    canvas.font.Bold = false;
    canvas.pen.Width = 1;
}

void DrawPlanLine(Canvas& canvas, int x1, int y1, int x2, int y2, TColor color, int width, bool dashed) {
    canvas.pen.Color = color;
    canvas.pen.Width = width;
    canvas.pen.Style = PenStyle::Solid;
    if (!dashed) {
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    } else {
        DrawDashes(canvas, x1, y1, x2, y2, 4, 4);
    }
    // Back to 1 so that outlines drawn afterwards are not thickened by a wide route line.
    canvas.pen.Width = 1;
}

void DrawPlanText(Canvas& canvas, int x, int y, const std::string& text, TColor color, bool centred) {
    canvas.font.Color = color;
    // A clear brush keeps the text from painting a background over the lines beneath it.
    canvas.brush.Style = BrushStyle::Clear;
    if (centred) x -= DivTrunc(canvas.TextWidth(text), 2);
    canvas.TextOut(x, y, text);
    // DrawPlanCircle sets only the brush colour, so leaving the style clear here would make the
    // next circle hollow.
    canvas.brush.Style = BrushStyle::Solid;
}

void DrawPlanCircle(Canvas& canvas, int x, int y, int r, TColor fill, TColor pen_color, int pen_width) {
    canvas.brush.Color = fill;
    canvas.pen.Color = pen_color;
    canvas.pen.Width = pen_width;
    // The box is 2r + 1 wide and high, which puts the centre on pixel (x, y) itself: r = 3 runs
    // from x - 3 to x + 4.
    canvas.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
    canvas.pen.Width = 1;
}

void AddLabel(Canvas& canvas, PlanLabels& labels, const std::string& text, int x, int y, TColor color) {
    // The box is recorded without testing it against earlier ones; only labels that go through
    // PlaceLabel make way.
    labels.Placed.push_back({x - 1, y - 1, x + canvas.TextWidth(text) + 2, y + 15});
    DrawPlanText(canvas, x, y, text, color, false);
}

bool PlaceLabel(Canvas& canvas, PlanLabels& labels, const std::string& caption, TColor color, int px, int py) {
    if (caption.empty()) return false;
    const int tw = canvas.TextWidth(caption);
    const Point candidates[] = {{px + 7, py - 18},      {px - tw - 7, py - 18}, {px + 8, py + 4},
                                {px - tw - 8, py + 4},  {px + 8, py - 34},      {px - tw - 8, py - 34}};
    const Rect& f = labels.Frame;
    for (const Point& c : candidates) {
        // The text counts as 13 pixels high. A caption 20 wide at a point 10 pixels from the right
        // edge fails on the right side and moves to a place on the left.
        if (c.X < f.Left || c.X + tw > f.Right || c.Y < f.Top || c.Y + 13 > f.Bottom) continue;
        const Rect box{c.X - 1, c.Y - 1, c.X + tw + 2, c.Y + 14};
        bool free = true;
        for (const Rect& r : labels.Placed) {
            if (Intersects(box, r)) {
                free = false;
                break;
            }
        }
        if (!free) continue;
        AddLabel(canvas, labels, caption, c.X, c.Y, color);
        return true;
    }
    return false;
}

// ---- The view ----------------------------------------------------------------

TSegmentPlanView::TSegmentPlanView(PlotHost* plan_box, PlotHost* section_box)
    : PlanBox_(plan_box), SectionBox_(section_box) {
    // Marks the view as empty, so a SetMarker or Refresh before the first SetData still builds
    // invalid data.
    Segment_.idCurrent = -1;
}

TSegmentPlanView::~TSegmentPlanView() { OnMarkerChange = nullptr; }

void TSegmentPlanView::SetData(const model::struct_varSegment_LC& segment, std::int32_t row_number) {
    // The records are plain values: the copy shares nothing with the task.
    Segment_ = segment;
    // row_number is compared with the stored Row, while the selection holds an index: among rows
    // 4, 7 and 9, number 7 selects index 1. The first match wins if a number occurs twice. The
    // marker stays where it was.
    SelectedRoute_ = -1;
    for (std::size_t i = 0; i < Segment_.Lines.size(); ++i) {
        if (Segment_.Lines[i].Row == row_number) {
            SelectedRoute_ = static_cast<std::int32_t>(i);
            break;
        }
    }
    Rebuild();
}

void TSegmentPlanView::ClearData() {
    Segment_ = model::struct_varSegment_LC{};
    Segment_.idCurrent = -1;
    SelectedRoute_ = -1;
    // An empty rectangle makes PlanMouseDown ignore clicks until the plan is drawn again with a
    // segment.
    PlotRect_ = {};
    Rebuild();
}

// Does not call OnMarkerChange, so a handler may call it without setting off a loop. Unlike a
// click, it accepts any fraction between the ends, not just the three stops.
void TSegmentPlanView::SetMarker(bool show_grid, bool equal_scale, double fraction) {
    MarkerFraction_ = Clamp01(fraction);
    ShowGrid_ = show_grid;
    EqualScale_ = equal_scale;
    Rebuild();
}

void TSegmentPlanView::Refresh() { Rebuild(); }

void TSegmentPlanView::Rebuild() {
    // Must come before the repaints, which draw from Data_. The vectors are replaced, so iterators
    // or element references taken through Data() do not survive.
    Data_ = BuildPlanData(Segment_, MarkerFraction_);
    if (PlanBox_) PlanBox_->Repaint();
    if (SectionBox_) SectionBox_->Repaint();
}

void TSegmentPlanView::DrawPlan(Canvas& canvas, int w, int h) {
    // Cleared first, so that an early return leaves no stale rectangle for clicks to map through.
    PlotRect_ = {};
    ValueMin_ = ValueMax_ = 0;
    DrawPanelFrame(canvas, w, h, app::LangText("passport.plan.x"));
    if (!Data_.Valid || w < 140 || h < 95) return;

    const int left = std::max(canvas.TextWidth(kWidestPlanNumber) + 6, 47);
    const int right = w - 19, top = 37, bottom = h - 38;
    if (right - left < 50 || bottom - top < 30) return;

    // A segment without length is drawn over an axis of 1 km.
    const double axis = Data_.Length > 0 ? Data_.Length : 1.0;

    double vmin = 0, vmax = 0;  // the zero offset is always inside
    for (const TPlanRoute& r : Data_.Routes) {
        if (!r.Valid) continue;
        vmin = std::min({vmin, r.XBegin, r.XEnd});
        vmax = std::max({vmax, r.XBegin, r.XEnd});
    }
    // The minimum of 0.5 keeps the range above zero, by which value_to_y divides. Offsets from 0
    // to 5 get 0.6 on each side, giving an axis from -0.6 to 5.6.
    const double pad = std::max(0.12 * (vmax - vmin), 0.5);
    vmin -= pad;
    vmax += pad;
    // PlanMouseDown inverts the mapping below with these values, so they must be the very ones
    // used for drawing.
    PlotRect_ = {left, top, right, bottom};
    ValueMin_ = vmin;
    ValueMax_ = vmax;

    // The offset axis runs downwards: the smallest offset is at the top.
    auto value_to_y = [&](double v) { return top + RoundHalfEven((bottom - top) * (v - vmin) / (vmax - vmin)); };
    // With left 47, right 447 and an axis of 4 km, a distance of 1 km falls on pixel 147.
    auto dist_to_x = [&](double d) { return left + RoundHalfEven((right - left) * d / axis); };

    // Aims at no less than about 32 pixels per line: 320 pixels over a range of 6.2 allow 10 parts
    // of 0.62, rounded up to a step of 1.
    const double vstep = NiceGridStep(vmax - vmin, DivTrunc(bottom - top, 32));
    for (const double v : GridValues(vmin, vmax, vstep)) {
        const int y = value_to_y(v);
        if (ShowGrid_) DrawPlanLine(canvas, left, y, right, y, kPlanGrid, 1, false);
        const std::string t = FormatPlanValue(v);
        DrawPlanText(canvas, std::max(left - canvas.TextWidth(t) - 6, 1), y - 7, t, kPlanInk, false);
    }

    const double dstep = NiceGridStep(axis, DivTrunc(right - left, 68));
    for (const double d : LengthGridValues(axis, dstep)) {
        const int x = dist_to_x(d);
        if (ShowGrid_) DrawPlanLine(canvas, x, top, x, bottom, kPlanGrid, 1, false);
        // On the substitute axis of a segment without length only the 0 is labelled. NearlyEqual
        // admits the last tick, which may lie a hair beyond the length.
        if (d < Data_.Length || NearlyEqual(d, Data_.Length, 1e-12))
            DrawPlanText(canvas, x, bottom + 4, FormatPlanValue(d), kPlanInk, true);
    }
    // The length itself is written at the right end only when it lies more than 0.04 steps from a
    // tick. Length 3.7 at step 0.5 is 7.4 steps and gets its label; 3.5 is exactly 7 and already
    // has one.
    if (Data_.Length > 0 && std::fabs(axis / dstep - std::round(axis / dstep)) > 0.04)
        DrawPlanText(canvas, right, bottom + 4, FormatPlanValue(Data_.Length), kPlanInk, true);

    DrawPlanLine(canvas, left, top, left, bottom, kPlanInk, 1, false);
    DrawPlanLine(canvas, left, bottom, right, bottom, kPlanInk, 1, false);
    const int zero_y = value_to_y(0);
    DrawPlanLine(canvas, left, zero_y, right, zero_y, kPlanGuide, 1, true);

    DrawPlanText(canvas, 5, top - 15, "X, " + Data_.UnitText, kPlanInk, false);
    const std::string length_title = "L, km";
    DrawPlanText(canvas, right - canvas.TextWidth(length_title), h - 16, length_title, kPlanInk, false);

    const double f = Data_.MarkerFraction;
    const int xm = dist_to_x(axis * f);
    DrawPlanLine(canvas, xm, top, xm, bottom, kPlanAccent, 1, true);
    // Near either end the percentage is held 14 pixels inside the plot, while the marker line
    // stays at its true place.
    DrawPlanText(canvas, std::min(std::max(xm, left + 14), right - 14), top - 16,
                 std::to_string(RoundHalfEven(f * 100)) + "%", kPlanAccent, true);

    for (std::size_t k = 0; k < Data_.Routes.size(); ++k) {
        const TPlanRoute& r = Data_.Routes[k];
        if (!r.Valid) continue;
        const bool selected = static_cast<std::int32_t>(k) == SelectedRoute_;
        DrawPlanLine(canvas, left, value_to_y(r.XBegin), right, value_to_y(r.XEnd), r.Color, selected ? 3 : 2, false);
        canvas.brush.Style = BrushStyle::Solid;
        canvas.brush.Color = r.Color;
        canvas.pen.Color = r.Color;
        // Offsets are linear along the length, so the dot lies on the line just drawn, apart from
        // pixel rounding.
        const int ym = value_to_y(OriginX(r, f));
        canvas.Ellipse(xm - 3, ym - 3, xm + 4, ym + 4);
    }

    // Far outside the picture, so the first label never counts as too close to a predecessor.
    int last = -10000;
    auto label_y = [&](double v) { return std::min(std::max(value_to_y(v) - 17, top + 1), bottom - 14); };
    for (const TPlanRoute& r : Data_.Routes) {
        if (!r.Valid) continue;
        int ly = label_y(r.XBegin);
        // Only the label written just before is compared: if that one is at 100 and this one wants
        // 105, it moves to 119, but not below the plot.
        if (std::abs(ly - last) < 13) ly = std::min(ly + 14, bottom - 14);
        const std::string text = r.Caption + " · " + FormatPlanValue(r.XBegin);
        if (canvas.TextWidth(text) + 12 < right - left) DrawPlanText(canvas, left + 7, ly, text, r.Color, false);
        last = ly;
        // A row parallel to the axis would only repeat at the right end the value already shown at
        // the left.
        if (!NearlyEqual(r.XEnd, r.XBegin, 1e-12)) {
            const std::string end = FormatPlanValue(r.XEnd);
            DrawPlanText(canvas, right - 5 - canvas.TextWidth(end), label_y(r.XEnd), end, r.Color, false);
        }
    }
}

// Works in passes that build on each other: extents, scales, axes, the clipped contents, then the
// legend below the plot. Unlike DrawPlan it stores nothing for later clicks.
void TSegmentPlanView::DrawSection(Canvas& canvas, int w, int h) {
    DrawPanelFrame(canvas, w, h, app::LangText(Data_.IsCable ? "cable.chart.section" : "passport.coordinates"));
    if (!Data_.Valid || w < 140 || h < 100) return;

    const int left = std::max(canvas.TextWidth(kWidestPlanNumber) + 7, 50);
    const int right = w - 18, top = 34, bottom = h - 43;
    if (right - left < 50 || bottom - top < 30) return;

    const double f = Data_.MarkerFraction;
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0;  // the origin is always inside
    for (const TPlanPoint& p : Data_.Points) {
        // The radius is included so that whole circles fit into the plot, not just their centres.
        min_x = std::min(min_x, p.X - p.Size);
        max_x = std::max(max_x, p.X + p.Size);
        min_y = std::min(min_y, p.Y - p.Size);
        max_y = std::max(max_y, p.Y + p.Size);
    }
    for (const TPlanRoute& r : Data_.Routes) {
        if (!r.Valid) continue;
        min_x = std::min(min_x, OriginX(r, f));
        max_x = std::max(max_x, OriginX(r, f));
        min_y = std::min(min_y, OriginY(r, f));
        max_y = std::max(max_y, OriginY(r, f));
    }
    const double pad_x = std::max(0.07 * (max_x - min_x), 0.1);
    const double pad_y = std::max(0.1 * (max_y - min_y), 0.1);
    min_x -= pad_x;
    max_x += pad_x;
    max_y += pad_y;
    // An overhead section keeps the ground level at the bottom edge.
    if (Data_.IsCable || min_y < 0) min_y -= pad_y;

    double sx = (right - left) / std::max(max_x - min_x, 0.1);
    double sy = (bottom - top) / std::max(max_y - min_y, 0.1);
    // The smaller scale fits both directions, and the other axis is widened about its centre. A
    // plot of 400 by 200 pixels over 20 by 20 units has scales 20 and 10; both become 10 and the X
    // range grows to 40. Widening Y this way can lift the ground level off the bottom edge.
    if (EqualScale_) {
        const double s = std::min(sx, sy);
        const double cx = (min_x + max_x) / 2, cy = (min_y + max_y) / 2;
        min_x = cx - (right - left) / (2 * s);
        max_x = cx + (right - left) / (2 * s);
        min_y = cy - (bottom - top) / (2 * s);
        max_y = cy + (bottom - top) / (2 * s);
        sx = sy = s;
    }
    // Circles use the smaller scale in both directions, so they stay round and within the extents
    // when the axes are scaled differently.
    const double ps = std::min(sx, sy);
    const double mid_x = (min_x + max_x) / 2, mid_y = (min_y + max_y) / 2;
    auto section_x = [&](double x) { return DivTrunc(left + right, 2) + RoundHalfEven((x - mid_x) * sx); };
    // Subtracted because pixel rows count downwards while Y grows upwards.
    auto section_y = [&](double y) { return DivTrunc(top + bottom, 2) - RoundHalfEven((y - mid_y) * sy); };

    const double xstep = NiceGridStep(max_x - min_x, DivTrunc(right - left, 75));
    for (const double v : GridValues(min_x, max_x, xstep)) {
        const int x = section_x(v);
        if (ShowGrid_) DrawPlanLine(canvas, x, top, x, bottom, kPlanGrid, 1, false);
        DrawPlanText(canvas, x, bottom + 4, FormatPlanValue(v), kPlanInk, true);
    }
    const double ystep = NiceGridStep(max_y - min_y, DivTrunc(bottom - top, 30));
    for (const double v : GridValues(min_y, max_y, ystep)) {
        const int y = section_y(v);
        if (ShowGrid_) DrawPlanLine(canvas, left, y, right, y, kPlanGrid, 1, false);
        const std::string t = FormatPlanValue(v);
        DrawPlanText(canvas, std::max(left - canvas.TextWidth(t) - 6, 1), y - 7, t, kPlanInk, false);
    }

    DrawPlanLine(canvas, left, top, left, bottom, kPlanInk, 1, false);
    DrawPlanLine(canvas, left, bottom, right, bottom, kPlanInk, 1, false);
    if (min_y <= 0 && 0 <= max_y) {
        const int y0 = section_y(0);
        DrawPlanLine(canvas, left, y0, right, y0, kPlanGuide, 1, true);
    }
    DrawPlanText(canvas, 4, top - 16, "Y, " + Data_.UnitText, kPlanInk, false);
    const std::string x_title = "X, " + Data_.UnitText;
    DrawPlanText(canvas, right - canvas.TextWidth(x_title), h - 16, x_title, kPlanInk, false);

    // Keeps lines, markers and labels inside the plot; the + 1 leaves the bordering axis pixels
    // paintable. The state has to be restored before the legend, which lies outside this clip.
    const int saved = canvas.SaveState();
    canvas.IntersectClip({left, top, right + 1, bottom + 1});
    PlanLabels labels;
    labels.Frame = {left, top, right, bottom};

    // Row captions are placed first and unconditionally, so the point captions that follow have to
    // keep clear of them.
    for (const TPlanRoute& r : Data_.Routes) {
        if (!r.Valid) continue;
        const int x = section_x(OriginX(r, f));
        DrawPlanLine(canvas, x, top, x, bottom, r.Color, 1, true);
        const int tw = canvas.TextWidth(r.Caption);
        // Centred on the row's line but pushed back inside: with left 50, right 450, width 60 and
        // x 445, the text starts at 390 instead of 415. A caption wider than the plot starts at
        // its left edge.
        AddLabel(canvas, labels, r.Caption, std::min(std::max(x - DivTrunc(tw, 2), left), std::max(left, right - tw)),
                 top + 1, r.Color);
    }

    // Joins each conductor to the first attachment of the same row with the same caption; without
    // a match no string is drawn. This runs before the markers so that they cover the line ends.
    for (const TPlanPoint& c : Data_.Points) {
        if (c.Kind != pkConductor) continue;
        for (const TPlanPoint& a : Data_.Points) {
            if (a.Kind != pkAttachment || a.RouteIndex != c.RouteIndex || a.Caption != c.Caption) continue;
            DrawPlanLine(canvas, section_x(c.X), section_y(c.Y), section_x(a.X), section_y(a.Y), kPlanGuide, 1, false);
            break;
        }
    }

    for (const TPlanPoint& p : Data_.Points) {
        const int px = section_x(p.X), py = section_y(p.Y);
        canvas.pen.Style = PenStyle::Solid;
        canvas.pen.Color = p.Color;
        canvas.pen.Width = 1;
        canvas.brush.Style = BrushStyle::Solid;
        canvas.brush.Color = p.Color;
        const bool sel = p.RouteIndex == SelectedRoute_;
        switch (p.Kind) {
            // The same markers as in the tower view.
            case pkAttachment:
                DrawPointMarker(canvas, px, py, opAttachment, p.Color);
                break;
            case pkConductor:
                DrawPointMarker(canvas, px, py, opConductor, p.Color);
                break;
            case pkShield:
                DrawPointMarker(canvas, px, py, opShield, clBlack);
                break;
            case pkCable: {
                // Never below 3 pixels, so a thin cable stays visible: size 25 at scale 0.1 gives
                // 2.5 and is drawn as 3. From 8 pixels the letter fits inside the circle; smaller
                // ones get it beside them, and only in the selected row.
                const int r = std::max(RoundHalfEven(p.Size * ps), 3);
                // Keeps the index within the three entries of kPhaseColors.
                const int phase = std::min(std::max(p.PhaseIndex, 0), 2);
                DrawPlanCircle(canvas, px, py, r, kPhaseColors[phase], p.Color, sel ? 2 : 1);
                if (r >= 8)
                    DrawPlanText(canvas, px, py - 7, p.Caption, kPlanInk, true);
                else if (sel)
                    DrawPlanText(canvas, px + r + 2, py - 12, p.Caption, p.Color, false);
                break;
            }
            case pkSheath: {
                const int r = std::max(RoundHalfEven(p.Size * ps), 3);
                DrawPlanCircle(canvas, px, py, r, kPlanSheath, p.Color, sel ? 2 : 1);
                break;
            }
        }
        // Conductors get no caption of their own, as they share that of their attachment. A
        // caption without a free place is left out, so earlier points have the better chance.
        if (p.Kind == pkAttachment || p.Kind == pkShield) PlaceLabel(canvas, labels, p.Caption, p.Color, px, py);
        if (sel && (p.Kind == pkAttachment || p.Kind == pkConductor || p.Kind == pkShield)) {
            // The ring must be hollow, or it would paint over the marker it surrounds.
            canvas.brush.Style = BrushStyle::Clear;
            canvas.pen.Color = kPlanAccent;
            canvas.Ellipse(px - 7, py - 7, px + 8, py + 8);
            canvas.brush.Style = BrushStyle::Solid;
        }
    }
    canvas.RestoreState(saved);

    const int text_y = h - 16;
    if (!Data_.IsCable) {
        DrawPointMarker(canvas, 12, h - 9, opAttachment, kPlanInk);
        DrawPlanText(canvas, 21, text_y, "Y", kPlanInk, false);
        DrawPointMarker(canvas, 50, h - 9, opConductor, kPlanInk);
        DrawPlanText(canvas, 59, text_y, "Ynew", kPlanInk, false);
        DrawPointMarker(canvas, 103, h - 9, opShield, clBlack);
        DrawPlanText(canvas, 113, text_y, app::Local().sShield, kPlanInk, false);
    } else {
        const char* letters[] = {"A", "B", "C"};
        for (int k = 0; k < 3; ++k) {
            // The entries repeat every 31 pixels: circles centred at 13, 44 and 75, letters from
            // 20, 51 and 82.
            const int x = 8 + 31 * k;
            DrawPlanCircle(canvas, x + 5, h - 9, 4, kPhaseColors[k], kPlanInk, 1);
            DrawPlanText(canvas, x + 12, text_y, letters[k], kPlanInk, false);
        }
    }
}

void TSegmentPlanView::PaintPlan(Canvas& target, int w, int h) {
    // Leaves before the buffer is resized; PlotRect_ then keeps its values from the last drawing.
    if (w <= 0 || h <= 0) return;
    PrepareBackBuffer(PlanBuffer_, w, h);
    DrawPlan(PlanBuffer_.canvas(), w, h);
    PaintBackBuffer(PlanBuffer_, target, w, h);
}

void TSegmentPlanView::PaintSection(Canvas& target, int w, int h) {
    if (w <= 0 || h <= 0) return;
    PrepareBackBuffer(SectionBuffer_, w, h);
    DrawSection(SectionBuffer_.canvas(), w, h);
    PaintBackBuffer(SectionBuffer_, target, w, h);
}

void TSegmentPlanView::PlanMouseDown(MouseButton button, bool, int x, int y) {
    if (button != MouseButton::Left || !Data_.Valid || PlotRect_.IsEmpty()) return;
    const Rect& r = PlotRect_;
    if (x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom) return;
    // The right edge is excluded and the rectangle is not empty, so the divisor is positive and f
    // stays below 1. Doubling, rounding and halving then gives the stop: 0.2 goes to 0, 0.3 to 0.5
    // and 0.8 to 1.
    const double f = Clamp01(static_cast<double>(x - r.Left) / (r.Right - r.Left));
    // The marker goes to the start, the middle or the end only.
    MarkerFraction_ = RoundHalfEven(2 * f) * 0.5;
    // The inverse of value_to_y in DrawPlan: with offsets -0.6 to 5.6 between pixels 37 and 347, a
    // click at 192 is halfway and means 2.5.
    const double v = ValueMin_ + (ValueMax_ - ValueMin_) * (y - r.Top) / (r.Bottom - r.Top);
    // The row is the one nearest to the pointer where it was clicked, not
    // where the marker lands.
    double best = 0;
    std::int32_t chosen = -1;
    for (std::size_t k = 0; k < Data_.Routes.size(); ++k) {
        const TPlanRoute& route = Data_.Routes[k];
        if (!route.Valid) continue;
        const double d = std::fabs(v - OriginX(route, f));
        // The first valid row is taken whatever its distance; after that only a strictly nearer
        // one replaces it, so on a tie the earlier row stays.
        if (chosen < 0 || d < best) {
            best = d;
            chosen = static_cast<std::int32_t>(k);
        }
    }
    // Without a valid row the old selection remains, though the marker still moves.
    if (chosen >= 0) SelectedRoute_ = chosen;
    Rebuild();
    // Called last, so the handler sees Data_ already matching the new marker and selection. It
    // runs for each left click inside the plot, even one that leaves both unchanged.
    if (OnMarkerChange) OnMarkerChange(*this);
}

}  // namespace korv::drawing
