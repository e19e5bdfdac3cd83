// The transformer form's editor: the layout of each scheme, the pictures
// and bus fields, the report's export, and the nameplate flows with the
// transformer catalog.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "settings/languages.h"
#include "settings/settings.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/text.h"
#include "drawing/equipment_symbols.h"
#include "drawing/tat_zero_diagram.h"
#include "forms/core/tat_report_export.h"
#include "forms/core/tat_row_editor.h"
#include "model/tat_scheme.h"
#include "model/units.h"

namespace korv::forms {
namespace {

using K = ui::ComponentKind;
using model::struct_TAT;
using model::struct_varTAT;

std::string Txt(const std::string& key) { return app::LangText(key); }
double Value(const ui::Handle<K::NumberBox>& h) { return h->number()->GetValue(); }

// Keeps the order and number of the keys, because the position of a text in the result is the item
// index that the radio groups report later.
std::vector<std::string> Texts(const std::vector<std::string>& keys) {
    std::vector<std::string> out;
    for (auto& k : keys) out.push_back(Txt(k));
    return out;
}

// Enables or disables a component and everything inside it.
void EnableTree(ui::FormModel& form, ui::Component& root, bool enabled) {
    // Walks down by parent names, compared without regard to case, and overwrites the state of
    // each component it reaches. A box that was built disabled is therefore enabled as well when
    // its tree is, and a caller that wants it disabled must do that after this call.
    root.SetEnabled(enabled);
    for (auto& c : form.components())
        if (base::SameTextIgnoreCase(c->parent, root.name())) EnableTree(form, *c, enabled);
}

// The catalog's coded fields: windings 0 three, 1 two; phases 0 three, 1
// one; LV sections 0 two, 1 three. Other values are taken as they are.
void ConvertCatalogCoding(struct_TAT& t) {
    // A second pass over an already converted record changes nothing: windings 3 and 2, phases 3
    // and 1 and sections 2 and 3 match none of the tests.
    if (t.N_Windings == 0) t.N_Windings = 3;
    else if (t.N_Windings == 1) t.N_Windings = 2;
    if (t.N_Phase == 0) t.N_Phase = 3;
    // LV sections 0 and 1 become 2 and 3; a count of 2 or 3 stays as it is.
    if (t.n_nn == 0 || t.n_nn == 1) t.n_nn += 2;
}

}  // namespace

// ---- Layout -------------------------------------------------------------

void TatRowEditor::ConfigureForScheme(int phases, int windings, int sections, int v_index, int s_index,
                                      int n_index) {
    // Nothing is configured while loading_ is set, so a caller that holds the flag must release it
    // first, as ApplyCatalogRecord does by closing its guard's block before the call.
    if (loading_) return;
    // The fourth pair is hidden before the scheme is known, so that it stays hidden on the early
    // return below. For other schemes the loop over the groups decides again.
    c_.P_UK[3]->SetVisible(false);
    c_.P_A[3]->SetVisible(false);
    c_.P_BC[3]->SetVisible(false);
    scheme_ = model::TATWindingCode(tat_kind_, phases, windings, sections);
    // The no-load rows of phases B and C belong to single-phase units, where each phase has its
    // own data; a three-phase unit shows the first row alone.
    c_.P_PIxx_bc1->SetVisible(scheme_ > 9 && phases == 1);
    c_.P_PIxx_bc2->SetVisible(scheme_ > 9 && phases == 1);
    c_.P_Name_BC->SetVisible(false);
    EnableTree(model_, *c_.P_Name_BC, false);
    // Codes up to 9 get no layout. The data area is disabled, the neutral section and bus fields
    // are still brought into line, and the report and results grid are left as they were.
    if (scheme_ <= 9) {
        EnableTree(model_, *c_.GroupBox24, false);
        ArrangeNeutral();
        UpdateBusFields();
        if (on_layout) on_layout();
        return;
    }
    // This must come before the boxes below are disabled, since enabling the tree also enables
    // those that were built disabled.
    EnableTree(model_, *c_.GroupBox24, true);
    // The boxes that are never typed in stay disabled.
    for (auto* h : {&c_.TAT_S, &c_.TAT_Ssn, &c_.TAT_Snn, &c_.TAT_U_v, &c_.TAT_U_s, &c_.TAT_U_n})
        (*h)->SetEnabled(false);
    c_.TAT_N_nn->SetVisible(false);
    c_.lblTAT_N_nn->SetVisible(false);
    {
        // The guard covers the filling of the components only. It has to end before the calls that
        // follow the block, because UpdateBusFields returns at once while loading_ is set.
        ui::ScopedFlag guard(loading_);
        // Emptying the lists loses no choice: the three indices came in by value and are set again
        // once the new items are in place.
        c_.TAT_V_VSN->SetItems({});
        c_.TAT_S_VSN->SetItems({});
        c_.TAT_N_VSN->SetItems({});
        c_.TAT_T_Type2->SetText(model::TATTypeCaption(tat_kind_));
        c_.TAT_RPN->SetEnabled(true);

        // The tap changer's rules.
        const bool tap = c_.TAT_RPN->ItemIndex() == 0;
        // Item 0 of TAT_RPN means that a tap changer is present, item 1 that there is none.
        // Without one the side goes back to item 0 before it is read, so the layout is asked for
        // with side 0.
        c_.P_RPN->SetVisible(tap);
        c_.TAT_RPN_Side->SetVisible(tap);
        c_.TAT_RPN_Side->SetEnabled(tap);
        if (!tap) c_.TAT_RPN_Side->SetItemIndex(0);
        const int side = c_.TAT_RPN_Side->ItemIndex();
        TatSchemeLayout l = LayoutForScheme(scheme_, tap, side, phases);
        // The second side's name depends on the scheme, so the list is replaced and the index read
        // before the replacement is put back.
        c_.TAT_RPN_Side->SetItems({Txt("tat.hv"), Txt(l.tap_side_item1)});
        c_.TAT_RPN_Side->SetItemIndex(side);
        // The tap voltage starts from the rated voltage of the side with the tap changer. With
        // side 1 in a two-winding scheme the TAT_U_s box may be zero, and TAT_U_n is taken
        // instead: 0 and 10.5 give 10.5.
        double u = side == 1 ? Value(c_.TAT_U_s) : Value(c_.TAT_U_v);
        if (side == 1 && u == 0 && IsTwoWindingScheme(scheme_)) u = Value(c_.TAT_U_n);
        c_.TAT_RPN_u->SetValue(u);
        // A tap changer with a step count of zero gets 6 steps; any other count is kept.
        if (tap && Value(c_.TAT_RPN_N_Plus) == 0) c_.TAT_RPN_N_Plus->SetValue(6);
        c_.I_RPN->SetVisible(tap);

        // Short-circuit groups.
        const bool fl[4] = {l.fl_vs, l.fl_vn, l.fl_sn, l.fl_n1n2};
        // The four arrays share one index with P_UK, P_A and P_BC: 0 HV-MV, 1 HV-LV, 2 MV-LV, 3
        // between two LV sections. The last pair gets no rows for phases B and C, whatever the
        // scheme.
        const bool bc[4] = {l.bc_vs, l.bc_vn, l.bc_sn, false};
        const bool group[4] = {l.p_uk_vs, l.p_uk_vn, l.p_uk_sn, l.p_uk_n1n2};
        for (int i = 0; i < 4; ++i) {
            c_.P_UK[i]->SetVisible(group[i]);
            c_.P_A[i]->SetVisible(group[i]);
            c_.P_BC[i]->SetVisible(bc[i]);
            for (int ph = 0; ph < 3; ++ph) {
                // The boxes of all three phases are made visible here; whether phases B and C
                // appear is settled by the P_BC panel around them.
                c_.lblUk[i][ph]->SetVisible(true);
                c_.Uk[i][ph]->SetVisible(true);
                c_.Pk[i][ph]->SetVisible(true);
                c_.UkFirst[i][ph]->SetVisible(fl[i]);
                c_.UkLast[i][ph]->SetVisible(fl[i]);
            }
        }
        // The heads of the first- and last-tap columns only over such boxes.
        bool any_fl = false;
        // Both conditions are needed: a pair may have first- and last-tap values in the layout
        // while its group is hidden, and the heads would then stand over nothing.
        for (int i = 0; i < 4; ++i) any_fl = any_fl || (group[i] && fl[i]);
        c_.Label10->SetVisible(any_fl);
        c_.Label11->SetVisible(any_fl);
        c_.P_UK[2]->SetCaption(Txt(l.uk_sn_caption));
        c_.P_UK[3]->SetCaption(Txt("tat.pair.lv12"));
        c_.P_VN->SetVisible(true);
        c_.P_SN->SetVisible(l.p_sn);
        c_.P_NN->SetVisible(true);
        c_.TAT_N_VSN->SetVisible(l.n_vsn);
        c_.TAT_V_VSN->SetCaption(Txt(l.v_caption));
        if (l.v_caption.empty()) c_.TAT_V_VSN->SetCaption("");
        c_.TAT_V_VSN->SetItems(Texts(l.v_items));
        c_.TAT_S_VSN->SetItems(Texts(l.s_items));
        c_.TAT_N_VSN->SetItems(Texts(l.n_items));
        if (l.name_bc) {
            c_.P_Name_BC->SetVisible(true);
            EnableTree(model_, *c_.P_Name_BC, true);
        }
        c_.TAT_N_nn->SetVisible(l.n_nn);
        c_.lblTAT_N_nn->SetVisible(l.n_nn);
        c_.TAT_N_nn->SetEnabled(false);
        const bool zero_first = scheme_ == 40 || scheme_ == 41;
        // The new list can be shorter than the one the index came from, for example index 2 after
        // a change from three items to two, so each index goes through LimitReferenceIndex with
        // the new item count.
        c_.TAT_V_VSN->SetItemIndex(
            LimitReferenceIndex(v_index, static_cast<int>(l.v_items.size()), zero_first));
        // Layouts without items for this winding leave its index alone, as there is nothing to
        // select.
        if (!l.s_items.empty())
            c_.TAT_S_VSN->SetItemIndex(
                LimitReferenceIndex(s_index, static_cast<int>(l.s_items.size()), zero_first));
        c_.TAT_N_VSN->SetItemIndex(
            LimitReferenceIndex(n_index, static_cast<int>(l.n_items.size()), zero_first));
    }
    // From here on the order matters: the captions depend on the reference items just selected,
    // and the report is built only after the tap, the neutral section, the labels and the voltages
    // have been updated.
    ApplyReferenceLabels();
    SetTapPosition(TapRequest(), false);
    ArrangeNeutral();
    // The label rows kept from the former scheme are dropped before loading, so none of them can
    // stay in the cache under the new scheme.
    labels_.Rows.clear();
    LoadReportLabels();
    UpdateLossOption();
    RefreshCalcVoltages();
    report_ = BuildReport();
    RefreshResultsGrid();
    UpdateBusFields();
    if (on_layout) on_layout();
}

void TatRowEditor::ApplyReferenceLabels() {
    // Only the relabel field of the layout is read here, so fixed values stand in for the tap
    // changer, side and phase arguments. The item counts below come from the components, which
    // must therefore be filled already.
    const TatSchemeLayout l = LayoutForScheme(scheme_, false, 0, 3);
    const TatReferenceLabels r = RelabelReferenceSides(l.relabel, c_.TAT_V_VSN->ItemIndex(),
                                                       static_cast<int>(c_.TAT_S_VSN->Items().size()),
                                                       static_cast<int>(c_.TAT_N_VSN->Items().size()), Txt("tat.hv"),
                                                       Txt("tat.mv"), Txt("tat.lv"));
    auto relabel = [](ui::Component& group, const std::string& key, const std::vector<std::string>& items) {
        group.SetCaption(Txt(key));
        for (size_t i = 0; i < items.size(); ++i) group.SetItem(i, items[i]);
    };
    if (r.mv) relabel(*c_.TAT_S_VSN, r.mv_caption_key, r.mv_items);
    if (r.lv) relabel(*c_.TAT_N_VSN, r.lv_caption_key, r.lv_items);
}

// ---- Pictures and bus fields --------------------------------------------

void TatRowEditor::RepaintPictures() {
    // While loading_ is set the components may be half filled, so they are not read back.
    // Otherwise this call is also a write: row_ takes over the typed data before any save.
    if (!loading_) {
        // The pictures show the data as typed so far; data that cannot be
        // stored yet leave the last stored ones in the picture.
        try {
            // StoreControlsToRow can throw after it has written some fields. Working on a copy
            // means that row_ changes as a whole or not at all.
            struct_varTAT copy = row_;
            StoreControlsToRow(copy);
            row_ = std::move(copy);
        } catch (const std::exception&) {
        }
    }
    if (on_repaint) on_repaint();
}

void TatRowEditor::UpdateBusFields() {
    if (loading_) return;
    // A voltage that is zero or negative counts as unknown, and the side's name is shown in its
    // place.
    auto voltage = [](double u, const std::string& fallback) {
        return u > 0 ? base::FormatGeneral(u) + " " + Txt("tat.unit.kv") : fallback;
    };
    const std::string lv = Txt("tat.lv");
    std::array<std::string, 7> caption;
    caption[busVN] = voltage(calc_u_hv_, Txt("tat.hv"));
    caption[busSN] = voltage(calc_u_mv_, Txt("tat.mv"));
    caption[busNN] = voltage(calc_u_lv_, lv);
    caption[busNN1] = voltage(calc_u_lv_, lv + "1");
    caption[busNN2] = voltage(calc_u_lv_, lv + "2");
    caption[busCenter] = Txt("tat.center_node");
    caption[busF] = Txt("tat.split_node");
    const int sections = SplitSectionCount(scheme_);
    if (sections > 0) {
        // Puts the section's name before the voltage, so section 1 at 10.5 reads as the LV name
        // with 1, a dot and 10.5 with its unit. Without a voltage the old caption is dropped, or
        // the name would appear twice.
        auto section = [&](int b, int k) {
            caption[b] = lv + std::to_string(k) + (calc_u_lv_ > 0 ? " · " + caption[b] : std::string());
        };
        // The same bus gets a different number depending on the split: busNN2 is section 3 of
        // three but section 2 of two, where busNN takes no number.
        section(busNN1, 1);
        if (sections == 3) {
            section(busNN, 2);
            section(busNN2, 3);
        } else {
            section(busNN2, 2);
        }
    }
    const TatSchemeLayout l = LayoutForScheme(scheme_, false, 0, 3);
    for (int b = 0; b < 7; ++b) {
        c_.lblTAT_Bus[b]->SetCaption(caption[b]);
        c_.TAT_Bus[b]->SetVisible(l.valid && l.bus[b]);
        c_.lblTAT_Bus[b]->SetVisible(l.valid && l.bus[b]);
    }
    auto index_colour = [](int index) { return index == 0 ? SideColour(0) : index == 1 ? SideColour(1) : SideColour(2); };
    int hv = SideColour(0), mv = SideColour(1), lvc = SideColour(2);
    // In these schemes the reference lists offer two sides, so any index but 0 means LV. Elsewhere
    // index 1 means MV: HV reference index 1 colours the field red in scheme 10, but blue in a
    // valid scheme outside this group.
    if (scheme_ == 10 || scheme_ == 12 || (scheme_ >= 20 && scheme_ <= 23)) {
        hv = c_.TAT_V_VSN->ItemIndex() == 0 ? SideColour(0) : SideColour(2);
        lvc = c_.TAT_N_VSN->ItemIndex() == 0 ? SideColour(0) : SideColour(2);
    } else if (l.valid) {
        hv = index_colour(c_.TAT_V_VSN->ItemIndex());
        mv = index_colour(c_.TAT_S_VSN->ItemIndex());
        lvc = index_colour(c_.TAT_N_VSN->ItemIndex());
    }
    // A field takes the colour of the side its winding is referred to, while its label below keeps
    // the colour of its own side.
    c_.TAT_Bus[busVN]->SetFontColor(hv);
    c_.TAT_Bus[busSN]->SetFontColor(mv);
    for (int b : {busNN, busNN1, busNN2}) c_.TAT_Bus[b]->SetFontColor(lvc);
    c_.lblTAT_Bus[busVN]->SetFontColor(SideColour(0));
    c_.lblTAT_Bus[busSN]->SetFontColor(SideColour(1));
    for (int b : {busNN, busNN1, busNN2}) c_.lblTAT_Bus[b]->SetFontColor(SideColour(2));
    if (on_repaint) on_repaint();
}

void TatRowEditor::SetBusSizes(const std::array<TatSize, 7>& fields, const std::array<TatSize, 7>& labels) {
    bus_field_size_ = fields;
    bus_label_size_ = labels;
}

TatBusPlacement TatRowEditor::PlaceBusFields(int w, int h) const {
    return forms::PlaceBusFields(scheme_, w, h, bus_field_size_, bus_label_size_);
}

void TatRowEditor::PaintEquivalentCircuit(drawing::Canvas& canvas, int w, int h) {
    if (w <= 0 || h <= 0) return;
    using namespace drawing;
    canvas.brush = {clBtnFace, BrushStyle::Solid};
    // The background is painted before any return, so that an earlier picture does not show
    // through when there is only a message, or no scheme yet.
    canvas.FillRect({0, 0, w, h});
    if (!calc_unavailable_.empty()) {
        canvas.brush.Style = BrushStyle::Clear;
        canvas.font = Font{};
        canvas.font.Color = clWindowText;
        canvas.TextRect({12, 40, w - 12, h - 40}, Txt("tat.calc.unavailable") + "\n\n" + calc_unavailable_,
                        {.SingleLine = false, .WordWrap = true});
        return;
    }
    if (scheme_ < 0) return;
    const auto anchors = BusAnchors(PlaceBusFields(w, h));
    TTATDiagramTerminals points;
    for (int i = 0; i < 7; ++i) points[i] = {anchors[i].x, anchors[i].y};
    const struct_varTAT copy = row_;
    auto colour = [](int stored) { return static_cast<TColor>(stored); };
    DrawTATZeroForm(canvas, {0, 0, w, h}, points, copy, colour(SideColour(0)), colour(SideColour(1)),
                    colour(SideColour(2)), zero_model_);
}

void TatRowEditor::PaintWindingSymbol(drawing::Canvas& canvas, int w, int h) {
    if (w <= 0 || h <= 0) return;
    using namespace drawing;
    canvas.brush = {clBtnFace, BrushStyle::Solid};
    canvas.FillRect({0, 0, w, h});
    const struct_varTAT copy = row_;
    DrawTatSymbol(canvas, {0, 0, w, h}, copy, Txt("tat.hv"), Txt("tat.mv"), Txt("tat.lv"));
}

// ---- Export -------------------------------------------------------------

void TatRowEditor::ExportReport(int kind) {
    if (!calc_unavailable_.empty()) return;
    const std::string target = ExportTarget(kind);
    // The answer is kept from before the save and handed to the writer, so writer and question
    // agree on whether the file existed. Declining leaves the file untouched.
    const bool existed = base::FileExists(target);
    if (existed && services_.dialogs.Ask(target + "\n" + app::Local().sFileExist, ui::MessageButtons::YesNo) !=
                       ui::MessageResult::Yes)
        return;
    try {
        // The report is built afresh instead of taken from report_. Kind 3 selects the Excel view
        // and writer; any other kind goes to Word and RTF.
        const TTATReport report = BuildReport();
        TTATReportView view;
        BuildTATReportView(report, view, kind == 3 ? trvExcel : trvWord, ReportOptions());
        // Folders that already exist are no error. The call stands inside the try block so that a
        // failure here is also reported with the target path in front.
        std::filesystem::create_directories(base::DirName(target));
        if (kind == 3) SaveTATReportXlsx(target, report, view, existed);
        else SaveTATReportRtf(target, "340 · " + model_.Caption(), report, view, existed);
    } catch (const std::exception& e) {
        throw base::Exception(target + "\n" + e.what());
    }
    if (!services_.launcher.OpenUri(target)) services_.dialogs.ShowMessage(target);
}

// ---- Nameplate ----------------------------------------------------------

std::unique_ptr<TatCatalogForm> TatRowEditor::OpenCatalog() {
    // The program always gives one; a form built without it is a fault of
    // its caller.
    std::unique_ptr<TatCatalogForm> form = services_.open_catalog ? services_.open_catalog() : nullptr;
    if (!form) throw base::EArgumentException("The transformer form was given no catalog");
    return form;
}

void TatRowEditor::PickFromCatalog() {
    if (loading_) return;
    std::optional<struct_TAT> picked;
    {
        // The catalog form lives for this call only.
        const std::unique_ptr<TatCatalogForm> form = OpenCatalog();
        // The record is held by value outside the block, so it outlives the catalog form, which is
        // closed before the record is applied.
        picked = form->Select();
    }
    if (picked) ApplyCatalogRecord(*picked, false);
}

void TatRowEditor::ShowNameplateDialog(const std::string& messages) {
    std::string text = messages;
    // Each round handles one answer. The loop ends when the user closes the dialog or picks
    // nothing, or when the applied nameplate leaves no deferred message; otherwise that message
    // opens the next round.
    for (;;) {
        const int answer = services_.dialogs.Choose(
            text + "\n" + Txt("tat.passport.fix"),
            {Txt("tat.passport.open"), Txt("tat.passport.create"), Txt("tat.passport.select"), Txt("startup.close")},
            ui::MessageKind::Warning, Txt("tat.passport.caption"));
        // Answers 0 to 2 are open, create and select, in the order of the button texts; 3 is the
        // close button, and a negative value ends the dialog too.
        if (answer < 0 || answer > 2) return;
        std::optional<struct_TAT> picked;
        {
            // One catalog form per answer, gone before anything else opens.
            const std::unique_ptr<TatCatalogForm> form = OpenCatalog();
            if (answer == 1) {
                form->PutRecord(row_.TAT);
            } else if (answer == 0 && !form->OpenRecord(row_.TAT.Title)) {
                services_.dialogs.ShowMessage(Txt("tat.passport.not_found"), ui::MessageKind::Warning);
            }
            // The selection follows whichever of the three answers was given, even when the title
            // was not found, so the user can still choose another record.
            picked = form->Select();
        }
        if (!picked) return;
        deferred_nameplate_.clear();
        {
            // A nameplate still invalid after the apply is asked about once
            // this dialog is closed, never from inside it.
            ui::ScopedFlag inside(in_nameplate_dialog_);
            ApplyCatalogRecord(*picked, true);
        }
        if (deferred_nameplate_.empty()) return;
        text = std::exchange(deferred_nameplate_, {});
    }
}

void TatRowEditor::ApplyCatalogRecord(const struct_TAT& record, bool keep) {
    // The old scheme has to be computed before the record is replaced, since it is compared with
    // the new one to decide what may be kept.
    const int old_scheme = model::GetTATScheme(row_);
    // Typed values are stored first, so that the voltages saved on the next line are those in the
    // boxes and not older ones.
    if (keep) StoreControlsToRow(row_);
    const double kept_u[3] = {row_.U_V_R, row_.U_S_R, row_.U_N_R};
    row_.TAT = record;
    ConvertCatalogCoding(row_.TAT);
    // Asking to keep is not enough: the new nameplate must also give the same scheme. Otherwise
    // the factor, the reference sides and the tap voltage limits start from zero.
    keep = keep && model::GetTATScheme(row_) == old_scheme;
    if (!keep) {
        kz0_override_ = 0;
        row_.V_VSN = row_.S_VSN = row_.N_VSN = 0;
        row_.Urpn_min = row_.Urpn_max = 0;
    }
    row_.Kz0Override = kz0_override_;
    // The middle tap follows the minus taps: with 9 minus and 9 plus taps it is 10 and the highest
    // is 19. A kept tap of 19 stays, while 20 goes back to 10.
    const std::int64_t mid = TapCountOf(row_.TAT.RPN_N_Minus) + 1;
    if (!(keep && row_.RPN_i <= TapCountOf(row_.TAT.RPN_N_Plus) + mid)) row_.RPN_i = static_cast<std::int32_t>(mid);
    if (row_.TAT.rpn != 0) {
        row_.RPN = 1;
        row_.calc_N = false;
    }
    const double rated[3] = {row_.TAT.U_v, row_.TAT.U_s, row_.TAT.U_n};
    double* target[3] = {&row_.U_V_R, &row_.U_S_R, &row_.U_N_R};
    // A kept positive voltage wins. Otherwise a missing rating gives 0, and a positive one gives
    // its voltage class, or the rating itself when FindVoltageClass returns -1.
    for (int i = 0; i < 3; ++i) {
        if (keep && kept_u[i] > 0) {
            *target[i] = kept_u[i];
        } else if (!(rated[i] > 0)) {
            *target[i] = 0;
        } else {
            const double x = model::FindVoltageClass(rated[i]);
            *target[i] = x == -1 ? rated[i] : x;
        }
    }
    // The branches were calculated for the former nameplate, so they are cleared before the row is
    // shown.
    model::ClearTATBranches(row_);
    LoadRowToControls();
    {
        ui::ScopedFlag guard(loading_);
        if (!keep) c_.i_check->SetCheckState(0);
        c_.TAT_YD_VN->SetEnabled(true);
        c_.TAT_YD_SN->SetEnabled(true);
        c_.TAT_YD_NN->SetEnabled(true);
    }
    ConfigureForScheme(row_.TAT.N_Phase, row_.TAT.N_Windings, row_.TAT.n_nn, c_.TAT_V_VSN->ItemIndex(),
                       c_.TAT_S_VSN->ItemIndex(), c_.TAT_N_VSN->ItemIndex());
    if (c_.TAT_RPN->ItemIndex() == 0) ChangeUminUmax();
    // Starting from a row with a scheme code below 10 marks the neutral data as edited; replacing
    // the nameplate of a row that had a layout clears the mark.
    neutral_edited_ = old_scheme < 10;
    // This also stores the configured components into row_, so the row is up to date before the
    // calculation starts.
    RepaintPictures();
    Calculate(false, true);
}

}  // namespace korv::forms
