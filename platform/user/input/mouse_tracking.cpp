/*
 * Holds one mouse-tracking request at a time and posts the leave and hover messages it asks for.
 * TrackMouseEvent sets, reports or cancels the request. As mouse messages are taken,
 * NoteMouseMessage restarts the rest time or, once the mouse is elsewhere, ends the request;
 * CheckHover runs when input is looked for and posts the hover when the rest has lasted long
 * enough. They share one record without a lock, and a null hwnd in it means nothing is tracked.
 */
#include "platform/user/input/mouse_tracking.h"

#include "platform/core/runtime/win_errors.h"
#include "platform/os/system/clock.h"
#include "platform/os/files/os_error.h"
#include "platform/user/input/input_state.h"
#include "platform/user/input/key_state.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/windows/window_links.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

struct Tracking {
  HWND hwnd = nullptr;
  DWORD flags = 0;        // TME_LEAVE | TME_HOVER | TME_NONCLIENT
  UInt64 hoverTime = HOVER_DEFAULT_TIME;
  UInt64 restSince = 0;   // tick count of the last move inside
};

Tracking& Tracked() {
  static Tracking tracking;
  return tracking;
}

// Non-client messages carry screen coordinates, client ones are relative to the client origin:
// screen (110, 70) with origin (100, 50) gives (10, 20).
LPARAM PointParam(HWND hwnd, TPoint screen, bool nonClient) {
  if (nonClient) return MAKELPARAM(screen.X, screen.Y);
  const TPoint o = ClientOrigin(W(hwnd));
  return MAKELPARAM(screen.X - o.X, screen.Y - o.Y);
}

}  // namespace

void NoteMouseMessage(HWND target, bool nonClient, TPoint, DWORD time) {
  Tracking& t = Tracked();
  if (t.hwnd == nullptr) return;
  // Moving between the client and non-client area of the same window also counts as leaving.
  const bool trackedArea = ((t.flags & TME_NONCLIENT) != 0) == nonClient;
  if (target == t.hwnd && trackedArea) {
    t.restSince = time;
    return;
  }
  if (t.flags & TME_LEAVE)
    PostMessageA(t.hwnd, (t.flags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
  // The request ends even if no leave message was wanted; the reset comes last because the post
  // reads the window and flags.
  t = Tracking{};
}

void CheckHover() {
  Tracking& t = Tracked();
  if (t.hwnd == nullptr || !(t.flags & TME_HOVER) || W(t.hwnd) == nullptr) return;
  if (GetTickCount64() < t.restSince + t.hoverTime) return;
  const bool nc = (t.flags & TME_NONCLIENT) != 0;
  PostMessageA(t.hwnd, nc ? WM_NCMOUSEHOVER : WM_MOUSEHOVER, nc ? 0 : MouseKeyFlags(),
               PointParam(t.hwnd, CursorPosition(), nc));
  // A hover is posted once per request; a leave request made with it stays in force.
  t.flags &= ~TME_HOVER;
  if (!(t.flags & TME_LEAVE)) t = Tracking{};
}

std::optional<UInt64> MillisecondsToHover() {
  const Tracking& t = Tracked();
  if (t.hwnd == nullptr || !(t.flags & TME_HOVER)) return std::nullopt;
  const UInt64 due = t.restSince + t.hoverTime, now = GetTickCount64();
  // The comparison keeps the unsigned subtraction from wrapping once the hover is overdue; 0 means
  // due now.
  return due > now ? due - now : 0;
}

void ResetMouseTracking() { Tracked() = Tracking{}; }

}  // namespace user

using namespace user;

BOOL TrackMouseEvent(TRACKMOUSEEVENT* request) {
  if (request == nullptr || request->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Tracking& t = Tracked();
  // Handled before the window check, since a query does not use hwndTrack and overwrites the
  // structure.
  if (request->dwFlags & TME_QUERY) {
    *request = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), t.flags, t.hwnd, DWORD(t.hoverTime)};
    return TRUE;
  }
  if (W(request->hwndTrack) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (request->dwFlags & TME_CANCEL) {
    if (t.hwnd == request->hwndTrack) {
      t.flags &= ~(request->dwFlags & (TME_LEAVE | TME_HOVER));
      // TME_NONCLIENT only says which area is tracked, so it does not keep a request alive by
      // itself.
      if (!(t.flags & (TME_LEAVE | TME_HOVER))) t = Tracking{};
    }
    return TRUE;
  }
  const DWORD flags = request->dwFlags & (TME_LEAVE | TME_HOVER | TME_NONCLIENT);
  // Another window replaces the old request without a leave message, and its rest time starts now.
  // For the same window the new flags join the existing ones.
  if (t.hwnd != request->hwndTrack) t = Tracking{request->hwndTrack, 0, HOVER_DEFAULT_TIME, GetTickCount64()};
  t.flags |= flags;
  if (request->dwHoverTime != HOVER_DEFAULT) t.hoverTime = request->dwHoverTime;
  return TRUE;
}
