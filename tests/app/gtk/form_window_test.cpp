/*
 * Throws from handlers behind buttons, a menu item, a shortcut, text input and the update pass,
 * and checks that the text reaches the ScriptedDialogs list and that the window still works
 * afterwards. The fixture builds the model, sets the action handlers and then shows a FormWindow
 * made from the model and the dialogs; single tests swap in handlers of their own. One test covers
 * exceptions outside such a window, through the last-resort handler. The remaining ones build
 * their own models and check the grid layout and the special component kinds on the allocated
 * widgets.
 */
#include "app/gtk/form_window.h"

#include <gtest/gtest.h>

#include "app/gtk/images.h"
#include "base/errors.h"
#include "gui_support.h"

namespace korv::gtk {
namespace {

using K = ui::ComponentKind;

// A window whose actions fail on purpose, driven as the user drives it:
// buttons, a menu item, a shortcut, a plain button's handler and the
// update timer.
class GuardedWindow : public testing::Test {
protected:
    void SetUp() override {
        model.Build({
            {.name = "aFail", .kind = K::Action, .text = "Fail"},
            {.name = "aCount", .kind = K::Action, .text = "Count"},
            {.name = "btnFail", .kind = K::Button, .text = "Fail", .action = "aFail", .bind = &btnFail},
            {.name = "btnCount", .kind = K::Button, .text = "Count", .action = "aCount", .bind = &btnCount},
            {.name = "btnPlain", .kind = K::Button, .text = "Plain", .bind = &btnPlain},
            {.name = "edName", .kind = K::Edit, .bind = &edName},
        });
        // Shortcut and handlers are set before the window is made; the tests that replace a
        // handler later show that the window also picks up a change made while it is open.
        model.actions().Find("aFail")->SetShortcut("F5");
        model.actions().Find("aFail")->OnExecute([](ui::Action&) { throw base::EZeroDivide("DelZ: Division by zero"); });
        model.actions().Find("aCount")->OnExecute([this](ui::Action&) { ++counted; });
        window = std::make_unique<FormWindow>(model, dialogs);
        window->ShowPlain();
        test::PumpUntil([&] { return window->get_mapped(); });
    }
    ui::FormModel model{"FGuarded"};
    ui::Handle<K::Button> btnFail, btnCount, btnPlain;
    ui::Handle<K::Edit> edName;
    ui::ScriptedDialogs dialogs;
    // Declared after the model and the dialogs it is built from, so it is destroyed before them.
    std::unique_ptr<FormWindow> window;
    int counted = 0;
};

TEST_F(GuardedWindow, AFailingActionShowsItsTextOnceAndTheNextActionStillRuns) {
    window->view().widget(btnFail).clicked();
    test::Pump();
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"DelZ: Division by zero"}));
    window->view().widget(btnCount).clicked();
    EXPECT_EQ(counted, 1);

    Gtk::MenuItem item;
    // The binding is given just the item and the action, and the item stands in no menu, yet its
    // failure must land in the dialogs of the window.
    MenuItemBinding menu(item, *model.actions().Find("aFail"));
    item.activate();
    test::SendKey(*window, GDK_KEY_F5);
    // One message from the button, one from the menu item and one from F5 make 3. An action run by
    // hand reports at every failure, unlike the update handler tested below.
    EXPECT_EQ(dialogs.Messages().size(), 3u) << "menu item and shortcut, one message each";
    window->view().widget(btnCount).clicked();
    EXPECT_EQ(counted, 2);
    EXPECT_TRUE(window->get_visible()) << "the window goes on";
}

TEST_F(GuardedWindow, HandlersOfInputAndPlainButtonsRunInTheSameGuard) {
    // btnPlain has no action, so its click arrives through this signal of the view, with the
    // component as argument.
    window->view().signal_clicked().connect([](ui::Component&) { throw base::EInOutError("Disk full"); });
    window->view().signal_user_input().connect([](ui::Component& c) {
        // Only the exact text "x" throws, so the second edit to "xy" adds no message and the list
        // stays at two.
        if (c.Text() == "x") throw base::EConvertError("Bad name");
    });
    window->view().widget(btnPlain).clicked();
    window->view().widget(edName).set_text("x");
    window->view().widget(edName).set_text("xy");
    test::Pump();
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Disk full", "Bad name"}));
    // The failed handler must leave the connection between entry and component intact, otherwise
    // the component would still hold "x".
    EXPECT_EQ(edName->Text(), "xy") << "input after the failure still reaches the component";
}

TEST_F(GuardedWindow, AFailingUpdateHandlerShowsOnceNotOnEveryTick) {
    int updates = 0;
    model.actions().Find("aCount")->OnUpdate([&](ui::Action&) {
        // Counted before the throw, so the count shows that the handler goes on being called after
        // its first failure.
        ++updates;
        throw base::EDatabaseError("Catalog locked");
    });
    for (int i = 0; i < 4; ++i) {
        // Pumped after each poke, so that the four requests cannot fall together into one pass.
        window->updater().Poke();
        test::Pump();
    }
    EXPECT_GE(updates, 4);
    // At least four failures, one message: a repeated failure of an update handler is held back,
    // or the user would face a new box at every tick.
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Catalog locked"}));
}

// The toolkit's own errors are shown with their text too.
TEST_F(GuardedWindow, ToolkitErrorsAreShownWithTheirText) {
    // Replaces the counting handler from SetUp. In the glibmm that belongs to gtkmm 3, Glib::Error
    // does not derive from std::exception, so a guard that catches only the latter would let this
    // one through.
    model.actions().Find("aCount")->OnExecute(
        [](ui::Action&) { throw Glib::FileError(Glib::FileError::NO_SUCH_ENTITY, "No such file: a.pdj"); });
    window->view().widget(btnCount).clicked();
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"No such file: a.pdj"}));
}

// Behind the guards: an exception escaping any other signal handler is
// shown and the program goes on.
TEST(LastResort, AnExceptionEscapingASignalHandlerIsShown) {
    ui::ScriptedDialogs dialogs;
    // glibmm catches what a slot throws before it can cross the C code of GLib and hands it to the
    // registered handlers; if none of them takes it, the process ends. There is no FormWindow
    // here, so no guard of a window can step in first.
    InstallLastResortHandler(dialogs);
    Gtk::Button button;
    button.signal_clicked().connect([] { throw base::Exception("Escaped"); });
    button.clicked();
    button.clicked();
    // Nothing is held back at this level: two clicks, two messages.
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Escaped", "Escaped"}));
}

// Containers laid out as grids: each child in the cell its row names.
TEST(FormViewLayout, GridCellsAndSpans) {
    ui::FormModel model("FGrid");
    ui::Handle<K::Label> a, b, wide;
    ui::Handle<K::Edit> edit;
    // The cells in at are row and column from 0, then the rows and columns spanned: {2, 0, 1, 2}
    // is the third row from the first column on, one row high and two columns wide.
    model.Build({{.name = "pnlGrid", .kind = K::Panel, .flags = ui::cfGrid},
                 {.name = "lblA", .kind = K::Label, .parent = "pnlGrid", .text = "A", .at = {0, 0}, .bind = &a},
                 {.name = "edA", .kind = K::Edit, .parent = "pnlGrid", .flags = ui::cfExpand, .at = {0, 1},
                  .size = {200, 0}, .bind = &edit},
                 {.name = "lblB", .kind = K::Label, .parent = "pnlGrid", .text = "B", .at = {1, 0}, .bind = &b},
                 {.name = "lblWide", .kind = K::Label, .parent = "pnlGrid", .text = "Across both columns",
                  .at = {2, 0, 1, 2}, .bind = &wide}});
    ui::ScriptedDialogs dialogs;
    FormWindow window(model, dialogs);
    window.ShowPlain();
    test::PumpUntil([&] { return window.get_mapped(); });
    // Being mapped is not enough; the comparisons need the allocations of a finished layout.
    test::WaitForFrame(window);
    FormView& v = window.view();
    auto at = [](Gtk::Widget& w) { return w.get_allocation(); };
    EXPECT_EQ(at(v.widget(a)).get_x(), at(v.widget(b)).get_x()) << "one column";
    EXPECT_LT(at(v.widget(a)).get_y(), at(v.widget(b)).get_y()) << "rows in order";
    EXPECT_GT(at(v.widget(edit)).get_x(), at(v.widget(a)).get_x()) << "the second column";
    EXPECT_EQ(at(v.widget(edit)).get_y(), at(v.widget(a)).get_y()) << "the same row";
    EXPECT_GE(at(v.widget(edit)).get_width(), 200) << "its minimum size";
    // The width from the left edge of A to the right edge of the edit. If A began at 10 and the
    // edit ran from 60 to 260, the label would have to be at least 250 wide.
    EXPECT_GE(at(v.widget(wide)).get_width(), at(v.widget(edit)).get_x() + at(v.widget(edit)).get_width() -
                                                  at(v.widget(a)).get_x())
        << "the spanning label covers both columns";
    test::SaveWindowShot(window, "form_view_grid");
}

TEST(FormViewKinds, LinksMaskedEditsStylesAndPictures) {
    ui::FormModel model("FKinds");
    ui::Handle<K::LinkLabel> link;
    ui::Handle<K::Edit> key;
    ui::Handle<K::Label> red;
    ui::Handle<K::Image> logo;
    ui::Handle<K::ProgressBar> bar;
    model.Build({{.name = "linkSite", .kind = K::LinkLabel, .text = "https://example.org", .bind = &link},
                 {.name = "API_KEY", .kind = K::Edit, .text = "secret", .flags = ui::cfMasked, .bind = &key},
                 {.name = "lblRed", .kind = K::Label, .text = "Red", .style = {.color = 0x0000FF, .bold = true},
                  .bind = &red},
                 {.name = "imgLogo", .kind = K::Image, .text = "KORV120_ABOUT_LOGO", .flags = ui::cfFit,
                  .size = {64, 64}, .bind = &logo},
                 {.name = "bar", .kind = K::ProgressBar, .bind = &bar}});
    ui::ScriptedDialogs dialogs;
    FormWindow window(model, dialogs);
    std::vector<std::string> clicked;
    window.view().signal_clicked().connect([&](ui::Component& c) { clicked.push_back(c.name()); });
    window.ShowPlain();
    test::PumpUntil([&] { return window.get_mapped(); });
    test::WaitForFrame(window);
    FormView& v = window.view();

    EXPECT_FALSE(v.widget(key).get_visibility()) << "masked";
    key->SetMasked(false);
    EXPECT_TRUE(v.widget(key).get_visibility());

    // A click on the link is the form's click of it.
    GdkEvent* e = gdk_event_new(GDK_BUTTON_RELEASE);
    // gdk_event_free releases the event's window, so the event needs a reference of its own;
    // without it the window would lose one that belongs to GTK.
    e->button.window = GDK_WINDOW(g_object_ref(window.get_window()->gobj()));
    e->button.button = 1;
    // Delivered directly to the label's parent, with no search for the widget under the pointer,
    // so the event needs no coordinates.
    gtk_widget_event(GTK_WIDGET(v.widget(link).get_parent()->gobj()), e);
    gdk_event_free(e);
    EXPECT_EQ(clicked, (std::vector<std::string>{"linkSite"}));

    // The fitted picture: 128 pixels scaled into 64, in proportion.
    auto shown = v.widget(logo).get_pixbuf();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->get_width(), 64);
    EXPECT_EQ(shown->get_height(), 64);
    // The view keeps the picture in its full size beside the scaled copy that the widget shows.
    EXPECT_EQ(v.view(logo).picture()->get_width(), 128);

    bar->SetPosition(40);
    EXPECT_DOUBLE_EQ(v.widget(bar).get_fraction(), 0.4);
    // The bar runs to 100 here, so 40 gives 0.4, while 150 is cut to a full bar and does not give
    // 1.5.
    bar->SetPosition(150);
    EXPECT_DOUBLE_EQ(v.widget(bar).get_fraction(), 1.0);

    // The label's colour (0x00BBGGRR 0x0000FF: red) reaches its text.
    bool red_text = false;
    for (const auto& attr : v.widget(red).get_attributes().get_iter().get_attrs()) {
        // The cast below is valid only for colour attributes, which share the PangoAttrColor
        // layout; the bold attribute has another one.
        if (attr.get_type() != Pango::ATTR_FOREGROUND) continue;
        auto color = reinterpret_cast<const PangoAttrColor*>(attr.gobj())->color;
        // Pango's channels have 16 bits, so a full 0xFF arrives as 0xFFFF.
        red_text = color.red == 0xFFFF && color.green == 0 && color.blue == 0;
    }
    EXPECT_TRUE(red_text);
    test::SaveWindowShot(window, "form_view_kinds");
}

}  // namespace
}  // namespace korv::gtk
