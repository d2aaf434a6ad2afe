/*
 * Lookups use the hash index when there is one and scan the vector otherwise; an empty index means
 * none is kept. Append and Remove keep the two in step.
 */
#include "report/core/objects/rp_communicator_list.h"

#include <algorithm>

bool TrpCommunicatorList::Contains(TrpCommunicator* Item) const {
  if (!index_.empty()) return index_.contains(Item);
  return std::find(items_.begin(), items_.end(), Item) != items_.end();
}

Integer TrpCommunicatorList::IndexOf(TrpCommunicator* Item) const {
  if (!index_.empty() && !index_.contains(Item)) return -1;
  // From the end: links made last are most often undone first (a report's objects go last first).
  const auto it = std::find(items_.rbegin(), items_.rend(), Item);
  // In a list A, B, C, finding B gives a distance of 2 from rend, hence index 1.
  return it == items_.rend() ? -1 : static_cast<Integer>(items_.rend() - it) - 1;
}

void TrpCommunicatorList::Append(TrpCommunicator* Item) {
  items_.push_back(Item);
  if (!index_.empty()) {
    index_.insert(Item);
  } else if (items_.size() >= kIndexFrom) {
    index_.insert(items_.begin(), items_.end());
  }
}

Integer TrpCommunicatorList::Remove(TrpCommunicator* Item) {
  const Integer index = IndexOf(Item);
  if (index < 0) return -1;
  items_.erase(items_.begin() + index);
  // Built at 16 entries but dropped below 8, so a list hovering around 16 doesn't rebuild it
  // repeatedly.
  if (items_.size() < kIndexFrom / 2) index_.clear();
  else index_.erase(Item);
  return index;
}
