// Line-break opportunities; see line_breaks.h.
#include "platform/gdi/text/line_breaks.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <algorithm>
#include <vector>

#include "platform/gdi/text/number_text.h"
#include "platform/gdi/text/text_units.h"

namespace gdi {
namespace {

// Thai letters, vowels, marks and signs.  The baht sign is a number's mark and the Thai digits
// (U+0E50-U+0E59) are digits, no letters: the dictionary cut "๑,๒" / "๓๔.๕๐", and glued Thai text
// to a number written in them.
bool IsThai(char32_t c) { return c >= 0x0E01 && c <= 0x0E5B && c != 0x0E3F && !IsNumberDigit(c); }

// Thai vowels and marks written above or below the consonant before them: a word never starts
// with one, so no break falls before it.
bool IsThaiMark(char32_t c) { return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E); }

// The vowels written before the consonant they follow in speech (SARA E, AE, O, AI MAIMUAN, AI
// MAIMALAI): a word never ends with one, so no break falls after it.
bool IsLeadingVowel(char32_t c) { return c >= 0x0E40 && c <= 0x0E44; }

// The word breaker with the system's Thai dictionary, made on the first Thai text (loading the
// dictionary) and kept; nullptr when the dictionary is missing.
ThBrk* ThaiBreaker() {
  static ThBrk* const breaker = th_brk_new(nullptr);   // lives with the process
  return breaker;
}

constexpr std::u16string_view kThaiAbbreviations[] = {u"ฯลฯ", u"ฯพณฯ"};

// Marks the word boundaries inside one run of Thai characters: run[k] is the character at UTF-16
// unit unitOf[k].  The run is given its terminator here (the caller empties it next).
void RunBreaks(std::u16string_view line, std::vector<thwchar_t>& run, const std::vector<std::size_t>& unitOf,
               std::vector<bool>& breaks) {
  ThBrk* const breaker = ThaiBreaker();
  if (breaker == nullptr || run.size() < 2) return;
  const std::size_t length = run.size();
  std::vector<int> positions(length);
  run.push_back(0);
  const int found = th_brk_wc_find_breaks(breaker, run.data(), positions.data(), positions.size());
  for (int i = 0; i < found; ++i) {
    const auto k = std::size_t(positions[std::size_t(i)]);
    if (k > 0 && k < length && !IsThaiMark(char32_t(run[k])) && !IsLeadingVowel(char32_t(run[k - 1])) &&
        !SplitsThaiSyllable(line, unitOf[k]))
      breaks[unitOf[k]] = true;
  }
}

// Marks the word boundaries inside runs of Thai characters.
void ThaiBreaks(std::u16string_view line, std::vector<bool>& breaks) {
  std::vector<thwchar_t> run;
  std::vector<std::size_t> unitOf;   // the UTF-16 index of each character of the run
  const auto endRun = [&] {
    RunBreaks(line, run, unitOf, breaks);
    run.clear();
    unitOf.clear();
  };
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t at = i;
    const char32_t c = DecodeUnit(line, i);
    if (!IsThai(c)) {
      endRun();
      continue;
    }
    run.push_back(thwchar_t(c));
    unitOf.push_back(at);
  }
  endRun();
}

// A Latin letter, or a digit of either script.
bool IsLatinLetterOrDigit(char32_t c) {
  return IsNumberDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Where Thai meets a Latin letter or digit ("ห้อง1203อาคารB2"), or a number's signs ("ลดหนี้-12"):
// the script changes, and each side is a word of its own, as between blanks.  Not before a Thai
// mark, nor after a leading vowel, nor between a number and its unit ("15บาท").
void ScriptChangeBreaks(std::u16string_view line, std::vector<bool>& breaks) {
  char32_t before = 0;
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t at = i;
    const char32_t c = DecodeUnit(line, i);
    const bool intoLatin = IsThai(before) && (IsLatinLetterOrDigit(c) || StartsNumber(line, at));
    const bool afterNumber = IsThai(c) && EndsNumber(line, at);
    const bool intoThai = IsThai(c) && (IsLatinLetterOrDigit(before) || afterNumber) &&
                          !(afterNumber && ThaiUnitLength(line, at) > 0);
    if (at > 0 && (intoLatin || intoThai) && !IsThaiMark(c) && !IsLeadingVowel(before) &&
        !SplitsThaiSyllable(line, at))
      breaks[at] = true;
    before = c;
  }
}

}  // namespace

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

bool SplitsThaiSyllable(std::u16string_view text, std::size_t pos) {
  if (pos == 0 || pos >= text.size()) return false;
  const char16_t c = text[pos];
  if (c == 0x0E30 || c == 0x0E32 || c == 0x0E33 || c == 0x0E45) return true;
  for (std::size_t mark = pos + 1; mark < text.size() && IsThaiMark(text[mark]); ++mark)
    if (text[mark] == 0x0E4C) return true;
  for (std::u16string_view abbreviation : kThaiAbbreviations)
    for (std::size_t start = pos + 1 > abbreviation.size() ? pos + 1 - abbreviation.size() : 0; start < pos; ++start)
      if (text.substr(start, abbreviation.size()) == abbreviation) return true;
  return false;
}

std::vector<bool> LineBreaks(std::u16string_view line) {
  std::vector<bool> breaks(line.size() + 1, false);
  for (std::size_t i = 1; i < line.size(); ++i)
    breaks[i] = (IsBlank(line[i - 1]) && !IsBlank(line[i]) && !JoinsCurrencySign(line, i - 1)) ||
                line[i - 1] == kZeroWidthSpace;
  if (std::any_of(line.begin(), line.end(), [](char16_t c) { return IsThai(c); })) {
    ThaiBreaks(line, breaks);
    ScriptChangeBreaks(line, breaks);
  }
  return breaks;
}

}  // namespace gdi
