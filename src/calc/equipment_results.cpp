/*
 * Turns the rows of a transformer or reactor sheet into segment results, one result per row kept.
 * CalcTATSegment and CalcReactorSegment walk the rows, pass over those with a negative id or with
 * no calculated values, build the row's branches and store the result in the column derived from
 * the row's index. The transformer branch builder also serves the not-calculated check, so the
 * check judges the very branches that would be written. For transformers the zero-sequence ratio
 * goes in before the branches are built and the unit conversion comes after. A separate
 * zero-sequence network, where the row needs one, travels in the same result.
 */
#include "calc/equipment_results.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "base/text.h"
#include "settings/settings.h"
#include "model/complex_math.h"
#include "model/reactor_model.h"
#include "model/tat_records.h"
#include "model/result_records.h"
#include "model/result_tables.h"
#include "model/tat_model.h"
#include "model/tat_records.h"
#include "model/tat_scheme.h"
#include "model/tat_zero_sequence.h"

namespace korv::calc {

using namespace korv::model;

namespace {

struct_SegmentResult NewEquipmentResult(int index, const std::string& name,
                                        const std::string& title) {
    struct_SegmentResult seg;
    seg.TypeSegment = 3;
    seg.Task_Col = 3;
    // The index is the row's position in its segment, so row 0 goes to column 3 and row 4 to
    // column 7. idCurrent is left for StoreEquipmentResult, which knows the place in the list.
    seg.Calc_Col = index + 3;
    seg.name = name;
    seg.title = title;
    seg.len = 0;
    return seg;
}

// A branch between a winding's bus and the star point, in the direction its
// referral flag asks for.
void AppendOriented(struct_SegmentResult& seg, const std::string& bus, const std::string& center,
                    int flag, int value, const struct_Z01& pair) {
    // The impedances are the same either way; the flag decides which end is written as the first
    // bus.
    if (flag == value)
        AppendBranchResult(seg, bus, center, pair.Z1, pair.Z0);
    else
        AppendBranchResult(seg, center, bus, pair.Z1, pair.Z0);
}

// V_VSN picks the winding that is written first, from its bus to the star point. The other two
// take their direction from S_VSN and N_VSN. A value outside 0 to 2 adds no branch.
void AppendThreeWindingCircuits(struct_SegmentResult& seg, const struct_varTAT& row,
                                bool autotransformer) {
    const std::string& c = row.Bus_Center;
    const int s = row.S_VSN, n = row.N_VSN;
    switch (row.V_VSN) {
        case 0:
            AppendBranchResult(seg, row.Bus_VN, c, row.Z_VN.Z1, row.Z_VN.Z0);
            AppendOriented(seg, row.Bus_SN, c, s, 1, row.Z_SN);
            AppendOriented(seg, row.Bus_NN, c, n, 1, row.Z_NN);
            break;
        case 1:
            AppendBranchResult(seg, row.Bus_SN, c, row.Z_SN.Z1, row.Z_SN.Z0);
            AppendOriented(seg, row.Bus_VN, c, s, 1, row.Z_VN);
            AppendOriented(seg, row.Bus_NN, c, n, 1, row.Z_NN);
            break;
        case 2:
            AppendBranchResult(seg, row.Bus_NN, c, row.Z_NN.Z1, row.Z_NN.Z0);
            // Here S_VSN steers the high-voltage branch and N_VSN the medium-voltage one, and the
            // value that means "from the bus" depends on the type. With S_VSN = 0 an ordinary
            // transformer gets Bus_VN to centre, an autotransformer centre to Bus_VN.
            AppendOriented(seg, row.Bus_VN, c, s, autotransformer ? 1 : 0, row.Z_VN);
            AppendOriented(seg, row.Bus_SN, c, n, 1, row.Z_SN);
            break;
        default:
            break;
    }
}

void AppendTATCircuits(struct_SegmentResult& seg, const struct_varTAT& row) {
    const struct_TAT& tat = row.TAT;
    const std::string& c = row.Bus_Center;
    // A third low-voltage section is held in Bus_NN and Z_NN, beside the NN1 and NN2 pairs; with
    // any other n_nn those two fields add no branch in types 2 and 3.
    const bool three_sections = tat.n_nn == 3;
    switch (tat.T_Type) {
        case 0:
            if (tat.N_Windings == 3) {
                AppendThreeWindingCircuits(seg, row, false);
            } else if (row.V_VSN == 0) {
                // Two windings make a single branch between the two buses, without the star point.
                // All of the impedance is in Z_VN, and V_VSN merely swaps the ends.
                AppendBranchResult(seg, row.Bus_VN, row.Bus_NN, row.Z_VN.Z1, row.Z_VN.Z0);
            } else {
                AppendBranchResult(seg, row.Bus_NN, row.Bus_VN, row.Z_VN.Z1, row.Z_VN.Z0);
            }
            break;
        case 1:
            AppendThreeWindingCircuits(seg, row, true);
            break;
        case 2:
            if (row.V_VSN == 0) {
                AppendBranchResult(seg, row.Bus_VN, c, row.Z_VN.Z1, row.Z_VN.Z0);
                AppendOriented(seg, row.Bus_NN1, c, row.N_VSN, 1, row.Z_NN1);
                AppendOriented(seg, row.Bus_NN2, c, row.N_VSN, 1, row.Z_NN2);
                if (three_sections) AppendOriented(seg, row.Bus_NN, c, row.N_VSN, 1, row.Z_NN);
            } else if (row.V_VSN == 1) {
                AppendBranchResult(seg, row.Bus_NN1, c, row.Z_NN1.Z1, row.Z_NN1.Z0);
                AppendBranchResult(seg, row.Bus_NN2, c, row.Z_NN2.Z1, row.Z_NN2.Z0);
                if (three_sections)
                    AppendBranchResult(seg, row.Bus_NN, c, row.Z_NN.Z1, row.Z_NN.Z0);
                AppendOriented(seg, row.Bus_VN, c, row.N_VSN, 0, row.Z_VN);
            }
            break;
        case 3:
            // This type has two joints: the star point joins VN, SN and Z_Center, and Z_Center
            // leads to Bus_F, where the low-voltage sections are attached. No direction flag is
            // read.
            AppendBranchResult(seg, row.Bus_VN, c, row.Z_VN.Z1, row.Z_VN.Z0);
            AppendBranchResult(seg, row.Bus_SN, c, row.Z_SN.Z1, row.Z_SN.Z0);
            AppendBranchResult(seg, row.Bus_F, c, row.Z_Center.Z1, row.Z_Center.Z0);
            AppendBranchResult(seg, row.Bus_NN1, row.Bus_F, row.Z_NN1.Z1, row.Z_NN1.Z0);
            if (three_sections)
                AppendBranchResult(seg, row.Bus_NN, row.Bus_F, row.Z_NN.Z1, row.Z_NN.Z0);
            AppendBranchResult(seg, row.Bus_NN2, row.Bus_F, row.Z_NN2.Z1, row.Z_NN2.Z0);
            break;
        default:
            break;
    }
}

// Equipment results keep the column of their row, row index + 3, whatever
// rows are left out: the export window places its equipment sections by it
// and the missing-bus check reads columns from 3. (Only line results are
// renumbered from 2, together with their total.)
void StoreEquipmentResult(struct_varSegmentResult& results, const struct_SegmentResult& seg) {
    auto& list = results.Results;
    // The list is kept in ascending Calc_Col, so the first column not below the new one is either
    // the row's earlier result, which is replaced, or the place to insert. With columns 3 and 5
    // stored, column 4 goes between them.
    auto at = std::find_if(list.begin(), list.end(),
                           [&](const struct_SegmentResult& r) { return r.Calc_Col >= seg.Calc_Col; });
    if (at != list.end() && at->Calc_Col == seg.Calc_Col)
        *at = seg;
    else
        list.insert(at, seg);
    // An insertion shifts everything behind it, so all ids are set again to match the list
    // positions.
    for (std::size_t k = 0; k < list.size(); ++k) list[k].idCurrent = static_cast<std::int32_t>(k);
}

// The row keeps the magnetizing admittance in S, as the scheme calculation
// gives it; every result is in µS.
void MagnetizingToMicroSiemens(struct_SegmentResult& seg) {
    // The values are scaled in place, so this must run exactly once per result, after the branches
    // are appended: 2.5e-6 S becomes 2.5 µS, and a second pass would multiply it again.
    for (struct_CircuitResult& c : seg.circuits) {
        for (struct_Z* z : {&c.Z.Z1, &c.Z.Z0}) {
            z->B *= 1e6;
            z->G *= 1e6;
        }
    }
}

bool AllBranchesZero(const std::vector<struct_CircuitResult>& circuits) {
    // A row that builds no branch offers nothing to judge by and does not count as uncalculated.
    // Otherwise a single nonzero R or X in either sequence is enough; B and G are not looked at.
    if (circuits.empty()) return false;
    for (const struct_CircuitResult& c : circuits)
        if (c.Z.Z1.R != 0 || c.Z.Z1.X != 0 || c.Z.Z0.R != 0 || c.Z.Z0.X != 0) return false;
    return true;
}

// The branches of a transformer row as the sheet calculation builds them.
struct_SegmentResult TATBranches(const struct_varTAT& line, const app::struct_varConfig& settings) {
    struct_SegmentResult seg;
    // The ratio is applied to a copy, so asking whether a row was calculated does not change the
    // row.
    struct_varTAT row = line;
    ApplyTATZ0Ratio(row, settings);
    AppendTATCircuits(seg, row);
    return seg;
}

}  // namespace

bool RowNotCalculated(const struct_varTAT& row) { return RowNotCalculated(row, app::Config()); }

bool RowNotCalculated(const struct_varTAT& row, const app::struct_varConfig& settings) {
    return AllBranchesZero(TATBranches(row, settings).circuits);
}

bool RowNotCalculated(const struct_varReac& row) {
    const int kind = GetReactorKind(row.Reac);
    // For kinds 1, 2 and 9 the missing calculation mark is not decisive; their branches are built
    // and judged by value like those of a calculated row.
    if (!row.ModelCalculated && kind != 1 && kind != 2 && kind != 9) return true;
    TReactorTaskBranches branches;
    BuildReactorBranches(branches, row);
    if (branches.empty()) return false;
    for (const TReactorTaskBranch& b : branches)
        if (b.Z.Z1.R != 0 || b.Z.Z1.X != 0 || b.Z.Z0.R != 0 || b.Z.Z0.X != 0) return false;
    return true;
}

void FillTATZeroResult(TTATZeroNetworkResult& zero, const struct_varTAT& row,
                       const app::struct_varConfig& settings) {
    if (!TATNeedsZeroNetwork(row)) return;
    const struct_TAT& tat = row.TAT;
    // Set before anything can fail, so a result that ends with an error text still says that the
    // row has its own zero-sequence topology.
    zero.UsesSeparateTopology = true;
    auto& buses = zero.PortBuses;
    auto bus = [&buses](TTATZeroPort port) -> std::string& {
        // Ports are counted from znHV, which therefore takes element 0 of the bus array.
        return buses[static_cast<std::size_t>(port) - znHV];
    };
    bus(znHV) = base::Trim(row.Bus_VN);
    if (tat.T_Type == 1 || tat.T_Type == 3 || (tat.T_Type == 0 && tat.N_Windings == 3))
        bus(znMV) = base::Trim(row.Bus_SN);
    if (tat.T_Type == 2 || tat.T_Type == 3) {
        bus(znLV1) = base::Trim(row.Bus_NN1);
        if (tat.n_nn == 3) {
            // With three sections Bus_NN is the middle port and Bus_NN2 moves to the third, the
            // same order in which type 3 writes its branches. With two sections Bus_NN2 is the
            // second port.
            bus(znLV2) = base::Trim(row.Bus_NN);
            bus(znLV3) = base::Trim(row.Bus_NN2);
        } else {
            bus(znLV2) = base::Trim(row.Bus_NN2);
        }
    } else {
        bus(znLV1) = base::Trim(row.Bus_NN);
    }
    try {
        zero.Model = BuildTATZeroNetwork(row, settings);
    } catch (const std::exception& e) {
        // A failed network is recorded as text instead of being thrown on, so the row keeps its
        // ordinary branches and the remaining rows are still calculated. No ground branch is set
        // in that case.
        zero.ErrorText = e.what();
        return;
    }
    const TATZeroInputResult input = GetTATZeroInput(row, zero.Model, settings);
    if (!input.found) return;
    const std::string& port_bus = bus(input.port);
    // The ground branch needs a bus to start from, so an empty port bus ends in an error text and
    // leaves the branch unset.
    if (port_bus.empty()) {
        zero.ErrorText = "TAT: Missing bus number for the grounded winding";
        return;
    }
    zero.GroundBranch.Present = true;
    zero.GroundBranch.Bus1 = port_bus;
    zero.GroundBranch.Bus2 = "0";
    zero.GroundBranch.Z = input.Z;
}

void CalcTATSegment(struct_varSegmentResult& results, const struct_varSegment_TAT& segment,
                    const app::struct_varConfig& settings) {
    for (std::size_t i = 0; i < segment.Lines.size(); ++i) {
        const struct_varTAT& line = segment.Lines[i];
        if (line.idCurrent < 0) continue;
        // A row never calculated would give a transformer of 0 Ω.
        if (RowNotCalculated(line, settings)) continue;
        // The index counts skipped rows too: if row 1 of rows 0 to 2 is skipped, the results land
        // in columns 3 and 5.
        struct_SegmentResult seg =
            NewEquipmentResult(static_cast<int>(i), line.Name, line.TAT.Title);
        struct_varTAT row = line;
        ApplyTATZ0Ratio(row, settings);
        AppendTATCircuits(seg, row);
        MagnetizingToMicroSiemens(seg);
        // This takes the row as entered, not the copy that already has the zero-sequence ratio
        // applied.
        FillTATZeroResult(seg.TATZero, line, settings);
        StoreEquipmentResult(results, seg);
    }
}

void CalcReactorSegment(struct_varSegmentResult& results, const struct_varSegment_Reac& segment) {
    for (std::size_t i = 0; i < segment.Lines.size(); ++i) {
        const struct_varReac& row = segment.Lines[i];
        if (row.idCurrent < 0) continue;
        if (RowNotCalculated(row)) continue;
        struct_SegmentResult seg = NewEquipmentResult(static_cast<int>(i), row.Name, row.Reac.Title);
        TReactorTaskBranches branches;
        BuildReactorBranches(branches, row);
        for (const TReactorTaskBranch& b : branches) {
            struct_CircuitResult c;
            // The id is read before the branch is added, so it equals the branch's position: the
            // first gets 0 and Calc_Row 2, the next 1 and 3. Unlike transformer branches, these
            // are not scaled to µS here.
            c.idCurrent = static_cast<int>(seg.circuits.size());
            c.Task_Row = 2;
            c.Calc_Row = c.idCurrent + 2;
            c.Bus1 = b.Bus1;
            c.Bus2 = b.Bus2;
            c.Z.Z1 = NormalizeZ(b.Z.Z1);
            c.Z.Z0 = NormalizeZ(b.Z.Z0);
            seg.circuits.push_back(std::move(c));
        }
        StoreEquipmentResult(results, seg);
    }
}

}  // namespace korv::calc
