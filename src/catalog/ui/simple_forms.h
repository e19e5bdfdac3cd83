#pragma once
// The four catalogs edited straight in the grid: voltage classes, soils,
// conductors and shield wires, insulators. Each adds its record rules, its
// display texts, a mode that narrows the table and the record a caller
// reads after a modal OK in selection mode.

#include <cstdint>

#include "catalog/ui/catalog_form.h"
#include "model/line_records.h"
#include "model/units.h"

namespace korv::catalog_ui {

class TFVoltage : public TCatalogForm {
public:
    explicit TFVoltage(CatalogFormServices services);
    model::struct_U SelectedVoltage;

protected:
    void ValidateRecord(const RecordView& dataset) override;
    void TakeSelectedRecord() override;
};

class TFSoil : public TCatalogForm {
public:
    explicit TFSoil(CatalogFormServices services);
    // Ω·m; callers set it before showing, the form does not read it.
    double SelectedRg = 0;

protected:
    void ValidateRecord(const RecordView& dataset) override;
    void AfterRefresh() override;
    void TakeSelectedRecord() override;
};

class TFCond : public TCatalogForm {
public:
    explicit TFCond(CatalogFormServices services);
    // -1 every row; 0 phase conductors; 1 shield wires. Set before
    // OpenCatalogTable.
    int WireKind = -1;
    model::struct_Wire SelectedWire;
    // Light grey grid lines, 0x00BBGGRR.
    std::int32_t GridLineColor = 0x00E8E8E8;
    // The search picture was clicked: whether the search edit can take the
    // focus (the window then gives it).
    bool Image1Click() const;
    // The search edit the picture gives the focus to.
    using TCatalogForm::search_edit;

protected:
    void ApplyEditingState() override;
    void ValidateRecord(const RecordView& dataset) override;
    void PrepareRecordForPost(RecordView& dataset) override;
    void SetupFilters() override;
    void AfterRefresh() override;
    void TakeSelectedRecord() override;
};

class TFIsolator : public TCatalogForm {
public:
    explicit TFIsolator(CatalogFormServices services);
    // 0 glass and porcelain; 1 polymer; anything else: every row.
    int InsulatorType = 0;
    model::struct_Insulator SelectedInsulator;

    void SetInsulatorTypeFilter(int type);
    // The user chose an item of the type group.
    void TypeInsulatorClick();
    // The user chose an item of the unit list.
    void IsolMmChange();

protected:
    void ApplyEditingState() override;
    void ValidateRecord(const RecordView& dataset) override;
    void PrepareRecordForPost(RecordView& dataset) override;
    void SetupFilters() override;
    void TakeSelectedRecord() override;
    void DataChanged() override;

private:
    bool setting_type_ = false;
    bool data_change_ = false;
};

}  // namespace korv::catalog_ui
