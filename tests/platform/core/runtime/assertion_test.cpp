/*
 * Checks that a failed Assert raises EAssertionFailed with the caller's file and line in its
 * message, and that a true condition raises nothing. Each Assert runs in a lambda handed to
 * FailureOf, which turns the exception into its text.
 */
#include "platform/core/runtime/assertion.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/runtime/exceptions.h"

namespace {

// The message of the EAssertionFailed that `check` raises, or "" when it raises none.
template <typename Check>
std::string FailureOf(Check check) {
  try {
    check();
  } catch (const EAssertionFailed& e) {
    EXPECT_STREQ(e.ClassName(), "EAssertionFailed");
    return e.Message();
  }
  return "";
}

TEST(Assert, TrueConditionRaisesNothing) { EXPECT_EQ(FailureOf([] { Assert(true); }), ""); }

TEST(Assert, FalseConditionNamesTheCallersPosition) {
  // The Assert must stay on the line right after this one, because its position is worked out from
  // here.
  const int line = __LINE__ + 1;
  const std::string message = FailureOf([] { Assert(false); });
  EXPECT_EQ(message, std::string("Assertion failure (") + __FILE__ + ", line " + std::to_string(line) + ")");
}

TEST(Assert, GivenMessageReplacesTheDefaultText) {
  const std::string message = FailureOf([] { Assert(1 + 1 == 3, "Sum is wrong"); });
  // Searching backwards from position 0 matches only at the very start of the message.
  EXPECT_EQ(message.rfind("Sum is wrong (", 0), 0u) << message;
  EXPECT_NE(message.find("assertion_test.cpp, line "), std::string::npos) << message;
}

}  // namespace
