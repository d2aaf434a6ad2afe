/*
 * Keeps counted interface pointers in a vector behind one lock, which each list operation takes
 * for itself. Remove calls IndexOf and Delete while holding it, so the lock must let its owning
 * thread enter again.
 */
#include "platform/classes/lists/interface_list.h"


#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/format.h"

PR_IMPLEMENT_CLASS(TInterfaceList)

void TInterfaceList::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= static_cast<Integer>(items_.size()))
    throw EListError(Format(classes_text::kListIndexError, {Index}));
}

Integer TInterfaceList::Add(IInterface* Item) {
  TCriticalSectionHold hold(lock_);
  items_.emplace_back(Item);
  return static_cast<Integer>(items_.size()) - 1;
}

void TInterfaceList::Insert(Integer Index, IInterface* Item) {
  TCriticalSectionHold hold(lock_);
  // Index may equal the count, which appends; CheckIndex would refuse that.
  if (Index < 0 || Index > static_cast<Integer>(items_.size()))
    throw EListError(Format(classes_text::kListIndexError, {Index}));
  items_.emplace(items_.begin() + Index, Item);
}

void TInterfaceList::Delete(Integer Index) {
  TInterfacePtr<IInterface> released;   // released after the lock is left
  TCriticalSectionHold hold(lock_);
  CheckIndex(Index);
  released = std::move(items_[Index]);
  items_.erase(items_.begin() + Index);
}

Integer TInterfaceList::Remove(IInterface* Item) {
  TCriticalSectionHold hold(lock_);
  // Search and deletion share one hold, so the index cannot shift in between. Only the first match
  // goes; duplicates stay.
  const Integer index = IndexOf(Item);
  if (index >= 0) Delete(index);
  return index;
}

void TInterfaceList::Clear() {
  // Locals are destroyed in reverse order, so declaring this before the hold makes the references
  // go after the hold ends.
  std::vector<TInterfacePtr<IInterface>> released;
  TCriticalSectionHold hold(lock_);
  released.swap(items_);
}

void TInterfaceList::Exchange(Integer Index1, Integer Index2) {
  TCriticalSectionHold hold(lock_);
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(items_[Index1], items_[Index2]);
}

Integer TInterfaceList::IndexOf(IInterface* Item) const {
  TCriticalSectionHold hold(lock_);
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == Item) return static_cast<Integer>(i);
  return -1;
}

Integer TInterfaceList::Count() const {
  TCriticalSectionHold hold(lock_);
  return static_cast<Integer>(items_.size());
}

IInterface* TInterfaceList::Items(Integer Index) const {
  TCriticalSectionHold hold(lock_);
  CheckIndex(Index);
  // The caller gets a bare pointer without a reference of its own, valid only while something else
  // keeps the object alive.
  return items_[Index].get();
}

void TInterfaceList::SetItems(Integer Index, IInterface* Item) {
  TInterfacePtr<IInterface> released;
  TCriticalSectionHold hold(lock_);
  CheckIndex(Index);
  // The new reference is taken before the old one is dropped, so storing the same interface again
  // cannot free it.
  released = std::exchange(items_[Index], TInterfacePtr<IInterface>(Item));
}
