#pragma once
// What keeps a form's Save off, field by field: each refused field is
// marked invalid (its view shows the error style) and the form's issue line
// names it by its label, in the interface language ("Section length: not a
// number").

#include <string>
#include <utility>
#include <vector>

#include "app/ui/component.h"

namespace korv::ui {

class FieldIssues {
public:
    // A number box that must hold a number, and with positive one above
    // zero. Returns whether it does.
    bool CheckNumber(Component& box, const Component& label, bool positive = false);
    // An edit that must hold more than blanks.
    bool CheckFilled(Component& edit, const Component& label);
    // A field refused for a reason of the form's own (a language text).
    void Add(Component& field, const Component& label, const std::string& reason);
    // A checked field that is fine.
    void Accept(Component& field) { checked_.push_back(&field); }

    bool empty() const { return issues_.empty(); }
    // One line per refused field: "<label>: <reason>".
    std::string Text() const;
    // Marks every checked field invalid or not and shows the text in line.
    void Show(Component& line) const;

private:
    std::vector<std::pair<const Component*, std::string>> issues_;
    std::vector<Component*> checked_;
};

}  // namespace korv::ui
