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
struct TNumberTextShape {
  bool Typable = false;   // every character in its place: the text is a beginning of a number
  bool Complete = false;  // Typable, with a digit in the mantissa and one in an exponent it has
  Integer Decimals = 0;   // the digits after the decimal separator, up to an exponent
  std::string Plain;      // the text without its thousand separators
};
TNumberTextShape ScanNumberText(const std::string& Text, bool AllowThousandSeparators);

// A complete number text (thousand separators allowed) read as a float in the locale's format;
// true when it reads and is 0 or, in absolute value, between 5e-324 and 1.7e308.
bool TryNumberTextToFloat(const std::string& Text, double& Value);

// The character a typed "," or "." stands for: the locale's thousand separator stays itself, the
// other of the two is the decimal separator, and the numeric keypad's decimal key (held down while
// its character arrives) always types the decimal separator.  Other characters stay themselves.
char TypedNumberSeparator(char Key);
// A sign, a digit, "e", "E" or the locale's decimal separator: what a number is typed of.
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
