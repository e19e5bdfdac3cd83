/*
 * Puts a form's captions, hints and list items into the current language, using keys such as
 * "fcond_btnclose_caption" built from lower-cased names. TranslateFormCaptions first registers the
 * texts the form starts with, then translates the actions, the title and at last all components,
 * so that linked controls can copy a finished action text. TranslationKeys builds its keys by the
 * same rules without changing the form, so a change to a key or an exception has to be made on
 * both sides. The spacing functions at the end are separate and apply a fixed table by form and
 * control name.
 */
#include "app/ui/form_translation.h"

#include <map>
#include <mutex>

#include "app/ui/icons.h"
#include "base/text.h"

namespace korv::ui {
namespace {

// The map has no lock of its own: RememberDefaultText takes the mutex, so reach the map only
// through that function.
std::map<std::string, std::string>& DesignTexts() {
    static std::map<std::string, std::string> texts;
    return texts;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// A panel shows its name as caption by default; such captions are noise.
bool IsDefaultPanelCaption(const Component& c, const std::string& text) {
    if (c.kind() != ComponentKind::Panel) return false;
    // A caption equal to the panel's own name counts as default, and so does any text that begins
    // with "panel" or "advpanel" in any case, such as "Panel12".
    if (base::SameTextIgnoreCase(text, c.name())) return true;
    std::string lower = base::AsciiLower(text);
    return StartsWith(lower, "panel") || StartsWith(lower, "advpanel");
}

enum class Prop { Caption, Hint };

std::string Get(const Component& c, Prop p) { return p == Prop::Caption ? c.Caption() : c.HintText(); }
void Set(Component& c, Prop p, const std::string& s) {
    if (p == Prop::Caption)
        c.SetCaption(s);
    else
        c.SetHint(s);
}
bool Has(const Component& c, Prop p) { return p == Prop::Caption ? HasCaption(c.kind()) : HasHint(c.kind()); }
// The section also prefixes the register key, so "MAIN." and "HINT." entries of one component stay
// apart.
std::string Section(Prop p) { return p == Prop::Caption ? "MAIN" : "HINT"; }

// Tries the sources in order: the language file's own text, the text of the linked action, then
// Lookup with the remembered design text as its default.
void TranslateProperty(const std::string& form_lower, Component& c, Prop p, const std::string& key,
                       const LanguageTexts& texts) {
    if (!Has(c, p)) return;
    const std::string section = Section(p);
    const std::string old = Get(c, p);
    // Once the form has been translated, old is a text of the previous language; the register
    // still gives back the design text.
    const std::string def = RememberDefaultText(section + "." + key, old);
    std::string now = texts.FileText(section, key);
    if (now.empty() && c.kind() != ComponentKind::Action && HasActionLink(c.kind()) && c.action) {
        Action& a = *c.action;
        std::string action_key = form_lower + "_" + base::AsciiLower(a.name());
        if (p == Prop::Caption) action_key += "_caption";
        const std::string action_value = p == Prop::Caption ? a.caption() : a.hint();
        const std::string action_def = RememberDefaultText(section + "." + action_key, action_value);
        // The action's text is taken only when control and action had the same design text. A
        // button designed as "Exit" on an action designed as "Close" keeps its own key; one
        // designed as "Close" follows the action. A control without a design hint takes the
        // action's hint. An empty action text leaves now empty, and Lookup decides.
        if (def == action_def || (p == Prop::Hint && def.empty())) now = action_value;
    }
    if (now.empty()) now = texts.Lookup(section, key, def);
    // Checked after the lookup because the text found, or the design text it fell back to, can
    // itself look like a default panel caption.
    if (p == Prop::Caption && IsDefaultPanelCaption(c, now)) now.clear();
    // An Action1 still showing its stock caption shares one key across all forms. The test is on
    // the text found, so an Action1 with a caption of its own keeps it.
    if (p == Prop::Caption && c.kind() == ComponentKind::Action && base::SameTextIgnoreCase(c.name(), "Action1") &&
        (now == "Action1" || now == "Action 1" || now == "Действие 1"))
        now = texts.Lookup("MAIN", "form1_action1_caption", "Help");
    if (now != old) Set(c, p, now);
}

}  // namespace

std::string RememberDefaultText(const std::string& key, const std::string& text) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    // emplace leaves an existing entry alone: registering "Open" and later "Öffnen" under one key
    // returns "Open" both times. The result is a copy made while the lock is held.
    auto [it, inserted] = DesignTexts().emplace(base::AsciiLower(key), text);
    return it->second;
}

void TranslateFormCaptions(FormModel& form, const LanguageTexts& texts) {
    const std::string f = base::AsciiLower(form.name());
    auto base_key = [&](const Component& c) { return f + "_" + base::AsciiLower(c.name()); };

    ApplyFormIcons(form);

    // Registers all design texts before any caption is translated. On later calls the entries
    // exist already, so the translated texts now on the form do not replace them.
    for (auto& cp : form.components()) {
        Component& c = *cp;
        if (c.name().empty()) continue;
        if (HasCaption(c.kind())) {
            std::string text = c.Caption();
            // Cleared before registering, so the remembered design text is empty and no later
            // language brings the default caption back.
            if (IsDefaultPanelCaption(c, text)) {
                c.SetCaption("");
                text.clear();
            }
            RememberDefaultText("MAIN." + base_key(c) + "_caption", text);
        }
        if (HasHint(c.kind())) RememberDefaultText("HINT." + base_key(c), c.HintText());
    }

    // Actions come before the controls linked to them, since TranslateProperty copies the action's
    // current caption and hint. In a single pass, a button placed before its action would pick up
    // the previous language.
    for (auto& cp : form.components()) {
        Component& c = *cp;
        if (c.kind() != ComponentKind::Action || c.name().empty()) continue;
        TranslateProperty(f, c, Prop::Caption, base_key(c) + "_caption", texts);
        TranslateProperty(f, c, Prop::Hint, base_key(c), texts);
    }

    {
        const std::string key = f + "_caption";
        const std::string old = form.Caption();
        const std::string def = RememberDefaultText("MAIN." + key, old);
        std::string now = texts.FileText("MAIN", key);
        if (now.empty()) now = texts.Lookup("MAIN", key, def);
        if (now != old) form.SetCaption(now);
    }

    for (auto& cp : form.components()) {
        Component& c = *cp;
        // Stands before the name check so that panels without a name, which the first pass skips,
        // lose their default caption too.
        if (IsDefaultPanelCaption(c, c.Caption())) c.SetCaption("");
        if (c.name().empty()) continue;
        const std::string b = base_key(c);
        TranslateProperty(f, c, Prop::Caption, b + "_caption", texts);
        if (c.kind() == ComponentKind::Label || c.kind() == ComponentKind::StaticText) {
            const std::string lower = base::AsciiLower(c.name());
            std::string rest;
            bool labelled = false;
            if (StartsWith(lower, "lbl")) {
                rest = lower.substr(3);
                labelled = true;
            } else if (StartsWith(lower, "label_")) {
                rest = lower.substr(6);
                labelled = true;
            }
            // Labels have a second key that wins over the first: on form "fcond" both "lblLength"
            // and "label_Length" look up "fcond_length_labelcaption". The empty default means the
            // caption set above stays when there is no such text.
            if (labelled) {
                std::string t = texts.Lookup("MAIN", f + "_" + rest + "_labelcaption", "");
                if (!t.empty()) c.SetCaption(t);
            }
        }
        TranslateProperty(f, c, Prop::Hint, b, texts);

        const bool is_list = c.kind() == ComponentKind::ComboBox || c.kind() == ComponentKind::RadioGroup;
        // The settings form lists the languages by their own names.
        const bool language_list = c.kind() == ComponentKind::ComboBox && f == "fconfig_new" &&
                                   base::SameTextIgnoreCase(c.name(), "Language");
        if (is_list && !language_list) {
            // Read before the items are replaced and put back afterwards, as a new list need not
            // keep the selection.
            const int selected = c.ItemIndex();
            std::vector<std::string> items = c.Items();
            for (size_t j = 0; j < items.size(); ++j) {
                const std::string key = b + "_item_" + std::to_string(j);
                // Radio group items fall back to their remembered design text. Combo box items
                // fall back to what the list holds now and are not registered, so the register
                // never puts an old text into a list whose contents have changed.
                std::string def = c.kind() == ComponentKind::RadioGroup
                                      ? RememberDefaultText("MAIN." + key, items[j])
                                      : items[j];
                items[j] = texts.Lookup("MAIN", key, def);
            }
            if (items != c.Items()) c.SetItems(items);  // one batch for the view
            // -1 means nothing selected and is restored as well; with three items, -1 to 2 are
            // accepted.
            if (selected >= -1 && selected < static_cast<int>(c.Items().size())) c.SetItemIndex(selected);
        }
    }
}

// Takes the texts the form shows at the moment as design texts, so call it before the form is
// translated.
std::vector<TranslationKey> TranslationKeys(const FormModel& form) {
    const std::string f = base::AsciiLower(form.name());
    auto base_key = [&](const Component& c) { return f + "_" + base::AsciiLower(c.name()); };
    std::vector<TranslationKey> keys;
    auto add = [&](const std::string& section, const std::string& key, const std::string& text,
                   const std::string& alternative = "") {
        if (!text.empty()) keys.push_back({section, key, alternative, text});
    };
    add("MAIN", f + "_caption", form.Caption());
    for (auto& cp : form.components()) {
        const Component& c = *cp;
        if (c.name().empty()) continue;
        const std::string b = base_key(c);
        if (c.kind() == ComponentKind::Action) {
            // The same exception as in TranslateProperty: this caption is looked up under the
            // shared key, not under one of the form's own.
            const bool help = base::SameTextIgnoreCase(c.name(), "Action1") &&
                              (c.Caption() == "Action1" || c.Caption() == "Action 1" || c.Caption() == "Действие 1");
            if (help)
                add("MAIN", "form1_action1_caption", c.Caption());
            else
                add("MAIN", b + "_caption", c.Caption());
            add("HINT", b, c.HintText());
            continue;
        }
        // A control showing the same text as its action gets no entry, because the action's entry
        // covers it. Caption and hint are compared separately, so one can be listed without the
        // other.
        const Action* a = HasActionLink(c.kind()) ? c.action : nullptr;
        if (HasCaption(c.kind()) && !IsDefaultPanelCaption(c, c.Caption()) && !(a && a->caption() == c.Caption())) {
            std::string alternative;
            if (c.kind() == ComponentKind::Label || c.kind() == ComponentKind::StaticText) {
                const std::string lower = base::AsciiLower(c.name());
                if (StartsWith(lower, "lbl")) alternative = f + "_" + lower.substr(3) + "_labelcaption";
                else if (StartsWith(lower, "label_")) alternative = f + "_" + lower.substr(6) + "_labelcaption";
            }
            add("MAIN", b + "_caption", c.Caption(), alternative);
        }
        if (HasHint(c.kind()) && !(a && a->hint() == c.HintText())) add("HINT", b, c.HintText());
        const bool is_list = c.kind() == ComponentKind::ComboBox || c.kind() == ComponentKind::RadioGroup;
        const bool language_list = c.kind() == ComponentKind::ComboBox && f == "fconfig_new" &&
                                   base::SameTextIgnoreCase(c.name(), "Language");
        // Items are numbered from 0, as in "fcond_mode_item_0". Empty items are dropped by add but
        // still count, so the numbers match the positions in the list.
        if (is_list && !language_list)
            for (size_t j = 0; j < c.Items().size(); ++j) add("MAIN", b + "_item_" + std::to_string(j), c.Items()[j]);
    }
    return keys;
}

namespace {

// Names are matched without regard to case, so "BtnSelect" on "FCond" finds the row "fcond",
// "btnselect".
struct SpacingRow {
    const char* form;
    const char* control;
    Spacing s;
};

// Border spacings of the catalog forms' controls that differ from the
// layout's natural margins.
const SpacingRow kSpacingRows[] = {
    {"fcond", "btnselect", {3, 3, 20, 3}},     {"fcond", "btnclose", {3, 3, 20, 3}},
    {"fcond", "label1", {30, 3, 30, 3}},       {"fisolator", "btnselect", {3, 3, 20, 3}},
    {"fisolator", "btnclose", {3, 3, 20, 3}},  {"fsoil", "btnselect", {3, 3, 20, 3}},
    {"fsoil", "btnclose", {3, 3, 20, 3}},      {"fvoltage", "btnselect", {3, 3, 20, 3}},
    {"fvoltage", "btnclose", {3, 3, 20, 3}},   {"fcable_new", "btnselect", {3, 3, 20, 3}},
    {"fcable_new", "btnclose", {3, 3, 20, 3}}, {"fcable_new", "image1", {1, 3, 1, 3}},
    {"fcable_new", "d", {3, 0, 5, 0}},         {"freac", "btnselect", {3, 3, 20, 3}},
    {"freac", "btnclose", {3, 3, 20, 3}},      {"freac_new", "btnselect", {3, 3, 20, 3}},
    {"freac_new", "btnclose", {3, 3, 22, 3}},  {"freac_new", "image1", {1, 3, 1, 3}},
    {"ftat", "btnselect", {3, 3, 20, 3}},      {"ftat", "btnclose", {3, 3, 22, 3}},
    {"ftat", "image1", {1, 3, 1, 3}},          {"ftat", "advcombobox3", {65, 3, 3, 3}},
    {"ftower", "btnselect", {3, 3, 20, 3}},    {"ftower", "btnclose", {3, 3, 20, 3}},
};

}  // namespace

void ApplyControlSpacing(const std::string& form_name, const std::string& control_name, Component* control) {
    if (!control) return;
    for (auto& row : kSpacingRows) {
        if (base::SameTextIgnoreCase(row.form, form_name) && base::SameTextIgnoreCase(row.control, control_name)) {
            control->SetSpacing(row.s);
            // The first matching row wins; without a match the control keeps the spacing it has.
            return;
        }
    }
}

void ApplyControlSpacingTree(FormModel& form) {
    for (auto& c : form.components())
        if (!c->name().empty()) ApplyControlSpacing(form.name(), c->name(), c.get());
}

}  // namespace korv::ui
