// Small routines of the report core that its objects and scripting descriptions share.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/types.h"

class TObject;
class TStringList;
class TStrings;

// Case-insensitive equality of two names (ASCII letters only), the name test of every lookup by
// name in the report library.
bool EqualText(std::string_view A, std::string_view B);
// Sorts List, whose lines are numbers right-aligned in eight places ("%8d"), and answers the
// smallest positive number missing from 1, 2, 3, ...
Integer FirstFreeNumber(TStringList* List);
// The object's class name without its first three characters ("TrpLabel" gives "Label").
std::string ClassNameBase(const TObject* Object);
// In every line the first "." becomes the locale's decimal separator; lines without one stay.
void FixDecimalPoints(TStrings* Strings);
