// The handle's table of locked ranges; see held_regions.h.
#include "platform/os/files/held_regions.h"

#include <algorithm>
#include <cassert>

// Each query and change starts from one binary search: FirstEndingAfter finds the first range
// whose end lies beyond an offset, the only one that can contain that offset and the first that
// can overlap a range starting there. This holds only while the ranges stay sorted and disjoint,
// which Add keeps by inserting at that same position.
std::vector<HeldRegions::Region>::const_iterator HeldRegions::FirstEndingAfter(Int64 offset) const {
  // Ranges are disjoint and sorted, so their ends are sorted too.
  return std::partition_point(regions_.begin(), regions_.end(),
                              [offset](const Region& r) { return r.offset + r.length <= offset; });
}

bool HeldRegions::Overlaps(Int64 offset, Int64 length) const {
  const auto it = FirstEndingAfter(offset);
  // Ranges that only touch do not overlap: with [0, 10) held, a search from 10 passes it over,
  // since its end is not after 10.
  return it != regions_.end() && it->offset < offset + length;
}

void HeldRegions::Add(Int64 offset, Int64 length) {
  assert(length > 0 && !Overlaps(offset, length));
  const auto it = FirstEndingAfter(offset);
  regions_.insert(regions_.begin() + (it - regions_.begin()), Region{offset, length});
}

bool HeldRegions::Contains(Int64 offset, Int64 length) const {
  const auto it = FirstEndingAfter(offset);
  return it != regions_.end() && it->offset == offset && it->length == length;
}

bool HeldRegions::Covers(Int64 offset, Int64 length) const {
  const auto it = FirstEndingAfter(offset);
  // Neighbours are not merged, so [0, 10) and [10, 20) together do not cover offset 5, length 10:
  // 15 lies past the first one's end.
  return it != regions_.end() && it->offset <= offset && offset + length <= it->offset + it->length;
}

void HeldRegions::Remove(Int64 offset, [[maybe_unused]] Int64 length) {
  const auto it = FirstEndingAfter(offset);
  assert(it != regions_.end() && it->offset == offset && it->length == length);
  regions_.erase(regions_.begin() + (it - regions_.begin()));
}
