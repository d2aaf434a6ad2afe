// TrpBackgroundPrintQueue: the background print jobs in order, one worker at a time.
//
// Add appends a request (the queue owns it); when no worker runs, the first request starts at once
// on the caller's thread (worker start and hand-shake, see rp_background_print_thread.h).  Each
// worker's end reaches PrintingThreadTerminateEvent on the interface thread: it frees that
// worker's own request, keeps that worker's failure as the failure of this end (Failed,
// FailureText: nothing when the job went well) and its held-job note (HeldJobNote), starts the
// next request and fires OnThreadDone.
// CancelAll cancels the running worker and frees every request but the running one, which lives
// until its worker has ended, since the worker may still read it; a request added meanwhile starts
// when that worker has ended.  Count is the number of requests not cancelled, the running one
// included.
//
// Add, CancelAll, Count and the end handler hold the queue's lock (re-entrant: the hand-shake of
// Add may run a handler that cancels).  Destroying the queue cancels everything and waits, serving
// the interface thread's messages, until the cancelled worker has ended.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/components/event.h"
#include "platform/classes/components/tthread.h"
#include "platform/os/system/sync.h"

class TObject;
class TrpBackgroundPrintRequest;
class TrpBackgroundPrintThread;

class TrpBackgroundPrintQueue {
 public:
  TrpBackgroundPrintQueue();
  ~TrpBackgroundPrintQueue();
  TrpBackgroundPrintQueue(const TrpBackgroundPrintQueue&) = delete;
  TrpBackgroundPrintQueue& operator=(const TrpBackgroundPrintQueue&) = delete;

  // A nil request records the failure "TrpBackgroundPrintQueue.Add: The background print request
  // may not be nil." and is not queued.
  void Add(std::unique_ptr<TrpBackgroundPrintRequest> Request);
  void CancelAll();
  Integer Count();
  // The priority of the workers started from now on.
  void SetThreadPriority(TThreadPriority Value) { threadPriority_ = Value; }

  void PrintingThreadTerminateEvent(TObject* Sender);

  bool Failed() const { return failed_; }
  const std::string& FailureText() const { return failureText_; }
  // The ended job's held-job note (TrpBackgroundPrintThread::HeldJobNote; nothing for a cancelled
  // job), kept until the next worker's end like the failure.
  const std::string& HeldJobNote() const { return heldJobNote_; }

  // Fired after every worker's end, on the interface thread.
  TNotifyEvent OnThreadDone;

 private:
  // Whether a worker (cancelled or not) has not ended yet.
  bool Running();
  void StartNext();
  void RecordFailure(const std::string& Text);
  // Frees the request Worker printed, whether queued first or cancelled.
  void RemoveRequestOf(TrpBackgroundPrintThread* Worker);

  TCriticalSection lock_;
  bool flushing_ = false;
  std::vector<std::unique_ptr<TrpBackgroundPrintRequest>> requests_;
  // The running worker (it frees itself after its end) and, once cancelled, its request.
  TrpBackgroundPrintThread* currentThread_ = nullptr;
  std::unique_ptr<TrpBackgroundPrintRequest> cancelledRequest_;
  TThreadPriority threadPriority_ = tpLowest;
  bool failed_ = false;
  std::string failureText_;
  std::string heldJobNote_;
};
