#pragma once
// A canvas that draws nothing and logs every call with its integer
// arguments and the pen, brush and font it would have used, so pictures can
// be checked exactly. Text is measured by fixed metrics.

#include <string>
#include <vector>

#include "drawing/canvas.h"

namespace korv::drawing {

// Every character (code point) is ceil(|h| / 2) pixels wide and a line is |h|
// pixels high, h being the font height (at least 1), bold or not, so a
// layout's numbers can be worked out by hand.
class FixedTextMetrics : public TextMetrics {
public:
    static int CharWidth(const Font& font);
    static int LineHeight(const Font& font);
    TextSize Measure(const Font& font, std::string_view text) const override;
    // Words (split at blanks) are put on a line while they fit; a word wider
    // than the width stands alone on its line; a line feed starts a line.
    int WrappedHeight(const Font& font, std::string_view text, int width) const override;
};

struct CanvasCall {
    std::string Op;          // "LineTo", "Ellipse", "TextOut", ...
    std::vector<int> Args;   // the integer arguments in order
    std::string Text;        // the text of a text call
    Pen pen;                 // the state at the call
    Brush brush;
    Font font;
    TextFormat Format;       // TextRect only
    // "Op a b c" with the text quoted at the end: "TextOut 4 2 \"Y, m\"".
    std::string ToString() const;
};

class RecordingCanvas : public Canvas {
public:
    RecordingCanvas();
    explicit RecordingCanvas(const TextMetrics& metrics);

    const std::vector<CanvasCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // The calls' ToString, one per element.
    std::vector<std::string> Lines() const;
    // The calls whose Op is op.
    std::vector<CanvasCall> CallsOf(const std::string& op) const;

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

    // The clip in force: the intersection of the clips since the state it
    // was saved in; Clipped() is false when nothing clips.
    bool Clipped() const { return clip_.has; }
    Rect ClipRect() const { return clip_.rect; }

private:
    struct ClipState {
        bool has = false;
        Rect rect;
    };
    void Record(std::string op, std::vector<int> args, std::string text = {});

    const TextMetrics* metrics_;
    std::vector<CanvasCall> calls_;
    bool antialias_ = false;
    Point pos_;
    ClipState clip_;
    std::vector<ClipState> saved_;  // in saving order
};

}  // namespace korv::drawing
