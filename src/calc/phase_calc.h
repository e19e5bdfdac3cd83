#pragma once
// The phase-domain method: every phase conductor, earthed shield wire and
// cable screen is one conductor of a full phase matrix; the sequence values
// of each circuit come from its block of the reduced matrix.

#include "calc/calc_details.h"
#include "model/reductions.h"
#include "model/result_records.h"
#include "model/task_records.h"
#include "settings/settings.h"
namespace korv::calc {

void CalcPhaseSegment(model::struct_varSegment_LC& segment, model::struct_SegmentResult& result,
                      TSegmentCalcDetails* details, bool cable, const app::struct_varConfig& settings);

}  // namespace korv::calc
