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

// A form's change tracking: the baseline it takes when it has been filled,
// and the pause while it is being filled, saved or dropped. Nothing counts
// as changed before the first baseline or during a pause.
class ChangeTracker {
public:
    // Takes the baseline and starts tracking.
    void SetBaseline(std::string s) {
        baseline_ = std::move(s);
        has_baseline_ = true;
        tracking_ = true;
    }
    // Stops tracking until the next baseline; the old one is kept.
    void Pause() { tracking_ = false; }
    bool tracking() const { return tracking_; }
    bool has_baseline() const { return has_baseline_; }
    const std::string& baseline() const { return baseline_; }
    // Changed while tracking and the current state differs from the
    // baseline.
    bool Changed(const std::string& current) const { return tracking_ && has_baseline_ && current != baseline_; }

private:
    std::string baseline_;
    bool has_baseline_ = false;
    bool tracking_ = false;
};

}  // namespace korv::ui
