// The report pictures' PNG encoder, read back by libpng: every pixel, the
// header, and no chunk besides IHDR, IDAT and IEND (a gAMA, sRGB, cHRM,
// iCCP or tRNS chunk would change how viewers show the colours). The cases
// reach each way the coder has of saying a byte again: rows equal to the
// row above, runs of one colour, repeats found by hashing, rows too long
// to refer back to, more tokens than one block holds, and pictures larger
// than the coder's buffer.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing_test_util.h"

namespace korv::drawing {
namespace {

// A fixed pseudo-random sequence (a 32-bit linear congruential generator).
struct Lcg {
    std::uint32_t state;
    std::uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

void Noise(Bitmap& b, const Rect& r, std::uint32_t seed, std::uint32_t colours) {
    Lcg g{seed};
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            b.canvas().brush = {colours ? (g.Next() % colours) * 0x010307u : g.Next() & 0xFFFFFF, BrushStyle::Solid};
            b.canvas().FillRect({x, y, x + 1, y + 1});
        }
}

TEST(PngEncoder, EveryPixelReadsBackAndOnlyTheThreeChunks) {
    struct Case {
        const char* what;
        int w, h;
        std::function<void(Bitmap&)> draw;
    };
    const std::vector<Case> cases = {
        {"one white pixel", 1, 1, [](Bitmap&) {}},
        {"one coloured pixel", 1, 1, [](Bitmap& b) { b.canvas().brush = {0x123456, BrushStyle::Solid};
                                                     b.canvas().FillRect({0, 0, 1, 1}); }},
        {"two pixels, two rows", 2, 2, [](Bitmap& b) { b.canvas().brush = {0x0000FF, BrushStyle::Solid};
                                                       b.canvas().FillRect({1, 1, 2, 2}); }},
        {"noise of every colour", 257, 131, [](Bitmap& b) { Noise(b, {0, 0, 257, 131}, 7, 0); }},
        {"noise of four colours, repeats to find", 200, 90, [](Bitmap& b) { Noise(b, {0, 0, 200, 90}, 11, 4); }},
        {"text and flat fills", 300, 60,
         [](Bitmap& b) {
             b.canvas().brush = {0xF8F2EA, BrushStyle::Solid};
             b.canvas().FillRect({10, 5, 290, 55});
             b.canvas().font.Height = -14;
             b.canvas().font.Color = 0x8D5D23;
             b.canvas().TextOut(14, 8, "Z₁=0.1200+j0.4200 Ω  Z₁=0.1200+j0.4200 Ω");
             b.canvas().pen = {0x6A4574, 3, PenStyle::Solid};
             b.canvas().MoveTo(0, 59);
             b.canvas().LineTo(299, 40);
         }},
        // 3 × 11 000 + 1 bytes a row: farther back than deflate can refer.
        {"rows longer than the window", 11000, 5,
         [](Bitmap& b) {
             b.canvas().brush = {0x00FF00, BrushStyle::Solid};
             b.canvas().FillRect({5000, 1, 5003, 4});
             Noise(b, {10900, 2, 11000, 3}, 3, 0);
         }},
        // Over 65 536 tokens: several blocks, each with its own codes.
        {"tall, rows repeating, one row of noise", 40, 6000,
         [](Bitmap& b) {
             b.canvas().brush = {0x0000FF, BrushStyle::Solid};
             b.canvas().FillRect({3, 0, 5, 6000});
             Noise(b, {0, 2999, 40, 3000}, 5, 0);
         }},
        {"long noise, several blocks", 600, 400, [](Bitmap& b) { Noise(b, {0, 0, 600, 400}, 13, 0); }},
        // 3 × 3001 × 1500 bytes: more than the coder keeps at once.
        {"larger than the coder's buffer", 3001, 1500,
         [](Bitmap& b) {
             for (int y = 0; y < 1500; y += 97) Noise(b, {0, y, 3001, y + 1}, static_cast<std::uint32_t>(y), 16);
             b.canvas().brush = {0x336699, BrushStyle::Solid};
             b.canvas().FillRect({100, 700, 2900, 760});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap b(c.w, c.h);
        c.draw(b);
        const test::DecodedPng d = test::DecodePng(b.EncodePng());
        ASSERT_EQ(d.Error, "");
        EXPECT_EQ(d.Width, c.w);
        EXPECT_EQ(d.Height, c.h);
        EXPECT_EQ(d.BitDepth, 8);
        EXPECT_EQ(d.ColorType, 2);  // RGB
        EXPECT_EQ(d.Chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        const std::vector<unsigned char> want = test::RgbOf(b);
        ASSERT_EQ(d.Rgb.size(), want.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < want.size(); ++i) differing += d.Rgb[i] != want[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u);
    }
}

TEST(PngEncoder, FlatPicturesNoLargerThanBefore) {
    // Pictures like the reports': flat fills, lines and text on white. The
    // encoder must not give more bytes than libpng at level 3 with
    // unfiltered rows, what the pictures were written with before.
    Bitmap b(1200, 500);
    b.canvas().brush = {0xF1EDE8, BrushStyle::Solid};
    b.canvas().FillRect({20, 300, 1180, 480});
    b.canvas().font.Height = -16;
    for (int row = 0; row < 6; ++row) {
        b.canvas().font.Color = row % 2 ? 0x332314 : 0x008000;
        b.canvas().TextOut(30, 305 + 28 * row, "R₁=1.2000 X₁=4.2000 |Z₁|=4.3681 φ=74.05° B₁/2=13.5000 μS");
    }
    b.canvas().pen = {0x000000, 2, PenStyle::Solid};
    for (int lane = 0; lane < 4; ++lane) {
        b.canvas().MoveTo(40, 60 + 60 * lane);
        b.canvas().LineTo(1160, 60 + 60 * lane);
    }
    const std::string png = b.EncodePng();
    const std::string before = test::ReferencePng(b);
    EXPECT_LE(png.size(), before.size());
    EXPECT_EQ(test::DecodePng(before).Rgb, test::DecodePng(png).Rgb);
}

}  // namespace
}  // namespace korv::drawing
