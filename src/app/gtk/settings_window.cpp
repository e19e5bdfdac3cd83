#include "app/gtk/settings_window.h"

namespace korv::gtk {

SettingsWindow::SettingsWindow(ui::SettingsEditor& editor, ui::Dialogs& dialogs)
    : FormWindow(editor.model(), dialogs), editor_(editor) {
    set_resizable(true);
    // Save and Cancel stay on a small screen; the settings scroll.
    SetScrollingPanel(view().widget(editor.components().pnlMain));
    view().signal_user_input().connect([this](ui::Component& c) {
        editor_.OnInput(c);
        // In another language the texts have other lengths: the window
        // takes the size they need, so that no caption wraps.
        if (&c == editor_.components().Language.get()) FitToTexts();
    });
    view().signal_edit_button().connect([this](ui::Component& c) { editor_.OnEditButton(c); });
    view().signal_clicked().connect([this](ui::Component& c) {
        editor_.OnClicked(c);
        // The advanced group came or went: the window takes the height it
        // needs now.
        if (&c == editor_.components().btnAdvanced.get()) resize(get_width(), 1);
    });
    editor_.close = [this](bool saved) { Close(saved ? ModalResult::Ok : ModalResult::Cancel); };
    close_query = [this] { return editor_.CloseQuery(); };
}

SettingsWindow::~SettingsWindow() { editor_.close = nullptr; }

void SettingsWindow::FitToTexts() {
    int min_w = 0, nat_w = 0, min_h = 0, nat_h = 0;
    get_preferred_width(min_w, nat_w);
    get_preferred_height_for_width(nat_w, min_h, nat_h);
    FitShown({nat_w, nat_h});
}

bool ShowSettingsForm(Gtk::Window* owner, ui::Dialogs& dialogs, ui::DesktopLauncher& launcher,
                      std::function<void()> on_language_switched) {
    ui::SettingsEditor editor(app::Config(), {dialogs, launcher, {}, {}, std::move(on_language_switched)});
    editor.Show();
    SettingsWindow window(editor, dialogs);
    window.ShowModal(owner);
    return editor.saved();
}

}  // namespace korv::gtk
