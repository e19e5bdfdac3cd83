/*
 * Opens each catalog window from one call: a switch picks the window, the context supplies its
 * services, and a show call runs it over the owner. The grid and tower forms are built locally and
 * told to open the file before they are shown, while the cable, transformer and reactor windows
 * receive the path inside their services. MainWindowCatalogHooks wraps the three openers as
 * callbacks for the command code.
 */
#include "mainwindow/catalog_windows.h"

#include <type_traits>

#include "catalog/catalog_import_legacy.h"
#include "catalog/gtk/catalog_import_db_window.h"
#include "catalog/gtk/catalog_import_legacy_window.h"
#include "catalog/gtk/passport_catalogs.h"
#include "catalog/gtk/simple_form_windows.h"
#include "catalog/gtk/tower_form_window.h"

namespace korv::mainwindow {
namespace {

// One clock serves all the windows: the function-local static is built on first use and lives
// until the program ends, so the returned reference stays valid for any window.
const ui::Clock& WallClock() {
    static const ui::SystemClock clock;
    return clock;
}

// The cable, transformer and reactor catalogs, looked through and edited.
catalog_gtk::PassportCatalogServices PassportServices(const CatalogWindowContext& ctx, const std::string& path) {
    // dialogs and launcher are dereferenced with no test, so both must be set before an opener
    // runs; owner is passed on as a pointer.
    return {ctx.owner, *ctx.dialogs, *ctx.launcher, WallClock(), path};
}

catalog_ui::CatalogFormServices CatalogServices(const CatalogWindowContext& ctx) {
    return {*ctx.dialogs, *ctx.launcher, WallClock()};
}

// One of the catalogs edited in the grid, browsed and edited on the file.
template <class Form>
void BrowseSimpleCatalog(const CatalogWindowContext& ctx, const std::string& catalog_path, int wire_kind = -1) {
    // The form is a local and dies with this call, which works because the window is modal.
    Form form(CatalogServices(ctx));
    // if constexpr drops this statement for forms other than TFCond, so they need no WireKind
    // member. The kind is set before the table is opened.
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
        // Conductors and shield wires share one form and differ only in this kind: 0 here, 1
        // below.
        BrowseSimpleCatalog<catalog_ui::TFCond>(ctx, catalog_path, 0);
        break;
    case CatalogFormKind::ShieldWires:
        BrowseSimpleCatalog<catalog_ui::TFCond>(ctx, catalog_path, 1);
        break;
    case CatalogFormKind::Insulators:
        BrowseSimpleCatalog<catalog_ui::TFIsolator>(ctx, catalog_path);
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
        BrowseSimpleCatalog<catalog_ui::TFSoil>(ctx, catalog_path);
        break;
    case CatalogFormKind::Voltages:
        // The commands reload the classes after it.
        BrowseSimpleCatalog<catalog_ui::TFVoltage>(ctx, catalog_path);
        break;
    }
}

void OpenImportDatabaseWindow(const CatalogWindowContext& ctx, const std::string& catalog_path) {
    catalog_gtk::ImportFromCatalogDatabase(ctx.owner, catalog_path, *ctx.dialogs, *ctx.launcher);
}

void OpenSiblingImportWindow(const CatalogWindowContext& ctx, SiblingCatalogSource source,
                             const std::string& catalog_path) {
    // Both sources run the same import; only the line-type constant differs.
    switch (source) {
    case SiblingCatalogSource::ZOLM:
        catalog_gtk::ImportLegacyCatalogs(ctx.owner, catalog::lsOverheadLine, catalog_path, *ctx.dialogs,
                                          *ctx.launcher);
        break;
    case SiblingCatalogSource::VRAX:
        catalog_gtk::ImportLegacyCatalogs(ctx.owner, catalog::lsCableLine, catalog_path, *ctx.dialogs,
                                          *ctx.launcher);
        break;
    }
}

CatalogFormHooks MainWindowCatalogHooks(const CatalogWindowContext& ctx) {
    CatalogFormHooks hooks;
    // The context is captured by value, so the hooks may outlive the caller's ctx, but not the
    // objects its pointers lead to.
    hooks.catalog_form = [ctx](CatalogFormKind kind, const std::string& path) { OpenCatalogWindow(ctx, kind, path); };
    hooks.import_database = [ctx](const std::string& path) { OpenImportDatabaseWindow(ctx, path); };
    hooks.import_sibling = [ctx](SiblingCatalogSource source, const std::string& path) {
        OpenSiblingImportWindow(ctx, source, path);
    };
    return hooks;
}

}  // namespace korv::mainwindow
