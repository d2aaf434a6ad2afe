// What the numeric editors share: the filter operators they offer, the reading of a number text
// with the locale's thousand separators and the test of a typed character.
#pragma once

#include <string>

#include "controls/editors/framework/kx_filter_edit_helpers.h"
#include "controls/editors/text_edit/kx_text_edit.h"
#include "platform/core/runtime/types.h"

// Operator kinds 1 to 6, 9 and 10, and 11 to 14 when AExtended.
TkxFilterOperators NumericFilterOperators(bool AExtended);

// Every thousand separator of the locale removed, the rest read as a float in the locale's format;
// true when it reads and is 0 or, in absolute value, between 5e-324 and 1.7e308.
bool TryNumberTextToFloat(const std::string& Text, double& Value);

// A sign, a digit, "e", "E" or the locale's decimal separator: what a number is typed of.
bool IsNumberTextChar(char Key);
// The editor's text with its selection replaced by Key, as typing Key would leave it.
std::string TextWithCharTyped(TkxCustomTextEdit& Edit, char Key);

// A float rounded half to even into the Int64 range, saturated at its ends (NaN gives 0).
Int64 SaturatedRoundToInt64(double Value);
// -Value, saturated: the negation of the smallest Int64 is the largest.
Int64 SaturatedNegate(Int64 Value);

// The largest magnitude a float editor takes.
inline constexpr double kMaxEditFloat = 1.7e308;
