// TTimer: runs OnTimer every Interval milliseconds of the clock while Enabled.
//
// The timer owns a hidden utility window (AllocateHWnd) and one window timer on it (id 1); every
// change of Enabled, Interval or the handler (SetOnTimer) kills the timer and, when Enabled with a
// non-zero Interval and a handler, sets it again, so the next tick is a whole interval after the
// change.  WM_TIMER runs Timer, which runs OnTimer; an exception it raises reaches the
// application's loop like any window procedure's.  No window timer left: EOutOfResources "Not
// enough timers available".
//
// While OnTimer runs the timer is inside its own handler (InsideOwnHandler): a form or other
// windowed control that owns it waits with its freeing until the handler returned.  A timer freed
// in its own OnTimer goes at once (its code reads nothing of it after the handler).
#pragma once

#include "platform/classes/components/component.h"
#include "platform/classes/components/event.h"
#include "platform/ui/controls/message.h"
#include "platform/ui/controls/control.h"

class TTimer : public TComponent {
  PR_CLASS(TTimer, TComponent)

 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value);
  Cardinal Interval() const { return interval_; }
  void SetInterval(Cardinal Value);
  const TNotifyEvent& OnTimer() const { return onTimer_; }
  void SetOnTimer(TNotifyEvent Value);
  bool InsideOwnHandler() const override { return running_.Running(); }

 protected:
  virtual void Timer();

 private:
  void UpdateTimer();
  void WndProc(TMessage& Message);

  HWND window_ = nullptr;
  bool enabled_ = true;
  Cardinal interval_ = 1000;
  TNotifyEvent onTimer_;
  TRunningHandlers running_;   // OnTimer's calls
};
