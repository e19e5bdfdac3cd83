#pragma once
// The widget of each kind of component: one small view class per kind
// builds its widget from the component, shows the component's properties
// when they change and forwards the user's input. ViewOf<kind> names the
// class, so that form code reaches a widget through its component's typed
// handle (FormView::widget) with its real type.

#include <gtkmm.h>

#include <memory>
#include <vector>

#include "app/gtk/action_binding.h"
#include "app/gtk/number_entry.h"
#include "app/ui/component.h"

namespace korv::gtk {

class FormView;

// The theme's style class of an input whose value is refused.
inline constexpr const char* kInvalidStyleClass = "error";

class ComponentView {
public:
    ComponentView(FormView& form, ui::Component& c) : form_(form), c_(c) {}
    virtual ~ComponentView() = default;
    ComponentView(const ComponentView&) = delete;
    ComponentView& operator=(const ComponentView&) = delete;

    ui::Component& component() const { return c_; }
    // The widget placed into the parent's area.
    virtual Gtk::Widget& widget() = 0;
    // Shows one property of the component. The base shows what every
    // widget has: hint, spacing, visibility, enabled state, minimum size.
    virtual void Show(ui::ComponentProperty p);
    // Places a child's widget; only containers have children.
    virtual void Place(ComponentView& child);
    // Takes the free space of its container.
    virtual bool Expands() const;
    // Gives the widget the input focus (an edit selects its text).
    virtual void Focus() { widget().grab_focus(); }

protected:
    FormView& form_;
    ui::Component& c_;
};

// The area a container's children sit in: a box that lines them up
// (vertically, or in a row with cfHorizontal), or with cfGrid a grid in
// which each child takes the cell its row names.
class ChildArea {
public:
    explicit ChildArea(unsigned flags);
    Gtk::Container& widget();
    void Place(ComponentView& child);

private:
    bool grid_;
    Gtk::Box box_;
    Gtk::Grid table_;
};

class PanelView : public ComponentView {
public:
    using WidgetType = Gtk::Box;
    PanelView(FormView& form, ui::Component& c);
    Gtk::Widget& widget() override { return outer_; }
    Gtk::Box& get() { return outer_; }
    void Show(ui::ComponentProperty p) override;
    void Place(ComponentView& child) override { area_.Place(child); }

private:
    Gtk::Box outer_{Gtk::ORIENTATION_VERTICAL, 4};
    Gtk::Label caption_;
    ChildArea area_;
};

class GroupBoxView : public ComponentView {
public:
    using WidgetType = Gtk::Frame;
    GroupBoxView(FormView& form, ui::Component& c);
    Gtk::Widget& widget() override { return frame_; }
    Gtk::Frame& get() { return frame_; }
    void Show(ui::ComponentProperty p) override;
    void Place(ComponentView& child) override { area_.Place(child); }

private:
    Gtk::Frame frame_;
    ChildArea area_;
};

class PageControlView : public ComponentView {
public:
    using WidgetType = Gtk::Notebook;
    PageControlView(FormView& form, ui::Component& c) : ComponentView(form, c) {}
    Gtk::Widget& widget() override { return notebook_; }
    Gtk::Notebook& get() { return notebook_; }
    void Place(ComponentView& child) override;
    bool Expands() const override { return true; }

private:
    Gtk::Notebook notebook_;
};

// A page of a page control: its caption is the page's tab.
class TabSheetView : public ComponentView {
public:
    using WidgetType = Gtk::Container;
    TabSheetView(FormView& form, ui::Component& c);
    Gtk::Widget& widget() override { return area_.widget(); }
    Gtk::Container& get() { return area_.widget(); }
    void Show(ui::ComponentProperty p) override;
    void Place(ComponentView& child) override { area_.Place(child); }

private:
    ChildArea area_;
};

class LabelView : public ComponentView {
public:
    using WidgetType = Gtk::Label;
    LabelView(FormView& form, ui::Component& c);
    Gtk::Widget& widget() override { return label_; }
    Gtk::Label& get() { return label_; }
    void Show(ui::ComponentProperty p) override;

private:
    Gtk::Label label_;
};

// Blue, underlined, with the hand cursor; a click is the form's click of
// the component.
class LinkLabelView : public ComponentView {
public:
    using WidgetType = Gtk::Label;
    LinkLabelView(FormView& form, ui::Component& c);
    Gtk::Widget& widget() override { return box_; }
    Gtk::Label& get() { return label_; }
    void Show(ui::ComponentProperty p) override;

private:
    Gtk::EventBox box_;
    Gtk::Label label_;
};

// A button, with or without a picture. Bound to an action it follows the
// action and runs it; otherwise a click is the form's click of it.
class ButtonView : public ComponentView {
public:
    using WidgetType = Gtk::Button;
    ButtonView(FormView& form, ui::Component& c);
    Gtk::Widget& widget() override { return button_; }
    Gtk::Button& get() { return button_; }
    void Show(ui::ComponentProperty p) override;

private:
    Gtk::Button button_;
    std::unique_ptr<ButtonBinding> binding_;
    ui::Action::Subscription linked_;
};

class CheckBoxView : public ComponentView {
public:
    using WidgetType = Gtk::CheckButton;
    CheckBoxView(FormView& form, ui::Component& c);
    Gtk::Widget& widget() override { return check_; }
    Gtk::CheckButton& get() { return check_; }
    void Show(ui::ComponentProperty p) override;

private:
    Gtk::CheckButton check_;
};

// A group of choices that may have none selected: the group's hidden extra
// button is active then. With cfHorizontal the choices stand in a row.
class RadioGroupView : public ComponentView {
public:
    using WidgetType = Gtk::Frame;
    RadioGroupView(FormView& form, ui::Component& c);
    Gtk::Widget& widget() override { return frame_; }
    Gtk::Frame& get() { return frame_; }
    // The visible choices, in item order.
    std::vector<Gtk::RadioButton*> buttons() const;
    void Show(ui::ComponentProperty p) override;

private:
    void Fill();
    Gtk::Frame frame_;
    Gtk::Box box_;
    Gtk::RadioButton none_;
    std::vector<std::unique_ptr<Gtk::RadioButton>> buttons_;
};

class ComboBoxView : public ComponentView {
public:
    using WidgetType = Gtk::ComboBoxText;
    ComboBoxView(FormView& form, ui::Component& c);
    Gtk::Widget& widget() override { return combo_; }
    Gtk::ComboBoxText& get() { return combo_; }
    void Show(ui::ComponentProperty p) override;

private:
    Gtk::ComboBoxText combo_;
};

// An edit; an edit with a button (folder and file fields) shows its button
// as an icon at the end, whose click is the form's edit-button event.
class EditView : public ComponentView {
public:
    using WidgetType = Gtk::Entry;
    EditView(FormView& form, ui::Component& c);
    Gtk::Widget& widget() override { return entry_; }
    Gtk::Entry& get() { return entry_; }
    void Show(ui::ComponentProperty p) override;
    void Focus() override {
        entry_.grab_focus();
        entry_.select_region(0, -1);
    }

private:
    Gtk::Entry entry_;
};

class NumberBoxView : public ComponentView {
public:
    using WidgetType = NumberEntry;
    NumberBoxView(FormView& form, ui::Component& c);
    Gtk::Widget& widget() override { return entry_; }
    NumberEntry& get() { return entry_; }
    void Show(ui::ComponentProperty p) override;
    void Focus() override {
        entry_.grab_focus();
        entry_.select_region(0, -1);
    }

private:
    NumberEntry entry_;
};

class MemoView : public ComponentView {
public:
    using WidgetType = Gtk::TextView;
    MemoView(FormView& form, ui::Component& c);
    Gtk::Widget& widget() override { return scroll_; }
    Gtk::TextView& get() { return text_; }
    void Show(ui::ComponentProperty p) override;
    bool Expands() const override { return true; }

private:
    Gtk::ScrolledWindow scroll_;
    Gtk::TextView text_;
};

class ProgressBarView : public ComponentView {
public:
    using WidgetType = Gtk::ProgressBar;
    ProgressBarView(FormView& form, ui::Component& c);
    Gtk::Widget& widget() override { return bar_; }
    Gtk::ProgressBar& get() { return bar_; }
    void Show(ui::ComponentProperty p) override;

private:
    Gtk::ProgressBar bar_;
};

// A built-in picture; with cfFit it is fitted into the size the layout
// gives it, kept in proportion and centred.
class ImageView : public ComponentView {
public:
    using WidgetType = Gtk::Image;
    ImageView(FormView& form, ui::Component& c);
    Gtk::Widget& widget() override { return image_; }
    Gtk::Image& get() { return image_; }
    void Show(ui::ComponentProperty p) override;
    // The picture as loaded (before fitting); null when there is none.
    const Glib::RefPtr<Gdk::Pixbuf>& picture() const { return picture_; }

private:
    void Fit(int width, int height);
    Gtk::Image image_;
    Glib::RefPtr<Gdk::Pixbuf> picture_;
};

// The place of a grid of cells; the grid widget draws into it.
class GridAreaView : public ComponentView {
public:
    using WidgetType = Gtk::DrawingArea;
    GridAreaView(FormView& form, ui::Component& c) : ComponentView(form, c) {}
    Gtk::Widget& widget() override { return area_; }
    Gtk::DrawingArea& get() { return area_; }
    bool Expands() const override { return true; }

private:
    Gtk::DrawingArea area_;
};

template <ui::ComponentKind K>
struct ViewOf;
#define KORV_VIEW_OF(kind, view) \
    template <>                  \
    struct ViewOf<ui::ComponentKind::kind> { using type = view; };
KORV_VIEW_OF(Panel, PanelView)
KORV_VIEW_OF(GroupBox, GroupBoxView)
KORV_VIEW_OF(PageControl, PageControlView)
KORV_VIEW_OF(TabSheet, TabSheetView)
KORV_VIEW_OF(Label, LabelView)
KORV_VIEW_OF(StaticText, LabelView)
KORV_VIEW_OF(LinkLabel, LinkLabelView)
KORV_VIEW_OF(Button, ButtonView)
KORV_VIEW_OF(BitBtn, ButtonView)
KORV_VIEW_OF(CheckBox, CheckBoxView)
KORV_VIEW_OF(RadioGroup, RadioGroupView)
KORV_VIEW_OF(ComboBox, ComboBoxView)
KORV_VIEW_OF(Edit, EditView)
KORV_VIEW_OF(ButtonEdit, EditView)
KORV_VIEW_OF(NumberBox, NumberBoxView)
KORV_VIEW_OF(Memo, MemoView)
KORV_VIEW_OF(ProgressBar, ProgressBarView)
KORV_VIEW_OF(Image, ImageView)
KORV_VIEW_OF(Grid, GridAreaView)
#undef KORV_VIEW_OF

// A wheel turn over w while the keyboard focus is elsewhere goes on to the
// panel around it (which scrolls) and leaves w's value alone; with the
// focus in w, w takes the wheel as usual. For the widgets whose value a
// wheel turn changes: lists and sliders.
void LeaveWheelToPanel(Gtk::Widget& w);

// The builder of a kind's view; null for the kinds without a widget
// (actions, timers, menu items).
using ViewBuilder = std::unique_ptr<ComponentView> (*)(FormView&, ui::Component&);
ViewBuilder BuilderFor(ui::ComponentKind kind);

}  // namespace korv::gtk
