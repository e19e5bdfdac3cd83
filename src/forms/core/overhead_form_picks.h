#pragma once
// The catalog picks of the overhead-line form: a tower for the whole row, a
// soil resistivity, a conductor or shield wire, an insulator. The form asks
// through this interface only, so its logic runs in tests with a double;
// the program's picks open the catalog forms in selection mode.

#include <functional>
#include <memory>
#include <optional>

#include "app/ui/dialogs.h"
#include "model/line_records.h"

namespace korv::catalog_ui {
class TCatalogForm;
class TFTower;
}  // namespace korv::catalog_ui

namespace korv::forms {

// Shield wires and phase conductors are one catalog, told apart by kind.
inline constexpr int kPhaseConductors = 0;
inline constexpr int kShieldWires = 1;

class OverheadCatalogPicks {
public:
    virtual ~OverheadCatalogPicks() = default;
    // The row with the chosen tower's name, voltage, circuits and shield
    // wires in place of its own; nothing when the user chose none.
    virtual std::optional<model::struct_varLC> PickTower(const model::struct_varLC& row) = 0;
    // A soil's resistivity, Ω·m; current is the row's.
    virtual std::optional<double> PickSoil(double current) = 0;
    // wire_kind: kPhaseConductors or kShieldWires.
    virtual std::optional<model::struct_Wire> PickWire(int wire_kind, const model::struct_Wire& current) = 0;
    virtual std::optional<model::struct_Insulator> PickInsulator(const model::struct_Insulator& current) = 0;
};

// The picks through the catalog forms: each one creates its form on the
// configured catalog, puts it into selection mode, hands it the record it
// starts from, runs it modally through the show function of its kind and
// copies the selection on OK. The form is freed in every case; a failure
// of the catalog passes on with the record untouched. A kind whose window
// the program does not have yet (no show function) picks nothing.
struct CatalogFormShows {
    std::function<void(catalog_ui::TFTower&)> tower;
    // The soil, conductor and insulator forms.
    std::function<void(catalog_ui::TCatalogForm&)> catalog;
};

class CatalogFormPicks : public OverheadCatalogPicks {
public:
    CatalogFormPicks(ui::Dialogs& dialogs, ui::DesktopLauncher& launcher, const ui::Clock& clock,
                     CatalogFormShows shows);

    std::optional<model::struct_varLC> PickTower(const model::struct_varLC& row) override;
    std::optional<double> PickSoil(double current) override;
    std::optional<model::struct_Wire> PickWire(int wire_kind, const model::struct_Wire& current) override;
    std::optional<model::struct_Insulator> PickInsulator(const model::struct_Insulator& current) override;

private:
    ui::Dialogs& dialogs_;
    ui::DesktopLauncher& launcher_;
    const ui::Clock& clock_;
    CatalogFormShows shows_;
};

}  // namespace korv::forms
