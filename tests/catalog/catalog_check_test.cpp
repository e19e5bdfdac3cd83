/*
 * Exercises recognition, conversion and publishing of catalog databases against real SQLite files
 * in a temporary folder. A typical test builds a source with MakeDb, takes a FileState snapshot,
 * calls IsV6Catalog or EnsureV6Catalog, then queries the resulting copy and compares the source
 * with its snapshot. The conversion rules build on each other: a fingerprint of the source is
 * stored in the copy, later calls use it to find that copy again, and numbered names keep existing
 * files from being overwritten. Folder listings are compared as a whole, so a stray temporary file
 * fails a test too. The last tests cover the helpers and the takeover of settings from a legacy
 * database.
 */
#include "catalog/catalog_check.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>

#include "app/paths.h"
#include "base/errors.h"
#include "base/files.h"
#include "catalog/catalog_schema.h"
#include "catalog/fixtures.h"
#include "support/test_support.h"

using korv::test::ErrorOf;

namespace korv::catalog {
namespace {

using test::FileState;
using test::ListFolder;
using test::MakeDb;
using test::Query;
using test::StateOf;
using test::TempDir;

// MD5 from the system's md5sum, independent of the code under test.
std::string Md5sum(const std::string& path) {
    std::string cmd = "md5sum '" + path + "'";
    FILE* p = ::popen(cmd.c_str(), "r");
    char buf[64] = {};
    // An MD5 digest is 32 hex digits, and fgets with a limit of 33 reads 32 characters plus the
    // terminator, which cuts off the file name that md5sum prints after the digest. If the command
    // cannot be started, the result is an empty string.
    std::string out = p && std::fgets(buf, 33, p) ? std::string(buf) : "";
    if (p) ::pclose(p);
    return out;
}

// The path must not exist yet, because CreateEmptyCatalog refuses an existing file. Returning the
// path lets a call stand directly inside an expectation.
std::string NewV6(const std::string& path) {
    CreateEmptyCatalog(path);
    FinishV6Catalog(path);
    return path;
}

// Gives each test its own folder, which also serves as the application's base directory. The umask
// is process-wide state, so the old value is kept here and put back after the test.
class CatalogCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // With a umask of 022 a file created with mode 0666 ends up as 0644, which the conversion
        // test checks. Without a fixed value that check would depend on the environment of the
        // test run.
        old_umask_ = ::umask(022);
        app::SetAppBaseDirForTesting(dir_.path());
    }
    void TearDown() override { ::umask(old_umask_); }
    TempDir dir_;
    mode_t old_umask_ = 0;
};

TEST_F(CatalogCheck, GenerationsAreRecognised) {
    struct Case {
        const char* name;
        std::string sql;
        int generation;
    };
    // The last case has the generation 4 tables but user_version 5 and must count as 5: the
    // version mark can raise the generation above what the tables alone would give.
    const Case cases[] = {
        {"gen4.db", test::Gen4Schema() + test::LegacyRows(), 4},
        {"gen5.db", test::Gen5Schema() + test::LegacyRows(), 5},
        {"gen5mark.db", test::Gen4Schema() + "PRAGMA user_version=5;", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeDb(dir_ / c.name, c.sql);
        EXPECT_EQ(IsV6Catalog(dir_ / c.name), c.generation);
    }
    EXPECT_EQ(IsV6Catalog(NewV6(dir_ / "v6.db")), 6);
    // A V6-shaped file that still holds legacy text is not finished; its
    // Tower carries the v6 mark of the base schema.
    MakeDb(dir_ / "v6.db", "INSERT INTO Isolator (Title) VALUES (CAST(X'D2F0' AS TEXT));");
    EXPECT_EQ(IsV6Catalog(dir_ / "v6.db"), 5);
}

// Both entry points must report the same text for the same broken file, so EnsureV6Catalog has to
// validate before it converts anything.
TEST_F(CatalogCheck, ValidationErrors) {
    struct Case {
        const char* name;
        std::string sql;
        std::string error;
    };
    std::string v7 = dir_ / "v7.db";
    NewV6(v7);
    // MakeDb runs its SQL on a file that already exists, so this only changes the version number
    // of a complete V6 catalog. The refusal therefore comes from the number, not from the tables.
    MakeDb(v7, "PRAGMA user_version=7;");
    // The cases separate the two kinds of message. A Cable without its Tag column is reported by
    // table name, a missing Isolator column as a base schema error, and a database with no tables
    // at all names Tower.
    const Case cases[] = {
        {"notag.db", test::Gen4Schema() + "DROP TABLE Cable; CREATE TABLE Cable (Key INTEGER, Core_Count);",
         "Invalid KORV120 catalog: Cable"},
        {"nobase.db", test::Gen4Schema() + "ALTER TABLE Isolator DROP COLUMN L;", "Invalid KORV120 catalog base schema"},
        {"empty.db", "", "Invalid KORV120 catalog: Tower"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeDb(dir_ / c.name, c.sql);
        EXPECT_EQ(ErrorOf([&] { IsV6Catalog(dir_ / c.name); }), c.error);
        EXPECT_EQ(ErrorOf([&] { EnsureV6Catalog(dir_ / c.name, false, {}); }), c.error);
    }
    EXPECT_EQ(ErrorOf([&] { IsV6Catalog(v7); }), "Unsupported catalog version");
    EXPECT_EQ(ErrorOf([&] { EnsureV6Catalog(v7, true, {}); }), "Unsupported catalog version");
    test::WriteFile(dir_ / "text.db", "this is not a database, only some text of sufficient length to be read......");
    // Only the fact that an error is raised matters here; its wording is left open.
    EXPECT_NE(ErrorOf([&] { IsV6Catalog(dir_ / "text.db"); }), "");
}

// Follows one source through its first conversion, a repeated call and a call after the source has
// changed.
TEST_F(CatalogCheck, ConversionMakesAV6CopyAndLeavesTheSourceAlone) {
    test::MakeDirs(dir_ / "cat");
    std::string source = dir_ / "cat/S.db";
    MakeDb(source, test::Gen5Schema() + test::LegacyRows() + "PRAGMA user_version=5;");
    FileState before = StateOf(source);
    std::string md5 = Md5sum(source);

    // The folder is searched for a matching copy, none exists, and so the first free name is used.
    // The empty callback is acceptable because nobody is asked in non-interactive mode.
    std::string copy = EnsureV6Catalog(source, false, {});
    EXPECT_EQ(copy, dir_ / "cat/S_V6.db");
    EXPECT_EQ(StateOf(source), before);
    EXPECT_EQ(ListFolder(dir_ / "cat"), "S.db,S_V6.db");  // no temporary file left
    struct stat st {};
    ::stat(copy.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    EXPECT_EQ(Query(copy, "PRAGMA user_version"), "6\n");
    // The stored value is compared with the digest taken before the conversion, which ties the
    // copy to the exact bytes of the source.
    EXPECT_EQ(Query(copy, "SELECT SourceMD5 FROM Korv120Migration"), md5 + "\n");
    // The typewire value follows the group name: the row with Тросы gets 1, while both spellings
    // of Провода get 0, whatever the case of the first letter.
    EXPECT_EQ(Query(copy, "SELECT \"Group\", typeof(\"Group\"), typewire FROM Conductor ORDER BY Tag"),
              "Тросы|text|1\nПровода|text|0\nпровода|text|0\n");
    EXPECT_EQ(Query(copy, "SELECT Pipe_Yes, v6 FROM Cable ORDER BY Tag"), "1|yes\n0|f\n");
    EXPECT_EQ(Query(copy, "SELECT CountCircuits, CountNeutrales FROM Tower"), "2|1\n");
    EXPECT_EQ(Query(copy, "SELECT typeinsulator FROM Isolator ORDER BY Tag"), "0\n1\n");
    EXPECT_EQ(Query(copy, "SELECT COUNT(*) FROM Soil"), "10\n");
    EXPECT_EQ(IsV6Catalog(copy), 6);

    // The next start finds the copy by its fingerprint and copies nothing.
    FileState copy_before = StateOf(copy);
    EXPECT_EQ(EnsureV6Catalog(source, false, {}), copy);
    EXPECT_EQ(StateOf(copy), copy_before);
    EXPECT_EQ(ListFolder(dir_ / "cat"), "S.db,S_V6.db");

    // After the source changed, a new numbered copy.
    MakeDb(source, "INSERT INTO Trans (Title, U_V) VALUES ('new', 10);");
    EXPECT_EQ(EnsureV6Catalog(source, false, {}), dir_ / "cat/S_V6_2.db");
    EXPECT_EQ(Query(dir_ / "cat/S_V6_2.db", "SELECT Title FROM Trans ORDER BY Tag"), "TDN-16000\nnew\n");
    EXPECT_EQ(StateOf(copy), copy_before);
}

// Each trigger would leave a trace if it fired: spy and spy4 add rows to Seen, spy2 and spy3 empty
// Trans. An empty Seen and a surviving TDN-16000 row together rule out all four.
TEST_F(CatalogCheck, TriggersOfTheSourceDoNotFireDuringConversion) {
    std::string source = dir_ / "S.db";
    MakeDb(source, test::Gen4Schema() + test::LegacyRows() +
                       "CREATE TABLE Seen (what TEXT);"
                       "CREATE TRIGGER spy AFTER UPDATE ON Conductor BEGIN INSERT INTO Seen VALUES ('update'); END;"
                       "CREATE TRIGGER spy2 AFTER UPDATE ON Cable BEGIN DELETE FROM Trans; END;"
                       // The copy's mark of its source is written last, on the copy of this file.
                       "CREATE TABLE Korv120Migration (SourceMD5 TEXT NOT NULL);"
                       "INSERT INTO Korv120Migration VALUES ('an earlier source');"
                       "CREATE TRIGGER spy3 AFTER INSERT ON Korv120Migration BEGIN DELETE FROM Trans; END;"
                       "CREATE TRIGGER spy4 BEFORE DELETE ON Korv120Migration BEGIN INSERT INTO Seen VALUES ('mark'); END;");
    std::string copy = EnsureV6Catalog(source, false, {});
    EXPECT_EQ(Query(copy, "SELECT COUNT(*) FROM Seen"), "0\n");
    EXPECT_EQ(Query(copy, "SELECT Title FROM Trans"), "TDN-16000\n");
    // An empty Seen would also result if Conductor had never been processed, so the content of a
    // Conductor row is checked as well.
    EXPECT_EQ(Query(copy, "SELECT \"Group\" FROM Conductor WHERE Tag = 1"), "Тросы\n");
}

// Rows that have been committed but still sit in the -wal file must reach the copy; copying the
// main file alone would lose them.
TEST_F(CatalogCheck, SourceInWalModeWithUncheckpointedRows) {
    std::string source = dir_ / "W.db";
    MakeDb(source, test::Gen4Schema() + "PRAGMA journal_mode=WAL;");
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &writer), SQLITE_OK);
    // Automatic checkpoints are turned off so that the new row stays in the log instead of moving
    // into the main file.
    sqlite3_exec(writer, "PRAGMA wal_autocheckpoint=0; INSERT INTO Trans (Title) VALUES ('in the log');", nullptr,
                 nullptr, nullptr);
    ASSERT_TRUE(base::FileExists(source + "-wal"));
    // Must be computed while the writer is open and before the conversion. With a log present the
    // fingerprint has two parts, the digest of the main file and that of the log, joined by a
    // semicolon.
    std::string fingerprint = Md5sum(source) + ";" + Md5sum(source + "-wal");
    std::string copy = EnsureV6Catalog(source, false, {});
    // The writer stays open until the copy is made, because closing the last connection
    // checkpoints the log and removes it, and the case under test would vanish.
    sqlite3_close(writer);
    EXPECT_EQ(Query(copy, "SELECT Title FROM Trans"), "in the log\n");
    EXPECT_EQ(Query(copy, "SELECT SourceMD5 FROM Korv120Migration"), fingerprint + "\n");
    // WAL mode is recorded in the database file itself and would carry over to a plain copy. The
    // converted catalog has to be back in delete mode, without a log beside it.
    EXPECT_EQ(Query(copy, "PRAGMA journal_mode"), "delete\n");
    EXPECT_FALSE(base::FileExists(copy + "-wal"));
}

TEST_F(CatalogCheck, AnInvalidCopyIsPassedOverAndLeftAlone) {
    std::string source = dir_ / "S.db";
    MakeDb(source, test::Gen4Schema());
    // The name differs from S_V6.db only in case, yet it counts as taken, so the conversion moves
    // on to number 2. The junk content can neither be reused as a copy nor be overwritten.
    test::WriteFile(dir_ / "s_v6.DB", "junk");
    EXPECT_EQ(EnsureV6Catalog(source, false, {}), dir_ / "S_V6_2.db");
    EXPECT_EQ(test::ReadFile(dir_ / "s_v6.DB"), "junk");
}

TEST_F(CatalogCheck, InteractiveChoiceAboutAnExistingCopy) {
    std::string source = dir_ / "S.db";
    MakeDb(source, test::Gen4Schema());
    // No copy exists yet, so there is no question to put and the empty callback is never needed.
    std::string first = EnsureV6Catalog(source, true, {});
    ASSERT_EQ(first, dir_ / "S_V6.db");
    std::vector<std::string> asked;
    auto answer = [&](std::int32_t a) {
        // The answer is captured by value because the parameter is gone once the outer lambda
        // returns, whereas asked is shared by reference so that the calls add to one list.
        return [&asked, a](const std::string& existing) {
            asked.push_back(existing);
            return a;
        };
    };
    // Answer 0 cancels: the result is an empty path and no file is added. Below, 1 reuses the
    // existing copy and 2 makes a new one.
    EXPECT_EQ(EnsureV6Catalog(source, true, answer(0)), "");
    EXPECT_EQ(ListFolder(dir_.path()), "S.db,S_V6.db");
    EXPECT_EQ(EnsureV6Catalog(source, true, answer(1)), first);
    // Occupies the next number, so answer 2 has to skip from 2 to 3.
    test::WriteFile(dir_ / "S_V6_2.db", "taken");
    EXPECT_EQ(EnsureV6Catalog(source, true, answer(2)), dir_ / "S_V6_3.db");
    // The question names S_V6.db in all three calls, also after S_V6_2.db has appeared.
    EXPECT_EQ(asked, (std::vector<std::string>{first, first, first}));
    EXPECT_EQ(IsV6Catalog(dir_ / "S_V6_3.db"), 6);
}

TEST_F(CatalogCheck, MissingFilesAndAmbiguousNames) {
    std::string fresh = dir_ / "Fresh.db";
    // A missing catalog is an error in non-interactive mode, while interactive mode creates it at
    // the very path requested.
    EXPECT_EQ(ErrorOf([&] { EnsureV6Catalog(fresh, false, {}); }), "Catalog not found: " + fresh);
    EXPECT_EQ(EnsureV6Catalog(dir_ / "Fresh.db", true, {}), fresh);
    // A newly created catalog comes with 10 soils and 11 voltage classes. It has no
    // Korv120Migration table, since it was not converted from anything.
    EXPECT_EQ(Query(fresh, "SELECT (SELECT COUNT(*) FROM Soil), (SELECT COUNT(*) FROM Voltage), "
                           "(SELECT COUNT(*) FROM sqlite_master WHERE name='Korv120Migration')"),
              "10|11|0\n");
    EXPECT_EQ(ListFolder(dir_.path()), "Fresh.db");
    EXPECT_EQ(ErrorOf([&] { EnsureV6Catalog(dir_ / "nowhere/x.db", true, {}); }),
              "Catalog directory does not exist: " + (dir_ / "nowhere/x.db"));

    // Neither file is spelled exactly S.db, but both match when case is ignored, so no choice can
    // be made. This setup needs a file system that tells the two names apart.
    MakeDb(dir_ / "s.db", test::Gen4Schema());
    MakeDb(dir_ / "S.DB", test::Gen4Schema());
    EXPECT_EQ(ErrorOf([&] { EnsureV6Catalog(dir_ / "S.db", false, {}); }),
              "Ambiguous catalog path: " + (dir_ / "S.db"));
}

// A file that already has the V6 tables is completed where it stands instead of being copied: the
// version mark goes from 0 to 6, and 'Yes' and 'no' become 1 and 0.
TEST_F(CatalogCheck, HandMadeV6FileIsAcceptedInPlace) {
    std::string path = NewV6(dir_ / "hand.db");
    MakeDb(path, "PRAGMA user_version=0; INSERT INTO Cable (Title, Pipe_Yes) VALUES ('c', 'Yes'), ('d', 'no');");
    EXPECT_EQ(EnsureV6Catalog(path, false, {}), path);
    EXPECT_EQ(ListFolder(dir_.path()), "hand.db");
    EXPECT_EQ(Query(path, "PRAGMA user_version"), "6\n");
    EXPECT_EQ(Query(path, "SELECT Pipe_Yes FROM Cable ORDER BY Tag"), "1\n0\n");
}

TEST_F(CatalogCheck, LegacySoilsAndVoltageClassesFromTheParentOfData) {
    test::MakeDirs(dir_ / "Data");
    std::string source = dir_ / "Data/S.db";
    // The source has generation 4 tables without soils or voltage classes of its own; the rows
    // expected below come from the legacy file one folder up, which is found although its name is
    // written mesdun.DB.
    MakeDb(source, test::Gen4Schema());
    // D1F3F5EEE9 is "Сухой" in Windows-1251.
    MakeDb(dir_ / "mesdun.DB",
           "CREATE TABLE Soil (Tag INTEGER PRIMARY KEY, Title TEXT, R REAL);"
           "INSERT INTO Soil VALUES (4, CAST(X'D1F3F5EEE9' AS TEXT), 1000), (9, 'x''); DROP TABLE Tower; --', 2.5);"
           "CREATE TABLE Class_U (Tag INTEGER PRIMARY KEY, U REAL, Hlimit REAL, Nizol INTEGER, Usr REAL, Color INTEGER);"
           "INSERT INTO Class_U VALUES (1, 110, 6, 8, 115, 255), (2, 35, 5.5, 3, 37, 0);");
    FileState legacy = StateOf(dir_ / "mesdun.DB");
    std::string copy = EnsureV6Catalog(source, false, {});
    // The legacy rows take the place of the 10 standard soils and keep their own Tag values, 4 and
    // 9. The title with a quote and SQL in it must arrive as plain text, and the Tower query below
    // confirms that the table still exists.
    EXPECT_EQ(Query(copy, "SELECT Tag, Title, R FROM Soil ORDER BY Tag"),
              "4|Сухой|1000.0\n9|x'); DROP TABLE Tower; --|2.5\n");
    // Columns are matched by meaning, not by name: Hlimit ends up in Hmin and Nizol in Nins, so
    // 110 with 6 and 8 reads back as 110.0, 6.0 and 8.
    EXPECT_EQ(Query(copy, "SELECT Tag, U, Hmin, Nins, Usr, Color FROM Voltage ORDER BY Tag"),
              "1|110.0|6.0|8|115.0|255\n2|35.0|5.5|3|37.0|0\n");
    EXPECT_EQ(Query(copy, "SELECT COUNT(*) FROM Tower"), "0\n");
    EXPECT_EQ(StateOf(dir_ / "mesdun.DB"), legacy);
}

// Declaring Tag as TEXT lets a key hold SQL that would run if it were pasted into a statement. The
// key has to be parsed as an integer first, which stops the conversion with an error that names
// the field.
TEST_F(CatalogCheck, CraftedLegacyKeyNeverRuns) {
    std::string source = dir_ / "S.db";
    MakeDb(source, test::Gen4Schema() + "INSERT INTO Cable (Title) VALUES ('keep');");
    MakeDb(dir_ / "Mesdun.db",
           "CREATE TABLE Soil (Tag TEXT, Title TEXT, R REAL);"
           "INSERT INTO Soil VALUES ('1, ''a'', 1); DROP TABLE Cable; --', 'soil', 1);"
           "CREATE TABLE Class_U (Tag TEXT, U REAL, Hlimit REAL, Nizol INTEGER, Usr REAL, Color INTEGER);"
           "INSERT INTO Class_U VALUES ('1,1,1,1,1,1); DELETE FROM Cable; --', 1, 1, 1, 1, 1);");
    FileState before = StateOf(source);
    EXPECT_EQ(ErrorOf([&] { EnsureV6Catalog(source, false, {}); }),
              "'1, 'a', 1); DROP TABLE Cable; --' is not a valid integer value (field Tag)");
    EXPECT_EQ(StateOf(source), before);
    // After the failure neither a half-made copy nor a temporary file may remain.
    EXPECT_EQ(ListFolder(dir_.path()), "Mesdun.db,S.db");
}

TEST_F(CatalogCheck, NonFiniteLegacyNumbersAreRefused) {
    std::string source = dir_ / "S.db";
    MakeDb(source, test::Gen4Schema());
    // 1e999 is beyond the range of a double, so SQLite stores it as infinity. The conversion must
    // reject the value rather than write it to the new catalog.
    MakeDb(dir_ / "Mesdun.db", "CREATE TABLE Soil (Tag INTEGER PRIMARY KEY, Title TEXT, R REAL);"
                               "INSERT INTO Soil VALUES (1, 'inf', 1e999);");
    EXPECT_EQ(ErrorOf([&] { EnsureV6Catalog(source, false, {}); }), "Invalid floating point value (field R)");
    EXPECT_EQ(ListFolder(dir_.path()), "Mesdun.db,S.db");
}

// When the target exists, both files must keep their content, so the caller still holds the
// finished temporary file. On success the temporary name disappears, as the listing after the
// second call shows.
TEST_F(CatalogCheck, PublishNeverReplaces) {
    test::WriteFile(dir_ / "t.tmp", "new");
    test::WriteFile(dir_ / "target.db", "old");
    EXPECT_EQ(ErrorOf([&] { PublishCatalog(dir_ / "t.tmp", dir_ / "target.db"); }),
              "Cannot publish " + (dir_ / "target.db"));
    EXPECT_EQ(test::ReadFile(dir_ / "t.tmp"), "new");
    EXPECT_EQ(test::ReadFile(dir_ / "target.db"), "old");
    PublishCatalog(dir_ / "t.tmp", dir_ / "other.db");
    EXPECT_EQ(ListFolder(dir_.path()), "other.db,target.db");
    EXPECT_EQ(ErrorOf([&] { CreateEmptyCatalog(dir_ / "target.db"); }), "Catalog already exists");
    EXPECT_EQ(test::ReadFile(dir_ / "target.db"), "old");
}

TEST_F(CatalogCheck, FingerprintsAndNames) {
    test::WriteFile(dir_ / "abc", "abc");
    test::WriteFile(dir_ / "empty", "");
    // RFC 1321 test suite values.
    EXPECT_EQ(FileMD5Hex(dir_ / "abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(FileMD5Hex(dir_ / "empty"), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(CatalogFingerprint(dir_ / "abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Even an empty log adds a second part to the fingerprint; its presence counts, not its size.
    test::WriteFile(dir_ / "abc-wal", "");
    EXPECT_EQ(CatalogFingerprint(dir_ / "abc"), "900150983cd24fb0d6963f7d28e17f72;d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_THROW(FileMD5Hex(dir_ / "missing"), base::EFOpenError);

    struct Case {
        const char* source;
        int n;
        const char* name;
    };
    // Number 1 gives a bare _V6 suffix and higher numbers are appended. Only the last extension is
    // split off, so x.tar.db with 3 becomes x.tar_V6_3.db, and the dot in the folder a.b is not
    // taken for one. The case of the extension is kept.
    for (const Case& c : {Case{"/a/MESDUN_DB_RUS.DB", 1, "/a/MESDUN_DB_RUS_V6.DB"}, Case{"/a/S.db", 2, "/a/S_V6_2.db"},
                          Case{"/a.b/cat", 1, "/a.b/cat_V6"}, Case{"/a/x.tar.db", 3, "/a/x.tar_V6_3.db"}}) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(ConvertedCopyName(c.source, c.n), c.name);
    }
    std::string t = TempCatalogFileName(dir_.path());
    // The length is made up of 8 characters for "KORV120-", 38 for a part in braces, as long as a
    // GUID in its usual text form, and 4 for the ending. The folder path must already end with its
    // separator, since nothing is counted for one.
    EXPECT_EQ(t.size(), dir_.path().size() + 8 + 38 + 4);
    EXPECT_EQ(t.substr(dir_.path().size(), 9), "KORV120-{");
    // Only a name is produced; creating the file is left to the caller.
    EXPECT_FALSE(base::FileExists(t));
}

TEST_F(CatalogCheck, BackupCopyAndVacuum) {
    std::string a = NewV6(dir_ / "a.db");
    MakeDb(a, "INSERT INTO Trans (Title) VALUES ('t1');");
    TCatalogDatabase src(a, false);
    EXPECT_EQ(ErrorOf([&] { BackupCatalog(&src, &src); }), "Invalid backup destination");
    EXPECT_EQ(ErrorOf([&] { BackupCatalog(&src, nullptr); }), "Invalid backup destination");
    test::WriteFile(dir_ / "b.db", "old content that the copy replaces");
    // Unlike PublishCatalog, this replaces whatever the destination held.
    CopyCatalogFile(a, dir_ / "b.db");
    EXPECT_EQ(Query(dir_ / "b.db", "SELECT Title FROM Trans"), "t1\n");
    // A copy onto itself is refused before anything is truncated.
    EXPECT_EQ(ErrorOf([&] { CopyCatalogFile(a, dir_ / "./a.db"); }), "Invalid backup destination");
    EXPECT_EQ(Query(a, "SELECT Title FROM Trans"), "t1\n");
    ExecCatalogSQL(src, "INSERT INTO Trans (Title) VALUES ('t2')");
    VacuumCatalog(src);
    EXPECT_EQ(Query(a, "SELECT COUNT(*) FROM Trans"), "2\n");
}

// The test does not make the Data folder itself, so the first call has to. The second call returns
// an empty string to say that nothing was created, and the user's row stays in place.
TEST_F(CatalogCheck, DefaultCatalogIsCreatedOnceAtTheConfiguredPlace) {
    app::struct_varConfig cfg;
    cfg.Path_DB = dir_ / "Data/";
    cfg.SPR = "MESDUN_DB_RUS.DB";
    EXPECT_EQ(CreateDefaultCatalog(cfg), dir_ / "Data/MESDUN_DB_RUS.DB");
    EXPECT_EQ(IsV6Catalog(dir_ / "Data/MESDUN_DB_RUS.DB"), 6);
    MakeDb(dir_ / "Data/MESDUN_DB_RUS.DB", "INSERT INTO Trans (Title) VALUES ('mine');");
    FileState before = StateOf(dir_ / "Data/MESDUN_DB_RUS.DB");
    EXPECT_EQ(CreateDefaultCatalog(cfg), "");
    EXPECT_EQ(StateOf(dir_ / "Data/MESDUN_DB_RUS.DB"), before);
    EXPECT_EQ(ListFolder(dir_ / "Data"), "MESDUN_DB_RUS.DB");
}

// Values from the legacy database are taken over one by one: an unusable one leaves the setting at
// its default while its neighbours are still accepted.
TEST_F(CatalogCheck, FirstStartTakesOverLegacySettings) {
    test::MakeDirs(dir_ / "LanguagesV6");
    test::MakeDirs(dir_ / "Catalogs");
    test::WriteFile(dir_ / "LanguagesV6/Kazakh.ini", "");
    test::WriteFile(dir_ / "LanguagesV6/languages.ini", "");
    struct Case {
        const char* name;
        std::string general;
        double f, kep;
        std::string spr, language;
    };
    // In "all", Kep becomes 0.9, which is Kpe and not the 0.85 of Kpt. File names with a folder
    // part are refused, as is languages.ini although it exists. In "missing", a factor of exactly
    // 1 is accepted and x.db needs no existing file, but the language file must exist.
    const Case cases[] = {
        {"all", "(60, 0.9, 0.85, 'MY.DB', 'Kazakh.ini')", 60, 0.9, "MY.DB", "Kazakh.ini"},
        {"bad", "(55, 0, -1, '../x.db', '../LanguagesV6/Kazakh.ini')", 50, 0.95, "MESDUN_DB_RUS.DB", "English.ini"},
        {"catalog", "(50, 'abc', NULL, 'a/b.db', 'languages.ini')", 50, 0.95, "MESDUN_DB_RUS.DB", "English.ini"},
        {"missing", "(50, 1, 1, 'x.db', 'Missing.ini')", 50, 1, "x.db", "English.ini"},
    };
    // Each pass needs a new Mesdun.db, because MakeDb adds to an existing file and the CREATE
    // TABLE statements would fail on the second round.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink((dir_ / "Mesdun.db").c_str());
        MakeDb(dir_ / "Mesdun.db",
               "CREATE TABLE General (Hz, Kpe, Kpt, SPR, language); INSERT INTO General VALUES " + c.general + ";"
               "CREATE TABLE Dirs (Tag INTEGER, Dir TEXT);"
               "INSERT INTO Dirs VALUES (2, 'catalogs'), (3, 'nowhere'), (5, ''' OR 1=1; --');"
               "CREATE TABLE Material (F, Cu, Al, Fe, Pb);"
               "INSERT INTO Material VALUES (1, 99, 99, 99, 99), (0, 18, 0, 140, NULL);");
        app::struct_varConfig cfg;
        cfg.BaseDir = dir_.path();
        cfg.Path_DB = "/db/";
        cfg.Path_Tasks = "/tasks/";
        cfg.Path_Export1 = "/e1/";
        cfg.LanguageFile = "English.ini";
        MigrateLegacyCatalog(cfg);
        EXPECT_EQ(cfg.F, c.f);
        EXPECT_EQ(cfg.Kep, c.kep);
        EXPECT_EQ(cfg.SPR, c.spr);
        EXPECT_EQ(cfg.LanguageFile, c.language);
        // The stored name 'catalogs' is matched to the real folder Catalogs regardless of case,
        // and a trailing slash is added. The other two entries name no existing folder, so the
        // paths below keep their values.
        EXPECT_EQ(cfg.Path_DB, dir_ / "Catalogs/");
        EXPECT_EQ(cfg.Path_Tasks, "/tasks/");
        EXPECT_EQ(cfg.Path_Export1, "/e1/");
        // The Material row with F = 0 is the one used; a 99 here would mean the other row was
        // read. Cu and Fe are taken from it, while the 0 for Al and the NULL for Pb leave 28.4 and
        // 214.
        EXPECT_EQ(cfg.Cu, 18);
        EXPECT_EQ(cfg.Al, 28.4);
        EXPECT_EQ(cfg.Fe, 140);
        EXPECT_EQ(cfg.Pb, 214);
    }
    // All three rows are still there, so reading the settings did not change the legacy table, not
    // even with SQL text in one of its entries.
    EXPECT_EQ(Query(dir_ / "Mesdun.db", "SELECT COUNT(*) FROM Dirs"), "3\n");
}

}  // namespace
}  // namespace korv::catalog
