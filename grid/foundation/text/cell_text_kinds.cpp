/*
 * Sorts a cell text by its opening characters and tags, tells integer, decimal and scientific
 * texts apart, and turns a text into a number string. The number test makes one pass that gathers
 * counts and flags, then decides from these and the characters at the ends. The conversion is a
 * single walk that yields both the number and what is left behind it; two public functions each
 * return one half. Nothing is kept between calls, but the separators come from the global
 * FormatSettings, so a change there can change the answer for the same text.
 */
#include "grid/foundation/text/cell_text_kinds.h"

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/format_settings.h"

namespace {

bool IsExponentMark(char ch) { return ch == 'E' || ch == 'e'; }

// The text without the blanks and control characters at its ends (what Trim cuts), copying nothing.
std::string_view TrimmedView(std::string_view text) {
  // Without the cast, bytes from 128 up would be negative where char is signed, and accented
  // letters would be cut like blanks.
  const auto cut = [](char ch) { return static_cast<unsigned char>(ch) <= ' '; };
  while (!text.empty() && cut(text.front())) text.remove_prefix(1);
  while (!text.empty() && cut(text.back())) text.remove_suffix(1);
  return text;
}

// Counts of the characters the number kinds are told apart by.
struct NumberCharCounts {
  int thousands = 0;
  int decimals = 0;
  int minuses = 0;
  int exponents = 0;
  bool minusAfterFirst = false;
  bool onlyDecimalChars = true;      // digits, "-", thousand and decimal separators
  bool onlyScientificChars = true;   // digits, "+", "-", "E", "e", decimal separators
};

NumberCharCounts CountNumberChars(std::string_view text) {
  const char thousand = FormatSettings.ThousandSeparator;
  const char decimal = FormatSettings.DecimalSeparator;
  NumberCharCounts counts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    const bool digit = IsDecimalDigit(ch);
    if (ch == thousand) ++counts.thousands;
    else if (ch == decimal) ++counts.decimals;
    if (ch == '-') {
      ++counts.minuses;
      if (i > 0) counts.minusAfterFirst = true;
    }
    if (IsExponentMark(ch)) ++counts.exponents;
    if (!(digit || ch == '-' || ch == thousand || ch == decimal)) counts.onlyDecimalChars = false;
    if (!(digit || ch == '+' || ch == '-' || IsExponentMark(ch) || ch == decimal)) counts.onlyScientificChars = false;
  }
  return counts;
}

// The test for exactly one exponent mark also proves the text non-empty, which front() and back()
// need, so it has to stay ahead of them. "-1E-5" passes with two minuses; "1E" fails on its last
// character.
bool IsScientific(std::string_view text, const NumberCharCounts& counts) {
  return counts.onlyScientificChars && counts.exponents == 1 && counts.minuses <= 2 && !IsExponentMark(text.front()) &&
         !(text.back() == '+' || text.back() == '-' || IsExponentMark(text.back()));
}

}  // namespace

Integer CellTextKind(std::string_view text, bool markupEnabled) {
  const std::string padded = std::string(text) + ' ';
  if (padded.starts_with("{\\")) return ctkRichText;
  if (padded.starts_with('=')) return ctkFormula;
  if (padded.starts_with("|\\")) return padded.size() >= 4 && padded[3] == '=' ? ctkFormula : ctkWideText;
  const bool tagged = padded.find("</") != std::string::npos || padded.find("<B") != std::string::npos ||
                      padded.find("<I") != std::string::npos;
  return markupEnabled && tagged ? ctkMarkup : ctkPlain;
}

Integer NumberTextKind(std::string_view text) {
  if (text.empty()) return ntkNotANumber;
  const NumberCharCounts counts = CountNumberChars(text);
  // With "," as thousand separator, "1,234" goes on to the tests below, while "1,234,567" stops
  // here.
  if (counts.thousands > 1 || counts.decimals > 1) return ntkNotANumber;
  if (counts.onlyDecimalChars && !counts.minusAfterFirst) {
    if (counts.thousands == 0 && counts.decimals == 0) return ntkInteger;
    if (text.front() != FormatSettings.ThousandSeparator) return ntkDecimal;
    return ntkNotANumber;
  }
  return IsScientific(text, counts) ? ntkScientific : ntkNotANumber;
}

namespace {

// NormalizeNumberText's walk: the number text, and the part of the (trimmed) text after the last
// character the walk took into it.
struct NumberWalk {
  std::string number;
  std::string_view after;
};

NumberWalk WalkNumberText(std::string_view text) {
  if (text.empty()) return {};
  const char thousand = FormatSettings.ThousandSeparator;
  const char decimal = FormatSettings.DecimalSeparator;
  std::string_view rest = TrimmedView(text);
  // Judged on the trimmed text, before the loop drops the "(". The ")" then ends the copying, so
  // "(12)" gives "-12" and leaves ")".
  bool negative = rest.starts_with('(') && rest.ends_with(')');
  // A minus dropped here only sets the flag, so "--5" and "$-5" both give "-5". The last character
  // is never dropped; if it cannot belong to a number, the copy loop stops on it at once and the
  // number stays empty.
  while (rest.size() >= 2) {
    const char first = rest.front();
    if (IsDecimalDigit(first) || IsExponentMark(first) || first == thousand || first == decimal) break;
    if (first == '-') negative = true;
    rest.remove_prefix(1);
  }
  NumberWalk walk{negative ? "-" : "", {}};
  std::size_t i = 0;
  for (; i < rest.size(); ++i) {
    const char ch = rest[i];
    // Separators are skipped wherever they stand and however many there are: "1,234,567.5" gives
    // "1234567.5", although NumberTextKind refuses that text.
    if (ch == thousand) continue;
    if (ch == decimal) walk.number += '.';
    else if (IsDecimalDigit(ch) || ch == '+' || ch == '-' || ch == '.' || IsExponentMark(ch)) walk.number += ch;
    else break;
  }
  walk.after = rest.substr(i);
  return walk;
}

}  // namespace

std::string NormalizeNumberText(std::string_view text) { return WalkNumberText(text).number; }

// The view points into the caller's characters and must not outlive them.
std::string_view TextAfterNumber(std::string_view text) { return WalkNumberText(text).after; }

bool IsLinkText(std::string_view text) {
  return text.find("://") != std::string_view::npos || text.find("mailto:") != std::string_view::npos;
}
