/*
 * Runs the tower catalog window: a filtered list, an editor for one tower with its circuit and
 * shield wire points, and a preview of those points. The draft current_ is the centre: moving in
 * the list loads it from the database, TowerToControls shows it, ControlsToTower reads the
 * controls back, and SaveTowerEdit stores it. Two flags steer this: editing_ holds the list still
 * while a draft is open, and updating_ mutes the handlers while code fills the controls.
 * OpenTowerCatalog has to run before there is a list to browse or a tower to edit.
 */
#include "catalog/ui/tower_form.h"

#include <algorithm>

#include "app/ui/icons.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"

namespace korv::catalog_ui {

using catalog::TTowerPoint;
using catalog::TTowerPoints;
using ui::ComponentKind;
using ui::ComponentRow;

namespace {

// The default text of the "no filter" item. The filters test the item index, not this text, so a
// translation may differ.
const char* const kAll = "[Все]";

// The window as data. A parent is listed before its children, and buttons with an action name
// share that action's caption and enabled state, so the code below switches actions and not
// buttons. The header controls start locked; UpdateTowerControls opens them for editing.
std::vector<ComponentRow> TowerDesign() {
    return {
        {.name = "Action1", .kind = ComponentKind::Action, .text = "Справка"},
        {.name = "aEdit", .kind = ComponentKind::Action, .text = "Изменить"},
        {.name = "aNew", .kind = ComponentKind::Action, .text = "Новая"},
        {.name = "aCopy", .kind = ComponentKind::Action, .text = "Копировать"},
        {.name = "aDelete", .kind = ComponentKind::Action, .text = "Удалить опору"},
        {.name = "aSave", .kind = ComponentKind::Action, .text = "Сохранить опору"},
        {.name = "aCancel", .kind = ComponentKind::Action, .text = "Отмена"},
        {.name = "aSelect", .kind = ComponentKind::Action, .text = "Выбрать"},
        {.name = "aClose", .kind = ComponentKind::Action, .text = "Закрыть"},
        {.name = "aCircuitAdd", .kind = ComponentKind::Action, .text = "Цепь +"},
        {.name = "aCircuitDel", .kind = ComponentKind::Action, .text = "Цепь −"},
        {.name = "aShieldAdd", .kind = ComponentKind::Action, .text = "Трос +"},
        {.name = "aShieldDelete", .kind = ComponentKind::Action, .text = "Трос −"},
        {.name = "pnlList", .kind = ComponentKind::Panel},
        {.name = "pnlFilters", .kind = ComponentKind::Panel, .parent = "pnlList", .flags = ui::cfHorizontal},
        {.name = "AdvEdit1", .kind = ComponentKind::Edit, .parent = "pnlFilters"},
        {.name = "AdvComboBox1", .kind = ComponentKind::ComboBox, .parent = "pnlFilters"},
        {.name = "AdvComboBox2", .kind = ComponentKind::ComboBox, .parent = "pnlFilters"},
        {.name = "AdvComboBox3", .kind = ComponentKind::ComboBox, .parent = "pnlFilters"},
        {.name = "DBAdvGrid1", .kind = ComponentKind::Grid, .parent = "pnlList", .flags = ui::cfExpand},
        {.name = "DBNavigator1", .kind = ComponentKind::Panel, .parent = "pnlList", .flags = ui::cfHorizontal},
        {.name = "pnlTower", .kind = ComponentKind::Panel, .flags = ui::cfExpand},
        {.name = "pnlHeader", .kind = ComponentKind::Panel, .parent = "pnlTower", .flags = ui::cfHorizontal},
        {.name = "lblTowerName", .kind = ComponentKind::Label, .parent = "pnlHeader", .text = "Наименование"},
        {.name = "edtTowerName", .kind = ComponentKind::Edit, .parent = "pnlHeader", .flags = ui::cfReadOnly},
        {.name = "lblTowerVoltage", .kind = ComponentKind::Label, .parent = "pnlHeader", .text = "Напряжение, кВ"},
        {.name = "edtTowerVoltage", .kind = ComponentKind::ComboBox, .parent = "pnlHeader", .flags = ui::cfDisabled},
        {.name = "lblTowerGroup", .kind = ComponentKind::Label, .parent = "pnlHeader", .text = "Группа"},
        {.name = "edtTowerGroup",
         .kind = ComponentKind::ComboBox,
         .parent = "pnlHeader",
         .flags = ui::cfDisabled | ui::cfEditable},
        {.name = "Tower_mm", .kind = ComponentKind::ComboBox, .parent = "pnlHeader", .flags = ui::cfDisabled},
        {.name = "pnlPoints", .kind = ComponentKind::Panel, .parent = "pnlTower", .flags = ui::cfHorizontal},
        {.name = "pnlCircuits", .kind = ComponentKind::Panel, .parent = "pnlPoints"},
        {.name = "DBAdvGrid3", .kind = ComponentKind::Grid, .parent = "pnlCircuits", .flags = ui::cfExpand},
        {.name = "pnlCircuitButtons", .kind = ComponentKind::Panel, .parent = "pnlCircuits", .flags = ui::cfHorizontal},
        {.name = "btnCircuitFirst", .kind = ComponentKind::BitBtn, .parent = "pnlCircuitButtons"},
        {.name = "btnCircuitPrior", .kind = ComponentKind::BitBtn, .parent = "pnlCircuitButtons"},
        {.name = "btnCircuitNext", .kind = ComponentKind::BitBtn, .parent = "pnlCircuitButtons"},
        {.name = "btnCircuitLast", .kind = ComponentKind::BitBtn, .parent = "pnlCircuitButtons"},
        {.name = "btnAddCircuit", .kind = ComponentKind::BitBtn, .parent = "pnlCircuitButtons", .action = "aCircuitAdd"},
        {.name = "btnDelCircuit", .kind = ComponentKind::BitBtn, .parent = "pnlCircuitButtons", .action = "aCircuitDel"},
        {.name = "pnlShields", .kind = ComponentKind::Panel, .parent = "pnlPoints"},
        {.name = "DBAdvGrid2", .kind = ComponentKind::Grid, .parent = "pnlShields", .flags = ui::cfExpand},
        {.name = "pnlShieldButtons", .kind = ComponentKind::Panel, .parent = "pnlShields", .flags = ui::cfHorizontal},
        {.name = "btnShieldFirst", .kind = ComponentKind::BitBtn, .parent = "pnlShieldButtons"},
        {.name = "btnShieldPrior", .kind = ComponentKind::BitBtn, .parent = "pnlShieldButtons"},
        {.name = "btnShieldNext", .kind = ComponentKind::BitBtn, .parent = "pnlShieldButtons"},
        {.name = "btnShieldLast", .kind = ComponentKind::BitBtn, .parent = "pnlShieldButtons"},
        {.name = "btnAddShield", .kind = ComponentKind::BitBtn, .parent = "pnlShieldButtons", .action = "aShieldAdd"},
        {.name = "btnDeleteShield", .kind = ComponentKind::BitBtn, .parent = "pnlShieldButtons", .action = "aShieldDelete"},
        {.name = "ChartTower", .kind = ComponentKind::Image, .parent = "pnlTower", .flags = ui::cfExpand},
        {.name = "lstTowerIssues", .kind = ComponentKind::Label, .parent = "pnlTower"},
        {.name = "pnlButtons", .kind = ComponentKind::Panel, .flags = ui::cfHorizontal},
        {.name = "btnEditTower", .kind = ComponentKind::BitBtn, .parent = "pnlButtons", .action = "aEdit"},
        {.name = "btnNew", .kind = ComponentKind::BitBtn, .parent = "pnlButtons", .action = "aNew"},
        {.name = "btnCopy", .kind = ComponentKind::BitBtn, .parent = "pnlButtons", .action = "aCopy"},
        {.name = "btnDeleteTower", .kind = ComponentKind::BitBtn, .parent = "pnlButtons", .action = "aDelete"},
        {.name = "btnSave", .kind = ComponentKind::BitBtn, .parent = "pnlButtons", .action = "aSave"},
        {.name = "btnCancel", .kind = ComponentKind::BitBtn, .parent = "pnlButtons", .action = "aCancel"},
        {.name = "btnSelect", .kind = ComponentKind::BitBtn, .parent = "pnlButtons", .action = "aSelect"},
        {.name = "btnClose", .kind = ComponentKind::BitBtn, .parent = "pnlButtons", .action = "aClose"},
    };
}

// The pictures of the buttons, from the program's icon set.
const std::pair<const char*, const char*> kButtonIcons[] = {
    {"btnAddCircuit", "wire"},     {"btnDelCircuit", "erasewire"},      {"btnAddShield", "neutral"},
    {"btnDeleteShield", "eraseneutral"}, {"btnEditTower", "segmentedit"}, {"btnCopy", "copy"},
    {"btnSave", "save"},           {"btnCancel", "cancel"},             {"btnClose", "exit"},
    {"btnSelect", "select"},
};

// Trims before parsing, so a number typed with blanks around it in a grid cell still counts.
bool ParseInt(const std::string& s, std::int64_t& out) { return base::TryParseInt(base::Trim(s), out); }

// The one way a number becomes text here. List items and record values are compared as text, so
// both sides must pass through this function with the same 15 digits.
std::string General(double v) { return base::FormatGeneral(v, 15); }

}  // namespace

TFTower::TFTower(CatalogFormServices services) : services_(std::move(services)), form_("FTower") {
    // A caller may supply its own way to open the database; the data module's opener is used only
    // when none is given.
    if (!services_.open_database) services_.open_database = DataModuleCatalogOpener();
    {
        // Held while the controls are built and filled, so that change handlers do not take this
        // for the user's input.
        ui::ScopedFlag updating(updating_);
        // Building comes first, because the steps after it look up components and actions by name.
        form_.Build(TowerDesign());
        SetupTexts();
        SetupPointGrid(cond_grid_, false);
        SetupPointGrid(shield_grid_, true);
        // TowerToControls uses Tower_mm as an index into this list: 0 is mm, 1 inch, 2 m, 3 ft.
        // The order must therefore stay as the stored numbers have it.
        C("Tower_mm").SetItems({"mm", "inch", "m", "ft"});
        for (const auto& [button, icon] : kButtonIcons) ui::SetButtonIcon(C(button), icon, 16);
        BindActions();
    }
    // Brings the controls into browse state; with no query open yet, the edit, copy, new and
    // delete commands start disabled.
    UpdateTowerControls();
}

void TFTower::SetupTexts() {
    form_.SetCaption(TowerFormText("caption", "Справочник опор"));
    // The language key is the component name in lower case, such as ftower_lbltowername_caption,
    // and the caption from the design is the default.
    for (const char* label : {"lblTowerName", "lblTowerVoltage", "lblTowerGroup"})
        C(label).SetCaption(TowerFormText(base::AsciiLower(label) + "_caption", C(label).Caption()));
    const std::vector<std::pair<std::string, std::string>> columns = {
        {"Title", "Наименование"}, {"U", "U, кВ"}, {"Group", "Группа"}, {"CountCircuits", "Цепей"}};
    // One width for each entry of columns, in the same order; a new column needs a width here too.
    const int widths[] = {180, 70, 110, 60};
    for (std::size_t i = 0; i < columns.size(); ++i)
        list_columns_.push_back({columns[i].first,
                                 TowerFormText("dbadvgrid1_column_" + std::to_string(i + 1), columns[i].second),
                                 widths[i]});
    for (const auto& a : form_.actions().actions())
        a->SetCaption(TowerFormText(base::AsciiLower(a->name()) + "_caption", a->caption()));
    Act("aDelete").SetHint(app::LangText("catalog.delete"));
    Act("aNew").SetHint(app::LangText("catalog.new"));
}

// Links each action name of the design to its method. Buttons, the double click in the list and
// the F1 key reach the same methods through these actions.
void TFTower::BindActions() {
    auto bind = [&](const char* name, std::function<void()> f) {
        Act(name).OnExecute([f = std::move(f)](ui::Action&) { f(); });
    };
    bind("aEdit", [this] { aEditExecute(); });
    bind("aNew", [this] { aNewExecute(); });
    bind("aCopy", [this] { aCopyExecute(); });
    bind("aDelete", [this] { aDeleteExecute(); });
    bind("aSave", [this] { aSaveExecute(); });
    bind("aCancel", [this] { aCancelExecute(); });
    bind("aSelect", [this] { aSelectExecute(); });
    bind("aClose", [this] { aCloseExecute(); });
    bind("aCircuitAdd", [this] { aCircuitAddExecute(); });
    bind("aCircuitDel", [this] { aCircuitDelExecute(); });
    bind("aShieldAdd", [this] { aShieldAddExecute(); });
    bind("aShieldDelete", [this] { aShieldDeleteExecute(); });
    bind("Action1", [this] { Action1Execute(); });
}

TFTower::~TFTower() {
    // The record set was built on the database object, so it must go first.
    query_.reset();
    database_.reset();
}

ui::Action& TFTower::Act(const std::string& name) const {
    ui::Action* a = const_cast<ui::FormModel&>(form_).actions().Find(name);
    // An unknown name is an error in the program, so it throws with the name instead of handing
    // back a null reference.
    if (!a) throw base::EArgumentException("The tower form has no action " + name);
    return *a;
}

std::string TFTower::TowerFormText(const std::string& key, const std::string& def) const {
    const std::string full = "ftower_" + key;
    return app::LangMain(full, def);
}

void TFTower::Notify() {
    if (on_changed) on_changed();
}

void TFTower::SetupPointGrid(TowerPointGrid& grid, bool isShield) {
    const std::string mm = app::LangTextDef("detail.unit_mm", "mm");
    std::array<std::string, 5> header = {
        isShield ? TowerFormText("dbadvgrid2_column_1", "Трос") : TowerFormText("dbadvgrid3_column_1", "Фаза"), "№",
        "X, " + mm, "Y, " + mm, ""};
    // Row 0 is the header and data rows start at 1; one blank data row is there from the start.
    // The fifth column has no heading and carries the point's key through editing.
    grid.cells = {header, {}};
    grid.current_row = 1;
}

// ------------------------------------------------------------------ opening

void TFTower::OpenTowerCatalog(const std::string& path) {
    // Same order as in the destructor: the old record set is dropped before the database it reads
    // from, and both before the new path is opened.
    query_.reset();
    database_.reset();
    database_ = services_.open_database(path);
    query_ = std::make_unique<catalog::CatalogRecordSet>(*database_);
    query_->after_scroll = [this] { TowerListAfterScroll(); };
    query_->SetFilter([this](const catalog::RecordView& r) { return FilterTowerRecord(r); });
    // The filter lists are filled before the list opens, because FilterTowerRecord reads their
    // selection for each row and the header lists must exist when the first tower is shown.
    FillTowerFilters();
    ReopenTowerList(0);
}

void TFTower::SetTowerOpenMode(int mode) {
    // Mode 1 is selection: editing commands are off and the select action is visible.
    open_mode_ = mode;
    UpdateTowerControls();
}

// Rebuilds the choices from the values in use and sets the three filters back to "all". The search
// text is not touched. It runs after opening and after a save or delete, since each can bring in
// or remove a voltage, group or circuit count.
void TFTower::FillTowerFilters() {
    if (!database_) return;
    // Setting items and indexes below would otherwise reopen the list through the change handlers.
    ui::ScopedFlag updating(updating_);
    ui::Component& voltages = C("AdvComboBox1");
    ui::Component& groups = C("AdvComboBox2");
    ui::Component& circuits = C("AdvComboBox3");
    // The first item of the three lists is the same, in the interface language.
    const std::string all = TowerFormText("advcombobox2_item_0", kAll);
    std::vector<std::string> v_items = {all}, g_items = {all}, c_items = {all};
    std::vector<std::string> header_voltages, header_groups;
    bool positive = false;
    for (const CatalogValue& v :
         catalog::ReadCatalogColumn(*database_, {"SELECT DISTINCT U FROM Tower ORDER BY U", {}})) {
        // A value that is neither a double nor an integer, NULL included, stays 0. NULL thus
        // appears as a zero in the filter list, but the next check keeps it out of the header's
        // choices.
        double u = 0;
        if (std::holds_alternative<double>(v)) u = std::get<double>(v);
        if (std::holds_alternative<std::int64_t>(v)) u = static_cast<double>(std::get<std::int64_t>(v));
        v_items.push_back(General(u));
        if (std::holds_alternative<std::nullptr_t>(v)) continue;
        header_voltages.push_back(General(u));
        if (u > 0) positive = true;
    }
    // With no tower of positive voltage, as in an empty catalog, the header would have nothing
    // useful to offer. Its choices then come from the Voltage table, while the filter keeps
    // showing only what the towers hold.
    if (!positive) {
        header_voltages.clear();
        for (const CatalogValue& v :
             catalog::ReadCatalogColumn(*database_, {"SELECT DISTINCT U FROM Voltage WHERE U > 0 ORDER BY U", {}})) {
            double u = 0;
            if (std::holds_alternative<double>(v)) u = std::get<double>(v);
            if (std::holds_alternative<std::int64_t>(v)) u = static_cast<double>(std::get<std::int64_t>(v));
            header_voltages.push_back(General(u));
        }
    }
    for (const CatalogValue& v :
         catalog::ReadCatalogColumn(*database_, {"SELECT DISTINCT \"Group\" FROM Tower ORDER BY \"Group\"", {}})) {
        const std::string text = catalog::CatalogValueText(v);
        g_items.push_back(text);
        // A blank group stays available as a filter, but is not offered as a name for a tower.
        if (!base::Trim(text).empty()) header_groups.push_back(text);
    }
    for (const CatalogValue& v : catalog::ReadCatalogColumn(
             *database_, {"SELECT DISTINCT CountCircuits FROM Tower ORDER BY CountCircuits", {}}))
        c_items.push_back(catalog::CatalogValueText(v));
    voltages.SetItems(std::move(v_items));
    groups.SetItems(std::move(g_items));
    circuits.SetItems(std::move(c_items));
    C("edtTowerVoltage").SetItems(std::move(header_voltages));
    C("edtTowerGroup").SetItems(std::move(header_groups));
    // Index 0 is the "all" item, which switches that filter off.
    voltages.SetItemIndex(0);
    groups.SetItemIndex(0);
    circuits.SetItemIndex(0);
}

// Reads the list again with the present sort order and filters, and returns to the tower keepTag;
// 0 means no particular row.
void TFTower::ReopenTowerList(std::int64_t keepTag) {
    if (!query_) return;
    {
        // Open and LocateKey move the cursor. Muting the scroll handler here keeps towers from
        // being loaded on the way; the call after the block loads the final one once.
        ui::ScopedFlag updating(updating_);
        query_->Close();
        // The transaction is ended between closing and reopening, so pending changes must be
        // committed before this method is called.
        catalog::CatalogRollback(*database_);
        // The sort field is quoted because it may be Group, which is a reserved word in SQL.
        std::string sql = "SELECT * FROM Tower ORDER BY " + catalog::QuoteSQLIdent(sort_field_);
        if (!sort_ascending_) sql += " DESC";
        query_->SetStatement({sql, {}});
        query_->SetFiltered(true);
        query_->Open();
        if (keepTag > 0) query_->LocateKey(keepTag);
    }
    TowerListAfterScroll();
    UpdateTowerControls();
}

// A row is shown when it passes the search and the three lists together. The search finds any part
// of the title without regard to case; an empty search lets every title through.
bool TFTower::FilterTowerRecord(const catalog::RecordView& row) const {
    const std::string search = C("AdvEdit1").Text();
    if (!search.empty() && base::CaseFold(row.AsString("Title")).find(base::CaseFold(search)) == std::string::npos)
        return false;
    const ui::Component& voltages = C("AdvComboBox1");
    // The record's voltage is formatted just as the list item was, so equal numbers give equal
    // texts. Comparing the raw text of the field could miss on the way it is written.
    if (voltages.ItemIndex() > 0 && voltages.Text() != General(row.AsFloat("U"))) return false;
    const ui::Component& groups = C("AdvComboBox2");
    if (groups.ItemIndex() > 0 && groups.Text() != row.AsString("Group")) return false;
    const ui::Component& circuits = C("AdvComboBox3");
    if (circuits.ItemIndex() > 0 && circuits.Text() != row.AsString("CountCircuits")) return false;
    return true;
}

void TFTower::SearchChanged() {
    // While a draft is open the list must not be reopened, as that would move the cursor away from
    // the tower being edited.
    if (!updating_ && !editing_) ReopenTowerList(0);
}

void TFTower::AdvComboBox2Change() {
    if (!updating_ && !editing_) ReopenTowerList(0);
}

void TFTower::DBAdvGrid1ClickSort(int column) {
    if (editing_ || column < 0 || column >= static_cast<int>(list_columns_.size())) return;
    const std::string& field = list_columns_[static_cast<std::size_t>(column)].field;
    if (field.empty()) return;
    // A new column starts ascending and a second click on it turns the order round: U, U, U gives
    // ascending, descending, ascending.
    if (field != sort_field_) {
        sort_field_ = field;
        sort_ascending_ = true;
    } else {
        sort_ascending_ = !sort_ascending_;
    }
    ReopenTowerList(0);
}

void TFTower::DBAdvGrid1DblClickCell(int row, int column) {
    // A double click selects only in selection mode; in browse mode it does nothing.
    if (open_mode_ == 1) Act("aSelect").Execute();
}

int TFTower::ListRowCount() const { return query_ && query_->Active() ? query_->RecordCount() : 0; }

// -1 stands for no current row when the list is not open, as 0 is a valid row.
int TFTower::ListCurrentRow() const { return query_ && query_->Active() ? query_->RecNo() : -1; }

std::string TFTower::ListCellText(int row, int column) const {
    // Cells outside the list give an empty text, so the grid may ask for them while rows come and
    // go.
    if (row < 0 || row >= ListRowCount() || column < 0 || column >= static_cast<int>(list_columns_.size())) return "";
    const int f = query_->FieldIndex(list_columns_[static_cast<std::size_t>(column)].field);
    return f < 0 ? std::string() : query_->CellText(row, f);
}

bool TFTower::ListSelectRow(int row) {
    // Refused during editing; the caller sees false and should leave its highlight on the edited
    // tower.
    if (editing_ || !query_ || !query_->Active()) return false;
    return query_->MoveTo(row);
}

void TFTower::TowerListAfterScroll() {
    // Reloading during an edit would throw away the draft, and during a fill it would load towers
    // nobody sees.
    if (updating_ || editing_ || !query_ || !query_->Active()) return;
    if (query_->IsEmpty())
        current_ = catalog::TTowerDraft{};
    else
        current_ = catalog::LoadTower(*database_, query_->RowKey(query_->RecNo()));
    TowerToControls();
    // A message from an earlier tower or save does not belong to the one now shown.
    C("lstTowerIssues").SetCaption("");
    Notify();
}

// ---------------------------------------------------------------- controls

void TFTower::TowerToControls() {
    {
        ui::ScopedFlag updating(updating_);
        C("Tower_mm").SetItemIndex(current_.Tower_mm);
        C("edtTowerName").SetText(current_.Title);
        ui::Component& group = C("edtTowerGroup");
        const auto& gitems = group.Items();
        auto g = std::find(gitems.begin(), gitems.end(), current_.Group);
        // The text is set after the index, so a group that is not in the list is still shown, with
        // no item selected.
        group.SetItemIndex(g == gitems.end() ? -1 : static_cast<int>(g - gitems.begin()));
        group.SetText(current_.Group);
        ui::Component& voltage = C("edtTowerVoltage");
        voltage.SetItemIndex(-1);
        // A blank draft shows no voltage at all, while a stored tower with U = 0 looks for the
        // item "0".
        if (current_.Tag != 0 || current_.U != 0) {
            const auto& vitems = voltage.Items();
            auto v = std::find(vitems.begin(), vitems.end(), General(current_.U));
            if (v != vitems.end()) voltage.SetItemIndex(static_cast<int>(v - vitems.begin()));
        }
        FillPointGrid(cond_grid_, current_.CondPoints);
        FillPointGrid(shield_grid_, current_.NeutPoints);
    }
    // Runs after the flag is released, from the points in current_, so grids and preview show the
    // same draft.
    RefreshTowerPreview();
}

void TFTower::FillPointGrid(TowerPointGrid& grid, const TTowerPoints& points) {
    // One row for the header plus one for each point, but at least two: 3 points give 4 rows, none
    // gives the header and one blank row to type in.
    const std::size_t rows = std::max<std::size_t>(points.size() + 1, 2);
    grid.cells.resize(rows);
    // Rows from the former tower are blanked first; the header in row 0 stays.
    for (std::size_t r = 1; r < rows; ++r) grid.cells[r] = {};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TTowerPoint& p = points[i];
        // A missing coordinate is shown as an empty cell and not as 0, which would be a real
        // position. The key goes into the fifth cell so that GridToPoints can return it with the
        // edited point.
        grid.cells[i + 1] = {p.Phase, std::to_string(p.Position_Number), p.HasX ? General(p.X_Coord) : "",
                             p.HasY ? General(p.Y_Coord) : "", std::to_string(p.Tag)};
    }
    // The same row stays current where it still exists; after a shorter tower is loaded it falls
    // back to the last row.
    grid.current_row = std::clamp(grid.current_row, 1, static_cast<int>(rows) - 1);
}

// The reverse of FillPointGrid. Texts that cannot be read do not stop it: a bad number becomes 0
// and a bad coordinate counts as missing, and judging the result is left to ValidateTower.
TTowerPoints TFTower::GridToPoints(const TowerPointGrid& grid) const {
    TTowerPoints points;
    for (std::size_t r = 1; r < grid.cells.size(); ++r) {
        const auto& row = grid.cells[r];
        // A row with four blank visible cells is not a point. The key cell is not looked at, so
        // clearing a row removes its point from the draft.
        if (base::Trim(row[0]).empty() && base::Trim(row[1]).empty() && base::Trim(row[2]).empty() &&
            base::Trim(row[3]).empty())
            continue;
        TTowerPoint p;
        std::int64_t n = 0;
        p.Tag = ParseInt(row[4], n) ? static_cast<std::int32_t>(n) : 0;
        p.Phase = base::AsciiUpper(base::Trim(row[0]));
        p.Position_Number = ParseInt(row[1], n) ? static_cast<std::int32_t>(n) : 0;
        // HasX tells an absent coordinate from a zero one; the value is reset to 0 so that a
        // failed parse leaves no stray number in the draft.
        p.HasX = base::TryParseDoubleLenient(row[2], p.X_Coord);
        if (!p.HasX) p.X_Coord = 0;
        p.HasY = base::TryParseDoubleLenient(row[3], p.Y_Coord);
        if (!p.HasY) p.Y_Coord = 0;
        points.push_back(std::move(p));
    }
    return points;
}

void TFTower::ControlsToTower() {
    current_.Title = base::Trim(C("edtTowerName").Text());
    // The group is read from the text and may be a new one; the voltage below is read from the
    // chosen item only, and with none chosen it is 0.
    current_.Group = base::Trim(C("edtTowerGroup").Text());
    current_.U = 0;
    const ui::Component& voltage = C("edtTowerVoltage");
    if (voltage.ItemIndex() >= 0 && voltage.ItemIndex() < static_cast<int>(voltage.Items().size())) {
        double u = 0;
        if (base::TryParseDoubleLenient(voltage.Items()[static_cast<std::size_t>(voltage.ItemIndex())], u))
            current_.U = u;
    }
    current_.CondPoints = GridToPoints(cond_grid_);
    current_.NeutPoints = GridToPoints(shield_grid_);
}

void TFTower::RefreshTowerPreview() {
    preview_.clear();
    for (const TTowerPoint& p : current_.CondPoints)
        if (p.HasX && p.HasY)
            preview_.push_back({0, p.Position_Number, std::to_string(p.Position_Number) + p.Phase,
                                p.Position_Number - 1, p.X_Coord, p.Y_Coord});
    for (const TTowerPoint& p : current_.NeutPoints)
        if (p.HasX && p.HasY)
            preview_.push_back({2, -p.Position_Number, "T" + std::to_string(p.Position_Number), -1, p.X_Coord,
                                p.Y_Coord});
    Notify();
}

void TFTower::TowerHeaderChange() {
    // Changes made by TowerToControls itself end here; reading the controls back while they are
    // half filled would damage the draft.
    if (!editing_ || updating_) return;
    ControlsToTower();
    RefreshTowerPreview();
    UpdateTowerSaveAction();
}

void TFTower::SetPointCell(bool shield, int row, int column, const std::string& text) {
    TowerPointGrid& grid = shield ? shield_grid_ : cond_grid_;
    // Row 0 is the header and column 4 the point's key, so neither can be changed through this
    // method.
    if (!grid.editable || row < 1 || row >= grid.RowCount() || column < 0 || column > 3) return;
    grid.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
    if (!editing_ || updating_) return;
    ControlsToTower();
    RefreshTowerPreview();
    UpdateTowerSaveAction();
}

void TFTower::TowerPointSelected(bool shield, int row, int column) {
    TowerPointGrid& grid = shield ? shield_grid_ : cond_grid_;
    if (row < 1 || row >= grid.RowCount()) return;
    grid.current_row = row;
    std::int64_t n = 0;
    // Positive for a circuit, negative for a shield wire, 0 when the cell holds no number. A click
    // on shield wire 2 gives -2, the number its preview point has.
    selected_circuit_ = ParseInt(grid.cells[static_cast<std::size_t>(row)][1], n) ? static_cast<int>(shield ? -n : n) : 0;
    Notify();
}

void TFTower::GridNavClick(int tag) {
    // Tags 0 to 3 are first, prior, next and last for the circuits, 4 to 7 the same for the shield
    // wires. Tag 6, for example, is the shield grid, and 6 % 4 = 2 moves to the next row.
    const bool shield = tag >= 4;
    TowerPointGrid& grid = shield ? shield_grid_ : cond_grid_;
    const int last = grid.RowCount() - 1;
    int row = grid.current_row;
    switch (tag % 4) {
        case 0: row = 1; break;
        // Prior and next stop at the ends of the data rows, so the header is never made current.
        case 1: row = std::max(1, row - 1); break;
        case 2: row = std::min(last, row + 1); break;
        default: row = last; break;
    }
    TowerPointSelected(shield, row, 0);
}

// Matches the preview's colours: circuit 1 gives 0, circuit 2 gives 1, and shield wires -1. A row
// without a readable number is coloured like circuit 1.
int TFTower::PointRowColor(bool shield, int row) const {
    if (shield) return -1;
    std::int64_t n = 1;
    if (row >= 1 && row < cond_grid_.RowCount() && !ParseInt(cond_grid_.cells[static_cast<std::size_t>(row)][1], n))
        n = 1;
    return static_cast<int>(n) - 1;
}

int TFTower::CurrentPointNumber(const TowerPointGrid& grid) const {
    // 0 means that no numbered point is current, and DeletePoints then removes nothing.
    if (grid.current_row < 1 || grid.current_row >= grid.RowCount()) return 0;
    std::int64_t n = 0;
    return ParseInt(grid.cells[static_cast<std::size_t>(grid.current_row)][1], n) ? static_cast<int>(n) : 0;
}

// Also brings current_ up to date with the controls, which UpdateTowerSaveAction relies on when it
// validates right after this call.
bool TFTower::IsTowerModified() {
    if (!editing_) return false;
    ControlsToTower();
    // A new tower or a copy has no key yet and counts as modified even when untouched, so a copy
    // can be saved as it is and closing asks about it.
    if (current_.Tag == 0) return true;
    return catalog::TowerSignature(current_) != edit_signature_;
}

void TFTower::UpdateTowerSaveAction() {
    // Has to come before the validation, because it reads the controls into the draft that is
    // checked. Save needs both a change and an empty issue text.
    const bool modified = IsTowerModified();
    const std::string issues = editing_ ? catalog::ValidateTower(current_) : std::string();
    Act("aSave").SetEnabled(modified && issues.empty());
    // While editing the issue line says what keeps Save off; the name box
    // shows it is the reason.
    if (editing_) C("lstTowerIssues").SetCaption(issues);
    C("edtTowerName").SetInvalid(editing_ && base::Trim(current_.Title).empty());
}

// Sets what can be used from editing_, open_mode_ and the presence of a query. Call it after
// changing any of them. List and filters are open only while browsing, the header and the point
// grids only while editing.
void TFTower::UpdateTowerControls() {
    const bool browse = !editing_;
    for (const char* c : {"DBAdvGrid1", "AdvEdit1", "AdvComboBox1", "AdvComboBox2", "AdvComboBox3"})
        C(c).SetEnabled(browse);
    C("edtTowerName").SetReadOnly(browse);
    C("edtTowerName").SetEnabled(true);
    C("edtTowerVoltage").SetEnabled(editing_);
    C("edtTowerGroup").SetEnabled(editing_);
    cond_grid_.editable = editing_;
    shield_grid_.editable = editing_;
    // In selection mode the catalog is for picking only, and without an open query there is
    // nothing to work on.
    const bool commands = browse && open_mode_ != 1 && query_;
    for (const char* a : {"aEdit", "aDelete", "aCopy", "aNew"}) Act(a).SetEnabled(commands);
    // Save is left to this call, as it depends on the draft's content and not on the mode alone.
    UpdateTowerSaveAction();
    for (const char* a : {"aCancel", "aCircuitAdd", "aCircuitDel", "aShieldAdd", "aShieldDelete"})
        Act(a).SetEnabled(editing_);
    Act("aSelect").SetVisible(open_mode_ == 1);
    Act("aSelect").SetEnabled(browse);
    Notify();
}

// ----------------------------------------------------------------- editing

void TFTower::BeginTowerEdit(bool isNew, bool isCopy) {
    // Shared entry for edit, new and copy. A second call during an edit is ignored, as it would
    // replace the draft.
    if (open_mode_ == 1 || !database_ || editing_) return;
    if (!isNew || isCopy) {
        // Editing and copying need a loaded tower; a plain new one starts from a blank draft
        // instead.
        if (current_.Tag == 0) return;
    } else {
        current_ = catalog::TTowerDraft{};
    }
    // Taken before the keys and title change, so it describes the tower as it was loaded.
    // SaveTower receives it together with the edited draft.
    loaded_signature_ = catalog::TowerSignature(current_);
    if (isNew) {
        // Key 0 marks the tower and its points as not yet stored; a copy keeping the old keys
        // would still refer to the original.
        current_.Tag = 0;
        for (auto& p : current_.CondPoints) p.Tag = 0;
        for (auto& p : current_.NeutPoints) p.Tag = 0;
        if (isCopy) current_.Title += " (копия)";
    }
    editing_ = true;
    TowerToControls();
    // The draft is sent through the controls and back before the signature is taken. Trimming,
    // upper-case phases or dropped blank rows are then already in it, and merely opening the
    // editor does not count as a change.
    ControlsToTower();
    edit_signature_ = catalog::TowerSignature(current_);
    UpdateTowerControls();
}

// Stores the draft and returns to browsing. If SaveTower throws, the lines after it are skipped,
// editing_ stays on and the user keeps the draft; the callers show the message.
void TFTower::SaveTowerEdit() {
    if (!editing_) return;
    // Nothing changed means nothing is written; the edit just ends.
    if (!IsTowerModified()) {
        CancelTowerEdit();
        return;
    }
    ControlsToTower();
    catalog::SaveTower(*database_, current_, loaded_signature_, ui::FormatDateTime(services_.clock.Now()));
    // Must be off before the list is reopened, or TowerListAfterScroll would return without
    // loading the stored tower.
    editing_ = false;
    C("lstTowerIssues").SetCaption("");
    FillTowerFilters();
    ReopenTowerList(current_.Tag);
}

void TFTower::CancelTowerEdit() {
    // Cleared first, because the scroll handler does nothing during an edit. It then loads the
    // current row afresh, and that is what discards the draft.
    editing_ = false;
    TowerListAfterScroll();
    UpdateTowerControls();
}

void TFTower::aSaveExecute() {
    try {
        SaveTowerEdit();
    } catch (const std::exception& e) {
        // The draft stays open, so the message is left in the issue line as well until the next
        // change rewrites it.
        C("lstTowerIssues").SetCaption(e.what());
        services_.dialogs.ShowMessage(e.what(), ui::MessageKind::Warning);
    }
}

void TFTower::aDeleteExecute() {
    if (editing_ || !query_ || !query_->Active() || query_->IsEmpty() || open_mode_ == 1) return;
    if (services_.dialogs.Ask(app::LangText("catalog.delete"), ui::MessageButtons::YesNo) != ui::MessageResult::Yes)
        return;
    // Remembered now, since reopening the list replaces current_.
    const std::int64_t tag = current_.Tag;
    // The list is closed and its transaction ended first, so that the delete runs in one of its
    // own, committed or rolled back as a whole.
    query_->Close();
    catalog::CatalogRollback(*database_);
    try {
        // The points go with the tower through the catalog's cascading keys.
        catalog::ExecCatalogSQL(*database_, "DELETE FROM Tower WHERE Tag=:tag", {{"tag", tag}});
        catalog::CatalogCommit(*database_);
    } catch (...) {
        catalog::CatalogRollbackQuietly(*database_);
        // The list comes back as it was before the error is shown.
        try {
            ReopenTowerList(tag);
        } catch (...) {
        }
        // The first error is the one the user needs, so a failure while restoring the list is
        // swallowed and this one goes on.
        throw;
    }
    FillTowerFilters();
    ReopenTowerList(0);
}

void TFTower::aSelectExecute() {
    if (open_mode_ != 1 || editing_ || current_.Tag == 0) return;
    try {
        catalog::ApplyTowerToRow(current_, SelectedRow);
    } catch (const std::exception& e) {
        // If the tower cannot be applied to the row, the form stays open with no result set and
        // another tower can be chosen.
        services_.dialogs.ShowMessage(e.what(), ui::MessageKind::Warning);
        return;
    }
    modal_result_ = ui::ModalResult::Ok;
    closed_ = true;
    Notify();
}

void TFTower::aCloseExecute() {
    if (!FormCloseQuery()) return;
    // Only a form without a result becomes Cancel; a result already set is kept.
    if (modal_result_ == ui::ModalResult::None) modal_result_ = ui::ModalResult::Cancel;
    closed_ = true;
    Notify();
}

// Answers whether the form may close, ending the edit on the way. An unchanged draft is dropped
// without a question, and a failed save or a Cancel answer keeps the form open with the draft.
bool TFTower::FormCloseQuery() {
    if (!editing_) return true;
    if (!IsTowerModified()) {
        CancelTowerEdit();
        return true;
    }
    switch (services_.dialogs.Ask(app::Local().sSaveQuestion, ui::MessageButtons::YesNoCancel)) {
        case ui::MessageResult::Yes:
            try {
                SaveTowerEdit();
            } catch (const std::exception& e) {
                services_.dialogs.ShowMessage(e.what(), ui::MessageKind::Warning);
                return false;
            }
            return true;
        case ui::MessageResult::No: CancelTowerEdit(); return true;
        default: return false;
    }
}

// ------------------------------------------------- circuits and shield wires

void TFTower::AddPoints(bool shield) {
    if (!editing_) return;
    // Typed cell texts are taken into the draft first, because the grids are refilled from it
    // below.
    ControlsToTower();
    TTowerPoints& points = shield ? current_.NeutPoints : current_.CondPoints;
    int n = 0;
    // The new number is one above the highest and gaps are not filled: circuits 1 and 3 give 4.
    // The first one gets 1.
    for (const auto& p : points) n = std::max(n, p.Position_Number);
    ++n;
    if (shield)
        points.push_back({0, n, "T", 0, 0, false, false});
    else
        for (const char* phase : {"A", "B", "C"}) points.push_back({0, n, phase, 0, 0, false, false});
    TowerToControls();
    UpdateTowerSaveAction();
}

void TFTower::DeletePoints(bool shield) {
    if (!editing_) return;
    ControlsToTower();
    // No question: the other circuits (shield wires) keep their numbers.
    const int n = CurrentPointNumber(shield ? shield_grid_ : cond_grid_);
    if (n > 0)
        std::erase_if(shield ? current_.NeutPoints : current_.CondPoints,
                      [n](const TTowerPoint& p) { return p.Position_Number == n; });
    TowerToControls();
    UpdateTowerSaveAction();
}

// -------------------------------------------------------------------- help

void TFTower::Action1Execute() {
    const std::string path = app::FindHelpFile(app::GetAppBaseDir(), app::GetLangCode(), form_.name());
    // With no help file found for the language and form, the command quietly does nothing.
    if (!path.empty()) services_.launcher.OpenUri(path);
}

// True tells the caller that the key has been used; other keys are left to it.
bool TFTower::HelpKey(const std::string& key) {
    if (key != "F1") return false;
    Act("Action1").Execute();
    return true;
}

}  // namespace korv::catalog_ui
