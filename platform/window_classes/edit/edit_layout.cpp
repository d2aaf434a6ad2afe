/*
 * Splits a text into lines and keeps the pixel offset of each boundary on them, so that later
 * questions about positions need no measuring. Build walks the hard lines and hands each to
 * AddLine, or to WrapLine, which cuts it into several AddLine calls. The queries then read lines_
 * and offsets_, which grow together, so one index names the same line in both. Build has to run
 * before the queries and again whenever the text changes.
 */
#include "platform/window_classes/edit/edit_layout.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/fonts/font_system.h"
#include "platform/gdi/text/line_breaks.h"
#include "platform/window_classes/edit/edit_units.h"

namespace edit {

namespace {


}  // namespace

void EditLayout::Build(std::u16string_view text, bool multiLine, int wrapWidth, const EditMeasure& measure) {
  text_ = text;
  lines_.clear();
  offsets_.clear();
  const int n = int(text.size());
  if (!multiLine) {
    AddLine(text, 0, n, n, measure);
    return;
  }
  // A text ending in a line break gets an empty last line for the caret: "ab\r\n" gives [0, 2)
  // with next 4, then [4, 4).
  int start = 0;
  for (;;) {
    const std::size_t found = text.find(u"\r\n", std::size_t(start));
    const int end = found == std::u16string_view::npos ? n : int(found);
    const int next = found == std::u16string_view::npos ? n : end + 2;
    if (wrapWidth > 0) WrapLine(text, start, end, next, wrapWidth, measure);
    else AddLine(text, start, end, next, measure);
    if (found == std::u16string_view::npos) break;
    start = next;
  }
}

void EditLayout::AddLine(std::u16string_view text, int start, int end, int next, const EditMeasure& measure) {
  lines_.push_back(EditLine{start, end, next});
  offsets_.push_back(measure(text.substr(std::size_t(start), std::size_t(end - start))));
}

void EditLayout::WrapLine(std::u16string_view text, int start, int end, int next, int width,
                          const EditMeasure& measure) {
  const std::u16string_view hard = text.substr(std::size_t(start), std::size_t(end - start));
  const std::vector<int> x = measure(hard);
  std::vector<bool> breaks;
  int pos = 0;
  const int n = int(hard.size());
  // The hard line is measured once and widths are differences of its offsets. Each round moves pos
  // forward by at least one cluster, so the loop ends even when the width is below one character.
  while (x[std::size_t(n)] - x[std::size_t(pos)] > width) {
    if (breaks.empty()) {
      auto lock = gdi::FontSystem::Instance().Lock();
      breaks = gdi::LineBreaks(hard);
    }
    int cut = 0;
    // Trailing blanks do not count towards the width. At 10 pixels a character and width 50, "aaa
    // bbb ccc" is cut at 4, since "aaa" takes 30 while "aaa bbb" takes 70.
    for (int e = pos + 1; e < n; ++e) {
      if (!breaks[std::size_t(e)]) continue;
      int visible = e;
      while (visible > pos && IsBlank(hard[std::size_t(visible - 1)])) --visible;
      if (x[std::size_t(visible)] - x[std::size_t(pos)] > width) break;
      cut = e;
    }
    if (cut == 0) {   // no word fits: cut inside the word at a cluster boundary
      cut = NextCluster(hard, pos);
      for (int e = NextCluster(hard, cut); e <= n && x[std::size_t(e)] - x[std::size_t(pos)] <= width;
           e = NextCluster(hard, e)) {
        cut = e;
        // NextCluster returns n at the end, so without this exit the loop would not advance.
        if (e == n) break;
      }
      // The rest is a single cluster; the final AddLine takes it, with the hard line's own next.
      if (cut >= n) break;
    }
    AddLine(text, start + pos, start + cut, start + cut, measure);
    pos = cut;
  }
  AddLine(text, start + pos, end, next, measure);
}

int EditLayout::LineFromChar(int pos) const {
  // The search skips the first line, so the result is at least 0; lines_ must not be empty. With
  // starts 0, 4 and 8, position 4 finds the line at 8 and steps back to index 1.
  const auto after = std::upper_bound(lines_.begin() + 1, lines_.end(), pos,
                                      [](int p, const EditLine& l) { return p < l.start; });
  return int(after - lines_.begin()) - 1;
}

int EditLayout::XOfChar(int line, int pos) const {
  const EditLine& l = Line(line);
  // A position inside the line break is clamped to the line's end, which keeps the index within
  // the offsets.
  const int i = std::clamp(pos, l.start, l.end) - l.start;
  return offsets_[std::size_t(line)][std::size_t(i)];
}

int EditLayout::CharFromX(int line, int x) const {
  const EditLine& l = Line(line);
  const std::u16string_view text = text_.substr(std::size_t(l.start), std::size_t(l.end - l.start));
  const std::vector<int>& off = offsets_[std::size_t(line)];
  int best = 0;
  for (int p = 0;;) {
    // The strict comparison keeps the earlier boundary when x lies exactly halfway between two.
    if (std::abs(off[std::size_t(p)] - x) < std::abs(off[std::size_t(best)] - x)) best = p;
    if (p >= int(text.size())) break;
    p = NextCluster(text, p);
  }
  return l.start + best;
}

int EditLayout::MaxWidth() const {
  int width = 0;
  for (int i = 0; i < LineCount(); ++i) width = std::max(width, LineWidth(i));
  return width;
}

}  // namespace edit
