/*
 * Calculates a segment in the phase domain: each phase wire and each current-carrying shield wire
 * or cable screen is a conductor of its own in one matrix. Phase conductors come first and the
 * wires to be eliminated after them, so the reduction can keep the leading nl rows. Blocks of the
 * reduced matrices are then condensed to Z1 and Z0 for each circuit and to the couplings between
 * circuits. Overhead lines and cables differ in how they build the conductors and the susceptance
 * matrix, but share the steps that fill the results and details.
 */
#include "calc/phase_calc.h"

#include <string>
#include <vector>

#include "settings/settings.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "calc/cable_calc.h"
#include "calc/conductor.h"
#include "calc/conductor_list.h"
#include "calc/earth_matrices.h"
#include "calc/line_calc.h"
#include "model/complex_math.h"

namespace korv::calc {

using base::EInvalidOp;
using base::Format;
using model::TMatrixZ;
using model::TPhaseConductor;
using model::PhaseConductors;

namespace {

// Where the conductors of one result circuit sit in the reduced matrices.
struct CircuitBlock {
    // Index of the block's first conductor; the others follow it without a gap.
    std::int32_t First = 0;
    // 3 for a circuit, 1 for a single conductor used as a phase; it must not be 0, as
    // ZeroSequenceBlock divides by it.
    std::int32_t Count = 0;
};

const char* const kPhase[3] = {"A", "B", "C"};

// Turns millimetres into the metres of the row offsets: an offset of 10 and x = −3500 give 6.5.
// The sag is handed on separately, and the heights are not lowered by it here.
TPhaseConductor OverheadConductor(const model::struct_varLC& row, double x_mm, double y_mm,
                                  double sag_mm, double equivalent_radius, double geometric_radius,
                                  double resistance, const app::struct_varConfig& settings) {
    TPhaseConductor c;
    const model::struct_GeneralLC& g = row.General;
    c.StartPoint = {g.PoTXbegin + x_mm / 1000, g.PoTYbegin + y_mm / 1000};
    c.EndPoint = {g.PoTXend + x_mm / 1000, g.PoTYend + y_mm / 1000};
    c.Sag = sag_mm / 1000;
    c.EquivalentRadius = equivalent_radius;
    c.GeometricRadius = geometric_radius;
    c.Resistance = resistance;
    c.EarthDepth = EarthDepth(g.Rg, settings.wm00());
    return c;
}

// A single wire at its attachment point: a shield wire, or a conductor used
// on its own.
TPhaseConductor SingleWire(const model::struct_varLC& row, const model::struct_CN& w, double t,
                           const app::struct_varConfig& settings) {
    // Takes the wire's own GMR where three-phase circuits take ConductorEquivalentRadius, and the
    // height y where they take yNew.
    return OverheadConductor(row, w.PhaseA.x, w.PhaseA.y, w.Sag, ConductorOwnGMR(w),
                             ConductorGeometricRadius(w), ConductorResistance(w, t, settings), settings);
}

// Zero-sequence value of the block between two groups of conductors, three
// for a circuit and one for a single conductor used as a phase. The current
// of either kind of group counts as 3·I0, so Z0 = 3·ΣZij / (na·nb); its
// charge likewise, so B0 = ΣBij / 3.
model::struct_Z ZeroSequenceBlock(const TMatrixZ& z, const TMatrixZ& y, const CircuitBlock& a,
                                  const CircuitBlock& b) {
    model::struct_Z v;
    for (std::int32_t i = 0; i < a.Count; ++i) {
        for (std::int32_t j = 0; j < b.Count; ++j) {
            v.R += z[a.First + i][b.First + j].R;
            v.X += z[a.First + i][b.First + j].X;
            v.B += y[a.First + i][b.First + j].B;
        }
    }
    // Between two circuits the factor is 3/9. For a circuit with itself, with s on the diagonal
    // and m elsewhere, the sum 3s + 6m becomes the usual s + 2m. A circuit and a single conductor
    // give the factor 1, two single conductors give 3.
    const double w = 3.0 / (static_cast<double>(a.Count) * b.Count);
    v.R *= w;
    v.X *= w;
    // Divided by 3 whatever the group sizes, as the sum of the charges is not averaged over the
    // conductors.
    v.B /= 3;
    return v;
}

// blocks in conductor-list order; slots[k] is the result position of block k.
void FillResults(model::struct_SegmentResult& result, const TMatrixZ& z, const TMatrixZ& y,
                 const std::vector<CircuitBlock>& blocks, const std::vector<std::size_t>& slots) {
    const std::size_t n = blocks.size();
    // Checked before anything is written, since slots[k] indexes result.circuits directly.
    if (result.circuits.size() != n) throw EInvalidOp("CalcPhaseSegment: circuits count mismatch");
    // Built in full and in block order, because reordering may move a pair from one side of the
    // diagonal to the other before the upper triangle is packed.
    model::TStruct_mutual square(n * n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const model::struct_Z v = ZeroSequenceBlock(z, y, blocks[i], blocks[j]);
            square[i * n + j].i = static_cast<std::int32_t>(i);
            square[i * n + j].j = static_cast<std::int32_t>(j);
            square[i * n + j].Z0 = model::NormalizeZ(v);
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        const CircuitBlock& a = blocks[k];
        // R and X come from the circuit's own diagonal block of z, and B from the same block of y.
        // G and K are cleared so that nothing else from the averaging reaches the result.
        model::struct_Z z1 = model::AverageMutualBlock(z, a.First, a.First, a.Count, a.Count, 1);
        z1.B = model::AverageMutualBlock(y, a.First, a.First, a.Count, a.Count, 1).B;
        z1.G = 0;
        z1.K = 0;
        result.circuits[slots[k]].Z.Z1 = model::NormalizeZ(z1);
        result.circuits[slots[k]].Z.Z0 = square[k * n + k].Z0;
    }
    result.mutuals = PackedMutuals(InResultOrder(square, slots), n, result);
}

// Does nothing when no details are wanted. The impedances are normalized in the stored copy; the
// susceptances are stored as they come.
void FillDetails(TSegmentCalcDetails* details, const TMatrixZ& z, const TMatrixZ& y,
                 std::vector<std::string> labels) {
    if (details == nullptr) return;
    details->HasPhaseDomain = 1;
    details->PhaseLabels = std::move(labels);
    details->PhaseZ = z;
    for (auto& row : details->PhaseZ)
        for (auto& e : row) e = model::NormalizeZ(e);
    details->PhaseY = y;
}

void CalcOverheadPhase(model::struct_varSegment_LC& segment, model::struct_SegmentResult& result,
                       TSegmentCalcDetails* details, const app::struct_varConfig& cfg) {
    // Raises on unusable geometry before conductors are built, and brings the rows' earth data up
    // to date.
    CheckConductorPositions(segment, cfg);
    const double t = segment.General.t;
    const std::int32_t steps = segment.General.Step;
    LineCalcCapture capture = BeginLineCalcCapture(segment, details);

    const TStruct_IJ l = BuildConductorPairs(segment);
    if (capture) CaptureObjectIds(capture, l, CaptureList::ConductorList);
    PhaseConductors phases;
    std::vector<CircuitBlock> blocks;
    std::vector<std::string> labels;
    for (const struct_IJ& e : l) {
        const model::struct_varLC& row = segment.Lines[e.RowIndex];
        const model::struct_CN& c = ListElement(segment, e);
        const std::string base = e.IsShieldWire
                                     ? Format("L%d S%d", {e.RowIndex + 1, e.ConductorIndex + 1})
                                     : Format("L%d C%d", {e.RowIndex + 1, e.ConductorIndex + 1});
        // Taken before the conductors are added, so it is the index of the block's first one. Two
        // circuits followed by a single conductor start at 0, 3 and 6, and nl becomes 7.
        const auto first = static_cast<std::int32_t>(phases.size());
        if (c.mode == 3) {
            phases.push_back(SingleWire(row, c, t, cfg));
            blocks.push_back({first, 1});
            labels.push_back(base);
            continue;
        }
        const model::struct_PhaseCoord* pc[3] = {&c.PhaseA, &c.PhaseB, &c.PhaseC};
        const double equivalent_radius = ConductorEquivalentRadius(c);
        const double geometric_radius = ConductorGeometricRadius(c);
        const double resistance = ConductorResistance(c, t, cfg);
        for (int p = 0; p < 3; ++p) {
            TPhaseConductor pcnd = OverheadConductor(row, pc[p]->x, pc[p]->yNew, c.Sag,
                                                     equivalent_radius, geometric_radius, resistance, cfg);
            // Marks the three wires as one transposed group; PhaseBase is the index of its first
            // member, the same for all three.
            pcnd.Transposed = true;
            pcnd.PhaseBase = first;
            phases.push_back(pcnd);
            labels.push_back(base + " " + kPhase[p]);
        }
        blocks.push_back({first, 3});
    }
    // Fixed before shield wires are appended: the first nl conductors are kept, and those after
    // them are eliminated.
    const auto nl = static_cast<std::int32_t>(phases.size());

    // Shield wires earthed at several points carry current; those earthed at
    // one point only hold the earth's potential.
    auto with_shield_wires = [&](std::int32_t selection) {
        // Works on a copy, so the series and potential lists start with the same nl phase
        // conductors and their reduced matrices match index by index.
        PhaseConductors list = phases;
        for (const struct_IJ& e : BuildNeutralList(segment, selection)) {
            const model::struct_varLC& row = segment.Lines[e.RowIndex];
            list.push_back(SingleWire(row, row.Line.Neutrales[e.ConductorIndex], t, cfg));
        }
        return list;
    };
    const PhaseConductors series = with_shield_wires(2);
    const PhaseConductors potential = with_shield_wires(1);

    // The series matrix is averaged over the transposition first and reduced to the nl phase
    // conductors afterwards.
    const TMatrixZ z = model::EliminateNeutralWires(
        model::AverageOverTransposition(series, steps, cfg.EarthReturnFactor, cfg.ReactanceFactor), nl);
    const TMatrixZ y = model::AveragePhaseSusceptance(potential, nl, steps, cfg.F);
    FillResults(result, z, y, blocks, ResultSlots(segment, l));
    FillDetails(details, z, y, std::move(labels));
}

void CalcCablePhase(model::struct_varSegment_LC& segment, model::struct_SegmentResult& result,
                    TSegmentCalcDetails* details, const app::struct_varConfig& cfg) {
    RequireCalculableCableRows(segment);
    SyncRowEarthData(segment, cfg);
    const std::vector<std::int32_t> order = RowOrder(segment);
    LineCalcCapture capture = BeginLineCalcCapture(segment, details, true);

    std::vector<CableRowValues> rows;
    // rows[k] belongs to segment.Lines[order[k]], not to Lines[k]; the index k is used in this
    // sense down to the end of the method.
    for (std::int32_t r : order) rows.push_back(CableRowData(segment.Lines[r], cfg));

    PhaseConductors conductors;
    std::vector<CircuitBlock> blocks;
    std::vector<std::string> labels;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const CableRowValues& d = rows[k];
        if (capture) CaptureRowObject(capture, order[k], cokCores);
        const auto first = static_cast<std::int32_t>(conductors.size());
        for (int p = 0; p < 3; ++p) {
            TPhaseConductor c;
            c.StartPoint = {d.X0[p], d.Y0[p]};
            c.EndPoint = {d.X1[p], d.Y1[p]};
            c.EquivalentRadius = d.CoreGMR;
            c.GeometricRadius = d.CoreRadius;
            c.Resistance = d.CoreR;
            c.EarthDepth = d.Dg;
            conductors.push_back(c);
            labels.push_back(Format("L%d %s", {order[k] + 1, kPhase[p]}));
        }
        blocks.push_back({first, 3});
    }
    // Three cores for each row. Screens are added in a second loop because a screen between the
    // cores of two rows would break the rule that the first nl conductors are kept.
    const auto nl = static_cast<std::int32_t>(conductors.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const CableRowValues& d = rows[k];
        if (capture && d.Screened) CaptureRowObject(capture, order[k], cokScreens);
        // A screen that carries no current adds no conductor, though a screened row has already
        // been captured for the details.
        if (!d.ScreenCurrent()) continue;
        const std::int32_t core0 = blocks[k].First;
        // Read before the screens are added, so it is the index of the first of the three and
        // serves as their common PhaseBase.
        const std::int32_t screen0 = static_cast<std::int32_t>(conductors.size());
        auto screen = [&](double x0, double y0, double x1, double y1, std::int32_t group_start,
                          std::int32_t group_count) {
            TPhaseConductor c;
            c.StartPoint = {x0, y0};
            c.EndPoint = {x1, y1};
            c.EquivalentRadius = d.ScreenRadius;
            c.GeometricRadius = d.ScreenRadius;
            c.Resistance = d.ScreenR;
            // A screen has the same coordinates as its core, so a distance computed from them
            // would be zero; the screen radius replaces it.
            c.EarthDepth = d.Dg;
            // The core sits in the centre of its screen.
            c.FixedDistance = d.ScreenRadius;
            // Names the cores inside this screen: one when each core has its own, all three when
            // the screen is common.
            c.GroupStart = group_start;
            c.GroupCount = group_count;
            return c;
        };
        // Type 0 gives each core its own screen at the core's position; other types get a single
        // screen around the three cores.
        if (d.Type == 0) {
            for (int p = 0; p < 3; ++p) {
                TPhaseConductor c = screen(d.X0[p], d.Y0[p], d.X1[p], d.Y1[p], core0 + p, 1);
                // Cross-bonded screens: each screen current runs through the
                // three screens in turn.
                c.Transposed = d.Mode == 3;
                c.PhaseBase = screen0;
                conductors.push_back(c);
            }
        } else {
            // The common screen sits at the mean of the three core positions: x values of 0, 0.1
            // and 0.05 give 0.05. The mean is taken at both ends, since the positions may differ
            // there.
            const double x0 = (d.X0[0] + d.X0[1] + d.X0[2]) / 3;
            const double y0 = (d.Y0[0] + d.Y0[1] + d.Y0[2]) / 3;
            const double x1 = (d.X1[0] + d.X1[1] + d.X1[2]) / 3;
            const double y1 = (d.Y1[0] + d.Y1[1] + d.Y1[2]) / 3;
            conductors.push_back(screen(x0, y0, x1, y1, core0, 3));
        }
    }

    const TMatrixZ z = model::EliminateNeutralWires(
        model::AverageOverTransposition(conductors, segment.General.Step, cfg.EarthReturnFactor,
                                        cfg.ReactanceFactor),
        nl);
    // Buried cables: the shunt admittance is that of each cable's insulation,
    // with no coupling between cable lines.
    TMatrixZ y;
    model::SetMatrixZSize(y, nl);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Self and mutual values that reproduce B1 and B0: B1 = 90 and B0 = 60 give ys = 80 and ym
        // = −10, hence ys − ym = 90 and ys + 2·ym = 60.
        const double ys = (2 * rows[k].B1 + rows[k].B0) / 3;
        const double ym = (rows[k].B0 - rows[k].B1) / 3;
        const std::int32_t f = blocks[k].First;
        for (int p = 0; p < 3; ++p)
            for (int q = 0; q < 3; ++q) y[f + p][f + q].B = p == q ? ys : ym;
    }
    const std::vector<std::size_t> slots = CableResultSlots(order);
    FillResults(result, z, y, blocks, slots);
    // Copies the values back to the cable rows, so it must follow FillResults. Results are found
    // through slots and rows through order, as k alone fits neither.
    for (std::size_t k = 0; k < rows.size(); ++k)
        segment.Lines[order[k]].Cable.Z = result.circuits[slots[k]].Z;
    FillDetails(details, z, y, std::move(labels));
}

}  // namespace

// Expects cable to match the kind of rows in the segment, since the two branches read different
// parts of a row.
void CalcPhaseSegment(model::struct_varSegment_LC& segment, model::struct_SegmentResult& result,
                      TSegmentCalcDetails* details, bool cable, const app::struct_varConfig& settings) {
    if (cable)
        CalcCablePhase(segment, result, details, settings);
    else
        CalcOverheadPhase(segment, result, details, settings);
}

}  // namespace korv::calc
