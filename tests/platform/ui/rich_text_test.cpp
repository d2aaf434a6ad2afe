/*
 * Feeds RTF strings to ReadRichText and compares the paragraphs, runs and formats it returns, or
 * the plain text made from them, with expected values. Round trips send a document through
 * WriteRichText and back and expect an equal one, so the writer and the reader check each other.
 * PlainText answers in code page 874 with CR LF between paragraphs and "?" for what that page
 * lacks, while PlainTextUtf8 keeps such characters.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>


namespace {

// One row for the tests that look at nothing but the text; plain is in code page 874, so \xa1
// stands for U+0E01.
struct PlainCase {
  const char* name;
  std::string rtf;
  std::string plain;
};

TEST(RichTextTest, ReadsTheTextOfEachParagraph) {
  const PlainCase cases[] = {
      {"one paragraph", R"({\rtf1\ansi Hello})", "Hello"},
      {"par ends a paragraph", "{\\rtf1 a\\par b\\par}", "a\r\nb"},
      {"empty paragraph kept", "{\\rtf1 a\\par\\par b}", "a\r\n\r\nb"},
      {"line is a paragraph", "{\\rtf1 a\\line b}", "a\r\nb"},
      {"escaped line break", "{\\rtf1 a\\\r\nb}", "a\r\nb"},
      {"raw line breaks ignored", "{\\rtf1 a\r\nb}", "ab"},
      {"escaped braces", R"({\rtf1 \{x\}\\})", "{x}\\"},
      {"tab", R"({\rtf1 a\tab b})", "a\tb"},
      {"hex byte", R"({\rtf1 \'a1\'e0})", "\xa1\xe0"},
      {"unicode with fallback", R"({\rtf1\uc1 \u3585?x})", std::string("\xa1") + "x"},
      {"unicode outside the code page", R"({\rtf1\uc1 \u9731?})", "?"},
      {"negative unicode", R"({\rtf1\uc0 \u-4064 })", "?"},
      {"two fallback chars", R"({\rtf1\uc2 \u3585\'3f\'3fz})", "\xa1z"},
      {"named quotes", R"({\rtf1 \lquote x\rquote\emdash})", "\x91x\x92\x97"},
      {"font and colour tables hold no text",
       R"({\rtf1{\fonttbl{\f0\fswiss Tahoma;}}{\colortbl ;\red255\green0\blue0;}\f0\cf1 Red})", "Red"},
      {"skipped destinations", R"({\rtf1{\stylesheet{\s0 Normal;}}{\info{\title T}}{\*\unknown x}Body})", "Body"},
      {"field shows its result", R"({\rtf1{\field{\*\fldinst HYPERLINK "u"}{\fldrslt link}}})", "link"},
      {"unknown words ignored", R"({\rtf1\viewkind4\lang1054 Text})", "Text"},
      {"text after the document", R"({\rtf1 In}Out)", "In"},
      {"a plain group, not rtf1", R"({\b bold})", "bold"},
  };
  for (const PlainCase& c : cases) EXPECT_EQ(ReadRichText(c.rtf).PlainText(), c.plain) << c.name;
}

// The three runs of the first paragraph come from nested state: the inner group adds italic and a
// colour to the bold around it, and its closing brace takes both away again before \b0 ends the
// bold.
TEST(RichTextTest, ReadsCharacterAndParagraphFormats) {
  const TRichDocument doc = ReadRichText(
      R"({\rtf1{\fonttbl{\f0\fnil Tahoma;}{\f1 Courier New;}}{\colortbl ;\red255\green0\blue0;\red0\green0\blue255;})"
      R"(\pard\qc\f1\fs28\b Bold {\i\cf2 Both}\b0  Plain\par\pard\ul U\ulnone  N\plain  R})");
  ASSERT_EQ(doc.Paragraphs.size(), 2u);
  const auto& first = doc.Paragraphs[0];
  EXPECT_EQ(first.Alignment, TRichAlignment::Center);
  ASSERT_EQ(first.Runs.size(), 3u);
  EXPECT_EQ(first.Runs[0].Text, "Bold ");
  EXPECT_EQ(first.Runs[0].Format, (TRichCharFormat{"Courier New", 28, true, false, false, clDefault}));
  // The empty entry before the first semicolon of the colour table is index 0, so \cf2 is the blue
  // one. TColor holds blue in its high byte, hence 0xFF0000.
  EXPECT_EQ(first.Runs[1].Format, (TRichCharFormat{"Courier New", 28, true, true, false, TColor(0xFF0000)}));
  // The first space after \b0 ends the control word and the second is text, so the run begins with
  // a space.
  EXPECT_EQ(first.Runs[2].Text, " Plain");
  EXPECT_FALSE(first.Runs[2].Format.Bold);
  const auto& second = doc.Paragraphs[1];
  EXPECT_EQ(second.Alignment, TRichAlignment::Left);
  ASSERT_EQ(second.Runs.size(), 3u);
  EXPECT_TRUE(second.Runs[0].Format.Underline);
  EXPECT_FALSE(second.Runs[1].Format.Underline);
  // \plain puts the character format back to that of a default-constructed one, font and size
  // included.
  EXPECT_EQ(second.Runs[2].Format, TRichCharFormat{});
}

// The document holds what a writer can easily lose: braces and a backslash that need escaping, a
// trailing space, Thai bytes, a tab, a font without a size, and empty paragraphs.
TEST(RichTextTest, WritesWhatItReadsBack) {
  TRichDocument doc;
  doc.Paragraphs.push_back({{{"Plain {x} \\ ", {}},
                             {"\xa1\xb2\ttab", {"Tahoma", 20, true, false, false, TColor(0x0000FF)}},
                             {"blue", {"Tahoma", 0, false, true, true, TColor(0xFF0000)}}},
                            TRichAlignment::Right});
  doc.Paragraphs.push_back({});
  doc.Paragraphs.push_back({{{"last", {"Courier New", 0, false, false, false, clDefault}}}, TRichAlignment::Center});
  // An empty paragraph at the end must survive too, although the reader opens none for a single
  // closing \par.
  doc.Paragraphs.push_back({});
  const std::string rtf = WriteRichText(doc);
  EXPECT_TRUE(IsRichText(rtf));
  EXPECT_EQ(ReadRichText(rtf), doc) << rtf;
  EXPECT_EQ(doc.PlainText(), "Plain {x} \\ \xa1\xb2\ttabblue\r\n\r\nlast\r\n");
  // The text is 32 bytes long with its three CR LF pairs, so the count is 29.
  EXPECT_EQ(doc.CharCount(), int(doc.PlainText().size()) - 3);   // one character per paragraph break
}

TEST(RichTextTest, HostileInputEndsCleanly) {
  // The text inside 100000 nested groups is dropped, but their braces still have to be matched:
  // the y behind them is expected, which shows that the reader came back to the outer level.
  const std::string deep = std::string(100000, '{') + "x" + std::string(100000, '}');
  const PlainCase cases[] = {
      {"unclosed groups", R"({\rtf1 a{\b b{\i c)", "abc"},
      {"extra closing braces", R"({\rtf1 {a}}}}}b)", "a"},
      {"brace before the document", "}}}{\\rtf1 ok}", "ok"},
      {"huge numbers", R"({\rtf1\fs99999999999999999999999\uc99999999999\cf-99999999999\u99999999999999 x})", "?"},
      {"huge font and colour indices",
       R"({\rtf1{\fonttbl{\f2147483647 A;}{\f-2147483648 B;}}\f99999999999 t})", "t"},
      {"long control word", "{\\rtf1 \\" + std::string(10000, 'a') + "1 t}", "t"},
      {"deep nesting", "{\\rtf1 " + deep + "y}", "y"},
      {"cut inside a control word", "{\\rtf1 a\\pa", "a"},
      {"cut after a backslash", "{\\rtf1 a\\", "a"},
      {"cut inside a hex byte", "{\\rtf1 a\\'4", "a"},
      {"hex without digits", "{\\rtf1 a\\'zz}", "azz"},
      {"no document", "plain words", ""},
  };
  for (const PlainCase& c : cases) EXPECT_EQ(ReadRichText(c.rtf).PlainText(), c.plain) << c.name;

  // An oversized font size is capped at 3276 half-points, that is 1638 points.
  EXPECT_EQ(ReadRichText(R"({\rtf1\fs99999 x})").Paragraphs[0].Runs[0].Format.SizeHalfPoints, 3276);
}

// No particular text is expected of a damaged document: reading must end, and what was read must
// come back equal after being written and read again.
TEST(RichTextTest, MutatedDocumentsReadWithoutFault) {
  TRichDocument doc;
  doc.Paragraphs.push_back({{{"Mutation \xa1\xb2", {"Tahoma", 24, true, false, false, TColor(0x00FF00)}},
                             {" base", {"Courier", 18, false, true, true, clDefault}}},
                            TRichAlignment::Justify});
  // The tail stands behind the finished document, where text is ignored, and comes into play when
  // a mutation upsets the braces before it.
  const std::string base = WriteRichText(doc) + R"({\*\x{\u3585?}}\uc2\u-3\'e1\'e2)";
  // A fixed seed makes the same 3000 texts on each run, so a failure can be repeated.
  std::mt19937 random(20261211);
  const std::string alphabet = "{}\\'0123456789-abfucs;? \r\n\xff";
  for (int round = 0; round < 3000; ++round) {
    std::string text = base;
    const int edits = 1 + int(random() % 8);
    // Erasing can use up the text, and the modulus below must not be zero.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const size_t at = random() % text.size();
      switch (random() % 3) {
        case 0: text[at] = alphabet[random() % alphabet.size()]; break;
        // An erase reaching past the end stops there.
        case 1: text.erase(at, 1 + random() % 6); break;
        default: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
      }
    }
    const TRichDocument read = ReadRichText(text);
    EXPECT_EQ(ReadRichText(WriteRichText(read)), read) << text;
  }
}

}  // namespace

namespace {

// Like PlainCase, but the expected text is UTF-8, so it can hold Thai and accented Latin letters
// side by side.
struct CodePageCase {
  const char* name;
  std::string rtf;
  std::string utf8;
};

// The character set of the current font decides what a byte means: in the mixed document \'a1
// under the Thai font is U+0E01, and \'e9 under the Latin font is U+00E9.
TEST(RichTextTest, ReadsBytesInTheirFontsCodePageAndKeepsWhatCodePage874Lacks) {
  const CodePageCase cases[] = {
      {"Thai document", R"({\rtf1\ansi\ansicpg874 \'a1\'d2})", "\xe0\xb8\x81\xe0\xb8\xb2"},
      {"Latin document", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'fc})", "caf\xc3\xa9 \xc3\xbc"},
      {"Thai font in a Latin document",
       R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset222 Tahoma;}}\f1\'a1\f0\'e9})",
       "\xe0\xb8\x81\xc3\xa9"},
      {"unicode escapes", R"({\rtf1\uc1 \u233?\u3585?\u252?})", "\xc3\xa9\xe0\xb8\x81\xc3\xbc"},
      {"line break inside a paragraph", R"({\rtf1 a\line b})", "a\r\nb"},
  };
  for (const CodePageCase& c : cases) {
    const TRichDocument doc = ReadRichText(c.rtf);
    EXPECT_EQ(doc.PlainTextUtf8(), c.utf8) << c.name;
    EXPECT_EQ(ReadRichText(WriteRichText(doc)), doc) << c.name;   // the charsets survive writing
  }
  const TRichDocument latin = ReadRichText(R"({\rtf1\ansi\ansicpg1252 caf\'e9})");
  // The accented letter carries a character set of its own and so begins a second run after "caf".
  ASSERT_EQ(latin.Paragraphs[0].Runs.size(), 2u);
  EXPECT_EQ(latin.Paragraphs[0].Runs[1].Format.CharSet, kRichLatinCharSet);
  EXPECT_EQ(latin.PlainText(), "caf?");   // code page 874 text has no é
  // Characters are counted, not bytes: the UTF-8 text has five bytes.
  EXPECT_EQ(latin.CharCount(), 4);
}

TEST(RichTextTest, ReadsParagraphSpacingIndentsTabsAndCharacterEffects) {
  const TRichDocument doc = ReadRichText(
      R"({\rtf1{\colortbl ;\red255\green255\blue0;}\pard\li720\ri360\fi-360\sb120\sa240\tx1440\tx720 )"
      R"(\strike s\strike0\protect p\protect0{\highlight1 h}\par\pard x})");
  ASSERT_EQ(doc.Paragraphs.size(), 2u);
  const TRichParagraph& first = doc.Paragraphs[0];
  // The measures stay in twips as written, 720 being half an inch; the negative first indent is a
  // hanging one.
  EXPECT_EQ(std::vector<int>({first.LeftIndent, first.RightIndent, first.FirstIndent, first.SpaceBefore,
                              first.SpaceAfter}),
            std::vector<int>({720, 360, -360, 120, 240}));
  // The input names 1440 before 720, and the reader sorts the stops.
  EXPECT_EQ(first.Tabs, std::vector<int>({720, 1440}));
  ASSERT_EQ(first.Runs.size(), 3u);
  EXPECT_TRUE(first.Runs[0].Format.Strike);
  EXPECT_TRUE(first.Runs[1].Format.Protected);
  // Entry 1 is red plus green, which is 0x00FFFF with red in the low byte.
  EXPECT_EQ(first.Runs[2].Format.BackColor, TColor(0x00FFFF));
  EXPECT_EQ(doc.Paragraphs[1].LeftIndent, 0);   // \pard resets the paragraph format
  EXPECT_EQ(ReadRichText(WriteRichText(doc)), doc);
}

}  // namespace
