#include "platform/os/system/recent_failure.h"

#include <gtest/gtest.h>

#include "platform/os/system/clock.h"

namespace {

// A failure stands for its place alone, for its seconds; Take hands it to one attempt only, and a
// later Remember replaces it.
TEST(RecentFailure, IsRecalledForItsPlaceWithinItsSeconds) {
  FakeClock clock(46'364.0, 5'000);
  const ScopedClock scoped(clock);
  TRecentFailure failure(10);
  failure.Remember("mail.test:25", "refused");
  EXPECT_EQ(failure.Recall("mail.test:25"), "refused");
  EXPECT_EQ(failure.Recall("mail.test:587"), "");
  clock.Advance(9'999);
  EXPECT_EQ(failure.Recall("mail.test:25"), "refused");
  clock.Advance(1);
  EXPECT_EQ(failure.Recall("mail.test:25"), "");
  failure.Remember("mail.test:25", "silent");
  failure.Remember("print.test, port 631", "closed");
  EXPECT_EQ(failure.Recall("mail.test:25"), "");
  EXPECT_EQ(failure.Take("print.test, port 631"), "closed");
  EXPECT_EQ(failure.Recall("print.test, port 631"), "");
}

}  // namespace
