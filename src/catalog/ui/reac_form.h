#pragma once
// TFReac_New: the reactor catalog. It shows the nameplate of the current
// reactor with the symbol of its type, shows only the nameplate fields the
// type uses, checks the nameplate by type before it is saved or selected,
// and gives the chosen reactor to the reactor data form.
//
// Un and UnNeutral in kV, In in A, Xr in Ω, dP in kW, Qnom in Mvar, Lnom in
// mH; Ksv has no unit.

#include <string>

#include "catalog/ui/passport_form.h"
#include "model/tat_records.h"

namespace korv::catalog_ui {

// Reactor types 0 to 14 (0: not given) and loss bases 0 to 3 (0: not
// given); their texts are the keys "reactor.type.N" and "reactor.loss.N".
inline constexpr int kReactorTypeCount = 15;
inline constexpr int kReactorLossBasisCount = 4;

// The key of the text of the first nameplate rule the reactor breaks, in
// the order the rules are checked; empty when it passes.
std::string ReactorCatalogFault(const model::struct_Reac& reac);

// Which nameplate fields the type uses besides the title, type, voltage,
// current, losses and loss basis.
struct TReactorFieldSet {
    bool Reactance = false;       // Xr
    bool Coupling = false;        // Ksv
    bool Power = false;           // Qnom
    bool Inductance = false;      // Lnom
    bool NeutralVoltage = false;  // UnNeutral
    bool operator==(const TReactorFieldSet&) const = default;
};
TReactorFieldSet ReactorFieldsOfType(int type);

class TFReac_New : public TPassportForm {
public:
    explicit TFReac_New(TCatalogFormServices services);

    model::struct_Reac SelectedReac;

protected:
    void ValidateRecord(const TRecord& dataset) override;
    void SetupFilters() override;
    void AfterRefresh() override;
    void TakeSelectedRecord() override;
    void DrawPreview(drawing::Canvas& canvas, const drawing::Rect& rect) override;
    void RecordChanged() override;

private:
    std::vector<std::string> type_texts_;
    std::vector<std::string> loss_texts_;
};

}  // namespace korv::catalog_ui
