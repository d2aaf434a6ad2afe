// A print spooler of a test's own: a cupsd started in a temporary folder (its own configuration,
// listening on a socket there, the system's programs plus the capture backend of
// tests/report/output/printer/cups, which keeps each job as out/job-ID.pdf, job-ID.options and
// job-ID.copies), with the printer "ReportTest" of that folder's description (A4 and letter with
// 12-point margins, two trays, duplex, 300 and 600 dpi, grey or colour, PDF straight to the
// backend), located in "Room 2", as its default destination.  The client library is pointed at it
// through CUPS_SERVER; the daemon is ended by its pid.  Its folder is one the daemon's helpers, which
// run as another user, reach whatever TMPDIR is; a job the backend cannot keep fails (status 1, its
// reason in the log) and is aborted, so a wait for it ends at once.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/os/temp_folder.h"

class PrivateCupsd {
 public:
  PrivateCupsd() = default;
  ~PrivateCupsd();
  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;

  // Empty when the daemon runs with ReportTest as its default printer, else why not.
  std::string Start();
  // The capture backend's folder.
  std::filesystem::path Out() const { return root_ / "out"; }
  // Waits until job Number is kept as Out()/job-Number.pdf, woken by the backend's folder and the
  // spooler's log.  Empty when it arrived, else why not with the spooler's account: the job ended
  // without it (the spooler's log says so at once), the daemon ended, or Limit passed (only a job
  // that never starts: a loaded machine may take long to run the daemon and its backend).
  std::string AwaitJob(int Number, std::chrono::milliseconds Limit = std::chrono::minutes(5)) const;
  // The number of the newest job the spooler has queued (0 before the first).
  int LastJob() const;
  // The spooler's account of its queue and jobs and the end of its log: why a job did not arrive.
  std::string Account() const;

 private:
  // The lines of the spooler's log about job Number.
  std::string JobLog(int Number) const;

  TempFolder folder_{TempReach::EveryUser};
  std::filesystem::path root_;
  std::string socket_;
  pid_t pid_ = 0;
};

// The daemon a test suite shares, since the client library keeps its server for the process:
// started from the suite's SetUpTestSuite, ended from its TearDownTestSuite.
class SuiteCupsd {
 public:
  static void Start() {
    daemon_ = std::make_unique<PrivateCupsd>();
    why_ = daemon_->Start();
  }
  static void End() { daemon_.reset(); }
  // Empty while the daemon runs, else why it does not (a test skips with it).
  static const std::string& Why() { return why_; }
  static PrivateCupsd& Daemon() { return *daemon_; }

 private:
  static inline std::unique_ptr<PrivateCupsd> daemon_;
  static inline std::string why_;
};
