#pragma once
// The one guard every user action runs in. An exception thrown by an
// action's execute or update handler, or by any other handler a window
// forwards a user's input to, ends up here: its message is shown in a
// message box and the window goes on working. Nothing else in a window
// catches to show a message.

#include <functional>
#include <string>

#include "app/ui/dialogs.h"
#include "app/ui/language_texts.h"

namespace korv::ui {

class ActionGuard {
public:
    // texts turns a message that is a language key (model validation raises
    // keys such as "tat.error.uk") into its text; null shows messages as
    // they are.
    explicit ActionGuard(Dialogs& dialogs, const LanguageTexts* texts = nullptr);
    ActionGuard(const ActionGuard&) = delete;
    ActionGuard& operator=(const ActionGuard&) = delete;

    // Runs f. An exception is shown and swallowed; false then. A run inside
    // another (an action started by an action) leaves the exception to the
    // outer run, so that one failure shows one message.
    bool Run(const std::function<void()>& f);
    // The periodic update pass: the same as Run, but a failure repeating
    // the previous pass's message is not shown again, and no pass runs while
    // a message of this guard is on screen (the message box's own loop
    // would otherwise run the pass again and again).
    void RunUpdate(const std::function<void()>& f);

    // A failure caught outside a run (a draw handler's paint, which must
    // not open a message box itself), shown as a run shows its own;
    // message as CurrentMessage gave it.
    void ShowFailure(const std::string& message) { Show(message); }

    bool showing() const { return showing_; }
    Dialogs& dialogs() { return dialogs_; }

    // Text of an exception that is no std::exception (called inside the
    // catch block; the GTK layer rethrows and reads its toolkit's errors).
    // Empty result or no function: a general text.
    std::function<std::string()> describe_other;

    // The message shown for the exception being handled (call inside a
    // catch block).
    std::string CurrentMessage() const;

private:
    // Runs f one level deeper; false with the message when it raised.
    bool Attempt(const std::function<void()>& f, std::string& message);
    void Show(const std::string& message);

    Dialogs& dialogs_;
    const LanguageTexts* texts_;
    int depth_ = 0;
    bool showing_ = false;
    std::string last_update_failure_;
};

}  // namespace korv::ui
