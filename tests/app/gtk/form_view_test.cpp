/*
 * Builds small form models, shows them through a FormView in a real window and checks the traffic
 * both ways: what is done to a widget must arrive in its component, and what the program does to a
 * component or action must arrive in the widget. Build fills the handles given as bind, and the
 * tests later use these to reach the typed widgets, so Build comes first, then the view, then the
 * lookups. Reactions to simulated user input and update passes are checked after the event loop
 * was pumped, while program changes are mostly checked straight away.
 */
#include "app/gtk/form_view.h"

#include <gtest/gtest.h>

#include "app/ui/change_tracking.h"
#include "app/ui/form_translation.h"
#include "app/ui/icons.h"
#include "gui_support.h"

namespace korv::gtk {
namespace {

using K = ui::ComponentKind;

// A language table with two entries, both for the form FView. The keys are lower case and start
// with the form's name, so forms of other names get no text from it.
class TableTexts : public ui::LanguageTexts {
public:
    // An empty result stands for a missing entry.
    std::string FileText(const std::string& s, const std::string& k) const override {
        return s == "MAIN" && k == "fview_asave_caption" ? "Speichern" : "";
    }
    // Falls back to the caller's default. Item numbers count from 0, so item_1 is the second radio
    // button: "Cable" becomes "Kabel", while "Overhead" has no entry.
    std::string Lookup(const std::string& s, const std::string& k, const std::string& def) const override {
        if (s == "MAIN" && k == "fview_rgkind_item_1") return "Kabel";
        return def;
    }
};

TEST(FormView, WidgetsFollowTheComponentsAndUserInputReachesThem) {
    ui::FormModel model("FView");
    ui::Handle<K::BitBtn> btnSave;
    ui::Handle<K::RadioGroup> rgKind;
    ui::Handle<K::CheckBox> wGraph;
    ui::Handle<K::NumberBox> Hz;
    ui::Handle<K::ComboBox> cmbMode;
    model.Build({
        {"aSave", K::Action, "", "Save"},
        {"Panel1", K::Panel, "", "Panel1"},
        {.name = "btnSave", .kind = K::BitBtn, .parent = "Panel1", .text = "Save", .action = "aSave", .bind = &btnSave},
        {.name = "rgKind", .kind = K::RadioGroup, .parent = "Panel1", .text = "Kind", .items = "Overhead\nCable",
         .bind = &rgKind},
        {.name = "wGraph", .kind = K::CheckBox, .parent = "Panel1", .text = "Draw", .bind = &wGraph},
        {.name = "Hz", .kind = K::NumberBox, .parent = "Panel1", .bind = &Hz},
        {.name = "cmbMode", .kind = K::ComboBox, .parent = "Panel1", .items = "One\nTwo", .bind = &cmbMode},
    });
    // Set before the view exists, so the view has to take over "nothing selected" when it is
    // constructed, not just on a later change.
    model.Get("rgKind").SetItemIndex(-1);
    Gtk::Window window;
    FormView view(model);
    window.add(view.root());
    window.set_default_size(320, 300);
    window.show_all();
    test::PumpUntil([&] { return window.get_window() && window.get_window()->is_viewable(); });

    bool saving = false;
    // The handler reads saving by reference at every pass; flipping the variable has no effect on
    // the button until the next pass has run.
    model.actions().Find("aSave")->OnUpdate([&](ui::Action& a) { a.SetEnabled(saving); });
    ActionUpdater updater(model.actions(), 100000);
    updater.Poke();
    test::Pump();
    // This pointer is used to the end of the test, so translation and caption changes must alter
    // this very button and not replace it.
    Gtk::Button* save = &view.widget(btnSave);
    EXPECT_FALSE(save->get_sensitive());

    ui::TranslateFormCaptions(model, TableTexts());
    test::Pump();
    EXPECT_EQ(save->get_label(), "Speichern");
    auto* image = dynamic_cast<Gtk::Image*>(save->get_image());
    EXPECT_EQ(image, nullptr) << "no icon row for this form";

    // Radio group with nothing selected: none of its visible buttons active.
    std::vector<Gtk::RadioButton*> radios = view.view(rgKind).buttons();
    // Must stop the test on a wrong count, since radios[1] is used below. GTK itself keeps one
    // button of a radio group active, so an empty selection cannot come from just clearing both
    // visible ones.
    ASSERT_EQ(radios.size(), 2u);
    for (auto* r : radios) EXPECT_TRUE(r->get_visible());
    EXPECT_EQ(radios[1]->get_label(), "Kabel");
    EXPECT_FALSE(radios[0]->get_active());
    EXPECT_FALSE(radios[1]->get_active());

    ui::ChangeTracker tracker;
    bool valid;
    const std::string fields = "rgKind;wGraph;Hz;cmbMode";
    // The baseline is taken after translation and before the input, so the later difference comes
    // from the input alone.
    tracker.SetBaseline(ui::CollectInputValues(model, fields, valid));

    // The user clicks and types: the components follow, the tracker sees it.
    radios[1]->set_active(true);
    view.widget(wGraph).set_active(true);
    // Typed with a decimal comma; the collected value below has a point.
    view.widget(Hz).set_text("12,5");
    view.widget(cmbMode).set_active(0);
    test::Pump();
    EXPECT_EQ(model.Get("rgKind").ItemIndex(), 1);
    EXPECT_EQ(model.Get("wGraph").CheckState(), 1);
    EXPECT_TRUE(model.Get("Hz").number()->Modified());
    // An entry is name, length of the value, value: "12.5" has 4 characters, and the combo box
    // gives index and text, "0|One", which has 5. The order is that of the names in fields.
    EXPECT_EQ(ui::CollectInputValues(model, fields, valid), "rgKind:1:1;wGraph:1:1;Hz:4:12.5;cmbMode:5:0|One;");
    EXPECT_TRUE(tracker.Changed(ui::CollectInputValues(model, fields, valid)));

    // The program resets them: the widgets follow, the components are not
    // marked as edited by the user.
    model.Get("rgKind").SetItemIndex(-1);
    model.Get("Hz").number()->SetValue(50);
    // Writing the box's own text back must neither change the value nor set the Modified flag that
    // typing set before.
    model.Get("Hz").SetText(model.Get("Hz").Text());
    EXPECT_FALSE(radios[1]->get_active());
    EXPECT_EQ(view.widget(Hz).get_text(), "50");
    EXPECT_FALSE(model.Get("Hz").number()->Modified());

    // A caption the program gives the action reaches the button whose
    // caption is linked to it.
    model.actions().Find("aSave")->SetCaption("Sichern");
    // No pumping in between: the caption passes through at once, even though translation had
    // already replaced the first one.
    EXPECT_EQ(save->get_label(), "Sichern");

    saving = true;
    updater.Poke();
    test::Pump();
    EXPECT_TRUE(save->get_sensitive());
    EXPECT_GE(updater.passes(), 2);
    test::SaveWindowShot(window, "form_view");
}

TEST(FormView, IconsOnActionBoundButtonsAndFolderEdits) {
    ui::FormModel model("FConfig_New");
    ui::Handle<K::ButtonEdit> Path_DB;
    model.Build({{"aOk", K::Action, "", "OK"},
                 {.name = "Path_DB", .kind = K::ButtonEdit, .text = "/data/", .bind = &Path_DB},
                 {"btnOk", K::BitBtn, "", "OK", "", "aOk"}});
    Gtk::Window window;
    FormView view(model);
    window.add(view.root());
    window.show_all();
    ui::TranslateFormCaptions(model, TableTexts());
    EXPECT_TRUE(view.widget(Path_DB).get_icon_pixbuf(Gtk::ENTRY_ICON_SECONDARY));
    // Build gives Path_DB no image, and the language table has no entry for this form, yet the
    // index must be in place once the translation has run.
    EXPECT_EQ(model.Get("Path_DB").image_index, ui::IconIndexOf("folders"));
}

TEST(FormView, OnlyABoxOnScreenMakesTheFormInvalid) {
    ui::FormModel model("FTabs");
    ui::Handle<K::PageControl> pages;
    ui::Handle<K::NumberBox> Hmin;
    model.Build({{.name = "pages", .kind = K::PageControl, .bind = &pages},
                 {"tabA", K::TabSheet, "pages", "A"},
                 {"tabB", K::TabSheet, "pages", "B"},
                 {"Rg", K::NumberBox, "tabA"},
                 {.name = "Hmin", .kind = K::NumberBox, .parent = "tabB", .bind = &Hmin}});
    Gtk::Window window;
    FormView view(model);
    window.add(view.root());
    window.show_all();
    test::PumpUntil([&] { return window.get_window() && window.get_window()->is_viewable(); });
    view.widget(Hmin).set_text("abc");
    test::Pump();
    // Starts as false, so the check below also proves that the call writes it.
    bool valid = false;
    // An empty box is collected as 0. Text that is no number is kept behind an exclamation mark,
    // so "!abc" counts 4 characters.
    EXPECT_EQ(ui::CollectInputValues(model, "Rg;Hmin", valid), "Rg:1:0;Hmin:4:!abc;");
    EXPECT_TRUE(valid) << "page B is in the background";
    // Pages count from 0, so this brings tabB with the bad text to the front. The text itself
    // stays as it was; only its being on screen turns the result invalid.
    view.widget(pages).set_current_page(1);
    test::Pump();
    ui::CollectInputValues(model, "Rg;Hmin", valid);
    EXPECT_FALSE(valid);
    test::SaveWindowShot(window, "form_view_tabs");
}

// A window shows all its widgets at once; what the program or an action
// hid must stay hidden through that.
TEST(FormView, HiddenStaysHiddenWhenTheWindowShowsAll) {
    ui::FormModel model("FHide");
    model.Build({{"aHidden", K::Action, "", "Hidden"},
                 {"btnHidden", K::Button, "", "Hidden", "", "aHidden"},
                 {"Hz", K::NumberBox},
                 {"Step", K::NumberBox}});
    // Hidden before the view and the menu binding exist, so both must read the action's state when
    // they are made.
    model.actions().Find("aHidden")->SetVisible(false);
    Gtk::Window window;
    Gtk::Box box(Gtk::ORIENTATION_VERTICAL);
    FormView view(model);
    box.pack_start(view.root());
    Gtk::MenuItem item;
    box.pack_start(item);
    MenuItemBinding menu(item, *model.actions().Find("aHidden"));
    window.add(box);
    model.Get("Step").SetVisible(false);
    // Hidden and shown again before show_all: showing must also undo whatever kept the widget out
    // of show_all, or Hz would stay away.
    model.Get("Hz").SetVisible(false);
    model.Get("Hz").SetVisible(true);
    // GTK's show_all makes all children visible except those marked to be left out, so plain
    // hiding before this call would be lost.
    window.show_all();
    test::PumpUntil([&] { return window.get_window() && window.get_window()->is_viewable(); });
    struct Case {
        const char* what;
        Gtk::Widget* widget;
        bool visible;
    };
    const Case cases[] = {{"button of a hidden action", view.Widget("btnHidden"), false},
                          {"menu item of a hidden action", &item, false},
                          {"component hidden by the program", view.Widget("Step"), false},
                          {"component shown again", view.Widget("Hz"), true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.widget, nullptr);
        EXPECT_EQ(c.widget->get_visible(), c.visible);
    }
    // The exemption from show_all must not be permanent: the button and the menu item both come
    // back with the action, without another show_all.
    model.actions().Find("aHidden")->SetVisible(true);
    EXPECT_TRUE(view.Widget("btnHidden")->get_visible());
    EXPECT_TRUE(item.get_visible());
}

}  // namespace
}  // namespace korv::gtk
