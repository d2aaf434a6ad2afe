/*
 * Runs a small window that turns mouse presses, a repeat timer and keys typed in a companion
 * window into steps of one stored position. UpDownWindowProc creates the per-window state on
 * WM_NCCREATE and frees it on WM_NCDESTROY; control messages go on to Message, the rest are
 * handled in place. Mouse, timer and keyboard steps all pass through StepUpDown, which asks the
 * parent, moves the position, rewrites the buddy's text and then notifies. The buddy is subclassed
 * through two window properties, so whatever SetBuddy installs ReleaseBuddy has to take off again
 * before the state goes away.
 */
#include "platform/window_classes/common_controls/up_down_window.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/gdi/classic_look/frame_control.h"
#include "platform/window_classes/common_controls/press_repeat.h"
#include "platform/user/input/capture.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/painting/painting.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/messages/timers.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/user/windows/window_state.h"

namespace {

constexpr char kBuddyProp[] = "UpDownOfBuddy";       // on the buddy: its up-down
constexpr char kBuddyProcProp[] = "UpDownBuddyProc";  // on the buddy: its own procedure

// A held arrow steps again on this timer until released (press_repeat.h).
constexpr UINT_PTR kUpDownRepeatTimer = 1;

// The range may run backwards, as the starting 100 to 0 does, so code that clamps first sorts the
// two ends with min and max.
struct UpDownState {
  int lower = 100;
  int upper = 0;
  int pos = 0;
  UDACCEL accel{0, 1};
  HWND buddy = nullptr;
  int pressed = 0;   // 1 the upper arrow, -1 the lower one, 0 none
};

UpDownState* UpDownStateOf(HWND w) { return user::WindowStateOf<UpDownState>(w); }
bool Horizontal(HWND w) { return (user::WindowStyleOf(w) & UDS_HORZ) != 0; }

// The position travels in the high word of wParam and is cut to 16 bits: 70000 reaches the parent
// as 4464. A receiver that needs the full value can ask with UDM_GETPOS32.
void NotifyScroll(HWND w, WORD code, int pos) {
  if (HWND parent = GetParent(w); parent != nullptr)
    SendMessageA(parent, Horizontal(w) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, WORD(pos)), LPARAM(w));
}

std::string PositionText(int pos, bool thousands) {
  // Widened before negating, because the lowest int has no positive counterpart in 32 bits.
  std::string digits = std::to_string(pos < 0 ? -Int64(pos) : Int64(pos));
  // Works from the right so that each insertion leaves the remaining indices valid: 1234567
  // becomes 1234,567 at index 4, then 1,234,567 at index 1.
  if (thousands)
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(std::size_t(i), ",");
  return pos < 0 ? "-" + digits : digits;
}

void ShowInBuddy(HWND w, const UpDownState& s) {
  if (s.buddy == nullptr || (user::WindowStyleOf(w) & UDS_SETBUDDYINT) == 0) return;
  const std::string text = PositionText(s.pos, (user::WindowStyleOf(w) & UDS_NOTHOUSANDS) == 0);
  SendMessageA(s.buddy, WM_SETTEXT, 0, LPARAM(text.c_str()));
}

// One step towards the upper value (direction 1) or the lower one (-1): asked, then made.
void StepUpDown(HWND w, UpDownState& s, int direction) {
  const int lo = std::min(s.lower, s.upper), hi = std::max(s.lower, s.upper);
  // With a backward range the upper arrow has to count down: for lower 100 and upper 0, direction
  // 1 gives -1, and a position of 50 goes to 49.
  const int toward = s.upper >= s.lower ? direction : -direction;
  // Computed in 64 bits so that a large nInc near the ends of int cannot wrap before the range
  // test.
  Int64 target = Int64(s.pos) + Int64(toward) * s.accel.nInc;
  // In a range of 0 to 100 with step 5, position 98 aims at 103: UDS_WRAP turns that into 0,
  // otherwise it stops at 100 and the step becomes 2.
  if (target < lo || target > hi) {
    if ((user::WindowStyleOf(w) & UDS_WRAP) != 0)
      target = target < lo ? hi : lo;
    else
      target = std::clamp<Int64>(target, lo, hi);
  }
  // Already at the end, so the parent is neither asked nor notified.
  if (target == s.pos) return;
  NMUPDOWN nm{{w, UINT_PTR(GetWindowLongPtrA(w, GWLP_ID)), UDN_DELTAPOS}, s.pos, int(target - s.pos)};
  HWND parent = GetParent(w);
  if (parent != nullptr && SendMessageA(parent, WM_NOTIFY, nm.hdr.idFrom, LPARAM(&nm)) != 0) return;
  // Clamped a second time because a step altered by the parent may lead out of the range.
  s.pos = std::clamp(s.pos + nm.iDelta, lo, hi);   // the parent may change the step
  ShowInBuddy(w, s);
  NotifyScroll(w, SB_THUMBPOSITION, s.pos);
}

// The arrow under a client point: 1 the upper (or right) one, -1 the other.
int ArrowAt(HWND w, LPARAM pos) {
  TRect client{};
  GetClientRect(w, &client);
  // Client y grows downwards, so the upper arrow is the smaller half vertically but the larger
  // half horizontally.
  if (Horizontal(w)) return GET_X_LPARAM(pos) >= client.Right / 2 ? 1 : -1;
  return GET_Y_LPARAM(pos) < client.Bottom / 2 ? 1 : -1;
}

void Paint(HWND w, HDC dc, const UpDownState& s) {
  TRect client{};
  GetClientRect(w, &client);
  const bool horizontal = Horizontal(w);
  const UINT inactive = IsWindowEnabled(w) != 0 ? 0 : DFCS_INACTIVE;
  TRect first = client, second = client;   // up / left, then down / right
  if (horizontal)
    first.Right = second.Left = client.Right / 2;
  else
    first.Bottom = second.Top = client.Bottom / 2;
  // The first rectangle is the left arrow when horizontal, which ArrowAt numbers -1, and the top
  // arrow when vertical, numbered 1; the pushed look depends on the two numberings agreeing.
  const int firstArrow = horizontal ? -1 : 1;
  DrawFrameControl(dc, &first, DFC_SCROLL,
                   (horizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLUP) | inactive | (s.pressed == firstArrow ? DFCS_PUSHED : 0));
  DrawFrameControl(dc, &second, DFC_SCROLL,
                   (horizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN) | inactive |
                       (s.pressed == -firstArrow ? DFCS_PUSHED : 0));
}

// Stands in for the buddy's own procedure. An Up or Down key it uses is swallowed, so the buddy
// does not also act on it; everything else goes on to the saved procedure.
LRESULT BuddyProc(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND w = static_cast<HWND>(GetPropA(buddy, kBuddyProp));
  auto proc = reinterpret_cast<WNDPROC>(GetPropA(buddy, kBuddyProcProp));
  if (w != nullptr && message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) &&
      (user::WindowStyleOf(w) & UDS_ARROWKEYS) != 0) {
    StepUpDown(w, *UpDownStateOf(w), wParam == VK_UP ? 1 : -1);
    return 0;
  }
  return CallWindowProcA(proc, buddy, message, wParam, lParam);
}

// The buddy may have been destroyed first, hence the IsWindow test. The saved procedure is read
// and put back before the properties holding it are removed. s.buddy keeps its old value, so the
// caller must overwrite it or free the state.
void ReleaseBuddy(UpDownState& s) {
  if (s.buddy == nullptr || !IsWindow(s.buddy)) return;
  if (auto proc = GetPropA(s.buddy, kBuddyProcProp); proc != nullptr)
    SetWindowLongPtrA(s.buddy, GWLP_WNDPROC, LONG_PTR(proc));
  RemovePropA(s.buddy, kBuddyProp);
  RemovePropA(s.buddy, kBuddyProcProp);
}

// Takes a buddy: its arrow keys come here, and the alignment styles place the up-down on it.
HWND SetBuddy(HWND w, UpDownState& s, HWND buddy) {
  HWND old = s.buddy;
  // Must come before the new subclassing: if the same buddy were set twice, BuddyProc would
  // otherwise be saved as the buddy's own procedure and call itself without end.
  ReleaseBuddy(s);
  s.buddy = buddy;
  if (buddy == nullptr) return old;
  SetPropA(buddy, kBuddyProp, w);
  SetPropA(buddy, kBuddyProcProp, reinterpret_cast<HANDLE>(SetWindowLongPtrA(buddy, GWLP_WNDPROC, LONG_PTR(&BuddyProc))));
  const DWORD align = user::WindowStyleOf(w) & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT);
  // For a buddy 100 wide at x 10 and an up-down 16 wide, right alignment leaves the buddy at 10
  // with width 84 and puts the up-down at 94; left alignment puts the up-down at 10 and the buddy
  // at 26.
  if (align != 0) {
    TRect rect{};
    GetWindowRect(buddy, &rect);
    TPoint origin{rect.Left, rect.Top};
    // Window rectangles are in screen coordinates, while SetWindowPos places a child in its
    // parent's client coordinates.
    ScreenToClient(GetParent(buddy), &origin);
    TRect own{};
    GetWindowRect(w, &own);
    const int width = own.Width();
    const int buddyWidth = std::max(int(rect.Width()) - width, 0);
    const int left = align == UDS_ALIGNRIGHT ? origin.X + buddyWidth : origin.X;
    SetWindowPos(buddy, nullptr, align == UDS_ALIGNRIGHT ? origin.X : origin.X + width, origin.Y, buddyWidth,
                 rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(w, nullptr, left, origin.Y, width, rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowInBuddy(w, s);
  return old;
}

LRESULT Message(HWND w, UpDownState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case UDM_SETRANGE:
      // The halves are sign-extended, so a bound packed as 0xFFFB is read as -5 and not 65531.
      s.upper = std::int16_t(LOWORD(lParam));
      s.lower = std::int16_t(HIWORD(lParam));
      return 0;
    case UDM_GETRANGE: return MAKELONG(WORD(s.upper), WORD(s.lower));
    case UDM_SETRANGE32:
      s.lower = int(wParam);
      s.upper = int(lParam);
      return 0;
    case UDM_GETRANGE32:
      if (wParam != 0) *reinterpret_cast<int*>(wParam) = s.lower;
      if (lParam != 0) *reinterpret_cast<int*>(lParam) = s.upper;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      const int old = s.pos;
      // UDM_SETPOS carries a signed 16-bit position in the low word; UDM_SETPOS32 uses the whole
      // value. Either is clamped into the range, and the parent gets no scroll message for it.
      const int value = message == UDM_SETPOS ? std::int16_t(LOWORD(lParam)) : int(lParam);
      s.pos = std::clamp(value, std::min(s.lower, s.upper), std::max(s.lower, s.upper));
      ShowInBuddy(w, s);
      return old;
    }
    // Only the low 16 bits are returned, without sign: -1 comes back as 65535, while UDM_GETPOS32
    // keeps it as -1.
    case UDM_GETPOS: return LRESULT(WORD(s.pos));
    case UDM_GETPOS32: return s.pos;
    case UDM_SETBUDDY: return LRESULT(SetBuddy(w, s, reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY: return LRESULT(s.buddy);
    case UDM_SETACCEL:
      if (wParam == 0 || lParam == 0) return FALSE;
      s.accel = *reinterpret_cast<const UDACCEL*>(lParam);
      return TRUE;
    case UDM_GETACCEL:
      if (wParam != 0 && lParam != 0) *reinterpret_cast<UDACCEL*>(lParam) = s.accel;
      return 1;
    case UDM_SETBASE: return 10;
    case UDM_GETBASE: return 10;
  }
  return 0;
}

}  // namespace

void RegisterUpDownClass() {
  // Both arrows are halves of the client area, so a size change in either direction has to repaint
  // the whole window.
  user::EnsureClassRegistered(user::ClassRecord(UPDOWN_CLASS, &UpDownWindowProc,
                                                CS_HREDRAW | CS_VREDRAW, int(sizeof(LONG_PTR))));
}

LRESULT UpDownWindowProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  // Attached before the lookup below, so that WM_NCCREATE itself already finds a state and goes on
  // to the default procedure.
  if (message == WM_NCCREATE) user::AttachWindowState(w, new UpDownState);
  UpDownState* state = UpDownStateOf(w);
  if (state == nullptr) return DefWindowProcA(w, message, wParam, lParam);
  UpDownState& s = *state;
  if (message >= UDM_SETRANGE && message <= UDM_GETPOS32) return Message(w, s, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      // Needs the state, so it runs before the state is freed; s must not be touched after that.
      ReleaseBuddy(s);
      user::FreeWindowState<UpDownState>(w);
      return DefWindowProcA(w, message, wParam, lParam);
    case WM_PAINT:
    case WM_PRINTCLIENT: user::PaintClient(w, wParam, [&](HDC dc) { Paint(w, dc, s); }); return 0;
    // The two arrows cover the client area, so reporting the background as erased avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetCapture(w);
      s.pressed = ArrowAt(w, lParam);
      InvalidateRect(w, nullptr, FALSE);
      if (s.buddy != nullptr && GetFocus() != s.buddy) SetFocus(s.buddy);
      StepUpDown(w, s, s.pressed);
      SetTimer(w, kUpDownRepeatTimer, kPressFirstRepeatMs, nullptr);
      return 0;
    case WM_TIMER:
      if (wParam != kUpDownRepeatTimer) break;
      // A step calls into the parent, which may take the capture before the first SetTimer has
      // run; the timer then starts after the press has ended and is stopped here on its first
      // tick.
      if (s.pressed == 0 || GetCapture() != w) {
        KillTimer(w, kUpDownRepeatTimer);
        return 0;
      }
      // Setting the same id again replaces the first interval with the repeat one. It is done
      // before the step so that a KillTimer caused by the step comes last and holds.
      SetTimer(w, kUpDownRepeatTimer, kPressRepeatMs, nullptr);
      StepUpDown(w, s, s.pressed);
      return 0;
    case WM_LBUTTONUP:
      if (s.pressed == 0) return 0;
      // Only lets go of the capture; the WM_CAPTURECHANGED that follows does the clean-up, so a
      // release and a capture taken by another window end the same way.
      ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      if (s.pressed == 0) return 0;
      // Cleared before the parent is told, so a nested capture change finds no press and
      // SB_ENDSCROLL is sent once.
      s.pressed = 0;
      KillTimer(w, kUpDownRepeatTimer);
      InvalidateRect(w, nullptr, FALSE);
      NotifyScroll(w, SB_ENDSCROLL, s.pos);
      return 0;
    case WM_ENABLE: InvalidateRect(w, nullptr, FALSE); return 0;
  }
  return DefWindowProcA(w, message, wParam, lParam);
}
