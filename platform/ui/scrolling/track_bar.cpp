/*
 * Holds the state of a slider in its own fields and mirrors it into a track-bar window. Setters
 * store the value and pass it on through Send, which does nothing while there is no window;
 * CreateWnd then replays the whole state into each new one. Options that are window styles go
 * through SetStyleOption, which makes the window again. Moves by the user come back through
 * Dispatch to CNScroll, and both that path and SetPosition end in Changed when the position
 * differs.
 */
#include "platform/ui/scrolling/track_bar.h"

#include <algorithm>

#include "platform/ui/graphics/colors.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/user/messages/send_message.h"
#include "platform/window_classes/common_controls/track_bar_window.h"

PR_PUBLISH(TTrackBar) {
  PublishAlign(p);
  PublishAnchors(p);
  PublishConstraints(p);
  PublishCtl3D(p);
  PublishDragging(p);
  PublishEnabled(p);
  // The values given to Default here and below repeat the member initialisers in the class and,
  // for the tab stop, the constructor; keep them in step.
  p.Property("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency).Default(1);
  p.Property("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize).Default(1);
  p.Property("Max", &TTrackBar::Max, &TTrackBar::SetMax).Default(10);
  p.Property("Min", &TTrackBar::Min, &TTrackBar::SetMin).Default(0);
  p.Property("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation).Default(trHorizontal);
  p.Property("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize).Default(2);
  PublishParentCtl3D(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  p.Property("Position", &TTrackBar::Position, &TTrackBar::SetPosition).Default(0);
  p.Property("SelEnd", &TTrackBar::SelEnd, &TTrackBar::SetSelEnd).Default(0);
  p.Property("SelStart", &TTrackBar::SelStart, &TTrackBar::SetSelStart).Default(0);
  PublishShowHint(p);
  p.Property("SliderVisible", &TTrackBar::SliderVisible, &TTrackBar::SetSliderVisible).Default(true);
  PublishTabOrder(p);
  PublishTabStop(p, true);
  p.Property("ThumbLength", &TTrackBar::ThumbLength, &TTrackBar::SetThumbLength).Default(20);
  p.Property("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks).Default(tmBottomRight);
  p.Property("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle).Default(tsAuto);
  PublishVisible(p);
  p.Property("OnChange", &TTrackBar::OnChange);
  PublishDragEvents(p);
  PublishFocusEvents(p);
  PublishKeyEvents(p);
}

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(Left(), Top(), 150, 45);
  SetColor(clBtnFace);   // the background the window asks for with WM_CTLCOLORSTATIC
  SetTabStop(true);
}

void TTrackBar::CreateParams(TCreateParams& Params) {
  // The window class has to be registered before CreateSubClass builds on it by name.
  RegisterTrackBarClass();
  inherited::CreateParams(Params);
  CreateSubClass(Params, TRACKBAR_CLASS);
  Params.Style |= TBS_ENABLESELRANGE | TBS_FIXEDLENGTH | (orientation_ == trVertical ? TBS_VERT : TBS_HORZ);
  // Bottom or right ticks need no flag: tmBottomRight and tsManual are what the window does when
  // none of these styles is set.
  if (tickMarks_ == tmTopLeft) Params.Style |= TBS_TOP;
  if (tickMarks_ == tmBoth) Params.Style |= TBS_BOTH;
  if (tickStyle_ == tsAuto) Params.Style |= TBS_AUTOTICKS;
  if (tickStyle_ == tsNone) Params.Style |= TBS_NOTICKS;
  if (!sliderVisible_) Params.Style |= TBS_NOTHUMB;
}

void TTrackBar::CreateWnd() {
  inherited::CreateWnd();
  // A new window knows none of the stored values, so all are sent again. The range goes before the
  // ticks and the position, which lie within it. Redrawing is left to the last message: the
  // earlier ones that carry a redraw flag pass FALSE.
  Send(TBM_SETRANGEMIN, FALSE, min_);
  Send(TBM_SETRANGEMAX, FALSE, max_);
  Send(TBM_SETTICFREQ, WPARAM(frequency_), 0);
  Send(TBM_SETLINESIZE, 0, lineSize_);
  Send(TBM_SETPAGESIZE, 0, pageSize_);
  Send(TBM_SETTHUMBLENGTH, WPARAM(thumbLength_), 0);
  Send(TBM_SETSELSTART, FALSE, selStart_);
  Send(TBM_SETSELEND, FALSE, selEnd_);
  for (Integer tick : ticks_) Send(TBM_SETTIC, 0, tick);
  Send(TBM_SETPOS, TRUE, position_);
}

void TTrackBar::Send(UINT Message, WPARAM WParam, LPARAM LParam) {
  if (HandleAllocated()) SendMessageA(Handle(), Message, WParam, LParam);
}

void TTrackBar::SetRange(Integer AMin, Integer AMax) {
  min_ = AMin;
  max_ = AMax;
  Send(TBM_SETRANGEMIN, TRUE, min_);
  Send(TBM_SETRANGEMAX, TRUE, max_);
  // With range 0 to 10 and position 8, a new maximum of 5 pulls the position to 5 and runs
  // Changed; a position still inside the range runs nothing.
  SetPosition(position_);   // pulled within the new range
}

// With range 0 to 10, SetMin(15) gives 15 to 15, and SetMax(-5) gives -5 to -5. So min_ never
// exceeds max_, which std::clamp in SetPosition requires.
void TTrackBar::SetMin(Integer Value) { SetRange(Value, std::max(Value, max_)); }
void TTrackBar::SetMax(Integer Value) { SetRange(std::min(Value, min_), Value); }

void TTrackBar::SetPosition(Integer Value) {
  Value = std::clamp(Value, min_, max_);
  // Sent even when the value is unchanged, so the window's thumb is set to the stored position
  // after a range change as well.
  Send(TBM_SETPOS, TRUE, Value);
  if (Value == position_) return;
  // Stored before Changed, so a handler that reads Position sees the new value.
  position_ = Value;
  Changed();
}

void TTrackBar::SetFrequency(Integer Value) {
  frequency_ = Value;
  Send(TBM_SETTICFREQ, WPARAM(Value), 0);
}

void TTrackBar::SetLineSize(Integer Value) {
  lineSize_ = Value;
  Send(TBM_SETLINESIZE, 0, Value);
}

void TTrackBar::SetPageSize(Integer Value) {
  pageSize_ = Value;
  Send(TBM_SETPAGESIZE, 0, Value);
}

void TTrackBar::SetSelStart(Integer Value) {
  selStart_ = Value;
  Send(TBM_SETSELSTART, TRUE, Value);
}

void TTrackBar::SetSelEnd(Integer Value) {
  selEnd_ = Value;
  Send(TBM_SETSELEND, TRUE, Value);
}

void TTrackBar::SetThumbLength(Integer Value) {
  thumbLength_ = Value;
  Send(TBM_SETTHUMBLENGTH, WPARAM(Value), 0);
}

void TTrackBar::SetTick(Integer Value) {
  // Each tick is remembered once, however often it is set, because CreateWnd sends the list again
  // to every new window.
  if (std::find(ticks_.begin(), ticks_.end(), Value) == ticks_.end()) ticks_.push_back(Value);
  Send(TBM_SETTIC, 0, Value);
}

template <class T>
void TTrackBar::SetStyleOption(T& Field, T Value) {
  if (Field == Value) return;
  // The field must be set before the window is made again, since CreateParams reads it.
  Field = Value;
  RecreateWndIfAllocated();
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value) {
  // A bar of 150 x 45 becomes 45 x 150. While loading, the size being read already belongs to the
  // orientation, so it is not swapped. The test comes before SetStyleOption, which overwrites the
  // old orientation.
  if (orientation_ != Value && !ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  SetStyleOption(orientation_, Value);
}

void TTrackBar::SetTickMarks(TTickMark Value) { SetStyleOption(tickMarks_, Value); }
void TTrackBar::SetTickStyle(TTickStyle Value) { SetStyleOption(tickStyle_, Value); }
void TTrackBar::SetSliderVisible(bool Value) { SetStyleOption(sliderVisible_, Value); }

void TTrackBar::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_HSCROLL || Message.Msg == CN_VSCROLL) return CNScroll(Message);
  inherited::Dispatch(Message);
}

// A user's move, told by the window: the position is the window's.
void TTrackBar::CNScroll(TMessage& Message) {
  Message.Result = 0;
  // The position is asked of the window instead of being taken from the message, so every scroll
  // code is handled alike. Several codes can arrive for one move; those that leave the position
  // unchanged run no OnChange.
  const auto pos = Integer(SendMessageA(Handle(), TBM_GETPOS, 0, 0));
  if (pos == position_) return;
  position_ = pos;
  Changed();
}

void TTrackBar::Changed() { OnChange(this); }
