// What a test hears of the window layer's accessibility events (NotifyWinEvent), as a screen
// reader's bridge would: each event with the window and the child it named, in order.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/user/messages/win_events.h"

namespace uitest {

struct THeard {
  DWORD event;
  HWND hwnd;
  LONG child;
  bool operator==(const THeard&) const = default;
};

// Hears every event while it lives (one at a time).
class TEventEar {
 public:
  TEventEar();
  ~TEventEar();
  TEventEar(const TEventEar&) = delete;
  TEventEar& operator=(const TEventEar&) = delete;
  // What was heard of these events since the last call (everything heard is let go).
  std::vector<THeard> Take(std::initializer_list<DWORD> events);

 private:
  HWINEVENTHOOK hook_;
};

}  // namespace uitest
