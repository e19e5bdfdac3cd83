#pragma once
// The window that takes rows from another catalog database into the local
// catalog: the form's widgets, the comparison on the program's grid with
// a check mark per row (the header's mark toggles them all), and its
// events forwarded to the form. While a comparison or an import runs, the
// form's pending-events hook runs the main loop here, so the window keeps
// painting; the form keeps every command inert and refuses to close.

#include <string>

#include "app/gtk/form_window.h"
#include "app/gtk/grid_view.h"
#include "app/ui/grid_view_core.h"
#include "catalog/ui/catalog_import_db_form.h"

namespace korv::catalog_gtk {

class CatalogImportDbWindow : public gtk::FormWindow {
public:
    // form must outlive the window.
    CatalogImportDbWindow(catalog_ui::TFImportDBKORV& form, ui::Dialogs& dialogs);
    ~CatalogImportDbWindow() override;

    catalog_ui::TFImportDBKORV& form() { return form_; }
    gtk::GridView& grid() { return grid_; }
    const ui::GridViewCore& grid_core() const { return grid_core_; }
    // How often the pending-events hook ran since the window opened.
    int pumps() const { return pumps_; }

private:
    void FillGrid();
    void PaintCell(drawing::Canvas& canvas, int col, int row, const drawing::Rect& rect, ui::GridCellState state);
    bool GridMouse(const ui::GridMouseEvent& e);
    void RunPendingEvents();

    catalog_ui::TFImportDBKORV& form_;
    ui::GridViewCore grid_core_;
    gtk::GridView grid_{grid_core_};
    int pumps_ = 0;
};

// Opens the import over parent with local_catalog (the configured catalog)
// as the catalog that receives the rows, and runs it until the user closes
// it. The catalogs menu's "import from another database" calls this.
void ImportFromCatalogDatabase(Gtk::Window* parent, const std::string& local_catalog, ui::Dialogs& dialogs,
                               ui::DesktopLauncher& launcher);

}  // namespace korv::catalog_gtk
