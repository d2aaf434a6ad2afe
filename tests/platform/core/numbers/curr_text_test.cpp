/*
 * Checks that Currency values are written and read by their exact decimal digits, including
 * amounts near the 64-bit limits that a double could not hold to the last digit. Tables pair raw
 * counts with their texts. Writing and reading round halves differently, so they are tested apart,
 * and the format settings passed in decide the separators.
 */
#include "platform/core/numbers/curr_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/format.h"
#include "test_settings.h"

namespace {

// raw counts ten-thousandths, so 15000 is 1.5 and 1 is 0.0001.
Currency Raw(Int64 raw) { return Currency::FromRaw(raw); }
const Currency kMax = Raw(std::numeric_limits<Int64>::max());
const Currency kMin = Raw(std::numeric_limits<Int64>::min());

// Halves round away from zero here: 1250 is 0.125 and prints as 0.13, -1250 as -0.13. A result
// that rounds to zero loses its minus sign, and in FormatCurr it takes the third section, so
// -0.004 gives nil.
TEST(CurrText, WritingUsesTheExactDigits) {
  struct Case { std::string actual, expected; };
  const TFormatSettings en = EnUs(), comma = DecimalComma();
  const Case cases[] = {
      {CurrToStr(Raw(15000), en), "1.5"},             {CurrToStr(Raw(15000), comma), "1,5"},
      {CurrToStr(Raw(0), en), "0"},                   {CurrToStr(Raw(-1), en), "-0.0001"},
      {CurrToStr(Raw(1000000), en), "100"},           {CurrToStr(kMax, en), "922337203685477.5807"},
      {CurrToStr(kMin, en), "-922337203685477.5808"},
      {CurrToStrF(Raw(12345000), ffNumber, 2, en), "1,234.50"},
      {CurrToStrF(Raw(12345000), ffNumber, 2, comma), "1.234,50"},
      {CurrToStrF(Raw(1250), ffFixed, 2, en), "0.13"},       {CurrToStrF(Raw(-1250), ffFixed, 2, en), "-0.13"},
      {CurrToStrF(Raw(-40), ffFixed, 2, en), "0.00"},
      {CurrToStrF(kMax, ffFixed, 4, en), "922337203685477.5807"},
      {CurrToStrF(kMax, ffNumber, 2, en), "922,337,203,685,477.58"},
      {CurrToStrF(Raw(-12345000), ffCurrency, 2, en), "($1,234.50)"},
      {CurrToStrF(Raw(12345678), ffExponent, 3, en), "1.234567800000000000E+003"},
      {FormatCurr("#,##0.00", kMax, en), "922,337,203,685,477.58"},
      {FormatCurr("#,##0.00", kMax, comma), "922.337.203.685.477,58"},
      {FormatCurr("0.0000", Raw(1), en), "0.0001"},
      {FormatCurr("0.00;(0.00);nil", Raw(-40), en), "nil"},
      {FormatCurr("", Raw(15000), en), "1.5"},
      {Format("%m|%.4f|%.1n", {Raw(12345000), kMax, Raw(-5000)}, en), "$1,234.50|922337203685477.5807|-0.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
  // A currency argument suits %m, %f and %n, but %d refuses it.
  EXPECT_THROW(Format("%d", {Raw(1)}), EConvertError);
}

// Halves go to the even count, unlike in writing: 0.00015 is 1.5 units and becomes 2, 0.00025 is
// 2.5 and also becomes 2, and 0.000250001 is past the half and becomes 3. Rounding can leave the
// range too: 922337203685477.58075 would round to one unit above the maximum and is refused.
TEST(CurrText, ReadingRoundsTheExactValueHalfToEven) {
  struct Case { const char* text; TFormatSettings fs; bool ok; Int64 raw; };
  const Case cases[] = {
      {"1.5", EnUs(), true, 15000},                  {" -2.25 ", EnUs(), true, -22500},
      {"1,5", DecimalComma(), true, 15000},          {"1,000", EnUs(), false, 0},
      {"922337203685477.5807", EnUs(), true, std::numeric_limits<Int64>::max()},
      {"-922337203685477.5808", EnUs(), true, std::numeric_limits<Int64>::min()},
      {"922337203685477.5808", EnUs(), false, 0},    {"922337203685477.58075", EnUs(), false, 0},
      {"12345678901234567890", EnUs(), false, 0},    {"1e999999999999999999999", EnUs(), false, 0},
      {"0.00005", EnUs(), true, 0},                  {"0.00015", EnUs(), true, 2},
      {"0.00025", EnUs(), true, 2},                  {"0.000250001", EnUs(), true, 3},
      {"-0.00015", EnUs(), true, -2},                {"1.5e-4", EnUs(), true, 2},
      {"1e3", EnUs(), true, 10000000},               {"0.0000000001e10", EnUs(), true, 10000},
      {"1e-999999999999999999999", EnUs(), true, 0}, {"0e999999999999", EnUs(), true, 0},
      {"00000000000000000000001", EnUs(), true, 10000},
      {"", EnUs(), false, 0},                        {"1.5x", EnUs(), false, 0},
  };
  for (const Case& c : cases) {
    Currency value = Raw(-7);
    EXPECT_EQ(TryStrToCurr(c.text, value, c.fs), c.ok) << c.text;
    // No row expects a raw result of -7, so getting it back shows that the default was used.
    EXPECT_EQ(StrToCurrDef(c.text, Raw(-7), c.fs).Raw(), c.ok ? c.raw : -7) << c.text;
  }
  try {
    StrToCurr("abc", EnUs());
    ADD_FAILURE() << "accepted abc";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'abc' is not a valid floating point value");
  }
}

}  // namespace
