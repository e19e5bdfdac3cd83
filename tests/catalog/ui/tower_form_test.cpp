// The tower catalog window without a display: list, filters, point grids,
// the editing cycle, circuits and shield wires, selection and closing.

#include <gtest/gtest.h>

#include "base/errors.h"
#include "catalog/ui/form_fixture.h"
#include "catalog/ui/tower_form.h"
#include "app/ui/icons.h"

namespace korv::catalog_ui {
namespace {

using ui::MessageResult;

// The base class provides the catalog, the services and the scripted dialogs; this fixture adds
// three towers and opens the form on them. Tests that change the data from outside before opening
// build a second form, because form_ has already read its lists by then.
class TowerFormTest : public test::CatalogFormTest {
protected:
    // Point tags run on across the towers: 1 to 15 for conductors and 1 for the single shield
    // wire. Tests that store new points expect 16 and 2 as the next tags. CountCircuits and
    // CountNeutrales match the points entered here.
    void SetUp() override {
        CatalogFormTest::SetUp();
        // Tower 1: one circuit and a shield wire; tower 2: circuits 1, 2
        // and 3; tower 3: one circuit, no group.
        Sql("INSERT INTO Tower(tag,\"Group\",Title,U,Tower_mm,CountCircuits,CountNeutrales) VALUES"
            "(1,'П','P110-1',110,0,1,1),(2,'У','P220-2',220,0,3,0),(3,'','П35',35,0,1,0);"
            "INSERT INTO Tower_Cond(Tag,Phase,Position_Number,X_Coord,Y_Coord,Tag_Tower) VALUES"
            "(1,'A',1,-3000,20000,1),(2,'B',1,0,22000,1),(3,'C',1,3000,20000,1),"
            "(4,'A',1,-4000,20000,2),(5,'B',1,-4000,24000,2),(6,'C',1,-4000,28000,2),"
            "(7,'A',2,4000,20000,2),(8,'B',2,4000,24000,2),(9,'C',2,4000,28000,2),"
            "(10,'A',3,0,32000,2),(11,'B',3,0,36000,2),(12,'C',3,0,40000,2),"
            "(13,'A',1,-2000,12000,3),(14,'B',1,0,12000,3),(15,'C',1,2000,12000,3);"
            "INSERT INTO Tower_Neut(Tag,Phase,Position_Number,X_Coord,Y_Coord,Tag_Tower) VALUES(1,'T',1,0,26000,1)");
        form_ = std::make_unique<TFTower>(Services());
        form_->OpenTowerCatalog(path());
    }
    std::string List() const {
        std::string out;
        for (int r = 0; r < form_->ListRowCount(); ++r) out += form_->ListCellText(r, 0) + ";";
        return out;
    }
    // A failed ASSERT leaves just this helper, not the calling test. The last check catches a
    // title that is not in the list, in which case the loop selects nothing and the current tower
    // stays as it was.
    void SelectTower(const std::string& title) {
        for (int r = 0; r < form_->ListRowCount(); ++r)
            if (form_->ListCellText(r, 0) == title) {
                ASSERT_TRUE(form_->ListSelectRow(r));
            }
        ASSERT_EQ(form_->CurrentTower().Title, title);
    }
    // Column 1 (the numbers) of a point grid's data rows.
    std::string Numbers(bool shield) const {
        // Row 0 of a point grid holds the column titles, so the data rows start at 1.
        std::string out;
        const auto& g = form_->PointGrid(shield);
        for (int r = 1; r < g.RowCount(); ++r) out += g.cells[static_cast<std::size_t>(r)][1] + ";";
        return out;
    }
    // The same handler is called for whichever list was changed, so it has to read all the filter
    // lists and not just its own.
    void Filter(const char* list, int index) {
        ui::Component& c = form_->Form().Get(list);
        c.UserSetItemIndex(index, c.Items()[static_cast<std::size_t>(index)]);
        form_->AdvComboBox2Change();
    }
    // The header handler is called after the text is set, because setting the component does not
    // by itself pass the name to the edited tower.
    void SetName(const std::string& name) {
        form_->Form().Get("edtTowerName").UserSetText(name);
        form_->TowerHeaderChange();
    }
    // A voltage missing from the list leaves the selection as it was; the handler runs in either
    // case.
    void SetVoltage(const std::string& u) {
        ui::Component& c = form_->Form().Get("edtTowerVoltage");
        for (std::size_t i = 0; i < c.Items().size(); ++i)
            if (c.Items()[i] == u) c.UserSetItemIndex(static_cast<int>(i), u);
        form_->TowerHeaderChange();
    }
    std::unique_ptr<TFTower> form_;
};

TEST_F(TowerFormTest, OpensOnTheFirstTowerWithItsPoints) {
    TFTower& f = *form_;
    EXPECT_EQ(f.Form().Caption(), "Tower catalog");
    EXPECT_EQ(List(), "P110-1;P220-2;П35;");
    EXPECT_EQ(f.ListCellText(0, 1), "110");
    EXPECT_EQ(f.ListCellText(1, 3), "3");
    EXPECT_EQ(f.list_columns()[3].title, "Circuits");
    EXPECT_EQ(f.Form().Get("edtTowerName").Text(), "P110-1");
    const ui::Component& voltage = f.Form().Get("edtTowerVoltage");
    // The voltages are ordered as numbers: as text, "110" and "220" would come before "35".
    EXPECT_EQ(voltage.Items(), (std::vector<std::string>{"35", "110", "220"}));
    EXPECT_EQ(voltage.ItemIndex(), 1);
    EXPECT_EQ(f.Form().Get("edtTowerGroup").Items(), (std::vector<std::string>{"П", "У"}));
    EXPECT_EQ(f.Form().Get("AdvComboBox1").Items(), (std::vector<std::string>{"[All]", "35", "110", "220"}));
    // The filter offers the empty group as an entry of its own, after [All], so that towers
    // without a group can be found. The group list of the header above leaves it out.
    EXPECT_EQ(f.Form().Get("AdvComboBox2").Items(), (std::vector<std::string>{"[All]", "", "П", "У"}));
    EXPECT_EQ(f.Form().Get("AdvComboBox3").Items(), (std::vector<std::string>{"[All]", "1", "3"}));
    const auto& cond = f.PointGrid(false);
    EXPECT_EQ(cond.cells[0], (std::array<std::string, 5>{"Phase", "№", "X, mm", "Y, mm", ""}));
    // The last column carries the point's stored tag: phase B of tower 1 is tag 2. Its title is
    // empty.
    EXPECT_EQ(cond.cells[2], (std::array<std::string, 5>{"B", "1", "0", "22000", "2"}));
    EXPECT_EQ(f.PointGrid(true).cells[0][0], "Shield wire");
    EXPECT_EQ(Numbers(true), "1;");
    // Conductor labels put the circuit number before the phase ("1B"), shield-wire labels put the
    // letter first ("T1"). The shield wire belongs to no circuit and has -1 there.
    const std::vector<TowerPreviewPoint> preview = {
        {0, 1, "1A", 0, -3000, 20000}, {0, 1, "1B", 0, 0, 22000}, {0, 1, "1C", 0, 3000, 20000},
        {2, -1, "T1", -1, 0, 26000}};
    EXPECT_EQ(f.preview_points(), preview);
    EXPECT_EQ(f.Act("aDelete").caption(), "Delete tower");
    EXPECT_FALSE(f.Act("aSelect").visible());
    // With a tower selected and no edit running, the actions that start something are enabled, and
    // those that need a running edit are not.
    for (const char* a : {"aEdit", "aNew", "aCopy", "aDelete"}) EXPECT_TRUE(f.Act(a).enabled()) << a;
    for (const char* a : {"aSave", "aCancel", "aCircuitAdd"}) EXPECT_FALSE(f.Act(a).enabled()) << a;
}

// Each button shows the named picture of the icon set at 16 pixels; New
// and Delete keep their captions.
TEST_F(TowerFormTest, TheButtonsCarryTheirNamedIcons) {
    const struct {
        const char* button;
        const char* icon;
    } cases[] = {{"btnAddCircuit", "wire"},  {"btnDelCircuit", "erasewire"}, {"btnAddShield", "neutral"},
                 {"btnDeleteShield", "eraseneutral"}, {"btnEditTower", "segmentedit"}, {"btnCopy", "copy"},
                 {"btnSave", "save"},       {"btnCancel", "cancel"},         {"btnClose", "exit"},
                 {"btnSelect", "select"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.button);
        const ui::Component& b = form_->Form().Get(k.button);
        // A button without a picture has index -1. The ASSERT ends the test before such an index
        // is used to look up a name.
        ASSERT_GE(b.image_index, 0);
        EXPECT_STREQ(ui::IconName(b.image_index), k.icon);
        EXPECT_EQ(b.image_size, 16);
    }
    for (const char* plain : {"btnNew", "btnDeleteTower", "btnCircuitFirst", "btnShieldLast"})
        EXPECT_EQ(form_->Form().Get(plain).image_index, -1) << plain;
}

TEST_F(TowerFormTest, SearchAndFiltersNarrowTheList) {
    struct Case {
        const char* name;
        const char* search;
        const char* list;
        int index;
        const char* shown;
    };
    // The index is the position in the filter list with [All] at 0: 3 in the voltages (35, 110,
    // 220) is 220, 1 in the groups is the empty one, and 2 in the circuit counts (1, 3) is three
    // circuits. The Cyrillic "п" does not match the Latin P of the other two titles.
    const Case cases[] = {
        {"search folds Cyrillic", "п", "", 0, "П35;"},
        {"search on Latin", "p2", "", 0, "P220-2;"},
        {"voltage 220", "", "AdvComboBox1", 3, "P220-2;"},
        {"empty group", "", "AdvComboBox2", 1, "П35;"},
        {"three circuits", "", "AdvComboBox3", 2, "P220-2;"},
        {"all again", "", "AdvComboBox3", 0, "P110-1;P220-2;П35;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form_->Form().Get("AdvEdit1").UserSetText(c.search);
        form_->SearchChanged();
        if (*c.list) Filter(c.list, c.index);
        EXPECT_EQ(List(), c.shown);
        // The filter is put back to [All], because it would otherwise be combined with the next
        // case. The search text needs no reset: each case sets its own, if only an empty one.
        if (*c.list) Filter(c.list, 0);
    }
}

TEST_F(TowerFormTest, ClickingATitleSorts) {
    // Column 1 is U. The first click on a new column sorts ascending and the second turns it
    // round; the order is by number, 35 before 110.
    form_->DBAdvGrid1ClickSort(1);
    EXPECT_EQ(List(), "П35;P110-1;P220-2;");
    form_->DBAdvGrid1ClickSort(1);
    EXPECT_EQ(List(), "P220-2;P110-1;П35;");
    EXPECT_EQ(form_->TowerQuery()->statement().sql, "SELECT * FROM Tower ORDER BY \"U\" DESC");
}

TEST_F(TowerFormTest, ANewTowerWithOneCircuitIsSavedAndSelected) {
    TFTower& f = *form_;
    f.Act("aNew").Execute();
    EXPECT_TRUE(f.Editing());
    // The list is locked during an edit, so the tower being edited cannot be swapped for another
    // by a click on a row.
    EXPECT_FALSE(f.ListEnabled());
    EXPECT_EQ(f.Form().Get("edtTowerName").Text(), "");
    SetName("P35-new");
    SetVoltage("35");
    EXPECT_FALSE(f.Act("aSave").enabled());
    // The issue text may hold other lines as well, so the test looks for the missing circuit in it
    // instead of comparing the whole text.
    EXPECT_NE(catalog::ValidateTower(f.CurrentTower()).find("Add at least one circuit."), std::string::npos);

    // One circuit is three points with the same number, for the phases A, B and C in rows 1 to 3.
    // They have no coordinates yet, so saving stays blocked.
    f.Act("aCircuitAdd").Execute();
    EXPECT_EQ(Numbers(false), "1;1;1;");
    EXPECT_EQ(f.PointGrid(false).cells[3][0], "C");
    EXPECT_FALSE(f.Act("aSave").enabled());
    const char* xs[] = {"-2500", "0", "2500"};
    // Columns 2 and 3 are X and Y. The rows start at 1 below the titles, hence xs[r - 1].
    for (int r = 1; r <= 3; ++r) {
        f.SetPointCell(false, r, 2, xs[r - 1]);
        f.SetPointCell(false, r, 3, "14000");
    }
    EXPECT_TRUE(f.Act("aSave").enabled());
    f.Act("aSave").Execute();
    EXPECT_FALSE(f.Editing());
    // The list is read again after the save, and the new tower has to be its current row;
    // otherwise the user would land on a different tower.
    EXPECT_EQ(f.ListCellText(f.ListCurrentRow(), 0), "P35-new");
    EXPECT_EQ(f.CurrentTower().Tag, 4);
    // The counts are not entered anywhere in the test but follow from the points. The date can be
    // compared with a fixed text because the fixture's services supply the time.
    EXPECT_EQ(Rows("SELECT Title, U, CountCircuits, CountNeutrales, Date FROM Tower WHERE tag=4"),
              "P35-new|35.0|1|0|2024-01-02 03:04:05\n");
    EXPECT_EQ(Rows("SELECT Phase, Position_Number, X_Coord, Y_Coord FROM Tower_Cond WHERE Tag_Tower=4 ORDER BY Tag"),
              "A|1|-2500.0|14000.0\nB|1|0.0|14000.0\nC|1|2500.0|14000.0\n");
    EXPECT_EQ(f.Form().Get("AdvComboBox3").Items().size(), 3u);  // filters filled anew
}

TEST_F(TowerFormTest, ACopyIsStoredAnewAndLeavesItsSourceAlone) {
    TFTower& f = *form_;
    // The source's points are read before the copy is made, so that they can be compared as a
    // whole at the end.
    const std::string source = Rows("SELECT Tag, Phase, X_Coord, Y_Coord FROM Tower_Cond WHERE Tag_Tower=1 ORDER BY Tag") +
                               Rows("SELECT Tag FROM Tower_Neut WHERE Tag_Tower=1");
    f.Act("aCopy").Execute();
    EXPECT_EQ(f.Form().Get("edtTowerName").Text(), "P110-1 (копия)");
    // Copied points carry tag 0 until they are stored. With the source's tags, saving would reach
    // the source's own rows.
    EXPECT_EQ(f.PointGrid(false).cells[1][4], "0");
    // A copy is already complete and counts as changed, so it can be saved at once, unlike a new
    // tower or an edit that has just begun.
    EXPECT_TRUE(f.Act("aSave").enabled());
    f.Act("aSave").Execute();
    EXPECT_EQ(Rows("SELECT tag, Title, \"Group\", U, CountCircuits, CountNeutrales FROM Tower WHERE tag=4"),
              "4|P110-1 (копия)|П|110.0|1|1\n");
    // The copied points get tags after the highest one in the whole table, 15, and not after the
    // highest of the source tower.
    EXPECT_EQ(Rows("SELECT Tag, Phase, X_Coord, Y_Coord FROM Tower_Cond WHERE Tag_Tower=4 ORDER BY Tag"),
              "16|A|-3000.0|20000.0\n17|B|0.0|22000.0\n18|C|3000.0|20000.0\n");
    EXPECT_EQ(Rows("SELECT Tag FROM Tower_Neut WHERE Tag_Tower=4"), "2\n");
    EXPECT_EQ(Rows("SELECT Tag, Phase, X_Coord, Y_Coord FROM Tower_Cond WHERE Tag_Tower=1 ORDER BY Tag") +
                  Rows("SELECT Tag FROM Tower_Neut WHERE Tag_Tower=1"),
              source);
}

TEST_F(TowerFormTest, SavingAnUnchangedEditWritesNothing) {
    TFTower& f = *form_;
    f.Act("aEdit").Execute();
    EXPECT_TRUE(f.Editing());
    EXPECT_FALSE(f.Act("aSave").enabled());
    // Called directly because the action is disabled. The edit ends normally, but without a
    // difference nothing is written: a save would have put a date in place of NULL.
    f.SaveTowerEdit();
    EXPECT_FALSE(f.Editing());
    EXPECT_EQ(Rows("SELECT Date FROM Tower WHERE tag=1"), "NULL\n");
}

TEST_F(TowerFormTest, DeletingTheMiddleCircuitKeepsTheOthersWithTheirNumbers) {
    TFTower& f = *form_;
    SelectTower("P220-2");
    f.Act("aEdit").Execute();
    EXPECT_EQ(Numbers(false), "1;1;1;2;2;2;3;3;3;");
    // Rows 4 to 6 belong to circuit 2, so row 5 selects it. aCircuitDel removes the whole selected
    // circuit, all three points, and not the point alone.
    f.TowerPointSelected(false, 5, 1);  // a point of circuit 2
    EXPECT_EQ(f.SelectedCircuit(), 2);
    f.Act("aCircuitDel").Execute();
    EXPECT_EQ(Numbers(false), "1;1;1;3;3;3;");
    f.Act("aSave").Execute();
    // The remaining points keep both their tags and their numbers; circuit 3 does not move up to
    // 2.
    EXPECT_EQ(Rows("SELECT Tag, Position_Number FROM Tower_Cond WHERE Tag_Tower=2 ORDER BY Tag"),
              "4|1\n5|1\n6|1\n10|3\n11|3\n12|3\n");
    // The count is the number of different circuits, 2, and not the highest circuit number, which
    // is still 3.
    EXPECT_EQ(Rows("SELECT CountCircuits FROM Tower WHERE tag=2"), "2\n");
}

TEST_F(TowerFormTest, ShieldWiresAreAddedAndRemoved) {
    TFTower& f = *form_;
    f.Act("aEdit").Execute();
    f.Act("aShieldAdd").Execute();
    // The new wire takes number 2, after the existing 1, and gets the letter T without any input.
    EXPECT_EQ(Numbers(true), "1;2;");
    EXPECT_EQ(f.PointGrid(true).cells[2][0], "T");
    EXPECT_FALSE(f.Act("aSave").enabled());  // T2 has no coordinates yet
    f.SetPointCell(true, 2, 2, "1500");
    f.SetPointCell(true, 2, 3, "26000");
    EXPECT_TRUE(f.Act("aSave").enabled());
    f.GridNavClick(4);  // first shield-wire row
    // The wire removed is the one in the current row of the shield grid, which is why the first
    // row is made current beforehand. The other wire keeps its number 2.
    f.Act("aShieldDelete").Execute();
    EXPECT_EQ(Numbers(true), "2;");
    f.Act("aSave").Execute();
    EXPECT_EQ(Rows("SELECT Position_Number, X_Coord FROM Tower_Neut WHERE Tag_Tower=1"), "2|1500.0\n");
}

TEST_F(TowerFormTest, PhasesTypedInLowerCaseAreStoredInCapitals) {
    TFTower& f = *form_;
    SelectTower("П35");
    f.Act("aEdit").Execute();
    // Swap the phases of the second and third point, typed in lower case.
    f.SetPointCell(false, 2, 0, " c");
    // After the first change phase C is there twice and B is missing. Such a state has to be
    // accepted while typing, as the swap cannot be done in one step; it is complete again before
    // the save. The blank in " c" is dropped as well.
    f.SetPointCell(false, 3, 0, "b");
    f.Act("aSave").Execute();
    EXPECT_EQ(Rows("SELECT Tag, Phase FROM Tower_Cond WHERE Tag_Tower=3 ORDER BY Tag"), "13|A\n14|C\n15|B\n");
}

TEST_F(TowerFormTest, ACatalogWithoutTowerVoltagesOffersTheVoltageClasses) {
    Sql("UPDATE Tower SET U=0");
    // A second form is needed because form_ filled its voltage list when it was opened, before the
    // update.
    auto f = std::make_unique<TFTower>(Services());
    f->OpenTowerCatalog(path());
    EXPECT_EQ(f->Form().Get("edtTowerVoltage").Items(),
              (std::vector<std::string>{"3", "6", "10", "35", "110", "150", "220", "330", "500", "750", "1150"}));
    // The towers' own value 0 is not among the offered classes, so nothing is selected, and no
    // class is passed off as the tower's voltage.
    EXPECT_EQ(f->Form().Get("edtTowerVoltage").ItemIndex(), -1);
}

TEST_F(TowerFormTest, SelectionModePutsTheTowerIntoTheRow) {
    TFTower& f = *form_;
    // The mode may also be changed after opening: the editing actions are switched off and aSelect
    // appears without the list being read again.
    f.SetTowerOpenMode(1);
    for (const char* a : {"aEdit", "aNew", "aCopy", "aDelete"}) EXPECT_FALSE(f.Act(a).enabled()) << a;
    EXPECT_TRUE(f.Act("aSelect").visible());
    EXPECT_TRUE(f.Act("aSelect").enabled());
    // Executing a disabled action does nothing, so a call from code cannot start an edit in
    // selection mode.
    f.Act("aNew").Execute();
    EXPECT_FALSE(f.Editing());
    // The caller's row number goes in before the selection and comes back in the circuits, which
    // is checked on the first one below.
    f.SelectedRow.Row = 4;
    SelectTower("P220-2");
    f.DBAdvGrid1DblClickCell(1, 0);
    EXPECT_EQ(f.ModalResult(), ui::ModalResult::Ok);
    EXPECT_TRUE(f.closed());
    EXPECT_EQ(f.SelectedRow.Line.General.Tower, "P220-2");
    ASSERT_EQ(f.SelectedRow.Line.Circuits.size(), 3u);
    // Index 2 is circuit 3, whose phase C is the highest point of the tower, at 40000 mm.
    EXPECT_EQ(f.SelectedRow.Line.Circuits[2].PhaseC.y, 40000);
    EXPECT_EQ(f.SelectedRow.Line.Circuits[0].Row, 4);
}

TEST_F(TowerFormTest, ATowerWithIssuesIsNotSelected) {
    // Tag 14 is phase B of П35, whose single circuit has number 1; the issue is therefore reported
    // under the label "1B".
    Sql("UPDATE Tower_Cond SET Y_Coord=0 WHERE Tag=14");
    auto f = std::make_unique<TFTower>(Services());
    f->SetTowerOpenMode(1);
    f->OpenTowerCatalog(path());
    for (int r = 0; r < f->ListRowCount(); ++r)
        if (f->ListCellText(r, 0) == "П35") f->ListSelectRow(r);
    // The refusal here is a message and not an exception. The window stays open and SelectedRow
    // gets no circuits, so the caller cannot receive half a tower.
    f->Act("aSelect").Execute();
    EXPECT_FALSE(f->closed());
    EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{"1B — Height Y must be greater than zero."});
    EXPECT_TRUE(f->SelectedRow.Line.Circuits.empty());
}

TEST_F(TowerFormTest, AConcurrentChangeIsShownAndTheEditGoesOn) {
    TFTower& f = *form_;
    f.Act("aEdit").Execute();
    SetName("P110-1 mine");
    // This stands for another user saving the same tower after the edit began. The save has to
    // notice that the stored record is no longer the one that was loaded.
    Sql("UPDATE Tower SET Title='theirs' WHERE tag=1");
    f.Act("aSave").Execute();
    const std::string message = "The tower record changed. Cancel your edits and reopen the record.";
    EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{message});
    // The message stays readable in the issue list after the dialog is closed. The edit goes on
    // with the user's own name in the field, and the other user's title remains in the table.
    EXPECT_EQ(f.Form().Get("lstTowerIssues").Caption(), message);
    EXPECT_TRUE(f.Editing());
    EXPECT_EQ(f.Form().Get("edtTowerName").Text(), "P110-1 mine");
    EXPECT_EQ(Rows("SELECT Title FROM Tower WHERE tag=1"), "theirs\n");
}

TEST_F(TowerFormTest, ClosingWhileEditingAsks) {
    TFTower& f = *form_;
    f.Act("aEdit").Execute();
    SetName("P110-1 renamed");
    // Cancel means neither saving nor closing, so the edit is still running when aClose is
    // executed again. No then closes without writing.
    dialogs_.AnswerQuestion(MessageResult::Cancel);
    f.Act("aClose").Execute();
    EXPECT_FALSE(f.closed());
    EXPECT_TRUE(f.Editing());
    dialogs_.AnswerQuestion(MessageResult::No);
    f.Act("aClose").Execute();
    EXPECT_TRUE(f.closed());
    EXPECT_EQ(Questions(), (std::vector<std::string>{"Save changes?", "Save changes?"}));
    EXPECT_EQ(Rows("SELECT Title FROM Tower WHERE tag=1"), "P110-1\n");
}

TEST_F(TowerFormTest, DeletingATowerTakesItsPoints) {
    TFTower& f = *form_;
    dialogs_.AnswerQuestion(MessageResult::Yes);
    f.Act("aDelete").Execute();
    EXPECT_EQ(Questions(), std::vector<std::string>{"Delete the selected catalog record?"});
    // The shield-wire table is counted as a whole: tower 1 owned its single row, so 0 shows that
    // the points went together with the tower.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Tower WHERE tag=1") + Rows("SELECT COUNT(*) FROM Tower_Cond WHERE Tag_Tower=1") +
                  Rows("SELECT COUNT(*) FROM Tower_Neut"),
              "0\n0\n0\n");
    EXPECT_EQ(List(), "P220-2;П35;");
    // The next tower takes the place of the deleted one, so the header and the point grids do not
    // go on showing a record that is gone.
    EXPECT_EQ(f.CurrentTower().Title, "P220-2");
}

TEST_F(TowerFormTest, PointGridButtonsMoveWithinTheirGrid) {
    TFTower& f = *form_;
    SelectTower("P220-2");
    struct Case {
        int tag;
        int row;
        int circuit;
    };
    // The cases run in this order on purpose, since each starts from the row the previous one
    // left: last (9), back one (8), first (1), back again and held at 1, forward one (2). With
    // three points per circuit, row 8 belongs to circuit 3 and row 2 to circuit 1.
    const Case cases[] = {{3, 9, 3}, {1, 8, 3}, {0, 1, 1}, {1, 1, 1}, {2, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        f.GridNavClick(c.tag);
        EXPECT_EQ(f.PointGrid(false).current_row, c.row);
        EXPECT_EQ(f.SelectedCircuit(), c.circuit);
    }
    // The colour number is the circuit number less one: row 7 is the first point of circuit 3 and
    // gives 2. Shield wires have no circuit and give -1.
    EXPECT_EQ(f.PointRowColor(false, 7), 2);
    EXPECT_EQ(f.PointRowColor(true, 1), -1);
}

}  // namespace
}  // namespace korv::catalog_ui
