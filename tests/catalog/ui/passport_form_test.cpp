// The passport part the cable, transformer and reactor catalogs share: the
// panel follows the current row, the voltage list takes a listed or a typed
// voltage with either decimal mark, a typed voltage that is no positive
// number blocks Save, and the panel is writable only while editing. The
// cable catalog stands in for the three.

#include <gtest/gtest.h>

#include "base/errors.h"
#include "catalog/ui/cable_form.h"
#include "catalog/ui/passport_fixture.h"
#include "catalog/ui/reac_form.h"
#include "catalog/ui/tat_form.h"
#include "drawing/recording_canvas.h"

namespace korv::catalog_ui {
namespace {

using test::ErrorOf;

class PassportTest : public test::PassportFormTest {
protected:
    void SetUp() override {
        PassportFormTest::SetUp();
        AddCables();
    }
    static void SearchCables(TFCable_new& f, const std::string& text) {
        f.Form().Get("cbTitle").UserSetText(text);
        f.SearchChanged();
    }
    std::unique_ptr<TFCable_new> Open() {
        auto f = std::make_unique<TFCable_new>(Services());
        f->OpenCatalogTable(path());
        return f;
    }
};

// The voltage classes of a new catalog, in kV (the built-in default
// classes), with the table's own 20 kV between 10 and 35.
const std::vector<std::string> kVoltages = {"3", "6", "10", "20", "35", "110", "150", "220", "330", "500", "750", "1150"};

TEST_F(PassportTest, MovingToAnotherRowSyncsTheListsAndThePreview) {
    auto f = Open();
    EXPECT_EQ(f->voltage_list()->Items(), kVoltages);
    struct Case {
        int row;
        const char* title;
        int type, material, insulation, screen;  // item indices of the choice lists; -1: none
        const char* voltage;
        int voltage_item;
    };
    // The stored codes of the fixture rows.
    const Case cases[] = {
        {1, "APvP 1x240/35", 0, 1, 0, 0, "10", 2},
        {2, "N2XSY 1x150", 0, 0, 0, 0, "20", 3},
        {0, "AAB 3x95", 3, 1, 3, -1, "6", 1},  // no screen material stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const int repaints = f->preview_repaints();
        ASSERT_TRUE(f->GridSelectRow(c.row));
        EXPECT_EQ(Text(*f, "Title"), c.title);
        EXPECT_EQ(ItemIndex(*f, "Core_Count"), c.type);
        EXPECT_EQ(ItemIndex(*f, "Conductor_Material"), c.material);
        EXPECT_EQ(ItemIndex(*f, "Insulator_Material"), c.insulation);
        EXPECT_EQ(ItemIndex(*f, "Shield_Material"), c.screen);
        EXPECT_EQ(Text(*f, "U"), c.voltage);
        EXPECT_EQ(ItemIndex(*f, "U"), c.voltage_item);
        EXPECT_GT(f->preview_repaints(), repaints);
    }

    // A cable stored by another program at 13.8 kV, a voltage the list
    // does not hold yet: it is added in its place when its row is shown.
    Sql("INSERT INTO Cable(Tag,Title,U,Core_Count) VALUES(4,'ZZ 13.8 kV',13.8,1)");
    SearchCables(*f, "ZZ");
    ASSERT_EQ(f->GridRowCount(), 1);
    std::vector<std::string> grown = kVoltages;
    grown.insert(grown.begin() + 3, "13.8");
    EXPECT_EQ(f->voltage_list()->Items(), grown);
    EXPECT_EQ(Text(*f, "U"), "13.8");
    EXPECT_EQ(ItemIndex(*f, "U"), 3);
}

TEST_F(PassportTest, AVoltageTypedWithEitherDecimalMarkIsStoredAsANumber) {
    // A process locale with a decimal comma must change nothing.
    test::ScopedNumericLocale russian("ru_RU.utf8");
    struct Case {
        const char* typed;
        const char* stored;  // as sqlite3 prints the REAL
    };
    const Case cases[] = {{"10,5", "10.5"}, {" 6,3 ", "6.3"}, {"10.5", "10.5"}, {"35", "35.0"}};
    auto f = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        f->GridSelectRow(1);  // APvP 1x240/35, 10 kV
        f->Act("aEdit").Execute();
        TypeVoltage(*f, c.typed);
        EXPECT_FALSE(f->invalid_voltage());
        EXPECT_EQ(Text(*f, "U"), c.typed);  // what was typed stays as typed
        EXPECT_EQ(Reason(*f), "");
        ASSERT_TRUE(f->Act("aSave").enabled());
        f->Act("aSave").Execute();
        EXPECT_EQ(Rows("SELECT U FROM Cable WHERE Tag=1"), std::string(c.stored) + "\n");
    }
    // The saved row is shown again, and its new voltage is in the list.
    EXPECT_EQ(Text(*f, "Title"), "APvP 1x240/35");
    EXPECT_EQ(Text(*f, "U"), "35");
    Sql("UPDATE Cable SET U=10 WHERE Tag=1");
}

TEST_F(PassportTest, AVoltageThatIsNoPositiveNumberBlocksSave) {
    auto f = Open();
    for (const char* typed : {"0", "-1", "abc", "", "1e999", "10,5,1", "0,0"}) {
        SCOPED_TRACE(typed);
        f->GridSelectRow(1);
        f->Act("aEdit").Execute();
        TypeVoltage(*f, typed);
        EXPECT_TRUE(f->invalid_voltage());
        EXPECT_EQ(Reason(*f), "Check the numeric values.");
        EXPECT_FALSE(f->Act("aSave").enabled());
        EXPECT_EQ(ErrorOf<base::EDatabaseError>([&] { f->SaveCatalogRecord(); }), "Check the numeric values.");
        // Nothing was written; the typed text stays for the user to fix.
        EXPECT_EQ(Field(*f, "U"), "10");
        EXPECT_EQ(Text(*f, "U"), typed);
        // A change of another field leaves the typed text and the block.
        Pick(*f, "Conductor_Material", 0);
        EXPECT_EQ(Text(*f, "U"), typed);
        EXPECT_EQ(Reason(*f), "Check the numeric values.");
        f->Act("aCancel").Execute();
        EXPECT_FALSE(f->invalid_voltage());
        EXPECT_EQ(Text(*f, "U"), Field(*f, "U"));
    }
    EXPECT_EQ(Rows("SELECT U, Conductor_Material FROM Cable WHERE Tag=1"), "10.0|1\n");

    // Corrected, the same edit can be saved.
    f->GridSelectRow(1);
    f->Act("aEdit").Execute();
    TypeVoltage(*f, "-1");
    TypeVoltage(*f, "20");
    EXPECT_EQ(Reason(*f), "");
    EXPECT_TRUE(f->Act("aSave").enabled());
}

TEST_F(PassportTest, ThePanelIsWritableOnlyWhileEditing) {
    auto f = Open();
    f->GridSelectRow(1);
    auto check = [&](bool editing) {
        ASSERT_FALSE(f->panel_controls().empty());
        for (ui::Component* c : f->panel_controls()) {
            SCOPED_TRACE(c->name());
            if (c->kind() == ui::ComponentKind::Edit) EXPECT_EQ(c->read_only(), !editing);
            else EXPECT_EQ(c->enabled, editing);
        }
        // The symbols' legend works in both states.
        EXPECT_TRUE(f->Form().Get("btnSectionInfo").enabled);
    };
    check(false);
    // Browsing, the lists and buttons do nothing even if the window sent
    // their input.
    Pick(*f, "Core_Count", 1);
    TypeVoltage(*f, "35");
    Click(*f, "btnCalcRc");
    EXPECT_FALSE(f->Query()->Editing());
    EXPECT_EQ(Field(*f, "Core_Count"), "0");
    EXPECT_EQ(Field(*f, "U"), "10");
    EXPECT_EQ(Field(*f, "Cable_Full_Diametr"), "19.2");
    Click(*f, "btnSectionInfo");
    EXPECT_EQ(dialogs_.Messages().size(), 1u);

    f->Act("aEdit").Execute();
    check(true);
    f->Act("aCancel").Execute();
    check(false);
}

TEST_F(PassportTest, ChoosingOnlyAListItemCanBeSaved) {
    auto f = Open();
    f->GridSelectRow(1);
    f->Act("aEdit").Execute();
    EXPECT_EQ(Reason(*f), "No changes to save.");
    Pick(*f, "Conductor_Material", 0);  // Cu
    EXPECT_EQ(Field(*f, "Conductor_Material"), "0");
    EXPECT_EQ(Reason(*f), "");
    ASSERT_TRUE(f->Act("aSave").enabled());
    f->Act("aSave").Execute();
    EXPECT_EQ(Rows("SELECT Conductor_Material FROM Cable WHERE Tag=1"), "0\n");
    EXPECT_EQ(ItemIndex(*f, "Conductor_Material"), 0);
}

TEST_F(PassportTest, AStoredCodeWithoutItemLeavesTheListEmpty) {
    Sql("INSERT INTO Cable(Tag,Title,U,Core_Count,Conductor_Material,Insulator_Material) VALUES(4,'ZZ',10,7,9,'x')");
    auto f = Open();
    ASSERT_TRUE(f->GridSelectRow(3));
    ASSERT_EQ(Text(*f, "Title"), "ZZ");
    for (const char* list : {"Core_Count", "Conductor_Material", "Insulator_Material", "Shield_Material"}) {
        SCOPED_TRACE(list);
        EXPECT_EQ(ItemIndex(*f, list), -1);
        EXPECT_EQ(Text(*f, list), "");
    }
}

TEST_F(PassportTest, ALabelTextEqualToItsNameShowsTheDefault) {
    test::MakeDirs(dir() / "LanguagesV6");
    test::WriteFile(dir() / "LanguagesV6/English.ini",
              "[MAIN]\nfcable_new_lblgroup_caption=lblGroup\nfcable_new_lbltitle_caption=Cable name\n"
              "fcable_new_groupshield_caption=GroupShield\n");
    app::SetInterfaceLanguage(dir().path(), "English.ini");
    auto f = Open();
    EXPECT_EQ(f->Form().Get("lblGroup").Caption(), "Группа");
    EXPECT_EQ(f->Form().Get("lblTitle").Caption(), "Cable name");
    EXPECT_EQ(f->Form().Get("GroupShield").Caption(), "Экран");
    EXPECT_EQ(f->Form().Get("lblU").Caption(), "U, kV");
}

TEST_F(PassportTest, ThePreviewIsDrawnOnlyWithRows) {
    auto f = Open();
    drawing::RecordingCanvas canvas;
    f->PaintPreview(canvas, 0, 100);
    EXPECT_TRUE(canvas.calls().empty());
    f->PaintPreview(canvas, 300, 160);
    ASSERT_GT(canvas.calls().size(), 1u);
    EXPECT_EQ(canvas.calls()[0].ToString(), "FillRect 0 0 300 160");
    EXPECT_EQ(canvas.calls()[0].brush.Color, drawing::clWindow);

    SearchCables(*f, "no such cable");
    ASSERT_EQ(f->GridRowCount(), 0);
    canvas.ClearCalls();
    f->PaintPreview(canvas, 300, 160);
    EXPECT_EQ(canvas.Lines(), std::vector<std::string>{"FillRect 0 0 300 160"});
}

bool HasCyrillic(const std::string& text) {
    // U+0400..U+04FF are the lead bytes 0xD0..0xD3 in UTF-8.
    for (unsigned char ch : text)
        if (ch >= 0xD0 && ch <= 0xD3) return true;
    return false;
}

// In English every caption, list item and column title of the three
// passport forms is English: no text falls back to its Russian default.
TEST_F(PassportTest, TheFormsSpeakEnglishInEnglish) {
    TFCable_new cable(Services());
    TFTAT tat(Services());
    TFReac_New reac(Services());
    for (TCatalogForm* f : {static_cast<TCatalogForm*>(&cable), static_cast<TCatalogForm*>(&tat),
                            static_cast<TCatalogForm*>(&reac)}) {
        SCOPED_TRACE(f->Name());
        f->OpenCatalogTable(path());
        EXPECT_FALSE(HasCyrillic(f->Form().Caption()));
        for (const auto& col : f->grid_columns()) EXPECT_FALSE(HasCyrillic(col.title)) << col.title;
        for (const auto& c : f->Form().components()) {
            using K = ui::ComponentKind;
            const K k = c->kind();
            if (k == K::Label || k == K::StaticText || k == K::GroupBox || k == K::Button || k == K::BitBtn)
                EXPECT_FALSE(HasCyrillic(c->Caption())) << c->name() << ": " << c->Caption();
            if (k == K::ComboBox)
                for (const std::string& item : c->Items())
                    EXPECT_FALSE(HasCyrillic(item)) << c->name() << ": " << item;
        }
        // The commands with captions (New and Delete are pictures with hints).
        for (const char* a : {"aEdit", "aSave", "aCancel", "aSelect", "aClose", "aCopy"})
            EXPECT_FALSE(HasCyrillic(f->Act(a).caption())) << a << ": " << f->Act(a).caption();
        for (const char* a : {"aNew", "aDelete"}) EXPECT_FALSE(HasCyrillic(f->Act(a).hint())) << a;
    }
}

}  // namespace
}  // namespace korv::catalog_ui
