// Arithmetic on the 80-bit extended float in software, as the x87 computes it with every exception
// masked and its precision control at 64 bits: each result is the exact result rounded once to the
// 64-bit mantissa, to nearest with ties to even.
//
// Special values follow the x87's masked responses: an invalid operation (infinity minus infinity,
// zero times infinity, 0/0, infinity/infinity, the square root of a negative number, or any operand
// that is an unnormal, a pseudo-infinity or a pseudo-NaN) gives the default NaN (negative, quiet,
// mantissa 0xC000000000000000); a NaN operand is returned quiet; of two NaNs a quiet one wins over a
// signalling one, else the one with the larger significand (the first on a tie); a finite number divided by zero gives an infinity with
// the sign of the quotient; overflow gives an infinity, underflow denormals or zero.  An exact zero
// sum of two non-zero operands is +0.  Nothing here uses the host's long double.
#pragma once

#include <compare>

#include "platform/core/extended80/extended80.h"
#include "platform/core/runtime/types.h"

Extended80 Extended80Add(const Extended80& a, const Extended80& b);
Extended80 Extended80Subtract(const Extended80& a, const Extended80& b);
Extended80 Extended80Multiply(const Extended80& a, const Extended80& b);
Extended80 Extended80Divide(const Extended80& a, const Extended80& b);
Extended80 Extended80Sqrt(const Extended80& a);
// The sign bit flipped (NaNs included), as FCHS does.
Extended80 Extended80Negate(const Extended80& a);
// Unordered when either is a NaN (or an invalid encoding); -0 equals +0.
std::partial_ordering Extended80Compare(const Extended80& a, const Extended80& b);

bool Extended80IsNaN(const Extended80& a);
bool Extended80IsInfinite(const Extended80& a);
bool Extended80IsZero(const Extended80& a);

// Exact: every Int64 fits the 64-bit mantissa.
Extended80 Int64ToExtended80(Int64 value);
// Rounded to the nearest integer, ties to even (FISTP); a NaN, an infinity or a value outside the
// Int64 range gives the x87's integer indefinite, the smallest Int64.
Int64 Extended80ToInt64(const Extended80& value);

inline Extended80 operator+(const Extended80& a, const Extended80& b) { return Extended80Add(a, b); }
inline Extended80 operator-(const Extended80& a, const Extended80& b) { return Extended80Subtract(a, b); }
inline Extended80 operator*(const Extended80& a, const Extended80& b) { return Extended80Multiply(a, b); }
inline Extended80 operator/(const Extended80& a, const Extended80& b) { return Extended80Divide(a, b); }
inline Extended80 operator-(const Extended80& a) { return Extended80Negate(a); }
