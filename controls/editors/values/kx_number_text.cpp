/*
 * Regroups the digits of a number typed as text and tests whether such text is numeric. The
 * formatter peels off blanks and exponent, drops old separators, inserts new ones from right to
 * left and joins the parts again.
 */
#include "controls/editors/values/kx_number_text.h"

#include <algorithm>

#include "platform/core/numbers/float_text.h"
#include "platform/core/strings/format_settings.h"

namespace {

bool IsBlank(char Ch) { return static_cast<unsigned char>(Ch) <= ' '; }

}  // namespace

void FormatNumberWithThousandSeparators(std::string& Text) {
  std::size_t end = Text.size();
  while (end > 0 && IsBlank(Text[end - 1])) --end;
  std::size_t start = 0;
  while (start < end && IsBlank(Text[start])) ++start;
  // Text of blanks only ends up whole in trailing, with the other parts empty, and so comes back
  // unchanged.
  const std::string trailing = Text.substr(end);
  const std::string leading = Text.substr(0, start);
  std::string number = Text.substr(start, end - start);
  std::string exponent;
  SplitExponentPart(number, exponent);
  // Old separators must go first, since they would end the run of digits counted below.
  RemoveThousandSeparators(number);

  const std::size_t decimal = number.find(FormatSettings.DecimalSeparator);
  // Without a decimal separator counting starts at the end. For "12345" the third digit from the
  // right is at index 2, giving "12,345"; "-123" gets no separator because a sign precedes the
  // third digit.
  std::size_t position = decimal == std::string::npos ? number.size() : decimal;
  // position is one past the digit being looked at; a separator goes in front of every third.
  for (int digits = 1; position > 0 && IsDigitChar(number[position - 1]); --position, ++digits)
    if (digits % 3 == 0 && position > 1 && IsDigitChar(number[position - 2]))
      number.insert(position - 1, 1, FormatSettings.ThousandSeparator);
  Text = leading + number + exponent + trailing;
}

void SplitExponentPart(std::string& Text, std::string& Exponent) {
  const std::size_t e = Text.find_first_of("Ee");
  if (e == std::string::npos) {
    Exponent.clear();
    return;
  }
  Exponent = Text.substr(e);
  Text.erase(e);
}

void RemoveThousandSeparators(std::string& Text) {
  Text.erase(std::remove(Text.begin(), Text.end(), FormatSettings.ThousandSeparator), Text.end());
}

bool IsNumericText(std::string_view Text) {
  std::string plain(Text);
  // Separators are dropped wherever they stand, so their grouping is not tested.
  RemoveThousandSeparators(plain);
  double value = 0;
  return !plain.empty() && TryStrToFloat(plain, value, FormatSettings);
}

bool IsDigitChar(char Ch) { return Ch >= '0' && Ch <= '9'; }
