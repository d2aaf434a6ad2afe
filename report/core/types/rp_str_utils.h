// TrpStrUtils: a string routine the report settings share (class operations only).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/runtime/types.h"

class TrpStrUtils {
 public:
  TrpStrUtils() = delete;
  // The first Count bytes of S (all of S when it is shorter, none for a Count below 1).
  static std::string Left(std::string_view S, Integer Count);
};
