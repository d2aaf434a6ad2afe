// Line-break opportunities; see line_breaks.h.
#include "platform/gdi/text/line_breaks.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <algorithm>
#include <vector>

#include "platform/gdi/text/text_units.h"

namespace gdi {
namespace {

bool IsThai(char32_t c) { return c >= 0x0E01 && c <= 0x0E5B; }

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

// Marks the word boundaries inside one run of Thai characters: run[k] is the character at UTF-16
// unit unitOf[k].  The run is given its terminator here (the caller empties it next).
void RunBreaks(std::vector<thwchar_t>& run, const std::vector<std::size_t>& unitOf, std::vector<bool>& breaks) {
  ThBrk* const breaker = ThaiBreaker();
  if (breaker == nullptr || run.size() < 2) return;
  const std::size_t length = run.size();
  std::vector<int> positions(length);
  run.push_back(0);
  const int found = th_brk_wc_find_breaks(breaker, run.data(), positions.data(), positions.size());
  for (int i = 0; i < found; ++i) {
    const auto k = std::size_t(positions[std::size_t(i)]);
    if (k > 0 && k < length && !IsThaiMark(char32_t(run[k])) && !IsLeadingVowel(char32_t(run[k - 1])))
      breaks[unitOf[k]] = true;
  }
}

// Marks the word boundaries inside runs of Thai characters.
void ThaiBreaks(std::u16string_view line, std::vector<bool>& breaks) {
  std::vector<thwchar_t> run;
  std::vector<std::size_t> unitOf;   // the UTF-16 index of each character of the run
  const auto endRun = [&] {
    RunBreaks(run, unitOf, breaks);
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

bool IsLatinLetterOrDigit(char32_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Where Thai meets a Latin letter or digit ("ห้อง1203อาคารB2"): the script changes, and each side
// is a word of its own, as between blanks.  Not before a Thai mark, nor after a leading vowel.
void ScriptChangeBreaks(std::u16string_view line, std::vector<bool>& breaks) {
  char32_t before = 0;
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t at = i;
    const char32_t c = DecodeUnit(line, i);
    const bool change = (IsThai(before) && IsLatinLetterOrDigit(c)) || (IsLatinLetterOrDigit(before) && IsThai(c));
    if (at > 0 && change && !IsThaiMark(c) && !IsLeadingVowel(before)) breaks[at] = true;
    before = c;
  }
}

}  // namespace

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::vector<bool> LineBreaks(std::u16string_view line) {
  std::vector<bool> breaks(line.size() + 1, false);
  for (std::size_t i = 1; i < line.size(); ++i)
    breaks[i] = (IsBlank(line[i - 1]) && !IsBlank(line[i])) || line[i - 1] == kZeroWidthSpace;
  if (std::any_of(line.begin(), line.end(), [](char16_t c) { return IsThai(c); })) {
    ThaiBreaks(line, breaks);
    ScriptChangeBreaks(line, breaks);
  }
  return breaks;
}

}  // namespace gdi
