/*
 * Builds small forms, runs the translation over them with tables held in memory, and compares the
 * texts the controls end up with. A text is looked for in the file table, then in the built-in
 * one, and falls back to the design text when neither has it, which is why a form can be
 * translated again and again. The same pass sets icons. Separate tests cover control spacing and
 * the list of keys a form needs, which has to follow the same rules as the translation itself.
 */
#include "app/ui/form_translation.h"

#include <gtest/gtest.h>

#include "app/ui/icons.h"
#include "fake_texts.h"

namespace korv::ui {
namespace {

using K = ComponentKind;

// Every test uses its own form name: the design-text register lives for the
// whole process, as in the program.
std::unique_ptr<FormModel> MakeForm(const std::string& name) {
    auto f = std::make_unique<FormModel>(name);
    f->SetCaption("Test form");
    // A row gives name, kind, parent, caption or text, hint, action and the items, one to a line.
    // The two buttons differ on purpose: btnSave has the same text as its action, btnOwn does not.
    // The combo box's text "Two" makes item 1 the selected one.
    f->Build({
        {"aSave", K::Action, "", "Save", "Save the data"},
        {"Panel3", K::Panel, "", "Panel3"},
        {"pnlTop", K::Panel, "", "Top panel"},
        {"btnSave", K::BitBtn, "Panel3", "Save", "", "aSave"},
        {"btnOwn", K::Button, "Panel3", "Keep mine", "", "aSave"},
        {"lblStep", K::Label, "", "Step"},
        {"label_Hz", K::Label, "", "Frequency"},
        {"lblPlain", K::Label, "", "Plain"},
        {"cmbMode", K::ComboBox, "", "Two", "", "", "One\nTwo"},
        {"rgKind", K::RadioGroup, "", "Kind", "", "", "Overhead\nCable"},
        {"edName", K::Edit, "", "typed text"},
    });
    return f;
}

TEST(FormTranslation, CaptionsHintsLabelsAndItems) {
    auto f = MakeForm("FTr1");
    // Clears the selection so that the check below can tell whether replacing the items selects
    // one by accident.
    f->Get("rgKind").SetItemIndex(-1);
    test::FakeTexts t;
    // Keys are made of the form name, the control name and a suffix. They can be in lower case
    // because FakeTexts ignores case. Panel3 even gets an entry here, holding its own name, and
    // must still come out blank.
    t.file = {{"MAIN.ftr1_asave_caption", "Speichern"},
              {"HINT.ftr1_asave", "Daten speichern"},
              {"MAIN.ftr1_caption", "Testformular"},
              {"MAIN.ftr1_cmbmode_item_0", "Eins"},
              {"MAIN.ftr1_rgkind_item_1", "Kabel"},
              {"MAIN.ftr1_panel3_caption", "Panel3"}};
    // Labels have a second key that drops the "lbl" or "label_" prefix: lblStep is found as
    // "step_labelcaption" and label_Hz as "hz_labelcaption". lblPlain has only the ordinary
    // caption key.
    t.builtin = {{"MAIN.ftr1_step_labelcaption", "Number of steps"},
                 {"MAIN.ftr1_lblplain_caption", "Plain text"},
                 {"MAIN.ftr1_hz_labelcaption", "Frequency, Hz"}};
    TranslateFormCaptions(*f, t);

    EXPECT_EQ(f->Caption(), "Testformular");
    EXPECT_EQ(f->Get("aSave").Caption(), "Speichern");
    EXPECT_EQ(f->Get("Panel3").Caption(), "") << "a panel never shows its own name";
    EXPECT_EQ(f->Get("pnlTop").Caption(), "Top panel");
    EXPECT_EQ(f->Get("btnSave").Caption(), "Speichern") << "follows its action without a key of its own";
    EXPECT_EQ(f->Get("btnSave").HintText(), "Daten speichern");
    EXPECT_EQ(f->Get("btnOwn").Caption(), "Keep mine") << "its own design text differs from the action's";
    EXPECT_EQ(f->Get("lblStep").Caption(), "Number of steps");
    EXPECT_EQ(f->Get("label_Hz").Caption(), "Frequency, Hz");
    EXPECT_EQ(f->Get("lblPlain").Caption(), "Plain text") << "no label key: the translated caption stays";
    // Items are looked up one by one, so item 1, which has no key, stays "Two" beside the
    // translated item 0.
    EXPECT_EQ(f->Get("cmbMode").Items(), (std::vector<std::string>{"Eins", "Two"}));
    EXPECT_EQ(f->Get("cmbMode").ItemIndex(), 1) << "the selected item survives";
    EXPECT_EQ(f->Get("cmbMode").Text(), "Two");
    EXPECT_EQ(f->Get("rgKind").Items(), (std::vector<std::string>{"Overhead", "Kabel"}));
    EXPECT_EQ(f->Get("rgKind").ItemIndex(), -1) << "no selection stays no selection";
    EXPECT_EQ(f->Get("edName").Text(), "typed text") << "edit texts are not translated";

    // Translating again changes nothing.
    TranslateFormCaptions(*f, t);
    EXPECT_EQ(f->Get("btnSave").Caption(), "Speichern");
    EXPECT_EQ(f->Get("rgKind").Items()[1], "Kabel");
}

TEST(FormTranslation, SwitchingBackFallsBackToTheDesignTexts) {
    auto f = MakeForm("FTr2");
    test::FakeTexts german;
    german.file = {{"MAIN.ftr2_asave_caption", "Speichern"},
                   {"MAIN.ftr2_pnltop_caption", "Oben"},
                   {"MAIN.ftr2_rgkind_item_0", "Freileitung"},
                   {"MAIN.ftr2_caption", "Testformular"}};
    TranslateFormCaptions(*f, german);
    // Makes sure that the German texts really arrived; otherwise the fallback checks below would
    // pass on a form that was never translated.
    ASSERT_EQ(f->Get("pnlTop").Caption(), "Oben");
    ASSERT_EQ(f->Get("btnSave").Caption(), "Speichern");

    test::FakeTexts lacking;  // a language without these keys
    TranslateFormCaptions(*f, lacking);
    // The design texts must come from the register, because by now the controls themselves hold
    // the German ones.
    EXPECT_EQ(f->Caption(), "Test form");
    EXPECT_EQ(f->Get("pnlTop").Caption(), "Top panel");
    EXPECT_EQ(f->Get("aSave").Caption(), "Save");
    EXPECT_EQ(f->Get("btnSave").Caption(), "Save");
    EXPECT_EQ(f->Get("rgKind").Items()[0], "Overhead") << "radio items fall back to their design text";
}

TEST(FormTranslation, TheLanguageListOfTheSettingsFormIsLeftAlone) {
    FormModel f("FConfig_New");
    f.Build({{"Language", K::ComboBox, "", "English", "", "", "Русский\nEnglish"},
             {"Method", K::ComboBox, "", "", "", "", "Symmetrical\nPhase"}});
    test::FakeTexts t;
    // Both lists have a matching key, so the language list stays as it is because of the rule for
    // that control and not for want of a text. Method, on the same form, shows that the rest is
    // still translated.
    t.file = {{"MAIN.fconfig_new_language_item_0", "Russian"}, {"MAIN.fconfig_new_method_item_1", "Phasen"}};
    TranslateFormCaptions(f, t);
    EXPECT_EQ(f.Get("Language").Items(), (std::vector<std::string>{"Русский", "English"}));
    EXPECT_EQ(f.Get("Language").ItemIndex(), 1);
    EXPECT_EQ(f.Get("Method").Items()[1], "Phasen");
}

TEST(FormTranslation, HelpActionNamedAction1GetsTheHelpCaption) {
    FormModel f("FTr3");
    f.Build({{"Action1", K::Action, "", "Action1"}});
    test::FakeTexts t;
    TranslateFormCaptions(f, t);
    // With both tables empty the caption is neither the design text "Action1" nor blank, but a
    // fixed "Help".
    EXPECT_EQ(f.Get("Action1").Caption(), "Help");
    // The key is under form1 although the form is FTr3: help actions share one entry.
    t.builtin = {{"MAIN.form1_action1_caption", "Справка"}};
    TranslateFormCaptions(f, t);
    EXPECT_EQ(f.Get("Action1").Caption(), "Справка");
}

TEST(FormTranslation, IconsComeFromTheFormIconTable) {
    FormModel f("Form1");
    f.Build({{"aTaskCalc", K::Action, "", "Calculate"},
             {"aUnlisted", K::Action, "", "Other"},
             {"btnCalc", K::BitBtn, "", "Calculate", "", "aTaskCalc"},
             {"btnOther", K::BitBtn, "", "Other", "", "aUnlisted"}});
    // Gives the button a picture of its own first, so that a missing row in the icon table can be
    // told from a picture being reset.
    f.Get("btnOther").SetImage(5, 16);
    test::FakeTexts t;
    TranslateFormCaptions(f, t);
    EXPECT_EQ(f.actions().Find("aTaskCalc")->image_index(), IconIndexOf("calc"));
    EXPECT_EQ(f.actions().image_size(), 16);
    // The button has no picture set here and gets the icon through its action.
    EXPECT_EQ(f.Get("btnCalc").image_index, IconIndexOf("calc"));
    EXPECT_EQ(f.Get("btnOther").image_index, 5) << "no row: the button keeps its picture";
}

TEST(FormTranslation, ControlSpacingFromTheTable) {
    FormModel f("FTAT");
    f.Build({{"btnClose", K::Button}, {"AdvComboBox3", K::ComboBox}, {"Other", K::Button}});
    ApplyControlSpacingTree(f);
    EXPECT_EQ(f.Get("btnClose").spacing, (Spacing{3, 3, 22, 3}));
    EXPECT_EQ(f.Get("AdvComboBox3").spacing, (Spacing{65, 3, 3, 3}));
    // A control without a row in the table keeps the default spacing.
    EXPECT_EQ(f.Get("Other").spacing, Spacing{});
    ApplyControlSpacing("ftat", "btnclose", nullptr);  // absent control: nothing
}

}  // namespace
}  // namespace korv::ui

namespace korv::ui {
namespace {

// The keys a form needs in the language tables, worked out from the
// translation rules for the design texts of MakeForm.
TEST(TranslationKeys, OneForEveryShownDesignText) {
    auto f = MakeForm("FKeys");
    struct Expected {
        const char* section;
        const char* key;
        const char* alternative;
        const char* text;
    };
    // Compared by position, so the rows follow the order in which MakeForm lists the controls,
    // with the form's caption first. Labels carry both of their keys. The combo box yields its
    // items but no key for its text "Two", and edName yields nothing, since edit texts are not
    // translated.
    const Expected expected[] = {
        {"MAIN", "fkeys_caption", "", "Test form"},
        {"MAIN", "fkeys_asave_caption", "", "Save"},
        {"HINT", "fkeys_asave", "", "Save the data"},
        // Panel3 shows no caption; btnSave takes its action's texts.
        {"MAIN", "fkeys_pnltop_caption", "", "Top panel"},
        {"MAIN", "fkeys_btnown_caption", "", "Keep mine"},
        {"MAIN", "fkeys_lblstep_caption", "fkeys_step_labelcaption", "Step"},
        {"MAIN", "fkeys_label_hz_caption", "fkeys_hz_labelcaption", "Frequency"},
        {"MAIN", "fkeys_lblplain_caption", "fkeys_plain_labelcaption", "Plain"},
        {"MAIN", "fkeys_cmbmode_item_0", "", "One"},
        {"MAIN", "fkeys_cmbmode_item_1", "", "Two"},
        {"MAIN", "fkeys_rgkind_caption", "", "Kind"},
        {"MAIN", "fkeys_rgkind_item_0", "", "Overhead"},
        {"MAIN", "fkeys_rgkind_item_1", "", "Cable"},
    };
    const auto keys = TranslationKeys(*f);
    // Both lists are indexed together below, so a difference in length has to end the test here.
    ASSERT_EQ(keys.size(), std::size(expected));
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(keys[i].section, expected[i].section);
        EXPECT_EQ(keys[i].key, expected[i].key);
        EXPECT_EQ(keys[i].alternative, expected[i].alternative);
        EXPECT_EQ(keys[i].design_text, expected[i].text);
    }
}

TEST(TranslationKeys, HelpActionsAndTheSettingsLanguageList) {
    FormModel f("FConfig_New");
    f.Build({{"Action1", K::Action, "", "Action1"},
             {"Language", K::ComboBox, "", "", "", "", "Русский\nEnglish"},
             {"Hz", K::RadioGroup, "", "", "", "", "50\n60"}});
    std::vector<std::string> keys;
    // Joins the parts into the "SECTION.key" form that the test tables use.
    for (auto& k : TranslationKeys(f)) keys.push_back(k.section + "." + k.key);
    // Empty design texts need no key, so neither the form nor the Hz group asks for a caption. The
    // language list is left out altogether, while "50" and "60" get keys although they are only
    // numbers.
    EXPECT_EQ(keys, (std::vector<std::string>{"MAIN.form1_action1_caption", "MAIN.fconfig_new_hz_item_0",
                                              "MAIN.fconfig_new_hz_item_1"}));
}

}  // namespace
}  // namespace korv::ui
