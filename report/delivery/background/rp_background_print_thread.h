// TrpThreadSync and TrpBackgroundPrintThread: the worker of one background print job and the
// event through which it tells its caller that the copy exists.
//
// TrpThreadSync is an auto-reset event, initially not signalled, private to its job: a worker's
// signal releases only its own caller, never another job's or another program's.
//
// PrintInBackground (on the caller's thread) starts the worker and waits until the copy is built:
// up to 40 waits of 250 milliseconds of the platform clock, in which the interface thread keeps
// taking its messages (the worker's Synchronize calls among them, which build the copy's
// container).  After 10 seconds the caller returns and the job's failure holds the timeout text;
// the worker goes on.  The worker (Execute) sets COM up for itself, builds and prints the copy
// through a TrpBackgroundReportGenerator between EnterBackgroundPrinting and
// LeaveBackgroundPrinting, and ends; the generator's failure, or the text of an error that escaped
// it, is the job's failure.  The worker ends only after its caller's wait is over, so that its end
// (OnTerminate, served by the interface thread) never runs inside that wait.
//
// CancelReport may be called from any thread: the copy is then not printed, or stops at its next
// page end; the worker never touches the copy from another thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/classes/components/tthread.h"
#include "platform/os/system/sync.h"

class TrpBackgroundPrintRequest;
class TrpBackgroundReportGenerator;

class TrpThreadSync : public TEvent {
 public:
  TrpThreadSync() : TEvent(false, false) {}
};

class TrpBackgroundPrintThread : public TThread {
 public:
  // The hand-shake: kContainerWaits waits of kContainerWaitMs milliseconds.
  static constexpr int kTimeoutSeconds = 10;
  static constexpr int kContainerWaitMs = 250;
  static constexpr int kContainerWaits = kTimeoutSeconds * (1000 / kContainerWaitMs);

  TrpBackgroundPrintThread();
  ~TrpBackgroundPrintThread() override;

  void PrintInBackground(TrpBackgroundPrintRequest* Request);
  void CancelReport();

  TrpBackgroundPrintRequest* Request() const { return request_; }
  bool Initialised() const { return initialised_; }
  bool Printing() const { return printing_; }
  // The job's failure; read once the worker has ended (its OnTerminate).
  bool Failed() const { return !FailureText().empty(); }
  std::string FailureText() const;
  // Why the job the copy handed to the print spooler will not print now (a stopped queue holds it;
  // LastPrintHeldJobNote of the worker's thread); empty when it will, or went to a file.  Read once
  // the worker has ended.
  const std::string& HeldJobNote() const { return heldJobNote_; }

 protected:
  void Execute() override;

 private:
  void Generate();
  void ContainerReady();
  void WaitForContainer();
  // One wait of the hand-shake: true as soon as the container-ready signal comes, false after
  // Milliseconds of the platform clock.
  bool WaitServing(UInt64 Milliseconds);

  TrpThreadSync sync_;
  // Set by the caller when its wait is over; the worker waits for it before it ends.
  TEvent callerReleased_{true, false};
  std::atomic<bool> initialised_{false};
  std::atomic<bool> printing_{false};
  std::atomic<bool> cancelRequested_{false};
  TrpBackgroundPrintRequest* request_ = nullptr;
  std::unique_ptr<TrpBackgroundReportGenerator> generator_;
  std::string heldJobNote_;
  // Written by the caller's wait, and by the worker; both read after the worker has ended.
  std::string timeoutFailure_;
  std::string workerFailure_;
};
