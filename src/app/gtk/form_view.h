#pragma once
// Builds a form's widgets from its components (themselves built from the
// form's declarative table), one view per component by the builder of its
// kind, and keeps both in step: user input is written into the components,
// changes the program makes to a component are shown. Containers line
// their children up (boxes) or put them into the cells their rows name
// (cfGrid). Every handler of the user's input runs inside the guard of the
// form's actions.

#include <gtkmm.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/gtk/component_views.h"
#include "app/ui/component.h"

namespace korv::gtk {

class FormView {
public:
    explicit FormView(ui::FormModel& model);
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;
    ~FormView();

    ui::FormModel& model() { return model_; }
    // The box holding the components whose parent is the form.
    Gtk::Box& root() { return root_; }

    // The widget of a component, with its real type.
    template <ui::ComponentKind K>
    typename ViewOf<K>::type::WidgetType& widget(const ui::Handle<K>& h) const {
        return view(h).get();
    }
    template <ui::ComponentKind K>
    typename ViewOf<K>::type& view(const ui::Handle<K>& h) const {
        return static_cast<typename ViewOf<K>::type&>(ViewFor(h.get()));
    }
    // Raises EArgumentException for a component without a widget.
    ComponentView& ViewFor(const ui::Component* c) const;
    // The widget of a component by name, untyped (pictures, tests); null
    // for actions, timers and unknown names.
    Gtk::Widget* Widget(const std::string& name) const;

    // Emitted after every user edit of a tracked kind (text, item, check).
    sigc::signal<void, ui::Component&>& signal_user_input() { return user_input_; }
    // The button of an edit with a button was clicked.
    sigc::signal<void, ui::Component&>& signal_edit_button() { return edit_button_; }
    // A button without an action, or a link label, was clicked.
    sigc::signal<void, ui::Component&>& signal_clicked() { return clicked_; }

    // For the views: true while a view shows the component's state (its
    // widget's own change signals are then no user input).
    bool updating() const { return updating_; }
    bool& updating_flag() { return updating_; }
    // For the views: forwards the user's input, inside the guard.
    void UserInput(ui::Component& c);
    void EditButton(ui::Component& c);
    void Clicked(ui::Component& c);
    // Runs f inside the guard of the form's actions (directly when the
    // form has none).
    void Guarded(const std::function<void()>& f);

private:
    ui::FormModel& model_;
    Gtk::Box root_{Gtk::ORIENTATION_VERTICAL, 4};
    std::vector<std::unique_ptr<ComponentView>> views_;
    std::map<const ui::Component*, ComponentView*> by_component_;
    bool updating_ = false;
    sigc::signal<void, ui::Component&> user_input_;
    sigc::signal<void, ui::Component&> edit_button_;
    sigc::signal<void, ui::Component&> clicked_;
};

}  // namespace korv::gtk
