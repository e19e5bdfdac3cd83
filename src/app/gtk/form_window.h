#pragma once
// A window built from a form's component table: its view, the guard every
// user action of it runs in, its shortcut keys, the update pass of its
// actions and its modal loop. Every window of the program is one of these,
// driven by a GTK-free editor that holds the form's state.

#include <gtkmm.h>

#include <functional>
#include <memory>

#include "app/gtk/action_binding.h"
#include "app/gtk/form_view.h"
#include "app/gtk/modal.h"
#include "app/ui/action_guard.h"
#include "app/ui/dialogs.h"

namespace korv::gtk {

class FormWindow : public Gtk::Window {
public:
    // dialogs shows the guard's messages (and is what the editor asks).
    FormWindow(ui::FormModel& model, ui::Dialogs& dialogs);
    // A window that owns its components (when no editor holds them).
    FormWindow(std::unique_ptr<ui::FormModel> model, ui::Dialogs& dialogs);
    ~FormWindow() override;

    FormView& view() { return view_; }
    ui::FormModel& model() { return model_; }
    ui::ActionGuard& guard() { return guard_; }
    ActionUpdater& updater() { return updater_; }

    // Asked, inside the guard, when the user closes the window; false (or
    // an exception) keeps it open.
    std::function<bool()> close_query;

    // Shows the window modally over owner until Close; closing it counts as
    // Cancel.
    ModalResult ShowModal(Gtk::Window* owner);
    // Shows it without a modal loop (pictures of windows, tests).
    void ShowPlain();
    void Close(ModalResult result);
    bool running() const { return runner_.running(); }
    // Close was asked for and the modal loop is about to end.
    bool closing() const { return runner_.ending(); }

private:
    std::unique_ptr<ui::FormModel> owned_model_;
    ui::FormModel& model_;
    ui::ActionGuard guard_;
    FormView view_;
    ShortcutKeys keys_;
    ActionUpdater updater_;
    ModalRunner runner_;
};

// The text of an exception that is no std::exception (call inside a catch
// block): the toolkit's own errors; empty for anything else.
std::string DescribeToolkitException();

// Glib's handler of exceptions escaping a signal handler: the last resort
// behind the guards, showing the message through dialogs instead of ending
// the process.
void InstallLastResortHandler(ui::Dialogs& dialogs);

}  // namespace korv::gtk
