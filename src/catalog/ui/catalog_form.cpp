/*
 * Runs a catalog form over one database table: it lists the rows in a grid and in bound edits,
 * filters and sorts them, and lets the user edit a record or choose one. SetupCatalogForm has to
 * come before OpenCatalogTable, which uses its table kind, sort field and saving model. Depending
 * on the kind, posting a row writes it to the database at once (TCatalogRecordQuery), or leaves it
 * pending until SaveCatalogRecord applies it. Callbacks of the record set refresh the navigator
 * and the edits, while ComputeSaveState decides whether Save is available and which reason is
 * shown. The open mode, the editing flag and text still being typed are shared by nearly all of
 * these steps.
 */
#include "catalog/ui/catalog_form.h"

#include <algorithm>

#include "settings/languages.h"
#include "settings/paths.h"
#include "app/ui/data_modules.h"
#include "base/errors.h"
#include "base/text.h"

namespace korv::catalog_ui {

using base::EDatabaseError;
using catalog::CatalogRecordSet;
using catalog::RecordSetState;

namespace {

const char* const kArrowUp = "\xE2\x86\x91 ";    // "↑ "
const char* const kArrowDown = "\xE2\x86\x93 ";  // "↓ "

// A text of section MAIN, empty when no table has it.
std::string MainText(const std::string& key) { return app::LangLookup("MAIN", key, ""); }

// The fallback is returned as it is, even when it is empty too. The candidates are built before
// the call, so each lookup in the list runs even if the first one succeeds.
std::string FirstOf(std::initializer_list<std::string> texts, const std::string& last) {
    for (const std::string& t : texts)
        if (!t.empty()) return t;
    return last;
}

// Picks the saving model. These kinds get a TCatalogRecordQuery, whose Post writes the row
// immediately; with the others a posted row stays pending until SaveCatalogRecord or
// CancelCatalogRecord.
bool IsGridEditingKind(int kind) { return kind == 1 || kind == 2 || kind == 6 || kind == 7; }

}  // namespace

// The names are a contract: SetupCatalogForm and ApplyEditingState fetch most of these actions
// through Act, which throws for a missing one, and HelpKey needs Action1. Some texts are defaults
// that SetupCatalogForm replaces with translated ones.
std::vector<ui::ComponentRow> CatalogActionRows() {
    using ui::ComponentKind;
    return {
        {.name = "Action1", .kind = ComponentKind::Action, .text = "Справка"},
        {.name = "aNew", .kind = ComponentKind::Action, .text = "Новая запись"},
        {.name = "aDelete", .kind = ComponentKind::Action, .text = "Удалить"},
        {.name = "aCopy", .kind = ComponentKind::Action, .text = "Копировать"},
        {.name = "aSave", .kind = ComponentKind::Action, .text = "Сохранить"},
        {.name = "aCancel", .kind = ComponentKind::Action, .text = "Отмена"},
        {.name = "aSelect", .kind = ComponentKind::Action, .text = "Выбрать"},
        {.name = "aClose", .kind = ComponentKind::Action, .text = "Закрыть"},
        {.name = "aEdit", .kind = ComponentKind::Action, .text = "Редактировать"},
    };
}

// The data module is looked up when a catalog is opened, not when this function is called, so a
// module created in between is used. Without one the database is created directly.
std::function<std::unique_ptr<catalog::TCatalogDatabase>(const std::string&)> DataModuleCatalogOpener() {
    return [](const std::string& path) {
        if (ui::TDM2* dm = ui::DM2()) return ui::NewCatalogDatabase(*dm, path, false);
        return catalog::CreateCatalogDatabase(path, false);
    };
}

// ------------------------------------------------------------ record query

TCatalogRecordQuery::TCatalogRecordQuery(TCatalogForm& form, catalog::TCatalogDatabase& db)
    : CatalogRecordSet(db), form_(form) {}

// True means that the edit is over, whether stored, dropped or never open. False means that the
// user chose to go on editing, so a caller has to stay on this row.
bool TCatalogRecordQuery::Post() {
    if (!Editing()) return true;
    // Taken before the editor's text enters the record, so that the Cancel answer below can put
    // back exactly the fields which that push changed.
    const std::vector<CatalogValue> before_push = CurrentValues();
    form_.PushEditorText();
    if (!form_.IsRecordModified()) {
        Cancel();
        return true;
    }
    // PostSilently sets this flag; the question is then skipped and the row is stored as if the
    // answer were Yes.
    if (!silent_post_) {
        switch (form_.Dialogs().Ask(app::Local().sSaveQuestion, ui::MessageButtons::YesNoCancel)) {
            case ui::MessageResult::Yes: break;
            case ui::MessageResult::No: Cancel(); return true;
            default:
                // The edit stays open, and what is still being typed stays
                // in its editor only: dropping it there (Escape) leaves the
                // row as it was before.
                for (std::size_t i = 0; i < Fields().size(); ++i)
                    if (!Fields()[i].read_only && !catalog::SameCatalogValue(Fields()[i], CurrentValues()[i], before_push[i]))
                        SetFieldValue(static_cast<int>(i), before_push[i]);
                return false;
        }
    }
    // State, values and key are read while the edit is still open, because the handler below needs
    // them to rebuild the edit after a failed write.
    const bool inserting = State() == RecordSetState::Insert;
    const std::vector<CatalogValue> typed = CurrentValues();
    const std::int64_t key = RowKey(RecNo());
    // Stands outside the try block on purpose of order: an exception from here passes straight to
    // the caller, and the restoring below covers only a failed write to the database.
    CatalogRecordSet::Post();
    try {
        ApplyCatalogChanges();
    } catch (...) {
        // The database is as it was before; what the user typed comes back
        // into an open edit of the row, so that nothing is lost.
        if (inserting ? Append() : (LocateKey(key) && (Edit(), Editing()))) {
            // The typed values are matched to fields by position, and read-only fields are left
            // out. If the row could not be reopened, nothing is put back.
            for (std::size_t i = 0; i < Fields().size(); ++i)
                if (!Fields()[i].read_only) SetFieldValue(static_cast<int>(i), typed[i]);
        }
        // The caller still gets the error although the edit is open again; otherwise a failed
        // write would look like a successful post.
        throw;
    }
    return true;
}

// The deletion is written to the database at once. If that fails, ApplyCatalogChanges drops the
// pending deletion and the exception goes on to the caller.
bool TCatalogRecordQuery::Delete() {
    if (!CatalogRecordSet::Delete()) return false;
    ApplyCatalogChanges();
    return true;
}

void TCatalogRecordQuery::ApplyCatalogChanges() {
    if (ChangeCount() == 0) return;
    try {
        ApplyUpdates();
    } catch (...) {
        // Besides undoing the transaction, the pending changes have to go: RefreshCatalogQuery
        // refuses to run while any are left. Post can restore an edit afterwards because it kept
        // its own copy of the values.
        catalog::CatalogRollbackQuietly(Database());
        CancelUpdates();
        throw;
    }
    form_.UpdateSaveState();
}

// The flag is held for this one call, so later posts, such as one caused by moving to another row,
// ask the question again.
bool TCatalogRecordQuery::PostSilently() {
    ui::ScopedFlag silent(silent_post_);
    return Post();
}

// -------------------------------------------------------------------- form

TCatalogForm::TCatalogForm(CatalogFormServices services, const std::string& design_name,
                           const std::vector<ui::ComponentRow>& design)
    : services_(std::move(services)), form_(design_name), name_(design_name) {
    form_.Build(design);
    // ApplyEditingState and UpdateNavigator fetch these through Act, which throws for an unknown
    // name, so a design without a navigator still needs the actions. They are added before
    // BindActions, which skips names it cannot find.
    for (const char* nav : {"nbFirst", "nbPrior", "nbNext", "nbLast", "nbPost", "nbCancel"})
        if (!form_.actions().Find(nav)) form_.actions().Add(nav);
    grid_ = &form_.Get("DBAdvGrid1");
    // Designs name the same control differently, so the first name found wins. These pointers stay
    // null when the design has no such control, and the code that uses them has to test for that.
    search_edit_ = form_.Find("AdvEdit1");
    if (!search_edit_) search_edit_ = form_.Find("cbTitle");
    group_list_ = form_.Find("FFilter");
    if (!group_list_) group_list_ = form_.Find("cbGroup");
    if (!group_list_) group_list_ = form_.Find("AdvComboBox2");
    edit_check_ = form_.Find("AdvOfficeCheckBox1");
    save_reason_ = form_.Find("lblSaveReason");
    // A button tied to aEdit puts the form into another way of working: editing is started by
    // Edit, New, Copy or Delete and ended by Save or Cancel, instead of being switched with the
    // check box.
    for (const auto& c : form_.components())
        if ((c->kind() == ui::ComponentKind::BitBtn || c->kind() == ui::ComponentKind::Button) && c->action &&
            base::AsciiEqualIgnoreCase(c->action->name(), "aEdit"))
            has_edit_button_ = true;
    BindActions();
    if (has_edit_button_) {
        Act("aEdit").SetCaption(CatalogFormText("aedit_caption", "Редактировать"));
        Act("aSave").SetCaption(CatalogFormText("asave_caption", "Сохранить"));
        Act("aCancel").SetCaption(CatalogFormText("acancel_caption", "Отмена"));
    }
    if (!services_.open_database) services_.open_database = DataModuleCatalogOpener();
}

TCatalogForm::~TCatalogForm() {
    // The query was built on a reference to the database, so it has to be destroyed first.
    query_.reset();
    database_.reset();
}

// For actions the form cannot do without: a missing one raises an error naming the form and the
// action. The const_cast lets const methods such as NavigatorPostVisible look actions up.
ui::Action& TCatalogForm::Act(const std::string& name) const {
    ui::Action* a = const_cast<ui::FormModel&>(form_).actions().Find(name);
    if (!a) throw base::EArgumentException("The form " + name_ + " has no action " + name);
    return *a;
}

void TCatalogForm::BindActions() {
    // An action that the design lacks is passed over here, unlike in Act, so one list of bindings
    // serves forms with different sets of actions.
    auto bind = [&](const char* name, std::function<void()> f) {
        if (ui::Action* a = form_.actions().Find(name)) a->OnExecute([f = std::move(f)](ui::Action&) { f(); });
    };
    bind("aNew", [this] { aNewExecute(); });
    bind("aDelete", [this] { aDeleteExecute(); });
    bind("aCopy", [this] { aCopyExecute(); });
    bind("aSave", [this] { aSaveExecute(); });
    bind("aCancel", [this] { aCancelExecute(); });
    bind("aSelect", [this] { aSelectExecute(); });
    bind("aClose", [this] { aCloseExecute(); });
    bind("aEdit", [this] { aEditExecute(); });
    bind("Action1", [this] { Action1Execute(); });
    bind("nbFirst", [this] { if (query_) query_->First(); });
    bind("nbPrior", [this] { if (query_) query_->Prior(); });
    bind("nbNext", [this] { if (query_) query_->Next(); });
    bind("nbLast", [this] { if (query_) query_->Last(); });
    // The navigator's Post stores the row without the question and does
    // nothing of its own.
    bind("nbPost", [this] { SaveCatalogRecord(); });
    // Drops the changes like aCancel, but does not leave the editing state as aCancelExecute does
    // in a form with an Edit button.
    bind("nbCancel", [this] { CancelCatalogRecord(); });
}

// The key is the lower-case form name, an underscore and the given key: for name_ "FCable_new" and
// key "caption" it is "fcable_new_caption".
std::string TCatalogForm::CatalogFormText(const std::string& key, const std::string& def) const {
    return app::LangMain(base::AsciiLower(name_) + "_" + key, def);
}

std::string TCatalogForm::TableName() const {
    return catalog::CatalogTableName(static_cast<catalog::TCatalogKind>(kind_));
}

void TCatalogForm::NotifyChanged() {
    if (on_changed) on_changed();
}

void TCatalogForm::SetupCatalogForm(int kind, const std::string& name, const std::string& caption,
                                    const std::string& sortField, const std::string& searchField,
                                    const std::vector<std::string>& fields, const std::vector<std::string>& captions,
                                    const std::vector<int>& widths) {
    // name_ is replaced before the first CatalogFormText call, since the text keys, the help file
    // lookup and the error messages are built from it.
    name_ = name;
    kind_ = kind;
    form_.SetCaption(CatalogFormText("caption", caption));
    grid_model_ = IsGridEditingKind(kind);
    sort_field_ = sortField;
    search_field_ = searchField;
    // Conductor and transformer lists start with the last names first.
    ascending_ = kind != 1 && name != "FTAT";
    // Without a search field there is nothing to search by, so the edit is hidden together with
    // the component that holds it.
    if (search_edit_) {
        search_edit_->SetVisible(!searchField.empty());
        if (ui::Component* toolbar = form_.Find(search_edit_->parent)) toolbar->SetVisible(search_edit_->visible);
    }

    auto text = [&](const std::string& key) { return CatalogFormText(key, ""); };
    if (edit_check_)
        edit_check_->SetCaption(FirstOf(
            {text("aedit_caption"), text("advofficecheckbox1_caption"), text("advofficecheckbox5_caption")},
            "Редактировать"));
    Act("aSelect").SetCaption(
        FirstOf({text("aselect_caption"), text("btnselect_caption"), MainText("form1_adbselectcatalog_caption")},
                "Выбрать"));
    Act("aClose").SetCaption(FirstOf(
        {text("aclose_caption"), text("btnclose_caption"), MainText("fconfig_new_aclose_caption")}, app::Local().sCancel));
    Act("aCopy").SetCaption(
        FirstOf({text("acopy_caption"), text("btncopy_caption"), MainText("form1_acopy_caption")}, "Copy"));
    Act("aSave").SetHint(FirstOf({text("asave_caption"), MainText("form1_atasksave_caption")}, "Save"));
    Act("aCancel").SetHint(FirstOf({text("acancel_caption")}, app::Local().sCancel));

    columns_.clear();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The number in the text key normally starts at 1, so index 0 reads "dbadvgrid1_column_1".
        // FReac_New counts from 0. In FCable_new index 3 reads column 5 and index 4 reads column
        // 7, so reordering its fields would attach captions to the wrong columns.
        int number = static_cast<int>(i) + 1;
        if (name == "FReac_New") number = static_cast<int>(i);
        if (name == "FCable_new" && i == 3) number = 5;
        if (name == "FCable_new" && i == 4) number = 7;
        CatalogGridColumn c;
        c.field = fields[i];
        c.caption = CatalogFormText("dbadvgrid1_column_" + std::to_string(number),
                                    i < captions.size() ? captions[i] : std::string());
        c.title = c.caption;
        if (i < widths.size()) c.width = widths[i];
        // Marks the column whose button DBAdvGrid1EditButtonClick answers; that method does
        // nothing for a field other than Color.
        c.ellipsis = base::AsciiEqualIgnoreCase(c.field, "Color");
        columns_.push_back(std::move(c));
    }

    Act("aNew").SetHint(app::LangText("catalog.new"));
    Act("aDelete").SetHint(app::LangText("catalog.delete"));
    // Until this is set, SearchChanged and AdvComboBox2Change ignore their events, so controls
    // that change during setup do not start a refresh.
    setup_done_ = true;
    ApplyEditingState();
}

void TCatalogForm::OpenCatalogTable(const std::string& path) {
    // The old query goes before the old database it works on, and both are gone before the opener
    // runs. If opening throws, the form is left without a query, a state the other methods test
    // for.
    query_.reset();
    database_.reset();
    database_ = services_.open_database(path);
    // SaveCatalogRecord casts the query to TCatalogRecordQuery when grid_model_ is set, so the
    // flag must not change while this query exists.
    if (grid_model_)
        query_ = std::make_unique<TCatalogRecordQuery>(*this, *database_);
    else
        query_ = std::make_unique<CatalogRecordSet>(*database_);
    query_->SetUpdateTable(TableName());
    query_->before_post = [this](RecordView& r) { BeforePost(r); };
    query_->after_scroll = [this] { CurrentRowChanged(); };
    // The navigator and the edits are brought up to date before the DataChanged hook and the
    // outside listener run, so both see controls that match the record.
    query_->data_changed = [this] {
        UpdateNavigator();
        ShowRecordEditors();
        DataChanged();
        NotifyChanged();
    };
    // The order matters: SetupFilters fills the lists, BuildFilterCondition reads their selected
    // items, and the refresh puts the resulting condition into its statement.
    SetupFilters();
    BuildFilterCondition();
    RefreshCatalogQuery();
}

void TCatalogForm::SetCatalogOpenMode(int mode) {
    open_mode_ = mode;
    // The current editing flag is applied again, because changing to mode 1 has to end the editing
    // state.
    SetCatalogEditing(editing_);
}

void TCatalogForm::SetCatalogEditing(bool on) {
    // Mode 1 is for choosing a record, so a request to edit is turned down there: on = true with
    // open_mode_ = 1 gives false, and the check box is set to match.
    editing_ = on && open_mode_ != 1;
    if (edit_check_) edit_check_->SetCheckState(editing_ ? 1 : 0);
    ApplyEditingState();
}

// ------------------------------------------------------------------ lists

void TCatalogForm::LoadGroupFilter() {
    if (!database_) return;
    // Filling a list can raise its change event. While the flag is set AdvComboBox2Change returns
    // at once, so a half-filled list does not cause a refresh.
    ui::ScopedFlag filling(filling_filters_);
    std::vector<std::string> items = {CatalogFormText("advcombobox2_item_0", "[Все]")};
    // Texts and conditions run in parallel. Item 0, which shows all records, is paired with an
    // empty condition, and later items get the condition at the same index.
    std::vector<CatalogCondition> conditions = {CatalogCondition{}};
    for (const CatalogValue& v : catalog::ReadCatalogColumn(*database_, CatalogGroupListStatement(TableName(), base_condition_))) {
        items.push_back(catalog::CatalogValueText(v));
        conditions.push_back(GroupItemCondition(v));
    }
    group_conditions_ = std::move(conditions);
    if (group_list_) {
        group_list_->SetItems(std::move(items));
        group_list_->SetVisible(true);
        group_list_->SetItemIndex(0);
    }
}

// The two lists have to match by position. Unlike LoadGroupFilter, this adds no item for all
// records and selects none, so the caller supplies both; an item without a condition filters
// nothing.
void TCatalogForm::SetGroupFilterItems(const std::vector<std::string>& texts,
                                       const std::vector<CatalogCondition>& conditions) {
    ui::ScopedFlag filling(filling_filters_);
    group_conditions_ = conditions;
    if (group_list_) group_list_->SetItems(texts);
}

// Calling this again with the same list name, in any letter case, refills the existing filter
// instead of adding a second one.
void TCatalogForm::AddFilterCombo(const std::string& listName, const std::string& field, int left, int width,
                                  const std::vector<std::string>& texts, const std::vector<int>& values) {
    ExtraFilter* filter = nullptr;
    for (auto& f : extra_filters_)
        if (base::AsciiEqualIgnoreCase(f.list->name(), listName)) filter = &f;
    if (!filter) {
        ui::Component* list = form_.Find(listName);
        if (!list) {
            // A form without a design place for the list gets one beside the
            // search edit.
            ui::ComponentRow row{listName.c_str(), ui::ComponentKind::ComboBox};
            // Kept in a named variable so that the pointer taken from it in the next statement is
            // still valid when the component is added.
            std::string parent = search_edit_ ? search_edit_->parent : std::string();
            row.parent = parent.c_str();
            list = &form_.Add(row);
        }
        extra_filters_.push_back({list, {}});
        // Taken after push_back, which may move the vector's elements; a pointer from before it
        // could dangle.
        filter = &extra_filters_.back();
    }
    ui::ScopedFlag filling(filling_filters_);
    // The parameter is numbered by the filter's position: the first gets "filter1", the second
    // "filter2". Distinct names keep the values apart when several conditions are joined into one
    // statement.
    const std::string param = "filter" + std::to_string(filter - extra_filters_.data() + 1);
    std::vector<std::string> items = {CatalogFormText("advcombobox2_item_0", "[Все]")};
    filter->conditions = {CatalogCondition{}};
    if (texts.empty()) {
        if (database_)
            for (const CatalogValue& v : catalog::ReadCatalogColumn(*database_, ExtraFilterStatement(TableName(), field))) {
                // Null values get no item of their own here, whereas LoadGroupFilter does keep
                // them.
                if (std::holds_alternative<std::nullptr_t>(v)) continue;
                items.push_back(catalog::CatalogValueText(v));
                filter->conditions.push_back(ExtraFilterItemCondition(field, param, v));
            }
    } else {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // A text without a value stands for its own index: three texts with values {5} filter
            // by 5, 1 and 2.
            std::int64_t value = i < values.size() ? values[i] : static_cast<std::int64_t>(i);
            items.push_back(texts[i]);
            filter->conditions.push_back(ExtraFilterItemCondition(field, param, value));
        }
    }
    filter->list->SetItems(std::move(items));
    filter->list->SetItemIndex(0);
}

// Without an open database the list is empty, which callers cannot tell from a table that has no
// values.
std::vector<std::string> TCatalogForm::LoadVoltageList(const std::string& field) {
    std::vector<std::string> out;
    if (!database_) return out;
    for (const CatalogValue& v : catalog::ReadCatalogColumn(*database_, VoltageListStatement(TableName(), field)))
        out.push_back(catalog::CatalogValueText(v));
    return out;
}

// Turns the selected items into one condition. No selection, or an index beyond the stored
// conditions, adds no restriction. For the extra lists index 0 is skipped too, as it means all
// records.
void TCatalogForm::BuildFilterCondition() {
    CatalogCondition c;
    if (group_list_) {
        int i = group_list_->ItemIndex();
        if (i >= 0 && i < static_cast<int>(group_conditions_.size())) c = group_conditions_[static_cast<std::size_t>(i)];
    }
    for (const ExtraFilter& f : extra_filters_) {
        int i = f.list->ItemIndex();
        if (i > 0 && i < static_cast<int>(f.conditions.size()))
            c = JoinConditions(c, f.conditions[static_cast<std::size_t>(i)]);
    }
    filter_condition_ = std::move(c);
}

// ---------------------------------------------------------------- refresh

void TCatalogForm::RefreshCatalogQuery() {
    // Reads the table anew with the current filter, sorting and search text. An edit still open is
    // dropped here without a question, so callers that must keep it save first.
    if (!query_) return;
    if (query_->Editing()) query_->Cancel();
    // Posted but unapplied changes would be lost by closing the query, so they stop the refresh
    // instead.
    if (query_->ChangeCount() > 0) throw EDatabaseError("Save or cancel changes before refreshing");
    query_->Close();
    catalog::CatalogRollback(*database_);
    query_->SetStatement(CatalogRefreshStatement(TableName(), JoinConditions(base_condition_, filter_condition_),
                                                 sort_field_, ascending_));
    const std::string text = search_edit_ ? search_edit_->Text() : std::string();
    query_->SetFilter(CatalogRecordSet::TextFilter(search_field_, text));
    // The text filter is on only when the form has a search field and something is typed;
    // otherwise every row that the statement returns is shown.
    query_->SetFiltered(!search_field_.empty() && !text.empty());
    // Text left from the grid's editor belongs to the row shown before; TypedText would otherwise
    // count it as input for the new current row.
    grid_editor_.reset();
    query_->Open();
    AfterRefresh();
    ApplyEditingState();
    RedrawSortArrows();
    NotifyChanged();
}

void TCatalogForm::RedrawSortArrows() {
    for (auto& c : columns_) {
        if (!c.caption.empty()) c.title = c.caption;
        if (!c.field.empty() && base::AsciiEqualIgnoreCase(c.field, sort_field_))
            c.title = (ascending_ ? kArrowUp : kArrowDown) + c.title;
    }
}

void TCatalogForm::SearchChanged() {
    // Ignored while editing, because the refresh would cancel the open edit.
    if (setup_done_ && !editing_) RefreshCatalogQuery();
}

void TCatalogForm::AdvComboBox2Change() {
    if (!setup_done_ || editing_ || filling_filters_) return;
    BuildFilterCondition();
    RefreshCatalogQuery();
}

void TCatalogForm::DBAdvGrid1ClickSort(int column) {
    if (editing_ || !query_) return;
    if (column < 0 || column >= static_cast<int>(columns_.size())) return;
    const std::string& field = columns_[static_cast<std::size_t>(column)].field;
    if (field.empty()) return;
    // Another column starts in ascending order, and a click on the current one reverses it. A list
    // of kind 1 starts descending, so the first click on its sort column makes it ascending.
    if (!base::AsciiEqualIgnoreCase(field, sort_field_)) {
        sort_field_ = field;
        ascending_ = true;
    } else {
        ascending_ = !ascending_;
    }
    RefreshCatalogQuery();
}

// ------------------------------------------------------------ editing state

void TCatalogForm::ApplyEditingState() {
    // The controls follow from open mode, editing flag and query alone, so this has to be called
    // after any of them changes. General rules come first; the block for forms with an Edit button
    // then overrides some of them.
    const bool active = open_mode_ != 1 && editing_ && query_;
    grid_read_only_ = !active;
    if (edit_check_) edit_check_->SetVisible(!(open_mode_ == 1 || has_edit_button_));
    Act("aSelect").SetVisible(open_mode_ == 1);
    for (const char* a : {"aNew", "aDelete", "aCopy"}) Act(a).SetEnabled(active);
    Act("nbPost").SetVisible(grid_model_ && active);
    Act("nbCancel").SetVisible(grid_model_ && active);
    UpdateSaveState();
    Act("aCancel").SetEnabled(active);
    if (search_edit_) search_edit_->SetEnabled(!active);
    if (group_list_) group_list_->SetEnabled(!active);
    for (auto& f : extra_filters_) f.list->SetEnabled(!active);
    grid_enabled_ = true;
    // Here New, Copy and Delete are available while not editing, the reverse of the general rule
    // above, because these commands start the editing state themselves. The block therefore has to
    // follow the general assignments.
    if (has_edit_button_) {
        const bool open = query_ && query_->Active();
        Act("aEdit").SetVisible(open_mode_ != 1);
        Act("aCopy").SetVisible(open_mode_ != 1);
        const bool can_edit = open_mode_ != 1 && !active && open && !query_->IsEmpty();
        Act("aEdit").SetEnabled(can_edit);
        Act("aCopy").SetEnabled(can_edit);
        Act("aDelete").SetEnabled(can_edit);
        Act("aNew").SetEnabled(open_mode_ != 1 && !active && open);
        // The grid is locked during an edit so that the user cannot move to another row under the
        // bound edits.
        grid_enabled_ = !active;
    }
    UpdateNavigator();
    NotifyChanged();
}

void TCatalogForm::UpdateNavigator() {
    // Rows count from 0. With 5 rows and rec = 4, First and Prior are enabled and Next and Last
    // are not; with no rows rec is -1 and all four are off.
    const bool rows = query_ && query_->Active() && !query_->IsEmpty();
    const int rec = rows ? query_->RecNo() : -1;
    const bool active = open_mode_ != 1 && editing_ && query_;
    const bool enabled = !(has_edit_button_ && active);
    Act("nbFirst").SetEnabled(enabled && rows && rec > 0);
    Act("nbPrior").SetEnabled(enabled && rows && rec > 0);
    Act("nbNext").SetEnabled(enabled && rows && rec < query_->RecordCount() - 1);
    Act("nbLast").SetEnabled(enabled && rows && rec < query_->RecordCount() - 1);
    Act("nbCancel").SetEnabled(enabled && query_ && query_->Editing());
}

bool TCatalogForm::NavigatorPostVisible() const { return Act("nbPost").visible(); }

// An override that sets a text here blocks saving and shows that text. It is asked only while an
// edit is open, and before the typed text is parsed or the record validated.
void TCatalogForm::GetSaveBlockReason(std::string& reason) { reason.clear(); }
// An override reports a bad record by throwing. The text of an EDatabaseError is shown to the user
// as the reason; other exceptions are replaced by a general message in ComputeSaveState.
void TCatalogForm::ValidateRecord(const RecordView&) {}
// Runs after ValidateRecord in BeforePost, so values that an override sets here are not validated
// again.
void TCatalogForm::PrepareRecordForPost(RecordView&) {}
void TCatalogForm::SetupFilters() {}
void TCatalogForm::AfterRefresh() {}
void TCatalogForm::TakeSelectedRecord() {}

// ------------------------------------------------------------- save state

std::optional<std::pair<int, std::string>> TCatalogForm::TypedText() const {
    // Finds text that is so far only in an editor and returns it with its field index. Open grid
    // text comes first; a bound edit counts only if it has the focus, can be changed, and differs
    // from the record's value.
    if (!query_ || !query_->Active()) return std::nullopt;
    if (grid_model_ && grid_editor_ && grid_editor_->first >= 0 && !grid_read_only_) return grid_editor_;
    if (!focused_editor_) return std::nullopt;
    const ui::Component& c = *focused_editor_;
    if (!form_.IsVisibleInModel(c) || !c.enabled || c.read_only()) return std::nullopt;
    for (const RecordEditor& e : record_editors_) {
        if (e.component != focused_editor_) continue;
        int field = query_->FieldIndex(e.field);
        if (field < 0 || query_->IsEmpty()) return std::nullopt;
        const std::string stored = catalog::CatalogValueText(query_->CurrentValues()[static_cast<std::size_t>(field)]);
        if (c.Text() == stored) return std::nullopt;
        return std::make_pair(field, c.Text());
    }
    return std::nullopt;
}

bool TCatalogForm::HasVisibleEditor(const std::string& field) const {
    for (const auto* list : {&record_editors_, &field_controls_})
        for (const RecordEditor& e : *list)
            if (base::AsciiEqualIgnoreCase(e.field, field) && form_.IsVisibleInModel(*e.component)) return true;
    return false;
}

// Answers two questions without touching the record: whether there is something to save, and what
// prevents it. An empty reason together with changed means that Save may run.
FormSaveState TCatalogForm::ComputeSaveState() {
    FormSaveState s;
    if (!query_ || !query_->Active()) return s;
    s.changed = query_->ChangeCount() > 0 || query_->State() == RecordSetState::Insert;
    if (query_->Editing()) {
        std::string reason;
        GetSaveBlockReason(reason);
        if (!reason.empty()) {
            // Marked as changed because UpdateSaveState shows a reason only then; otherwise it
            // would say that nothing was changed.
            s.changed = true;
            s.reason = reason;
            return s;
        }
    }
    if (query_->IsEmpty()) return s;
    const auto& fields = query_->Fields();
    // A copy, so that text still being typed can be tried out and validated while the record keeps
    // its values.
    std::vector<CatalogValue> work = query_->CurrentValues();
    if (auto typed = TypedText()) {
        try {
            RecordView(fields, work).SetTextAt(typed->first, typed->second);
        } catch (const std::exception&) {
            // Text that cannot be converted to the field's type is still a change by the user, so
            // it is reported as an error rather than ignored.
            s.changed = true;
            s.reason = app::LangText("save.reason.invalid_number");
            return s;
        }
    }
    if (!s.changed) {
        const auto& stored = query_->CurrentOldValues();
        for (std::size_t i = 0; i < fields.size() && !s.changed; ++i) {
            if (fields[i].read_only) continue;
            // In a form with bound controls, a difference counts only if the user can see an
            // editor for the field; a hidden field alone does not enable Save. A form without such
            // controls compares every writable field.
            if ((!record_editors_.empty() || !field_controls_.empty()) && !HasVisibleEditor(fields[i].name)) continue;
            if (!catalog::SameCatalogValue(fields[i], work[i], stored[i])) s.changed = true;
        }
    }
    // Validated only when something changed, so an untouched record that breaks a rule shows no
    // complaint.
    if (s.changed) {
        try {
            ValidateRecord(RecordView(fields, work));
        } catch (const EDatabaseError& e) {
            s.reason = e.what();
        } catch (const std::exception&) {
            s.reason = app::LangText("save.invalid_fields");
        }
    }
    return s;
}

bool TCatalogForm::RecordValidates() {
    // Without an open edit there is nothing to check, which counts as valid. Text still in an
    // editor is not looked at, so SaveCatalogRecord pushes it into the record first.
    if (!query_ || !query_->Active() || !query_->Editing()) return true;
    try {
        ValidateRecord(query_->Current());
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void TCatalogForm::UpdateSaveState() {
    // Setting captions and running the validation hooks may lead back here; the flag stops such a
    // nested call.
    if (updating_save_state_) return;
    ui::ScopedFlag guard(updating_save_state_);
    const bool active = open_mode_ != 1 && editing_ && query_ && query_->Active();
    FormSaveState st;
    if (active) st = ComputeSaveState();
    const bool can_save = active && !filling_filters_ && st.changed && st.reason.empty();
    Act("aSave").SetEnabled(can_save);
    if (grid_model_) Act("nbPost").SetEnabled(can_save);
    if (save_reason_) {
        std::string text;
        if (active) {
            if (filling_filters_)
                text = app::LangText("save.reason.loading");
            else if (st.changed)
                text = st.reason;
            else
                text = app::LangText("save.reason.unchanged");
        }
        save_reason_->SetHint(text);
        // The label has room for the first line only, and the hint keeps the whole text: "A\nB"
        // gives the caption "A". Without a line break the caption is the full text.
        const std::string caption = text.substr(0, text.find('\n'));
        if (save_reason_->Caption() != caption) save_reason_->SetCaption(caption);
        if (save_reason_->visible != active) save_reason_->SetVisible(active);
    }
}

void TCatalogForm::BeforePost(RecordView& record) {
    // Validation comes first, so a bad record stops the post by its exception before anything in
    // it is altered.
    ValidateRecord(record);
    PrepareRecordForPost(record);
    // A writable Date field is stamped with the current time at each post, replacing whatever was
    // entered there.
    const int date = record.FieldIndex("Date");
    if (date >= 0 && !record.Fields()[static_cast<std::size_t>(date)].read_only)
        record.SetValueAt(date, ui::FormatDateTime(services_.clock.Now()));
}

void TCatalogForm::PushEditorText() {
    // Does nothing without an open edit. RecordEditorChanged and GridEditorChanged therefore open
    // one as soon as the user types; otherwise the text would not reach the record.
    if (!query_ || !query_->Active() || query_->IsEmpty() || !query_->Editing()) return;
    if (auto typed = TypedText()) query_->SetFieldText(typed->first, typed->second);
}

// --------------------------------------------------------- save and cancel

void TCatalogForm::SaveCatalogRecord() {
    if (!query_) return;
    if (grid_model_) {
        // Posting is the whole save in this model, since TCatalogRecordQuery writes the row to the
        // database itself.
        if (query_->Editing()) static_cast<TCatalogRecordQuery&>(*query_).PostSilently();
        return;
    }
    // Checked before the text is pushed, so unreadable input or a failed rule raises its reason
    // while the record still holds its earlier values.
    FormSaveState st = ComputeSaveState();
    if (!st.reason.empty()) throw EDatabaseError(st.reason);
    if (st.changed && TypedText()) PushEditorText();
    // An edit opened without a real change is closed again, so the row is not written and gets no
    // new date.
    if (!IsRecordModified()) {
        query_->Cancel();
        return;
    }
    if (!RecordValidates()) throw EDatabaseError(app::LangText("save.invalid_fields"));
    if (query_->Editing()) query_->Post();
    if (query_->ChangeCount() == 0) return;
    try {
        query_->ApplyUpdates();
    } catch (...) {
        // The catalog stays as it was; the pending changes stay for another
        // Save or a Cancel.
        catalog::CatalogRollbackQuietly(*database_);
        throw;
    }
    // The current row's key, a new row's included: it is shown again after
    // the table is read anew.
    const std::int64_t tag = query_->IsEmpty() ? 0 : query_->RowKey(query_->RecNo());
    RefreshCatalogQuery();
    // The result is not used: if the current filter no longer shows the saved row, the list stays
    // where the refresh left it.
    if (tag != 0) query_->LocateKey(tag);
}

void TCatalogForm::CancelCatalogRecord() {
    if (!query_) return;
    query_->Cancel();
    grid_editor_.reset();
    // With true, even the edit being typed in is overwritten, because its text is being discarded
    // as well.
    ShowRecordEditors(true);
    // No rereading is needed in this model: a posted row has already been written or its change
    // dropped, so cancelling the open edit is enough.
    if (grid_model_) {
        UpdateSaveState();
        return;
    }
    // Has to precede RefreshCatalogQuery, which throws while changes are pending.
    query_->CancelUpdates();
    query_->Close();
    catalog::CatalogRollback(*database_);
    RefreshCatalogQuery();
    ShowRecordEditors(true);
}

void TCatalogForm::CopyCatalogRecord() {
    if (grid_read_only_ || !query_ || !query_->Active() || query_->IsEmpty()) return;
    // An open edit is settled first, and the copy is given up if the user chooses to go on
    // editing.
    if (query_->Editing() && !query_->Post()) return;
    // Checked again because settling the edit can remove the only row, for instance a new one that
    // was dropped.
    if (query_->IsEmpty()) return;
    // Saved before Append, which makes the new blank row the current one.
    const std::vector<CatalogValue> values = query_->CurrentValues();
    if (!query_->Append()) return;
    const auto& fields = query_->Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Tag is left out so that the copy does not take over the key of its source.
        if (fields[i].read_only || base::AsciiEqualIgnoreCase(fields[i].name, "Tag")) continue;
        query_->SetFieldValue(static_cast<int>(i), values[i]);
    }
    const int title = query_->FieldIndex("Title");
    if (title >= 0)
        query_->SetFieldText(title, catalog::CatalogValueText(values[static_cast<std::size_t>(title)]) + " (" +
                                        app::LangText("catalog.copy_suffix") + ")");
}

// ---------------------------------------------------------------- commands

void TCatalogForm::aNewExecute() {
    // Editing is switched on first, since it clears grid_read_only_, which the next line tests
    // before adding a row.
    if (has_edit_button_) SetCatalogEditing(true);
    if (!grid_read_only_ && query_ && query_->Active()) query_->Append();
    UpdateSaveState();
}

void TCatalogForm::aDeleteExecute() {
    if (!query_ || !query_->Active() || query_->IsEmpty() || open_mode_ == 1) return;
    // In a form with an Edit button the grid is read-only while browsing, yet deleting is allowed
    // there, so the action's own enabled state decides.
    if (grid_read_only_ && !(has_edit_button_ && Act("aDelete").enabled())) return;
    if (grid_model_) {
        if (!query_->CheckBrowseMode()) return;
        if (query_->IsEmpty()) return;
    }
    if (services_.dialogs.Ask(app::LangText("catalog.delete"), ui::MessageButtons::YesNo) != ui::MessageResult::Yes)
        return;
    // In a form outside the grid model the deletion stays pending, so the editing state is needed
    // to offer Save and Cancel for it.
    if (has_edit_button_) SetCatalogEditing(true);
    query_->Delete();
    ApplyEditingState();
}

void TCatalogForm::aCopyExecute() {
    if (has_edit_button_) SetCatalogEditing(true);
    CopyCatalogRecord();
    UpdateSaveState();
}

void TCatalogForm::aSaveExecute() {
    // If saving throws, the next line is not reached and the form stays in the editing state with
    // the user's input.
    SaveCatalogRecord();
    if (has_edit_button_) SetCatalogEditing(false);
}

void TCatalogForm::aCancelExecute() {
    CancelCatalogRecord();
    if (has_edit_button_) SetCatalogEditing(false);
}

void TCatalogForm::aEditExecute() {
    if (!query_ || !query_->Active() || query_->IsEmpty()) return;
    SetCatalogEditing(true);
    query_->Edit();
}

void TCatalogForm::aSelectExecute() {
    if (open_mode_ != 1 || !query_ || !query_->Active() || query_->IsEmpty()) return;
    // The record is taken while the query still stands on the chosen row. Ok is set before closing
    // because FormClose turns a result of None into Cancel.
    TakeSelectedRecord();
    modal_result_ = ui::ModalResult::Ok;
    // The user can stop the closing at the save question; the result is then taken back, so the
    // open form does not report a choice.
    if (!FormClose()) modal_result_ = ui::ModalResult::None;
}

void TCatalogForm::aCloseExecute() { FormClose(); }

void TCatalogForm::PrepareToShow() {
    // A form object can be shown more than once. FormClose keeps a result other than None, so an
    // earlier Ok would otherwise survive a later plain close.
    modal_result_ = ui::ModalResult::None;
    closed_ = false;
}

bool TCatalogForm::FormClose() {
    // Returns false, with the form still open, when the user cancels or the save fails. The error
    // is shown here instead of being passed on.
    if (IsRecordModified()) {
        switch (services_.dialogs.Ask(app::Local().sSaveQuestion, ui::MessageButtons::YesNoCancel)) {
            case ui::MessageResult::Yes:
                try {
                    SaveCatalogRecord();
                } catch (const std::exception& e) {
                    services_.dialogs.ShowMessage(e.what(), ui::MessageKind::Error);
                    return false;
                }
                break;
            case ui::MessageResult::No: CancelCatalogRecord(); break;
            default: return false;
        }
    }
    if (modal_result_ == ui::ModalResult::None) modal_result_ = ui::ModalResult::Cancel;
    closed_ = true;
    // The window closes on seeing it.
    NotifyChanged();
    return true;
}

void TCatalogForm::Action1Execute() {
    const std::string path = app::FindHelpFile(app::GetAppBaseDir(), app::GetLangCode(), name_);
    if (path.empty()) {
        services_.dialogs.ShowMessage(app::HelpFileMissingText(name_), ui::MessageKind::Information);
        return;
    }
    services_.launcher.OpenUri(path);
}

bool TCatalogForm::HelpKey(const std::string& key) {
    if (key != "F1") return false;
    Act("Action1").Execute();
    return true;
}

void TCatalogForm::AdvOfficeCheckBox1Click() {
    if (!edit_check_) return;
    const bool ticked = edit_check_->CheckState() == 1;
    // SetCatalogEditing sets the check box itself, so a click event that only repeats the current
    // state must not ask or switch anything.
    if (ticked == editing_) return;
    if (!ticked && IsRecordModified()) {
        switch (services_.dialogs.Ask(app::Local().sSaveQuestion, ui::MessageButtons::YesNoCancel)) {
            case ui::MessageResult::Yes:
                try {
                    SaveCatalogRecord();
                } catch (...) {
                    // The user has already cleared the tick, so it is set again: the record is
                    // unsaved and the form remains in editing.
                    SetCatalogEditing(true);
                    throw;
                }
                break;
            case ui::MessageResult::No: CancelCatalogRecord(); break;
            default: SetCatalogEditing(true); return;
        }
    }
    SetCatalogEditing(ticked);
}

// -------------------------------------------------------------------- grid

int TCatalogForm::ColumnField(int column) const {
    // Returns -1 for a bad column as well as for a field the query lacks. GridEditorChanged stores
    // that -1, and TypedText then passes over it.
    if (!query_ || column < 0 || column >= static_cast<int>(columns_.size())) return -1;
    return query_->FieldIndex(columns_[static_cast<std::size_t>(column)].field);
}

int TCatalogForm::GridRowCount() const { return query_ && query_->Active() ? query_->RecordCount() : 0; }

int TCatalogForm::GridCurrentRow() const { return query_ && query_->Active() ? query_->RecNo() : -1; }

// One handler is kept per field, and setting another replaces it. The handler serves both the
// shown text and the text to edit, told apart by its second argument.
void TCatalogForm::SetDisplayHandler(const std::string& field, DisplayHandler handler) {
    for (auto& h : display_handlers_)
        if (base::AsciiEqualIgnoreCase(h.first, field)) {
            h.second = std::move(handler);
            return;
        }
    display_handlers_.emplace_back(field, std::move(handler));
}

std::string TCatalogForm::FieldText(int row, int column, bool display) const {
    const int f = ColumnField(column);
    if (f < 0 || row < 0 || row >= GridRowCount()) return "";
    const CatalogValue& v = query_->Cell(row, f);
    for (const auto& h : display_handlers_)
        if (base::AsciiEqualIgnoreCase(h.first, query_->Fields()[static_cast<std::size_t>(f)].name))
            return h.second(v, display);
    return catalog::CatalogValueText(v);
}

std::string TCatalogForm::GridCellText(int row, int column) const { return FieldText(row, column, true); }

std::string TCatalogForm::GridEditText(int row, int column) const { return FieldText(row, column, false); }

std::optional<std::int32_t> TCatalogForm::GridCellColor(int row, int column) const {
    const int f = ColumnField(column);
    if (f < 0 || row < 0 || row >= GridRowCount()) return std::nullopt;
    if (!base::AsciiEqualIgnoreCase(query_->Fields()[static_cast<std::size_t>(f)].name, "Color")) return std::nullopt;
    const CatalogValue& v = query_->Cell(row, f);
    // A color may be stored as an integer or as a floating-point number, whose fraction is cut
    // off. Null or text gives no color.
    if (std::holds_alternative<std::int64_t>(v)) return static_cast<std::int32_t>(std::get<std::int64_t>(v));
    if (std::holds_alternative<double>(v)) return static_cast<std::int32_t>(std::get<double>(v));
    return std::nullopt;
}

bool TCatalogForm::GridSelectRow(int row) {
    if (!query_ || !query_->Active()) return false;
    return query_->MoveTo(row);
}

void TCatalogForm::GridSetCellText(int row, int column, const std::string& text) {
    if (grid_read_only_ || !query_ || !query_->Active()) return;
    // Moving to another row can be refused when an edit is open there and the user keeps it; the
    // text is then not written to the wrong row.
    if (row != query_->RecNo() && !query_->MoveTo(row)) return;
    const int f = ColumnField(column);
    if (f < 0) return;
    query_->SetFieldText(f, text);
    // The text is in the record now; keeping the editor's copy would make TypedText report it as
    // still being typed.
    grid_editor_.reset();
    UpdateSaveState();
}

void TCatalogForm::GridEditorChanged(int column, std::optional<std::string> text) {
    // No text means that the grid's editor has closed. With text, the first change also opens an
    // edit of the row, so that it can be saved or cancelled.
    if (!text) {
        grid_editor_.reset();
    } else {
        grid_editor_ = std::make_pair(ColumnField(column), *text);
        if (!grid_read_only_ && query_ && query_->Active() && !query_->Editing()) query_->Edit();
    }
    UpdateSaveState();
}

void TCatalogForm::DBAdvGrid1DblClickCell(int row, int column) {
    if (open_mode_ == 1) Act("aSelect").Execute();
}

void TCatalogForm::DBAdvGrid1EditButtonClick(int column) {
    if (grid_read_only_ || !query_ || !query_->Active() || query_->IsEmpty()) return;
    const int f = ColumnField(column);
    if (f < 0 || !base::AsciiEqualIgnoreCase(query_->Fields()[static_cast<std::size_t>(f)].name, "Color")) return;
    const std::int32_t current = GridCellColor(query_->RecNo(), column).value_or(0);
    std::optional<ui::StoredColor> chosen = services_.dialogs.ChooseColor(current);
    if (!chosen) return;
    // The edit is opened after a color was chosen, so closing the dialog without a choice leaves
    // the row untouched.
    query_->Edit();
    query_->SetFieldValue(f, std::int64_t{*chosen});
    UpdateSaveState();
}

void TCatalogForm::ReadCurrentRow(const std::function<void(const catalog::CatalogQuery&)>& reader) {
    if (!query_ || !query_->Active() || query_->IsEmpty()) throw EDatabaseError("Empty catalog record");
    const std::int64_t tag = query_->RowKey(query_->RecNo());
    // A transaction that was already open belongs to earlier work and is left alone; only one
    // started by this read is rolled back, both on success and on error.
    const bool in_transaction = database_->InTransaction();
    try {
        auto q = catalog::CatalogQueryByTag(*database_, static_cast<catalog::TCatalogKind>(kind_), tag);
        reader(*q);
    } catch (...) {
        if (!in_transaction) catalog::CatalogRollbackQuietly(*database_);
        throw;
    }
    if (!in_transaction) catalog::CatalogRollback(*database_);
}

// ------------------------------------------------------------ bound edits

void TCatalogForm::BindRecordEditor(const std::string& component, const std::string& field) {
    record_editors_.push_back({&form_.Get(component), field});
    ShowRecordEditors();
}

// Unlike a bound record editor, such a control is neither filled nor read here. It makes changes
// of its field count in ComputeSaveState while it is visible.
void TCatalogForm::BindFieldControl(const std::string& component, const std::string& field) {
    field_controls_.push_back({&form_.Get(component), field});
}

void TCatalogForm::SetFocusedEditor(const std::string& component) {
    ui::Component* next = component.empty() ? nullptr : form_.Find(component);
    // What was typed into the edit that loses the focus goes into the
    // record first, so that no typing is lost when the rows are shown anew.
    if (next != focused_editor_) PushEditorText();
    focused_editor_ = next;
}

void TCatalogForm::RecordEditorChanged(const std::string& component) {
    // The first change opens the edit, without which PushEditorText would ignore the typed text.
    if (query_ && query_->Active() && !query_->Editing() && !grid_read_only_ && !query_->IsEmpty()) query_->Edit();
    UpdateSaveState();
}

bool TCatalogForm::IsRecordEditor(const ui::Component& c) const {
    for (const RecordEditor& e : record_editors_)
        if (e.component == &c) return true;
    return false;
}

bool TCatalogForm::IsFilterList(const ui::Component& c) const {
    if (&c == group_list_) return true;
    for (const ExtraFilter& f : extra_filters_)
        if (f.list == &c) return true;
    return false;
}

void TCatalogForm::RecordEditorExit(const std::string& component) {
    ui::Component* c = form_.Find(component);
    // If the focus has already moved on, a late exit event must not clear the newly focused
    // editor.
    if (c == focused_editor_) {
        PushEditorText();
        focused_editor_ = nullptr;
    }
    UpdateSaveState();
}

void TCatalogForm::ShowRecordEditors(bool all) {
    if (record_editors_.empty()) return;
    const bool rows = query_ && query_->Active() && !query_->IsEmpty();
    // Unless all is set, the edit being typed in is skipped, so a refresh of the record does not
    // wipe out unfinished input.
    const bool typing = !all && TypedText().has_value();
    for (const RecordEditor& e : record_editors_) {
        if (typing && e.component == focused_editor_) continue;
        std::string text;
        if (rows) {
            const int f = query_->FieldIndex(e.field);
            if (f >= 0) text = catalog::CatalogValueText(query_->CurrentValues()[static_cast<std::size_t>(f)]);
        }
        // An edit that already shows the value is left alone, which avoids needless change events.
        if (e.component->Text() != text) e.component->SetText(text);
    }
}

}  // namespace korv::catalog_ui
