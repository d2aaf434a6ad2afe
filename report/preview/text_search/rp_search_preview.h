// TrpSearchPreview: the text search a preview embeds, without its controls.  It owns the search
// options and an engine, turns the user's commands into engine calls, keeps the viewer on the page
// of the current occurrence, highlights whatever page the viewer draws, and writes its state into
// the preview's status bar (panel 0: page and progress, panel 1: the found text, written by the
// panel class TrpTextSearchPreview).
//
// Re-entry: searches let the application's messages through after every page, so a user can press
// Cancel or choose a preview action meanwhile.  The idle counter (0: idle) refuses a second search
// action in that time, a cancel always passes; the events-enabled counter (above 0: page events
// handled) keeps the viewer's page events out of the highlight code while this class itself moves
// the viewer or highlights.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/graphics/cursors.h"
#include "report/preview/window/rp_custom_search_preview.h"

class Exception;
class TrpPage;
class TrpTextSearchCustomEngine;

enum TrpSearchActionType { saSearch, saFirst, saNext, saPrior, saLast, saCancel, saClear };

// State flags (a byte of bits).
inline constexpr Byte kSearchRunning = 0x01;   // a search pass runs inside an action
inline constexpr Byte kSearchCancelled = 0x02;
inline constexpr Byte kSearchActive = 0x04;    // a search has been started and not ended

class TrpSearchPreview : public TrpCustomSearchPreview {
  PR_CLASS(TrpSearchPreview, TrpCustomSearchPreview)

 public:
  explicit TrpSearchPreview(TComponent* AOwner);
  ~TrpSearchPreview() override;

  // What the preview calls.
  void SetViewer(TrpViewer* Value) override;
  void SetStatusBar(TStatusBar* Value) override { statusBar_ = Value; }
  void SetTextSearchSettings(TrpTextSearchSettings* Value) override;
  void SetKeyDownHandler(const TKeyEvent& Value) override { keyDownHandler_ = Value; }
  void CreateControls(TWinControl* Panel) override;
  void BeforePreview() override;
  void AfterPreview() override;
  void BeforePreviewAction(TrpPreviewActionType Action) override;
  void AfterPreviewAction(TrpPreviewActionType) override { ++idleCounter_; }
  void BeforeGotoPage(Integer PageNo) override;
  void ToggleSearchPanel() override;
  void CancelSilently() override;
  void ActivatePanel() override;
  void StatusChange() override;
  bool IsSearchActive() const override { return (state_ & kSearchActive) != 0; }
  bool IsSearchRunning() const override { return (state_ & kSearchRunning) != 0; }
  Integer RequiredWidth() const override { return requiredWidth_; }
  bool IsPageMark(const TrpDrawCommand* Command) const override;
  bool IsCancelled() const { return (state_ & kSearchCancelled) != 0; }

  // The user's commands; refused (except saCancel) while another action runs.
  void PerformSearchAction(TrpSearchActionType Code);

  TrpTextSearchSettings* TextSearchSettings() const { return settings_.get(); }
  TrpTextSearchCustomEngine* Engine() const { return engine_.get(); }
  TrpViewer* Viewer() const { return viewer_; }
  TStatusBar* StatusBar() const { return statusBar_; }
  TWinControl* SearchPanel() const { return searchPanel_; }
  Integer CurrentIndex() const { return currentIndex_; }
  const std::string& SearchText() const { return searchText_; }
  void SetSearchText(const std::string& Value) { searchText_ = Value; }
  bool SettingsChanged() const { return settingsChanged_; }
  void SetSettingsChanged(bool Value) { settingsChanged_ = Value; }
  bool SearchVisible() const { return searchVisible_; }
  bool IsPanelVisible() const override { return searchVisible_; }
  bool PageActionSinceSearch() const { return pageActionSinceSearch_; }
  Integer StartingPageNo() const { return startingPageNo_; }
  Integer LastHighlightedPageNo() const { return lastHighlightedPageNo_; }
  bool AtFirstOccurrence() const { return currentIndex_ <= 0; }
  bool AtLastOccurrence() const;

  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;

 protected:
  // The panel freed before this object (its window going first) is forgotten.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void BeginSearch();
  virtual void ControlsToSettings() = 0;
  virtual void EndSearch() { state_ &= Byte(~kSearchActive); }
  virtual void ClearSearch();
  virtual void HandleSearchError(const Exception& E);
  virtual std::string GetSearchEngineName() const { return "Full Search"; }
  virtual bool NeedsNewSearch();
  virtual bool Search();
  virtual void SetBusy(bool On);
  virtual void ShowSearchControls();
  virtual void UpdateStatus();

  void ResetSearch();
  void CancelSearchNow();
  void CreateSearchEngine();
  void ApplySettingsToEngine();
  bool GotoOccurrencePage(Integer PageNo);
  void RefreshViewer();
  void HighlightPage();
  void DisablePanel();
  bool EngineHasOccurrences() const;
  bool AllPagesSearched() const;
  void SetRequiredWidth(Integer Value) { requiredWidth_ = Value; }
  const TKeyEvent& KeyDownHandler() const { return keyDownHandler_; }
  // Ready for the user's next command: the pending messages handled (the cancel arrives here).
  virtual void ProcessPendingMessages();

 private:
  void GotoFirstOccurrence();
  void GotoNextOccurrence();
  void GotoPriorOccurrence();
  void GotoLastOccurrence();
  void RunSearchAction(TrpSearchActionType Code);
  void SearchToEnd();
  // Searches the pages after the highest one searched up to the page before Target, each once,
  // stopping at the report's last page and on a cancel.
  void SearchPageRange(Integer Target);
  void PageDrawn();
  bool ShowAllPageCheck(TrpPage* Page);
  void ShowCalculatingPage(TscParamList* Params);
  void FreeEngine();
  // Runs Body with the events-enabled counter lowered by one.
  template <class F>
  auto WithEventsHeld(F&& Body);

  bool busy_ = false;
  TCursor savedCursor_ = crDefault;
  bool settingsChanged_ = false;
  Integer eventsEnabled_ = 1;
  Integer idleCounter_ = 0;
  bool searchVisible_ = false;
  Integer lastHighlightedPageNo_ = 0;
  bool pageActionSinceSearch_ = false;
  bool silent_ = false;
  Integer currentIndex_ = -1;
  std::string searchText_;
  Integer startingPageNo_ = 1;
  std::unique_ptr<TrpTextSearchCustomEngine, TObjectDeleter> engine_;
  TClass engineClass_ = nullptr;
  TWinControl* searchPanel_ = nullptr;
  TStatusBar* statusBar_ = nullptr;
  std::unique_ptr<TrpTextSearchSettings, TObjectDeleter> settings_;
  Byte state_ = 0;
  TrpViewer* viewer_ = nullptr;
  Integer requiredWidth_ = 0;
  TKeyEvent keyDownHandler_;
};
