// Pictures of the program's windows, for the GUI tests and for looking at
// them:
//   window_snapshot --list
//   window_snapshot NAME [--task FILE.pdj] [--lang en|ru] [--geometry FILE.json] OUT.png
// The first prints the name of every window, one a line. The second opens
// that window under the current X display (any screen size) with scripted
// dialogs, on a fresh base folder (with a fixture catalog for windows that
// show catalog data, support/passport_records.h, and the task loaded for
// windows that need or take one), waits until it is drawn and writes its
// pixels to OUT.png. With --geometry it also writes where the window and
// its named widgets are: {"screen": [w, h], "work_area": [x, y, w, h],
// "window": the entry of app/gtk/geometry_report.h}, root pixels. Exit
// code 0 on success, 2 for wrong arguments, 1 for any other failure (the
// message on standard error).

#include <gtkmm.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/gtk/form_window.h"
#include "app/gtk/geometry_report.h"
#include "base/files.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "settings/settings.h"
#include "catalog/catalog_check.h"
#include "project/task_files.h"
#include "support/passport_records.h"
#include "support/program_windows.h"

namespace {

int Usage() {
    std::cerr << "usage: window_snapshot --list\n"
                 "       window_snapshot NAME [--task FILE.pdj] [--lang en|ru] [--geometry FILE.json] OUT.png\n";
    return 2;
}

// A fresh base folder with the program's folders, removed at the end.
class BaseFolder {
public:
    BaseFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "korv-snapshot-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("Cannot create a temporary folder");
        path_ = tmpl + "/";
        for (const char* sub : {"Data", "Tasks", "Library", "Results", "Export"})
            std::filesystem::create_directories(path_ + sub);
    }
    ~BaseFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Runs the loop until the window has painted a few fresh frames.
void WaitUntilDrawn(Gtk::Window& window) {
    int frames = 0;
    guint id = window.add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>&) {
        ++frames;
        return true;
    });
    bool expired = false;
    auto limit = Glib::signal_timeout().connect([&] {
        expired = true;
        return false;
    }, 10000);
    window.queue_draw();
    while (frames < 3 && !expired) gtk_main_iteration_do(TRUE);
    limit.disconnect();
    window.remove_tick_callback(id);
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// The screen, the work area of the window's monitor and the window's
// report entry, as one JSON object.
std::string GeometryText(Gtk::Window& window) {
    auto display = window.get_display();
    auto monitor = display->get_monitor_at_window(window.get_window());
    Gdk::Rectangle screen;
    if (monitor) monitor->get_geometry(screen);
    const korv::ui::PixelRect work = korv::gtk::WorkAreaOf(window);
    return "{\"screen\": [" + std::to_string(screen.get_width()) + ", " + std::to_string(screen.get_height()) +
           "], \"work_area\": [" + std::to_string(work.x) + ", " + std::to_string(work.y) + ", " +
           std::to_string(work.width) + ", " + std::to_string(work.height) +
           "], \"window\": " + korv::gtk::DescribeWindowGeometry(window) + "}\n";
}

int Snapshot(const korv::gtk::WindowEntry& entry, const std::string& task_file, const std::string& lang,
             const std::string& geometry, const std::string& out) {
    using namespace korv;
    BaseFolder base;
    app::SetAppBaseDirForTesting(base.path());
    app::SetDefaultConfig(app::Config());
    app::Config().LanguageFile = lang == "ru" ? "Russian.ini" : "English.ini";
    app::Config().Language = lang == "ru" ? "Русский" : "English";
    app::SetInterfaceLanguage(base.path(), app::Config().LanguageFile);
    if (entry.needs_catalog) test::MakeSnapshotCatalog();
    model::struct_Task task;
    if (entry.needs_task && task_file.empty())
        throw std::runtime_error(entry.name + " needs a task file (--task FILE.pdj)");
    const bool with_task = entry.needs_task || (entry.takes_task && !task_file.empty());
    if (with_task) project::LoadTaskFile(task_file, task);
    ui::ScriptedDialogs dialogs;
    ui::RecordingLauncher launcher;
    ui::RecordingClipboard clipboard;
    ui::ManualClock clock;
    gtk::WindowContext ctx{dialogs, launcher, clipboard, clock, with_task ? &task : nullptr};
    auto opened = entry.open(ctx);
    Gtk::Window& window = opened->window();
    WaitUntilDrawn(window);
    auto gw = window.get_window();
    if (!gw) throw std::runtime_error(entry.name + " was not shown");
    auto pixels = Gdk::Pixbuf::create(gw, 0, 0, gw->get_width(), gw->get_height());
    if (!pixels) throw std::runtime_error("Cannot read the pixels of " + entry.name);
    pixels->save(out, "png");
    if (!geometry.empty()) korv::base::WriteFileAtomic(geometry, GeometryText(window));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    korv::gtk::WindowRegistry registry;
    korv::test::RegisterProgramWindows(registry);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list") {
        for (auto& e : registry.entries()) std::cout << e.name << "\n";
        return 0;
    }
    if (args.empty()) return Usage();
    std::string name, task, lang = "en", geometry, out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--task" && i + 1 < args.size()) {
            task = args[++i];
        } else if (args[i] == "--geometry" && i + 1 < args.size()) {
            geometry = args[++i];
        } else if (args[i] == "--lang" && i + 1 < args.size()) {
            lang = args[++i];
            if (lang != "en" && lang != "ru") return Usage();
        } else if (!args[i].empty() && args[i][0] == '-') {
            return Usage();
        } else if (name.empty()) {
            name = args[i];
        } else if (out.empty()) {
            out = args[i];
        } else {
            return Usage();
        }
    }
    if (name.empty() || out.empty()) return Usage();
    const korv::gtk::WindowEntry* entry = registry.Find(name);
    if (!entry) {
        std::cerr << "window_snapshot: no window " << name << " (see --list)\n";
        return 2;
    }
    // As the program runs: X11, the C locale for numbers.
    gdk_set_allowed_backends("x11");
    gtk_disable_setlocale();
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    int gtk_argc = 1;
    char* gtk_args[] = {argv[0], nullptr};
    char** gtk_argv = gtk_args;
    if (!gtk_init_check(&gtk_argc, &gtk_argv)) {
        std::cerr << "window_snapshot: cannot open the display\n";
        return 1;
    }
    Gtk::Main::init_gtkmm_internals();
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
    try {
        return Snapshot(*entry, task, lang, geometry, out);
    } catch (const std::exception& e) {
        std::cerr << "window_snapshot: " << e.what() << "\n";
    } catch (const Glib::Exception& e) {
        std::cerr << "window_snapshot: " << e.what() << "\n";
    }
    return 1;
}
