// Plain-text wrapping on fixed advances (every character one advance wide, so boxes are given in
// characters), the Thai cluster rules on the real faces, and the whole width of very long lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/cp874.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/window_classes/edit/edit_units.h"
#include "report/core/types/rp_printer_resolution.h"
#include "report/text/rp_measuring_canvas.h"
#include "report/text/rp_plain_text.h"
#include "report/core/types/rp_units.h"
#include "tests/support/report/fixed_advance_text.h"

namespace {

using Lines = std::vector<std::string>;

struct WrapResult {
  Lines lines;
  int resume = 0;
};

// A fixed-advance font and the box lengths its characters take.
class PlainTextWrap : public ::testing::Test {
 protected:
  explicit PlainTextWrap(int HeightPixels = 13) : metrics_(HeightPixels) {
    font_.SetName("Courier New");
    font_.SetHeight(-HeightPixels);
    TrpPlainText::CalcLineHeight(&font_, 0, 0, nullptr, lineHeight_);
  }
  // The width of Count characters, thousandths of a millimetre.
  int Chars(int Count) const {
    return ToMMThousandths(static_cast<float>(metrics_.ExpectedWidth(Count)), utScreenPixels, 0, nullptr);
  }
  WrapResult Wrap(const std::string& text, int width, int lineCount = 20, bool charWrap = false,
                  TrpTextAlignment alignment = taLeftJustified, int start = 0) {
    TStringList lines;
    WrapResult result;
    result.resume = start;
    TrpPlainText::WordWrap(text, TRect{0, 0, width, lineCount * lineHeight_}, alignment, false, &font_, charWrap, 0,
                           nullptr, nullptr, result.resume, &lines);
    for (Integer i = 0; i < lines.Count(); ++i) result.lines.push_back(lines.Strings(i));
    return result;
  }

  FixedAdvanceText metrics_;
  TFont font_;
  int lineHeight_ = 0;
};

TEST_F(PlainTextWrap, BoxesOfCharactersGiveTheirLines) {
  ASSERT_GT(lineHeight_, 0);
  struct Case {
    const char* what;
    std::string text;
    int width;
    bool charWrap;
    Lines lines;
  } cases[] = {
      {"exactly as wide", "ab cd", Chars(5), false, {"ab cd"}},
      {"1 um narrower, blank trimmed", "ab cd", Chars(5) - 1, false, {"ab", "cd"}},
      {"long word fills the line", "xy abcdefghij", Chars(4), false, {"xy a", "bcde", "fghi", "j"}},
      {"long word, char wrap", "xy abcdefghij", Chars(4), true, {"xy a", "bcde", "fghi", "j"}},
      {"short word moves whole", "xy abc", Chars(4), false, {"xy", "abc"}},
      {"short word cut with char wrap", "xy abc", Chars(4), true, {"xy a", "bc"}},
      {"one character a line", "abc", Chars(1) - 1, false, {"a", "b", "c"}},
      {"after byte 0 nothing", std::string("ab\0cd", 5), Chars(10), false, {"ab"}},
      {"one blank after a soft wrap", "abcdef gh", Chars(6), false, {"abcdef", "gh"}},
      {"two blanks after a soft wrap", "abcdef  gh", Chars(6), false, {"abcdef", "gh"}},
      {"three blanks stay", "abcdef   gh", Chars(6), false, {"abcdef", "   gh"}},
      {"blanks after a hard break stay", "ab\r\n  cd", Chars(6), false, {"ab", "  cd"}},
      // A word wider than the line: cut at a no-break space first (it ends the line as nothing),
      // then outside a number; a number too wide for what a line leaves goes on the next whole.
      {"no-break spaces part last", "ab\xA0" "12,345\xA0" "cd", Chars(7), false, {"ab", "12,345", "cd"}},
      {"no-break spaces hold while they fit", "x ab\xA0" "12\xA0" "cd", Chars(9), false, {"x", "ab\xA0" "12\xA0" "cd"}},
      {"a number cut last", "abc12345", Chars(6), false, {"abc", "12345"}},
      {"a number not begun on a full line", "xy 1234567890", Chars(4), false, {"xy", "1234", "5678", "90"}},
      // A number keeps its sign, brackets, currency sign and trailing minus; one wider than its
      // line is cut after a separator (",", "/", "-"), not inside a group nor beside a sign.
      {"a minus stays with its digits", "ab -12,345", Chars(7), false, {"ab", "-12,345"}},
      // A "-" after a Latin letter or a digit and before a digit is a hyphen: a line ends after it,
      // never starts with it ("ABC" / "-123456789012" read as a negative amount); a code that fits
      // its line stays whole.
      {"a hyphen ends a line", "ab-12,345", Chars(7), false, {"ab-", "12,345"}},
      {"a code is cut after its hyphen", "ABC-123456789012", Chars(13), false, {"ABC-", "123456789012"}},
      {"an order and its amount", "SO-1,250.00", Chars(9), false, {"SO-", "1,250.00"}},
      {"a code that fits stays whole", "x ABC-1234", Chars(8), false, {"x", "ABC-1234"}},
      {"digits joined by a hyphen", "12-345678", Chars(7), false, {"12-", "345678"}},
      {"an amount cut after a group", "-12,345.67", Chars(8), false, {"-12,", "345.67"}},
      {"brackets and currency stay", "x ($1,500.00)", Chars(8), false, {"x", "($1,", "500.00)"}},
      {"a currency sign a blank before its amount stays", "ab $ 1,500", Chars(7), false, {"ab", "$ 1,500"}},
      {"a trailing minus stays", "1,500.00-", Chars(8), false, {"1,", "500.00-"}},
      {"a date not begun on a line", "ab 31/12/2567", Chars(7), false, {"ab", "31/12/", "2567"}},
      {"a phone not begun on a line", "tel 081-234-5678", Chars(9), false, {"tel", "081-234-", "5678"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.width, 20, c.charWrap).lines, c.lines) << c.what;
}

TEST_F(PlainTextWrap, AWordLongerThanItsFirstMeasureIsCutWhereEachLineIsFull) {
  // Of a long word only what overflows a line is measured: the cuts must still fall where the
  // line is full, after a word on the line too, and with character wrap.
  const std::string word(3000, 'w');
  const struct {
    const char* what;
    std::string text;
    bool charWrap;
  } cases[] = {
      {"alone", word, false},
      {"after a word", "xy " + word, false},
      {"char wrap", "xy " + word, true},
  };
  for (const auto& c : cases) {
    const Lines lines = Wrap(c.text, Chars(700), 20, c.charWrap).lines;
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].size(), i + 1 < lines.size() ? 700u : (c.text.size() - 700) % 700) << c.what << " line " << i;
      joined += lines[i];
    }
    EXPECT_EQ(joined, c.text) << c.what;
  }
}

TEST_F(PlainTextWrap, EveryLineBreakGivesTheSameTwoLines) {
  const std::string marker(TrpTextMarkups::EndOfParagraph());
  for (const std::string& text : {std::string("ab\r\ncd"), std::string("ab\rcd"), std::string("ab\ncd"),
                                  "ab" + marker + "cd"}) {
    EXPECT_EQ(Wrap(text, Chars(10)).lines, (Lines{"ab", "cd"})) << text;
    EXPECT_EQ(Wrap(text, Chars(10), 20, false, taFullJustified).lines, (Lines{"ab" + marker, "cd" + marker})) << text;
  }
}

TEST_F(PlainTextWrap, AFullBoxStopsWhereTheNextPageResumes) {
  struct Case {
    std::string text;
    Lines lines;
    int resume;
  } cases[] = {
      {"ab cd ef", {"ab", "cd"}, 5},  // at the blank before the carried word
      {"ab cdef", {"ab", "cd"}, 5},   // at the carried part, the text's end
      {"ab cd", {"ab", "cd"}, 6},     // all consumed: length + 1
      // The text's last word, after a word break without a blank (a Thai word boundary alike), is
      // carried whole: the next page lost its first letter.
      {"ab cd\xDB" "ef", {"ab", "cd"}, 5},
  };
  for (const Case& c : cases) {
    const WrapResult result = Wrap(c.text, Chars(2), 2);
    EXPECT_EQ(result.lines, c.lines) << c.text;
    EXPECT_EQ(result.resume, c.resume) << c.text;
  }
  // The next page starts there, its leading blank dropped.
  EXPECT_EQ(Wrap("ab cd ef", Chars(2), 2, false, taLeftJustified, 5).lines, (Lines{"ef"}));
  const WrapResult empty = Wrap("", Chars(2));
  EXPECT_TRUE(empty.lines.empty());
  EXPECT_EQ(empty.resume, 1);
  // Lower than a line: nothing, and the position stays.
  TStringList lines;
  int start = 3;
  TrpPlainText::WordWrap("ab cd ef", TRect{0, 0, Chars(9), lineHeight_ - 1}, taLeftJustified, false, &font_, false, 0,
                         nullptr, nullptr, start, &lines);
  EXPECT_EQ(lines.Count(), 0);
  EXPECT_EQ(start, 3);
}

TEST_F(PlainTextWrap, TabStopsAndLineHeights) {
  TStringList stops;
  stops.SetCommaText("1000,x,2000");
  TrpTabStops tabs{};
  int count = -1;
  TrpPlainText::ConvertTabStops(utScreenPixels, &stops, nullptr, count, tabs);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(tabs[0], TruncToInteger(FromMMThousandths(1000, utScreenPixels, 0, nullptr)));
  EXPECT_EQ(tabs[1], TruncToInteger(FromMMThousandths(2000, utScreenPixels, 0, nullptr)));
  count = 7;
  TrpPlainText::ConvertTabStops(utMillimeters, &stops, nullptr, count, tabs);
  EXPECT_EQ(count, 7) << "only pixel units convert";
  stops.Clear();
  for (int i = 1; i <= 101; ++i) stops.Add(std::to_string(i * 1000));
  TrpPlainText::ConvertTabStops(utScreenPixels, &stops, nullptr, count, tabs);
  EXPECT_EQ(count, kMaxTabStops);
  EXPECT_EQ(tabs[99], TruncToInteger(FromMMThousandths(100000, utScreenPixels, 0, nullptr)));

  // A line with a tab is measured to the stop.
  TBitmap bitmap;
  bitmap.Canvas()->SetFont(&font_);
  const int stop = 10 * metrics_.Advance();
  tabs[0] = stop;
  EXPECT_EQ(TrpPlainText::GetTabbedTextWidth(bitmap.Canvas(), "ab\tc", 1, tabs), stop + metrics_.Advance());

  // Without a printer, line heights are measured at the layout's reference resolution.
  const auto layout = TrpMeasuringCanvas::ForLayout(nullptr);
  layout->UseFont(&font_);
  TObject* reference = layout->Printer();
  EXPECT_EQ(reference, LayoutReferencePrinter());
  TEXTMETRICA metrics{};
  GetTextMetricsA(layout->Canvas()->Handle(), &metrics);
  const int pixels = metrics.tmHeight;
  for (int leading : {0, 500, 2000}) {
    int lineHeight = 0;
    const int fitting = TrpPlainText::CalcLineHeight(&font_, leading, 30000, nullptr, lineHeight);
    const int withLeading = pixels + TruncToInteger(FromMMThousandths(leading, utPrinterPixels, 1, reference));
    EXPECT_EQ(lineHeight, ToMMThousandths(static_cast<float>(withLeading), utPrinterPixels, 1, reference)) << leading;
    EXPECT_EQ(fitting, TruncToInteger(FromMMThousandths(30000, utPrinterPixels, 1, reference)) / withLeading) << leading;
  }
}

TEST(PlainTextWords, CountPositionExtractAndRemove) {
  const std::string text = "  ab  cd e ";
  EXPECT_EQ(TrpPlainText::WordCount(text), 3);
  EXPECT_EQ(TrpPlainText::WordCount(""), 0);
  EXPECT_EQ(TrpPlainText::WordPosition(1, text), 3);
  EXPECT_EQ(TrpPlainText::WordPosition(3, text), 10);
  EXPECT_EQ(TrpPlainText::WordPosition(4, text), 0);
  EXPECT_EQ(TrpPlainText::WordPosition(2, "a,b;c", ",;"), 3);
  EXPECT_EQ(TrpPlainText::ExtractWord(2, text), "cd");
  EXPECT_EQ(TrpPlainText::ExtractWord(4, text), "");
  const std::string marker(TrpTextMarkups::EndOfParagraph());
  EXPECT_EQ(TrpPlainText::RemoveAll("a" + marker + "b" + marker, marker), "ab");
  EXPECT_EQ(TrpPlainText::RemoveAll("$$" "\xB6" "\xB6", marker), "") << "an occurrence the removal makes goes too";
}

// Thai on the real faces: cuts fall between clusters.
class ThaiPlainText : public ::testing::Test {
 protected:
  ThaiPlainText() {
    font_.SetName("Tahoma");
    font_.SetHeight(-13);
  }
  TFont font_;
};

TEST_F(ThaiPlainText, ANarrowBoxTakesOneClusterALine) {
  const std::string text("ผู้ใหญ่ ที่นี่"_cp874);
  int lineHeight = 0;
  TrpPlainText::CalcLineHeight(&font_, 0, 0, nullptr, lineHeight);
  TStringList lines;
  int start = 0;
  TrpPlainText::WordWrap(text, TRect{0, 0, 300, 100 * lineHeight}, taLeftJustified, false, &font_, false, 0, nullptr,
                         nullptr, start, &lines);
  std::string joined;
  std::string withoutBlanks;
  for (char c : text)
    if (c != ' ') withoutBlanks += c;
  ASSERT_GT(lines.Count(), 0);
  for (Integer i = 0; i < lines.Count(); ++i) {
    const std::string line = lines.Strings(i);
    ASSERT_FALSE(line.empty()) << i;
    EXPECT_FALSE(edit::IsThaiMark(static_cast<unsigned char>(line.front()))) << "line " << i << " starts with a mark";
    const int first = edit::IsLeadingVowel(static_cast<unsigned char>(line.front())) ? 1 : 0;
    EXPECT_EQ(edit::NextCluster(line, first), static_cast<int>(line.size()))
        << "line " << i << " is one cluster (a leading vowel with the letter after it)";
    joined += line;
  }
  EXPECT_EQ(joined, withoutBlanks);
  EXPECT_GE(start, static_cast<int>(text.size()));
}

TEST_F(ThaiPlainText, ALongWordIsCutBetweenClustersWhereEachLineIsFull) {
  // 300 clusters of three bytes: the first measure of 256 bytes ends inside a cluster.
  std::string word;
  for (int i = 0; i < 300; ++i) word += "ผู้"_cp874;
  int lineHeight = 0;
  TrpPlainText::CalcLineHeight(&font_, 0, 0, nullptr, lineHeight);
  const int box = 30000;   // thousandths of a millimetre
  TStringList lines;
  int start = 0;
  TrpPlainText::WordWrap(word, TRect{0, 0, box, 100 * lineHeight}, taLeftJustified, false, &font_, false, 0, nullptr,
                         nullptr, start, &lines);
  const auto layout = TrpMeasuringCanvas::ForLayout(nullptr);
  layout->UseFont(&font_);
  const auto fits = [&](const std::string& line) {
    return ToMMThousandths(static_cast<float>(TrpPlainText::GetTabbedTextWidth(layout->Canvas(), line, 0, TrpTabStops{})),
                           layout->Unit(), 0, layout->Printer()) <= box;
  };
  ASSERT_GT(lines.Count(), 1);
  std::string joined;
  for (Integer i = 0; i < lines.Count(); ++i) {
    const std::string line = lines.Strings(i);
    EXPECT_FALSE(edit::IsThaiMark(static_cast<unsigned char>(line.front()))) << "line " << i << " starts with a mark";
    EXPECT_TRUE(fits(line)) << "line " << i;
    if (i + 1 < lines.Count()) {
      const std::string next = lines.Strings(i + 1);
      EXPECT_FALSE(fits(line + next.substr(0, static_cast<std::size_t>(edit::NextCluster(next, 0)))))
          << "line " << i << " had room for the next cluster";
    }
    joined += line;
  }
  EXPECT_EQ(joined, word);
}

TEST_F(ThaiPlainText, ASpreadWordKeepsItsMarksOnTheirLetters) {
  const std::string word("ผู้ใหญ่"_cp874);
  int gaps = 0, first = -1, last = -1;
  std::string spread;
  TrpPlainText::SpreadText(word, gaps, spread, last, first);
  EXPECT_EQ(gaps, 3) << "four clusters, three gaps";
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, static_cast<int>(spread.size()) - 1);
  for (std::size_t i = 0; i + 1 < spread.size(); ++i) {
    if (spread[i] == ' ') {
      EXPECT_FALSE(edit::IsThaiMark(static_cast<unsigned char>(spread[i + 1]))) << i;
    }
  }
  std::string unspread;
  for (char c : spread)
    if (c != ' ') unspread += c;
  EXPECT_EQ(unspread, word);

  // Justified across a wider box, the extra width goes to those gaps.
  TBitmap bitmap;
  bitmap.Canvas()->SetFont(&font_);
  TrpTabStops tabs{};
  std::string line = word;
  TrpPlainText::JustifyLine(bitmap.Canvas(), TRect{0, 0, 200, 20}, tabs, 0, line);
  EXPECT_EQ(line, spread);
  EXPECT_EQ(TrpPlainText::GetTabbedTextWidth(bitmap.Canvas(), line, 0, tabs), 200);
  std::string blanks = "   ";
  TrpPlainText::JustifyLine(bitmap.Canvas(), TRect{0, 0, 200, 20}, tabs, 0, blanks);
  EXPECT_EQ(TrpPlainText::GetTabbedTextWidth(bitmap.Canvas(), line, 0, tabs),
            bitmap.Canvas()->TextWidth(spread)) << "a blank line resets the justification";
}

// A number with its unit wider than the line is cut before the unit, its digits whole on one line
// (it was cut inside them: "(750.0" / "0)บาท", two other amounts), and so is one whose line has room
// for a part of the unit (it was cut inside the unit: "-0.00บา" / "ท"); Thai digits are digits,
// never parted by the dictionary ("ยอดเงิน๑,๒" / "๓๔.๕๐บาท").  Each box is as wide as its widest
// line, or as its given room.
TEST_F(ThaiPlainText, ANumberIsCutBeforeItsUnitAndThaiDigitsStayTogether) {
  const struct {
    std::string_view text;
    std::vector<std::string_view> lines;
    std::string_view room = {};
  } cases[] = {
      {"(750.00)บาท"_cp874, {"(750.00)", "บาท"_cp874}},
      {"1,500.00-บาทถ้วน"_cp874, {"1,500.00-", "บาทถ้วน"_cp874}},
      {"ยอดเงิน๑,๒๓๔.๕๐บาท"_cp874, {"ยอดเงิน"_cp874, "๑,๒๓๔.๕๐บาท"_cp874}},
      {"-0.00บาท"_cp874, {"-0.00", "บาท"_cp874}, "-0.00บา"_cp874},
      {"8.5ชั่วโมง"_cp874, {"8.5", "ชั่วโมง"_cp874}, "8.5ชั่วโม"_cp874},
  };
  const auto layout = TrpMeasuringCanvas::ForLayout(nullptr);
  layout->UseFont(&font_);
  for (const auto& c : cases) {
    const auto narrower = [&](auto a, auto b) {
      return layout->Canvas()->TextWidth(std::string(a)) < layout->Canvas()->TextWidth(std::string(b));
    };
    const std::string_view widest =
        c.room.empty() ? *std::max_element(c.lines.begin(), c.lines.end(), narrower) : c.room;
    const int box = ToMMThousandths(static_cast<float>(layout->Canvas()->TextWidth(std::string(widest))),
                                    layout->Unit(), 0, layout->Printer()) + 100;
    TStringList lines;
    int start = 0;
    TrpPlainText::WordWrap(c.text, TRect{0, 0, box, 1000000}, taLeftJustified, false, &font_, false, 0, nullptr,
                           nullptr, start, &lines);
    Lines got;
    for (Integer i = 0; i < lines.Count(); ++i) got.push_back(lines.Strings(i));
    EXPECT_EQ(got, Lines(c.lines.begin(), c.lines.end())) << Cp874ToUtf8(std::string(c.text));
  }
}

// A Thai word the dictionary lacks, cut because it is wider than its line, is cut between
// syllables: no line starts with SARA A, SARA AA, SARA AM or LAKKHANGYAO, nor with a letter carrying
// THANTHAKHAT; the abbreviations "ฯลฯ" and "ฯพณฯ" stay on one line, over boxes from 3 to 30 mm.
TEST_F(ThaiPlainText, ACutInsideAWordFallsBetweenSyllables) {
  const std::string_view texts[] = {"อาร์โนลด์ ชวาร์เซเน็กเกอร์"_cp874, "เจนนิเฟอร์ ลอว์เรนซ์"_cp874,
                                    "ข้าว ผัก ผลไม้ ฯลฯ"_cp874, "ฯพณฯ นายกรัฐมนตรี"_cp874, "ฤๅษีกินน้ำลำไย"_cp874};
  const std::string_view abbreviations[] = {"ฯลฯ"_cp874, "ฯพณฯ"_cp874};
  for (std::string_view text : texts) {
    for (int box = 3000; box <= 30000; box += 1000) {
      TStringList lines;
      int start = 0;
      TrpPlainText::WordWrap(text, TRect{0, 0, box, 1000000}, taLeftJustified, false, &font_, false, 0, nullptr,
                             nullptr, start, &lines);
      std::string joined;
      for (Integer i = 0; i < lines.Count(); ++i) {
        const std::string line = lines.Strings(i);
        ASSERT_FALSE(line.empty());
        const auto first = static_cast<unsigned char>(line.front());
        EXPECT_TRUE(first != 0xD0 && first != 0xD2 && first != 0xD3 && first != 0xE5)
            << box << ": " << Cp874ToUtf8(line) << " starts with a vowel of the syllable before";
        const std::string cluster = line.substr(0, static_cast<std::size_t>(edit::NextCluster(line, 0)));
        EXPECT_EQ(cluster.find('\xEC'), std::string::npos) << box << ": " << Cp874ToUtf8(line) << " starts silent";
        // A line with a PAIYANNOI holds the whole abbreviation.
        for (std::string_view abbreviation : abbreviations)
          if (text.find(abbreviation) != std::string::npos && line.find('\xCF') != std::string::npos) {
            EXPECT_NE(line.find(abbreviation), std::string::npos)
                << box << ": " << Cp874ToUtf8(line) << " holds part of " << Cp874ToUtf8(abbreviation);
          }
        joined += line;
      }
      const auto withoutBlanks = [](std::string_view Text) {
        std::string kept;
        for (char c : Text)
          if (c != ' ') kept += c;
        return kept;
      };
      EXPECT_EQ(withoutBlanks(joined), withoutBlanks(text)) << box;
    }
  }
}

// A line wider than 65,535 pixels keeps its whole width, so a long token still wraps.
class WidePlainText : public PlainTextWrap {
 protected:
  WidePlainText() : PlainTextWrap(60) {}
};

TEST_F(WidePlainText, ALongTokenKeepsItsWholeWidth) {
  const std::string token(2000, 'W');
  TBitmap bitmap;
  bitmap.Canvas()->SetFont(&font_);
  const int width = TrpPlainText::GetTabbedTextWidth(bitmap.Canvas(), token, 0, TrpTabStops{});
  ASSERT_GT(width, 0xFFFF);
  EXPECT_EQ(width, metrics_.ExpectedWidth(2000));
  const WrapResult result = Wrap(token, Chars(1500));
  ASSERT_EQ(result.lines.size(), 2u);
  EXPECT_EQ(result.lines[0].size(), 1500u);
  EXPECT_EQ(result.lines[1].size(), 500u);
}

// Thai runs without blanks break between words (the dictionary's boundaries), never inside one
// that fits a line (only one wider than the box is cut between clusters), and no line ends with a
// leading vowel: each text is given as its words, over boxes from 6 to 40 mm.
TEST_F(ThaiPlainText, LinesBreakBetweenWordsAndNeverAfterALeadingVowel) {
  const std::vector<std::vector<std::string_view>> texts = {
      {"สี่"_cp874, "หมื่น"_cp874, "เจ็ด"_cp874, "พัน"_cp874, "เก้า"_cp874, "ร้อย"_cp874, "สี่"_cp874, "บาท"_cp874,
       "หก"_cp874, "สิบ"_cp874, "สี่"_cp874, "สตางค์"_cp874},
      {"สาม"_cp874, "สิบ"_cp874, "เจ็ด"_cp874, "บาท"_cp874, "ถ้วน"_cp874},
      {"เงินเดือน"_cp874, " ", "ไป"_cp874, "โรงเรียน"_cp874, " ", "แม่"_cp874, "ใจ"_cp874, "ดี"_cp874},
      // Thai glued to digits and Latin letters breaks at its words and where the script changes.
      {"ห้อง"_cp874, "1203", "อาคาร"_cp874, "B2", "ถนน"_cp874, "พระ"_cp874, "ราม"_cp874, "9"},
  };
  const auto layout = TrpMeasuringCanvas::ForLayout(nullptr);
  layout->UseFont(&font_);
  const auto width = [&](std::string_view Word) {
    return ToMMThousandths(static_cast<float>(TrpPlainText::GetTabbedTextWidth(layout->Canvas(), Word, 0, TrpTabStops{})),
                           layout->Unit(), 0, layout->Printer());
  };
  for (const auto& words : texts) {
    std::string text;
    std::vector<std::size_t> boundaries{0};
    for (std::string_view word : words) boundaries.push_back((text += word).size());
    // The word around byte At: a line may start inside it only when it is wider than the box.
    const auto wordAround = [&](std::size_t At) {
      const auto end = std::upper_bound(boundaries.begin(), boundaries.end(), At);
      return words[static_cast<std::size_t>(end - boundaries.begin() - 1)];
    };
    for (int box = 6000; box <= 40000; box += 2000) {
      TStringList lines;
      int start = 0;
      TrpPlainText::WordWrap(text, TRect{0, 0, box, 1000000}, taLeftJustified, false, &font_, false, 0, nullptr,
                             nullptr, start, &lines);
      std::size_t at = 0;
      for (Integer i = 0; i < lines.Count(); ++i) {
        const std::string line = lines.Strings(i);
        while (at < text.size() && text[at] == ' ') ++at;   // the blank a line ends at is dropped
        if (std::find(boundaries.begin(), boundaries.end(), at) == boundaries.end()) {
          EXPECT_GT(width(wordAround(at)), box) << box << ": line " << i << " starts inside a word that fits: "
                                                << Cp874ToUtf8(line);
        }
        ASSERT_EQ(text.compare(at, line.size(), line), 0) << box << ": " << Cp874ToUtf8(line);
        EXPECT_FALSE(edit::IsLeadingVowel(static_cast<unsigned char>(line.back())))
            << box << ": " << Cp874ToUtf8(line);
        at += line.size();
      }
      EXPECT_EQ(at, text.size()) << box;
    }
  }
}

}  // namespace
