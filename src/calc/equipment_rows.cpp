/*
 * Calculates transformer and reactor rows that hold no calculated values yet, so that the sheet
 * calculation finds usable impedances. CalcUncalculatedEquipmentRows picks the current sheet by
 * the task's tab and hands it to CalcSheetRows, which asks RowNotCalculated about each row and
 * passes the empty ones to CalcEquipmentRow. Work is done on copies at two levels, the row and the
 * segment, and written back after success, so a failing row leaves the sheet as it was. The row
 * functions report failure by false and a message; the sheet function turns that into an
 * exception.
 */
#include "calc/equipment_rows.h"

#include <exception>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "base/errors.h"
#include "calc/equipment_results.h"
#include "model/current_sheet.h"
#include "model/reactor_model.h"
#include "model/sheet_store.h"
#include "model/tat_model.h"
#include "model/tat_scheme.h"
#include "settings/languages.h"

namespace korv::calc {

namespace {

// The segment whose rows the sheet calculation reads (column 2).
constexpr std::int32_t kEquipmentColumn = 2;

void FillCalcVoltages(model::struct_varTAT& row) {
    const bool has_mv = model::TATSchemeHasMV(model::GetTATScheme(row));
    auto fill = [](double& calc, double rated) {
        // Written as "not greater than zero" so that NaN is replaced as well as zero and negative
        // values. An empty voltage with a rated 10.5 becomes 10.5; without a positive rated value
        // it becomes 0.
        if (!(calc > 0)) calc = rated > 0 ? rated : 0;
    };
    fill(row.U_V_R, row.TAT.U_v);
    // Schemes without a medium-voltage side keep U_S_R as it is.
    if (has_mv) fill(row.U_S_R, row.TAT.U_s);
    fill(row.U_N_R, row.TAT.U_n);
}

// A bank of single-phase units: phases B and C without test data of a
// winding pair take phase A's (Usc average %, losses kW, Usc at the first
// and the last tap %).
void CopyPhaseAToEmptyPhases(model::struct_varTAT& row) {
    if (row.TAT.N_Phase != 1) return;
    struct Phase {
        double *uk, *pk, *first, *last;
    };
    auto copy_a = [](const Phase& a, std::initializer_list<Phase> others) {
        // With no phase A data there is nothing to hand on.
        if (*a.uk == 0 && *a.pk == 0 && *a.first == 0 && *a.last == 0) return;
        for (const Phase& p : others) {
            // The four values are taken as one set. A phase with, say, losses entered but no Usc
            // counts as filled in and is left alone, so data of two phases are not mixed.
            if (*p.uk != 0 || *p.pk != 0 || *p.first != 0 || *p.last != 0) continue;
            *p.uk = *a.uk;
            *p.pk = *a.pk;
            *p.first = *a.first;
            *p.last = *a.last;
        }
    };
    model::struct_TAT& t = row.TAT;
    copy_a({&t.uk_vn, &t.pk_vn, &t.uk_vn_First, &t.uk_vn_Last},
           {{&row.Uk_vn_b, &row.Pk_vn_b, &row.Uk_vn_b_First, &row.Uk_vn_b_Last},
            {&row.Uk_vn_c, &row.Pk_vn_c, &row.Uk_vn_c_First, &row.Uk_vn_c_Last}});
    // The winding pairs follow the type: VN is handled for every bank, VS for three windings or
    // type 3, and SN for these and type 2 as well.
    if (t.N_Windings == 3 || t.T_Type == 3)
        copy_a({&t.uk_vs, &t.pk_vs, &t.uk_vs_First, &t.uk_vs_Last},
               {{&row.Uk_vs_b, &row.Pk_vs_b, &row.Uk_vs_b_First, &row.Uk_vs_b_Last},
                {&row.Uk_vs_c, &row.Pk_vs_c, &row.Uk_vs_c_First, &row.Uk_vs_c_Last}});
    if (t.N_Windings == 3 || t.T_Type == 2 || t.T_Type == 3)
        copy_a({&t.uk_sn, &t.pk_sn, &t.uk_sn_First, &t.uk_sn_Last},
               {{&row.Uk_sn_b, &row.Pk_sn_b, &row.Uk_sn_b_First, &row.Uk_sn_b_Last},
                {&row.Uk_sn_c, &row.Pk_sn_c, &row.Uk_sn_c_First, &row.Uk_sn_c_Last}});
}

std::string RowFaultMessage(const std::string& sheet, std::int32_t row, const std::string& name,
                            const std::string& reason) {
    const std::string heading =
        name.empty() ? app::LangFormatIn("TEXT", "calc.equipment.row_heading", "Лист «%s», строка %s.",
                                         {sheet, std::to_string(row)})
                     : app::LangFormatIn("TEXT", "calc.equipment.named_row_heading", "Лист «%s», строка %s «%s».",
                                         {sheet, std::to_string(row), name});
    return heading + "\n" + reason;
}

// Calculates the rows of the sheet's calculated segment on a copy of the
// sheet; the copy replaces the sheet only when every row could be.
template <class Sheet, class Store>
bool CalcSheetRows(Sheet& sheet, const app::struct_varConfig& settings) {
    const std::int32_t k = Store::IndexOfSegment(sheet, kEquipmentColumn);
    if (k < 0) return false;
    // This is a copy of the whole segment. An exception from any row drops it together with the
    // rows already calculated.
    auto segment = sheet.Segments[static_cast<std::size_t>(k)];
    bool changed = false;
    for (auto& row : segment.Lines) {
        if (row.idCurrent < 0) continue;
        bool not_calculated = false;
        // The transformer check needs the settings because its branches depend on them; the
        // reactor overload takes the row alone, hence the choice at compile time.
        if constexpr (std::is_same_v<std::decay_t<decltype(row)>, model::struct_varTAT>)
            not_calculated = RowNotCalculated(row, settings);
        else
            not_calculated = RowNotCalculated(row);
        if (!not_calculated) continue;
        auto calculated = row;
        std::string message;
        // The first row that fails ends the run, and the message carries the row's own number and,
        // if it has one, its name.
        if (!CalcEquipmentRow(calculated, message, settings))
            throw base::EInvalidOp(RowFaultMessage(sheet.title, row.Row, row.Name, message));
        row = std::move(calculated);
        changed = true;
    }
    if (changed) sheet.Segments[static_cast<std::size_t>(k)] = std::move(segment);
    return changed;
}

}  // namespace

bool CalcEquipmentRow(model::struct_varTAT& row, std::string& message) {
    return CalcEquipmentRow(row, message, app::Config());
}

bool CalcEquipmentRow(model::struct_varTAT& row, std::string& message, const app::struct_varConfig& settings) {
    // A negative scheme means the type has no calculation, so the row is refused before any of its
    // values are filled in.
    if (model::GetTATScheme(row) < 0) {
        message = app::LangText("tat.validation.type");
        return false;
    }
    // The fill-in steps and the model write into this copy. CalcTATModel may throw halfway, and
    // the caller's row must then still hold its old values.
    model::struct_varTAT work = row;
    // Both fill-in steps must come before the model, which reads the voltages and phase data from
    // the row.
    FillCalcVoltages(work);
    CopyPhaseAToEmptyPhases(work);
    try {
        model::struct_TATCalcData data;
        model::CalcTATModel(work, data, settings);
    } catch (const std::exception& e) {
        message = e.what();
        return false;
    }
    row = std::move(work);
    // Clears text that an earlier failed call may have left in the caller's string.
    message.clear();
    return true;
}

bool CalcEquipmentRow(model::struct_varReac& row, std::string& message) {
    return CalcEquipmentRow(row, message, app::Config());
}

bool CalcEquipmentRow(model::struct_varReac& row, std::string& message, const app::struct_varConfig& settings) {
    // No copy is made at this level; CalcSheetRows passes in a copy of its own and discards it on
    // failure.
    return model::CalcReactorTask(row, message, settings);
}

bool CalcUncalculatedEquipmentRows(model::struct_Task& task) { return CalcUncalculatedEquipmentRows(task, app::Config()); }

bool CalcUncalculatedEquipmentRows(model::struct_Task& task, const app::struct_varConfig& settings) {
    bool changed = false;
    if (task.General.Tab_El == model::kTabTAT) {
        if (model::struct_sheetTATs* sheet = model::CurrentTATSheet(task))
            changed = CalcSheetRows<model::struct_sheetTATs, model::TATSheetStore>(*sheet, settings);
    } else if (task.General.Tab_El == model::kTabReac) {
        if (model::struct_sheetREACs* sheet = model::CurrentReacSheet(task))
            changed = CalcSheetRows<model::struct_sheetREACs, model::ReacSheetStore>(*sheet, settings);
    }
    // Reached only if no row failed. The mark is cleared only for a real change, so a task whose
    // rows were all calculated stays saved.
    if (changed) task.General.TaskSaved = false;
    return changed;
}

}  // namespace korv::calc
