// A condition full of "*" against a long cell must end at once: matched by trying every tail
// recursively it would run for years.  The check is a limit on the processor time the program may
// use (the kernel ends it with SIGXCPU past it): the cases take well under a second of it, on any
// machine and however busy, where a limit on elapsed time failed beside busy processors.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>

#include "grid/foundation/text/condition_matcher.h"

namespace {

std::string ManyStars(int count, char last) {
  std::string condition;
  for (int i = 0; i < count; ++i) condition += "*a";
  return condition + last;
}

constexpr rlim_t kProcessorSeconds = 20;

TEST(MatcherTimeLimit, FifteenStarsAgainstAThousandCharactersEndQuickly) {
  const rlimit limit{kProcessorSeconds, kProcessorSeconds + 1};
  ASSERT_EQ(setrlimit(RLIMIT_CPU, &limit), 0);
  const std::string value(1000, 'a');
  EXPECT_FALSE(MatchCondition(ManyStars(15, 'b'), value, true));
  EXPECT_FALSE(MatchCondition(ManyStars(15, 'b'), value, false));
  EXPECT_TRUE(MatchCondition(ManyStars(15, '*'), value, false));
  EXPECT_TRUE(MatchCondition(ManyStars(15, 'a'), value, false));
  EXPECT_FALSE(MatchCondition(ManyStars(1001, '*'), value, false)) << "more a's than the value has";
}

}  // namespace
