/*
 * Builds the design of a catalog window with a nameplate panel and keeps panel, record set and
 * preview in step. Descendants bind their controls first; after that user input goes through
 * OnInput or OnClicked into the record set, and record changes come back through DataChanged,
 * which sets the lists from the current row. The flag synchronising_ is raised while lists are
 * filled or a typed voltage is stored, and the handlers return early under it, so an update does
 * not echo back. The voltage list needs more state than the choice lists because it can hold typed
 * text that the record has not accepted.
 */
#include "catalog/ui/passport_form.h"

#include <algorithm>
#include <cmath>

#include "settings/languages.h"
#include "base/numbers.h"
#include "base/text.h"
#include "drawing/colors.h"

namespace korv::catalog_ui {

using catalog::RecordSetState;
using ui::ComponentKind;
using ui::ComponentRow;

std::vector<ComponentRow> PassportDesign(const char* search_edit, const std::vector<ComponentRow>& toolbar,
                                         const std::vector<ComponentRow>& panel) {
    std::vector<ComponentRow> rows = CatalogActionRows();
    const std::vector<ComponentRow> top = {
        {.name = "Panel1", .kind = ComponentKind::Panel, .flags = ui::cfHorizontal},
        {.name = search_edit, .kind = ComponentKind::Edit, .parent = "Panel1"},
    };
    rows.insert(rows.end(), top.begin(), top.end());
    // Each row is copied, so filling in the parent leaves the caller's list alone. The test reads
    // the first character, so parent must point to a string, which may be empty.
    for (ComponentRow r : toolbar) {
        if (!*r.parent) r.parent = "Panel1";
        rows.push_back(r);
    }
    const std::vector<ComponentRow> body = {
        {.name = "pnlBody", .kind = ComponentKind::Panel, .flags = ui::cfHorizontal | ui::cfExpand},
        {.name = "pnlList", .kind = ComponentKind::Panel, .parent = "pnlBody", .flags = ui::cfExpand},
        {.name = "DBAdvGrid1", .kind = ComponentKind::Grid, .parent = "pnlList", .flags = ui::cfExpand},
        {.name = "Panel2", .kind = ComponentKind::Panel, .parent = "pnlList", .flags = ui::cfHorizontal},
        {.name = "DBNavigator1", .kind = ComponentKind::Panel, .parent = "Panel2", .flags = ui::cfHorizontal},
        {.name = "btnNew", .kind = ComponentKind::BitBtn, .parent = "Panel2", .action = "aNew"},
        {.name = "btnDelete", .kind = ComponentKind::BitBtn, .parent = "Panel2", .action = "aDelete"},
        {.name = "btnCopy", .kind = ComponentKind::BitBtn, .parent = "Panel2", .action = "aCopy"},
        {.name = "btnEdit", .kind = ComponentKind::BitBtn, .parent = "Panel2", .action = "aEdit"},
        {.name = "ScrollBox1", .kind = ComponentKind::Panel, .parent = "pnlBody"},
    };
    rows.insert(rows.end(), body.begin(), body.end());
    // Rows without a parent go straight into the scroll box. A row that names a container from the
    // same list, as the reactor editors name pnlNameplate, stays inside that container.
    for (ComponentRow r : panel) {
        if (!*r.parent) r.parent = "ScrollBox1";
        rows.push_back(r);
    }
    const std::vector<ComponentRow> bottom = {
        {.name = "Panel3", .kind = ComponentKind::Panel, .flags = ui::cfHorizontal},
        {.name = "lblSaveReason", .kind = ComponentKind::Label, .parent = "Panel3", .flags = ui::cfHidden | ui::cfExpand},
        {.name = "btnSave", .kind = ComponentKind::BitBtn, .parent = "Panel3", .action = "aSave"},
        {.name = "btnCancel", .kind = ComponentKind::BitBtn, .parent = "Panel3", .action = "aCancel"},
        {.name = "btnSelect", .kind = ComponentKind::BitBtn, .parent = "Panel3", .action = "aSelect"},
        {.name = "btnClose", .kind = ComponentKind::BitBtn, .parent = "Panel3", .action = "aClose"},
    };
    rows.insert(rows.end(), bottom.begin(), bottom.end());
    return rows;
}

namespace {

bool IsNull(const CatalogValue& v) { return std::holds_alternative<std::nullptr_t>(v); }

// A stored number as a double; false for NULL and for text that is no
// number.
bool NumberOf(const CatalogValue& v, double& out) {
    // NULL leaves out as it was, so callers have to test the result before they use the number.
    if (std::holds_alternative<std::int64_t>(v)) out = static_cast<double>(std::get<std::int64_t>(v));
    else if (std::holds_alternative<double>(v)) out = std::get<double>(v);
    else if (std::holds_alternative<std::string>(v)) return base::TryParseDoubleLenient(std::get<std::string>(v), out);
    else return false;
    return true;
}

// A code stored as an integer (a real with no fraction counts); false for
// anything else.
bool CodeOf(const CatalogValue& v, std::int64_t& out) {
    double d = 0;
    if (std::holds_alternative<std::int64_t>(v)) {
        out = std::get<std::int64_t>(v);
        return true;
    }
    // Text goes to the integer parser and returns here, so it does not reach the test for reals
    // below.
    if (std::holds_alternative<std::string>(v)) return base::TryParseInt(base::Trim(std::get<std::string>(v)), out);
    // The range is checked before the cast because converting a double beyond 64 bits is
    // undefined; 9e18 lies just under the limit of about 9.22e18. The comparison after the cast
    // rejects fractions: 3.0 gives 3 and true, 3.5 leaves 3 in out but returns false.
    if (!NumberOf(v, d) || !std::isfinite(d) || std::fabs(d) > 9e18) return false;
    out = static_cast<std::int64_t>(d);
    return static_cast<double>(out) == d;
}

// The kinds whose text SetPassportCaption may replace. For other kinds, such as an edit, the
// caption is looked up but not applied.
bool IsLabelKind(ComponentKind k) {
    return k == ComponentKind::Label || k == ComponentKind::StaticText || k == ComponentKind::GroupBox;
}

}  // namespace

TPassportForm::TPassportForm(CatalogFormServices services, const std::string& design_name,
                             const std::vector<ComponentRow>& design)
    : TCatalogForm(std::move(services), design_name, design) {}

TPassportForm::~TPassportForm() = default;

// ------------------------------------------------------------------ binding

void TPassportForm::SetPreviewControl(const std::string& component) { preview_ = &Form().Get(component); }

// Tries up to two keys before the default. On a form named FReac_New the component lblTitle is
// looked up as freac_new_lbltitle_caption, then as freac_new_title_labelcaption; the second key is
// tried only for names that begin with lbl. A component the design lacks is skipped without an
// error, so a binding may give a caption for a label that is not there.
void TPassportForm::SetPassportCaption(const std::string& component, const std::string& def) {
    ui::Component* c = Form().Find(component);
    if (!c) return;
    const std::string form = base::AsciiLower(Name());
    std::string text = app::LangLookup("MAIN", form + "_" + base::AsciiLower(component) + "_caption", "");
    if (text.empty() && component.rfind("lbl", 0) == 0)
        text = app::LangLookup("MAIN", form + "_" + base::AsciiLower(component.substr(3)) + "_labelcaption", "");
    if (text.empty() || text == component) text = def;
    if (IsLabelKind(c->kind())) c->SetCaption(text);
}

// A control bound twice is listed once. ApplyEditingState locks and unlocks whatever is listed
// here, so a control that must work outside editing has to stay out of the list.
void TPassportForm::AddPanelControl(ui::Component& c) {
    if (std::find(panel_controls_.begin(), panel_controls_.end(), &c) == panel_controls_.end())
        panel_controls_.push_back(&c);
}

void TPassportForm::BindEditField(const std::string& field, const std::optional<std::string>& label,
                                  const std::string& control) {
    const std::string name = control.empty() ? field : control;
    if (label) SetPassportCaption("lbl" + name, *label);
    ui::Component& c = Form().Get(name);
    BindRecordEditor(name, field);
    // The edit starts locked. ApplyEditingState unlocks it when the form becomes writable, which
    // it can do because the control joins the panel controls here.
    c.SetReadOnly(true);
    AddPanelControl(c);
}

void TPassportForm::BindChoiceField(const std::string& field, const std::optional<std::string>& label,
                                    const std::vector<std::string>& texts, const std::vector<int>& values,
                                    const std::string& control) {
    const std::string name = control.empty() ? field : control;
    if (label) SetPassportCaption("lbl" + name, *label);
    ui::Component& list = Form().Get(name);
    ChoiceEntry e{&list, field, {}};
    std::vector<std::string> items;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        items.push_back(CatalogFormText(base::AsciiLower(name) + "_item_" + std::to_string(i), texts[i]));
        // Codes are matched to items by position, and a missing one falls back to the item number:
        // three texts with values {5} store 5, 1 and 2.
        e.values.push_back(i < values.size() ? values[i] : static_cast<std::int64_t>(i));
    }
    {
        // Under the flag ChoiceChange ignores any change reported while the list is filled, so
        // binding cannot write to a record.
        ui::ScopedFlag sync(synchronising_);
        list.SetItems(std::move(items));
        list.SetItemIndex(-1);
    }
    choices_.push_back(std::move(e));
    BindFieldControl(name, field);
    AddPanelControl(list);
}

// There is room for one voltage list. A second call would replace both pointer and field, and
// OnInput would then handle the first list as a plain edit. The items are loaded later, by
// SetupFilters.
void TPassportForm::BindVoltageCombo(const std::string& list, const std::string& field) {
    voltage_list_ = &Form().Get(list);
    voltage_field_ = field;
    BindFieldControl(list, field);
    AddPanelControl(*voltage_list_);
}

void TPassportForm::BindCalcButton(const std::string& name, const std::string& caption, std::function<void()> handler,
                                   bool alwaysEnabled) {
    ui::Component& b = Form().Get(name);
    b.SetCaption(CatalogFormText(base::AsciiLower(name) + "_caption", caption));
    buttons_.push_back({&b, std::move(handler)});
    b.SetEnabled(alwaysEnabled || !grid_read_only());
    // A button that is always enabled is left out, otherwise ApplyEditingState would disable it as
    // soon as the form turned read-only.
    if (!alwaysEnabled) AddPanelControl(b);
}

// Either component may be absent; the other is still switched. Visibility is all that changes
// here, so a hidden field keeps its stored value.
void TPassportForm::SetFieldVisible(const std::string& control, bool visible) {
    if (ui::Component* c = Form().Find(control)) c->SetVisible(visible);
    if (ui::Component* l = Form().Find("lbl" + control)) l->SetVisible(visible);
}

// -------------------------------------------------------------- user input

void TPassportForm::OnInput(ui::Component& c) {
    // The lists are recognised first because they are panel controls too, and would otherwise fall
    // through to RecordEditorChanged instead of storing their code or number.
    for (const ChoiceEntry& e : choices_)
        if (e.list == &c) return ChoiceChange(e);
    if (&c == voltage_list_) return VoltageChange();
    // Only the panel's own edits are bound to the record.
    if (std::find(panel_controls_.begin(), panel_controls_.end(), &c) != panel_controls_.end())
        RecordEditorChanged(c.name());
}

void TPassportForm::OnClicked(ui::Component& c) {
    for (const ButtonEntry& b : buttons_) {
        if (b.button != &c) continue;
        if (!c.enabled || !b.handler) return;
        // The calculation reads what was typed into the edit that had the
        // focus.
        PushEditorText();
        b.handler();
        // The handler may have changed the record, so the save state is worked out again once it
        // returns.
        UpdateSaveState();
        return;
    }
}

void TPassportForm::ChoiceChange(const ChoiceEntry& e) {
    catalog::CatalogRecordSet* q = Query();
    if (synchronising_ || grid_read_only() || !q || !q->Active() || q->IsEmpty()) return;
    const int index = e.list->ItemIndex();
    // No selection (-1) stores nothing, so clearing the list does not overwrite the code in the
    // record.
    if (index < 0 || index >= static_cast<int>(e.values.size())) return;
    const int f = q->FieldIndex(e.field);
    if (f < 0) return;
    // The code is taken before Edit, so even if the list were set again at that point, the user's
    // choice is what gets stored.
    const std::int64_t code = e.values[static_cast<std::size_t>(index)];
    q->Edit();
    q->SetFieldValue(f, code);
    RepaintPreview();
    UpdateSaveState();
}

void TPassportForm::VoltageChange() {
    catalog::CatalogRecordSet* q = Query();
    if (synchronising_ || grid_read_only() || !q || !q->Active()) return;
    // A new row in a table without rows may still count as empty, so the insert state is let
    // through.
    if (q->IsEmpty() && q->State() != RecordSetState::Insert) return;
    // Either decimal mark, whatever the locale.
    std::string text = base::Trim(voltage_list_->Text());
    std::replace(text.begin(), text.end(), ',', '.');
    double u = 0;  // kV
    const bool valid = base::TryParseDouble(text, u) && std::isfinite(u) && u > 0;
    // Bad input leaves the old voltage in the record and raises the flag, which GetSaveBlockReason
    // turns into a message. Zero, negative numbers and infinity count as bad; "10,5" has become
    // 10.5 by now and passes.
    invalid_voltage_ = !valid;
    if (valid) {
        ui::ScopedFlag sync(synchronising_);
        const int f = q->FieldIndex(voltage_field_);
        if (f >= 0) {
            double stored = 0;
            const CatalogValue& v = q->CurrentValues()[static_cast<std::size_t>(f)];
            // An equal value is not written again, so typing "10,0" over a stored 10 does not by
            // itself start an edit.
            if (IsNull(v) || !NumberOf(v, stored) || stored != u) {
                q->Edit();
                q->SetFieldValue(f, u);
            }
            // With the stored value remembered, the next DataChanged for this row sees no
            // difference and leaves the typed text as it stands.
            shown_voltage_ = q->CurrentValues()[static_cast<std::size_t>(f)];
        }
        RepaintPreview();
    }
    UpdateSaveState();
}

// ------------------------------------------------------------- keeping step

bool TPassportForm::HasRows() const {
    const catalog::CatalogRecordSet* q = Query();
    return q && q->Active() && !q->IsEmpty();
}

// A closed or empty table and an unknown field give NULL as well, so the Sync methods need no
// tests of their own for these cases.
CatalogValue TPassportForm::CurrentValue(const std::string& field) const {
    if (!HasRows()) return nullptr;
    const int f = Query()->FieldIndex(field);
    if (f < 0) return nullptr;
    return Query()->CurrentValues()[static_cast<std::size_t>(f)];
}

// Takes a note only; the next DataChanged acts on it and clears it.
void TPassportForm::CurrentRowChanged() { row_changed_ = true; }

void TPassportForm::DataChanged() {
    if (synchronising_) return;
    {
        ui::ScopedFlag sync(synchronising_);
        for (const ChoiceEntry& e : choices_) SyncChoice(e);
        // After a row change the list is reset even when both rows hold the same voltage, because
        // it may still show text typed for the previous row.
        if (voltage_list_ && (row_changed_ || CurrentValue(voltage_field_) != shown_voltage_)) SyncVoltage();
        row_changed_ = false;
        // The descendant's step runs under the flag too, so what it does to the controls is not
        // taken for user input.
        RecordChanged();
    }
    RepaintPreview();
}

void TPassportForm::SyncChoice(const ChoiceEntry& e) {
    int index = -1;
    std::int64_t code = 0;
    // NULL, text that is no integer and a code without an item all end as -1, no selection. The
    // loop does not stop at a match, so among duplicate codes the last item wins.
    if (CodeOf(CurrentValue(e.field), code))
        for (std::size_t i = 0; i < e.values.size(); ++i)
            if (e.values[i] == code) index = static_cast<int>(i);
    if (e.list->ItemIndex() != index) e.list->SetItemIndex(index);
}

void TPassportForm::SyncVoltage() {
    ui::Component& list = *voltage_list_;
    // The list is about to show the stored value, so a complaint about text typed earlier no
    // longer applies.
    invalid_voltage_ = false;
    shown_voltage_ = CurrentValue(voltage_field_);
    list.SetItemIndex(-1);
    list.SetText("");
    double u = 0;
    if (IsNull(shown_voltage_) || !NumberOf(shown_voltage_, u)) return;
    const std::string text = base::FormatGeneral(u, 15);
    const auto& items = list.Items();
    // The search compares text, not numbers: an item "10.0" would not be found for the text "10".
    auto at = std::find(items.begin(), items.end(), text);
    int index = at == items.end() ? -1 : static_cast<int>(at - items.begin());
    if (index < 0 && u > 0) {
        // Added where it belongs in the ascending list.
        std::vector<std::string> grown = items;
        // Finds the first item above the value. With items 6, 10, 35 and a voltage of 20 it stops
        // at 35, so 20 goes in at index 2 and the list reads 6, 10, 20, 35. Items that are no
        // numbers are passed over, and without a larger item the value goes to the end.
        auto pos = std::find_if(grown.begin(), grown.end(), [&](const std::string& s) {
            double x = 0;
            return base::TryParseDouble(s, x) && x > u;
        });
        index = static_cast<int>(pos - grown.begin());
        grown.insert(pos, text);
        list.SetItems(std::move(grown));
    }
    if (index >= 0) list.SetItemIndex(index);
    else list.SetText(text);
}

void TPassportForm::RepaintPreview() {
    ++preview_repaints_;
    if (on_preview_changed) on_preview_changed();
}

// ---------------------------------------------------------------- overrides

void TPassportForm::ApplyEditingState() {
    TCatalogForm::ApplyEditingState();
    const bool writable = !grid_read_only();
    for (ui::Component* c : panel_controls_) {
        // Edits become read-only instead of disabled; the lists and calculation buttons are
        // switched through their enabled state.
        if (c->kind() == ComponentKind::Edit)
            c->SetReadOnly(!writable);
        else if (c->enabled != writable)
            c->SetEnabled(writable);
    }
    NotifyChanged();
}

void TPassportForm::GetSaveBlockReason(std::string& reason) {
    // The reason is assigned, not appended, so a valid voltage clears whatever the caller passed
    // in.
    reason = invalid_voltage_ ? app::LangText("save.reason.invalid_number") : std::string();
}

void TPassportForm::SetupFilters() {
    TCatalogForm::SetupFilters();
    if (voltage_list_) {
        ui::ScopedFlag sync(synchronising_);
        voltage_list_->SetItems(LoadVoltageList(voltage_field_));
        // The new items replace the old ones, including a voltage SyncVoltage had inserted, so the
        // next DataChanged is made to show the current value again.
        row_changed_ = true;
    }
}

// ------------------------------------------------------------------ preview

void TPassportForm::PaintPreview(drawing::Canvas& canvas, int width, int height) {
    if (width <= 0 || height <= 0) return;
    const drawing::Rect rect{0, 0, width, height};
    canvas.brush = drawing::Brush{drawing::clWindow};
    canvas.FillRect(rect);
    // DrawPreview is called with a current row in place, so an override may read
    // Query()->Current() without testing for one.
    if (HasRows()) DrawPreview(canvas, rect);
}

drawing::Bitmap TPassportForm::RenderPreview(int width, int height) {
    // The bitmap is at least 1 by 1, but PaintPreview gets the size as asked: a width of 0 gives a
    // one-pixel-wide bitmap with nothing painted on it.
    drawing::Bitmap bitmap(std::max(width, 1), std::max(height, 1));
    bitmap.canvas().SetAntialias(true);
    PaintPreview(bitmap.canvas(), width, height);
    return bitmap;
}

}  // namespace korv::catalog_ui
