/*
 * Checks an object made on first demand, shared while someone holds it and freed with the last
 * share. The maker passed to TSharedObject bumps global counts, which the test compares after each
 * step.
 */
#include "platform/classes/components/shared_object.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts how often one was made, told of its freeing (BeforeDestruction) and destroyed.
struct SharedCounts {
  int made = 0, told = 0, destroyed = 0;
};
// Global because the maker is a plain function and can't carry a reference to a test's own
// counter; the test zeroes it first.
SharedCounts sharedCounts;

class TSharedCounted : public TObject {
 public:
  TSharedCounted() { ++sharedCounts.made; }
  ~TSharedCounted() override { ++sharedCounts.destroyed; }
  void BeforeDestruction() override { ++sharedCounts.told; }
};

TSharedCounted* MakeSharedCounted() { return NewObject<TSharedCounted>(); }

TEST(SharedObject, LivesFromTheFirstShareToTheLastAndIsMadeAgainAfter) {
  sharedCounts = {};
  TSharedObject<TSharedCounted> shared(&MakeSharedCounted);
  // Get looks without making: null before the first share and after the last.
  EXPECT_EQ(shared.Get(), nullptr);
  std::shared_ptr<TSharedCounted> first = shared.Share();
  std::shared_ptr<TSharedCounted> second = shared.Share();
  EXPECT_EQ(sharedCounts.made, 1);
  EXPECT_EQ(first, second);
  EXPECT_EQ(shared.Get(), first.get());

  first.reset();
  EXPECT_EQ(sharedCounts.destroyed, 0);
  EXPECT_EQ(shared.Get(), second.get());
  second.reset();
  EXPECT_EQ(sharedCounts.told, 1);
  EXPECT_EQ(sharedCounts.destroyed, 1);
  EXPECT_EQ(shared.Get(), nullptr);

  const std::shared_ptr<TSharedCounted> again = shared.Share();
  EXPECT_EQ(sharedCounts.made, 2);
  EXPECT_EQ(shared.Get(), again.get());
}

}  // namespace
