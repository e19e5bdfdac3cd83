#pragma once
// Impedance and potential-coefficient tables of the conductors of an
// overhead segment with earth return (sequence method), their reduction to
// the conductors that stay in the result, and the susceptance formulas of
// cable insulation.
//
// Table entries carry R + jX in Ω/km and, in B, the potential coefficient in
// km/F until FormulaZ turns it into a susceptance in µS/km.

#include <array>
#include <cstdint>
#include <vector>

#include "calc/calc_details.h"
#include "calc/conductor_list.h"
#include "model/core_types.h"
#include "model/task_records.h"
#include "settings/settings.h"

namespace korv::calc {

using model::struct_varSegment_LC;
using model::struct_Z01;
using model::TStruct_mutual;

// The positions used for distances, mm: one (phase A at its attachment
// height) for a single conductor, else the three phases at their conductor
// heights; sag (mm) lowers them by two thirds.
int CircuitPhaseCoords(const model::struct_CN& conductor, double sag, bool single,
                       std::array<double, 3>& x, std::array<double, 3>& y);

// Geometric mean distance (m) between two conductors along the segment; with
// the image flag, to the mirror image of conductor 2 below the ground.
double MeanLogDistance(const model::struct_varLC& row1, const model::struct_varLC& row2,
                       const model::struct_CN& c1, const model::struct_CN& c2, double sag1,
                       double sag2, std::int32_t steps, bool single1, bool single2, bool image,
                       TCalcDistanceSeries* series);

// Dg of Rg (Ω·m) at ωμ0 (Ω/km), m (model::EarthDepthOfResistivity);
// ERangeError unless both arguments and the result are finite and > 0.
double EarthDepth(double rg, double wm00);
// ln(a / b), ERangeError unless both are finite and > 0.
double SafeLnRatio(double a, double b);

struct_Z01 CalcZLL(struct_varSegment_LC& segment, std::int32_t row1, std::int32_t c1,
                   std::int32_t row2, std::int32_t c2, bool shield1, bool shield2,
                   const app::struct_varConfig& settings, const CalcTraceCell& cell = {});
struct_Z01 CalcZLT(struct_varSegment_LC& segment, std::int32_t row1, std::int32_t c1,
                   std::int32_t row2, std::int32_t shield2, bool shield1,
                   const app::struct_varConfig& settings, const CalcTraceCell& cell = {});
struct_Z01 CalcZTT(struct_varSegment_LC& segment, std::int32_t row1, std::int32_t s1,
                   std::int32_t row2, std::int32_t s2, const app::struct_varConfig& settings,
                   const CalcTraceCell& cell = {});

TStruct_mutual BuildZLT(struct_varSegment_LC& segment, std::int32_t selection,
                        const app::struct_varConfig& settings, const TCalcMatrixTrace* trace = nullptr);
TStruct_mutual BuildZTT(struct_varSegment_LC& segment, std::int32_t selection,
                        const app::struct_varConfig& settings, const TCalcMatrixTrace* trace = nullptr);

// Eliminates the T conductors from ZLL: Z_LL − Z_LT·Z_TT⁻¹·Z_TL (do_z) and
// P_LL − 3·P_LT·P_TT⁻¹·P_TL followed by inversion into µS/km (do_b).
void FormulaZ(TStruct_mutual& zll, const TStruct_mutual& ztt, const TStruct_mutual& zlt,
              const TStruct_mutual& ztl, bool do_b, bool do_z, const app::struct_varConfig& settings);
bool IsZeroTable(const TStruct_mutual& table, std::uint8_t s);

// Makes Rg and Dg of every row agree at the settings' frequency.
void SyncRowEarthData(struct_varSegment_LC& segment, const app::struct_varConfig& settings);

// Cable insulation, µS/km at the settings frequency; impossible dimensions
// give 0.
double CoaxSusceptance(double a, double b, double eps, const app::struct_varConfig& settings);
void BeltedCableSusceptance(double r, double big_r, double s, double eps, double& b1, double& b0,
                            const app::struct_varConfig& settings);
// [0] B1 of a core, [1] B0 of a core (to the screen), [2] the screen's own
// susceptance, [3] the core-to-screen coupling.
std::array<double, 4> CableSusceptances(std::int32_t code, double a0, double a1, double a2,
                                        double a3, double s, double eps, const app::struct_varConfig& settings);
double InsulationPermittivity(std::int32_t material);

}  // namespace korv::calc
