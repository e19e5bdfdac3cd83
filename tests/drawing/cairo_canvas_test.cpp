// The cairo canvas on a bitmap: which pixels a call sets. The expected
// pixels follow the canvas rules (end points left out, right and bottom
// edges exclusive, 1-pixel lines on pixel centres), counted by hand.

#include <gtest/gtest.h>

#include <cairo-pdf.h>

#include <cstdlib>
#include <cstring>

#include "base/errors.h"
#include "drawing/bitmap.h"
#include "drawing/cable_section_drawing.h"
#include "drawing/cairo_canvas.h"
#include "drawing/vector_canvas.h"
#include "drawing_fixtures.h"
#include "drawing_test_util.h"
#include "support/test_support.h"

namespace korv::drawing {
namespace {

using test::CountPixels;

constexpr TColor kRed = 0x0000FF;

// The pixels of one colour as a set of (x, y).
std::vector<Point> PixelsOf(const Bitmap& b, TColor color) {
    std::vector<Point> out;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) == color) out.push_back({x, y});
    return out;
}

std::vector<Point> Block(int x1, int y1, int x2, int y2) {
    std::vector<Point> out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) out.push_back({x, y});
    return out;
}

TEST(CairoCanvas, StartsWithoutAntialiasing) {
    Bitmap b(20, 20);
    EXPECT_FALSE(b.canvas().Antialias());
    EXPECT_EQ(b.Pixel(3, 3), clWhite);  // a new bitmap is white
    // A diagonal line without antialiasing has no grey pixels.
    Canvas& c = b.canvas();
    c.pen.Color = clBlack;
    c.MoveTo(1, 2);
    c.LineTo(18, 15);
    EXPECT_EQ(CountPixels(b, clWhite) + CountPixels(b, clBlack), 400);
    EXPECT_GT(CountPixels(b, clBlack), 10);
    c.SetAntialias(true);
    c.MoveTo(1, 15);
    c.LineTo(18, 2);
    EXPECT_LT(CountPixels(b, clWhite) + CountPixels(b, clBlack), 400);  // now grey edges
}

TEST(CairoCanvas, LinesLeaveOutTheirEndPoint) {
    struct Case {
        const char* name;
        Point from, to;
        int width;
        std::vector<Point> want;
    } cases[] = {
        {"right", {2, 5}, {8, 5}, 1, Block(2, 5, 7, 5)},
        {"left", {8, 5}, {2, 5}, 1, Block(3, 5, 8, 5)},
        {"down", {4, 1}, {4, 6}, 1, Block(4, 1, 4, 5)},
        {"up", {4, 6}, {4, 1}, 1, Block(4, 2, 4, 6)},
        {"diagonal", {1, 1}, {5, 5}, 1, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        // Wider pens are centred on the grid line y = 5 (even widths) or on
        // the pixel row 5 (odd widths) and have round ends of half their
        // width, which reach the pixel centres within that radius.
        {"two wide", {2, 5}, {6, 5}, 2, Block(2, 4, 6, 5)},
        {"three wide", {2, 5}, {6, 5}, 3, Block(1, 4, 7, 6)},
        {"a point", {3, 3}, {3, 3}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap b(12, 12);
        b.canvas().pen = {kRed, c.width, PenStyle::Solid};
        b.canvas().MoveTo(c.from.X, c.from.Y);
        b.canvas().LineTo(c.to.X, c.to.Y);
        EXPECT_EQ(PixelsOf(b, kRed), c.want);
        EXPECT_EQ(CountPixels(b, clWhite), 144 - static_cast<int>(c.want.size()));
    }
}

TEST(CairoCanvas, RectanglesHaveExclusiveRightAndBottomEdges) {
    Bitmap b(12, 10);
    Canvas& c = b.canvas();
    c.pen = {kRed, 1, PenStyle::Solid};
    c.brush.Style = BrushStyle::Clear;
    c.Rectangle(2, 2, 8, 6);
    std::vector<Point> want;
    for (int y = 2; y <= 5; ++y)
        for (int x = 2; x <= 7; ++x)
            if (x == 2 || x == 7 || y == 2 || y == 5) want.push_back({x, y});
    EXPECT_EQ(PixelsOf(b, kRed), want);

    Bitmap f(12, 10);
    f.canvas().brush = {0x00FF00, BrushStyle::Solid};
    f.canvas().FillRect({1, 1, 4, 3});
    EXPECT_EQ(PixelsOf(f, 0x00FF00), Block(1, 1, 3, 2));
    // A clear brush fills nothing.
    f.canvas().brush.Style = BrushStyle::Clear;
    f.canvas().FillRect({5, 5, 9, 9});
    EXPECT_EQ(CountPixels(f, 0x00FF00), 6);

    // Filled and outlined: the outline on the edge pixels, the brush inside.
    Bitmap g(10, 10);
    g.canvas().pen = {kRed, 1, PenStyle::Solid};
    g.canvas().brush = {0x00FF00, BrushStyle::Solid};
    g.canvas().Rectangle(1, 1, 6, 5);
    EXPECT_EQ(PixelsOf(g, 0x00FF00), Block(2, 2, 4, 3));
    EXPECT_EQ(CountPixels(g, kRed), 14);  // 5 x 4 box less its 3 x 2 inside
}

TEST(CairoCanvas, EllipseStaysInItsBox) {
    Bitmap b(20, 20);
    Canvas& c = b.canvas();
    c.pen = {kRed, 1, PenStyle::Solid};
    c.brush = {0x00FF00, BrushStyle::Solid};
    c.Ellipse(3, 4, 12, 13);  // 9 x 9 box
    int min_x = 99, max_x = -1, min_y = 99, max_y = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (b.Pixel(x, y) != clWhite) {
                min_x = std::min(min_x, x), max_x = std::max(max_x, x);
                min_y = std::min(min_y, y), max_y = std::max(max_y, y);
            }
    EXPECT_EQ(min_x, 3);
    EXPECT_EQ(max_x, 11);
    EXPECT_EQ(min_y, 4);
    EXPECT_EQ(max_y, 12);
    EXPECT_EQ(b.Pixel(7, 8), 0x00FF00u);  // the centre pixel is filled
    EXPECT_EQ(b.Pixel(3, 8), kRed);       // the middle of the left edge is outline
}

TEST(CairoCanvas, ColoursAreConvertedAtTheBoundary) {
    struct Case {
        TColor color;
        TColor pixel;  // as read back, 0x00BBGGRR
    } cases[] = {
        {0x0000FF, 0x0000FF}, {0x423222, 0x423222}, {clBtnFace, 0xF0F0F0}, {clWindowText, 0x000000},
    };
    for (const Case& c : cases) {
        Bitmap b(4, 4);
        b.canvas().brush = {c.color, BrushStyle::Solid};
        b.canvas().FillRect({0, 0, 4, 4});
        EXPECT_EQ(b.Pixel(2, 2), c.pixel) << std::hex << c.color;
    }
    // A translucent vector-layer colour draws fully opaque.
    Bitmap b(4, 4);
    TGPGraphics g(b.canvas());
    g.FillRectangle(TGPSolidBrush(0x80FF0000), 0, 0, 4, 4);
    EXPECT_EQ(b.Pixel(1, 1), kRed);
}

TEST(CairoCanvas, ClipsNestAndComeOff) {
    Bitmap b(20, 20);
    Canvas& c = b.canvas();
    c.brush = {kRed, BrushStyle::Solid};
    const int s = c.SaveState();
    c.IntersectClip({0, 0, 10, 10});
    c.IntersectClip({5, 5, 20, 20});
    c.FillRect({0, 0, 20, 20});
    EXPECT_EQ(PixelsOf(b, kRed), Block(5, 5, 9, 9));
    c.RestoreState(s);
    c.brush.Color = 0x00FF00;
    c.FillRect({0, 0, 20, 20});
    EXPECT_EQ(CountPixels(b, 0x00FF00), 400);
    // Restoring keeps the canvas's antialiasing as it is now.
    const int s2 = c.SaveState();
    c.SetAntialias(true);
    c.RestoreState(s2);
    EXPECT_TRUE(c.Antialias());
}

TEST(CairoCanvas, FontsAreTheDesktopSansAndHeightsFollowTheClassicRule) {
    EXPECT_EQ(PangoFamily("Segoe UI"), "DejaVu Sans");
    EXPECT_EQ(PangoFamily("Tahoma"), "DejaVu Sans");
    EXPECT_EQ(PangoFamily("DejaVu Serif"), "DejaVu Serif");
    const PangoTextMetrics& m = PangoTextMetrics::Shared();
    Font segoe, tahoma, dejavu;
    segoe.Name = "Segoe UI";
    tahoma.Name = "Tahoma";
    dejavu.Name = "DejaVu Sans";
    EXPECT_EQ(m.Measure(segoe, "Suspension"), m.Measure(dejavu, "Suspension"));
    EXPECT_EQ(m.Measure(tahoma, "Suspension"), m.Measure(dejavu, "Suspension"));

    // Negative: 20-pixel characters, so the cell (ascent + descent of DejaVu
    // Sans, 1.164 em) is about 23 pixels. Positive: the cell itself.
    Font f;
    f.Height = -20;
    EXPECT_NEAR(m.Measure(f, "Hg").Height, 23, 1);
    f.Height = 20;
    EXPECT_NEAR(m.Measure(f, "Hg").Height, 20, 1);
    f.Height = -40;
    const int wide = m.Measure(f, "Hg").Width;
    f.Height = -20;
    EXPECT_NEAR(wide, 2 * m.Measure(f, "Hg").Width, 2);
    f.Bold = true;
    EXPECT_GT(m.Measure(f, "Hg").Width, m.Measure(Font{.Height = -20}, "Hg").Width);
}

TEST(CairoCanvas, TextIsPlainNeverMarkup) {
    const PangoTextMetrics& m = PangoTextMetrics::Shared();
    Font f;
    f.Height = -12;
    // Markup would make "<b>x</b>" as wide as "x" and "&amp;" as wide as "&".
    EXPECT_GT(m.Measure(f, "<b>x</b>").Width, 3 * m.Measure(f, "x").Width);
    EXPECT_GT(m.Measure(f, "&amp;").Width, 2 * m.Measure(f, "&").Width);
    // Broken UTF-8 from a legacy file is read as its code page, not dropped.
    EXPECT_EQ(m.Measure(f, "\xCB\xFD\xEF"), m.Measure(f, "Лэп"));
}

TEST(CairoCanvas, TextOutPutsTheCellAtItsTopLeft) {
    Bitmap b(120, 40);
    Canvas& c = b.canvas();
    c.font.Height = -16;
    c.font.Color = kRed;
    c.brush.Style = BrushStyle::Clear;
    c.TextOut(10, 8, "HHHH");
    const TextSize size = c.TextExtent("HHHH");
    int min_x = 999, max_x = -1, min_y = 999, max_y = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (b.Pixel(x, y) != clWhite) {
                min_x = std::min(min_x, x), max_x = std::max(max_x, x);
                min_y = std::min(min_y, y), max_y = std::max(max_y, y);
            }
    EXPECT_GE(min_x, 10);
    EXPECT_LE(max_x, 10 + size.Width);
    EXPECT_GT(min_y, 8);  // capitals start below the cell's top (internal leading)
    EXPECT_LT(max_y, 8 + size.Height);
    EXPECT_GT(max_y - min_y, 9);  // about the 11.7-pixel cap height of a 16-pixel font
    // A solid brush fills the text's cell first.
    Bitmap o(120, 40);
    o.canvas().font.Height = -16;
    o.canvas().brush = {0x00FF00, BrushStyle::Solid};
    o.canvas().TextOut(10, 8, "HHHH");
    EXPECT_EQ(o.Pixel(10, 8), 0x00FF00u);
    EXPECT_EQ(o.Pixel(10 + size.Width - 1, 8 + size.Height - 1), 0x00FF00u);
    EXPECT_EQ(o.Pixel(10 + size.Width, 8), clWhite);
}

TEST(CairoCanvas, RotatedTextRunsUpward) {
    Bitmap b(60, 120);
    Canvas& c = b.canvas();
    c.font.Height = -14;
    c.font.Orientation = 900;
    c.brush.Style = BrushStyle::Clear;
    c.TextOut(20, 100, "HHHHH");
    const TextSize size = c.TextExtent("HHHHH");
    int min_x = 999, max_x = -1, min_y = 999, max_y = -1;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 60; ++x)
            if (b.Pixel(x, y) != clWhite) {
                min_x = std::min(min_x, x), max_x = std::max(max_x, x);
                min_y = std::min(min_y, y), max_y = std::max(max_y, y);
            }
    EXPECT_LE(max_y, 100);
    EXPECT_GE(min_y, 100 - size.Width - 1);
    EXPECT_GT(max_y - min_y, size.Width / 2);  // the text's length now runs along y
    EXPECT_GE(min_x, 20);
    EXPECT_LE(max_x, 20 + size.Height);
}

TEST(CairoCanvas, TextInARectangleEndsWithAnEllipsisAndStaysInside) {
    Bitmap b(200, 40);
    Canvas& c = b.canvas();
    c.font.Height = -12;
    c.brush.Style = BrushStyle::Clear;
    TextFormat f;
    f.EndEllipsis = true;
    f.VCenter = true;
    const Rect r{10, 5, 70, 35};
    c.TextRect(r, "A rather long caption that cannot fit", f);
    int inside = 0, outside = 0, min_y = 999, max_y = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (b.Pixel(x, y) != clWhite) {
                const bool in = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
                (in ? inside : outside)++;
                min_y = std::min(min_y, y), max_y = std::max(max_y, y);
            }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
    // Centred vertically: as much room above as below, give or take the
    // font's descent.
    EXPECT_NEAR((min_y - r.Top) - (r.Bottom - 1 - max_y), 0, 6);
    // Without the ellipsis the same text is only cut at the edge; with it
    // the last letters give way to "…", so the two pictures differ.
    Bitmap cut(200, 40);
    cut.canvas().font.Height = -12;
    cut.canvas().brush.Style = BrushStyle::Clear;
    TextFormat plain = f;
    plain.EndEllipsis = false;
    cut.canvas().TextRect(r, "A rather long caption that cannot fit", plain);
    int differing = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) differing += b.Pixel(x, y) != cut.Pixel(x, y);
    EXPECT_GT(differing, 10);
}

TEST(CairoCanvas, WrappedTextIsMeasuredAndDrawnInItsWidth) {
    const PangoTextMetrics& m = PangoTextMetrics::Shared();
    Font f;
    f.Height = -12;
    const int one = m.Measure(f, "word").Height;
    const std::string text = "word word word word word word word word";
    EXPECT_EQ(m.WrappedHeight(f, text, 10000), one);
    EXPECT_GE(m.WrappedHeight(f, text, m.Measure(f, "word word").Width + 2), 4 * one);
    Bitmap b(100, 100);
    b.canvas().font = f;
    b.canvas().brush.Style = BrushStyle::Clear;
    TextFormat wrap;
    wrap.SingleLine = false;
    wrap.WordWrap = true;
    b.canvas().TextRect({0, 0, 60, 100}, text, wrap);
    EXPECT_EQ(CountPixels(b, clWhite, {60, 0, 100, 100}), 40 * 100);
    EXPECT_LT(CountPixels(b, clWhite, {0, 3 * one, 60, 4 * one}), 60 * one);  // a fourth line
}

TEST(CairoCanvas, BitmapsDrawPlainOrStretched) {
    Bitmap src(4, 2);
    src.canvas().brush = {kRed, BrushStyle::Solid};
    src.canvas().FillRect({0, 0, 2, 2});
    Bitmap b(20, 20);
    b.canvas().Draw(3, 5, src);
    EXPECT_EQ(PixelsOf(b, kRed), Block(3, 5, 4, 6));
    Bitmap s(20, 20);
    s.canvas().StretchDraw({0, 0, 16, 8}, src);
    EXPECT_EQ(s.Pixel(3, 3), kRed);
    EXPECT_EQ(s.Pixel(12, 3), clWhite);
    EXPECT_EQ(s.Pixel(3, 12), clWhite);  // nothing below the target rectangle
}

TEST(Bitmap, PngHasTheSizeAndIsWrittenWhole) {
    Bitmap b(7, 3);
    const std::string png = b.EncodePng();
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // IHDR right after the 8-byte signature: length, "IHDR", width, height
    // (big-endian).
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 7u);
    EXPECT_EQ(be32(20), 3u);
    test::TempDir dir;
    b.SavePng(dir / "p.png");
    EXPECT_EQ(test::ReadFile(dir / "p.png"), png);
    // A new size clears to white; the canvas keeps its settings.
    b.canvas().pen.Color = kRed;
    b.canvas().SetAntialias(true);
    b.SetSize(5, 5);
    EXPECT_EQ(b.canvas().pen.Color, kRed);
    EXPECT_TRUE(b.canvas().Antialias());
    EXPECT_EQ(CountPixels(b, clWhite), 25);
}

TEST(Bitmap, PngReadsBackPixelForPixel) {
    // cairo's own PNG reader decodes what the encoder wrote: every pixel of
    // a picture with flat fills, antialiased text and a gradient of greys.
    Bitmap b(61, 23);
    b.canvas().brush = {0x123456, BrushStyle::Solid};
    b.canvas().FillRect({3, 2, 40, 20});
    b.canvas().font.Height = -14;
    b.canvas().font.Color = 0x00FFFF;
    b.canvas().TextOut(5, 3, "Z₀ 1.25");
    for (int x = 0; x < 61; ++x) {
        b.canvas().brush.Color = static_cast<TColor>(x * 4) * 0x010101u;
        b.canvas().FillRect({x, 21, x + 1, 23});
    }
    const std::string png = b.EncodePng();
    struct Reader {
        const std::string& bytes;
        std::size_t at = 0;
    } reader{png};
    auto read = [](void* closure, unsigned char* data, unsigned int length) -> cairo_status_t {
        auto* r = static_cast<Reader*>(closure);
        if (r->at + length > r->bytes.size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r->bytes.data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* back = cairo_image_surface_create_from_png_stream(read, &reader);
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(back), 61);
    ASSERT_EQ(cairo_image_surface_get_height(back), 23);
    const unsigned char* data = cairo_image_surface_get_data(back);
    const int stride = cairo_image_surface_get_stride(back);
    int differing = 0;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 61; ++x) {
            std::uint32_t px;
            std::memcpy(&px, data + y * stride + x * 4, 4);
            const TColor got = ((px >> 16) & 0xFF) | (px & 0xFF00) | ((px & 0xFF) << 16);
            if (got != b.Pixel(x, y)) ++differing;
        }
    EXPECT_EQ(differing, 0);
    cairo_surface_destroy(back);
    // A picture of no pixels cannot be a PNG.
    EXPECT_THROW(Bitmap(0, 0).EncodePng(), base::Exception);
}

TEST(CairoCanvas, DrawsPrintedPagesToo) {
    // A printed page is a cairo context as well: an A4 PDF page (595 x 842
    // points, one point per unit) read back by poppler's own rasteriser.
    test::TempDir dir;
    const std::string pdf = dir / "page.pdf";
    cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 595, 842);
    cairo_t* cr = cairo_create(surface);
    {
        CairoCanvas canvas(cr);
        DrawCableSection(canvas, {0, 0, 595, 310}, test::ThreeCoreCable());
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    const std::string png = dir / "page";
    ASSERT_EQ(std::system(("pdftoppm -r 72 -png -singlefile '" + pdf + "' '" + png + "'").c_str()), 0);
    cairo_surface_t* page = cairo_image_surface_create_from_png((png + ".png").c_str());
    ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(page), 595);
    EXPECT_EQ(cairo_image_surface_get_height(page), 842);
    // Scale min(595 / 620, 310 / 323) = 0.9597: the sheath ring 95 units
    // above the cable centre (310, 137) lies at (297.5, 40.3), #708296.
    cairo_surface_flush(page);
    const unsigned char* p = cairo_image_surface_get_data(page) + 40 * cairo_image_surface_get_stride(page) + 297 * 4;
    EXPECT_NEAR(p[2], 0x70, 3);
    EXPECT_NEAR(p[1], 0x82, 3);
    EXPECT_NEAR(p[0], 0x96, 3);
    cairo_surface_destroy(page);
}

}  // namespace
}  // namespace korv::drawing
