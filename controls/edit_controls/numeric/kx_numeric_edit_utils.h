// What the numeric editors share: the filter operators they offer, the shape and reading of a
// number text with the locale's separators, and the test of a typed character.
#pragma once

#include <string>

#include "controls/editors/framework/kx_filter_edit_helpers.h"
#include "controls/editors/text_edit/kx_text_edit.h"
#include "platform/core/runtime/types.h"

// Operator kinds 1 to 6, 9 and 10, and 11 to 14 when AExtended.
TkxFilterOperators NumericFilterOperators(bool AExtended);

// A number text as a person types it under the locale: an optional sign, the whole digits (with
// the locale's thousand separator, when allowed, each right after a digit), the decimal separator
// and the decimals, an exponent ("E" or "e" after a digit of the mantissa, an optional sign,
// digits).  A thousand separator after the decimal separator or in the exponent, a second decimal
// separator or a sign inside the number is no part of one.
// Marks people write in amounts that the locale does not read there are kept, so that the digits
// around them are never joined into another amount and the sign is never lost: a bracket around
// the number ("(1,234.50)", "(" first, ")" after a digit and last), a "-" after the number
// ("1,234.50-": after a digit and last), the thousand separator where the editor takes none (in
// its place), a "," or "." that is neither of the locale's separators (in the decimal
// separator's place: "12,5" where "'" groups and "." is the decimal point).  A text holding one
// is Foreign: it may be typed, and is never read as a number.
struct TNumberTextShape {
  bool Typable = false;   // every character in its place: the text is a beginning of a number
  bool Complete = false;  // Typable, not Foreign, with a digit in the mantissa and one in an exponent it has
  // Typable, and its thousand separators (if any) group the whole digits in threes: 1 to 3 digits
  // before the first, not starting with 0, exactly 3 after each ("1,234,567"; not "1,5", "12,34",
  // "1,2345" nor "0,123", a decimal comma's 0.123).
  bool Grouped = false;
  bool Foreign = false;   // Typable, holding a mark the locale does not read in its place
  Integer Decimals = 0;   // the digits after the decimal separator (or the mark in its place), up to an exponent
  Integer Exponent = 0;   // the exponent's value (capped at +-100000), 0 without one
  std::string Plain;      // the text without its thousand separators
};
TNumberTextShape ScanNumberText(const std::string& Text, bool AllowThousandSeparators);

// How a number text is read: while it is typed, any grouping and any number of digits may stand
// on the way to a number ("1,23" before "1,234"); a text taken as a value must group its whole
// digits in threes (so that "1,5" typed for 1.5 is refused, never taken as 15) and have no digit
// the double cannot hold (20 nines are no 1E20).
enum class TNumberReading { Typing, Taken };

// A complete number text (thousand separators allowed, standing as Reading says) read as a float
// in the locale's format; true when it reads and is 0 or, in absolute value, between 5e-324 and
// 1.7e308.
bool TryNumberTextToFloat(const std::string& Text, double& Value, TNumberReading Reading);
// The number text (a sign, digits, the locale's decimal separator, an exponent; no thousand
// separators) read as Value keeps every significant digit it has: Value written back with the
// fewest digits that read as it (ExactFloatText) has the same digits at the same places
// ("0.1" and "1.50" yes, "12345678901234567" and 20 nines no).
bool HoldsEveryDigit(const std::string& Plain, double Value);
// Value with the fewest significant digits (15 to 17) that read back as the same number, in the
// general format of the locale ("1234.57", "12345678901234.56", "1E20").
std::string ExactFloatText(double Value);

// The character a typed "," or "." stands for: the numeric keypad's decimal key (held down while
// its character arrives) always types the decimal separator; any other key stays itself, so "," or
// "." is a decimal point only where the locale says so.
char TypedNumberSeparator(char Key);
// A sign, a digit, "e", "E", a separator mark ("," "." and the locale's decimal separator) or a
// bracket: what a number, or a mark kept in one (TNumberTextShape), is typed of.
bool IsNumberTextChar(char Key);
// The editor's text with its selection replaced by Typed, as typing or pasting it would leave it.
std::string TextWithTyped(TkxCustomTextEdit& Edit, const std::string& Typed);

// A float rounded half to even into the Int64 range, saturated at its ends (NaN gives 0).
Int64 SaturatedRoundToInt64(double Value);
// -2^63 <= Value < 2^63: a float that rounds to an Int64 without saturating.
bool IsWithinInt64(double Value);
// -Value, saturated: the negation of the smallest Int64 is the largest.
Int64 SaturatedNegate(Int64 Value);

// The largest magnitude a float editor takes.
inline constexpr double kMaxEditFloat = 1.7e308;
