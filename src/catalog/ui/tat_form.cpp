/*
 * Builds the catalog window for transformer nameplates on top of the passport form. TatDesign
 * lists the components as data, the constructor ties record fields to them by name, and
 * SetupFilters and AfterRefresh add the toolbar filters and the readable type names.
 * ValidateRecord checks a row and PrepareRecordForPost fills in its type text; picking a row runs
 * the same check before the row is copied out. The two functions at the end drive the form for a
 * caller, as a picker or to put a given nameplate into a new row. Design, bindings and filters
 * meet only through component names, so a renamed component must change in all three.
 */
#include "catalog/ui/tat_form.h"

#include "app/languages.h"
#include "base/errors.h"
#include "base/text.h"
#include "catalog/catalog_records.h"
#include "drawing/equipment_symbols.h"
#include "model/tat_model.h"

namespace korv::catalog_ui {

using base::EDatabaseError;
using ui::Cell;
using ui::ComponentKind;
using ui::ComponentRow;

namespace {

// One-letter aliases, so that each component of the tables below fits on one row.
constexpr ComponentKind L = ComponentKind::Label;
constexpr ComponentKind E = ComponentKind::Edit;
constexpr ComponentKind C = ComponentKind::ComboBox;
constexpr ComponentKind G = ComponentKind::GroupBox;

// The position is the type code that SetupFilters and AfterRefresh count from 0 to 3, so code 1 is
// the plain autotransformer. Reordering the list would give stored rows another type name.
const std::vector<std::string> kTypes = {"Трансформатор", "Автотрансформатор", "Трансформатор с расщеплённой НН",
                                         "Автотрансформатор с расщеплённой НН"};
// One list serves the three windings; the constructor binds it to Y_VN, Y_SN and Y_NN.
const std::vector<std::string> kConnections = {"Yg", "Y", "D", "Do"};

// A short-circuit row: its caption in column 0, the four values after it.
void ScRow(std::vector<ComponentRow>& rows, int row, const char* label, const char* label_text,
           const char* const (&controls)[4]) {
    rows.push_back({.name = label, .kind = L, .parent = "GroupBox1", .text = label_text, .at = Cell{row, 0}});
    // Column 0 is taken by the caption, hence i + 1: the controls land in columns 1 to 4, under
    // the headings that TatDesign puts in row 0.
    for (int i = 0; i < 4; ++i)
        rows.push_back({.name = controls[i], .kind = E, .parent = "GroupBox1", .at = Cell{row, i + 1}});
}

// One winding's group: power, voltage, current and connection, one under
// the other beside the row captions.
void WindingGroup(std::vector<ComponentRow>& rows, int column, const char* group, const char* caption,
                  const char* const (&controls)[4]) {
    rows.push_back({.name = group, .kind = G, .parent = "pnlWindings", .text = caption, .at = Cell{0, column}});
    // Only the fourth control, the connection, is a combo box. The controls get no cell, so their
    // order here has to match the order of the captions in pnlWindingCaptions: power, voltage,
    // current, connection.
    for (int i = 0; i < 4; ++i)
        rows.push_back({.name = controls[i], .kind = i == 3 ? C : E, .parent = group});
}

// The order inside these arrays is a contract with the headings Label9 to Label12: three
// short-circuit voltages, then the loss. The text after "TAT_" is also the record field name,
// which BindTatEdits cuts out, so a control cannot be renamed on its own.
const char* const kUkVS[4] = {"TAT_Uk_VS", "TAT_Uk_VS_First", "TAT_Uk_VS_Last", "TAT_Pk_VS"};
const char* const kUkVN[4] = {"TAT_Uk_VN", "TAT_Uk_VN_First", "TAT_Uk_VN_Last", "TAT_Pk_VN"};
const char* const kUkSN[4] = {"TAT_Uk_SN", "TAT_Uk_SN_First", "TAT_Uk_SN_Last", "TAT_Pk_SN"};
const char* const kUkN1N2[4] = {"TAT_uk_n1n2", "TAT_uk_n1n2_First", "TAT_uk_n1n2_Last", "TAT_pk_n1n2"};
// In the winding arrays only the first three names follow the "TAT_" plus field rule. The fourth
// shows a field with another name, Y_VN in TAT_YD_VN for example, and is bound separately in the
// constructor.
const char* const kHV[4] = {"TAT_S", "TAT_U_V", "TAT_Ivn", "TAT_YD_VN"};
const char* const kMV[4] = {"TAT_Ssn", "TAT_U_S", "TAT_Isn", "TAT_YD_SN"};
const char* const kLV[4] = {"TAT_Snn", "TAT_U_N", "TAT_Inn", "TAT_YD_NN"};

// Returns the whole component list, assembled in pieces because the winding groups and the
// short-circuit rows come from helpers and have to fall between the fixed parts.
std::vector<ComponentRow> TatDesign() {
    // The combo boxes that SetupFilters fills later; a name missing here would leave its
    // AddFilterCombo call without a control.
    const std::vector<ComponentRow> toolbar = {
        {.name = "AdvComboBox2", .kind = C},
        {.name = "AdvComboBox1", .kind = C},
        {.name = "AdvComboBox3", .kind = C},
        {.name = "cmbPhaseFilter", .kind = C},
    };
    std::vector<ComponentRow> panel = {
        {.name = "GroupBox22", .kind = G, .flags = ui::cfGrid},
        {.name = "lblTAT_Title", .kind = L, .parent = "GroupBox22", .text = "Марка", .at = Cell{0, 0}},
        {.name = "TAT_Title", .kind = E, .parent = "GroupBox22", .at = Cell{0, 1}},
        {.name = "lblTAT_Type2", .kind = L, .parent = "GroupBox22", .text = "Тип", .at = Cell{1, 0}},
        {.name = "TAT_Type2", .kind = C, .parent = "GroupBox22", .at = Cell{1, 1}},
        {.name = "lblTAT_N_w", .kind = L, .parent = "GroupBox22", .text = "Число обмоток", .at = Cell{2, 0}},
        {.name = "TAT_N_w", .kind = C, .parent = "GroupBox22", .at = Cell{2, 1}},
        {.name = "lblTAT_Phase", .kind = L, .parent = "GroupBox22", .text = "Число фаз", .at = Cell{3, 0}},
        {.name = "TAT_Phase", .kind = C, .parent = "GroupBox22", .at = Cell{3, 1}},
        {.name = "lblTAT_nn", .kind = L, .parent = "GroupBox22", .text = "Секции НН", .at = Cell{4, 0}},
        {.name = "TAT_nn", .kind = C, .parent = "GroupBox22", .at = Cell{4, 1}},

        {.name = "pnlWindings", .kind = ComponentKind::Panel, .flags = ui::cfGrid},
        {.name = "pnlWindingCaptions", .kind = ComponentKind::Panel, .parent = "pnlWindings", .at = Cell{0, 0}},
        {.name = "Label2", .kind = L, .parent = "pnlWindingCaptions", .text = "Номинальная мощность S, МВА"},
        {.name = "Label5", .kind = L, .parent = "pnlWindingCaptions", .text = "Номинальное напряжение U, кВ"},
        {.name = "Label3", .kind = L, .parent = "pnlWindingCaptions", .text = "Номинальный ток I, А"},
        {.name = "Label6", .kind = L, .parent = "pnlWindingCaptions", .text = "Соединение обмоток"},
    };
    // Columns start at 1 because column 0 of pnlWindings holds the row captions.
    WindingGroup(panel, 1, "P_VN", "ВН", kHV);
    WindingGroup(panel, 2, "P_SN", "СН", kMV);
    WindingGroup(panel, 3, "P_NN", "НН", kLV);
    // Kept in a list of its own so that it can be appended after the three winding groups, which
    // are already in panel by then.
    const std::vector<ComponentRow> middle = {
        {.name = "pnlNoLoad", .kind = ComponentKind::Panel, .flags = ui::cfGrid},
        {.name = "lblTAT_Pxx", .kind = L, .parent = "pnlNoLoad", .text = "Pxx, кВт", .at = Cell{0, 0}},
        {.name = "TAT_Pxx", .kind = E, .parent = "pnlNoLoad", .at = Cell{0, 1}},
        {.name = "lblTAT_Ixx", .kind = L, .parent = "pnlNoLoad", .text = "Ixx, %", .at = Cell{0, 2}},
        {.name = "TAT_Ixx", .kind = E, .parent = "pnlNoLoad", .at = Cell{0, 3}},
        {.name = "lblTAT_Kr", .kind = L, .parent = "pnlNoLoad", .text = "Kr", .at = Cell{0, 4}},
        {.name = "TAT_Kr", .kind = E, .parent = "pnlNoLoad", .at = Cell{0, 5}},

        {.name = "Panel11", .kind = G, .text = "РПН", .flags = ui::cfGrid},
        {.name = "lblTAT_RPN", .kind = L, .parent = "Panel11", .text = "РПН", .at = Cell{0, 0}},
        {.name = "TAT_RPN", .kind = C, .parent = "Panel11", .at = Cell{0, 1}},
        {.name = "lblTAT_RPN_Side", .kind = L, .parent = "Panel11", .text = "Сторона", .at = Cell{0, 2}},
        {.name = "TAT_RPN_Side", .kind = C, .parent = "Panel11", .at = Cell{0, 3}},
        {.name = "lblTAT_RPN_u", .kind = L, .parent = "Panel11", .text = "U", .at = Cell{0, 4}},
        {.name = "TAT_RPN_u", .kind = E, .parent = "Panel11", .at = Cell{0, 5}},
        {.name = "lblTAT_RPN_N_Plus", .kind = L, .parent = "Panel11", .text = "Ступ.+", .at = Cell{1, 0}},
        {.name = "TAT_RPN_N_Plus", .kind = E, .parent = "Panel11", .at = Cell{1, 1}},
        {.name = "lblTAT_RPN_Step_Plus", .kind = L, .parent = "Panel11", .text = "Шаг +", .at = Cell{1, 2}},
        {.name = "TAT_RPN_Step_Plus", .kind = E, .parent = "Panel11", .at = Cell{1, 3}},
        {.name = "lblTAT_RPN_N_Minus", .kind = L, .parent = "Panel11", .text = "Ступ.-", .at = Cell{2, 0}},
        {.name = "TAT_RPN_N_Minus", .kind = E, .parent = "Panel11", .at = Cell{2, 1}},
        {.name = "lblTAT_RPN_Step_Minus", .kind = L, .parent = "Panel11", .text = "Шаг -", .at = Cell{2, 2}},
        {.name = "TAT_RPN_Step_Minus", .kind = E, .parent = "Panel11", .at = Cell{2, 3}},

        {.name = "GroupBox1", .kind = G, .text = "Короткое замыкание", .flags = ui::cfGrid},
        {.name = "Label9", .kind = L, .parent = "GroupBox1", .text = "Ukср", .at = Cell{0, 1}},
        {.name = "Label10", .kind = L, .parent = "GroupBox1", .text = "Uk(1)", .at = Cell{0, 2}},
        {.name = "Label11", .kind = L, .parent = "GroupBox1", .text = "Uk(0)%", .at = Cell{0, 3}},
        {.name = "Label12", .kind = L, .parent = "GroupBox1", .text = "Pкз, кВт", .at = Cell{0, 4}},
    };
    panel.insert(panel.end(), middle.begin(), middle.end());
    // Rows start at 1 below the headings. Row 2, for example, reads ВН–НН and holds TAT_Uk_VN,
    // TAT_Uk_VN_First, TAT_Uk_VN_Last and TAT_Pk_VN in columns 1 to 4.
    ScRow(panel, 1, "Label8", "ВН–СН", kUkVS);
    ScRow(panel, 2, "Label13", "ВН–НН", kUkVN);
    ScRow(panel, 3, "Label14", "СН–НН", kUkSN);
    ScRow(panel, 4, "Label16", "НН1–НН2", kUkN1N2);
    panel.push_back({.name = "pnlPreview", .kind = ComponentKind::Panel, .parent = "pnlBody"});
    // The constructor names this image as the preview control, the one the nameplate symbol
    // belongs to.
    panel.push_back({.name = "Image1", .kind = ComponentKind::Image, .parent = "pnlPreview", .size = {260, 225}});
    return PassportDesign("AdvEdit1", toolbar, panel);
}

// A nameplate's column that the edit of the same name after "TAT_" shows.
void BindTatEdits(TPassportForm& form, const char* const (&controls)[4], int count) {
    // substr(4) drops the "TAT_" prefix: "TAT_Uk_VS" shows the field Uk_VS. No caption is passed,
    // since the row or column heading already labels the edit. A count of 3 stops before the
    // connection combo of a winding, while 4 takes a full short-circuit row.
    for (int i = 0; i < count; ++i) form.BindEditField(std::string(controls[i]).substr(4), std::nullopt, controls[i]);
}

}  // namespace

TFTAT::TFTAT(TCatalogFormServices services) : TPassportForm(std::move(services), "FTAT", TatDesign()) {
    // The last three lists run in parallel: field, column heading and width. A column added to one
    // needs an entry at the same place in the other two, so U_V goes with "U ВН, кВ" and 80.
    SetupCatalogForm(4, "FTAT", "Справочник трансформаторов и автотрансформаторов", "Title", "Title",
                     {"Title", "Type", "U_V", "S", "N_Windings", "N_Phase"},
                     {"Марка", "Тип аппарата", "U ВН, кВ", "S, МВА", "Обмотки", "Фазы"}, {200, 170, 80, 70, 70, 60});
    SetPreviewControl("Image1");

    BindEditField("Title", "Марка", "TAT_Title");
    BindChoiceField("Type", "Тип", kTypes, {}, "TAT_Type2");
    // Where a second list is given, it holds the stored values in the order of the texts. The
    // first item here stores 3 windings and the second 2, so the lists must be reordered together.
    BindChoiceField("N_Windings", "Число обмоток", {"3 (ВН, СН, НН)", "2 (ВН, НН)"}, {3, 2}, "TAT_N_w");
    BindChoiceField("N_Phase", "Число фаз", {"3 (трёхфазный)", "1 (однофазный)"}, {3, 1}, "TAT_Phase");
    BindChoiceField("N_nn", "Секции НН", {"2", "3"}, {2, 3}, "TAT_nn");
    SetPassportCaption("P_VN", "ВН");
    // Three edits only; the connection follows as a choice field because its field name differs
    // from its control name.
    BindTatEdits(*this, kHV, 3);
    BindChoiceField("Y_VN", std::nullopt, kConnections, {}, "TAT_YD_VN");
    SetPassportCaption("P_SN", "СН");
    BindTatEdits(*this, kMV, 3);
    BindChoiceField("Y_SN", std::nullopt, kConnections, {}, "TAT_YD_SN");
    SetPassportCaption("P_NN", "НН");
    BindTatEdits(*this, kLV, 3);
    BindChoiceField("Y_NN", std::nullopt, kConnections, {}, "TAT_YD_NN");
    BindEditField("Pxx", "Pxx, кВт", "TAT_Pxx");
    BindEditField("Ixx", "Ixx, %", "TAT_Ixx");
    // This caption is set directly from the language texts, so the choice field below is bound
    // without one. The same holds for the side caption two lines on.
    Form().Get("lblTAT_RPN").SetCaption(app::LangMain("ftat_tat_rpn_caption", "РПН"));
    BindChoiceField("RPN", std::nullopt, {"Есть", "Нет"}, {}, "TAT_RPN");
    Form().Get("lblTAT_RPN_Side").SetCaption(app::LangMain("ftat_tat_rpn_side_caption", "Сторона"));
    // The third side takes its text from the local strings, the same ssNN that DrawPreview passes
    // to the symbol.
    BindChoiceField("RPN_Side", std::nullopt, {"ВН", "СН", app::Local().ssNN}, {}, "TAT_RPN_Side");
    BindEditField("RPN_U", "U", "TAT_RPN_u");
    BindEditField("RPN_N_Plus", "Ступ.+", "TAT_RPN_N_Plus");
    BindEditField("RPN_Step_Plus", "Шаг +", "TAT_RPN_Step_Plus");
    BindEditField("RPN_N_Minus", "Ступ.-", "TAT_RPN_N_Minus");
    BindEditField("RPN_Step_Minus", "Шаг -", "TAT_RPN_Step_Minus");
    BindEditField("Kr", "Kr", "TAT_Kr");
    SetPassportCaption("Label8", "ВН–СН");
    // All four names of a short-circuit array are plain edits, so the full count is used here,
    // unlike for the windings.
    BindTatEdits(*this, kUkVS, 4);
    SetPassportCaption("Label13", "ВН–НН");
    BindTatEdits(*this, kUkVN, 4);
    SetPassportCaption("Label14", "СН–НН");
    BindTatEdits(*this, kUkSN, 4);
    SetPassportCaption("Label16", "НН1–НН2");
    BindTatEdits(*this, kUkN1N2, 4);

    SetPassportCaption("GroupBox22", "");
    SetPassportCaption("Label2", "Номинальная мощность S, МВА");
    SetPassportCaption("Label5", "Номинальное линейное напряжение U, кВ");
    SetPassportCaption("Label3", "Номинальный ток I, А");
    SetPassportCaption("Label6", "Соединение обмоток");
    SetPassportCaption("Panel11", "РПН");
    SetPassportCaption("GroupBox1", "Короткое замыкание");
    SetPassportCaption("Label9", "Ukср");
    SetPassportCaption("Label10", "Uk(1)");
    SetPassportCaption("Label11", "Uk(0)%");
    SetPassportCaption("Label12", "Pкз, кВт");
    // The calculation triples the power with this voltage: a unit's phase
    // voltage would make a bank's impedances three times too small.
    const std::string voltage_hint = app::LangText("tat.catalog.voltage_hint");
    // The hint sits on the row heading and on each of the three voltage edits. As a number: units
    // of 127 kV phase voltage form a 220 kV bank, and (127/220)² is about 1/3, the factor named
    // above.
    for (const char* c : {"Label5", "TAT_U_V", "TAT_U_S", "TAT_U_N"}) Form().Get(c).SetHint(voltage_hint);
}

void TFTAT::SetupFilters() {
    // No voltage list here: the passport base's filling is not wanted.
    std::vector<std::string> types;
    // The texts are added in code order, each from the language entry tat_type2_item_0 to
    // tat_type2_item_3, with the kTypes text as the default.
    for (int code = 0; code < 4; ++code)
        types.push_back(CatalogFormText("tat_type2_item_" + std::to_string(code), kTypes[static_cast<std::size_t>(code)]));
    AddFilterCombo("AdvComboBox2", "Type", 0, 150, types);
    AddFilterCombo("AdvComboBox1", "U_V", 0, 80);
    // The texts shown and the numbers compared are passed side by side, as N_Windings and N_Phase
    // hold numbers.
    AddFilterCombo("AdvComboBox3", "N_Windings", 0, 60, {"2", "3"}, {2, 3});
    AddFilterCombo("cmbPhaseFilter", "N_Phase", 0, 60, {"1", "3"}, {1, 3});
}

// Installs the text shown for the Type column, which otherwise would be the bare code.
void TFTAT::AfterRefresh() {
    SetDisplayHandler("Type", [this](const TCatalogValue& v, bool display) {
        // The name replaces the code only for display. A request for the other text, or a value
        // that is not an integer, falls through to the plain value.
        if (display && std::holds_alternative<std::int64_t>(v)) {
            const std::int64_t code = std::get<std::int64_t>(v);
            // Codes outside 0 to 3 have no name, so a row with code 7 still shows its stored value
            // instead of a wrong type.
            if (code >= 0 && code <= 3)
                return CatalogFormText("tat_type2_item_" + std::to_string(code),
                                       model::TATKindName(static_cast<int>(code)));
        }
        return catalog::CatalogValueText(v);
    });
}

// Rejects a row by throwing EDatabaseError with a text for the user. A blank title is caught
// first; the rest is read into a model record, so that the catalog applies the model's own input
// rules. An empty fault text means the row passed.
void TFTAT::ValidateRecord(const TRecord& dataset) {
    if (base::Trim(dataset.AsString("Title")).empty()) throw EDatabaseError(app::LangText("save.invalid_fields"));
    model::struct_TAT tat;
    catalog::ReadCatalogTAT(tat, dataset);
    const std::string fault = model::ValidateTATInput(tat);
    if (!fault.empty()) throw EDatabaseError(fault);
}

// Keeps the text field Type2 in step with the code in Type just before the row is stored.
void TFTAT::PrepareRecordForPost(TRecord& dataset) {
    std::int64_t type = -1;
    try {
        type = dataset.AsInteger("Type");
    } catch (const std::exception&) {
        // A Type that cannot be read as an integer is treated like an unknown code, and Type2
        // becomes empty rather than keeping an old name.
        type = -1;
    }
    const std::string name = type >= 0 && type <= 3 ? model::TATKindName(static_cast<int>(type)) : std::string();
    // Written only on a difference, so a row whose name already fits gets no needless field
    // change.
    if (dataset.AsString("Type2") != name) dataset.SetValue("Type2", name);
}

void TFTAT::TakeSelectedRecord() {
    // The check comes first: if it throws, SelectedTAT and SelectedTATTag still hold what they
    // held before.
    ValidateRecord(Query()->Current());
    ReadCurrentRow([&](const catalog::TCatalogQuery& q) { catalog::ReadCatalogTAT(SelectedTAT, q); });
    SelectedTATTag = Query()->RowKey(Query()->RecNo());
}

// Draws the current row, not SelectedTAT, so the symbol follows the cursor while browsing.
void TFTAT::DrawPreview(drawing::Canvas& canvas, const drawing::Rect& rect) {
    model::struct_varTAT row;
    catalog::ReadCatalogTAT(row.TAT, Query()->Current());
    // The symbol is drawn from a study row, which has connection fields of its own beside the
    // nameplate; the catalog values are copied there so that the drawing gets them.
    row.YD_VN = row.TAT.Y_VN;
    row.YD_SN = row.TAT.Y_SN;
    row.YD_NN = row.TAT.Y_NN;
    const app::struct_local& texts = app::Local();
    drawing::DrawTatSymbol(canvas, rect, row, texts.ssVN, texts.ssSN, texts.ssNN);
}

// ------------------------------------------------------------------- callers

bool SelectFromTatCatalog(TFTAT& form, const TShowCatalogForm& show) {
    form.SetCatalogOpenMode(1);
    show(form);
    // Closing the form in another way gives false, and the caller should then leave SelectedTAT
    // alone.
    return form.ModalResult() == TModalResult::Ok;
}

// Fills a new row in two steps: the nameplate is written into a copy of the row's values, then the
// copy is carried over field by field.
void PutTATRecord(TFTAT& form, const model::struct_TAT& tat) {
    form.SetCatalogOpenMode(0);
    form.SetCatalogEditing(true);
    catalog::TCatalogRecordSet& q = *form.Query();
    // Without a new row there is nothing to fill; going on would overwrite the row that is
    // current.
    if (!q.Append()) return;
    std::vector<TCatalogValue> values = q.CurrentValues();
    // row works on values, so WriteCatalogTAT changes this copy and not yet the record set.
    TRecord row(q.Fields(), values);
    catalog::WriteCatalogTAT(tat, row);
    // Read-only fields are left out and keep what the new row already has in them.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!q.Fields()[i].read_only) q.SetFieldValue(static_cast<int>(i), values[i]);
    // The values were set from code, past the edits, so the save state is brought up to date by
    // hand.
    form.UpdateSaveState();
}

}  // namespace korv::catalog_ui
