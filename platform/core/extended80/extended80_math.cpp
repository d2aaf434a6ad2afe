#include "platform/core/extended80/extended80_math.h"

#include <bit>
#include <limits>

#include "platform/core/extended80/binary_rounding.h"

namespace {

constexpr UInt64 kMathQuietBit = UInt64{1} << 62;
constexpr UInt64 kIndefiniteMantissa = Extended80::kIntegerBit | kMathQuietBit;

enum class Extended80OperandKind { Zero, Finite, Infinite, NaN, Invalid };

// An operand taken apart; a finite one is normalized: value = mantissa * 2^exponent, bit 63 set.
struct Extended80Operand {
  Extended80OperandKind kind = Extended80OperandKind::Zero;
  bool negative = false;
  UInt64 mantissa = 0;
  int exponent = 0;
};

Extended80Operand UnpackOperand(const Extended80& x) {
  Extended80Operand op;
  op.negative = x.Negative();
  const Word biased = x.BiasedExponent();
  const UInt64 m = x.Mantissa();
  if (biased == Extended80::kMaxExponent) {
    if ((m & Extended80::kIntegerBit) == 0) op.kind = Extended80OperandKind::Invalid;
    else op.kind = (m << 1) == 0 ? Extended80OperandKind::Infinite : Extended80OperandKind::NaN;
    op.mantissa = m;
    return op;
  }
  if (biased != 0 && (m & Extended80::kIntegerBit) == 0) {   // unnormal: no longer an operand
    op.kind = Extended80OperandKind::Invalid;
    return op;
  }
  if (m == 0) return op;
  const int lead = std::countl_zero(m);   // denormals and pseudo-denormals normalize
  op.kind = Extended80OperandKind::Finite;
  op.mantissa = m << lead;
  op.exponent = x.MantissaScale() - lead;
  return op;
}

Extended80 IndefiniteNaN() { return Extended80::FromParts(true, Extended80::kMaxExponent, kIndefiniteMantissa); }
Extended80 SignedInfinity(bool negative) {
  return Extended80::FromParts(negative, Extended80::kMaxExponent, Extended80::kIntegerBit);
}
Extended80 SignedZero(bool negative) { return Extended80::FromParts(negative, 0, 0); }

Extended80 QuietedNaN(const Extended80& x) {
  return Extended80::FromParts(x.Negative(), Extended80::kMaxExponent, x.Mantissa() | kMathQuietBit);
}

bool IsNaNOrInvalid(const Extended80Operand& op) { return op.kind == Extended80OperandKind::NaN || op.kind == Extended80OperandKind::Invalid; }

// The result of an operation with a NaN or an invalid operand.
Extended80 PropagateNaN(const Extended80& a, const Extended80Operand& pa, const Extended80& b, const Extended80Operand& pb) {
  if (pa.kind == Extended80OperandKind::Invalid || pb.kind == Extended80OperandKind::Invalid) return IndefiniteNaN();
  if (pa.kind == Extended80OperandKind::NaN && pb.kind == Extended80OperandKind::NaN) {
    const bool quietA = (a.Mantissa() & kMathQuietBit) != 0, quietB = (b.Mantissa() & kMathQuietBit) != 0;
    if (quietA != quietB) return QuietedNaN(quietA ? a : b);   // a quiet NaN wins over a signalling one
    return QuietedNaN(b.Mantissa() > a.Mantissa() ? b : a);
  }
  return QuietedNaN(pa.kind == Extended80OperandKind::NaN ? a : b);
}

// ComposeExtended80 with the common case done here: a result in the normal range from a significand
// of at least 66 bits (every operation below but an exact small sum gives one).
Extended80 RoundToExtended(bool negative, UInt128 significand, bool sticky, int exponent) {
  const int length = BitLength(significand);
  if (length >= 66) {
    const int shift = length - 64;
    UInt128 mantissa = significand >> shift;
    const UInt128 half = UInt128{1} << (shift - 1);
    const UInt128 rest = significand & ((half << 1) - 1);
    if (rest > half || (rest == half && (sticky || (mantissa & 1) != 0))) ++mantissa;
    int biased = exponent + shift + Extended80::kBias + 63;
    if (mantissa >> 64 != 0) {
      mantissa >>= 1;
      ++biased;
    }
    if (biased >= 1 && biased < Extended80::kMaxExponent)
      return Extended80::FromParts(negative, static_cast<Word>(biased), static_cast<UInt64>(mantissa));
  }
  return ComposeExtended80(negative, significand, sticky, exponent);
}

// |a| >= |b| for finite operands.
bool MagnitudeAtLeast(const Extended80Operand& a, const Extended80Operand& b) {
  return a.exponent != b.exponent ? a.exponent > b.exponent : a.mantissa >= b.mantissa;
}

Extended80 AddFinite(Extended80Operand a, Extended80Operand b) {
  if (!MagnitudeAtLeast(a, b)) std::swap(a, b);
  // The larger operand's mantissa at bits 126..63 of 128 leaves room for the carry and for 63
  // guard bits; what the alignment shifts out of the smaller one is only a sticky bit.
  const UInt128 large = UInt128{a.mantissa} << 63;
  const int shift = a.exponent - b.exponent;
  const UInt128 smallFull = UInt128{b.mantissa} << 63;
  const UInt128 small = shift >= 128 ? 0 : smallFull >> shift;
  const bool sticky = shift >= 128 ? true : (small << shift) != smallFull;
  const int exponent = a.exponent - 63;
  if (a.negative == b.negative) return RoundToExtended(a.negative, large + small, sticky, exponent);
  // The true difference is large - (small + a part of one unit): one unit less, and inexact above.
  const UInt128 difference = large - small - (sticky ? 1 : 0);
  if (difference == 0) return SignedZero(false);
  return RoundToExtended(a.negative, difference, sticky, exponent);
}

// (high * 2^64 + low) / divisor for high < divisor, whose quotient fits 64 bits; the remainder too.
UInt64 DivideWideByNarrow(UInt64 high, UInt64 low, UInt64 divisor, UInt64& remainder) {
#if defined(__x86_64__)
  UInt64 quotient;
  __asm__("divq %[d]" : "=a"(quotient), "=d"(remainder) : [d] "rm"(divisor), "a"(low), "d"(high));
  return quotient;
#else
  const UInt128 numerator = (UInt128{high} << 64) | low;
  remainder = static_cast<UInt64>(numerator % divisor);
  return static_cast<UInt64>(numerator / divisor);
#endif
}

// Floor of the square root of n.
UInt64 IntegerSqrt(UInt128 n) {
  UInt64 root = 0;
  for (int bit = 63; bit >= 0; --bit) {
    const UInt64 candidate = root | (UInt64{1} << bit);
    if (UInt128{candidate} * candidate <= n) root = candidate;
  }
  return root;
}

}  // namespace

Extended80 Extended80Add(const Extended80& a, const Extended80& b) {
  const Extended80Operand pa = UnpackOperand(a), pb = UnpackOperand(b);
  if (IsNaNOrInvalid(pa) || IsNaNOrInvalid(pb)) return PropagateNaN(a, pa, b, pb);
  if (pa.kind == Extended80OperandKind::Infinite || pb.kind == Extended80OperandKind::Infinite) {
    if (pa.kind == Extended80OperandKind::Infinite && pb.kind == Extended80OperandKind::Infinite && pa.negative != pb.negative)
      return IndefiniteNaN();
    return SignedInfinity(pa.kind == Extended80OperandKind::Infinite ? pa.negative : pb.negative);
  }
  if (pa.kind == Extended80OperandKind::Zero && pb.kind == Extended80OperandKind::Zero) return SignedZero(pa.negative && pb.negative);
  if (pa.kind == Extended80OperandKind::Zero) return ComposeExtended80(pb.negative, pb.mantissa, false, pb.exponent);
  if (pb.kind == Extended80OperandKind::Zero) return ComposeExtended80(pa.negative, pa.mantissa, false, pa.exponent);
  return AddFinite(pa, pb);
}

Extended80 Extended80Subtract(const Extended80& a, const Extended80& b) {
  const Extended80Operand pb = UnpackOperand(b);
  // A NaN subtrahend keeps its sign, as FSUB propagates it.
  if (IsNaNOrInvalid(pb)) return PropagateNaN(a, UnpackOperand(a), b, pb);
  return Extended80Add(a, Extended80Negate(b));
}

Extended80 Extended80Multiply(const Extended80& a, const Extended80& b) {
  const Extended80Operand pa = UnpackOperand(a), pb = UnpackOperand(b);
  if (IsNaNOrInvalid(pa) || IsNaNOrInvalid(pb)) return PropagateNaN(a, pa, b, pb);
  const bool negative = pa.negative != pb.negative;
  const bool infinite = pa.kind == Extended80OperandKind::Infinite || pb.kind == Extended80OperandKind::Infinite;
  const bool zero = pa.kind == Extended80OperandKind::Zero || pb.kind == Extended80OperandKind::Zero;
  if (infinite) return zero ? IndefiniteNaN() : SignedInfinity(negative);
  if (zero) return SignedZero(negative);
  return RoundToExtended(negative, UInt128{pa.mantissa} * pb.mantissa, false, pa.exponent + pb.exponent);
}

Extended80 Extended80Divide(const Extended80& a, const Extended80& b) {
  const Extended80Operand pa = UnpackOperand(a), pb = UnpackOperand(b);
  if (IsNaNOrInvalid(pa) || IsNaNOrInvalid(pb)) return PropagateNaN(a, pa, b, pb);
  const bool negative = pa.negative != pb.negative;
  if (pa.kind == Extended80OperandKind::Infinite) return pb.kind == Extended80OperandKind::Infinite ? IndefiniteNaN() : SignedInfinity(negative);
  if (pb.kind == Extended80OperandKind::Infinite) return SignedZero(negative);
  if (pb.kind == Extended80OperandKind::Zero) return pa.kind == Extended80OperandKind::Zero ? IndefiniteNaN() : SignedInfinity(negative);
  if (pa.kind == Extended80OperandKind::Zero) return SignedZero(negative);
  // Both mantissas have bit 63 set, so the quotient of (a << 64) / b has 64 or 65 bits (the 65th
  // when a >= b); two more bits and the remainder as a sticky bit make it fit for one rounding.
  const bool top = pa.mantissa >= pb.mantissa;
  UInt64 remainder = 0;
  const UInt64 quotient = DivideWideByNarrow(pa.mantissa - (top ? pb.mantissa : 0), 0, pb.mantissa, remainder);
  const UInt64 extra = DivideWideByNarrow(remainder >> 62, remainder << 2, pb.mantissa, remainder);
  const UInt128 significand = (UInt128{top ? 1u : 0u} << 66) | (UInt128{quotient} << 2) | extra;
  return RoundToExtended(negative, significand, remainder != 0, pa.exponent - pb.exponent - 66);
}

Extended80 Extended80Sqrt(const Extended80& a) {
  const Extended80Operand pa = UnpackOperand(a);
  if (IsNaNOrInvalid(pa)) return PropagateNaN(a, pa, a, pa);
  if (pa.kind == Extended80OperandKind::Zero) return a;
  if (pa.negative) return IndefiniteNaN();
  if (pa.kind == Extended80OperandKind::Infinite) return a;
  // n = mantissa * 2^shift with an even exponent left over and 127 or 128 bits, so its root has 64.
  const int shift = ((pa.exponent - 64) % 2 == 0) ? 64 : 63;
  const UInt128 n = UInt128{pa.mantissa} << shift;
  const UInt64 root = IntegerSqrt(n);
  // A square root never lies exactly halfway between two integers: it rounds up exactly when
  // n >= (root + 1/2)^2, that is n - root^2 > root.
  const UInt128 rounded = UInt128{root} + ((n - UInt128{root} * root > root) ? 1 : 0);
  return ComposeExtended80(false, rounded, false, (pa.exponent - shift) / 2);
}

Extended80 Extended80Negate(const Extended80& a) {
  Extended80 r = a;
  r.bytes[9] ^= 0x80;
  return r;
}

std::partial_ordering Extended80Compare(const Extended80& a, const Extended80& b) {
  const Extended80Operand pa = UnpackOperand(a), pb = UnpackOperand(b);
  if (IsNaNOrInvalid(pa) || IsNaNOrInvalid(pb)) return std::partial_ordering::unordered;
  if (pa.kind == Extended80OperandKind::Zero && pb.kind == Extended80OperandKind::Zero) return std::partial_ordering::equivalent;
  // Signed rank of the magnitude class: -inf < negative < zero < positive < +inf.
  const auto rank = [](const Extended80Operand& op) {
    const int r = op.kind == Extended80OperandKind::Zero ? 0 : op.kind == Extended80OperandKind::Finite ? 1 : 2;
    return op.negative ? -r : r;
  };
  if (rank(pa) != rank(pb)) return rank(pa) <=> rank(pb);
  if (pa.kind != Extended80OperandKind::Finite) return std::partial_ordering::equivalent;
  const std::partial_ordering magnitude = pa.exponent != pb.exponent ? pa.exponent <=> pb.exponent
                                                                     : pa.mantissa <=> pb.mantissa;
  return pa.negative ? 0 <=> magnitude : magnitude;
}

bool Extended80IsNaN(const Extended80& a) { return IsNaNOrInvalid(UnpackOperand(a)); }
bool Extended80IsInfinite(const Extended80& a) { return UnpackOperand(a).kind == Extended80OperandKind::Infinite; }
bool Extended80IsZero(const Extended80& a) { return UnpackOperand(a).kind == Extended80OperandKind::Zero; }

Extended80 Int64ToExtended80(Int64 value) {
  if (value == 0) return SignedZero(false);
  const UInt64 magnitude = value < 0 ? UInt64{0} - static_cast<UInt64>(value) : static_cast<UInt64>(value);
  return ComposeExtended80(value < 0, magnitude, false, 0);
}

Int64 Extended80ToInt64(const Extended80& value) {
  constexpr Int64 kIndefinite = std::numeric_limits<Int64>::min();
  const Extended80Operand op = UnpackOperand(value);
  if (op.kind == Extended80OperandKind::Zero) return 0;
  if (op.kind != Extended80OperandKind::Finite || op.exponent > 0) return kIndefinite;
  const UInt128 magnitude = ShiftRightRoundingToEven(op.mantissa, -op.exponent);
  const UInt128 limit = op.negative ? UInt128{1} << 63 : (UInt128{1} << 63) - 1;
  if (magnitude > limit) return kIndefinite;
  const auto bits = static_cast<UInt64>(magnitude);
  return op.negative ? static_cast<Int64>(UInt64{0} - bits) : static_cast<Int64>(bits);
}
