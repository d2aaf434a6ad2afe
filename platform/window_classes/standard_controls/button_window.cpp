/*
 * Runs the BUTTON window class: mouse and Space presses, check states, radio groups and
 * notifications to the parent. All state is one set of flags in the window's extra bytes, and
 * changing it through SetState is what causes repaints. A press sets BST_PUSHED with a flag for
 * the mouse or for Space; Release clears them together and, for a real click, calls Clicked, which
 * updates the check and then notifies the parent. Losing the capture or the focus ends a press
 * through the same Release, without a click.
 */
#include "platform/window_classes/standard_controls/button_window.h"

#include "platform/user/messages/owner_draw.h"
#include "platform/window_classes/standard_controls/button_paint.h"

#include <string>

#include "platform/user/input/capture.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/messages/win_events.h"
#include "platform/user/windows/window_state.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/standard_controls/text_and_font_messages.h"

namespace {

// Window extra bytes: the state flags, then the font.
constexpr int kStateIndex = 0;
// The second slot, right after the state. RegisterButtonClass reserves two slots, and
// HandleTextAndFontMessage is given this index.
constexpr int kFontIndex = int(sizeof(LONG_PTR));

// State flags beyond BST_PUSHED and BST_FOCUS.
constexpr LRESULT kCaptured = 0x100;    // the mouse is held on the button
constexpr LRESULT kSpaceDown = 0x200;   // Space is held on the button
constexpr LRESULT kCheckMask = BST_CHECKED | BST_INDETERMINATE;

LRESULT State(HWND w) { return LRESULT(GetWindowLongPtrA(w, kStateIndex)); }

void SetState(HWND w, LRESULT state, bool redraw = true) {
  // An unchanged state causes no repaint, so callers can set flags freely, for example on each
  // mouse move.
  if (State(w) == state) return;
  SetWindowLongPtrA(w, kStateIndex, state);
  if (redraw) InvalidateRect(w, nullptr, FALSE);
}

void SetFlag(HWND w, LRESULT flag, bool on, bool redraw = true) {
  SetState(w, on ? State(w) | flag : State(w) & ~flag, redraw);
}


DWORD Type(HWND w) { return user::WindowStyleOf(w) & BS_TYPEMASK; }

bool IsDefault(HWND w) { return Type(w) == BS_DEFPUSHBUTTON; }

// Defined by exclusion: a type not listed here is treated as a check style.
bool IsCheckStyle(DWORD type) {
  return type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_GROUPBOX && type != BS_USERBUTTON &&
         type != BS_OWNERDRAW;
}

bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

bool IsThreeState(DWORD type) { return type == BS_3STATE || type == BS_AUTO3STATE; }

// BM_SETCHECK: push buttons keep no check; two-state styles take any non-zero value as checked.
void SetCheck(HWND w, LRESULT check) {
  const DWORD type = Type(w);
  if (!IsCheckStyle(type)) return;
  // On a two-state style, 2 (BST_INDETERMINATE) is stored as 1 (BST_CHECKED).
  if (!IsThreeState(type) && check != BST_UNCHECKED) check = BST_CHECKED;
  const LRESULT before = State(w);
  // Only the check bits are replaced, so a button that is pushed or focused stays so. The event
  // below is raised only when those bits really change.
  SetState(w, (before & ~kCheckMask) | (check & kCheckMask));
  if ((before & kCheckMask) != (check & kCheckMask)) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, w, OBJID_CLIENT, CHILDID_SELF);
}

// The group of a radio button runs from the nearest sibling at or before it with WS_GROUP (or the
// first sibling) to the sibling before the next WS_GROUP.  Checking one automatic radio button
// unchecks the other automatic radio buttons of its group.
HWND GroupStart(HWND w) {
  HWND start = w;
  while ((user::WindowStyleOf(start) & WS_GROUP) == 0) {
    HWND previous = GetWindow(start, GW_HWNDPREV);
    if (previous == nullptr) break;
    start = previous;
  }
  return start;
}

// Other classes may use the same style bits: only a window that says it is a radio button counts.
bool IsAutoRadioButton(HWND w) {
  // The style is compared first, so the message goes only to windows whose bits already match.
  return Type(w) == BS_AUTORADIOBUTTON && (SendMessageA(w, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

void CheckRadioInGroup(HWND w) {
  // The group's first window usually carries WS_GROUP itself, so the end test comes after the step
  // to the next sibling; tested up front, it would end the walk at once.
  HWND sibling = GroupStart(w);
  do {
    if (sibling != w && IsAutoRadioButton(sibling))
      SendMessageA(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
    sibling = GetWindow(sibling, GW_HWNDNEXT);
  } while (sibling != nullptr && (user::WindowStyleOf(sibling) & WS_GROUP) == 0);
  // Set last, when the others in the group are already unchecked.
  SetCheck(w, BST_CHECKED);
}

LRESULT DialogCode(HWND w) {
  const DWORD type = Type(w);
  if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (IsCheckStyle(type)) return DLGC_BUTTON;
  return DLGC_BUTTON | (IsDefault(w) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

// The control id goes in the low word and the notification code in the high word. Without a parent
// the notification is dropped.
void NotifyParent(HWND w, WORD code) {
  HWND parent = GetParent(w);
  if (parent == nullptr) return;
  const WORD id = WORD(GetWindowLongPtrA(w, GWLP_ID));
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), LPARAM(w));
}

// An owner-drawn button asks its parent to draw it whole.
void PaintOwnerDrawn(HWND w, HDC dc) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = UINT(GetWindowLongPtrA(w, GWLP_ID));
  item.itemAction = ODA_DRAWENTIRE;
  if ((State(w) & BST_PUSHED) != 0) item.itemState |= ODS_SELECTED;
  if ((State(w) & BST_FOCUS) != 0) item.itemState |= ODS_FOCUS;
  if (IsWindowEnabled(w) == 0) item.itemState |= ODS_DISABLED;
  item.hwndItem = w;
  item.hDC = dc;
  GetClientRect(w, &item.rcItem);
  SendMessageA(GetParent(w), WM_DRAWITEM, WPARAM(item.CtlID), LPARAM(&item));
}

void Paint(HWND w, HDC dc) {
  if (Type(w) == BS_OWNERDRAW) return PaintOwnerDrawn(w, dc);
  TButtonLook look{};
  look.Text.resize(std::size_t(GetWindowTextLengthA(w)));
  // The size passed counts the terminator, which lands on the string's own closing null.
  GetWindowTextA(w, look.Text.data(), int(look.Text.size()) + 1);
  look.Font = reinterpret_cast<HGDIOBJ>(GetWindowLongPtrA(w, kFontIndex));
  look.Style = user::WindowStyleOf(w);
  look.State = State(w);
  look.Enabled = IsWindowEnabled(w) != 0;
  if (IsCheckStyle(Type(w))) {
    look.Background = reinterpret_cast<HBRUSH>(
        SendMessageA(GetParent(w), WM_CTLCOLORBTN, WPARAM(dc), LPARAM(w)));
    PaintCheckButton(w, dc, look);
  } else {
    PaintPushButton(w, dc, look);
  }
}

// A click: the automatic styles take their next check state first, then the parent hears
// BN_CLICKED.
void Clicked(HWND w) {
  switch (Type(w)) {
    // The XOR flips only the checked bit: 0 becomes 1, 1 becomes 0, and an indeterminate 2 becomes
    // 1.
    case BS_AUTOCHECKBOX: SetState(w, (State(w) & ~kCheckMask) | ((State(w) & BST_CHECKED) ^ BST_CHECKED)); break;
    // Steps through unchecked, checked and indeterminate: 0 to 1, 1 to 2, 2 back to 0.
    case BS_AUTO3STATE: SetState(w, (State(w) & ~kCheckMask) | ((State(w) & kCheckMask) + 1) % 3); break;
    case BS_AUTORADIOBUTTON: CheckRadioInGroup(w); break;
  }
  // Keep this the last step: the parent's handler may destroy the button, and the callers do
  // nothing but return afterwards.
  NotifyParent(w, BN_CLICKED);
}

void Release(HWND w, bool click) {
  const LRESULT state = State(w);
  // The flags are cleared before the click is reported, so the button is already up when the
  // parent hears of it.
  SetState(w, state & ~(BST_PUSHED | kCaptured | kSpaceDown));
  if (click) Clicked(w);
}

bool Inside(HWND w, LPARAM pos) {
  TRect client{};
  GetClientRect(w, &client);
  return PtInRect(&client, TPoint{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)}) != 0;
}

LRESULT OnMouse(HWND w, UINT message, LPARAM lParam) {
  switch (message) {
    // A double click counts as another press, so two quick clicks give two BN_CLICKED
    // notifications.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != w) SetFocus(w);
      SetCapture(w);
      SetState(w, State(w) | BST_PUSHED | kCaptured);
      return 0;
    case WM_MOUSEMOVE:
      // Dragging off the button raises it and dragging back pushes it again; kCaptured stays set,
      // so the press is still going on.
      if ((State(w) & kCaptured) != 0) SetFlag(w, BST_PUSHED, Inside(w, lParam));
      return 0;
    case WM_LBUTTONUP:
      if ((State(w) & kCaptured) == 0) return 0;
      {
        const bool click = Inside(w, lParam);
        // ReleaseCapture makes WM_CAPTURECHANGED arrive, and with kCaptured still set its handler
        // would treat this release as a cancelled press. No redraw is needed here, as Release
        // repaints if the button was still pushed.
        SetState(w, State(w) & ~kCaptured, false);
        ReleaseCapture();
        Release(w, click);
      }
      return 0;
  }
  return 0;
}

LRESULT OnKey(HWND w, UINT message, WPARAM key) {
  if (key != VK_SPACE) return DefWindowProcA(w, message, key, 0);
  if (message == WM_KEYDOWN) {
    // Space is ignored while the mouse holds the button. Key repeat sets the same flags again,
    // which SetState ignores.
    if ((State(w) & kCaptured) == 0) SetState(w, State(w) | BST_PUSHED | kSpaceDown);
  } else if ((State(w) & kSpaceDown) != 0) {
    // There is no click if BST_PUSHED was cleared while Space was down, for example by
    // BM_SETSTATE.
    Release(w, (State(w) & BST_PUSHED) != 0);
  }
  return 0;
}

}  // namespace

void RegisterButtonClass() {
  constexpr UINT kStyle = CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
  // The size must cover both kStateIndex and kFontIndex. The redraw styles repaint the whole
  // button on a resize, which a centred caption needs.
  user::EnsureClassRegistered(user::ClassRecord("BUTTON", &ButtonWindowProc, kStyle, 2 * int(sizeof(LONG_PTR))));
}

LRESULT ButtonWindowProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  // Runs before the switch, so a message the helper takes never reaches the cases below.
  if (LRESULT handled = 0; HandleTextAndFontMessage(w, message, wParam, lParam, kFontIndex, handled)) return handled;
  switch (message) {
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      user::PaintClient(w, wParam, [w](HDC dc) { Paint(w, dc); });
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: return OnMouse(w, message, lParam);
    case WM_CAPTURECHANGED:
      // The flag is still set only if the capture was lost during a press, which then ends without
      // a click.
      if ((State(w) & kCaptured) != 0) Release(w, false);
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP: return OnKey(w, message, wParam);
    case WM_SETFOCUS: SetFlag(w, BST_FOCUS, true); return 0;
    case WM_KILLFOCUS:
      SetFlag(w, BST_FOCUS, false);
      // The key release would go to another window, so the press is cancelled here or the button
      // would stay down.
      if ((State(w) & kSpaceDown) != 0) Release(w, false);
      return 0;
    case WM_GETDLGCODE: return DialogCode(w);
    case WM_ENABLE: InvalidateRect(w, nullptr, FALSE); return 0;
    // Acts as a finished click at once, without the pushed look, the capture or a change of focus.
    case BM_CLICK: Clicked(w); return 0;
    // The internal kCaptured and kSpaceDown flags are masked out of the answer.
    case BM_GETSTATE: return State(w) & (BST_PUSHED | BST_FOCUS);
    case BM_SETSTATE: SetFlag(w, BST_PUSHED, wParam != 0); return 0;
    case BM_GETCHECK: return State(w) & kCheckMask;
    case BM_SETCHECK: SetCheck(w, LRESULT(wParam)); return 0;
    case BM_SETSTYLE:
      // Only the low 16 bits, the button's own styles, are replaced, so bits such as WS_VISIBLE
      // survive: 0x50010001 with wParam 0 becomes 0x50010000.
      SetWindowLongPtrA(w, GWL_STYLE, LONG_PTR((user::WindowStyleOf(w) & ~DWORD(0xFFFF)) | DWORD(LOWORD(wParam))));
      if (lParam != 0) InvalidateRect(w, nullptr, FALSE);
      return 0;
  }
  return DefWindowProcA(w, message, wParam, lParam);
}
