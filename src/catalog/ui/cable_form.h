#pragma once
// TFCable_new: the cable catalog. It lists the cables, shows the nameplate
// of the current one with its cross-section beside it, derives missing
// dimensions and resistances with calculator buttons, shows only the
// screen and spacing fields the cable type has, checks a cable before it
// is saved or selected, and gives the chosen cable to the cable-line form.
//
// Lengths are in mm, areas in mm², resistances per length in Ω/km; the
// material resistivities (Ω·mm²/km) come from the settings.

#include "catalog/ui/passport_form.h"
#include "model/line_records.h"

namespace korv::catalog_ui {

class TFCable_new : public TPassportForm {
public:
    explicit TFCable_new(TCatalogFormServices services);

    // The chosen cable; the cable-line form sets it before showing the
    // form, which does not read it.
    model::struct_Cable SelectedCable;

    // ---- calculators (the buttons of the same names) ----
    void btnCalcRcClick();         // Rc = R3 + 4
    void btnCalcDabClick();        // Dab = 2 (R1 + T2)
    void btnCalcF1Click();         // F1 = π R1²
    void btnCalcR1Click();         // R1 = √(F1 / π)
    void btnCalcRpu_CoreClick();   // R = ρ(material) / F1
    void btnCalcF2Click();         // F2 = π (R3² − R2²)
    void btnCalcR2Click();         // R2 = R1 + T2
    void btnCalcR3_F2R2Click();    // R3 = √(F2 / π + R2²)
    void btnCalcR3_R2T1Click();    // R3 = R2 + T1
    void btnCalcRpu_ShieldClick(); // Rэ = ρ(material) / F2
    void btnSectionInfoClick();

protected:
    void ValidateRecord(const TRecord& dataset) override;
    void SetupFilters() override;
    void AfterRefresh() override;
    void TakeSelectedRecord() override;
    void DrawPreview(drawing::Canvas& canvas, const drawing::Rect& rect) override;
    void RecordChanged() override;

private:
    // The current row's value of column, raising "<column> > 0" unless it
    // is a positive number.
    double Positive(const char* column);
    // ρ of the material in column (Ω·mm²/km); "Material" for no code of 0..3.
    double Resistivity(const char* column);
    void Put(const char* column, double value);
    void BeginEdit();
};

}  // namespace korv::catalog_ui
