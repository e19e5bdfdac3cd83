/*
 * Builds a second form model row by row from an existing one, in two passes over its components,
 * so that an action link can be checked against the copy itself.
 */
#include "catalog/gtk/catalog_form_components.h"

#include <vector>

namespace korv::catalog_gtk {

std::unique_ptr<ui::FormModel> CopyCatalogComponents(const ui::FormModel& model, const std::string& caption) {
    auto copy = std::make_unique<ui::FormModel>(model.name());
    copy->SetCaption(caption);
    // Actions first: the buttons name theirs.
    for (const auto& c : model.components()) {
        if (c->kind() != ui::ComponentKind::Action) continue;
        copy->Add({.name = c->name().c_str(), .kind = c->kind()});
    }
    for (const auto& c : model.components()) {
        if (c->kind() == ui::ComponentKind::Action) continue;
        const std::string action = c->action ? c->action->name() : std::string();
        ui::ComponentRow row{.name = c->name().c_str(), .kind = c->kind(), .parent = c->parent.c_str()};
        // An action the copy does not hold is left out, so the component arrives unlinked instead
        // of naming something that is not there.
        if (!action.empty() && copy->actions().Find(action)) row.action = action.c_str();
        copy->Add(row);
    }
    return copy;
}

}  // namespace korv::catalog_gtk
