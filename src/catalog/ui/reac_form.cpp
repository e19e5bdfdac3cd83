/*
 * Runs the reactor catalog on top of the passport form, with the reactor type deciding which
 * fields are shown and which rules apply. The table kPanel drives both the design and the binding,
 * so a nameplate row is described once. ReactorFieldsOfType and ReactorCatalogFault split the
 * types in matching ways and have to be changed together, or a record could be refused over a
 * field the user cannot see. Validation runs on a record read into the model structure, both
 * through ValidateRecord and again when a row is selected.
 */
#include "catalog/ui/reac_form.h"

#include <cmath>
#include <string_view>

#include "settings/languages.h"
#include "base/errors.h"
#include "base/text.h"
#include "catalog/catalog_records.h"
#include "drawing/equipment_symbols.h"

namespace korv::catalog_ui {

using base::EDatabaseError;
using ui::Cell;
using ui::ComponentKind;
using ui::ComponentRow;

namespace {

constexpr ComponentKind L = ComponentKind::Label;
constexpr ComponentKind E = ComponentKind::Edit;
constexpr ComponentKind C = ComponentKind::ComboBox;

// label, its default caption, control, column, whether the control is a
// choice list, in the order of the panel.
struct PanelRow {
    const char* label;
    const char* caption;
    // The constructor and ReacDesign compare this name with cmbType, cmbLossBasis and cmbVoltage
    // to choose the binding, so renaming one of these means changing the comparisons too.
    const char* control;
    const char* field;
    ComponentKind kind;
};
const PanelRow kPanel[] = {
    {"L_Title", "Марка", "edtTitle", "Title", E},
    {"L_Type", "Тип аппарата", "cmbType", "ReacType", C},
    {"L_Voltage", "Uном, кВ", "cmbVoltage", "Un", C},
    {"L_Current", "Iном, А", "edtCurrent", "In", E},
    {"L_Reactance", "Xr, Ом", "edtReactance", "Xr", E},
    {"L_Loss", "Потери, кВт", "edtLoss", "dP", E},
    {"L_LossBasis", "База потерь", "cmbLossBasis", "LossBasis", C},
    {"L_Coupling", "Коэффициент связи", "edtCoupling", "Ksv", E},
    {"L_Power", "Qном, Мвар", "edtPower", "Qnom", E},
    {"L_Inductance", "Lном, мГн", "edtInductance", "Lnom", E},
    {"L_NeutralVoltage", "U нейтрали, кВ", "edtNeutralVoltage", "UnNeutral", E},
};

// Lays the nameplate out as a grid, with the label in column 0 and the control in column 1 of the
// same row. The filter lists, the nameplate panel and the picture name no parent, so
// PassportDesign puts the first two in the toolbar and the others in the scroll box.
std::vector<ComponentRow> ReacDesign() {
    const std::vector<ComponentRow> toolbar = {
        {.name = "AdvComboBox2", .kind = C},
        {.name = "AdvComboBox1", .kind = C},
    };
    std::vector<ComponentRow> panel = {{.name = "pnlNameplate", .kind = ComponentKind::Panel, .flags = ui::cfGrid}};
    int row = 0;
    for (const PanelRow& p : kPanel) {
        panel.push_back({.name = p.label, .kind = L, .parent = "pnlNameplate", .text = p.caption, .at = Cell{row, 0}});
        // The voltage list also takes a typed voltage.
        const bool typed = std::string_view(p.control) == "cmbVoltage";
        panel.push_back({.name = p.control, .kind = p.kind, .parent = "pnlNameplate",
                         .flags = typed ? ui::cfEditable : ui::cfNone, .at = Cell{row, 1}});
        ++row;
    }
    panel.push_back({.name = "PaintReac", .kind = ComponentKind::Image, .size = {315, 255}});
    return PassportDesign("AdvEdit1", toolbar, panel);
}

// The types 6, 7 and 8, which use Qnom and for which Qnom alone is enough to describe the reactor.
bool IsShunt(int t) { return t >= 6 && t <= 8; }

std::string ReactorTypeText(int type) {
    const std::string key = "reactor.type." + std::to_string(type);
    return app::LangText(key);
}

}  // namespace

// Returns at the first broken rule, so later rules can rely on earlier ones: once the type has
// passed, t is between 1 and 14. The result is a language key, not a text; ValidateRecord looks it
// up.
std::string ReactorCatalogFault(const model::struct_Reac& r) {
    const int t = r.ReacType;
    if (base::Trim(r.Title).empty()) return "reactor.catalog.title";
    if (t == 0 || t >= kReactorTypeCount) return "reactor.catalog.type";
    if (r.Un <= 0) return "reactor.catalog.voltage";
    if (r.I < 0) return "save.reason.invalid_number";
    // Values are checked for sign only where the type uses them: Xr is ignored for type 14 and
    // Qnom outside types 6 to 8, because those edits are hidden then.
    if (r.dp < 0 || (t != 14 && r.Xr < 0) || (IsShunt(t) && r.Qnom < 0)) return "save.reason.invalid_number";
    if (r.Lnom < 0 || ((t == 9 || t == 10) && r.UnNeutral < 0)) return "save.reason.invalid_number";
    // Losses need both the current and the basis they refer to. Zero losses count as not given and
    // need neither.
    if (r.dp > 0 && r.I <= 0) return "reactor.catalog.loss_current";
    if (r.dp > 0 && r.LossBasis == 0) return "reactor.catalog.loss_base";
    // The size of the coefficient must lie strictly between 0 and 1 and its sign is free: 0.5 and
    // -0.5 pass, 0 and 1 fail.
    if (t == 2 && (std::fabs(r.ksv) == 0 || std::fabs(r.ksv) >= 1)) return "reactor.catalog.coupling";
    if (IsShunt(t) && r.Xr <= 0 && r.Lnom <= 0 && r.Qnom <= 0) return "reactor.catalog.shunt_parameters";
    // Type 10 can be described by Xr, by Lnom, or by the current and neutral voltage together; one
    // of the last two alone is not enough.
    if (t == 10 && r.Xr <= 0 && r.Lnom <= 0 && (r.I <= 0 || r.UnNeutral <= 0)) return "reactor.catalog.arc_parameters";
    if (t == 14 && r.Lnom <= 0) return "reactor.catalog.smoothing_parameters";
    // What remains is types 1 to 5, 9 and 11 to 13, which need Xr or Lnom.
    if (!IsShunt(t) && t != 10 && t != 14 && r.Xr <= 0 && r.Lnom <= 0) return "reactor.catalog.series_parameters";
    return {};
}

// Type 7 shows Xr, Qnom and Lnom, type 10 shows Xr, Lnom and UnNeutral, and type 14 shows Lnom
// alone. Type 0 shows Xr and Ksv, so a row without a type still has something to fill in.
ReactorFieldSet ReactorFieldsOfType(int t) {
    ReactorFieldSet s;
    s.Reactance = t != 14;
    s.Coupling = t == 0 || t == 2;
    s.Power = IsShunt(t);
    s.Inductance = t > 0;
    s.NeutralVoltage = t == 9 || t == 10;
    return s;
}

TFReac_New::TFReac_New(CatalogFormServices services)
    : TPassportForm(std::move(services), "FReac_New", ReacDesign()) {
    SetupCatalogForm(5, "FReac_New", "Справочник реакторов", "Title", "Title", {"Title", "Un", "ReacType"},
                     {"Марка", "U, кВ", "Тип"}, {220, 70, 260});
    SetPreviewControl("PaintReac");
    // The texts have to be complete before the loop over kPanel, which hands them to the choice
    // lists. Item i must be the text of type i, since the item number is what gets stored.
    for (int i = 0; i < kReactorTypeCount; ++i) type_texts_.push_back(ReactorTypeText(i));
    for (int i = 0; i < kReactorLossBasisCount; ++i) {
        const std::string key = "reactor.loss." + std::to_string(i);
        loss_texts_.push_back(app::LangText(key));
    }
    for (const PanelRow& p : kPanel) {
        // The labels here are named L_ plus a word, not "lbl" plus the control, so their captions
        // are set directly and the Bind calls get no label.
        SetPassportCaption(p.label, p.caption);
        const std::string control = p.control;
        if (control == "cmbType")
            BindChoiceField(p.field, std::nullopt, type_texts_, {}, control);
        else if (control == "cmbLossBasis")
            BindChoiceField(p.field, std::nullopt, loss_texts_, {}, control);
        else if (control == "cmbVoltage")
            BindVoltageCombo(control, p.field);
        else
            BindEditField(p.field, std::nullopt, control);
    }
}

void TFReac_New::SetupFilters() {
    // The base step comes first and reloads the voltage list of the panel; the two toolbar filters
    // are added after it.
    TPassportForm::SetupFilters();
    AddFilterCombo("AdvComboBox2", "Un", 0, 80);
    AddFilterCombo("AdvComboBox1", "ReacType", 0, 220, type_texts_);
}

void TFReac_New::AfterRefresh() {
    // With display false the bare code is returned, so the type's text does not take the place of
    // the stored number.
    SetDisplayHandler("ReacType", [](const CatalogValue& v, bool display) {
        const std::string code = catalog::CatalogValueText(v);
        // A row without a type (a new one) shows nothing, a code without a
        // text its number: never the bare key.
        if (!display || code.empty()) return code;
        const std::string key = "reactor.type." + code;
        return app::LangTextDef(key, code);
    });
}

void TFReac_New::RecordChanged() {
    // Without rows the fields stay as the last row left them.
    if (!HasRows()) return;
    const RecordView row = Query()->Current();
    int t = 0;
    try {
        t = static_cast<int>(row.AsInteger("ReacType"));
    } catch (const std::exception&) {
        // A type that cannot be read as a number is treated as not given, so the row can still be
        // shown and corrected.
        t = 0;
    }
    const ReactorFieldSet fields = ReactorFieldsOfType(t);
    // The label is switched separately because SetFieldVisible looks for "lbl" plus the control's
    // name, and this design has no such component.
    auto show = [&](const char* control, const char* label, bool visible) {
        SetFieldVisible(control, visible);
        Form().Get(label).SetVisible(visible);
    };
    show("edtReactance", "L_Reactance", fields.Reactance);
    show("edtCoupling", "L_Coupling", fields.Coupling);
    show("edtPower", "L_Power", fields.Power);
    show("edtInductance", "L_Inductance", fields.Inductance);
    show("edtNeutralVoltage", "L_NeutralVoltage", fields.NeutralVoltage);
}

void TFReac_New::ValidateRecord(const RecordView& dataset) {
    model::struct_Reac reac;
    catalog::ReadCatalogReac(reac, dataset);
    // A stored code that does not fit the record's byte is no type at all
    // (257 must not pass as type 1).
    std::int64_t code = 0;
    try {
        code = dataset.AsInteger("ReacType");
    } catch (const std::exception&) {
        // An unreadable type takes the same path as one out of range and ends as type 0, which
        // ReactorCatalogFault refuses.
        code = -1;
    }
    if (code < 0 || code > 255) reac.ReacType = 0;
    const std::string fault = ReactorCatalogFault(reac);
    if (!fault.empty()) throw EDatabaseError(app::LangText(fault));
}

void TFReac_New::TakeSelectedRecord() {
    // The check comes before the copy: if it throws, SelectedReac keeps its earlier content.
    ValidateRecord(Query()->Current());
    ReadCurrentRow([&](const catalog::CatalogQuery& q) { catalog::ReadCatalogReac(SelectedReac, q); });
}

void TFReac_New::DrawPreview(drawing::Canvas& canvas, const drawing::Rect& rect) {
    model::struct_Reac reac;
    catalog::ReadCatalogReac(reac, Query()->Current());
    drawing::DrawReactorSymbol(canvas, rect, reac.ReacType, drawing::clWindowText);
}

}  // namespace korv::catalog_ui
