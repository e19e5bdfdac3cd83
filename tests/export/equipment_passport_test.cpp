/*
 * Builds equipment passport pages for transformers and reactors from fixture rows and hand-made
 * calculation results, then compares the page's rows, cell texts and sketch positions with tables
 * written out in the tests. A case usually takes a fixture row, changes the fields it is about,
 * wraps branch results in Calculated or uses Blank for a device without a result, and passes both
 * to BuildTATPassport or BuildReactorPassport. The finished page is read back as text, either as a
 * whole or one titled block at a time through Section. Cases that change the frequency or the
 * interface language touch settings shared with the other cases, whose expected texts are English
 * and mostly assume the default frequency.
 */
#include "export/equipment_passport.h"

#include <gtest/gtest.h>

#include "export/passport_test.h"

using namespace korv;
using namespace korv::exportx;
using namespace korv::model;
using korv::test::Branch;
using korv::test::FindRow;
using korv::test::RowCells;
using korv::test::SketchPlaces;
using korv::test::TatRow;
using korv::test::ZeroBranch;

// Expected pages laid out by hand from the fixtures (cells as
// "half-column:span:text", "#" numbers, "*" headings). Every branch of the
// fixtures has Z1 = 3 + j4 and Z0 = 6 + j8: moduli 5 and 10, the angle
// atan(4/3) = 53.1301° = 53°07′, written "53.07".

namespace {

using korv::test::ExpectRows;
using korv::test::Rows;

// Adds nothing to its base: it gives the cases below their suite name, and any set-up or clean-up
// between them comes from PassportTest.
class EquipmentPassport : public korv::test::PassportTest {};

// The rows under the label at the given text, up to the next heading.
Rows Section(const TPassportPage& page, const std::string& title) {
    // Takes the first row that matches the title, so when two blocks carry the same heading the
    // later one can't be reached this way. The heading row itself is left out of the result, and a
    // page without it gives an empty list.
    Rows out;
    const int first = FindRow(page, title);
    // A non-fatal check, because the fatal ASSERT macros of GoogleTest need a function that
    // returns void. The early return below then keeps the loop from starting at row 0 when FindRow
    // gave -1.
    EXPECT_GE(first, 0) << title;
    if (first < 0) return out;
    for (int r = first + 1; r < page.RowCount; ++r) {
        const auto cells = RowCells(page, r);
        // A heading is a starred cell that spans all 16 half-columns. Table headers are starred
        // too but narrower, as in "0:4:*Port", so they stay inside the section. Rows without cells
        // are kept as empty lists, so indexes into the result match page rows counted from the
        // heading.
        if (!cells.empty() && cells[0].rfind("0:16:*", 0) == 0) break;
        out.push_back(cells);
    }
    return out;
}

// A result that the page builders treat as calculated: idCurrent is 0 here, against -1 in Blank.
// The list of circuits may be empty, which the duplex reactor case uses to get "No fault branches"
// instead of "Not calculated".
model::struct_SegmentResult Calculated(std::vector<model::struct_CircuitResult> circuits) {
    model::struct_SegmentResult r;
    r.idCurrent = 0;
    r.Calc_Col = 3;
    r.circuits = std::move(circuits);
    return r;
}

// The counterpart of Calculated: with idCurrent at -1 the branch tables show a status row in place
// of branches, and the sketches are marked as not calculated.
model::struct_SegmentResult Blank() {
    model::struct_SegmentResult r;
    r.idCurrent = -1;
    return r;
}

const std::vector<std::string> kBranchHeader = {"0:3:*Branch", "3:3:*Bus",   "6:2:*R, Ω", "8:2:*X, Ω",
                                                "10:2:*|Z|, Ω", "12:2:*φ, °", "14:2:*K"};

// Checks a whole transformer page row by row, which also fixes the order of the blocks. The later
// transformer cases look at single sections and at the rows that differ from this layout.
TEST_F(EquipmentPassport, TwoWindingTransformer) {
    // Scheme 10: no MV rows anywhere, no S_VSN or N_VSN; the basis of
    // V_VSN 1 is shown as LV.
    model::struct_varTAT row = TatRow(0, 3, 2, 0);
    // The arguments of TatRow are the kind, the number of phases, the number of windings and the
    // number of LV sections. The 1 set here has to come back as "LV" in the Basis row; the
    // autotransformer case leaves the field alone and expects "HV".
    row.V_VSN = 1;
    TPassportPage page;
    // One circuit for branch 0 between buses 10 and 30 is enough for one row in each branch table
    // and for the G₁ and B₁ pair at the end of the page.
    BuildTATPassport(page, row, Calculated({Branch(0, "10", "30")}));
    const Rows expected = {
        {"0:16:*Equipment passport · T1  TDN-16000/110"},
        {"0:16:*Transformer · 3 ph."},
        {"0:4:*Symbol", "4:6:*Positive · Z₁", "10:6:*Zero · Z₀"},
        {}, {}, {}, {}, {}, {}, {}, {},  // the sketches
        {"0:16:*Nameplate data"},
        {"0:4:*Port", "4:4:*Unom, kV", "8:4:*Snom, MVA", "12:4:*Inom, A"},
        {"0:4:HV", "4:4:#115.0000", "8:4:#16.0000", "12:4:#80.3000"},
        {"0:4:LV", "4:4:#11.0000", "8:4:#16.0000", "12:4:#840.0000"},
        {"0:8:Windings", "8:8:#2.0000"},
        {"0:8:Winding connection group", "8:8:Y₀ / Δ"},
        {"0:8:Pxx, kW", "8:8:#18.0000"},
        {"0:8:Ixx, %", "8:8:#0.7000"},
        {"0:16:*Short-circuit test"},
        {"0:4:*Branch", "4:3:*uk, %", "7:3:*uk −, %", "10:3:*uk +, %", "13:3:*Pk, kW"},
        {"0:4:HV–LV", "4:3:#10.5000", "7:3:#10.2000", "10:3:#10.9000", "13:3:#85.0000"},
        {"0:16:*Voltage regulation"},
        {"0:8:On-load tap changer", "8:8:Yes"},
        {"0:8:Installation location of Under-load Tap-changing", "8:8:HV"},
        {"0:8:U RPN, kV", "8:8:#115.0000"},
        {"0:8:Number of control steps to \"+\"", "8:8:#9.0000"},
        {"0:8:Adjustment step to \"+\" %", "8:8:#1.7800"},
        {"0:8:Number of control steps to \"-\"", "8:8:#9.0000"},
        {"0:8:Adjustment step to \"-\" %", "8:8:#1.7800"},
        {"0:16:*Calculation input"},
        {"0:8:Dispatch name", "8:8:T1"},
        {"0:8:Serial number", "8:8:—"},
        {"0:8:Bus HV", "8:8:10"},
        {"0:8:Bus LV", "8:8:30"},
        {"0:8:Nel", "8:8:#5.0000"},
        {"0:8:Basis", "8:8:LV"},
        {"0:8:U HV, kV", "8:8:#115.0000"},
        {"0:8:U LV, kV", "8:8:#11.0000"},
        {"0:8:On-load tap changer", "8:8:No"},
        {"0:8:Include winding resistance", "8:8:No"},
        {"0:8:Include the tap position", "8:8:No"},
        {"0:8:Include the neutral impedance", "8:8:No"},
        {"0:8:Estimate Z₀", "8:8:No"},
        {"0:16:*Neutral grounding"},
        {"0:4:*Port", "4:3:*Winding connection group", "7:2:*Neutral", "9:4:*Grounding", "13:3:*Zn, Ω"},
        {"0:4:HV", "4:3:Y₀", "7:2:—", "9:4:Solid grounding", "13:3:—"},
        {"0:4:LV", "4:3:Δ", "7:2:—", "9:4:—", "13:3:—"},
        {"0:8:Zn (legacy), Ω", "8:8:#0.0000"},
        {"0:16:*Branches · Z₁"},
        kBranchHeader,
        {"0:3:Branch", "3:3:10 → 30", "6:2:#3.0000", "8:2:#4.0000", "10:2:#5.0000", "12:2:#53.07", "14:2:#1.0455"},
        {"0:16:*Branches · Z₀"},
        kBranchHeader,
        {"0:3:Branch", "3:3:10 → 30", "6:2:#6.0000", "8:2:#8.0000", "10:2:#10.0000", "12:2:#53.07", "14:2:#1.0455"},
        // The results hold the magnetizing values in µS.
        {"0:16:*No-load admittances"},
        {"0:8:10–30 · G₁, µS", "8:8:#0.7500"},
        {"0:8:10–30 · B₁, µS", "8:8:#1.2500"},
    };
    // The count is compared as well as the contents, so a row added after the last expected one is
    // noticed too.
    EXPECT_EQ(page.RowCount, static_cast<int>(expected.size()));
    ExpectRows(page, 0, expected);
    // Three sketches in half-columns 0, 4 and 10, 8 rows from row 3.
    EXPECT_EQ(SketchPlaces(page), (std::vector<std::string>{"6 0 3 4 8", "6 4 3 6 8", "6 10 3 6 8"}));
    // The position of a sketch in the list decides its mode: 0 stands under the Symbol header, 1
    // under Positive and 2 under Zero. The three share the same source row and carry no title of
    // their own, since the header row above them already names them.
    for (int m = 0; m < 3; ++m) {
        const TPassportSketch& s = page.Sketches[static_cast<std::size_t>(m)];
        EXPECT_EQ(s.Mode, m);
        EXPECT_TRUE(s.IsTransformer);
        EXPECT_TRUE(s.Calculated);
        EXPECT_EQ(s.TAT, row);
        EXPECT_EQ(s.Title, "");
    }
}

// Same unit as in the first case, but with a blank result. The nameplate and input blocks don't
// depend on a calculation, so what changes is the end of the page: status rows replace the
// branches and the admittance block is left out.
TEST_F(EquipmentPassport, UncalculatedTransformer) {
    TPassportPage page;
    BuildTATPassport(page, TatRow(0, 3, 2, 0), Blank());
    // The branch tables say what the sketches say.
    for (const TPassportSketch& s : page.Sketches) EXPECT_FALSE(s.Calculated);
    const std::vector<std::string> status = {"0:8:Status", "8:8:Not calculated"};
    EXPECT_EQ(Section(page, "Branches · Z₁"), (Rows{kBranchHeader, status}));
    EXPECT_EQ(Section(page, "Branches · Z₀"), (Rows{kBranchHeader, status}));
    EXPECT_EQ(FindRow(page, "No-load admittances"), -1);
    // With no admittance block after it, the status row of the Z₀ table is the last row of the
    // page.
    EXPECT_EQ(RowCells(page, page.RowCount - 1), status);
}

TEST_F(EquipmentPassport, SplitWindingOfThreeSections) {
    // Scheme 21: LV1 (Bus_NN1), the LV label + "2" (Bus_NN) and the LV2
    // label + " / 3" (Bus_NN2); per-winding neutral data on a Y₀ LV winding.
    model::struct_varTAT row = TatRow(2, 3, 2, 3);
    // A value that shows up as its own "kr" row in the nameplate, next to the number of LV
    // sections. The two-winding case has neither row.
    row.TAT.kr = 3.5;
    // Gives the short-circuit test a third row, LV1–LV2, after the header and HV–LV. The values
    // left unset in that row print as 0.0000, not as a dash.
    row.TAT.uk_n1n2 = 20;
    // This field reaches the neutral table, where the three sections then read Y₀. The nameplate
    // still says "Y₀ / Δ", because its group comes from the catalog part of the row.
    row.YD_NN = 0;
    // Selects the per-winding neutral data. HV has no link here and so reads "Isolated" with
    // dashes, while the same winding in the two-winding case, which leaves this field as the
    // fixture sets it, reads "Solid grounding".
    row.NeutralFormat = 1;
    row.NeutralLinks.NN1 = 2;
    row.NeutralLinks.NN2 = 5;  // no neutral group of a section
    row.NeutralLinks.NN3 = 4;
    // An explicit zero on a linked neutral is still printed, as 0.0000 beside "Solid grounding".
    // The dash in the Zn column is kept for windings without a link or without a grounded neutral.
    row.Z_reac_NN1 = 0;
    row.NeutralMode_NN3 = 3;
    row.Z_reac_NN3 = 12.5;
    row.Bus_F = "41";
    TPassportPage page;
    BuildTATPassport(page, row, Calculated({Branch(0, "10", "40")}));
    EXPECT_EQ(Section(page, "Nameplate data"),
              (Rows{{"0:4:*Port", "4:4:*Unom, kV", "8:4:*Snom, MVA", "12:4:*Inom, A"},
                    {"0:4:HV", "4:4:#115.0000", "8:4:#16.0000", "12:4:#80.3000"},
                    {"0:4:LV", "4:4:#11.0000", "8:4:#16.0000", "12:4:#840.0000"},
                    {"0:8:Windings", "8:8:#2.0000"},
                    {"0:8:LV sections", "8:8:#3.0000"},
                    {"0:8:kr", "8:8:#3.5000"},
                    {"0:8:Winding connection group", "8:8:Y₀ / Δ"},
                    {"0:8:Pxx, kW", "8:8:#18.0000"},
                    {"0:8:Ixx, %", "8:8:#0.7000"}}));
    const Rows test = Section(page, "Short-circuit test");
    ASSERT_EQ(test.size(), 3u);
    EXPECT_EQ(test[2], (std::vector<std::string>{"0:4:LV1–LV2", "4:3:#20.0000", "7:3:#0.0000", "10:3:#0.0000",
                                                 "13:3:#0.0000"}));
    const Rows input = Section(page, "Calculation input");
    // Skips the dispatch name and the serial number and takes rows 2 to 8: six bus rows and Nel.
    // Row 9 is the basis, which puts N_VSN at index 10 in the check further down.
    const Rows buses(input.begin() + 2, input.begin() + 9);
    EXPECT_EQ(buses, (Rows{{"0:8:Bus HV", "8:8:10"},
                           {"0:8:Bus LV1", "8:8:31"},
                           {"0:8:Bus LV2", "8:8:30"},
                           {"0:8:Bus LV2 / 3", "8:8:32"},
                           {"0:8:Bus central", "8:8:40"},
                           {"0:8:Split node", "8:8:41"},
                           {"0:8:Nel", "8:8:#5.0000"}}));
    // No MV: no S_VSN row, but the split winding has its N_VSN.
    EXPECT_EQ(input[10], (std::vector<std::string>{"0:8:N_VSN", "8:8:Referred to the centre point"}));
    EXPECT_EQ(FindRow(page, "S_VSN"), -1);
    EXPECT_EQ(Section(page, "Neutral grounding"),
              (Rows{{"0:4:*Port", "4:3:*Winding connection group", "7:2:*Neutral", "9:4:*Grounding", "13:3:*Zn, Ω"},
                    {"0:4:HV", "4:3:Y₀", "7:2:—", "9:4:Isolated", "13:3:—"},
                    // Link 2 takes the first section's data: no impedance, solid.
                    {"0:4:LV1", "4:3:Y₀", "7:2:#2", "9:4:Solid grounding", "13:3:#0.0000"},
                    // Link 5 is no group: the connection with link 0.
                    {"0:4:LV2", "4:3:Y₀", "7:2:—", "9:4:Isolated", "13:3:—"},
                    // Link 4 takes the third section's: mode 3 is a resistor.
                    {"0:4:LV3", "4:3:Y₀", "7:2:#4", "9:4:Resistor", "13:3:#12.5000"}}));
}

TEST_F(EquipmentPassport, AutotransformerNeutralsAndEstimate) {
    // Scheme 30: MV rows everywhere; the MV neutral repeats the HV one.
    model::struct_varTAT row = TatRow(1, 3, 3, 0);
    // The test values of the pairs that exist because of the MV winding. The table grows to four
    // rows: the header, HV–LV, HV–MV and MV–LV, the last one holding the 32 set below.
    row.TAT.uk_vs = 11;
    row.TAT.uk_sn = 32;
    row.TAT.Y_SN = 0;
    row.YD_SN = 0;
    row.YD_NN = 1;
    row.NeutralFormat = 1;
    // The first three links belong to HV, MV and LV, and all three point at neutral 1. HV and MV
    // therefore have to print the same grounding and impedance.
    row.NeutralLinks = {1, 1, 1, 0, 0, 0};
    row.NeutralMode_VN = 4;
    row.Z_reac_VN = 7;
    // Deliberately different from the HV data: if the MV row used its own fields, it would read
    // "Resistor" and 99.0000 instead of "Reactor" and 7.0000.
    row.NeutralMode_SN = 3;
    row.Z_reac_SN = 99;
    row.Z_reac_NN1 = 5;
    row.S_VSN = 1;
    row.RPN = 0;
    row.RPN_i = -2;
    // The two limits agree with nine steps of 1.78 % around 115 kV, a range of 16.02 %: 115 ×
    // 0.8398 is about 96.6 and 115 × 1.1602 is about 133.4.
    row.Urpn_min = 96.6;
    row.Urpn_max = 133.4;
    row.calc_09Z1 = true;
    // Expected as two rows that share the label Kz0: one with the number 0.8500 and one with the
    // text "(manual)".
    row.Kz0Override = 0.85;
    row.TAT.RPN_Side = 1;
    TPassportPage page;
    // Three branches that meet at bus 40, the centre point: HV to centre, MV to centre and centre
    // to LV.
    BuildTATPassport(page, row, Calculated({Branch(0, "10", "40"), Branch(1, "20", "40"), Branch(2, "40", "30")}));
    EXPECT_EQ(RowCells(page, 1), (std::vector<std::string>{"0:16:*Autotransformer · 3 ph."}));
    const Rows neutral = Section(page, "Neutral grounding");
    EXPECT_EQ(neutral, (Rows{{"0:4:*Port", "4:3:*Winding connection group", "7:2:*Neutral", "9:4:*Grounding",
                              "13:3:*Zn, Ω"},
                             {"0:4:HV", "4:3:Y₀", "7:2:#1", "9:4:Reactor", "13:3:#7.0000"},
                             {"0:4:MV", "4:3:Y₀", "7:2:#1", "9:4:Reactor", "13:3:#7.0000"},
                             // A Y winding is isolated whatever its impedance.
                             {"0:4:LV", "4:3:Y", "7:2:#1", "9:4:Isolated", "13:3:—"}}));
    const Rows test = Section(page, "Short-circuit test");
    ASSERT_EQ(test.size(), 4u);
    EXPECT_EQ(test[2][0], "0:4:HV–MV");
    EXPECT_EQ(test[3], (std::vector<std::string>{"0:4:MV–LV", "4:3:#32.0000", "7:3:#0.0000", "10:3:#0.0000",
                                                 "13:3:#0.0000"}));
    // The tap changer on side 1 of a row with an MV winding sits at MV.
    EXPECT_EQ(Section(page, "Voltage regulation")[1],
              (std::vector<std::string>{"0:8:Installation location of Under-load Tap-changing", "8:8:MV"}));
    const Rows input = Section(page, "Calculation input");
    // Looks for a complete row, label and value together, wherever it stands in the section. The
    // order of the input rows is left to the cases that compare them by position.
    const auto has = [&input](const std::vector<std::string>& r) {
        return std::find(input.begin(), input.end(), r) != input.end();
    };
    EXPECT_TRUE(has({"0:8:Bus MV", "8:8:20"}));
    EXPECT_TRUE(has({"0:8:Basis", "8:8:HV"}));
    EXPECT_TRUE(has({"0:8:S_VSN", "8:8:Own rated voltage"}));
    EXPECT_TRUE(has({"0:8:N_VSN", "8:8:Referred to the centre point"}));
    EXPECT_TRUE(has({"0:8:U MV, kV", "8:8:#38.5000"}));
    EXPECT_TRUE(has({"0:8:Tap position", "8:8:#-2.0000"}));
    EXPECT_TRUE(has({"0:8:Umin / RPN, kV", "8:8:#96.6000"}));
    // The ratio entered by hand is used and named so.
    EXPECT_TRUE(has({"0:8:Kz0", "8:8:#0.8500"}));
    EXPECT_TRUE(has({"0:8:Kz0", "8:8:(manual)"}));
    // No legacy neutral row in the per-winding format.
    EXPECT_EQ(FindRow(page, "Zn (legacy), Ω"), -1);
    // Two rows, G₁ and B₁, for each of the three branches.
    EXPECT_EQ(Section(page, "No-load admittances").size(), 6u);
}


TEST_F(EquipmentPassport, SeparateZeroSequenceNetwork) {
    model::struct_SegmentResult result = Calculated({Branch(0, "10", "30")});
    // A reference into the result, so the changes made to z further down take effect when the same
    // result is passed to the builder again.
    model::TTATZeroNetworkResult& z = result.TATZero;
    z.UsesSeparateTopology = true;
    // The bus names are matched by index with the Inputs set below. Ports 3 and 4 have no bus,
    // which is why the no-return input at index 3 is labelled "?".
    z.PortBuses = {"10", "20", "30", "", ""};
    z.Model.BranchCount = 5;
    // The arguments after the kind are the two end nodes, the reference node, the ratio, R and X.
    // In the table a port node is replaced by its bus, so znHV becomes 10, while the core shows as
    // C, the first neutral as N1 and the ground as 0.
    z.Model.Branches[0] = ZeroBranch(zbWinding, znHV, znCore, znGround, 1, 3, 4);
    z.Model.Branches[1] = ZeroBranch(zbWinding, znMV, znCore, znHV, 0.3348, 3, 4);
    // A delta winding is printed as "Δ → Δ", not by its end nodes. Its zero impedance still gives
    // a modulus of 0.0000, but the angle is a dash because atan(0/0) has no value.
    z.Model.Branches[2] = ZeroBranch(zbDelta, znLV1, znCore, znHV, 0.0957, 0, 0);
    // A ratio of 0 gives no "Reference" row, so this branch and the grounding one below take one
    // table row each. With two rows for each of the first three branches and the header, the table
    // has 1 + 6 + 2 = 9 rows.
    z.Model.Branches[3] = ZeroBranch(zbInternal, znCore, znNeutral1, znGround, 0, 3, 4);
    z.Model.Branches[4] = ZeroBranch(zbGrounding, znNeutral1, znGround, znGround, 0, 6, 8);
    z.Model.Inputs[0] = {model::ziFinite, {3, 4}};
    z.Model.Inputs[1] = {model::ziAbsent, {}};
    z.Model.Inputs[2] = {model::ziBlocked, {}};
    z.Model.Inputs[3] = {model::ziNoReturn, {}};
    TPassportPage page;
    BuildTATPassport(page, TatRow(0, 3, 2, 0), result);
    // Five branches make the sketches 2·5 + 2 = 12 rows high, and a note
    // follows them.
    EXPECT_EQ(SketchPlaces(page), (std::vector<std::string>{"6 0 3 4 12", "6 4 3 6 12", "6 10 3 6 12"}));
    // Twelve rows from row 3 cover rows 3 to 14, so the note starts at 15 and pushes the nameplate
    // from row 11 to row 17.
    EXPECT_EQ(RowCells(page, 15), (std::vector<std::string>{
                                      "0:16:The zero sequence is modelled as a network of its own: branches between "
                                      "the terminals, the neutrals and the ground."}));
    // The note takes rows 15 and 16.
    EXPECT_EQ(RowCells(page, 16), (std::vector<std::string>{}));
    EXPECT_EQ(RowCells(page, 17), (std::vector<std::string>{"0:16:*Nameplate data"}));
    EXPECT_EQ(Section(page, "Branches · Z₀"),
              (Rows{kBranchHeader,
                    {"0:3:Port", "3:3:10 → C", "6:2:#3.0000", "8:2:#4.0000", "10:2:#5.0000", "12:2:#53.07", "14:2:—"},
                    {"0:8:Reference 0 · ratio", "8:8:#1.0000"},
                    {"0:3:Port", "3:3:20 → C", "6:2:#3.0000", "8:2:#4.0000", "10:2:#5.0000", "12:2:#53.07", "14:2:—"},
                    {"0:8:Reference 10 · ratio", "8:8:#0.3348"},
                    // R = X = 0: no angle.
                    {"0:3:Delta loop", "3:3:Δ → Δ", "6:2:#0.0000", "8:2:#0.0000", "10:2:#0.0000", "12:2:—", "14:2:—"},
                    {"0:8:Reference 10 · ratio", "8:8:#0.0957"},
                    {"0:3:Internal link", "3:3:C → N1", "6:2:#3.0000", "8:2:#4.0000", "10:2:#5.0000", "12:2:#53.07",
                     "14:2:—"},
                    {"0:3:Neutral to ground", "3:3:N1 → 0", "6:2:#6.0000", "8:2:#8.0000", "10:2:#10.0000",
                     "12:2:#53.07", "14:2:—"}}));
    // The inputs: an absent port gives no row.
    EXPECT_EQ(Section(page, "Input zero-sequence impedance"), Rows{});
    // The heading of the inputs is followed at once by a second "Branches · Z₀" heading, which is
    // why Section finds nothing under it. Searching by that second title would return the first
    // table, so the rows are read by their distance from here.
    const int inputs = FindRow(page, "Input zero-sequence impedance");
    EXPECT_EQ(RowCells(page, inputs + 1), (std::vector<std::string>{"0:16:*Branches · Z₀"}));
    EXPECT_EQ(Section(page, "Branches · Z₀").size(), 9u);  // the first table
    std::vector<std::vector<std::string>> after;
    // Four rows: the header, the finite input of bus 10, the blocked one of bus 30 and the unnamed
    // one. Finding the admittance heading right after them shows that the absent port at bus 20
    // left no row.
    for (int r = inputs + 2; r < inputs + 6; ++r) after.push_back(RowCells(page, r));
    EXPECT_EQ(after, (Rows{kBranchHeader,
                           {"0:3:Z₀", "3:3:10 → 0", "6:2:#3.0000", "8:2:#4.0000", "10:2:#5.0000", "12:2:#53.07",
                            "14:2:—"},
                           {"0:8:30", "8:8:No external path"},
                           {"0:8:?", "8:8:No return path"}}));
    EXPECT_EQ(RowCells(page, inputs + 6), (std::vector<std::string>{"0:16:*No-load admittances"}));

    // An error of the network comes first; a ground equivalent replaces
    // the branches, and the sketches stay 8 rows high without a note.
    z.ErrorText = "TAT: Missing bus number for the grounded winding";
    // The page object is used again without being cleared. The builder starts it afresh, as the
    // nameplate heading back at row 11 shows after the next build.
    BuildTATPassport(page, TatRow(0, 3, 2, 0), result);
    EXPECT_EQ(Section(page, "Branches · Z₀")[1],
              (std::vector<std::string>{"0:8:Status", "8:8:TAT: Missing bus number for the grounded winding"}));
    // The error has to go first, because its text would otherwise take the place of the ground
    // equivalent in the table.
    z.ErrorText.clear();
    // The five network branches are still in the model at this point. The single expected row and
    // the sketch height of 8 show that the ground equivalent takes precedence over them.
    z.GroundBranch = {true, "10", "0", {6, 8}};
    BuildTATPassport(page, TatRow(0, 3, 2, 0), result);
    EXPECT_EQ(SketchPlaces(page), (std::vector<std::string>{"6 0 3 4 8", "6 4 3 6 8", "6 10 3 6 8"}));
    EXPECT_EQ(RowCells(page, 11), (std::vector<std::string>{"0:16:*Nameplate data"}));
    EXPECT_EQ(Section(page, "Branches · Z₀"),
              (Rows{kBranchHeader, {"0:3:Ground equivalent", "3:3:10 → 0", "6:2:#6.0000", "8:2:#8.0000",
                                    "10:2:#10.0000", "12:2:#53.07", "14:2:—"}}));
}

TEST_F(EquipmentPassport, SinglePhaseUnitsListPhasesBAndC) {
    model::struct_varTAT row = TatRow(0, 1, 3, 0);  // scheme 13
    // The fields below are filled for one phase each and left alone for the other. If B and C were
    // swapped, or a value landed in the wrong column, the expected table would no longer match.
    row.Name_B = "T1-B";
    row.NZav_C = "778";
    row.Pxx_c = 6.5;
    row.Uk_vn_b = 10.1;
    // The "_Last" value belongs in the "uk +" column, which starts at half-column 10; the field
    // without a suffix, set for phase B above, goes to the plain uk column.
    row.Uk_vs_c_Last = 11.9;
    TPassportPage page;
    BuildTATPassport(page, row, Calculated({Branch(0, "10", "30")}));
    EXPECT_EQ(RowCells(page, 1), (std::vector<std::string>{"0:16:*Transformer · 1 ph."}));
    const std::vector<std::string> header = {"0:4:*Branch", "4:3:*uk, %", "7:3:*uk −, %", "10:3:*uk +, %",
                                             "13:3:*Pk, kW"};
    // Both phases repeat the same block of eight rows. Missing names and serial numbers show a
    // dash, whereas missing numbers show 0.0000.
    EXPECT_EQ(Section(page, "Phases B and C"),
              (Rows{{"0:8:B · Dispatch name", "8:8:T1-B"},
                    {"0:8:B · Serial number", "8:8:—"},
                    {"0:8:B Pxx, kW", "8:8:#0.0000"},
                    {"0:8:B Ixx, %", "8:8:#0.0000"},
                    header,
                    {"0:4:B HV–LV", "4:3:#10.1000", "7:3:#0.0000", "10:3:#0.0000", "13:3:#0.0000"},
                    {"0:4:B HV–MV", "4:3:#0.0000", "7:3:#0.0000", "10:3:#0.0000", "13:3:#0.0000"},
                    {"0:4:B MV–LV", "4:3:#0.0000", "7:3:#0.0000", "10:3:#0.0000", "13:3:#0.0000"},
                    {"0:8:C · Dispatch name", "8:8:—"},
                    {"0:8:C · Serial number", "8:8:778"},
                    {"0:8:C Pxx, kW", "8:8:#6.5000"},
                    {"0:8:C Ixx, %", "8:8:#0.0000"},
                    header,
                    {"0:4:C HV–LV", "4:3:#0.0000", "7:3:#0.0000", "10:3:#0.0000", "13:3:#0.0000"},
                    {"0:4:C HV–MV", "4:3:#0.0000", "7:3:#0.0000", "10:3:#11.9000", "13:3:#0.0000"},
                    {"0:4:C MV–LV", "4:3:#0.0000", "7:3:#0.0000", "10:3:#0.0000", "13:3:#0.0000"}}));
    // Three-phase units have no such block.
    BuildTATPassport(page, TatRow(0, 3, 3, 0), Calculated({}));
    EXPECT_EQ(FindRow(page, "Phases B and C"), -1);
}

// ---- Reactors -----------------------------------------------------------

TEST_F(EquipmentPassport, ShuntReactor) {
    // Type 6 grounded through an impedance, zero sequence unset but with
    // stored R0 and X0 (taken as entered by hand), calculated at 60 Hz.
    app::Config().F = 60;
    // The frequency set above is shared program state. The duplex reactor case expects 50.0000 in
    // the same row, so the change must not outlast this test.
    model::struct_varReac row = korv::test::ReacRow(6);
    row.SwitchState = 2;
    // Mode 3 is printed as "Grounded through an impedance" and comes with the Rn and Xn rows that
    // hold the two values set below.
    row.NeutralMode = 3;
    row.R_N = 1.5;
    row.X_N = 40;
    row.HasRX0 = true;
    // These two values appear in the input block only. The Z₀ table takes its numbers from the
    // calculation result, hence 6 and 8 there and not 2 and 350.
    row.R0 = 2;
    row.X0 = 350;
    row.ModelCalculated = true;
    // The second circuit result names branch 5, beyond the branch list.
    TPassportPage page;
    // Each table is expected to hold a single branch row, so the circuit numbered 5 has to be
    // dropped without a trace. The K column is a dash because a reactor has no ratio.
    BuildReactorPassport(page, row, Calculated({Branch(0, "1", "0"), Branch(5, "x", "y")}));
    const Rows expected = {
        {"0:16:*Equipment passport · LR1 RBA-10-1000"},
        {"0:16:*Fixed shunt reactor"},
        {"0:4:*Symbol", "4:6:*Positive · Z₁", "10:6:*Zero · Z₀"},
        {}, {}, {}, {}, {}, {}, {}, {},
        {"0:16:*Nameplate data"},
        {"0:8:Un, kV", "8:8:#10.0000"},
        {"0:8:Rated current, A", "8:8:#1000.0000"},
        {"0:8:Xr, Ω", "8:8:#0.3500"},
        {"0:8:Lnom, mH", "8:8:#0.0000"},
        {"0:8:Qnom, Mvar", "8:8:#0.0000"},
        {"0:8:ΔP, kW", "8:8:#7.5000"},
        {"0:8:Loss basis", "8:8:One phase winding or section"},
        {"0:16:*Calculation input"},
        {"0:8:Dispatch name", "8:8:LR1"},
        {"0:8:Bus node", "8:8:1"},
        // A shunt reactor ends at the ground.
        {"0:8:Bus2", "8:8:0"},
        {"0:8:Breaker", "8:8:Closed"},
        {"0:8:Neutral grounding", "8:8:Grounded through an impedance"},
        {"0:8:Rn, Ω", "8:8:#1.5000"},
        {"0:8:Xn, Ω", "8:8:#40.0000"},
        {"0:8:Zero", "8:8:Z₀ entered by hand"},
        {"0:8:R₀, Ω", "8:8:#2.0000"},
        {"0:8:X₀, Ω", "8:8:#350.0000"},
        // The settings' frequency, not a fixed 50.
        {"0:8:f, Hz", "8:8:#60.0000"},
        {"0:16:*Branches · Z₁"},
        kBranchHeader,
        {"0:3:Shunt reactor", "3:3:1 → 0", "6:2:#3.0000", "8:2:#4.0000", "10:2:#5.0000", "12:2:#53.07", "14:2:—"},
        {"0:16:*Branches · Z₀"},
        kBranchHeader,
        {"0:3:Shunt reactor", "3:3:1 → 0", "6:2:#6.0000", "8:2:#8.0000", "10:2:#10.0000", "12:2:#53.07", "14:2:—"},
    };
    EXPECT_EQ(page.RowCount, static_cast<int>(expected.size()));
    ExpectRows(page, 0, expected);
    EXPECT_EQ(SketchPlaces(page), (std::vector<std::string>{"6 0 3 4 8", "6 4 3 6 8", "6 10 3 6 8"}));
    for (const TPassportSketch& s : page.Sketches) {
        EXPECT_FALSE(s.IsTransformer);
        EXPECT_TRUE(s.Calculated);
        EXPECT_EQ(s.Reac, row);
    }
}

// A reactor with two legs lists both leg nodes and the centre node where the shunt type has Bus2.
// It has no breaker or neutral rows, and the complete comparison of the input block would show
// them if they appeared.
TEST_F(EquipmentPassport, DuplexReactorNotCalculated) {
    model::struct_varReac row = korv::test::ReacRow(2);
    row.ZeroMode = 2;
    TPassportPage page;
    BuildReactorPassport(page, row, Blank());
    EXPECT_EQ(RowCells(page, 1), (std::vector<std::string>{"0:16:*Duplex current-limiting reactor"}));
    for (const TPassportSketch& s : page.Sketches) EXPECT_FALSE(s.Calculated);
    const Rows nameplate = Section(page, "Nameplate data");
    EXPECT_EQ(nameplate.back(), (std::vector<std::string>{"0:8:ksv", "8:8:#0.5000"}));
    const Rows input = Section(page, "Calculation input");
    EXPECT_EQ(input, (Rows{{"0:8:Dispatch name", "8:8:LR1"},
                           {"0:8:Bus node", "8:8:1"},
                           {"0:8:Leg 1", "8:8:3"},
                           {"0:8:Leg 2", "8:8:4"},
                           {"0:8:Center node", "8:8:5"},
                           {"0:8:Zero", "8:8:Z₀ = Z₁"},
                           {"0:8:f, Hz", "8:8:#50.0000"}}));
    const std::vector<std::string> status = {"0:8:Status", "8:8:Not calculated"};
    EXPECT_EQ(Section(page, "Branches · Z₁"), (Rows{kBranchHeader, status}));
    EXPECT_EQ(Section(page, "Branches · Z₀"), (Rows{kBranchHeader, status}));
    // Calculated but without a result: no branches.
    row.ModelCalculated = true;
    // This status differs from the one above: "Not calculated" stands for a blank result, "No
    // fault branches" for a finished calculation whose list of circuits is empty.
    BuildReactorPassport(page, row, Calculated({}));
    EXPECT_EQ(Section(page, "Branches · Z₀")[1], (std::vector<std::string>{"0:8:Status", "8:8:No fault branches"}));
}

TEST_F(EquipmentPassport, DcSmoothingReactor) {
    model::struct_varReac row = korv::test::ReacRow(14);
    row.ModelCalculated = true;
    TPassportPage page;
    // A normal branch result is passed in on purpose. The tables still have to show the DC status,
    // so the reactor type takes precedence over the circuits.
    BuildReactorPassport(page, row, Calculated({Branch(0, "1", "2")}));
    EXPECT_EQ(RowCells(page, 1), (std::vector<std::string>{"0:16:*DC smoothing reactor"}));
    EXPECT_EQ(FindRow(page, "f, Hz"), -1);
    const Rows input = Section(page, "Calculation input");
    EXPECT_EQ(input[1], (std::vector<std::string>{"0:8:Bus node", "8:8:1"}));
    EXPECT_EQ(input[2], (std::vector<std::string>{"0:8:Bus2", "8:8:2"}));
    const std::vector<std::string> status = {"0:8:Status", "8:8:DC circuit. No AC short-circuit branch"};
    EXPECT_EQ(Section(page, "Branches · Z₁"), (Rows{kBranchHeader, status}));
    EXPECT_EQ(Section(page, "Branches · Z₀"), (Rows{kBranchHeader, status}));
}

// Calls the text helpers directly, including codes outside their range. Connections are named for
// 0 to 3 and sides from 0 up, so 4 and -1 both give a dash.
TEST_F(EquipmentPassport, HelperTexts) {
    EXPECT_EQ(ConnectionText(0), "Y₀");
    EXPECT_EQ(ConnectionText(3), "Δ (open)");
    EXPECT_EQ(ConnectionText(4), "—");
    EXPECT_EQ(SideText(1), "MV");
    EXPECT_EQ(SideText(-1), "—");
    EXPECT_EQ(YesNoText(true), "Yes");
    EXPECT_EQ(ZeroBranchKindText(zbGrounding), "Neutral to ground");
    // Empty bus names show a dash.
    TPassportPage page;
    // With true as the last argument the K cell holds a number, here 0.0000, where other tables
    // show a dash. The zero impedance again leaves the angle empty.
    AddBranchRow(page, "B", "", "7", model::struct_Z{}, true);
    EXPECT_EQ(RowCells(page, 0), (std::vector<std::string>{"0:3:B", "3:3:— → 7", "6:2:#0.0000", "8:2:#0.0000",
                                                            "10:2:#0.0000", "12:2:—", "14:2:#0.0000"}));
    EXPECT_EQ(page.RowCount, 1);
}

TEST_F(EquipmentPassport, TheConnectionGroupIsTheNameplates) {
    // The nameplate's group comes from the catalog record (Y_VN, Y_SN,
    // Y_NN), the neutral table's connections from the row (YD_VN, YD_SN,
    // YD_NN); the two are set apart here so that a swap would show.
    struct Case {
        int windings, y_vn, y_sn, y_nn, yd_vn, yd_sn, yd_nn;
        const char *group, *hv, *lv;
    };
    // In the third case the catalog codes 0, 1, 3 give "Y₀ / Y / Δ (open)", while the row codes 2
    // and 1 give Δ for HV and Y for LV. With two windings the MV code is ignored. The last case
    // uses codes without a name, up to 255, the largest value the byte field can hold, and expects
    // dashes.
    const Case cases[] = {
        {2, 0, 0, 2, 1, 0, 3, "Y₀ / Δ", "4:3:Y", "4:3:Δ (open)"},
        {2, 2, 0, 0, 0, 0, 2, "Δ / Y₀", "4:3:Y₀", "4:3:Δ"},
        {3, 0, 1, 3, 2, 0, 1, "Y₀ / Y / Δ (open)", "4:3:Δ", "4:3:Y"},
        {2, 7, 0, 255, 0, 0, 2, "— / —", "4:3:Y₀", "4:3:Δ"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.group);
        model::struct_varTAT row = TatRow(0, 3, k.windings, 0);
        row.TAT.Y_VN = static_cast<std::uint8_t>(k.y_vn);
        row.TAT.Y_SN = static_cast<std::uint8_t>(k.y_sn);
        row.TAT.Y_NN = static_cast<std::uint8_t>(k.y_nn);
        row.YD_VN = k.yd_vn;
        row.YD_SN = k.yd_sn;
        row.YD_NN = k.yd_nn;
        TPassportPage page;
        BuildTATPassport(page, row, Calculated({Branch(0, "10", "30")}));
        const int group = FindRow(page, "Winding connection group");
        // Stops the test here if the row is missing, because the index is used below both to read
        // a row and as the start of the next search.
        ASSERT_GE(group, 0);
        EXPECT_EQ(RowCells(page, group).at(1), "8:8:" + std::string(k.group));
        // The same words label the nameplate row and a column of the neutral table, so the second
        // search starts one row after the first hit.
        const int neutral = FindRow(page, "Winding connection group", group + 1);  // the neutral table's header
        ASSERT_GT(neutral, group);
        EXPECT_EQ(RowCells(page, neutral + 1).at(1), k.hv);
        // Searched from the neutral table on, since the nameplate has an LV row of its own. A
        // fixed offset would not do: with three windings an MV row stands between HV and LV.
        EXPECT_EQ(RowCells(page, FindRow(page, "LV", neutral)).at(1), k.lv);
    }
}

TEST_F(EquipmentPassport, TheWindowFixturesAgreeWithTheirNameplates) {
    // The units the export window shows: the group on the nameplate names
    // the windings the row's symbol draws.
    for (const reportfix::TatUnit& u : {reportfix::TwoWindingUnit(), reportfix::AutoUnit(), reportfix::SplitUnit()}) {
        SCOPED_TRACE(u.row.Name);
        const bool mv = u.row.TAT.N_Windings == 3;
        EXPECT_EQ(u.row.TAT.Y_VN, u.row.YD_VN);
        // Without an MV winding the MV codes name nothing on the page, so they are allowed to
        // differ.
        if (mv) {
            EXPECT_EQ(u.row.TAT.Y_SN, u.row.YD_SN);
        }
        EXPECT_EQ(u.row.TAT.Y_NN, u.row.YD_NN);
        TPassportPage page;
        BuildTATPassport(page, u.row, u.result);
        // The expected text is built from the row's connections, while the page takes its group
        // from the catalog record. Codes 0 and 2 in a two-winding unit, for example, have to meet
        // as "Y₀ / Δ".
        const std::string want = ConnectionText(u.row.YD_VN) + " / " +
                                 (mv ? ConnectionText(u.row.YD_SN) + " / " : std::string()) +
                                 ConnectionText(u.row.YD_NN);
        EXPECT_EQ(RowCells(page, FindRow(page, "Winding connection group")).at(1), "8:8:" + want);
    }
}

TEST_F(EquipmentPassport, TheTransformerKindIsNamedInTheInterfaceLanguage) {
    struct Case {
        const char* language;
        int kind;
        const char* title;
    };
    const Case cases[] = {
        {"English.ini", 0, "0:16:*Transformer · 3 ph."},
        {"English.ini", 1, "0:16:*Autotransformer · 3 ph."},
        {"English.ini", 2, "0:16:*Transformer, split LV winding · 3 ph."},
        {"English.ini", 3, "0:16:*Autotransformer, split LV winding · 3 ph."},
        // The Russian names are the catalog's own.
        {"Russian.ini", 0, "0:16:*Трансформатор · 3 ф."},
        {"Russian.ini", 1, "0:16:*Автотрансформатор · 3 ф."},
        {"Russian.ini", 2, "0:16:*Т с расщ. обм. НН · 3 ф."},
        {"Russian.ini", 3, "0:16:*АТ с расщ. обм. НН · 3 ф."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.kind));
        // The language is shared state as well. The table ends with a Russian case and the other
        // tests compare English texts, so the setting has to be put back before another test runs.
        app::Config().LanguageFile = c.language;
        app::SetInterfaceLanguage(app::GetAppBaseDir(), c.language);
        TPassportPage page;
        // The number of LV sections stays 0 for all kinds, so the words about a split winding in
        // the title follow from the kind alone.
        BuildTATPassport(page, TatRow(c.kind, 3, 2, 0), Calculated({Branch(0, "10", "30")}));
        EXPECT_EQ(RowCells(page, 1), (std::vector<std::string>{c.title}));
    }
}

}  // namespace
