// Text search engines: find the search text in the pages a viewer shows, keep what was found as a
// TrpTextSearchPageList, move a cursor over it and highlight found places on the viewer's page.
//
// Pages the publisher already caches are searched first; further pages are generated on request,
// one at a time, through an off-screen screen device of the engine's own while the viewer's
// device is detached from the publisher (SetScreenDeviceActive: calls are paired and nest).
// Everything runs on the user interface thread; long loops let pending messages through after
// every page, draw command and occurrence, so CancelSearch can arrive meanwhile and stop them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/core/objects/rp_communicator.h"

class TCanvas;
class TObject;
class TrpDrawCommand;
class TrpDrawText;
class TrpPage;
class TrpPublisher;
class TrpScreenDevice;
class TrpTextSearchDrawCommandHighlighter;
class TrpTextSearchOccurrence;
class TrpTextSearchPage;
class TrpTextSearchPageList;
class TrpTextSearchSettings;
class TrpViewer;

// Sent to the engine's listeners while search pages fill.
inline constexpr Integer kEventTextSearchProgress = 104;

class TrpTextSearchCustomEngine : public TrpCommunicator {
  PR_CLASS(TrpTextSearchCustomEngine, TrpCommunicator)

 public:
  explicit TrpTextSearchCustomEngine(TComponent* AOwner = nullptr);
  ~TrpTextSearchCustomEngine() override;

  virtual Integer GetCurrentPageNo() const = 0;
  virtual Integer GetOccurrenceCount() const = 0;
  virtual Integer GetCurrentOccurrenceIndex() const = 0;
  virtual Integer GetGotoPageNo() const = 0;
  // The occurrence under the cursor, the one highlighted without Show All (nil: none).
  virtual TrpTextSearchOccurrence* CurrentOccurrence() const { return nullptr; }
  // A highlighter that returned no draw command changed the command itself: it is drawn again.
  virtual void AfterCreateHighlight(TrpTextSearchDrawCommandHighlighter* Highlighter, TrpDrawCommand* DrawCommand,
                                    TrpDrawCommand* HighlightDrawCommand);
  virtual void BeforeCreateHighlight(TrpTextSearchDrawCommandHighlighter*, TrpTextSearchOccurrence*,
                                     TrpDrawCommand*) {}
  virtual void BeforePlaceHighlight(TrpDrawCommand*) {}
  virtual void PageReceived(TrpPage*) {}
  virtual bool FirstOccurrence() = 0;
  virtual bool LastOccurrence() = 0;
  virtual bool NextOccurrence() = 0;
  virtual bool PriorOccurrence() = 0;
  virtual TrpTextSearchOccurrence* GotoPage(Integer PageNo) = 0;
  virtual void ClearHighlights();
  virtual void HighlightPage(TrpPage* Page);
  virtual void Reset();
  virtual void SetCurrentOccurrenceIndex(Integer Index) = 0;
  // True when an occurrence was found; the viewer then shows GotoPageNo.
  virtual bool Search(const std::string& Text);
  virtual bool SearchPage(TrpPage* Page, const std::string& Text);

  void SetTextSearchSettings(TrpTextSearchSettings* Value);
  TrpTextSearchSettings* TextSearchSettings() const { return settings_; }
  void SetViewer(TrpViewer* Value);
  TrpViewer* Viewer() const { return viewer_; }
  TrpPublisher* Publisher() const { return publisher_; }
  TrpScreenDevice* OffScreenDevice() const { return offScreenDevice_.get(); }
  // The pages after the viewer's; the last page number with a match (0: none).
  Integer NavigateForward(const std::string& Text, bool StopAtFirst);
  void CancelSearch();
  bool Cancelled() const { return cancelled_; }
  // Page N generated through the off-screen device; the page received (nil when none came).
  TrpPage* RequestPage(Integer PageNo);

  Integer StartingPageNo() const { return startingPageNo_; }
  void SetStartingPageNo(Integer Value) { startingPageNo_ = Value; }
  Integer HighestPageNoSearched() const { return highestPageNoSearched_; }
  bool InternalAllPagesSearched() const { return internalAllPagesSearched_; }
  const std::string& SearchText() const { return searchText_; }
  Integer HighlightCount() const { return static_cast<Integer>(highlights_.size()); }
  TrpDrawCommand* Highlights(Integer Index) const { return highlights_[Index].get(); }

  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;

 protected:
  // Lets the application's pending messages through (the user's cancel arrives here).
  virtual void ProcessPendingMessages();
  void SetScreenDeviceActive(bool Active);
  void AssignCanvasScale();
  void RedrawViewerPage();
  TrpDrawCommand* CreateHighlightDrawCommand(TrpDrawCommand* DrawCommand, TrpTextSearchOccurrence* Occurrence);
  void PlaceHighlights(TrpPage* Page);
  // The registered highlighter of DrawCommand's class, its options and scales the engine's.
  TrpTextSearchDrawCommandHighlighter* PreparedHighlighter(TrpDrawCommand* DrawCommand);
  // The viewer's screen device, or the off-screen device without a viewer.
  TrpScreenDevice* ActiveDevice() const;
  bool CaseSensitive() const;
  bool WholeWord() const;
  bool ShowAll() const;
  Integer ViewerPageNo() const;

  bool cancelled_ = false;
  bool internalAllPagesSearched_ = false;
  Integer startingPageNo_ = 0;
  Integer highestPageNoSearched_ = 0;
  Integer gotoPageNo_ = -1;
  std::string searchText_;
  TCanvas* canvas_ = nullptr;
  double verticalScale_ = 1.0;
  double horizontalScale_ = 1.0;
  TrpPage* currentPage_ = nullptr;

 private:
  void Unlink();
  // Owned, with no owner component; linked to the engine for notification and events.
  TrpScreenDevice* CreateOffScreenDevice();

  TrpViewer* viewer_ = nullptr;
  std::unique_ptr<TrpScreenDevice, TObjectDeleter> offScreenDevice_;
  Integer screenDeviceActive_ = 1;
  TrpPublisher* publisher_ = nullptr;
  // Freed here unless the page they are placed on frees them first.
  std::vector<std::unique_ptr<TrpDrawCommand, TObjectDeleter>> highlights_;
  TrpTextSearchSettings* settings_ = nullptr;
  bool destroying_ = false;
};

class TrpTextSearchEngine : public TrpTextSearchCustomEngine {
  PR_CLASS(TrpTextSearchEngine, TrpTextSearchCustomEngine)

 public:
  explicit TrpTextSearchEngine(TComponent* AOwner = nullptr);
  ~TrpTextSearchEngine() override;

  static std::string GetName() { return "Standard Search"; }

  Integer GetCurrentPageNo() const override;
  Integer GetOccurrenceCount() const override;
  Integer GetCurrentOccurrenceIndex() const override;
  Integer GetGotoPageNo() const override { return gotoPageNo_; }
  TrpTextSearchOccurrence* CurrentOccurrence() const override { return searchOccurrence_; }
  bool FirstOccurrence() override;
  bool LastOccurrence() override;
  bool NextOccurrence() override;
  bool PriorOccurrence() override;
  TrpTextSearchOccurrence* GotoPage(Integer PageNo) override;
  void HighlightPage(TrpPage* Page) override;
  void Reset() override;
  void SetCurrentOccurrenceIndex(Integer Index) override;
  bool Search(const std::string& Text) override;
  bool SearchPage(TrpPage* Page, const std::string& Text) override;

  virtual void BeforeCreateSingleHighlight(TrpDrawCommand*, TrpTextSearchOccurrence*) {}
  virtual void BeforeMoveBackward() {}
  virtual void BeforeMoveForward() {}
  virtual void BuildSearchOccurrenceList(TrpDrawCommand* DrawCommand, Integer Index, const std::string& Text,
                                         std::vector<TrpTextSearchOccurrence*>& List);
  virtual void FindOccurrencesInLine(TrpDrawText* DrawText, Integer Index, std::string& Line, const std::string& Text,
                                     Integer LineNumber, Integer LineOffset, Integer& Position,
                                     std::vector<TrpTextSearchOccurrence*>& List);

  TrpTextSearchPageList* PageSearchList() const { return pageSearchList_.get(); }
  TrpTextSearchOccurrence* SearchOccurrence() const { return searchOccurrence_; }
  Integer LineHeight() const { return lineHeight_; }

 protected:
  // The page's occurrences as a new search page (nil: none, or cancelled).
  TrpTextSearchPage* BuildSearchPage(TrpPage* Page, const std::string& Text);
  void SendProgress();

 private:
  bool SearchAllPages();
  Integer SearchCachedPages();
  Integer SearchRequestedPages();
  void CreateEntirePageHighlights(TrpPage* Page);
  void CreateSingleHighlight(TrpPage* Page);
  bool Reached(TrpTextSearchOccurrence* Occurrence);

  Integer lineHeight_ = 0;
  TrpDrawText* lineHeightOf_ = nullptr;   // the draw text lineHeight_ was measured for, during its search
  TrpTextSearchOccurrence* searchOccurrence_ = nullptr;
  std::unique_ptr<TrpTextSearchPageList, TObjectDeleter> pageSearchList_;
};
