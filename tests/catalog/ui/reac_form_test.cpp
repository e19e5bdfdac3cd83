// The reactor catalog: the nameplate rules by type, the fields each type
// shows, the type texts of the grid and the filters, the picker and the
// symbol preview.

#include <gtest/gtest.h>

#include "base/errors.h"
#include "catalog/ui/passport_fixture.h"
#include "catalog/ui/reac_form.h"

namespace korv::catalog_ui {
namespace {

using test::ErrorOf;

// A single current-limiting reactor that passes every rule: 10 kV, 1000 A,
// Xr 0.56 Ω, no losses given.
model::struct_Reac Valid() {
    // Fields not set here keep the defaults of struct_Reac. The rule cases depend on that:
    // LossBasis has to start as unspecified for the case "losses without a basis" to fail.
    model::struct_Reac r;
    r.Title = "РБ-10-1000-0,56";
    r.ReacType = 1;
    r.Un = 10;
    r.I = 1000;
    r.Xr = 0.56;
    return r;
}

// Checks both the rules and their order, since ReactorCatalogFault returns a single key. A case
// with two faults shows which one wins: an empty title together with type 0 must give the title
// key.
TEST(ReactorCatalogRules, TheFirstBrokenRuleIsReported) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each one edits
        // the record it is handed.
        void (*change)(model::struct_Reac&);
        const char* fault;  // key of the message; "" passes
    };
    // Cases marked "not tested" matter as much as the failing ones: a negative value in a field
    // that the type does not use must pass. The duplex limits are open and apply to the magnitude
    // of Ksv, so 0.5 and -0.5 pass while 0, 1 and -1 fail. Type 15 is the first code past the
    // list, which runs from 0 to 14.
    const Case cases[] = {
        {"valid", [](model::struct_Reac&) {}, ""},
        {"blank title", [](model::struct_Reac& r) { r.Title = "  "; }, "reactor.catalog.title"},
        {"title before type", [](model::struct_Reac& r) { r.Title = ""; r.ReacType = 0; }, "reactor.catalog.title"},
        {"type 0, the first item of the list", [](model::struct_Reac& r) { r.ReacType = 0; }, "reactor.catalog.type"},
        {"type 15", [](model::struct_Reac& r) { r.ReacType = 15; }, "reactor.catalog.type"},
        {"type before voltage", [](model::struct_Reac& r) { r.ReacType = 0; r.Un = 0; }, "reactor.catalog.type"},
        {"no voltage", [](model::struct_Reac& r) { r.Un = 0; }, "reactor.catalog.voltage"},
        {"negative current", [](model::struct_Reac& r) { r.I = -1; }, "save.reason.invalid_number"},
        {"negative losses", [](model::struct_Reac& r) { r.dp = -1; }, "save.reason.invalid_number"},
        {"negative Xr", [](model::struct_Reac& r) { r.Xr = -1; }, "save.reason.invalid_number"},
        {"negative Xr of a smoothing reactor is not tested",
         [](model::struct_Reac& r) { r.ReacType = 14; r.Xr = -1; r.Lnom = 30; }, ""},
        {"negative Q of a shunt reactor", [](model::struct_Reac& r) { r.ReacType = 6; r.Qnom = -1; },
         "save.reason.invalid_number"},
        {"negative Q of a series reactor is not tested", [](model::struct_Reac& r) { r.Qnom = -1; }, ""},
        {"negative L", [](model::struct_Reac& r) { r.Lnom = -1; }, "save.reason.invalid_number"},
        {"negative neutral voltage of type 9", [](model::struct_Reac& r) { r.ReacType = 9; r.UnNeutral = -1; },
         "save.reason.invalid_number"},
        {"negative neutral voltage of type 1 is not tested", [](model::struct_Reac& r) { r.UnNeutral = -1; }, ""},
        {"losses of 10 kW without rated current, Xr given",
         [](model::struct_Reac& r) { r.dp = 10; r.I = 0; r.LossBasis = 1; }, "reactor.catalog.loss_current"},
        {"negative values before the loss rules", [](model::struct_Reac& r) { r.dp = 10; r.I = 0; r.Lnom = -1; },
         "save.reason.invalid_number"},
        {"losses without a basis", [](model::struct_Reac& r) { r.dp = 10; }, "reactor.catalog.loss_base"},
        {"losses with current and basis", [](model::struct_Reac& r) { r.dp = 10; r.LossBasis = 1; }, ""},
        {"duplex with Ksv 0.5", [](model::struct_Reac& r) { r.ReacType = 2; r.ksv = 0.5; }, ""},
        {"duplex with Ksv -0.5", [](model::struct_Reac& r) { r.ReacType = 2; r.ksv = -0.5; }, ""},
        {"duplex with Ksv 0", [](model::struct_Reac& r) { r.ReacType = 2; r.ksv = 0; }, "reactor.catalog.coupling"},
        {"duplex with Ksv -1", [](model::struct_Reac& r) { r.ReacType = 2; r.ksv = -1; }, "reactor.catalog.coupling"},
        {"duplex with Ksv 1", [](model::struct_Reac& r) { r.ReacType = 2; r.ksv = 1; }, "reactor.catalog.coupling"},
        {"Ksv of a single reactor is not tested", [](model::struct_Reac& r) { r.ksv = 3; }, ""},
        {"shunt reactor with only Q",
         [](model::struct_Reac& r) { r.ReacType = 6; r.Xr = 0; r.I = 0; r.Qnom = 33; }, ""},
        {"shunt reactor with only L", [](model::struct_Reac& r) { r.ReacType = 7; r.Xr = 0; r.Lnom = 1200; }, ""},
        {"shunt reactor with nothing", [](model::struct_Reac& r) { r.ReacType = 8; r.Xr = 0; },
         "reactor.catalog.shunt_parameters"},
        {"arc-suppression reactor with current and neutral voltage",
         [](model::struct_Reac& r) { r.ReacType = 10; r.Xr = 0; r.I = 50; r.UnNeutral = 20.2; }, ""},
        {"arc-suppression reactor without neutral voltage",
         [](model::struct_Reac& r) { r.ReacType = 10; r.Xr = 0; r.I = 50; }, "reactor.catalog.arc_parameters"},
        {"arc-suppression reactor without current",
         [](model::struct_Reac& r) { r.ReacType = 10; r.Xr = 0; r.I = 0; r.UnNeutral = 20.2; },
         "reactor.catalog.arc_parameters"},
        {"arc-suppression reactor with Xr", [](model::struct_Reac& r) { r.ReacType = 10; r.I = 0; }, ""},
        {"smoothing reactor without L", [](model::struct_Reac& r) { r.ReacType = 14; },
         "reactor.catalog.smoothing_parameters"},
        {"smoothing reactor with L", [](model::struct_Reac& r) { r.ReacType = 14; r.Lnom = 30; }, ""},
        {"series reactor without Xr and L", [](model::struct_Reac& r) { r.ReacType = 3; r.Xr = 0; },
         "reactor.catalog.series_parameters"},
        {"neutral reactor with only L", [](model::struct_Reac& r) { r.ReacType = 9; r.Xr = 0; r.Lnom = 5; }, ""},
        {"discharge reactor without Xr and L", [](model::struct_Reac& r) { r.ReacType = 13; r.Xr = 0; },
         "reactor.catalog.series_parameters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one change from leaking into the next.
        model::struct_Reac r = Valid();
        c.change(r);
        EXPECT_EQ(ReactorCatalogFault(r), c.fault);
    }
}

TEST(ReactorCatalogRules, EachTypeShowsTheFieldsItUses) {
    using S = ReactorFieldSet;
    // {Xr, Ksv, Qnom, Lnom, UnNeutral}
    const S none_given{true, true, false, false, false};
    // The order of the flags is that of the comment above, so this set shows Xr and Lnom only. The
    // set for an unspecified type differs: it offers Xr and Ksv but no Lnom.
    const S series{true, false, false, true, false};
    const S duplex{true, true, false, true, false};
    const S shunt{true, false, true, true, false};
    const S neutral{true, false, false, true, true};
    const S smoothing{false, false, false, true, false};
    // The position is the type code: 2 is duplex, 6 to 8 are shunt, 9 and 10 share the neutral
    // set, and 14 is smoothing. Inserting an entry in the middle shifts the expectation for every
    // later code.
    const S expected[kReactorTypeCount] = {none_given, series,  duplex, series, series,  series, shunt, shunt,
                                           shunt,      neutral, neutral, series, series, series, smoothing};
    for (int t = 0; t < kReactorTypeCount; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(ReactorFieldsOfType(t), expected[t]);
    }
}

class ReacFormTest : public test::PassportFormTest {
protected:
    void SetUp() override {
        PassportFormTest::SetUp();
        // Sorted by title: РБ (row 0), РБС (1), РДМ (2), РОМ (3), СР (4).
        Sql("INSERT INTO Reactor(Tag,Title,Un,\"In\",Xr,dP,Ksv,ReacType,LossBasis,Qnom,Lnom,UnNeutral) VALUES"
            "(1,'РБ-10-1000-0,56',10,1000,0.56,8.3,0,1,1,0,0,0),"
            "(2,'РБС-10-2x1600-0,35',10,1600,0.35,0,0.5,2,0,0,0,0),"
            "(3,'РОМ-110-33',110,0,0,0,0,6,0,33,0,0),"
            "(4,'РДМ-35-50',35,50,0,0,0,10,0,0,0,20.2),"
            "(5,'СР-10-30',10,0,0,0,0,14,0,0,30,0)");
    }
    // Mode 0 leaves the form's own open mode alone. Any other mode is set before the table is
    // opened. The caller owns the form, so a test can hold two at once, as the preview test does.
    std::unique_ptr<TFReac_New> Open(int mode = 0) {
        auto f = std::make_unique<TFReac_New>(Services());
        if (mode) f->SetCatalogOpenMode(mode);
        f->OpenCatalogTable(path());
        return f;
    }
    static void ExpectFields(const TFReac_New& f, const ReactorFieldSet& s) {
        const std::pair<const char*, bool> shown[] = {
            {"edtReactance", s.Reactance}, {"edtCoupling", s.Coupling}, {"edtPower", s.Power},
            {"edtInductance", s.Inductance}, {"edtNeutralVoltage", s.NeutralVoltage}};
        for (const auto& [control, visible] : shown) {
            EXPECT_EQ(Visible(f, control), visible) << control;
            // Dropping the three letters "edt" gives the label's name: edtReactance pairs with
            // L_Reactance. A new field must follow this naming, or the check looks for a label
            // that is not there.
            EXPECT_EQ(Visible(f, "L_" + std::string(control).substr(3)), visible) << control;
        }
        for (const char* always : {"edtTitle", "cmbType", "cmbVoltage", "edtCurrent", "edtLoss", "cmbLossBasis"})
            EXPECT_TRUE(Visible(f, always)) << always;
    }
};

TEST_F(ReacFormTest, TheGridAndTheFiltersShowTypeTexts) {
    auto f = Open();
    EXPECT_EQ(f->Form().Caption(), "Reactor catalog");
    EXPECT_EQ(f->grid_columns()[0].title, "↑ Designation");
    EXPECT_EQ(f->grid_columns()[1].title, "U, kV");
    EXPECT_EQ(Column(*f, 2),
              "Single current-limiting reactor;Duplex current-limiting reactor;Arc-suppression reactor;"
              "Fixed shunt reactor;DC smoothing reactor;");
    // Three reactors have 10 kV but the value is listed once, and 110 comes after 35, as numbers
    // sort.
    EXPECT_EQ(f->Form().Get("AdvComboBox2").Items(), (std::vector<std::string>{"[All]", "10", "35", "110"}));
    const auto& types = f->Form().Get("AdvComboBox1").Items();
    // "[All]" plus the 15 types, codes 0 to 14.
    ASSERT_EQ(types.size(), 16u);
    EXPECT_EQ(types[1], "Type unspecified");
    EXPECT_EQ(types[15], "DC smoothing reactor");
    // Without "[All]", an item's index in cmbType equals its type code. In the filter list the
    // same text stands one place later: type 14 is item 15 there.
    EXPECT_EQ(f->Form().Get("cmbType").Items(), std::vector<std::string>(types.begin() + 1, types.end()));
    EXPECT_EQ(f->Form().Get("cmbLossBasis").Items(),
              (std::vector<std::string>{"Unspecified", "One phase winding or section", "Both sections of one phase",
                                        "Entire three-phase reactor"}));
    ChooseItem(*f, "AdvComboBox1", "Fixed shunt reactor");
    EXPECT_EQ(Column(*f, 0), "РОМ-110-33;");
    // The type filter is cleared first; otherwise it would combine with the voltage, and no shunt
    // reactor here has 10 kV.
    ChooseItem(*f, "AdvComboBox1", "[All]");
    ChooseItem(*f, "AdvComboBox2", "10");
    EXPECT_EQ(Column(*f, 0), "РБ-10-1000-0,56;РБС-10-2x1600-0,35;СР-10-30;");

    // A code without a text shows its number, a row without a type
    // nothing: never a language key.
    Sql("INSERT INTO Reactor(Tag,Title,Un,ReacType) VALUES(6,'ЯЯ',10,21),(7,'ЯЯЯ',10,NULL)");
    // The rows were inserted behind the form's back, and choosing an item makes it query again.
    // Both titles begin with the last letter of the alphabet, so they land in rows 5 and 6 after
    // the original five.
    ChooseItem(*f, "AdvComboBox2", "[All]");
    EXPECT_EQ(f->GridCellText(5, 2), "21");
    EXPECT_EQ(f->GridCellText(6, 2), "");
}

TEST_F(ReacFormTest, TheTypeChoosesTheFieldsShown) {
    auto f = Open();
    struct Case {
        int row;
        int type;
    };
    // Each pair is a grid row and the type stored in it, in title order.
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 10}, Case{3, 6}, Case{4, 14}}) {
        SCOPED_TRACE(c.type);
        f->GridSelectRow(c.row);
        EXPECT_EQ(ItemIndex(*f, "cmbType"), c.type);
        ExpectFields(*f, ReactorFieldsOfType(c.type));
    }
    // Choosing another type while editing shows its fields at once.
    f->GridSelectRow(0);
    // The type can be changed only through editing, and nothing is saved here: the fields must
    // follow the list, not the stored record.
    f->Act("aEdit").Execute();
    Pick(*f, "cmbType", 2);
    ExpectFields(*f, ReactorFieldsOfType(2));
    Pick(*f, "cmbType", 14);
    ExpectFields(*f, ReactorFieldsOfType(14));
}

TEST_F(ReacFormTest, TheRulesAreTheSaveReason) {
    auto f = Open();
    struct Case {
        const char* name;
        int type;  // chosen in the list; -1: kept
        const char* edit;
        const char* text;
        const char* reason;
    };
    // The reasons arise from the stored record plus one change. Setting the current to 0 leaves
    // losses of 8.3 without a current, and type 14 finds an inductance of 0. The last case also
    // shows that a decimal comma is accepted: "0,6" is a number, "0,5x" is not.
    const Case cases[] = {
        {"type 0", 0, nullptr, nullptr, "Select the reactor type."},
        {"smoothing reactor needs L", 14, nullptr, nullptr, "Enter the rated inductance of the smoothing reactor."},
        {"losses without current", -1, "edtCurrent", "0",
         "Enter the rated current to calculate resistance from losses."},
        {"blank title", -1, "edtTitle", " ", "Enter the reactor designation."},
        {"text that is no number", -1, "edtReactance", "0,5x", "Check the numeric values."},
        {"valid change", -1, "edtReactance", "0,6", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f->GridSelectRow(0);  // РБ-10-1000-0,56, losses 8.3 kW of one winding
        f->Act("aEdit").Execute();
        // Type 0 is a real choice, so -1 has to mean "keep".
        if (c.type >= 0) Pick(*f, "cmbType", c.type);
        if (c.edit) Type(*f, f->Form().Get(c.edit), c.text);
        EXPECT_EQ(Reason(*f), c.reason);
        // Save is enabled exactly when there is no reason, so the label and the button cannot
        // disagree.
        EXPECT_EQ(f->Act("aSave").enabled(), std::string(c.reason).empty());
        // Cancel restores the stored record, so the next case again starts from the same values.
        f->Act("aCancel").Execute();
    }
}

TEST_F(ReacFormTest, SelectionChecksTheNameplateFirst) {
    // A duplex reactor stored without its coupling factor, and a code that
    // the record's byte would turn into type 1.
    Sql("INSERT INTO Reactor(Tag,Title,Un,\"In\",Xr,Ksv,ReacType) VALUES(6,'ЯЯ сдвоенный',10,1000,0.4,0,2),"
        "(7,'ЯЯ тип 257',10,1000,0.4,0,257)");
    // The extra rows go in before the form opens, so they are in its first query and sort last, as
    // rows 5 and 6. The row with type 257 has to be refused by its full value: kept in a byte it
    // becomes 257 - 256 = 1, and the record would pass as a single reactor.
    auto f = Open(1);
    struct Case {
        int row;
        const char* message;
    };
    for (const Case& c : {Case{5, "The duplex reactor coupling coefficient must have a magnitude between 0 and 1, "
                                  "exclusive."},
                          Case{6, "Select the reactor type."}}) {
        SCOPED_TRACE(c.row);
        // ASSERT stops here if the row cannot be selected, since the checks below would then judge
        // another reactor.
        ASSERT_TRUE(f->GridSelectRow(c.row));
        EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { f->Act("aSelect").Execute(); }), c.message);
        // A refused selection sets no modal result, so the form stays open for another choice.
        EXPECT_EQ(f->ModalResult(), ui::ModalResult::None);
    }
    // The same form is used after two refusals, which shows that they leave nothing behind that
    // blocks a valid choice.
    f->GridSelectRow(1);
    f->Act("aSelect").Execute();
    EXPECT_EQ(f->ModalResult(), ui::ModalResult::Ok);
    model::struct_Reac want;
    want.Tag = 2;
    want.Title = "РБС-10-2x1600-0,35";
    want.ReacType = 2;
    want.Un = 10;
    want.I = 1600;
    want.Xr = 0.35;
    want.ksv = 0.5;
    // Compares the whole record, so the fields not set in want must come back with their defaults.
    EXPECT_EQ(f->SelectedReac, want);
}

TEST_F(ReacFormTest, ThePreviewDrawsTheTypeSymbol) {
    auto f = Open();
    EXPECT_EQ(f->preview_control()->name(), "PaintReac");
    // In grid order, so the index is also the row: the arc-suppression reactor is third although
    // its Tag is 4.
    const char* names[] = {"reac_single", "reac_duplex", "reac_arc_suppression", "reac_shunt", "reac_smoothing"};
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(names[row]);
        f->GridSelectRow(row);
        SavePreview(*f, names[row], 315, 255);
    }
    // Type 0 has no symbol: only the background.
    f->GridSelectRow(0);
    f->Act("aEdit").Execute();
    // None of the stored reactors has type 0, so it is chosen in the editor; the preview follows
    // the unsaved record.
    Pick(*f, "cmbType", 0);
    drawing::Bitmap blank = f->RenderPreview(210, 170);
    // Samples a grid of 10 by 10 points (x 0 to 189, y 0 to 153) and compares each with the corner
    // pixel, so the colour of the background need not be known.
    for (int y = 0; y < 170; y += 17)
        for (int x = 0; x < 210; x += 21) ASSERT_EQ(blank.Pixel(x, y), blank.Pixel(0, 0)) << x << "," << y;
    f->Act("aCancel").Execute();

    // The language is set before the second form is created, and the check below expects that form
    // to carry the Russian captions.
    app::SetInterfaceLanguage(dir().path(), "Russian.ini");
    auto ru = Open();
    EXPECT_EQ(ru->Form().Get("L_Inductance").Caption(), "Lном, мГн");
    ru->GridSelectRow(1);
    SavePreview(*ru, "reac_duplex_ru", 315, 255);
}

}  // namespace
}  // namespace korv::catalog_ui
