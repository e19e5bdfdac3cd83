/*
 * Draws shapes, text and bitmaps on a cairo context and measures text with pango. The current pen,
 * brush and font are turned into cairo settings at each drawing call, so changing them draws
 * nothing by itself. Solid line segments are gathered in cairo's current path and stroked
 * together; other drawing, clip and state calls flush them first, because they replace the path,
 * the colour or the clip. Filled shapes use the brush before the pen, since both set the same
 * cairo source colour. Text goes through a pango layout built by the same code that measures it.
 */
#include "drawing/cairo_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/text.h"
#include "drawing/bitmap.h"

namespace korv::drawing {

namespace {

// Used by NewDescription when a font's height is zero, which gives neither a character height nor
// a cell height.
constexpr double kDefaultPixelHeight = 12;

// Text handed to pango must be valid UTF-8; anything else came from a legacy
// file and is read as its code page.
std::string PlainText(std::string_view text) {
    if (base::IsValidUTF8(text)) return std::string(text);
    return base::LegacyTextToUTF8(text);
}

// Draws a unit circle under a scaled matrix. The matrix is restored before the caller strokes, so
// the pen keeps an even width all round; the path itself survives cairo_restore because it is not
// part of the saved state.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Appends the outline clockwise from the top right corner. Radii are cut to half the box so that
// opposite corners cannot overlap, and a zero or negative radius gives a plain rectangle.
// cairo_arc joins each corner to the end of the previous one with a straight line, which makes the
// sides.
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double rx, double ry) {
    rx = std::clamp(rx, 0.0, w / 2);
    ry = std::clamp(ry, 0.0, h / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    auto corner = [&](double cx, double cy, double a0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, a0, a0 + pi / 2);
        cairo_restore(cr);
    };
    // With y pointing down, -pi/2 is the top of the corner's ellipse, and each quarter turn ends
    // where the next side begins. Changing the order would cross the sides.
    corner(x + w - rx, y + ry, -pi / 2);
    corner(x + w - rx, y + h - ry, 0);
    corner(x + rx, y + h - ry, pi / 2);
    corner(x + rx, y + ry, pi);
    cairo_close_path(cr);
}

// Puts a box's corners in order; false when it has no area.
bool Normalise(int& left, int& top, int& right, int& bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return right != left && bottom != top;
}

// Pixel centres, where the lines of odd pen widths run.
double Centre(int v) { return v + 0.5; }

}  // namespace

std::string PangoFamily(const std::string& name) {
    if (name.empty() || base::AsciiEqualIgnoreCase(name, "Segoe UI") || base::AsciiEqualIgnoreCase(name, "Tahoma"))
        return "DejaVu Sans";
    return name;
}

// Resolution, language and font options are all set here rather than taken from the desktop, so
// measured sizes and drawn glyphs stay the same between sessions.
PangoTextMetrics::PangoTextMetrics() {
    context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
    pango_cairo_context_set_resolution(context_, 96);
    pango_context_set_language(context_, pango_language_from_string("en"));
    const base::CPtr<cairo_font_options_t, cairo_font_options_destroy> owned(cairo_font_options_create());
    cairo_font_options_t* options = owned.get();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    pango_cairo_context_set_font_options(context_, options);
}

PangoTextMetrics::~PangoTextMetrics() {
    if (context_) g_object_unref(context_);
}

const PangoTextMetrics& PangoTextMetrics::Shared() {
    static const PangoTextMetrics metrics;
    return metrics;
}

// Measures the family once at 100 pixels and keeps the ratio for later calls. If ascent plus
// descent come to 125 pixels, the ratio is 0.8, and a cell height of 20 gives a 16 pixel em. A
// font reporting no height gets a ratio of 1, which avoids a division by zero.
double PangoTextMetrics::EmPerCell(const std::string& family, bool bold) const {
    auto key = std::make_pair(family, bold);
    auto it = em_per_cell_.find(key);
    if (it != em_per_cell_.end()) return it->second;
    constexpr double probe = 100;  // pixels
    const Description desc(pango_font_description_new());
    pango_font_description_set_family(desc.get(), family.c_str());
    pango_font_description_set_weight(desc.get(), bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(desc.get(), probe * PANGO_SCALE);
    const base::CPtr<PangoFontMetrics, pango_font_metrics_unref> m(
        pango_context_get_metrics(context_, desc.get(), nullptr));
    double cell =
        static_cast<double>(pango_font_metrics_get_ascent(m.get()) + pango_font_metrics_get_descent(m.get())) /
        PANGO_SCALE;
    double ratio = cell > 0 ? probe / cell : 1.0;
    em_per_cell_.emplace(key, ratio);
    return ratio;
}

// Turns the font's height into an em size: -12 is used directly as 12 pixels, a positive height is
// scaled by EmPerCell, and zero takes the default. The family is mapped first, so the cached ratio
// belongs to the font really asked for.
PangoTextMetrics::Description PangoTextMetrics::NewDescription(const Font& font) const {
    std::string family = PangoFamily(font.Name);
    Description owned(pango_font_description_new());
    PangoFontDescription* desc = owned.get();
    pango_font_description_set_family(desc, family.c_str());
    pango_font_description_set_weight(desc, font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, font.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    double px = kDefaultPixelHeight;
    if (font.Height < 0) px = -static_cast<double>(font.Height);
    if (font.Height > 0) px = font.Height * EmPerCell(family, font.Bold);
    // An absolute size is in device units, so the context's 96 dpi does not scale it again. The
    // lower limit of 1 keeps a tiny cell height from giving a size below one pixel.
    pango_font_description_set_absolute_size(desc, std::max(1.0, px) * PANGO_SCALE);
    return owned;
}

PangoTextMetrics::Layout PangoTextMetrics::NewLayout(const Font& font, std::string_view text) const {
    Layout layout(pango_layout_new(context_));
    // Pango copies both the description and the text, so the temporary description and the local
    // string may go away while the layout lives on.
    pango_layout_set_font_description(layout.get(), NewDescription(font).get());
    std::string plain = PlainText(text);
    pango_layout_set_text(layout.get(), plain.data(), static_cast<int>(plain.size()));
    return layout;
}

TextSize PangoTextMetrics::Measure(const Font& font, std::string_view text) const {
    const Layout layout = NewLayout(font, text);
    // Keeps line breaks from starting new lines, so the height is that of one line, as TextOut
    // draws it.
    pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout.get(), &w, &h);
    return {w, h};
}

int PangoTextMetrics::WrappedHeight(const Font& font, std::string_view text, int width) const {
    const Layout layout = NewLayout(font, text);
    // Pango reads a negative width as no wrapping at all, so zero and negative widths are raised
    // to one pixel. The wrap mode is the one TextRect uses, which keeps the measured height in
    // step with the drawn text; a word wider than the line is broken inside.
    pango_layout_set_width(layout.get(), std::max(1, width) * PANGO_SCALE);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout.get(), &w, &h);
    return h;
}

CairoCanvas::CairoCanvas(cairo_t* cr, const TextMetrics& metrics)
    : cr_(cairo_reference(cr)), metrics_(&metrics) {
    // Drawing needs real pango layouts, which the TextMetrics interface does not offer. With other
    // metrics, sizes still come from those metrics while glyphs are laid out by the shared pango
    // ones.
    pango_ = dynamic_cast<const PangoTextMetrics*>(&metrics);
    if (!pango_) pango_ = &PangoTextMetrics::Shared();
    // Paired with the last cairo_restore in the destructor; SaveState counts only the states above
    // this one.
    cairo_save(cr_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
}

CairoCanvas::~CairoCanvas() {
    // Waiting lines must be stroked before any restore, since a restore would bring back an older
    // line width, colour and clip. The loop then drops states the caller saved but did not
    // restore.
    Flush();
    while (depth_ > 0) {
        cairo_restore(cr_);
        --depth_;
    }
    cairo_restore(cr_);
    cairo_destroy(cr_);
}

void CairoCanvas::SetAntialias(bool on) {
    // Lines already waiting belong to the old setting, so they are stroked before it changes.
    Flush();
    antialias_ = on;
    cairo_set_antialias(cr_, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void CairoCanvas::SetColor(TColor c) {
    std::uint32_t rgb = ColorToRgb(c);
    cairo_set_source_rgb(cr_, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// Sets cairo's source to the pen colour, so a brush fill has to be finished before this is called.
// Widths below 1 count as 1.
bool CairoCanvas::UsePen() {
    if (pen.Style == PenStyle::Clear) return false;
    const double w = std::max(1, pen.Width);
    cairo_set_line_width(cr_, w);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    if (pen.Style == PenStyle::Dash) {
        // Dash lengths grow with the pen: a width of 2 gives 36 pixels on and 12 off.
        const double dashes[] = {18 * w, 6 * w};
        cairo_set_dash(cr_, dashes, 2, 0);
    } else if (pen.Style == PenStyle::Dot) {
        const double dashes[] = {3 * w, 3 * w};
        cairo_set_dash(cr_, dashes, 2, 0);
    } else {
        // The dash pattern stays in the cairo context, so a solid pen has to clear what an earlier
        // dashed or dotted one left.
        cairo_set_dash(cr_, nullptr, 0, 0);
    }
    SetColor(pen.Color);
    return true;
}

bool CairoCanvas::UseBrush() {
    if (brush.Style == BrushStyle::Clear) return false;
    SetColor(brush.Color);
    return true;
}

void CairoCanvas::MoveTo(int x, int y) { pos_ = {x, y}; }

// A 1-pixel line includes its first pixel and leaves out its last: the path
// runs from half a pixel before the first pixel centre to half a pixel
// before the last one. Odd widths are centred on the pixel row or column,
// even widths on the grid line between two. Wider pens get round ends, as
// the classic geometric pens have, so that curves flattened into short
// lines join without notches.
void CairoCanvas::StrokeSegment(Point a, Point b) {
    // Equal points also have to stop here because the direction below is divided by the length.
    if (a == b || pen.Style == PenStyle::Clear) return;
    // Runs of solid lines with the same pen become one path, stroked when
    // anything else is drawn: a dotted grid is hundreds of short lines.
    if (pending_ && !(pen == pending_pen_ && pen.Style == PenStyle::Solid)) Flush();
    if (!pending_) {
        UsePen();
        if (pen.Width > 1) cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_new_path(cr_);
    }
    // For a 1-pixel line from (2,5) to (6,5) the path runs from x 2.0 to 6.0 at y 5.5, covering
    // pixels 2 to 5 of row 5. With width 2 the path lies on y 5 and covers rows 4 and 5.
    const int w = std::max(1, pen.Width);
    double dx = b.X - a.X, dy = b.Y - a.Y;
    double len = std::hypot(dx, dy);
    double ux = dx / len, uy = dy / len;
    double ox = 0.5, oy = 0.5;
    if (w % 2 == 0) {
        if (dy == 0) {
            oy = 0;
        } else if (dx == 0) {
            ox = 0;
        } else {
            ox = oy = 0;
        }
    }
    const double back = w > 1 ? 0 : 0.5;
    cairo_move_to(cr_, a.X + ox - back * ux, a.Y + oy - back * uy);
    cairo_line_to(cr_, b.X + ox - back * ux, b.Y + oy - back * uy);
    if (pen.Style == PenStyle::Solid) {
        pending_ = true;
        // The pen is copied because the caller may change the public one before the next segment;
        // the comparison above then sees the difference and flushes.
        pending_pen_ = pen;
    } else {
        cairo_stroke(cr_);
    }
}

// Strokes with the width, colour and caps that UsePen left in cairo when the run began, not with
// the canvas's present pen.
void CairoCanvas::Flush() {
    if (!pending_) return;
    pending_ = false;
    cairo_stroke(cr_);
}

void CairoCanvas::LineTo(int x, int y) {
    StrokeSegment(pos_, {x, y});
    // The position moves on even when a clear pen draws nothing, so the next line starts in the
    // right place.
    pos_ = {x, y};
}

void CairoCanvas::Polyline(std::span<const Point> points) {
    Flush();
    if (points.size() < 2) return;
    // Two points take the single-line route, which also handles even widths and lets the segment
    // wait with others.
    if (points.size() == 2) {
        StrokeSegment(points[0], points[1]);
        return;
    }
    if (!UsePen()) return;
    // The same rules as a single line at the two free ends.
    const double back = pen.Width > 1 ? 0 : 0.5;
    if (pen.Width > 1) cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    auto unit = [](Point p, Point q, double& ux, double& uy) {
        double dx = q.X - p.X, dy = q.Y - p.Y, len = std::hypot(dx, dy);
        // Repeated points have no direction; zero leaves that end on its pixel centre instead of
        // dividing by zero.
        ux = len > 0 ? dx / len : 0;
        uy = len > 0 ? dy / len : 0;
    };
    double ux, uy;
    cairo_new_path(cr_);
    unit(points[0], points[1], ux, uy);
    cairo_move_to(cr_, Centre(points[0].X) - back * ux, Centre(points[0].Y) - back * uy);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) cairo_line_to(cr_, Centre(points[i].X), Centre(points[i].Y));
    const Point& p = points[points.size() - 2];
    const Point& q = points.back();
    unit(p, q, ux, uy);
    cairo_line_to(cr_, Centre(q.X) - back * ux, Centre(q.Y) - back * uy);
    cairo_stroke(cr_);
}

void CairoCanvas::Polygon(std::span<const Point> points) {
    Flush();
    if (points.size() < 2) return;
    cairo_new_path(cr_);
    cairo_move_to(cr_, Centre(points[0].X), Centre(points[0].Y));
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, Centre(points[i].X), Centre(points[i].Y));
    cairo_close_path(cr_);
    // Where the outline crosses itself, areas enclosed twice stay unfilled, such as the middle of
    // a five-pointed star drawn in one stroke.
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    if (UseBrush()) cairo_fill_preserve(cr_);
    if (UsePen()) {
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
        cairo_stroke(cr_);
    }
    // The fill keeps the path for the outline, so with a clear pen it would still be there for the
    // next drawing.
    cairo_new_path(cr_);
}

void CairoCanvas::PolyBezier(std::span<const Point> points) {
    Flush();
    if (points.size() < 4 || !UsePen()) return;
    cairo_new_path(cr_);
    cairo_move_to(cr_, Centre(points[0].X), Centre(points[0].Y));
    // Takes three points per further curve: 7 points give two curves, and with 6 the last two are
    // ignored.
    for (std::size_t i = 1; i + 2 < points.size(); i += 3)
        cairo_curve_to(cr_, Centre(points[i].X), Centre(points[i].Y), Centre(points[i + 1].X), Centre(points[i + 1].Y),
                       Centre(points[i + 2].X), Centre(points[i + 2].Y));
    cairo_stroke(cr_);
}

void CairoCanvas::Rectangle(int left, int top, int right, int bottom) {
    Flush();
    if (!Normalise(left, top, right, bottom)) return;
    cairo_new_path(cr_);
    if (UseBrush()) {
        cairo_rectangle(cr_, left, top, right - left, bottom - top);
        cairo_fill(cr_);
    }
    if (!UsePen()) return;
    const int w = std::max(1, pen.Width);
    // The pen is as thick as the box or thicker, so the inset outline would have no size. The
    // whole box is filled in the pen colour that UsePen has just set.
    if (right - left <= w || bottom - top <= w) {
        cairo_rectangle(cr_, left, top, right - left, bottom - top);
        cairo_fill(cr_);
        return;
    }
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    // The path is inset by half the pen so the stroke stays inside the box: from 10 to 20 with
    // width 1 it runs from 10.5 to 19.5 and covers pixels 10 to 19.
    cairo_rectangle(cr_, left + w / 2.0, top + w / 2.0, right - left - w, bottom - top - w);
    cairo_stroke(cr_);
}

void CairoCanvas::RoundRect(int left, int top, int right, int bottom, int ellipse_w, int ellipse_h) {
    Flush();
    if (!Normalise(left, top, right, bottom)) return;
    cairo_new_path(cr_);
    if (UseBrush()) {
        RoundRectPath(cr_, left, top, right - left, bottom - top, ellipse_w / 2.0, ellipse_h / 2.0);
        cairo_fill(cr_);
    }
    if (!UsePen()) return;
    const int w = std::max(1, pen.Width);
    if (right - left <= w || bottom - top <= w) return;
    // The radius shrinks by half the pen along with the box, so the outer edge of the stroke
    // follows the fill's corner: an ellipse width of 10 and a pen of 2 give a path radius of 4 and
    // an outer one of 5.
    RoundRectPath(cr_, left + w / 2.0, top + w / 2.0, right - left - w, bottom - top - w, (ellipse_w - w) / 2.0,
                  (ellipse_h - w) / 2.0);
    cairo_stroke(cr_);
}

void CairoCanvas::FillRect(const Rect& r) {
    Flush();
    // Unlike Rectangle, a box with swapped corners is not put in order here but counts as empty.
    if (r.IsEmpty() || !UseBrush()) return;
    cairo_new_path(cr_);
    cairo_rectangle(cr_, r.Left, r.Top, r.Width(), r.Height());
    cairo_fill(cr_);
}

void CairoCanvas::Ellipse(int left, int top, int right, int bottom) {
    Flush();
    if (!Normalise(left, top, right, bottom)) return;
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    cairo_new_path(cr_);
    if (UseBrush()) {
        EllipsePath(cr_, cx, cy, rx, ry);
        cairo_fill(cr_);
    }
    if (!UsePen()) return;
    const double h = std::max(1, pen.Width) / 2.0;
    // A radius no larger than half the pen leaves no room for an inset path, so the ellipse is
    // filled in the pen colour.
    if (rx <= h || ry <= h) {
        EllipsePath(cr_, cx, cy, rx, ry);
        cairo_fill(cr_);
        return;
    }
    EllipsePath(cr_, cx, cy, rx - h, ry - h);
    cairo_stroke(cr_);
}

void CairoCanvas::ShowLayout(PangoLayout* layout, int x, int y, int w, int h, bool fill_box) {
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_translate(cr_, x, y);
    // Cairo's positive angles turn clockwise on a y-down surface, hence the minus: 900 becomes
    // -pi/2 and the text runs upward. The origin is moved to (x, y) first so that the turn is
    // around the top-left corner, and the filled box turns with the text.
    if (font.Orientation != 0) cairo_rotate(cr_, -font.Orientation / 10.0 * std::numbers::pi / 180.0);
    if (fill_box && UseBrush()) {
        cairo_rectangle(cr_, 0, 0, w, h);
        cairo_fill(cr_);
    }
    SetColor(font.Color);
    cairo_move_to(cr_, 0, 0);
    pango_cairo_show_layout(cr_, layout);
    cairo_new_path(cr_);
    cairo_restore(cr_);
}

void CairoCanvas::TextOut(int x, int y, std::string_view text) {
    Flush();
    const PangoTextMetrics::Layout owned = pango_->NewLayout(font, text);
    PangoLayout* layout = owned.get();
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    ShowLayout(layout, x, y, w, h, true);
}

void CairoCanvas::TextRect(const Rect& r, std::string_view text, const TextFormat& format) {
    Flush();
    if (r.IsEmpty()) return;
    // The matching restore at the end removes the clip set for text that does not fit.
    cairo_save(cr_);
    cairo_new_path(cr_);
    if (UseBrush()) {
        cairo_rectangle(cr_, r.Left, r.Top, r.Width(), r.Height());
        cairo_fill(cr_);
    }
    const PangoTextMetrics::Layout owned = pango_->NewLayout(font, text);
    PangoLayout* layout = owned.get();
    // SingleLine wins over WordWrap, and it is on by default, so a caller who wants wrapping has
    // to switch it off.
    const bool wrap = format.WordWrap && !format.SingleLine;
    if (format.SingleLine) pango_layout_set_single_paragraph_mode(layout, TRUE);
    bool laid_in_width = false;
    if (wrap) {
        pango_layout_set_width(layout, r.Width() * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        laid_in_width = true;
    } else if (format.EndEllipsis) {
        pango_layout_set_width(layout, r.Width() * PANGO_SCALE);
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        laid_in_width = true;
    }
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    int x = r.Left;
    // A layout with a set width aligns its lines inside that width, so x stays at the left edge.
    // Otherwise the text is placed by hand: 40 pixels centred in a box from 10 to 110 start at 40.
    if (laid_in_width) {
        pango_layout_set_alignment(layout, format.Align == TextAlign::Right    ? PANGO_ALIGN_RIGHT
                                           : format.Align == TextAlign::Center ? PANGO_ALIGN_CENTER
                                                                               : PANGO_ALIGN_LEFT);
    } else if (format.Align == TextAlign::Right) {
        x = r.Right - w;
    } else if (format.Align == TextAlign::Center) {
        x = r.Left + (r.Width() - w) / 2;
    }
    int y = r.Top;
    // Text taller than the box gets a y above its top: 30 pixels in a box of 20 start 5 pixels
    // higher, and the test below then clips it.
    if (format.VCenter) y = r.Top + (r.Height() - h) / 2;
    // Only a text that does not fit is clipped. A clip around text that
    // fits changes nothing on a bitmap, but on a printed page (a vector
    // surface with antialiasing off) it is cut to whole points around each
    // glyph and takes the tops off the letters.
    const int left = laid_in_width ? r.Left : x;
    if (left < r.Left || y < r.Top || left + w > r.Right || y + h > r.Bottom) {
        cairo_rectangle(cr_, r.Left, r.Top, r.Width(), r.Height());
        cairo_clip(cr_);
    }
    ShowLayout(layout, x, y, w, h, false);
    cairo_restore(cr_);
}

void CairoCanvas::Draw(int x, int y, const Bitmap& bitmap) {
    Flush();
    // Also keeps StretchDraw's counterpart of this test in mind: there the bitmap's size is a
    // divisor.
    if (!bitmap.Surface() || bitmap.Width() <= 0 || bitmap.Height() <= 0) return;
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_set_source_surface(cr_, bitmap.Surface(), x, y);
    cairo_rectangle(cr_, x, y, bitmap.Width(), bitmap.Height());
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void CairoCanvas::StretchDraw(const Rect& r, const Bitmap& bitmap) {
    Flush();
    if (r.IsEmpty() || !bitmap.Surface() || bitmap.Width() <= 0 || bitmap.Height() <= 0) return;
    cairo_save(cr_);
    cairo_new_path(cr_);
    // The clip is set in device pixels before the matrix is scaled to bitmap pixels; the paint
    // that follows has no bounds of its own and relies on it.
    cairo_rectangle(cr_, r.Left, r.Top, r.Width(), r.Height());
    cairo_clip(cr_);
    cairo_translate(cr_, r.Left, r.Top);
    cairo_scale(cr_, static_cast<double>(r.Width()) / bitmap.Width(), static_cast<double>(r.Height()) / bitmap.Height());
    cairo_set_source_surface(cr_, bitmap.Surface(), 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

int CairoCanvas::SaveState() {
    Flush();
    cairo_save(cr_);
    return ++depth_;
}

void CairoCanvas::RestoreState(int state) {
    Flush();
    if (state < 1 || state > depth_) return;
    // Drops the named state and those saved after it: with three saved, restoring 2 pops twice and
    // leaves one. Numbers outside the saved range are ignored.
    while (depth_ >= state) {
        cairo_restore(cr_);
        --depth_;
    }
    // cairo keeps the antialiasing with the state; the canvas keeps it apart.
    SetAntialias(antialias_);
}

void CairoCanvas::IntersectClip(const Rect& r) {
    Flush();
    cairo_new_path(cr_);
    // An empty or reversed rectangle becomes one of zero size, which clips away everything drawn
    // until the state is restored.
    cairo_rectangle(cr_, r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
    cairo_clip(cr_);
}

}  // namespace korv::drawing
