/*
 * Shows the cable catalog with a card for the current record and computes a cable's dimensions and
 * resistances from one another on request. A component table creates the controls, and the
 * constructor binds them by name to captions and click handlers. A calculator works on the current
 * row of the query: it reads its inputs there, refuses any that is not above zero, and writes one
 * result back into the row. No calculator starts another, so after a change the dependent values
 * need their own clicks, for a screened cable in the order R1, R2, R3, Rc. Material and cable type
 * are codes from 0 to 3, which the grid texts, the visibility rules and the choice of resistivity
 * must read alike.
 */
#include "catalog/ui/cable_form.h"

#include <cmath>
#include <numbers>

#include "settings/languages.h"
#include "settings/settings.h"
#include "base/errors.h"
#include "calc/cable_calc.h"
#include "catalog/catalog_records.h"
#include "drawing/cable_section_drawing.h"

namespace korv::catalog_ui {

using base::EDatabaseError;
using ui::Cell;
using ui::ComponentKind;
using ui::ComponentRow;

namespace {

// Short names that keep each component of the tables below on one line.
constexpr ComponentKind L = ComponentKind::Label;
constexpr ComponentKind E = ComponentKind::Edit;
constexpr ComponentKind C = ComponentKind::ComboBox;
constexpr ComponentKind B = ComponentKind::Button;

// The position is the stored code: 0 Cu, 1 Al, 2 Pb, 3 Fe. Resistivity has the same order in its
// switch, so a reordering here would show one material and calculate with another.
const std::vector<std::string> kMaterials = {"Cu", "Al", "Pb", "Fe"};
// The position is again the stored code. Codes 0 and 2 have a screen, 2 and 3 have three cores;
// RecordChanged depends on exactly this order.
const std::vector<std::string> kCableTypes = {"Одножильный с экраном", "Одножильный без экрана",
                                              "Трёхжильный с экраном", "Трёхжильный без экрана"};

// Builds the component list without touching the form, because it runs before the base class is
// constructed. The names are a contract: the constructor, the filters and RecordChanged look
// controls up by them, so a renamed row has to be renamed there too.
std::vector<ComponentRow> CableDesign() {
    const std::vector<ComponentRow> toolbar = {
        {.name = "cbGroup", .kind = C},
        {.name = "cbU", .kind = C},
        {.name = "cbConductor_Material", .kind = C},
        {.name = "cbCore_Count", .kind = C},
    };
    // Labels stand in column 0, fields in column 1 and calculator buttons in column 2, next to the
    // field they fill. R3 can be calculated in two ways, so its second button has row 5 of the
    // screen group to itself. A parent is listed before its children.
    const std::vector<ComponentRow> panel = {
        {.name = "pnlCommon", .kind = ComponentKind::Panel, .flags = ui::cfGrid},
        {.name = "lblCore_Count", .kind = L, .parent = "pnlCommon", .text = "Тип кабеля", .at = Cell{0, 0}},
        {.name = "Core_Count", .kind = C, .parent = "pnlCommon", .at = Cell{0, 1, 1, 2}},
        {.name = "lblGroup", .kind = L, .parent = "pnlCommon", .text = "Группа", .at = Cell{1, 0}},
        {.name = "Group", .kind = E, .parent = "pnlCommon", .at = Cell{1, 1, 1, 2}},
        {.name = "lblTitle", .kind = L, .parent = "pnlCommon", .text = "Наименование", .at = Cell{2, 0}},
        {.name = "Title", .kind = E, .parent = "pnlCommon", .at = Cell{2, 1, 1, 2}},
        {.name = "lblU", .kind = L, .parent = "pnlCommon", .text = "U, кВ", .at = Cell{3, 0}},
        {.name = "U", .kind = C, .parent = "pnlCommon", .flags = ui::cfEditable, .at = Cell{3, 1}},
        {.name = "lblCable_Full_Diametr", .kind = L, .parent = "pnlCommon", .text = "Rc, мм", .at = Cell{4, 0}},
        {.name = "Cable_Full_Diametr", .kind = E, .parent = "pnlCommon", .at = Cell{4, 1}},
        {.name = "btnCalcRc", .kind = B, .parent = "pnlCommon", .text = "Rc=R3+4", .at = Cell{4, 2}},
        {.name = "lblD", .kind = L, .parent = "pnlCommon", .text = "Dab, мм", .at = Cell{5, 0}},
        {.name = "D", .kind = E, .parent = "pnlCommon", .at = Cell{5, 1}},
        {.name = "btnCalcDab", .kind = B, .parent = "pnlCommon", .text = "Dab=(R1,T2)", .at = Cell{5, 2}},

        {.name = "GroupCore", .kind = ComponentKind::GroupBox, .text = "Жила", .flags = ui::cfGrid},
        {.name = "lblConductor_Material", .kind = L, .parent = "GroupCore", .text = "Материал", .at = Cell{0, 0}},
        {.name = "Conductor_Material", .kind = C, .parent = "GroupCore", .at = Cell{0, 1}},
        {.name = "lblConductor_Segment", .kind = L, .parent = "GroupCore", .text = "Форма", .at = Cell{1, 0}},
        {.name = "Conductor_Segment", .kind = C, .parent = "GroupCore", .at = Cell{1, 1}},
        {.name = "lblConductor_F", .kind = L, .parent = "GroupCore", .text = "F1, мм²", .at = Cell{2, 0}},
        {.name = "Conductor_F", .kind = E, .parent = "GroupCore", .at = Cell{2, 1}},
        {.name = "btnCalcF1", .kind = B, .parent = "GroupCore", .text = "F1=(R1)", .at = Cell{2, 2}},
        {.name = "lblConductor_Radius", .kind = L, .parent = "GroupCore", .text = "R1, мм", .at = Cell{3, 0}},
        {.name = "Conductor_Radius", .kind = E, .parent = "GroupCore", .at = Cell{3, 1}},
        {.name = "btnCalcR1", .kind = B, .parent = "GroupCore", .text = "R1=(F1)", .at = Cell{3, 2}},
        {.name = "lblConductor_Rpu", .kind = L, .parent = "GroupCore", .text = "R, Ом/км", .at = Cell{4, 0}},
        {.name = "Conductor_Rpu", .kind = E, .parent = "GroupCore", .at = Cell{4, 1}},
        {.name = "btnCalcRpu_Core", .kind = B, .parent = "GroupCore", .text = "Rpu=(R(m),F1)", .at = Cell{4, 2}},

        {.name = "GroupInsulator", .kind = ComponentKind::GroupBox, .text = "Изоляция", .flags = ui::cfGrid},
        {.name = "lblInsulator_Material", .kind = L, .parent = "GroupInsulator", .text = "Материал", .at = Cell{0, 0}},
        {.name = "Insulator_Material", .kind = C, .parent = "GroupInsulator", .at = Cell{0, 1}},
        {.name = "lblInsulator_Thickness", .kind = L, .parent = "GroupInsulator", .text = "T2, мм", .at = Cell{1, 0}},
        {.name = "Insulator_Thickness", .kind = E, .parent = "GroupInsulator", .at = Cell{1, 1}},

        {.name = "GroupShield", .kind = ComponentKind::GroupBox, .text = "Экран", .flags = ui::cfGrid},
        {.name = "lblShield_Material", .kind = L, .parent = "GroupShield", .text = "Материал", .at = Cell{0, 0}},
        {.name = "Shield_Material", .kind = C, .parent = "GroupShield", .at = Cell{0, 1}},
        {.name = "lblShield_F", .kind = L, .parent = "GroupShield", .text = "F2, мм²", .at = Cell{1, 0}},
        {.name = "Shield_F", .kind = E, .parent = "GroupShield", .at = Cell{1, 1}},
        {.name = "btnCalcF2", .kind = B, .parent = "GroupShield", .text = "F2=(R3,R2)", .at = Cell{1, 2}},
        {.name = "lblShield_RadiusIn", .kind = L, .parent = "GroupShield", .text = "R2, мм", .at = Cell{2, 0}},
        {.name = "Shield_RadiusIn", .kind = E, .parent = "GroupShield", .at = Cell{2, 1}},
        {.name = "btnCalcR2", .kind = B, .parent = "GroupShield", .text = "R2=(R1,T2)", .at = Cell{2, 2}},
        {.name = "lblShield_Thickness", .kind = L, .parent = "GroupShield", .text = "T1, мм", .at = Cell{3, 0}},
        {.name = "Shield_Thickness", .kind = E, .parent = "GroupShield", .at = Cell{3, 1}},
        {.name = "lblShield_RadiusOut", .kind = L, .parent = "GroupShield", .text = "R3, мм", .at = Cell{4, 0}},
        {.name = "Shield_RadiusOut", .kind = E, .parent = "GroupShield", .at = Cell{4, 1}},
        {.name = "btnCalcR3_F2R2", .kind = B, .parent = "GroupShield", .text = "R3=(F2,R2)", .at = Cell{4, 2}},
        {.name = "btnCalcR3_R2T1", .kind = B, .parent = "GroupShield", .text = "R3=(R2,T1)", .at = Cell{5, 2}},
        {.name = "lblShield_Rpu", .kind = L, .parent = "GroupShield", .text = "Rэ, Ом/км", .at = Cell{6, 0}},
        {.name = "Shield_Rpu", .kind = E, .parent = "GroupShield", .at = Cell{6, 1}},
        {.name = "btnCalcRpu_Shield", .kind = B, .parent = "GroupShield", .text = "Rpu=(R(m),F2)", .at = Cell{6, 2}},

        {.name = "GroupBox6", .kind = ComponentKind::GroupBox, .text = "Труба", .flags = ui::cfGrid},
        {.name = "lblPipe_Yes", .kind = L, .parent = "GroupBox6", .text = "Труба", .at = Cell{0, 0}},
        {.name = "Pipe_Yes", .kind = C, .parent = "GroupBox6", .at = Cell{0, 1}},
        {.name = "lblPipe_RadiusIn", .kind = L, .parent = "GroupBox6", .text = "R5, мм", .at = Cell{1, 0}},
        {.name = "Pipe_RadiusIn", .kind = E, .parent = "GroupBox6", .at = Cell{1, 1}},
        {.name = "lblPipe_Thickness", .kind = L, .parent = "GroupBox6", .text = "T3, мм", .at = Cell{2, 0}},
        {.name = "Pipe_Thickness", .kind = E, .parent = "GroupBox6", .at = Cell{2, 1}},
        {.name = "lblPipe_RadiusOut", .kind = L, .parent = "GroupBox6", .text = "R6, мм", .at = Cell{3, 0}},
        {.name = "Pipe_RadiusOut", .kind = E, .parent = "GroupBox6", .at = Cell{3, 1}},
        {.name = "lblPipe_DistanceToCore", .kind = L, .parent = "GroupBox6", .text = "L, мм", .at = Cell{4, 0}},
        {.name = "Pipe_DistanceToCore", .kind = E, .parent = "GroupBox6", .at = Cell{4, 1}},
        {.name = "lblPipe_Angle", .kind = L, .parent = "GroupBox6", .text = "Угол", .at = Cell{5, 0}},
        {.name = "Pipe_Angle", .kind = E, .parent = "GroupBox6", .at = Cell{5, 1}},
        {.name = "lblPipe_I", .kind = L, .parent = "GroupBox6", .text = "I", .at = Cell{6, 0}},
        {.name = "Pipe_I", .kind = E, .parent = "GroupBox6", .at = Cell{6, 1}},
        {.name = "lblPipe_Mr", .kind = L, .parent = "GroupBox6", .text = "μr", .at = Cell{7, 0}},
        {.name = "Pipe_Mr", .kind = E, .parent = "GroupBox6", .at = Cell{7, 1}},

        {.name = "pnlExtra", .kind = ComponentKind::Panel, .flags = ui::cfGrid},
        {.name = "lblDv", .kind = L, .parent = "pnlExtra", .text = "Dv", .at = Cell{0, 0}},
        {.name = "Dv", .kind = E, .parent = "pnlExtra", .at = Cell{0, 1}},
        {.name = "lblCud", .kind = L, .parent = "pnlExtra", .text = "Cud", .at = Cell{1, 0}},
        {.name = "Cud", .kind = E, .parent = "pnlExtra", .at = Cell{1, 1}},

        {.name = "pnlPreview", .kind = ComponentKind::Panel, .parent = "pnlBody"},
        {.name = "CableSection", .kind = ComponentKind::Image, .parent = "pnlPreview", .size = {420, 219}},
        {.name = "btnSectionInfo", .kind = B, .parent = "pnlPreview", .text = "Обозначения"},
    };
    return PassportDesign("cbTitle", toolbar, panel);
}

const char* const kSectionInfo =
    "R1 — радиус жилы; T2 — толщина изоляции; R2/R3 — внутренний и наружный радиус экрана; T1 — толщина экрана; "
    "Rc — радиус кабеля.";

// The [MAIN] text of the cable type's item, for the grid.
std::string CableTypeText(std::int64_t code, const std::string& stored) {
    // Code 2 looks up fcable_new_core_count_item_2; the stored text goes along as the second
    // argument.
    const std::string key = "fcable_new_core_count_item_" + std::to_string(code);
    return app::LangMain(key, stored);
}

}  // namespace

// The base class receives the finished component list first; only then can the body bind handlers
// and captions to the controls by name.
TFCable_new::TFCable_new(CatalogFormServices services)
    : TPassportForm(std::move(services), "FCable_new", CableDesign()) {
    // Column names, headings and widths are three parallel lists: the third entries belong
    // together as U, "U, кВ" and 60. A column added to one list has to be added to all three.
    SetupCatalogForm(3, "FCable_new", "Справочник кабелей", "Title", "Title",
                     {"Group", "Title", "U", "Conductor_Material", "Core_Count"},
                     {"Группа", "Наименование", "U, кВ", "Cu/Al/Fe/Pb", "Тип кабеля"}, {120, 220, 60, 90, 180});
    SetPreviewControl("CableSection");
    SetPassportCaption("GroupCore", "Жила");
    SetPassportCaption("GroupInsulator", "Изоляция");
    SetPassportCaption("GroupShield", "Экран");
    SetPassportCaption("GroupBox6", "Труба");

    // Turns a method of this class into a click handler, so that each binding below is only a
    // name, a caption and a method. The handler keeps this and is therefore valid only as long as
    // the form lives.
    auto calc = [this](const char* name, const char* caption, void (TFCable_new::*click)()) {
        BindCalcButton(name, caption, [this, click] { (this->*click)(); }, false);
    };
    BindChoiceField("Core_Count", "Тип кабеля", kCableTypes);
    BindEditField("Group", "Группа");
    BindEditField("Title", "Наименование");
    // BindVoltageCombo takes no caption, so the label of U is set separately.
    SetPassportCaption("lblU", "U, кВ");
    BindVoltageCombo("U", "U");
    BindEditField("Cable_Full_Diametr", "Rc, мм");
    calc("btnCalcRc", "Rc=R3+4", &TFCable_new::btnCalcRcClick);
    BindEditField("D", "Dab, мм");
    calc("btnCalcDab", "Dab=(R1,T2)", &TFCable_new::btnCalcDabClick);
    BindChoiceField("Conductor_Material", "Материал", kMaterials);
    BindChoiceField("Conductor_Segment", "Форма", {"Круглая", "Сегментная"});
    BindEditField("Conductor_F", "F1, мм²");
    calc("btnCalcF1", "F1=(R1)", &TFCable_new::btnCalcF1Click);
    BindEditField("Conductor_Radius", "R1, мм");
    calc("btnCalcR1", "R1=(F1)", &TFCable_new::btnCalcR1Click);
    BindEditField("Conductor_Rpu", "R, Ом/км");
    calc("btnCalcRpu_Core", "Rpu=(R(m),F1)", &TFCable_new::btnCalcRpu_CoreClick);
    BindChoiceField("Insulator_Material", "Материал", {"СПЭ (XLPE)", "ПВХ", "Масло", "Бумага", "Резина"});
    BindEditField("Insulator_Thickness", "T2, мм");
    BindChoiceField("Shield_Material", "Материал", kMaterials);
    BindEditField("Shield_F", "F2, мм²");
    calc("btnCalcF2", "F2=(R3,R2)", &TFCable_new::btnCalcF2Click);
    BindEditField("Shield_RadiusIn", "R2, мм");
    calc("btnCalcR2", "R2=(R1,T2)", &TFCable_new::btnCalcR2Click);
    BindEditField("Shield_Thickness", "T1, мм");
    BindEditField("Shield_RadiusOut", "R3, мм");
    calc("btnCalcR3_F2R2", "R3=(F2,R2)", &TFCable_new::btnCalcR3_F2R2Click);
    calc("btnCalcR3_R2T1", "R3=(R2,T1)", &TFCable_new::btnCalcR3_R2T1Click);
    BindEditField("Shield_Rpu", "Rэ, Ом/км");
    calc("btnCalcRpu_Shield", "Rpu=(R(m),F2)", &TFCable_new::btnCalcRpu_ShieldClick);
    // Not bound through calc: its caption comes from the language texts and its last argument
    // differs from that of the calculators.
    BindCalcButton("btnSectionInfo", app::LangTextDef("cable.diagram.info", "Обозначения"),
                   [this] { btnSectionInfoClick(); }, true);
    BindChoiceField("Pipe_Yes", "Труба", {"Нет", "Да"});
    BindEditField("Pipe_RadiusIn", "R5, мм");
    BindEditField("Pipe_Thickness", "T3, мм");
    BindEditField("Pipe_RadiusOut", "R6, мм");
    BindEditField("Pipe_DistanceToCore", "L, мм");
    BindEditField("Pipe_Angle", "Угол");
    BindEditField("Pipe_I", "I");
    BindEditField("Pipe_Mr", "μr");
    BindEditField("Dv", "Dv");
    BindEditField("Cud", "Cud");
}

// ---------------------------------------------------------------- overrides

void TFCable_new::SetupFilters() {
    // The base class sets up its own filters before this form adds to them.
    TPassportForm::SetupFilters();
    LoadGroupFilter();
    AddFilterCombo("cbU", "U", 0, 80);
    AddFilterCombo("cbConductor_Material", "Conductor_Material", 0, 80, kMaterials);
    // The entries come from the bound control on the card, so filter and field offer the same type
    // texts. That control has to be bound before this runs, which the constructor sees to.
    AddFilterCombo("cbCore_Count", "Core_Count", 0, 160, Form().Get("Core_Count").Items());
}

// Puts readable texts in place of the codes in two grid columns. The stored values stay as they
// are: a call with display false gets the plain value text.
void TFCable_new::AfterRefresh() {
    SetDisplayHandler("Conductor_Material", [](const CatalogValue& v, bool display) {
        // Only a whole number is taken for a code. Code 1 shows as Al, while 7, a NULL or a text
        // goes through CatalogValueText unchanged.
        if (display && std::holds_alternative<std::int64_t>(v)) {
            const std::int64_t code = std::get<std::int64_t>(v);
            // The range test has to come before the indexing, because the vector has only entries
            // 0 to 3.
            if (code >= 0 && code <= 3) return kMaterials[static_cast<std::size_t>(code)];
        }
        return catalog::CatalogValueText(v);
    });
    SetDisplayHandler("Core_Count", [](const CatalogValue& v, bool display) {
        // Needed in both cases: as the result for a value that is no known code, and as an
        // argument of the type text lookup.
        const std::string stored = catalog::CatalogValueText(v);
        if (display && std::holds_alternative<std::int64_t>(v)) {
            const std::int64_t code = std::get<std::int64_t>(v);
            if (code >= 0 && code <= 3) return CableTypeText(code, stored);
        }
        return stored;
    });
}

// Fits the card to the type of the current cable. Without rows the controls keep the state they
// had.
void TFCable_new::RecordChanged() {
    if (!HasRows()) return;
    const RecordView row = Query()->Current();
    std::int64_t t = -1;
    // A NULL or unreadable type becomes -1, which matches no type, so the screen group and the
    // core distance are both hidden instead of an exception reaching the user while moving through
    // the rows.
    try {
        if (!row.IsNull("Core_Count")) t = row.AsInteger("Core_Count");
    } catch (const std::exception&) {
        t = -1;
    }
    // Type 2 shows both the screen and Dab, type 0 only the screen, type 3 only Dab, type 1
    // neither.
    const bool screened = t == 0 || t == 2;
    const bool three_core = t == 2 || t == 3;
    Form().Get("GroupShield").SetVisible(screened);
    // Rc is calculated from R3, the outer radius of the screen, so the button has no input for a
    // cable without one. The Rc field itself stays visible for typing.
    Form().Get("btnCalcRc").SetVisible(screened);
    // Dab is a distance between cores and means nothing for a single one.
    SetFieldVisible("D", three_core);
    Form().Get("btnCalcDab").SetVisible(three_core);
}

// Reads the row into a cable record and lets ValidateCable fill the text. An empty text means the
// record passes; otherwise the whole text becomes the message of the exception.
void TFCable_new::ValidateRecord(const RecordView& dataset) {
    model::struct_Cable cable;
    catalog::ReadCatalogCable(cable, dataset);
    std::string text;
    calc::ValidateCable(text, cable, true);
    if (!text.empty()) throw EDatabaseError(text);
}

// SelectedCable is filled before the check, so its content counts only when this returns without
// an exception.
void TFCable_new::TakeSelectedRecord() {
    ReadCurrentRow([&](const catalog::CatalogQuery& q) { catalog::ReadCatalogCable(SelectedCable, q); });
    ValidateRecord(Query()->Current());
}

// Reads the current row again for each drawing and leaves SelectedCable alone, which belongs to
// the selection. Needs a current row.
void TFCable_new::DrawPreview(drawing::Canvas& canvas, const drawing::Rect& rect) {
    model::struct_Cable cable;
    catalog::ReadCatalogCable(cable, Query()->Current());
    drawing::DrawCableSection(canvas, rect, cable);
}

// -------------------------------------------------------------- calculators

void TFCable_new::BeginEdit() {
    if (!HasRows()) throw EDatabaseError("Empty catalog record");
    Query()->Edit();
}

// Reads an input of a calculator. No row counts as 0 and is refused like a zero, and the message
// names the column, for example "Conductor_F > 0". This keeps the divisions and square roots below
// away from zero and negative numbers.
double TFCable_new::Positive(const char* column) {
    const double v = HasRows() ? Query()->Current().AsFloat(column) : 0;
    // NaN (text that is no number) fails as well.
    if (!(v > 0)) throw EDatabaseError(std::string(column) + " > 0");
    return v;
}

// Gives the resistivity for the material code in the column. The values come from the settings, so
// a changed setting takes effect with the next click, while results already stored in the catalog
// stay.
double TFCable_new::Resistivity(const char* column) {
    std::int64_t code = -1;
    if (HasRows()) {
        const RecordView row = Query()->Current();
        // A material not chosen is no copper: it is refused like a wrong code.
        try {
            // Reading can fail on text that is no number; the code is then -1 and ends in the
            // default branch, as NULL does.
            if (!row.IsNull(column)) code = row.AsInteger(column);
        } catch (const std::exception&) {
            code = -1;
        }
    }
    const app::struct_varConfig& config = app::Config();
    switch (code) {
        case 0: return config.Cu;
        case 1: return config.Al;
        case 2: return config.Pb;
        case 3: return config.Fe;
        default: throw EDatabaseError("Material");
    }
}

// Finds the column by name and changes the row in edit; storing the row is not part of it.
void TFCable_new::Put(const char* column, double value) {
    Query()->SetFieldValue(Query()->FieldIndex(column), value);
}

// Adds a fixed 4 mm to the outer screen radius: R3 = 20 gives Rc = 24.
void TFCable_new::btnCalcRcClick() {
    // Comes first here, so an empty table is reported as such and not as a missing input.
    BeginEdit();
    Put("Cable_Full_Diametr", Positive("Shield_RadiusOut") + 4);
}

// The distance between the centres of two round cores whose insulation touches, twice the
// insulated radius: R1 = 8 and T2 = 5.5 give 2 * 13.5 = 27.
void TFCable_new::btnCalcDabClick() {
    BeginEdit();
    const double r1 = Positive("Conductor_Radius");
    const double t2 = Positive("Insulator_Thickness");
    Put("D", 2 * (r1 + t2));
}

// Area of a full circle: R1 = 10 gives about 314.16. The chosen conductor shape is not looked at.
void TFCable_new::btnCalcF1Click() {
    BeginEdit();
    const double r1 = Positive("Conductor_Radius");
    Put("Conductor_F", std::numbers::pi * r1 * r1);
}

// The inverse of the F1 calculation, so 314.16 leads back to a radius of about 10. Running one
// after the other changes nothing but the last digits.
void TFCable_new::btnCalcR1Click() {
    BeginEdit();
    Put("Conductor_Radius", std::sqrt(Positive("Conductor_F") / std::numbers::pi));
}

// The resistance falls with the area: a resistivity of 18 and F1 = 120 give 0.15.
void TFCable_new::btnCalcRpu_CoreClick() {
    // Looked up before the row goes into edit, so an unknown material leaves the row's state
    // untouched.
    const double rho = Resistivity("Conductor_Material");
    BeginEdit();
    Put("Conductor_Rpu", rho / Positive("Conductor_F"));
}

// Area of the ring between the two screen radii: R2 = 10 and R3 = 11 give pi * (121 - 100), about
// 65.97.
void TFCable_new::btnCalcF2Click() {
    const double r2 = Positive("Shield_RadiusIn");
    const double r3 = Positive("Shield_RadiusOut");
    // Equal radii are refused too: a ring without thickness has area 0, which the resistance
    // calculation could not use. All checks stand before BeginEdit, so refused radii do not put
    // the row into edit.
    if (!(r2 < r3)) throw EDatabaseError("R3 > R2");
    BeginEdit();
    Put("Shield_F", std::numbers::pi * (r3 * r3 - r2 * r2));
}

// The screen begins where the insulation ends: R1 = 8 and T2 = 5.5 give R2 = 13.5. F2 and both
// ways to R3 read this result, so it comes before them.
void TFCable_new::btnCalcR2Click() {
    BeginEdit();
    const double r1 = Positive("Conductor_Radius");
    const double t2 = Positive("Insulator_Thickness");
    Put("Shield_RadiusIn", r1 + t2);
}

// Solves the ring area for the outer radius: F2 = 65.97 and R2 = 10 give the root of 21 + 100,
// which is 11. The sum under the root is above zero because both inputs are.
void TFCable_new::btnCalcR3_F2R2Click() {
    BeginEdit();
    const double f2 = Positive("Shield_F");
    const double r2 = Positive("Shield_RadiusIn");
    Put("Shield_RadiusOut", std::sqrt(f2 / std::numbers::pi + r2 * r2));
}

// The second way to R3, from the thickness: R2 = 10 and T1 = 1 give 11. Both ways write the same
// column, so the later click decides.
void TFCable_new::btnCalcR3_R2T1Click() {
    BeginEdit();
    const double r2 = Positive("Shield_RadiusIn");
    const double t1 = Positive("Shield_Thickness");
    Put("Shield_RadiusOut", r2 + t1);
}

// Works as for the core, but with the screen's own material and area: a resistivity of 20 and F2 =
// 50 give 0.4.
void TFCable_new::btnCalcRpu_ShieldClick() {
    const double rho = Resistivity("Shield_Material");
    BeginEdit();
    Put("Shield_Rpu", rho / Positive("Shield_F"));
}

// Reads no row and starts no edit, so it also works with an empty catalog.
void TFCable_new::btnSectionInfoClick() { Dialogs().ShowMessage(kSectionInfo, ui::MessageKind::Information); }

}  // namespace korv::catalog_ui
