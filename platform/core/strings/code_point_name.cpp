// Code point names; see code_point_name.h.
#include "platform/core/strings/code_point_name.h"

#include <cstdio>

std::string CodePointName(char32_t codePoint) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
  return name;
}
