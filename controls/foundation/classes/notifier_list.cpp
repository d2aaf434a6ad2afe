/*
 * Visits a snapshot of the list that is registered in walks_ for the time of the walk, so that
 * RemoveItem can blank a leaving item there too.
 */
#include "controls/foundation/classes/notifier_list.h"

#include <algorithm>

#include "platform/core/runtime/scope_exit.h"

void TNotifierListBase::AddItem(void* Item) { items_.push_back(Item); }

void TNotifierListBase::RemoveItem(void* Item) {
  items_.erase(std::remove(items_.begin(), items_.end(), Item), items_.end());
  for (Walk* walk : walks_) std::replace(walk->pending.begin(), walk->pending.end(), Item, static_cast<void*>(nullptr));
}

void TNotifierListBase::WalkItems(bool Backwards, TFunctionRef<void(void*)> Visit) {
  Walk walk{items_};
  if (Backwards) std::reverse(walk.pending.begin(), walk.pending.end());
  walks_.push_back(&walk);
  // Must run on an exception from Visit too: walks_ holds a pointer to a local.
  const ScopeExit unregister([&] { walks_.erase(std::find(walks_.begin(), walks_.end(), &walk)); });
  for (std::size_t next = 0; next < walk.pending.size(); ++next)
    if (void* item = walk.pending[next]) Visit(item);
}
