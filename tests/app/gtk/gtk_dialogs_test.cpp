#include "app/gtk/gtk_dialogs.h"

#include <gtest/gtest.h>

#include "gui_support.h"

namespace korv::gtk {
namespace {

// Answers the message box that is about to run with response.
void AnswerNextBox(int response, std::string* text_seen) {
    Glib::signal_timeout().connect_once(
        [response, text_seen] {
            for (auto* w : Gtk::Window::list_toplevels())
                if (auto* d = dynamic_cast<Gtk::MessageDialog*>(w); d && d->get_visible()) {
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

// Fills the input box that is about to run with text and answers it.
void AnswerNextInput(int response, const std::string& text, std::string* prompt_seen, std::string* value_seen) {
    Glib::signal_timeout().connect_once(
        [=] {
            for (auto* w : Gtk::Window::list_toplevels()) {
                auto* d = dynamic_cast<Gtk::Dialog*>(w);
                if (!d || !d->get_visible()) continue;
                for (auto* child : d->get_content_area()->get_children()) {
                    if (auto* label = dynamic_cast<Gtk::Label*>(child)) *prompt_seen = label->get_text();
                    if (auto* entry = dynamic_cast<Gtk::Entry*>(child)) {
                        *value_seen = entry->get_text();
                        entry->set_text(text);
                    }
                }
                test::SaveWindowShot(*d, "input_box");
                d->response(response);
                return;
            }
        },
        50);
}

TEST(GtkDialogs, InputBoxGivesTheTextOnlyOnOk) {
    GtkDialogs gtk_dialogs;
    ui::Dialogs& dialogs = gtk_dialogs;
    std::string prompt, value;
    AnswerNextInput(Gtk::RESPONSE_OK, "  Sheet <2> ", &prompt, &value);
    EXPECT_EQ(dialogs.InputQuery("Лист", "Название", "Лист 1"), std::optional<std::string>("  Sheet <2> "));
    EXPECT_EQ(prompt, "Название");
    EXPECT_EQ(value, "Лист 1");
    AnswerNextInput(Gtk::RESPONSE_CANCEL, "other", &prompt, &value);
    EXPECT_EQ(dialogs.InputQuery("Лист", "Название", "Лист 1"), std::nullopt);
    AnswerNextInput(Gtk::RESPONSE_DELETE_EVENT, "other", &prompt, &value);
    EXPECT_EQ(dialogs.InputQuery("Лист", "Название", "Лист 1"), std::nullopt) << "closing the box cancels";
}

TEST(GtkDialogs, FilePatternsIgnoreLetterCase) {
    struct Case {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"*.pdj", "*.[pP][dD][jJ]"},
        {"*.PD", "*.[pP][dD]"},
        {"a1_?*", "[aA]1_?*"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(CaseInsensitivePattern(c.pattern), c.expected);
    }
    // What the chooser then shows: GTK's own filter matching.
    auto filter = Gtk::FileFilter::create();
    filter->add_pattern(CaseInsensitivePattern("*.pd"));
    for (const char* name : {"study.pd", "STUDY.PD", "Study.Pd"}) {
        SCOPED_TRACE(name);
        GtkFileFilterInfo info{};
        info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
        info.display_name = name;
        EXPECT_TRUE(gtk_file_filter_filter(filter->gobj(), &info));
    }
    GtkFileFilterInfo other{};
    other.contains = GTK_FILE_FILTER_DISPLAY_NAME;
    other.display_name = "study.pdj";
    EXPECT_FALSE(gtk_file_filter_filter(filter->gobj(), &other));
}

}  // namespace
}  // namespace korv::gtk
