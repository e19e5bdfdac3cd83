#include "catalog/gtk/passport_catalogs.h"

#include "catalog/catalog_db.h"
#include "catalog/gtk/catalog_form_components.h"
#include "catalog/gtk/passport_form_window.h"
#include "catalog/ui/cable_form.h"
#include "catalog/ui/reac_form.h"
#include "catalog/ui/tat_form.h"

namespace korv::catalog_gtk {

std::string PassportCatalogServices::CatalogPath() const {
    return path.empty() ? catalog::GetCatalogDatabasePath() : path;
}

catalog_ui::ShowCatalogForm PassportFormShower(Gtk::Window* owner, ui::Dialogs& dialogs) {
    return [owner, &dialogs](catalog_ui::TCatalogForm& form) {
        ShowPassportFormModal(dynamic_cast<catalog_ui::TPassportForm&>(form), owner, dialogs);
    };
}

namespace {

// Opens form on the catalog in the mode and shows it; true when a row was
// selected.
bool Run(catalog_ui::TPassportForm& form, const PassportCatalogServices& s, CatalogOpenMode mode) {
    form.OpenCatalogTable(s.CatalogPath());
    form.SetCatalogOpenMode(mode == CatalogOpenMode::Select ? 1 : 0);
    const ui::ModalResult r = ShowPassportFormModal(form, s.owner, s.dialogs);
    return mode == CatalogOpenMode::Select && r == ui::ModalResult::Ok;
}

}  // namespace

std::optional<model::struct_Cable> ShowCableCatalog(const PassportCatalogServices& services, CatalogOpenMode mode,
                                                    const model::struct_Cable& current) {
    catalog_ui::TFCable_new form(services.FormServices());
    form.SelectedCable = current;
    if (!Run(form, services, mode)) return std::nullopt;
    return form.SelectedCable;
}

std::optional<model::struct_Reac> ShowReactorCatalog(const PassportCatalogServices& services, CatalogOpenMode mode) {
    catalog_ui::TFReac_New form(services.FormServices());
    if (!Run(form, services, mode)) return std::nullopt;
    return form.SelectedReac;
}

std::optional<SelectedNameplate> ShowTatCatalog(const PassportCatalogServices& services, CatalogOpenMode mode) {
    catalog_ui::TFTAT form(services.FormServices());
    if (mode == CatalogOpenMode::Select) {
        form.OpenCatalogTable(services.CatalogPath());
        if (!catalog_ui::SelectFromTatCatalog(form, PassportFormShower(services.owner, services.dialogs)))
            return std::nullopt;
        return SelectedNameplate{form.SelectedTAT, form.SelectedTATTag};
    }
    Run(form, services, mode);
    return std::nullopt;
}

namespace {

template <class Form>
class OpenedPassport : public gtk::OpenWindow {
public:
    explicit OpenedPassport(gtk::WindowContext& ctx) : form(catalog_ui::CatalogFormServices{ctx.dialogs, ctx.launcher, ctx.clock}) {}
    Form form;
    std::unique_ptr<PassportFormWindow> shown;
    Gtk::Window& window() override { return *shown; }
};

template <class Form>
gtk::WindowEntry PassportEntry(const char* name) {
    return {.name = name,
            .needs_catalog = true,
            .components = [] { return CatalogFormComponents<Form>(); },
            .open = [](gtk::WindowContext& ctx) -> std::unique_ptr<gtk::OpenWindow> {
                auto w = std::make_unique<OpenedPassport<Form>>(ctx);
                w->form.OpenCatalogTable(catalog::GetCatalogDatabasePath());
                w->shown = std::make_unique<PassportFormWindow>(w->form, ctx.dialogs);
                w->shown->ShowPlain();
                return w;
            }};
}

}  // namespace

void RegisterPassportCatalogWindows(gtk::WindowRegistry& registry) {
    registry.Add(PassportEntry<catalog_ui::TFCable_new>("FCable_new"));
    registry.Add(PassportEntry<catalog_ui::TFTAT>("FTAT"));
    registry.Add(PassportEntry<catalog_ui::TFReac_New>("FReac_New"));
}

}  // namespace korv::catalog_gtk
