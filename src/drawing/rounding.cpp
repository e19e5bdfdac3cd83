#include "drawing/rounding.h"

#include <cmath>
#include <limits>

namespace korv::drawing {

namespace {

int ClampToInt(double v) {
    // Huge or non-finite coordinates must not wrap around; the canvas gets
    // the nearest representable pixel instead.
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (v <= lo) return std::numeric_limits<int>::min();
    if (v >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

}  // namespace

int RoundHalfEven(double v) {
    // Not nearbyint: it depends on the floating-point rounding mode.
    double f = std::floor(v);
    double diff = v - f;
    double r;
    if (diff > 0.5) {
        r = f + 1;
    } else if (diff < 0.5) {
        r = f;
    } else {
        r = std::fmod(f, 2.0) == 0 ? f : f + 1;
    }
    return ClampToInt(r);
}

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (b == c) return a;
    if (c == 0) return -1;
    double q = static_cast<double>(a) * static_cast<double>(b) / static_cast<double>(c);
    return ClampToInt(std::round(q));  // std::round: halves away from zero
}

}  // namespace korv::drawing
