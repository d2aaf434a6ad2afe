#include "tools/isam/busy_retry.h"

#include <optional>
#include <utility>

#include "platform/os/files/file_ops.h"
#include "platform/os/system/clock.h"
#include "suite/isam/pages/isam_format.h"
#include "suite/isam/status/isam_status.h"
#include "suite/wrapper/lock_retry.h"

namespace {
// The stamps of the record file's data and dialog files (a missing file's stays empty).
std::pair<FileStamp, FileStamp> StampsOf(const std::string& name) {
  const IsamFileNames files = MakeIsamFileNames(name);
  std::pair<FileStamp, FileStamp> stamps;
  GetFileStamp(files.data, stamps.first);
  GetFileStamp(files.dialog, stamps.second);
  return stamps;
}
}  // namespace

RetryEnd RetryWhileStationsWork(const std::string& name, const std::function<bool()>& mayRetry,
                                const std::function<void()>& op) {
  const UInt64 start = GetTickCount64();
  // The files are looked at from the first conflict on, when the first bound begins: a call that
  // meets none (nearly every step of a list) costs no look-up.
  std::optional<std::pair<FileStamp, FileStamp>> seen;
  for (;;) {
    op();
    if (!mayRetry()) return RetryEnd::Settled;
    const bool conflict = !IsamLastOK && IsamErrorClass() == isam_class::Conflict;
    if (conflict && !seen) seen = StampsOf(name);
    if (LockRetryQuestion(false)) continue;
    if (!conflict) return RetryEnd::Settled;
    // A whole bound met the conflict.
    const std::pair<FileStamp, FileStamp> now = StampsOf(name);
    if (now == *seen) return RetryEnd::FileStill;
    if (GetTickCount64() - start >= kBusyRetryLimitMs) return RetryEnd::BusyLimit;
    seen = now;
  }
}

std::string GaveUpText(RetryEnd end, const std::string& shownName) {
  switch (end) {
    case RetryEnd::Settled: return "";
    case RetryEnd::FileStill:
      return "another station holds its lock on " + shownName +
             " without changing the file (a station waiting at a question, or a program stopped while it holds"
             " the lock); try again once it has let go";
    case RetryEnd::BusyLimit:
      return "the stations kept " + shownName + " locked for " + std::to_string(kBusyRetryLimitMs / 1000) +
             " s while they changed it; try again when they are less busy";
  }
  return "";
}
