/*
 * Converts between doubles and 10-byte extended values by taking the bit fields apart and putting
 * them together again. Widening needs no rounding, so DoubleToExtended80 builds its result
 * directly. Narrowing sorts out infinities and NaNs first and leaves finite values to
 * ComposeDouble. ComposeExtended80 rounds wide significands to 64 bits and also serves
 * CanonicalExtended80.
 */
#include "platform/core/extended80/extended80.h"

#include <bit>
#include <cstring>

namespace {

constexpr int kMantissaShift = 16383 + 63;   // value = mantissa * 2^(exponent - kMantissaShift)
constexpr UInt64 kQuietBit = UInt64{1} << 62;
constexpr UInt64 kDoubleSign = UInt64{1} << 63;
constexpr UInt64 kDoubleFraction = (UInt64{1} << 52) - 1;
constexpr UInt64 kDoubleQuietBit = UInt64{1} << 51;
constexpr UInt64 kDoubleExponentAllOnes = UInt64{0x7FF} << 52;
constexpr UInt64 kDefaultNaN = 0xFFF8000000000000;   // the x87 "indefinite": negative quiet NaN
constexpr int kDoubleToExtendedBias = 16383 - 1023;

Extended80 InfinityOf(bool negative) { return Extended80::FromParts(negative, Extended80::kMaxExponent, Extended80::kIntegerBit); }

}  // namespace

Extended80 Extended80::Load(const void* source) {
  Extended80 x;
  // Copying bytes lets the source sit at any alignment; it must have kSize readable bytes.
  std::memcpy(x.bytes.data(), source, kSize);
  return x;
}

void Extended80::Store(void* target) const { std::memcpy(target, bytes.data(), kSize); }

Extended80 DoubleToExtended80(double value) {
  const auto bits = std::bit_cast<UInt64>(value);
  const bool negative = (bits & kDoubleSign) != 0;
  const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const UInt64 fraction = bits & kDoubleFraction;
  if (exponent == 0x7FF) {
    if (fraction == 0) return InfinityOf(negative);
    // The shift by 11 lines up the 52-bit fraction below the integer bit, so the double's quiet
    // bit 51 lands on bit 62.
    return Extended80::FromParts(negative, Extended80::kMaxExponent, Extended80::kIntegerBit | kQuietBit | fraction << 11);
  }
  if (exponent == 0) {
    if (fraction == 0) return Extended80::FromParts(negative, 0, 0);
    // The smallest subnormal has fraction 1 and lead 63, giving exponent 15309 and mantissa 2^63,
    // which is again 2^-1074.
    const int lead = std::countl_zero(fraction);   // subnormal: fraction * 2^-1074, normalized here
    return Extended80::FromParts(negative, static_cast<Word>(-1074 - lead + kMantissaShift), fraction << lead);
  }
  // For 1.0 the exponent becomes 1023 + 15360 = 16383 and the mantissa 2^63.
  return Extended80::FromParts(negative, static_cast<Word>(exponent + kDoubleToExtendedBias),
                               (fraction | UInt64{1} << 52) << 11);
}

double Extended80ToDouble(const Extended80& value) {
  const bool negative = value.Negative();
  const Word exponent = value.BiasedExponent();
  const UInt64 mantissa = value.Mantissa();
  if (exponent == Extended80::kMaxExponent) {
    if ((mantissa & Extended80::kIntegerBit) == 0) return std::bit_cast<double>(kDefaultNaN);
    const UInt64 sign = negative ? kDoubleSign : 0;
    // Shifting out the integer bit leaves the fraction, which is zero for an infinity.
    if ((mantissa << 1) == 0) return std::bit_cast<double>(sign | kDoubleExponentAllOnes);
    // Setting the quiet bit also keeps the fraction nonzero when the payload lies entirely in the
    // 11 dropped bits; without it the result would read as infinity.
    return std::bit_cast<double>(sign | kDoubleExponentAllOnes | kDoubleQuietBit | ((mantissa >> 11) & kDoubleFraction));
  }
  return ComposeDouble(negative, mantissa, false, value.MantissaScale());
}

Extended80 ComposeExtended80(bool negative, UInt128 significand, bool inexact, int exponent) {
  if (significand == 0) return Extended80::FromParts(negative, 0, 0);
  const UInt128 w = NormalizeSignificand(significand, inexact, 64, exponent);
  // The leading bit now sits at bit 127. Significand 1 with exponent 0 arrives here as exponent
  // -127, so biased is 16383.
  int biased = exponent + 127 + Extended80::kBias;   // biased exponent of the leading bit
  if (biased >= Extended80::kMaxExponent) return InfinityOf(negative);
  if (biased >= 1) {
    UInt128 mantissa = ShiftRightRoundingToEven(w, 64);
    if (mantissa >> 64 != 0) {   // rounded up to 2^64: the next binade
      // The mantissa is exactly 2^64 here, so halving it loses nothing.
      mantissa >>= 1;
      if (++biased == Extended80::kMaxExponent) return InfinityOf(negative);
    }
    return Extended80::FromParts(negative, static_cast<Word>(biased), static_cast<UInt64>(mantissa));
  }
  // Denormal range: the mantissa scale is fixed at 2^-16445.  A carry into bit 63 makes the smallest
  // normal, which must be stored with exponent 1 (exponent 0 with the integer bit is non-canonical).
  const auto mantissa = static_cast<UInt64>(ShiftRightRoundingToEven(w, 64 + 1 - biased));
  return Extended80::FromParts(negative, (mantissa & Extended80::kIntegerBit) ? 1 : 0, mantissa);
}

Extended80 CanonicalExtended80(const Extended80& value) {
  const Word exponent = value.BiasedExponent();
  const UInt64 mantissa = value.Mantissa();
  if (exponent == Extended80::kMaxExponent) return value;
  // A zero mantissa means zero whatever the exponent says, so just the sign is kept.
  if (mantissa == 0) return Extended80::FromParts(value.Negative(), 0, 0);
  // Every finite value is exactly representable in canonical form, so this composition is exact.
  return ComposeExtended80(value.Negative(), mantissa, false, value.MantissaScale());
}
