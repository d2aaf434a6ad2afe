// Two programs saving one file at once, for the race tests of a save lock: the first save runs in a
// child process held between its re-read and its rename (SetAfterRereadHook) while the second,
// started in another child, meets the lock; its first pause (a SignallingClock) tells the test,
// which lets the first go on, then the second.  Both must exit 0, and the second must have waited.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/os/files/save_lock.h"
#include "platform/os/system/clock.h"
#include "tests/support/os/child_process.h"
#include "tests/support/os/signalling_clock.h"

// Runs `held` and `waiting` (each answering its process's exit status) as above; `round` names the
// round in failures.  A fatal failure here is the caller's to end on (ASSERT_NO_FATAL_FAILURE).
inline void RaceTwoSaves(const std::function<int()>& held, const std::function<int()>& waiting, int round) {
  constexpr DWORD kHeldAfterItsReread = 1, kMetAHeldLock = 2, kLetGo = 3;
  ChildProcess holder([&](Channel& channel) {
    SetAfterRereadHook([&](const std::string&) {
      channel.Send(kHeldAfterItsReread);
      channel.Receive();
    });
    return held();
  });
  ASSERT_EQ(holder.Receive(), kHeldAfterItsReread) << round;
  ChildProcess waiter([&](Channel& channel) {
    SignallingClock clock(channel, kMetAHeldLock);
    ScopedClock installed(clock);
    return waiting();
  });
  const DWORD waited = waiter.Receive();   // kChannelClosed: it saved without waiting
  holder.Send(kLetGo);
  EXPECT_EQ(holder.Wait(), 0) << round;
  if (waited == kMetAHeldLock) waiter.Send(kLetGo);
  EXPECT_EQ(waiter.Wait(), 0) << round;
  EXPECT_EQ(waited, kMetAHeldLock) << round;
}
