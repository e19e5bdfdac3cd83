// The settings form opened from the real main window: another language
// picked in its list with the keyboard switches the main window and the
// form at once, the form then lays out to its new texts (no caption wraps
// onto a second line), and Cancel switches both back. Opened in Russian for
// the first time, the form's captions fit on one line as well.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/gtk/gui_support.h"
#include "main_window_fixtures.h"
#include "window_fixture.h"

namespace korv::mainwindow {
namespace {

using namespace test;

void CollectLabels(Gtk::Widget& w, std::vector<Gtk::Label*>& out) {
    if (!w.get_mapped()) return;
    if (auto* l = dynamic_cast<Gtk::Label*>(&w)) out.push_back(l);
    if (auto* c = dynamic_cast<Gtk::Container*>(&w))
        for (Gtk::Widget* child : c->get_children()) CollectLabels(*child, out);
}

// The shown captions that the window lays out on more than one line.
std::vector<std::string> WrappedCaptions(Gtk::Window& w) {
    std::vector<Gtk::Label*> labels;
    CollectLabels(w, labels);
    std::vector<std::string> wrapped;
    for (Gtk::Label* l : labels) {
        const std::string text = l->get_text();
        if (text.empty() || text.find('\n') != std::string::npos) continue;
        const int lines = l->get_layout()->get_line_count();
        if (lines > 1) wrapped.push_back(text + " (" + std::to_string(lines) + " lines)");
    }
    return wrapped;
}

class SettingsLanguage : public RealMainWindow {
protected:
    // Opens the settings form from the ribbon and runs script in it once it
    // is on screen; the script must close it.
    void InSettings(const std::function<void(Gtk::Window&)>& script) {
        bool ran = false;
        auto watch = Glib::signal_timeout().connect(
            [&] {
                for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
                    if (w == window.get() || !w->get_mapped() || w->get_name() != "FConfig_New") continue;
                    korv::test::WaitForFrame(*w);
                    korv::test::FocusWindow(*w);
                    script(*w);
                    ran = true;
                    return false;
                }
                return true;
            },
            50);
        Click("aConfig");
        watch.disconnect();
        EXPECT_TRUE(ran) << "the settings form did not open";
    }

    // The language list of the form set to text with Up and Down keys, as a
    // user picks an item without opening the list.
    static void PickLanguage(Gtk::Window& form, const std::string& text) {
        auto* list = dynamic_cast<Gtk::ComboBoxText*>(FindNamed(form, "Language"));
        ASSERT_NE(list, nullptr);
        list->grab_focus();
        korv::test::Pump();
        for (guint key : {GDK_KEY_Down, GDK_KEY_Up})
            for (int i = 0; i < 10 && list->get_active_text() != text; ++i) korv::test::SendKey(form, key);
        ASSERT_EQ(list->get_active_text(), text);
        korv::test::WaitForFrame(form);
    }

    std::string KindTab() { return window->kind_tabs().get_tab_label_text(*window->kind_tabs().get_nth_page(0)); }
};

// The texts expected are those of the two language tables
// (form1_tab_el_tabset_caption_0, fconfig_new_caption).
TEST_F(SettingsLanguage, AnotherLanguageShowsAtOnceInBothWindowsAndCancelTakesItBack) {
    SetLanguage("English.ini");
    app::Config().Language = "English";
    Open(SmallTask());
    ASSERT_EQ(KindTab(), "OHL");
    InSettings([&](Gtk::Window& form) {
        EXPECT_EQ(form.get_title(), "Settings");
        EXPECT_EQ(WrappedCaptions(form), std::vector<std::string>{}) << "in English";
        PickLanguage(form, "Русский");
        EXPECT_EQ(app::GetLanguageFileName(), "Russian.ini");
        EXPECT_EQ(form.get_title(), "Настройки");
        EXPECT_EQ(KindTab(), "ВЛ") << "the main window is in the new language at once";
        EXPECT_EQ(WrappedCaptions(form), std::vector<std::string>{}) << "after the switch to Russian";
        korv::test::SaveWindowShot(form, "settings_switched_to_ru");
        korv::test::SaveWindowShot(*window, "settings_switched_to_ru_main");
        // And back to English: the captions fit again.
        PickLanguage(form, "English");
        EXPECT_EQ(KindTab(), "OHL");
        EXPECT_EQ(WrappedCaptions(form), std::vector<std::string>{}) << "after the switch back";
        PickLanguage(form, "Русский");
        auto* cancel = dynamic_cast<Gtk::Button*>(FindNamed(form, "BitBtn2"));
        ASSERT_NE(cancel, nullptr);
        cancel->clicked();
    });
    korv::test::Pump();
    EXPECT_EQ(app::GetLanguageFileName(), "English.ini");
    EXPECT_EQ(KindTab(), "OHL") << "Cancel switched the main window back";
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(SettingsLanguage, OpenedInRussianItsCaptionsFitOnOneLine) {
    // The fixture's own language.
    app::Config().Language = "Русский";
    Open(SmallTask());
    ASSERT_EQ(KindTab(), "ВЛ");
    InSettings([&](Gtk::Window& form) {
        EXPECT_EQ(form.get_title(), "Настройки");
        EXPECT_EQ(WrappedCaptions(form), std::vector<std::string>{});
        korv::test::SaveWindowShot(form, "settings_opened_in_ru");
        auto* cancel = dynamic_cast<Gtk::Button*>(FindNamed(form, "BitBtn2"));
        ASSERT_NE(cancel, nullptr);
        cancel->clicked();
    });
}

}  // namespace
}  // namespace korv::mainwindow
