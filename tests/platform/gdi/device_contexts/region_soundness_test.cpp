// The region lists' soundness check fires on a list broken on purpose (compiled where asserts are):
// the next operation that moves the list checks it.
#include <gtest/gtest.h>

#ifndef NDEBUG

#include <vector>

#include "platform/gdi/device_contexts/region_data.h"

namespace gdi {

// The test-only door into a region's list.
struct RegionDataTestDoor {
  static RegionData Listing(const std::vector<TRect>& rects) {
    RegionData region;
    for (const TRect& r : rects) region.rects_.push_back(r);
    return region;
  }
};

namespace {

TEST(RegionDataSoundnessDeathTest, AListOutOfTheCanonicalFormFiresTheCheck) {
  const struct {
    const char* what;
    std::vector<TRect> rects;
    const char* assertion;
  } cases[] = {
      {"an empty rectangle", {{0, 0, 10, 10}, {20, 0, 20, 10}}, "r.Left < r.Right"},
      {"rectangles of a band overlapping", {{0, 0, 10, 10}, {5, 0, 15, 10}}, "before.Right < r.Left"},
      {"rectangles of a band touching", {{0, 0, 10, 10}, {10, 0, 20, 10}}, "before.Right < r.Left"},
      {"a band of two heights", {{0, 0, 10, 10}, {20, 0, 30, 12}}, "r.Bottom == before.Bottom"},
      {"bands out of order", {{0, 10, 10, 20}, {0, 0, 10, 5}}, "r.Top >= before.Bottom"},
      {"touching bands of the same spans", {{0, 0, 10, 10}, {0, 10, 10, 20}}, "std::equal"},
  };
  for (const auto& c : cases) {
    EXPECT_DEATH(RegionDataTestDoor::Listing(c.rects).Offset(1, 1), c.assertion) << c.what;
  }
}

TEST(RegionDataSoundnessTest, TheCanonicalFormPasses) {
  // Two rectangles apart in one band, a band below it with other spans, touching it.
  RegionData region = RegionDataTestDoor::Listing({{0, 0, 10, 10}, {20, 0, 30, 10}, {0, 10, 30, 20}});
  region.Offset(1, 1);
  EXPECT_EQ(region.Box(), (TRect{1, 1, 31, 21}));
}

}  // namespace
}  // namespace gdi

#endif
