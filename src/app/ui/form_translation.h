#pragma once
// Makes a form speak the current language: keys derived from the form's and
// the components' names, the design-time texts kept as the last fallback.

#include <string>
#include <vector>

#include "app/ui/component.h"
#include "app/ui/language_texts.h"

namespace korv::ui {

// The process-wide register of design texts: the first text registered for
// a key (compared without regard to case) stays for the whole run.
std::string RememberDefaultText(const std::string& key, const std::string& text);

void TranslateFormCaptions(FormModel& form, const LanguageTexts& texts);

// A key the translation looks up for a text the form shows by design. The
// text is found when the section holds key, or (labels named "lbl..." or
// "label_...") alternative.
struct TranslationKey {
    std::string section;
    std::string key;
    std::string alternative;  // empty when there is none
    std::string design_text;  // what the form shows when neither is found
};
// Every such key of the form, in component order: the form's title, the
// captions and hints of its actions and components, and the items of its
// lists, each when its design text is not empty. A button whose caption
// or hint is the one of its action uses the action's key; panels' default
// captions and the language list of the settings form are not translated.
std::vector<TranslationKey> TranslationKeys(const FormModel& form);

// Border spacing of a control of the catalog forms; nothing when no row
// matches or control is absent.
void ApplyControlSpacing(const std::string& form_name, const std::string& control_name, Component* control);
void ApplyControlSpacingTree(FormModel& form);

}  // namespace korv::ui
