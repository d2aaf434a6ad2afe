#include "report/core/types/rp_utils.h"

#include "platform/core/ansi_strings.h"

bool EqualText(std::string_view A, std::string_view B) { return CompareText(A, B) == 0; }
