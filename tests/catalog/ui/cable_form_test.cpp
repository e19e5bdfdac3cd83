// The cable catalog: its grid texts and filters, the fields each cable type
// shows, the ten calculators, the checks before saving and selecting, and
// the cross-section preview.

#include <gtest/gtest.h>

#include "app/settings.h"
#include "base/errors.h"
#include "catalog/ui/cable_form.h"
#include "catalog/ui/passport_fixture.h"

namespace korv::catalog_ui {
namespace {

using test::ErrorOf;

// A text typed into a bound edit.
struct Input {
    const char* edit;
    const char* text;
};

// Opens the form on a catalog filled by AddCables. The grid sorts by name, so row numbers are not
// keys: row 0 is AAB 3x95, row 1 is APvP 1x240/35 with Tag 1, and row 2 is N2XSY 1x150 with Tag 3.
// A cable whose name starts with ZZ lands in row 3.
class CableFormTest : public test::PassportFormTest {
protected:
    void SetUp() override {
        PassportFormTest::SetUp();
        AddCables();
    }
    // Mode 0 leaves the form in its default mode; any other value is set before the table is
    // opened. Each call builds a new form, which is how the tests see a change of the interface
    // language.
    std::unique_ptr<TFCable_new> Open(int mode = 0) {
        auto f = std::make_unique<TFCable_new>(Services());
        if (mode) f->SetCatalogOpenMode(mode);
        f->OpenCatalogTable(path());
        return f;
    }
    // The pixels of the picture that are not its background.
    static int Drawn(const drawing::Bitmap& b) {
        // The top left pixel stands for the background, so this counts correctly only while
        // nothing is drawn in that corner.
        int n = 0;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) n += b.Pixel(x, y) != b.Pixel(0, 0);
        return n;
    }
};

TEST_F(CableFormTest, TheGridShowsMaterialsAndTypesAsTexts) {
    // Material 9 and type 7 match no known code. The grid has to show such values as plain numbers
    // instead of failing or leaving the cell empty.
    Sql("INSERT INTO Cable(Tag,\"Group\",Title,U,Core_Count,Conductor_Material) VALUES(4,'x','ZZ odd codes',10,7,9)");
    auto f = Open();
    EXPECT_EQ(f->Form().Caption(), "Cable catalog");
    std::vector<std::string> titles;
    for (const auto& c : f->GridColumns()) titles.push_back(c.title);
    // The arrow marks the column the grid is sorted by, which agrees with the order of the names
    // below.
    EXPECT_EQ(titles, (std::vector<std::string>{"Group", "↑ Name", "U, kV", "Cu/Al/Fe/Pb", "Cable type"}));
    EXPECT_EQ(Column(*f, 1), "AAB 3x95;APvP 1x240/35;N2XSY 1x150;ZZ odd codes;");
    EXPECT_EQ(Column(*f, 3), "Al;Al;Cu;9;");
    EXPECT_EQ(Column(*f, 4),
              "Three-core unshielded cable;Single-core shielded cable;Single-core shielded cable;7;");
    // The in-place editor gets the stored codes.
    EXPECT_EQ(f->GridEditText(0, 3), "1");
    // The cell shows a text, but editing in place works on the number behind it: type 3 reads
    // "Three-core unshielded cable" in the grid.
    EXPECT_EQ(f->GridEditText(0, 4), "3");

    app::SetInterfaceLanguage(dir().path(), "Russian.ini");
    // A second form is opened after the language change, and its caption and type texts are
    // Russian. The metal signs, and the numbers shown for unknown codes, are the same in both
    // languages.
    auto ru = Open();
    EXPECT_EQ(ru->Form().Caption(), "Справочник кабелей");
    EXPECT_EQ(Column(*ru, 4), "Трёхжильный без экрана;Одножильный с экраном;Одножильный с экраном;7;");
    EXPECT_EQ(Column(*ru, 3), "Al;Al;Cu;9;");
}

TEST_F(CableFormTest, TheFiltersCombineWithTheGroupList) {
    auto f = Open();
    // Groups are sorted as text, which puts "6 kV" last, while the voltages below are sorted as
    // numbers and start with 6.
    EXPECT_EQ(f->Form().Get("cbGroup").Items(), (std::vector<std::string>{"[All]", "10 kV", "20 kV", "6 kV"}));
    // Only the voltages of the table; the panel's list also has every class.
    EXPECT_EQ(f->Form().Get("cbU").Items(), (std::vector<std::string>{"[All]", "6", "10", "20"}));
    EXPECT_EQ(f->Form().Get("cbConductor_Material").Items(),
              (std::vector<std::string>{"[All]", "Cu", "Al", "Pb", "Fe"}));
    EXPECT_EQ(f->Form().Get("cbCore_Count").Items(),
              (std::vector<std::string>{"[All]", "Single-core shielded cable", "Single-core unshielded cable",
                                        "Three-core shielded cable", "Three-core unshielded cable"}));
    // Every list narrows the rows left by the others. The type chosen here stays in force to the
    // end of the test, so the three-core AAB never comes back.
    ChooseItem(*f, "cbCore_Count", "Single-core shielded cable");
    EXPECT_EQ(Column(*f, 1), "APvP 1x240/35;N2XSY 1x150;");
    ChooseItem(*f, "cbConductor_Material", "Cu");
    EXPECT_EQ(Column(*f, 1), "N2XSY 1x150;");
    // "[All]" lifts the filter of this list only.
    ChooseItem(*f, "cbConductor_Material", "[All]");
    ChooseItem(*f, "cbGroup", "10 kV");
    EXPECT_EQ(Column(*f, 1), "APvP 1x240/35;");
    // The one cable left in group "10 kV" is not a 20 kV cable, so the two choices together leave
    // an empty grid. Lifting the group afterwards brings up N2XSY, which shows that the voltage
    // choice was kept.
    ChooseItem(*f, "cbU", "20");
    EXPECT_EQ(Column(*f, 1), "");
    ChooseItem(*f, "cbGroup", "[All]");
    EXPECT_EQ(Column(*f, 1), "N2XSY 1x150;");
}

TEST_F(CableFormTest, TheCableTypeShowsItsScreenAndSpacingFields) {
    auto f = Open();
    struct Case {
        int type;
        bool screen;  // the screen group and the Rc calculator
        bool spacing; // D with its label and the Dab calculator
    };
    // Even type codes have a screen, and codes from 2 up have three cores and so need the spacing.
    // Type 0 comes again at the end to show that fields hidden for type 3 return and that the
    // spacing fields disappear.
    const Case cases[] = {{0, true, false}, {1, false, false}, {2, true, true}, {3, false, true}, {0, true, false}};
    f->GridSelectRow(1);
    f->Act("aEdit").Execute();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The position in the list equals the stored code, which the next check confirms.
        Pick(*f, "Core_Count", c.type);
        EXPECT_EQ(Field(*f, "Core_Count"), std::to_string(c.type));
        EXPECT_EQ(Visible(*f, "GroupShield"), c.screen);
        EXPECT_EQ(Visible(*f, "btnCalcRc"), c.screen);
        EXPECT_EQ(Visible(*f, "D"), c.spacing);
        EXPECT_EQ(Visible(*f, "lblD"), c.spacing);
        EXPECT_EQ(Visible(*f, "btnCalcDab"), c.spacing);
    }
    // The edit is dropped before the row changes, so the checks below see the stored type of row 0
    // and not a type picked in the loop.
    f->Act("aCancel").Execute();
    // The three-core cable of row 0, as stored.
    f->GridSelectRow(0);
    EXPECT_FALSE(Visible(*f, "GroupShield"));
    EXPECT_TRUE(Visible(*f, "D"));
}

// Each case types its inputs, presses one button and checks one field; anything not typed comes
// from the stored cable. Sums that need no note of their own: the spacing is 2·(5.5 + 2) = 15, the
// inner screen radius is 9.2 + 4.5 = 13.7, and the outer one is 14.7 + 0.6 = 15.3.
TEST_F(CableFormTest, TheCalculatorsFillTheirFields) {
    // References worked by hand (and checked with Python's math module):
    // π·10² = 314.1593; √(240/π) = √76.3944 = 8.7404; 17.241/240 =
    // 0.0718375; 28.4/95 = 0.298947; π·(15.2² − 14.7²) = π·0.5·29.9 =
    // π·14.95 = 46.9668; √(35/π + 14.7²) = √(11.1408 + 216.09) = 15.0742;
    // 214/35 = 6.114286. Resistivities: the settings' defaults, Ω·mm²/km.
    struct Case {
        const char* button;
        // Row in the grid's name order. The spacing case uses row 0, the three-core cable, because
        // the single-core types hide that button.
        int row;
        std::vector<Input> inputs;
        const char* material_list;  // a material chosen first, or nullptr
        int material;
        const char* result;
        double expected;
    };
    const Case cases[] = {
        {"btnCalcRc", 1, {{"Shield_RadiusOut", "20.5"}}, nullptr, 0, "Cable_Full_Diametr", 24.5},
        {"btnCalcDab", 0, {{"Conductor_Radius", "5.5"}, {"Insulator_Thickness", "2"}}, nullptr, 0, "D", 15.0},
        {"btnCalcF1", 1, {{"Conductor_Radius", "10"}}, nullptr, 0, "Conductor_F", 314.1592653589793},
        {"btnCalcR1", 1, {{"Conductor_F", "240"}}, nullptr, 0, "Conductor_Radius", 8.740387444736633},
        {"btnCalcRpu_Core", 1, {{"Conductor_F", "240"}}, "Conductor_Material", 0, "Conductor_Rpu", 0.0718375},
        {"btnCalcRpu_Core", 0, {{"Conductor_F", "95"}}, "Conductor_Material", 1, "Conductor_Rpu", 0.29894736842105263},
        {"btnCalcF2", 1, {{"Shield_RadiusIn", "14.7"}, {"Shield_RadiusOut", "15.2"}}, nullptr, 0, "Shield_F",
         46.96681017116746},
        {"btnCalcR2", 1, {{"Conductor_Radius", "9.2"}, {"Insulator_Thickness", "4.5"}}, nullptr, 0, "Shield_RadiusIn",
         13.7},
        {"btnCalcR3_F2R2", 1, {{"Shield_F", "35"}, {"Shield_RadiusIn", "14.7"}}, nullptr, 0, "Shield_RadiusOut",
         15.0741781207611},
        {"btnCalcR3_R2T1", 1, {{"Shield_RadiusIn", "14.7"}, {"Shield_Thickness", "0.6"}}, nullptr, 0,
         "Shield_RadiusOut", 15.3},
        {"btnCalcRpu_Shield", 1, {{"Shield_F", "35"}}, "Shield_Material", 2, "Shield_Rpu", 6.114285714285714},
    };
    auto f = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.result);
        f->GridSelectRow(c.row);
        f->Act("aEdit").Execute();
        // The resistivity depends on the material, so it is picked before the button is pressed.
        // Copper is 0, aluminium 1 and lead 2 in these lists.
        if (c.material_list) Pick(*f, c.material_list, c.material);
        for (const Input& in : c.inputs) Enter(*f, in.edit, in.text);
        Click(*f, c.button);
        // The tolerance covers rounding in the last digits only; a result shortened to a few
        // decimals would fail.
        EXPECT_NEAR(f->Query()->Current().AsFloat(c.result), c.expected, 1e-12);
        // The edit shows the result at once, and Save stores it.
        EXPECT_EQ(Text(*f, c.result), Field(*f, c.result));
        // The calculated value must also satisfy the rules for saving. In the first case an R3 of
        // 20.5 exceeds the stored Rc of 19.2, and only the calculated 24.5 makes the record valid
        // again.
        EXPECT_TRUE(f->Act("aSave").enabled()) << Reason(*f);
        // Every case has to start from the stored cable, so nothing typed or calculated is kept.
        f->Act("aCancel").Execute();
    }

    // The settings' resistivity is the one used: copper at 17.5 over 250 mm²
    // is 0.07 Ω/km.
    const double cu = app::Config().Cu;
    // The form is already open at this point, so the result shows that the calculator reads the
    // setting when the button is pressed and not when the form is built.
    app::Config().Cu = 17.5;
    f->GridSelectRow(2);  // N2XSY, copper
    f->Act("aEdit").Execute();
    Enter(*f, "Conductor_F", "250");
    Click(*f, "btnCalcRpu_Core");
    // The settings are shared by the whole program. They are put back before the checks, so a
    // failing check cannot leave 17.5 behind for other tests.
    app::Config().Cu = cu;
    EXPECT_NEAR(f->Query()->Current().AsFloat("Conductor_Rpu"), 0.07, 1e-12);
    f->Act("aSave").Execute();
    EXPECT_EQ(Rows("SELECT Conductor_F, Conductor_Rpu FROM Cable WHERE Tag=3"), "250.0|0.07\n");
}

TEST_F(CableFormTest, ACalculatorStopsAtAMissingInput) {
    // Conductor_F is filled in, so the unknown material 9 is the only thing that can stop the
    // calculation for this cable.
    Sql("INSERT INTO Cable(Tag,Title,U,Core_Count,Conductor_Material,Conductor_F) VALUES(4,'ZZ',10,0,9,240)");
    struct Case {
        const char* button;
        int row;
        std::vector<Input> inputs;
        // Conditions are checked in a fixed order and the first one broken is reported. With both
        // screen radii at 0 the message is about R2 being positive, and "R3 > R2" appears only
        // once that holds, as with 4 and 3. An empty edit fails the same check as a 0.
        const char* message;
        const char* untouched;  // the field the calculator would fill
    };
    const Case cases[] = {
        {"btnCalcF2", 1, {{"Shield_RadiusIn", "4"}, {"Shield_RadiusOut", "3"}}, "R3 > R2", "Shield_F"},
        {"btnCalcF2", 1, {{"Shield_RadiusIn", "0"}, {"Shield_RadiusOut", "0"}}, "Shield_RadiusIn > 0", "Shield_F"},
        {"btnCalcRc", 1, {{"Shield_RadiusOut", ""}}, "Shield_RadiusOut > 0", "Cable_Full_Diametr"},
        {"btnCalcR1", 1, {{"Conductor_F", "-1"}}, "Conductor_F > 0", "Conductor_Radius"},
        {"btnCalcDab", 0, {{"Conductor_Radius", "0"}, {"Insulator_Thickness", "0"}}, "Conductor_Radius > 0", "D"},
        {"btnCalcR3_F2R2", 1, {{"Shield_F", "0"}, {"Shield_RadiusIn", "0"}}, "Shield_F > 0", "Shield_RadiusOut"},
        {"btnCalcR3_R2T1", 1, {{"Shield_RadiusIn", "5"}, {"Shield_Thickness", "0"}}, "Shield_Thickness > 0",
         "Shield_RadiusOut"},
        {"btnCalcRpu_Core", 1, {{"Conductor_F", "0"}}, "Conductor_F > 0", "Conductor_Rpu"},
        // No screen material stored (NULL) is no copper.
        {"btnCalcRpu_Shield", 0, {{"Shield_F", "35"}}, "Material", "Shield_Rpu"},
        // A material code outside Cu, Al, Pb, Fe.
        {"btnCalcRpu_Core", 3, {}, "Material", "Conductor_Rpu"},
    };
    auto f = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + ": " + c.message);
        f->GridSelectRow(c.row);
        f->Act("aEdit").Execute();
        for (const Input& in : c.inputs) Enter(*f, in.edit, in.text);
        // Read after the inputs are typed, so the comparison covers only what the button does.
        const std::string before = Field(*f, c.untouched);
        EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { Click(*f, c.button); }), c.message);
        EXPECT_EQ(Field(*f, c.untouched), before);
        // The failed calculation must not end the edit: the user can correct the input and press
        // the button again.
        EXPECT_TRUE(f->Query()->Editing());
        f->Act("aCancel").Execute();
    }
}

// Breaks three rules at once and expects one line for each, since the user should see everything
// that blocks saving. Once the values are corrected the reason becomes empty and the same edit can
// be saved.
TEST_F(CableFormTest, SavingListsEveryBrokenRule) {
    auto f = Open();
    f->GridSelectRow(1);  // APvP 1x240/35: R1 9.2, R2 14.7, R3 15.2, Rc 19.2
    f->Act("aEdit").Execute();
    // 9 lies below the stored R1 of 9.2, and the Rc of 15 typed next lies below the stored R3 of
    // 15.2. Each value breaks one rule, so the two lines do not depend on each other.
    Enter(*f, "Shield_RadiusIn", "9");    // not above R1
    Enter(*f, "Cable_Full_Diametr", "15");  // not above R3
    Pick(*f, "Conductor_Material", 2);    // Pb: offered, but no conductor material
    const std::string expected =
        "• Unknown conductor material.\n"
        "• The inner screen radius R2 must be greater than the conductor radius R1.\n"
        "• The outer screen radius R3 must be less than the outer cable radius Rc.";
    EXPECT_EQ(Reason(*f), expected);
    // The label shows the first line, its hint all of them.
    EXPECT_EQ(f->Form().Get("lblSaveReason").Caption(), "• Unknown conductor material.");
    EXPECT_FALSE(f->Act("aSave").enabled());
    // The disabled button is not the only barrier: calling the save directly runs the same check
    // and raises the full list.
    EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { f->SaveCatalogRecord(); }), expected);

    Pick(*f, "Conductor_Material", 1);
    Enter(*f, "Shield_RadiusIn", "14.7");
    Enter(*f, "Cable_Full_Diametr", "19.5");
    EXPECT_EQ(Reason(*f), "");
    f->Act("aSave").Execute();
    EXPECT_EQ(Rows("SELECT Shield_RadiusIn, Cable_Full_Diametr FROM Cable WHERE Tag=1"), "14.7|19.5\n");
}

// A stored cable can break the rules too, for example when another program wrote it, so choosing
// one checks it again before the form closes.
TEST_F(CableFormTest, SelectionChecksTheCableFirst) {
    Sql("INSERT INTO Cable(Tag,Title,U,Core_Count,Conductor_Material,Conductor_Segment,Insulator_Material,"
        "Conductor_Radius,Conductor_Rpu,Cable_Full_Diametr) VALUES(4,'ZZ no radius',10,1,0,0,0,0,0.1,10)");
    // Mode 1 opens the catalog for choosing a cable, which this test does through aSelect.
    auto f = Open(1);
    ASSERT_TRUE(f->GridSelectRow(3));
    EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { f->Act("aSelect").Execute(); }),
              "• Enter a positive value for “Conductor radius R1”.");
    // After a refusal the form must stay open without a result, so that the user can choose
    // another cable, as happens next.
    EXPECT_EQ(f->ModalResult(), TModalResult::None);
    EXPECT_FALSE(f->Closed());

    f->GridSelectRow(1);
    f->Act("aSelect").Execute();
    EXPECT_EQ(f->ModalResult(), TModalResult::Ok);
    // A reference into the form, valid while f lives. The checks compare it with the stored
    // values, so each field must reach the caller unchanged.
    const model::struct_Cable& c = f->SelectedCable;
    EXPECT_EQ(c.Title, "APvP 1x240/35");
    EXPECT_EQ(c.Group, "10 kV");
    EXPECT_EQ(c.U, 10);
    EXPECT_EQ(c.Core_Count, 0);
    EXPECT_EQ(c.Conductor_Material, 1);
    EXPECT_EQ(c.Conductor_F, 240);
    EXPECT_EQ(c.Conductor_Radius, 9.2);
    EXPECT_EQ(c.Shield_RadiusIn, 14.7);
    EXPECT_EQ(c.Shield_RadiusOut, 15.2);
    EXPECT_EQ(c.Cable_Full_Diametr, 19.2);
    EXPECT_EQ(c.Shield_Rpu, 0.524);
}

TEST_F(CableFormTest, TheSymbolsButtonExplainsTheLetters) {
    auto f = Open();
    EXPECT_EQ(f->Form().Get("btnSectionInfo").Caption(), "Symbols");
    EXPECT_EQ(f->Form().Get("btnCalcRpu_Core").Caption(), "Rpu=(R(m),F1)");
    // The dialog is answered by the test's own object, which keeps the text. Comparing the whole
    // list also requires that exactly one message was shown.
    Click(*f, "btnSectionInfo");
    EXPECT_EQ(dialogs_.Messages(),
              std::vector<std::string>{"R1 — радиус жилы; T2 — толщина изоляции; R2/R3 — внутренний и наружный "
                                       "радиус экрана; T1 — толщина экрана; Rc — радиус кабеля."});
}

// Draws each stored cable, then one with unsaved edits, then one whose dimensions contradict each
// other, and last a cable with the Russian interface.
TEST_F(CableFormTest, ThePreviewDrawsTheCurrentCable) {
    auto f = Open();
    const ui::Component& box = *f->PreviewControl();
    EXPECT_EQ(box.name(), "CableSection");
    const char* names[] = {"cable_aab_3x95", "cable_apvp_1x240", "cable_n2xsy_1x150"};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(names[row]);
        f->GridSelectRow(row);
        drawing::Bitmap b = f->RenderPreview(box.min_size.width, box.min_size.height);
        // An empty or nearly empty picture would fail here; the count does not judge the shape of
        // the drawing.
        EXPECT_GT(Drawn(b), 5000);
        SavePreview(*f, names[row], 620, 323);
    }
    // What is being edited is drawn: a three-core screened cable.
    f->GridSelectRow(0);
    f->Act("aEdit").Execute();
    // Row 0 is stored as type 3, which has no screen. Type 2 brings in the screen fields that the
    // next lines fill in.
    Pick(*f, "Core_Count", 2);
    Pick(*f, "Shield_Material", 0);
    Enter(*f, "Shield_RadiusIn", "17");
    Enter(*f, "Shield_RadiusOut", "18");
    SavePreview(*f, "cable_aab_edited_screened", 620, 323);
    // Dimensions that do not fit: the failed check is written instead.
    Enter(*f, "Cable_Full_Diametr", "17.5");
    // The Rc of 17.5 is now smaller than the R3 of 18 typed above, so the screen would not fit
    // inside the cable.
    SavePreview(*f, "cable_aab_edited_misfit", 620, 323);
    f->Act("aCancel").Execute();

    app::SetInterfaceLanguage(dir().path(), "Russian.ini");
    auto ru = Open();
    ru->GridSelectRow(1);
    SavePreview(*ru, "cable_apvp_1x240_ru", 420, 219);
}

}  // namespace
}  // namespace korv::catalog_ui
