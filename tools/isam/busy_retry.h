// How isam --net retries an engine call that meets another station's lock.
//
// The suite's wrapper retries a lock conflict (error class 2) silently for a bounded time
// (LockRetryTimeLimitMs, 3 s from the first conflict, suite/wrapper/lock_retry.h) and then asks the
// clerk whether to go on.  isam has no one to ask, and a conflict that outlasts the bound is not
// always a station stopped while it holds its lock: where the stations keep passing the Fileblock
// lock among themselves, each taking it again as soon as it lets it go, a reader that tries its
// read lock every 64 ms can find it held at every try of a bound while the office works on.  So
// after each bound isam looks at the record file: where its data or dialog file changed since the
// bound began (every change a station makes writes one of them) it retries for another bound, up
// to kBusyRetryLimitMs from the call's first attempt; a bound in which neither changed (a station
// holding its lock at a question, or stopped while it holds it) ends the retries.  The first bound
// begins at the first conflict, as the wrapper's does.
//
// The files are looked at by name (size and time of the last write, GetFileStamp): a network
// client may answer that from its attribute cache, which an NFS client keeps for 3 to 60 s, so
// there a change can show a bound late, and a bound may end the retries although the file changed
// (as one bound alone always did).
#pragma once

#include <functional>
#include <string>

#include "platform/core/runtime/types.h"

// The longest isam retries a call while the stations are seen changing the file, in milliseconds
// of the platform's clock from the call's first attempt.
inline constexpr UInt64 kBusyRetryLimitMs = 60000;

// Why the retries of a call ended.
enum class RetryEnd {
  Settled,    // the call met no lock conflict at its last attempt, or `mayRetry` said no more
  FileStill,  // a whole bound passed without a change of the file
  BusyLimit,  // the stations kept changing the file and holding the lock for kBusyRetryLimitMs
};

// Calls `op`, and calls it again while it fails with a lock conflict and `mayRetry()` answers
// true, as above.  `name` is the record file's name without its extension.
RetryEnd RetryWhileStationsWork(const std::string& name, const std::function<bool()>& mayRetry,
                                const std::function<void()>& op);

// What isam says after a conflict it gave up on (`end` not Settled) on the record file `shownName`
// (UTF-8): why, and what to do.  "" for Settled.
std::string GaveUpText(RetryEnd end, const std::string& shownName);
