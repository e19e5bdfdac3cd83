/*
 * Joins a form's model, its widgets, the action guard and the modal runner into one dialog window.
 * The constructor hooks them together, so title changes, Escape and the close query pass through
 * here, and the destructor unhooks the title callback and the guard from the model. The free
 * functions at the end turn exceptions into text for the user.
 */
#include "app/gtk/form_window.h"

#include "app/gtk/geometry_report.h"
#include "app/ui/language_texts.h"

namespace korv::gtk {

// The delegated constructor runs while the parameter still owns the model; moving the pointer
// afterwards leaves the model's address unchanged, so the references stay valid.
FormWindow::FormWindow(std::unique_ptr<ui::FormModel> model, ui::Dialogs& dialogs)
    : FormWindow(*model, dialogs) {
    owned_model_ = std::move(model);
}

FormWindow::FormWindow(ui::FormModel& model, ui::Dialogs& dialogs)
    : model_(model),
      guard_(dialogs, &ui::CurrentLanguageTexts()),
      view_(model),
      keys_(*this, model.actions()),
      updater_(model.actions()) {
    guard_.describe_other = &DescribeToolkitException;
    model_.actions().SetGuard(&guard_);
    set_name(model.name());
    set_title(model.Caption());
    model_.on_caption_changed = [this](const std::string& s) { set_title(s); };
    set_type_hint(Gdk::WINDOW_TYPE_HINT_DIALOG);
    set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
    view_.root().set_border_width(8);
    add(view_.root());
    updater_.Watch(*this);
    WatchWindowGeometry(*this);
    runner_.close_query = [this] {
        if (!close_query) return true;
        // Stays false when the query throws, so a failed query does not close the window.
        bool allowed = false;
        guard_.Run([&] { allowed = close_query(); });
        return allowed;
    };
    // Escape in a dialog is its Cancel: the close box's road (the close
    // query, then Cancel). Only a key no widget took (an open cell editor
    // or list keeps its own Escape), and not in a splash window.
    signal_key_press_event().connect(
        [this](GdkEventKey* e) {
            // The mask leaves out lock keys: Escape with Caps Lock on closes, Shift+Escape does
            // not.
            if (e->keyval != GDK_KEY_Escape || (e->state & gtk_accelerator_get_default_mod_mask()) != 0 ||
                get_type_hint() != Gdk::WINDOW_TYPE_HINT_DIALOG)
                return false;
            if (runner_.close_query()) Close(ModalResult::Cancel);
            return true;
        },
        true);
}

FormWindow::~FormWindow() {
    model_.on_caption_changed = nullptr;
    if (model_.actions().guard() == &guard_) model_.actions().SetGuard(nullptr);
}

ModalResult FormWindow::ShowModal(Gtk::Window* owner) {
    updater_.Poke();
    return runner_.Run(*this, owner);
}

void FormWindow::ShowPlain() {
    updater_.Poke();
    show();
}

void FormWindow::Close(ModalResult result) {
    // Outside a modal run the result is dropped and the window only hidden.
    if (runner_.running())
        runner_.EndModal(result);
    else
        hide();
}

// Call it only while an exception is being handled: the bare throw raises that one again, and with
// none it ends the program.
std::string DescribeToolkitException() {
    try {
        throw;
    } catch (const Glib::Exception& e) {
        return e.what();
    } catch (...) {
        return "";
    }
}

void InstallLastResortHandler(ui::Dialogs& dialogs) {
    // The handler keeps a reference to dialogs and is not disconnected here, so dialogs must
    // outlive it.
    Glib::add_exception_handler([&dialogs] {
        std::string message;
        try {
            throw;
        } catch (const std::exception& e) {
            message = e.what();
        } catch (const Glib::Exception& e) {
            message = e.what();
        } catch (...) {
            message = "Unknown error";
        }
        try {
            dialogs.ShowMessage(message, ui::MessageKind::Error);
        } catch (...) {
            // Nothing is left to show it with; the program goes on.
        }
    });
}

}  // namespace korv::gtk
