// TrpCustomPreview: the logic behind a preview window.  Given its parent window control it puts a
// page viewer there, listens to the viewer's event notifications (94 page change, 95 print state,
// 96 status, 97 reset, 129 mouse down on the page) and to its search preview's (102, 103, 106), and
// performs the user's actions (TrpPreviewActionType) with the search preview's hooks around
// each.  It is not a control; the window that hosts it owns it.
//
// Print and E-mail asked for while the page's run is on (its calculation lets the click in: a
// two-pass report's first pass) wait for the run's end and then run once each, in the order
// pressed, from the message loop: from inside the run the e-mail's report printed nothing to the
// attachment's file ("Attachment Not Found"), and the print was dropped unsaid.  A run cancelled
// drops them.
//
// PreviewCancelled is process-wide: a cancel in any preview suppresses the page-change updates
// of every preview until the next BeforePreview or auto-search.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/controls/control_types.h"
#include "platform/ui/controls/message.h"
#include "report/core/objects/rp_communicator.h"
#include "report/preview/window/rp_preview_actions.h"
#include "report/core/types/rp_types.h"

class TStatusBar;
class TWinControl;
class TrpCustomSearchPreview;
class TrpProducer;
class TrpViewer;

bool PreviewCancelled();
void SetPreviewCancelled(bool Value);

class TrpCustomPreview : public TrpCommunicator {
  PR_CLASS(TrpCustomPreview, TrpCommunicator)

 public:
  // AOwner is the parent window control the preview builds in.
  explicit TrpCustomPreview(TComponent* AOwner);
  ~TrpCustomPreview() override;

  TWinControl* Parent() const { return parent_; }
  TrpViewer* Viewer() const { return viewer_; }
  TrpProducer* Report() const { return report_; }
  TStatusBar* StatusBar() const { return statusBar_; }
  void SetStatusBar(TStatusBar* Value);
  TrpCustomSearchPreview* SearchPreview() const { return searchPreview_.get(); }
  void GotoPage(Integer PageNo);
  void SetZoomPercentage(Integer Value);

  virtual TrpCustomSearchPreview* GetSearchPreview();
  virtual void PanelsChanged() {}
  virtual bool GetOutlineVisible() { return false; }
  virtual void PageChanged();
  virtual void PrintStateChanged() {}
  virtual void SetOutlineVisible(bool) {}
  virtual void SearchStateChanged() {}
  // The person left the search panel for the page (event 106).
  virtual void SearchPanelLeft() {}
  virtual void StatusChanged();
  virtual void ViewerReset() {}
  virtual void ViewerMouseDown() {}
  virtual void ToggleTextSearch();
  virtual void AfterPreview();
  virtual void BeforePreview();
  virtual void UpdateSearchPreview();
  virtual void Cancel();
  virtual void LanguageChanged();
  virtual void PerformPreviewAction(TrpPreviewActionType Action);
  virtual void Print();
  virtual void SetZoomSetting(TrpZoomSettingType Value);
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void Email();
  // A close asked of the window while the page's run lets messages in (its close box, Escape, the
  // window manager's close, a termination signal, as the first pages are made, or during a print
  // from the preview): the run is cancelled (the print alone, when it is the preview's print), what
  // waited for it is dropped, and the preview's close (OnClose) comes once the run is over.  Answers
  // whether the close waits; false outside a run (the window may close now).
  bool ClosesAfterTheRun();
  // Whether a close waits for the run's end (ClosesAfterTheRun), until it is made.
  bool CloseWaits() const { return closeWaits_; }

  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;

  TNotifyEvent AfterPrint;
  TNotifyEvent BeforePrint;
  TNotifyEvent OnClose;
  TNotifyEvent OnPageChange;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void RunAction(TrpPreviewActionType Action);
  // Cancel, or, while the viewer's own print is on, that print alone.
  void CancelTheRun();
  void QuietWhileBusy();
  void TellPrintOutcome();
  void PageDownOrOn();
  void PageUpOrBack();
  // While the page's run is on, Action (print, e-mail) is kept, once, for the run's end: answers
  // whether it waits.
  bool WaitsForTheRun(TrpPreviewActionType Action);
  // The run that kept actions waiting ended: they are posted to the message loop (the run's end is
  // told from inside it), or dropped when the run was cancelled.
  void ActionsAfterRun();
  void LoopWindowProc(TMessage& Message);
  HWND LoopWindow();

  TWinControl* parent_;
  TStatusBar* statusBar_ = nullptr;
  TrpViewer* viewer_ = nullptr;
  TrpProducer* report_ = nullptr;
  std::unique_ptr<TrpCustomSearchPreview, TObjectDeleter> searchPreview_;
  std::vector<TrpPreviewActionType> waiting_;   // the actions the run keeps waiting, in the order pressed
  HWND loopWindow_ = nullptr;   // hidden; the actions a run kept waiting are posted to it
  bool closeWaits_ = false;
};
