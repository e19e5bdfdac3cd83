#pragma once
// The dialogs interface on GTK: message boxes, file and folder choosers,
// shown modally over the given parent window.

#include <gtkmm.h>

#include "app/ui/dialogs.h"

namespace korv::gtk {

class GtkDialogs : public ui::Dialogs {
public:
    explicit GtkDialogs(Gtk::Window* parent = nullptr) : parent_(parent) {}
    void SetParent(Gtk::Window* parent) { parent_ = parent; }

    void ShowMessage(const std::string& text, ui::MessageKind kind, const std::string& caption) override;
    ui::MessageResult Ask(const std::string& text, ui::MessageButtons buttons, const std::string& caption) override;
    std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                          const std::string& value) override;
    std::optional<std::string> OpenFile(const ui::FileDialogOptions& o) override;
    std::optional<std::string> SaveFile(const ui::FileDialogOptions& o) override;
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& folder) override;

private:
    std::optional<std::string> RunChooser(Gtk::FileChooserAction action, const ui::FileDialogOptions& o);
    Gtk::Window* parent_;
};

// A file pattern that matches without regard to letter case ("*.pd" also
// finds "STUDY.PD"): GTK's filters compare names exactly.
std::string CaseInsensitivePattern(const std::string& pattern);

}  // namespace korv::gtk
