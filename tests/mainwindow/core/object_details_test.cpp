#include "mainwindow/core/object_details.h"

#include <gtest/gtest.h>

#include "drawing/recording_canvas.h"
#include "mainwindow/core/task_fixtures.h"
#include "model/current_sheet.h"

namespace korv::mainwindow {
namespace {

using namespace test;

// Fixed metrics: a character is half the font height wide, rounded up, a
// line is the font height high. At 100 % the font is 11 px: characters 6 px,
// lines 11 px, margin m = MulDiv(4, 11, 11) = 4.
const drawing::FixedTextMetrics kMetrics;

TEST(ObjectDetails, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {4, 11, 11, 4}, {4, 8, 11, 3},  // 2.909
        {1, 3, 2, 2},   {-1, 3, 2, -2}, {5, 1, 2, 3}, {8, 144, 96, 12}, {7, 1, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "*" + std::to_string(c.b) + "/" + std::to_string(c.c));
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected);
    }
}

TEST(ObjectDetails, FontAndMarginFollowTheZoomWithAScaledFloor) {
    struct Case {
        int zoom, ppi, font, margin;
    } cases[] = {
        {100, 96, 11, 4},
        {150, 96, 16, 6},   // 11 * 150 / 100 = 16.5 truncated; 64 / 11 = 5.8
        {50, 96, 8, 3},     // 5.5 is below the 8 px floor; 32 / 11 = 2.9
        {50, 144, 12, 4},   // the floor scaled: 8 * 144 / 96
        {60, 96, 8, 3},     // 6.6 -> 6, floor 8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        const DetailMetrics dm = DetailMetricsFor(c.zoom, c.ppi, kMetrics);
        EXPECT_EQ(dm.font_height, c.font);
        EXPECT_EQ(dm.margin, c.margin);
        EXPECT_EQ(dm.text_height, c.font);
    }
    // Column 300, m 4: inner 292, side 292 / 5 = 58, middle 292 - 116 - 8.
    const DetailWidths w = DetailWidthsFor(300, 4);
    EXPECT_EQ(w.inner, 292);
    EXPECT_EQ(w.side, 58);
    EXPECT_EQ(w.middle, 168);
    const DetailWidths tiny = DetailWidthsFor(6, 4);
    EXPECT_EQ(tiny.inner, 1);
    EXPECT_EQ(tiny.side, 1);
    EXPECT_EQ(tiny.middle, 1);
}

TEST(ObjectDetails, HeaderTextAppendsOnlyTheOffsetsThatMatter) {
    const DetailTexts t;  // the English texts
    struct Case {
        const char* name;
        double xb, xe, yb, ye;
        const char* expected;
    } cases[] = {
        {"equal and zero: the name only", 0, 0, 0, 0, "П110-2"},
        {"same non-zero X", 5, 5, 0, 0, "П110-2X start:5"},
        {"X runs along", 0, 10, 2, 2, "П110-2X start:0Y start:2X end:10Step:3"},
        {"Y runs along", 0, 0, 1, 4.5, "П110-2Y start:1 · Y₂=4.5Step:3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model::struct_varLC row = OverheadRow(2, {});
        row.Line.General.Tower = "  П110-2 ";
        row.General.PoTXbegin = c.xb;
        row.General.PoTXend = c.xe;
        row.General.PoTYbegin = c.yb;
        row.General.PoTYend = c.ye;
        row.General.Step = 3;
        EXPECT_EQ(ObjectHeaderText(row, t), c.expected);
    }
}

TEST(ObjectDetails, LineInsulatorAndEarthingTexts) {
    const DetailTexts t;
    model::struct_CN c = Circuit("A", "B");
    c.Wire.Title = " АС 240/32 ";
    EXPECT_EQ(LineItemText(c), "АС 240/32");
    c.Nbaundle = 3;
    c.Lbaundle = 400;
    EXPECT_EQ(LineItemText(c), "АС 240/32 · 3×400");
    EXPECT_EQ(InsulatorText(c), "ПС70Е × 14");
    c.CountInsulators = 0;
    EXPECT_EQ(InsulatorText(c), "ПС70Е");
    c.Insulator.Title = " ";
    c.CountInsulators = 14;
    EXPECT_EQ(InsulatorText(c), "");

    model::struct_varLC row = OverheadRow(2, {});
    row.General.Rg = 99.9;
    row.General.Dg = 931.7;
    EXPECT_EQ(GroundText(row, t), "Rg 99 · Dg 931");
    row.Line.General.flag = true;
    row.General.flagPOT = true;
    EXPECT_EQ(GroundText(row, t), "Rg 99 · Dg 931\nIncomplete data\nCPL");
    row.General.Rg = -1.5;
    EXPECT_EQ(EarthingText(row.General), "Rg -1 · Dg 931");

    EXPECT_EQ(ShieldPhaseNote(t, 2), "Shield wire 2 used as a phase");
    DetailTexts broken;
    broken.shield_phase = "%s and %s";
    EXPECT_EQ(ShieldPhaseNote(broken, 1), "Shield wire 1 used as a phase");
}

TEST(ObjectDetails, CableNameCarriesNumberAndPosition) {
    const DetailTexts t;
    model::struct_varLC row = CableRow(2, "A", "B");
    row.Cable.Name = " КЛ-1 ";
    row.Cable.Nel = 2;
    row.General.PoTXbegin = 0;
    row.General.PoTXend = 120;
    EXPECT_EQ(CableNameText(row, t), "КЛ-1 № 2 · X start: 0 X end: 120");
    row.Cable.Nel = 0;
    row.General.PoTXbegin = row.General.PoTXend = 5;
    EXPECT_EQ(CableNameText(row, t), "КЛ-1 · PoT start:= 5");
}

TEST(ObjectDetails, HeaderCellsOfEveryKind) {
    model::struct_Task task = LineTask(model::kTabOverhead,
                                       LineSheet({Segment(2, {OverheadRow(2, {}), OverheadRow(3, {})}, 0, 12.5, "Уч1"),
                                                  Segment(4, {OverheadRow(2, {})}, 0, 3, "Уч2")}));
    struct Case {
        int col, row;
        std::optional<std::string> expected;
    } cases[] = {
        {0, 0, std::nullopt}, {1, 0, "L"}, {3, 0, "C2"}, {0, 4, "R3"}, {0, 1, std::nullopt},
        // Row 2 lies in both segments, row 3 only in the first.
        {1, 2, "15.5"}, {1, 3, "12.5"}, {2, 1, "Уч1 · 12.5 km"}, {3, 1, std::nullopt}, {4, 1, "Уч2 · 3 km"},
        {2, 2, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
        EXPECT_EQ(TaskGridHeaderText(task, c.col, c.row), c.expected);
    }
    task.General.fCalc = true;
    EXPECT_EQ(TaskGridHeaderText(task, 2, 1), std::nullopt) << "the result side draws it";

    model::struct_Task tat = TATTask(1);
    EXPECT_EQ(TaskGridHeaderText(tat, 2, 1), std::optional<std::string>("Т/АТ"));
    EXPECT_EQ(TaskGridHeaderText(tat, 3, 1), std::optional<std::string>("Прямая последовательность"));
    EXPECT_EQ(TaskGridHeaderText(tat, 4, 1), std::optional<std::string>("Нулевая последовательность"));
    EXPECT_EQ(TaskGridHeaderText(tat, 1, 2), std::nullopt);
    tat.General.Tab_El = model::kTabReac;
    EXPECT_EQ(TaskGridHeaderText(tat, 2, 1), std::optional<std::string>("Реакторы"));
    EXPECT_EQ(TaskGridHeaderText(tat, 4, 1), std::optional<std::string>("Нулевая последовательность"));

    model::struct_varTAT t{};
    t.Name = "T1";
    t.TAT.Title = "ТДТН-40000/110";
    t.TAT.S = 40;
    EXPECT_EQ(TATCellTitle(t), "T1 ТДТН-40000/110");
    EXPECT_EQ(TATCellPower(t), "S=40.00 MVA");
}

// One shield (mode 1) and two circuits at column width 300 and 100 %:
// header "П110-2" 36 px, earthing "Rg 100 · Dg 931" 90 px, line texts 54 and
// 90 px, node names 24 px, insulators 60 px: every text one 11 px line.
//   shield step  3m + 11 + 12 (3m for the earth mark)      = 35
//   middle       4m + 11 + 11                              = 38
//   circuits     (3m + 11 + 11) * 2                        = 68
model::struct_varLC BaseObject(int row) {
    return OverheadRow(row, {Circuit("ПС А", "ПС Б"), Circuit("ПС А", "ПС В")}, {Shield(1)});
}

TEST(ObjectDetails, OneObjectGivesTheHandWorkedLayout) {
    const DetailMetrics dm = DetailMetricsFor(100, 96, kMetrics);
    TOverheadRowLayout L;
    MeasureDetailCell(BaseObject(2), 300, dm, DetailTexts{}, kMetrics, L);
    EXPECT_EQ(L.HeaderHeight, 11);
    EXPECT_EQ(L.GroundHeight, 11);
    EXPECT_EQ(L.ShieldCount, 1);
    EXPECT_EQ(L.CircuitCount, 2);
    EXPECT_EQ(L.ShieldLineHeight, 11);
    EXPECT_EQ(L.ShieldNoteHeight, 12);
    EXPECT_EQ(L.CircuitLineHeight, 11);
    EXPECT_EQ(L.CircuitNoteHeight, 11);
    EXPECT_EQ(FinishRowLayout(L, 150, dm), 141);
    EXPECT_EQ(L.TotalHeight, 35 + 38 + 68);
    EXPECT_EQ(L.CableLineOffset, 0);

    // In a 140 px column (inner 132, side 26, middle 72: 12 characters) the
    // bundle text "АС 240/32 · 2×400" breaks after "·", and the node name
    // "ПС Северная" in 26 px (4 characters) puts "Северная" on a line of its
    // own: two lines each.
    model::struct_varLC narrow = OverheadRow(2, {Circuit("ПС Северная", "Б")});
    narrow.Line.Circuits[0].Nbaundle = 2;
    narrow.Line.Circuits[0].Lbaundle = 400;
    TOverheadRowLayout N;
    MeasureDetailCell(narrow, 140, dm, DetailTexts{}, kMetrics, N);
    EXPECT_EQ(N.CircuitLineHeight, 22);
    EXPECT_EQ(N.ShieldCount, 0);
    EXPECT_EQ(N.ShieldLineHeight, 0);
}

TEST(ObjectDetails, ShieldsByModeAndTheShieldUsedAsAPhase) {
    const DetailMetrics dm = DetailMetricsFor(100, 96, kMetrics);
    // Mode 4 is not drawn; mode 0 needs no note; mode 3 gets the note
    // "Shield wire 2 used as a phase" in 132 px (22 characters): "Shield
    // wire 2 used as" (21) and "a phase", two lines.
    model::struct_varLC row = OverheadRow(2, {}, {Shield(0), Shield(3, "A", "B"), Shield(4)});
    TOverheadRowLayout L;
    MeasureDetailCell(row, 140, dm, DetailTexts{}, kMetrics, L);
    EXPECT_EQ(L.ShieldCount, 2);
    EXPECT_EQ(L.ShieldNoteHeight, 22);
    // "ГТК20-0/50-11,0" (90 px) in the middle width 72 of a shield used as a
    // phase: one word, its own line.
    EXPECT_EQ(L.ShieldLineHeight, 11);

    EXPECT_EQ(EarthMarksOfShield(0), (ShieldEarthMarks{false, false}));
    EXPECT_EQ(EarthMarksOfShield(1), (ShieldEarthMarks{true, false}));
    EXPECT_EQ(EarthMarksOfShield(2), (ShieldEarthMarks{true, true}));
    EXPECT_EQ(EarthMarksOfShield(3), (ShieldEarthMarks{false, false}));
}

TEST(ObjectDetails, RowsWithCablesMakeRoomForTheCableLine) {
    const DetailMetrics dm = DetailMetricsFor(100, 96, kMetrics);  // m 4, h 11
    struct Case {
        const char* name;
        model::struct_varLC object;
        int min_height, offset, shift, total;
    } cases[] = {
        // u = 3m + 11 + 11 + 35 = 69, above 3m + 3h = 45: no shift;
        // total max(max(33 + 69 + 44, 140), 141) = 146.
        {"object with a shield", BaseObject(2), 140, 69, 0, 146},
        // u = 12 + 11 + 11 = 34: shift 11, offset 45; total
        // max(max(33 + 45 + 44, 150), 72 + 11) = 150.
        {"one circuit, no shield", OverheadRow(2, {Circuit("A", "B")}), 150, 45, 11, 150},
        {"the same with a low minimum", OverheadRow(2, {Circuit("A", "B")}), 90, 45, 11, 122},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TOverheadRowLayout L;
        L.HasCable = true;
        MeasureDetailCell(c.object, 300, dm, DetailTexts{}, kMetrics, L);
        EXPECT_EQ(FinishRowLayout(L, c.min_height, dm), c.total);
        EXPECT_EQ(L.CableLineOffset, c.offset);
        EXPECT_EQ(L.CableShift, c.shift);
    }
}

TEST(ObjectDetails, UpdateObjectDetailsSetsTheHeightsOfRowsWithObjects) {
    model::struct_varLC long_circuit = OverheadRow(2, {Circuit("ПС Северная", "Б")});
    long_circuit.Line.Circuits[0].Nbaundle = 2;
    long_circuit.Line.Circuits[0].Lbaundle = 400;
    model::struct_Task task = LineTask(
        model::kTabOverhead,
        LineSheet({Segment(2, {BaseObject(2), OverheadRow(40, {})}),
                   Segment(3, {long_circuit, OverheadRow(4, {})}),
                   Segment(20, {BaseObject(2)})}));
    std::vector<int> widths{42, 64, 300, 140, 300, 300};
    std::vector<int> heights{22, 44, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150};
    const ObjectDetailsLayout out =
        UpdateObjectDetails(task, widths, heights, 150, 100, 96, DetailTexts{}, kMetrics);
    ASSERT_EQ(out.DetailRowLayouts.size(), heights.size());
    EXPECT_EQ(out.DetailColumnWidths, widths);
    EXPECT_EQ(out.DetailFontHeight, 11);
    EXPECT_EQ(out.DetailMargin, 4);
    // Row 2: the maxima of both columns; the circuit line of column 3 is
    // 22 high: 35 + (16 + 11 + 11) + (12 + 22 + 11) * 2 = 163.
    EXPECT_EQ(heights[2], 163);
    EXPECT_EQ(heights[3], 150) << "no object";
    // Row 4: a tower without circuits or shields: 4m + 11 + 11 = 38, below
    // the sheet's height, which the measured layout replaces.
    EXPECT_EQ(heights[4], 38);
    EXPECT_TRUE(out.DetailRowLayouts[4].Used);
    EXPECT_FALSE(out.DetailRowLayouts[3].Used);
    // Column 20 and row 40 lie outside the grid's data range.
    EXPECT_EQ(out.DetailRowLayouts[2].CircuitCount, 2);

    std::vector<int> untouched = heights;
    model::struct_Task cable = LineTask(model::kTabCable, LineSheet({Segment(2, {CableRow(2, "A", "B")}, 1)}));
    const ObjectDetailsLayout none = UpdateObjectDetails(cable, widths, untouched, 150, 100, 96, {}, kMetrics);
    EXPECT_EQ(untouched, heights);
    EXPECT_EQ(none.DetailRowLayouts[2], TOverheadRowLayout{}) << "no stale layout for a cable sheet";
    task.General.fCalc = true;
    UpdateObjectDetails(task, widths, untouched, 150, 100, 96, {}, kMetrics);
    EXPECT_EQ(untouched, heights);
}

TEST(ObjectDetails, MixedSheetRowsWithCablesGetTheCableOffset) {
    model::struct_Task task = LineTask(
        model::kTabOverheadCable,
        LineSheet({Segment(2, {BaseObject(2)}), Segment(3, {CableRow(2, "ПС Б", "ПС Г"), CableRow(3, "X", "Y")}, 1)}));
    std::vector<int> widths{42, 64, 300, 300};
    std::vector<int> heights(6, 150);
    // Row 2 as in RowsWithCablesMakeRoomForTheCableLine: offset 69, height
    // 146 over the minimum 140.
    const ObjectDetailsLayout out = UpdateObjectDetails(task, widths, heights, 140, 100, 96, {}, kMetrics);
    EXPECT_TRUE(out.DetailRowLayouts[2].HasCable);
    EXPECT_EQ(out.DetailRowLayouts[2].CableLineOffset, 69);
    EXPECT_EQ(heights[2], 146);
    // A row with only cables keeps the sheet's height.
    EXPECT_TRUE(out.DetailRowLayouts[3].HasCable);
    EXPECT_FALSE(out.DetailRowLayouts[3].Used);
    EXPECT_EQ(heights[3], 150);
}

TEST(ObjectDetails, CircuitsRunOnWhereNamedNodesMeet) {
    // Column 2: circuits A-B and C-D; column 3: B-E, a circuit not drawn,
    // D-F; column 4: a cable E-G; column 5: circuits without names.
    model::struct_varLC mid = OverheadRow(2, {Circuit("B", "E"), Circuit("X", "Y", false), Circuit("D", "F")},
                                          {Shield(0, "S2", "")});
    const model::struct_sheetLC sheet = LineSheet({
        Segment(2, {OverheadRow(2, {Circuit("A", "B"), Circuit("C", "D")}, {Shield(3, "S1", "S2")})}),
        Segment(3, {mid}),
        Segment(4, {CableRow(2, " E ", "G")}, 1),
        Segment(5, {OverheadRow(2, {Circuit("", "")})}),
        Segment(6, {OverheadRow(2, {Circuit("", "")})}),
    });
    const VisibleColumns all{2, 6};
    struct Case {
        const char* name;
        int col, k;
        DetailItemKind kind;
        VisibleColumns visible;
        LineContinuation expected;
    } cases[] = {
        {"first segment: nothing on its left", 2, 0, DetailItemKind::Circuit, all, {false, true}},
        {"B-E between A-B and the cable E-G", 3, 0, DetailItemKind::Circuit, all, {true, true}},
        {"second drawn circuit D-F: a cable answers only for the first", 3, 1, DetailItemKind::Circuit, all,
         {true, false}},
        {"neighbours scrolled out of view", 3, 0, DetailItemKind::Circuit, {3, 3}, {false, false}},
        {"the cable continues the overhead circuit", 4, 0, DetailItemKind::Circuit, all, {true, false}},
        {"unnamed nodes never join", 5, 0, DetailItemKind::Circuit, all, {false, false}},
        {"shield used as a phase S1-S2 meets the next shield", 2, 0, DetailItemKind::Shield, all, {false, true}},
        {"a cable has no shield items", 4, 1, DetailItemKind::Circuit, all, {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DetailLineContinuation(sheet, c.col, 2, c.kind, c.k, c.visible), c.expected);
    }
    const auto cable = DetailItemNodes(sheet, 4, 2, DetailItemKind::Circuit, 0);
    ASSERT_TRUE(cable);
    EXPECT_EQ(cable->start, "E") << "names are trimmed";
    EXPECT_FALSE(DetailItemNodes(sheet, 4, 2, DetailItemKind::Shield, 0));
    EXPECT_FALSE(DetailItemNodes(sheet, 7, 2, DetailItemKind::Circuit, 0));
}

}  // namespace
}  // namespace korv::mainwindow
