/*
 * Checks that a resource string record yields its text, and that a null text or null record yields
 * an empty string.
 */
#include <gtest/gtest.h>

#include "platform/core/strings/res_string.h"

namespace {

constexpr TResStringRec kCheckBoxTrue = {65205, "True"};
constexpr TResStringRec kNoText = {65206, nullptr};

TEST(ResString, LoadsTheTextOfItsRecord) {
  EXPECT_EQ(LoadResString(&kCheckBoxTrue), "True");
  EXPECT_EQ(kCheckBoxTrue.Identifier, 65205);
  EXPECT_EQ(LoadResString(&kNoText), "");
  EXPECT_EQ(LoadResString(nullptr), "");
}

}  // namespace
