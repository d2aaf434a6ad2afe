/*
 * Answers which window lies at a point, walking the window tree down from the desktop's children
 * and taking the first child that matches, so the order of a children list decides between
 * overlapping windows. WindowFromPoint and ChildWindowFromPointEx only read window records.
 * HitTestInput also sends WM_NCHITTEST, whose handler can change the tree, so it keeps handles and
 * looks them up again with W.
 */
#include "platform/user/input/window_from_point.h"

#include <vector>

#include "platform/user/input/input_state.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_links.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

// The region is held relative to the window's top-left corner: with the window at (100, 50),
// screen point (130, 60) is tested as (30, 10).
bool Contains(const Window* w, TPoint screen) {
  const TRect r = ScreenRect(w);
  if (!PtInRect(&r, screen)) return false;
  return w->windowRegion == nullptr || w->windowRegion->Contains(screen.X - r.Left, screen.Y - r.Top);
}

// The deepest visible, enabled descendant of `w` containing the point (w itself when none).
Window* Deepest(Window* w, TPoint screen) {
  const TRect client = ScreenClientRect(w);
  // A point on the window's frame ends the descent here, before a child is tried.
  if (!PtInRect(&client, screen)) return w;
  for (Window* c : w->children)
    if (c->IsVisibleFlag() && !c->IsDisabledFlag() && Contains(c, screen)) return Deepest(c, screen);
  return w;
}

// A layered window that is also transparent is seen but never hit: the mouse goes through it.
bool ClickThrough(const Window* w) {
  constexpr DWORD kBoth = WS_EX_LAYERED | WS_EX_TRANSPARENT;
  return (w->exStyle & kBoth) == kBoth;
}

Window* TopLevelAt(TPoint screen) {
  for (Window* top : WindowTable::Instance().Desktop()->children)
    if (top->IsVisibleFlag() && !ClickThrough(top) && Contains(top, screen)) return top;
  return nullptr;
}

}  // namespace

// A top-level window answering HTTRANSPARENT all the way up (a tip under the pointer) passes the
// point on to the top-level windows below it.
HitResult HitTestInput(TPoint screen) {
  const HWND capture = InputState::Instance().capture;
  if (capture != nullptr && W(capture) != nullptr) return {capture, HTCLIENT};
  // The candidates are fixed before the first send, because a handler may alter the children list
  // being walked.
  std::vector<HWND> tops;
  for (Window* top : WindowTable::Instance().Desktop()->children)
    if (top->IsVisibleFlag() && !ClickThrough(top) && Contains(top, screen)) tops.push_back(top->handle);
  for (HWND handle : tops) {
    Window* top = W(handle);
    if (top == nullptr) continue;
    if (top->IsDisabledFlag()) return {top->handle, HTERROR};
    for (Window* w = Deepest(top, screen); w != nullptr;) {
      const HWND h = w->handle;
      // Read before the send, as w may be gone afterwards; null at top keeps the climb from
      // reaching the desktop.
      const HWND parent = w->parent != nullptr && w != top ? w->parent->handle : nullptr;
      const int hit = int(SendFrom(h, WM_NCHITTEST, 0, MAKELPARAM(screen.X, screen.Y), false));
      // A window destroyed during its own hit test counts as transparent, and the climb goes on to
      // its parent.
      if (hit != HTTRANSPARENT && W(h) != nullptr) return {h, hit};
      w = parent != nullptr ? W(parent) : nullptr;
    }
  }
  return {};
}

}  // namespace user

using namespace user;

HWND WindowFromPoint(TPoint screen) {
  Window* top = TopLevelAt(screen);
  return top ? Deepest(top, screen)->handle : nullptr;
}

HWND ChildWindowFromPointEx(HWND parent, TPoint clientPoint, UINT flags) {
  Window* p = W(parent);
  if (p == nullptr) return nullptr;
  const TRect client = Rect(0, 0, p->client.Width(), p->client.Height());
  if (!PtInRect(&client, clientPoint)) return nullptr;
  const TPoint o = ClientOrigin(p);
  const TPoint screen{clientPoint.X + o.X, clientPoint.Y + o.Y};
  // Looks at direct children only and, unlike Deepest, skips hidden or disabled ones only when
  // flags ask for it.
  for (Window* c : p->children) {
    if ((flags & CWP_SKIPINVISIBLE) && !c->IsVisibleFlag()) continue;
    if ((flags & CWP_SKIPDISABLED) && c->IsDisabledFlag()) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
    if (Contains(c, screen)) return c->handle;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, TPoint clientPoint) {
  return ChildWindowFromPointEx(parent, clientPoint, CWP_ALL);
}
