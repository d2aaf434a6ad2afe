// The table of live windows: handle values, the desktop and the root of message-only windows.
//
// A handle value is 0x10000 + 4 * serial (even, below 2^31, never reused while the process runs),
// so a stale handle is refused instead of reaching a newer window.  The desktop is the first
// window; message-only windows (parent HWND_MESSAGE) hang under a second root that is never shown
// nor enumerated.
//
// Thread safety: adding and removing take a mutex; a lookup takes none (every window message looks
// up handles several times): each handle has a slot, in pages that never move (the table lives as
// long as the process), holding its record and its owning thread while the window lives, so any
// thread may test a handle or learn the thread that owns it (PostMessage, SendMessage from
// workers).  The records themselves belong to their owning thread (see window.h).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/user/windows/window.h"

namespace user {

class WindowTable {
 public:
  static WindowTable& Instance();

  // Takes the record, gives it a new handle and returns it; nullptr once 2^29 handles were given.
  Window* Add(std::unique_ptr<Window> window);
  // Frees the record of a handle (after WM_NCDESTROY).
  void Remove(HWND handle);
  // The record of a live handle, or nullptr (0, stale or foreign values).  Owning thread only.
  Window* Find(HWND handle) const;
  // The owning thread of a live handle, or 0.  Any thread.
  TThreadID ThreadOf(HWND handle) const;
  bool IsLive(HWND handle) const { return ThreadOf(handle) != 0; }

  Window* Desktop() { return desktop_; }
  Window* MessageRoot() { return messageRoot_; }

  // Every live window of a thread (any order); used when a thread's windows must all be visited.
  std::vector<HWND> WindowsOfThread(TThreadID thread) const;

 private:
  struct Slot {
    std::atomic<Window*> window{nullptr};
    std::atomic<TThreadID> thread{0};
  };
  // Serials below 2^29 keep handle values below 2^31.
  static constexpr std::size_t kPageBits = 12, kPageSize = std::size_t(1) << kPageBits,
                               kPages = (std::size_t(1) << 29) >> kPageBits;

  WindowTable();
  Window* AddLocked(std::unique_ptr<Window> window);
  // The slot of a handle value, or nullptr for values no window was ever given.
  const Slot* SlotOf(HWND handle) const;

  mutable std::mutex mutex_;
  struct FreeDirectory {
    void operator()(Slot** directory) const;
  };
  // The page directory: kPages entries (1 MiB) of zero-filled memory from the system, so only the
  // part that serials reach is ever touched; its entries are read and written as std::atomic_ref.
  // The pages are allocated as serials reach them, never freed.
  std::unique_ptr<Slot*[], FreeDirectory> pages_;
  std::unordered_map<std::uintptr_t, std::unique_ptr<Window>> windows_;
  std::uintptr_t nextSerial_ = 0;
  Window* desktop_ = nullptr;
  Window* messageRoot_ = nullptr;
};

// Shorthand for the record of a handle (nullptr when it is not a live window).
inline Window* W(HWND handle) { return WindowTable::Instance().Find(handle); }

}  // namespace user
