/*
 * Writes the transformer branch sheet as three blocks, one below the other: branches of both
 * sequences, zero-sequence inputs and neutral grounding. BuildTatBranchExportSheet pairs each
 * result with its input row in a Unit, which answers questions about labels, buses and ratios, and
 * one TatSheetWriter then goes over the units once per block. The writer's public row is the
 * shared cursor, so the order of calls is the order on the sheet. UsesSeparateTopology decides
 * whether a unit's zero-sequence rows repeat its circuits or come from its own network.
 */
#include "export/branch_sheets.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "app/languages.h"
#include "app/settings.h"
#include "base/numbers.h"
#include "model/current_sheet.h"
#include "model/tat_model.h"
#include "model/units.h"

namespace korv::exportx {

using app::LangText;
using model::struct_SegmentResult;
using model::struct_varTAT;
using model::struct_Z;

namespace {

constexpr TExportColor kCaptionFill = 0x00F5F1E8;
// ZeroModelStatus compares ErrorText with this for equality, so any difference in wording would
// send the raw message to the sheet in place of the translated one.
constexpr const char* kNoGroundBusError = "TAT: Missing bus number for the grounded winding";

std::string Number(double v) { return base::FormatGeneral(v); }

// One transformer of the sheet: its row, its result and what both say
// about its windings.
struct Unit {
    // Neither pointer owns its target. The row lives in the segment held by
    // BuildTatBranchExportSheet and the result in its task, so a Unit must not outlive that call.
    const struct_varTAT* row = nullptr;
    const struct_SegmentResult* result = nullptr;
    std::string id;
    std::string model;
    bool autotransformer = false;
    bool middle = false;  // has an MV winding
    std::int32_t split = 0;  // LV sections; 0 when the LV winding is not split
    std::int32_t scheme = -1;

    // The LV label gets a number only when the winding is split. Ports 4 and 5 are labelled
    // without looking at split, so callers must first decide whether the unit has them.
    std::string PortLabel(std::int32_t port) const {
        const auto& t = app::Local();
        switch (port) {
            case 1: return t.ssVN;
            case 2: return t.ssSN;
            case 3: return split >= 1 ? t.ssNN + "1" : t.ssNN;
            case 4: return t.ssNN + "2";
            case 5: return t.ssNN + "3";
            default: return {};
        }
    }

    // Terminals return their network bus, which may be empty. Inner nodes have no network bus and
    // get a name built from the unit id, which keeps them distinct between transformers. Neutral
    // group n is node 7 + n, so node 9 gives the id followed by -N2.
    std::string PortBus(std::int32_t node) const {
        if (node == model::znGround) return "0";
        if (node >= model::znHV && node <= model::znLV3)
            return result->TATZero.PortBuses[static_cast<std::size_t>(node - model::znHV)];
        if (node == model::znCore) return id + "-C";
        if (node == model::znSplit) return id + "-M";
        return id + "-N" + std::to_string(node - 7);
    }

    // The first match wins, so the order of the tests decides the label when two windings carry
    // the same bus. A bus that matches nothing is shown as it is.
    std::string BusLabel(const std::string& bus) const {
        const struct_varTAT& r = *row;
        if (bus.empty()) return "?";
        if (bus == r.Bus_VN) return PortLabel(1);
        // Without an MV winding Bus_SN is ignored, so a value in that field cannot give another
        // bus the MV label.
        if (bus == r.Bus_SN && middle) return PortLabel(2);
        if (bus == r.Bus_Center) return LangText("export.tat.center");
        if (bus == r.Bus_F) return LangText("export.tat.split");
        // With three sections Bus_NN is the second one and Bus_NN2 the third; with fewer, Bus_NN2
        // is the second. The two cases therefore cannot share one chain of tests.
        if (split == 3) {
            if (bus == r.Bus_NN1) return PortLabel(3);
            if (bus == r.Bus_NN) return PortLabel(4);
            if (bus == r.Bus_NN2) return PortLabel(5);
        } else if (split >= 1) {
            if (bus == r.Bus_NN1) return PortLabel(3);
            if (bus == r.Bus_NN2) return PortLabel(4);
        } else if (bus == r.Bus_NN) {
            return PortLabel(3);
        }
        return bus;
    }

    std::string BranchName(const model::struct_CircuitResult& c) const {
        return BusLabel(c.Bus1) + " → " + BusLabel(c.Bus2);
    }

    // With calc_09Z1 set, a bare Z₁ is written with its factor 1 and a word is added: manual when
    // the manual ratio is above zero, rated otherwise.
    std::string RatioText(bool russian) const {
        std::string text = model::FormatZ0Ratio(russian, model::GetTATZ0Ratio(*row));
        if (!row->calc_09Z1) return text;
        if (text == "Z₁") text = "1·Z₁";
        return text + " " + LangText(model::GetTATManualZ0Ratio(*row) > 0 ? "tat.zero.manual" : "tat.zero.rated");
    }

    // An error text outranks the model status, and the estimate with its ratio is given only when
    // neither reports a problem.
    std::string ZeroModelStatus(bool russian) const {
        const model::TTATZeroNetworkResult& z = result->TATZero;
        if (z.ErrorText == kNoGroundBusError) return LangText("export.tat.no_ground_bus");
        if (!z.ErrorText.empty()) return z.ErrorText;
        if (z.Model.Status == model::zmUnsupported) return LangText("export.tat.zero_unsupported");
        return LangText("export.tat.winding_estimate") + " " + RatioText(russian);
    }

    // Bounds the loops over Branches, so a negative count gives no passes and a large one stops at
    // kTATZeroMaxBranches.
    std::int32_t ModelBranchCount() const {
        return std::clamp(result->TATZero.Model.BranchCount, 0, model::kTATZeroMaxBranches);
    }
};

Unit MakeUnit(const struct_varTAT& row, const struct_SegmentResult& result, std::size_t position) {
    Unit u;
    u.row = &row;
    u.result = &result;
    // The number follows the place in the result list, counted from 1 with two digits. If the
    // second result is empty, the units are numbered 01 and 03.
    u.id = LangText("export.tat.id_prefix") + base::Format("%.2d", {static_cast<long long>(position + 1)});
    u.model = result.title;
    u.scheme = model::GetTATScheme(row);
    const std::int32_t s = u.scheme;
    u.autotransformer = s == 30 || s == 31 || (s >= 40 && s <= 43);
    u.middle = u.autotransformer || s == 11 || s == 13;
    // n_nn is used only for schemes 20 to 23 and 40 to 43. Scheme 41 with n_nn = 2 gives an
    // autotransformer with an MV winding and two LV sections; scheme 30 gives split 0 whatever
    // n_nn holds.
    u.split = ((s >= 20 && s <= 23) || (s >= 40 && s <= 43)) ? row.TAT.n_nn : 0;
    return u;
}

// Holds a reference to the sheet, which must outlive the writer. Columns are counted from 1.
class TatSheetWriter {
public:
    TatSheetWriter(TExportSheet& sheet, bool russian) : sheet_(sheet), russian_(russian) {}

    // Next row to write. Text and Texts leave it in place so that further cells can join the same
    // row; the methods that write whole rows move it past them.
    std::int32_t row = 3;

    void Text(std::int32_t col, const std::string& text) {
        // Grows the sheet by 64 rows at a time. The spare rows are cut off at the end of
        // BuildTatBranchExportSheet.
        if (row >= sheet_.RowCount) sheet_.RowCount += 64;
        sheet_.SetCellText(col, row, text);
    }

    // An empty string still takes up its column, so callers use "" to skip a cell and keep the
    // later ones in place.
    void Texts(std::initializer_list<std::string> texts) {
        std::int32_t col = 1;
        for (const std::string& t : texts) Text(col++, t);
    }

    // A bold caption over the table's width.
    void Caption(const std::string& text, std::int32_t width) {
        Text(1, text);
        // Every cell of the width is created and styled before the merge, not just the first one
        // that holds the text.
        for (std::int32_t c = 1; c <= width; ++c) {
            TExportCell& cell = sheet_.GetOrCreateCell(c, row);
            cell.FontStyle |= kFontBold;
            cell.FillColor = kCaptionFill;
        }
        sheet_.MergeCells(1, row, width, 1);
        ++row;
    }

    void Headings(const std::vector<std::string>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto c = static_cast<std::int32_t>(i) + 1;
            Text(c, texts[i]);
            TExportCell& cell = sheet_.GetOrCreateCell(c, row);
            cell.FontStyle |= kFontBold;
            cell.FillColor = kSystemButtonFace;
        }
        ++row;
    }

    // branch_type -1 leaves the type column empty.
    void BranchRow(const Unit& u, const std::string& sequence, const std::string& branch, const std::string& bus1,
                   const std::string& bus2, std::string note, const struct_Z& z, std::int32_t branch_type,
                   bool with_kt) {
        // A delta loop has no buses by design, so it must not be reported as missing them. It is
        // recognised by its translated name, so ZeroNetworkRow has to build that name from the
        // same key.
        if ((bus1.empty() || bus2.empty()) && branch != LangText("export.tat.delta_loop")) {
            if (!note.empty()) note += ". ";
            note += LangText("export.missing_bus");
        }
        Texts({u.id, sequence, branch, note, bus1, bus2, Number(z.R), Number(z.X)});
        // Column 9 stays blank for rows of the separate zero-sequence network, where the ratio is
        // told in the note.
        if (with_kt) Text(9, Number(z.K));
        const model::Polar polar = model::PolarDegMin(z.R, z.X);
        Text(10, Number(polar.modulus));
        // A zero impedance has no direction, so its angle cell is left empty.
        if (polar.modulus != 0) Text(11, base::FormatPattern(polar.angle, "0.00"));
        if (branch_type >= 0) sheet_.SetCellInt(12, row, branch_type);
        ++row;
    }

    void EquipmentRows(const Unit& u) {
        const struct_SegmentResult& res = *u.result;
        std::string caption = u.id + "  " + u.model;
        if (!res.name.empty()) caption += "  " + res.name;
        caption += "   " + LangText("export.equipment_type") + " " + std::to_string(u.scheme) + ", " +
                   std::to_string(u.row->TAT.N_Phase) + " " + LangText("export.phase_suffix");
        Caption(caption, 12);

        const std::string positive = LangText("export.positive");
        const std::string zero = LangText("export.zero");
        // A negative idCurrent marks an empty circuit entry, which gets no row in either sequence.
        for (const auto& c : res.circuits)
            if (c.idCurrent >= 0) BranchRow(u, positive, u.BranchName(c), c.Bus1, c.Bus2, "", c.Z.Z1, c.Tip, true);

        const model::TTATZeroNetworkResult& z = res.TATZero;
        // Without its own network the zero sequence runs over the same circuits as the positive
        // one, with Z0 in place of Z1 and a note that the value is an estimate.
        if (!z.UsesSeparateTopology) {
            const std::string note = LangText("export.tat.estimate") + " " + u.RatioText(russian_);
            for (const auto& c : res.circuits)
                if (c.idCurrent >= 0) BranchRow(u, zero, u.BranchName(c), c.Bus1, c.Bus2, note, c.Z.Z0, c.Tip, true);
        } else if (z.GroundBranch.Present) {
            // One branch to the ground stands for the whole zero-sequence network here. Its type
            // is 1 only when R and X are both exactly 0, and 0 otherwise.
            const model::TTATZeroGroundBranch& g = z.GroundBranch;
            BranchRow(u, zero, LangText("export.tat.ground_equivalent"), g.Bus1, g.Bus2,
                      LangText("export.tat.includes_neutral") + " " + u.RatioText(russian_), g.Z,
                      g.Z.R == 0 && g.Z.X == 0 ? 1 : 0, false);
        } else {
            // The status goes first, into the note column, and the model's branches follow. A
            // model with no branches leaves the status row alone.
            Texts({u.id, zero, "", u.ZeroModelStatus(russian_)});
            ++row;
            for (std::int32_t k = 0; k < u.ModelBranchCount(); ++k) ZeroNetworkRow(u, z.Model.Branches[static_cast<std::size_t>(k)]);
        }
    }

    void ZeroNetworkRow(const Unit& u, const model::TTATZeroBranch& b) {
        std::string bus1 = u.PortBus(b.FromNode);
        std::string bus2 = u.PortBus(b.ToNode);
        std::string branch, note;
        // Stays -1, an empty type cell, for all kinds but grounding.
        std::int32_t type = -1;
        // Winding and delta branches refer to a further node through a ratio. The two bus columns
        // cannot show it, so the note names that node and the ratio.
        auto ratio_note = [&] {
            return LangText("export.tat.reference") + " " + u.PortBus(b.ReferenceNode) +
                   LangText("export.tat.ratio") + " " + Number(b.Ratio);
        };
        switch (b.Kind) {
            case model::zbWinding:
                branch = u.PortLabel(b.FromNode);
                note = ratio_note();
                break;
            case model::zbDelta:
                branch = LangText("export.tat.delta_loop");
                // The loop lies between no pair of buses, so both cells are blanked; BranchRow
                // exempts this branch name from the missing-bus note.
                bus1.clear();
                bus2.clear();
                note = ratio_note();
                break;
            case model::zbInternal: branch = LangText("export.tat.internal_link"); break;
            case model::zbGrounding:
                branch = LangText("export.tat.neutral_to_ground");
                type = 0;
                if (b.Z.R == 0 && b.Z.X == 0) {
                    type = 1;
                    note = LangText("export.tat.solid_ground");
                }
                break;
        }
        BranchRow(u, LangText("export.zero"), branch, bus1, bus2, note, b.Z, type, false);
    }

    void InputRows(const Unit& u) {
        const model::TTATZeroNetworkResult& z = u.result->TATZero;
        for (std::int32_t port = 1; port <= model::kTATZeroPortCount; ++port) {
            // Ports the unit does not have are skipped. A unit with two LV sections and no MV
            // winding gets rows for ports 1, 3 and 4.
            if ((port == 2 && !u.middle) || (port == 4 && u.split < 2) || (port == 5 && u.split < 3)) continue;
            const model::TTATZeroInput& input = z.Model.Inputs[static_cast<std::size_t>(port - 1)];
            const bool closed = input.Status == model::ziFinite;
            std::string status;
            // A finite input is reported as closed whatever the model status is. Reasons for a
            // single port are used only with an approximate model; otherwise the status of the
            // whole model is shown.
            if (closed) {
                status = LangText("export.tat.closed_path");
            } else if (z.Model.Status == model::zmApproximate) {
                status = LangText(input.Status == model::ziBlocked    ? "export.tat.no_external_path"
                                  : input.Status == model::ziNoReturn ? "export.tat.no_return_path"
                                                                      : "export.tat.port_absent");
            } else {
                status = u.ZeroModelStatus(russian_);
            }
            // Port numbers serve directly as node numbers here, which holds because the terminals
            // come first in the node numbering.
            const std::string bus = u.PortBus(port);
            if (bus.empty()) status += ". " + LangText("export.missing_bus");
            Texts({u.id, u.model, u.PortLabel(port), status, bus, "", "", LangText("export.tat.separate_model")});
            // R0 and X0 are written only for a closed path. A blank keeps an open port from being
            // read as zero impedance.
            if (closed) {
                Text(6, Number(input.Z.R));
                Text(7, Number(input.Z.X));
            }
            ++row;
        }
    }

    void NeutralRows(const Unit& u) {
        const struct_varTAT& r = *u.row;
        // Format 0 has one reactance tied to no winding, so it is reported as unassigned, and a
        // zero value gives no row. Only format 1 goes on to the groups below.
        if (r.NeutralFormat == 0) {
            if (r.Z_reac == 0) return;
            Texts({u.id, u.model, "", "", LangText("export.tat.neutral_unassigned")});
            Text(7, Number(r.Z_reac));
            ++row;
            return;
        }
        if (r.NeutralFormat != 1) return;

        struct Winding {
            std::string label;
            std::int32_t connection;
            std::int32_t group;
            std::int32_t mode;
            double impedance;  // Ω
        };
        // Mode and impedance of a split LV section come from its group.
        auto by_group = [&](std::int32_t group) -> std::pair<std::int32_t, double> {
            // The group number picks the fields, not the section's own number: section NN1 placed
            // in group 3 takes NeutralMode_NN2 and Z_reac_NN2.
            switch (group) {
                case 2: return {r.NeutralMode_NN1, r.Z_reac_NN1};
                case 3: return {r.NeutralMode_NN2, r.Z_reac_NN2};
                case 4: return {r.NeutralMode_NN3, r.Z_reac_NN3};
                default: return {0, 0.0};
            }
        };
        const model::TTATNeutralLinks& links = r.NeutralLinks;
        std::vector<Winding> windings;
        windings.push_back({u.PortLabel(1), r.YD_VN, links.VN, r.NeutralMode_VN, r.Z_reac_VN});
        if (u.middle) {
            // The common winding of an autotransformer shares the HV neutral.
            if (u.autotransformer)
                windings.push_back({u.PortLabel(2), r.YD_VN, links.VN, r.NeutralMode_VN, r.Z_reac_VN});
            else
                windings.push_back({u.PortLabel(2), r.YD_SN, links.SN, r.NeutralMode_SN, r.Z_reac_SN});
        }
        if (u.split > 0) {
            const std::int32_t section_groups[] = {links.NN1, links.NN2, links.NN3};
            for (std::int32_t port = 3; port <= (u.split == 3 ? 5 : 4); ++port) {
                const std::int32_t group = section_groups[port - 3];
                const auto [mode, z] = by_group(group);
                windings.push_back({u.PortLabel(port), r.YD_NN, group, mode, z});
            }
        } else {
            // An unsplit LV winding takes its group from links.NN, but its mode and impedance from
            // the NN1 fields whatever that group is.
            windings.push_back({u.PortLabel(3), r.YD_NN, links.NN, r.NeutralMode_NN1, r.Z_reac_NN1});
        }

        struct Group {
            std::string ports;
            std::int32_t mode = 0;
            double impedance = 0;  // Ω
        };
        // Entry 0 stays unused so that the group number is the index.
        std::array<Group, 5> groups{};  // 1..4
        for (const Winding& w : windings) {
            if (w.connection > 1) continue;  // no neutral
            // Connection 1 or a group outside 1 to 4 means an isolated neutral, written at once
            // and thus above the group rows. The range test also keeps the index into groups
            // within bounds.
            if (w.connection == 1 || w.group < 1 || w.group > 4) {
                Texts({u.id, u.model, "", w.label, LangText("export.tat.isolated")});
                ++row;
                continue;
            }
            Group& g = groups[static_cast<std::size_t>(w.group)];
            if (!g.ports.empty()) g.ports += ", ";
            g.ports += w.label;
            g.mode = w.mode;
            g.impedance = w.impedance;
        }
        const model::TTATZeroNetworkResult& zero = u.result->TATZero;
        for (std::int32_t n = 1; n <= 4; ++n) {
            const Group& g = groups[static_cast<std::size_t>(n)];
            if (g.ports.empty()) continue;
            // Zero impedance is tested before the mode, so a mode 3 neutral with 0 Ω is called
            // solidly grounded and not a resistor.
            const std::string grounding = LangText(g.impedance == 0 ? "export.tat.solid_ground"
                                                   : g.mode == 3    ? "export.tat.resistor"
                                                                    : "export.tat.reactor");
            Texts({u.id, u.model, u.PortBus(7 + n), g.ports, grounding});
            // Mode 3 puts the value in the resistance column and other modes in the reactance
            // column: 10 Ω in mode 3 goes to column 6.
            Text(g.mode == 3 ? 6 : 7, Number(g.impedance));
            const model::TTATZeroBranch* grounding_branch = nullptr;
            for (std::int32_t k = 0; k < u.ModelBranchCount(); ++k) {
                const model::TTATZeroBranch& b = zero.Model.Branches[static_cast<std::size_t>(k)];
                // The network's grounding branch for group n starts at node 7 + n, the same node
                // whose name fills the third column.
                if (b.Kind == model::zbGrounding && b.FromNode == 7 + n) {
                    grounding_branch = &b;
                    break;
                }
            }
            if (grounding_branch) {
                Text(8, Number(grounding_branch->Z.R));
                Text(9, Number(grounding_branch->Z.X));
            } else if (g.impedance == 0 && !zero.UsesSeparateTopology) {
                Text(8, "0");
                Text(9, "0");
            }
            ++row;
        }
    }

private:
    TExportSheet& sheet_;
    bool russian_;
};

}  // namespace

TBranchSheetResult BuildTatBranchExportSheet(TExportWorkbook& workbook, const model::struct_Task& task,
                                             double today) {
    const bool russian = app::ConfigLanguageIsRussian();
    const model::struct_varSegment_TAT segment = model::GetCurrentTATSegment(task, 2);
    std::vector<const struct_varTAT*> rows;
    // Keeps pointers into segment.Lines, so segment must stay unchanged while the units are in
    // use.
    for (const struct_varTAT& r : segment.Lines)
        if (r.idCurrent >= 0) rows.push_back(&r);

    TExportSheet& sheet =
        BeginEquipmentSheet(workbook, task, today, 8, {65, 120, 145, 225, 100, 100, 96, 96, 100, 96, 75, 75});
    TBranchSheetResult result;
    result.ShowSheetTabs = true;

    // A result describes the non-empty row at its own position.
    std::vector<Unit> units;
    const auto& results = task.varResults.Results;
    // The position p counts empty results too, and the bound on rows drops results that have no
    // matching input row.
    for (std::size_t p = 0; p < results.size(); ++p)
        if (results[p].idCurrent >= 0 && p < rows.size()) units.push_back(MakeUnit(*rows[p], results[p], p));

    const auto& texts = app::Local();
    TatSheetWriter w(sheet, russian);
    w.row = 3;
    w.Caption(LangText("export.branches"), 12);
    w.Headings({LangText("export.tat.id"), LangText("export.sequence"), LangText("export.branch"),
                LangText("export.note"), texts.sBus1, texts.sBus2, LangText("export.r"), LangText("export.x"), "Kt",
                LangText("export.magnitude"), LangText("export.angle"), LangText("export.branch_type")});
    for (const Unit& u : units) w.EquipmentRows(u);

    // The block starts one row lower to leave a gap. If the cursor is at 20, row 20 stays blank
    // and the caption lands on 21, the stored value.
    result.TatZeroInputRow = w.row + 1;
    ++w.row;
    w.Caption(LangText("export.tat.input_zero"), 8);
    w.Headings({LangText("export.tat.id"), LangText("export.model"), LangText("export.tat.port"),
                LangText("export.status"), LangText("export.bus"), LangText("export.r0"), LangText("export.x0"),
                LangText("export.basis")});
    for (const Unit& u : units)
        if (u.result->TATZero.UsesSeparateTopology) w.InputRows(u);

    result.TatNeutralRow = w.row + 1;
    ++w.row;
    w.Caption(LangText("export.tat.neutral_grounding"), 9);
    w.Headings({LangText("export.tat.id"), LangText("export.model"), LangText("export.tat.neutral"),
                LangText("export.tat.connected_ports"), LangText("export.tat.grounding"), LangText("export.rn"),
                LangText("export.xn"), LangText("export.3rn"), LangText("export.3xn")});
    for (const Unit& u : units) w.NeutralRows(u);

    // The cursor is one past the last row written, so it is also the row count.
    sheet.RowCount = w.row;
    return result;
}

}  // namespace korv::exportx
