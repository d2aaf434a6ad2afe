// Small routines of the report core that its objects and scripting descriptions share.
#pragma once

#include <string_view>

class TStrings;

// Case-insensitive equality of two names (ASCII letters only), the name test of every lookup by
// name in the report library.
bool EqualText(std::string_view A, std::string_view B);
// In every line the first "." becomes the locale's decimal separator; lines without one stay.
void FixDecimalPoints(TStrings* Strings);
