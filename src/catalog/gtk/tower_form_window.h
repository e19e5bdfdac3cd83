#pragma once
// The tower catalog window: the tower list with its search and filters on
// the left, the chosen tower on the right (header, the two point grids with
// their buttons, the cross-section preview through the drawing layer's
// tower view, the line of issues), the commands below. Every event goes to
// the form, which decides; the window shows what the form then holds.

#include <gtkmm.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/gtk/action_binding.h"
#include "app/gtk/form_window.h"
#include "app/gtk/window_registry.h"
#include "catalog/gtk/catalog_grid.h"
#include "catalog/gtk/simple_form_windows.h"
#include "catalog/ui/tower_form.h"
#include "drawing/gtk/plot_areas.h"
#include "drawing/overhead_drawing.h"

namespace korv::catalog_gtk {

class TowerFormWindow : public gtk::FormWindow {
public:
    // form must outlive the window; it is normally opened on its catalog.
    TowerFormWindow(catalog_ui::TFTower& form, ui::Dialogs& dialogs);
    ~TowerFormWindow() override;

    catalog_ui::TFTower& form() { return form_; }
    CatalogGrid& list() { return list_; }
    // The conductor grid (DBAdvGrid3) or the shield-wire grid (DBAdvGrid2).
    CatalogGrid& points(bool shield) { return shield ? shields_ : conductors_; }
    drawing::gtk::TowerViewArea& preview() { return preview_; }
    // The list navigator's buttons: first, prior, next, last.
    Gtk::Button& list_button(int i) { return list_nav_.at(static_cast<std::size_t>(i)); }

    void ShowState();

private:
    CatalogGridSource ListSource();
    CatalogGridSource PointSource(bool shield);
    void Input(ui::Component& c);
    void Clicked(ui::Component& c);
    void MoveList(int step);
    void FormChanged();

    catalog_ui::TFTower& form_;
    CatalogGrid list_;
    CatalogGrid conductors_;
    CatalogGrid shields_;
    drawing::gtk::TowerViewArea preview_;
    Gtk::Paned sides_{Gtk::ORIENTATION_HORIZONTAL};
    std::array<Gtk::Button, 4> list_nav_;
    std::vector<gtk::ScopedConnection> connections_;
    bool asking_close_ = false;
    bool closed_shown_ = false;
};

// The preview's points: mm as the form gives them, the circuit colours of
// the drawing layer.
std::vector<drawing::TOverheadPoint> TowerPreviewPoints(const std::vector<catalog_ui::TowerPreviewPoint>& points);

// Shows the form's window modally over owner until it closes; the form's
// modal result says how.
ui::ModalResult ShowTowerForm(catalog_ui::TFTower& form, Gtk::Window* owner, ui::Dialogs& dialogs);

// The tower catalog of the configured catalog file, modally over owner. In
// selection mode the result is row with the chosen tower put in; nothing
// when browsing or when the user chose none.
std::optional<model::struct_varLC> OpenTowerCatalog(Gtk::Window* owner,
                                                    const catalog_ui::CatalogFormServices& services,
                                                    CatalogOpenMode mode, const model::struct_varLC& row = {});

void RegisterTowerCatalogWindows(gtk::WindowRegistry& registry);

}  // namespace korv::catalog_gtk
