#include "catalog/catalog_schema.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "catalog/catalog_check.h"
#include "catalog/fixtures.h"
#include "support/test_support.h"

namespace korv::catalog {
namespace {

using test::MakeDb;
using test::Query;
using test::TempDir;

std::string Columns(const std::string& path, const std::string& table) {
    std::string rows = Query(path, "SELECT name || ' ' || type FROM pragma_table_info('" + table + "')");
    std::string out;
    for (char c : rows) out += c == '\n' ? ',' : c;
    return out;
}

TEST(CatalogSchema, NewCatalogHoldsExactlyTheTablesColumnsAndDefaults) {
    TempDir dir;
    std::string path = dir / "new.db";
    CreateEmptyCatalog(path);
    FinishV6Catalog(path);
    EXPECT_EQ(Query(path, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"),
              "Cable\nConductor\nIsolator\nReactor\nSoil\nTower\nTower_Cond\nTower_Neut\nTrans\nVoltage\n");
    EXPECT_EQ(Query(path, "PRAGMA user_version"), "6\n");
    EXPECT_EQ(Query(path, "SELECT COUNT(*) FROM sqlite_master WHERE type IN ('trigger', 'index', 'view')"), "0\n");

    struct Case {
        const char* table;
        const char* columns;
    };
    const Case cases[] = {
        {"Tower", "tag INTEGER,Group CHAR(40),Title CHAR(40),U REAL,Tower_mm INTEGER,Date DATETIME,v6 BOOLEAN,"
                  "v6time BLOB,CountCircuits INTEGER,CountNeutrales INTEGER,"},
        {"Tower_Cond", "Tag INTEGER,Phase CHAR(2),Position_Number INTEGER,X_Coord REAL,Y_Coord REAL,Tag_Tower INTEGER,"},
        {"Tower_Neut", "Tag INTEGER,Phase CHAR(1),Position_Number INTEGER,X_Coord REAL,Y_Coord REAL,Tag_Tower INTEGER,"},
        {"Conductor", "Tag INTEGER,Group CHAR(40),Title CHAR(40),RTemp1_50 REAL,XTemp1_50 REAL,RTemp1_60 REAL,"
                      "XTemp1_60 REAL,AMP1 REAL,GMD REAL,Diametr REAL,Cond_mm INTEGER,Date DATETIME,v6 BOOLEAN,"
                      "v6time BLOB,typewire INTEGER,k REAL,"},
        {"Isolator", "Tag INTEGER,Group CHAR(40),Title CHAR(40),L REAL,Isol_mm INTEGER,Date DATETIME,v6 BOOLEAN,"
                     "v6time BLOB,typeinsulator INTEGER,"},
        {"Cable", "Tag INTEGER,Group CHAR(40),Title CHAR(40),U REAL,Dv REAL,Cud REAL,D REAL,Core_Count INTEGER,"
                  "Core_ABC INTEGER,Conductor_Material INTEGER,Conductor_F REAL,Conductor_Segment INTEGER,"
                  "Conductor_Radius REAL,Conductor_Rpu REAL,Conductor_mm INTEGER,Insulator_Material INTEGER,"
                  "Insulator_Thickness REAL,Insulator_mm INTEGER,Shield_Material INTEGER,Shield_F REAL,"
                  "Shield_Rpu REAL,Shield_RadiusIn REAL,Shield_RadiusOut REAL,Shield_Thickness REAL,"
                  "Shield_mm INTEGER,Neutral_Position INTEGER,Neutral_Material INTEGER,Neutral_F REAL,"
                  "Neutral_Rpu REAL,Neutral_Radius REAL,Neutral_Segment INTEGER,Neutral_mm INTEGER,"
                  "Neutral_Distance_X REAL,Neutral_Distance_Y REAL,Neutral_Distance_mm INTEGER,"
                  "Cable_Full_Diametr REAL,Distance_ABC REAL,Pipe_Yes BOOLEAN,Pipe_DistanceToCore REAL,"
                  "Pipe_Angle REAL,Pipe_RadiusIn REAL,Pipe_RadiusOut REAL,Pipe_Thickness REAL,Pipe_mm INTEGER,"
                  "Pipe_I REAL,Pipe_Mr REAL,Date DATETIME,v6 BOOLEAN,v6time BLOB,"},
        {"Trans", "Tag INTEGER,N_Phase INTEGER,N_Windings INTEGER,Type INTEGER,Title CHAR(30),S REAL,U_V REAL,"
                  "U_S REAL,U_N REAL,Uk_VS REAL,Uk_SN REAL,Uk_VN REAL,Pk_VS REAL,Pk_SN REAL,Pk_VN REAL,Pxx REAL,"
                  "Ixx REAL,Snn REAL,N_nn INTEGER,Uk_NN REAL,Kr REAL,Type2 CHAR(20),Ssn REAL,Ivn REAL,Isn REAL,"
                  "Inn REAL,Uk_VS_Last REAL,Uk_SN_Last REAL,Uk_VN_Last REAL,Uk_VS_First REAL,Uk_SN_First REAL,"
                  "Uk_VN_First REAL,RPN INTEGER,RPN_U REAL,RPN_N_Plus INTEGER,RPN_N_Minus INTEGER,"
                  "RPN_Step_Plus REAL,RPN_Step_Minus REAL,RPN_Side INTEGER,Y_VN INTEGER,Y_SN INTEGER,"
                  "Y_NN INTEGER,Date DATETIME,v6 BOOLEAN,v6time BLOB,uk_n1n2 REAL,uk_n1n2_First REAL,"
                  "uk_n1n2_Last REAL,pk_n1n2 REAL,add1 REAL,add2 REAL,add3 REAL,add4 REAL,"},
        {"Reactor", "Tag INTEGER,Title CHAR(30),Un REAL,In REAL,Xr REAL,dP REAL,Ksv REAL,r1 REAL,x1 REAL,r0 REAL,"
                    "x0 REAL,Date DATETIME,v6 BOOLEAN,v6time BLOB,ReacType INTEGER,LossBasis INTEGER,Qnom REAL,"
                    "Lnom REAL,UnNeutral REAL,"},
        {"Soil", "Tag INTEGER,Title CHAR,R REAL,Date DATETIME,"},
        {"Voltage", "Tag INTEGER,U REAL,Hmin REAL,Nins INTEGER,Usr REAL,Color INTEGER,Date DATETIME,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(Columns(path, c.table), c.columns);
    }
    EXPECT_EQ(Query(path, "SELECT COUNT(*) FROM pragma_table_info('Cable')"), "49\n");
    EXPECT_EQ(Query(path, "SELECT \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list('Tower_Cond')"),
              "Tower|Tag_Tower|tag|CASCADE|CASCADE\n");
    // Defaults from the program's own lists, keys assigned by the table.
    EXPECT_EQ(Query(path, "SELECT COUNT(*), MIN(Tag), MAX(Tag) FROM Soil"), "10|1|10\n");
    EXPECT_EQ(Query(path, "SELECT Title, R FROM Soil WHERE Tag = 9"), "Подводный (морская вода),0.2–2, Ом·м|1.1\n");
    EXPECT_EQ(Query(path, "SELECT COUNT(*) FROM Voltage"), "11\n");
    EXPECT_EQ(Query(path, "SELECT U, Hmin, Nins, Usr, Color FROM Voltage WHERE U = 500"), "500.0|8.0|29|515.0|8388608\n");
    // Reading back in a fresh check: nothing left to upgrade or normalise.
    TCatalogDatabase db(path, false);
    EXPECT_FALSE(UpgradeCatalogSchema(db, false, 0.95, 0.9));
    EXPECT_FALSE(NormalizeTextColumns(db, false));
    EXPECT_EQ(IsV6Catalog(path), 6);
}

TEST(CatalogSchema, NewCatalogCarriesNoTriggers) {
    TempDir dir;
    std::string path = dir / "new.db";
    CreateEmptyCatalog(path);
    FinishV6Catalog(path);
    MakeDb(path, "INSERT INTO Tower (tag, CountCircuits) VALUES (1, 5); INSERT INTO Tower_Cond (Tag_Tower) VALUES (1),(1),(1);");
    EXPECT_EQ(Query(path, "SELECT CountCircuits FROM Tower"), "5\n");
}

TEST(CatalogSchema, UpgradeOfALegacyCatalogDerivesTheNewColumns) {
    TempDir dir;
    std::string path = dir / "old.db";
    MakeDb(path, test::Gen4Schema() +
                     "INSERT INTO Conductor (\"Group\", Title) VALUES ('Тросы стальные', 'a'), "
                     "('грозозащитные тРОСЫ', 'b'), ('Провода', 'c'), (NULL, 'd');"
                     "INSERT INTO Isolator (Title, L) VALUES ('i1', 499.9), ('i2', 500);"
                     "INSERT INTO Reactor (Title, Ksv) VALUES ('r1', NULL), ('r2', 0.5), ('r3', 0);"
                     "INSERT INTO Tower (tag) VALUES (1), (2);"
                     "INSERT INTO Tower_Cond (Tag_Tower) VALUES (1),(1),(1),(1),(1),(1),(1);"
                     "INSERT INTO Tower_Neut (Tag_Tower) VALUES (1),(1),(2);");
    {
        TCatalogDatabase db(path, false);
        EXPECT_TRUE(UpgradeCatalogSchema(db, true, 0.95, 0.8));
        EXPECT_FALSE(UpgradeCatalogSchema(db, false, 0.95, 0.8));
    }
    EXPECT_EQ(Query(path, "SELECT Title, typewire, k FROM Conductor ORDER BY Tag"),
              "a|1|0.8\nb|1|0.8\nc|0|0.95\nd|0|0.95\n");
    EXPECT_EQ(Query(path, "SELECT typeinsulator FROM Isolator ORDER BY Tag"), "0\n1\n");
    EXPECT_EQ(Query(path, "SELECT ReacType FROM Reactor ORDER BY Tag"), "1\n2\n1\n");
    EXPECT_EQ(Query(path, "SELECT tag, CountCircuits, CountNeutrales FROM Tower ORDER BY tag"), "1|2|2\n2|0|1\n");
    EXPECT_EQ(Query(path, "SELECT name FROM sqlite_master WHERE type='trigger' ORDER BY name"),
              "trg_TowerCond_Delete\ntrg_TowerCond_Insert\ntrg_TowerCond_Update\n"
              "trg_TowerNeut_Delete\ntrg_TowerNeut_Insert\ntrg_TowerNeut_Update\n");
    EXPECT_EQ(Query(path, "SELECT COUNT(*) FROM Soil"), "10\n");
    EXPECT_EQ(Query(path, "SELECT COUNT(*) FROM Voltage"), "11\n");

    // The triggers keep the counts on a plain connection.
    MakeDb(path, "INSERT INTO Tower (tag) VALUES (3); INSERT INTO Tower_Cond (Tag_Tower) VALUES (3),(3),(3),(3);");
    EXPECT_EQ(Query(path, "SELECT CountCircuits FROM Tower WHERE tag=3"), "1\n");
    MakeDb(path, "UPDATE Tower_Cond SET Tag_Tower = 1 WHERE Tag = (SELECT MAX(Tag) FROM Tower_Cond)");
    EXPECT_EQ(Query(path, "SELECT tag, CountCircuits FROM Tower ORDER BY tag"), "1|2\n2|0\n3|1\n");
    MakeDb(path, "DELETE FROM Tower_Cond WHERE Tag_Tower = 1 AND Tag IN (SELECT Tag FROM Tower_Cond WHERE Tag_Tower=1 LIMIT 3)");
    EXPECT_EQ(Query(path, "SELECT CountCircuits FROM Tower WHERE tag=1"), "1\n");
    MakeDb(path, "INSERT INTO Tower_Neut (Tag_Tower) VALUES (3); UPDATE Tower_Neut SET Tag_Tower = 3 WHERE Tag_Tower = 2;");
    EXPECT_EQ(Query(path, "SELECT tag, CountNeutrales FROM Tower ORDER BY tag"), "1|2\n2|0\n3|2\n");
    // And through this program's own connection, with foreign keys on.
    {
        TCatalogDatabase db(path, false);
        ExecCatalogSQL(db, "DELETE FROM Tower_Neut WHERE Tag_Tower = 3");
        CatalogCommit(db);
    }
    EXPECT_EQ(Query(path, "SELECT CountNeutrales FROM Tower WHERE tag=3"), "0\n");
}

TEST(CatalogSchema, UpgradeKeepsWhatIsThere) {
    TempDir dir;
    std::string path = dir / "cat.db";
    CreateEmptyCatalog(path);
    MakeDb(path,
           "ALTER TABLE Reactor ADD COLUMN ReacType INTEGER DEFAULT 0;"
           "INSERT INTO Reactor (Title, ReacType, Ksv) VALUES ('r3', 3, NULL), ('r0', 0, 0.5);"
           "CREATE TABLE Soil (Tag INTEGER PRIMARY KEY AUTOINCREMENT, Title TEXT, R REAL, Date DATETIME);"
           "INSERT INTO Soil (Title, R) VALUES ('own', 42);"
           "CREATE TABLE Voltage (Tag INTEGER PRIMARY KEY AUTOINCREMENT, U REAL, Hmin REAL, Nins INTEGER, Usr REAL, "
           "Color INTEGER, Date DATETIME);");
    {
        TCatalogDatabase db(path, false);
        EXPECT_TRUE(UpgradeCatalogSchema(db, true, 0.95, 0.9));
    }
    EXPECT_EQ(Query(path, "SELECT Title, ReacType FROM Reactor ORDER BY Tag"), "r3|3\nr0|2\n");
    EXPECT_EQ(Query(path, "SELECT Title FROM Soil"), "own\n");
    EXPECT_EQ(Query(path, "SELECT COUNT(*) FROM Voltage"), "0\n");  // exists: not filled
    EXPECT_EQ(Query(path, "SELECT COUNT(*) FROM sqlite_master WHERE type='trigger'"), "0\n");

    // An existing but empty Soil table is filled.
    MakeDb(path, "DELETE FROM Soil");
    TCatalogDatabase db(path, false);
    EXPECT_TRUE(UpgradeCatalogSchema(db, false, 0.95, 0.9));
    EXPECT_TRUE(UpgradeCatalogSchema(db, true, 0.95, 0.9));
    EXPECT_EQ(Query(path, "SELECT COUNT(*) FROM Soil"), "10\n");
}

TEST(CatalogSchema, CheckRunReportsAndChangesNothing) {
    TempDir dir;
    std::string path = dir / "cat.db";
    CreateEmptyCatalog(path);
    FinishV6Catalog(path);
    MakeDb(path, "ALTER TABLE Trans DROP COLUMN add1; INSERT INTO Trans (Title) VALUES ('t');");
    std::string before = test::ReadFile(path);
    {
        TCatalogDatabase db(path, false);
        EXPECT_TRUE(UpgradeCatalogSchema(db, false, 0.95, 0.9));
        EXPECT_FALSE(db.InTransaction());
    }
    EXPECT_EQ(test::ReadFile(path), before);
    // A legacy catalog: a check run must not trip over missing tables.
    std::string old = dir / "old.db";
    MakeDb(old, test::Gen4Schema() + test::LegacyRows());
    before = test::ReadFile(old);
    {
        TCatalogDatabase db(old, false);
        EXPECT_TRUE(UpgradeCatalogSchema(db, false, 0.95, 0.9));
    }
    EXPECT_EQ(test::ReadFile(old), before);
}

TEST(CatalogSchema, UpgradeErrorLeavesTheFileAsItWas) {
    TempDir dir;
    std::string path = dir / "bad.db";
    // Tower_Cond lacks Tag_Tower: the count update fails after columns were added.
    MakeDb(path, "CREATE TABLE Tower (tag INTEGER PRIMARY KEY, Title, U); CREATE TABLE Tower_Cond (Tag INTEGER PRIMARY KEY);"
                 "CREATE TABLE Tower_Neut (Tag INTEGER PRIMARY KEY, Tag_Tower); CREATE TABLE Conductor (Tag INTEGER PRIMARY KEY);"
                 "CREATE TABLE Isolator (Tag INTEGER PRIMARY KEY); CREATE TABLE Cable (Tag INTEGER PRIMARY KEY);"
                 "CREATE TABLE Trans (Tag INTEGER PRIMARY KEY); CREATE TABLE Reactor (Tag INTEGER PRIMARY KEY);");
    std::string before = Query(path, "SELECT sql FROM sqlite_master ORDER BY name");
    {
        TCatalogDatabase db(path, false);
        EXPECT_THROW(UpgradeCatalogSchema(db, true, 0.95, 0.9), base::Exception);
    }
    EXPECT_EQ(Query(path, "SELECT sql FROM sqlite_master ORDER BY name"), before);
}

TEST(CatalogNormalize, TextValues) {
    TempDir dir;
    std::string path = dir / "t.db";
    // D2F0EEF1FB: "Тросы" in Windows-1251; the blob holds "провода" in UTF-8.
    MakeDb(path,
           "CREATE TABLE \"We\"\"ird\" (Title CHAR(40), Note TEXT, R REAL, Data BLOB, FF CHAR, v6time TEXT, Other);"
           "INSERT INTO \"We\"\"ird\" VALUES (CAST(X'D2F0EEF1FB' AS TEXT), X'D0BFD180D0BED0B2D0BED0B4D0B0', '12,5', "
           "X'D2F0', CAST(X'D2' AS TEXT), CAST(X'D2' AS TEXT), X'D2');"
           "INSERT INTO \"We\"\"ird\" (Title, Note, Other) VALUES ('Провода', 'plain', CAST(X'CFF0' AS TEXT));");
    std::string before = test::ReadFile(path);
    {
        TCatalogDatabase db(path, false);
        EXPECT_TRUE(NormalizeTextColumns(db, false));
    }
    EXPECT_EQ(test::ReadFile(path), before);
    {
        TCatalogDatabase db(path, false);
        EXPECT_TRUE(NormalizeTextColumns(db, true));
        EXPECT_FALSE(NormalizeTextColumns(db, false));
    }
    EXPECT_EQ(Query(path, "SELECT Title, typeof(Title), Note, typeof(Note), R, typeof(R), hex(Data), hex(FF), hex(v6time), "
                          "typeof(Other), hex(Other) FROM \"We\"\"ird\" WHERE rowid = 1"),
              "Тросы|text|провода|text|12,5|text|D2F0|D2|D2|blob|D2\n");
    EXPECT_EQ(Query(path, "SELECT Title, Note, Other FROM \"We\"\"ird\" WHERE rowid = 2"), "Провода|plain|Пр\n");
}

TEST(CatalogNormalize, BooleanWords) {
    TempDir dir;
    std::string path = dir / "b.db";
    MakeDb(path,
           "CREATE TABLE t (a BOOLEAN, v6 BOOLEAN, c INTEGER);"
           "INSERT INTO t VALUES (' yes ', 'yes', 'yes'), ('f', 'f', 'f'), ('maybe', 'T', 'T'), ('TRUE', 0, 0),"
           "('0', 1, 1), (1, 'no', 'no'), (NULL, NULL, NULL);");
    {
        TCatalogDatabase db(path, false);
        NormalizeBooleanColumns(db);
    }
    EXPECT_EQ(Query(path, "SELECT a, typeof(a), v6, c FROM t ORDER BY rowid"),
              "1|integer|yes|yes\n0|integer|f|f\nmaybe|text|T|T\n1|integer|0|0\n0|integer|1|1\n1|integer|no|no\n"
              "NULL|null|NULL|NULL\n");
}

TEST(CatalogNormalize, RecodeHexText) {
    struct Case {
        const char* hex;
        bool recoded;
        const char* out;
    };
    const Case cases[] = {
        {"", false, ""},
        {"414243", false, "414243"},
        {"d0bf", false, "d0bf"},          // valid UTF-8 is returned as given
        {"D2F0", true, "D0A2D180"},       // "Тр" from Windows-1251
        {"C0E0", true, "D090D0B0"},       // "Аа"
        {"EDA080", true, "D0BDC2A0D082"}, // an encoded surrogate is not UTF-8: 1251 "н", no-break space, "Ђ"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        auto [recoded, out] = RecodeHexText(c.hex);
        EXPECT_EQ(recoded, c.recoded);
        EXPECT_EQ(out, c.out);
    }
}

}  // namespace
}  // namespace korv::catalog
