/*
 * Runs queued requests one after another, each on a new worker thread that frees itself. A request
 * stays at the front of the list while it prints; the worker's end removes it and starts the next,
 * so the chain drives itself after the first Add. Cancelling moves the running request out of the
 * list into cancelledRequest_, which both keeps it alive for its worker and marks that worker's
 * end as cancelled. The list and the current worker are touched only under the re-entrant lock.
 */
#include "report/delivery/background/rp_background_print_queue.h"

#include <thread>
#include <utility>

#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/forms/application.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "report/delivery/background/rp_background_print_request.h"
#include "report/delivery/background/rp_background_print_thread.h"

TrpBackgroundPrintQueue::TrpBackgroundPrintQueue() = default;

TrpBackgroundPrintQueue::~TrpBackgroundPrintQueue() {
  CancelAll();
  // The cancelled worker's end still comes here; until it has, this queue must stay.
  while (Running()) {
    if (Application != nullptr) {
      Application->ProcessMessages();
      // Tested again because ProcessMessages may just have delivered the worker's end; waiting
      // then could block with no further message due.
      if (Running()) WaitMessage();
    } else {
      std::this_thread::yield();
    }
  }
}

void TrpBackgroundPrintQueue::Add(std::unique_ptr<TrpBackgroundPrintRequest> Request) {
  TCriticalSectionHold hold(lock_);
  if (Request == nullptr) return RecordFailure("TrpBackgroundPrintQueue.Add: The background print request may not be nil.");
  requests_.push_back(std::move(Request));
  // A cancelled worker that has not ended still counts as current, so the new request waits for
  // that end to start it.
  if (currentThread_ == nullptr) StartNext();
}

void TrpBackgroundPrintQueue::StartNext() {
  currentThread_ = nullptr;
  if (requests_.empty()) return;
  flushing_ = false;
  auto* thread = new TrpBackgroundPrintThread();
  thread->SetPriority(threadPriority_);
  thread->SetFreeOnTerminate(true);
  thread->OnTerminate = [this](TObject* Sender) { PrintingThreadTerminateEvent(Sender); };
  // Set before the hand-shake, which serves messages: a handler that calls Add or CancelAll
  // meanwhile must find this worker, or Add would start a second one.
  currentThread_ = thread;
  thread->PrintInBackground(requests_.front().get());
}

void TrpBackgroundPrintQueue::PrintingThreadTerminateEvent(TObject* Sender) {
  {
    TCriticalSectionHold hold(lock_);
    failed_ = false;
    failureText_.clear();
    heldJobNote_.clear();
    auto* thread = dynamic_cast<TrpBackgroundPrintThread*>(Sender);
    if (thread == nullptr) {
      RecordFailure("TrpBackgroundPrintManager.PrintingThreadTerminateEvent: Sender of thread OnTerminate is not a "
                    "TrpBackgroundPrintThread");
    } else if (thread == currentThread_) {
      // Read before RemoveRequestOf, which clears cancelledRequest_ and with it the only sign of
      // the cancel.
      const bool cancelled = cancelledRequest_ != nullptr;
      RemoveRequestOf(thread);
      // A cancelled job ends as asked: what it met on the way is no failure to report.
      if (!cancelled && thread->Failed()) RecordFailure(thread->FailureText());
      if (!cancelled) heldJobNote_ = thread->HeldJobNote();
      if (!flushing_) StartNext();
    }
  }
  OnThreadDone(nullptr);
  // A loop waiting for messages learns that the queue changed.
  if (Application != nullptr) PostMessageA(Application->Handle(), WM_NULL, 0, 0);
}

// Matches by address, not position. If A is cancelled while running and B is then added, B is at
// the front when A ends: A is freed from cancelledRequest_ and B stays queued.
void TrpBackgroundPrintQueue::RemoveRequestOf(TrpBackgroundPrintThread* Worker) {
  currentThread_ = nullptr;
  if (cancelledRequest_ != nullptr && cancelledRequest_.get() == Worker->Request()) {
    cancelledRequest_.reset();
  } else if (!requests_.empty() && requests_.front().get() == Worker->Request()) {
    requests_.erase(requests_.begin());
  }
}

void TrpBackgroundPrintQueue::CancelAll() {
  TCriticalSectionHold hold(lock_);
  flushing_ = true;
  ScopeExit flushed([this] { flushing_ = false; });
  if (currentThread_ != nullptr && !currentThread_->Finished()) currentThread_->CancelReport();
  // On a second cancel the front is no longer the running request, so the one already set aside is
  // kept and only the later ones are freed.
  if (currentThread_ != nullptr && !requests_.empty() && requests_.front().get() == currentThread_->Request())
    cancelledRequest_ = std::move(requests_.front());
  requests_.clear();
}

Integer TrpBackgroundPrintQueue::Count() {
  TCriticalSectionHold hold(lock_);
  return static_cast<Integer>(requests_.size());
}

bool TrpBackgroundPrintQueue::Running() {
  TCriticalSectionHold hold(lock_);
  return currentThread_ != nullptr;
}

void TrpBackgroundPrintQueue::RecordFailure(const std::string& Text) {
  failed_ = true;
  failureText_ = Text;
}
