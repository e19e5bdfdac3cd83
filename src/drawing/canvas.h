#pragma once
// The one canvas every picture of the program is drawn on: the screen, PNG
// pictures and printed pages (CairoCanvas) and the exact tests
// (RecordingCanvas). It works like the classic immediate-mode canvas:
// integer device pixels, a current pen, brush and font that the next call
// uses, lines that leave out their end point, rectangles and ellipses whose
// right and bottom edges are exclusive.
//
// Text is always plain text: names come from users and are never read as
// markup, and "&" is drawn as itself. Text sizes come from a TextMetrics, so
// layouts can be tested with fixed metrics and no fonts.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "drawing/colors.h"

namespace korv::drawing {

class Bitmap;

struct Point {
    int X = 0;
    int Y = 0;
    bool operator==(const Point&) const = default;
};

// Right and Bottom are exclusive.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool operator==(const Rect&) const = default;
};

enum class PenStyle : std::uint8_t { Solid, Dash, Dot, Clear };

struct Pen {
    TColor Color = clBlack;
    int Width = 1;  // pixels
    PenStyle Style = PenStyle::Solid;
    bool operator==(const Pen&) const = default;
};

enum class BrushStyle : std::uint8_t { Solid, Clear };

struct Brush {
    TColor Color = clWhite;
    BrushStyle Style = BrushStyle::Solid;
    bool operator==(const Brush&) const = default;
};

struct Font {
    // "Segoe UI" and "Tahoma" are drawn with the desktop's sans font.
    std::string Name = "Segoe UI";
    // Negative: the character height in pixels; positive: the cell height
    // (character plus internal leading) in pixels.
    int Height = -12;
    bool Bold = false;
    bool Italic = false;
    // Tenths of a degree, counter-clockwise; the text turns around its
    // top-left corner (900 runs upward).
    int Orientation = 0;
    TColor Color = clBlack;
    bool operator==(const Font&) const = default;
};

enum class TextAlign : std::uint8_t { Left, Right, Center };

// How TextRect lays text into its rectangle. The text is clipped to the
// rectangle.
struct TextFormat {
    TextAlign Align = TextAlign::Left;
    bool VCenter = false;      // single line centred vertically, else at the top
    bool SingleLine = true;    // line breaks are not followed
    bool EndEllipsis = false;  // a single line too long ends with "…"
    bool WordWrap = false;     // broken at word boundaries into the width
    bool operator==(const TextFormat&) const = default;
};

struct TextSize {
    int Width = 0;   // pixels
    int Height = 0;  // cell height of one line, pixels
    bool operator==(const TextSize&) const = default;
};

// Where text sizes come from: pango for the cairo canvas, fixed metrics in
// tests. Rotation is ignored: sizes are those of the unrotated text.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual TextSize Measure(const Font& font, std::string_view text) const = 0;
    // Height of the text broken at word boundaries into lines of at most
    // width pixels.
    virtual int WrappedHeight(const Font& font, std::string_view text, int width) const = 0;
};

class Canvas {
public:
    // The state the next call draws with; changing it draws nothing.
    Pen pen;
    Brush brush;
    Font font;

    virtual ~Canvas() = default;

    virtual const TextMetrics& Metrics() const = 0;
    TextSize TextExtent(std::string_view text) const { return Metrics().Measure(font, text); }
    int TextWidth(std::string_view text) const { return TextExtent(text).Width; }
    int TextHeight(std::string_view text) const { return TextExtent(text).Height; }
    int WrappedTextHeight(std::string_view text, int width) const {
        return Metrics().WrappedHeight(font, text, width);
    }

    // Shapes are drawn without antialiasing until this switches it on.
    virtual void SetAntialias(bool on) = 0;
    virtual bool Antialias() const = 0;

    virtual void MoveTo(int x, int y) = 0;
    // From the current position to (x, y), leaving (x, y) itself out.
    virtual void LineTo(int x, int y) = 0;
    virtual void Polyline(std::span<const Point> points) = 0;
    // Outlined with the pen, filled with the brush.
    virtual void Polygon(std::span<const Point> points) = 0;
    // Cubic curves, never filled: points 0-3 are the first curve, every
    // further three continue from the previous end; fewer than 4 draw nothing.
    virtual void PolyBezier(std::span<const Point> points) = 0;
    // Outlined with the pen, filled with the brush.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    // ellipse_w, ellipse_h: size of the rounded corners' ellipse.
    virtual void RoundRect(int left, int top, int right, int bottom, int ellipse_w, int ellipse_h) = 0;
    // The brush only; nothing with a clear brush.
    virtual void FillRect(const Rect& r) = 0;
    // The ellipse in the box, outlined with the pen, filled with the brush.
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;

    // One line of text in the font's colour with its top-left corner at
    // (x, y); with a solid brush the text's box is filled first.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Text laid into r as the format says; with a solid brush r is filled
    // first.
    virtual void TextRect(const Rect& r, std::string_view text, const TextFormat& format) = 0;

    virtual void Draw(int x, int y, const Bitmap& bitmap) = 0;
    virtual void StretchDraw(const Rect& r, const Bitmap& bitmap) = 0;

    // Saves the clip region and returns the number of the saved state (from 1).
    virtual int SaveState() = 0;
    // Goes back to the clip region saved as that number; later saves are
    // dropped with it.
    virtual void RestoreState(int state) = 0;
    virtual void IntersectClip(const Rect& r) = 0;
};

}  // namespace korv::drawing
