// The transformer catalog: its list and filters, the nameplate panel, the
// type name kept in step on every post, the checks of the transformer
// model, the picker and the storing of a study's nameplate, and the
// winding symbol.

#include <gtest/gtest.h>

#include "base/errors.h"
#include "catalog/ui/passport_fixture.h"
#include "catalog/ui/tat_form.h"

namespace korv::catalog_ui {
namespace {

using test::ErrorOf;

// Four nameplates that differ in type, windings, phases and LV sections, so that each filter and
// each panel list has something to tell apart. The row numbers used in the tests follow from the
// descending title order and change if a title is added or renamed.
class TatFormTest : public test::PassportFormTest {
protected:
    void SetUp() override {
        PassportFormTest::SetUp();
        // Four nameplates (powers MVA, voltages kV, uk %, losses kW). Sorted
        // by title descending, as the list starts: ТРДН (row 0), ТДТН (1),
        // ТДН (2), АОДЦТН (3).
        Sql("INSERT INTO Trans(Tag,Title,Type,Type2,N_Phase,N_Windings,N_nn,S,Ssn,Snn,U_V,U_S,U_N,"
            "Uk_VS,Uk_VN,Uk_SN,Pk_VS,Pk_VN,Pk_SN,Pxx,Ixx,Y_VN,Y_SN,Y_NN,RPN,RPN_Side,RPN_U,RPN_N_Plus,RPN_N_Minus,"
            "RPN_Step_Plus,RPN_Step_Minus) VALUES"
            "(1,'ТДН-16000/110',0,'Трансформатор',3,2,0,16,0,16,115,0,11,0,10.5,0,0,85,0,18,0.7,0,1,2,0,0,115,9,9,"
            "1.78,1.78),"
            "(2,'ТДТН-40000/110',0,'Трансформатор',3,3,0,40,40,40,115,38.5,11,10.5,17.5,6.5,200,200,200,39,0.6,0,0,2,"
            "0,0,115,9,9,1.78,1.78),"
            "(3,'АОДЦТН-167000/500/220',1,'Автотрансформатор',1,3,0,500,500,150,500,230,11,11,35,21.5,315,315,315,"
            "125,0.4,0,0,2,0,1,230,6,6,2,2),"
            "(4,'ТРДН-25000/110',2,'ТРДН',3,2,2,25,0,25,115,0,10.5,0,10.5,30,0,120,0,25,0.65,0,1,2,1,0,0,0,0,0,0)");
    }
    // The open mode is set before the catalog is opened. Each call builds a new form on the same
    // catalog file, so a test can open another one after changing the data, the language or the
    // mode.
    std::unique_ptr<TFTAT> Open(int mode = 0) {
        auto f = std::make_unique<TFTAT>(Services());
        if (mode) f->SetCatalogOpenMode(mode);
        f->OpenCatalogTable(path());
        return f;
    }
    // A study's two-winding nameplate the catalog does not hold yet.
    static model::struct_TAT StudyNameplate() {
        // T_Type2 is left empty on purpose: the type name must come from T_Type when the record is
        // posted. The members for the MV winding are not set because there are two windings.
        model::struct_TAT t;
        t.Title = "ТМН-6300/35";
        t.T_Type = 0;
        t.N_Phase = 3;
        t.N_Windings = 2;
        t.S = 6.3;
        t.Snn = 6.3;
        t.U_v = 35;
        t.U_n = 11;
        t.uk_vn = 7.5;
        t.pk_vn = 46.5;
        t.pxx = 8;
        t.ixx = 0.8;
        t.Y_VN = 0;
        t.Y_SN = 1;
        t.Y_NN = 2;
        t.RPN_U = 35;
        t.RPN_N_Plus = 6;
        t.RPN_N_Minus = 6;
        t.RPN_Step_Plus = 1.5;
        t.RPN_Step_Minus = 1.5;
        t.add1 = 0.25;
        return t;
    }
};

TEST_F(TatFormTest, TheListStartsDescendingAndShowsTypeNames) {
    auto f = Open();
    EXPECT_EQ(f->Form().Caption(), "Transformer and autotransformer catalog");
    EXPECT_EQ(f->GridColumns()[0].title, "↓ Designation");
    EXPECT_EQ(Column(*f, 0), "ТРДН-25000/110;ТДТН-40000/110;ТДН-16000/110;АОДЦТН-167000/500/220;");
    // The names come from the Type code and not from the stored Type2 text: the first row holds
    // 'ТРДН' in Type2 and is shown as a transformer with split LV.
    EXPECT_EQ(Column(*f, 1), "T, split LV;T;T;AT;");
    // A click on the column that is already sorted turns the direction round, here from descending
    // to ascending.
    f->DBAdvGrid1ClickSort(0);
    EXPECT_EQ(f->GridColumns()[0].title, "↑ Designation");
    EXPECT_EQ(Column(*f, 0), "АОДЦТН-167000/500/220;ТДН-16000/110;ТДТН-40000/110;ТРДН-25000/110;");

    // The language is switched before the second form is opened, and the names are checked on that
    // form. It starts descending again, since the click above sorted the first form alone.
    app::SetInterfaceLanguage(dir().path(), "Russian.ini");
    auto ru = Open();
    EXPECT_EQ(Column(*ru, 1), "Трансформатор с расщеплённой НН;Трансформатор;Трансформатор;Автотрансформатор;");
}

TEST_F(TatFormTest, TheFourFilterLists) {
    auto f = Open();
    // The type list offers its four names whether or not the catalog has such rows: no nameplate
    // here is an autotransformer with split LV. The other three lists hold values found in the
    // rows, each once, though 115 kV occurs three times.
    EXPECT_EQ(f->Form().Get("AdvComboBox2").Items(),
              (std::vector<std::string>{"[All]", "T", "AT", "T, split LV", "AT, split LV"}));
    EXPECT_EQ(f->Form().Get("AdvComboBox1").Items(), (std::vector<std::string>{"[All]", "115", "500"}));
    EXPECT_EQ(f->Form().Get("AdvComboBox3").Items(), (std::vector<std::string>{"[All]", "2", "3"}));
    EXPECT_EQ(f->Form().Get("cmbPhaseFilter").Items(), (std::vector<std::string>{"[All]", "1", "3"}));
    // "T" matches type code 0 alone, so ТРДН, a transformer with split LV (code 2), drops out.
    ChooseItem(*f, "AdvComboBox2", "T");
    EXPECT_EQ(Column(*f, 0), "ТДТН-40000/110;ТДН-16000/110;");
    // The filters add up: of the two plain transformers left by the type filter, one has two
    // windings.
    ChooseItem(*f, "AdvComboBox3", "2");
    EXPECT_EQ(Column(*f, 0), "ТДН-16000/110;");
    // Both lists go back to [All] first. With "T" still set, the single-phase autotransformer
    // would be filtered out and the next list would be empty.
    ChooseItem(*f, "AdvComboBox2", "[All]");
    ChooseItem(*f, "AdvComboBox3", "[All]");
    ChooseItem(*f, "cmbPhaseFilter", "1");
    EXPECT_EQ(Column(*f, 0), "АОДЦТН-167000/500/220;");
    ChooseItem(*f, "cmbPhaseFilter", "[All]");
    ChooseItem(*f, "AdvComboBox1", "500");
    EXPECT_EQ(Column(*f, 0), "АОДЦТН-167000/500/220;");
}

TEST_F(TatFormTest, ThePanelShowsTheNameplate) {
    // Changed before the form is opened, so that the panel reads a code outside its list from the
    // stored row.
    Sql("UPDATE Trans SET Y_VN=7 WHERE Tag=4");
    auto f = Open();
    struct Case {
        // The expected list positions are written out per row because they are not the stored
        // codes: some lists run in another order, and a code without an item gives -1 instead of a
        // wrong neighbour.
        int row;
        const char* title;
        int type, windings, phases, sections, yd_vn, yd_sn, yd_nn, rpn, side;  // item indices; -1 none
        const char* s;
        const char* u_v;
    };
    const Case cases[] = {
        // Stored codes: windings 3 is item 0 and 2 item 1, phases 3 item 0
        // and 1 item 1, LV sections 2 item 0 (0 is no item).
        {2, "ТДН-16000/110", 0, 1, 0, -1, 0, 1, 2, 0, 0, "16", "115"},
        {3, "АОДЦТН-167000/500/220", 1, 0, 1, -1, 0, 0, 2, 0, 1, "500", "500"},
        // A connection code 7 of Y_VN matches no item.
        {0, "ТРДН-25000/110", 2, 1, 0, 0, -1, 1, 2, 1, 0, "25", "115"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The rows are visited out of order, and -1 follows a valid index and the other way round,
        // so an index left over from the previous row would be noticed.
        f->GridSelectRow(c.row);
        EXPECT_EQ(Text(*f, "TAT_Title"), c.title);
        EXPECT_EQ(ItemIndex(*f, "TAT_Type2"), c.type);
        EXPECT_EQ(ItemIndex(*f, "TAT_N_w"), c.windings);
        EXPECT_EQ(ItemIndex(*f, "TAT_Phase"), c.phases);
        EXPECT_EQ(ItemIndex(*f, "TAT_nn"), c.sections);
        EXPECT_EQ(ItemIndex(*f, "TAT_YD_VN"), c.yd_vn);
        EXPECT_EQ(ItemIndex(*f, "TAT_YD_SN"), c.yd_sn);
        EXPECT_EQ(ItemIndex(*f, "TAT_YD_NN"), c.yd_nn);
        EXPECT_EQ(ItemIndex(*f, "TAT_RPN"), c.rpn);
        EXPECT_EQ(ItemIndex(*f, "TAT_RPN_Side"), c.side);
        EXPECT_EQ(Text(*f, "TAT_S"), c.s);
        EXPECT_EQ(Text(*f, "TAT_U_V"), c.u_v);
    }
    // The three-winding item comes first, which is why 3 windings give index 0 and 2 windings give
    // index 1 in the cases above.
    EXPECT_EQ(f->Form().Get("TAT_N_w").Items(), (std::vector<std::string>{"3 (HV, MV, LV)", "2 (HV, LV)"}));
    EXPECT_EQ(f->Form().Get("TAT_RPN_Side").Items(), (std::vector<std::string>{"HV", "MV", "LV"}));
    EXPECT_EQ(f->Form().Get("lblTAT_RPN").Caption(), "OLTC");
    EXPECT_EQ(f->Form().Get("P_SN").Caption(), "MV");
    EXPECT_EQ(f->Form().Get("Label16").Caption(), "LV1–LV2");
    // A bank's voltage is its line-to-line voltage: the calculation triples
    // the power with it.
    EXPECT_EQ(f->Form().Get("Label5").Caption(), "Rated line-to-line voltage U, kV");
    for (const char* c : {"Label5", "TAT_U_V", "TAT_U_S", "TAT_U_N"})
        EXPECT_EQ(f->Form().Get(c).HintText(),
                  "Line-to-line voltage. For a bank of single-phase units enter the bank's line-to-line voltage, "
                  "not the phase voltage of one unit.")
            << c;
    // This form has no voltage list.
    EXPECT_EQ(f->VoltageList(), nullptr);
}

TEST_F(TatFormTest, PostingRewritesTheTypeName) {
    auto f = Open();
    f->GridSelectRow(1);  // ТДТН-40000/110, three windings
    f->Act("aEdit").Execute();
    // Pick sets the type in the list and nothing else; the test never touches Type2. The stored
    // name changing together with the code shows that the post derives it.
    Pick(*f, "TAT_Type2", 1);  // autotransformer
    EXPECT_EQ(Reason(*f), "");
    f->Act("aSave").Execute();
    EXPECT_EQ(Rows("SELECT Type, Type2 FROM Trans WHERE Tag=2"), "1|Автотрансформатор\n");

    // A name that was out of step is mended by any save of its row.
    f->GridSelectRow(0);  // ТРДН, stored with Type2 'ТРДН'
    f->Act("aEdit").Execute();
    Enter(*f, "TAT_Pxx", "24");
    f->Act("aSave").Execute();
    // The stored name is the Russian short form, which differs from the name the list shows in
    // either language. Type was not edited here, so the name is rewritten on a save that changes
    // just a loss value.
    EXPECT_EQ(Rows("SELECT Pxx, Type2 FROM Trans WHERE Tag=4"), "24.0|Т с расщ. обм. НН\n");
}

TEST_F(TatFormTest, TheNameplateRulesBlockSaving) {
    auto f = Open();
    struct Case {
        const char* edit;
        const char* text;
        const char* reason;
    };
    // Each case spoils one field of a valid nameplate, so the reason must be that rule's text
    // alone. A title of blanks counts as empty.
    const Case cases[] = {
        {"TAT_Title", "  ", "Check required fields and valid values."},
        {"TAT_S", "0", "• Enter a positive value for “Rated HV power, MVA”."},
        {"TAT_Uk_VN", "0", "• Enter a positive short-circuit voltage for HV–LV, %."},
        // 10 · 10.5 % · 16 MVA = 1680 kW is the most the losses can be.
        {"TAT_Pk_VN", "1700", "• Short-circuit losses for HV–LV are too high for the specified voltage and rated power."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        f->GridSelectRow(2);  // ТДН-16000/110
        f->Act("aEdit").Execute();
        Enter(*f, c.edit, c.text);
        EXPECT_EQ(Reason(*f), c.reason);
        // The rule is held in two places: the action is disabled, and SaveCatalogRecord, called
        // directly, throws with the same text. A caller that bypasses the button is therefore
        // stopped too.
        EXPECT_FALSE(f->Act("aSave").enabled());
        EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { f->SaveCatalogRecord(); }), c.reason);
        // Cancelling restores the stored nameplate; otherwise the next case would report two
        // reasons.
        f->Act("aCancel").Execute();
    }
    f->GridSelectRow(2);
    f->Act("aEdit").Execute();
    // The bound itself is allowed: 1680 kW passes where 1700 kW was refused, so the comparison
    // must not reject equality.
    Enter(*f, "TAT_Pk_VN", "1680");
    EXPECT_EQ(Reason(*f), "");
}

TEST_F(TatFormTest, ANameplateFromAStudyWaitsForSave) {
    auto f = Open();
    // The nameplate is put into a new record that waits in Insert state. The form switches to
    // editing without writing, so the table still counts 4 rows until aSave is executed.
    PutTATRecord(*f, StudyNameplate());
    EXPECT_TRUE(f->Editing());
    EXPECT_EQ(f->OpenMode(), 0);
    EXPECT_EQ(f->Query()->State(), catalog::TRecordSetState::Insert);
    EXPECT_EQ(Text(*f, "TAT_Title"), "ТМН-6300/35");
    EXPECT_EQ(Text(*f, "TAT_S"), "6.3");
    EXPECT_EQ(ItemIndex(*f, "TAT_N_w"), 1);
    EXPECT_EQ(Reason(*f), "");
    EXPECT_TRUE(f->Act("aSave").enabled());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Trans"), "4\n");
    // Cancelling must remove the pending row from the grid as well as leave the table alone, hence
    // the row count of 4 next to the stored count.
    f->Act("aCancel").Execute();
    EXPECT_FALSE(f->Editing());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Trans"), "4\n");
    EXPECT_EQ(f->GridRowCount(), 4);

    PutTATRecord(*f, StudyNameplate());
    f->Act("aSave").Execute();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Trans"), "5\n");
    // The stored text is compared field by field. Type2 is filled in although the study left it
    // empty, and add1, for which this test checks no control, must survive the way through the
    // form.
    EXPECT_EQ(Rows("SELECT Tag, Title, Type, Type2, N_Phase, N_Windings, S, Snn, U_V, U_N, Uk_VN, Pk_VN, Pxx, Ixx, "
                   "Y_VN, Y_SN, Y_NN, RPN_N_Plus, RPN_Step_Minus, add1 FROM Trans WHERE Title='ТМН-6300/35'"),
              "5|ТМН-6300/35|0|Трансформатор|3|2|6.3|6.3|35.0|11.0|7.5|46.5|8.0|0.8|0|1|2|6|1.5|0.25\n");
    // The saved row is the current one; the data form then selects it.
    EXPECT_EQ(Text(*f, "TAT_Title"), "ТМН-6300/35");
    // Editing is turned off before the picker runs, since the form is to be used for selection
    // now.
    f->SetCatalogEditing(false);
    // The callback stands in for the user in the modal window: it acts on the form, and the return
    // value tells whether a row was selected. The current row is still the saved one, so no row is
    // chosen first.
    const bool selected = SelectFromTatCatalog(*f, [](TCatalogForm& form) { form.Act("aSelect").Execute(); });
    EXPECT_TRUE(selected);
    EXPECT_EQ(f->SelectedTATTag, 5);
    model::struct_TAT expected = StudyNameplate();
    // The type name is the one difference between what the study put in and what the catalog gives
    // back.
    expected.T_Type2 = "Трансформатор";
    EXPECT_EQ(f->SelectedTAT, expected);
}

TEST_F(TatFormTest, ThePickerAnswersWhetherARowWasSelected) {
    auto f = Open();
    // The form was opened in mode 0; the picker itself switches it to selection mode, which is
    // checked next. Closing without a selection leaves the selected tag at 0.
    EXPECT_FALSE(SelectFromTatCatalog(*f, [](TCatalogForm& form) { form.Act("aClose").Execute(); }));
    EXPECT_EQ(f->OpenMode(), 1);
    EXPECT_EQ(f->ModalResult(), TModalResult::Cancel);
    EXPECT_EQ(f->SelectedTATTag, 0);

    // A second form is opened because the first one has already been closed by its callback.
    auto g = Open();
    EXPECT_TRUE(SelectFromTatCatalog(*g, [](TCatalogForm& form) {
        form.GridSelectRow(3);
        form.Act("aSelect").Execute();
    }));
    EXPECT_EQ(g->SelectedTATTag, 3);
    EXPECT_EQ(g->SelectedTAT.Title, "АОДЦТН-167000/500/220");
    // Values that differ from the other rows or from zero are checked, among them the MV voltage
    // and the MV-side tap changer, which the two-winding rows do not have.
    EXPECT_EQ(g->SelectedTAT.T_Type, 1);
    EXPECT_EQ(g->SelectedTAT.N_Phase, 1);
    EXPECT_EQ(g->SelectedTAT.S, 500);
    EXPECT_EQ(g->SelectedTAT.U_s, 230);
    EXPECT_EQ(g->SelectedTAT.uk_sn, 21.5);
    EXPECT_EQ(g->SelectedTAT.RPN_Side, 1);

    // A nameplate the rules refuse cannot be picked; the form stays open.
    Sql("INSERT INTO Trans(Tag,Title,Type,N_Phase,N_Windings,S,U_V,U_N,Uk_VN) VALUES(5,'ТМ без мощности',0,3,2,0,10,0.4,4.5)");
    // The refused nameplate has S = 0. It is opened in selection mode directly, without the
    // picker, so that the exception reaches the test and the state of the form can be checked
    // afterwards.
    auto h = Open(1);
    h->GridSelectRow(1);  // 'ТМ без мощности' sorts after ТРДН, descending
    ASSERT_EQ(Text(*h, "TAT_Title"), "ТМ без мощности");
    EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { h->Act("aSelect").Execute(); }),
              "• Enter a positive value for “Rated HV power, MVA”.");
    // None, and not Cancel, means that the modal window has not been ended, so the user can go on
    // to another row.
    EXPECT_EQ(h->ModalResult(), TModalResult::None);
    EXPECT_FALSE(h->Closed());
}

TEST_F(TatFormTest, ThePreviewDrawsTheWindingSymbol) {
    auto f = Open();
    EXPECT_EQ(f->PreviewControl()->name(), "Image1");
    // The names stand in row order, descending by title, so that index and row number are the
    // same.
    const char* names[] = {"tat_trdn_split_lv", "tat_tdtn_three_winding", "tat_tdn_two_winding", "tat_aodctn_bank"};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(names[row]);
        f->GridSelectRow(row);
        SavePreview(*f, names[row], 260, 225);
    }
    // The language is set before the form is built, and the autotransformer bank is then drawn a
    // second time under another name, so that the English picture is not replaced.
    app::SetInterfaceLanguage(dir().path(), "Russian.ini");
    auto ru = Open();
    ru->GridSelectRow(3);
    SavePreview(*ru, "tat_aodctn_bank_ru", 260, 225);
}

}  // namespace
}  // namespace korv::catalog_ui
