/*
 * Lets the data-entry forms choose from the catalogs by opening catalog windows in select mode,
 * and wraps a transformer catalog form so that it can select, fill in or reopen a record. The
 * parent window is looked up at each call, not when the objects are made, so a catalog opens over
 * the form in use at that time. The transformer wrapper opens its catalog table in its
 * constructor, and its three calls then work on that one form.
 */
#include "forms/catalog_picks.h"

#include "app/gtk/gtk_dialogs.h"
#include "catalog/gtk/passport_catalogs.h"
#include "catalog/gtk/passport_form_window.h"
#include "catalog/ui/tat_form.h"

namespace korv::forms {

using catalog_gtk::CatalogOpenMode;
using catalog_gtk::PassportCatalogServices;

namespace {

// The catalog shows over the window the user works in (the data-entry
// form, which may be kept above the others), else over owner.
Gtk::Window* OwnerNow(Gtk::Window* owner) {
    Gtk::Window* active = ::korv::gtk::ActiveWindow();
    return active ? active : owner;
}

}  // namespace

CatalogWindowPicks::CatalogWindowPicks(Gtk::Window* owner, ui::Dialogs& dialogs, ui::DesktopLauncher& launcher,
                                       const ui::Clock& clock)
    : owner_(owner), dialogs_(dialogs), launcher_(launcher), clock_(clock) {}

std::optional<model::struct_Cable> CatalogWindowPicks::PickCable(const model::struct_Cable& current) {
    return catalog_gtk::ShowCableCatalog({OwnerNow(owner_), dialogs_, launcher_, clock_}, CatalogOpenMode::Select, current);
}

std::optional<double> CatalogWindowPicks::PickSoil(double rg) {
    return catalog_gtk::OpenSoilCatalog(OwnerNow(owner_), {dialogs_, launcher_, clock_}, CatalogOpenMode::Select, rg);
}

std::optional<model::struct_Reac> CatalogWindowPicks::PickReactor() {
    return catalog_gtk::ShowReactorCatalog({OwnerNow(owner_), dialogs_, launcher_, clock_}, CatalogOpenMode::Select);
}

namespace {

// One transformer catalog form and its window for one call of the
// transformer form.
class TatCatalogWindow : public TatCatalogForm {
public:
    explicit TatCatalogWindow(const PassportCatalogServices& services)
        : services_(services), form_(services.FormServices()) {
        // A failure here leaves the constructor, so the opener passes the error on and gives back
        // no half-ready object.
        form_.OpenCatalogTable(services_.CatalogPath());
    }

    std::optional<model::struct_TAT> Select() override {
        if (!catalog_ui::SelectFromTatCatalog(form_, catalog_gtk::PassportFormShower(services_.owner, services_.dialogs)))
            return std::nullopt;
        return form_.SelectedTAT;
    }

    void PutRecord(const model::struct_TAT& tat) override {
        catalog_ui::PutTATRecord(form_, tat);
        ShowForEditing();
    }

    // False means no window was shown: there is no record set, no Title column, no matching title,
    // or the move failed. True says the window was shown and closed, not that the record was
    // changed.
    bool OpenRecord(const std::string& title) override {
        catalog::CatalogRecordSet* q = form_.Query();
        const int field = q ? q->FieldIndex("Title") : -1;
        if (field < 0) return false;
        int found = -1;
        // The comparison is exact and the first match wins: with titles A, B, B, a search for B
        // stops at record 1.
        for (int r = 0; r < q->RecordCount() && found < 0; ++r)
            if (q->CellText(r, field) == title) found = r;
        if (found < 0 || !q->MoveTo(found)) return false;
        // Mode and editing state are set after the move and before the window opens, so it comes
        // up on the found record, ready for editing.
        form_.SetCatalogOpenMode(0);
        form_.SetCatalogEditing(true);
        ShowForEditing();
        return true;
    }

private:
    void ShowForEditing() {
        catalog_gtk::ShowPassportFormModal(form_, services_.owner, services_.dialogs);
        // Runs once the modal window has closed, so a later Select on the same form does not start
        // in editing state.
        form_.SetCatalogEditing(false);
    }

    PassportCatalogServices services_;
    catalog_ui::TFTAT form_;
};

}  // namespace

TatCatalogOpener TatCatalogWindowOpener(Gtk::Window* owner, ui::Dialogs& dialogs, ui::DesktopLauncher& launcher,
                                        const ui::Clock& clock) {
    // The closure holds references to dialogs, launcher and clock, so all three must outlive the
    // opener.
    return [owner, &dialogs, &launcher, &clock]() -> std::unique_ptr<TatCatalogForm> {
        return std::make_unique<TatCatalogWindow>(PassportCatalogServices{OwnerNow(owner), dialogs, launcher, clock});
    };
}

}  // namespace korv::forms
