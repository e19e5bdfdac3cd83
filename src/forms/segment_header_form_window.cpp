/*
 * Joins a SegmentHeaderEditor to a GTK window, either modally for one segment or opened through
 * the window registry. User input goes to the editor, which closes the window through its close
 * callback. The editor is shown before the window is built and destroyed after it.
 */
#include "forms/segment_header_form_window.h"

#include <memory>

#include "model/current_sheet.h"

namespace korv::forms {
namespace {

class OpenedHeaderForm : public korv::gtk::OpenWindow {
public:
    // Dereferences the task at once, which is why the form is registered with needs_task.
    explicit OpenedHeaderForm(korv::gtk::WindowContext& ctx) {
        const model::struct_sheetLC* sheet = model::CurrentLineSheet(*ctx.task);
        // A first segment with Col 5 gives 5; without a sheet or segments the column is 2.
        const int col = sheet && !sheet->Segments.empty() ? sheet->Segments.front().General.Col : 2;
        editor = std::make_unique<SegmentHeaderEditor>(model::GetCurrentLCSegment(*ctx.task, col),
                                                       ctx.task->General.Tab_El,
                                                       SegmentHeaderServices{ctx.dialogs, ctx.launcher});
        editor->Show();
        shown = std::make_unique<SegmentHeaderFormWindow>(*editor, ctx.dialogs);
        shown->ShowPlain();
    }
    Gtk::Window& window() override { return *shown; }

    // Declared before the window and so destroyed after it, as the window's destructor still
    // writes to the editor.
    std::unique_ptr<SegmentHeaderEditor> editor;
    std::unique_ptr<SegmentHeaderFormWindow> shown;
};

}  // namespace

SegmentHeaderFormWindow::SegmentHeaderFormWindow(SegmentHeaderEditor& editor, ui::Dialogs& dialogs)
    : FormWindow(editor.model(), dialogs), editor_(editor) {
    set_resizable(false);
    view().widget(editor_.components().SegmentName).set_max_length(kSegmentNameMaxLength);
    view().signal_user_input().connect([this](ui::Component& c) { editor_.OnInput(c); });
    editor_.close = [this](bool saved) { Close(saved ? korv::gtk::ModalResult::Ok : korv::gtk::ModalResult::Cancel); };
    close_query = [this] { return editor_.CloseQuery(); };
    editor_.FocusFirstField();
}

// The callback captures this and must not remain in an editor that outlives the window.
SegmentHeaderFormWindow::~SegmentHeaderFormWindow() { editor_.close = nullptr; }

std::optional<model::struct_varSegment_LC> EditSegmentHeader(Gtk::Window* parent, const model::struct_Task& task,
                                                             int col, ui::Dialogs& dialogs,
                                                             ui::DesktopLauncher& launcher) {
    return RunSegmentHeaderForm(task, col, {dialogs, launcher}, [&](SegmentHeaderEditor& editor) {
        // Local to the callback, so the window is gone before RunSegmentHeaderForm continues with
        // the editor.
        SegmentHeaderFormWindow window(editor, dialogs);
        window.ShowModal(parent);
    });
}

void RegisterSegmentHeaderFormWindows(korv::gtk::WindowRegistry& registry) {
    registry.Add({.name = kSegmentHeaderFormName,
                  .needs_task = true,
                  .components = korv::gtk::ComponentsOf(kSegmentHeaderFormName, &BuildSegmentHeaderForm),
                  .open = [](korv::gtk::WindowContext& ctx) -> std::unique_ptr<korv::gtk::OpenWindow> {
                      return std::make_unique<OpenedHeaderForm>(ctx);
                  }});
}

}  // namespace korv::forms
