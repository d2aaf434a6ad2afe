/*
 * Keeps the process-wide list of event hooks and calls those whose range covers an announced
 * event. NotifyWinEvent copies the matching hooks under the lock and calls them after releasing
 * it, so a hook may set or remove hooks without blocking on the mutex. A hook added during
 * delivery does not hear that event.
 */
#include "platform/user/messages/win_events.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/os/system/clock.h"
#include "platform/os/system/thread.h"

namespace {

struct WinEventHook {
  HWINEVENTHOOK handle;
  DWORD first, last;
  WINEVENTPROC proc;
};

// The hooks, in the order they were set.  `anyHook` lets NotifyWinEvent return without the lock
// when there is none, which is every run without a desktop bridge.
std::mutex hookLock;
std::vector<WinEventHook> hooks;
std::atomic<bool> anyHook{false};
std::uintptr_t lastHandle = 0;

}  // namespace

void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild) {
  if (!anyHook.load(std::memory_order_relaxed)) return;
  std::vector<WinEventHook> listening;
  {
    std::lock_guard<std::mutex> guard(hookLock);
    for (const WinEventHook& h : hooks)
      if (event >= h.first && event <= h.last) listening.push_back(h);
  }
  const DWORD time = GetTickCount();
  for (const WinEventHook& h : listening) {
    // An earlier hook may have removed this one since the copy was made, so its handle is looked
    // up again just before the call.
    bool live = false;
    {
      std::lock_guard<std::mutex> guard(hookLock);
      for (const WinEventHook& now : hooks) live |= now.handle == h.handle;
    }
    if (live) h.proc(h.handle, event, hwnd, idObject, idChild, GetCurrentThreadId(), time);
  }
}

HWINEVENTHOOK SetWinEventHook(DWORD eventMin, DWORD eventMax, HMODULE, WINEVENTPROC proc, DWORD, DWORD, DWORD) {
  if (proc == nullptr || eventMin > eventMax) return nullptr;
  std::lock_guard<std::mutex> guard(hookLock);
  // Handles count up from 1 and are not reused after removal, so the liveness check cannot mistake
  // a newer hook for a removed one.
  const auto handle = reinterpret_cast<HWINEVENTHOOK>(++lastHandle);
  hooks.push_back({handle, eventMin, eventMax, proc});
  anyHook = true;
  return handle;
}

BOOL UnhookWinEvent(HWINEVENTHOOK hook) {
  std::lock_guard<std::mutex> guard(hookLock);
  for (auto it = hooks.begin(); it != hooks.end(); ++it)
    if (it->handle == hook) {
      hooks.erase(it);
      anyHook = !hooks.empty();
      return TRUE;
    }
  return FALSE;
}
