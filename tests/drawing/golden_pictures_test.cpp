// One picture of each drawing on a cairo image surface with the fixed font
// set, compared with the golden picture under tests/data/drawing (made once
// and looked at), plus a few pixels whose colour follows from the layout by
// hand.

#include <gtest/gtest.h>

#include "drawing/bitmap.h"
#include "drawing/cable_section_drawing.h"
#include "drawing/equipment_symbols.h"
#include "drawing/overhead_drawing.h"
#include "drawing_fixtures.h"
#include "drawing_test_util.h"

namespace korv::drawing {
namespace {

TEST(GoldenPictures, Tower) {
    std::vector<TOverheadPoint> points;
    std::vector<TSpanTrace> traces;
    BuildOverheadGeometry(test::DoubleCircuitRow(), points, traces);
    Bitmap b;
    PrepareBackBuffer(b, 420, 360);
    std::vector<Point> screen;
    DrawTowerPicture(b.canvas(), 420, 360, points, ogCoordinates, true, false, -1, 2, screen);
    test::SaveArtefact(b, "golden_tower");
    test::ExpectMatchesGolden(b, "tower");
    // The marker of 1A: a circle of the circuit's red round its screen
    // point. Its centre carries the insulator string drawn later, its row
    // the guide to circuit 2's selected 2A at the same height.
    ASSERT_EQ(screen.size(), 13u);
    EXPECT_EQ(b.Pixel(screen[0].X, screen[0].Y - 3), 0x0000FFu);
    EXPECT_EQ(b.Pixel(screen[0].X, screen[0].Y + 2), 0xC1B5A8u);
    // The shield wire's square is black; the ground line is ink, one pixel
    // on the row of y = 0.
    EXPECT_EQ(b.Pixel(screen[12].X + 2, screen[12].Y + 2), clBlack);
    const int ground = 360 - 44;  // y = 0 maps to the bottom of the plot
    EXPECT_EQ(b.Pixel(200, ground), 0x423222u);
    EXPECT_EQ(b.Pixel(200, ground + 1), clWhite);
    EXPECT_EQ(b.Pixel(200, ground - 1), clWhite);
}

TEST(GoldenPictures, Span) {
    std::vector<TOverheadPoint> points;
    std::vector<TSpanTrace> traces;
    BuildOverheadGeometry(test::DoubleCircuitRow(), points, traces);
    Bitmap b;
    PrepareBackBuffer(b, 520, 300);
    DrawSpanPicture(b.canvas(), 520, 300, traces, 1);
    test::SaveArtefact(b, "golden_span");
    test::ExpectMatchesGolden(b, "span");
    // Wide: panel 130 (520 div 4), plot 56 .. 374; the panel's fill.
    EXPECT_EQ(b.Pixel(450, 200), 0xF6F3EFu);
}

TEST(GoldenPictures, TransformerSymbol) {
    Bitmap b(240, 208);
    DrawTatSymbol(b.canvas(), {0, 0, 240, 208}, test::TatRowOfCode(11), "HV", "MV", "LV");
    test::SaveArtefact(b, "golden_tat_11");
    test::ExpectMatchesGolden(b, "tat_11");
    // Scale 2: the HV winding circle round (96, 82) of radius 26; its
    // inside stays white at the centre's left.
    EXPECT_EQ(b.Pixel(80, 82), clWhite);
}

TEST(GoldenPictures, ReactorNetwork) {
    Bitmap b(380, 240);
    DrawReactorNetwork(b.canvas(), {0, 0, 380, 240}, test::DuplexRow(), rdsBoth, 0x000000, 0);
    test::SaveArtefact(b, "golden_reactor_network");
    test::ExpectMatchesGolden(b, "reactor_network");
    // The white box of the common leg (186, 71)-(194, 87) with its outline.
    EXPECT_EQ(b.Pixel(190, 79), clWhite);
    EXPECT_NE(b.Pixel(186, 79), clWhite);
}

TEST(GoldenPictures, CableSection) {
    Bitmap b(620, 323);
    DrawCableSection(b.canvas(), {0, 0, 620, 323}, test::ThreeCoreCable());
    test::SaveArtefact(b, "golden_cable");
    test::ExpectMatchesGolden(b, "cable_section");
    // From the centre (310, 137) upward: filler, conductor A (centre 97.6),
    // filler, screen (83.3 .. 88.4 units out), sheath (.. 101).
    EXPECT_EQ(b.Pixel(310, 137), 0xF6F0E9u);
    EXPECT_EQ(b.Pixel(320, 98), 0xB7B6A7u);
    EXPECT_EQ(b.Pixel(310, 51), 0x58B6DEu);
    EXPECT_EQ(b.Pixel(310, 42), 0x968270u);
    EXPECT_EQ(b.Pixel(310, 30), 0xFFFFFFu);  // the window colour outside
}

}  // namespace
}  // namespace korv::drawing
