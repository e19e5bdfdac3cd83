#pragma once
// TCatalogForm: the state of every catalog browser and editor form without
// a display. A form shows one catalog table in the grid, narrows it with a
// search text, a group list and further filter lists, sorts it by a
// clicked column and edits it in one of two ways:
//  - grid editing (conductors, insulators, voltage classes, soils): the
//    rows are edited in the grid once the edit box is ticked, and each row
//    is asked about and stored when it is left;
//  - passport editing (cables, transformers, reactors): an edit button
//    switches editing on, and the changes wait until Save or Cancel.
// A descendant supplies its design (a component table), its columns and
// the rules of its records through the eight overridable steps. The GTK
// window builds its widgets from the design, forwards the user's input to
// the handlers below and shows the state they leave.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/component.h"
#include "app/ui/dialogs.h"
#include "app/ui/modal_result.h"
#include "catalog/catalog_db.h"
#include "catalog/record_set.h"
#include "catalog/ui/catalog_form_sql.h"

namespace korv::catalog_ui {

using catalog::RecordView;

// What a catalog form needs of the desktop. open_database opens the
// catalog read-write; when empty, the catalog data module's factory is
// used.
struct CatalogFormServices {
    ui::Dialogs& dialogs;
    ui::DesktopLauncher& launcher;
    const ui::Clock& clock;
    std::function<std::unique_ptr<catalog::TCatalogDatabase>(const std::string& path)> open_database = {};
};

// The actions every catalog design holds (help, new, delete, copy, save,
// cancel, select, close, edit), with their design captions.
std::vector<ui::ComponentRow> CatalogActionRows();

// Opens a catalog read-write through the catalog data module (directly
// while there is none).
std::function<std::unique_ptr<catalog::TCatalogDatabase>(const std::string& path)> DataModuleCatalogOpener();

struct CatalogGridColumn {
    std::string field;    // the column's field; empty: a column without one
    std::string caption;  // title given at set-up
    std::string title;    // title shown (with the sort arrow)
    int width = 64;       // pixels
    bool visible = true;
    bool ellipsis = false;  // the colour column's button
};

// The changed flag and the reason Save is blocked.
struct FormSaveState {
    bool changed = false;
    std::string reason;
};

class TCatalogForm;

// The query of the grid editing model: asks before a row is stored, and
// writes each posted or deleted row to the database at once.
class TCatalogRecordQuery : public catalog::CatalogRecordSet {
public:
    TCatalogRecordQuery(TCatalogForm& form, catalog::TCatalogDatabase& db);
    bool Post() override;
    bool Delete() override;
    // Applies the change log and commits; on failure the transaction is
    // rolled back as a whole and the log cancelled before the error passes
    // on.
    void ApplyCatalogChanges();
    // Post without the question.
    bool PostSilently();

private:
    TCatalogForm& form_;
    bool silent_post_ = false;
};

class TCatalogForm {
public:
    // design: the form's components and actions. It must hold the grid
    // "DBAdvGrid1" and the actions Action1, aNew, aDelete, aCopy, aSave,
    // aCancel, aSelect, aClose and aEdit; the navigator's actions nbFirst,
    // nbPrior, nbNext, nbLast, nbPost and nbCancel are added when absent.
    TCatalogForm(CatalogFormServices services, const std::string& design_name,
                 const std::vector<ui::ComponentRow>& design);
    virtual ~TCatalogForm();
    TCatalogForm(const TCatalogForm&) = delete;
    TCatalogForm& operator=(const TCatalogForm&) = delete;

    ui::FormModel& Form() { return form_; }
    const ui::FormModel& Form() const { return form_; }
    ui::Action& Act(const std::string& name) const;

    // ---- set-up and opening ----
    void SetupCatalogForm(int kind, const std::string& name, const std::string& caption,
                          const std::string& sortField, const std::string& searchField,
                          const std::vector<std::string>& fields, const std::vector<std::string>& captions,
                          const std::vector<int>& widths);
    void OpenCatalogTable(const std::string& path);
    void SetCatalogOpenMode(int mode);
    void SetCatalogEditing(bool on);
    void SetBaseCondition(CatalogCondition condition) { base_condition_ = std::move(condition); }
    // An extra filter list: the distinct values of field from the table,
    // or texts with the integer values (their positions when values is
    // empty).
    void AddFilterCombo(const std::string& listName, const std::string& field, int left, int width,
                        const std::vector<std::string>& texts = {}, const std::vector<int>& values = {});
    void LoadGroupFilter();
    void SetGroupFilterItems(const std::vector<std::string>& texts, const std::vector<CatalogCondition>& conditions);
    // The voltages offered by voltage lists: the classes above 0 and the
    // table's own values of field above 0, in the general number format.
    std::vector<std::string> LoadVoltageList(const std::string& field);
    void RefreshCatalogQuery();
    void UpdateSaveState();
    std::string CatalogFormText(const std::string& key, const std::string& def) const;

    // ---- save state ----
    FormSaveState ComputeSaveState();
    bool IsRecordModified() { return ComputeSaveState().changed; }
    bool RecordValidates();
    void SaveCatalogRecord();
    void CancelCatalogRecord();
    void CopyCatalogRecord();

    // ---- handlers ----
    void aNewExecute();
    void aDeleteExecute();
    void aCopyExecute();
    void aSaveExecute();
    void aCancelExecute();
    void aSelectExecute();
    void aCloseExecute();
    void aEditExecute();
    void Action1Execute();
    void AdvOfficeCheckBox1Click();
    void SearchChanged();
    void AdvComboBox2Change();
    void DBAdvGrid1ClickSort(int column);
    void DBAdvGrid1DblClickCell(int row, int column);
    // The colour column's button: the colour dialog starts with the stored
    // colour (0x00BBGGRR); a cancelled dialog changes nothing.
    void DBAdvGrid1EditButtonClick(int column);
    // The close question: false keeps the form open.
    bool FormClose();
    // A key pressed in the form ("F1"); true when it was used.
    bool HelpKey(const std::string& key);

    // ---- the grid, for the window ----
    const std::vector<CatalogGridColumn>& grid_columns() const { return columns_; }
    int GridRowCount() const;
    int GridCurrentRow() const;
    std::string GridCellText(int row, int column) const;
    std::string GridEditText(int row, int column) const;
    std::optional<std::int32_t> GridCellColor(int row, int column) const;
    bool grid_read_only() const { return grid_read_only_; }
    bool grid_enabled() const { return grid_enabled_; }
    // Makes row current; false when leaving the edited row was refused (the
    // edit stays open).
    bool GridSelectRow(int row);
    // A cell edit committed by the grid's editor.
    void GridSetCellText(int row, int column, const std::string& text);
    // The grid's in-place editor holds text (nothing: it closed).
    void GridEditorChanged(int column, std::optional<std::string> text);
    // Whether the navigator shows its Post and Cancel buttons.
    bool NavigatorPostVisible() const;

    // ---- data-bound edits (passport forms) ----
    void BindRecordEditor(const std::string& component, const std::string& field);
    // A control that shows and sets a field without being a text editor (a
    // choice list): while it is visible its field counts as edited on the
    // form, like the field of a visible bound edit.
    void BindFieldControl(const std::string& component, const std::string& field);
    // The bound edit that has the focus; empty: none.
    void SetFocusedEditor(const std::string& component);
    // The user typed into a bound edit.
    void RecordEditorChanged(const std::string& component);
    // For the window: whether c is a bound edit, or one of the filter lists
    // (the group list or a list added by AddFilterCombo).
    bool IsRecordEditor(const ui::Component& c) const;
    bool IsFilterList(const ui::Component& c) const;
    // The focus left a bound edit: its text goes into the record.
    void RecordEditorExit(const std::string& component);

    // ---- state ----
    catalog::CatalogRecordSet* Query() const { return query_.get(); }
    catalog::TCatalogDatabase* Database() const { return database_.get(); }
    int Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    int OpenMode() const { return open_mode_; }
    bool Editing() const { return editing_; }
    bool grid_editing_model() const { return grid_model_; }
    bool has_edit_button() const { return has_edit_button_; }
    const std::string& SortField() const { return sort_field_; }
    bool ascending() const { return ascending_; }
    const CatalogCondition& filter_condition() const { return filter_condition_; }
    const CatalogCondition& base_condition() const { return base_condition_; }
    const std::string& search_field() const { return search_field_; }
    bool setup_done() const { return setup_done_; }
    ui::ModalResult ModalResult() const { return modal_result_; }
    bool closed() const { return closed_; }
    // Before the form is shown once more (a caller that shows one form
    // twice): no modal result yet, not closed.
    void PrepareToShow();
    ui::Dialogs& Dialogs() const { return services_.dialogs; }
    const ui::Clock& Clock() const { return services_.clock; }

    // Something the window shows changed (rows, columns, states).
    std::function<void()> on_changed;

    // Pushes the typed text of the focused editor (grid or bound edit) into
    // the open record.
    void PushEditorText();

protected:
    // The eight steps a descendant may override.
    virtual void ApplyEditingState();
    virtual void GetSaveBlockReason(std::string& reason);
    virtual void ValidateRecord(const RecordView& dataset);
    virtual void PrepareRecordForPost(RecordView& dataset);
    virtual void SetupFilters();
    virtual void AfterRefresh();
    virtual void TakeSelectedRecord();
    virtual void BuildFilterCondition();

    // A field's text in the grid: display true while drawing, false for the
    // in-place editor. Set by AfterRefresh.
    using DisplayHandler = std::function<std::string(const CatalogValue& value, bool display)>;
    void SetDisplayHandler(const std::string& field, DisplayHandler handler);
    void ClearDisplayHandlers() { display_handlers_.clear(); }

    // The data shown changed: another current row, a value, the state.
    virtual void DataChanged() {}
    // Another row became current (a move, an opening, a deletion); the
    // DataChanged of the move follows.
    virtual void CurrentRowChanged() {}
    // Reads the current row from the catalog through reader (the row as
    // stored, by its key); raises "Empty catalog record" when it is gone.
    void ReadCurrentRow(const std::function<void(const catalog::CatalogQuery&)>& reader);

    ui::Component* search_edit() const { return search_edit_; }
    ui::Component* group_list() const { return group_list_; }
    ui::Component* edit_check_box() const { return edit_check_; }
    CatalogGridColumn& Column(int i) { return columns_.at(static_cast<std::size_t>(i)); }
    std::string TableName() const;
    void NotifyChanged();

private:
    friend class TCatalogRecordQuery;
    struct ExtraFilter {
        ui::Component* list = nullptr;
        std::vector<CatalogCondition> conditions;
    };
    struct RecordEditor {
        ui::Component* component = nullptr;
        std::string field;
    };

    void BindActions();
    void BeforePost(RecordView& record);
    void RedrawSortArrows();
    void UpdateNavigator();
    int ColumnField(int column) const;
    std::string FieldText(int row, int column, bool display) const;
    // The focused editor's field and typed text, when it holds any.
    std::optional<std::pair<int, std::string>> TypedText() const;
    bool HasVisibleEditor(const std::string& field) const;
    // all: also the focused edit, dropping what was typed there.
    void ShowRecordEditors(bool all = false);

    CatalogFormServices services_;
    ui::FormModel form_;
    ui::Component* grid_ = nullptr;
    ui::Component* search_edit_ = nullptr;
    ui::Component* group_list_ = nullptr;
    ui::Component* edit_check_ = nullptr;
    ui::Component* save_reason_ = nullptr;
    bool has_edit_button_ = false;

    std::unique_ptr<catalog::TCatalogDatabase> database_;
    std::unique_ptr<catalog::CatalogRecordSet> query_;
    int kind_ = 0;
    std::string name_;
    std::string sort_field_;
    CatalogCondition filter_condition_;
    CatalogCondition base_condition_;
    std::string search_field_;
    bool ascending_ = true;
    bool editing_ = false;
    bool grid_model_ = false;
    std::vector<CatalogCondition> group_conditions_;
    std::vector<CatalogGridColumn> columns_;
    bool setup_done_ = false;
    bool filling_filters_ = false;
    bool updating_save_state_ = false;
    std::vector<ExtraFilter> extra_filters_;
    int open_mode_ = 0;

    bool grid_read_only_ = true;
    bool grid_enabled_ = true;
    std::optional<std::pair<int, std::string>> grid_editor_;
    std::vector<RecordEditor> record_editors_;
    std::vector<RecordEditor> field_controls_;
    ui::Component* focused_editor_ = nullptr;
    std::vector<std::pair<std::string, DisplayHandler>> display_handlers_;
    ui::ModalResult modal_result_ = ui::ModalResult::None;
    bool closed_ = false;
};

}  // namespace korv::catalog_ui
