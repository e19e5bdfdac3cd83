#include "catalog/gtk/catalog_import_windows.h"

#include <memory>

#include "catalog/catalog_db.h"
#include "catalog/gtk/catalog_import_db_window.h"
#include "catalog/gtk/catalog_import_legacy_window.h"

namespace korv::catalog_gtk {

namespace {

class OpenedImportDb : public gtk::OpenWindow {
public:
    std::unique_ptr<catalog_ui::TFImportDBKORV> form;
    std::unique_ptr<CatalogImportDbWindow> shown;
    Gtk::Window& window() override { return *shown; }
};

class OpenedImportLegacy : public gtk::OpenWindow {
public:
    std::unique_ptr<catalog_ui::TFImportDBZOVR> form;
    std::unique_ptr<CatalogImportLegacyWindow> shown;
    Gtk::Window& window() override { return *shown; }
};

}  // namespace

void RegisterCatalogImportWindows(gtk::WindowRegistry& registry) {
    registry.Add({.name = catalog_ui::kImportDbFormName,
                  .needs_catalog = true,
                  .components = &catalog_ui::BuildImportDbFormComponents,
                  .open = [](gtk::WindowContext& ctx) -> std::unique_ptr<gtk::OpenWindow> {
                      auto w = std::make_unique<OpenedImportDb>();
                      w->form = std::make_unique<catalog_ui::TFImportDBKORV>(ctx.dialogs, ctx.launcher);
                      w->form->SetLocalCatalogPath(catalog::GetCatalogDatabasePath());
                      w->shown = std::make_unique<CatalogImportDbWindow>(*w->form, ctx.dialogs);
                      w->shown->ShowPlain();
                      return w;
                  }});
    registry.Add({.name = catalog_ui::kImportLegacyFormName,
                  .needs_catalog = true,
                  .components = &catalog_ui::BuildImportLegacyFormComponents,
                  .open = [](gtk::WindowContext& ctx) -> std::unique_ptr<gtk::OpenWindow> {
                      auto w = std::make_unique<OpenedImportLegacy>();
                      w->form = std::make_unique<catalog_ui::TFImportDBZOVR>(ctx.dialogs, ctx.launcher);
                      w->form->SetCatalogPath(catalog::GetCatalogDatabasePath());
                      w->shown = std::make_unique<CatalogImportLegacyWindow>(*w->form, ctx.dialogs);
                      w->shown->ShowPlain();
                      return w;
                  }});
}

}  // namespace korv::catalog_gtk
