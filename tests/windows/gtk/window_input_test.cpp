// Every window of the program as a user meets it with the keyboard and the
// mouse wheel, over the window registry: each window is opened the way the
// snapshot tool opens it (a fresh program folder, the default catalog with
// a few records, the test task), in each of its edit modes (as opened,
// after Edit, after New). Keys are GDK key events delivered to the focused
// widget, as the display delivers them; no text is set in code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/gtk/form_window.h"
#include "app/gtk/gui_support.h"
#include "catalog/gtk/catalog_form_window.h"
#include "project/task_files.h"
#include "settings/ini_file.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "support/passport_records.h"
#include "support/program_windows.h"
#include "support/test_support.h"

namespace korv::test {
namespace {

using K = ui::ComponentKind;

// A mode of a window: the action that brings it there (none: as opened);
// where that action waits for editing to be switched on (the catalogs
// edited in their grid), the action that switches it on first.
struct Mode {
    const char* name;
    const char* action;
    const char* before = nullptr;
};
const Mode kModes[] = {{"browse", nullptr}, {"edit", "aEdit"}, {"new", "aNew", "aEdit"}};

std::string TaskFile() { return std::string(KORV_SOURCE_DIR) + "/tests/data/project/golden_task.pdj"; }

// One window of the registry, opened on a fresh program folder in the
// English (or the Russian) interface.
class OpenedWindow {
public:
    explicit OpenedWindow(const gtk::WindowEntry& entry, bool russian = false) : entry_(entry) {
        app::SetAppBaseDirForTesting(dir_.path());
        for (const char* sub : {"Data", "Tasks", "Library", "Results", "Export"}) MakeDirs(dir_ / sub);
        app::SetDefaultConfig(app::Config());
        app::Config().LanguageFile = russian ? "Russian.ini" : "English.ini";
        app::Config().Language = russian ? "Русский" : "English";
        app::SetInterfaceLanguage(dir_.path(), app::Config().LanguageFile);
        if (entry.needs_catalog) MakeSnapshotCatalog();
        const bool with_task = entry.needs_task || entry.takes_task;
        if (with_task) project::LoadTaskFile(TaskFile(), task_);
        ctx_ = std::make_unique<gtk::WindowContext>(
            gtk::WindowContext{dialogs_, launcher_, clipboard_, clock_, with_task ? &task_ : nullptr});
        opened_ = entry.open(*ctx_);
        WaitForFrame(window());
        FocusWindow(window());
    }
    ~OpenedWindow() {
        opened_.reset();
        Pump();
    }

    Gtk::Window& window() { return opened_->window(); }
    // Null for a window that is not built from a component table.
    gtk::FormWindow* form_window() { return dynamic_cast<gtk::FormWindow*>(&window()); }
    ui::ScriptedDialogs& dialogs() { return dialogs_; }
    const TempDir& dir() const { return dir_; }

    // Runs the action as its button is pressed (or as its shortcut runs
    // it when no button shows it); false when the window has no such
    // action or it is disabled.
    bool Run(const std::string& action) {
        gtk::FormWindow* fw = form_window();
        if (!fw) return false;
        fw->updater().Poke();
        Pump();
        ui::Action* a = fw->model().actions().Find(action);
        if (!a || !a->enabled()) return false;
        for (const auto& c : fw->model().components()) {
            if (c->action != a || (c->kind() != K::Button && c->kind() != K::BitBtn)) continue;
            auto* button = dynamic_cast<Gtk::Button*>(fw->view().Widget(c->name()));
            if (button && button->get_mapped() && button->is_sensitive()) {
                button->clicked();
                Pump();
                return true;
            }
        }
        a->Execute();
        Pump();
        return true;
    }

    // Brings the window into mode; false when it has no such mode.
    bool Enter(const Mode& mode) {
        return !mode.action || Run(mode.action) || (mode.before && Run(mode.before) && Run(mode.action));
    }

private:
    const gtk::WindowEntry& entry_;
    TempDir dir_;
    model::struct_Task task_;
    ui::ScriptedDialogs dialogs_;
    ui::RecordingLauncher launcher_;
    ui::RecordingClipboard clipboard_;
    ui::ManualClock clock_;
    std::unique_ptr<gtk::WindowContext> ctx_;
    std::unique_ptr<gtk::OpenWindow> opened_;
};

gtk::WindowRegistry& Registry() {
    static gtk::WindowRegistry registry = [] {
        gtk::WindowRegistry r;
        RegisterProgramWindows(r);
        return r;
    }();
    return registry;
}

// Opens every window built from a component table in each of its modes,
// a fresh one each time, and runs check on it.
void ForEachWindowMode(bool russian,
                       const std::function<void(const gtk::WindowEntry&, const Mode&, OpenedWindow&)>& check) {
    for (const auto& entry : Registry().entries()) {
        for (const Mode& mode : kModes) {
            SCOPED_TRACE(entry.name + " " + mode.name + (russian ? " ru" : ""));
            OpenedWindow w(entry, russian);
            if (!w.form_window()) break;  // the main window: its own tests drive it
            if (!w.Enter(mode)) continue;
            check(entry, mode, w);
        }
    }
}

// The widget that takes the keys of a component that takes typing, and
// the text it shows; null for the other kinds.
Gtk::Widget* TypingWidget(gtk::FormView& view, const ui::Component& c) {
    Gtk::Widget* w = view.Widget(c.name());
    if (!w) return nullptr;
    switch (c.kind()) {
        case K::Edit:
        case K::ButtonEdit:
        case K::NumberBox:
            return w;
        case K::Memo:
            return dynamic_cast<Gtk::ScrolledWindow*>(w) ? dynamic_cast<Gtk::ScrolledWindow*>(w)->get_child()
                                                          : nullptr;
        case K::ComboBox:
            if (!(c.flags & ui::cfEditable)) return nullptr;
            return static_cast<Gtk::ComboBoxText*>(w)->get_entry();
        default:
            return nullptr;
    }
}

std::string ShownText(Gtk::Widget& w) {
    if (auto* e = dynamic_cast<Gtk::Entry*>(&w)) return e->get_text();
    if (auto* t = dynamic_cast<Gtk::TextView*>(&w)) return t->get_buffer()->get_text();
    return "";
}

// What one component did with the typing: the text before and after.
struct Typed {
    std::string name;
    bool editable;
    std::string before, after, held;
};

std::vector<Typed> TypeIntoEveryField(OpenedWindow& w, const std::string& text) {
    std::vector<Typed> out;
    gtk::FormWindow* fw = w.form_window();
    for (const auto& cp : fw->model().components()) {
        ui::Component& c = *cp;
        Gtk::Widget* widget = TypingWidget(fw->view(), c);
        // What the user cannot reach takes no keys at all.
        if (!widget || !widget->get_mapped() || !widget->is_sensitive()) continue;
        if (!w.window().get_visible()) break;  // the typing closed the window
        Typed t{c.name(), !c.read_only(), ShownText(*widget), "", ""};
        TypeText(w.window(), *widget, text);
        t.after = ShownText(*widget);
        t.held = c.Text();
        out.push_back(t);
    }
    return out;
}

// Where a widget does not show the state of its component: one line per
// difference. A window may hide more than its components say (the place
// of a grid it put elsewhere), never show what a component hides.
std::vector<std::string> StateDifferences(gtk::FormWindow& fw, int& compared) {
    std::vector<std::string> out;
    auto differ = [&](const ui::Component& c, const std::string& what, const std::string& shown,
                      const std::string& held) {
        ++compared;
        if (shown != held) out.push_back(c.name() + " " + what + ": shows \"" + shown + "\", holds \"" + held + "\"");
    };
    auto flag = [](bool b) { return std::string(b ? "yes" : "no"); };
    for (const auto& cp : fw.model().components()) {
        const ui::Component& c = *cp;
        Gtk::Widget* w = fw.view().Widget(c.name());
        if (!w) continue;
        const bool bound_button = c.action && (c.kind() == K::Button || c.kind() == K::BitBtn);
        if (!bound_button) differ(c, "enabled", flag(w->get_sensitive()), flag(c.enabled));
        if (!c.visible) differ(c, "visible", flag(w->get_visible()), "no");
        switch (c.kind()) {
            case K::Edit:
            case K::ButtonEdit:
            case K::NumberBox: {
                auto& e = dynamic_cast<Gtk::Entry&>(*w);
                differ(c, "editable", flag(e.get_editable()), flag(!c.read_only()));
                differ(c, "text", e.get_text(), c.Text());
                break;
            }
            case K::Memo: {
                auto* t = TypingWidget(fw.view(), c);
                differ(c, "editable", flag(dynamic_cast<Gtk::TextView&>(*t).get_editable()), flag(!c.read_only()));
                differ(c, "text", ShownText(*t), c.Text());
                break;
            }
            case K::CheckBox: {
                auto& b = dynamic_cast<Gtk::CheckButton&>(*w);
                differ(c, "checked", flag(b.get_active()), flag(c.CheckState() == 1));
                break;
            }
            case K::ComboBox: {
                auto& combo = dynamic_cast<Gtk::ComboBoxText&>(*w);
                std::vector<std::string> items;
                for (const auto& row : combo.get_model()->children()) {
                    Glib::ustring text;
                    row.get_value(0, text);
                    items.push_back(text);
                }
                std::string shown_items, held_items;
                for (auto& i : items) shown_items += i + ";";
                for (auto& i : c.Items()) held_items += i + ";";
                differ(c, "items", shown_items, held_items);
                differ(c, "item index", std::to_string(combo.get_active_row_number()), std::to_string(c.ItemIndex()));
                if (combo.get_has_entry()) differ(c, "text", combo.get_entry()->get_text(), c.Text());
                break;
            }
            case K::Label:
            case K::StaticText: {
                auto& l = dynamic_cast<Gtk::Label&>(*w);
                differ(c, "caption", l.get_text(), c.Caption());
                break;
            }
            default:
                break;
        }
        if (!bound_button && c.kind() != K::Action)
            differ(c, "hint", w->get_has_tooltip() ? std::string(w->get_tooltip_text()) : "", c.HintText());
    }
    return out;
}

// Every field editable in a mode takes typed text and hands it to its
// component; a read-only one keeps its text. Afterwards every widget
// still shows its component's state.
TEST(WindowTyping, EveryEditableFieldTakesTheKeysAndNoReadOnlyFieldDoes) {
    const std::string typed = "42";
    std::set<std::string> windows;
    int fields = 0, read_only = 0, compared = 0;
    ForEachWindowMode(false, [&](const gtk::WindowEntry& entry, const Mode& mode, OpenedWindow& w) {
        windows.insert(entry.name);
        for (const Typed& t : TypeIntoEveryField(w, typed)) {
            SCOPED_TRACE(t.name);
            if (t.editable) {
                ++fields;
                EXPECT_EQ(t.after, typed) << "the field took no typing";
                EXPECT_EQ(t.held, typed) << "the component did not get the typed text";
            } else {
                ++read_only;
                EXPECT_EQ(t.after, t.before) << "a read-only field took typing";
            }
        }
        // What the typing changed elsewhere (a field shown, a list
        // refilled) shows too.
        if (w.window().get_visible())
            for (const std::string& d : StateDifferences(*w.form_window(), compared)) ADD_FAILURE() << d;
        SaveWindowShot(w.window(), "typing_" + entry.name + "_" + mode.name);
    });
    EXPECT_GE(windows.size(), 18u);
    EXPECT_GT(fields, 100) << "the test reached the windows' fields";
    EXPECT_GT(read_only, 0) << "the test reached read-only fields";
}

// After the window is built and after each change of mode, every widget
// shows what its component holds: enabled, hidden, editable, text,
// checked, items and choice, caption, hint.
TEST(WindowState, EveryWidgetShowsItsComponentsStateInEveryMode) {
    int windows = 0, compared = 0;
    ForEachWindowMode(false, [&](const gtk::WindowEntry&, const Mode&, OpenedWindow& w) {
        ++windows;
        for (const std::string& d : StateDifferences(*w.form_window(), compared)) ADD_FAILURE() << d;
    });
    EXPECT_GT(windows, 25);
    EXPECT_GT(compared, 3000);
}

// The files of the program folder with their contents.
std::map<std::string, std::string> FolderFiles(const std::string& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file()) out[e.path().string()] = ReadFile(e.path().string());
    return out;
}

// Escape in a dialog window is its Cancel: the window closes and nothing
// is stored (every file of the program folder as it was).
TEST(WindowEscape, EscapeClosesEveryDialogWindowAndStoresNothing) {
    std::set<std::string> closed;
    for (const auto& entry : Registry().entries()) {
        SCOPED_TRACE(entry.name);
        OpenedWindow w(entry);
        if (!w.form_window() || w.window().get_type_hint() != Gdk::WINDOW_TYPE_HINT_DIALOG) continue;
        ASSERT_TRUE(w.window().get_visible());
        const auto before = FolderFiles(w.dir().path());
        SendKey(w.window(), GDK_KEY_Escape);
        EXPECT_FALSE(w.window().get_visible()) << "Escape left the window open";
        EXPECT_TRUE(w.dialogs().calls().empty()) << "a question or message: " << w.dialogs().calls().front().text;
        EXPECT_EQ(FolderFiles(w.dir().path()), before) << "Escape stored something";
        closed.insert(entry.name);
    }
    for (const char* name : {"FImportDBKORV", "FImportDBZOVR", "FConfig_New", "FAbout", "FTower", "FCond"})
        EXPECT_TRUE(closed.count(name)) << name << " was not tried";
}

// Scrolls the panels around w so that w stands near their top, as the
// user scrolls to a field before pointing at it.
void BringIntoView(Gtk::Widget& w, Gtk::Window& window) {
    for (Gtk::Widget* p = w.get_parent(); p; p = p->get_parent()) {
        auto* panel = dynamic_cast<Gtk::ScrolledWindow*>(p);
        if (!panel || !panel->get_child()) continue;
        int x = 0, y = 0;
        if (!w.translate_coordinates(*panel->get_child(), 0, 0, x, y)) continue;
        auto adj = panel->get_vadjustment();
        adj->set_value(std::clamp<double>(y - 40, adj->get_lower(), adj->get_upper() - adj->get_page_size()));
    }
    WaitForFrame(window);
}

// The middle of w in root coordinates when the user can point at it: on
// the window and inside the visible part of the scrolled panel around it.
std::optional<std::pair<int, int>> PointableCentre(Gtk::Widget& w, Gtk::Window& window) {
    // All in the window's coordinates first.
    int cx = 0, cy = 0;
    if (!w.translate_coordinates(window, w.get_allocated_width() / 2, w.get_allocated_height() / 2, cx, cy))
        return std::nullopt;
    auto inside = [&](Gtk::Widget& area) {
        int ax = 0, ay = 0;
        if (&area != &window && !area.translate_coordinates(window, 0, 0, ax, ay)) return false;
        return cx >= ax && cy >= ay && cx < ax + area.get_allocated_width() && cy < ay + area.get_allocated_height();
    };
    if (!inside(window)) return std::nullopt;
    for (Gtk::Widget* p = w.get_parent(); p; p = p->get_parent())
        if (dynamic_cast<Gtk::ScrolledWindow*>(p) && !inside(*p)) return std::nullopt;
    int x = 0, y = 0;
    window.get_window()->get_root_coords(cx, cy, x, y);
    return std::make_pair(x, y);
}

// The sliders among the widgets of a window.
std::vector<Gtk::Range*> RangesIn(Gtk::Widget& w) {
    std::vector<Gtk::Range*> out;
    if (auto* r = dynamic_cast<Gtk::Range*>(&w); r && !dynamic_cast<Gtk::Scrollbar*>(&w)) out.push_back(r);
    if (auto* c = dynamic_cast<Gtk::Container*>(&w))
        for (Gtk::Widget* child : c->get_children())
            for (Gtk::Range* r : RangesIn(*child)) out.push_back(r);
    return out;
}

Gtk::ScrolledWindow* ScrolledAround(Gtk::Widget& w) {
    for (Gtk::Widget* p = w.get_parent(); p; p = p->get_parent())
        if (auto* s = dynamic_cast<Gtk::ScrolledWindow*>(p)) return s;
    return nullptr;
}

// A wheel turn over a list (or a slider) that has not the keyboard focus
// leaves its choice alone and scrolls the panel around it where that can
// scroll; a focused list still takes the wheel.
TEST(WindowWheel, TheWheelOverAnUnfocusedListLeavesItsChoiceAlone) {
    int lists = 0, focused = 0;
    ForEachWindowMode(false, [&](const gtk::WindowEntry&, const Mode&, OpenedWindow& w) {
        gtk::FormWindow& fw = *w.form_window();
        for (const auto& cp : fw.model().components()) {
            ui::Component& c = *cp;
            if (c.kind() != K::ComboBox || c.Items().size() < 2) continue;
            auto* combo = dynamic_cast<Gtk::ComboBoxText*>(fw.view().Widget(c.name()));
            if (!combo || !combo->get_mapped() || !combo->is_sensitive()) continue;
            SCOPED_TRACE(c.name());
            BringIntoView(*combo, w.window());
            const auto at = PointableCentre(*combo, w.window());
            if (!at) continue;
            const auto [x, y] = *at;
            w.window().unset_focus();
            Pump();
            Gtk::ScrolledWindow* panel = ScrolledAround(*combo);
            auto adj = panel ? panel->get_vadjustment() : Glib::RefPtr<Gtk::Adjustment>();
            const double top = adj ? adj->get_value() : 0;
            const bool can_scroll = adj && adj->get_value() + adj->get_page_size() < adj->get_upper() - 1;
            const int index = c.ItemIndex(), shown = combo->get_active_row_number();
            ASSERT_TRUE(WheelAt(x, y));
            ++lists;
            EXPECT_EQ(c.ItemIndex(), index) << "the wheel changed the choice";
            EXPECT_EQ(combo->get_active_row_number(), shown);
            if (can_scroll) {
                EXPECT_GT(adj->get_value(), top) << "the panel did not scroll";
            }
            if (!w.window().get_visible()) break;
        }
        // The same over a slider a window adds (the tap position).
        for (Gtk::Range* range : RangesIn(w.window())) {
            if (!range->get_mapped() || !range->is_sensitive()) continue;
            BringIntoView(*range, w.window());
            const auto at = PointableCentre(*range, w.window());
            if (!at) continue;
            const auto [x, y] = *at;
            w.window().unset_focus();
            Pump();
            const double value = range->get_value();
            ASSERT_TRUE(WheelAt(x, y));
            EXPECT_EQ(range->get_value(), value) << "the wheel moved a slider";
        }
        // The same turn over a list with the focus chooses the next
        // item (the previous one at the end): the wheel reaches lists.
        for (const auto& cp : fw.model().components()) {
            ui::Component& c = *cp;
            if (focused >= 3 || c.kind() != K::ComboBox || (c.flags & ui::cfEditable) || c.Items().size() < 2)
                continue;
            auto* combo = dynamic_cast<Gtk::ComboBoxText*>(fw.view().Widget(c.name()));
            if (!combo || !combo->get_mapped() || !combo->is_sensitive()) continue;
            const auto at = PointableCentre(*combo, w.window());
            if (!at) continue;
            const auto [x, y] = *at;
            SCOPED_TRACE(c.name() + " with the focus");
            combo->grab_focus();
            Pump();
            const int shown = combo->get_active_row_number();
            const bool down = shown + 1 < static_cast<int>(c.Items().size());
            ASSERT_TRUE(WheelAt(x, y, down));
            EXPECT_EQ(combo->get_active_row_number(), shown < 0 ? 0 : shown + (down ? 1 : -1));
            ++focused;
            break;
        }
    });
    EXPECT_GT(lists, 20) << "the test reached the windows' lists";
    EXPECT_EQ(focused, 3);
}

// Keys of the built-in English table, for telling a key shown in place of
// its text.
const std::vector<std::string>& LanguageKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        const auto en = app::IniDocument::Parse(app::BuiltinTableText("KORV_LANG_EN"));
        for (const std::string& section : en.SectionNames())
            for (const std::string& k : en.KeyNames(section)) out.push_back(k);
        return out;
    }();
    return keys;
}

// A text that is a language key, or a key built from data ("reactor.type."
// and a code, none or one without a text).
bool LooksLikeKey(const std::string& text) {
    if (text.empty() || !(text[0] >= 'a' && text[0] <= 'z')) return false;
    for (char ch : text)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '.')) return false;
    const std::size_t dot = text.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string stem = text.substr(0, dot + 1);
    for (const std::string& k : LanguageKeys())
        if (k == text || k.rfind(stem, 0) == 0) return true;
    return false;
}

// Every text a window shows from its components and its catalog grid,
// with where it stands.
std::vector<std::pair<std::string, std::string>> ShownTexts(OpenedWindow& w) {
    std::vector<std::pair<std::string, std::string>> out;
    gtk::FormWindow& fw = *w.form_window();
    for (const auto& cp : fw.model().components()) {
        const ui::Component& c = *cp;
        out.push_back({c.name() + " caption", c.Caption()});
        out.push_back({c.name() + " text", c.Text()});
        out.push_back({c.name() + " hint", c.HintText()});
        for (std::size_t i = 0; i < c.Items().size(); ++i)
            out.push_back({c.name() + " item " + std::to_string(i), c.Items()[i]});
    }
    if (auto* cw = dynamic_cast<catalog_gtk::CatalogFormWindow*>(&fw)) {
        const catalog_ui::TCatalogForm& f = cw->form();
        for (int r = 0; r < f.GridRowCount(); ++r)
            for (int col = 0; col < static_cast<int>(f.grid_columns().size()); ++col)
                out.push_back({"cell " + std::to_string(col) + "," + std::to_string(r), f.GridCellText(r, col)});
    }
    return out;
}

// No window shows a language key in place of a text, in any mode: the
// list items and grid cells built from data included.
TEST(WindowTexts, NoWindowShowsALanguageKey) {
    ASSERT_TRUE(LooksLikeKey("reactor.type."));
    ASSERT_TRUE(LooksLikeKey("reactor.type.21"));
    ASSERT_FALSE(LooksLikeKey("0.95"));
    ASSERT_FALSE(LooksLikeKey("english.ini"));
    int texts = 0;
    for (const bool russian : {false, true}) {
        ForEachWindowMode(russian, [&](const gtk::WindowEntry& entry, const Mode& mode, OpenedWindow& w) {
            for (const auto& [where, text] : ShownTexts(w)) {
                ++texts;
                EXPECT_FALSE(LooksLikeKey(text)) << where << " shows the key " << text;
            }
            if (std::string(mode.name) == "new")
                SaveWindowShot(w.window(), "texts_" + entry.name + "_new_" + (russian ? "ru" : "en"));
        });
    }
    EXPECT_GT(texts, 1000);
}

}  // namespace
}  // namespace korv::test
