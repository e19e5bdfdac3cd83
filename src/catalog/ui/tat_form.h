#pragma once
// TFTAT: the catalog of transformer and autotransformer nameplates. It
// browses and edits nameplates, draws the winding-connection symbol of the
// current one, checks a nameplate with the transformer rules of the task
// model, and serves the transformer data form twice: as a picker and as
// the place where a nameplate typed in a study is stored into the catalog.
//
// Powers in MVA, voltages in kV (line-to-line; a bank of single-phase units
// has the bank's line-to-line voltage), currents in A, losses in kW,
// short-circuit voltages and the no-load current in %.

#include <cstdint>

#include "catalog/ui/passport_form.h"
#include "model/tat_records.h"

namespace korv::catalog_ui {

class TFTAT : public TPassportForm {
public:
    explicit TFTAT(TCatalogFormServices services);

    model::struct_TAT SelectedTAT;
    // The chosen row's key (the nameplate record has no field for it).
    std::int64_t SelectedTATTag = 0;

protected:
    void ValidateRecord(const TRecord& dataset) override;
    void PrepareRecordForPost(TRecord& dataset) override;
    void SetupFilters() override;
    void AfterRefresh() override;
    void TakeSelectedRecord() override;
    void DrawPreview(drawing::Canvas& canvas, const drawing::Rect& rect) override;
};

// Selection mode, then the form shown modally by show; true when a row was
// selected into SelectedTAT. The table must be open.
bool SelectFromTatCatalog(TFTAT& form, const TShowCatalogForm& show);

// Browse-and-edit mode with editing on, and a new row holding every
// nameplate field of tat; the row stays unsaved until the user saves it in
// the form. The table must be open.
void PutTATRecord(TFTAT& form, const model::struct_TAT& tat);

}  // namespace korv::catalog_ui
