/*
 * Runs the tower, soil, wire and insulator catalogs as modal selection forms and returns what the
 * user chose. Each pick follows one path: return nothing if its show function is not set, prepare
 * a local form, let the show function run it, then read the selection only when the modal result
 * is Ok. Cancelling therefore yields nothing, not the current value.
 */
#include "forms/core/overhead_form_picks.h"

#include <utility>

#include "catalog/catalog_db.h"
#include "catalog/ui/simple_forms.h"
#include "catalog/ui/tower_form.h"

namespace korv::forms {

// The dialogs, launcher and clock are kept as references and must outlive this object; the show
// functions are moved in.
CatalogFormPicks::CatalogFormPicks(ui::Dialogs& dialogs, ui::DesktopLauncher& launcher, const ui::Clock& clock,
                                   CatalogFormShows shows)
    : dialogs_(dialogs), launcher_(launcher), clock_(clock), shows_(std::move(shows)) {}

std::optional<model::struct_varLC> CatalogFormPicks::PickTower(const model::struct_varLC& row) {
    if (!shows_.tower) return std::nullopt;
    catalog_ui::TFTower form({dialogs_, launcher_, clock_});
    form.OpenTowerCatalog(catalog::GetCatalogDatabasePath());
    form.SetTowerOpenMode(1);
    // The caller's whole row goes in as the starting selection, and the form's row comes back as
    // the result.
    form.SelectedRow = row;
    shows_.tower(form);
    if (form.ModalResult() != ui::ModalResult::Ok) return std::nullopt;
    return form.SelectedRow;
}

std::optional<double> CatalogFormPicks::PickSoil(double current) {
    if (!shows_.catalog) return std::nullopt;
    catalog_ui::TFSoil form({dialogs_, launcher_, clock_});
    form.SetCatalogOpenMode(1);
    form.SelectedRg = current;
    // Unlike in PickTower, the mode and the starting value are set before the catalog opens.
    form.OpenCatalogTable(catalog::GetCatalogDatabasePath());
    shows_.catalog(form);
    if (form.ModalResult() != ui::ModalResult::Ok) return std::nullopt;
    return form.SelectedRg;
}

std::optional<model::struct_Wire> CatalogFormPicks::PickWire(int wire_kind, const model::struct_Wire& current) {
    if (!shows_.catalog) return std::nullopt;
    catalog_ui::TFCond form({dialogs_, launcher_, clock_});
    form.WireKind = wire_kind;
    form.SetCatalogOpenMode(1);
    form.SelectedWire = current;
    form.OpenCatalogTable(catalog::GetCatalogDatabasePath());
    shows_.catalog(form);
    if (form.ModalResult() != ui::ModalResult::Ok) return std::nullopt;
    return form.SelectedWire;
}

std::optional<model::struct_Insulator> CatalogFormPicks::PickInsulator(const model::struct_Insulator& current) {
    if (!shows_.catalog) return std::nullopt;
    catalog_ui::TFIsolator form({dialogs_, launcher_, clock_});
    form.SetCatalogOpenMode(1);
    form.SelectedInsulator = current;
    form.OpenCatalogTable(catalog::GetCatalogDatabasePath());
    shows_.catalog(form);
    if (form.ModalResult() != ui::ModalResult::Ok) return std::nullopt;
    return form.SelectedInsulator;
}

}  // namespace korv::forms
