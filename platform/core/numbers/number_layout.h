// The layouts shared by the double, 80-bit and Currency number texts (internal to platform/core).
//
// `NumberDigits` is where a text's digits come from: a double or an 80-bit float (at most 18 significant
// digits, general texts with 15) or a Currency amount (exact, at most 19).  `NumberToStrF` lays them out in the five
// TFloatFormat layouts and `FormatNumber` through a picture format; FloatToStrF/CurrToStrF and
// FormatFloat/FormatCurr are thin wrappers over them.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/numbers/currency.h"
#include "platform/core/extended80/extended80.h"
#include "platform/core/extended80/extended80_math.h"
#include "platform/core/extended80/extended80_text.h"
#include "platform/core/numbers/float_decimal.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/strings/format_settings.h"

class NumberDigits {
 public:
  explicit NumberDigits(double value) : value_(value) {}
  explicit NumberDigits(Currency value) : value_(value.ToDouble()), currency_(value), source_(Source::Currency) {}
  // The double stands in for the sign, zero and finiteness tests only: it is a value of the same
  // class (an 80-bit value beyond the double range is finite all the same).
  explicit NumberDigits(const Extended80& value)
      : value_(ClassOf(value)), extended_(value), source_(Source::Extended) {}

  // Rounded to `precision` significant digits (clamped to MaxPrecision) and `decimals` decimals.
  TFloatRec Round(Integer precision, Integer decimals) const {
    TFloatRec r;
    switch (source_) {
      case Source::Currency: CurrToDecimal(r, currency_, precision, decimals); break;
      case Source::Extended: Extended80ToDecimal(r, extended_, precision, decimals); break;
      case Source::Double: FloatToDecimal(r, value_, precision, decimals); break;
    }
    return r;
  }
  Integer MaxPrecision() const { return source_ == Source::Currency ? kMaxCurrencyDigits : kMaxFloatDigits; }
  Integer GeneralPrecision() const { return source_ == Source::Currency ? kMaxCurrencyDigits : 15; }
  bool IsFinite() const { return std::isfinite(value_); }
  bool IsNegative() const { return value_ < 0; }
  bool IsZero() const { return value_ == 0; }
  NumberDigits Zero() const { return source_ == Source::Currency ? NumberDigits(Currency()) : NumberDigits(0.0); }

 private:
  enum class Source { Double, Currency, Extended };
  static double ClassOf(const Extended80& value) {
    if (Extended80IsNaN(value) || Extended80IsInfinite(value) || Extended80IsZero(value))
      return Extended80ToDouble(value);
    return value.Negative() ? -1.0 : 1.0;
  }

  double value_;         // the value itself, or one of the same sign and class (see above)
  Currency currency_;
  Extended80 extended_;
  Source source_ = Source::Double;
};

// `letter` ("E" or "e"), the sign ('-' always, '+' when asked) and |exponent| with at least
// `minDigits` digits.
std::string ExponentText(char letter, int exponent, Integer minDigits, bool plusSign);

std::string NumberToStrF(const NumberDigits& number, TFloatFormat format, Integer precision, Integer digits,
                         const TFormatSettings& settings);
std::string FormatNumber(std::string_view format, const NumberDigits& number, const TFormatSettings& settings);
