/*
 * Chooses between copying and calling by timing both. Took receives the duration of each write and
 * moves through copying windows, trials and runs of calls; Decide compares the mean costs when a
 * window or trial ends. A run of calls leads back to a copying window, so copies are timed afresh
 * before the next choice.
 */
#include "suite/isam/write_route.h"

#include <algorithm>

void WriteRoute::Took(double seconds, bool firstIntoPage) {
  ++writes_;
  switch (phase_) {
    case kCopying:
      // The first write into a page counts towards the window but not the mean, so a window of
      // such writes alone leaves copies_ at 0 and Decide stays with copying.
      if (!firstIntoPage) {
        copyTime_ += seconds;
        ++copies_;
      }
      if (writes_ < kMappingWindow) return;
      writes_ = 0;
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
