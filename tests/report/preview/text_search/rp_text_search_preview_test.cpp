// The text search preview in a preview over a six-page report whose pages are made on demand:
// "due" is on page 2 once, on page 4 twice and on page 6 once.  A counting engine registered as
// "Full Search" records every page searched, and its message pump lets a test act in the middle
// of a search, as a person pressing the panel's buttons would.
#include "report/preview/text_search/rp_text_search_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/shims/accessibility/accessibility_library.h"
#include "platform/ui/bars/status_bar.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/system/message_beep.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/printables/rp_font.h"
#include "report/core/producer/rp_producer.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/devices/screen/rp_preview_units.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/preview/window/rp_preview.h"
#include "report/preview/window/rp_preview_edit.h"
#include "report/preview/window/rp_preview_plug_in.h"
#include "report/preview/window/rp_print_preview.h"
#include "report/preview/text_search/rp_text_search_preview_unit.h"
#include "report/preview/text_search/rp_text_search_engine.h"
#include "report/preview/text_search/rp_text_search_registries.h"
#include "report/preview/viewer/rp_viewer.h"
#include "tests/support/report/test_pages.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "tests/support/ui/win_event_ear.h"
#include "toolbar/panels/rp_tbt_button.h"
#include "toolbar/themed_bars/rp_tbt_item.h"

namespace search_preview_test {
namespace {

constexpr Integer kSearchPages = 6;

// Every request runs the whole report; the publisher keeps no page, so each page a search needs
// is made again.
class TDueReport : public TrpProducer {
  PR_CLASS(TDueReport, TrpProducer)

 public:
  explicit TDueReport(TComponent* AOwner) : TrpProducer(AOwner) {
    OnPageRequest = [this](TObject*, TrpPageRequest*) { Generate(); };
  }
  void Generate() {
    for (Integer no = 1; no <= kSearchPages; ++no) {
      PagePtr page = MakeTestPage(no, kSearchPages);
      page->GetPageDef()->SetmmWidth(100000);
      page->GetPageDef()->SetmmHeight(50000);
      AddTestText(page.get(), 5000, "Page " + std::to_string(no));
      if (no == 2 || no == 6) AddTestText(page.get(), 12000, "Total due");
      if (no == 4) AddTestText(page.get(), 12000, "due now, due later");
      Publisher()->ReceivePage(page.get());
    }
  }
};

PR_IMPLEMENT_CLASS(TDueReport)

// The engine the search preview gets: counts the searches of each page and runs Pump, the test's
// stand-in for the user, whenever the search lets messages through.
class TCountingEngine : public TrpTextSearchEngine {
  PR_CLASS(TCountingEngine, TrpTextSearchEngine)

 public:
  using TrpTextSearchEngine::TrpTextSearchEngine;
  static std::string GetName() { return "Full Search"; }
  bool SearchPage(TrpPage* Page, const std::string& Text) override {
    if (Page != nullptr) ++searched[Page->AbsolutePageNo()];
    return TrpTextSearchEngine::SearchPage(Page, Text);
  }
  static inline std::map<Integer, Integer> searched;
  static inline std::function<void(TCountingEngine*)> Pump;

 protected:
  void ProcessPendingMessages() override {
    if (Pump) Pump(this);
  }
};

PR_IMPLEMENT_CLASS(TCountingEngine)

class TextSearchPreviewTest : public uitest::UiTest {
 protected:
  static void SetUpTestSuite() {
    StartPageUnits();
    if (!IsUnitInitialized("rpScreenDevice")) InitializeUnits({rpScreenDeviceUnit});
    if (!IsUnitInitialized("rpPrintPreview")) InitializeUnits({rpPrintPreviewUnit});
    // Registered for this suite only: other suites expect empty text search registries.
    rpTextSearchPreviewUnit.initialize();
  }
  static void TearDownTestSuite() {
    rpTextSearchPreviewUnit.finalize();
    TrpTextSearchDrawCommandHighlightRegistry::Clear();
  }

  TextSearchPreviewTest() {
    TrpTextSearchEngineRegistry::Register<TCountingEngine>();
    TCountingEngine::searched.clear();
    TCountingEngine::Pump = nullptr;
    form_ = NewForm("SearchPreviewForm");
    form_->SetBounds(0, 0, 640, 480);
    bar_ = new TStatusBar(form_);
    bar_->SetParent(form_);
    bar_->Panels()->Add();
    report_ = new TDueReport(form_);
    report_->TextSearchSettings()->SetVisible(true);
    preview_ = static_cast<TrpPreview*>(TrpPreviewPlugIn::CreatePreview(form_));
    preview_->SetStatusBar(bar_);
    preview_->Viewer()->SetReport(report_);
    preview_->BeforePreview();
    preview_->Viewer()->ScreenDevice()->RequestPages();
    driver_->Settle();
    search_ = dynamic_cast<TrpTextSearchPreview*>(preview_->SearchPreview());
  }
  ~TextSearchPreviewTest() override {
    TCountingEngine::Pump = nullptr;
    FreeObject(preview_);
    TrpTextSearchEngineRegistry::UnRegister(ClassOf<TCountingEngine>());
  }

  std::string Found() const { return bar_->Panels()->Items(1)->Text(); }
  Integer Shown() const { return preview_->Viewer()->GetAbsolutePageNo(); }
  // The enabled navigation and Done buttons, as "FPNLD" with '-' for a disabled one.
  std::string Buttons() const {
    std::string states;
    const std::pair<TControl*, char> buttons[] = {{search_->FirstButton(), 'F'}, {search_->PriorButton(), 'P'},
                                                  {search_->NextButton(), 'N'}, {search_->LastButton(), 'L'},
                                                  {search_->DoneButton(), 'D'}};
    for (const auto& [button, letter] : buttons) states += button->Enabled() ? letter : '-';
    return states;
  }
  // The word typed into the find box and Enter pressed there; answers the beeps heard.
  Integer EnterSearch(const std::string& Word) {
    Integer beeps = 0;
    user::SetBeepListener([&beeps](UINT) { ++beeps; });
    search_->FindEdit()->SetFocus();
    search_->FindEdit()->SetText(Word);
    driver_->PressKey(VK_RETURN);
    user::SetBeepListener(nullptr);
    return beeps;
  }

  TForm* form_ = nullptr;
  TStatusBar* bar_ = nullptr;
  TDueReport* report_ = nullptr;
  TrpPreview* preview_ = nullptr;
  TrpTextSearchPreview* search_ = nullptr;
};

TEST_F(TextSearchPreviewTest, ANewPreviewShowsTheDefaultTextAndOnlyFindEnabled) {
  ASSERT_NE(search_, nullptr);
  EXPECT_EQ(search_->FindEdit()->Text(), "<FindText>");
  EXPECT_EQ(Buttons(), "-----");
  EXPECT_TRUE(search_->FindButton()->Enabled());
  EXPECT_EQ(search_->DoneButton()->Caption(), "Done");
  EXPECT_EQ(Found(), "");
  // The side pane's layout: Done right of Find Text, and the width the preview reads.
  EXPECT_EQ(search_->DoneButton()->Left(), search_->FindButton()->Left() + search_->FindButton()->Width() + 6);
  EXPECT_EQ(search_->RequiredWidth(), search_->DoneButton()->Left() + search_->DoneButton()->Width() + 5);
}

// The panel by keyboard: Tab walks the find box, the enabled buttons in their row and Done; a
// button showing only its image is named by its hint; Escape on a button gives the page the keys.
TEST_F(TextSearchPreviewTest, TabWalksThePanelAndEscapeOnAButtonGivesThePageTheKeys) {
  EXPECT_EQ(EnterSearch("due"), 0);
  ASSERT_EQ(Buttons(), "--NLD");
  search_->FindEdit()->SetFocus();
  std::vector<std::string> walked;
  for (int step = 0; step < 4; ++step) {
    driver_->PressKey(VK_TAB);
    walked.push_back(driver_->FocusedControl()->Name());
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"NextButton", "LastButton", "FindButton", "DoneButton"}));
  TInterfacePtr<IOleDispatch> object;
  AccessibleObjectFromWindow(search_->NextButton()->Handle(), DWORD(OBJID_CLIENT), IID_IAccessible, object);
  TOleText name;
  Supports<IAccessible>(object.get())->get_accName(VariantOfI4(CHILDID_SELF), name);
  EXPECT_EQ(name, u"Find Next");
  driver_->PressKey(VK_ESCAPE);
  EXPECT_EQ(driver_->FocusedControl(), preview_->KeyReceiver());
}

// What a reader hears of a control of the panel beyond its name.
std::u16string Described(TWinControl* Control) {
  TInterfacePtr<IOleDispatch> object;
  AccessibleObjectFromWindow(Control->Handle(), DWORD(OBJID_CLIENT), IID_IAccessible, object);
  TOleText described;
  Supports<IAccessible>(object.get())->get_accDescription(VariantOfI4(CHILDID_SELF), described);
  return described.value_or(u"");
}

// By keyboard the panel keeps the keys through a search: Enter in the find box and Space on Find
// Next leave them where they are, and Next disabled under them on the last match hands them to the
// find box.  Each move gives the panel's controls the found place as their description (the line
// of the page's reading holding the match, page and line, the found text), announced once for the
// control with the keys.  Escape (after the text it clears) gives the page the keys, as Done does.
TEST_F(TextSearchPreviewTest, ASearchThatMovesKeepsTheKeysInThePanelAndTellsWhereItStands) {
  search_->FindEdit()->SetFocus();
  search_->FindEdit()->SetText("due");
  uitest::TEventEar ear;
  struct Step {
    Word key;
    TWinControl* keys;
    std::u16string place;
    std::size_t told;   // description changes announced for the control with the keys
  } steps[] = {
      {VK_RETURN, search_->FindEdit(), u"Total due (page 2, line 2). Found 1 of 1...more...", 1},
      {VK_TAB, search_->NextButton(), u"Total due (page 2, line 2). Found 1 of 1...more...", 0},
      {VK_SPACE, search_->NextButton(), u"due now, due later (page 4, line 2). Found 2 of 3...more...", 1},
      {VK_SPACE, search_->NextButton(), u"due now, due later (page 4, line 2). Found 3 of 3...more...", 1},
      {VK_SPACE, search_->FindEdit(), u"Total due (page 6, line 2). Found 4 of 4", 1},
      {VK_ESCAPE, search_->FindEdit(), u"Total due (page 6, line 2). Found 4 of 4", 0},   // clears "due"
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(Utf16ToUtf8(step.place));
    driver_->PressKey(step.key);
    ASSERT_EQ(driver_->FocusedControl(), step.keys);
    EXPECT_EQ(Described(step.keys), step.place);
    const std::vector<uitest::THeard> told = ear.Take({EVENT_OBJECT_DESCRIPTIONCHANGE});
    EXPECT_EQ(std::count(told.begin(), told.end(), uitest::THeard{EVENT_OBJECT_DESCRIPTIONCHANGE, step.keys->Handle(), CHILDID_SELF}),
              std::ptrdiff_t(step.told));
  }
  EXPECT_EQ(Described(search_->PriorButton()), steps[4].place) << "every control that searches tells it";
  EXPECT_EQ(preview_->KeyReceiver()->PageText(), "Page 6\nTotal due\n") << "the highlight over \"due\" is not read";
  driver_->PressKey(VK_ESCAPE);
  EXPECT_EQ(driver_->FocusedControl(), preview_->KeyReceiver());
  // Done ends the search from the panel: the page has the keys, and nothing is found any more.
  EnterSearch("due");
  driver_->Click(search_->DoneButton());
  EXPECT_EQ(driver_->FocusedControl(), preview_->KeyReceiver());
  EXPECT_EQ(Described(search_->FindEdit()), u"");
}

TEST_F(TextSearchPreviewTest, EnterFindsThenNextPriorAndLastMoveThroughTheMatches) {
  EXPECT_EQ(EnterSearch("due"), 0) << "Enter is swallowed, not refused by the edit";
  EXPECT_EQ(search_->FindEdit()->Text(), "due");
  EXPECT_EQ(Shown(), 2);
  EXPECT_EQ(Found(), "Found 1 of 1...more...");
  EXPECT_EQ(Buttons(), "--NLD") << "Next stays available while pages remain";

  struct Step {
    TrpSearchActionType action;
    Integer page;
    const char* found;
    const char* buttons;
  } steps[] = {
      {saNext, 4, "Found 2 of 3...more...", "FPNLD"},
      {saNext, 4, "Found 3 of 3...more...", "FPNLD"},
      {saNext, 6, "Found 4 of 4", "FP--D"},
      {saNext, 6, "Found 4 of 4", "FP--D"},   // on the last match of a complete search: nothing
      {saPrior, 4, "Found 3 of 4", "FPNLD"},
      {saFirst, 2, "Found 1 of 4", "--NLD"},
      {saPrior, 2, "Found 1 of 4", "--NLD"},   // on the first match: nothing
      {saLast, 6, "Found 4 of 4", "FP--D"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string("to ") + step.found);
    search_->PerformSearchAction(step.action);
    EXPECT_EQ(Shown(), step.page);
    EXPECT_EQ(Found(), step.found);
    EXPECT_EQ(Buttons(), step.buttons);
  }
  for (const auto& [page, times] : TCountingEngine::searched) EXPECT_EQ(times, 1) << "page " << page;
  EXPECT_EQ(search_->DoneButton()->Caption(), "Done");
  // Done clears the search.
  driver_->Click(search_->DoneButton());
  EXPECT_FALSE(search_->IsSearchActive());
  EXPECT_EQ(Found(), "");
  EXPECT_EQ(Buttons(), "-----");
}

TEST_F(TextSearchPreviewTest, OptionChoicesChangeSettingsWithoutSearching) {
  struct Case {
    TrpTBTItem* (TrpTextSearchPreview::*item)() const;
    bool showAll, caseSensitive, wholeWord, firstPage, currentPage;
  } cases[] = {
      {&TrpTextSearchPreview::CurrentPageItem, false, false, false, false, true},
      {&TrpTextSearchPreview::FirstPageItem, false, false, false, true, false},
      {&TrpTextSearchPreview::FirstPageItem, false, false, false, false, true},
      {&TrpTextSearchPreview::CaseSensitiveItem, false, true, false, false, true},
      {&TrpTextSearchPreview::WholeWordItem, false, true, true, false, true},
      {&TrpTextSearchPreview::ShowAllItem, true, true, true, false, true},
  };
  ASSERT_TRUE(search_->FirstPageItem()->Checked());
  search_->FindButton()->SetEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE((search_->*c.item)()->Caption());
    (search_->*c.item)()->Click();
    driver_->Settle();
    EXPECT_EQ(search_->ShowAllItem()->Checked(), c.showAll);
    EXPECT_EQ(search_->CaseSensitiveItem()->Checked(), c.caseSensitive);
    EXPECT_EQ(search_->WholeWordItem()->Checked(), c.wholeWord);
    EXPECT_EQ(search_->FirstPageItem()->Checked(), c.firstPage);
    EXPECT_EQ(search_->CurrentPageItem()->Checked(), c.currentPage);
    EXPECT_TRUE(search_->FindButton()->Enabled());
    EXPECT_TRUE(search_->SettingsChanged());
    EXPECT_FALSE(search_->IsSearchActive());
  }
  EXPECT_TRUE(TCountingEngine::searched.empty()) << "no choice searched";
  EXPECT_EQ(Shown(), 1);
}

TEST_F(TextSearchPreviewTest, TheOptionMenuOpensOnTheFindBoxWithTheRightButton) {
  driver_->ChooseFromPopupMenu(search_->FindEdit(), {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_TRUE(search_->CurrentPageItem()->Checked());
  EXPECT_FALSE(search_->FirstPageItem()->Checked());
  EXPECT_FALSE(search_->IsSearchActive());
}

TEST_F(TextSearchPreviewTest, ShowAllAndOptionsInTheFoundText) {
  search_->ShowAllItem()->Click();
  search_->CaseSensitiveItem()->Click();
  search_->WholeWordItem()->Click();
  driver_->Settle();
  EnterSearch("due");
  search_->PerformSearchAction(saLast);
  const std::string gap(10, ' ');
  EXPECT_EQ(Found(), "Found 4" + gap + "Show All" + gap + "Case Sensitive" + gap + "Whole Word");
  EXPECT_EQ(Buttons(), "----D") << "Show All leaves nothing to navigate";
  // Case counts now: "Due" is found nowhere.
  EnterSearch("Due");
  EXPECT_EQ(Found(), "Found 0" + gap + "Show All" + gap + "Case Sensitive" + gap + "Whole Word");
}

TEST_F(TextSearchPreviewTest, DoneReadsCancelDuringASearchAndCancels) {
  std::string captionDuring, progress;
  TCountingEngine::Pump = [this, &captionDuring, &progress](TCountingEngine* Engine) {
    if (Engine->HighestPageNoSearched() < 2 || !captionDuring.empty()) return;
    captionDuring = search_->DoneButton()->Caption();
    progress = bar_->Panels()->Items(0)->Text();
    search_->DoneButton()->Click();
  };
  EnterSearch("due");
  EXPECT_EQ(captionDuring, "Cancel");
  EXPECT_EQ(progress.rfind("Calculating page 2 for report ", 0), 0u) << progress;
  EXPECT_TRUE(search_->IsCancelled());
  EXPECT_EQ(Found(), "Text Search Cancelled");
  EXPECT_EQ(search_->DoneButton()->Caption(), "Done");
  EXPECT_EQ(Buttons(), "-----");
  EXPECT_EQ(Shown(), 1) << "the viewer stays where it was";
  // A new search after the cancel runs in full.
  TCountingEngine::Pump = nullptr;
  EnterSearch("due");
  EXPECT_EQ(Found(), "Found 1 of 1...more...");
}

TEST_F(TextSearchPreviewTest, TypedPageDuringASearchSearchesEachPageOnTheWayOnce) {
  struct Case {
    Integer target;
    Integer shown;
    const char* found;
    Integer highest;
  } cases[] = {{5, 5, "Found 1 of 3...more...", 5}, {40, 6, "Found 1 of 4", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    TCountingEngine::searched.clear();
    EnterSearch("due");
    ASSERT_EQ(Found(), "Found 1 of 1...more...");
    preview_->GotoPage(c.target);
    driver_->Settle();
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(search_->Engine()->HighestPageNoSearched(), c.highest);
    search_->PerformSearchAction(saFirst);
    EXPECT_EQ(Found(), c.found);
    // The pages before the target by the bounded loop, the target itself when it is drawn.
    for (const auto& [page, times] : TCountingEngine::searched) EXPECT_EQ(times, 1) << "page " << page;
    EXPECT_EQ(TCountingEngine::searched.size(), std::size_t(c.highest));
  }
}

TEST_F(TextSearchPreviewTest, TheFindTextActionTogglesThePanelAndEndsASearch) {
  EnterSearch("due");
  ASSERT_TRUE(search_->IsSearchActive());
  struct Step {
    bool visible;
    const char* found;
  } steps[] = {{false, "Text Search Cancelled"}, {true, ""}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.visible);
    preview_->PerformPreviewAction(paTextSearch);
    EXPECT_EQ(search_->SearchPanel()->Visible(), step.visible);
    EXPECT_EQ(search_->TextSearchSettings()->Visible(), step.visible);
    EXPECT_FALSE(search_->IsSearchActive());
    EXPECT_EQ(Found(), step.found);
    EXPECT_EQ(Buttons(), "-----");
  }
  // The preview is idle again: a search runs.
  EnterSearch("due");
  EXPECT_EQ(Found(), "Found 1 of 1...more...");
}

TEST_F(TextSearchPreviewTest, ControlsFreedWithTheirWindowAreNotTouchedAgain) {
  EnterSearch("due");
  FreeObject(search_->DoneButton());
  EXPECT_EQ(search_->FindEdit(), nullptr);
  EXPECT_EQ(search_->NextButton(), nullptr);
  // The preview's end and a status change still run (the sanitizer sees any freed control used).
  preview_->AfterPreview();
  search_->PerformSearchAction(saNext);
  EXPECT_EQ(search_->CurrentIndex(), -1);
}

TEST_F(TextSearchPreviewTest, ASimplePanelStatusBarIsRefused) {
  bar_->SetSimplePanel(true);
  EXPECT_THROW(search_->StatusChange(), ESearchError);
}

}  // namespace
}  // namespace search_preview_test
