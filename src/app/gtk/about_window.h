#pragma once
// The about box's window, and the clipboard of the display.

#include "app/gtk/form_window.h"
#include "app/ui/about_box.h"

namespace korv::gtk {

class SystemClipboard : public ui::Clipboard {
public:
    void SetText(const std::string& text) override;
};

class AboutWindow : public FormWindow {
public:
    AboutWindow(ui::AboutEditor& editor, ui::Dialogs& dialogs);
    ~AboutWindow() override;

private:
    ui::AboutEditor& editor_;
};

// ShowAboutBox: creates the box, shows it modally over owner, frees it.
void ShowAboutBox(Gtk::Window* owner, ui::Dialogs& dialogs, ui::DesktopLauncher& launcher);

}  // namespace korv::gtk
