#pragma once
// Segment results of transformer and reactor sheets: one segment result per
// row, whose circuits are the row's branches as the models stored them.

namespace korv::model {
struct struct_varSegmentResult;
struct struct_varSegment_TAT;
struct struct_varSegment_Reac;
struct struct_varTAT;
struct TTATZeroNetworkResult;
}  // namespace korv::model

namespace korv::app {
struct struct_varConfig;
}  // namespace korv::app

namespace korv::calc {

// Transformer branches at the settings' frequency.
void CalcTATSegment(model::struct_varSegmentResult& results,
                    const model::struct_varSegment_TAT& segment, const app::struct_varConfig& settings);
void CalcReactorSegment(model::struct_varSegmentResult& results,
                        const model::struct_varSegment_Reac& segment);

// The zero-sequence network of one transformer row (left blank when the row
// needs none).
void FillTATZeroResult(model::TTATZeroNetworkResult& zero, const model::struct_varTAT& row,
                       const app::struct_varConfig& settings);

}  // namespace korv::calc
