// TWatchdog: a time limit that holds while the thread it guards is held elsewhere (a scripted
// run's step that never returns to a message loop, a library call waiting on a server that answers
// a byte at a time).  A thread of its own watches the clock and runs OnExpired when the limit
// passes; what OnExpired does to free the guarded thread is the caller's (ending the run, shutting
// the connection the call waits on).
//
// The limit is measured on the platform's clock (clock.h) from construction; the thread looks at
// the clock at least every 50 ms of real time, so a test that moves a fake clock past the limit
// sees the watchdog fire at once.  OnExpired runs once, on the watchdog's thread, unless Stop came
// first; Stop waits for a running OnExpired to return, so nothing it touches is used after Stop.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/core/runtime/types.h"

class Clock;

class TWatchdog {
 public:
  TWatchdog(Clock& Clock, UInt64 LimitMs, std::function<void()> OnExpired);
  ~TWatchdog();
  TWatchdog(const TWatchdog&) = delete;
  TWatchdog& operator=(const TWatchdog&) = delete;

  void Stop();

 private:
  void Watch();

  Clock& clock_;
  UInt64 deadline_;
  std::function<void()> onExpired_;
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stop_ = false;
  std::thread thread_;
};
