#include "app/gtk/geometry_report.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include <nlohmann/json.hpp>

#include "app/gtk/grid_view.h"
#include "base/files.h"

// Last: the X headers define macros (None, Bool) that clash with names above.
#include <gdk/gdkx.h>

namespace korv::gtk {
namespace {

using nlohmann::ordered_json;

constexpr const char* kActionKey = "korv-action";

ordered_json RectJson(int x, int y, int w, int h) { return ordered_json::array({x, y, w, h}); }

// The widget's top-left corner in root coordinates; false while it is not
// on the screen.
bool RootOrigin(Gtk::Widget& widget, int& x, int& y) {
    if (!widget.get_mapped()) return false;
    Gtk::Widget* top = widget.get_toplevel();
    if (!top || !top->get_window()) return false;
    int wx = 0, wy = 0;
    if (&widget != top && !widget.translate_coordinates(*top, 0, 0, wx, wy)) return false;
    int ox = 0, oy = 0;
    top->get_window()->get_origin(ox, oy);
    x = ox + wx;
    y = oy + wy;
    return true;
}

bool HasOwnName(GtkWidget* w) {
    const char* name = gtk_widget_get_name(w);
    // An unnamed widget reports its type's name.
    return name && *name && std::string(name) != G_OBJECT_TYPE_NAME(w);
}

void Describe(GtkWidget* w, ordered_json& widgets, ordered_json& grids) {
    if (!gtk_widget_get_mapped(w)) return;
    Gtk::Widget* widget = Glib::wrap(w);
    int x = 0, y = 0;
    if (RootOrigin(*widget, x, y)) {
        const auto* action = static_cast<const char*>(g_object_get_data(G_OBJECT(w), kActionKey));
        if (HasOwnName(w) || action) {
            ordered_json entry;
            entry["name"] = gtk_widget_get_name(w);
            if (action) entry["action"] = action;
            entry["rect"] = RectJson(x, y, widget->get_allocated_width(), widget->get_allocated_height());
            // What a user reads and whether a click would do anything: the
            // test waits on these where the layout does not change.
            if (GTK_IS_LABEL(w)) entry["text"] = gtk_label_get_text(GTK_LABEL(w));
            if (!gtk_widget_is_sensitive(w)) entry["sensitive"] = false;
            widgets.push_back(std::move(entry));
        }
        if (auto* grid = dynamic_cast<GridView*>(widget)) {
            int ax = 0, ay = 0;
            if (RootOrigin(grid->area(), ax, ay)) {
                ordered_json cells = ordered_json::array();
                const int aw = grid->area().get_allocated_width(), ah = grid->area().get_allocated_height();
                grid->core().ForEachVisibleCell([&](int col, int row, const ui::PixelRect& r, ui::GridCellState) {
                    // Only what can be clicked: the part inside the area.
                    const int l = std::max(r.x, 0), t = std::max(r.y, 0);
                    const int rr = std::min(r.right(), aw), b = std::min(r.bottom(), ah);
                    if (rr <= l || b <= t) return;
                    cells.push_back(ordered_json::array({col, row, ax + l, ay + t, rr - l, b - t}));
                });
                std::string name = HasOwnName(w) ? gtk_widget_get_name(w) : "";
                if (name.empty() || name == "GridView") {
                    // The grid of a form is named by the component it fills.
                    if (GtkWidget* parent = gtk_widget_get_parent(w); parent && HasOwnName(parent))
                        name = gtk_widget_get_name(parent);
                }
                grids.push_back({{"name", name}, {"cells", std::move(cells)}});
            }
        }
    }
    if (GTK_IS_CONTAINER(w)) {
        struct Walk {
            ordered_json* widgets;
            ordered_json* grids;
        } walk{&widgets, &grids};
        // forall also reaches internal children (notebook tabs, dialog areas).
        gtk_container_forall(
            GTK_CONTAINER(w),
            [](GtkWidget* child, gpointer data) {
                auto* wk = static_cast<Walk*>(data);
                Describe(child, *wk->widgets, *wk->grids);
            },
            &walk);
    }
}

ordered_json WindowJson(Gtk::Window& window) {
    ordered_json entry;
    entry["name"] = window.get_name();
    entry["title"] = window.get_title();
    auto gdk = window.get_window();
    unsigned long xid = 0;
    if (gdk && GDK_IS_X11_WINDOW(gdk->gobj())) xid = gdk_x11_window_get_xid(gdk->gobj());
    entry["xid"] = xid;
    int x = 0, y = 0;
    RootOrigin(window, x, y);
    entry["rect"] = RectJson(x, y, window.get_allocated_width(), window.get_allocated_height());
    ordered_json widgets = ordered_json::array(), grids = ordered_json::array();
    Describe(GTK_WIDGET(window.gobj()), widgets, grids);
    entry["widgets"] = std::move(widgets);
    entry["grids"] = std::move(grids);
    return entry;
}

class Report {
public:
    static Report& Get() {
        static Report report;
        return report;
    }

    void Watch(Gtk::Window& window, const std::string& path) {
        path_ = path;
        GtkWindow* key = window.gobj();
        if (watched_.count(key)) return;
        watched_[key] = &window;
        // A text or a sensitivity can change without any layout event: the
        // report is compared now and then and rewritten when it differs.
        if (!poll_) poll_ = Glib::signal_timeout().connect([this] {
            Queue();
            return true;
        }, 100);
        auto queue = [this] { Queue(); };
        window.signal_map_event().connect([queue](GdkEventAny*) { queue(); return false; }, false);
        window.signal_unmap().connect(queue);
        window.signal_configure_event().connect([queue](GdkEventConfigure*) { queue(); return false; }, false);
        window.signal_size_allocate().connect([queue](Gtk::Allocation&) { queue(); });
        // Scrolling a grid moves its cells without resizing anything.
        window.signal_event_after().connect([queue](GdkEvent* e) {
            if (e->type == GDK_SCROLL || e->type == GDK_BUTTON_RELEASE || e->type == GDK_KEY_RELEASE) queue();
        });
        window.add_destroy_notify_callback(key, [](void* k) {
            Report& r = Get();
            r.watched_.erase(static_cast<GtkWindow*>(k));
            r.Queue();
            return static_cast<void*>(nullptr);
        });
    }

private:
    void Queue() {
        if (pending_) return;
        pending_ = true;
        // After the layout settles, so that the rectangles are the drawn ones.
        Glib::signal_idle().connect_once([this] { Write(); }, Glib::PRIORITY_LOW);
    }

    void Write() {
        pending_ = false;
        ordered_json root;
        root["pid"] = static_cast<long>(getpid());
        ordered_json windows = ordered_json::array();
        for (auto& [key, window] : watched_)
            if (window->get_mapped()) windows.push_back(WindowJson(*window));
        root["windows"] = std::move(windows);
        std::string text = root.dump(1) + "\n";
        if (text == written_) return;
        try {
            base::WriteFileAtomic(path_, text);
            written_ = std::move(text);
        } catch (...) {
            // A test aid only: the program goes on without it.
        }
    }

    std::string path_;
    std::map<GtkWindow*, Gtk::Window*> watched_;
    bool pending_ = false;
    std::string written_;
    sigc::connection poll_;
};

}  // namespace

std::string GeometryReportPath() {
    const char* path = std::getenv("KORV_TEST_GEOMETRY");
    return path ? path : "";
}

void WatchWindowGeometry(Gtk::Window& window) {
    const std::string path = GeometryReportPath();
    if (path.empty()) return;
    Report::Get().Watch(window, path);
}

void TagActionWidget(Gtk::Widget& widget, const std::string& action) {
    g_object_set_data_full(G_OBJECT(widget.gobj()), kActionKey, g_strdup(action.c_str()), g_free);
}

std::string DescribeWindowGeometry(Gtk::Window& window) { return WindowJson(window).dump(); }

}  // namespace korv::gtk
