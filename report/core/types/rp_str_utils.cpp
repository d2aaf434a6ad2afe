/*
 * Cuts a byte prefix, checking the signed count before its unsigned cast.
 */
#include "report/core/types/rp_str_utils.h"

std::string TrpStrUtils::Left(std::string_view S, Integer Count) {
  if (Count <= 0) return {};
  return std::string(S.substr(0, static_cast<std::size_t>(Count)));
}
