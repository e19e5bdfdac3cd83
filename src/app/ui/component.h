#pragma once
// The components of one form, in creation order, with the properties the
// translation, the icon assignment and the change tracking work on. A form
// is described by a declarative table; the GTK builder creates one widget
// per row and keeps it in step with its component (the view writes user
// input into the component; the component tells the view of changes made by
// the program). Form code reaches its components through typed handles
// that the table fills, never by looking names up.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/action.h"
#include "app/ui/number_box.h"

namespace korv::ui {

enum class ComponentKind {
    Panel,
    GroupBox,
    Label,        // a plain label
    StaticText,   // a label with a frame
    LinkLabel,    // a label that opens something when clicked
    Button,
    BitBtn,       // a button with a picture
    CheckBox,
    RadioGroup,   // a group of choices that may have none selected (-1)
    ComboBox,
    Edit,
    ButtonEdit,   // an edit with a button (folder and file fields)
    NumberBox,
    Memo,
    ProgressBar,
    Image,
    PageControl,
    TabSheet,
    Grid,
    MenuItem,
    Timer,
    Action,       // an action of the form's action list
};

// Which properties a kind has, as the form designer gives them.
bool HasCaption(ComponentKind k);
bool HasHint(ComponentKind k);
bool HasActionLink(ComponentKind k);
bool IsEditKind(ComponentKind k);

// What changed, for the view.
enum class ComponentProperty {
    Caption, Hint, Text, Items, ItemIndex, CheckState, Image, Spacing, Visible, Enabled,
    ReadOnly,  // an edit takes typing or only shows its text
    Masked,    // an edit shows its text or hides it (a key, a password)
    Position,  // a progress bar's position
    Picture,   // an image's picture
    Style,     // font colour, size and weight
    Invalid,   // an input shows that its value keeps the form from saving
};

struct Spacing {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Spacing&) const = default;
};

// Where a component sits in a container laid out as a grid: row and
// column from 0, and how many of each it spans.
struct Cell {
    int row = 0, column = 0, row_span = 1, column_span = 1;
};

// Font of a text: colour 0x00BBGGRR (-1: the theme's), size in points
// (0: the theme's), weight.
struct TextStyle {
    int color = -1;
    int size = 0;
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

// Size the layout should give a component at least, in pixels (0: its
// natural size).
struct MinSize {
    int width = 0, height = 0;
};

class Component {
public:
    Component(std::string name, ComponentKind kind) : name_(std::move(name)), kind_(kind) {}
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& name() const { return name_; }
    ComponentKind kind() const { return kind_; }
    std::string parent;  // name of the containing component; empty: the form

    // Caption and hint; for an action component they are the action's.
    std::string Caption() const;
    void SetCaption(const std::string& s);
    std::string HintText() const;
    void SetHint(const std::string& s);

    // The action a button, check box or menu item is bound to (its
    // "Action" property), or the action an Action component stands for.
    Action* action = nullptr;

    const std::string& Text() const;
    void SetText(const std::string& s);         // by the program
    void UserSetText(const std::string& s);     // by the view on user input
    // A number box's value, set by the program (not a user edit).
    void SetValue(double v);
    void SetValueInt(std::int32_t n);

    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);
    void SetItem(size_t i, const std::string& s);
    int ItemIndex() const { return item_index_; }
    void SetItemIndex(int i);
    void UserSetItemIndex(int i, const std::string& text);

    // 0 cleared, 1 set, 2 grayed.
    int CheckState() const { return check_state_; }
    void SetCheckState(int s);
    void UserSetCheckState(int s) { check_state_ = s; }

    // Picture of a bitmap button, or of the button of an edit with a button:
    // an index into the icon set at image_size pixels; -1 none.
    int image_index = -1;
    int image_size = 0;
    void SetImage(int index, int size);

    Spacing spacing;
    void SetSpacing(const Spacing& s);

    Cell cell;          // place in a grid container
    MinSize min_size;   // layout hint

    TextStyle style;
    void SetStyle(const TextStyle& s);
    void SetFontColor(int color);

    // An edit whose text is hidden (shown as dots).
    bool masked = false;
    void SetMasked(bool m);

    // A progress bar's position, 0 to 100.
    int position = 0;
    void SetPosition(int p);

    // An image's picture: the name of a built-in picture resource.
    std::string picture;
    void SetPicture(const std::string& resource_name);

    bool visible = true;
    bool enabled = true;
    // An input whose value the form refuses (shown in the error style).
    bool invalid = false;
    unsigned flags = 0;  // ComponentFlags of its table row
    void SetVisible(bool v);
    void SetEnabled(bool e);
    void SetInvalid(bool v);
    // An edit that shows its text but takes no typing; set only through
    // SetReadOnly, so that the view follows every change.
    bool read_only() const { return read_only_; }
    void SetReadOnly(bool r);

    NumberBoxCore* number() { return number_.get(); }
    const NumberBoxCore* number() const { return number_.get(); }

    // The view's hook; set by the GTK builder.
    std::function<void(Component&, ComponentProperty)> on_changed;

private:
    void Notify(ComponentProperty p) {
        if (on_changed) on_changed(*this, p);
    }
    friend class FormModel;
    std::string name_;
    ComponentKind kind_;
    std::string caption_;
    std::string hint_;
    std::string text_;
    std::vector<std::string> items_;
    int item_index_ = -1;
    int check_state_ = 0;
    bool read_only_ = false;
    std::unique_ptr<NumberBoxCore> number_;
};

// Layout and state flags of a table row.
enum ComponentFlags : unsigned {
    cfNone = 0,
    cfHorizontal = 1,  // a container that lines its children up in a row
    cfExpand = 2,      // takes the free space of its container
    cfHidden = 4,
    cfDisabled = 8,
    cfReadOnly = 16,
    cfGrid = 32,       // a container whose children sit in the cells they name
    cfMasked = 64,     // an edit that hides its text
    cfFit = 128,       // an image whose picture is fitted into its size, kept in proportion
    cfEditable = 256,  // a list that also takes typed text (its Text)
};

// A typed handle to a component, filled when the table is built: form code
// holds these instead of looking components up by name.
class ComponentHandle {
public:
    Component* get() const { return component_; }
    Component& operator*() const { return *component_; }
    Component* operator->() const { return component_; }
    explicit operator bool() const { return component_ != nullptr; }
    ComponentKind kind() const { return kind_; }

protected:
    explicit ComponentHandle(ComponentKind k) : kind_(k) {}

private:
    friend class FormModel;
    ComponentKind kind_;
    Component* component_ = nullptr;
};

template <ComponentKind K>
class Handle : public ComponentHandle {
public:
    static constexpr ComponentKind kind_value = K;
    Handle() : ComponentHandle(K) {}
};

// One row of a form's declarative table. For an action-bound component,
// action names the action (which must come earlier in the table or already
// be in the form's action list). items are separated by "\n". bind, when
// given, is filled with the component; its kind must be the row's.
struct ComponentRow {
    const char* name;
    ComponentKind kind;
    const char* parent = "";
    const char* text = "";   // design caption or text; an image: its picture resource
    const char* hint = "";
    const char* action = "";
    const char* items = "";
    unsigned flags = cfNone;
    Cell at = {};
    TextStyle style = {};
    MinSize size = {};
    ComponentHandle* bind = nullptr;
};

class FormModel {
public:
    explicit FormModel(std::string name) : name_(std::move(name)) {}
    FormModel(const FormModel&) = delete;
    FormModel& operator=(const FormModel&) = delete;

    const std::string& name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& s);
    std::function<void(const std::string&)> on_caption_changed;

    ActionList& actions() { return actions_; }

    // Adds the rows in order. An Action row adds the action to the action
    // list too. Raises EArgumentException on a duplicate name, an unknown
    // parent or an unknown action.
    void Build(const std::vector<ComponentRow>& table);
    Component& Add(const ComponentRow& row);

    Component* Find(const std::string& name) const;  // case-insensitive
    Component& Get(const std::string& name) const;   // raises when absent
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Gives a component the input focus (and selects an edit's text); the
    // view does it when it set on_focus_request.
    void RequestFocus(Component& c) {
        if (on_focus_request) on_focus_request(c);
    }
    std::function<void(Component&)> on_focus_request;

    // Shown on screen: the view's answer when it set showing_hook, else
    // visible with all its parents.
    bool IsShowing(const Component& c) const;
    bool IsVisibleInModel(const Component& c) const;
    std::function<bool(const Component&)> showing_hook;

private:
    std::string name_;
    std::string caption_;
    ActionList actions_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Sets a flag for the lifetime of the object and restores it on every exit
// path, so that an exception can never leave a form ignoring input.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = old_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool old_;
};

}  // namespace korv::ui
