/*
 * Finds text in a report's pages and makes the draw commands that mark it. The base class swaps an
 * off-screen device for the viewer's, so that pages can be requested without turning the viewer,
 * and owns the highlights; the standard engine reads draw texts and keeps a list of pages with
 * their occurrences. A search goes from Search through SearchAllPages and SearchPage to
 * FindOccurrencesInLine, and HighlightPage later turns listed occurrences into highlights. A
 * viewer with a publisher must be set first. Messages are handled between steps, so each loop
 * tests cancelled_, which a nested CancelSearch sets.
 */
#include "report/preview/text_search/rp_text_search_engine.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/classes/components/owner_list.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/pictures/bitmap.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/preview/text_search/rp_text_search_highlighters.h"
#include "report/preview/text_search/rp_text_search_occurrence.h"
#include "report/preview/text_search/rp_text_search_page.h"
#include "report/preview/text_search/rp_text_search_page_list.h"
#include "report/preview/text_search/rp_text_search_registries.h"
#include "report/preview/text_search/rp_text_search_toolbox.h"
#include "report/preview/viewer/rp_viewer.h"

PR_IMPLEMENT_CLASS(TrpTextSearchCustomEngine)
PR_IMPLEMENT_CLASS(TrpTextSearchEngine)

// --- the base: devices, page-by-page search, highlight draw commands ---------------------------

TrpTextSearchCustomEngine::TrpTextSearchCustomEngine(TComponent* AOwner) : TrpCommunicator(AOwner) {
  for (Integer code : {kEventBeforeDrawPage, kEventAfterDrawPage, kEventDeviceReceivedPage, kEventPublisherReceivedPage})
    EventMask().set(static_cast<size_t>(code));
  offScreenDevice_.reset(CreateOffScreenDevice());
}

TrpScreenDevice* TrpTextSearchCustomEngine::CreateOffScreenDevice() {
  auto* device = NewObject<TrpScreenDevice>(nullptr);
  // Two links: the first tells of the device's end, on which Notify puts a new one in place, the
  // second brings the received pages to EventNotify.
  device->AddNotify(this);
  device->AddEventNotify(this);
  return device;
}

TrpTextSearchCustomEngine::~TrpTextSearchCustomEngine() {
  // With this set, Notify makes no replacement for the off-screen device.
  destroying_ = true;
  offScreenDevice_.reset();
  // A null viewer only unlinks and returns before offScreenDevice_, already gone here, would be
  // used.
  SetViewer(nullptr);
  SetTextSearchSettings(nullptr);
  // Named with its class because a destructor reaches no override of a derived class.
  TrpTextSearchCustomEngine::ClearHighlights();
}

void TrpTextSearchCustomEngine::ProcessPendingMessages() {
  if (Application != nullptr) Application->ProcessMessages();
}

bool TrpTextSearchCustomEngine::CaseSensitive() const { return settings_ != nullptr && settings_->CaseSensitive(); }
bool TrpTextSearchCustomEngine::WholeWord() const { return settings_ != nullptr && settings_->WholeWord(); }
bool TrpTextSearchCustomEngine::ShowAll() const { return settings_ != nullptr && settings_->ShowAll(); }
Integer TrpTextSearchCustomEngine::ViewerPageNo() const { return viewer_ == nullptr ? 0 : viewer_->GetAbsolutePageNo(); }

void TrpTextSearchCustomEngine::SetTextSearchSettings(TrpTextSearchSettings* Value) {
  // The link to the old settings is removed first. The settings are borrowed, and Notify clears
  // the pointer when their sender goes.
  if (settings_ != nullptr && settings_->WalkieTalkie() != nullptr) settings_->WalkieTalkie()->RemoveNotify(this);
  settings_ = Value;
  if (settings_ != nullptr && settings_->WalkieTalkie() != nullptr) settings_->WalkieTalkie()->AddNotify(this);
}

void TrpTextSearchCustomEngine::Unlink() {
  if (viewer_ != nullptr) viewer_->Communicator()->RemoveNotify(this);
  if (publisher_ != nullptr) publisher_->RemoveEventNotify(this);
  viewer_ = nullptr;
  publisher_ = nullptr;
}

void TrpTextSearchCustomEngine::SetViewer(TrpViewer* Value) {
  // Unlinking comes first even for the same viewer, so that setting it again picks up a publisher
  // that has changed since.
  Unlink();
  viewer_ = Value;
  if (viewer_ == nullptr) return;
  viewer_->Communicator()->AddNotify(this);
  publisher_ = viewer_->ScreenDevice()->Publisher();
  if (publisher_ == nullptr) {
    // Undone before raising, so that the engine is left with no viewer and not with half a link.
    Unlink();
    throw ESearchEngineError("TrpTextSearchCustomEngine.SetViewer: Publisher cannot be nil");
  }
  publisher_->AddEventNotify(this);
  // The off-screen device starts detached; SetScreenDeviceActive attaches it when pages are
  // needed.
  offScreenDevice_->SetPublisher(nullptr);
  if (offScreenDevice_->PageImage() != nullptr) offScreenDevice_->PageImage()->SetSize(viewer_->Width(), viewer_->Height());
}

TrpScreenDevice* TrpTextSearchCustomEngine::ActiveDevice() const {
  // The viewer's device wins whenever a viewer is set, even while pages come through the
  // off-screen one. Scale and canvas therefore fit what the viewer shows.
  return viewer_ != nullptr ? viewer_->ScreenDevice() : offScreenDevice_.get();
}

void TrpTextSearchCustomEngine::SetScreenDeviceActive(bool Active) {
  // A counter lets pairs of calls nest: after two calls with false, the first call with true still
  // leaves the off-screen device attached if the count is not above 0. Each false needs its true,
  // even when the method returns early below.
  screenDeviceActive_ += Active ? 1 : -1;
  if (viewer_ == nullptr || viewer_->ScreenDevice() == nullptr || publisher_ == nullptr) return;
  // All screen devices are detached before one is attached, so a page goes to one of them only.
  // The loop counts down so that a device leaving the list does not shift the ones still to come.
  for (Integer i = publisher_->GetDeviceCount() - 1; i >= 0; --i)
    if (auto* screen = dynamic_cast<TrpScreenDevice*>(publisher_->GetDevice(i))) screen->SetPublisher(nullptr);
  if (screenDeviceActive_ > 0) {
    viewer_->ScreenDevice()->SetPublisher(publisher_);
  } else {
    offScreenDevice_->SetPublisher(publisher_);
    AssignCanvasScale();
  }
}

void TrpTextSearchCustomEngine::AssignCanvasScale() {
  TrpScreenDevice* device = ActiveDevice();
  // The canvas is borrowed from the device and is taken only when there is a page image behind it;
  // without one the method raises, so code after it can count on a canvas.
  canvas_ = device->PageImage() == nullptr ? nullptr : device->Canvas();
  if (canvas_ == nullptr)
    throw ESearchEngineError("TrpTextSearchCustomEngine.AssignCanvasScale: Must have a non nil canvas.");
  verticalScale_ = device->ScaleY();
  horizontalScale_ = device->ScaleX();
}

TrpPage* TrpTextSearchCustomEngine::RequestPage(Integer PageNo) {
  SetScreenDeviceActive(false);
  const ScopeExit reactivate([this] { SetScreenDeviceActive(true); });
  // Cleared first, so that a request that brings no page returns null and not the page before.
  // EventNotify fills it while RequestPages runs.
  currentPage_ = nullptr;
  offScreenDevice_->PageRequest()->SetPageSetting(psSinglePage);
  offScreenDevice_->PageRequest()->SetPageRequested(PageNo);
  offScreenDevice_->RequestPages();
  // The page belongs to the off-screen device, so callers must read what they need before the next
  // request.
  return currentPage_;
}

void TrpTextSearchCustomEngine::RedrawViewerPage() {
  if (viewer_ == nullptr) return;
  TrpScreenDevice* device = viewer_->ScreenDevice();
  device->PageRequest()->SetPageSetting(psSinglePage);
  device->PageRequest()->SetPageRequested(viewer_->GetAbsolutePageNo());
  device->RequestPages();
}

// Forgets what was searched and marked but keeps the viewer, the publisher and the cancelled flag;
// loops that are still unwinding after a cancel depend on that flag.
void TrpTextSearchCustomEngine::Reset() {
  canvas_ = nullptr;
  verticalScale_ = 1.0;
  horizontalScale_ = 1.0;
  highestPageNoSearched_ = 0;
  ClearHighlights();
}

bool TrpTextSearchCustomEngine::Search(const std::string& /*Text*/) {
  // A new search is what lifts an earlier cancel.
  cancelled_ = false;
  if (viewer_ == nullptr)
    throw ESearchEngineError(
        "TrpTextSearchCustomEngine.Search: Must assign a non-nil viewer from the device in order to search.");
  if (offScreenDevice_->PageImage() == nullptr) offScreenDevice_->CreatePageImage();
  offScreenDevice_->PageImage()->SetSize(viewer_->Width(), viewer_->Height());
  AssignCanvasScale();
  // The base only prepares the image, the canvas and the scale; finding text is left to the
  // derived engine.
  return false;
}

bool TrpTextSearchCustomEngine::SearchPage(TrpPage* Page, const std::string& /*Text*/) {
  AssignCanvasScale();
  // The number only grows, so searching page 3 after page 8 leaves it at 8.
  if (Page != nullptr) highestPageNoSearched_ = std::max(highestPageNoSearched_, Page->AbsolutePageNo());
  return false;
}

Integer TrpTextSearchCustomEngine::NavigateForward(const std::string& Text, bool StopAtFirst) {
  if (viewer_ == nullptr)
    throw ESearchEngineError("TrpTextSearchCustomEngine.NavigateForward: Cannot request pages when the viewer is nil.");
  const Integer startPageNo = viewer_->GetAbsolutePageNo();
  TrpPage* page = viewer_->GetCurrentPage();
  Integer found = 0;
  bool stopped = false;
  // The walk starts after the viewer's page, not after the highest page searched. From page 4 of 8
  // with matches on 6 and 7, StopAtFirst requests 5 and 6 and returns 6; without it, pages 5 to 8
  // are requested and 7, the last match, is returned. No match gives 0.
  while (page != nullptr && !page->LastPage() && !stopped && !cancelled_) {
    page = RequestPage(page->AbsolutePageNo() + 1);
    if (page == nullptr) break;
    if (SearchPage(page, Text)) {
      found = page->AbsolutePageNo();
      stopped = StopAtFirst;
    }
    ProcessPendingMessages();
  }
  if (cancelled_) return startPageNo;
  // After a walk that was not stopped by a match, the starting page is requested again, which
  // makes it the off-screen device's page once more.
  if (!stopped) RequestPage(startPageNo);
  return found;
}

void TrpTextSearchCustomEngine::CancelSearch() {
  // Set before the check below, so running loops stop even when the missing publisher makes this
  // raise.
  cancelled_ = true;
  if (publisher_ == nullptr)
    throw ESearchEngineError(
        "TrpTextSearchCustomEngine.CancelSearch: Publisher is nil and cannot cancel the search cleanly.");
  // The publisher is cancelled with the viewer's device detached, and the devices are swapped back
  // afterwards.
  SetScreenDeviceActive(false);
  publisher_->Cancel();
  SetScreenDeviceActive(true);
  // Reset is virtual, so the derived engine's page list is emptied too, and occurrence pointers
  // taken before a cancel are no longer valid.
  Reset();
}

// --- highlights --------------------------------------------------------------------------------

TrpTextSearchDrawCommandHighlighter* TrpTextSearchCustomEngine::PreparedHighlighter(TrpDrawCommand* DrawCommand) {
  // The highlighter comes from the registry, so its options and scales are set again before each
  // use. The cast relies on the caller having tested that the class is registered.
  auto* highlighter = static_cast<TrpTextSearchDrawCommandHighlighter*>(
      TrpTextSearchDrawCommandHighlightRegistry::GetHighlighterForDrawCommand(DrawCommand));
  highlighter->SetCaseSensitive(CaseSensitive());
  highlighter->SetWholeWord(WholeWord());
  highlighter->SetVerticalScale(verticalScale_);
  highlighter->SetHorizontalScale(horizontalScale_);
  return highlighter;
}

TrpDrawCommand* TrpTextSearchCustomEngine::CreateHighlightDrawCommand(TrpDrawCommand* DrawCommand,
                                                                      TrpTextSearchOccurrence* Occurrence) {
  if (!TrpTextSearchDrawCommandHighlightRegistry::IsRegistered(DrawCommand->ClassType()))
    throw ESearchEngineError(
        "TrpTextSearchCustomEngine.CreateHighlightDrawCommand: Highlighter class not registered for draw ommand class " +
        DrawCommand->ClassName() + ".");
  TrpTextSearchDrawCommandHighlighter* highlighter = PreparedHighlighter(DrawCommand);
  BeforeCreateHighlight(highlighter, Occurrence, DrawCommand);
  TrpDrawCommand* highlight = nullptr;
  try {
    // Uses the canvas and scales taken by AssignCanvasScale, so HighlightPage must run that first.
    highlight = highlighter->CreateHighlight(DrawCommand, Occurrence, searchText_, canvas_);
  } catch (const ESearchHighlightError& error) {
    throw ESearchEngineError(
        "TrpTextSearchCustomEngine.CreateHighlightDrawCommand: Could not create highlight draw command for " +
        DrawCommand->ClassName() + ".\n" + error.what());
  }
  if (highlight != nullptr) {
    // The link lets Notify drop the highlight from the list if its page frees it; the list owns it
    // until then.
    highlight->AddNotify(this);
    highlights_.emplace_back(highlight);
  }
  AfterCreateHighlight(highlighter, DrawCommand, highlight);
  return highlight;
}

void TrpTextSearchCustomEngine::AfterCreateHighlight(TrpTextSearchDrawCommandHighlighter* /*Highlighter*/,
                                                     TrpDrawCommand* DrawCommand, TrpDrawCommand* HighlightDrawCommand) {
  // Where the highlighter made no separate object, the command itself is drawn again on the active
  // device.
  if (HighlightDrawCommand == nullptr) DrawCommand->Draw(ActiveDevice());
}

void TrpTextSearchCustomEngine::PlaceHighlights(TrpPage* Page) {
  std::vector<TrpDrawCommand*> placed;   // drawing may free one (its page's removal reaches Notify)
  for (const auto& highlight : highlights_) placed.push_back(highlight.get());
  for (TrpDrawCommand* highlight : placed) {
    BeforePlaceHighlight(highlight);
    highlight->SetPage(Page);
    highlight->Draw(ActiveDevice());
  }
}

void TrpTextSearchCustomEngine::ClearHighlights() {
  // The list is tested anew on each round, because freeing one highlight can call back into the
  // engine and change it.
  while (!highlights_.empty()) {
    // Out of the list before it is unlinked and freed: nothing it tells the engine finds it there.
    const std::unique_ptr<TrpDrawCommand, TObjectDeleter> highlight = std::move(highlights_.back());
    highlights_.pop_back();
    highlight->RemoveNotify(this);
    highlight->SetPage(nullptr);
  }
}

void TrpTextSearchCustomEngine::HighlightPage(TrpPage* /*Page*/) { AssignCanvasScale(); }

// --- links and events --------------------------------------------------------------------------

void TrpTextSearchCustomEngine::Notify(TrpCommunicator* Sender, Byte Operation) {
  if (Operation == kNotifyRemove) {
    // Heard inside the device's destructor, where raising would end the program: the engine
    // takes a new off-screen device instead.
    if (Sender == offScreenDevice_.get()) {
      // Released, as the device is already being destroyed; a reset would delete it twice.
      offScreenDevice_.release();
      if (!destroying_) offScreenDevice_.reset(CreateOffScreenDevice());
    }
    if (settings_ != nullptr && Sender == settings_->WalkieTalkie()) settings_ = nullptr;
    if (viewer_ != nullptr && Sender == viewer_->Communicator()) {
      // The publisher was reached through the viewer, so both links are dropped together.
      if (publisher_ != nullptr) publisher_->RemoveEventNotify(this);
      viewer_ = nullptr;
      publisher_ = nullptr;
    }
    // A highlight freed from outside leaves the list here, so that ClearHighlights does not free
    // it again.
    ReleaseOwned(highlights_, Sender);
  }
  TrpCommunicator::Notify(Sender, Operation);
}

void TrpTextSearchCustomEngine::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpCommunicator::EventNotify(Sender, EventID, Params);
  // The publisher's page lives only while it is handed round: the device's own copy (filled
  // right after this event) is the one kept.
  if (EventID == kEventDeviceReceivedPage && Sender == offScreenDevice_.get() && offScreenDevice_->PageWanted())
    currentPage_ = offScreenDevice_->GetPage();
  // Pages from the publisher are passed on only when it caches them, and only from the publisher
  // this engine is linked to.
  if (EventID == kEventPublisherReceivedPage && Sender == publisher_ && publisher_->CachePages() && Params != nullptr)
    PageReceived(PageOfEvent(Params));
}

// --- the standard engine: draw texts --------------------------------------------------------------

TrpTextSearchEngine::TrpTextSearchEngine(TComponent* AOwner)
    : TrpTextSearchCustomEngine(AOwner), pageSearchList_(NewObject<TrpTextSearchPageList>(nullptr)) {}

TrpTextSearchEngine::~TrpTextSearchEngine() { pageSearchList_.reset(); }

Integer TrpTextSearchEngine::GetCurrentPageNo() const { return pageSearchList_->CurrentPageNo(); }
Integer TrpTextSearchEngine::GetOccurrenceCount() const { return pageSearchList_->TotalOccurrenceCount(); }
Integer TrpTextSearchEngine::GetCurrentOccurrenceIndex() const { return pageSearchList_->AbsoluteOccurrenceIndex(); }

bool TrpTextSearchEngine::Reached(TrpTextSearchOccurrence* Occurrence) {
  // The occurrence is stored even when null, so a failed move leaves no stale one for
  // CreateSingleHighlight.
  searchOccurrence_ = Occurrence;
  return Occurrence != nullptr;
}

bool TrpTextSearchEngine::FirstOccurrence() {
  BeforeMoveBackward();
  return Reached(pageSearchList_->FirstOccurrence());
}

bool TrpTextSearchEngine::PriorOccurrence() {
  BeforeMoveBackward();
  return Reached(pageSearchList_->PriorOccurrence());
}

bool TrpTextSearchEngine::NextOccurrence() {
  BeforeMoveForward();
  return Reached(pageSearchList_->NextOccurrence());
}

bool TrpTextSearchEngine::LastOccurrence() {
  BeforeMoveForward();
  // An empty list is answered before it is asked for its last occurrence.
  if (pageSearchList_->Count() == 0) return Reached(nullptr);
  return Reached(pageSearchList_->LastOccurrence());
}

TrpTextSearchOccurrence* TrpTextSearchEngine::GotoPage(Integer PageNo) {
  // The hook is chosen by direction before the list moves; a jump to the page it is already on
  // counts as backward.
  if (pageSearchList_->CurrentPageNo() < PageNo)
    BeforeMoveForward();
  else
    BeforeMoveBackward();
  pageSearchList_->GotoPage(PageNo);
  Reached(pageSearchList_->CurrentOccurrence());
  return searchOccurrence_;
}

void TrpTextSearchEngine::SetCurrentOccurrenceIndex(Integer Index) {
  // Callers use -1 for no current occurrence, and the list's position is then left alone.
  if (Index >= 0) pageSearchList_->ResetSearchIndex(Index);
}

void TrpTextSearchEngine::Reset() {
  TrpTextSearchCustomEngine::Reset();
  pageSearchList_->Reset();
  internalAllPagesSearched_ = false;
  searchText_.clear();
  searchOccurrence_ = nullptr;
  // -1 means that no page was found.
  gotoPageNo_ = -1;
  lineHeight_ = 0;
  // Forgetting the measured command keeps its line height from being used for another text.
  lineHeightOf_ = nullptr;
}

bool TrpTextSearchEngine::Search(const std::string& Text) {
  bool found = false;
  {
    SetScreenDeviceActive(false);
    // Puts the viewer's device back also when the search raises.
    const ScopeExit reactivate([this] { SetScreenDeviceActive(true); });
    TrpTextSearchCustomEngine::Search(Text);
    searchText_ = Text;
    pageSearchList_->Reset();
    found = SearchAllPages();
  }
  // Outside the block on purpose: the viewer's device is attached again by now, so the page the
  // viewer asks for reaches it.
  if (found && Viewer()->GetAbsolutePageNo() != gotoPageNo_) Viewer()->GotoPage(gotoPageNo_);
  return found;
}

bool TrpTextSearchEngine::SearchAllPages() {
  // Nested inside Search's own call, the counter keeps the off-screen device attached after this
  // method's scope exit.
  SetScreenDeviceActive(false);
  const ScopeExit reactivate([this] { SetScreenDeviceActive(true); });
  if (OffScreenDevice()->Publisher() == nullptr)
    throw ESearchEngineError(
        "TrpTextSearchEngine.Search: The publisher is nil because the off screen device has been deactivated.");
  TrpPublisher* publisher = OffScreenDevice()->Publisher();
  // The cache serves only if it reaches the starting page. With 5 cached pages, a start at 3 reads
  // the cache, while a start at 8 requests pages.
  if (publisher->CachePages() && publisher->GetCachedPageCount() >= startingPageNo_) {
    gotoPageNo_ = SearchCachedPages();
    // A cache without a match that does not hold the whole report is followed by requests from the
    // next page on: after 5 cached pages the search continues at 6.
    if (gotoPageNo_ == -1 && !internalAllPagesSearched_ && !cancelled_) {
      startingPageNo_ = publisher->GetCachedPageCount() + 1;
      gotoPageNo_ = SearchRequestedPages();
    }
  } else {
    gotoPageNo_ = SearchRequestedPages();
  }
  // After a cancel the target becomes the page already shown, so nothing turns the viewer.
  if (cancelled_) gotoPageNo_ = ViewerPageNo();
  return !cancelled_ && gotoPageNo_ != -1;
}

Integer TrpTextSearchEngine::SearchCachedPages() {
  TrpPublisher* publisher = OffScreenDevice()->Publisher();
  const Integer cached = publisher->GetCachedPageCount();
  // The whole report is cached when the last cached page is marked as the report's last.
  const bool wholeReport = cached > 0 && publisher->GetCachedPage(cached - 1)->LastPage();
  Integer result = -1;
  bool previousLast = false;
  bool previousMatched = false;
  // A complete cache is read to its end, so every match gets listed; an incomplete one stops after
  // the first matching page, and NavigateForward finds the rest later. Starting at 3 with matches
  // on 4 and 5, a complete cache lists both and returns 4, while an incomplete one stops after 4.
  for (Integer i = std::max<Integer>(startingPageNo_, 1);
       i <= cached && !previousLast && !cancelled_ && (wholeReport || !previousMatched); ++i) {
    // Page numbers count from 1, cache positions from 0.
    TrpPage* page = publisher->GetCachedPage(i - 1);
    previousMatched = SearchPage(page, searchText_);
    if (previousMatched && result == -1) result = i;
    previousLast = page->LastPage();
    ProcessPendingMessages();
  }
  if (wholeReport) internalAllPagesSearched_ = true;
  return result;
}

Integer TrpTextSearchEngine::SearchRequestedPages() {
  // A viewer without a page has nothing to start from.
  if (ViewerPageNo() <= 0) return -1;
  for (Integer i = std::max<Integer>(startingPageNo_, 1);; ++i) {
    // The page on view is taken from the viewer itself; the others are requested off-screen.
    TrpPage* page = i == ViewerPageNo() ? Viewer()->GetCurrentPage() : RequestPage(i);
    if (page == nullptr)
      throw ESearchEngineError("TrpTextSearchCustomEngine.SearchRequestedPages: Requested page is nil.");
    // Read before the messages are handled, after which the page may no longer be the same.
    const bool last = page->LastPage();
    const bool matched = SearchPage(page, searchText_);
    ProcessPendingMessages();
    // A match wins over a cancel here; SearchAllPages tests cancelled_ again before it reports
    // success.
    if (matched) return i;
    if (last || cancelled_) return -1;
  }
}

bool TrpTextSearchEngine::SearchPage(TrpPage* Page, const std::string& Text) {
  searchText_ = Text;
  // The base raises the highest page number before the text is looked at, so a page without a
  // match counts as searched too.
  TrpTextSearchCustomEngine::SearchPage(Page, Text);
  if (Page == nullptr)
    throw ESearchEngineError("TrpSearchEngine.Search: Must pass a non-nil page object from page cache.");
  // Once the last page has been searched the flag stays set: a page searched after it (the
  // user went back) does not make the report unsearched again.
  if (Page->LastPage()) internalAllPagesSearched_ = true;
  // A listed page is not searched again, whatever Text is; a new text therefore needs the list
  // reset first. Pages without matches are not listed and are read again if asked for.
  if (pageSearchList_->IndexOfPageNo(Page->AbsolutePageNo()) != -1) return true;
  TrpTextSearchPage* searchPage = BuildSearchPage(Page, Text);
  if (searchPage == nullptr) return false;
  pageSearchList_->AddPage(searchPage);
  SendProgress();
  return true;
}

void TrpTextSearchEngine::SendProgress() { SendEventNotify(this, kEventTextSearchProgress, nullptr); }

TrpTextSearchPage* TrpTextSearchEngine::BuildSearchPage(TrpPage* Page, const std::string& Text) {
  std::unique_ptr<TrpTextSearchPage, TObjectDeleter> searchPage;
  // Occurrences found but not yet handed to the page are this function's until then: freed however
  // the build ends (a page handler or the message pump may raise between two hand-offs).
  std::vector<TrpTextSearchOccurrence*> work;
  const ScopeExit freeWork([&work] {
    for (TrpTextSearchOccurrence* occurrence : work) FreeObject(occurrence);
  });
  try {
    for (Integer index = 0; index < Page->GetDrawCommandCount() && !cancelled_; ++index) {
      TrpDrawCommand* command = Page->GetDrawCommands(index);
      if (TrpTextSearchDrawCommandHighlightRegistry::IsRegistered(command->ClassType())) {
        BuildSearchOccurrenceList(command, index, Text, work);
        // The search page is made only at the first match, so a page without any returns null.
        if (!work.empty() && searchPage == nullptr) {
          searchPage.reset(NewObject<TrpTextSearchPage>(nullptr));
          SendProgress();
        }
        for (size_t i = 0; i < work.size(); ++i) {
          // The slot is emptied as the occurrence is handed over, so freeWork does not free what
          // the page now holds.
          searchPage->AddOccurrence(std::exchange(work[i], nullptr));
          SendProgress();
          ProcessPendingMessages();
        }
        work.clear();
      }
      ProcessPendingMessages();
    }
  } catch (const ESearchEngineError&) {
    // An engine error gives up the whole page: the occurrences gathered so far are freed, and the
    // caller sees a page without a match.
    return nullptr;
  }
  // A cancelled page is dropped and not listed half searched.
  if (cancelled_ || searchPage == nullptr) return nullptr;
  searchPage->SetPageNo(Page->AbsolutePageNo());
  // Sorted before it is listed, so that stepping follows the order of the sort and not that of the
  // draw commands.
  searchPage->SortOccurrences();
  return searchPage.release();
}

void TrpTextSearchEngine::BuildSearchOccurrenceList(TrpDrawCommand* DrawCommand, Integer Index,
                                                    const std::string& Text,
                                                    std::vector<TrpTextSearchOccurrence*>& List) {
  auto* drawText = dynamic_cast<TrpDrawText*>(DrawCommand);
  // A class registered for highlighting that is not a TrpDrawText ends here, and BuildSearchPage
  // gives up the page on this error.
  if (drawText == nullptr)
    throw ESearchEngineError("TrpDrawTextSearchEngine.BuildSearchOccurrenceList: The draw command is a " +
                             DrawCommand->ClassName() + " not a TrpDrawText.");
  // The line height places an occurrence; it is measured on the first match only (measuring
  // selects the text's font into the canvas, which costs more than looking for the text).
  lineHeightOf_ = nullptr;
  Integer position = 0;
  // A memo is searched one wrapped line at a time, so text broken across two lines is not found.
  // Line numbers start at 1.
  if (drawText->IsMemo()) {
    TStrings* lines = drawText->WrappedText();
    for (Integer i = 0; i < lines->Count() && !cancelled_; ++i) {
      // A copy, because FindOccurrencesInLine cuts the string down as it goes.
      std::string line = lines->Strings(i);
      FindOccurrencesInLine(drawText, Index, line, Text, i + 1, 0, position, List);
    }
  } else {
    std::string line = drawText->Text();
    FindOccurrencesInLine(drawText, Index, line, Text, 1, 0, position, List);
  }
}

void TrpTextSearchEngine::FindOccurrencesInLine(TrpDrawText* DrawText, Integer Index, std::string& Line,
                                                const std::string& Text, Integer LineNumber, Integer /*LineOffset*/,
                                                Integer& Position, std::vector<TrpTextSearchOccurrence*>& List) {
  const TrpTextSearchToolbox* toolbox = TrpTextSearchToolboxRegistry::GetToolbox();
  // Positions count from 1, and 0 or less means not found.
  Position = toolbox->FindTextPosition(Line, Text, CaseSensitive(), WholeWord());
  // An empty Text yields no occurrence; without that test, nothing would be cut from the line and
  // the loop might not end.
  for (Integer ordinal = 1; Position > 0 && !cancelled_ && !Text.empty(); ++ordinal) {
    // Measured once for each command, however many matches its lines hold.
    if (lineHeightOf_ != DrawText) {
      lineHeight_ = toolbox->CalculateLineHeight(DrawText, canvas_, verticalScale_);
      lineHeightOf_ = DrawText;
    }
    auto* occurrence = NewObject<TrpTextSearchOccurrence>(nullptr);
    occurrence->SetDrawCommandIndex(Index);
    occurrence->SetOccurrenceIndex(ordinal);
    occurrence->SetLineNumber(LineNumber);
    occurrence->SetTop(DrawText->Top() + (LineNumber - 1) * lineHeight_);
    // The position across is not measured: the ordinal only makes later matches of a line larger,
    // so at left 50 the first two get 51 and 52.
    occurrence->SetLeft(DrawText->Left() + ordinal);
    List.push_back(occurrence);
    // Cuts everything up to the end of the match. A 3-character text found at 5 removes 4 + 3 = 7
    // characters, and the next search starts behind it. Matches therefore do not overlap: "aa" is
    // found once in "aaa".
    Line.erase(0, static_cast<size_t>(Position - 1) + Text.size());
    Position = toolbox->FindTextPosition(Line, Text, CaseSensitive(), WholeWord());
    ProcessPendingMessages();
  }
}

// --- highlighting --------------------------------------------------------------------------------

void TrpTextSearchEngine::HighlightPage(TrpPage* Page) {
  AssignCanvasScale();
  if (Page == nullptr)
    throw ESearchHighlightError(
        "TrpSearchPreview.HighlightCurrentDrawCommand: Must have a non nil page object to search within");
  // A page that is not listed has no occurrences and gets no highlight, without an error.
  if (pageSearchList_->IndexOfPageNo(Page->AbsolutePageNo()) != -1) {
    if (ShowAll()) {
      // GotoPage puts the page's first occurrence under the cursor.
      pageSearchList_->GotoPage(Page->AbsolutePageNo());
      searchOccurrence_ = pageSearchList_->CurrentOccurrence();
      CreateEntirePageHighlights(Page);
      // Making the highlights moved the cursor through the page, so it is put back on the page's
      // first occurrence.
      pageSearchList_->GotoPage(Page->AbsolutePageNo());
      searchOccurrence_ = pageSearchList_->CurrentOccurrence();
    } else {
      CreateSingleHighlight(Page);
    }
    // The highlights are placed only after all are made, so a cancel in between leaves the page
    // untouched.
    if (!cancelled_) PlaceHighlights(Page);
  }
  if (cancelled_) ClearHighlights();
}

void TrpTextSearchEngine::CreateEntirePageHighlights(TrpPage* Page) {
  // Counted before the walk, because the cursor's page can change on the last step.
  const Integer count = pageSearchList_->CurrentTextSearchPage()->OccurrenceCount();
  for (Integer i = 0; i < count && !cancelled_; ++i) {
    // Occurrences hold positions in the page's command list, so a page with fewer commands than
    // when it was searched is refused.
    if (searchOccurrence_->DrawCommandIndex() >= Page->GetDrawCommandCount())
      throw ESearchEngineError(
          "TrpTextSearchEngine.CreateEntirePageHighlights: The draw command info list is out of sync with the current "
          "viewer's page.");
    CreateHighlightDrawCommand(Page->GetDrawCommands(searchOccurrence_->DrawCommandIndex()), searchOccurrence_);
    TrpTextSearchOccurrence* next = pageSearchList_->NextOccurrence();
    // At the end of the list there is no next occurrence; the last one is taken, so that
    // searchOccurrence_ is not null.
    searchOccurrence_ = next != nullptr ? next : pageSearchList_->LastOccurrence();
    ProcessPendingMessages();
  }
}

void TrpTextSearchEngine::CreateSingleHighlight(TrpPage* Page) {
  if (Page == nullptr) throw ESearchEngineError("TrpTextSearchEngine.CreateSingleHighlight: aPage parameter is nil.");
  // One of the occurrence moves or GotoPage must have set the occurrence before a single highlight
  // can be made.
  if (searchOccurrence_ == nullptr)
    throw ESearchEngineError(
        "TrpTextSearchEngine.CreateSingleHighlight: Current draw command info is nil.  The search engine is trying to "
        "highlight a draw command which should not in the highlight draw command list.The list needs to be reset for "
        "this page and the page needs to be researched and highlighted");
  // -1 marks an occurrence without a draw command, which must not be used as a position in the
  // page.
  if (searchOccurrence_->DrawCommandIndex() == -1)
    throw ESearchEngineError(
        "TrpTextSearchEngine.CreateSingleHighlight: SearchOccurrence.DrawCommandIndex is not assigned.");
  BeforeCreateSingleHighlight(Page->GetDrawCommands(searchOccurrence_->DrawCommandIndex()), searchOccurrence_);
  CreateHighlightDrawCommand(Page->GetDrawCommands(searchOccurrence_->DrawCommandIndex()), searchOccurrence_);
}
