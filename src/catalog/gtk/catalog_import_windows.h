#pragma once
// The two catalog import windows for the snapshot tool and the checks over
// every window.

#include "app/gtk/window_registry.h"

namespace korv::catalog_gtk {

void RegisterCatalogImportWindows(gtk::WindowRegistry& registry);

}  // namespace korv::catalog_gtk
