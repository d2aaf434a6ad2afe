// DrawText's line layout; see draw_text_layout.h.
#include "platform/gdi/text/draw_text_layout.h"

#include <algorithm>
#include <numeric>

#include "platform/gdi/text/line_breaks.h"
#include "platform/gdi/text/line_measure.h"
#include "platform/gdi/text/prefix_text.h"
#include "platform/gdi/text/text_constants.h"

namespace gdi {
namespace {

// A line of the shown text: units [begin, end) are shown; the next line starts at `next`.
struct LineRange {
  // Offsets into the text after prefix handling, not the caller's. Units from end to next, a line
  // break or the blanks at a wrap, belong to the line but are not shown.
  std::size_t begin, end, next;
};

bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// "a\r\nb\n" gives {0, 1, 3} and {3, 4, 5}: CR LF is skipped as one break, and the final LF leaves
// nothing for a third line.
std::vector<LineRange> HardLines(std::u16string_view text) {
  std::vector<LineRange> lines;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (!IsLineBreak(text[i])) {
      ++i;
      continue;
    }
    std::size_t next = i + 1;
    if (text[i] == u'\r' && next < text.size() && text[next] == u'\n') ++next;
    lines.push_back({begin, i, next});
    begin = i = next;
  }
  // The empty check yields one line even for an empty text, which stripping prefixes can leave
  // behind; LayoutDrawText counts on at least one range.
  if (begin < text.size() || lines.empty()) lines.push_back({begin, text.size(), text.size()});
  return lines;
}

std::size_t TrimBlanks(std::u16string_view line, std::size_t from, std::size_t end) {
  while (end > from && IsBlank(line[end - 1])) --end;
  return end;
}

// Where a word too wide for the line is cut: the longest start that fits, at least one character.
std::size_t WordCut(LineMeasure& measure, std::u16string_view rest, const std::vector<int>& x, int width) {
  // The first cut is taken even when it exceeds the width, so that Wrap moves forward on each
  // pass.
  std::size_t first = 1;
  while (first < rest.size() && !measure.CanCut(rest, first)) ++first;
  std::size_t cut = first;
  for (std::size_t c = first + 1; c < rest.size() && x[c] <= width; ++c)
    if (measure.CanCut(rest, c)) cut = c;
  return cut;
}

// Splits one hard line into the lines that fit the width.
void Wrap(LineMeasure& measure, std::u16string_view text, const LineRange& hard, int width, bool cutWords,
          std::vector<LineRange>& out) {
  // Each pass measures the rest from pos anew, so x is indexed from pos while breaks is indexed
  // from the start of the hard line. Every branch sets next beyond pos, which ends the loop even
  // for a zero or negative width.
  const std::u16string_view whole = text.substr(hard.begin, hard.end - hard.begin);
  std::vector<bool> breaks;   // found when the first wrap is needed
  std::size_t pos = 0;
  for (;;) {
    const std::u16string_view rest = whole.substr(pos);
    const std::vector<int> x = measure.Offsets(rest);
    if (x.back() <= width) break;
    if (breaks.empty()) breaks = LineBreaks(whole);
    // Zero can mean "no break found", because a candidate is at least pos + 1.
    std::size_t best = 0;
    for (std::size_t e = pos + 1; e < whole.size(); ++e) {
      if (!breaks[e]) continue;
      // Blanks before a break do not count against the width. At 10 per character and width 50,
      // "ab cd ef" breaks at 6: its trimmed end is 5, x[5] is 50 and still fits, so "ab cd" is
      // shown and "ef" starts the next line.
      if (x[TrimBlanks(whole, pos, e) - pos] > width) break;
      best = e;
    }
    std::size_t end = 0, next = 0;
    if (best) {
      end = TrimBlanks(whole, pos, best);
      next = best;
    } else if (cutWords) {
      end = next = pos + WordCut(measure, rest, x, width);
    } else {
      next = pos + 1;
      while (next < whole.size() && !breaks[next]) ++next;
      end = TrimBlanks(whole, pos, next);
    }
    if (next >= whole.size()) break;   // the rest is one word (or one letter with its marks)
    out.push_back({hard.begin + pos, hard.begin + end, hard.begin + next});
    pos = next;
  }
  // The last piece takes the hard line's own end and next, so its trailing blanks stay and the
  // line break after it is skipped.
  out.push_back({hard.begin + pos, hard.end, hard.next});
}

std::vector<LineRange> Lines(LineMeasure& measure, std::u16string_view text, UINT flags, int width) {
  if (flags & DT_SINGLELINE) return {{0, text.size(), text.size()}};
  std::vector<LineRange> hard = HardLines(text);
  if (!(flags & DT_WORDBREAK)) return hard;
  std::vector<LineRange> lines;
  for (const LineRange& line : hard) Wrap(measure, text, line, width, flags & DT_EDITCONTROL, lines);
  return lines;
}

// Each unit starts with its index in the prefixed text as origin, so accelerators can still be
// found after an ellipsis has replaced units.
LineText Shown(const PrefixedText& prefixed, const LineRange& range) {
  LineText line;
  line.text = prefixed.text.substr(range.begin, range.end - range.begin);
  line.origin.resize(range.end - range.begin);
  std::iota(line.origin.begin(), line.origin.end(), range.begin);
  return line;
}

// How many of the laid-out lines are drawn.
std::size_t VisibleLines(std::size_t count, UINT flags, int lineHeight, int height) {
  if (flags & (DT_CALCRECT | DT_SINGLELINE)) return count;
  std::size_t n = 0;
  if (flags & DT_EDITCONTROL) {
    while (n < count && std::int64_t(n + 1) * lineHeight <= height) ++n;
    return std::max<std::size_t>(n, std::min<std::size_t>(count, 1));
  }
  if (flags & DT_NOCLIP) return count;
  while (n < count && std::int64_t(n) * lineHeight < height) ++n;
  return n;
}

}  // namespace

DrawTextFormat DrawTextFormat::From(UINT format, const DRAWTEXTPARAMS* params) {
  DrawTextFormat f;
  f.flags = format;
  if (format & DT_TABSTOP) {
    const int count = int((format >> 8) & 0xFF);
    f.tabLength = count ? count : 8;
    // The count shares its bits with other flags: a count of 4 is the bit of DT_CALCRECT, and left
    // in place it would stop the drawing.
    f.flags &= ~0xFF00u;
  }
  if (params) {
    // A positive length overrides the DT_TABSTOP count; zero or less keeps it.
    if (params->iTabLength > 0) f.tabLength = params->iTabLength;
    f.leftMargin = params->iLeftMargin;
    f.rightMargin = params->iRightMargin;
  }
  return f;
}

DrawTextLayout LayoutDrawText(LineMeasure& measure, const TEXTMETRICW& tm, std::u16string_view text,
                              const TRect& rect, const DrawTextFormat& format) {
  const UINT flags = format.flags;
  const int lineHeight = tm.tmHeight + (flags & DT_EXTERNALLEADING ? tm.tmExternalLeading : 0);
  DrawTextLayout layout;
  layout.rect = rect;
  layout.height = lineHeight;
  if (text.empty()) {
    layout.rect.Right = rect.Left;
    // Returns before any line is made, so lines stays empty and lengthDrawn 0, while height is
    // already one line.
    layout.rect.Bottom = rect.Top + (flags & DT_SINGLELINE ? lineHeight : 0);
    return layout;
  }
  const PrefixedText prefixed = flags & DT_NOPREFIX ? WithoutPrefixes(text) : StripPrefixes(text);
  const int left = rect.Left + format.leftMargin, right = rect.Right - format.rightMargin;
  const int width = right - left;
  const std::vector<LineRange> ranges = Lines(measure, prefixed.text, flags, width);
  const std::size_t visible = VisibleLines(ranges.size(), flags, lineHeight, rect.Height());
  // Computed from the line counts before the loop, because the last visible line may itself fit
  // the width and still need its ellipsis.
  const bool cutLast = (flags & (DT_END_ELLIPSIS | DT_EDITCONTROL)) == (DT_END_ELLIPSIS | DT_EDITCONTROL) &&
                       !(flags & DT_SINGLELINE) && visible < ranges.size();

  int widest = 0;
  bool changed = false;
  std::u16string firstShown;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    DrawTextLine line;
    line.shown = Shown(prefixed, ranges[i]);
    if (flags & DT_PATH_ELLIPSIS) changed |= PathEllipsis(measure, line.shown, width, flags & DT_END_ELLIPSIS);
    else if (flags & DT_END_ELLIPSIS) changed |= EndEllipsis(measure, line.shown, width, cutLast && i + 1 == visible);
    const int lineWidth = measure.Width(line.shown.text);
    // Taken before undrawn lines are skipped, so the widest line counts even if it lies below the
    // rectangle.
    widest = std::max(widest, lineWidth);
    // Copied now because the line is moved into the layout below, or skipped when no line is
    // visible.
    if (i == 0) firstShown = line.shown.text;
    if (i >= visible) continue;
    // Units an ellipsis inserted have no origin and must not be used as an index into accelerator.
    for (std::size_t u = 0; u < line.shown.origin.size(); ++u)
      if (line.shown.origin[u] != LineText::kInserted && prefixed.accelerator[line.shown.origin[u]]) line.marks.push_back(u);
    // DT_CENTER wins over DT_RIGHT. An overlong line starts left of the margin: width 100 and line
    // width 110 give left - 5.
    line.at.X = flags & DT_CENTER ? left + (width - lineWidth) / 2 : flags & DT_RIGHT ? right - lineWidth : left;
    line.at.Y = rect.Top + int(i) * lineHeight;
    if (flags & DT_SINGLELINE) {
      if (flags & DT_VCENTER) line.at.Y = rect.Top + (rect.Height() - lineHeight) / 2;
      else if (flags & DT_BOTTOM) line.at.Y = rect.Bottom - lineHeight;
    }
    layout.lines.push_back(std::move(line));
  }

  layout.height = int(ranges.size()) * lineHeight;
  // In a rectangle 50 high with lines of 16, DT_VCENTER puts the top at 17, so the result is 33.
  // The rectangle's bottom below still uses the plain line count.
  if ((flags & DT_SINGLELINE) && (flags & (DT_VCENTER | DT_BOTTOM)) && !(flags & DT_CALCRECT))
    layout.height = layout.lines.front().at.Y + lineHeight - rect.Top;   // a single line is always laid out
  layout.rect.Right = rect.Left + format.leftMargin + widest + format.rightMargin;
  layout.rect.Bottom = rect.Top + int(ranges.size()) * lineHeight;
  // The first undrawn line's start is mapped back to the caller's text, so removed prefixes and
  // the break before that line count as processed.
  layout.lengthDrawn = visible < ranges.size() ? prefixed.source[ranges[visible].begin] : prefixed.source.back();
  if ((flags & DT_MODIFYSTRING) && changed && ranges.size() == 1) layout.modified = std::move(firstShown);
  return layout;
}

}  // namespace gdi
