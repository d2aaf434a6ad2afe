/*
 * Runs a callback on a separate thread once a clock deadline passes, unless stopped first.
 * Construction starts the thread; stop_, guarded by mutex_, ends its loop, and stopped_ cuts the
 * wait short.
 */
#include "platform/os/system/watchdog.h"

#include <chrono>

#include "platform/os/system/clock.h"

namespace {

// How long the thread waits between two looks at the clock, at most (real time).
constexpr auto kLookInterval = std::chrono::milliseconds(50);

}  // namespace

TWatchdog::TWatchdog(Clock& Clock, UInt64 LimitMs, std::function<void()> OnExpired)
    : clock_(Clock), deadline_(Clock.TickCount() + LimitMs), onExpired_(std::move(OnExpired)) {
  thread_ = std::thread([this] { Watch(); });
}

TWatchdog::~TWatchdog() { Stop(); }

void TWatchdog::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  stopped_.notify_all();
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void TWatchdog::Watch() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    const UInt64 now = clock_.TickCount();
    if (now >= deadline_) {
      // Released first, since OnExpired may call Stop, which locks mutex_; the thread id test
      // there then skips joining itself.
      lock.unlock();
      onExpired_();
      return;
    }
    const auto left = std::chrono::milliseconds(deadline_ - now);
    stopped_.wait_for(lock, left < kLookInterval ? left : kLookInterval);
  }
}
