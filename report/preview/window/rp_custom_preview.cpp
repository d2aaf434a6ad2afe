#include "report/preview/window/rp_custom_preview.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/bars/status_bar.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/timers.h"
#include "report/core/hooks/rp_email_hooks.h"
#include "report/core/producer/rp_producer.h"
#include "report/core/producer/rp_run_messages.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/preview/window/rp_custom_search_preview.h"
#include "report/preview/window/rp_preview_plug_in.h"
#include "report/preview/viewer/rp_viewer.h"

PR_IMPLEMENT_CLASS(TrpCustomPreview)
PR_IMPLEMENT_CLASS(TrpCustomSearchPreview)

namespace {

bool previewCancelled = false;

// Status panel 0's width when the preview lays the status bar out itself, in pixels.
constexpr Integer kStatusPanelWidth = 275;

// Posted to the preview's hidden window: the actions a run kept waiting run.
constexpr UINT kMsgActionsAfterRun = WM_USER + 1;
// The hidden window's timer while a close waits for the run to be over; it looks every 10 ms.
constexpr UINT_PTR kCloseAfterRunTimer = 1;
constexpr UINT kCloseAfterRunMs = 10;

}  // namespace

bool PreviewCancelled() { return previewCancelled; }
void SetPreviewCancelled(bool Value) { previewCancelled = Value; }

TrpCustomPreview::TrpCustomPreview(TComponent* AOwner)
    : TrpCommunicator(AOwner), parent_(static_cast<TWinControl*>(AOwner)) {
  viewer_ = new TrpViewer(parent_);
  viewer_->SetParent(parent_);
  viewer_->SetAlign(alClient);
  for (Integer code : {kEventViewerPageChange, kEventViewerPrintStateChange, kEventViewerStatusChange,
                       kEventViewerReset, kEventSearchPanelVisibility, kEventSearchStateChange, kEventSearchPanelLeft,
                       kEventViewerMouseDown})
    EventMask().set(std::size_t(code));
  viewer_->Communicator()->AddEventNotify(this);
  // The viewer belongs to the parent, which may free it first.
  viewer_->FreeNotification(this);
}

TrpCustomPreview::~TrpCustomPreview() {
  if (loopWindow_ != nullptr) DeallocateHWnd(loopWindow_);
  searchPreview_.reset();
  if (viewer_ == nullptr) return;
  viewer_->Communicator()->RemoveEventNotify(this);
  viewer_->RemoveFreeNotification(this);
}

void TrpCustomPreview::Notification(TComponent* AComponent, TOperation Operation) {
  TrpCommunicator::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == viewer_) viewer_ = nullptr;
}

void TrpCustomPreview::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpCommunicator::Notify(Sender, Operation);
  if (Operation == kNotifyRemove && Sender != nullptr && Sender == searchPreview_.get()) searchPreview_.release();
}

void TrpCustomSearchPreview::BeforeDestruction() {
  auto* preview = dynamic_cast<TrpCustomPreview*>(Owner());
  if (preview != nullptr && preview->SearchPreview() == this && !preview->ComponentState().Contains(csDestroying))
    throw ESearchError("TrpCustomPreview.Notify: Do not attempt to free the embedded search preview object.");
  TrpCommunicator::BeforeDestruction();
}

void TrpCustomPreview::SetStatusBar(TStatusBar* Value) {
  statusBar_ = Value;
  if (searchPreview_ != nullptr) searchPreview_->SetStatusBar(Value);
}

void TrpCustomPreview::GotoPage(Integer PageNo) {
  if (searchPreview_ != nullptr) searchPreview_->BeforeGotoPage(PageNo);
  viewer_->GotoPage(PageNo);
}

void TrpCustomPreview::SetZoomPercentage(Integer Value) {
  viewer_->SetZoomPercentage(Value);
  PageChanged();
}

void TrpCustomPreview::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpCommunicator::EventNotify(Sender, EventID, Params);
  if (viewer_ != nullptr && Sender == viewer_->Communicator()) {
    switch (EventID) {
      case kEventViewerPageChange: PageChanged(); break;
      case kEventViewerPrintStateChange:
        QuietWhileBusy();
        PrintStateChanged();
        if (!waiting_.empty() && !viewer_->GetBusy()) ActionsAfterRun();
        break;
      case kEventViewerStatusChange: StatusChanged(); break;
      case kEventViewerReset: ViewerReset(); break;
      case kEventViewerMouseDown: ViewerMouseDown(); break;
      default: break;
    }
  } else if (Sender != nullptr && Sender == searchPreview_.get()) {
    if (EventID == kEventSearchPanelVisibility) PanelsChanged();
    if (EventID == kEventSearchStateChange) SearchStateChanged();
    if (EventID == kEventSearchPanelLeft) SearchPanelLeft();
  }
}

TrpCustomSearchPreview* TrpCustomPreview::GetSearchPreview() {
  if (searchPreview_ != nullptr) return searchPreview_.get();
  searchPreview_.reset(TrpPreviewPlugIn::CreateSearchPreview(this));
  if (searchPreview_ != nullptr) {
    searchPreview_->AddNotify(this);
    searchPreview_->AddEventNotify(this);
  }
  return searchPreview_.get();
}

void TrpCustomPreview::PageChanged() { OnPageChange(this); }

void TrpCustomPreview::BeforePreview() {
  SetPreviewCancelled(false);
  report_ = viewer_->Report();
  viewer_->ScreenDevice()->SetActive(true);
  viewer_->IsReady();
  if (report_ != nullptr && report_->TextSearchSettings()->Enabled()) GetSearchPreview();
  if (searchPreview_ == nullptr) return;
  searchPreview_->SetViewer(viewer_);
  searchPreview_->SetStatusBar(statusBar_);
  if (report_ != nullptr) searchPreview_->SetTextSearchSettings(report_->TextSearchSettings());
}

void TrpCustomPreview::AfterPreview() {
  viewer_->ScreenDevice()->SetActive(false);
  if (searchPreview_ != nullptr) searchPreview_->AfterPreview();
  report_ = nullptr;
}

void TrpCustomPreview::Print() {
  if (report_ == nullptr || viewer_->Printing() || WaitsForTheRun(paPrint)) return;
  BeforePrint(this);
  ScopeExit after([this] { AfterPrint(this); });
  viewer_->Print();
  TellPrintOutcome();
}

// A print that reached its printer or file says so in the status bar's last panel, which a reader
// is told (a print used to end without a word); a job a stopped queue holds says so in a box, since
// nothing comes out of the printer.
void TrpCustomPreview::TellPrintOutcome() {
  if (const std::string& held = viewer_->PrintHeldNote(); !held.empty())
    MessageBoxA(nullptr, held.c_str(), "Print", MB_OK | MB_ICONWARNING);
  const std::string& outcome = viewer_->PrintOutcome();
  if (outcome.empty() || statusBar_ == nullptr || statusBar_->SimplePanel() || statusBar_->Panels()->Count() == 0)
    return;
  TStatusPanels* panels = statusBar_->Panels();
  panels->Items(panels->Count() - 1)->SetText(outcome);
}

void TrpCustomPreview::Email() {
  if (report_ == nullptr || WaitsForTheRun(paEmail)) return;
  if (report_->SendMail()) return;
  // A send that failed says why (a cancelled dialog fails with nothing to say).
  const std::string failure = EmailFailure(report_->Email());
  if (!failure.empty()) MessageBoxA(nullptr, failure.c_str(), "Email Error", MB_OK | MB_ICONERROR);
}

// Closed at once, the form went from under the run, which went on into its freed screen device:
// rtm preview closed as it came up ended with a use after free.  The run notices the cancel at its
// next step; the close looks on a timer, whose message comes only while nothing else waits, so the
// run's own handling of messages is not kept busy by it.
bool TrpCustomPreview::ClosesAfterTheRun() {
  if (!RunLetsMessagesIn()) return false;
  CancelTheRun();
  // What was pressed meanwhile does not run once the window is to close.
  waiting_.clear();
  closeWaits_ = true;
  SetTimer(LoopWindow(), kCloseAfterRunTimer, kCloseAfterRunMs, nullptr);
  return true;
}

bool TrpCustomPreview::WaitsForTheRun(TrpPreviewActionType Action) {
  if (!viewer_->GetBusy()) return false;
  if (std::find(waiting_.begin(), waiting_.end(), Action) == waiting_.end()) waiting_.push_back(Action);
  return true;
}

void TrpCustomPreview::ActionsAfterRun() {
  if (viewer_->ScreenDevice()->JobCancelled()) {
    waiting_.clear();
    return;
  }
  PostMessageA(LoopWindow(), kMsgActionsAfterRun, 0, 0);
}

HWND TrpCustomPreview::LoopWindow() {
  if (loopWindow_ == nullptr) {
    TWndMethod method;
    method = [this](TMessage& M) { LoopWindowProc(M); };
    loopWindow_ = AllocateHWnd(method);
  }
  return loopWindow_;
}

// Each waiting action runs once, in the order pressed; one that finds a run on again (started by
// the action before it) waits for that run's end.
void TrpCustomPreview::LoopWindowProc(TMessage& Message) {
  if (Message.Msg == WM_TIMER && Message.WParam == kCloseAfterRunTimer) {
    if (RunLetsMessagesIn()) return;
    KillTimer(loopWindow_, kCloseAfterRunTimer);
    closeWaits_ = false;
    OnClose(this);
    return;
  }
  if (Message.Msg != kMsgActionsAfterRun) {
    Message.Result = DefWindowProcA(loopWindow_, Message.Msg, Message.WParam, Message.LParam);
    return;
  }
  const std::vector<TrpPreviewActionType> actions = std::exchange(waiting_, {});
  for (const TrpPreviewActionType action : actions)
    if (viewer_ != nullptr && report_ != nullptr) PerformPreviewAction(action);
}

void TrpCustomPreview::Cancel() {
  if (report_ == nullptr || !report_->Printing()) return;
  viewer_->Cancel();
  SetPreviewCancelled(true);
}

// The preview's own print stops alone: the pages it shows stay, and so does the toolbar.  Before,
// a cancel during that print went to the pages' device, and the print ran on to its next page and
// went out as a finished job of the pages made so far.
void TrpCustomPreview::CancelTheRun() {
  if (viewer_->Printing()) return viewer_->CancelPrint();
  Cancel();
}

void TrpCustomPreview::ToggleTextSearch() {
  if (searchPreview_ != nullptr) searchPreview_->ToggleSearchPanel();
}

void TrpCustomPreview::UpdateSearchPreview() {
  if (searchPreview_ == nullptr) return;
  if (searchPreview_->IsSearchActive()) searchPreview_->CancelSilently();
  else searchPreview_->ActivatePanel();
}

void TrpCustomPreview::LanguageChanged() {
  if (searchPreview_ != nullptr) searchPreview_->LanguageChanged();
}

void TrpCustomPreview::SetZoomSetting(TrpZoomSettingType Value) { viewer_->SetZoomSetting(Value); }

void TrpCustomPreview::PerformPreviewAction(TrpPreviewActionType Action) {
  if (searchPreview_ != nullptr) searchPreview_->BeforePreviewAction(Action);
  RunAction(Action);
  if (searchPreview_ != nullptr) searchPreview_->AfterPreviewAction(Action);
}

void TrpCustomPreview::RunAction(TrpPreviewActionType Action) {
  switch (Action) {
    case paPrint: Print(); break;
    case paEmail: Email(); break;
    case paAutoSearch:
      SetPreviewCancelled(false);
      viewer_->DisplayAutoSearchDialog();
      break;
    case paTextSearch: ToggleTextSearch(); break;
    case paWholePage: SetZoomSetting(zsWholePage); break;
    case paPageWidth: SetZoomSetting(zsPageWidth); break;
    case pa100Percent: SetZoomSetting(zs100Percent); break;
    case paFirstPage: viewer_->FirstPage(); break;
    case paPriorPage: viewer_->PriorPage(); break;
    case paNextPage: viewer_->NextPage(); break;
    case paLastPage: viewer_->LastPage(); break;
    case paCancel: CancelTheRun(); break;
    case paClose: OnClose(this); break;
  }
}

// A run's steps ("Accessing data...", "Calculating page 1 ...") show on the status bar but are not
// told one by one: when the run ends, a reader hears the texts it ended with (the page, what a
// search found).
void TrpCustomPreview::QuietWhileBusy() {
  if (statusBar_ != nullptr) statusBar_->SetLiveTexts(!viewer_->GetBusy());
}

void TrpCustomPreview::StatusChanged() {
  if (statusBar_ == nullptr) return;
  QuietWhileBusy();
  if (viewer_->GetBusy() && statusBar_->Panels()->Count() > 0)
    statusBar_->Panels()->Items(0)->SetText(viewer_->GetStatus());
  if (searchPreview_ != nullptr) {
    searchPreview_->StatusChange();
    return;
  }
  if (statusBar_->SimplePanel()) return;
  if (statusBar_->Panels()->Count() == 1) statusBar_->Panels()->Add();
  TStatusPanel* first = statusBar_->Panels()->Items(0);
  first->SetWidth(kStatusPanelWidth);
  first->SetAlignment(taLeftJustify);
}

void TrpCustomPreview::KeyDown(Word& Key, TShiftState Shift) {
  if (Shift.Contains(ssCtrl)) {
    switch (Key) {
      case VK_PRIOR: viewer_->PriorPage(); break;
      case VK_NEXT: viewer_->NextPage(); break;
      case VK_END: viewer_->LastPage(); break;
      case VK_HOME: viewer_->FirstPage(); break;
      default: break;
    }
    return;
  }
  switch (Key) {
    // Escape stops the preview's own print as its Cancel button does; else it closes the preview.
    case VK_ESCAPE: PerformPreviewAction(viewer_->Printing() ? paCancel : paClose); break;
    case VK_PRIOR: PageUpOrBack(); break;
    case VK_UP: viewer_->ScrollPage(0); break;
    case VK_NEXT: PageDownOrOn(); break;
    case VK_DOWN: viewer_->ScrollPage(1); break;
    case VK_LEFT: viewer_->ScrollPage(2); break;
    case VK_RIGHT: viewer_->ScrollPage(3); break;
    case VK_HOME: viewer_->CanScroll(0) ? viewer_->ScrollToFoot(false) : viewer_->FirstPage(); break;
    case VK_END: viewer_->CanScroll(1) ? viewer_->ScrollToFoot(true) : viewer_->LastPage(); break;
    default: break;
  }
}

// A page that shows whole, or whose foot shows, gives way to the next page, shown from its top.
void TrpCustomPreview::PageDownOrOn() {
  if (viewer_->CanScroll(1)) return viewer_->ScrollPage(1);
  const Integer before = viewer_->GetAbsolutePageNo();
  viewer_->NextPage();
  if (viewer_->GetAbsolutePageNo() != before) viewer_->ScrollToFoot(false);
}

// A page that shows whole, or whose top shows, gives way to the page before, shown from its foot.
void TrpCustomPreview::PageUpOrBack() {
  if (viewer_->CanScroll(0)) return viewer_->ScrollPage(0);
  const Integer before = viewer_->GetAbsolutePageNo();
  viewer_->PriorPage();
  if (viewer_->GetAbsolutePageNo() != before) viewer_->ScrollToFoot(true);
}
