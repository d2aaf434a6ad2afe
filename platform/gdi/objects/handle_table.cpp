// The handle table; see handle_table.h for the handle layout and the locking rules.
#include "platform/gdi/objects/handle_table.h"

#include <cassert>

namespace gdi {
namespace {
constexpr std::uint32_t kGenerationShift = 25;
constexpr std::uint8_t kGenerationMask = 0x3F;
// GdiObject::selections_: twice the count, plus kPendingDelete.
constexpr std::uint32_t kPendingDelete = 1, kOneSelection = 2;
}  // namespace

HandleTable::Slot& HandleTable::UsedSlot(std::uint32_t slot) const {
  assert(slot < slotCount_);
  return pages_[slot >> kPageBits].load(std::memory_order_relaxed)[slot & (kPageSize - 1)];
}

std::uint32_t HandleTable::Add(std::unique_ptr<GdiObject> object) {
  if (!object) return 0;
  std::lock_guard lock(mutex_);
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    if (slotCount_ > kSlotMask) return 0;
    slot = slotCount_++;
    std::atomic<Slot*>& page = pages_[slot >> kPageBits];
    if (page.load(std::memory_order_relaxed) == nullptr) page.store(new Slot[kPageSize], std::memory_order_release);
  }
  Slot& s = UsedSlot(slot);
  const std::uint32_t kind = static_cast<std::uint32_t>(object->Kind());
  object->handle_ = (std::uint32_t(s.generation) << kGenerationShift) | (kind << kKindShift) | slot;
  s.object = std::move(object);
  s.live.store(s.object.get(), std::memory_order_release);
  s.value.store(s.object->handle_, std::memory_order_release);
  AssertSlotSound(slot);
  return s.object->handle_;
}

void HandleTable::AssertSlotSound([[maybe_unused]] std::uint32_t slot) const {
#ifndef NDEBUG
  const Slot& s = UsedSlot(slot);
  const GdiObject* object = s.object.get();
  const std::uint32_t value = s.value.load(std::memory_order_relaxed);
  assert(s.live.load(std::memory_order_relaxed) == object);
  if (object == nullptr) {
    assert(value == 0);
    return;
  }
  assert(value == object->handle_ && (value & kSlotMask) == slot);
  assert(((value >> kKindShift) & kKindMask) == static_cast<std::uint32_t>(object->Kind()));
  assert((value >> kGenerationShift) == s.generation);
#endif
}

void HandleTable::AssertSound() const {
#ifndef NDEBUG
  std::vector<bool> listed(slotCount_);
  for (const std::uint32_t slot : freeSlots_) {
    assert(slot < slotCount_ && !listed[slot]);
    listed[slot] = true;
  }
  for (std::uint32_t slot = 0; slot < slotCount_; ++slot) {
    AssertSlotSound(slot);
    assert(listed[slot] == (UsedSlot(slot).object == nullptr));
  }
#endif
}

std::size_t HandleTable::Count(ObjectKind kind) const {
  std::lock_guard lock(mutex_);
  AssertSound();
  std::size_t count = 0;
  for (std::uint32_t slot = 0; slot < slotCount_; ++slot) {
    const GdiObject* object = UsedSlot(slot).object.get();
    count += object && object->Kind() == kind;
  }
  return count;
}

void HandleTable::FreeLocked(GdiObject* object) {
  const std::uint32_t slot = object->handle_ & kSlotMask;
  Slot& s = UsedSlot(slot);
  assert(s.object.get() == object);   // only a live object of the table is freed, and only once
  s.value.store(0, std::memory_order_release);
  s.live.store(nullptr, std::memory_order_release);
  s.generation = std::uint8_t((s.generation + 1) & kGenerationMask);
  if (s.generation == 0) s.generation = 1;   // keeps every handle value nonzero
  std::unique_ptr<GdiObject> doomed = std::move(s.object);
  freeSlots_.push_back(slot);
  AssertSlotSound(slot);
  // Destroying a device context releases its selections, which re-enters the table: unlock first.
  mutex_.unlock();
  doomed.reset();
  mutex_.lock();
}

// The deletion that finds no selection frees the object; otherwise the release that ends the last
// selection does (see Release).  A second deletion of a marked object changes nothing.
bool HandleTable::Delete(const void* handle) {
  // Deleting a stock object does nothing, answered without the lock: a handle that leads to a
  // stock object always will (stock objects are never freed).
  const GdiObject* found = Find(handle);
  if (found == nullptr) return false;
  if (found->stock_) return true;
  std::lock_guard lock(mutex_);
  GdiObject* object = Find(handle);   // another thread may have deleted it meanwhile
  if (!object) return false;
  const std::uint32_t before = object->selections_.fetch_or(kPendingDelete, std::memory_order_acq_rel);
  if (before == 0) FreeLocked(object);
  return true;
}

// Selections of stock objects are not counted: they are never freed, and every context starts
// with several of them selected.
void HandleTable::Retain(GdiObject* object) {
  if (object && !object->stock_) object->selections_.fetch_add(kOneSelection, std::memory_order_relaxed);
}

bool HandleTable::RetainExclusive(GdiObject* object, const void* owner) {
  if (!object) return false;
  if (object->stock_) return true;
  // The holder selecting its object again (a context restoring a saved state) takes no lock: the
  // holder is forgotten only when its own last selection ends, which this same thread would do.
  if (owner != nullptr && object->owner_.load(std::memory_order_acquire) == owner &&
      object->selections_.load(std::memory_order_acquire) >= kOneSelection) {
    object->selections_.fetch_add(kOneSelection, std::memory_order_relaxed);
    return true;
  }
  std::lock_guard lock(mutex_);
  const void* holder = object->owner_.load(std::memory_order_relaxed);
  if (holder && holder != owner) return false;
  object->owner_.store(owner, std::memory_order_relaxed);
  object->selections_.fetch_add(kOneSelection, std::memory_order_relaxed);
  return true;
}

void HandleTable::Retain(std::initializer_list<GdiObject*> objects) {
  for (GdiObject* object : objects) Retain(object);
}

// Ends one selection without the lock unless it was the last one and the object is marked for
// deletion (it is freed) or held exclusively (the holder is forgotten).
void HandleTable::Release(GdiObject* object) {
  if (!object || object->stock_) return;
  const std::uint32_t after = object->selections_.fetch_sub(kOneSelection, std::memory_order_acq_rel) - kOneSelection;
  if (after == kPendingDelete) {
    std::lock_guard lock(mutex_);
    FreeLocked(object);
  } else if (after == 0 && object->owner_.load(std::memory_order_relaxed) != nullptr) {
    std::lock_guard lock(mutex_);
    if (object->selections_.load(std::memory_order_relaxed) == 0) object->owner_.store(nullptr, std::memory_order_relaxed);
  }
}

void HandleTable::Release(std::initializer_list<GdiObject*> objects) {
  for (GdiObject* object : objects) Release(object);
}

void HandleTable::Reselect(GdiObject* selected, GdiObject* deselected) {
  Retain(selected);
  Release(deselected);
}

bool HandleTable::IsSelected(const GdiObject* object) const {
  return object->selections_.load(std::memory_order_acquire) >= kOneSelection;
}

}  // namespace gdi
