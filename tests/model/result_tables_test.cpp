// Result tables: ordering, numbering, the total segment and mutual lookups.
// Expected values follow from the table rules worked through in comments.

#include "model/result_tables.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korv::model {
namespace {

// Gives Calc_Row and Task_Row the same number, so a test can later see which of the two a call has
// renumbered. The strings are taken by value and moved in; fields not set here keep their
// defaults.
struct_CircuitResult Circuit(std::int32_t calc_row, std::string bus1 = "", std::string bus2 = "",
                             std::int32_t nel = 0) {
    struct_CircuitResult c;
    c.Calc_Row = calc_row;
    c.Task_Row = calc_row;
    c.Bus1 = std::move(bus1);
    c.Bus2 = std::move(bus2);
    c.Nel = nel;
    return c;
}

// Calc_Col and Task_Col start equal, and the name and mutuals stay empty. A test that needs to
// recognise a segment after renumbering has to set the name itself.
struct_SegmentResult Segment(std::int32_t calc_col, std::vector<struct_CircuitResult> circuits,
                             double len = 1) {
    struct_SegmentResult s;
    s.Calc_Col = calc_col;
    s.Task_Col = calc_col;
    s.len = len;
    s.circuits = std::move(circuits);
    return s;
}

// Returns the rows in stored order without sorting, so comparing with a list checks the order of
// the circuits as well as their numbers.
std::vector<std::int32_t> CalcRows(const struct_SegmentResult& s) {
    std::vector<std::int32_t> rows;
    for (const auto& c : s.circuits) rows.push_back(c.Calc_Row);
    return rows;
}

TEST(ResultTables, StoreSortsAndRenumbers) {
    struct_varSegmentResult r;
    for (int col : {3, 7, 5}) {
        auto s = Segment(col, {});
        // The name keeps the column the segment was given, because Calc_Col is overwritten by the
        // renumbering and cannot identify it afterwards.
        s.name = "S" + std::to_string(col);
        StoreSegmentResult(r, col, s);
    }
    // Stored 3, 7, 5: each store sorts and renumbers to position + 2, so
    // the third store (5) lands after 3 (now 2) and 7 (now 3).
    ASSERT_EQ(r.Results.size(), 3u);
    std::vector<std::string> names;
    for (const auto& s : r.Results) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"S3", "S7", "S5"}));

    // Sorting a set holding 3, 7, 5 at once gives 3, 5, 7 renumbered 2, 3, 4.
    struct_varSegmentResult direct;
    for (int col : {3, 7, 5}) {
        auto s = Segment(col, {});
        s.name = "S" + std::to_string(col);
        direct.Results.push_back(s);
    }
    SortSegmentResults(direct);
    // Positions count from 0 and columns from 2, so position k must carry idCurrent k and Calc_Col
    // k + 2.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(direct.Results[k].name, (std::vector<std::string>{"S3", "S5", "S7"})[k]);
        EXPECT_EQ(direct.Results[k].Calc_Col, static_cast<int>(k) + 2);
        EXPECT_EQ(direct.Results[k].idCurrent, static_cast<int>(k));
    }

    // Replacing keeps the copy's own fields.
    auto replacement = Segment(99, {Circuit(2)});
    // The key is matched against the current numbers 2, 3, 4 and not the original 3, 5, 7, so 3
    // hits S5. The sort then sees 2, 99, 4 and numbers the result 2, 3, 4 again.
    StoreSegmentResult(direct, 3, replacement);
    EXPECT_EQ(direct.Results.size(), 3u);
    // The slot of Calc_Col 3 (S5) now holds Calc_Col 99: it sorts last.
    EXPECT_EQ(direct.Results[1].name, "S7");
    EXPECT_EQ(direct.Results[2].circuits.size(), 1u);
    EXPECT_EQ(direct.Results[2].Calc_Col, 4);
}

TEST(ResultTables, BlankRecords) {
    struct_varSegmentResult r;
    r.Results.push_back(Segment(2, {Circuit(2)}));
    // A miss echoes the requested column in Calc_Col, so the record looks like a hit by its
    // number; idCurrent -1 is what tells them apart.
    const auto missing = FindSegmentResult(r, 9);
    EXPECT_EQ(missing.idCurrent, -1);
    EXPECT_EQ(missing.Calc_Col, 9);
    EXPECT_TRUE(missing.circuits.empty());
    EXPECT_TRUE(missing.mutuals.empty());
    // The lookup by task column echoes the number in Task_Col and leaves Calc_Col at 0.
    const auto by_task = FindSegmentResultByTaskCol(r, 8);
    EXPECT_EQ(by_task.idCurrent, -1);
    EXPECT_EQ(by_task.Task_Col, 8);
    EXPECT_EQ(by_task.Calc_Col, 0);
    // A missing circuit does not echo the row asked for: Calc_Row is 0, not 5.
    const auto c = FindCircuitResult(r.Results[0], 5);
    EXPECT_EQ(c.idCurrent, -1);
    EXPECT_EQ(c.Calc_Row, 0);
    EXPECT_EQ(IndexOfSegmentResult(r, 2), 0);
    EXPECT_EQ(IndexOfSegmentResult(r, 3), -1);
    // The three maxima do not agree on empty input: no segments gives column -1 but row 0, while a
    // segment without circuits gives row -1.
    EXPECT_EQ(GetMaxCalcCol(struct_varSegmentResult{}), -1);
    EXPECT_EQ(GetMaxCalcRow(struct_varSegmentResult{}), 0);
    EXPECT_EQ(GetSegmentMaxCalcRow(struct_SegmentResult{}), -1);
}

TEST(ResultTables, GetMutualLayouts) {
    struct_SegmentResult s = Segment(3, {Circuit(2), Circuit(3), Circuit(4)});
    // Each entry holds its own index in Z0.R, so a value read back names the slot it came from.
    // The keys i and j are left alone, so GetMutual can find the right entry here by position
    // only.
    auto numbered = [](std::size_t count) {
        TStruct_mutual t(count);
        for (std::size_t k = 0; k < count; ++k) t[k].Z0.R = static_cast<double>(k);
        return t;
    };
    // Packed, n = 3: (0,0)0 (0,1)1 (0,2)2 (1,1)3 (1,2)4 (2,2)5.
    s.mutuals = numbered(6);
    // The packed table stores the upper half once, so (2,0) and (0,2) both read slot 2.
    EXPECT_EQ(GetMutual(s, 2, 0).Z0.R, 2);
    EXPECT_EQ(GetMutual(s, 0, 2).Z0.R, 2);
    EXPECT_EQ(GetMutual(s, 1, 2).Z0.R, 4);
    EXPECT_EQ(GetMutual(s, 2, 2).Z0.R, 5);
    // Square: (2,0) is 2*3 + 0.
    s.mutuals = numbered(9);
    // The square table keeps both halves, so swapping the indices reads another slot: 6 for (2,0)
    // and 2 for (0,2).
    EXPECT_EQ(GetMutual(s, 2, 0).Z0.R, 6);
    EXPECT_EQ(GetMutual(s, 0, 2).Z0.R, 2);
    // Neither layout, or a pair outside the circuits: blank.
    s.mutuals = numbered(4);
    // Entry 0 has Z0.R = 0 and would equal a blank record; the bus name makes a wrongly returned
    // entry visible.
    s.mutuals[0].Bus1 = "X";
    EXPECT_EQ(GetMutual(s, 0, 0), struct_mutual{});
    s.mutuals = numbered(9);
    EXPECT_EQ(GetMutual(s, 3, 0), struct_mutual{});
    EXPECT_EQ(GetMutual(s, -1, 0), struct_mutual{});

    // Row 0 takes slots 0 to 2, so row 1 starts at 3 with (1,1) and (1,2) is 4.
    EXPECT_EQ(PackedMutualIndex(1, 2, 3), 4);
    EXPECT_TRUE(IsPackedMutualCount(6, 3));
    // Zero entries for zero circuits satisfy n(n + 1) / 2, yet must not count as a packed table.
    EXPECT_FALSE(IsPackedMutualCount(0, 0));
    EXPECT_TRUE(IsSquareMutualCount(1, 1));

    // IndexOfMutual goes by the stored keys, not by position, and accepts a pair in either order:
    // (1,2) finds the entry stored as (2,1). Two entries for three circuits fit neither layout,
    // which does not matter to it.
    s.mutuals = numbered(2);
    s.mutuals[0].i = 0;
    s.mutuals[0].j = 1;
    s.mutuals[1].i = 2;
    s.mutuals[1].j = 1;
    EXPECT_EQ(IndexOfMutual(s, 1, 0), 0);
    EXPECT_EQ(IndexOfMutual(s, 1, 2), 1);
    EXPECT_EQ(IndexOfMutual(s, 2, 2), -1);
}

TEST(ResultTables, CompactCalcRows) {
    struct Case { std::vector<std::int32_t> rows, expected; };
    const Case cases[] = {
        {{2, 3, 5}, {2, 3, 4}},
        {{2, 5}, {2, 4}},  // one gap closed per number: 3 is closed, 4 is used after it
        {{2, 3}, {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rows));
        struct_varSegmentResult r;
        // Both segments hold the same rows, so a number missing from one is missing from the
        // other, and the two must come out renumbered alike.
        for (int col : {2, 3}) {
            std::vector<struct_CircuitResult> circuits;
            for (auto row : c.rows) circuits.push_back(Circuit(row));
            r.Results.push_back(Segment(col, circuits));
        }
        CompactCalcRows(r);
        for (const auto& s : r.Results) EXPECT_EQ(CalcRows(s), c.expected);
    }
    struct_varSegmentResult empty;
    CompactCalcRows(empty);
    EXPECT_TRUE(empty.Results.empty());
}

TEST(ResultTables, NumberResultCircuits) {
    struct Case {
        const char* name;
        std::vector<struct_CircuitResult> circuits;
        std::vector<std::int32_t> nel;
    };
    // A positive Nel is kept and does not raise the next one: after 5 the third circuit gets 1,
    // not 6. Zero and negative values are assigned anew. A circuit lacking a bus gets 0 and does
    // not count as a neighbour: in "missing bus" the second circuit shares B with the first and
    // still gets 0.
    const Case cases[] = {
        {"three A-B", {Circuit(2, "A", "B"), Circuit(3, "A", "B"), Circuit(4, "A", "B")}, {0, 1, 2}},
        {"kept positive", {Circuit(2, "A", "B"), Circuit(3, "A", "B", 5), Circuit(4, "A", "B")},
         {0, 5, 1}},
        {"one bus suffices", {Circuit(2, "A", "B"), Circuit(3, "A", "C")}, {0, 1}},
        {"end bus shared", {Circuit(2, "A", "B"), Circuit(3, "C", "B")}, {0, 1}},
        {"no shared bus", {Circuit(2, "A", "B"), Circuit(3, "C", "D")}, {0, 0}},
        {"trimmed, case-sensitive", {Circuit(2, " A ", "B"), Circuit(3, "A", "x"), Circuit(4, "a", "y")},
         {0, 1, 0}},
        {"missing bus", {Circuit(2, "", "B"), Circuit(3, "A", "B"), Circuit(4, "A", " ")}, {0, 0, 0}},
        {"negative Nel", {Circuit(2, "A", "B", -4), Circuit(3, "A", "B", -1)}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Segment(3, c.circuits);
        NumberResultCircuits(s);
        std::vector<std::int32_t> nel;
        for (std::size_t k = 0; k < s.circuits.size(); ++k) {
            nel.push_back(s.circuits[k].Nel);
            EXPECT_EQ(s.circuits[k].idCurrent, static_cast<int>(k));
        }
        EXPECT_EQ(nel, c.nel);
    }
}

TEST(ResultTables, BuildAllResultTable) {
    struct_varSegmentResult r;
    // Row 3 occurs in both segments and rows 2 and 4 in one each, so the total needs the union 2,
    // 3, 4 and the length 10 + 5.
    r.Results.push_back(Segment(2, {Circuit(2, "P", "Q"), Circuit(3, "A", "M")}, 10));
    r.Results.push_back(Segment(3, {Circuit(3, "M", "B"), Circuit(4, "", "Z")}, 5));
    BuildAllResultTable(r);
    ASSERT_EQ(r.Results.size(), 3u);
    const auto& all = r.Results[0];
    EXPECT_EQ(all.name, "ALL");
    EXPECT_EQ(all.Calc_Col, 2);
    EXPECT_EQ(all.Task_Col, 2);
    EXPECT_EQ(all.len, 15);
    // The total takes column 2 at the front, which moves the segments from 2 and 3 to 3 and 4.
    EXPECT_EQ(r.Results[1].Calc_Col, 3);
    EXPECT_EQ(r.Results[2].Calc_Col, 4);
    ASSERT_EQ(CalcRows(all), (std::vector<std::int32_t>{2, 3, 4}));
    // Circuit 3 runs A -> M -> B: start bus from the first, end bus from the last.
    EXPECT_EQ(all.circuits[1].Bus1, "A");
    EXPECT_EQ(all.circuits[1].Bus2, "B");
    EXPECT_EQ(all.circuits[1].idCurrent, 1);
    EXPECT_EQ(all.circuits[1].Task_Row, 3);
    // Circuit 4 has a blank start bus in its one segment, and the total keeps it blank.
    EXPECT_EQ(all.circuits[2].Bus1, "");
    EXPECT_EQ(all.circuits[2].Bus2, "Z");
    ASSERT_EQ(all.mutuals.size(), 6u);  // packed, n = 3
    // With n = 3, slot 3 is the diagonal (1,1) and carries the buses of circuit 1; slot 4 is the
    // pair (1,2) and has no buses.
    EXPECT_EQ(all.mutuals[3].i, 1);
    EXPECT_EQ(all.mutuals[3].j, 1);
    EXPECT_EQ(all.mutuals[3].Bus1, "A");
    EXPECT_EQ(all.mutuals[4].i, 1);
    EXPECT_EQ(all.mutuals[4].j, 2);
    EXPECT_EQ(all.mutuals[4].Bus1, "");
    EXPECT_EQ(GetMutual(all, 2, 1).j, 2);

    // A single segment still gets the total.
    struct_varSegmentResult one;
    one.Results.push_back(Segment(2, {Circuit(2)}));
    BuildAllResultTable(one);
    SortSegmentResults(one);
    ASSERT_EQ(one.Results.size(), 2u);
    EXPECT_EQ(one.Results[0].name, "ALL");
    EXPECT_EQ(one.Results[0].Calc_Col, 2);
    EXPECT_EQ(one.Results[1].Calc_Col, 3);
    EXPECT_EQ(one.Results[1].idCurrent, 1);
}

TEST(ResultTables, CircuitsWithoutBusesAndLengths) {
    struct_varSegmentResult r;
    r.Results.push_back(Segment(2, {Circuit(2, "", "")}));  // the total: not examined
    r.Results.push_back(Segment(3, {Circuit(2, "A", "B")}, 4));
    r.Results.push_back(Segment(4, {Circuit(2, "B", "C"), Circuit(3, "B", "D")}, 6));
    EXPECT_FALSE(AnyCircuitWithoutBuses(r));
    // One blank bus is enough, even with the other one set, and a lone space counts as blank.
    r.Results[2].circuits[1].Bus1 = " ";
    EXPECT_TRUE(AnyCircuitWithoutBuses(r));
    // Row 2 is also in the total, whose length is 1; adding that too would give 11 instead of 4 +
    // 6.
    EXPECT_EQ(CircuitTotalLength(r, 2), 10);
    EXPECT_EQ(CircuitTotalLength(r, 3), 6);
    EXPECT_EQ(CircuitTotalLength(r, 4), 0);
    EXPECT_EQ(SegmentLengthOrOne(Segment(3, {}, 0)), 1);
    EXPECT_EQ(SegmentLengthOrOne(Segment(3, {}, 2.5)), 2.5);
}

TEST(ResultTables, BranchesKeysAndClearing) {
    struct_SegmentResult s;
    struct_Z z1;
    z1.R = 3;
    z1.X = 4;
    z1.K = 1.0;
    // Copied while K is still 1.0, so the second branch gets z1 with 0.95 and z0 with 1.0. Its Tip
    // of 3 therefore follows from K in z1.
    struct_Z z0 = z1;
    AppendBranchResult(s, "H", "L", z1, z0);
    z1.K = 0.95;
    AppendBranchResult(s, "L", "N", z1, z0);
    ASSERT_EQ(s.circuits.size(), 2u);
    EXPECT_EQ(s.circuits[0].Tip, 0);
    EXPECT_EQ(s.circuits[1].Tip, 3);
    EXPECT_EQ(s.circuits[1].idCurrent, 1);
    // The second branch has position 1, Task_Row 2 and Calc_Row 3, so the three numberings must
    // not be mixed.
    EXPECT_EQ(s.circuits[1].Calc_Row, 3);
    EXPECT_EQ(s.circuits[1].Task_Row, 2);
    EXPECT_EQ(s.circuits[0].Z.Z1.Z, 5);  // |3 + 4j|

    s.circuits[0].Par = 7;
    s.circuits[0].Tip = 2;
    // Four entries for two circuits make the square layout: slot 1 is (0,1) and slot 3 is (1,1).
    // The pair takes Par and Tip from circuit 0, while buses are written on the diagonal entries.
    s.mutuals.resize(4);
    FillMutualKeys(s);
    EXPECT_EQ(s.mutuals[1].i, 0);
    EXPECT_EQ(s.mutuals[1].j, 1);
    EXPECT_EQ(s.mutuals[1].Par, 7);
    EXPECT_EQ(s.mutuals[1].Tip, 2);
    EXPECT_EQ(s.mutuals[1].Bus1, "");
    EXPECT_EQ(s.mutuals[0].Bus1, "H");
    EXPECT_EQ(s.mutuals[3].Bus2, "N");

    struct_varSegmentResult r;
    r.Results.push_back(s);
    // The flag chooses the layout: packed gives 2 * 3 / 2 = 3 entries, square gives 2 * 2 = 4.
    ResetMutualTables(r, true);
    ASSERT_EQ(r.Results[0].mutuals.size(), 3u);
    EXPECT_EQ(r.Results[0].mutuals[2].i, 1);
    EXPECT_EQ(r.Results[0].mutuals[2].Z0.X, 2);
    ResetMutualTables(r, false);
    EXPECT_EQ(r.Results[0].mutuals.size(), 4u);

    // Data outside Results, so that the last comparison fails if ClearResults empties the segments
    // alone.
    r.Equivalent.Nodes.resize(2);
    r.Results[0].TATZero.ErrorText = "x";
    ClearSegmentResult(r.Results[0]);
    EXPECT_TRUE(r.Results[0].circuits.empty());
    EXPECT_EQ(r.Results[0].TATZero, TTATZeroNetworkResult{});
    ClearResults(r);
    EXPECT_EQ(r, struct_varSegmentResult{});
}

TEST(ResultTables, LinkCalcRowsByBuses) {
    struct_varSegmentResult r;
    r.Results.push_back(Segment(2, {Circuit(2, "A", "M", 1)}));
    // One circuit leaving M: bus equality decides.
    r.Results.push_back(Segment(3, {Circuit(7, "M", "B")}));
    LinkCalcRowsByBuses(r);
    // The Nel values differ, 1 arriving and 0 leaving, and the row is still taken over from 7 to
    // 2.
    EXPECT_EQ(r.Results[1].circuits[0].Calc_Row, 2);

    // Two circuits leaving M: the Nel must match as well.
    struct_varSegmentResult two;
    two.Results.push_back(Segment(2, {Circuit(2, "A", "M", 1)}));
    two.Results.push_back(Segment(3, {Circuit(7, "M", "B", 0), Circuit(8, "M", "C", 1)}));
    LinkCalcRowsByBuses(two);
    // Nel 0 does not match the arriving Nel 1, so this circuit keeps its own row 7.
    EXPECT_EQ(two.Results[1].circuits[0].Calc_Row, 7);
    EXPECT_EQ(two.Results[1].circuits[1].Calc_Row, 2);
}

}  // namespace
}  // namespace korv::model
