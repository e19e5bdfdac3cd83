#pragma once
// The tower and span views on screen: drawing areas that paint through the
// cairo canvas and forward pointer and menu events to the display-free
// views, which keep all the state.

#include <gtkmm.h>

#include <memory>
#include <string>

#include "app/gtk/draw_guard.h"
#include "drawing/overhead_drawing.h"

namespace korv::drawing::gtk {

class TowerViewArea : public Gtk::DrawingArea, private PlotHost {
public:
    TowerViewArea();

    TOverheadTowerView& view() { return view_; }
    // The window's guard, which its paint runs in.
    void SetGuard(ui::ActionGuard* guard) { guard_ = guard; }
    // The popup menu while it is open or after it was opened (tests).
    Gtk::Menu* popup() const { return menu_.get(); }
    // Builds the popup menu from the view's items and opens it at the
    // event's position.
    void OpenPopup(const GdkEvent* event);

protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
    bool on_motion_notify_event(GdkEventMotion* event) override;
    bool on_button_press_event(GdkEventButton* event) override;

private:
    void Repaint() override;
    void SetHint(const std::string& hint) override;

    TOverheadTowerView view_;
    std::unique_ptr<Gtk::Menu> menu_;
    ui::ActionGuard* guard_ = nullptr;
    korv::gtk::DrawGuard draw_guard_;
};

class SpanViewArea : public Gtk::DrawingArea, private PlotHost {
public:
    SpanViewArea();

    TOverheadSpanView& view() { return view_; }
    // The window's guard, which its paint runs in.
    void SetGuard(ui::ActionGuard* guard) { guard_ = guard; }

protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

private:
    void Repaint() override;
    void SetHint(const std::string& hint) override;

    TOverheadSpanView view_;
    ui::ActionGuard* guard_ = nullptr;
    korv::gtk::DrawGuard draw_guard_;
};

}  // namespace korv::drawing::gtk
