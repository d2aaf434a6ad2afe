/*
 * Converts lengths through one pair of routines: FromMMThousandths turns the stored integer into a
 * unit and ToMMThousandths turns it back. The screen-pixel and tenths conversions build on that
 * pair, and the list routines run it over each item. Nothing is kept between calls, but pixel
 * results depend on the screen or printer resolution found at that moment.
 */
#include "report/core/types/rp_units.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/classes/lists/tstrings.h"
#include "platform/core/numbers/float_math.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/numbers/int_text.h"
#include "platform/ui/forms/screen.h"
#include "report/core/types/rp_printer_resolution.h"

namespace {

constexpr double kFactor = kInchesPerMillimetre;   // the single-precision factor, exactly
constexpr double kIntegerMin = std::numeric_limits<Integer>::min();
constexpr double kIntegerMax = std::numeric_limits<Integer>::max();

// Round, halves to even, into an Integer: saturated, 0 for no number.
Integer RoundToInteger(double value) {
  // A NaN fails both range tests below and would reach the cast, where turning it into an integer
  // is undefined.
  if (std::isnan(value)) return 0;
  if (value <= kIntegerMin) return std::numeric_limits<Integer>::min();
  if (value >= kIntegerMax) return std::numeric_limits<Integer>::max();
  return static_cast<Integer>(Round(value));
}

Integer PrinterPixelsPerInch(Integer axis, TObject* printer) {
  Integer x = 0, y = 0;
  // Without a usable printer resolution both axes take the screen's, so ToMMThousandths still has
  // a divisor above 0.
  if (!GetPrinterResolution(printer, x, y)) return ScreenPixelsPerInch();
  return axis == 1 ? y : x;
}

}  // namespace

Integer ScreenPixelsPerInch() {
  const Integer ppi = Screen != nullptr ? Screen->PixelsPerInch() : 0;
  return ppi > 0 ? ppi : 96;
}

float ToSingle(double Value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  // Narrowing a double beyond the float range is undefined, hence the clamp first; a NaN fails
  // both tests and goes through as NaN.
  if (Value > kMax) return std::numeric_limits<float>::max();
  if (Value < -kMax) return -std::numeric_limits<float>::max();
  return static_cast<float>(Value);
}

Integer TruncToInteger(double Value) {
  if (std::isnan(Value)) return 0;
  if (Value <= kIntegerMin) return std::numeric_limits<Integer>::min();
  if (Value >= kIntegerMax) return std::numeric_limits<Integer>::max();
  return static_cast<Integer>(Value);
}

Integer SaturatedLength(Int64 Value) {
  return static_cast<Integer>(std::clamp<Int64>(Value, std::numeric_limits<Integer>::min(),
                                                std::numeric_limits<Integer>::max()));
}

float FromMMThousandths(Integer Value, TrpUnitType Units, Integer Axis, TObject* Printer) {
  const double mm = Value / 1000.0;
  switch (Units) {
    // At 96 pixels per inch, 25400 thousandths are 25.4 * 0.03937 * 96 = 95.9998, rounded to 96
    // pixels.
    case utScreenPixels: return static_cast<float>(Round(mm * kFactor * ScreenPixelsPerInch()));
    // Keeps four decimals: 25400 thousandths come to 0.999998 inches and give 1.
    case utInches: return static_cast<float>(Round(mm * kFactor * 10000) / 10000.0);
    case utMillimeters: return static_cast<float>(mm);
    case utPrinterPixels: return static_cast<float>(Round(mm * kFactor * PrinterPixelsPerInch(Axis, Printer)));
    // A float holds every integer up to 16777216 exactly, so lengths within kMaxPageLength pass
    // unchanged.
    case utMMThousandths: return static_cast<float>(Value);
  }
  return 0;
}

Integer ToMMThousandths(float Value, TrpUnitType Units, Integer Axis, TObject* Printer) {
  const double value = Value;
  switch (Units) {
    case utScreenPixels: return RoundToInteger(value / ScreenPixelsPerInch() / kFactor * 1000);
    case utInches: return RoundToInteger(value / kFactor * 1000);
    case utMillimeters: return RoundToInteger(value * 1000);
    case utPrinterPixels: return RoundToInteger(value / PrinterPixelsPerInch(Axis, Printer) / kFactor * 1000);
    case utMMThousandths: return TruncToInteger(value);
  }
  return 0;
}

float ScreenPixelsToUnits(Integer Pixels, TrpUnitType Units, Integer Axis, TObject* Printer) {
  // The pixels become whole thousandths first: at 96 per inch, 10 pixels are 2645.8, stored as
  // 2646, and so 2.646 mm.
  return FromMMThousandths(ToMMThousandths(static_cast<float>(Pixels), utScreenPixels, Axis, Printer), Units, Axis,
                           Printer);
}

Integer UnitsToScreenPixels(float Value, TrpUnitType Units, Integer Axis, TObject* Printer) {
  return TruncToInteger(
      FromMMThousandths(ToMMThousandths(Value, Units, Axis, Printer), utScreenPixels, Axis, Printer));
}

float TenthsMMToUnits(Integer Value, TrpUnitType Units, Integer Axis, TObject* Printer) {
  // The factor 100.0 makes this a double product, so a large Value saturates in TruncToInteger
  // instead of overflowing.
  const Integer thousandths = TruncToInteger(Value * 100.0);
  switch (Units) {
    // At 96 pixels per inch, 2100 tenths become 794 pixels, then 210080 thousandths, so the answer
    // is 8.2708 inches where the direct conversion gives 8.2677.
    case utInches:
      // Through whole screen pixels, as the paper sizes of the printer driver always went.
      return ScreenPixelsToUnits(
          UnitsToScreenPixels(static_cast<float>(thousandths), utMMThousandths, Axis, Printer), utInches, Axis,
          Printer);
    // Whole millimetres only: 2159 tenths give 216, and 2125 give 212 because halves go to even.
    case utMillimeters: return static_cast<float>(RoundToInteger(Value / 10.0));
    case utMMThousandths: return static_cast<float>(thousandths);
    case utScreenPixels:
    case utPrinterPixels: return FromMMThousandths(thousandths, Units, Axis, Printer);
  }
  return 0;
}

Integer UnitsToTenthsMM(float Value, TrpUnitType Units, Integer Axis, TObject* Printer) {
  switch (Units) {
    case utInches:
      // The same detour backwards: at 96 pixels per inch, 8.5 inches are 816 pixels, then 215900
      // thousandths, giving 2159.
      return TruncToInteger(
          ScreenPixelsToUnits(UnitsToScreenPixels(Value, utInches, Axis, Printer), utMMThousandths, Axis, Printer) /
          100.0);
    case utMillimeters: return RoundToInteger(static_cast<double>(Value) * 10);
    case utMMThousandths: return RoundToInteger(static_cast<double>(Value) / 100);
    case utScreenPixels:
    case utPrinterPixels: return ToMMThousandths(Value, Units, Axis, Printer) / 100;
  }
  return 0;
}

void MMThousandthsListToUnits(TStrings* List, TrpUnitType Units, Integer Axis, TObject* Printer) {
  for (Integer i = 0; i < List->Count(); ++i) {
    const float value = FromMMThousandths(StrToIntDef(List->Strings(i), 0), Units, Axis, Printer);
    List->SetStrings(i, FloatToStrF(value, ffGeneral, 7, 0));
  }
}

void UnitsListToMMThousandths(TStrings* List, TrpUnitType Units, Integer Axis, TObject* Printer) {
  for (Integer i = 0; i < List->Count(); ++i) {
    double value = 0;
    if (!TryStrToFloat(List->Strings(i), value)) value = 0;
    // ToMMThousandths takes a float, so ToSingle clamps the parsed double before it is narrowed.
    List->SetStrings(i, IntToStr(ToMMThousandths(ToSingle(value), Units, Axis, Printer)));
  }
}
