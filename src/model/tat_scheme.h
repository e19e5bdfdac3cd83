#pragma once
// Equivalent star scheme of a transformer row: positive-sequence branches,
// their Z0, the magnetizing admittance, each branch referred to the chosen
// voltage, and the zero-sequence model where the row carries neutral data.

#include "model/core_types.h"
#include "model/tat_records.h"

namespace korv::model {

struct struct_TATCalcData;

// Fills the row's seven branch pairs and the working record; raises
// EArgumentException with the check text (row unchanged) or base::Exception
// with the language text of the fault.
void CalcTATModel(struct_varTAT& row, struct_TATCalcData& data);

// The referring choice of each branch, by the row's scheme: set when the
// branch keeps its impedance at its own winding's voltage, clear when it is
// referred to the reference side's voltage (the reference side itself is
// always clear). Two windings: only hv, set when V_VSN is 1 (the one branch
// given at LV). Three windings and autotransformers: the sides other than
// V_VSN take S_VSN and N_VSN in the order HV, MV, LV. Split LV: V_VSN 0
// gives lv from N_VSN, 1 gives hv from N_VSN. A byte counts as set only when
// it is 1. The zero-sequence diagram draws the ideal transformer of a
// branch whose flag is set before its impedance box.
void GetTATNeutralFlags(const struct_varTAT& row, bool& hv, bool& mv, bool& lv);

// Short-circuit impedance of a winding pair at U (kV), S (MVA).
struct_Z ShortCircuitZ(bool use_r, double uk, double pk, double U, double S);

struct TATSplitLosses {
    double P_H = 0, P_M = 0, P_L = 0;
};
// Losses of the pairs HV-LV, HV-MV, MV-LV split over the three windings.
TATSplitLosses SplitPairLosses(double P_HL, double P_HM, double P_ML);

void ClearTATBranches(struct_varTAT& row);
void ApplyTATZ0Ratio(struct_varTAT& row);
void SetTATZ0FromRatio(struct_varTAT& row, double ratio);

// Local complex operations of the transformer code.
struct_Z AddTATZ(const struct_Z& a, const struct_Z& b);
struct_Z SubTATZ(const struct_Z& a, const struct_Z& b);
struct_Z ScaleTATZ(const struct_Z& z, double f);
// Modulus, and L as the inductance X / (2π·F) at the settings frequency.
struct_Z NormalizeTATZ(const struct_Z& z);
// Referred from one voltage to another: R, X, Z, L times (to/from)², B, G
// divided by it.
struct_Z ReferZ(const struct_Z& z, double from, double to);

}  // namespace korv::model
