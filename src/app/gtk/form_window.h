#pragma once
// A window built from a form's component table: its view, the guard every
// user action of it runs in, its shortcut keys, the update pass of its
// actions and its modal loop. Every window of the program is one of these,
// driven by a GTK-free editor that holds the form's state.

#include <gtkmm.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/gtk/action_binding.h"
#include "app/gtk/form_view.h"
#include "app/gtk/modal.h"
#include "app/ui/action_guard.h"
#include "app/ui/dialogs.h"
#include "app/ui/window_fit.h"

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

    // What the window states about its size, inside its frame: it opens at
    // the design size where the work area of its monitor holds it, else as
    // large as the work area; the minimum is held to 1024 × 700 and to the
    // work area. A side of 0 takes the content's natural size (design) or
    // leaves it to the content (minimum); where the work area has room the
    // window is no smaller than its content without scrolling. Every window
    // is sized and placed by this when it is shown: centred on its owner
    // (the frame's default position) or, for a window that sets
    // Gtk::WIN_POS_CENTER, on the screen, then moved wholly inside the work
    // area.
    void SetDesignSize(int width, int height);
    void SetMinimumSize(int width, int height);
    // The data area that scrolls, both ways, when the window is smaller
    // than its content, so that the button panel and the toolbar stay on
    // screen. Put in a scroller where it stands (in a box, a grid or a
    // paned); it must be the view's widget or live as long as the frame. A
    // window naming none gets its whole content scrolled when that cannot
    // fit.
    void SetScrollingPanel(Gtk::Widget& panel);
    // The same for a data area of several panels: every panel of the
    // window's content but those that stay (the button panel, a toolbar)
    // scrolls, together, where the first of them stood.
    void ScrollAllPanelsBut(const std::vector<Gtk::Widget*>& staying);
    // The scroller around the scrolling panel; null before there is one.
    Gtk::ScrolledWindow* scroller() { return scroller_.get(); }
    // After its content changed while it shows: the window takes wanted
    // (inside its frame) as far as the work area allows and is moved back
    // inside it; it stays where it is when it already lies inside.
    void FitShown(ui::PixelSize wanted);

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

protected:
    void on_show() override;

private:
    void FitOnShow();

    std::unique_ptr<ui::FormModel> owned_model_;
    ui::FormModel& model_;
    ui::ActionGuard guard_;
    FormView view_;
    ShortcutKeys keys_;
    ActionUpdater updater_;
    ModalRunner runner_;
    // Stated sizes; unset (negative) ones are taken from the window's
    // default size and size request the first time it is shown.
    ui::PixelSize design_{-1, -1};
    ui::PixelSize minimum_{-1, -1};
    // Centred on the owner (the window's position was "centre on parent")
    // or on the screen ("centre"); taken when it is first shown.
    int placement_ = -1;
    Gtk::Widget* scrolling_panel_ = nullptr;
    std::unique_ptr<Gtk::ScrolledWindow> scroller_;
    // The panels ScrollAllPanelsBut gathered, and the box they are in.
    std::unique_ptr<Gtk::Box> scrolling_box_;
    std::vector<Gtk::Widget*> gathered_;
};

// The fit rule (ui::FitWindow) applied to a window about to be shown: its
// monitor is the owner's (the window it is transient for), else the
// primary one; design and minimum are inside the frame. Centred on the
// owner when on_owner and there is one, else on the work area.
void FitWindowToScreen(Gtk::Window& window, ui::PixelSize design, ui::PixelSize minimum, bool on_owner);

// The work area of the monitor window is on (or would open on).
ui::PixelRect WorkAreaOf(Gtk::Window& window);

// The text of an exception that is no std::exception (call inside a catch
// block): the toolkit's own errors; empty for anything else.
std::string DescribeToolkitException();

// Glib's handler of exceptions escaping a signal handler: the last resort
// behind the guards, showing the message through dialogs instead of ending
// the process.
void InstallLastResortHandler(ui::Dialogs& dialogs);

}  // namespace korv::gtk
