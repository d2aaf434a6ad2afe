/*
 * Holds one failure with its place and deadline under a mutex; reads compare the deadline with the
 * current tick, so expiry needs no timer.
 */
#include "platform/os/system/recent_failure.h"

#include "platform/os/system/clock.h"

void TRecentFailure::Remember(const std::string& Place, const std::string& Failure) {
  const std::lock_guard<std::mutex> guard(lock_);
  place_ = Place;
  failure_ = Failure;
  until_ = GetTickCount64() + seconds_ * 1000;
}

void TRecentFailure::Forget() {
  const std::lock_guard<std::mutex> guard(lock_);
  place_.clear();
  failure_.clear();
}

std::string TRecentFailure::Recall(const std::string& Place) {
  const std::lock_guard<std::mutex> guard(lock_);
  return KeptFor(Place);
}

std::string TRecentFailure::Take(const std::string& Place) {
  const std::lock_guard<std::mutex> guard(lock_);
  std::string failure = KeptFor(Place);
  place_.clear();
  failure_.clear();
  return failure;
}

std::string TRecentFailure::KeptFor(const std::string& Place) const {
  // An empty place_ marks nothing kept, so an empty Place never matches. The deadline itself is
  // already too late: 5 seconds from tick 1000 lasts through 5999.
  return Place == place_ && !place_.empty() && GetTickCount64() < until_ ? failure_ : std::string();
}
