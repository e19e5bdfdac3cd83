#pragma once
// TFTower: the state of the tower catalog window without a display. On
// the left the towers of the catalog with a name search and filters by
// voltage, group and circuit count; on the right the selected tower: name,
// voltage, group, the attachment points of its phase conductors and shield
// wires in two small grids, the points of the cross-section preview and a
// line of issues. Towers are edited, created, copied and deleted here and
// saved through the tower data functions; in selection mode the chosen
// tower goes into an overhead-line row.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/component.h"
#include "catalog/record_set.h"
#include "catalog/tower_data.h"
#include "catalog/ui/catalog_form.h"
#include "model/line_records.h"

namespace korv::catalog_ui {

// One point grid: row 0 is the title row, row r (from 1) shows point r:
// phase, number, X, Y (mm, empty when not given) and the point's key.
struct TTowerPointGrid {
    std::vector<std::array<std::string, 5>> cells;
    std::array<int, 5> widths = {70, 70, 145, 145, 0};  // pixels; the key column is hidden
    int current_row = 1;
    bool editable = false;
    int RowCount() const { return static_cast<int>(cells.size()); }
};

// A point of the preview, in the tower's millimetres.
struct TTowerPreviewPoint {
    int kind = 0;          // 0 phase conductor, 2 shield wire
    int number = 0;        // circuit number; minus the number of a shield wire
    std::string label;     // "2B", "T1"
    int circuit_color = -1;  // index of the circuit colour; -1: black
    double x_mm = 0;
    double y_mm = 0;
    bool operator==(const TTowerPreviewPoint&) const = default;
};

class TFTower {
public:
    explicit TFTower(TCatalogFormServices services);
    ~TFTower();
    TFTower(const TFTower&) = delete;
    TFTower& operator=(const TFTower&) = delete;

    ui::FormModel& Form() { return form_; }
    const ui::FormModel& Form() const { return form_; }
    ui::Action& Act(const std::string& name) const;

    void OpenTowerCatalog(const std::string& path);
    void SetTowerOpenMode(int mode);
    // The overhead-line row given by the caller; Select puts the tower in.
    model::struct_varLC SelectedRow;

    std::string TowerFormText(const std::string& key, const std::string& def) const;

    // ---- the tower list ----
    struct ListColumn {
        std::string field;
        std::string title;
        int width = 80;
    };
    const std::vector<ListColumn>& ListColumns() const { return list_columns_; }
    int ListRowCount() const;
    int ListCurrentRow() const;
    std::string ListCellText(int row, int column) const;
    // false while editing (the list is disabled then).
    bool ListSelectRow(int row);
    void DBAdvGrid1ClickSort(int column);
    void DBAdvGrid1DblClickCell(int row, int column);
    void SearchChanged();
    void AdvComboBox2Change();

    // ---- the point grids (conductors DBAdvGrid3, shield wires DBAdvGrid2) ----
    const TTowerPointGrid& PointGrid(bool shield) const { return shield ? shield_grid_ : cond_grid_; }
    // A cell edited by the user.
    void SetPointCell(bool shield, int row, int column, const std::string& text);
    void TowerPointSelected(bool shield, int row, int column);
    // Buttons tagged 0 to 3 move in the conductor grid, 4 to 7 in the
    // shield-wire grid: first, previous, next, last row.
    void GridNavClick(int tag);
    // The circuit-colour index of a data row's strip; -1: black.
    int PointRowColor(bool shield, int row) const;

    // ---- header ----
    // After the user changed the name, voltage or group.
    void TowerHeaderChange();

    // ---- preview ----
    const std::vector<TTowerPreviewPoint>& PreviewPoints() const { return preview_; }
    int SelectedCircuit() const { return selected_circuit_; }

    // ---- commands ----
    void aEditExecute() { BeginTowerEdit(false, false); }
    void aNewExecute() { BeginTowerEdit(true, false); }
    void aCopyExecute() { BeginTowerEdit(true, true); }
    void aDeleteExecute();
    void aSaveExecute();
    void aCancelExecute() { CancelTowerEdit(); }
    void aSelectExecute();
    void aCloseExecute();
    void aCircuitAddExecute() { AddPoints(false); }
    void aCircuitDelExecute() { DeletePoints(false); }
    void aShieldAddExecute() { AddPoints(true); }
    void aShieldDeleteExecute() { DeletePoints(true); }
    void Action1Execute();
    // The close question; false keeps the form open.
    bool FormCloseQuery();
    bool HelpKey(const std::string& key);

    // ---- operations ----
    void FillTowerFilters();
    void ReopenTowerList(std::int64_t keepTag);
    void TowerListAfterScroll();
    void TowerToControls();
    void ControlsToTower();
    bool IsTowerModified();
    void UpdateTowerSaveAction();
    void UpdateTowerControls();
    void RefreshTowerPreview();
    void BeginTowerEdit(bool isNew, bool isCopy);
    void SaveTowerEdit();
    void CancelTowerEdit();
    bool FilterTowerRecord(const catalog::TRecord& row) const;

    // ---- state ----
    catalog::TCatalogDatabase* Database() const { return database_.get(); }
    catalog::TCatalogRecordSet* TowerQuery() const { return query_.get(); }
    const catalog::TTowerDraft& CurrentTower() const { return current_; }
    const std::string& LoadedSignature() const { return loaded_signature_; }
    const std::string& EditSignature() const { return edit_signature_; }
    const std::string& SortField() const { return sort_field_; }
    bool SortAscending() const { return sort_ascending_; }
    bool Editing() const { return editing_; }
    int OpenMode() const { return open_mode_; }
    bool ListEnabled() const { return !editing_; }
    TModalResult ModalResult() const { return modal_result_; }
    bool Closed() const { return closed_; }

    // Something shown changed.
    std::function<void()> on_changed;

private:
    void SetupTexts();
    // A circuit of three phases (a shield wire) numbered after the last;
    // all points of the number in the current grid row go.
    void AddPoints(bool shield);
    void DeletePoints(bool shield);
    void BindActions();
    void SetupPointGrid(TTowerPointGrid& grid, bool isShield);
    void FillPointGrid(TTowerPointGrid& grid, const catalog::TTowerPoints& points);
    catalog::TTowerPoints GridToPoints(const TTowerPointGrid& grid) const;
    int CurrentPointNumber(const TTowerPointGrid& grid) const;
    void Notify();
    ui::Component& C(const char* name) const { return form_.Get(name); }

    TCatalogFormServices services_;
    ui::FormModel form_;
    std::unique_ptr<catalog::TCatalogDatabase> database_;
    std::unique_ptr<catalog::TCatalogRecordSet> query_;
    catalog::TTowerDraft current_;
    std::string loaded_signature_;
    std::string sort_field_ = "Title";
    std::string edit_signature_;
    bool sort_ascending_ = true;
    bool editing_ = false;
    bool updating_ = false;
    int open_mode_ = 0;
    std::vector<ListColumn> list_columns_;
    TTowerPointGrid cond_grid_;
    TTowerPointGrid shield_grid_;
    std::vector<TTowerPreviewPoint> preview_;
    int selected_circuit_ = 0;
    TModalResult modal_result_ = TModalResult::None;
    bool closed_ = false;
};

}  // namespace korv::catalog_ui
