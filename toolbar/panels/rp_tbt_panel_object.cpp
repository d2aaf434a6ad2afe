/*
 * Tracks hover, press and focus for a panel control and erases its background. The objects share
 * one timer and one current target: MouseMove makes the object under the cursor the target, and
 * the ticks notice when the cursor has gone and end the hover through MouseLeft. A left press or,
 * with spaceAsClick_, the Space key sets pushed_, which a release or the loss of focus clears.
 * Theme, colour and enabled changes arrive through Dispatch and lead to a repaint.
 */
#include "toolbar/panels/rp_tbt_panel_object.h"

#include "platform/classes/components/shared_object.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/forms/timer.h"
#include "platform/ui/scrolling/scrolling_win_control.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/painting/painting.h"
#include "platform/user/windows/window_styles.h"
#include "toolbar/panels/rp_tbt_panel_routines.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themed_bars/rp_tbt_routines.h"
#include "toolbar/support/rp_tb_gdi_colors.h"

namespace {

constexpr Cardinal kHoverInterval = 125;   // ms

// The hover timer every panel object holds a share of.
TTimer* MakeMouseTimer() {
  auto* timer = NewObject<TTimer>(nullptr);
  timer->SetEnabled(false);
  timer->SetInterval(kHoverInterval);
  return timer;
}
TSharedObject<TTimer> mouseTimer(&MakeMouseTimer);
// The object whose hover the timer watches, or null while the timer is off. It is not owned, so an
// object must withdraw itself before it dies.
TrpTBTPanelObject* mouseTimerTarget = nullptr;
Integer panelObjectCount = 0;

TControl* ControlAtScreenPoint(TPoint P) { return FindDragTarget(P, true); }

}  // namespace

PR_IMPLEMENT_CLASS(TrpTBTPanelObject)

TTimer* MouseTimer() { return mouseTimer.Get(); }
TrpTBTPanelObject* MouseTimerTarget() { return mouseTimerTarget; }
Integer PanelObjectCount() { return panelObjectCount; }

TrpTBTPanelObject::TrpTBTPanelObject(TComponent* AOwner) : TCustomControl(AOwner), mouseTimer_(mouseTimer.Share()) {
  TControlStyle style = ControlStyle();
  style.Include(csAcceptsControls);
  style.Include(csClickEvents);
  style.Include(csDoubleClicks);
  // The background may be the parent's, so the control must not count as opaque.
  style.Exclude(csOpaque);
  SetControlStyle(style);
  ++panelObjectCount;
  SetParentColor(false);
  // With clNone the erase step draws the parent's background instead of a fill.
  SetColor(clNone);
  AddThemeNotification(this);
}

TrpTBTPanelObject::~TrpTBTPanelObject() {
  RemoveThemeNotification(this);
  // The shared timer outlives this object and its handler holds this pointer, so it must be
  // stopped here.
  RemoveMouseTimer();
  --panelObjectCount;
}

void TrpTBTPanelObject::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // At run time a resize no longer invalidates the whole window, so code that depends on the size
  // has to ask for its own repaint.
  if (!ComponentState().Contains(csDesigning)) Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TrpTBTPanelObject::DoMouseEnter() { OnMouseEnter(this); }

void TrpTBTPanelObject::DoMouseLeave() { OnMouseLeave(this); }

// --- hover ---

void TrpTBTPanelObject::MouseEntered() {
  // The test of mouseInControl_ keeps enter and leave in pairs, however often the mouse moves.
  if (!Enabled() || mouseInControl_) return;
  mouseInControl_ = true;
  DoMouseEnter();
}

void TrpTBTPanelObject::MouseLeft() {
  // A disabled object does nothing here, which is why CMEnabledChanged carries out the same steps
  // itself.
  if (!Enabled() || !mouseInControl_) return;
  mouseInControl_ = false;
  RemoveMouseTimer();
  DoMouseLeave();
  Invalidate();
}

void TrpTBTPanelObject::RemoveMouseTimer() {
  // Only the current target may stop the timer; otherwise one object would end another's hover
  // tracking.
  if (mouseTimerTarget != this) return;
  mouseTimer_->SetEnabled(false);
  mouseTimerTarget = nullptr;
}

void TrpTBTPanelObject::MouseTimerHandler(TObject* /*Sender*/) {
  TPoint p{};
  GetCursorPos(&p);
  // The cursor can leave without this control getting another mouse move, so its position is
  // checked at each tick.
  if (ControlAtScreenPoint(p) != this) MouseLeft();
}

void TrpTBTPanelObject::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TControl* under = ControlAtScreenPoint(ClientToScreen(TPoint{X, Y}));
  if (under == this && mouseTimerTarget != this) {
    // The old target is told to leave before the new one enters, so two objects do not show hover
    // together.
    if (mouseTimerTarget != nullptr) mouseTimerTarget->MouseLeft();
    mouseTimerTarget = this;
    TNotifyEvent handler;
    handler = [this](TObject* Sender) { MouseTimerHandler(Sender); };
    mouseTimer_->SetOnTimer(handler);
    mouseTimer_->SetEnabled(true);
    MouseEntered();
  } else if (under != this && MouseCapture() && mouseInControl_) {
    MouseLeft();
  }
  inherited::MouseMove(Shift, X, Y);
}

// --- press, keys, focus ---

void TrpTBTPanelObject::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && !pushed_) {
    pushed_ = true;
    Invalidate();
  }
  if (Enabled()) MouseEntered();
  if (!smartFocus_) {
    if (CanFocus()) SetFocus();
  } else if (CanFocus() && Parent() != nullptr && ContainsFocus(Parent())) {
    // WMSetFocus reads this flag and does not scroll, so the control stays under the cursor during
    // the press.
    focusingByMouse_ = true;
    ScopeExit reset([this] { focusingByMouse_ = false; });
    SetFocus();
  }
  inherited::MouseDown(Button, Shift, X, Y);
}

void TrpTBTPanelObject::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  pushed_ = false;
  Invalidate();
  inherited::MouseUp(Button, Shift, X, Y);
}

void TrpTBTPanelObject::KeyDown(Word& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  if (spaceAsClick_ && Key == VK_SPACE) {
    pushed_ = true;
    Invalidate();
  }
}

void TrpTBTPanelObject::KeyUp(Word& Key, TShiftState Shift) {
  // Space clicks on release, and only if the press is still held: a key pressed elsewhere, or a
  // focus loss in between, gives no click.
  if (spaceAsClick_ && pushed_ && Key == VK_SPACE) {
    pushed_ = false;
    Click();
    Invalidate();
  }
  inherited::KeyUp(Key, Shift);
}

void TrpTBTPanelObject::MakeVisible() {
  if (auto* scroller = dynamic_cast<TScrollingWinControl*>(Parent())) scroller->ScrollInView(this);
}

void TrpTBTPanelObject::SetPaintOptions(Byte Value) {
  if (paintOptions_ == Value) return;
  paintOptions_ = Value;
  // Bit 0 of the options turns on double buffering; an existing window is recreated afterwards.
  SetDoubleBuffered((Value & 1) != 0);
  RecreateWndIfAllocated();
}

// --- messages ---

void TrpTBTPanelObject::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_ENABLEDCHANGED: return CMEnabledChanged(Message);
    case CM_PARENTCOLORCHANGED: return CMParentColorChanged(Message);
    case TBM_THEMECHANGE:
      if (HandleAllocated()) InvalidateRect(Handle(), nullptr, TRUE);
      return;
    case WM_ERASEBKGND: return WMEraseBkgnd(Message);
    case WM_KILLFOCUS:
      pushed_ = false;
      Invalidate();
      return;
    case WM_SETFOCUS: return WMSetFocus(Message);
    default: return inherited::Dispatch(Message);
  }
}

void TrpTBTPanelObject::CMEnabledChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // An object without hover stops here, so it gets neither the leave event nor the cancel message.
  if (Enabled() || !mouseInControl_) return;
  mouseInControl_ = false;
  RemoveMouseTimer();
  DoMouseLeave();
  Invalidate();
  Perform(WM_CANCELMODE, 0, 0);
}

void TrpTBTPanelObject::CMParentColorChanged(TMessage& Message) {
  // A zero WParam means that no colour came with the message, so the parent's effective colour is
  // filled in before it is passed on.
  if (Message.WParam == 0) {
    Message.WParam = 1;
    Message.LParam = LPARAM(GetEffectiveColor(Parent()));
  }
  inherited::Dispatch(Message);
  Invalidate();
}

void TrpTBTPanelObject::WMEraseBkgnd(TMessage& Message) {
  // With double buffering the erase is skipped unless WParam equals LParam, which marks the pass
  // that paints into the buffer. Result is 1 either way, so no default erase follows.
  if (!DoubleBuffered() || Message.WParam == WPARAM(Message.LParam)) {
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    if (Color() == clNone) DrawParentBackground(this, dc, ClientRect());
    else FillRectColor(dc, ClientRect(), Color());
  }
  Message.Result = 1;
}

void TrpTBTPanelObject::WMSetFocus(TMessage& Message) {
  inherited::Dispatch(Message);
  // Focus from the keyboard or from code scrolls the control into view.
  if (!focusingByMouse_) MakeVisible();
  Invalidate();
}
