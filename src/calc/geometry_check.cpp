/*
 * Marks zero heights, zero wire diameters and coinciding phase points of an overhead line as bits
 * in error words, then turns those bits into localized text. A conductor is first checked on its
 * own, which overwrites its word; the comparison between circuits then adds its bits, so that
 * order has to stay. The line record gathers the results in one word, circuits in the low half and
 * shield wires in the high half, and the report takes it apart again. The words stay in the line
 * passed in, where the report reads them back.
 */
#include "calc/geometry_check.h"

#include <cmath>
#include <vector>

#include "settings/languages.h"
#include "base/numbers.h"

namespace korv::calc {

using model::struct_CN;
using model::struct_PhaseCoord;

namespace {

// |a| ≤ tol; a NaN never counts as zero.
bool IsZero(double a, double tol) { return std::fabs(a) <= tol; }

// Tests x and y separately, so the zone is a square: with tol = 0.1, points 0.08 apart in both x
// and y coincide although their distance is about 0.11. A NaN coordinate makes the comparison
// false, so such a point coincides with nothing.
bool Coincide(const struct_PhaseCoord& a, const struct_PhaseCoord& b, double tol) {
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

std::string Join(const std::vector<std::string>& items, const std::string& sep) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += sep;
        out += items[i];
    }
    return out;
}

}  // namespace

void CheckConductorGeometry(struct_CN& c, double tol) {
    std::int32_t f = 0;
    // With typewire other than 0 only PhaseA and the diameter are tested, so whatever phases B and
    // C hold raises no error here.
    const bool phase = c.Wire.typewire == 0;
    if (IsZero(c.PhaseA.y, tol)) f |= model::kErrPhaseAYZero;
    if (phase && IsZero(c.PhaseB.y, tol)) f |= model::kErrPhaseBYZero;
    if (phase && IsZero(c.PhaseC.y, tol)) f |= model::kErrPhaseCYZero;
    if (IsZero(c.Wire.d, tol)) f |= model::kErrWireDZero;
    if (phase) {
        if (Coincide(c.PhaseA, c.PhaseB, tol)) f |= model::kErrPhasesABCoincide;
        if (Coincide(c.PhaseA, c.PhaseC, tol)) f |= model::kErrPhasesACCoincide;
        if (Coincide(c.PhaseB, c.PhaseC, tol)) f |= model::kErrPhasesBCCoincide;
    }
    // Assigned, not OR-ed: errors of an earlier run disappear, and so would the bits of the
    // comparison between circuits if this ran after it.
    c.Errorflag = f;
}

void CheckLineGeometry(model::struct_varLine& line, double tol) {
    std::int32_t shields = 0;
    for (struct_CN& s : line.Neutrales) {
        CheckConductorGeometry(s, tol);
        shields |= s.Errorflag;
    }
    if (line.Circuits.empty()) {
        line.General.flag = true;
        // With no circuits the flag is set even when the shield wires are in order; their bits
        // still go into the high half.
        line.General.Errorflag = (shields << 16) | model::kErrLineNoCircuit;
        return;
    }
    for (struct_CN& c : line.Circuits) CheckConductorGeometry(c, tol);
    for (std::size_t i = 0; i < line.Circuits.size(); ++i) {
        for (std::size_t j = i + 1; j < line.Circuits.size(); ++j) {
            struct_CN& a = line.Circuits[i];
            struct_CN& b = line.Circuits[j];
            const struct_PhaseCoord* pa[3] = {&a.PhaseA, &a.PhaseB, &a.PhaseC};
            const struct_PhaseCoord* pb[3] = {&b.PhaseA, &b.PhaseB, &b.PhaseC};
            const std::int32_t same[3] = {model::kErrSameAOtherCircuit, model::kErrSameBOtherCircuit,
                                          model::kErrSameCOtherCircuit};
            std::int32_t f = 0;
            for (int p = 0; p < 3; ++p) {
                for (int q = 0; q < 3; ++q) {
                    if (!Coincide(*pa[p], *pb[q], tol)) continue;
                    // Phase A of one circuit on phase B of another gives p = 0, q = 1 and sets the
                    // cross-phase bit; A on A gives p = q = 0 and sets same[0]. Both relations
                    // read the same from either side, so the two circuits get equal bits.
                    f |= p == q ? same[p] : model::kErrCrossPhaseOtherCircuit;
                }
            }
            a.Errorflag |= f;
            b.Errorflag |= f;
        }
    }
    std::int32_t circuits = 0;
    for (const struct_CN& c : line.Circuits) circuits |= c.Errorflag;
    line.General.flag = circuits != 0 || shields != 0;
    // A shield word of 0x2 and a circuit word of 0x1 pack to 0x20001. The mask keeps circuit bits
    // above 15 from being read as shield errors.
    line.General.Errorflag = (shields << 16) | (circuits & 0xFFFF);
}

std::string GeometryErrorText(std::int32_t flags) {
    const app::struct_local& t = app::Local();
    std::vector<std::string> items;
    if (flags & model::kErrPhaseAYZero) items.push_back(t.sPhase + " A: y = 0");
    if (flags & model::kErrPhaseBYZero) items.push_back(t.sPhase + " B: y = 0");
    if (flags & model::kErrPhaseCYZero) items.push_back(t.sPhase + " C: y = 0");
    if (flags & model::kErrWireDZero) items.push_back(t.sWireD);
    if (flags & model::kErrPhasesABCoincide)
        items.push_back(t.sDuplicatePoint + ": " + t.sPhase + " A = " + t.sPhase + " B (x,y)");
    if (flags & model::kErrPhasesACCoincide)
        items.push_back(t.sDuplicatePoint + ": " + t.sPhase + " A = " + t.sPhase + " C (x,y)");
    if (flags & model::kErrPhasesBCCoincide)
        items.push_back(t.sDuplicatePoint + ": " + t.sPhase + " B = " + t.sPhase + " C (x,y)");
    if (flags & model::kErrSameAOtherCircuit) items.push_back(t.sIntercircuitduplicate + " " + t.sPhase + " A");
    if (flags & model::kErrSameBOtherCircuit) items.push_back(t.sIntercircuitduplicate + " " + t.sPhase + " B");
    if (flags & model::kErrSameCOtherCircuit) items.push_back(t.sIntercircuitduplicate + " " + t.sPhase + " C");
    if (flags & model::kErrCrossPhaseOtherCircuit) items.push_back(t.sIntercircuitcross);
    if (items.empty()) return t.sNoerrors;
    return Join(items, "; ");
}

std::string LineGeometryReport(model::struct_varLine& line, double tol) {
    CheckLineGeometry(line, tol);
    const app::struct_local& t = app::Local();
    std::vector<std::string> out;
    // kErrLineNoCircuit has no item in GeometryErrorText, so the missing circuit is reported by a
    // line of its own.
    if (line.Circuits.empty()) out.push_back(t.sError2);
    const std::int32_t low = line.General.Errorflag & 0xFFFF;
    // The mask also strips the copies of the sign bit that shifting a negative word brings in.
    const std::int32_t high = (line.General.Errorflag >> 16) & 0x3FFF;
    if (line.General.flag)
        out.push_back(t.sCircuit + ": " + t.sErrors + " (" + GeometryErrorText(low) + ")");
    else
        out.push_back(t.sCircuit + ": " + t.sNoerrors);
    bool any = false;
    for (std::size_t i = 0; i < line.Circuits.size(); ++i) {
        if (line.Circuits[i].Errorflag == 0) continue;
        any = true;
        out.push_back(t.sCircuit + base::Format(" #%d: %s",
                                   {static_cast<int>(i) + 1, GeometryErrorText(line.Circuits[i].Errorflag)}));
    }
    if (!any) out.push_back(t.sNoerrors);
    if (line.General.flag)
        out.push_back(t.sShield + ": " + t.sErrors + "(" + GeometryErrorText(high) + ")");
    else
        out.push_back(t.sShield + ": " + t.sNoerrors);
    any = false;
    for (std::size_t i = 0; i < line.Neutrales.size(); ++i) {
        if (line.Neutrales[i].Errorflag == 0) continue;
        any = true;
        out.push_back(t.sShield + base::Format(" #%d: %s",
                                   {static_cast<int>(i) + 1, GeometryErrorText(line.Neutrales[i].Errorflag)}));
    }
    if (!any) out.push_back(t.sNoerrors);
    return Join(out, "\n");
}

}  // namespace korv::calc
