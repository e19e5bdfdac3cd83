#include "app/gtk/about_window.h"

namespace korv::gtk {

void SystemClipboard::SetText(const std::string& text) { Gtk::Clipboard::get()->set_text(text); }

AboutWindow::AboutWindow(ui::AboutEditor& editor, ui::Dialogs& dialogs)
    : FormWindow(editor.model(), dialogs), editor_(editor) {
    set_resizable(false);
    view().signal_clicked().connect([this](ui::Component& c) { editor_.OnClicked(c); });
    editor_.close = [this] { Close(ModalResult::Cancel); };
    // Close is the dialog's cancel and default button: Escape and Enter.
    Gtk::Button& close = view().widget(editor_.components().btnClose);
    close.set_can_default(true);
    set_default(close);
    signal_key_press_event().connect(
        [this](GdkEventKey* e) {
            if (e->keyval != GDK_KEY_Escape) return false;
            Close(ModalResult::Cancel);
            return true;
        },
        false);
}

AboutWindow::~AboutWindow() { editor_.close = nullptr; }

void ShowAboutBox(Gtk::Window* owner, ui::Dialogs& dialogs, ui::DesktopLauncher& launcher) {
    SystemClipboard clipboard;
    ui::AboutEditor editor(launcher, clipboard);
    AboutWindow window(editor, dialogs);
    window.ShowModal(owner);
}

}  // namespace korv::gtk
