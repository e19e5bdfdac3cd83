#pragma once
// Builds a form's widgets from its components (themselves built from the
// form's declarative table) and keeps both in step: user input is written
// into the components, changes the program makes to a component are shown.
// Containers (panels, group boxes, tab sheets) stack their children
// vertically; a form rearranges what it needs through Widget().

#include <gtkmm.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/gtk/action_binding.h"
#include "app/gtk/number_entry.h"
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
    // The widget of a component (nullptr for actions and timers).
    Gtk::Widget* Widget(const std::string& name) const;
    // The box a container's children are packed into.
    Gtk::Box* ChildBox(const std::string& name) const;
    template <class T>
    T* As(const std::string& name) const {
        return dynamic_cast<T*>(Widget(name));
    }

    // Emitted after every user edit of a tracked kind (text, item, check).
    sigc::signal<void, ui::Component&>& signal_user_input() { return user_input_; }
    // The button of an edit with a button was clicked.
    sigc::signal<void, ui::Component&>& signal_edit_button() { return edit_button_; }

private:
    struct RadioGroupWidgets;
    void Create(ui::Component& c);
    void Show(ui::Component& c, ui::ComponentProperty p);
    void FillRadio(ui::Component& c);
    void FillCombo(ui::Component& c);

    ui::FormModel& model_;
    Gtk::Box root_{Gtk::ORIENTATION_VERTICAL, 4};
    std::map<std::string, Gtk::Widget*> widgets_;  // by lower-case name
    std::map<std::string, Gtk::Box*> boxes_;
    std::map<std::string, Gtk::Label*> captions_;  // of panels and tab sheets
    std::map<std::string, std::unique_ptr<RadioGroupWidgets>> radios_;
    std::vector<std::unique_ptr<Gtk::Widget>> owned_;
    // After the widgets: bindings and subscriptions go first.
    std::vector<std::unique_ptr<ButtonBinding>> bindings_;
    std::vector<std::unique_ptr<ui::Action::Subscription>> subscriptions_;
    bool updating_ = false;
    sigc::signal<void, ui::Component&> user_input_;
    sigc::signal<void, ui::Component&> edit_button_;
};

}  // namespace korv::gtk
