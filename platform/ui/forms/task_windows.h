// TTaskWindowsDisabled: while it lives, every other visible top-level window of the thread that was
// enabled is disabled, so that input for them (a click queued behind the one that started the work,
// Alt opening a toolbar's menu mode) is refused and none of their handlers runs inside the work's
// own message processing; it enables them again as it goes.  A modal form's loop keeps one, and so
// does work that processes messages while it runs for a window that has just closed (an e-mail sent
// after its dialog).  Interface thread.
#pragma once

#include <vector>

#include "platform/user/windows/user_types.h"

class TTaskWindowsDisabled {
 public:
  // Kept: a window left enabled (the modal form itself), or none.
  explicit TTaskWindowsDisabled(HWND Kept);
  ~TTaskWindowsDisabled();
  TTaskWindowsDisabled(const TTaskWindowsDisabled&) = delete;
  TTaskWindowsDisabled& operator=(const TTaskWindowsDisabled&) = delete;

 private:
  std::vector<HWND> disabled_;
};
