/*
 * Runs two modal mouse loops, one that moves or sizes a window and one that holds a caption
 * button. Each loop takes the capture, pumps messages itself and ends on the button's release, on
 * losing the capture or when GetMessageA returns zero or less. Handlers run inside the loops and
 * may destroy the window, so the handle is looked up again before the window is touched after a
 * message.
 */
#include "platform/user/non_client/move_size.h"

#include <algorithm>

#include "platform/user/input/capture.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/input/input_state.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/non_client/non_client.h"
#include "platform/user/non_client/non_client_paint.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_links.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

// Moves the edges a sizing drag holds by the mouse's travel.
TRect Sized(TRect r, WPARAM edge, int dx, int dy) {
  // A corner code sets two flags: WMSZ_BOTTOMRIGHT moves Right by dx and Bottom by dy while Left
  // and Top stay put.
  const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
  const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
  const bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
  if (left) r.Left += dx;
  if (right) r.Right += dx;
  if (top) r.Top += dy;
  if (bottom) r.Bottom += dy;
  return r;
}

// Where the window rectangle lies in its parent's client coordinates for a screen rectangle.
TRect ToParent(HWND hwnd, TRect screen) {
  Window* w = W(hwnd);
  const TPoint o = ClientOrigin(w->parent);
  OffsetRect(&screen, -o.X, -o.Y);
  return screen;
}

// LayoutFrame answers in window coordinates; adding the window's origin gives a screen rectangle
// that can be tested against CursorPosition.
TRect ButtonRect(HWND hwnd, int hit) {
  Window* w = W(hwnd);
  const FrameLayout f = LayoutFrame(w->style, w->exStyle, w->rect.Width(), w->rect.Height());
  TRect r = hit == HTCLOSE ? f.closeButton : hit == HTMAXBUTTON ? f.maxButton : f.minButton;
  const TPoint o = WindowOrigin(w);
  OffsetRect(&r, o.X, o.Y);
  return r;
}

WPARAM ButtonCommand(HWND hwnd, int hit) {
  if (hit == HTCLOSE) return SC_CLOSE;
  if (hit == HTMINBUTTON) return SC_MINIMIZE;
  return IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE;
}

// The button looks pushed while the mouse holds it over it; the frame is redrawn on each change.
void ShowButtonPressed(HWND hwnd, int hit, bool pressed) {
  Window* w = W(hwnd);
  const int wanted = pressed ? hit : 0;
  // Mouse moves that stay on one side of the button's edge stop here and cause no repaint.
  if (w->pressedCaptionButton == wanted) return;
  w->pressedCaptionButton = wanted;
  PaintNonClient(hwnd, reinterpret_cast<HRGN>(1));
}

}  // namespace

void MoveSizeLoop(HWND hwnd, WPARAM command, TPoint start) {
  Window* w = W(hwnd);
  if (w == nullptr || (w->style & WS_MAXIMIZE)) return;
  // The low four bits carry the edge, so they are masked off before the comparison: 0xF008 is
  // SC_SIZE with edge 8, WMSZ_BOTTOMRIGHT.
  const bool moving = (command & 0xFFF0) == SC_MOVE;
  const WPARAM edge = command & 0x000F;
  TRect origin = ScreenRect(w);
  // The hook gets a pointer to origin, so a rectangle it writes there becomes the start of every
  // later proposal.
  if (CallHooks(WH_CBT, HCBT_MOVESIZE, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&origin)) != 0) return;
  SendFrom(hwnd, WM_ENTERSIZEMOVE, 0, 0, false);
  SetCapture(hwnd);
  MSG m;
  while (GetCapture() == hwnd && GetMessageA(&m, nullptr, 0, 0) > 0) {
    if (W(hwnd) == nullptr) return;
    if (m.message == WM_LBUTTONUP) break;
    if (m.message != WM_MOUSEMOVE || m.hwnd != hwnd) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
      continue;
    }
    // Travel is measured from the press and applied to origin, not to the last rectangle, so a
    // handler's change to one proposal does not add up over later moves. From a start of (100,
    // 100) a cursor at (130, 90) gives dx 30 and dy -10.
    const TPoint now = CursorPosition();
    const int dx = now.X - start.X, dy = now.Y - start.Y;
    TRect proposed = moving ? origin : Sized(origin, edge, dx, dy);
    if (moving) OffsetRect(&proposed, dx, dy);
    SendFrom(hwnd, moving ? WM_MOVING : WM_SIZING, moving ? 0 : edge, reinterpret_cast<LPARAM>(&proposed), false);
    if (W(hwnd) == nullptr) return;
    // The proposal is in screen coordinates, while SetWindowPos places a window within its parent.
    const TRect r = ToParent(hwnd, proposed);
    // While moving, SWP_NOSIZE makes the width and height ignored, so a WM_MOVING handler can
    // shift the window but not resize it.
    SetWindowPos(hwnd, nullptr, r.Left, r.Top, r.Width(), r.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | (moving ? SWP_NOSIZE : 0));
  }
  if (W(hwnd) == nullptr) return;
  if (GetCapture() == hwnd) ReleaseCapture();
  SendFrom(hwnd, WM_EXITSIZEMOVE, 0, 0, false);
}

void TrackCaptionButton(HWND hwnd, int hit) {
  // Measured once at the press; every later test uses this screen rectangle.
  const TRect button = ButtonRect(hwnd, hit);
  SetCapture(hwnd);
  ShowButtonPressed(hwnd, hit, true);
  MSG m;
  while (GetCapture() == hwnd && GetMessageA(&m, nullptr, 0, 0) > 0) {
    if (W(hwnd) == nullptr) return;
    if (m.message == WM_LBUTTONUP) break;
    if (m.message == WM_MOUSEMOVE && m.hwnd == hwnd) {
      ShowButtonPressed(hwnd, hit, PtInRect(&button, CursorPosition()) != 0);
      continue;
    }
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  if (W(hwnd) == nullptr) return;
  if (GetCapture() == hwnd) ReleaseCapture();
  // The button is raised before the command goes out, and the command comes last because SC_CLOSE
  // may destroy the window.
  ShowButtonPressed(hwnd, hit, false);
  if (PtInRect(&button, CursorPosition())) SendFrom(hwnd, WM_SYSCOMMAND, ButtonCommand(hwnd, hit), 0, false);
}

}  // namespace user
