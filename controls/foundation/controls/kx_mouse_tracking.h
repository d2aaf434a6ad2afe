// Mouse-leave tracking: a control that must know when the cursor has left an area registers an
// IkxMouseTrackingCaller; a TMouseTrackingTimer then polls the cursor every 10 ms and, once it is
// outside the area, tells the control (CM_MOUSELEAVE, when the cursor has left its client area
// too) and the caller (MouseLeave), and frees itself.
//
// While the cursor rests in the area (a tick finds it where the last one did) the tracker's timer
// stops, and the next mouse event the window layer takes (a low-level mouse hook, over a window of
// the program or not) or the next window hidden (a call-window-procedure hook: its control's form
// may have closed under the cursor) starts it again; the hooks are set only while some tracker
// rests.  So a program whose cursor rests on a control is not woken every 10 ms, and the answer is
// the same: only those two things change what a tick finds.
//
// One tracker per caller.  Every caller ends its tracking at the latest in its destructor.  A
// caller's MouseLeave may stop its own tracking or free the caller; the tick touches neither the
// tracker nor an uncounted caller once MouseLeave has run, and keeps a counted caller (an
// interface reference count of its own) alive until the tick ends.  A tracker forgets its control
// when the control is freed, and the tracking ends (as when the cursor leaves) once the control's
// window is no longer shown.  Trackers left at the unit's shut-down are reported by it on
// standard error and freed: the program goes on to its own end.
#pragma once

#include <optional>

#include "controls/foundation/controls/kx_timer.h"
#include "platform/classes/components/interface.h"
#include "platform/gdi/objects/geometry.h"

class TWinControl;

class IkxMouseTrackingCaller : public IInterface {
 public:
  // The cursor has left the tracked area.
  virtual void MouseLeave() = 0;

 protected:
  ~IkxMouseTrackingCaller() = default;
};

class TMouseTrackingTimer : public TkxTimer {
  PR_CLASS(TMouseTrackingTimer, TkxTimer)

 public:
  TMouseTrackingTimer(TWinControl* AControl, const TRect& ABounds, IkxMouseTrackingCaller* ACaller);

  IkxMouseTrackingCaller* Caller() const { return caller_.get(); }
  TWinControl* Control() const { return control_; }
  // Screen coordinates.
  const TRect& Bounds() const { return bounds_; }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  bool CursorLeft(const TPoint& Cursor) const;
  void Tick(TObject* Sender);
  void Rest();
  friend void WakeRestingTrackers();

  TInterfacePtr<IkxMouseTrackingCaller> caller_;
  TWinControl* control_;
  TRect bounds_;
  std::optional<TPoint> lastCursor_;   // where the last tick found the cursor
  bool resting_ = false;
};

// Starts the timers of the trackers that rest (the cursor moved or a window hid).
void WakeRestingTrackers();

// Nothing once the unit's shut-down has begun or while the caller is tracked.  Bounds are in the
// control's client coordinates, or screen coordinates without a control.
void StartMouseLeaveTracking(TWinControl* Control, const TRect& Bounds, IkxMouseTrackingCaller* Caller);
// Frees the caller's tracker; nothing when it has none.
void StopMouseLeaveTracking(IkxMouseTrackingCaller* Caller);
// False once the unit's shut-down has begun.
bool IsCallerTracked(IkxMouseTrackingCaller* Caller);
// The caller's tracker (by the identity of the interface reference); none once shut-down began.
TMouseTrackingTimer* GetMouseTracker(IkxMouseTrackingCaller* Caller);
// The unit's shut-down: frees the tracking list; trackers left in it are a caller's error, written
// to standard error ("MouseTrackingTimerList.Count <> 0 ...") and freed with it.  (Raising, as the
// list's check did, ended the program with a core when a form still stood at shut-down.)
void FreeMouseTrackingList();
