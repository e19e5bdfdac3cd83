#pragma once
// The state string of a form's tracked fields, with which data-entry forms
// and the settings form tell unsaved changes, and the baseline it is
// compared with.

#include <string>

#include "app/ui/component.h"

namespace korv::ui {

// fieldList: name patterns separated by ";" (a trailing "*" matches a
// prefix; names compared without regard to case). valid becomes false when
// a shown, enabled number box does not hold a number.
std::string CollectInputValues(const FormModel& form, const std::string& field_list, bool& valid);

// The baseline a form takes when it has been filled.
class ChangeTracker {
public:
    void SetBaseline(std::string s) {
        baseline_ = std::move(s);
        has_baseline_ = true;
    }
    bool has_baseline() const { return has_baseline_; }
    const std::string& baseline() const { return baseline_; }
    // Changed while the current state differs from the baseline; nothing is
    // changed before the baseline is taken.
    bool Changed(const std::string& current) const { return has_baseline_ && current != baseline_; }

private:
    std::string baseline_;
    bool has_baseline_ = false;
};

}  // namespace korv::ui
