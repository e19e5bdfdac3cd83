/*
 * Turns drawing calls in world coordinates into integer pixel calls on a Canvas. Each TGPGraphics
 * method first loads its pen, brush or font into the canvas, then maps the points by scale and
 * offset, rounds them half to even and draws at once. The canvas's tools are shared state that
 * stays changed after a call, so a drawing method sets what it depends on. Clipping is the
 * exception: it is saved once and given back by the destructor.
 */
#include "drawing/vector_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/rounding.h"

namespace korv::drawing {

TGPPointF MakePoint(float x, float y) { return {x, y}; }

TGPPointF MakePointF(float x, float y) { return {x, y}; }

TGPRectF MakeRect(float x, float y, float width, float height) { return {x, y, width, height}; }

TARGB MakeColor(std::uint8_t alpha, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return (static_cast<TARGB>(alpha) << 24) | (static_cast<TARGB>(red) << 16) | (static_cast<TARGB>(green) << 8) |
           blue;
}

std::uint8_t GetRed(TColor c) { return c & 0xFF; }

std::uint8_t GetGreen(TColor c) { return (c >> 8) & 0xFF; }

std::uint8_t GetBlue(TColor c) { return (c >> 16) & 0xFF; }

// Swaps red and blue and drops alpha: 0xFF102030 becomes 0x302010. GetRed, GetGreen and GetBlue
// expect this swapped order, not a TARGB.
TColor ColorToTColor(TARGB argb) { return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16); }

void CanvasEllipse(Canvas& canvas, int x1, int y1, int x2, int y2) { canvas.Ellipse(x1, y1, x2, y2); }

void CanvasPolyBezier(Canvas& canvas, std::span<const Point> points) {
    if (points.size() < 4) return;
    canvas.PolyBezier(points);
}

TGPPen::TGPPen(TARGB color, float width) : Color(ColorToTColor(color)), Width(width) {}

void TGPPen::SetColor(TARGB color) { Color = ColorToTColor(color); }

void TGPPen::SetWidth(float width) { Width = width; }

void TGPPen::SetDashStyle(int style) { DashStyle = (style == 1 || style == 2) ? style : 0; }

TGPSolidBrush::TGPSolidBrush(TARGB color) : Color(ColorToTColor(color)) {}

void TGPSolidBrush::SetColor(TARGB color) { Color = ColorToTColor(color); }

TGPFont::TGPFont(std::string family_name, float size, int style, int)
    : FamilyName(std::move(family_name)), Size(size), Style(style) {}

TGPGraphics::TGPGraphics(Canvas& canvas) : canvas_(&canvas) {}

TGPGraphics::~TGPGraphics() {
    // 0 doubles as the sign that no clip was set. The canvas must outlive this object, which holds
    // a plain pointer to it.
    if (SavedState != 0) canvas_->RestoreState(SavedState);
}

void TGPGraphics::SetSmoothingMode(int) { canvas_->SetAntialias(true); }

// The shift is in current world units, so call order matters. Scaling by 2 and then moving by 10
// maps x = 5 to 30; moving first and then scaling maps it to 20.
void TGPGraphics::TranslateTransform(float dx, float dy) {
    OffsetX += dx * ScaleX;
    OffsetY += dy * ScaleY;
}

void TGPGraphics::ScaleTransform(float sx, float sy) {
    ScaleX *= sx;
    ScaleY *= sy;
}

double TGPGraphics::MapX(double x) const { return ScaleX * x + OffsetX; }

double TGPGraphics::MapY(double y) const { return ScaleY * y + OffsetY; }

int TGPGraphics::TransformX(float x) const { return RoundHalfEven(MapX(x)); }

int TGPGraphics::TransformY(float y) const { return RoundHalfEven(MapY(y)); }

void TGPGraphics::IntersectClip(const TGPRectF& r) {
    // Saves before the first clip alone, so later clips narrow the same region and one restore
    // undoes them all.
    if (SavedState == 0) SavedState = canvas_->SaveState();
    // The far corner is added up in world units and rounded by itself, so shapes sharing an edge
    // share a pixel. At scale 1, X = 0.4 and Width = 1.4 end at 1.8, pixel 2, where rounding each
    // first would give 1.
    const float x2 = r.X + r.Width, y2 = r.Y + r.Height;
    canvas_->IntersectClip({TransformX(r.X), TransformY(r.Y), TransformX(x2), TransformY(y2)});
}

void TGPGraphics::ApplyPen(const TGPPen& pen) {
    canvas_->pen.Color = pen.Color;
    // The smaller of the two scales sets the width, with a floor of one pixel: scales 2 and 3 make
    // a width of 1.5 into 3 pixels.
    const int w = RoundHalfEven(std::min(std::fabs(ScaleX), std::fabs(ScaleY)) * pen.Width);
    canvas_->pen.Width = std::max(1, w);
    canvas_->pen.Style = pen.DashStyle == 1 ? PenStyle::Dash : pen.DashStyle == 2 ? PenStyle::Dot : PenStyle::Solid;
    // Without this, ellipses and rectangles drawn as outlines would be filled with the last brush.
    canvas_->brush.Style = BrushStyle::Clear;
}

void TGPGraphics::ApplyFont(const TGPFont& font) {
    canvas_->font.Name = font.FamilyName;
    // Text does not shrink below 7 pixels: size 10 at ScaleY 0.5 asks for 5 and gets 7.
    // MeasureString goes through here too, so its results include that floor.
    const int h = std::max(7, RoundHalfEven(std::fabs(ScaleY) * font.Size));
    canvas_->font.Height = -h;
    // Only bold is honoured: italic, underline and strike-out are not.
    canvas_->font.Bold = font.Style == 1;
    canvas_->font.Italic = false;
}

void TGPGraphics::DrawLine(const TGPPen& pen, float x1, float y1, float x2, float y2) {
    ApplyPen(pen);
    canvas_->MoveTo(TransformX(x1), TransformY(y1));
    canvas_->LineTo(TransformX(x2), TransformY(y2));
}

void TGPGraphics::DrawLines(const TGPPen& pen, const TGPPointF* points, int count) {
    if (count < 1 || !points) return;
    ApplyPen(pen);
    canvas_->MoveTo(TransformX(points[0].X), TransformY(points[0].Y));
    for (int i = 1; i < count; ++i) canvas_->LineTo(TransformX(points[i].X), TransformY(points[i].Y));
}

void TGPGraphics::DrawArc(const TGPPen& pen, const TGPRectF& r, float start_angle, float sweep_angle) {
    ApplyPen(pen);
    // A 90 degree sweep makes 30 segments; a sweep of 0 still makes one, which avoids dividing by
    // zero below. A negative sweep runs the other way round.
    int n = static_cast<int>(std::ceil(std::fabs(sweep_angle) / 3.0f));
    if (n < 1) n = 1;
    for (int i = 0; i <= n; ++i) {
        const float a = start_angle + static_cast<float>(i) * sweep_angle / static_cast<float>(n);
        const double rad = a * std::numbers::pi / 180.0;
        // Angle 0 lies on the right edge of the rectangle, and adding 1 to the cosine shifts its
        // range to 0 to 2, measured from the left edge.
        const double x = r.X + (std::cos(rad) + 1) * r.Width * 0.5;
        const double y = r.Y + (std::sin(rad) + 1) * r.Height * 0.5;
        const int px = RoundHalfEven(MapX(x)), py = RoundHalfEven(MapY(y));
        if (i == 0) {
            canvas_->MoveTo(px, py);
        } else {
            canvas_->LineTo(px, py);
        }
    }
}

// Evaluates the cubic at steps of 1/32, which binary fractions hold exactly, so the last step has
// t = 1 and ends precisely on the fourth point. The caller applies the pen beforehand.
void TGPGraphics::BezierTo(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
    canvas_->MoveTo(RoundHalfEven(MapX(x1)), RoundHalfEven(MapY(y1)));
    for (int i = 1; i <= 32; ++i) {
        const double t = i * 0.03125, u = 1 - t;
        const double x = u * u * u * x1 + 3 * u * u * t * x2 + 3 * u * t * t * x3 + t * t * t * x4;
        const double y = u * u * u * y1 + 3 * u * u * t * y2 + 3 * u * t * t * y3 + t * t * t * y4;
        canvas_->LineTo(RoundHalfEven(MapX(x)), RoundHalfEven(MapY(y)));
    }
}

void TGPGraphics::DrawBezier(const TGPPen& pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                             float y4) {
    ApplyPen(pen);
    BezierTo(x1, y1, x2, y2, x3, y3, x4, y4);
}

void TGPGraphics::DrawBeziers(const TGPPen& pen, const TGPPointF* points, int count) {
    if (count < 4 || !points) return;
    TGPPointF start = points[0];
    // Each curve takes three new points and starts where the last one ended. Seven points make two
    // curves; with six, the last two are left over and ignored.
    for (int i = 1; i + 2 < count; i += 3) {
        DrawBezier(pen, start.X, start.Y, points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y,
                   points[i + 2].X, points[i + 2].Y);
        start = points[i + 2];
    }
}

void TGPGraphics::DrawEllipse(const TGPPen& pen, float x, float y, float width, float height) {
    ApplyPen(pen);
    const float x2 = x + width, y2 = y + height;
    canvas_->Ellipse(TransformX(x), TransformY(y), TransformX(x2), TransformY(y2));
}

void TGPGraphics::DrawRectangle(const TGPPen& pen, float x, float y, float width, float height) {
    ApplyPen(pen);
    const float x2 = x + width, y2 = y + height;
    canvas_->Rectangle(TransformX(x), TransformY(y), TransformX(x2), TransformY(y2));
}

void TGPGraphics::FillRectangle(const TGPSolidBrush& brush, float x, float y, float width, float height) {
    canvas_->brush.Style = BrushStyle::Solid;
    canvas_->brush.Color = brush.Color;
    const float x2 = x + width, y2 = y + height;
    canvas_->FillRect({TransformX(x), TransformY(y), TransformX(x2), TransformY(y2)});
}

void TGPGraphics::FillEllipse(const TGPSolidBrush& brush, float x, float y, float width, float height) {
    // The clear pen keeps an outline from widening the filled shape; it is made solid again for
    // canvas calls that use the current pen as it stands.
    canvas_->pen.Style = PenStyle::Clear;
    canvas_->brush.Style = BrushStyle::Solid;
    canvas_->brush.Color = brush.Color;
    const float x2 = x + width, y2 = y + height;
    canvas_->Ellipse(TransformX(x), TransformY(y), TransformX(x2), TransformY(y2));
    canvas_->pen.Style = PenStyle::Solid;
}

void TGPGraphics::DrawString(std::string_view text, int, const TGPFont& font, const TGPRectF& layout,
                             const TGPStringFormat* format, const TGPSolidBrush& brush) {
    ApplyFont(font);
    canvas_->font.Color = brush.Color;
    canvas_->brush.Style = BrushStyle::Clear;
    const int w = canvas_->TextWidth(text);
    int x = TransformX(layout.X);
    const int y = TransformY(layout.Y);
    const TStringAlignment align = format ? format->Alignment : StringAlignmentNear;
    if (align == StringAlignmentCenter) {
        const float right = layout.X + layout.Width;
        // From 10 to 110 a text 40 wide starts at 10 + 60 / 2 = 40. One 120 wide starts at 0 and
        // sticks out equally on both sides.
        x = x + DivTrunc(TransformX(right) - x - w, 2);
    } else if (align == StringAlignmentFar) {
        const float right = layout.X + layout.Width;
        x = TransformX(right) - w;
    }
    canvas_->TextOut(x, y, text);
}

void TGPGraphics::MeasureString(std::string_view text, int, const TGPFont& font, const TGPPointF& origin,
                                TGPRectF& bounding_box) {
    ApplyFont(font);
    const TextSize size = canvas_->TextExtent(text);
    bounding_box.X = origin.X;
    bounding_box.Y = origin.Y;
    // Pixels are divided by the scale to give world units that can go back into drawing calls: 80
    // pixels at ScaleX 2 are 40. Neither scale may be 0. The canvas keeps the measured font.
    bounding_box.Width = static_cast<float>(size.Width / std::fabs(ScaleX));
    bounding_box.Height = static_cast<float>(size.Height / std::fabs(ScaleY));
}

}  // namespace korv::drawing
