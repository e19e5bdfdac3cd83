#pragma once
// The vector drawing layer every symbol drawing is written against: a
// graphics object with a world transform (translate, then scale), pens,
// solid brushes, fonts and string formats in single-precision world
// coordinates, drawn at once onto a Canvas in integer device pixels.
//
// The layer maps and rounds every coordinate itself and flattens curves
// into straight canvas segments (32 per Bezier curve, one per 3 degrees of
// arc), so the pixels it hands over are exactly those worked out here; a
// cairo transform would round differently. There is no rotation and no
// retained path.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "drawing/canvas.h"

namespace korv::drawing {

struct TGPPointF {
    float X = 0;
    float Y = 0;
};

struct TGPRectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
};

// 0xAARRGGBB. The alpha byte is dropped when a pen or brush takes the
// colour: translucent colours draw opaque.
using TARGB = std::uint32_t;

enum TStringAlignment : std::uint8_t {
    StringAlignmentNear = 0,
    StringAlignmentCenter = 1,
    StringAlignmentFar = 2,
};

TGPPointF MakePoint(float x, float y);
TGPPointF MakePointF(float x, float y);
TGPRectF MakeRect(float x, float y, float width, float height);
TARGB MakeColor(std::uint8_t alpha, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
std::uint8_t GetRed(TColor c);
std::uint8_t GetGreen(TColor c);
std::uint8_t GetBlue(TColor c);
TColor ColorToTColor(TARGB argb);

// The canvas's own ellipse in the box, with its current pen and brush.
void CanvasEllipse(Canvas& canvas, int x1, int y1, int x2, int y2);
// The canvas's own poly-Bezier; fewer than 4 points draw nothing.
void CanvasPolyBezier(Canvas& canvas, std::span<const Point> points);

class TGPPen {
public:
    TGPPen(TARGB color, float width);
    void SetColor(TARGB color);
    void SetWidth(float width);
    // 1 dash, 2 dot, anything else solid.
    void SetDashStyle(int style);
    // Kept only; no drawing reads them.
    void SetLineJoin(int v) { LineJoin = v; }
    void SetLineCap(int v) { LineCap = v; }
    void SetDashCap(int v) { DashCap = v; }

    TColor Color;
    float Width;  // world units
    int DashStyle = 0;
    int LineJoin = 0;
    int LineCap = 0;
    int DashCap = 0;
};

class TGPSolidBrush {
public:
    explicit TGPSolidBrush(TARGB color);
    void SetColor(TARGB color);

    TColor Color;
};

class TGPFont {
public:
    // unit is ignored: the size is in world units.
    TGPFont(std::string family_name, float size, int style, int unit = 0);

    std::string FamilyName;
    float Size;  // world units, not points
    int Style;   // 1 bold, any other value regular
};

class TGPStringFormat {
public:
    void SetAlignment(TStringAlignment alignment) { Alignment = alignment; }
    // Accepted and ignored: text always stands at the top of its rectangle.
    void SetLineAlignment(int) {}
    void SetFormatFlags(int flags) { FormatFlag = flags == 1; }

    TStringAlignment Alignment = StringAlignmentNear;
    bool FormatFlag = false;  // kept only
};

class TGPGraphics {
public:
    explicit TGPGraphics(Canvas& canvas);
    // Gives back the clipping saved by the first IntersectClip.
    ~TGPGraphics();
    TGPGraphics(const TGPGraphics&) = delete;
    TGPGraphics& operator=(const TGPGraphics&) = delete;

    // Any mode switches the canvas's antialiasing on.
    void SetSmoothingMode(int mode);
    void SetTextRenderingHint(int) {}
    void TranslateTransform(float dx, float dy);
    void ScaleTransform(float sx, float sy);
    void IntersectClip(const TGPRectF& r);

    void DrawLine(const TGPPen& pen, float x1, float y1, float x2, float y2);
    void DrawLines(const TGPPen& pen, const TGPPointF* points, int count);
    void DrawLines(const TGPPen& pen, std::span<const TGPPointF> points) {
        DrawLines(pen, points.data(), static_cast<int>(points.size()));
    }
    // Angles in degrees from the positive x axis towards the positive y
    // axis (clockwise on the screen).
    void DrawArc(const TGPPen& pen, const TGPRectF& r, float start_angle, float sweep_angle);
    void DrawBezier(const TGPPen& pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    void DrawBeziers(const TGPPen& pen, const TGPPointF* points, int count);
    void DrawBeziers(const TGPPen& pen, std::span<const TGPPointF> points) {
        DrawBeziers(pen, points.data(), static_cast<int>(points.size()));
    }
    void DrawEllipse(const TGPPen& pen, float x, float y, float width, float height);
    void DrawRectangle(const TGPPen& pen, float x, float y, float width, float height);
    void FillRectangle(const TGPSolidBrush& brush, float x, float y, float width, float height);
    void FillEllipse(const TGPSolidBrush& brush, float x, float y, float width, float height);
    // One line at the top of the rectangle, aligned in its width; never
    // wrapped or clipped. length is ignored.
    void DrawString(std::string_view text, int length, const TGPFont& font, const TGPRectF& layout,
                    const TGPStringFormat* format, const TGPSolidBrush& brush);
    void MeasureString(std::string_view text, int length, const TGPFont& font, const TGPPointF& origin,
                       TGPRectF& bounding_box);

    int TransformX(float x) const;
    int TransformY(float y) const;

    Canvas& canvas() const { return *canvas_; }
    double ScaleX = 1;
    double ScaleY = 1;
    double OffsetX = 0;  // device pixels
    double OffsetY = 0;
    int SavedState = 0;

private:
    void ApplyPen(const TGPPen& pen);
    void ApplyFont(const TGPFont& font);
    void BezierTo(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

    double MapX(double x) const;
    double MapY(double y) const;

    Canvas* canvas_;
};

}  // namespace korv::drawing
