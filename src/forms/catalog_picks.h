#pragma once
// The data-entry forms' picks from the catalog windows: the cable and the
// reactor catalogs in select mode, and the transformer catalog as the
// nameplate form of the transformer data form (one catalog window object
// per call, freed before the call returns).

#include <gtkmm.h>

#include "app/ui/dialogs.h"
#include "forms/core/cable_form.h"
#include "forms/core/reactor_form.h"
#include "forms/core/tat_row_editor.h"

namespace korv::forms {

class CatalogWindowPicks : public CablePicks, public ReactorPicks {
public:
    // The catalogs show over the window the user works in, owner when
    // none is active; everything given must outlive the picks.
    CatalogWindowPicks(Gtk::Window* owner, ui::Dialogs& dialogs, ui::DesktopLauncher& launcher,
                       const ui::Clock& clock);
    std::optional<model::struct_Cable> PickCable(const model::struct_Cable& current) override;
    std::optional<double> PickSoil(double rg) override;
    std::optional<model::struct_Reac> PickReactor() override;

private:
    Gtk::Window* owner_;
    ui::Dialogs& dialogs_;
    ui::DesktopLauncher& launcher_;
    const ui::Clock& clock_;
};

// The transformer form's opener of the transformer catalog window on the
// configured catalog (its errors pass on). Select and the editing calls
// show the window modally over owner.
TatCatalogOpener TatCatalogWindowOpener(Gtk::Window* owner, ui::Dialogs& dialogs, ui::DesktopLauncher& launcher,
                                        const ui::Clock& clock);

}  // namespace korv::forms
