#pragma once
// The three rounding rules the drawings use, kept apart on purpose: each
// picture was laid out with one of them, and mixing them up moves lines by a
// pixel.

#include <cstdint>

namespace korv::drawing {

// Nearest integer, ties to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Used for every world-to-pixel mapping, pen width and font height.
int RoundHalfEven(double v);

// a * b / c computed in floating point and rounded half away from zero;
// a itself when b = c, and -1 when c = 0. Used for scaling design units.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

// Integer division that truncates toward zero (-7 / 2 = -3), the rule of
// every centring step written as "div".
constexpr int DivTrunc(int a, int b) { return a / b; }

}  // namespace korv::drawing
