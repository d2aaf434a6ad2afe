#include "controls/edit_controls/numeric/kx_numeric_edit_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

TNumberTextShape ScanNumberText(const std::string& Text, bool AllowThousandSeparators) {
  enum { kWhole, kFraction, kExponent } part = kWhole;
  TNumberTextShape shape;
  bool mantissaDigit = false, exponentDigit = false, signAllowed = true, afterDigit = false;
  for (const char ch : Text) {
    const bool digit = ch >= '0' && ch <= '9';
    const bool exponent = ch == 'e' || ch == 'E';
    if (digit) {
      (part == kExponent ? exponentDigit : mantissaDigit) = true;
      if (part == kFraction) ++shape.Decimals;
    } else if ((ch == '+' || ch == '-') && signAllowed) {
    } else if (ch == FormatSettings.DecimalSeparator && part == kWhole) {
      part = kFraction;
    } else if (ch == FormatSettings.ThousandSeparator && AllowThousandSeparators && part == kWhole && afterDigit) {
      afterDigit = false;
      continue;
    } else if (exponent && part != kExponent && mantissaDigit) {
      part = kExponent;
    } else {
      return TNumberTextShape{};
    }
    signAllowed = exponent;
    afterDigit = digit;
    shape.Plain += ch;
  }
  shape.Typable = true;
  shape.Complete = mantissaDigit && (part != kExponent || exponentDigit);
  return shape;
}

bool TryNumberTextToFloat(const std::string& Text, double& Value) {
  const TNumberTextShape shape = ScanNumberText(Text, true);
  double read = 0;
  if (!shape.Complete || !TryStrToFloat(shape.Plain, read, FormatSettings)) return false;
  const double magnitude = std::fabs(read);
  if (read != 0 && (magnitude < 5e-324 || magnitude > kMaxEditFloat)) return false;
  Value = read;
  return true;
}

char TypedNumberSeparator(char Key) {
  if (Key != ',' && Key != '.') return Key;
  if (GetKeyState(VK_DECIMAL) < 0 || Key != FormatSettings.ThousandSeparator) return FormatSettings.DecimalSeparator;
  return Key;
}

bool IsNumberTextChar(char Key) {
  return Key == '+' || Key == '-' || Key == 'e' || Key == 'E' || (Key >= '0' && Key <= '9') ||
         Key == FormatSettings.DecimalSeparator;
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
