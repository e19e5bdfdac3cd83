/*
 * Ties GTK widgets, menu items and keys to actions, in both directions. A binding observes its
 * action and runs Refresh on every notification and once at construction, while the widget's own
 * signal calls Execute. ShortcutKeys looks a pressed key up in the action list, and ActionUpdater
 * has that list update its states from a timer and from idle passes. Bindings hold plain
 * references, so widget and action must outlive them.
 */
#include "app/gtk/action_binding.h"

#include "app/gtk/geometry_report.h"
#include "app/gtk/images.h"

namespace korv::gtk {

ButtonBinding::ButtonBinding(Gtk::Button& button, ui::Action& action, bool keep_caption)
    : ButtonBinding(button, action, ButtonLook{!keep_caption, !keep_caption, 0}) {}

ButtonBinding::ButtonBinding(Gtk::Button& button, ui::Action& action, const ButtonLook& look)
    : button_(button), action_(action), look_(look) {
    TagActionWidget(button_, action_.name());
    sub_ = action_.Observe([this](const ui::Action&) { Refresh(); });
    clicked_ = button_.signal_clicked().connect([this] { action_.Execute(); });
    Refresh();
}

void ButtonBinding::Refresh() {
    if (look_.caption && button_.get_label() != action_.caption()) button_.set_label(action_.caption());
    if (look_.hint) button_.set_tooltip_text(action_.hint());
    button_.set_sensitive(action_.enabled());
    // A window's show_all() must not bring back what the action hides.
    button_.set_no_show_all(!action_.visible());
    button_.set_visible(action_.visible());
    // An explicit size wins; 0 takes the list's size, or stays 0 without a list, which means no
    // icon. A look of -1 can also pick up the list's size here, so the next test checks the look
    // again.
    const int size = look_.image_size > 0 ? look_.image_size : action_.list() ? action_.list()->image_size() : 0;
    if (look_.image_size >= 0 && action_.image_index() >= 0 && action_.image_index() != shown_image_ && size > 0) {
        if (auto pb = IconPixbuf(action_.image_index(), size)) {
            shown_image_ = action_.image_index();
            auto* image = Gtk::manage(new Gtk::Image(pb));
            button_.set_image(*image);
            button_.set_always_show_image(true);
        }
    }
}

MenuItemBinding::MenuItemBinding(Gtk::MenuItem& item, ui::Action& action) : item_(item), action_(action) {
    TagActionWidget(item_, action_.name());
    sub_ = action_.Observe([this](const ui::Action&) { Refresh(); });
    activated_ = item_.signal_activate().connect([this] { action_.Execute(); });
    Refresh();
}

void MenuItemBinding::Refresh() {
    item_.set_use_underline(false);
    if (item_.get_label() != action_.caption()) item_.set_label(action_.caption());
    item_.set_tooltip_text(action_.hint());
    item_.set_sensitive(action_.enabled());
    item_.set_no_show_all(!action_.visible());
    item_.set_visible(action_.visible());
}

ShortcutKeys::ShortcutKeys(Gtk::Window& window, ui::ActionList& list) : list_(list) {
    key_ = window.signal_key_press_event().connect(
        [this](GdkEventKey* e) {
            // The handler runs before the window's own; a false result lets the key go on to the
            // focused widget.
            ui::Action* a = Match(e->keyval, static_cast<GdkModifierType>(e->state));
            return a ? a->Execute() : false;
        },
        false);
}

ui::Action* ShortcutKeys::Match(guint keyval, GdkModifierType state) const {
    // The mask leaves out Caps Lock and Num Lock, and both keys are lowered, so Ctrl+S still
    // matches with Caps Lock on. The first match in list order wins.
    const guint mask = gtk_accelerator_get_default_mod_mask();
    const guint key = gdk_keyval_to_lower(keyval);
    for (auto& a : list_.actions()) {
        if (a->shortcut().empty()) continue;
        guint k = 0;
        GdkModifierType m{};
        gtk_accelerator_parse(a->shortcut().c_str(), &k, &m);
        if (k != 0 && gdk_keyval_to_lower(k) == key && (m & mask) == (state & mask)) return a.get();
    }
    return nullptr;
}

ActionUpdater::ActionUpdater(ui::ActionList& list, unsigned period_ms) : list_(list) {
    timer_ = Glib::signal_timeout().connect(
        [this] {
            Run();
            return true;
        },
        period_ms);
}

ActionUpdater::~ActionUpdater() = default;

void ActionUpdater::Poke() {
    // Pokes that arrive before the loop is idle share one pass. Returning false below ends the
    // source, so a later poke can connect a new one.
    if (idle_.connected()) return;
    idle_ = Glib::signal_idle().connect([this] {
        Run();
        return false;  // one pass per poke
    });
}

void ActionUpdater::Watch(Gtk::Window& window) {
    // Both handlers return false, so the input still reaches the widgets.
    window.add_events(Gdk::KEY_RELEASE_MASK | Gdk::BUTTON_RELEASE_MASK);
    watched_.emplace_back(window.signal_key_release_event().connect(
        [this](GdkEventKey*) {
            Poke();
            return false;
        },
        false));
    watched_.emplace_back(window.signal_button_release_event().connect(
        [this](GdkEventButton*) {
            Poke();
            return false;
        },
        false));
}

void ActionUpdater::Run() {
    ++passes_;
    list_.UpdateAll();
}

}  // namespace korv::gtk
