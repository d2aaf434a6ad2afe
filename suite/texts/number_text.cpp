/*
 * Converts between numbers and text, with the reading and writing sides relying on each other.
 * FormatFixed reads its own text back to detect zero, and RoundToDecimals is a format followed by
 * a parse, so a rounded value matches its printed digits.
 */
#include "suite/texts/number_text.h"

#include <algorithm>

#include "platform/core/numbers/float_text.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/numbers/int_text.h"

namespace {

constexpr size_t kFixedTextLimit = 20;

std::string WithoutCommas(std::string_view text) {
  std::string result(text);
  result.erase(std::remove(result.begin(), result.end(), ','), result.end());
  return result;
}

// "." as the point whatever the regional settings: these texts are the suite's own.
const TFormatSettings& PlainSettings() {
  static const TFormatSettings settings;
  return settings;
}

}  // namespace

std::string IntToText(Integer value) { return IntToStr(value); }

Integer ParseIntegerText(std::string_view text) {
  Integer value = 0, code = 0;
  // `code` is ignored on purpose: a text that stops early still yields what Val stored.
  Val(WithoutCommas(text), value, code);
  return value;
}

double ParseFloatText(std::string_view text) {
  double value = 0;
  Integer code = 0;
  Val(WithoutCommas(text), value, code);
  return value;
}

std::string FormatFixed(Byte decimals, double value) {
  std::string text = FloatToStrF(value, ffFixed, 18, decimals, PlainSettings()).substr(0, kFixedTextLimit);
  // A small negative such as -0.001 with 2 decimals may be written "-0.00"; it reads back as 0 and
  // is replaced by the text of plain zero.
  if (ParseFloatText(text) == 0) text = FloatToStrF(0.0, ffFixed, 18, decimals, PlainSettings());
  return text;
}

void RoundToDecimals(double& value, Byte decimals) { value = ParseFloatText(FormatFixed(decimals, value)); }
