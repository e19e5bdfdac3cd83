#pragma once
// What the segment forms share around their change tracking: the help
// document, the question when a changed form is closed, and the rule of a
// segment's subdivision count.

#include <functional>
#include <string>

#include "app/ui/dialogs.h"

namespace korv::forms {

// Opens the form's help document in the interface language; nothing
// happens when there is none.
void OpenFormHelp(ui::DesktopLauncher& launcher, const std::string& form_name);

// The close question of a form with changes (Yes, No, Cancel): Yes saves
// (the form closes when save succeeds), No drops the changes (discard) and
// closes, Cancel keeps the form open. Returns whether it may close.
bool AskToSaveOnClose(ui::Dialogs& dialogs, const std::function<bool()>& save, const std::function<void()>& discard);

// A whole number from 1 to 2^31 - 1.
bool IsStepValue(double v);

}  // namespace korv::forms
