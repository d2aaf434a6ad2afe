// Wide cell texts: the "|\" codec round-trips any UTF-16, ignores an odd last byte and reads
// unmarked texts as code page 874.
#include "grid/foundation/text/wide_cell_text.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(WideCellText, EncodesHighByteFirst) {
  // The literal is split after \x00 because a hexadecimal escape would take the "A" as another
  // digit. The length 6 is given since the zero byte would otherwise end the string.
  EXPECT_EQ(EncodeWideCellText(u"A\u0E23"), std::string("|\\\x00" "A\x0E\x23", 6));
  EXPECT_EQ(EncodeWideCellText(u""), "|\\");
}

TEST(WideCellText, DecodesMarkedPairsAndUnmarkedCodePage874) {
  // The length 5 keeps the final zero byte: two bytes of mark, one pair, and one byte left over.
  EXPECT_EQ(DecodeWideCellText(std::string("|\\\x0E\x23\x00", 5)), u"\u0E23") << "odd last byte ignored";
  EXPECT_EQ(DecodeWideCellText("|\\"), u"");
  EXPECT_EQ(DecodeWideCellText("\xC3"), u"\u0E23");
  EXPECT_EQ(DecodeWideCellText("ab"), u"ab");
}

TEST(WideCellText, RandomUtf16RoundTrips) {
  std::mt19937 random(24);
  std::uniform_int_distribution<int> length(0, 40);
  std::uniform_int_distribution<int> unit(0, 0xFFFF);
  std::uniform_int_distribution<int> kind(0, 3);
  for (int round = 0; round < 500; ++round) {
    std::u16string text;
    for (int i = length(random); i > 0; --i) {
      switch (kind(random)) {
        case 0: text += u'\0'; break;
        // The offset from 0 to 0x7FF covers the whole surrogate range, D800 to DFFF. Half of the
        // units are arbitrary; a quarter each are zeros and surrogates, which random units would
        // seldom give.
        case 1: text += static_cast<char16_t>(0xD800 + unit(random) % 0x800); break;   // surrogates, paired or not
        default: text += static_cast<char16_t>(unit(random));
      }
    }
    ASSERT_EQ(DecodeWideCellText(EncodeWideCellText(text)), text) << "round " << round;
  }
}

// Positions count from 1, and 0 means not found. An empty needle is also not found, unlike with
// the standard library's find.
TEST(PosWide, FindsOnlyWhereTheNeedleFits) {
  EXPECT_EQ(PosWide(u"b", u"abc"), 2);
  EXPECT_EQ(PosWide(u"abc", u"abc"), 1);
  EXPECT_EQ(PosWide(u"abcd", u"abc"), 0);
  EXPECT_EQ(PosWide(u"", u"abc"), 0);
  EXPECT_EQ(PosWide(u"a", u""), 0);
  EXPECT_EQ(PosWide(u"x", u"abc"), 0);
}

}  // namespace
