/*
 * Stores one extent per cell and derives positions by summing extents and line widths on each
 * call, so no cached offset can go stale. Hit testing and placement walk the fixed cells from
 * pixel 0, then the scrolled ones from the first visible cell. The scrolling helpers add up
 * extents backwards from a cell instead.
 */
#include "platform/ui/grid/grid_axis.h"

#include <algorithm>

TGridAxis::TGridAxis(Integer Count, Integer Fixed, Integer DefaultExtent)
    : extents_(Count, DefaultExtent), fixed_(Fixed), defaultExtent_(DefaultExtent) {}

void TGridAxis::SetCount(Integer Value) { extents_.resize(Value, defaultExtent_); }

void TGridAxis::SetDefaultExtent(Integer Value) {
  defaultExtent_ = Value;
  std::fill(extents_.begin(), extents_.end(), Value);
}

// ToIndex is the final position, as the insert follows the erase: moving 1 to 3 turns 10, 20, 30,
// 40 into 10, 30, 40, 20.
void TGridAxis::Move(Integer FromIndex, Integer ToIndex) {
  const Integer extent = extents_[FromIndex];
  extents_.erase(extents_.begin() + FromIndex);
  extents_.insert(extents_.begin() + ToIndex, extent);
}

void TGridAxis::Delete(Integer Index) { extents_.erase(extents_.begin() + Index); }

Integer TGridAxis::FixedBoundary(Integer lw) const {
  Integer pos = 0;
  for (Integer i = 0; i < fixed_ && i < Count(); ++i) pos += extents_[i] + lw;
  return pos;
}

Integer TGridAxis::Total(Integer lw) const {
  Integer pos = 0;
  for (Integer extent : extents_) pos += extent + lw;
  return pos;
}

Integer TGridAxis::Start(Integer Index, Integer first, Integer lw, Integer limit) const {
  if (Index < 0 || Index >= Count() || (Index >= fixed_ && Index < first)) return -1;
  // The walk stops once past the client area: a cell far below it costs the visible cells only.
  Integer pos = Index >= fixed_ ? FixedBoundary(lw) : 0;
  for (Integer i = Index < fixed_ ? 0 : first; i < Index && pos < limit; ++i) pos += extents_[i] + lw;
  return pos < limit ? pos : -1;
}

Integer TGridAxis::At(Integer Pos, Integer first, Integer lw, Integer limit) const {
  if (Pos < 0 || Pos >= limit) return -1;
  Integer start = 0;
  // Both walks share start, so the second continues at the fixed boundary.
  auto walk = [&](Integer from, Integer to) {
    for (Integer i = from; i < to; ++i) {
      start += extents_[i] + lw;
      if (Pos < start) return i;
    }
    return Integer{-1};
  };
  const Integer fixedHit = walk(0, std::min(fixed_, Count()));
  return fixedHit >= 0 ? fixedHit : walk(std::max(first, fixed_), Count());
}

Integer TGridAxis::LastVisible(Integer first, Integer lw, Integer limit, bool whole) const {
  Integer pos = FixedBoundary(lw);
  Integer last = -1;
  for (Integer i = first; i < Count() && pos < limit; ++i) {
    pos += extents_[i];
    // Tested before the line is added: a cell ending exactly at limit is whole even though its
    // line is cut off.
    if (whole && pos > limit) break;
    last = i;
    pos += lw;
  }
  return last;
}

Integer TGridAxis::VisibleCount(Integer first, Integer lw, Integer limit) const {
  if (first >= Count()) return 0;
  // With nothing whole LastVisible gives -1 and the difference is zero or less, hence the floor of
  // 1.
  return std::max<Integer>(LastVisible(first, lw, limit, true) - first + 1, 1);
}

Integer TGridAxis::MaxFirst(Integer lw, Integer limit) const {
  const Integer room = limit - FixedBoundary(lw);
  Integer used = 0;
  Integer first = Count();
  while (first > fixed_ && used + extents_[first - 1] <= room) {
    used += extents_[first - 1] + lw;
    --first;
  }
  // If even the last cell exceeds the room, first is still Count() and is pulled back to that
  // cell.
  return std::max(fixed_, std::min(first, Count() - 1));
}

Integer TGridAxis::FirstToShow(Integer Index, Integer first, Integer lw, Integer limit) const {
  if (Index < fixed_ || Index >= Count()) return first;   // a cell outside the grid cannot be shown
  if (Index < first) return Index;
  const Integer room = limit - FixedBoundary(lw);
  Integer used = extents_[Index];
  // Walks back from Index while earlier cells still fit; reaching first means no scrolling. With
  // room 100, lines of 1 and extents of 30, three cells fit (92), so showing 5 from 0 gives 3.
  Integer newFirst = Index;
  while (newFirst > first && used + lw + extents_[newFirst - 1] <= room) used += lw + extents_[--newFirst];
  return newFirst;
}
