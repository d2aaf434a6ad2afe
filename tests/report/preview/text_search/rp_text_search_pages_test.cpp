// Text search data: the settings' rules, the sort key and order of a page's occurrences, and the
// cursor of the page list over the occurrences of several pages.
#include "report/preview/text_search/rp_text_search_page_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "report/core/settings/rp_text_search_settings.h"
#include "report/preview/text_search/rp_text_search_occurrence.h"
#include "report/preview/text_search/rp_text_search_page.h"

namespace {

// The caller gets a bare pointer and hands it to a page. After that the tests delete an occurrence
// only where they check a free from outside.
TrpTextSearchOccurrence* MakeOccurrence(Integer Top, Integer Left, Integer DrawCommandIndex = 0) {
  auto* occurrence = new TrpTextSearchOccurrence();
  occurrence->SetTop(Top);
  occurrence->SetLeft(Left);
  occurrence->SetDrawCommandIndex(DrawCommandIndex);
  return occurrence;
}

// A page numbered PageNo whose occurrences have draw command indexes Base, Base + 1, ...
TrpTextSearchPage* MakePage(Integer PageNo, Integer Count, Integer Base) {
  auto* page = new TrpTextSearchPage();
  page->SetPageNo(PageNo);
  // Tops 0, 1000, 2000 with one shared left put each occurrence on a line of its own, already in
  // reading order, so the walks below need no sort first.
  for (Integer i = 0; i < Count; ++i) page->AddOccurrence(MakeOccurrence(1000 * i, 10, Base + i));
  return page;
}

// Pages 2 and 5 holding 3 and 2 occurrences (draw command indexes 0-2 and 10-11).
std::unique_ptr<TrpTextSearchPageList> ThreeAndTwo() {
  auto list = std::make_unique<TrpTextSearchPageList>();
  // Pages must go in by rising page number, as the list's soundness check demands where asserts
  // are compiled. The gap between 2 and 5 keeps page number and list index apart: page 5 sits at
  // index 1.
  list->AddPage(MakePage(2, 3, 0));
  list->AddPage(MakePage(5, 2, 10));
  return list;
}

}  // namespace

TEST(TextSearchSettings, DefaultsVisibleRuleAndAssign) {
  TrpTextSearchSettings settings;
  EXPECT_TRUE(settings.Enabled());
  EXPECT_EQ(settings.DefaultString(), "<FindText>");
  EXPECT_FALSE(settings.CaseSensitive() || settings.ShowAll() || settings.SearchFromCurrentPage() ||
               settings.Visible() || settings.WholeWord());
  settings.SetEnabled(false);
  // Turning visible on while disabled has no effect. The rule does not lie in the getter, since
  // after Assign below Visible() answers true with Enabled() false.
  settings.SetVisible(true);
  EXPECT_FALSE(settings.Visible());

  TrpTextSearchSettings source;
  // Visible is set while the source is still enabled. With the next two calls swapped it would not
  // be taken, and the copy below would have nothing to show.
  source.SetVisible(true);
  source.SetEnabled(false);
  source.SetWholeWord(true);
  source.SetCaseSensitive(true);
  source.SetShowAll(true);
  source.SetSearchFromCurrentPage(true);
  source.SetDefaultString("due");
  settings.Assign(&source);
  EXPECT_TRUE(settings.Visible());   // copied as stored, although not enabled
  EXPECT_TRUE(settings.WholeWord() && settings.CaseSensitive() && settings.ShowAll() && settings.SearchFromCurrentPage());
  EXPECT_FALSE(settings.Enabled());
  EXPECT_EQ(settings.DefaultString(), "due");
}

TEST(TextSearchSettings, WalkieTalkieTellsItsLinksAndSurvivesAFreeFromOutside) {
  auto settings = std::make_unique<TrpTextSearchSettings>();
  TrpCommunicator listener(nullptr);
  settings->WalkieTalkie()->AddNotify(&listener);
  EXPECT_EQ(listener.GetNotifyCount(), 1);
  // Freed from outside: the settings take a new one and never touch the freed one again.
  TrpCommunicator* first = settings->WalkieTalkie();
  delete first;
  EXPECT_EQ(listener.GetNotifyCount(), 0);
  // Only non-null is checked: the allocator may place the new object at the freed one's address,
  // so comparing it with the old pointer would prove nothing.
  ASSERT_NE(settings->WalkieTalkie(), nullptr);
  settings->WalkieTalkie()->AddNotify(&listener);
  settings.reset();   // raises nothing; the link hears the removal
  EXPECT_EQ(listener.GetNotifyCount(), 0);
}

TEST(TextSearchOccurrence, DefaultsAndWindowColourStoredAsWhite) {
  TrpTextSearchOccurrence occurrence;
  EXPECT_EQ(occurrence.LineNumber(), 1);
  EXPECT_EQ(occurrence.OriginalBackgroundColor(), -1);
  EXPECT_EQ(occurrence.OriginalTextColor(), -1);
  // The high bit marks a system colour index, not an RGB value. It is stored as plain white, while
  // an ordinary colour such as 0x6A240A is kept unchanged.
  occurrence.SetOriginalBackgroundColor(static_cast<TColor>(0x80000005u));
  EXPECT_EQ(occurrence.OriginalBackgroundColor(), 0xFFFFFF);
  occurrence.SetOriginalBackgroundColor(0x6A240A);
  EXPECT_EQ(occurrence.OriginalBackgroundColor(), 0x6A240A);
}

TEST(TextSearchPage, PositionToTextKeepsTheLastEightDigits) {
  // Each number is padded with zeros to eight digits, so comparing the texts orders positions as
  // comparing the numbers would, as long as they fit in eight digits.
  EXPECT_EQ(TrpTextSearchPage::PositionToText(1234, 56), "0000123400000056");
  // Nine digits lose the leading one: 123456789 becomes 23456789, so numbers that differ only
  // above the eighth digit give the same text.
  EXPECT_EQ(TrpTextSearchPage::PositionToText(123456789, 0), "2345678900000000");
  EXPECT_EQ(TrpTextSearchPage::PositionToText(0, 7).size(), 16u);
}

TEST(TextSearchPage, SortsByLineThenInOrderFoundAndChecksIndexes) {
  TrpTextSearchPage page;
  TrpTextSearchOccurrence* secondOnLine = MakeOccurrence(5000, 2002);
  TrpTextSearchOccurrence* firstOnLine = MakeOccurrence(5000, 2001);
  // Far to the right but higher up: top 800 must win over top 5000 whatever the left, or this one
  // would sort last.
  TrpTextSearchOccurrence* lineAbove = MakeOccurrence(800, 90000);
  page.AddOccurrence(secondOnLine);
  page.AddOccurrence(firstOnLine);
  page.AddOccurrence(lineAbove);
  page.SortOccurrences();
  EXPECT_EQ(page.GetDrawCommandForIndex(0), lineAbove);
  EXPECT_EQ(page.GetDrawCommandForIndex(1), firstOnLine);
  EXPECT_EQ(page.GetDrawCommandForIndex(2), secondOnLine);
  // With three occurrences the valid indexes are 0 to 2, so -1 and 3 are the nearest misses on
  // either side.
  for (Integer bad : {-1, 3}) EXPECT_THROW(page.GetDrawCommandForIndex(bad), ESearchError);
  // An occurrence freed from outside leaves the page, which then never frees it twice.
  delete firstOnLine;
  EXPECT_EQ(page.OccurrenceCount(), 2);
}

TEST(TextSearchPageList, ResetSearchIndexTable) {
  struct Case {
    Integer n;
    Integer pageIndex, occurrenceIndex, absolute;
  };
  // The search index counts from 0 across all pages. For 4, the three occurrences of the first
  // page are passed over and 4 - 3 = 1 is left, the second occurrence of page index 1. Index 3 is
  // the first to cross over.
  for (const Case& c : std::vector<Case>{{4, 1, 1, 4}, {0, 0, 0, 3}, {2, 0, 2, 5}, {3, 1, 0, 3}}) {
    SCOPED_TRACE(c.n);
    // A fresh list for each case keeps the cursor of one case out of the next.
    auto list = ThreeAndTwo();
    list->ResetSearchIndex(c.n);
    EXPECT_EQ(list->CurrentPageIndex(), c.pageIndex);
    EXPECT_EQ(list->CurrentTextSearchPage(), list->Pages(c.pageIndex));
    EXPECT_EQ(list->CurrentOccurrenceIndex(), c.occurrenceIndex);
    EXPECT_EQ(list->AbsoluteOccurrenceIndex(), c.absolute);
  }
  auto list = ThreeAndTwo();
  // Caught by hand because the message is compared as well. Five occurrences end at index 4, so 5
  // is the first index refused.
  try {
    list->ResetSearchIndex(5);
    FAIL() << "index 5 of 5 occurrences accepted";
  } catch (const ESearchError& e) {
    EXPECT_EQ(e.Message(), "TrpTextSearchPageList.ResetSearchIndex: Cannot find the search index in the page range: 5");
  }
}

TEST(TextSearchPageList, CursorWalksEveryOccurrenceBothWays) {
  auto list = ThreeAndTwo();
  EXPECT_EQ(list->TotalOccurrenceCount(), 5);
  EXPECT_EQ(list->AbsoluteOccurrenceIndex(), -1);
  std::vector<Integer> forward;
  // The step from 2 to 10 is where the cursor leaves page 2 for page 5 without the caller's help.
  for (TrpTextSearchOccurrence* o = list->FirstOccurrence(); o != nullptr; o = list->NextOccurrence())
    forward.push_back(o->DrawCommandIndex());
  EXPECT_EQ(forward, (std::vector<Integer>{0, 1, 2, 10, 11}));
  EXPECT_EQ(list->NextOccurrence(), nullptr);   // still nothing past the end

  std::vector<Integer> backward;
  // Starts with the cursor already run off the far end, so LastOccurrence has to place it anew.
  for (TrpTextSearchOccurrence* o = list->LastOccurrence(); o != nullptr; o = list->PriorOccurrence())
    backward.push_back(o->DrawCommandIndex());
  EXPECT_EQ(backward, (std::vector<Integer>{11, 10, 2, 1, 0}));

  EXPECT_EQ(list->GotoPage(5), list->Pages(1));
  EXPECT_EQ(list->CurrentPageNo(), 5);
  // Going to a page lands on its first occurrence, here draw command 10, although the backward
  // walk had just run off the front.
  EXPECT_EQ(list->CurrentDrawCommandIndex(), 10);
  // An unknown page number keeps the page index.
  EXPECT_EQ(list->GotoPage(4), list->Pages(1));
  // More than a lookup: finding page 2 also moves the page index to 0, while the current page
  // object remains page 5. Code that reads both afterwards sees two different pages.
  EXPECT_EQ(list->IndexOfPageNo(2), 0);
  EXPECT_EQ(list->CurrentPageIndex(), 0);
  EXPECT_EQ(list->CurrentTextSearchPage(), list->Pages(1));   // the page itself stays
  EXPECT_EQ(list->IndexOfPageNo(3), -1);

  list->Reset();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(list->CurrentOccurrenceIndex(), -1);
  EXPECT_EQ(list->CurrentPageIndex(), -1);
}

TEST(TextSearchPageList, EmptyListAnswersNothingAndLastRaises) {
  TrpTextSearchPageList list;
  EXPECT_EQ(list.FirstOccurrence(), nullptr);
  EXPECT_EQ(list.CurrentOccurrence(), nullptr);
  EXPECT_EQ(list.CurrentPageNo(), -1);
  EXPECT_EQ(list.CurrentDrawCommandIndex(), -1);
  // Unlike FirstOccurrence, which answers null on an empty list, LastOccurrence raises. The
  // message names LastTextSearchPage, the step that finds no page.
  try {
    list.LastOccurrence();
    FAIL() << "LastOccurrence on an empty list";
  } catch (const ESearchError& e) {
    EXPECT_EQ(e.Message(), "TrpTextSearchPageList.LastTextSearchPage: Current page search object list is empty.");
  }
}

TEST(TextSearchPageList, PageFreedFromOutsideLeavesListAndCursor) {
  auto list = ThreeAndTwo();
  // Makes page 5 the current one, so that deleting it tests the cursor as well as the list.
  // Without this the null check below would not show that the cursor was cleared.
  list->GotoPage(5);
  delete list->Pages(1);
  EXPECT_EQ(list->Count(), 1);
  EXPECT_EQ(list->CurrentTextSearchPage(), nullptr);
  // The total drops from 5 to the 3 occurrences of page 2, so the freed page no longer counts.
  EXPECT_EQ(list->TotalOccurrenceCount(), 3);
}
