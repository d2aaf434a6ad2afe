// The search engines over a six-page report shown in a viewer: "due" is on page 2 once, on page 4
// twice in one line and on a memo's third line, and on page 6 once (five occurrences).  The same
// search runs over a report whose pages are all cached and over one whose pages the engine must
// have generated through its off-screen device; a cancel arrives from the message pump.  A rich
// text's matches are spread over its height and its recoloured text is put back.
#include "report/preview/text_search/rp_text_search_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/classes/lists/string_list.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/edit/rich_edit.h"
#include "report/components/richtext/rp_draw_rich_text.h"
#include "report/components/richtext/rp_rtf_engine.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/printables/rp_font.h"
#include "report/core/producer/rp_producer.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/devices/screen/rp_preview_units.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/preview/text_search/rp_text_search_highlighters.h"
#include "report/preview/text_search/rp_text_search_occurrence.h"
#include "report/preview/text_search/rp_text_search_page.h"
#include "report/preview/text_search/rp_text_search_page_list.h"
#include "report/preview/text_search/rp_text_search_registries.h"
#include "report/preview/text_search/rp_text_search_rich_text_engine.h"
#include "report/preview/text_search/rp_text_search_rich_text_highlighter.h"
#include "report/preview/viewer/rp_viewer.h"
#include "tests/support/report/test_pages.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace text_search_engine_test {
namespace {

constexpr Integer kPages = 6;

// Every request generates the whole report; the publisher hands each device the pages it asked for.
class TSearchTestReport : public TrpProducer {
  PR_CLASS(TSearchTestReport, TrpProducer)

 public:
  explicit TSearchTestReport(TComponent* AOwner) : TrpProducer(AOwner) {
    PrinterSetup()->PageDef()->SetmmWidth(100000);
    PrinterSetup()->PageDef()->SetmmHeight(50000);
    OnPageRequest = [this](TObject*, TrpPageRequest*) { Generate(); };
  }

  void Generate() {
    ++generations;
    for (Integer no = 1; no <= kPages; ++no) {
      PagePtr page = MakeTestPage(no, kPages);
      page->GetPageDef()->SetmmWidth(100000);
      page->GetPageDef()->SetmmHeight(50000);
      AddTestText(page.get(), 5000, "Page " + std::to_string(no));
      if (no == 2 || no == 6) AddTestText(page.get(), 12000, "Total due");
      if (no == 4) {
        AddTestText(page.get(), 12000, "due now, due later");
        TrpDrawText* memo = AddTestText(page.get(), 20000, "");
        memo->SetIsMemo(true);
        TStringList lines;
        lines.SetText("first line\nsecond line\nno due here");
        memo->SetWrappedText(&lines);
        memo->SetHeight(15000);
      }
      Publisher()->ReceivePage(page.get());
    }
  }

  Integer generations = 0;
};

PR_IMPLEMENT_CLASS(TSearchTestReport)

// The message pump of the test: a cancel arrives once the engine has searched CancelAtPage; a
// handler raises at the RaiseAtPump-th pump.
template <class Engine>
class TPumpedEngine : public Engine {
 public:
  Integer CancelAtPage = 0;
  Integer RaiseAtPump = 0;
  Integer pumped = 0;

 protected:
  void ProcessPendingMessages() override {
    ++pumped;
    if (pumped == RaiseAtPump) throw Exception("a handler raised");
    if (CancelAtPage > 0 && this->HighestPageNoSearched() >= CancelAtPage && !this->Cancelled()) this->CancelSearch();
  }
};

class TextSearchEngineTest : public uitest::UiTest {
 protected:
  static void SetUpTestSuite() {
    StartPageUnits();
    InitializeUnits({rpScreenDeviceUnit});
  }
  void SetUp() override {
    form_ = NewForm("SearchForm");
    form_->SetBounds(0, 0, 640, 400);
    viewer_ = new TrpViewer(form_);
    viewer_->SetParent(form_);
    viewer_->SetAlign(alClient);
    TrpTextSearchDrawCommandHighlightRegistry::Register(TrpDrawText::StaticClass(),
                                                        TrpTextSearchSelectionHighlighter::StaticClass());
    TrpTextSearchDrawCommandHighlightRegistry::Register(TrpDrawRichText::StaticClass(),
                                                        TrpTextSearchRichTextHighlighter::StaticClass());
  }
  void TearDown() override { TrpTextSearchDrawCommandHighlightRegistry::Clear(); }

  // Shows page 1; with Cached the publisher keeps every page of that first run.
  void Open(bool Cached) {
    report_->Publisher()->SetCachePages(Cached);
    viewer_->SetZoomPercentage(100);
    viewer_->SetReport(report_.get());
    viewer_->ScreenDevice()->ResetPageRequest();
    viewer_->ScreenDevice()->RequestPages();
    driver_->Settle();
    ASSERT_EQ(viewer_->GetAbsolutePageNo(), 1);
  }
  void Prepare(TrpTextSearchCustomEngine& Engine, Integer StartingPageNo = 1) {
    Engine.Reset();
    Engine.SetTextSearchSettings(&settings_);
    Engine.SetViewer(viewer_);
    Engine.SetStartingPageNo(StartingPageNo);
  }

  std::unique_ptr<TSearchTestReport, TObjectDeleter> report_{NewObject<TSearchTestReport>(nullptr)};
  TForm* form_ = nullptr;
  TrpViewer* viewer_ = nullptr;   // the form's
  TrpTextSearchSettings settings_;
};

TEST_F(TextSearchEngineTest, CachedAndOnDemandPagesGiveTheSameOccurrences) {
  struct Case {
    const char* name;
    bool cached;
    Integer countAfterSearch;
    bool allSearched;
  } cases[] = {{"cached", true, 5, true}, {"on demand", false, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    report_.reset(NewObject<TSearchTestReport>(nullptr));
    Open(c.cached);
    TPumpedEngine<TrpTextSearchEngine> engine;
    Prepare(engine);
    const Integer generations = report_->generations;
    ASSERT_TRUE(engine.Search("due"));
    EXPECT_EQ(engine.GetGotoPageNo(), 2);
    EXPECT_EQ(viewer_->GetAbsolutePageNo(), 2);
    EXPECT_EQ(engine.GetOccurrenceCount(), c.countAfterSearch);
    EXPECT_EQ(engine.InternalAllPagesSearched(), c.allSearched);
    EXPECT_EQ(report_->generations > generations, !c.cached) << "pages generated on demand";
    EXPECT_GT(engine.pumped, 0);
    // The viewer's device has the publisher back, the off-screen one none.
    EXPECT_EQ(viewer_->ScreenDevice()->Publisher(), report_->Publisher());
    EXPECT_EQ(engine.OffScreenDevice()->Publisher(), nullptr);

    // Going on to the last page finds the rest (pages searched already count as found); the viewer
    // stays where it is.
    EXPECT_EQ(engine.NavigateForward("due", false), 6);
    EXPECT_EQ(engine.GetOccurrenceCount(), 5);
    EXPECT_TRUE(engine.InternalAllPagesSearched());
    EXPECT_EQ(viewer_->GetAbsolutePageNo(), 2);
    TrpTextSearchPageList* pages = engine.PageSearchList();
    ASSERT_EQ(pages->Count(), 3);
    EXPECT_EQ(pages->Pages(1)->PageNo(), 4);
    // Page 4: the line's two matches in found order, then the memo's third line.
    const TrpTextSearchPage* four = pages->Pages(1);
    ASSERT_EQ(four->OccurrenceCount(), 3);
    EXPECT_EQ(four->GetDrawCommandForIndex(0)->OccurrenceIndex(), 1);
    EXPECT_EQ(four->GetDrawCommandForIndex(1)->OccurrenceIndex(), 2);
    EXPECT_EQ(four->GetDrawCommandForIndex(2)->LineNumber(), 3);
    EXPECT_EQ(four->GetDrawCommandForIndex(2)->Top(), 20000 + 2 * engine.LineHeight());
    // A page already searched is not searched again.
    EXPECT_TRUE(engine.SearchPage(viewer_->GetCurrentPage(), "due"));
    EXPECT_EQ(engine.GetOccurrenceCount(), 5);
    viewer_->SetReport(nullptr);
  }
}

// A descendant's PageReceived hears the page the caching publisher hands round, not nil.
class TPageHearingEngine : public TrpTextSearchEngine {
 public:
  std::vector<Integer> heard;

 protected:
  void PageReceived(TrpPage* Page) override { heard.push_back(Page != nullptr ? Page->AbsolutePageNo() : 0); }
};

TEST_F(TextSearchEngineTest, PageReceivedHearsThePublishersPages) {
  Open(true);
  TPageHearingEngine engine;
  Prepare(engine);
  // The viewer asks for its page again: the publisher hands page 1 round (before, the hook got nil).
  viewer_->ScreenDevice()->RequestPages();
  driver_->Settle();
  EXPECT_EQ(engine.heard, (std::vector<Integer>{1}));
  viewer_->SetReport(nullptr);
}

TEST_F(TextSearchEngineTest, StartingPageAndATextFoundNowhere) {
  Open(true);
  TrpTextSearchEngine engine;
  Prepare(engine, 3);
  ASSERT_TRUE(engine.Search("due"));
  EXPECT_EQ(engine.GetGotoPageNo(), 4);
  EXPECT_EQ(viewer_->GetAbsolutePageNo(), 4);
  EXPECT_EQ(engine.GetOccurrenceCount(), 4);
  EXPECT_EQ(engine.GetCurrentPageNo(), -1) << "no cursor before the first move";
  ASSERT_TRUE(engine.FirstOccurrence());
  EXPECT_EQ(engine.GetCurrentPageNo(), 4);
  EXPECT_EQ(engine.SearchOccurrence()->OccurrenceIndex(), 1);
  ASSERT_TRUE(engine.LastOccurrence());
  EXPECT_EQ(engine.GetCurrentPageNo(), 6);
  EXPECT_EQ(engine.GetCurrentOccurrenceIndex(), 3);
  EXPECT_EQ(engine.GotoPage(4)->LineNumber(), 1);
  EXPECT_EQ(engine.GetCurrentPageNo(), 4);

  Prepare(engine);
  EXPECT_FALSE(engine.Search("absent"));
  EXPECT_EQ(engine.GetGotoPageNo(), -1);
  EXPECT_EQ(viewer_->GetAbsolutePageNo(), 4);
  EXPECT_TRUE(engine.InternalAllPagesSearched());
  EXPECT_EQ(engine.GetOccurrenceCount(), 0);
  viewer_->SetReport(nullptr);
}

TEST_F(TextSearchEngineTest, CancelFromTheMessagePumpLeavesTheListEmptyAndTheViewerUnmoved) {
  Open(false);
  TPumpedEngine<TrpTextSearchEngine> engine;
  Prepare(engine);
  engine.CancelAtPage = 2;
  EXPECT_FALSE(engine.Search("due"));
  EXPECT_TRUE(engine.Cancelled());
  EXPECT_EQ(engine.GetOccurrenceCount(), 0);
  EXPECT_EQ(engine.PageSearchList()->Count(), 0);
  EXPECT_EQ(viewer_->GetAbsolutePageNo(), 1);
  EXPECT_EQ(viewer_->ScreenDevice()->Publisher(), report_->Publisher());
  EXPECT_EQ(engine.HighlightCount(), 0);
  viewer_->SetReport(nullptr);
}

// A handler that raises between two occurrences of one page (page 4's line holds two) leaves the
// occurrences not yet handed to the page to the build, which frees them: the leak checker at exit
// sees none, at whichever pump the raise comes.
TEST_F(TextSearchEngineTest, ARaiseInsideAPageBuildLeavesNoOccurrenceBehind) {
  Open(true);
  TPumpedEngine<TrpTextSearchEngine> count;
  Prepare(count);
  ASSERT_TRUE(count.Search("due"));
  const Integer pumps = count.pumped;
  ASSERT_GT(pumps, 0);
  for (Integer at = 1; at <= pumps; ++at) {
    TPumpedEngine<TrpTextSearchEngine> engine;
    Prepare(engine);
    engine.RaiseAtPump = at;
    EXPECT_THROW(engine.Search("due"), Exception) << "pump " << at;
  }
  viewer_->SetReport(nullptr);
}

TEST_F(TextSearchEngineTest, HighlightPageMarksTheCurrentOrEveryOccurrenceAndClearsThem) {
  Open(true);
  struct Case {
    bool showAll;
    Integer highlights;
  } cases[] = {{false, 1}, {true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.showAll ? "show all" : "current only");
    settings_.SetShowAll(c.showAll);
    TrpTextSearchEngine engine;
    Prepare(engine, 4);
    ASSERT_TRUE(engine.Search("due"));
    ASSERT_TRUE(engine.FirstOccurrence());
    TrpPage* page = viewer_->GetCurrentPage();
    const Integer commands = page->GetDrawCommandCount();
    engine.HighlightPage(page);
    EXPECT_EQ(engine.HighlightCount(), c.highlights);
    EXPECT_EQ(page->GetDrawCommandCount(), commands + c.highlights);
    engine.ClearHighlights();
    EXPECT_EQ(engine.HighlightCount(), 0);
    EXPECT_EQ(page->GetDrawCommandCount(), commands);
    EXPECT_THROW(engine.HighlightPage(nullptr), ESearchHighlightError);
  }
  viewer_->SetReport(nullptr);
}

// A rich text 80 x 9 mm at 10 mm, 10 mm holding "due" three times, its text dark red.
std::unique_ptr<TrpDrawRichText, TObjectDeleter> MakeRichText() {
  std::unique_ptr<TrpDrawRichText, TObjectDeleter> rich(NewObject<TrpDrawRichText>(nullptr));
  std::unique_ptr<TCustomRichEdit, TObjectDeleter> source(CreateHiddenRichEdit(nullptr));
  const std::string text = "due first, due second, due third";
  source->Lines()->SetText(text);
  source->SelectAll();
  source->SelAttributes()->SetColor(0x0000C0);
  source->Lines()->SaveToStream(rich->RichTextStream());
  rich->SetLeft(10000);
  rich->SetTop(10000);
  rich->SetWidth(80000);
  rich->SetHeight(9000);
  rich->SetStartCharPos(0);
  rich->SetEndCharPos(Integer(text.size()));
  return rich;
}

TColor RichTextColor(const TrpDrawRichText& Command, Integer Start) {
  std::unique_ptr<TCustomRichEdit, TObjectDeleter> edit(Command.CreateLoadedRichEdit());
  edit->SetSelStart(Start);
  edit->SetSelLength(3);
  return edit->SelAttributes()->Color();
}

TEST_F(TextSearchEngineTest, RichTextMatchesSpreadOverItsHeightAndKeepTheirColours) {
  Open(true);
  TrpTextSearchRichTextEngine engine;
  EXPECT_EQ(TrpTextSearchRichTextEngine::GetName(), "Full Search");
  EXPECT_EQ(TrpTextSearchEngine::GetName(), "Standard Search");
  settings_.SetShowAll(true);
  Prepare(engine);
  TrpPage* page = viewer_->GetCurrentPage();
  page->AddDrawCommand(MakeRichText().release());
  const Integer index = page->GetDrawCommandCount() - 1;
  auto* rich = static_cast<TrpDrawRichText*>(page->GetDrawCommands(index));

  ASSERT_TRUE(engine.SearchPage(page, "due"));
  const TrpTextSearchPage* found = engine.PageSearchList()->Pages(0);
  ASSERT_EQ(found->OccurrenceCount(), 3);
  const Integer starts[] = {0, 11, 23};
  for (Integer i = 0; i < 3; ++i) {
    const TrpTextSearchOccurrence* occurrence = found->GetDrawCommandForIndex(i);
    EXPECT_EQ(occurrence->Top(), 10000 + i * 3000) << i;   // 9000 div 3 apart
    EXPECT_EQ(occurrence->LineNumber(), 0);
    EXPECT_EQ(occurrence->OccurrenceIndex(), i);
    EXPECT_EQ(occurrence->StartCharPosition(), starts[i]);
    EXPECT_EQ(occurrence->DrawCommandIndex(), index);
  }

  engine.HighlightPage(page);
  EXPECT_EQ(engine.HighlightCount(), 0) << "rich text is recoloured in place";
  for (Integer start : starts) EXPECT_EQ(RichTextColor(*rich, start), TColor(0xF0FBFF));
  engine.ClearHighlights();
  for (Integer start : starts) EXPECT_EQ(RichTextColor(*rich, start), TColor(0x0000C0));

  // One occurrence or none keeps its Top.
  std::vector<TrpTextSearchOccurrence*> one{const_cast<TrpTextSearchOccurrence*>(found->GetDrawCommandForIndex(0))};
  engine.SpreadOccurrenceTops(one, 0, 9000);
  EXPECT_EQ(one[0]->Top(), 10000);
  viewer_->SetReport(nullptr);
}

}  // namespace
}  // namespace text_search_engine_test

namespace text_search_engine_test {
namespace {

TEST_F(TextSearchEngineTest, MisuseRaisesAndAFreedOffScreenDeviceIsReplaced) {
  TrpTextSearchEngine engine;
  EXPECT_THROW(engine.Search("due"), ESearchEngineError) << "no viewer";
  EXPECT_THROW(engine.NavigateForward("due", true), ESearchEngineError) << "no viewer";
  EXPECT_THROW(engine.CancelSearch(), ESearchEngineError) << "no publisher";
  EXPECT_THROW(engine.SetViewer(viewer_), ESearchEngineError) << "the viewer shows no report";
  EXPECT_EQ(engine.Viewer(), nullptr);

  Open(true);
  Prepare(engine);
  TrpScreenDevice* first = engine.OffScreenDevice();
  FreeObject(first);
  ASSERT_NE(engine.OffScreenDevice(), nullptr);
  EXPECT_NE(engine.OffScreenDevice(), first);
  EXPECT_TRUE(engine.Search("due")) << "the new device searches";
  EXPECT_EQ(engine.GetGotoPageNo(), 2);
  viewer_->SetReport(nullptr);
}

}  // namespace
}  // namespace text_search_engine_test
