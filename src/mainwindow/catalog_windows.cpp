#include "mainwindow/catalog_windows.h"

#include "catalog/gtk/passport_catalogs.h"

namespace korv::mainwindow {
namespace {

// The cable, transformer and reactor catalogs, looked through and edited.
catalog_gtk::PassportCatalogServices PassportServices(const CatalogWindowContext& ctx, const std::string& path) {
    static const ui::SystemClock clock;
    return {ctx.owner, *ctx.dialogs, *ctx.launcher, clock, path};
}

}  // namespace

void OpenCatalogWindow(const CatalogWindowContext& ctx, CatalogFormKind kind, const std::string& catalog_path) {
    switch (kind) {
    case CatalogFormKind::Towers:
        // The tower catalog: not built yet, opens nothing.
        break;
    case CatalogFormKind::Conductors:
        // The conductor catalog in conductor mode: not built yet.
        break;
    case CatalogFormKind::ShieldWires:
        // The conductor catalog in shield-wire mode: not built yet.
        break;
    case CatalogFormKind::Insulators:
        // The insulator catalog: not built yet.
        break;
    case CatalogFormKind::Cables:
        catalog_gtk::ShowCableCatalog(PassportServices(ctx, catalog_path), catalog_gtk::CatalogOpenMode::Browse);
        break;
    case CatalogFormKind::TAT:
        catalog_gtk::ShowTatCatalog(PassportServices(ctx, catalog_path), catalog_gtk::CatalogOpenMode::Browse);
        break;
    case CatalogFormKind::Reactors:
        catalog_gtk::ShowReactorCatalog(PassportServices(ctx, catalog_path), catalog_gtk::CatalogOpenMode::Browse);
        break;
    case CatalogFormKind::Soils:
        // The soil catalog: not built yet.
        break;
    case CatalogFormKind::Voltages:
        // The voltage-class catalog: not built yet (the commands reload
        // the classes after it in any case).
        break;
    }
}

void OpenImportDatabaseWindow(const CatalogWindowContext& ctx, const std::string& catalog_path) {
    // The import from another catalog file of the program: not built yet.
}

void OpenSiblingImportWindow(const CatalogWindowContext& ctx, SiblingCatalogSource source,
                             const std::string& catalog_path) {
    switch (source) {
    case SiblingCatalogSource::ZOLM:
        // The import of the overhead-line program's catalogs: not built yet.
        break;
    case SiblingCatalogSource::VRAX:
        // The import of the cable-line program's catalogs: not built yet.
        break;
    }
}

CatalogFormHooks MainWindowCatalogHooks(const CatalogWindowContext& ctx) {
    CatalogFormHooks hooks;
    hooks.catalog_form = [ctx](CatalogFormKind kind, const std::string& path) { OpenCatalogWindow(ctx, kind, path); };
    hooks.import_database = [ctx](const std::string& path) { OpenImportDatabaseWindow(ctx, path); };
    hooks.import_sibling = [ctx](SiblingCatalogSource source, const std::string& path) {
        OpenSiblingImportWindow(ctx, source, path);
    };
    return hooks;
}

}  // namespace korv::mainwindow
