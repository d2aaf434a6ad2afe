/*
 * Prepares a report for background printing: it creates an instance of the request's owner class,
 * finds the producer in it by name and loads the request's template, criteria and settings into
 * that producer. Creating and freeing the container run on the interface thread under the global
 * name-space write lock. Failures while creating the container are recorded in failed_ and
 * failureText_, while an exception from a later setup step leaves the constructor. During
 * printing, a communicator hands the page request to the devices and passes on cancellation.
 */
#include "report/delivery/background/rp_background_container_adapter.h"

#include <utility>

#include "platform/classes/filers/global_name_space.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/components/tthread.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/controls/control.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/producer/rp_producer.h"
#include "report/core/pages/rp_device.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/settings/rp_background_print_settings.h"
#include "report/core/types/rp_exceptions.h"
#include "report/delivery/background/rp_auto_search_rtti.h"
#include "report/delivery/background/rp_background_print_request.h"
#include "report/delivery/background/rp_report_template_rtti.h"

namespace {

constexpr char kCreateContainer[] = "TrpBackgroundContainerAdapter.CreateContainer: ";

// Runs Action holding the global name-space write lock.
template <class F>
void WithNameSpaceWritten(F Action) {
  GlobalNameSpace().BeginWrite();
  // The guard gives the lock back even when Action throws.
  ScopeExit unlock([] { GlobalNameSpace().EndWrite(); });
  Action();
}

}  // namespace

TrpBackgroundContainerAdapter::TrpBackgroundContainerAdapter(TrpBackgroundPrintRequest* Request,
                                                             const std::atomic<bool>* CancelRequested)
    : cancelRequested_(CancelRequested) {
  // A constructor that throws gets no destructor call, so Release runs here; otherwise the
  // container would be destroyed on the calling thread without the name-space lock.
  try {
    Build(Request);
  } catch (...) {
    Release();
    throw;
  }
}

TrpBackgroundContainerAdapter::~TrpBackgroundContainerAdapter() { Release(); }

void TrpBackgroundContainerAdapter::Build(TrpBackgroundPrintRequest* Request) {
  printerSetup_ = std::make_unique<TrpPrinterSetup>(nullptr);
  pageRequest_ = std::make_unique<TrpPageRequest>();
  walkieTalkie_.reset(new TrpCommunicator(nullptr));
  // The mask names the two events that WalkieTalkieEvent handles.
  walkieTalkie_->EventMask().set(kEventPrintStarted);
  walkieTalkie_->EventMask().set(kEventReportEndPage);
  walkieTalkie_->OnEventNotify = [this](TObject* Sender, TrpCommunicator* Communicator, Integer EventID,
                                        TscParamList* Params) { WalkieTalkieEvent(Sender, Communicator, EventID, Params); };
  CreateContainer(Request);
  // CreateContainer reports trouble through RecordFailure instead of throwing, so this test keeps
  // the lines below from using a null producer_.
  if (container_ == nullptr || failed_) return;
  TrpReportTemplateRTTI::LoadTemplate(producer_, Request->ReportStream());
  // The criteria follow the template, so they are matched against the fields the producer has once
  // it is loaded.
  TrpAutoSearchRTTI::CopyAutoSearchFields(producer_, Request->AutoSearchGroups());
  // The devices and the producer are given these copies, not the Request's own objects.
  pageRequest_->Assign(Request->PageRequest());
  printerSetup_->Assign(Request->PrinterSetup());
  producer_->AddEventNotify(walkieTalkie_.get());
  producer_->SetArchiveFileName(Request->ArchiveFileName());
  producer_->SetDeviceType(Request->DeviceType());
  // The job runs without a user, so message processing and the dialogs are switched off.
  producer_->SetEnableProcessMessages(false);
  producer_->SetPrinterSetup(printerSetup_.get());
  producer_->SetShowAutoSearchDialog(false);
  producer_->SetShowCancelDialog(false);
  producer_->SetShowPrintDialog(false);
  producer_->SetTextFileName(Request->TextFileName());
}

void TrpBackgroundContainerAdapter::Release() {
  pageRequest_.reset();
  printerSetup_.reset();
  FreeContainer();
  // The communicator goes after the container, because the producer inside was given its address
  // by AddEventNotify.
  walkieTalkie_.reset();
}

void TrpBackgroundContainerAdapter::CreateContainer(TrpBackgroundPrintRequest* Request) {
  if (Request == nullptr) return RecordFailure(std::string(kCreateContainer) + "Request cannot be nil.");
  const TClass ownerClass = Request->OwnerClass();
  if (ownerClass == nullptr) return RecordFailure(std::string(kCreateContainer) + "Request.OwnerClass cannot be nil.");
  // Held at once, so that whatever came is freed on the interface thread (FreeContainer).
  TThread::Synchronize([&] { container_ = NewContainer(ownerClass); });
  // The construction error has already been recorded and NewContainer has dropped the instance, so
  // there is nothing to free.
  if (failed_) return;
  if (container_ == nullptr) return RecordFailure(kCreateContainer + ("Cannot create container: " + ownerClass->ClassName()));
  TComponent* found = container_->FindComponent(Request->Name());
  if (found == nullptr) {
    FreeContainer();
    return RecordFailure(kCreateContainer + ("Cannot find producer in owner: " + Request->Name()));
  }
  producer_ = dynamic_cast<TrpProducer*>(found);
  if (producer_ == nullptr) {
    // The class name is read first because found belongs to the container and dies with it.
    const std::string className = found->ClassName();
    FreeContainer();
    return RecordFailure(kCreateContainer + ("Component found for " + Request->Name() + " is not a TrpProducer: " + className));
  }
}

std::unique_ptr<TComponent, TObjectDeleter> TrpBackgroundContainerAdapter::NewContainer(TClass OwnerClass) {
  std::unique_ptr<TComponent, TObjectDeleter> instance;
  WithNameSpaceWritten([&] {
    // An error the construction reports through the application (a form's streaming) is this
    // job's failure; the construction's own exception takes the same way.
    TExceptionEvent previous;
    if (Application != nullptr) {
      previous = Application->OnException;
      Application->OnException = [this](TObject* Sender, Exception* E) { ContainerException(Sender, E); };
    }
    // The handler is put back on every way out, since the temporary one captures this adapter and
    // must not stay in the application.
    ScopeExit restore([&] {
      if (Application != nullptr) Application->OnException = previous;
    });
    try {
      instance.reset(CreateInstance<TComponent>(OwnerClass, nullptr));
    } catch (const Exception& E) {
      // This must run inside the catch, while the exception is current; the handler set above then
      // passes it to ContainerException. Without an Application the same "class: message" text is
      // recorded directly.
      if (Application != nullptr) Application->HandleException(Application);
      else RecordFailure(std::string(E.ClassName()) + ": " + E.Message());
    }
    // An error reported through the application need not stop the construction, so an instance may
    // exist despite it; it is dropped here.
    if (failed_) instance.reset();
    // A form whose class makes it visible would otherwise remain on the screen during the
    // background job.
    if (auto* control = dynamic_cast<TControl*>(instance.get()); control != nullptr && control->Visible())
      control->SetVisible(false);
  });
  return instance;
}

void TrpBackgroundContainerAdapter::FreeContainer() {
  if (container_ == nullptr) return;
  // producer_ points into the container, so it is cleared first; WalkieTalkieEvent ignores events
  // once it is null.
  producer_ = nullptr;
  TThread::Synchronize([this] { WithNameSpaceWritten([this] { container_.reset(); }); });
}

// The first error is the failure; the construction's later ones add nothing to it.
void TrpBackgroundContainerAdapter::ContainerException(TObject*, Exception* E) {
  RecordFailure(std::string(E->ClassName()) + ": " + E->Message());
}

void TrpBackgroundContainerAdapter::WalkieTalkieEvent(TObject*, TrpCommunicator*, Integer EventID, TscParamList*) {
  if (producer_ == nullptr) return;
  if (EventID == kEventPrintStarted) {
    TrpPublisher* publisher = producer_->Publisher();
    for (Integer i = 0; i < publisher->GetDeviceCount(); ++i) publisher->GetDevice(i)->SetPageRequest(pageRequest_.get());
  } else if (EventID == kEventReportEndPage && cancelRequested_ != nullptr && *cancelRequested_) {
    producer_->Cancel();
  }
}

void TrpBackgroundContainerAdapter::RecordFailure(const std::string& Text) {
  // Nothing here resets failed_, so the first text stays for the adapter's lifetime.
  if (failed_) return;
  failed_ = true;
  failureText_ = Text;
}
