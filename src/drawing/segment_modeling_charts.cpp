/*
 * Draws the two charts of the segment window and turns pointer input on the cross-section into
 * edits of the segment. FitView derives PlotRect, centre and Scale from the lines; WorldToScreen,
 * HitTest and the cross-section painters all read that state, so a fit must come first.
 * PaintCrossSection drives the order: fit if needed, reuse the last frame if nothing is marked
 * dirty, otherwise refresh the background layer, compose the lines over it and copy the result
 * out. A drag runs BeginDrag, DragTo, EndDrag, and the view is not refitted while it lasts. The
 * overview works out its own axes on each paint and shares none of this view state.
 */
#include "drawing/segment_modeling_charts.h"

#include <algorithm>
#include <cmath>

#include "app/languages.h"
#include "base/numbers.h"
#include "drawing/overhead_drawing.h"
#include "drawing/rounding.h"
#include "drawing/segment_plan_view.h"
#include "model/segment_model.h"

namespace korv::drawing {

namespace {

constexpr const char* kPhaseLetters[3] = {"A", "B", "C"};
// Pixel sizes are limited before rounding so that no zoom can overflow the
// canvas's integer coordinates.
constexpr double kPixelLimit = 1e6;

// A null Model reads as a default-constructed segment, so the painters need no null checks. It is
// static because a reference to it leaves the function.
const model::struct_varSegment_LC& ModelOf(const TChartInputs& in) {
    static const model::struct_varSegment_LC empty;
    return in.Model ? *in.Model : empty;
}

// Guards the places that index Lines with a row coming from outside; the usual "none" value of -1
// fails the first test before the cast to an unsigned type.
bool HasLine(const model::struct_varSegment_LC& model, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < model.Lines.size();
}

// The tolerance is absolute for magnitudes up to 1 and relative above: with tol = 1e-12, values
// near 1000 may differ by 1e-9. A NaN on either side compares as different.
bool NearlyEqual(double a, double b, double tol) {
    return std::fabs(a - b) <= std::max(tol, tol * std::max(std::fabs(a), std::fabs(b)));
}

// The minimum is applied after rounding, so tiny cables stay visible: 0.3 mm at 2 px/mm gives 0.6,
// rounds to 1, and a minimum of 2 makes it 2.
int PixelRadius(double mm, double scale, int minimum) {
    return std::max(RoundHalfEven(std::min(mm * scale, kPixelLimit)), minimum);
}

void UseChartFont(Canvas& canvas) {
    canvas.font.Name = "Segoe UI";
    canvas.font.Height = -12;
    canvas.font.Bold = false;
    canvas.font.Italic = false;
}

// A circle with a solid brush.
void ChartCircle(Canvas& canvas, int x, int y, int r, TColor fill, TColor pen_color, int pen_width) {
    canvas.brush.Style = BrushStyle::Solid;
    canvas.pen.Style = PenStyle::Solid;
    DrawPlanCircle(canvas, x, y, r, fill, pen_color, pen_width);
}

// Bold is switched off again before the subtitle because the axis labels that follow are measured
// and drawn with whatever font is left here.
void DrawTitles(Canvas& canvas, int w, const std::string& title, const std::string& subtitle) {
    canvas.font.Bold = true;
    DrawPlanText(canvas, DivTrunc(w, 2), 3, title, clBlack, true);
    canvas.font.Bold = false;
    DrawPlanText(canvas, DivTrunc(w, 2), 17, subtitle, kChartSubtitle, true);
}

}  // namespace

// ---- What the window and the charts share --------------------------------------

TWorldPoint PhasePosition(const model::struct_varLC& line, int phase) {
    const model::struct_GeneralLC& g = line.General;
    const model::struct_Line_Cable& lay = line.Cable.General;
    switch (phase) {
        case 0: return {g.PoTXbegin + lay.Ax, g.PoTYbegin + lay.Ay};
        case 1: return {g.PoTXbegin + lay.Bx, g.PoTYbegin + lay.By};
        case 2: return {g.PoTXbegin + lay.Cx, g.PoTYbegin + lay.Cy};
        default: return {g.PoTXbegin, g.PoTYbegin};
    }
}

// This matches the line's own offset only when the relative phase positions sum to zero, so it has
// to be recomputed from the phases and not read from PoTXbegin and PoTYbegin.
TWorldPoint LineCentre(const model::struct_varLC& line) {
    const TWorldPoint a = PhasePosition(line, 0), b = PhasePosition(line, 1), c = PhasePosition(line, 2);
    return {(a.X + b.X + c.X) / 3, (a.Y + b.Y + c.Y) / 3};
}

bool IsMultiCoreLine(const model::struct_varLC& line) {
    const std::int32_t n = line.Cable.Cable.Core_Count;
    return n == 2 || n == 3;
}

// The result is finite and positive for every record, which lets fitting, picking and drawing use
// it without further checks.
double PhaseRadius(const model::struct_varLC& line) {
    const model::struct_Cable& cable = line.Cable.Cable;
    const double r = IsMultiCoreLine(line) ? cable.Conductor_Radius : cable.Cable_Full_Diametr;
    return std::isfinite(r) && r > 0 ? r : 1.0;
}

TColor LineColor(std::int32_t index) { return CircuitColor(index); }

// The pen stays solid for the broken styles too, since DrawDashes receives the dash and gap
// lengths itself. An unknown style draws a solid line. The width returns to 1 afterwards, but the
// colour stays changed.
void DrawChartLine(Canvas& canvas, int x1, int y1, int x2, int y2, TColor color, int style, int width) {
    canvas.pen.Color = color;
    canvas.pen.Width = width;
    canvas.pen.Style = PenStyle::Solid;
    if (style == kChartDashed) {
        DrawDashes(canvas, x1, y1, x2, y2, 8, 5);
    } else if (style == kChartDotted) {
        DrawDashes(canvas, x1, y1, x2, y2, 1.5, 3);
    } else {
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    }
    canvas.pen.Width = 1;
}

void ClearChartCanvas(Canvas& canvas, int w, int h) {
    canvas.brush.Style = BrushStyle::Solid;
    canvas.brush.Color = clWhite;
    canvas.FillRect({0, 0, w, h});
    UseChartFont(canvas);
}

// Passing clear = false skips the white fill and suits a buffer that is about to be covered
// completely, as ComposeFrame does with the background layer. The font is set either way.
void PrepareChartBuffer(Bitmap& bitmap, int w, int h, bool clear) {
    PrepareBackBuffer(bitmap, w, h);
    if (clear)
        ClearChartCanvas(bitmap.canvas(), w, h);
    else
        UseChartFont(bitmap.canvas());
}

// Grid positions near zero can carry a tiny rounding residue; it is cut off here before the
// pattern is applied.
std::string FormatChartValue(double v) {
    if (std::fabs(v) < 1e-7) return "0";
    return base::FormatPattern(v, "0.##");
}

// ---- Cross-section view --------------------------------------------------------

void TSegmentModelingCharts::FitView(const model::struct_varSegment_LC& model, int width, int height) {
    // The margins hold the titles and axis labels: a 600 x 400 chart gives a plot of 527 x 306
    // pixels. PaintCrossSection compares PlotRect with the same 15 and 57 to notice a resize, so
    // those numbers must change together. The lower bounds keep the plot at least one pixel wide
    // and high.
    PlotRect = {58, 37, std::max(width - 15, 59), std::max(height - 57, 38)};
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0;  // the origin is always inside
    // The running extent is the first argument of min and max on purpose: a NaN coordinate then
    // loses the comparison and leaves the extent as it was.
    auto widen = [&](TWorldPoint p, double r) {
        min_x = std::min(min_x, p.X - r);
        max_x = std::max(max_x, p.X + r);
        min_y = std::min(min_y, p.Y - r);
        max_y = std::max(max_y, p.Y + r);
    };
    for (const model::struct_varLC& line : model.Lines) {
        const double r = PhaseRadius(line);
        for (int k = 0; k < 3; ++k) widen(PhasePosition(line, k), r);
        // The sheath is drawn around the mean of the phases and can reach beyond them, so it
        // widens the extent as well.
        if (IsMultiCoreLine(line)) widen(LineCentre(line), std::max(r, line.Cable.Cable.Cable_Full_Diametr));
    }
    CenterX = (min_x + max_x) / 2;
    CenterY = (min_y + max_y) / 2;
    // The factor 1.25 leaves a tenth of the plot free on each side at zoom 1: an extent of 200 mm
    // over 527 pixels gives 527 / 250 = 2.108 px/mm. The floor of 10 mm avoids a division by zero
    // when there is nothing to fit.
    const double sx = PlotRect.Width() / std::max(1.25 * (max_x - min_x), 10.0);
    const double sy = PlotRect.Height() / std::max(1.25 * (max_y - min_y), 10.0);
    // The smaller scale serves both axes, so circles stay round and everything fits. The final
    // floor keeps Scale positive, because the painters divide by it.
    Scale = std::max(std::max(Zoom, 0.1) * std::min(sx, sy), 1e-12);
    FitPending = false;
}

// Only the offset from the centre is scaled and rounded, then added to the plot's middle pixel.
// With a plot from 58 to 585 the middle is 321, and a point 10 mm to the right at 2.108 px/mm
// lands on 321 + 21 = 342. Y is subtracted because pixel rows grow downwards.
Point TSegmentModelingCharts::WorldToScreen(double x, double y) const {
    const double dx = std::clamp((x - CenterX) * Scale, -kPixelLimit, kPixelLimit);
    const double dy = std::clamp((y - CenterY) * Scale, -kPixelLimit, kPixelLimit);
    return {DivTrunc(PlotRect.Left + PlotRect.Right, 2) + RoundHalfEven(dx),
            DivTrunc(PlotRect.Top + PlotRect.Bottom, 2) - RoundHalfEven(dy)};
}

std::optional<TPhaseHit> TSegmentModelingCharts::HitTest(const model::struct_varSegment_LC& model, int x,
                                                         int y) const {
    // Scale is 0 until the first fit, so nothing can be hit before the chart has been laid out.
    // Written this way the test also turns away NaN.
    if (!(Scale > 0)) return std::nullopt;
    if (x < PlotRect.Left || x >= PlotRect.Right || y < PlotRect.Top || y >= PlotRect.Bottom) return std::nullopt;
    auto distance = [&](TWorldPoint p) {
        const Point s = WorldToScreen(p.X, p.Y);
        return std::hypot(static_cast<double>(x - s.X), static_cast<double>(y - s.Y));
    };
    std::optional<TPhaseHit> best;
    double best_d = 0;
    for (std::size_t i = 0; i < model.Lines.size(); ++i) {
        const model::struct_varLC& line = model.Lines[i];
        // Small phases stay easy to pick: one drawn with a radius of 2 pixels is still hit within
        // 5 + 3 = 8 pixels, while a radius of 20 gives a reach of 23.
        const double reach = std::max(PhaseRadius(line) * Scale, 5.0) + 3;
        for (int k = 0; k < 3; ++k) {
            const double d = distance(PhasePosition(line, k));
            // The nearest phase wins where reaches overlap; at equal distance the strict
            // comparison keeps the earlier line and the lower phase.
            if (d <= reach && (!best || d < best_d)) {
                best = TPhaseHit{static_cast<std::int32_t>(i), k};
                best_d = d;
            }
        }
    }
    // A phase hit takes precedence over every sheath, so a single phase lying close to a
    // multi-core cable can still be picked.
    if (best) return best;
    // Between the phases of a multi-core cable the whole cable is hit.
    for (std::size_t i = 0; i < model.Lines.size(); ++i) {
        const model::struct_varLC& line = model.Lines[i];
        if (!IsMultiCoreLine(line)) continue;
        const double d = distance(LineCentre(line));
        const double reach = std::max(line.Cable.Cable.Cable_Full_Diametr * Scale, 6.0) + 3;
        if (d <= reach && (!best || d < best_d)) {
            best = TPhaseHit{static_cast<std::int32_t>(i), 0};
            best_d = d;
        }
    }
    return best;
}

// ---- Dragging ------------------------------------------------------------------------

void TSegmentModelingCharts::BeginDrag(const model::struct_varSegment_LC& model, const TPhaseHit& hit, int x, int y,
                                       bool shift) {
    // A stale or empty hit leaves the drag state untouched, and a following DragTo then does
    // nothing unless a drag was already under way.
    if (!HasLine(model, hit.Line)) return;
    const model::struct_varLC& line = model.Lines[static_cast<std::size_t>(hit.Line)];
    DragStart = {x, y};
    DragScale = Scale;
    // All three origins are kept, and DragTo adds the total offset to them each time. Adding up
    // small moves instead would let rounding and snapping errors accumulate.
    for (int k = 0; k < 3; ++k) {
        const TWorldPoint p = PhasePosition(line, k);
        DragOrigX[k] = p.X;
        DragOrigY[k] = p.Y;
    }
    MoveAll = shift || IsMultiCoreLine(line);
    Dragging = true;
    LastDelta = {0, 0};
}

bool TSegmentModelingCharts::DragTo(model::struct_varSegment_LC& model, std::int32_t selected_row,
                                    std::int32_t selected_phase, int x, int y, bool snap) {
    // The stored origins belong to the line given to BeginDrag, so selected_row must stay that
    // same line until the drag ends.
    if (!Dragging || !(DragScale > 0) || !HasLine(model, selected_row)) return false;
    double dx = (x - DragStart.X) / DragScale;
    double dy = (DragStart.Y - y) / DragScale;  // mm, Y upwards
    // Snapping uses ties to even: an offset of 25 mm is 2.5 steps and becomes 20 mm, while 35 mm
    // is 3.5 steps and becomes 40 mm.
    if (snap) {
        // The offset from where the drag began snaps, not the position.
        dx = RoundHalfEven(dx / 10) * 10.0;
        dy = RoundHalfEven(dy / 10) * 10.0;
    }
    // Pointer moves that give the same offset as before are dropped, which is common while
    // snapping. A true result does not mark the frame dirty; the new position shows once
    // RefreshCrossSection has been called.
    if (NearlyEqual(dx, LastDelta[0], 1e-12) && NearlyEqual(dy, LastDelta[1], 1e-12)) return false;
    LastDelta = {dx, dy};
    for (int k = 0; k < 3; ++k) {
        if (!MoveAll && k != selected_phase) continue;
        // Phase k uses columns 2k + 3 for X and 2k + 4 for Y, so phases 0, 1, 2 take 3/4, 5/6 and
        // 7/8. Rows count from 1 here, hence the + 1. The value passed is the absolute position,
        // not the one relative to the line's offset.
        model::SetSegmentModelValue(model, 2 * k + 3, selected_row + 1, DragOrigX[k] + dx);
        model::SetSegmentModelValue(model, 2 * k + 4, selected_row + 1, DragOrigY[k] + dy);
    }
    return true;
}

// The frame must be composed again because the rings around all three phases are shown only while
// Dragging is set. No refit is requested, so the view stays where it was.
bool TSegmentModelingCharts::EndDrag() {
    if (!Dragging) return false;
    Dragging = false;
    RefreshCrossSection();
    return true;
}

// The drag ends first because painting does not refit during one, and the new zoom takes effect
// only through FitView. Repeated clicks stop at 0.1 and 50: from 45, Plus would give 54 and is
// held at 50.
void TSegmentModelingCharts::ZoomClick(TZoomButton button) {
    EndDrag();
    switch (button) {
        case TZoomButton::Fit: Zoom = 1; break;
        case TZoomButton::Minus: Zoom = std::max(Zoom / 1.2, 0.1); break;
        case TZoomButton::Plus: Zoom = std::min(Zoom * 1.2, 50.0); break;
    }
    // Both marks are needed: FitPending recomputes Scale, and the dirty flag keeps the next paint
    // from returning the old frame.
    FitPending = true;
    RefreshCrossSection();
}

// ---- Painting ----------------------------------------------------------------------

void TSegmentModelingCharts::DrawBackground(int w, int h, const TChartInputs& in) {
    if (!BackgroundBuffer_) BackgroundBuffer_ = std::make_unique<Bitmap>();
    Bitmap& buffer = *BackgroundBuffer_;
    PrepareChartBuffer(buffer, w, h, true);
    DrawCrossSectionBackground(buffer.canvas(), w, h, in);
    // These values are the cache key of the background layer. Anything new that
    // DrawCrossSectionBackground reads has to be stored here and compared in PaintCrossSection, or
    // the layer goes stale. Zoom is covered through Scale, and the language revision covers the
    // translated texts.
    BackgroundWidth_ = w;
    BackgroundHeight_ = h;
    BackgroundScale_ = Scale;
    BackgroundCenterX_ = CenterX;
    BackgroundCenterY_ = CenterY;
    BackgroundGrid_ = in.Grid;
    BackgroundTitle_ = ModelOf(in).General.name;
    BackgroundRevision_ = app::GetLanguageRevision();
    ++background_draws_;
}

void TSegmentModelingCharts::DrawCrossSectionBackground(Canvas& c, int w, int h, const TChartInputs& in) {
    const model::struct_varSegment_LC& model = ModelOf(in);
    DrawTitles(c, w, app::LangText("cable.chart.phases"), model.General.name);

    const int left = PlotRect.Left, right = PlotRect.Right, top = PlotRect.Top, bottom = PlotRect.Bottom;
    // The visible range is the plot size turned back into millimetres around the centre: 527
    // pixels at 2 px/mm show 131.75 mm on each side of CenterX.
    const double xmin = CenterX - (right - left) / (2 * Scale), xmax = CenterX + (right - left) / (2 * Scale);
    const double ymin = CenterY - (bottom - top) / (2 * Scale), ymax = CenterY + (bottom - top) / (2 * Scale);

    // Numbers are wider than they are high, so a vertical grid line is allotted 66 pixels and a
    // horizontal one 27. A plot of 527 x 306 asks for 7 and 11; a small plot still asks for 2.
    const double xstep = NiceGridStep(xmax - xmin, std::max(DivTrunc(right - left, 66), 2));
    for (const double v : GridValues(xmin, xmax, xstep)) {
        const int px = WorldToScreen(v, 0).X;
        if (in.Grid) DrawChartLine(c, px, top, px, bottom, kChartGrid, kChartDotted, 1);
        DrawPlanText(c, px, bottom + 2, FormatChartValue(v), kChartGrey, true);
    }
    const double ystep = NiceGridStep(ymax - ymin, std::max(DivTrunc(bottom - top, 27), 2));
    for (const double v : GridValues(ymin, ymax, ystep)) {
        const int py = WorldToScreen(0, v).Y;
        if (in.Grid) DrawChartLine(c, left, py, right, py, kChartGrid, kChartDotted, 1);
        const std::string t = FormatChartValue(v);
        // Labels are right-aligned 4 pixels before the axis; a long one starts at pixel 1 instead
        // of leaving the canvas.
        DrawPlanText(c, std::max(left - c.TextWidth(t) - 4, 1), py - 7, t, kChartGrey, false);
    }

    DrawChartLine(c, left, top, left, bottom, kChartGrey, kChartSolid, 1);
    DrawChartLine(c, left, bottom, right, bottom, kChartGrey, kChartSolid, 1);
    const std::string unit = app::LangText("cable.unit.mm");
    DrawPlanText(c, 4, top - 14, "Y, " + unit, clBlack, false);
    const std::string x_title = "X, " + unit;
    DrawPlanText(c, w - 4 - c.TextWidth(x_title), h - 31, x_title, clBlack, false);

    const int saved = c.SaveState();
    c.IntersectClip({left, top, right + 1, bottom + 1});
    const Point o = WorldToScreen(0, 0);
    // Zooming in about the centre of the extent can push the origin out of the plot, so each zero
    // axis is drawn only while it is inside.
    if (left <= o.X && o.X <= right) DrawChartLine(c, o.X, top, o.X, bottom, kChartSilver, kChartDashed, 1);
    if (top <= o.Y && o.Y <= bottom) DrawChartLine(c, left, o.Y, right, o.Y, kChartSilver, kChartDashed, 1);
    c.RestoreState(saved);
}

bool TSegmentModelingCharts::DrawDimension(Canvas& canvas, const model::struct_varLC& line, int i, int j,
                                           std::vector<Rect>& labels) {
    // The phase indices sum to 3, so this is the remaining one: the pair 0 and 2 leaves 1.
    const int k = 3 - i - j;
    const TWorldPoint wi = PhasePosition(line, i), wj = PhasePosition(line, j);
    const std::string text = std::string(kPhaseLetters[i]) + kPhaseLetters[j] + " = " +
                             FormatChartValue(std::hypot(wj.X - wi.X, wj.Y - wi.Y));
    const Point si = WorldToScreen(wi.X, wi.Y), sj = WorldToScreen(wj.X, wj.Y);
    const TWorldPoint wk = PhasePosition(line, k);
    const Point sk = WorldToScreen(wk.X, wk.Y);

    const double len = std::hypot(static_cast<double>(sj.X - si.X), static_cast<double>(sj.Y - si.Y));
    // Phases that nearly coincide on screen give no usable direction, and a length of zero would
    // be divided by just below.
    if (len < 2) return false;
    // This is the unit normal of the pair in pixels. Its sign is arbitrary until the third phase's
    // signed distance along it, side, decides whether to flip it.
    double nx = -(sj.Y - si.Y) / len, ny = (sj.X - si.X) / len;
    // The dimension goes to the side away from the third phase.
    const double side = (sk.X - (si.X + sj.X) / 2.0) * nx + (sk.Y - (si.Y + sj.Y) / 2.0) * ny;
    if (side > 0) {
        nx = -nx;
        ny = -ny;
    }
    const double rp = std::max(PhaseRadius(line) * Scale, 2.0);
    double base = std::max(rp, 8.0) + 12;
    // Three phases in one row: the three dimensions stack.
    if (std::fabs(side) < 3) {
        // With a phase radius of 5 pixels base is 20, so AB lies at 20, BC at 40 and AC at 60
        // pixels and the parallel lines do not run over each other.
        if (i == 1 && j == 2) base += 20;
        if (i == 0 && j == 2) base += 40;
    }
    const TextSize ts = canvas.TextExtent(text);
    const int tw = ts.Width, th = ts.Height;
    const Rect& f = PlotRect;
    auto in_plot = [&](Point p) { return p.X >= f.Left && p.X < f.Right && p.Y >= f.Top && p.Y < f.Bottom; };
    auto at = [](Point p, double ux, double uy, double d) {
        return Point{p.X + RoundHalfEven(ux * d), p.Y + RoundHalfEven(uy * d)};
    };

    // Tries 0 to 2 move outwards in steps of 12 pixels and tries 3 to 5 repeat those distances on
    // the opposite side: for base = 20 these are 20, 32 and 44.
    for (int t = 0; t < 6; ++t) {
        if (t == 3) {  // then the other side
            nx = -nx;
            ny = -ny;
        }
        const double off = base + (t % 3) * 12;
        const Point di = at(si, nx, ny, off), dj = at(sj, nx, ny, off);
        const Point m{RoundHalfEven((di.X + dj.X) / 2.0 + nx * 12), RoundHalfEven((di.Y + dj.Y) / 2.0 + ny * 12)};
        const Rect box{m.X - DivTrunc(tw, 2) - 3, m.Y - DivTrunc(th, 2) - 1, m.X + DivTrunc(tw, 2) + 4,
                       m.Y + DivTrunc(th, 2) + 2};
        // A try is rejected before anything is drawn, so a dimension that fits nowhere leaves no
        // trace on the canvas.
        if (!in_plot(di) || !in_plot(dj)) continue;
        if (box.Left < f.Left || box.Right > f.Right || box.Top < f.Top || box.Bottom > f.Bottom) continue;
        bool free = true;
        for (const Rect& r : labels) {
            // Boxes that merely share an edge do not count as overlapping.
            if (box.Left < r.Right && r.Left < box.Right && box.Top < r.Bottom && r.Top < box.Bottom) {
                free = false;
                break;
            }
        }
        if (!free) continue;

        const Point ei = at(si, nx, ny, rp + 3), ej = at(sj, nx, ny, rp + 3);
        DrawChartLine(canvas, ei.X, ei.Y, di.X, di.Y, kChartGrid, kChartSolid, 1);
        DrawChartLine(canvas, ej.X, ej.Y, dj.X, dj.Y, kChartGrid, kChartSolid, 1);
        DrawChartLine(canvas, di.X, di.Y, dj.X, dj.Y, kChartAccent, kChartSolid, 1);
        const int tx = RoundHalfEven(4 * nx), ty = RoundHalfEven(4 * ny);
        DrawChartLine(canvas, di.X - tx, di.Y - ty, di.X + tx, di.Y + ty, kChartAccent, kChartSolid, 1);
        DrawChartLine(canvas, dj.X - tx, dj.Y - ty, dj.X + tx, dj.Y + ty, kChartAccent, kChartSolid, 1);
        canvas.brush.Style = BrushStyle::Solid;
        canvas.brush.Color = clWhite;
        // The box is filled after the lines and before the text, so a line crossing it cannot run
        // through the number.
        canvas.FillRect(box);
        DrawPlanText(canvas, m.X, m.Y - DivTrunc(th, 2), text, kChartAccent, true);
        labels.push_back(box);
        return true;
    }
    return false;
}

void TSegmentModelingCharts::ComposeFrame(int w, int h, const TChartInputs& in) {
    if (!WorkBuffer_) WorkBuffer_ = std::make_unique<Bitmap>();
    Bitmap& buffer = *WorkBuffer_;
    PrepareChartBuffer(buffer, w, h, false);
    // The background covers the uncleared buffer, including traces of the previous frame.
    // BackgroundBuffer_ must exist by now, which PaintCrossSection sees to.
    buffer.canvas().Draw(0, 0, *BackgroundBuffer_);
    DrawCrossSectionLines(buffer.canvas(), w, h, in);
    ++frame_draws_;
}

void TSegmentModelingCharts::DrawCrossSectionLines(Canvas& c, int w, int h, const TChartInputs& in) {
    const model::struct_varSegment_LC& model = ModelOf(in);
    const int left = PlotRect.Left, right = PlotRect.Right, top = PlotRect.Top, bottom = PlotRect.Bottom;
    const bool has_selection = HasLine(model, in.SelectedRow);
    const int saved = c.SaveState();
    c.IntersectClip({left, top, right + 1, bottom + 1});

    // Guide lines run from each phase of the selected line to the left and bottom axes. They come
    // first so that the circles cover their ends.
    if (in.Grid && has_selection) {
        const model::struct_varLC& line = model.Lines[static_cast<std::size_t>(in.SelectedRow)];
        for (int k = 0; k < 3; ++k) {
            const TWorldPoint p = PhasePosition(line, k);
            const Point s = WorldToScreen(p.X, p.Y);
            DrawChartLine(c, left, s.Y, s.X, s.Y, kChartAccent, kChartDotted, 1);
            DrawChartLine(c, s.X, s.Y, s.X, bottom, kChartAccent, kChartDotted, 1);
        }
    }

    for (std::size_t i = 0; i < model.Lines.size(); ++i) {
        const model::struct_varLC& line = model.Lines[i];
        const std::int32_t index = static_cast<std::int32_t>(i);
        const TColor color = LineColor(index);
        const TWorldPoint centre = LineCentre(line);
        const Point cs = WorldToScreen(centre.X, centre.Y);
        const int r = PixelRadius(PhaseRadius(line), Scale, 2);
        if (IsMultiCoreLine(line))
            ChartCircle(c, cs.X, cs.Y, PixelRadius(line.Cable.Cable.Cable_Full_Diametr, Scale, 3), kChartSheath, color,
                        1);
        for (int k = 0; k < 3; ++k) {
            const TWorldPoint p = PhasePosition(line, k);
            const Point s = WorldToScreen(p.X, p.Y);
            // The larger white disc goes under the phase, which leaves a ring 3 pixels wide around
            // it. MoveAll keeps its value after a drag, so Dragging has to be tested with it.
            if (index == in.SelectedRow && (k == in.SelectedPhase || (Dragging && MoveAll)))
                ChartCircle(c, s.X, s.Y, r + 3, clWhite, kChartAccent, 2);
            ChartCircle(c, s.X, s.Y, r, kPhaseColors[k], color, 1);
            if (r >= 7)
                DrawPlanText(c, s.X, s.Y - 7, kPhaseLetters[k], clBlack, true);
            else
                DrawPlanText(c, s.X + r + 2, s.Y - 11, kPhaseLetters[k], color, false);
        }
        DrawPlanText(c, cs.X, cs.Y - std::max(2 * r + 14, 18), app::Local().sLine + " " + std::to_string(index + 1),
                     color, true);
    }

    // The three calls share labels, so each later dimension avoids the earlier ones; AB chooses
    // its place first.
    if (in.Dimensions && has_selection) {
        const model::struct_varLC& line = model.Lines[static_cast<std::size_t>(in.SelectedRow)];
        std::vector<Rect> labels;
        DrawDimension(c, line, 0, 1, labels);
        DrawDimension(c, line, 1, 2, labels);
        DrawDimension(c, line, 0, 2, labels);
    }
    c.RestoreState(saved);

    // This line lies below the plot and must follow RestoreState, or the clip would cut it off. It
    // gives the distances even when dimensions are switched off or found no room.
    if (has_selection) {
        const model::struct_varLC& line = model.Lines[static_cast<std::size_t>(in.SelectedRow)];
        auto d = [&](int a, int b) {
            const TWorldPoint p = PhasePosition(line, a), q = PhasePosition(line, b);
            return FormatChartValue(std::hypot(q.X - p.X, q.Y - p.Y));
        };
        DrawPlanText(c, DivTrunc(w, 2), h - 15,
                     "AB = " + d(0, 1) + "   BC = " + d(1, 2) + "   AC = " + d(0, 2) + " " +
                         app::LangText("cable.unit.mm"),
                     kChartAccent, true);
    }
}

void TSegmentModelingCharts::PaintCrossSection(Canvas& target, int w, int h, const TChartInputs& in) {
    if (w < 140 || h < 130) {
        ClearChartCanvas(target, w, h);
        return;
    }
    const model::struct_varSegment_LC& model = ModelOf(in);
    // During a drag the view is frozen: a refit would shift the picture under the pointer and part
    // Scale from DragScale.
    if (!Dragging && (FitPending || PlotRect.Right != w - 15 || PlotRect.Bottom != h - 57)) FitView(model, w, h);
    if (!(Scale > 0)) return;
    // Apart from the size, the inputs are not compared here. After a change of selection, check
    // boxes, language or segment the caller has to call RefreshCrossSection, or the old frame is
    // shown again.
    if (!Dirty && FrameBuffer_ && FrameBuffer_->Width() == w && FrameBuffer_->Height() == h) {
        target.Draw(0, 0, *FrameBuffer_);
        return;
    }
    if (!BackgroundBuffer_ || BackgroundWidth_ != w || BackgroundHeight_ != h || BackgroundScale_ != Scale ||
        BackgroundCenterX_ != CenterX || BackgroundCenterY_ != CenterY || BackgroundGrid_ != in.Grid ||
        BackgroundTitle_ != model.General.name || BackgroundRevision_ != app::GetLanguageRevision())
        DrawBackground(w, h, in);
    ComposeFrame(w, h, in);
    if (!FrameBuffer_) FrameBuffer_ = std::make_unique<Bitmap>();
    FrameBuffer_->SetSize(w, h);
    PaintBackBuffer(*WorkBuffer_, FrameBuffer_->canvas(), w, h);
    Dirty = false;
    target.Draw(0, 0, *FrameBuffer_);
}

void TSegmentModelingCharts::PaintOverview(Canvas& target, int w, int h, const TChartInputs& in) {
    // Below this size only a white area is drawn. At the limit the plot in DrawOverview still
    // measures 43 x 18 pixels, so its mappings keep a positive extent.
    if (w < 120 || h < 100) {
        ClearChartCanvas(target, w, h);
        return;
    }
    if (!OverviewBuffer_) OverviewBuffer_ = std::make_unique<Bitmap>();
    Bitmap& buffer = *OverviewBuffer_;
    PrepareChartBuffer(buffer, w, h, true);
    DrawOverview(buffer.canvas(), w, h, in);
    PaintBackBuffer(buffer, target, w, h);
}

void TSegmentModelingCharts::DrawOverview(Canvas& c, int w, int h, const TChartInputs& in) {
    const model::struct_varSegment_LC& model = ModelOf(in);
    DrawTitles(c, w, app::LangText("passport.plan.x"), model.General.name);

    const int left = 57, right = w - 20, top = 44, bottom = h - 38;
    const double length = std::fabs(model.General.length);
    double axis = std::max(length, 1e-6);
    // A missing, tiny or non-finite length is shown on an axis of 1 km, which also keeps the
    // divisor in overview_x usable.
    if (!std::isfinite(length) || length <= 1e-4) axis = 1;

    auto finite = [](double v) { return std::isfinite(v); };
    double vmin = 0, vmax = 0;
    for (const model::struct_varLC& line : model.Lines) {
        for (double v : {line.General.PoTXbegin, line.General.PoTXend}) {
            if (!finite(v)) continue;
            vmin = std::min(vmin, v);
            vmax = std::max(vmax, v);
        }
    }
    // The range starts from zero and is padded by at least 10 mm, so vmax stays above vmin even
    // without lines. Offsets from 0 to 500 give a pad of 60 and a range from -60 to 560.
    const double pad = std::max(0.12 * (vmax - vmin), 10.0);
    vmin -= pad;
    vmax += pad;
    // Offsets grow downwards here, unlike Y in the cross-section: vmin lies on the top edge and
    // vmax on the bottom one.
    auto overview_y = [&](double v) { return top + RoundHalfEven((bottom - top) * (v - vmin) / (vmax - vmin)); };
    auto overview_x = [&](double d) { return left + RoundHalfEven((right - left) * d / axis); };

    const double vstep = NiceGridStep(vmax - vmin, std::max(DivTrunc(bottom - top, 27), 2));
    for (const double v : GridValues(vmin, vmax, vstep)) {
        const int y = overview_y(v);
        if (in.Grid) DrawChartLine(c, left, y, right, y, kChartGrid, kChartDotted, 1);
        const std::string t = FormatChartValue(v);
        DrawPlanText(c, std::max(left - c.TextWidth(t) - 4, 1), y - 7, t, kChartGrey, false);
    }
    const double dstep = NiceGridStep(axis, std::max(DivTrunc(right - left, 55), 2));
    for (const double d : LengthGridValues(axis, dstep)) {
        const int x = overview_x(d);
        if (in.Grid) DrawChartLine(c, x, top, x, bottom, kChartGrid, kChartDotted, 1);
        DrawPlanText(c, x, bottom + 2, FormatChartValue(d), kChartGrey, true);
    }

    DrawChartLine(c, left, top, left, bottom, kChartGrey, kChartSolid, 1);
    DrawChartLine(c, left, bottom, right, bottom, kChartGrey, kChartSolid, 1);
    DrawPlanText(c, 4, top - 14, "X, " + app::LangText("cable.unit.mm"), clBlack, false);
    DrawPlanText(c, right, h - 15, "L, km", clBlack, true);
    const int zero_y = overview_y(0);
    DrawChartLine(c, left, zero_y, right, zero_y, kChartSilver, kChartDashed, 1);

    for (std::size_t i = 0; i < model.Lines.size(); ++i) {
        const model::struct_GeneralLC& g = model.Lines[i].General;
        const double b = g.PoTXbegin, e = g.PoTXend;
        // A line with an unusable offset is skipped, but the others keep their number and colour
        // because both come from the position in Lines.
        if (!finite(b) || !finite(e)) continue;
        const std::int32_t index = static_cast<std::int32_t>(i);
        const TColor color = LineColor(index);
        const bool equal = NearlyEqual(b, e, 1e-12);
        // A Step below 1 counts as one part, a line with equal ends needs just one, and the cap of
        // 2000 bounds the drawing work for very large values.
        int n = std::max(g.Step, 1);
        if (equal) n = 1;
        n = std::min(n, 2000);
        const int width = index == in.SelectedRow ? 3 : 2;
        // The last part lies at b + (n - 1)/n (e - b): the offset steps
        // before each part, never reaching e itself.
        for (int s = 0; s < n; ++s) {
            // For b = 0, e = 100 and n = 4 the parts lie at 0, 25, 50 and 75.
            const int y = overview_y(b + s * (e - b) / n);
            DrawChartLine(c, overview_x(s * axis / n), y, overview_x((s + 1) * axis / n), y, color, kChartSolid,
                          width);
        }
        DrawPlanText(c, left + 5, std::max(overview_y(b) - 16, top), app::Local().sLine + " " + std::to_string(index + 1),
                     color, false);
        // The staircase stops one step short of the end offset, so its value is written at the
        // right edge, at its own height.
        if (!equal) {
            const std::string t = FormatChartValue(e);
            DrawPlanText(c, right - 3 - c.TextWidth(t), overview_y(e) - 15, t, color, false);
        }
    }
}

std::string TSegmentModelingCharts::DragInfoText(const TChartInputs& in, const std::string& hint) {
    const model::struct_varSegment_LC& model = ModelOf(in);
    if (!HasLine(model, in.SelectedRow)) return hint;
    // The phase indexes kPhaseLetters, so a value out of range is brought back to 0 to 2 first.
    const int phase = std::clamp(in.SelectedPhase, 0, 2);
    const TWorldPoint p = PhasePosition(model.Lines[static_cast<std::size_t>(in.SelectedRow)], phase);
    return app::Local().sLine + " " + std::to_string(in.SelectedRow + 1) + " · " + kPhaseLetters[phase] +
           "   X = " + base::FormatPattern(p.X, "0.00") + "   Y = " + base::FormatPattern(p.Y, "0.00") + " " +
           app::LangText("cable.unit.mm");
}

}  // namespace korv::drawing
