// The rounding rules and the colour conversions, against values worked out
// by hand.

#include <gtest/gtest.h>

#include "drawing/colors.h"
#include "drawing/rounding.h"
#include "drawing/vector_canvas.h"

namespace korv::drawing {
namespace {

TEST(Rounding, HalfToEven) {
    struct Case {
        double v;
        int want;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {3.8, 4}, {0, 0}, {-7.2, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(RoundHalfEven(c.v), c.want);
    }
    // Coordinates far outside the integer range stop at its ends.
    EXPECT_EQ(RoundHalfEven(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundHalfEven(-1e300), std::numeric_limits<int>::min());
}

TEST(Rounding, MulDivHalvesAwayFromZero) {
    struct Case {
        int a, b, c, want;
    } cases[] = {
        {10, 3, 4, 8},      // 7.5 -> 8
        {-10, 3, 4, -8},    // -7.5 -> -8 (away from zero, not to even)
        {5, 1, 2, 3},       // 2.5 -> 3
        {7, 96, 96, 7},     // b = c gives a itself
        {7, 5, 0, -1},      // c = 0 gives -1
        {0, 5, 0, -1},
        {100, 120 * 85, 9600, 106},  // 106.25 at 120 dpi, zoom 85
        {14, 96 * 100, 9600, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "*" << c.b << "/" << c.c);
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want);
    }
}

TEST(Rounding, DivisionTruncatesTowardZero) {
    EXPECT_EQ(DivTrunc(7, 2), 3);
    EXPECT_EQ(DivTrunc(-7, 2), -3);  // floor would give -4
    EXPECT_EQ(DivTrunc(-21, 2), -10);
}

TEST(Colors, CanvasColoursBecomeRgbOnlyWhenAsked) {
    struct Case {
        TColor c;
        std::uint32_t rgb;
    } cases[] = {
        {0x0000FF, 0xFF0000},      // red is the low byte
        {0x423222, 0x223242},      // the plots' ink
        {0x12345678, 0x785634},    // the high byte of an ordinary colour is ignored
        {clWindow, 0xFFFFFF},      // system colour 5
        {clWindowText, 0x000000},  // 8
        {clBtnFace, 0xF0F0F0},     // 15
        {0xFF0000FF, 0x000000},    // an index past the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.c);
        EXPECT_EQ(ColorToRgb(c.c), c.rgb);
    }
    EXPECT_EQ(ResolveColor(clBtnFace), 0xF0F0F0u);
    EXPECT_EQ(ResolveColor(0x00C0FFEE), 0x00C0FFEEu);
}

TEST(Colors, ArgbAndCanvasColours) {
    EXPECT_EQ(MakeColor(0xFF, 0x20, 0x29, 0x32), 0xFF202932u);
    EXPECT_EQ(ColorToTColor(0xFF202932), 0x322920u);
    EXPECT_EQ(ColorToTColor(0x80FF0000), 0x0000FFu);  // alpha dropped
    const TColor c = 0x765A41;  // #415A76
    EXPECT_EQ(GetRed(c), 0x41);
    EXPECT_EQ(GetGreen(c), 0x5A);
    EXPECT_EQ(GetBlue(c), 0x76);
    EXPECT_EQ(ColorToTColor(MakeColor(255, GetRed(c), GetGreen(c), GetBlue(c))), c);
}

}  // namespace
}  // namespace korv::drawing
