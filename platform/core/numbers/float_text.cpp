/*
 * Writes doubles and 80-bit floats as text by wrapping the value in a NumberDigits and handing it
 * to the shared layout code. The overloads without a settings argument forward to their
 * counterparts with FormatSettings.
 */
#include "platform/core/numbers/float_text.h"

#include "platform/core/extended80/extended80_text.h"
#include "platform/core/numbers/number_layout.h"

std::string FloatToStr(double value) { return FloatToStr(value, FormatSettings); }

std::string FloatToStr(double value, const TFormatSettings& settings) {
  const NumberDigits number(value);
  // 15 digits hide binary noise: 0.1 + 0.2 writes as 0.3. The 0 asks for no exponent padding, so
  // 1e20 writes as 1E20.
  return NumberToStrF(number, ffGeneral, number.GeneralPrecision(), 0, settings);
}

std::string FloatToStrF(double value, TFloatFormat format, Integer precision, Integer digits) {
  return FloatToStrF(value, format, precision, digits, FormatSettings);
}

std::string FloatToStrF(double value, TFloatFormat format, Integer precision, Integer digits,
                        const TFormatSettings& settings) {
  return NumberToStrF(NumberDigits(value), format, precision, digits, settings);
}

std::string FormatFloat(std::string_view format, double value) {
  return FormatFloat(format, value, FormatSettings);
}

std::string FormatFloat(std::string_view format, double value, const TFormatSettings& settings) {
  return FormatNumber(format, NumberDigits(value), settings);
}

std::string Extended80ToStrF(const Extended80& value, TFloatFormat format, Integer precision, Integer digits) {
  return Extended80ToStrF(value, format, precision, digits, FormatSettings);
}

std::string Extended80ToStrF(const Extended80& value, TFloatFormat format, Integer precision, Integer digits,
                             const TFormatSettings& settings) {
  // The digits come from the 80-bit value itself, without narrowing to a double first, which would
  // cost precision and range.
  return NumberToStrF(NumberDigits(value), format, precision, digits, settings);
}
