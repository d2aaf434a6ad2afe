// Lengths between thousandths of a millimetre and the other units (at the screen's 96 pixels per
// inch of the test programs), printer pixels through the printer-resolution hook, and what keeps
// out-of-range values out of the integer lengths.
#include "report/core/types/rp_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/lists/string_list.h"
#include "report/core/hooks/rp_output_hooks.h"
#include "report/core/types/rp_reader_utils.h"

namespace {

constexpr Integer kMaxInteger = std::numeric_limits<Integer>::max();
constexpr Integer kMinInteger = std::numeric_limits<Integer>::min();

TEST(Units, ConvertFromThousandthsOfAMillimetre) {
  ASSERT_EQ(ScreenPixelsPerInch(), 96);
  struct Case {
    Integer value;
    TrpUnitType units;
    float expected;
  };
  const Case cases[] = {
      {25400, utInches, 1.0f},           // 25.4 x 0.03937 x 10000 = 9999.98 rounds to 10000
      {13229, utInches, 0.5208f},        // four decimals
      {1000, utScreenPixels, 4.0f},      // 3.7795 rounded
      {1234, utMillimeters, 1.234f},     // not rounded
      {1234, utMMThousandths, 1234.0f},
      {25400, utPrinterPixels, 96.0f},   // no printer: the screen's resolution
      {25400, static_cast<TrpUnitType>(7), 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_FLOAT_EQ(FromMMThousandths(c.value, c.units, 0, nullptr), c.expected);
  }
}

TEST(Units, ConvertToThousandthsOfAMillimetre) {
  struct Case {
    float value;
    TrpUnitType units;
    Integer expected;
  };
  const Case cases[] = {
      {1.0f, utInches, 25400},            // 1000 / 0.0393700003... = 25400.05
      {0.5208f, utInches, 13228},         // what a 13229 read back as inches writes
      {4.0f, utScreenPixels, 1058},
      {1234.9f, utMMThousandths, 1234},   // truncated
      {1.2349f, utMillimeters, 1235},     // rounded
      {1.0f, static_cast<TrpUnitType>(9), 0},
      // Typed-in values beyond the integer range saturate; no number is 0.
      {1e30f, utInches, kMaxInteger},
      {-1e30f, utMMThousandths, kMinInteger},
      {std::nanf(""), utMillimeters, 0},
      {std::numeric_limits<float>::infinity(), utScreenPixels, kMaxInteger},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ToMMThousandths(c.value, c.units, 1, nullptr), c.expected);
  }
}

TEST(Units, TenthsOfAMillimetreAndScreenPixels) {
  EXPECT_FLOAT_EQ(TenthsMMToUnits(2100, utMillimeters, 0, nullptr), 210.0f);
  EXPECT_EQ(UnitsToTenthsMM(210.0f, utMillimeters, 0, nullptr), 2100);
  EXPECT_FLOAT_EQ(TenthsMMToUnits(2100, utMMThousandths, 0, nullptr), 210000.0f);
  EXPECT_EQ(UnitsToTenthsMM(210000.0f, utMMThousandths, 0, nullptr), 2100);
  // Inches pass through whole screen pixels: 254 mm is 960 pixels, 10 inches.
  EXPECT_FLOAT_EQ(TenthsMMToUnits(2540, utInches, 0, nullptr), 10.0f);
  EXPECT_EQ(UnitsToTenthsMM(10.0f, utInches, 0, nullptr), 2540);
  EXPECT_FLOAT_EQ(ScreenPixelsToUnits(96, utInches, 0, nullptr), 1.0f);
  EXPECT_EQ(UnitsToScreenPixels(1.0f, utInches, 0, nullptr), 96);
}

TEST(Units, PrinterPixelsUseThePrintersResolutionOfTheAxis) {
  TObject printer, notAPrinter;
  Integer xResolution = 300, yResolution = 600;
  const TrpPrinterResolutionHook previous =
      SetPrinterResolutionHook([&](TObject* p, Integer& x, Integer& y) {
        if (p != &printer) return false;
        x = xResolution;
        y = yResolution;
        return true;
      });
  EXPECT_FLOAT_EQ(FromMMThousandths(25400, utPrinterPixels, 0, &printer), 300.0f);
  EXPECT_FLOAT_EQ(FromMMThousandths(25400, utPrinterPixels, 1, &printer), 600.0f);
  EXPECT_FLOAT_EQ(FromMMThousandths(25400, utPrinterPixels, 1, &notAPrinter), 96.0f);
  EXPECT_EQ(ToMMThousandths(600.0f, utPrinterPixels, 1, &printer), 25400);
  // A resolution of 0 would divide by zero: such a printer counts as none.
  yResolution = 0;
  EXPECT_EQ(ToMMThousandths(96.0f, utPrinterPixels, 1, &printer), 25400);
  SetPrinterResolutionHook(previous);
}

TEST(Units, ListsConvertItemByItemWithBadItemsAsZero) {
  const auto convert = [](std::initializer_list<const char*> items, bool toUnits) {
    TStringList list;
    for (const char* item : items) list.Add(item);
    if (toUnits) MMThousandthsListToUnits(&list, utInches, 0, nullptr);
    else UnitsListToMMThousandths(&list, utInches, 0, nullptr);
    std::vector<std::string> result;
    for (Integer i = 0; i < list.Count(); ++i) result.push_back(list.Strings(i));
    return result;
  };
  EXPECT_EQ(convert({"25400", "no number", "13229"}, true), (std::vector<std::string>{"1", "0", "0.5208"}));
  EXPECT_EQ(convert({"1", "abc", "0.5208"}, false), (std::vector<std::string>{"25400", "0", "13228"}));
}

TEST(Units, StreamedFloatsBeyondTheIntegerRangeAreRefused) {
  EXPECT_EQ(TrpHReaderUtils::CheckedInteger(1234.9), 1234);
  EXPECT_EQ(TrpHReaderUtils::CheckedInteger(-1234.9), -1234);
  EXPECT_EQ(TrpHReaderUtils::CheckedInteger(2147483647.5), kMaxInteger);
  for (double bad : {1e30, -1e30, 2147483648.0, std::nan("")}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(TrpHReaderUtils::CheckedInteger(bad), EReadError);
  }
}

}  // namespace
