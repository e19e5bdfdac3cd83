// The conductor catalog: its modes, columns, filters, sorting and the grid
// editing model (each row asked about and stored when it is left).

#include <gtest/gtest.h>

#include "app/paths.h"
#include "base/errors.h"
#include "catalog/ui/form_fixture.h"
#include "catalog/ui/simple_forms.h"

namespace korv::catalog_ui {
namespace {

using test::ErrorOf;
using ui::MessageResult;

// Drives the conductor form over six seeded rows in a temporary catalog and checks both what the
// grid shows and what SQL reads back from the file. A typical test opens the form, ticks the edit
// box, selects a row, types into a cell and then moves away, which is the moment the form asks and
// stores. The answer to a question has to be scripted before the step that raises it. Reading the
// table directly tells a stored change from one that lives only in the form's open edit.
class CondFormTest : public test::CatalogFormTest {
protected:
    // The base setup runs first because it prepares the catalog and puts the frequency back to 50
    // Hz, which decides the R and X columns most tests expect.
    void SetUp() override {
        CatalogFormTest::SetUp();
        // Tag 3 is the only row with typewire 1. Tags 5 and 6 share diameter 10 so that sorting
        // has a tie to break, and their groups hold quotes and SQL text. Doubled quotes are SQL
        // escapes: 'O''Neil' is stored as O'Neil.
        Sql("INSERT INTO Conductor(Tag,\"Group\",Title,RTemp1_50,XTemp1_50,RTemp1_60,XTemp1_60,Diametr,GMD,typewire) "
            "VALUES(1,'AC','AC-70/11',0.422,0.444,0.5,0.533,11.4,4.4,0),"
            "(2,'AC','AC-95/16',0.301,0.434,0.36,0.521,13.5,5.3,0),"
            "(3,'TK','TK-50',3.5,0.8,4.2,0.96,9.1,3.5,1),"
            "(4,'Медь','М-70',0.268,0.4,0.32,0.48,10.7,4.2,0),"
            "(5,'x'' OR ''1''=''1','Odd',1,1,1,1,10,4,0),"
            "(6,'\"; DROP TABLE Conductor; --','O''Neil',1,1,1,1,10,4,0)");
    }
    // The kind and mode are set before the table is opened, since the first listing already
    // depends on them. Kind 0 or 1 filters on typewire, while -1 lists both kinds. Mode 0 leaves
    // the form in the mode it was constructed with.
    std::unique_ptr<TFCond> Open(int kind, int mode = 0) {
        auto f = std::make_unique<TFCond>(Services());
        f->WireKind = kind;
        if (mode) f->SetCatalogOpenMode(mode);
        f->OpenCatalogTable(path());
        return f;
    }
};

// Titles and groups come in byte order, so the Cyrillic entries sort after the Latin ones: last in
// the ascending group list, first in the descending titles. The group list holds only groups of
// the listed kind; with kind 1 just TK remains beside [All].
TEST_F(CondFormTest, TheWireKindChoosesRowsCaptionXColumnAndNote) {
    struct Case {
        int kind;
        const char* caption;
        bool x_visible;
        bool note_visible;
        const char* titles;  // descending by title, as the conductor list starts
        std::vector<std::string> groups;
    };
    const Case cases[] = {
        {-1, "Conductor and ground wire catalog", true, false, "М-70;TK-50;Odd;O'Neil;AC-95/16;AC-70/11;",
         {"[All]", "\"; DROP TABLE Conductor; --", "AC", "TK", "x' OR '1'='1", "Медь"}},
        {0, "Conductor catalog", false, false, "М-70;Odd;O'Neil;AC-95/16;AC-70/11;",
         {"[All]", "\"; DROP TABLE Conductor; --", "AC", "x' OR '1'='1", "Медь"}},
        {1, "Overhead ground wire catalog", true, true, "TK-50;", {"[All]", "TK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto f = Open(c.kind);
        EXPECT_EQ(f->Form().Caption(), c.caption);
        // Column 4 is X. It stays in the column list when hidden, so indices do not shift between
        // kinds and its field can be checked in each case.
        EXPECT_EQ(f->GridColumns()[4].visible, c.x_visible);
        EXPECT_EQ(f->GridColumns()[4].field, "XTemp1_50");
        const ui::Component& note = f->Form().Get("Label1");
        EXPECT_EQ(note.visible, c.note_visible);
        EXPECT_EQ(note.Caption(), "X when the earth-wire current is unknown:\nleave 0 and the reactance follows from K gmd");
        EXPECT_EQ(Column(*f, 0), c.titles);
        EXPECT_EQ(f->Form().Get("AdvComboBox2").Items(), c.groups);
        EXPECT_TRUE(f->Form().Get("AdvEdit1").visible);
        EXPECT_TRUE(f->Form().Get("Panel1").visible);
    }
}

TEST_F(CondFormTest, SixtyHertzShowsTheSixtyHertzColumns) {
    struct Case {
        double f;
        const char* r_field;
        const char* x_field;
        const char* r_text;  // AC-70/11, formatted with four decimals
        const char* x_text;
    };
    const Case cases[] = {{50, "RTemp1_50", "XTemp1_50", "0.4220", "0.4440"},
                          {60, "RTemp1_60", "XTemp1_60", "0.5000", "0.5330"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        // The frequency is set before the form is opened, and each case opens a new form. The
        // setting outlives the form; the fixture's TearDown returns it to 50 for the next test.
        app::SetFrequency(app::Config(), c.f);
        auto f = Open(-1);
        EXPECT_EQ(f->GridColumns()[3].field, c.r_field);
        EXPECT_EQ(f->GridColumns()[4].field, c.x_field);
        EXPECT_EQ(f->GridColumns()[3].title, "R, Ω/km");
        const int row = RowOf(*f, "AC-70/11");
        EXPECT_EQ(f->GridCellText(row, 3), c.r_text);
        EXPECT_EQ(f->GridCellText(row, 4), c.x_text);
        EXPECT_EQ(f->GridCellText(row, 2), "11.4000");
        EXPECT_EQ(f->GridEditText(row, 2), "11.4");  // the editor gets the stored number
    }
}

// At 60 Hz column 3 shows RTemp1_60, so the bad RTemp1_50 of -1 is not on screen. Changing only
// the title must still fail, because the check covers the whole record and not just the visible
// columns.
TEST_F(CondFormTest, SixtyHertzStillChecksTheFiftyHertzResistance) {
    Sql("UPDATE Conductor SET RTemp1_50=-1 WHERE Tag=1");
    app::SetFrequency(app::Config(), 60);
    auto f = Open(0);
    TickEdit(*f, true);
    const int row = RowOf(*f, "AC-70/11");
    f->GridSelectRow(row);
    f->GridSetCellText(row, 0, "AC-70/11 renamed");
    dialogs_.AnswerQuestion(MessageResult::Yes);
    // Answering Yes starts the save inside GridSelectRow, so the check's error comes out of the
    // row change. The cursor stays on the faulty row and the table keeps the old title.
    EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { f->GridSelectRow(0); }), "R50 >= 0");
    EXPECT_EQ(f->GridCurrentRow(), row);
    EXPECT_EQ(Rows("SELECT Title FROM Conductor WHERE Tag=1"), "AC-70/11\n");
}

TEST_F(CondFormTest, ClickingATitleSortsAndMovesTheArrow) {
    auto f = Open(0);
    EXPECT_EQ(f->GridColumns()[0].title, "↓ Designation");
    EXPECT_EQ(f->GridColumns()[2].title, "D");
    // Clicking the column that is already sorted reverses it, here from descending to ascending.
    // Clicking another column moves the arrow there and starts ascending.
    f->DBAdvGrid1ClickSort(0);
    EXPECT_EQ(f->GridColumns()[0].title, "↑ Designation");
    EXPECT_EQ(Column(*f, 0), "AC-70/11;AC-95/16;O'Neil;Odd;М-70;");
    f->DBAdvGrid1ClickSort(2);
    EXPECT_EQ(f->GridColumns()[0].title, "Designation");
    EXPECT_EQ(f->GridColumns()[2].title, "↑ D");
    // Equal diameters keep the order of their keys.
    EXPECT_EQ(Column(*f, 0), "Odd;O'Neil;М-70;AC-70/11;AC-95/16;");
    EXPECT_EQ(f->Query()->Statement().sql,
              "SELECT * FROM \"Conductor\" WHERE typewire=:typewire ORDER BY \"Diametr\", Tag");

    // With editing on, a title click, a group choice and a search must leave the list alone: still
    // sorted by D, still all five conductors. Otherwise the rows could be reordered or filtered
    // under an edit.
    TickEdit(*f, true);
    f->DBAdvGrid1ClickSort(0);
    ChooseItem(*f, "AdvComboBox2", "AC");
    Search(*f, "AC");
    EXPECT_EQ(f->GridColumns()[2].title, "↑ D");
    EXPECT_EQ(f->GridRowCount(), 5);
}

// The group text travels as a bound parameter, so quotes in it are plain characters. The cases
// share one form, which also shows that each choice replaces the previous one and that [All] lifts
// the filter.
TEST_F(CondFormTest, QuotesAndSqlInAGroupAreFoundLiterally) {
    auto f = Open(0);
    struct Case {
        const char* group;
        const char* titles;
    };
    const Case cases[] = {
        {"x' OR '1'='1", "Odd;"},
        {"\"; DROP TABLE Conductor; --", "O'Neil;"},
        {"Медь", "М-70;"},
        {"[All]", "М-70;Odd;O'Neil;AC-95/16;AC-70/11;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        ChooseItem(*f, "AdvComboBox2", c.group);
        EXPECT_EQ(Column(*f, 0), c.titles);
    }
    ChooseItem(*f, "AdvComboBox2", "x' OR '1'='1");
    const catalog::TCatalogStatement want{
        "SELECT * FROM \"Conductor\" WHERE typewire=:typewire AND \"Group\"=:group ORDER BY \"Title\" DESC, Tag",
        {{"typewire", std::int64_t{0}}, {"group", std::string("x' OR '1'='1")}}};
    EXPECT_EQ(f->Query()->Statement().sql, want.sql);
    EXPECT_TRUE(f->Query()->Statement().params == want.params);
    // Six rows left means the DROP TABLE text chosen above was only compared, not run.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Conductor"), "6\n");
}

// The statement stays the same for each search text, so matching is done on the fetched rows and
// not by SQL. That is why "м-" finds "М-70" and "%" is an ordinary character. Searching for a
// quote finds O'Neil but not Odd, whose group contains quotes: only titles are searched.
TEST_F(CondFormTest, SearchFoldsCaseInEveryAlphabetAndIsNoSql) {
    auto f = Open(-1);
    struct Case {
        const char* search;
        const char* titles;
    };
    const Case cases[] = {
        {"м-", "М-70;"},
        {"ac-", "AC-95/16;AC-70/11;"},
        {"'", "O'Neil;"},
        {"' OR '1'='1", ""},
        {"%", ""},
        {"", "М-70;TK-50;Odd;O'Neil;AC-95/16;AC-70/11;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        Search(*f, c.search);
        EXPECT_EQ(Column(*f, 0), c.titles);
        EXPECT_EQ(f->Query()->Statement().sql, "SELECT * FROM \"Conductor\" ORDER BY \"Title\" DESC, Tag");
    }
}

// Takes one edit through the three answers. Cancel refuses the move and keeps the record in Edit;
// No moves on and restores the stored text without touching Date; Yes stores the title and stamps
// Date from the fixed clock.
TEST_F(CondFormTest, LeavingAnEditedRowAsksAndCancelKeepsTheEdit) {
    auto f = Open(0);
    TickEdit(*f, true);
    EXPECT_FALSE(f->GridReadOnly());
    const int row = RowOf(*f, "AC-70/11");
    const int other = RowOf(*f, "Odd");
    ASSERT_TRUE(f->GridSelectRow(row));
    f->GridSetCellText(row, 0, "AC-70/11 mod");

    dialogs_.AnswerQuestion(MessageResult::Cancel);
    EXPECT_FALSE(f->GridSelectRow(other));
    EXPECT_EQ(Questions(), std::vector<std::string>{"Save changes?"});
    EXPECT_EQ(f->GridCurrentRow(), row);
    EXPECT_EQ(f->GridCellText(row, 0), "AC-70/11 mod");
    EXPECT_EQ(f->Query()->State(), catalog::TRecordSetState::Edit);

    dialogs_.AnswerQuestion(MessageResult::No);
    EXPECT_TRUE(f->GridSelectRow(other));
    EXPECT_EQ(f->GridCellText(row, 0), "AC-70/11");
    EXPECT_EQ(Rows("SELECT Title, Date FROM Conductor WHERE Tag=1"), "AC-70/11|NULL\n");

    // The No answer moved the cursor to the other row and dropped the edit, so the row is selected
    // and typed into again before trying Yes.
    f->GridSelectRow(row);
    f->GridSetCellText(row, 0, "AC-70/11 mod");
    dialogs_.AnswerQuestion(MessageResult::Yes);
    EXPECT_TRUE(f->GridSelectRow(other));
    // Stored at once, with the moment of the save.
    EXPECT_EQ(Rows("SELECT Title, Date FROM Conductor WHERE Tag=1"), "AC-70/11 mod|2024-01-02 03:04:05\n");
    // Zero pending changes shows that the row went straight to the table and does not wait for a
    // later save.
    EXPECT_EQ(f->Query()->ChangeCount(), 0);
    EXPECT_EQ(Questions().size(), 3u);
}

// Typing alone does not make a row changed. The new text is compared with the stored one without
// its trailing space, so "AC-70/11 " counts as equal and neither a question nor a write follows.
TEST_F(CondFormTest, AnUnchangedRowIsLeftWithoutAQuestion) {
    auto f = Open(0);
    TickEdit(*f, true);
    const int row = RowOf(*f, "AC-70/11");
    f->GridSelectRow(row);
    f->GridSetCellText(row, 0, "AC-70/11 ");  // only a trailing space
    EXPECT_TRUE(f->GridSelectRow(0));
    EXPECT_TRUE(Questions().empty());
    EXPECT_EQ(Rows("SELECT Title FROM Conductor WHERE Tag=1"), "AC-70/11\n");
}

TEST_F(CondFormTest, TheNavigatorsPostStoresWithoutAsking) {
    auto f = Open(0);
    TickEdit(*f, true);
    EXPECT_TRUE(f->NavigatorPostVisible());
    const int row = RowOf(*f, "AC-95/16");
    f->GridSelectRow(row);
    // Column 3 is R, which at 50 Hz is bound to RTemp1_50; the query below therefore reads that
    // field.
    f->GridSetCellText(row, 3, "0.3");
    EXPECT_TRUE(f->Act("nbPost").enabled());
    EXPECT_TRUE(f->Act("nbPost").Execute());
    EXPECT_TRUE(Questions().empty());
    EXPECT_EQ(Rows("SELECT RTemp1_50 FROM Conductor WHERE Tag=2"), "0.3\n");
    TickEdit(*f, false);
    EXPECT_FALSE(f->NavigatorPostVisible());
}

TEST_F(CondFormTest, ANewShieldWireIsStoredAsAShieldWire) {
    struct Case {
        int kind;
        const char* stored;
    };
    // A new row joins the listed kind even though the column is not shown
    // (and a row whose kind is empty gets one as well).
    const Case cases[] = {{1, "TK-70|1|11.0\n"}, {0, "TK-70|0|11.0\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The first pass leaves a TK-70 with typewire 1 behind. Without this delete the second
        // pass would read two rows and fail.
        Sql("DELETE FROM Conductor WHERE Title='TK-70'");
        auto f = Open(c.kind);
        TickEdit(*f, true);
        ASSERT_TRUE(f->Act("aNew").Execute());
        const int row = f->GridCurrentRow();
        // A new row is appended at the end whatever the sort order, so the tests take its index
        // from the current row.
        EXPECT_EQ(row, f->GridRowCount() - 1);
        f->GridSetCellText(row, 0, "TK-70");
        f->GridSetCellText(row, 2, "11");
        dialogs_.AnswerQuestion(MessageResult::Yes);
        EXPECT_TRUE(f->GridSelectRow(0));
        EXPECT_EQ(Rows("SELECT Title, typewire, Diametr FROM Conductor WHERE Title='TK-70'"), c.stored);
    }
}

// The same check is reached in two ways. UpdateSaveState shows its message and disables aSave, and
// leaving the row with Yes raises the message as an error, with the record still in Insert so that
// the user can fill in the title.
TEST_F(CondFormTest, AnEmptyNewRowCannotBeSaved) {
    auto f = Open(0);
    TickEdit(*f, true);
    f->Act("aNew").Execute();
    f->UpdateSaveState();
    const ui::Component& reason = f->Form().Get("lblSaveReason");
    EXPECT_TRUE(reason.visible);
    EXPECT_EQ(reason.Caption(), "Введите наименование");
    EXPECT_FALSE(f->Act("aSave").enabled());
    dialogs_.AnswerQuestion(MessageResult::Yes);
    EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { f->GridSelectRow(0); }), "Введите наименование");
    EXPECT_EQ(f->Query()->State(), catalog::TRecordSetState::Insert);
}

// GridEditorChanged reports the text of a cell editor before it reaches the row, and the save
// state must follow it already. A decimal comma is accepted, so "12,5" can be saved; "12,5x" fails
// as a number, and "0" is a number but breaks the D > 0 rule.
TEST_F(CondFormTest, TheSaveReasonFollowsTheEdit) {
    auto f = Open(0);
    const ui::Component& reason = f->Form().Get("lblSaveReason");
    EXPECT_FALSE(reason.visible);
    TickEdit(*f, true);
    struct Step {
        const char* name;
        std::optional<std::string> typed;  // in the Diametr cell's editor
        const char* reason;
        bool save;
    };
    const Step steps[] = {
        {"nothing typed", std::nullopt, "No changes to save.", false},
        {"not a number", std::string("12,5x"), "Check the numeric values.", false},
        {"a number", std::string("12,5"), "", true},
        {"not positive", std::string("0"), "D > 0", false},
    };
    const int row = RowOf(*f, "AC-70/11");
    f->GridSelectRow(row);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        f->GridEditorChanged(2, s.typed);
        EXPECT_EQ(reason.Caption(), s.reason);
        EXPECT_EQ(f->Act("aSave").enabled(), s.save);
    }
    // The editor closes without its text reaching the row: nothing to ask.
    f->GridEditorChanged(2, std::nullopt);
    TickEdit(*f, false);
    EXPECT_TRUE(Questions().empty());
    EXPECT_FALSE(reason.visible);
}

// The copy takes over the fields the grid does not show as well: RTemp1_60 and typewire match the
// source row. It gets its own key, 7, following the six seeded ones, and reaches the table only
// when the row is left with Yes.
TEST_F(CondFormTest, CopyingGivesTheTitleACopySuffix) {
    auto f = Open(0);
    TickEdit(*f, true);
    const int source = RowOf(*f, "AC-95/16");
    f->GridSelectRow(source);
    ASSERT_TRUE(f->Act("aCopy").Execute());
    const int row = f->GridCurrentRow();
    EXPECT_EQ(f->GridCellText(row, 0), "AC-95/16 (copy)");
    EXPECT_EQ(f->GridCellText(row, 1), "AC");
    EXPECT_EQ(f->GridCellText(row, 2), "13.5000");
    dialogs_.AnswerQuestion(MessageResult::Yes);
    EXPECT_TRUE(f->GridSelectRow(0));
    EXPECT_EQ(Rows("SELECT Tag, \"Group\", Title, RTemp1_50, RTemp1_60, Diametr, typewire FROM Conductor "
                   "WHERE Tag IN (2, 7) ORDER BY Tag"),
              "2|AC|AC-95/16|0.301|0.36|13.5|0\n7|AC|AC-95/16 (copy)|0.301|0.36|13.5|0\n");
}

// Deleting asks first. No leaves the row in the table; Yes removes it there at once, without a
// separate save or a row change.
TEST_F(CondFormTest, DeletingInTheGridIsStoredAtOnce) {
    auto f = Open(0);
    TickEdit(*f, true);
    f->GridSelectRow(RowOf(*f, "Odd"));
    dialogs_.AnswerQuestion(MessageResult::No);
    f->Act("aDelete").Execute();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Conductor WHERE Tag=5"), "1\n");
    dialogs_.AnswerQuestion(MessageResult::Yes);
    f->Act("aDelete").Execute();
    EXPECT_EQ(Questions().back(), "Delete the selected catalog record?");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Conductor WHERE Tag=5"), "0\n");
    EXPECT_EQ(Column(*f, 0), "М-70;O'Neil;AC-95/16;AC-70/11;");
}

TEST_F(CondFormTest, AFailedStoreKeepsWhatWasTyped) {
    // RAISE(ABORT) makes SQLite reject each update of the table with this text. It stands for a
    // failure that the form's own checks cannot foresee.
    Sql("CREATE TRIGGER refuse BEFORE UPDATE ON Conductor BEGIN SELECT RAISE(ABORT, 'refused by the catalog'); END");
    auto f = Open(0);
    TickEdit(*f, true);
    const int row = RowOf(*f, "AC-70/11");
    f->GridSelectRow(row);
    f->GridSetCellText(row, 0, "typed");
    dialogs_.AnswerQuestion(MessageResult::Yes);
    const std::string error = ErrorOf([&] { f->GridSelectRow(0); });
    EXPECT_NE(error.find("refused by the catalog"), std::string::npos) << error;
    EXPECT_EQ(Rows("SELECT Title FROM Conductor WHERE Tag=1"), "AC-70/11\n");
    // After the failed store the cursor, the typed text and the Edit state all remain, so the user
    // can try again without retyping.
    EXPECT_EQ(f->GridCurrentRow(), row);
    EXPECT_EQ(f->GridCellText(row, 0), "typed");
    EXPECT_EQ(f->Query()->State(), catalog::TRecordSetState::Edit);
}

TEST_F(CondFormTest, ClearingTheEditBoxAsksAboutAnOpenEdit) {
    auto f = Open(0);
    TickEdit(*f, true);
    const int row = RowOf(*f, "AC-70/11");
    f->GridSelectRow(row);
    f->GridSetCellText(row, 0, "AC-70/11 mod");
    // The box is already cleared when its handler asks. On Cancel the form has to tick it again,
    // or the box would contradict the editing state that continues.
    dialogs_.AnswerQuestion(MessageResult::Cancel);
    TickEdit(*f, false);
    EXPECT_TRUE(f->Editing());
    EXPECT_EQ(f->Form().Get("AdvOfficeCheckBox1").CheckState(), 1);
    dialogs_.AnswerQuestion(MessageResult::Yes);
    TickEdit(*f, false);
    EXPECT_FALSE(f->Editing());
    EXPECT_TRUE(f->GridReadOnly());
    EXPECT_EQ(Rows("SELECT Title FROM Conductor WHERE Tag=1"), "AC-70/11 mod\n");
}

// Mode 1 opens the catalog for picking a wire: editing cannot be switched on, even by a direct
// SetCatalogEditing call, and a double click returns the row and closes the form with Ok. Kind 1
// lists only TK-50, hence row 0.
TEST_F(CondFormTest, SelectionModeHandsTheChosenWireBack) {
    auto f = Open(1, 1);
    EXPECT_FALSE(f->Form().Get("AdvOfficeCheckBox1").visible);
    for (const char* a : {"aNew", "aDelete", "aCopy"}) EXPECT_FALSE(f->Act(a).enabled()) << a;
    EXPECT_TRUE(f->Act("aSelect").visible());
    f->SetCatalogEditing(true);
    EXPECT_FALSE(f->Editing());
    f->DBAdvGrid1DblClickCell(0, 0);
    model::struct_Wire want;
    want.Title = "TK-50";
    want.typewire = 1;
    want.d = 9.1;
    want.r50 = 3.5;
    want.x50 = 0.8;
    // The 60 Hz values are handed back too, although the grid shows the 50 Hz columns.
    want.r60 = 4.2;
    want.x60 = 0.96;
    want.gmd = 3.5;
    EXPECT_EQ(f->SelectedWire, want);
    EXPECT_EQ(f->ModalResult(), TModalResult::Ok);
    EXPECT_TRUE(f->Closed());
}

TEST_F(CondFormTest, ClosingWithAnOpenEditAsks) {
    auto f = Open(0);
    EXPECT_TRUE(f->FormClose());  // nothing changed: no question
    EXPECT_TRUE(Questions().empty());
    auto g = Open(0);
    TickEdit(*g, true);
    const int row = RowOf(*g, "AC-70/11");
    g->GridSelectRow(row);
    // The text is still in the cell editor and has not reached the row. Closing must count it as a
    // change all the same, or it would be lost without a question.
    g->GridEditorChanged(0, std::string("typed, not yet committed"));
    dialogs_.AnswerQuestion(MessageResult::Cancel);
    EXPECT_FALSE(g->FormClose());
    EXPECT_FALSE(g->Closed());
    dialogs_.AnswerQuestion(MessageResult::No);
    EXPECT_TRUE(g->FormClose());
    EXPECT_EQ(g->ModalResult(), TModalResult::Cancel);
    EXPECT_EQ(Rows("SELECT Title FROM Conductor WHERE Tag=1"), "AC-70/11\n");
}

TEST_F(CondFormTest, F1OpensTheFormsHelpDocument) {
    // The base directory is kept outside the form, so the old value is saved here and put back at
    // the end for the tests that follow.
    const std::string base = app::GetAppBaseDir();
    app::SetAppBaseDirForTesting(dir().path());
    auto f = Open(0);
    // F1 counts as handled even when the document is absent; the user then gets a message. The
    // file is created only afterwards, and the second press on the same form finds it, so the
    // lookup is repeated at each press.
    EXPECT_TRUE(f->HelpKey("F1"));
    EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{"Help file not found: FCond.pdf"});
    test::MakeDirs(dir() / "HelpV6/en");
    test::WriteFile(dir() / "HelpV6/en/FCond.pdf", "%PDF");
    EXPECT_TRUE(f->HelpKey("F1"));
    ASSERT_EQ(launcher_.runs.size(), 1u);
    EXPECT_EQ(launcher_.runs[0][1], dir() / "HelpV6/en/FCond.pdf");
    EXPECT_FALSE(f->HelpKey("F2"));
    app::SetAppBaseDirForTesting(base);
}

}  // namespace
}  // namespace korv::catalog_ui
