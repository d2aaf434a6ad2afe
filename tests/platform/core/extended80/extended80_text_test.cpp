/*
 * Checks reading decimal text into the ten-byte format and writing it back, both in the plain form
 * with a decimal point and under regional settings. Tables hold hand-worked results for ties,
 * range limits and malformed text; random tests then compare with the value read back, with the
 * host C library, or with FloatToStrF for values that are doubles. Read is the shared entry for
 * text that must parse, and X builds expected values from sign, exponent and mantissa. The seeds
 * are fixed, so a failure repeats.
 */
#include "platform/core/extended80/extended80_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/core/runtime/exceptions.h"
#include "platform/core/extended80/extended80_math.h"
#include "test_settings.h"
#include "x87_reference.h"

namespace {

constexpr UInt64 kJ = Extended80::kIntegerBit;

Extended80 X(bool negative, Word exponent, UInt64 mantissa) { return Extended80::FromParts(negative, exponent, mantissa); }

Extended80 Read(const std::string& text) {
  // EXPECT_TRUE does not stop the test, so after a failed read the caller still compares, against
  // a pattern that no expected value here uses.
  Extended80 x = X(false, 0x7FFF, 1);   // a NaN sentinel: any successful read replaces it
  EXPECT_TRUE(TextToExtended80(text, x)) << text;
  return x;
}

// 999999999.99 = 99999999999 / 100 lies in [2^29, 2^30), so its 64-bit mantissa is
// 99999999999 * 2^34 / 100 rounded to nearest, ties to even, with exponent 16383 + 29.
TEST(Extended80Text, ReadsStraightToTheNearestTenByteValue) {
  // 99999999999 takes 37 bits, so shifted by 34 it needs 71 and would overflow 64-bit arithmetic.
  const UInt128 scaled = UInt128{99999999999} << 34;
  UInt64 mantissa = static_cast<UInt64>(scaled / 100);
  const auto rest = static_cast<int>(scaled % 100);
  if (rest > 50 || (rest == 50 && (mantissa & 1))) ++mantissa;
  const Extended80 expected = X(false, 16383 + 29, mantissa);
  EXPECT_EQ(Read("999999999.99"), expected);
  EXPECT_NE(DoubleToExtended80(999999999.99), expected);   // the double's value is a different one
  EXPECT_EQ(Read("-999999999.99"), X(true, 16383 + 29, mantissa));
}

TEST(Extended80Text, ExactValuesAndTies) {
  // With 12000 zeros in between, a final 1 must still turn a tie into a value above the tie, and
  // the zeros alone must leave it a tie.
  const std::string zeros(12000, '0');
  struct Case { std::string text; Extended80 expected; };
  const Case cases[] = {
      {"1650", X(false, 0x4009, 0xce40000000000000)},
      {"190000.0", X(false, 0x4010, 0xb98c000000000000)},
      {"+0.5", X(false, 16382, kJ)},
      {"-2.25e2", X(true, 16383 + 7, 0xe100000000000000)},
      {"25E-2", X(false, 16381, kJ)},
      {".5", X(false, 16382, kJ)},
      {"1.", X(false, 16383, kJ)},
      {"0", X(false, 0, 0)},
      {"-0.000e7", X(true, 0, 0)},
      {"000123", X(false, 16383 + 6, 123ull << 57)},
      // 2^64 + 1 lies halfway between 2^64 (even mantissa) and 2^64 + 2 (odd): it goes to the even one.
      {"18446744073709551617", X(false, 16383 + 64, kJ)},
      // 2^64 + 3 lies halfway between 2^64 + 2 (odd) and 2^64 + 4 (even).
      {"18446744073709551619", X(false, 16383 + 64, kJ + 2)},
      {"18446744073709551617.000000000000000000000000001", X(false, 16383 + 64, kJ + 1)},
      {"18446744073709551616.999999999999999999999999999", X(false, 16383 + 64, kJ)},
      {"18446744073709551617." + zeros + "1", X(false, 16383 + 64, kJ + 1)},
      {"18446744073709551617." + zeros, X(false, 16383 + 64, kJ)},
      // (2^64 + 9) * 2, halfway between mantissas 2^63 + 4 (even) and 2^63 + 5, in 19 digits.
      {"3689348814741910325e1", X(false, 16383 + 65, kJ + 4)},
      {"1844674407370955161.7" + zeros + "1e1", X(false, 16383 + 64, kJ + 1)},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.expected) << c.text.substr(0, 60);
}

// Out of range is not a failed read here: too large gives infinity and too small gives zero, both
// with the sign of the text. The longest exponents do not fit a 64-bit integer, so plain
// accumulation of their digits would overflow.
TEST(Extended80Text, RangeLimits) {
  const Extended80 inf = X(false, 0x7FFF, kJ);
  const Extended80 largest = X(false, 0x7FFE, ~UInt64{0});
  struct Case { const char* text; Extended80 expected; };
  const Case cases[] = {
      {"1e4933", inf},
      {"-1e99999999999999999999", X(true, 0x7FFF, kJ)},
      {"1.19e4932", inf},
      {"1.18973149535723176502e4932", largest},
      {"3.6451995318824746025e-4951", X(false, 0, 1)},   // the smallest denormal, 2^-16445
      {"1.9e-4951", X(false, 0, 1)},                     // above half of it
      {"1.8e-4951", X(false, 0, 0)},                     // below half of it
      {"-1e-5000", X(true, 0, 0)},
      {"1e-99999999999999999999", X(false, 0, 0)},
      {"3.36210314311209350626e-4932", X(false, 1, kJ)},   // the smallest normal, 2^-16382
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.expected) << c.text;
}

// A refused text leaves the output untouched, so x starts as 1.0 and must still be 1.0 afterwards.
// INF is refused although the writer produces it, and so are blanks around a number.
TEST(Extended80Text, WholeTextMustBeANumber) {
  const char* bad[] = {"", " 1", "1 ", "1,5", "1e", "1e+", "--1", "+-1", ".", "-.", "e5", "0x10", "1.2.3",
                       "INF", "nan", "1e5.5", "1d5", "\xe0"};
  for (const char* text : bad) {
    Extended80 x = X(false, 0x3FFF, kJ);
    EXPECT_FALSE(TextToExtended80(text, x)) << text;
    EXPECT_EQ(x, X(false, 0x3FFF, kJ)) << text;
  }
}

// The return value is the number of characters used; 0 means no number and an untouched x. An
// exponent counts only when a digit follows it, so 1e+x uses just the 1, while 7.e2 is taken
// whole.
TEST(Extended80Text, ScanTakesTheLongestNumberInFront) {
  struct Case { const char* text; std::size_t used; const char* number; };
  const Case cases[] = {
      {"12a", 2, "12"},      {"1e", 1, "1"},       {"1e+x", 1, "1"},    {"-.5x", 3, "-.5"},
      {"2.5E-3;", 6, "2.5E-3"}, {"7.e2", 4, "7.e2"}, {"1.2.3", 3, "1.2"}, {"+", 0, nullptr},
      {".e1", 0, nullptr},   {"", 0, nullptr},     {" 1", 0, nullptr},
  };
  for (const Case& c : cases) {
    Extended80 x = X(false, 0x3FFF, kJ);
    EXPECT_EQ(ScanExtended80(c.text, x), c.used) << c.text;
    EXPECT_EQ(x, c.number ? Read(c.number) : X(false, 0x3FFF, kJ)) << c.text;
  }
}

// Shortest means the fewest digits that still read back to the same value. The layout changes with
// size: 1e20 is written out and 1e21 gets an exponent; at the small end 0.00001 is written out and
// 1E-6 is not.
TEST(Extended80Text, WritesTheShortestText) {
  struct Case { Extended80 x; const char* text; };
  const Case cases[] = {
      {DoubleToExtended80(1650.0), "1650"},
      {DoubleToExtended80(190000.0), "190000"},
      {DoubleToExtended80(-2.25), "-2.25"},
      {DoubleToExtended80(0.0), "0"},
      {DoubleToExtended80(-0.0), "-0"},
      {DoubleToExtended80(1e20), "100000000000000000000"},
      {DoubleToExtended80(1e21), "1E21"},
      {DoubleToExtended80(1e22), "1E22"},   // 10^22 = 2^22 * 5^22 is a double exactly
      // The double nearest 0.1 is 0.1000000000000000055511151231257827...; 10-byte values there are
      // 2^-67 (about 6.8e-21) apart, so 20 digits are needed and enough.
      {DoubleToExtended80(0.1), "0.10000000000000000555"},
      {X(false, 0x7FFF, kJ), "INF"},
      {X(true, 0x7FFF, kJ), "-INF"},
      {X(true, 0x7FFF, kJ | 1ull << 62), "NAN"},
      {X(false, 0x7FFF, 0), "NAN"},
      {X(false, 16383, 1ull << 62), "0.5"},   // unnormal: written by its value
      {X(false, 0, 1), "4E-4951"}   /* 2^-16445: any text within half of it reads back */,
      {X(false, 0x7FFE, ~UInt64{0}), "1.189731495357231765E4932"},
  };
  for (const Case& c : cases) EXPECT_EQ(Extended80ToText(c.x), c.text);
  for (const char* text : {"999999999.99", "0.1", "0.00001", "1E-6", "1.5E-7", "1E25", "123456.789", "-0.001"})
    EXPECT_EQ(Extended80ToText(Read(text)), text);
}

// Random canonical values of every size read back to the same bytes from their shortest text.
TEST(Extended80Text, RandomValuesRoundTripThroughText) {
  std::mt19937_64 random(99);
  for (int i = 0; i < 2000; ++i) {
    const auto exponent = static_cast<Word>(i % 10 == 0 ? random() % 0x7FFF : 16383 - 200 + random() % 400);
    // Canonical form needs the integer bit clear for exponent 0 and set otherwise; another
    // encoding of the same value would not read back to the same bytes.
    const UInt64 mantissa = exponent == 0 ? random() >> 1 : random() | kJ;
    const Extended80 x = X(random() & 1, exponent, mantissa);
    const std::string text = Extended80ToText(x);
    ASSERT_EQ(Read(text), x) << text;
  }
}

// Digits of a number text from its first to its last nonzero digit.
int SignificantDigits(const std::string& text) {
  std::string digits;
  // Cutting at E keeps the exponent's digits out; without an E, find returns npos and substr takes
  // the whole text.
  for (char c : text.substr(0, text.find('E')))
    if (c >= '0' && c <= '9') digits += c;
  const std::size_t first = digits.find_first_not_of('0');
  // Zeros at both ends do not count: 0.0120 gives the digits 00120, nonzero from index 2 to index
  // 3, so the result is 2.
  return first == std::string::npos ? 0 : static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

// The host's C library reads decimal texts into the same format: an independent judge of rounding,
// and of shortness (the nearest text with one digit fewer must read back as something else).
TEST(Extended80Text, AgreesWithTheHostLibrary) {
  SKIP_WITHOUT_X87_LONG_DOUBLE();
  std::mt19937_64 random(1234);
  for (int i = 0; i < 3000; ++i) {
    std::string text = (random() & 1) ? "-" : "";
    // One text in ten may have up to 60 digits, far more than 64 bits hold, so late digits have to
    // count in the rounding.
    const int digits = 1 + static_cast<int>(random() % (i % 10 == 0 ? 60 : 25));
    for (int k = 0; k < digits; ++k) text += static_cast<char>('0' + random() % 10);
    // One text in twenty draws its exponent from -4960 to 4939, which reaches the ends of the
    // format's range.
    const int exponent = i % 20 == 0 ? static_cast<int>(random() % 9900) - 4960 : static_cast<int>(random() % 80) - 40;
    text += "e" + std::to_string(exponent);
    ASSERT_EQ(Read(text), FromHostLongDouble(std::strtold(text.c_str(), nullptr))) << text;
  }
  for (int i = 0; i < 3000; ++i) {
    const auto exponent = static_cast<Word>(1 + (i % 10 == 0 ? random() % 0x7FFE : 16383 - 200 + random() % 400));
    const Extended80 x = X(false, exponent, random() | kJ);
    const std::string text = Extended80ToText(x);
    ASSERT_EQ(FromHostLongDouble(std::strtold(text.c_str(), nullptr)), x) << text;
    const int significant = SignificantDigits(text);
    // 21 significant digits are enough to tell apart any two values with a 64-bit mantissa, so a
    // shortest text never needs more.
    ASSERT_LE(significant, 21) << text;
    if (significant > 1) {
      char shorter[64];
      // Le puts one digit before the point, so a precision of significant - 2 gives one digit
      // fewer than the text: for 19 digits it is 17, which prints 18. A single digit cannot be
      // shortened, hence the check above.
      std::snprintf(shorter, sizeof shorter, "%.*Le", significant - 2, ToHostLongDouble(x));
      ASSERT_NE(FromHostLongDouble(std::strtold(shorter, nullptr)), x) << text << " vs " << shorter;
    }
  }
}

// --- Under regional settings ---

// The digits step 1 keeps: the exact value rounded once to 18 digits, as the host's printf does.
TEST(Extended80Text, EighteenDigitsAreCorrectlyRounded) {
  SKIP_WITHOUT_X87_LONG_DOUBLE();
  std::mt19937_64 random(81);
  for (int i = 0; i < 20000; ++i) {
    const auto exponent = static_cast<Word>(i % 10 == 0 ? 1 + random() % 0x7FFE : 16383 - 130 + random() % 260);
    const Extended80 x = X((random() & 1) != 0, exponent, random() | kJ);
    TFloatRec r;
    Extended80ToDecimal(r, x, 18, 9999);
    char host[64];
    // One digit before the point and 17 after it make the same 18 digits.
    std::snprintf(host, sizeof host, "%.17Le", ToHostLongDouble(x));
    std::string expected;   // the host's digits without trailing zeros
    for (char c : std::string(host).substr(0, std::string(host).find('e')))
      if (c >= '0' && c <= '9') expected += c;
    expected.erase(expected.find_last_not_of('0') + 1);
    ASSERT_EQ(std::string(r.Digits), expected) << host;
    // The record's exponent puts the point before the first digit, the host's after it: 1650 is
    // 1.65e+03 for the host and 0.165 * 10^4 here, so 3 becomes 4.
    ASSERT_EQ(r.Exponent, std::atoi(std::strchr(host, 'e') + 1) + 1) << host;
    ASSERT_EQ(r.Negative, x.Negative()) << host;
  }
}

// A value that is also a double writes exactly as FloatToStrF writes the double.
TEST(Extended80Text, WritesDoublesAsFloatToStrF) {
  std::mt19937_64 random(4);
  const TFormatSettings comma = DecimalComma();
  for (int i = 0; i < 20000; ++i) {
    // A 53-bit integer scaled by 2^-120 to 2^79 is still an exact double, far from overflow and
    // from the subnormals.
    double d = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 200) - 120);
    if (i % 3 == 0) d = static_cast<double>(random() % 100000) / 1000.0;   // short decimals and their ties
    if (random() & 1) d = -d;
    const Integer precision = 1 + static_cast<Integer>(random() % 18);
    const auto format = (random() & 1) != 0 ? ffGeneral : ffExponent;
    ASSERT_EQ(Extended80ToStrF(DoubleToExtended80(d), format, precision, 0, comma),
              FloatToStrF(d, format, precision, 0, comma))
        << d << " precision " << precision;
  }
}

// The general format drops trailing zeros: the root of 2 to 15 digits is 1.41421356237310 and
// prints as 1.4142135623731. Negative zero loses its sign here, unlike in Extended80ToText, which
// writes -0.
TEST(Extended80Text, WritesBeyondTheDoubleRange) {
  const Extended80 two = DoubleToExtended80(2);
  struct Case { Extended80 x; TFloatFormat format; Integer precision; const char* text; };
  const Case cases[] = {
      {Extended80Sqrt(two), ffGeneral, 15, "1.4142135623731"},
      {Extended80Sqrt(two), ffGeneral, 18, "1.41421356237309505"},
      {Extended80Sqrt(two), ffExponent, 4, "1.414E+0"},
      {X(false, 0x7FFE, ~UInt64{0}), ffGeneral, 15, "1.18973149535723E4932"},
      {X(true, 1, kJ), ffGeneral, 3, "-3.36E-4932"},
      {X(false, 0, 1), ffGeneral, 18, "3.6451995318824746E-4951"},
      {X(false, 0x7FFF, kJ), ffGeneral, 15, "INF"},
      {X(true, 0x7FFF, kJ), ffExponent, 15, "-INF"},
      {X(true, 0x7FFF, 0xC000000000000000), ffGeneral, 15, "NAN"},
      {X(true, 0, 0), ffGeneral, 15, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Extended80ToStrF(c.x, c.format, c.precision, 0), c.text) << c.text;
}

// This reader differs from TextToExtended80: it accepts blanks around the number, takes the
// decimal mark from the settings, and refuses a value too large for the format, while one too
// small still becomes zero. Thousands separators are refused.
TEST(Extended80Text, ReadsUnderTheRegionalSettings) {
  const TFormatSettings comma = DecimalComma();
  struct Case { const char* text; const TFormatSettings& settings; bool ok; double value; };
  const TFormatSettings us = EnUs();
  const Case cases[] = {
      {" 1,5 ", comma, true, 1.5},  {"-2,5E3", comma, true, -2500}, {"1.5", comma, false, 0},
      {"1.5", us, true, 1.5},       {"1,5", us, false, 0},          {"-", us, false, 0},
      {"", us, false, 0},           {"1e5000", us, false, 0},       {"1e-5000", us, true, 0},
      {"1.5e4000", us, true, 0},    {"1.000.000", comma, false, 0},
  };
  for (const Case& c : cases) {
    Extended80 x = X(false, 0x3FFF, kJ);
    EXPECT_EQ(TryStrToExtended80(c.text, x, c.settings), c.ok) << c.text;
    // A value of 0 in an accepted row skips the comparison: 1.5e4000 lies outside the range of
    // double, so it is checked by its text after the loop.
    if (c.ok && c.value != 0) {
      EXPECT_EQ(Extended80ToDouble(x), c.value) << c.text;
    }
    if (!c.ok) {
      EXPECT_EQ(x, X(false, 0x3FFF, kJ)) << c.text;
    }
  }
  Extended80 big;
  ASSERT_TRUE(TryStrToExtended80("1.5e4000", big, us));
  EXPECT_EQ(Extended80ToStrF(big, ffGeneral, 15, 0, us), "1.5E4000");
  EXPECT_THROW(StrToExtended80("x", us), EConvertError);
}

}  // namespace
