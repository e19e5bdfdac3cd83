#include "app/gtk/number_entry.h"

#include "app/ui/component.h"

namespace korv::gtk {

NumberEntry::NumberEntry(ui::NumberBoxCore* core) : core_(core ? core : &own_) {
    set_text(core_->Text());
    signal_changed().connect(sigc::mem_fun(*this, &NumberEntry::OnChanged));
    signal_activate().connect([this] { exit_.emit(); });
    focus_out_ = signal_focus_out_event().connect(
        [this](GdkEventFocus*) {
            exit_.emit();
            return false;
        },
        false);
}

NumberEntry::~NumberEntry() { focus_out_.disconnect(); }

void NumberEntry::OnChanged() {
    if (updating_) return;
    core_->UserEdit(get_text());
    user_changed_.emit();
}

void NumberEntry::SetValue(double v) {
    core_->SetValue(v);
    ShowCoreText();
}

void NumberEntry::ShowCoreText() {
    ui::ScopedFlag guard(updating_);
    if (get_text() != core_->Text()) set_text(core_->Text());
}

}  // namespace korv::gtk
