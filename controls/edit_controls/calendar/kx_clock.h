// TkxClock (unit kxCalendar): the analog clock face the calendar shows beside its day grid in
// date-and-time mode.  It paints through its look-and-feel painter's clock face at Time (only the
// time of day is kept) on Color.
#pragma once

#include "controls/foundation/controls/kx_control.h"

class TkxClock : public TkxControl {
  PR_CLASS(TkxClock, TkxControl)

 public:
  explicit TkxClock(TComponent* AOwner);

  // The time of day, in [0, 1): setting keeps Frac(Value) and repaints when it changed.
  TDateTime Time() const { return time_; }
  void SetTime(TDateTime Value);
  // Kept and published; the painter's face draws its own minute dots.
  TColor MinuteDotColor() const { return minuteDotColor_; }
  void SetMinuteDotColor(TColor Value);

 protected:
  void Paint() override;

 private:
  TDateTime time_ = 0;
  TColor minuteDotColor_ = clWindow;
};
