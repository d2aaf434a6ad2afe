// The program's own table of report messages: the string resources 43000 + N that the program
// carries whatever language modules exist.
#pragma once

#include <string>

#include "platform/core/runtime/types.h"

// The text of string resource Id in the program's table; "" when the program has none.
std::string ProgramMessageText(Integer Id);
