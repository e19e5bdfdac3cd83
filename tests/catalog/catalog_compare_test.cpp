// Comparison of one catalog of two catalog databases and the copy of the
// marked rows. Rows are put in with plain SQL and read back with a plain
// SQLite connection; the expected keys are written out by hand from the key
// rule (byte lengths of the UTF-8 texts: "Провода" is 7 letters of 2 bytes).

#include "catalog/catalog_compare.h"

#include <gtest/gtest.h>

#include <string>

#include "app/paths.h"
#include "base/errors.h"
#include "catalog/catalog_check.h"
#include "catalog/fixtures.h"
#include "support/test_support.h"

namespace korv::catalog {
namespace {

using test::ErrorOf;
using test::MakeDb;
using test::Query;
using test::StateOf;
using test::TempDir;

class CatalogCompare : public ::testing::Test {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir_.path());
        for (const std::string& path : {source_, local_}) {
            CreateEmptyCatalog(path);
            FinishV6Catalog(path);
        }
    }

    TCatalogDifferences Compare(TCatalogKind kind) {
        TCatalogDatabase source(source_, true), local(local_, false);
        TCatalogDifferences d;
        CompareCatalogs(d, source, local, kind);
        return d;
    }
    void Apply(TCatalogKind kind, const TCatalogDifferences& d) {
        TCatalogDatabase source(source_, true), local(local_, false);
        ApplyCatalogDifferences(source, local, kind, d);
    }
    std::string Local(const std::string& sql) const { return Query(local_, sql); }

    TempDir dir_;
    std::string source_ = dir_ / "source.db";
    std::string local_ = dir_ / "local.db";
};

// (SourceTag, TargetTag, Status) of each listed row, in list order.
std::string Listed(const TCatalogDifferences& d) {
    std::string out;
    for (const auto& x : d)
        out += std::to_string(x.SourceTag) + ">" + std::to_string(x.TargetTag) + (x.Status == isNew ? " new" : " newer") +
               (x.Selected ? "" : " unselected") + "\n";
    return out;
}

TEST_F(CatalogCompare, KeysFromTheDescriptiveColumns) {
    MakeDb(source_,
           "INSERT INTO Conductor (\"Group\", Title) VALUES (' Провода ', ' AC-70 '), ('a:b', 'c');"
           "INSERT INTO Tower (\"Group\", Title, U) VALUES ('1 цепь', 'P110', 110.5), ('x', 'y', 0.1234567890123456);"
           "INSERT INTO Cable (\"Group\", Title, U) VALUES ('', 'АПвП', '35,0');"
           "INSERT INTO Trans (Type, Title, U_V, N_Windings, S) VALUES (2.0, 'ТДТН-25000/110', 115, 3, 25);"
           "INSERT INTO Reactor (Title, Un) VALUES ('РТСТ-10', 10.5);");
    TCatalogDatabase db(source_, true);
    struct Case {
        TCatalogKind kind;
        std::string keys;
    } cases[] = {
        // Surrounding blanks are not part of the key; a ":" inside a text
        // cannot make two keys alike, the lengths come first.
        {ckConductor, "14:Провода5:AC-700|0\n3:a:b1:c0|0\n"},
        {ckTower, "10:1 цепь4:P110110.5|0\n1:x1:y0.123456789012|0\n"},
        {ckCable, "0:8:АПвП35|0\n"},
        {ckTAT, "1:218:ТДТН-25000/110115|3\n"},
        {ckReactor, "0:11:РТСТ-1010.5|0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CatalogTableName(c.kind));
        std::string keys;
        for (auto q = OpenCatalogSQL(db, "SELECT * FROM " + CatalogTableName(c.kind) + " ORDER BY Tag"); !q->Eof();
             q->Next())
            keys += CatalogCompareKey(*q, c.kind) + "\n";
        EXPECT_EQ(keys, c.keys);
    }
}

TEST_F(CatalogCompare, NewAndNewerRowsAreListed) {
    MakeDb(local_,
           "INSERT INTO Conductor (Tag, \"Group\", Title, Date) VALUES "
           "(1, 'Провода', 'AC-70', '2024-01-01 10:00:00'),"
           "(2, 'Провода', 'AC-95', '2024-03-01 10:00:00'),"
           "(3, 'Провода', 'AC-120', NULL),"
           "(4, 'Провода', 'AC-150', NULL);");
    MakeDb(source_,
           "INSERT INTO Conductor (Tag, \"Group\", Title, Date) VALUES "
           "(11, ' Провода ', 'AC-70', '2024-02-01 10:00:00'),"  // newer, blanks aside the same key
           "(12, 'Провода', 'ac-70', '2020-01-01 10:00:00'),"    // another letter case: another key
           "(13, 'Провода', 'AC-95', '2024-03-01 10:00:00'),"    // the same date: not listed
           "(14, 'Провода', 'AC-95', '2024-02-01 10:00:00'),"    // older: not listed
           "(15, 'Провода', 'AC-120', NULL),"                    // NULL on both sides: not listed
           "(16, 'Провода', 'AC-150', 2460310.5),"               // a date against none, as a Julian day
           "(17, 'Тросы', 'AC-70', NULL),"                       // no such key: new, with or without a date
           "(18, 'Тросы', 'AC-70', '2024-01-01');");             // the same key again: listed again
    const TCatalogDifferences d = Compare(ckConductor);
    EXPECT_EQ(Listed(d), "11>1 newer\n12>0 new\n16>4 newer\n17>0 new\n18>0 new\n");
    EXPECT_EQ(d[0].Title, "AC-70");
    EXPECT_EQ(d[0].Group, "Провода");
    EXPECT_EQ(d[0].U, 0);
}

TEST_F(CatalogCompare, TheLatestOfEqualLocalKeysStandsForThemAndIsUpdated) {
    MakeDb(local_,
           "INSERT INTO Isolator (Tag, \"Group\", Title, L, Date) VALUES "
           "(1, 'G', 'PS-70', 100, '2024-01-02'), (2, 'G', 'PS-70', 200, '2024-01-05'),"
           "(3, 'G', 'PS-70', 300, '2024-01-03'), (4, 'G', 'PS-120', 1, '2024-01-01'), (5, 'G', 'PS-120', 2, '2024-01-01');");
    MakeDb(source_,
           "INSERT INTO Isolator (Tag, \"Group\", Title, L, Date) VALUES "
           "(1, 'G', 'PS-70', 999, '2024-01-04'),"   // older than the latest local one
           "(2, 'G', 'PS-70', 555, '2024-01-06'),"   // newer: updates the row that carried the latest date
           "(3, 'G', 'PS-120', 777, '2024-01-02');"); // equal local dates: the later row in Tag order
    const TCatalogDifferences d = Compare(ckIsolator);
    EXPECT_EQ(Listed(d), "2>2 newer\n3>5 newer\n");
    Apply(ckIsolator, d);
    EXPECT_EQ(Local("SELECT Tag, L, Date FROM Isolator ORDER BY Tag"),
              "1|100.0|2024-01-02\n2|555.0|2024-01-06\n3|300.0|2024-01-03\n4|1.0|2024-01-01\n5|777.0|2024-01-02\n");
}

TEST_F(CatalogCompare, TransformersDifferInWindingsReactorsOnlyInTitleAndVoltage) {
    MakeDb(local_,
           "INSERT INTO Trans (Tag, Type, Title, U_V, N_Windings) VALUES (1, 2, 'ТДТН-25000/110', 115, 2);"
           "INSERT INTO Reactor (Tag, Title, Un) VALUES (1, 'РБ-10', 10);");
    MakeDb(source_,
           "INSERT INTO Trans (Tag, Type, Title, U_V, N_Windings, S) VALUES (5, 2, 'ТДТН-25000/110', 115, 3, 25),"
           "(6, 2, 'ТДТН-25000/110', 115, 2, 25), (7, 3, 'ТДТН-25000/110', 115, 2, 25);"
           "INSERT INTO Reactor (Tag, Title, Un, Date) VALUES (8, ' РБ-10', 10, '2024-01-01'), (9, 'РБ-10', 6, NULL);");
    const TCatalogDifferences t = Compare(ckTAT);
    EXPECT_EQ(Listed(t), "5>0 new\n7>0 new\n");
    EXPECT_EQ(t[0].S, 25);
    EXPECT_EQ(t[0].Windings, 3);
    EXPECT_EQ(t[1].Group, "3");
    EXPECT_EQ(Listed(Compare(ckReactor)), "8>1 newer\n9>0 new\n");
}

TEST_F(CatalogCompare, OnlyTheSixCatalogs) {
    TCatalogDifferences d;
    TCatalogDatabase source(source_, true), local(local_, false);
    for (TCatalogKind kind : {ckVoltage, ckSoil, ckTowerCond}) {
        EXPECT_EQ(ErrorOf([&] { CompareCatalogs(d, source, local, kind); }), "Unsupported catalog");
        EXPECT_EQ(ErrorOf([&] { ApplyCatalogDifferences(source, local, kind, d); }), "Unsupported catalog");
    }
}

TEST_F(CatalogCompare, TowersComeWithTheirPoints) {
    MakeDb(local_,
           "INSERT INTO Tower (tag, \"Group\", Title, U, CountCircuits, CountNeutrales, Date) VALUES "
           "(1, 'G', 'P110-1', 110, 1, 1, '2024-01-01'), (2, 'G', 'other', 35, 1, 0, NULL);"
           "INSERT INTO Tower_Cond (Phase, Position_Number, X_Coord, Y_Coord, Tag_Tower) VALUES "
           "('A', 1, 1, 1, 1), ('B', 1, 2, 1, 1), ('C', 1, 3, 1, 1), ('A', 1, 9, 9, 2), ('B', 1, 9, 9, 2), ('C', 1, 9, 9, 2);"
           "INSERT INTO Tower_Neut (Phase, Position_Number, X_Coord, Y_Coord, Tag_Tower) VALUES ('T', 1, 0, 30, 1);");
    MakeDb(source_,
           "INSERT INTO Tower (tag, \"Group\", Title, U, CountCircuits, CountNeutrales, Date) VALUES "
           "(40, 'G', 'P110-1', 110, 2, 0, '2024-05-01'), (41, 'G', 'P220', 220, 1, 2, NULL);"
           "INSERT INTO Tower_Cond (Phase, Position_Number, X_Coord, Y_Coord, Tag_Tower) VALUES "
           "('A', 1, -3000, 20000, 40), ('B', 1, 3000, 22000, 40), ('C', 1, -3000, 24000, 40),"
           "('A', 2, 3000, 20000, 40), ('B', 2, -3000, 22000, 40), ('C', 2, 3000, 24000, 40),"
           "('A', 1, -5, 25, 41), ('B', 1, 0, 27, 41), ('C', 1, 5, 25, 41);"
           "INSERT INTO Tower_Neut (Phase, Position_Number, X_Coord, Y_Coord, Tag_Tower) VALUES "
           "('T', 1, -1, 35, 41), ('T', 2, 1, 35, 41);");
    const TCatalogDifferences d = Compare(ckTower);
    ASSERT_EQ(Listed(d), "40>1 newer\n41>0 new\n");
    Apply(ckTower, d);
    // The newer tower's points replace all of the local ones; the new tower
    // gets the next local key; the other local tower keeps its points.
    EXPECT_EQ(Local("SELECT tag, Title, U, CountCircuits, CountNeutrales, Date FROM Tower ORDER BY tag"),
              "1|P110-1|110.0|2|0|2024-05-01\n2|other|35.0|1|0|NULL\n3|P220|220.0|1|2|NULL\n");
    EXPECT_EQ(Local("SELECT Tag_Tower, Phase, Position_Number, X_Coord, Y_Coord FROM Tower_Cond ORDER BY Tag_Tower, Tag"),
              "1|A|1|-3000.0|20000.0\n1|B|1|3000.0|22000.0\n1|C|1|-3000.0|24000.0\n"
              "1|A|2|3000.0|20000.0\n1|B|2|-3000.0|22000.0\n1|C|2|3000.0|24000.0\n"
              "2|A|1|9.0|9.0\n2|B|1|9.0|9.0\n2|C|1|9.0|9.0\n"
              "3|A|1|-5.0|25.0\n3|B|1|0.0|27.0\n3|C|1|5.0|25.0\n");
    EXPECT_EQ(Local("SELECT Tag_Tower, Phase, Position_Number, X_Coord, Y_Coord FROM Tower_Neut ORDER BY Tag"),
              "3|T|1|-1.0|35.0\n3|T|2|1.0|35.0\n");
    // The dates came with the rows: nothing is listed any more.
    EXPECT_EQ(Listed(Compare(ckTower)), "");
}

TEST_F(CatalogCompare, CountsFollowThePointsCopied) {
    // A source whose stored counts are wrong: the local tower counts what it
    // received.
    MakeDb(source_,
           "INSERT INTO Tower (tag, \"Group\", Title, U, CountCircuits, CountNeutrales) VALUES (1, 'G', 'T', 110, 7, 7);"
           "INSERT INTO Tower_Cond (Phase, Position_Number, X_Coord, Y_Coord, Tag_Tower) VALUES "
           "('A', 1, 0, 1, 1), ('B', 1, 0, 1, 1), ('C', 1, 0, 1, 1), ('A', 2, 0, 1, 1);");
    Apply(ckTower, Compare(ckTower));
    EXPECT_EQ(Local("SELECT CountCircuits, CountNeutrales FROM Tower"), "1|0\n");
}

TEST_F(CatalogCompare, PointsOfAnEarlierGenerationSource) {
    // Earlier generations name the phase points' horizontal coordinate X.
    const std::string old = dir_ / "gen4.db";
    MakeDb(old, test::Gen4Schema() + test::LegacyRows());
    TCatalogDatabase source(old, true), local(local_, false);
    TCatalogDifferences d;
    CompareCatalogs(d, source, local, ckTower);
    ASSERT_EQ(Listed(d), "1>0 new\n");
    ApplyCatalogDifferences(source, local, ckTower, d);
    EXPECT_EQ(Local("SELECT Title, U, CountCircuits, CountNeutrales FROM Tower"), "P110|110.0|2|1\n");
    EXPECT_EQ(Local("SELECT group_concat(X_Coord || ',' || Y_Coord, ' ') FROM Tower_Cond"),
              "0.0,0.0 1.0,0.0 2.0,0.0 0.0,1.0 1.0,1.0 2.0,1.0\n");
}

TEST_F(CatalogCompare, CommonColumnsOnlyValuesKeepTheirType) {
    MakeDb(source_,
           "ALTER TABLE Conductor ADD COLUMN Extra TEXT;"
           "INSERT INTO Conductor (Tag, \"Group\", Title, Diametr, Cond_mm, v6time, Extra, k, Date) VALUES "
           "(1, 'G', 'AC-70', 11.4, 1, X'00FF', 'source only', NULL, '2024-02-01'),"
           "(2, 'G', 'x''); DROP TABLE Conductor; --', '12,5', 0, NULL, NULL, 0.9, '2024-02-01');");
    MakeDb(local_,
           "ALTER TABLE Conductor ADD COLUMN LocalNote TEXT DEFAULT 'kept';"
           "INSERT INTO Conductor (Tag, \"Group\", Title, Diametr, k, LocalNote, Date) VALUES "
           "(5, 'G', 'AC-70', 10, 0.95, 'mine', '2024-01-01');");
    const TCatalogDifferences d = Compare(ckConductor);
    ASSERT_EQ(Listed(d), "1>5 newer\n2>0 new\n");
    Apply(ckConductor, d);
    // A local column the source lacks keeps its value on update and gets its
    // default on insert; NULL stays NULL; a text that looks like SQL is text.
    EXPECT_EQ(Local("SELECT Tag, Title, Diametr, typeof(Diametr), Cond_mm, hex(v6time), k, LocalNote FROM Conductor "
                    "ORDER BY Tag"),
              "5|AC-70|11.4|real|1|00FF|NULL|mine\n"
              "6|x'); DROP TABLE Conductor; --|12,5|text|0||0.9|kept\n");
}

TEST_F(CatalogCompare, UnselectedRowsStayBehind) {
    MakeDb(source_, "INSERT INTO Reactor (Tag, Title, Un) VALUES (1, 'a', 10), (2, 'b', 10);");
    TCatalogDifferences d = Compare(ckReactor);
    ASSERT_EQ(d.size(), 2u);
    d[0].Selected = false;
    Apply(ckReactor, d);
    EXPECT_EQ(Local("SELECT Title FROM Reactor"), "b\n");
}

TEST_F(CatalogCompare, AFailedCopyLeavesTheLocalCatalogAsItWas) {
    MakeDb(source_, "INSERT INTO Cable (Tag, \"Group\", Title, U) VALUES (1, 'G', 'a', 10), (2, 'G', 'b', 10);");
    MakeDb(local_, "INSERT INTO Cable (Tag, \"Group\", Title, U) VALUES (1, 'G', 'old', 10);");
    const TCatalogDifferences good = Compare(ckCable);
    ASSERT_EQ(good.size(), 2u);
    struct Case {
        const char* name;
        TCatalogDifference bad;
        const char* message;
    } cases[] = {
        {"source row gone", {.SourceTag = 99}, "Source record disappeared"},
        {"local row gone", {.SourceTag = 2, .TargetTag = 77, .Status = isNewer}, "Destination record changed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCatalogDifferences d = good;  // the first rows would go in; the last one fails
        d.push_back(c.bad);
        const test::FileState before = StateOf(local_);
        EXPECT_EQ(ErrorOf([&] { Apply(ckCable, d); }), c.message);
        EXPECT_EQ(StateOf(local_), before);
        EXPECT_EQ(Local("SELECT Title FROM Cable"), "old\n");
    }
}

}  // namespace
}  // namespace korv::catalog
