/*
 * Covers tower geometry from checking a draft to storing it and copying it into a line row.
 * LoadTower returns a draft, and the TowerSignature taken before any edit is the baseline handed
 * back to SaveTower. The save stops if the stored tower no longer matches that baseline, if the
 * draft has issues, or if a point to update has vanished, and it then leaves the catalog as it
 * was. Both SaveTower and ApplyTowerToRow refuse a draft for which ValidateTower returns any text.
 * Coordinates are in millimetres.
 */
#include "catalog/tower_data.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/errors.h"
#include "catalog/v6_fixture.h"

namespace korv::catalog {
namespace {

using test::ErrorOf;

// The two closing flags say that X and Y were given. A tag of 0 marks a point that has no stored
// key yet.
TTowerPoint P(int tag, int number, const char* phase, double x, double y) { return {tag, number, phase, x, y, true, true}; }
// X is 0 here but flagged as not given, which must be reported as missing and not taken as a point
// on the axis.
TTowerPoint NoX(int number, const char* phase, double y) { return {0, number, phase, 0, y, false, true}; }

// Supplies a valid name and voltage, so any issue reported for such a draft comes from its points.
TTowerDraft Tower(TTowerPoints cond, TTowerPoints neut = {}) {
    TTowerDraft t;
    t.Title = "P110";
    t.U = 110;
    t.CondPoints = std::move(cond);
    t.NeutPoints = std::move(neut);
    return t;
}

// A complete circuit: phases A, B and C at one height, 3 m apart, all without stored keys.
TTowerPoints Circuit(int n, double y) {
    return {P(0, n, "A", -3000, y), P(0, n, "B", 0, y), P(0, n, "C", 3000, y)};
}

class TowerDataTest : public test::V6CatalogTest {
protected:
    // The highest keys stored here are 5 for towers, 25 for conductor points and 30 for shield
    // points. The tests that save new records expect 6, 26 and 31, so adding rows here changes
    // those numbers.
    void SetUp() override {
        V6CatalogTest::SetUp();
        // Tower 5 with circuits 1 and 2 and one shield wire. Phases are
        // stored the way older programs wrote them: padded, lower case.
        Sql("INSERT INTO Tower(tag,\"Group\",Title,U,Tower_mm,CountCircuits,CountNeutrales) "
            "VALUES(5,'ПС','P110-1',110,2,2,1);"
            "INSERT INTO Tower_Cond(Tag,Phase,Position_Number,X_Coord,Y_Coord,Tag_Tower) VALUES"
            "(20,' b',1,0,21000,5),(21,'A',1,-3500,19000,5),(22,'c',1,3500,19000,5),"
            "(23,'A',2,-3500,25000,5),(24,'B',2,0,27000,5),(25,'C',2,3500,25000,5);"
            "INSERT INTO Tower_Neut(Tag,Phase,Position_Number,X_Coord,Y_Coord,Tag_Tower) VALUES(30,'T',1,0,31000,5)");
        db_ = CreateCatalogDatabase(path(), false);
    }
    // Text picture of tower 5 and its points, compared before and after a refused save. Group, U
    // and Date are not among its columns, so a change in those would not show.
    std::string Stored() const {
        return Rows("SELECT Title, Tower_mm, CountCircuits, CountNeutrales FROM Tower WHERE tag=5") +
               Rows("SELECT Tag, Phase, Position_Number, X_Coord, Y_Coord FROM Tower_Cond WHERE Tag_Tower=5 ORDER BY Tag") +
               Rows("SELECT Tag, Phase, Position_Number, X_Coord, Y_Coord FROM Tower_Neut WHERE Tag_Tower=5 ORDER BY Tag");
    }
    std::unique_ptr<TCatalogDatabase> db_;
};

TEST(TowerValidation, IssueLinesInTheirOrder) {
    // The issue texts follow the interface language, so it is set before any text is compared.
    app::SetInterfaceLanguage(test::TempDir().path(), "English.ini");
    TTowerPoints two = Circuit(1, 20000);
    for (const auto& p : Circuit(2, 25000)) two.push_back(p);
    // The two A points differ in X, which keeps the equal-coordinates rule out of this case. Four
    // points in the circuit give four lines, each naming the repeated 1A.
    TTowerPoints dup = {P(0, 1, "A", -3000, 20000), P(0, 1, "A", -3500, 20000), P(0, 1, "B", 0, 20000),
                        P(0, 1, "C", 3000, 20000)};
    TTowerDraft blank;
    // A name made only of blanks counts as missing.
    blank.Title = "  ";
    TTowerDraft nan_voltage = Tower(Circuit(1, 20000));
    // Every ordered comparison with NaN is false, so a plain test for U <= 0 would let this value
    // pass.
    nan_voltage.U = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        TTowerDraft tower;
        // Issues joined by line breaks, empty for a valid tower. A conductor point is named by
        // circuit and phase, as in 1A, and a shield wire as T1. Shield wires sharing a number give
        // one line for two wires and three lines for three, which is one per pair.
        const char* issues;
    };
    // The expected lines follow the rules one by one: point checks, phase,
    // duplicates within the circuit (once per point of it), completeness,
    // shield wires, then equal coordinates over all points.
    const Case cases[] = {
        {"two circuits and a shield wire", Tower(two, {P(0, 1, "T", 0, 30000)}), ""},
        {"circuit without C", Tower({P(0, 1, "A", -3000, 20000), P(0, 1, "B", 0, 20000)}), "1A — ABC\n1B — ABC"},
        {"repeated phase", Tower(dup),
         "1A — Duplicate phase.\n1A — Duplicate phase.\n1A — Duplicate phase.\n1A — Duplicate phase."},
        {"phase D", Tower({P(0, 1, "A", -3000, 20000), P(0, 1, "B", 0, 20000), P(0, 1, "D", 3000, 20000)}),
         "1A — ABC\n1B — ABC\n1D — Valid phases are A, B and C.\n1D — ABC"},
        {"height 0 and no X", Tower({P(0, 1, "A", -3000, 0), NoX(1, "B", 20000), P(0, 1, "C", 3000, 20000)}),
         "1A — Height Y must be greater than zero.\n1B — Enter X."},
        {"two shield wires numbered 1", Tower(Circuit(1, 20000), {P(0, 1, "T", -1000, 30000), P(0, 1, "T", 1000, 30000)}),
         "T1 — duplicate"},
        {"three shield wires numbered 1",
         Tower(Circuit(1, 20000), {P(0, 1, "T", -1000, 30000), P(0, 1, "T", 0, 30000), P(0, 1, "T", 1000, 30000)}),
         "T1 — duplicate\nT1 — duplicate\nT1 — duplicate"},
        {"conductor on a shield point", Tower(Circuit(1, 20000), {P(0, 1, "T", -3000, 20000)}),
         "1A and T1 have identical coordinates."},
        {"circuit number 0", Tower(Circuit(0, 20000)),
         "0A — The circuit number must be greater than zero.\n0B — The circuit number must be greater than zero.\n"
         "0C — The circuit number must be greater than zero."},
        {"nothing given", blank, "Enter the tower name.\nEnter a positive voltage in kV.\nAdd at least one circuit."},
        {"voltage not a number", nan_voltage, "Enter a positive voltage in kV."},
        // The forms take coordinates within 1000 km (1e9 mm) and no farther.
        {"X and Y at the coordinate limit",
         Tower({P(0, 1, "A", -1e9, 20000), P(0, 1, "B", 0, 1e9), P(0, 1, "C", 1e9, 20000)}), ""},
        {"X and Y beyond the coordinate limit",
         Tower({P(0, 1, "A", -1.000001e9, 20000), P(0, 1, "B", 0, 1e33), P(0, 1, "C", 3000, 20000)},
               {P(0, 1, "T", 1e33, 30000)}),
         "1A — X must lie within 1000 km (1e9 mm) of the axis.\n"
         "1B — Y must lie within 1000 km (1e9 mm) of the ground.\n"
         "T1 — X must lie within 1000 km (1e9 mm) of the axis."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The coordinate limit itself is allowed: 1e9 passes and 1.000001e9 does not. One point
        // can break several rules, as phase D does by being an invalid phase in an incomplete
        // circuit.
        EXPECT_EQ(ValidateTower(c.tower), c.issues);
    }
}

// Each part is written as its length, a colon and its text, so neighbouring parts cannot run
// together. The first example splits into 2:P1, 0: for the empty group, 3:110, 1:0 for the unit
// code, and 1:0 twice for the two point counts.
TEST(TowerSignatureText, LengthPrefixedParts) {
    TTowerDraft example;
    example.Title = "P1";
    example.U = 110;
    TTowerDraft points;
    points.Title = "П1";  // three bytes: the length counts bytes
    points.Group = "G1";
    points.U = 35.5;
    points.Tower_mm = 2;
    // Y is flagged as not given, so it becomes the empty part 0: and not 1:0. The signature
    // therefore tells a missing height from a height of 0. The point itself reads 1:7, 1:1, 1:A,
    // 4:1500, 0:.
    points.CondPoints = {{7, 1, "A", 1500, 0, true, false}};
    struct Case {
        const char* name;
        TTowerDraft tower;
        const char* signature;
    };
    const Case cases[] = {
        {"the example: P1, no group, 110 kV, mm, no points", example, "2:P10:3:1101:01:01:0"},
        {"one point without Y", points, "3:П12:G14:35.51:21:11:71:11:A4:15000:1:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TowerSignature(c.tower), c.signature);
    }
    // The tower's own key is not part of it; a point's key is.
    TTowerDraft keyed = points;
    keyed.Tag = 99;
    EXPECT_EQ(TowerSignature(keyed), TowerSignature(points));
    keyed.CondPoints[0].Tag = 8;
    EXPECT_NE(TowerSignature(keyed), TowerSignature(points));
}

TEST_F(TowerDataTest, LoadsTheTowerWithItsPointsInOrder) {
    TTowerDraft t = LoadTower(*db_, 5);
    EXPECT_EQ(t.Tag, 5);
    EXPECT_EQ(t.Title, "P110-1");
    EXPECT_EQ(t.Group, "ПС");
    EXPECT_EQ(t.U, 110);
    EXPECT_EQ(t.Tower_mm, 2);
    // ORDER BY Position_Number, Phase, Tag on the stored texts: " b" sorts
    // before "A", which sorts before "c"; the phases come back trimmed and
    // in capitals.
    const TTowerPoints cond = {P(20, 1, "B", 0, 21000), P(21, 1, "A", -3500, 19000), P(22, 1, "C", 3500, 19000),
                               P(23, 2, "A", -3500, 25000), P(24, 2, "B", 0, 27000), P(25, 2, "C", 3500, 25000)};
    EXPECT_EQ(t.CondPoints, cond);
    EXPECT_EQ(t.NeutPoints, (TTowerPoints{P(30, 1, "T", 0, 31000)}));
    // Loading reads three tables but must not leave a transaction open while the user looks at the
    // tower.
    EXPECT_FALSE(db_->InTransaction());
}

TEST_F(TowerDataTest, AMissingCoordinateIsNotGiven) {
    Sql("UPDATE Tower_Cond SET Y_Coord=NULL WHERE Tag=22");
    TTowerDraft t = LoadTower(*db_, 5);
    // Index 2 is point 22 in the loaded order. A NULL coordinate clears only its own flag.
    EXPECT_FALSE(t.CondPoints[2].HasY);
    EXPECT_TRUE(t.CondPoints[2].HasX);
}

TEST_F(TowerDataTest, ADeletedTowerFailsToLoad) {
    // Key 77 was never stored; a tower that cannot be found is reported as deleted.
    EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { LoadTower(*db_, 77); }), "The tower was deleted. Reopen the catalog.");
}

TEST_F(TowerDataTest, SavesANewTowerWithItsCounts) {
    TTowerPoints cond = Circuit(1, 20000);
    for (const auto& p : Circuit(2, 26000)) cond.push_back(p);
    // The draft holds six conductor points in two circuits. CountCircuits must come out as 2, so
    // it counts distinct circuit numbers and not points.
    TTowerDraft t = Tower(cond, {P(0, 1, "T", 0, 32000)});
    t.Title = "P220-2";
    t.Group = "220";
    // A new tower has no stored state to compare with, so its baseline is empty. The time is
    // passed in as text, which makes the stored Date predictable.
    SaveTower(*db_, t, "", "2024-05-06 07:08:09");
    EXPECT_EQ(t.Tag, 6);  // the next key after tower 5
    EXPECT_EQ(Rows("SELECT Title, \"Group\", U, Tower_mm, CountCircuits, CountNeutrales, Date FROM Tower WHERE tag=6"),
              "P220-2|220|110.0|0|2|1|2024-05-06 07:08:09\n");
    // Each point table continues its own numbering: conductor points go on from 25 and the shield
    // wire from 30, so key 31 occurs in both.
    EXPECT_EQ(Rows("SELECT Tag, Phase, Position_Number, X_Coord, Y_Coord FROM Tower_Cond WHERE Tag_Tower=6 ORDER BY Tag"),
              "26|A|1|-3000.0|20000.0\n27|B|1|0.0|20000.0\n28|C|1|3000.0|20000.0\n"
              "29|A|2|-3000.0|26000.0\n30|B|2|0.0|26000.0\n31|C|2|3000.0|26000.0\n");
    EXPECT_EQ(Rows("SELECT Tag, Phase, Position_Number FROM Tower_Neut WHERE Tag_Tower=6"), "31|T|1\n");
    // The caller's record now carries the stored keys.
    EXPECT_EQ(t.CondPoints[0].Tag, 26);
    EXPECT_EQ(t.NeutPoints[0].Tag, 31);
}

TEST_F(TowerDataTest, SavesChangedRemovedAndAddedPoints) {
    TTowerDraft t = LoadTower(*db_, 5);
    // Must be taken before the edits below; a signature of the edited draft would not match the
    // stored tower, and the save would be refused.
    const std::string baseline = TowerSignature(t);
    t.Title = "P110-1a";
    t.CondPoints[1].Y_Coord = 19500;  // point 21
    // Points are ordered by circuit, so keeping the first three drops 23, 24 and 25. Stored points
    // missing from the draft are deleted, points with a key are updated, and the shield point with
    // tag 0 is inserted.
    t.CondPoints.resize(3);           // circuit 2 goes
    t.NeutPoints.push_back(P(0, 2, "T", 1000, 31000));
    SaveTower(*db_, t, baseline, "2024-05-06 07:08:09");
    // Point 20 was stored as ' b' and is written back as B, because loading had already trimmed
    // and capitalised the phase. The circuit count falls to 1 and the shield wire count rises to
    // 2.
    EXPECT_EQ(Stored(),
              "P110-1a|2|1|2\n"
              "20|B|1|0.0|21000.0\n21|A|1|-3500.0|19500.0\n22|C|1|3500.0|19000.0\n"
              "30|T|1|0.0|31000.0\n31|T|2|1000.0|31000.0\n");
}

TEST_F(TowerDataTest, AnotherProgramsChangeOfTheHeaderStopsTheSave) {
    TTowerDraft t = LoadTower(*db_, 5);
    const std::string baseline = TowerSignature(t);
    t.CondPoints[1].Y_Coord = 19500;
    Sql("UPDATE Tower SET Title='renamed elsewhere' WHERE tag=5");
    // Taken after the other program's change, so the check below also requires that the new title
    // is not overwritten.
    const std::string before = Stored();
    EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { SaveTower(*db_, t, baseline, "2024-05-06 07:08:09"); }),
              "The tower record changed. Cancel your edits and reopen the record.");
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(t.CondPoints[1].Y_Coord, 19500);  // the edit is still the caller's
    EXPECT_FALSE(db_->InTransaction());
}

TEST_F(TowerDataTest, APointAnotherProgramDeletedStopsTheSave) {
    TTowerDraft t = LoadTower(*db_, 5);
    // This valid change must not survive either: the failure at point 24 has to undo everything
    // the save wrote before it.
    t.Title = "P110-1 changed";
    Sql("DELETE FROM Tower_Cond WHERE Tag=24");
    // The baseline agrees with the stored tower (taken after the deletion),
    // so only the point update can find that point 24 is gone.
    const std::string baseline = TowerSignature(LoadTower(*db_, 5));
    const std::string before = Stored();
    EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { SaveTower(*db_, t, baseline, "2024-05-06 07:08:09"); }),
              "The tower coordinates changed. Reopen the record.");
    EXPECT_EQ(Stored(), before);
}

TEST_F(TowerDataTest, ATowerWithIssuesIsNotWritten) {
    TTowerDraft t = LoadTower(*db_, 5);
    const std::string baseline = TowerSignature(t);
    // Index 0 is point 20, phase B of circuit 1, hence 1B in the message. The baseline still
    // matches, so the check of the draft is what stops this save.
    t.CondPoints[0].Y_Coord = 0;
    const std::string before = Stored();
    EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { SaveTower(*db_, t, baseline, "x"); }),
              "1B — Height Y must be greater than zero.");
    EXPECT_EQ(Stored(), before);
}

TEST_F(TowerDataTest, DeletingATowerDeletesItsPoints) {
    // The statement names only Tower. Every stored point belongs to tower 5, so both point tables
    // must end up empty.
    ExecCatalogSQL(*db_, "DELETE FROM Tower WHERE Tag=:tag", {{"tag", std::int64_t{5}}});
    CatalogCommit(*db_);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Tower_Cond") + Rows("SELECT COUNT(*) FROM Tower_Neut"), "0\n0\n");
}

TEST(TowerToRow, CircuitsNumberedInTheOrderTheyFirstOccur) {
    app::SetInterfaceLanguage(test::TempDir().path(), "English.ini");
    // Circuits 2 and 5 become entries 0 and 1 of the row: their order counts, not their numbers.
    TTowerPoints cond = Circuit(2, 20000);
    for (const auto& p : Circuit(5, 26000)) cond.push_back(p);
    TTowerDraft t = Tower(cond, {P(0, 1, "T", 0, 32000)});
    model::struct_varLC row;
    row.Row = 3;
    row.Line.General.Tower = "old";
    row.Line.General.Hmin = 7;
    // The row starts with more circuits and shield wires than the tower has, so the sizes checked
    // below show that old entries are removed and not merely overwritten.
    row.Line.Circuits.resize(4);
    row.Line.Neutrales.resize(2);
    ApplyTowerToRow(t, row);
    EXPECT_EQ(row.Line.General.Tower, "P110");
    EXPECT_EQ(row.Line.General.UTower, 110);
    EXPECT_EQ(row.Line.General.Hmin, 7);  // not the tower's
    ASSERT_EQ(row.Line.Circuits.size(), 2u);
    const model::struct_CN& first = row.Line.Circuits[0];
    // The row's own number is copied into each circuit.
    EXPECT_EQ(first.Row, 3);
    EXPECT_TRUE(first.Yes);
    EXPECT_EQ(first.PhaseA.x, -3000);
    EXPECT_EQ(first.PhaseA.y, 20000);
    EXPECT_EQ(first.PhaseB.x, 0);
    EXPECT_EQ(first.PhaseC.x, 3000);
    EXPECT_EQ(row.Line.Circuits[1].PhaseA.y, 26000);
    ASSERT_EQ(row.Line.Neutrales.size(), 1u);
    // A shield wire has a single point, and its coordinates go into PhaseA.
    EXPECT_EQ(row.Line.Neutrales[0].mode, 2);
    EXPECT_TRUE(row.Line.Neutrales[0].Yes);
    EXPECT_EQ(row.Line.Neutrales[0].PhaseA.y, 32000);
}

// The check has to come before the first assignment to the row. Comparing the whole row with a
// copy catches a partly applied tower.
TEST(TowerToRow, ATowerWithIssuesLeavesTheRowAlone) {
    app::SetInterfaceLanguage(test::TempDir().path(), "English.ini");
    model::struct_varLC row;
    row.Line.General.Tower = "old";
    row.Line.Circuits.resize(1);
    const model::struct_varLC before = row;
    EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { ApplyTowerToRow(Tower({}), row); }), "Add at least one circuit.");
    EXPECT_EQ(row, before);
}

}  // namespace
}  // namespace korv::catalog
