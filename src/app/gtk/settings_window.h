#pragma once
// The settings form's window: the widgets of its components, its events
// forwarded to the editor.

#include "app/gtk/form_window.h"
#include "app/ui/settings_form.h"

namespace korv::gtk {

class SettingsWindow : public FormWindow {
public:
    // editor must have been shown (SettingsEditor::Show) and outlive the
    // window.
    SettingsWindow(ui::SettingsEditor& editor, ui::Dialogs& dialogs);
    ~SettingsWindow() override;

private:
    // The window's natural size for its current texts, within the screen.
    void FitToTexts();

    ui::SettingsEditor& editor_;
};

// Opens the settings form over owner for the program's Config and runs it
// until it closes; true when the settings were saved (Config and the file
// then hold them). A failure while filling the form passes on: the form
// does not open.
bool ShowSettingsForm(Gtk::Window* owner, ui::Dialogs& dialogs, ui::DesktopLauncher& launcher,
                      std::function<void()> on_language_switched = {});

}  // namespace korv::gtk
