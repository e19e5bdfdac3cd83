#include "mainwindow/catalog_windows.h"

#include <type_traits>

#include "catalog/gtk/simple_form_windows.h"
#include "catalog/gtk/tower_form_window.h"

namespace korv::mainwindow {
namespace {

catalog_ui::CatalogFormServices CatalogServices(const CatalogWindowContext& ctx) {
    static const ui::SystemClock clock;
    return {*ctx.dialogs, *ctx.launcher, clock};
}

// One of the catalogs edited in the grid, browsed and edited on the file.
template <class Form>
void BrowseSimpleCatalog(const CatalogWindowContext& ctx, const std::string& catalog_path, int wire_kind = -1) {
    Form form(CatalogServices(ctx));
    if constexpr (std::is_same_v<Form, catalog_ui::TFCond>) form.WireKind = wire_kind;
    form.OpenCatalogTable(catalog_path);
    catalog_gtk::ShowSimpleCatalogForm(form, ctx.owner, *ctx.dialogs);
}

}  // namespace

void OpenCatalogWindow(const CatalogWindowContext& ctx, CatalogFormKind kind, const std::string& catalog_path) {
    switch (kind) {
    case CatalogFormKind::Towers: {
        catalog_ui::TFTower form(CatalogServices(ctx));
        form.OpenTowerCatalog(catalog_path);
        catalog_gtk::ShowTowerForm(form, ctx.owner, *ctx.dialogs);
        break;
    }
    case CatalogFormKind::Conductors:
        BrowseSimpleCatalog<catalog_ui::TFCond>(ctx, catalog_path, 0);
        break;
    case CatalogFormKind::ShieldWires:
        BrowseSimpleCatalog<catalog_ui::TFCond>(ctx, catalog_path, 1);
        break;
    case CatalogFormKind::Insulators:
        BrowseSimpleCatalog<catalog_ui::TFIsolator>(ctx, catalog_path);
        break;
    case CatalogFormKind::Cables:
        // The cable catalog: not built yet.
        break;
    case CatalogFormKind::TAT:
        // The transformer and autotransformer catalog: not built yet.
        break;
    case CatalogFormKind::Reactors:
        // The reactor catalog: not built yet.
        break;
    case CatalogFormKind::Soils:
        BrowseSimpleCatalog<catalog_ui::TFSoil>(ctx, catalog_path);
        break;
    case CatalogFormKind::Voltages:
        // The commands reload the classes after it.
        BrowseSimpleCatalog<catalog_ui::TFVoltage>(ctx, catalog_path);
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
