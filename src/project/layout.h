#pragma once
// Checks that what a file brings fits the task grid of the main window and
// the stores that hold it, before anything in memory is replaced.
//
// Two levels: the Is...Valid checks answer whether the numbers fit the grid
// (the ...LayoutFault checks say where they do not; the loaders then refuse
// with a fixed message and that place); the ...StoreFault checks
// find what the sheet, segment and result stores cannot hold (two segments
// in one column, two rows with one number, a segment of a kind the sheet
// does not take, out-of-range subdivision and bundle counts, more zero-
// sequence branches than slots, a non-square admittance matrix) and describe
// it with its place in the file, empty when there is none.

#include <cstdint>
#include <string>

#include "model/task_records.h"

namespace korv::project {

inline constexpr std::int32_t kMaxGridIndex = 100000;
inline constexpr std::int64_t kGridMargin = 10;
inline constexpr std::int64_t kMaxGridCells = 5000000;
inline constexpr std::int32_t kFirstDataIndex = 2;
inline constexpr std::int32_t kSingleSegmentCol = 2;
inline constexpr std::int32_t kMaxSegmentStep = 1000;
inline constexpr std::int32_t kMaxBundleCount = 20;

// Both counts lie in 0..100000 and (rows + 10) x (columns + 10) <= 5000000.
bool IsGridSizeValid(std::int32_t rows, std::int32_t columns);
// Col and every Row in 2..100000, TypeSegment 0 or 1.
bool IsSegmentLayoutValid(const model::struct_varSegment_LC& segment);
// Every segment valid and each sheet's largest row and column fit the grid.
bool IsLineSheetsLayoutValid(const std::vector<model::struct_sheetLC>& sheets);
// Result columns and rows fit the grid.
bool IsResultLayoutValid(const model::struct_varSegmentResult& results);
// Sheet kind, current indexes, line sheets, the single column of transformer
// and reactor sheets, and the results while fCalc is set.
bool ValidateTaskLayout(const model::struct_Task& task);

// The first reason a check above fails, with its place, empty when it
// holds: "Line_Models[0].Segments[2].General.Col 1 is outside 2 to 100000".
// where / key is the place of the checked part ("" at the file's top).
std::string SegmentLayoutFault(const model::struct_varSegment_LC& segment, const std::string& where);
std::string LineSheetsLayoutFault(const std::vector<model::struct_sheetLC>& sheets, const std::string& key);
std::string ResultLayoutFault(const model::struct_varSegmentResult& results, const std::string& where);
std::string TaskLayoutFault(const model::struct_Task& task);

// Places are written from the file's top: "Line_Models[0].Segments[2]".
std::string SegmentStoreFault(const model::struct_varSegment_LC& segment, const std::string& where);
std::string ResultsStoreFault(const model::struct_varSegmentResult& results, const std::string& where);
std::string TaskStoreFault(const model::struct_Task& task);

}  // namespace korv::project
