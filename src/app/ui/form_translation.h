#pragma once
// Makes a form speak the current language: keys derived from the form's and
// the components' names, the design-time texts kept as the last fallback.

#include <string>

#include "app/ui/component.h"
#include "app/ui/language_texts.h"

namespace korv::ui {

// The process-wide register of design texts: the first text registered for
// a key (compared without regard to case) stays for the whole run.
std::string RememberDefaultText(const std::string& key, const std::string& text);

void TranslateFormCaptions(FormModel& form, const LanguageTexts& texts);

// Border spacing of a control of the catalog forms; nothing when no row
// matches or control is absent.
void ApplyControlSpacing(const std::string& form_name, const std::string& control_name, Component* control);
void ApplyControlSpacingTree(FormModel& form);

}  // namespace korv::ui
