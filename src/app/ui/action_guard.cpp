#include "app/ui/action_guard.h"

#include <exception>

#include "app/ui/component.h"

namespace korv::ui {

ActionGuard::ActionGuard(Dialogs& dialogs, const LanguageTexts* texts) : dialogs_(dialogs), texts_(texts) {}

std::string ActionGuard::CurrentMessage() const {
    std::string message;
    try {
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        if (describe_other) message = describe_other();
    }
    if (message.empty()) message = "Unknown error";
    if (texts_) message = texts_->Lookup("TEXT", message, message);
    return message;
}

void ActionGuard::Show(const std::string& message) {
    ScopedFlag showing(showing_);
    dialogs_.ShowMessage(message, MessageKind::Error);
}

bool ActionGuard::Attempt(const std::function<void()>& f, std::string& message) {
    ++depth_;
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{depth_};
    try {
        f();
        return true;
    } catch (...) {
        message = CurrentMessage();
        return false;
    }
}

bool ActionGuard::Run(const std::function<void()>& f) {
    if (depth_ > 0) {
        f();
        return true;
    }
    std::string message;
    if (Attempt(f, message)) return true;
    // Shown outside the attempt: the depth is back to 0, so that actions
    // run from the message box's loop are guarded themselves.
    Show(message);
    return false;
}

void ActionGuard::RunUpdate(const std::function<void()>& f) {
    if (depth_ > 0) {
        f();
        return;
    }
    if (showing_) return;
    std::string message;
    if (Attempt(f, message)) {
        last_update_failure_.clear();
        return;
    }
    if (message == last_update_failure_) return;
    last_update_failure_ = message;
    Show(message);
}

}  // namespace korv::ui
