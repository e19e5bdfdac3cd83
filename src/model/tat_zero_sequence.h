#pragma once
// Zero-sequence model of a transformer row: a small network of windings,
// delta loops, earthing branches and ideal-transformer coupling through the
// core, solved for a unit current injected at each terminal.

#include <array>
#include <complex>

#include "model/tat_records.h"
#include "model/tat_zero_types.h"
#include "settings/settings.h"

namespace korv::model {

struct struct_TATCalcData;


// Node voltages and injected currents of the solver, indexed by node ordinal.
struct TTATZeroVoltage {
    TTATZeroInputStatus Status = ziNoReturn;
    double Re = 0;
    double Im = 0;
};
using TTATZeroCurrents = std::array<struct_Z, 12>;  // R + jX injected at a node
using TTATZeroSolution = std::array<TTATZeroVoltage, 12>;

// The input of one terminal (port znHV .. znLV3).
TTATZeroInput& ZeroInput(TTATZeroModel& model, TTATZeroPort port);
const TTATZeroInput& ZeroInput(const TTATZeroModel& model, TTATZeroPort port);

// True when the row's neutral data call for the network model.
bool TATNeedsZeroNetwork(const struct_varTAT& row);

// Fills data.Zero from the row's positive-sequence branches (given at
// data.U_base, before any referring).
void BuildTATZeroModel(const struct_varTAT& row, struct_TATCalcData& data, double ratio);

// The model of a row, calculated on a copy; a blank model when the row needs
// none. Calculation errors pass through. Without settings: reads Config().
TTATZeroModel BuildTATZeroNetwork(const struct_varTAT& row, const app::struct_varConfig& settings);
TTATZeroModel BuildTATZeroNetwork(const struct_varTAT& row);

struct TATZeroInputResult {
    bool found = false;
    TTATZeroPort port = znHV;
    struct_Z Z;
};
// The finite input of the earthed side of a two-winding transformer, its L
// at the settings' frequency. Without settings: reads Config().
TATZeroInputResult GetTATZeroInput(const struct_varTAT& row, const TTATZeroModel& model,
                                   const app::struct_varConfig& settings);
TATZeroInputResult GetTATZeroInput(const struct_varTAT& row, const TTATZeroModel& model);

// Raises ERangeError beyond kTATZeroMaxBranches branches.
void AddTATZeroBranch(TTATZeroModel& model, TTATZeroBranchKind kind, TTATZeroNode from,
                      TTATZeroNode to, TTATZeroNode reference, const struct_Z& z, double ratio);
bool SolveTATZeroModel(const TTATZeroModel& model, const TTATZeroCurrents& currents,
                       TTATZeroSolution& solution);
void ComputeZeroInputs(TTATZeroModel& model);

}  // namespace korv::model
