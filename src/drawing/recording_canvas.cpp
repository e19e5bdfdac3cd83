/*
 * Stores each canvas call as a CanvasCall in calls_ in call order, and works out text sizes
 * arithmetically from the font height. Every drawing method goes through Record, which copies the
 * current pen, brush and font into the entry, while Lines and CallsOf read the log back. Clipping
 * is the one effect really computed: IntersectClip narrows clip_, and SaveState and RestoreState
 * keep earlier clips on a stack.
 */
#include "drawing/recording_canvas.h"

#include <algorithm>
#include <cstdlib>

#include "base/text.h"
#include "drawing/bitmap.h"

namespace korv::drawing {

int FixedTextMetrics::LineHeight(const Font& font) { return std::max(1, std::abs(font.Height)); }

// Adding 1 before halving rounds up, so a height of -11 gives lines of 11 and characters of 6. As
// LineHeight is at least 1, the width is never 0.
int FixedTextMetrics::CharWidth(const Font& font) { return (LineHeight(font) + 1) / 2; }

// The text is taken as a single line: a line feed adds no height here, unlike in WrappedHeight.
TextSize FixedTextMetrics::Measure(const Font& font, std::string_view text) const {
    return {static_cast<int>(base::Utf8Length(text)) * CharWidth(font), LineHeight(font)};
}

// Counts lines greedily and multiplies by the line height. With font height 10 (characters 5 wide)
// and width 30, "ab cd ef" puts "ab cd" on one line (25), but "ef" would make it 40, so the result
// is 2 lines, 20.
int FixedTextMetrics::WrappedHeight(const Font& font, std::string_view text, int width) const {
    const int cw = CharWidth(font);
    int lines = 0;
    std::size_t start = 0;
    // Runs once per paragraph, even an empty one: empty text is one line high, and a trailing line
    // feed adds another line.
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view para = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++lines;
        int line_chars = 0;  // characters on the current line, 0 = empty line
        std::size_t p = 0;
        while (p < para.size()) {
            while (p < para.size() && para[p] == ' ') ++p;
            if (p >= para.size()) break;
            std::size_t q = para.find(' ', p);
            if (q == std::string_view::npos) q = para.size();
            int word = static_cast<int>(base::Utf8Length(para.substr(p, q - p)));
            // The first word is placed without a width test, so an overlong word does not leave an
            // empty line before it.
            if (line_chars == 0) {
                line_chars = word;
            } else if ((line_chars + 1 + word) * cw <= width) {
                line_chars += 1 + word;
            } else {
                ++lines;
                line_chars = word;
            }
            p = q;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines * LineHeight(font);
}

namespace {

const FixedTextMetrics& DefaultMetrics() {
    // Lives until the program ends, so canvases can keep a plain pointer to it.
    static const FixedTextMetrics metrics;
    return metrics;
}

}  // namespace

std::string CanvasCall::ToString() const {
    std::string s = Op;
    for (int a : Args) s += " " + std::to_string(a);
    // Empty text still shows as "" for these two operations.
    if (!Text.empty() || Op == "TextOut" || Op == "TextRect") s += " \"" + Text + "\"";
    return s;
}

RecordingCanvas::RecordingCanvas() : metrics_(&DefaultMetrics()) {}

// Only the address is kept, so the metrics must outlive the canvas.
RecordingCanvas::RecordingCanvas(const TextMetrics& metrics) : metrics_(&metrics) {}

std::vector<std::string> RecordingCanvas::Lines() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const CanvasCall& c : calls_) out.push_back(c.ToString());
    return out;
}

// Returns copies, which stay valid after ClearCalls.
std::vector<CanvasCall> RecordingCanvas::CallsOf(const std::string& op) const {
    std::vector<CanvasCall> out;
    for (const CanvasCall& c : calls_)
        if (c.Op == op) out.push_back(c);
    return out;
}

void RecordingCanvas::Record(std::string op, std::vector<int> args, std::string text) {
    CanvasCall c;
    c.Op = std::move(op);
    c.Args = std::move(args);
    c.Text = std::move(text);
    // Copied by value, so later changes to the canvas state leave earlier entries alone.
    c.pen = pen;
    c.brush = brush;
    c.font = font;
    calls_.push_back(std::move(c));
}

void RecordingCanvas::SetAntialias(bool on) {
    antialias_ = on;
    Record("SetAntialias", {on ? 1 : 0});
}

void RecordingCanvas::MoveTo(int x, int y) {
    pos_ = {x, y};
    Record("MoveTo", {x, y});
}

void RecordingCanvas::LineTo(int x, int y) {
    pos_ = {x, y};
    Record("LineTo", {x, y});
}

namespace {

std::vector<int> Flatten(std::span<const Point> points) {
    std::vector<int> out;
    out.reserve(points.size() * 2);
    for (const Point& p : points) {
        out.push_back(p.X);
        out.push_back(p.Y);
    }
    return out;
}

}  // namespace

void RecordingCanvas::Polyline(std::span<const Point> points) { Record("Polyline", Flatten(points)); }

void RecordingCanvas::Polygon(std::span<const Point> points) { Record("Polygon", Flatten(points)); }

void RecordingCanvas::PolyBezier(std::span<const Point> points) { Record("PolyBezier", Flatten(points)); }

void RecordingCanvas::Rectangle(int left, int top, int right, int bottom) {
    Record("Rectangle", {left, top, right, bottom});
}

void RecordingCanvas::RoundRect(int left, int top, int right, int bottom, int ellipse_w, int ellipse_h) {
    Record("RoundRect", {left, top, right, bottom, ellipse_w, ellipse_h});
}

void RecordingCanvas::FillRect(const Rect& r) { Record("FillRect", {r.Left, r.Top, r.Right, r.Bottom}); }

void RecordingCanvas::Ellipse(int left, int top, int right, int bottom) {
    Record("Ellipse", {left, top, right, bottom});
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) { Record("TextOut", {x, y}, std::string(text)); }

void RecordingCanvas::TextRect(const Rect& r, std::string_view text, const TextFormat& format) {
    Record("TextRect", {r.Left, r.Top, r.Right, r.Bottom}, std::string(text));
    // Record takes no format, so it is added to the entry just appended; no other call may be
    // recorded in between.
    calls_.back().Format = format;
}

void RecordingCanvas::Draw(int x, int y, const Bitmap& bitmap) {
    Record("Draw", {x, y, bitmap.Width(), bitmap.Height()});
}

void RecordingCanvas::StretchDraw(const Rect& r, const Bitmap& bitmap) {
    Record("StretchDraw", {r.Left, r.Top, r.Right, r.Bottom, bitmap.Width(), bitmap.Height()});
}

int RecordingCanvas::SaveState() {
    // Only the clip is saved; pen, brush, font and antialiasing are untouched by a restore.
    saved_.push_back(clip_);
    int n = static_cast<int>(saved_.size());
    Record("SaveState", {n});
    return n;
}

// States count from 1. After three saves, restoring 2 brings back the clip of the second save and
// discards saves 2 and 3, so the next SaveState returns 2 again. An unknown state is logged but
// changes nothing.
void RecordingCanvas::RestoreState(int state) {
    Record("RestoreState", {state});
    if (state < 1 || state > static_cast<int>(saved_.size())) return;
    clip_ = saved_[state - 1];
    saved_.resize(state - 1);
}

void RecordingCanvas::IntersectClip(const Rect& r) {
    Record("IntersectClip", {r.Left, r.Top, r.Right, r.Bottom});
    if (!clip_.has) {
        clip_ = {true, r};
    } else {
        // Clipping 0,0,100,50 by 20,10,200,40 gives 20,10,100,40. Rectangles that do not meet give
        // a Left beyond Right, and Clipped() stays true.
        clip_.rect = {std::max(clip_.rect.Left, r.Left), std::max(clip_.rect.Top, r.Top),
                      std::min(clip_.rect.Right, r.Right), std::min(clip_.rect.Bottom, r.Bottom)};
    }
}

}  // namespace korv::drawing
