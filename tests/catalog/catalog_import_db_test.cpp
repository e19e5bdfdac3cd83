// Import from another catalog database: the source is only ever copied, the
// copy is brought to the V6 form and compared with the local catalog. Source
// catalogs of earlier generations are written with plain SQL in their own
// schema; results are read with a plain SQLite connection.

#include "catalog/catalog_import_db.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/paths.h"
#include "base/errors.h"
#include "base/files.h"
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

class CatalogDbImport : public ::testing::Test {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir_.path());
        CreateEmptyCatalog(local_);
        FinishV6Catalog(local_);
    }
    std::string NewV6(const std::string& name) {
        CreateEmptyCatalog(dir_ / name);
        FinishV6Catalog(dir_ / name);
        return dir_ / name;
    }

    TempDir dir_;
    std::string local_ = dir_ / "local.db";
};

std::string Titles(const TCatalogDifferences& d) {
    std::string out;
    for (const auto& x : d) out += x.Group + "/" + x.Title + (x.Status == isNew ? " new" : " newer") + "\n";
    return out;
}

TEST_F(CatalogDbImport, SourcesThatCannotBeCompared) {
    test::WriteFile(dir_ / "notes.db", "just text");
    ASSERT_EQ(::symlink(local_.c_str(), (dir_ / "link.db").c_str()), 0);
    struct Case {
        std::string source, local, message;
    } cases[] = {
        {local_, local_, "Выберите другую базу данных"},
        {dir_ / "LOCAL.DB", local_, "Выберите другую базу данных"},  // the same file in other letters
        {dir_ / "link.db", local_, "Выберите другую базу данных"},   // and under another name
        {dir_ / "missing.db", local_, "Входная БД не найдена"},
        {local_, dir_ / "missing.db", "Локальная БД не найдена"},
        {dir_ / "notes.db", local_, "SQLite database backup failed"},
    };
    TCatalogDbImport import;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source + " / " + c.local);
        const std::string message = ErrorOf([&] { import.Compare(c.source, c.local, ckConductor); });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_FALSE(import.HasComparison());
        EXPECT_EQ(import.CopyPath(), "");
    }
    // A database without the catalog tables is named as such.
    MakeDb(dir_ / "other.db", "CREATE TABLE x (a);");
    EXPECT_EQ(ErrorOf([&] { import.Compare(dir_ / "other.db", local_, ckConductor); }), "Invalid KORV120 catalog: Tower");
}

TEST_F(CatalogDbImport, AnEarlierGenerationSourceComparesAndStaysUntouched) {
    // Generation 5: no V6 columns (no Trans.add1, no Date), Windows-1251
    // and blob texts, Boolean words.
    const std::string source = dir_ / "colleague.db";
    MakeDb(source, test::Gen5Schema() + test::LegacyRows() + "PRAGMA user_version=5;");
    MakeDb(local_, "INSERT INTO Conductor (\"Group\", Title, typewire) VALUES ('Тросы', 'TK-50', 1);");
    const test::FileState before = StateOf(source);

    int steps = 0;
    TCatalogDbImport import([&] { ++steps; });
    import.Compare(source, local_, ckConductor);
    EXPECT_GT(steps, 0);
    ASSERT_TRUE(import.HasComparison());
    // TK-50 exists locally (both without a date); the others are new, their
    // groups read in UTF-8.
    EXPECT_EQ(Titles(import.Differences()), "Провода/AC-95 new\nпровода/AC-120 new\n");
    const std::string copy = import.CopyPath();
    ASSERT_NE(copy, "");
    EXPECT_TRUE(base::FileExists(copy));
    // The copy is the upgraded one; the source has none of it.
    EXPECT_EQ(Query(copy, "SELECT COUNT(*) FROM pragma_table_info('Trans') WHERE name = 'add1'"), "1\n");

    import.Import();
    EXPECT_EQ(Titles(import.Differences()), "");
    EXPECT_EQ(Query(local_, "SELECT \"Group\", Title, typewire, Diametr FROM Conductor ORDER BY Tag"),
              "Тросы|TK-50|1|NULL\nПровода|AC-95|0|13.5\nпровода|AC-120|0|15.2\n");

    import.Compare(source, local_, ckTAT);
    EXPECT_EQ(Titles(import.Differences()), "0/TDN-16000 new\n");
    import.Reset();
    EXPECT_FALSE(base::FileExists(copy));
    EXPECT_EQ(StateOf(source), before);
}

TEST_F(CatalogDbImport, TheCopysTriggersNeverFire) {
    // A received file whose trigger would act on every update the
    // normalisation makes.
    const std::string source = NewV6("received.db");
    MakeDb(source,
           "CREATE TABLE Log (what TEXT);"
           "CREATE TRIGGER spy AFTER UPDATE ON Conductor BEGIN INSERT INTO Log VALUES ('fired'); END;"
           "INSERT INTO Conductor (\"Group\", Title) VALUES (CAST(X'D2F0EEF1FB' AS TEXT), 'TK-70');");
    const test::FileState before = StateOf(source);
    TCatalogDbImport import;
    import.Compare(source, local_, ckConductor);
    EXPECT_EQ(Titles(import.Differences()), "Тросы/TK-70 new\n");
    EXPECT_EQ(Query(import.CopyPath(), "SELECT \"Group\" FROM Conductor"), "Тросы\n");
    EXPECT_EQ(Query(import.CopyPath(), "SELECT COUNT(*) FROM Log"), "0\n");
    EXPECT_EQ(StateOf(source), before);
}

TEST_F(CatalogDbImport, AFailedImportKeepsTheComparison) {
    const std::string source = NewV6("s.db");
    MakeDb(source, "INSERT INTO Reactor (Title, Un) VALUES ('a', 10), ('b', 10);");
    TCatalogDbImport import;
    import.Compare(source, local_, ckReactor);
    ASSERT_EQ(import.Differences().size(), 2u);
    import.Differences()[1].SourceTag = 99;
    const test::FileState before = StateOf(local_);
    EXPECT_EQ(ErrorOf([&] { import.Import(); }), "Source record disappeared");
    EXPECT_EQ(import.Differences().size(), 2u);
    EXPECT_TRUE(import.HasComparison());
    EXPECT_EQ(StateOf(local_), before);
}

TEST_F(CatalogDbImport, TheCopyGoesWithTheObject) {
    const std::string source = NewV6("s.db");
    std::string copy;
    {
        TCatalogDbImport import;
        import.Compare(source, local_, ckTower);
        copy = import.CopyPath();
        EXPECT_TRUE(base::FileExists(copy));
        // A new comparison makes a new copy and drops the old one.
        import.Compare(source, local_, ckTower);
        EXPECT_FALSE(base::FileExists(copy));
        copy = import.CopyPath();
    }
    EXPECT_FALSE(base::FileExists(copy));
    EXPECT_FALSE(base::FileExists(copy + "-journal"));
}

}  // namespace
}  // namespace korv::catalog
