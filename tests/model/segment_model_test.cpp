// Cable phase layouts and coincident rows; positions worked out by hand.

#include "model/segment_model.h"

#include <gtest/gtest.h>

namespace korv::model {
namespace {

// Fills the position fields and the row type; the cable data keeps its defaults, so tests that
// depend on a diameter set it afterwards.
struct_varLC Row(double x_begin, double x_end, double y_begin, double y_end, std::int32_t type = 0) {
    struct_varLC r;
    r.typeLC = type;
    r.General.PoTXbegin = x_begin;
    r.General.PoTXend = x_end;
    r.General.PoTYbegin = y_begin;
    r.General.PoTYend = y_end;
    return r;
}

TEST(MarkCoincidentRows, PairsOfTheSegmentType) {
    struct Case {
        const char* name;
        std::int32_t type;
        std::vector<struct_varLC> rows;
        std::vector<bool> marks;
        bool segment_mark;
    };
    // Coordinates that differ by 5e-10 still coincide, but a single one that is 2e-9 away
    // separates the pair. With segment type 2 even identical rows of that type stay unmarked.
    const Case cases[] = {
        {"within 1e-9", 0, {Row(1, 2, 3, 4), Row(1 + 5e-10, 2, 3, 4 - 5e-10), Row(7, 7, 7, 7)},
         {true, true, false}, true},
        {"one offset apart", 0, {Row(1, 2, 3, 4), Row(1, 2, 3, 4 + 2e-9)}, {false, false}, false},
        {"other typeLC not compared", 0, {Row(1, 2, 3, 4), Row(1, 2, 3, 4, 1)}, {false, false}, false},
        {"cable segment", 1, {Row(0, 0, 0, 0, 1), Row(0, 0, 0, 0, 0), Row(0, 0, 0, 0, 1)},
         {true, false, true}, true},
        {"unknown segment type", 2, {Row(0, 0, 0, 0, 2), Row(0, 0, 0, 0, 2)}, {false, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        struct_varSegment_LC seg;
        seg.General.TypeSegment = c.type;
        // Starts from the opposite of the expected mark, so the call has to write it both when it
        // finds a pair and when it finds none.
        seg.General.flagPoT = !c.segment_mark;
        seg.Lines = c.rows;
        for (auto& r : seg.Lines) r.General.flagPOT = true;  // stale marks are cleared
        MarkCoincidentRows(seg, 1e-9);
        for (std::size_t k = 0; k < c.marks.size(); ++k) EXPECT_EQ(seg.Lines[k].General.flagPOT, c.marks[k]) << k;
        EXPECT_EQ(seg.General.flagPoT, c.segment_mark);
    }
}

TEST(CableLayout, SideBySideAndGrouped) {
    struct_varSegment_LC seg;
    // Stored against the order of PoTXbegin, so a layout that followed the row index instead of
    // the position would give other numbers.
    seg.Lines = {Row(300, 0, 0, 0, 1), Row(0, 0, 0, 0, 1)};
    seg.Lines[0].Cable.Cable.Cable_Full_Diametr = 5;   // width 10
    seg.Lines[1].Cable.Cable.Cable_Full_Diametr = 10;  // width 20
    EXPECT_EQ(CableLayoutWidth(seg.Lines[0]), 10);
    // Without a diameter the width is 1, not 0.
    struct_varLC bare;
    EXPECT_EQ(CableLayoutWidth(bare), 1);

    LayPhasesSideBySide(seg, 5);
    EXPECT_EQ(seg.Lines[1].Cable.General.Bx, 25);  // w + gap
    EXPECT_EQ(seg.Lines[1].Cable.General.Cx, 50);  // 2 gap + 2 w
    // A negative gap counts as 0, so the phases of the cable 20 wide stand at 20 and 40.
    LayPhasesSideBySide(seg, -3);
    EXPECT_EQ(seg.Lines[1].Cable.General.Bx, 20);
    EXPECT_EQ(seg.Lines[1].Cable.General.Cx, 40);

    // Order by PoTXbegin: row 1 (x 0, w 20), then row 0 (x 300, w 10).
    // spacing = max(300 / 3, 20 + 10) = 100. Phase A: row 1 at 0, row 0 at
    // 0 + (20 + 10) / 2 = 15, offset 15 - 300 = -285. B starts at 100, C at 200.
    ArrangePhasesGrouped(seg);
    // Named by place in the layout, not by index: a is the left cable, row 1, and b is row 0.
    const auto& a = seg.Lines[1].Cable.General;
    const auto& b = seg.Lines[0].Cable.General;
    EXPECT_EQ(a.Ax, 0);
    EXPECT_EQ(a.Bx, 100);
    EXPECT_EQ(a.Cx, 200);
    EXPECT_EQ(b.Ax, -285);
    // The phase step of 100 is added to the offset, not to an absolute position: -285 + 100 =
    // -185.
    EXPECT_EQ(b.Bx, -185);
    EXPECT_EQ(b.Cx, -85);
    EXPECT_EQ(b.Ay, 0);
}

TEST(CableLayout, ModelValues) {
    struct_varSegment_LC seg;
    seg.Lines = {Row(10, 0, 20, 0, 1)};
    // Rows count from 1 here. The value is an absolute position and is stored as an offset from
    // the row's begin point: 15 - 10 = 5 in Ax, and 26 - 20 = 6 in Cy for type 8.
    SetSegmentModelValue(seg, 3, 1, 15);
    SetSegmentModelValue(seg, 8, 1, 26);
    // Moves the begin point after Ax was stored; Ax stays 5, so the offset is not recomputed and
    // the phase moves along with the row.
    SetSegmentModelValue(seg, 1, 1, 11);
    SetSegmentModelValue(seg, 3, 2, 99);  // no second row: nothing
    SetSegmentModelValue(seg, 9, 1, 99);  // unknown type: nothing
    EXPECT_EQ(seg.Lines[0].Cable.General.Ax, 5);
    EXPECT_EQ(seg.Lines[0].Cable.General.Cy, 6);
    EXPECT_EQ(seg.Lines[0].General.PoTXbegin, 11);
}

}  // namespace
}  // namespace korv::model
