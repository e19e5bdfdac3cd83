/*
 * Gathers the outcome of a form's field checks, then shows it in one step. CheckNumber,
 * CheckFilled, Add and Accept record each field they see, and the refused ones also with a reason;
 * Show sets the marks from both lists. They hold plain pointers and only grow, so the components
 * must outlive the object and a new round of checks starts from an empty one.
 */
#include "app/ui/field_issues.h"

#include <algorithm>

#include "app/ui/number_box.h"
#include "base/text.h"
#include "settings/languages.h"

namespace korv::ui {
namespace {

// A label's caption without the colon it may end with.
std::string FieldName(const Component& label) {
    std::string name = base::Trim(label.Caption());
    while (!name.empty() && name.back() == ':') name.pop_back();
    return base::Trim(name);
}

}  // namespace

bool FieldIssues::CheckNumber(Component& box, const Component& label, bool positive) {
    double v = 0;
    if (!box.number() || !box.number()->TryParseNumber(v)) {
        Add(box, label, app::LangText("form.issue.not_a_number"));
        return false;
    }
    // The negated test refuses NaN as well as 0 and negative numbers.
    if (positive && !(v > 0)) {
        Add(box, label, app::LangText("form.issue.not_positive"));
        return false;
    }
    Accept(box);
    return true;
}

bool FieldIssues::CheckFilled(Component& edit, const Component& label) {
    if (base::Trim(edit.Text()).empty()) {
        Add(edit, label, app::LangText("form.issue.empty"));
        return false;
    }
    Accept(edit);
    return true;
}

void FieldIssues::Add(Component& field, const Component& label, const std::string& reason) {
    checked_.push_back(&field);
    issues_.emplace_back(&field, FieldName(label) + ": " + reason);
}

std::string FieldIssues::Text() const {
    std::string out;
    for (const auto& [field, text] : issues_) {
        if (!out.empty()) out += '\n';
        out += text;
    }
    return out;
}

void FieldIssues::Show(Component& line) const {
    // Accepted fields are visited too, which clears a mark left by an earlier round.
    for (Component* c : checked_)
        c->SetInvalid(std::any_of(issues_.begin(), issues_.end(), [c](const auto& i) { return i.first == c; }));
    const std::string text = Text();
    if (line.Caption() != text) line.SetCaption(text);
}

}  // namespace korv::ui
