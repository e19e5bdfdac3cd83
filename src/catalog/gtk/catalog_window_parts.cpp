#include "catalog/gtk/catalog_window_parts.h"

#include "app/gtk/images.h"
#include "base/errors.h"
#include "base/text.h"

namespace korv::catalog_gtk {

Gtk::Box* PanelBox(Gtk::Widget* panel) {
    auto* outer = dynamic_cast<Gtk::Box*>(panel);
    if (!outer) return nullptr;
    for (Gtk::Widget* w : outer->get_children())
        if (auto* box = dynamic_cast<Gtk::Box*>(w)) return box;
    return outer;
}

namespace {

int PositionInBox(Gtk::Box& box, const Gtk::Widget& widget) {
    int position = 0;
    for (Gtk::Widget* child : box.get_children()) {
        if (child == &widget) break;
        ++position;
    }
    return position;
}

}  // namespace

void PutInPlace(gtk::FormView& view, const std::string& place, Gtk::Widget& widget) {
    Gtk::Widget* old = view.Widget(place);
    auto* box = old ? dynamic_cast<Gtk::Box*>(old->get_parent()) : nullptr;
    if (!box) throw base::EArgumentException("The place of " + place + " is not in a box");
    const int position = PositionInBox(*box, *old);
    box->pack_start(widget, Gtk::PACK_EXPAND_WIDGET);
    box->reorder_child(widget, position);
    old->hide();
    old->set_no_show_all(true);
}

bool WrapInPlace(Gtk::Widget& widget, Gtk::Bin& wrapper) {
    auto* box = dynamic_cast<Gtk::Box*>(widget.get_parent());
    if (!box) return false;
    const int position = PositionInBox(*box, widget);
    box->remove(widget);
    wrapper.add(widget);
    box->pack_start(wrapper, Gtk::PACK_SHRINK);
    box->reorder_child(wrapper, position);
    return true;
}

void ShowButtonCaptions(gtk::FormView& view, bool glyph_new_delete) {
    for (const auto& c : view.model().components()) {
        if (c->kind() != ui::ComponentKind::BitBtn && c->kind() != ui::ComponentKind::Button) continue;
        if (!c->action || !c->Caption().empty()) continue;
        const std::string& action = c->action->name();
        const bool plus = base::AsciiEqualIgnoreCase(action, "aNew");
        const bool minus = base::AsciiEqualIgnoreCase(action, "aDelete");
        auto* button = dynamic_cast<Gtk::Button*>(view.Widget(c->name()));
        if (glyph_new_delete && (plus || minus)) {
            if (button) gtk::ClearButtonIcon(*button, plus, false);
            c->SetHint(c->action->hint());
            continue;
        }
        c->SetCaption(c->action->caption());
    }
}

void ConnectHelpAndClose(gtk::FormWindow& window, std::function<bool(const std::string&)> help_key,
                         std::function<bool()> close, bool& asking, std::vector<gtk::ScopedConnection>& connections) {
    connections.emplace_back(window.signal_key_press_event().connect(
        [&window, help_key](GdkEventKey* e) {
            if (e->keyval != GDK_KEY_F1) return false;
            bool used = false;
            window.guard().Run([&] { used = help_key("F1"); });
            return used;
        },
        false));
    window.close_query = [&asking, close] {
        ui::ScopedFlag flag(asking);
        return close();
    };
}

void FollowFormClosed(gtk::FormWindow& window, ui::ModalResult result, bool asking, bool& followed) {
    if (asking || followed) return;
    followed = true;
    window.Close(result);
}

}  // namespace korv::catalog_gtk
