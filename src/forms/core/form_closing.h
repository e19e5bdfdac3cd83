#pragma once
// What every data-entry form does the same way when it is closed or asked
// for help: the question when a changed form is closed and the help
// document in the interface language.

#include <functional>
#include <string>

#include "app/ui/dialogs.h"

namespace korv::forms {

// Opens the form's help document from the program's folder (base_dir;
// empty: the folder the program runs from) in the interface language;
// nothing happens when there is none.
void OpenFormHelp(ui::DesktopLauncher& launcher, const std::string& form_name, const std::string& base_dir = "");

// May a form close? Without changes it may, and nothing is asked. With
// changes the save question (Yes, No, Cancel) decides: Yes saves (the
// form closes when the save succeeds), No drops the changes (discard) and
// closes, Cancel keeps the form open. caption: the question's title (empty:
// the program's).
bool MayCloseForm(bool changed, ui::Dialogs& dialogs, const std::function<bool()>& save,
                  const std::function<void()>& discard, const std::string& caption = "");

}  // namespace korv::forms
