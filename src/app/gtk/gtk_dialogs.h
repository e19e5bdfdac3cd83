#pragma once
// The dialogs interface on GTK: message boxes, questions, input and colour
// boxes, file and folder choosers, each shown modally over its owner: the
// parent given, else the window that is active when it is shown.

#include <gtkmm.h>

#include "app/ui/dialogs.h"

namespace korv::gtk {

class GtkDialogs : public ui::Dialogs {
public:
    explicit GtkDialogs(Gtk::Window* parent = nullptr) : parent_(parent) {}
    void SetParent(Gtk::Window* parent) { parent_ = parent; }

    void ShowMessage(const std::string& text, ui::MessageKind kind, const std::string& caption) override;
    ui::MessageResult Ask(const std::string& text, ui::MessageButtons buttons, const std::string& caption) override;
    int Choose(const std::string& text, const std::vector<std::string>& buttons, ui::MessageKind kind,
               const std::string& caption) override;
    std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                          const std::string& value) override;
    std::optional<ui::StoredColor> ChooseColor(ui::StoredColor color, const std::string& title) override;
    std::optional<std::string> OpenFile(const ui::FileDialogOptions& o) override;
    std::optional<std::string> SaveFile(const ui::FileDialogOptions& o) override;
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& folder) override;

    // The window a box shown now belongs to: the parent when it is shown,
    // else the active window, else the topmost shown modal window, else
    // any shown window; null when none is shown.
    Gtk::Window* Owner() const;

private:
    std::optional<std::string> RunChooser(Gtk::FileChooserAction action, const ui::FileDialogOptions& o);
    void Own(Gtk::Window& box) const;
    Gtk::Window* parent_;
};

// The window the user works in now (see GtkDialogs::Owner), or null.
Gtk::Window* ActiveWindow();

// A file pattern that matches without regard to letter case ("*.db" also
// finds "MESDUN_DB_RUS.DB").
std::string CaseInsensitivePattern(const std::string& pattern);

// 0x00BBGGRR <-> GTK's colour.
Gdk::RGBA StoredColorToRgba(ui::StoredColor c);
ui::StoredColor RgbaToStoredColor(const Gdk::RGBA& c);

}  // namespace korv::gtk
