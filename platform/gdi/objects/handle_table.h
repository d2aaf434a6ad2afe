// The table behind every drawing-layer handle.
//
// A handle's value is (generation << 25) | (kind << 20) | slot, never 0 and below 2^31: slot is the
// index into the table (20 bits), kind the ObjectKind (5 bits) and generation (6 bits) changes each
// time a slot is reused, so a stale handle is refused instead of reaching a newer object.
//
// Thread safety: objects may be created, looked up, selected and deleted from any thread (the
// report library draws on a background thread).  Creating and deleting take the table's mutex; a
// lookup (several per drawing call) takes none: slots live in pages that never move, and a slot
// publishes its object and then the handle value that leads to it, so a lookup that reads a live
// value finds that value's object.  Selection counts are atomic and taken without the mutex (every
// paint selects a dozen objects), except where a release frees an object or an exclusive holder
// changes.  As with a locked lookup, an object that another thread deletes after the lookup
// returned is gone: an object itself is not locked, and one device context, bitmap or region must
// be used by one thread at a time, as on the platform.  Pens, palettes and brushes never change
// after creation, but for a solid brush given a new colour (SetSolidBrushColor) by the one thread
// that draws with it.  Deleting a stock object, and a context selecting the bitmap it already
// holds, take no lock either.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gdi/objects/gdi_object.h"

namespace gdi {

class HandleTable {
 public:
  static HandleTable& Instance() {
    static HandleTable* table = new HandleTable;   // lives to the end of the process: stock objects
    return *table;                                  // and late destructors may still use it
  }

  // Takes ownership; returns the new handle value (0 when the table is full).
  std::uint32_t Add(std::unique_ptr<GdiObject> object);
  // The object behind a handle, or nullptr for 0, stale or foreign values.  Lock-free: the value is
  // checked before and after reading the object, so a slot freed and reused in between gives
  // nullptr, never the newer object.  Inline: every drawing call looks up several handles.
  GdiObject* Find(const void* handle) const {
    const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(handle);
    if (value == 0 || value > 0x7FFFFFFF) return nullptr;
    const Slot* s = SlotAt(std::uint32_t(value & kSlotMask));
    if (s == nullptr || s->value.load(std::memory_order_acquire) != value) return nullptr;
    GdiObject* object = s->live.load(std::memory_order_acquire);
    return s->value.load(std::memory_order_acquire) == value ? object : nullptr;
  }
  // The kind a handle value says it leads to, read from the value alone (it may be stale).
  static ObjectKind KindOf(const void* handle) {
    return static_cast<ObjectKind>((reinterpret_cast<std::uintptr_t>(handle) >> kKindShift) & kKindMask);
  }
  // DeleteObject: frees the object, or marks it when it is still selected.  False for invalid
  // handles; true for stock objects (which stay).
  bool Delete(const void* handle);
  // Selection counting (see gdi_object.h).  Release frees an object marked for deletion once its
  // last selection ends.
  void Retain(GdiObject* object);
  // Retain and Release of several objects (nulls skipped): a device context's whole selection is
  // saved, restored and dropped on every paint.
  void Retain(std::initializer_list<GdiObject*> objects);
  void Release(std::initializer_list<GdiObject*> objects);
  // Retain(selected) and Release(deselected): a SelectObject.
  void Reselect(GdiObject* selected, GdiObject* deselected);
  // Retain for objects that only one device context may hold at a time (bitmaps): fails when
  // another owner holds it.  Stock objects are shared freely.
  bool RetainExclusive(GdiObject* object, const void* owner);
  void Release(GdiObject* object);
  bool IsSelected(const GdiObject* object) const;
  // The objects of a kind that exist (stock objects and objects deleted while selected included),
  // for tests that check that drawing code leaves no object behind.  Where asserts are compiled it
  // first checks the whole table (AssertSound).
  std::size_t Count(ObjectKind kind) const;

  static void* HandleOf(const GdiObject* object) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(object->handle_));
  }

 private:
  struct Slot {
    std::unique_ptr<GdiObject> object;        // changed under the mutex only
    std::atomic<GdiObject*> live{nullptr};     // object.get(), for lookups
    std::atomic<std::uint32_t> value{0};       // the live object's handle value, 0 when free
    std::uint8_t generation = 1;
  };
  static constexpr std::uint32_t kSlotBits = 20, kSlotMask = (1u << kSlotBits) - 1, kKindShift = 20, kKindMask = 0x1F;
  // Pages of 1,024 slots (24 KB): a program's start makes a few hundred objects, and pages of
  // 4,096 cost it the page faults of slots it never used.
  static constexpr std::uint32_t kPageBits = 10, kPageSize = 1u << kPageBits, kPages = 1u << (kSlotBits - kPageBits);
  // nullptr when its page was never allocated
  Slot* SlotAt(std::uint32_t slot) const {
    Slot* page = pages_[slot >> kPageBits].load(std::memory_order_acquire);
    return page ? &page[slot & (kPageSize - 1)] : nullptr;
  }
  Slot& UsedSlot(std::uint32_t slot) const;    // a slot below slotCount_, under the mutex
  void FreeLocked(GdiObject* object);
  // Where asserts are compiled, under the mutex.  AssertSlotSound: a slot in use holds its object,
  // publishes it with the object's handle value, and that value names this slot, the object's kind
  // and the slot's generation; a free slot holds and publishes nothing.  AssertSound: every slot is
  // sound, and the free list names each free slot once and no slot in use, so that slots in use and
  // free slots add up to slotCount_.  Add and a freeing check the slot they change; the whole table
  // is walked by Count only, since every paint makes and frees dozens of objects.
  void AssertSlotSound(std::uint32_t slot) const;
  void AssertSound() const;
  friend struct HandleTableTestDoor;   // tests break the table on purpose to see the checks fire

  mutable std::mutex mutex_;
  std::atomic<Slot*> pages_[kPages] = {};   // allocated as slots are first used, never freed
  std::uint32_t slotCount_ = 0;             // slots ever used (under the mutex)
  std::vector<std::uint32_t> freeSlots_;
};

// Looks up a handle and checks its kind; nullptr on mismatch.
template <class T>
T* FindObject(const void* handle) {
  if (HandleTable::KindOf(handle) != T::kKind) return nullptr;
  return static_cast<T*>(HandleTable::Instance().Find(handle));
}

// Registers a new object and returns its handle typed as H.
template <class H>
H AddObject(std::unique_ptr<GdiObject> object) {
  return reinterpret_cast<H>(static_cast<std::uintptr_t>(HandleTable::Instance().Add(std::move(object))));
}

}  // namespace gdi
