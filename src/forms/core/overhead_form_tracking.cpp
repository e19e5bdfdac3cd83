/*
 * Decides whether a double is usable as a whole 32-bit count of at least 1.
 */
#include "forms/core/overhead_form_tracking.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace korv::forms {

bool IsStepValue(double v) {
    return std::isfinite(v) && v >= 1 && v <= std::numeric_limits<std::int32_t>::max() && std::floor(v) == v;
}

}  // namespace korv::forms
