/*
 * These tests hold RTF reading and writing to fixed examples and to one rule, that a document
 * written and read again equals itself. RTF text goes through ReadRichText into a TRichDocument of
 * paragraphs and formatted runs, which is then checked through PlainText (code page 874 bytes),
 * PlainTextUtf8, CharCount, or its runs directly. Documents also go out through WriteRichText and
 * back in, so reader and writer have to change together. The later tests cover damaged input,
 * fonts with different code pages, paragraph formats, and a document made by pandoc.
 */
#include "platform/ui/edit/rich_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>


namespace {

// The input is a std::string so that rows can be assembled at run time, such as a control word of
// 10000 letters. The expected text is in code page 874, with "\r\n" between paragraphs.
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

TEST(RichTextTest, ReadsCharacterAndParagraphFormats) {
  // One blank after a control word only ends it, so "\b0  Plain" yields " Plain" with a leading
  // blank. The colour table opens with an empty entry, which makes \cf2 the blue one; TColor keeps
  // red in the low byte, hence 0xFF0000. Closing the inner group drops \i and \cf2 again. \plain
  // later clears the font and size still in force from the first paragraph.
  const TRichDocument doc = ReadRichText(
      R"({\rtf1{\fonttbl{\f0\fnil Tahoma;}{\f1 Courier New;}}{\colortbl ;\red255\green0\blue0;\red0\green0\blue255;})"
      R"(\pard\qc\f1\fs28\b Bold {\i\cf2 Both}\b0  Plain\par\pard\ul U\ulnone  N\plain  R})");
  ASSERT_EQ(doc.Paragraphs.size(), 2u);
  const auto& first = doc.Paragraphs[0];
  EXPECT_EQ(first.Alignment, TRichAlignment::Center);
  ASSERT_EQ(first.Runs.size(), 3u);
  EXPECT_EQ(first.Runs[0].Text, "Bold ");
  EXPECT_EQ(first.Runs[0].Format, (TRichCharFormat{"Courier New", 28, true, false, false, clDefault}));
  EXPECT_EQ(first.Runs[1].Format, (TRichCharFormat{"Courier New", 28, true, true, false, TColor(0xFF0000)}));
  EXPECT_EQ(first.Runs[2].Text, " Plain");
  EXPECT_FALSE(first.Runs[2].Format.Bold);
  const auto& second = doc.Paragraphs[1];
  EXPECT_EQ(second.Alignment, TRichAlignment::Left);
  ASSERT_EQ(second.Runs.size(), 3u);
  EXPECT_TRUE(second.Runs[0].Format.Underline);
  EXPECT_FALSE(second.Runs[1].Format.Underline);
  EXPECT_EQ(second.Runs[2].Format, TRichCharFormat{});
}

TEST(RichTextTest, WritesWhatItReadsBack) {
  TRichDocument doc;
  // The text holds what the writer must escape or keep exactly: braces, a backslash, a tab, Thai
  // bytes and a blank at the end of a run.
  doc.Paragraphs.push_back({{{"Plain {x} \\ ", {}},
                             {"\xa1\xb2\ttab", {"Tahoma", 20, true, false, false, TColor(0x0000FF)}},
                             {"blue", {"Tahoma", 0, false, true, true, TColor(0xFF0000)}}},
                            TRichAlignment::Right});
  doc.Paragraphs.push_back({});
  doc.Paragraphs.push_back({{{"last", {"Courier New", 0, false, false, false, clDefault}}}, TRichAlignment::Center});
  // An empty last paragraph must survive too, although a final \par alone does not make one.
  doc.Paragraphs.push_back({});
  const std::string rtf = WriteRichText(doc);
  EXPECT_TRUE(IsRichText(rtf));
  EXPECT_EQ(ReadRichText(rtf), doc) << rtf;
  EXPECT_EQ(doc.PlainText(), "Plain {x} \\ \xa1\xb2\ttabblue\r\n\r\nlast\r\n");
  // The text is 32 bytes long and its three breaks take two bytes each, so the count is 29.
  EXPECT_EQ(doc.CharCount(), int(doc.PlainText().size()) - 3);   // one character per paragraph break
}

TEST(RichTextTest, HostileInputEndsCleanly) {
  // The x inside 100000 open groups is dropped, yet the reader must still match up the closing
  // braces, because the y after them belongs to the document.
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

  // An oversized \fs is held at 3276 half-points, which is 1638 points.
  EXPECT_EQ(ReadRichText(R"({\rtf1\fs99999 x})").Paragraphs[0].Runs[0].Format.SizeHalfPoints, 3276);
}

TEST(RichTextTest, MutatedDocumentsReadWithoutFault) {
  TRichDocument doc;
  doc.Paragraphs.push_back({{{"Mutation \xa1\xb2", {"Tahoma", 24, true, false, false, TColor(0x00FF00)}},
                             {" base", {"Courier", 18, false, true, true, clDefault}}},
                            TRichAlignment::Justify});
  const std::string base = WriteRichText(doc) + R"({\*\x{\u3585?}}\uc2\u-3\'e1\'e2)";
  // The standard fixes the sequence mt19937 gives for a seed, and plain remainders are used to
  // pick from it, so the same base gives the same 3000 texts in every run.
  std::mt19937 random(20261211);
  const std::string alphabet = "{}\\'0123456789-abfucs;? \r\n\xff";
  for (int round = 0; round < 3000; ++round) {
    std::string text = base;
    const int edits = 1 + int(random() % 8);
    // Erasing can use up the whole text, and the remainder by its size below needs at least one
    // byte.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const size_t at = random() % text.size();
      switch (random() % 3) {
        case 0: text[at] = alphabet[random() % alphabet.size()]; break;
        case 1: text.erase(at, 1 + random() % 6); break;
        default: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
      }
    }
    const TRichDocument read = ReadRichText(text);
    // Nobody knows what a mutated text ought to read as, so the check is that whatever was read
    // survives being written and read again.
    EXPECT_EQ(ReadRichText(WriteRichText(read)), read) << text;
  }
}

}  // namespace

namespace {

// Expected text is UTF-8 here, since these rows hold letters that code page 874 cannot express.
struct CodePageCase {
  const char* name;
  std::string rtf;
  std::string utf8;
};

TEST(RichTextTest, ReadsBytesInTheirFontsCodePageAndKeepsWhatCodePage874Lacks) {
  // A byte is read by the charset of its font, or by \ansicpg where no font says otherwise. In the
  // mixed row \'a1 under \f1 (charset 222) is U+0E01, while \'e9 under \f0 (charset 0) is é.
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
  // The é needs the Latin charset, so it is split from "caf" into a run of its own.
  ASSERT_EQ(latin.Paragraphs[0].Runs.size(), 2u);
  EXPECT_EQ(latin.Paragraphs[0].Runs[1].Format.CharSet, kRichLatinCharSet);
  EXPECT_EQ(latin.PlainText(), "caf?");   // code page 874 text has no é
  // Characters are counted, not bytes: the same text takes five bytes in UTF-8.
  EXPECT_EQ(latin.CharCount(), 4);
}

TEST(RichTextTest, ReadsParagraphSpacingIndentsTabsAndCharacterEffects) {
  const TRichDocument doc = ReadRichText(
      R"({\rtf1{\colortbl ;\red255\green255\blue0;}\pard\li720\ri360\fi-360\sb120\sa240\tx1440\tx720 )"
      R"(\strike s\strike0\protect p\protect0{\highlight1 h}\par\pard x})");
  ASSERT_EQ(doc.Paragraphs.size(), 2u);
  const TRichParagraph& first = doc.Paragraphs[0];
  EXPECT_EQ(std::vector<int>({first.LeftIndent, first.RightIndent, first.FirstIndent, first.SpaceBefore,
                              first.SpaceAfter}),
            std::vector<int>({720, 360, -360, 120, 240}));
  // The stops were given as 1440 and then 720; the paragraph holds them in ascending order.
  EXPECT_EQ(first.Tabs, std::vector<int>({720, 1440}));
  ASSERT_EQ(first.Runs.size(), 3u);
  EXPECT_TRUE(first.Runs[0].Format.Strike);
  EXPECT_TRUE(first.Runs[1].Format.Protected);
  // Entry 1 is red 255 and green 255, which fill the two low bytes of a TColor.
  EXPECT_EQ(first.Runs[2].Format.BackColor, TColor(0x00FFFF));
  EXPECT_EQ(doc.Paragraphs[1].LeftIndent, 0);   // \pard resets the paragraph format
  EXPECT_EQ(ReadRichText(WriteRichText(doc)), doc);
}

}  // namespace

namespace {

// Made by another program: "pandoc -s -t rtf" of kPandocMarkdown, and what "unrtf --html" reads
// from it (tags stripped, entities decoded).
constexpr const char* kPandocMarkdown = R"md(# Café report

Plain Latin text with **bold words** and *italic words*, then café au lait and more

ภาษาไทยเป็นภาษาที่สวยงาม **ตัวหนา** และ *ตัวเอียง*

- first item
- รายการที่สอง
)md";
constexpr const char* kPandocRtf = R"rtf({\rtf1\ansi\deff0{\fonttbl{\f0 \fswiss Helvetica;}{\f1 \fmodern Courier;}}
{\colortbl;\red255\green0\blue0;\red0\green0\blue255;}
\widowctrl\hyphauto

{\pard \ql \f0 \sa180 \li0 \fi0 \outlinelevel0 \b \fs36 Caf\u233? report\par}
{\pard \ql \f0 \sa180 \li0 \fi0 Plain Latin text with {\b bold words} and {\i italic words}, then caf\u233? au lait and more\par}
{\pard \ql \f0 \sa180 \li0 \fi0 \u3616?\u3634?\u3625?\u3634?\u3652?\u3607?\u3618?\u3648?\u3611?\u3655?\u3609?\u3616?\u3634?\u3625?\u3634?\u3607?\u3637?\u3656?\u3626?\u3623?\u3618?\u3591?\u3634?\u3617? {\b \u3605?\u3633?\u3623?\u3627?\u3609?\u3634?} \u3649?\u3621?\u3632? {\i \u3605?\u3633?\u3623?\u3648?\u3629?\u3637?\u3618?\u3591?}\par}
{\pard \ql \f0 \sa0 \li360 \fi-360 \bullet \tx360\tab first item\par}
{\pard \ql \f0 \sa0 \li360 \fi-360 \bullet \tx360\tab \u3619?\u3634?\u3618?\u3585?\u3634?\u3619?\u3607?\u3637?\u3656?\u3626?\u3629?\u3591?\sa180\par}
}
)rtf";
constexpr const char* kUnrtfText = R"txt(Café report
Plain Latin text with bold words and italic words, then café au lait and more
ภาษาไทยเป็นภาษาที่สวยงาม ตัวหนา และ ตัวเอียง
•       
first item
•       
รายการที่สอง)txt";

// The words of a text: Markdown marks and list bullets dropped, every run of blanks (tab, line
// breaks, no-break spaces) one space.
std::string RichTextWords(std::string Text) {
  // Each mark becomes a blank, and the search resumes at that blank, so it moves on. "**"
  // therefore has to stand next to blanks in the sample: before a comma it would leave a blank the
  // other texts lack. A single '*' is dropped below without one, which suits "*italic words*,".
  for (const char* mark : {"**", "# ", "\xe2\x80\xa2", "\xc2\xa0"})
    for (size_t at = Text.find(mark); at != std::string::npos; at = Text.find(mark, at)) Text.replace(at, std::strlen(mark), " ");
  std::string words;
  for (size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    // Only a '-' at the start of a line is a list mark; a hyphen inside a line stays.
    const bool listMark = c == '-' && (i == 0 || Text[i - 1] == '\n');
    if (c == '*' || listMark) continue;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      // Blanks before the first word are dropped as well, as nothing has been collected yet.
      if (!words.empty() && words.back() != ' ') words += ' ';
    } else {
      words += c;
    }
  }
  while (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

TEST(RichTextTest, ReadsWhatAnotherProgramWroteAsThatProgramReadsIt) {
  const TRichDocument doc = ReadRichText(kPandocRtf);
  const std::string words = RichTextWords(doc.PlainTextUtf8());
  EXPECT_EQ(words, RichTextWords(kPandocMarkdown));
  EXPECT_EQ(words, RichTextWords(kUnrtfText));
  // Formats land on their characters.
  const auto runWith = [&](std::string_view utf8) -> const TRichRun* {
    // Each run is wrapped in a document of its own so that PlainTextUtf8 decodes it by its
    // charset. The whole run must match, which also proves that the format starts and stops at the
    // right characters. The pointer returned points into doc.
    for (const TRichParagraph& paragraph : doc.Paragraphs)
      for (const TRichRun& run : paragraph.Runs)
        if (TRichDocument{{TRichParagraph{{run}}}}.PlainTextUtf8() == utf8) return &run;
    return nullptr;
  };
  const TRichRun* bold = runWith("bold words");
  const TRichRun* thaiBold = runWith("\xe0\xb8\x95\xe0\xb8\xb1\xe0\xb8\xa7\xe0\xb8\xab\xe0\xb8\x99\xe0\xb8\xb2");
  const TRichRun* italic = runWith("italic words");
  ASSERT_TRUE(bold && thaiBold && italic);
  EXPECT_TRUE(bold->Format.Bold && thaiBold->Format.Bold && italic->Format.Italic);
  EXPECT_FALSE(bold->Format.Italic || italic->Format.Bold);
  EXPECT_EQ(doc.Paragraphs[0].Runs[0].Format.SizeHalfPoints, 36);   // the heading
  EXPECT_EQ(doc.Paragraphs[3].LeftIndent, 360);                       // the list
  // In the RTF \tx360 comes after the bullet, so a stop set once the text has begun still belongs
  // to its paragraph.
  EXPECT_EQ(doc.Paragraphs[3].Tabs, std::vector<int>{360});
}

}  // namespace
