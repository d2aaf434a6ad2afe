// Two programs saving one file at once, for the race tests of a save lock: the first save runs in a
// child process held between its re-read and its rename (SetAfterRereadHook) while the second,
// started in another child, meets the lock; the test lets the first go on once it knows the second
// waits, then the second.  Both must exit 0, and the second must have waited.  A save that tries
// its lock again after a pause tells it by its first pause (a SignallingClock); a save that waits
// in the system (SaveLock::Lock) is seen waiting in the system's lock table.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>

#include "platform/os/files/save_lock.h"
#include "platform/os/system/clock.h"
#include "tests/support/os/await_change.h"
#include "tests/support/os/child_process.h"
#include "tests/support/os/signalling_clock.h"

// How the second save waits for the lock the first holds.
enum class LockWait { PausingOnTheClock, InTheSystem };

// Runs `held` and `waiting` (each answering its process's exit status) as above; `round` names the
// round in failures.  A fatal failure here is the caller's to end on (ASSERT_NO_FATAL_FAILURE).
inline void RaceTwoSaves(const std::function<int()>& held, const std::function<int()>& waiting, int round,
                         LockWait wait = LockWait::PausingOnTheClock) {
  constexpr DWORD kHeldAfterItsReread = 1, kMetAHeldLock = 2, kLetGo = 3;
  const bool paused = wait == LockWait::PausingOnTheClock;
  ChildProcess holder([&](Channel& channel) {
    bool stopped = false;   // only its first write is held (a save of several writes goes on after it)
    SetAfterRereadHook([&](const std::string&) {
      if (std::exchange(stopped, true)) return;
      channel.Send(kHeldAfterItsReread);
      channel.Receive();
    });
    return held();
  });
  ASSERT_EQ(holder.Receive(), kHeldAfterItsReread) << round;
  ChildProcess waiter([&](Channel& channel) {
    if (!paused) return waiting();
    SignallingClock clock(channel, kMetAHeldLock);
    ScopedClock installed(clock);
    return waiting();
  });
  // kChannelClosed: it saved without waiting.
  const AwaitResult seen = paused ? AwaitResult{} : AwaitFlockWaiter(waiter.Pid(), std::chrono::seconds(30));
  const DWORD waited = paused ? waiter.Receive() : seen.arrived ? kMetAHeldLock : kChannelClosed;
  holder.Send(kLetGo);
  EXPECT_EQ(holder.Wait(), 0) << round;
  if (waited == kMetAHeldLock && paused) waiter.Send(kLetGo);
  EXPECT_EQ(waiter.Wait(), 0) << round;
  EXPECT_EQ(waited, kMetAHeldLock) << round << " " << seen.why;
}
