// TrpBackgroundReportGenerator: the worker's part of a job: builds the copy of the request's
// report through a container adapter and prints it.  Failures are recorded (Failed,
// FailureText): the adapter's, or "TrpBackgroundReportGenerator.ProcessRequest: Cannot Generate
// Report" CR LF and the message of what the copy's print raised.  EBackgroundPrintError (and any
// other error) raised while the copy is built passes on.  OnContainerReady fires once the copy is
// built or its building failed, to release the caller waiting for it.  Destroying the generator
// cancels the copy's run and frees the copy.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/classes/components/event.h"
#include "report/core/objects/rp_communicator.h"

class TrpBackgroundContainerAdapter;
class TrpBackgroundPrintRequest;

class TrpBackgroundReportGenerator : public TrpCommunicator {
  PR_CLASS(TrpBackgroundReportGenerator, TrpCommunicator)

 public:
  // CancelRequested (may be nil): set from another thread to stop the job; the copy is not
  // printed once it is set and stops at its next page end while it prints.
  explicit TrpBackgroundReportGenerator(const std::atomic<bool>* CancelRequested = nullptr);
  ~TrpBackgroundReportGenerator() override;

  void ProcessRequest(TrpBackgroundPrintRequest* Request);
  // On the worker: the copy's Cancel.
  void CancelReport();

  bool Failed() const { return failed_; }
  const std::string& FailureText() const { return failureText_; }
  TrpBackgroundContainerAdapter* Adapter() const { return adapter_.get(); }

  TNotifyEvent OnContainerReady;

 private:
  void RecordFailure(const std::string& Text);

  std::unique_ptr<TrpBackgroundContainerAdapter> adapter_;
  bool failed_ = false;
  std::string failureText_;
  const std::atomic<bool>* cancelRequested_;
};
