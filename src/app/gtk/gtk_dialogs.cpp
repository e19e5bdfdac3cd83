#include "app/gtk/gtk_dialogs.h"

#include <cmath>

#include "app/gtk/modal.h"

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

std::string TitleOf(const std::string& caption) { return caption.empty() ? "KORV120LXv6" : caption; }

// A button caption taken as it stands (no mnemonic underscores).
void AddButton(Gtk::Dialog& d, const std::string& caption, int response) {
    Gtk::Button* b = d.add_button(caption, response);
    b->set_use_underline(false);
}

bool Shown(Gtk::Window* w) { return w && w->get_visible() && w->get_mapped(); }

}  // namespace

Gtk::Window* ActiveWindow() {
    Gtk::Window* active = nullptr;
    Gtk::Window* modal = nullptr;
    Gtk::Window* any = nullptr;
    for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
        if (!Shown(w) || w->get_window_type() != Gtk::WINDOW_TOPLEVEL) continue;
        if (w->is_active()) active = w;
        // list_toplevels gives the newest first.
        if (w->get_modal() && !modal) modal = w;
        if (!any) any = w;
    }
    return active ? active : modal ? modal : any;
}

Gtk::Window* GtkDialogs::Owner() const { return Shown(parent_) ? parent_ : ActiveWindow(); }

void GtkDialogs::Own(Gtk::Window& box) const {
    HideTooltipsUnder(box);
    if (Gtk::Window* owner = Owner(); owner && owner != &box) {
        box.set_transient_for(*owner);
        box.set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
    } else {
        box.set_position(Gtk::WIN_POS_CENTER);
    }
}

void GtkDialogs::ShowMessage(const std::string& text, ui::MessageKind kind, const std::string& caption) {
    // Plain text: never markup, whatever the message holds.
    Gtk::MessageDialog d(text, false, TypeOf(kind), Gtk::BUTTONS_NONE, true);
    Own(d);
    d.set_title(TitleOf(caption));
    AddButton(d, ui::StandardButtonCaptions().ok, Gtk::RESPONSE_OK);
    d.run();
}

ui::MessageResult GtkDialogs::Ask(const std::string& text, ui::MessageButtons buttons, const std::string& caption) {
    Gtk::MessageDialog d(text, false, Gtk::MESSAGE_QUESTION, Gtk::BUTTONS_NONE, true);
    Own(d);
    d.set_title(TitleOf(caption));
    const ui::ButtonCaptions captions = ui::StandardButtonCaptions();
    if (buttons == ui::MessageButtons::Ok) {
        AddButton(d, captions.ok, Gtk::RESPONSE_OK);
    } else {
        AddButton(d, captions.yes, Gtk::RESPONSE_YES);
        AddButton(d, captions.no, Gtk::RESPONSE_NO);
        if (buttons == ui::MessageButtons::YesNoCancel) AddButton(d, captions.cancel, Gtk::RESPONSE_CANCEL);
    }
    switch (d.run()) {
        case Gtk::RESPONSE_OK: return ui::MessageResult::Ok;
        case Gtk::RESPONSE_YES: return ui::MessageResult::Yes;
        case Gtk::RESPONSE_NO: return ui::MessageResult::No;
        default: return ui::MessageResult::Cancel;  // closing the box counts as Cancel
    }
}

int GtkDialogs::Choose(const std::string& text, const std::vector<std::string>& buttons, ui::MessageKind kind,
                       const std::string& caption) {
    Gtk::MessageDialog d(text, false, TypeOf(kind), Gtk::BUTTONS_NONE, true);
    Own(d);
    d.set_title(TitleOf(caption));
    for (size_t i = 0; i < buttons.size(); ++i) AddButton(d, buttons[i], static_cast<int>(i));
    const int r = d.run();
    return r >= 0 && r < static_cast<int>(buttons.size()) ? r : -1;
}

std::optional<std::string> GtkDialogs::InputQuery(const std::string& caption, const std::string& prompt,
                                                  const std::string& value) {
    Gtk::Dialog d(TitleOf(caption), true);
    Own(d);
    d.set_resizable(false);
    const ui::ButtonCaptions captions = ui::StandardButtonCaptions();
    AddButton(d, captions.cancel, Gtk::RESPONSE_CANCEL);
    AddButton(d, captions.ok, Gtk::RESPONSE_OK);
    d.set_default_response(Gtk::RESPONSE_OK);
    Gtk::Label label(prompt);
    label.set_xalign(0);
    Gtk::Entry entry;
    entry.set_text(value);
    entry.set_activates_default(true);
    entry.set_width_chars(40);
    Gtk::Box* area = d.get_content_area();
    area->set_spacing(6);
    area->set_border_width(10);
    area->pack_start(label, Gtk::PACK_SHRINK);
    area->pack_start(entry, Gtk::PACK_SHRINK);
    d.show_all_children();
    if (d.run() != Gtk::RESPONSE_OK) return std::nullopt;
    return std::string(entry.get_text());
}

Gdk::RGBA StoredColorToRgba(ui::StoredColor c) {
    Gdk::RGBA rgba;
    rgba.set_rgba((c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0, 1.0);
    return rgba;
}

ui::StoredColor RgbaToStoredColor(const Gdk::RGBA& c) {
    auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return byte(c.get_red()) | (byte(c.get_green()) << 8) | (byte(c.get_blue()) << 16);
}

std::optional<ui::StoredColor> GtkDialogs::ChooseColor(ui::StoredColor color, const std::string& title) {
    Gtk::ColorChooserDialog d(TitleOf(title));
    Own(d);
    d.set_use_alpha(false);
    d.set_rgba(StoredColorToRgba(color));
    if (d.run() != Gtk::RESPONSE_OK) return std::nullopt;
    return RgbaToStoredColor(d.get_rgba());
}

std::string CaseInsensitivePattern(const std::string& pattern) {
    std::string out;
    for (char ch : pattern) {
        const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        if (!letter) {
            out += ch;
            continue;
        }
        const char lower = static_cast<char>(ch | 0x20), upper = static_cast<char>(ch & ~0x20);
        out += '[';
        out += lower;
        out += upper;
        out += ']';
    }
    return out;
}

std::optional<std::string> GtkDialogs::RunChooser(Gtk::FileChooserAction action, const ui::FileDialogOptions& o) {
    Gtk::FileChooserDialog d(o.title, action);
    Own(d);
    const ui::ButtonCaptions captions = ui::StandardButtonCaptions();
    AddButton(d, captions.cancel, Gtk::RESPONSE_CANCEL);
    AddButton(d, captions.ok, Gtk::RESPONSE_ACCEPT);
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
    // GTK's chooser has no default extension of its own.
    std::optional<std::string> path = RunChooser(Gtk::FILE_CHOOSER_ACTION_SAVE, o);
    if (path) *path = ui::WithDefaultExtension(*path, o.default_extension);
    return path;
}
std::optional<std::string> GtkDialogs::ChooseFolder(const std::string& title, const std::string& folder) {
    ui::FileDialogOptions o;
    o.title = title;
    o.folder = folder;
    return RunChooser(Gtk::FILE_CHOOSER_ACTION_SELECT_FOLDER, o);
}

}  // namespace korv::gtk
