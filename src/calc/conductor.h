#pragma once
// Geometry of one conductor set of an overhead line (a circuit of three
// phases or a single wire) and its own impedances.
//
// Units: x, y, yNew, Sag and insulator lengths in mm; Hmin in m; every
// radius and distance returned here in m.

#include <cstdint>

#include "model/task_records.h"
#include "settings/settings.h"

namespace korv::calc {

using model::struct_CN;
using model::struct_varLine;
using model::struct_varLine_Cable;

// Potential-coefficient factors in km/F for natural logarithms, rounded as
// the program has always used them: 1 / (2π ε0) = 4.14e7 × 0.4343 for one
// wire, 1.24e8 × 0.4343 for a three-phase circuit.
inline constexpr double kPotentialSingle = 17980020;
inline constexpr double kPotentialCircuit = 53853200;

// The wire diameter and the insulator length in mm, read in their unit code
// (model::LengthUnitFactor; an unknown code raises).
double WireDiameterMm(const model::struct_Wire& wire);
double InsulatorLengthMm(const model::struct_Insulator& insulator);

// Resistance of a conductor set at temperature t, Ω/km, per phase: the wire's
// resistance at the settings frequency divided among the bundle.
double ConductorResistance(const struct_CN& conductor, double t, const app::struct_varConfig& settings);

void ApplyInsulatorString(struct_CN& conductor);
void UpdateConductorSag(struct_CN& conductor);
void ApplyCommonMinimum(struct_varLine& line);
struct_varLine GetLineCircuits(const struct_varLine& line);
void ClearLineCircuits(struct_varLine& line);
struct_varLine_Cable GetLineCableInput(const struct_varLine_Cable& cable);

// Radius of the bundle with the factor g applied to the sub-conductor radius.
double BundleRadius(const struct_CN& conductor, double g);
double ConductorEquivalentRadius(const struct_CN& conductor);
double ConductorGeometricRadius(const struct_CN& conductor);
double CircuitPhaseGMD(const struct_CN& conductor);
double CircuitGroupGMR(const struct_CN& conductor);
double ConductorOwnGMR(const struct_CN& conductor);

// The vertical offset of a conductor's row, m, at the start and the end of
// the segment, and the number of sections over which the own potential
// terms are averaged: the same sections as the mutual terms of the row use
// (one when the offset does not vary).
struct HeightOffset {
    double Begin = 0;
    double End = 0;
    std::int32_t Steps = 1;
};
HeightOffset RowHeightOffset(const model::struct_varLC& row, std::int32_t steps);

// Heights above the images, m, with the row's offset, geometric means over
// the offset's sections: of a circuit's phases, between a circuit's phases
// and the images of the others, and of a single wire at its attachment
// point.
double CircuitHeightGMD(const struct_CN& conductor, const HeightOffset& offset = {});
double CircuitImageGMD(const struct_CN& conductor, const HeightOffset& offset = {});
double SingleWireHeight(const struct_CN& conductor, const HeightOffset& offset = {});

// Fills ZSelf: positive- and zero-sequence impedance (Ω/km), Z1.B as a
// susceptance (µS/km) and Z0.B as a potential coefficient (km/F). single:
// the conductor is a shield wire taken on its own (the eliminated form).
// A single conductor used as a phase (mode 3) carries 3·I0 and 3·q0, so its
// Z0 and its potential coefficient are three times the single-wire values.
void CalcConductorZSelf(struct_CN& conductor, bool single, double ref_t, double t, double rg,
                        const app::struct_varConfig& settings, const HeightOffset& offset = {});

}  // namespace korv::calc
