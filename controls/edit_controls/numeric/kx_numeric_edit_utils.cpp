#include "controls/edit_controls/numeric/kx_numeric_edit_utils.h"

#include <cmath>
#include <limits>

#include "platform/core/numbers/float_math.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/strings/format_settings.h"

TkxFilterOperators NumericFilterOperators(bool AExtended) {
  TkxFilterOperators operators = 0;
  for (const Integer ordinal : {1, 2, 3, 4, 5, 6, 9, 10}) operators |= FilterOperatorBit(ordinal);
  if (AExtended)
    for (const Integer ordinal : {11, 12, 13, 14}) operators |= FilterOperatorBit(ordinal);
  return operators;
}

bool TryNumberTextToFloat(const std::string& Text, double& Value) {
  std::string plain;
  for (const char ch : Text)
    if (ch != FormatSettings.ThousandSeparator) plain += ch;
  double read = 0;
  if (!TryStrToFloat(plain, read, FormatSettings)) return false;
  const double magnitude = std::fabs(read);
  if (read != 0 && (magnitude < 5e-324 || magnitude > kMaxEditFloat)) return false;
  Value = read;
  return true;
}

bool IsNumberTextChar(char Key) {
  return Key == '+' || Key == '-' || Key == 'e' || Key == 'E' || (Key >= '0' && Key <= '9') ||
         Key == FormatSettings.DecimalSeparator;
}

std::string TextWithCharTyped(TkxCustomTextEdit& Edit, char Key) {
  std::string text = Edit.Text();
  text.replace(std::size_t(Edit.SelStart()), std::size_t(Edit.SelLength()), 1, Key);
  return text;
}

Int64 SaturatedRoundToInt64(double Value) {
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (std::isnan(Value)) return 0;
  if (Value >= kTwoTo63) return std::numeric_limits<Int64>::max();
  if (Value < -kTwoTo63) return std::numeric_limits<Int64>::min();
  return Round(Value);
}

Int64 SaturatedNegate(Int64 Value) {
  return Value == std::numeric_limits<Int64>::min() ? std::numeric_limits<Int64>::max() : -Value;
}
