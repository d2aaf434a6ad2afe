/*
 * Wraps an up-down window that steps a 16-bit position and can write it into the text of an
 * associated control. The fields keep the settings, CreateParams and CreateWnd turn them into
 * styles and messages for each new window, and setters update a window that already exists. A step
 * by the user passes twice through Dispatch: first as a notification, which CNNotify may refuse,
 * then as a scroll message, from which CNScroll records the new position and calls Click.
 */
#include "platform/ui/scrolling/up_down.h"

#include "platform/ui/controls/control_publishing.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/window_classes/common_controls/up_down_window.h"

PR_PUBLISH(TUpDown) {
  p.Property("AlignButton", &TCustomUpDown::AlignButton, &TCustomUpDown::SetAlignButton).Default(udRight);
  PublishAnchors(p);
  p.Property("Associate", &TCustomUpDown::Associate, &TCustomUpDown::SetAssociate);
  p.Property("ArrowKeys", &TCustomUpDown::ArrowKeys, &TCustomUpDown::SetArrowKeys).Default(true);
  PublishEnabled(p);
  // The SmallInt casts give Default the type of the property itself. The defaults equal the member
  // initialisers in the class and have to change with them.
  p.Property("Min", &TCustomUpDown::Min, &TCustomUpDown::SetMin).Default(SmallInt(0));
  p.Property("Max", &TCustomUpDown::Max, &TCustomUpDown::SetMax).Default(SmallInt(100));
  p.Property("Increment", &TCustomUpDown::Increment, &TCustomUpDown::SetIncrement).Default(1);
  PublishConstraints(p);
  p.Property("Orientation", &TCustomUpDown::Orientation, &TCustomUpDown::SetOrientation).Default(udVertical);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  p.Property("Position", &TCustomUpDown::Position, &TCustomUpDown::SetPosition).Default(SmallInt(0));
  PublishShowHint(p);
  PublishTabOrder(p);
  PublishTabStop(p, false);
  p.Property("Thousands", &TCustomUpDown::Thousands, &TCustomUpDown::SetThousands).Default(true);
  PublishVisible(p);
  p.Property("Wrap", &TCustomUpDown::Wrap, &TCustomUpDown::SetWrap).Default(false);
  p.Property("OnChanging", &TCustomUpDown::OnChanging);
  p.Property("OnChangingEx", &TCustomUpDown::OnChangingEx);
  p.Property("OnClick", &TCustomUpDown::OnClick);
}

PR_IMPLEMENT_CLASS(TCustomUpDown)

TCustomUpDown::TCustomUpDown(TComponent* AOwner) : TWinControl(AOwner) {
  // As wide as a vertical scroll bar and as high as two of its arrow buttons: metrics of 17 and 17
  // give 17 x 34.
  SetBounds(Left(), Top(), GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYVSCROLL) * 2);
  SetControlStyle(ControlStyle() - TControlStyle{csDoubleClicks} + TControlStyle{csFixedWidth, csOpaque});
}

void TCustomUpDown::CreateParams(TCreateParams& Params) {
  RegisterUpDownClass();
  inherited::CreateParams(Params);
  CreateSubClass(Params, UPDOWN_CLASS);
  // UDS_SETBUDDYINT is what makes the window write its position into the associate's text.
  Params.Style |= UDS_SETBUDDYINT | (alignButton_ == udRight ? UDS_ALIGNRIGHT : UDS_ALIGNLEFT);
  if (orientation_ == udHorizontal) Params.Style |= UDS_HORZ;
  if (arrowKeys_) Params.Style |= UDS_ARROWKEYS;
  // The window groups thousands unless told not to, so the flag is the reverse of the property.
  if (!thousands_) Params.Style |= UDS_NOTHOUSANDS;
  if (wrap_) Params.Style |= UDS_WRAP;
}

void TCustomUpDown::CreateWnd() {
  inherited::CreateWnd();
  HWND w = Handle();
  // The range goes first, because an up-down window holds a position to the range it has at that
  // moment.
  SendMessageA(w, UDM_SETRANGE32, WPARAM(min_), LPARAM(max_));
  SendMessageA(w, UDM_SETPOS32, 0, position_);
  // One entry starting at 0 seconds gives the same step however long the arrow is held.
  UDACCEL accel{0, UINT(increment_)};
  SendMessageA(w, UDM_SETACCEL, 1, LPARAM(&accel));
  if (associate_ != nullptr) SendMessageA(w, UDM_SETBUDDY, WPARAM(associate_->Handle()), 0);
}

void TCustomUpDown::SetAssociate(TWinControl* Value) {
  if (Value == associate_) return;
  // The old associate is detached before the new one is stored, also when the new one is null.
  if (HandleAllocated()) SendMessageA(Handle(), UDM_SETBUDDY, 0, 0);
  associate_ = Value;
  if (Value == nullptr) return;
  // Asks to be told when Value is destroyed; Notification then clears the pointer.
  Value->FreeNotification(this);
  // Handle() creates a window that does not exist yet, which needs a parent on both sides. If this
  // control has no parent yet, CreateWnd attaches the associate later.
  if (Value->Parent() != nullptr && Parent() != nullptr)
    SendMessageA(Handle(), UDM_SETBUDDY, WPARAM(Value->Handle()), 0);
}

void TCustomUpDown::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == associate_) {
    // Without this step CreateWnd could later ask a destroyed control for its handle.
    if (HandleAllocated()) SendMessageA(Handle(), UDM_SETBUDDY, 0, 0);
    associate_ = nullptr;
  }
}

void TCustomUpDown::SetMin(SmallInt Value) {
  min_ = Value;
  // The message carries both ends, so the unchanged one is sent along. Neither setter adjusts the
  // other end or position_.
  if (HandleAllocated()) SendMessageA(Handle(), UDM_SETRANGE32, WPARAM(min_), LPARAM(max_));
}

void TCustomUpDown::SetMax(SmallInt Value) {
  max_ = Value;
  if (HandleAllocated()) SendMessageA(Handle(), UDM_SETRANGE32, WPARAM(min_), LPARAM(max_));
}

SmallInt TCustomUpDown::Position() const {
  // While a window exists it is the authority and position_ only a copy, used before creation, to
  // fill a new window and to find the direction of a step. The const_cast is there because
  // Handle() is not a const call.
  if (!HandleAllocated()) return position_;
  return SmallInt(SendMessageA(const_cast<TCustomUpDown*>(this)->Handle(), UDM_GETPOS32, 0, 0));
}

void TCustomUpDown::SetPosition(SmallInt Value) {
  position_ = Value;
  if (HandleAllocated()) SendMessageA(Handle(), UDM_SETPOS32, 0, Value);
}

void TCustomUpDown::SetIncrement(Integer Value) {
  increment_ = Value;
  if (!HandleAllocated()) return;
  UDACCEL accel{0, UINT(Value)};
  SendMessageA(Handle(), UDM_SETACCEL, 1, LPARAM(&accel));
}

void TCustomUpDown::SetStyleOption(bool& Field, bool Value) {
  if (Field == Value) return;
  // Set first, as CreateParams reads the field when the window is made again.
  Field = Value;
  RecreateWndIfAllocated();
}

void TCustomUpDown::SetOrientation(TUDOrientation Value) {
  if (orientation_ == Value) return;
  orientation_ = Value;
  // Width and height change places, 17 x 34 becoming 34 x 17, except while loading, when the size
  // read already fits the orientation.
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  RecreateWndIfAllocated();
}

void TCustomUpDown::SetAlignButton(TUDAlignButton Value) {
  if (alignButton_ == Value) return;
  alignButton_ = Value;
  RecreateWndIfAllocated();
}

void TCustomUpDown::SetArrowKeys(bool Value) { SetStyleOption(arrowKeys_, Value); }
void TCustomUpDown::SetThousands(bool Value) { SetStyleOption(thousands_, Value); }
void TCustomUpDown::SetWrap(bool Value) { SetStyleOption(wrap_, Value); }

void TCustomUpDown::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_NOTIFY: return CNNotify(Message);
    case CN_HSCROLL:
    case CN_VSCROLL: return CNScroll(Message);
    default: return inherited::Dispatch(Message);
  }
}

void TCustomUpDown::CNNotify(TMessage& Message) {
  auto* nm = reinterpret_cast<NMUPDOWN*>(Message.LParam);
  if (nm->hdr.code != UDN_DELTAPOS) return;
  // The step has not been made yet, so the new value is worked out here: position 5 with delta -1
  // offers 4. If CanChange refuses, DoCanChange is not asked.
  const bool allowed = CanChange() && DoCanChange(SmallInt(nm->iPos + nm->iDelta), SmallInt(nm->iDelta));
  // A nonzero result tells the window to drop the step.
  Message.Result = allowed ? 0 : 1;
}

void TCustomUpDown::CNScroll(TMessage& Message) {
  // This is the code that carries the position in its high word; others, such as the end of
  // scrolling, are ignored.
  if (LOWORD(Message.WParam) != SB_THUMBPOSITION) return;
  // The cast restores the sign: a high word of 0xFFFB is -5.
  const SmallInt pos = SmallInt(HIWORD(Message.WParam));
  // Compared with the old position_, so this must come before the assignment: 5 to 6 gives btNext,
  // 6 to 5 btPrev.
  const TUDBtnType button = pos > position_ ? btNext : btPrev;
  position_ = pos;
  Click(button);
}

bool TCustomUpDown::CanChange() {
  // Starts as true, so a step passes unless a handler clears it; DoCanChange does the same.
  bool allow = true;
  OnChanging(this, allow);
  return allow;
}

bool TCustomUpDown::DoCanChange(SmallInt NewVal, SmallInt Delta) {
  bool allow = true;
  // The sign of Delta gives the direction: 3 is updUp, -3 updDown, 0 updNone.
  OnChangingEx(this, allow, NewVal, Delta == 0 ? updNone : Delta > 0 ? updUp : updDown);
  return allow;
}

void TCustomUpDown::Click(TUDBtnType Button) { OnClick(this, Button); }
