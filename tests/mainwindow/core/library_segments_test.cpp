/*
 * Drives the commands that save a line segment to a library file, read one into a column and
 * import a task from an older format, and checks what they do to the task, the disk and the
 * dialogs. A test queues dialog answers, wraps its task with Env, runs the command, then looks at
 * the result, the recorded calls and the task. Dialogs, folder and mark counter last for a whole
 * test, so loops clear the dialogs before queuing new answers. Refused reads and imports are
 * compared with a copy of the task taken beforehand, which catches a half-applied change.
 */
#include "mainwindow/core/library_segments.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ui/fake_texts.h"
#include "base/errors.h"
#include "base/files.h"
#include "mainwindow/core/task_fixtures.h"
#include "model/current_sheet.h"
#include "project/legacy_fixture.h"
#include "project/task_files.h"
#include "support/test_support.h"

namespace korv::mainwindow {
namespace {

using mainwindow::test::CableRow;
using mainwindow::test::Circuit;
using mainwindow::test::LineSheet;
using mainwindow::test::LineTask;
using mainwindow::test::OverheadRow;
using mainwindow::test::Segment;

class LibrarySegmentsTest : public ::testing::Test {
protected:
    // Each filter text is "description|pattern", and the tests check the two halves separately, so
    // the bar must stay. The library and tasks folders differ so that a dialog opened in the wrong
    // one is noticed. The tasks folder is only named here, not created, which lets a test expect
    // an empty listing of the temporary folder.
    void SetUp() override {
        config.Path_Library = dir.path();
        config.Path_Tasks = dir.path() + "tasks/";
        texts.builtin["MESSAGES.ssavedialog1_filter1"] = "Library Lines KORV120 v6|*.llj";
        texts.builtin["MESSAGES.ssavedialog1_filter2"] = "Library Cables KORV120 v6|*.lcj";
        texts.builtin["MESSAGES.sopenold1"] = "Tasks ZOLMW+|*.lep";
        texts.builtin["MESSAGES.sopenold2"] = "Tasks DEVUD+|*.lep";
    }

    // The command changes the caller's own task, so that task has to outlive the returned
    // environment. The callback adds to the fixture's counter, which tests reset by hand when they
    // loop.
    LibraryCommandEnv Env(model::struct_Task& task) {
        return LibraryCommandEnv{task, config, dialogs, texts, [this] { ++marks; }};
    }

    // A library file written by the program's writer; the reads below check
    // what the command does with it.
    std::string Library(const std::string& name, const model::struct_varSegment_LC& segment) {
        const std::string path = dir / name;
        project::SaveLibrarySegment(path, segment);
        return path;
    }

    korv::test::TempDir dir;
    app::struct_varConfig config;
    ui::ScriptedDialogs dialogs;
    korv::test::FakeTexts texts;
    int marks = 0;
};

// Saving must propose a usable file name and the one filter that suits the segment, yet store the
// segment's real name in the file.
TEST_F(LibrarySegmentsTest, SaveOffersTheSegmentsTypeAndName) {
    struct Case {
        int kind;
        int type;
        std::string name;
        std::string proposal;
        std::string pattern;
    };
    // The segment's type picks the extension: 1 gives .lcj and 0 gives .llj, whatever the sheet
    // kind. A slash or a zero byte cannot stand in a file name, so the proposal has an underscore
    // there. The explicit length 3 keeps "a\0b" whole; without it the string would end after "a".
    const Case cases[] = {
        {model::kTabCable, 1, "КЛ 110/10", "КЛ 110_10.lcj", "*.lcj"},
        {model::kTabOverhead, 0, "ВЛ-1", "ВЛ-1.llj", "*.llj"},
        {model::kTabOverheadCable, 1, std::string("a\0b", 3), "a_b.lcj", "*.lcj"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposal);
        const auto row = c.type == 1 ? CableRow(2, "A", "B") : OverheadRow(2, {Circuit("A", "B")});
        model::struct_Task task = LineTask(c.kind, LineSheet({Segment(3, {row}, c.type, 2, c.name)}));
        // The size check below expects one call, so the calls of the previous case have to go
        // first.
        dialogs.Clear();
        // No extension: the default one is added.
        const std::string target = dir / ("saved " + std::to_string(&c - cases));
        dialogs.AnswerPath(target);
        auto env = Env(task);
        EXPECT_EQ(LibrarySaveSegment(env, 3), LibraryCommandEnd::Refresh);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        const auto& file = dialogs.calls()[0].file;
        EXPECT_EQ(file.file_name, c.proposal);
        EXPECT_EQ(file.folder, config.Path_Library);
        EXPECT_TRUE(file.confirm_overwrite);
        ASSERT_EQ(file.filters.size(), 1u);
        EXPECT_EQ(file.filters[0].patterns, std::vector<std::string>{c.pattern});
        // The written file read with a plain JSON reader.
        const std::string written = target + c.pattern.substr(1);
        const auto json = nlohmann::json::parse(korv::test::ReadFile(written));
        ASSERT_TRUE(json.is_object());
        // The chosen file name ("saved 0" and so on) must not leak into the contents.
        EXPECT_EQ(json.dump().find("saved"), std::string::npos);
        // The name is dumped through the same JSON library so that its escapes match, as for the
        // zero byte in the third case. This also shows that "КЛ 110/10" is stored with its slash,
        // not as the proposed "КЛ 110_10".
        EXPECT_NE(json.dump().find(nlohmann::json(c.name).dump()), std::string::npos);
        // Saving to the library leaves the task unmodified, so the change callback must stay
        // silent.
        EXPECT_EQ(marks, 0);
    }
}

// The ".2" at the end of the name looks like an extension but is not one of the library's, so
// ".llj" is still added. The command then has to ask about that longer name itself.
TEST_F(LibrarySegmentsTest, ADotInTheNameStaysAndTheLibraryFileIsNotReplacedUnasked) {
    const auto row = OverheadRow(2, {Circuit("A", "B")});
    model::struct_Task task = LineTask(model::kTabOverhead, LineSheet({Segment(3, {row}, 0, 2, "ВЛ ф.2")}));
    const std::string written = dir / "ВЛ ф.2.llj";
    korv::test::WriteFile(written, "old");
    // The dialog asked about the name as typed; the file written is another.
    dialogs.AnswerPath(dir / "ВЛ ф.2");
    dialogs.AnswerQuestion(ui::MessageResult::No);
    auto env = Env(task);
    EXPECT_EQ(LibrarySaveSegment(env, 3), LibraryCommandEnd::NoRefresh);
    EXPECT_EQ(korv::test::ReadFile(written), "old");
    // An answer left over would mean the replace question was never put, and the file could have
    // survived for another reason.
    EXPECT_EQ(dialogs.unused_answers(), 0u);
    dialogs.Clear();
    dialogs.AnswerPath(dir / "ВЛ ф.2");
    dialogs.AnswerQuestion(ui::MessageResult::Yes);
    EXPECT_EQ(LibrarySaveSegment(env, 3), LibraryCommandEnd::Refresh);
    EXPECT_NE(korv::test::ReadFile(written).find("ВЛ ф.2"), std::string::npos);
    EXPECT_FALSE(base::FileExists(dir / "ВЛ ф.2")) << "nothing under the name as typed";
}

// The only segment is in column 2, so column 5 has nothing to save. The command must notice this
// before it opens a dialog.
TEST_F(LibrarySegmentsTest, SavingAnEmptyColumnDoesNothing) {
    model::struct_Task task = LineTask(model::kTabOverhead, LineSheet({Segment(2, {OverheadRow(2, {Circuit("A", "B")})})}));
    const model::struct_Task before = task;
    auto env = Env(task);
    EXPECT_EQ(LibrarySaveSegment(env, 5), LibraryCommandEnd::NoRefresh);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(task, before);
    EXPECT_EQ(korv::test::ListFolder(dir.path()), "");
}

// An overhead sheet takes type 0, a cable sheet takes type 1, and the combined sheet takes both.
// The six cases cover every pairing.
TEST_F(LibrarySegmentsTest, TypeOfTheSegmentMustSuitTheSheet) {
    struct Case {
        int kind;
        int type;
        bool accepted;
    };
    const Case cases[] = {
        {model::kTabOverhead, 1, false}, {model::kTabOverheadCable, 1, true}, {model::kTabCable, 0, false},
        {model::kTabOverhead, 0, true},  {model::kTabCable, 1, true},         {model::kTabOverheadCable, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.type));
        const auto row = c.type == 1 ? CableRow(2, "A", "B") : OverheadRow(2, {Circuit("A", "B")});
        // Stored with column 7 and read into column 4 below, so the check of Col shows that the
        // destination wins over the column in the file.
        const std::string path = Library(c.type == 1 ? "k.lcj" : "k.llj", Segment(7, {row}, c.type, 1, "Lib"));
        model::struct_Task task = LineTask(c.kind, LineSheet({}));
        const model::struct_Task before = task;
        dialogs.Clear();
        dialogs.AnswerPath(path);
        marks = 0;
        auto env = Env(task);
        // An empty result means nothing was thrown, so one call serves both the accepted and the
        // refused cases.
        const std::string error = korv::test::ErrorOf<base::EConvertError>([&] { LibraryReadSegment(env, 4); });
        if (c.accepted) {
            EXPECT_EQ(error, "");
            const auto& sheet = *model::CurrentLineSheet(task);
            ASSERT_EQ(sheet.Segments.size(), 1u);
            EXPECT_EQ(sheet.Segments[0].General.Col, 4);
            EXPECT_EQ(sheet.Segments[0].General.name, "Lib");
            EXPECT_FALSE(task.General.TaskSaved);
            EXPECT_EQ(marks, 1);
        } else {
            EXPECT_EQ(error, "Library segment type does not match the study");
            // The type must be checked before the sheet is touched; comparing the whole task would
            // reveal even a cleared saved mark.
            EXPECT_EQ(task, before);
            EXPECT_EQ(marks, 0);
        }
    }
}

// The file is chosen first and the question comes second. Column 4 holds "Next", so that is the
// segment at stake, while "Old" in column 2 must survive either answer.
TEST_F(LibrarySegmentsTest, OccupiedColumnAsksBeforeReplacing) {
    const std::string path = Library("new.llj", Segment(2, {OverheadRow(3, {Circuit("N", "M")})}, 0, 1, "New"));
    for (auto answer : {ui::MessageResult::No, ui::MessageResult::Yes}) {
        model::struct_Task task =
            LineTask(model::kTabOverhead, LineSheet({Segment(2, {OverheadRow(2, {Circuit("A", "B")})}, 0, 1, "Old"),
                                                     Segment(4, {OverheadRow(2, {Circuit("C", "D")})}, 0, 1, "Next")}));
        // Starting from a saved task makes the No branch prove that the saved mark is kept too.
        task.General.TaskSaved = true;
        const model::struct_Task before = task;
        dialogs.Clear();
        marks = 0;
        dialogs.AnswerPath(path);
        dialogs.AnswerQuestion(answer);
        auto env = Env(task);
        const auto end = LibraryReadSegment(env, 4);
        ASSERT_EQ(dialogs.calls().size(), 2u);
        EXPECT_EQ(dialogs.calls()[1].text, "Заменить сегмент?");
        EXPECT_EQ(dialogs.calls()[1].buttons, ui::MessageButtons::YesNo);
        const auto& sheet = *model::CurrentLineSheet(task);
        if (answer == ui::MessageResult::No) {
            EXPECT_EQ(end, LibraryCommandEnd::NoRefresh);
            EXPECT_EQ(task, before);
            EXPECT_EQ(marks, 0);
        } else {
            EXPECT_EQ(end, LibraryCommandEnd::Refresh);
            // Still two segments: "New" takes the place of "Next" instead of being added beside
            // it.
            ASSERT_EQ(sheet.Segments.size(), 2u);
            EXPECT_EQ(sheet.Segments[0].General.name, "Old");
            EXPECT_EQ(sheet.Segments[1].General.name, "New");
            EXPECT_EQ(sheet.Segments[1].General.Col, 4);
            EXPECT_EQ(marks, 1);
        }
    }
}

TEST_F(LibrarySegmentsTest, ColumnAndGridLimits) {
    // rows = largest row + 10, columns = column + 10 (both at least the
    // sheet's own counts); 5000 x 1000 is exactly the 5 000 000-cell limit.
    struct Case {
        int row;
        int column;
        int sheet_row;  // a row already in the sheet at column 2
        std::string error;
    };
    const std::string limit = "Library segment exceeds task grid limits";
    // Row 4990 at column 990 gives 5000 x 1000 cells and passes. Row 4991 gives 5001 x 1000 =
    // 5,001,000 and column 991 gives 5000 x 1001 = 5,005,000, so one step either way is refused.
    // Columns 1 and 100001 fail a separate range check with its own message, while column 100000
    // passes that check and fails on the cell count.
    const Case cases[] = {
        {4990, 990, 2, ""},
        {4991, 990, 2, limit},
        {4990, 991, 2, limit},
        {100, 990, 4991, limit},     // the sheet's own rows count too
        {100000, 100000, 2, limit},  // 10^10 cells: beyond 32 bits, not wrapped
        {5, 1, 2, "Invalid destination column"},
        {5, 100001, 2, "Invalid destination column"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " at " + std::to_string(c.column));
        const std::string path = Library("g.llj", Segment(2, {OverheadRow(c.row, {Circuit("A", "B")})}, 0, 1, "G"));
        model::struct_Task task =
            LineTask(model::kTabOverhead, LineSheet({Segment(2, {OverheadRow(c.sheet_row, {Circuit("X", "Y")})})}));
        const model::struct_Task before = task;
        dialogs.Clear();
        dialogs.AnswerPath(path);
        auto env = Env(task);
        EXPECT_EQ(korv::test::ErrorOf<base::EConvertError>([&] { LibraryReadSegment(env, c.column); }), c.error);
        if (c.error.empty()) {
            // The sheet's own segment in column 2 plus the one just read.
            EXPECT_EQ(model::CurrentLineSheet(task)->Segments.size(), 2u);
        } else {
            EXPECT_EQ(task, before);
        }
    }
}

// Calls the check directly, with no file or dialog. Row 100001 at column 2 would need only 100011
// x 12 = 1,200,132 cells, well under the cell limit, so the row number needs a bound of its own.
// At the low end row 1 is refused, while other tests here use row 2.
TEST_F(LibrarySegmentsTest, RowNumbersOutsideTheGridAreRefused) {
    const model::struct_sheetLC sheet = LineSheet({});
    for (int row : {-1, 0, 1, 100001}) {
        SCOPED_TRACE(row);
        auto segment = Segment(2, {OverheadRow(row, {Circuit("A", "B")})});
        EXPECT_EQ(korv::test::ErrorOf<base::EConvertError>([&] { CheckLibrarySegmentFits(sheet, segment, 2); }),
                  "Library segment exceeds task grid limits");
    }
}

TEST_F(LibrarySegmentsTest, LegacyCableLibraryIsConvertedBesideItOnlyOnce) {
    // Both task rows share idEl 1 and column 2 and must come out as one segment, named after the
    // row that has a Name.
    const char* rows = R"SQL(
INSERT INTO Cable_Sheet (Tag, Caption, RowCount, ColCount, CAPE) VALUES (1, 'K', 20, 20, 0);
INSERT INTO Cable_Task (Tag, Tag_Sheet, idEl, Row, Col, Name, L, Trab, QxABC) VALUES (1, 1, 1, 1, 2, 'Run', 2, 65, 0);
INSERT INTO Cable_Task (Tag, Tag_Sheet, idEl, Row, Col, Dg, POT_Step, U, Title) VALUES (2, 1, 1, 2, 2, 100, 1, 110, 'K1');
)SQL";
    const std::string lc = dir / "old.lc";
    // The old library is an SQLite database; user_version is the integer SQLite leaves to the
    // application.
    korv::test::MakeStudy(lc, korv::test::StudySchemaSQL() + rows + "PRAGMA user_version = 6;");

    model::struct_Task task = LineTask(model::kTabCable, LineSheet({}));
    dialogs.AnswerPath(lc);
    auto env = Env(task);
    EXPECT_EQ(LibraryReadSegment(env, 3), LibraryCommandEnd::Refresh);
    ASSERT_EQ(model::CurrentLineSheet(task)->Segments.size(), 1u);
    EXPECT_EQ(model::CurrentLineSheet(task)->Segments[0].General.name, "Run");
    // The converted copy takes the old path plus "j": old.lc becomes old.lcj.
    ASSERT_TRUE(base::FileExists(lc + "j"));
    const auto json = nlohmann::json::parse(korv::test::ReadFile(lc + "j"));
    EXPECT_NE(json.dump().find("\"Run\""), std::string::npos);

    // A *.lcj that already exists is left as it is.
    korv::test::WriteFile(lc + "j", "{\"kept\":1}");
    model::struct_Task again = LineTask(model::kTabCable, LineSheet({}));
    dialogs.Clear();
    dialogs.AnswerPath(lc);
    auto env2 = Env(again);
    LibraryReadSegment(env2, 3);
    // The existing .lcj holds no segment, so a segment here can only have come from the old file.
    // The next check shows that the .lcj was not rewritten on the way.
    EXPECT_EQ(model::CurrentLineSheet(again)->Segments.size(), 1u);
    EXPECT_EQ(korv::test::ReadFile(lc + "j"), "{\"kept\":1}");
}

TEST_F(LibrarySegmentsTest, CancelledReadChangesNothing) {
    model::struct_Task task = LineTask(model::kTabOverhead, LineSheet({}));
    const model::struct_Task before = task;
    dialogs.AnswerPath(std::nullopt);
    auto env = Env(task);
    // Cancelling still returns Refresh, unlike saving an empty column, so Refresh does not prove
    // that the task changed.
    EXPECT_EQ(LibraryReadSegment(env, 2), LibraryCommandEnd::Refresh);
    EXPECT_EQ(task, before);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    ASSERT_EQ(dialogs.calls()[0].file.filters.size(), 2u);
    // Current formats come first and the old ones second. Both types are offered even on an
    // overhead sheet; an unsuitable type is refused only after the file is chosen.
    EXPECT_EQ(dialogs.calls()[0].file.filters[0].patterns, (std::vector<std::string>{"*.llj", "*.lcj"}));
    EXPECT_EQ(dialogs.calls()[0].file.filters[1].patterns, (std::vector<std::string>{"*.ll", "*.lc"}));
}

// The two cases differ in the cable flag, which goes with the filter offered, and in how the file
// fails: one does not exist, the other cannot be read as records.
TEST_F(LibrarySegmentsTest, FailedSiblingImportNamesItsNumberAndKeepsTheTask) {
    korv::test::WriteFile(dir / "bad.lep", std::string(731, '\x01'));  // not a whole number of records
    struct Case {
        std::string file;
        bool cable;
        std::string error;
        // Holds the expected filter name, the part of the filter text before the bar, not a
        // pattern.
        std::string pattern_source;
    };
    const Case cases[] = {
        {dir / "missing.lep", false, "Legacy import error 1", "Tasks ZOLMW+"},
        {dir / "bad.lep", true, "Legacy import error 2", "Tasks DEVUD+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        model::struct_Task task = LineTask(c.cable ? model::kTabCable : model::kTabOverhead,
                                           LineSheet({Segment(2, {OverheadRow(2, {Circuit("A", "B")})})}));
        const model::struct_Task before = task;
        dialogs.Clear();
        dialogs.AnswerPath(c.file);
        marks = 0;
        auto env = Env(task);
        EXPECT_EQ(korv::test::ErrorOf<base::EConvertError>([&] { ImportSiblingTask(env, c.cable); }), c.error);
        EXPECT_EQ(task, before);
        EXPECT_EQ(marks, 0);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        // Imports start in the tasks folder, not in the library folder used for segments.
        EXPECT_EQ(dialogs.calls()[0].file.folder, config.Path_Tasks);
        ASSERT_EQ(dialogs.calls()[0].file.filters.size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].file.filters[0].name, c.pattern_source);
    }
}

}  // namespace
}  // namespace korv::mainwindow
