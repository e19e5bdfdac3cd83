// The transformer and reactor symbols and the reactor network: what the
// vector layer hands the canvas, worked out from the layout boxes by hand,
// and every drawing kept as an artefact.

#include <gtest/gtest.h>

#include "drawing/bitmap.h"
#include "drawing/equipment_symbols.h"
#include "drawing/recording_canvas.h"
#include "drawing_fixtures.h"
#include "drawing_test_util.h"

namespace korv::drawing {
namespace {

using test::HasSegment;
using test::Segment;
using test::SegmentsOf;
using test::TextCall;
using test::TextsOf;

TEST(EquipmentPictures, Artefacts) {
    for (int code : {10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 40, 41, 42, 43}) {
        Bitmap b(240, 208);
        DrawTatSymbol(b.canvas(), {0, 0, 240, 208}, test::TatRowOfCode(code), "HV", "MV", "LV");
        test::SaveArtefact(b, "tat_" + std::to_string(code));
    }
    for (int type = 1; type <= 14; ++type) {
        Bitmap b(210, 170);
        DrawReactorSymbol(b.canvas(), {0, 0, 210, 170}, type, 0x000000);
        test::SaveArtefact(b, "reactor_type" + std::to_string(type));
    }
    struct Net {
        const char* name;
        model::struct_varReac row;
        TReactorDiagramSequence seq;
    } nets[] = {
        {"duplex_both", test::DuplexRow(), rdsBoth},
        {"duplex_zero", test::DuplexRow(), rdsZero},
        {"neutral_both", test::NeutralReactorRow(), rdsBoth},
        {"neutral_positive", test::NeutralReactorRow(), rdsPositive},
        {"neutral_zero", test::NeutralReactorRow(), rdsZero},
        {"dc_both", test::ReacRow(14), rdsBoth},
        {"dc_zero", test::ReacRow(14), rdsZero},
        {"single_pending", test::ReacRow(1), rdsZero},
        {"single_uncalculated_both", test::ReacRow(1), rdsBoth},
    };
    for (const Net& n : nets) {
        Bitmap b(380, 240);
        DrawReactorNetwork(b.canvas(), {0, 0, 380, 240}, n.row, n.seq, 0x000000, 0);
        test::SaveArtefact(b, std::string("reactor_network_") + n.name);
    }
}

}  // namespace
}  // namespace korv::drawing

namespace korv::drawing {
namespace {

// A 120 x 120 rectangle holds the 120 x 104 transformer box at scale 1 with
// 8 pixels free above and below, so every layout y is 8 lower on the
// canvas. Pens: thick round(1.9) = 2, thin round(1.05) = 1. Fonts: 10 units
// (characters 5 px wide) and 8.5 -> 8 (ties to even; characters 4 px).
TEST(TatSymbol, TwoWindingTransformerCallByCall) {
    RecordingCanvas canvas;
    DrawTatSymbol(canvas, {0, 0, 120, 120}, test::TatRowOfCode(10), "HV", "MV", "LV");
    EXPECT_EQ(canvas.Lines(), (std::vector<std::string>{
                                  "SetAntialias 1",
                                  "TextOut 55 11 \"HV\"",         // box (40, 3, 40): 40 + (80 - 40 - 10) div 2
                                  "MoveTo 60 26", "LineTo 60 36",  // lead (60, 18)-(60, 28)
                                  "Ellipse 47 36 73 62",           // HV winding round (60, 41)
                                  "MoveTo 56 46", "LineTo 60 49",  // star with neutral: 56.5 -> 56
                                  "MoveTo 64 46", "LineTo 60 49",  // 63.5 -> 64
                                  "MoveTo 60 49", "LineTo 60 53",
                                  "MoveTo 60 49", "LineTo 63 52",  // the grounded neutral
                                  "Ellipse 47 57 73 83",           // LV winding round (60, 62)
                                  "MoveTo 56 73", "LineTo 64 73",  // delta
                                  "MoveTo 56 73", "LineTo 60 66",
                                  "MoveTo 64 73", "LineTo 60 66",
                                  "MoveTo 60 83", "LineTo 60 92",  // lead (60, 75)-(60, 84)
                                  "TextOut 55 96 \"LV\"",
                              }));
    const auto lines = canvas.CallsOf("LineTo");
    EXPECT_EQ(lines[0].pen.Width, 2);
    EXPECT_EQ(lines[0].pen.Color, 0x322920u);  // ARGB 0xFF202932
    EXPECT_EQ(lines[1].pen.Width, 1);
    EXPECT_EQ(lines[1].pen.Color, 0x574937u);
    const CanvasCall hv = canvas.CallsOf("TextOut")[0];
    EXPECT_EQ(hv.font.Height, -10);
    EXPECT_TRUE(hv.font.Bold);
    EXPECT_EQ(hv.font.Name, "Tahoma");
    EXPECT_EQ(hv.font.Color, 0x574937u);
}

TEST(TatSymbol, SchemeCodes) {
    struct Case {
        int code;
        std::vector<std::string> ellipses;  // the windings, in drawing order
        std::vector<std::string> texts;
        std::vector<Segment> segments;  // some characteristic thick and thin lines
    } cases[] = {
        {11,  // three windings: cx 48, MV winding at (67, 51) with its lead to 96
         {"Ellipse 54 46 80 72", "Ellipse 35 36 61 62", "Ellipse 35 57 61 83"},
         {"TextOut 43 11 \"HV\"", "TextOut 94 41 \"MV\"", "TextOut 43 96 \"LV\""},
         {{80, 59, 96, 59, 0x322920, 2}, {48, 26, 48, 36, 0x322920, 2}}},
        {21,  // LV split in three: (37, 57), (60, 64), (83, 57), numbered labels in the small font
         {"Ellipse 47 36 73 62", "Ellipse 24 52 50 78", "Ellipse 47 59 73 85", "Ellipse 70 52 96 78"},
         {"TextOut 55 11 \"HV\"", "TextOut 31 96 \"LV1\"", "TextOut 54 96 \"LV2\"", "TextOut 77 96 \"LV3\""},
         {{37, 78, 37, 92, 0x322920, 2}, {60, 85, 60, 92, 0x322920, 2}, {83, 78, 83, 92, 0x322920, 2}}},
        {30,  // autotransformer: tap curve, MV lead at y 41, star mark without a circle at (92, 52)
         {"Ellipse 35 36 61 62", "Ellipse 35 57 61 83"},
         {"TextOut 43 11 \"HV\"", "TextOut 94 31 \"MV\"", "TextOut 43 96 \"LV\""},
         {{48, 26, 48, 30, 0x322920, 2}, {61, 49, 96, 49, 0x322920, 2}, {88, 57, 92, 60, 0x574937, 1},
          {96, 57, 92, 60, 0x574937, 1}, {92, 60, 92, 64, 0x574937, 1}}},
        {43,  // single-phase autotransformer with LV split in three
         {"Ellipse 35 36 61 62", "Ellipse 12 52 38 78", "Ellipse 35 59 61 85", "Ellipse 58 52 84 78"},
         {"TextOut 43 11 \"HV\"", "TextOut 94 31 \"MV\"", "TextOut 19 96 \"LV1\"", "TextOut 42 96 \"LV2\"",
          "TextOut 65 96 \"LV3\""},
         {{61, 49, 96, 49, 0x322920, 2}, {25, 78, 25, 92, 0x322920, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        RecordingCanvas canvas;
        DrawTatSymbol(canvas, {0, 0, 120, 120}, test::TatRowOfCode(c.code), "HV", "MV", "LV");
        std::vector<std::string> ellipses, texts;
        for (const CanvasCall& call : canvas.Calls()) {
            if (call.Op == "Ellipse") ellipses.push_back(call.ToString());
            if (call.Op == "TextOut") texts.push_back(call.ToString());
        }
        EXPECT_EQ(ellipses, c.ellipses);
        EXPECT_EQ(texts, c.texts);
        for (const Segment& s : c.segments) EXPECT_TRUE(HasSegment(canvas, s)) << s;
    }
    // The auto tap is one Bezier curve of 32 segments from (48, 30) to (61, 49).
    RecordingCanvas canvas;
    DrawTatSymbol(canvas, {0, 0, 120, 120}, test::TatRowOfCode(30), "HV", "MV", "LV");
    int from_tap = 0;
    for (const Segment& s : SegmentsOf(canvas)) from_tap += s.x1 >= 48 && s.x2 <= 61 && s.y1 >= 30 && s.y2 <= 49 && s.width == 2;
    EXPECT_EQ(from_tap, 32);
    const auto small = canvas.CallsOf("TextOut");
    EXPECT_EQ(small.back().font.Height, -10);  // one LV winding: the label font
    RecordingCanvas split;
    DrawTatSymbol(split, {0, 0, 120, 120}, test::TatRowOfCode(21), "HV", "MV", "LV");
    EXPECT_EQ(split.CallsOf("TextOut").back().font.Height, -8);
}

TEST(TatSymbol, ConnectionMarksAndRowsWithoutAScheme) {
    // Codes 4 and -1 leave the circle empty; 3 is the open delta.
    struct Case {
        int yd;
        int thin_lines;
    } cases[] = {{4, 0}, {-1, 0}, {0, 4}, {1, 3}, {2, 3}, {3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yd);
        RecordingCanvas canvas;
        DrawTatSymbol(canvas, {0, 0, 120, 120}, test::TatRow(0, 3, 2, 0, c.yd, 1, 4), "HV", "MV", "LV");
        int thin = 0;
        for (const Segment& s : SegmentsOf(canvas)) thin += s.width == 1;
        EXPECT_EQ(thin, c.thin_lines);
    }
    // The open delta's sides stop at (x -+ 1.8, y - 1): round(58.2) = 58, 49 - 1 + 8 = 48.
    RecordingCanvas open;
    DrawTatSymbol(open, {0, 0, 120, 120}, test::TatRow(0, 3, 2, 0, 3, 1, 4), "HV", "MV", "LV");
    EXPECT_TRUE(HasSegment(open, {56, 52, 58, 48, 0x574937, 1}));
    EXPECT_TRUE(HasSegment(open, {64, 52, 62, 48, 0x574937, 1}));
    for (auto row : {test::TatRow(7, 3, 2, 0), test::TatRow(0, 2, 2, 0), test::TatRow(0, 3, 4, 0),
                     test::TatRow(2, 3, 2, 1)}) {
        RecordingCanvas canvas;
        DrawTatSymbol(canvas, {0, 0, 120, 120}, row, "HV", "MV", "LV");
        EXPECT_TRUE(canvas.Calls().empty());
    }
    RecordingCanvas empty;
    DrawTatSymbol(empty, {10, 10, 10, 50}, test::TatRowOfCode(10), "HV", "MV", "LV");
    EXPECT_TRUE(empty.Calls().empty());
}

TEST(ReactorSymbol, TypesOneToFourteen) {
    // A coil is 3 Bezier curves (96 lines), its lead and a two-line tail: 99
    // lines. Counted from the table of each type.
    struct Case {
        int type;
        int lines, ellipses, rectangles;
        Segment first;  // the first line drawn
    } cases[] = {
        // Type 2 starts with its Bezier chain: at t = 1/32 the weights are
        // 0.90915, 0.08798, 0.00284, 0.00003, so (97.43, 118.69).
        {1, 101, 0, 0, {105, 15, 105, 59, 0, 3}},   {2, 135, 0, 0, {99, 119, 97, 119, 0, 3}},
        {3, 103, 0, 0, {25, 57, 25, 113, 0, 3}},    {4, 106, 3, 0, {16, 98, 67, 98, 0, 3}},
        {5, 102, 2, 0, {16, 85, 50, 85, 0, 3}},     {6, 106, 0, 0, {42, 14, 168, 14, 0, 3}},
        {7, 109, 0, 0, {42, 14, 168, 14, 0, 3}},    {8, 205, 0, 0, {42, 14, 168, 14, 0, 3}},
        {9, 105, 1, 0, {105, 24, 105, 55, 0, 3}},   {10, 108, 1, 0, {105, 24, 105, 55, 0, 3}},
        {11, 106, 1, 0, {42, 16, 168, 16, 0, 3}},   {12, 107, 1, 1, {42, 16, 168, 16, 0, 3}},
        {13, 111, 2, 0, {16, 52, 90, 52, 0, 3}},    {14, 102, 0, 1, {18, 100, 53, 70, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        RecordingCanvas canvas;
        DrawReactorSymbol(canvas, {0, 0, 210, 170}, c.type, clWindowText);
        const auto segments = SegmentsOf(canvas);
        EXPECT_EQ(static_cast<int>(segments.size()), c.lines);
        EXPECT_EQ(static_cast<int>(canvas.CallsOf("Ellipse").size()), c.ellipses);
        EXPECT_EQ(static_cast<int>(canvas.CallsOf("Rectangle").size()), c.rectangles);
        ASSERT_FALSE(segments.empty());
        EXPECT_EQ(segments[0], c.first);
    }
    for (int type : {0, 15, -1}) {
        RecordingCanvas canvas;
        DrawReactorSymbol(canvas, {0, 0, 210, 170}, type, 0);
        EXPECT_TRUE(canvas.Calls().empty()) << type;
    }
}

TEST(ReactorSymbol, CoilsTurnAndWideRectanglesCentre) {
    // Vertical coil of type 1 at (105, 85): lead (105, 59)-(105, 69), tail
    // (84, 85), (105, 85), (105, 111). Horizontal coil of type 3 at (105,
    // 85): (a, b) -> (105 + b, 85 - a), so the lead runs (79, 85)-(89, 85).
    RecordingCanvas v;
    DrawReactorSymbol(v, {0, 0, 210, 170}, 1, 0);
    EXPECT_TRUE(HasSegment(v, {105, 59, 105, 69, 0, 3}));
    EXPECT_TRUE(HasSegment(v, {84, 85, 105, 85, 0, 3}));
    EXPECT_TRUE(HasSegment(v, {105, 85, 105, 111, 0, 3}));
    RecordingCanvas h;
    DrawReactorSymbol(h, {0, 0, 210, 170}, 3, 0);
    EXPECT_TRUE(HasSegment(h, {79, 85, 89, 85, 0, 3}));
    EXPECT_TRUE(HasSegment(h, {105, 106, 105, 85, 0, 3}));  // tail (-21, 0) -> (105, 106)
    // 630 x 170: scale min(3, 1) = 1, moved right by (630 - 210) / 2 = 210;
    // a system colour resolves to its red, green and blue.
    RecordingCanvas wide;
    DrawReactorSymbol(wide, {0, 0, 630, 170}, 1, clBtnFace);
    EXPECT_EQ(SegmentsOf(wide)[0], (Segment{315, 15, 315, 59, 0xF0F0F0, 3}));
    // Scaled: 105 x 85 is half size, pen round(1.5) = 2.
    RecordingCanvas half;
    DrawReactorSymbol(half, {0, 0, 105, 85}, 1, 0x0000FF);
    EXPECT_EQ(SegmentsOf(half)[0], (Segment{52, 8, 52, 30, 0x0000FF, 2}));  // 52.5 -> 52, 7.5 -> 8, 29.5 -> 30
}

// The standard layout of a 380 x 240 rectangle: unit 1, top node (190, 31),
// bottom (190, 202), legs at 190 -+ 68; box width b = 8, text height t = 13,
// font round(10.92) = 11 (characters 6 px wide).
TEST(ReactorNetwork, DuplexReactor) {
    RecordingCanvas canvas;
    DrawReactorNetwork(canvas, {0, 0, 380, 240}, test::DuplexRow(), rdsBoth, 0, 0);
    const auto lines = canvas.Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "SaveState 1");
    EXPECT_EQ(lines[1], "IntersectClip 0 0 380 240");
    EXPECT_EQ(lines[2], "SetAntialias 1");
    EXPECT_EQ(lines.back(), "RestoreState 1");
    // Junction at y = 202 - 171 * 0.44 = 126.76. Common leg from 31: box at
    // its middle 78.88 -+ 8.
    const std::vector<std::string> want_shapes = {
        "FillRect 186 71 194 87",  "Rectangle 186 71 194 87",    // common leg
        "FillRect 118 156 126 172", "Rectangle 118 156 126 172",  // leg 1, middle 164.38
        "FillRect 254 156 262 172", "Rectangle 254 156 262 172",  // leg 2
        "Ellipse 188 125 192 129",                                // the centre node
    };
    std::vector<std::string> shapes;
    for (const CanvasCall& c : canvas.Calls())
        if (c.Op == "FillRect" || c.Op == "Rectangle" || c.Op == "Ellipse") shapes.push_back(c.ToString());
    EXPECT_EQ(shapes, want_shapes);
    EXPECT_TRUE(HasSegment(canvas, {122, 127, 258, 127, 0, 1}));  // the junction bar
    EXPECT_TRUE(HasSegment(canvas, {190, 31, 190, 71, 0, 1}));
    // Values: the common leg's fit on the left (190 - 11 - 42 >= 0), right
    // aligned to 179; leg 1 always left, leg 2 always right.
    std::vector<std::string> texts;
    for (const CanvasCall& c : canvas.CallsOf("TextOut")) texts.push_back(c.ToString());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "TextOut 181 15 \"101\"",  // Bus_VN centred at 190, 31 - 13 - 3
                         "TextOut 137 66 \"Z₁=0−j5\"", "TextOut 137 79 \"Z₀=0−j5\"",
                         "TextOut 39 151 \"Z₁=0.015+j15\"", "TextOut 39 164 \"Z₀=0.015+j15\"",
                         "TextOut 269 151 \"Z₁=0.015+j15\"", "TextOut 269 164 \"Z₀=0.015+j15\"",
                         "TextOut 194 129 \"100\"",  // the centre node's caption
                         "TextOut 113 204 \"103\"", "TextOut 249 204 \"104\"",
                     }));
    // Only the zero sequence: one value per branch, centred on the box.
    RecordingCanvas zero;
    DrawReactorNetwork(zero, {0, 0, 380, 240}, test::DuplexRow(), rdsZero, 0, 0);
    EXPECT_EQ(TextCall(zero, "Z₀=0−j5").Args, (std::vector<int>{137, 72}));  // 78.88 - 6.5
    const auto zt = TextsOf(zero);
    EXPECT_EQ(std::count(zt.begin(), zt.end(), "Z₁=0−j5"), 0);
}

TEST(ReactorNetwork, DuplexLegLabelsStayOutsideEvenWhenTheyDoNotFit) {
    TReactorDiagramLayout layout;
    layout.Unit = 1;
    layout.Top = {100, 31};
    layout.Bottom = {100, 202};
    layout.LeftLeg = {30, 202};
    layout.RightLeg = {170, 202};
    layout.ShowLabels = true;
    model::TReactorTaskBranches branches;
    model::BuildReactorBranches(branches, test::DuplexRow());
    RecordingCanvas canvas;
    DrawReactorNetworkLayout(canvas, {0, 0, 200, 240}, test::DuplexRow(), branches, layout, rdsPositive, true, 0);
    // Leg 1: right-aligned to 30 - 11 = 19, 72 px wide: starts at -53.
    // Leg 2: from 181, runs past the right edge.
    std::vector<int> xs;
    for (const CanvasCall& c : canvas.CallsOf("TextOut"))
        if (c.Text == "Z₁=0.015+j15") xs.push_back(c.Args[0]);
    EXPECT_EQ(xs, (std::vector<int>{-53, 181}));
}

TEST(ReactorNetwork, ShuntReactorWithANeutralReactor) {
    const model::struct_varReac row = test::NeutralReactorRow();
    RecordingCanvas both;
    DrawReactorNetwork(both, {0, 0, 380, 240}, row, rdsBoth, 0, 0);
    // The positive-sequence branch to the left at 190 - 93 = 97, down to
    // 202 - 1.5 b = 190, back to the axis; winding and neutral reactor on
    // the axis with the centre node at (31 + 202) / 2 = 116.5.
    for (const Segment& s : std::vector<Segment>{{190, 31, 97, 31, 0, 1}, {97, 190, 190, 190, 0, 1}})
        EXPECT_TRUE(HasSegment(both, s)) << s;
    // Ground at 190: half-widths 11.2, 7.2, 3.6.
    for (const Segment& s : std::vector<Segment>{{179, 190, 201, 190, 0, 1}, {183, 194, 197, 194, 0, 1},
                                                 {186, 198, 194, 198, 0, 1}})
        EXPECT_TRUE(HasSegment(both, s)) << s;
    std::vector<std::string> texts;
    for (const CanvasCall& c : both.CallsOf("TextOut")) texts.push_back(c.ToString());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "TextOut 181 15 \"501\"",
                         // Too wide for the left of x 97 (97 - 11 - 96 < 0): to the right.
                         "TextOut 108 104 \"Z₁=4.63+j1388.89\"",
                         "TextOut 201 67 \"Z₀=4.63+j1388.89\"",  // only what the branch has
                         "TextOut 201 147 \"Z₀=0+j600\"",
                         "TextOut 194 118 \"N1\"",  // 116.5 + 2 = 118.5, to even
                         "TextOut 187 204 \"0\"",
                     }));
    // Positive sequence: the single grounded branch of the other types.
    RecordingCanvas positive;
    DrawReactorNetwork(positive, {0, 0, 380, 240}, row, rdsPositive, 0, 0);
    EXPECT_FALSE(HasSegment(positive, {190, 31, 97, 31, 0, 1}));
    EXPECT_EQ(TextsOf(positive), (std::vector<std::string>{"501", "Z₁=4.63+j1388.89", "0"}));
    EXPECT_TRUE(HasSegment(positive, {179, 188, 201, 188, 0, 1}));  // ground at 202 - 1.8 b = 187.6
    // Zero sequence: winding and neutral reactor, no left branch.
    RecordingCanvas zero;
    DrawReactorNetwork(zero, {0, 0, 380, 240}, row, rdsZero, 0, 0);
    EXPECT_FALSE(HasSegment(zero, {190, 31, 97, 31, 0, 1}));
    EXPECT_EQ(TextsOf(zero), (std::vector<std::string>{"501", "Z₀=4.63+j1388.89", "Z₀=0+j600", "N1", "0"}));
}

TEST(ReactorNetwork, DirectCurrentMessagesAndLeftOutCases) {
    struct Case {
        const char* name;
        model::struct_varReac row;
        TReactorDiagramSequence seq;
        std::vector<std::string> texts;  // TextOut calls
        int boxes;
    } cases[] = {
        // Messages are centred at y = (240 - 13) / 2 = 113.5 -> 114; 38
        // characters are 228 px wide.
        {"dc zero", test::ReacRow(14), rdsZero, {"TextOut 76 114 \"DC circuit. No AC short-circuit branch\""}, 0},
        {"dc both", test::ReacRow(14), rdsBoth, {"TextOut 201 110 \"L, DC circuit\""}, 1},
        {"not calculated", test::ReacRow(1), rdsZero, {"TextOut 148 114 \"Not calculated\""}, 0},
        {"not calculated, both", test::ReacRow(1), rdsBoth, {"TextOut 181 15 \"101\"", "TextOut 181 204 \"102\""}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        DrawReactorNetwork(canvas, {0, 0, 380, 240}, c.row, c.seq, 0, 0);
        std::vector<std::string> texts;
        for (const CanvasCall& t : canvas.CallsOf("TextOut")) texts.push_back(t.ToString());
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(static_cast<int>(canvas.CallsOf("Rectangle").size()), c.boxes);
    }
    // Calculated without a zero-sequence branch: the zero-sequence view has
    // nothing to show, both sequences write what is missing.
    model::struct_varReac single = test::ReacRow(1);
    single.ZeroMode = 1;
    single.ModelCalculated = true;
    single.Z_VN.Z1 = test::Z(0.01, 0.45);
    RecordingCanvas zero;
    DrawReactorNetwork(zero, {0, 0, 380, 240}, single, rdsZero, 0, 0);
    EXPECT_EQ(TextsOf(zero), (std::vector<std::string>{"No branch"}));
    RecordingCanvas both;
    DrawReactorNetwork(both, {0, 0, 380, 240}, single, rdsBoth, 0, 0);
    EXPECT_EQ(TextsOf(both), (std::vector<std::string>{"101", "Z₁=0.01+j0.45", "Z₀: No branch", "102"}));
    // A bus named "0" grounds any kind.
    single.Bus_NN = "0";
    RecordingCanvas grounded;
    DrawReactorNetwork(grounded, {0, 0, 380, 240}, single, rdsPositive, 0, 0);
    EXPECT_TRUE(HasSegment(grounded, {179, 188, 201, 188, 0, 1}));
    // No catalog title, an unknown kind, no unit: nothing at all, not even a message.
    model::struct_varReac untitled = test::ReacRow(1);
    untitled.Reac.Title = "   ";
    model::struct_varReac unknown = test::ReacRow(15);
    for (const auto& row : {untitled, unknown}) {
        RecordingCanvas canvas;
        DrawReactorNetwork(canvas, {0, 0, 380, 240}, row, rdsZero, 0, 0);
        EXPECT_TRUE(canvas.Calls().empty());
    }
    RecordingCanvas no_unit;
    TReactorDiagramLayout layout;
    DrawReactorNetworkLayout(no_unit, {0, 0, 380, 240}, test::ReacRow(1), {}, layout, rdsBoth, false, 0);
    EXPECT_TRUE(no_unit.Calls().empty());
}

TEST(ReactorNetwork, FontScaleAndLabelsFromTheHost) {
    // Font scale 2 makes the text at least 28 px high: font round(23.52) = 24.
    RecordingCanvas canvas;
    DrawReactorNetwork(canvas, {0, 0, 380, 240}, test::ReacRow(1), rdsZero, 0, 2);
    EXPECT_EQ(canvas.CallsOf("TextOut").at(0).font.Height, -24);
    // Without labels the diagram writes no captions and joins the centre
    // node to the host's label with a dotted line.
    TReactorDiagramLayout layout;
    layout.Unit = 1;
    layout.Top = {190, 31};
    layout.Bottom = {190, 202};
    layout.LeftLeg = {122, 202};
    layout.RightLeg = {258, 202};
    layout.CenterLabel = {300, 20};
    RecordingCanvas host;
    model::TReactorTaskBranches branches;
    model::BuildReactorBranches(branches, test::DuplexRow());
    DrawReactorNetworkLayout(host, {0, 0, 380, 240}, test::DuplexRow(), branches, layout, rdsBoth, false, 0);
    EXPECT_TRUE(TextsOf(host).empty());
    bool dotted = false;
    for (const CanvasCall& c : host.CallsOf("LineTo")) dotted = dotted || (c.pen.Style == PenStyle::Dot && c.Args == std::vector<int>{300, 20});
    EXPECT_TRUE(dotted);
}

}  // namespace
}  // namespace korv::drawing
