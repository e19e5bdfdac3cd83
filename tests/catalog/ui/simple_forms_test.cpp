// The soil, voltage-class and insulator catalogs.

#include <gtest/gtest.h>

#include "base/errors.h"
#include "catalog/ui/form_fixture.h"
#include "catalog/ui/simple_forms.h"

namespace korv::catalog_ui {
namespace {

using test::ErrorOf;
using ui::MessageResult;

using SimpleFormsTest = test::CatalogFormTest;

// Both forms go through the base-class pointer, so one loop holds them to the same expectations,
// and SCOPED_TRACE names the form that failed.
TEST_F(SimpleFormsTest, SoilsAndVoltagesHaveNoSearch) {
    TFSoil soil(Services());
    TFVoltage voltage(Services());
    for (TCatalogForm* f : {static_cast<TCatalogForm*>(&soil), static_cast<TCatalogForm*>(&voltage)}) {
        SCOPED_TRACE(f->Name());
        f->OpenCatalogTable(path());
        EXPECT_FALSE(f->Form().Get("AdvEdit1").visible);
        EXPECT_FALSE(f->Form().Get("Panel1").visible);
        EXPECT_TRUE(f->GridEditingModel());
    }
    EXPECT_EQ(soil.Form().Caption(), "Soil catalog");
    // The arrow in the title marks the sorted column and its direction: the voltage list starts
    // ascending by U, which the row numbers in the later tests rely on.
    EXPECT_EQ(voltage.GridColumns()[0].title, "↑ Rated U, kV");
}

TEST_F(SimpleFormsTest, BuiltInSoilsAreTranslatedWhileBrowsing) {
    // The new catalog holds the ten built-in soils; one more is stored with
    // spaces around a built-in title, one is the user's own.
    Sql("INSERT INTO Soil(Title,R) VALUES('  Суглинок,30–100, Ом·м ',70),('Песок мелкий',400)");
    TFSoil f(Services());
    f.OpenCatalogTable(path());
    struct Case {
        const char* stored;
        const char* shown;
    };
    // The third pair keeps its outer spaces in the stored text but is shown as the trimmed
    // translation, so matching ignores them. The fourth has no translation and is shown as stored.
    const Case cases[] = {
        {"Глинистый (влажный),10–50, Ом·м", "Clay soil (wet), 10–50 Ω·m"},
        {"Подводный (морская вода),0.2–2, Ом·м", "Submerged (seawater), 0.2–2 Ω·m"},
        {"  Суглинок,30–100, Ом·м ", "Loam, 30–100 Ω·m"},
        {"Песок мелкий", "Песок мелкий"},
    };
    // Rows are looked up by GridEditText, which gives the stored title even while GridCellText
    // gives the translated one. A title that is not found yields -1.
    auto row_of = [&](const std::string& stored) {
        for (int r = 0; r < f.GridRowCount(); ++r)
            if (f.GridEditText(r, 0) == stored) return r;
        return -1;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const int r = row_of(c.stored);
        // ASSERT rather than EXPECT, so that a missing row ends the test before -1 is used as a
        // row number.
        ASSERT_GE(r, 0);
        EXPECT_EQ(f.GridCellText(r, 0), c.shown);
    }
    // Once editing is on, the cells show the stored titles, outer spaces included, so that the
    // user edits the real text and not its translation.
    TickEdit(f, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(f.GridCellText(row_of(c.stored), 0), c.stored);
    }
}

TEST_F(SimpleFormsTest, ASoilWithoutResistivityCannotBeSelected) {
    Sql("INSERT INTO Soil(Title,R) VALUES('Ааа пустой',0)");
    TFSoil f(Services());
    // A non-zero start value makes the later check for 0 meaningful: it shows that the refused
    // selection overwrote SelectedRg instead of leaving it alone.
    f.SelectedRg = 115;
    f.SetCatalogOpenMode(1);
    f.OpenCatalogTable(path());
    ASSERT_EQ(f.GridEditText(0, 0), "Ааа пустой");  // "А" sorts before every built-in title
    f.GridSelectRow(0);
    // The refusal arrives as an exception carrying the rule's text. The form must stay open
    // afterwards, so that another soil can be picked in the same window.
    EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { f.Act("aSelect").Execute(); }), "Rg > 0");
    EXPECT_EQ(f.SelectedRg, 0);
    EXPECT_FALSE(f.Closed());
    // Loam is stored with 65 Ω·m.
    for (int r = 0; r < f.GridRowCount(); ++r)
        if (f.GridEditText(r, 0) == "Суглинок,30–100, Ом·м") f.GridSelectRow(r);
    // A double click in selection mode takes the same way out as aSelect: it fills SelectedRg from
    // the current row and ends the form with Ok.
    f.DBAdvGrid1DblClickCell(f.GridCurrentRow(), 0);
    EXPECT_EQ(f.SelectedRg, 65);
    EXPECT_EQ(f.ModalResult(), TModalResult::Ok);
}

TEST_F(SimpleFormsTest, VoltageRulesStopTheStore) {
    TFVoltage f(Services());
    f.OpenCatalogTable(path());
    TickEdit(f, true);
    struct Case {
        int column;
        const char* text;
        const char* message;
    };
    // One value just outside the range of each rule. Zero is refused for U but is within the range
    // for Hmin and Nins, so those two need -1.
    const Case cases[] = {{0, "0", "U > 0"}, {1, "-1", "Hmin >= 0"}, {2, "-1", "N >= 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Row 3 is the 35 kV class with Tag 4, counting from zero in ascending order: 3, 6, 10,
        // 35.
        f.GridSelectRow(3);
        f.GridSetCellText(3, c.column, c.text);
        // The answer is queued first because the question is asked inside GridSelectRow: leaving a
        // changed row offers to store it, and after Yes the rule check throws.
        dialogs_.AnswerQuestion(MessageResult::Yes);
        EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { f.GridSelectRow(0); }), c.message);
        // The refused value is still pending in the row. Cancelling drops it, so that the next
        // case starts from the stored record and breaks one rule at a time.
        f.CancelCatalogRecord();
    }
    // The row still holds its stored values after three refused attempts, so none of them was
    // written in part.
    EXPECT_EQ(Rows("SELECT U, Hmin, Nins FROM Voltage WHERE Tag=4"), "35.0|6.0|3\n");
}

TEST_F(SimpleFormsTest, TheColourColumnShowsAndPicksTheStoredColour) {
    TFVoltage f(Services());
    f.OpenCatalogTable(path());
    EXPECT_TRUE(f.GridColumns()[4].ellipsis);
    // The default 220 kV class (row 7 of 11, ascending by U) is stored with
    // 0x00FF0000 (blue in the 0x00BBGGRR order).
    ASSERT_EQ(f.GridCellText(6, 0), "220");
    EXPECT_EQ(f.GridCellColor(6, 4), 0x00FF0000);
    // Columns without a colour of their own answer nullopt, which differs from the colour 0
    // (black).
    EXPECT_EQ(f.GridCellColor(6, 0), std::nullopt);
    // The colours the dialog was opened with, as the scripted dialogs
    // record them.
    auto offered = [&] {
        std::vector<std::string> out;
        for (const auto& c : dialogs_.calls())
            if (c.kind == ui::ScriptedDialogs::Call::Color) out.push_back(c.value);
        return out;
    };
    f.GridSelectRow(6);
    f.DBAdvGrid1EditButtonClick(4);  // read-only: no dialog
    EXPECT_TRUE(offered().empty());
    TickEdit(f, true);
    // The two outcomes of the colour dialog are told apart by the optional: nullopt is a cancel, a
    // value is a choice.
    dialogs_.AnswerColor(std::nullopt);  // cancelled: nothing changes
    f.DBAdvGrid1EditButtonClick(4);
    EXPECT_EQ(f.GridCellColor(6, 4), 0x00FF0000);
    dialogs_.AnswerColor(0x0000FF00);
    f.DBAdvGrid1EditButtonClick(4);
    // Two entries prove that the read-only click opened no dialog. Both carry the stored blue, so
    // the cancelled round did not alter the colour offered in the next one.
    EXPECT_EQ(offered(), (std::vector<std::string>{"16711680", "16711680"}));  // 0x00FF0000
    EXPECT_EQ(f.GridCellColor(6, 4), 0x0000FF00);
    // The new colour is pending until the row is left and the question is answered with Yes.
    // 0x0000FF00 is then stored as the decimal number 65280.
    dialogs_.AnswerQuestion(MessageResult::Yes);
    f.GridSelectRow(0);
    EXPECT_EQ(Rows("SELECT Color FROM Voltage WHERE U=220"), "65280\n");
}

TEST_F(SimpleFormsTest, SelectingAVoltageClassReadsTheStoredRow) {
    TFVoltage f(Services());
    f.SetCatalogOpenMode(1);
    f.OpenCatalogTable(path());
    ASSERT_EQ(f.GridCellText(4, 0), "110");
    f.GridSelectRow(4);
    f.Act("aSelect").Execute();
    // Row 4 is the fifth class in ascending order, hence Tag 5. The whole record is compared, so a
    // field left out when reading the stored row would show up here.
    model::struct_U want;
    want.Tag = 5;
    want.U = 110;
    want.Hmin = 6;
    want.Nins = 8;
    want.Usr = 115;
    want.Color = 0;
    EXPECT_EQ(f.SelectedVoltage, want);
}

// Two glass or porcelain insulators (typeinsulator 0) and two polymer ones (1), in different
// groups, so that a change of type alters both the rows and the group list. Isol_mm differs
// between the two polymer rows, which lets the unit list be seen following the row.
class IsolatorFormTest : public test::CatalogFormTest {
protected:
    void SetUp() override {
        CatalogFormTest::SetUp();
        Sql("INSERT INTO Isolator(Tag,\"Group\",Title,L,Isol_mm,typeinsulator) VALUES"
            "(1,'ПС','PS-70E',127,0,0),(2,'ПС','PS-120B',146,0,0),"
            "(3,'ЛК','LK-70/110',1200,1,1),(4,'ЛП','LP-100',900,0,1)");
    }
};

TEST_F(IsolatorFormTest, TheTypeChoosesRowsAndGroups) {
    TFIsolator f(Services());
    f.OpenCatalogTable(path());
    const ui::Component& type = f.Form().Get("TypeInsulator");
    EXPECT_EQ(type.Caption(), "Insulator type");
    EXPECT_EQ(type.Items(), (std::vector<std::string>{"Glass and porcelain", "Polymer"}));
    // Without any filter call the form opens on type 0. Titles sort as text, so PS-120B comes
    // before PS-70E although 120 is the larger number.
    EXPECT_EQ(Column(f, 0), "PS-120B;PS-70E;");
    EXPECT_EQ(f.Form().Get("AdvComboBox2").Items(), (std::vector<std::string>{"[All]", "ПС"}));

    // UserSetItemIndex changes the component alone; the test calls the handler itself, as it does
    // after the other simulated inputs.
    f.Form().Get("TypeInsulator").UserSetItemIndex(1, "Polymer");
    f.TypeInsulatorClick();
    EXPECT_EQ(f.InsulatorType, 1);
    EXPECT_EQ(Column(f, 0), "LK-70/110;LP-100;");
    EXPECT_EQ(f.Form().Get("AdvComboBox2").Items(), (std::vector<std::string>{"[All]", "ЛК", "ЛП"}));

    // With no restriction neither item of the type list applies, so its index becomes -1.
    f.SetInsulatorTypeFilter(2);  // no restriction
    EXPECT_EQ(Column(f, 0), "LK-70/110;LP-100;PS-120B;PS-70E;");
    EXPECT_EQ(type.ItemIndex(), -1);
}

TEST_F(IsolatorFormTest, TheUnitListFollowsTheRowAndEditsIt) {
    TFIsolator f(Services());
    // The type is set before opening, so the first rows read are already the polymer ones and row
    // 0 is LK-70/110.
    f.SetInsulatorTypeFilter(1);
    f.OpenCatalogTable(path());
    ui::Component& mm = f.Form().Get("Isol_mm");
    EXPECT_EQ(mm.ItemIndex(), 1);  // LK-70/110
    EXPECT_FALSE(mm.enabled);
    // While browsing, the two lists are enabled the opposite way round from editing: the type
    // chooses which rows are listed, the unit belongs to the record. Changing the type in the
    // middle of an edit would pull the row from under it.
    EXPECT_TRUE(f.Form().Get("TypeInsulator").enabled);
    f.GridSelectRow(1);
    EXPECT_EQ(mm.ItemIndex(), 0);  // LP-100
    mm.UserSetItemIndex(1, "inch");
    // The handler can be called even though the list is disabled, so it has to check for editing
    // itself. The query staying in Browse shows that no edit was begun.
    f.IsolMmChange();  // read-only: ignored
    EXPECT_EQ(f.Query()->State(), catalog::TRecordSetState::Browse);

    TickEdit(f, true);
    EXPECT_TRUE(mm.enabled);
    EXPECT_FALSE(f.Form().Get("TypeInsulator").enabled);
    mm.UserSetItemIndex(1, "inch");
    f.IsolMmChange();
    dialogs_.AnswerQuestion(MessageResult::Yes);
    f.GridSelectRow(0);
    EXPECT_EQ(Rows("SELECT Isol_mm FROM Isolator WHERE Tag=4"), "1\n");
}

TEST_F(IsolatorFormTest, ANewPolymerInsulatorIsStoredAsPolymer) {
    TFIsolator f(Services());
    f.SetInsulatorTypeFilter(1);
    f.OpenCatalogTable(path());
    TickEdit(f, true);
    f.Act("aNew").Execute();
    // The row number is kept because both attempts to leave the new record have to come back to
    // the same row.
    const int row = f.GridCurrentRow();
    f.GridSetCellText(row, 0, "LK-120/220");
    dialogs_.AnswerQuestion(MessageResult::Yes);
    // The new row has a title but no length, so storing it fails. It is not discarded: the length
    // is added to the same row and the second attempt succeeds.
    EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { f.GridSelectRow(0); }), "L > 0");
    f.GridSetCellText(row, 2, "2100");
    dialogs_.AnswerQuestion(MessageResult::Yes);
    EXPECT_TRUE(f.GridSelectRow(0));
    // Nothing in the test enters the type; the 1 comes from the polymer filter that was active
    // when the record was created. Tag 5 follows the highest tag, 4.
    EXPECT_EQ(Rows("SELECT Title, L, typeinsulator FROM Isolator WHERE Tag=5"), "LK-120/220|2100.0|1\n");
}

TEST_F(IsolatorFormTest, SelectingAnInsulatorReadsTheStoredRow) {
    TFIsolator f(Services());
    f.SetCatalogOpenMode(1);
    f.OpenCatalogTable(path());
    f.GridSelectRow(1);  // PS-70E
    f.Act("aSelect").Execute();
    // Isol_mm and typeinsulator are 0 in this row, so the title and the length are the only
    // members that have to be set here.
    model::struct_Insulator want;
    want.Title = "PS-70E";
    want.l = 127;
    EXPECT_EQ(f.SelectedInsulator, want);
}

}  // namespace
}  // namespace korv::catalog_ui
