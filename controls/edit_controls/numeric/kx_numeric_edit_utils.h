// What the numeric editors share: the filter operators they offer and the reading of a number text
// with the locale's thousand separators.
#pragma once

#include <string>

#include "controls/editors/framework/kx_filter_edit_helpers.h"
#include "platform/core/types.h"

// Operator kinds 1 to 6, 9 and 10, and 11 to 14 when AExtended.
TkxFilterOperators NumericFilterOperators(bool AExtended);

// Every thousand separator of the locale removed, the rest read as a float in the locale's format;
// true when it reads and is 0 or, in absolute value, between 5e-324 and 1.7e308.
bool TryNumberTextToFloat(const std::string& Text, double& Value);

// A float rounded half to even into the Int64 range, saturated at its ends (NaN gives 0).
Int64 SaturatedRoundToInt64(double Value);
// -Value, saturated: the negation of the smallest Int64 is the largest.
Int64 SaturatedNegate(Int64 Value);

// The largest magnitude a float editor takes.
inline constexpr double kMaxEditFloat = 1.7e308;
