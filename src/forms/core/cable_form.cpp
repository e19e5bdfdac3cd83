/*
 * Holds the logic of the cable-line form apart from its widgets: it declares the components, moves
 * a row between an edited copy and the boxes, and decides when Save is allowed. Show fills the
 * boxes from the original row and records a baseline string. After that, input handlers bring
 * dependent boxes and drawings up to date and then compare the current state with the baseline.
 * The loading_ flag marks boxes being filled by code, so that the handlers do not take this for
 * typing. SaveRow checks the boxes, copies them into the edited row and pauses the tracking.
 */
#include "forms/core/cable_form.h"

#include <cmath>
#include <limits>

#include "forms/core/earth_return_boxes.h"
#include "forms/core/form_closing.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "app/ui/field_issues.h"
#include "app/ui/form_translation.h"
#include "app/ui/icons.h"
#include "app/ui/language_texts.h"
#include "app/ui/snapshots.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "calc/cable_calc.h"
#include "model/units.h"

namespace korv::forms {
namespace {

using K = ui::ComponentKind;
using ui::Component;

// Together these three tests define the type codes: 0 is single-core with a screen, 1 single-core
// without, 2 three-core with a screen, 3 three-core without. Another code fails all three.
bool SingleCore(std::int32_t type) { return type == 0 || type == 1; }
bool ThreeCoreType(std::int32_t type) { return type == 2 || type == 3; }
bool Screened(std::int32_t type) { return type == 0 || type == 2; }

// The box's number, or nothing when its text is no number.
std::optional<double> NumberOf(const Component& box) {
    double v = 0;
    if (!box.number()->TryParseNumber(v)) return std::nullopt;
    return v;
}

// Unreadable text counts as 0 here. Where bad text must not pass for a zero, NumberOf is used
// instead.
double ValueOr0(const Component& box) { return NumberOf(box).value_or(0); }

// Accepts whole numbers from 0 to the largest signed 32-bit value, so the box can be read as an
// int. 3 passes; 2.5 fails because its floor is 2, and -1 fails the lower bound.
bool WholeInRange(const Component& box) {
    const auto v = NumberOf(box);
    return v && *v >= 0 && *v <= 2147483647.0 && std::floor(*v) == *v;
}

}  // namespace

// The list is read by name: a parent or action named in an entry stands higher up in it, and bind
// connects the entry to its handle in c. The editor uses these handles everywhere, so an entry
// without one cannot be reached through c.
void BuildCableForm(ui::FormModel& form, CableFormComponents& c) {
    form.SetCaption("Кабельная линия");
    // The item order of PositionABC and Mode is data, not only layout: the item index is stored in
    // the row and compared with fixed numbers in the code. Moving an item would change the meaning
    // of stored rows.
    form.Build({
        {.name = "aSave", .kind = K::Action, .text = "Сохранить", .hint = "Сохранить данные кабеля", .bind = &c.aSave},
        {.name = "aCancel", .kind = K::Action, .text = "Отмена", .hint = "Закрыть без сохранения", .bind = &c.aCancel},
        {.name = "Action1", .kind = K::Action, .text = "Справка", .hint = "Справка (F1)", .bind = &c.Action1},

        {.name = "pnlMain", .kind = K::Panel, .flags = ui::cfHorizontal | ui::cfExpand, .bind = &c.pnlMain},
        {.name = "pnlLeft", .kind = K::Panel, .parent = "pnlMain", .flags = ui::cfGrid, .bind = &c.pnlLeft},
        {.name = "lblName", .kind = K::Label, .parent = "pnlLeft", .text = "Наименование", .at = {0, 0},
         .bind = &c.lblName},
        {.name = "Name", .kind = K::Edit, .parent = "pnlLeft", .flags = ui::cfExpand, .at = {0, 1, 1, 3},
         .bind = &c.Name},
        {.name = "lblTitle", .kind = K::Label, .parent = "pnlLeft", .text = "Кабель", .at = {1, 0},
         .bind = &c.lblTitle},
        {.name = "Title", .kind = K::ButtonEdit, .parent = "pnlLeft", .flags = ui::cfReadOnly | ui::cfExpand,
         .at = {1, 1, 1, 3}, .bind = &c.Title},
        {.name = "lblUzel1", .kind = K::Label, .parent = "pnlLeft", .text = "Узел начала", .at = {2, 0},
         .bind = &c.lblUzel1},
        {.name = "Uzel1", .kind = K::Edit, .parent = "pnlLeft", .text = "0", .at = {2, 1}, .bind = &c.Uzel1},
        {.name = "lblUzel2", .kind = K::Label, .parent = "pnlLeft", .text = "Узел конца", .at = {2, 2},
         .bind = &c.lblUzel2},
        {.name = "Uzel2", .kind = K::Edit, .parent = "pnlLeft", .text = "0", .at = {2, 3}, .bind = &c.Uzel2},
        {.name = "lblPar", .kind = K::Label, .parent = "pnlLeft", .text = "Номер цепи", .at = {3, 0},
         .bind = &c.lblPar},
        {.name = "Par", .kind = K::NumberBox, .parent = "pnlLeft", .at = {3, 1}, .bind = &c.Par},
        {.name = "lblNel", .kind = K::Label, .parent = "pnlLeft", .text = "Ветвь", .at = {3, 2}, .bind = &c.lblNel},
        {.name = "Nel", .kind = K::NumberBox, .parent = "pnlLeft", .at = {3, 3}, .bind = &c.Nel},
        {.name = "lblT", .kind = K::Label, .parent = "pnlLeft", .text = "Tраб., °C", .at = {4, 0}, .bind = &c.lblT},
        {.name = "t", .kind = K::NumberBox, .parent = "pnlLeft", .at = {4, 1}, .bind = &c.t},
        {.name = "lblRg", .kind = K::Label, .parent = "pnlLeft", .text = "Rg, Ом·м", .at = {5, 0}, .bind = &c.lblRg},
        {.name = "P_Rg", .kind = K::Panel, .parent = "pnlLeft", .flags = ui::cfHorizontal, .at = {5, 1},
         .bind = &c.P_Rg},
        {.name = "Rg", .kind = K::NumberBox, .parent = "P_Rg", .flags = ui::cfExpand, .bind = &c.Rg},
        {.name = "btnSoil", .kind = K::Button, .parent = "P_Rg", .text = "Грунт", .bind = &c.btnSoil},
        {.name = "lblDg", .kind = K::Label, .parent = "pnlLeft", .text = "Dg, м", .at = {5, 2}, .bind = &c.lblDg},
        {.name = "Dg", .kind = K::NumberBox, .parent = "pnlLeft", .at = {5, 3}, .bind = &c.Dg},
        {.name = "PositionABC", .kind = K::RadioGroup, .parent = "pnlLeft", .text = "Расположение фаз",
         .items = "Горизонтально\nВертикально\nТреугольником\nПроизвольно", .flags = ui::cfHorizontal,
         .at = {6, 0, 1, 4}, .bind = &c.PositionABC},
        {.name = "KLabcPanel", .kind = K::GroupBox, .parent = "pnlLeft", .text = "Координаты фаз, мм",
         .flags = ui::cfGrid, .at = {7, 0, 1, 4}, .bind = &c.KLabcPanel},
        {.name = "lblX", .kind = K::Label, .parent = "KLabcPanel", .text = "X", .at = {0, 1}, .bind = &c.lblX},
        {.name = "lblY", .kind = K::Label, .parent = "KLabcPanel", .text = "Y", .at = {0, 2}, .bind = &c.lblY},
        {.name = "lblA", .kind = K::Label, .parent = "KLabcPanel", .text = "A", .at = {1, 0}, .bind = &c.lblA},
        {.name = "Ax", .kind = K::NumberBox, .parent = "KLabcPanel", .flags = ui::cfExpand, .at = {1, 1},
         .bind = &c.Ax},
        {.name = "Ay", .kind = K::NumberBox, .parent = "KLabcPanel", .flags = ui::cfExpand, .at = {1, 2},
         .bind = &c.Ay},
        {.name = "lblB", .kind = K::Label, .parent = "KLabcPanel", .text = "B", .at = {2, 0}, .bind = &c.lblB},
        {.name = "Bx", .kind = K::NumberBox, .parent = "KLabcPanel", .flags = ui::cfExpand, .at = {2, 1},
         .bind = &c.Bx},
        {.name = "By", .kind = K::NumberBox, .parent = "KLabcPanel", .flags = ui::cfExpand, .at = {2, 2},
         .bind = &c.By},
        {.name = "lblC", .kind = K::Label, .parent = "KLabcPanel", .text = "C", .at = {3, 0}, .bind = &c.lblC},
        {.name = "Cx", .kind = K::NumberBox, .parent = "KLabcPanel", .flags = ui::cfExpand, .at = {3, 1},
         .bind = &c.Cx},
        {.name = "Cy", .kind = K::NumberBox, .parent = "KLabcPanel", .flags = ui::cfExpand, .at = {3, 2},
         .bind = &c.Cy},
        {.name = "lblDab", .kind = K::Label, .parent = "KLabcPanel", .text = "Расстояние, мм", .at = {4, 0},
         .bind = &c.lblDab},
        {.name = "Dab", .kind = K::NumberBox, .parent = "KLabcPanel", .at = {4, 1}, .bind = &c.Dab},
        {.name = "GroupBox1", .kind = K::GroupBox, .parent = "pnlLeft", .text = "Смещение кабеля, мм",
         .flags = ui::cfGrid, .at = {8, 0, 1, 4}, .bind = &c.GroupBox1},
        {.name = "lblOffsetX", .kind = K::Label, .parent = "GroupBox1", .text = "X", .at = {0, 1},
         .bind = &c.lblOffsetX},
        {.name = "lblOffsetY", .kind = K::Label, .parent = "GroupBox1", .text = "Y", .at = {0, 2},
         .bind = &c.lblOffsetY},
        {.name = "Label4", .kind = K::Label, .parent = "GroupBox1", .text = "Начало", .at = {1, 0}, .bind = &c.Label4},
        {.name = "PoTXbegin", .kind = K::NumberBox, .parent = "GroupBox1", .flags = ui::cfExpand, .at = {1, 1},
         .bind = &c.PoTXbegin},
        {.name = "PoTYbegin", .kind = K::NumberBox, .parent = "GroupBox1", .flags = ui::cfExpand, .at = {1, 2},
         .bind = &c.PoTYbegin},
        {.name = "Label5", .kind = K::Label, .parent = "GroupBox1", .text = "Конец", .at = {2, 0}, .bind = &c.Label5},
        {.name = "PoTXend", .kind = K::NumberBox, .parent = "GroupBox1", .flags = ui::cfExpand, .at = {2, 1},
         .bind = &c.PoTXend},
        {.name = "PoTYend", .kind = K::NumberBox, .parent = "GroupBox1", .flags = ui::cfExpand, .at = {2, 2},
         .bind = &c.PoTYend},
        {.name = "AdvMemo1", .kind = K::Memo, .parent = "pnlLeft", .flags = ui::cfReadOnly | ui::cfExpand,
         .at = {9, 0, 1, 4}, .size = {0, 150}, .bind = &c.AdvMemo1},

        {.name = "pnlRight", .kind = K::Panel, .parent = "pnlMain", .flags = ui::cfExpand, .bind = &c.pnlRight},
        {.name = "Chart1", .kind = K::Panel, .parent = "pnlRight", .flags = ui::cfExpand, .size = {420, 380},
         .bind = &c.Chart1},
        {.name = "AdvPanel4", .kind = K::Panel, .parent = "pnlRight", .bind = &c.AdvPanel4},
        {.name = "Mode", .kind = K::RadioGroup, .parent = "AdvPanel4", .text = "Заземление экранов",
         .items = "0 — Экран не заземлён\n1 — Заземлён с одного конца\n2 — С двух концов, без транспозиции\n"
                  "3 — С двух концов, с транспозицией",
         .bind = &c.Mode},
        {.name = "ScreenDiagram", .kind = K::Panel, .parent = "AdvPanel4", .size = {420, 170},
         .bind = &c.ScreenDiagram},

        {.name = "pnlButtons", .kind = K::Panel, .flags = ui::cfGrid, .bind = &c.pnlButtons},
        {.name = "btnHelp", .kind = K::BitBtn, .parent = "pnlButtons", .text = "Справка", .action = "Action1",
         .at = {0, 0}, .bind = &c.btnHelp},
        // What keeps Save off, beside it.
        {.name = "lblIssues", .kind = K::Label, .parent = "pnlButtons", .flags = ui::cfExpand, .at = {0, 1},
         .bind = &c.lblIssues},
        {.name = "btnSave", .kind = K::BitBtn, .parent = "pnlButtons", .text = "Сохранить", .action = "aSave",
         .at = {0, 2}, .bind = &c.btnSave},
        {.name = "btnCancel", .kind = K::BitBtn, .parent = "pnlButtons", .text = "Отмена", .action = "aCancel",
         .at = {0, 3}, .bind = &c.btnCancel},
    });
    // The handles are bound by Build, so shortcuts, icons and spacing can be set only after it.
    c.Action1->action->SetShortcut("F1");
    ui::SetActionIcon(*c.aSave->action, "save");
    ui::SetActionIcon(*c.aCancel->action, "cancel");
    ui::SetActionIcon(*c.Action1->action, "info");
    ui::SetButtonIcon(*c.btnSoil, "soil", 16);
    ui::ApplyFormIcons(form);
    c.pnlLeft->SetSpacing({0, 0, 12, 0});
    c.pnlButtons->SetSpacing({0, 8, 0, 0});
}

// Gives the phase centres as Ax, Ay, Bx, By, Cx, Cy, with A at the origin and d between
// neighbours. For d = 40, position 0 puts B at (40, 0) and C at (80, 0), and position 2 puts C at
// (20, 34.64). Nothing comes back for another position or an unknown type, which tells the caller
// to keep the coordinates it has.
std::optional<std::array<double, 6>> CablePhaseCentres(std::int32_t core_count, std::int32_t position, double d) {
    const std::array<double, 6> trefoil = {0, 0, d, 0, d / 2, d * std::sqrt(3.0) / 2};
    // A three-core cable has its cores in a triangle whatever position is asked for, so this test
    // comes before the switch.
    if (ThreeCoreType(core_count)) return trefoil;
    if (!SingleCore(core_count)) return std::nullopt;
    switch (position) {
        case 0:
            return std::array<double, 6>{0, 0, d, 0, 2 * d, 0};
        case 1:
            return std::array<double, 6>{0, 0, 0, d, 0, 2 * d};
        case 2:
            return trefoil;
        default:
            return std::nullopt;
    }
}

std::string CableMaterialText(std::int32_t code) {
    // The codes of the cable catalog and of the task file: 0 copper,
    // 1 aluminium, 2 lead, 3 steel.
    static const char* const kNames[] = {"Cu", "Al", "Pb", "Fe"};
    // An unknown code is shown with its number, for example 7 in brackets after a dash, so a bad
    // record can be seen in the memo.
    if (code >= 0 && code <= 3) return kNames[code];
    return base::Format("— (%d)", {code});
}

std::vector<std::string> CableMemoLines(const model::struct_Cable& cable) {
    std::vector<std::string> lines;
    // A row without a cable title has no cable chosen yet, so the memo stays empty instead of
    // listing zeros.
    if (base::Trim(cable.Title).empty()) return lines;
    lines.push_back(cable.Title);
    auto add = [&](const char* label, const std::string& value) {
        lines.push_back(app::LangFormat("cable.memo.value", {app::LangText(label), value}));
    };
    // A null unit leaves the bare number, as for cud below.
    auto number = [&](const char* label, double v, const char* unit) {
        add(label, base::FormatGeneral(v, 15) + (unit ? " " + app::LangText(unit) : std::string()));
    };
    add("cable.field.type", calc::CableTypeCaption(cable.Core_Count));
    number("cable.field.core_f", cable.Conductor_F, "cable.unit.area");
    add("cable.field.core_material", CableMaterialText(cable.Conductor_Material));
    number("cable.field.core_rpu", cable.Conductor_Rpu, "cable.unit.ohm_km");
    number("cable.field.core_r", cable.Conductor_Radius, "cable.unit.mm");
    // Screen data is listed for types 0 and 2 only; an unscreened cable has none to show.
    if (Screened(cable.Core_Count)) {
        number("cable.field.shield_f", cable.Shield_F, "cable.unit.area");
        add("cable.field.shield_material", CableMaterialText(cable.Shield_Material));
        number("cable.field.shield_rpu", cable.Shield_Rpu, "cable.unit.ohm_km");
        number("cable.field.shield_in", cable.Shield_RadiusIn, "cable.unit.mm");
        number("cable.field.shield_out", cable.Shield_RadiusOut, "cable.unit.mm");
    }
    number("cable.field.rc", cable.Cable_Full_Diametr, "cable.unit.mm");
    number("cable.field.spacing", cable.D, "cable.unit.mm");
    number("cable.field.cud", cable.Cud, nullptr);
    return lines;
}

// The row is kept twice: original_ is never written, so Show can start again from it, while
// edited_ takes the changes.
CableRowEditor::CableRowEditor(const model::struct_varLC& row, CableFormServices services)
    : model_(kCableFormName), services_(services), original_(row), edited_(row) {
    BuildCableForm(model_, c_);
    c_.aSave->action->OnExecute([this](ui::Action&) {
        // SaveRow also returns true when nothing was changed, and saved_ is then still false. The
        // form closes in that case too, but reports that there is no row to store.
        if (SaveRow() && close) close(saved_);
    });
    c_.aCancel->action->OnExecute([this](ui::Action&) {
        // Pausing before close is the same step that CloseQuery hands to MayCloseForm as its last
        // callback.
        tracker_.Pause();
        if (close) close(saved_);
    });
    c_.Action1->action->OnExecute([this](ui::Action&) { Help(); });
}

bool CableRowEditor::ThreeCore() const { return ThreeCoreType(edited_.Cable.Cable.Core_Count); }

// Boxes are found by kind, so a number box added to the form is covered by ValidateInputs without
// further code.
std::vector<Component*> CableRowEditor::NumberBoxes() const {
    std::vector<Component*> out;
    for (auto& c : model_.components())
        if (c->kind() == K::NumberBox) out.push_back(c.get());
    return out;
}

// Starts the form afresh from the original row. The order matters: the row is settled first, then
// the boxes, then what depends on the boxes, and the baseline comes last, so that nothing done
// here counts as the user's change.
void CableRowEditor::Show() {
    // With tracking paused, UpdateSaveAction keeps Save off while the boxes are being filled.
    tracker_.Pause();
    saved_ = false;
    try {
        ui::TranslateFormCaptions(model_, ui::CurrentLanguageTexts());
        c_.Title->SetHint(app::LangText("cable.pick.cable"));
        c_.btnSoil->SetHint(app::LangText("cable.pick.soil"));
        edited_ = original_;
        FillCableMemo();
        // A three-core cable is put to the triangle position before the boxes are filled and the
        // baseline is taken, so this correction alone does not enable Save.
        if (ThreeCore()) edited_.Cable.General.PositionABC = 2;
        RowToControls();
        UpdateLayoutControls();
        const std::int32_t type = edited_.Cable.Cable.Core_Count;
        // Types 1 and 3 have no screen, so there is no earthing mode to choose. RefreshDrawings
        // copies this visibility to the diagram panels and must run after it.
        const bool mode_shown = type != 1 && type != 3;
        c_.Mode->SetVisible(mode_shown);
        c_.Mode->SetEnabled(mode_shown);
        RefreshDrawings();
        c_.aSave->action->SetEnabled(false);
        model_.RequestFocus(*c_.Name);
    } catch (...) {
        // The baseline is taken on failure as well, from whatever the boxes hold by then, and the
        // error goes on to the caller.
        CaptureBaseline();
        throw;
    }
    CaptureBaseline();
}

void CableRowEditor::RowToControls() {
    // While the flag is set, OnInput and OnExit return at once and the window's draw handlers skip
    // painting, so a half-filled form starts no recalculation.
    ui::ScopedFlag loading(loading_);
    const model::struct_varLine_Cable& cab = edited_.Cable;
    const model::struct_GeneralLC& gen = edited_.General;
    c_.Name->SetText(cab.Name);
    c_.Title->SetText(cab.Cable.Title);
    c_.Dg->SetValue(gen.Dg);
    c_.Rg->SetValue(gen.Rg);
    c_.PoTXbegin->SetValue(gen.PoTXbegin);
    c_.PoTYbegin->SetValue(gen.PoTYbegin);
    c_.PoTXend->SetValue(gen.PoTXend);
    c_.PoTYend->SetValue(gen.PoTYend);
    c_.PositionABC->SetItemIndex(cab.General.PositionABC);
    // The spacing is part of the cable record, not of the layout, so a catalog pick replaces it
    // along with the rest of the cable.
    c_.Dab->SetValue(cab.Cable.D);
    c_.Uzel1->SetText(cab.Bus1);
    c_.Uzel2->SetText(cab.Bus2);
    c_.Nel->SetValueInt(cab.Nel);
    c_.Par->SetValueInt(cab.Par);
    c_.t->SetValue(cab.General.T);
    c_.Ax->SetValue(cab.General.Ax);
    c_.Bx->SetValue(cab.General.Bx);
    c_.Cx->SetValue(cab.General.Cx);
    c_.Ay->SetValue(cab.General.Ay);
    c_.By->SetValue(cab.General.By);
    c_.Cy->SetValue(cab.General.Cy);
    c_.Mode->SetItemIndex(cab.General.Mode);
}

// Copies the boxes into edited_ without checking them; on the way to a save, ValidateInputs has
// run just before.
void CableRowEditor::ControlsToRow() {
    model::struct_varLine_Cable& cab = edited_.Cable;
    model::struct_GeneralLC& gen = edited_.General;
    cab.Name = c_.Name->Text();
    cab.Cable.Title = c_.Title->Text();
    gen.Dg = c_.Dg->number()->GetValue();
    gen.Rg = c_.Rg->number()->GetValue();
    gen.PoTXbegin = c_.PoTXbegin->number()->GetValue();
    gen.PoTYbegin = c_.PoTYbegin->number()->GetValue();
    gen.PoTXend = c_.PoTXend->number()->GetValue();
    gen.PoTYend = c_.PoTYend->number()->GetValue();
    // With no item chosen the index is negative, and the row keeps its earlier position. Mode
    // below is treated the same way.
    if (c_.PositionABC->ItemIndex() >= 0) cab.General.PositionABC = c_.PositionABC->ItemIndex();
    cab.Cable.D = c_.Dab->number()->GetValue();
    cab.Bus1 = c_.Uzel1->Text();
    cab.Bus2 = c_.Uzel2->Text();
    cab.Nel = c_.Nel->number()->GetValueInt();
    cab.Par = c_.Par->number()->GetValueInt();
    cab.General.T = c_.t->number()->GetValue();
    cab.General.Ax = c_.Ax->number()->GetValue();
    cab.General.Bx = c_.Bx->number()->GetValue();
    cab.General.Cx = c_.Cx->number()->GetValue();
    cab.General.Ay = c_.Ay->number()->GetValue();
    cab.General.By = c_.By->number()->GetValue();
    cab.General.Cy = c_.Cy->number()->GetValue();
    if (c_.Mode->ItemIndex() >= 0) cab.General.Mode = c_.Mode->ItemIndex();
}

// Reads the cable type from edited_ and the position from the radio group, so both must be set
// before the call. The six coordinate boxes open only for a single-core layout at position 3;
// elsewhere the coordinates follow from the spacing.
void CableRowEditor::UpdateLayoutControls() {
    const bool three = ThreeCore();
    c_.PositionABC->SetEnabled(!three);
    c_.Dab->SetEnabled(!three);
    c_.KLabcPanel->SetEnabled(!three);
    const bool custom = !three && c_.PositionABC->ItemIndex() == 3;
    for (auto* box : {&c_.Ax, &c_.Ay, &c_.Bx, &c_.By, &c_.Cx, &c_.Cy}) (*box)->SetEnabled(custom);
}

// Writes the coordinates of a fixed layout into the boxes. Spacing 40 at position 1 gives By = 40
// and Cy = 80, with the X values at 0. An unreadable spacing counts as 0 and puts all phases at
// the origin.
void CableRowEditor::ApplyPhaseLayout() {
    const auto centres =
        CablePhaseCentres(edited_.Cable.Cable.Core_Count, c_.PositionABC->ItemIndex(), ValueOr0(*c_.Dab));
    // Position 3 ends here, so coordinates typed by the user are not overwritten.
    if (!centres) return;
    // The order must match the x, y pairs that CablePhaseCentres returns.
    const ui::Handle<K::NumberBox>* boxes[6] = {&c_.Ax, &c_.Ay, &c_.Bx, &c_.By, &c_.Cx, &c_.Cy};
    for (int i = 0; i < 6; ++i) (*boxes[i])->SetValue((*centres)[i]);
}

// Show runs before the window has set its callbacks, so each one is tested before the call. The
// diagram's panels follow the visibility of Mode, which callers must have set already.
void CableRowEditor::RefreshDrawings() {
    if (repaint_chart) repaint_chart();
    c_.AdvPanel4->SetVisible(c_.Mode->visible);
    c_.ScreenDiagram->SetVisible(c_.Mode->visible);
    if (repaint_screen) repaint_screen();
}

void CableRowEditor::FillCableMemo() {
    std::string text;
    for (const std::string& line : CableMemoLines(edited_.Cable.Cable)) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    c_.AdvMemo1->SetText(text);
}

// Coordinates come from the boxes because typed values reach edited_ only through ControlsToRow.
// The cable comes from edited_, where a catalog pick writes it directly.
drawing::CablePhaseLayoutData CableRowEditor::PhaseLayoutData() const {
    drawing::CablePhaseLayoutData d;
    d.X = {ValueOr0(*c_.Ax), ValueOr0(*c_.Bx), ValueOr0(*c_.Cx)};
    d.Y = {ValueOr0(*c_.Ay), ValueOr0(*c_.By), ValueOr0(*c_.Cy)};
    d.PositionABC = c_.PositionABC->ItemIndex();
    d.Cable = edited_.Cable.Cable;
    return d;
}

drawing::CableScreenDiagramData CableRowEditor::ScreenDiagramData() const {
    drawing::CableScreenDiagramData d;
    d.ModeShown = c_.Mode->visible;
    d.Mode = c_.Mode->ItemIndex();
    // The range test covers a radio group with nothing chosen, where the index matches no item.
    if (d.Mode >= 0 && d.Mode < static_cast<int>(c_.Mode->Items().size())) d.ModeText = c_.Mode->Items()[d.Mode];
    d.CoreCount = edited_.Cable.Cable.Core_Count;
    return d;
}

void CableRowEditor::NameChange() {
    if (loading_) return;
    // Enabled at once; the update rule corrects it straight away.
    c_.aSave->action->SetEnabled(true);
    UpdateSaveAction();
}

// Handles changes while the user is typing, when a number may still be incomplete. Work that needs
// a finished number, such as recalculating from a new spacing, waits for OnExit.
void CableRowEditor::OnInput(Component& c) {
    if (loading_) return;
    if (&c == c_.PoTXbegin.get() || &c == c_.PoTYbegin.get()) {
        // A new start offset is taken for the end too; another end offset
        // is typed afterwards.
        Component& end = &c == c_.PoTXbegin.get() ? *c_.PoTXend : *c_.PoTYend;
        // The text is copied, not the number, so an unfinished entry such as a lone minus sign is
        // carried over too.
        end.SetText(c.Text());
        NameChange();
    } else if (&c == c_.PositionABC.get()) {
        // Boxes are opened or closed first, then filled, then drawn, so the picture already shows
        // the new coordinates.
        UpdateLayoutControls();
        ApplyPhaseLayout();
        RefreshDrawings();
        NameChange();
    } else if (&c == c_.Mode.get()) {
        if (repaint_screen) repaint_screen();
        NameChange();
    } else if (&c == c_.Ax.get() || &c == c_.Ay.get() || &c == c_.Bx.get() || &c == c_.By.get() ||
               &c == c_.Cx.get() || &c == c_.Cy.get() || &c == c_.Dab.get()) {
        // Only position 3 is redrawn while typing. In a fixed layout a new spacing changes the
        // coordinates on leaving the box, and until then the picture would stay the same.
        if (c_.PositionABC->ItemIndex() == 3) RefreshDrawings();
        NameChange();
    } else {
        NameChange();
    }
}

void CableRowEditor::OnExit(Component& c) {
    // A box that was entered and left without typing is not marked as modified, so passing through
    // it changes nothing.
    if (loading_ || c.kind() != K::NumberBox || !c.number()->Modified()) return;
    // Rg and Dg depend on each other through earth_k, so a change in one may have to move the
    // other. They return before the flag is cleared below.
    if (&c == c_.Rg.get() || &c == c_.Dg.get()) {
        FollowEarthReturn(c, *c_.Rg, *c_.Dg, services_.earth_k);
        UpdateSaveAction();
        return;
    }
    // Clearing the flag makes the exit work, and the warning below, happen once per edit and not
    // on every later exit.
    c.number()->SetModified(false);
    // A far value stays in its box, as a letter would, and Save waits.
    const std::string field = CoordinateFieldName(c);
    const auto typed = NumberOf(c);
    if (!field.empty() && typed && !model::CoordinateWithinLimit(*typed)) {
        // Save is brought up to date before the message opens, so it is already off while the user
        // reads it.
        UpdateSaveAction();
        services_.dialogs.ShowMessage(app::LangFormat("form.coordinate_limit", {field}), ui::MessageKind::Warning);
        return;
    }
    if (&c == c_.Ax.get() || &c == c_.Ay.get() || &c == c_.Bx.get() || &c == c_.By.get() ||
        &c == c_.Cx.get() || &c == c_.Cy.get() || &c == c_.Dab.get()) {
        // A new spacing must move the phases before the redraw. At position 3 the call changes
        // nothing.
        if (&c == c_.Dab.get()) ApplyPhaseLayout();
        RefreshDrawings();
        UpdateSaveAction();
    }
}

void CableRowEditor::OnEditButton(Component& c) {
    if (&c == c_.Title.get()) PickCable();
}

void CableRowEditor::OnClicked(Component& c) {
    if (&c == c_.btnSoil.get()) PickSoil();
}

void CableRowEditor::PickSoil() {
    const std::optional<double> rg = services_.picks.PickSoil(ValueOr0(*c_.Rg));
    if (!rg) return;
    edited_.General.Rg = *rg;
    // The depth is recalculated from the chosen resistivity only when earth_k is positive, so that
    // the two values agree.
    if (services_.earth_k > 0) edited_.General.Dg = model::EarthDepthOfResistivity(*rg, services_.earth_k);
    {
        ui::ScopedFlag loading(loading_);
        c_.Dg->SetValue(edited_.General.Dg);
        c_.Rg->SetValue(edited_.General.Rg);
    }
    // This must stay outside the block above, because NameChange returns at once while loading_ is
    // set and Save would not be updated.
    NameChange();
}

void CableRowEditor::PickCable() {
    // The boxes are stored first because RowToControls below refills all of them from edited_;
    // without this step, a pick would wipe out what the user has typed elsewhere.
    ControlsToRow();
    std::optional<model::struct_Cable> chosen = services_.picks.PickCable(edited_.Cable.Cable);
    if (!chosen) return;
    model::struct_Cable& cable = edited_.Cable.Cable;
    cable = *chosen;
    // Single-core cables touch unless the catalog gives their spacing.
    if (SingleCore(cable.Core_Count) && cable.D <= 0) cable.D = 2 * cable.Cable_Full_Diametr;
    RowToControls();
    {
        ui::ScopedFlag loading(loading_);
        // A new cable starts from a standard layout: side by side for single-core, triangle for
        // three-core. An unknown type keeps the position from the row.
        if (SingleCore(cable.Core_Count)) c_.PositionABC->SetItemIndex(0);
        else if (ThreeCoreType(cable.Core_Count)) c_.PositionABC->SetItemIndex(2);
        UpdateLayoutControls();
        const bool unscreened = cable.Core_Count == 1 || cable.Core_Count == 3;
        c_.Mode->SetVisible(!unscreened);
        c_.Mode->SetEnabled(!unscreened);
        // An unscreened cable gets mode 0, a screened one mode 2. The choice is only in the radio
        // group for now and reaches the row through ControlsToRow.
        c_.Mode->SetItemIndex(unscreened ? 0 : 2);
        // Uses the position just set and the spacing RowToControls has put in the box, so it must
        // come after both.
        ApplyPhaseLayout();
    }
    RefreshDrawings();
    FillCableMemo();
    NameChange();
}

// The last check before the row is written; it throws at the first problem and changes nothing.
void CableRowEditor::ValidateInputs() const {
    // Readability is tested first, since ValueOr0 in the next check would turn bad text into an
    // acceptable 0.
    for (Component* box : NumberBoxes())
        if (!NumberOf(*box)) throw base::EConvertError(kCableBadNumber);
    if (ValueOr0(*c_.Rg) < 0 || ValueOr0(*c_.Dg) < 0 || ValueOr0(*c_.Dab) < 0)
        throw base::EConvertError(kCableNegativeEarth);
    if (!WholeInRange(*c_.Nel) || !WholeInRange(*c_.Par)) throw base::EConvertError(kCableBadNumbers);
}

// Names a coordinate box by its row and column captions, "A, X" for the first one. An empty result
// means the box holds no coordinate, and callers then apply no limit to it.
std::string CableRowEditor::CoordinateFieldName(const Component& c) const {
    struct Box {
        const ui::Handle<K::NumberBox>& box;
        const ui::Handle<K::Label>& row;
        const ui::Handle<K::Label>& column;
    };
    const Box boxes[] = {{c_.Ax, c_.lblA, c_.lblX},           {c_.Ay, c_.lblA, c_.lblY},
                         {c_.Bx, c_.lblB, c_.lblX},           {c_.By, c_.lblB, c_.lblY},
                         {c_.Cx, c_.lblC, c_.lblX},           {c_.Cy, c_.lblC, c_.lblY},
                         {c_.PoTXbegin, c_.Label4, c_.lblOffsetX}, {c_.PoTYbegin, c_.Label4, c_.lblOffsetY},
                         {c_.PoTXend, c_.Label5, c_.lblOffsetX},   {c_.PoTYend, c_.Label5, c_.lblOffsetY}};
    for (const Box& b : boxes)
        if (b.box.get() == &c) return b.row->Caption() + ", " + b.column->Caption();
    return "";
}

// Returns the first coordinate beyond the limit in component order, or an empty string. Unreadable
// boxes are passed over, because the validity tests catch them.
std::string CableRowEditor::FarCoordinateField() const {
    // Cable offsets and phase positions are millimetres.
    for (Component* box : NumberBoxes()) {
        const std::string name = CoordinateFieldName(*box);
        const auto v = NumberOf(*box);
        if (!name.empty() && v && !model::CoordinateWithinLimit(*v)) return name;
    }
    return "";
}

// Box values alone are not enough: a catalog pick changes cable data that no box shows, so a
// snapshot of edited_ is added. valid is an output that reports on the boxes.
std::string CableRowEditor::BuildStateString(bool& valid) const {
    return ui::CollectInputValues(model_, kCableTrackedFields, valid) + ui::LCRowSnapshot(edited_, true);
}

void CableRowEditor::CaptureBaseline() {
    bool valid = true;
    tracker_.SetBaseline(BuildStateString(valid));
    // The update rule is attached once a baseline exists, so during the first Show it cannot run
    // without one to compare with.
    c_.aSave->action->OnUpdate([this](ui::Action&) { UpdateSaveAction(); });
    UpdateSaveAction();
}

bool CableRowEditor::IsChanged() const {
    // The flag is not used here: whether the input is valid decides about saving, not about
    // whether something has changed.
    bool valid = true;
    return tracker_.Changed(BuildStateString(valid));
}

// The one place that decides about Save: it is on when the state differs from the baseline and
// every requirement holds. The label beside the button lists field problems even when nothing has
// changed.
void CableRowEditor::UpdateSaveAction() {
    ui::Action& save = *c_.aSave->action;
    if (!tracker_.tracking()) {
        save.SetEnabled(false);
        return;
    }
    bool valid = true;
    const bool changed = tracker_.Changed(BuildStateString(valid));
    // The text is tested only for being empty; the problems found in the cable turn Save off but
    // are not shown from here.
    std::string cable_problems;
    calc::ValidateCable(cable_problems, edited_.Cable.Cable, false);
    // Rg and Dg must be above 0, while a spacing of 0 is allowed. The fallback of -1 makes an
    // unreadable spacing fail, where a fallback of 0 would let it through.
    const bool ok = valid && !base::Trim(c_.Title->Text()).empty() && ValueOr0(*c_.Rg) > 0 &&
                    ValueOr0(*c_.Dg) > 0 && NumberOf(*c_.Dab).value_or(-1) >= 0 && WholeInRange(*c_.Nel) &&
                    WholeInRange(*c_.Par) && cable_problems.empty() && FarCoordinateField().empty();
    save.SetEnabled(changed && ok);
    ui::FieldIssues issues;
    issues.CheckFilled(*c_.Title, *c_.lblTitle);
    issues.CheckNumber(*c_.Rg, *c_.lblRg, true);
    issues.CheckNumber(*c_.Dg, *c_.lblDg, true);
    // Boxes that are not showing are left out of the list, so the user is not sent to a field that
    // cannot be seen.
    for (const auto& [box, label] : {std::pair{&c_.Par, &c_.lblPar}, std::pair{&c_.Nel, &c_.lblNel},
                                      std::pair{&c_.Dab, &c_.lblDab}})
        if (model_.IsShowing(**box)) issues.CheckNumber(**box, **label);
    issues.Show(*c_.lblIssues);
}

// True means the form may close, not that something was saved; saved_ tells the two apart. On
// false the user has been told why and the form stays open.
bool CableRowEditor::SaveRow() {
    // A box still holding the user's change counts as left.
    for (Component* box : {c_.Rg.get(), c_.Dg.get()}) FollowEarthReturn(*box, *c_.Rg, *c_.Dg, services_.earth_k);
    if (!IsChanged()) return true;
    // The action's state may be older than the earth-return step above, so it is worked out again
    // before it is relied on.
    UpdateSaveAction();
    if (!c_.aSave->action->enabled()) {
        // A coordinate beyond the limit is named in the message; other problems share a general
        // text.
        const std::string far = FarCoordinateField();
        services_.dialogs.ShowMessage(
            far.empty() ? app::LangText("save.invalid_fields") : app::LangFormat("form.coordinate_limit", {far}),
            ui::MessageKind::Warning);
        return false;
    }
    // Checking comes before copying: if this throws, edited_ is untouched and saved_ stays false.
    ValidateInputs();
    ControlsToRow();
    saved_ = true;
    // With tracking paused, later runs of the update rule keep Save off after the row has been
    // stored.
    tracker_.Pause();
    c_.aSave->action->SetEnabled(false);
    return true;
}

bool CableRowEditor::CloseQuery() {
    // SaveRow is handed over as the way to save, and its result tells MayCloseForm whether the
    // save went through.
    return MayCloseForm(IsChanged(), services_.dialogs, [this] { return SaveRow(); }, [this] { tracker_.Pause(); });
}

void CableRowEditor::Help() {
    OpenFormHelp(services_.launcher, model_.name());
}

}  // namespace korv::forms
