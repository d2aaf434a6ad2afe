/*
 * Keeps a device's job state and decides for each arriving page whether it is wanted, to be
 * discarded, or the last one needed. RequestPages drives a cycle: it starts the publisher's jobs
 * and publishes, pages come back through ReceivePage, and the waiting flag cleared there lets the
 * jobs end. Descendants do the output, with DrawPage to run a page's commands.
 */
#include "report/core/pages/rp_device.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_publisher.h"

PR_IMPLEMENT_CLASS(TrpDevice)

void SendPageEvent(TrpCommunicator* Sender, Integer EventID, TrpPage* Page) {
  if (!Sender->HasEventNotify(EventID)) return;
  TscParamList params;
  TObject* page = Page;
  // The list is given the address of the local variable, so it is valid only until this function
  // returns; a listener must not keep the list.
  params.SetValuePointer(params.AddParam("Page", sdtClass, TrpPage::StaticClass()), &page);
  Sender->SendEventNotify(Sender, EventID, &params);
}

TrpPage* PageOfEvent(TscParamList* Params) {
  if (Params == nullptr || Params->Count() == 0) return nullptr;
  TObject* page = nullptr;
  Params->GetParamValue(0, page);
  return dynamic_cast<TrpPage*>(page);
}

TrpDevice::TrpDevice(TComponent* AOwner) : TrpCommunicator(AOwner), pageRequest_(std::make_unique<TrpPageRequest>()) {}

// Leaves the publisher while the device still answers as one (its stack is known).
TrpDevice::~TrpDevice() { SetPublisher(nullptr); }

void TrpDevice::SetActive(bool Value) {
  if (!jobRunning_) active_ = Value;
}

void TrpDevice::SetJoinsStack(bool Value) {
  if (publisher_ == nullptr && !jobRunning_) joinsStack_ = Value;
}

void TrpDevice::SetStackKey(const std::string& Value) {
  if (publisher_ == nullptr && !jobRunning_) stackKey_ = Value;
}

void TrpDevice::SetPageRequest(TrpPageRequest* Value) { pageRequest_->Assign(Value); }

void TrpDevice::SetPublisher(TrpPublisher* Value) {
  if (publisher_ == Value) return;
  // The old publisher is left before the new one is stored, so the device is not attached to two
  // at once. Listeners hear of the change once both sides are up to date.
  if (publisher_ != nullptr) publisher_->RemoveDevice(this);
  publisher_ = Value;
  if (Value != nullptr) Value->AddDevice(this);
  OnPublisherChanged(this);
}

void TrpDevice::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpCommunicator::Notify(Sender, Operation);
  // By address: the publisher is in the middle of its destruction.
  if (Operation == kNotifyRemove && Sender != nullptr && Sender == static_cast<TrpCommunicator*>(publisher_)) {
    // Only the pointer is cleared; RemoveDevice is not called on a publisher that is already going
    // away.
    publisher_ = nullptr;
    OnPublisherChanged(this);
  }
}

void TrpDevice::StartJob() {
  if (jobRunning_) return;
  jobRunning_ = true;
  jobCancelled_ = false;
  OnJobStarted(this);
}

void TrpDevice::EndJob() {
  if (!jobRunning_) return;
  jobRunning_ = false;
  awaitingPages_ = true;
  OnJobEnded(this);
}

// Has no check for a running job, so it also marks an idle device as cancelled. An EndJob that
// follows does nothing, and OnJobEnded stays silent for a cancelled job.
void TrpDevice::CancelJob() {
  jobRunning_ = false;
  jobCancelled_ = true;
  OnJobCancelled(this);
}

void TrpDevice::ResetPageRequest() {
  pageRequest_->Clear();
  jobCancelled_ = false;
  awaitingPages_ = true;
}

void TrpDevice::ReceivePage(TrpPage* Page) {
  discardPage_ = false;
  pageWanted_ = pageRequest_->IsRequested(Page);
  // Calculation pages are discarded on every device, pages that are not final only where the
  // device requires final ones.
  if (Page->Calculation() || (!Page->Final() && RequiresFinalPages())) discardPage_ = true;
  OnPageArrived(this, Page);
  SendPageEvent(this, kEventDeviceReceivedPage, Page);
  // Comes last, so listeners to the two events above still find the device waiting when its last
  // page arrives.
  UpdateAwaitingPages(Page);
}

void TrpDevice::UpdateAwaitingPages(const TrpPage* Page) {
  if (awaitingPages_ && Page->Final() && !Page->Calculation()) awaitingPages_ = !pageRequest_->IsLastRequested(Page);
}

void TrpDevice::DrawPage(TrpPage* Page) {
  const TrpPageDef* def = Page->GetPageDef();
  for (Integer i = 0; i < Page->GetDrawCommandCount(); ++i) {
    TrpDrawCommand* command = Page->GetDrawCommands(i);
    // Only the starting corner counts, and the paper's edge is included: a command that begins on
    // the paper and runs past it is still drawn.
    if (command->Left() <= def->mmWidth() && command->Top() <= def->mmHeight()) command->Draw(this);
  }
}

void TrpDevice::RequestPages() {
  if (publisher_ == nullptr) return;
  // Kept in a local because publisher_ can change while pages are published; the jobs have to end
  // on the publisher they were started on.
  TrpPublisher* publisher = publisher_;
  awaitingPages_ = true;
  // Set up before StartJobs so that it also runs when a call below raises. While pages are still
  // awaited, the jobs are left running.
  const ScopeExit endJobs([&] {
    if (!awaitingPages_) publisher->EndJobs();
  });
  publisher->StartJobs();
  publisher->Publish();
}
