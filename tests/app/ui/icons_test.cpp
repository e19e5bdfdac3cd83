/*
 * Checks three things in turn: that icon names and indexes map onto each other both ways, that the
 * picture resources exist with the expected PNG sizes, and that drawn glyphs have the right
 * pixels. The index that a name yields also ends the resource name, so the lookup and the pictures
 * must keep the same count.
 */
#include "app/ui/icons.h"

#include <gtest/gtest.h>

namespace korv::ui {
namespace {

TEST(Icons, IndexOfNames) {
    struct Case {
        const char* name;
        int index;
    };
    // Letter case is ignored ("SAVEAS" and "saveas" both give 14); an unknown or empty name gives
    // -1.
    const Case cases[] = {{"tower", 0}, {"SAVEAS", 14}, {"saveas", 14}, {"zpoln", 67},
                          {"Zudel2", 70}, {"copy_256", -1}, {"", -1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IconIndexOf(c.name), c.index);
    }
    // If two indexes shared a name, the lookup could return only one of them, and the other pass
    // would fail.
    for (int i = 0; i < kIconCount; ++i) EXPECT_EQ(IconIndexOf(IconName(i)), i) << "names are unique";
}

TEST(Icons, EveryPictureResourceIsAPngOfItsSize) {
    struct Group {
        std::string prefix;
        int count, width, height;
    };
    const Group groups[] = {{"ICON_16_", kIconCount, 16, 16},
                            {"ICON_24_", kIconCount, 24, 24},
                            {"VLHEADER_", kHeaderPictureCount, 60, 30}};
    for (auto& g : groups)
        for (int i = 0; i < g.count; ++i) {
            std::string name = g.prefix + std::to_string(i);
            SCOPED_TRACE(name);
            int w = 0, h = 0;
            ASSERT_TRUE(PngSize(FindResource(name), w, h));
            EXPECT_EQ(w, g.width);
            EXPECT_EQ(h, g.height);
        }
    for (const char* name : {"KORV_APP_ICON", "KORV120_SPLASH_RU", "KORV120_SPLASH_EN", "KORV120_ABOUT_LOGO"}) {
        SCOPED_TRACE(name);
        int w = 0, h = 0;
        ASSERT_TRUE(PngSize(FindResource(name), w, h));
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
    }
    int w = 0, h = 0;
    ASSERT_TRUE(PngSize(FindResource("SEARCH_16"), w, h));
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
    // Caps the count: with 72 icons the loop above would demand ICON_16_71, which must not exist.
    EXPECT_TRUE(FindResource("ICON_16_71").empty());
    EXPECT_TRUE(FindResource("ICON_32_0").empty());
}

TEST(Icons, PngHeaderSaysColourWithAlpha) {
    // Colour type 6 (RGBA) at offset 25: transparency needs no colour key.
    // (The opaque splash pictures may be stored without alpha.)
    for (auto& name : ResourceNames()) {
        if (name.rfind("KORV120_SPLASH", 0) == 0) continue;
        SCOPED_TRACE(name);
        auto png = FindResource(name);
        // Guards the read of byte 25; a shorter or missing picture ends the test here instead of
        // being read past its end.
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(png[25], 6);
    }
}

TEST(Icons, BuiltinGlyphs) {
    // Points from the shape table: (x, y, expected colour or 0 transparent).
    struct Case {
        int kind, x, y;
        std::uint32_t argb;
    };
    const std::uint32_t blue = 0xFF4382BE, red = 0xFFD2342B;
    const Case cases[] = {
        {0, 3, 3, blue},  {0, 4, 12, blue}, {0, 5, 3, 0},    {0, 11, 3, blue}, {0, 6, 8, blue},
        {1, 3, 3, 0},     {1, 10, 8, blue}, {2, 5, 3, blue}, {2, 10, 8, blue}, {2, 12, 8, 0},
        {3, 12, 12, blue}, {3, 13, 3, 0},   {4, 3, 7, red},  {4, 7, 3, red},   {4, 3, 3, 0},
        {5, 12, 8, red},  {5, 7, 3, 0},     {5, 3, 9, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.x << "," << c.y);
        auto g = DrawBuiltinGlyph(c.kind);
        ASSERT_EQ(g.argb.size(), 256u);
        // Pixels lie row by row, 16 to a row: x 4, y 12 is element 12*16+4 = 196 of 256.
        EXPECT_EQ(g.argb[c.y * 16 + c.x], c.argb);
    }
}

}  // namespace
}  // namespace korv::ui
