// The check of one value a user types for an auto-search criterion, in the criterion's data type.
#pragma once

#include <string>
#include <string_view>

#include "report/core/types/rp_types.h"

// Whether Text is a value of DataType; when it is not, ErrorText is the message telling the user
// why ("<text> is not a valid date.", ...).  An empty text is valid.  Numbers are checked without
// the locale's thousands separators (the text itself keeps them); Booleans by their first
// character (0, 1, F, N, T, Y in either case); types without a text form always pass.
bool ValidateSearchValue(std::string_view Text, TrpDataType DataType, std::string& ErrorText);
