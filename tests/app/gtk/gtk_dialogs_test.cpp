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

}  // namespace
}  // namespace korv::gtk
