#pragma once
// Arithmetic on complex values and the flat-table and matrix operations the
// conductor-matrix code builds on. Plain functions without state; every one
// returns a new value and leaves its inputs unchanged (SetMatrixZSize
// excepted).
//
// Part selector s: 0 works on the complex part R + jX, 1 on the real part B.
// Any other value gives empty results (Obratim then fails as for a zero
// matrix).

#include <cstdint>

#include "model/core_types.h"

namespace korv::model {

// Angle in degrees written as degrees + minutes / 100 (63.4349 -> 63.26).
double DegreesToDegMin(double degrees);
// Modulus without intermediate overflow.
double HypotZ(double r, double x);
// ArcTan2(X, R) in degrees and minutes; 0 for 0 + j0.
double FullAngleDegMin(double r, double x);
// arctan(X / R) in degrees and minutes; 0 whenever R is exactly 0.
double PrincipalAngleDegMin(double r, double x);

// z with Z and L (full angle) recomputed; the other fields unchanged.
struct_Z NormalizeZ(const struct_Z& z);
struct_Z AddZ(const struct_Z& a, const struct_Z& b);
struct_Z SubZ(const struct_Z& a, const struct_Z& b);
struct_Z MulZ(const struct_Z& a, const struct_Z& b);
// Raises EZeroDivide "DelZ: Division by zero" when |b|^2 is exactly 0.
struct_Z DelZ(const struct_Z& a, const struct_Z& b);

struct_Z ModePart(const struct_Z& z, std::uint8_t s);
struct_Z ModeUnit(std::uint8_t s);
double ModeNorm2(const struct_Z& z, std::uint8_t s);
struct_Z ModeAdd(const struct_Z& a, const struct_Z& b, std::uint8_t s);
struct_Z ModeSub(const struct_Z& a, const struct_Z& b, std::uint8_t s);
struct_Z ModeMul(const struct_Z& a, const struct_Z& b, std::uint8_t s);
// Raises EZeroDivide for an exactly zero divisor in the selected part.
struct_Z MatrixDiv(const struct_Z& a, const struct_Z& b, std::uint8_t s);
// Stores the selected part of v into z (s = 0 also sets Z and the principal
// angle L); the rest of z is kept.
void ModeStore(struct_Z& z, const struct_Z& v, std::uint8_t s);

// Gauss-Jordan inverse of the selected part of the n x n table A.
TStruct_mutual Obratim(const TStruct_mutual& a, std::int32_t n, std::uint8_t s);
// A (m x k) times B (k x n).
TStruct_mutual UmnMatrica(const TStruct_mutual& a, const TStruct_mutual& b, std::int32_t m,
                          std::int32_t k, std::int32_t n, std::uint8_t s);
// A - B of the selected part, every other field taken from A.
TStruct_mutual MinusMatrica(const TStruct_mutual& a, const TStruct_mutual& b, std::int32_t n,
                            std::uint8_t s);
// Transpose of an r x c table, every field of each entry kept.
TStruct_mutual TransposeMutual(const TStruct_mutual& a, std::int32_t r, std::int32_t c);

// m becomes n rows of n empty values.
void SetMatrixZSize(TMatrixZ& m, std::int32_t n);
// Inverse of the complex part of a square matrix.
TMatrixZ ObratimMatrixZ(const TMatrixZ& m);

}  // namespace korv::model
