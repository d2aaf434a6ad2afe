#include "platform/os/system/watchdog.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/os/system/clock.h"
#include "platform/os/system/sync.h"
#include "platform/os/system/thread.h"

namespace {

// The limit is the clock's: a watchdog stopped before its clock reaches the limit never fires, and
// one whose clock passes it fires once, on its own thread, with Stop after that a no-op.  (The wait
// for the firing is for another thread's action; the generous bound only keeps a broken watchdog
// from hanging the test.)
TEST(Watchdog, FiresOnceOnItsOwnThreadWhenItsClockPassesTheLimitAndNeverAfterStop) {
  FakeClock clock(45000.0);
  std::atomic<int> runs{0};
  std::atomic<TThreadID> firedOn{0};
  TSimpleEvent fired;
  const auto onExpired = [&] {
    ++runs;
    firedOn = GetCurrentThreadId();
    fired.SetEvent();
  };
  {
    TWatchdog early(clock, 1000, onExpired);
    clock.Advance(999);
    early.Stop();
    clock.Advance(1);
  }
  EXPECT_EQ(runs, 0);
  TWatchdog late(clock, 1000, onExpired);
  clock.Advance(1000);
  ASSERT_EQ(fired.WaitFor(60000), TWaitResult::wrSignaled);
  late.Stop();
  EXPECT_EQ(runs, 1);
  EXPECT_NE(firedOn, 0u);
  EXPECT_NE(firedOn, GetCurrentThreadId());
}

}  // namespace
