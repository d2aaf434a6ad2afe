/*
 * Finds the positions where a text may be entered, cut or selected. Byte and UTF-16 texts share
 * the cluster templates, while the thin overloads below them fix the character type. The cut
 * functions convert a short stretch of bytes to UTF-16 and ask the gdi text analysis about it. The
 * word functions rest on WordStarts, which analyses the whole text on each call and takes the font
 * system's lock, so their cost grows with the text.
 */
#include "platform/window_classes/edit/edit_units.h"

#include <algorithm>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/fonts/font_system.h"
#include "platform/gdi/text/line_breaks.h"
#include "platform/gdi/text/number_text.h"
#include "platform/os/paths/path.h"

namespace edit {

namespace {

template <class Char>
bool IsLineBreak(Char c) {
  return c == Char('\r') || c == Char('\n');
}


bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool IsMark(char c) { return IsThaiMark(static_cast<unsigned char>(c)); }
// A low surrogate after its high one continues the character as a mark continues its cluster.
bool IsMark(char16_t c) { return IsThaiMarkUnit(c) || IsLowSurrogate(c); }

template <class Char>
int NextClusterOf(std::basic_string_view<Char> text, int pos) {
  const int n = int(text.size());
  if (pos >= n) return n;
  if (text[pos] == Char('\r') && pos + 1 < n && text[pos + 1] == Char('\n')) return pos + 2;
  // A nonzero length means an escaped character starts here, and it is stepped over whole.
  if (const std::size_t escaped = EscapedCharacterAt(text, std::size_t(pos)).Length) return pos + int(escaped);
  ++pos;
  // A line break does not collect the marks after it; a mark there forms its own cluster.
  // Otherwise a consonant with two marks at position 0 gives 3.
  if (!IsLineBreak(text[pos - 1]))
    while (pos < n && IsMark(text[pos])) ++pos;
  return pos;
}

template <class Char>
int ClusterStartOf(std::basic_string_view<Char> text, int pos) {
  // An escape is resolved first, so a position inside one moves to its start before the tests for
  // line breaks and marks.
  pos = int(EscapedCharacterStart(text, std::size_t(std::clamp(pos, 0, int(text.size())))));
  if (pos > 0 && pos < int(text.size()) && text[pos - 1] == Char('\r') && text[pos] == Char('\n')) return pos - 1;
  // The end of the text is itself a boundary, so pos equal to the size is not moved and nothing
  // past the end is read.
  while (pos > 0 && pos < int(text.size()) && IsMark(text[pos])) {
    if (IsLineBreak(text[pos - 1])) break;
    --pos;
  }
  return pos;
}

}  // namespace

bool IsThaiMark(unsigned char c) { return c == 0xD1 || (c >= 0xD4 && c <= 0xDA) || (c >= 0xE7 && c <= 0xEE); }

bool IsThaiMarkUnit(char16_t c) { return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E); }

bool IsLeadingVowel(unsigned char c) { return c >= 0xE0 && c <= 0xE4; }

namespace {

// The characters of text around pos as UTF-16 (one unit a byte), with pos's index in them: enough
// on each side for a cluster, a number's marks and a unit word, whatever the text's length.
std::pair<std::u16string, std::size_t> AroundCut(std::string_view text, int pos) {
  // Near the start the slice is shorter on the left, so the index has to be returned with it: pos
  // 20 gives bytes 12 to 28 and index 8, while pos 3 starts at 0 with index 3.
  constexpr int kReach = 8;
  const int start = std::max(pos - kReach, 0);
  const int end = std::min(pos + kReach, int(text.size()));
  return {Cp874ToUtf16(text.substr(std::size_t(start), std::size_t(end - start))), std::size_t(pos - start)};
}

}  // namespace

bool IsCutPoint(std::string_view text, int pos) {
  // Both ends count as cut points, which also guarantees that the byte before pos exists for the
  // tests below.
  if (pos <= 0 || pos >= int(text.size())) return true;
  if (ClusterStart(text, pos) != pos || IsLeadingVowel(static_cast<unsigned char>(text[std::size_t(pos) - 1])))
    return false;
  const auto [around, at] = AroundCut(text, pos);
  return !gdi::SplitsThaiSyllable(around, at);
}

CutRank RankCut(std::string_view text, int pos) {
  // The order of the tests matters: a forbidden cut stays forbidden even beside a no-break space,
  // and the number rules apply only where neither case holds.
  if (!IsCutPoint(text, pos)) return kNoCut;
  constexpr char kNoBreakSpace = '\xA0';
  const int n = int(text.size());
  if ((pos > 0 && text[std::size_t(pos) - 1] == kNoBreakSpace) || (pos < n && text[std::size_t(pos)] == kNoBreakSpace))
    return kCutAtNoBreakSpace;
  const auto [around, at] = AroundCut(text, pos);
  switch (gdi::ClassifyNumberCut(around, at)) {
    case gdi::NumberCut::kBeforeHyphen: return kNoCut;
    case gdi::NumberCut::kBesideSign: return kCutBesideSign;
    case gdi::NumberCut::kInside: return kCutInsideNumber;
    case gdi::NumberCut::kAfterSeparator: return kCutAfterSeparator;
    case gdi::NumberCut::kInsideUnit: return kCutInsideUnit;
    case gdi::NumberCut::kBeforeUnit: return kCutBeforeUnit;
    case gdi::NumberCut::kNone: break;
  }
  return kCutOutsideNumber;
}

std::vector<bool> LineBreaks(std::string_view text) {
  const std::u16string wide = Cp874ToUtf16(text);   // one unit a byte: the positions are the same
  // Held until the analysis has returned.
  auto lock = gdi::FontSystem::Instance().Lock();
  return gdi::LineBreaks(wide);
}

int NextCluster(std::string_view text, int pos) { return NextClusterOf(text, pos); }
int NextCluster(std::u16string_view text, int pos) { return NextClusterOf(text, pos); }
int ClusterStart(std::string_view text, int pos) { return ClusterStartOf(text, pos); }
int ClusterStart(std::u16string_view text, int pos) { return ClusterStartOf(text, pos); }

int PrevCluster(std::u16string_view text, int pos) {
  if (pos <= 0) return 0;
  // Starting one unit back and snapping to the cluster's start crosses a whole cluster: after
  // "\r\n" at 0, position 2 looks at 1 and gives 0.
  return ClusterStart(text, pos - 1);
}

// Unlike PrevCluster, this takes marks off singly: after a consonant with two marks, position 3
// gives 2, where PrevCluster gives 0. Line breaks, surrogate pairs and escapes are still removed
// whole.
int BackspaceStart(std::u16string_view text, int pos) {
  if (pos >= 2 && text[std::size_t(pos) - 1] == u'\n' && text[std::size_t(pos) - 2] == u'\r') return pos - 2;
  if (pos >= 2 && IsLowSurrogate(text[std::size_t(pos) - 1]) && IsHighSurrogate(text[std::size_t(pos) - 2]))
    return pos - 2;
  if (const std::size_t start = EscapedCharacterStart(text, std::size_t(pos) - 1); pos >= 2 && int(start) < pos - 1)
    return int(start);
  return pos - 1;
}

std::vector<int> WordStarts(std::u16string_view text) {
  std::vector<int> starts;
  if (text.empty()) return starts;
  std::vector<bool> breaks;
  {
    // The inner block releases the lock before the scan below, which needs only the copied result.
    auto lock = gdi::FontSystem::Instance().Lock();
    breaks = gdi::LineBreaks(text);
  }
  starts.push_back(0);
  for (int i = 1; i < int(text.size()); ++i) {
    // These two tests make the line break a stop of its own: in "ab\r\ncd" they add 2, the end of
    // the first line, and 4, the start of the second, but not 3 inside the pair.
    const bool afterLine = text[i - 1] == u'\n' || (text[i - 1] == u'\r' && text[i] != u'\n');
    const bool lineEnd = IsLineBreak(text[i]) && !IsLineBreak(text[i - 1]);
    if (breaks[i] || afterLine || lineEnd) starts.push_back(i);
  }
  return starts;
}

int NextWordStart(std::u16string_view text, int pos) {
  const std::vector<int> starts = WordStarts(text);
  // Looks for a start strictly after pos, so the caret always moves on: with starts 0, 4 and 8,
  // position 4 gives 8.
  const auto it = std::upper_bound(starts.begin(), starts.end(), pos);
  return it == starts.end() ? int(text.size()) : *it;
}

int PrevWordStart(std::u16string_view text, int pos) {
  const std::vector<int> starts = WordStarts(text);
  // Finds the first start at or after pos and steps back one, giving a start strictly before it:
  // with starts 0, 4 and 8, position 5 gives 4 and position 4 gives 0.
  auto it = std::lower_bound(starts.begin(), starts.end(), pos);
  return it == starts.begin() ? 0 : *--it;
}

std::pair<int, int> WordAt(std::u16string_view text, int pos) {
  const std::vector<int> starts = WordStarts(text);
  if (starts.empty()) return {0, 0};
  auto it = std::upper_bound(starts.begin(), starts.end(), pos);
  // Stepping back is valid because the list begins with 0 and pos is not negative. In "aaa bbb"
  // position 3 lies on the blank and still belongs to the first word, which is trimmed from 4 to 3
  // and returned as {0, 3}.
  const int begin = *std::prev(it);
  int end = it == starts.end() ? int(text.size()) : *it;
  while (end > begin && (IsBlank(text[end - 1]) || IsLineBreak(text[end - 1]))) --end;
  return {begin, std::max(end, begin)};
}

}  // namespace edit
