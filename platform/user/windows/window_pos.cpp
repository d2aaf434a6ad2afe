/*
 * Moves, sizes, orders, shows and hides windows, and converts between window and screen
 * coordinates. ShowWindow, MoveWindow and BringWindowToTop come down to SetWindowPos, which
 * completes the request, lets the window alter it, applies it to the Window record and then
 * reports it. The shared state is that record: rect, client, normalRect and the style bits. A sent
 * message runs a handler that may destroy the window, so code that needs the record after a send
 * looks the handle up again with W(h).
 */
#include "platform/user/windows/window_pos.h"

#include <algorithm>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "platform/user/system/backend.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/non_client.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/painting/visible_region.h"
#include "platform/user/windows/window_links.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

// Refuses the two roots as well as dead handles: a root has no parent, and the code behind this
// check reads w->parent without testing it.
Window* PositionedWindow(HWND hwnd) {
  Window* w = W(hwnd);
  if (w == nullptr || w->parent == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w != nullptr && w->parent != nullptr ? w : nullptr;
}

bool CanActivate(const Window* w) { return w->IsTopLevel() && !w->IsChild() && !(w->exStyle & WS_EX_NOACTIVATE); }

// The request with the parts that change nothing flagged as unchanged.
WINDOWPOS Normalized(const Window* w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  // Showing a visible window or hiding a hidden one is no change, so the flag is dropped and the
  // later steps see only real transitions.
  if (w->IsVisibleFlag()) flags &= ~SWP_SHOWWINDOW;
  else flags &= ~SWP_HIDEWINDOW;
  // parent->parent is null only when the parent is a root, so this catches windows nested deeper
  // even if they lack WS_CHILD.
  if (w->IsChild() || w->parent->parent != nullptr) flags |= SWP_NOACTIVATE;
  WINDOWPOS wp{w->handle, insertAfter, x, y, cx, cy, flags};
  // ApplyGeometry uses all four numbers whatever the flags say, so the ignored ones must hold
  // current values. BringWindowToTop passes zeros, which would otherwise move the window to (0, 0)
  // and empty it.
  if (flags & SWP_NOMOVE) wp.x = w->rect.Left, wp.y = w->rect.Top;
  if (flags & SWP_NOSIZE) wp.cx = w->rect.Width(), wp.cy = w->rect.Height();
  // Clamped before the comparison below, so a width of -5 on a window already 0 wide counts as
  // unchanged.
  if (wp.cx < 0) wp.cx = 0;
  if (wp.cy < 0) wp.cy = 0;
  if (wp.x == w->rect.Left && wp.y == w->rect.Top) wp.flags |= SWP_NOMOVE;
  if (wp.cx == w->rect.Width() && wp.cy == w->rect.Height()) wp.flags |= SWP_NOSIZE;
  // A window cannot be placed after itself, so such a request leaves the order alone.
  if (wp.hwndInsertAfter == w->handle) wp.flags |= SWP_NOZORDER;
  return wp;
}

// Moves and sizes the window and recomputes its client area.
void ApplyGeometry(HWND h, WINDOWPOS& wp) {
  Window* w = W(h);
  const TRect oldRect = w->rect, oldClient = w->client;
  w->rect = Bounds(wp.x, wp.y, wp.cx, wp.cy);
  LayoutChanged();
  // With size and frame unchanged the client area keeps its shape and only travels along. If rect
  // goes from (10, 10) to (30, 15), client shifts by (20, 5) and WM_NCCALCSIZE is not sent.
  if ((wp.flags & SWP_NOSIZE) && !(wp.flags & SWP_FRAMECHANGED)) {
    w->client = oldClient;
    OffsetRect(&w->client, w->rect.Left - oldRect.Left, w->rect.Top - oldRect.Top);
    return;
  }
  // The handler receives the new window rectangle, the old one and the old client area, in that
  // order. It answers by overwriting the first with the new client area, which is read back from
  // rgrc[0].
  NCCALCSIZE_PARAMS params{{w->rect, oldRect, oldClient}, &wp};
  SendFrom(h, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params), false);
  if ((w = W(h)) != nullptr) w->client = params.rgrc[0];
  LayoutChanged();
}

void NotifyBackend(Window* w) {
  // Windows under the message-only root also count as roots' children but are never reported,
  // hence the comparison with the desktop.
  if (w != nullptr && w->IsTopLevel() && w->parent == WindowTable::Instance().Desktop())
    CurrentBackend().WindowChanged(w->handle);
}

// Hiding a child that holds the focus gives the focus to its parent.
void MoveFocusOffHidden(HWND h) {
  Window* w = W(h);
  Window* focus = W(InputState::Instance().focus);
  // IsAncestor counts the window itself, so focus on the hidden window or on anything inside it is
  // moved.
  if (w == nullptr || focus == nullptr || !IsAncestor(w, focus)) return;
  // The grandparent test keeps the focus from being handed to a root.
  if (w->IsChild() && w->parent != nullptr && w->parent->parent != nullptr)
    SetFocus(w->parent->handle);
}

BOOL Minimize(HWND h, bool activate) {
  Window* w = W(h);
  if (!(w->style & WS_MINIMIZE)) {
    // A maximized window already saved its normal rectangle when it was maximized. Saving again
    // here would replace it with the maximized one, and Restore would bring back the wrong size.
    if (!(w->style & WS_MAXIMIZE)) w->normalRect = w->rect;
    w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
  }
  const bool wasVisible = w->IsVisibleFlag();
  if (!wasVisible) SendFrom(h, WM_SHOWWINDOW, TRUE, 0, false);
  // SWP_NOZORDER makes HWND_TOP irrelevant. The style bits are already set, so handlers of the
  // messages sent from here see a minimized window.
  SetWindowPos(h, HWND_TOP, -32000, -32000, GetSystemMetrics(SM_CXMINIMIZED), GetSystemMetrics(SM_CYMINIMIZED),
               SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER);
  if (InputState::Instance().active == h) ActivateNextWindow(h);
  (void)activate;
  return wasVisible;
}

BOOL Maximize(HWND h, bool activate) {
  Window* w = W(h);
  // A minimized window's rect is the parking place at -32000, so only a window in its normal state
  // may save its rectangle.
  if (!(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) w->normalRect = w->rect;
  w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
  const bool wasVisible = w->IsVisibleFlag();
  if (!wasVisible) SendFrom(h, WM_SHOWWINDOW, TRUE, 0, false);
  // Asked before the move because the window's own WM_GETMINMAXINFO answer decides where it goes
  // and how large it becomes.
  const MINMAXINFO mmi = AskMinMaxInfo(h);
  SetWindowPos(h, HWND_TOP, mmi.ptMaxPosition.X, mmi.ptMaxPosition.Y, mmi.ptMaxSize.X, mmi.ptMaxSize.Y,
               SWP_SHOWWINDOW | SWP_FRAMECHANGED | (activate ? 0 : SWP_NOACTIVATE));
  return wasVisible;
}

BOOL Restore(HWND h, bool activate) {
  Window* w = W(h);
  const bool wasVisible = w->IsVisibleFlag();
  // Copied before WM_SHOWWINDOW is sent, since the handler may destroy the window and its record.
  const TRect r = w->normalRect;
  w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
  if (!wasVisible) SendFrom(h, WM_SHOWWINDOW, TRUE, 0, false);
  SetWindowPos(h, HWND_TOP, r.Left, r.Top, r.Width(), r.Height(),
               SWP_SHOWWINDOW | SWP_FRAMECHANGED | (activate ? 0 : SWP_NOACTIVATE));
  return wasVisible;
}

}  // namespace

MINMAXINFO AskMinMaxInfo(HWND h) {
  MINMAXINFO mmi{};
  const TRect work = WorkArea();
  // The defaults are filled in before the send, so a handler that leaves a field alone keeps its
  // default. A work area starting at (0, 0) gives a maximized position of (-4, -4).
  mmi.ptMaxSize = {GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
  mmi.ptMaxPosition = {work.Left - 4, work.Top - 4};
  mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  SendFrom(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi), false);
  return mmi;
}

}  // namespace user

using namespace user;

// Runs in a fixed order: ask, geometry, z-order, visibility bit, repaint, activation, backend,
// report, then focus. The result is FALSE if the window is invalid or dies before the geometry is
// settled; from then on it is TRUE, even if a later handler destroys the window.
BOOL SetWindowPos(HWND h, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = PositionedWindow(h);
  if (w == nullptr) return FALSE;
  WINDOWPOS wp = Normalized(w, insertAfter, x, y, cx, cy, flags);
  if (!(wp.flags & SWP_NOSENDCHANGING)) {
    // The handler gets a pointer to wp itself, so whatever it changes, flags included, is what the
    // steps below carry out.
    SendFrom(h, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp), false);
    if ((w = W(h)) == nullptr) return FALSE;
  }
  // The old place, visibility and activation are recorded before anything changes.
  // RepaintAfterMove needs the first two, and the hiding step at the end needs the last.
  const TRect oldScreen = ScreenRect(w);
  const bool wasVisible = IsShownOnScreen(w);
  const bool wasActive = InputState::Instance().active == h;
  ApplyGeometry(h, wp);
  if ((w = W(h)) == nullptr) return FALSE;
  if (!(wp.flags & SWP_NOZORDER)) ReorderWindow(w, wp.hwndInsertAfter, !(wp.flags & SWP_NOOWNERZORDER));
  if (wp.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (wp.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  LayoutChanged();
  RepaintAfterMove(h, oldScreen, wasVisible, wp.flags);
  // Applies to any request without SWP_NOACTIVATE, not only to showing, so BringWindowToTop also
  // activates a visible top-level window.
  if (!(wp.flags & SWP_NOACTIVATE) && CanActivate(w) && w->IsVisibleFlag() && !w->IsDisabledFlag())
    ActivateWindow(h, false);
  NotifyBackend(W(h));
  if (W(h) != nullptr) SendFrom(h, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp), false);
  if (wp.flags & SWP_HIDEWINDOW) {
    MoveFocusOffHidden(h);
    // Checked again because a handler may have activated another window in the meantime, and that
    // choice should stand.
    if (wasActive && InputState::Instance().active == h) ActivateNextWindow(h);
  }
  return TRUE;
}

// Returns whether the window was visible before the call, not whether the call succeeded. A hook
// that vetoes a change of minimized or maximized state gets the same answer.
BOOL ShowWindow(HWND h, int command) {
  Window* w = PositionedWindow(h);
  if (w == nullptr) return FALSE;
  const bool wasVisible = w->IsVisibleFlag();
  const bool noActivate = command == SW_SHOWNA || command == SW_SHOWNOACTIVATE || command == SW_SHOWMINNOACTIVE;
  switch (command) {
    case SW_HIDE:
      // Hiding a hidden window sends nothing.
      if (!wasVisible) return FALSE;
      SendFrom(h, WM_SHOWWINDOW, FALSE, 0, false);
      if (W(h) != nullptr)
        SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return TRUE;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      // A nonzero hook result vetoes the change before any style bit or message.
      if (CallHooks(WH_CBT, HCBT_MINMAX, reinterpret_cast<WPARAM>(h), command) != 0) return wasVisible;
      return Minimize(h, !noActivate);
    case SW_SHOWMAXIMIZED:
      if (CallHooks(WH_CBT, HCBT_MINMAX, reinterpret_cast<WPARAM>(h), command) != 0) return wasVisible;
      return Maximize(h, true);
    default:
      break;
  }
  // Only these two commands leave the minimized or maximized state; SW_SHOW, for instance, falls
  // through and keeps it.
  if ((w->style & (WS_MINIMIZE | WS_MAXIMIZE)) && (command == SW_RESTORE || command == SW_SHOWNORMAL)) {
    if (CallHooks(WH_CBT, HCBT_MINMAX, reinterpret_cast<WPARAM>(h), command) != 0) return wasVisible;
    return Restore(h, !noActivate);
  }
  // A visible window in its normal state is neither raised nor activated here.
  if (wasVisible) return TRUE;
  SendFrom(h, WM_SHOWWINDOW, TRUE, 0, false);
  // The non-activating commands also keep the z-order; the others raise the window to the top.
  if (W(h) != nullptr)
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | (noActivate ? SWP_NOACTIVATE | SWP_NOZORDER : 0));
  return FALSE;
}

BOOL MoveWindow(HWND h, int x, int y, int width, int height, BOOL repaint) {
  // The null insertAfter equals HWND_TOP, so SWP_NOZORDER is what keeps the window at its level.
  return SetWindowPos(h, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND h) { return SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL IsWindowVisible(HWND h) {
  Window* w = W(h);
  return w != nullptr && IsShownOnScreen(w);
}

bool user::IsWindowOutOfSight(HWND h) {
  Window* w = W(h);
  if (w == nullptr || w->parent == nullptr || w->IsTopLevel()) return false;
  TRect seen{};
  GetWindowRect(h, &seen);
  // IntersectRect reports an empty rectangle as no overlap, so a window of no size is widened to
  // one pixel to be testable.
  seen.Right = std::max(seen.Right, seen.Left + 1);
  seen.Bottom = std::max(seen.Bottom, seen.Top + 1);
  // What is left of it inside each ancestor's client area in turn, up to the top-level window's.
  for (; w->parent != nullptr && !w->IsTopLevel(); w = w->parent) {
    TRect client{};
    GetClientRect(w->parent->handle, &client);
    TPoint origin{0, 0};
    ClientToScreen(w->parent->handle, &origin);
    OffsetRect(&client, origin.X, origin.Y);
    // The overlap replaces seen, so each ancestor cuts what the one before left. A child spanning
    // x 90 to 120 in a parent client ending at 100 keeps 90 to 100; if the next client ends at 80,
    // nothing is left and the answer is true.
    if (!IntersectRect(&seen, &seen, &client)) return true;
  }
  return false;
}

BOOL IsIconic(HWND h) {
  Window* w = W(h);
  return w != nullptr && (w->style & WS_MINIMIZE) != 0;
}

BOOL IsZoomed(HWND h) {
  Window* w = W(h);
  return w != nullptr && (w->style & WS_MAXIMIZE) != 0;
}

BOOL GetWindowRect(HWND h, TRect* rect) {
  Window* w = W(h);
  // A null rect is reported with the same invalid-handle error.
  if (w == nullptr || rect == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = w->parent == nullptr ? Rect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN))
                               : ScreenRect(w);
  return TRUE;
}

BOOL GetClientRect(HWND h, TRect* rect) {
  Window* w = W(h);
  if (w == nullptr || rect == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = w->parent == nullptr ? Rect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN))
                               : Rect(0, 0, w->client.Width(), w->client.Height());
  return TRUE;
}

BOOL ClientToScreen(HWND h, TPoint* point) {
  Window* w = W(h);
  if (w == nullptr || point == nullptr) return FALSE;
  const TPoint o = ClientOrigin(w);
  point->X += o.X;
  point->Y += o.Y;
  return TRUE;
}

BOOL ScreenToClient(HWND h, TPoint* point) {
  Window* w = W(h);
  if (w == nullptr || point == nullptr) return FALSE;
  const TPoint o = ClientOrigin(w);
  point->X -= o.X;
  point->Y -= o.Y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, TPoint* points, UINT count) {
  Window* a = from ? W(from) : nullptr;
  Window* b = to ? W(to) : nullptr;
  // A zero handle means the screen, while a nonzero handle that is not live is an error. The 0
  // returned then is also the valid result for two equal origins.
  if ((from && a == nullptr) || (to && b == nullptr)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const TPoint oa = ClientOrigin(a), ob = ClientOrigin(b);
  // With origins (100, 50) and (30, 20) the offset is (70, 30), so point (5, 5) becomes (75, 35).
  const int dx = oa.X - ob.X, dy = oa.Y - ob.Y;
  for (UINT i = 0; i < count; ++i) {
    points[i].X += dx;
    points[i].Y += dy;
  }
  // Each offset is cut to 16 bits: -10 is returned as 0xFFF6, which the caller must read as
  // signed.
  return int(MAKELONG(WORD(dx), WORD(dy)));
}

BOOL AdjustWindowRectEx(TRect* rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (rect == nullptr) return FALSE;
  constexpr int kProbe = 1000;
  // Lays out a 1000 by 1000 sample window and takes the margins around its client area. If that
  // client were (4, 23) to (996, 996), the rectangle would grow by 4 left, 23 up, 4 right and 4
  // down. Scroll bars are masked out, so their space is not included.
  const FrameLayout f = LayoutFrame(style & ~(WS_VSCROLL | WS_HSCROLL), exStyle, kProbe, kProbe);
  rect->Left -= f.client.Left;
  rect->Top -= f.client.Top + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
  rect->Right += kProbe - f.client.Right;
  rect->Bottom += kProbe - f.client.Bottom;
  return TRUE;
}
