
/*
 * Exercises a guard that gives a variable a new value for one scope and puts the old one back on
 * leaving, by the closing brace or by an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/runtime/scoped_value.h"

namespace {

TEST(ScopedValue, SetsTheValueForTheScopeAndRestoresItAtTheEnd) {
  bool flag = false;
  {
    const ScopedValue<bool> set(flag, true);
    EXPECT_TRUE(flag);
    EXPECT_FALSE(set.Saved());
  }
  EXPECT_FALSE(flag);
}

TEST(ScopedValue, RestoresWhenAnExceptionLeavesTheScope) {
  int depth = 3;
  EXPECT_THROW(
      {
        const ScopedValue<int> set(depth, 7);
        EXPECT_EQ(depth, 7);
        throw std::runtime_error("handler failed");
      },
      std::runtime_error);
  EXPECT_EQ(depth, 3);
}

TEST(ScopedValue, NestedScopesRestoreInTurn) {
  std::string text = "outer";
  {
    const ScopedValue<std::string> first(text, "middle");
    {
      const ScopedValue<std::string> second(text, "inner");
      EXPECT_EQ(text, "inner");
      // Each guard saves the value it found, here "middle" and not "outer", so leaving the scopes
      // steps back one value at a time.
      EXPECT_EQ(second.Saved(), "middle");
    }
    EXPECT_EQ(text, "middle");
  }
  EXPECT_EQ(text, "outer");
}

TEST(ScopedValue, RestoresTheValueFromTheStartEvenWhenTheScopeChangedIt) {
  int counter = 1;
  {
    const ScopedValue<int> set(counter, 2);
    // This write is lost: the guard restores the saved 1, whatever the variable holds by then.
    counter = 10;
  }
  EXPECT_EQ(counter, 1);
}

}  // namespace
