#include "app/gtk/form_view.h"

#include "app/gtk/images.h"
#include "base/text.h"

namespace korv::gtk {

using ui::Component;
using ui::ComponentKind;
using ui::ComponentProperty;

// A radio group that may have nothing selected: the hidden extra button of
// the group is active then.
struct FormView::RadioGroupWidgets {
    Gtk::Frame frame;
    Gtk::Box box{Gtk::ORIENTATION_VERTICAL, 2};
    Gtk::RadioButton none;
    std::vector<std::unique_ptr<Gtk::RadioButton>> buttons;
};

namespace {

void ApplySpacing(Gtk::Widget& w, const ui::Spacing& s) {
    w.set_margin_start(s.left);
    w.set_margin_top(s.top);
    w.set_margin_end(s.right);
    w.set_margin_bottom(s.bottom);
}

}  // namespace

FormView::FormView(ui::FormModel& model) : model_(model) {
    for (auto& c : model_.components()) Create(*c);
    // On screen means mapped: a box on a tab page in the background or in
    // a window not shown is not.
    model_.showing_hook = [this](const Component& c) {
        Gtk::Widget* w = Widget(c.name());
        return w ? w->get_mapped() : model_.IsVisibleInModel(c);
    };
    root_.show_all();
    // Hidden components stay hidden when the window shows all.
    for (auto& c : model_.components())
        if (!c->visible) Show(*c, ComponentProperty::Visible);
    for (auto& [name, r] : radios_) {
        r->none.set_no_show_all(true);
        r->none.hide();
    }
}

FormView::~FormView() {
    model_.showing_hook = nullptr;
    for (auto& c : model_.components()) c->on_changed = nullptr;
}

Gtk::Widget* FormView::Widget(const std::string& name) const {
    auto it = widgets_.find(base::AsciiLower(name));
    return it == widgets_.end() ? nullptr : it->second;
}

Gtk::Box* FormView::ChildBox(const std::string& name) const {
    auto it = boxes_.find(base::AsciiLower(name));
    return it == boxes_.end() ? nullptr : it->second;
}

void FormView::Create(Component& c) {
    Gtk::Widget* w = nullptr;
    Gtk::Box* child_box = nullptr;
    auto own = [&](Gtk::Widget* widget) {
        owned_.emplace_back(widget);
        return widget;
    };
    switch (c.kind()) {
        case ComponentKind::Panel:
        case ComponentKind::TabSheet: {
            auto* outer = static_cast<Gtk::Box*>(own(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 4)));
            auto* box = outer;
            if (c.flags & ui::cfHorizontal) {
                box = static_cast<Gtk::Box*>(own(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 4)));
            }
            // The panel's caption, hidden while empty.
            auto* label = static_cast<Gtk::Label*>(own(new Gtk::Label(c.Caption())));
            label->set_no_show_all(true);
            // A tab sheet's caption is its tab.
            label->set_visible(!c.Caption().empty() && c.kind() == ComponentKind::Panel);
            outer->pack_start(*label, Gtk::PACK_SHRINK);
            if (box != outer) outer->pack_start(*box, Gtk::PACK_EXPAND_WIDGET);
            captions_[base::AsciiLower(c.name())] = label;
            w = outer;
            child_box = box;
            break;
        }
        case ComponentKind::GroupBox: {
            auto* frame = static_cast<Gtk::Frame*>(own(new Gtk::Frame(c.Caption())));
            auto* box = Gtk::manage(new Gtk::Box(
                (c.flags & ui::cfHorizontal) ? Gtk::ORIENTATION_HORIZONTAL : Gtk::ORIENTATION_VERTICAL, 4));
            box->set_border_width(4);
            frame->add(*box);
            w = frame;
            child_box = box;
            break;
        }
        case ComponentKind::Label:
        case ComponentKind::StaticText: {
            auto* label = static_cast<Gtk::Label*>(own(new Gtk::Label(c.Caption())));
            label->set_xalign(0);
            label->set_line_wrap(true);
            w = label;
            break;
        }
        case ComponentKind::Button:
        case ComponentKind::BitBtn: {
            auto* button = static_cast<Gtk::Button*>(own(new Gtk::Button(c.Caption())));
            button->set_use_underline(false);
            if (c.action) {
                // The button shows its component's caption; the action gives
                // the rest. While the caption equals the action's, a new
                // action caption becomes the button's too (a linked caption).
                bindings_.push_back(std::make_unique<ButtonBinding>(*button, *c.action, true));
                struct Last {
                    std::string caption, hint;
                };
                auto last = std::make_shared<Last>(Last{c.action->caption(), c.action->hint()});
                if (c.HintText().empty()) c.SetHint(c.action->hint());
                subscriptions_.push_back(std::make_unique<ui::Action::Subscription>(
                    c.action->Observe([&c, last](const ui::Action& a) {
                        if (a.caption() != last->caption && c.Caption() == last->caption) c.SetCaption(a.caption());
                        if (a.hint() != last->hint && c.HintText() == last->hint) c.SetHint(a.hint());
                        last->caption = a.caption();
                        last->hint = a.hint();
                    })));
            }
            w = button;
            break;
        }
        case ComponentKind::CheckBox: {
            auto* check = static_cast<Gtk::CheckButton*>(own(new Gtk::CheckButton(c.Caption())));
            check->signal_toggled().connect([this, &c, check] {
                if (updating_) return;
                check->set_inconsistent(false);
                c.UserSetCheckState(check->get_active() ? 1 : 0);
                user_input_.emit(c);
            });
            if (c.action) check->signal_toggled().connect([this, &c] {
                if (!updating_) c.action->Execute();
            });
            w = check;
            break;
        }
        case ComponentKind::RadioGroup: {
            auto r = std::make_unique<RadioGroupWidgets>();
            r->frame.set_label(c.Caption());
            r->frame.add(r->box);
            r->box.pack_start(r->none, Gtk::PACK_SHRINK);
            w = &r->frame;
            radios_[base::AsciiLower(c.name())] = std::move(r);
            break;
        }
        case ComponentKind::ComboBox: {
            auto* combo = static_cast<Gtk::ComboBoxText*>(own(new Gtk::ComboBoxText()));
            combo->signal_changed().connect([this, &c, combo] {
                if (updating_) return;
                c.UserSetItemIndex(combo->get_active_row_number(), combo->get_active_text());
                user_input_.emit(c);
            });
            w = combo;
            break;
        }
        case ComponentKind::Edit:
        case ComponentKind::ButtonEdit: {
            auto* entry = static_cast<Gtk::Entry*>(own(new Gtk::Entry()));
            entry->set_text(c.Text());
            entry->set_editable(!c.read_only);
            entry->signal_changed().connect([this, &c, entry] {
                if (updating_) return;
                c.UserSetText(entry->get_text());
                user_input_.emit(c);
            });
            if (c.kind() == ComponentKind::ButtonEdit)
                entry->signal_icon_release().connect([this, &c](Gtk::EntryIconPosition, const GdkEventButton*) {
                    edit_button_.emit(c);
                });
            w = entry;
            break;
        }
        case ComponentKind::NumberBox: {
            auto* entry = static_cast<NumberEntry*>(own(new NumberEntry(c.number())));
            entry->set_editable(!c.read_only);
            entry->signal_user_changed().connect([this, &c] {
                if (!updating_) user_input_.emit(c);
            });
            w = entry;
            break;
        }
        case ComponentKind::Memo: {
            auto* scroll = static_cast<Gtk::ScrolledWindow*>(own(new Gtk::ScrolledWindow()));
            auto* view = Gtk::manage(new Gtk::TextView());
            view->set_editable(!c.read_only);
            view->get_buffer()->set_text(c.Text());
            view->get_buffer()->signal_changed().connect([this, &c, view] {
                if (updating_) return;
                c.UserSetText(view->get_buffer()->get_text());
                user_input_.emit(c);
            });
            scroll->add(*view);
            scroll->set_min_content_height(80);
            w = scroll;
            break;
        }
        case ComponentKind::ProgressBar:
            w = own(new Gtk::ProgressBar());
            break;
        case ComponentKind::Image:
            w = own(new Gtk::Image());
            break;
        case ComponentKind::PageControl:
            w = own(new Gtk::Notebook());
            break;
        case ComponentKind::Grid:
            w = own(new Gtk::DrawingArea());
            break;
        case ComponentKind::MenuItem:
        case ComponentKind::Timer:
        case ComponentKind::Action:
            return;
    }
    const std::string key = base::AsciiLower(c.name());
    widgets_[key] = w;
    if (child_box) boxes_[key] = child_box;
    w->set_name(c.name());

    // Place it in its parent.
    Component* parent = model_.Find(c.parent);
    Gtk::Widget* parent_widget = parent ? Widget(parent->name()) : nullptr;
    if (auto* notebook = dynamic_cast<Gtk::Notebook*>(parent_widget)) {
        notebook->append_page(*w, c.Caption());
    } else if (Gtk::Box* box = parent ? ChildBox(parent->name()) : &root_) {
        const bool expands = (c.flags & ui::cfExpand) || c.kind() == ComponentKind::Memo ||
                             c.kind() == ComponentKind::Grid || c.kind() == ComponentKind::PageControl;
        box->pack_start(*w, expands ? Gtk::PACK_EXPAND_WIDGET : Gtk::PACK_SHRINK);
    }

    // Bring the widget up to the component's state, then follow it.
    for (auto p : {ComponentProperty::Hint, ComponentProperty::Items, ComponentProperty::ItemIndex,
                   ComponentProperty::CheckState, ComponentProperty::Image, ComponentProperty::Spacing,
                   ComponentProperty::Enabled})
        Show(c, p);
    c.on_changed = [this](Component& comp, ComponentProperty p) { Show(comp, p); };
}

void FormView::FillRadio(Component& c) {
    auto& r = *radios_[base::AsciiLower(c.name())];
    auto group = r.none.get_group();
    const auto& items = c.Items();
    // Keep buttons where the count did not change, so that a translation
    // only renames them.
    if (r.buttons.size() != items.size()) {
        for (auto& b : r.buttons) r.box.remove(*b);
        r.buttons.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            auto b = std::make_unique<Gtk::RadioButton>(group, items[i]);
            Gtk::RadioButton* raw = b.get();
            raw->signal_toggled().connect([this, &c, raw, i] {
                if (updating_ || !raw->get_active()) return;
                c.UserSetItemIndex(static_cast<int>(i), "");
                user_input_.emit(c);
            });
            r.box.pack_start(*raw, Gtk::PACK_SHRINK);
            raw->show();
            r.buttons.push_back(std::move(b));
        }
    } else {
        for (size_t i = 0; i < items.size(); ++i)
            if (r.buttons[i]->get_label() != items[i]) r.buttons[i]->set_label(items[i]);
    }
}

void FormView::FillCombo(Component& c) {
    auto* combo = As<Gtk::ComboBoxText>(c.name());
    combo->remove_all();
    for (auto& item : c.Items()) combo->append(item);
}

void FormView::Show(Component& c, ComponentProperty p) {
    Gtk::Widget* w = Widget(c.name());
    if (!w) return;
    ui::ScopedFlag guard(updating_);
    switch (p) {
        case ComponentProperty::Caption:
            if (auto* label = dynamic_cast<Gtk::Label*>(w)) label->set_text(c.Caption());
            else if (auto* button = dynamic_cast<Gtk::Button*>(w)) button->set_label(c.Caption());
            else if (auto* frame = dynamic_cast<Gtk::Frame*>(w)) frame->set_label(c.Caption());
            else if (auto it = captions_.find(base::AsciiLower(c.name())); it != captions_.end()) {
                it->second->set_text(c.Caption());
                it->second->set_visible(!c.Caption().empty() && c.kind() == ComponentKind::Panel);
                if (auto* nb = dynamic_cast<Gtk::Notebook*>(w->get_parent())) nb->set_tab_label_text(*w, c.Caption());
            }
            break;
        case ComponentProperty::Hint:
            w->set_tooltip_text(c.HintText());
            w->set_has_tooltip(!c.HintText().empty());
            break;
        case ComponentProperty::Text:
            if (auto* ne = dynamic_cast<NumberEntry*>(w)) ne->ShowCoreText();
            else if (auto* entry = dynamic_cast<Gtk::Entry*>(w)) entry->set_text(c.Text());
            else if (auto* scroll = dynamic_cast<Gtk::ScrolledWindow*>(w)) {
                if (auto* view = dynamic_cast<Gtk::TextView*>(scroll->get_child())) view->get_buffer()->set_text(c.Text());
            }
            break;
        case ComponentProperty::Items:
            if (c.kind() == ComponentKind::RadioGroup) FillRadio(c);
            if (c.kind() == ComponentKind::ComboBox) FillCombo(c);
            [[fallthrough]];
        case ComponentProperty::ItemIndex:
            if (c.kind() == ComponentKind::RadioGroup) {
                auto& r = *radios_[base::AsciiLower(c.name())];
                if (c.ItemIndex() >= 0 && c.ItemIndex() < static_cast<int>(r.buttons.size()))
                    r.buttons[c.ItemIndex()]->set_active(true);
                else
                    r.none.set_active(true);
            } else if (auto* combo = dynamic_cast<Gtk::ComboBoxText*>(w)) {
                combo->set_active(c.ItemIndex());
            }
            break;
        case ComponentProperty::CheckState:
            if (auto* check = dynamic_cast<Gtk::CheckButton*>(w)) {
                check->set_inconsistent(c.CheckState() == 2);
                check->set_active(c.CheckState() == 1);
            }
            break;
        case ComponentProperty::Image:
            if (c.image_index >= 0) {
                auto pb = IconPixbuf(c.image_index, c.image_size ? c.image_size : 16);
                if (auto* entry = dynamic_cast<Gtk::Entry*>(w); entry && pb) {
                    entry->set_icon_from_pixbuf(pb, Gtk::ENTRY_ICON_SECONDARY);
                } else if (auto* button = dynamic_cast<Gtk::Button*>(w); button && pb) {
                    button->set_image(*Gtk::manage(new Gtk::Image(pb)));
                    button->set_always_show_image(true);
                }
            }
            break;
        case ComponentProperty::Spacing:
            ApplySpacing(*w, c.spacing);
            break;
        case ComponentProperty::Visible:
            // Hidden by the program, it stays hidden when the window shows all.
            w->set_no_show_all(!c.visible);
            w->set_visible(c.visible);
            break;
        case ComponentProperty::Enabled:
            w->set_sensitive(c.enabled);
            break;
    }
}

}  // namespace korv::gtk
