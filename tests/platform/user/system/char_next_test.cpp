/*
 * Checks that CharNextA steps one byte at a time, stays put at the terminator and returns null for
 * null, and that IsDBCSLeadByte rejects all 256 byte values.
 */
#include <gtest/gtest.h>

#include "platform/user/system/char_next.h"

namespace {

TEST(CharNext, MovesOneByteAndStopsAtTheEnd) {
  const char text[] = "a\xC3\xD4";   // Thai letters are single bytes in code page 874
  EXPECT_EQ(CharNextA(text), text + 1);
  EXPECT_EQ(CharNextA(text + 1), text + 2);
  EXPECT_EQ(CharNextA(text + 3), text + 3);
  const char empty[] = "";
  EXPECT_EQ(CharNextA(empty), empty);
  EXPECT_EQ(CharNextA(nullptr), nullptr);
  for (int b = 0; b < 256; ++b) EXPECT_FALSE(IsDBCSLeadByte(static_cast<BYTE>(b))) << b;
}

}  // namespace
