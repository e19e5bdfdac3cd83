#pragma once
// The canvas on cairo and pango: a widget's drawing context, a bitmap (and
// so a PNG picture) or a printed page all come as a cairo context whose user
// space is device pixels.
//
// Colours become red, green and blue here and nowhere else. Shapes are not
// antialiased until SetAntialias(true); a line of odd pen width runs through
// pixel centres, so a 1-pixel line on integer coordinates is one sharp
// pixel wide. Text is always antialiased in grey with fixed hinting, so its
// pixels do not depend on the desktop's font settings.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <map>
#include <string>
#include <utility>

#include "drawing/canvas.h"

namespace korv::drawing {

// The font family pango is asked for: the desktop's sans font for the
// Windows families the pictures name.
std::string PangoFamily(const std::string& name);

// Text sizes from pango at 96 pixels per inch with fixed font options.
class PangoTextMetrics : public TextMetrics {
public:
    PangoTextMetrics();
    ~PangoTextMetrics() override;
    PangoTextMetrics(const PangoTextMetrics&) = delete;
    PangoTextMetrics& operator=(const PangoTextMetrics&) = delete;

    // The metrics every cairo canvas uses unless given others (GUI thread).
    static const PangoTextMetrics& Shared();

    TextSize Measure(const Font& font, std::string_view text) const override;
    int WrappedHeight(const Font& font, std::string_view text, int width) const override;

    // A new layout of the plain text in the font; the caller unrefs it.
    PangoLayout* NewLayout(const Font& font, std::string_view text) const;
    PangoFontDescription* NewDescription(const Font& font) const;  // caller frees

private:
    // em size / cell height of a family and weight, for positive heights.
    double EmPerCell(const std::string& family, bool bold) const;

    PangoContext* context_ = nullptr;
    mutable std::map<std::pair<std::string, bool>, double> em_per_cell_;
};

class CairoCanvas : public Canvas {
public:
    // Draws on cr (a reference is taken); the context's state is given back
    // as it was when the canvas goes away.
    explicit CairoCanvas(cairo_t* cr, const TextMetrics& metrics = PangoTextMetrics::Shared());
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    // Strokes the lines still waiting to be drawn as one path. Done by
    // every other call and when the canvas goes away; needed only before
    // reading the surface under a canvas still in use.
    void Flush();
    // The context, with every waiting line drawn.
    cairo_t* Context() {
        Flush();
        return cr_;
    }

    const TextMetrics& Metrics() const override { return *metrics_; }
    void SetAntialias(bool on) override;
    bool Antialias() const override { return antialias_; }
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(std::span<const Point> points) override;
    void Polygon(std::span<const Point> points) override;
    void PolyBezier(std::span<const Point> points) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int ellipse_w, int ellipse_h) override;
    void FillRect(const Rect& r) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, std::string_view text) override;
    void TextRect(const Rect& r, std::string_view text, const TextFormat& format) override;
    void Draw(int x, int y, const Bitmap& bitmap) override;
    void StretchDraw(const Rect& r, const Bitmap& bitmap) override;
    int SaveState() override;
    void RestoreState(int state) override;
    void IntersectClip(const Rect& r) override;

private:
    void SetColor(TColor c);
    // Sets width, dash and caps of the pen; false for a clear pen.
    bool UsePen();
    bool UseBrush();
    void StrokeSegment(Point a, Point b);
    void ShowLayout(PangoLayout* layout, int x, int y, int w, int h, bool fill_box);

    cairo_t* cr_;
    const PangoTextMetrics* pango_;  // the pango metrics when metrics_ is one, else the shared ones
    const TextMetrics* metrics_;
    bool antialias_ = false;
    Point pos_;
    int depth_ = 0;  // states saved by SaveState
    bool pending_ = false;  // lines added to the path but not stroked yet
    Pen pending_pen_;
};

}  // namespace korv::drawing
