// A list of owners (a vector of std::unique_ptr) whose objects may be freed by someone else: a
// list hears of such a freeing inside the object's destructor (a free notification or a
// communicator's removal), where it must let go of the object without freeing it a second time.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

// Takes the owner of Object out of Owners without freeing Object, which someone else is freeing;
// false when no owner in the list holds it.
template <class T, class D, class U>
bool ReleaseOwned(std::vector<std::unique_ptr<T, D>>& Owners, const U* Object) {
  const auto owner = std::find_if(Owners.begin(), Owners.end(), [Object](const auto& o) { return o.get() == Object; });
  if (owner == Owners.end()) return false;
  owner->release();
  Owners.erase(owner);
  return true;
}
