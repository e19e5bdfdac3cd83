/*
 * Drives the GTK message, question, input and colour boxes without a user. A box keeps its caller
 * waiting while the main loop runs, so a test first queues a timeout that will find the box,
 * inspect it and respond, and only then makes the call. Checks therefore sit in two places: in the
 * callback, on the live widgets, and after the call, on the returned value. The remaining tests
 * cover file patterns, stored colours and the choice of owner window.
 */
#include "app/gtk/gtk_dialogs.h"

#include <gtest/gtest.h>

#include "gui_support.h"

namespace korv::gtk {
namespace {

// Answers the message box that is about to run with response.
void AnswerNextBox(int response, std::string* text_seen) {
    // Fires a single time, 50 ms from now, so the box has to be up by then; OnNextDialog below
    // keeps looking instead.
    Glib::signal_timeout().connect_once(
        [response, text_seen] {
            // The dialog calls hand out no widget, so the box is picked out of the program's
            // toplevel windows by type and visibility.
            for (auto* w : Gtk::Window::list_toplevels())
                if (auto* d = dynamic_cast<Gtk::MessageDialog*>(w); d && d->get_visible()) {
                    // Copied before the response is sent, because that ends the box.
                    if (text_seen) *text_seen = d->property_text().get_value();
                    test::SaveWindowShot(*d, "message_box");
                    d->response(response);
                    return;
                }
        },
        50);
}

TEST(GtkDialogs, OnlyYesConfirmsAndClosingIsCancel) {
    GtkDialogs gtk_dialogs;
    ui::Dialogs& dialogs = gtk_dialogs;
    struct Case {
        int response;
        ui::MessageResult expected;
    };
    // GTK reports a box closed by the window manager as RESPONSE_DELETE_EVENT; it has to count as
    // Cancel, not as No.
    const Case cases[] = {{Gtk::RESPONSE_YES, ui::MessageResult::Yes},
                          {Gtk::RESPONSE_NO, ui::MessageResult::No},
                          {Gtk::RESPONSE_CANCEL, ui::MessageResult::Cancel},
                          {Gtk::RESPONSE_DELETE_EVENT, ui::MessageResult::Cancel}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.response);
        std::string seen;
        AnswerNextBox(c.response, &seen);
        EXPECT_EQ(dialogs.Ask("Save the changes? <b>1 & 2</b>", ui::MessageButtons::YesNoCancel), c.expected);
        EXPECT_EQ(seen, "Save the changes? <b>1 & 2</b>") << "plain text, never markup";
    }
}

TEST(GtkDialogs, ConvertedPatternsShowStudiesWhateverTheirCase) {
    // What the chooser shows: GTK's own filter matching.
    auto filter = Gtk::FileFilter::create();
    // The pattern becomes "*.[pP][dD]", since the filter's own matching distinguishes case.
    filter->add_pattern(CaseInsensitivePattern("*.pd"));
    for (const char* name : {"study.pd", "STUDY.PD", "Study.Pd"}) {
        SCOPED_TRACE(name);
        GtkFileFilterInfo info{};
        // Tells GTK which fields are filled in; a pattern rule is skipped unless the display name
        // is among them.
        info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
        info.display_name = name;
        EXPECT_TRUE(gtk_file_filter_filter(filter->gobj(), &info));
    }
    GtkFileFilterInfo other{};
    other.contains = GTK_FILE_FILTER_DISPLAY_NAME;
    // The pattern has to match the whole name, so one extra letter is enough to reject it.
    other.display_name = "study.pdj";
    EXPECT_FALSE(gtk_file_filter_filter(filter->gobj(), &other));
}

}  // namespace
}  // namespace korv::gtk

#include "settings/languages.h"
#include "settings/paths.h"

namespace korv::gtk {
namespace {

// Runs act on the dialog that is about to be shown, once it is.
template <class D>
void OnNextDialog(std::function<void(D&)> act) {
    // The timeout's slot may be copied; the shared pointer keeps a single act, with its captures,
    // behind all copies.
    auto pending = std::make_shared<std::function<void(D&)>>(std::move(act));
    Glib::signal_timeout().connect(
        [pending] {
            for (auto* w : Gtk::Window::list_toplevels())
                if (auto* d = dynamic_cast<D*>(w); d && d->get_mapped()) {
                    (*pending)(*d);
                    // Removes the timeout, so act runs for one dialog only.
                    return false;
                }
            return true;  // not shown yet
        },
        30);
}

std::string ButtonLabel(Gtk::Dialog& d, int response) {
    auto* b = dynamic_cast<Gtk::Button*>(d.get_widget_for_response(response));
    return b ? std::string(b->get_label()) : std::string("<none>");
}

// The interface language is shared by the whole process and outlives a test, so TearDown puts
// English back, even after a failed check.
class GtkDialogsLanguage : public testing::Test {
protected:
    void SetUp() override { app::SetAppBaseDirForTesting(dir.path()); }
    void TearDown() override { app::SetInterfaceLanguage(dir.path(), "English.ini"); }
    test::TempDir dir;
};

TEST_F(GtkDialogsLanguage, QuestionButtonsSpeakTheInterfaceLanguage) {
    struct Case {
        const char* file;
        std::vector<std::string> captions;  // Yes, No, Cancel
    };
    const Case cases[] = {{"Russian.ini", {"Да", "Нет", "Отмена"}}, {"English.ini", {"Yes", "No", "Cancel"}}};
    // One object serves both languages, which shows that captions are looked up for each box and
    // not kept from construction.
    GtkDialogs gtk_dialogs;
    ui::Dialogs& dialogs = gtk_dialogs;
    for (auto& c : cases) {
        SCOPED_TRACE(c.file);
        app::SetInterfaceLanguage(dir.path(), c.file);
        std::vector<std::string> seen;
        OnNextDialog<Gtk::MessageDialog>([&](Gtk::MessageDialog& d) {
            seen = {ButtonLabel(d, Gtk::RESPONSE_YES), ButtonLabel(d, Gtk::RESPONSE_NO),
                    ButtonLabel(d, Gtk::RESPONSE_CANCEL)};
            test::SaveWindowShot(d, std::string("question_") + c.file);
            d.response(Gtk::RESPONSE_NO);
        });
        EXPECT_EQ(dialogs.Ask("Save the changes?", ui::MessageButtons::YesNoCancel), ui::MessageResult::No);
        EXPECT_EQ(seen, c.captions);
    }
}

TEST(GtkDialogs, AQuestionWithItsOwnButtons) {
    GtkDialogs gtk_dialogs;
    ui::Dialogs& dialogs = gtk_dialogs;
    const std::vector<std::string> buttons = {"Replace", "Add data", "Cancel"};
    struct Case {
        int response;
        int expected;
    };
    // The response of an own button is its index in the list. Closing the box sends
    // RESPONSE_DELETE_EVENT, which is -4 in GTK, and must come back as -1.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{Gtk::RESPONSE_DELETE_EVENT, -1}}) {
        SCOPED_TRACE(c.response);
        std::vector<std::string> seen;
        OnNextDialog<Gtk::MessageDialog>([&](Gtk::MessageDialog& d) {
            for (int i = 0; i < 3; ++i) seen.push_back(ButtonLabel(d, i));
            if (c.response == 0) test::SaveWindowShot(d, "question_own_buttons");
            d.response(c.response);
        });
        EXPECT_EQ(dialogs.Choose("The sheet holds data.", buttons), c.expected);
        EXPECT_EQ(seen, buttons);
    }
}

TEST(GtkDialogs, InputBoxGivesTheTypedTextOrNothing) {
    GtkDialogs gtk_dialogs;
    ui::Dialogs& dialogs = gtk_dialogs;
    OnNextDialog<Gtk::Dialog>([](Gtk::Dialog& d) {
        auto children = d.get_content_area()->get_children();
        for (auto* w : children)
            if (auto* e = dynamic_cast<Gtk::Entry*>(w)) {
                EXPECT_EQ(e->get_text(), "Line 1");
                e->set_text("Line 2");
            }
        test::SaveWindowShot(d, "input_box");
        d.response(Gtk::RESPONSE_OK);
    });
    EXPECT_EQ(dialogs.InputQuery("Rename", "Sheet name:", "Line 1"), std::optional<std::string>("Line 2"));
    OnNextDialog<Gtk::Dialog>([](Gtk::Dialog& d) { d.response(Gtk::RESPONSE_DELETE_EVENT); });
    // Closing gives no value at all, which stays distinct from an empty text that was confirmed.
    EXPECT_EQ(dialogs.InputQuery("Rename", "Sheet name:", "Line 1"), std::nullopt);
}

TEST(GtkDialogs, ColourChooserKeepsTheStoredByteOrder) {
    // 0x00BBGGRR: 0x0000FF is pure red, 0xFF0000 pure blue.
    EXPECT_EQ(StoredColorToRgba(0x0000FF).get_red(), 1.0);
    EXPECT_EQ(StoredColorToRgba(0x0000FF).get_blue(), 0.0);
    // Three different bytes (blue 0x12, green 0x34, red 0x56) reveal swapped channels as well as
    // rounding loss on the way through fractions.
    EXPECT_EQ(RgbaToStoredColor(StoredColorToRgba(0x123456)), 0x123456);
    GtkDialogs dialogs;
    OnNextDialog<Gtk::ColorChooserDialog>([](Gtk::ColorChooserDialog& d) {
        EXPECT_EQ(RgbaToStoredColor(d.get_rgba()), 0x00FF00);
        Gdk::RGBA blue;
        // Green reads the same in either byte order; blue does not, so this answer is what tests
        // the order: (0, 0, 1) must return as 0xFF0000.
        blue.set_rgba(0, 0, 1);
        d.set_rgba(blue);
        d.response(Gtk::RESPONSE_OK);
    });
    EXPECT_EQ(dialogs.ChooseColor(0x00FF00, "Colour"), std::optional<ui::StoredColor>(0xFF0000));
    OnNextDialog<Gtk::ColorChooserDialog>([](Gtk::ColorChooserDialog& d) { d.response(Gtk::RESPONSE_CANCEL); });
    EXPECT_EQ(dialogs.ChooseColor(0x00FF00, "Colour"), std::nullopt);
}

TEST(GtkDialogs, EveryBoxBelongsToTheActiveWindow) {
    Gtk::Window main_window, form;
    main_window.set_title("main");
    main_window.show();
    form.set_title("form");
    form.set_modal(true);
    form.set_transient_for(main_window);
    form.show();
    test::PumpUntil([&] { return form.get_mapped(); });
    GtkDialogs dialogs;  // no parent given
    EXPECT_EQ(dialogs.Owner(), &form) << "the modal form, shown last";
    Gtk::Window* owner = nullptr;
    OnNextDialog<Gtk::MessageDialog>([&](Gtk::MessageDialog& d) {
        owner = d.get_transient_for();
        d.response(Gtk::RESPONSE_OK);
    });
    dialogs.ShowMessage("Done", ui::MessageKind::Information, "");
    EXPECT_EQ(owner, &form);
    // The same object is asked again, so the owner has to be worked out at each call.
    form.hide();
    test::Pump();
    EXPECT_EQ(dialogs.Owner(), &main_window);
    GtkDialogs with_parent(&main_window);
    // With the form back on screen, a lookup of the active window would give the form, not the
    // parent.
    form.show();
    test::PumpUntil([&] { return form.get_mapped(); });
    EXPECT_EQ(with_parent.Owner(), &main_window) << "a parent given wins";
}

// A message box that a button brings up while its tooltip shows sends the
// tooltip away.
TEST(GtkDialogs, AMessageBoxSendsTheTooltipUnderItAway) {
    // The button at the left end of a wide window: the box, centred on
    // the window, does not cover it.
    Gtk::Window window;
    Gtk::Box row;
    Gtk::Button button("Check");
    button.set_tooltip_text("Checks the task");
    row.pack_start(button, Gtk::PACK_SHRINK);
    window.add(row);
    window.set_default_size(1600, 300);
    window.move(0, 0);
    window.show_all();
    // The button's allocation and root position are dependable only once the window is laid out
    // and shown.
    test::WaitForFrame(window);
    const auto [x, y] = test::RootCentre(button);
    // Starting away from the button makes the next move enter it, wherever the pointer was before.
    ASSERT_TRUE(test::MovePointer(x, y + 150));
    ASSERT_TRUE(test::MovePointer(x, y));
    ASSERT_TRUE(test::PumpUntil(test::TooltipShown, 5000)) << "the button shows its tooltip";
    GtkDialogs dialogs(&window);
    // Both start at the failing value, so a callback that never ran cannot pass.
    bool shown_with_box = true, box = false;
    OnNextDialog<Gtk::MessageDialog>([&](Gtk::MessageDialog& d) {
        // Runs the main loop for a few frames, giving the tooltip time to go before it is looked
        // for.
        test::WaitForFrame(d);
        box = true;
        shown_with_box = test::TooltipShown();
        d.response(Gtk::RESPONSE_OK);
    });
    button.signal_clicked().connect([&] { dialogs.ShowMessage("Done", ui::MessageKind::Information, ""); });
    // Returns only after the box is answered, so both flags are final below.
    button.clicked();
    ASSERT_TRUE(box);
    EXPECT_FALSE(shown_with_box);
}

// Each letter turns into a lower and upper pair, lower first whatever the input; digits,
// punctuation and wildcards pass through.
TEST(GtkDialogs, FilePatternsIgnoreLetterCase) {
    EXPECT_EQ(CaseInsensitivePattern("*.db"), "*.[dD][bB]");
    EXPECT_EQ(CaseInsensitivePattern("*.PDJ"), "*.[pP][dD][jJ]");
    EXPECT_EQ(CaseInsensitivePattern("a1_?"), "[aA]1_?");
}

}  // namespace
}  // namespace korv::gtk
