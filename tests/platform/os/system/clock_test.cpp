/*
 * Checks the clock behind the date and tick functions. A clock holds wall time, as a TDateTime in
 * days, and a separate count of milliseconds. ScopedClock installs one for its scope, and Now,
 * Date, Time, Sleep and the tick functions go to whichever is installed; when the scope ends the
 * one before it is back. The RealClock tests install nothing and so read the system's time.
 */
#include "platform/os/system/clock.h"

#include "platform/core/dates/current_date.h"
#include "platform/core/dates/date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kMsPerDay = 86'400'000.0;
constexpr TDateTime kSomeDay = 46'364.0;   // an arbitrary midnight

TEST(FakeClock, SetsTheCurrentDateOfTheCoreDateTexts) {
  // The added 0.75 is 18:00, which CurrentDate must drop.
  FakeClock clock(EncodeDate(1999, 6, 1) + 0.75);
  ScopedClock scoped(clock);
  EXPECT_EQ(CurrentDate(), EncodeDate(1999, 6, 1));
  EXPECT_EQ(CurrentYear(), 1999);
}

TEST(FakeClock, AdvanceMovesWallTimeAndTicksTogether) {
  FakeClock clock(kSomeDay + 0.25, 1'000);
  clock.Advance(90'000);
  EXPECT_DOUBLE_EQ(clock.Now(), kSomeDay + 0.25 + 90'000 / kMsPerDay);
  EXPECT_EQ(clock.TickCount(), 91'000u);
  clock.Sleep(10);   // a fake sleep is an advance
  EXPECT_EQ(clock.TickCount(), 91'010u);
}

TEST(FakeClock, ManySmallStepsDoNotDrift) {
  FakeClock clock(kSomeDay);
  // 86,400 steps of 1,000 ms make one day. Adding a rounded fraction of a day each time would
  // build up an error, which the exact comparison below would show.
  for (int i = 0; i < 86'400; ++i) clock.Advance(1'000);
  EXPECT_EQ(clock.Now(), kSomeDay + 1.0);   // exactly one day later, not 1 - epsilon
}

TEST(FakeClock, SetNowJumpsWallTimeButNotTicks) {
  FakeClock clock(kSomeDay, 500);
  clock.Advance(100);
  clock.SetNow(kSomeDay + 3.5);
  EXPECT_EQ(clock.Now(), kSomeDay + 3.5);
  EXPECT_EQ(clock.TickCount(), 600u);
}

TEST(FakeClock, ConcurrentAdvancesAllCount) {
  FakeClock clock(kSomeDay);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      // Four threads times 1,000 sleeps of 3 ms make 12,000; a single lost update would leave the
      // count short.
      for (int i = 0; i < 1'000; ++i) clock.Sleep(3);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(clock.TickCount(), 12'000u);
  EXPECT_DOUBLE_EQ(clock.Now(), kSomeDay + 12'000 / kMsPerDay);
}

TEST(InstalledClock, FreeFunctionsReadTheInstalledClockAndScopesNest) {
  FakeClock outer(kSomeDay + 0.75, 7);
  // The count starts past 32 bits, so that GetTickCount and GetTickCount64 give different answers.
  FakeClock inner(kSomeDay + 10.5, (UInt64{1} << 32) + 5);
  EXPECT_TRUE(RealClockInstalled());
  {
    ScopedClock useOuter(outer);
    EXPECT_FALSE(RealClockInstalled());
    {
      ScopedClock useInner(inner);
      EXPECT_EQ(Date(), kSomeDay + 10);
      EXPECT_EQ(Time(), 0.5);
      EXPECT_EQ(GetTickCount(), 5u);   // the 32-bit counter wraps
      EXPECT_EQ(GetTickCount64(), (UInt64{1} << 32) + 5);
    }
    EXPECT_EQ(&CurrentClock(), &outer);
    EXPECT_EQ(Now(), kSomeDay + 0.75);
    // Reaches the outer fake, so no real time passes: 7 + 250 = 257.
    Sleep(250);
    EXPECT_EQ(outer.TickCount(), 257u);
  }
  EXPECT_NE(&CurrentClock(), &outer);
  EXPECT_TRUE(RealClockInstalled());
}

// The real clock's wall time is local time: under a fixed zone seven hours east of UTC it reads
// seven hours ahead of the Unix time.
TEST(RealClock, NowIsLocalTime) {
  const char* old = std::getenv("TZ");
  // Copied because setenv may invalidate what getenv returned; afterwards old only tells whether
  // TZ was set.
  const std::string saved = old ? old : "";
  // POSIX counts the offset westward, so -7 means seven hours east of UTC.
  setenv("TZ", "ICT-7", 1);
  tzset();
  const double unixSeconds =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  // Day 25,569 of a TDateTime is 1 January 1970, so this gives seconds on the Unix scale, but in
  // local time.
  const double localSeconds = (Now() - 25'569.0) * 86'400.0;
  if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
  // The two clocks are read one after the other, hence the two seconds of tolerance around 25,200.
  EXPECT_NEAR(localSeconds - unixSeconds, 7 * 3600.0, 2.0);
}

TEST(RealClock, TickCountNeverGoesBack) {
  UInt64 last = GetTickCount64();
  for (int i = 0; i < 1'000; ++i) {
    const UInt64 now = GetTickCount64();
    // Equal values are fine, since many calls fall within one millisecond.
    ASSERT_GE(now, last);
    last = now;
  }
}

}  // namespace
