// TrpCommunicatorList: the ordered list behind a communicator's links and listeners.
//
// A plain vector in the order entries were added, with a hash index beside it once the list is long,
// so that asking whether an object is in it stays constant-time when one communicator has
// thousands of listeners (a report's variables all listen to the report).  Invariant: the index,
// when present, holds exactly the entries of the vector; an entry appears at most once.
#pragma once

#include <unordered_set>
#include <vector>

#include "platform/core/runtime/types.h"

class TrpCommunicator;

class TrpCommunicatorList {
 public:
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  TrpCommunicator* operator[](Integer Index) const { return items_[static_cast<std::size_t>(Index)]; }
  const std::vector<TrpCommunicator*>& Items() const { return items_; }

  bool Contains(TrpCommunicator* Item) const;
  Integer IndexOf(TrpCommunicator* Item) const;
  void Append(TrpCommunicator* Item);
  // Removes Item; answers the index it had, -1 when it was not in the list.
  Integer Remove(TrpCommunicator* Item);
  // The same entries in another order (Items must be a permutation of the current entries).
  void Reorder(std::vector<TrpCommunicator*> Items) { items_ = std::move(Items); }

 private:
  static constexpr std::size_t kIndexFrom = 16;
  std::vector<TrpCommunicator*> items_;
  std::unordered_set<TrpCommunicator*> index_;
};
