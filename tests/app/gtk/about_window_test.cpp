/*
 * Tests the about box in real GTK windows: the copied text, the captions in both languages, the
 * links per locale and the ways to close it. An editor holds the components and the actions, and
 * the window maps each component to a widget, so the tests compare the two sides. Launches go to a
 * recorder, so no browser or mail program starts. The locale and the interface language are
 * process-wide, so each test sets what it depends on before it creates the editor.
 */
#include "app/gtk/about_window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/languages.h"
#include "app/paths.h"
#include "gui_support.h"

namespace korv::gtk {
namespace {

// Sets the locale variables the about box reads for the time of a test.
class LocaleEnv {
public:
    // All three variables are cleared before LC_ALL is set, so nothing from the machine running
    // the test shows through. A null value leaves them all unset.
    explicit LocaleEnv(const char* value) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(name);
            // The old value is copied into a string because the pointer from getenv may become
            // invalid once the environment is changed.
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            unsetenv(name);
        }
        if (value) setenv("LC_ALL", value, 1);
    }
    // An empty optional means the variable was not set, which differs from set but empty, so it is
    // unset again rather than set to "".
    ~LocaleEnv() {
        for (auto& [name, value] : saved_)
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The base folder is a temporary directory without language files, so the texts come from the
// built-in tables. Choosing English in SetUp also undoes a switch to Russian made by an earlier
// test.
class AboutBox : public testing::Test {
protected:
    void SetUp() override {
        app::SetAppBaseDirForTesting(dir.path());
        app::SetInterfaceLanguage(dir.path(), "English.ini");
    }
    test::TempDir dir;
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
};

TEST_F(AboutBox, TheCopyButtonPutsExactlyTwoLinesOnTheClipboard) {
    SystemClipboard clipboard;
    ui::AboutEditor editor(launcher, clipboard);
    AboutWindow window(editor, dialogs);
    window.ShowPlain();
    test::PumpUntil([&] { return window.get_mapped(); });
    // Known other text goes in first, so a button that copies nothing cannot pass on what the
    // clipboard held before.
    Gtk::Clipboard::get()->set_text("something else");
    window.view().widget(editor.components().btnCopy).clicked();
    test::Pump();
    // The expected text turns the build date round by position: a date such as "05.03.2024"
    // becomes "2024/03/05".
    const std::string text = Gtk::Clipboard::get()->wait_for_text();
    // Built from the program's version (6.1.0.1), its build date and a
    // 64-bit Linux build; written out here by hand.
    EXPECT_EQ(text, "KORV120LXv6 6.1.0.1 · " + app::BuildDateText().substr(6, 4) + "/" +
                        app::BuildDateText().substr(3, 2) + "/" + app::BuildDateText().substr(0, 2) +
                        "\nLinux · 64-bit\n");
    // The second line ends with a line break too, hence two breaks for two lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_EQ(editor.information(), text);
}

TEST_F(AboutBox, ShowsTheProgramsDataInTheInterfaceLanguage) {
    ui::RecordingClipboard clipboard;
    for (const char* file : {"English.ini", "Russian.ini"}) {
        SCOPED_TRACE(file);
        // The switch comes before the editor and window are built, so both start in the language
        // that LangText answers in below. The version, build date and platform are expected to be
        // the same in both languages.
        app::SetInterfaceLanguage(dir.path(), file);
        ui::AboutEditor editor(launcher, clipboard);
        AboutWindow window(editor, dialogs);
        window.ShowPlain();
        test::PumpUntil([&] { return window.get_mapped(); });
        const auto& c = editor.components();
        EXPECT_EQ(window.get_title(), app::LangText("about.title"));
        EXPECT_EQ(window.view().widget(c.lblVersion).get_text(), app::LangText("main.version"));
        EXPECT_EQ(window.view().widget(c.lblVersionValue).get_text(), "6.1.0.1");
        EXPECT_EQ(window.view().widget(c.lblBuildValue).get_text(), app::BuildDateText());
        EXPECT_EQ(window.view().widget(c.lblPlatformValue).get_text(), "Linux · 64-bit");
        EXPECT_EQ(window.view().widget(c.btnClose).get_label(), app::LangText("about.close"));
        EXPECT_TRUE(window.view().widget(c.imgLogo).get_pixbuf());
        test::SaveWindowShot(window, std::string("about_box_") + file);
    }
}

TEST_F(AboutBox, SupportLinksFollowTheLocale) {
    struct Case {
        const char* locale;
        std::string site, primary;
        bool reserve;
    };
    // Only the de_DE case expects no reserve address; the other three expect the .com address as
    // the reserve beside their own primary one. be_BY shares the ru_RU site, while kk_KZ has its
    // own.
    const Case cases[] = {
        {"de_DE.UTF-8", "https://korv120.com", "support@korv120.com", false},
        {"ru_RU.UTF-8", "https://korv120.ru", "support@korv120.ru", true},
        {"be_BY.UTF-8", "https://korv120.ru", "support@korv120.ru", true},
        {"kk_KZ.UTF-8", "https://korv120.kz", "support@korv120.kz", true},
    };
    ui::RecordingClipboard clipboard;
    for (auto& k : cases) {
        SCOPED_TRACE(k.locale);
        // Declared first in the loop body, so the locale is in place before the editor is created
        // and is restored only after window and editor are gone.
        LocaleEnv env(k.locale);
        ui::AboutEditor editor(launcher, clipboard);
        AboutWindow window(editor, dialogs);
        window.ShowPlain();
        test::PumpUntil([&] { return window.get_mapped(); });
        const auto& c = editor.components();
        EXPECT_EQ(window.view().widget(c.linkWebsite).get_text(), k.site);
        EXPECT_EQ(window.view().widget(c.linkEmailPrimary).get_text(), k.primary);
        EXPECT_EQ(window.view().widget(c.linkEmailReserve).get_mapped(), k.reserve) << "shown on screen";
        if (k.reserve) {
            EXPECT_EQ(window.view().widget(c.linkEmailReserve).get_text(), "support@korv120.com");
        }
        // The launcher belongs to the fixture and keeps its records between cases; without
        // clearing, the second case would find four runs instead of two.
        launcher.runs.clear();
        editor.OnClicked(*c.linkWebsite);
        editor.OnClicked(*c.linkEmailPrimary);
        EXPECT_EQ(launcher.runs, (std::vector<std::vector<std::string>>{{"xdg-open", k.site},
                                                                         {"xdg-open", "mailto:" + k.primary}}));
        if (k.reserve) test::SaveWindowShot(window, std::string("about_box_") + k.locale);
    }
}

TEST_F(AboutBox, CloseAndEscapeEndTheBox) {
    ui::RecordingClipboard clipboard;
    ui::AboutEditor editor(launcher, clipboard);
    AboutWindow window(editor, dialogs);
    // ShowModal blocks until the box ends, so the click is queued beforehand and fires from the
    // loop that runs inside it.
    Glib::signal_timeout().connect_once(
        [&] { window.view().widget(editor.components().btnClose).clicked(); }, 100);
    EXPECT_EQ(window.ShowModal(nullptr), ModalResult::Cancel);
    // The same window is shown a second time, which also checks that it can be reopened after a
    // close.
    Glib::signal_timeout().connect_once([&] { test::SendKey(window, GDK_KEY_Escape); }, 100);
    EXPECT_EQ(window.ShowModal(nullptr), ModalResult::Cancel);
    EXPECT_FALSE(window.get_visible());
}

}  // namespace
}  // namespace korv::gtk
