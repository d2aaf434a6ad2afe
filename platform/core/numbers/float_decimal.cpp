/*
 * Splits a double or a Currency amount into sign, exponent and digits. The entry points record the
 * sign, settle zero and the special values, and write the digits into a local buffer, taken from
 * scientific text for a double and from the raw integer for a Currency. RoundDecimalDigits then
 * shortens that buffer in place and fills the result, leaving the caller's sign alone unless the
 * value comes out as zero.
 */
#include "platform/core/numbers/float_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// The value's 18 significant digits (correctly rounded) into `digits`; returns the exponent E with
// value = 0.digits x 10^E.  `value` is finite and not zero.
int EighteenDigits(double value, char (&digits)[kMaxFloatDigits]) {
  char text[32];   // "d.ddddddddddddddddde-308"
  const auto end = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific,
                                 kMaxFloatDigits - 1).ptr;
  digits[0] = text[0];
  std::memcpy(digits + 1, text + 2, kMaxFloatDigits - 1);
  const char* exponent = text + kMaxFloatDigits + 2;   // after "e"
  int e = 0;
  // from_chars reads a minus sign but rejects a plus sign, so a '+' has to be stepped over.
  std::from_chars(exponent + (*exponent == '+'), end, e);
  return e + 1;
}

void SetZero(TFloatRec& r) {
  r.Exponent = 0;
  r.Negative = false;
  r.Digits[0] = '\0';
}

}  // namespace

void RoundDecimalDigits(TFloatRec& r, char* digits, int count, int exponent, Int64 keep) {
  // A negative count means the value is below a tenth of the last place kept, so it cannot round
  // up. A count of 0 still can: 0.06 to one decimal becomes 0.1.
  if (keep < 0) return SetZero(r);
  int kept = static_cast<int>(std::min<Int64>(keep, count));
  if (kept < count && digits[kept] >= '5') {
    int i = kept - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {   // all nines (or nothing kept): the carry makes a new leading 1
      // 9.99 to one decimal: 999 with exponent 1 becomes 1 with exponent 2, which is 10.
      digits[0] = '1';
      kept = 1;
      ++exponent;
    }
  }
  while (kept > 0 && digits[kept - 1] == '0') --kept;
  if (kept == 0) return SetZero(r);
  std::memcpy(r.Digits, digits, static_cast<std::size_t>(kept));
  r.Digits[kept] = '\0';
  r.Exponent = static_cast<SmallInt>(exponent);
}


void FloatToDecimal(TFloatRec& result, double value, Integer precision, Integer decimals) {
  result.Negative = std::signbit(value);
  result.Digits[0] = '\0';
  if (std::isnan(value)) {
    result.Exponent = kFloatRecNaN;
    result.Negative = false;
    return;
  }
  if (std::isinf(value)) {
    result.Exponent = kFloatRecInfinity;
    return;
  }
  if (value == 0) return SetZero(result);
  char digits[kMaxFloatDigits];
  const int exponent = EighteenDigits(value, digits);
  RoundDecimalDigits(result, digits, kMaxFloatDigits, exponent,
            std::min<Int64>(std::clamp(precision, 1, kMaxFloatDigits), Int64{exponent} + decimals));
}

void CurrToDecimal(TFloatRec& result, Currency value, Integer precision, Integer decimals) {
  const Int64 raw = value.Raw();
  result.Negative = raw < 0;
  // Negated as unsigned because the magnitude of the lowest Int64, 2^63, does not fit an Int64.
  const UInt64 magnitude = raw < 0 ? UInt64{0} - static_cast<UInt64>(raw) : static_cast<UInt64>(raw);
  if (magnitude == 0) return SetZero(result);
  char digits[kMaxCurrencyDigits + 1];
  const int count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
  // 12.5 is raw 125000, six digits, so the exponent is 2: 0.125 x 10^2.
  const int exponent = count - 4;   // four decimals
  RoundDecimalDigits(result, digits, count, exponent,
            std::min<Int64>(std::clamp(precision, 1, kMaxCurrencyDigits), Int64{exponent} + decimals));
}
