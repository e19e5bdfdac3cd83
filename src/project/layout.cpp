#include "project/layout.h"

namespace korv::project {

bool IsGridSizeValid(std::int32_t rows, std::int32_t columns) {
    if (rows < 0 || rows > kMaxGridIndex || columns < 0 || columns > kMaxGridIndex) return false;
    return (static_cast<std::int64_t>(rows) + kGridMargin) * (static_cast<std::int64_t>(columns) + kGridMargin) <=
           kMaxGridCells;
}

}  // namespace korv::project
