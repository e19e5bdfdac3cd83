#include "export/calc_details_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/languages.h"
#include "app/paths.h"
#include "base/errors.h"
#include "export/report_fixtures.h"

using namespace korv;
using namespace korv::exportx;

// Expected rows below are laid out by hand from the fixtures in
// report_fixtures.h: every writer puts one row, a blank row is skipped, and
// a distance pair keeps the row of its first series.

namespace {

class CalcDetailsSheetTest : public ::testing::Test {
protected:
    void SetUp() override { app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini"); }

    TExportSheet& Build(const model::struct_Task& task, std::vector<calc::TSegmentCalcDetails> segments,
                        bool matrices) {
        calc::TCalcDetails details;
        details.Segments = std::move(segments);
        BuildCalculationDetails(wb_, task, details, matrices);
        return *wb_.Sheets[2];
    }

    TExportWorkbook wb_;
};

std::string Text(const TExportSheet& s, int col, int row) { return s.GetCellText(col, row); }

// The value of a number cell; fails when the cell is not one.
double Num(const TExportSheet& s, int col, int row) {
    const TExportCell* c = s.FindCell(col, row);
    EXPECT_NE(c, nullptr) << "no cell at " << col << ", " << row;
    if (!c) return -999;
    EXPECT_EQ(c->Kind, ckNumber) << "at " << col << ", " << row;
    return c->Value;
}

bool IsTitle(const TExportSheet& s, int row) {
    const TExportCell* c = s.FindCell(1, row);
    return c && c->FontStyle == kFontBold && c->FillColor == 0x00F5EEE4;
}

struct PairRow {
    const char* block;
    const char* from;
    const char* to;
    const char* label;
};

void ExpectPair(const TExportSheet& s, int row, const PairRow& p) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Text(s, 1, row), p.block);
    EXPECT_EQ(Text(s, 2, row), p.from);
    EXPECT_EQ(Text(s, 3, row), p.to);
    EXPECT_EQ(Text(s, 4, row), p.label);
}

const PairRow kSelf11{"LL", "OHL 1 / Circuit 1", "OHL 1 / Circuit 1", "Self"};
const PairRow kMutual12{"LL", "OHL 1 / Circuit 1", "OHL 1 / Circuit 2", "Mutual"};
const PairRow kShield13{"LT", "OHL 1 / Circuit 1", "North / Shield wire 1", "Mutual"};
// Object 4 lies on a line that does not exist, object 7 does not exist.
const PairRow kStray47{"TT", "Shield wire 3 used as a phase", "7", "Mutual"};

}  // namespace

TEST_F(CalcDetailsSheetTest, WithoutDetailsTheSheetSaysSo) {
    model::struct_Task task;
    wb_.ActiveSheetIndex = 4;
    // An uncalculated task keeps no details.
    BuildCalculationDetails(wb_, task, false);
    const TExportSheet& s = *wb_.Sheets[2];
    EXPECT_EQ(wb_.ActiveSheetIndex, 4);
    EXPECT_EQ(Text(s, 1, 1), "Line and cable calculation details");
    EXPECT_TRUE(IsTitle(s, 1));
    EXPECT_EQ(Text(s, 1, 2), "No calculation details are available. Calculate the current sheet.");
    EXPECT_EQ(s.RowCount, 3);
    EXPECT_EQ(s.ColCount, 10);
    EXPECT_EQ(s.Cells.size(), 2u);
    const int widths[] = {20, 320, 175, 175, 160, 104, 104, 104, 104, 104};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(s.GetColumnWidth(c), widths[c]) << c;
    EXPECT_EQ(s.NumberFormat, "%.4f");
}

TEST_F(CalcDetailsSheetTest, OverheadSegmentWithoutMatrices) {
    model::struct_Task task = reportfix::MutualResultsTask();
    const TExportSheet& s = Build(task, {reportfix::OverheadDetails()}, false);

    EXPECT_EQ(Text(s, 1, 2), "");
    EXPECT_EQ(Text(s, 1, 3), "Segment 2 · OHL · Alpha");
    EXPECT_TRUE(IsTitle(s, 3));
    EXPECT_EQ(Text(s, 1, 4), "Length, km");
    EXPECT_EQ(Text(s, 3, 4), "Requested subdivisions");
    EXPECT_DOUBLE_EQ(Num(s, 1, 5), 2.5);
    EXPECT_DOUBLE_EQ(Num(s, 2, 5), 50);
    EXPECT_DOUBLE_EQ(Num(s, 3, 5), 4);
    EXPECT_EQ(s.FindCell(1, 5)->NumberFormat, "");  // shown without a number format in the file
    const char* line_header[] = {"Line", "Rg, Ω·m", "Dg, m", "", "Start X, m", "Start Y, m", "End X, m", "End Y, m"};
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(Text(s, c, 6), line_header[c - 1]) << c;
    EXPECT_EQ(Text(s, 1, 7), "OHL 1");  // a line without a name
    EXPECT_EQ(Text(s, 1, 8), "North");
    const double line_values[][6] = {{100, 1000, 0, 0, 10, 0.5}, {250, 800, -3, 1, -3, 1}};
    const int value_cols[] = {2, 3, 5, 6, 7, 8};
    for (int l = 0; l < 2; ++l)
        for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(Num(s, value_cols[k], 7 + l), line_values[l][k]) << l << k;

    // Pair 1-2 varies at 0, 0.5 and 1 (relative): three cross-sections.
    struct Section {
        int title_row;
        const char* title;
        double x0_12;  // Dsr for X0 of pair 1-2 at that position
        double b0_12;  // 0: the B0 series has no sample there
    };
    const Section sections[] = {{9, "Cross-section 1 of 3, 0.0000 km from the start", 4, 7},
                                {15, "Cross-section 2 of 3, 1.2500 km from the start", 5, 7.5},
                                {21, "Cross-section 3 of 3, 2.5000 km from the start", 6, 0},
                                {27, "Segment distances", 5, 7}};
    const char* heading[] = {"Block",         "From",          "To",     "Distance type", "Self Dsr, m",
                             "Dsr for X0, m", "Dsr for B0, m", "Ssr, m", "Rsr, m"};
    for (const Section& sec : sections) {
        SCOPED_TRACE(sec.title);
        const int r = sec.title_row;
        EXPECT_EQ(Text(s, 1, r), sec.title);
        EXPECT_TRUE(IsTitle(s, r));
        for (int c = 1; c <= 9; ++c) EXPECT_EQ(Text(s, c, r + 1), heading[c - 1]);
        ExpectPair(s, r + 2, kSelf11);
        EXPECT_DOUBLE_EQ(Num(s, 5, r + 2), 0.1);  // own Dsr and Rsr of one pair share its row
        EXPECT_DOUBLE_EQ(Num(s, 9, r + 2), 0.2);
        ExpectPair(s, r + 3, kMutual12);
        EXPECT_DOUBLE_EQ(Num(s, 6, r + 3), sec.x0_12);
        if (sec.b0_12 == 0)
            EXPECT_EQ(s.FindCell(7, r + 3), nullptr);
        else
            EXPECT_DOUBLE_EQ(Num(s, 7, r + 3), sec.b0_12);
        EXPECT_DOUBLE_EQ(Num(s, 8, r + 3), 3.5);  // the two Ssr kinds share a column; the later wins
        ExpectPair(s, r + 4, kShield13);
        EXPECT_DOUBLE_EQ(Num(s, 9, r + 4), 9);  // a single sample: the series value everywhere
        ExpectPair(s, r + 5, kStray47);
        EXPECT_DOUBLE_EQ(Num(s, 5, r + 5), 0.05);
    }
    // Neither matrices nor the mutual blocks of the results.
    EXPECT_EQ(s.RowCount, 33);
    EXPECT_EQ(s.ColCount, 10);
    for (int r = 1; r < 40; ++r) {
        const std::string t = Text(s, 1, r);
        EXPECT_EQ(t.find("matri"), std::string::npos) << r;
        EXPECT_EQ(t.find("Matrix"), std::string::npos) << r;
        EXPECT_NE(t, "Phase-Domain (ABC)");
    }
}

TEST_F(CalcDetailsSheetTest, CableSegmentInMillimetresWithOneCrossSection) {
    model::struct_Task task;
    const TExportSheet& s = Build(task, {reportfix::CableDetails()}, false);
    EXPECT_EQ(Text(s, 1, 3), "Segment 3 · Cable · Beta");
    EXPECT_EQ(Text(s, 5, 6), "Start X, mm");
    EXPECT_EQ(Text(s, 8, 6), "End Y, mm");
    EXPECT_EQ(Text(s, 1, 7), "Cable line 1");
    // 0.15 m right and 1.2 m down at the start, 1.25 m down at the end.
    EXPECT_DOUBLE_EQ(Num(s, 5, 7), 150);
    EXPECT_DOUBLE_EQ(Num(s, 6, 7), -1200);
    EXPECT_DOUBLE_EQ(Num(s, 7, 7), 150);
    EXPECT_DOUBLE_EQ(Num(s, 8, 7), -1250);
    EXPECT_DOUBLE_EQ(Num(s, 2, 7), 20);  // soil data are not scaled
    // Every series has one sample: one cross-section, at the first one's
    // position 0.5 of 2 km.
    EXPECT_EQ(Text(s, 1, 8), "Cross-section 1 of 1, 1.0000 km from the start");
    EXPECT_EQ(Text(s, 1, 13), "Segment distances");
    for (int first : {10, 15}) {
        ExpectPair(s, first, {"LL", "Cable line 1 / Cores", "Cable line 1 / Cores", "Core to screen"});
        EXPECT_DOUBLE_EQ(Num(s, 5, first), 0.02);
        ExpectPair(s, first + 1, {"TT", "Cable line 1 / Screens", "Cable line 1 / Screens", "Self"});
        // The first series of the pair named it; the core-to-screen series
        // that follows only writes its value into the same column.
        ExpectPair(s, first + 2, {"LT", "Cable line 1 / Cores", "Cable line 1 / Screens", "Mutual"});
        EXPECT_DOUBLE_EQ(Num(s, 5, first + 2), 0.035);
    }
    EXPECT_EQ(s.RowCount, 18);
}

TEST_F(CalcDetailsSheetTest, NoSeriesNoCrossSections) {
    calc::TSegmentCalcDetails d = reportfix::OverheadDetails();
    d.DistanceSeries.clear();
    d.MatrixItems.clear();
    d.HasPhaseDomain = 0;
    const TExportSheet& s = Build(model::struct_Task{}, {d}, true);
    // Segment title, two length rows, line header and two lines; nothing after.
    EXPECT_EQ(Text(s, 1, 8), "North");
    EXPECT_EQ(s.RowCount, 9);
}

TEST_F(CalcDetailsSheetTest, MatricesOfResultsAndOfTheSegment) {
    model::struct_Task task = reportfix::MutualResultsTask();
    const TExportSheet& s = Build(task, {reportfix::OverheadDetails()}, true);

    // The total: a full 3 x 3 table. R of entry (i, j) is 1 + 10 i + j; the
    // cell of matrix row j, column i reads entry (j, i).
    EXPECT_EQ(Text(s, 1, 3), "Matrix · Mutual parameters — Total");
    EXPECT_TRUE(IsTitle(s, 3));
    struct Block {
        int title_row;
        const char* label;
        double scale;  // X = 2 R, B = R / 2
    };
    const char* labels[] = {"Circuit 1 · A–—", "Circuit 2 · B–C", "Circuit 3 · C–D"};
    for (const Block& b : {Block{4, "R₀, Ω", 1}, Block{10, "X₀, Ω", 2}, Block{16, "B₀, μS", 0.5}}) {
        SCOPED_TRACE(b.label);
        EXPECT_EQ(Text(s, 1, b.title_row), b.label);
        EXPECT_TRUE(IsTitle(s, b.title_row));
        const int head = b.title_row + 1;
        EXPECT_EQ(s.GetRowHeight(head), 30);
        EXPECT_EQ(s.FindCell(1, head), nullptr);
        for (int k = 0; k < 3; ++k) {
            const TExportCell* c = s.FindCell(k + 2, head);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->Text, labels[k]);
            EXPECT_TRUE(c->WrapText);
            EXPECT_EQ(c->FontStyle & kFontBold, kFontBold);
        }
        for (int j = 0; j < 3; ++j) {
            const int row = head + 1 + j;
            EXPECT_EQ(Text(s, 1, row), labels[j]);
            EXPECT_EQ(s.FindCell(1, row)->FontStyle & kFontBold, kFontBold);
            for (int i = 0; i < 3; ++i) {
                EXPECT_DOUBLE_EQ(Num(s, i + 2, row), (1 + 10 * j + i) * b.scale) << j << i;
                const TExportCell* c = s.FindCell(i + 2, row);
                EXPECT_EQ(c->NumberFormat, "0.0000");
                EXPECT_EQ((c->FontStyle & kFontBold) != 0, i == j);
            }
        }
        EXPECT_EQ(Text(s, 1, head + 4), "");  // a blank row after the matrix
    }

    // The packed table with circuit 2 left out: circuits 1 and 3 remain.
    // (0,2) and (2,0) both read entry (0, 2): R = 3; (2,2) reads R = 23.
    EXPECT_EQ(Text(s, 1, 23), "Matrix · Mutual parameters — Section 2 · Alpha");
    EXPECT_EQ(Text(s, 2, 25), "Circuit 1 · A–B");
    EXPECT_EQ(Text(s, 3, 25), "Circuit 3 · C–D");
    EXPECT_EQ(s.FindCell(4, 25), nullptr);
    EXPECT_DOUBLE_EQ(Num(s, 2, 26), 1);
    EXPECT_DOUBLE_EQ(Num(s, 3, 26), 3);
    EXPECT_DOUBLE_EQ(Num(s, 2, 27), 3);
    EXPECT_DOUBLE_EQ(Num(s, 3, 27), 23);
    EXPECT_EQ(Text(s, 1, 34), "B₀, μS");
    EXPECT_DOUBLE_EQ(Num(s, 3, 37), 11.5);
    // Two circuits with one left out, and a table of five entries for three
    // circuits: no blocks. The segment follows.
    EXPECT_EQ(Text(s, 1, 39), "");
    EXPECT_EQ(Text(s, 1, 40), "Segment 2 · OHL · Alpha");
    EXPECT_EQ(s.ColCount, 10);

    // Cross-section matrices: the local values of the varying pair 1-2 at
    // their own cross-section, the series values of pair 1-1 (no X0 series)
    // at every cross-section with its potential coefficient; the series
    // item of pair 1-2 only in the stage block.
    struct MatrixRow {
        int row;
        const char* block_or_title;
        const char* to;
        double r0, x0, p0, b0;  // 0: no cell
    };
    const MatrixRow rows[] = {
        {46, "Cross-section 1 of 3, 0.0000 km from the start", "", 0, 0, 0, 0},
        {52, "Cross-section matrices", "", 0, 0, 0, 0},
        {54, "LL", "OHL 1 / Circuit 2", 0.31, 3.1, 0, 0},
        {55, "LL", "OHL 1 / Circuit 1", 0.05, 0.5, 12.5, 0},
        {56, "Cross-section 2 of 3, 1.2500 km from the start", "", 0, 0, 0, 0},
        {64, "LL", "OHL 1 / Circuit 2", 0.3, 3, 0, 0},
        {65, "LL", "OHL 1 / Circuit 1", 0.05, 0.5, 12.5, 0},
        {66, "Cross-section 3 of 3, 2.5000 km from the start", "", 0, 0, 0, 0},
        {74, "LL", "OHL 1 / Circuit 1", 0.05, 0.5, 12.5, 0},
        {75, "Segment distances", "", 0, 0, 0, 0},
        {81, "Phase-Domain (ABC)", "", 0, 0, 0, 0},
        {86, "Series matrices before reduction", "", 0, 0, 0, 0},
        {88, "LL", "OHL 1 / Circuit 1", 0.05, 0.5, 0, 0},
        {89, "LL", "OHL 1 / Circuit 2", 0.02, 0.2, 0, 0},
        {90, "Potential coefficients before reduction", "", 0, 0, 0, 0},
        {92, "LL", "OHL 1 / Circuit 1", 0, 0, 12.5, 0},
        {93, "LL", "OHL 1 / Circuit 2", 0, 0, 3.3, 0},
        {94, "Final circuit matrix", "", 0, 0, 0, 0},
        {96, "LL", "OHL 1 / Circuit 1", 0.001, 0.01, 0, 1},
    };
    for (const MatrixRow& m : rows) {
        SCOPED_TRACE(m.row);
        EXPECT_EQ(Text(s, 1, m.row), m.block_or_title);
        if (*m.to == 0) {
            EXPECT_TRUE(IsTitle(s, m.row));
            continue;
        }
        EXPECT_EQ(Text(s, 2, m.row), "OHL 1 / Circuit 1");
        EXPECT_EQ(Text(s, 3, m.row), m.to);
        EXPECT_EQ(s.FindCell(4, m.row), nullptr);
        const double values[] = {m.r0, m.x0, m.p0, m.b0};
        for (int k = 0; k < 4; ++k) {
            if (values[k] == 0)
                EXPECT_EQ(s.FindCell(5 + k, m.row), nullptr) << k;
            else
                EXPECT_NEAR(Num(s, 5 + k, m.row), values[k], 1e-12) << k;
        }
    }
    const char* matrix_header[] = {"Block", "From", "To", "", "R0, Ω/km", "X0, Ω/km", "P0", "B0, μS/km"};
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(Text(s, c, 53), matrix_header[c - 1]) << c;
    // The phase-domain block: the upper triangle with the diagonal.
    const char* abc[] = {"ABC", "", "R, Ohm/km", "X, Ohm/km", "B, uS/km"};
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(Text(s, c, 82), abc[c - 1]) << c;
    struct Phase {
        const char* p;
        const char* q;
        double r, x, b;
    };
    const Phase phases[] = {{"A", "A", 0.1, 0.7, 3.1}, {"A", "B", 0.05, 0.3, -0.4}, {"B", "B", 0.12, 0.71, 3.2}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Text(s, 1, 83 + k), phases[k].p);
        EXPECT_EQ(Text(s, 2, 83 + k), phases[k].q);
        EXPECT_DOUBLE_EQ(Num(s, 3, 83 + k), phases[k].r);
        EXPECT_DOUBLE_EQ(Num(s, 4, 83 + k), phases[k].x);
        EXPECT_DOUBLE_EQ(Num(s, 5, 83 + k), phases[k].b);
    }
    EXPECT_EQ(s.RowCount, 97);
}

TEST_F(CalcDetailsSheetTest, WideMatricesAddColumns) {
    model::struct_Task task;
    model::struct_SegmentResult r;
    r.Calc_Col = 3;
    r.Task_Col = 5;
    for (int k = 0; k < 9; ++k) r.circuits.push_back(reportfix::ResultCircuit(k, k + 2, "A", "B"));
    r.mutuals = reportfix::FullTable(9);
    task.varResults.Results = {r};
    const TExportSheet& s = Build(task, {}, true);
    // Nine circuits need columns 2 to 10: one column more, 104 px wide.
    EXPECT_EQ(Text(s, 1, 3), "Matrix · Mutual parameters — Section 5");
    EXPECT_EQ(s.ColCount, 11);
    EXPECT_EQ(s.GetColumnWidth(10), 104);
    EXPECT_EQ(Text(s, 10, 5), "Circuit 9 · A–B");
    EXPECT_DOUBLE_EQ(Num(s, 10, 14), 89);  // row 9, column 9: entry (8, 8)
    // The empty details say so after the blocks.
    EXPECT_EQ(Text(s, 1, 40), "No calculation details are available. Calculate the current sheet.");
}

TEST_F(CalcDetailsSheetTest, ActiveSheetComesBackWhenTheBuildFails) {
    wb_.ActiveSheetIndex = 1;
    wb_.Sheets.resize(2);  // no sheet 2 to write
    calc::TCalcDetails details;
    EXPECT_THROW(BuildCalculationDetails(wb_, model::struct_Task{}, details, true), base::ERangeError);
    EXPECT_EQ(wb_.ActiveSheetIndex, 1);
}
