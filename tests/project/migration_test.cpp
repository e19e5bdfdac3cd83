// Legacy libraries and the conversion of legacy files into current ones,
// on studies built with plain SQL (legacy_fixture.h).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "app/ini_file.h"
#include "base/errors.h"
#include "base/files.h"
#include "project/legacy_fixture.h"
#include "project/legacy_library.h"
#include "project/legacy_study.h"
#include "project/migration.h"
#include "project/task_files.h"
#include "support/test_support.h"

namespace korv::project {
namespace {

using namespace korv::model;

// The smallest overhead study that converts. Row 1 of a column carries the data of the segment
// itself, so 'Span' becomes its General.name; row 2 is its first line. The conductor test below
// attaches to the row with Tag 2.
const char* kOverheadSegment = R"SQL(
INSERT INTO Line_Sheet (Tag, Caption, RowCount, ColCount, CAPE) VALUES (1, 'S', 20, 20, 0);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, L, Trab) VALUES (1, 1, 0, 1, 2, 'Span', 5, 20);
INSERT INTO Line_Task (Tag, Tag_Sheet, idEl, Row, Col, Dg, POT_Step, Tower_U, HLimit) VALUES (2, 1, 0, 2, 2, 100, 1, 110, 6);
)SQL";

// The cable counterpart, with idEl 1 and its own pair of tables, so its tags do not clash with the
// overhead ones when both scripts go into one study. 'K1' in row 2 ends up as the Title of the
// cable in Lines[0].
const char* kCableSegment = R"SQL(
INSERT INTO Cable_Sheet (Tag, Caption, RowCount, ColCount, CAPE) VALUES (1, 'K', 20, 20, 0);
INSERT INTO Cable_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, L, Trab, QxABC) VALUES (1, 1, 1, 1, 2, 'Run', 2, 65, 0);
INSERT INTO Cable_Task (Tag, Tag_Sheet, idEl, Row, Col, Dg, POT_Step, U, Title) VALUES (2, 1, 1, 2, 2, 100, 1, 110, 'K1');
)SQL";

// Gives each test three separate folders: dir_ for the studies, temp_ as TEMP and app_ for the
// failure list. Keeping them apart lets a test see which folder a leftover file is in, and keeps
// the list out of the folder being converted.
class MigrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* v = std::getenv("TEMP");
        // An optional, because TearDown must tell a variable that was not set from one that was
        // set to an empty text.
        saved_temp_ = v ? std::optional<std::string>(v) : std::nullopt;
        ::setenv("TEMP", temp_.path().c_str(), 1);
    }
    void TearDown() override {
        if (saved_temp_)
            ::setenv("TEMP", saved_temp_->c_str(), 1);
        else
            ::unsetenv("TEMP");
        // The hook outlives the fixture object. Left in place, it would act on conversions in
        // later tests of the same process.
        SetBeforePublishHookForTesting({});
    }

    std::string Study(const std::string& path, const std::string& rows) {
        test::MakeStudy(path, test::StudySchemaSQL() + rows + "PRAGMA user_version = 6;");
        return path;
    }

    // One progress report as the callback received it: position counts from 1 and total is the
    // number of legacy files found.
    struct Line {
        std::string message;
        std::int32_t position, total;
        bool error;
    };
    // Converts a folder with the fixture's failure list. Without lines the reports are dropped,
    // and by default the cancel function is empty, so a caller that wants only the counts passes
    // just the folder.
    TMigrationCounts Run(const std::string& folder, std::vector<Line>* lines = nullptr,
                         const TMigrationCancel& cancel = {}) {
        return MigrateLegacyTasks(
            folder, list_,
            [&](const std::string& m, std::int32_t i, std::int32_t n, bool e) {
                if (lines) lines->push_back({m, i, n, e});
            },
            cancel);
    }
    // Searches the whole listing for the prefix of conversion temporaries, so one left anywhere in
    // the folder is found whatever the rest of its name is.
    bool NoTemporaryFiles(const std::string& folder) const {
        return test::ListFolder(folder).find(kConversionTempPrefix) == std::string::npos;
    }

    test::TempDir dir_;
    test::TempDir temp_;
    test::TempDir app_;
    // Built from app_, which must stay declared above it because members are initialized in order
    // of declaration. The file does not exist until a run writes it.
    std::string list_ = app_ / "startup-failed.ini";
    std::optional<std::string> saved_temp_;
};

// Of the four entries only two are sources: c.pdj is already current and d.pd is a directory. The
// order ignores case, since by plain byte values B.PD would come before a.pd.
TEST_F(MigrationTest, ConvertsTheFolderLegacyTasksInNameOrder) {
    Study(dir_ / "a.pd", kOverheadSegment);
    Study(dir_ / "B.PD", kOverheadSegment);
    test::WriteFile(dir_ / "c.pdj", "keep");
    test::MakeDirs(dir_ / "d.pd");
    std::vector<Line> lines;
    const TMigrationCounts counts = Run(dir_.path(), &lines);
    EXPECT_EQ(counts.CreatedCount, 2);
    EXPECT_EQ(counts.SkippedCount, 0);
    EXPECT_EQ(counts.FailedCount, 0);
    EXPECT_FALSE(counts.Cancelled);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message, "a.pd \u2192 a.pdj");
    EXPECT_EQ(lines[0].position, 1);
    EXPECT_EQ(lines[0].total, 2);
    EXPECT_FALSE(lines[0].error);
    // The extension is matched in any case, while the new one is always lower case here and the
    // stem keeps its spelling.
    EXPECT_EQ(lines[1].message, "B.PD \u2192 B.pdj");
    EXPECT_EQ(test::ReadFile(dir_ / "c.pdj"), "keep");
    EXPECT_FALSE(base::FileExists(dir_ / "d.pdj"));
    // Would exist if a current file had been taken for a legacy one and had a "j" added to its
    // name.
    EXPECT_FALSE(base::FileExists(dir_ / "c.pdjj"));

    struct_Task loaded;
    LoadTaskFile(dir_ / "a.pdj", loaded);
    // The saved task carries the path of the new file, not that of the legacy source or of a
    // temporary file.
    EXPECT_EQ(loaded.General.Task_Name, dir_ / "a.pdj");
    EXPECT_TRUE(loaded.General.TaskSaved);
    EXPECT_EQ(loaded.Line_Models.at(0).Segments.at(0).General.name, "Span");
    EXPECT_TRUE(NoTemporaryFiles(dir_.path()));
    // Nothing failed: no failure list is written.
    EXPECT_FALSE(base::FileExists(list_));

    // A second run finds both destinations and reports nothing.
    lines.clear();
    // A source whose destination exists is skipped without a report, unlike a remembered failure,
    // which does produce a line.
    const TMigrationCounts again = Run(dir_.path(), &lines);
    EXPECT_EQ(again.SkippedCount, 2);
    EXPECT_EQ(again.CreatedCount, 0);
    EXPECT_TRUE(lines.empty());
}

TEST_F(MigrationTest, FailuresAreRememberedUntilTheFileChanges) {
    test::WriteFile(dir_ / "bad.pd", "not a study at all, not even close");
    std::vector<Line> lines;
    TMigrationCounts counts = Run(dir_.path(), &lines);
    EXPECT_EQ(counts.FailedCount, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "bad.pd: Invalid legacy study: not a SQLite database");
    EXPECT_TRUE(lines[0].error);
    const std::string fingerprint = LegacyFileFingerprint(dir_ / "bad.pd");
    struct stat st {};
    ::stat((dir_ / "bad.pd").c_str(), &st);
    // The fingerprint joins a converter mark, the modification time in seconds and the size in
    // bytes. The text written above has 34 characters, hence ";34".
    EXPECT_EQ(fingerprint, "V6-direct-2;" + std::to_string(st.st_mtime) + ";34");
    EXPECT_EQ(app::IniDocument::LoadFile(list_).ReadString("Failed", dir_ / "bad.pd"), fingerprint);

    lines.clear();
    counts = Run(dir_.path(), &lines);
    EXPECT_EQ(counts.SkippedCount, 1);
    EXPECT_EQ(counts.FailedCount, 0);
    ASSERT_EQ(lines.size(), 1u);
    // The file is not opened as a study again while its fingerprint matches the list. The skip is
    // reported, but not as an error, and does not count as a new failure.
    EXPECT_EQ(lines[0].message, "bad.pd: previous failure (unchanged)");
    EXPECT_FALSE(lines[0].error);

    // Changed: tried again, and converted once it is a study.
    ::unlink((dir_ / "bad.pd").c_str());
    // The size changes along with the content, so the fingerprint differs even if both writes fall
    // within the same second.
    Study(dir_ / "bad.pd", kOverheadSegment);
    counts = Run(dir_.path());
    EXPECT_EQ(counts.CreatedCount, 1);
    // A successful conversion also removes the entry, so the list holds no failure for a file that
    // now has its destination.
    EXPECT_FALSE(app::IniDocument::LoadFile(list_).HasKey("Failed", dir_ / "bad.pd"));
}

TEST_F(MigrationTest, ExistingDestinationSkipsAndForgetsTheFailure) {
    Study(dir_ / "a.pd", kOverheadSegment);
    test::WriteFile(dir_ / "A.PDJ", "theirs");
    // The seeded fingerprint does not match the real file, and it does not need to: the
    // destination alone decides the skip and removes the entry. The [Other] section checks that
    // rewriting the list keeps what does not belong to failures.
    test::WriteFile(list_, "[Failed]\n" + (dir_ / "a.pd") + "=V6-direct-2;1;1\n[Other]\nk=v\n");
    std::vector<Line> lines;
    const TMigrationCounts counts = Run(dir_.path(), &lines);
    // A.PDJ counts as the destination of a.pd although the case differs, so no second file appears
    // beside it.
    EXPECT_EQ(counts.SkippedCount, 1);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(test::ReadFile(dir_ / "A.PDJ"), "theirs");
    const auto list = app::IniDocument::LoadFile(list_);
    EXPECT_FALSE(list.HasKey("Failed", dir_ / "a.pd"));
    EXPECT_EQ(list.ReadString("Other", "k"), "v");
}

// Two files match a.pdj when case is ignored and neither has that exact spelling, so the converter
// cannot choose one. It reports a failure instead of a skip.
TEST_F(MigrationTest, AmbiguousDestinationCountsAsFailed) {
    Study(dir_ / "a.pd", kOverheadSegment);
    test::WriteFile(dir_ / "A.pdj", "1");
    test::WriteFile(dir_ / "a.PDJ", "2");
    std::vector<Line> lines;
    const TMigrationCounts counts = Run(dir_.path(), &lines);
    EXPECT_EQ(counts.FailedCount, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "a.pd: Ambiguous destination");
}

TEST_F(MigrationTest, CancelStopsBeforeTheThirdFileAndKeepsTheList) {
    test::WriteFile(dir_ / "1.pd", "broken");
    Study(dir_ / "2.pd", kOverheadSegment);
    Study(dir_ / "3.pd", kOverheadSegment);
    int asked = 0;
    // The question is put before each file, so the third "yes" comes when 1.pd has failed and 2.pd
    // has been created. 3.pd is not started and appears in none of the counts.
    const TMigrationCounts counts = Run(dir_.path(), nullptr, [&] { return ++asked == 3; });
    EXPECT_TRUE(counts.Cancelled);
    EXPECT_EQ(counts.FailedCount, 1);
    EXPECT_EQ(counts.CreatedCount, 1);
    EXPECT_EQ(counts.SkippedCount, 0);
    EXPECT_FALSE(base::FileExists(dir_ / "3.pdj"));
    // The failure recorded before the cancel must still reach the disk, or the next start would
    // try 1.pd again.
    EXPECT_TRUE(app::IniDocument::LoadFile(list_).HasKey("Failed", dir_ / "1.pd"));
}

TEST_F(MigrationTest, EmptyFolderLeavesTheListAsItWas) {
    // The entry belongs to a file outside the folder. With nothing to convert it is neither
    // dropped nor rewritten, so the text stays identical byte for byte.
    const std::string text = "[Failed]\n/x/y.pd=V6-direct-2;5;6\n";
    test::WriteFile(list_, text);
    const TMigrationCounts counts = Run(dir_.path());
    EXPECT_EQ(counts.CreatedCount + counts.SkippedCount + counts.FailedCount, 0);
    EXPECT_EQ(test::ReadFile(list_), text);

    EXPECT_THROW(
        {
            try {
                Run(dir_ / "missing");
            } catch (const base::EInOutError& e) {
                EXPECT_EQ(std::string(e.what()), "Tasks directory not found: " + (dir_ / "missing"));
                // EXPECT_THROW checks only the type, so the message is compared in the inner
                // handler. The rethrow is needed, or the outer macro would see no exception.
                throw;
            }
        },
        base::EInOutError);
}

TEST_F(MigrationTest, NamesTheIniFormatCannotHoldReadBackExactly) {
    // Each name disturbs an INI key in some way: "=" ends a key, "[" starts a section, ";" a
    // comment, a line break splits the entry and a leading blank may be trimmed. Bad.pd and bad.pd
    // differ only in case, and %25 looks like an escape already.
    const std::vector<std::string> names = {"we=ird.pd", "[x].pd", ";c.pd", "line\nbreak.pd", "Bad.pd", "bad.pd",
                                            " lead.pd", "%25.pd"};
    for (const auto& n : names) test::WriteFile(dir_ / n, "not a study");
    TMigrationCounts counts = Run(dir_.path());
    EXPECT_EQ(counts.FailedCount, static_cast<std::int32_t>(names.size()));
    counts = Run(dir_.path());
    // Every file is skipped on the second run only if its own key was found again with its own
    // fingerprint, so this proves the round trip for all eight names.
    EXPECT_EQ(counts.SkippedCount, static_cast<std::int32_t>(names.size()));
    EXPECT_EQ(counts.FailedCount, 0);

    struct Case {
        std::string name;
        // When set, capitals must be encoded too, which keeps names that differ only in case
        // apart.
        bool force;
    } cases[] = {{"/t/a.pd", false}, {"/t/a=b.pd", false}, {"/t/A.pd", true}, {"/t/\xD0\x90\n.pd", false},
                 {"/t/%41.pd", true}, {"/t/\xC0.pd", false}};
    // The inputs include text that already looks escaped: "/t/%41.pd" must come back as it is and
    // not as "/t/A.pd". The byte \xC0 is not valid UTF-8 and must survive as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = EncodeFailureListKey(c.name, c.force);
        EXPECT_EQ(DecodeFailureListKey(key), c.name);
        // The last condition applies to forced keys only. It also covers the escapes themselves,
        // which may not contain capital letters either.
        for (char ch : key) EXPECT_TRUE(ch != '=' && ch != '\n' && ch != '\r' && !(ch >= 'A' && ch <= 'Z' && c.force));
    }
    // An ordinary path is its own key, so the list stays readable.
    EXPECT_EQ(EncodeFailureListKey("/t/a.pd", false), "/t/a.pd");
}

// A list edited by hand may hold entries the program would never write; the
// list must still be written back, every start, with those entries intact.
TEST_F(MigrationTest, HandEditedListNeverStopsTheStart) {
    test::WriteFile(dir_ / "bad.pd", "not a study");
    // Three oddities: a value with an extra carriage return, a key that begins with "[" but has no
    // closing bracket, and a section name that ends in a bracket.
    const std::string hand =
        "[Failed]\n"
        "/elsewhere/old.pd=V6-direct-2;1;2\r\r\n"
        "[Notes]\n"
        "[checked=yes\n"
        "[Other]]\n"
        "k=v\n";
    test::WriteFile(list_, hand);
    // The second pass reads the list that the first one wrote, so the entries must survive writing
    // as well as reading.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        TMigrationCounts counts;
        ASSERT_NO_THROW(counts = Run(dir_.path()));
        EXPECT_EQ(counts.FailedCount, run == 1 ? 1 : 0);
        EXPECT_EQ(counts.SkippedCount, run == 1 ? 0 : 1) << "unchanged since its failure";
        const app::IniDocument list = app::IniDocument::LoadFile(list_);
        // Only the carriage return that belongs to the line end is removed; the other one stays
        // part of the value.
        EXPECT_EQ(list.ReadString("Failed", "/elsewhere/old.pd"), "V6-direct-2;1;2\r");
        EXPECT_EQ(list.ReadString("Failed", dir_ / "bad.pd"), LegacyFileFingerprint(dir_ / "bad.pd"));
        EXPECT_EQ(list.ReadString("Notes", "[checked"), "yes");
        EXPECT_EQ(list.ReadString("Other]", "k"), "v");
    }
}

TEST_F(MigrationTest, DestinationAppearingMeanwhileIsNotReplaced) {
    const std::string source = Study(dir_ / "r.pd", kOverheadSegment);
    // The hook runs after the conversion and just before the file gets its final name, which
    // imitates another program creating the destination at that moment.
    SetBeforePublishHookForTesting([](const std::string& destination) { test::WriteFile(destination, "theirs"); });
    std::string error;
    // False with an empty error means that the destination was already there; it is not a failed
    // conversion, and the other file is kept.
    EXPECT_FALSE(ConvertLegacyTaskFile(source, dir_ / "r.pdj", error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(test::ReadFile(dir_ / "r.pdj"), "theirs");
    EXPECT_TRUE(NoTemporaryFiles(dir_.path()));
    ::unlink((dir_ / "r.pdj").c_str());
    // The destination was removed first so that this call too gets as far as the hook, which
    // creates it again. Otherwise the file could be noticed before the conversion starts.
    EXPECT_FALSE(ConvertTaskOnOpen(source, dir_ / "r.pdj"));

    // A failure right before publication leaves no temporary file either.
    ::unlink((dir_ / "r.pdj").c_str());
    SetBeforePublishHookForTesting([](const std::string&) { throw base::EInOutError("disk gone"); });
    // This exception reaches the caller as it is and is not turned into the error text.
    EXPECT_THROW(ConvertLegacyTaskFile(source, dir_ / "r.pdj", error), base::EInOutError);
    EXPECT_FALSE(base::FileExists(dir_ / "r.pdj"));
    EXPECT_TRUE(NoTemporaryFiles(dir_.path()));
    EXPECT_TRUE(test::ListFolder(temp_.path()).empty());
}

TEST_F(MigrationTest, ConvertOnOpenRaisesTheImporterMessage) {
    test::WriteFile(dir_ / "x.pd", "");
    try {
        // Where the folder run turns a bad study into a report line, opening a single task passes
        // the exception on for the caller to show.
        ConvertTaskOnOpen(dir_ / "x.pd", dir_ / "x.pdj");
        ADD_FAILURE() << "no exception";
    } catch (const ELegacyTaskFormat& e) {
        EXPECT_EQ(std::string(e.what()), "Empty legacy study (0 bytes; no table Line_Sheet)");
    }
    EXPECT_FALSE(base::FileExists(dir_ / "x.pdj"));
}

TEST_F(MigrationTest, LegacyLibraries) {
    // A cable library in capitals, converted once.
    const std::string lc = Study(dir_ / "x.LC", kCableSegment);
    struct_varSegment_LC segment;
    // The library file is written next to the source under the same name plus "j", here x.LCj, so
    // the capitals are kept.
    ConvertLegacyLibrary(lc, segment);
    EXPECT_EQ(segment.General.TypeSegment, 1);
    EXPECT_EQ(segment.General.name, "Run");
    ASSERT_EQ(segment.Lines.size(), 1u);
    EXPECT_EQ(segment.Lines[0].Cable.Cable.Title, "K1");
    struct_varSegment_LC saved;
    LoadLibrarySegment(lc + "j", saved);
    EXPECT_EQ(saved, segment);
    // "{}" is no valid segment, since General is missing. The second conversion still succeeds and
    // leaves it alone, so the segment comes from the legacy file and an existing library file is
    // not overwritten.
    test::WriteFile(lc + "j", "{}");
    ConvertLegacyLibrary(lc, segment);
    EXPECT_EQ(segment.General.name, "Run");
    EXPECT_EQ(test::ReadFile(lc + "j"), "{}");

    // An overhead library that also holds cable sheets.
    const std::string ll = Study(dir_ / "y.ll", std::string(kOverheadSegment) + kCableSegment);
    // The extension decides which sheets are read: .ll takes the overhead segment 'Span' and
    // ignores the cable sheet in the same study.
    ImportLegacyLibrary(ll, segment);
    EXPECT_EQ(segment.General.TypeSegment, 0);
    EXPECT_EQ(segment.General.name, "Span");

    struct Case {
        const char* name;
        std::string rows;  // empty: a file that is no study
        std::string message;
    } cases[] = {
        {"z.pd", kOverheadSegment, "Invalid legacy library extension"},
        {"two.ll",
         std::string(kOverheadSegment) + "INSERT INTO Line_Task (Tag_Sheet, idEl, Row, Col, Dg, POT_Step) VALUES "
                                         "(1, 0, 1, 3, 0, 1), (1, 0, 2, 3, 100, 1);",
         "Incomplete or ambiguous legacy library segment: " + (dir_ / "two.ll")},
        {"norows.ll", "INSERT INTO Line_Sheet (Tag, Caption, CAPE) VALUES (1, 'S', 0);"
                      "INSERT INTO Line_Task (Tag_Sheet, idEl, Row, Col) VALUES (1, 0, 1, 2);",
         "Incomplete or ambiguous legacy library segment: " + (dir_ / "norows.ll")},
        {"text.lc", "", "Invalid legacy study: not a SQLite database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rows.empty())
            test::WriteFile(dir_ / c.name, "plain text, no database here");
        else
            Study(dir_ / c.name, c.rows);
        try {
            ConvertLegacyLibrary(dir_ / c.name, segment);
            ADD_FAILURE() << "no exception";
        } catch (const ELegacyTaskFormat& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // A refused library must leave no file that could later be taken for a converted one.
        EXPECT_FALSE(base::FileExists(dir_ / (std::string(c.name) + "j")));
    }
    EXPECT_TRUE(NoTemporaryFiles(dir_.path()));
    EXPECT_TRUE(test::ListFolder(temp_.path()).empty());
}

TEST_F(MigrationTest, RefusedLibraryLeavesTheCallersSegmentAlone) {
    // A bundle of 1000 conductors: the library file could not hold it, so
    // the library is refused before anything reaches the caller.
    const std::string ll = Study(dir_ / "bundle.ll", std::string(kOverheadSegment) + R"SQL(
INSERT INTO Line_ListConductor (Tag, Tag_Task, Cond_Tip, Cond_Yes, Cond_N, Cond_Diametr) VALUES (7, 2, 0, 1, 1000, 20);
)SQL");
    struct_varSegment_LC segment;
    // A mark that any assignment to the segment would overwrite.
    segment.General.name = "in the task";
    // The conductor refers to the task row with Tag 2, and the message leads back to the record
    // itself by table, rowid and column. The limit of 20 is the one the library loader applies to
    // Nbaundle.
    EXPECT_EQ(test::ErrorOf<ELegacyTaskFormat>([&] { ConvertLegacyLibrary(ll, segment); }),
              "Invalid legacy study: Line_ListConductor rowid 7, column Cond_N: 1000 is outside 0 to 20");
    EXPECT_EQ(segment.General.name, "in the task");
    EXPECT_FALSE(base::FileExists(ll + "j"));
    EXPECT_TRUE(NoTemporaryFiles(dir_.path()));
    EXPECT_TRUE(test::ListFolder(temp_.path()).empty());
}

}  // namespace
}  // namespace korv::project
