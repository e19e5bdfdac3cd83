#include "forms/forms_windows.h"

#include "base/errors.h"
#include "forms/tat_row_window.h"
#include "model/current_sheet.h"

namespace korv::forms::gtk {
namespace {

class OpenedTatRow : public ::korv::gtk::OpenWindow {
public:
    std::unique_ptr<TatRowEditor> editor;
    std::unique_ptr<TatRowWindow> shown;
    Gtk::Window& window() override { return *shown; }
};

}  // namespace

void RegisterFormsWindows(::korv::gtk::WindowRegistry& registry) {
    registry.Add({.name = kTatRowFormName,
                  .needs_task = true,
                  .components = korv::gtk::ComponentsOf(kTatRowFormName, &BuildTatRowForm),
                  .open = [](::korv::gtk::WindowContext& ctx) -> std::unique_ptr<::korv::gtk::OpenWindow> {
                      if (!ctx.task) throw base::Exception("The transformer form needs a task");
                      const model::struct_varSegment_TAT segment = model::GetCurrentTATSegment(*ctx.task, 2);
                      if (segment.Lines.empty())
                          throw base::Exception("The task's current transformer sheet has no row");
                      auto w = std::make_unique<OpenedTatRow>();
                      w->editor = std::make_unique<TatRowEditor>(
                          segment.Lines.front(), TatRowServices{ctx.dialogs, ctx.launcher, {}, &ctx.clock});
                      w->editor->Show();
                      w->shown = std::make_unique<TatRowWindow>(*w->editor, ctx.dialogs);
                      w->shown->ShowPlain();
                      return w;
                  }});
}

}  // namespace korv::forms::gtk
