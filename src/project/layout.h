#pragma once
// Checks that what a file brings fits the task grid of the main window and
// the stores that hold it, before anything in memory is replaced.

#include <cstdint>

namespace korv::project {

inline constexpr std::int32_t kMaxGridIndex = 100000;
inline constexpr std::int64_t kGridMargin = 10;
inline constexpr std::int64_t kMaxGridCells = 5000000;
inline constexpr std::int32_t kFirstDataIndex = 2;
inline constexpr std::int32_t kSingleSegmentCol = 2;

// Both counts lie in 0..100000 and (rows + 10) x (columns + 10) <= 5000000.
bool IsGridSizeValid(std::int32_t rows, std::int32_t columns);

}  // namespace korv::project
