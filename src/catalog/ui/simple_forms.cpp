/*
 * Implements four catalogs edited in the grid: voltage classes, soils, wires and insulators. They
 * share GridDesign and differ in their columns and in the steps they override. SetupFilters
 * narrows the rows, AfterRefresh changes how values are displayed, PrepareRecordForPost fills in
 * what the grid does not show, and ValidateRecord throws on the first broken rule.
 * TakeSelectedRecord puts the chosen row into a Selected member for the caller. Wires and
 * insulators each keep a kind, 0 or 1, that serves both as the filter and as the value stamped on
 * posted rows, so the two uses must agree.
 */
#include "catalog/ui/simple_forms.h"

#include <cmath>

#include "settings/languages.h"
#include "settings/settings.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "catalog/catalog_records.h"

namespace korv::catalog_ui {

using base::EDatabaseError;
using ui::ComponentKind;
using ui::ComponentRow;

namespace {

// What every grid-edited catalog has: its actions, the search edit in the
// toolbar (hidden with it when the catalog has no search), the grid, the
// navigator row with the edit box and the New, Delete and Copy buttons, the
// save reason and the Select and Close buttons. toolbar goes above the
// grid, extra below it.
std::vector<ComponentRow> GridDesign(const std::vector<ComponentRow>& toolbar, const std::vector<ComponentRow>& extra) {
    std::vector<ComponentRow> rows = CatalogActionRows();
    const std::vector<ComponentRow> top = {
        {.name = "Panel1", .kind = ComponentKind::Panel, .flags = ui::cfHorizontal},
        {.name = "AdvEdit1", .kind = ComponentKind::Edit, .parent = "Panel1"},
    };
    rows.insert(rows.end(), top.begin(), top.end());
    // Unlike PassportDesign, no parent is filled in here, so a toolbar row has to name Panel1
    // itself to land in the toolbar.
    rows.insert(rows.end(), toolbar.begin(), toolbar.end());
    rows.push_back({.name = "DBAdvGrid1", .kind = ComponentKind::Grid, .flags = ui::cfExpand});
    rows.insert(rows.end(), extra.begin(), extra.end());
    const std::vector<ComponentRow> bottom = {
        {.name = "Panel2", .kind = ComponentKind::Panel, .flags = ui::cfHorizontal},
        {.name = "DBNavigator1", .kind = ComponentKind::Panel, .parent = "Panel2", .flags = ui::cfHorizontal},
        {.name = "BitBtn2", .kind = ComponentKind::BitBtn, .parent = "Panel2", .action = "aNew"},
        {.name = "BitBtn3", .kind = ComponentKind::BitBtn, .parent = "Panel2", .action = "aDelete"},
        {.name = "BitBtn1", .kind = ComponentKind::BitBtn, .parent = "Panel2", .action = "aCopy"},
        {.name = "AdvOfficeCheckBox1", .kind = ComponentKind::CheckBox, .parent = "Panel2", .text = "Редактировать"},
        {.name = "lblSaveReason", .kind = ComponentKind::Label, .flags = ui::cfHidden},
        {.name = "Panel3", .kind = ComponentKind::Panel, .flags = ui::cfHorizontal},
        {.name = "btnSelect", .kind = ComponentKind::BitBtn, .parent = "Panel3", .action = "aSelect"},
        {.name = "btnClose", .kind = ComponentKind::BitBtn, .parent = "Panel3", .action = "aClose"},
    };
    rows.insert(rows.end(), bottom.begin(), bottom.end());
    return rows;
}

// Rule failures: a comparison with a value that is no number does not fail.
void Require(bool failed, const char* message) {
    // The argument is the failure and the message is the rule: for L = 0 the caller passes L <= 0,
    // which is true, and the text "L > 0" is thrown. The message is used as it stands, not looked
    // up as a language key.
    if (failed) throw EDatabaseError(message);
}

std::string ReplaceBackslashN(std::string s) {
    // Replaces the two characters backslash and n by one line break. The search goes on from the
    // inserted break, which cannot match again, so the loop ends.
    for (std::size_t p = 0; (p = s.find("\\n", p)) != std::string::npos;) s.replace(p, 2, "\n");
    return s;
}

// Holds a backslash followed by n, not a line break; TFCond::SetupFilters converts it after the
// language lookup, so a translated text may use the same notation.
const char* const kCondLabelDesign =
    "X — при неизвестном токе в грозотросе:\\nоставьте 0, и сопротивление найдётся по K gmd";

}  // namespace

// ------------------------------------------------------------------ TFVoltage

TFVoltage::TFVoltage(CatalogFormServices services) : TCatalogForm(std::move(services), "FVoltage", GridDesign({}, {})) {
    // The three lists run in step: entry i of each belongs to grid column i, so a column is added
    // or moved in all three.
    SetupCatalogForm(6, "FVoltage", "Справочник классов напряжения", "U", "", {"U", "Hmin", "Nins", "Usr", "Color"},
                     {"Uном, кВ", "Hmin, м", "N изол.", "Uср, кВ", "Цвет"}, {100, 90, 80, 100, 80});
}

void TFVoltage::ValidateRecord(const RecordView& d) {
    // A voltage of 0 is refused, while 0 is accepted for Hmin and Nins.
    Require(d.AsFloat("U") <= 0, "U > 0");
    Require(d.AsFloat("Hmin") < 0, "Hmin >= 0");
    Require(d.AsInteger("Nins") < 0, "N >= 0");
}

void TFVoltage::TakeSelectedRecord() {
    ReadCurrentRow([&](const catalog::CatalogQuery& q) { catalog::ReadCatalogVoltage(SelectedVoltage, q); });
}

// --------------------------------------------------------------------- TFSoil

TFSoil::TFSoil(CatalogFormServices services) : TCatalogForm(std::move(services), "FSoil", GridDesign({}, {})) {
    SetupCatalogForm(7, "FSoil", "Справочник грунтов", "Title", "", {"Title", "R"}, {"Тип грунта", "Rg, Ом·м"},
                     {360, 100});
}

void TFSoil::ValidateRecord(const RecordView& d) {
    // The title is trimmed for the test only; a title of nothing but spaces is refused, and the
    // record itself is not changed.
    Require(base::Trim(d.AsString("Title")).empty(), "Укажите тип грунта");
    Require(d.AsFloat("R") <= 0, "Rg > 0");
}

void TFSoil::AfterRefresh() {
    // The default soils are read once per refresh and kept inside the handler, not fetched for
    // each cell. The handler also holds this, so it must not be called after the form is gone.
    SetDisplayHandler("Title", [this, soils = model::FillDefaultSoils()](const CatalogValue& v, bool display) {
        const std::string stored = catalog::CatalogValueText(v);
        // While the grid can be edited the stored title is shown, so the user does not edit a
        // translation in its place.
        if (!display || !grid_read_only()) return stored;
        const std::string trimmed = base::Trim(stored);
        for (std::size_t i = 0; i < soils.size(); ++i)
            if (trimmed == soils[i].Title) {
                // The key is built from the position in the default list, so a match with its
                // third soil gives catalog.soil.2; reordering that list would pair titles with the
                // wrong texts. A title that matches no default is shown as stored.
                const std::string key = "catalog.soil." + std::to_string(i);
                return app::LangTextDef(key, stored);
            }
        return stored;
    });
}

void TFSoil::TakeSelectedRecord() {
    RecordView current = Query()->Current();
    SelectedRg = current.AsFloat("R");
    ValidateRecord(current);
}

// --------------------------------------------------------------------- TFCond

TFCond::TFCond(CatalogFormServices services)
    : TCatalogForm(std::move(services), "FCond",
                   GridDesign(
                       {
                           {.name = "Image1", .kind = ComponentKind::Image, .parent = "Panel1", .text = "SEARCH_16"},
                           {.name = "AdvComboBox2", .kind = ComponentKind::ComboBox, .parent = "Panel1"},
                       },
                       {{.name = "Label1", .kind = ComponentKind::Label, .text = kCondLabelDesign, .flags = ui::cfHidden}})) {
    // SetupFilters reaches R and X by position, as columns 3 and 4 counted from 0, so inserting a
    // column before them means changing those numbers as well.
    SetupCatalogForm(1, "FCond", "Справочник проводов и грозотросов", "Title", "Title",
                     {"Title", "Group", "Diametr", "RTemp1_50", "XTemp1_50", "GMD"},
                     {"Наименование", "Группа", "D", "R, Ом/км", "X, Ом/км", "GMD"}, {220, 120, 70, 90, 90, 70});
}

// Starts nothing itself: it reports whether the search edit exists, is visible and is enabled, and
// leaves the next step to the caller.
bool TFCond::Image1Click() const {
    const ui::Component* s = search_edit();
    return s && Form().IsVisibleInModel(*s) && s->enabled;
}

// The base step must come first, because the search edit and the actions are read here in the
// state it leaves them. The image follows the search edit, and the New and Delete actions are
// hidden rather than greyed when they are disabled.
void TFCond::ApplyEditingState() {
    TCatalogForm::ApplyEditingState();
    if (ui::Component* image = Form().Find("Image1")) image->SetEnabled(search_edit() && search_edit()->enabled);
    for (const char* a : {"aNew", "aDelete"}) Act(a).SetVisible(Act(a).enabled());
}

void TFCond::ValidateRecord(const RecordView& d) {
    Require(base::Trim(d.AsString("Title")).empty(), "Введите наименование");
    // The diameter must be above zero, while either resistance may be 0. Both resistances are
    // checked whichever of them the grid shows.
    Require(d.AsFloat("Diametr") <= 0, "D > 0");
    Require(d.AsFloat("RTemp1_50") < 0, "R50 >= 0");
    Require(d.AsFloat("RTemp1_60") < 0, "R60 >= 0");
}

void TFCond::PrepareRecordForPost(RecordView& d) {
    // A row without a kind would be stored outside the list it was added to.
    if ((WireKind == 0 || WireKind == 1) && (d.IsNull("typewire") || d.AsInteger("typewire") != WireKind))
        d.SetValue("typewire", std::int64_t{WireKind});
    // The grid has no K column; a new wire without one would stop every
    // calculation that uses it, so it gets the settings' default for its
    // kind. Stored rows keep whatever they hold.
    if (Query()->State() == catalog::RecordSetState::Insert && d.HasField("k") && d.IsNull("k"))
        d.SetValue("k", app::Config().DefaultWireK(d.IsNull("typewire") ? 0 : d.AsInteger("typewire")));
}

void TFCond::SetupFilters() {
    // The kind goes into the condition as a parameter. Any other value of WireKind clears the
    // condition, so wires of both kinds are listed and the caption is left unchanged.
    if (WireKind == 0 || WireKind == 1) {
        SetBaseCondition({"typewire=:typewire", {{"typewire", std::int64_t{WireKind}}}});
        Form().SetCaption(WireKind == 0 ? app::LangText("catalog.cond.caption")
                                        : app::LangText("catalog.groundwire.caption"));
    } else {
        SetBaseCondition({});
    }
    // The reactance column is hidden for kind 0, and the hint in Label1 appears for kind 1 only.
    Column(4).visible = WireKind != 0;
    if (ui::Component* label = Form().Find("Label1")) {
        label->SetVisible(WireKind == 1);
        label->SetCaption(ReplaceBackslashN(CatalogFormText("label1_caption", kCondLabelDesign)));
    }
    // Just a frequency setting of exactly 60 selects the 60 Hz columns; any other value shows
    // those for 50. The switch changes the field behind the column, not the column itself.
    const bool f60 = app::Config().F == 60;
    Column(3).field = f60 ? "RTemp1_60" : "RTemp1_50";
    Column(4).field = f60 ? "XTemp1_60" : "XTemp1_50";
    LoadGroupFilter();
    NotifyChanged();
}

void TFCond::AfterRefresh() {
    // Both sets of columns get the handler, so the format holds whichever set SetupFilters chose.
    for (const char* f : {"Diametr", "RTemp1_50", "RTemp1_60", "XTemp1_50", "XTemp1_60"})
        SetDisplayHandler(f, [](const CatalogValue& v, bool display) {
            double x = 0;
            // Rounding is for display alone: 0.12345 is shown with four decimals, but with display
            // false the value's own text is returned. NULL and stored text take that path too.
            if (display && std::holds_alternative<double>(v)) x = std::get<double>(v);
            else if (display && std::holds_alternative<std::int64_t>(v)) x = static_cast<double>(std::get<std::int64_t>(v));
            else return catalog::CatalogValueText(v);
            return base::FormatPattern(x, "0.0000");
        });
}

void TFCond::TakeSelectedRecord() {
    // The row is copied into SelectedWire, so the caller reads the wire from there.
    ReadCurrentRow([&](const catalog::CatalogQuery& q) { catalog::ReadCatalogWire(SelectedWire, q); });
}

// ----------------------------------------------------------------- TFIsolator

TFIsolator::TFIsolator(CatalogFormServices services)
    : TCatalogForm(std::move(services), "FIsolator",
                   GridDesign(
                       {
                           {.name = "AdvComboBox2", .kind = ComponentKind::ComboBox, .parent = "Panel1"},
                           {.name = "TypeInsulator", .kind = ComponentKind::RadioGroup, .parent = "Panel1"},
                       },
                       {{.name = "Isol_mm", .kind = ComponentKind::ComboBox, .items = "mm\ninch",
                         .flags = ui::cfDisabled}})) {
    SetupCatalogForm(2, "FIsolator", "Справочник изоляторов", "Title", "Title", {"Title", "Group", "L"},
                     {"Наименование", "Группа", "Длина L"}, {260, 140, 100});
    // The type is set to 0 before the radio group is filled, so that the group, the filter and the
    // stamp on new rows start out the same.
    InsulatorType = 0;
    ui::Component& type = Form().Get("TypeInsulator");
    type.SetCaption(CatalogFormText("typeinsulator_caption", "Тип изолятора"));
    {
        // Under the flag TypeInsulatorClick ignores a click reported while the items and the
        // selection are being set.
        ui::ScopedFlag setting(setting_type_);
        type.SetItems({app::LangMain("fisolator_typeinsulator_item_0", "Стеклянные и фарфоровые"),
                       app::LangMain("fisolator_typeinsulator_item_1", "Полимерные")});
        type.SetItemIndex(0);
    }
    // Calls this class's version on purpose of order: while the base constructor runs, virtual
    // calls do not reach this override, so the unit list and the type group get their first state
    // here.
    ApplyEditingState();
}

// Types 0 and 1 select their button and narrow the list; any other value clears the selection, and
// SetupFilters then drops the condition.
void TFIsolator::SetInsulatorTypeFilter(int type) {
    InsulatorType = type;
    {
        ui::ScopedFlag setting(setting_type_);
        Form().Get("TypeInsulator").SetItemIndex(type == 0 || type == 1 ? type : -1);
    }
    // With an open table the steps depend on their order: the base condition is replaced, the full
    // condition is built, and then the rows are read again. Before the table is open the type is
    // merely remembered for SetupFilters.
    if (Query() && Query()->Active()) {
        SetupFilters();
        BuildFilterCondition();
        RefreshCatalogQuery();
    }
}

void TFIsolator::TypeInsulatorClick() {
    // SetInsulatorTypeFilter sets the selection itself, and without this test a click reported for
    // that would start the filter again from inside itself.
    if (setting_type_) return;
    SetInsulatorTypeFilter(Form().Get("TypeInsulator").ItemIndex());
}

void TFIsolator::DataChanged() {
    if (data_change_) return;
    // IsolMmChange tests the same flag, so showing the unit of the current row is not written back
    // as a choice.
    ui::ScopedFlag guard(data_change_);
    ui::Component& mm = Form().Get("Isol_mm");
    int index = -1;
    auto* q = Query();
    if (q && q->Active() && !q->IsEmpty()) {
        const int f = q->FieldIndex("Isol_mm");
        if (f >= 0) {
            const CatalogValue& v = q->CurrentValues()[static_cast<std::size_t>(f)];
            // Only an integer selects an item; NULL, text, a missing field or an empty table
            // leaves the box without a selection.
            if (std::holds_alternative<std::int64_t>(v)) index = static_cast<int>(std::get<std::int64_t>(v));
        }
    }
    if (mm.ItemIndex() != index) mm.SetItemIndex(index);
}

void TFIsolator::IsolMmChange() {
    auto* q = Query();
    ui::Component& mm = Form().Get("Isol_mm");
    if (data_change_ || grid_read_only() || !q || !q->Active() || q->IsEmpty() || mm.ItemIndex() < 0) return;
    const int f = q->FieldIndex("Isol_mm");
    if (f < 0) return;
    // The item number itself is stored, 0 for mm and 1 for inch, so the order of the items must
    // not change. It is read before Edit, so a DataChanged raised there could not replace the
    // choice with the old value.
    const std::int64_t chosen = mm.ItemIndex();
    q->Edit();
    q->SetFieldValue(f, chosen);
}

void TFIsolator::ApplyEditingState() {
    TCatalogForm::ApplyEditingState();
    // The two controls work in turn: the unit can be changed while editing, the type only outside
    // it. Switching the type reads the rows again and changes the type that PrepareRecordForPost
    // stamps, which must not happen halfway through an edit.
    if (ui::Component* mm = Form().Find("Isol_mm")) mm->SetEnabled(!grid_read_only());
    if (ui::Component* type = Form().Find("TypeInsulator")) type->SetEnabled(grid_read_only());
}

void TFIsolator::ValidateRecord(const RecordView& d) {
    Require(base::Trim(d.AsString("Title")).empty(), "Введите наименование");
    // The length must be above zero; 0 is refused like a negative one.
    Require(d.AsFloat("L") <= 0, "L > 0");
}

void TFIsolator::PrepareRecordForPost(RecordView& d) {
    // A row added under the filter for type 1 would not show up in that list if it were stored
    // without a type or with type 0, so a missing or differing type is overwritten. With no type
    // chosen the row keeps its own.
    if ((InsulatorType == 0 || InsulatorType == 1) &&
        (d.IsNull("typeinsulator") || d.AsInteger("typeinsulator") != InsulatorType))
        d.SetValue("typeinsulator", std::int64_t{InsulatorType});
}

void TFIsolator::SetupFilters() {
    // The same test for 0 and 1 as in PrepareRecordForPost, so rows are stamped exactly when the
    // list is narrowed.
    if (InsulatorType == 0 || InsulatorType == 1)
        SetBaseCondition({"typeinsulator=:typeinsulator", {{"typeinsulator", std::int64_t{InsulatorType}}}});
    else
        SetBaseCondition({});
    LoadGroupFilter();
}

void TFIsolator::TakeSelectedRecord() {
    ReadCurrentRow([&](const catalog::CatalogQuery& q) { catalog::ReadCatalogInsulator(SelectedInsulator, q); });
}

}  // namespace korv::catalog_ui
