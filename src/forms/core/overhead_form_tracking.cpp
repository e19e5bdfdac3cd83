#include "forms/core/overhead_form_tracking.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "settings/languages.h"
#include "settings/paths.h"

namespace korv::forms {

void OpenFormHelp(ui::DesktopLauncher& launcher, const std::string& form_name) {
    const std::string path = app::FindHelpFile(app::GetAppBaseDir(), app::GetLangCode(), form_name);
    if (!path.empty()) launcher.OpenUri(path);
}

bool AskToSaveOnClose(ui::Dialogs& dialogs, const std::function<bool()>& save, const std::function<void()>& discard) {
    switch (dialogs.Ask(app::Local().sSaveQuestion, ui::MessageButtons::YesNoCancel)) {
    case ui::MessageResult::Yes: return save();
    case ui::MessageResult::No: discard(); return true;
    default: return false;
    }
}

bool IsStepValue(double v) {
    return std::isfinite(v) && v >= 1 && v <= std::numeric_limits<std::int32_t>::max() && std::floor(v) == v;
}

}  // namespace korv::forms
