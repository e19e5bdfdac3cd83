/*
 * Creates a view for each component that has a builder, in the model's order, and puts its widget
 * into the parent's view or the root box. From then on the model's callbacks bring program changes
 * to the views with updating_ set, while the views' input leaves as signals emitted through
 * Guarded. The callbacks hold a bare this, so the destructor takes them off the model before the
 * views go.
 */
#include "app/gtk/form_view.h"

#include "app/ui/action_guard.h"
#include "base/errors.h"

namespace korv::gtk {

using ui::Component;
using ui::ComponentProperty;

FormView::FormView(ui::FormModel& model) : model_(model) {
    for (auto& cp : model_.components()) {
        Component& c = *cp;
        ViewBuilder build = BuilderFor(c.kind());
        if (!build) continue;
        views_.push_back(build(*this, c));
        ComponentView& v = *views_.back();
        by_component_[&c] = &v;
        v.widget().set_name(c.name());
        // A dimension that is not set becomes -1, GTK's natural size: 120 by 0 requests 120 by -1.
        if (c.kind() != ui::ComponentKind::Image && (c.min_size.width > 0 || c.min_size.height > 0))
            v.widget().set_size_request(c.min_size.width > 0 ? c.min_size.width : -1,
                                        c.min_size.height > 0 ? c.min_size.height : -1);
        Component* parent = model_.Find(c.parent);
        if (parent) {
            auto it = by_component_.find(parent);
            // Only views already built are in the map, so a parent must come before its children
            // in components(); one listed later fails here like one without a builder.
            if (it == by_component_.end()) throw base::EArgumentException(c.name() + " has a parent without a widget");
            it->second->Place(v);
        } else {
            root_.pack_start(v.widget(), v.Expands() ? Gtk::PACK_EXPAND_WIDGET : Gtk::PACK_SHRINK);
        }
        // Bring the widget up to the component's state, then follow it.
        ui::ScopedFlag guard(updating_);
        // Visible is missing here because show_all below would undo it.
        for (auto p : {ComponentProperty::Caption, ComponentProperty::Hint, ComponentProperty::Text,
                       ComponentProperty::Items, ComponentProperty::ItemIndex, ComponentProperty::CheckState,
                       ComponentProperty::Image, ComponentProperty::Spacing, ComponentProperty::Enabled,
                       ComponentProperty::ReadOnly, ComponentProperty::Masked, ComponentProperty::Position,
                       ComponentProperty::Picture, ComponentProperty::Style, ComponentProperty::Invalid})
            v.Show(p);
        c.on_changed = [this](Component& comp, ComponentProperty p) {
            auto it = by_component_.find(&comp);
            if (it == by_component_.end()) return;
            ui::ScopedFlag guard(updating_);
            it->second->Show(p);
        };
    }
    // On screen means mapped: a box on a tab page in the background or in
    // a window not shown is not.
    model_.showing_hook = [this](const Component& c) {
        // A component without a view has nothing to be mapped, so the model's own answer is used.
        auto it = by_component_.find(&c);
        return it != by_component_.end() ? it->second->widget().get_mapped() : model_.IsVisibleInModel(c);
    };
    model_.on_focus_request = [this](Component& c) {
        auto it = by_component_.find(&c);
        if (it != by_component_.end()) it->second->Focus();
    };
    root_.show_all();
    // Hidden components stay hidden when the window shows all.
    for (auto& v : views_)
        if (!v->component().visible) v->Show(ComponentProperty::Visible);
}

// A child is built after its parent, so popping from the back removes it first; destroying the
// vector as a whole promises no such order.
FormView::~FormView() {
    model_.showing_hook = nullptr;
    model_.on_focus_request = nullptr;
    for (auto& c : model_.components()) c->on_changed = nullptr;
    // What the widgets report while they are taken down is no user input.
    updating_ = true;
    // Children before their containers.
    while (!views_.empty()) views_.pop_back();
}

ComponentView& FormView::ViewFor(const Component* c) const {
    auto it = by_component_.find(c);
    if (!c || it == by_component_.end()) throw base::EArgumentException("The component has no widget");
    return *it->second;
}

Gtk::Widget* FormView::Widget(const std::string& name) const {
    Component* c = model_.Find(name);
    auto it = by_component_.find(c);
    return c && it != by_component_.end() ? &it->second->widget() : nullptr;
}

// The guard is looked up at each call, since FormWindow sets it after this view is built. Without
// one an exception from f goes on to the caller.
void FormView::Guarded(const std::function<void()>& f) {
    if (ui::ActionGuard* g = model_.actions().guard())
        g->Run(f);
    else
        f();
}

void FormView::UserInput(Component& c) {
    Guarded([&] { user_input_.emit(c); });
}

void FormView::EditButton(Component& c) {
    Guarded([&] { edit_button_.emit(c); });
}

void FormView::Clicked(Component& c) {
    Guarded([&] { clicked_.emit(c); });
}

}  // namespace korv::gtk
