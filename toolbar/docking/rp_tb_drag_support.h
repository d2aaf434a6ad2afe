// What moving and sizing a dockable window share: the desktop context the outline mode draws on
// (desktop updates locked meanwhile) and the sizing arrow along a dock.
#pragma once

#include "platform/user/windows/user_types.h"

// Locks desktop updates and takes the desktop's window DC while it lives (nullptr DC when not
// wanted); the destructor releases the DC and unlocks.
class TrpTBOutlineScreen {
 public:
  explicit TrpTBOutlineScreen(bool Wanted);
  ~TrpTBOutlineScreen();
  TrpTBOutlineScreen(const TrpTBOutlineScreen&) = delete;
  TrpTBOutlineScreen& operator=(const TrpTBOutlineScreen&) = delete;
  HDC DC() const { return dc_; }

 private:
  HDC dc_ = nullptr;
};

// IDC_SIZENS for a left or right dock, IDC_SIZEWE otherwise.
HCURSOR DockSlideCursor(bool LeftRight);

// Where the cursor was when the message being handled happened (the press that starts a drag;
// the move being handled inside one).
TPoint DragMessagePoint();
