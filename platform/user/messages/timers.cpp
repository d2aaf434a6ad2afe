/*
 * Keeps a list of timers for each thread and turns due ones into WM_TIMER messages on request.
 * SetTimer adds or replaces an entry with a deadline in ticks, MillisecondsToNextTimer tells how
 * long a wait may last, and TakeDueTimer builds the message and moves the deadline on. The list is
 * thread-local, so no lock is needed, and a call sees only the timers of its own thread.
 */
#include "platform/user/messages/timers.h"

#include <algorithm>
#include <vector>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/system/clock.h"
#include "platform/os/files/os_error.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/input/input_state.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UInt64 interval;
  UInt64 due;      // tick count
  TIMERPROC proc;
  UInt64 serial;   // order of setting, for equal deadlines
};

struct ThreadTimers {
  std::vector<Timer> timers;
  UInt64 nextSerial = 0;
  UINT_PTR nextThreadTimerId = 1;
};

ThreadTimers& Timers() {
  thread_local ThreadTimers timers;
  return timers;
}


}  // namespace

std::optional<MSG> TakeDueTimer(HWND hwnd, UINT first, UINT last, bool remove) {
  if (!InMessageRange(WM_TIMER, first, last)) return std::nullopt;
  ThreadTimers& t = Timers();
  const UInt64 now = GetTickCount64();
  Timer* best = nullptr;
  for (Timer& timer : t.timers) {
    if (timer.due > now || (hwnd != nullptr && timer.hwnd != hwnd)) continue;
    // Equal deadlines are settled by serial: of two timers due at 500 with serials 3 and 4, serial
    // 3 wins.
    if (best == nullptr || std::tie(timer.due, timer.serial) < std::tie(best->due, best->serial)) best = &timer;
  }
  if (best == nullptr) return std::nullopt;
  MSG m{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), DWORD(now), CursorPosition()};
  // The next period counts from now, not from the missed deadline. A 100 ms timer due at 1000 but
  // taken at 1350 is next due at 1450. A mere peek leaves it due.
  if (remove) best->due = now + best->interval;
  return m;
}

std::optional<UInt64> MillisecondsToNextTimer() {
  ThreadTimers& t = Timers();
  if (t.timers.empty()) return std::nullopt;
  const UInt64 now = GetTickCount64();
  UInt64 due = t.timers.front().due;
  for (const Timer& timer : t.timers) due = std::min(due, timer.due);
  return due > now ? due - now : 0;
}

void KillWindowTimers(HWND hwnd) {
  auto& timers = Timers().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
               timers.end());
}

}  // namespace user

using namespace user;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd != nullptr && WindowTable::Instance().ThreadOf(hwnd) != GetCurrentThreadId()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  ThreadTimers& t = Timers();
  // An elapse of 0 becomes 10 ms, so a timer cannot be due again at once.
  const UInt64 interval = std::clamp<UInt64>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  auto existing = std::find_if(t.timers.begin(), t.timers.end(),
                               [&](const Timer& timer) { return timer.hwnd == hwnd && timer.id == id; });
  // For a thread timer the caller's id counts only if it names an existing one; otherwise a new id
  // is handed out, starting at 1.
  if (hwnd == nullptr && existing == t.timers.end()) id = t.nextThreadTimerId++;
  const Timer timer{hwnd, id, interval, GetTickCount64() + interval, proc, t.nextSerial++};
  if (existing != t.timers.end())
    *existing = timer;
  else
    t.timers.push_back(timer);
  // Returning 0 would read as failure, so a window timer with id 0 reports 1. It is still stored
  // under 0, and KillTimer finds it by that id.
  return hwnd == nullptr ? id : (id == 0 ? 1 : id);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = Timers().timers;
  auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  timers.erase(it);
  return TRUE;
}
