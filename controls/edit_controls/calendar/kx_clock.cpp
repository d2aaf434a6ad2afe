/*
 * Reduces a moment to its time of day and leaves the drawing to the painter; both setters repaint
 * only on a real change.
 */
#include "controls/edit_controls/calendar/kx_clock.h"

#include <cmath>

#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/looks/kx_painter.h"
#include "platform/classes/type_info/publisher.h"

PR_PUBLISH(TkxClock) {
  using C = TkxClock;
  p.Property("Color", &C::Color, &C::SetColor);
  p.Property("MinuteDotColor", &C::MinuteDotColor, &C::SetMinuteDotColor).Default(clWindow);
  p.Property("Time", &C::Time, &C::SetTime);
}

TkxClock::TkxClock(TComponent* AOwner) : TkxControl(AOwner) {}

void TkxClock::SetTime(TDateTime Value) {
  // Drops the whole days: 45000.75 becomes 0.75, so the same time on a later day repaints nothing.
  const TDateTime time = Value - std::trunc(Value);
  if (time == time_) return;
  time_ = time;
  Invalidate();
}

void TkxClock::SetMinuteDotColor(TColor Value) {
  if (Value == minuteDotColor_) return;
  minuteDotColor_ = Value;
  Invalidate();
}

void TkxClock::Paint() { GetPainter()->PaintClockFace(*KxCanvas(), ClientRect(), Color(), time_); }
