/*
 * Lays out the digits of a number as general, exponent, fixed, number or currency text.
 * NumberToStrF clamps the caller's limits and picks the layout; the digits come from
 * NumberDigits::Round, whose Exponent tells how many of them stand before the decimal point.
 * Special values are answered before any digits are read, and a fixed layout too narrow for the
 * number hands it over to the general one.
 */
#include "platform/core/numbers/number_layout.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/numbers/int_text.h"

namespace {

// Must be asked before testing for empty digits, because NaN and the infinities leave `Digits`
// empty just as zero does.
bool IsSpecial(const TFloatRec& r) { return r.Exponent == kFloatRecNaN || r.Exponent == kFloatRecInfinity; }

std::string SpecialText(const TFloatRec& r) {
  if (r.Exponent == kFloatRecNaN) return "NAN";
  return r.Negative ? "-INF" : "INF";
}

std::string GeneralText(const NumberDigits& number, Integer precision, Integer expDigits,
                        const TFormatSettings& fs) {
  // With 9999 decimals the precision alone decides where to round.
  const TFloatRec r = number.Round(precision, 9999);
  if (IsSpecial(r)) return SpecialText(r);
  const std::string_view digits = r.Digits;
  if (digits.empty()) return "0";
  std::string out = r.Negative ? "-" : "";
  const int e = r.Exponent;
  // At precision 15, 1e15 has exponent 16 and writes as 1E15. 0.0001 has exponent -3 and stays
  // plain, while 0.00001 has -4 and becomes 1E-5.
  if (e > precision || e < -3) {
    out += digits[0];
    if (digits.size() > 1) (out += fs.DecimalSeparator).append(digits.substr(1));
    return out + ExponentText('E', e - 1, expDigits, false);
  }
  if (e <= 0) {
    (out += '0') += fs.DecimalSeparator;
    return out.append(static_cast<std::size_t>(-e), '0').append(digits);
  }
  const std::size_t whole = static_cast<std::size_t>(e);
  // Trailing zeros were stripped from the digits and are put back here: 1200 arrives as 12 with
  // exponent 4 and gets two zeros.
  out.append(digits.substr(0, whole)).append(whole - std::min(whole, digits.size()), '0');
  if (digits.size() > whole) (out += fs.DecimalSeparator).append(digits.substr(whole));
  return out;
}

std::string ExponentLayout(const NumberDigits& number, Integer precision, Integer expDigits,
                           const TFormatSettings& fs) {
  const TFloatRec r = number.Round(precision, 9999);
  if (IsSpecial(r)) return SpecialText(r);
  std::string digits = r.Digits;
  const int exponent = digits.empty() ? 0 : r.Exponent - 1;
  // Fills up to the full precision. It also gives zero, whose digit string is empty, the first
  // digit read below.
  digits.resize(static_cast<std::size_t>(precision), '0');
  std::string out = r.Negative ? "-" : "";
  out += digits[0];
  if (precision > 1) (out += fs.DecimalSeparator).append(digits, 1);
  return out + ExponentText('E', exponent, expDigits, true);
}

// The unsigned fixed-point text of `r` with `decimals` decimals; the integer digits are grouped by
// `thousands` unless it is '\0'.
std::string FixedText(const TFloatRec& r, Integer decimals, char decimalSeparator, char thousands) {
  const std::string_view digits = r.Digits;
  // Places outside the digit string on either side read as '0', which supplies both the zeros
  // after the point in 0.05 and the trailing ones.
  const auto digitAt = [&](int index) {
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
  };
  std::string out;
  for (int place = std::max<int>(r.Exponent, 1); place >= 1; --place) {   // at least one digit before the point
    out += digitAt(r.Exponent - place);
    // For 1234567 a separator follows places 7 and 4, giving 1,234,567.
    if (thousands != '\0' && place > 1 && (place - 1) % 3 == 0) out += thousands;
  }
  if (decimals > 0) out += decimalSeparator;
  // 0.05 has exponent -1, so two decimals read indexes -1 and 0 and give "05".
  for (int q = 0; q < decimals; ++q) out += digitAt(r.Exponent + q);
  return out;
}

// The number text `amount` placed with the currency string in the settings' positive or negative
// money layout ('$' stands for the currency string, '1' for the amount).
std::string CurrencyText(const std::string& amount, bool negative, const TFormatSettings& fs) {
  static constexpr std::string_view kPositive[] = {"$1", "1$", "$ 1", "1 $"};
  static constexpr std::string_view kNegative[] = {"($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",
                                                   "1-$",  "1$-",  "-1 $", "-$ 1", "1 $-", "$ 1-",
                                                   "$ -1", "1- $", "($ 1)", "(1 $)"};
  // A setting past the end of its table takes entry 0. The negative layouts carry the sign or
  // parentheses themselves, so `amount` must be unsigned.
  const std::string_view layout = negative ? kNegative[fs.NegCurrFormat < 16 ? fs.NegCurrFormat : 0]
                                           : kPositive[fs.CurrencyFormat < 4 ? fs.CurrencyFormat : 0];
  std::string out;
  for (char c : layout) {
    if (c == '$') out += fs.CurrencyString;
    else if (c == '1') out += amount;
    else out += c;
  }
  return out;
}

}  // namespace

std::string ExponentText(char letter, int exponent, Integer minDigits, bool plusSign) {
  std::string out(1, letter);
  if (exponent < 0) out += '-';
  else if (plusSign) out += '+';
  return out + ZeroPaddedDigits(static_cast<UInt64>(std::abs(exponent)), minDigits);
}

std::string NumberToStrF(const NumberDigits& number, TFloatFormat format, Integer precision, Integer digits,
                         const TFormatSettings& settings) {
  // The lower bound of 1 matters to ExponentLayout, which reads the first digit unconditionally.
  precision = std::clamp(precision, 1, number.MaxPrecision());
  if (format == ffGeneral) return GeneralText(number, precision, std::clamp(digits, 0, 4), settings);
  if (format == ffExponent) return ExponentLayout(number, precision, std::clamp(digits, 0, 4), settings);

  digits = std::clamp(digits, 0, kMaxFloatDigits);
  const TFloatRec r = number.Round(precision, digits);
  if (IsSpecial(r)) return SpecialText(r);
  // Digits beyond the precision are already rounded off and would show as false zeros. 12345 at
  // precision 3 therefore becomes 1.23E4. The rounded exponent counts, so 999.9 at precision 3
  // carries to 1000 and writes as 1E3.
  if (r.Exponent > precision) return GeneralText(number, precision, 0, settings);
  const char thousands = format == ffFixed ? '\0' : settings.ThousandSeparator;
  const std::string amount = FixedText(r, digits, settings.DecimalSeparator, thousands);
  if (format == ffCurrency) return CurrencyText(amount, r.Negative, settings);
  return r.Negative ? "-" + amount : amount;
}
