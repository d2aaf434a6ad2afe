/*
 * Implements the scroll bar control as a thin layer over the shared scroll bar functions, which
 * are called with SB_CTL and hold its range and position. SBM_ messages become calls to those
 * functions, and mouse presses are handed to the shared tracking. Keys become scroll requests to
 * the parent; the control does not move its own thumb for them, so the parent has to set the new
 * position.
 */
#include "platform/window_classes/standard_controls/scroll_bar_window.h"

#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/painting/painting.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace {

bool Vertical(HWND w) { return (GetWindowLongPtrA(w, GWL_STYLE) & SBS_VERT) != 0; }

// Passing the control's handle in lParam lets the parent tell it from its own window scroll bars,
// which send 0. The position word is 0, as key requests carry no thumb position.
void Notify(HWND w, WORD code) {
  HWND parent = GetParent(w);
  if (parent == nullptr) return;
  SendMessageA(parent, Vertical(w) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, 0), LPARAM(w));
}

// Both arrow pairs work whatever the direction of the bar, because the left and right codes have
// the same values as the up and down ones. SB_ENDSCROLL closes each request, as at the end of a
// mouse scroll.
LRESULT OnKeyDown(HWND w, WPARAM key) {
  WORD code = 0;
  switch (key) {
    case VK_LEFT:
    case VK_UP: code = SB_LINEUP; break;
    case VK_RIGHT:
    case VK_DOWN: code = SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: return DefWindowProcA(w, WM_KEYDOWN, key, 0);
  }
  Notify(w, code);
  Notify(w, SB_ENDSCROLL);
  return 0;
}

LRESULT OnPaint(HWND w, WPARAM dc) {
  user::PaintClient(w, dc, [w](HDC paintDc) { user::PaintScrollBarControl(w, paintDc); });
  return 0;
}

LRESULT OnButtonDown(HWND w, LPARAM pos) {
  // A click takes the focus only when the control is a tab stop.
  if ((GetWindowLongPtrA(w, GWL_STYLE) & WS_TABSTOP) != 0 && GetFocus() != w) SetFocus(w);
  TPoint screen{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
  // Tracking takes screen coordinates, while the message gives client ones.
  ClientToScreen(w, &screen);
  user::TrackScrollBar(w, Vertical(w), screen);
  return 0;
}

LRESULT ScrollMessage(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case SBM_SETPOS: return SetScrollPos(w, SB_CTL, int(wParam), BOOL(lParam));
    case SBM_GETPOS: return GetScrollPos(w, SB_CTL);
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      // The position is read before the range changes, since a narrower range can move it and the
      // message returns the previous one.
      const int old = GetScrollPos(w, SB_CTL);
      SetScrollRange(w, SB_CTL, int(wParam), int(lParam), message == SBM_SETRANGEREDRAW);
      return old;
    }
    case SBM_GETRANGE:
      GetScrollRange(w, SB_CTL, reinterpret_cast<int*>(wParam), reinterpret_cast<int*>(lParam));
      return 0;
    case SBM_ENABLE_ARROWS: return EnableScrollBar(w, SB_CTL, UINT(wParam));
    case SBM_SETSCROLLINFO: return SetScrollInfo(w, SB_CTL, reinterpret_cast<const SCROLLINFO*>(lParam), BOOL(wParam));
    // Reached for SBM_GETSCROLLINFO alone, as long as each other message that ScrollBarWindowProc
    // forwards has its own case above.
    default: return GetScrollInfo(w, SB_CTL, reinterpret_cast<SCROLLINFO*>(lParam));   // SBM_GETSCROLLINFO
  }
}

}  // namespace

void RegisterScrollBarClass() {
  // The redraw styles repaint the whole control on a size change, because its parts are laid out
  // over its full length.
  user::EnsureClassRegistered(user::ClassRecord("SCROLLBAR", &ScrollBarWindowProc,
                                                CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW));
}

LRESULT ScrollBarWindowProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      // Must happen before other messages use the bar; the break then lets the default procedure
      // complete the creation step.
      user::MakeScrollBarControl(w, Vertical(w));
      break;
    case SBM_SETPOS:
    case SBM_GETPOS:
    case SBM_SETRANGE:
    case SBM_GETRANGE:
    case SBM_ENABLE_ARROWS:
    case SBM_SETRANGEREDRAW:
    case SBM_SETSCROLLINFO:
    case SBM_GETSCROLLINFO: return ScrollMessage(w, message, wParam, lParam);
    case WM_PAINT:
    case WM_PRINTCLIENT: return OnPaint(w, wParam);
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnButtonDown(w, lParam);
    case WM_KEYDOWN: return OnKeyDown(w, wParam);
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_ENABLE: InvalidateRect(w, nullptr, FALSE); return 0;
  }
  return DefWindowProcA(w, message, wParam, lParam);
}
