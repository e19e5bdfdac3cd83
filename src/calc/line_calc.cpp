/*
 * Validates one segment, sends it to the phase-domain, cable or overhead calculation, and carries
 * out the overhead one by the sequence method. That method checks the geometry, builds and reduces
 * the conductor matrix twice, once for R and X and once for B, and merges the two. Matrices are
 * kept in conductor-list order until the end, when slots move them to the order of the circuit
 * results. The caller must have sized result.circuits beforehand; a different count raises an
 * exception. Both the check and the calculation work on the caller's segment and may change it.
 */
#include "calc/line_calc.h"

#include <algorithm>
#include <cmath>

#include "settings/languages.h"
#include "settings/settings.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "calc/cable_calc.h"
#include "calc/conductor.h"
#include "calc/conductor_list.h"
#include "calc/earth_matrices.h"
#include "calc/phase_calc.h"
#include "model/complex_math.h"
#include "model/units.h"

namespace korv::calc {

using base::EArgumentException;
using base::EInvalidOp;

namespace {

// Side of a square table from its entry count: 9 gives 3, and 10 also gives 3. Callers therefore
// square the side again and compare it with the size to detect a table that is not square.
std::size_t RoundedSide(std::size_t entries) {
    return static_cast<std::size_t>(std::llround(std::sqrt(static_cast<double>(entries))));
}

}  // namespace

void CalcOverheadSegment(struct_varSegment_LC& segment, struct_SegmentResult& result,
                         TSegmentCalcDetails* details, std::uint8_t method,
                         const app::struct_varConfig& settings) {
    CalcSegmentByMethod(segment, result, details, false, method, settings);
}

void CalcCableSegment(struct_varSegment_LC& segment, struct_SegmentResult& result,
                      TSegmentCalcDetails* details, std::uint8_t method,
                      const app::struct_varConfig& settings) {
    CalcSegmentByMethod(segment, result, details, true, method, settings);
}

void CalcSegmentByMethod(struct_varSegment_LC& segment, struct_SegmentResult& result,
                         TSegmentCalcDetails* details, bool cable, std::uint8_t method,
                         const app::struct_varConfig& settings) {
    // A length that is not a positive number would be taken as some length
    // later on; the values would then be plausible and wrong.
    const double length = segment.General.length;
    // The comparison alone would let NaN through, because NaN <= 0 is false; isfinite rejects NaN
    // and infinity.
    if (!std::isfinite(length) || length <= 0)
        throw EArgumentException(app::LangFormatIn(
            "TEXT", "calc.input.segment_length",
            "Сегмент «%s»: длина сегмента должна быть числом больше нуля.", {segment.General.name}));
    // A temperature that is not a number would turn every resistance into
    // NaN without a word.
    if (!std::isfinite(segment.General.t))
        throw EArgumentException(app::LangFormatIn("TEXT", "calc.input.segment_temperature",
                                                   "Сегмент «%s»: температура должна быть числом.",
                                                   {segment.General.name}));
    // Replaced before the method is recorded or tested, so the details show the method really
    // used. Values other than 1 run the sequence method and are recorded as 0.
    if (method == kMethodFromSettings) method = settings.Method;
    if (details != nullptr) details->Method = method == 1 ? 1 : 0;
    if (method == 1)
        CalcPhaseSegment(segment, result, details, cable, settings);
    else if (cable)
        CalcCable(segment, result, details, settings);
    else
        CalcLine(segment, result, details, settings);
}

// Fills the whole n × n table row by row, so with n = 3 the pair (1, 2) is entry 1·3 + 2 = 5. The
// indices i and j are positions in the conductor list, not row or circuit numbers. An empty list
// gives an empty table.
model::TStruct_mutual BuildZLL(struct_varSegment_LC& segment, const app::struct_varConfig& settings,
                               const TCalcMatrixTrace* trace) {
    const TStruct_IJ l = BuildConductorPairs(segment);
    const std::size_t n = l.size();
    model::TStruct_mutual table;
    if (n == 0) return table;
    table.resize(n * n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            model::struct_mutual& e = table[i * n + j];
            e.i = static_cast<std::int32_t>(i);
            e.j = static_cast<std::int32_t>(j);
            e.Z0 = CalcZLL(segment, l[i].RowIndex, l[i].ConductorIndex, l[j].RowIndex,
                           l[j].ConductorIndex, l[i].IsShieldWire != 0, l[j].IsShieldWire != 0,
                           settings, TraceCell(trace, i, j))
                       .Z0;
        }
    }
    return table;
}

// Keeps the upper triangle row by row: n = 3 gives six entries, (0,0), (0,1), (0,2), (1,1), (1,2),
// (2,2). The matrix must hold n·n entries and already be in result order, because the diagonal
// takes its buses, type and parallel number from result.circuits[i]. Off-diagonal entries leave
// those fields at their defaults.
model::TStruct_mutual PackedMutuals(const model::TStruct_mutual& m, std::size_t n,
                                    const struct_SegmentResult& result) {
    model::TStruct_mutual out;
    out.reserve(n * (n + 1) / 2);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i; j < n; ++j) {
            model::struct_mutual e;
            e.i = static_cast<std::int32_t>(i);
            e.j = static_cast<std::int32_t>(j);
            e.Z0 = m[i * n + j].Z0;
            if (i == j && i < result.circuits.size()) {
                const model::struct_CircuitResult& c = result.circuits[i];
                e.Bus1 = c.Bus1;
                e.Bus2 = c.Bus2;
                e.Tip = c.Tip;
                e.Par = c.Par;
            }
            out.push_back(std::move(e));
        }
    }
    return out;
}

// Rebuilds the order in which the driver made the results and looks up each list entry in it. If
// row 0 has two circuits and one shield wire of mode 3, and row 1 has one circuit, they take
// positions 0, 1, 2 and 3, so the list entry {1, 0, 0} gets slot 3. The shield wire condition must
// match the driver's, or later slots shift.
std::vector<std::size_t> ResultSlots(const struct_varSegment_LC& segment,
                                     const std::vector<struct_IJ>& list) {
    std::vector<struct_IJ> driver;
    for (std::size_t r = 0; r < segment.Lines.size(); ++r) {
        const model::struct_varLine& line = segment.Lines[r].Line;
        const auto row = static_cast<std::int32_t>(r);
        for (std::size_t c = 0; c < line.Circuits.size(); ++c)
            driver.push_back({row, static_cast<std::int32_t>(c), 0});
        for (std::size_t c = 0; c < line.Neutrales.size(); ++c)
            if (line.Neutrales[c].mode == 3) driver.push_back({row, static_cast<std::int32_t>(c), 1});
    }
    std::vector<std::size_t> slots;
    for (const struct_IJ& e : list) {
        std::size_t k = 0;
        while (k < driver.size() && !(driver[k] == e)) ++k;
        // An entry without a counterpart stops the calculation; a slot equal to driver.size()
        // would point past the results.
        if (k == driver.size()) throw EInvalidOp("CalcLine: source circuits count mismatch");
        slots.push_back(k);
    }
    return slots;
}

// A cable row yields one result, so the row's array index is already its slot: the order {2, 0, 1}
// gives the slots 2, 0, 1.
std::vector<std::size_t> CableResultSlots(const std::vector<std::int32_t>& row_order) {
    return std::vector<std::size_t>(row_order.begin(), row_order.end());
}

// Moves rows and columns together: with slots {1, 0} the entry (0, 1) lands at (1, 0). The slots
// must be a permutation of 0..n−1, since a repeated one would overwrite a cell and leave another
// at its defaults.
model::TStruct_mutual InResultOrder(const model::TStruct_mutual& m,
                                    const std::vector<std::size_t>& slots) {
    const std::size_t n = slots.size();
    model::TStruct_mutual out(m.size());
    // A table whose size does not fit the slots is returned as it came, with its order and indices
    // unchanged.
    if (m.size() != n * n) return m;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            model::struct_mutual& e = out[slots[i] * n + slots[j]];
            e = m[i * n + j];
            e.i = static_cast<std::int32_t>(slots[i]);
            e.j = static_cast<std::int32_t>(slots[j]);
        }
    }
    return out;
}

void CalcLine(struct_varSegment_LC& segment, struct_SegmentResult& result,
              TSegmentCalcDetails* details, const app::struct_varConfig& settings) {
    // Runs first because it raises on bad input before any matrix is built, and because it brings
    // the rows' earth data up to date.
    CheckConductorPositions(segment, settings);

    LineCalcCapture capture = BeginLineCalcCapture(segment, details);
    std::vector<std::int32_t> l_ids;
    std::vector<std::int32_t> t_ids;
    if (capture) {
        l_ids = CaptureObjectIds(capture, BuildConductorPairs(segment), CaptureList::ConductorList);
        t_ids = CaptureObjectIds(capture, BuildNeutralList(segment, 2), CaptureList::ShieldList);
    }

    // One pass: the L table with the pass's T conductors eliminated. The
    // series pass takes the shield wires earthed at several points, which
    // carry current; the capacitance pass also those earthed at one point,
    // which carry no current but hold the earth's potential.
    std::size_t n = 0;
    auto reduced_pass = [&](bool potential) {
        const std::int32_t selection = potential ? 1 : 2;
        const std::string letter = potential ? "B" : "Z";
        TCalcMatrixTrace tr_ll, tr_tt, tr_lt;
        model::TStruct_mutual ll =
            BuildZLL(segment, settings, BeginMatrixTrace(tr_ll, details, l_ids, l_ids, cmbLL, potential));
        const model::TStruct_mutual tt = BuildZTT(
            segment, selection, settings, BeginMatrixTrace(tr_tt, details, t_ids, t_ids, cmbTT, potential));
        const model::TStruct_mutual lt = BuildZLT(
            segment, selection, settings, BeginMatrixTrace(tr_lt, details, l_ids, t_ids, cmbLT, potential));
        // The conductor list is the same in both passes: the first sets n.
        if (!potential) n = RoundedSide(ll.size());
        const std::size_t m = RoundedSide(tt.size());
        // Catches a table that is not square and, in the second pass, one whose side differs from
        // the first pass. Merging the two tables entry by entry relies on this.
        if (n * n != ll.size()) throw EInvalidOp("CalcLine: invalid " + letter + "LL size");
        if (m * m != tt.size()) throw EInvalidOp("CalcLine: invalid " + letter + "TT size");
        const model::TStruct_mutual tl =
            model::TransposeMutual(lt, static_cast<std::int32_t>(n), static_cast<std::int32_t>(m));
        // Has to come before FormulaZ, which leaves the reduced matrix in ll; the blocks before
        // reduction would be lost afterwards.
        if (details != nullptr)
            CaptureMatrixBlocks(details, ll, lt, tl, tt, l_ids, t_ids,
                                potential ? cmsPotentialBeforeReduction : cmsSeriesBeforeReduction);
        FormulaZ(ll, tt, lt, tl, potential, !potential, settings);
        return ll;
    };
    // The series pass must be the first, since it sets the n that the potential pass is checked
    // against.
    model::TStruct_mutual zll = reduced_pass(false);
    // The second pass eliminates another selection of shield wires, so their ids are captured
    // again. The lambda holds t_ids by reference and picks up the new list; with the old one the
    // trace would name the wrong wires.
    if (capture)
        t_ids = CaptureObjectIds(capture, BuildNeutralList(segment, 1), CaptureList::ShieldList);
    const model::TStruct_mutual bll = reduced_pass(true);

    // R and X stay from the series pass and only B is taken over. The same index means the same
    // pair, as both tables follow one conductor list.
    for (std::size_t p = 0; p < zll.size(); ++p) zll[p].Z0.B = bll[p].Z0.B;

    if (details != nullptr) {
        CalcDetails(details, zll, l_ids, l_ids, cmbLL, cmsFinalCircuits);
        ExpandSectionItems(segment, capture);
    }

    if (result.circuits.size() != n) throw EInvalidOp("CalcLine: circuits count mismatch");
    const TStruct_IJ l = BuildConductorPairs(segment);
    if (l.size() != n) throw EInvalidOp("CalcLine: source circuits count mismatch");
    // k counts in conductor-list order while the results stand in the driver's order. Writing to
    // circuits[k] directly would swap results whenever the two orders differ.
    const std::vector<std::size_t> slots = ResultSlots(segment, l);
    for (std::size_t k = 0; k < n; ++k) {
        const model::struct_CN& element = ListElement(segment, l[k]);
        // Z1 is read from the conductor's own record in the segment, while Z0 is the diagonal of
        // the reduced matrix and so includes the effect of the eliminated shield wires.
        result.circuits[slots[k]].Z.Z1 = element.ZSelf.Z1;
        result.circuits[slots[k]].Z.Z0 = zll[k * n + k].Z0;
    }
    // The matrix is reordered before packing because PackedMutuals pairs diagonal i with
    // result.circuits[i].
    result.mutuals = PackedMutuals(InResultOrder(zll, slots), n, result);
}

// Checks one attachment point in rising order of dependence: its own coordinates, the height less
// the sag, the position with the row's offset, then its distance from the points accepted before.
// h is passed apart from phase.y because three-phase circuits are calculated with yNew, yet y must
// be positive too.
void AddCheckedPoint(const model::struct_PhaseCoord& phase, const std::string& label, double h,
                     double sag, const model::struct_varLC& row,
                     std::vector<TCalculatedPoint>& points) {
    if (!std::isfinite(phase.x) || !std::isfinite(phase.y) || !(phase.y > 0))
        throw EArgumentException(app::LangFormatIn("TEXT", "calc.input.attachment_point",
                                                   "%s — проверьте координаты точки подвеса.", {label}));
    // The mean height of a sagging span: h = 15000 and sag = 3000 give 13000 mm. With a row offset
    // of −14 m the result is −1000 mm, which the ground check below rejects.
    const double h_sag = h - sag * 2 / 3;
    if (!std::isfinite(h_sag) || !(h_sag > 0))
        throw EArgumentException(app::LangFormatIn(
            "TEXT", "calc.input.height_with_sag",
            "%s — высота с учётом изоляторов и провеса должна быть больше нуля.", {label}));
    const model::struct_GeneralLC& g = row.General;
    const double x = g.PoTXbegin * 1000 + phase.x;
    const double y = g.PoTYbegin * 1000 + h;
    const double y_sag = g.PoTYbegin * 1000 + h_sag;
    const double y_sag_end = g.PoTYend * 1000 + h_sag;
    // Finite inputs can still overflow when metres are multiplied by 1000, so the sums are tested
    // again.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(y_sag) ||
        !std::isfinite(g.PoTXend * 1000 + phase.x) || !std::isfinite(y_sag_end))
        throw EArgumentException(app::LangFormatIn("TEXT", "calc.input.row_offset",
                                                   "%s — проверьте смещение линии.", {label}));
    // The row's offset may bring the conductor to the ground or below it at
    // either end of the segment; its images would then be meaningless.
    if (!(y_sag > 0) || !(y_sag_end > 0))
        throw EArgumentException(app::LangFormatIn(
            "TEXT", "calc.input.below_ground",
            "%s — провод с учётом провеса и смещения линии находится на уровне земли или ниже.", {label}));
    // Equal x with either height equal is enough. At the same offset, 12000 without sag and 14000
    // with a sag of 3000 both come to 12000 mm and are refused, although the attachment points
    // differ.
    for (const TCalculatedPoint& p : points) {
        if (std::fabs(x - p.X) <= 1e-8 &&
            (std::fabs(y - p.Y) <= 1e-8 || std::fabs(y_sag - p.YSag) <= 1e-8))
            throw EArgumentException(app::LangFormatIn("TEXT", "calc.input.points_coincide",
                                                       "%s и %s — расчётные координаты совпадают.",
                                                       {label, p.Label}));
    }
    points.push_back({x, y, y_sag, label});
}

namespace {

// A wire without a diameter or without its GMR factor would enter the
// logarithms as radius 0; the values would be silently wrong. A radius
// that is positive but so small that a distance divided by it overflows (a
// subnormal K factor) would give infinite impedances and NaN further on.
void CheckWireRadius(const model::struct_CN& c, const std::string& label,
                     const model::struct_varSegment_LC& segment, const model::struct_varLC& row,
                     bool single, const app::struct_varConfig& settings) {
    // Reported before a radius is computed, so the user sees the unit code as the cause and not a
    // radius derived from it.
    if (!model::IsKnownLengthUnit(c.Wire.mm))
        throw EArgumentException(app::LangFormatIn("TEXT", "calc.input.wire_unit",
                                                   "%s — неизвестный код единицы диаметра провода (%d).",
                                                   {label, c.Wire.mm}));
    const double re = ConductorEquivalentRadius(c);
    const double rg = ConductorGeometricRadius(c);
    if (!std::isfinite(re) || !(re > 0) || !std::isfinite(rg) || !(rg > 0))
        throw EArgumentException(app::LangFormatIn(
            "TEXT", "calc.input.wire_radius",
            "%s — диаметр провода и коэффициент K должны быть больше нуля.", {label}));
    // The largest lengths the own terms divide by a radius: the earth-return
    // depth (brought up to date with the row's resistivity) and twice the
    // highest conductor height.
    const HeightOffset offset = RowHeightOffset(row, segment.General.Step);
    // For a wire used on its own only PhaseA is its position; heights left in B and C must not
    // count.
    const double highest = c.mode == 3 || single ? c.PhaseA.y
                                                 : std::max({c.PhaseA.y, c.PhaseB.y, c.PhaseC.y});
    // Only an upward offset raises the height: 20000 mm with offsets of −2 and 3 m gives 23 m, so
    // the length compared is 46 m.
    const double top = highest / 1000 + std::max({offset.Begin, offset.End, 0.0});
    const double far = std::max(row.General.Dg, 2 * top);
    // The own reactances and potential coefficients are what the radii enter.
    model::struct_CN trial = c;
    // Calculated on a copy, so the trial does not change the ZSelf stored in the segment.
    CalcConductorZSelf(trial, single, 20, segment.General.t, row.General.Rg, settings, offset);
    const model::struct_Z01& z = trial.ZSelf;
    // A positive radius can still fail here: 1000 divided by 1e-310 exceeds the range of a double
    // and becomes infinite.
    const bool finite = std::isfinite(far / re) && std::isfinite(far / rg) && std::isfinite(z.Z1.X) &&
                        std::isfinite(z.Z1.B) && std::isfinite(z.Z0.X) && std::isfinite(z.Z0.B);
    if (!finite)
        throw EArgumentException(app::LangFormatIn(
            "TEXT", "calc.input.wire_radius_small",
            "%s — радиус провода по диаметру и коэффициенту K слишком мал для расчёта.", {label}));
}

}  // namespace

void CheckConductorPositions(struct_varSegment_LC& segment, const app::struct_varConfig& settings) {
    // Needed before the loop, because CheckWireRadius reads the earth-return depth Dg of the row.
    SyncRowEarthData(segment, settings);
    // One list for the whole segment, so conductors of different rows are also compared with each
    // other.
    std::vector<TCalculatedPoint> points;
    for (std::size_t i = 0; i < segment.Lines.size(); ++i) {
        model::struct_varLC& row = segment.Lines[i];
        model::struct_varLine& line = row.Line;
        const int line_no = static_cast<int>(i) + 1;
        for (std::size_t j = 0; j < line.Circuits.size(); ++j) {
            const model::struct_CN& c = line.Circuits[j];
            const std::string label = app::LangFormatIn("TEXT", "calc.input.circuit_label", "Линия %d, цепь %d",
                                                        {line_no, static_cast<int>(j) + 1});
            auto phase = [&](const char* letter) {
                return app::LangFormatIn("TEXT", "calc.input.phase_label", "%s, фаза %s", {label, letter});
            };
            // A circuit of mode 3 is one conductor at PhaseA with height y; the others are checked
            // at three points with yNew, the heights the phase-domain calculation uses as well.
            if (c.mode == 3) {
                AddCheckedPoint(c.PhaseA, label, c.PhaseA.y, c.Sag, row, points);
            } else {
                AddCheckedPoint(c.PhaseA, phase("A"), c.PhaseA.yNew, c.Sag, row, points);
                AddCheckedPoint(c.PhaseB, phase("B"), c.PhaseB.yNew, c.Sag, row, points);
                AddCheckedPoint(c.PhaseC, phase("C"), c.PhaseC.yNew, c.Sag, row, points);
            }
            CheckWireRadius(c, label, segment, row, false, settings);
        }
        for (std::size_t j = 0; j < line.Neutrales.size(); ++j) {
            const model::struct_CN& s = line.Neutrales[j];
            // Shield wires in other modes are skipped, so their coordinates and diameter raise no
            // error.
            if (s.mode == 1 || s.mode == 2 || s.mode == 3) {
                const std::string label = app::LangFormatIn("TEXT", "calc.input.shield_label",
                                                            "Линия %d, трос %d",
                                                            {line_no, static_cast<int>(j) + 1});
                AddCheckedPoint(s.PhaseA, label, s.PhaseA.y, s.Sag, row, points);
                CheckWireRadius(s, label, segment, row, s.mode != 3, settings);
            }
        }
        // Clears the B and C heights of the row's shield wires in the caller's segment, whatever
        // their mode. Their position is PhaseA alone, and leftover heights could otherwise be
        // taken for conductors.
        for (model::struct_CN& s : line.Neutrales) {
            s.PhaseB.y = s.PhaseB.yNew = 0;
            s.PhaseC.y = s.PhaseC.yNew = 0;
        }
    }
}

}  // namespace korv::calc
