/*
 * Builds the GTK widgets of form components and carries state both ways. Going out, Show copies
 * one property of the component into the widget; a view handles what is special to it and leaves
 * the rest to ComponentView::Show. Coming back, the signal handlers of input widgets pass the
 * user's change to the component and then call the form's UserInput. They do nothing while
 * form_.updating() is true, since GTK raises the same signals when the program sets a value.
 * Containers take their children through Place, and BuilderFor finds the function that makes the
 * view of a kind.
 */
#include "app/gtk/component_views.h"

#include <algorithm>

#include "app/gtk/form_view.h"
#include "app/gtk/images.h"
#include "app/ui/startup_work.h"
#include "base/errors.h"

namespace korv::gtk {

using ui::Component;
using ui::ComponentKind;
using ui::ComponentProperty;

namespace {

// Plain text with the component's font: never markup, whatever the text
// holds.
void ApplyTextStyle(Gtk::Label& label, const ui::TextStyle& s, bool link = false) {
    // The new list replaces the label's earlier attributes as a whole, so a style that is no
    // longer bold loses its weight too. A negative color or a size of 0 adds no attribute and
    // leaves the theme's value.
    Pango::AttrList attrs;
    int color = s.color;
    if (link && color < 0) color = 0xCC6600;  // blue, stored as 0x00BBGGRR
    if (color >= 0) {
        // Red is in the low byte, and Pango wants 16 bits per channel: times 257 maps 0xFF to
        // 0xFFFF. The link color 0xCC6600 thus gives red 0, green 0x6666 and blue 0xCCCC.
        auto byte = [&](int shift) { return static_cast<guint16>(((color >> shift) & 0xFF) * 257); };
        auto a = Pango::Attribute::create_attr_foreground(byte(0), byte(8), byte(16));
        attrs.insert(a);
    }
    if (s.size > 0) {
        // Pango counts font sizes in 1/1024 of a point, so size 10 is passed as 10240.
        auto a = Pango::Attribute::create_attr_size(s.size * PANGO_SCALE);
        attrs.insert(a);
    }
    if (s.bold) {
        auto a = Pango::Attribute::create_attr_weight(Pango::WEIGHT_BOLD);
        attrs.insert(a);
    }
    if (link) {
        auto a = Pango::Attribute::create_attr_underline(Pango::UNDERLINE_SINGLE);
        attrs.insert(a);
    }
    label.set_attributes(attrs);
}

}  // namespace

// Keeps a turn of the wheel over an unfocused widget from changing its value, so that the panel
// scrolls instead. The handler must be connected before the widget's own, hence the false at the
// end; connected after it, it would come too late to stop the change.
void LeaveWheelToPanel(Gtk::Widget& w) {
    w.add_events(Gdk::SCROLL_MASK | Gdk::SMOOTH_SCROLL_MASK);
    w.signal_scroll_event().connect(
        [&w](GdkEventScroll*) {
            // Outside a window the topmost widget is no Gtk::Window, the cast gives null and the
            // widget counts as unfocused.
            auto* top = dynamic_cast<Gtk::Window*>(w.get_toplevel());
            const Gtk::Widget* focus = top ? top->get_focus() : nullptr;
            // The focus often sits on an inner widget, such as the entry of an editable list, so
            // descendants count as well.
            const bool focused = focus && (focus == &w || focus->is_ancestor(w));
            if (focused) return false;
            // Without the widget's own handler the event goes on up to the
            // scrolled panel, as over a label.
            g_signal_stop_emission_by_name(w.gobj(), "scroll-event");
            return false;
        },
        false);
}

// ---- every view --------------------------------------------------------

void ComponentView::Show(ComponentProperty p) {
    Gtk::Widget& w = widget();
    switch (p) {
        case ComponentProperty::Hint:
            w.set_tooltip_text(c_.HintText());
            w.set_has_tooltip(!c_.HintText().empty());
            break;
        case ComponentProperty::Spacing:
            w.set_margin_start(c_.spacing.left);
            w.set_margin_top(c_.spacing.top);
            w.set_margin_end(c_.spacing.right);
            w.set_margin_bottom(c_.spacing.bottom);
            break;
        case ComponentProperty::Visible:
            // Hidden by the program, it stays hidden when the window shows all.
            w.set_no_show_all(!c_.visible);
            w.set_visible(c_.visible);
            break;
        case ComponentProperty::Enabled:
            w.set_sensitive(c_.enabled);
            break;
        case ComponentProperty::Invalid:
            if (c_.invalid)
                w.get_style_context()->add_class(kInvalidStyleClass);
            else
                w.get_style_context()->remove_class(kInvalidStyleClass);
            break;
        // Properties that neither the view nor this base handles are ignored without an error.
        default:
            break;
    }
}

// Views that can hold children replace this; for the others a child is a mistake in the form,
// reported with the child's name.
void ComponentView::Place(ComponentView& child) {
    (void)child;
    throw base::EArgumentException(child.component().name() + " has a parent that holds no components");
}

bool ComponentView::Expands() const { return (c_.flags & ui::cfExpand) != 0; }

// Both containers exist as members, and the flags settle for good which one widget() hands out.
// With cfGrid set, cfHorizontal has no effect on the layout.
ChildArea::ChildArea(unsigned flags)
    : grid_((flags & ui::cfGrid) != 0),
      box_((flags & ui::cfHorizontal) ? Gtk::ORIENTATION_HORIZONTAL : Gtk::ORIENTATION_VERTICAL, 4) {
    table_.set_row_spacing(4);
    table_.set_column_spacing(8);
}

Gtk::Container& ChildArea::widget() {
    if (grid_) return table_;
    return box_;
}

void ChildArea::Place(ComponentView& child) {
    Gtk::Widget& w = child.widget();
    if (grid_) {
        const ui::Cell& at = child.component().cell;
        w.set_hexpand(child.Expands());
        // Expanding children grow sideways; only memos and grids also take spare height, so that a
        // one-line edit isn't stretched downwards.
        if (child.Expands() && (child.component().kind() == ComponentKind::Memo ||
                                child.component().kind() == ComponentKind::Grid))
            w.set_vexpand(true);
        // A span of 0 or less counts as 1, since GTK needs a child to cover at least one cell.
        table_.attach(w, at.column, at.row, std::max(1, at.column_span), std::max(1, at.row_span));
    } else {
        // In a box the extra space goes along the box's direction: width in a horizontal one,
        // height in a vertical one.
        box_.pack_start(w, child.Expands() ? Gtk::PACK_EXPAND_WIDGET : Gtk::PACK_SHRINK);
    }
}

// ---- containers ---------------------------------------------------------

PanelView::PanelView(FormView& form, Component& c) : ComponentView(form, c), area_(c.flags) {
    // The caption label stays out of show_all, so that a panel without a caption doesn't get an
    // empty line at its top. Show alone decides whether it is visible.
    caption_.set_no_show_all(true);
    caption_.set_xalign(0);
    outer_.pack_start(caption_, Gtk::PACK_SHRINK);
    outer_.pack_start(area_.widget(), Gtk::PACK_EXPAND_WIDGET);
}

void PanelView::Show(ComponentProperty p) {
    if (p == ComponentProperty::Caption) {
        // A panel's caption shows above its children while it has one.
        caption_.set_text(c_.Caption());
        caption_.set_visible(!c_.Caption().empty());
        return;
    }
    ComponentView::Show(p);
}

GroupBoxView::GroupBoxView(FormView& form, Component& c) : ComponentView(form, c), area_(c.flags) {
    area_.widget().set_border_width(6);
    frame_.add(area_.widget());
}

void GroupBoxView::Show(ComponentProperty p) {
    if (p == ComponentProperty::Caption) {
        frame_.set_label(c_.Caption());
        return;
    }
    ComponentView::Show(p);
}

void PageControlView::Place(ComponentView& child) {
    // The tab gets the caption the sheet has at this moment; later changes arrive through
    // TabSheetView::Show.
    notebook_.append_page(child.widget(), child.component().Caption());
}

TabSheetView::TabSheetView(FormView& form, Component& c) : ComponentView(form, c), area_(c.flags) {
    area_.widget().set_border_width(6);
}

void TabSheetView::Show(ComponentProperty p) {
    if (p == ComponentProperty::Caption) {
        // The tab's label belongs to the notebook, not to the sheet. Before the sheet is placed
        // there is no notebook parent and nothing to do, as Place reads the caption itself.
        if (auto* nb = dynamic_cast<Gtk::Notebook*>(widget().get_parent())) nb->set_tab_label_text(widget(), c_.Caption());
        return;
    }
    ComponentView::Show(p);
}

// ---- texts --------------------------------------------------------------

LabelView::LabelView(FormView& form, Component& c) : ComponentView(form, c) {
    label_.set_xalign(0);
    label_.set_line_wrap(true);
}

void LabelView::Show(ComponentProperty p) {
    if (p == ComponentProperty::Caption) label_.set_text(c_.Caption());
    else if (p == ComponentProperty::Style) ApplyTextStyle(label_, c_.style);
    else ComponentView::Show(p);
}

LinkLabelView::LinkLabelView(FormView& form, Component& c) : ComponentView(form, c) {
    label_.set_xalign(0);
    box_.add(label_);
    // A plain label has no window to receive clicks, so the event box around it takes them. Its
    // window is invisible so that the background behind the label shows through.
    box_.set_visible_window(false);
    box_.add_events(Gdk::BUTTON_RELEASE_MASK);
    box_.signal_realize().connect([this] {
        box_.get_window()->set_cursor(Gdk::Cursor::create(box_.get_display(), "pointer"));
    });
    // Only the left button follows the link, but the release of any button ends here and isn't
    // passed on to the parent.
    box_.signal_button_release_event().connect([this](GdkEventButton* e) {
        if (e->button == 1) form_.Clicked(c_);
        return true;
    });
}

void LinkLabelView::Show(ComponentProperty p) {
    if (p == ComponentProperty::Caption) label_.set_text(c_.Caption());
    else if (p == ComponentProperty::Style) ApplyTextStyle(label_, c_.style, true);
    else ComponentView::Show(p);
}

// ---- buttons and choices -------------------------------------------------

ButtonView::ButtonView(FormView& form, Component& c) : ComponentView(form, c) {
    button_.set_use_underline(false);
    // With an action, a click goes through the binding to Execute and the form's Clicked isn't
    // called; without one, the form gets the click.
    if (c.action) {
        // The button shows its component's caption; the action gives the
        // rest. While the caption equals the action's, a new action caption
        // becomes the button's too (a linked caption).
        binding_ = std::make_unique<ButtonBinding>(button_, *c.action, true);
        struct Last {
            std::string caption, hint;
        };
        // Holds the action's texts as of the previous notification, to tell a linked text from the
        // button's own. If the action goes from "Run" to "Stop", a button that shows "Run" changes
        // too, while one that shows "Run all" keeps its text. The observer owns this state, so it
        // lasts from one call to the next.
        auto last = std::make_shared<Last>(Last{c.action->caption(), c.action->hint()});
        // A component without a hint starts with the action's, and since it then equals the stored
        // one, it follows later changes.
        if (c.HintText().empty()) c.SetHint(c.action->hint());
        linked_ = c.action->Observe([&c, last](const ui::Action& a) {
            if (a.caption() != last->caption && c.Caption() == last->caption) c.SetCaption(a.caption());
            if (a.hint() != last->hint && c.HintText() == last->hint) c.SetHint(a.hint());
            // Stored even when the button didn't follow, because the next change must be compared
            // with the action's current text.
            last->caption = a.caption();
            last->hint = a.hint();
        });
    } else {
        button_.signal_clicked().connect([this] { form_.Clicked(c_); });
    }
}

void ButtonView::Show(ComponentProperty p) {
    switch (p) {
        case ComponentProperty::Caption:
            button_.set_label(c_.Caption());
            break;
        case ComponentProperty::Image:
            // An image size of 0 means 16 pixels. When no icon is found, the button keeps the
            // image it has.
            if (auto pb = IconPixbuf(c_.image_index, c_.image_size ? c_.image_size : 16)) {
                button_.set_image(*Gtk::manage(new Gtk::Image(pb)));
                button_.set_always_show_image(true);
            }
            break;
        case ComponentProperty::Enabled:
            // An action-bound button follows its action.
            if (!binding_) ComponentView::Show(p);
            break;
        default:
            ComponentView::Show(p);
    }
}

CheckBoxView::CheckBoxView(FormView& form, Component& c) : ComponentView(form, c) {
    check_.signal_toggled().connect([this] {
        if (form_.updating()) return;
        // The mixed state is only a look laid over the box, so it must be cleared by hand. State 2
        // is shown as inconsistent and not active; a click makes the box active, and the component
        // gets state 1.
        check_.set_inconsistent(false);
        c_.UserSetCheckState(check_.get_active() ? 1 : 0);
        form_.UserInput(c_);
        // The action runs last, so that it finds the new state in the component and the form
        // already told.
        if (c_.action) c_.action->Execute();
    });
}

void CheckBoxView::Show(ComponentProperty p) {
    if (p == ComponentProperty::Caption) {
        check_.set_label(c_.Caption());
    } else if (p == ComponentProperty::CheckState) {
        check_.set_inconsistent(c_.CheckState() == 2);
        check_.set_active(c_.CheckState() == 1);
    } else {
        ComponentView::Show(p);
    }
}

RadioGroupView::RadioGroupView(FormView& form, Component& c)
    : ComponentView(form, c),
      box_((c.flags & ui::cfHorizontal) ? Gtk::ORIENTATION_HORIZONTAL : Gtk::ORIENTATION_VERTICAL, 8) {
    box_.set_border_width(4);
    frame_.add(box_);
    // A GTK radio group always has one active button once it is set up. This hidden one takes that
    // role while no item is chosen, so it belongs to the group but is never shown.
    box_.pack_start(none_, Gtk::PACK_SHRINK);
    none_.set_no_show_all(true);
}

std::vector<Gtk::RadioButton*> RadioGroupView::buttons() const {
    std::vector<Gtk::RadioButton*> out;
    for (auto& b : buttons_) out.push_back(b.get());
    return out;
}

void RadioGroupView::Fill() {
    const auto& items = c_.Items();
    // Keep the buttons while the count stays, so that a translation only
    // renames them.
    if (buttons_.size() != items.size()) {
        // The handlers below capture their item's index, so a new count means new buttons. With an
        // equal count each button keeps its position, and the captured index stays right.
        for (auto& b : buttons_) box_.remove(*b);
        buttons_.clear();
        // The group as it is without the old buttons (a list taken before
        // would still hold them).
        auto group = none_.get_group();
        for (size_t i = 0; i < items.size(); ++i) {
            auto b = std::make_unique<Gtk::RadioButton>(group, items[i]);
            Gtk::RadioButton* raw = b.get();
            raw->signal_toggled().connect([this, raw, i] {
                // Choosing another item toggles two buttons, the old one off and the new one on.
                // Only the one now active reports, so a click counts as one input.
                if (form_.updating() || !raw->get_active()) return;
                c_.UserSetItemIndex(static_cast<int>(i), "");
                form_.UserInput(c_);
            });
            box_.pack_start(*raw, Gtk::PACK_SHRINK);
            // The window may have been shown before the items changed, and its show_all won't run
            // again for new buttons.
            raw->show();
            buttons_.push_back(std::move(b));
        }
    } else {
        for (size_t i = 0; i < items.size(); ++i)
            if (buttons_[i]->get_label() != items[i]) buttons_[i]->set_label(items[i]);
    }
}

void RadioGroupView::Show(ComponentProperty p) {
    switch (p) {
        case ComponentProperty::Caption:
            frame_.set_label(c_.Caption());
            break;
        case ComponentProperty::Items:
            // New buttons start without the component's choice, so the code goes on to set it
            // again.
            Fill();
            [[fallthrough]];
        case ComponentProperty::ItemIndex:
            // An index of -1, or one past the end, such as 3 with three items, activates the
            // hidden button and so clears the choice.
            if (c_.ItemIndex() >= 0 && c_.ItemIndex() < static_cast<int>(buttons_.size()))
                buttons_[c_.ItemIndex()]->set_active(true);
            else
                none_.set_active(true);
            break;
        default:
            ComponentView::Show(p);
    }
}

ComboBoxView::ComboBoxView(FormView& form, Component& c)
    : ComponentView(form, c), combo_((c.flags & ui::cfEditable) != 0) {
    LeaveWheelToPanel(combo_);
    // A list with an entry reports typed text here too, with no item
    // chosen and the entry's text as the active text.
    combo_.signal_changed().connect([this] {
        if (form_.updating()) return;
        c_.UserSetItemIndex(combo_.get_active_row_number(), combo_.get_active_text());
        form_.UserInput(c_);
    });
}

void ComboBoxView::Show(ComponentProperty p) {
    if (p == ComponentProperty::Items) {
        // Removing the items also drops the selection, so the index is set again after the new
        // items are in. With no item chosen, an editable list also needs its typed text back,
        // which the items can't supply.
        combo_.remove_all();
        for (auto& item : c_.Items()) combo_.append(item);
        combo_.set_active(c_.ItemIndex());
        if (combo_.get_has_entry() && c_.ItemIndex() < 0) combo_.get_entry()->set_text(c_.Text());
    } else if (p == ComponentProperty::ItemIndex) {
        combo_.set_active(c_.ItemIndex());
        if (combo_.get_has_entry() && c_.ItemIndex() < 0) combo_.get_entry()->set_text(c_.Text());
    } else if (p == ComponentProperty::Text && combo_.get_has_entry()) {
        if (combo_.get_entry()->get_text() != c_.Text()) combo_.get_entry()->set_text(c_.Text());
    } else {
        ComponentView::Show(p);
    }
}

// ---- edits --------------------------------------------------------------

EditView::EditView(FormView& form, Component& c) : ComponentView(form, c) {
    entry_.signal_changed().connect([this] {
        if (form_.updating()) return;
        c_.UserSetText(entry_.get_text());
        form_.UserInput(c_);
    });
    // The button of a ButtonEdit is an icon inside the entry, which the Image property sets. A
    // click on it changes no text, so it goes to EditButton and not to UserInput.
    if (c.kind() == ComponentKind::ButtonEdit)
        entry_.signal_icon_release().connect(
            [this](Gtk::EntryIconPosition, const GdkEventButton*) { form_.EditButton(c_); });
}

void EditView::Show(ComponentProperty p) {
    switch (p) {
        case ComponentProperty::Text:
            if (entry_.get_text() != c_.Text()) entry_.set_text(c_.Text());
            break;
        case ComponentProperty::Masked:
            entry_.set_visibility(!c_.masked);
            break;
        case ComponentProperty::ReadOnly:
            entry_.set_editable(!c_.read_only());
            break;
        case ComponentProperty::Image:
            // The icon sits at the end of the entry, with 16 pixels as the size when none is
            // given.
            if (auto pb = IconPixbuf(c_.image_index, c_.image_size ? c_.image_size : 16))
                entry_.set_icon_from_pixbuf(pb, Gtk::ENTRY_ICON_SECONDARY);
            break;
        default:
            ComponentView::Show(p);
    }
}

NumberBoxView::NumberBoxView(FormView& form, Component& c) : ComponentView(form, c), entry_(c.number()) {
    // Unlike EditView, this handler hands over no text: the entry is built on the component's
    // number object, so only the form has to be told.
    entry_.signal_user_changed().connect([this] {
        if (!form_.updating()) form_.UserInput(c_);
    });
}

void NumberBoxView::Show(ComponentProperty p) {
    if (p == ComponentProperty::Text) entry_.ShowCoreText();
    else if (p == ComponentProperty::ReadOnly) entry_.set_editable(!c_.read_only());
    else ComponentView::Show(p);
}

MemoView::MemoView(FormView& form, Component& c) : ComponentView(form, c) {
    text_.set_wrap_mode(Gtk::WRAP_WORD_CHAR);
    text_.get_buffer()->signal_changed().connect([this] {
        if (form_.updating()) return;
        c_.UserSetText(text_.get_buffer()->get_text());
        form_.UserInput(c_);
    });
    scroll_.add(text_);
    // A scrolled window may shrink to almost nothing, whatever its content, so the memo asks for a
    // least height.
    scroll_.set_min_content_height(80);
}

void MemoView::Show(ComponentProperty p) {
    if (p == ComponentProperty::Text) {
        // Setting the text replaces the whole buffer and moves the cursor, so text the user has
        // just typed must not be written back. The comparison stops that.
        if (text_.get_buffer()->get_text() != c_.Text()) text_.get_buffer()->set_text(c_.Text());
    } else if (p == ComponentProperty::ReadOnly) {
        text_.set_editable(!c_.read_only());
    } else {
        ComponentView::Show(p);
    }
}

ProgressBarView::ProgressBarView(FormView& form, Component& c) : ComponentView(form, c) {}

void ProgressBarView::Show(ComponentProperty p) {
    // Position is a percentage: 37 gives 0.37, while 150 is cut to 1.0 and -5 to 0. Dividing by
    // 100.0 matters, as whole-number division would give 0 for everything below 100.
    if (p == ComponentProperty::Position) bar_.set_fraction(std::clamp(c_.position, 0, 100) / 100.0);
    else ComponentView::Show(p);
}

ImageView::ImageView(FormView& form, Component& c) : ComponentView(form, c) {
    // Only a fitted image follows the size it is given; others keep the picture at its own size.
    if (c.flags & ui::cfFit)
        image_.signal_size_allocate().connect([this](Gtk::Allocation& a) { Fit(a.get_width(), a.get_height()); });
}

// Scales from the full picture and not from the pixbuf on show, so that shrinking and growing
// again doesn't blur it step by step. Without a picture, or when no size can be worked out, the
// image stays as it is.
void ImageView::Fit(int width, int height) {
    int w = 0, h = 0;
    if (!picture_ || !ui::FitPictureSize(width, height, picture_->get_width(), picture_->get_height(), w, h)) return;
    auto shown = image_.get_pixbuf();
    // Setting a pixbuf can make GTK allocate sizes anew, which calls Fit again. Stopping at an
    // equal size ends that circle and saves needless scaling.
    if (shown && shown->get_width() == w && shown->get_height() == h) return;
    image_.set(w == picture_->get_width() && h == picture_->get_height()
                   ? picture_
                   : picture_->scale_simple(w, h, Gdk::INTERP_BILINEAR));
}

void ImageView::Show(ComponentProperty p) {
    if (p == ComponentProperty::Picture) {
        // No name and a picture that can't be loaded end the same way: the pointer is null and the
        // image is cleared.
        picture_ = c_.picture.empty() ? Glib::RefPtr<Gdk::Pixbuf>() : LoadResourcePixbuf(c_.picture);
        if (!picture_) {
            image_.clear();
            return;
        }
        // Width and height fall back separately: a minimum of 200 by 0 with a picture of 400 by
        // 300 asks for 200 by 300.
        const int w = c_.min_size.width > 0 ? c_.min_size.width : picture_->get_width();
        const int h = c_.min_size.height > 0 ? c_.min_size.height : picture_->get_height();
        image_.set_size_request(w, h);
        image_.set(picture_);
        // Fits the picture to the requested size at once; later allocations fit it to the real
        // one.
        if (c_.flags & ui::cfFit) Fit(w, h);
        return;
    }
    ComponentView::Show(p);
}

// ---- the builders --------------------------------------------------------

namespace {

// Gives the view constructors one common signature, so that their addresses can stand in a table.
template <ComponentKind K>
std::unique_ptr<ComponentView> Build(FormView& form, Component& c) {
    return std::make_unique<typename ViewOf<K>::type>(form, c);
}

struct BuilderRow {
    ComponentKind kind;
    ViewBuilder build;
};

#define KORV_BUILDER(kind) {ComponentKind::kind, &Build<ComponentKind::kind>}
// A new kind needs a row here and a ViewOf type that can be built from a form and a component. The
// order of the rows has no meaning as long as each kind appears once.
const BuilderRow kBuilders[] = {
    KORV_BUILDER(Panel),      KORV_BUILDER(GroupBox),    KORV_BUILDER(PageControl), KORV_BUILDER(TabSheet),
    KORV_BUILDER(Label),      KORV_BUILDER(StaticText),  KORV_BUILDER(LinkLabel),   KORV_BUILDER(Button),
    KORV_BUILDER(BitBtn),     KORV_BUILDER(CheckBox),    KORV_BUILDER(RadioGroup),  KORV_BUILDER(ComboBox),
    KORV_BUILDER(Edit),       KORV_BUILDER(ButtonEdit),  KORV_BUILDER(NumberBox),   KORV_BUILDER(Memo),
    KORV_BUILDER(ProgressBar), KORV_BUILDER(Image),      KORV_BUILDER(Grid),
};
#undef KORV_BUILDER

}  // namespace

// Kinds without a row give null, so the result must be tested before it is called.
ViewBuilder BuilderFor(ComponentKind kind) {
    for (auto& row : kBuilders)
        if (row.kind == kind) return row.build;
    return nullptr;
}

}  // namespace korv::gtk
