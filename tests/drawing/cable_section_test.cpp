// The cable cross-section on the recording canvas: the ordered dimension
// checks and the picture's coordinates worked out by hand. A 620 x 323
// rectangle is the layout box at scale 1; the 13-unit font has characters
// 7 px wide with the fixed metrics.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "drawing/bitmap.h"
#include "drawing/cable_section_drawing.h"
#include "drawing/recording_canvas.h"
#include "drawing_fixtures.h"
#include "drawing_test_util.h"

namespace korv::drawing {
namespace {

using test::HasSegment;
using test::Segment;
using test::TextCall;
using test::TextsOf;

constexpr TColor kOutline = 0x765A41;

std::vector<std::string> ShapesOf(const RecordingCanvas& canvas) {
    std::vector<std::string> out;
    for (const CanvasCall& c : canvas.calls())
        if (c.Op == "Ellipse") out.push_back(c.ToString());
    return out;
}

TEST(CableSection, Artefacts) {
    model::struct_Cable unshielded = test::ThreeCoreCable();
    unshielded.Core_Count = 3;
    model::struct_Cable overlap = test::ThreeCoreCable();
    overlap.Insulator_Thickness = 6;
    model::struct_Cable failed = test::ThreeCoreCable();
    failed.D = 18;
    const std::pair<const char*, model::struct_Cable> cables[] = {
        {"three_core", test::ThreeCoreCable()}, {"single_core", test::SingleCoreCable()},
        {"three_core_unshielded", unshielded},  {"insulation_overlap", overlap},
        {"check_failed", failed},
    };
    for (const auto& [name, cable] : cables) {
        Bitmap b(620, 323);
        DrawCableSection(b.canvas(), {0, 0, 620, 323}, cable);
        test::SaveArtefact(b, std::string("cable_") + name);
    }
}

TEST(CableSection, TheNineChecksInTheirOrder) {
    using model::struct_Cable;
    auto three = [](auto change) {
        struct_Cable c = test::ThreeCoreCable();  // Rc 40, R1 9, D 27, R2 33, R3 35
        change(c);
        return c;
    };
    struct Case {
        const char* name;
        struct_Cable cable;
        const char* message;
    } cases[] = {
        {"1: Rc missing, R1 too", three([](struct_Cable& c) { c.Cable_Full_Diametr = 0, c.Conductor_Radius = 0; }),
         "Enter a positive value for “Rc”."},
        {"1: Rc not a number", three([](struct_Cable& c) { c.Cable_Full_Diametr = std::nan(""); }),
         "Enter a positive value for “Rc”."},
        {"2: R1 negative", three([](struct_Cable& c) { c.Conductor_Radius = -1; }),
         "Enter a positive value for “R1”."},
        {"3: R1 = Rc", three([](struct_Cable& c) { c.Conductor_Radius = 40; }),
         "The cable radius Rc must be greater than R1."},
        {"4: R2 = R1", three([](struct_Cable& c) { c.Shield_RadiusIn = 9; }),
         "The inner screen radius R2 must be greater than the conductor radius R1."},
        {"5: R3 = R2", three([](struct_Cable& c) { c.Shield_RadiusOut = 33; }),
         "The outer screen radius R3 must be greater than the inner screen radius R2."},
        {"6: R3 = Rc", three([](struct_Cable& c) { c.Shield_RadiusOut = 40; }),
         "The outer screen radius R3 must be less than the outer cable radius Rc."},
        {"7: D exactly 2 R1", three([](struct_Cable& c) { c.D = 18; }),
         "The core spacing D must be greater than twice the conductor radius R1."},
        // c = 27 / sqrt 3 = 15.59: the cores reach 24.59 from the centre.
        {"8: cores outside the screen", three([](struct_Cable& c) { c.Shield_RadiusIn = 24; }),
         "The cores do not fit inside the screen: R1 + D/√3 must be less than R2."},
        {"9: cores touching the sheath",
         three([](struct_Cable& c) {
             c.Core_Count = 3;
             c.Cable_Full_Diametr = 27 / std::sqrt(3.0) + 9;
         }),
         "The cores do not fit inside the cable: R1 + D/√3 must be less than Rc."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        DrawCableSection(canvas, {0, 0, 620, 323}, c.cable);
        // Background, title and the message centred in (24, 127, 572), nothing else.
        const auto texts = TextsOf(canvas);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], "Cable cross-section, mm");
        EXPECT_EQ(texts[1], c.message);
        const int w = canvas.TextWidth(c.message);
        EXPECT_EQ(TextCall(canvas, c.message).Args, (std::vector<int>{24 + (572 - w) / 2, 127}));
        EXPECT_TRUE(ShapesOf(canvas).empty());
        EXPECT_TRUE(canvas.CallsOf("LineTo").empty());
    }
    // The screen checks do not apply to unshielded cables, the spacing
    // checks not to single-core ones.
    model::struct_Cable single = test::ThreeCoreCable();
    single.Core_Count = 1;
    single.Shield_RadiusIn = 0;
    single.D = 0;
    RecordingCanvas canvas;
    DrawCableSection(canvas, {0, 0, 620, 323}, single);
    EXPECT_FALSE(ShapesOf(canvas).empty());
}

TEST(CableSection, UnknownTypeShowsOnlyBackgroundAndTitle) {
    model::struct_Cable c = test::ThreeCoreCable();
    c.Core_Count = 4;
    RecordingCanvas canvas;
    DrawCableSection(canvas, {0, 0, 620, 323}, c);
    EXPECT_EQ(canvas.Lines(), (std::vector<std::string>{"FillRect 0 0 620 323", "SetAntialias 1",
                                                        "TextOut 24 8 \"Cable cross-section, mm\""}));
    EXPECT_EQ(canvas.calls()[0].brush.Color, clWindow);
    EXPECT_EQ(canvas.calls()[2].font.Height, -13);
    EXPECT_EQ(canvas.calls()[2].font.Color, 0x000000u);  // the window-text colour, resolved
    RecordingCanvas empty;
    DrawCableSection(empty, {5, 5, 5, 100}, c);
    EXPECT_EQ(empty.Lines(), (std::vector<std::string>{"FillRect 5 5 5 100"}));
}

TEST(CableSection, ThreeCoreShieldedCable) {
    // k = 101 / 40 = 2.525; c = 27 / sqrt 3 = 15.588 mm; insulated cores of
    // 13.5 mm just touch (2 x 13.5 = 27), so the insulation fits. Centres: A
    // (310, 97.64), B (275.91, 156.68), C (344.09, 156.68).
    RecordingCanvas canvas;
    DrawCableSection(canvas, {0, 0, 620, 323}, test::ThreeCoreCable());
    const auto shapes = ShapesOf(canvas);
    ASSERT_GE(shapes.size(), 8u);
    EXPECT_EQ(shapes[0], "Ellipse 209 36 411 238");  // sheath filled, radius 101
    EXPECT_EQ(shapes[1], "Ellipse 209 36 411 238");  // and outlined
    EXPECT_EQ(shapes[2], "Ellipse 222 49 398 225");  // screen, 88.375
    EXPECT_EQ(shapes[3], "Ellipse 227 54 393 220");  // filler inside the screen, 83.325
    const auto& calls = canvas.calls();
    auto ellipse_call = [&](std::size_t n) {
        std::size_t seen = 0;
        for (const CanvasCall& c : calls)
            if (c.Op == "Ellipse" && seen++ == n) return c;
        return CanvasCall{};
    };
    EXPECT_EQ(ellipse_call(0).brush.Color, 0x968270u);
    EXPECT_EQ(ellipse_call(0).pen.Style, PenStyle::Clear);
    EXPECT_EQ(ellipse_call(1).pen.Color, kOutline);
    EXPECT_EQ(ellipse_call(2).brush.Color, 0x58B6DEu);  // screen material 0
    EXPECT_EQ(ellipse_call(3).brush.Color, 0xF6F0E9u);  // filler of cores whose insulation fits
    // Core A: insulation radius 34.09, conductor 22.73.
    EXPECT_EQ(shapes[4], "Ellipse 276 64 344 132");
    EXPECT_EQ(ellipse_call(4).brush.Color, 0xF3E7D8u);
    EXPECT_EQ(shapes[6], "Ellipse 287 75 333 120");
    EXPECT_EQ(ellipse_call(6).brush.Color, 0xB7B6A7u);  // conductor material 1

    EXPECT_EQ(TextCall(canvas, "A").Args, (std::vector<int>{306, 90}));  // letters, R1 k = 22.7 >= 9
    EXPECT_EQ(TextCall(canvas, "Rc = 40").Args, (std::vector<int>{285, 12}));
    EXPECT_TRUE(HasSegment(canvas, {310, 32, 310, 36, kOutline, 1}));
    // R2 at -2.4 rad: (248.56, 80.72); R3 at -0.74 rad: (375.26, 77.41).
    EXPECT_EQ(TextCall(canvas, "R2 = 33").Args, (std::vector<int>{24, 53}));
    EXPECT_TRUE(HasSegment(canvas, {249, 81, 198, 74, kOutline, 1}));
    EXPECT_TRUE(HasSegment(canvas, {198, 74, 24, 74, kOutline, 1}));
    EXPECT_EQ(TextCall(canvas, "R3 = 35").Args, (std::vector<int>{547, 53}));  // ends at 596
    EXPECT_TRUE(HasSegment(canvas, {375, 77, 422, 74, kOutline, 1}));
    EXPECT_TRUE(HasSegment(canvas, {422, 74, 596, 74, kOutline, 1}));
    // R1 left of core B, T2 right of core C at radius 13.5 mm.
    EXPECT_EQ(TextCall(canvas, "R1 = 9").Args, (std::vector<int>{24, 166}));
    EXPECT_TRUE(HasSegment(canvas, {253, 157, 198, 187, kOutline, 1}));
    EXPECT_EQ(TextCall(canvas, "T2 = 4.5").Args, (std::vector<int>{540, 166}));
    EXPECT_TRUE(HasSegment(canvas, {378, 157, 422, 187, kOutline, 1}));
    bool dot = false;
    for (const CanvasCall& c : calls) dot = dot || (c.ToString() == "Ellipse 247 79 251 83" && c.brush.Color == kOutline);
    EXPECT_TRUE(dot);  // the leader dot of R2
    // The spacing Dab between B and C.
    bool dashed = false;
    for (const CanvasCall& c : canvas.CallsOf("LineTo"))
        dashed = dashed || (c.Args == std::vector<int>{276, 254} && c.pen.Style == PenStyle::Dash);
    EXPECT_TRUE(dashed);
    for (const Segment& s : std::vector<Segment>{{276, 251, 344, 251, kOutline, 1}, {276, 251, 281, 248, kOutline, 1},
                                                 {276, 251, 281, 254, kOutline, 1}, {344, 251, 339, 248, kOutline, 1},
                                                 {344, 251, 339, 254, kOutline, 1}})
        EXPECT_TRUE(HasSegment(canvas, s)) << s;
    EXPECT_EQ(TextCall(canvas, "Dab = 27").Args, (std::vector<int>{282, 254}));
    const std::string areas = "F1 = 240     F2 = 50 mm²     T1 = 2 mm";
    EXPECT_EQ(TextCall(canvas, areas).Args, (std::vector<int>{24 + (572 - canvas.TextWidth(areas)) / 2, 276}));
    // Legend: entries 15 + text width wide, 16 apart, centred: 414 in all,
    // starting at (620 - 414 + 16) / 2 = 111.
    std::vector<std::string> legend;
    for (const CanvasCall& c : canvas.CallsOf("TextOut"))
        if (c.Args[1] == 301) legend.push_back(c.ToString());
    EXPECT_EQ(legend, (std::vector<std::string>{"TextOut 126 301 \"Conductor\"", "TextOut 220 301 \"Insulation\"",
                                                "TextOut 321 301 \"Filler\"", "TextOut 394 301 \"Screen\"",
                                                "TextOut 467 301 \"Sheath\""}));
    EXPECT_EQ(shapes[shapes.size() - 10], "Ellipse 111 305 121 315");
}

TEST(CableSection, AValueThatIsNotFiniteIsWrittenAsADash) {
    // The areas are not among the dimension checks: NaN and infinite areas
    // still draw the picture.
    struct Case {
        double f1, f2;
        const char* areas;
    };
    const Case cases[] = {
        {std::nan(""), 50, "F1 = —     F2 = 50 mm²     T1 = 2 mm"},
        {240, HUGE_VAL, "F1 = 240     F2 = — mm²     T1 = 2 mm"},
        {-HUGE_VAL, std::nan(""), "F1 = —     F2 = — mm²     T1 = 2 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.areas);
        model::struct_Cable cable = test::ThreeCoreCable();
        cable.Conductor_F = c.f1;
        cable.Shield_F = c.f2;
        RecordingCanvas canvas;
        DrawCableSection(canvas, {0, 0, 620, 323}, cable);
        const auto texts = TextsOf(canvas);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), c.areas), 1);
        for (const std::string& t : texts) {
            for (const char* word : {"nan", "NAN", "NaN", "inf", "INF", "Inf"})
                EXPECT_EQ(t.find(word), std::string::npos) << t;
        }
    }
}

TEST(CableSection, InsulationThatDoesNotFitAndOtherVariants) {
    // T2 = 6: insulated cores of 15 mm would overlap (30 > 27).
    model::struct_Cable overlap = test::ThreeCoreCable();
    overlap.Insulator_Thickness = 6;
    RecordingCanvas canvas;
    DrawCableSection(canvas, {0, 0, 620, 323}, overlap);
    const auto texts = TextsOf(canvas);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "T2 = 6"), 0);  // no T2 label
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "F1 = 240     F2 = 50 mm²     T1 = 2 mm     T2 = 6 mm"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Filler"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Insulation"), 1);  // the legend keeps it
    int insulation = 0;
    for (const CanvasCall& c : canvas.CallsOf("Ellipse")) insulation += c.brush.Color == 0xF3E7D8u && c.pen.Style == PenStyle::Clear;
    EXPECT_EQ(insulation, 2);  // the filler inside the screen and the legend swatch, no rings

    // Small conductors: R1 k = 3 * 2.525 < 9, no phase letters.
    model::struct_Cable small = test::ThreeCoreCable();
    small.Conductor_Radius = 3;
    RecordingCanvas s;
    DrawCableSection(s, {0, 0, 620, 323}, small);
    const auto st = TextsOf(s);
    EXPECT_EQ(std::count(st.begin(), st.end(), "A"), 0);

    // Colours of out-of-range materials.
    model::struct_Cable m = test::ThreeCoreCable();
    m.Conductor_Material = 7;
    m.Shield_Material = -1;
    RecordingCanvas mc;
    DrawCableSection(mc, {0, 0, 620, 323}, m);
    std::vector<TColor> fills;
    for (const CanvasCall& c : mc.CallsOf("Ellipse"))
        if (c.pen.Style == PenStyle::Clear) fills.push_back(c.brush.Color);
    EXPECT_EQ(fills[1], 0x58B6DEu);  // screen: the first colour
    EXPECT_EQ(fills[4], 0xB7B6A7u);  // conductor A: the second colour

    // Unshielded three-core: the filler disk outlined in the sheath colour,
    // 2.5 -> 2 pixels (ties to even); no screen.
    model::struct_Cable bare = test::ThreeCoreCable();
    bare.Core_Count = 3;
    RecordingCanvas u;
    DrawCableSection(u, {0, 0, 620, 323}, bare);
    const auto outlines = u.CallsOf("Ellipse");
    EXPECT_EQ(outlines[1].ToString(), "Ellipse 209 36 411 238");
    EXPECT_EQ(outlines[1].pen.Color, 0x968270u);
    EXPECT_EQ(outlines[1].pen.Width, 2);
    EXPECT_EQ(outlines[3].pen.Color, kOutline);  // the insulation ring: back to the outline pen
    EXPECT_EQ(outlines[3].pen.Width, 1);
    const auto ut = TextsOf(u);
    EXPECT_EQ(std::count(ut.begin(), ut.end(), "F1 = 240 mm²"), 1);
    EXPECT_EQ(std::count(ut.begin(), ut.end(), "Screen"), 0);
    EXPECT_EQ(std::count(ut.begin(), ut.end(), "R2 = 33"), 0);
}

TEST(CableSection, SegmentedSingleCore) {
    // Rc 50: k = 2.02; the conductor of 17 mm is 34.34 units; five spokes at
    // 0, 72, 144, 216, 288 degrees from the centre (310, 137).
    RecordingCanvas canvas;
    DrawCableSection(canvas, {0, 0, 620, 323}, test::SingleCoreCable());
    for (const Segment& s : std::vector<Segment>{{310, 137, 344, 137, kOutline, 1},
                                                 {310, 137, 321, 170, kOutline, 1},   // (10.61, 32.66)
                                                 {310, 137, 282, 157, kOutline, 1},   // (-27.78, 20.18)
                                                 {310, 137, 282, 117, kOutline, 1},
                                                 {310, 137, 321, 104, kOutline, 1}})
        EXPECT_TRUE(HasSegment(canvas, s)) << s;
    const auto texts = TextsOf(canvas);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "A"), 0);  // single core: no letters
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "T2 = 14"), 1);
    // A scaled rectangle: 310 x 161.5 is half size, centred.
    RecordingCanvas half;
    DrawCableSection(half, {0, 0, 310, 200}, test::SingleCoreCable());
    EXPECT_EQ(half.CallsOf("Ellipse").at(0).ToString(), "Ellipse 104 37 206 138");  // sheath (209, 36)-(411, 238) / 2 + (0, 19.25)
}

TEST(CableSection, DiagramTexts) {
    EXPECT_EQ(CableDiagramText(cdtCore), "Conductor");
    EXPECT_EQ(CableDiagramText(cdtInsulation), "Insulation");
    EXPECT_EQ(CableDiagramText(cdtFiller), "Filler");
    EXPECT_EQ(CableDiagramText(cdtScreen), "Screen");
    EXPECT_EQ(CableDiagramText(cdtJacket), "Sheath");
    EXPECT_EQ(CableDiagramText(cdtInfo), "Symbols");
    for (int v = cdtInfo; v <= cdtT2; ++v) {
        const std::string t = CableDiagramText(static_cast<TCableDiagramText>(v));
        EXPECT_FALSE(t.empty());
        EXPECT_NE(t.rfind("cable.", 0), 0u) << t;  // a text, not its key
    }
}

}  // namespace
}  // namespace korv::drawing
