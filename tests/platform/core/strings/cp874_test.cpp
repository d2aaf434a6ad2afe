#include "platform/core/strings/cp874.h"
#include "platform/core/strings/utf8_verdict.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// The payroll file's titles in UTF-8, which both tables of UTF-8 verdicts read.
const std::string kTitles = "รหัสพนักงาน,ชื่อภาษาอังกฤษ,ตำแหน่ง";

// A text and whether it is UTF-8.
struct Utf8Case {
  const char* what;
  std::string bytes;
  bool utf8;
};

std::string AllBytes() {
  std::string s;
  for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
  return s;
}

TEST(Cp874, EveryByteRoundTripsThroughUtf16AndUtf8) {
  const std::string bytes = AllBytes();
  EXPECT_EQ(Utf16ToCp874(Cp874ToUtf16(bytes)), bytes);
  EXPECT_EQ(Utf8ToCp874(Cp874ToUtf8(bytes)), bytes);
  EXPECT_EQ(Utf8ToUtf16(Cp874ToUtf8(bytes)), Cp874ToUtf16(bytes));
}

TEST(Cp874, LiteralHelperGivesCodePageBytes) {
  constexpr std::string_view code = "รหัส"_cp874;
  EXPECT_EQ(code, "\xc3\xcb\xd1\xca");
  static_assert("ก"_cp874 == "\xa1" && "๛"_cp874 == "\xfb" && "A ก"_cp874 == "A \xa1");
}

TEST(Cp874, KnownMappings) {
  struct Case { unsigned char byte; char16_t unicode; };
  const Case cases[] = {{0x41, u'A'}, {0x80, u'\u20AC'}, {0x85, u'\u2026'}, {0x91, u'\u2018'},
                        {0x97, u'\u2014'}, {0xA0, u'\u00A0'}, {0xA1, u'\u0E01'}, {0xDA, u'\u0E3A'},
                        {0xDF, u'\u0E3F'}, {0xFB, u'\u0E5B'}, {0x81, u'\u0081'}, {0xDB, u'\uF8C1'},
                        {0xFF, u'\uF8C8'}};
  for (const Case& c : cases) {
    EXPECT_EQ(Cp874ToUnicode(c.byte), c.unicode) << int(c.byte);
    EXPECT_EQ(static_cast<unsigned char>(UnicodeToCp874(c.unicode)), c.byte) << int(c.byte);
  }
}

TEST(Cp874, TheBytesTheCodePageLeavesUndefinedAreNoCharacters) {
  std::string undefined;
  for (int b = 0; b < 256; ++b)
    if (!IsCp874Character(static_cast<unsigned char>(b))) undefined += static_cast<char>(b);
  EXPECT_EQ(undefined, "\x81\x82\x83\x84\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F\x90"
                       "\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F\xDB\xDC\xDD\xDE\xFC\xFD\xFE\xFF");
}

TEST(Cp874, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(Utf16ToCp874(u"a\u00E9\u4E2D\U0001F600b"), "a???b");
  EXPECT_EQ(Utf8ToCp874("x\xE4\xB8\xAD"), "x?");
  EXPECT_EQ(Utf8ToCp874("\xC3"), "?");   // truncated sequence
  // Whether a text converts without a '?' put in for a character: its own '?' and every byte's
  // character (the undefined ones' private-use stand-ins too) do.
  EXPECT_TRUE(IsCp874Text(Cp874ToUtf16(AllBytes())));
  EXPECT_TRUE(IsCp874Text(u""));
  for (const std::u16string& text :
       {std::u16string(u"p\u00E9x"), std::u16string(u"\u4E2D"), std::u16string(u"\U0001F600"),
        std::u16string(1, char16_t(0xD800)), std::u16string(u"\uFFFD")})
    EXPECT_FALSE(IsCp874Text(text)) << Utf16ToUtf8(text);
}

// The length and the bounded copy a window's text is read with: one byte per code point (a
// surrogate pair is one), a lone surrogate one byte too.
TEST(Cp874, LengthAndBoundedCopyCountCodePoints) {
  const std::u16string text = u"a\U0001F600\u0E01" + std::u16string(1, char16_t(0xD800)) + u"b";
  EXPECT_EQ(Cp874Length(text), 4u + 1u);
  EXPECT_EQ(Cp874Length(u""), 0u);
  char out[8] = "#######";
  EXPECT_EQ(Utf16ToCp874(text, out, 3), 3u);
  EXPECT_EQ(std::string(out, 4), "a?\xA1#");
  EXPECT_EQ(Utf16ToCp874(text, out, 8), 5u);
  EXPECT_EQ(std::string(out, 5), Utf16ToCp874(text));
}

TEST(Cp874, Utf8AndUtf16ConvertSurrogatePairs) {
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
  EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
}

// UTF-8 text is told from code page 874 text: the payroll titles in both, with and without a
// byte-order mark, and the malformed sequences that must not pass for UTF-8.
TEST(Cp874, Utf8TextIsToldFromCodePage874Text) {
  const Utf8Case cases[] = {
      {"Thai in UTF-8", kTitles, true},
      {"with a byte-order mark", "\xEF\xBB\xBF" + kTitles, true},
      {"the same titles in code page 874", Utf8ToCp874(kTitles), false},
      {"every byte of the code page", AllBytes(), false},
      {"plain ASCII", "code,name\r\n", false},
      {"empty", "", false},
      {"a sequence cut at the end", kTitles + "\xE0\xB8", false},
      {"an overlong slash", "a\xC0\xAF", false},
      {"an overlong three-byte form", "\xE0\x80\xAF", false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"a four-byte sequence", "\xF0\x9F\x98\x80", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsUtf8Text(c.bytes), c.utf8) << c.what;
}

// A file's text without a mark is UTF-8 when it is well-formed UTF-8 holding a Thai letter or only
// characters code page 874 has; a data file also when a character the code page lacks stands in a
// word with a Latin letter.  Fed in pieces of any size the verdicts are the same.
TEST(Cp874, AFileIsUtf8WhenItsCharactersSaySo) {
  const struct {
    const char* what;
    std::string bytes;
    bool utf8, data;   // by the rule of templates, of data files
  } cases[] = {
      {"Thai in UTF-8", kTitles, true, true},
      {"the same titles in code page 874", Utf8ToCp874(kTitles), false, false},
      {"code page 874 Thai whose bytes pair: ลด", Utf8ToCp874("ลด 500"), false, false},
      {"and รถ", Utf8ToCp874("ค่ารถ,รถ"), false, false},
      {"and รถ after a comma, in a field of its own", "E2," + Utf8ToCp874("รถ") + "\n", false, false},
      {"UTF-8 of signs the code page has", "\xE2\x82\xAC 5 \xE2\x80\xA6 \xE2\x80\x9Cq\xE2\x80\x9D", true, true},
      {"UTF-8 of a letter the code page lacks in a Latin word", "caf\xC3\xA9", false, true},
      {"at a word's start", "E1,\xC3\x89mile\n", false, true},
      {"two such letters, then a Latin one", "\xC3\x85\xC3\x96k", false, true},
      {"a sign the code page lacks in a word: 25°C", "25\xC2\xB0" "C", false, true},
      {"such a letter alone", "E1,\xC3\xA9,5\n", false, false},
      {"beside digits only", "E1,5\xC3\xA9" "5\n", false, false},
      {"beside Thai", "caf\xC3\xA9 " + kTitles, true, true},
      {"Thai digits", "\xE0\xB9\x91\xE0\xB9\x92", true, true},
      {"plain ASCII", "code,name\r\n", false, false},
      {"a sequence cut at the end", kTitles + "\xE0\xB8", false, false},
      {"a Latin word, then a sequence cut at the end", "caf\xC3\xA9\xC3", false, false},
      {"a Latin word, then a byte no sequence begins with", "caf\xC3\xA9 \x80", false, false},
      {"a byte no sequence begins with", kTitles + "\x80", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadsAsUtf8(c.bytes), c.utf8) << c.what;
    for (const std::size_t piece : {1, 2, 5}) {
      TUtf8Verdict verdict;
      for (std::size_t i = 0; i < c.bytes.size(); i += piece) verdict.Feed(std::string_view(c.bytes).substr(i, piece));
      EXPECT_EQ(verdict.IsUtf8(), c.utf8) << c.what << " in pieces of " << piece;
      EXPECT_EQ(verdict.IsUtf8Data(), c.data) << c.what << " in pieces of " << piece << ", a data file";
    }
  }
}

}  // namespace
