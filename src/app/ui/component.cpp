#include "app/ui/component.h"

#include "base/errors.h"
#include "base/text.h"

namespace korv::ui {

bool HasCaption(ComponentKind k) {
    switch (k) {
        case ComponentKind::Panel:
        case ComponentKind::GroupBox:
        case ComponentKind::Label:
        case ComponentKind::StaticText:
        case ComponentKind::LinkLabel:
        case ComponentKind::Button:
        case ComponentKind::BitBtn:
        case ComponentKind::CheckBox:
        case ComponentKind::RadioGroup:
        case ComponentKind::TabSheet:
        case ComponentKind::MenuItem:
        case ComponentKind::Action:
            return true;
        default:
            return false;
    }
}

bool HasHint(ComponentKind k) { return k != ComponentKind::Timer; }

bool HasActionLink(ComponentKind k) {
    return k == ComponentKind::Button || k == ComponentKind::BitBtn || k == ComponentKind::CheckBox ||
           k == ComponentKind::MenuItem;
}

bool IsEditKind(ComponentKind k) {
    return k == ComponentKind::Edit || k == ComponentKind::ButtonEdit || k == ComponentKind::NumberBox ||
           k == ComponentKind::Memo;
}

std::string Component::Caption() const {
    if (kind_ == ComponentKind::Action && action) return action->caption();
    return caption_;
}

void Component::SetCaption(const std::string& s) {
    if (kind_ == ComponentKind::Action && action) {
        action->SetCaption(s);
        return;
    }
    if (s == caption_) return;
    caption_ = s;
    Notify(ComponentProperty::Caption);
}

std::string Component::HintText() const {
    if (kind_ == ComponentKind::Action && action) return action->hint();
    return hint_;
}

void Component::SetHint(const std::string& s) {
    if (kind_ == ComponentKind::Action && action) {
        action->SetHint(s);
        return;
    }
    if (s == hint_) return;
    hint_ = s;
    Notify(ComponentProperty::Hint);
}

const std::string& Component::Text() const { return number_ ? number_->Text() : text_; }

void Component::SetText(const std::string& s) {
    if (number_)
        number_->SetText(s);
    else
        text_ = s;
    Notify(ComponentProperty::Text);
}

void Component::UserSetText(const std::string& s) {
    if (number_)
        number_->UserEdit(s);
    else
        text_ = s;
}

void Component::SetValue(double v) {
    if (!number_) throw base::EArgumentException(name_ + " holds no number");
    number_->SetValue(v);
    Notify(ComponentProperty::Text);
}

void Component::SetValueInt(std::int32_t n) { SetValue(n); }

void Component::SetStyle(const TextStyle& s) {
    if (s == style) return;
    style = s;
    Notify(ComponentProperty::Style);
}

void Component::SetFontColor(int color) {
    TextStyle s = style;
    s.color = color;
    SetStyle(s);
}

void Component::SetMasked(bool m) {
    if (m == masked) return;
    masked = m;
    Notify(ComponentProperty::Masked);
}

void Component::SetPosition(int p) {
    if (p == position) return;
    position = p;
    Notify(ComponentProperty::Position);
}

void Component::SetPicture(const std::string& resource_name) {
    if (resource_name == picture) return;
    picture = resource_name;
    Notify(ComponentProperty::Picture);
}

void Component::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    if (item_index_ >= static_cast<int>(items_.size())) item_index_ = -1;
    Notify(ComponentProperty::Items);
}

void Component::SetItem(size_t i, const std::string& s) {
    if (i >= items_.size() || items_[i] == s) return;
    items_[i] = s;
    if (kind_ == ComponentKind::ComboBox && static_cast<int>(i) == item_index_) text_ = s;
    Notify(ComponentProperty::Items);
}

void Component::SetItemIndex(int i) {
    if (i < -1 || i >= static_cast<int>(items_.size())) i = -1;
    item_index_ = i;
    if (kind_ == ComponentKind::ComboBox) text_ = i >= 0 ? items_[i] : std::string();
    Notify(ComponentProperty::ItemIndex);
}

void Component::UserSetItemIndex(int i, const std::string& text) {
    item_index_ = i;
    text_ = text;
}

void Component::SetCheckState(int s) {
    check_state_ = s;
    Notify(ComponentProperty::CheckState);
}

void Component::SetImage(int index, int size) {
    image_index = index;
    image_size = size;
    Notify(ComponentProperty::Image);
}

void Component::SetSpacing(const Spacing& s) {
    spacing = s;
    Notify(ComponentProperty::Spacing);
}

void Component::SetVisible(bool v) {
    visible = v;
    Notify(ComponentProperty::Visible);
}

void Component::SetEnabled(bool e) {
    enabled = e;
    Notify(ComponentProperty::Enabled);
}

void Component::SetReadOnly(bool r) {
    if (r == read_only_) return;
    read_only_ = r;
    Notify(ComponentProperty::ReadOnly);
}

void Component::SetInvalid(bool v) {
    if (invalid == v) return;
    invalid = v;
    Notify(ComponentProperty::Invalid);
}

void FormModel::SetCaption(const std::string& s) {
    if (s == caption_) return;
    caption_ = s;
    if (on_caption_changed) on_caption_changed(s);
}

void FormModel::Build(const std::vector<ComponentRow>& table) {
    for (auto& row : table) Add(row);
}

static std::vector<std::string> SplitItems(const std::string& s) {
    std::vector<std::string> out;
    if (s.empty()) return out;
    size_t start = 0;
    for (;;) {
        size_t p = s.find('\n', start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}

Component& FormModel::Add(const ComponentRow& row) {
    std::string name = row.name ? row.name : "";
    if (!name.empty() && Find(name))
        throw base::EArgumentException("Duplicate component name: " + name);
    std::string parent = row.parent ? row.parent : "";
    if (!parent.empty() && !Find(parent))
        throw base::EArgumentException("Unknown parent " + parent + " of " + name);
    if (row.bind && row.bind->kind_ != row.kind)
        throw base::EArgumentException("The handle of " + name + " is for another kind of component");
    auto c = std::make_unique<Component>(name, row.kind);
    c->parent = parent;
    c->flags = row.flags;
    c->cell = row.at;
    c->style = row.style;
    c->min_size = row.size;
    c->masked = (row.flags & cfMasked) != 0;
    c->visible = !(row.flags & cfHidden);
    c->enabled = !(row.flags & cfDisabled);
    c->read_only_ = (row.flags & cfReadOnly) != 0;
    std::string action = row.action ? row.action : "";
    if (row.kind == ComponentKind::Action) {
        Action* a = actions_.Find(name);
        if (!a) a = &actions_.Add(name);
        c->action = a;
        a->SetCaption(row.text ? row.text : "");
        a->SetHint(row.hint ? row.hint : "");
    } else {
        if (!action.empty()) {
            c->action = actions_.Find(action);
            if (!c->action) throw base::EArgumentException("Unknown action " + action + " of " + name);
        }
        if (row.kind == ComponentKind::NumberBox) c->number_ = std::make_unique<NumberBoxCore>();
        std::string text = row.text ? row.text : "";
        if (HasCaption(row.kind))
            c->caption_ = text;
        else if (row.kind == ComponentKind::Image)
            c->picture = text;  // the built-in picture it shows
        else
            c->SetText(text);
        c->hint_ = row.hint ? row.hint : "";
        c->items_ = SplitItems(row.items ? row.items : "");
        if (row.kind == ComponentKind::ComboBox) {
            // A combo box shows its design text; the index is the item that
            // text names, as the form designer would store it.
            for (size_t i = 0; i < c->items_.size(); ++i)
                if (c->items_[i] == text) c->item_index_ = static_cast<int>(i);
        }
    }
    if (row.bind) row.bind->component_ = c.get();
    components_.push_back(std::move(c));
    return *components_.back();
}

Component* FormModel::Find(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (auto& c : components_)
        if (base::SameTextIgnoreCase(c->name(), name)) return c.get();
    return nullptr;
}

Component& FormModel::Get(const std::string& name) const {
    Component* c = Find(name);
    if (!c) throw base::EArgumentException("No component " + name + " on " + name_);
    return *c;
}

bool FormModel::IsShowing(const Component& c) const {
    return showing_hook ? showing_hook(c) : IsVisibleInModel(c);
}

bool FormModel::IsVisibleInModel(const Component& c) const {
    const Component* p = &c;
    for (int depth = 0; p && depth < 64; ++depth) {
        if (!p->visible) return false;
        p = Find(p->parent);
    }
    return true;
}

}  // namespace korv::ui
