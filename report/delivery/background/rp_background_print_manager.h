// TrpBackgroundPrintManager: the process's one background print manager, made at start-up
// (rpBackgroundPrintUnit), which also makes it the producers' way to print in the background.
//
// Print queues one job for a report (TrpCustomReport; any other producer raises
// EBackgroundPrintError "TrpBackgroundPrintManager.Print: Background printing not supported for "
// and its class name).  A request that cannot be made (rp_background_print_request.h) cancels the
// whole queue and raises nothing; other errors pass on.  Each job's end is reported on the
// interface thread: its failure to OnRequestFailed (as an EBackgroundPrintError carrying the text)
// or, without a handler, in a warning box; a job a stopped queue holds (printed, but not coming
// out) to OnRequestHeld with the spooler's note or, without a handler, in a warning box; then
// OnRequestDone; then, when nothing is queued any more, OnQueueEmpty.  Print, CancelAll and
// RequestCount hold the manager's lock, taken before the queue's.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/components/event.h"
#include "platform/classes/components/object.h"
#include "platform/classes/components/tthread.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/units.h"
#include "platform/os/system/sync.h"
#include "report/core/types/rp_exceptions.h"

class TComponent;
class TrpBackgroundPrintQueue;
class TrpPageRequest;

// Belongs to the errors of background printing; nothing here raises it (a timed-out hand-shake is
// reported as the job's failure instead).
PR_DECLARE_EXCEPTION(EBackgroundPrintTimeoutError, EBackgroundPrintError);

using TrpRequestFailedEvent = Event<void(TObject* Sender, Exception* E)>;
using TrpRequestHeldEvent = Event<void(TObject* Sender, const std::string& Note)>;

// A TObject only to be the Sender of its events.
class TrpBackgroundPrintManager : public TObject {
 public:
  TrpBackgroundPrintManager();
  ~TrpBackgroundPrintManager();
  TrpBackgroundPrintManager(const TrpBackgroundPrintManager&) = delete;
  TrpBackgroundPrintManager& operator=(const TrpBackgroundPrintManager&) = delete;

  // PageRequest nil: every page.
  void Print(TComponent* Producer, TrpPageRequest* PageRequest, const std::string& DeviceType,
             const std::string& ArchiveFileName, const std::string& TextFileName);
  void CancelAll();
  Integer RequestCount();
  TThreadPriority ThreadPriority() const { return threadPriority_; }
  void SetThreadPriority(TThreadPriority Value);

  TrpRequestFailedEvent OnRequestFailed;
  TrpRequestHeldEvent OnRequestHeld;
  TNotifyEvent OnRequestDone;
  TNotifyEvent OnQueueEmpty;

 private:
  void ThreadDone(TObject* Sender);

  std::unique_ptr<TrpBackgroundPrintQueue> queue_;
  TThreadPriority threadPriority_ = tpLowest;
  TCriticalSection lock_;
};

// The manager the unit made; nil outside its lifetime.
TrpBackgroundPrintManager* BackgroundPrintManager();

extern const Unit rpBackgroundPrintUnit;
