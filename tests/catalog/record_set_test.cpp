/*
 * Exercises an editable record set against a real catalog database, comparing what the set shows
 * with what the table holds. The fixture stores three conductors before the set opens, so rows 0,
 * 1 and 2 carry keys 1, 2 and 3. Typing into a field starts an edit, Post moves it into a change
 * log, and ApplyUpdates writes the log to the table in one transaction; Cancel and CancelUpdates
 * undo the first two stages. The tests at the end call the statement builders and value converters
 * directly, without a database.
 */
#include "catalog/record_set.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/errors.h"
#include "catalog/v6_fixture.h"

namespace korv::catalog {
namespace {

using test::ErrorOf;

class RecordSetTest : public test::V6CatalogTest {
protected:
    // The rows go in before Open because the set holds what it read at that moment; a test that
    // inserts more rows has to open the set again to see them.
    void SetUp() override {
        V6CatalogTest::SetUp();
        // The tags are given explicitly so that ORDER BY Tag puts key r+1 at row r. TK-50 has a
        // NULL resistance, which lets a test tell a missing number from 0.
        Sql("INSERT INTO Conductor(Tag,\"Group\",Title,RTemp1_50,Diametr,typewire) VALUES"
            "(1,'AC','AC-70/11',0.422,11.4,0),"
            "(2,'AC','AC-95/16',0.301,13.5,0),"
            "(3,'TK','TK-50',NULL,9.1,1)");
        db_ = CreateCatalogDatabase(path(), false);
        set_ = std::make_unique<TCatalogRecordSet>(*db_);
        set_->SetStatement({"SELECT * FROM Conductor ORDER BY Tag", {}});
        set_->SetUpdateTable("Conductor");
        set_->Open();
        // Looked up once the set is open and kept as indexes. They hold for another set too, as
        // long as it runs the same SELECT over Conductor.
        title_ = set_->FieldIndex("Title");
        r50_ = set_->FieldIndex("RTemp1_50");
    }
    // Joins the titles of the rows the set currently shows, each closed by a semicolon.
    // RecordCount follows the filter and leaves out deleted rows, so the text shows at once which
    // rows remain and in what order.
    std::string Titles() {
        std::string out;
        for (int r = 0; r < set_->RecordCount(); ++r) out += set_->CellText(r, title_) + ";";
        return out;
    }

    // Declared before set_ so that it is destroyed after it: the record set is built on this
    // database.
    std::unique_ptr<TCatalogDatabase> db_;
    std::unique_ptr<TCatalogRecordSet> set_;
    int title_ = -1;
    int r50_ = -1;
};

TEST_F(RecordSetTest, ReadsFieldsWithTheirTypesAndTheKey) {
    struct Case {
        const char* field;
        TRecordFieldType type;
        bool read_only;
    };
    // Declared types of the conductor table as a new catalog creates it.
    const Case cases[] = {
        {"Tag", TRecordFieldType::Integer, true},      {"Group", TRecordFieldType::String, false},
        {"Title", TRecordFieldType::String, false},    {"RTemp1_50", TRecordFieldType::Float, false},
        {"Cond_mm", TRecordFieldType::Integer, false}, {"Date", TRecordFieldType::DateTime, false},
        {"v6", TRecordFieldType::Boolean, false},      {"v6time", TRecordFieldType::Blob, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const int i = set_->FieldIndex(c.field);
        // Has to stop the test on a missing field: -1 cast to size_t would index far past the end
        // of Fields().
        ASSERT_GE(i, 0);
        EXPECT_EQ(set_->Fields()[static_cast<std::size_t>(i)].type, c.type);
        EXPECT_EQ(set_->Fields()[static_cast<std::size_t>(i)].read_only, c.read_only);
    }
    // "Tag" in the table of cases and "tag" here must both find the key, so the field lookup
    // ignores case.
    EXPECT_EQ(set_->KeyField(), set_->FieldIndex("tag"));
    EXPECT_EQ(set_->RecordCount(), 3);
    EXPECT_EQ(set_->RowKey(2), 3);
    EXPECT_EQ(set_->CellText(0, r50_), "0.422");
    // A NULL column arrives as nullptr in the variant, not as 0 or empty text.
    EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(set_->Cell(2, r50_)));
    EXPECT_EQ(set_->RecNo(), 0);
}

TEST_F(RecordSetTest, HoldsNoLockOnceRead) {
    // Another program can write while the rows are shown.
    EXPECT_FALSE(db_->InTransaction());
    EXPECT_NO_THROW(Sql("UPDATE Conductor SET Title='changed' WHERE Tag=3"));
}

// Follows one update, one insert and one delete from typing to the table. Until ApplyUpdates the
// set shows the changes while a query on the catalog still returns the old rows.
TEST_F(RecordSetTest, EditsWaitInTheLogUntilApplied) {
    set_->SetFieldText(title_, "AC-70/11 new");
    EXPECT_EQ(set_->State(), TRecordSetState::Edit);
    ASSERT_TRUE(set_->Post());
    EXPECT_EQ(set_->State(), TRecordSetState::Browse);
    EXPECT_EQ(set_->ChangeCount(), 1);
    EXPECT_EQ(Rows("SELECT Title FROM Conductor WHERE Tag=1"), "AC-70/11\n");

    ASSERT_TRUE(set_->Append());
    EXPECT_EQ(set_->State(), TRecordSetState::Insert);
    set_->SetFieldText(title_, "AC-120/19");
    set_->SetFieldText(r50_, "0,244");  // either decimal separator
    set_->Post();
    // Row 1 is AC-95/16. Once it is deleted the rows below move up, so the appended cable, first
    // at index 3, ends at index 2, where RowKey is read after the apply.
    ASSERT_TRUE(set_->MoveTo(1));
    set_->Delete();
    EXPECT_EQ(Titles(), "AC-70/11 new;TK-50;AC-120/19;");
    EXPECT_EQ(set_->ChangeCount(), 3);

    set_->ApplyUpdates();
    EXPECT_EQ(set_->ChangeCount(), 0);
    EXPECT_EQ(Rows("SELECT Tag, Title, RTemp1_50 FROM Conductor ORDER BY Tag"),
              "1|AC-70/11 new|0.422\n3|TK-50|NULL\n4|AC-120/19|0.244\n");
    // The new row knows the key the database gave it.
    EXPECT_EQ(set_->RowKey(2), 4);
}

// Takes back changes at each stage: a typed text, an unfinished new row, and then a posted update,
// delete and insert together.
TEST_F(RecordSetTest, CancelledEditsLeaveRowsAsStored) {
    set_->SetFieldText(title_, "typed");
    set_->Cancel();
    EXPECT_EQ(set_->CellText(0, title_), "AC-70/11");
    EXPECT_EQ(set_->ChangeCount(), 0);

    set_->Append();
    set_->Cancel();
    EXPECT_EQ(set_->RecordCount(), 3);

    // This edits row 0: cancelling the append put the cursor back where it was before, as the
    // titles below show.
    set_->SetFieldText(title_, "posted");
    set_->Post();
    set_->MoveTo(2);
    set_->Delete();
    set_->Append();
    set_->SetFieldText(title_, "new");
    set_->Post();
    EXPECT_EQ(Titles(), "posted;AC-95/16;new;");
    set_->CancelUpdates();
    // The deleted TK-50 returns to its old place at the end and the appended row is gone, so the
    // order is restored along with the texts.
    EXPECT_EQ(Titles(), "AC-70/11;AC-95/16;TK-50;");
    EXPECT_EQ(set_->ChangeCount(), 0);
}

TEST_F(RecordSetTest, AFailedApplyRollsEverythingBack) {
    // The catalog refuses one of three changes; the two others must not
    // stay behind.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON Conductor WHEN NEW.Title='refused' "
        "BEGIN SELECT RAISE(ABORT, 'refused by the catalog'); END");
    // Queues an update of Tag 1, a delete of Tag 3 and an insert that the trigger refuses. The
    // first two would succeed on their own, so finding them undone shows that the three share one
    // transaction.
    set_->SetFieldText(title_, "first changed");
    set_->Post();
    set_->MoveTo(2);
    set_->Delete();
    set_->Append();
    set_->SetFieldText(title_, "refused");
    set_->Post();

    const std::string error = ErrorOf([&] { set_->ApplyUpdates(); });
    // Searches for the trigger's text instead of comparing the whole message, so wording around it
    // does not matter.
    EXPECT_NE(error.find("refused by the catalog"), std::string::npos) << error;
    EXPECT_EQ(Rows("SELECT Tag, Title FROM Conductor ORDER BY Tag"), "1|AC-70/11\n2|AC-95/16\n3|TK-50\n");
    EXPECT_FALSE(db_->InTransaction());
    // Nothing the user did is lost: the same changes go through once the
    // catalog takes them.
    EXPECT_EQ(set_->ChangeCount(), 3);
    Sql("DROP TRIGGER refuse");
    set_->ApplyUpdates();
    // The new row gets key 4 although Tag 3 is deleted in the same apply: the freed key is not
    // used again here.
    EXPECT_EQ(Rows("SELECT Tag, Title FROM Conductor ORDER BY Tag"), "1|first changed\n2|AC-95/16\n4|refused\n");
}

// An UPDATE that matches no row is no error in SQL, so the apply itself has to notice that Tag 2
// is gone. The change to Tag 1 is valid, yet it must be undone as well, which is why the table
// still reads AC-70/11.
TEST_F(RecordSetTest, ARowAnotherProgramDeletedIsNotUpdatedSilently) {
    set_->SetFieldText(title_, "mine");
    set_->Post();
    set_->MoveTo(1);
    set_->SetFieldText(title_, "also mine");
    set_->Post();
    Sql("DELETE FROM Conductor WHERE Tag=2");
    EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { set_->ApplyUpdates(); }),
              "The catalog record was changed or deleted by another program. Refresh the catalog.");
    EXPECT_EQ(Rows("SELECT Tag, Title FROM Conductor ORDER BY Tag"), "1|AC-70/11\n3|TK-50\n");
}

// Fields left null must be missing from the INSERT. Binding NULL for add1 would store NULL,
// because a column default applies only when the column is not named.
TEST_F(RecordSetTest, InsertsOnlyTheGivenValuesSoColumnDefaultsApply) {
    TCatalogRecordSet trans(*db_);
    trans.SetStatement({"SELECT * FROM Trans", {}});
    trans.SetUpdateTable("Trans");
    trans.Open();
    trans.Append();
    trans.SetFieldText(trans.FieldIndex("Title"), "TDN-16000/110");
    trans.Post();
    trans.ApplyUpdates();
    // add1 is declared "REAL DEFAULT 0"; S has no default.
    EXPECT_EQ(Rows("SELECT Title, add1, S FROM Trans"), "TDN-16000/110|0.0|NULL\n");
}

TEST_F(RecordSetTest, MovesAndTellsOfEveryMove) {
    int scrolls = 0;
    set_->after_scroll = [&] { ++scrolls; };
    EXPECT_TRUE(set_->Last());
    EXPECT_EQ(set_->RecNo(), 2);
    EXPECT_TRUE(set_->Next());  // already at the end: stays
    EXPECT_EQ(set_->RecNo(), 2);
    EXPECT_TRUE(set_->LocateKey(2));
    EXPECT_EQ(set_->RecNo(), 1);
    EXPECT_FALSE(set_->LocateKey(99));
    // Last moves from 0 to 2 and LocateKey(2) from 2 to 1, which makes two calls. Next at the end
    // returns true without moving, and the failed search for key 99 leaves the cursor alone, so
    // neither is reported.
    EXPECT_EQ(scrolls, 2);
}

TEST_F(RecordSetTest, ADeclinedPostKeepsTheEditAndTheRow) {
    // A descendant's Post that the user declines: the move does not happen.
    struct Declining : TCatalogRecordSet {
        using TCatalogRecordSet::TCatalogRecordSet;
        // MoveTo posts a pending edit before it leaves the row and goes through this virtual
        // method. A false result must stop the move, or the typed text would be left on a row that
        // is no longer current.
        bool Post() override { return false; }
    } set(*db_);
    set.SetStatement({"SELECT * FROM Conductor ORDER BY Tag", {}});
    set.SetUpdateTable("Conductor");
    set.Open();
    set.SetFieldText(title_, "typed");
    EXPECT_FALSE(set.MoveTo(2));
    EXPECT_EQ(set.RecNo(), 0);
    EXPECT_EQ(set.State(), TRecordSetState::Edit);
    EXPECT_EQ(set.CellText(0, title_), "typed");
}

TEST_F(RecordSetTest, BeforePostRefusesByRaising) {
    // The handler runs inside Post and can do two things: raise, which leaves the set in Insert so
    // that the user can go on typing, or fill in fields itself. The typewire value stored at the
    // end comes only from here.
    set_->before_post = [](TRecord& r) {
        if (r.AsString("Title").empty()) throw base::EDatabaseError("Enter a title");
        r.SetValue("typewire", std::int64_t{1});
    };
    set_->Append();
    EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { set_->Post(); }), "Enter a title");
    EXPECT_EQ(set_->State(), TRecordSetState::Insert);
    set_->SetFieldText(title_, "TK-70");
    set_->Post();
    set_->ApplyUpdates();
    EXPECT_EQ(Rows("SELECT typewire FROM Conductor WHERE Title='TK-70'"), "1\n");
}

// The letters АС in the conductors added here are Cyrillic, so the Latin search "ac-" finds just
// the two seeded AC rows. An empty search lets every row through, and a quote or a whole SQL
// condition is matched as plain text.
TEST_F(RecordSetTest, SearchFoldsCaseInEveryAlphabetAndTakesTextLiterally) {
    Sql("INSERT INTO Conductor(Tag,Title) VALUES(10,'Провод АС-150'),(11,'провод ас-185'),(12,'ЁЛКА 50%'),"
        "(13,'O''Brien'),(14,'x'' OR ''1''=''1')");
    // Reads the table again: three seeded rows and five new ones make the eight counted at the
    // end.
    set_->Open();
    struct Case {
        const char* search;
        const char* titles;
    };
    // SQL's LIKE folds ASCII only and treats % and _ as patterns; the
    // filter must do neither.
    const Case cases[] = {
        {"", "AC-70/11;AC-95/16;TK-50;Провод АС-150;провод ас-185;ЁЛКА 50%;O'Brien;x' OR '1'='1;"},
        {"ПРОВОД ас", "Провод АС-150;провод ас-185;"},
        {"ёлка", "ЁЛКА 50%;"},
        {"%", "ЁЛКА 50%;"},
        {"_", ""},
        {"'", "O'Brien;x' OR '1'='1;"},
        {"' OR '1'='1", "x' OR '1'='1;"},
        {"ac-", "AC-70/11;AC-95/16;"},
    };
    set_->SetFiltered(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        // Filtering is already on, so a new filter takes effect at once, without a call to Open.
        set_->SetFilter(TCatalogRecordSet::TextFilter("Title", c.search));
        EXPECT_EQ(Titles(), c.titles);
    }
    set_->SetFiltered(false);
    EXPECT_EQ(set_->RecordCount(), 8);
}

TEST_F(RecordSetTest, AFilteredOutRowStaysWhileItIsBeingAdded) {
    set_->SetFilter(TCatalogRecordSet::TextFilter("Title", "AC"));
    set_->SetFiltered(true);
    ASSERT_EQ(set_->RecordCount(), 2);
    // The new row has no title and so does not match "AC". It must still be shown, as row 2 after
    // the two matches, because it is the current row being filled in.
    set_->Append();
    EXPECT_EQ(set_->RecordCount(), 3);
    EXPECT_EQ(set_->RecNo(), 2);
}

TEST(RecordSetStatements, BindEveryValueAndQuoteEveryName) {
    const std::vector<TRecordField> fields = {
        {"Tag", "INTEGER", TRecordFieldType::Integer, true},
        {"Group", "CHAR(40)", TRecordFieldType::String, false},
        {"we\"ird", "REAL", TRecordFieldType::Float, false},
    };
    // Differs from the edited values in Group alone, so the UPDATE may set only that column. The
    // same value 1.5 in the third field must not appear in it.
    const std::vector<TCatalogValue> stored = {std::int64_t{7}, std::string("a"), 1.5};
    const std::vector<TCatalogValue> edited = {std::int64_t{7}, std::string("x'); DROP TABLE t; --"), 1.5};
    struct Case {
        const char* name;
        TCatalogStatement got;
        TCatalogStatement want;
    };
    // Parameters are numbered over the columns really written. Tag is read-only, so the INSERT
    // skips it even though the values hold 7, and Group becomes v1. A quote inside a name is
    // doubled, and hostile text stays in the parameters, never in the SQL.
    const Case cases[] = {
        {"insert", CatalogInsertStatement("Conductor", fields, edited),
         {"INSERT INTO \"Conductor\"(\"Group\",\"we\"\"ird\") VALUES(:v1,:v2)",
          {{"v1", std::string("x'); DROP TABLE t; --")}, {"v2", 1.5}}}},
        {"insert of nothing", CatalogInsertStatement("Conductor", fields, {nullptr, nullptr, nullptr}),
         {"INSERT INTO \"Conductor\" DEFAULT VALUES", {}}},
        {"update", *CatalogUpdateStatement("Conductor", fields, stored, edited, 0),
         {"UPDATE \"Conductor\" SET \"Group\"=:v1 WHERE \"Tag\"=:key",
          {{"v1", std::string("x'); DROP TABLE t; --")}, {"key", std::int64_t{7}}}}},
        {"delete", CatalogDeleteStatement("Conductor", fields, stored, 0),
         {"DELETE FROM \"Conductor\" WHERE \"Tag\"=:key", {{"key", std::int64_t{7}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got.sql, c.want.sql);
        EXPECT_TRUE(c.got.params == c.want.params);
    }
    // With nothing changed there is no statement at all; a SET without columns would not be valid
    // SQL.
    EXPECT_FALSE(CatalogUpdateStatement("Conductor", fields, stored, stored, 0).has_value());
}

TEST(RecordSetValues, TextBecomesTheFieldsType) {
    const TRecordField real{"R", "REAL", TRecordFieldType::Float, false};
    const TRecordField integer{"N", "INTEGER", TRecordFieldType::Integer, false};
    const TRecordField boolean{"B", "BOOLEAN", TRecordFieldType::Boolean, false};
    const TRecordField text{"T", "CHAR(40)", TRecordFieldType::String, false};
    struct Case {
        const TRecordField* field;
        const char* text;
        TCatalogValue want;
    };
    const Case cases[] = {
        {&real, "0,25", 0.25},          {&real, " 1e3 ", 1000.0},        {&real, "", nullptr},
        {&integer, "42", std::int64_t{42}}, {&integer, "  ", nullptr},   {&boolean, "yes", std::int64_t{1}},
        {&boolean, "F", std::int64_t{0}},   {&text, "", std::string()}, {&text, " a ", std::string(" a ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field->name) + " " + c.text);
        // Variants are equal only if they hold the same type, so "42" must give an integer and "
        // 1e3 " a double. Blanks around a number are dropped and an empty number is null, while
        // text keeps its blanks and may be empty.
        EXPECT_TRUE(CatalogValueFromText(*c.field, c.text) == c.want);
    }
    EXPECT_EQ(ErrorOf<base::EConvertError>([&] { CatalogValueFromText(real, "12a"); }),
              "'12a' is not a valid floating point value");
    EXPECT_EQ(ErrorOf<base::EConvertError>([&] { CatalogValueFromText(integer, "1.5"); }),
              "'1.5' is not a valid integer value");
    // Comparison is looser than the variant's own: blanks around text do not count, and the
    // integer 2 equals 2.0 in a real field. Null still differs from 0.
    EXPECT_TRUE(SameCatalogValue(text, std::string(" AC "), std::string("AC")));
    EXPECT_FALSE(SameCatalogValue(real, nullptr, 0.0));
    EXPECT_TRUE(SameCatalogValue(real, std::int64_t{2}, 2.0));
}

}  // namespace
}  // namespace korv::catalog
