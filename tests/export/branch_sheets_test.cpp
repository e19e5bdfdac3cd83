/*
 * Checks the reactor and transformer branch sheets cell by cell. A task from reportfix goes
 * through a builder into sheet 0 of a workbook, and the Expect helpers compare that sheet with
 * hand-written rows, merges, fills and widths. Row numbers are absolute, so a row added to a
 * fixture shifts the expectations below it. The builder's result also carries the caption rows of
 * the two later transformer tables. Expected texts depend on the interface language, which is
 * shared state that outlives a test, so the test class sets it to English on both sides of each
 * test.
 */
#include "export/branch_sheets.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/languages.h"
#include "app/paths.h"
#include "app/settings.h"
#include "export/report_fixtures.h"

using namespace korv;
using namespace korv::exportx;

// The expected sheets are laid out by hand from the fixtures in
// report_fixtures.h. Moduli and angles of the transformer branches are
// Pythagorean pairs worked out by tests/export/ref/polar_deg_min.py (angle
// in degrees.minutes, both parts truncated).

namespace {

using Row = std::vector<std::string>;

// Passed to the builders as the current day, so the date cell does not depend on the clock.
// ExpectTitleRow holds the same day as text, and the two must change together.
constexpr double kToday = 46022;  // 31.12.2025

// Holds the shared workbook and keeps the language in step. The configured file name and the
// loaded language are two separate settings, so both are written each time.
class BranchSheetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::Config().LanguageFile = "English.ini";
        app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini");
    }
    // TransformerRatioTexts can end in Russian or stop halfway. Resetting here, which gtest does
    // even after a failed assertion, keeps that from reaching tests that set the language
    // differently.
    void TearDown() override {
        app::Config().LanguageFile = "English.ini";
        app::SetInterfaceLanguage(app::GetAppBaseDir(), "English.ini");
    }
    TExportWorkbook wb_;
};

// Reads columns 1 to last_col and leaves out the fixed column 0. It returns texts without cell
// kinds, so a number 5 and a text "5" look the same; tests that care about the kind look the cell
// up with FindCell.
Row RowTexts(const TExportSheet& s, int row, int last_col) {
    Row out;
    for (int c = 1; c <= last_col; ++c) out.push_back(s.GetCellText(c, row));
    return out;
}

// Compares 12 columns whatever the table's width, so an expected row needs exactly 12 entries. In
// narrower tables the trailing empty strings prove that nothing was written to the right.
void ExpectRows(const TExportSheet& s, int first_row, const std::vector<Row>& rows) {
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int row = first_row + static_cast<int>(k);
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(RowTexts(s, row, 12), rows[k]);
    }
}

// The right and bottom edges are exclusive: a one-row merge over columns 2 to 5 is {2, row, 6, row
// + 1}. Pass the column after the last merged one.
bool Merged(const TExportSheet& s, int col, int row, int right) {
    TMergeRange r;
    // The order matters: r is compared only once FindMergeSpan has reported a span.
    return s.FindMergeSpan(col, row, r) && r == TMergeRange{col, row, right, row + 1};
}

// Row 1 is laid out as a label in column 1, the file name over columns 2 to 5, the date label in
// column 6 and the date over columns 7 and 8.
void ExpectTitleRow(const TExportSheet& s, const std::string& file) {
    EXPECT_EQ(s.GetCellText(1, 1), "File ");
    EXPECT_EQ(s.GetCellText(2, 1), file);
    EXPECT_TRUE(Merged(s, 2, 1, 6));
    EXPECT_EQ(s.GetCellText(6, 1), "Date:");
    const TExportCell* date = s.FindCell(7, 1);
    // A failed ASSERT leaves this helper but not the test that called it, and it needs a void
    // function. It stands here because the next lines dereference the pointer.
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->Kind, ckDate);
    EXPECT_DOUBLE_EQ(date->Value, kToday);
    EXPECT_EQ(date->Text, "31.12.2025");
    EXPECT_TRUE(Merged(s, 7, 1, 9));
}

// Caption: bold, merged over the width, filled; headings bold on the
// button-face system colour.
void ExpectCaption(const TExportSheet& s, int row, int width, TExportColor fill) {
    SCOPED_TRACE("caption row " + std::to_string(row));
    EXPECT_TRUE(Merged(s, 1, row, width + 1));
    // The cells under the merge are checked one by one: each must exist and carry the bold style
    // and the fill, not just the first one with the text.
    for (int c = 1; c <= width; ++c) {
        const TExportCell* cell = s.FindCell(c, row);
        ASSERT_NE(cell, nullptr);
        // Masking lets other style bits be set beside bold.
        EXPECT_EQ(cell->FontStyle & kFontBold, kFontBold);
        EXPECT_EQ(cell->FillColor, fill);
    }
}

// The number of texts sets the width checked; a heading written past the last one would go
// unnoticed here.
void ExpectHeadings(const TExportSheet& s, int row, const Row& texts) {
    SCOPED_TRACE("heading row " + std::to_string(row));
    EXPECT_EQ(RowTexts(s, row, static_cast<int>(texts.size())), texts);
    for (std::size_t c = 1; c <= texts.size(); ++c) {
        const TExportCell* cell = s.FindCell(static_cast<int>(c), row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->FontStyle & kFontBold, kFontBold);
        EXPECT_EQ(cell->FillColor, kSystemButtonFace);
    }
}

}  // namespace

TEST_F(BranchSheetsTest, ReactorTypeTexts) {
    // Kinds 15 and -1 have no name and fall back to the number itself, while 0 has a text of its
    // own.
    const std::pair<int, const char*> cases[] = {{0, "Type unspecified"},
                                                 {2, "Duplex current-limiting reactor"},
                                                 {14, "DC smoothing reactor"},
                                                 {15, "Type 15"},
                                                 {-1, "Type -1"}};
    for (const auto& [kind, text] : cases) EXPECT_EQ(ReactorTypeText(kind), text) << kind;
}

TEST_F(BranchSheetsTest, ReactorSheet) {
    const model::struct_Task task = reportfix::ReactorSheetTask();
    // Starts away from 0, so that the check after the build proves that the builder selects the
    // sheet it wrote.
    wb_.ActiveSheetIndex = 3;
    const TBranchSheetResult res = BuildReactorBranchExportSheet(wb_, task, kToday);
    EXPECT_TRUE(res.ShowSheetTabs);
    EXPECT_EQ(wb_.ActiveSheetIndex, 0);
    const TExportSheet& s = *wb_.Sheets[0];
    // Column 0 is counted too: the 20 wide fixed column plus the 12 columns of the table.
    EXPECT_EQ(s.ColCount, 13);
    EXPECT_EQ(s.FixedCols, 1);
    EXPECT_EQ(s.FixedRows, 1);
    EXPECT_EQ(s.DefaultFont.Size, 9);
    const int widths[] = {20, 150, 135, 300, 165, 70, 70, 75, 75, 75, 75, 85, 210};
    for (int c = 0; c <= 12; ++c) EXPECT_EQ(s.GetColumnWidth(c), widths[c]) << c;
    ExpectTitleRow(s, "reactors.pdj");

    EXPECT_EQ(s.GetCellText(1, 3), "Branches");
    ExpectCaption(s, 3, 12, 0x00F4F0E6);
    ExpectHeadings(s, 4, {"Dispatch name", "Model", "Type", "Branch", "Bus1", "Bus2", "R1, Ω", "X1, Ω", "R0, Ω",
                          "X0, Ω", "Branch type", "Status"});
    const std::string duplex = "Duplex current-limiting reactor";
    // A blank row parts two reactors, here rows 8, 10, 12 and 14. None follows the last reactor in
    // row 15, which gives a RowCount of 16 with row 0 included.
    ExpectRows(s, 5,
               {
                   {"LR-1", "RBSG-10-2x1600", duplex, "Common leg", "10", "C", "0.02", "0.35", "0.021", "0.36", "0",
                    "Calculated"},
                   // Bus 2 missing wins over the sequence flags; R and X are still written.
                   {"LR-1", "RBSG-10-2x1600", duplex, "Leg 1", "11", " ", "0.03", "0.45", "0.031", "0.46", "0",
                    "Bus 2 missing"},
                   {"LR-1", "RBSG-10-2x1600", duplex, "Leg 2", "", " ", "0.04", "0.55", "0.041", "0.56", "5",
                    "Buses missing"},
                   // The circuit numbered past the branch list is left out.
                   Row(12, ""),
                   // The empty row after the first reactor is passed over,
                   // and so is the result that describes nothing.
                   {"DC-1", "RSDC-500", "DC smoothing reactor", "", "", "", "", "", "", "", "",
                    "DC circuit. No fault branches"},
                   Row(12, ""),
                   {"X", "X-15", "Type 15", "", "", "", "", "", "", "", "", "Unsupported type"},
                   Row(12, ""),
                   {"SR-1", "RODC-60000/500", "Fixed shunt reactor", "Shunt reactor", "500", "0", "1.5", "1400", "",
                    "", "0", "Z1 only"},
                   Row(12, ""),
                   {"NR-1", "RZDPOM-190/6", "Neutral current-limiting reactor", "Neutral → ground", "N", "0", "", "",
                    "3.5", "190", "0", "Z0 only"},
               });
    // The result after the last reactor has no row to describe.
    EXPECT_EQ(s.RowCount, 16);
    // Column 11 of row 7 is the branch type of "Leg 2". The row comparison saw only the text "5";
    // this proves that the cell holds a number.
    const TExportCell* type = s.FindCell(11, 7);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Kind, ckNumber);
    EXPECT_DOUBLE_EQ(type->Value, 5);
}

TEST_F(BranchSheetsTest, ReactorStatusWithoutBranches) {
    // A reactor of a valid kind that yields no branches says whether its
    // model was calculated.
    struct Case {
        bool calculated;
        const char* status;
    };
    for (const Case c : {Case{true, "No fault branches"}, Case{false, "Not calculated"}}) {
        SCOPED_TRACE(c.status);
        // A new task for each case, because the lines below change it in place.
        model::struct_Task task = reportfix::ReactorSheetTask();
        // This is SR-1. The reactors before it keep their rows, so it still starts at row 13 when
        // its branch is gone.
        auto& shunt = task.Reac_Models[0].Segments[0].Lines[4];
        shunt.ModelCalculated = c.calculated;
        shunt.SwitchState = 1;  // switched off: no branch at all
        TExportWorkbook wb;
        BuildReactorBranchExportSheet(wb, task, kToday);
        EXPECT_EQ(RowTexts(*wb.Sheets[0], 13, 12),
                  (Row{"SR-1", "RODC-60000/500", "Fixed shunt reactor", "", "", "", "", "", "", "", "", c.status}));
    }
    // Without a reactor segment only the tables' heads remain.
    model::struct_Task empty;
    empty.General.Tab_El = model::kTabReac;
    // The results are kept while the segments are missing: results without a reactor row to
    // describe must add nothing.
    empty.varResults = reportfix::ReactorSheetTask().varResults;
    TExportWorkbook wb;
    BuildReactorBranchExportSheet(wb, empty, kToday);
    // Rows 0 to 4: the title is in row 1, the caption in row 3 and the headings in row 4.
    EXPECT_EQ(wb.Sheets[0]->RowCount, 5);
}

TEST_F(BranchSheetsTest, TransformerSheet) {
    using namespace reportfix;
    // The order of the units fixes the row numbers below. They cover a separate zero-sequence
    // network, an estimate, an autotransformer and a network that failed.
    const model::struct_Task task =
        TatSheetTask({TwoWindingUnit(), SplitUnit(), AutoUnit(), FailedNetworkUnit()});
    const TBranchSheetResult res = BuildTatBranchExportSheet(wb_, task, kToday);
    EXPECT_TRUE(res.ShowSheetTabs);
    EXPECT_EQ(wb_.ActiveSheetIndex, 0);
    const TExportSheet& s = *wb_.Sheets[0];
    EXPECT_EQ(s.ColCount, 13);
    EXPECT_EQ(s.DefaultFont.Size, 9);
    const int widths[] = {20, 65, 120, 145, 225, 100, 100, 96, 96, 100, 96, 75, 75};
    for (int c = 0; c <= 12; ++c) EXPECT_EQ(s.GetColumnWidth(c), widths[c]) << c;
    ExpectTitleRow(s, "substation.pdj");

    // Differs slightly from the fill of the reactor sheet, so the two constants cannot be shared.
    const TExportColor caption = 0x00F5F1E8;
    EXPECT_EQ(s.GetCellText(1, 3), "Branches");
    ExpectCaption(s, 3, 12, caption);
    ExpectHeadings(s, 4, {"ID", "Sequence", "Branch", "Note", "Bus1", "Bus2", "R, Ω", "X, Ω", "Kt", "|Z|, Ω", "φ, °",
                          "Branch type"});
    const std::string est = "Estimate 0.9·Z₁ (from rated power)";  // S = 63 MVA gives 0.9
    // The angle is not in decimal degrees. For R = 3 and X = 4 the modulus is 5 and the angle
    // 53.1301°, that is 53° and 7.8 minutes, written as 53.07; rounding would give 53.08.
    ExpectRows(s, 5,
               {
                   {"T-01  TDN-16000/110  T1   Scheme 10, 3 ph.", "", "", "", "", "", "", "", "", "", "", ""},
                   {"T-01", "Positive", "HV → LV", "", "101", "201", "3", "4", "0.1", "5", "53.07", "3"},
                   {"T-01", "Zero", "", "Estimate from the windings: Z₁", "", "", "", "", "", "", "", ""},
                   {"T-01", "Zero", "HV", "Reference 201, ratio 0.1", "101", "T-01-N1", "5", "12", "", "13", "67.22",
                    ""},
                   // A delta loop has no buses and wants none.
                   {"T-01", "Zero", "Delta loop", "Reference 101, ratio 10", "", "", "8", "15", "", "17", "61.55", ""},
                   {"T-01", "Zero", "Neutral to ground", "Solid grounding", "T-01-N1", "0", "0", "0", "", "0", "",
                    "1"},
                   // Row 2 of the segment is empty; the second result
                   // describes the third row.
                   {"T-02  TRDN-63000/110   Scheme 21, 3 ph.", "", "", "", "", "", "", "", "", "", "", ""},
                   {"T-02", "Positive", "HV → M", "", "1", "F", "5", "12", "1", "13", "67.22", "0"},
                   {"T-02", "Positive", "M → LV1", "", "F", "11", "7", "24", "1", "25", "73.44", "0"},
                   {"T-02", "Positive", "M → ?", "Missing bus", "F", "", "9", "40", "1", "41", "77.19", "0"},
                   {"T-02", "Positive", "M → LV3", "", "F", "13", "28", "45", "1", "53", "58.06", "0"},
                   {"T-02", "Zero", "HV → M", est, "1", "F", "8", "15", "0", "17", "61.55", "0"},
                   {"T-02", "Zero", "M → LV1", est, "F", "11", "20", "21", "0", "29", "46.23", "0"},
                   {"T-02", "Zero", "M → ?", est + ". Missing bus", "F", "", "12", "35", "0", "37", "71.04", "0"},
                   {"T-02", "Zero", "M → LV3", est, "F", "13", "11", "60", "0", "61", "79.36", "0"},
                   {"T-03  ATDCTN-125000/220/110  AT-1   Scheme 30, 3 ph.", "", "", "", "", "", "", "", "", "", "",
                    ""},
                   {"T-03", "Positive", "HV → MV", "", "220", "110", "33", "56", "2", "65", "59.29", "3"},
                   {"T-03", "Positive", "MV → LV", "", "110", "10", "13", "84", "11", "85", "81.12", "3"},
                   {"T-03", "Zero", "Ground equivalent", "Includes the neutral grounding Z₁", "220", "0", "36", "77",
                    "", "85", "64.56", "0"},
                   {"T-04  TM-1000/10  T4   Scheme 10, 3 ph.", "", "", "", "", "", "", "", "", "", "", ""},
                   {"T-04", "Positive", "HV → LV", "", "31", "32", "48", "55", "0.04", "73", "48.53", "3"},
                   {"T-04", "Zero", "", "No bus number for the grounded winding", "", "", "", "", "", "", "", ""},
                   Row(12, ""),
               });
    // Equipment captions look like the table caption. T-01 takes six rows from row 5, T-02 nine
    // from row 11 and T-03 four from row 20, which puts T-04 at row 24.
    for (int row : {5, 11, 20, 24}) ExpectCaption(s, row, 12, caption);

    // T-04 ends in row 26 and row 27 is blank, so the next table's caption falls on row 28.
    EXPECT_EQ(res.TatZeroInputRow, 28);
    EXPECT_EQ(s.GetCellText(1, 28), "Input zero-sequence impedance");
    ExpectCaption(s, 28, 8, caption);
    ExpectHeadings(s, 29, {"ID", "Model", "Port", "Status", "Bus", "R0, Ω", "X0, Ω", "Basis"});
    const std::string sep = "Separate zero-sequence network";
    const std::string no_bus = "No bus number for the grounded winding";
    // The two-winding unit has ports 1 and 3 only, though its MV input
    // holds a value; the estimated unit has no rows.
    ExpectRows(s, 30,
               {
                   {"T-01", "TDN-16000/110", "HV", "Closed path", "101", "7", "24", sep, "", "", "", ""},
                   {"T-01", "TDN-16000/110", "LV", "No external path", "201", "", "", sep, "", "", "", ""},
                   {"T-03", "ATDCTN-125000/220/110", "HV", "Closed path", "220", "39", "80", sep, "", "", "", ""},
                   {"T-03", "ATDCTN-125000/220/110", "MV", "No return path", "110", "", "", sep, "", "", "", ""},
                   {"T-03", "ATDCTN-125000/220/110", "LV", "Port absent. Missing bus", "", "", "", sep, "", "", "",
                    ""},
                   {"T-04", "TM-1000/10", "HV", no_bus, "31", "", "", sep, "", "", "", ""},
                   {"T-04", "TM-1000/10", "LV", no_bus, "32", "", "", sep, "", "", "", ""},
                   Row(12, ""),
               });

    // Seven port rows, 30 to 36, and a blank row 37 come before this caption.
    EXPECT_EQ(res.TatNeutralRow, 38);
    EXPECT_EQ(s.GetCellText(1, 38), "Neutral grounding");
    ExpectCaption(s, 38, 9, caption);
    // The last two columns are not Rn and Xn tripled on the spot: T-02 has an Rn of 20 and an
    // empty 3Rn.
    ExpectHeadings(s, 39, {"ID", "Model", "Neutral", "Windings", "Grounding", "Rn, Ω", "Xn, Ω", "3Rn, Ω", "3Xn, Ω"});
    ExpectRows(s, 40,
               {
                   // 3Rn and 3Xn from the network's neutral-to-ground branch.
                   {"T-01", "TDN-16000/110", "T-01-N1", "HV", "Solid grounding", "", "0", "0", "0", "", "", ""},
                   // A section in no group is listed at once as isolated.
                   {"T-02", "TRDN-63000/110", "", "LV3", "Isolated", "", "", "", "", "", "", ""},
                   {"T-02", "TRDN-63000/110", "T-02-N1", "HV", "Resistor", "20", "", "", "", "", "", ""},
                   {"T-02", "TRDN-63000/110", "T-02-N2", "LV1, LV2", "Reactor", "", "5", "", "", "", "", ""},
                   // The common winding shares the HV neutral; a separate
                   // network without a grounding branch leaves 3Rn, 3Xn empty.
                   {"T-03", "ATDCTN-125000/220/110", "T-03-N1", "HV, MV", "Solid grounding", "", "0", "", "", "", "",
                    ""},
                   {"T-04", "TM-1000/10", "", "", "Neutral not assigned to a winding", "", "7.5", "", "", "", "", ""},
               });
    EXPECT_EQ(s.RowCount, 46);
    // Column 12 of row 6 is the branch type of the first positive-sequence row, again checked for
    // being a number.
    const TExportCell* type = s.FindCell(12, 6);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Kind, ckNumber);
}

// Shows which source of the ratio wins. Without by_rating the manual value is ignored, as 0.7 is
// in the first case. With it, a nonzero manual value comes first, and 0 leaves the ratio to the
// rated power: 6.3 MVA gives 0.86.
TEST_F(BranchSheetsTest, TransformerRatioTexts) {
    // The estimate note of a transformer whose zero sequence is estimated.
    struct Case {
        const char* name;
        bool by_rating;  // calc_09Z1
        double manual;   // Kz0Override
        double s_mva;
        bool russian;
        const char* note;
    };
    const Case cases[] = {
        {"not asked for", false, 0.7, 63, false, "Estimate Z₁"},
        {"manual ratio 1", true, 1, 63, false, "Estimate 1·Z₁ (manual)"},
        {"manual ratio", true, 0.75, 63, false, "Estimate 0.75·Z₁ (manual)"},
        {"small unit", true, 0, 6.3, false, "Estimate 0.86·Z₁ (from rated power)"},
        {"Russian decimal comma", true, 0, 6.3, true, "Оценка 0,86·Z₁ (по номинальной мощности)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* file = c.russian ? "Russian.ini" : "English.ini";
        app::Config().LanguageFile = file;
        app::SetInterfaceLanguage(app::GetAppBaseDir(), file);
        // The unit is changed before it goes into the braced list below, which takes a copy; later
        // changes would not reach the task.
        reportfix::TatUnit u = reportfix::SplitUnit();
        u.row.calc_09Z1 = c.by_rating;
        u.row.Kz0Override = c.manual;
        u.row.TAT.S = c.s_mva;
        TExportWorkbook wb;
        BuildTatBranchExportSheet(wb, reportfix::TatSheetTask({u}), kToday);
        // Caption, heading, equipment caption, four positive rows: the
        // first zero row is row 10.
        EXPECT_EQ(wb.Sheets[0]->GetCellText(4, 10), c.note);
    }
}

// An error text takes precedence over the model status in the note. A known error is replaced by
// an interface text, an unknown one is shown unchanged with its prefix, and an empty one lets the
// status choose the text.
TEST_F(BranchSheetsTest, TransformerZeroStatusTexts) {
    struct Case {
        const char* name;
        std::string error;
        model::TTATZeroModelStatus status;
        const char* text;
    };
    const Case cases[] = {
        {"known error", "TAT: Missing bus number for the grounded winding", model::zmApproximate,
         "No bus number for the grounded winding"},
        {"other error", "TAT: something else", model::zmUnsupported, "TAT: something else"},
        {"unsupported", "", model::zmUnsupported, "Zero-sequence model not supported"},
        {"legacy", "", model::zmLegacy, "Estimate from the windings: Z₁"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reportfix::TatUnit u = reportfix::FailedNetworkUnit();
        u.result.TATZero.ErrorText = c.error;
        u.result.TATZero.Model.Status = c.status;
        TExportWorkbook wb;
        const TBranchSheetResult res = BuildTatBranchExportSheet(wb, reportfix::TatSheetTask({u}), kToday);
        const TExportSheet& s = *wb.Sheets[0];
        // Row 5 is the equipment caption and row 6 the single positive-sequence row, so the zero
        // sequence starts at row 7.
        EXPECT_EQ(s.GetCellText(4, 7), c.text);  // the status row of the zero sequence
        // Not a closed path, not the approximate model: the input rows
        // repeat the status, unless the model is approximate.
        const std::string input_status = s.GetCellText(4, res.TatZeroInputRow + 2);
        // The row read is the first port, two below the table's caption. An approximate model
        // shows the state of the port there even though the error text is set.
        EXPECT_EQ(input_status, c.status == model::zmApproximate ? "Port absent" : c.text);
    }
}

TEST_F(BranchSheetsTest, TransformerWithoutRowsKeepsItsTables) {
    model::struct_Task task;
    task.General.Tab_El = model::kTabTAT;
    // A result is present but the task has no transformer row for it, so it must not produce rows
    // in any of the three tables.
    task.varResults.Results = {reportfix::TwoWindingUnit().result};
    TExportWorkbook wb;
    const TBranchSheetResult res = BuildTatBranchExportSheet(wb, task, kToday);
    // Captions and headings only: 3-4, blank 5, 6-7, blank 8, 9-10.
    EXPECT_EQ(res.TatZeroInputRow, 6);
    // Both row numbers are filled in even when the tables are empty, and they point at the
    // captions, not at the headings below them.
    EXPECT_EQ(res.TatNeutralRow, 9);
    EXPECT_EQ(wb.Sheets[0]->RowCount, 11);
}
