#pragma once
// The dialog that imports the sibling programs' catalog files: the form's
// widgets and its events forwarded to the form. The import runs on the GUI
// thread; the form's pending-events hook runs the main loop here between
// records, so the progress shows while the form keeps every command inert
// and refuses to close.

#include <string>

#include "app/gtk/form_window.h"
#include "catalog/catalog_import_legacy.h"
#include "catalog/ui/catalog_import_legacy_form.h"

namespace korv::catalog_gtk {

class CatalogImportLegacyWindow : public gtk::FormWindow {
public:
    // form must outlive the window; its source is chosen before.
    CatalogImportLegacyWindow(catalog_ui::TFImportDBZOVR& form, ui::Dialogs& dialogs);
    ~CatalogImportLegacyWindow() override;

    catalog_ui::TFImportDBZOVR& form() { return form_; }
    // How often the pending-events hook ran since the window opened.
    int pumps() const { return pumps_; }

private:
    void RunPendingEvents();

    catalog_ui::TFImportDBZOVR& form_;
    int pumps_ = 0;
};

// Opens the import over parent for the files of source, with catalog (the
// configured catalog) receiving the rows, and runs it until it closes. The
// catalogs menu's two sibling-program imports call this.
void ImportLegacyCatalogs(Gtk::Window* parent, catalog::LegacySourceKind source, const std::string& catalog,
                          ui::Dialogs& dialogs, ui::DesktopLauncher& launcher);

}  // namespace korv::catalog_gtk
