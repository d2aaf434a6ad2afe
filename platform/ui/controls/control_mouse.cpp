// TControl: mouse messages and events, capture, context menus, and finding controls by window and
// by screen position.
#include "platform/ui/controls/control.h"

#include "platform/gdi/objects/geometry.h"
#include "platform/ui/host/parent_form.h"
#include "platform/ui/host/menu_hooks.h"
#include "platform/ui/controls/win_control.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/key_state.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_from_point.h"
#include "platform/user/windows/window_tree.h"

namespace {

// A graphic control holding the capture through its parent's window.
TControl* captureControl = nullptr;

}  // namespace

// Windows knows only the window with the capture, so captureControl counts only while its parent
// is that window. If the capture has moved elsewhere, the leftover pointer is ignored.
TControl* GetCaptureControl() {
  TControl* result = FindControl(GetCapture());
  if (result != nullptr && captureControl != nullptr && captureControl->Parent() == result) result = captureControl;
  return result;
}

void SetCaptureControl(TControl* Control) {
  // The old capture is dropped before anything else, so passing nullptr, or a graphic control
  // without a parent, leaves nothing captured.
  ReleaseCapture();
  captureControl = nullptr;
  if (Control == nullptr) return;
  auto* window = dynamic_cast<TWinControl*>(Control);
  if (window == nullptr) {
    if (Control->Parent() == nullptr) return;
    captureControl = Control;
    window = Control->Parent();
  }
  SetCapture(window->Handle());
}

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool Value) {
  // The comparison keeps SetMouseCapture(false) from releasing a capture that another control
  // holds.
  if (MouseCapture() != Value) SetCaptureControl(Value ? this : nullptr);
}

void TControl::SendCancelMode(TControl* Sender) {
  for (TControl* c = this; c != nullptr; c = c->Parent())
    if (IParentForm* form = AsParentForm(c)) form->SendCancelMode(Sender);
}

void TControl::WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double) {
  const TPoint pos = MessagePos(Message);
  const TShiftState shift = KeysToShiftState(MessageKeys(Message));
  if (Down) {
    // Any left press, and the first press of the other buttons, makes the forms above cancel their
    // modes; the second press of a right or middle double click does not.
    if (Button == mbLeft || !Double) SendCancelMode(this);
    // Read before DefaultHandler, which may process further messages. If the button was not down
    // even here, as with a message sent by code, releasedMeanwhile stays false and the capture is
    // still taken.
    const bool held = GetKeyState(VK_LBUTTON) < 0;
    DefaultHandler(Message);
    if (Button == mbLeft) {
      // Not when the button was released meanwhile: the press's own handling may have run the
      // messages waiting (a page drawn), the release among them, and a capture taken after it kept
      // every later click, on any window, for this control.
      const bool releasedMeanwhile = held && GetKeyState(VK_LBUTTON) >= 0;
      if (controlStyle_.Contains(csCaptureMouse) && !releasedMeanwhile) SetMouseCapture(true);
      if (controlStyle_.Contains(csClickEvents)) {
        // A double press does not set csClicked, so a double click gives Click on the first
        // release, DblClick on the second press and no Click on the second release.
        if (Double) DblClick();
        else controlState_.Include(csClicked);
      }
    }
    if (!controlStyle_.Contains(csNoStdEvents))
      MouseDown(Button, Double ? shift + TShiftState{ssDouble} : shift, pos.X, pos.Y);
    return;
  }
  DefaultHandler(Message);
  if (Button == mbLeft) {
    // The capture goes before Click, so a handler that opens another window does not start with
    // the mouse still tied to this control.
    if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(false);
    if (controlState_.Contains(csClicked)) {
      // Cleared before Click and even when the release lies outside, so one press gives at most
      // one click.
      controlState_.Exclude(csClicked);
      const TRect client = ClientRect();
      // PtInRect leaves out the right and bottom edges: in a client area 80 wide, a release at X
      // 79 clicks and one at X 80 does not.
      if (PtInRect(&client, pos)) Click();
    }
  }
  if (!controlStyle_.Contains(csNoStdEvents)) MouseUp(Button, shift, pos.X, pos.Y);
}

void TControl::WMMouseMove(TMessage& Message) {
  DefaultHandler(Message);
  if (controlStyle_.Contains(csNoStdEvents)) return;
  const TPoint pos = MessagePos(Message);
  MouseMove(KeysToShiftState(MessageKeys(Message)), pos.X, pos.Y);
}

void TControl::WMMouseWheel(TMessage& Message) {
  // Wheel messages carry screen coordinates, unlike the other mouse messages.
  const TPoint screen{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  if (DoMouseWheel(KeysToShiftState(MessageKeys(Message)), GET_WHEEL_DELTA_WPARAM(Message.WParam), screen))
    Message.Result = 1;
  else if (parent_ != nullptr)
    Message.Result = parent_->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
  // Nobody up the chain took the wheel: the window's own procedure scrolls (an edit, a list box).
  if (Message.Result == 0 && Message.Msg == WM_MOUSEWHEEL) DefaultHandler(Message);
}

bool TControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  bool handled = false;
  OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
  if (handled) return true;
  // A delta of 0 counts as up.
  return WheelDelta < 0 ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos);
}

void TControl::WMContextMenu(TMessage& Message) {
  // A result already set means the message has been dealt with, and at design time no menu opens.
  if (Message.Result != 0 || ComponentState().Contains(csDesigning)) return;
  TPoint screen = MessagePos(Message);
  // Windows sends (-1, -1) when the menu is asked for by the keyboard. That position skips the
  // client area test and reaches DoContextPopup unchanged.
  const bool fromKeyboard = screen.X == -1 && screen.Y == -1;
  TPoint local = screen;
  if (!fromKeyboard) {
    local = ScreenToClient(screen);
    const TRect client = ClientRect();
    // A click outside the client area, on a scroll bar for example, belongs to the default
    // handling.
    if (!PtInRect(&client, local)) return DefaultHandler(Message);
  }
  bool handled = false;
  DoContextPopup(local, handled);
  Message.Result = handled ? 1 : 0;
  if (handled) return;
  if (TComponent* menu = GetPopupMenu()) {
    SendCancelMode(nullptr);
    // A keyboard request has no mouse position, so the menu opens at the client area's top left
    // corner.
    if (fromKeyboard) screen = ClientToScreen(TPoint{0, 0});
    if (PopupMenuAt(menu, this, screen)) Message.Result = 1;
  }
  if (Message.Result == 0) DefaultHandler(Message);
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) { OnContextPopup(this, MousePos, Handled); }

void TControl::WMCancelMode(TMessage& Message) {
  DefaultHandler(Message);
  if (MouseCapture()) {
    SetMouseCapture(false);
    // The position -1 stands for (-1, -1), outside a client area that starts at (0, 0), so the
    // press ends without counting as a click there.
    if (controlState_.Contains(csLButtonDown)) Perform(WM_LBUTTONUP, 0, LPARAM(-1));
  } else {
    controlState_.Exclude(csLButtonDown);
  }
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y) { OnMouseMove(this, Shift, X, Y); }

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::DblClick() { OnDblClick(this); }

// --- finding controls ---

TControl* FindDragTarget(TPoint Pos, bool AllowDisabled) {
  TWinControl* window = FindVCLWindow(Pos);
  if (window == nullptr) return nullptr;
  TControl* control = window->ControlAtPos(window->ScreenToClient(Pos), AllowDisabled);
  // When no child is found at the point, the window itself is the target.
  return control != nullptr ? control : window;
}

TWinControl* FindVCLWindow(TPoint Pos) {
  // The window under the mouse may not belong to a control, like the edit inside a combo box, so
  // the search climbs until it meets one that does.
  for (HWND handle = WindowFromPoint(Pos); handle != nullptr; handle = GetParent(handle))
    if (TWinControl* control = FindControl(handle)) return control;
  return nullptr;
}

// Mouse messages carry no flag for Alt, so that one is read from the keyboard; a negative
// GetKeyState means the key is down. Keys of 5, MK_LBUTTON (1) plus MK_SHIFT (4), gives ssLeft and
// ssShift.
TShiftState KeysToShiftState(Word Keys) {
  TShiftState shift;
  if (Keys & MK_SHIFT) shift.Include(ssShift);
  if (Keys & MK_CONTROL) shift.Include(ssCtrl);
  if (Keys & MK_LBUTTON) shift.Include(ssLeft);
  if (Keys & MK_RBUTTON) shift.Include(ssRight);
  if (Keys & MK_MBUTTON) shift.Include(ssMiddle);
  if (GetKeyState(VK_MENU) < 0) shift.Include(ssAlt);
  return shift;
}

TShiftState KeyDataToShiftState(Integer KeyData) {
  // Bit 29 of a key message's LParam, which Windows sets while Alt is held.
  constexpr Integer kAltMask = 0x20000000;
  TShiftState shift;
  if (GetKeyState(VK_SHIFT) < 0) shift.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) shift.Include(ssCtrl);
  if (KeyData & kAltMask) shift.Include(ssAlt);
  return shift;
}

// For callers without a message at hand. GetKeyState follows the messages this thread has taken
// from its queue, so the result can lag behind the physical keys.
TShiftState CurrentShiftState() {
  TShiftState shift;
  if (GetKeyState(VK_SHIFT) < 0) shift.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) shift.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) shift.Include(ssAlt);
  if (GetKeyState(VK_LBUTTON) < 0) shift.Include(ssLeft);
  if (GetKeyState(VK_RBUTTON) < 0) shift.Include(ssRight);
  if (GetKeyState(VK_MBUTTON) < 0) shift.Include(ssMiddle);
  return shift;
}
