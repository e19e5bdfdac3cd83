// Every window of the program as a user meets it with the keyboard and the
// mouse wheel, over the window registry: each window is opened the way the
// snapshot tool opens it (a fresh program folder, the default catalog with
// a few records, the test task), in each of its edit modes (as opened,
// after Edit, after New). Keys are GDK key events delivered to the focused
// widget, as the display delivers them; no text is set in code.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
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
// English interface.
class OpenedWindow {
public:
    explicit OpenedWindow(const gtk::WindowEntry& entry) : entry_(entry) {
        app::SetAppBaseDirForTesting(dir_.path());
        for (const char* sub : {"Data", "Tasks", "Library", "Results", "Export"}) MakeDirs(dir_ / sub);
        app::SetDefaultConfig(app::Config());
        app::Config().LanguageFile = "English.ini";
        app::Config().Language = "English";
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

// Every field editable in a mode takes typed text and hands it to its
// component; a read-only one keeps its text.
TEST(WindowTyping, EveryEditableFieldTakesTheKeysAndNoReadOnlyFieldDoes) {
    const std::string typed = "42";
    std::set<std::string> windows;
    int fields = 0, read_only = 0;
    for (const auto& entry : Registry().entries()) {
        for (const Mode& mode : kModes) {
            SCOPED_TRACE(entry.name + " " + mode.name);
            OpenedWindow w(entry);
            if (!w.form_window()) break;  // the main window: its own tests type into it
            if (mode.action && !w.Run(mode.action) && !(mode.before && w.Run(mode.before) && w.Run(mode.action)))
                continue;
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
            SaveWindowShot(w.window(), "typing_" + entry.name + "_" + mode.name);
        }
    }
    EXPECT_GE(windows.size(), 18u);
    EXPECT_GT(fields, 100) << "the test reached the windows' fields";
    EXPECT_GT(read_only, 0) << "the test reached read-only fields";
}

}  // namespace
}  // namespace korv::test
