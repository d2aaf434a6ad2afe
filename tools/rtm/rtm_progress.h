// How far a long rtm run is, and its end on Ctrl+C.
//
// TRtmProgress follows the pages a publisher receives.  When asked to write lines (rtm asks when
// standard error is a terminal, or for --progress) and once the process has used a few seconds of
// processor time (PR_RTM_PROGRESS_SECONDS, default 3; 0 writes the first page's line) it writes a
// line to standard error, then at most one a processor second: "rtm: page N counted (first
// pass)" while a two-pass report counts its pages, "rtm: page N of M done" once it has counted
// them, "rtm: page N done" in a report of one pass; a run that wrote any line ends with "rtm: N
// pages done".  Nothing is written for a run that ends sooner, and nothing more once standard
// error's reader has gone (a closed pipe stops the lines, the run goes on).
//
// While it stands, SIGINT (Ctrl+C), SIGTERM and SIGHUP only raise a flag (a signal-end scope,
// platform/os/system/signal_end.h) and ask the producer to cancel (RequestCancel); at the next
// object the run lays out, or else at the next page, the run is cancelled as the cancel dialog
// cancels it (the producer's Cancel; an archive's pages stop at once) and ThrowIfInterrupted raises
// ERtmInterrupted, so that no output file is committed (platform/os/files/output_file.h) and rtm
// ends with exit status 130.  A second signal before that ends the process at once, as the signal
// ends a program (its temporary files and the partial output removed).  A signal that came once the
// run had made its last page finds nothing to cancel: the command may keep what the run made
// (KeepWhole) and say so instead.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/types.h"
#include "platform/os/system/signal_end.h"
#include "report/core/objects/rp_communicator.h"

class TrpPage;
class TrpProducer;
class TrpPublisher;

PR_DECLARE_EXCEPTION(ERtmInterrupted, Exception);

// rtm's exit status after an interrupted run: 128 + SIGINT, as a shell reports it.
inline constexpr int kRtmInterruptedStatus = 130;

class TRtmProgress : public TrpCommunicator {
  PR_CLASS(TRtmProgress, TrpCommunicator)

 public:
  // Follows Publisher's pages; Producer (nil for an archive) is cancelled on a signal.  Without
  // WriteLines the run is silent but still ends on a signal as above.  Wake (may be empty) runs on
  // the signal's watcher thread after the cancel is asked for: a wait on the interface thread that
  // no page of Producer's ends (a background print's) is woken by it.
  TRtmProgress(TrpPublisher* Publisher, TrpProducer* Producer, bool WriteLines, std::function<void()> Wake = {});
  ~TRtmProgress() override;

  // Whether a signal came (any thread).
  bool Signalled() const { return signalled_; }
  // The signal that came found the run whole (it had made its last page): no longer an interruption.
  void KeepWhole() { keptWhole_ = true; }
  // ERtmInterrupted("interrupted", and "; " NotMade when given) when a signal came during the run.
  void ThrowIfInterrupted(const std::string& NotMade = std::string()) const;
  // The run's end: ThrowIfInterrupted, then the last line when any was written.
  void Finished() const;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;

 private:
  void Report(const TrpPage& Page);
  void Interrupt();

  TrpPublisher* publisher_;
  TrpProducer* producer_;
  UInt64 nextLineMs_;   // processor milliseconds of the process; the largest value: no line
  Integer lastPage_ = 0;
  bool wroteLine_ = false;
  bool cancelled_ = false;
  bool keptWhole_ = false;
  // Set by the first signal; a second one ends the program.
  std::atomic<bool> signalled_{false};
  std::function<void()> wake_;
  TSignalEndScope signals_;
};
