/*
 * Runs the about box as a modal form: ShowAboutBox builds clipboard, editor and window on its
 * stack in that order, because each later object refers to earlier ones and must be destroyed
 * first.
 */
#include "app/gtk/about_window.h"

namespace korv::gtk {

void SystemClipboard::SetText(const std::string& text) { Gtk::Clipboard::get()->set_text(text); }

AboutWindow::AboutWindow(ui::AboutEditor& editor, ui::Dialogs& dialogs)
    : FormWindow(editor.model(), dialogs), editor_(editor) {
    set_resizable(false);
    view().signal_clicked().connect([this](ui::Component& c) { editor_.OnClicked(c); });
    editor_.close = [this] { Close(ModalResult::Cancel); };
    // Close is the dialog's default button (Enter); Escape is every
    // dialog's Cancel.
    Gtk::Button& close = view().widget(editor_.components().btnClose);
    close.set_can_default(true);
    set_default(close);
}

// The editor outlives the window, and its close callback captures this window, so the callback is
// dropped here.
AboutWindow::~AboutWindow() { editor_.close = nullptr; }

void ShowAboutBox(Gtk::Window* owner, ui::Dialogs& dialogs, ui::DesktopLauncher& launcher) {
    SystemClipboard clipboard;
    ui::AboutEditor editor(launcher, clipboard);
    AboutWindow window(editor, dialogs);
    window.ShowModal(owner);
}

}  // namespace korv::gtk
