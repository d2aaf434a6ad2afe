/*
 * Checks software arithmetic on 80-bit extended numbers against the results of the x87 format.
 * Random operands are computed twice, once by the operators and once in the host's long double,
 * where the host has that format. Fixed tables then cover infinities, NaNs, zeros, denormals and
 * invalid encodings, so those cases are checked on other hosts too. The last tests cover ordering
 * and the conversions to and from Int64.
 */
#include "platform/core/extended80/extended80_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "x87_reference.h"

namespace {

// In this format the leading 1 of a normal number is stored explicitly, as the top bit of the
// mantissa.
constexpr UInt64 kJ = Extended80::kIntegerBit;
// The NaN an x87 gives for an invalid operation: sign set, exponent all ones, the top two mantissa
// bits set.
const Extended80 kIndefinite = Extended80::FromParts(true, 0x7FFF, 0xC000000000000000);

Extended80 X(bool negative, Word exponent, UInt64 mantissa) { return Extended80::FromParts(negative, exponent, mantissa); }
// Loses nothing, since the extended format has more mantissa and exponent bits than a double.
Extended80 E(double d) { return DoubleToExtended80(d); }

// Prints sign with exponent, then the mantissa: 1.0 is 3fff:8000000000000000. Bytes 8 and 9 hold
// the upper 16 bits, low byte first.
std::string Hex(const Extended80& x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04x:%016llx", x.bytes[9] << 8 | x.bytes[8],
                static_cast<unsigned long long>(x.Mantissa()));
  return buf;
}

// Random canonical operands: normals over the whole range and near each other, denormals, zeros.
class OperandSource {
 public:
  // The caller gives the seed, so a failing run can be repeated with the same operands.
  explicit OperandSource(UInt64 seed) : random_(seed) {}
  Extended80 Next() {
    // Setting the integer bit makes the mantissa valid for any nonzero exponent.
    const UInt64 mantissa = random_() | kJ;
    const bool negative = (random_() & 1) != 0;
    switch (random_() % 8) {
      case 0: return X(negative, static_cast<Word>(1 + random_() % 0x7FFD), mantissa);
      // A shift of 1 to 63 clears the integer bit, as exponent 0 requires, but at least one bit
      // always remains set.
      case 1: return X(negative, 0, mantissa >> (1 + random_() % 63));   // denormal
      // Exponents at both ends, 0x7FFE or 1 to 64, push results into overflow and underflow.
      case 2: return X(negative, static_cast<Word>(random_() % 3 == 0 ? 0x7FFE : 1 + random_() % 64), mantissa);
      // Five of eight operands have exponents from 16313 to 16452, close enough that sums often
      // involve both mantissas.
      default: return X(negative, static_cast<Word>(16383 - 70 + random_() % 140), mantissa);
    }
  }
  UInt64 Bits() { return random_(); }

 private:
  std::mt19937_64 random_;
};

TEST(Extended80Math, OperationsEqualTheX87OnRandomOperands) {
  // Without an x87 long double on the host there is nothing to compare with.
  SKIP_WITHOUT_X87_LONG_DOUBLE();
  OperandSource source(20261212);
  for (int i = 0; i < 200000; ++i) {
    const Extended80 a = source.Next();
    Extended80 b = source.Next();
    // Every fifth pair has opposite signs, equal exponents and mantissas that differ only in the
    // low 16 bits, so the sum loses its leading bits and has to be normalized again.
    if (i % 5 == 0) b = X(!b.Negative(), a.BiasedExponent(), a.Mantissa() ^ (source.Bits() & 0xFFFF));  // cancellation
    const long double ha = ToHostLongDouble(a), hb = ToHostLongDouble(b);
    ASSERT_EQ(a + b, FromHostLongDouble(ha + hb)) << Hex(a) << " + " << Hex(b);
    ASSERT_EQ(a - b, FromHostLongDouble(ha - hb)) << Hex(a) << " - " << Hex(b);
    ASSERT_EQ(a * b, FromHostLongDouble(ha * hb)) << Hex(a) << " * " << Hex(b);
    ASSERT_EQ(a / b, FromHostLongDouble(ha / hb)) << Hex(a) << " / " << Hex(b);
    ASSERT_EQ(Extended80Sqrt(a), FromHostLongDouble(std::sqrt(ha))) << "sqrt " << Hex(a);
    ASSERT_EQ(Extended80Compare(a, b) < 0, ha < hb) << Hex(a) << " < " << Hex(b);
  }
}

TEST(Extended80Math, SpecialOperandsAsTheX87GivesThem) {
  // With the exponent all ones, a mantissa of just the integer bit is infinity. Any further bits
  // make a NaN, quiet if bit 62 is set and signaling if not.
  const Extended80 inf = X(false, 0x7FFF, kJ), minusInf = X(true, 0x7FFF, kJ);
  const Extended80 qnan = X(false, 0x7FFF, 0xC000000000000123), snan = X(false, 0x7FFF, kJ | 0x456);
  // Both lack the integer bit that their nonzero exponent calls for. The x87 treats such encodings
  // as invalid operands, so using them gives the indefinite NaN.
  const Extended80 unnormal = X(false, 0x3FFF, 0x4000000000000000), pseudoInf = X(false, 0x7FFF, 0);
  const Extended80 largest = X(false, 0x7FFE, ~UInt64{0});
  struct Case { const char* what; Extended80 result, expected; };
  // A signaling NaN comes out with bit 62 set and its payload kept, and of two quiet NaNs the one
  // with the larger mantissa is returned. Exponents 0 and 1 have the same scale, so a quarter of
  // the smallest normal number is its mantissa shifted right by 2 under exponent 0.
  const Case cases[] = {
      {"inf - inf", inf - inf, kIndefinite},
      {"inf + -inf", inf + minusInf, kIndefinite},
      {"0 * inf", E(0) * inf, kIndefinite},
      {"0 / 0", E(0) / E(0), kIndefinite},
      {"inf / inf", inf / minusInf, kIndefinite},
      {"sqrt -1", Extended80Sqrt(E(-1)), kIndefinite},
      {"sqrt -inf", Extended80Sqrt(minusInf), kIndefinite},
      {"sqrt -0", Extended80Sqrt(E(-0.0)), E(-0.0)},
      {"1 / 0", E(1) / E(0), inf},
      {"-1 / 0", E(-1) / E(0), minusInf},
      {"1 / -0", E(1) / E(-0.0), minusInf},
      {"1 / inf", E(1) / minusInf, E(-0.0)},
      {"-0 + -0", E(-0.0) + E(-0.0), E(-0.0)},
      {"-0 + 0", E(-0.0) + E(0), E(0)},
      {"x - x", E(3.5) - E(3.5), E(0)},
      {"-x + x", E(-3.5) + E(3.5), E(0)},
      {"overflow", largest * E(2), inf},
      {"overflow negative", Extended80Negate(largest) - largest, minusInf},
      {"underflow to a denormal", X(false, 1, kJ) / E(4), X(false, 0, kJ >> 2)},
      {"underflow to zero", X(false, 0, 1) / E(4), E(0)},
      {"NaN quieted", snan + E(1), X(false, 0x7FFF, kJ | 0x4000000000000000 | 0x456)},
      {"quiet NaN wins", snan * qnan, qnan},
      {"larger NaN wins", X(false, 0x7FFF, 0xC000000000000001) + qnan, qnan},
      {"NaN subtrahend keeps its sign", E(1) - X(true, 0x7FFF, 0xC000000000000001), X(true, 0x7FFF, 0xC000000000000001)},
      {"unnormal", unnormal + E(1), kIndefinite},
      {"pseudo-infinity", E(1) * pseudoInf, kIndefinite},
      {"negate NaN", Extended80Negate(qnan), X(true, 0x7FFF, 0xC000000000000123)},
      {"sqrt 2", Extended80Sqrt(E(2)), X(false, 0x3FFF, 0xB504F333F9DE6484)},
  };
  // Compares the bits as text, because NaN equals nothing by value and -0 would pass for 0.
  for (const Case& c : cases) EXPECT_EQ(Hex(c.result), Hex(c.expected)) << c.what;

  if constexpr (kHostLongDoubleIsX87) {
    for (const Case& c : cases) {
      if (std::string(c.what).find("NaN") != std::string::npos) continue;   // the host's operand order is its own
      EXPECT_TRUE(c.result == c.expected) << c.what;
    }
  }
}

TEST(Extended80Math, Comparisons) {
  const Extended80 inf = X(false, 0x7FFF, kJ), nan = X(false, 0x7FFF, 0xC000000000000000);
  struct Case { Extended80 a, b; std::partial_ordering expected; };
  // Equal values may differ in their bits: -0 matches 0, and exponent 0 with the integer bit set
  // matches exponent 1 with the same mantissa. NaN is unordered even against itself, which is why
  // the result is a partial ordering.
  const Case cases[] = {
      {E(1), E(2), std::partial_ordering::less},
      {E(-1), E(-2), std::partial_ordering::greater},
      {E(-0.0), E(0), std::partial_ordering::equivalent},
      {E(-5), E(0), std::partial_ordering::less},
      {inf, X(false, 0x7FFE, ~UInt64{0}), std::partial_ordering::greater},
      {Extended80Negate(inf), E(-1e300), std::partial_ordering::less},
      {X(false, 0, 1), E(0), std::partial_ordering::greater},
      {X(false, 0, kJ), X(false, 1, kJ), std::partial_ordering::equivalent},   // pseudo-denormal
      {nan, nan, std::partial_ordering::unordered},
      {E(1), nan, std::partial_ordering::unordered},
  };
  for (const Case& c : cases) EXPECT_EQ(Extended80Compare(c.a, c.b), c.expected) << Hex(c.a) << " " << Hex(c.b);
}

TEST(Extended80Math, Int64Conversions) {
  constexpr Int64 kMin = std::numeric_limits<Int64>::min(), kMax = std::numeric_limits<Int64>::max();
  // The 64-bit mantissa holds any Int64 exactly, so even the values next to the limits survive the
  // round trip.
  for (Int64 v : {Int64{0}, Int64{1}, Int64{-7}, kMax, kMin, kMax - 1, kMin + 1, Int64{1} << 62}) {
    EXPECT_EQ(Extended80ToInt64(Int64ToExtended80(v)), v) << v;
    if constexpr (kHostLongDoubleIsX87) {
      EXPECT_EQ(Int64ToExtended80(v), FromHostLongDouble(static_cast<long double>(v)));
    }
  }
  struct Case { Extended80 x; Int64 expected; };
  // Halves round to the even neighbor: 2.5 gives 2 and 3.5 gives 4. NaN, infinity and results out
  // of range all give the smallest Int64, which is also the true answer for -2^63, so a caller
  // cannot tell them apart. The range has to be judged after rounding, as 2^63 - 0.5 shows.
  const Case cases[] = {
      {E(2.5), 2}, {E(3.5), 4}, {E(-2.5), -2}, {E(-0.5), 0}, {E(0.51), 1}, {E(-1e-300), 0},
      {X(false, 16383 + 63, kJ), kMin},                       // 2^63: beyond the range
      {X(true, 16383 + 63, kJ), kMin},                        // -2^63 itself
      {X(false, 16383 + 62, ~UInt64{0}), kMin},              // 2^63 - 0.5 rounds to 2^63
      {X(false, 0x7FFF, kJ), kMin}, {X(false, 0x7FFF, 0xC000000000000000), kMin},
  };
  for (const Case& c : cases) EXPECT_EQ(Extended80ToInt64(c.x), c.expected) << Hex(c.x);
}

}  // namespace
