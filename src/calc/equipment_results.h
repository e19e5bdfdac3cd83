#pragma once
// Segment results of transformer and reactor sheets: one segment result per
// row, whose circuits are the row's branches as the models stored them.

namespace korv::model {
struct struct_varSegmentResult;
struct struct_varSegment_TAT;
struct struct_varSegment_Reac;
struct struct_varTAT;
struct struct_varReac;
struct TTATZeroNetworkResult;
}  // namespace korv::model

namespace korv::app {
struct struct_varConfig;
}  // namespace korv::app

namespace korv::calc {

// A row whose branch values were never calculated (a task written
// elsewhere, rows pasted or saved without the form's Calculate): the
// branches the sheet calculation builds from it are at least one and all
// have R = 0 and X = 0 in both halves; or, for a reactor, the reactor
// calculation never ran and its kind builds no branch before it has (every
// kind but 1, 2 and 9). The sheet calculation leaves such a row out, and
// the passports call it not calculated.
bool RowNotCalculated(const model::struct_varTAT& row, const app::struct_varConfig& settings);
bool RowNotCalculated(const model::struct_varTAT& row);
bool RowNotCalculated(const model::struct_varReac& row);

// Transformer branches at the settings' frequency. Rows not calculated
// get no result.
void CalcTATSegment(model::struct_varSegmentResult& results,
                    const model::struct_varSegment_TAT& segment, const app::struct_varConfig& settings);
void CalcReactorSegment(model::struct_varSegmentResult& results,
                        const model::struct_varSegment_Reac& segment);

// The zero-sequence network of one transformer row (left blank when the row
// needs none).
void FillTATZeroResult(model::TTATZeroNetworkResult& zero, const model::struct_varTAT& row,
                       const app::struct_varConfig& settings);

}  // namespace korv::calc
