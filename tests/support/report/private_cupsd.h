// A print spooler of a test's own: a cupsd started in a temporary folder (its own configuration,
// listening on a socket there, the system's programs plus the capture backend of
// tests/report/output/printer/cups, which keeps each job as out/job-ID.pdf, job-ID.options and
// job-ID.copies), with the printer "ReportTest" of that folder's description (A4 and letter with
// 12-point margins, two trays, duplex, 300 and 600 dpi, grey or colour, PDF straight to the
// backend), located in "Room 2", as its default destination.  The client library is pointed at it
// through CUPS_SERVER; the daemon is ended by its pid.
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
  // The spooler's account of its queue and jobs and the end of its log: why a job did not arrive.
  std::string Account() const;

 private:
  TempFolder folder_;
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

// Waits until Path exists, woken by its folder's changes rather than by a clock; Limit only ends
// a wait for something that never comes (a loaded machine may take long to run the daemon).  A
// folder that cannot be watched is a test failure at once, not a wait to the limit.
bool WaitForFile(const std::filesystem::path& Path, std::chrono::milliseconds Limit = std::chrono::minutes(5));
