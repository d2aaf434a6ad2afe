// ShellFileTimeToDateTime: UTC file times to local date-times in two-second steps, -1 outside the
// DOS range.
#include <gtest/gtest.h>

#include <ctime>

#include "controls/shell/kx_shell_common.h"
#include "tests/support/os/scoped_env.h"

namespace {

FILETIME FileTimeOfUnix(std::int64_t seconds) {
  const std::uint64_t ticks = std::uint64_t(seconds + 11'644'473'600) * 10'000'000;
  return {DWORD(ticks & 0xFFFFFFFF), DWORD(ticks >> 32)};
}

TEST(ShellFileTime, LocalTimeToTwoSecondsAndNothingBefore1980) {
  ScopedEnv zone("TZ", "ICT-7");   // seven hours east of UTC, no daylight saving
  tzset();
  const struct {
    std::int64_t unixSeconds;
    TDateTime expected;
  } cases[] = {
      {1704164645, EncodeDate(2024, 1, 2) + EncodeTime(10, 4, 4, 0)},   // 03:04:05 UTC; the odd second goes down
      {1704164644, EncodeDate(2024, 1, 2) + EncodeTime(10, 4, 4, 0)},
      {315532800, EncodeDate(1980, 1, 1) + EncodeTime(7, 0, 0, 0)},
      {315507600, EncodeDate(1980, 1, 1)},                              // local midnight of the first DOS day
      {299030400, -1},                                                  // 1979
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ShellFileTimeToDateTime(FileTimeOfUnix(c.unixSeconds)), c.expected) << c.unixSeconds;
  tzset();
}

}  // namespace
