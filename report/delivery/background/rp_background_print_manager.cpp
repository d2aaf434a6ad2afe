/*
 * Installs a print hook at start-up that turns a producer's background print call into a request
 * on the manager's queue, and removes it at shut-down. Print works on the caller's thread: it
 * checks the producer, captures it in a request and hands that to the queue. Results travel the
 * other way: the queue fires OnThreadDone, and ThreadDone reads the ended job's outcome from the
 * queue and passes it to handlers or message boxes. The manager must exist before the hook is set
 * and outlive it.
 */
#include "report/delivery/background/rp_background_print_manager.h"

#include <memory>
#include <utility>

#include "platform/classes/components/component.h"
#include "platform/ui/dialogs/message_dialogs.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/hooks/rp_output_hooks.h"
#include "report/delivery/background/rp_background_print_queue.h"
#include "report/delivery/background/rp_background_print_request.h"

namespace {

std::unique_ptr<TrpBackgroundPrintManager, TObjectDeleter> gManager;
TrpBackgroundPrintHook gPreviousHook;

void InitializeBackgroundPrint() {
  gManager.reset(new TrpBackgroundPrintManager());
  gPreviousHook = SetBackgroundPrintHook([](TComponent* Producer, TrpPageRequest* Request, const std::string& DeviceType,
                                            const std::string& ArchiveFileName, const std::string& TextFileName) {
    gManager->Print(Producer, Request, DeviceType, ArchiveFileName, TextFileName);
  });
}

void FinalizeBackgroundPrint() {
  // The earlier hook goes back first, because the installed lambda uses gManager without a nil
  // test and must not be reachable once the manager is gone.
  SetBackgroundPrintHook(std::exchange(gPreviousHook, nullptr));
  gManager.reset();   // nil before the manager goes, as while it is freed
}

}  // namespace

const Unit rpBackgroundPrintUnit{"rpBackgroundPrint", &InitializeBackgroundPrint, &FinalizeBackgroundPrint};

TrpBackgroundPrintManager* BackgroundPrintManager() { return gManager.get(); }

TrpBackgroundPrintManager::TrpBackgroundPrintManager() : queue_(std::make_unique<TrpBackgroundPrintQueue>()) {
  queue_->SetThreadPriority(threadPriority_);
  queue_->OnThreadDone = [this](TObject* Sender) { ThreadDone(Sender); };
}

TrpBackgroundPrintManager::~TrpBackgroundPrintManager() {
  CancelAll();
  // The queue waits for the cancelled worker's end, whose report must not reach this manager.
  queue_->OnThreadDone = nullptr;
  queue_.reset();
}

void TrpBackgroundPrintManager::Print(TComponent* Producer, TrpPageRequest* PageRequest, const std::string& DeviceType,
                                      const std::string& ArchiveFileName, const std::string& TextFileName) {
  TCriticalSectionHold hold(lock_);
  // A nil producer passes this test and is refused by the request's constructor instead, so it
  // ends in the catch below: the queue is cancelled and the caller sees no error. An unsupported
  // producer raises outside the try, which leaves the queued jobs alone.
  if (Producer != nullptr && dynamic_cast<TrpCustomReport*>(Producer) == nullptr)
    throw EBackgroundPrintError("TrpBackgroundPrintManager.Print: Background printing not supported for " +
                                Producer->ClassName());
  try {
    queue_->Add(
        std::make_unique<TrpBackgroundPrintRequest>(Producer, PageRequest, DeviceType, ArchiveFileName, TextFileName));
  } catch (const EBackgroundPrintError&) {
    queue_->CancelAll();
  }
}

void TrpBackgroundPrintManager::CancelAll() {
  TCriticalSectionHold hold(lock_);
  queue_->CancelAll();
}

Integer TrpBackgroundPrintManager::RequestCount() {
  TCriticalSectionHold hold(lock_);
  return queue_->Count();
}

void TrpBackgroundPrintManager::SetThreadPriority(TThreadPriority Value) {
  threadPriority_ = Value;
  queue_->SetThreadPriority(Value);
}

void TrpBackgroundPrintManager::ThreadDone(TObject*) {
  if (queue_->Failed()) {
    if (OnRequestFailed) {
      // This exception is not thrown. It is a local that carries the text, so the handler's
      // pointer is valid only during the call.
      EBackgroundPrintError failure(queue_->FailureText());
      OnRequestFailed(this, &failure);
    } else {
      MessageDlg(queue_->FailureText(), mtWarning, {mbOK}, 0);
    }
  }
  if (const std::string& held = queue_->HeldJobNote(); !held.empty()) {
    if (OnRequestHeld) OnRequestHeld(this, held);
    else MessageDlg(held, mtWarning, {mbOK}, 0);
  }
  OnRequestDone(this);
  // The next job has been started by now but still counts while it prints. With two jobs queued,
  // the first end reads 1 and stays quiet; the second reads 0 and fires.
  if (queue_->Count() == 0) OnQueueEmpty(this);
}
