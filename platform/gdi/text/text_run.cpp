// Character offsets of a single-line run; see text_run.h.
#include "platform/gdi/text/text_run.h"

#include <cstdlib>

#include "platform/gdi/shapes/polygon_fill.h"
#include "platform/gdi/fonts/realized_font.h"
#include "platform/gdi/text/text_units.h"

namespace gdi {
namespace {

// Turns text into horizontal offsets, so that measuring and drawing share one set of widths. Walk
// goes through the characters and adds up advances from the spacing array, the tab stops or the
// font with its extras; LayoutRun records each unit's offset and RunWidth keeps only the total.
// TabStops and BreakShares supply the tab and justification parts.
int NextMultiple(int x, int step) { return step > 0 ? (int(FloorDiv(x, step)) + 1) * step : x + 1; }

// Deals out the justification: each break's share, the remainder one unit at a time.
class BreakShares {
 public:
  // Extra 11 over 4 breaks gives share 2 and remainder 3, dealt out as 3, 3, 3, 2. Division
  // truncates toward zero, so a negative extra has a remainder of the same sign: -5 over 3 gives
  // -2, -2, -1.
  explicit BreakShares(const RunSpacing& s) :
      share_(s.breakCount > 0 ? s.breakExtra / s.breakCount : 0),
      remainder_(s.breakCount > 0 ? s.breakExtra % s.breakCount : 0) {}
  int Next() {
    if (remainder_ == 0) return share_;
    const int one = remainder_ > 0 ? 1 : -1;
    remainder_ -= one;
    return share_ + one;
  }

 private:
  int share_;
  int remainder_;
};

// Calls step(unit index, advance) for every unit in order.
template <class Step>
int Walk(RealizedFont& font, std::u16string_view text, const RunSpacing& s, Step step) {
  BreakShares shares(s);
  const char16_t breakChar = font.Metrics().tmBreakChar;
  int x = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t first = i;
    const char32_t c = DecodeUnit(text, i);
    int advance = 0;
    if (s.dx) {
      // The spacing array wins over tabs and font widths.
      advance = s.dx[first];
    } else if (c == U'\t' && s.tabs) {
      // Stops are measured from the tab origin, so s.start is added for the lookup and taken off
      // again.
      advance = s.tabs->Next(s.start + x) - (s.start + x);
    } else {
      const CharInfo& info = font.Char(c);
      advance = info.advance;
      // Marks get no extra, which would otherwise push the next letter away from a marked one.
      if (info.face != CharInfo::kNoFace && !info.mark) advance += s.charExtra;
      if (c == breakChar && s.breakCount > 0) advance += shares.Next();
    }
    step(first, x);
    x += advance;
    for (std::size_t k = first + 1; k < i; ++k) {   // the second unit of a pair
      // The pair's advance is already added: at x 20 with advance 10 the second unit is at 30.
      step(k, x);
      if (s.dx) x += s.dx[k];
    }
  }
  return x;
}

}  // namespace

int TabStops::Next(int x) const {
  if (count <= 0 || !positions) return NextMultiple(x, defaultWidth);
  // A single stop repeats: 50 gives 50, 100, 150. A stop exactly at x is passed over, so a tab
  // always moves forward.
  if (count == 1) return NextMultiple(x, positions[0] != 0 ? std::abs(positions[0]) : defaultWidth);
  // The first match in array order is taken, so stops need to ascend. With 50, 100 and default 64,
  // x 60 goes to 100 and x 120 to 128.
  for (int i = 0; i < count; ++i)
    if (std::abs(positions[i]) > x) return std::abs(positions[i]);
  return NextMultiple(x, defaultWidth);
}

TabStops CallerTabStops(const RealizedFont& font, int count, const int* positions) {
  // The caller's array is not copied and has to outlive the result.
  return {positions ? count : 0, positions, 8 * font.Metrics().tmAveCharWidth};
}

int LayoutRun(RealizedFont& font, std::u16string_view text, const RunSpacing& spacing, std::vector<int>& x) {
  // One entry more than units: the last holds the width, and empty text gives a single 0.
  x.resize(text.size() + 1);
  const int width = Walk(font, text, spacing, [&x](std::size_t i, int at) { x[i] = at; });
  x[text.size()] = width;
  return width;
}

int RunWidth(RealizedFont& font, std::u16string_view text, const RunSpacing& spacing) {
  return Walk(font, text, spacing, [](std::size_t, int) {});
}

}  // namespace gdi
