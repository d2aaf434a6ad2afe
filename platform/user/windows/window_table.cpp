/*
 * Hands out window handles and resolves them back to records. The map owns the records and is
 * touched under the mutex; beside it, a directory of pages holds one atomic slot per handle, which
 * lookups read without locking. Adding publishes a slot last and removing clears it first, so a
 * lookup finds either a complete entry or none.
 */
#include "platform/user/windows/window_table.h"

#include <cstdlib>
#include <new>

#include "platform/user/windows/window_styles.h"

namespace user {

namespace {
// Starts above the small special handles such as HWND_BROADCAST, 0xFFFF.
constexpr std::uintptr_t kFirstHandle = 0x10000;
constexpr std::uintptr_t kHandleStep = 4;
}  // namespace

// Never destroyed: objects with static lifetime (caches holding windows) still look handles up
// while the program's statics are destroyed; the table stays reachable, so it is no leak.
WindowTable& WindowTable::Instance() {
  static WindowTable* const table = new WindowTable;
  return *table;
}

void WindowTable::FreeDirectory::operator()(Slot** directory) const { std::free(directory); }

WindowTable::WindowTable() : pages_(static_cast<Slot**>(std::calloc(kPages, sizeof(Slot*)))) {
  if (pages_ == nullptr) throw std::bad_alloc();
  std::lock_guard lock(mutex_);
  // The order fixes the handles: the desktop gets serial 0 and handle 0x10000, the message root
  // 0x10004.
  for (Window** root : {&desktop_, &messageRoot_}) {
    auto w = std::make_unique<Window>();
    w->thread = MainThreadID();
    w->style = WS_POPUP | WS_CLIPCHILDREN | (root == &desktop_ ? WS_VISIBLE : 0);
    w->created = true;
    *root = AddLocked(std::move(w));
  }
}

// The caller must hold the mutex. Serial 4097, for example, gives handle 0x14004 and lands in page
// 1, slot 1.
Window* WindowTable::AddLocked(std::unique_ptr<Window> window) {
  const std::uintptr_t serial = nextSerial_++;
  // The record is freed on this path, since the function owns it.
  if (serial >= kPages * kPageSize) return nullptr;
  const std::uintptr_t value = kFirstHandle + kHandleStep * serial;
  window->handle = reinterpret_cast<HWND>(value);
  Window* raw = window.get();
  windows_.emplace(value, std::move(window));
  const std::atomic_ref<Slot*> page(pages_[serial >> kPageBits]);
  // The release store pairs with the acquire load in SlotOf, so a reader that sees the page also
  // sees its slots initialized. The mutex keeps two writers from allocating the same page.
  if (page.load(std::memory_order_relaxed) == nullptr) page.store(new Slot[kPageSize], std::memory_order_release);
  Slot& slot = page.load(std::memory_order_relaxed)[serial & (kPageSize - 1)];
  slot.thread.store(raw->thread, std::memory_order_release);
  slot.window.store(raw, std::memory_order_release);
  return raw;
}

const WindowTable::Slot* WindowTable::SlotOf(HWND handle) const {
  const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(handle);
  if (value < kFirstHandle || (value - kFirstHandle) % kHandleStep != 0) return nullptr;
  const std::uintptr_t serial = (value - kFirstHandle) / kHandleStep;
  if (serial >= kPages * kPageSize) return nullptr;
  const Slot* page = std::atomic_ref<Slot*>(pages_[serial >> kPageBits]).load(std::memory_order_acquire);
  // A null page means that no serial has reached this range yet.
  return page == nullptr ? nullptr : &page[serial & (kPageSize - 1)];
}

Window* WindowTable::Add(std::unique_ptr<Window> window) {
  std::lock_guard lock(mutex_);
  return AddLocked(std::move(window));
}

void WindowTable::Remove(HWND handle) {
  // Declared outside the locked block so that the record is destroyed after the mutex is released.
  std::unique_ptr<Window> doomed;
  {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == windows_.end()) return;
    Slot& slot = const_cast<Slot&>(*SlotOf(handle));
    // Cleared before the record is freed, so a new lookup of the handle gets nullptr.
    slot.window.store(nullptr, std::memory_order_release);
    slot.thread.store(0, std::memory_order_release);
    doomed = std::move(it->second);
    windows_.erase(it);
  }
}

Window* WindowTable::Find(HWND handle) const {
  const Slot* slot = SlotOf(handle);
  return slot == nullptr ? nullptr : slot->window.load(std::memory_order_acquire);
}

TThreadID WindowTable::ThreadOf(HWND handle) const {
  const Slot* slot = SlotOf(handle);
  return slot == nullptr ? 0 : slot->thread.load(std::memory_order_acquire);
}

std::vector<HWND> WindowTable::WindowsOfThread(TThreadID thread) const {
  std::lock_guard lock(mutex_);
  std::vector<HWND> result;
  for (const auto& [value, window] : windows_)
    if (window->thread == thread && window->parent != nullptr) result.push_back(window->handle);
  return result;
}

}  // namespace user
