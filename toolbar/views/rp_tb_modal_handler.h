// The modal menu loop.  While a popup menu is open, or a toolbar is used as a menu bar, one loop
// holds the mouse capture and reads the thread's queue itself: mouse and keyboard input go to the
// views of the open chain, the views' timers run, and the loop ends when a view records an exit
// action, the capture is lost, a click lands outside the loop's windows (the click stays queued
// for the window under it), a mouse-up lands outside every view, a close is asked of a window or a
// release of the form the views stand in (either stays queued for the loop beneath), or a quit
// message arrives (it is posted again, so the
// application's loop still ends).  Only after the loop ended and its popups
// are gone is the recorded action performed: a click is queued on the click queue, a key-menu
// request sends WM_SYSCOMMAND SC_KEYMENU.
#pragma once

#include "platform/classes/components/object.h"
#include "platform/user/windows/user_types.h"
#include "toolbar/views/rp_tb_view.h"

class TrpTBModalHandler : public TObject {
  PR_CLASS(TrpTBModalHandler, TObject)

 public:
  // ExistingWnd: the window that takes the capture (a toolbar's); null: a hidden one of its own.
  explicit TrpTBModalHandler(HWND ExistingWnd);
  ~TrpTBModalHandler() override;
  void RunLoop(TrpTBView* RootView, bool MouseDownStart, bool ExecuteAtStart, bool OpenOnly, bool TrackRightButton);
  HWND LoopWnd() const { return loopWnd_; }

 private:
  class Loop;
  bool ownsWnd_ = false;
  bool menuStartSent_ = false;
  HWND loopWnd_ = nullptr;
};

// Performs what a menu loop recorded, once its popups are gone.
void PerformDoneAction(const TrpTBExitAction& ExitAction);
