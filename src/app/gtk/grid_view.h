#pragma once
// The program's one grid widget on GTK: a drawing area the size of the
// view with scroll bars beside it. All of the grid's state (sizes, scroll
// position, selection, the in-place editor, the drags) lives in its
// GTK-free core; this widget forwards the pointer, the keys and the focus
// to the core, paints the visible cells through the window's cell painter
// on the drawing layer's cairo canvas, and shows the editor's entry over
// the cell being edited.

#include <gtkmm.h>

#include <functional>
#include <string>

#include "app/gtk/action_binding.h"
#include "app/gtk/draw_guard.h"
#include "app/ui/action_guard.h"
#include "app/ui/grid_painting.h"
#include "app/ui/grid_view_core.h"

namespace korv::gtk {

class GridView : public Gtk::Grid {
public:
    // core must outlive the view; the view takes its `changed` hook (a hook
    // set before is still called).
    explicit GridView(ui::GridViewCore& core);
    ~GridView() override;
    GridView(const GridView&) = delete;
    GridView& operator=(const GridView&) = delete;

    ui::GridViewCore& core() { return core_; }

    // Paints one cell; empty: plain cells.
    ui::GridCellPainter painter;
    ui::GridColors colors;
    // Every forwarded event runs inside it (the window's guard); null: the
    // events run unguarded.
    void SetGuard(ui::ActionGuard* guard) { guard_ = guard; }
    // After the grid handled a key release.
    std::function<void()> key_released;

    Gtk::DrawingArea& area() { return area_; }
    Gtk::Entry& editor_entry() { return entry_; }
    Gtk::Scrollbar& horizontal_scrollbar() { return hbar_; }
    Gtk::Scrollbar& vertical_scrollbar() { return vbar_; }

    // The looks of check, radio and button cells, drawn with the theme's
    // style on the screen. Called by a painter on the canvas it was given;
    // on any other canvas (a picture, a test) a plain drawing stands in.
    void DrawCheckLook(drawing::Canvas& canvas, const drawing::Rect& rect, bool checked, bool enabled = true);
    void DrawRadioLook(drawing::Canvas& canvas, const drawing::Rect& rect, bool checked, bool enabled = true);
    void DrawButtonLook(drawing::Canvas& canvas, const drawing::Rect& rect, const std::string& caption,
                        bool pressed = false, bool enabled = true);

    // Shows the core's state: scroll bars, the editor's entry, the cells.
    void Refresh();

private:
    enum class Look { Check, Radio, Button };
    void DrawLook(drawing::Canvas& canvas, const drawing::Rect& rect, Look look, bool on, bool enabled,
                  const std::string& caption);
    void Forward(const std::function<void()>& f);
    bool OnDraw(const Cairo::RefPtr<Cairo::Context>& cr);
    bool OnButton(GdkEventButton* e);
    bool OnMotion(GdkEventMotion* e);
    bool OnKeyPress(GdkEventKey* e);
    bool OnScroll(GdkEventScroll* e);
    void UpdateCursor(int x, int y);
    void SyncScrollbars();
    void SyncEditor();
    void CloseEditorFocus();

    ui::GridViewCore& core_;
    std::function<void()> previous_changed_;
    ui::ActionGuard* guard_ = nullptr;
    DrawGuard draw_guard_;

    Gtk::Overlay overlay_;
    Gtk::DrawingArea area_;
    Gtk::Entry entry_;
    Glib::RefPtr<Gtk::Adjustment> hadj_;
    Glib::RefPtr<Gtk::Adjustment> vadj_;
    Gtk::Scrollbar hbar_;
    Gtk::Scrollbar vbar_;
    std::vector<ScopedConnection> connections_;
    // Set while the view writes into its own widgets, so that their change
    // signals are not sent back.
    bool updating_ = false;
    // The canvas of the paint under way (the looks draw with GTK on it).
    drawing::Canvas* painting_ = nullptr;
    cairo_t* painting_cr_ = nullptr;
    std::string cursor_name_;
};

}  // namespace korv::gtk
