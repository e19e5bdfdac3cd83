/*
 * Drives the catalog's database layer on real SQLite files in temporary folders: opening,
 * transactions, cascades, field conversion, SQL text, clearing of tables and the configured path.
 * Rows are put in through MakeDb, worked on through TCatalogDatabase, and stored results read back
 * with Query on a separate connection. That second connection sees only committed work, so such a
 * check also proves that a change reached the file. The locale test and the path test change
 * process-wide state and put it back at their end.
 */
#include "catalog/catalog_db.h"

#include <gtest/gtest.h>

#include <clocale>

#include "app/settings.h"
#include "base/errors.h"
#include "catalog/catalog_check.h"
#include "catalog/fixtures.h"
#include "support/test_support.h"

using korv::test::ErrorOf;

namespace korv::catalog {
namespace {

using test::MakeDb;
using test::Query;
using test::TempDir;

// A new catalog made the way the program makes one.
std::string NewCatalog(const TempDir& dir, const std::string& name = "cat.db") {
    std::string path = dir / name;
    CreateEmptyCatalog(path);
    FinishV6Catalog(path);
    return path;
}

TEST(CatalogDatabase, OpensByCaseInsensitiveNameAndRefusesAmbiguousOrMissing) {
    TempDir dir;
    MakeDb(dir / "Cat.DB", "CREATE TABLE t(a); INSERT INTO t VALUES (1);");
    {
        TCatalogDatabase db(dir / "cat.db", true);
        // FileName gives the spelling found on disk, not the one asked for.
        EXPECT_EQ(db.FileName(), dir / "Cat.DB");
        EXPECT_EQ(CatalogQueryScalar(db, "SELECT a FROM t"), "1");
    }
    EXPECT_EQ(ErrorOf([&] { TCatalogDatabase db(dir / "missing.db", false); }),
              "Catalog not found or ambiguous: " + (dir / "missing.db"));
    // The refused open was for writing, a mode in which SQLite by itself can create a missing
    // file, so the folder is listed to prove that none appeared.
    EXPECT_EQ(test::ListFolder(dir.path()), "Cat.DB");  // nothing created

    // Three names now differ only in letter case, which takes a case-sensitive file system. The
    // name asked for below equals none of them exactly, so no exact match can settle the choice.
    MakeDb(dir / "cat.db", "CREATE TABLE t(a);");
    MakeDb(dir / "CAT.db", "CREATE TABLE t(a);");
    EXPECT_EQ(ErrorOf([&] { TCatalogDatabase db(dir / "cAt.Db", true); }),
              "Catalog not found or ambiguous: " + (dir / "cAt.Db"));
    try {
        TCatalogDatabase db(dir / "cAt.Db", true);
    } catch (const base::EFOpenError&) {
        SUCCEED();
    }
}

TEST(CatalogDatabase, UncommittedWorkIsGoneAfterFreeAndCommittedWorkStays) {
    TempDir dir;
    std::string path = NewCatalog(dir);
    {
        TCatalogDatabase db(path, false);
        ExecCatalogSQL(db, "INSERT INTO Isolator (Title, L) VALUES ('kept', 1)");
        CatalogCommit(db);
        ExecCatalogSQL(db, "INSERT INTO Isolator (Title, L) VALUES ('lost', 2)");
        // The test never begins a transaction itself; the insert after the commit has opened a new
        // one.
        EXPECT_TRUE(db.InTransaction());
    }
    // The block above has ended db's life by now, and the pending insert was dropped with it
    // instead of being committed.
    EXPECT_EQ(Query(path, "SELECT Title FROM Isolator"), "kept\n");
}

TEST(CatalogDatabase, DeletingATowerCascadesToItsPointsAndTagNamesTheKey) {
    TempDir dir;
    std::string path = NewCatalog(dir);
    MakeDb(path,
           "INSERT INTO Tower (tag, Title) VALUES (7, 'P'), (8, 'Q');"
           "INSERT INTO Tower_Cond (Tag_Tower) VALUES (7), (7), (8);"
           "INSERT INTO Tower_Neut (Tag_Tower) VALUES (7);");
    {
        TCatalogDatabase db(path, false);
        // The key column is declared "tag"; "Tag" names the same column.
        EXPECT_EQ(CatalogQueryScalar(db, "SELECT Title FROM Tower WHERE Tag=7"), "P");
        auto q = CatalogQueryByTag(db, ckTower, 8);
        EXPECT_EQ(q->FieldByName("TITLE").AsString(), "Q");
        // Only the Tower row is deleted by statement. Its points must go by cascade, for which
        // SQLite needs foreign keys switched on in each connection.
        ExecCatalogSQL(db, "DELETE FROM Tower WHERE Tag=7");
        CatalogCommit(db);
    }
    // Two of the three points belonged to tower 7, so the one of tower 8 is left.
    EXPECT_EQ(Query(path, "SELECT COUNT(*) FROM Tower_Cond"), "1\n");
    EXPECT_EQ(Query(path, "SELECT COUNT(*) FROM Tower_Neut"), "0\n");
}

TEST(CatalogDatabase, StatementErrorsCarryTheStatementAndScalarsOfNothingAreEmpty) {
    TempDir dir;
    std::string path = NewCatalog(dir);
    TCatalogDatabase db(path, true);
    EXPECT_EQ(CatalogQueryScalar(db, "SELECT Title FROM Isolator"), "");
    // A NULL value and a result without rows give the same empty text; a caller cannot tell them
    // apart by the scalar.
    EXPECT_EQ(CatalogQueryScalar(db, "SELECT NULL"), "");
    EXPECT_EQ(CatalogQueryScalar(db, "SELECT 0.5"), "0.5");
    EXPECT_EQ(ErrorOf([&] { OpenCatalogSQL(db, "SELECT * FROM Nowhere"); }),
              "no such table: Nowhere SQL: SELECT * FROM Nowhere");
    // The database was opened with true as second argument, which makes it read-only: reads work
    // and the insert fails.
    EXPECT_EQ(ErrorOf([&] { ExecCatalogSQL(db, "INSERT INTO Isolator (Title) VALUES ('x')"); }),
              "attempt to write a readonly database SQL: INSERT INTO Isolator (Title) VALUES ('x')");
    auto q = OpenCatalogSQL(db, "SELECT 1 AS a");
    EXPECT_EQ(ErrorOf([&] { q->FieldByName("b"); }), "Field 'b' not found");
    EXPECT_TRUE(CatalogColumnExists(db, "tower", "COUNTCIRCUITS"));
    EXPECT_FALSE(CatalogColumnExists(db, "Tower", "v7"));
    // The quote inside the name must not break the lookup: the answer is a plain false, not an SQL
    // error.
    EXPECT_FALSE(CatalogColumnExists(db, "No\"Table", "Tag"));
}

TEST(CatalogDatabase, FieldConversions) {
    TempDir dir;
    MakeDb(dir / "f.db", "");
    TCatalogDatabase db(dir / "f.db", true);
    auto q = OpenCatalogSQL(db, "SELECT NULL AS n, 2.75 AS r, '12,5' AS c, ' 7 ' AS i, 'yes' AS b, 'maybe' AS m");
    EXPECT_EQ(q->FieldByName("n").AsFloat(), 0);
    EXPECT_EQ(q->FieldByName("n").AsString(), "");
    EXPECT_FALSE(q->FieldByName("n").AsBoolean());
    // The fraction is cut off, not rounded: 2.75 gives 2, not 3.
    EXPECT_EQ(q->FieldByName("r").AsInteger(), 2);
    EXPECT_EQ(q->FieldByName("c").AsFloat(), 12.5);
    EXPECT_EQ(q->FieldByName("i").AsInteger(), 7);
    EXPECT_TRUE(q->FieldByName("b").AsBoolean());
    EXPECT_THROW(q->FieldByName("m").AsBoolean(), base::EConvertError);
    EXPECT_THROW(q->FieldByName("m").AsFloat(), base::EConvertError);
    // A decimal comma is accepted for a float only; the same text '12,5' is no integer and is not
    // cut to 12.
    EXPECT_THROW(q->FieldByName("c").AsInteger(), base::EConvertError);
}

TEST(CatalogDatabase, NumbersReadAsTextAsSQLiteWritesThem) {
    TempDir dir;
    // Column v has no declared type, so SQLite converts nothing on storing: 110.0 stays a real and
    // 42 an integer, and both kinds of text are compared.
    MakeDb(dir / "n.db", "CREATE TABLE t(v); INSERT INTO t VALUES(0.1),(110.0),(1e20),(-3.5e-7),(1.0/3),(42),(-9)");
    // The reference is SQLite's own conversion, read by the plain reader.
    const std::string want = Query(dir / "n.db", "SELECT CAST(v AS TEXT) FROM t ORDER BY rowid");
    TCatalogDatabase db(dir / "n.db", true);
    std::string got;
    for (auto q = OpenCatalogSQL(db, "SELECT v FROM t ORDER BY rowid"); !q->Eof(); q->Next())
        got += q->Fields(0).AsString() + "\n";
    EXPECT_EQ(got, want);
}

TEST(CatalogSql, QuoteSQLIdentAndFloatToSQLUnderACommaLocale) {
    EXPECT_EQ(QuoteSQLIdent("Group"), "\"Group\"");
    // Each inner quote is doubled and one is put at either end: three quotes in the name become
    // six, plus the outer two.
    EXPECT_EQ(QuoteSQLIdent("a\"b\"\""), "\"a\"\"b\"\"\"\"\"");
    const char* old = std::setlocale(LC_ALL, nullptr);
    // The text setlocale returns may be overwritten by the next call, so it is copied before the
    // locale changes.
    std::string saved = old ? old : "C";
    bool comma = std::setlocale(LC_ALL, "ru_RU.UTF-8") || std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (!comma) GTEST_LOG_(INFO) << "no comma-decimal locale installed; checking in the C locale";
    struct Case {
        double x;
        const char* text;
    };
    // The decimal sign must stay a point, since a comma would split one SQL value into two. One
    // third shows the limit of 15 significant digits.
    for (const Case& c : {Case{0.1, "0.1"}, Case{-2.5, "-2.5"}, Case{115, "115"}, Case{1.0 / 3, "0.333333333333333"},
                          Case{1e20, "1E20"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatToSQL(c.x), c.text);
    }
    EXPECT_THROW(FloatToSQL(std::numeric_limits<double>::infinity()), base::EConvertError);
    EXPECT_THROW(FloatToSQL(std::numeric_limits<double>::quiet_NaN()), base::EConvertError);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(CatalogSql, ClearCatalogTableRules) {
    TempDir dir;
    std::string path = NewCatalog(dir);
    MakeDb(path,
           "INSERT INTO Tower (tag, Title) VALUES (1, 'P');"
           "INSERT INTO Tower_Cond (Tag_Tower) VALUES (1);"
           "INSERT INTO Tower_Neut (Tag_Tower) VALUES (1);"
           "INSERT INTO Conductor (Title, typewire) VALUES ('w0', 0), ('w1', 1), ('w1b', 1);"
           "INSERT INTO Reactor (Title) VALUES ('r');");
    TCatalogDatabase db(path, false);
    ClearCatalogTable(db, ckConductor, 1);
    // db is still open here, so the separate connection sees the deletion only because
    // ClearCatalogTable has already committed it. Kind 1 removed both rows with typewire 1 and
    // left w0.
    EXPECT_EQ(Query(path, "SELECT Title FROM Conductor"), "w0\n");
    EXPECT_EQ(ErrorOf([&] { ClearCatalogTable(db, ckConductor, 2); }), "Invalid conductor kind");
    EXPECT_EQ(Query(path, "SELECT Title FROM Conductor"), "w0\n");
    for (TCatalogKind kind : {ckVoltage, ckSoil, ckTowerCond, ckTowerNeut}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(ErrorOf([&] { ClearCatalogTable(db, kind, 0); }), "Unsupported catalog");
    }
    ClearCatalogTable(db, ckTower, 0);
    EXPECT_EQ(Query(path, "SELECT (SELECT COUNT(*) FROM Tower) + (SELECT COUNT(*) FROM Tower_Cond) + "
                          "(SELECT COUNT(*) FROM Tower_Neut)"),
              "0\n");
    ClearCatalogTable(db, ckReactor, 0);
    EXPECT_EQ(Query(path, "SELECT COUNT(*) FROM Reactor"), "0\n");
    // The test put no rows into Soil; these ten come with a new catalog and must outlast the
    // clearing of other tables.
    EXPECT_EQ(Query(path, "SELECT COUNT(*) FROM Soil"), "10\n");
}

TEST(CatalogSql, ConfiguredCatalogPath) {
    TempDir dir;
    app::struct_varConfig saved = app::Config();
    app::Config().Path_DB = dir.path();
    app::Config().SPR = "MESDUN_DB_RUS.DB";
    EXPECT_EQ(ErrorOf([] { GetCatalogDatabasePath(); }), "Catalog database not found in " + dir.path());
    // The configured name is in capitals and the file in small letters; the path returned carries
    // the file's own spelling.
    MakeDb(dir / "mesdun_db_rus.db", "");
    EXPECT_EQ(GetCatalogDatabasePath(), dir / "mesdun_db_rus.db");
    // The file is still there and was found a moment ago, so the flag alone causes the refusal.
    CatalogNotPrepared = true;
    EXPECT_EQ(ErrorOf([] { GetCatalogDatabasePath(); }),
              "The selected catalog was not prepared. Select a valid V6 catalog.");
    CatalogNotPrepared = false;
    app::Config() = saved;
}

}  // namespace
}  // namespace korv::catalog
