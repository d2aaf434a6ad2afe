// TBcd: its 34-byte layout, text both ways, comparison, doubles and the limits of 64 digits.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "platform/core/variant/bcd.h"

namespace {

TEST(Bcd, PacksDigitsSignAndPlaces) {
  const TBcd value = StrToBcd("-12.345");
  EXPECT_EQ(value.Precision, 5);
  // The top bit is the sign and the low bits count the decimal places, here 3. The digits 12345
  // are packed two to a byte from the high half down, so the fifth stands in 0x50 with a zero half
  // after it.
  EXPECT_EQ(value.SignSpecialPlaces, 0x80 | 3);
  EXPECT_EQ(value.Fraction[0], 0x12);
  EXPECT_EQ(value.Fraction[1], 0x34);
  EXPECT_EQ(value.Fraction[2], 0x50);
  for (int i = 3; i < 32; ++i) EXPECT_EQ(value.Fraction[i], 0) << i;
  const TBcd small = StrToBcd("0.001");   // leading zeros up to the places
  // The zeros after the point count as digits: 0, 0, 1 make a precision of 3 and the bytes 0x00
  // 0x10.
  EXPECT_EQ(small.Precision, 3);
  EXPECT_EQ(small.SignSpecialPlaces, 3);
  EXPECT_EQ(small.Fraction[0], 0x00);
  EXPECT_EQ(small.Fraction[1], 0x10);
}

TEST(Bcd, TextRoundTripsInShortestForm) {
  // A null expectation marks a text that must be refused: the last row has 35 digits on each side
  // of the point, 70 in all.
  const std::pair<const char*, const char*> kCases[] = {
      {"0", "0"},         {"-0", "0"},          {"007", "7"},       {"1.500", "1.5"},  {"-.5", "-0.5"},
      {"5.", "5"},        {" 12 ", "12"},       {"1e3", "1000"},    {"1.5E-2", "0.015"}, {"+42", "42"},
      {"12345678901234567890123456789012345.12345678901234567890123456789012345", nullptr}};
  for (const auto& [text, expected] : kCases) {
    SCOPED_TRACE(text);
    TBcd value;
    const bool parsed = TryStrToBcd(text, value);
    if (expected == nullptr) {
      EXPECT_FALSE(parsed);   // more than 64 digits
      continue;
    }
    ASSERT_TRUE(parsed);
    EXPECT_EQ(BcdToStr(value), expected);
  }
  for (const char* bad : {"", "-", "1.2.3", "1e", "abc", "1e99999", "12x"}) {
    TBcd value;
    EXPECT_FALSE(TryStrToBcd(bad, value)) << bad;
  }
  EXPECT_THROW(StrToBcd("x"), EBcdException);
  TBcd max;
  // 64 digits fill the 32 bytes of Fraction exactly, so 65 is the first length that cannot fit.
  EXPECT_TRUE(TryStrToBcd(std::string(64, '9'), max));
  EXPECT_FALSE(TryStrToBcd(std::string(65, '9'), max));
}

TEST(Bcd, ComparesByValue) {
  const struct {
    const char *a, *b;
    // Compared with EXPECT_EQ, so the result has to be exactly -1, 0 or 1, not merely of the right
    // sign.
    Integer expected;
  } kCases[] = {{"1.5", "1.50", 0},   {"0", "-0", 0},      {"-1", "1", -1},    {"10", "9.99", 1},
                {"0.01", "0.001", 1}, {"-0.01", "-0.001", -1}, {"0", "0.001", -1}, {"123", "124", -1}};
  for (const auto& c : kCases) EXPECT_EQ(BcdCompare(StrToBcd(c.a), StrToBcd(c.b)), c.expected) << c.a << " ? " << c.b;
}

TEST(Bcd, DoublesAndIntegers) {
  // The double goes through its short decimal form; its exact binary value would show as
  // 0.1000000000000000055 and more digits.
  EXPECT_EQ(BcdToStr(DoubleToBcd(0.1)), "0.1");
  EXPECT_EQ(BcdToStr(DoubleToBcd(-2.5e-5)), "-0.000025");
  EXPECT_EQ(BcdToStr(DoubleToBcd(1e20)), "100000000000000000000");
  EXPECT_DOUBLE_EQ(BcdToDouble(StrToBcd("0.1")), 0.1);
  EXPECT_DOUBLE_EQ(BcdToDouble(StrToBcd("-123.25")), -123.25);
  // 1e300 would need 301 digits before the point.
  EXPECT_THROW(DoubleToBcd(1e300), EBcdOverflowException);
  EXPECT_THROW(DoubleToBcd(std::numeric_limits<double>::infinity()), EBcdOverflowException);
  // The lowest Int64 has no positive counterpart, so its digits cannot be taken by simply negating
  // it.
  EXPECT_EQ(BcdToStr(IntegerToBcd(INT64_MIN)), "-9223372036854775808");
}

TEST(Bcd, AnInvalidDigitIsRefused) {
  TBcd value = StrToBcd("12");
  // The low half becomes 10, which is no decimal digit; the precision is still 2, so it lies among
  // the digits in use.
  value.Fraction[0] = 0x1A;
  EXPECT_THROW(BcdToStr(value), EBcdException);
}

}  // namespace
