#pragma once
// The widget of TNumberBox: a Gtk::Entry that forwards the user's edits to
// its NumberBoxCore and shows what the core holds. Enter and leaving the
// box run the exit handler, so derived values are recomputed there.

#include <gtkmm.h>

#include "app/ui/number_box.h"

namespace korv::gtk {

class NumberEntry : public Gtk::Entry {
public:
    // Works on core, which must outlive the entry; without one the entry
    // keeps its own.
    explicit NumberEntry(ui::NumberBoxCore* core = nullptr);
    ~NumberEntry() override;

    ui::NumberBoxCore& core() { return *core_; }
    double GetValue() { return core_->GetValue(); }
    void SetValue(double v);
    std::int32_t GetValueInt() { return core_->GetValueInt(); }
    void SetValueInt(std::int32_t n) { SetValue(n); }
    bool Modified() const { return core_->Modified(); }
    // Shows the core's text (after the program changed it there).
    void ShowCoreText();

    // The exit handler: Enter, or focus leaving the box.
    sigc::signal<void>& signal_exit() { return exit_; }
    // Every text change the user made.
    sigc::signal<void>& signal_user_changed() { return user_changed_; }

private:
    void OnChanged();
    ui::NumberBoxCore own_;
    ui::NumberBoxCore* core_;
    bool updating_ = false;
    sigc::signal<void> exit_;
    sigc::signal<void> user_changed_;
    // Losing the focus while the entry is destroyed must not reach the
    // exit handler: it is cut before the signals go.
    sigc::connection focus_out_;
};

}  // namespace korv::gtk
