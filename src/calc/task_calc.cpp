/*
 * Walks the segments of the task's current line sheet, calculates each one that has rows and is
 * not switched off, and gathers the outcome in task.varResults. CalcLineTask drives this: it
 * checks the cables, prepares and numbers a blank result per segment, lets the line or cable
 * calculation fill it, stores it, then sorts, compacts and totals before the equivalent is built.
 * The details of a run that reaches its end go into a program-wide cache along with the results'
 * stamp. GetCurrentCalcDetails hands them out while that stamp and the task's identity still
 * match. The transformer and reactor entries are shorter and leave the cache alone, but they clear
 * the results.
 */
#include "calc/task_calc.h"

#include <utility>

#include "settings/settings.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "calc/cable_calc.h"
#include "calc/equipment_results.h"
#include "calc/equivalent.h"
#include "calc/line_calc.h"
#include "model/current_sheet.h"
#include "model/result_tables.h"
#include "model/units.h"
#include "model/sheet_store.h"

namespace korv::calc {

using model::struct_CircuitResult;
using model::struct_SegmentResult;
using model::struct_sheetLC;
using model::struct_Task;
using model::struct_varLC;
using model::struct_varSegment_LC;

namespace {

// The last successful line calculation, with the stamp of the results it
// left. Clearing, rebuilding or replacing the results gives them a new
// stamp; a result edited in place (a branch type) keeps it, and with it
// the details.
struct CalcDetailsCache {
    TCalcDetails details;
    // Kept apart from stamp so that the initial 0 is not taken for the stamp of real results.
    bool has_stamp = false;
    std::uint64_t stamp = 0;
    std::string task_name;
    std::int32_t sheet_kind = -1;
    std::int32_t sheet_index = -1;
};

// One instance serves the whole program, so calculating another task replaces the details of the
// one before.
CalcDetailsCache& Cache() {
    static CalcDetailsCache cache;
    return cache;
}

// The pointer leads into the task's own vector and holds only until that vector changes. A Tab_El
// that is no line sheet gives null, and so does an index outside the vector.
struct_sheetLC* LineSheet(struct_Task& task) {
    std::vector<struct_sheetLC>* sheets = nullptr;
    switch (task.General.Tab_El) {
        case model::kTabOverhead: sheets = &task.Line_Models; break;
        case model::kTabCable: sheets = &task.Cable_Models; break;
        case model::kTabOverheadCable: sheets = &task.Line_Cable_Models; break;
        default: return nullptr;
    }
    const std::int32_t index = CurrentLineSheetIndex(task);
    if (index < 0 || index >= static_cast<std::int32_t>(sheets->size())) return nullptr;
    return &(*sheets)[static_cast<std::size_t>(index)];
}

// Must count exactly the entries that NumberCircuitEntries writes, because the result vector is
// sized from it. An overhead row with two circuits and two shields, one of them in mode 3, counts
// 3; a cable row counts 1; other segment types count 0.
std::int32_t CircuitCount(const struct_varSegment_LC& segment) {
    std::int32_t n = 0;
    for (const struct_varLC& row : segment.Lines) {
        if (segment.General.TypeSegment == 0) {
            n += static_cast<std::int32_t>(row.Line.Circuits.size());
            for (const auto& shield : row.Line.Neutrales)
                if (shield.mode == 3) ++n;
        } else if (segment.General.TypeSegment == 1) {
            ++n;
        }
    }
    return n;
}

// Result rows follow the task rows: a gap between row numbers leaves the
// same gap between Calc_Row values, and a row with several circuits pushes
// the later rows down by its extra entries.
void NumberCircuitEntries(const struct_varSegment_LC& segment, struct_SegmentResult& result) {
    // front() below needs at least one row.
    if (segment.Lines.empty()) return;
    std::int32_t next = segment.Lines.front().Row;
    std::int32_t expected = next;
    std::size_t slot = 0;
    // Fills the next free slot and moves the running row number on. Slots are used in call order,
    // so the calls must follow the order of the circuits in the result.
    auto entry = [&](std::int32_t task_row, const std::string& bus1, const std::string& bus2,
                     std::int32_t par, std::int32_t nel, bool nal) {
        if (slot >= result.circuits.size()) return;
        struct_CircuitResult& c = result.circuits[slot++];
        c.Task_Row = task_row;
        c.Calc_Row = next;
        // Zero-based counterpart of Calc_Row: row 2 gets 0, row 3 gets 1.
        c.idCurrent = next - 2;
        c.Z.Z1 = {};
        c.Z.Z1.R = 1;
        c.Z.Z1.X = 1;
        c.Z.Z0 = {};
        c.Z.Z0.R = 10;
        c.Z.Z0.X = 10;
        c.Bus1 = bus1;
        c.Bus2 = bus2;
        c.Par = par;
        c.Nel = nel;
        c.NAL = nal;
        ++next;
    };
    for (const struct_varLC& row : segment.Lines) {
        // Rows must be sorted by now. With task rows 2, 3 and 6, where row 2 has two circuits, row
        // 2 takes Calc_Row 2 and 3 and row 3 takes 4. At row 6 expected is 4, so next rises from 5
        // by 2 and the entry lands on 7. A repeated row number opens no gap.
        if (row.Row > expected) {
            next += row.Row - expected;
            expected = row.Row + 1;
        } else {
            ++expected;
        }
        // Circuits come before the shield wires of the same row, and only the shield entries carry
        // NAL.
        if (segment.General.TypeSegment == 0) {
            for (const auto& cn : row.Line.Circuits)
                entry(row.Row, cn.Bus1, cn.Bus2, cn.Par, cn.Nel, false);
            for (const auto& shield : row.Line.Neutrales)
                if (shield.mode == 3)
                    entry(row.Row, shield.Bus1, shield.Bus2, shield.Par, shield.Nel, true);
        } else if (segment.General.TypeSegment == 1) {
            entry(row.Row, row.Cable.Bus1, row.Cable.Bus2, 0, 0, false);
        }
    }
}

// With the phase-domain method a failure takes the results with it here;
// otherwise the Calculate action decides.
void FailCalculation(struct_Task& task, bool phase_method) {
    if (!phase_method) return;
    task.General.fCalc = false;
    model::ClearResults(task.varResults);
}

}  // namespace

// Changes the segment as well as building the result, since its rows are sorted in place. A
// segment without rows returns early with the header values and no circuits.
struct_SegmentResult PrepareSegmentResult(struct_varSegment_LC& segment, std::int32_t position) {
    const auto& g = segment.General;
    struct_SegmentResult result;
    result.TypeSegment = g.TypeSegment;
    result.Task_Col = g.Col;
    result.name = g.name;
    // Every consumer of a result reads km. A switched-off segment is never
    // calculated and needs no valid unit.
    result.len = g.flagPoT ? 0 : model::SegmentLengthKm(g);
    // The first segment, at position 0, gets column 2, the same number CalcLineTask stores it
    // under.
    result.Calc_Col = position + 2;
    if (segment.Lines.empty()) return result;
    // Sized before numbering, because the numbering stops at the end of this vector and never
    // extends it.
    result.circuits.assign(static_cast<std::size_t>(CircuitCount(segment)), {});
    result.mutuals.clear();
    // The gap logic compares each row with the one before, so sorting has to come first.
    model::SortLCRows(segment);
    NumberCircuitEntries(segment, result);
    return result;
}

// Returns the stored index unchecked; LineSheet does the range check.
std::int32_t CurrentLineSheetIndex(const struct_Task& task) {
    switch (task.General.Tab_El) {
        case model::kTabOverhead: return task.General.Tab_SheetVL;
        case model::kTabCable: return task.General.Tab_SheetKL;
        case model::kTabOverheadCable: return task.General.Tab_SheetVLKL;
        default: return -1;
    }
}

std::vector<std::string> CalcLineTask(struct_Task& task) { return CalcLineTask(task, app::Config()); }

std::vector<std::string> CalcLineTask(struct_Task& task, const app::struct_varConfig& settings) {
    CalcDetailsCache& cache = Cache();
    // Emptied before anything can return or throw, so a run that ends early leaves no details from
    // the previous one.
    cache = CalcDetailsCache{};
    std::vector<std::string> skipped;

    // Without fCalc the existing results stay as they are; they are cleared only past this point.
    if (!task.General.fCalc) return skipped;
    const bool m = settings.Method == 1;
    model::ClearResults(task.varResults);

    struct_sheetLC* sheet = LineSheet(task);
    if (sheet == nullptr) return skipped;
    if (sheet->Segments.empty() || model::LastSheetRow(*sheet) == 0) {
        task.General.fCalc = false;
        return skipped;
    }

    // The cables of the whole sheet are checked before any segment is calculated, so a fault in
    // the last one stops the run before any result is stored. Here fCalc is cleared whatever the
    // method.
    for (const struct_varSegment_LC& segment : sheet->Segments) {
        if (segment.General.TypeSegment != 1 || segment.General.flagPoT) continue;
        const std::string faults = CheckCableRow(segment);
        if (faults.empty()) continue;
        task.General.fCalc = false;
        throw base::EInvalidOp(SegmentFaultMessage(segment.General.name, faults));
    }

    std::vector<TSegmentCalcDetails> details;
    details.reserve(sheet->Segments.size());
    for (std::size_t p = 0; p < sheet->Segments.size(); ++p) {
        struct_varSegment_LC& segment = sheet->Segments[p];
        const auto& g = segment.General;
        if (segment.Lines.empty()) {
            skipped.push_back(g.name);
            continue;
        }
        // Prepared even for a switched-off segment, whose result is then dropped; the lasting
        // effect in that case is that its rows are sorted.
        struct_SegmentResult result = PrepareSegmentResult(segment, static_cast<std::int32_t>(p));
        model::NumberResultCircuits(result);

        if (g.flagPoT) {
            skipped.push_back(g.name);
            continue;
        }
        TSegmentCalcDetails d;
        d.SegmentId = segment.idCurrent;
        d.SegmentNo = g.Col;
        d.Name = g.name;
        d.Kind = g.TypeSegment;
        d.Frequency = settings.F;
        d.Steps = g.Step;
        const std::uint8_t method = m ? 1 : 0;
        d.LengthKm = result.len;
        // The check and the calculation share one handler, so a failure in either goes through
        // FailCalculation and then passes on unchanged.
        try {
            if (g.TypeSegment == 0) {
                // Every position message names its segment, as the cable
                // pre-check's messages do.
                try {
                    CheckConductorPositions(segment, settings);
                } catch (const base::EArgumentException& e) {
                    throw base::EArgumentException(SegmentFaultMessage(g.name, e.what()));
                }
                CalcOverheadSegment(segment, result, &d, method, settings);
            }
            else if (g.TypeSegment == 1)
                CalcCableSegment(segment, result, &d, method, settings);
        } catch (...) {
            FailCalculation(task, m);
            throw;
        }
        // The key comes from the sheet position, so skipped segments leave holes: with the second
        // of three left out, the results are stored under 2 and 4.
        model::StoreSegmentResult(task.varResults, static_cast<std::int32_t>(p) + 2, result);
        details.push_back(std::move(d));
    }

    // Reached when all segments were skipped; the caller still gets their names.
    if (task.varResults.Results.empty()) {
        task.General.fCalc = false;
        return skipped;
    }

    model::SortSegmentResults(task.varResults);
    model::CompactCalcRows(task.varResults);
    model::BuildAllResultTable(task.varResults);
    try {
        BuildEquivalentResult(task.varResults, smEquivalent);
    } catch (...) {
        FailCalculation(task, m);
        throw;
    }
    // BuildEquivalentResult works on the same result set, so the order is established once more
    // before the run ends.
    model::SortSegmentResults(task.varResults);

    // Filled only after the last step that can fail. The stamp is read after the final change to
    // the results; read earlier, it could already be out of date.
    cache.details.Segments = std::move(details);
    cache.has_stamp = true;
    cache.stamp = task.varResults.stamp;
    cache.task_name = task.General.Task_Name;
    cache.sheet_kind = task.General.Tab_El;
    cache.sheet_index = CurrentLineSheetIndex(task);
    return skipped;
}

void CurrentTATSegmentCalc(struct_Task& task) { CurrentTATSegmentCalc(task, app::Config()); }

void CurrentTATSegmentCalc(struct_Task& task, const app::struct_varConfig& settings) {
    // Clearing first means that a segment without rows leaves empty results, not those of an
    // earlier run. It also gives the results a new stamp, which ends the validity of cached line
    // details.
    model::ClearResults(task.varResults);
    const auto segment = model::GetCurrentTATSegment(task, 2);
    if (!segment.Lines.empty()) CalcTATSegment(task.varResults, segment, settings);
}

void CurrentReacSegmentCalc(struct_Task& task) {
    model::ClearResults(task.varResults);
    const auto segment = model::GetCurrentReacSegment(task, 2);
    if (!segment.Lines.empty()) CalcReactorSegment(task.varResults, segment);
}

TCalcDetails GetCurrentCalcDetails() { return GetCurrentCalcDetails(model::CurrentTask(), app::Config()); }

TCalcDetails GetCurrentCalcDetails(const struct_Task& task) { return GetCurrentCalcDetails(task, app::Config()); }

TCalcDetails GetCurrentCalcDetails(const struct_Task& task, const app::struct_varConfig& settings) {
    const CalcDetailsCache& cache = Cache();
    // The order of the tests matters: front() may be called only after the list is known not to be
    // empty. For the method, only whether it equals 1 is compared.
    const bool valid = task.General.fCalc && task.General.Task_Name == cache.task_name &&
                       task.General.Tab_El == cache.sheet_kind &&
                       CurrentLineSheetIndex(task) == cache.sheet_index &&
                       !cache.details.Segments.empty() &&
                       (settings.Method == 1) == (cache.details.Segments.front().Method == 1) &&
                       cache.has_stamp && task.varResults.stamp == cache.stamp;
    // The caller gets a copy, so a later calculation cannot change it underneath; no segments
    // means nothing valid was held.
    return valid ? cache.details : TCalcDetails{};
}

}  // namespace korv::calc
