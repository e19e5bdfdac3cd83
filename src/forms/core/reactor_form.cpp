/*
 * Edits one reactor row of a calculation task: BuildReactorForm creates the controls, and
 * ReactorRowEditor moves values between them and a working copy of the row. RowToControls fills
 * the form, UpdateReactorLayout shows the controls that suit the reactor kind, ControlsToRow reads
 * them back, and CalculateModel computes the branches for the grid. An input event either
 * recalculates or drops the old result. Show has to run before editing, since it sets the baseline
 * against which changes are judged. SaveRow marks a changed row as saved only after calculating it
 * and checking its nodes.
 */
#include "forms/core/reactor_form.h"

#include <cmath>

#include "forms/core/form_closing.h"
#include "settings/languages.h"
#include "settings/paths.h"
#include "app/ui/form_translation.h"
#include "app/ui/icons.h"
#include "app/ui/language_texts.h"
#include "app/ui/snapshots.h"
#include "base/numbers.h"
#include "base/text.h"

namespace korv::forms {
namespace {

using K = ui::ComponentKind;
using ui::Component;

// The groups overlap: 7 is both shunt and stepped, 10 is both neutral and stepped, so callers
// combine these tests.
bool Shunt(int kind) { return kind >= 6 && kind <= 8; }
bool NeutralType(int kind) { return kind == 9 || kind == 10; }
bool Stepped(int kind) { return kind == 7 || kind == 10; }
bool LcKind(int kind) { return kind == 11 || kind == 12; }

double Finite(double v) { return std::isfinite(v) ? v : 0; }

// A code without a text (a task file of another version) shows its
// number, never the bare key.
std::string ReactorTypeText(int n) {
    const std::string key = "reactor.type." + std::to_string(n);
    return app::LangTextDef(key, std::to_string(n));
}
std::string ReactorLossText(int n) {
    const std::string key = "reactor.loss." + std::to_string(n);
    return app::LangTextDef(key, std::to_string(n));
}

std::vector<std::string> Texts(std::initializer_list<const char*> keys) {
    std::vector<std::string> out;
    for (const char* k : keys) out.push_back(app::LangText(k));
    return out;
}

// Keeps a stored mode inside its list: with three items, 7 selects index 2. An empty list gives
// -1.
int Capped(int index, const Component& list) {
    const int last = static_cast<int>(list.Items().size()) - 1;
    return std::min(index, last);
}

// Looks at the component's own flag, not at its parents. UpdateReactorLayout therefore sets the
// flag of each task box by itself, even when the whole G_Task group is hidden, and ControlsToRow
// relies on that to skip boxes that do not belong to the kind.
bool Shown(const Component& c) { return c.visible; }

}  // namespace

// Creates the controls from one table; each bind entry fills a handle in c, so the code after
// Build may use them. Empty captions wait for code that knows the reactor, such as RowToControls
// for the type and UpdateReactorLayout for the nodes.
void BuildReactorForm(ui::FormModel& form, ReactorFormComponents& c) {
    form.SetCaption("Реактор");
    auto label = [](const char* name, const char* parent, const char* text, ui::Cell at,
                     ui::ComponentHandle* bind) {
        return ui::ComponentRow{.name = name, .kind = K::Label, .parent = parent, .text = text, .at = at,
                                .bind = bind};
    };
    auto number = [](const char* name, const char* parent, ui::Cell at, ui::ComponentHandle* bind,
                     unsigned flags = ui::cfNone) {
        return ui::ComponentRow{.name = name, .kind = K::NumberBox, .parent = parent, .flags = flags | ui::cfExpand,
                                .at = at, .bind = bind};
    };
    auto list = [](const char* name, ui::Cell at, ui::ComponentHandle* bind) {
        return ui::ComponentRow{.name = name, .kind = K::ComboBox, .parent = "G_Task", .flags = ui::cfExpand,
                                .at = at, .bind = bind};
    };
    auto node = [](const char* name, ui::ComponentHandle* bind) {
        return ui::ComponentRow{.name = name, .kind = K::Edit, .parent = "PaintNetwork", .size = {90, 0},
                                .bind = bind};
    };
    form.Build({
        {.name = "aSave", .kind = K::Action, .text = "Сохранить", .hint = "Сохранить данные реактора", .bind = &c.aSave},
        {.name = "aCancel", .kind = K::Action, .text = "Отмена", .hint = "Закрыть без сохранения", .bind = &c.aCancel},
        {.name = "Action1", .kind = K::Action, .text = "Справка", .hint = "Справка (F1)", .bind = &c.Action1},
        {.name = "aCalc", .kind = K::Action, .text = "Рассчитать", .hint = "Рассчитать ветви КЗ", .bind = &c.aCalc},

        {.name = "pnlMain", .kind = K::Panel, .flags = ui::cfHorizontal | ui::cfExpand, .bind = &c.pnlMain},
        {.name = "pnlLeft", .kind = K::Panel, .parent = "pnlMain", .flags = ui::cfGrid, .bind = &c.pnlLeft},
        label("L_Title", "pnlLeft", "Обозначение", {0, 0}, &c.L_Title),
        {.name = "Reac_Title", .kind = K::ButtonEdit, .parent = "pnlLeft", .flags = ui::cfReadOnly | ui::cfExpand,
         .at = {0, 1}, .size = {260, 0}, .bind = &c.Reac_Title},
        label("L_Name", "pnlLeft", "Диспетчерское имя", {1, 0}, &c.L_Name),
        {.name = "Reac_Name", .kind = K::Edit, .parent = "pnlLeft", .flags = ui::cfExpand, .at = {1, 1},
         .bind = &c.Reac_Name},
        label("L_Type", "pnlLeft", "", {2, 0, 1, 2}, &c.L_Type),
        {.name = "G_Passport", .kind = K::GroupBox, .parent = "pnlLeft", .text = "Паспортные данные",
         .flags = ui::cfGrid, .at = {3, 0, 1, 2}, .bind = &c.G_Passport},
        label("L_Un", "G_Passport", "Uном, кВ", {0, 0}, &c.L_Un),
        number("Reac_Un", "G_Passport", {0, 1}, &c.Reac_Un, ui::cfReadOnly),
        label("L_I", "G_Passport", "Iном, А", {0, 2}, &c.L_I),
        number("Reac_I", "G_Passport", {0, 3}, &c.Reac_I, ui::cfReadOnly),
        label("L_Xr", "G_Passport", "Xр, Ом", {1, 0}, &c.L_Xr),
        number("Reac_Xr", "G_Passport", {1, 1}, &c.Reac_Xr, ui::cfReadOnly),
        label("L_dp", "G_Passport", "ΔP, кВт", {1, 2}, &c.L_dp),
        number("Reac_dp", "G_Passport", {1, 3}, &c.Reac_dp, ui::cfReadOnly),
        label("L_Lnom", "G_Passport", "Lном, мГн", {2, 0}, &c.L_Lnom),
        number("Reac_Lnom", "G_Passport", {2, 1}, &c.Reac_Lnom, ui::cfReadOnly),
        // The coupling factor, the rated power and the neutral voltage
        // share one place: a kind has at most one of them.
        label("L_Ksv", "G_Passport", "Kсв", {2, 2}, &c.L_Ksv),
        number("Reac_Ksv", "G_Passport", {2, 3}, &c.Reac_Ksv, ui::cfReadOnly),
        label("L_Qnom", "G_Passport", "Qном, Мвар", {2, 2}, &c.L_Qnom),
        number("Reac_Qnom", "G_Passport", {2, 3}, &c.Reac_Qnom, ui::cfReadOnly),
        label("L_UnNeutral", "G_Passport", "Uнейтр, кВ", {2, 2}, &c.L_UnNeutral),
        number("Reac_UnNeutral", "G_Passport", {2, 3}, &c.Reac_UnNeutral, ui::cfReadOnly),
        label("Reac_LossBasis", "G_Passport", "", {3, 0, 1, 4}, &c.Reac_LossBasis),

        {.name = "G_Task", .kind = K::GroupBox, .parent = "pnlLeft", .text = "Параметры расчёта", .flags = ui::cfGrid,
         .at = {4, 0, 1, 2}, .bind = &c.G_Task},
        label("L_Switch", "G_Task", "", {0, 0}, &c.L_Switch),
        list("cmbSwitch", {0, 1, 1, 2}, &c.cmbSwitch),
        label("L_Neutral", "G_Task", "Нейтраль", {1, 0}, &c.L_Neutral),
        list("cmbNeutral", {1, 1, 1, 2}, &c.cmbNeutral),
        label("L_RN", "G_Task", "Rn, Ом", {2, 0}, &c.L_RN),
        number("edtRN", "G_Task", {2, 1}, &c.edtRN),
        label("L_XN", "G_Task", "Xn, Ом", {3, 0}, &c.L_XN),
        number("edtXN", "G_Task", {3, 1}, &c.edtXN),
        label("L_Zero", "G_Task", "Нулевая последовательность", {4, 0}, &c.L_Zero),
        list("cmbZeroMode", {4, 1, 1, 2}, &c.cmbZeroMode),
        label("L_R0", "G_Task", "R₀, Ом", {5, 0}, &c.L_R0),
        number("edtR0", "G_Task", {5, 1}, &c.edtR0),
        label("L_X0", "G_Task", "X₀, Ом", {6, 0}, &c.L_X0),
        number("edtX0", "G_Task", {6, 1}, &c.edtX0),
        label("L_StepNo", "G_Task", "Номер ступени", {7, 0}, &c.L_StepNo),
        number("edtStepNo", "G_Task", {7, 1}, &c.edtStepNo),
        list("cmbStepParameter", {8, 0}, &c.cmbStepParameter),
        // The step's power, current and reactance share one place.
        number("edtStepQ", "G_Task", {8, 1}, &c.edtStepQ),
        number("edtStepI", "G_Task", {8, 1}, &c.edtStepI),
        number("edtStepX", "G_Task", {8, 1}, &c.edtStepX),
        label("L_LC", "G_Task", "Схема", {9, 0}, &c.L_LC),
        list("cmbLC", {9, 1, 1, 2}, &c.cmbLC),
        label("L_SeriesR", "G_Task", "Rдоб, Ом", {10, 0}, &c.L_SeriesR),
        number("edtSeriesR", "G_Task", {10, 1}, &c.edtSeriesR),
        label("L_Cap", "G_Task", "C, мкФ", {11, 0}, &c.L_Cap),
        number("edtCap", "G_Task", {11, 1}, &c.edtCap),
        {.name = "pnlCalc", .kind = K::Panel, .parent = "pnlLeft", .flags = ui::cfHorizontal, .at = {5, 0, 1, 2},
         .bind = &c.pnlCalc},
        {.name = "btnCalc", .kind = K::Button, .parent = "pnlCalc", .text = "Рассчитать", .action = "aCalc",
         .bind = &c.btnCalc},
        {.name = "chkAuto", .kind = K::CheckBox, .parent = "pnlCalc", .text = "Автопересчёт", .bind = &c.chkAuto},

        {.name = "pnlRight", .kind = K::Panel, .parent = "pnlMain", .flags = ui::cfExpand, .bind = &c.pnlRight},
        {.name = "pnlPictures", .kind = K::Panel, .parent = "pnlRight", .flags = ui::cfHorizontal | ui::cfExpand,
         .bind = &c.pnlPictures},
        {.name = "G_Symbol", .kind = K::GroupBox, .parent = "pnlPictures", .text = "Условное обозначение",
         .bind = &c.G_Symbol},
        {.name = "PaintSymbol", .kind = K::Panel, .parent = "G_Symbol", .size = {210, 170}, .bind = &c.PaintSymbol},
        {.name = "G_Diagram", .kind = K::GroupBox, .parent = "pnlPictures", .text = "Схема замещения для расчёта КЗ",
         .flags = ui::cfExpand, .bind = &c.G_Diagram},
        {.name = "PaintNetwork", .kind = K::Panel, .parent = "G_Diagram", .flags = ui::cfExpand, .size = {440, 330},
         .bind = &c.PaintNetwork},
        label("L_BusVN", "PaintNetwork", "", {}, &c.L_BusVN),
        node("Reac_Bus_VN", &c.Reac_Bus_VN),
        label("L_Center", "PaintNetwork", "", {}, &c.L_Center),
        node("Reac_Bus_Center", &c.Reac_Bus_Center),
        label("L_BusNN1", "PaintNetwork", "Вывод 1", {}, &c.L_BusNN1),
        node("Reac_Bus_NN1", &c.Reac_Bus_NN1),
        label("L_BusNN2", "PaintNetwork", "Вывод 2", {}, &c.L_BusNN2),
        node("Reac_Bus_NN2", &c.Reac_Bus_NN2),
        label("L_BusNN", "PaintNetwork", "", {}, &c.L_BusNN),
        node("Reac_Bus_NN", &c.Reac_Bus_NN),
        {.name = "L_Status", .kind = K::Label, .parent = "pnlRight", .bind = &c.L_Status},
        {.name = "G_Branches", .kind = K::GroupBox, .parent = "pnlRight", .text = "Ветви КЗ", .flags = ui::cfExpand,
         .bind = &c.G_Branches},
        {.name = "gridBranches", .kind = K::Grid, .parent = "G_Branches", .flags = ui::cfExpand, .size = {0, 120},
         .bind = &c.gridBranches},

        {.name = "pnlButtons", .kind = K::Panel, .flags = ui::cfGrid, .bind = &c.pnlButtons},
        {.name = "btnHelp", .kind = K::BitBtn, .parent = "pnlButtons", .text = "Справка", .action = "Action1",
         .at = {0, 0}, .bind = &c.btnHelp},
        {.name = "lblButtonsGap", .kind = K::Label, .parent = "pnlButtons", .flags = ui::cfExpand, .at = {0, 1}},
        {.name = "btnSave", .kind = K::BitBtn, .parent = "pnlButtons", .text = "Сохранить", .action = "aSave",
         .at = {0, 2}, .bind = &c.btnSave},
        {.name = "btnCancel", .kind = K::BitBtn, .parent = "pnlButtons", .text = "Отмена", .action = "aCancel",
         .at = {0, 3}, .bind = &c.btnCancel},
    });
    c.Action1->action->SetShortcut("F1");
    ui::SetActionIcon(*c.aSave->action, "save");
    ui::SetActionIcon(*c.aCancel->action, "cancel");
    ui::SetActionIcon(*c.Action1->action, "info");
    ui::SetActionIcon(*c.aCalc->action, "calc");
    ui::ApplyFormIcons(form);
    c.pnlLeft->SetSpacing({0, 0, 12, 0});
    c.pnlButtons->SetSpacing({0, 8, 0, 0});
}

// Turns a stored switch state into a list index. Kind 4 has a two-item list and stores 1 or 2, so
// state 2 gives index 1 and anything else index 0. Other kinds use the state as the index, with 3
// and above falling to 2. ControlsToRow holds the inverse and has to change together with this.
int ReactorSwitchIndex(int kind, std::uint8_t switch_state) {
    if (kind == 4) return switch_state == 2 ? 1 : 0;
    return switch_state < 3 ? switch_state : 2;
}

// Works out from the stored values which step parameter applies. Reactance wins over power and
// current; 0 stands for the passport value. Power and current share index 1 because a kind offers
// only one of them.
int ReactorStepParameterIndex(const model::struct_varReac& row) {
    if (row.StepX > 0) return 2;
    if (row.StepQ > 0 || row.StepIcomp > 0) return 1;
    return 0;
}

// Returns the message for the first node conflict found, or an empty string when there is none.
// The branches must have been built from the same row. Names are compared without regard to case,
// and the node "0" is treated as ground.
std::string CheckReactorNodes(const model::struct_varReac& r, const model::TReactorTaskBranches& branches) {
    // Covers both ends of each branch for any kind. Two empty nodes are no conflict, as a node not
    // yet named says nothing.
    for (const model::TReactorTaskBranch& b : branches)
        if (!b.Bus1.empty() && base::SameTextIgnoreCase(b.Bus1, b.Bus2)) return app::LangText("reactor.task.same_node");
    const int kind = model::GetReactorKind(r.Reac);
    if (r.Bus_VN == "0") return app::LangText("reactor.task.ground_node");
    // These kinds sit between two nodes, so their second terminal may not be ground. Shunt and
    // neutral kinds are left out because "0" is their expected second node.
    const bool two_terminal = kind == 1 || kind == 3 || kind == 4 || kind == 5 || kind == 13 || kind == 14;
    if (two_terminal && (r.Bus_NN == "0" || (!r.Bus_VN.empty() && base::SameTextIgnoreCase(r.Bus_VN, r.Bus_NN))))
        return app::LangText("reactor.task.ground_node");
    if (kind == 2) {
        const std::string* nodes[] = {&r.Bus_VN, &r.Bus_Center, &r.Bus_NN1, &r.Bus_NN2};
        // Four nodes give six pairs, each compared once because j stops below i. An empty node i
        // skips the inner loop, and an empty node j cannot equal a named one.
        for (int i = 0; i < 4; ++i) {
            if (*nodes[i] == "0") return app::LangText("reactor.task.duplex_ground");
            for (int j = 0; j < i && !nodes[i]->empty(); ++j)
                if (base::SameTextIgnoreCase(*nodes[i], *nodes[j])) return app::LangText("reactor.task.duplex_nodes");
        }
    }
    return {};
}

// Starts with two copies of the row: original_ stays as given and edited_ takes the changes. The
// action handlers capture this, so the editor has to stay at its address while its actions can
// run.
ReactorRowEditor::ReactorRowEditor(const model::struct_varReac& row, ReactorFormServices services)
    : model_(kReactorFormName), services_(services), original_(row), edited_(row) {
    BuildReactorForm(model_, c_);
    c_.aSave->action->OnExecute([this](ui::Action&) {
        if (SaveRow() && close) close(saved_);
    });
    c_.aCancel->action->OnExecute([this](ui::Action&) {
        // Cancel passes saved_ as it stands, which is true only if SaveRow has stored a change
        // since Show.
        tracker_.Pause();
        if (close) close(saved_);
    });
    c_.Action1->action->OnExecute([this](ui::Action&) { Help(); });
    c_.aCalc->action->OnExecute([this](ui::Action&) { CalculateModel(); });
    grid_.assign(2, {});
}

bool ReactorRowEditor::Chosen() const { return !base::Trim(edited_.Reac.Title).empty(); }
// An empty title means that no reactor has been picked. Kind then gives 0, which belongs to none
// of the kind groups, and the model is not asked.
int ReactorRowEditor::Kind() const { return Chosen() ? model::GetReactorKind(edited_.Reac) : 0; }
bool ReactorRowEditor::Valid() const { return Chosen() && model::IsValidReactorKind(Kind()); }

// Starts the session over from original_. Tracking is off while the controls are filled, and the
// baseline is taken last, so the loaded values and the first calculation do not count as edits.
void ReactorRowEditor::Show() {
    tracker_.Pause();
    saved_ = false;
    try {
        ui::TranslateFormCaptions(model_, ui::CurrentLanguageTexts());
        c_.Reac_Title->SetHint(app::LangText("reactor.pick"));
        grid_.assign(2, {});
        const char* headers[kBranchGridColumns] = {"reactor.grid.branch", "reactor.grid.bus1", "reactor.grid.bus2",
                                                   "reactor.grid.r1",     "reactor.grid.x1",   "reactor.grid.r0",
                                                   "reactor.grid.x0",     "reactor.grid.state"};
        for (int i = 0; i < kBranchGridColumns; ++i) grid_[0][i] = app::LangText(headers[i]);
        edited_ = original_;
        RowToControls();
        if (Chosen()) {
            CalculateModel();
        } else {
            calculated_ = false;
            ShowBranches(app::LangText("reactor.task.select"));
        }
    } catch (...) {
        // A failed load still leaves a baseline, taken from whatever the controls hold by then,
        // before the exception goes on to the caller.
        CaptureBaseline();
        throw;
    }
    CaptureBaseline();
}

void ReactorRowEditor::RowToControls() {
    {
        // While the flag is up, OnInput and InputsChanged return at once. Without it, an event
        // raised by one of the setters below could start a calculation from a half-filled form.
        ui::ScopedFlag loading(loading_);
        const model::struct_varReac& r = edited_;
        const int kind = Kind();
        c_.Reac_Title->SetText(r.Reac.Title);
        c_.Reac_Name->SetText(r.Name);
        c_.L_Type->SetCaption(app::LangFormat("reactor.type.caption", {Chosen() ? ReactorTypeText(kind) : "—"}));
        c_.Reac_Un->SetValue(Finite(r.Reac.Un));
        c_.Reac_I->SetValue(Finite(r.Reac.I));
        c_.Reac_Xr->SetValue(Finite(r.Reac.Xr));
        c_.Reac_dp->SetValue(Finite(r.Reac.dp));
        c_.Reac_Ksv->SetValue(Finite(r.Reac.ksv));
        c_.Reac_Qnom->SetValue(Finite(r.Reac.Qnom));
        c_.Reac_UnNeutral->SetValue(Finite(r.Reac.UnNeutral));
        c_.Reac_Lnom->SetValue(Finite(r.Reac.Lnom));
        c_.Reac_LossBasis->SetCaption(ReactorLossText(r.Reac.LossBasis));
        c_.Reac_Bus_VN->SetText(r.Bus_VN);
        // Kinds 6 to 10 end in ground, so the box shows "0" whatever the row holds. ControlsToRow
        // writes that "0" into the row on the next read.
        c_.Reac_Bus_NN->SetText(kind >= 6 && kind <= 10 ? std::string("0") : r.Bus_NN);
        c_.Reac_Bus_NN1->SetText(r.Bus_NN1);
        c_.Reac_Bus_NN2->SetText(r.Bus_NN2);
        c_.Reac_Bus_Center->SetText(r.Bus_Center);
        // The lists have to be filled first: Capped clamps to the item count, and the switch list
        // has two or three items depending on the kind.
        FillTaskLists();
        c_.cmbSwitch->SetItemIndex(Capped(ReactorSwitchIndex(kind, r.SwitchState), *c_.cmbSwitch));
        c_.cmbNeutral->SetItemIndex(Capped(r.NeutralMode, *c_.cmbNeutral));
        c_.cmbLC->SetItemIndex(Capped(r.CircuitMode, *c_.cmbLC));
        c_.edtSeriesR->SetValue(Finite(r.SeriesResistance));
        c_.edtR0->SetValue(Finite(r.R0));
        c_.edtX0->SetValue(Finite(r.X0));
        c_.edtRN->SetValue(Finite(r.R_N));
        c_.edtXN->SetValue(Finite(r.X_N));
        c_.edtStepQ->SetValue(Finite(r.StepQ));
        c_.edtStepI->SetValue(Finite(r.StepIcomp));
        c_.edtStepX->SetValue(Finite(r.StepX));
        c_.edtCap->SetValue(Finite(r.Capacitance));
        c_.edtStepNo->SetValueInt(r.StepNo);
        c_.cmbStepParameter->SetItemIndex(ReactorStepParameterIndex(r));
        // The layout comes last because it reads the selected items. The hint selects the row's
        // zero mode instead of keeping what the list showed for the former reactor.
        UpdateReactorLayout(model::GetReactorZeroMode(r));
    }
    if (repaint_symbol) repaint_symbol();
}

// Leaves a list with equal texts alone, so repeated calls keep the user's choice. When the texts
// differ, the former index is kept if it still exists: index 1 survives a change of language,
// while index 2 in a list cut to two items gives way to default_index.
void ReactorRowEditor::SetListItems(Component& list, const std::vector<std::string>& texts, int default_index) {
    if (list.Items() == texts) return;
    const int former = list.ItemIndex();
    list.SetItems(texts);
    list.SetItemIndex(former >= 0 && former < static_cast<int>(texts.size()) ? former : default_index);
}

void ReactorRowEditor::FillTaskLists() {
    const int kind = Kind();
    const model::struct_varReac& r = edited_;
    if (kind == 4)
        SetListItems(*c_.cmbSwitch, Texts({"reactor.switch.open", "reactor.switch.closed"}),
                     ReactorSwitchIndex(kind, r.SwitchState));
    else
        SetListItems(*c_.cmbSwitch,
                     Texts({"reactor.switch.default", "reactor.switch.open", "reactor.switch.closed"}),
                     ReactorSwitchIndex(kind, r.SwitchState));
    SetListItems(*c_.cmbNeutral,
                 Texts({"reactor.neutral.default", "reactor.neutral.isolated", "reactor.neutral.solid",
                        "reactor.neutral.impedance"}),
                 r.NeutralMode);
    SetListItems(*c_.cmbStepParameter,
                 Texts({"reactor.step.passport", kind == 10 ? "reactor.step.current" : "reactor.step.power",
                        "reactor.step.x"}),
                 ReactorStepParameterIndex(r));
    SetListItems(*c_.cmbLC, Texts({"reactor.lc.only", "reactor.lc.series"}), r.CircuitMode);
}

// Translates the list position into the stored zero mode, because the items vary with the kind:
// index 1 means mode 2 for a shunt but mode 1 for kind 2. Gives -1 when nothing valid is selected.
int ReactorRowEditor::ZeroValue() const {
    const int i = c_.cmbZeroMode->ItemIndex();
    return i >= 0 && i < static_cast<int>(zero_values_.size()) ? zero_values_[i] : -1;
}

// A mode the current list does not offer falls back to the first item: mode 3 with kind 2 selects
// mode 2.
void ReactorRowEditor::SelectZeroValue(int value) {
    int index = zero_values_.empty() ? -1 : 0;
    for (size_t i = 0; i < zero_values_.size(); ++i)
        if (zero_values_[i] == value) index = static_cast<int>(i);
    c_.cmbZeroMode->SetItemIndex(index);
}

void ReactorRowEditor::FillZeroModeList() {
    const int kind = Kind();
    // Must match the number of items built below: 3 + 1 for shunts, 1 + 1 for kind 2 and 2 + 1
    // otherwise. With a wrong count the early return would never apply and each layout update
    // would rebuild the list.
    const int wanted = Shunt(kind) ? 4 : kind == 2 ? 2 : 3;
    const int revision = app::GetLanguageRevision();
    if (kind == zero_list_kind_ && revision == zero_list_revision_ &&
        static_cast<int>(c_.cmbZeroMode->Items().size()) == wanted)
        return;
    std::optional<int> kept;
    // The selection is carried over only within one kind, as when the language changes. A new kind
    // may not offer the same mode, so there the row decides.
    if (kind == zero_list_kind_ && ZeroValue() >= 0) kept = ZeroValue();
    std::vector<std::pair<const char*, int>> items;
    if (Shunt(kind)) {
        items = {{"reactor.zero.model", 0}, {"reactor.zero.equal_winding", 2}, {"reactor.zero.manual_winding", 3}};
    } else {
        items = {{"reactor.zero.equal", 2}};
        if (kind != 2) items.push_back({"reactor.zero.manual", 3});
    }
    items.push_back({"reactor.zero.absent", 1});
    std::vector<std::string> texts;
    zero_values_.clear();
    for (auto& [key, value] : items) {
        texts.push_back(app::LangText(key));
        zero_values_.push_back(value);
    }
    c_.cmbZeroMode->SetItems(texts);
    zero_list_kind_ = kind;
    zero_list_revision_ = revision;
    SelectZeroValue(kept ? *kept : model::GetReactorZeroMode(edited_));
}

// Decides what the form shows from the kind and the selected items. zero_hint is the zero mode to
// select, or -1 to keep the current selection. It has to run before ControlsToRow, which uses the
// visibility set here to choose the fields it reads.
void ReactorRowEditor::UpdateReactorLayout(int zero_hint) {
    FillTaskLists();
    const int kind = Kind();
    const bool chosen = Chosen(), valid = Valid();
    const bool shunt = chosen && Shunt(kind), neutral_type = chosen && NeutralType(kind);
    const bool stepped = chosen && Stepped(kind), lc = chosen && LcKind(kind);
    auto show = [](std::initializer_list<Component*> cs, bool on) {
        for (Component* c : cs) c->SetVisible(on);
    };
    show({c_.L_BusVN.get(), c_.Reac_Bus_VN.get()}, chosen);
    show({c_.L_BusNN.get(), c_.Reac_Bus_NN.get()}, chosen && kind != 2);
    show({c_.L_BusNN1.get(), c_.Reac_Bus_NN1.get(), c_.L_BusNN2.get(), c_.Reac_Bus_NN2.get(), c_.L_Ksv.get(),
          c_.Reac_Ksv.get()},
         chosen && kind == 2);
    show({c_.L_Qnom.get(), c_.Reac_Qnom.get()}, shunt);
    show({c_.L_UnNeutral.get(), c_.Reac_UnNeutral.get()}, neutral_type);
    show({c_.G_Task.get()}, chosen && kind != 9 && kind != 14);
    const bool isolated_shunt = shunt && c_.cmbNeutral->ItemIndex() == 1;
    const bool zero_shown = valid && !neutral_type && kind != 14 && !isolated_shunt;
    show({c_.L_Zero.get(), c_.cmbZeroMode.get()}, zero_shown);
    // The list is filled before the boxes that follow its value are shown.
    if (zero_shown) {
        FillZeroModeList();
        if (zero_hint != -1) SelectZeroValue(zero_hint);
        else if (c_.cmbZeroMode->ItemIndex() < 0) SelectZeroValue(model::GetReactorZeroMode(edited_));
    }
    const bool manual = zero_shown && ZeroValue() == 3 && kind != 2 && !isolated_shunt;
    show({c_.L_R0.get(), c_.edtR0.get(), c_.L_X0.get(), c_.edtX0.get()}, manual);
    const bool switch_shown = chosen && (kind == 4 || kind == 6 || kind == 7 || kind == 8 || kind == 13);
    show({c_.L_Switch.get(), c_.cmbSwitch.get()}, switch_shown);
    show({c_.L_Neutral.get(), c_.cmbNeutral.get()}, shunt);
    // Kind 8 has a centre node only with neutral item 3 (impedance), a zero mode other than 1
    // (absent) and a switch item other than 1 (open). NetworkLayout reads the resulting
    // visibility.
    const bool center = chosen && (kind == 2 || (kind == 8 && c_.cmbNeutral->ItemIndex() == 3 && ZeroValue() != 1 &&
                                                 c_.cmbSwitch->ItemIndex() != 1));
    show({c_.L_Center.get(), c_.Reac_Bus_Center.get()}, center);
    show({c_.L_RN.get(), c_.edtRN.get(), c_.L_XN.get(), c_.edtXN.get()}, shunt && c_.cmbNeutral->ItemIndex() == 3);
    show({c_.L_StepNo.get(), c_.edtStepNo.get(), c_.cmbStepParameter.get()}, stepped);
    // -1 matches none of the tests below, so kinds without steps show no value box; index 0, the
    // passport value, shows none either.
    const int step_parameter = stepped ? c_.cmbStepParameter->ItemIndex() : -1;
    show({c_.edtStepQ.get()}, step_parameter == 1 && kind == 7);
    show({c_.edtStepI.get()}, step_parameter == 1 && kind == 10);
    show({c_.edtStepX.get()}, step_parameter == 2);
    show({c_.L_LC.get(), c_.cmbLC.get(), c_.L_SeriesR.get(), c_.edtSeriesR.get()}, lc);
    show({c_.L_Cap.get(), c_.edtCap.get()}, chosen && (kind == 13 || (lc && c_.cmbLC->ItemIndex() == 1)));

    const char* bus_vn = kind == 2 ? "reactor.node.common" : neutral_type ? "reactor.node.neutral" : "reactor.node.bus";
    const char* bus_nn = neutral_type || shunt ? "reactor.node.earth" : "reactor.node.feeder";
    if (kind == 14) {
        bus_vn = "reactor.node.dc_in";
        bus_nn = "reactor.node.dc_out";
    }
    c_.L_BusVN->SetCaption(app::LangText(bus_vn));
    c_.L_BusNN->SetCaption(app::LangText(bus_nn));
    c_.L_Switch->SetCaption(app::LangText(kind == 4    ? "reactor.switch.bypass"
                                          : kind == 13 ? "reactor.switch.discharge"
                                                       : "reactor.switch.breaker"));
    c_.L_Center->SetCaption(app::LangText(kind == 8 ? "reactor.node.neutral" : "reactor.node.star"));
    // The second terminal of these kinds is ground.
    c_.Reac_Bus_NN->SetReadOnly(neutral_type || shunt);
    // InputsChanged and OnInput read this enabled state as their permission to recalculate
    // automatically.
    c_.aCalc->action->SetEnabled(valid);
    c_.chkAuto->SetEnabled(valid);
    if (layout_changed) layout_changed();
    if (tracker_.tracking()) UpdateSaveAction();
    else c_.aSave->action->SetEnabled(false);
}

// Writes the controls into row and returns false with a message at the first field it cannot
// accept. Fields read before that are already changed, so a caller that needs all or nothing
// passes a copy. Hidden optional boxes leave their fields as they were, apart from the step
// values.
bool ReactorRowEditor::ControlsToRow(model::struct_varReac& row, std::string& message) const {
    message.clear();
    const int kind = Kind();
    row.Name = base::Trim(c_.Reac_Name->Text());
    row.Bus_VN = base::Trim(c_.Reac_Bus_VN->Text());
    if (Shown(*c_.Reac_Bus_NN)) row.Bus_NN = base::Trim(c_.Reac_Bus_NN->Text());
    if (Shown(*c_.Reac_Bus_Center)) row.Bus_Center = base::Trim(c_.Reac_Bus_Center->Text());
    if (Shown(*c_.Reac_Bus_NN1)) row.Bus_NN1 = base::Trim(c_.Reac_Bus_NN1->Text());
    if (Shown(*c_.Reac_Bus_NN2)) row.Bus_NN2 = base::Trim(c_.Reac_Bus_NN2->Text());
    if (Shown(*c_.cmbZeroMode)) {
        // ZeroValue can be -1, which the cast would turn into 255, so it is stored as 0. HasRX0
        // follows the mode and is true only for 3, the manual values.
        row.ZeroMode = static_cast<std::uint8_t>(std::max(ZeroValue(), 0));
        row.HasRX0 = row.ZeroMode == 3;
    }
    if (Shown(*c_.cmbSwitch)) {
        const int i = std::max(c_.cmbSwitch->ItemIndex(), 0);
        // The inverse of ReactorSwitchIndex: for kind 4, index 0 becomes state 1 and index 1 state
        // 2; other kinds store the index.
        row.SwitchState = static_cast<std::uint8_t>(kind == 4 ? (i <= 1 ? i + 1 : 2) : i);
    }
    if (Shown(*c_.cmbNeutral)) row.NeutralMode = static_cast<std::uint8_t>(std::max(c_.cmbNeutral->ItemIndex(), 0));
    if (Shown(*c_.cmbLC)) row.CircuitMode = static_cast<std::uint8_t>(std::max(c_.cmbLC->ItemIndex(), 0));

    // A shown box: empty is 0, otherwise a finite number of at least 0.
    auto read = [&](const Component& box, double& field, const std::string& caption) {
        if (!Shown(box)) return true;
        const std::string text = base::Trim(box.Text());
        double v = 0;
        if (!text.empty() && (!ui::ParseNumberText(text, v) || !std::isfinite(v) || v < 0)) {
            message = app::LangFormat("reactor.task.bad_field", {caption});
            return false;
        }
        field = text.empty() ? 0 : v;
        return true;
    };
    if (Shown(*c_.edtStepNo)) {
        const std::string text = base::Trim(c_.edtStepNo->Text());
        double v = 0;
        // NaN fails the last test since it never equals itself, and the upper bound keeps the cast
        // below inside 32 bits.
        if (!text.empty() &&
            (!ui::ParseNumberText(text, v) || v < 0 || v > 2147483647.0 || std::floor(v) != v)) {
            message = app::LangText("reactor.task.step_number");
            return false;
        }
        row.StepNo = static_cast<std::int32_t>(text.empty() ? 0 : v);
        // All three are cleared and then only a shown box is read, so at most one stays non-zero.
        // Otherwise a former reactance of 12 would outrank a newly typed power in
        // ReactorStepParameterIndex.
        row.StepQ = row.StepIcomp = row.StepX = 0;
        if (!read(*c_.edtStepQ, row.StepQ, app::LangText("reactor.task.step_power")) ||
            !read(*c_.edtStepI, row.StepIcomp, app::LangText("reactor.task.step_current")) ||
            !read(*c_.edtStepX, row.StepX, app::LangText("reactor.task.step_x")))
            return false;
        // A step number of 1 or more, or a parameter other than the passport one, needs a value
        // above 0. Step 3 with the passport item shows no value box and is therefore refused; step
        // 0 with it passes.
        if ((row.StepNo >= 1 || c_.cmbStepParameter->ItemIndex() > 0) && row.StepQ == 0 && row.StepIcomp == 0 &&
            row.StepX == 0) {
            message = app::LangText("reactor.task.step_value");
            return false;
        }
    }
    if (!read(*c_.edtCap, row.Capacitance, app::LangText("reactor.task.cap")) ||
        !read(*c_.edtSeriesR, row.SeriesResistance, app::LangText("reactor.task.series_r")) ||
        !read(*c_.edtRN, row.R_N, app::LangText("reactor.task.rn")) ||
        !read(*c_.edtXN, row.X_N, app::LangText("reactor.task.xn")))
        return false;
    if (Shown(*c_.edtR0)) {
        // read would take an empty box as 0, but manual zero-sequence values must be given
        // explicitly. A typed 0 is accepted.
        if (base::Trim(c_.edtR0->Text()).empty() || base::Trim(c_.edtX0->Text()).empty()) {
            message = app::LangText("reactor.task.manual");
            return false;
        }
        if (!read(*c_.edtR0, row.R0, "R₀") || !read(*c_.edtX0, row.X0, "X₀")) return false;
    }
    return true;
}

// Brings the visibility up to date, then reads and calculates on a copy. Only success replaces
// edited_; a failure keeps the former row, clears the branches and puts the message into the
// status label.
bool ReactorRowEditor::CalculateModel() {
    UpdateReactorLayout(-1);
    model::struct_varReac row = edited_;
    std::string message;
    const bool ok = ControlsToRow(row, message) && model::CalcReactorTask(row, message);
    calculated_ = ok;
    if (ok) edited_ = row;
    ShowBranches(message);
    return ok;
}

// Rebuilds the branches and the grid from edited_ when calculated_ is set and empties them
// otherwise, so that flag has to be set before the call.
void ReactorRowEditor::ShowBranches(const std::string& text) {
    branches_.clear();
    if (calculated_) model::BuildReactorBranches(branches_, edited_);
    const auto header = grid_.empty() ? std::array<std::string, kBranchGridColumns>{} : grid_[0];
    // One row stays under the header even without branches: none give 2 rows, three give 4. The
    // header was copied above because assign wipes it.
    grid_.assign(std::max<size_t>(branches_.size() + 1, 2), {});
    grid_[0] = header;
    if (calculated_ && branches_.empty()) grid_[1][7] = app::LangText("reactor.grid.none");
    auto fixed = [](double v) { return base::FormatFixed(v, 4); };
    for (size_t k = 0; k < branches_.size(); ++k) {
        const model::TReactorTaskBranch& b = branches_[k];
        auto& row = grid_[k + 1];
        row[0] = app::LangText(b.CaptionKey);
        row[1] = b.Bus1;
        row[2] = b.Bus2;
        // A missing impedance is marked in the R column and leaves its X column blank, so it
        // cannot be mistaken for a calculated zero.
        if (b.HasZ1) {
            row[3] = fixed(b.Z.Z1.R);
            row[4] = fixed(b.Z.Z1.X);
        } else {
            row[3] = app::LangText("reactor.grid.absent");
        }
        if (b.HasZ0) {
            row[5] = fixed(b.Z.Z0.R);
            row[6] = fixed(b.Z.Z0.X);
        } else {
            row[5] = app::LangText("reactor.grid.absent");
        }
        row[7] = app::LangText(!b.Bus1.empty() && !b.Bus2.empty() ? "reactor.grid.calculated"
                                                                   : "reactor.grid.nodes_missing");
    }
    c_.L_Status->SetCaption(text);
    if (repaint_network) repaint_network();
}

// A result belongs to the inputs it came from. A change therefore either recalculates at once,
// with chkAuto checked and a usable kind, or clears the branches and says why.
void ReactorRowEditor::InputsChanged() {
    if (loading_) return;
    UpdateReactorLayout(-1);
    const bool can_calc = c_.aCalc->action->enabled();
    if (c_.chkAuto->CheckState() == 1 && can_calc) {
        CalculateModel();
        return;
    }
    calculated_ = false;
    ShowBranches(app::LangText(!Chosen() ? "reactor.task.select"
                               : can_calc ? "reactor.task.changed"
                                          : "reactor.task.unsupported"));
}

void ReactorRowEditor::OnInput(Component& c) {
    if (loading_) return;
    // The check box is no input of the calculation. Checking it calculates at once; unchecking it
    // leaves the shown result.
    if (&c == c_.chkAuto.get()) {
        if (c.CheckState() == 1 && c_.aCalc->action->enabled()) CalculateModel();
        return;
    }
    InputsChanged();
}

void ReactorRowEditor::OnDropDown(Component& c) {
    if (&c == c_.cmbZeroMode.get()) FillZeroModeList();
    else FillTaskLists();
}

void ReactorRowEditor::OnEditButton(Component& c) {
    if (&c == c_.Reac_Title.get()) PickReactor();
}

void ReactorRowEditor::PickReactor() {
    std::optional<model::struct_Reac> chosen = services_.picks.PickReactor();
    if (!chosen) return;
    // What was typed so far stays: the name, the nodes and the settings
    // read as far as they are readable.
    std::string ignored;
    // A false result does not stop the pick: reading ends at the unreadable field, and the fields
    // after it keep their values from edited_.
    ControlsToRow(edited_, ignored);
    const int old_kind = model::GetReactorKind(edited_.Reac);
    edited_.Reac = *chosen;
    // Settings of one kind may not exist for another, so a new kind starts these from 0. Within
    // the same kind they stay.
    if (model::GetReactorKind(edited_.Reac) != old_kind) {
        model::struct_varReac& r = edited_;
        r.ZeroMode = 0;
        r.HasRX0 = false;
        r.SwitchState = r.NeutralMode = r.CircuitMode = 0;
        r.StepNo = 0;
        r.StepQ = r.StepIcomp = r.StepX = r.Capacitance = r.SeriesResistance = r.R_N = r.X_N = 0;
        // A former shunt or neutral kind left "0" here, which CheckReactorNodes would refuse for a
        // two-terminal kind. If the new kind ends in ground, RowToControls shows "0" again.
        if (r.Bus_NN == "0") r.Bus_NN.clear();
    }
    edited_.ModelCalculated = false;
    // RowToControls suppresses input events, so InputsChanged has to be called explicitly to
    // recalculate or to drop the old branches.
    RowToControls();
    InputsChanged();
}

// Joins the tracked inputs with a snapshot of edited_, so a change made without typing, such as a
// picked reactor, also counts.
std::string ReactorRowEditor::BuildStateString(bool& valid) const {
    return ui::CollectInputValues(model_, kReactorTrackedFields, valid) + ui::ReacRowSnapshot(edited_);
}

void ReactorRowEditor::CaptureBaseline() {
    bool valid = true;
    tracker_.SetBaseline(BuildStateString(valid));
    // Clearing the flag lets the next UpdateSaveAction evaluate at once, without the waiting time.
    checked_ = false;
    c_.aSave->action->OnUpdate([this](ui::Action&) { UpdateSaveAction(); });
    UpdateSaveAction();
}

bool ReactorRowEditor::IsChanged() const {
    bool valid = true;
    return tracker_.Changed(BuildStateString(valid));
}

// Runs the tests of SaveRow on a copy and without messages: edited_, the grid and the status label
// stay as they are. It calculates the whole task, which is why UpdateSaveAction limits how often
// it runs.
bool ReactorRowEditor::SaveCheck() {
    ++save_checks_;
    model::struct_varReac row = edited_;
    std::string message;
    if (!ControlsToRow(row, message) || !model::CalcReactorTask(row, message)) return false;
    model::TReactorTaskBranches branches;
    model::BuildReactorBranches(branches, row);
    return CheckReactorNodes(row, branches).empty();
}

void ReactorRowEditor::UpdateSaveAction() {
    ui::Action& save = *c_.aSave->action;
    if (!tracker_.tracking()) {
        save.SetEnabled(false);
        return;
    }
    bool valid = true;
    const std::string state = BuildStateString(valid);
    if (checked_ && state == checked_state_) return;
    // The check calculates the row: it waits until the input has settled
    // (the update pass comes back on its timer).
    const std::int64_t now = services_.clock.MonotonicMs();
    // A new state is checked only when kReactorSaveCheckMs have passed since the last check.
    // Returning here leaves the action as it was until a later update call.
    if (checked_ && now - checked_at_ < kReactorSaveCheckMs) return;
    checked_ = true;
    checked_state_ = state;
    checked_at_ = now;
    const bool changed = tracker_.Changed(state);
    // SaveCheck stands last so that it runs only when something has changed and the inputs are
    // valid.
    save.SetEnabled(changed && valid && SaveCheck());
}

// True means that the form may close, which includes an unchanged row. In that case saved_ is not
// set here, so close does not report a new save.
bool ReactorRowEditor::SaveRow() {
    if (!IsChanged()) return true;
    if (!CalculateModel()) {
        // CalculateModel has put its message into the status label, and the dialog repeats that
        // text.
        services_.dialogs.ShowMessage(c_.L_Status->Caption(), ui::MessageKind::Warning);
        return false;
    }
    const std::string nodes = CheckReactorNodes(edited_, branches_);
    if (!nodes.empty()) {
        services_.dialogs.ShowMessage(nodes, ui::MessageKind::Warning);
        return false;
    }
    saved_ = true;
    tracker_.Pause();
    // With tracking paused, this layout update also turns the save action off.
    UpdateReactorLayout(-1);
    return true;
}

// SaveRow is handed over as the save step, so saving while closing passes the same tests as the
// save action.
bool ReactorRowEditor::CloseQuery() {
    return MayCloseForm(IsChanged(), services_.dialogs, [this] { return SaveRow(); }, [this] { tracker_.Pause(); });
}

drawing::TReactorDiagramLayout ReactorRowEditor::NetworkLayout(const ReactorNodeAnchors& a) const {
    drawing::TReactorDiagramLayout layout;
    layout.Top = a.BusSide;
    layout.Bottom = a.Second;
    layout.LeftLeg = a.Output1;
    layout.RightLeg = a.Output2;
    layout.CenterLabel = a.Star;
    layout.Unit = 1.0f;
    layout.FontScale = 0;
    layout.ShowLabels = false;
    // Follows the visibility set by UpdateReactorLayout, so the drawing has the neutral reactor
    // exactly when kind 8 shows its centre node box.
    layout.NeutralReactor = Kind() == 8 && c_.Reac_Bus_Center->visible;
    return layout;
}

void ReactorRowEditor::Help() {
    OpenFormHelp(services_.launcher, model_.name());
}

}  // namespace korv::forms
