/*
 * Writes Currency amounts by wrapping them in NumberDigits and passing them to the layout routines
 * shared with doubles. Overloads without settings pass the global FormatSettings.
 */
#include "platform/core/numbers/curr_text.h"

#include "platform/core/numbers/number_layout.h"

std::string CurrToStr(Currency value) { return CurrToStr(value, FormatSettings); }

std::string CurrToStr(Currency value, const TFormatSettings& settings) {
  return CurrToStrF(value, ffGeneral, 0, settings);
}

std::string CurrToStrF(Currency value, TFloatFormat format, Integer digits) {
  return CurrToStrF(value, format, digits, FormatSettings);
}

std::string CurrToStrF(Currency value, TFloatFormat format, Integer digits, const TFormatSettings& settings) {
  // Precision is not a parameter here: the full currency digit count is passed, so `digits` alone
  // steers the layout.
  return NumberToStrF(NumberDigits(value), format, kMaxCurrencyDigits, digits, settings);
}

std::string FormatCurr(std::string_view format, Currency value) {
  return FormatCurr(format, value, FormatSettings);
}

std::string FormatCurr(std::string_view format, Currency value, const TFormatSettings& settings) {
  return FormatNumber(format, NumberDigits(value), settings);
}
