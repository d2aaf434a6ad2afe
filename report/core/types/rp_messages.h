// The report library's numbered messages: message N is the resource string 43000 + N.
//
// The program's own table holds texts for numbers within 1-100 and 1000-1093 (not every one of
// them) and for the two designer hints 154 and 203; any other number reads as the empty text.  The texts here are the ones the report core's
// objects show so far, byte for byte; the table grows with the objects that show more.
#pragma once

#include <string>

#include "platform/core/types.h"

inline constexpr Integer kReportMessageBase = 43000;

// The text of message N ("" when the table has none).
std::string LoadMessageText(Integer N);
