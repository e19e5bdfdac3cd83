// The segment and row store: blank records, ordering, renumbering, derived
// marks of line segments, the earth-return normalisation, and a randomised
// sequence of edits checked against a plain map model.

#include "model/sheet_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>

#include "settings/settings.h"
#include "support/test_settings.h"

namespace korv::model {
namespace {

// The tag goes into Line.General.Tower, the field TagOf also reads for line rows. Row stays at its
// default, because the store call supplies the number: Tagged("x") stored at column 4, row 3 comes
// back with Row 3.
struct_varLC Tagged(const std::string& tag) {
    struct_varLC r;
    r.Line.General.Tower = tag;
    return r;
}

std::vector<std::int32_t> Cols(const struct_sheetLC& sheet) {
    std::vector<std::int32_t> cols;
    for (const auto& s : sheet.Segments) cols.push_back(s.General.Col);
    return cols;
}

std::vector<std::int32_t> RowsOf(const struct_varSegment_LC& seg) {
    std::vector<std::int32_t> rows;
    for (const auto& r : seg.Lines) rows.push_back(r.Row);
    return rows;
}

// Rows are appended in the order given, without sorting or renumbering, so callers list them
// ascending. Tests that pass the result to StoreLineSegment give column 0 here, since the column
// argument of that call replaces it.
struct_varSegment_LC SegmentWithRows(std::int32_t col, std::vector<std::int32_t> rows) {
    struct_varSegment_LC seg;
    seg.General.Col = col;
    for (auto r : rows) {
        struct_varLC row;
        row.Row = r;
        seg.Lines.push_back(row);
    }
    return seg;
}

TEST(SheetStore, BlankRecords) {
    struct_sheetLC sheet;
    StoreSheetRow(sheet, 2, 2, Tagged("a"));

    // A failed lookup hands back a blank carrying the key that was asked for, so Col looks valid;
    // idCurrent -1 is what tells a miss from a hit.
    const auto seg = FindLineSegment(sheet, 7);
    EXPECT_EQ(seg.idCurrent, -1);
    EXPECT_EQ(seg.General.Col, 7);
    EXPECT_TRUE(seg.Lines.empty());
    // A lookup by position has no column to echo. The sheet holds one segment, so position 5
    // misses and Col is -1 as well.
    EXPECT_EQ(FindSegmentById(sheet, 5).General.Col, -1);
    EXPECT_EQ(FindSegmentById(sheet, 5).idCurrent, -1);

    const auto row = FindLineRow(sheet.Segments[0], 9);
    EXPECT_EQ(row.idCurrent, -1);
    EXPECT_EQ(row.Row, 9);
    EXPECT_EQ(row.General.Rg, 115.0);
    EXPECT_EQ(row.General.Dg, 1000.0);
    EXPECT_EQ(row.Cable.General.T, 90.0);
    // Resetting the five fields a blank row fills in and then comparing the whole record catches a
    // sixth field that gets a non-default value, which separate field checks would let through.
    struct_varLC expected_rest = row;
    expected_rest.General.Rg = 0;
    expected_rest.General.Dg = 0;
    expected_rest.Cable.General.T = 0;
    expected_rest.idCurrent = 0;
    expected_rest.Row = 0;
    EXPECT_EQ(expected_rest, struct_varLC{});

    // The sheet-level lookup gives those fields 0.
    const auto sheet_row = FindSheetRow(sheet, 2, 9);
    EXPECT_EQ(sheet_row.idCurrent, -1);
    EXPECT_EQ(sheet_row.Row, 9);
    EXPECT_EQ(sheet_row.General.Rg, 0);
    EXPECT_EQ(sheet_row.Cable.General.T, 0);
    // Here the column itself is absent, so the miss happens at the segment instead of the row; the
    // caller sees the same idCurrent -1.
    EXPECT_EQ(FindSheetRow(sheet, 3, 2).idCurrent, -1);
    EXPECT_EQ(FindRowById(sheet.Segments[0], 4).Row, -1);

    struct_varSegment_TAT tat;
    const auto tat_row = FindTATRow(tat, 3);
    EXPECT_EQ(tat_row.idCurrent, -1);
    EXPECT_EQ(tat_row.Row, 3);
}

TEST(SheetStore, StoreSegmentLineSortsTransformerAppends) {
    struct_sheetLC line;
    // The order of the calls matters: 5 is stored before 3, so the ascending result and the
    // positions 0 and 1 can come only from sorting and renumbering inside the store.
    StoreLineSegment(line, 5, SegmentWithRows(0, {}));
    StoreLineSegment(line, 3, SegmentWithRows(0, {}));
    EXPECT_EQ(Cols(line), (std::vector<std::int32_t>{3, 5}));
    EXPECT_EQ(line.Segments[0].idCurrent, 0);
    EXPECT_EQ(line.Segments[1].idCurrent, 1);

    struct_sheetTATs tat;
    struct_varSegment_TAT a;
    // 7 and 9 match no position in the sheet. Finding them again after storing shows that
    // transformer segments keep the idCurrent they came with and stay in insertion order, 5 before
    // 2.
    a.idCurrent = 7;
    StoreTATSegment(tat, 5, a);
    a.idCurrent = 9;
    StoreTATSegment(tat, 2, a);
    ASSERT_EQ(tat.Segments.size(), 2u);
    EXPECT_EQ(tat.Segments[1].General.Col, 2);
    EXPECT_EQ(tat.Segments[1].idCurrent, 9);
    EXPECT_EQ(tat.Segments[0].idCurrent, 7);
    // Replacing keeps the place.
    a.General.name = "T1";
    StoreTATSegment(tat, 5, a);
    EXPECT_EQ(tat.Segments[0].General.name, "T1");
    // Sorting is a separate step for transformer sheets and also renumbers: column 5 moves from
    // position 0 to 1 and its idCurrent becomes 1.
    SortTATSegments(tat);
    EXPECT_EQ(tat.Segments[0].General.Col, 2);
    EXPECT_EQ(tat.Segments[1].idCurrent, 1);
}

TEST(SheetStore, ColumnAndRowEdits) {
    struct_sheetLC sheet;
    StoreLineSegment(sheet, 2, SegmentWithRows(0, {2, 3, 5}));
    StoreLineSegment(sheet, 4, SegmentWithRows(0, {3}));

    // Deleting an empty column still closes the gap.
    EXPECT_FALSE(DeleteSegment(sheet, 3));
    EXPECT_EQ(Cols(sheet), (std::vector<std::int32_t>{2, 3}));

    // The row goes from every segment of the sheet: {2, 3, 5} becomes {2, 4}, and the second
    // segment loses its single row but stays in the list.
    EXPECT_TRUE(DeleteRowNumber(sheet, 3));
    EXPECT_EQ(RowsOf(sheet.Segments[0]), (std::vector<std::int32_t>{2, 4}));
    EXPECT_TRUE(sheet.Segments[1].Lines.empty());
    EXPECT_EQ(sheet.Segments[0].Lines[1].idCurrent, 1);
    // No segment has a row 3 any more, so the result is false, but row 4 still moves up to 3.
    EXPECT_FALSE(DeleteRowNumber(sheet, 3));
    EXPECT_EQ(RowsOf(sheet.Segments[0]), (std::vector<std::int32_t>{2, 3}));

    // "After" moves the columns above the given one, so 2 stays and 3 becomes 4. "At" moves the
    // given column too, so {2, 4} becomes {3, 5}.
    InsertColumnAfter(sheet, 2);
    EXPECT_EQ(Cols(sheet), (std::vector<std::int32_t>{2, 4}));
    InsertColumnAt(sheet, 2);
    EXPECT_EQ(Cols(sheet), (std::vector<std::int32_t>{3, 5}));
    // Rows follow the same rule: inserting at 3 moves row 3 to 4, and inserting after 2 then moves
    // row 4 to 5 while row 2 stays.
    InsertRowAt(sheet, 3);
    EXPECT_EQ(RowsOf(sheet.Segments[0]), (std::vector<std::int32_t>{2, 4}));
    InsertRowAfter(sheet, 2);
    EXPECT_EQ(RowsOf(sheet.Segments[0]), (std::vector<std::int32_t>{2, 5}));
    ShiftRows(sheet, 2, 0);  // n <= 0: nothing
    // The second argument is the first column to move and the third the distance: 3 and 5 become 5
    // and 7.
    ShiftColumns(sheet, 3, 2);
    EXPECT_EQ(Cols(sheet), (std::vector<std::int32_t>{5, 7}));

    // This time the segment exists, so the result is true; column 7 closes up to 6 and its
    // idCurrent drops from 1 to 0.
    EXPECT_TRUE(DeleteSegment(sheet, 5));
    EXPECT_EQ(Cols(sheet), (std::vector<std::int32_t>{6}));
    EXPECT_EQ(sheet.Segments[0].idCurrent, 0);

    // DeleteRow works on one segment instead of a whole sheet, but closes the gap in the same way:
    // row 5 becomes 4.
    struct_varSegment_TAT seg;
    seg.Lines.resize(3);
    seg.Lines[0].Row = 2;
    seg.Lines[1].Row = 3;
    seg.Lines[2].Row = 5;
    EXPECT_TRUE(DeleteRow(seg, 3));
    EXPECT_EQ(seg.Lines[1].Row, 4);
    EXPECT_FALSE(DeleteRow(seg, 9));
}

TEST(SheetStore, CellsCountsAndCopies) {
    struct_sheetLC sheet;
    sheet.Mode = 3;
    StoreLineSegment(sheet, 2, SegmentWithRows(0, {2, 3, 4}));
    StoreLineSegment(sheet, 3, SegmentWithRows(0, {3}));
    StoreLineSegment(sheet, 6, SegmentWithRows(0, {3}));
    // The arguments are two columns, then two rows. Columns 2 to 3 and rows 3 to 4 cover rows 3
    // and 4 of column 2 and row 3 of column 3, which makes 3.
    EXPECT_EQ(CountCells(sheet, 3, 2, 4, 3), 3);  // ranges in either order
    // Unlike DeleteRowNumber, this leaves a gap: row 4 keeps its number and only its position
    // changes, from 2 to 1.
    EXPECT_EQ(DeleteCells(sheet, 2, 3, 3, 3), 2);
    ASSERT_EQ(sheet.Segments.size(), 3u);  // segments stay, even empty
    EXPECT_EQ(RowsOf(sheet.Segments[0]), (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(sheet.Segments[0].Lines[1].idCurrent, 1);
    EXPECT_TRUE(sheet.Segments[1].Lines.empty());

    EXPECT_EQ(GetMaxSegmentCol(sheet), 6);
    EXPECT_EQ(MaxSheetRow(sheet), 4);
    // The sheet counts are ten above the largest number in use: row 4 gives 14 and column 6 gives
    // 16. The segment version differs twice: it returns the plain maximum, 4, and stores five
    // more, 9, in General.RowCount.
    EXPECT_EQ(UpdateRowCount(sheet), 14);
    EXPECT_EQ(UpdateColCount(sheet), 16);
    EXPECT_EQ(UpdateSegmentRowCount(sheet.Segments[0]), 4);
    EXPECT_EQ(sheet.Segments[0].General.RowCount, 9);
    // The empty results differ between these functions: GetMaxRowNumber, LastSheetRow and
    // GetMaxSegmentCol give -1 but MaxSheetRow gives 0, so one cannot replace another without
    // checking its callers.
    EXPECT_EQ(GetMaxRowNumber(sheet.Segments[1]), -1);
    EXPECT_EQ(LastSheetRow(sheet), 4);
    EXPECT_EQ(LastSheetRow(struct_sheetLC{}), -1);
    EXPECT_EQ(MaxSheetRow(struct_sheetLC{}), 0);
    EXPECT_EQ(GetMaxSegmentCol(struct_sheetLC{}), -1);
    struct_sheetTATs tat;
    EXPECT_EQ(UpdateColCount(tat), 5);

    // The result is a position, not a column: column 3 sits at 1 and the new column 9 at 3. The
    // new segment's idCurrent is still 0, so it does not equal the position until the segments are
    // renumbered.
    EXPECT_EQ(EnsureSegment(sheet, 3), 1);
    EXPECT_EQ(EnsureSegment(sheet, 9), 3);
    EXPECT_EQ(sheet.Segments[3].General.name, "Segment");
    EXPECT_EQ(sheet.Segments[3].idCurrent, 0);

    // Circuits is a list nested inside the row, so changing it in the copy and reading the source
    // shows that the copy shares nothing at that depth.
    sheet.Segments[0].Lines[0].Line.Circuits.resize(2);
    struct_sheetLC copy = CopySheet(sheet);
    EXPECT_EQ(copy.Mode, 3);
    copy.Segments[0].Lines[0].Line.Circuits[0].Name = "changed";
    EXPECT_EQ(sheet.Segments[0].Lines[0].Line.Circuits[0].Name, "");
    ClearSheetRows(copy);
    EXPECT_TRUE(copy.Segments[0].Lines[0].Line.Circuits.empty());
    EXPECT_EQ(copy.Segments[0].Lines.size(), 2u);  // line sheets keep their rows
    EXPECT_EQ(sheet.Segments[0].Lines[0].Line.Circuits.size(), 2u);

    // The second argument is a column number; column 3 is found at position 1.
    SetSegmentType(sheet, 3, 1);
    EXPECT_EQ(sheet.Segments[1].General.TypeSegment, 1);

    struct_sheetTATs tat_sheet;
    StoreSheetRow(tat_sheet, 2, 2, struct_varTAT{});
    ClearSheetRows(tat_sheet);
    EXPECT_TRUE(tat_sheet.Segments[0].Lines.empty());
}

TEST(SheetStore, StoreSheetRowCreatesSegment) {
    struct_sheetLC sheet;
    StoreSheetRow(sheet, 4, 3, Tagged("x"));
    StoreSheetRow(sheet, 2, 5, Tagged("y"));
    ASSERT_EQ(Cols(sheet), (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(sheet.Segments[1].General.name, "Segment");
    EXPECT_EQ(sheet.Segments[1].General.t, 20);  // as a blank segment
    EXPECT_EQ(sheet.Segments[1].idCurrent, 1);
    EXPECT_EQ(sheet.Segments[1].Lines[0].Row, 3);
    EXPECT_EQ(sheet.Segments[1].Lines[0].Line.General.Tower, "x");
    // Records are values: a fetched copy does not reach the store.
    auto fetched = FindLineRow(sheet.Segments[1], 3);
    fetched.Line.General.Tower = "changed";
    EXPECT_EQ(sheet.Segments[1].Lines[0].Line.General.Tower, "x");
}

TEST(SheetStore, RefreshLineSegment) {
    app::struct_varConfig settings;
    settings.Step = 10;
// expected_step is the segment's Step after the refresh. A segment whose rows are all fixed gets 1
// even if it had 7; otherwise 0 and 1 count as unset and take the settings' 10, while 4 is kept.
struct Case {
        const char* name;
        std::int32_t segment_step;
        bool runs_along;
        std::int32_t expected_step;
    };
    const Case cases[] = {
        {"fixed rows", 7, false, 1},
        {"runs along, step 0 takes the settings", 0, true, 10},
        {"runs along, step 1 takes the settings", 1, true, 10},
        {"runs along, own step kept", 4, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        struct_varSegment_LC seg = SegmentWithRows(2, {2, 3});
        seg.General.Step = c.segment_step;
        // Row 0 runs along when its offsets differ, 5 to 6, and is fixed at 5 to 5. Row 1 is fixed
        // in each case, so its Step must stay 0 even when row 0 gives the segment a step.
        seg.Lines[0].General.PoTXbegin = 5;
        seg.Lines[0].General.PoTXend = c.runs_along ? 6 : 5;
        seg.Lines[1].General.PoTXbegin = 9;
        seg.Lines[1].General.PoTXend = 9;
        RefreshLineSegment(seg, settings);
        EXPECT_EQ(seg.General.Step, c.expected_step);
        EXPECT_EQ(seg.Lines[0].General.Step, c.runs_along ? c.expected_step : 0);
        EXPECT_EQ(seg.Lines[1].General.Step, 0);
    }
    // A NaN offset counts as running along.
    struct_varSegment_LC nan_seg = SegmentWithRows(2, {2});
    // NaN compares unequal to every value, so begin and end differ although the end was never set.
    nan_seg.Lines[0].General.PoTYbegin = std::numeric_limits<double>::quiet_NaN();
    RefreshLineSegment(nan_seg, settings);
    EXPECT_EQ(nan_seg.General.Step, 10);

    // flag only from rows of the segment's own type; coincidence marks.
    struct_varSegment_LC seg = SegmentWithRows(2, {2, 3});
    // The flag is on a row of type 1 in a segment of type 0, so it must not count. Setting the
    // type back to 0 brings in the flag and also makes the two rows, whose offsets are equal, a
    // coinciding pair.
    seg.Lines[1].Line.General.flag = true;
    seg.Lines[1].typeLC = 1;
    EXPECT_FALSE(RefreshLineSegment(seg, settings));
    EXPECT_FALSE(seg.General.flagPoT);  // the only pair mixes types
    seg.Lines[1].typeLC = 0;
    EXPECT_TRUE(RefreshLineSegment(seg, settings));
    EXPECT_TRUE(seg.General.flag);
    EXPECT_TRUE(seg.General.flagPoT);
    EXPECT_TRUE(seg.Lines[0].General.flagPOT);

    // Storing a line row refreshes the segment with the program's settings.
    test::ScopedConfig keep;
    // StoreLCRow takes no settings argument, so the step has to be in the shared configuration
    // before the row is stored.
    app::Config().Step = 10;
    struct_varSegment_LC stored = SegmentWithRows(2, {});
    struct_varLC row;
    row.General.PoTXend = 1;
    StoreLCRow(stored, 2, row);
    EXPECT_EQ(stored.General.Step, 10);
    EXPECT_EQ(stored.Lines[0].General.Step, 10);
}

TEST(SheetStore, NormalizeEarthReturn) {
const double nan = std::numeric_limits<double>::quiet_NaN();
    // Reference values: tests/model/ref/earth_return.py
    struct Case { double dg, rg, expected_rg, expected_dg; };
    // A usable Dg wins and Rg is recomputed from it, so 7 becomes 115.35. With Dg 0 or NaN, Dg is
    // derived from Rg, which first falls back to 115 if it is zero, negative or NaN. At this
    // frequency Dg is about 93.109 times the square root of Rg: 100 gives 931.09.
    const Case cases[] = {
        {0, 115, 115, 998.483242},
        {0, 100, 100, 931.090424},
        {0, 0.5, 0.5, 65.838035},  // a real resistivity below 1 is kept
        {0, 0, 115, 998.483242},
        {0, -3, 115, 998.483242},
        {0, nan, 115, 998.483242},
        {1000, 7, 115.349649684, 1000},
        {nan, 100, 100, 931.090424},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Dg " << c.dg << " Rg " << c.rg);
        struct_varLC row;
        row.General.Dg = c.dg;
        row.General.Rg = c.rg;
        NormalizeEarthReturn(row, test::kAt50Hz);
        EXPECT_NEAR(row.General.Rg, c.expected_rg, 1e-8);
        EXPECT_NEAR(row.General.Dg, c.expected_dg, 1e-6);
    }
}

// A randomised sequence of edits, mirrored in a map of column -> row
// number -> tag whose rules are written out here; run on each instance.
std::string& TagOf(struct_varLC& r) { return r.Line.General.Tower; }
std::string& TagOf(struct_varTAT& r) { return r.Name; }
std::string& TagOf(struct_varReac& r) { return r.Name; }
// The const overloads are needed because the check at the end of each step reads the sheet through
// const references.
const std::string& TagOf(const struct_varLC& r) { return r.Line.General.Tower; }
const std::string& TagOf(const struct_varTAT& r) { return r.Name; }
const std::string& TagOf(const struct_varReac& r) { return r.Name; }

// The fixture is empty; it exists so that the typed suite can run the same body once for each
// sheet type, passed in as TypeParam.
template <class Sheet>
class RandomEdits : public testing::Test {};
using SheetTypes = testing::Types<struct_sheetLC, struct_sheetTATs, struct_sheetREACs>;
TYPED_TEST_SUITE(RandomEdits, SheetTypes);

TYPED_TEST(RandomEdits, KeepInvariants) {
    using Sheet = TypeParam;
    using Row = typename StoreFor<Sheet>::Row;
    // The fixed seed makes a failing step number repeatable with the same standard library.
    // Adding, removing or reordering a pick call changes every edit after it.
    std::mt19937 rng(20261231);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    using Model = std::map<std::int32_t, std::map<std::int32_t, std::string>>;
    Model model;
    Sheet sheet;
    for (int step = 0; step < 2000; ++step) {
        // Half of the draws store a row and the other five operations get one value each, so the
        // sheet keeps being refilled while rows and columns are deleted.
        const int op = pick(0, 9);
        if (op <= 4) {
            const int col = pick(2, 9), row = pick(2, 12);
            // The step number is unique, so a row that ends up under the wrong number is noticed
            // by its content even when the numbers themselves look right.
            const std::string tag = std::to_string(step);
            Row r{};
            TagOf(r) = tag;
            StoreSheetRow(sheet, col, row, r);
            // Indexing creates an absent column and overwrites an existing row, just as
            // StoreSheetRow creates the segment or replaces the row.
            model[col][row] = tag;
        } else if (op == 5) {
            const int row = pick(2, 12);
            DeleteRowNumber(sheet, row);
            // Map keys cannot be changed in place, so each column is rebuilt. Deleting row 3 turns
            // {2, 3, 5} into {2, 4}, and a column without row 3 still closes up.
            for (auto& [col, rows] : model) {
                std::map<std::int32_t, std::string> next;
                for (auto& [r, tag] : rows)
                    if (r < row) next[r] = tag;
                    else if (r > row) next[r - 1] = tag;
                rows = next;
            }
        } else if (op == 6) {
            const int col = pick(2, 9);
            DeleteSegment(sheet, col);
            // Deleting a column that is not there shifts the later ones too: columns {2, 4}
            // without 3 become {2, 3}.
            Model next;
            for (auto& [c, rows] : model)
                if (c < col) next[c] = rows;
                else if (c > col) next[c - 1] = rows;
            model = next;
        } else if (op == 7) {
            const int col = pick(2, 9);
            InsertColumnAt(sheet, col);
            Model next;
            for (auto& [c, rows] : model) next[c >= col ? c + 1 : c] = rows;
            model = next;
        } else if (op == 8) {
            // The corners are drawn in either order, and the model sorts them with min and max, so
            // DeleteCells has to accept reversed ranges.
            const int c1 = pick(2, 9), c2 = pick(2, 9), r1 = pick(2, 12), r2 = pick(2, 12);
            const int removed = DeleteCells(sheet, c1, c2, r1, r2);
            int expected = 0;
            for (auto& [c, rows] : model) {
                if (c < std::min(c1, c2) || c > std::max(c1, c2)) continue;
                for (auto it = rows.begin(); it != rows.end();)
                    if (it->first >= std::min(r1, r2) && it->first <= std::max(r1, r2)) {
                        // erase returns the next element; advancing the erased iterator instead
                        // would be undefined behaviour.
                        it = rows.erase(it);
                        ++expected;
                    } else {
                        ++it;
                    }
            }
            ASSERT_EQ(removed, expected);
        } else {
            const int row = pick(2, 12);
            InsertRowAt(sheet, row);
            for (auto& [col, rows] : model) {
                std::map<std::int32_t, std::string> next;
                for (auto& [r, tag] : rows) next[r >= row ? r + 1 : r] = tag;
                rows = next;
            }
        }

        // Invariants: sorted, idCurrent = position, content equals the model
        // (segments may stay empty, the model keeps them as empty maps).
        ASSERT_EQ(sheet.Segments.size(), model.size()) << "step " << step;
        // The map iterates in ascending key order, so matching it position by position checks the
        // sorting as well as the content. The size assertions come first because a fatal failure
        // ends the test before an index can run past the list.
        std::size_t k = 0;
        for (const auto& [col, rows] : model) {
            const auto& seg = sheet.Segments[k];
            ASSERT_EQ(seg.General.Col, col) << "step " << step;
            ASSERT_EQ(seg.idCurrent, static_cast<int>(k));
            ASSERT_EQ(seg.Lines.size(), rows.size()) << "step " << step << " col " << col;
            std::size_t p = 0;
            for (const auto& [r, tag] : rows) {
                ASSERT_EQ(seg.Lines[p].Row, r) << "step " << step;
                ASSERT_EQ(seg.Lines[p].idCurrent, static_cast<int>(p)) << "step " << step;
                ASSERT_EQ(TagOf(seg.Lines[p]), tag);
                ++p;
            }
            ++k;
        }
    }
}

}  // namespace
}  // namespace korv::model
