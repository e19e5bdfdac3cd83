/*
 * Checks the page model that BuildPassportTable makes from a segment, its calculation details and
 * a number, with no drawing involved. Each test takes a segment from the fixtures or fills one in
 * place, builds the page and turns its cells into short strings, which are compared with rows
 * written out by hand. Sketches hold their own data and only reserve rows in the table, so their
 * places, points and routes are checked apart from the cells. Sketch places are absolute row
 * numbers, so a row added to or removed from an expected table also moves the sketches below it.
 * Settings come from the shared app::Config(), which one test changes.
 */
#include "export/passport_table.h"

#include <gtest/gtest.h>

#include "export/passport_test.h"

using namespace korv;
using namespace korv::exportx;
using korv::test::PageRows;
using korv::test::RowCells;
using korv::test::SketchPlaces;

// The expected pages are laid out by hand from the fixtures of
// passport_fixtures.h. Cells read "half-column:span:text", "#" marking a
// number and "*" a heading. Numbers worked out by hand:
// - every insulator string is (1.5 + 8) × 170 mm = 1.615 m, so the
//   conductors hang at y - 1.615 m and the sag is the lowest conductor
//   height less Hmin: 18.385 - 6 = 12.385 m (20.385 - 6 = 14.385 m on the
//   higher tower);
// - the phase conductor's equivalent radius is 0.81 × 21.6 / 2 = 8.748 mm;
// - the earth wire's Kgmd is 1 / 10^(0.65 / 0.145) = 3.29e-5 (below 5e-5,
//   so written "3.3E-5"), its equivalent radius 5.5 mm × 3.29e-5 = 1.8e-4 mm.

namespace {

using korv::test::ExpectRows;
using korv::test::Rows;

// Adds nothing to the base fixture; it gives the tests here their own suite name. GoogleTest
// builds a new fixture object for each test, so state passes between tests only through globals
// such as app::Config().
class PassportTable : public korv::test::PassportTest {};

// A whole row in the cell notation, not a bare text: it starts at half-column 0, spans all 16 and
// has neither mark, so it is neither a number nor a heading. It follows the wire tables of both
// overhead lines below.
const char* const kWireNote =
    "0:16:D — wire diameter; Kgmd — geometric mean radius factor; Rep — equivalent radius of the phase or bundle.";
// Expected after both earth wire tables below, since each has a wire with X50 = 0.65 whose Kgmd is
// derived from it.
const char* const kShieldNote = "0:16:For an earth wire with a given X50, Kgmd is worked out from X50.";

// The full overhead page: two lines in use with an unused row between them, two circuits sharing a
// tower, an earth wire serving as a phase, an absent earth wire, and details with distance series.
// That earth wire is circuit 3, which is why the conductors of the next line are circuit 4.
TEST_F(PassportTable, OverheadSegment) {
    TPassportPage page;
    // The title shows one less than the last argument: 2 here gives "Segment passport 1", and the
    // other tests pass 5 and 3 to get 4 and 2.
    BuildPassportTable(page, korv::test::OverheadSegment(), {korv::test::OverheadDetails()}, 2);
    // The line break is part of the heading's text and must match exactly. The phase and earth
    // wire tables share this heading, so it is written once.
    const std::string ohm = "6:1:*R50,\nΩ/km";
    // The position in this list is the row number on the page, from 0. The first "Voltage" row is
    // number 5, where the first tower sketch starts. Rows are 16 half-columns wide, so the last
    // cell of a full row ends there, as "14:2" does. Rows beginning at half-column 6 leave 0 to 5
    // free for the sketch beside them. The empty rows under the route offsets hold no cells but
    // must be listed, because the two plans take up seven rows.
    const Rows expected = {
        {"0:16:*Segment passport 1 · Line A"},
        {"0:4:*Length, km", "4:4:#12.5000", "8:4:*Frequency, Hz", "12:4:#60.0000"},
        // The details ask for 0 subdivisions: shown as 1.
        {"0:4:*Requested subdivisions", "4:4:#1.0000", "8:4:*Method", "12:4:Symmetrical components"},
        {"0:16:*OHL 1 · P110-2 · Circuit 1 A–B · Circuit 2 A–C"},
        {"0:4:*Rg, Ω·m", "4:4:#100.0000", "8:4:*Dg, m", "12:4:#935.0000"},
        {"6:6:Voltage, kV", "12:4:#110.0000"},
        {"6:6:Temperature, °C", "12:4:#20.0000"},
        {"6:10:*Suspension coordinates"},
        {"6:4:*Element", "10:2:*X, m", "12:2:*Y, m", "14:2:*Ynew, m"},
        {"6:4:Circuit 1 A", "10:2:#-4.0000", "12:2:#20.0000", "14:2:#18.3850"},
        {"6:4:Circuit 1 B", "10:2:#-6.0000", "12:2:#24.0000", "14:2:#22.3850"},
        {"6:4:Circuit 1 C", "10:2:#-4.0000", "12:2:#28.0000", "14:2:#26.3850"},
        {"6:4:Circuit 2 A", "10:2:#4.0000", "12:2:#20.0000", "14:2:#18.3850"},
        {"6:4:Circuit 2 B", "10:2:#6.0000", "12:2:#24.0000", "14:2:#22.3850"},
        {"6:4:Circuit 2 C", "10:2:#4.0000", "12:2:#28.0000", "14:2:#26.3850"},
        // The earth wire used as a phase is in the sketch; the absent one not.
        {"6:4:Shield wire 1", "10:2:#0.0000", "12:2:#32.0000", "14:2:#32.0000"},
        {"0:16:*Phase conductors"},
        {"0:1:*No.", "1:2:*Wire", "3:1:*Bundle n", "4:1:*Bundle d, mm", "5:1:*D, mm", ohm, "7:1:*Kgmd",
         "8:1:*Rep, mm", "9:1:*Insulator", "10:1:*Insulators", "11:2:*String, m", "13:1:*Hmin, m", "14:2:*Sag, m"},
        {"0:1:#1", "1:2:AC 240/32", "3:1:#1", "4:1:#0", "5:1:#21.6", "6:1:#0.1180", "7:1:#0.8100", "8:1:#8.7480",
         "9:1:PS70", "10:1:#8", "11:2:#1.6150", "13:1:#6.0000", "14:2:#12.3850"},
        {"0:1:#2", "1:2:AC 240/32", "3:1:#1", "4:1:#0", "5:1:#21.6", "6:1:#0.1180", "7:1:#0.8100", "8:1:#8.7480",
         "9:1:PS70", "10:1:#8", "11:2:#1.6150", "13:1:#6.0000", "14:2:#12.3850"},
        {"0:16:*Earth wires"},
        {"0:1:*No.", "1:2:*Wire", "3:1:*Bundle n", "4:1:*Bundle d, mm", "5:1:*D, mm", ohm, "7:1:*X50,\nΩ/km",
         "8:1:*Kgmd", "9:1:*Rep, mm", "10:6:*Mode"},
        {"0:1:#1", "1:2:C 70", "3:1:#0", "4:1:#0", "5:1:#11", "6:1:#2.5000", "7:1:#0.6500", "8:1:#3.3E-5",
         "9:1:#0.0002", "10:6:3 — Used as an overhead line phase · Circuit 3"},
        {"0:1:#2", "1:2:—", "3:1:—", "4:1:—", "5:1:—", "6:1:—", "7:1:—", "8:1:—", "9:1:—",
         "10:6:4 — Earth wire absent"},
        {kWireNote},
        {kShieldNote},
        // Both circuits share their heights, sag and Hmin: one profile.
        {"0:16:*Sag in the span · Circuits 1, 2"},
        {"6:2:*Symbol", "8:6:*Definition", "14:2:*m"},
        {"6:2:Y", "8:6:Insulator string attachment height", "14:2:#20.0000"},
        {"6:2:Ynew", "8:6:Conductor height at the supports", "14:2:#18.3850"},
        {"6:2:f", "8:6:Sag at mid-span", "14:2:#12.3850"},
        {"6:2:Hmin", "8:6:Minimum ground clearance", "14:2:#6.0000"},
        {"6:2:Ynew − f", "8:6:Lowest conductor height at mid-span", "14:2:#6.0000"},
        // The unused row leaves no trace; the next row keeps its own index
        // (its task row 4 names it "OHL 3").
        {"0:16:*OHL 3 · P35 · Circuit 4"},
        {"0:4:*Rg, Ω·m", "4:4:#50.0000", "8:4:*Dg, m", "12:4:#660.0000"},
        {"6:6:Voltage, kV", "12:4:#35.0000"},
        {"6:6:Temperature, °C", "12:4:#20.0000"},
        {"6:10:*Suspension coordinates"},
        {"6:4:*Element", "10:2:*X, m", "12:2:*Y, m", "14:2:*Ynew, m"},
        {"6:4:Circuit 4 A", "10:2:#4.0000", "12:2:#22.0000", "14:2:#20.3850"},
        {"6:4:Circuit 4 B", "10:2:#6.0000", "12:2:#26.0000", "14:2:#24.3850"},
        {"6:4:Circuit 4 C", "10:2:#4.0000", "12:2:#30.0000", "14:2:#28.3850"},
        // Earth wires of all earlier rows count: 2 + 1 + this one.
        {"6:4:Shield wire 4", "10:2:#0.0000", "12:2:#33.0000", "14:2:#33.0000"},
        {"0:16:*Phase conductors"},
        {"0:1:*No.", "1:2:*Wire", "3:1:*Bundle n", "4:1:*Bundle d, mm", "5:1:*D, mm", ohm, "7:1:*Kgmd",
         "8:1:*Rep, mm", "9:1:*Insulator", "10:1:*Insulators", "11:2:*String, m", "13:1:*Hmin, m", "14:2:*Sag, m"},
        {"0:1:#4", "1:2:AC 240/32", "3:1:#1", "4:1:#0", "5:1:#21.6", "6:1:#0.1180", "7:1:#0.8100", "8:1:#8.7480",
         "9:1:PS70", "10:1:#8", "11:2:#1.6150", "13:1:#6.0000", "14:2:#14.3850"},
        {"0:16:*Earth wires"},
        {"0:1:*No.", "1:2:*Wire", "3:1:*Bundle n", "4:1:*Bundle d, mm", "5:1:*D, mm", ohm, "7:1:*X50,\nΩ/km",
         "8:1:*Kgmd", "9:1:*Rep, mm", "10:6:*Mode"},
        {"0:1:#4", "1:2:C 70", "3:1:#0", "4:1:#0", "5:1:#11", "6:1:#2.5000", "7:1:#0.6500", "8:1:#3.3E-5",
         "9:1:#0.0002", "10:6:1 — Single-point grounding"},
        {kWireNote},
        {kShieldNote},
        {"0:16:*Sag in the span · Circuit 4"},
        {"6:2:*Symbol", "8:6:*Definition", "14:2:*m"},
        {"6:2:Y", "8:6:Insulator string attachment height", "14:2:#22.0000"},
        {"6:2:Ynew", "8:6:Conductor height at the supports", "14:2:#20.3850"},
        {"6:2:f", "8:6:Sag at mid-span", "14:2:#14.3850"},
        {"6:2:Hmin", "8:6:Minimum ground clearance", "14:2:#6.0000"},
        {"6:2:Ynew − f", "8:6:Lowest conductor height at mid-span", "14:2:#6.0000"},
        {"0:16:*Route offsets · m"},
        {}, {}, {}, {}, {}, {}, {},  // the two plans
        {"0:4:*Route", "4:3:*Start X, m", "7:3:*End X, m", "10:3:*Start Y, m", "13:3:*End Y, m"},
        {"0:4:OHL 1", "4:3:#0.0000", "7:3:#0.0000", "10:3:#0.0000", "13:3:#0.0000"},
        {"0:4:OHL 3", "4:3:#0.0000", "7:3:#10.0000", "10:3:#0.0000", "13:3:#0.0000"},
        {"0:16:*Distances between route axes · m"},
        {"0:8:*Pair", "8:4:*Start, m", "12:4:*End, m"},
        {"0:8:OHL 1 — OHL 3", "8:4:#0.0000", "12:4:#10.0000"},
        {"0:16:*Calculated distances · m"},
        {"0:1:*Block", "1:3:*From", "4:2:*To", "6:2:*Rsr, m", "8:2:*Self Dsr, m", "10:2:*Dsr for X0, m",
         "12:2:*Dsr for B0, m", "14:2:*Ssr, m"},
        // Rsr and own Dsr of pair 1-1 share a row; the second X0 of pair 1-2
        // needs a row of its own; the core-to-screen distance has no column.
        {"0:1:LL", "1:3:Circuit 1", "4:2:Circuit 1", "6:2:#0.0123", "8:2:#0.5000", "10:2:—", "12:2:—", "14:2:—"},
        {"0:1:LL", "1:3:Circuit 1", "4:2:Circuit 2", "6:2:—", "8:2:—", "10:2:#8.2000", "12:2:—", "14:2:—"},
        {"0:1:LL", "1:3:Circuit 1", "4:2:Circuit 2", "6:2:—", "8:2:—", "10:2:#8.3000", "12:2:—", "14:2:—"},
        {"0:1:LL", "1:3:9", "4:2:Circuit 2", "6:2:#2.0000", "8:2:—", "10:2:—", "12:2:—", "14:2:—"},
        {"0:1:LL", "1:3:Circuit 3 (Shield wire 1)", "4:2:Circuit 3 (Shield wire 1)", "6:2:—", "8:2:#0.0070",
         "10:2:—", "12:2:—", "14:2:—"},
        // The mirrored LT/TL pair once, after the LL rows, before LT.
        {"0:1:LT/TL", "1:3:Circuit 1", "4:2:Shield wire 4", "6:2:—", "8:2:—", "10:2:#12.0000", "12:2:—", "14:2:—"},
        {"0:1:LT", "1:3:Circuit 1", "4:2:Shield wire 4", "6:2:—", "8:2:—", "10:2:—", "12:2:#11.0000", "14:2:—"},
        {"0:1:TT", "1:3:Shield wire 4", "4:2:Shield wire 4", "6:2:—", "8:2:—", "10:2:—", "12:2:—", "14:2:#30.0000"},
        {"0:16:Note: LL — between phase conductors; LT — conductors to earth wires; TL — earth wires to conductors; "
         "TT — between earth wires."},
        {"0:16:Rsr — equivalent radius of a group of conductors. Dsr — geometric mean distance between groups. "
         "Ssr — geometric mean distance to the mirror images in the earth."},
        // Only pair 1-2 for X0 varies (8.0 to 8.4); the core-to-screen
        // series moves by 5e-10, within the 1e-9 tolerance.
        {"0:16:*Distances along the segment · m"},
        {"0:1:*Block", "1:3:*Pair", "4:2:*Distance", "6:2:*First", "8:2:*Last", "10:2:*min", "12:2:*max",
         "14:2:*Equivalent"},
        {"0:1:LL", "1:3:Circuit 1 — Circuit 2", "4:2:Dsr (X0)", "6:2:#8.0000", "8:2:#8.4000", "10:2:#8.0000",
         "12:2:#8.4000", "14:2:#8.2000"},
        {"0:16:Values at the cross-sections along the segment; the equivalent is the value the calculation used."},
    };
    // ExpectRows compares just the rows it is given, as the next test shows by passing two rows of
    // a longer page. The count is therefore what catches extra rows at the end. It is not fatal,
    // so the row comparison still runs and shows where the pages part.
    EXPECT_EQ(page.RowCount, static_cast<int>(expected.size()));
    // The distance sections can be checked against each other: the equivalent 8.2 in the last
    // table is the value already listed under "Dsr for X0" for circuits 1 and 2. The first and
    // last values there, 8.0 and 8.4, are also the minimum and maximum.
    ExpectRows(page, 0, expected);

    // Sketches: kind, half-column, row, half-columns, rows. The first tower
    // has more than 8 rows beside it and is cut at 9.
    EXPECT_EQ(SketchPlaces(page), (std::vector<std::string>{"0 0 5 6 9", "4 0 27 6 6", "0 0 35 6 8",
                                                            "4 0 52 6 6", "2 0 59 8 7", "3 8 59 8 7"}));
    // Sketches are in page order: tower and profile of the first line, tower and profile of the
    // second, then the two plans. The indexes used below rely on that order. The second tower has
    // exactly 8 rows beside it (35 to 42) and takes all of them.
    const TPassportSketch& tower = page.Sketches[0];
    EXPECT_EQ(tower.Title, "Tower cross-section");
    EXPECT_EQ(tower.UnitText, "m");
    // Fatal, because the lines below index up to Points[6]. The seven points are three phases for
    // each of two circuits plus the earth wire used as a phase; the absent earth wire adds none.
    ASSERT_EQ(tower.Points.size(), 7u);
    // The values are X, the attachment height and the conductor height below the string: 20 -
    // 1.615 = 18.385. The label joins circuit number and phase, and the colour goes with the
    // circuit, so "2C" differs in colour from "1A".
    EXPECT_EQ(tower.Points[0], (TPassportPoint{-4, 20, 18.385, "1A", 0x0000FF, false}));
    EXPECT_EQ(tower.Points[5], (TPassportPoint{4, 28, 26.385, "2C", 0xFF0000, false}));
    // An earth wire has no insulator string taken off, so both heights are 32. The last flag is
    // set for it and clear for the conductors.
    EXPECT_EQ(tower.Points[6], (TPassportPoint{0, 32, 32, "T1", 0, true}));
    EXPECT_EQ(page.Sketches[2].Points[0].Color, 0x800080u);  // circuit 4: the fourth colour
    const TPassportSketch& profile = page.Sketches[1];
    EXPECT_EQ(profile.Title, "");
    // The profile repeats the numbers of the sag table beside it. EXPECT_DOUBLE_EQ allows a few
    // units in the last place, which matters because 18.385 and 12.385 are results of subtraction.
    // They agree with each other: 18.385 - 12.385 = 6, the minimum clearance.
    EXPECT_DOUBLE_EQ(profile.ProfileY, 20);
    EXPECT_DOUBLE_EQ(profile.ProfileYnew, 18.385);
    EXPECT_DOUBLE_EQ(profile.ProfileSag, 12.385);
    const TPassportSketch& plan = page.Sketches[4];
    EXPECT_EQ(plan.Title, "Plan view · X along length");
    EXPECT_EQ(page.Sketches[5].Title, "Plan view · Y along length");
    // The label drops trailing zeros, unlike the heading cell, which shows the same length as
    // 12.5000.
    EXPECT_EQ(plan.EndLabel, "12.5 km");
    // Route colours follow the row index, the unused row counted.
    EXPECT_EQ(plan.Routes, (std::vector<TPassportRoute>{{0, 0, 0, 0, "OHL 1", 0x0000FF},
                                                         {0, 0, 10, 0, "OHL 3", 0x008000}}));
    // The two plans carry the same routes, with both coordinates in each, and differ in kind and
    // title. In a route the end X is the third value (10 for OHL 3), whereas the table puts it
    // straight after the start X.
    EXPECT_EQ(page.Sketches[5].Routes, plan.Routes);
}

// Covers the fallbacks of the heading and the three notes that can stand in for the distance
// tables.
TEST_F(PassportTable, HeadingWithoutDetailsAndMethods) {
    // No details (and a details entry of another segment): the settings'
    // frequency and the segment's own subdivisions; the distance section is
    // one note.
    auto other = korv::test::OverheadDetails();
    // Details are matched by segment id and not by their place in the list: this entry comes
    // first, yet it must be ignored. If it were used, the subdivisions cell would read 1.0000, as
    // in the test above, instead of the segment's own 4.0000.
    other.SegmentId = 8;
    for (const std::vector<calc::TSegmentCalcDetails>& details :
         {std::vector<calc::TSegmentCalcDetails>{}, std::vector<calc::TSegmentCalcDetails>{other}}) {
        // These settings are global. The empty segment test also has no details and expects 50 Hz
        // and symmetrical components, so the values set here must not carry over into it.
        app::Config().F = 60;
        app::Config().Method = 1;
        TPassportPage page;
        BuildPassportTable(page, korv::test::OverheadSegment(), details, 2);
        // Starts at row 1 to skip the title and compares only the two heading rows.
        ExpectRows(page, 1,
                   {{"0:4:*Length, km", "4:4:#12.5000", "8:4:*Frequency, Hz", "12:4:#60.0000"},
                    {"0:4:*Requested subdivisions", "4:4:#4.0000", "8:4:*Method", "12:4:Phase domain (ABC)"}});
        const int title = korv::test::FindRow(page, "Calculated distances · m");
        // FindRow gives -1 when the text is missing. The check is fatal so that title + 1 below
        // never points at an unrelated row.
        ASSERT_GT(title, 0);
        EXPECT_EQ(RowCells(page, title + 1),
                  (std::vector<std::string>{
                      "0:16:No calculation details are available. Calculate the current sheet."}));
        // The section title and its note end the page: neither the explanations of the
        // abbreviations nor the table of distances along the segment may follow.
        EXPECT_EQ(page.RowCount, title + 2);
    }
    // Details without distance series: a note by the method.
    for (auto [phase_domain, note] :
         {std::pair{0, "The calculation kept no equivalent distances for this segment."},
          std::pair{1, "The phase-domain method works with the full matrices: no equivalent distances are kept."}}) {
        // A copy that still belongs to the segment, so only the missing series decides the
        // outcome. Method is still 1 in the settings from the loop above, yet the first case
        // expects the note for a calculation without the phase domain: the choice follows
        // HasPhaseDomain in the details, not the settings.
        auto d = korv::test::OverheadDetails();
        d.DistanceSeries.clear();
        d.HasPhaseDomain = static_cast<std::uint8_t>(phase_domain);
        TPassportPage page;
        BuildPassportTable(page, korv::test::OverheadSegment(), {d}, 2);
        EXPECT_EQ(RowCells(page, page.RowCount - 1), (std::vector<std::string>{std::string("0:16:") + note}));
    }
}

// The two lower limits: a segment with no lines or cables, and one with a single route. Both
// builds use the same page object.
TEST_F(PassportTable, EmptySegmentAndSingleRoute) {
    model::struct_varSegment_LC seg;
    seg.idCurrent = 1;
    seg.General.name = "Empty";
    // A negative number of subdivisions is shown as 1, just like the 0 in the details of the first
    // test.
    seg.General.Step = -3;
    TPassportPage page;
    // Puts old content on the page first. The exact comparison below has no such row, which proves
    // that BuildPassportTable starts the page afresh instead of adding to it.
    AddPassportTitle(page, "left over");
    BuildPassportTable(page, seg, {}, 5);
    // The whole page is compared, so this also shows that sections with no data leave out their
    // titles too. Only the distance section remains, with its note.
    EXPECT_EQ(PageRows(page),
              (std::vector<std::vector<std::string>>{
                  {"0:16:*Segment passport 4 · Empty"},
                  {"0:4:*Length, km", "4:4:#0.0000", "8:4:*Frequency, Hz", "12:4:#50.0000"},
                  {"0:4:*Requested subdivisions", "4:4:#1.0000", "8:4:*Method", "12:4:Symmetrical components"},
                  {"0:16:*Calculated distances · m"},
                  {"0:16:No calculation details are available. Calculate the current sheet."}}));
    EXPECT_TRUE(page.Sketches.empty());
    // One route: offsets and plans, no distances between axes.
    auto one = korv::test::OverheadSegment();
    // Keeps just the first line. A distance between axes needs a pair, so that section must
    // vanish, while the offsets and plans still have one route to show.
    one.Lines.resize(1);
    BuildPassportTable(page, one, {}, 2);
    EXPECT_GT(korv::test::FindRow(page, "Route offsets · m"), 0);
    EXPECT_EQ(korv::test::FindRow(page, "Distances between route axes · m"), -1);
    // The plans are added last, so back() is the second of them.
    EXPECT_EQ(page.Sketches.back().Routes.size(), 1u);
}

// The full cable page: a screened three-core cable in a pipe next to an unscreened single-core
// one. The pair shows which rows depend on the design. The second cable has no screen rows, no
// bonding mode, no pipe and no conductor spacing, but it does have a capacitance row.
TEST_F(PassportTable, CableSegment) {
    TPassportPage page;
    BuildPassportTable(page, korv::test::CableSegment(), {korv::test::CableDetails()}, 3);
    // Offsets and distances are in mm here, not m as for overhead lines. The distance table also
    // has another shape: the quantity is named in a "Distance" column with one value per row,
    // where the overhead table gives each quantity its own column. Legend cells come after the
    // property cells of their row, although they stand to the left of them. A property with no
    // text, such as the second cable's group, keeps its row with an empty cell.
    const Rows expected = {
        {"0:16:*Segment passport 2 · Cable B"},
        {"0:4:*Length, km", "4:4:#2.0000", "8:4:*Frequency, Hz", "12:4:#50.0000"},
        {"0:4:*Requested subdivisions", "4:4:#3.0000", "8:4:*Method", "12:4:Symmetrical components"},
        {"0:16:*Cable line 1 · 3x240/35"},
        {"0:4:*Rg, Ω·m", "4:4:#20.0000", "8:4:*Dg, m", "12:4:#500.0000"},
        {"6:6:Cable type", "12:4:Three-core shielded cable"},
        {"6:6:Voltage, kV", "12:4:#110.0000"},
        {"6:6:Group", "12:4:XLPE"},
        // The material and design codes through the catalog code tables.
        {"6:6:Conductor material", "12:4:Al"},
        {"6:6:Conductor design", "12:4:Round"},
        {"6:6:F1, conductor area, mm²", "12:4:#240.0000"},
        {"6:6:R1, conductor radius, mm", "12:4:#9.2000"},
        {"6:6:Conductor resistance, Ω/km", "12:4:#0.0754"},
        // The legend starts under the 8-row sketch, beside the properties.
        {"6:6:Insulation material", "12:4:XLPE", "0:2:color", "2:4:Conductor"},
        {"6:6:T2, insulation thickness, mm", "12:4:#16.0000", "0:2:color", "2:4:Insulation"},
        {"6:6:Screen material", "12:4:Cu", "0:2:color", "2:4:Filler"},
        {"6:6:F2, screen area, mm²", "12:4:#35.0000", "0:2:color", "2:4:Screen"},
        {"6:6:R2, inner radius of the screen, mm", "12:4:#27.0000", "0:2:color", "2:4:Sheath"},
        {"6:6:R3, outer radius of the screen, mm", "12:4:#28.0000"},
        {"6:6:T1, screen thickness, mm", "12:4:#1.0000"},
        {"6:6:Screen resistance, Ω/km", "12:4:#0.5240"},
        {"6:6:Rc, outer radius of the cable, mm", "12:4:#62.0000"},
        {"6:6:Outer diameter, mm", "12:4:#124.0000"},
        // Cud 0: no capacitance row; a three-core cable has its spacing.
        {"6:6:Dab, conductor spacing, mm", "12:4:#58.0000"},
        {"0:16:*Pipe"},
        {"6:6:Inner radius, mm", "12:4:#150.0000"},
        {"6:6:Outer radius, mm", "12:4:#160.0000"},
        {"6:6:Wall thickness, mm", "12:4:#10.0000"},
        {"6:6:Current, A", "12:4:#0.0000"},
        {"6:6:Relative permeability", "12:4:#300.0000"},
        {"6:6:Distance to the cable axis, mm", "12:4:#20.0000"},
        {"6:6:Angle, °", "12:4:#90.0000"},
        {"0:16:*Installation · S1–S2 · KL-1"},
        {"6:6:Phase arrangement", "12:4:Trefoil"},
        {"6:6:Temperature, °C", "12:4:#65.0000"},
        {"6:6:Mode", "12:4:2 — Both ends, without transposition"},
        {"6:2:*Phase", "8:4:*X, mm", "12:4:*Y, mm"},
        {"6:2:A", "8:4:#0.0000", "12:4:#0.0000"},
        {"6:2:B", "8:4:#50.0000", "12:4:#0.0000"},
        {"6:2:C", "8:4:#25.0000", "12:4:#43.3000"},
        // Task row 1: captioned by its index.
        {"0:16:*Cable line 2 · 1x95"},
        {"0:4:*Rg, Ω·m", "4:4:#20.0000", "8:4:*Dg, m", "12:4:#500.0000"},
        {"6:6:Cable type", "12:4:Single-core unshielded cable"},
        {"6:6:Voltage, kV", "12:4:#10.0000"},
        {"6:6:Group", "12:4:"},
        {"6:6:Conductor material", "12:4:Cu"},
        {"6:6:Conductor design", "12:4:Round"},
        {"6:6:F1, conductor area, mm²", "12:4:#95.0000"},
        {"6:6:R1, conductor radius, mm", "12:4:#5.5000"},
        {"6:6:Conductor resistance, Ω/km", "12:4:#0.1930"},
        {"6:6:Insulation material", "12:4:XLPE", "0:2:color", "2:4:Conductor"},
        {"6:6:T2, insulation thickness, mm", "12:4:#3.4000", "0:2:color", "2:4:Insulation"},
        {"6:6:Rc, outer radius of the cable, mm", "12:4:#12.5000", "0:2:color", "2:4:Sheath"},
        {"6:6:Outer diameter, mm", "12:4:#25.0000"},
        {"6:6:Cud, µF/km", "12:4:#0.3000"},
        {"0:16:*Installation · S1–S2 · KL-2"},
        {"6:6:Phase arrangement", "12:4:Trefoil"},
        {"6:6:Temperature, °C", "12:4:#65.0000"},
        {"6:2:*Phase", "8:4:*X, mm", "12:4:*Y, mm"},
        {"6:2:A", "8:4:#0.0000", "12:4:#0.0000"},
        {"6:2:B", "8:4:#50.0000", "12:4:#0.0000"},
        {"6:2:C", "8:4:#100.0000", "12:4:#0.0000"},
        {"0:16:*Route offsets · mm"},
        {}, {}, {}, {}, {}, {}, {},
        {"0:4:*Route", "4:3:*Start X, mm", "7:3:*End X, mm", "10:3:*Start Y, mm", "13:3:*End Y, mm"},
        // Offsets as stored, in mm.
        {"0:4:Cable line 1", "4:3:#0.0000", "7:3:#0.0000", "10:3:#-1200.0000", "13:3:#-1200.0000"},
        {"0:4:Cable line 2", "4:3:#250.0000", "7:3:#250.0000", "10:3:#-1200.0000", "13:3:#-1200.0000"},
        {"0:16:*Distances between route axes · mm"},
        {"0:8:*Pair", "8:4:*Start, mm", "12:4:*End, mm"},
        {"0:8:Cable line 1 — Cable line 2", "8:4:#250.0000", "12:4:#250.0000"},
        {"0:16:*Calculated distances · mm"},
        {"0:2:*Block", "2:4:*From", "6:4:*To", "10:4:*Distance", "14:2:*Equivalent"},
        // Distances in m times 1000; objects named with their cable line.
        {"0:2:LL", "2:4:Cable line 1 / Cores", "6:4:Cable line 1 / Cores", "10:4:Dsr (Core to screen)",
         "14:2:#27.5000"},
        {"0:2:LT/TL", "2:4:Cable line 2 / Cores", "6:4:Cable line 1 / Screens", "10:4:Dsr (Self)",
         "14:2:#250.0000"},
        {"0:16:Note: LL — between cores; LT — cores to screens; TL — screens to cores; TT — between screens."},
        {"0:16:Rsr — equivalent radius of a group of conductors. Dsr — geometric mean distance between groups."},
        // Mode 2 was used by the screened cable.
        {"0:16:*Screen bonding modes"},
        {"0:16:2 — Both ends, without transposition"},
    };
    EXPECT_EQ(page.RowCount, static_cast<int>(expected.size()));
    ExpectRows(page, 0, expected);
    // Colour swatches of the legend, in the order of the entries.
    std::vector<drawing::TColor> swatches;
    // The row strings show a swatch only as "color", so the actual values are collected here.
    for (const TPassportCell& c : page.Cells)
        if (c.HasColor) swatches.push_back(c.Color);
    // The first five belong to the three-core cable, the last three to the single-core one.
    // Insulation has a different colour in each: in the single-core cable it takes the value that
    // filler has in the three-core one, so a colour alone does not identify a layer.
    EXPECT_EQ(swatches, (std::vector<drawing::TColor>{0x5394DA, 0xFBF6EF, 0xF7EEE1, 0x4FB2DC, 0xAFA08B, 0x5394DA,
                                                       0xF7EEE1, 0xAFA08B}));
    // The cross-section is 8 rows high however many properties follow;
    // the layout covers its properties and phase rows.
    EXPECT_EQ(SketchPlaces(page), (std::vector<std::string>{"1 0 5 6 8", "5 0 33 6 7", "1 0 42 6 8", "5 0 56 6 6",
                                                            "2 0 63 8 7", "3 8 63 8 7"}));
    // Sketches alternate by cable, cross-section then phase layout, so the layouts are at 1 and 3
    // and the plans follow at 4 and 5.
    const TPassportSketch& layout = page.Sketches[1];
    EXPECT_EQ(layout.Title, "Phase layout");
    // 2 × 9.2 = 18.4 mm. Each point of this layout is a core inside the cable, so the overall
    // diameter of 124 mm would not suit it.
    EXPECT_DOUBLE_EQ(layout.CableDiameter, 18.4);  // three-core: twice the conductor radius
    // Both heights are the same, since nothing hangs from a string here. The label is the phase
    // alone, without a circuit number.
    EXPECT_EQ(layout.Points[2], (TPassportPoint{25, 43.3, 43.3, "C", 0xFF0000, false}));
    // 2 × 12.5 = 25 mm: each point is a whole cable here.
    EXPECT_DOUBLE_EQ(page.Sketches[3].CableDiameter, 25);  // single-core: twice Rc
    EXPECT_EQ(page.Sketches[0].Title, "Cable cross-section");
    EXPECT_EQ(page.Sketches[0].Cable, korv::test::ThreeCoreCable());
    EXPECT_EQ(page.Sketches[4].EndLabel, "2 km");
    // The second route takes the second colour. In the overhead test that colour falls to the
    // unused row, which is why OHL 3 has the next one there.
    EXPECT_EQ(page.Sketches[4].Routes[1].Color, 0xFF0000u);
}

}  // namespace
