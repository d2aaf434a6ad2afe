/*
 * Runs a preview's text search. A command enters at PerformSearchAction, which lets one action run
 * at a time, and goes through RunSearchAction to the engine; the viewer is then moved to the
 * occurrence's page and the page is highlighted. The viewer's own drawing comes back through
 * EventNotify to PageDrawn, which searches and highlights pages the user reaches by himself. Both
 * paths share the state_ bits, currentIndex_ and the engine's list of occurrences. The viewer and
 * the status bar must be set before BeforePreview, and each BeforePreviewAction needs its
 * AfterPreviewAction, or the idle counter stays off zero and searches are refused.
 */
#include "report/preview/text_search/rp_search_preview.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/bars/status_bar.h"
#include "platform/ui/controls/win_control.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/screen.h"
#include "platform/ui/graphics/colors.h"
#include "platform/user/painting/painting.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/pages/rp_device.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/core/types/rp_messages.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/preview/text_search/rp_text_search_engine.h"
#include "report/preview/text_search/rp_text_search_registries.h"
#include "report/preview/viewer/rp_viewer.h"

PR_IMPLEMENT_CLASS(TrpSearchPreview)

namespace {

// Status panel 0's width once the search results have panel 1, in pixels.
constexpr Integer kSearchStatusPanelWidth = 275;
// "Calculating page <page> for report <documentname>".
constexpr Integer kMessageCalculatingPage = 4;

// Locks window updates of the viewer's parent for the life of the object.
class TParentUpdateLock {
 public:
  // Windows lets one window be locked at a time, so the call can fail; locked_ then stays false
  // and the destructor leaves the other holder's lock alone. A null viewer, a missing parent or a
  // parent without a handle locks nothing.
  explicit TParentUpdateLock(TrpViewer* Viewer) {
    TWinControl* parent = Viewer != nullptr ? Viewer->Parent() : nullptr;
    locked_ = parent != nullptr && parent->HandleAllocated() && LockWindowUpdate(parent->WindowHandle());
  }
  ~TParentUpdateLock() {
    if (locked_) LockWindowUpdate(nullptr);
  }
  TParentUpdateLock(const TParentUpdateLock&) = delete;
  TParentUpdateLock& operator=(const TParentUpdateLock&) = delete;

 private:
  bool locked_ = false;
};

}  // namespace

template <class F>
auto TrpSearchPreview::WithEventsHeld(F&& Body) {
  // A counter and not a flag, so that held bodies can nest: 1 goes to 0, an inner call takes it to
  // -1, and events are handled again only when the outermost call has brought it back to 1. The
  // scope exit restores it when Body raises, too.
  --eventsEnabled_;
  const ScopeExit restore([this] { ++eventsEnabled_; });
  return Body();
}

TrpSearchPreview::TrpSearchPreview(TComponent* AOwner)
    : TrpCustomSearchPreview(AOwner), settings_(NewObject<TrpTextSearchSettings>()) {
  // These are the five events EventNotify acts on; a new case there needs its code in the mask as
  // well.
  for (Integer code : {kEventBeforeDrawPage, kEventAfterDrawPage, kEventViewerReset, kEventDeviceReceivedPage,
                       kEventTextSearchProgress})
    EventMask().set(std::size_t(code));
}

TrpSearchPreview::~TrpSearchPreview() {
  // The engine goes before settings_, because ApplySettingsToEngine gave it a bare pointer to
  // them.
  FreeEngine();
  SetViewer(nullptr);
  settings_.reset();
}

void TrpSearchPreview::FreeEngine() {
  if (engine_ == nullptr) return;
  // Taken out first: whatever its unlinking and freeing tell this preview finds no engine.
  const std::unique_ptr<TrpTextSearchCustomEngine, TObjectDeleter> engine = std::move(engine_);
  // Cleared together with the engine, since CreateSearchEngine compares it to decide whether the
  // present engine can stay.
  engineClass_ = nullptr;
  engine->RemoveEventNotify(this);
  engine->OffScreenDevice()->RemoveEventNotify(this);
}

void TrpSearchPreview::SetViewer(TrpViewer* Value) {
  // The old viewer's two senders are unlinked before the pointer changes. The viewer is not owned,
  // and the engine hears of a new one only at the next ApplySettingsToEngine.
  if (viewer_ != nullptr) {
    viewer_->Communicator()->RemoveEventNotify(this);
    viewer_->ScreenDevice()->RemoveEventNotify(this);
  }
  viewer_ = Value;
  if (viewer_ == nullptr) return;
  viewer_->Communicator()->AddEventNotify(this);
  viewer_->ScreenDevice()->AddEventNotify(this);
}

// The options are copied into this object's own settings, so the caller keeps its object.
void TrpSearchPreview::SetTextSearchSettings(TrpTextSearchSettings* Value) { settings_->Assign(Value); }

void TrpSearchPreview::CreateControls(TWinControl* Panel) {
  searchPanel_ = Panel;
  // Asks for word of the panel's end, on which Notification clears searchPanel_.
  searchPanel_->FreeNotification(this);
  searchPanel_->SetVisible(searchVisible_);
}

void TrpSearchPreview::Notification(TComponent* AComponent, TOperation Operation) {
  TrpCustomSearchPreview::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == searchPanel_) searchPanel_ = nullptr;
}

void TrpSearchPreview::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpCustomSearchPreview::Notify(Sender, Operation);
  if (Operation != kNotifyRemove || Sender == nullptr) return;
  // A viewer or engine freed from outside is forgotten: its destructor cannot be refused.
  if (viewer_ != nullptr && Sender == viewer_->Communicator()) viewer_ = nullptr;
  if (Sender == engine_.get()) {
    // Released and not reset: the sender is already inside its destructor, and a reset would
    // delete it a second time.
    engine_.release();
    engineClass_ = nullptr;
  }
}

void TrpSearchPreview::BeforePreview() {
  if (viewer_ == nullptr) throw ESearchError("TrpCustomSearchPreview.BeforePreview: Must assign viewer first.");
  if (viewer_->ScreenDevice() == nullptr)
    throw ESearchError("TrpCustomSearchPreview.BeforePreview: Screen device is nil.");
  if (statusBar_ == nullptr)
    throw ESearchError("TrpCustomSearchPreview.BeforePreview: Must assign status bar first.");
  // Held to the end of the method, so that showing or hiding the panel and resetting the search
  // appear as one repaint.
  const TParentUpdateLock lock(viewer_);
  viewer_->ScreenDevice()->AddEventNotify(this);
  CreateSearchEngine();
  state_ &= Byte(~kSearchCancelled);
  settingsChanged_ = false;
  searchVisible_ = settings_->Enabled() && settings_->Visible();
  ShowSearchControls();
  // With the panel in sight the search state is left as it is. Without it, a search still active
  // is cancelled and anything else is reset.
  if (searchPanel_ != nullptr && searchPanel_->Visible()) return;
  if (IsSearchActive()) {
    CancelSearchNow();
  } else {
    ResetSearch();
    UpdateStatus();
  }
}

void TrpSearchPreview::AfterPreview() {
  state_ &= Byte(~kSearchRunning);
  settingsChanged_ = false;
  pageActionSinceSearch_ = false;
  // -1 stands for no current occurrence. The engine object itself is kept, and CreateSearchEngine
  // can use it again for the next preview.
  currentIndex_ = -1;
  searchText_.clear();
  startingPageNo_ = 1;
  if (engine_ != nullptr) engine_->Reset();
}

void TrpSearchPreview::CreateSearchEngine() {
  const std::string name = GetSearchEngineName();
  TClass engineClass = TrpTextSearchEngineRegistry::GetEngineClass(name);
  // A name the registry does not know falls back to the full search; only when that is missing too
  // does the method raise.
  if (engineClass == nullptr) engineClass = TrpTextSearchEngineRegistry::GetEngineClass("Full Search");
  if (engineClass == nullptr)
    throw ESearchError("TrpCustomSearchPreview.CreateSearchEngine: Text search engine not found in registry: " + name);
  // An engine of the same class is kept along with its links, so calling this for every preview
  // costs nothing.
  if (engineClass == engineClass_ && engine_ != nullptr) return;
  FreeEngine();
  engine_.reset(CreateInstance<TrpTextSearchCustomEngine>(engineClass, nullptr));
  engineClass_ = engineClass;
  engine_->AddEventNotify(this);
  engine_->OffScreenDevice()->AddEventNotify(this);
}

void TrpSearchPreview::ShowSearchControls() {
  if (searchPanel_ != nullptr) searchPanel_->SetVisible(searchVisible_);
  // Sent without a panel too, so that listeners learn of the change either way.
  SendEventNotify(this, kEventSearchPanelVisibility, nullptr);
}

// --- the user's commands --------------------------------------------------------------------------

void TrpSearchPreview::PerformSearchAction(TrpSearchActionType Code) {
  // The counter is off zero while a search action or a preview action runs. A search takes it from
  // 0 to -1, so a second search pressed while messages are handled returns here, whereas a cancel
  // passes and leaves the counter alone.
  if (idleCounter_ != 0 && Code != saCancel) return;
  const bool counted = Code != saCancel;
  if (counted) --idleCounter_;
  try {
    // This runs before the catch below is entered, so the counter is already back when
    // HandleSearchError starts its own saCancel. It also runs for exceptions that are not
    // ESearchError, which go on to the caller.
    const ScopeExit after([this, Code, counted] {
      // A search cancelled from inside is cleared, but stays cancelled until the next search or
      // preview action, so that the panel can say so.
      if (Code != saCancel && IsCancelled()) {
        ClearSearch();
        state_ |= kSearchCancelled;
        UpdateStatus();
      }
      if (counted) ++idleCounter_;
      UpdateStatus();
      SetBusy(false);
    });
    RunSearchAction(Code);
  } catch (const ESearchError& e) {
    HandleSearchError(e);
  }
  if (!silent_) SendEventNotify(this, kEventSearchStateChange, nullptr);
}

void TrpSearchPreview::RunSearchAction(TrpSearchActionType Code) {
  if (engine_ == nullptr) return;
  // Marks the search active even for saCancel and saClear; both of them end it again through
  // EndSearch.
  BeginSearch();
  SetBusy(true);
  switch (Code) {
    case saSearch: Search(); break;
    case saFirst: GotoFirstOccurrence(); break;
    case saNext: GotoNextOccurrence(); break;
    case saPrior: GotoPriorOccurrence(); break;
    case saLast: GotoLastOccurrence(); break;
    case saCancel: CancelSearchNow(); break;
    case saClear: ClearSearch(); break;
  }
}

void TrpSearchPreview::CancelSilently() {
  silent_ = true;
  // The scope exit makes later actions send their state change again even if the cancel raises.
  const ScopeExit loud([this] { silent_ = false; });
  PerformSearchAction(saCancel);
}

void TrpSearchPreview::ActivatePanel() {
  ResetSearch();
  searchVisible_ = true;
  if (searchPanel_ != nullptr) searchPanel_->SetEnabled(true);
}

void TrpSearchPreview::ResetSearch() {
  state_ &= Byte(~(kSearchRunning | kSearchCancelled));
  EndSearch();
  currentIndex_ = -1;
  // The search text goes as well, so a caller that wants to search after a reset must set it anew.
  searchText_.clear();
  startingPageNo_ = 1;
  pageActionSinceSearch_ = false;
  if (engine_ != nullptr) engine_->Reset();
}

void TrpSearchPreview::ClearSearch() {
  UpdateStatus();
  ResetSearch();
  RefreshViewer();
}

void TrpSearchPreview::CancelSearchNow() {
  // The flag is set before anything else, because the navigation methods up the call stack test it
  // once their message handling returns. Unlike ResetSearch, a cancel keeps the search text and
  // currentIndex_.
  state_ |= kSearchCancelled;
  EndSearch();
  if (engine_ != nullptr) engine_->CancelSearch();
  UpdateStatus();
  RefreshViewer();
}

void TrpSearchPreview::BeginSearch() {
  // While a search is active, further actions such as saNext keep the flags they find; a cancelled
  // mark is dropped only when a new search begins.
  if (IsSearchActive()) return;
  state_ &= Byte(~kSearchCancelled);
  state_ |= kSearchActive;
  if (searchPanel_ != nullptr) searchPanel_->SetColor(clBtnFace);
}

void TrpSearchPreview::SetBusy(bool On) {
  // A repeated call does nothing; otherwise a second SetBusy(true) would save the hourglass as the
  // cursor to restore. A cancel inside a running action restores the cursor early, and the outer
  // SetBusy(false) then finds nothing to do.
  if (On == busy_ || Screen == nullptr) return;
  busy_ = On;
  if (On) {
    savedCursor_ = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
  } else {
    Screen->SetCursor(savedCursor_);
  }
}

void TrpSearchPreview::HandleSearchError(const Exception& E) {
  if (Application != nullptr) Application->ShowException(E);
  // saCancel passes the idle check, so this works whatever else is running.
  PerformSearchAction(saCancel);
  SetBusy(false);
}

void TrpSearchPreview::ProcessPendingMessages() {
  if (Application != nullptr) Application->ProcessMessages();
}

void TrpSearchPreview::ApplySettingsToEngine() {
  // Done for each new search: the engine's SetViewer reads the publisher the viewer's device has
  // at that moment. The engine borrows both pointers.
  engine_->SetTextSearchSettings(settings_.get());
  engine_->SetViewer(viewer_);
}

bool TrpSearchPreview::EngineHasOccurrences() const {
  return engine_ != nullptr && engine_->GetOccurrenceCount() > 0;
}

bool TrpSearchPreview::AllPagesSearched() const { return engine_ != nullptr && engine_->InternalAllPagesSearched(); }

bool TrpSearchPreview::AtLastOccurrence() const {
  // With 5 occurrences the last index is 4, and 4 + 1 equals the count. The first test is needed
  // because an empty list with index -1 would give 0 == 0.
  return EngineHasOccurrences() && engine_->GetOccurrenceCount() == currentIndex_ + 1;
}

bool TrpSearchPreview::IsPageMark(const TrpDrawCommand* Command) const {
  if (engine_ == nullptr) return false;
  for (Integer i = 0; i < engine_->HighlightCount(); ++i)
    if (engine_->Highlights(i) == Command) return true;
  return false;
}

bool TrpSearchPreview::NeedsNewSearch() {
  // A changed search text alone is not noticed here; it takes the settings flag, a page action or
  // an empty result to start a new search.
  return settingsChanged_ || pageActionSinceSearch_ || !EngineHasOccurrences();
}

bool TrpSearchPreview::Search() {
  bool result = false;
  if (NeedsNewSearch()) {
    state_ |= kSearchRunning;
    const ScopeExit ran([this] { state_ &= Byte(~kSearchRunning); });
    ControlsToSettings();
    // Old pages and highlights are dropped before the new settings and viewer reach the engine.
    engine_->Reset();
    pageActionSinceSearch_ = false;
    ApplySettingsToEngine();
    currentIndex_ = -1;
    // With the viewer on page 7, the search starts at 7 if the option is set and at 1 otherwise.
    // ShowAllPageCheck later uses the same number to leave earlier pages unmarked.
    startingPageNo_ = settings_->SearchFromCurrentPage() ? viewer_->GetAbsolutePageNo() : 1;
    engine_->SetStartingPageNo(startingPageNo_);
    // Events are held because the engine's search can turn the viewer's page, and the draw events
    // would otherwise start highlighting in the middle of it.
    result = WithEventsHeld([this] {
      UpdateStatus();
      const bool found = engine_->Search(searchText_);
      // Cleared only after the engine returns, so a search that raised leaves the flag set and the
      // next action searches anew.
      settingsChanged_ = false;
      return found;
    });
  } else if (EngineHasOccurrences()) {
    // The known occurrences are used again. The result stays false here, as it reports only what a
    // new search found.
    GotoFirstOccurrence();
  }
  if (IsCancelled()) return result;
  if (result) GotoFirstOccurrence();
  else WithEventsHeld([this] { RefreshViewer(); });
  return result;
}

void TrpSearchPreview::GotoFirstOccurrence() {
  if (IsCancelled()) return;
  engine_->FirstOccurrence();
  ProcessPendingMessages();
  // The cancel is tested after each round of messages, since handling them can run
  // CancelSearchNow, which empties the engine.
  if (!IsCancelled()) GotoOccurrencePage(engine_->GetCurrentPageNo());
  ProcessPendingMessages();
  if (!IsCancelled()) HighlightPage();
  currentIndex_ = 0;
}

void TrpSearchPreview::GotoNextOccurrence() {
  // The engine may have stopped at the first page with a match, so the last known occurrence need
  // not be the report's last. At index 2 of 3, the search goes on to the next matching page; if
  // that brings 2 more, the count is 5 and the step to index 3 is allowed. If it brings none, the
  // method returns unmoved.
  if (AtLastOccurrence() && !AllPagesSearched()) {
    engine_->NavigateForward(searchText_, true);
    ProcessPendingMessages();
  }
  if (IsCancelled() || AtLastOccurrence() || !EngineHasOccurrences()) return;
  engine_->NextOccurrence();
  GotoOccurrencePage(engine_->GetCurrentPageNo());
  HighlightPage();
  ++currentIndex_;
}

void TrpSearchPreview::GotoPriorOccurrence() {
  // An index of 0 or -1 counts as the first, so the index cannot fall below its start.
  if (IsCancelled() || AtFirstOccurrence()) return;
  engine_->PriorOccurrence();
  GotoOccurrencePage(engine_->GetCurrentPageNo());
  HighlightPage();
  --currentIndex_;
}

void TrpSearchPreview::GotoLastOccurrence() {
  if (!AllPagesSearched()) {
    // The whole rest of the report is searched, because the last occurrence is known only then.
    engine_->NavigateForward(searchText_, false);
    ProcessPendingMessages();
  }
  if (IsCancelled() || !EngineHasOccurrences()) return;
  engine_->LastOccurrence();
  GotoOccurrencePage(engine_->GetCurrentPageNo());
  HighlightPage();
  currentIndex_ = engine_->GetOccurrenceCount() - 1;
}

bool TrpSearchPreview::GotoOccurrencePage(Integer PageNo) {
  return WithEventsHeld([this, PageNo] {
    // -1 means the engine has no page. False also comes back when the viewer already shows the
    // page, which is no failure.
    if (PageNo == -1 || IsCancelled() || viewer_->GetAbsolutePageNo() == PageNo) return false;
    // The highlights hang on the page being left, so they are taken off before the viewer moves.
    engine_->ClearHighlights();
    viewer_->GotoPage(PageNo);
    return true;
  });
}

void TrpSearchPreview::RefreshViewer() {
  if (viewer_ == nullptr || viewer_->GetCurrentPage() == nullptr) return;
  // The page is drawn into the device first and then painted on the viewer. This can send draw
  // events, so code that has just made highlights calls it with events held.
  viewer_->ScreenDevice()->DisplayPage();
  viewer_->PaintPage();
}

void TrpSearchPreview::HighlightPage() {
  if (!EngineHasOccurrences()) return;
  // Without the hold, the redraw below would send the before-draw event, and EventNotify would
  // clear the highlights just made.
  WithEventsHeld([this] {
    TrpPage* page = viewer_->GetCurrentPage();
    engine_->ClearHighlights();
    try {
      engine_->HighlightPage(page);
    } catch (const ESearchEngineError& e) {
      throw ESearchPreviewError("TrpCustomSearchPreview.HighlightPage: Cannot highlight page.\n" + e.Message());
    }
    // PageDrawn compares this number to mark the same page again when the viewer redraws it.
    if (page != nullptr) lastHighlightedPageNo_ = page->AbsolutePageNo();
    if (!IsCancelled()) RefreshViewer();
  });
}

void TrpSearchPreview::UpdateStatus() {
  if (statusBar_ == nullptr || viewer_ == nullptr || statusBar_->Panels()->Count() == 0) return;
  const TrpPage* page = viewer_->GetCurrentPage();
  if (page == nullptr) return;
  const TrpPublisher* publisher = viewer_->ScreenDevice()->Publisher();
  // The total is shown only once the publisher has seen the last page; until then the text gives
  // the page number alone.
  const bool complete = publisher != nullptr && publisher->LastPageSeen();
  statusBar_->Panels()->Items(0)->SetText(complete ? page->GetPageOfPagesText() : page->GetPageNoText());
}

void TrpSearchPreview::DisablePanel() {
  if (searchPanel_ != nullptr) {
    searchPanel_->SetEnabled(false);
    for (Integer i = 0; i < searchPanel_->ControlCount(); ++i) searchPanel_->Controls(i)->SetEnabled(false);
  }
  UpdateStatus();
}

void TrpSearchPreview::StatusChange() {
  if (statusBar_ == nullptr) return;
  if (statusBar_->SimplePanel())
    throw ESearchError(
        "TrpCustomSearchPreview.StatusChange: Must have a non SimplePanel status bar to support text search.");
  // A bar with one panel gets a second for the search results; a bar without panels is left as it
  // is.
  if (statusBar_->Panels()->Count() == 1) statusBar_->Panels()->Add();
  if (statusBar_->Panels()->Count() == 0) return;
  TStatusPanel* first = statusBar_->Panels()->Items(0);
  first->SetWidth(kSearchStatusPanelWidth);
  first->SetAlignment(taLeftJustify);
}

// --- the preview's own actions ---------------------------------------------------------------------

void TrpSearchPreview::BeforePreviewAction(TrpPreviewActionType Action) {
  // Counted before any return, because AfterPreviewAction raises the counter for every action.
  --idleCounter_;
  if (!IsSearchActive()) {
    // The cancelled mark stayed so that it could be shown; the next preview action drops it.
    if (IsCancelled()) state_ = 0;
    return;
  }
  switch (Action) {
    case paAutoSearch:
    case paClose: PerformSearchAction(saCancel); break;
    case paCancel:
      PerformSearchAction(saCancel);
      DisablePanel();
      break;
    case paFirstPage:
    case paPriorPage:
    // Moving by hand leaves the viewer away from the current occurrence, so the next saSearch
    // starts afresh.
    case paNextPage: pageActionSinceSearch_ = true; break;
    case paLastPage:
      pageActionSinceSearch_ = true;
      SearchToEnd();
      break;
    default: break;
  }
}

void TrpSearchPreview::SearchToEnd() {
  // Nothing is searched when the viewer stands before the highest page searched.
  if (engine_ == nullptr || viewer_->GetAbsolutePageNo() < engine_->HighestPageNoSearched()) return;
  state_ |= kSearchRunning;
  const ScopeExit ran([this] { state_ &= Byte(~kSearchRunning); });
  engine_->ClearHighlights();
  engine_->NavigateForward(searchText_, false);
  if (IsCancelled() || engine_->Cancelled()) {
    viewer_->ScreenDevice()->CancelReport();
    UpdateStatus();
  } else {
    // Searching ahead moved the engine on, so its cursor is put back on the occurrence this class
    // counts as current.
    engine_->SetCurrentOccurrenceIndex(currentIndex_);
  }
}

void TrpSearchPreview::BeforeGotoPage(Integer PageNo) {
  if (!IsSearchActive() || engine_ == nullptr || viewer_ == nullptr) return;
  pageActionSinceSearch_ = true;
  const Integer highest = engine_->HighestPageNoSearched();
  // Pages are searched only when the viewer is at or past the highest page searched and the target
  // lies beyond it; otherwise the skipped pages are already known.
  if (viewer_->GetAbsolutePageNo() < highest || highest >= PageNo) return;
  engine_->ClearHighlights();
  SearchPageRange(PageNo);
  engine_->SetCurrentOccurrenceIndex(currentIndex_);
}

void TrpSearchPreview::SearchPageRange(Integer Target) {
  // With pages up to 5 searched and target 9, pages 6, 7 and 8 are searched here. Page 9 is left
  // to PageDrawn, which searches it when it is drawn. Target 6 leaves no gap, and the method
  // returns.
  const Integer first = engine_->HighestPageNoSearched() + 1;
  if (first >= Target) return;
  engine_->GotoPage(first);
  for (Integer pageNo = first; pageNo < Target && !IsCancelled() && !engine_->Cancelled(); ++pageNo) {
    TrpPage* page = engine_->RequestPage(pageNo);
    if (page == nullptr) break;
    // Read before messages are handled, since they can replace the page the pointer refers to.
    const bool last = page->LastPage();
    engine_->SearchPage(page, searchText_);
    ProcessPendingMessages();
    if (last) break;
  }
}

void TrpSearchPreview::ToggleSearchPanel() {
  {
    // The lock ends with this block, so the redraw that follows reaches the screen.
    const TParentUpdateLock lock(viewer_);
    if (viewer_ != nullptr) viewer_->SetDisplaySuspended(true);
    searchVisible_ = !searchVisible_;
    settings_->SetVisible(searchVisible_);
    ShowSearchControls();
    if (viewer_ != nullptr) viewer_->SetDisplaySuspended(false);
  }
  if (searchVisible_) {
    ResetSearch();
  } else {
    if (IsSearchActive()) CancelSearchNow();
    else ResetSearch();
    RefreshViewer();
  }
  UpdateStatus();
  SendEventNotify(this, kEventSearchStateChange, nullptr);
}

// --- events ----------------------------------------------------------------------------------------

void TrpSearchPreview::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpCustomSearchPreview::EventNotify(Sender, EventID, Params);
  if (viewer_ == nullptr) return;
  const bool fromDevice = Sender == viewer_->ScreenDevice();
  // Only the draw events depend on the counter; progress, calculated pages and a viewer reset are
  // handled even while events are held.
  if (fromDevice && eventsEnabled_ > 0 && EventID == kEventBeforeDrawPage) {
    if (engine_ != nullptr) engine_->ClearHighlights();
  } else if (fromDevice && eventsEnabled_ > 0 && EventID == kEventAfterDrawPage) {
    PageDrawn();
  } else if (engine_ != nullptr && Sender == engine_->OffScreenDevice() && EventID == kEventDeviceReceivedPage) {
    ShowCalculatingPage(Params);
  } else if (Sender == viewer_->Communicator() && EventID == kEventViewerReset) {
    ResetSearch();
  } else if (Sender == engine_.get() && EventID == kEventTextSearchProgress) {
    StatusChange();
  }
}

void TrpSearchPreview::ShowCalculatingPage(TscParamList* Params) {
  TrpPage* page = PageOfEvent(Params);
  if (statusBar_ == nullptr || statusBar_->Panels()->Count() == 0 || page == nullptr) return;
  statusBar_->Panels()->Items(0)->SetText(
      FormatMessageText(kMessageCalculatingPage, {IntToStr(page->AbsolutePageNo()), page->DocumentName()}));
}

void TrpSearchPreview::PageDrawn() {
  TrpPage* page = viewer_->GetCurrentPage();
  if (page == nullptr || page->AbsolutePageNo() == 0 || engine_ == nullptr) return;
  WithEventsHeld([this, page] {
    if (!EngineHasOccurrences()) return;
    bool answer = false;
    if (settings_->ShowAll()) {
      // The engine's cursor is moved to the drawn page, so that stepping on continues from what
      // the user sees.
      if (ShowAllPageCheck(page) && EngineHasOccurrences()) engine_->GotoPage(page->AbsolutePageNo());
      answer = EngineHasOccurrences();
    } else {
      // Without the show-all option, only the page that holds the current highlight is marked
      // again. A page beyond the searched range is still searched, which keeps the list of
      // occurrences growing as the user pages on.
      answer = page->AbsolutePageNo() == lastHighlightedPageNo_;
      if (page->AbsolutePageNo() > engine_->HighestPageNoSearched()) engine_->SearchPage(page, searchText_);
    }
    if (answer && page->GetDrawCommandCount() > 0) {
      engine_->HighlightPage(page);
      StatusChange();
      RefreshViewer();
      lastHighlightedPageNo_ = page->AbsolutePageNo();
    }
  });
  UpdateStatus();
}

bool TrpSearchPreview::ShowAllPageCheck(TrpPage* Page) {
  const Integer pageNo = Page->AbsolutePageNo();
  if (pageNo == lastHighlightedPageNo_) return true;
  // With a search begun on page 4, page 2 is refused although the viewer shows it.
  if (settings_->SearchFromCurrentPage() && pageNo < startingPageNo_) return false;
  // An unsearched page is searched now, and its match decides. A page searched earlier gives true
  // even without a match, and the engine then makes no highlight for it.
  if (pageNo > engine_->HighestPageNoSearched()) return engine_->SearchPage(Page, searchText_);
  return true;
}
