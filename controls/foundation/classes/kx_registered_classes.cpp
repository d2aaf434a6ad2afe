#include "controls/foundation/classes/kx_registered_classes.h"

#include <algorithm>
#include <numeric>

#include "controls/foundation/classes/kx_classes.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/os/locale/collation.h"

std::string TkxRegisteredClasses::GetEntryName(Integer Index) const { return ExtractRegistryName(GetEntryText(Index)); }

Integer TkxRegisteredClasses::IndexOfClass(TClass AClass) const {
  const std::vector<Entry>& entries = Sorted();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].Class == AClass) return Integer(i);
  return -1;
}

bool TkxRegisteredClasses::Registered(TClass AClass) const {
  return std::any_of(entries_.begin(), entries_.end(), [AClass](const Entry& e) { return e.Class == AClass; });
}

void TkxRegisteredClasses::RegisterClassWithText(TClass AClass, const std::string& AText) {
  if (Registered(AClass)) return;
  entries_.push_back({AText, AClass});
  sortPending_ = keepSorted_ && entries_.size() > 1;
  if (registerClasses_) RegisterClass(AClass);
}

// Removing an entry keeps the others' order, sorted or not.
void TkxRegisteredClasses::UnregisterClassEntry(TClass AClass) {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [AClass](const Entry& e) { return e.Class == AClass; });
  if (found != entries_.end()) entries_.erase(found);
}

void TkxRegisteredClasses::SetKeepSorted(bool Value) {
  if (keepSorted_ == Value) return;
  if (!Value) Sorted();   // what was registered while it was on stays in order
  keepSorted_ = Value;
  sortPending_ = keepSorted_;
}

// Sorting changes only the order of what the registry holds, which no one has seen by index
// since the last registration.  A registry with a sort pending was changed, so it is not a const
// object, and sorting it through a const access is sound.
const std::vector<TkxRegisteredClasses::Entry>& TkxRegisteredClasses::Sorted() const {
  if (sortPending_) {
    auto& self = const_cast<TkxRegisteredClasses&>(*this);
    self.sortPending_ = false;
    self.SortEntries();
  }
  return entries_;
}

Integer TkxRegisteredClasses::CompareEntries(Integer Index1, Integer Index2) const {
  const std::string name1 = GetEntryName(Index1), name2 = GetEntryName(Index2);
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, name1.data(), Integer(name1.size()), name2.data(),
                        Integer(name2.size())) -
         2;
}

// Orders positions by CompareEntries of the entries where they stand now (a merge sort, which stays
// inside the list whatever the comparison answers), then moves the entries.
void TkxRegisteredClasses::SortEntries() {
  std::vector<Integer> order(entries_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [this](Integer a, Integer b) { return CompareEntries(a, b) < 0; });
  std::vector<Entry> sorted;
  sorted.reserve(entries_.size());
  for (Integer index : order) sorted.push_back(std::move(entries_[std::size_t(index)]));
  entries_ = std::move(sorted);
}
