// The parameter tables of a line section, with English texts. The numbers
// are worked out by hand beside each case: |Z| = sqrt(R² + X²), φ =
// atan2(X, R) in degrees.

#include "export/section_parameter_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/languages.h"
#include "app/paths.h"
#include "export/report_fixtures.h"

using namespace korv;
using namespace korv::exportx;
using model::struct_CircuitResult;
using model::struct_SegmentResult;

namespace {

// Checks how one line section's results become the rows, headers and titles of its two parameter
// tables, together with the helpers for captions, decimals and the modulus with its angle. The
// fixture loads the English texts before each of its tests, because titles, headers and captions
// are compared word for word. Most section tests start from ThreeCircuits, call
// FillSectionParameterTables and read back Rows2, with one row per circuit, and Rows1, with one
// row per pair of circuits. The last two tests need no language, since they compare numbers alone.
class SectionTables : public ::testing::Test {
protected:
    void SetUp() override { app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini"); }
};

// Row 2 is the first circuit's row, so calc_row - 2 is its index from 0: row 4 gives index 2. The
// modulus is not set here, as the tables work it out from R and X.
struct_CircuitResult CircuitAt(int calc_row, const std::string& bus1, const std::string& bus2, double r1, double x1,
                               double b1) {
    struct_CircuitResult c = reportfix::ResultCircuit(calc_row - 2, calc_row, bus1, bus2);
    c.Z.Z1.R = r1;
    c.Z.Z1.X = x1;
    c.Z.Z1.B = b1;
    return c;
}

// Three circuits numbered 1, 2, 3 on a 2.5 km segment; the mutual table of
// the report fixtures: entry (i, j) has R = 1 + 10 i + j, X = 2 R, B = R / 2.
struct_SegmentResult ThreeCircuits() {
    struct_SegmentResult r;
    r.idCurrent = 1;
    // Column 3 is a segment; column 2 would be the whole-line total, whose lengths are summed from
    // the other results instead of taken from len.
    r.Calc_Col = 3;
    r.len = 2.5;
    r.circuits = {CircuitAt(2, "A", "B", 3, 4, 2.5), CircuitAt(3, "C", "D", 0, -5, 0),
                  CircuitAt(4, "E", "F", -1, 0, 1)};
    r.mutuals = reportfix::FullTable(3);
    return r;
}

// Copies the cells into a vector, so that a whole row can be compared with a braced list and a
// mismatch prints all of it.
std::vector<std::string> Cells(const TDiagramParameterRow& row) { return {row.Cells.begin(), row.Cells.end()}; }

TEST_F(SectionTables, ThreeCircuits) {
    TDiagramSection s;
    // No other results are passed: a segment's L comes from its own len, so 2.500 appears in each
    // row without them.
    FillSectionParameterTables(s, ThreeCircuits(), {});
    // Table 2 holds the positive sequence and table 1 the zero sequence, so Rows2 goes with
    // Header2 and Rows1 with Header1.
    EXPECT_EQ(s.Table2Title, "Positive Sequence");
    EXPECT_EQ(s.Table1Title, "Zero Sequence — Mutual parameters");
    // Three circuits give 3 · 4 / 2 = 6 pairs when each circuit is also paired with itself.
    EXPECT_EQ(s.Table1Subtitle, "Circuits: 3 · Pairs: 6 (including self parameters)");
    EXPECT_EQ(s.Table1Footnote,
              "Highlighted rows: self parameters. Empty first-column cells belong to the circuit above.\n"
              "B0/2: shunt susceptance at one end of the pi-equivalent circuit.\n"
              "L: circuit length for self parameters; shared section length for mutual parameters. Per-km values "
              "are undefined at L = 0.");
    // The second heading is empty but still present. Both tables thus share eight columns, and L
    // is cell 7 in either.
    EXPECT_EQ(std::vector<std::string>(s.Header2.begin(), s.Header2.end()),
              (std::vector<std::string>{"Circuits\nNodes", "", "R₁, Ω", "X₁, Ω", "|Z₁|, Ω", "φ₁, °",
                                        "B₁, μS", "L, km"}));
    EXPECT_EQ(std::vector<std::string>(s.Header1.begin(), s.Header1.end()),
              (std::vector<std::string>{"Main circuit\nNodes", "Associated circuit\nNodes", "R₀, Ω", "X₀, Ω",
                                        "|Z₀|, Ω", "φ, °", "B₀, μS", "L, km"}));
    // Positive sequence: 3 + j4 is 5 at 53.13° (atan(4 / 3) = 53.1301°);
    // 0 - j5 is 5 at -90°; -1 + j0 is 1 at 180°.
    ASSERT_EQ(s.Rows2.size(), 3u);
    EXPECT_EQ(Cells(s.Rows2[0]), (std::vector<std::string>{"Circuit 1\nA–B", "", "3.0000", "4.0000", "5.0000",
                                                           "53.13", "2.5000", "2.500"}));
    EXPECT_EQ(Cells(s.Rows2[1]), (std::vector<std::string>{"Circuit 2\nC–D", "", "0.0000", "-5.0000", "5.0000",
                                                           "-90.00", "0.0000", "2.500"}));
    EXPECT_EQ(Cells(s.Rows2[2]), (std::vector<std::string>{"Circuit 3\nE–F", "", "-1.0000", "0.0000", "1.0000",
                                                           "180.00", "1.0000", "2.500"}));
    for (const auto& row : s.Rows2) EXPECT_TRUE(row.Emphasis);
    // Values keeps the unrounded numbers behind the cells from R onwards: Values[k] belongs to
    // Cells[k + 2]. Values[3] is 53.1301..., while Cells[5] shows 53.13.
    const auto& v = s.Rows2[0].Values;
    EXPECT_EQ(v[0], 3);
    EXPECT_EQ(v[1], 4);
    EXPECT_EQ(v[2], 5);
    EXPECT_NEAR(v[3], 53.130102354, 1e-9);
    EXPECT_EQ(v[4], 2.5);
    EXPECT_EQ(v[5], 2.5);
    // Pairs (0,0), (0,1), (0,2), (1,1), (1,2), (2,2); rows 1, 4 and 6 are
    // the self pairs with a first caption. Pair (0, 1): R = 2, X = 4, |Z| =
    // sqrt(20) = 4.4721, φ = atan(2) = 63.43°, B = 1. Pair (1, 2): R = 13,
    // X = 26, |Z| = 29.0689.
    ASSERT_EQ(s.Rows1.size(), 6u);
    const bool emphasis[] = {true, false, false, true, false, true};
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(s.Rows1[k].Emphasis, emphasis[k]) << k;
        // The main circuit's caption stands only on its self row; the pair rows below leave the
        // cell empty, as the footnote explains.
        EXPECT_EQ(s.Rows1[k].Cells[0].empty(), !emphasis[k]) << k;
    }
    EXPECT_EQ(Cells(s.Rows1[0]), (std::vector<std::string>{"Circuit 1\nA–B", "Circuit 1\nA–B", "1.0000", "2.0000",
                                                           "2.2361", "63.43", "0.5000", "2.500"}));
    EXPECT_EQ(Cells(s.Rows1[1]), (std::vector<std::string>{"", "Circuit 2\nC–D", "2.0000", "4.0000", "4.4721",
                                                           "63.43", "1.0000", "2.500"}));
    // Index 4 is pair (1, 2). The angle is 63.43 in all the rows because X = 2 R throughout the
    // table.
    EXPECT_EQ(Cells(s.Rows1[4]), (std::vector<std::string>{"", "Circuit 3\nE–F", "13.0000", "26.0000", "29.0689",
                                                           "63.43", "6.5000", "2.500"}));
    EXPECT_EQ(s.Rows1[3].Cells[0], "Circuit 2\nC–D");
}

TEST_F(SectionTables, WholeLinePairLengthsAddTheSegmentsSharedByBothCircuits) {
    // Total with circuits of rows 2, 3, 4. Segment of 2.5 km: rows 2 and
    // 3; segment of 4 km: rows 2 and 4; a segment of 0 km and a blank one
    // (idCurrent -1) count for nothing. Row 2 runs 2.5 + 4 = 6.5 km; rows 3
    // and 4 never share a segment: 0.
    model::struct_varSegmentResult all;
    struct_SegmentResult total = ThreeCircuits();
    total.Calc_Col = 2;
    // A length that must not show up: if the total's own len were used, the L column would read
    // 99.000.
    total.len = 99;
    struct_SegmentResult s1;
    s1.Calc_Col = 3;
    s1.len = 2.5;
    s1.circuits = {CircuitAt(2, "A", "B", 0, 0, 0), CircuitAt(3, "C", "D", 0, 0, 0)};
    struct_SegmentResult s2 = s1;
    s2.Calc_Col = 4;
    s2.len = 4;
    // Row 4 stands at position 1 here but at position 2 in the total, so circuits have to be
    // matched by Calc_Row and not by position.
    s2.circuits = {CircuitAt(2, "A", "B", 0, 0, 0), CircuitAt(4, "E", "F", 0, 0, 0)};
    struct_SegmentResult zero = s1;
    zero.Calc_Col = 5;
    zero.len = 0;
    struct_SegmentResult blank = s1;
    blank.Calc_Col = 6;
    blank.idCurrent = -1;
    // If the blank segment counted, row 2 would come to 6.5 + 10 = 16.5 km.
    blank.len = 10;
    all.Results = {total, s1, s2, zero, blank};
    TDiagramSection s;
    FillSectionParameterTables(s, total, all);
    std::vector<std::string> self, pairs;
    for (const auto& row : s.Rows2) self.push_back(row.Cells[7]);
    for (const auto& row : s.Rows1) pairs.push_back(row.Cells[7]);
    EXPECT_EQ(self, (std::vector<std::string>{"6.500", "2.500", "4.000"}));
    // By calculation row the pairs are (2,2), (2,3), (2,4), (3,3), (3,4), (4,4). A self pair gets
    // the circuit's whole length, a mixed pair only the shared part.
    EXPECT_EQ(pairs, (std::vector<std::string>{"6.500", "2.500", "4.000", "2.500", "0.000", "4.000"}));
    // A segment of negative length counts as 0 for its own table.
    struct_SegmentResult negative = s1;
    negative.len = -3;
    TDiagramSection n;
    FillSectionParameterTables(n, negative, all);
    EXPECT_EQ(n.Rows2[0].Cells[7], "0.000");
    EXPECT_EQ(n.Rows1[1].Cells[7], "0.000");
}

TEST_F(SectionTables, AResultWithoutCircuitsLeavesTheSectionAlone) {
    TDiagramSection s;
    // Marks in a title and in a header show that the call returns before it writes any text, not
    // merely that it adds no rows.
    s.Table2Title = "kept";
    s.Header1[2] = "kept";
    FillSectionParameterTables(s, struct_SegmentResult{}, {});
    EXPECT_EQ(s.Table2Title, "kept");
    EXPECT_EQ(s.Header1[2], "kept");
    EXPECT_TRUE(s.Table1Title.empty());
    EXPECT_TRUE(s.Rows1.empty() && s.Rows2.empty());
}

TEST_F(SectionTables, BlankCircuitEntriesGetRowsToo) {
    struct_SegmentResult r = ThreeCircuits();
    // Unlike a blank segment in the whole-line sum, a blank circuit is not skipped. Skipping it
    // would leave two circuits, and so 2 and 3 rows instead of 3 and 6.
    r.circuits[1].idCurrent = -1;
    TDiagramSection s;
    FillSectionParameterTables(s, r, {});
    EXPECT_EQ(s.Rows2.size(), 3u);
    EXPECT_EQ(s.Rows1.size(), 6u);
}

TEST_F(SectionTables, CircuitCaptions) {
    // From row 2 on the number is Calc_Row - 1 and the position is ignored: row 5 gives 4, and row
    // 2 at position 7 gives 1. Below row 2 it is position + 1, so row 1 at position 3 gives 4. Bus
    // names are trimmed, and an empty one becomes a dash.
    struct Case {
        int calc_row, position;
        std::string bus1, bus2, caption;
    } cases[] = {{5, 0, "A", "B", "Circuit 4\nA–B"},
                 {1, 3, "A", "B", "Circuit 4\nA–B"},
                 {0, 0, " A ", "", "Circuit 1\nA–—"},
                 {2, 7, "\t", "Б ", "Circuit 1\n—–Б"}};
    for (const Case& k : cases) {
        struct_CircuitResult c;
        c.Calc_Row = k.calc_row;
        c.Bus1 = k.bus1;
        c.Bus2 = k.bus2;
        EXPECT_EQ(MutualCircuitCaption(c, k.position), k.caption) << k.calc_row;
    }
}

TEST(FormatDecimals, FixedDecimalsWithoutANegativeZero) {
    // The sign goes only when the rounded text is zero: -0.004 at two decimals gives 0.00, while
    // -0.006 rounds to -0.01 and keeps it.
    struct Case {
        double value;
        int decimals;
        std::string text;
    } cases[] = {{-0.00004, 4, "0.0000"}, {2.5, 2, "2.50"},      {-0.004, 2, "0.00"},   {-0.006, 2, "-0.01"},
                 {12345.6789, 2, "12345.68"}, {1.23456, 3, "1.235"}, {-1e-12, 3, "0.000"}, {7, 0, "7"},
                 {0, 4, "0.0000"}};
    for (const Case& k : cases) EXPECT_EQ(FormatDecimals(k.value, k.decimals), k.text) << k.value;
}

TEST(FillParameterRow, ModulusAndFullCircleAngle) {
    // (R, X) -> |Z|, φ: the angle of the full circle, 0 for a zero value.
    struct Case {
        // The signs of both parts choose the quadrant: (-1, -1) gives -135°, where atan(X / R)
        // alone would give 45°.
        double r, x;
        std::string modulus, angle;
    } cases[] = {{0, -5, "5.0000", "-90.00"}, {-1, 0, "1.0000", "180.00"}, {0, 0, "0.0000", "0.00"},
                 {-1, -1, "1.4142", "-135.00"}, {1, 1, "1.4142", "45.00"},  {3, 4, "5.0000", "53.13"}};
    for (const Case& k : cases) {
        TDiagramParameterRow row;
        model::struct_Z z;
        z.R = k.r;
        z.X = k.x;
        z.Z = 1234;  // the modulus is taken from R and X, not from the record
        // Rounds to zero at four decimals, so the cell must read 0.0000 without a minus sign.
        z.B = -0.00001;
        FillParameterRow(row, z, 1.2346);
        EXPECT_EQ(row.Cells[4], k.modulus) << k.r << " " << k.x;
        EXPECT_EQ(row.Cells[5], k.angle) << k.r << " " << k.x;
        EXPECT_EQ(row.Cells[6], "0.0000");
        EXPECT_EQ(row.Cells[7], "1.235");
        // The two caption cells are left to the caller; FillParameterRow writes from cell 2
        // onwards.
        EXPECT_TRUE(row.Cells[0].empty() && row.Cells[1].empty());
    }
}

}  // namespace
