// The passport editing model of the catalog form base (cables,
// transformers, reactors): an edit button switches editing on, the record
// is edited in bound edits, and changes wait until Save or Cancel. A small
// cable form of the test's own stands in for the passport forms.

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/text.h"
#include "catalog/ui/form_fixture.h"

namespace korv::catalog_ui {
namespace {

using test::ErrorOf;
using ui::ComponentKind;
using ui::MessageResult;

// Drives a catalog form through its edit, save and cancel actions and compares the record edits,
// the grid and the Cable table. The form adds only a design, two bindings, a validation rule and a
// block text; the behaviour under test comes from TCatalogForm. Changes stay in the form's record
// set until aSave runs, so the tests read the table with Rows separately from the grid.
class TestCableForm : public TCatalogForm {
public:
    explicit TestCableForm(TCatalogFormServices s) : TCatalogForm(std::move(s), "FPassportTest", Design()) {
        // The three lists run in parallel: "U" goes with the heading "U, kV" and the width 60, so
        // a new column needs an entry in each.
        SetupCatalogForm(3, "FPassportTest", "Cables", "Title", "Title", {"Title", "Group", "U"},
                         {"Title", "Group", "U, kV"}, {200, 100, 60});
        BindRecordEditor("edtTitle", "Title");
        BindRecordEditor("edtU", "U");
    }
    // Empty means that nothing blocks the save. Assigning it does not update lblSaveReason; a test
    // calls UpdateSaveState afterwards.
    std::string block;

protected:
    void GetSaveBlockReason(std::string& reason) override { reason = block; }
    void ValidateRecord(const TRecord& d) override {
        // Trim makes a title of spaces count as empty. The tests expect this exception text both
        // in lblSaveReason and in the error from SaveCatalogRecord.
        if (base::Trim(d.AsString("Title")).empty()) throw base::EDatabaseError("Enter the cable title");
        if (d.AsFloat("U") <= 0) throw base::EDatabaseError("U > 0");
    }

private:
    // Static because the constructor passes the result to the base class before the object exists.
    // Buttons refer to actions by name, so both spellings must agree.
    static std::vector<ui::ComponentRow> Design() {
        return {
            {.name = "Action1", .kind = ComponentKind::Action},
            {.name = "aNew", .kind = ComponentKind::Action},
            {.name = "aDelete", .kind = ComponentKind::Action},
            {.name = "aCopy", .kind = ComponentKind::Action},
            {.name = "aSave", .kind = ComponentKind::Action},
            {.name = "aCancel", .kind = ComponentKind::Action},
            {.name = "aSelect", .kind = ComponentKind::Action},
            {.name = "aClose", .kind = ComponentKind::Action},
            {.name = "aEdit", .kind = ComponentKind::Action},
            {.name = "Panel1", .kind = ComponentKind::Panel},
            {.name = "AdvEdit1", .kind = ComponentKind::Edit, .parent = "Panel1"},
            {.name = "DBAdvGrid1", .kind = ComponentKind::Grid},
            {.name = "edtTitle", .kind = ComponentKind::Edit},
            {.name = "edtU", .kind = ComponentKind::Edit},
            {.name = "lblSaveReason", .kind = ComponentKind::Label},
            {.name = "btnEdit", .kind = ComponentKind::BitBtn, .action = "aEdit"},
            {.name = "btnSave", .kind = ComponentKind::BitBtn, .action = "aSave"},
            {.name = "btnCancel", .kind = ComponentKind::BitBtn, .action = "aCancel"},
        };
    }
};

class PassportModelTest : public test::CatalogFormTest {
protected:
    void SetUp() override {
        CatalogFormTest::SetUp();
        // The grid sorts by title, not Tag: row 0 is Tag 3, row 1 is Tag 1 and row 2 is Tag 2.
        // Date is left out and starts as NULL, which the save tests rely on.
        Sql("INSERT INTO Cable(Tag,\"Group\",Title,U,Core_Count) VALUES(1,'10 kV','APvP 1x240',10,1),"
            "(2,'10 kV','APvP 1x300',10,1),(3,'6 kV','AAB 3x95',6,3)");
        form_ = std::make_unique<TestCableForm>(Services());
        form_->OpenCatalogTable(path());
    }
    void Type(const char* editor, const std::string& text) {
        form_->SetFocusedEditor(editor);
        form_->Form().Get(editor).UserSetText(text);
        form_->RecordEditorChanged(editor);
    }
    std::string Reason() const { return form_->Form().Get("lblSaveReason").Caption(); }
    std::unique_ptr<TestCableForm> form_;
};

TEST_F(PassportModelTest, BrowsingOffersTheEditCommands) {
    TestCableForm& f = *form_;
    EXPECT_FALSE(f.GridEditingModel());
    EXPECT_TRUE(f.HasEditButton());
    EXPECT_EQ(Column(f, 0), "AAB 3x95;APvP 1x240;APvP 1x300;");
    EXPECT_EQ(f.Form().Get("edtTitle").Text(), "AAB 3x95");
    EXPECT_EQ(f.Form().Get("edtU").Text(), "6");
    for (const char* a : {"aEdit", "aNew", "aCopy", "aDelete"}) EXPECT_TRUE(f.Act(a).enabled()) << a;
    for (const char* a : {"aSave", "aCancel"}) EXPECT_FALSE(f.Act(a).enabled()) << a;
    EXPECT_TRUE(f.GridEnabled());
    EXPECT_EQ(f.Act("aEdit").caption(), "Редактировать");
}

TEST_F(PassportModelTest, ADeletionWaitsForSaveOrCancel) {
    TestCableForm& f = *form_;
    f.GridSelectRow(1);
    // The answer is queued before Execute because the deletion asks its question while the action
    // runs.
    dialogs_.AnswerQuestion(MessageResult::Yes);
    f.Act("aDelete").Execute();
    EXPECT_TRUE(f.Editing());
    EXPECT_EQ(Column(f, 0), "AAB 3x95;APvP 1x300;");
    // The row has left the grid, yet the table still counts three cables: the deletion is pending.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Cable"), "3\n");
    EXPECT_FALSE(f.GridEnabled());
    EXPECT_FALSE(f.Form().Get("AdvEdit1").enabled);
    EXPECT_TRUE(f.Act("aSave").enabled());
    EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { f.RefreshCatalogQuery(); }),
              "Save or cancel changes before refreshing");

    f.Act("aCancel").Execute();
    EXPECT_FALSE(f.Editing());
    EXPECT_EQ(Column(f, 0), "AAB 3x95;APvP 1x240;APvP 1x300;");

    f.GridSelectRow(1);
    dialogs_.AnswerQuestion(MessageResult::Yes);
    f.Act("aDelete").Execute();
    f.Act("aSave").Execute();
    EXPECT_FALSE(f.Editing());
    EXPECT_EQ(Rows("SELECT Tag FROM Cable ORDER BY Tag"), "2\n3\n");
    EXPECT_EQ(Column(f, 0), "AAB 3x95;APvP 1x300;");
}

TEST_F(PassportModelTest, EditsAreStoredOnSaveOnly) {
    TestCableForm& f = *form_;
    f.GridSelectRow(2);  // APvP 1x300
    f.Act("aEdit").Execute();
    EXPECT_TRUE(f.Editing());
    // Switching editing on is no change in itself, so Save has a reason to wait although the
    // values are valid.
    EXPECT_EQ(Reason(), "No changes to save.");
    Type("edtU", "10x");
    EXPECT_EQ(Reason(), "Check the numeric values.");
    EXPECT_FALSE(f.Act("aSave").enabled());
    Type("edtU", "20");
    EXPECT_EQ(Reason(), "");
    EXPECT_TRUE(f.Act("aSave").enabled());
    // Typing 20 has enabled Save, but the table keeps 10.0 until the action runs.
    EXPECT_EQ(Rows("SELECT U FROM Cable WHERE Tag=2"), "10.0\n");
    f.Act("aSave").Execute();
    EXPECT_FALSE(f.Editing());
    // Saving also fills Date, which was NULL. The exact text can match only if the form takes its
    // time from a fixed clock.
    EXPECT_EQ(Rows("SELECT U, Date FROM Cable WHERE Tag=2"), "20.0|2024-01-02 03:04:05\n");
    // The table is read anew and the saved row is current again.
    EXPECT_EQ(f.GridCellText(f.GridCurrentRow(), 0), "APvP 1x300");
}

TEST_F(PassportModelTest, ARuleOrABlockKeepsSaveDisabled) {
    TestCableForm& f = *form_;
    f.Act("aEdit").Execute();
    Type("edtTitle", " ");
    EXPECT_EQ(Reason(), "Enter the cable title");
    EXPECT_FALSE(f.Act("aSave").enabled());
    // Calls the save directly, past the disabled action: the method enforces the rule itself.
    EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { f.SaveCatalogRecord(); }), "Enter the cable title");
    // A valid title satisfies the rule again, which leaves the block as the only reason.
    Type("edtTitle", "AAB 3x120");
    f.block = "Choose the cable type.";
    f.UpdateSaveState();
    EXPECT_EQ(Reason(), "Choose the cable type.");
    EXPECT_FALSE(f.Act("aSave").enabled());
    EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { f.SaveCatalogRecord(); }), "Choose the cable type.");
    EXPECT_EQ(Rows("SELECT Title FROM Cable WHERE Tag=3"), "AAB 3x95\n");
}

TEST_F(PassportModelTest, AFailedSaveRollsBackAndKeepsTheEdit) {
    // The trigger makes the UPDATE itself fail, after validation has passed and the save has
    // reached the database.
    Sql("CREATE TRIGGER refuse BEFORE UPDATE ON Cable BEGIN SELECT RAISE(ABORT, 'refused by the catalog'); END");
    TestCableForm& f = *form_;
    f.Act("aEdit").Execute();
    Type("edtTitle", "AAB 3x120");
    Type("edtU", "10");
    const std::string error = ErrorOf([&] { f.Act("aSave").Execute(); });
    EXPECT_NE(error.find("refused by the catalog"), std::string::npos) << error;
    EXPECT_EQ(Rows("SELECT Title, U, Date FROM Cable WHERE Tag=3"), "AAB 3x95|6.0|NULL\n");
    // In SQLite, ABORT undoes the failing statement but leaves an open transaction open, so the
    // form has to end it.
    EXPECT_FALSE(f.Database()->InTransaction());
    // Editing goes on with the user's data: Cancel or another Save.
    EXPECT_TRUE(f.Editing());
    // Two edited fields of one record count as one change.
    EXPECT_EQ(f.Query()->ChangeCount(), 1);
    EXPECT_EQ(f.GridCellText(f.GridCurrentRow(), 0), "AAB 3x120");
    // With the trigger gone, the second Save must succeed without anything being typed again.
    Sql("DROP TRIGGER refuse");
    f.Act("aSave").Execute();
    EXPECT_EQ(Rows("SELECT Title, U FROM Cable WHERE Tag=3"), "AAB 3x120|10.0\n");
}

TEST_F(PassportModelTest, ANewRecordIsSavedAndShown) {
    TestCableForm& f = *form_;
    f.Act("aNew").Execute();
    EXPECT_TRUE(f.Editing());
    EXPECT_EQ(f.Query()->State(), catalog::TRecordSetState::Insert);
    Type("edtTitle", "ASvP 3x50");
    Type("edtU", "35");
    f.RecordEditorExit("edtU");
    f.Act("aSave").Execute();
    // No Tag was typed: the new record gets 4, one above the largest stored Tag.
    EXPECT_EQ(Rows("SELECT Tag, Title, U FROM Cable WHERE Tag=4"), "4|ASvP 3x50|35.0\n");
    EXPECT_EQ(f.GridCellText(f.GridCurrentRow(), 0), "ASvP 3x50");
}

TEST_F(PassportModelTest, CancelDropsTheEdit) {
    TestCableForm& f = *form_;
    f.Act("aEdit").Execute();
    Type("edtTitle", "changed");
    dialogs_.AnswerQuestion(MessageResult::Cancel);
    EXPECT_FALSE(f.FormClose());
    f.Act("aCancel").Execute();
    EXPECT_FALSE(f.Editing());
    EXPECT_EQ(f.Form().Get("edtTitle").Text(), "AAB 3x95");
    // No answer is queued this time: after Cancel the form closes without needing one.
    EXPECT_TRUE(f.FormClose());
    EXPECT_EQ(Rows("SELECT Title FROM Cable WHERE Tag=3"), "AAB 3x95\n");
}

TEST_F(PassportModelTest, ExtraFilterListsBindTheirValues) {
    TestCableForm& f = *form_;
    f.AddFilterCombo("cbCores", "Core_Count", 0, 120);
    EXPECT_EQ(f.Form().Get("cbCores").Items(), (std::vector<std::string>{"[Все]", "1", "3"}));
    ChooseItem(f, "cbCores", "3");
    EXPECT_EQ(Column(f, 0), "AAB 3x95;");
    // The chosen value travels as a parameter, not inside the SQL text. Tag as the second sort key
    // keeps rows with equal titles in a definite order.
    EXPECT_EQ(f.Query()->Statement().sql, "SELECT * FROM \"Cable\" WHERE \"Core_Count\"=:filter1 ORDER BY \"Title\", Tag");
    EXPECT_TRUE(f.Query()->Statement().params == (catalog::TCatalogParams{{"filter1", std::int64_t{3}}}));

    // Given texts stand for the values given with them.
    f.AddFilterCombo("cbCores", "Core_Count", 0, 120, {"single-core", "three-core"}, {1, 3});
    EXPECT_EQ(f.Form().Get("cbCores").Items(), (std::vector<std::string>{"[Все]", "single-core", "three-core"}));
    // The earlier choice of 3 must not remain as a second condition, or no cable could match both.
    ChooseItem(f, "cbCores", "single-core");
    EXPECT_EQ(Column(f, 0), "APvP 1x240;APvP 1x300;");
    ChooseItem(f, "cbCores", "[Все]");
    EXPECT_EQ(f.GridRowCount(), 3);
}

TEST_F(PassportModelTest, TheVoltageListJoinsClassesAndTheTablesVoltages) {
    // The table now holds 0.4, 10 and 6. The expected order is numeric; as text, "10" would come
    // before "3".
    Sql("UPDATE Cable SET U=0.4 WHERE Tag=1");
    // The default classes, the cables' 0.4 kV; 6 and 10 kV only once.
    EXPECT_EQ(form_->LoadVoltageList("U"), (std::vector<std::string>{"0.4", "3", "6", "10", "35", "110", "150", "220",
                                                                      "330", "500", "750", "1150"}));
}

}  // namespace
}  // namespace korv::catalog_ui
