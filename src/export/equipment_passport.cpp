/*
 * Fills a passport page for one transformer or reactor by appending rows from top to bottom. A
 * page is cleared and titled, gets its symbol sketches, then the nameplate, the task input and the
 * tables of calculated branches. The row supplies the input and the segment result supplies the
 * impedances; neither is changed. Cells are placed at the page's current row count, so a row has
 * to be completed before the page is advanced, and the order of calls is the order on the page.
 * Small row writers shared by both kinds of equipment divide the width into 16 half-columns.
 */
#include "export/equipment_passport.h"

#include <algorithm>
#include <initializer_list>

#include "settings/languages.h"
#include "settings/settings.h"
#include "base/text.h"
#include "export/branch_sheets.h"
#include "export/passport_sketches.h"
#include "model/reactor_model.h"
#include "model/tat_model.h"
#include "model/units.h"

namespace korv::exportx {

using app::LangText;
using model::struct_SegmentResult;
using model::struct_varReac;
using model::struct_varTAT;

namespace {

// The unit's kind in the interface language; the catalog's own name where
// the language table has none.
std::string TatKindTitle(int kind) {
    // Fetched before the switch because it serves twice: as the fallback handed to the language
    // lookup and as the result for kinds outside 0 to 3.
    const std::string name = model::TATKindName(kind);
    switch (kind) {
        case 0: return app::LangTextDef("export.tat_kind.0", name);
        case 1: return app::LangTextDef("export.tat_kind.1", name);
        case 2: return app::LangTextDef("export.tat_kind.2", name);
        case 3: return app::LangTextDef("export.tat_kind.3", name);
        default: return name;
    }
}

// Stands in a cell whose text is empty or whose value does not apply, so that it cannot be
// mistaken for a zero.
constexpr const char* kNoValue = "—";

bool CodeIn(int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Only an empty string is replaced; a text of blanks stays as it is.
std::string OrDash(const std::string& s) { return s.empty() ? kNoValue : s; }

// Ends the row being filled. Text and Number both write at page.RowCount, so cells meant to stand
// side by side must all be added before this call, and a forgotten call puts the next row over the
// last one.
void Next(TPassportPage& page) { AdvancePassportRow(page, 1); }

// half is the first half-column, counted from 0, and span is a width in half-columns. Rows in this
// file are laid out to end at 16: a label with half 0 and span 8 is followed by its value with
// half 8 and span 8.
void Text(TPassportPage& page, std::int32_t half, std::int32_t span, const std::string& text, bool header = false) {
    AddPassportTextHalf(page, half, page.RowCount, span, text, header);
}

// Passes the value on as a number with its display pattern instead of formatting it here; four
// decimals unless the caller gives another pattern.
void Number(TPassportPage& page, std::int32_t half, std::int32_t span, double value,
            const std::string& pattern = "0.0000") {
    AddPassportNumberHalf(page, half, page.RowCount, span, pattern, value);
}

// Trimming removes the joining space that would be left over when either the name or the title is
// empty.
std::string EquipmentTitle(const std::string& name, const std::string& title) {
    return LangText("equipment.title") + " · " + base::Trim(name + " " + title);
}

// What the scheme code says about the windings.
struct Windings {
    bool middle = false;  // an MV winding
    bool split = false;   // a split LV winding
    // Decides whose neutral settings the MV row of the grounding table shows.
    bool autotransformer = false;
};

// The flags are independent and may combine: scheme 11 sets only middle, 21 only split, 30 middle
// and autotransformer, 42 all three, and a code in none of the sets leaves a plain HV–LV pair.
// Each autotransformer code is also in the middle list, so code that handles an autotransformer
// can sit inside a test of middle. A new scheme code has to be added to every set it belongs to.
Windings Classify(const struct_varTAT& row) {
    const int code = model::GetTATScheme(row);
    Windings w;
    w.middle = CodeIn(code, {11, 13, 30, 31, 40, 41, 42, 43});
    w.split = (code >= 20 && code <= 23) || (code >= 40 && code <= 43);
    w.autotransformer = CodeIn(code, {30, 31, 40, 41, 42, 43});
    return w;
}

// Keeps what the sections of a transformer page share, so that they need no arguments: the page,
// the row, the result, the winding flags and the side names. It holds references, so the page, row
// and result must outlive it; BuildTATPassport uses it as a temporary for a single Build call.
class TATPassportBuilder {
public:
    // The winding flags are worked out once here, and all sections then agree on which windings
    // exist.
    TATPassportBuilder(TPassportPage& page, const struct_varTAT& row, const struct_SegmentResult& result)
        : p_(page), row_(row), tat_(row.TAT), result_(result), w_(Classify(row)) {
        hv_ = LangText("tat.hv");
        mv_ = LangText("tat.mv");
        lv_ = LangText("tat.lv");
    }

    // Clearing comes first, so a page can be filled again without keeping old rows. Each section
    // then appends below the one before it; moving a call moves that section on the page.
    void Build() {
        ClearPassportPage(p_);
        AddPassportTitle(p_, EquipmentTitle(row_.Name, tat_.Title));
        AddPassportTitle(p_, TatKindTitle(tat_.T_Type) + " · " + std::to_string(tat_.N_Phase) + " " +
                                 LangText("export.phase_suffix"));
        // The empty reactor only fills the parameter: with is_transformer true the sketches are
        // marked as a transformer's.
        AddEquipmentSymbols(p_, row_, struct_varReac{}, result_.TATZero, true, Calculated());
        Nameplate();
        ShortCircuitTest();
        Regulation();
        CalculationInput();
        // With single-phase units, phases B and C have names, serial numbers and test values of
        // their own in the row; the sections above show the unit's main data.
        if (tat_.N_Phase == 1) PhasesBC();
        NeutralGrounding();
        PositiveBranches();
        ZeroBranches();
        ZeroInputs();
        Admittances();
    }

private:
    // Shows the rated data held in tat_, while CalculationInput shows what the task's row sets for
    // the same unit. The header and NameplateRow both use four cells of 4 half-columns and must
    // keep the same division.
    void Nameplate() {
        AddPassportTitle(p_, LangText("equipment.nameplate"));
        Text(p_, 0, 4, LangText("export.tat.port"), true);
        Text(p_, 4, 4, "Unom, kV", true);
        Text(p_, 8, 4, "Snom, MVA", true);
        Text(p_, 12, 4, "Inom, A", true);
        Next(p_);
        NameplateRow(hv_, tat_.U_v, tat_.S, tat_.Ivn);
        if (w_.middle) NameplateRow(mv_, tat_.U_s, tat_.Ssn, tat_.Isn);
        NameplateRow(lv_, tat_.U_n, tat_.Snn, tat_.Inn);
        AddEquipmentNumberRow(p_, LangText("equipment.windings"), tat_.N_Windings);
        // The number of LV sections and kr are printed only for schemes with a split LV winding.
        if (w_.split) {
            AddEquipmentNumberRow(p_, LangText("equipment.lv_sections"), tat_.n_nn);
            AddEquipmentNumberRow(p_, "kr", tat_.kr);
        }
        // Joined from HV to LV, with the MV part only where that winding exists: codes 0, 0 and 2
        // give "Y₀ / Y₀ / Δ", and without MV codes 1 and 2 give "Y / Δ".
        std::string connection = ConnectionText(tat_.Y_VN) + " / ";
        if (w_.middle) connection += ConnectionText(tat_.Y_SN) + " / ";
        connection += ConnectionText(tat_.Y_NN);
        AddEquipmentTextRow(p_, LangText("tat.report.1.36.label"), connection);
        AddEquipmentNumberRow(p_, "Pxx, kW", tat_.pxx);
        AddEquipmentNumberRow(p_, "Ixx, %", tat_.ixx);
    }

    void NameplateRow(const std::string& side, double u, double s, double i) {
        Text(p_, 0, 4, side);
        Number(p_, 4, 4, u);
        Number(p_, 8, 4, s);
        Number(p_, 12, 4, i);
        Next(p_);
    }

    // The widths 4 + 3 + 3 + 3 + 3 fill the 16 half-columns and have to match ShortCircuitRow. It
    // is a method of its own because PhasesBC repeats the header for each phase.
    void ShortCircuitHeader() {
        Text(p_, 0, 4, LangText("export.branch"), true);
        Text(p_, 4, 3, "uk, %", true);
        Text(p_, 7, 3, "uk −, %", true);
        Text(p_, 10, 3, "uk +, %", true);
        Text(p_, 13, 3, "Pk, kW", true);
        Next(p_);
    }

    // The uk − column takes the value at the first tap, uk + the last.
    void ShortCircuitRow(const std::string& pair, double uk, double first, double last, double pk) {
        Text(p_, 0, 4, pair);
        Number(p_, 4, 3, uk);
        Number(p_, 7, 3, first);
        Number(p_, 10, 3, last);
        Number(p_, 13, 3, pk);
        Next(p_);
    }

    // One row for each pair of windings that exists: a two-winding unit gets HV–LV alone, an MV
    // winding adds two pairs, and a split LV winding adds the pair of its sections.
    void ShortCircuitTest() {
        AddPassportTitle(p_, LangText("equipment.short_test"));
        ShortCircuitHeader();
        ShortCircuitRow(hv_ + "–" + lv_, tat_.uk_vn, tat_.uk_vn_First, tat_.uk_vn_Last, tat_.pk_vn);
        if (w_.middle) {
            ShortCircuitRow(hv_ + "–" + mv_, tat_.uk_vs, tat_.uk_vs_First, tat_.uk_vs_Last, tat_.pk_vs);
            ShortCircuitRow(mv_ + "–" + lv_, tat_.uk_sn, tat_.uk_sn_First, tat_.uk_sn_Last, tat_.pk_sn);
        }
        if (w_.split)
            ShortCircuitRow(lv_ + "1–" + lv_ + "2", tat_.uk_n1n2, tat_.uk_n1n2_First, tat_.uk_n1n2_Last,
                            tat_.pk_n1n2);
    }

    // A zero in rpn means that the tap changer is present, the reverse of the usual flag, hence
    // the comparison passed to YesNoText.
    void Regulation() {
        AddPassportTitle(p_, LangText("equipment.tap"));
        AddEquipmentTextRow(p_, LangText("equipment.tap.present"), YesNoText(tat_.rpn == 0));
        // Without a tap changer the section ends after its "no" row, and the step data are not
        // shown.
        if (tat_.rpn != 0) return;
        // Side 0 is HV. Any other value means MV if the unit has that winding and LV if it has
        // not, so the same code 1 reads as MV in one scheme and as LV in another.
        const std::string side = tat_.RPN_Side == 0 ? hv_ : w_.middle ? mv_ : lv_;
        AddEquipmentTextRow(p_, LangText("tat.report.1.52.label"), side);
        AddEquipmentNumberRow(p_, "U RPN, kV", tat_.RPN_U);
        AddEquipmentNumberRow(p_, LangText("tat.report.1.54.label"), tat_.RPN_N_Plus);
        AddEquipmentNumberRow(p_, LangText("tat.report.1.55.label") + " %", tat_.RPN_Step_Plus);
        AddEquipmentNumberRow(p_, LangText("tat.report.1.56.label"), tat_.RPN_N_Minus);
        AddEquipmentNumberRow(p_, LangText("tat.report.1.57.label") + " %", tat_.RPN_Step_Minus);
    }

    // Code 0 refers to the midpoint; every other code is shown as the winding's own voltage.
    std::string VoltageReference(std::uint8_t code) const {
        return LangText(code == 0 ? "tat.ref.midpoint" : "equipment.own_voltage");
    }

    // Takes its values from the task's row: names, buses, voltages, tap step and calculation
    // switches. Rows for the MV winding, the LV sections and the center node follow the winding
    // flags, so a bus stored in a field that the scheme does not use stays off the page.
    void CalculationInput() {
        AddPassportTitle(p_, LangText("equipment.task"));
        AddEquipmentTextRow(p_, LangText("export.dispatch"), row_.Name);
        AddEquipmentTextRow(p_, LangText("tat.report.1.7.label"), row_.NZav);
        AddEquipmentTextRow(p_, LangText("tat.report.1.94.label"), row_.Bus_VN);
        if (w_.middle) AddEquipmentTextRow(p_, LangText("tat.report.1.95.label"), row_.Bus_SN);
        // For a split winding Bus_NN1 is the first section and Bus_NN2 the last, and Bus_NN is the
        // middle one only when there are three. With n_nn = 3 the rows are NN1, NN labelled "2"
        // and NN2 with " / 3" added; with two sections Bus_NN is left out.
        if (w_.split) {
            AddEquipmentTextRow(p_, LangText("tat.report.1.97.label"), row_.Bus_NN1);
            if (tat_.n_nn == 3) AddEquipmentTextRow(p_, LangText("tat.report.1.96.label") + "2", row_.Bus_NN);
            AddEquipmentTextRow(p_, LangText("tat.report.1.98.label") + (tat_.n_nn == 3 ? " / 3" : ""),
                                row_.Bus_NN2);
        } else {
            AddEquipmentTextRow(p_, LangText("tat.report.1.96.label"), row_.Bus_NN);
        }
        if (w_.middle || w_.split) AddEquipmentTextRow(p_, LangText("tat.report.1.99.label"), row_.Bus_Center);
        if (!row_.Bus_F.empty()) AddEquipmentTextRow(p_, LangText("tat.split_node"), row_.Bus_F);
        AddEquipmentNumberRow(p_, "Nel", row_.Nel);
        // Without an MV winding code 1 stands for LV, whereas SideText would call it MV; the other
        // codes go through SideText unchanged.
        AddEquipmentTextRow(p_, LangText("export.basis"),
                            !w_.middle && row_.V_VSN == 1 ? lv_ : SideText(row_.V_VSN));
        if (w_.middle) AddEquipmentTextRow(p_, "S_VSN", VoltageReference(row_.S_VSN));
        if (w_.middle || w_.split) AddEquipmentTextRow(p_, "N_VSN", VoltageReference(row_.N_VSN));
        AddEquipmentNumberRow(p_, "U " + hv_ + ", kV", row_.U_V_R);
        if (w_.middle) AddEquipmentNumberRow(p_, "U " + mv_ + ", kV", row_.U_S_R);
        AddEquipmentNumberRow(p_, "U " + lv_ + ", kV", row_.U_N_R);
        // This is the row's own tap-changer setting, separate from tat_.rpn in the Regulation
        // section, and here too 0 means present.
        AddEquipmentTextRow(p_, LangText("equipment.tap.present"), YesNoText(row_.RPN == 0));
        if (row_.RPN == 0) {
            AddEquipmentNumberRow(p_, LangText("equipment.tap.step"), row_.RPN_i);
            AddEquipmentNumberRow(p_, "Umin / RPN, kV", row_.Urpn_min);
            AddEquipmentNumberRow(p_, "Umax / RPN, kV", row_.Urpn_max);
        }
        AddEquipmentTextRow(p_, LangText("equipment.include_r"), YesNoText(row_.calc_R));
        AddEquipmentTextRow(p_, LangText("equipment.include_rpn"), YesNoText(row_.calc_N));
        AddEquipmentTextRow(p_, LangText("equipment.include_z"), YesNoText(row_.calc_Z));
        AddEquipmentTextRow(p_, LangText("tat.zero.estimate"), YesNoText(row_.calc_09Z1));
        // The ratio is shown only when the estimate is switched on. The first row gives the ratio
        // itself, the second where it comes from.
        if (row_.calc_09Z1) {
            AddEquipmentNumberRow(p_, "Kz0", model::GetTATZ0Ratio(row_));
            // A manual ratio counts as given only when it is above zero; zero or less is reported
            // as the rated one.
            AddEquipmentTextRow(p_, "Kz0",
                                LangText(model::GetTATManualZ0Ratio(row_) > 0 ? "tat.zero.manual" : "tat.zero.rated"));
        }
    }

    // A view of one phase's fields that lets B and C share the same printing loop. The names are
    // pointers into the row, so it must not outlive the row.
    struct PhaseValues {
        const std::string* name;
        const std::string* serial;
        double pxx, ixx;
        double uk_vn, uk_vn_first, uk_vn_last, pk_vn;
        double uk_vs, uk_vs_first, uk_vs_last, pk_vs;
        double uk_sn, uk_sn_first, uk_sn_last, pk_sn;
        double uk_12, uk_12_first, uk_12_last, pk_12;
    };

    void PhasesBC() {
        AddPassportTitle(p_, LangText("equipment.phase_bc"));
        const struct_varTAT& r = row_;
        // The values are matched by position to the fields of PhaseValues. Nearly all are doubles,
        // so two swapped entries would compile and print under the wrong heading; keep the order
        // of both lists and of the struct alike.
        const PhaseValues b{&r.Name_B,        &r.NZav_B,          r.Pxx_B,          r.Ixx_B,
                            r.Uk_vn_b,        r.Uk_vn_b_First,    r.Uk_vn_b_Last,   r.Pk_vn_b,
                            r.Uk_vs_b,        r.Uk_vs_b_First,    r.Uk_vs_b_Last,   r.Pk_vs_b,
                            r.Uk_sn_b,        r.Uk_sn_b_First,    r.Uk_sn_b_Last,   r.Pk_sn_b,
                            r.uk_n1n2_b,      r.uk_n1n2_b_First,  r.uk_n1n2_b_Last, r.pk_n1n2_b};
        const PhaseValues c{&r.Name_C,        &r.NZav_C,          r.Pxx_c,          r.Ixx_c,
                            r.Uk_vn_c,        r.Uk_vn_c_First,    r.Uk_vn_c_Last,   r.Pk_vn_c,
                            r.Uk_vs_c,        r.Uk_vs_c_First,    r.Uk_vs_c_Last,   r.Pk_vs_c,
                            r.Uk_sn_c,        r.Uk_sn_c_First,    r.Uk_sn_c_Last,   r.Pk_sn_c,
                            r.uk_n1n2_c,      r.uk_n1n2_c_First,  r.uk_n1n2_c_Last, r.pk_n1n2_c};
        // The first element spells out the pair's type because the list's element type is deduced
        // from it; the second can then be a plain braced pair. Only pointers to b and c are stored
        // in the list.
        for (const auto& [letter, v] : {std::pair<std::string, const PhaseValues*>{"B", &b}, {"C", &c}}) {
            AddEquipmentTextRow(p_, letter + " · " + LangText("export.dispatch"), *v->name);
            AddEquipmentTextRow(p_, letter + " · " + LangText("tat.report.1.7.label"), *v->serial);
            AddEquipmentNumberRow(p_, letter + " Pxx, kW", v->pxx);
            AddEquipmentNumberRow(p_, letter + " Ixx, %", v->ixx);
            ShortCircuitHeader();
            ShortCircuitRow(letter + " " + hv_ + "–" + lv_, v->uk_vn, v->uk_vn_first, v->uk_vn_last, v->pk_vn);
            if (w_.middle) {
                ShortCircuitRow(letter + " HV–MV", v->uk_vs, v->uk_vs_first, v->uk_vs_last, v->pk_vs);
                ShortCircuitRow(letter + " MV–LV", v->uk_sn, v->uk_sn_first, v->uk_sn_last, v->pk_sn);
            }
            if (w_.split) ShortCircuitRow(letter + " LV1–LV2", v->uk_12, v->uk_12_first, v->uk_12_last, v->pk_12);
        }
    }

    // c is the connection code as in ConnectionText, link the number of the neutral node with 0
    // for none, and mode and z the grounding of that neutral. For example, with per-winding data c
    // = 0, link = 2, mode = 3 and z = 10 show node 2, a resistor and 10 in the last column; z = 0
    // would show solid grounding, and a delta gets dashes.
    void NeutralRow(const std::string& label, std::int32_t c, std::int32_t link, std::int32_t mode, double z) {
        // Format 0 has no grounding data for each winding, so the text then follows from the
        // connection alone and the Zn column stays a dash.
        const bool per_winding = row_.NeutralFormat != 0;
        Text(p_, 0, 4, label);
        Text(p_, 4, 3, ConnectionText(c));
        if (link > 0)
            Number(p_, 7, 2, link, "0");
        else
            Text(p_, 7, 2, kNoValue);
        std::string grounding = kNoValue;
        // Codes 0 and 1 are the star connections; delta windings have no neutral to describe and
        // keep the dash.
        if (c < 2) {
            if (!per_winding) {
                if (c == 0) grounding = LangText("export.tat.solid_ground");
                if (c == 1) grounding = LangText("export.tat.isolated");
            } else if (c != 0 || link == 0) {
                grounding = LangText("export.tat.isolated");
            } else if (z == 0) {
                grounding = LangText("export.tat.solid_ground");
            } else {
                grounding = LangText(mode == 3 ? "export.tat.resistor" : "export.tat.reactor");
            }
        }
        Text(p_, 9, 4, grounding);
        // Written for a grounded star with a linked neutral even when z is 0, so a solidly
        // grounded neutral shows a zero, not a dash.
        if (c == 0 && link > 0 && per_winding)
            Number(p_, 13, 3, z);
        else
            Text(p_, 13, 3, kNoValue);
        Next(p_);
    }

    // One row for each winding, or for each section of a split LV winding. Here too the header's
    // widths 4, 3, 2, 4 and 3 must match those in NeutralRow.
    void NeutralGrounding() {
        const model::TTATNeutralLinks& links = row_.NeutralLinks;
        AddPassportTitle(p_, LangText("export.tat.neutral_grounding"));
        Text(p_, 0, 4, LangText("export.tat.port"), true);
        Text(p_, 4, 3, LangText("tat.report.1.36.label"), true);
        Text(p_, 7, 2, LangText("export.tat.neutral"), true);
        Text(p_, 9, 4, LangText("export.tat.grounding"), true);
        Text(p_, 13, 3, "Zn, Ω", true);
        Next(p_);
        NeutralRow(hv_, row_.YD_VN, links.VN, row_.NeutralMode_VN, row_.Z_reac_VN);
        if (w_.middle) {
            // The MV winding of an autotransformer shares the HV neutral.
            if (w_.autotransformer)
                NeutralRow(mv_, row_.YD_SN, links.SN, row_.NeutralMode_VN, row_.Z_reac_VN);
            else
                NeutralRow(mv_, row_.YD_SN, links.SN, row_.NeutralMode_SN, row_.Z_reac_SN);
        }
        if (w_.split) {
            // The link of a section, not its position, selects the neutral whose mode and
            // impedance are shown: 2, 3 and 4 stand for the NN1, NN2 and NN3 data. If sections 1
            // and 2 both have link 2, both rows show the NN1 values, as they share that neutral.
            const std::uint8_t section_links[] = {links.NN1, links.NN2, links.NN3};
            const int sections = tat_.n_nn == 3 ? 3 : 2;
            for (int s = 0; s < sections; ++s) {
                const std::string label = lv_ + std::to_string(s + 1);
                const std::int32_t link = section_links[s];
                switch (link) {
                    case 2: NeutralRow(label, row_.YD_NN, link, row_.NeutralMode_NN1, row_.Z_reac_NN1); break;
                    case 3: NeutralRow(label, row_.YD_NN, link, row_.NeutralMode_NN2, row_.Z_reac_NN2); break;
                    case 4: NeutralRow(label, row_.YD_NN, link, row_.NeutralMode_NN3, row_.Z_reac_NN3); break;
                    // Any other link is passed on as 0, so the node cell shows a dash and no
                    // impedance is printed.
                    default: NeutralRow(label, row_.YD_NN, 0, 0, 0); break;
                }
            }
        } else {
            NeutralRow(lv_, row_.YD_NN, links.NN, row_.NeutralMode_NN1, row_.Z_reac_NN1);
        }
        // In the old format a single impedance serves the whole unit, so it gets a row of its own
        // below the table.
        if (row_.NeutralFormat == 0) AddEquipmentNumberRow(p_, "Zn (legacy), Ω", row_.Z_reac);
    }

    void StatusRow(const std::string& text) { AddEquipmentTextRow(p_, LangText("export.status"), text); }

    // The sketches and both branch tables ask the same question: the sheet
    // calculation gives a row a result only when it was calculated
    // (calc::RowNotCalculated).
    bool Calculated() const { return result_.idCurrent >= 0; }

    // Keeps apart the two reasons for an empty table: the row was not calculated at all, or it was
    // calculated and gave no branches.
    void NoBranchStatus() {
        StatusRow(LangText(Calculated() ? "export.no_branches" : "export.not_calculated"));
    }

    // Circuits with a negative idCurrent hold no calculated branch and are skipped.
    void PositiveBranches() {
        AddBranchTableHeader(p_, "Z₁");
        for (const auto& c : result_.circuits)
            if (c.idCurrent >= 0) AddBranchRow(p_, LangText("export.branch"), c.Bus1, c.Bus2, c.Z.Z1, true);
        if (result_.circuits.empty()) NoBranchStatus();
    }

    // The zero-sequence table has three possible sources, tried in order: the Z₀ of the ordinary
    // circuits when no separate network is used, a single equivalent branch to ground, or the
    // branches of the transformer's own zero-sequence model.
    void ZeroBranches() {
        const model::TTATZeroNetworkResult& zero = result_.TATZero;
        AddBranchTableHeader(p_, "Z₀");
        if (result_.circuits.empty()) NoBranchStatus();
        if (!zero.UsesSeparateTopology) {
            for (const auto& c : result_.circuits)
                if (c.idCurrent >= 0) AddBranchRow(p_, LangText("export.branch"), c.Bus1, c.Bus2, c.Z.Z0, true);
            return;
        }
        // The equivalent stands for the whole network, so the model's branches are not listed
        // beside it. AddEquipmentSymbols makes the same distinction when it chooses the sketch
        // height.
        if (zero.GroundBranch.Present) {
            AddBranchRow(p_, LangText("export.tat.ground_equivalent"), zero.GroundBranch.Bus1, zero.GroundBranch.Bus2,
                         zero.GroundBranch.Z, false);
            return;
        }
        if (!zero.ErrorText.empty()) StatusRow(zero.ErrorText);
        // The count comes from the result, so it is clamped before it is used to index Branches.
        const int count = std::clamp<int>(zero.Model.BranchCount, 0, model::kTATZeroMaxBranches);
        for (int i = 0; i < count; ++i) {
            const model::TTATZeroBranch& b = zero.Model.Branches[static_cast<std::size_t>(i)];
            // A delta loop is shown with "Δ" at both ends instead of the labels of its two nodes.
            const bool delta = b.Kind == model::zbDelta;
            const std::string from = delta ? "Δ" : ZeroNodeLabel(zero, b.FromNode);
            const std::string to = delta ? "Δ" : ZeroNodeLabel(zero, b.ToNode);
            AddBranchRow(p_, ZeroBranchKindText(b.Kind), from, to, b.Z, false);
            // Winding and delta branches also have a reference node and a ratio. The branch table
            // has no columns for them, so they follow in a row of their own.
            if (b.Kind == model::zbWinding || delta)
                AddEquipmentNumberRow(
                    p_, LangText("export.tat.reference") + " " + ZeroNodeLabel(zero, b.ReferenceNode) + " · ratio",
                    b.Ratio);
        }
    }

    // Shows what each terminal offers to zero-sequence current from outside. Only a separate
    // topology has these inputs, so for other units even the title is left out.
    void ZeroInputs() {
        const model::TTATZeroNetworkResult& zero = result_.TATZero;
        if (!zero.UsesSeparateTopology) return;
        AddPassportTitle(p_, LangText("export.tat.input_zero"));
        AddBranchTableHeader(p_, "Z₀");
        // Walks the ports by their enum values, so znHV to znLV3 must stay consecutive; PortSlot
        // turns each one into its index in Inputs.
        for (int node = model::znHV; node <= model::znLV3; ++node) {
            const auto port = static_cast<model::TTATZeroNode>(node);
            const model::TTATZeroInput& in = zero.Model.Inputs[static_cast<std::size_t>(model::PortSlot(port))];
            switch (in.Status) {
                // A port the unit does not have gets no row, while the blocked and no-return cases
                // are spelled out, because a missing impedance there is itself a result.
                case model::ziAbsent: break;
                case model::ziBlocked:
                    AddEquipmentTextRow(p_, ZeroNodeLabel(zero, port), LangText("export.tat.no_external_path"));
                    break;
                case model::ziNoReturn:
                    AddEquipmentTextRow(p_, ZeroNodeLabel(zero, port), LangText("export.tat.no_return_path"));
                    break;
                // A finite input is an impedance from the port to the ground, shown as bus "0".
                case model::ziFinite: AddBranchRow(p_, "Z₀", ZeroNodeLabel(zero, port), "0", in.Z, false); break;
            }
        }
    }

    // The results hold the magnetizing conductance and susceptance in µS.
    void Admittances() {
        // Without circuits the section is dropped together with its title; the branch tables above
        // already show the status.
        if (result_.circuits.empty()) return;
        AddPassportTitle(p_, LangText("equipment.admittance"));
        for (const auto& c : result_.circuits) {
            if (c.idCurrent < 0) continue;
            const std::string pair = c.Bus1 + "–" + c.Bus2;
            AddEquipmentNumberRow(p_, pair + " · G₁, µS", c.Z.Z1.G);
            AddEquipmentNumberRow(p_, pair + " · B₁, µS", c.Z.Z1.B);
        }
    }

    TPassportPage& p_;
    const struct_varTAT& row_;
    // Another name for row_.TAT, the unit's own data; what the task adds to it is read through
    // row_.
    const model::struct_TAT& tat_;
    const struct_SegmentResult& result_;
    Windings w_;
    // Looked up once in the constructor and reused as row labels and in pair names such as the
    // HV–LV one.
    std::string hv_, mv_, lv_;
};

// State 0 and every unknown state read as the default.
std::string SwitchStateText(std::uint8_t state) {
    if (state == 1) return LangText("reactor.switch.open");
    if (state == 2) return LangText("reactor.switch.closed");
    return LangText("reactor.switch.default");
}

// Mode 3 is the one with an impedance in the neutral; BuildReactorPassport prints Rn and Xn for
// that mode only.
std::string NeutralModeText(std::uint8_t mode) {
    switch (mode) {
        case 1: return LangText("reactor.neutral.isolated");
        case 2: return LangText("reactor.neutral.solid");
        case 3: return LangText("reactor.neutral.impedance");
        default: return LangText("reactor.neutral.default");
    }
}

// Takes the mode as returned by GetReactorZeroMode. Mode 3 means that R₀ and X₀ were entered by
// hand, and the passport then lists them.
std::string ZeroModeText(int mode) {
    switch (mode) {
        case 1: return LangText("reactor.zero.absent");
        case 2: return LangText("reactor.zero.equal");
        case 3: return LangText("reactor.zero.manual");
        default: return LangText("reactor.zero.model");
    }
}

}  // namespace

std::string YesNoText(bool flag) { return LangText(flag ? "tat.yes" : "tat.no"); }

// A code outside 0 to 2 gives the dash and not an error.
std::string SideText(std::int32_t side) {
    switch (side) {
        case 0: return LangText("tat.hv");
        case 1: return LangText("tat.mv");
        case 2: return LangText("tat.lv");
        default: return kNoValue;
    }
}

// Codes 0 and 1 are the stars, with and without a grounded neutral; NeutralRow relies on this when
// it tests for a code below 2.
std::string ConnectionText(std::int32_t connection) {
    switch (connection) {
        case 0: return "Y₀";
        case 1: return "Y";
        case 2: return "Δ";
        case 3: return "Δ (open)";
        default: return kNoValue;
    }
}

std::string ZeroBranchKindText(model::TTATZeroBranchKind kind) {
    switch (kind) {
        case model::zbWinding: return LangText("export.tat.port");
        case model::zbDelta: return LangText("export.tat.delta_loop");
        case model::zbInternal: return LangText("export.tat.internal_link");
        case model::zbGrounding: return LangText("export.tat.neutral_to_ground");
    }
    // Reached only by a value outside the four kinds. The switch has no default, so a compiler
    // that warns about unhandled enum values can point out a newly added kind.
    return kNoValue;
}

// Places three sketches side by side under one header row: the symbol, the positive-sequence
// diagram and the zero-sequence diagram. is_transformer tells which of tat and reac describes the
// equipment, and the caller passes an empty object for the other.
void AddEquipmentSymbols(TPassportPage& page, const struct_varTAT& tat, const struct_varReac& reac,
                         const model::TTATZeroNetworkResult& zero, bool is_transformer, bool calculated) {
    // True when the zero-sequence sketch has to show a network of several branches; a single
    // ground equivalent fits the ordinary sketch.
    const bool own_network = is_transformer && zero.UsesSeparateTopology && !zero.GroundBranch.Present;
    // Two rows for each branch plus two, but at least 8: three branches give 2 · 3 + 2 = 8, five
    // give 12. All three sketches get the same height.
    const std::int32_t height = own_network ? std::max(8, 2 * zero.Model.BranchCount + 2) : 8;
    Text(page, 0, 4, LangText("equipment.symbol"), true);
    Text(page, 4, 6, LangText("export.positive") + " · Z₁", true);
    Text(page, 10, 6, LangText("export.zero") + " · Z₀", true);
    Next(page);
    struct Place {
        std::int32_t mode, col, span;
    };
    // The columns and spans repeat those of the header cells above. The row count is not advanced
    // inside the loop, so all three start at the same row.
    for (const Place& place : {Place{0, 0, 4}, Place{1, 4, 6}, Place{2, 10, 6}}) {
        TPassportSketch s;
        s.Kind = psEquipment;
        s.Col = place.col;  // already half-columns: not through AddPassportSketch
        s.Row = page.RowCount;
        s.ColSpan = place.span;
        s.RowSpan = height;
        s.IsTransformer = is_transformer;
        s.Calculated = calculated;
        s.Mode = place.mode;
        s.TAT = tat;
        s.Reac = reac;
        s.TATZero = zero;
        page.Sketches.push_back(std::move(s));
    }
    // Reserves the rows the sketches cover; without this the next table would be written across
    // them.
    AdvancePassportRow(page, height);
    if (own_network) {
        // The note wraps to two lines at the smaller zooms, in either language.
        constexpr std::int32_t kNoteRows = 2;
        Text(page, 0, 16, LangText("equipment.zero_note"));
        // Changes the cell that Text has just added, so nothing may be added between the two
        // statements. The advance below has to cover the same number of rows.
        page.Cells.back().RowSpan = kNoteRows;
        AdvancePassportRow(page, kNoteRows);
    }
}

// Label and value take half the width each, and an empty value shows as a dash.
void AddEquipmentTextRow(TPassportPage& page, const std::string& label, const std::string& text) {
    Text(page, 0, 8, label);
    Text(page, 8, 8, OrDash(text));
    Next(page);
}

// Zero is printed as a number like any other value, unlike an empty text.
void AddEquipmentNumberRow(TPassportPage& page, const std::string& label, double value) {
    Text(page, 0, 8, label);
    Number(page, 8, 8, value);
    Next(page);
}

// Seven columns of 3, 3 and five times 2 half-columns make up the 16; AddBranchRow has to use the
// same division.
void AddBranchTableHeader(TPassportPage& page, const std::string& sequence) {
    AddPassportTitle(page, LangText("export.branches") + " · " + sequence);
    Text(page, 0, 3, LangText("export.branch"), true);
    Text(page, 3, 3, LangText("export.bus"), true);
    Text(page, 6, 2, LangText("export.r"), true);
    Text(page, 8, 2, LangText("export.x"), true);
    Text(page, 10, 2, LangText("export.magnitude"), true);
    Text(page, 12, 2, LangText("export.angle"), true);
    Text(page, 14, 2, "K", true);
    Next(page);
}

// The modulus and angle are derived here from R and X, so they always agree with the two cells
// before them: R = 3 and X = 4 give a magnitude of 5. Without with_k the K column stays in place
// with a dash, which keeps rows of both sorts aligned.
void AddBranchRow(TPassportPage& page, const std::string& name, const std::string& bus1, const std::string& bus2,
                  const model::struct_Z& z, bool with_k) {
    const model::Polar polar = model::PolarDegMin(z.R, z.X);
    Text(page, 0, 3, name);
    Text(page, 3, 3, OrDash(bus1) + " → " + OrDash(bus2));
    Number(page, 6, 2, z.R);
    Number(page, 8, 2, z.X);
    Number(page, 10, 2, polar.modulus);
    // A zero impedance has no direction, so its angle is a dash and not a misleading 0.
    if (polar.modulus != 0)
        Number(page, 12, 2, polar.angle, "0.00");
    else
        Text(page, 12, 2, kNoValue);
    if (with_k)
        Number(page, 14, 2, z.K);
    else
        Text(page, 14, 2, kNoValue);
    Next(page);
}

void BuildTATPassport(TPassportPage& page, const struct_varTAT& row, const struct_SegmentResult& result) {
    TATPassportBuilder(page, row, result).Build();
}

// The kind t, taken from GetReactorKind, decides which rows appear: sections that have no meaning
// for a kind are left out, not printed as zeros. A new kind has to be checked against each test of
// t below, including the status texts at the end.
void BuildReactorPassport(TPassportPage& page, const struct_varReac& row, const struct_SegmentResult& result) {
    ClearPassportPage(page);
    const int t = model::GetReactorKind(row.Reac);
    const model::struct_Reac& reac = row.Reac;
    AddPassportTitle(page, EquipmentTitle(row.Name, reac.Title));
    AddPassportTitle(page, ReactorTypeText(t));
    // As for transformers: a result only for a row that was calculated.
    const bool calculated = result.idCurrent >= 0;
    // The default transformer row and the empty zero-sequence result only fill their parameters.
    // Without a separate topology the sketches get the standard height of 8 rows and no note.
    AddEquipmentSymbols(page, struct_varTAT{}, row, model::TTATZeroNetworkResult{}, false, calculated);

    AddPassportTitle(page, LangText("equipment.nameplate"));
    AddEquipmentNumberRow(page, "Un, kV", reac.Un);
    AddEquipmentNumberRow(page, LangText("reactor.catalog.current"), reac.I);
    AddEquipmentNumberRow(page, "Xr, Ω", reac.Xr);
    AddEquipmentNumberRow(page, "Lnom, mH", reac.Lnom);
    AddEquipmentNumberRow(page, "Qnom, Mvar", reac.Qnom);
    AddEquipmentNumberRow(page, "ΔP, kW", reac.dp);
    AddEquipmentTextRow(page, LangText("equipment.loss_basis"), ReactorLossText(reac.LossBasis));
    if (t == 2) AddEquipmentNumberRow(page, "ksv", reac.ksv);
    if (t == 9 || t == 10) AddEquipmentNumberRow(page, "Un (neutral), kV", reac.UnNeutral);

    AddPassportTitle(page, LangText("equipment.task"));
    AddEquipmentTextRow(page, LangText("export.dispatch"), row.Name);
    AddEquipmentTextRow(page, LangText("reactor.node.bus"), row.Bus_VN);
    // Kind 2 has two legs that meet in a center node, so it shows three buses where the other
    // kinds show one second bus.
    if (t == 2) {
        AddEquipmentTextRow(page, LangText("reactor.branch.leg1"), row.Bus_NN1);
        AddEquipmentTextRow(page, LangText("reactor.branch.leg2"), row.Bus_NN2);
        AddEquipmentTextRow(page, LangText("tat.center_node"), row.Bus_Center);
    } else {
        // Shunt, neutral and arc-suppression reactors end at the ground.
        AddEquipmentTextRow(page, app::Local().sBus2, t >= 6 && t <= 10 ? "0" : row.Bus_NN);
    }
    // For kind 8 the same field holds the neutral's node, and it has a meaning only when an
    // impedance is connected in the neutral.
    if (t == 8 && row.NeutralMode == 3) AddEquipmentTextRow(page, LangText("reactor.node.neutral"), row.Bus_Center);
    // One stored state serves three different switches, and only its caption changes: a bypass for
    // kind 4, a discharge switch for 13 and a breaker for 6 to 8.
    if (t == 4 || t == 6 || t == 7 || t == 8 || t == 13) {
        const char* key = t == 4    ? "reactor.switch.bypass"
                          : t == 13 ? "reactor.switch.discharge"
                                    : "reactor.switch.breaker";
        AddEquipmentTextRow(page, LangText(key), SwitchStateText(row.SwitchState));
    }
    if (t >= 6 && t <= 8) {
        AddEquipmentTextRow(page, LangText("export.tat.neutral_grounding"), NeutralModeText(row.NeutralMode));
        if (row.NeutralMode == 3) {
            AddEquipmentNumberRow(page, "Rn, Ω", row.R_N);
            AddEquipmentNumberRow(page, "Xn, Ω", row.X_N);
        }
    }
    // The mode is taken from the model's function, not from a field of the row, so the page names
    // the mode the model settles on.
    const int zero_mode = model::GetReactorZeroMode(row);
    AddEquipmentTextRow(page, LangText("export.zero"), ZeroModeText(zero_mode));
    if (zero_mode == 3) {
        AddEquipmentNumberRow(page, "R₀, Ω", row.R0);
        AddEquipmentNumberRow(page, "X₀, Ω", row.X0);
    }
    // Kinds 7 and 10 are the ones shown with a selected step and its power, current and reactance.
    if (t == 7 || t == 10) {
        AddEquipmentNumberRow(page, LangText("equipment.tap.step"), row.StepNo);
        AddEquipmentNumberRow(page, LangText("reactor.step.power"), row.StepQ);
        AddEquipmentNumberRow(page, LangText("reactor.step.current"), row.StepIcomp);
        AddEquipmentNumberRow(page, LangText("reactor.step.x"), row.StepX);
    }
    // Kinds 11 to 13 contain a capacitor. Mode 1 is named as the series circuit; every other mode
    // gets the second caption.
    if (t >= 11 && t <= 13) {
        AddEquipmentTextRow(page, LangText("passport.mode"),
                            LangText(row.CircuitMode == 1 ? "reactor.lc.series" : "reactor.lc.only"));
        AddEquipmentNumberRow(page, "C, µF", row.Capacitance);
        AddEquipmentNumberRow(page, LangText("reactor.task.series_r") + " Ω", row.SeriesResistance);
    }
    // The frequency the row was calculated at: the settings' network frequency.
    if (t != 14) AddEquipmentNumberRow(page, "f, Hz", app::Config().F);

    // The branch list is built again from the row because the result holds only numbers: a
    // circuit's idCurrent is its index in this list, which supplies the caption and tells which
    // sequences the branch has. The list must therefore come out in the same order as the one the
    // result refers to.
    model::TReactorTaskBranches branches;
    model::BuildReactorBranches(branches, row);
    for (const bool positive : {true, false}) {
        AddBranchTableHeader(page, positive ? "Z₁" : "Z₀");
        bool any = false;
        for (const auto& c : result.circuits) {
            const std::int32_t h = c.idCurrent;
            // A negative index marks a circuit without a result. The upper check keeps a result
            // that no longer fits the row from reading past the list.
            if (h < 0 || h >= static_cast<std::int32_t>(branches.size())) continue;
            const model::TReactorTaskBranch& b = branches[static_cast<std::size_t>(h)];
            // A branch may exist in one sequence only, so the two tables can differ in length.
            if (!(positive ? b.HasZ1 : b.HasZ0)) continue;
            AddBranchRow(page, LangText(b.CaptionKey), c.Bus1, c.Bus2, positive ? c.Z.Z1 : c.Z.Z0, false);
            any = true;
        }
        // The test is on rows written and not on the number of circuits, so a table whose circuits
        // were all skipped gets a status as well.
        if (!any) {
            // The uncalculated state is tested first and wins for every kind. Only a calculated
            // row of kind 14 gets its own explanation of why there is no branch.
            const char* status = !calculated ? "export.not_calculated"
                                 : t == 14   ? "reactor.diagram.dc_no_branch"
                                             : "export.no_branches";
            AddEquipmentTextRow(page, LangText("export.status"), LangText(status));
        }
    }
}

}  // namespace korv::exportx
