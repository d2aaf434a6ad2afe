// A failure to reach something (a server named by its address), kept for a few seconds so that the
// steps of one task that follow one another do not each wait for it again: the printing system's
// questions of one print, a mail logon's check and the send right after it.  Thread-safe; its time
// is the platform clock's tick count (a test's clock moves only when the test moves it).
#pragma once

#include <mutex>
#include <string>

#include "platform/core/runtime/types.h"

class TRecentFailure {
 public:
  explicit TRecentFailure(UInt64 seconds) : seconds_(seconds) {}

  // `Failure` met at `Place` now, in place of whatever was kept.
  void Remember(const std::string& Place, const std::string& Failure);
  // Nothing is kept.
  void Forget();
  // The failure kept for `Place` within the seconds since it was met; "" otherwise.  `Take` also
  // forgets it, for a failure that stands in for one attempt only.
  std::string Recall(const std::string& Place);
  std::string Take(const std::string& Place);

 private:
  // The failure kept for `Place`, if still in its seconds; the caller holds lock_.
  std::string KeptFor(const std::string& Place) const;

  const UInt64 seconds_;
  std::mutex lock_;
  std::string place_, failure_;
  UInt64 until_ = 0;   // GetTickCount64's milliseconds
};
