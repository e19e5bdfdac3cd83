/*
 * Opens a form's help document when one is found, and turns the answer to the save question into
 * permission to close.
 */
#include "forms/core/form_closing.h"

#include "settings/languages.h"
#include "settings/paths.h"

namespace korv::forms {

void OpenFormHelp(ui::DesktopLauncher& launcher, const std::string& form_name, const std::string& base_dir) {
    const std::string path =
        app::FindHelpFile(base_dir.empty() ? app::GetAppBaseDir() : base_dir, app::GetLangCode(), form_name);
    if (!path.empty()) launcher.OpenUri(path);
}

bool MayCloseForm(bool changed, ui::Dialogs& dialogs, const std::function<bool()>& save,
                  const std::function<void()>& discard, const std::string& caption) {
    if (!changed) return true;
    switch (dialogs.Ask(app::Local().sSaveQuestion, ui::MessageButtons::YesNoCancel, caption)) {
    // The result of save decides here, so a refused save keeps the form open and discard is not
    // called.
    case ui::MessageResult::Yes: return save();
    case ui::MessageResult::No: discard(); return true;
    default: return false;
    }
}

}  // namespace korv::forms
