/*
 * Builds and runs the dialog that edits the header of one line or cable segment: its name, length,
 * temperature, type and connection. The caller's segment is copied into an editor, shown in the
 * components, and written back to the editor's copy only by a successful save. Between those
 * points a text snapshot of the input is compared with a baseline, and that comparison together
 * with the number checks decides whether Save is enabled. Filling must come before the baseline is
 * taken, otherwise the loaded values themselves would count as changes.
 */
#include "forms/core/segment_header_form.h"

#include "settings/languages.h"
#include "app/ui/field_issues.h"
#include "app/ui/form_translation.h"
#include "app/ui/language_texts.h"
#include "app/ui/record_fields.h"
#include "forms/core/overhead_form_tracking.h"
#include "model/current_sheet.h"

namespace korv::forms {
namespace {

using K = ui::ComponentKind;

// Serves both as the item index in the TypeSegment radio group (item 0 is lines, item 1 is cables)
// and as the value stored in the record, so the order of the group's items must not change.
constexpr int kCableSegment = 1;

}  // namespace

// Parents and actions are linked by name, and the record helpers also match components to fields
// by name, so renaming a component here means checking those uses too. Both buttons take their
// behaviour from the actions they name.
void BuildSegmentHeaderForm(ui::FormModel& form, SegmentHeaderComponents& c) {
    form.SetCaption("Участок");
    form.Build({
        {.name = "Action1", .kind = K::Action, .text = "Справка", .hint = "Справка по форме (F1)", .bind = &c.Action1},
        {.name = "aSave", .kind = K::Action, .text = "Сохранить", .hint = "Сохранить заголовок участка",
         .bind = &c.aSave},
        {.name = "aCancel", .kind = K::Action, .text = "Отмена", .hint = "Закрыть без сохранения",
         .bind = &c.aCancel},
        {.name = "pnlMain", .kind = K::Panel, .flags = ui::cfGrid, .bind = &c.pnlMain},
        {.name = "lblSegmentName", .kind = K::Label, .parent = "pnlMain", .text = "Название участка", .at = {0, 0},
         .bind = &c.lblSegmentName},
        {.name = "SegmentName", .kind = K::Edit, .parent = "pnlMain", .flags = ui::cfExpand, .at = {0, 1, 1, 2},
         .size = {220, 0}, .bind = &c.SegmentName},
        {.name = "lblLLength", .kind = K::Label, .parent = "pnlMain", .text = "Длина участка", .at = {1, 0},
         .bind = &c.lblLLength},
        {.name = "LLength", .kind = K::NumberBox, .parent = "pnlMain", .text = "1", .flags = ui::cfExpand,
         .at = {1, 1}, .bind = &c.LLength},
        {.name = "mm", .kind = K::ComboBox, .parent = "pnlMain", .text = "km", .items = "km\nmi",
         .flags = ui::cfDisabled, .at = {1, 2}, .bind = &c.mm},
        {.name = "lblT", .kind = K::Label, .parent = "pnlMain", .text = "T раб., °C", .at = {2, 0}, .bind = &c.lblT},
        {.name = "T", .kind = K::NumberBox, .parent = "pnlMain", .flags = ui::cfExpand, .at = {2, 1}, .bind = &c.T},
        {.name = "lblStep", .kind = K::Label, .parent = "pnlMain", .text = "Число разбиений", .flags = ui::cfHidden,
         .at = {3, 0}, .bind = &c.lblStep},
        {.name = "Step", .kind = K::NumberBox, .parent = "pnlMain", .text = "1", .flags = ui::cfHidden, .at = {3, 1},
         .bind = &c.Step},
        {.name = "TypeSegment", .kind = K::RadioGroup, .parent = "pnlMain", .text = "Тип участка",
         .items = "Линии\nКабели", .flags = ui::cfHorizontal, .at = {4, 0, 1, 3}, .bind = &c.TypeSegment},
        {.name = "QxABC", .kind = K::RadioGroup, .parent = "pnlMain", .text = "Соединение", .items = "ABC\nQ x ABC",
         .flags = ui::cfHorizontal, .at = {5, 0, 1, 3}, .bind = &c.QxABC},
        {.name = "pnlButtons", .kind = K::Panel, .flags = ui::cfGrid, .bind = &c.pnlButtons},
        // What keeps Save off, beside it.
        {.name = "lblIssues", .kind = K::Label, .parent = "pnlButtons", .flags = ui::cfExpand, .at = {0, 0},
         .bind = &c.lblIssues},
        {.name = "btnSave", .kind = K::BitBtn, .parent = "pnlButtons", .text = "Сохранить", .action = "aSave",
         .at = {0, 1}, .bind = &c.btnSave},
        {.name = "btnCancel", .kind = K::BitBtn, .parent = "pnlButtons", .text = "Отмена", .action = "aCancel",
         .at = {0, 2}, .bind = &c.btnCancel},
    });
    c.Action1->action->SetShortcut("F1");
    c.pnlButtons->SetSpacing({0, 8, 0, 0});
}

SegmentHeaderEditor::SegmentHeaderEditor(const model::struct_varSegment_LC& segment, int sheet_kind,
                                         SegmentHeaderServices services)
    : services_(services), model_(kSegmentHeaderFormName), segment_(segment), sheet_kind_(sheet_kind) {
    BuildSegmentHeaderForm(model_, c_);
    // SaveSegment also succeeds when nothing was changed. The dialog then closes with saved_ still
    // false, so the caller sees no new result.
    c_.aSave->action->OnExecute([this](ui::Action&) {
        if (SaveSegment()) RequestClose(saved_);
    });
    c_.aCancel->action->OnExecute([this](ui::Action&) {
        tracker_.Pause();
        RequestClose(false);
    });
    c_.Action1->action->OnExecute([this](ui::Action&) { OpenFormHelp(services_.launcher, model_.name()); });
}

void SegmentHeaderEditor::ShowTemperature(bool visible) {
    c_.T->SetVisible(visible);
    c_.lblT->SetVisible(visible);
}

// Tracking is paused first, so that input events raised while the components are being filled
// cannot switch Save on, and the baseline is captured last.
void SegmentHeaderEditor::Show() {
    tracker_.Pause();
    saved_ = false;
    TranslateFormCaptions(model_, ui::CurrentLanguageTexts());
    const model::struct_Segment& g = segment_.General;
    c_.SegmentName->SetText(g.name);
    c_.LLength->SetValue(g.length);
    // mm, t, TypeSegment and QxABC reach the components of their names.
    ui::ShowRecordFields(model_, g, {"Step"});
    // The subdivision box is hidden: a segment without a step of its own
    // takes one, or it could never be saved.
    c_.Step->SetValueInt(g.Step > 0 ? g.Step : 1);

    const int count = row_count();
    c_.TypeSegment->SetVisible(sheet_kind_ == model::kTabOverheadCable);
    ShowTemperature(sheet_kind_ != model::kTabCable);
    // The connection choice concerns cables only and needs at least two rows. For example, a mixed
    // sheet with a cable segment of 3 rows hides the temperature, locks the type, and offers "3 x
    // ABC" as the second item; with 1 row the group stays hidden.
    bool show_q = false;
    if (sheet_kind_ == model::kTabCable) {
        show_q = true;
    } else if (sheet_kind_ == model::kTabOverheadCable) {
        show_q = g.TypeSegment == kCableSegment;
        ShowTemperature(!show_q);
        // The type of a mixed segment is fixed once it has rows.
        c_.TypeSegment->SetEnabled(count == 0);
    }
    if (show_q && c_.QxABC->Items().size() >= 2) c_.QxABC->SetItem(1, std::to_string(count) + " x ABC");
    c_.QxABC->SetVisible(show_q && count > 1);
    c_.QxABC->SetItemIndex(g.QxABC);
    c_.aSave->action->SetEnabled(false);
    CaptureBaseline();
}

void SegmentHeaderEditor::FocusFirstField() { model_.RequestFocus(*c_.SegmentName); }

// The selected item is compared separately from the stored type, which stays as loaded until a
// save. Choosing cables therefore reconsiders the connection group only if the segment was already
// stored as a cable; choosing lines hides it and brings the temperature back.
void SegmentHeaderEditor::TypeSegmentClick() {
    if (c_.TypeSegment->ItemIndex() == kCableSegment) {
        ShowTemperature(false);
        if (segment_.General.TypeSegment == kCableSegment) {
            const int count = row_count();
            c_.QxABC->SetVisible(count >= 2 && count <= 4);
        }
    } else {
        c_.QxABC->SetVisible(false);
        ShowTemperature(true);
    }
}

void SegmentHeaderEditor::OnInput(ui::Component& c) {
    if (&c == c_.TypeSegment.get()) TypeSegmentClick();
    // Enabled here, corrected at once by the update rule.
    c_.aSave->action->SetEnabled(true);
    UpdateSaveAction();
}

std::string SegmentHeaderEditor::StateString(bool& valid) const {
    return ui::CollectInputValues(model_, kSegmentHeaderTrackedFields, valid);
}

bool SegmentHeaderEditor::IsChanged() const {
    bool valid = true;
    return tracker_.Changed(StateString(valid));
}

void SegmentHeaderEditor::CaptureBaseline() {
    bool valid = true;
    tracker_.SetBaseline(StateString(valid));
    // The update handler is attached after the baseline exists, so it has something to compare
    // with from its first run.
    c_.aSave->action->OnUpdate([this](ui::Action&) { UpdateSaveAction(); });
    UpdateSaveAction();
}

// Save needs a change, valid tracked input, and a length and step that both parse, with the length
// above zero: a length of 0 parses but still keeps Save off. While tracking is paused, Save is
// simply off and the issue label is left as it was.
void SegmentHeaderEditor::UpdateSaveAction() {
    ui::Action& save = *c_.aSave->action;
    if (!tracker_.tracking()) {
        save.SetEnabled(false);
        return;
    }
    bool valid = true;
    const bool changed = tracker_.Changed(StateString(valid));
    double length = 0, step = 0;
    const bool numbers = c_.LLength->number()->TryParseNumber(length) && c_.Step->number()->TryParseNumber(step);
    save.SetEnabled(changed && valid && numbers && length > 0 && IsStepValue(step));
    ui::FieldIssues issues;
    issues.CheckNumber(*c_.LLength, *c_.lblLLength, true);
    // A hidden temperature is not reported, since the user could not see the field to correct it.
    if (model_.IsShowing(*c_.T)) issues.CheckNumber(*c_.T, *c_.lblT);
    issues.Show(*c_.lblIssues);
}

// Returns true when the dialog may close, which is not the same as having written something;
// saved_ tells the two apart. The Save state is recomputed first because the enabled flag may be
// older than the latest input.
bool SegmentHeaderEditor::SaveSegment() {
    if (!IsChanged()) return true;
    UpdateSaveAction();
    if (!c_.aSave->action->enabled()) {
        services_.dialogs.ShowMessage(app::LangText("save.invalid_fields"), ui::MessageKind::Warning);
        return false;
    }
    segment_.idCurrent = 1;
    model::struct_Segment& g = segment_.General;
    // Name and length are copied by hand because their components are named differently from the
    // record fields; the name-based read handles the others.
    g.name = c_.SegmentName->Text();
    g.length = c_.LLength->number()->GetValue();
    ui::ReadRecordFields(model_, g);
    saved_ = true;
    tracker_.Pause();
    c_.aSave->action->SetEnabled(false);
    return true;
}

// The save callback passes on SaveSegment's result, so rejected input is reported as a failed
// save. The other callback writes nothing and only stops tracking.
bool SegmentHeaderEditor::CloseQuery() {
    return MayCloseForm(IsChanged(), services_.dialogs, [this] { return SaveSegment(); },
                        [this] { tracker_.Pause(); });
}

void SegmentHeaderEditor::RequestClose(bool saved) {
    // The callback is optional, and calling an empty std::function would throw.
    if (close) close(saved);
}

// The show callback must return only when editing is over, because the result is read right after
// it and the editor is destroyed on return. The task itself is not modified: the caller has to
// store the returned segment, and gets nothing after a cancel or an unchanged save.
std::optional<model::struct_varSegment_LC> RunSegmentHeaderForm(
    const model::struct_Task& task, int col, SegmentHeaderServices services,
    const std::function<void(SegmentHeaderEditor&)>& show) {
    const model::struct_varSegment_LC segment = model::GetCurrentLCSegment(task, col);
    SegmentHeaderEditor editor(segment, task.General.Tab_El, services);
    editor.Show();
    show(editor);
    if (!editor.saved()) return std::nullopt;
    return editor.result();
}

}  // namespace korv::forms
