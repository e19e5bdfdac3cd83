#pragma once
// The cable, transformer and reactor catalogs as modal windows. Each call
// makes its own form, opens it on the catalog, shows its window modally
// over owner and frees both before it returns. In browse mode the catalog
// is looked through and edited and nothing comes back; in select mode the
// record the user selected comes back, nothing when the window was closed
// without a selection.

#include <gtkmm.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/gtk/window_registry.h"
#include "app/ui/dialogs.h"
#include "catalog/gtk/simple_form_windows.h"
#include "catalog/ui/passport_form.h"
#include "model/line_records.h"
#include "model/tat_records.h"

namespace korv::catalog_gtk {

struct PassportCatalogServices {
    Gtk::Window* owner;
    ui::Dialogs& dialogs;
    ui::DesktopLauncher& launcher;
    const ui::Clock& clock;
    // The catalog file; empty: the one the settings name.
    std::string path = {};

    catalog_ui::CatalogFormServices FormServices() const { return {dialogs, launcher, clock}; }
    std::string CatalogPath() const;
};

// TFCable_new. current is the cable the caller's row holds (the form's
// SelectedCable until another is selected).
std::optional<model::struct_Cable> ShowCableCatalog(const PassportCatalogServices& services, CatalogOpenMode mode,
                                                    const model::struct_Cable& current = {});

// TFReac_New.
std::optional<model::struct_Reac> ShowReactorCatalog(const PassportCatalogServices& services, CatalogOpenMode mode);

// TFTAT; the selected nameplate with its row's key.
struct SelectedNameplate {
    model::struct_TAT tat;
    std::int64_t tag = 0;
};
std::optional<SelectedNameplate> ShowTatCatalog(const PassportCatalogServices& services, CatalogOpenMode mode);

// The way a passport form's callers show it: its window, modally over
// owner, answered by the dialogs given.
catalog_ui::ShowCatalogForm PassportFormShower(Gtk::Window* owner, ui::Dialogs& dialogs);

// The three windows for the snapshot tool and the window checks; each opens
// on the configured catalog in browse mode.
void RegisterPassportCatalogWindows(gtk::WindowRegistry& registry);

}  // namespace korv::catalog_gtk
