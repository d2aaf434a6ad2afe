// Lengths between thousandths of a millimetre and the units users and devices work in.
//
// Every length of the report library is stored as a 32-bit integer of thousandths of a millimetre;
// these routines are the only way between that and inches, millimetres, screen pixels and printer
// pixels.  One inch is 1 / 0.03937 mm here (the factor held as a single-precision value, 0.0393700003623962...), not
// 25.4 mm.  Round sends halves to the even neighbour; Trunc cuts toward zero.
//
// Axis 1 is vertical, anything else horizontal; it matters only for printer pixels.  Printer is a
// printer when the printer-resolution hook says so (rp_output_hooks.h) with both resolutions above
// 0; otherwise, and for nil, the screen's resolution applies (96 pixels per inch without a screen).
// A unit outside TrpUnitType converts to 0.
//
// Results that do not fit an Integer saturate at its limits and a value that is no number converts
// to 0, so a length typed in or computed can never leave the integer range.
#pragma once

#include "platform/core/runtime/types.h"
#include "report/core/types/rp_types.h"

class TObject;
class TStrings;

inline constexpr float kInchesPerMillimetre = 0.03937f;

// The screen's pixels per inch (96 without a screen).
Integer ScreenPixelsPerInch();

float FromMMThousandths(Integer Value, TrpUnitType Units, Integer Axis, TObject* Printer);
Integer ToMMThousandths(float Value, TrpUnitType Units, Integer Axis, TObject* Printer);
float ScreenPixelsToUnits(Integer Pixels, TrpUnitType Units, Integer Axis, TObject* Printer);
Integer UnitsToScreenPixels(float Value, TrpUnitType Units, Integer Axis, TObject* Printer);
// Tenths of a millimetre, the printer driver's paper sizes.
float TenthsMMToUnits(Integer Value, TrpUnitType Units, Integer Axis, TObject* Printer);
Integer UnitsToTenthsMM(float Value, TrpUnitType Units, Integer Axis, TObject* Printer);
// In place, item by item: integers of thousandths (a text that is no integer counts as 0) become
// the unit in the general format with 7 significant digits; numbers in the unit (read with the
// locale's decimal separator; no number counts as 0) become decimal thousandths.
void MMThousandthsListToUnits(TStrings* List, TrpUnitType Units, Integer Axis, TObject* Printer);
void UnitsListToMMThousandths(TStrings* List, TrpUnitType Units, Integer Axis, TObject* Printer);

// A float that must become an Integer: cut toward zero, saturated at the limits, 0 for no number.
Integer TruncToInteger(double Value);
// A position or size computed from others (in 64 bits), saturated at the Integer limits: the
// lengths a design holds may be set to anything, their sums never wrap.
Integer SaturatedLength(Int64 Value);

// The longest length a page holds, in thousandths of a millimetre: 200 inches (5.08 m), the largest
// page a PDF viewer shows.  A template's position or size beyond it, either way, is refused.
inline constexpr Integer kMaxPageLength = 5080000;
// A double as a Single, saturated at the largest finite Single (a NaN stays one).
float ToSingle(double Value);
