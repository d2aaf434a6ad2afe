/*
 * Checks random numbers from separate generator objects and from functions that share one seed
 * across the process. Equal seeds must repeat a sequence, and bounded draws must stay in range and
 * spread evenly. Because the process seed is shared state, those tests set or pin it before
 * drawing.
 */
#include "platform/os/system/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// The source is taken by reference, so each call moves the caller's generator on; a must be seeded
// again before it can repeat its first 100 values.
std::vector<UInt64> Draw(RandomSource& source, int n) {
  std::vector<UInt64> out;
  for (int i = 0; i < n; ++i) out.push_back(source.Next());
  return out;
}

TEST(RandomSource, SeedDecidesTheWholeSequence) {
  RandomSource a(42), b(42), c(43);
  const auto first = Draw(a, 100);
  EXPECT_EQ(first, Draw(b, 100));
  EXPECT_NE(first, Draw(c, 100));
  a.Seed(42);
  EXPECT_EQ(Draw(a, 100), first);
}

TEST(RandomSource, RandomStaysInRangeForEveryRangeSize) {
  RandomSource source(1);
  for (Integer range : {1, 2, 3, 7, 1000, 65'536, 1'000'003, INT_MAX}) {
    for (int i = 0; i < 2'000; ++i) {
      const Integer r = source.Random(range);
      ASSERT_GE(r, 0) << range;
      ASSERT_LT(r, range) << range;
    }
  }
  // A range of zero or less holds no valid result, so the answer is 0.
  for (Integer empty : {0, -1, INT_MIN}) EXPECT_EQ(source.Random(empty), 0) << empty;
}

TEST(RandomSource, ResultsAreEvenlySpread) {
  RandomSource source(7);
  // 2^32 random values folded by a plain modulo onto 0..3 * 2^29 - 1 would land in the low half
  // 56% of the time.
  const Integer big = 3 << 29;
  int low = 0;
  int buckets[6] = {};
  double sum = 0;
  const int n = 60'000;
  for (int i = 0; i < n; ++i) {
    ++buckets[source.Random(6)];
    if (source.Random(big) < big / 2) ++low;
    const double f = source.RandomFloat();
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
    sum += f;
  }
  for (int count : buckets) EXPECT_NEAR(count, n / 6, n / 6 / 20);
  // The margin is 1,200 around 30,000; a plain modulo would give about 33,750 and fail.
  EXPECT_NEAR(low, n / 2, n / 50);
  EXPECT_NEAR(sum / n, 0.5, 0.01);
}

TEST(ProcessRandom, RandSeedRestartsTheSequence) {
  SetRandSeed(1234);
  EXPECT_EQ(RandSeed(), 1234);
  std::vector<Integer> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random(1'000'000));
  SetRandSeed(1234);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random(1'000'000), first[i]) << i;
}

TEST(ProcessRandom, PinnedSeedSurvivesRandomizeUntilTheScopeEnds) {
  std::vector<Integer> expected;
  {
    ScopedRandomSeed pin(99);
    for (int i = 0; i < 10; ++i) expected.push_back(Random(1'000'000));
  }
  {
    // Pinning 99 again restarts the sequence, so these draws can be compared with those of the
    // first scope.
    ScopedRandomSeed pin(99);
    Randomize();   // code under test asks for a fresh seed; the test's seed stays
    EXPECT_EQ(RandSeed(), 99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random(1'000'000), expected[i]) << i;
  }
  Randomize();
  EXPECT_NE(RandSeed(), 99);   // unpinned: seeded from the time (a 1 in 2^32 chance of 99)
}

}  // namespace
