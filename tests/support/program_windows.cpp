/*
 * Hands one registry to the registration function of each library in turn, so the caller ends up
 * with the windows of them all in a single place. The registry is borrowed by reference and filled
 * in place; nothing is returned or kept here. Another window in a library already listed needs no
 * change here if that library's own function registers it.
 */
#include "support/program_windows.h"

#include "catalog/gtk/passport_catalogs.h"
#include "export/gtk/print_preview_window.h"
#include "forms/overhead_form_window.h"
#include "forms/segment_header_form_window.h"
#include "mainwindow/main_window.h"
#include "forms/cable_form_window.h"
#include "forms/reactor_form_window.h"
#include "forms/forms_windows.h"
#include "forms/segment_modeling_window.h"
#include "catalog/gtk/simple_form_windows.h"
#include "catalog/gtk/tower_form_window.h"
#include "catalog/gtk/catalog_import_windows.h"
#include "export/gtk/export_window.h"

namespace korv::test {

void RegisterProgramWindows(gtk::WindowRegistry& registry) {
    gtk::RegisterAppWindows(registry);
    exportx::RegisterPrintPreviewWindows(registry);
    mainwindow::RegisterMainWindows(registry);
    forms::RegisterCableFormWindows(registry);
    forms::RegisterReactorFormWindows(registry);
    // This gtk is nested in forms, a different namespace from the gtk of the registry type.
    forms::gtk::RegisterFormsWindows(registry);
    forms::RegisterOverheadFormWindows(registry);
    forms::RegisterSegmentHeaderFormWindows(registry);
    forms::RegisterSegmentModelingWindows(registry);
    catalog_gtk::RegisterSimpleCatalogWindows(registry);
    catalog_gtk::RegisterTowerCatalogWindows(registry);
    catalog_gtk::RegisterPassportCatalogWindows(registry);
    catalog_gtk::RegisterCatalogImportWindows(registry);
    exportx::RegisterExportWindows(registry);
}

}  // namespace korv::test
