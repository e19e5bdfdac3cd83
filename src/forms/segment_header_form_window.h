#pragma once
// The segment header form on screen: the widgets of its components, its
// events forwarded to the editor.

#include <gtkmm.h>

#include <optional>

#include "app/gtk/form_window.h"
#include "app/gtk/window_registry.h"
#include "forms/core/segment_header_form.h"

namespace korv::forms {

class SegmentHeaderFormWindow : public korv::gtk::FormWindow {
public:
    // editor must have been shown (SegmentHeaderEditor::Show) and outlive
    // the window.
    SegmentHeaderFormWindow(SegmentHeaderEditor& editor, ui::Dialogs& dialogs);
    ~SegmentHeaderFormWindow() override;
    SegmentHeaderEditor& editor() { return editor_; }

private:
    SegmentHeaderEditor& editor_;
};

// Opens the form over parent on the segment col of the task's current line
// sheet, modally, until it closes: the saved segment (with its rows as they
// were) for the caller to store, or nothing. A failure while loading passes
// on and no window opens.
std::optional<model::struct_varSegment_LC> EditSegmentHeader(Gtk::Window* parent, const model::struct_Task& task,
                                                             int col, ui::Dialogs& dialogs,
                                                             ui::DesktopLauncher& launcher);

// The form for the snapshot tool and the window checks, opened on the first
// segment of the task's current line sheet.
void RegisterSegmentHeaderFormWindows(korv::gtk::WindowRegistry& registry);

}  // namespace korv::forms
