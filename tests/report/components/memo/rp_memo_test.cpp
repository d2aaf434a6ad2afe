// The memos: pages of a stretching memo, the memo that does not stretch, a memo for which no line
// fits, justification marks, leading, tab stops in units, repeated data values, page records and
// streaming.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/lists/string_list.h"
#include "platform/ui/graphics/canvas.h"
#include "report/components/memo/rp_memo.h"
#include "report/components/memo/rp_memo_rtti.h"
#include "report/text/rp_measuring_canvas.h"
#include "report/text/rp_plain_text.h"
#include "report/text/rp_text_rtti.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/printables/rp_font.h"
#include "report/core/cache/rp_cache_manager.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_group.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_units.h"
#include "report/output/engine/rp_engine.h"
#include "tests/support/report/engine_reports.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

using MemoPages = std::vector<std::vector<std::string>>;

// The printable height of the test page: A4 with 10 mm margins.
constexpr Integer kMemoTestPageBody = 277000;

// Each page's memo lines of a page log (the dump joins a memo's lines with the escaped "\r\n").
MemoPages MemoLinesOf(const std::string& log) {
  // Text before the first page marker is dropped, and a page without memo text still gets its own
  // empty list, so the number of lists is the number of pages.
  MemoPages pages;
  std::size_t at = 0;
  while (at < log.size()) {
    // Without a final newline, end is npos: npos - at is still longer than what is left, so substr
    // stops at the log's end, and at is set to the log's size because end + 1 would wrap round to
    // 0 and start over.
    const std::size_t end = log.find('\n', at);
    const std::string line = log.substr(at, end - at);
    at = end == std::string::npos ? log.size() : end + 1;
    if (line.rfind("-- page", 0) == 0) {
      pages.emplace_back();
      continue;
    }
    // The check for an empty list keeps pages.back() below from being called before a first page
    // marker.
    if (line.rfind("TrpDrawText ", 0) != 0 || pages.empty()) continue;
    std::size_t field = 0;
    for (int i = 0; i < 5 && field != std::string::npos; ++i) field = line.find(' ', field + 1);
    const std::string text = field == std::string::npos ? std::string() : line.substr(field + 1);
    // The condition is <= so that an empty text gives one empty line, and a text ending in a break
    // gives an empty last line. The break is four characters in the log (two backslashes and two
    // letters), hence the 4; when no break is left, stop is the text's size and the step goes
    // beyond it, ending the loop.
    for (std::size_t from = 0; from <= text.size();) {
      const std::size_t stop = std::min(text.find("\\r\\n", from), text.size());
      pages.back().push_back(text.substr(from, stop - from));
      from = stop + 4;
    }
  }
  return pages;
}

std::vector<std::size_t> LineCounts(const MemoPages& pages) {
  std::vector<std::size_t> counts;
  for (const auto& page : pages) counts.push_back(page.size());
  return counts;
}

std::string Numbered(const char* prefix, int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%03d", prefix, n);
  return text;
}

// The fixture offers two ways to drive a memo: through a whole report run, whose page log
// MemoLinesOf reads, or by hand with HandBand, SetRoom and GenerateOnce, where the memo's state
// can be looked at between two passes.
class MemoTest : public uitest::UiTest {
 protected:
  MemoTest() {
    InitializeUnits(ReportComponentsUnits());
    InitializeUnits({rpMemoUnit});
  }

  // T picks the kind of memo, TrpDBMemo for data memos. The memo is handed to the report's owner
  // when it is made, so the tests in this file do not delete it. The bounds are in thousandths of
  // a millimetre: the default is 60 mm by 5 mm.
  template <class T = TrpMemo>
  T* NewMemo(TrpBand* band, Integer width = 60000, Integer height = 5000) {
    auto* memo = new T(report_->Report()->Owner());
    memo->SetBand(band);
    memo->SetBounds(1000, 0, width, height);
    return memo;
  }

  // The height of one line of the memo's font (and leading), as the memo counts its space.
  static Integer LineHeight(TrpCustomMemo* memo) {
    // Reads the font, leading and printer the memo has at the moment of the call, so a height
    // taken before SetLeading or a font change no longer holds afterwards.
    Integer height = 0;
    TrpPlainText::CalcLineHeight(memo->Font(), memo->mmLeading(), kMemoTestPageBody, memo->GetPrinter(), height);
    return height;
  }

  // A detail band (one record's by default) holding a stretching memo of Text, below a page header that leaves
  // room for RoomLines lines and half a line.
  TrpMemo* StretchingMemo(const std::string& text, double roomLines, Integer width = 60000,
                          const std::vector<std::string>& records = {"1"}) {
    report_->SetData(records);
    TrpMemo* memo = NewMemo(report_->AddBand<TrpDetailBand>(5000), width);
    memo->SetStretch(true);
    memo->SetText(text);
    // The memo must exist by now, since the room is counted in lines of its font. The page header
    // then takes the page body less this room, which leaves just the room for the detail band:
    // with 40.5 a page holds 40 lines, and the half line absorbs rounding.
    const auto room = static_cast<Integer>(roomLines * LineHeight(memo));
    report_->AddBand<TrpHeaderBand>(kMemoTestPageBody - room);
    return memo;
  }

  // A dynamic band laid out by hand: its content starts at 10 mm, the page ends RoomLines lines of
  // the memo lower.  Something printed on the page already.
  TrpHeaderBand* HandBand() {
    // The page is set up directly on the band instead of by an engine run, so a test can change
    // the room between two passes of the same memo.
    auto* band = report_->AddBand<TrpHeaderBand>(5000);
    band->SetPrintHeight(phDynamic);
    band->SetPrintRect(TRect{10000, 10000, 200000, 287000});
    band->SetCurrentPosition(10000);
    report_->Engine()->SetPrintedOnPage(true);
    return band;
  }
  static void SetRoom(TrpCustomMemo* memo, double roomLines) {
    // The cast needs a memo that sits in HandBand's band. 10000 is the top of that band's content,
    // so 5.5 lines put the page's end five and a half lines below it and five lines fit. Call it
    // again after a change of font or leading.
    static_cast<TrpHeaderBand*>(memo->Band())->SetPageBottom(10000 + static_cast<Integer>(roomLines * LineHeight(memo)));
  }

  // One pass, as for one page. It does not call Init, so the memo's position carries over from one
  // call to the next and a second call continues the text.
  static void GenerateOnce(TrpCustomMemo* memo) {
    memo->StartGeneration();
    memo->SetDrawComponent(true);
    memo->Generate();
  }

  // Tests that loop over cases replace the report for each case, so that no bands, data or
  // handlers are left from the case before.
  std::unique_ptr<TEngineReport> report_ = std::make_unique<TEngineReport>();
};

TEST_F(MemoTest, AStretchingMemoFillsEachPageAndResumesWhereItStopped) {
  std::vector<std::string> hundred, eighty;
  std::string hundredText, eightyText;
  for (int i = 1; i <= 100; ++i) {
    hundred.push_back(Numbered("Line ", i));
    hundredText += hundred.back() + "\r\n";
    // The eighty lines are the first eighty of the hundred, so both cases share one loop.
    if (i > 80) continue;
    eighty.push_back(hundred.back());
    eightyText += hundred.back() + "\r\n";
  }
  struct Case {
    std::string text;
    std::vector<std::string> lines;
    std::vector<std::size_t> counts;
  } cases[] = {
      {hundredText, hundred, {40, 40, 20}},
      // Ending exactly at a page's end, its final line break included: no page more.
      {eightyText, eighty, {40, 40}},
  };
  for (const Case& c : cases) {
    report_ = std::make_unique<TEngineReport>();
    StretchingMemo(c.text, 40.5);
    const MemoPages pages = MemoLinesOf(report_->Request(psAll));
    EXPECT_EQ(LineCounts(pages), c.counts);
    std::vector<std::string> all;
    // Putting the pages back together shows what the counts cannot: that each line comes once and
    // in order across the page ends.
    for (const auto& page : pages) all.insert(all.end(), page.begin(), page.end());
    EXPECT_EQ(all, c.lines);
  }

  // Soft wraps: every page but the last full, each resuming at the next word, none lost or twice.
  report_ = std::make_unique<TEngineReport>();
  std::string paragraph;
  // One paragraph without line breaks, its 400 words all different, so that a word lost or printed
  // twice where a page ends changes the joined text.
  for (int i = 1; i <= 400; ++i) paragraph += (i > 1 ? " " : "") + Numbered("w", i);
  StretchingMemo(paragraph, 10.5, 20000);
  const MemoPages pages = MemoLinesOf(report_->Request(psAll));
  // With more than two pages, at least one page both resumes inside the paragraph and stops inside
  // it again.
  ASSERT_GT(pages.size(), 2u);
  std::string joined;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // The last page may be short; the pages before it must use the full room of 10 lines.
    if (p + 1 < pages.size()) {
      EXPECT_EQ(pages[p].size(), 10u) << "page " << p + 1;
    }
    for (const std::string& line : pages[p]) {
      // The blank at which a line wraps belongs to neither line. That is what lets the lines,
      // joined by single blanks, give the paragraph back exactly. The test for an empty line comes
      // first because front() and back() need at least one character.
      EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << "[" << line << "]";
      joined += (joined.empty() ? "" : " ") + line;
    }
  }
  EXPECT_EQ(joined, paragraph);
}

TEST_F(MemoTest, AMemoThatCannotStretchKeepsToItsHeight) {
  std::string text;
  for (int i = 1; i <= 10; ++i) text += Numbered("Line ", i) + "\r\n";
  struct Case {
    bool stretch;
    TrpPrintHeightType bandHeight;
  } cases[] = {{false, phDynamic}, {true, phStatic}};
  for (const Case& c : cases) {
    report_ = std::make_unique<TEngineReport>();
    report_->SetData({"1"});
    TrpBand* detail = report_->AddBand<TrpDetailBand>(50000);
    TrpMemo* memo = NewMemo(detail);
    memo->SetStretch(c.stretch);
    detail->SetPrintHeight(c.bandHeight);
    memo->SetText(text);
    // Three and a half lines high, so three of the ten lines fit. The other seven are dropped and
    // start no second page, as the single expected page shows.
    memo->SetBounds(1000, 0, 60000, 3 * LineHeight(memo) + LineHeight(memo) / 2);
    const MemoPages pages = MemoLinesOf(report_->Request(psAll));
    EXPECT_EQ(pages, (MemoPages{{"Line 001", "Line 002", "Line 003"}})) << c.stretch;
  }
}

// A memo that cannot stretch drops the lines its height cannot hold: where they cut a number (its
// last line ends inside one, or right before one on the same paragraph) the fill mark shows in the
// number's place, a number alone is the mark alone, and the report hears of it.  A memo lower than
// one line prints nothing and says so (it showed the fill mark for a number its width holds, and
// blamed the width).
TEST_F(MemoTest, AMemoThatDropsLinesShowsTheMarkForANumberItCutsAndSaysWhenItIsTooLow) {
  // The report's handlers below write into these two lists by reference, so they are declared
  // outside the loop and emptied for each case.
  std::vector<std::string> hidden, tooLow;
  const auto measuring = TrpMeasuringCanvas::ForLayout(nullptr);
  const auto widthOf = [&](TrpMemo* Memo, const std::string& Text) {
    // The font has to be chosen before TextWidth is asked, since the width depends on it. The
    // result in the canvas's units is then converted to thousandths of a millimetre, the unit
    // SetBounds takes.
    measuring->UseFont(Memo->Font());
    return ToMMThousandths(static_cast<float>(measuring->Canvas()->TextWidth(Text)), measuring->Unit(), 0,
                           measuring->Printer());
  };
  // The width decides where the text wraps, and the height which lines are dropped. In the first
  // case "Net pay 1,2" and a millimetre hold "Net pay" but not the whole number, so the number
  // wraps to a second line; 1.5 lines of height drop that line, and the mark appears after "Net
  // pay ".
  const struct {
    const char* what;
    std::string text;
    std::string widthFor;   // the text the memo's width holds (and a millimetre more)
    double lines;           // its height, in lines
    std::vector<std::string> shown;   // a line ending in "#": that start, then fill marks
    // told expects OnHiddenNumber and tooLow expects OnTextTooLow, each once. Where a flag is
    // false its event must not come at all, and no case here expects both.
    bool told, tooLow;
  } cases[] = {
      {"a number after a word", "Net pay 1,234.50", "Net pay 1,2", 1.5, {"Net pay #"}, true, false},
      {"a number alone", "1,234,567.89", "1,234,", 1.5, {"#"}, true, false},
      {"a number on the next paragraph", "Net pay\r\n1,234.50", "Net pay", 1.5, {"Net pay"}, false, false},
      // A second amount of the paragraph, words between: it was dropped without a word.
      {"a number further on the paragraph", "OT 1,500.00 and bonus 2,000.00", "OT 1,500.00 and ###", 1.5,
       {"OT 1,500.00 and #"}, true, false},
      {"words after the number", "Pay 1,234.50 for December", "Pay 1,234.50 for", 1.5, {"Pay 1,234.50 for"}, false,
       false},
      {"lower than one line", "1,234.50", "1,234.50", 0.5, {}, false, true},
      {"a note lower than one line", "Note", "Note", 0.5, {}, false, true},
  };
  for (const auto& c : cases) {
    report_ = std::make_unique<TEngineReport>();
    report_->Report()->OnHiddenNumber = [&](TObject*, TComponent*, Integer, const std::string& Value) {
      hidden.push_back(Value);
    };
    report_->Report()->OnTextTooLow = [&](TObject*, TComponent*, Integer, const std::string& Value) {
      tooLow.push_back(Value);
    };
    hidden.clear();
    tooLow.clear();
    report_->SetData({"1"});
    TrpMemo* memo = NewMemo(report_->AddBand<TrpDetailBand>(50000));
    memo->SetText(c.text);
    // Replaces the bounds NewMemo gave, now that the memo's font can be measured. 1.5 lines leave
    // room for one line and 0.5 for none.
    memo->SetBounds(1000, 0, widthOf(memo, c.widthFor) + 1000, static_cast<Integer>(c.lines * LineHeight(memo)));
    const MemoPages pages = MemoLinesOf(report_->Request(psAll));
    ASSERT_EQ(pages.size(), 1u) << c.what;
    // Printing nothing can show in two ways: no text command on the page, or one with an empty
    // text, which MemoLinesOf returns as one empty line.
    if (c.shown.empty()) {
      EXPECT_TRUE(pages[0].empty() || pages[0] == std::vector<std::string>{""}) << c.what;
    } else {
      ASSERT_EQ(pages[0].size(), c.shown.size()) << c.what;
      const std::string& expected = c.shown.back();
      const std::string& last = pages[0].back();
      // The "#" at the end of an expected line stands for one or more marks, since their number is
      // left open. "Net pay ###" passes for "Net pay #": the start matches and the rest is marks.
      if (expected.back() == '#') {
        const std::string start = expected.substr(0, expected.size() - 1);
        EXPECT_EQ(last.substr(0, start.size()), start) << c.what << ": " << last;
        EXPECT_EQ(last.find_first_not_of('#', start.size()), std::string::npos) << c.what << ": " << last;
        // Needed besides the check before it, because find_first_not_of also returns npos when
        // nothing at all follows the start.
        EXPECT_GT(last.size(), start.size()) << c.what;
      } else {
        EXPECT_EQ(last, expected) << c.what;
      }
    }
    const std::string whole = c.text.substr(0, c.text.find_last_not_of("\r\n") + 1);
    // The event carries the whole text, such as "Net pay 1,234.50", and not just the number that
    // was cut. Comparing whole lists also catches an event that comes twice.
    EXPECT_EQ(hidden, c.told ? std::vector<std::string>{whole} : std::vector<std::string>{}) << c.what;
    EXPECT_EQ(tooLow, c.tooLow ? std::vector<std::string>{whole} : std::vector<std::string>{}) << c.what;
  }
}

TEST_F(MemoTest, WithoutRoomForALineTheMemoResumesOnTheNextPage) {
  TrpMemo* memo = NewMemo(HandBand());
  memo->SetStretch(true);
  std::string text;
  for (int i = 1; i <= 12; ++i) text += Numbered("Line ", i) + "\r\n";
  memo->SetText(text);
  SetRoom(memo, 5.5);
  // Called once, before the first pass: Init sets the position back to the text's start, so
  // calling it between the passes would lose the place to resume.
  memo->Init();
  GenerateOnce(memo);
  ASSERT_EQ(memo->GetPrintLines()->Count(), 5);
  // The place in the text after the fifth line. The next pass must leave it as it is, and the one
  // after that must start from it.
  const Integer resume = memo->Position();
  ASSERT_GT(resume, 0);

  // Half a line of room: nothing placed, the position kept, the memo still to continue.
  SetRoom(memo, 0.5);
  GenerateOnce(memo);
  EXPECT_EQ(memo->GetPrintLines()->Count(), 0);
  EXPECT_EQ(memo->Position(), resume);
  EXPECT_TRUE(memo->OverFlow());
  EXPECT_EQ(memo->SpaceUsed(), 0);
  EXPECT_FALSE(memo->GenerationComplete());

  SetRoom(memo, 10);
  GenerateOnce(memo);
  ASSERT_GT(memo->GetPrintLines()->Count(), 0);
  EXPECT_EQ(memo->GetPrintLines()->Strings(0), "Line 006") << "not the text's start again";
  // Twelve lines less the five already printed leave seven, which fit into the room for ten, so
  // the memo is complete.
  EXPECT_EQ(memo->GetPrintLines()->Count(), 7);
  EXPECT_TRUE(memo->GenerationComplete());
}

TEST_F(MemoTest, AMemoWithoutRoomForALineOnAnEmptyPageFailsTheRun) {
  // Each page offers the same half line, so moving on to another page could not help; the run has
  // to end with an error.
  StretchingMemo("Line 001\r\nLine 002\r\n", 0.5);
  try {
    report_->Request(psAll);
    ADD_FAILURE() << "pages without end";
  } catch (const EPrintError& error) {
    // Compares just the beginning, so the error may add details after the text of message 1023.
    EXPECT_EQ(error.Message().rfind(LoadMessageText(1023), 0), 0u) << error.Message();
  }
}

TEST_F(MemoTest, FullJustificationMarksEveryParagraphsLastLine) {
  report_->SetData({"1"});
  // At 25 mm the long paragraphs wrap, so there are lines that must stay without a mark.
  TrpMemo* memo = NewMemo(report_->AddBand<TrpDetailBand>(5000), 25000);
  memo->SetStretch(true);
  memo->SetTextAlignment(taFullJustified);
  ASSERT_EQ(memo->TextAlignment(), taFullJustified);
  const std::vector<std::string> paragraphs = {"alpha beta gamma delta epsilon zeta eta theta", "iota kappa",
                                               "lambda mu nu xi omicron pi rho sigma tau"};
  std::string text;
  for (const std::string& paragraph : paragraphs) text += paragraph + "\r\n";
  memo->SetText(text);
  const MemoPages pages = MemoLinesOf(report_->Request(psAll));
  ASSERT_EQ(pages.size(), 1u);
  const std::string marker(TrpTextMarkups::EndOfParagraph());
  // Starts with one empty paragraph. Lines are added to the last entry, and a marked line closes
  // it and opens the next one.
  std::vector<std::string> rebuilt(1);
  for (const std::string& line : pages[0]) {
    // The size is checked first: for a line shorter than the marker the subtraction would wrap
    // round, and compare would throw for a start beyond the line's end.
    const bool marked = line.size() >= marker.size() && line.compare(line.size() - marker.size(), marker.size(), marker) == 0;
    rebuilt.back() += (rebuilt.back().empty() ? "" : " ") + (marked ? line.substr(0, line.size() - marker.size()) : line);
    if (marked) rebuilt.emplace_back();
  }
  // Removes the empty entry opened by the last mark. If the last line had no mark, this would
  // remove a real paragraph and the comparison below would fail.
  rebuilt.pop_back();
  EXPECT_EQ(rebuilt, paragraphs) << "a mark ends each paragraph's last line, and only that";
  // Guards the test itself: if no paragraph wrapped, a mark on every line would pass the check
  // above.
  EXPECT_GT(pages[0].size(), paragraphs.size());
}

TEST_F(MemoTest, LeadingAddsWholePrinterPixelsBelowEveryLine) {
  TrpMemo* memo = NewMemo(HandBand());
  memo->SetStretch(true);
  memo->SetText("one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n");
  // Taken before SetLeading, so that the difference from the height measured after it is the
  // leading alone.
  const Integer plain = LineHeight(memo);
  memo->SetLeading(1000);
  EXPECT_EQ(memo->mmLeading(), 1000);
  const Integer led = LineHeight(memo);
  // One millimetre rounded to whole pixels of the device the layout measures on (the printer, or
  // without one the layout's reference).
  const Integer onePixel =
      ToMMThousandths(1, utPrinterPixels, 1, TrpMeasuringCanvas::ForLayout(memo->GetPrinter())->Printer());
  const Integer added = led - plain;
  // Rounds to the nearest number of pixels. At 600 dots per inch a pixel is 42.33 thousandths,
  // held as 42; an addition of 1016 gives (1016 + 21) / 42 = 24 pixels.
  const Integer pixels = (added + onePixel / 2) / onePixel;
  EXPECT_NEAR(added, 1000, onePixel / 2 + 1);
  // One thousandth of tolerance per pixel, because onePixel is itself rounded and its error is
  // multiplied: 24 pixels of 42 make 1008, which is 8 away from 1016 and within 24.
  EXPECT_NEAR(added, pixels * onePixel, pixels) << "whole pixels";
  SetRoom(memo, 20);
  GenerateOnce(memo);
  EXPECT_EQ(memo->GetPrintLines()->Count(), 5);
  // The last line counts with its leading too, so five lines take five times the full height.
  EXPECT_EQ(memo->SpaceUsed(), 5 * led);
}

TEST_F(MemoTest, TabStopsAreStoredInThousandthsAndShownInUnits) {
  TrpMemo* memo = NewMemo(report_->AddBand<TrpDetailBand>(5000));
  // Set before the stops, because the strings are read in the memo's units: "10" in millimetres is
  // stored as 10000.
  memo->SetUnits(utMillimeters);
  TStringList stops;
  stops.Add("10");
  stops.Add("20");
  memo->SetTabStopPositions(&stops);
  EXPECT_EQ(memo->StoredTabStopPositions()->CommaText(), "10000,20000");
  EXPECT_EQ(memo->GetTabStopPositions()->CommaText(), "10,20");
  memo->SetUnits(utInches);
  EXPECT_EQ(memo->StoredTabStopPositions()->CommaText(), "10000,20000") << "units only change the view";
}

TEST_F(MemoTest, ADataMemoSuppressesARepeatedTextUntilItChangesOrItsGroupResets) {
  struct Case {
    bool resetGroup;
    std::vector<std::string> printed;
  } cases[] = {{false, {"A", "B"}}, {true, {"A", "B", "B"}}};
  for (const Case& c : cases) {
    report_ = std::make_unique<TEngineReport>();
    // The memo shows the first value of each record and the group breaks on the second. The second
    // value changes between the third and fourth record while the first stays "B", so the fourth
    // prints again just when the group resets the memo; the second and fifth are suppressed in
    // both cases.
    report_->SetData({"A,1", "A,1", "B,1", "B,2", "B,2"});
    TrpGroup* group = report_->AddGroup(2, 1000, 1000);
    auto* memo = NewMemo<TrpDBMemo>(report_->AddBand<TrpDetailBand>(5000));
    memo->SetDataPipeline(report_->Report()->DataPipeline());
    memo->SetDataField("F1");
    memo->SetSuppressRepeatedValues(true);
    if (c.resetGroup) memo->SetResetGroup(group);
    const MemoPages pages = MemoLinesOf(report_->Request(psAll));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], c.printed) << c.resetGroup;
  }
}

TEST_F(MemoTest, ASuppressedDataMemoStillFinishesTheTextItBegan) {
  std::string text;
  for (int i = 1; i <= 60; ++i) text += Numbered("Line ", i) + "\r\n";
  // This memo is there for the page header and the two equal records that come with it. It has no
  // text and is hidden, so the lines in the log come from the data memo beside it.
  TrpMemo* sizing = StretchingMemo("", 40.5, 60000, {"1", "1"});
  sizing->SetVisible(false);
  auto* memo = NewMemo<TrpDBMemo>(sizing->Band());
  memo->SetStretch(true);
  memo->SetSuppressRepeatedValues(true);
  // The memo gets its text from this handler on each request. The string is captured by reference
  // and must live until the run is over.
  memo->OnGetMemo = [&text](TObject*, TStrings* lines) { lines->SetText(text); };
  const MemoPages pages = MemoLinesOf(report_->Request(psAll));
  // Page two belongs to the first record, whose 60 lines split into 40 and 20. Suppression must
  // not take this continuation for a repeat; without suppression, the second record would add 60
  // more lines.
  ASSERT_EQ(LineCounts(pages), (std::vector<std::size_t>{40, 20})) << "the second record repeats: suppressed";
  EXPECT_EQ(pages[1].front(), "Line 041");
}

TEST_F(MemoTest, PageRecordsBringBackThePositionAndTheRepeatState) {
  auto* cache = new TrpCacheManager(report_->Report());
  TrpMemo* memo = NewMemo(HandBand());
  EXPECT_EQ(memo->CacheRecordSize(), 16);
  memo->SetStretch(true);
  memo->SetKeepTogether(true);
  memo->SetText("Line 001\r\nLine 002\r\nLine 003\r\nLine 004\r\n");
  SetRoom(memo, 2.5);
  memo->Init();
  // Kept together: nothing on this page, moved whole to the next.
  GenerateOnce(memo);
  EXPECT_EQ(memo->SpaceUsed(), 0);
  EXPECT_TRUE(memo->KeptTogether());
  // The room is still 2.5 lines for four lines of text, but having moved once the memo no longer
  // waits for a page that holds it whole. It prints what fits, and the position moves beyond 0.
  GenerateOnce(memo);
  const Integer resume = memo->Position();
  ASSERT_GT(resume, 0);

  auto* dbMemo = NewMemo<TrpDBMemo>(memo->Band());
  // Two bytes more than the plain memo's 16. A change to what either memo saves has to be matched
  // in these numbers.
  EXPECT_EQ(dbMemo->CacheRecordSize(), 18);
  dbMemo->SetSuppressRepeatedValues(true);
  GenerateOnce(dbMemo);
  ASSERT_TRUE(dbMemo->AlreadyPrinted());
  // Computed again with its text unchanged, so the memo finds the value equal to the one before.
  // That, and the reset flag below, give the record states that differ from a fresh memo's.
  dbMemo->Compute();
  ASSERT_TRUE(dbMemo->PriorValueSame());
  dbMemo->SetResetOnCompute(true);

  cache->InitFromList(std::vector<TrpCacheable*>{memo, dbMemo});
  cache->SavePage(0);
  // Wipes the state after it is saved. The check that the position is 0 again proves that the
  // values tested after RestorePage come from the page record and are not left over.
  memo->Init();
  dbMemo->Init();
  dbMemo->SetResetOnCompute(false);
  ASSERT_EQ(memo->Position(), 0);
  cache->RestorePage(0);
  EXPECT_EQ(memo->Position(), resume);
  EXPECT_TRUE(memo->OverFlow());
  EXPECT_TRUE(memo->KeptTogether());
  EXPECT_TRUE(memo->DrawComponent());
  EXPECT_TRUE(dbMemo->AlreadyPrinted());
  EXPECT_TRUE(dbMemo->PriorValueSame());
  EXPECT_TRUE(dbMemo->ResetOnCompute());
}

// Stands for a script's OnGetMemo: adds a line to the lines it is handed.
class TMemoScript : public TrpCommunicator {
 public:
  // The mask names the event this listener wants to be notified of.
  TMemoScript() : TrpCommunicator(nullptr) { EventMask().set(kEventGetMemo); }
  void EventNotify(TrpCommunicator*, Integer, TscParamList* Params) override {
    TObject* lines = nullptr;
    // Looks the parameter up by name, so the listener does not depend on its place in the list.
    Params->GetParamValue(Params->IndexOf("Lines"), lines);
    dynamic_cast<TStrings*>(lines)->Add("from the script");
  }
};

TEST_F(MemoTest, ScriptsSeeTheMemosAndFillADataMemo) {
  auto* memo = NewMemo<TrpDBMemo>(report_->AddBand<TrpDetailBand>(5000));
  memo->SetUnits(utMillimeters);
  const TscRTTIClass description = GetRTTI(TrpDBMemo::StaticClass());
  ASSERT_EQ(description, &TscTrpDBMemoRTTI::Class());
  TscValue value;
  // A TscValue has a member for each kind of value: Leading is written as a single, mmLeading is
  // read back as an integer. 1.5 mm arrive as 1500 thousandths.
  value.SingleValue = 1.5f;
  EXPECT_TRUE(description->SetPropValue(memo, "Leading", value));
  EXPECT_EQ(memo->mmLeading(), 1500) << "Leading is in the memo's units";
  ASSERT_TRUE(description->GetPropValue(memo, "mmLeading", value));
  EXPECT_EQ(value.IntegerValue, 1500);
  TscPropRec rec;
  ASSERT_TRUE(description->GetPropRec(TrpDBMemo::StaticClass(), "OnGetMemo", rec));
  EXPECT_EQ(rec.EventID, kEventGetMemo);
  ASSERT_NE(rec.Params, nullptr);
  EXPECT_EQ(rec.Params->IndexOf("Lines"), 0);
  ASSERT_TRUE(description->GetPropRec(TrpDBMemo::StaticClass(), "PrintLines", rec));
  EXPECT_TRUE(rec.ReadOnly);

  // The script fills the lines only while the report prints.
  TMemoScript script;
  memo->AddEventNotify(&script);
  EXPECT_EQ(memo->GetText(), "");
  report_->SetData({"1"});
  EXPECT_EQ(MemoLinesOf(report_->Request(psAll)), (MemoPages{{"from the script"}}));
  // The script is local to this test while the report belongs to the fixture and lives longer, so
  // the memo must let go of it before it is destroyed.
  memo->RemoveEventNotify(&script);
}

TEST_F(MemoTest, AWrittenMemoReadsBackWithItsLinesLeadingAndTabStops) {
  TrpMemo* memo = NewMemo(report_->AddBand<TrpDetailBand>(5000));
  memo->SetUserName("Notes");
  memo->SetText("first\r\nsecond\r\n");
  memo->SetLeading(1500);
  memo->SetCharWrap(true);
  TStringList stops;
  stops.Add("12000");
  memo->SetTabStopPositions(&stops);
  TMemoryStream stream;
  stream.WriteComponent(memo);
  // Keeps a copy of the bytes for the comparison at the end.
  const std::string written(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
  EXPECT_NE(written.find("mmLeading"), std::string::npos);
  // Writing leaves the stream at its end; reading has to start at the beginning.
  stream.SetPosition(0);
  auto* copy = new TrpMemo(new TComponent(report_->Report()->Owner()));
  stream.ReadComponent(copy);
  EXPECT_EQ(copy->GetText(), "first\r\nsecond\r\n");
  EXPECT_EQ(copy->mmLeading(), 1500);
  EXPECT_TRUE(copy->CharWrap());
  EXPECT_EQ(copy->StoredTabStopPositions()->CommaText(), "12000");
  // Writing the copy must give the same bytes as the original. This also covers properties that
  // the checks above do not ask for one by one.
  TMemoryStream again;
  again.WriteComponent(copy);
  EXPECT_EQ(std::string(static_cast<const char*>(again.Memory()), static_cast<std::size_t>(again.Size())), written);
}

}  // namespace
