// The wide-text routines of the wide controls: the case-insensitive comparison in a given locale
// and the zero-terminated UTF-16 buffers with their size word.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "grid/controls/zav_uni_strings.h"

namespace {

constexpr LCID kEnglishUS = LOCALE_EN_US, kThai = LOCALE_TH_TH, kUnknown = 0x7777;   // no such locale

TEST(ZavUniStringsTest, WideCompareTextIgnoresCaseAndAnswersMinusOneZeroOrOne) {
  struct Case {
    std::u16string a, b;
    LCID locale;
    Integer expected;
  };
  const Case cases[] = {
      {u"\u00C9cole", u"\u00E9COLE", kEnglishUS, 0},
      {u"apple", u"Banana", kEnglishUS, -1},
      {u"zebra", u"Apple", kEnglishUS, 1},
      {u"", u"a", kEnglishUS, -1},
      {u"\u0E01\u0E02", u"\u0E01\u0E02", kThai, 0},
      {u"\u0E02", u"\u0E01", kThai, 1},
      {u"Zeta", u"alpha", kUnknown, 1},   // compared in the user's locale
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(WideCompareText(c.a, c.b, c.locale), c.expected);
    // Swapping the operands must flip the sign, so each row also checks the opposite order; an
    // expected 0 stays 0 both ways.
    EXPECT_EQ(WideCompareText(c.b, c.a, c.locale), -c.expected);
  }
}

TEST(ZavUniStringsTest, ABufferIsZeroedAndCarriesItsSizeInFront) {
  char16_t* buffer = WideStrAlloc(5);
  std::uint32_t size = 0;
  // The size word lies in the four bytes just below the pointer handed out; memcpy reads it
  // without casting to an integer pointer.
  std::memcpy(&size, reinterpret_cast<const char*>(buffer) - 4, 4);
  // The size is in bytes and counts its own word: five units of 2 bytes plus 4 make 14.
  EXPECT_EQ(size, 2u * 5 + 4);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(buffer[i], u'\0');
  EXPECT_EQ(WideStrLen(buffer), 0u);
  WideStrDispose(buffer);

  const char16_t text[] = u"a\u4E2D\U0001F600";
  char16_t* copy = WideStrNew(text);
  EXPECT_EQ(std::u16string(copy), text);
  // The last character takes a surrogate pair, so three characters are 4 units; with the
  // terminator the copy needs 5, hence 14 bytes again.
  EXPECT_EQ(WideStrLen(copy), 4u);
  std::memcpy(&size, reinterpret_cast<const char*>(copy) - 4, 4);
  EXPECT_EQ(size, 2u * 5 + 4);
  WideStrDispose(copy);
  EXPECT_EQ(WideStrNew(nullptr), nullptr);
  EXPECT_EQ(WideStrLen(nullptr), 0u);
}

TEST(ZavUniStringsTest, MovingOverlappingRangesCopiesEveryUnitOnce) {
  // Copying upwards from the first unit would overwrite "cd" before reading it and leave "ababab".
  char16_t up[] = u"abcdef";
  EXPECT_EQ(WideStrMove(up + 2, up, 4), up + 2);   // the target lies above the source
  EXPECT_EQ(std::u16string(up), u"ababcd");
  // Here the reverse holds: copying from the last unit down would leave "efefef". The final "ef"
  // lies beyond the four units written.
  char16_t down[] = u"abcdef";
  WideStrMove(down, down + 2, 4);
  EXPECT_EQ(std::u16string(down), u"cdefef");
}

}   // namespace
