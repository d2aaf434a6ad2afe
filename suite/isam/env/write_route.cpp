/*
 * Times the writes into a mapped file and switches between copies and write calls by their recent
 * cost. After each write the elapsed time goes to Took, which counts the phase's writes and moves
 * on when the phase is full. PageWrites::Note supplies the leftOut answer for copies, so it has to
 * run before Took.
 */
#include "suite/isam/env/write_route.h"

#include <algorithm>

void WriteRoute::Took(double seconds, bool leftOut) {
  ++writes_;
  switch (phase_) {
    case kCopying:
      if (!leftOut) {
        copyTime_ += seconds;
        ++copies_;
      }
      if (writes_ < kMappingWindow) return;
      writes_ = 0;
      // The window's copy totals stay untouched through a trial, because Decide weighs them
      // afterwards against the fresh price.
      if (callTime_ < 0 || ++windowsSinceCalls_ >= kTrialEvery) {
        phase_ = kTrial;
        callSum_ = 0;
        return;
      }
      Decide();
      return;
    case kTrial:
      callSum_ += seconds;
      if (writes_ < kTrialCalls) return;
      CallsDone(kTrialCalls);
      Decide();
      return;
    case kCalling:
      callSum_ += seconds;
      if (writes_ < run_) return;
      CallsDone(run_);
      phase_ = kCopying;
      afterRun_ = true;
      return;
  }
}

void WriteRoute::CallsDone(int calls) {
  callTime_ = callSum_ / calls;
  windowsSinceCalls_ = 0;
  writes_ = 0;
}

void WriteRoute::Decide() {
  // With calls at 4 microseconds, an average copy above 5 is dear; a window with every copy left
  // out never is.
  const bool dear = copies_ > 0 && copyTime_ / copies_ > kMargin * callTime_;
  // A run, once more after a dear window that followed one, is twice as long.
  if (!dear) run_ = kFirstRun;
  else if (afterRun_) run_ = std::min(2 * run_, kLongestRun);
  phase_ = dear ? kCalling : kCopying;
  callSum_ = 0;
  afterRun_ = false;
  copyTime_ = 0;
  copies_ = 0;
}

bool PageWrites::Note(size_t first, size_t last, WriteRoute::Way way, double seconds, double callPrice) {
  if (writes_.size() <= last) writes_.resize(last + 1, kNeverCopied);
  const bool dear = way == WriteRoute::kMapping && callPrice >= 0 && seconds > callPrice;
  // The least written of the pages decides whether a dear copy pays for itself.
  int fewest = kNeverCopied;
  bool firstCopy = false;
  for (size_t page = first; page <= last; ++page) {
    std::uint8_t& w = writes_[page];
    if (w == kNeverCopied) {
      if (way == WriteRoute::kMapping) firstCopy = true, w = 0;
      continue;
    }
    fewest = std::min<int>(fewest, w);
    w = dear ? 0 : static_cast<std::uint8_t>(std::min<int>(w + 1, kMost));
  }
  if (way != WriteRoute::kMapping) return false;
  // With a price of 4 microseconds and a fewest count of 10, a dear copy of up to 40 is left out.
  return firstCopy || (dear && fewest * callPrice >= seconds);
}
