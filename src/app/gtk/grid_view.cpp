/*
 * Puts a GTK face on a ui::GridViewCore: toolkit events become the core's mouse, key and scroll
 * calls, and the core's state comes back as scrollbar ranges, an entry laid over the edited cell
 * and a repaint. Input other than text typed in the entry goes through Forward, which runs it in
 * the guard when there is one. The core's changed callback leads to Refresh, which rewrites the
 * widgets from the core. Those writes raise the widgets' own change signals, so updating_ marks
 * them and the handlers drop the echo. The core is held by reference and must outlive the view.
 */
#include "app/gtk/grid_view.h"

#include <algorithm>
#include <cmath>

#include "drawing/cairo_canvas.h"

namespace korv::gtk {
namespace {

// The flags fill GridModifiers by position, so their order here must match its fields: Shift,
// Control, then Alt, which GDK reports as MOD1.
ui::GridModifiers ModifiersOf(guint state) {
    return {(state & GDK_SHIFT_MASK) != 0, (state & GDK_CONTROL_MASK) != 0, (state & GDK_MOD1_MASK) != 0};
}

// Shift+Tab arrives as ISO_Left_Tab, with or without the Shift state.
ui::GridModifiers KeyModifiers(const GdkEventKey& e) {
    ui::GridModifiers m = ModifiersOf(e.state);
    // KeyOf maps ISO_Left_Tab to plain Tab, so this flag is all that still tells backwards from
    // forwards.
    if (e.keyval == GDK_KEY_ISO_Left_Tab) m.shift = true;
    return m;
}

// Buttons past the third, such as side buttons, become None; OnButton still passes their events on
// with that value.
ui::GridMouseButton ButtonOf(guint button) {
    switch (button) {
    case 1: return ui::GridMouseButton::Left;
    case 2: return ui::GridMouseButton::Middle;
    case 3: return ui::GridMouseButton::Right;
    default: return ui::GridMouseButton::None;
    }
}

// Keypad keys share the value of their main-block twins. Other is no dead end: OnKeyPress takes it
// as a sign that the key may be a character that opens the editor, so a key given its own case
// here no longer starts an edit.
ui::GridKey KeyOf(guint keyval) {
    switch (keyval) {
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left: return ui::GridKey::Left;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right: return ui::GridKey::Right;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up: return ui::GridKey::Up;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down: return ui::GridKey::Down;
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up: return ui::GridKey::PageUp;
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down: return ui::GridKey::PageDown;
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home: return ui::GridKey::Home;
    case GDK_KEY_End:
    case GDK_KEY_KP_End: return ui::GridKey::End;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter: return ui::GridKey::Enter;
    case GDK_KEY_Escape: return ui::GridKey::Escape;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab: return ui::GridKey::Tab;
    case GDK_KEY_F2: return ui::GridKey::F2;
    default: return ui::GridKey::Other;
    }
}

// A style context for a widget that does not exist, as the theme draws
// its parts: "checkbutton > check", "radiobutton > radio", "button".
GtkStyleContext* NewPartContext(GtkWidget* owner, GType type, const char* node, const char* part) {
    // The widget owns the path it returns; appending to a copy leaves the owner's own styling
    // alone.
    GtkWidgetPath* path = gtk_widget_path_copy(gtk_widget_get_path(owner));
    gtk_widget_path_append_type(path, type);
    gtk_widget_path_iter_set_object_name(path, -1, node);
    if (part) {
        // The part is a bare CSS node without a widget type, hence G_TYPE_NONE. A button is drawn
        // from its outer node and passes null.
        gtk_widget_path_append_type(path, G_TYPE_NONE);
        gtk_widget_path_iter_set_object_name(path, -1, part);
    }
    GtkStyleContext* ctx = gtk_style_context_new();
    gtk_style_context_set_path(ctx, path);
    // The context holds on to the path by itself, so this reference can go. The context is
    // returned with a reference the caller has to drop, as DrawLook does.
    gtk_widget_path_unref(path);
    return ctx;
}

}  // namespace

GridView::GridView(ui::GridViewCore& core)
    : core_(core),
      hadj_(Gtk::Adjustment::create(0, 0, 1, 1, 1, 1)),
      vadj_(Gtk::Adjustment::create(0, 0, 1, 1, 1, 1)),
      hbar_(hadj_, Gtk::ORIENTATION_HORIZONTAL),
      vbar_(vadj_, Gtk::ORIENTATION_VERTICAL) {
    set_name("GridView");
    // A drawing area takes no focus by default, and without focus it would get no key events.
    area_.set_can_focus(true);
    area_.set_hexpand(true);
    area_.set_vexpand(true);
    area_.add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK |
                     Gdk::SCROLL_MASK | Gdk::SMOOTH_SCROLL_MASK | Gdk::KEY_PRESS_MASK | Gdk::KEY_RELEASE_MASK |
                     Gdk::FOCUS_CHANGE_MASK | Gdk::LEAVE_NOTIFY_MASK);
    overlay_.add(area_);
    entry_.set_has_frame(false);
    // The entry covers its cell: opaque, outlined, no theme height of its
    // own (cells are lower than the theme's entries).
    auto css = Gtk::CssProvider::create();
    css->load_from_data(
        "entry { background-color: #ffffff; color: #000000; border: 1px solid #3584e4; border-radius: 0;"
        " min-height: 0; padding: 0 3px; box-shadow: none; }");
    entry_.get_style_context()->add_provider(css, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // A show_all on the window would otherwise reveal the entry with no edit going on; SyncEditor
    // is what shows it.
    entry_.set_no_show_all(true);
    // It fills the rectangle the overlay is told (the cell's).
    entry_.set_halign(Gtk::ALIGN_FILL);
    entry_.set_valign(Gtk::ALIGN_FILL);
    overlay_.add_overlay(entry_);
    attach(overlay_, 0, 0, 1, 1);
    attach(vbar_, 1, 0, 1, 1);
    attach(hbar_, 0, 1, 1, 1);

    // An earlier callback is chained, not replaced: it runs first, then the view refreshes. As the
    // destructor puts it back, two views of one core have to go in the reverse order of their
    // creation.
    previous_changed_ = core_.changed;
    core_.changed = [this] {
        if (previous_changed_) previous_changed_();
        Refresh();
    };

    connections_.emplace_back(area_.signal_draw().connect(sigc::mem_fun(*this, &GridView::OnDraw)));
    // The scrollbars' page follows from the view size, so they are synced after the core has been
    // told the new one.
    connections_.emplace_back(area_.signal_size_allocate().connect([this](Gtk::Allocation& a) {
        Forward([&] { core_.SetViewSize(a.get_width(), a.get_height()); });
        SyncScrollbars();
    }));
    connections_.emplace_back(area_.signal_button_press_event().connect(sigc::mem_fun(*this, &GridView::OnButton)));
    connections_.emplace_back(
        area_.signal_button_release_event().connect(sigc::mem_fun(*this, &GridView::OnButton)));
    connections_.emplace_back(area_.signal_motion_notify_event().connect(sigc::mem_fun(*this, &GridView::OnMotion)));
    // With the pointer grab gone the button release may never arrive, so the core is told to
    // cancel instead.
    connections_.emplace_back(area_.signal_grab_broken_event().connect([this](GdkEventGrabBroken*) {
        Forward([this] {
            ui::GridMouseEvent e;
            e.kind = ui::GridMouseKind::CancelMode;
            core_.HandleMouse(e);
        });
        return false;
    }));
    connections_.emplace_back(area_.signal_key_press_event().connect(sigc::mem_fun(*this, &GridView::OnKeyPress)));
    connections_.emplace_back(area_.signal_key_release_event().connect([this](GdkEventKey*) {
        if (key_released) Forward(key_released);
        return false;
    }));
    connections_.emplace_back(area_.signal_focus_out_event().connect([this](GdkEventFocus*) {
        // Focus going to the editor's own entry is no loss.
        if (!core_.editor().active) Forward([this] { core_.FocusLost(); });
        return false;
    }));
    connections_.emplace_back(area_.signal_scroll_event().connect(sigc::mem_fun(*this, &GridView::OnScroll)));
    connections_.emplace_back(overlay_.signal_get_child_position().connect(
        [this](Gtk::Widget* w, Gdk::Rectangle& a) {
            if (w != &entry_) return false;
            const ui::PixelRect r = core_.EditorRect();
            a.set_x(std::max(r.x, 0));
            a.set_y(std::max(r.y, 0));
            // GTK allocates at least one pixel a side, so an empty cell rectangle is raised to 1.
            a.set_width(std::max(r.width, 1));
            a.set_height(std::max(r.height, 1));
            return true;
        },
        false));
    connections_.emplace_back(hadj_->signal_value_changed().connect([this] {
        // SyncScrollbars moves the adjustment too; without this check the core's own scrolling
        // would be sent back to it as user input.
        if (updating_) return;
        Forward([this] { core_.ScrollTo(static_cast<int>(std::lround(hadj_->get_value())), core_.scroll_y()); });
    }));
    connections_.emplace_back(vadj_->signal_value_changed().connect([this] {
        if (updating_) return;
        Forward([this] { core_.ScrollTo(core_.scroll_x(), static_cast<int>(std::lround(vadj_->get_value()))); });
    }));
    connections_.emplace_back(entry_.signal_changed().connect([this] {
        // The core gets the text at each change, so a later SyncEditor finds both texts equal and
        // leaves the cursor where it is.
        if (!updating_) core_.SetEditorText(entry_.get_text());
    }));
    connections_.emplace_back(entry_.signal_activate().connect([this] { Forward([this] { core_.CommitEdit(); }); }));
    // The closing false connects this ahead of the entry's own key handling, which would otherwise
    // see Tab and Escape first.
    connections_.emplace_back(entry_.signal_key_press_event().connect(
        [this](GdkEventKey* e) {
            const ui::GridKey key = KeyOf(e->keyval);
            // Tab goes to the grid, not to the window's focus chain: it
            // commits and moves to the next cell. The entry keeps its other
            // keys (Enter is its activation, the arrows move its cursor).
            if (key != ui::GridKey::Escape && key != ui::GridKey::Tab) return false;
            const ui::GridModifiers mods = KeyModifiers(*e);
            Forward([&] { core_.HandleKey(key, mods); });
            return true;
        },
        false));
    connections_.emplace_back(entry_.signal_focus_out_event().connect([this](GdkEventFocus*) {
        // The window losing the keys (a message box over it, another
        // window) is no end of the edit.
        auto* window = dynamic_cast<Gtk::Window*>(entry_.get_toplevel());
        if (window && !window->has_toplevel_focus()) return false;
        // The guard's message takes the focus as well; that loss must not start another commit
        // while the message is up.
        if (guard_ && guard_->showing()) return false;
        // Hiding the entry after a finished edit also fires this; the editor is inactive by then,
        // so nothing is committed twice.
        if (core_.editor().active) Forward([this] { core_.CommitEdit(); });
        return false;
    }));
    Refresh();
}

GridView::~GridView() {
    connections_.clear();
    // The installed callback captures this view and must not stay behind in a core that lives on.
    core_.changed = previous_changed_;
}

// Without a guard an exception from f reaches the caller. With one, a failed run while the editor
// is open counts as a refused edit and leads back into the entry; with no editor open there is
// nothing to return to.
void GridView::Forward(const std::function<void()>& f) {
    if (!guard_) {
        f();
        return;
    }
    if (guard_->Run(f) || !core_.editor().active) return;
    // The message has been shown: the value it named is selected in the
    // editor, ready to be typed over (or dropped with Escape).
    SyncEditor();
    entry_.grab_focus();
    entry_.select_region(0, -1);
}

void GridView::Refresh() {
    SyncScrollbars();
    SyncEditor();
    area_.queue_draw();
}

void GridView::SyncScrollbars() {
    // The old value is put back rather than false, so a sync nested in another update does not end
    // the outer one's mark early.
    const bool was = updating_;
    updating_ = true;
    auto sync = [](const Glib::RefPtr<Gtk::Adjustment>& adj, int value, int max, int page, int step) {
        // Fixed cells can fill the view or more: a width of 100 with 120 fixed gives -20, which
        // becomes 1.
        page = std::max(page, 1);
        // A scrollbar stops at its upper bound less the page, so the page is added to the core's
        // maximum: a maximum of 300 and a page of 200 give an upper bound of 500, and the value
        // ends at 300.
        adj->configure(value, 0, max + page, step, page, page);
    };
    sync(hadj_, core_.scroll_x(), core_.MaxScrollX(), core_.view_width() - core_.FixedWidth(), core_.scroll_step);
    sync(vadj_, core_.scroll_y(), core_.MaxScrollY(), core_.view_height() - core_.FixedHeight(), core_.scroll_step);
    updating_ = was;
}

void GridView::SyncEditor() {
    const ui::GridEditorState& ed = core_.editor();
    if (!ed.active) {
        if (entry_.get_visible()) {
            // Asked before hiding, since a hidden widget loses the focus. The grid takes it back
            // only from the entry, so an edit ended by a click on another control does not pull
            // the focus away from there.
            const bool had_focus = entry_.is_focus();
            entry_.hide();
            if (had_focus) area_.grab_focus();
        }
        return;
    }
    const bool was = updating_;
    updating_ = true;
    // Setting the text resets the cursor, so equal text is left alone.
    if (entry_.get_text() != ed.text) entry_.set_text(ed.text);
    updating_ = was;
    if (!entry_.get_visible()) {
        entry_.show();
        entry_.grab_focus();
        // Grabbing the focus may select the whole text; moving the cursor to the end clears that,
        // so the character that opened the editor is not overwritten by the next one.
        entry_.set_position(-1);
    }
    // Makes the overlay ask for the entry's position again, so that it follows its cell after
    // scrolling or resizing.
    overlay_.queue_resize();
}

bool GridView::OnDraw(const Cairo::RefPtr<Cairo::Context>& cr) {
    drawing::CairoCanvas canvas(cr->cobj());
    painting_ = &canvas;
    painting_cr_ = cr->cobj();
    // A destructor clears both pointers even when painting throws; left set, they would point to a
    // canvas that is gone.
    struct Done {
        GridView& v;
        ~Done() {
            v.painting_ = nullptr;
            v.painting_cr_ = nullptr;
        }
    } done{*this};
    ui::PaintGridView(canvas, core_, colors, painter);
    return true;
}

bool GridView::OnButton(GdkEventButton* e) {
    ui::GridMouseEvent m;
    switch (e->type) {
    case GDK_BUTTON_PRESS: m.kind = ui::GridMouseKind::Down; break;
    // GDK sends this after the second plain press, so the core sees Down, Up, Down, DoubleClick,
    // Up. A triple press falls to the default and is not used.
    case GDK_2BUTTON_PRESS: m.kind = ui::GridMouseKind::DoubleClick; break;
    case GDK_BUTTON_RELEASE: m.kind = ui::GridMouseKind::Up; break;
    default: return false;
    }
    // With an editor open the focus stays in the entry: taking it would commit through the
    // focus-out handler before the core has seen the click.
    if (m.kind == ui::GridMouseKind::Down && !area_.is_focus() && !core_.editor().active) area_.grab_focus();
    m.button = ButtonOf(e->button);
    // Floor, not a cast, keeps a point just outside the area outside: -0.5 becomes -1, where a
    // cast would give 0.
    m.x = static_cast<int>(std::floor(e->x));
    m.y = static_cast<int>(std::floor(e->y));
    m.modifiers = ModifiersOf(e->state);
    // GDK's state tells the buttons as they were before the event: a left press lacks its own bit,
    // so the button is checked too, and a left release still carries it, so Up is ruled out.
    m.left_held = m.kind != ui::GridMouseKind::Up && (m.button == ui::GridMouseButton::Left ||
                                                      (e->state & GDK_BUTTON1_MASK) != 0);
    Forward([&] { core_.HandleMouse(m); });
    if (m.kind == ui::GridMouseKind::Up) UpdateCursor(m.x, m.y);
    return true;
}

bool GridView::OnMotion(GdkEventMotion* e) {
    ui::GridMouseEvent m;
    m.kind = ui::GridMouseKind::Move;
    m.x = static_cast<int>(std::floor(e->x));
    m.y = static_cast<int>(std::floor(e->y));
    m.modifiers = ModifiersOf(e->state);
    m.left_held = (e->state & GDK_BUTTON1_MASK) != 0;
    Forward([&] { core_.HandleMouse(m); });
    // During a left drag that resizes nothing the cursor is left alone; the release in OnButton
    // brings it up to date.
    if (!m.left_held || core_.resizing()) UpdateCursor(m.x, m.y);
    return true;
}

void GridView::UpdateCursor(int x, int y) {
    std::string name;
    if (core_.resizing()) {
        // Keeps the resize cursor while the pointer runs off the border in a drag.
        name = cursor_name_;
    } else {
        const ui::GridHit hit = core_.HitTest(x, y);
        if (hit.part == ui::GridHitPart::ColumnBorder) name = "col-resize";
        if (hit.part == ui::GridHitPart::RowBorder) name = "row-resize";
    }
    // Motion events come in quick succession; a cursor is created only when the name changes.
    if (name == cursor_name_) return;
    cursor_name_ = name;
    auto gw = area_.get_window();
    if (!gw) return;
    if (name.empty())
        gw->set_cursor();
    else
        gw->set_cursor(Gdk::Cursor::create(area_.get_display(), name));
}

bool GridView::OnKeyPress(GdkEventKey* e) {
    const ui::GridKey key = KeyOf(e->keyval);
    const ui::GridModifiers mods = KeyModifiers(*e);
    bool used = false;
    Forward([&] {
        used = core_.HandleKey(key, mods);
        // A typed character opens the editor with it.
        if (!used && key == ui::GridKey::Other && core_.options.editing && !mods.ctrl && !mods.alt) {
            const gunichar ch = gdk_keyval_to_unicode(e->keyval);
            // The lower bound drops control characters and the 0 returned for keys without a
            // character, such as F5; 0x7F is the delete character. An "a" (0x61) passes and opens
            // the editor holding "a".
            if (ch >= 0x20 && ch != 0x7F) used = core_.BeginEdit(Glib::ustring(1, ch).raw());
        }
    });
    return used;
}

bool GridView::OnScroll(GdkEventScroll* e) {
    // Shift swaps the two further down only while dx is 0, so a device already scrolling sideways
    // keeps its direction: dy = 40 becomes dx = 40, dy = 0.
    int dx = 0, dy = 0;
    const int step = core_.scroll_step;
    switch (e->direction) {
    case GDK_SCROLL_UP: dy = -step; break;
    case GDK_SCROLL_DOWN: dy = step; break;
    case GDK_SCROLL_LEFT: dx = -step; break;
    case GDK_SCROLL_RIGHT: dx = step; break;
    case GDK_SCROLL_SMOOTH:
        // Smooth deltas count in wheel steps: with a step of 40, a delta of 0.5 scrolls by 20.
        dx = static_cast<int>(std::lround(e->delta_x * step));
        dy = static_cast<int>(std::lround(e->delta_y * step));
        break;
    }
    // Shift turns the wheel sideways.
    if ((e->state & GDK_SHIFT_MASK) && dx == 0) std::swap(dx, dy);
    Forward([&] { core_.ScrollBy(dx, dy); });
    return true;
}

// ---- Looks -----------------------------------------------------------------------

void GridView::DrawCheckLook(drawing::Canvas& canvas, const drawing::Rect& rect, bool checked, bool enabled) {
    DrawLook(canvas, rect, Look::Check, checked, enabled, "");
}

void GridView::DrawRadioLook(drawing::Canvas& canvas, const drawing::Rect& rect, bool checked, bool enabled) {
    DrawLook(canvas, rect, Look::Radio, checked, enabled, "");
}

void GridView::DrawButtonLook(drawing::Canvas& canvas, const drawing::Rect& rect, const std::string& caption,
                              bool pressed, bool enabled) {
    DrawLook(canvas, rect, Look::Button, pressed, enabled, caption);
}

// Draws with the theme on the canvas OnDraw is painting and with plain shapes on any other. The
// caption comes last in both cases, through the canvas. Pen, brush and font keep what is set here,
// so a caller sets its own before drawing on.
void GridView::DrawLook(drawing::Canvas& canvas, const drawing::Rect& rect, Look look, bool on, bool enabled,
                        const std::string& caption) {
    if (rect.IsEmpty()) return;
    if (&canvas == painting_ && painting_cr_) {
        // The cast holds because OnDraw, which sets painting_, always points it at a CairoCanvas.
        auto* cairo_canvas = static_cast<drawing::CairoCanvas*>(painting_);
        cairo_t* cr = cairo_canvas->Context();  // waiting lines drawn first
        GtkWidget* owner = GTK_WIDGET(area_.gobj());
        GtkStyleContext* ctx = look == Look::Check   ? NewPartContext(owner, GTK_TYPE_CHECK_BUTTON, "checkbutton", "check")
                               : look == Look::Radio ? NewPartContext(owner, GTK_TYPE_RADIO_BUTTON, "radiobutton", "radio")
                                                     : NewPartContext(owner, GTK_TYPE_BUTTON, "button", nullptr);
        int flags = GTK_STATE_FLAG_NORMAL;
        // Themes style a held button as active but a ticked box or chosen radio as checked.
        if (on) flags |= look == Look::Button ? GTK_STATE_FLAG_ACTIVE : GTK_STATE_FLAG_CHECKED;
        if (!enabled) flags |= GTK_STATE_FLAG_INSENSITIVE;
        gtk_style_context_set_state(ctx, static_cast<GtkStateFlags>(flags));
        double x = rect.Left, y = rect.Top, w = rect.Width(), h = rect.Height();
        if (look != Look::Button) {
            // The indicator at the theme's size, centred in the cell.
            int mw = 0, mh = 0;
            gtk_style_context_get(ctx, gtk_style_context_get_state(ctx), "min-width", &mw, "min-height", &mh,
                                  nullptr);
            // At least 14 pixels, but never beyond either side of the cell: a theme size of 16 in
            // a 60 × 12 cell gives 12, and x moves in by 24.
            const double s = std::min({static_cast<double>(std::max(mw, 14)), w, h});
            const double sh = std::min({static_cast<double>(std::max(mh, 14)), w, h});
            x += (w - s) / 2;
            y += (h - sh) / 2;
            w = s;
            h = sh;
        }
        cairo_save(cr);
        gtk_render_background(ctx, cr, x, y, w, h);
        gtk_render_frame(ctx, cr, x, y, w, h);
        if (look == Look::Check) gtk_render_check(ctx, cr, x, y, w, h);
        if (look == Look::Radio) gtk_render_option(ctx, cr, x, y, w, h);
        cairo_restore(cr);
        g_object_unref(ctx);
    } else {
        // A picture or a test: a plain box, a tick or a dot, a caption.
        const int s = std::min({13, rect.Width(), rect.Height()});
        // A button fills the rectangle; an indicator is a centred square of up to 13 pixels. In a
        // 60 × 20 cell at the origin it spans 23 to 36 across and 3 to 16 down.
        const int l = look == Look::Button ? rect.Left : rect.Left + (rect.Width() - s) / 2;
        const int t = look == Look::Button ? rect.Top : rect.Top + (rect.Height() - s) / 2;
        const int r = look == Look::Button ? rect.Right : l + s;
        const int b = look == Look::Button ? rect.Bottom : t + s;
        canvas.pen = {enabled ? drawing::clBlack : drawing::RgbColor(160, 160, 160), 1, drawing::PenStyle::Solid};
        canvas.brush = {look == Look::Button ? drawing::RgbColor(225, 225, 225) : drawing::clWhite,
                        drawing::BrushStyle::Solid};
        if (look == Look::Radio)
            canvas.Ellipse(l, t, r, b);
        else
            canvas.Rectangle(l, t, r, b);
        if (on && look == Look::Check) {
            // For that square the tick runs from (26, 9) down to (28, 13) and up to (33, 5).
            canvas.MoveTo(l + 3, t + s / 2);
            canvas.LineTo(l + s / 2 - 1, b - 3);
            canvas.LineTo(r - 3, t + 2);
        }
        if (on && look == Look::Radio) {
            // The brush takes the pen's colour so that the dot is filled, and greys with it when
            // disabled.
            canvas.brush.Color = canvas.pen.Color;
            canvas.Ellipse(l + 3, t + 3, r - 3, b - 3);
        }
    }
    if (look == Look::Button && !caption.empty()) {
        drawing::TextFormat f;
        f.Align = drawing::TextAlign::Center;
        f.VCenter = true;
        f.EndEllipsis = true;
        // A clear brush keeps the text from painting a background over the button's face.
        canvas.brush.Style = drawing::BrushStyle::Clear;
        canvas.font.Color = enabled ? drawing::clBlack : drawing::RgbColor(140, 140, 140);
        canvas.TextRect(rect, caption, f);
    }
}

}  // namespace korv::gtk
