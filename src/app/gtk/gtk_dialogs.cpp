#include "app/gtk/gtk_dialogs.h"

namespace korv::gtk {
namespace {

Gtk::MessageType TypeOf(ui::MessageKind k) {
    switch (k) {
        case ui::MessageKind::Warning: return Gtk::MESSAGE_WARNING;
        case ui::MessageKind::Error: return Gtk::MESSAGE_ERROR;
        case ui::MessageKind::Confirmation: return Gtk::MESSAGE_QUESTION;
        default: return Gtk::MESSAGE_INFO;
    }
}

}  // namespace

void GtkDialogs::ShowMessage(const std::string& text, ui::MessageKind kind, const std::string& caption) {
    // Plain text: never markup, whatever the message holds.
    Gtk::MessageDialog d(text, false, TypeOf(kind), Gtk::BUTTONS_OK, true);
    if (parent_) d.set_transient_for(*parent_);
    d.set_title(caption.empty() ? "KORV120LXv6" : caption);
    d.run();
}

ui::MessageResult GtkDialogs::Ask(const std::string& text, ui::MessageButtons buttons, const std::string& caption) {
    Gtk::MessageDialog d(text, false, Gtk::MESSAGE_QUESTION, Gtk::BUTTONS_NONE, true);
    if (parent_) d.set_transient_for(*parent_);
    d.set_title(caption.empty() ? "KORV120LXv6" : caption);
    if (buttons == ui::MessageButtons::Ok) {
        d.add_button("OK", Gtk::RESPONSE_OK);
    } else {
        d.add_button("_Yes", Gtk::RESPONSE_YES);
        d.add_button("_No", Gtk::RESPONSE_NO);
        if (buttons == ui::MessageButtons::YesNoCancel) d.add_button("_Cancel", Gtk::RESPONSE_CANCEL);
    }
    switch (d.run()) {
        case Gtk::RESPONSE_OK: return ui::MessageResult::Ok;
        case Gtk::RESPONSE_YES: return ui::MessageResult::Yes;
        case Gtk::RESPONSE_NO: return ui::MessageResult::No;
        default: return ui::MessageResult::Cancel;  // closing the box counts as Cancel
    }
}

std::optional<std::string> GtkDialogs::InputQuery(const std::string& caption, const std::string& prompt,
                                                  const std::string& value) {
    Gtk::Dialog d(caption.empty() ? "KORV120LXv6" : caption, true);
    if (parent_) d.set_transient_for(*parent_);
    d.add_button("_Cancel", Gtk::RESPONSE_CANCEL);
    d.add_button("_OK", Gtk::RESPONSE_OK);
    d.set_default_response(Gtk::RESPONSE_OK);
    Gtk::Label label(prompt);
    label.set_xalign(0);
    Gtk::Entry entry;
    entry.set_text(value);
    entry.set_activates_default(true);
    Gtk::Box* box = d.get_content_area();
    box->set_spacing(6);
    box->set_border_width(12);
    box->pack_start(label, Gtk::PACK_SHRINK);
    box->pack_start(entry, Gtk::PACK_SHRINK);
    d.show_all_children();
    if (d.run() != Gtk::RESPONSE_OK) return std::nullopt;
    return std::string(entry.get_text());
}

std::string CaseInsensitivePattern(const std::string& pattern) {
    std::string out;
    for (char ch : pattern) {
        const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        if (!letter) {
            out += ch;
            continue;
        }
        out += '[';
        out += static_cast<char>(ch | 0x20);
        out += static_cast<char>(ch & ~0x20);
        out += ']';
    }
    return out;
}

std::optional<std::string> GtkDialogs::RunChooser(Gtk::FileChooserAction action, const ui::FileDialogOptions& o) {
    Gtk::FileChooserDialog d(o.title, action);
    if (parent_) d.set_transient_for(*parent_);
    d.add_button("_Cancel", Gtk::RESPONSE_CANCEL);
    d.add_button(action == Gtk::FILE_CHOOSER_ACTION_SAVE ? "_Save" : "_Open", Gtk::RESPONSE_ACCEPT);
    d.set_default_response(Gtk::RESPONSE_ACCEPT);
    if (!o.folder.empty()) d.set_current_folder(o.folder);
    if (action == Gtk::FILE_CHOOSER_ACTION_SAVE) {
        d.set_do_overwrite_confirmation(o.confirm_overwrite);
        if (!o.file_name.empty()) d.set_current_name(o.file_name);
    }
    for (auto& f : o.filters) {
        auto filter = Gtk::FileFilter::create();
        filter->set_name(f.name);
        for (auto& p : f.patterns) filter->add_pattern(CaseInsensitivePattern(p));
        d.add_filter(filter);
    }
    if (d.run() != Gtk::RESPONSE_ACCEPT) return std::nullopt;
    return d.get_filename();
}

std::optional<std::string> GtkDialogs::OpenFile(const ui::FileDialogOptions& o) {
    return RunChooser(Gtk::FILE_CHOOSER_ACTION_OPEN, o);
}
std::optional<std::string> GtkDialogs::SaveFile(const ui::FileDialogOptions& o) {
    return RunChooser(Gtk::FILE_CHOOSER_ACTION_SAVE, o);
}
std::optional<std::string> GtkDialogs::ChooseFolder(const std::string& title, const std::string& folder) {
    ui::FileDialogOptions o;
    o.title = title;
    o.folder = folder;
    return RunChooser(Gtk::FILE_CHOOSER_ACTION_SELECT_FOLDER, o);
}

}  // namespace korv::gtk
