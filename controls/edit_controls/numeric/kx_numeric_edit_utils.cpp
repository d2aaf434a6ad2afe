#include "controls/edit_controls/numeric/kx_numeric_edit_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/numbers/float_decimal.h"
#include "platform/core/numbers/float_math.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/strings/format_settings.h"
#include "platform/user/input/key_state.h"
#include "platform/user/input/virtual_keys.h"

TkxFilterOperators NumericFilterOperators(bool AExtended) {
  TkxFilterOperators operators = 0;
  for (const Integer ordinal : {1, 2, 3, 4, 5, 6, 9, 10}) operators |= FilterOperatorBit(ordinal);
  if (AExtended)
    for (const Integer ordinal : {11, 12, 13, 14}) operators |= FilterOperatorBit(ordinal);
  return operators;
}

namespace {

// A "," or "." that is neither of the locale's separators: a decimal point where other locales
// write one, never read as one here.
bool IsStrayMark(char Ch) {
  return (Ch == ',' || Ch == '.') && Ch != FormatSettings.DecimalSeparator && Ch != FormatSettings.ThousandSeparator;
}

}  // namespace

TNumberTextShape ScanNumberText(const std::string& Text, bool AllowThousandSeparators) {
  enum { kWhole, kFraction, kExponent } part = kWhole;
  TNumberTextShape shape;
  bool mantissaDigit = false, exponentDigit = false, signAllowed = true, afterDigit = false;
  // A closing bracket or a sign after the digits ends the text.
  bool bracketOpen = false, ended = false;
  // The whole digits since the last thousand separator; whether a separator came, and whether
  // every group it closed had its size; the first whole digit (a group of "0" is no group).
  Integer groupDigits = 0;
  bool separated = false, groupsInThrees = true;
  char firstWhole = 0;
  bool exponentNegative = false;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char ch = Text[i];
    const bool digit = ch >= '0' && ch <= '9';
    const bool exponent = ch == 'e' || ch == 'E';
    if (ended) return TNumberTextShape{};
    if (digit) {
      (part == kExponent ? exponentDigit : mantissaDigit) = true;
      if (part == kExponent) shape.Exponent = std::min<Integer>(shape.Exponent * 10 + (ch - '0'), 100000);
      if (part == kFraction) ++shape.Decimals;
      if (part == kWhole && groupDigits++ == 0 && !separated) firstWhole = ch;
    } else if ((ch == '+' || ch == '-') && signAllowed) {
      exponentNegative = part == kExponent && ch == '-';
    } else if (ch == '(' && i == 0) {
      bracketOpen = shape.Foreign = true;
      continue;
    } else if (ch == ')' && bracketOpen && afterDigit) {
      ended = true;
      continue;
    } else if (ch == '-' && afterDigit && !bracketOpen) {   // "1,234.50-", the sign written after
      ended = shape.Foreign = true;
      continue;
    } else if (ch == FormatSettings.DecimalSeparator && part == kWhole) {
      part = kFraction;
    } else if (ch == FormatSettings.ThousandSeparator && part == kWhole && afterDigit) {
      if (!AllowThousandSeparators) shape.Foreign = true;
      groupsInThrees = groupsInThrees && (separated ? groupDigits == 3 : groupDigits <= 3);
      separated = true;
      groupDigits = 0;
      afterDigit = false;
      continue;
    } else if (IsStrayMark(ch) && part == kWhole) {
      part = kFraction;
      shape.Foreign = true;
    } else if (exponent && part != kExponent && mantissaDigit) {
      part = kExponent;
    } else {
      return TNumberTextShape{};
    }
    signAllowed = exponent;
    afterDigit = digit;
    shape.Plain += ch;
  }
  if (exponentNegative) shape.Exponent = -shape.Exponent;
  shape.Typable = true;
  shape.Complete = !shape.Foreign && mantissaDigit && (part != kExponent || exponentDigit);
  // The last group ends where the whole part does.
  shape.Grouped = groupsInThrees && (!separated || (groupDigits == 3 && firstWhole != '0'));
  return shape;
}

namespace {

// The significant digits of a number text and where its point stands: the number without its sign
// is 0.Digits x 10^Exponent, Digits without leading or trailing zeros (empty, exponent 0, for zero).
struct TDecimalDigits {
  std::string Digits;
  Int64 Exponent = 0;
  bool operator==(const TDecimalDigits&) const = default;
};

// Plain: digits, the locale's decimal separator, an exponent; a sign or blanks are passed over.
TDecimalDigits DecimalDigitsOf(const std::string& Plain) {
  TDecimalDigits result;
  Int64 wholeDigits = -1, exponent = 0, exponentSign = 1;
  bool inExponent = false;
  for (const char ch : Plain) {
    if (inExponent) {
      if (ch == '-') exponentSign = -1;
      // Beyond any double's exponent the number does not read at all; the cap keeps Int64 whole.
      else if (ch >= '0' && ch <= '9') exponent = std::min<Int64>(exponent * 10 + (ch - '0'), 100000);
    } else if (ch >= '0' && ch <= '9') {
      result.Digits += ch;
    } else if (ch == FormatSettings.DecimalSeparator) {
      wholeDigits = Int64(result.Digits.size());
    } else if (ch == 'e' || ch == 'E') {
      inExponent = true;
    }
  }
  if (wholeDigits < 0) wholeDigits = Int64(result.Digits.size());
  const std::size_t first = result.Digits.find_first_not_of('0');
  if (first == std::string::npos) return TDecimalDigits{};
  result.Digits.erase(0, first);
  result.Digits.erase(result.Digits.find_last_not_of('0') + 1);
  result.Exponent = wholeDigits - Int64(first) + exponentSign * exponent;
  return result;
}

// The fewest significant digits (15 to 17) that write Value so that it reads back as itself.
Integer RoundTripPrecision(double Value) {
  for (Integer digits = 15; digits < 17; ++digits) {
    double back = 0;
    if (TryStrToFloat(FloatToStrF(Value, ffGeneral, digits, 0), back) && back == Value) return digits;
  }
  return 17;
}

}  // namespace

std::string ExactFloatText(double Value) { return FloatToStrF(Value, ffGeneral, RoundTripPrecision(Value), 0); }

bool HoldsEveryDigit(const std::string& Plain, double Value) {
  TFloatRec held;
  FloatToDecimal(held, Value, RoundTripPrecision(Value), 9999);
  TDecimalDigits heldDigits{held.Digits, held.Digits[0] == '\0' ? 0 : held.Exponent};
  return DecimalDigitsOf(Plain) == heldDigits;
}

bool TryNumberTextToFloat(const std::string& Text, double& Value, TNumberReading Reading) {
  const TNumberTextShape shape = ScanNumberText(Text, true);
  const bool taken = Reading == TNumberReading::Taken;
  if (!shape.Complete || (taken && !shape.Grouped)) return false;
  double read = 0;
  if (!TryStrToFloat(shape.Plain, read, FormatSettings)) return false;
  const double magnitude = std::fabs(read);
  if (read != 0 && (magnitude < 5e-324 || magnitude > kMaxEditFloat)) return false;
  if (taken && !HoldsEveryDigit(shape.Plain, read)) return false;
  Value = read;
  return true;
}

char TypedNumberSeparator(char Key) {
  if ((Key == ',' || Key == '.') && GetKeyState(VK_DECIMAL) < 0) return FormatSettings.DecimalSeparator;
  return Key;
}

bool IsNumberTextChar(char Key) {
  return Key == '+' || Key == '-' || Key == 'e' || Key == 'E' || (Key >= '0' && Key <= '9') || Key == ',' ||
         Key == '.' || Key == '(' || Key == ')' || Key == FormatSettings.DecimalSeparator ||
         Key == FormatSettings.ThousandSeparator;
}

std::string TextWithTyped(TkxCustomTextEdit& Edit, const std::string& Typed) {
  std::string text = Edit.Text();
  const std::size_t start = std::min(std::size_t(Edit.SelStart()), text.size());
  text.replace(start, std::size_t(Edit.SelLength()), Typed);
  return text;
}

namespace {
constexpr double kTwoTo63 = 9223372036854775808.0;
}  // namespace

bool IsWithinInt64(double Value) { return Value >= -kTwoTo63 && Value < kTwoTo63; }

Int64 SaturatedRoundToInt64(double Value) {
  if (std::isnan(Value)) return 0;
  if (Value >= kTwoTo63) return std::numeric_limits<Int64>::max();
  if (Value < -kTwoTo63) return std::numeric_limits<Int64>::min();
  return Round(Value);
}

Int64 SaturatedNegate(Int64 Value) {
  return Value == std::numeric_limits<Int64>::min() ? std::numeric_limits<Int64>::max() : -Value;
}
