#include "app/ui/change_tracking.h"

#include <vector>

#include "base/numbers.h"
#include "base/text.h"

namespace korv::ui {
namespace {

std::vector<std::string> SplitPatterns(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t p = list.find(';', start);
        std::string part = list.substr(start, p == std::string::npos ? std::string::npos : p - start);
        if (!part.empty()) out.push_back(part);
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}

bool Matches(const std::string& name, const std::vector<std::string>& patterns) {
    for (auto& p : patterns) {
        if (!p.empty() && p.back() == '*') {
            std::string prefix = p.substr(0, p.size() - 1);
            if (name.size() >= prefix.size() && base::SameTextIgnoreCase(name.substr(0, prefix.size()), prefix))
                return true;
        } else if (base::SameTextIgnoreCase(name, p)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string CollectInputValues(const FormModel& form, const std::string& field_list, bool& valid) {
    valid = true;
    std::string result;
    const auto patterns = SplitPatterns(field_list);
    for (auto& cp : form.components()) {
        const Component& c = *cp;
        if (c.name().empty() || !Matches(c.name(), patterns)) continue;
        std::string value;
        switch (c.kind()) {
            case ComponentKind::NumberBox: {
                double v = 0;
                if (c.number()->TryParseNumber(v)) {
                    value = base::FormatGeneral(v, 15, kFormDecimalSeparator);
                } else {
                    value = "!" + base::Trim(c.Text());
                    if (form.IsShowing(c) && c.enabled) valid = false;
                }
                break;
            }
            case ComponentKind::RadioGroup:
                value = std::to_string(c.ItemIndex());
                break;
            case ComponentKind::ComboBox:
                value = std::to_string(c.ItemIndex()) + "|" + c.Text();
                break;
            case ComponentKind::CheckBox:
                value = std::to_string(c.CheckState());
                break;
            case ComponentKind::ButtonEdit:
            case ComponentKind::Edit:
            case ComponentKind::Memo:
                value = c.Text();
                break;
            default:
                continue;
        }
        result += c.name() + ":" + std::to_string(value.size()) + ":" + value + ";";
    }
    return result;
}

}  // namespace korv::ui
